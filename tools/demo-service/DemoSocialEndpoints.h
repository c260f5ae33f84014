#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The social methods under "v1/social/": likes, comments, shares, follows, read marks, unread
// counts, commentary and activity, acting on the content and the social store. "demo/failNextSocialAction"
// (posted) makes the next like, unlike, follow or unfollow fail with the service's own words.
class DemoSocialEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
