/*
 * Carries out the social buttons of an item: share, like, unlike, follow, comment, and the author
 * actions behind the sheets. A tap finds its item through the sender and checks for an account;
 * then it either calls the host's social actions or asks the sign-in flow for a login, for most
 * taps leaving a replay behind. Server answers come back through socialRequestFinished or
 * socialRequestFailed, which show toasts, pass unread counts on and settle the list of likes
 * awaiting a toast. Muting and reporting are handed to the moderation flow.
 */
#include "app/TSRootSocialFlow.h"

#include "app/TSRootFlowHost.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootReadMarksFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSSocialActions.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/URLOpener.h"
#include "platform/ui/View.h"

namespace {

// How long a flip's way back to the calling application waits, so the popover can close first.
constexpr double kCallbackRedirectDelay = 0.25;
// Passed with the like, share and follow toasts shown when a request finishes.
constexpr double kSocialToastDuration = 1.0;

std::shared_ptr<TSService> socialServiceNamed(const QString& identifier)
{
    return identifier.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(identifier);
}

// Null both for a service without an account and for an account object that is not a TSAccount.
std::shared_ptr<TSAccount> accountNamed(const QString& serviceName)
{
    return std::dynamic_pointer_cast<TSAccount>(TSUser::currentUser()->accountWithName(serviceName));
}

// How the author is named to the reader: the account name in the service's own spelling, or, for an
// author known only by a display name, that name as it stands.
QString authorNameForItem(const std::shared_ptr<TSItem>& item, const QString& nameFormat)
{
    if (!item)
        return QString();
    const QString username = item->authorUsername();
    if (username.isEmpty())
        return item->authorDisplayName();
    // With the format "@%@" the account name "reader1" becomes "@reader1"; with an empty format it
    // stays "reader1".
    return nameFormat.isEmpty() ? username : platform::format(nameFormat, username);
}

// The start and stop notifications both carry this dictionary, so a listener can tell which kind
// of request a spinner belongs to.
platform::Value spinnerInfo(std::int32_t type)
{
    return platform::Value::Dictionary {
        { QStringLiteral("socialRequestType"), platform::Value(type) }
    }.build();
}

// The dismiss block holds the host by reference and does not keep it alive, so the host must
// outlive the sheet.
std::shared_ptr<TSGridActionSheet> sheetWithSection(
    const std::shared_ptr<TSGridActionSheetSection>& section, TSRootFlowHost& host)
{
    auto sheet = std::make_shared<TSGridActionSheet>();
    sheet->setSections({ section });
    sheet->setDismissBlock([&host] { host.dismissPopoverAnimated(true); });
    return sheet;
}

// A missing view gives a default rectangle, so callers need not test the view before anchoring a
// sheet.
platform::Rect boundsOf(const std::shared_ptr<platform::View>& view)
{
    return view ? view->bounds() : platform::Rect();
}

} // namespace

// The three flows are shared with their other owners and are used without null checks in the
// methods below, so they must be given.
TSRootSocialFlow::TSRootSocialFlow(TSRootFlowHost& host, std::shared_ptr<TSRootSignInFlow> signIn,
    std::shared_ptr<TSRootModerationFlow> moderation, std::shared_ptr<TSRootReadMarksFlow> readMarks)
    : host_(host)
    , signIn_(std::move(signIn))
    , moderation_(std::move(moderation))
    , readMarks_(std::move(readMarks))
{
}

// The item travels as the button's context. A sender that is not a TSButton, or a context that is
// not an item, gives null.
TSRootSocialFlow::ItemPtr TSRootSocialFlow::itemForSender(const SenderPtr& sender)
{
    const auto button = std::dynamic_pointer_cast<TSButton>(sender);
    return button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
}

// Stores what to repeat after a sign-in. The replay receives the flow as an argument and must not
// capture it strongly: this flow owns the sign-in flow, which owns the pending action, so a strong
// capture would close an ownership cycle.
void TSRootSocialFlow::setPendingAction(const QString& name, std::function<void(TSRootSocialFlow&)> replay)
{
    signIn_->pendingSocialAction().set(
        name, weakFrom(this), [weak = weakFrom(this), replay = std::move(replay)] {
            if (const auto self = weak.lock())
                replay(*self);
        });
}

