/*
 * Builds the social service's requests: checks the input, gathers parameters, picks a path and
 * returns a typed request, or null when a needed identifier is missing. The builders for a given
 * item mostly start from parametersForItem and then add or replace keys, so the order of the sets
 * matters. Small helpers create the request and stamp its type; the builder then attaches the
 * target item, service name, page key or context to it. Nothing here sends a request, and callers
 * must test the returned pointer before using it.
 */
#include "user/TSSocialRequest.h"

#include "user/TSAccount.h"

#include "foundation/TSPreferences.h"
#include "model/TSAttributionRules.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSGroup.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSSection.h"
#include "model/TSSectionItem.h"
#include "model/TSServiceDescription.h"
#include "net/TSNetworkRetryQueue.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QSet>
#include <QtCore/QUrl>

#include <algorithm>
#include <map>
#include <mutex>

using platform::Value;

namespace {

// Follow requests for this service go to the "followUsername" method instead of "follow".
const QString kSocialRequestTwitter = QStringLiteral("twitter");
// Sent as the service of follow lists and, by default, of suggestions; the activity request also
// compares against it to find items that stand for a section.
const QString kSocialRequestTessary = QStringLiteral("tessary");

// The activity request's limit when the settings give none: a feed's worth of items.
constexpr std::int32_t kDefaultActivityRequestsMaxItemsCount = 50;

QString socialPath(const QString& method)
{
    return QStringLiteral("v1/social/") + method;
}

// Used by the methods whose path carries the user's identifier, such as follow, read and activity.
// Like, unlike, reply, share and commentary use socialPath alone, so choose between the two by
// what the method's path needs.
QString userPath(const QString& method)
{
    return TSHTTPRequest::methodNameWithUserIdAppended(socialPath(method));
}

// One "name=value" pair of a form body, both strictly percent-encoded (only unreserved characters
// stay as they are), so that no value can add a pair of its own.
QString formPair(const QString& name, const QString& value)
{
    return name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Tests for null, not for empty: a null string leaves the key out, while an empty but non-null one
// is still sent as an empty value. Callers that must not send an empty value check isEmpty()
// themselves.
void setIfPresent(Value::Dictionary& parameters, const QString& key, const QString& value)
{
    if (!value.isNull())
        parameters.set(key, value);
}

// An empty feed stands in for "no feed" where the attribution rules want one.
const TSFeed& feedOrEmpty(const TSSocialRequest::FeedPtr& feed)
{
    // Kept for the life of the program, because the function returns a reference that has to
    // outlive the call.
    static const auto empty = std::make_shared<TSFeed>(QString());
    return feed ? *feed : *empty;
}

// The item requests need the item's social identifier: the server cannot act without it.
bool hasSocialID(const TSSocialRequest::ItemPtr& item)
{
    return item && !item->socialID().isEmpty();
}

TSSocialRequest::Pointer makeGet(
    TSSocialRequestType type, const QString& method, const Value::Dictionary& parameters)
{
    auto request = TSHTTPRequest::requestWithMethodName<TSSocialRequest>(method, parameters.build());
    request->setRequestType(type);
    return request;
}

// Differs from makeGet in where the parameters go: here they are handed over as post parameters.
TSSocialRequest::Pointer makePostForm(
    TSSocialRequestType type, const QString& method, const Value::Dictionary& parameters)
{
    auto request
        = TSHTTPRequest::requestWithMethodNamePostParameters<TSSocialRequest>(method, parameters.build());
    request->setRequestType(type);
    return request;
}

// The parameters in the query and the pairs as the body, by POST.
TSSocialRequest::Pointer makePostBody(TSSocialRequestType type, const QString& method,
    const Value::Dictionary& parameters, const QStringList& pairs)
{
    // Starting from makeGet leaves the parameters where a GET would carry them; the method is then
    // switched and the body added.
    auto request = makeGet(type, method, parameters);
    request->setHTTPMethod(QStringLiteral("POST"));
    // Pairs "oid=a" and "url=b" become the body "oid=a&url=b". The separator is unambiguous
    // because formPair has percent-encoded any "&" or "=" inside a value.
    request->setPostBodyData(pairs.join(QLatin1Char('&')).toUtf8());
    return request;
}

// A null feed or a feed without a section gives a null string, which setIfPresent then leaves out
// of the parameters.
QString sectionServiceName(const TSSocialRequest::FeedPtr& feed)
{
    return feed && feed->section() ? feed->section()->serviceName() : QString();
}

QString sectionIdentifier(const TSSocialRequest::FeedPtr& feed)
{
    return feed && feed->section() ? feed->section()->identifier() : QString();
}

// The service all the sections share, or null when they are none, mixed, or one lacks its author.
QString commonServiceOfSections(const TSSocialRequest::SectionList& sections)
{
    if (sections.empty())
        return QString();
    QString service;
    for (const auto& section : sections) {
        if (!section || section->author()->identifier().isEmpty())
            return QString();
        // The first name found sets the service and the others must match it: "twitter", "twitter"
        // gives "twitter", while "twitter", "weibo" gives null.
        if (service.isNull())
            service = section->serviceName();
        else if (section->serviceName() != service)
            return QString();
    }
    // An empty shared name counts as no service, so callers need a single isEmpty() test to reject
    // the list.
    return service.isEmpty() ? QString() : service;
}

// Expects a list that commonServiceOfSections has accepted: it calls front() and dereferences the
// sections without checks, relying on that function having turned away empty lists and null
// entries.
Value::Dictionary followParametersForSections(
    const TSSocialRequest::SectionList& sections, const QString& service)
{
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), service);
    // The value's shape depends on the count. One section sends its author's identifier as a plain
    // string together with the username; two or more send an array of identifiers and no username.
    if (sections.size() == 1) {
        setIfPresent(parameters, QStringLiteral("username"), sections.front()->author()->username());
        parameters.set(QStringLiteral("serviceUserid"), sections.front()->author()->identifier());
    } else {
        Value::Array identifiers;
        for (const auto& section : sections)
            identifiers.append(section->author()->identifier());
        parameters.set(QStringLiteral("serviceUserid"), identifiers.build());
    }
    return parameters;
}

