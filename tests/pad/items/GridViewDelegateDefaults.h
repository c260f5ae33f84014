/*
 * Answers each delegate call that the grid page can make, so that a fake derived from it overrides
 * just the calls its test looks at. Notifications do nothing, and questions get an answer that
 * lets the page carry on: yes to selecting a view and to enabling the title button, otherwise
 * false, null, zero, empty or kNotFound. No state is kept, so one object can serve several grids.
 * If the interface gains a pure virtual method, it needs an answer here, or the fakes become
 * abstract.
 */
#pragma once

#include "pad/items/TSGridViewDelegate.h"

#include "pad/items/TSGridView.h"

#include <QtCore/QString>

// The grid page's delegate with every answer harmless, for fakes that record what they care about.
class GridViewDelegateDefaults : public TSGridViewDelegate {
public:
    // Both scrubber texts are empty, so a test that checks them has to supply its own.
    QString scrubberLeftTextForGridView(TSGridView&) override { return QString(); }
    QString scrubberRightTextForGridView(TSGridView&) override { return QString(); }
    void gridViewWillSnapshot(TSGridView&) override { }
    void gridViewDidSnapshot(TSGridView&) override { }
    // NO keeps the page in its cheap-drawing mode.
    bool gridViewIsVisible(TSGridView&) override { return false; }
    // Unused parameters are left unnamed to avoid compiler warnings; the comments tell an
    // overriding fake what they carry.
    void gridViewShowActionsForItem(TSGridView&, const std::shared_ptr<TSItem>& /*rootItem*/,
        platform::Point /*location*/, TSItemView&) override
    {
    }
    // True, so that the title button can be tapped; a test of the disabled button has to override
    // this.
    bool gridViewShouldEnableGridTitleButton(TSGridView&) override { return true; }
    void gridViewTitleButtonTapped(TSGridView&, TSButton*) override { }
    QString gridViewBackButtonTitle(TSGridView&) override { return QString(); }
    void gridViewDidTapBackButton(TSGridView&, TSButton*) override { }
    void gridViewDidLongPressBackButton(TSGridView&, TSButton*) override { }
    void gridViewDidTapSidebarButton(TSGridView&) override { }
    // Empty here, so a press of the reload button goes unnoticed unless a fake counts it.
    void gridViewDidTapReloadButton(TSGridView&) override { }
    void gridViewDidRequestLoadMore(TSGridView&) override { }
    void gridViewDidTapShowFlipHint(TSGridView&) override { }
    void gridViewDidTapShowNextPage(TSGridView&) override { }
    void gridViewDidDismissSocialPopover(TSGridView&) override { }
    void gridViewDidTapSubscribeButton(TSGridView&) override { }
    void gridViewDidTapComposeButton(TSGridView&) override { }
    void gridViewDidTapShowNewStoriesButton(TSGridView&) override { }
    void gridViewDidTapShowFriends(TSGridView&) override { }
    void gridViewDidTapPromotedActionButtonForItem(TSGridView&, const std::shared_ptr<TSItem>&) override { }
    // Asked before every change of the selected view (null: back to the grid); NO cancels it.
    bool gridViewShouldSelectItemView(TSGridView&, TSItemView* /*view*/) override { return true; }
    // Told after the change, with the same null for going back to the grid as in the question
    // above. The flag says whether the change is animated.
    void gridViewDidSelectItemView(TSGridView&, TSItemView* /*view*/, bool /*animated*/) override { }
    void gridViewDidUpdateLayout(TSGridView&) override { }
    void gridViewDidRemoveOnDeckView(TSGridView&) override { }
    // False leaves each item view in its feed as far as the page knows.
    bool gridViewItemViewIsRemovedFromFeed(TSGridView&, TSItemView&) override { return false; }
    // An item's number in a numbered section, or kNotFound.
    std::uint32_t gridViewDisplayedIndexOfItem(TSGridView&, const std::shared_ptr<TSItem>&) override
    {
        // A value that cannot be mistaken for a position, as 0 could be.
        return kNotFound;
    }
    void gridViewDidSelectSection(
        TSGridView&, const std::shared_ptr<TSSection>&, TSItemView* /*from*/) override
    {
    }
    void gridViewDidSelectProfileSection(TSGridView&, const std::shared_ptr<TSSection>&) override { }
    void gridViewDidTapShowAllItemsForSection(TSGridView&, const std::shared_ptr<TSSection>&) override { }
    void gridViewDidTapShowSectionForItem(TSGridView&, const std::shared_ptr<TSItem>&) override { }
    void gridViewDidTapShowSectionForAuthorOfItem(TSGridView&, const std::shared_ptr<TSItem>&) override { }
    void gridViewDidTapSignOutForAccount(TSGridView&, const QString& /*account*/) override { }
    void gridViewDidRequestNavigationToItem(TSGridView&, const std::shared_ptr<TSItem>&) override { }
    void gridViewSignInButtonTapped(TSGridView&, const QString& /*serviceName*/) override { }
    void gridViewDidTapSearchButton(TSGridView&, TSButton*, TSGridPageHeader&) override { }
    // Zero reserves no width for a focused search bar.
    float gridViewFocusedSearchBarWidth(TSGridView&) override { return 0; }
    // Items are not marked as read here; a fake that checks this has to keep the list itself.
    void gridViewMarkItemsReadIfNeeded(TSGridView&, const TSItemList&) override { }
    void gridViewTryLogDisplayedItems(TSGridView&, const TSItemList&, const std::shared_ptr<TSFeed>&) override
    {
    }
    // The section's running view event, handed to item views for their own events.
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForGridView(TSGridView&) override { return nullptr; }
    void gridViewItemViewDidUpdateLeafbookPageCount(TSGridView&, TSItemView&, std::int32_t) override { }
    void gridViewItemViewDidUpdateLeafbookPageIndex(TSGridView&, TSItemView&, std::uint32_t) override { }
    void gridViewDidBecomeSelected(TSGridView&) override { }
    // With no slideshow playing, the page behaves as it does under a person's hand.
    bool gridViewIsSlideshowPlaying(TSGridView&) override { return false; }
};
