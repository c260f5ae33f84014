// TSNanoTimelineViewController: the flip engine's data source and delegate.
#include "TSNanoTimelineViewController.h"

#include "TSNanoPullToRefreshView.h"
#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineAdPageView.h"
#include "TSNanoTimelineFranchiseView.h"
#include "TSNanoTimelineGridView.h"
#include "TSNanoTimelineInterstitialPageView.h"
#include "TSNanoTimelineItemView.h"
#include "TSNanoTimelineSectionPreviewPageView.h"
#include "TSNanoTimelineViewControllerDelegate.h"
#include "TSNanoTimelineWebItemPageView.h"
#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "images/TSImageCache.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "ui/TSBoundedInteractionIgnoring.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Supplies the flip engine with page views and answers its events. View indexes follow pages_,
// with one more at the end when a progress page is shown, and viewForPage builds the view for
// whichever index is asked for. Guards decide whether a turn may start; the flip and rest
// callbacks then log, mark pages read, load images and carry out updates that were put off. State
// passes between the callbacks in one-shot flags, such as the one a flip to the top leaves for the
// next rest.
constexpr std::uint32_t kNanoFlipAuthorImageSize = 100;
constexpr std::uint32_t kNanoFlipContentImageSize = 240;
// The hold on touches before the hint is computed from this delay plus a slack, so changing it
// moves both.
constexpr double kNanoFlipHintDelay = 1.0;

using NanoPageViewMaker = std::shared_ptr<TSNanoTimelineGridView> (*)();

// Gives the table below one plain function per view type, all with the same signature, so a
// function pointer can stand in for a constructor.
template <typename T> std::shared_ptr<TSNanoTimelineGridView> nanoMakePageView()
{
    return std::make_shared<T>();
}

// The page view of each page class, by the page's exact class.
const QHash<QString, NanoPageViewMaker>& nanoPageViewMakers()
{
    // Built on first use and kept. A page of a derived class is not matched by its base's entry
    // and needs one of its own.
    static const QHash<QString, NanoPageViewMaker> makers {
        { QStringLiteral("TSGridPage"), &nanoMakePageView<TSNanoTimelineGridView> },
        { QStringLiteral("TSFranchisePage"), &nanoMakePageView<TSNanoTimelineFranchiseView> },
        { QStringLiteral("TSSectionPreviewPage"), &nanoMakePageView<TSNanoTimelineSectionPreviewPageView> },
        { QStringLiteral("TSAppCoverPage"), &nanoMakePageView<TSNanoTimelineInterstitialPageView> },
        { QStringLiteral("TSWebItemPage"), &nanoMakePageView<TSNanoTimelineWebItemPageView> },
        { QStringLiteral("TSAdPage"), &nanoMakePageView<TSNanoTimelineAdPageView> },
    };
    return makers;
}

// The returned image is dropped, as the call is made for its effect on the shared cache. Null is
// skipped here so that callers need not test for it.
void nanoPrefetchImage(const std::shared_ptr<TSRemoteImage>& image, std::uint32_t size)
{
    if (image)
        (void)TSImageCache::sharedCache()->imageForRemoteImage(image, size);
}

void nanoPrefetchImageForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    nanoPrefetchImage(item->authorImage(), kNanoFlipAuthorImageSize);
    if (auto source = item->primarySourceItem())
        nanoPrefetchImage(source->authorImage(), kNanoFlipAuthorImageSize);
    // An album asks for its members' pictures and not for a content picture of its own, so one
    // with 6 members makes up to 6 requests. The author pictures above are requested either way.
    if (auto album = std::dynamic_pointer_cast<TSAlbum>(item)) {
        for (const auto& member : album->items())
            if (member)
                nanoPrefetchImage(member->contentImage(), kNanoFlipContentImageSize);
    } else {
        nanoPrefetchImage(item->contentImage(), kNanoFlipContentImageSize);
    }
}

} // namespace

