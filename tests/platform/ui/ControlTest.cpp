// Control events from touches, target–action with weak targets, and nil-target actions climbing
// the responder chain to a view controller.
#include "platform/ui/Control.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Sends touches and direct event calls into a control in a real window, then compares the names a
// recorder collected with the expected sequence. The fixture builds a fresh window, control and
// recorder for each test; touches enter at window coordinates, reach the control, and come back as
// actions on the recorder. A log entry ends in "+" when the sender was highlighted at that moment,
// so one list checks both event order and highlight timing. The tests with a null target place a
// controller in the same window and look at who up the chain answers. The last test swaps in a
// control that refuses tracking.
inline constexpr ControlAction kTapped { "tapped:" };
inline constexpr ControlAction kReloadFeed { "reloadFeed:" };

// Records every control event the control sends, by name.
class EventRecorder : public Responder {
public:
    // Registers one handler per event under a distinct action name, so a log entry identifies the
    // event that caused it. The constructor cannot hand out a shared pointer to the object being
    // built, so connecting to a control is left to attach().
    EventRecorder()
    {
        static constexpr std::pair<ControlEvent, ControlAction> kEvents[] = {
            { ControlEventTouchDown, ControlAction("down") },
            { ControlEventTouchDragInside, ControlAction("dragInside") },
            { ControlEventTouchDragOutside, ControlAction("dragOutside") },
            { ControlEventTouchDragEnter, ControlAction("dragEnter") },
            { ControlEventTouchDragExit, ControlAction("dragExit") },
            { ControlEventTouchUpInside, ControlAction("upInside") },
            { ControlEventTouchUpOutside, ControlAction("upOutside") },
            { ControlEventTouchCancel, ControlAction("cancel") },
        };
        for (const auto& [event, action] : kEvents) {
            // The closure takes its own copy of the name and does not depend on the loop's
            // bindings, which end with the iteration.
            const QString name = action.qName();
            handle(action,
                [this, name](Control* sender) { log << name + (sender->isHighlighted() ? "+" : ""); });
            pairs.emplace_back(event, action);
        }
    }
    // The caller passes the recorder's own shared pointer because addTarget() takes the target
    // that way and holds it weakly. Something else, here the fixture or the test body, must keep
    // the recorder alive or its events are skipped.
    void attach(const std::shared_ptr<EventRecorder>& self, Control& control)
    {
        for (const auto& [event, action] : pairs)
            control.addTarget(self, action, event);
    }
    QStringList log;
    std::vector<std::pair<ControlEvent, ControlAction>> pairs;
};

class ControlTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    // The control covers x 100 to 200 and y 100 to 140 in the window, and the touch points in the
    // tests are chosen against those edges. The driver needs its window set before the first
    // send().
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        control = Control::create(Rect(100, 100, 100, 40));
        window->addSubview(control);
        recorder = std::make_shared<EventRecorder>();
        recorder->attach(recorder, *control);
    }
    // Resets the application before the base fixture tears down, the reverse of the order in
    // SetUp(), so that no window or touch carries over into the next test.
    void TearDown() override
    {
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Control> control;
    std::shared_ptr<EventRecorder> recorder;
};

TEST_F(ControlTest, ATapInsideHighlightsAndSendsDownThenUpInside)
{
    send(1, TouchPhase::Began, Point(150, 120));
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_TRUE(control->isTracking());
    send(1, TouchPhase::Moved, Point(160, 125));
    send(1, TouchPhase::Ended, Point(160, 125));
    // "upInside" has no "+": the highlight is already off when the lift is reported, while the
    // press and the drag are reported with it on.
    EXPECT_EQ(recorder->log, QStringList({ "down+", "dragInside+", "upInside" }));
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
}

