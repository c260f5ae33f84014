#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The lists of an outside service's account the reader signed in to ("v1/social/sectionList"): a few
// made-up lists of the account, all on one page, so the account's row in the guide has something to
// show. A service the reader is not signed in to has no lists to give.
class DemoAccountListsEndpoint {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
