// TSRootViewController: the hooks every device root overrides, their fallback, and the escape steps.
#include "TSRootViewController.h"

#include "TSIssueReportQueue.h"
#include "TSRootFlows.h"

#include "foundation/TSUsageLogging.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/graphics/Image.h"
#include "ui/TSAlertView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

// Gives the root's overridable hooks their fallback bodies. A hook the running device root doesn't
// override lands here, passes its selector text to missingHook, which raises an assertion failure
// naming the concrete class and that selector, and then hands back a neutral value such as null,
// 0, false or an empty list. The promote prompt is different: its base body does real work and
// reports nothing missing. The escape code at the end is shared behaviour as well, with
// escapeCurrentView closing the issue report form and escapeRepeatedly driving a caller's step
// under a loop limit.
void TSRootViewController::missingHook(const char* selector) const
{
    // A device root that leaves a hook out is a fault of that root, never a reason to stop.
    TS_ASSERTION_FAILURE(
        platform::format("Subclasses of %@ must implement %@.", className(), QString::fromUtf8(selector)));
}

// Null also stands for no feed being selected, and callers in this class test for it.
// handleLoadingError checks its own feed for null before comparing, so a missing selection never
// matches a missing feed.
TSRootViewController::FeedPtr TSRootViewController::selectedFeed() const
{
    missingHook("selectedFeed");
    return nullptr;
}

// A null result is ordinary to the debug tools: the lookup by remote ID goes on to search the
// selected feed, and the keyboard shortcuts pass the null along as no item.
TSRootViewController::ItemPtr TSRootViewController::selectedItem() const
{
    missingHook("selectedItem");
    return nullptr;
}

// The fallback 0 can't be told apart from a real index of 0, so the assertion is the one sign that
// the value wasn't computed.
std::uint32_t TSRootViewController::selectedContentPageIndex() const
{
    missingHook("selectedContentPageIndex");
    return 0;
}

void TSRootViewController::toggleContentGuide()
{
    missingHook("toggleContentGuide");
}

bool TSRootViewController::isContentGuideVisible() const
{
    missingHook("isContentGuideVisible");
    return false;
}

void TSRootViewController::flipToPreviousPage()
{
    missingHook("flipToPreviousPage");
}
void TSRootViewController::flipToNextPage()
{
    missingHook("flipToNextPage");
}
// The internal tools dismiss their sheets before calling this hook, so a root without an override
// closes the sheets and then opens nothing.
void TSRootViewController::showFeed(const FeedPtr&)
{
    missingHook("showFeed:");
}
// The fallback takes no escape step at all. An override that closes views one after another can
// hand its step to escapeRepeatedly, whose warning carries this hook's name.
void TSRootViewController::escapeToTopNavigationView()
{
    missingHook("escapeToTopNavigationView");
}
void TSRootViewController::escapeCurrentFeed()
{
    missingHook("escapeCurrentFeed");
}

bool TSRootViewController::isShowingItemDetail() const
{
    missingHook("isShowingItemDetail");
    return false;
}

void TSRootViewController::showComposeForItem(const ItemPtr&, std::int32_t)
{
    missingHook("showComposeForItem:type:");
}

void TSRootViewController::showComposeForItemWithService(
    const ItemPtr&, const std::shared_ptr<TSServiceDescription>&)
{
    // The reported text is a colon-separated selector and not the C++ method name: here
    // showComposeForItem:service: stands for showComposeForItemWithService. Search for the string
    // when tracing an assertion back to its hook.
    missingHook("showComposeForItem:service:");
}

void TSRootViewController::showComposeForItemWithAccount(
    const ItemPtr&, std::int32_t, const std::shared_ptr<TSAccount>&)
{
    missingHook("showComposeForItem:type:account:");
}

QString TSRootViewController::inferredContextForUsage() const
{
    missingHook("inferredContextForUsage");
    return QString();
}

void TSRootViewController::reloadSelectedSection()
{
    missingHook("reloadSelectedSection");
}

bool TSRootViewController::isShowingAudioControls() const
{
    missingHook("isShowingAudioControls");
    return false;
}

// The fallback drops the error along with the feed. Nothing in this body passes it to
// handleLoadingError, so an override that wants loading errors handled has to make that call
// itself.
void TSRootViewController::didFinishLoadingFeed(
    const std::shared_ptr<TSItemSource>&, const FeedPtr&, const platform::ErrorPtr&)
{
    missingHook("itemSource:didFinishLoadingFeed:error:");
}

void TSRootViewController::setNavFromValueForUsageWithIsFromPasteboard(bool)
{
    missingHook("setNavFromValueForUsageWithIsFromPasteboard:");
}

TSRootViewController::ImagePtr TSRootViewController::shareByEmailImageForCurrentScreen() const
{
    missingHook("shareByEmailImageForCurrentScreen");
    return nullptr;
}

bool TSRootViewController::shouldPresentCoverStyleEmailComposer() const
{
    missingHook("shouldPresentCoverStyleEmailComposer");
    return false;
}