Value requestStringList(const QStringList& strings)
{
    Value::Array array;
    for (const auto& string : strings)
        array.append(string);
    return array.build();
}

// Skips null targets and those without an identifier, and uses the fallback when nothing is left,
// so the array has at least one entry. Targets "a" and "" give ["a"]; no targets with the fallback
// "twitter" give ["twitter"].
Value shareTargetIdentifiers(const TSSocialRequest::SectionList& targets, const QString& fallback)
{
    QStringList identifiers;
    for (const auto& target : targets)
        if (target && !target->identifier().isEmpty())
            identifiers << target->identifier();
    if (identifiers.isEmpty())
        identifiers << fallback;
    return requestStringList(identifiers);
}

} // namespace

TSSocialRequest::TSSocialRequest() = default;
TSSocialRequest::~TSSocialRequest() = default;

void TSSocialRequest::registerCodingClass()
{
    // Stands outside the once guard, so it runs on each call; the flag below covers the two
    // registrations of this class alone.
    TSJSONRequest::registerCodingClass();
    static std::once_flag once;
    std::call_once(once, [] {
        // The same class name goes to the coding registry and to the retry queue's list of allowed
        // classes, so a rename has to change both.
        platform::CodingRegistry::registerClass<TSSocialRequest>(QStringLiteral("TSSocialRequest"));
        TSNetworkRetryQueue::allowRequestClass(QStringLiteral("TSSocialRequest"));
    });
}

// The type alone decides; the item and feed are not consulted. Removing a reply, commentary,
// follow, unread and the paged lists fall to the default and go without the parameter.
bool TSSocialRequest::shouldAddTessarySocialIdentifierParameterForItem(
    const ItemPtr&, const FeedPtr&, TSSocialRequestType type)
{
    switch (type) {
    case TSSocialRequestTypeLike:
    case TSSocialRequestTypeUnlike:
    case TSSocialRequestTypeReply:
    case TSSocialRequestTypeShare:
    case TSSocialRequestTypeShareWithComment:
        return true;
    default:
        return false;
    }
}

