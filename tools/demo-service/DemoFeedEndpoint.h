#pragma once

#include "DemoContext.h"

#include <httplib.h>

// "v1/users/updateFeed/<user id>": the feed stream for the sections and services asked for.
class DemoFeedEndpoint {
public:
    static void install(httplib::Server& server, DemoContext& context);

    static constexpr quint32 kMaxLimit = 500;
};
