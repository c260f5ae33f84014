#include "TSPadRootViewControllerItemsHost.h"

#include "ads/TSAd.h"
#include "ads/TSAdImageView.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "ads/TSMeterInterstitialPageView.h"
#include "ads/TSMeteredServiceController.h"
#include "layout/TSAdPage.h"
#include "layout/TSMeterInterstitialPage.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "pad/root/TSPadRootLightboxes.h"
#include "platform/ui/Application.h"

#include "TSPadRootAdPlacement.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootTOCEditing.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootViewController.h"

#include "TSPadComposeOverlay.h"
#include "TSPadRootItemActions.h"
#include "TSPadRootUsageEvents.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "app/TSRootFlows.h"
#include "app/TSRootReadMarksFlow.h"
#include "flip/TSFlipView.h"
#include "flip/TSFlipViewController.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

TSPadRootViewControllerItemsHost::TSPadRootViewControllerItemsHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

std::shared_ptr<platform::View> TSPadRootViewControllerItemsHost::view() const
{
    return root_.isViewLoaded() ? root_.view() : nullptr;
}

bool TSPadRootViewControllerItemsHost::hasItemStateToRestoreAfterFlip() const
{
    return root_.tocFlow()->backHistory().itemStateToRestoreAfterFlip() != nullptr;
}

bool TSPadRootViewControllerItemsHost::ignoreAdStateChanges() const
{
    return root_.adPlacement() && root_.adPlacement()->ignoreAdStateChanges();
}

std::shared_ptr<platform::Object>
TSPadRootViewControllerItemsHost::selectedItemAdPlacementControllerToRestore() const
{
    const auto& frame = root_.tocFlow()->backHistory().itemStateToRestoreAfterFlip();
    return frame ? frame->selectedItemAdPlacementController() : nullptr;
}

void TSPadRootViewControllerItemsHost::reloadSelectedSection()
{
    root_.reloadSelectedSection();
}

std::shared_ptr<TSItemView> TSPadRootViewControllerItemsHost::nextItemView()
{
    return root_.nextItemView();
}

std::shared_ptr<TSItemView> TSPadRootViewControllerItemsHost::previousItemView()
{
    return root_.previousItemView();
}

platform::Rect TSPadRootViewControllerItemsHost::containerFrame() const
{
    return root_.containerView() ? root_.containerView()->frame() : platform::Rect();
}

bool TSPadRootViewControllerItemsHost::isModalViewControllerPresented() const
{
    return root_.isPresentingModal();
}

bool TSPadRootViewControllerItemsHost::isPopoverShown() const
{
    return root_.isPopoverShown();
}

bool TSPadRootViewControllerItemsHost::isCurrentlyFlipping() const
{
    return root_.flipViewController() && root_.flipViewController()->isCurrentlyFlipping();
}

TSGridView* TSPadRootViewControllerItemsHost::selectedGridView() const
{
    return root_.selectedGridView().get();
}

const TSItemList& TSPadRootViewControllerItemsHost::items() const
{
    return root_.items();
}

const TSItemList& TSPadRootViewControllerItemsHost::removedItems() const
{
    return root_.removedItems();
}

std::uint32_t TSPadRootViewControllerItemsHost::selectedPageIndex() const
{
    return root_.selectedPageIndex().value_or(TSPadRootViewController::kNotFound);
}

std::uint32_t TSPadRootViewControllerItemsHost::maxPageIndex() const
{
    return root_.pageSequence().maxPageIndex();
}

void TSPadRootViewControllerItemsHost::updateStatusBarVisibilityAnimated(bool animated)
{
    root_.updateStatusBarVisibilityAnimated(animated);
}

void TSPadRootViewControllerItemsHost::updateSelectedPage()
{
    root_.updateSelectedPage();
}

void TSPadRootViewControllerItemsHost::dropAllPreloadedViewsAndSnapshots()
{
    if (auto engine = root_.flipViewController())
        engine->dropAllPreloadedViewsAndSnapshots();
}

void TSPadRootViewControllerItemsHost::showNextPage()
{
    root_.flipToNextPage();
}

