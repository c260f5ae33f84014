/*
 * Shows one audio item's state in the shared player as a play, pause or buffering face, and turns
 * taps into player commands. State arrives two ways: player notifications change the face as
 * things happen, and each layout asks the player afresh. Both end in updateWithPlaybackAction,
 * which records the face shown; a tap then acts on that record. The inner button is made at the
 * first layout, so before that there is no face to update. While a time scrubber is being dragged
 * the face is frozen.
 */
#include "media/TSAudioPlaybackButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSStringManager.h"
#include "items/TSAudioPlayerNotifications.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "ui/TSButton.h"

#include <cmath>

namespace {

// Ties the inner button's target to the handler registered in the constructor; both must use this
// same action.
inline constexpr platform::ControlAction kAudioPlaybackButtonTapped { "audioPlaybackButtonTapped:" };

// The rows below are filled by position, so the order of these fields is part of the table.
struct PlaybackImageSet {
    const char* play;
    const char* playDown;
    const char* pause;
    const char* pauseDown;
    const char* buffering;
};

// Indexed directly by the style number, 0 to 4. Reordering rows changes what existing styles look
// like; a new style belongs at the end.
constexpr PlaybackImageSet kPlaybackImageSets[] = {
    { "audio-button-play.png", "audio-button-play-down.png", "audio-button-pause.png",
        "audio-button-pause-down.png", "audio-button-empty-bezel-blank.png" },
    { "audio-button-play-white.png", "audio-button-play-white-down.png", "audio-button-pause-white.png",
        "audio-button-pause-white-down.png", "audio-button-empty-bezel-blank.png" },
    { "audio-iphone-button-play-white.png", "audio-iphone-button-play-down.png",
        "audio-iphone-button-pause-white.png", "audio-iphone-button-pause-down.png",
        "audio-iphone-button-empty-bezel-white.png" },
    { "new-attribution-audio-play.png", "new-attribution-audio-play-down.png",
        "new-attribution-audio-pause.png", "new-attribution-audio-pause-down.png",
        "new-attribution-audio-empty-bezel.png" },
    { "audio-ipad-card-button-play.png", "audio-ipad-card-button-play-down.png",
        "audio-ipad-card-button-pause.png", "audio-ipad-card-button-pause-down.png",
        "audio-ipad-card-button-empty-bezel.png" },
};

} // namespace

std::shared_ptr<TSAudioPlaybackButton> TSAudioPlaybackButton::playbackButtonWithStyle(std::int32_t style)
{
    auto button = std::make_shared<TSAudioPlaybackButton>();
    button->setStyle(style);
    return button;
}

TSAudioPlaybackButton::TSAudioPlaybackButton(const platform::Rect& frame)
    : TSView(frame)
{
    setAllowSubviewHitOutsetsOutsideBounds(true);
    // Only loads the pictures at this point, as there is no inner button yet to put them on.
    updatePlaybackButtonImages();
    follow(kTSAudioPlayerBufferingDidStartNotification, &TSAudioPlaybackButton::bufferingDidStart);
    follow(kTSAudioPlayerBufferingDidFinishNotification, &TSAudioPlaybackButton::bufferingDidFinish);
    follow(kTSAudioPlayerPlaybackDidStartNotification, &TSAudioPlaybackButton::playbackDidStart);
    follow(kTSAudioPlayerPlaybackDidPauseNotification, &TSAudioPlaybackButton::playbackDidPause);
    // Finishing shares the pause handler because both leave the item ready to be played, with the
    // play face.
    follow(kTSAudioPlayerPlaybackDidFinishNotification, &TSAudioPlaybackButton::playbackDidPause);
    follow(kTSAudioPlayerPlaybackDidFailNotification, &TSAudioPlaybackButton::playbackDidFail);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Scrubbing is tracked for any scrubber, without regard to the item. The flag stops the face
    // from changing when the player pauses or buffers during a drag.
    tokens_.push_back(center.addObserver(kTSAudioPlaybackTimeScrubberWillStartScrubbing, {},
        [this](const platform::Notification&) { scrubbing_ = true; }));
    tokens_.push_back(center.addObserver(kTSAudioPlaybackTimeScrubberDidFinishScrubbing, {},
        [this](const platform::Notification&) { scrubbing_ = false; }));
    // The choice follows the face last shown, not the player's state at the time of the tap, so
    // the person gets what the picture promised.
    handle(kAudioPlaybackButtonTapped, [this](platform::Control*) {
        switch (shownAction_) {
        case Play:
            playButtonTapped();
            break;
        case Pause:
            pauseButtonTapped();
            break;
        case Buffering:
            bufferingButtonTapped();
            break;
        }
    });
}

TSAudioPlaybackButton::~TSAudioPlaybackButton() = default;

void TSAudioPlaybackButton::follow(
    const QString& name, void (TSAudioPlaybackButton::*handler)(const std::shared_ptr<TSAudio>&))
{
    tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        name, {}, [this, handler](const platform::Notification& n) {
            // Keeps the view alive until the handler returns, since the delegate called from it
            // may drop the last other reference. A sender that is not a TSAudio reaches the
            // handler as null.
            auto self = sharedFrom(this);
            (this->*handler)(std::dynamic_pointer_cast<TSAudio>(n.sender()));
        }));
}

