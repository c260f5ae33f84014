#include "NanoRootHostDefaults.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoNavigationControllerDelegate.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "phone/shell/TSNanoNavigationFlipTransition.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

using Controller = std::shared_ptr<TSNanoViewController>;

// A screen that says whether it belongs to the history, named for the record.
class NavigationScreen : public TSNanoViewController {
public:
    NavigationScreen(QString name, bool inHistory)
        : name_(std::move(name))
        , inHistory_(inHistory)
    {
    }
    QString className() const override { return name_; }
    bool canShowInHistoryStack() const override { return inHistory_; }

private:
    QString name_;
    bool inHistory_;
};

// Every step the stack reports, as "step:screen".
class NavigationRecorder : public NanoNavigationDelegateDefaults {
public:
    void willShowViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("willShow", c);
    }
    void didShowViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("didShow", c);
    }
    void willHideViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("willHide", c);
    }
    void didHideViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("didHide", c);
    }
    void willPushViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("willPush", c);
    }
    void didPushViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("didPush", c);
    }
    void willPopViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("willPop", c);
    }
    void didPopViewController(TSNanoNavigationController&, const Controller& c, bool) override
    {
        note("didPop", c);
    }
    void didRemoveViewController(TSNanoNavigationController&, const Controller& c) override
    {
        note("didRemove", c);
    }

    void note(const char* step, const Controller& c)
    {
        steps << QStringLiteral("%1:%2").arg(QLatin1String(step), c ? c->className() : QStringLiteral("-"));
    }
    QStringList steps;
};

class NanoNavigationTest : public testsupport::FrameClockTest, public testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        nav = std::make_shared<TSNanoNavigationController>();
        nav->setDelegate(recorder);
        nav->view()->setFrame(window->bounds());
        window->addSubview(nav->view());
    }
    void TearDown() override
    {
        nav.reset();
        window.reset();
        TSFlipViewController::resetSnapshotPreloadingPreventionForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }
    static Controller screen(const char* name, bool inHistory = true)
    {
        return std::make_shared<NavigationScreen>(QString::fromLatin1(name), inHistory);
    }
    void run(double seconds)
    {
        testsupport::pumpEvents();
        advance(seconds);
        testsupport::pumpEvents();
    }
    // The stack at rest: only the top's view in the container, filling it, untransformed.
    void expectAtRest()
    {
        ASSERT_TRUE(nav->top());
        ASSERT_EQ(nav->view()->subviews().size(), 1u);
        EXPECT_EQ(nav->view()->subviews().front(), nav->top()->view());
        EXPECT_EQ(nav->top()->view()->frame(), nav->view()->bounds());
        EXPECT_EQ(nav->top()->view()->transform(), platform::AffineTransform::identity());
        EXPECT_FALSE(nav->disappearingViewController());
        EXPECT_FALSE(nav->grayOverlayView());
        EXPECT_FALSE(platform::Application::shared().isIgnoringInteractionEvents());
        EXPECT_FALSE(TSFlipViewController::isPreventingSnapshotPreloading());
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoNavigationController> nav;
    std::shared_ptr<NavigationRecorder> recorder = std::make_shared<NavigationRecorder>();
};

TEST_F(NanoNavigationTest, PushesAndPopsReportEachStepInOrder)
{
    auto a = screen("A");
    auto b = screen("B");
    nav->pushViewController(a, false);
    recorder->steps.clear();
    nav->pushViewController(b, false);
    EXPECT_EQ(
        recorder->steps, QStringList({ "willPush:B", "willShow:B", "didHide:A", "didShow:B", "didPush:B" }));
    expectAtRest();

    // Nothing for a null screen or one already on the stack.
    recorder->steps.clear();
    nav->pushViewController(nullptr, false);
    nav->pushViewController(a, false);
    EXPECT_TRUE(recorder->steps.isEmpty());
    EXPECT_EQ(nav->stack().size(), 2u);

    EXPECT_EQ(nav->popViewController(false), b);
    EXPECT_EQ(recorder->steps,
        QStringList({ "willPop:B", "willHide:B", "willShow:A", "didHide:B", "didShow:A", "didPop:B",
            "didRemove:B" }));
    expectAtRest();
    // The root stays unless asked.
    EXPECT_FALSE(nav->popViewController(false));
    EXPECT_EQ(nav->top(), a);
}