void TSPadRootViewControllerItemsHost::showAnimatedFlipHint()
{
    if (root_.flipping())
        root_.flipping()->showAnimatedFlipHint();
}

void TSPadRootViewControllerItemsHost::loadMoreForSectionPreviewPageView(TSGridView& gridView)
{
    root_.TSPadRootViewController::gridViewDidRequestLoadMore(gridView);
}

void TSPadRootViewControllerItemsHost::showNewItemsInFeed()
{
    root_.showNewItemsInFeed();
}

void TSPadRootViewControllerItemsHost::deferredAttachOnDeckView()
{
    if (root_.flipping())
        root_.flipping()->deferredAttachOnDeckView();
}

void TSPadRootViewControllerItemsHost::detachOnDeckView()
{
    if (root_.flipping())
        root_.flipping()->detachOnDeckView();
}

bool TSPadRootViewControllerItemsHost::isFlipViewPanning() const
{
    return hasFlipView() && root_.flipping()->flipView()->isPanning();
}

void TSPadRootViewControllerItemsHost::updateFlipViewWithPanRecognizer(
    platform::PanGestureRecognizer& recognizer)
{
    if (hasFlipView())
        root_.flipping()->flipView()->updateWithPanRecognizer(recognizer);
}

void TSPadRootViewControllerItemsHost::flipViewPanEnded()
{
    if (hasFlipView())
        root_.flipping()->flipView()->panEnded();
}

std::shared_ptr<platform::View> TSPadRootViewControllerItemsHost::previousViewForFlipping()
{
    return root_.flipping() ? root_.flipping()->previousViewForFlipping() : nullptr;
}

std::shared_ptr<platform::View> TSPadRootViewControllerItemsHost::nextViewForFlipping()
{
    return root_.flipping() ? root_.flipping()->nextViewForFlipping() : nullptr;
}

void TSPadRootViewControllerItemsHost::beginFlipToView(
    const std::shared_ptr<platform::View>& view, platform::Point panStartLocation, std::int32_t direction)
{
    if (root_.flipping())
        root_.flipping()->beginFlipToView(view, panStartLocation, direction);
}

void TSPadRootViewControllerItemsHost::addPendingFlipFromDirection(std::int32_t direction)
{
    if (root_.flipping())
        root_.flipping()->addPendingFlipFromDirection(direction);
}

void TSPadRootViewControllerItemsHost::tryPerformPendingFlipIgnoringTimeInterval(bool ignoreTimeInterval)
{
    if (root_.flipping())
        root_.flipping()->tryPerformPendingFlipIgnoringTimeInterval(ignoreTimeInterval);
}

bool TSPadRootViewControllerItemsHost::hasDragSectionButton() const
{
    return root_.tocFlow() && root_.tocFlow()->editing().dragSectionButton() != nullptr;
}

bool TSPadRootViewControllerItemsHost::canDragSectionButton(platform::View* touchedView) const
{
    if (!root_.tocFlow())
        return false;
    auto& editing = root_.tocFlow()->editing();
    return editing.canDragSectionButton(editing.tileForTouchedView(touchedView).get());
}

bool TSPadRootViewControllerItemsHost::canRemoveSectionButton(platform::View* touchedView) const
{
    if (!root_.tocFlow())
        return false;
    auto& editing = root_.tocFlow()->editing();
    return editing.canRemoveSectionButton(editing.tileForTouchedView(touchedView).get());
}

void TSPadRootViewControllerItemsHost::handleLongPress(platform::LongPressGestureRecognizer& recognizer)
{
    if (root_.tocFlow())
        root_.tocFlow()->handleLongPress(recognizer);
}

std::shared_ptr<TSUsageSectionViewEventV1> TSPadRootViewControllerItemsHost::sectionViewEventV1() const
{
    return root_.usageEvents() ? root_.usageEvents()->sectionViewEventV1() : nullptr;
}

std::shared_ptr<TSUsageEventV2> TSPadRootViewControllerItemsHost::sectionViewEventV2() const
{
    return root_.usageEvents() ? root_.usageEvents()->sectionViewEventV2() : nullptr;
}

