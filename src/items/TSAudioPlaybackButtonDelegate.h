#pragma once

#include <memory>

class TSFeed;

namespace platform {
class View;
}

// What the play/pause button asks of and tells the view that holds it.
class TSAudioPlaybackButtonDelegate {
public:
    virtual ~TSAudioPlaybackButtonDelegate() = default;
    // The feed handed to the player with the item when playback starts.
    virtual std::shared_ptr<TSFeed> playbackFeedForAudioPlaybackButton(platform::View& button) = 0;
    // Play, pause or buffering changed.
    virtual void playbackButtonDidChangePlaybackState(platform::View& button) = 0;
    // The person tapped play (before the player starts or resumes).
    virtual void playbackButtonPlayButtonWasTapped(platform::View&) { }
};
