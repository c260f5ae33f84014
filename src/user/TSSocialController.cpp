/*
 * Turns social actions into requests and keeps the items on screen in step with the answers. A
 * like, comment or share is started through startRequest and then shown at once, with the added
 * item stored on the request as its social action item. The finish handler confirms that change;
 * the fail handler undoes it, offers a retry, or parks the request in keptForRetry_ while the
 * retry queue holds it. Two notifications from that queue later settle the parked requests. The
 * state is shared without locks, so the actions and both handlers assert the main thread.
 */
#include "user/TSSocialController.h"

#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialAlertPresenting.h"
#include "user/TSSocialFormatting.h"
#include "user/TSSocialUsageReporting.h"
#include "user/TSUser.h"

#include "foundation/ErrorUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSStringManager.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceDescription.h"
#include "net/TSNetworkRetryQueue.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"

#include <algorithm>
#include <map>

using platform::Value;

namespace {

const QString kFacebook = QStringLiteral("facebook");
const QString kTessary = QStringLiteral("tessary");

TSStringManager& strings()
{
    return *TSStringManager::defaultManager();
}

// Gives null for a null item, for an item without a root, and for a root that is not a section
// cover. The like and unlike actions take a non-null answer as the sign that a whole magazine was
// meant, and report a different event for it.
std::shared_ptr<TSSection> coverSectionOfItem(const std::shared_ptr<TSItem>& item)
{
    const auto root = item ? item->rootItem() : nullptr;
    const auto cover = std::dynamic_pointer_cast<TSSectionCover>(root);
    return cover ? cover->section() : nullptr;
}

std::shared_ptr<TSCurrentUser> currentUser()
{
    return TSUser::currentUser();
}

} // namespace

TSSocialControllerDelegate::~TSSocialControllerDelegate() = default;

TSSocialController::TSSocialController(Key)
{
}

// By the time this runs the weak pointers held by the request blocks have expired, so a block
// called during the cancelling returns without touching the half-destroyed controller.
TSSocialController::~TSSocialController()
{
    cancelAllRequests();
}

// The observers are added here and not in the constructor because a weak pointer to the controller
// exists only once a shared pointer owns it. They capture it weakly, since a strong capture would
// let the controller's own observations keep it alive.
std::shared_ptr<TSSocialController> TSSocialController::create()
{
    auto controller = std::make_shared<TSSocialController>(Key());
    std::weak_ptr<TSSocialController> weak = controller;
    auto& center = platform::NotificationCenter::defaultCenter();
    // A dropped request has been given up for good, so false is passed and the change shown for it
    // is taken back.
    controller->observations_.push_back(center.addObserver(
        kTSNetworkRetryQueueDidDropRequestNotification, {}, [weak](const platform::Notification& note) {
            if (auto self = weak.lock())
                self->keptRequestDidEnd(note.userInfo(), false);
        }));
    controller->observations_.push_back(center.addObserver(
        kTSNetworkRetryQueueDidSendRequestNotification, {}, [weak](const platform::Notification& note) {
            if (auto self = weak.lock())
                self->keptRequestDidEnd(note.userInfo(), true);
        }));
    return controller;
}

// Settles a request that failed earlier but was kept by the retry queue. The delegate and the
// usage event got their failure when it was parked, so neither is told again here.
void TSSocialController::keptRequestDidEnd(const Value& userInfo, bool sent)
{
    const QString url = userInfo.value(kTSNetworkRetryQueueRequestURLKey).toString();
    const QByteArray body = userInfo.value(kTSNetworkRetryQueueRequestBodyKey).toData();
    // The notification is matched by URL and body, not by object. With two parked requests that
    // are equal in both, the first notification settles the one parked first and the second
    // notification the other.
    const auto it = std::find_if(keptForRetry_.begin(), keptForRetry_.end(), [&](const RequestPtr& request) {
        return request->url().absoluteString() == url && request->postBodyData() == body;
    });
    // A request that was not parked here has no match and is ignored.
    if (it == keptForRetry_.end())
        return;
    // Copied before the erase, which invalidates the iterator and may drop the last other
    // reference to the request.
    const RequestPtr request = *it;
    keptForRetry_.erase(it);
    if (!sent) {
        undoOptimisticChange(request);
        return;
    }
    // For a removed reply the roles are turned round: the social action item is the item that
    // holds the reply, and the target is the reply itself. For a like or comment the target is the
    // holder and the social action item is what was added.
    if (request->requestType() == TSSocialRequestTypeRemoveReply) {
        if (request->socialActionItem() && request->targetItem())
            request->socialActionItem()->removeReferredByItem(request->targetItem());
    } else if (const auto& item = request->socialActionItem()) {
        // What was shown ahead of the answer is now confirmed, so it stops being a draft.
        item->setIsDraft(false);
    }
}