// A screen that asks for the fold flip flips in over the old one with the stack's own flip engine
// on top, and flips out the same way when it is popped; the stack ends at rest each time.
TEST_F(NanoNavigationTest, AScreenThatAsksForTheFlipFlipsInAndOut)
{
    auto a = screen("A");
    auto b = screen("B");
    b->setTransitionStyle(1);
    nav->pushViewController(a, false);
    recorder->steps.clear();
    nav->pushViewController(b, true);
    ASSERT_TRUE(nav->flipTransition());
    EXPECT_EQ(nav->flipTransition()->direction(), 1);
    const auto flip = nav->flipTransition()->flipViewController();
    ASSERT_TRUE(flip);
    EXPECT_EQ(nav->view()->subviews().back(), flip->view()) << "the flip lies over both screens";
    EXPECT_FALSE(nav->grayOverlayView()) << "no veil: nothing slides";
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    run(2);
    EXPECT_FALSE(nav->flipTransition());
    EXPECT_EQ(nav->top(), b);
    EXPECT_TRUE(recorder->steps.contains("didPush:B"));
    expectAtRest();

    recorder->steps.clear();
    EXPECT_EQ(nav->popViewController(true), b);
    ASSERT_TRUE(nav->flipTransition()) << "a screen that flipped in flips out";
    EXPECT_EQ(nav->flipTransition()->direction(), 0);
    run(2);
    EXPECT_FALSE(nav->flipTransition());
    EXPECT_EQ(nav->top(), a);
    EXPECT_TRUE(recorder->steps.contains("didPop:B"));
    expectAtRest();

    // Without animation, or under the person's drag, nothing flips.
    nav->pushViewController(b, false);
    EXPECT_FALSE(nav->flipTransition());
    expectAtRest();
}

TEST_F(NanoNavigationTest, ASlideCoversTheOldScreenAndEndsAtRest)
{
    auto a = screen("A");
    auto b = screen("B");
    nav->pushViewController(a, false);
    nav->pushViewController(b, true);
    EXPECT_TRUE(platform::Application::shared().isIgnoringInteractionEvents());
    EXPECT_TRUE(TSFlipViewController::isPreventingSnapshotPreloading());
    ASSERT_TRUE(nav->grayOverlayView());
    run(0.15);
    // The 0.3 s slide is the standard spring of 0.5 s: at 0.15 s the new screen is most of the way
    // in, still moving, while the old one recedes under a rising veil.
    const float shownX = b->view()->layer()->presentationLayer()->frame().origin.x;
    EXPECT_GT(shownX, 5);
    EXPECT_LT(shownX, 100);
    run(0.4);
    expectAtRest();
    EXPECT_EQ(recorder->steps.back(), QStringLiteral("didPush:B"));
    EXPECT_EQ(a->view()->superview(), nullptr);

    nav->popViewControllerAnimated(true);
    run(0.55);
    expectAtRest();
    EXPECT_EQ(nav->top(), a);
}

