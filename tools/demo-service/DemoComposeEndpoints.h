#pragma once

#include "DemoContext.h"

#include <httplib.h>

// What the compose screens send beside the post itself: a short link reserved for a photo, the
// photo's upload under it, and an item shared by e-mail (only as a POST body: addresses never go
// in a query).
class DemoComposeEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
