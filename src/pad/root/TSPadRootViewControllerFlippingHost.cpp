/*
 * Gives the page-flipping code its view of the root view controller. Plain questions and commands
 * go on to the root or to the part that owns the state, such as the item paging, the popovers or
 * the contents flow, and answers come from their current state. Overlays are handled by kind,
 * through one method that tells whether a kind is shown and a matching one that closes it. When a
 * flip ends, other methods restore an item from the back history, count the turn in the section's
 * usage events, and set off hints, ad impressions and first-launch events.
 */
#include "TSPadRootViewControllerFlippingHost.h"

#include "notifications/TSHintPresentationController.h"

#include "TSPadComposeOverlay.h"
#include "TSPadFullscreenWeb.h"
#include "TSPadItemPaging.h"
#include "TSPadRootAdPlacement.h"
#include "TSPadRootPopovers.h"
#include "TSPadRootTOCEditing.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootViewController.h"
#include "TSPadSearchAndGuide.h"

#include "TSPadRootScrubber.h"
#include "TSPadRootTOCPageView.h"
#include "TSPadRootUsageEvents.h"
#include "ads/TSAdManaging.h"
#include "ads/TSMeterInterstitialPageView.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "layout/TSMeterInterstitialPage.h"
#include "layout/TSSelectedItemPage.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "pad/root/TSPadRootLightboxes.h"
#include "toc/TSPageboxView.h"
#include "toc/TSScrubberView.h"
#include "toc/TSTOCView.h"
#include "ui/TSHinting.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

namespace {

// The counters of the section's view event that a turn moves.
const QString kTotalFlipCountKey = QStringLiteral("totalFlipCount");
// Moved in addition to the total, for a turn made with an item open that lands outside that item's
// view.
const QString kSelectedFlipCountKey = QStringLiteral("selectedFlipCount");
// Moved only when there is no V2 section event; otherwise the V2 event's own flip count takes the
// turn.
const QString kFlipCountKey = QStringLiteral("flipCount");
// Holds the deepest page reached, counted from one. It is raised to a new maximum and not
// incremented.
const QString kMaxSectionDepthKey = QStringLiteral("maxSectionDepth");

// A contents page can be either of two view classes. A null view gives false, so callers may pass
// a missing page.
bool isTOCPage(const platform::View* view)
{
    return dynamic_cast<const TSPadRootTOCPageView*>(view) || dynamic_cast<const TSTOCView*>(view);
}

// A pagebox shown on a section page: a view of its group in the section's event, and the display of
// its open-in-app or download button.
void logPageBoxImpressions(
    TSGridView& grid, TSUsageSectionViewEventV1* v1, const std::shared_ptr<TSFeed>& feed)
{
    // Null when the pagebox shows something other than a section group. The view count and the ad
    // impressions are then left out, but the button event below is still logged.
    const auto group = std::dynamic_pointer_cast<TSSectionGroup>(grid.pageBoxGroup());
    if (v1 && feed && group)
        v1->incrementViewCountForSidebarSectionGroupList(
            feed->sidebarSectionGroupList(), group->identifier());
    if (const auto pagebox = std::dynamic_pointer_cast<TSPageboxView>(grid.pageBoxView())) {
        const auto style = pagebox->linkButtonStyle();
        const auto logger = TSUsageLogger::sharedLoggerIfCreated();
        // Other button styles lead to no app, so no display event is logged for them.
        if (logger && (style == TSPageboxView::DownloadAppLink || style == TSPageboxView::OpenAppLink)) {
            logger->tryAddUsageEvent(TSUsageFactoryV2::displayThirdPartyDownloadOrOpenButtonEventForService(
                QStringLiteral("twitter"),
                style == TSPageboxView::DownloadAppLink ? QStringLiteral("download_app")
                                                        : QStringLiteral("open_app"),
                QStringLiteral("pagebox"), QStringLiteral("section")));
        }
    }
    // The promoted sections' impression values go to the ad manager.
    const auto ads = TSAdManaging::shared();
    if (!ads || !group)
        return;
    // Entries may be null; such a section yields an empty value and is passed over like one
    // without an impression value.
    for (const auto& section : group->sections()) {
        const QString value = section
            ? section->sectionInfo().value(QStringLiteral("impressionValue")).toString()
            : QString();
        if (!value.isEmpty())
            ads->logPromotedContentImpressionWithValueString(value);
    }
    // The group's own value is reported besides those of its sections: a group with a value and
    // three sections, one of which has a value, gives two impressions.
    if (!group->impressionValue().isEmpty())
        ads->logPromotedContentImpressionWithValueString(group->impressionValue());
}

} // namespace

