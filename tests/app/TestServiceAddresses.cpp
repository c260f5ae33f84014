/*
 * Checks how addresses of the deployment's hosts are moved to a service running at another origin,
 * at three levels: a single string, an outgoing request's URL, and the addresses stored by the
 * configuration. The last two depend on a process-wide service origin that the tests set and then
 * clear with an empty string, which turns the redirection off. The stored addresses are rewritten
 * in place, so they have to be pointed again whenever a new configuration overwrites them.
 */
#include "app/TSServiceAddresses.h"

#include "foundation/TSPreferences.h"
#include "platform/base/UserDefaults.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Scheme, host and port are replaced while path and query stay; an address without a path gains
// "/". A bare host name, markup holding a URL, a mailto address and an empty string are not moved,
// and that is reported as a null string, not as a copy of the input.
TEST(ServiceAddresses, MovesAnAddressToTheServiceKeepingItsPath)
{
    const QString origin = QStringLiteral("http://127.0.0.1:8765");
    struct Row {
        const char* address;
        const char* moved; // null: left alone
    } rows[] = {
        { "https://cdn.tessary.example.com/templates/zudozuz.html",
            "http://127.0.0.1:8765/templates/zudozuz.html" },
        { "https://www.tessary.example.com/help/accounts?lang=en",
            "http://127.0.0.1:8765/help/accounts?lang=en" },
        { "https://www.tessary.example.com", "http://127.0.0.1:8765/" },
        { "usage.tessary.example.com", nullptr },
        { "<iframe src=\"https://player.vimeo.com/video/%@\"></iframe>", nullptr },
        { "mailto:help@example.com", nullptr },
        { "", nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testsupport::rowOf(rows, row));
        const QString moved = TSServiceAddresses::addressAtOrigin(QString::fromUtf8(row.address), origin);
        if (row.moved)
            EXPECT_EQ(moved, QString::fromUtf8(row.moved));
        else
            EXPECT_TRUE(moved.isNull()) << moved.toStdString();
    }
}

// Unlike addressAtOrigin, this hands back the same URL when there is nothing to move. The domain
// itself and its subdomains match, but only at a dot: "nottessary.example.com" ends in the same
// letters and is still a foreign host.
TEST(ServiceAddresses, RequestsForTheDeploymentsHostsGoToTheServiceOfTheRun)
{
    struct Row {
        const char* url;
        const char* sent;
    } rows[] = {
        { "https://cdn.tessary.example.com/services/tessary/icon16.png?v=2",
            "http://127.0.0.1:8765/services/tessary/icon16.png?v=2" },
        { "https://api.tessary.example.com/v1/static/config.json",
            "http://127.0.0.1:8765/v1/static/config.json" },
        { "https://tessary.example.com/", "http://127.0.0.1:8765/" },
        { "https://player.vimeo.com/video/1", "https://player.vimeo.com/video/1" },
        { "https://nottessary.example.com/x", "https://nottessary.example.com/x" },
        { "http://127.0.0.1:8765/v1/images/a/10x10.jpg", "http://127.0.0.1:8765/v1/images/a/10x10.jpg" },
    };
    TSServiceAddresses::setServiceOrigin(QStringLiteral("http://127.0.0.1:8765"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(TSServiceAddresses::redirectedToService(platform::URL(QString::fromUtf8(row.url)))
                      .absoluteString(),
            QString::fromUtf8(row.sent));
    }
    // With an empty origin even a host of the deployment passes through unchanged.
    TSServiceAddresses::setServiceOrigin(QString());
    const platform::URL outside(QStringLiteral("https://cdn.tessary.example.com/a.png"));
    EXPECT_EQ(TSServiceAddresses::redirectedToService(outside).absoluteString(), outside.absoluteString());
}

TEST(ServiceAddresses, TheConfigurationPointsAtTheServiceAfterEveryApplication)
{
    const auto defaults = platform::UserDefaults::standard();
    const auto preferences = TSPreferences::sharedInstance();
    // Plays the arrival of a configuration: each call writes the outside addresses again, over
    // whatever an earlier rewrite left.
    const auto apply = [&] {
        Value::Dictionary config;
        config.set(QStringLiteral("FeedTemplateHTMLURLString"),
            QStringLiteral("https://cdn.tessary.example.com/templates/zudozuz.html"));
        config.set(QStringLiteral("HelpURLString"), QStringLiteral("https://www.tessary.example.com/help"));
        preferences->applyConfigJSONWithDictionary(std::move(config).build());
    };

    // Without a service of its own the run keeps the deployment's addresses.
    TSServiceAddresses::setServiceOrigin(QString());
    apply();
    TSServiceAddresses::pointConfigurationAtService();
    EXPECT_EQ(preferences->feedTemplateHTMLURLString(),
        QStringLiteral("https://cdn.tessary.example.com/templates/zudozuz.html"));

    TSServiceAddresses::setServiceOrigin(QStringLiteral("http://127.0.0.1:8765"));
    // No new configuration is applied before this call, so it has to rewrite the values already
    // stored.
    TSServiceAddresses::pointConfigurationAtService();
    EXPECT_EQ(preferences->feedTemplateHTMLURLString(),
        QStringLiteral("http://127.0.0.1:8765/templates/zudozuz.html"));
    // This key is read straight from the user defaults, which shows that the rewrite lands in the
    // store and not just in the preferences object.
    EXPECT_EQ(defaults->stringForKey(QStringLiteral("HelpURLString")),
        QStringLiteral("http://127.0.0.1:8765/help"));

    // A configuration downloaded later names the outside hosts again; it is pointed once more.
    const auto following = TSServiceAddresses::followConfigurationUpdates();
    apply();
    // Nothing calls pointConfigurationAtService after this apply, so the moved address below can
    // only come from the follower reacting to the notification.
    platform::NotificationCenter::defaultCenter().post(kTSPreferencesDidUpdateFromConfigJSONNotification);
    EXPECT_EQ(preferences->feedTemplateHTMLURLString(),
        QStringLiteral("http://127.0.0.1:8765/templates/zudozuz.html"));
    // The origin outlives the test, so it is cleared for the ones that run after it.
    TSServiceAddresses::setServiceOrigin(QString());
}

} // namespace
