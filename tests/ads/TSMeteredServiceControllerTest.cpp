/*
 * Runs one metered partner through its controller and views, with time moved on by hand. The
 * fixture clears the stored count, shares a catalogue holding that partner, then builds the
 * controller; tests open articles by reporting a view and then asking about the roadblock. The
 * same count is then read back through the roadblock, the interstitial, the excerpt choice, the
 * status message and the end-of-article HTML, while sign-in state is checked through alerts and
 * usage events. Catalogue, user defaults, current user and service manager are process-wide, so
 * what a test changes there has to be undone before the next.
 */
#include "ads/TSMeteredServiceController.h"
#include "ads/TSMeterInterstitialPageView.h"
#include "ads/TSMeterRoadblockView.h"
#include "ads/TSSubscriptionUsage.h"

#include "layout/TSMeterInterstitialPage.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSServiceCatalogue.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "support/VirtualClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSButton.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

namespace {

// In seconds. Tests step to either side of this value or exactly onto it, and the reset timer test
// spends 10 s between reads, so it has to stay above 10.
constexpr double kMeterExpiration = 100;

// The catalogue with one partner, allowing three free articles, each counted for 100 s.
class MeterPartnerCatalogue : public TSServiceCatalogue {
public:
    MeterPartnerCatalogue()
    {
        partner->setIdentifier(QStringLiteral("partner"));
        partner->setMeteringTimeUnit(QStringLiteral("month"));
        partner->setMeteringMaxArticleCountPerSession(3);
        partner->setMeteringReadArticleExpirationTime(kMeterExpiration);
        // The two %@ take the articles read and then the allowance: one article read of three
        // gives "You have read 1 of 3 free articles this month."
        partner->setServiceInfo(platform::Value::Dictionary {
            { QStringLiteral("meteringStatusMonth"),
                platform::Value(QStringLiteral("You have read %@ of %@ free articles this month.")) },
            { QStringLiteral("callToActionSignInButtonTitle"), platform::Value(QStringLiteral("Log In")) } }
                                    .build());
    }
    // Hands out the same object at each lookup, so a test that alters the partner halfway changes
    // what the controller finds next. Other identifiers give null.
    std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const override
    {
        return identifier == partner->identifier() ? partner : nullptr;
    }
    // Public so that tests can change the allowance or the texts after the controller is made.
    std::shared_ptr<TSService> partner = std::make_shared<TSService>();
};

// Sets just the remote ID and the service name, which is enough for the meter to decide whether an
// article counts and whether it was read before.
std::shared_ptr<TSItem> partnerArticle(const QString& id, const QString& service = QStringLiteral("partner"))
{
    auto item = std::make_shared<TSItem>();
    item->setRemoteID(id);
    item->setContentServiceName(service);
    return item;
}

class TSMeteredServiceControllerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        // The base is set up first here and torn down last below, so the fixture's own objects are
        // made and stopped within its lifetime.
        VirtualClockTest::SetUp();
        platform::UserDefaults::resetSharedStoresForTesting();
        // The count is stored under this key; one left by an earlier test would start the new
        // meter with part of its allowance used.
        platform::UserDefaults::standard()->removeObjectForKey(
            TSMeteredServiceController::meterDefaultsKey(QStringLiteral("partner")));
        // The controller is given no more than an identifier, so allowance, expiration and texts
        // have to be found through the shared catalogue.
        TSServiceCatalogue::setShared(catalogue);
        // Made after the defaults are fresh: a meter reads its count when it is made.
        controller = std::make_shared<TSNYTServiceController>(QStringLiteral("partner"));
    }
    void TearDown() override
    {
        // A roadblocked article leaves this timer running, so it is stopped while the catalogue is
        // still shared.
        controller->stopMeterResetTimer();
        TSServiceCatalogue::setShared(nullptr);
        // Dropping the user does not undo accounts it has saved, which is why the tests that sign
        // in also sign out.
        TSUser::setCurrentUser(nullptr);
        VirtualClockTest::TearDown();
    }
    // What a reader sees opening each article in turn: "o" open, "R" roadblocked.
    QString open(const QStringList& articles, const QString& service = QStringLiteral("partner"))
    {
        QString seen;
        for (const QString& id : articles) {
            // A new item is made at each opening, so an article read before has to be recognised
            // by its ID and not by its pointer.
            auto item = partnerArticle(id, service);
            // The view is reported before the question is asked, so the answer covers the article
            // just opened. The third article is already in the count and stays open; the fourth
            // finds the allowance used, is not recorded, and is roadblocked.
            controller->tryAddViewedItem(item, nullptr);
            seen += controller->shouldShowRoadblockViewForItem(item, nullptr) ? QLatin1Char('R')
                                                                              : QLatin1Char('o');
        }
        return seen;
    }

    std::shared_ptr<MeterPartnerCatalogue> catalogue = std::make_shared<MeterPartnerCatalogue>();
    // Declared after the catalogue and therefore destroyed before it.
    std::shared_ptr<TSNYTServiceController> controller;
};

