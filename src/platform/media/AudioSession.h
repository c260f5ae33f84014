#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

// The process's audio session: the name of the route the sound goes out by and the news of its
// changes, as a dictionary with the old and the new route's names under
// kAudioSessionOldRouteKey and kAudioSessionNewRouteKey. The desktop's sound goes out by its own
// speakers ("Speaker") unless told otherwise (routeDidChange, which tests and the platform call).
// The routes a person may choose are the machine's audio outputs by name (a test may give its own
// list); choosing one sends the players' sound there. Main thread.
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

    // The routes to choose from, the machine's default output first; empty when it has none.
    std::vector<QString> availableRoutes() const;
    using RoutesProvider = std::function<std::vector<QString>()>;
    // Where the routes come from instead of the machine's outputs (empty: the machine's again).
    void setRoutesProvider(RoutesProvider provider) { routesProvider_ = std::move(provider); }
    // The person chose the route: the players' outputs follow, and the change is announced.
    void chooseRoute(const QString& route);
    // The route chosen last, or empty while the machine's default is used.
    const QString& chosenRoute() const { return chosen_; }
    // A player's output following the chosen route while the token lives.
    using OutputFollower = std::function<void(const QString& route)>;
    [[nodiscard]] std::shared_ptr<void> followChosenRoute(OutputFollower follower);

private:
    QString category_;
    QString route_ = kDefaultRoute;
    QString chosen_;
    RouteChangeListener listener_;
    RoutesProvider routesProvider_;
    std::map<std::uint64_t, OutputFollower> followers_;
    std::uint64_t nextFollower_ = 0;
};

} // namespace platform