TEST_F(ControlTest, DraggingPastTheSlopExitsAndLiftingThereIsUpOutside)
{
    send(1, TouchPhase::Began, Point(150, 120));
    // 60 points below the bottom edge is still inside: the slop reaches 70 points out.
    send(1, TouchPhase::Moved, Point(150, 200));
    // This is 160 points below the bottom edge at y 140, well past the slop, so the control
    // reports the drag outside and then the exit, with its highlight already dropped.
    send(1, TouchPhase::Moved, Point(150, 300));
    EXPECT_FALSE(control->isHighlighted());
    // Coming back in restores the highlight before either event goes out, hence "dragInside+" and
    // then "dragEnter+". The move event precedes the crossing event in both directions.
    send(1, TouchPhase::Moved, Point(150, 130));
    send(1, TouchPhase::Moved, Point(150, 300));
    // Lifting at the last outside point gives "upOutside" alone; the exit was already reported by
    // the move before it.
    send(1, TouchPhase::Ended, Point(150, 300));
    EXPECT_EQ(recorder->log,
        QStringList({ "down+", "dragInside+", "dragOutside", "dragExit", "dragInside+", "dragEnter+",
            "dragOutside", "dragExit", "upOutside" }));
}

TEST_F(ControlTest, ACancelledTouchSendsCancelAndADisabledControlSendsNothing)
{
    send(1, TouchPhase::Began, Point(150, 120));
    send(1, TouchPhase::Cancelled, Point(150, 120));
    EXPECT_EQ(recorder->log, QStringList({ "down+", "cancel" }));
    EXPECT_FALSE(control->isHighlighted());

    // Emptying the log keeps the events of the cancelled touch from hiding anything the disabled
    // control might send.
    recorder->log.clear();
    control->setEnabled(false);
    // Equality with the single flag also shows that no highlighted bit is left over from the
    // cancelled touch.
    EXPECT_EQ(control->state(), ControlStates(ControlStateDisabled));
    send(1, TouchPhase::Began, Point(150, 120));
    send(1, TouchPhase::Ended, Point(150, 120));
    EXPECT_TRUE(recorder->log.isEmpty());
}

TEST_F(ControlTest, TargetsAreHeldWeaklyAndCanBeRemovedPerEvent)
{
    auto target = std::make_shared<Responder>();
    int taps = 0;
    target->handle(kTapped, [&](Control*) { ++taps; });
    // One call registers the pair for two events at once, which lets the removal below take away
    // one of them and leave the other.
    control->addTarget(target, kTapped, ControlEventTouchUpInside | ControlEventValueChanged);
    control->sendActionsForControlEvents(ControlEventValueChanged);
    EXPECT_EQ(taps, 1);

    // Removal matches on the target's address, the action name and the event mask. The second send
    // therefore leaves the count at 1, while the pair is still listed for the touch-up event.
    control->removeTarget(target.get(), "tapped:", ControlEventValueChanged);
    control->sendActionsForControlEvents(ControlEventValueChanged);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(control->actionsForTarget(target.get(), ControlEventTouchUpInside),
        (std::vector<std::string_view> { "tapped:" }));

    // The test holds the last strong reference, so this destroys the target. Had the control kept
    // it alive, the send below would raise the count to 2.
    target.reset();
    control->sendActionsForControlEvents(ControlEventTouchUpInside); // the pair's target is gone: skipped
    EXPECT_EQ(taps, 1);
}

class FeedController : public ViewController {
public:
    FeedController()
    {
        handle(kReloadFeed, [this](Control* sender) { reloadedBy = sender; });
    }
    // Stays null until the action arrives, and serves to compare the sender's identity.
    Control* reloadedBy = nullptr;
};

// The path climbed is button, container, the controller's view, then the controller, which is the
// first to handle the action. The touch at (20, 20) falls within the button's 10 to 110 by 10 to
// 54 and clear of the fixture's own control.
TEST_F(ControlTest, ANilTargetActionClimbsTheResponderChainToTheController)
{
    auto controller = std::make_shared<FeedController>();
    ViewController::installAsRoot(*window, controller);
    auto container = View::create(Rect(0, 0, 320, 200));
    controller->view()->addSubview(container);
    auto button = Button::create(ButtonType::Custom, Rect(10, 10, 100, 44));
    container->addSubview(button);
    button->addTarget(nullptr, kReloadFeed, ControlEventTouchUpInside);

    send(2, TouchPhase::Began, Point(20, 20));
    send(2, TouchPhase::Ended, Point(20, 20));
    EXPECT_EQ(controller->reloadedBy, button.get());
}

