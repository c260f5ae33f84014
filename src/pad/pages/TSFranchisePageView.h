#pragma once

#include "pad/items/TSGridView.h"

#include <memory>

class TSFranchise;
class TSFranchiseMoreButton;
class TSFranchisePage;

// A page of a franchise (a curated series such as a top-ten list): the series' title under the
// section header, numbered items for a top-ten list, and on the last page a button to more of the
// full section in place of the page scrubber. Main thread; made with TSGridView::create.
class TSFranchisePageView : public TSGridView {
public:
    TSFranchisePageView(Key key, const platform::Rect& frame);
    ~TSFranchisePageView() override;
    QString className() const override { return QStringLiteral("TSFranchisePageView"); }

    std::shared_ptr<TSFranchisePage> franchisePage() const;
    std::shared_ptr<TSFranchise> franchise() const;
    const std::shared_ptr<TSFranchiseMoreButton>& franchiseMoreButton() const { return franchiseMoreButton_; }

    bool hasMoreLink() const;
    QString headerViewSubtitle() const override;
    bool shouldShowItemNumbers() const override;
    bool shouldShowMoreButton() const;
    bool shouldShowScrubberView() const override;

    void layoutSubviews() override;
    void layoutMoreButton();
    void moreButtonTapped();

private:
    std::shared_ptr<TSFranchiseMoreButton> franchiseMoreButton_;
};