// The roadblock comes and goes with the meter's counts.
TEST_F(TSMeteredServiceControllerTest, TheRoadblockFollowsTheMetersCounts)
{
    // Each row opens the articles of first, lets wait seconds pass, then opens those of then.
    const struct {
        const char* name;
        QStringList first;
        double wait;
        QStringList then;
        // One letter for each opening, both lists joined. In the third row the two tries at d give
        // "RR", and c, still counted, gives the closing "o".
        QString seen;
    } rows[] = {
        { "three free, the fourth stopped", { "a", "b", "c", "d" }, 0, {}, "oooR" },
        { "an article read before stays open", { "a", "b", "c", "a", "b" }, 0, {}, "ooooo" },
        { "a stopped article is not counted", { "a", "b", "c", "d", "d" }, 0, { "c" }, "oooRRo" },
        { "the oldest read expires and frees one", { "a", "b", "c", "d" }, kMeterExpiration + 1, { "d", "e" },
            "oooRoo" },
        { "before it expires nothing is freed", { "a", "b", "c" }, kMeterExpiration - 1, { "d" }, "oooR" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one controller, so the reads of the row before would otherwise use up
        // this row's allowance.
        controller->meter().reset();
        QString seen = open(row.first);
        // The first reads all happen at one moment. After 101 s all three have expired, so d and e
        // both open; after 99 s none has, and d is stopped.
        advance(row.wait);
        seen += open(row.then);
        EXPECT_EQ(seen, row.seen);
    }
}

// Three cases in which articles open without limit, taken in turn on one controller: an article of
// another service, a subscribed reader, and an allowance of zero.
TEST_F(TSMeteredServiceControllerTest, NoMeterForSubscribersOtherServicesOrAPartnerWithoutAllowance)
{
    EXPECT_EQ(open({ "a", "b", "c", "d" }, QStringLiteral("elsewhere")), QStringLiteral("oooo"));
    // Shows that the four articles were never recorded, not merely let through: they would have
    // filled the partner's allowance of three.
    EXPECT_EQ(controller->meter().count(platform::Clock::currentNow()), 0u);

    auto account = TSAccount::accountWithServiceId(QStringLiteral("partner"));
    account->setUserID(QStringLiteral("7"));
    // The level is what makes this a subscription. With a user ID alone the reader would be
    // "authenticated" and not "entitled", as the rows of the usage event test show.
    account->setAccountInfo(platform::Value::Dictionary {
        { QStringLiteral("subscriptionLevel"), platform::Value(QStringLiteral("all")) } }
                                .build());
    TSUser::currentUser()->tryAddAccount(account);
    // Stops here if the account was not taken, since the open articles below would then say
    // nothing about subscribers.
    ASSERT_TRUE(controller->isSubscribed());
    EXPECT_EQ(controller->paywallStatus(), QStringLiteral("entitled"));
    EXPECT_EQ(open({ "a", "b", "c", "d", "e" }), QStringLiteral("ooooo"));
    EXPECT_FALSE(controller->shouldShowDetailViewSignInView());
    // Signed out again, so that the user's saved accounts leave the next test unsubscribed.
    TSUser::currentUser()->signOutAccount(account, false);
    // The same question answered the other way once the account is gone, so the sign-in view
    // depends on the present state and not on a remembered one.
    EXPECT_TRUE(controller->shouldShowDetailViewSignInView());

    // Zero switches metering off; it does not mean that no article is free. Both articles open,
    // and a no longer counts as metered.
    catalogue->partner->setMeteringMaxArticleCountPerSession(0);
    EXPECT_EQ(open({ "a", "b" }), QStringLiteral("oo"));
    EXPECT_FALSE(controller->isMeteredItem(partnerArticle(QStringLiteral("a")), nullptr));
}

// The count outlives the program, and the reset timer frees the next article when the oldest read
// expires, telling whoever shows the roadblock.
TEST_F(TSMeteredServiceControllerTest, TheCountIsKeptAndTheResetTimerFreesTheNextArticle)
{
    EXPECT_EQ(open({ "a", "b" }), QStringLiteral("oo"));
    // Puts c on a later clock than a and b: those were read at 0 s and expire at 100 s, c is read
    // at 10 s and expires at 110 s.
    advance(10);
    EXPECT_EQ(open({ "c", "d" }), QStringLiteral("oR"));
    EXPECT_TRUE(controller->isMeterResetTimerRunning());
    // A stopped article is shown as an excerpt. It gets no interstitial, because there is no free
    // article left for it to use up.
    EXPECT_TRUE(controller->shouldShowExcerptInsteadOfLeafbookForItem(partnerArticle("d"), nullptr));
    EXPECT_FALSE(controller->shouldShowInterstitialViewForItem(partnerArticle("d"), nullptr));

    // Stands for the next run of the program: a second controller that knows only what the first
    // one stored. Stopping d but opening a shows that the IDs were kept and not just their number.
    auto relaunched = std::make_shared<TSNYTServiceController>(QStringLiteral("partner"));
    EXPECT_TRUE(relaunched->shouldShowRoadblockViewForItem(partnerArticle("d"), nullptr));
    EXPECT_FALSE(relaunched->shouldShowRoadblockViewForItem(partnerArticle("a"), nullptr));

    // Observing starts after the reads and is limited to this controller as sender, so neither the
    // earlier changes nor those of the relaunched one are counted.
    int changes = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        TSMeteredServiceController::kTSMeterDidChangeNotification, controller,
        [&](const platform::Notification&) { ++changes; });
    // 90 s on top of the 10 brings the clock to exactly 100 s, the moment a and b expire. c has 10
    // s left.
    advance(kMeterExpiration - 10);
    EXPECT_EQ(changes, 1) << "a and b expired together";
    EXPECT_FALSE(controller->shouldShowRoadblockViewForItem(partnerArticle("d"), nullptr));
    EXPECT_TRUE(controller->shouldShowInterstitialViewForItem(partnerArticle("d"), nullptr))
        << "opening it would use up a free article";
    // Only c is still counted. Asking about d above did not record it, since only tryAddViewedItem
    // reports a view.
    EXPECT_EQ(controller->meterMessage(), QStringLiteral("You have read 1 of 3 free articles this month."));
    // TearDown stops the fixture's own controller alone, so this one's timer has to be stopped
    // here.
    relaunched->stopMeterResetTimer();
}

