/*
 * Moves account cookies into and out of the web views' shared cookie jar. Installing walks the
 * loaded user's accounts; a sign-out notification carries one account, whose cookies are then
 * deleted. Without a jar both directions do nothing.
 */
#include "web/TSWebAccountCookies.h"

#include "model/TSCurrentUser.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/WebViewCookieJar.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

void TSWebAccountCookies::installAccountCookies()
{
    const auto jar = platform::WebViewCookieJar::shared();
    const auto user = TSUser::currentUserIfLoaded();
    // With no user loaded yet, nothing is installed, and a later call has to do it.
    if (!jar || !user)
        return;
    for (const auto& account : user->accounts()) {
        for (const auto& cookie : account->cookies())
            jar->setCookie(cookie);
    }
}

void TSWebAccountCookies::removeCookiesOfAccount(const TSAccount& account)
{
    const auto jar = platform::WebViewCookieJar::shared();
    if (!jar)
        return;
    for (const auto& cookie : account.cookies())
        jar->deleteCookie(cookie);
}

platform::ObservationToken TSWebAccountCookies::observeSignOuts()
{
    return platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserDidSignOutAccountNotification, {}, [](const platform::Notification& notification) {
            // A missing entry or an object of another type casts to null and is ignored.
            const auto account = std::dynamic_pointer_cast<TSAccount>(
                notification.userInfo().value(QStringLiteral("account")).toObject());
            if (account)
                removeCookiesOfAccount(*account);
        });
}
