/*
 * Draws a track with a thumb over the player's current time and turns touches into seeks. Position
 * flows two ways: player notifications set the value while no drag is on, and tracking calls set
 * it from the finger and send control events that come back to the control's own handlers. The
 * first drag event pauses a streaming player, a lift seeks and then resumes it, and a cancel
 * resumes without a seek. dragging_, wasStreaming_ and didJustSeek_ carry the state between those
 * steps, and value_ stays between 0 and maximum_ throughout.
 */
#include "media/TSAudioPlaybackTimeScrubber.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSStringManager.h"
#include "items/TSAudioPlayerNotifications.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace {

// The constructor uses these names twice, once to register a handler and once to tie a touch event
// to it, so both places must use the same constant.
inline constexpr platform::ControlAction kScrubberDragged { "timeScrubberBeganScrubbing:" };
inline constexpr platform::ControlAction kScrubberValueChanged { "timeScubberScrubbedToValue:" };
inline constexpr platform::ControlAction kScrubberLifted { "timeScrubberSelectedNewValue:" };
inline constexpr platform::ControlAction kScrubberCancelled { "timeScrubberChangeCanceled:" };

std::shared_ptr<platform::Image> trackImage(const QString& name)
{
    // One point at the left and right ends keeps its shape while the middle stretches. A missing
    // image gives a null track image.
    const auto image = ts_imageNamed(name);
    return image ? image->resizable(platform::EdgeInsets(0, 1, 0, 1), platform::Image::ResizingMode::Stretch)
                 : nullptr;
}

} // namespace

TSAudioPlaybackTimeScrubber::TSAudioPlaybackTimeScrubber(const platform::Rect& frame)
    : platform::Control(frame)
{
    minimumTrack_ = platform::ImageView::createWithImage(
        trackImage(QStringLiteral("audio-time-scrubber-track-minimum")));
    maximumTrack_ = platform::ImageView::createWithImage(
        trackImage(QStringLiteral("audio-time-scrubber-track-maximum")));
    thumb_ = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("audio-time-scrubber-thumb")));
    // The order of adding is the drawing order: the thumb goes last so it lies over both tracks.
    // With interaction off, touches land on the control itself and not on its pictures.
    for (const auto& part : { maximumTrack_, minimumTrack_, thumb_ }) {
        part->setUserInteractionEnabled(false);
        addSubview(part);
    }
    handle(kScrubberDragged, [this](platform::Control*) { timeScrubberBeganScrubbing(); });
    handle(kScrubberValueChanged, [this](platform::Control*) { timeScubberScrubbedToValue(); });
    handle(kScrubberLifted, [this](platform::Control*) { timeScrubberSelectedNewValue(); });
    handle(kScrubberCancelled, [this](platform::Control*) { timeScrubberChangeCanceled(); });
    // The control answers its own events, from the first responder on its chain: itself.
    addTarget(nullptr, kScrubberDragged, platform::ControlEventTouchDragInside);
    // A finger that slides off the control before lifting still counts as a lift, so the drag ends
    // with a seek there too.
    addTarget(
        nullptr, kScrubberLifted, platform::ControlEventTouchUpInside | platform::ControlEventTouchUpOutside);
    addTarget(nullptr, kScrubberValueChanged, platform::ControlEventValueChanged);
    addTarget(nullptr, kScrubberCancelled, platform::ControlEventTouchCancel);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers capture a bare this, so their registrations must not outlive the control;
    // tokens_ holds them. A sender that is no TSAudio, or none, leaves the maximum at 0 and the
    // thumb at the left end.
    tokens_.push_back(center.addObserver(
        kTSAudioPlayerPlaybackItemDidChangeNotification, {}, [this](const platform::Notification& n) {
            const auto item = std::dynamic_pointer_cast<TSAudio>(n.sender());
            setValue(0);
            setMaximumValue(item ? float(item->duration()) : 0);
            updateAccessibilityLabel();
        }));
    tokens_.push_back(center.addObserver(
        kTSAudioPlayerCurrentTimeDidChangeNotification, {}, [this](const platform::Notification& n) {
            // One time report after a lift is dropped, so a position from before the seek cannot
            // pull the thumb back. The flag is cleared before the drag test, so a report that
            // comes during a new drag uses it up too.
            if (std::exchange(didJustSeek_, false))
                return;
            if (dragging_)
                return;
            setValue(float(n.userInfo().value(kTSAudioPlayerCurrentTimeKey).toDouble()));
            updateAccessibilityLabel();
        }));
    tokens_.push_back(center.addObserver(
        kTSAudioPlayerPlaybackItemDidUpdateDurationNotification, {}, [this](const platform::Notification& n) {
            if (const auto item = std::dynamic_pointer_cast<TSAudio>(n.sender()))
                setMaximumValue(float(item->duration()));
        }));
}