// The screen underneath recedes a quarter of the width to the left; it also shrinks to 94 % but in
// the tab interface. The interface in use when first asked settles it for the process.
TEST_F(NanoNavigationTest, TheRecedingScreenShrinksButInTheTabInterface)
{
    auto defaults = platform::UserDefaults::standard();
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(device);
    TSPreferences::sharedInstance()->setInternalTesting(true);
    struct Case {
        const char* name;
        int type;
        float scale;
    };
    for (const Case c :
        { Case { "classic", 0, 0.94f }, Case { "simple", 1, 0.94f }, Case { "tabs", 2, 1 } }) {
        SCOPED_TRACE(c.name);
        defaults->setObject("DebugInterfaceType", platform::Value(c.type));
        ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), c.type);
        TSNanoNavigationController::resetRecedingStyleForTesting();
        const auto covered = nav->transformForDisappearingViewWithProgress(1);
        EXPECT_EQ(covered, platform::AffineTransform(c.scale, 0, 0, c.scale, -80, 0));
        const auto halfway = nav->transformForDisappearingViewWithProgress(0.5f);
        EXPECT_FLOAT_EQ(halfway.tx, -40);
        EXPECT_FLOAT_EQ(halfway.a, (1 + c.scale) / 2);
        // A change of the interface later in the process changes nothing.
        defaults->setObject("DebugInterfaceType", platform::Value(c.type == 2 ? 0 : 2));
        EXPECT_EQ(nav->transformForDisappearingViewWithProgress(1), covered);
    }
    defaults->removeObjectForKey("DebugInterfaceType");
    TSPreferences::sharedInstance()->setInternalTesting(false);
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    TSNanoNavigationController::resetRecedingStyleForTesting();
}

// Each finished push or pop tells a running screen reader that the screen changed; none runs: no
// word.
TEST_F(NanoNavigationTest, AFinishedMoveTellsARunningScreenReaderTheScreenChanged)
{
    auto& reader = platform::ScreenReader::shared();
    const auto screenChanges = [&] {
        return std::count_if(reader.posts().begin(), reader.posts().end(), [](const auto& post) {
            return post.notification == platform::AccessibilityNotification::ScreenChanged;
        });
    };
    platform::ScreenReader::resetForTesting();
    nav->pushViewController(screen("A"), false);
    nav->pushViewController(screen("B"), false);
    EXPECT_EQ(screenChanges(), 0);

    reader.setRunning(true);
    nav->pushViewController(screen("C"), true);
    EXPECT_EQ(screenChanges(), 0) << "not before the slide ends";
    run(0.55);
    EXPECT_EQ(screenChanges(), 1);
    nav->popViewController(false);
    EXPECT_EQ(screenChanges(), 2);
    platform::ScreenReader::resetForTesting();
}

TEST_F(NanoNavigationTest, PopToAndRemoveTouchOnlyWhatIsOnTheStack)
{
    auto root = screen("Root");
    std::vector<Controller> above = { screen("A"), screen("B"), screen("C"), screen("D") };
    nav->pushViewController(root, false);
    for (const auto& c : above)
        nav->pushViewController(c, false);
    recorder->steps.clear();
    // Three above the target: two quiet removals, then one pop of the top.
    const auto taken = nav->popToViewController(above[0], false);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken.back(), above[3]);
    EXPECT_EQ(recorder->steps.mid(0, 3), QStringList({ "didRemove:C", "didRemove:B", "willPop:D" }));
    EXPECT_EQ(nav->top(), above[0]);
    expectAtRest();

    // Removing a screen that is not on the stack, or the top, reports nothing.
    recorder->steps.clear();
    nav->removeViewController(above[2]);
    nav->removeViewController(above[0]);
    EXPECT_TRUE(recorder->steps.isEmpty());
    nav->removeViewController(root);
    EXPECT_EQ(recorder->steps, QStringList({ "didRemove:Root" }));

    {
        testsupport::ExpectAssertions one(1);
        EXPECT_TRUE(nav->popToViewController(above[3], false).empty());
        EXPECT_TRUE(one.assertionMessages().join(QString()).contains(QStringLiteral("nonexistent")));
    }
    // A one-screen stack replaced: a full pop of the root, then a push.
    auto e = screen("E");
    nav->replaceTopViewControllerWithViewController(e);
    EXPECT_EQ(nav->stack(), std::vector<Controller>({ e }));
    expectAtRest();
}

