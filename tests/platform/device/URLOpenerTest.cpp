// Opening URLs: web addresses go to the browser, nothing else is installed; tests record instead.
#include "platform/device/LocalURLOpener.h"
#include "platform/device/RecordingURLOpener.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

TEST(LocalURLOpener, OnlyWebAddressesReachTheBrowser)
{
    QStringList handed;
    // The function passed in stands for the browser. It captures the list by reference, so the
    // list is declared before the opener and outlives it.
    LocalURLOpener opener([&](const QUrl& url) {
        handed << url.toString();
        return true;
    });
    struct Row {
        const char* name;
        const char* url;
        bool opens;
    };
    // An address needs an http or https scheme, in any case, and a host: "http:relative" has the
    // scheme but no host and is refused.
    const Row rows[] = {
        { "http", "http://example.com/a?b=c", true },
        { "https in capitals", "HTTPS://example.com/", true },
        { "another application", "twitter://user?screen_name=x", false },
        { "own scheme", "tessary://showSection/x", false },
        { "mail", "mailto:someone@example.com", false },
        { "file", "file:///etc/passwd", false },
        { "no host", "http:relative", false },
        { "not a URL", "", false },
    };
    for (const Row& row : rows) {
        const URL url(QString::fromUtf8(row.url));
        EXPECT_EQ(opener.canOpenURL(url), row.opens) << row.name;
        EXPECT_EQ(opener.openURL(url), row.opens) << row.name;
    }
    // Both calls ran for each row, yet each accepted address is here once, so canOpenURL hands
    // nothing over. The scheme comes back in small letters because QUrl normalises it.
    EXPECT_EQ(handed, QStringList({ "http://example.com/a?b=c", "https://example.com/" }));
}

TEST(LocalURLOpener, ABrowserThatFailsIsAFailure)
{
    // The address itself is acceptable, so the false can come only from the browser function's
    // result.
    LocalURLOpener opener([](const QUrl&) { return false; });
    EXPECT_FALSE(opener.openURL(URL(QStringLiteral("https://example.com/"))));
}

TEST(RecordingURLOpener, RecordsEveryRequest)
{
    // The test keeps its own pointer, so it can set schemes and read the record while the opener
    // is in use through shared().
    auto opener = std::make_shared<RecordingURLOpener>();
    URLOpener::setShared(opener);
    EXPECT_TRUE(URLOpener::shared()->openURL(URL(QStringLiteral("https://example.com/"))));
    EXPECT_FALSE(URLOpener::shared()->openURL(URL(QStringLiteral("fb://profile"))));
    opener->setOpenableSchemes({ QStringLiteral("fb") });
    // Schemes match without regard to case, and asking is not recorded: the count below stays at
    // the two openURL calls, the refused one included.
    EXPECT_TRUE(URLOpener::shared()->canOpenURL(URL(QStringLiteral("FB://profile"))));
    ASSERT_EQ(opener->requested().size(), 2u);
    EXPECT_EQ(opener->requested()[1].absoluteString(), "fb://profile");
    // Clearing the shared opener brings the local one back and keeps the recorder out of later
    // tests.
    URLOpener::setShared(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LocalURLOpener>(URLOpener::shared()), nullptr);
}

} // namespace