void TSSocialController::install()
{
    // The sender is installed once for the class and finds the controller through the user it is
    // given, so a follow goes out through that user's own controller. A user without one sends
    // nothing.
    TSUser::setFollowRequestSender([](TSUser& user, const TSUser::SectionList& sections, bool follow) {
        const auto controller = user.socialController();
        if (!controller)
            return;
        if (follow)
            controller->followAllAuthorsOfSections(sections);
        else
            controller->unfollowAllAuthorsOfSections(sections);
    });
}

// --- Starting requests ------------------------------------------------------------------------------------

void TSSocialController::startRequest(const RequestPtr& request, bool canQueueForRetry, bool track)
{
    // The request holds the controller weakly: a controller that goes away cancels what it tracks,
    // and an untracked request that ends later finds nobody to tell.
    const std::weak_ptr<TSSocialController> weak = weakFrom(this);
    // The cast back to TSSocialRequest is sound because this block is set on social requests
    // alone. Both blocks and the retry flag are in place before begin, so an outcome cannot find
    // the request half prepared.
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& finished) {
        if (auto self = weak.lock())
            self->socialRequestDidFinish(
                std::static_pointer_cast<TSSocialRequest>(finished), finished->result());
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& failed) {
        if (auto self = weak.lock())
            self->socialRequestDidFail(std::static_pointer_cast<TSSocialRequest>(failed), failed->error());
    });
    request->setCanQueueForRetry(canQueueForRetry);
    request->begin();
    // Tracking is what lets cancelAllRequests reach the request later; the handlers take it out
    // again through untrack.
    if (track)
        socialRequests_.push_back(request);
}

// Compares pointers, not contents, so an equal but separate request stays. A request that is not
// in the list changes nothing.
void TSSocialController::untrack(const std::shared_ptr<TSHTTPRequest>& request)
{
    socialRequests_.erase(std::remove_if(socialRequests_.begin(), socialRequests_.end(),
                              [&](const auto& entry) { return entry == request; }),
        socialRequests_.end());
}

void TSSocialController::recordUsageEvent(
    const std::shared_ptr<platform::Object>& event, const QString& fromContextString)
{
    const auto reporter = TSSocialUsageReporting::shared();
    // The key is left out when there is no context, rather than sent with an empty value. It has
    // to be set before the event is recorded.
    if (!fromContextString.isEmpty())
        reporter->setInteractionDataValue(event, fromContextString, QStringLiteral("from"));
    reporter->recordEvent(event);
}

// --- Actions
// ------------------------------------------------------------------------------------------------

bool TSSocialController::canImplicitlyShareToFacebookWithItem(
    const ItemPtr& item, const std::shared_ptr<TSSection>& section) const
{
    // The item and section are tested first because the later conditions read from them. Sharing
    // also needs both accounts, an item of the tessary service and a visibility of exactly
    // "public"; one missing condition is enough to refuse.
    const auto user = TSUser::currentUser();
    return item && section && user->accountForServiceID(kFacebook) && user->tessaryAccount()
        && item->serviceName() == kTessary && section->magazineVisibility() == QStringLiteral("public");
}

