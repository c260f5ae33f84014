// TSPadRootViewController: what views send up the responder chain that the tablet answers, the hooks
// of the common root it answers here.
#include "TSPadRootViewController.h"

#include "TSPadComposeOverlay.h"
#include "TSPadFullscreenWeb.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootItemActions.h"
#include "TSPadRootPopovers.h"
#include "TSPadRootSectionItemActions.h"
#include "TSPadSearchAndGuide.h"

#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSRootSignInFlow.h"
#include "flip/TSFlipViewController.h"
#include "magazines/TSQuickPickViewController.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "ui/TSButton.h"
#include "usage/TSUsageLogger.h"
#include "user/TSUser.h"

namespace {

// The responder chain passes raw pointers while the popover and overlay code wants shared ones.
// This obtains a shared pointer from the object itself and does not make a second owner for the
// same memory; null stays null.
std::shared_ptr<platform::View> sharedView(platform::View* view)
{
    return view ? platform::Object::sharedFrom(view) : nullptr;
}

} // namespace

// An empty span points at no array, so nothing has to outlive the call.
std::span<const TSDeclinedAnswer> TSPadRootViewController::declinedAnswers()
{
    // Every row the tablet is sent has its answer.
    return {};
}

// --- Actions -----------------------------------------------------------------------------------------

void TSPadRootViewController::answerFollowAuthorOfItem(std::shared_ptr<TSItem> item)
{
    if (item)
        itemActions_->followAuthorOfItem(item);
}

void TSPadRootViewController::answerShowPopoverForContentViewController(
    std::shared_ptr<platform::ViewController> controller, platform::Rect rect, platform::View* inView)
{
    // A missing controller ends the request, whereas a missing view is passed on as null.
    if (controller)
        popovers_->showPopoverForContentViewController(controller, rect, sharedView(inView));
}

void TSPadRootViewController::answerDisplayShoppingCartWithURL(
    platform::URL url, std::shared_ptr<TSItem> item)
{
    itemActions_->displayShoppingCartWithURL(url, item);
}

void TSPadRootViewController::answerDisplayFullscreenHTML(QString html)
{
    fullscreenWeb_->displayFullscreenHTML(html);
}

void TSPadRootViewController::answerTryAttachingOnDeckViewForItemView(TSEmbeddedWebItemView* itemView)
{
    // Both tests are needed: the item view is dereferenced for the call, and the flipping part may
    // not exist.
    if (itemView && flipping_)
        flipping_->tryAttachingOnDeckViewForItemView(*itemView);
}

void TSPadRootViewController::answerPlaySlideshow()
{
    flipping_->playSlideshow();
}

void TSPadRootViewController::answerPauseSlideshow()
{
    flipping_->pauseSlideshow();
}

void TSPadRootViewController::answerUpdateStatusBarAppearance(bool animated)
{
    updateStatusBarVisibilityAnimated(animated);
}

void TSPadRootViewController::answerShowFlipToMagazineView(platform::Control* sender)
{
    // The curator button's context is the item; the sheet points at the button.
    auto* button = dynamic_cast<TSButton*>(sender);
    // The sender may be null, some other control, or a button whose context is not an item. Both
    // casts turn these cases into a null item, and no sheet opens.
    auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    if (item)
        flows().magazines().showQuickPickUI(item, sharedView(sender));
}

void TSPadRootViewController::answerItemViewDidTapShowSection(std::shared_ptr<TSSection> section)
{
    if (!section)
        return;
    platform::Value::Dictionary context;
    // Records where the jump came from, so that the section opens with its origin attached.
    context.set(QStringLiteral("source"), QStringLiteral("sectionItem"));
    selectAndFlipToSection(section, true, context.build());
}

void TSPadRootViewController::answerItemViewDidTapShowProfileSection(
    TSItemView* view, std::shared_ptr<TSSectionLink> link)
{
    TSPadRootSectionItemActions::didTapShowProfileSection(view, link);
}

void TSPadRootViewController::answerItemViewDidTapShowSidebar(TSItemView* view)
{
    TSPadRootSectionItemActions::didTapShowSidebar(view);
}

void TSPadRootViewController::answerItemViewDidTapSectionCoverItemView(TSItemView* view)
{
    TSPadRootSectionItemActions::didTapSectionCoverItemView(view);
}

void TSPadRootViewController::answerActionButtonTapped(platform::Control* sender)
{
    // The action ("more") button of an item's social buttons and of a cover story's caption.
    actionButtonTapped(sharedView(sender));
}

void TSPadRootViewController::answerCommentButtonTapped(platform::Control* sender)
{
    composeOverlay_->commentButtonTapped(sharedView(sender));
}

void TSPadRootViewController::answerPresentQuickSearchForSearchView(platform::Object*, bool)
{
    // A screen's own search button: the tablet searches from the page below, as a search asked for
    // from outside does.
    searchAndGuide_->presentQuickSearch();
}

// --- The own-account screens' answers ----------------------------------------------------------------

void TSPadRootViewController::tessaryAccountLoginViewControllerDidCancel(
    const std::shared_ptr<platform::ViewController>&)
{
    // Cancelling closes the screen and nothing more; a pending social action is left as it was.
    dismissPresentedViewControllers(true, {});
}