TSAudioPlaybackTimeScrubber::~TSAudioPlaybackTimeScrubber() = default;

void TSAudioPlaybackTimeScrubber::setValue(float value)
{
    // The value is held to the present maximum, so the maximum has to be set first: with a maximum
    // of 0, setValue(30) stores 0.
    value_ = std::clamp(value, 0.0f, std::max(0.0f, maximum_));
    setNeedsLayout();
}

void TSAudioPlaybackTimeScrubber::setMaximumValue(float maximum)
{
    maximum_ = std::max(0.0f, maximum);
    // A shorter duration pulls the value down with it: a value of 200 becomes 180 when the maximum
    // drops to 180.
    value_ = std::min(value_, maximum_);
    setNeedsLayout();
}

void TSAudioPlaybackTimeScrubber::updateCurrentTime()
{
    const auto player = TSAudioPlayer::sharedPlayer();
    if (!player->audioItem())
        return;
    // The maximum comes before the value, or the old maximum would cut the new position short.
    setMaximumValue(float(player->audioItem()->duration()));
    setValue(float(player->currentTime()));
    updateAccessibilityLabel();
}

void TSAudioPlaybackTimeScrubber::updateAccessibilityLabel()
{
    const QString elapsed = stringWithTimeDurationDescriptionFromTimeInterval(value_);
    const QString remaining = stringWithTimeDurationDescriptionFromTimeInterval(maximum_ - value_);
    setAccessibilityLabel(platform::format(QStringLiteral("%@, %@"),
        platform::format(
            TSLocString(QStringLiteral("AUDIO_TIME_ELAPSED_FORMAT_ACCESSIBILITY_LABEL")), elapsed),
        platform::format(
            TSLocString(QStringLiteral("AUDIO_TIME_REMAINING_FORMAT_ACCESSIBILITY_LABEL")), remaining)));
}

void TSAudioPlaybackTimeScrubber::accessibilityIncrement()
{
    // A step is a tenth of the length: at 60 of 300 seconds it asks for 90. Only the player is
    // told; the thumb follows its time report.
    TSAudioPlayer::sharedPlayer()->seekToTime(value_ + 0.1 * maximum_);
}

void TSAudioPlaybackTimeScrubber::accessibilityDecrement()
{
    TSAudioPlayer::sharedPlayer()->seekToTime(value_ - 0.1 * maximum_);
}

// --- Scrubbing ---------------------------------------------------------------------------------------------

void TSAudioPlaybackTimeScrubber::timeScrubberBeganScrubbing()
{
    // The drag event repeats as the finger moves. Only the first may pass, or a second would read
    // the already paused player and lose the wish to resume.
    if (dragging_)
        return;
    // Listeners hear of the drag before the pause, so they can already be holding still when the
    // player's news of it arrives.
    platform::NotificationCenter::defaultCenter().post(kTSAudioPlaybackTimeScrubberWillStartScrubbing, this);
    dragging_ = true;
    const auto player = TSAudioPlayer::sharedPlayer();
    wasStreaming_ = player->isStreaming();
    if (wasStreaming_) {
        player->setListenUsageEventStopReasonString(QStringLiteral("scrubberStop"));
        player->pauseStreaming();
    }
}

void TSAudioPlaybackTimeScrubber::timeScubberScrubbedToValue()
{
    if (const auto owner = delegate())
        owner->timeScrubberDidScrubToTime(*this, value_);
}

