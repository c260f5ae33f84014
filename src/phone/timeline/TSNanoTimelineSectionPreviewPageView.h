#pragma once

#include "phone/timeline/TSNanoTimelineGridView.h"
#include "toc/TSQuiltView.h"

#include <memory>

class TSButton;
class TSMediaGradientView;
namespace platform {
class Label;
}

// The page that promotes a section: its name in large type, when it was last updated with a reload
// button, and a quilt of pictures from the franchises the preview carries. A picture turns to the
// page that holds it.
class TSNanoTimelineSectionPreviewPageView : public TSNanoTimelineGridView, public TSQuiltViewDelegate {
public:
    TSNanoTimelineSectionPreviewPageView();
    ~TSNanoTimelineSectionPreviewPageView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineSectionPreviewPageView"); }

    bool shouldUseFullBleedStyleForHeaderAndFooter() override { return true; }
    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    bool shouldShowProgressView() const override { return false; }
    // The pictures of the preview's franchises that may show, in order.
    TSItemList quiltItems() const;

    void layoutSubviews() override;
    void reloadPressed();
    void didTapImageForItem(TSQuiltView& quiltView, const std::shared_ptr<TSItem>& item) override;

    platform::Label* sectionTitleLabel() const { return sectionTitleLabel_.get(); }
    platform::Label* lastUpdatedLabel() const { return lastUpdatedLabel_.get(); }
    TSButton* reloadButton() const { return reloadButton_.get(); }
    TSQuiltView* topQuiltView() const { return topQuiltView_.get(); }
    TSQuiltView* bottomQuiltView() const { return bottomQuiltView_.get(); }

private:
    std::shared_ptr<platform::Label> sectionTitleLabel_;
    std::shared_ptr<platform::Label> lastUpdatedLabel_;
    std::shared_ptr<TSButton> reloadButton_;
    std::shared_ptr<TSMediaGradientView> topGradientView_;
    std::shared_ptr<TSQuiltView> topQuiltView_;
    std::shared_ptr<TSQuiltView> bottomQuiltView_;
};