void TSPadRootViewController::tessaryAccountLoginViewControllerDidLogin(
    const std::shared_ptr<platform::ViewController>&, const std::shared_ptr<TSUser>&,
    const QString& successToastMessage, double successToastDuration)
{
    // Set before the dismissal begins, so that whatever comes back on screen during it already
    // finds the flag on.
    preventFirstLaunchScreenEnterUsageEvents_ = true;
    // The dismissal may finish after the root is gone, so the closure holds the root weakly and
    // does nothing if it can no longer be locked.
    dismissPresentedViewControllers(true, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->tryShowTessaryAccountSignInSuccessToastMessage();
    });
    // False because this is a login to an existing account; on a first launch that leads to the
    // home space and not to the new-account steps.
    handleTessaryAccountLoginSuccessCreatedNewUser(false);
    // An empty message leaves the stored text and duration untouched. With a message, the toast is
    // tried here as well as after the dismissal: if the completion ran before the text was stored,
    // this is the attempt that sees it.
    if (!successToastMessage.isEmpty()) {
        setTessaryAccountSignInSuccessToastMessage(successToastMessage);
        setTessaryAccountSignInSuccessToastDuration(successToastDuration);
        tryShowTessaryAccountSignInSuccessToastMessage();
    }
    tryUpdateNotifications();
}

void TSPadRootViewController::tessaryAccountSignUpViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>&, bool didCreateNewUser)
{
    preventFirstLaunchScreenEnterUsageEvents_ = true;
    dismissPresentedViewControllers(true, {});
    // Finishing without a new user skips the success handling, so just the dismissal and the
    // clearing below take place.
    if (didCreateNewUser) {
        setUserDidCreateAccountInThisSession(true);
        handleTessaryAccountLoginSuccessCreatedNewUser(true);
    }
    // Must stay last. The success handling above may perform the pending action, and clearing it
    // earlier would leave nothing to perform. Clearing also drops an action that was not carried
    // out, so it cannot run at some later sign-in.
    flows().signIn().pendingSocialAction().clearPendingSocialAction();
}

void TSPadRootViewController::handleTessaryAccountLoginSuccessCreatedNewUser(bool createdNewUser)
{
    // Takes one of three paths after the common steps. An open flip sheet turns to magazine
    // creation; otherwise a finished first launch replays the pending social action; otherwise
    // first launch is completed. For example, a new user during first launch sets the finished
    // flag and gets the setup-success steps, and a second login in the same session takes the
    // replay path.
    setShouldUpdateCachedMagazines(true);
    // Sends what was collected so far, but does not create a logger just for this.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->transmitCollectedUsageDataToBackend();
    // Signed on from the flip sheet (someone without an account asked to make a magazine): the
    // sheet's popover turns over to the create-magazine lightbox.
    auto& screens = flows().magazineScreens();
    // A sheet object can exist without being on screen, so its view must be loaded, sit in a
    // window, and have the popover showing. isViewLoaded() comes before view(), so the view is not
    // asked for until it is known to be there.
    if (const auto sheet = screens.quickPickViewController();
        sheet && sheet->isViewLoaded() && sheet->view()->window() && isPopoverShown()) {
        screens.quickPickViewControllerWantsToShowCreateMagazineView(*sheet);
        // Returns before the first-launch flag is touched, so a first launch that is still open
        // stays open while the magazine is created.
        return;
    }
    if (isFirstLaunchSetupFinished()) {
        flows().signIn().pendingSocialAction().tryPerformPendingSocialAction();
        return;
    }
    // Set before moving on, so that code run by either branch below already sees first launch as
    // finished.
    setFirstLaunchSetupFinished(true);
    if (createdNewUser)
        handleFirstLaunchAccountSetupSuccess();
    else
        navigateToHomeSpaceFromFirstLaunch();
}

// --- Debug snapshots ---------------------------------------------------------------------------------

TSPadRootViewController::ImagePtr TSPadRootViewController::debugCachedImageAt(std::optional<Index> index)
{
    // Tests whether an index is present, not its value, so page 0 is a valid page. The other
    // cached-image methods come through here and share this null answer.
    if (!index || !flipViewController_)
        return nullptr;
    return flipViewController_->snapshotImageAtIndex(std::int32_t(*index));
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugLiveImageAt(std::optional<Index> index)
{
    if (!index || !flipping_)
        return nullptr;
    // The live image is rendered from the page's view on the spot, so a page that has no view
    // gives null even if a cached snapshot of it exists. Comparing the two shows whether a
    // snapshot is out of date.
    auto view = viewAtPageIndex(*index);
    return view ? flipping_->syncFullPageSnapshotForView(*view) : nullptr;
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugCurrentCachedImage()
{
    return debugCachedImageAt(selectedPageIndex_);
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugCurrentLiveImage()
{
    return debugLiveImageAt(selectedPageIndex_);
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugPreviousCachedImage()
{
    // An empty neighbouring index, as there may be at the ends of the page range, is passed on and
    // comes back as a null image.
    return debugCachedImageAt(previousPageIndex());
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugPreviousLiveImage()
{
    return debugLiveImageAt(previousPageIndex());
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugNextCachedImage()
{
    return debugCachedImageAt(nextPageIndex());
}

TSPadRootViewController::ImagePtr TSPadRootViewController::debugNextLiveImage()
{
    return debugLiveImageAt(nextPageIndex());
}

void TSPadRootViewController::debugKeyboardReloadPressed()
{
    // Reloads just the section when a feed is on screen with no item open over it. With an item
    // open, or no feed selected, all sections are reloaded.
    if (selectedFeed() && !selectedItemView())
        reloadSelectedSection();
    else
        reloadAllSections(nullptr);
}

// --- URL commands ------------------------------------------------------------------------------------

void TSPadRootViewController::showContentGuide(
    const QStringList& selectionPath, const QString& scrollToSection)
{
    // Both arguments go on unchanged; the path is a list because it names nested sections in the
    // guide, with the scroll target given separately.
    searchAndGuide_->showContentGuideWithPreselectedSectionIdentifierPath(selectionPath, scrollToSection);
}
