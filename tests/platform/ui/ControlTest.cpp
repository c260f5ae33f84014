// Control events from touches, target–action with weak targets, and nil-target actions climbing
// the responder chain to a view controller.
#include "platform/ui/Control.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/MessageCapture.h"
#include "support/VirtualClockTest.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

inline constexpr ControlAction kTapped { "tapped:" };
inline constexpr ControlAction kReloadFeed { "reloadFeed:" };

// Records every control event the control sends, by name.
class EventRecorder : public Responder {
public:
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
            const QString name = action.qName();
            handle(action,
                [this, name](Control* sender) { log << name + (sender->isHighlighted() ? "+" : ""); });
            pairs.emplace_back(event, action);
        }
    }
    void attach(const std::shared_ptr<EventRecorder>& self, Control& control)
    {
        for (const auto& [event, action] : pairs)
            control.addTarget(self, action, event);
    }
    QStringList log;
    std::vector<std::pair<ControlEvent, ControlAction>> pairs;
};

class ControlTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        control = Control::create(Rect(100, 100, 100, 40));
        window->addSubview(control);
        recorder = std::make_shared<EventRecorder>();
        recorder->attach(recorder, *control);
    }
    void TearDown() override
    {
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    void touch(TouchPhase phase, Point p)
    {
        Application::shared().handleTouchInput(*window, { { 1, phase, p } });
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Control> control;
    std::shared_ptr<EventRecorder> recorder;
};

TEST_F(ControlTest, ATapInsideHighlightsAndSendsDownThenUpInside)
{
    touch(TouchPhase::Began, Point(150, 120));
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_TRUE(control->isTracking());
    touch(TouchPhase::Moved, Point(160, 125));
    touch(TouchPhase::Ended, Point(160, 125));
    EXPECT_EQ(recorder->log, QStringList({ "down+", "dragInside+", "upInside" }));
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
}

TEST_F(ControlTest, DraggingPastTheSlopExitsAndLiftingThereIsUpOutside)
{
    touch(TouchPhase::Began, Point(150, 120));
    // 60 points below the bottom edge is still inside: the slop reaches 70 points out.
    touch(TouchPhase::Moved, Point(150, 200));
    touch(TouchPhase::Moved, Point(150, 300));
    EXPECT_FALSE(control->isHighlighted());
    touch(TouchPhase::Moved, Point(150, 130));
    touch(TouchPhase::Moved, Point(150, 300));
    touch(TouchPhase::Ended, Point(150, 300));
    EXPECT_EQ(recorder->log,
        QStringList({ "down+", "dragInside+", "dragOutside", "dragExit", "dragInside+", "dragEnter+",
            "dragOutside", "dragExit", "upOutside" }));
}

TEST_F(ControlTest, ACancelledTouchSendsCancelAndADisabledControlSendsNothing)
{
    touch(TouchPhase::Began, Point(150, 120));
    touch(TouchPhase::Cancelled, Point(150, 120));
    EXPECT_EQ(recorder->log, QStringList({ "down+", "cancel" }));
    EXPECT_FALSE(control->isHighlighted());

    recorder->log.clear();
    control->setEnabled(false);
    EXPECT_EQ(control->state(), ControlStates(ControlStateDisabled));
    touch(TouchPhase::Began, Point(150, 120));
    touch(TouchPhase::Ended, Point(150, 120));
    EXPECT_TRUE(recorder->log.isEmpty());
}

TEST_F(ControlTest, TargetsAreHeldWeaklyAndCanBeRemovedPerEvent)
{
    auto target = std::make_shared<Responder>();
    int taps = 0;
    target->handle(kTapped, [&](Control*) { ++taps; });
    control->addTarget(target, kTapped, ControlEventTouchUpInside | ControlEventValueChanged);
    control->sendActionsForControlEvents(ControlEventValueChanged);
    EXPECT_EQ(taps, 1);

    control->removeTarget(target.get(), "tapped:", ControlEventValueChanged);
    control->sendActionsForControlEvents(ControlEventValueChanged);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(control->actionsForTarget(target.get(), ControlEventTouchUpInside),
        (std::vector<std::string_view> { "tapped:" }));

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
    Control* reloadedBy = nullptr;
};

TEST_F(ControlTest, ANilTargetActionClimbsTheResponderChainToTheController)
{
    auto controller = std::make_shared<FeedController>();
    ViewController::installAsRoot(*window, controller);
    auto container = View::create(Rect(0, 0, 320, 200));
    controller->view()->addSubview(container);
    auto button = Button::create(ButtonType::Custom, Rect(10, 10, 100, 44));
    container->addSubview(button);
    button->addTarget(nullptr, kReloadFeed, ControlEventTouchUpInside);

    Application::shared().handleTouchInput(*window, { { 2, TouchPhase::Began, Point(20, 20) } });
    Application::shared().handleTouchInput(*window, { { 2, TouchPhase::Ended, Point(20, 20) } });
    EXPECT_EQ(controller->reloadedBy, button.get());
}

TEST_F(ControlTest, ANilTargetActionNobodyHandlesIsLoggedAndDropped)
{
    testsupport::MessageCapture capture;
    control->addTarget(nullptr, kTapped, ControlEventTouchUpInside);
    control->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_TRUE(capture.contains(QtWarningMsg, "tapped:"));
}

} // namespace

namespace {

class NonTrackingControl : public Control {
public:
    using Control::Control;
    bool beginTracking(const Touch&, const Event*) override { return false; }
};

TEST_F(ControlTest, AControlThatDeclinesTrackingIgnoresMovesButStillLiftsItsHighlight)
{
    auto declining = std::make_shared<NonTrackingControl>(Rect(0, 0, 50, 50));
    window->addSubview(declining);
    auto log = std::make_shared<EventRecorder>();
    log->attach(log, *declining);
    Application::shared().handleTouchInput(*window, { { 3, TouchPhase::Began, Point(10, 10) } });
    EXPECT_FALSE(declining->isTracking());
    Application::shared().handleTouchInput(*window, { { 3, TouchPhase::Moved, Point(20, 20) } });
    Application::shared().handleTouchInput(*window, { { 3, TouchPhase::Ended, Point(20, 20) } });
    EXPECT_EQ(log->log, QStringList({ "down+", "upInside" }));
    EXPECT_FALSE(declining->isHighlighted());
}

} // namespace
