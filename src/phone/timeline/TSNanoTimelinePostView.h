#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"

#include <memory>

class TSImageView;
class TSNanoTimelineFooterView;
namespace platform {
class Label;
}

// The plain view of a post on a timeline page: its picture across the top when it has one and
// there is room, then its title and its excerpt.
class TSNanoTimelinePostView : public TSNanoTimelineItemView {
public:
    TSNanoTimelinePostView();
    ~TSNanoTimelinePostView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelinePostView"); }

    void setItem(std::shared_ptr<TSItem> item) override;
    void layoutSubviews() override;
    bool shouldUseFullBleedStyleForHeaderAndFooter() const override;

    void setForceHideImage(bool hide);
    bool forceHideImage() const { return forceHideImage_; }
    void setForceHighDensityFullBleedLayout(bool on) { forceHighDensityFullBleedLayout_ = on; }

    platform::Label* titleLabel() const { return titleLabel_.get(); }
    platform::Label* excerptLabel() const { return excerptLabel_.get(); }
    TSImageView* imageView() const { return imageView_.get(); }
    TSNanoTimelineFooterView* footerView() const { return footerView_.get(); }
    void handleTapAt(platform::Point location) override;

private:
    bool showsImage() const;

    bool forceHideImage_ = false;
    bool forceHighDensityFullBleedLayout_ = false;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> excerptLabel_;
    std::shared_ptr<TSImageView> imageView_;
    std::shared_ptr<TSNanoTimelineFooterView> footerView_;
};
