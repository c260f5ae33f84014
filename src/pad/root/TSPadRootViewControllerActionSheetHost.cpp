/*
 * Answers the item action sheet's questions and runs its buttons by passing them to the tablet
 * root, to one of the flows behind root_.flows(), or to static helpers such as TSRootLinkFlow. The
 * selected feed, section and cover are read from the root or the inherited state at the moment of
 * each call and are not cached here, so two calls can see different pages. A missing cover, grid
 * or web page gives null, an empty optional or no action. The pending share flag lives in the
 * sign-in flow's pending social action, not in this object.
 */
#include "TSPadRootViewControllerActionSheetHost.h"

#include "TSPadFullscreenWeb.h"
#include "TSPadRootItemActions.h"
#include "TSPadRootPopovers.h"
#include "TSPadRootTOCFlow.h"
#include "TSPadRootViewController.h"

#include "media/TSBrowserController.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "web/TSWebContainerView.h"

#include "TSPadRootFlipping.h"
#include "app/TSIssueReportQueue.h"
#include "app/TSReadLaterController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSSectionActionSheet.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "items/TSAttributionController.h"
#include "magazines/TSMagazineControlling.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSPicture.h"
#include "model/TSServiceDescription.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/URL.h"
#include "platform/device/URLOpener.h"
#include "toc/TSCoverView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

// The base gets the root for its own state queries, and root_ keeps a second reference for the
// commands below. Both refer to the same object, which must outlive this host.
TSPadRootViewControllerActionSheetHost::TSPadRootViewControllerActionSheetHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

QStringList TSPadRootViewControllerActionSheetHost::actionSheetActionIdentifiersForItem(
    const std::shared_ptr<TSItem>& item) const
{
    return root_.flows().itemActions().actionSheetActionIdentifiersForItem(item);
}

void TSPadRootViewControllerActionSheetHost::loadURLInFullscreenWebView(const QString& urlString)
{
    // The sheet deals in strings while the root wants a platform::URL, so the address is parsed
    // here.
    root_.displayWebViewWithURL(platform::URL(urlString));
}

std::shared_ptr<TSPopoverController> TSPadRootViewControllerActionSheetHost::popoverController() const
{
    return root_.popoverController();
}

void TSPadRootViewControllerActionSheetHost::showPopoverForContentViewController(
    const std::shared_ptr<platform::ViewController>& content, platform::Rect rect, platform::Size size,
    std::uint32_t permittedArrowDirections, const std::shared_ptr<platform::View>& inView,
    platform::EdgeInsets bubbleEdgeInsets)
{
    // Uses the long form, in which the caller fixes the size, the allowed arrow directions and the
    // insets. The root's responder-chain answer calls a shorter form with just the content, rect
    // and view.
    root_.popovers()->showPopoverForContentViewController(
        content, rect, size, permittedArrowDirections, inView, bubbleEdgeInsets);
}

void TSPadRootViewControllerActionSheetHost::dismissSelectedGridPopoverAnimated(bool animated)
{
    // The selected page need not be a grid; on other pages there is no grid popover to close and
    // the call does nothing.
    if (auto grid = root_.selectedGridView())
        grid->dismissPopoverAnimated(animated);
}

void TSPadRootViewControllerActionSheetHost::deselectItemInSelectedGridView(bool /*animated*/)
{
    // The grid pages keep no selection of their own past the opening of an item.
}

void TSPadRootViewControllerActionSheetHost::presentMailComposeViewControllerForItem(
    const std::shared_ptr<TSItem>& item)
{
    // Passes the item exactly as given and names no composer type, unlike
    // showSendToFriendViewControllerForItem(), which first swaps in the displayed item and asks
    // for the in-app composer.
    root_.flows().sharing().presentMailComposeViewControllerForItem(item);
}

void TSPadRootViewControllerActionSheetHost::presentMessageComposeViewControllerForItem(
    const std::shared_ptr<TSItem>& item)
{
    root_.flows().sharing().presentMessageComposeViewControllerForItem(item);
}

std::vector<std::shared_ptr<TSServiceDescription>>
TSPadRootViewControllerActionSheetHost::composeServicesForItem(const std::shared_ptr<TSItem>& item) const
{
    return root_.composeServicesForItem(item);
}

std::shared_ptr<TSAccount> TSPadRootViewControllerActionSheetHost::accountWithName(
    const QString& serviceIdentifier) const
{
    auto user = TSUser::currentUser();
    // Null has three causes: no current user, no account under that name, or an account object
    // that is not a TSAccount. Callers cannot tell them apart.
    return user ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(serviceIdentifier)) : nullptr;
}

