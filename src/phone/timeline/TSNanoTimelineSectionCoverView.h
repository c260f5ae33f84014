#pragma once

#include "phone/timeline/TSNanoTimelineItemView.h"
#include "toc/TSSectionCoverView.h"

#include <memory>

class TSSectionCover;

// The cover page of a section or magazine as a timeline item: the cover view fills the page under
// the header, its requests (share, contributors, likes, comments) go up to the root, and a tap on
// one of its stories opens that story.
class TSNanoTimelineSectionCoverView : public TSNanoTimelineItemView, public TSSectionCoverViewDelegate {
public:
    TSNanoTimelineSectionCoverView();
    ~TSNanoTimelineSectionCoverView() override;

    QString className() const override { return QStringLiteral("TSNanoTimelineSectionCoverView"); }

    std::shared_ptr<TSSectionCover> sectionCover() const;
    // Sets the item and always builds the cover view anew.
    void setSectionCover(const std::shared_ptr<TSSectionCover>& cover);
    void invalidateSectionCoverView();
    TSSectionCoverView* sectionCoverView() const { return sectionCoverView_.get(); }
    // The story of the cover the last tap chose, or null.
    const std::shared_ptr<TSItem>& selectedCoverItem() const { return selectedCoverItem_; }

    platform::Color preferredBackgroundColor() const override { return platform::Color::white(0, 1); }
    bool shouldShowFooterView() const override { return false; }
    bool shouldShowTopProfileBar() const override { return false; }
    bool shouldShowBottomActionBar() const override { return false; }
    bool shouldShowFullBleedImage() const override { return true; }
    bool shouldShowFlipIndicator() const override { return true; }
    bool shouldShowHeaderDividerLine() const override { return false; }
    bool shouldShowHeaderTitleButton() const override { return false; }
    platform::Rect itemContentFrame() const override;
    bool shouldShowDetailsForTapLocation(platform::Point location, platform::View* view) override;
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(platform::View* subview) override;
    void singleTapGestureRecognized() override;

    bool isPrivateSection(TSSectionCoverView& view) override;
    bool canShareSection(TSSectionCoverView& view) override;
    void showShareActionsFromRect(TSSectionCoverView& view, const platform::Rect& rect) override;
    void showAuthorPopoverForItem(
        TSSectionCoverView& view, const std::shared_ptr<TSItem>& item, platform::View* fromView) override;
    void addContributor(TSSectionCoverView& view, const std::shared_ptr<TSSectionLink>& contributor) override;
    void showMagazineContributors(TSSectionCoverView& view) override;
    void showMagazineLikes(TSSectionCoverView& view) override;
    void showMagazineComments(TSSectionCoverView& view) override;

protected:
    void layoutLowDensityStyle() override;
    void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;

private:
    std::shared_ptr<TSSection> feedSection() const;

    std::shared_ptr<TSSectionCoverView> sectionCoverView_;
    std::shared_ptr<TSItem> selectedCoverItem_;
    platform::ObservationToken activityObservation_;
};