void TSAudioPlaybackButton::setStyle(std::int32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    updatePlaybackButtonImages();
    setNeedsLayout();
}

void TSAudioPlaybackButton::setBufferingIndicatorStyle(std::int32_t style)
{
    if (style == bufferingIndicatorStyle_)
        return;
    bufferingIndicatorStyle_ = style;
    // Before the spinner exists the number is only stored; layoutBufferingSpinner applies it on
    // creation.
    if (spinner_)
        spinner_->setStyle(platform::ActivityIndicatorViewStyle(style));
}

void TSAudioPlaybackButton::updatePlaybackButtonImages()
{
    // A style outside the table keeps the pictures already loaded. The sign is tested first
    // because a negative number would turn huge in the cast to size_t.
    if (style_ < 0 || std::size_t(style_) >= std::size(kPlaybackImageSets))
        return;
    const PlaybackImageSet& set = kPlaybackImageSets[style_];
    playImage_ = ts_imageNamed(QString::fromLatin1(set.play));
    playImagePressed_ = ts_imageNamed(QString::fromLatin1(set.playDown));
    pauseImage_ = ts_imageNamed(QString::fromLatin1(set.pause));
    pauseImagePressed_ = ts_imageNamed(QString::fromLatin1(set.pauseDown));
    bufferingImage_ = ts_imageNamed(QString::fromLatin1(set.buffering));
    // Puts the new pictures on the current face. The playback state is the same, so the delegate
    // is not told.
    if (playbackButton_)
        updateWithPlaybackAction(shownAction_, false);
}

// The offered size is ignored: the play picture sets the natural size for all faces, and without
// one the size is the default.
platform::Size TSAudioPlaybackButton::sizeThatFits(platform::Size) const
{
    return playImage_ ? playImage_->size() : platform::Size();
}

// Shows a face and, when playbackStateDidChange is true, reports it to the delegate. While
// scrubbing, or before the first layout, it returns at once: nothing is recorded and the delegate
// hears nothing.
void TSAudioPlaybackButton::updateWithPlaybackAction(Action action, bool playbackStateDidChange)
{
    if (scrubbing_ || !playbackButton_)
        return;
    shownAction_ = action;
    std::shared_ptr<platform::Image> normal;
    std::shared_ptr<platform::Image> pressed;
    switch (action) {
    case Buffering:
        // Both control states share one picture, so pressing makes no visible difference while the
        // spinner turns above it.
        normal = pressed = bufferingImage_;
        playbackButton_->setAccessibilityLabel(QString());
        break;
    case Pause:
        normal = pauseImage_;
        pressed = pauseImagePressed_;
        playbackButton_->setAccessibilityLabel(TSLocString(QStringLiteral("PAUSE_BUTTON")));
        break;
    case Play:
        normal = playImage_;
        pressed = playImagePressed_;
        playbackButton_->setAccessibilityLabel(TSLocString(QStringLiteral("PLAY_BUTTON")));
        break;
    }
    playbackButton_->setImage(normal, platform::ControlStateNormal);
    playbackButton_->setImage(pressed, platform::ControlStateHighlighted);
    if (playbackStateDidChange) {
        if (const auto host = delegate())
            host->playbackButtonDidChangePlaybackState(*this);
    }
}

void TSAudioPlaybackButton::layoutPlaybackButton()
{
    if (scrubbing_)
        return;
    // Made here and not in the constructor because the target needs a shared pointer to this view,
    // which exists only once the view is owned.
    if (!playbackButton_) {
        playbackButton_ = std::make_shared<TSButton>();
        // Negative insets enlarge the touch area by 12 above and below and 22 at each side, so a
        // 30 by 30 button answers within 74 wide by 54 high. The constructor's hit outset setting
        // lets this reach past the view's bounds.
        playbackButton_->setHitInsets(platform::EdgeInsets(-12, -22, -12, -22));
        playbackButton_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
            kAudioPlaybackButtonTapped, platform::ControlEventTouchUpInside);
        addSubview(playbackButton_);
    }
    playbackButton_->setFrame(bounds());
    const auto player = TSAudioPlayer::sharedPlayer();
    // Streaming is asked first, so an item that counts as both streaming and buffering gets the
    // pause face. Layout only catches up with the player, hence no report to the delegate.
    const Action action = player->isStreamingAudioItem(audioItem_) ? Pause
        : player->isBufferingAudioItem(audioItem_)                 ? Buffering
                                                                   : Play;
    updateWithPlaybackAction(action, false);
}