void TSPadRootViewControllerActionSheetHost::setPendingSocialComposeShareAction(bool on)
{
    // Writes to the same pending action that the root performs or clears once sign-in ends, so the
    // flag set here must be read back through that object and not copied elsewhere.
    root_.flows().signIn().pendingSocialAction().setPendingSocialComposeShareAction(on);
}

bool TSPadRootViewControllerActionSheetHost::pendingSocialComposeShareAction() const
{
    return root_.flows().signIn().pendingSocialAction().pendingSocialComposeShareAction();
}

void TSPadRootViewControllerActionSheetHost::trySetPendingSocialAction(
    std::function<void()> replay, std::vector<platform::Value> objects)
{
    // Both arguments arrive by value and are moved on, so the replay closure and its objects are
    // handed over without another copy.
    root_.trySetPendingSocialAction(std::move(replay), std::move(objects));
}

void TSPadRootViewControllerActionSheetHost::showLoginAlertForSocialAction(
    std::int32_t socialRequestType, const QString& serviceName, const std::shared_ptr<TSItem>& item)
{
    root_.flows().signIn().showLoginAlertForSocialAction(socialRequestType, serviceName, item);
}

void TSPadRootViewControllerActionSheetHost::showComposeForItemWithAccount(
    const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType,
    const std::shared_ptr<TSAccount>& account)
{
    root_.showComposeForItemWithAccount(item, socialRequestType, account);
}

void TSPadRootViewControllerActionSheetHost::showFlipToMagazineView(const std::shared_ptr<TSItem>& item)
{
    // The sheet is anchored to the whole selected page, because no button is passed in here. The
    // root's answerShowFlipToMagazineView() opens the same picker but anchors it to the tapped
    // button.
    root_.flows().magazines().showQuickPickUI(item, root_.selectedPageView());
}

void TSPadRootViewControllerActionSheetHost::removeItemFromCurrentCollection(
    const std::shared_ptr<TSItem>& item)
{
    // Goes to root_.itemActions(), which is reached differently from root_.flows().itemActions()
    // used for the action identifiers above. Keep the two apart when moving calls around.
    root_.itemActions()->removeItemFromCurrentCollection(item);
}

void TSPadRootViewControllerActionSheetHost::promoteItemToCover(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSSection>& section)
{
    root_.itemActions()->promoteItemToCover(item, section);
}

void TSPadRootViewControllerActionSheetHost::showSectionForItem(const std::shared_ptr<TSItem>& item)
{
    root_.showSectionForItem(item);
}

void TSPadRootViewControllerActionSheetHost::trySaveItemToReadLater(const std::shared_ptr<TSItem>& item)
{
    root_.flows().moderation().trySaveItemToReadLater(item);
}

void TSPadRootViewControllerActionSheetHost::saveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item)
{
    root_.flows().sharing().saveItemImageToCameraRoll(item);
}

void TSPadRootViewControllerActionSheetHost::showUserFeedbackText(const QString& text)
{
    root_.showUserFeedbackText(text);
}

QString TSPadRootViewControllerActionSheetHost::currentBrowserDisplayName() const
{
    // The browser controller is a shared one, so this name and the browser that
    // openURLInCurrentBrowser() uses come from the same object.
    return TSBrowserController::sharedController().currentBrowserDisplayName();
}

void TSPadRootViewControllerActionSheetHost::openURLInCurrentBrowser(const QString& urlString)
{
    // Only web pages leave for the browser; any other scheme could start another program.
    const platform::URL url(urlString);
    // Validity is tested before the scheme. An address that fails either test is dropped without
    // any message, so a caller gets no sign that nothing opened.
    if (url.isValid() && TSRootLinkFlow::isWebURL(url))
        TSBrowserController::sharedController().openURL(url);
}

void TSPadRootViewControllerActionSheetHost::confirmMarkItemAsInappropriate(
    const std::shared_ptr<TSItem>& item)
{
    root_.flows().moderation().confirmMarkItemAsInappropriate(item);
}

void TSPadRootViewControllerActionSheetHost::setGridViewBackButtonFlipsToCover(bool on)
{
    // The flag belongs to the back history of the table of contents flow, so it has to be set on
    // that shared history for the back button to take notice.
    root_.tocFlow()->backHistory().setGridViewBackButtonFlipsToCover(on);
}

void TSPadRootViewControllerActionSheetHost::showFeed(const std::shared_ptr<TSFeed>& feed)
{
    root_.showFeed(feed);
}