void TSSocialController::likeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    TS_ASSERT_MAIN_THREAD();
    const auto user = TSUser::currentUser();
    // The user's own setting is asked first. Without a feed there is no section, which makes the
    // answer false, so such a like is sent without the implicit share.
    const bool implicitShare = user->isFacebookLikeSharingEnabled()
        && canImplicitlyShareToFacebookWithItem(item, feed ? feed->section() : nullptr);
    auto request = TSSocialRequest::likeRequestForItem(item, feed, implicitShare);
    // No request means nothing was sent, so the item stays unmarked and no usage is reported.
    if (!request)
        return;
    startRequest(request, true, true);
    // Stored on the request so that the handlers know which item to confirm or to take away. They
    // read it when the answer comes, which therefore has to be after this method has returned.
    request->setSocialActionItem(item->addLikeItemWithUser(user));
    const auto reporter = TSSocialUsageReporting::shared();
    // The like of a magazine is reported with its section and without the context string; the like
    // of an ordinary item carries item, feed and context.
    if (const auto section = coverSectionOfItem(item))
        reporter->recordEvent(
            reporter->makeEvent(TSSocialUsageReporting::Kind::MagazineLike, { .section = section }));
    else
        recordUsageEvent(
            reporter->makeEvent(TSSocialUsageReporting::Kind::Like, { .item = item, .feed = feed }),
            fromContextString);
}

void TSSocialController::unlikeItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    TS_ASSERT_MAIN_THREAD();
    auto request = TSSocialRequest::unlikeRequestForItem(item, feed);
    if (!request)
        return;
    const auto user = currentUser();
    startRequest(request, true, true);
    // Kept so that a failure can put the like back.
    request->setSocialActionItem(item->fetchLikeItemForUser(user));
    // Has to follow the fetch above: once the like is removed from the item, there would be
    // nothing left to look up and hand to undoOptimisticChange.
    item->unlikeWithUser(user);
    const auto reporter = TSSocialUsageReporting::shared();
    if (const auto section = coverSectionOfItem(item))
        reporter->recordEvent(
            reporter->makeEvent(TSSocialUsageReporting::Kind::MagazineUnlike, { .section = section }));
    else
        recordUsageEvent(
            reporter->makeEvent(TSSocialUsageReporting::Kind::Unlike, { .item = item, .feed = feed }),
            fromContextString);
}

void TSSocialController::postComment(const QString& text, const ItemPtr& item, const FeedPtr& feed,
    const TSSocialRequest::SectionLinksForRanges& links, const QString& fromContextString)
{
    TS_ASSERT_MAIN_THREAD();
    // The comment goes to the item's social action item, which may differ from the item the reader
    // saw. The usage event below still names the item that was passed in.
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    auto request = TSSocialRequest::replyRequestForItem(actionItem, text, links, feed);
    if (!request)
        return;
    // A comment may not wait in the retry queue. When it fails, the reader is asked through
    // offerRetryForReply instead.
    startRequest(request, false, true);
    // The mentioned sections become the comment's text links, each over the text that names it.
    std::vector<std::shared_ptr<TSSectionLink>> mentions;
    // A range without a section yields no link, and its words stay in the comment as plain text.
    for (const auto& [range, section] : links) {
        if (!section)
            continue;
        auto link = std::make_shared<TSSectionLink>();
        link->updateWithSection(*section);
        link->setType(kTSSectionLinkTypeText);
        link->setReferringTextRange(range);
        // The range counts characters of the whole comment. With the text "Hi Anna", location 3
        // and length 4 give "Anna".
        link->setReferringText(text.mid(qsizetype(range.location), qsizetype(range.length)));
        mentions.push_back(std::move(link));
    }
    // The comment is shown with its links right away; the finish handler clears its draft mark,
    // and a discarded retry removes it.
    request->setSocialActionItem(actionItem->addCommentItemWithUser(currentUser(), text, mentions));
    const auto reporter = TSSocialUsageReporting::shared();
    recordUsageEvent(reporter->makeEvent(TSSocialUsageReporting::Kind::Reply, { .item = item, .feed = feed }),
        fromContextString);
}

void TSSocialController::removeReplyItem(const ItemPtr& reply, const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    // Nothing changes until the server confirms.
    if (auto request = TSSocialRequest::removeReplyRequestForItem(item, reply))
        startRequest(request, true, true);
}