void TSRootViewController::presentAccountSetupControllerWithServiceNamed(
    const QString&, const std::shared_ptr<TSAccount>&, std::uint32_t, const QString&, const QString&)
{
    // The two adjacent literals join into one selector without a separator, so the first has to
    // end with its colon. A comma between them would turn them into two arguments.
    missingHook(
        "presentAccountSetupControllerWithServiceNamed:andReloginAccount:facebookSettings:fromContext:"
        "lightboxIdentifier:");
}

void TSRootViewController::presentTessaryAccountSetupViewWithContextString(const QString&, const QString&)
{
    missingHook("presentTessaryAccountSetupViewWithContextString:lightboxIdentifier:");
}

void TSRootViewController::presentTessaryAccountLoginViewWithContextString(const QString&)
{
    missingHook("presentTessaryAccountLoginViewWithContextString:");
}

bool TSRootViewController::isNotificationsListShowing() const
{
    missingHook("isNotificationsListShowing");
    return false;
}

void TSRootViewController::showFirstFlipMagazinesHint()
{
    missingHook("showFirstFlipMagazinesHint");
}

void TSRootViewController::showQuickPickUIForItem(
    const ItemPtr&, bool, platform::Rect, const std::shared_ptr<platform::View>&, std::uint32_t)
{
    missingHook("showQuickPickUIForItem:fromPasteboard:fromRect:inView:permittedArrowDirections:");
}

void TSRootViewController::tessaryAccountLoginViewControllerDidCancel(
    const std::shared_ptr<platform::ViewController>&)
{
    missingHook("tessaryAccountLoginViewControllerDidCancel:");
}

void TSRootViewController::tessaryAccountLoginViewControllerDidLogin(
    const std::shared_ptr<platform::ViewController>&, const std::shared_ptr<TSUser>&, const QString&, double)
{
    missingHook("tessaryAccountLoginViewController:didLoginAsUser:successToastMessage:successToastDuration:");
}

void TSRootViewController::tessaryAccountSignUpViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>&, bool)
{
    missingHook("tessaryAccountSignUpViewControllerDidFinish:didCreateNewUser:");
}

void TSRootViewController::currentlySelectedMagazineDidFinishEditing()
{
    missingHook("currentlySelectedMagazineDidFinishEditing");
}

std::shared_ptr<platform::Object> TSRootViewController::displayingFullscreenWebView() const
{
    missingHook("displayingFullscreenWebView");
    return nullptr;
}

void TSRootViewController::closeAppStoreWebViewIfNeeded()
{
    missingHook("closeAppStoreWebViewIfNeeded");
}

bool TSRootViewController::isShowingCover() const
{
    missingHook("isShowingCover");
    return false;
}

void TSRootViewController::tryShowActionSheet(
    const std::shared_ptr<TSGridActionSheet>&, platform::Rect, const std::shared_ptr<platform::View>&)
{
    missingHook("tryShowActionSheet:fromRect:inView:");
}

void TSRootViewController::showSectionForLink(
    const std::shared_ptr<TSSectionLink>&, const std::shared_ptr<platform::View>&)
{
    missingHook("showSectionForLink:fromView:");
}

void TSRootViewController::showPopoverForURL(
    const platform::URL&, platform::Rect, const std::shared_ptr<platform::View>&)
{
    missingHook("showPopoverForURL:fromRect:inView:");
}

bool TSRootViewController::isPopoverShown() const
{
    missingHook("isPopoverShown");
    return false;
}

void TSRootViewController::displayWebViewWithURL(const platform::URL&)
{
    missingHook("displayWebViewWithURL:");
}
void TSRootViewController::showSearchWithTerm(const QString&)
{
    missingHook("showSearchWithTerm:");
}

// sectionsToKeepCachedOfRemovedTOCSections starts its keep list with this result. With the empty
// fallback, a removed section that is still on the navigation stack isn't protected on that
// ground.
TSRootViewController::SectionList TSRootViewController::navigationStackSections() const
{
    missingHook("navigationStackSections");
    return {};
}

void TSRootViewController::accountSetupViewControllerDidFetchAccount(
    const std::shared_ptr<platform::ViewController>&, const std::shared_ptr<TSAccount>&, bool, const QString&,
    double)
{
    missingHook("accountSetupViewController:didFetchAccount:createdNewTessaryAccount:successToastMessage:"
                "successToastDuration:");
}

void TSRootViewController::accountSetupViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>&, bool)
{
    missingHook("accountSetupViewControllerDidFinish:withError:");
}

void TSRootViewController::invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const FeedPtr&)
{
    missingHook("invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded:");
}

void TSRootViewController::showMagazineContributorsViewForSectionCover(const ItemPtr&)
{
    missingHook("showMagazineContributorsViewForSectionCover:");
}

void TSRootViewController::showEditMagazineViewForSection(const SectionPtr&)
{
    missingHook("showEditMagazineViewForSection:");
}

void TSRootViewController::showEditMagazineItemsViewForSection(const SectionPtr&)
{
    missingHook("showEditMagazineItemsViewForSection:");
}