// The view gets its count from the controller and its button title from the partner's service
// info, so both must be in place before it is laid out.
TEST_F(TSMeteredServiceControllerTest, TheRoadblockSaysWhatWasReadAndOffersThePartnersSignIn)
{
    // Uses the whole allowance without trying a fourth article, hence "3 of 3" in the message.
    open({ "a", "b", "c" });
    auto roadblock = std::make_shared<TSMeterRoadblockView>();
    roadblock->setSubscriptionController(controller);
    roadblock->setSubscriptionServiceIdentifier(QStringLiteral("partner"));
    roadblock->setFrame(platform::Rect(0, 0, 768, 1024));
    roadblock->layoutIfNeeded();
    // Checked as a beginning only, which leaves open what the label says after the count.
    EXPECT_TRUE(roadblock->messageLabel()->text().startsWith(
        QStringLiteral("You have read 3 of 3 free articles this month.")));
    EXPECT_EQ(roadblock->signInButton()->title(), QStringLiteral("Log In"));
    // The card is centred in the 768 by 1024 frame, at (384, 512); one point of leeway allows for
    // rounding.
    const platform::Rect card = roadblock->cardView()->frame();
    EXPECT_NEAR(card.midX(), 384, 1);
    EXPECT_NEAR(card.midY(), 512, 1);
    EXPECT_EQ(card.size.width, TSMeterRoadblockView::kCardWidth);
    // The article under it takes no touch: the roadblock answers every point of it.
    EXPECT_EQ(roadblock->hitTest(platform::Point(10, 10), nullptr), roadblock.get());
    testsupport::renderForLooking(*roadblock, QStringLiteral("ads-meter-roadblock"));
}

} // namespace

