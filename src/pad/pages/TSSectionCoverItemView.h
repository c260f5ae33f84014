#pragma once

#include "foundation/TSRootActions.h"
#include "pad/items/TSItemView.h"
#include "platform/base/ObservationToken.h"
#include "toc/TSSectionCoverView.h"

#include <memory>

class TSSectionCover;

// The tablet page's item view of a section cover: hosts the cover view full bleed, hands it the
// content frame below the page header, and turns its requests into the root controllers' actions.
// Privacy and sharing are judged by the section of the page's feed; editing, contributors, likes
// and comments by the cover's own. Never selected into detail. Main thread.
class TSSectionCoverItemView : public TSItemView, public TSSectionCoverViewDelegate {
public:
    explicit TSSectionCoverItemView(const platform::Rect& frame = platform::Rect());
    ~TSSectionCoverItemView() override;
    // A cover draws none of the page's full-bleed gradients.
    TSGridItemViewKinds gridItemViewKinds() const override { return TSGridItemViewKind::SectionCover; }
    static void registerItemViewClass();

    std::shared_ptr<TSSectionCover> sectionCover() const;
    void setSectionCover(const std::shared_ptr<TSSectionCover>& cover);
    const std::shared_ptr<TSSectionCoverView>& sectionCoverView() const { return sectionCoverView_; }

    void invalidateSectionCoverView();
    void relayoutSectionCoverView();
    // Without motion parallax a snapshot taken ahead stands for the page.
    bool shouldPreloadSnapshotForFlipping() const;

    void setItem(const std::shared_ptr<TSItem>& item) override;
    bool shouldEnableGestures() const override { return true; }
    bool canSelect() const override { return false; }
    bool shouldShowCuratorButton() const override { return false; }
    platform::Point curatorButtonOrigin() const override;
    bool showTranslucentTitle() const override { return true; }
    bool shouldLayoutFullBleedToTopAndBottomWithFrame(const platform::Rect&) override { return true; }
    std::shared_ptr<TSRemoteImage> fullBleedImage() const override;
    platform::Rect contentFrame() const override;
    bool isAccessibilityElement() const override { return false; }
    void layoutContentViews() override;
    void beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    void stopObservingNotificationsForItem(const std::shared_ptr<TSItem>& item) override;
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* subview, platform::Point location) override;
    bool handleTapOnSubview(platform::View* subview, platform::Point location) override;

    // TSSectionCoverViewDelegate
    bool isPrivateSection(TSSectionCoverView& view) override;
    bool canShareSection(TSSectionCoverView& view) override;
    void showShareActionsFromRect(TSSectionCoverView& view, const platform::Rect& rect) override;
    void showAuthorPopoverForItem(
        TSSectionCoverView& view, const std::shared_ptr<TSItem>& item, platform::View* fromView) override;
    void addContributor(TSSectionCoverView& view, const std::shared_ptr<TSSectionLink>& contributor) override;
    void showMagazineContributors(TSSectionCoverView& view) override;
    void showMagazineLikes(TSSectionCoverView& view) override;
    void showMagazineComments(TSSectionCoverView& view) override;

private:
    std::shared_ptr<TSSection> feedSection() const;
    void sectionActivityDidChange(const platform::Notification& notification);

    std::shared_ptr<TSSectionCoverView> sectionCoverView_;
    platform::ObservationToken activityToken_;
};