// The root is kept by reference, so it has to outlive this host.
TSPadRootViewControllerFlippingHost::TSPadRootViewControllerFlippingHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

TSPadRootFlippingHost::Index TSPadRootViewControllerFlippingHost::selectedPageIndex() const
{
    // The interface returns a plain index, so having no selection becomes kNotFound. Callers must
    // compare with that before using the result as a page number.
    return root_.selectedPageIndex().value_or(TSPadRootViewController::kNotFound);
}

void TSPadRootViewControllerFlippingHost::setSelectedPageView(const std::shared_ptr<platform::View>& view)
{
    root_.setSelectedPageView(view);
}

void TSPadRootViewControllerFlippingHost::setSelectedPageIndex(Index index)
{
    root_.setSelectedPageIndex(index);
}

std::shared_ptr<platform::View> TSPadRootViewControllerFlippingHost::viewAtPageIndex(Index index)
{
    return root_.viewAtPageIndex(index);
}

std::optional<TSPadRootFlippingHost::Index> TSPadRootViewControllerFlippingHost::indexOfPageView(
    const platform::View* view) const
{
    return root_.indexOfPageView(view);
}

std::shared_ptr<TSGridView> TSPadRootViewControllerFlippingHost::selectedGridView()
{
    return root_.selectedGridView();
}

// The views are copied out without their page indexes. The caller can walk the result while the
// root's cache changes, and the shared pointers keep the views alive meanwhile.
std::vector<std::shared_ptr<platform::View>> TSPadRootViewControllerFlippingHost::cachedContentPageViews()
{
    std::vector<std::shared_ptr<platform::View>> views;
    for (const auto& [index, view] : root_.viewsForItemPageIndexes())
        views.push_back(view);
    return views;
}

bool TSPadRootViewControllerFlippingHost::isTOCBookendPageEnabled() const
{
    // Without a section the blank page ends the sequence; with one, it is the way into it.
    return root_.contentPages().empty();
}

std::shared_ptr<TSFlipViewController> TSPadRootViewControllerFlippingHost::flipViewController()
{
    return root_.flipViewController();
}

std::shared_ptr<platform::View> TSPadRootViewControllerFlippingHost::rootView()
{
    return root_.view();
}

platform::Rect TSPadRootViewControllerFlippingHost::containerFrame()
{
    return root_.containerFrame();
}

void TSPadRootViewControllerFlippingHost::updateCachedPages()
{
    root_.updateCachedPages();
}

void TSPadRootViewControllerFlippingHost::updateItemsFromSource()
{
    root_.updateItemsFromSource();
}

void TSPadRootViewControllerFlippingHost::loadMoreFromEnd(bool animated)
{
    root_.loadMoreFromEnd(animated);
}

void TSPadRootViewControllerFlippingHost::reloadSelectedSection()
{
    root_.reloadSelectedSection();
}

void TSPadRootViewControllerFlippingHost::hideUserFeedbackView()
{
    root_.hideUserFeedbackView();
}

std::shared_ptr<TSItemView> TSPadRootViewControllerFlippingHost::nextItemView()
{
    return root_.nextItemView();
}

std::shared_ptr<TSItemView> TSPadRootViewControllerFlippingHost::previousItemView()
{
    return root_.previousItemView();
}