TEST_F(NanoNavigationTest, TheHistoryCardStackGoesBackToACardOrClosesWithoutOne)
{
    auto a = screen("A");
    auto detail = screen("Detail", false);
    auto b = screen("B");
    auto c = screen("C");
    for (const auto& s : { a, detail, b, c })
        nav->pushViewController(s, false);
    ASSERT_EQ(nav->historyStackViewControllers().size(), 3u);
    nav->popViewControllerWithHistoryAnimated(true);
    auto history = nav->historyViewController();
    ASSERT_TRUE(history);
    run(0.6);
    // The cards fan out, 41 points apart, the newest in front.
    EXPECT_EQ(history->numberOfVisibleViews(), 3);
    EXPECT_EQ(c->view()->transform(), history->transformForViewAtIndex(2));
    EXPECT_EQ(history->indexOfViewAtLocation(platform::Point(100, 100)), 2);

    // Closing goes back to the screen that was shown, the stack untouched.
    ASSERT_TRUE(history->closeButton());
    history->closeButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.6);
    EXPECT_FALSE(nav->historyViewController());
    EXPECT_EQ(nav->stack().size(), 4u);
    expectAtRest();

    // A tap on the oldest card goes back to it, taking the rest off (the detail among them).
    nav->showHistoryViewController();
    run(0.6);
    recorder->steps.clear();
    tap(platform::Point(160, 20));
    run(0.6);
    EXPECT_EQ(nav->stack(), std::vector<Controller>({ a }));
    EXPECT_TRUE(recorder->steps.contains(QStringLiteral("didRemove:Detail")));
    expectAtRest();
}

// The owner's pan, routed to the stack as the phone's root routes it.
TEST_F(NanoNavigationTest, ADragBackMeasuresAgainstTheStacksOwnWidth)
{
    // The stack narrower than its window, as in a drawer.
    nav->view()->setFrame(platform::Rect(0, 0, 200, 568));
    auto router = std::make_shared<platform::Responder>();
    router->handle(platform::GestureAction { "handlePan:" }, [this](platform::GestureRecognizer& r) {
        auto& pan = static_cast<platform::PanGestureRecognizer&>(r);
        using State = platform::GestureRecognizerState;
        if (pan.state() == State::Began)
            nav->beginTrackingTopViewControllerForPan(pan);
        else if (pan.state() == State::Changed)
            nav->trackTopViewControllerForPan(pan);
        else if (pan.state() == State::Ended || pan.state() == State::Cancelled)
            nav->endTrackingTopViewControllerForPan(pan);
    });
    auto pan = std::make_shared<platform::PanGestureRecognizer>();
    pan->addTarget(router, platform::GestureAction { "handlePan:" });
    nav->view()->addGestureRecognizer(pan);
    auto a = screen("A");
    auto b = screen("B");
    nav->pushViewController(a, false);
    nav->pushViewController(b, false);

    // Slowly, 90 points: short of the middle of 200, yet the veil is measured on 200, not on 320.
    drag(platform::Point(10, 300), platform::Point(100, 300), 30, false, 0.05);
    ASSERT_EQ(nav->panAction(), 1u);
    const float x = b->view()->frame().origin.x;
    EXPECT_NEAR(x, 90, 1);
    EXPECT_NEAR(nav->grayOverlayView()->alpha(), (1 - x / 200) * 0.75f, 0.01f);
    up(platform::Point(100, 300));
    run(0.5);
    // Sprung back: for the delegate a push of B again.
    EXPECT_EQ(nav->top(), b);
    EXPECT_EQ(recorder->steps.back(), QStringLiteral("didPush:B"));
    expectAtRest();

    // Past the middle of its own width (a stack as wide as the window would still hold it).
    drag(platform::Point(10, 300), platform::Point(130, 300), 30, true, 0.05);
    run(0.5);
    EXPECT_EQ(nav->top(), a);
    EXPECT_EQ(recorder->steps.back(), QStringLiteral("didRemove:B"));
    expectAtRest();
}

} // namespace
