#pragma once

#include "DemoContext.h"

#include <httplib.h>

// "v1/users/updateFeed/<user id>": the feed stream for the sections and services asked for; and
// "demo/addNewerStory" and "demo/slowNextFeed", a story coming in and a slow answer.
class DemoFeedEndpoint {
public:
    static void install(httplib::Server& server, DemoContext& context);

    static constexpr quint32 kMaxLimit = 500;
    // Under the reader's 30 s idle time-out for a feed, so a slow answer still comes.
    static constexpr quint32 kMaxSlowSeconds = 28;
};