// Answers from the live state of the part that owns the overlay. A part that does not exist counts
// as not shown, and so does a kind without a case. Each kind handled here has its counterpart in
// closeOverlay, so a new one needs a case in both.
bool TSPadRootViewControllerFlippingHost::isOverlayShown(Overlay overlay) const
{
    switch (overlay) {
    case Overlay::RootPopover:
        return root_.popoverController() != nullptr;
    case Overlay::PagePopover: {
        // The page's own popovers: a story's social card, the audio controls.
        const auto grid = root_.selectedGridView();
        // Only the selected page is asked; a popover on another page does not count.
        return grid && grid->isPopoverVisible();
    }
    case Overlay::OpenItem:
        return root_.selectedItemView() != nullptr;
    case Overlay::ModalController:
        return root_.isPresentingModal();
    case Overlay::ComposePanel:
        // The overlay object may exist without a panel on screen, so its compose view decides.
        return root_.composeOverlay() && root_.composeOverlay()->composeView() != nullptr;
    case Overlay::FullscreenWebView:
        return root_.hasFullscreenWebView();
    case Overlay::SubsectionPopover:
        return root_.popovers() && root_.popovers()->fssPopoverController() != nullptr;
    case Overlay::QuickSearch:
        return root_.searchAndGuide() && root_.searchAndGuide()->isSearchOverlayPresented();
    case Overlay::ContentGuide:
        return root_.searchAndGuide() && root_.searchAndGuide()->isContentGuideVisible();
    default:
        return false;
    }
}

// Closes the overlay that isOverlayShown reports for the same kind. A part that is missing makes
// the call do nothing, except for the web view, which then falls back to closing the story.
void TSPadRootViewControllerFlippingHost::closeOverlay(Overlay overlay, bool animated)
{
    switch (overlay) {
    case Overlay::RootPopover:
        root_.dismissPopoverAnimated(animated);
        break;
    case Overlay::PagePopover:
        if (auto grid = root_.selectedGridView())
            grid->dismissPopoverAnimated(animated);
        break;
    case Overlay::OpenItem:
        // An open item is the selected view of its grid, so clearing that selection is what closes
        // it.
        if (auto grid = root_.selectedGridView())
            grid->setSelectedView(nullptr, animated);
        break;
    case Overlay::ModalController:
        root_.dismissPresentedViewControllers(animated, {});
        break;
    case Overlay::ComposePanel:
        // Goes through the panel's own escape handling, which takes no animation flag, so the
        // caller's choice is not used.
        if (root_.composeOverlay())
            root_.composeOverlay()->escapeComposeView();
        break;
    // Going back inside the web view is tried first. The story is deselected only if that call
    // returns false or there is no web part, so one close request does not always end with the
    // story closed.
    case Overlay::FullscreenWebView:
        // A story's page that followed a link and has no way back closes with its story.
        if (!root_.fullscreenWeb() || !root_.fullscreenWeb()->goBackFromShownWebViewAnimated(animated))
            if (auto grid = root_.selectedGridView())
                grid->setSelectedView(nullptr, animated);
        break;
    case Overlay::SubsectionPopover:
        // Closes all the popovers held there and not just the subsection one that isOverlayShown
        // tests for.
        if (root_.popovers())
            root_.popovers()->dismissAllPopoversAnimated(animated);
        break;
    case Overlay::QuickSearch:
        if (root_.searchAndGuide())
            root_.searchAndGuide()->removeSearchOverlayAnimated(animated);
        break;
    case Overlay::ContentGuide:
        if (root_.searchAndGuide())
            root_.searchAndGuide()->hideContentGuideAnimated(animated);
        break;
    default:
        break;
    }
}

bool TSPadRootViewControllerFlippingHost::escapeCommonRootView()
{
    // The qualified name calls the base class's version directly. A plain call would be dispatched
    // to an override in the root, which could lead back to this host.
    return root_.TSRootViewController::escapeCurrentView();
}