void TSSocialController::shareItem(const ItemPtr& item, const std::shared_ptr<TSAccount>& account,
    const FeedPtr& feed, const QString& fromContextString)
{
    TS_ASSERT_MAIN_THREAD();
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    // Without an account the service name is empty, and it is left to the request factory to
    // accept or refuse it.
    const QString service = account ? account->serviceName() : QString();
    auto request = TSSocialRequest::shareRequestForItem(actionItem, service, feed);
    if (!request)
        return;
    // The request is built for the social action item, so the item the reader actually shared
    // travels along as the context.
    request->setContext(Value(std::static_pointer_cast<platform::Object>(item)));
    startRequest(request, true, true);
    const QString text = defaultShareTextForItem(item, service);
    request->setSocialActionItem(actionItem->addShareItemWithUser(currentUser(), service, text));
    const auto reporter = TSSocialUsageReporting::shared();
    auto event = reporter->makeEvent(
        TSSocialUsageReporting::Kind::Share, { .item = item, .feed = feed, .serviceName = service });
    if (!fromContextString.isEmpty())
        reporter->setInteractionDataValue(event, fromContextString, QStringLiteral("from"));
    // Unlike the other actions, a share is not reported here. The event waits on the request until
    // a handler adds "success" or "fail" as its exitPath and records it, so one share gives one
    // event with its outcome.
    request->setUsageEvent(event);
}

void TSSocialController::followAuthorOfItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString)
{
    TS_ASSERT_MAIN_THREAD();
    // Nothing is marked on the item at this point. Screens learn of the follow from the
    // notification that the finish handler posts once the service has accepted it.
    auto request = TSSocialRequest::followRequestForItem(item);
    if (!request)
        return;
    startRequest(request, true, true);
    const auto reporter = TSSocialUsageReporting::shared();
    recordUsageEvent(
        reporter->makeEvent(TSSocialUsageReporting::Kind::Follow, { .item = item, .feed = feed }),
        fromContextString);
}

void TSSocialController::followAuthorOfSection(const std::shared_ptr<TSSection>& section)
{
    // A null section becomes an empty list, for which changeFollowing sends no request.
    followAllAuthorsOfSections(section ? SectionList { section } : SectionList {});
}

void TSSocialController::followAllAuthorsOfSections(const SectionList& sections)
{
    changeFollowing(sections, true);
}

void TSSocialController::unfollowAuthorOfSection(const std::shared_ptr<TSSection>& section)
{
    unfollowAllAuthorsOfSections(section ? SectionList { section } : SectionList {});
}

void TSSocialController::unfollowAllAuthorsOfSections(const SectionList& sections)
{
    changeFollowing(sections, false);
}

// Following and unfollowing share this path and differ in the factory they use. Sections of
// services a, b and a again give two requests: the first for a with two sections, the second for b
// with one.
void TSSocialController::changeFollowing(const SectionList& sections, bool follow)
{
    TS_ASSERT_MAIN_THREAD();
    // The service is named once per request, so every service gets its own request, in the order the
    // services first appear.
    std::vector<std::pair<QString, SectionList>> byService;
    for (const auto& section : sections) {
        if (!section)
            continue;
        // A plain search through a vector keeps the services in the order they were first seen,
        // which a sorted map would lose.
        auto it = std::find_if(byService.begin(), byService.end(),
            [&](const auto& entry) { return entry.first == section->serviceName(); });
        if (it == byService.end())
            byService.push_back({ section->serviceName(), { section } });
        else
            it->second.push_back(section);
    }
    for (const auto& [service, group] : byService) {
        auto request = follow ? TSSocialRequest::followRequestForSections(group)
                              : TSSocialRequest::unfollowRequestForSections(group);
        // A group the factory refuses is logged and skipped; the groups of the other services
        // still go out.
        if (request) {
            QStringList identifiers;
            for (const auto& section : group)
                identifiers << section->identifier();
            // undoOptimisticChange uses these identifiers to correct the sections after a failure,
            // so they are set before the request starts.
            request->setFollowedSectionIdentifiers(std::move(identifiers));
            startRequest(request, false, true);
        } else
            TS_LOG_WARNING(
                platform::format("Not changing the following of %lu sections of \"%@\": incomplete sections",
                    static_cast<unsigned long>(group.size()), service));
    }
}

