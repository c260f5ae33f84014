/*
 * Opens the social screens through the callbacks of the host and takes their ends as the delegate
 * of each. Each opening method builds a screen, fills it, sets this object as its delegate and
 * hands it to the host; the screen's delegate call later comes back here to close it or to open
 * what was picked. Whether the card or a list went up modally is recorded at opening, because
 * closing must undo it the same way. Missing callbacks are skipped, except that a missing push
 * turns a pushed screen into a modal one.
 */
#include "social/TSSocialScreens.h"

#include "foundation/TSStringManager.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSNetworkRetryQueue.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "ui/TSAlertView.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/TSDeviceIdiom.h"
#include <QtCore/QUrl>

#include <algorithm>

TSSocialScreens::TSSocialScreens(Host host)
    : host_(std::move(host))
{
    // The drop notice comes from the queue's thread or the main one; the alert goes up on the main one.
    droppedToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSNetworkRetryQueueDidDropRequestNotification, {},
        [this](const platform::Notification& notification) {
            const QString url = notification.userInfo().value(kTSNetworkRetryQueueRequestURLKey).toString();
            // Only the path is searched, so the service's host and the query play no part; drops
            // of other requests are ignored.
            if (!QUrl(url).path().contains(QStringLiteral("/v1/social/shareWithFriend")))
                return;
            // The weak reference lets this object go while the call is waiting; the alert is then
            // skipped.
            platform::DispatchQueue::main()->async([weak = weakFrom(this)] {
                if (const auto self = weak.lock())
                    self->queuedEmailShareWasDropped();
            });
        });
}

// Replaces the composer kept in mail_: a later call from an earlier one no longer matches and is
// ignored. The new composer is returned even when the host has no way to present it.
std::shared_ptr<TSMailComposeViewController> TSSocialScreens::presentMailCompose(
    const ItemPtr& item, const QStringList& emailAddresses, const QString& bodyText)
{
    TS_ASSERT_MAIN_THREAD();
    mail_ = std::make_shared<TSMailComposeViewController>();
    mail_->setItem(item);
    mail_->setEmailAddresses(emailAddresses);
    mail_->setBodyText(bodyText);
    mail_->setDelegate(std::static_pointer_cast<TSMailComposeViewControllerDelegate>(
        std::static_pointer_cast<TSSocialScreens>(sharedFrom(this))));
    mail_->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    if (host_.present)
        host_.present(mail_);
    return mail_;
}

void TSSocialScreens::mailComposeControllerDidFinish(TSMailComposeViewController& composer, std::int32_t)
{
    if (&composer != mail_.get())
        return;
    // mail_ is emptied before the host is called, so the host already finds no composer here and a
    // repeated end is ignored, while keep holds the composer alive until the method returns.
    const auto keep = std::exchange(mail_, nullptr);
    if (host_.dismiss)
        host_.dismiss();
    if (host_.mailDidHide)
        host_.mailDidHide();
}

void TSSocialScreens::mailComposeControllerDidRequestSystemMailComposer(TSMailComposeViewController& composer)
{
    if (&composer != mail_.get())
        return;
    const auto keep = std::exchange(mail_, nullptr);
    // The item, addresses and note are taken from the composer as they stand now, before it is
    // dismissed, and carried over to the system one. The dismissal comes first so that the second
    // composer is not presented over the first.
    const ItemPtr item = keep->item();
    const QStringList addresses = keep->emailAddresses();
    const QString body = keep->bodyText();
    if (host_.dismiss)
        host_.dismiss();
    if (host_.presentSystemMail)
        host_.presentSystemMail(item, addresses, body);
}

void TSSocialScreens::queuedEmailShareWasDropped()
{
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("EMAIL_SEND_ERROR_ALERT_TITLE")),
        TSLocString(QStringLiteral("EMAIL_SEND_QUEUED_FAILED_MESSAGE")));
}

// Without a push callback even a screen asked for as pushed is presented. A presented one is
// wrapped in a navigation controller of its own with the bar hidden, as a form sheet except on the
// phone.
void TSSocialScreens::show(const ControllerPtr& controller, bool modally)
{
    if (!modally && host_.push) {
        host_.push(controller);
        return;
    }
    if (host_.present) {
        auto navigation = platform::NavigationController::create(controller);
        navigation->setNavigationBarHidden(true);
        if (!TSIsPhoneIdiom())
            navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
        host_.present(navigation);
    }
}

// The counterpart of show: callers pass the flag recorded at opening, which is already true when
// the host had no push, so such a screen is dismissed and not popped.
void TSSocialScreens::close(bool modally)
{
    if (!modally && host_.pop)
        host_.pop();
    else if (host_.dismiss)
        host_.dismiss();
}

std::shared_ptr<TSNanoComposeViewController> TSSocialScreens::presentCompose(const ItemPtr& item,
    std::int32_t type, const std::vector<AccountPtr>& accounts, const AccountPtr& account)
{
    TS_ASSERT_MAIN_THREAD();
    compose_ = std::make_shared<TSNanoComposeViewController>();
    compose_->setDelegate(std::static_pointer_cast<TSNanoComposeViewControllerDelegate>(
        std::static_pointer_cast<TSSocialScreens>(sharedFrom(this))));
    compose_->setSocialRequestItem(item);
    compose_->setSocialRequestType(type);
    compose_->setAccountsToChooseFrom(accounts);
    compose_->setFeed(host_.selectedFeed ? host_.selectedFeed() : nullptr);
    // The account is preselected only when it is one of the choices. Pointers are compared, so a
    // separate object for the same account does not match, and a null account is passed over.
    if (account
        && std::any_of(accounts.begin(), accounts.end(), [&](const AccountPtr& a) { return a == account; }))
        compose_->setAccount(account);
    compose_->setShowCustomNavBar(false);
    if (host_.present)
        host_.present(compose_);
    return compose_;
}