void TSPadRootViewControllerFlippingHost::setIgnoreAdStateChanges(bool ignore)
{
    if (root_.adPlacement())
        root_.adPlacement()->setIgnoreAdStateChanges(ignore);
}

// Reopens the item that was open when the user left a section, once the flip back to that section
// has ended. The history frame supplies the item, its view event and its pages.
void TSPadRootViewControllerFlippingHost::restoreItemStateAfterFlipIfNeeded()
{
    auto& history = root_.tocFlow()->backHistory();
    // Only looked at here; the frame is taken out of the history at the very end.
    const auto frame = history.itemStateToRestoreAfterFlip();
    if (!frame)
        return;
    // The frame stays set while the item opens, so that its kept pages are not rebuilt meanwhile.
    if (const auto grid = root_.selectedGridView(); grid && frame->selectedItem()) {
        const auto& event = frame->selectedItemViewEvent();
        // The kept event is resumed before it is handed to the grid, so the reopened item goes on
        // with the same event. It may be null, and is then passed on as null.
        if (event)
            event->tryUnpause();
        grid->selectItem(frame->selectedItem(), event);
        const auto& paging = root_.itemPaging();
        // Comes after the item is selected and before the selected page is read, since the page
        // index looked up next must refer to the restored pages.
        paging->restoreItemPagesFromFrame(*frame);
        const auto page = std::dynamic_pointer_cast<TSSelectedItemPage>(
            paging->itemPageAtIndex(paging->itemSelectedPageIndex()));
        // Only an embedded web article is told which of its pages to select. For another kind of
        // item view, or when the current page is not a selected-item page, this step is left out.
        if (auto* article = dynamic_cast<TSEmbeddedWebItemView*>(root_.selectedItemView().get());
            article && page)
            article->setLeafbookPageIndexToSelect(std::uint32_t(page->selectedItemPageIndex()));
    }
    // Taken out even if there was no grid or no item to open, so a frame that could not be used
    // does not come back after the next flip.
    history.takeItemStateToRestoreAfterFlip();
}

void TSPadRootViewControllerFlippingHost::didTapBackButton()
{
    root_.escapeCurrentFeed();
}

// The item page calls here use itemPaging() without a check, so the root must have its item paging
// before any of them is made.
std::shared_ptr<platform::View> TSPadRootViewControllerFlippingHost::nextItemPageView()
{
    return root_.itemPaging()->nextItemPageView();
}

std::shared_ptr<platform::View> TSPadRootViewControllerFlippingHost::previousItemPageView()
{
    return root_.itemPaging()->previousItemPageView();
}

// Null both when there is no next page and when that page is not a grid, so a caller cannot tell
// the two cases apart. The same holds for previousGridView.
std::shared_ptr<TSGridView> TSPadRootViewControllerFlippingHost::nextGridView()
{
    return std::dynamic_pointer_cast<TSGridView>(root_.nextPageView());
}

std::shared_ptr<TSGridView> TSPadRootViewControllerFlippingHost::previousGridView()
{
    return std::dynamic_pointer_cast<TSGridView>(root_.previousPageView());
}

std::shared_ptr<platform::Image> TSPadRootViewControllerFlippingHost::itemSnapshotForCurrentItemPageView()
{
    return root_.itemPaging()->itemSnapshotForCurrentItemPageView();
}

std::shared_ptr<platform::Image> TSPadRootViewControllerFlippingHost::itemSnapshotForNextItemPageView()
{
    return root_.itemPaging()->itemSnapshotForNextItemPageView();
}

std::shared_ptr<platform::Image> TSPadRootViewControllerFlippingHost::itemSnapshotForPreviousItemPageView()
{
    return root_.itemPaging()->itemSnapshotForPreviousItemPageView();
}

std::optional<TSPadRootFlippingHost::Index> TSPadRootViewControllerFlippingHost::itemSelectedPageIndex() const
{
    return root_.itemPaging()->itemSelectedPageIndex();
}