// Needs an account and a service that allows sharing. The sheet then offers up to two ways,
// depending on which button titles the service defines.
void TSRootSocialFlow::shareButtonTapped(const SenderPtr& sender)
{
    TS_ASSERT_MAIN_THREAD();
    // The share and like buttons fall back to the selected item, so they also work from a sender
    // that carries no item.
    ItemPtr item = itemForSender(sender);
    if (!item)
        item = host_.selectedItem();
    if (!item)
        return;
    // From here on the social action item stands in for the tapped one; its service decides which
    // account is needed.
    const auto socialItem = item->socialActionItem();
    const QString serviceName = socialItem->socialServiceName();
    const auto account = accountNamed(serviceName);
    const auto service = socialServiceNamed(serviceName);
    if (!account || !service || !service->canShare()) {
        // Stored before the alert is requested, because for an unknown service the alert clears
        // the pending action. In the other order the replay would survive with no sign-in to
        // trigger it.
        setPendingAction(QStringLiteral("shareButtonTapped:"),
            [sender](TSRootSocialFlow& flow) { flow.shareButtonTapped(sender); });
        signIn_->showLoginAlertForSocialAction(TSSocialRequestTypeShare, serviceName, socialItem);
        return;
    }
    auto sheet = TSActionSheet::create(QString());
    // The primary button shares at once with the account found above. The secondary one opens the
    // compose view for a comment first.
    if (!service->primaryShareButtonTitle().isEmpty()) {
        sheet->addButtonWithTitle(
            service->primaryShareButtonTitle(), [weak = weakFrom(this), socialItem, account] {
                const auto self = weak.lock();
                if (!self)
                    return;
                if (const auto actions = self->host_.socialActions())
                    actions->shareItem(socialItem, account, self->host_.selectedFeed(),
                        self->host_.inferredContextForUsage());
                // Posted with the social item as the notification's object, so observers can match
                // the spinner to that item.
                platform::NotificationCenter::defaultCenter().post(
                    TSStartSpinnerNotification, socialItem, spinnerInfo(TSSocialRequestTypeShare));
            });
    }
    if (!service->secondaryShareButtonTitle().isEmpty()) {
        sheet->addButtonWithTitle(service->secondaryShareButtonTitle(), [weak = weakFrom(this), socialItem] {
            if (const auto self = weak.lock())
                self->host_.showComposeForItem(socialItem, TSSocialRequestTypeShareWithComment);
        });
    }
    const auto view = std::dynamic_pointer_cast<platform::View>(sender);
    const auto root = host_.rootView();
    // A phone gets an explicit cancel button and a sheet placed by the root view's bounds.
    // Elsewhere the sheet points at the tapped view, so its bounds are first converted to the
    // root's coordinates; without a view the root's bounds serve again.
    if (host_.isPhone()) {
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON"))));
        host_.showActionSheet(sheet, boundsOf(root), root);
    } else {
        const platform::Rect rect
            = view && root ? view->convertRectToView(view->bounds(), root.get()) : boundsOf(root);
        host_.showActionSheet(sheet, rect, root);
    }
}

