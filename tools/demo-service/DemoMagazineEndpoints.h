#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The magazines of the people who use the service, kept in memory for the run: making, changing,
// ordering and deleting them, their items (flipped in, reordered, removed), their contributors, and
// the flips and promotions that post to them. Requests that change something are taken as POSTs
// with a form body, and as GETs from peers that still send those.
class DemoMagazineEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