// Gathers what the item requests have in common. With a null item the result holds at most
// "sectionid", and with a null feed that key is missing. Builders change the returned dictionary
// afterwards, so a key set here, such as "service" or "oid", can be replaced by a later set.
Value::Dictionary TSSocialRequest::parametersForItem(
    const ItemPtr& item, const FeedPtr& feed, TSSocialRequestType type)
{
    Value::Dictionary parameters;
    if (item) {
        setIfPresent(parameters, QStringLiteral("oid"), item->socialID());
        setIfPresent(parameters, QStringLiteral("service"), item->socialServiceName());
        setIfPresent(parameters, QStringLiteral("remoteServiceItemID"), item->serviceRemoteID());
    }
    setIfPresent(parameters, QStringLiteral("sectionid"), sectionIdentifier(feed));
    // The kind is checked before the cast, and the flag is added just for pictures that have an
    // album; otherwise the key is absent rather than "false".
    if (item && item->itemKind() == TSItemKind::Picture) {
        const auto picture = std::dynamic_pointer_cast<TSPicture>(item);
        if (picture && picture->album())
            parameters.set(QStringLiteral("isAlbumPhoto"), QStringLiteral("true"));
    }
    if (item && shouldAddTessarySocialIdentifierParameterForItem(item, feed, type)) {
        if (const auto rules = TSAttributionRules::shared()) {
            // The lookup starts from the root item, not from the item passed in. The parameter is
            // added when the rules name a flipped-by item with a social identifier of its own;
            // without rules, a root or such an item the request simply goes out without it.
            const auto root = item->rootItem();
            const auto flipped
                = root ? rules->displayedFlippedByItemForItem(root, feedOrEmpty(feed)) : nullptr;
            if (flipped && !flipped->socialID().isEmpty())
                parameters.set(QStringLiteral("tessarySocialId"), flipped->socialID());
        }
    }
    return parameters;
}