// May run twice for one tap: the sharing question below returns early, and its answer calls this
// method again with the same sender.
void TSRootSocialFlow::likeButtonTapped(const SenderPtr& sender, bool showUserFeedback)
{
    TS_ASSERT_MAIN_THREAD();
    ItemPtr item = itemForSender(sender);
    if (!item)
        item = host_.selectedItem();
    if (!item)
        return;
    const auto socialItem = item->socialActionItem();
    const QString serviceName = socialItem->socialServiceName();
    const auto user = TSUser::currentUser();
    // The question needs all four conditions: the item belongs to kTSServiceTessary, a Facebook
    // account and a Tessary account are both present, and the question has not been shown before.
    if (serviceName == kTSServiceTessary && user->accountWithName(QStringLiteral("facebook"))
        && !user->isFacebookLikeSharingPromptAlreadyShown() && user->tessaryAccount()) {
        host_.showAlert(TSLocString(QStringLiteral("FACEBOOK_OPEN_GRAPH_ALERT_TITLE")),
            TSLocString(QStringLiteral("FACEBOOK_OPEN_GRAPH_ALERT_MESSAGE")),
            TSLocString(QStringLiteral("NO_BUTTON")), { TSLocString(QStringLiteral("YES_BUTTON")) },
            [weak = weakFrom(this), sender, showUserFeedback](const QString& title, bool) {
                const auto self = weak.lock();
                if (!self)
                    return;
                TSUsageEventDescription event;
                event.debugIdentifier = QStringLiteral("alert-shareLikesFB");
                // The answer is read from the button title, so closing the alert in any other way
                // counts as no. The like itself goes ahead either way; only the sharing setting
                // depends on the answer.
                const bool yes = title == TSLocString(QStringLiteral("YES_BUTTON"));
                if (yes)
                    TSUser::currentUser()->setFacebookLikeSharingEnabled(true);
                event.interactionData.set(
                    QStringLiteral("exitPath"), yes ? QStringLiteral("yes") : QStringLiteral("no"));
                self->likeButtonTapped(sender, showUserFeedback);
                if (const auto logger = TSUsageLogging::sharedLogger())
                    logger->tryAddUsageEvent(event);
            });
        // Marks the question as shown whatever the answer will be. The repeated call from the
        // callback relies on this to get past the condition instead of asking again.
        user->setFacebookLikeSharingPromptAlreadyShown(true);
        return;
    }
    if (user->accountWithName(serviceName)) {
        if (const auto actions = host_.socialActions())
            actions->likeItem(socialItem, host_.selectedFeed(), host_.inferredContextForUsage());
        // The toast confirms what the server did, so it waits for the answer.
        if (showUserFeedback)
            likesAwaitingToast_.push_back(socialItem);
        return;
    }
    // The replay keeps the original sender and feedback choice, so after a sign-in it takes the
    // full path again, including the account check.
    setPendingAction(QStringLiteral("likeButtonTapped:showUserFeedback:"),
        [sender, showUserFeedback](
            TSRootSocialFlow& flow) { flow.likeButtonTapped(sender, showUserFeedback); });
    signIn_->showLoginAlertForSocialAction(TSSocialRequestTypeLike, serviceName, socialItem);
}

// Unlike the like button, it does not fall back to the selected item: a sender without an item
// does nothing.
void TSRootSocialFlow::unlikeButtonTapped(const SenderPtr& sender)
{
    TS_ASSERT_MAIN_THREAD();
    const ItemPtr item = itemForSender(sender);
    if (!item)
        return;
    const auto socialItem = item->socialActionItem();
    const auto actions = host_.socialActions();
    // Tested before the account, so an item that cannot be unliked brings up an error rather than
    // a sign-in that would not help.
    if (!socialItem->canUnlike()) {
        if (actions)
            actions->tryShowErrorAlertForSocialAction(
                TSSocialRequestTypeUnlike, item, platform::Error::create(TSErrorDomain, 1104));
        return;
    }
    const QString serviceName = socialItem->socialServiceName();
    if (TSUser::currentUser()->accountWithName(serviceName)) {
        if (actions)
            actions->unlikeItem(socialItem, host_.selectedFeed(), host_.inferredContextForUsage());
        return;
    }
    // Stored ahead of the alert for the same reason as in shareButtonTapped.
    setPendingAction(QStringLiteral("unlikeButtonTapped:"),
        [sender](TSRootSocialFlow& flow) { flow.unlikeButtonTapped(sender); });
    signIn_->showLoginAlertForSocialAction(TSSocialRequestTypeLike, serviceName, socialItem);
}

// A sender without an item passes null on, which tryFollowAuthorOfItem ignores.
void TSRootSocialFlow::followButtonTapped(const SenderPtr& sender)
{
    tryFollowAuthorOfItem(itemForSender(sender));
}

