#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSAudio;
class TSImageView;
class TSLabel;

// A track on a timeline page: its album art as a 200-point square on a black page with the title,
// the artist, the duration and the source under it. In a dense page the art goes to the compact
// rendering. Playing it is the detail's.
class TSNanoTimelineAudioView : public TSNanoTimelineItemView {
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

protected:
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<TSImageView> albumArtView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
    std::shared_ptr<TSLabel> timeLabel_;
    std::shared_ptr<TSLabel> siteAttributionLabel_;
};