// The address of the item's source goes along when there is one, and "implicitShare" is present
// only if the caller asks for it.
TSSocialRequest::Pointer TSSocialRequest::likeRequestForItem(
    const ItemPtr& item, const FeedPtr& feed, bool implicitlyShareToFacebook)
{
    if (!hasSocialID(item))
        return nullptr;
    auto parameters = parametersForItem(item, feed, TSSocialRequestTypeLike);
    setIfPresent(parameters, QStringLiteral("url"), item->sourceURLString());
    if (implicitlyShareToFacebook)
        parameters.set(QStringLiteral("implicitShare"), QStringLiteral("facebook"));
    auto request = makeGet(TSSocialRequestTypeLike, socialPath(QStringLiteral("like")), parameters);
    request->setTargetItem(item);
    // This is the item's serviceName(), whereas the "service" parameter was taken from
    // socialServiceName(); the two are separate values and should not be swapped.
    request->setServiceName(item->serviceName());
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::unlikeRequestForItem(const ItemPtr& item, const FeedPtr& feed)
{
    if (!hasSocialID(item))
        return nullptr;
    auto request = makeGet(TSSocialRequestTypeUnlike, socialPath(QStringLiteral("unlike")),
        parametersForItem(item, feed, TSSocialRequestTypeUnlike));
    request->setTargetItem(item);
    request->setServiceName(item->serviceName());
    return request;
}

// The reply is split in two: the text travels as a parameter, and the section links form the POST
// body. The text is also kept on the request object.
TSSocialRequest::Pointer TSSocialRequest::replyRequestForItem(
    const ItemPtr& item, const QString& text, const SectionLinksForRanges& links, const FeedPtr& feed)
{
    if (!hasSocialID(item))
        return nullptr;
    auto parameters = parametersForItem(item, feed, TSSocialRequestTypeReply);
    setIfPresent(parameters, QStringLiteral("text"), text);
    auto request = makeGet(TSSocialRequestTypeReply, socialPath(QStringLiteral("reply")), parameters);
    request->setHTTPMethod(QStringLiteral("POST"));
    const QString body = TSHTTPRequest::bodyFromSectionLinksForRanges(links);
    // A null body is replaced by an empty but non-null byte array, so a reply without links still
    // sets body data.
    request->setPostBodyData(body.isNull() ? QByteArray("") : body.toUtf8());
    request->setTargetItem(item);
    request->setServiceName(item->serviceName());
    request->setText(text);
    return request;
}

// Needs two identifiers: the parent's social identifier, sent as "oid", and the remote identifier
// of the reply to delete, sent as "target". If either is missing there is no request.
TSSocialRequest::Pointer TSSocialRequest::removeReplyRequestForItem(
    const ItemPtr& item, const ItemPtr& replyToRemove)
{
    if (!hasSocialID(item) || !replyToRemove || replyToRemove->remoteID().isEmpty())
        return nullptr;
    auto parameters = parametersForItem(item, nullptr, TSSocialRequestTypeRemoveReply);
    parameters.set(QStringLiteral("target"), replyToRemove->remoteID());
    auto request
        = makeGet(TSSocialRequestTypeRemoveReply, socialPath(QStringLiteral("replyRemove")), parameters);
    // The roles differ from the other item requests: the target item is the reply being removed,
    // and the item it belongs to is the social action item.
    request->setSocialActionItem(item);
    request->setTargetItem(replyToRemove);
    request->setServiceName(item->serviceName());
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::shareRequestForItem(
    const ItemPtr& item, const QString& serviceID, const FeedPtr& feed)
{
    if (!hasSocialID(item) || serviceID.isEmpty())
        return nullptr;
    auto parameters = parametersForItem(item, feed, TSSocialRequestTypeShare);
    // Replaces the item's own service, set by parametersForItem, with the one to share to; it must
    // therefore come after that call. The request's service name below still names the item's
    // service.
    parameters.set(QStringLiteral("service"), serviceID);
    auto request = makeGet(TSSocialRequestTypeShare, socialPath(QStringLiteral("share")), parameters);
    request->setTargetItem(item);
    request->setServiceName(item->serviceName());
    return request;
}

// Unlike the plain share, this leaves the "service" parameter as the item's own and names the
// destinations in "target".
TSSocialRequest::Pointer TSSocialRequest::shareWithCommentRequestForItem(const ItemPtr& item,
    const QString& text, const QString& serviceID, const SectionList& shareTargets,
    const QString& sharedURLString, const FeedPtr& feed)
{
    if (!hasSocialID(item) || serviceID.isEmpty())
        return nullptr;
    auto parameters = parametersForItem(item, feed, TSSocialRequestTypeShareWithComment);
    setIfPresent(parameters, QStringLiteral("text"), text);
    // An array even for a single destination. Without usable targets it holds the service
    // identifier itself, as in ["twitter"].
    parameters.set(QStringLiteral("target"), shareTargetIdentifiers(shareTargets, serviceID));
    if (!sharedURLString.isEmpty())
        parameters.set(QStringLiteral("url"), sharedURLString);
    auto request = makeGet(
        TSSocialRequestTypeShareWithComment, socialPath(QStringLiteral("shareWithComment")), parameters);
    request->setTargetItem(item);
    // Here the request carries the name of the service shared to, not that of the item.
    request->setServiceName(serviceID);
    request->setText(text);
    return request;
}

// Works from an account instead of an item, so there is no social identifier to check; an account
// with a service name is the one requirement.
TSSocialRequest::Pointer TSSocialRequest::composeRequestWithText(const QString& text,
    const std::shared_ptr<TSAccount>& account, const SectionList& shareTargets,
    const QString& primaryURLString)
{
    if (!account || account->serviceName().isEmpty())
        return nullptr;
    const QString service = account->serviceName();
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), service);
    const Value targets = shareTargetIdentifiers(shareTargets, service);
    // A single target is unwrapped to a plain string, and several stay an array: ["a"] is sent as
    // "a", ["a", "b"] as it is. The share with comment keeps the array in both cases.
    parameters.set(QStringLiteral("target"), targets.size() == 1 ? targets.at(0) : targets);
    setIfPresent(parameters, QStringLiteral("message"), text);
    if (!primaryURLString.isEmpty())
        parameters.set(QStringLiteral("url"), primaryURLString);
    auto request = makeGet(TSSocialRequestTypeCompose, userPath(QStringLiteral("compose")), parameters);
    request->setServiceName(service);
    return request;
}

// Asks about the item's social action item, not the item itself; that is the one whose identifier
// is checked and which becomes the request's target.
TSSocialRequest::Pointer TSSocialRequest::commentaryRequestForItem(const ItemPtr& item, const FeedPtr& feed)
{
    const auto actionItem = item ? item->socialActionItem() : nullptr;
    if (!hasSocialID(actionItem))
        return nullptr;
    auto parameters = parametersForItem(actionItem, feed, TSSocialRequestTypeCommentary);
    // The item's own identifier and those of its cross posts, each once.
    QStringList identifiers { actionItem->socialID() };
    // With the item's own "a" and cross posts "b", "a" and "c", the list becomes a, b, c. Null
    // cross posts and those without an identifier are passed over.
    for (const auto& crossPost : actionItem->crossPosts())
        if (crossPost && !crossPost->socialID().isEmpty() && !identifiers.contains(crossPost->socialID()))
            identifiers << crossPost->socialID();
    // Replaces the plain "oid" string from parametersForItem with the array. With no further cross
    // posts the string stays, so the parameter has either shape.
    if (identifiers.size() > 1)
        parameters.set(QStringLiteral("oid"), requestStringList(identifiers));
    auto request
        = makeGet(TSSocialRequestTypeCommentary, socialPath(QStringLiteral("commentary")), parameters);
    request->setTargetItem(actionItem);
    request->setSocialActionItem(actionItem);
    request->setServiceName(actionItem->serviceName());
    return request;
}