// An override has to call this body to keep the prompt counted. Leaving the override out raises no
// assertion, because the base version is a complete action in its own right.
void TSRootViewController::presentPromoteMagazineForMagazine(
    const SectionPtr& magazine, std::int32_t numberOfItems)
{
    // The base notes the prompt; the device roots extend it with their promote sheet.
    const auto logger = TSUsageLogging::sharedLogger();
    // The magazine is dereferenced below for its identifier, so a null one ends here and no event
    // is recorded.
    if (!logger || !magazine)
        return;
    TSUsageEventDescription event;
    event.debugIdentifier = QStringLiteral("presentPromoteMagazineForMagazine:withNumberOfItems:");
    event.interactionType = QStringLiteral("promote_mag_prompt");
    event.interactionData.set(QStringLiteral("sectionIdentifier"), platform::Value(magazine->identifier()));
    // The widening to 64 bits selects the integer form of Value and keeps the number as it came,
    // without a range check: 12 is recorded as 12 and -1 as -1.
    event.interactionData.set(QStringLiteral("count"), platform::Value(std::int64_t(numberOfItems)));
    logger->tryAddUsageEvent(event);
}

void TSRootViewController::showCreatedMagazineInQuickPick(const SectionPtr&)
{
    missingHook("showCreatedMagazineInQuickPick:");
}

void TSRootViewController::presentInAppMailComposeForItem(
    const ItemPtr&, const QStringList&, const QString&, const QString&)
{
    missingHook("presentInAppMailComposeForItem:emailAddresses:bodyText:fromContext:");
}

// The debug image hooks are not const, unlike shareByEmailImageForCurrentScreen, so an override
// may change the root's state while it produces the image.
TSRootViewController::ImagePtr TSRootViewController::debugCurrentCachedImage()
{
    missingHook("debugCurrentCachedImage");
    return nullptr;
}

TSRootViewController::ImagePtr TSRootViewController::debugCurrentLiveImage()
{
    missingHook("debugCurrentLiveImage");
    return nullptr;
}

TSRootViewController::ImagePtr TSRootViewController::debugPreviousCachedImage()
{
    missingHook("debugPreviousCachedImage");
    return nullptr;
}

TSRootViewController::ImagePtr TSRootViewController::debugPreviousLiveImage()
{
    missingHook("debugPreviousLiveImage");
    return nullptr;
}

TSRootViewController::ImagePtr TSRootViewController::debugNextCachedImage()
{
    missingHook("debugNextCachedImage");
    return nullptr;
}

TSRootViewController::ImagePtr TSRootViewController::debugNextLiveImage()
{
    missingHook("debugNextLiveImage");
    return nullptr;
}

void TSRootViewController::debugKeyboardReloadPressed()
{
    missingHook("debugKeyboardReloadPressed");
}
// This hook is independent of toggleContentGuide and isContentGuideVisible. Neither fallback calls
// another hook, so a root has to override each one it needs.
void TSRootViewController::showContentGuide(const std::shared_ptr<platform::Object>&)
{
    missingHook("showContentGuide:");
}
void TSRootViewController::showSectionForAuthorOfItem(const ItemPtr&)
{
    missingHook("showSectionForAuthorOfItem:");
}

// --- Escaping ----------------------------------------------------------------------------------------

bool TSRootViewController::escapeCurrentView()
{
    // Either sign is enough: a controller held by this root, or a form the issue report queue says
    // it is showing. Checking just the member would miss a form the queue put up by itself.
    if (issueReportViewController_ || flows_->issueReports().isShowingIssueReportForm()) {
        dismissIssueReportViewController();
        // True means that something was dismissed, the same meaning escapeRepeatedly gives to the
        // result of its step.
        return true;
    }
    // False tells the caller that no issue report was open, so an override can go on to close
    // views of its own.
    return false;
}

void TSRootViewController::dismissIssueReportViewController()
{
    // The member is cleared before the queue is asked to dismiss, so code that runs during the
    // dismissal already finds no controller held here.
    issueReportViewController_ = nullptr;
    flows_->issueReports().dismissIssueReportViewController();
}

// Runs step until it returns false or the limit is reached. The step has to return true just when
// it closed something, and it must hold a callable, since calling an empty std::function throws.
// The first call isn't counted, so a limit of 3 allows at most four calls.
void TSRootViewController::escapeRepeatedly(const std::function<bool()>& step)
{
    // When there is nothing to escape from, the method ends here without entering the loop or
    // logging.
    if (!step())
        return;
    std::uint32_t repeats = 0;
    while (repeats < escapeToTopNavigationViewMaxLoopCount()) {
        // Counting comes before the step, so the call that returns false is included. With a limit
        // of 3 and results true, true, false, the first true is uncounted, repeats ends at 2 and
        // no warning follows.
        ++repeats;
        if (!step())
            break;
    }
    // A step that keeps returning true, for example because its view refuses to close, ends up
    // here with repeats at the limit instead of hanging the app.
    if (repeats == escapeToTopNavigationViewMaxLoopCount())
        TS_LOG_WARNING(QStringLiteral("Forced out of likely infinite loop in -escapeToTopNavigationView"));
}
