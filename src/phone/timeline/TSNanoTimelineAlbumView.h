#pragma once

#include "images/TSImageView.h"
#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSAlbum;
class TSLabel;
class TSSimpleQuiltView;

// An album on a timeline page: a collage of its first three pictures and, at the foot of the
// content, its title and a line with who it comes from and how many pictures it holds.
class TSNanoTimelineAlbumView : public TSNanoTimelineItemView, public TSImageViewDelegate {
public:
    TSNanoTimelineAlbumView();
    ~TSNanoTimelineAlbumView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineAlbumView"); }

    std::shared_ptr<TSAlbum> album() const;
    void setBackgroundColor(const platform::Color& color) override;
    float fullContentFrameBottomMargin() const override { return 12; }
    bool shouldShowHeaderDividerLine() const override
    {
        return shouldUseHighDensityLayout() || shouldShowTopProfileBar();
    }
    QString subtitleString() const;
    std::uint32_t titleMaxNumberOfLines() const;

    TSSimpleQuiltView* quiltView() const { return quiltView_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    TSLabel* subtitleLabel() const { return subtitleLabel_.get(); }

    void didShowImage(
        TSImageView& view, const std::shared_ptr<platform::Image>& image, bool animated) override;

protected:
    void layoutAccessibleContentRegionView() override;
    void layoutLowDensityStyle() override;

private:
    std::shared_ptr<TSSimpleQuiltView> quiltView_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<TSLabel> subtitleLabel_;
};