std::shared_ptr<platform::Object> TSPadRootViewControllerItemsHost::makeItemAdPlacementController()
{
    // Its delegate is the root's ad placement, given when the paging hands the controller back.
    return std::make_shared<TSAdPlacementController>();
}

void TSPadRootViewControllerItemsHost::itemAdPlacementControllerDidChange(
    const std::shared_ptr<platform::Object>& controller)
{
    if (root_.adPlacement())
        root_.adPlacement()->setItemAdPlacementController(
            std::dynamic_pointer_cast<TSAdPlacementController>(controller));
}

void TSPadRootViewControllerItemsHost::updateSelectedSectionAndItemForAdvertising()
{
    if (root_.adPlacement())
        root_.adPlacement()->updateSelectedSectionAndItemForAdvertising();
}

void TSPadRootViewControllerItemsHost::tryInsertNextAd()
{
    if (root_.adPlacement())
        root_.adPlacement()->tryInsertNextAd();
}

void TSPadRootViewControllerItemsHost::tryUpdateItemAdPlacementControllerPageIndex()
{
    if (root_.adPlacement())
        root_.adPlacement()->tryUpdateItemAdPlacementControllerPageIndex();
}

void TSPadRootViewControllerItemsHost::tryPreloadAdjacentItemAdViews()
{
    if (root_.adPlacement())
        root_.adPlacement()->tryPreloadAdjacentItemAdViews();
}

bool TSPadRootViewControllerItemsHost::isAdLoadedForInterfaceOrientation(const TSAdPage& page) const
{
    const auto ad = std::dynamic_pointer_cast<TSAd>(page.ad());
    return !ad || ad->isLoadedForInterfaceOrientation(platform::Application::shared().statusBarOrientation());
}

QString TSPadRootViewControllerItemsHost::adPortraitImageUniqueIdentifier(const TSAdPage& page) const
{
    const auto ad = std::dynamic_pointer_cast<TSAd>(page.ad());
    return ad && ad->portraitRemoteImage() ? ad->portraitRemoteImage()->uniqueIdentifier() : QString();
}

std::shared_ptr<platform::View> TSPadRootViewControllerItemsHost::makeItemAdViewForAdPage(
    const std::shared_ptr<TSAdPage>& page)
{
    auto view = std::make_shared<TSAdImageView>();
    view->setPage(page);
    if (root_.adPlacement())
        view->setDelegate(std::static_pointer_cast<TSAdViewDelegate>(root_.adPlacement()));
    return view;
}

std::shared_ptr<platform::View> TSPadRootViewControllerItemsHost::makeItemInterstitialView()
{
    return std::make_shared<TSMeterInterstitialPageView>();
}

void TSPadRootViewControllerItemsHost::setItemInterstitialViewPage(
    platform::View& view, const std::shared_ptr<TSMeterInterstitialPage>& page)
{
    if (auto* interstitial = dynamic_cast<TSMeterInterstitialPageView*>(&view))
        interstitial->setPage(page);
}

bool TSPadRootViewControllerItemsHost::shouldShowInterstitialViewForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    // Only the partner whose meter has an interstitial is asked; every other service shows none.
    const auto manager = TSServiceManager::defaultManager();
    const auto partner = item && manager ? std::dynamic_pointer_cast<TSNYTServiceController>(
                             manager->subscriptionServiceControllerWithId(item->contentServiceName()))
                                         : nullptr;
    return partner && partner->shouldShowInterstitialViewForItem(item, feed);
}

void TSPadRootViewControllerItemsHost::clearAllItemViewPreloadedSnapshots()
{
    if (root_.flipping())
        root_.flipping()->clearAllPreloadedItemViewSnapshots();
}

std::shared_ptr<platform::Image> TSPadRootViewControllerItemsHost::itemSnapshotImageForUniqueIdentifier(
    const QString& id) const
{
    return root_.flipping() ? root_.flipping()->itemSnapshotImagesForUniqueIdentifiers().value(id) : nullptr;
}

