// The service going away while the reader runs, on the roots the program starts: a section that
// could not load says why nothing shows and offers its reload (which works once the service is
// back), a reload the person asked for that fails says so over the stories that stay, and the
// notifications list that could not be fetched does not call itself empty.

#include "DemoRootTest.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionManager.h"
#include "notifications/TSNotificationListViewController.h"
#include "phone/shell/TSNanoRootSections.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "user/TSServiceManager.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

namespace {

const QString kScience = QStringLiteral("tessary/topic%2Fscience");
const QString kNotLoaded = QStringLiteral("The stories could not be loaded");

// Every shown view under `view` whose text holds `text` (hidden and transparent ones left out, as a
// person sees them).
void collectShowing(const platform::View& view, const QString& text, std::vector<platform::View*>& found)
{
    if (view.isHidden() || view.alpha() < 0.01f)
        return;
    if (view.shownText().contains(text))
        found.push_back(const_cast<platform::View*>(&view));
    for (const auto& sub : view.subviews())
        collectShowing(*sub, text, found);
}

std::vector<platform::View*> showing(const QString& text)
{
    std::vector<platform::View*> found;
    for (const auto& window : platform::Application::shared().windows())
        if (window && !window->isHidden())
            collectShowing(*window, text, found);
    return found;
}

class ServiceGone : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        if (HasFatalFailure())
            return;
        fetchConfiguration();
        if (!HasFatalFailure())
            startPastTheFirstLaunch();
    }

    void TearDown() override
    {
        DemoRootTest::TearDown();
        TSServiceManager::resetDefaultManagerForTesting();
    }

    void frames(double seconds)
    {
        platform::Transaction::flush();
        run(seconds);
        platform::Transaction::flush();
    }

    // Ends the service: nothing listens at its address after.
    void killService() { service->stop(); }

    // A new service, and the reader pointed at it.
    void serviceBack()
    {
        startService();
        if (!HasFatalFailure())
            pointAtService();
    }

    bool loadEnded(const std::shared_ptr<TSFeed>& feed)
    {
        return testsupport::pumpUntil([&] {
            advance(kFrame);
            return feed->hasAttemptedLoad() && !feed->isLoading();
        });
    }
};

TEST_F(ServiceGone, APhoneSectionThatCouldNotLoadSaysWhyAndReloadsOnceTheServiceIsBack)
{
    showPhoneRoot(320, 568);
    killService();
    phoneRoot->sections()->showFeedForSection(TSSection::sectionWithIdentifier(kScience, QString()), true);
    const auto timeline = phoneRoot->topTimelineViewController();
    ASSERT_TRUE(timeline);
    const auto feed = timeline->selectedFeed();
    ASSERT_TRUE(feed && loadEnded(feed));
    ASSERT_TRUE(feed->failedToLoad());
    frames(1.0);

    EXPECT_FALSE(showing(kNotLoaded).empty()) << "the failed section does not say why it is empty";
    EXPECT_TRUE(showing(QStringLiteral("There are no stories here yet")).empty())
        << "a section that could not load calls itself empty";
    platform::Control* reload = nullptr;
    for (auto* view : showing(QStringLiteral("Reload")))
        for (auto* up = view; up && !reload; up = up->superview())
            reload = dynamic_cast<platform::Control*>(up);
    ASSERT_TRUE(reload) << "the failed section offers no reload";

    serviceBack();
    reload->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    frames(0.1);
    EXPECT_TRUE(showing(QStringLiteral("Reload")).empty()) << "the reload's button stays while it loads";
    ASSERT_TRUE(loadEnded(feed));
    frames(1.0);
    EXPECT_FALSE(feed->items().empty()) << "the reload with the service back brought no stories";
    EXPECT_TRUE(showing(kNotLoaded).empty()) << "the failure stays over the reloaded stories";
}

TEST_F(ServiceGone, ATabletReloadThatFailsSaysSoAndKeepsTheStories)
{
    window = platform::Window::create(platform::Rect(0, 0, 1024, 768));
    padRoot = TSRootViewController::create<TSPadRootViewController>(
        nullptr, TSRootViewController::kNotFound, environment());
    window->setRootViewController(padRoot);
    window->makeKeyAndVisible();
    frames(0.5);
    const auto section = TSSection::sectionWithIdentifier(kScience, QString());
    padRoot->showSection(section, false, false, platform::Value());
    frames(0.5);
    const auto feed = padRoot->selectedFeed();
    ASSERT_TRUE(feed && feed->section() && feed->section()->identifier() == kScience);
    ASSERT_TRUE(loadEnded(feed));
    ASSERT_FALSE(feed->items().empty()) << "the demo service sent no science stories";
    frames(1.0);
    const std::size_t stories = feed->items().size();

    killService();
    padRoot->reloadSelectedSection();
    ASSERT_TRUE(loadEnded(feed));
    frames(0.3);
    EXPECT_FALSE(showing(QStringLiteral("Couldn't refresh")).empty()) << "the failed reload says nothing";
    EXPECT_EQ(feed->items().size(), stories) << "a failed reload lost the stories on screen";
    frames(3.0);
    EXPECT_TRUE(showing(QStringLiteral("Couldn't refresh")).empty()) << "the failure's toast stays";

    // A reload of its own (the contents' refresh of the tiles) that fails is no reload the person
    // asked for: it says nothing.
    itemSource->beginReloadingFeeds({ feed });
    ASSERT_TRUE(loadEnded(feed));
    frames(0.3);
    EXPECT_TRUE(showing(QStringLiteral("Couldn't refresh")).empty());
}

TEST_F(ServiceGone, TheNotificationsListThatCouldNotBeFetchedIsNotCalledEmpty)
{
    showPhoneRoot(320, 568);
    killService();
    // The notifications an earlier account was sent stay in the shared feed: this list starts with none.
    const auto feed = TSItemSource::defaultSource()->feedForSection(
        TSSectionManager::defaultManager()->allNotificationsSection());
    ASSERT_TRUE(feed);
    feed->setItems({});
    auto list = std::make_shared<TSNotificationListViewController>();
    window->rootViewController()->presentViewController(list, false, {});
    frames(0.5);
    ASSERT_TRUE(loadEnded(feed));
    ASSERT_TRUE(feed->items().empty()) << "the list was sent notifications by a service that is gone";
    // The list hears of the failure on its own turn of the loop, which a busy machine may delay.
    EXPECT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !showing(kNotLoaded).empty();
    })) << "the failed list does not say why it is empty";
    EXPECT_TRUE(showing(QStringLiteral("Nothing new yet")).empty())
        << "a list that could not load calls itself empty";
}

} // namespace
