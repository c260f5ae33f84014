#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The reader's own account on the service: sign-in with a user name or e-mail and a password, the
// user-name check, sign-up, and the profile, e-mail and password changes under "v1/tessary/". Every
// request carrying a password takes it from a posted form only. The demo account is there from the
// start; each sign-up makes another person's account for this run.
class DemoAccountEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
