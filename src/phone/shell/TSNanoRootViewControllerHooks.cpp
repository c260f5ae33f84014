// TSNanoRootViewController: the common root's hooks, each answered by the collaborator that owns its
// subject.
#include "TSNanoRootViewController.h"

#include "TSNanoDetailViewController.h"
#include "TSNanoLightboxes.h"
#include "TSNanoNavigationController.h"
#include "TSNanoRootAccounts.h"
#include "TSNanoRootContentGuide.h"
#include "TSNanoRootDetail.h"
#include "TSNanoRootDrawers.h"
#include "TSNanoRootEscape.h"
#include "TSNanoRootFeedLoading.h"
#include "TSNanoRootFlipping.h"
#include "TSNanoRootItemActions.h"
#include "TSNanoRootMagazines.h"
#include "TSNanoRootQuickSearch.h"
#include "TSNanoRootSections.h"
#include "TSNanoRootSocial.h"
#include "TSNanoRootStackRoots.h"
#include "TSNanoRootStatus.h"
#include "TSNanoRootTabBar.h"
#include "TSNanoRootUsage.h"
#include "TSNanoRootUserChanges.h"
#include "TSNanoRootWeb.h"
#include "TSNanoTOCViewController.h"

#include "app/TSRootFlows.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootMagazineScreens.h"
#include "foundation/TSPreferences.h"
#include "items/TSSocialFormatter.h"
#include "model/TSComment.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "net/TSItemSource.h"
#include "notifications/TSHintPresentationController.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/MailComposer.h"
#include "platform/device/MessageComposer.h"
#include "social/TSNanoSocialCardViewController.h"
#include "ui/TSPopoverController.h"
#include "ui/TSSpinnerButton.h"
#include "ui/TSStatusBarOverlay.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

// --- What is selected and shown ----------------------------------------------------------------------

TSRootViewController::FeedPtr TSNanoRootViewController::selectedFeed() const
{
    // Null when no timeline is selected. The mail and message events below pass this result on
    // without a check, so a null feed can reach the usage factory.
    auto timeline = selectedTimelineViewController();
    return timeline ? timeline->selectedFeed() : nullptr;
}

// The first screen of a known kind ends the search, even when its own item is null. With a
// timeline below and an opened item on top, the detail screen answers and the timeline is never
// asked.
TSRootViewController::ItemPtr TSNanoRootViewController::selectedItem() const
{
    // The nearest screen from the top that shows an item: an opened item, a timeline's, a social card's.
    if (navigation_) {
        const auto& stack = navigation_->stack();
        // The back of the stack is the top screen, hence the reverse walk. A forward walk would
        // answer with the timeline at the bottom while an item is open over it.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (auto detail = std::dynamic_pointer_cast<TSNanoDetailViewController>(*it))
                return detail->selectedItem();
            // A screen of none of the three kinds is stepped over. With a timeline, then a
            // TSNanoTOCViewController on top, the loop passes the latter and returns the
            // timeline's item.
            if (auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(*it))
                return timeline->selectedItem();
            if (auto card = std::dynamic_pointer_cast<TSNanoSocialCardViewController>(*it))
                return card->item();
        }
    }
    // Reached before the navigation controller exists, or when no screen of the three kinds is on
    // the stack. Callers have to be ready for null.
    return nullptr;
}

std::uint32_t TSNanoRootViewController::selectedContentPageIndex() const
{
    return flipping_->selectedContentPageIndex();
}

QString TSNanoRootViewController::inferredContextForUsage() const
{
    return usage_->inferredContextForUsage();
}

// Asks about the top screen only, while selectedItem() searches the whole stack. An item can
// therefore be selected while this is false, for instance when a timeline is on top.
bool TSNanoRootViewController::isShowingItemDetail() const
{
    return topDetailViewController() != nullptr;
}

bool TSNanoRootViewController::isContentGuideVisible() const
{
    return contentGuide_->isContentGuideVisible();
}

bool TSNanoRootViewController::isNotificationsListShowing() const
{
    return tabBar_->isNotificationsListShowing();
}

