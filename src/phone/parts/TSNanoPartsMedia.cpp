// TSNanoParts: the media layer's audio and video in the phone timeline.
#include "TSNanoParts.h"

#include "items/TSAudioPlayerNotifications.h"
#include "media/TSAudioPlaybackButton.h"
#include "media/TSAudioPlaybackView.h"
#include "media/TSAudioPlayer.h"
#include "media/TSNanoAudioPlaybackViewController.h"
#include "media/TSWebVideoView.h"
#include "model/TSAudio.h"
#include "model/TSVideo.h"
#include "phone/timeline/TSNanoMediaParts.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

namespace {

// The phone timeline's inline video: the web video view telling its item view when it plays and stops.
class TSMediaNanoWebVideoView final : public TSWebVideoView, public TSWebVideoViewDelegate {
public:
    explicit TSMediaNanoWebVideoView(TSNanoMediaParts::WebVideoEvents events)
        : events_(std::move(events))
    {
    }
    void videoWillPlayFromWebVideoView(TSWebVideoView&) override
    {
        // Either callback may be left empty, and calling an empty std::function would throw, so
        // both are tested first.
        if (events_.willPlay)
            events_.willPlay();
    }
    void videoWillStopFromWebVideoView(TSWebVideoView&) override
    {
        if (events_.willStop)
            events_.willStop();
    }

private:
    TSNanoMediaParts::WebVideoEvents events_;
};

// The header's audio button shows while the player plays or buffers, and for the configured
// lifetime after the last playback ended.
bool mediaAudioRecentlyPlaying()
{
    // With no player made yet, nothing can have played, and the answer is no.
    const auto player = TSAudioPlayer::sharedPlayerIfMade();
    if (!player)
        return false;
    if (player->isStreaming() || player->isBuffering())
        return true;
    // No end date means no finished session to count from.
    const auto ended = player->lastPlaybackSessionEndDate();
    if (!ended)
        return false;
    const double lifetime = platform::UserDefaults::standard()->doubleForKey(
        QStringLiteral("AudioPlayerPlaybackButtonLifetime"));
    // The limit itself is excluded: with a lifetime of 60 seconds, a session that ended 45 seconds
    // ago still counts, one that ended 60 seconds ago doesn't. A lifetime of 0 leaves the button
    // to active playback or buffering alone.
    return platform::Date::now().timeIntervalSince1970() - ended->timeIntervalSince1970() < lifetime;
}

} // namespace

void TSNanoParts::installMediaParts()
{
    // The makers are collected in a local set and handed over in one step at the end. They return
    // and accept the general view types, so the timeline doesn't depend on the media classes;
    // those that get a view back must find its real type again.
    TSNanoMediaParts::Makers makers;
    makers.audioPlaybackButton = [](std::int32_t style, std::int32_t spinnerStyle,
                                     const std::shared_ptr<TSAudioPlaybackButtonDelegate>& delegate)
        -> std::shared_ptr<platform::View> {
        auto button = TSAudioPlaybackButton::playbackButtonWithStyle(style);
        button->setBufferingIndicatorStyle(spinnerStyle);
        button->setDelegate(delegate);
        // Sized last, after the style and the spinner that may affect its measurements.
        button->sizeToFit();
        return button;
    };
    makers.bindAudio = [](platform::View& view, const std::shared_ptr<TSAudio>& audio) {
        // A view of another type is passed over without an error.
        if (auto* button = dynamic_cast<TSAudioPlaybackButton*>(&view))
            button->setAudioItem(audio);
    };
    makers.audioControls = []() -> std::shared_ptr<platform::ViewController> {
        auto controller = std::make_shared<TSNanoAudioPlaybackViewController>();
        // Called for its effect, not its result: it loads the view, so that the playback view is
        // there to be styled on the next line.
        controller->view();
        controller->audioPlaybackView()->setStyle(1);
        return controller;
    };
    makers.isAudioRecentlyPlaying = mediaAudioRecentlyPlaying;
    // One callback serves all six notifications and isn't told which one came, so the receiver has
    // to ask for the current state again. Each observer holds its own copy of the callback, and
    // the caller gets the tokens to keep.
    makers.observeAudioPlayer = [](std::function<void()> changed) {
        std::vector<platform::ObservationToken> tokens;
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const QString& name :
            { kTSAudioPlayerBufferingDidStartNotification, kTSAudioPlayerPlaybackDidStartNotification,
                kTSAudioPlayerFeedDidFinishPlayingNotification, kTSAudioPlayerPlaybackDidFailNotification,
                kTSAudioPlayerPlaybackDidPauseNotification, kTSAudioPlayerDidResetNotification })
            tokens.push_back(
                center.addObserver(name, {}, [changed](const platform::Notification&) { changed(); }));
        return tokens;
    };
    makers.webVideoView = [](TSNanoMediaParts::WebVideoEvents events) -> std::shared_ptr<platform::View> {
        auto view = std::make_shared<TSMediaNanoWebVideoView>(std::move(events));
        // The view is its own delegate, which is how the player's play and stop messages reach the
        // stored events.
        view->setDelegate(view);
        return view;
    };
    makers.setVideo
        = [](platform::View& view, const std::shared_ptr<TSVideo>& video, std::int32_t posterMode) {
              if (auto* web = dynamic_cast<TSWebVideoView*>(&view)) {
                  web->setPosterImageContentMode(posterMode);
                  // Compared by pointer: binding the same video object again updates the poster
                  // mode but doesn't set the video a second time.
                  if (web->video() != video)
                      web->setVideo(video);
              }
          };
    makers.stopVideo = [](platform::View& view) {
        if (auto* web = dynamic_cast<TSWebVideoView*>(&view))
            web->stopPlaybackAndRemoveVideoView();
    };
    // Replaces the current makers as a whole.
    TSNanoMediaParts::setMakers(std::move(makers));
}
