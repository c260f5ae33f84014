/*
 * Turns raw route flags into one of three states and announces when they change. Each object holds
 * two callables: one reads the flags afresh for every query, the other starts change delivery and
 * returns a handle whose destruction ends it. The factories bind both to one platform monitor, so
 * queries and announcements concern the same route. No status is stored, and the notification
 * carries the object rather than a value, so listeners ask it for the current state.
 */
#include "net/TSReachability.h"

#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Reachability.h"

namespace {

// Returned by reference so that the lazy getter and the testing setter work on the same slot.
std::shared_ptr<TSReachability>& sharedInternetReachability()
{
    static std::shared_ptr<TSReachability> shared;
    return shared;
}

// The internet in general: the route to the zero IPv4 address.
std::shared_ptr<platform::Reachability> internetMonitor()
{
    static const auto monitor = platform::Reachability::createWithAddress(QStringLiteral("0.0.0.0"));
    return monitor;
}

TSReachability::FlagsSource flagsSourceFor(std::shared_ptr<platform::Reachability> monitor)
{
    // The closure shares ownership of the monitor. A null monitor reads as nullopt, which the
    // status query reports as NotReachable.
    return [monitor] { return monitor ? monitor->flags() : std::nullopt; };
}

TSReachability::FlagsSource platformInternetFlagsSource()
{
    return flagsSourceFor(internetMonitor());
}

// Scheduling on the starting thread's loop; the handle unschedules when dropped.
TSReachability::NotifierStarter notifierFor(std::shared_ptr<platform::Reachability> monitor)
{
    return [monitor](std::function<void()> changed) -> std::shared_ptr<void> {
        if (!monitor
            || !monitor->scheduleCallback([changed](platform::Reachability&, std::uint32_t) { changed(); }))
            return nullptr;
        // The handle travels as shared_ptr<void>, yet this destructor still runs, because
        // make_shared records the real type. It is built only after scheduling succeeded, so a
        // failed start unschedules nothing.
        struct Unschedule {
            std::shared_ptr<platform::Reachability> monitor;
            ~Unschedule()
            {
                if (monitor)
                    monitor->unscheduleCallback();
            }
        };
        auto handle = std::make_shared<Unschedule>();
        handle->monitor = monitor;
        return handle;
    };
}

TSReachability::NotifierStarter platformInternetNotifier()
{
    return notifierFor(internetMonitor());
}

std::shared_ptr<TSReachability> createOver(std::shared_ptr<platform::Reachability> monitor)
{
    // A missing monitor gives a null object here, not one that forever answers NotReachable, so
    // callers must check the result.
    if (!monitor)
        return nullptr;
    return TSReachability::create(flagsSourceFor(monitor), notifierFor(monitor));
}

} // namespace

TSReachability::TSReachability(Key, FlagsSource flags, NotifierStarter notifier)
    : flags_(std::move(flags))
    , notifier_(std::move(notifier))
{
}

TSReachability::~TSReachability()
{
    stopNotifier();
}

std::shared_ptr<TSReachability> TSReachability::create(FlagsSource flags, NotifierStarter notifier)
{
    // make_shared needs a public constructor; the private Key type keeps outside code from calling
    // it directly.
    return std::make_shared<TSReachability>(Key {}, std::move(flags), std::move(notifier));
}

std::shared_ptr<TSReachability> TSReachability::reachabilityWithHostName(const QString& hostName)
{
    return createOver(platform::Reachability::createWithHostName(hostName));
}

std::shared_ptr<TSReachability> TSReachability::reachabilityWithAddress(const QString& address)
{
    return createOver(platform::Reachability::createWithAddress(address));
}

std::shared_ptr<TSReachability> TSReachability::reachabilityForInternetConnection()
{
    auto& shared = sharedInternetReachability();
    if (!shared)
        shared = create(platformInternetFlagsSource(), platformInternetNotifier());
    return shared;
}

void TSReachability::setInternetReachabilityForTesting(std::shared_ptr<TSReachability> reachability)
{
    sharedInternetReachability() = std::move(reachability);
}

bool TSReachability::isOffline()
{
    return reachabilityForInternetConnection()->currentReachabilityStatus() == NotReachable;
}

bool TSReachability::startNotifier()
{
    if (!notifier_)
        return false;
    // This object owns the handle, and the handle's monitor holds the callback. A strong reference
    // in the callback would close a cycle and keep the object alive.
    std::weak_ptr<TSReachability> weak = sharedFrom(this);
    notifierHandle_ = notifier_([weak] { reachabilityCallback(weak.lock()); });
    return notifierHandle_ != nullptr;
}

void TSReachability::stopNotifier()
{
    // The starter itself is kept, so startNotifier can be called again; stopping twice is
    // harmless.
    notifierHandle_.reset();
}

TSReachability::NetworkStatus TSReachability::currentReachabilityStatus() const
{
    TS_ASSERT(flags_, QStringLiteral("currentNetworkStatus called with NULL reachabilityRef"));
    const auto flags = flags_ ? flags_() : std::nullopt;
    if (!flags)
        return NotReachable;
    return localWiFiRef_ ? localWiFiStatusForFlags(*flags) : networkStatusForFlags(*flags);
}

bool TSReachability::connectionRequired() const
{
    TS_ASSERT(flags_, QStringLiteral("connectionRequired called with NULL reachabilityRef"));
    const auto flags = flags_ ? flags_() : std::nullopt;
    // Unreadable flags also answer false, so false alone does not mean that the route is usable.
    return flags && (*flags & kFlagConnectionRequired);
}

TSReachability::NetworkStatus TSReachability::networkStatusForFlags(std::uint32_t flags)
{
    if (!(flags & kFlagReachable))
        return NotReachable;
    // Later rules override earlier ones. 0x6 (reachable, connection required) stays NotReachable;
    // 0x26 adds on-demand and becomes ReachableViaWiFi; 0x36 also needs intervention and falls
    // back to NotReachable.
    NetworkStatus status = (flags & kFlagConnectionRequired) ? NotReachable : ReachableViaWiFi;
    if ((flags & (kFlagConnectionOnDemand | kFlagConnectionOnTraffic))
        && !(flags & kFlagInterventionRequired))
        status = ReachableViaWiFi;
    // Must come last: 0x40006 is ReachableViaWWAN although a connection is still required.
    if (flags & kFlagIsWWAN)
        status = ReachableViaWWAN;
    return status;
}

TSReachability::NetworkStatus TSReachability::localWiFiStatusForFlags(std::uint32_t flags)
{
    // Stricter than the general rule: 0x2 alone is NotReachable here but ReachableViaWiFi there;
    // 0x20002 passes.
    return ((flags & kFlagReachable) && (flags & kFlagIsDirect)) ? ReachableViaWiFi : NotReachable;
}

void TSReachability::reachabilityCallback(const std::shared_ptr<platform::Object>& info)
{
    TS_ASSERT(info, QStringLiteral("info was NULL in ReachabilityCallback"));
    TS_ASSERT(!info || std::dynamic_pointer_cast<TSReachability>(info),
        QStringLiteral("info was wrong class in ReachabilityCallback"));
    platform::NotificationCenter::defaultCenter().post(kTSReachabilityChangedNotification, info);
}