// Each test is a reason to say no: an open drawer, a zoomed page grid, a visible status bar
// overlay, or a hint on screen. Only when none of them holds may notifications show.
bool TSNanoRootViewController::canShowNotifications() const
{
    // The drawers may not exist yet, and then they cannot be open, so the test is passed over and
    // the others still decide.
    if (drawers_ && (drawers_->isShowingTOCDrawer() || drawers_->isShowingSearchDrawer()))
        return false;
    // With another kind of screen on top, such as an opened item, neither the grid nor the overlay
    // is looked at, and only the hint can still refuse.
    if (const auto timeline = topTimelineViewController()) {
        if (const auto grid = timeline->selectedGridView(); grid && grid->isZoomed())
            return false;
        if (const auto& overlay = timeline->statusBarOverlay(); overlay && !overlay->isHidden())
            return false;
    }
    return !TSHintPresentationController::sharedPresentationController()->presentedHint();
}

bool TSNanoRootViewController::isPopoverShown() const
{
    // A popover controller can exist without being on screen, so both its presence and its
    // visibility are tested.
    auto popover = popoverController();
    return popover && popover->isPopoverVisible();
}

bool TSNanoRootViewController::shouldShowSocialButtonsInAuthorPopoverForTappedView(
    platform::View* view, const ItemPtr& authoredItem) const
{
    const auto top = navigation_ ? navigation_->topViewController() : nullptr;
    // Over a timeline the social buttons are shown unless the author's profile is shown instead.
    // The cast of a null top screen gives null, so a missing navigation controller falls through
    // to the common rule.
    if (std::dynamic_pointer_cast<TSNanoTimelineViewController>(top)
        && !shouldShowAuthorProfileInAuthorPopoverForTappedView(view, authoredItem))
        return true;
    return TSRootViewController::shouldShowSocialButtonsInAuthorPopoverForTappedView(view, authoredItem);
}

void TSNanoRootViewController::authorActionControllerPerformAction(
    TSAuthorActionController& controller, std::int32_t action, const ItemPtr& item)
{
    // Only viewing the author's section leads to another section, so only this action records
    // where the reader came from. It has to happen before the base acts, while the selection is
    // still the one the popover was opened over.
    if (action == TSAuthorActionController::ViewSection)
        sections_->setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QStringLiteral("authorPopover"), selectedSection(), selectedItem()));
    TSRootViewController::authorActionControllerPerformAction(controller, action, item);
}

std::shared_ptr<platform::Object> TSNanoRootViewController::displayingFullscreenWebView() const
{
    return web_->displayingFullscreenWebView();
}

TSRootViewController::SectionList TSNanoRootViewController::navigationStackSections() const
{
    return feedLoading_->navigationStackSections();
}

TSRootViewController::ImagePtr TSNanoRootViewController::shareByEmailImageForCurrentScreen() const
{
    return detail_->shareByEmailImageForCurrentScreen();
}

bool TSNanoRootViewController::prefersStatusBarHidden() const
{
    return status_->prefersStatusBarHidden();
}

bool TSNanoRootViewController::isShowingAudioControls() const
{
    // The audio player is not reset after a long absence while its controls are open over a page.
    const auto timeline = topTimelineViewController();
    return timeline && timeline->isShowingAudioControlsDrawer();
}

// A phone shows no cover page and mails no cover-style message.
void TSNanoRootViewController::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error)
{
    // Not read again, but needed: it holds an owning reference until the method returns, so the
    // root survives if the base call or an observer of the notification lets go of it.
    auto self = sharedFrom(this);
    TSRootViewController::socialRequestFailed(request, error);
    // The base is told of the failure even without a request. Everything below reads the request
    // and has to stop here.
    if (!request)
        return;
    // A share queued for retry may still succeed, so the reader is told nothing yet. Failures of
    // other request types show no text here either.
    if (request->requestType() == TSSocialRequestTypeShare && !request->isQueuedForRetry()) {
        const auto item = request->socialActionItem();
        const auto services = TSServiceManager::defaultManager();
        // Without an item or a service manager the service is null. The text is still shown, with
        // the formatter given null in place of a service.
        const auto service = item && services ? services->service(item->serviceName()) : nullptr;
        showUserFeedbackText(TSSocialFormatter::shareErrorMessageForService(service.get()), 1.5, true);
    }
    // Outside the share test on purpose of reach: a failed request of another type, or a share
    // waiting for its retry, must stop its spinner too. The context is the notification's object,
    // so an observer registered for that object hears only its own request. Without a context
    // object nothing is posted.
    if (const auto context = request->context().toObject())
        platform::NotificationCenter::defaultCenter().post(TSStopSpinnerNotification, context,
            platform::Value::Dictionary {
                { QStringLiteral("socialRequestType"),
                    platform::Value(static_cast<std::int32_t>(request->requestType())) } }
                .build());
}