// Three pages and a progress page make 4 views, index 3 being the progress page. With neither
// pages nor progress page the count is still 1, so the engine has a view to show, though its page
// is null.
std::int32_t TSNanoTimelineViewController::numberOfViews() const
{
    const auto count
        = std::int32_t(pages_.size()) + (progressPageStyle_ != TSNanoTimelineProgressPageStyle::None ? 1 : 0);
    return std::max(count, 1);
}

std::shared_ptr<platform::View> TSNanoTimelineViewController::viewForIndex(std::int32_t index)
{
    // The index may lie past the last page, for the progress view or an empty timeline. The page
    // is then null and viewForPage falls back to a plain grid.
    auto view = viewForPage(pageForViewIndex(index), index);
    if (view && flipViewController_)
        view->setFrame(flipViewController_->view()->bounds());
    return view;
}

TSFlipIndexSet TSNanoTimelineViewController::visibleIndexesForFlipViewController(TSFlipViewController&)
{
    // An ad's page can be turned to only once its picture is here for the way the screen stands.
    const auto orientation = platform::Application::shared().statusBarOrientation();
    TSFlipIndexSet indexes;
    // Indexes are left out, not renumbered: if index 2 of 4 is an ad that has not loaded, the set
    // is {0, 1, 3}. An index without an ad gets in at once.
    for (std::int32_t i = 0; i < numberOfViews(); ++i) {
        const auto ad = adFromPage(pageForViewIndex(i));
        if (!ad || ad->isLoadedForInterfaceOrientation(orientation))
            indexes.insert(i);
    }
    return indexes;
}

QString TSNanoTimelineViewController::uniqueIdentifierForIndex(std::int32_t index)
{
    // The snapshot cache names its files after a digest of this, never after the text itself.
    auto page = pageForViewIndex(index);
    return page ? page->identifier() : QString();
}

QString TSNanoTimelineViewController::uniqueSectionIdentifier()
{
    auto section = selectedFeed_ ? selectedFeed_->section() : nullptr;
    return section ? section->identifier() : QString();
}

// Accepts any index and gives null outside the pages, so callers such as the image preloading may
// step past either end.
std::shared_ptr<TSPage> TSNanoTimelineViewController::pageForViewIndex(std::int32_t index) const
{
    if (index < 0 || std::size_t(index) >= pages_.size())
        return nullptr;
    return pages_[std::size_t(index)];
}

// Pages are compared by pointer, so an equal page that was built anew counts as not found.
std::int32_t TSNanoTimelineViewController::viewIndexForPage(const std::shared_ptr<TSPage>& page) const
{
    auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? kTSFlipIndexNotFound : std::int32_t(found - pages_.begin());
}

// Gives the first page that lists this very object. The comparison is by pointer here too, and a
// null item is never found.
std::int32_t TSNanoTimelineViewController::pageIndexForFlattenedItem(
    const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return kTSFlipIndexNotFound;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const auto& items = pages_[i]->items();
        if (std::find(items.begin(), items.end(), item) != items.end())
            return std::int32_t(i);
    }
    return kTSFlipIndexNotFound;
}

