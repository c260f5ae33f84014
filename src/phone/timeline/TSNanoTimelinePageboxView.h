#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"
#include "toc/TSPageboxView.h"

#include <memory>

// Any other pagebox of a section group on a timeline page, drawn by the pagebox view of the
// covers' layer inside the item's content frame. Its taps go to the page as sections, profiles and
// the more button; no footer, bars, item taps or long press. Main thread.
class TSNanoTimelinePageboxView : public TSNanoTimelineItemView, public TSPageboxViewDelegate {
public:
    TSNanoTimelinePageboxView();
    ~TSNanoTimelinePageboxView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelinePageboxView"); }

    void setItem(std::shared_ptr<TSItem> item) override;
    TSPageboxView* pageboxView() const { return pageboxView_.get(); }

    bool shouldHandleTaps() const override { return false; }
    bool shouldRespondToLongPress() const override { return false; }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    bool shouldShowHeaderDividerLine() const override { return false; }
    void layoutSubviews() override;

    // TSPageboxViewDelegate.
    void didTapShowSection(TSPageboxView& view, const std::shared_ptr<TSSection>& section) override;
    void didTapMoreButton(TSPageboxView& view) override;
    void didTapShowProfileSection(
        TSPageboxView& view, const std::shared_ptr<TSSectionLink>& section) override;

private:
    std::shared_ptr<TSPageboxView> pageboxView_;
};
