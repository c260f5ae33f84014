#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace platform {

// The process's audio session: the name of the route the sound goes out by and the news of its
// changes, as a dictionary with the old and the new route's names under
// kAudioSessionOldRouteKey and kAudioSessionNewRouteKey. The desktop's sound goes out by its own
// speakers ("Speaker") unless told otherwise (routeDidChange, which tests and the platform call).
// Main thread.
class AudioSession {
public:
    static inline const QString kAudioSessionOldRouteKey = QStringLiteral("OutputDeviceDidChange_OldRoute");
    static inline const QString kAudioSessionNewRouteKey = QStringLiteral("OutputDeviceDidChange_NewRoute");
    static inline const QString kDefaultRoute = QStringLiteral("Speaker");

    static AudioSession& shared();

    QString category() const { return category_; }
    void setCategory(const QString& category) { category_ = category; }
    QString routeName() const { return route_; }

    // One listener; another replaces it.
    using RouteChangeListener = std::function<void(const Value& change)>;
    void setRouteChangeListener(RouteChangeListener listener) { listener_ = std::move(listener); }
    // The sound goes out by another route now.
    void routeDidChange(const QString& newRoute);

private:
    QString category_;
    QString route_ = kDefaultRoute;
    RouteChangeListener listener_;
};

} // namespace platform