void TSPadRootViewControllerActionSheetHost::dismissPopoverAnimated(bool animated)
{
    root_.dismissPopoverAnimated(animated);
}

void TSPadRootViewControllerActionSheetHost::voteItem(const std::shared_ptr<TSItem>& item, bool upVote)
{
    root_.flows().moderation().voteItem(item, upVote);
}

std::vector<std::shared_ptr<TSSection>>
TSPadRootViewControllerActionSheetHost::editableFranchisesInSelectedSection() const
{
    // Works from the section selected at the time of the call, not from the item the sheet was
    // opened for; editableParentFranchiseForItem() is the question that depends on the item.
    return TSItemActionList::editableFranchisesInSection(root_.selectedSection());
}

std::shared_ptr<TSSection> TSPadRootViewControllerActionSheetHost::editableParentFranchiseForItem(
    const std::shared_ptr<TSItem>& item) const
{
    return root_.flows().itemActions().editableParentFranchiseForItem(item);
}

void TSPadRootViewControllerActionSheetHost::showEditMagazineItemsViewForSection(
    const std::shared_ptr<TSSection>& section)
{
    root_.showEditMagazineItemsViewForSection(section);
}

void TSPadRootViewControllerActionSheetHost::showSectionActionsForSection(
    const std::shared_ptr<TSSection>& section, bool includeSharingOptionsIfUserMagazine, platform::Rect rect,
    const std::shared_ptr<platform::View>& inView, bool /*animated*/)
{
    // The flow takes no animation argument, so the sheet's choice ends here and has no effect.
    root_.flows().sectionActions().showSectionActionsForSection(
        section, includeSharingOptionsIfUserMagazine, rect, inView);
}

void TSPadRootViewControllerActionSheetHost::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles, AlertCompletion completion)
{
    root_.showAlert(title, message, cancelButtonTitle, otherButtonTitles, std::move(completion));
}

std::shared_ptr<TSFeed> TSPadRootViewControllerActionSheetHost::coverFeed() const
{
    // Null covers both a page that is not a cover and a cover without a feed.
    const auto cover = selectedCoverView();
    return cover ? cover->feed() : nullptr;
}

std::optional<TSPadItemActionSheetHost::FullscreenWebPage>
TSPadRootViewControllerActionSheetHost::fullscreenWebPage() const
{
    const auto& web = root_.fullscreenWeb();
    // Two things can be missing: the helper that manages fullscreen web pages, or a web view
    // currently shown by it. Either one leaves container null.
    const auto container = web ? web->fullscreenWebView() : nullptr;
    // An empty optional tells the sheet that no web page is open, which differs from a page whose
    // address happens to be empty.
    if (!container)
        return std::nullopt;
    FullscreenWebPage page;
    // Takes the address on display now, which can differ from the one first loaded once the person
    // has followed a link.
    page.displayedURLString = container->displayedURL().absoluteString();
    // The web view reads its document's title only asynchronously; the sheet names the page by its
    // address, and flipping a page into a magazine comes with magazines.
    page.shouldShowFlipButton = false;
    return page;
}

void TSPadRootViewControllerActionSheetHost::updateSnapshotForSelectedPage()
{
    // The flipping part may not exist, and then there is no page snapshot to bring up to date.
    if (root_.flipping())
        root_.flipping()->updateSnapshotForSelectedPage();
}

void TSPadRootViewControllerActionSheetHost::showSendToFriendViewControllerForItem(
    const std::shared_ptr<TSItem>& item)
{
    // The mail goes out for what the person sees of the item (a reshare's original).
    const auto feed = root_.selectedFeed();
    // For example, with a feed selected and a reshare R of an original O, the helper yields O and
    // the mail is about O. With no feed selected there is nothing to resolve against, so shown is
    // R itself.
    const auto shown = feed ? TSAttributionController::displayedContentItemForItem(item, *feed) : item;
    // Falls back to the item passed in when the helper finds no displayed item, so the mail still
    // has the sheet's own item as its subject.
    root_.flows().sharing().presentMailComposeViewControllerForItem(
        shown ? shown : item, TSMailComposerTypeInApp);
}

void TSPadRootViewControllerActionSheetHost::markItemUnreadIfNeeded(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    // Three conditions guard the call: an item, its read state, and a social controller. An unread
    // item stops here, so no request is made for something that is already unread.
    if (item && item->isRead() && root_.socialController())
        root_.socialController()->markItemUnreadIfNeeded(item, feed);
}