// Works on the given item's own social service and does not go through socialActionItem. Without
// an account the text is not stored as a pending action, so nothing is posted on its own after the
// sign-in.
void TSRootSocialFlow::postComment(
    const QString& text, const ItemPtr& item, const TSSocialRequest::SectionLinksForRanges& links)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const QString serviceName = item->socialServiceName();
    if (!TSUser::currentUser()->accountWithName(serviceName)) {
        signIn_->showLoginAlertForSocialAction(TSSocialRequestTypeReply, serviceName, item);
        return;
    }
    if (const auto actions = host_.socialActions())
        actions->postComment(text, item, host_.selectedFeed(), links, host_.inferredContextForUsage());
}

// Builds the sheet from what the reply permits: removal if it can be deleted, reporting if its
// author can be reported and it has a remote id.
void TSRootSocialFlow::showCommentActionsForReplyItem(
    const ItemPtr& reply, const ItemPtr& item, const std::shared_ptr<platform::View>& fromView)
{
    TS_ASSERT_MAIN_THREAD();
    auto section = std::make_shared<TSGridActionSheetSection>();
    section->style = TSGridActionSheetSectionStyleList;
    if (reply && reply->canDelete()) {
        section->addButton(TSLocString(QStringLiteral("ACTION_SHEET_REMOVE_COMMENT")), nullptr,
            [weak = weakFrom(this), reply, item] {
                const auto self = weak.lock();
                if (!self)
                    return;
                // The sheet's button only opens a confirmation; the removal happens in the alert's
                // callback.
                self->host_.showAlert(TSLocString(QStringLiteral("REMOVE_COMMENT_ALERT_TITLE")),
                    TSLocString(QStringLiteral("REMOVE_COMMENT_ALERT_MESSAGE")),
                    TSLocString(QStringLiteral("CANCEL_BUTTON")),
                    { TSLocString(QStringLiteral("REMOVE_BUTTON")) },
                    [weak, reply, item](const QString&, bool cancelled) {
                        // Locked again because the alert is answered later than the sheet's button
                        // was pressed, and the flow may have gone in between.
                        const auto flow = weak.lock();
                        if (!flow || cancelled)
                            return;
                        if (const auto actions = flow->host_.socialActions())
                            actions->removeReplyItem(reply, item);
                    });
            });
    }
    if (reply && TSRootModerationFlow::canReportAuthorOfItem(reply) && !reply->remoteID().isEmpty()) {
        section->addButton(
            TSLocString(QStringLiteral("FLAG_INAPPROPRIATE")), nullptr, [weak = weakFrom(this), reply] {
                if (const auto self = weak.lock())
                    self->moderation_->confirmReportAuthorOfItem(reply);
            });
    }
    host_.tryShowActionSheet(sheetWithSection(section, host_), boundsOf(fromView), fromView);
}

// The moderation flow works on items, so a bare author is wrapped in a temporary item that carries
// only the service name and the author.
void TSRootSocialFlow::showAuthorActionsForAuthor(
    const std::shared_ptr<TSAuthor>& author, const std::shared_ptr<platform::View>& fromView)
{
    TS_ASSERT_MAIN_THREAD();
    auto item = std::make_shared<TSItem>();
    item->setServiceName(kTSServiceTessary);
    item->setAuthor(author);
    // The mute check governs the whole sheet: if the author cannot be muted, the report button is
    // not offered either.
    if (!TSRootModerationFlow::canMuteAuthorOfItem(item))
        return;
    auto section = std::make_shared<TSGridActionSheetSection>();
    section->style = TSGridActionSheetSectionStyleList;
    section->addButton(TSLocString(QStringLiteral("HIDE_USER")), nullptr, [weak = weakFrom(this), item] {
        // The null section asks for a mute that is not tied to one section, as
        // TSAuthorActionMuteEverywhere does in performAuthorAction.
        if (const auto self = weak.lock())
            self->moderation_->confirmMuteAuthorOfItem(item, nullptr);
    });
    section->addButton(
        TSLocString(QStringLiteral("FLAG_INAPPROPRIATE")), nullptr, [weak = weakFrom(this), item] {
            if (const auto self = weak.lock())
                self->moderation_->confirmReportAuthorOfItem(item);
        });
    host_.tryShowActionSheet(sheetWithSection(section, host_), boundsOf(fromView), fromView);
}

