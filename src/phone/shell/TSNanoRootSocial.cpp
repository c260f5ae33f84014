/*
 * Answers the social buttons and requests of the phone root: it finds the item a button stands
 * for, checks what has to come first, and hands over to the social screens or the root's shared
 * flows. The ways into composing meet in showComposeForItemWithAccount, which may put itself off
 * until a link has been shortened and which ends in a notice, an alert or the compose screen.
 * Callbacks given away hold this object weakly and look up the navigation controller when they
 * run, so they do nothing once it is gone.
 */
#include "TSNanoRootSocial.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootSocialHost.h"

#include "app/TSRootFlows.h"
#include "app/TSRootMagazineScreens.h"
#include "app/TSRootSocialFlow.h"
#include "foundation/StringFormatting.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Format.h"
#include "platform/ui/Control.h"
#include "profiles/TSAuthorActionController.h"
#include "social/TSSocialScreens.h"
#include "ui/TSButton.h"
#include "ui/TSNanoViewController.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialRequest.h"

namespace {

// The item travels as the context of a TSButton. A null sender, another kind of control or a
// context that is no item gives null, which the handlers take as nothing to do.
std::shared_ptr<TSItem> socialItemOfSender(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    return button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
}

} // namespace

std::shared_ptr<TSNanoRootSocial> TSNanoRootSocial::create(TSNanoRootSocialHost& host)
{
    return std::make_shared<TSNanoRootSocial>(Key(), host);
}

TSNanoRootSocial::TSNanoRootSocial(Key, TSNanoRootSocialHost& host)
    : host_(host)
{
}

TSNanoRootSocial::~TSNanoRootSocial() = default;

// Made on first use and then kept, so the host is asked for the screens' own host once. The
// reference is good for as long as this object lives.
TSSocialScreens& TSNanoRootSocial::socialScreens()
{
    if (!socialScreens_)
        socialScreens_ = std::make_shared<TSSocialScreens>(host_.socialScreensHost());
    return *socialScreens_;
}

// --- Compose --------------------------------------------------------------------------------------------

void TSNanoRootSocial::showComposeForItem(const ItemPtr& item, std::int32_t type)
{
    showComposeForItemWithAccount(item, type, nullptr);
}

// Looks for the service's account among those that can share the item. With no service or no match
// the account stays null, and composing goes on as if none had been chosen; with several matches
// the last one is used.
void TSNanoRootSocial::showComposeForItemWithService(
    const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service)
{
    std::shared_ptr<TSAccount> account;
    for (const auto& candidate : host_.composeAccountsForItem(item, TSSocialRequestTypeShareWithComment))
        if (service && candidate->serviceName() == service->identifier())
            account = candidate;
    showComposeForItemWithAccount(item, TSSocialRequestTypeShareWithComment, account);
}

// The steps run in a fixed order: popover away, link shortened, demo mode, accounts, then the
// compose screen. The account is only the one preferred and may be null; the full list goes along
// with it.
void TSNanoRootSocial::showComposeForItemWithAccount(
    const ItemPtr& item, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    host_.dismissPopoverAnimated(true);
    // A section item is shared by its section's short link, asked for first.
    const bool shortening
        = host_.tryShortenURLOfSectionItemFirst(item, [weak = weakFrom(this), item, type, account] {
              // Starts again from the top with the same arguments, so demo mode and the accounts
              // are checked as they stand by then. The callback holds the item and the account,
              // but not this object.
              if (const auto self = weak.lock())
                  self->showComposeForItemWithAccount(item, type, account);
          });
    if (shortening)
        return;
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfo();
        return;
    }
    const auto accounts = host_.composeAccountsForItem(item, type);
    if (accounts.empty()) {
        showNoComposeAccountAlert(item, type);
        return;
    }
    socialScreens().presentCompose(item, type, accounts, account);
}

