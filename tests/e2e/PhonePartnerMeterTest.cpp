// A metered partner's stories read on the phone against the demo service, whose culture section
// comes from the partner of the shipped service list: each story opened is counted, the last free one
// shows its page under the partner's sign-in prompt, and the next one meets the roadblock instead of
// its page; leaving the roadblock is counted as its way out.

#include "DemoRootTest.h"

#include "ads/TSMeterRoadblockView.h"
#include "ads/TSMeteredServiceController.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "phone/shell/TSNanoDetailPostView.h"
#include "phone/shell/TSNanoDetailViewController.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoRootSections.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Control.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "user/TSUser.h"
#include "web/TSWebContainerView.h"

#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

namespace {

const QString kPartner = QStringLiteral("nytimes");
const QString kCulture = QStringLiteral("tessary/topic%2Fculture");

class PhonePartnerMeter : public DemoRootTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        if (HasFatalFailure())
            return;
        fetchConfiguration();
        if (HasFatalFailure())
            return;
        engine = std::make_unique<testsupport::FakeWebEngine>();
        usage = std::make_unique<testsupport::ScopedRecordingUsage>();
        defaults->removeObjectForKey(TSMeteredServiceController::meterDefaultsKey(kPartner));
        startPastTheFirstLaunch();
    }

    void TearDown() override
    {
        setTouchedWindow(nullptr);
        DemoRootTest::TearDown();
        usage.reset();
        engine.reset();
        TSServiceManager::resetDefaultManagerForTesting();
    }

    // The clock a frame at a time, each frame's animations committed as the running program does.
    void run(double seconds)
    {
        platform::Transaction::flush();
        testsupport::pumpEvents();
        while (seconds > 1e-9) {
            const double frame = std::min(seconds, kFrame);
            advance(frame);
            testsupport::pumpEvents();
            platform::Transaction::flush();
            seconds -= frame;
        }
    }

    static platform::Point centreInWindow(const platform::View& view)
    {
        const platform::Rect b = view.bounds();
        return view.convertPointToView(platform::Point(b.midX(), b.midY()), nullptr);
    }

    // The partner's stories on the page on screen that have not been opened yet.
    std::shared_ptr<TSNanoTimelineItemView> unreadStory(
        const std::shared_ptr<TSNanoTimelineViewController>& timeline)
    {
        for (int page = 0; page < 8; ++page) {
            if (const auto grid = timeline->selectedGridView())
                for (const auto& view : grid->itemViews())
                    if (view->item() && view->item()->contentServiceName() == kPartner && !view->canZoom()
                        && !opened.contains(view->item()->remoteID()))
                        return view;
            timeline->flipViewController()->flipToNextView();
            run(1.0);
        }
        return nullptr;
    }

    // Taps a story not read yet, as a person does, and answers its detail's post view.
    std::shared_ptr<TSNanoDetailPostView> openStory(
        const std::shared_ptr<TSNanoTimelineViewController>& timeline)
    {
        const auto story = unreadStory(timeline);
        if (!story) {
            ADD_FAILURE() << "no story of the partner left on the timeline";
            return nullptr;
        }
        opened << story->item()->remoteID();
        // Where a person taps the story: off its text, whose words take their own taps.
        const platform::Rect b = story->bounds();
        platform::Point where = centreInWindow(*story);
        for (int row = 1; row < 12; ++row)
            for (int column = 1; column < 6; ++column) {
                const platform::Point at = story->convertPointToView(
                    platform::Point(b.size.width * column / 6, b.size.height * row / 12), nullptr);
                auto* hit = window->hitTest(at, nullptr);
                if (hit && hit->isDescendantOfView(story.get()) && !dynamic_cast<TSLabel*>(hit)
                    && !dynamic_cast<platform::Control*>(hit)) {
                    where = at;
                    row = 12;
                    break;
                }
            }
        tap(where);
        run(1.0);
        const auto detail = phoneRoot->topDetailViewController();
        if (!detail)
            ADD_FAILURE() << "the tap opened no detail; on top: "
                          << phoneRoot->nanoNavigationController()->top()->className().toStdString();
        return detail ? std::dynamic_pointer_cast<TSNanoDetailPostView>(detail->selectedItemView()) : nullptr;
    }

    int roadblockExits(const QString& path) const
    {
        int n = 0;
        for (const auto& event : usage->service->events)
            if (const auto v1 = std::dynamic_pointer_cast<TSUsageEventV1>(event); v1
                && v1->debugIdentifier() == QLatin1String("roadblockPage")
                && v1->interactionDataValueForKey(QStringLiteral("exitPath")).toString() == path)
                ++n;
        return n;
    }

    std::unique_ptr<testsupport::FakeWebEngine> engine;
    std::unique_ptr<testsupport::ScopedRecordingUsage> usage;
    QStringList opened;
};

