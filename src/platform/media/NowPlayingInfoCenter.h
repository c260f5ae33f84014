#pragma once

#include "platform/base/Value.h"

namespace platform {

// What the system shows of the sound playing now (title, artist, album, artwork), for whoever
// shows it; kept here. Main thread.
class NowPlayingInfoCenter {
public:
    static NowPlayingInfoCenter& shared();
    // Invalid: nothing is playing.
    const Value& nowPlayingInfo() const { return info_; }
    void setNowPlayingInfo(Value info) { info_ = std::move(info); }

private:
    Value info_;
};

} // namespace platform