// Collects identifiers whose social activity should be refreshed, and sends them in the body while
// a map from identifier to object goes into the request's context. Synthetic feeds get no request,
// nor does a feed that yields no identifier after the exclusions.
TSSocialRequest::Pointer TSSocialRequest::activityRequestForFeedIfNeeded(
    const FeedPtr& feed, const QStringList& excludeSocialIDs)
{
    if (!feed || feed->isSynthetic())
        return nullptr;
    // Top stories come before the other items, so they take their places first when the limit cuts
    // the list short.
    std::vector<ItemPtr> candidates = feed->topStories();
    for (const auto& item : feed->items())
        candidates.push_back(item);
    candidates = TSFeed::itemsWithFranchiseGroupsFlattenedForItems(candidates);

    // A setting of zero or less means the default, so the limit is positive from here on and its
    // conversion to an unsigned size is sound.
    std::int32_t limit = TSPreferences::sharedInstance()->activityRequestsMaxItemsCount();
    if (limit <= 0)
        limit = kDefaultActivityRequestsMaxItemsCount;
    const QSet<QString> excluded(excludeSocialIDs.begin(), excludeSocialIDs.end());

    // Identifier to object, in the order first asked for; each identifier is asked for once.
    Value::Dictionary map;
    QStringList pairs;
    auto tryAdd = [&](const std::shared_ptr<platform::Object>& object, const QString& identifier) {
        // Applies to distinct identifiers: with a limit of 2, "a", "a", "b" all pass and "c" is
        // refused. Since the size is tested before the duplicate check, a repeated identifier also
        // stops replacing its object once the map is full.
        if (identifier.isEmpty() || excluded.contains(identifier) || map.size() >= std::size_t(limit))
            return;
        if (!map.contains(identifier))
            pairs << formPair(QStringLiteral("oid"), identifier);
        // Under the limit, a repeated identifier adds no second pair, but the later object takes
        // the place of the earlier one in the map.
        map.set(identifier, Value(object));
    };
    const auto rules = TSAttributionRules::shared();
    for (const auto& candidate : candidates) {
        if (map.size() >= std::size_t(limit))
            break;
        if (!candidate)
            continue;
        bool added = false;
        if (rules) {
            // A candidate can contribute both its displayed author item and its flipped-by item,
            // if each says its activity needs an update. These are asked for under their own
            // social identifiers, not the candidate's.
            const auto author = rules->displayedAuthorItemForItem(candidate, *feed, false);
            if (author && author->shouldUpdateSocialActivity()) {
                tryAdd(author, author->socialID());
                // Set whether or not tryAdd took the identifier, so an excluded author item does
                // not make the candidate's own identifier step in below.
                added = true;
            }
            const auto flipper = rules->displayedFlippedByItemForItem(candidate, *feed);
            if (flipper && flipper->shouldUpdateSocialActivity()) {
                tryAdd(flipper, flipper->socialID());
                added = true;
            }
        }
        const auto sectionItem = std::dynamic_pointer_cast<TSSectionItem>(candidate);
        // Tested before the fallback and regardless of what was added above: an item standing for
        // a section asks under the section's social identifier and maps to the section object.
        // Other items use their own identifier only when the rules gave nothing.
        if (sectionItem && sectionItem->serviceName() == kSocialRequestTessary && sectionItem->section())
            tryAdd(sectionItem->section(), sectionItem->section()->socialIdentifier());
        else if (!added && !candidate->tessarySocialID().isEmpty())
            tryAdd(candidate, candidate->tessarySocialID());
    }
    if (pairs.isEmpty())
        return nullptr;
    Value::Dictionary parameters;
    setIfPresent(parameters, QStringLiteral("sectionid"), sectionIdentifier(feed));
    setIfPresent(parameters, QStringLiteral("service"), sectionServiceName(feed));
    auto request
        = makePostBody(TSSocialRequestTypeActivity, userPath(QStringLiteral("activity")), parameters, pairs);
    request->setServiceName(sectionServiceName(feed));
    request->setFeed(feed);
    // Holds the objects by the identifiers sent as "oid", so that an answer given per identifier
    // can be matched to its object without searching the feed again.
    request->setContext(map.build());
    return request;
}