std::shared_ptr<TSNanoSocialCardViewController> TSSocialScreens::showSocialCard(
    const ItemPtr& item, const platform::Value& usageContext, bool modally)
{
    TS_ASSERT_MAIN_THREAD();
    card_ = std::make_shared<TSNanoSocialCardViewController>();
    card_->setItem(item);
    card_->setFeed(host_.selectedFeed ? host_.selectedFeed() : nullptr);
    card_->setShowsPrimarySourceMiniSocialButtons(true);
    card_->setHidePrimarySourcePickButton(true);
    card_->setUsageFromContextDict(usageContext);
    card_->setDelegate(std::static_pointer_cast<TSNanoSocialCardViewControllerDelegate>(
        std::static_pointer_cast<TSSocialScreens>(sharedFrom(this))));
    // Recorded before showing, for the delegate methods below: modally false with no push callback
    // still gives true.
    cardIsModal_ = modally || !host_.push;
    show(card_, cardIsModal_);
    return card_;
}

// The list is not kept in a member; the caller gets it, and the host holds it on screen. The close
// button follows the same test as the presentation, so a list that falls back to modal has one
// too.
std::shared_ptr<TSLikesViewController> TSSocialScreens::showLikes(const ItemPtr& item, bool modally)
{
    auto list = std::make_shared<TSLikesViewController>();
    list->setShowCloseButton(modally || !host_.push);
    list->setItem(item);
    list->setFeed(host_.selectedFeed ? host_.selectedFeed() : nullptr);
    list->setDelegate(std::static_pointer_cast<TSLikesViewControllerDelegate>(
        std::static_pointer_cast<TSSocialScreens>(sharedFrom(this))));
    listIsModal_ = modally || !host_.push;
    show(list, listIsModal_);
    return list;
}

std::shared_ptr<TSSharesViewController> TSSocialScreens::showShares(const ItemPtr& item, bool modally)
{
    auto list = std::make_shared<TSSharesViewController>();
    list->setShowCloseButton(modally || !host_.push);
    list->setItem(item);
    list->setFeed(host_.selectedFeed ? host_.selectedFeed() : nullptr);
    list->setDelegate(std::static_pointer_cast<TSSharesViewControllerDelegate>(
        std::static_pointer_cast<TSSocialScreens>(sharedFrom(this))));
    // The likes and the shares lists share this flag, which describes the list opened last.
    listIsModal_ = modally || !host_.push;
    show(list, listIsModal_);
    return list;
}

// --- The screens' ends ------------------------------------------------------------------------------------

void TSSocialScreens::composeViewControllerDidFinish(TSNanoComposeViewController&, bool)
{
    // Holds this object through the host's callback, which may let go of its owner; compose_ is
    // still touched afterwards.
    auto self = sharedFrom(this);
    if (host_.dismiss)
        host_.dismiss();
    compose_.reset();
}

void TSSocialScreens::socialCardViewControllerDidFinish(TSNanoSocialCardViewController&)
{
    auto self = sharedFrom(this);
    close(cardIsModal_);
    card_.reset();
}

void TSSocialScreens::socialCardViewControllerDidSelectSection(
    TSNanoSocialCardViewController&, const std::shared_ptr<TSSectionLink>& section)
{
    // A modal card is closed before the section opens, while a pushed one is left in place. With a
    // null section the modal card still closes and nothing opens.
    if (cardIsModal_)
        close(true);
    if (host_.showSection && section)
        host_.showSection(section);
}

void TSSocialScreens::socialCardViewControllerShowSectionForAuthorOfItem(
    TSNanoSocialCardViewController&, const ItemPtr& item)
{
    if (cardIsModal_)
        close(true);
    if (host_.showSectionForAuthorOfItem && item)
        host_.showSectionForAuthorOfItem(item);
}

void TSSocialScreens::socialCardViewControllerDidTapShowAllLikesForItem(
    TSNanoSocialCardViewController&, const ItemPtr& item)
{
    // Asks for a pushed list; showLikes makes it modal when the host cannot push.
    showLikes(item, false);
}

void TSSocialScreens::socialCardViewControllerDidTapShowAllSharesForItem(
    TSNanoSocialCardViewController&, const ItemPtr& item)
{
    showShares(item, false);
}

void TSSocialScreens::likesViewControllerDidFinish(TSLikesViewController&)
{
    auto self = sharedFrom(this);
    close(listIsModal_);
}

void TSSocialScreens::likesViewControllerDidSelectSectionLink(
    TSLikesViewController&, const std::shared_ptr<TSSectionLink>& link)
{
    // The host may drop this object while closing the list, and host_ is read again after that.
    auto self = sharedFrom(this);
    if (listIsModal_)
        close(true);
    if (host_.showSection && link)
        host_.showSection(link);
}

void TSSocialScreens::sharesViewControllerDidFinish(TSSharesViewController&)
{
    auto self = sharedFrom(this);
    close(listIsModal_);
}

void TSSocialScreens::sharesViewControllerDidSelectSection(
    TSSharesViewController&, const std::shared_ptr<TSSection>& section)
{
    auto self = sharedFrom(this);
    // Same order as for a like: a modal list goes first, then the section opens; a pushed list
    // stays.
    if (listIsModal_)
        close(true);
    if (host_.showSection && section)
        host_.showSection(section);
}