// --- Request control ------------------------------------------------------------------------------------

void TSSocialController::cancelRequest(const std::shared_ptr<TSHTTPRequest>& request)
{
    // After the null check the request is dropped from both lists. Being absent from one of them
    // does no harm, so callers need not know which kind they hold.
    if (!request)
        return;
    request->cancel();
    untrack(request);
    imageUploadRequests_.erase(std::remove(imageUploadRequests_.begin(), imageUploadRequests_.end(), request),
        imageUploadRequests_.end());
}

void TSSocialController::cancelAllRequests()
{
    // The lists are moved into locals before the cancelling starts. A callback that calls untrack
    // then changes the emptied member and not the vector this loop is walking through.
    auto requests = std::move(socialRequests_);
    // A moved-from vector has no promised content, so it is cleared to make it surely empty.
    socialRequests_.clear();
    for (const auto& request : requests)
        request->cancel();
    auto uploads = std::move(imageUploadRequests_);
    imageUploadRequests_.clear();
    for (const auto& upload : uploads)
        upload->cancel();
    // keptForRetry_ is left as it is: those requests are in the hands of the retry queue, whose
    // notification still has to settle them.
    sends_.clear();
}

// --- Results ----------------------------------------------------------------------------------------------

void TSSocialController::socialRequestDidFinish(const RequestPtr& request, const Value& result)
{
    TS_ASSERT_MAIN_THREAD();
    (void)result;
    // Holds the controller until the end of the method, even if the delegate or an observer lets
    // go of its last other reference.
    auto self = sharedFrom(this);
    // Removing a reply is left out because its social action item is the existing item that held
    // the reply, not something added as a draft.
    if (const auto& item = request->socialActionItem();
        item && request->requestType() != TSSocialRequestTypeRemoveReply)
        item->setIsDraft(false);
    // Done before anyone is told, so that a delegate which cancels all requests does not cancel
    // the one that has just finished.
    untrack(request);
    switch (request->requestType()) {
    case TSSocialRequestTypeUnreadCount:
        handleUnreadCountSuccess(request);
        break;
    case TSSocialRequestTypeReadAll:
        handleReadAllFinished(request, true);
        break;
    case TSSocialRequestTypeCommentary:
        handleCommentarySuccessWithRequest(request);
        break;
    case TSSocialRequestTypeLikes:
    case TSSocialRequestTypeComments:
    case TSSocialRequestTypeShares:
        handleCommentarySubsetSuccessWithRequest(request);
        break;
    case TSSocialRequestTypeActivity:
        handleActivitySuccessWithRequest(request);
        break;
    // This is the moment the reply disappears from its item; removeReplyItem left it in place
    // until now.
    case TSSocialRequestTypeRemoveReply:
        if (request->socialActionItem() && request->targetItem())
            request->socialActionItem()->removeReferredByItem(request->targetItem());
        break;
    case TSSocialRequestTypeFollow:
        // Only a follow the service took changes what the screens offer; a follow of sections'
        // authors names no item and is heard through the sections instead.
        if (const auto& item = request->targetItem())
            platform::NotificationCenter::defaultCenter().post(
                kTSSocialControllerDidFollowAuthorOfItemNotification, {},
                Value::Dictionary { { kTSSocialControllerFollowedItemKey,
                                        Value(std::static_pointer_cast<platform::Object>(item)) } }
                    .build());
        break;
    default:
        break;
    }
    // Completes the event that shareItem left on the request. Requests without one were already
    // reported when they started, or are not reported.
    if (const auto& event = request->usageEvent()) {
        const auto reporter = TSSocialUsageReporting::shared();
        reporter->setInteractionDataValue(event, QStringLiteral("success"), QStringLiteral("exitPath"));
        reporter->recordEvent(event);
    }
    // Told last, so the delegate finds the items already in their final state.
    if (const auto delegate = delegate_.lock())
        delegate->socialRequestFinished(request);
}