// Makes a new view on each call and never returns null: a missing page, or a class without an
// entry in the table, gets the plain grid view.
std::shared_ptr<TSNanoTimelineGridView> TSNanoTimelineViewController::viewForPage(
    const std::shared_ptr<TSPage>& page, std::int32_t index)
{
    std::shared_ptr<TSNanoTimelineGridView> view;
    if (page) {
        const auto& makers = nanoPageViewMakers();
        auto found = makers.constFind(page->className());
        if (found != makers.constEnd()) {
            view = (*found)();
        } else {
            // Named by its class and identity only: a page's description carries its items' texts.
            TS_ASSERT(false,
                QStringLiteral("Couldn't find page view class for %1 %2")
                    .arg(page->className(), page->identifier()));
        }
    }
    if (!view)
        view = std::make_shared<TSNanoTimelineGridView>();
    view->setPage(page);
    view->setFeed(selectedFeed_);
    view->setDelegate(std::static_pointer_cast<TSNanoTimelineGridViewDelegate>(sharedFrom(this)));
    view->setProgressPageStyle(progressPageStyle_);
    view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // A page view made anew under an open drawer would otherwise show all its header buttons
    // again. Only the selected index needs this, since the drawer hangs from that page's header.
    if (isShowingDrawer() && flipViewController_ && index == flipViewController_->selectedIndex())
        view->setHeaderViewHidingStyle(headerButtonHidingStyle_);
    view->setHeaderViewTitleButtonEnabled(headerViewTitleButtonEnabled_);
    view->setHeaderViewFollowButtonUnselectedStyle(0);
    return view;
}

bool TSNanoTimelineViewController::isFullscreenDataSourceView(platform::View* view) const
{
    // The flip shows pages, so a page whose item is zoomed over it counts as well as the item.
    if (auto* grid = dynamic_cast<TSNanoTimelineGridView*>(view))
        return grid->hasZoomedItemView();
    auto* item = dynamic_cast<TSNanoTimelineItemView*>(view);
    return item && item->isZoomed();
}

// No flip controller means false, and so does a null active view, because both casts then give
// null.
bool TSNanoTimelineViewController::isActiveViewFullscreen() const
{
    return flipViewController_ && isFullscreenDataSourceView(flipViewController_->activeView().get());
}

// --- Guards and flips ---

bool TSNanoTimelineViewController::flipViewControllerShouldFlipToTop(TSFlipViewController&)
{
    // A zoomed item or an open drawer settles the matter before the delegate is asked. A missing
    // delegate, or one that gives no answer, means yes.
    if (isActiveViewFullscreen() || isShowingDrawer())
        return false;
    auto d = delegate();
    return !d || d->timelineViewControllerShouldFlipToTop(*this).value_or(true);
}

bool TSNanoTimelineViewController::shouldBeginFlippingWithRecognizer(
    TSFlipViewController&, platform::GestureRecognizer*)
{
    // The drawer belongs to the page it was opened over, so no drag may turn that page away
    // beneath it.
    return !isActiveViewFullscreen() && !isShowingDrawer();
}

bool TSNanoTimelineViewController::shouldBeginSnapshotForView(TSFlipViewController&, platform::View& view)
{
    // The engine's pictures are used again, for the drawer's lid among others, so one with a
    // zoomed item over the page would turn up in the wrong place.
    return !isFullscreenDataSourceView(&view);
}

void TSNanoTimelineViewController::willBeginFlippingFromView(
    TSFlipViewController&, platform::View* fromView, std::int32_t, platform::View* toView, std::int32_t)
{
    // Either side may be missing or be another kind of view, and is then passed over. The target
    // is only told that it could appear; didAppear waits until the flip comes to rest.
    if (auto* from = dynamic_cast<TSNanoTimelineGridView*>(fromView))
        from->willDisappear();
    if (auto* to = dynamic_cast<TSNanoTimelineGridView*>(toView))
        to->couldAppear();
    ts_onResponderChain(this, kTSHideUserFeedbackView);
}

