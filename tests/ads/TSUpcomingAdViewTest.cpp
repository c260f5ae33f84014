#include "ads/TSUpcomingAdView.h"
#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TabletScreenTest.h"

namespace {

class UpcomingAdManager : public TSAdManaging {
public:
    std::shared_ptr<TSAd> nextAd() const override { return next; }
    void prefetchImagesForAd(const std::shared_ptr<TSAd>&) override { }
    std::shared_ptr<TSItem> currentItem() const override { return nullptr; }
    std::shared_ptr<TSSection> currentSection() const override { return nullptr; }
    void didSetSelectedSection(
        const std::shared_ptr<TSSection>&, const std::shared_ptr<TSItem>&, bool, std::int32_t) override
    {
    }
    void setUnviewedContentPagesRemaining(std::int32_t) override { }
    // Appears in the label as "after 2 more pages".
    std::int32_t contentPagesUntilNextAd() const override { return 2; }
    // Setting this tells nobody. The view learns of it when the test posts the notification.
    std::shared_ptr<TSAd> next;
};

class UpcomingAdTapTarget : public platform::Responder {
public:
    UpcomingAdTapTarget()
    {
        // The action registered here must be the one given to the view as its target's action, or
        // the tap finds no handler.
        handle(kUpcomingAdTestTapped, [this](platform::Control*) { ++taps; });
    }
    static constexpr platform::ControlAction kUpcomingAdTestTapped { "upcomingAdTestTapped:" };
    int taps = 0;
};

using TSUpcomingAdViewTest = testsupport::TabletScreenTest;

// The preview names the waiting ad as soon as the manager announces it, and a tap reaches its target.
TEST_F(TSUpcomingAdViewTest, ItNamesTheWaitingAdAsItComesAndSendsItsTap)
{
    // Shared before the view exists and still without an ad, which is why the label first says
    // that none is waiting.
    auto manager = std::make_shared<UpcomingAdManager>();
    TSAdManaging::setShared(manager);
    auto view = std::make_shared<TSUpcomingAdView>();
    view->setFrame(platform::Rect(580, 780, 153, 204));
    root->addSubview(view);
    EXPECT_FALSE(view->upcomingAd());
    EXPECT_EQ(view->textLabel()->text(), QStringLiteral("No ad waiting"));

    manager->next = TSAd::adWithDictionary(
        platform::Value(platform::Value::Dictionary { { "identifier", "ad7" }, { "type", "image" },
            { "portraitImage",
                platform::Value(platform::Value::Dictionary { { "url", "https://ads.example/p.jpg" } }) } }));
    // A null ad would make the comparison with the view's ad below pass without showing anything.
    ASSERT_TRUE(manager->next);
    platform::NotificationCenter::defaultCenter().post(kTSAdManagerNextAdDidBecomeReadyNotification);
    EXPECT_EQ(view->upcomingAd(), manager->next);
    EXPECT_TRUE(view->textLabel()->text().startsWith(QStringLiteral("Next ad: ad7")));
    EXPECT_TRUE(view->textLabel()->text().contains(QStringLiteral("after 2 more pages")));
    view->layoutIfNeeded();
    testsupport::renderForLooking(*view, QStringLiteral("ads-upcoming-ad"));

    auto target = std::make_shared<UpcomingAdTapTarget>();
    view->setTouchUpInsideTarget(target, UpcomingAdTapTarget::kUpcomingAdTestTapped);
    // Sends the control event itself, with no touch, so just the way from view to target is
    // checked.
    view->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_EQ(target->taps, 1);
    // The manager is process-wide, so it is taken back before the next test.
    TSAdManaging::setShared(nullptr);
}

} // namespace
