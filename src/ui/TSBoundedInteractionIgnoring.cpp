/*
 * Turns off the app's touch handling until end(), destruction or a timer, whichever comes first;
 * ended_ keeps the platform's begin and end calls paired.
 */
#include "ui/TSBoundedInteractionIgnoring.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"

std::shared_ptr<TSBoundedInteractionIgnoring> TSBoundedInteractionIgnoring::begin(double bound)
{
    auto ignoring = std::make_shared<TSBoundedInteractionIgnoring>(Key());
    platform::Application::shared().beginIgnoringInteractionEvents();
    // A strong capture would keep the object alive until the timer fired, so dropping it could not
    // end the block early.
    std::weak_ptr<TSBoundedInteractionIgnoring> weak = ignoring;
    ignoring->timer_ = platform::RunLoop::main().addTimer(bound, false, [weak] {
        if (auto self = weak.lock()) {
            // Already fired, so end() must not remove it.
            self->timer_ = 0;
            self->end();
        }
    });
    return ignoring;
}

TSBoundedInteractionIgnoring::~TSBoundedInteractionIgnoring()
{
    end();
}

void TSBoundedInteractionIgnoring::end()
{
    if (ended_)
        return;
    ended_ = true;
    if (timer_) {
        platform::RunLoop::main().removeTimer(timer_);
        timer_ = 0;
    }
    platform::Application::shared().endIgnoringInteractionEvents();
}
