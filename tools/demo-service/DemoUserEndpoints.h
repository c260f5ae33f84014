#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The user's record and state: "v1/tessary/userInfo/<id>" (pull), "v1/social/putStates/<id>"
// (push, revisioned) and "v1/users/xauthLogin/<id>" (sign-in with the demo account).
class DemoUserEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);

    // The account record of the signed-in demo account.
    static QJsonObject demoAccount(bool isNew);
    // The demo account's own profile section, under the given name and bio.
    static QJsonObject profileSection(const QString& name, const QString& bio);
    // The whole user record the sign-ins answer with: accounts, magazines and the user's state.
    static QJsonObject userRecord(DemoContext& context, quint32 userId);
};