TSPadItemActionSheetHost::ReadLaterChoice TSPadRootViewControllerActionSheetHost::readLaterChoice() const
{
    // The row names the service the save goes to.
    ReadLaterChoice choice;
    // Both flags are filled in whether or not a service is chosen, so the sheet can judge
    // availability apart from the name it shows.
    choice.canReadLater = TSReadLaterController::canReadLaterNow();
    choice.readingListSupported = TSReadLaterController::isReadingListSupportedOnPlatform();
    // Without a current service the identifier and display name keep their initial values. Test
    // for that before building a row title from the name.
    if (const auto service = TSReadLaterController::currentReadLaterService()) {
        choice.serviceIdentifier = service->identifier();
        choice.serviceDisplayName = service->displayName();
    }
    return choice;
}

void TSPadRootViewControllerActionSheetHost::showInStoreInfoViewController()
{
    root_.showInStoreInfoViewController();
}

std::shared_ptr<TSItem> TSPadRootViewControllerActionSheetHost::displayedAuthorItemForItem(
    const std::shared_ptr<TSItem>& item) const
{
    // A reshare names its original's author.
    const auto feed = root_.selectedFeed();
    // The condition groups as (item && feed), so a null item comes back as null and an item
    // without a selected feed comes back unchanged. The feed is dereferenced only after that test.
    return item && feed ? TSAttributionController::displayedAuthorItemForItem(item, *feed, true) : item;
}

QString TSPadRootViewControllerActionSheetHost::thirdPartyAppDisplayNameForItem(
    const std::shared_ptr<TSItem>& item) const
{
    // Uses the same selected feed as openItemInThirdPartyApp(), so the name on the button and the
    // app opened are worked out from the same inputs as long as the page stays put. An empty name
    // means no app fits the item.
    const auto service = TSRootLinkFlow::thirdPartyAppServiceForItem(item, root_.selectedFeed());
    return service ? service->displayName() : QString();
}

void TSPadRootViewControllerActionSheetHost::openItemInThirdPartyApp(const std::shared_ptr<TSItem>& item)
{
    TSRootLinkFlow::openItemInThirdPartyApp(item, root_.selectedFeed());
}

void TSPadRootViewControllerActionSheetHost::presentIssueReportViewControllerForItem(
    const std::shared_ptr<TSItem>& item, bool selected)
{
    root_.flows().issueReports().presentIssueReportForItem(item, selected);
}

void TSPadRootViewControllerActionSheetHost::showDebugViewControllerForItem(
    const std::shared_ptr<TSItem>& item)
{
    root_.showDebugViewControllerForItem(item);
}

void TSPadRootViewControllerActionSheetHost::flipItemToFranchise(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSSection>& franchise)
{
    // Needs a magazine controller, an item and a target franchise, and quietly does nothing if one
    // is missing. The feed is not part of the test and is passed on as it is, null included. The
    // last three arguments are left empty because the sheet has nothing to add to the flip.
    if (const auto controller = root_.magazineController(); controller && item && franchise)
        controller->flipItem(item, feed, franchise, QString(), {}, {});
}

void TSPadRootViewControllerActionSheetHost::pauseCoverKenBurnsAnimation()
{
    // The cover is looked up again on each call and not remembered between pause and resume, so
    // both go to whichever cover is selected at that moment.
    if (auto cover = selectedCoverView())
        cover->pauseKenBurnsAnimation();
}

void TSPadRootViewControllerActionSheetHost::resumeCoverKenBurnsAnimation()
{
    if (auto cover = selectedCoverView())
        cover->resumeKenBurnsAnimation();
}

void TSPadRootViewControllerActionSheetHost::coverWillShowActionSheetConfirmationAlertOrModalView()
{
    // First half of a pair: the matching coverDidHide call must follow once the alert or modal
    // view is gone, so that the cover hears of both the start and the end.
    if (auto cover = selectedCoverView())
        cover->willShowActionSheetConfirmationAlertOrModalView();
}

void TSPadRootViewControllerActionSheetHost::coverDidHideActionSheetConfirmationAlertOrModalView()
{
    if (auto cover = selectedCoverView())
        cover->didHideActionSheetConfirmationAlertOrModalView();
}

std::shared_ptr<TSItem> TSPadRootViewControllerActionSheetHost::albumOfItem(
    const std::shared_ptr<TSItem>& item) const
{
    // Of the items, only a picture can name an album, so the cast doubles as the type test: any
    // other item, or null, gives null. The album is returned as a plain TSItem, which spares the
    // sheet the album type.
    const auto picture = std::dynamic_pointer_cast<TSPicture>(item);
    return picture ? std::shared_ptr<TSItem>(picture->album()) : nullptr;
}