std::optional<TSPadRootFlippingHost::Index> TSPadRootViewControllerFlippingHost::itemNextPageIndex() const
{
    return root_.itemPaging()->itemNextPageIndex();
}

std::optional<TSPadRootFlippingHost::Index> TSPadRootViewControllerFlippingHost::itemPreviousPageIndex() const
{
    return root_.itemPaging()->itemPreviousPageIndex();
}

void TSPadRootViewControllerFlippingHost::setItemSelectedPageIndex(Index index)
{
    root_.itemPaging()->setItemSelectedPageIndex(index);
}

std::optional<TSPadRootFlippingHost::Index>
TSPadRootViewControllerFlippingHost::pageIndexWithinItemOfItemPage(Index index) const
{
    return root_.itemPaging()->pageIndexWithinItemOfItemPage(index);
}

bool TSPadRootViewControllerFlippingHost::itemPagesNeedReload() const
{
    return root_.itemPaging()->itemPagesNeedReload();
}

void TSPadRootViewControllerFlippingHost::tryRecomputeItemPages()
{
    root_.itemPaging()->tryRecomputeItemPages();
}

void TSPadRootViewControllerFlippingHost::setItemPagesNeedReload(bool needsReload)
{
    root_.itemPaging()->setItemPagesNeedReload(needsReload);
}

bool TSPadRootViewControllerFlippingHost::shouldRecomputeItemPages() const
{
    return root_.itemPaging()->shouldRecomputeItemPages();
}

QString TSPadRootViewControllerFlippingHost::itemSnapshotUniqueIdentifierForPageIndex(Index index) const
{
    return root_.itemPaging()->itemSnapshotUniqueIdentifierForPageIndex(index);
}

std::vector<QString> TSPadRootViewControllerFlippingHost::itemSnapshotKeysForItemView(
    const TSItemView& view) const
{
    const QStringList keys = root_.itemPaging()->itemSnapshotKeysForItemView(view);
    // The interface speaks in standard vectors, so the keys are copied over in the same order.
    return std::vector<QString>(keys.begin(), keys.end());
}

void TSPadRootViewControllerFlippingHost::finishSectionEditingAfterFlip()
{
    // The contents flow may be absent, and then there is no editing to finish.
    if (root_.tocFlow())
        root_.tocFlow()->rootFlipDidEnd();
}

bool TSPadRootViewControllerFlippingHost::isDraggingSectionButton() const
{
    // A drag is under way exactly while the editing object holds a dragged button, so no separate
    // flag has to be kept in step.
    return root_.tocFlow() && root_.tocFlow()->editing().dragSectionButton() != nullptr;
}

void TSPadRootViewControllerFlippingHost::updateMagazineViewSubviewOrdering()
{
    root_.updateMagazineViewSubviewOrdering();
}

void TSPadRootViewControllerFlippingHost::cancelPresentedHints()
{
    // Hints belong to a shared controller and not to the root, so this cancels them whoever
    // presented them.
    TSHintPresentationController::sharedPresentationController()->cancelPresentedHints();
}

void TSPadRootViewControllerFlippingHost::tryInsertNextAd()
{
    if (root_.adPlacement())
        root_.adPlacement()->tryInsertNextAd();
}