void TSNanoRootViewController::mailComposeControllerDidFinishWithResult(std::int32_t result)
{
    // A cancelled, saved or failed mail logs nothing. The item and feed are those selected when
    // the composer closes, not ones remembered from when it opened.
    if (result == static_cast<std::int32_t>(platform::MailComposeResult::Sent))
        addUsageEvent(TSUsageFactoryV1::emailEventForItem(selectedItem(), selectedFeed()));
}

void TSNanoRootViewController::messageComposeViewControllerDidFinishWithResult(std::int32_t result)
{
    if (result == static_cast<std::int32_t>(platform::MessageComposeResult::Sent))
        addUsageEvent(TSUsageFactoryV1::messageEventForItem(selectedItem(), selectedFeed()));
}

bool TSNanoRootViewController::shouldPresentCoverStyleEmailComposer() const
{
    return false;
}

bool TSNanoRootViewController::isShowingCover() const
{
    return false;
}

void TSNanoRootViewController::setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard)
{
    usage_->setNavFromValueForUsageWithIsFromPasteboard(fromPasteboard);
}

// The base handles the tap first, whatever the address. Only addresses outside the app's own
// scheme go on to open as a web page.
void TSNanoRootViewController::attributedLabelTappedURL(
    const platform::URL& url, const platform::Rect& rect, const QString& text)
{
    TSRootViewController::attributedLabelTappedURL(url, rect, text);
    // An address in the app's own scheme ends with the base call above. Going on would log it as a
    // web visit and hand the web view an address that is no web page.
    if (TSRootLinkFlow::hasTessaryScheme(url))
        return;
    // Logging begins before the page opens, so the event is tied to the item that held the link.
    usage_->tryBeginWebEventUsageLoggingForItem(selectedItem(), url.absoluteString());
    displayWebViewWithURL(url);
}

void TSNanoRootViewController::tryShowPostFollowHint()
{
    // Shown only at the root of the stack: with one screen the size is 1 and the hint may go on,
    // but with an item opened over it the size is 2 and nothing happens. Quick search also holds
    // it back.
    if (!shouldShowPostFollowHint() || !navigation_ || navigation_->stack().size() != 1
        || quickSearch_->isPresented())
        return;
    // The due flag is only read in this method, not cleared, so a call that comes too early does
    // not use the hint up.
    if (const auto timeline = topTimelineViewController(); timeline && timeline->headerView())
        timeline->headerView()->tryShowHintWithTag(QStringLiteral("postFollowHF"));
}

void TSNanoRootViewController::willEnterForeground(const platform::Notification& notification)
{
    TSRootViewController::willEnterForeground(notification);
    const auto preferences = TSPreferences::sharedInstance();
    const auto timeline = topTimelineViewController();
    // Reloads only if the timeline on top shows the cover stories feed; a timeline further down,
    // under an opened item, is left alone. The order of the tests matters: the preferences, the
    // timeline and its feed are each proved non-null before they are used, and the item source is
    // asked last.
    if (preferences && preferences->interfaceType() != 0 && timeline && timeline->selectedFeed()
        && timeline->selectedFeed()->isCoverStoriesFeed()
        && TSItemSource::shouldTryAutomaticReloadAfterReturningToApp())
        timeline->tryAutomaticReloadAfterReturningToApp();
}

void TSNanoRootViewController::leaveItemForTimeline()
{
    // Comes before the checks, so the popover closes even when there is no timeline to go back to.
    dismissPopoverAnimated(true);
    const auto timeline = selectedTimelineViewController();
    // With a TSNanoTOCViewController on top the reader is not inside an item, so the stack stays
    // as it is.
    if (!navigation_ || !timeline || std::dynamic_pointer_cast<TSNanoTOCViewController>(navigation_->top()))
        return;
    // Takes off every screen above the timeline in one move. With a timeline, an item and a web
    // page on the stack, both upper screens go.
    navigation_->popToViewController(timeline, true);
}

