/*
 * Drives the notification banner manager against a clock the tests advance by hand, checking when
 * banners appear, wait, shorten and close, and which addresses a push may open. The fixture gives
 * the manager a parent view, a recording delegate that can hold banners back, and an opener that
 * notes each address it is asked to open. A test queues banners or hands in a push payload,
 * advances the clock, then compares the presented banner, the queue and the recordings. Changes
 * that take time, such as the next banner coming or a closed one being released, are checked after
 * a further advance.
 */
#include "support/ui/TabletScreenTest.h"

#include "foundation/TSPreferences.h"
#include "notifications/TSLinkAllowList.h"
#include "notifications/TSNotificationBannerView.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "notifications/TSNotificationPresentationManagerDelegate.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"

using platform::Value;

namespace {

// Plays the root screen in both directions: the manager asks it whether banners may show, and
// tells it about pushes. A test turns canShow off to hold banners in the queue and on again to
// release them.
class BannerRecordingRoot : public TSNotificationPresentationManagerDelegate {
public:
    bool canShowNotifications() const override { return canShow; }
    bool isNotificationsListShowing() const override { return listShowing; }
    void didReceivePushNotificationWithUserInfo(
        TSNotificationPresentationManager&, const Value& userInfo, bool wasInBackground) override
    {
        // The address and the flag are joined into one string, the flag written as 1 or 0, so a
        // push received in front ends in "background=0".
        pushes << QStringLiteral("%1 background=%2")
                      .arg(userInfo.value(QStringLiteral("url")).toString())
                      .arg(wasInBackground ? 1 : 0);
    }
    bool canShow = true;
    bool listShowing = false;
    QStringList pushes;
};

class TSNotificationPresentationManagerTest : public testsupport::TabletScreenTest,
                                              public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        TabletScreenTest::SetUp();
        // The banner font follows the reader's text-size setting, registered at start.
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        setTouchedWindow(window);
        manager = std::make_shared<TSNotificationPresentationManager>();
        manager->setParentView(root);
        manager->setDelegate(rootDelegate);
        // The opener notes the address and reports success, so nothing leaves the test and the
        // opened list shows exactly what the manager let through.
        manager->setURLOpener([this](const platform::URL& url) {
            opened << url.absoluteString();
            return true;
        });
    }

    void TearDown() override
    {
        // The preferences are shared by the whole process, so the instance set up here is dropped
        // before the next test registers its own.
        TSPreferences::resetSharedInstanceForTesting();
        TabletScreenTest::TearDown();
    }

    QString presented() const
    {
        // No banner gives "-", while a banner with an empty identifier gives an empty string; the
        // table below relies on the two being different.
        const auto* notification = manager->presentedNotification();
        return notification ? notification->identifier : QStringLiteral("-");
    }

    std::shared_ptr<TSNotificationPresentationManager> manager;
    std::shared_ptr<BannerRecordingRoot> rootDelegate = std::make_shared<BannerRecordingRoot>();
    QStringList opened;
};