// Counts one turn in the section's usage events. With an item open only the V1 counters move and
// the method ends early; otherwise the landed page decides what is counted. The landed view must
// not be null while an item view is open, but the other one may be.
void TSPadRootViewControllerFlippingHost::countFlipInSectionViewEvent(
    platform::View* landed, platform::View* other, bool didActuallyFlip, bool itemOpen)
{
    // Turns inside an open item count for the section; the turns that land on another item's pages
    // count as selected flips too.
    const auto v1 = root_.usageEvents() ? root_.usageEvents()->sectionViewEventV1() : nullptr;
    if (itemOpen) {
        if (!v1)
            return;
        v1->incrementValueForKey(kTotalFlipCountKey);
        const auto itemView = root_.selectedItemView();
        // A missing item view counts as landing outside the item, and testing it first keeps a
        // null view from being passed on.
        if (!itemView || !landed->isDescendantOfView(itemView.get()))
            v1->incrementValueForKey(kSelectedFlipCountKey);
        return;
    }
    // Null for pages that are not grids. Such a page can still raise the V1 total, but it has no
    // depth, pagebox or items to report.
    auto* grid = dynamic_cast<TSGridView*>(landed);
    // Landing on the page already selected, as after a turn that fell back, counts nothing here.
    // For a real turn the method therefore has to run while selectedGridView() still returns the
    // old page; once the selection has moved, the two would be equal and the turn would be lost.
    if (landed != root_.selectedGridView().get()) {
        if (v1 && !isTOCPage(landed))
            v1->incrementValueForKey(kTotalFlipCountKey);
        const auto v2 = root_.usageEvents() ? root_.usageEvents()->sectionViewEventV2() : nullptr;
        if ((v2 || v1) && grid) {
            // Arriving from a contents page opens the section and is not a turn within it: the V1
            // total has moved above, but the flip count does not. A null other view is not a
            // contents page, so it does count.
            if (!isTOCPage(other)) {
                if (v2)
                    v2->incrementEventDataValueForKey(TSUsageV2::FlipCount);
                else
                    v1->incrementValueForKey(kFlipCountKey);
            }
            if (v1) {
                // Page index 0 is depth 1. Reaching index 4 stores 5; turning back to index 2
                // gives 3, which is below 5, so the stored value stays.
                const auto depth = std::int64_t(grid->displayedPageIndex()) + 1;
                if (v1->interactionDataValueForKey(kMaxSectionDepthKey).toInt64() < depth)
                    v1->setInteractionDataValue(platform::Value(depth), kMaxSectionDepthKey);
            }
            // Runs each time such a page is landed on, so returning to a page with a pagebox logs
            // its impressions again.
            if (grid->hasPageBox())
                logPageBoxImpressions(*grid, v1.get(), root_.selectedFeed());
            // Group items are left out of this per-item report; a pagebox group's own values are
            // reported by logPageBoxImpressions.
            if (const auto ads = TSAdManaging::shared())
                for (const auto& item : grid->items())
                    if (!std::dynamic_pointer_cast<TSSectionGroupItem>(item))
                        ads->tryLogPromotedContentImpressionForItem(item);
        }
    }
    const auto engine = root_.flipViewController();
    // Stands outside the test for the selected page, but needs a flip that really happened and a
    // selected feed. Turns inside an open item do not get here because of the early return.
    if (didActuallyFlip && engine && engine->lastFlipDirection() == 0 && root_.selectedFeed()) {
        if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
            logger->logEventWithIdentifierLocally(QStringLiteral("layoutViewFlips"));
    }
}