QStringList TSPadRootViewControllerItemsHost::itemSnapshotImageUniqueIdentifiers() const
{
    return root_.flipping() ? root_.flipping()->itemSnapshotImagesForUniqueIdentifiers().keys()
                            : QStringList();
}

std::shared_ptr<platform::Image> TSPadRootViewControllerItemsHost::syncFullPageSnapshotForView(
    platform::View& view)
{
    return root_.flipping() ? root_.flipping()->syncFullPageSnapshotForView(view) : nullptr;
}

bool TSPadRootViewControllerItemsHost::shouldTryFlipToSectionCover() const
{
    return root_.itemActions() && root_.itemActions()->shouldTryFlipToSectionCover();
}

void TSPadRootViewControllerItemsHost::clearAllPreloadedLayoutViewSnapshots()
{
    if (root_.flipping())
        root_.flipping()->clearAllPreloadedLayoutViewSnapshots();
}

void TSPadRootViewControllerItemsHost::clearAllNonAdjacentItemViewPreloadedSnapshots()
{
    if (root_.flipping())
        root_.flipping()->clearAllNonAdjacentItemViewPreloadedSnapshots();
}

void TSPadRootViewControllerItemsHost::tryFlipToSectionCover()
{
    if (root_.itemActions())
        root_.itemActions()->tryFlipToSectionCover();
}

void TSPadRootViewControllerItemsHost::dismissNotificationBanner()
{
    TSNotificationPresentationManager::sharedManager()->dismiss();
}

void TSPadRootViewControllerItemsHost::tryShowPendingNotificationAfterShortDelay()
{
    TSNotificationPresentationManager::sharedManager()->tryShowPendingNotificationAfterShortDelay();
}

void TSPadRootViewControllerItemsHost::tryShowFirstDireDazazinesHint()
{
    root_.lightboxes()->tryShowFirstFlipMagazinesHint();
}

void TSPadRootViewControllerItemsHost::tryUpdateSectionAdPlacementControllerPageIndex()
{
    if (root_.adPlacement())
        root_.adPlacement()->tryUpdateSectionAdPlacementControllerPageIndex();
}

void TSPadRootViewControllerItemsHost::tryLogPromotedContentClickForItem(const std::shared_ptr<TSItem>& item)
{
    if (const auto ads = TSAdManaging::shared())
        ads->tryLogPromotedContentClickForItem(item);
}

void TSPadRootViewControllerItemsHost::didTapNavigateToURL(const platform::URL& url)
{
    if (root_.adPlacement())
        root_.adPlacement()->didTapNavigateToURL(url);
}

void TSPadRootViewControllerItemsHost::showContentGuide()
{
    root_.showContentGuide(nullptr);
}

void TSPadRootViewControllerItemsHost::followSectionOnServerOrAddToTOC(
    const std::shared_ptr<TSSection>& section)
{
    if (const auto user = TSUser::currentUser())
        user->followSectionOnServerOrAddToTOC(section);
}

void TSPadRootViewControllerItemsHost::showCompose()
{
    if (root_.composeOverlay())
        root_.composeOverlay()->showCompose();
}

void TSPadRootViewControllerItemsHost::showFindFriendsViewController()
{
    if (root_.itemActions())
        root_.itemActions()->showFindFriendsViewController();
}

void TSPadRootViewControllerItemsHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const QString& usageOrigin)
{
    root_.presentAccountSetupControllerWithServiceNamed(serviceName, nullptr, usageOrigin);
}

void TSPadRootViewControllerItemsHost::markItemsReadIfNeeded(const TSItemList& items, bool delayVisualUpdate)
{
    root_.flows().readMarks().markItemsReadIfNeeded(items, delayVisualUpdate);
}

bool TSPadRootViewControllerItemsHost::hasComposeView() const
{
    return root_.composeOverlay() && root_.composeOverlay()->composeView() != nullptr;
}

void TSPadRootViewControllerItemsHost::handleOneFingerSwipeDown(platform::SwipeGestureRecognizer& recognizer)
{
    if (root_.composeOverlay())
        root_.composeOverlay()->handleOneFingerSwipeDown(recognizer);
}