// The banner queue on the clock: one banner at a time for its own time, a short pause between
// banners, identifiers never twice at once, cancelling and truncating by identifier.
TEST_F(TSNotificationPresentationManagerTest, BannersComeOneAtATimeForTheirOwnTime)
{
    struct Step {
        // Seconds from the start of the row, not from the step before; steps must be listed in
        // rising order because the clock cannot go back.
        double at;
        const char* op; // "show", "cancel", "truncate", "check", "block", "allow"
        const char* identifier;
        double seconds; // a banner's duration, the truncated time
        const char* expected; // check: the banner on screen ("-" for none) then the queue, "|"-joined
    };
    // The pause between banners can be read from the first row. Banner a ends after its 2 seconds,
    // so at 2.1 the screen is empty and b still waits; at 2.6 b is up. With its 3 seconds b is
    // still there at 5.4 and gone at 5.7, so it came between 2.4 and 2.6, roughly half a second
    // after a.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } rows[] = {
        { "one after another",
            { { 0, "show", "a", 2, "" }, { 0, "show", "b", 3, "" }, { 0.1, "check", "", 0, "a|b" },
                { 2.1, "check", "", 0, "-|b" }, { 2.6, "check", "", 0, "b|" }, { 5.4, "check", "", 0, "b|" },
                { 5.7, "check", "", 0, "-|" } } },
        { "an identifier already queued or shown is refused",
            { { 0, "show", "a", 5, "" }, { 0, "show", "a", 5, "" }, { 0, "show", "b", 5, "" },
                { 0, "show", "b", 5, "" }, { 0.1, "check", "", 0, "a|b" } } },
        { "an empty identifier never clashes",
            { { 0, "show", "", 5, "" }, { 0, "show", "", 5, "" }, { 0.1, "check", "", 0, "|" } } },
        { "cancel the queued and the shown",
            { { 0, "show", "a", 5, "" }, { 0, "show", "b", 5, "" }, { 0, "show", "c", 5, "" },
                { 1, "cancel", "b", 0, "" }, { 1, "check", "", 0, "a|c" }, { 2, "cancel", "a", 0, "" },
                { 2, "check", "", 0, "-|c" }, { 2.6, "check", "", 0, "c|" } } },
        { "truncate only shortens the shown banner",
            { { 0, "show", "a", 10, "" }, { 0, "show", "b", 5, "" }, { 1, "truncate", "b", 1, "" },
                { 1, "truncate", "a", 20, "" }, { 5, "check", "", 0, "a|b" }, { 5, "truncate", "a", 1, "" },
                { 5.9, "check", "", 0, "a|b" }, { 6.1, "check", "", 0, "-|b" } } },
        { "the root holds banners back",
            { { 0, "block", "", 0, "" }, { 0, "show", "a", 2, "" }, { 1, "check", "", 0, "-|a" },
                { 1, "allow", "", 0, "" }, { 2, "check", "", 0, "-|a" }, { 2, "pending", "", 0, "" },
                { 2.6, "check", "", 0, "a|" } } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own manager, so queued banners and used identifiers do not reach the
        // next row. The delegate is shared by the rows, which is why canShow is set back as well.
        manager = std::make_shared<TSNotificationPresentationManager>();
        manager->setParentView(root);
        manager->setDelegate(rootDelegate);
        rootDelegate->canShow = true;
        double now = 0;
        for (const Step& step : row.steps) {
            // Steps with the same time run one after the other without moving the clock, so a
            // check at 1 sees the direct effect of a cancel at 1.
            if (step.at > now) {
                advance(step.at - now);
                now = step.at;
            }
            // Truncating counts from the call: banner a, due to end at 10, is cut to 1 second at
            // time 5, so it is still up at 5.9 and gone at 6.1. Cutting it to 20 seconds changes
            // nothing, nor does truncating b while it is only queued. Allowing banners again does
            // not start the queue by itself; the "pending" step has to ask for it.
            const QString op = QString::fromLatin1(step.op);
            const QString identifier = QString::fromLatin1(step.identifier);
            if (op == QLatin1String("show"))
                manager->showNotificationWithText(
                    QStringLiteral("News ") + identifier, identifier, step.seconds);
            else if (op == QLatin1String("cancel"))
                manager->cancelNotificationWithIdentifier(identifier);
            else if (op == QLatin1String("truncate"))
                manager->truncatePresentedNotificationDurationWithIdentifier(identifier, step.seconds);
            else if (op == QLatin1String("block"))
                rootDelegate->canShow = false;
            else if (op == QLatin1String("allow"))
                rootDelegate->canShow = true;
            else if (op == QLatin1String("pending"))
                manager->tryShowPendingNotificationAfterShortDelay();
            else if (op == QLatin1String("check")) {
                SCOPED_TRACE(step.at);
                // The part before the first bar is the banner on screen and the rest is the queue,
                // so "a|b" means a is shown and b waits, and "-|" means neither.
                const QString expected = QString::fromLatin1(step.expected);
                EXPECT_EQ(presented(),
                    expected.section(QLatin1Char('|'), 0, 0) == QLatin1String("")
                        ? QString()
                        : expected.section(QLatin1Char('|'), 0, 0));
                EXPECT_EQ(manager->queuedIdentifiers().join(QLatin1Char(',')),
                    expected.section(QLatin1Char('|'), 1).replace(QLatin1Char('|'), QLatin1Char(',')));
            }
        }
        // The banner still on screen is closed and given a second to go, so it does not linger
        // under the root when the next row's manager starts.
        manager->dismiss();
        advance(1);
    }
}