void TSAudioPlaybackButton::layoutBufferingSpinner()
{
    // The spinner is made the first time buffering is seen and then reused, hidden when stopped.
    // It takes no touches, so taps reach the button beneath.
    if (buffering_) {
        if (!spinner_) {
            spinner_ = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::White);
            spinner_->setStyle(platform::ActivityIndicatorViewStyle(bufferingIndicatorStyle_));
            spinner_->setHidesWhenStopped(true);
            spinner_->setUserInteractionEnabled(false);
            addSubview(spinner_);
        }
        spinner_->startAnimating();
    } else if (spinner_ && spinner_->isAnimating()) {
        spinner_->stopAnimating();
    }
    // Centred on every call, because the button may have moved since the last one.
    if (spinner_ && playbackButton_)
        spinner_->setCenter(playbackButton_->center());
}

void TSAudioPlaybackButton::layoutSubviews()
{
    TSView::layoutSubviews();
    // Comes before the spinner step, which centres on the button created and framed here.
    layoutPlaybackButton();
    // Replaces the flag kept by the notifications with the player's own answer, which covers
    // changes that happened before this view was listening.
    buffering_ = TSAudioPlayer::sharedPlayer()->isBufferingAudioItem(audioItem_);
    layoutBufferingSpinner();
}

// --- Taps --------------------------------------------------------------------------------------------------

void TSAudioPlaybackButton::playButtonTapped()
{
    // Holds the view through the whole tap, as the delegate or the player's notifications may
    // release it.
    auto self = sharedFrom(this);
    if (const auto host = delegate())
        host->playbackButtonPlayButtonWasTapped(*this);
    const auto player = TSAudioPlayer::sharedPlayer();
    // Set before the player is started either way, so the reason is in place when listening
    // begins.
    player->setListenUsageEventStartReasonString(QStringLiteral("inAppPlayButton"));
    const bool current = TSAudioPlayer::isSameAudio(player->audioItem(), audioItem_);
    const double duration = audioItem_ ? audioItem_->duration() : 0;
    // Whole seconds left before the end; without a known length the item resumes where it is.
    const bool resumable
        = current && (duration <= 0 || std::floor(duration) - std::floor(player->currentTime()) > 2);
    // With a length of 180.9, a position of 177.5 leaves 180 - 177 = 3 and resumes; at 178.2 it
    // leaves 2, so the item is begun again through beginStreamingAudioItem. Another item in the
    // player also leads there.
    if (resumable) {
        player->resumeStreaming();
        // The pause face appears at once, without waiting for the player's notification. A fresh
        // start below leaves the face to the notifications, since buffering may come first.
        updateWithPlaybackAction(Pause, true);
        return;
    }
    // The delegate is fetched anew after the calls above, which may have changed it. Without one
    // the item plays with no feed.
    const auto host = delegate();
    player->beginStreamingAudioItem(
        audioItem_, host ? host->playbackFeedForAudioPlaybackButton(*this) : nullptr);
}

void TSAudioPlaybackButton::pauseButtonTapped()
{
    const auto player = TSAudioPlayer::sharedPlayer();
    player->setListenUsageEventStopReasonString(QStringLiteral("inAppPauseButton"));
    // The face is not touched here; playbackDidPause changes it once the player reports the pause.
    player->pauseStreaming();
}

// --- The player's news -------------------------------------------------------------------------------------

void TSAudioPlaybackButton::bufferingDidStart(const std::shared_ptr<TSAudio>& item)
{
    // Unlike the other handlers, this one also acts on a different item: the player is shared, so
    // another item starting to buffer turns this button back to play and stops its spinner.
    buffering_ = TSAudioPlayer::isSameAudio(item, audioItem_);
    updateWithPlaybackAction(buffering_ ? Buffering : Play, true);
    layoutBufferingSpinner();
}

void TSAudioPlaybackButton::bufferingDidFinish(const std::shared_ptr<TSAudio>& item)
{
    if (!TSAudioPlayer::isSameAudio(item, audioItem_))
        return;
    // The flag is cleared before layoutBufferingSpinner, which reads it to decide whether to stop.
    // Flag and spinner change even during scrubbing, when the face does not.
    buffering_ = false;
    updateWithPlaybackAction(Pause, true);
    layoutBufferingSpinner();
}

void TSAudioPlaybackButton::playbackDidStart(const std::shared_ptr<TSAudio>& item)
{
    if (TSAudioPlayer::isSameAudio(item, audioItem_))
        updateWithPlaybackAction(Pause, true);
}

void TSAudioPlaybackButton::playbackDidPause(const std::shared_ptr<TSAudio>& item)
{
    // Notifications about other items are ignored, so a pause elsewhere does not reach this
    // button's delegate.
    if (TSAudioPlayer::isSameAudio(item, audioItem_))
        updateWithPlaybackAction(Play, true);
}

void TSAudioPlaybackButton::playbackDidFail(const std::shared_ptr<TSAudio>& item)
{
    if (!TSAudioPlayer::isSameAudio(item, audioItem_))
        return;
    // A failure can arrive in the middle of buffering, so the spinner is stopped as well as the
    // play face restored, leaving the item ready for another try.
    buffering_ = false;
    layoutBufferingSpinner();
    updateWithPlaybackAction(Play, true);
}