void TSNanoTimelineViewController::didFlipFromIndex(
    TSFlipViewController& controller, std::int32_t fromIndex, std::int32_t toIndex, bool)
{
    auto self = sharedFrom(this);
    if (fromIndex != kTSFlipIndexNotFound) {
        const auto& visible = controller.visiblePageIndexes();
        // A forward flip is counted only when it lands on the next page that can be turned to,
        // even if indexes are skipped. With {0, 1, 3} visible, 1 to 3 counts, while 0 to 3 and 3
        // to 1 do not.
        auto next = visible.upper_bound(fromIndex);
        if (next != visible.end() && *next == toIndex)
            logEventLocally(QStringLiteral("layoutViewFlips"));
    }
    // A turn that falls back onto its own page is not a new view of it, so no impression is
    // logged.
    if (fromIndex != toIndex)
        logPromotedImpressionsForPageAtViewIndex(toIndex);
    tryLoadMoreFromEnd();
    tryPreloadImages();
    // With 5 views, a turn from 4 to 4 is the last page pulled against the end, and page 4 is
    // marked read. One from 2 to 2 was abandoned and marks nothing. In a real turn it is the page
    // left behind that is marked.
    const bool bouncedAtEnd = fromIndex == toIndex && toIndex == controller.numberOfDataSourceViews() - 1;
    if (fromIndex != kTSFlipIndexNotFound && (fromIndex != toIndex || bouncedAtEnd))
        tryMarkPageReadAtPageIndexIfNeeded(fromIndex);
    // A turn leaves the last opened post behind: opening it again makes its detail afresh.
    cachedDetailViewController_.reset();
    if (fromIndex != toIndex && selectedFeed_)
        if (auto d = delegate())
            d->timelineViewControllerTruncateBanner(*this, selectedFeed_->identifier(), 2.0);
}

void TSNanoTimelineViewController::logPromotedImpressionsForPageAtViewIndex(std::int32_t index)
{
    const auto page = pageForViewIndex(index);
    if (!page)
        return;
    const auto ads = TSAdManaging::shared();
    const auto& items = page->items();
    // A pagebox page: a view of its group in the section's event, and the promoted sections' values.
    if (items.size() == 1)
        if (const auto groupItem = std::dynamic_pointer_cast<TSSectionGroupItem>(items.front())) {
            const auto group = groupItem->sectionGroup();
            // This count does not depend on the ad manager, so it is kept even when `ads` is null.
            if (group && sectionViewEventV1_ && selectedFeed_)
                sectionViewEventV1_->incrementViewCountForSidebarSectionGroupList(
                    selectedFeed_->sidebarSectionGroupList(), group->identifier());
            if (ads && group) {
                // Sections report their own values first, then the group reports its own. Empty
                // values are left out.
                for (const auto& section : group->sections()) {
                    const QString value = section
                        ? section->sectionInfo().value(QStringLiteral("impressionValue")).toString()
                        : QString();
                    if (!value.isEmpty())
                        ads->logPromotedContentImpressionWithValueString(value);
                }
                if (!group->impressionValue().isEmpty())
                    ads->logPromotedContentImpressionWithValueString(group->impressionValue());
            }
        }
    if (!ads)
        return;
    // Group items are passed over because they are not reported as single items; a page holding
    // only a group was handled above.
    for (const auto& item : items)
        if (item && !std::dynamic_pointer_cast<TSSectionGroupItem>(item))
            ads->tryLogPromotedContentImpressionForItem(item);
}

void TSNanoTimelineViewController::didComeToRestAtIndex(
    TSFlipViewController&, std::int32_t index, bool finishedAnimation)
{
    auto self = sharedFrom(this);
    // A rest without a finished animation neither counts as a flip nor starts the last page's read
    // timer, but the work below still runs.
    if (finishedAnimation) {
        countFlipAtRest(index);
        tryMarkLastPageReadAfterDelayIfNeeded();
    }
    didViewPageForAds(index);
    // Only one of the two runs at a rest. An update that was put off goes first, and this branch
    // leaves the repagination flag alone for a later rest.
    if (itemsNeedDeferredUpdate_) {
        tryUpdateItemsFromSource();
    } else if (shouldRepaginateAfterFlipToTop_) {
        repaginateAfterFlipToTop();
        shouldRepaginateAfterFlipToTop_ = false;
    }
    // Looked up only after the updates above, so the calls below reach the page view that is
    // selected once they have run.
    auto grid = selectedGridView();
    prioritizeImagesOnPageView(grid);
    if (grid) {
        grid->didAppear();
        grid->tryShowHint();
    }
    tryUpdateFranchiseViewEvent();
    tryLogItemDisplayedUsageEvents();
}