// Needs the author's identifier and a service name, but not the item's social identifier, as the
// follow concerns the author. No feed is passed on, so "sectionid" is absent.
TSSocialRequest::Pointer TSSocialRequest::followRequestForItem(const ItemPtr& item)
{
    if (!item || item->authorID().isEmpty() || item->serviceName().isEmpty())
        return nullptr;
    auto parameters = parametersForItem(item, nullptr, TSSocialRequestTypeFollow);
    setIfPresent(parameters, QStringLiteral("username"), item->authorUsername());
    parameters.set(QStringLiteral("serviceUserid"), item->authorID());
    // The choice rests on the service name alone; both methods receive the same parameters.
    const QString method = item->serviceName() == kSocialRequestTwitter ? QStringLiteral("followUsername")
                                                                        : QStringLiteral("follow");
    auto request = makeGet(TSSocialRequestTypeFollow, userPath(method), parameters);
    request->setTargetItem(item);
    request->setServiceName(item->serviceName());
    return request;
}

// Follows the authors of several sections in one request, which works only within a single
// service; a mixed list gives null, not one request per service. Callers with mixed sections have
// to group them first.
TSSocialRequest::Pointer TSSocialRequest::followRequestForSections(const SectionList& sections)
{
    const QString service = commonServiceOfSections(sections);
    if (service.isEmpty())
        return nullptr;
    const QString method
        = service == kSocialRequestTwitter ? QStringLiteral("followUsername") : QStringLiteral("follow");
    auto request = makePostForm(
        TSSocialRequestTypeFollow, userPath(method), followParametersForSections(sections, service));
    request->setServiceName(service);
    return request;
}

// Mirrors the follow for sections, with the same checks and parameter shapes, but uses one method
// for all services.
TSSocialRequest::Pointer TSSocialRequest::unfollowRequestForSections(const SectionList& sections)
{
    const QString service = commonServiceOfSections(sections);
    if (service.isEmpty())
        return nullptr;
    auto request = makePostForm(TSSocialRequestTypeUnfollow, userPath(QStringLiteral("unfollow")),
        followParametersForSections(sections, service));
    request->setServiceName(service);
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::unfollowRequestForSection(const std::shared_ptr<TSSection>& section)
{
    // Wraps the section in a list of one to reuse the list's checks; a null section becomes an
    // empty list and is refused there, which is why the section can be dereferenced further down.
    const QString service = commonServiceOfSections(section ? SectionList { section } : SectionList {});
    if (service.isEmpty())
        return nullptr;
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), service);
    parameters.set(QStringLiteral("serviceUserid"), section->author()->identifier());
    setIfPresent(parameters, QStringLiteral("username"), section->author()->username());
    // Sends the parameters through makeGet, while the version for a list posts them as a form.
    auto request = makeGet(TSSocialRequestTypeUnfollow, userPath(QStringLiteral("unfollow")), parameters);
    request->setServiceName(service);
    return request;
}

namespace {

// A limit of zero or less leaves the key out. A null page key with a limit of 20 gives just
// "limit"; a page key with a limit of 0 gives just "pageKey".
Value::Dictionary pagingParameters(const QString& pageKey, std::int32_t limit)
{
    Value::Dictionary parameters;
    setIfPresent(parameters, QStringLiteral("pageKey"), pageKey);
    if (limit > 0)
        parameters.set(QStringLiteral("limit"), limit);
    return parameters;
}

} // namespace

