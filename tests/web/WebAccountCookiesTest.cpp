// A service account's cookies reach the web pages' store before a page loads, and leave it when the
// person signs out of the account.
#include "web/TSWebAccountCookies.h"

#include "model/TSCurrentUser.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "support/ui/FakeWebEngine.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"

#include <gtest/gtest.h>

namespace {

// Plays a sign-out from end to end: the account's cookie is put into the page store, the sign-out
// is announced, and the store must be empty again.
TEST(WebAccountCookies, LeaveThePagesStoreWithTheAccount)
{
    testsupport::FakeWebEngine engine;
    const auto account = TSModelObject::createWithDictionary<TSAccount>(platform::JSON::parse(
        QByteArrayLiteral(R"({"service":"twitter","userid":"1"})"), platform::JSON::Fragments::Refused));
    ASSERT_TRUE(account);
    // The account turns these dictionaries into cookie objects, which cookies() then returns.
    account->setCookieDicts(platform::JSON::parse(
        QByteArrayLiteral(R"([{"name":"session","value":"s3","domain":".twitter.com"}])"),
        platform::JSON::Fragments::Refused));
    ASSERT_EQ(account->cookies().size(), 1u);
    for (const auto& cookie : account->cookies())
        engine.cookieJar()->setCookie(cookie);
    // Makes sure that the store really held the cookie, as the check for an empty store would
    // otherwise pass without any removal.
    ASSERT_EQ(engine.cookieJar()->cookies().size(), 1u);

    // The token is held in a local so that it lives past the post below.
    const auto token = TSWebAccountCookies::observeSignOuts();
    platform::Value::Dictionary info;
    info.set(QStringLiteral("account"), platform::Value(std::static_pointer_cast<platform::Object>(account)));
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignOutAccountNotification, platform::SenderIdentity(), std::move(info).build());
    EXPECT_TRUE(engine.cookieJar()->cookies().empty());
    // The record of deletions shows that the store became empty by deleting this very cookie, and
    // just once.
    ASSERT_EQ(engine.cookieJar()->deleted().size(), 1u);
    EXPECT_EQ(engine.cookieJar()->deleted().front().name, "session");
}

} // namespace