void TSNanoTimelineViewController::didReloadDataWithSelectedIndex(
    TSFlipViewController& controller, std::int32_t)
{
    auto self = sharedFrom(this);
    // At most one turn follows a reload, and the top wins: if both flags are set, the forward one
    // waits for the next reload. Each is cleared before its turn starts, so a reload set off by
    // that turn cannot repeat it. The repagination is left to didComeToRestAtIndex.
    if (needsFlipToTop_) {
        needsFlipToTop_ = false;
        shouldRepaginateAfterFlipToTop_ = true;
        controller.flipToTop();
    } else if (needsFlipForward_) {
        needsFlipForward_ = false;
        controller.flipToNextView();
    } else {
        // No turn was started here, so the image work that normally follows one is done directly.
        prioritizeImagesOnPageView(selectedGridView());
        tryPreloadImages();
        // The page on screen may have become content now that its view shows its items.
        if (adPlacementController_)
            adPlacementController_->tryUpdateMaxViewedContentPageIndex();
    }
    // The item is taken out before the delegate is called, so a reload during that call cannot
    // open it a second time.
    if (auto item = std::exchange(itemToShowDetailsForAfterReload_, nullptr)) {
        if (auto d = delegate())
            d->timelineViewControllerDidSelectItem(*this, item);
        if (selectedFeed_ && selectedFeed_->itemCount() == 1)
            hideTimelineWhenPoppingPreselectedItemDetail_ = true;
    }
}

void TSNanoTimelineViewController::didDragReverseBookendViewToAngle(TSFlipViewController&, float angle)
{
    if (isRefreshingFeed() || !pullToRefreshView_)
        return;
    // The limit is -60 degrees, about -1.05 radians: -1.2 gives Release, while -0.9 gives Pull.
    // Dragging back past the limit restores Pull, so the reader can still change their mind before
    // letting go.
    pullToRefreshView_->setRefreshMode(angle < -std::numbers::pi_v<float> / 3
            ? TSNanoPullToRefreshMode::Release
            : TSNanoPullToRefreshMode::Pull);
}

void TSNanoTimelineViewController::flipViewControllerDidEndDragging(TSFlipViewController&)
{
    // No angle arrives with the end of a drag, so the mode left by its last movement decides
    // whether to reload.
    if (!pullToRefreshView_ || pullToRefreshView_->refreshMode() != TSNanoPullToRefreshMode::Release)
        return;
    tryReloadCurrentFeedUserInitiated(true);
    logEventLocally(QStringLiteral("nanoTimelinePullToRefresh"));
}

// --- Images ahead of time ---

void TSNanoTimelineViewController::tryPreloadImages()
{
    if (!flipViewController_)
        return;
    const std::int32_t selected = flipViewController_->selectedIndex();
    // Loading follows the last direction of travel and covers five indexes, the selected one
    // included. Going backward from 2 gives 2, 1, 0, -1 and -2, and the last two have no page and
    // are skipped.
    const bool backward = flipViewController_->lastFlipDirection() == 1;
    for (std::int32_t i = 0; i <= 4; ++i)
        prefetchImagesForPage(pageForViewIndex(backward ? selected - i : selected + i));
}

void TSNanoTimelineViewController::prefetchImagesForPage(const std::shared_ptr<TSPage>& page)
{
    if (!page)
        return;
    for (const auto& item : page->items())
        nanoPrefetchImageForItem(item);
}

void TSNanoTimelineViewController::prioritizeImagesOnPageView(
    const std::shared_ptr<TSNanoTimelineGridView>& view)
{
    if (!view)
        return;
    // The items are copied now, so the delayed call does not depend on the view still being there.
    platform::DispatchQueue::main()->after(
        0.1, [items = view->items()] { TSImageCache::sharedCache()->prioritizeImageLoadingForItems(items); });
}