// The buttons follow the order of authorActions, and each one hands its own action code to
// performAuthorAction when tapped. The titles depend on the item's service or on the section shown
// while the sheet is built.
void TSRootSocialFlow::humanoidButtonTapped(
    const SenderPtr& sender, const std::vector<std::int32_t>& authorActions)
{
    TS_ASSERT_MAIN_THREAD();
    const ItemPtr item = itemForSender(sender);
    if (!item)
        return;
    const auto feed = host_.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    auto sheet = TSActionSheet::create(QString());
    for (const std::int32_t action : authorActions) {
        QString title;
        switch (action) {
        case TSAuthorActionShowSection:
            title = TSServiceManager::defaultManager()->titleForShowSectionButtonWithService(
                item->serviceName());
            break;
        case TSAuthorActionFollow:
            title = followButtonTitleForItem(item);
            break;
        case TSAuthorActionMuteEverywhere:
            title = moderation_->muteEverywhereTitleForSection(section);
            break;
        case TSAuthorActionMuteInSection:
            title = moderation_->muteInSectionTitleForSection(section);
            break;
        case TSAuthorActionReport:
            title = TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_WITH_ELLIPSIS"));
            break;
        case TSAuthorActionOpenProfileInApp: {
            const auto service = socialServiceNamed(item->serviceName());
            title = platform::format(TSLocString(QStringLiteral("VIEW_PROFILE_IN_THIRD_PARTY_APP_FORMAT")),
                service ? service->displayName() : QString());
            break;
        }
        default:
            // Inside the switch this continues the loop, so an action without a title here gets no
            // button. TSAuthorActionOpenWebPage is one of them, although performAuthorAction can
            // carry it out.
            continue;
        }
        const std::int32_t index = sheet->addButtonWithTitle(title, [weak = weakFrom(this), action, item] {
            if (const auto self = weak.lock())
                self->performAuthorAction(action, item);
        });
        // The index returned by the sheet is used instead of the loop position, because skipped
        // actions would make the two differ.
        if (action == TSAuthorActionReport && index >= 0)
            sheet->setDestructiveButtonIndex(index);
    }
    // Added after the loop, so cancel comes last however many actions were given.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON"))));
    const auto view = std::dynamic_pointer_cast<platform::View>(sender);
    const auto root = host_.rootView();
    host_.showActionSheet(
        sheet, view && root ? view->convertRectToView(view->bounds(), root.get()) : boundsOf(root), root);
}

// Empty for a null item or an unknown service.
QString TSRootSocialFlow::followButtonTitleForItem(const ItemPtr& item) const
{
    const auto service = item ? socialServiceNamed(item->serviceName()) : nullptr;
    return service ? service->followAlertTitle() : QString();
}

// With a signed-in account it asks for confirmation first, and only that answer sends the request.
// Without one it leads to the login alert.
void TSRootSocialFlow::tryFollowAuthorOfItem(const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const auto service = socialServiceNamed(item->serviceName());
    const auto user = TSUser::currentUser();
    if (service && user->isLoggedIntoServiceNamed(service->identifier())) {
        QString nameFormat = service->profilePopOverUserNameFormat();
        // A bare placeholder returns the name unchanged, so both names can go through the same
        // formatting below.
        if (nameFormat.isEmpty())
            nameFormat = QStringLiteral("%@");
        // The author and the reader's own account are written in the same format. With "@%@" and
        // the names "writer" and "reader", the message receives "@writer" and "@reader".
        const QString authorName = authorNameForItem(item, nameFormat);
        const auto account = user->accountWithName(service->identifier());
        const QString ownName = platform::format(nameFormat, account ? account->screenName() : QString());
        const QString message = platform::format(TSLocString(QStringLiteral("FOLLOW_ALERT_MSG_FORMAT")),
            authorName, ownName, service->displayName());
        host_.showAlert(service->followAlertTitle(), message, TSLocString(QStringLiteral("CANCEL_BUTTON")),
            { TSLocString(QStringLiteral("FOLLOW_BUTTON")) },
            [weak = weakFrom(this), item](const QString&, bool cancelled) {
                const auto self = weak.lock();
                if (self && !cancelled)
                    self->followAuthorOfItemConfirmed(item);
            });
        return;
    }
    signIn_->showLoginAlertForSocialAction(TSSocialRequestTypeFollow, item->serviceName(), item);
    // After a sign-in the follow goes out without a second confirmation.
    setPendingAction(QStringLiteral("followAuthorOfItemConfirmed:"),
        [item](TSRootSocialFlow& flow) { flow.followAuthorOfItemConfirmed(item); });
}

