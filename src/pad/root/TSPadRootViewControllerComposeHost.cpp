/*
 * Connects the compose overlay to the tablet root, the current user's accounts and the social
 * controller. The overlay gets its view from the registered screens, reads accounts and default
 * texts here, and sends by passing the view back, whose contents are then copied into a plain
 * record for the social controller. Alerts, account setup and link shortening are passed to the
 * root. When a share has to wait for a sign-in, the pending action can be read back to find its
 * item.
 */
#include "TSPadRootViewControllerComposeHost.h"
#include "app/TSPendingSocialAction.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"

#include "TSPadAccountSetup.h"
#include "TSPadComposeView.h"
#include "TSPadRootPanGestures.h"
#include "TSPadRootScreens.h"
#include "TSPadRootViewController.h"

#include "app/TSURLShortening.h"
#include "foundation/TSPreferences.h"
#include "layout/TSPage.h"
#include "model/TSItem.h"
#include "model/TSServiceDescription.h"
#include "pad/items/TSGridView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/ui/ImageView.h"
#include "social/TSComposeContents.h"
#include "user/TSAccount.h"
#include "user/TSComposeSource.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

TSPadRootViewControllerComposeHost::TSPadRootViewControllerComposeHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

namespace {

// What the compose view holds when the person sends, as the social controller reads a post. The
// pictures as the views show them now; a link whose view shows none keeps its place, so that the link
// is taken out of the message.
std::shared_ptr<TSComposeContents> composeViewContents(const TSPadComposeView& view)
{
    // A list of pairs, so a link without a picture can still be an entry, with a null image.
    TSComposeSource::PicturesForURLStrings pictures;
    for (const auto& [link, imageView] : view.imageViewForURLStrings())
        pictures.emplace_back(link, imageView ? imageView->image() : nullptr);
    return std::make_shared<TSComposeContents>(
        view.text(), view.account(), view.primaryURLString(), view.socialRequestItem(), std::move(pictures));
}

} // namespace

// The view comes from a factory function registered with the shared screens. Null when none is
// registered, so the overlay must cope with getting no view.
std::shared_ptr<TSPadComposeView> TSPadRootViewControllerComposeHost::makeComposeView()
{
    const auto screens = TSPadRootScreens::shared();
    return screens->composeView ? screens->composeView() : nullptr;
}

// Null until the root's view is loaded; a caller can't place the overlay before that.
std::shared_ptr<platform::View> TSPadRootViewControllerComposeHost::rootView() const
{
    return root_.isViewLoaded() ? root_.view() : nullptr;
}

void TSPadRootViewControllerComposeHost::dismissAllPopoversAnimated(bool animated)
{
    // The root popover, the sub-section popover and the page's own.
    root_.dismissAllPopoversAnimated(animated);
}

void TSPadRootViewControllerComposeHost::updateComposeGestureRecognizers()
{
    if (root_.panGestures())
        root_.panGestures()->updateComposeGestureRecognizers();
}

bool TSPadRootViewControllerComposeHost::isInterfaceRotating() const
{
    return root_.isRotatingInterface();
}

// Null without a selected page view, without a page in it or for a page with no items; the last
// check is needed because front() on an empty list is undefined.
std::shared_ptr<TSItem> TSPadRootViewControllerComposeHost::firstItemOfSelectedPage() const
{
    auto grid = root_.selectedGridView();
    if (!grid || !grid->page() || grid->page()->items().empty())
        return nullptr;
    return grid->page()->items().front();
}

std::vector<std::shared_ptr<TSAccount>> TSPadRootViewControllerComposeHost::composeAccountsForItem(
    const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) const
{
    return root_.composeAccountsForItem(item, socialRequestType);
}

// Null without a current user, and also when the user's entry for that name is not a TSAccount.
std::shared_ptr<TSAccount> TSPadRootViewControllerComposeHost::accountWithName(
    const QString& serviceName) const
{
    auto user = TSUser::currentUser();
    return user ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(serviceName)) : nullptr;
}

// Falls back to the item's raw service name when the service manager has no description for it, so
// an item whose service is unknown still yields its identifier as text. A null item gives a null
// string.
QString TSPadRootViewControllerComposeHost::serviceDisplayNameForItem(
    const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return QString();
    auto service = TSServiceManager::defaultManager()->serviceWithId(item->serviceName());
    return service ? service->displayName() : item->serviceName();
}

// Asks for the accounts that could reply to the item, whatever kind of post is being written; a
// single one is enough.
bool TSPadRootViewControllerComposeHost::canComposeOnServiceOfItem(const std::shared_ptr<TSItem>& item) const
{
    return item && !root_.composeAccountsForItem(item, TSSocialRequestTypeReply).empty();
}

