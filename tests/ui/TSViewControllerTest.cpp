/*
 * Tests when a screen counts as active, which orientations it allows, and how appearance and
 * rotation calls are passed to child controllers. A recording controller lists its callbacks in
 * order, so a test can detect missing, repeated and misplaced calls alike. Transitions end on the
 * virtual clock, so tests advance it after presenting or dismissing, whereas application
 * notifications are delivered at once. The last test covers the defaults of a phone screen and its
 * search for a scroll view to send to the top.
 */
#include "UITestSupport.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "ui/TSNanoViewController.h"
#include "ui/TSNavigationController.h"
#include "ui/TSTableViewController.h"
#include "ui/TSViewController.h"

using platform::InterfaceOrientation;

namespace {

// Appends a name to events for each callback it overrides. Tests compare the whole list, so order
// and number of calls matter as much as their presence.
class RecordingController : public TSNanoViewController {
public:
    void didBecomeActiveViewController() override
    {
        // The base implementation still runs, so recording adds to the normal handling of the
        // active state instead of replacing it.
        TSNanoViewController::didBecomeActiveViewController();
        events.push_back("active");
    }
    void willResignActiveViewController() override
    {
        TSNanoViewController::willResignActiveViewController();
        events.push_back("resign");
    }
    void viewWillAppear(bool) override { events.push_back("willAppear"); }
    void willRotateToInterfaceOrientation(InterfaceOrientation, double) override
    {
        events.push_back("willRotate");
    }
    std::vector<std::string> events;
};

class TSViewControllerTest : public uitest::UIKitTest { };

// Follows one screen through appearing, being covered by a modal, being uncovered, and the
// application losing and regaining focus. Activation and resignation must alternate throughout.
TEST_F(TSViewControllerTest, ActiveStateFollowsAppearancePresentationAndTheApplication)
{
    auto screen = std::make_shared<RecordingController>();
    platform::ViewController::installAsRoot(*window, screen);
    // Activation comes with the end of the appearance, so the clock moves on before both events
    // are expected.
    advance(0.1);
    EXPECT_EQ(screen->events, (std::vector<std::string> { "willAppear", "active" }));
    screen->events.clear();

    auto modal = std::make_shared<TSViewController>();
    screen->presentViewController(modal, false);
    advance(1);
    EXPECT_EQ(screen->events, (std::vector<std::string> { "resign" }));
    EXPECT_FALSE(screen->isActiveViewController());
    // The application becoming active does not activate a screen that presents another.
    platform::Application::shared().setApplicationState(platform::ApplicationState::Inactive);
    platform::Application::shared().setApplicationState(platform::ApplicationState::Active);
    EXPECT_EQ(screen->events, (std::vector<std::string> { "resign" }));

    screen->dismissViewController(false);
    advance(1);
    // The list was not cleared after the modal, so the earlier resign is still at its front. The
    // dismissal adds the other two.
    EXPECT_EQ(screen->events, (std::vector<std::string> { "resign", "willAppear", "active" }));
    EXPECT_TRUE(screen->hasBecomeActiveViewController());

    // Two resign notifications in a row resign once; becoming active again activates.
    screen->events.clear();
    auto& center = platform::NotificationCenter::defaultCenter();
    // The notifications are posted directly, without changing the application's state, because
    // that makes it possible to send the same one twice. The second finds the screen already
    // resigned and is ignored.
    center.post(platform::kApplicationWillResignActiveNotification);
    center.post(platform::kApplicationWillResignActiveNotification);
    center.post(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_EQ(screen->events, (std::vector<std::string> { "resign", "active" }));
}

TEST_F(TSViewControllerTest, AControllerThatDismissesItselfIsNotActivatedByIt)
{
    auto screen = std::make_shared<RecordingController>();
    // This screen presents nothing and was not installed in a window. The same call in the test
    // above uncovers a presenting screen and activates it; here the end of the dismissal must not
    // count as such a return.
    screen->dismissViewController(false);
    advance(1);
    EXPECT_TRUE(screen->events.empty());
}

// The plain, navigation and table controllers must agree on one policy: a tablet turns freely and
// a phone stays in portrait.
TEST_F(TSViewControllerTest, RotationPolicyByDevice)
{
    // The mask has one bit per orientation. 30 is 2 + 4 + 8 + 16, which is all four, and 2 is
    // portrait alone.
    const struct {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        std::uint32_t mask;
    } rows[] = {
        { "tablet", platform::UserInterfaceIdiom::Pad, 30 },
        { "phone", platform::UserInterfaceIdiom::Phone, 2 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The device is switched before the controllers are built, so they see the idiom of the
        // current row from the start.
        useDevice(row.idiom, 1);
        TSViewController controller;
        TSNavigationController navigation;
        TSTableViewController table;
        EXPECT_EQ(table.supportedInterfaceOrientations(), row.mask);
        EXPECT_EQ(controller.supportedInterfaceOrientations(), row.mask);
        EXPECT_EQ(navigation.supportedInterfaceOrientations(), row.mask);
        const bool phone = row.idiom == platform::UserInterfaceIdiom::Phone;
        // Portrait is allowed on both devices, so the expectation does not depend on phone.
        EXPECT_TRUE(controller.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
        EXPECT_EQ(
            controller.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft), !phone);
        EXPECT_EQ(navigation.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown),
            !phone);
    }
}

// The forwarding helpers decide by the parent whether a call is delivered, and the recorded events
// show which calls got through.
TEST_F(TSViewControllerTest, ManualForwardingRules)
{
    // Without a parent: rotation yes, appearance no.
    auto orphan = std::make_shared<RecordingController>();
    // Both calls are made and one event is expected: the appearance call is dropped because no
    // parent exists to have made it appear.
    ts_tryForwardViewWillAppear(orphan.get(), false);
    ts_tryForwardWillRotateToInterfaceOrientation(orphan.get(), InterfaceOrientation::LandscapeLeft, 0.3);
    EXPECT_EQ(orphan->events, (std::vector<std::string> { "willRotate" }));

    // A child of a container that forwards by itself gets neither from the category.
    auto automatic = std::make_shared<platform::ViewController>();
    auto child = std::make_shared<RecordingController>();
    automatic->addChildViewController(child);
    ts_tryForwardViewWillAppear(child.get(), false);
    ts_tryForwardWillRotateToInterfaceOrientation(child.get(), InterfaceOrientation::LandscapeLeft, 0.3);
    EXPECT_TRUE(child->events.empty());
}

// Checks the defaults first, then that the search for a scroll view goes level by level.
TEST_F(TSViewControllerTest, PhoneScreenDefaultsAndScrollToTopBreadthFirst)
{
    auto screen = std::make_shared<TSNanoViewController>();
    EXPECT_TRUE(screen->canRecognizeAppNavigationGestures());
    EXPECT_FALSE(screen->canShowInHistoryStack());
    EXPECT_FALSE(screen->prefersStatusBarHidden());
    EXPECT_EQ(screen->preferredStatusBarStyle(), platform::StatusBarStyle::LightContent);
    EXPECT_EQ(screen->transitionStyle(), 0);
    // The will and did calls bracket the time in the history stack, and the flag is true between
    // them.
    screen->willShowInHistoryStack();
    EXPECT_TRUE(screen->isShowingInHistoryStack());
    screen->didShowInHistoryStack();
    EXPECT_FALSE(screen->isShowingInHistoryStack());

    // No scroll view: nothing happens.
    screen->view()->addSubview(platform::View::create());
    // There is no result to compare; the call has to cope with a tree that holds no scroll view.
    screen->tryScrollToTop();

    // The deeper one comes first depth first; the shallower one is scrolled.
    auto holder = platform::View::create();
    auto deep = std::make_shared<platform::ScrollView>(platform::Rect(0, 0, 100, 100));
    holder->addSubview(deep);
    screen->view()->addSubview(holder);
    auto shallow = std::make_shared<platform::ScrollView>(platform::Rect(0, 0, 100, 100));
    shallow->setContentSize(platform::Size(100, 1000));
    deep->setContentSize(platform::Size(100, 1000));
    screen->view()->addSubview(shallow);
    // Content 1000 high in a frame of 100 allows offsets up to 900, so 300 is a valid resting
    // place that changes only if the view is scrolled.
    shallow->setContentOffset(platform::Point(0, 300));
    deep->setContentOffset(platform::Point(0, 300));
    screen->tryScrollToTop();
    // The scroll to the top may be animated, so the clock runs on before the offsets are read.
    advance(1);
    EXPECT_EQ(shallow->contentOffset(), platform::Point(0, 0));
    EXPECT_EQ(deep->contentOffset(), platform::Point(0, 300));
}

} // namespace
