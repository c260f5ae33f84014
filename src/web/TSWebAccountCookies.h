#pragma once

#include "platform/base/ObservationToken.h"

class TSAccount;

// The person's service accounts in web pages: their cookies go into the web engine's store before a
// page of the web loads, and leave it when the person signs out of the account, so that no page
// keeps the session. Main thread.
class TSWebAccountCookies {
public:
    TSWebAccountCookies() = delete;

    // Every account's cookies, in the order of the accounts and of their cookies.
    static void installAccountCookies();
    static void removeCookiesOfAccount(const TSAccount& account);
    // Removes the cookies of each account signed out of while the token lives.
    [[nodiscard]] static platform::ObservationToken observeSignOuts();
};