// --- Read marks ---

void TSNanoTimelineViewController::tryMarkPageReadAtPageIndexIfNeeded(std::int32_t index)
{
    // While a multiple flip runs, pages only rush past, so none of them is marked as read.
    if (!flipViewController_ || flipViewController_->isMultiFlipAnimationInProgress() || !selectedFeed_)
        return;
    // Cover stories are always marked. Sections of the one service named here are marked only if
    // the preference allows it, and other feeds not at all.
    auto section = selectedFeed_->section();
    const bool marks = selectedFeed_->isCoverStoriesFeed()
        || (section && section->serviceName() == QLatin1String("googlereader")
            && TSPreferences::sharedInstance()->shouldMarkPagesAsReadForGoogleReader());
    auto page = pageForViewIndex(index);
    if (!marks || !page)
        return;
    for (const auto& item : page->items())
        ts_onResponderChain(this, kTSMarkItemReadIfNeeded, item);
}

void TSNanoTimelineViewController::tryMarkLastPageReadAfterDelayIfNeeded()
{
    if (!flipViewController_ || pages_.empty())
        return;
    const std::int32_t selected = flipViewController_->selectedIndex();
    // No forward turn leaves the last page, so the mark made on leaving a page might never come.
    // Resting on it for the set delay counts as reading it instead.
    if (flipViewController_->numberOfDataSourceViews() != selected + 1)
        return;
    platform::DispatchQueue::main()->after(
        TSPreferences::sharedInstance()->markLastPageReadDelay(), [weak = weakFrom(this), selected] {
            auto self = weak.lock();
            // Tested again after the delay: a reader who has turned to another page by then leaves
            // this one unmarked.
            if (self && self->flipViewController_ && self->flipViewController_->selectedIndex() == selected)
                self->tryMarkPageReadAtPageIndexIfNeeded(selected);
        });
}

// --- The flip hint ---

bool TSNanoTimelineViewController::tryShowFlipHint()
{
    auto defaults = platform::UserDefaults::standard();
    if (defaults->boolForKey(QStringLiteral("NanoTimelineHasShownFlipHint")) || pages_.empty()
        || !flipViewController_ || flipViewController_->selectedIndex() != 0 || isShowingDrawer()
        || flipHintIgnoring_)
        return false;
    auto environment = TSUsageEnvironment::current();
    // This return comes before the flag is stored, so the hint is not used up and can still be
    // shown when the screen reader is off.
    if (environment && environment->isVoiceOverRunning())
        return false;
    // Stored when the hint is scheduled, not when it plays, so it is not offered again even if the
    // timeline goes away during the delay.
    defaults->setBool(QStringLiteral("NanoTimelineHasShownFlipHint"), true);
    (void)defaults->synchronize();
    // The touches come back when the hint starts, when the timeline goes, or at the latest after
    // the bound, whichever is first.
    flipHintIgnoring_
        = TSBoundedInteractionIgnoring::begin(kNanoFlipHintDelay + TSBoundedInteractionIgnoring::kSlack);
    platform::DispatchQueue::main()->after(kNanoFlipHintDelay, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->showAnimatedFlipHint();
    });
    return true;
}

void TSNanoTimelineViewController::showAnimatedFlipHint()
{
    // The hold is taken out of the member and ended even when there is no flip controller to play
    // the hint, so touches return in either case.
    if (auto ignoring = std::exchange(flipHintIgnoring_, nullptr))
        ignoring->end();
    if (flipViewController_)
        flipViewController_->showAnimatedFlipHintWithDirection(0);
}

bool TSNanoTimelineViewController::isIgnoringInteractionForFlipHint() const
{
    // A hold may have reached its bound while the member still points to it, so its presence alone
    // does not mean that touches are being ignored.
    return flipHintIgnoring_ && !flipHintIgnoring_->isEnded();
}