// Moves one button between places with different responder chains. What is unanswered is judged as
// the view joins a window, so the test detaches and adds the parent again for each new situation.
TEST_F(ControlTest, AControlNobodyAnswersHidesOnScreenAndShowsWhereItIsAnswered)
{
    auto controller = std::make_shared<FeedController>();
    ViewController::installAsRoot(*window, controller);
    auto offScreen = View::create(Rect(0, 0, 320, 200));
    auto button = Button::create(ButtonType::Custom, Rect(10, 10, 100, 44));
    button->addTarget(nullptr, kTapped, ControlEventTouchUpInside);
    button->addTarget(nullptr, kReloadFeed, ControlEventTouchUpInside);
    offScreen->addSubview(button);
    EXPECT_TRUE(button->unansweredActions().empty()) << "off screen its chain reaches nobody yet";
    EXPECT_FALSE(button->isHidden());

    // Beside the controller nobody answers either: the button hides, and says what is not answered.
    window->addSubview(offScreen);
    // Both actions are listed, in the order in which they were added.
    EXPECT_EQ(
        button->unansweredActions(), (std::vector<std::string_view> { kTapped.name(), kReloadFeed.name() }));
    EXPECT_TRUE(button->isHidden());

    // Under the controller, which answers "reloadFeed:", one is still not answered.
    offScreen->removeFromSuperview();
    controller->view()->addSubview(offScreen);
    EXPECT_EQ(button->unansweredActions(), std::vector<std::string_view> { kTapped.name() });
    // One answered action is not enough: the button stays hidden while another of its actions has
    // no taker.
    EXPECT_TRUE(button->isHidden());

    // Once the controller answers both it shows again.
    offScreen->removeFromSuperview();
    // The handler is added while the parent is detached, so the addSubview() that follows sees a
    // controller answering both actions.
    controller->handle(kTapped, [](Control*) {});
    controller->view()->addSubview(offScreen);
    EXPECT_TRUE(button->unansweredActions().empty());
    EXPECT_FALSE(button->isHidden());

    // A control its owner hid stays hidden where it is answered; one with a target of its own is
    // answered by it.
    auto hidden = Button::create(ButtonType::Custom, Rect(10, 60, 100, 44));
    // Hidden by its owner before it joins the window. Being answered must undo only the hiding the
    // control did itself, not this one.
    hidden->setHidden(true);
    hidden->addTarget(nullptr, kReloadFeed, ControlEventTouchUpInside);
    controller->view()->addSubview(hidden);
    EXPECT_TRUE(hidden->isHidden());
    auto targeted = Button::create(ButtonType::Custom, Rect(10, 110, 100, 44));
    // The recorder is an explicit target for its eight events, so nothing has to be found up the
    // chain even though this button sits beside the controller.
    recorder->attach(recorder, *targeted);
    window->addSubview(targeted);
    EXPECT_TRUE(targeted->unansweredActions().empty());
    EXPECT_FALSE(targeted->isHidden());
}

TEST_F(ControlTest, ANilTargetActionNobodyHandlesIsLoggedAndDropped)
{
    // The capture has to exist before the send, since it is what collects the warning checked
    // below.
    testsupport::ExpectAssertions capture;
    control->addTarget(nullptr, kTapped, ControlEventTouchUpInside);
    control->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_TRUE(capture.contains(platform::LogFlagWarning, "tapped:"));
}

} // namespace

namespace {

// Refuses tracking at the first touch while leaving the rest of the control's touch handling as it
// is.
class NonTrackingControl : public Control {
public:
    using Control::Control;
    bool beginTracking(const Touch&, const Event*) override { return false; }
};

// The move from (10, 10) to (20, 20) stays inside the 50 by 50 frame and would normally log
// "dragInside+". With tracking declined it is missing, yet the press still highlights and the lift
// still reports "upInside" with the highlight off.
TEST_F(ControlTest, AControlThatDeclinesTrackingIgnoresMovesButStillLiftsItsHighlight)
{
    auto declining = std::make_shared<NonTrackingControl>(Rect(0, 0, 50, 50));
    window->addSubview(declining);
    auto log = std::make_shared<EventRecorder>();
    log->attach(log, *declining);
    send(3, TouchPhase::Began, Point(10, 10));
    EXPECT_FALSE(declining->isTracking());
    send(3, TouchPhase::Moved, Point(20, 20));
    send(3, TouchPhase::Ended, Point(20, 20));
    EXPECT_EQ(log->log, QStringList({ "down+", "upInside" }));
    EXPECT_FALSE(declining->isHighlighted());
}

} // namespace
