#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Remote-control commands (lock screen, headset, media keys); the platform's event subtypes.
enum class RemoteControlSubtype : std::int32_t {
    Play = 100,
    Pause = 101,
    Stop = 102,
    TogglePlayPause = 103,
    NextTrack = 104,
    PreviousTrack = 105,
};

// Where remote-control commands enter the program: whoever has them (tests, later the desktop's
// media keys) calls send(); they reach the handler the application installs (it sends them as
// remote-control events through the application) only while the program has asked to receive
// them, as the key window does while it is key. Main thread.
class RemoteControlCenter {
public:
    static RemoteControlCenter& shared();
    static void resetForTesting();

    void beginReceivingRemoteControlEvents() { receiving_ = true; }
    void endReceivingRemoteControlEvents() { receiving_ = false; }
    bool isReceivingRemoteControlEvents() const { return receiving_; }

    using Handler = std::function<void(std::int32_t subtype)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Delivers a command; answers whether it was delivered (receiving, and a handler installed).
    // Subtypes outside the known ones are delivered too: the receiver decides what it ignores.
    bool send(std::int32_t subtype);
    bool send(RemoteControlSubtype subtype) { return send(static_cast<std::int32_t>(subtype)); }

private:
    bool receiving_ = false;
    Handler handler_;
};

} // namespace platform
