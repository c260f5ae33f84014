#pragma once

#include "DemoContext.h"

#include <httplib.h>

// The user's record and state: "v1/tessary/userInfo/<id>" (pull), "v1/social/putStates/<id>"
// (push, revisioned) and "v1/users/xauthLogin/<id>" (sign-in with an account's name and password).
class DemoUserEndpoints {
public:
    static void install(httplib::Server& server, DemoContext& context);

    // The record of a user's own account on the service (empty names for a user without one).
    static QJsonObject ownAccount(DemoContext& context, quint32 userId, bool isNew);
    // A person's own profile section, under their name and bio.
    static QJsonObject profileSection(quint32 userId, const DemoAccount& account);
    // The whole user record the sign-ins answer with: accounts, magazines and the user's state.
    static QJsonObject userRecord(DemoContext& context, quint32 userId);
};
