#pragma once

#include "items/TSNanoTimelineFooterView.h"
#include "media/TSAudioPlaybackTimeScrubber.h"
#include "platform/base/ObservationToken.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSAudio;
class TSAudioInfoView;
class TSAudioPlaybackButton;
class TSActionSheet;
class TSButton;
class TSImageView;
namespace platform {
class Label;
class TapGestureRecognizer;
} // namespace platform

// The full audio controls for the item the shared player plays: album art, the item's texts, a
// time row (elapsed, scrubber, remaining), a controls row (skip back, play/pause, skip forward, the
// audio route button) and, for an item from a source, a footer with a divider, the flip and action
// buttons and the item's attribution. Style 0 is the tablet popover's (light), 1 the phone drawer's
// (dark). Main thread.
class TSAudioPlaybackView : public platform::View,
                            public TSAudioPlaybackTimeScrubberDelegate,
                            public TSNanoTimelineFooterViewDelegate,
                            public platform::GestureRecognizerDelegate {
public:
    explicit TSAudioPlaybackView(const platform::Rect& frame = platform::Rect());
    ~TSAudioPlaybackView() override;
    QString className() const override { return QStringLiteral("TSAudioPlaybackView"); }

    static constexpr float kAlbumArtSide = 88;

    const std::shared_ptr<TSAudio>& audioItem() const { return audioItem_; }
    void setAudioItem(const std::shared_ptr<TSAudio>& item);
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style);

    platform::Rect contentFrame() const;
    bool shouldShowFooterViews() const;
    platform::Color timeLabelColor() const;
    void updateTimeElapsedAndRemainingLabelsWithCurrentTime(double seconds);
    void skipBackButtonTapped();
    void skipForwardButtonTapped();
    void updateAirPlayButtonArtwork(bool active);
    // The route button: a sheet of the machine's audio outputs, choosing one sends the sound there
    // (null, and nothing shown, with fewer than two outputs).
    std::shared_ptr<TSActionSheet> airPlayButtonTapped();
    static bool hasRouteChoice();
    void handleTap(platform::Point location);

    const std::shared_ptr<TSAudioInfoView>& audioInfoView() const { return audioInfoView_; }
    const std::shared_ptr<TSImageView>& albumArtView() const { return albumArtView_; }
    const std::shared_ptr<TSAudioPlaybackTimeScrubber>& timeScrubber() const { return timeScrubber_; }
    const std::shared_ptr<platform::Label>& timeElapsedLabel() const { return timeElapsedLabel_; }
    const std::shared_ptr<platform::Label>& timeRemainingLabel() const { return timeRemainingLabel_; }
    const std::shared_ptr<TSAudioPlaybackButton>& playBackButton() const { return playBackButton_; }
    const std::shared_ptr<TSButton>& skipBackButton() const { return skipBackButton_; }
    const std::shared_ptr<TSButton>& skipForwardButton() const { return skipForwardButton_; }
    const std::shared_ptr<TSButton>& airPlayButton() const { return airPlayButton_; }
    const std::shared_ptr<TSButton>& curatorButton() const { return curatorButton_; }
    const std::shared_ptr<TSButton>& actionButton() const { return actionButton_; }
    const std::shared_ptr<TSNanoTimelineFooterView>& footerView() const { return footerView_; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    void timeScrubberDidScrubToTime(TSAudioPlaybackTimeScrubber& scrubber, double seconds) override;
    void footerViewDidTapAuthorView(TSNanoTimelineFooterView& footer, TSAvatarView* avatarView,
        const std::shared_ptr<TSItem>& authorItem) override;
    // The view's tap takes only touches on the footer.
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;

private:
    void layoutFooter(float x, float w, float maxX);

    std::shared_ptr<TSAudio> audioItem_;
    std::int32_t style_ = 0;
    std::shared_ptr<TSAudioInfoView> audioInfoView_;
    std::shared_ptr<TSImageView> albumArtView_;
    std::shared_ptr<TSAudioPlaybackTimeScrubber> timeScrubber_;
    std::shared_ptr<platform::Label> timeElapsedLabel_;
    std::shared_ptr<platform::Label> timeRemainingLabel_;
    std::shared_ptr<TSAudioPlaybackButton> playBackButton_;
    std::shared_ptr<TSButton> skipBackButton_;
    std::shared_ptr<TSButton> skipForwardButton_;
    std::shared_ptr<TSButton> airPlayButton_;
    std::shared_ptr<platform::View> airPlayView_;
    std::shared_ptr<platform::View> dividerLineView_;
    std::shared_ptr<TSButton> curatorButton_;
    std::shared_ptr<TSButton> actionButton_;
    std::shared_ptr<TSNanoTimelineFooterView> footerView_;
    std::shared_ptr<platform::TapGestureRecognizer> tapGestureRecognizer_;
    std::vector<platform::ObservationToken> tokens_;
};
