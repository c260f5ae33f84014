#pragma once

#include "layout/TSPageEntry.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSButton;
class TSFeed;
class TSGridPageHeader;
class TSGridView;
class TSItem;
class TSItemView;
class TSSection;
class TSUsageEventV1;

namespace platform {
class Object;
}

// What a grid page view tells and asks its owner, the tablet root controller (held weakly). The root
// is its one owner and answers every method; the messages a page subclass sends (load more, new
// stories, all items, navigation to an item) are here too. Tests take defaults from their own base.
class TSGridViewDelegate {
public:
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;

    virtual ~TSGridViewDelegate();

    virtual QString scrubberLeftTextForGridView(TSGridView&) = 0;
    virtual QString scrubberRightTextForGridView(TSGridView&) = 0;
    virtual void gridViewWillSnapshot(TSGridView&) = 0;
    virtual void gridViewDidSnapshot(TSGridView&) = 0;
    // NO keeps the page in its cheap-drawing mode.
    virtual bool gridViewIsVisible(TSGridView&) = 0;
    virtual void gridViewShowActionsForItem(
        TSGridView&, const std::shared_ptr<TSItem>& rootItem, platform::Point location, TSItemView&)
        = 0;
    virtual bool gridViewShouldEnableGridTitleButton(TSGridView&) = 0;
    virtual void gridViewTitleButtonTapped(TSGridView&, TSButton*) = 0;
    virtual QString gridViewBackButtonTitle(TSGridView&) = 0;
    virtual void gridViewDidTapBackButton(TSGridView&, TSButton*) = 0;
    virtual void gridViewDidLongPressBackButton(TSGridView&, TSButton*) = 0;
    virtual void gridViewDidTapSidebarButton(TSGridView&) = 0;
    virtual void gridViewDidTapReloadButton(TSGridView&) = 0;
    virtual void gridViewDidRequestLoadMore(TSGridView&) = 0;
    virtual void gridViewDidTapShowFlipHint(TSGridView&) = 0;
    virtual void gridViewDidTapShowNextPage(TSGridView&) = 0;
    virtual void gridViewDidDismissSocialPopover(TSGridView&) = 0;
    virtual void gridViewDidTapSubscribeButton(TSGridView&) = 0;
    virtual void gridViewDidTapComposeButton(TSGridView&) = 0;
    virtual void gridViewDidTapShowNewStoriesButton(TSGridView&) = 0;
    virtual void gridViewDidTapShowFriends(TSGridView&) = 0;
    virtual void gridViewDidTapPromotedActionButtonForItem(TSGridView&, const std::shared_ptr<TSItem>&) = 0;
    // Asked before every change of the selected view (null: back to the grid); NO cancels it.
    virtual bool gridViewShouldSelectItemView(TSGridView&, TSItemView* view) = 0;
    virtual void gridViewDidSelectItemView(TSGridView&, TSItemView* view, bool animated) = 0;
    virtual void gridViewDidUpdateLayout(TSGridView&) = 0;
    virtual void gridViewDidRemoveOnDeckView(TSGridView&) = 0;
    virtual bool gridViewItemViewIsRemovedFromFeed(TSGridView&, TSItemView&) = 0;
    // An item's number in a numbered section, or kNotFound.
    virtual std::uint32_t gridViewDisplayedIndexOfItem(TSGridView&, const std::shared_ptr<TSItem>&) = 0;
    virtual void gridViewDidSelectSection(TSGridView&, const std::shared_ptr<TSSection>&, TSItemView* from)
        = 0;
    virtual void gridViewDidSelectProfileSection(TSGridView&, const std::shared_ptr<TSSection>&) = 0;
    virtual void gridViewDidTapShowAllItemsForSection(TSGridView&, const std::shared_ptr<TSSection>&) = 0;
    virtual void gridViewDidTapShowSectionForItem(TSGridView&, const std::shared_ptr<TSItem>&) = 0;
    virtual void gridViewDidTapShowSectionForAuthorOfItem(TSGridView&, const std::shared_ptr<TSItem>&) = 0;
    // The account's service name.
    virtual void gridViewDidTapSignOutForAccount(TSGridView&, const QString& account) = 0;
    virtual void gridViewDidRequestNavigationToItem(TSGridView&, const std::shared_ptr<TSItem>&) = 0;
    virtual void gridViewSignInButtonTapped(TSGridView&, const QString& serviceName) = 0;
    virtual void gridViewDidTapSearchButton(TSGridView&, TSButton*, TSGridPageHeader&) = 0;
    virtual float gridViewFocusedSearchBarWidth(TSGridView&) = 0;
    virtual void gridViewMarkItemsReadIfNeeded(TSGridView&, const TSItemList&) = 0;
    virtual void gridViewTryLogDisplayedItems(TSGridView&, const TSItemList&, const std::shared_ptr<TSFeed>&)
        = 0;
    // The section's running view event, handed to item views for their own events.
    virtual std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForGridView(TSGridView&) = 0;
    virtual void gridViewItemViewDidUpdateLeafbookPageCount(TSGridView&, TSItemView&, std::int32_t) = 0;
    virtual void gridViewItemViewDidUpdateLeafbookPageIndex(TSGridView&, TSItemView&, std::uint32_t) = 0;
    virtual void gridViewDidBecomeSelected(TSGridView&) = 0;
    // Whether the section's slideshow runs (the header's play button shows pause).
    virtual bool gridViewIsSlideshowPlaying(TSGridView&) = 0;
};