// The seek comes before the resume, so playback picks up at the new place. The flag is raised
// after the seek, so a report sent from within seekToTime would not use it up.
void TSAudioPlaybackTimeScrubber::timeScrubberSelectedNewValue()
{
    // Where the finger let go, not a second past it.
    TSAudioPlayer::sharedPlayer()->seekToTime(value_);
    didJustSeek_ = true;
    cleanUpAfterScrubbingFinishedAndResumeStreamingIfNecessary();
}

void TSAudioPlaybackTimeScrubber::timeScrubberChangeCanceled()
{
    cleanUpAfterScrubbingFinishedAndResumeStreamingIfNecessary();
}

// Shared end of a lift and a cancel. Playback resumes only if the drag had paused it; a tap
// without a drag leaves wasStreaming_ false and the player as it was. The closing notice goes out
// after the resume and the reset of both flags.
void TSAudioPlaybackTimeScrubber::cleanUpAfterScrubbingFinishedAndResumeStreamingIfNecessary()
{
    if (wasStreaming_) {
        const auto player = TSAudioPlayer::sharedPlayer();
        player->setListenUsageEventStartReasonString(QStringLiteral("scrubberStart"));
        player->resumeStreaming();
    }
    dragging_ = false;
    wasStreaming_ = false;
    platform::NotificationCenter::defaultCenter().post(kTSAudioPlaybackTimeScrubberDidFinishScrubbing, this);
}

// --- The control -------------------------------------------------------------------------------------------

platform::Size TSAudioPlaybackTimeScrubber::sizeThatFits(platform::Size size) const
{
    return platform::Size(size.width, kHeight);
}

void TSAudioPlaybackTimeScrubber::layoutSubviews()
{
    const platform::Rect b = bounds();
    const platform::Size thumb = thumb_->image() ? thumb_->image()->size() : platform::Size(18, 18);
    // The thumb's left edge travels the width less the thumb. At width 218 with an 18-point thumb
    // the travel is 200; 60 of 240 seconds puts the thumb at 50, and the tracks meet under its
    // centre at 59.
    const float travel = std::max(0.0f, b.size.width - thumb.width);
    const float fraction = maximum_ > 0 ? value_ / maximum_ : 0;
    const float thumbX = b.minX() + travel * fraction;
    const float trackHeight = 4;
    const float trackY = b.midY() - trackHeight / 2;
    minimumTrack_->setFrame(
        platform::Rect(b.minX(), trackY, thumbX + thumb.width / 2 - b.minX(), trackHeight));
    maximumTrack_->setFrame(
        platform::Rect(thumbX + thumb.width / 2, trackY, b.maxX() - (thumbX + thumb.width / 2), trackHeight));
    thumb_->setFrame(platform::Rect(thumbX, b.midY() - thumb.height / 2, thumb.width, thumb.height));
}

void TSAudioPlaybackTimeScrubber::setValueFromTouch(const platform::Touch& touch)
{
    const platform::Rect b = bounds();
    const float thumb = thumb_->image() ? thumb_->image()->size().width : 18;
    // The reverse of the layout's sum, with the finger at the thumb's centre: x 109 less 9 is 100,
    // over 200 gives half the maximum. The travel is at least 1 here because it divides.
    const float travel = std::max(1.0f, b.size.width - thumb);
    const float x = touch.locationInView(this).x - b.minX() - thumb / 2;
    setValue(std::clamp(x / travel, 0.0f, 1.0f) * maximum_);
    sendActionsForControlEvents(platform::ControlEventValueChanged);
}

bool TSAudioPlaybackTimeScrubber::beginTracking(const platform::Touch& touch, const platform::Event* event)
{
    platform::Control::beginTracking(touch, event);
    // The thumb jumps to the finger on a tap of the track.
    setValueFromTouch(touch);
    return true;
}

bool TSAudioPlaybackTimeScrubber::continueTracking(const platform::Touch& touch, const platform::Event* event)
{
    platform::Control::continueTracking(touch, event);
    setValueFromTouch(touch);
    return true;
}

void TSAudioPlaybackTimeScrubber::cancelTracking(const platform::Event* event)
{
    // The event leads to timeScrubberChangeCanceled, which ends the drag without a seek; the next
    // time report then moves the thumb back to the player's position.
    platform::Control::cancelTracking(event);
    sendActionsForControlEvents(platform::ControlEventTouchCancel);
}
