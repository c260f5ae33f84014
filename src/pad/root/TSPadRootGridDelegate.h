#pragma once

#include "pad/items/TSGridViewDelegate.h"
#include "platform/base/Object.h"

#include <cstdint>
#include <memory>

class TSPadItemPaging;
class TSPadRootGridDelegateHost;

// The tablet root's answers to its section pages: whether an item may open or close and what opening
// and closing it sets going, the page buttons, and the usage of displayed and tapped items. The root
// is each page's delegate and hands it these messages; the answers that belong to other parts of the
// root (back button, popovers, action sheet, search, snapshots, section navigation) are the root's
// own. Main thread only.
class TSPadRootGridDelegate : public platform::Object {
public:
    // The usage origin of a sign-in started from a page.
    inline static const QString kSignInUsageOrigin = QStringLiteral("usageSocialLoginOriginExcerpt");
    // Keys of the section's view events.
    inline static const QString kTotalFlipCountKey = QStringLiteral("totalFlipCount");
    inline static const QString kItemTappedCountKey = QStringLiteral("itemTappedCount");
    inline static const QString kItemDisplayedCountKey = QStringLiteral("itemDisplayedCount");
    // Where the items already reported as displayed in this section view are kept on its V2 event.
    inline static const QString kDisplayedItemsInfoKey = QStringLiteral("eventInfo");
    static constexpr std::uint32_t kItemsTappedEventDataKey = 20;
    static constexpr std::uint32_t kItemsDisplayedEventDataKey = 21;

    TSPadRootGridDelegate(TSPadRootGridDelegateHost& host, TSPadItemPaging& itemPaging);
    ~TSPadRootGridDelegate() override;

    QString className() const override { return QStringLiteral("TSPadRootGridDelegate"); }

    // --- Item selection ---------------------------------------------------------------------------
    bool gridViewShouldSelectItemView(TSGridView& gridView, TSItemView* view);
    void gridViewDidSelectItemView(TSGridView& gridView, TSItemView* view, bool animated);
    void gridViewDidUpdateLayout(TSGridView& gridView);
    bool gridViewItemViewIsRemovedFromFeed(TSGridView& gridView, TSItemView& view);
    std::uint32_t gridViewDisplayedIndexOfItem(TSGridView& gridView, const std::shared_ptr<TSItem>& item);
    void gridViewItemViewDidUpdateLeafbookPageCount(
        TSGridView& gridView, TSItemView& view, std::int32_t count);
    void gridViewItemViewDidUpdateLeafbookPageIndex(
        TSGridView& gridView, TSItemView& view, std::uint32_t index);
    void gridViewDidBecomeSelected(TSGridView& gridView);

    // --- Page buttons -----------------------------------------------------------------------------
    void gridViewDidTapSidebarButton(TSGridView& gridView);
    void gridViewDidTapReloadButton(TSGridView& gridView);
    void gridViewDidRequestLoadMore(TSGridView& gridView);
    void gridViewDidTapShowFlipHint(TSGridView& gridView);
    void gridViewDidTapShowNextPage(TSGridView& gridView);
    void gridViewDidDismissSocialPopover(TSGridView& gridView);
    void gridViewDidTapSubscribeButton(TSGridView& gridView);
    void gridViewDidTapComposeButton(TSGridView& gridView);
    void gridViewDidTapShowNewStoriesButton(TSGridView& gridView);
    void gridViewDidTapShowFriends(TSGridView& gridView);
    void gridViewDidTapPromotedActionButtonForItem(TSGridView& gridView, const std::shared_ptr<TSItem>& item);
    void gridViewSignInButtonTapped(TSGridView& gridView, const QString& serviceName);

    // --- Read marks and usage ---------------------------------------------------------------------
    void gridViewMarkItemsReadIfNeeded(TSGridView& gridView, const TSItemList& items);
    void gridViewTryLogDisplayedItems(
        TSGridView& gridView, const TSItemList& items, const std::shared_ptr<TSFeed>& feed);
    std::shared_ptr<TSUsageEventV1> sectionViewEventV1ForGridView(TSGridView& gridView);
    // Reports each displayed item of the feed once per section view, and keeps the counts of the
    // section's view events at the number reported.
    void tryLogItemDisplayedUsageEventsForItems(const TSItemList& items, const std::shared_ptr<TSFeed>& feed);

private:
    TSPadRootGridDelegateHost& host_;
    TSPadItemPaging& itemPaging_;
};