void TSNanoRootSocial::showNoComposeAccountAlert(const ItemPtr& item, std::int32_t type)
{
    // Nothing to post from: the person is told to sign in, and that is all. The title names the
    // item's service where there is one; a new post without an item has no service to name.
    const auto service
        = item ? TSServiceManager::defaultManager()->serviceWithId(item->serviceName()) : nullptr;
    // The service's display name comes first, then the raw service name of an item whose service
    // isn't known, then nothing. An empty name takes the plain sign-in title, as the other one has
    // a place for the name.
    const QString serviceName = service ? service->displayName() : item ? item->serviceName() : QString();
    const QString title = serviceName.isEmpty()
        ? TSLocalizedStringForKey(QStringLiteral("LOGIN_BUTTON"))
        : platform::format(TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_TITLE")), serviceName);
    QString message;
    if (type == TSSocialRequestTypeShareWithComment)
        message = TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_SHARE_MSG"));
    else if (type == TSSocialRequestTypeCompose)
        message = TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_COMPOSE_MSG"));
    else
        message = platform::format(
            TSLocalizedStringForKey(QStringLiteral("LOGIN_ALERT_DEFAULT_MSG")), serviceName);
    host_.showAlert(title, message, QString(), { TSLocalizedStringForKey(QStringLiteral("OK_BUTTON")) }, {});
}

// Replies to the button's item through the same steps as any other compose, so a missing account
// brings up the sign-in alert here too.
void TSNanoRootSocial::commentButtonTapped(platform::Control* sender)
{
    if (const auto item = socialItemOfSender(sender))
        showComposeForItem(item, TSSocialRequestTypeReply);
}

// --- The social card and the lists ----------------------------------------------------------------------

void TSNanoRootSocial::commentaryButtonTapped(platform::Control* sender)
{
    if (const auto item = socialItemOfSender(sender))
        showSocialCardForItem(item);
}

void TSNanoRootSocial::showSocialCardForItem(const ItemPtr& item)
{
    // The card goes on the stack, so a sheet on screen goes away for good: the next sheet gets a
    // popover of its own.
    if (const auto popover = host_.popoverController(); popover && popover->isPopoverVisible()) {
        // Dismissed while its delegate is still set; only then are the delegate and the host's
        // hold on the popover let go. A popover that isn't visible is left with the host for
        // reuse.
        popover->tryDismissPopover(true);
        popover->setDelegate({});
        host_.setPopoverController(nullptr);
    }
    socialScreens().showSocialCard(item, host_.currentSectionViewingFrom(), false);
}

void TSNanoRootSocial::showLikes(const ItemPtr& item)
{
    if (item)
        socialScreens().showLikes(item, false);
}

// Lends the magazine screens a way to push and pop on the phone's stack, as the flow that shows
// them is shared and is given no navigation controller.
void TSNanoRootSocial::showMagazineComments(const ItemPtr& sectionCover)
{
    if (!sectionCover)
        return;
    TSRootMagazineScreens::Stack stack;
    stack.push = [weak = weakFrom(this)](const std::shared_ptr<platform::ViewController>& controller) {
        const auto self = weak.lock();
        const auto navigation = self ? self->host_.nanoNavigationController() : nullptr;
        // The stack takes only TSNanoViewController screens, so a controller of another kind is
        // dropped without being shown.
        const auto screen = std::dynamic_pointer_cast<TSNanoViewController>(controller);
        if (navigation && screen)
            navigation->pushViewController(screen, true);
    };
    stack.pop = [weak = weakFrom(this)] {
        const auto self = weak.lock();
        if (const auto navigation = self ? self->host_.nanoNavigationController() : nullptr)
            navigation->popViewControllerAnimated(true);
    };
    host_.flows().magazineScreens().showMagazineCommentsViewForSectionCover(sectionCover, std::move(stack));
}

// Passes the button itself along with the actions, which depend on both the item and the feed
// selected at the time of the tap. The sender must be owned by a shared pointer for sharedFrom.
void TSNanoRootSocial::humanoidButtonTapped(platform::Control* sender)
{
    const auto item = socialItemOfSender(sender);
    if (!item || !sender)
        return;
    host_.flows().social().humanoidButtonTapped(
        platform::Object::sharedFrom(static_cast<platform::Object*>(sender)),
        TSAuthorActionController::humanoidActionIdentifiersForItem(item, host_.selectedFeed()));
}

// --- Mail -----------------------------------------------------------------------------------------------

void TSNanoRootSocial::presentInAppMailComposeForItem(
    const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText)
{
    // Mail skips the steps of composing: no link is shortened and no account is looked for here. A
    // null item does nothing.
    if (item)
        socialScreens().presentMailCompose(item, emailAddresses, bodyText);
}