// The request type travels as a plain integer through the host interface and is cast back here, so
// the value must be one of TSSocialRequestType.
QString TSPadRootViewControllerComposeHost::defaultTextForItem(
    const std::shared_ptr<TSItem>& item, const QString& serviceName, std::int32_t socialRequestType) const
{
    return TSSocialController::defaultTextForItem(item, serviceName, TSSocialRequestType(socialRequestType));
}

QString TSPadRootViewControllerComposeHost::defaultPlaceholderTextForItem(
    const std::shared_ptr<TSItem>& item, const QString& serviceName, std::int32_t socialRequestType) const
{
    return TSSocialController::defaultPlaceholderTextForItem(
        item, serviceName, TSSocialRequestType(socialRequestType));
}

// False when the root has no shortener, and then done is not called, so the caller must carry on
// by itself. Otherwise the shortener's own answer is returned.
bool TSPadRootViewControllerComposeHost::tryShortenURLForItem(
    const std::shared_ptr<TSItem>& item, std::function<void(platform::ErrorPtr)> done)
{
    auto shortener = root_.urlShortener();
    if (!shortener)
        return false;
    // The wrapper adapts the callback's by-value error parameter to the reference the shortener
    // passes. It calls done without testing it, so done must not be empty: calling an empty
    // std::function throws.
    return shortener->tryShortenURLForItem(
        item, [done = std::move(done)](const platform::ErrorPtr& error) { done(error); });
}

void TSPadRootViewControllerComposeHost::tryStartShowingURLShorteningProgressView()
{
    root_.tryStartShowingURLShorteningProgressView();
}

void TSPadRootViewControllerComposeHost::stopShowingURLShorteningProgressView(const QString& feedbackText)
{
    root_.stopShowingURLShorteningProgressView(feedbackText);
}

void TSPadRootViewControllerComposeHost::showURLShorteningAlertViewForError(const platform::ErrorPtr& error)
{
    root_.showURLShorteningAlertViewForError(error);
}

// The text, account and pictures are read from the view during this call, so the record does not
// depend on the view for them afterwards. Without a social controller nothing is sent and the
// caller is not told; the two sends below work the same way.
void TSPadRootViewControllerComposeHost::composeMessageFromComposeView(
    TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed)
{
    if (const auto& social = root_.socialController())
        social->composeMessageFromComposeView(composeViewContents(view), feed);
}

void TSPadRootViewControllerComposeHost::postCommentFromComposeView(
    TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed)
{
    if (const auto& social = root_.socialController())
        social->postCommentFromComposeView(composeViewContents(view), feed);
}

void TSPadRootViewControllerComposeHost::shareItemFromComposeView(
    TSPadComposeView& view, const std::shared_ptr<TSFeed>& feed, const QString& fromContextString)
{
    if (const auto& social = root_.socialController())
        social->shareItemFromComposeView(composeViewContents(view), feed, fromContextString);
}

void TSPadRootViewControllerComposeHost::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles, AlertCompletion completion)
{
    root_.showAlert(title, message, cancelButtonTitle, otherButtonTitles, std::move(completion));
}

// The replay is stored for later, so whatever it captures must still be valid when it is run.
void TSPadRootViewControllerComposeHost::trySetPendingSocialAction(std::function<void()> replay)
{
    root_.trySetPendingSocialAction(std::move(replay));
}

void TSPadRootViewControllerComposeHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName)
{
    root_.presentAccountSetupControllerWithServiceNamed(serviceName);
}

void TSPadRootViewControllerComposeHost::showAddAccountWithCompose()
{
    root_.accountSetup()->showAddAccountWithCompose();
}

// Tells the selected page view that it is about to be covered. The grid is looked up anew in
// selectedPageViewWillShow, so the two calls reach the same view only if the selection has not
// changed between them.
void TSPadRootViewControllerComposeHost::selectedPageViewWillHide()
{
    if (const auto grid = root_.selectedGridView())
        grid->willHide();
}

void TSPadRootViewControllerComposeHost::selectedPageViewWillShow()
{
    if (const auto grid = root_.selectedGridView())
        grid->willShow();
}

void TSPadRootViewControllerComposeHost::showInStoreInfoViewController()
{
    root_.showInStoreInfoViewController();
}

std::shared_ptr<TSItem> TSPadRootViewControllerComposeHost::pendingSocialComposeShareItem() const
{
    // A share that waits for its sign-in keeps its item as the action's first argument.
    const auto& pending = root_.flows().signIn().pendingSocialAction();
    // Both checks come before the invocation is read: argument 0 is taken as an item only for a
    // compose share, as another kind of pending action may hold something else there.
    if (!pending.hasPendingSocialAction() || !pending.pendingSocialComposeShareAction())
        return nullptr;
    return objectArgumentAtIndex<TSItem>(pending.invocation(), 0);
}