// True for a reply that is neither kept by the queue nor waiting for a new sign-in. In those two
// cases asking the reader to retry would not help.
bool TSSocialController::shouldShowRetryAlertForRequest(const RequestPtr& request) const
{
    return request->requestType() == TSSocialRequestTypeReply && !request->isQueuedForRetry()
        && request->reloginServiceIdentifiers().isEmpty();
}

// Excludes the retry case, so a failure shows at most one of the two alerts. A failed like that is
// not queued and names no sign-in service gives true here; a failed reply in the same state gives
// false and is offered a retry.
bool TSSocialController::shouldShowErrorAlertForRequest(const RequestPtr& request) const
{
    // A failure the user is not told about keeps nothing that did not happen: the like, unlike or
    // share of a phone is undone and shown as on a tablet.
    return request->reloginServiceIdentifiers().isEmpty() && !shouldShowRetryAlertForRequest(request)
        && !request->isQueuedForRetry();
}

void TSSocialController::socialRequestDidFail(const RequestPtr& request, const platform::ErrorPtr& error)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    untrack(request);
    // Kept by the retry queue: the change stays until the queue sends the request or gives it up.
    if (request->isQueuedForRetry())
        keptForRetry_.push_back(request);
    // With the retry offer the comment stays on the item until the reader answers; with the error
    // alert the change is undone at once.
    if (shouldShowRetryAlertForRequest(request)) {
        offerRetryForReply(request);
    } else if (shouldShowErrorAlertForRequest(request)) {
        tryShowErrorAlertForSocialAction(request->requestType(), request->targetItem(), error);
        undoOptimisticChange(request);
    }
    if (const auto& event = request->usageEvent()) {
        const auto reporter = TSSocialUsageReporting::shared();
        reporter->setInteractionDataValue(event, QStringLiteral("fail"), QStringLiteral("exitPath"));
        reporter->recordEvent(event);
    }
    // Being offline is an ordinary state and not a defect, so it is neither logged nor reported as
    // an error.
    if (!isOfflineError(error)) {
        const QString message
            = logFriendlyErrorMessageInClass(error, className(), QStringLiteral("socialRequestDidFail"));
        const auto reporter = TSSocialUsageReporting::shared();
        reporter->recordEvent(
            reporter->makeEvent(TSSocialUsageReporting::Kind::Error, { .description = message }));
        TS_LOG_ERROR(message);
    }
    // The delegate hears of the failure even when the queue keeps the request and may still send
    // it.
    if (const auto delegate = delegate_.lock())
        delegate->socialRequestFailed(request, error);
    const QStringList relogin = request->reloginServiceIdentifiers();
    // Services that asked for a new sign-in are announced in one notification that lists them all,
    // after the delegate has been told.
    if (!relogin.isEmpty()) {
        Value::Array services;
        for (const auto& service : relogin)
            services.append(service);
        platform::NotificationCenter::defaultCenter().post(kTSRequestReceivedReloginResponseNotification, {},
            Value::Dictionary { { kTSRequestReceivedReloginResponseServiceIdentifiers, services.build() } }
                .build());
    }
}

// Takes back what was shown before the answer, by request type. It serves both an immediate
// failure and a request the retry queue has dropped, so it works from what is stored on the
// request alone.
void TSSocialController::undoOptimisticChange(const RequestPtr& request)
{
    const auto& target = request->targetItem();
    const auto& actionItem = request->socialActionItem();
    switch (request->requestType()) {
    case TSSocialRequestTypeUnlike:
        // The like may never have been there (an unlike of an item liked elsewhere).
        if (target && actionItem)
            target->addReferredByItem(actionItem);
        break;
    case TSSocialRequestTypeReadAll:
        handleReadAllFinished(request, false);
        break;
    case TSSocialRequestTypeRead:
        undoReadMarks(request);
        break;
    // Here the item goes back to the social state it remembers, since no single added item could
    // be removed.
    case TSSocialRequestTypeCommentary:
        if (actionItem)
            actionItem->revertSocialStateToPreviousState();
        break;
    // The value written is the state before the request: a failed unfollow writes
    // isFollowingAuthor as true, a failed follow writes it as false.
    case TSSocialRequestTypeFollow:
    case TSSocialRequestTypeUnfollow:
        // Sections shown as (un)followed before the answer show the truth again.
        for (const QString& identifier : request->followedSectionIdentifiers())
            TSSection::updateAllInstancesOfSectionWithIdentifier(identifier,
                platform::Value::Dictionary { { QStringLiteral("isFollowingAuthor"),
                                                  request->requestType() == TSSocialRequestTypeUnfollow } }
                    .build());
        // When target and social action item are the same object, nothing was added, and an item
        // must not be removed from itself.
        if (target && actionItem && target != actionItem)
            target->removeReferredByItem(actionItem);
        break;
    case TSSocialRequestTypeRemoveReply:
    case TSSocialRequestTypeLikes:
    case TSSocialRequestTypeComments:
    case TSSocialRequestTypeShares:
        // No optimistic change: the social action item is the item the request is about.
        break;
    // Likes, replies and shares end here: each added an item below the target, and that item is
    // removed again.
    default:
        if (target && actionItem && target != actionItem)
            target->removeReferredByItem(actionItem);
        break;
    }
}