// The common end of the confirmed alert and of the replay after a sign-in. The feed and usage
// context are taken at that moment, not when the button was tapped.
void TSRootSocialFlow::followAuthorOfItemConfirmed(const ItemPtr& item)
{
    if (const auto actions = host_.socialActions())
        actions->followAuthorOfItem(item, host_.selectedFeed(), host_.inferredContextForUsage());
}

// Carries out a choice made in a sheet or popover. The feed is read here again, since the shown
// one may have changed after the sheet was built. Unknown codes do nothing.
void TSRootSocialFlow::performAuthorAction(std::int32_t action, const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const auto feed = host_.selectedFeed();
    switch (action) {
    case TSAuthorActionShowSection:
        host_.showSectionForAuthorOfItem(item);
        break;
    case TSAuthorActionOpenWebPage:
        TSRootLinkFlow::displayWebViewWithURLString(host_, item->authorURLString());
        break;
    case TSAuthorActionFollow:
        tryFollowAuthorOfItem(item);
        break;
    case TSAuthorActionMuteEverywhere:
        // Differs from the case below only in the section argument: null here, the shown feed's
        // section there.
        moderation_->confirmMuteAuthorOfItem(item, nullptr);
        break;
    case TSAuthorActionMuteInSection:
        moderation_->confirmMuteAuthorOfItem(item, feed ? feed->section() : nullptr);
        break;
    case TSAuthorActionReport:
        moderation_->confirmReportAuthorOfItem(item);
        break;
    case TSAuthorActionOpenProfileInApp:
        TSRootLinkFlow::openAuthorOfItemInThirdPartyApp(item);
        break;
    default:
        break;
    }
}

void TSRootSocialFlow::didSelectAuthorAction(std::int32_t action, const ItemPtr& item)
{
    // The popover is closed and released before the action runs, as several actions put up an
    // alert or a screen of their own.
    if (const auto popover = host_.popoverController(); popover && popover->isPopoverVisible()) {
        popover->tryDismissPopover(true);
        host_.setPopoverController(nullptr);
    }
    performAuthorAction(action, item);
}

// Each call replaces both addresses. They stay stored until tryCallbackRedirectForFlipWithSuccess
// uses them up.
void TSRootSocialFlow::setCallbackURLs(const platform::URL& successURL, const platform::URL& cancelURL)
{
    callbackSuccessURL_ = successURL;
    callbackCancelURL_ = cancelURL;
}

// Both addresses are cleared whichever one is taken, so a pair leads to one redirect at most: a
// second call finds an invalid address and returns.
void TSRootSocialFlow::tryCallbackRedirectForFlipWithSuccess(bool success)
{
    const platform::URL url = success ? callbackSuccessURL_ : callbackCancelURL_;
    callbackSuccessURL_ = platform::URL();
    callbackCancelURL_ = platform::URL();
    if (!url.isValid())
        return;
    // The block holds just the copied address, so the redirect still happens if this flow is
    // destroyed during the delay.
    platform::DispatchQueue::main()->after(kCallbackRedirectDelay, [url] {
        if (const auto opener = platform::URLOpener::shared())
            opener->openURL(url);
    });
}

