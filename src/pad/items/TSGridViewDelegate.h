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

// What a grid page view tells and asks its owner, the tablet root controller (held weakly). Every
// method has a harmless default so that an owner implements what it cares about; the messages a page
// subclass sends (load more, new stories, all items, navigation to an item) are here too.
class TSGridViewDelegate {
public:
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;

    virtual ~TSGridViewDelegate();

    virtual QString scrubberLeftTextForGridView(TSGridView&) { return QString(); }
    virtual QString scrubberRightTextForGridView(TSGridView&) { return QString(); }
    virtual void gridViewWillSnapshot(TSGridView&) { }
    virtual void gridViewDidSnapshot(TSGridView&) { }
    // NO keeps the page in its cheap-drawing mode.
    virtual bool gridViewIsVisible(TSGridView&) { return false; }
    virtual void gridViewShowActionsForItem(
        TSGridView&, const std::shared_ptr<TSItem>& /*rootItem*/, platform::Point /*location*/, TSItemView&)
    {
    }
    virtual bool gridViewShouldEnableGridTitleButton(TSGridView&) { return true; }
    virtual void gridViewTitleButtonTapped(TSGridView&, TSButton*) { }
    virtual QString gridViewBackButtonTitle(TSGridView&) { return QString(); }
    virtual void gridViewDidTapBackButton(TSGridView&, TSButton*) { }
    virtual void gridViewDidLongPressBackButton(TSGridView&, TSButton*) { }
    virtual void gridViewDidTapSidebarButton(TSGridView&) { }
    virtual void gridViewDidTapReloadButton(TSGridView&) { }
    virtual void gridViewDidRequestLoadMore(TSGridView&) { }
    virtual void gridViewDidTapShowFlipHint(TSGridView&) { }
    virtual void gridViewDidTapShowNextPage(TSGridView&) { }
    virtual void gridViewDidDismissSocialPopover(TSGridView&) { }
    virtual void gridViewDidTapSubscribeButton(TSGridView&) { }
    virtual void gridViewDidTapComposeButton(TSGridView&) { }
    virtual void gridViewDidTapShowNewStoriesButton(TSGridView&) { }
    virtual void gridViewDidTapShowFriends(TSGridView&) { }
    virtual void gridViewDidTapPromotedActionButtonForItem(TSGridView&, const std::shared_ptr<TSItem>&) { }
    // Asked before every change of the selected view (null: back to the grid); NO cancels it.
    virtual bool gridViewShouldSelectItemView(TSGridView&, TSItemView* /*view*/) { return true; }
    virtual void gridViewDidSelectItemView(TSGridView&, TSItemView* /*view*/, bool /*animated*/) { }
    virtual void gridViewDidUpdateLayout(TSGridView&) { }
    virtual void gridViewDidRemoveOnDeckView(TSGridView&) { }
    virtual bool gridViewItemViewIsRemovedFromFeed(TSGridView&, TSItemView&) { return false; }
    // An item's number in a numbered section, or kNotFound.
    virtual std::uint32_t gridViewDisplayedIndexOfItem(TSGridView&, const std::shared_ptr<TSItem>&)
    {
        return kNotFound;
    }
    virtual void gridViewDidSelectSection(
        TSGridView&, const std::shared_ptr<TSSection>&, TSItemView* /*from*/)
    {
    }
    virtual void gridViewDidSelectProfileSection(TSGridView&, const std::shared_ptr<TSSection>&) { }
    virtual void gridViewDidTapShowAllItemsForSection(TSGridView&, const std::shared_ptr<TSSection>&) { }
    virtual void gridViewDidTapShowSectionForItem(TSGridView&, const std::shared_ptr<TSItem>&) { }
    virtual void gridViewDidTapShowSectionForAuthorOfItem(TSGridView&, const std::shared_ptr<TSItem>&) { }
    virtual void gridViewDidTapSignOutForAccount(TSGridView&, const QString& /*account*/) { }
    virtual void gridViewDidRequestNavigationToItem(TSGridView&, const std::shared_ptr<TSItem>&) { }
    virtual void gridViewSignInButtonTapped(TSGridView&, const QString& /*serviceName*/) { }
    virtual void gridViewDidTapSearchButton(TSGridView&, TSButton*, TSGridPageHeader&) { }
    virtual float gridViewFocusedSearchBarWidth(TSGridView&) { return 0; }
    virtual void gridViewMarkItemsReadIfNeeded(TSGridView&, const TSItemList&) { }
    virtual void gridViewTryLogDisplayedItems(TSGridView&, const TSItemList&, const std::shared_ptr<TSFeed>&)
    {
    }
    // The section's running view event, handed to item views for their own events.
    virtual std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForGridView(TSGridView&) { return nullptr; }
    virtual void gridViewItemViewDidUpdateLeafbookPageCount(TSGridView&, TSItemView&, std::int32_t) { }
    virtual void gridViewItemViewDidUpdateLeafbookPageIndex(TSGridView&, TSItemView&, std::uint32_t) { }
    virtual void gridViewDidBecomeSelected(TSGridView&) { }
    virtual bool gridViewIsSlideshowPlaying(TSGridView&) { return false; }
};
