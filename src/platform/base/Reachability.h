#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class RunLoop;

// Whether the network can be reached, as a set of route flags, with a callback on a run loop when
// they change. The flags come from Qt's network information where its backend loads, else from the
// network interfaces that are up; a test may set them for every monitor at once.
class Reachability : public Object {
    struct Key {
        explicit Key() = default;
    };

public:
    enum Flag : std::uint32_t {
        TransientConnection = 0x1,
        Reachable = 0x2,
        ConnectionRequired = 0x4,
        ConnectionOnTraffic = 0x8,
        InterventionRequired = 0x10,
        ConnectionOnDemand = 0x20,
        IsLocalAddress = 0x10000,
        IsDirect = 0x20000,
        IsWWAN = 0x40000,
    };
    using Callback = std::function<void(Reachability& reachability, std::uint32_t flags)>;

    // A monitor of the route to a host; null for an empty name.
    static std::shared_ptr<Reachability> createWithHostName(const QString& hostName);
    // A monitor of the route to an address; "0.0.0.0" means the internet in general. Null when the
    // text is not an address.
    static std::shared_ptr<Reachability> createWithAddress(const QString& address);

    Reachability(Key, QString host);
    ~Reachability() override;

    // The current flags; nothing when they cannot be read.
    std::optional<std::uint32_t> flags() const;

    // Calls callback on the calling thread's run loop whenever the flags change, until unscheduled or
    // destroyed. False when the thread runs no loop.
    bool scheduleCallback(Callback callback);
    void unscheduleCallback();

    // Test support: every monitor reports these flags (nothing = the real ones), and the scheduled
    // callbacks hear the change on their loops.
    static void setTestFlags(std::optional<std::uint32_t> flags);
    static std::optional<std::uint32_t> testFlags();

    // The flags for reaching the internet right now, honouring the test flags.
    static std::uint32_t currentInternetFlags();

private:
    class Monitor;
    struct Registration;

    QString host_;
    std::shared_ptr<Registration> registration_;
};

} // namespace platform
