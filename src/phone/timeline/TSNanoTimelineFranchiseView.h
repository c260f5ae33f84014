#pragma once

#include "phone/timeline/TSNanoTimelineGridView.h"

#include <memory>

class TSFranchise;
class TSFranchiseMoreButton;
class TSFranchisePage;
class TSSectionLink;

// One page of a franchise: its title under the section's in the header, numbered items for a top-ten
// list, and on the franchise's last page a footer whose button opens the franchise's whole section.
class TSNanoTimelineFranchiseView : public TSNanoTimelineGridView {
public:
    TSNanoTimelineFranchiseView();
    ~TSNanoTimelineFranchiseView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineFranchiseView"); }

    std::shared_ptr<TSFranchisePage> franchisePage() const;
    std::shared_ptr<TSFranchise> franchise() const;
    QString headerViewSubtitle() const override;
    bool shouldUseFullBleedHeaderForFirstItemView() override;
    bool shouldShowItemNumbers() const override;
    // A franchise page is dense: its items may take their compact rendering.
    void prepareToDisplayItemView(
        TSNanoTimelineItemView& view, std::size_t index, bool fullBleedHeader) override;
    float footerHeight() const override;
    std::shared_ptr<TSSectionLink> moreSectionLink() const;
    bool shouldShowMoreButton() const;
    bool shouldUseDarkFooterStyle();

    void layoutSubviews() override;
    void moreButtonTapped();

    TSFranchiseMoreButton* franchiseMoreButton();
    platform::View* footerView() const { return footerView_.get(); }

private:
    std::shared_ptr<TSFranchiseMoreButton> franchiseMoreButton_;
    std::shared_ptr<platform::View> footerView_;
    std::shared_ptr<platform::View> footerSeparatorView_;
};