void TSNanoRootViewController::didHideMarkAsInappropriateAlertViewForItem(const ItemPtr& item)
{
    // Only a flag that went ahead hides the item's address; a cancelled one leaves the item open.
    const auto user = TSUser::currentUser();
    // The address is looked up on the root item, so for an item that wraps another it is the
    // innermost source that counts. A null item gives a null root, and nothing is closed.
    const auto root = item ? item->rootItem() : nullptr;
    if (user && root && user->isURLStringHidden(root->sourceURLString()))
        leaveItemForTimeline();
}

void TSNanoRootViewController::didMuteAuthorOfItem(const ItemPtr& item, const SectionPtr&)
{
    // Muting the author of a comment does not concern the item under discussion, so only the
    // popover closes and the item stays open. A null item fails the cast and takes the path below.
    if (std::dynamic_pointer_cast<TSComment>(item)) {
        dismissPopoverAnimated(true);
        return;
    }
    leaveItemForTimeline();
}

// Editing a magazine changes nothing the phone shows at that moment.
void TSNanoRootViewController::currentlySelectedMagazineDidFinishEditing()
{
}

// --- Turning, escaping, the keys -------------------------------------------------------------------------

void TSNanoRootViewController::flipToPreviousPage()
{
    flipping_->flipToPreviousPage();
}

void TSNanoRootViewController::flipToNextPage()
{
    flipping_->flipToNextPage();
}

bool TSNanoRootViewController::escapeCurrentView()
{
    // The base goes first, and escape_ is asked only if the base had nothing to close. One press
    // thus never closes two things.
    return TSRootViewController::escapeCurrentView() || escape_->escapeCurrentView();
}

void TSNanoRootViewController::escapeToTopNavigationView()
{
    escape_->escapeToTopNavigationView();
}

void TSNanoRootViewController::escapeCurrentFeed()
{
    escape_->escapeCurrentFeed();
}

void TSNanoRootViewController::debugKeyPressed(const QString& key, std::uint32_t modifiers)
{
    escape_->debugKeyPressed(key, modifiers);
}