TEST_F(PhonePartnerMeter, TheStoryPastTheAllowanceMeetsTheRoadblockInsteadOfItsPage)
{
    showPhoneRoot(320, 568);
    setTouchedWindow(window);
    const auto partner = TSServiceManager::defaultManager()->subscriptionServiceControllerWithId(kPartner);
    ASSERT_TRUE(partner) << "the service list names no metered partner";
    auto metered = std::dynamic_pointer_cast<TSMeteredServiceController>(partner);
    ASSERT_TRUE(metered);

    phoneRoot->sections()->showFeedForSection(TSSection::sectionWithIdentifier(kCulture, QString()), true);
    const auto timeline = phoneRoot->topTimelineViewController();
    ASSERT_TRUE(timeline);
    const auto feed = timeline->selectedFeed();
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !feed->items().empty() && !feed->isLoading();
    })) << "the culture section sent no stories";
    run(1.5);
    for (int wait = 0; wait < 40 && timeline->flipViewController()->isCurrentlyFlipping(); ++wait)
        run(0.1);

    // All but one of the free reads used up elsewhere.
    const auto first = openStory(timeline);
    ASSERT_TRUE(first) << "the tap opened no story";
    ASSERT_GE(metered->meter().settings().maxArticleCount, 2u);
    EXPECT_FALSE(first->isShowingRoadblockView());
    EXPECT_TRUE(first->webView()) << "a free read shows its page";
    for (std::uint32_t i = 1; i + 1 < metered->meter().settings().maxArticleCount; ++i) {
        auto other = std::make_shared<TSPost>();
        other->setRemoteID(QStringLiteral("read-elsewhere-%1").arg(i));
        other->setContentServiceName(kPartner);
        partner->tryAddViewedItem(other, nullptr);
    }
    phoneRoot->escapeCurrentView();
    run(1.0);
    ASSERT_EQ(phoneRoot->topTimelineViewController(), timeline);

    // The last free story: its page, under the partner's sign-in prompt for a reader not signed in.
    const auto last = openStory(timeline);
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->isShowingRoadblockView()) << "the last free story is stopped";
    ASSERT_TRUE(last->webView());
    if (last->isExcerpt()) {
        ASSERT_TRUE(last->signInView());
        EXPECT_FALSE(last->signInView()->isHidden());
        EXPECT_FALSE(last->isWebViewFocused()) << "the page waits under the prompt";
    }
    phoneRoot->escapeCurrentView();
    run(1.0);

    // Past the allowance: the roadblock, and no page under it.
    const auto past = openStory(timeline);
    ASSERT_TRUE(past);
    ASSERT_TRUE(past->isShowingRoadblockView()) << "the phone let a read past the meter";
    EXPECT_FALSE(past->webView());
    ASSERT_TRUE(past->roadblockView());
    EXPECT_EQ(past->roadblockView()->frame(), past->bounds());
    EXPECT_FALSE(past->socialToolbar()->showSocialButtonView()) << "nothing to like or share behind it";
    EXPECT_EQ(past->socialToolbar()->buttonStyle(), 0u) << "the close button shows dark on the light veil";
    EXPECT_EQ(roadblockExits(QStringLiteral("cancel")), 0);

    // Going back from it is its way out.
    phoneRoot->escapeCurrentView();
    run(1.0);
    EXPECT_EQ(phoneRoot->topTimelineViewController(), timeline);
    EXPECT_EQ(roadblockExits(QStringLiteral("cancel")), 1);
}

} // namespace