void TSSocialController::offerRetryForReply(const RequestPtr& request)
{
    const auto presenter = TSSocialAlertPresenting::shared();
    // With nobody to ask, the unsent comment is neither discarded nor posted again.
    if (!presenter)
        return;
    const std::weak_ptr<TSSocialController> weak = weakFrom(this);
    // An alert's answer is acted on once: a second answer (a double tap, a second delivery) neither
    // posts the reply again nor discards it after a retry.
    auto answered = std::make_shared<bool>(false);
    // The cancel button means discard and the other button means retry. The answer block holds the
    // request strongly, because untrack has already removed it from the controller's list.
    presenter->showAlert(strings().locStringForKey(QStringLiteral("RETRY_REPLY_ALERT_TITLE")),
        strings().locStringForKey(QStringLiteral("RETRY_REPLY_ALERT_MESSAGE")),
        strings().locStringForKey(QStringLiteral("DISCARD_BUTTON")),
        strings().locStringForKey(QStringLiteral("RETRY_BUTTON")),
        [weak, request, answered](const QString&, bool isCancelButton) {
            if (*answered)
                return;
            *answered = true;
            // The lock is not tested yet, because discarding works on the items alone and has to
            // succeed even when the controller is gone.
            const auto self = weak.lock();
            if (isCancelButton) {
                if (request->targetItem() && request->socialActionItem())
                    request->targetItem()->removeReferredByItem(request->socialActionItem());
                return;
            }
            // A retry needs a living controller to receive the result, and a request that is not
            // still running.
            if (!self || !request->isDone())
                return;
            // The same request is started again with its social action item still set, so a
            // success confirms the comment already on screen and no second one is added. A further
            // failure leads back to this alert.
            self->startRequest(request, false, true);
        });
}