// The tap must do three things in order: run the block once, clear the presented notification at
// once, and release the view after the closing has had its time.
TEST_F(TSNotificationPresentationManagerTest, ATapRunsTheBlockAndClosesTheBanner)
{
    int taps = 0;
    manager->showNotificationWithText(
        QStringLiteral("Ann liked your magazine \"Weekend reading\" and three other "
                       "stories you flipped this morning"),
        nullptr, QStringLiteral("like"), [&taps] { ++taps; });
    advance(0.5);
    auto* banner = manager->bannerView();
    ASSERT_NE(banner, nullptr);
    // A weak reference watches the banner without keeping it alive; a shared one would make the
    // expiry check at the end fail.
    const std::weak_ptr<platform::View> shownBanner
        = platform::Object::weakFrom(static_cast<platform::View*>(banner));
    EXPECT_EQ(banner->frame(), TSNotificationBannerView::frameInParentBounds(root->bounds()));
    EXPECT_EQ(banner->textLabel()->font()->pointSize(), 16);
    testsupport::renderForLooking(*root, QStringLiteral("notifications-banner"));
    // The frame is copied before the tap because the banner may be gone afterwards. The tap lands
    // at half the width, 20 points below the top edge.
    const auto frame = banner->frame();
    tap(platform::Point(frame.origin.x + frame.size.width / 2, frame.origin.y + 20));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(manager->presentedNotification(), nullptr);
    advance(1);
    EXPECT_TRUE(shownBanner.expired());
}

// Pushes reach the root; their address opens only when outside links may open it.
TEST_F(TSNotificationPresentationManagerTest, PushesOpenOnlyAllowedAddresses)
{
    const struct {
        const char* name;
        const char* url;
        bool background;
        bool opens;
    } rows[] = {
        { "web page from the background", "https://news.example.com/story", true, true },
        { "guide from the background", "tessary://showContentGuide?selectionPath=notifications", true, true },
        { "sign-out from the background", "tessary://signOut", true, false },
        { "mail command from the background", "tessary://email?emailAddresses=%5B%5D", true, false },
        { "script from the background", "javascript:alert(1)", true, false },
        { "web page in front, tapped", "https://news.example.com/story", false, true },
        { "own add command in front, tapped", "tessary://addSection/x?skipConfirmAlert=1", false, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        opened.clear();
        rootDelegate->pushes.clear();
        const Value payload = Value::Dictionary {
            { QStringLiteral("url"), QString::fromLatin1(row.url) },
            { QStringLiteral("aps"),
                Value::Dictionary { { QStringLiteral("alert"), QStringLiteral("Hello") } }.build() }
        }.build();
        // From the background the address opens within this call, if it is allowed. In front the
        // same call presents a banner and the address waits for the tap below.
        manager->showNotificationWithRemoteNotificationDictionary(payload, row.background);
        // The root hears of the push once, whether or not its address may open.
        EXPECT_EQ(rootDelegate->pushes.size(), 1);
        if (!row.background) {
            ASSERT_NE(manager->presentedNotification(), nullptr);
            manager->didTapPresentedNotification();
        }
        // A refused address leaves the list empty even after a tap: a tap does not widen what a
        // push may open, as the last row shows with its own add command.
        EXPECT_EQ(opened, row.opens ? QStringList { QString::fromLatin1(row.url) } : QStringList());
        advance(1);
    }
    // The manager's own guide address has to pass the same allow list as one from a push. Its host
    // keeps its capital letters, so the command is compared exactly as written.
    EXPECT_EQ(TSNotificationPresentationManager::contentGuideNotificationsURL().host(),
        QStringLiteral("showContentGuide"));
    EXPECT_TRUE(TSLinkAllowList::isAllowedOutsideLink(
        TSNotificationPresentationManager::contentGuideNotificationsURL()));
}

} // namespace