namespace {

// A partner's state as usage events carry it, for a reader signed out, signed in, and subscribed.
TEST_F(TSMeteredServiceControllerTest, UsageEventsCarryThePartnersSubscriptionState)
{
    // The first event version carries the state as separate flags, the second as a single status
    // word with an access level beside it.
    const struct {
        const char* name;
        bool signedIn;
        QString level;
        QString status;
        // The flags that must be present; those of the three not listed here must be missing.
        QStringList v1Flags;
    } rows[] = {
        { "signed out", false, {}, "unauthenticated", {} },
        { "signed in", true, {}, "authenticated", { "authenticated" } },
        { "subscribed", true, "all", "entitled", { "authenticated", "subscribed", "entitled" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<TSAccount> account;
        if (row.signedIn) {
            account = TSAccount::accountWithServiceId(QStringLiteral("partner"));
            account->setUserID(QStringLiteral("7"));
            // Without a level the account info stays unset, which gives a reader who is signed in
            // but has no subscription.
            if (!row.level.isEmpty())
                account->setAccountInfo(platform::Value::Dictionary {
                    { QStringLiteral("subscriptionLevel"), platform::Value(row.level) } }
                                            .build());
            TSUser::currentUser()->tryAddAccount(account);
        }
        const auto v1 = TSUsageEventV1::event();
        const auto v2 = std::make_shared<TSUsageEventV2>();
        // The account has to be added before this, because the events take the state the
        // controller has at the time of the call.
        tryUpdateUsageEvent(*controller, *v1);
        tryUpdateUsageEvent(*controller, *v2);
        EXPECT_EQ(
            v1->interactionDataValueForKey(QStringLiteral("service")).toString(), QStringLiteral("partner"));
        // An invalid value means the key is missing from the event. Signed in gives
        // "authenticated" alone; subscribed gives all three.
        for (const char* flag : { "authenticated", "subscribed", "entitled" })
            EXPECT_EQ(v1->interactionDataValueForKey(QString::fromLatin1(flag)).isValid(),
                row.v1Flags.contains(QString::fromLatin1(flag)))
                << flag;
        EXPECT_EQ(v2->eventDataValueForKey(TSUsageV2::PartnerPaywallStatus).toString(), row.status);
        // A row without a level holds a null string, which Qt compares equal to an empty one.
        EXPECT_EQ(v2->eventDataValueForKey(TSUsageV2::PartnerPaywallAccessLevel).toString(), row.level);
        // Leaves the next row without an account; the signed-out row has none to remove.
        if (account)
            TSUser::currentUser()->signOutAccount(account, false);
    }
}

// The limited-access warnings: each shows only to a reader without a subscription, the sign-in one
// only once the reader is signed in; a subscriber sees neither.
TEST_F(TSMeteredServiceControllerTest, LimitedAccessIsWarnedOfOnlyWithoutASubscription)
{
    // The catalogue gives the partner an identifier but no display name, and the alert titles show
    // "partner".
    const struct {
        const char* name;
        bool signedIn;
        QString level;
        QStringList shown; // the titles of the alerts, section warning then sign-in warning
    } rows[] = {
        { "signed out", false, {}, { "partner is for subscribers" } },
        { "signed in without one", true, {}, { "partner is for subscribers", "Limited access to partner" } },
        { "subscribed", true, "all", {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<TSAccount> account;
        if (row.signedIn) {
            account = TSAccount::accountWithServiceId(QStringLiteral("partner"));
            account->setUserID(QStringLiteral("7"));
            if (!row.level.isEmpty())
                account->setAccountInfo(platform::Value::Dictionary {
                    { QStringLiteral("subscriptionLevel"), platform::Value(row.level) } }
                                            .build());
            TSUser::currentUser()->tryAddAccount(account);
        }
        // Both warnings are asked for in every row, and each decides for itself whether to appear.
        // The order of the calls is the order of the expected titles.
        controller->tryShowFSSLimitedAccessWarning();
        controller->tryShowLoginLimitedAccessWarning();
        QStringList shown;
        for (const auto& alert : platform::AlertView::visibleAlerts()) {
            shown << alert->title();
            // Closed without animation, so that an alert of this row is not counted among those of
            // the next.
            alert->dismissWithClickedButtonIndex(0, false);
        }
        advance(1);
        EXPECT_EQ(shown, row.shown);
        if (account)
            TSUser::currentUser()->signOutAccount(account, false);
    }
}

// The closing paragraph of a leafbook article names the partner and the count; both come from the
// service list, so markup in them reaches the page as text.
TEST_F(TSMeteredServiceControllerTest, TheEndOfArticleHTMLCarriesTheCountAsText)
{
    // Replaces the whole dictionary, so the sign-in button title set by the catalogue is gone for
    // this test.
    catalogue->partner->setServiceInfo(platform::Value::Dictionary {
        { QStringLiteral("meteringStatusMonth"),
            platform::Value(QStringLiteral("<img src=x onerror=alert(1)> %@ of %@ read")) } }
                                           .build());
    controller->tryAddViewedItem(partnerArticle(QStringLiteral("a")), nullptr);
    const QString html = controller->leafbookEndOfArticleHTML();
    // The paragraph and bold tags belong to the page and stay markup. The angle brackets of the
    // partner's text become entities, and its two places are filled with 1 read and 3 allowed.
    EXPECT_EQ(html,
        QStringLiteral("<p class=\"tessary-partner-end\"><b>partner</b> &lt;img src=x onerror=alert(1)&gt; 1 "
                       "of 3 read</p>"));
    catalogue->partner->setMeteringMaxArticleCountPerSession(0);
    EXPECT_TRUE(controller->leafbookEndOfArticleHTML().isEmpty()) << "nothing metered, nothing to say";
}

// The interstitial names the partner, its count and the article it comes before, and its sign-in goes
// up the responder chain for the partner's service.
TEST_F(TSMeteredServiceControllerTest, TheInterstitialShowsTheCountAndTheNextArticle)
{
    // The shipped service list's partner, as the reader has it.
    TSMeteredServiceController::install();
    // SetUp cleared the count of "partner" only. This one has to go before the manager makes the
    // controller that reads it.
    platform::UserDefaults::standard()->removeObjectForKey(
        TSMeteredServiceController::meterDefaultsKey(QStringLiteral("nytimes")));
    // Makes the manager build its controllers anew, after the service list is installed and the
    // old count removed.
    TSServiceManager::resetDefaultManagerForTesting();
    const auto partner = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId("nytimes");
    ASSERT_TRUE(partner);
    partner->tryAddViewedItem(partnerArticle(QStringLiteral("a"), QStringLiteral("nytimes")), nullptr);
    // A post, because the page shows the title of the article to come. It is never reported as
    // viewed, so the count stays at the one article opened above.
    auto next = std::make_shared<TSPost>();
    next->setRemoteID(QStringLiteral("b"));
    next->setContentServiceName(QStringLiteral("nytimes"));
    next->setTitle(QStringLiteral("The harbour wall, rebuilt stone by stone"));

    auto view = std::make_shared<TSMeterInterstitialPageView>();
    view->setFrame(platform::Rect(0, 0, 1024, 768));
    // The page carries just the next item; the view finds the partner through that item's service
    // name.
    view->setPage(TSMeterInterstitialPage::pageWithNextItem(next));
    // It must be the manager's own controller, since that is the one whose count was raised.
    ASSERT_EQ(view->subscriptionController(), partner);
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("A free article from The New York Times"));
    // The 10 is the allowance of the installed list, not the three of the fixture's catalogue.
    EXPECT_EQ(view->meterLabel()->text(), QStringLiteral("You have read 1 of 10 free articles this month."));
    EXPECT_EQ(view->nextItemTitleLabel()->text(), next->title());
    EXPECT_FALSE(view->signInButton()->isHidden());
    view->layoutIfNeeded();
    // Read after layout. The button has to lie between the article's title and the flip hint
    // without touching either.
    const auto button = view->signInButton()->frame();
    EXPECT_GT(button.minY(), view->nextItemTitleLabel()->frame().maxY());
    EXPECT_LT(button.maxY(), view->flipHintLabel()->frame().minY());
    testsupport::renderForLooking(*view, QStringLiteral("ads-meter-interstitial"));

    // Another publisher's article: no partner to name or sign in to.
    view->setPage(TSMeterInterstitialPage::pageWithNextItem(partnerArticle(QStringLiteral("c"))));
    // The view is used again, so the previous page's controller and button have to be taken away,
    // not merely left unset.
    EXPECT_FALSE(view->subscriptionController());
    EXPECT_TRUE(view->signInButton()->isHidden());
    // This controller belongs to the manager and not to the fixture, so TearDown would leave its
    // timer running.
    partner->stopMeterResetTimer();
    TSServiceManager::resetDefaultManagerForTesting();
}

// The partner's logotype is its name drawn as a wordmark: white over a picture, dark on the page,
// smaller on a phone; each variant is drawn once.
TEST_F(TSMeteredServiceControllerTest, TheLogotypeIsThePartnersNameInEachVariant)
{
    // The darkest and the lightest ink of a drawn logotype (its opaque pixels' grey level).
    auto inks = [](const std::shared_ptr<platform::Image>& image) {
        // Starting from the opposite ends lets the first opaque pixel set both values.
        int darkest = 255, lightest = 0;
        // Only fully opaque pixels are measured below, so the half-transparent edges of smoothed
        // letters do not shift the result.
        const QImage pixels = image->bitmap().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (const QColor c = pixels.pixelColor(x, y); c.alpha() == 255) {
                    darkest = std::min(darkest, qGray(c.rgb()));
                    lightest = std::max(lightest, qGray(c.rgb()));
                }
        return std::pair(darkest, lightest);
    };
    const auto plain = controller->logotypeImageTranslucent(false);
    const auto translucent = controller->logotypeImageTranslucent(true);
    ASSERT_TRUE(plain && translucent);
    // The variants differ in ink and not in the room they take, so one can replace the other in a
    // layout.
    EXPECT_EQ(plain->size().width, translucent->size().width);
    EXPECT_GT(plain->size().width, plain->size().height * 2) << "one line of text, wider than high";
    // The lightest ink is below 64, so all the opaque ink is dark. The next check turns this
    // round: the darkest is above 192, so all of it is light.
    EXPECT_LT(inks(plain).second, 64) << "dark ink on the page";
    EXPECT_GT(inks(translucent).first, 192) << "white ink over a picture";
    // The same pointer comes back, so the image was kept and not drawn again.
    EXPECT_EQ(controller->logotypeImageTranslucent(false), plain) << "drawn once";

    // The tablet image has already been kept by now, so the smaller one below also shows that a
    // kept image is not reused for another kind of device.
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    const auto small = controller->logotypeImageTranslucent(false);
    // Put back before the assertion, which leaves the test when it fails and would leave later
    // tests on a phone.
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    ASSERT_TRUE(small);
    EXPECT_LT(small->size().height, plain->size().height);
}

} // namespace
