#pragma once

// What the recognizer tests share: a window with an outer view and an inner view, touches played
// by the shared touch driver, views that record what reaches them, targets that record the
// states they are sent, and a delegate whose answers a test chooses.
#include "platform/base/Responder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace gesturetest {

using platform::GestureRecognizer;
using State = platform::GestureRecognizerState;

inline constexpr platform::GestureAction kHandleGesture { "handleGesture:" };

// Records every touch phase the view is sent, as "began 1" (phase and touch count).
class RecordingView : public platform::View {
public:
    using View::View;
    QStringList log;

    void touchesBegan(const platform::TouchSet& touches, const platform::Event&) override
    {
        log << QStringLiteral("began %1").arg(touches.size());
    }
    void touchesMoved(const platform::TouchSet& touches, const platform::Event&) override
    {
        log << QStringLiteral("moved %1").arg(touches.size());
    }
    void touchesEnded(const platform::TouchSet& touches, const platform::Event&) override
    {
        log << QStringLiteral("ended %1").arg(touches.size());
    }
    void touchesCancelled(const platform::TouchSet& touches, const platform::Event&) override
    {
        log << QStringLiteral("cancelled %1").arg(touches.size());
    }
};

// A target that records the state of each action it is sent, and runs an optional hook with it.
class ActionRecorder : public platform::Responder {
public:
    ActionRecorder()
    {
        handle(kHandleGesture, [this](GestureRecognizer& recognizer) {
            states.push_back(recognizer.state());
            if (onAction)
                onAction(recognizer);
        });
    }
    std::vector<State> states;
    std::function<void(GestureRecognizer&)> onAction;
};

// Answers as the test says; unset answers are the defaults.
class ScriptedDelegate : public platform::Object, public platform::GestureRecognizerDelegate {
public:
    std::function<bool(GestureRecognizer&)> shouldBegin;
    std::function<bool(GestureRecognizer&, const platform::Touch&)> shouldReceive;
    std::function<bool(GestureRecognizer&, GestureRecognizer&)> simultaneous;

    bool gestureRecognizerShouldBegin(GestureRecognizer& r) override
    {
        return shouldBegin ? shouldBegin(r) : GestureRecognizerDelegate::gestureRecognizerShouldBegin(r);
    }
    bool shouldReceiveTouch(GestureRecognizer& r, const platform::Touch& t) override
    {
        return shouldReceive ? shouldReceive(r, t) : GestureRecognizerDelegate::shouldReceiveTouch(r, t);
    }
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer& r, GestureRecognizer& o) override
    {
        return simultaneous
            ? simultaneous(r, o)
            : GestureRecognizerDelegate::shouldRecognizeSimultaneouslyWithGestureRecognizer(r, o);
    }
};

// A 320 × 480 window whose root view `outer` fills it, with `inner` at (100, 100, 100 × 100).
class GestureTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        platform::Application::resetForTesting();
        window = platform::Window::create(platform::Rect({ 0, 0 }, { 320, 480 }));
        outer = std::make_shared<RecordingView>(platform::Rect({ 0, 0 }, { 320, 480 }));
        inner = std::make_shared<RecordingView>(platform::Rect({ 100, 100 }, { 100, 100 }));
        window->setRootView(outer);
        outer->addSubview(inner);
        window->makeKeyAndVisible();
        setTouchedWindow(window);
    }
    void TearDown() override
    {
        platform::Application::resetForTesting();
        VirtualClockTest::TearDown();
    }

    // Adds a recognizer with a recording target to a view.
    template <typename R>
    std::shared_ptr<R> attach(
        const std::shared_ptr<platform::View>& view, std::shared_ptr<ActionRecorder>& recorder)
    {
        auto recognizer = std::make_shared<R>();
        recorder = std::make_shared<ActionRecorder>();
        recognizer->addTarget(recorder, kHandleGesture);
        view->addGestureRecognizer(recognizer);
        return recognizer;
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<RecordingView> outer;
    std::shared_ptr<RecordingView> inner;
};

} // namespace gesturetest
