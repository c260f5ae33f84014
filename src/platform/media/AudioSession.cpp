#include "platform/media/AudioSession.h"

#include "platform/base/ThreadCheck.h"

namespace platform {

AudioSession& AudioSession::shared()
{
    static AudioSession session;
    return session;
}

void AudioSession::routeDidChange(const QString& newRoute)
{
    TS_ASSERT_MAIN_THREAD();
    Value::Dictionary change;
    change.set(kAudioSessionOldRouteKey, route_);
    change.set(kAudioSessionNewRouteKey, newRoute);
    route_ = newRoute;
    if (listener_) {
        const auto listener = listener_;
        listener(std::move(change).build());
    }
}

} // namespace platform