// Picks texts by request type, then lets the error refine them. Being offline selects a different
// message but keeps the title.
void TSSocialController::tryShowErrorAlertForSocialAction(
    TSSocialRequestType type, const ItemPtr& item, const platform::ErrorPtr& error) const
{
    const bool offline = isOfflineError(error);
    // Without an item the service is null, and the formatting object is asked with that null
    // service.
    const auto service
        = item ? TSServiceManager::defaultManager()->serviceWithId(item->serviceName()) : nullptr;
    const auto formatting = TSSocialFormatting::shared();
    QString title;
    QString message;
    switch (type) {
    case TSSocialRequestTypeReply:
        title = strings().locStringForKey(QStringLiteral("REPLY_TO_ERROR_TITLE"));
        message = offline ? strings().locStringForKey(QStringLiteral("REPLY_TO_ERROR_OFFLINE"))
                          : strings().locStringForKey(QStringLiteral("REPLY_TO_ERROR_GENERIC"));
        break;
    case TSSocialRequestTypeUnlike: {
        // The last argument of the message call is false for code 1104 of TSErrorDomain and true
        // for other errors, including a null one.
        const bool unsupported = error && error->domain() == TSErrorDomain && error->code() == 1104;
        title = formatting->unlikeErrorTitleForService(service);
        message = formatting->unlikeErrorMessageForService(service, offline, !unsupported);
        break;
    }
    case TSSocialRequestTypeLike:
        title = formatting->likeErrorTitleForService(service);
        message = formatting->likeErrorMessageForService(service, offline);
        break;
    case TSSocialRequestTypeShare:
    case TSSocialRequestTypeShareWithComment:
        title = strings().locStringForKey(QStringLiteral("SHARE_ERROR_TITLE"));
        message = offline ? strings().locStringForKey(QStringLiteral("SHARE_ERROR_OFFLINE"))
                          : strings().locStringForKey(QStringLiteral("SHARE_ERROR_GENERIC"));
        break;
    case TSSocialRequestTypeFollow:
        // Code 1101 gets its own title and message, whether or not the error counts as offline.
        if (error && error->domain() == TSErrorDomain && error->code() == 1101) {
            title = strings().locStringForKey(QStringLiteral("SOCIAL_ERROR_ALREADY_FOLLOWING_TITLE"));
            message = strings().locStringForKey(QStringLiteral("SOCIAL_ERROR_ALREADY_FOLLOWING_MSG"));
        } else {
            title = formatting->followErrorTitleForService(service);
            message = formatting->followErrorMessageForService(service, offline);
        }
        break;
    case TSSocialRequestTypeCompose:
        title = strings().locStringForKey(QStringLiteral("COMPOSE_ERROR_TITLE"));
        message = offline ? strings().locStringForKey(QStringLiteral("COMPOSE_ERROR_OFFLINE"))
                          : strings().locStringForKey(QStringLiteral("COMPOSE_ERROR_GENERIC"));
        break;
    case TSSocialRequestTypeRemoveReply:
        title = strings().locStringForKey(QStringLiteral("GENERIC_SOCIAL_ERROR_TITLE"));
        message = offline ? strings().locStringForKey(QStringLiteral("GENERIC_SOCIAL_ERROR_MESSAGE_OFFLINE"))
                          : strings().locStringForKey(QStringLiteral("GENERIC_SOCIAL_ERROR_MESSAGE_GENERIC"));
        break;
    // Types not listed, such as an unfollow or an unread count, leave both texts empty and so fail
    // without an alert.
    default:
        break;
    }
    // Tested before the server's reason is read, so a type without texts stays silent even when
    // the server explained the failure.
    if (title.isEmpty() || message.isEmpty())
        return;
    // The server's own words, when it gave any, are shown as plain text.
    const QString reason
        = error ? error->userInfo().value(platform::NSLocalizedFailureReasonErrorKey).toString() : QString();
    // The reason replaces the message and keeps the title. It also goes before code 418, whose
    // texts are used when the server gave no reason.
    if (!reason.isEmpty()) {
        message = reason;
    } else if (error && error->domain() == TSHTTPRequestErrorDomain && error->code() == 418) {
        title = strings().locStringForKey(QStringLiteral("UNDER_CONSTRUCTION_TITLE"));
        message = strings().locStringForKey(QStringLiteral("UNDER_CONSTRUCTION_MSG"));
    }
    // The empty second title leaves a single button, and the empty completion means that no answer
    // is awaited.
    if (const auto presenter = TSSocialAlertPresenting::shared())
        presenter->showAlert(
            title, message, strings().locStringForKey(QStringLiteral("OK_BUTTON")), QString(), {});
}

void TSSocialController::showUnsupportedLoginAlertForServiceName(const QString& serviceName)
{
    // The name is put into both formats here, because the presenter shows its texts as they stand
    // and would leave a placeholder visible.
    const QString name = ts_capitalizedString(serviceName);
    const QString title = platform::format(
        strings().locStringForKey(QStringLiteral("LOGIN_UNSUPPORTED_ALERT_TITLE_FORMAT")), name);
    const QString message = platform::format(
        strings().locStringForKey(QStringLiteral("LOGIN_UNSUPPORTED_ALERT_MSG_FORMAT")), name);
    // Without a presenter the call ends quietly, and the caller is not told that nothing was
    // shown.
    if (const auto presenter = TSSocialAlertPresenting::shared())
        presenter->showAlert(
            title, message, strings().locStringForKey(QStringLiteral("OK_BUTTON")), QString(), {});
}
