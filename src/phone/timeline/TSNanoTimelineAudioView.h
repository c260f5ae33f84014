#pragma once

#include "images/TSImageView.h"
#include "items/TSAudioPlaybackButtonDelegate.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "platform/base/ObservationToken.h"

#include <memory>

class TSAudio;
class TSImageView;
class TSLabel;

// A track on a timeline page: its album art as a 200-point square on a black page with the title,
// the artist, the duration and the source. The art has a mirrored reflection under it, or a blurred,
// darkened copy filling the page behind it; in the attribution-first look it is dimmed a little
// under the play button instead. In a dense page the art goes to the compact rendering. Its play/pause
// button, the media layer's, is bound to the shared player; without that layer the page has none.
class TSNanoTimelineAudioView : public TSNanoTimelineItemView,
                                public TSAudioPlaybackButtonDelegate,
                                public TSImageViewDelegate {
public:
    static constexpr float kAlbumArtSize = 200;

    TSNanoTimelineAudioView();
    ~TSNanoTimelineAudioView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineAudioView"); }

    std::shared_ptr<TSAudio> audio() const;
    platform::Color preferredBackgroundColor() const override;
    bool shouldShowFullBleedImage() const override { return !shouldUseHighDensityLayout(); }
    std::uint32_t highDensityViewLayoutStyle() const override { return 2; }
    QString siteAttributionText() const;

    TSImageView* albumArtView() const { return albumArtView_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* subtitleLabel() const { return subtitleLabel_.get(); }
    TSLabel* timeLabel() const { return timeLabel_.get(); }
    TSLabel* siteAttributionLabel() const { return siteAttributionLabel_.get(); }
    platform::View* playbackButton() const { return playbackButton_.get(); }
    TSImageView* backgroundArtworkView() const { return backgroundArtworkView_.get(); }
    platform::View* dimmingView() const { return dimmingView_.get(); }
    TSImageView* reflectionImageView() const { return reflectionImageView_.get(); }

    // The art's picture arrived: the reflection follows it.
    void didShowImage(
        TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;

    std::shared_ptr<TSFeed> playbackFeedForAudioPlaybackButton(platform::View& button) override;
    void playbackButtonDidChangePlaybackState(platform::View& button) override;
    void playbackButtonPlayButtonWasTapped(platform::View& button) override;
    // The page's tap leaves a touch on the play button to the button.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizerBase& recognizer) override;

protected:
    void layoutAccessibleContentRegionView() override;
    void layoutLowDensityStyle() override;
    void layoutHighDensityStyle() override;

private:
    void layoutAlbumArtView();
    void tryLayoutDimmingView();
    void layoutBackgroundAndReflection();
    void updateReflectedImage();
    static bool shouldUseNewAudioLayout();
    void layoutPlaybackButton(bool overArt);
    void trackDurationDidUpdate(const platform::Notification& notification);

    std::shared_ptr<TSImageView> albumArtView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<TSLabel> timeLabel_;
    std::shared_ptr<TSLabel> siteAttributionLabel_;
    std::shared_ptr<platform::View> playbackButton_;
    std::shared_ptr<TSImageView> backgroundArtworkView_;
    std::shared_ptr<platform::View> dimmingView_;
    std::shared_ptr<TSImageView> reflectionImageView_;
    platform::ObservationToken durationToken_;
};
