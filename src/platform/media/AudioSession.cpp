/*
 * Keeps the name of the current sound route and passes on its changes. chooseRoute() tells the
 * following outputs first, then goes through routeDidChange(), which stores the name and tells the
 * listener. Calling routeDidChange() directly leaves chosenRoute() and the followers alone.
 */
#include "platform/media/AudioSession.h"

#include "platform/base/ThreadCheck.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>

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
        // A copy, so that a listener replacing itself during the call does not destroy the running
        // function.
        const auto listener = listener_;
        listener(std::move(change).build());
    }
}

std::vector<QString> AudioSession::availableRoutes() const
{
    if (routesProvider_)
        return routesProvider_();
    std::vector<QString> routes;
    const QAudioDevice standard = QMediaDevices::defaultAudioOutput();
    if (!standard.isNull())
        routes.push_back(standard.description());
    for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
        if (device.id() != standard.id())
            routes.push_back(device.description());
    }
    return routes;
}

void AudioSession::chooseRoute(const QString& route)
{
    TS_ASSERT_MAIN_THREAD();
    if (route.isEmpty() || route == route_)
        return;
    chosen_ = route;
    // Copied because a follower that adds or drops one would change the map under the loop.
    const auto followers = followers_;
    for (const auto& [id, follower] : followers)
        follower(route);
    routeDidChange(route);
}

std::shared_ptr<void> AudioSession::followChosenRoute(OutputFollower follower)
{
    const std::uint64_t id = nextFollower_++;
    followers_.emplace(id, std::move(follower));
    // The deleter runs even for a null pointer, so the last copy of the token removes the
    // follower.
    return std::shared_ptr<void>(nullptr, [this, id](void*) { followers_.erase(id); });
}

} // namespace platform