// Shows the result that belongs to the request's type and then, for each type, posts the stop
// notification for its spinner.
void TSRootSocialFlow::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    TS_ASSERT_MAIN_THREAD();
    if (!request)
        return;
    switch (request->requestType()) {
    case TSSocialRequestTypeReadAll:
        readMarks_->markAllReadRequestFinished(request);
        break;
    case TSSocialRequestTypeUnreadCount:
        // The host gets the first look, as the unread count may belong to its notifications. The
        // read marks take the request only if the host does not claim it.
        if (!host_.notificationUnreadCountRequestDidEnd(request, true))
            readMarks_->unreadCountRequestFinished(request);
        break;
    case TSSocialRequestTypeLike: {
        // The request names the liked item as its target (its social action item is the new like).
        const auto matches = [&request](const std::shared_ptr<TSItem>& waiting) {
            return waiting && (waiting == request->targetItem() || waiting == request->socialActionItem());
        };
        // Entries whose item has gone are dropped along the way, and the first match ends the
        // search. If an item was added twice, this answer removes one entry and shows one toast,
        // leaving the other for the next answer.
        for (auto it = likesAwaitingToast_.begin(); it != likesAwaitingToast_.end();) {
            const auto waiting = it->lock();
            if (!waiting) {
                it = likesAwaitingToast_.erase(it);
            } else if (matches(waiting)) {
                // The iterator is not used after the erase, because the loop breaks. The item
                // stays usable for the toast, as the locked pointer still holds it.
                likesAwaitingToast_.erase(it);
                if (const auto service = socialServiceNamed(waiting->socialServiceName()))
                    host_.showUserFeedbackText(
                        service->pastTenseLikeAlertTitle(), kSocialToastDuration, false);
                break;
            } else {
                ++it;
            }
        }
        break;
    }
    case TSSocialRequestTypeShare: {
        // A share without a social action item, or with an unknown service, ends without a toast.
        const auto& item = request->socialActionItem();
        if (const auto service = item ? socialServiceNamed(item->socialServiceName()) : nullptr)
            host_.showUserFeedbackText(service->pastTenseShareAlertTitle(), kSocialToastDuration, false);
        break;
    }
    case TSSocialRequestTypeFollow: {
        const auto& item = request->targetItem();
        const auto service = item ? socialServiceNamed(item->socialServiceName()) : nullptr;
        // The empty name format puts the plain account name in the toast, or the display name if
        // there is none. A missing item or service leaves its place in the text empty.
        host_.showUserFeedbackText(
            platform::format(TSLocString(QStringLiteral("FOLLOWED_USER_ON_SERVICE_FORMAT")),
                authorNameForItem(item, QString()), service ? service->displayName() : QString()),
            kSocialToastDuration, false);
        break;
    }
    default:
        break;
    }
    postStopSpinner(request);
}

// For likes and unread counts it undoes the waiting; other types need nothing here. The error is
// not read.
void TSRootSocialFlow::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& /*error*/)
{
    TS_ASSERT_MAIN_THREAD();
    if (!request)
        return;
    // The false tells the host that its count did not arrive. The read marks are not involved in a
    // failure.
    if (request->requestType() == TSSocialRequestTypeUnreadCount)
        host_.notificationUnreadCountRequestDidEnd(request, false);
    if (request->requestType() == TSSocialRequestTypeLike) {
        // Unlike the success path, this removes all entries for the item, so a failed like cannot
        // leave one behind to bring up a toast later. Entries whose item has gone are removed too.
        std::erase_if(likesAwaitingToast_, [&request](const std::weak_ptr<TSItem>& waiting) {
            const auto locked = waiting.lock();
            return !locked || locked == request->targetItem() || locked == request->socialActionItem();
        });
    }
}

// The request's context object becomes the notification's object, so observers of that object are
// the ones reached. A request without a context has no spinner to address and posts nothing.
void TSRootSocialFlow::postStopSpinner(const std::shared_ptr<TSSocialRequest>& request)
{
    const auto context = request->context().toObject();
    if (!context)
        return;
    platform::NotificationCenter::defaultCenter().post(
        TSStopSpinnerNotification, context, spinnerInfo(request->requestType()));
}
