#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/Control.h"

#include <memory>
#include <vector>

class TSAudioPlaybackTimeScrubber;
namespace platform {
class ImageView;
}

class TSAudioPlaybackTimeScrubberDelegate {
public:
    virtual ~TSAudioPlaybackTimeScrubberDelegate() = default;
    // Every change of value while the finger drags (seconds).
    virtual void timeScrubberDidScrubToTime(TSAudioPlaybackTimeScrubber&, double /*seconds*/) { }
};

// The time slider of the playback view: it shows the current item's position and lets the person
// drag to a new one, pausing playback during the drag and resuming after it, while every play/pause
// button holds still. A lift seeks to where the finger left the thumb. Main thread.
class TSAudioPlaybackTimeScrubber : public platform::Control {
public:
    explicit TSAudioPlaybackTimeScrubber(const platform::Rect& frame = platform::Rect());
    ~TSAudioPlaybackTimeScrubber() override;
    QString className() const override { return QStringLiteral("TSAudioPlaybackTimeScrubber"); }

    static constexpr float kHeight = 24;

    std::shared_ptr<TSAudioPlaybackTimeScrubberDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TSAudioPlaybackTimeScrubberDelegate>& delegate)
    {
        delegate_ = delegate;
    }

    // Seconds; the minimum is 0.
    float value() const { return value_; }
    void setValue(float value);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float maximum);
    bool isDragging() const { return dragging_; }
    bool audioPlayerWasStreamingBeforeScrubbingBegan() const { return wasStreaming_; }

    void updateCurrentTime();
    void updateAccessibilityLabel();
    void accessibilityIncrement();
    void accessibilityDecrement();

    // The control's steps, as its touch events call them.
    void timeScrubberBeganScrubbing();
    void timeScubberScrubbedToValue();
    void timeScrubberSelectedNewValue();
    void timeScrubberChangeCanceled();
    void cleanUpAfterScrubbingFinishedAndResumeStreamingIfNecessary();

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    bool beginTracking(const platform::Touch& touch, const platform::Event* event) override;
    bool continueTracking(const platform::Touch& touch, const platform::Event* event) override;
    void cancelTracking(const platform::Event* event) override;

private:
    void setValueFromTouch(const platform::Touch& touch);

    std::weak_ptr<TSAudioPlaybackTimeScrubberDelegate> delegate_;
    float value_ = 0;
    float maximum_ = 0;
    bool dragging_ = false;
    bool wasStreaming_ = false;
    bool didJustSeek_ = false;
    std::shared_ptr<platform::ImageView> minimumTrack_;
    std::shared_ptr<platform::ImageView> maximumTrack_;
    std::shared_ptr<platform::ImageView> thumb_;
    std::vector<platform::ObservationToken> tokens_;
};