// The user whose follows are listed goes in "serviceUserid", apart from the identifier that
// userPath adds to the path. Pass a null page key when there is no page to continue from.
TSSocialRequest::Pointer TSSocialRequest::followingRequestForUserId(
    const QString& userId, const QString& pageKey, std::int32_t limit)
{
    if (userId.isEmpty())
        return nullptr;
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), kSocialRequestTessary);
    parameters.set(QStringLiteral("serviceUserid"), userId);
    const auto paging = pagingParameters(pageKey, limit);
    for (const auto& [key, value] : paging.entries())
        parameters.set(key, value);
    auto request = makeGet(TSSocialRequestTypeFollowing, userPath(QStringLiteral("follows")), parameters);
    request->setServiceName(kSocialRequestTessary);
    // Kept on the request as well as in its parameters, so the holder can tell which page was
    // asked for.
    request->setPageKey(pageKey);
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::followersRequestForUserId(
    const QString& userId, const QString& pageKey, std::int32_t limit)
{
    if (userId.isEmpty())
        return nullptr;
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), kSocialRequestTessary);
    // The key is "UserID" here, while the follows list above uses "serviceUserid"; the two
    // builders look alike but their keys are not interchangeable.
    parameters.set(QStringLiteral("UserID"), userId);
    const auto paging = pagingParameters(pageKey, limit);
    for (const auto& [key, value] : paging.entries())
        parameters.set(key, value);
    auto request = makeGet(TSSocialRequestTypeFollowers, userPath(QStringLiteral("followers")), parameters);
    request->setServiceName(kSocialRequestTessary);
    request->setPageKey(pageKey);
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::followingRecommendationsRequestForUserId(const QString& userId,
    const QString& pageKey, std::int32_t limit, const QString& serviceName, bool showStaffPicks)
{
    if (userId.isEmpty())
        return nullptr;
    // An empty service name selects the default, and the same value is used for the parameter and
    // for the request's service name.
    const QString service = serviceName.isEmpty() ? kSocialRequestTessary : serviceName;
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("UserID"), userId);
    const auto paging = pagingParameters(pageKey, limit);
    for (const auto& [key, value] : paging.entries())
        parameters.set(key, value);
    parameters.set(QStringLiteral("service"), service);
    if (showStaffPicks)
        parameters.set(QStringLiteral("showStaffPicks"), QStringLiteral("true"));
    auto request = makeGet(
        TSSocialRequestTypeSuggestedFollows, userPath(QStringLiteral("suggestedFollows")), parameters);
    request->setServiceName(service);
    request->setPageKey(pageKey);
    return request;
}

// Lower-cases the address, appends the salt straight after its UTF-8 bytes and returns the SHA-1
// digest as 40 hexadecimal digits. Spellings that differ only in case thus hash alike. Spaces are
// not removed here; the caller trims.
QString TSSocialRequest::hashedEmailAddress(const QString& email, const QByteArray& salt)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(email.toLower().toUtf8() + salt, QCryptographicHash::Sha1).toHex());
}

TSSocialRequest::Pointer TSSocialRequest::followingRecommendationsFromEmailRequestForEmails(
    const QStringList& emails, const QString& userId)
{
    if (userId.isEmpty())
        return nullptr;
    // The salt is a setting (registered with the value the service agrees on; the configuration may
    // change it). Without one, no address leaves the device.
    const QByteArray key
        = platform::UserDefaults::standard()->stringForKey(kTSEmailHashKeyDefaultsKey).toUtf8();
    if (key.isEmpty()) {
        TS_LOG_WARNING(
            QStringLiteral("No e-mail hash salt configured; not offering addresses for suggestions."));
        return nullptr;
    }
    QStringList hashes;
    // Trimmed for the test and again for the hash, so blank entries are dropped and stray spaces
    // around an address do not change its digest.
    for (const auto& email : emails)
        if (!email.trimmed().isEmpty())
            hashes << hashedEmailAddress(email.trimmed(), key);
    if (hashes.isEmpty())
        return nullptr;
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), kSocialRequestTessary);
    parameters.set(QStringLiteral("UserID"), userId);
    // The digests are sent as an array even when there is just one; the addresses themselves are
    // not put in the request.
    parameters.set(QStringLiteral("email"), requestStringList(hashes));
    auto request = makeGet(TSSocialRequestTypeSuggestedFollowsFromEmail,
        userPath(QStringLiteral("suggestedFollowsFromEmail")), parameters);
    request->setServiceName(kSocialRequestTessary);
    return request;
}

