/*
 * Lets the ad placement read and replace the tablet root's page lists and ask whether a turn, a
 * layout animation or a rotation is under way. Two lists are served: the content pages of the
 * section, which live in the root's page sequence, and the item pages, which live in its item
 * paging. Their indexes are not interchangeable. Calls for the flip view, the usage events and the
 * selected item's view do nothing or answer null or false when the root has no such object.
 */
#include "TSPadRootViewControllerAdsHost.h"

#include "app/TSAdVideoViewController.h"

#include "TSPadItemPaging.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootUsageEvents.h"
#include "TSPadRootViewController.h"

#include "flip/TSFlipViewController.h"
#include "layout/TSEndCardPage.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "platform/ui/Application.h"

TSPadRootViewControllerAdsHost::TSPadRootViewControllerAdsHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

void TSPadRootViewControllerAdsHost::setContentPages(std::vector<std::shared_ptr<TSPage>> pages)
{
    root_.setContentPages(std::move(pages));
}

// Turns the root's overall page index into an index into the content pages. Empty when nothing is
// selected or when the selected page has no content index.
std::optional<std::uint32_t> TSPadRootViewControllerAdsHost::selectedContentPageIndex() const
{
    const auto selected = root_.selectedPageIndex();
    return selected ? root_.pageSequence().itemPageIndexForIndex(*selected) : std::nullopt;
}

std::int32_t TSPadRootViewControllerAdsHost::endCardPageStyle() const
{
    return static_cast<std::int32_t>(root_.endCardPageStyle());
}

// Takes an overall page index, not a content index, and converts it before the page is looked up.
// An index outside the content answers false.
bool TSPadRootViewControllerAdsHost::isEndCardPageViewAtIndex(std::uint32_t pageIndex) const
{
    const auto content = root_.pageSequence().itemPageIndexForIndex(pageIndex);
    return content
        && std::dynamic_pointer_cast<TSEndCardPage>(root_.pageSequence().pageAtItemPageIndex(*content));
}

void TSPadRootViewControllerAdsHost::updateCachedPagesPreservingAdjacentPages(bool preserveAdjacentPages)
{
    root_.updateCachedPagesPreservingAdjacentPages(preserveAdjacentPages);
}

void TSPadRootViewControllerAdsHost::setFlipViewControllerNeedsReloadData()
{
    if (auto engine = root_.flipViewController())
        engine->setNeedsReloadData();
}

void TSPadRootViewControllerAdsHost::noteDataSourceNumberOfViewsChanged()
{
    if (auto engine = root_.flipViewController())
        engine->noteDataSourceNumberOfViewsChanged();
}

// Precondition for the item page calls here: the root has its item paging, which they use
// directly.
std::vector<std::shared_ptr<TSPage>> TSPadRootViewControllerAdsHost::itemPages() const
{
    return root_.itemPaging()->itemPages();
}

void TSPadRootViewControllerAdsHost::setItemPages(std::vector<std::shared_ptr<TSPage>> pages)
{
    root_.itemPaging()->setItemPages(std::move(pages));
}

std::optional<std::uint32_t> TSPadRootViewControllerAdsHost::selectedItemPageIndex() const
{
    return root_.itemPaging()->itemSelectedPageIndex();
}

// The pair is first index and length, not first and last: location 4 with length 3 gives {4, 3},
// which covers pages 4 to 6. An item without a location gives an empty result, not a zero-length
// range.
std::optional<std::pair<std::uint32_t, std::uint32_t>> TSPadRootViewControllerAdsHost::itemPageRangeForItem(
    const std::shared_ptr<TSItem>& item) const
{
    const auto range = root_.itemPaging()->itemPageRangeForItem(item);
    if (!range.location)
        return std::nullopt;
    return std::make_pair(*range.location, range.length);
}

bool TSPadRootViewControllerAdsHost::hasSelectedItemFinishedLoading() const
{
    return root_.itemPaging()->didSelectedItemViewFinishLoading();
}

// Asks for the view and drops the returned one; the call is made for its effect on the item
// paging.
void TSPadRootViewControllerAdsHost::preloadItemPageViewAtPageIndex(std::uint32_t itemPageIndex)
{
    root_.itemPaging()->itemPageViewAtPageIndex(itemPageIndex);
}

bool TSPadRootViewControllerAdsHost::isCurrentlyFlipping() const
{
    return root_.flipViewController() && root_.flipViewController()->isCurrentlyFlipping();
}

// A fold turn is told by the presence of its flip view, apart from the flip view controller's own
// state. A caller that must wait for any turn has to ask both this and isCurrentlyFlipping.
bool TSPadRootViewControllerAdsHost::isFoldFlipping() const
{
    return root_.flipping() && root_.flipping()->flipView();
}

bool TSPadRootViewControllerAdsHost::isSelectedGridViewAnimatingLayout() const
{
    auto grid = root_.selectedGridView();
    return grid && grid->isAnimatingLayout();
}

bool TSPadRootViewControllerAdsHost::isRotating() const
{
    return root_.isRotatingInterface();
}

platform::InterfaceOrientation TSPadRootViewControllerAdsHost::statusBarOrientation() const
{
    return platform::Application::shared().statusBarOrientation();
}

std::shared_ptr<TSUsageEventV2> TSPadRootViewControllerAdsHost::sectionViewEventV2() const
{
    return root_.usageEvents() ? root_.usageEvents()->sectionViewEventV2() : nullptr;
}

void TSPadRootViewControllerAdsHost::presentAdVideo(const platform::URL& url, const std::shared_ptr<TSAd>& ad)
{
    root_.presentNestedModalViewController(TSAdVideoViewController::create(url, ad), true);
}

void TSPadRootViewControllerAdsHost::displayWebViewWithURL(const platform::URL& url)
{
    root_.displayWebViewWithURL(url);
}

void TSPadRootViewControllerAdsHost::openAllowedOwnCommandURL(const platform::URL& url)
{
    root_.openURLFromInside(url);
}

std::shared_ptr<TSUsageEventV2> TSPadRootViewControllerAdsHost::selectedItemViewEventV2() const
{
    const auto itemView = root_.selectedItemView();
    return itemView ? itemView->selectedViewEventV2() : nullptr;
}