// Three independent reactions to the end of a flip: first-launch usage events, the lightbox or
// hint on a contents page, and the shortening of a banner. One flip can set off more than one of
// them.
void TSPadRootViewControllerFlippingHost::didEndFlipOnPageView(
    platform::View* landed, platform::View* other, bool didActuallyFlip)
{
    // The first-launch screens: leaving one and arriving on the other are usage events.
    if (!TSPreferences::sharedInstance()->isFirstLaunchSetupFinished() && didActuallyFlip) {
        // The exit is logged before the enter, so the events follow the order in which the user
        // moved. Turning from the cover to the picker logs a successful cover exit and then a
        // picker enter.
        const auto logger = TSUsageLogger::sharedLoggerIfCreated();
        const auto from = root_.indexOfPageView(other);
        // Turning away from the picker is reported as unsuccessful, since its success is tied to
        // the Done button, while turning on from the cover is the success of that screen. A page
        // that is not found matches neither index.
        if (logger && from == Index(1))
            logger->tryAddUsageEvent(
                TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(false));
        else if (logger && from == Index(0))
            logger->tryAddUsageEvent(TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(true));
        const auto to = root_.indexOfPageView(landed);
        if (logger && to == Index(1))
            logger->tryAddUsageEvent(TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent());
        else if (logger && to == Index(0))
            logger->tryAddUsageEvent(TSUsageFactoryV2::firstLaunchCoverEnterEvent());
    }
    // A table of contents shows the welcome lightbox when it is due, else, reached from outside the
    // contents, its first-flip hint.
    if (isTOCPage(landed) && !root_.lightboxes()->tryShowFirstLaunchLightbox()) {
        // A missing page or one without an index counts as outside the contents, as do the pages
        // numbered before the first contents page. Turning from one contents page to another shows
        // no hint.
        const auto from = other ? root_.indexOfPageView(other) : std::nullopt;
        if (!from || *from < TSPadPageSequence::firstTOCPageIndex)
            TSHinting::tryShowHintWithTag(landed, QStringLiteral("firstFlipToTOC"));
    }
    // A banner about this section goes soon once its pages are being turned.
    if (dynamic_cast<TSGridView*>(landed) && dynamic_cast<TSGridView*>(other) && landed != other) {
        // Both ends are distinct grid pages here, so arriving from the contents or falling back to
        // the same page does not shorten the banner. The banner is found by the feed's identifier,
        // so without a feed there is nothing to look up.
        const auto feed = root_.selectedFeed();
        if (feed)
            TSNotificationPresentationManager::sharedManager()
                ->truncatePresentedNotificationDurationWithIdentifier(feed->identifier(), 2.0);
    }
}

// The partner is looked up by the item's content service name. A null item, a missing service
// manager or a service without a subscription controller all give false, so the item opens without
// a roadblock.
bool TSPadRootViewControllerFlippingHost::shouldShowRoadblockViewForItem(
    const std::shared_ptr<TSItem>& item) const
{
    const auto manager = TSServiceManager::defaultManager();
    const auto partner = item && manager
        ? manager->subscriptionServiceControllerWithId(item->contentServiceName())
        : nullptr;
    return partner && partner->shouldShowRoadblockViewForItem(item, root_.selectedFeed());
}

// Logs how the user left the interstitial. Turns that start from any other kind of item page are
// ignored.
void TSPadRootViewControllerFlippingHost::didFlipFromItemPageIndex(Index fromIndex, Index toIndex)
{
    // Leaving the partner meter's interstitial: on to the article, or back.
    const auto& paging = root_.itemPaging();
    if (!paging || !std::dynamic_pointer_cast<TSMeterInterstitialPage>(paging->itemPageAtIndex(fromIndex)))
        return;
    const auto& views = paging->itemMeterInterstitialViewsForPageIndexes();
    // The view may be missing although the page exists. The event is still logged then, with an
    // empty service name.
    const auto found = views.find(fromIndex);
    const auto* view = found != views.end()
        ? dynamic_cast<const TSMeterInterstitialPageView*>(found->second.get())
        : nullptr;
    const auto controller = view ? view->subscriptionController() : nullptr;
    auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("interstitialPage"));
    event->setInteractionDataValue(
        controller ? controller->serviceIdentifier() : QString(), QStringLiteral("service"));
    // The direction of the turn decides: from page 2 to 3 is readArticle, from 2 to 1 is cancel.
    // An unchanged index is also cancel.
    event->setInteractionDataValue(
        toIndex > fromIndex ? QStringLiteral("readArticle") : QStringLiteral("cancel"),
        QStringLiteral("exitPath"));
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

QString TSPadRootViewControllerFlippingHost::selectedItemSnapshotUniqueIdentifierForItem(
    const std::shared_ptr<TSItem>& item, Index index) const
{
    // Called on the class and not on the root's paging object, so it works without one, unlike the
    // lookup by page index alone.
    return TSPadItemPaging::selectedItemSnapshotUniqueIdentifierForItem(item, index);
}
