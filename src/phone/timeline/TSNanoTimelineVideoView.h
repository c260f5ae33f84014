#pragma once

#include "phone/timeline/TSNanoTimelineMediaView.h"

#include <memory>

class TSImageView;
class TSLabel;
class TSVideo;

// A video on a timeline page: its poster with the title and site under it, centred together in the
// content. With the media layer's inline player the poster carries a play button and the video plays
// in place (taps never open the detail; leaving the screen stops it); without it a tap on the poster
// opens the video as the item's detail.
class TSNanoTimelineVideoView : public TSNanoTimelineMediaView {
public:
    TSNanoTimelineVideoView();
    ~TSNanoTimelineVideoView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineVideoView"); }

    std::shared_ptr<TSVideo> video() const;
    bool shouldShowTitle() const;
    std::uint32_t titleMaxNumberOfLines() const;
    QString standaloneSiteAttributionString() const override;
    bool shouldShowFullBleedImage() const override { return isCompact() && !shouldUseHighDensityLayout(); }
    bool shouldShowFooterDividerLine() const override;
    std::int32_t footerViewMaxNumberOfLines() const override;
    platform::Rect footerFrame() const override;
    // A square poster stays square; any other is shown at 0.66 of its width.
    static platform::Size sizeForRemoteImage(
        const std::shared_ptr<TSRemoteImage>& image, platform::Size size);
    platform::Rect mediaContentFrame() const override;
    std::uint32_t highDensityViewLayoutStyle() const override { return 2; }

    TSImageView* posterView() const { return posterView_.get(); }
    // The inline player, when the media layer makes one.
    platform::View* webVideoView() const { return webVideoView_.get(); }
    bool shouldShowDetailsForTapLocation(platform::Point location, platform::View* view) override;
    void willDisappear() override;
    // The page's tap leaves touches on the inline player to the player.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizerBase& recognizer) override;
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* siteAttributionLabel() const { return siteAttributionLabel_.get(); }

protected:
    void layoutAccessibleContentRegionView() override;
    void layoutMediaViews() override;
    void layoutHighDensityStyle() override;

private:
    void layoutPosterView();
    platform::View* mediaView() const;
    void videoWillPlay();
    void videoWillStop();

    std::shared_ptr<TSImageView> posterView_;
    std::shared_ptr<platform::View> webVideoView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> siteAttributionLabel_;
    std::shared_ptr<platform::View> siteAttributionDividerLine_;
};
