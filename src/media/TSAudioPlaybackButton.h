#pragma once

#include "items/TSAudioPlaybackButtonDelegate.h"
#include "platform/base/ObservationToken.h"
#include "ui/TSView.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSAudio;
class TSAudioPlayer;
class TSButton;
namespace platform {
class ActivityIndicatorView;
class Image;
} // namespace platform

// The play/pause button of one audio item, bound to the shared player: it shows "play" unless the
// player plays or buffers its item, starts or resumes that item, pauses it, and follows the player's
// news (holding still while a time scrubber is dragged). Five image sets: 0 the light page's, 1 the
// dark page's, 2 the phone's white, 3 the attribution line's, 4 the tablet card's. Its host is its
// delegate: it supplies the feed to play from and hears of each change of look. Main thread.
class TSAudioPlaybackButton : public TSView {
public:
    static std::shared_ptr<TSAudioPlaybackButton> playbackButtonWithStyle(std::int32_t style);
    explicit TSAudioPlaybackButton(const platform::Rect& frame = platform::Rect());
    ~TSAudioPlaybackButton() override;
    QString className() const override { return QStringLiteral("TSAudioPlaybackButton"); }

    enum Action : std::int32_t { Play = 0, Pause = 1, Buffering = 2 };

    std::shared_ptr<TSAudioPlaybackButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSAudioPlaybackButtonDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<TSAudio>& audioItem() const { return audioItem_; }
    void setAudioItem(std::shared_ptr<TSAudio> item) { audioItem_ = std::move(item); }
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);
    // The platform's spinner styles: 1 white, 2 gray.
    std::int32_t bufferingIndicatorStyle() const { return bufferingIndicatorStyle_; }
    void setBufferingIndicatorStyle(std::int32_t style);
    bool isBuffering() const { return buffering_; }
    bool timeScrubberIsScrubbing() const { return scrubbing_; }
    // The action the button shows now.
    Action shownAction() const { return shownAction_; }
    const std::shared_ptr<TSButton>& playbackButton() const { return playbackButton_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& bufferingSpinner() const { return spinner_; }

    void updateWithPlaybackAction(Action action, bool playbackStateDidChange);
    void playButtonTapped();
    void pauseButtonTapped();
    void bufferingButtonTapped() { }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

private:
    void updatePlaybackButtonImages();
    void layoutPlaybackButton();
    void layoutBufferingSpinner();
    void follow(const QString& name, void (TSAudioPlaybackButton::*handler)(const std::shared_ptr<TSAudio>&));
    void bufferingDidStart(const std::shared_ptr<TSAudio>& item);
    void bufferingDidFinish(const std::shared_ptr<TSAudio>& item);
    void playbackDidStart(const std::shared_ptr<TSAudio>& item);
    void playbackDidPause(const std::shared_ptr<TSAudio>& item);
    void playbackDidFail(const std::shared_ptr<TSAudio>& item);

    std::weak_ptr<TSAudioPlaybackButtonDelegate> delegate_;
    std::shared_ptr<TSAudio> audioItem_;
    std::int32_t style_ = 0;
    std::int32_t bufferingIndicatorStyle_ = 1;
    std::shared_ptr<TSButton> playbackButton_;
    std::shared_ptr<platform::Image> playImage_, playImagePressed_, pauseImage_, pauseImagePressed_,
        bufferingImage_;
    std::shared_ptr<platform::ActivityIndicatorView> spinner_;
    Action shownAction_ = Play;
    bool buffering_ = false;
    bool scrubbing_ = false;
    std::vector<platform::ObservationToken> tokens_;
};
