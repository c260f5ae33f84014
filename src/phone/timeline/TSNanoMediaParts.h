#pragma once

#include "platform/base/ObservationToken.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSAudio;
class TSAudioPlaybackButtonDelegate;
class TSVideo;

namespace platform {
class View;
class ViewController;
} // namespace platform

// The timeline's media pieces that the media layer makes: the play/pause button of an audio item,
// the audio controls of the header's drawer and what the header asks of the player, and the inline
// web video of a video item. The media layer installs its makers at start-up; until it does (and in
// tests without a fake) each piece is absent: an audio page has no button, the header no audio
// button, and a video shows its poster and opens as the item's detail. Main thread.
class TSNanoMediaParts {
public:
    TSNanoMediaParts() = delete;

    // What an inline video tells the item view that holds it.
    struct WebVideoEvents {
        std::function<void()> willPlay;
        std::function<void()> willStop;
    };

    struct Makers {
        // The button bound to the shared player, in an image set (2 the phone's white, 3 the
        // attribution line's) and a spinner style, with its host as delegate; bindAudio gives it
        // the item it plays.
        std::function<std::shared_ptr<platform::View>(std::int32_t style, std::int32_t spinnerStyle,
            const std::shared_ptr<TSAudioPlaybackButtonDelegate>&)>
            audioPlaybackButton;
        std::function<void(platform::View& button, const std::shared_ptr<TSAudio>& audio)> bindAudio;
        // The drawer's audio controls, in the dark style.
        std::function<std::shared_ptr<platform::ViewController>()> audioControls;
        // The player plays or buffers, or stopped less than the button's lifetime ago.
        std::function<bool()> isAudioRecentlyPlaying;
        // Calls changed on every change of the player's state while the tokens live.
        std::function<std::vector<platform::ObservationToken>(std::function<void()> changed)>
            observeAudioPlayer;
        // The video's poster with a play button that plays the video in place.
        std::function<std::shared_ptr<platform::View>(WebVideoEvents events)> webVideoView;
        // Poster content mode 1 aspect fit, 2 aspect fill.
        std::function<void(
            platform::View& view, const std::shared_ptr<TSVideo>& video, std::int32_t posterMode)>
            setVideo;
        std::function<void(platform::View& view)> stopVideo;
    };

    static const Makers& makers();
    static void setMakers(Makers makers);
};