void TSNanoRootViewController::debugKeyboardReloadPressed()
{
    flipping_->debugKeyboardReloadPressed();
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugCurrentCachedImage()
{
    // The first argument is the offset from the current page, 0 here, -1 for the previous and 1
    // for the next. The second picks the cached image when true and the live one when false. The
    // six debug methods are the combinations of the two.
    return flipping_->debugImage(0, true);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugCurrentLiveImage()
{
    return flipping_->debugImage(0, false);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugPreviousCachedImage()
{
    return flipping_->debugImage(-1, true);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugPreviousLiveImage()
{
    return flipping_->debugImage(-1, false);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugNextCachedImage()
{
    return flipping_->debugImage(1, true);
}

TSRootViewController::ImagePtr TSNanoRootViewController::debugNextLiveImage()
{
    return flipping_->debugImage(1, false);
}

// --- Sections and their feeds ----------------------------------------------------------------------------

void TSNanoRootViewController::showFeed(const FeedPtr& feed)
{
    sections_->showFeed(feed, true);
}

void TSNanoRootViewController::showSectionForLink(
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& view)
{
    sections_->showSectionForLink(link, view);
}

void TSNanoRootViewController::showSectionForAuthorOfItem(const ItemPtr& item)
{
    sections_->showSectionForAuthorOfItem(item);
}

void TSNanoRootViewController::reloadSelectedSection()
{
    // Acts only on a timeline that is on top; under an opened item the call does nothing. True
    // marks the reload as asked for by the user, in contrast to the automatic one on returning to
    // the app.
    if (auto timeline = topTimelineViewController())
        timeline->tryReloadCurrentFeedUserInitiated(true);
}

void TSNanoRootViewController::reloadAllSections(const std::shared_ptr<platform::Object>& sender)
{
    TSRootViewController::reloadAllSections(sender);
    // Told after the base has started its work, as the name says. The same order, base first and
    // then the phone's collaborator, holds for the user, account and setting changes below.
    feedLoading_->didReloadAllSections();
}

// The source and the list of feeds are dropped: the collaborator learns only that loading begins.
// When a feed finishes, it gets the feed and the error.
void TSNanoRootViewController::willBeginLoadingFeeds(
    const std::shared_ptr<TSItemSource>&, const std::vector<FeedPtr>&)
{
    feedLoading_->willBeginLoadingFeeds();
}

void TSNanoRootViewController::didFinishLoadingFeed(
    const std::shared_ptr<TSItemSource>&, const FeedPtr& feed, const platform::ErrorPtr& error)
{
    feedLoading_->didFinishLoadingFeed(feed, error);
}

void TSNanoRootViewController::invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(
    const FeedPtr& feed)
{
    if (const auto timeline = topTimelineViewController())
        timeline->invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed);
}

void TSNanoRootViewController::didResetUser(const platform::Notification& notification)
{
    TSRootViewController::didResetUser(notification);
    userChanges_->didResetUser();
}

void TSNanoRootViewController::didSignInAccount(const platform::Notification& notification)
{
    TSRootViewController::didSignInAccount(notification);
    // The account travels in the notification's user info under this key, so whoever posts the
    // notification has to use the same key and put a TSAccount there.
    userChanges_->didSignInAccount(
        notification.userInfo().value(QStringLiteral("account")).objectAs<TSAccount>());
}

void TSNanoRootViewController::settingDidChange(const platform::Notification& notification)
{
    TSRootViewController::settingDidChange(notification);
    stackRoots_->settingDidChange(notification.userInfo().value(QStringLiteral("settingName")).toString());
}

// --- The guide, the search, web pages, the audio link ------------------------------------------------------

void TSNanoRootViewController::toggleContentGuide()
{
    contentGuide_->toggleContentGuide();
}

void TSNanoRootViewController::showContentGuide(const std::shared_ptr<platform::Object>&)
{
    // The same call as the overload below, with an empty path and an empty section name: the guide
    // opens with nothing preselected and nowhere to scroll to.
    contentGuide_->showContentGuideWithPreselectedSectionIdentifierPath({}, QString());
}

void TSNanoRootViewController::showContentGuide(
    const QStringList& selectionPath, const QString& scrollToSection)
{
    contentGuide_->showContentGuideWithPreselectedSectionIdentifierPath(selectionPath, scrollToSection);
}

void TSNanoRootViewController::showSection(
    const SectionPtr& section, bool pushBackButtonSection, bool, const platform::Value& fromContext)
{
    if (!section)
        return;
    // False means the new section starts afresh, with no way back to the earlier screens. The
    // reset has to come before the feed is shown; after it, the reset would work on a stack that
    // already holds the new section. The unnamed bool has no effect on the phone.
    if (!pushBackButtonSection)
        sections_->resetNavigationStack();
    sections_->showFeedForSection(section, pushBackButtonSection, fromContext);
}

void TSNanoRootViewController::showSearchWithTerm(const QString& term)
{
    quickSearch_->showSearchWithTerm(term);
}

void TSNanoRootViewController::displayWebViewWithURL(const platform::URL& url)
{
    web_->displayWebViewWithURL(url);
}

void TSNanoRootViewController::closeAppStoreWebViewIfNeeded()
{
    web_->closeAppStoreWebViewIfNeeded();
}

void TSNanoRootViewController::playAudio(const platform::Value& item, bool pause)
{
    web_->playAudio(item, pause);
}

// --- Sheets, popovers and the first-flip hint
// ----------------------------------------------------------------

void TSNanoRootViewController::tryShowActionSheet(
    const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect, const std::shared_ptr<platform::View>&)
{
    itemActions_->tryPresentActionSheet(sheet);
}

void TSNanoRootViewController::showPopoverForURL(
    const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view)
{
    itemActions_->showPopoverForURL(url, rect, view);
}

void TSNanoRootViewController::showFirstFlipMagazinesHint()
{
    lightboxes_->showFirstFlipMagazinesHint();
}

// --- Compose and mail
// ------------------------------------------------------------------------------------------

void TSNanoRootViewController::showComposeForItem(const ItemPtr& item, std::int32_t type)
{
    // The item may be null: answerComposeButtonTapped comes through here with no item and type 7
    // for a new post, so social_ has to accept that pair.
    social_->showComposeForItem(item, type);
}

void TSNanoRootViewController::showComposeForItemWithService(
    const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service)
{
    social_->showComposeForItemWithService(item, service);
}

void TSNanoRootViewController::showComposeForItemWithAccount(
    const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    social_->showComposeForItemWithAccount(item, type, account);
}

void TSNanoRootViewController::presentInAppMailComposeForItem(
    const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText, const QString&)
{
    // The last string parameter is unnamed and goes no further, so a value given there has no
    // effect on the phone's mail.
    social_->presentInAppMailComposeForItem(item, emailAddresses, bodyText);
}

// --- Magazines
// ---------------------------------------------------------------------------------------------------

void TSNanoRootViewController::showQuickPickUIForItem(const ItemPtr& item, bool fromPasteboard,
    platform::Rect, const std::shared_ptr<platform::View>&, std::uint32_t)
{
    // Only the item and its pasteboard origin matter here; the rect, the view and the last number
    // are ignored. Picking goes to magazines_, while the contributor and editing screens below
    // belong to the shared flows.
    magazines_->showQuickPickUIForItem(item, fromPasteboard);
}

void TSNanoRootViewController::showMagazineContributorsViewForSectionCover(const ItemPtr& sectionCover)
{
    flows().magazineScreens().showMagazineContributorsViewForSectionCover(sectionCover);
}

void TSNanoRootViewController::showEditMagazineViewForSection(const SectionPtr& section)
{
    flows().magazineScreens().showEditMagazineViewForSection(section);
}

void TSNanoRootViewController::showEditMagazineItemsViewForSection(const SectionPtr& section)
{
    flows().magazineScreens().showEditMagazineItemsViewForSection(section);
}

void TSNanoRootViewController::showCreatedMagazineInQuickPick(const SectionPtr& magazine)
{
    flows().magazineScreens().showCreatedMagazineInQuickPick(magazine);
}

void TSNanoRootViewController::presentPromoteMagazineForMagazine(
    const SectionPtr& magazine, std::int32_t numberOfItems)
{
    TSRootViewController::presentPromoteMagazineForMagazine(magazine, numberOfItems);
    flows().magazineScreens().presentPromoteMagazineForMagazine(magazine, numberOfItems);
}

// --- Sign-in and the account screens
// -------------------------------------------------------------------------------

void TSNanoRootViewController::presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
    const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
    const QString& fromContext, const QString& lightboxIdentifier)
{
    // All five values go on unchanged. The account to log in again may be null, as it is for a
    // sign-in from first launch.
    accounts_->presentAccountSetupControllerWithServiceNamed(
        serviceName, reloginAccount, facebookSettings, fromContext, lightboxIdentifier);
}

void TSNanoRootViewController::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    accounts_->presentTessaryAccountSetupViewWithContextString(context, lightboxIdentifier);
}

void TSNanoRootViewController::presentTessaryAccountLoginViewWithContextString(const QString& context)
{
    accounts_->presentTessaryAccountLoginViewWithContextString(context);
}

void TSNanoRootViewController::tessaryAccountLoginViewControllerDidCancel(
    const std::shared_ptr<platform::ViewController>& login)
{
    // accounts_ opens these screens and also hears how they end, whether by cancel, login, sign-up
    // or a fetched account. The controller is passed along so that it knows which screen reported.
    accounts_->tessaryAccountLoginViewControllerDidCancel(login);
}

void TSNanoRootViewController::tessaryAccountLoginViewControllerDidLogin(
    const std::shared_ptr<platform::ViewController>& login, const std::shared_ptr<TSUser>& user,
    const QString& successToastMessage, double successToastDuration)
{
    accounts_->tessaryAccountLoginViewControllerDidLogin(
        login, user, successToastMessage, successToastDuration);
}

void TSNanoRootViewController::tessaryAccountSignUpViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>& signUp, bool didCreateNewUser)
{
    accounts_->tessaryAccountSignUpViewControllerDidFinish(signUp, didCreateNewUser);
}

void TSNanoRootViewController::accountSetupViewControllerDidFetchAccount(
    const std::shared_ptr<platform::ViewController>& setup, const std::shared_ptr<TSAccount>& account,
    bool createdNewTessaryAccount, const QString& successToastMessage, double successToastDuration)
{
    // The flag tells an account added to an existing user from one that also made a new Tessary
    // account. The toast's text and duration come from the setup screen and are not changed on the
    // way.
    accounts_->accountSetupViewControllerDidFetchAccount(
        setup, account, createdNewTessaryAccount, successToastMessage, successToastDuration);
}

void TSNanoRootViewController::accountSetupViewControllerDidFinish(
    const std::shared_ptr<platform::ViewController>& setup, bool withError)
{
    accounts_->accountSetupViewControllerDidFinish(setup, withError);
}
