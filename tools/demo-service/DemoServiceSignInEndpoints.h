#pragma once

#include "DemoContext.h"

#include <httplib.h>

// Signing in to the outside services as the service does it, for the services of the shipped
// service list:
//
// - "v1/users/services/<id>" (`loginService`, `state`), and for the own account by way of Facebook
//   "v1/tessary/loginWithSSO/<id>" and "connectWithSSO/<id>" (`service`, `state`): the service's
//   sign-in page, one button that sends the reader to "tessary://authorize?state=…&json=…" with the
//   sign-in result, the new account marked "isNew";
// - "v1/users/loginWithToken/<id>" (and the two "…WithToken" forms of the own account), a posted
//   form of `access_token` and `service`: the same result for the token a single sign-on brought;
// - "v1/users/removeService/<id>" (`service`): the account is forgotten;
// - "dialog/oauth" (`redirect_uri` "fb…://authorize", `scope`, `state`): Facebook's sign-in dialog
//   as a run of the reader against this service asks for it, answering the redirect address with a
//   token in its fragment;
// - "demo/failNextSignIn" (posted): the next sign-in page fails at once, as it loads, as a service
//   that refuses the sign-in does.
//
// The accounts signed in to stay with the reader's record for the run (DemoUserStore).
class DemoServiceSignInEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);
};
