#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

inline const QString kTSReachabilityChangedNotification
    = QStringLiteral("kTSReachabilityChangedNotification");

// Whether the network can be reached, from a set of reachability flags, and a notification on every
// change. The flags come from a source (the platform's connectivity monitor for the shared object,
// a table in tests); the rules that turn them into a status are ours.
class TSReachability : public platform::Object {
    struct Key {
        explicit Key() = default;
    };

public:
    enum NetworkStatus : std::int32_t { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    // The flag bits the rules read.
    static constexpr std::uint32_t kFlagReachable = 0x2;
    static constexpr std::uint32_t kFlagConnectionRequired = 0x4;
    static constexpr std::uint32_t kFlagConnectionOnTraffic = 0x8;
    static constexpr std::uint32_t kFlagInterventionRequired = 0x10;
    static constexpr std::uint32_t kFlagConnectionOnDemand = 0x20;
    static constexpr std::uint32_t kFlagIsDirect = 0x20000;
    static constexpr std::uint32_t kFlagIsWWAN = 0x40000;

    // Reads the current flags; nullopt when they can't be read.
    using FlagsSource = std::function<std::optional<std::uint32_t>()>;
    // Starts delivering changes to the given callback; answers whether it could. Stopping is
    // destroying the returned handle (null when it could not start).
    using NotifierStarter = std::function<std::shared_ptr<void>(std::function<void()> changed)>;

    TSReachability(Key, FlagsSource flags, NotifierStarter notifier);
    ~TSReachability() override;

    QString className() const override { return QStringLiteral("TSReachability"); }

    // An object over any flag source; without a source it answers as one without a reference would.
    static std::shared_ptr<TSReachability> create(FlagsSource flags, NotifierStarter notifier = {});

    // Objects over the platform's monitor of the route to a host or an address; null when the
    // platform gives none (an empty name, text that is not an address).
    static std::shared_ptr<TSReachability> reachabilityWithHostName(const QString& hostName);
    static std::shared_ptr<TSReachability> reachabilityWithAddress(const QString& address);

    // The one object for the device's internet connection, kept for the life of the process.
    static std::shared_ptr<TSReachability> reachabilityForInternetConnection();
    // Replaces the shared object (tests give it a flag table); null makes the next call build the
    // platform-backed one again.
    static void setInternetReachabilityForTesting(std::shared_ptr<TSReachability> reachability);
    static bool isOffline();

    // Posts kTSReachabilityChangedNotification with this object on every change, on the thread
    // that started it (the main thread in this program).
    bool startNotifier();
    void stopNotifier();

    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NotReachable; }
    bool connectionRequired() const;

    // Set by none of our constructors; kept so the local-Wi-Fi rule stays reachable.
    bool localWiFiRef() const { return localWiFiRef_; }
    void setLocalWiFiRef(bool local) { localWiFiRef_ = local; }

    static NetworkStatus networkStatusForFlags(std::uint32_t flags);
    static NetworkStatus localWiFiStatusForFlags(std::uint32_t flags);

    // What the notifier calls on each change; public so a flag source without its own notifier (a
    // test table) can announce a change.
    static void reachabilityCallback(const std::shared_ptr<platform::Object>& info);

private:
    FlagsSource flags_;
    NotifierStarter notifier_;
    std::shared_ptr<void> notifierHandle_;
    bool localWiFiRef_ = false;
};