// Marks items as read by identifier, by source address or by both. An item that allows both adds
// two pairs, so the number of pairs can exceed the number of items. Items that allow neither add
// nothing, and null is returned if no pair remains.
TSSocialRequest::Pointer TSSocialRequest::readRequestForItems(
    const std::vector<ItemPtr>& items, const FeedPtr& feed)
{
    QStringList pairs;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (item->canMarkAsRead() && !item->socialID().isEmpty())
            pairs << formPair(QStringLiteral("oid"), item->socialID());
        if (item->canMarkURLAsRead() && !item->sourceURLString().isEmpty())
            pairs << formPair(QStringLiteral("url"), item->sourceURLString());
    }
    if (pairs.isEmpty())
        return nullptr;
    Value::Dictionary parameters;
    setIfPresent(parameters, QStringLiteral("sectionid"), sectionIdentifier(feed));
    setIfPresent(parameters, QStringLiteral("service"), sectionServiceName(feed));
    auto request = makePostBody(TSSocialRequestTypeRead, userPath(QStringLiteral("read")), parameters, pairs);
    request->setServiceName(sectionServiceName(feed));
    return request;
}

// Covers the feed's section as a whole, so the section is required and the item is optional.
TSSocialRequest::Pointer TSSocialRequest::readAllRequestForFeed(
    const FeedPtr& feed, const ItemPtr& mostRecentItem)
{
    if (!feed || !feed->section())
        return nullptr;
    Value::Dictionary parameters;
    setIfPresent(parameters, QStringLiteral("service"), sectionServiceName(feed));
    setIfPresent(parameters, QStringLiteral("sectionid"), sectionIdentifier(feed));
    // Passes on the newest item's identifier if it has one; without it the request names the
    // section alone.
    if (mostRecentItem && !mostRecentItem->socialID().isEmpty())
        parameters.set(QStringLiteral("oid"), mostRecentItem->socialID());
    auto request = makeGet(TSSocialRequestTypeReadAll, userPath(QStringLiteral("readAll")), parameters);
    request->setServiceName(sectionServiceName(feed));
    // The section travels as the context, which lets the holder of the request find what was
    // marked as read.
    request->setContext(Value(std::static_pointer_cast<platform::Object>(feed->section())));
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::unreadRequestForItem(const ItemPtr& item, const FeedPtr& feed)
{
    if (!hasSocialID(item))
        return nullptr;
    auto request = makeGet(TSSocialRequestTypeUnread, userPath(QStringLiteral("unread")),
        parametersForItem(item, feed, TSSocialRequestTypeUnread));
    request->setTargetItem(item);
    request->setServiceName(item->serviceName());
    return request;
}

// Counts are asked for per service, so an identifier is required; a null description and an empty
// identifier are handled alike, with an error logged and null returned.
TSSocialRequest::Pointer TSSocialRequest::unreadCountRequestForService(
    const std::shared_ptr<TSServiceDescription>& service)
{
    const QString identifier = service ? service->identifier() : QString();
    if (identifier.isEmpty()) {
        TS_LOG_ERROR(QStringLiteral("Missing service identifier when requesting unread counts."));
        return nullptr;
    }
    Value::Dictionary parameters;
    parameters.set(QStringLiteral("service"), identifier);
    auto request
        = makeGet(TSSocialRequestTypeUnreadCount, userPath(QStringLiteral("unreadCount")), parameters);
    request->setServiceName(identifier);
    return request;
}

// Shared by the likes, comments and shares lists, which differ only in type and path. The type
// must match the path, since nothing here checks one against the other.
TSSocialRequest::Pointer TSSocialRequest::listRequestForItem(TSSocialRequestType type, const QString& path,
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    if (!hasSocialID(item))
        return nullptr;
    auto parameters = parametersForItem(item, feed, type);
    setIfPresent(parameters, QStringLiteral("pageKey"), pageKey);
    auto request = makeGet(type, userPath(path), parameters);
    request->setTargetItem(item);
    // The target stays the item that was asked about, and the item that social actions apply to is
    // recorded beside it; the commentary request uses the latter for both.
    request->setSocialActionItem(item->socialActionItem());
    request->setServiceName(item->serviceName());
    request->setPageKey(pageKey);
    return request;
}

TSSocialRequest::Pointer TSSocialRequest::likesRequestForItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    return listRequestForItem(TSSocialRequestTypeLikes, QStringLiteral("likes"), item, feed, pageKey);
}

TSSocialRequest::Pointer TSSocialRequest::commentsRequestForItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    return listRequestForItem(TSSocialRequestTypeComments, QStringLiteral("comments"), item, feed, pageKey);
}

TSSocialRequest::Pointer TSSocialRequest::sharesRequestForItem(
    const ItemPtr& item, const FeedPtr& feed, const QString& pageKey)
{
    return listRequestForItem(TSSocialRequestTypeShares, QStringLiteral("shares"), item, feed, pageKey);
}
