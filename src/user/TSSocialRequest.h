#pragma once

#include "net/TSJSONRequest.h"

#include "platform/base/Range.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TSAccount;
class TSFeed;
class TSItem;
class TSSection;
class TSServiceDescription;

// The kinds of social request; other layers compare a finished request's type with these numbers.
// 0 is none and 20 is unassigned.
enum TSSocialRequestType : std::int32_t {
    TSSocialRequestTypeNone = 0,
    TSSocialRequestTypeLike = 1,
    TSSocialRequestTypeUnlike = 2,
    TSSocialRequestTypeReply = 3,
    TSSocialRequestTypeRemoveReply = 4,
    TSSocialRequestTypeShare = 5,
    TSSocialRequestTypeShareWithComment = 6,
    TSSocialRequestTypeCompose = 7,
    TSSocialRequestTypeCommentary = 8,
    TSSocialRequestTypeActivity = 9,
    TSSocialRequestTypeFollow = 10,
    TSSocialRequestTypeUnfollow = 11,
    TSSocialRequestTypeFollowing = 12,
    TSSocialRequestTypeFollowers = 13,
    TSSocialRequestTypeSuggestedFollows = 14,
    TSSocialRequestTypeSuggestedFollowsFromEmail = 15,
    TSSocialRequestTypeRead = 16,
    TSSocialRequestTypeReadAll = 17,
    TSSocialRequestTypeUnread = 18,
    TSSocialRequestTypeUnreadCount = 19,
    TSSocialRequestTypeLikes = 21,
    TSSocialRequestTypeComments = 22,
    TSSocialRequestTypeShares = 23,
};

// The user default holding the key of the keyed hash under which e-mail addresses are offered to
// the service for follow suggestions. The server's configuration supplies it; without one no
// address leaves the device.
inline const QString kTSEmailHashKeyDefaultsKey = QStringLiteral("SuggestedFollowsEmailHashKey");

// A request of the service's social API (paths under "v1/social/"), with what the social controller
// needs when the answer comes back. The class functions are the only builders of social requests;
// each returns a request not yet begun, or null when a value the service needs is missing (an item
// without its social identifier, a service without an identifier, ...): a request the server could
// not act on is never sent.
class TSSocialRequest : public TSJSONRequest {
public:
    using Pointer = std::shared_ptr<TSSocialRequest>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using SectionList = std::vector<std::shared_ptr<TSSection>>;
    using SectionLinksForRanges = std::vector<std::pair<platform::Range, std::shared_ptr<TSSection>>>;

    TSSocialRequest();
    ~TSSocialRequest() override;

    QString className() const override { return QStringLiteral("TSSocialRequest"); }
    // Registers the archive name, so that the retry queue can keep a social request. Safe to call
    // again.
    static void registerCodingClass();

    TSSocialRequestType requestType() const { return requestType_; }
    void setRequestType(TSSocialRequestType type) { requestType_ = type; }
    const ItemPtr& targetItem() const { return targetItem_; }
    void setTargetItem(ItemPtr item) { targetItem_ = std::move(item); }
    const QString& serviceName() const { return serviceName_; }
    void setServiceName(const QString& name) { serviceName_ = name; }
    const QString& text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    const FeedPtr& feed() const { return feed_; }
    void setFeed(FeedPtr feed) { feed_ = std::move(feed); }
    const QString& pageKey() const { return pageKey_; }
    void setPageKey(const QString& key) { pageKey_ = key; }
    const ItemPtr& socialActionItem() const { return socialActionItem_; }
    void setSocialActionItem(ItemPtr item) { socialActionItem_ = std::move(item); }
    // The sections whose authors a follow or unfollow is about, by identifier: they show the change
    // before the server answers.
    const QStringList& followedSectionIdentifiers() const { return followedSectionIdentifiers_; }
    void setFollowedSectionIdentifiers(QStringList identifiers)
    {
        followedSectionIdentifiers_ = std::move(identifiers);
    }
    // The usage event recorded when the request ends (an object of the usage reporter's making).
    const std::shared_ptr<platform::Object>& usageEvent() const { return usageEvent_; }
    void setUsageEvent(std::shared_ptr<platform::Object> event) { usageEvent_ = std::move(event); }

    // --- Builders ---------------------------------------------------------------------------------------
    // The item parameters every item request starts with ("oid", "service", "remoteServiceItemID",
    // "sectionid", "isAlbumPhoto", "tessarySocialId").
    static platform::Value::Dictionary parametersForItem(
        const ItemPtr& item, const FeedPtr& feed, TSSocialRequestType type);
    static bool shouldAddTessarySocialIdentifierParameterForItem(
        const ItemPtr& item, const FeedPtr& feed, TSSocialRequestType type);

    static Pointer likeRequestForItem(
        const ItemPtr& item, const FeedPtr& feed, bool implicitlyShareToFacebook);
    static Pointer likeRequestForItem(const ItemPtr& item, const FeedPtr& feed)
    {
        return likeRequestForItem(item, feed, false);
    }
    static Pointer unlikeRequestForItem(const ItemPtr& item, const FeedPtr& feed);
    static Pointer replyRequestForItem(
        const ItemPtr& item, const QString& text, const SectionLinksForRanges& links, const FeedPtr& feed);
    static Pointer removeReplyRequestForItem(const ItemPtr& item, const ItemPtr& replyToRemove);
    static Pointer shareRequestForItem(const ItemPtr& item, const QString& serviceID, const FeedPtr& feed);
    static Pointer shareWithCommentRequestForItem(const ItemPtr& item, const QString& text,
        const QString& serviceID, const SectionList& shareTargets, const QString& sharedURLString,
        const FeedPtr& feed);
    static Pointer composeRequestWithText(const QString& text, const std::shared_ptr<TSAccount>& account,
        const SectionList& shareTargets, const QString& primaryURLString);
    static Pointer commentaryRequestForItem(const ItemPtr& item, const FeedPtr& feed);
    // Null for a synthetic feed and when no identifier qualifies.
    static Pointer activityRequestForFeedIfNeeded(const FeedPtr& feed, const QStringList& excludeSocialIDs);
    static Pointer followRequestForItem(const ItemPtr& item);
    // The sections must all be of one service (the service is named in the request): a list that
    // mixes services, or sections without an author identifier, builds nothing.
    static Pointer followRequestForSections(const SectionList& sections);
    static Pointer unfollowRequestForSections(const SectionList& sections);
    static Pointer unfollowRequestForSection(const std::shared_ptr<TSSection>& section);
    static Pointer followingRequestForUserId(
        const QString& userId, const QString& pageKey, std::int32_t limit);
    static Pointer followersRequestForUserId(
        const QString& userId, const QString& pageKey, std::int32_t limit);
    static Pointer followingRecommendationsRequestForUserId(const QString& userId, const QString& pageKey,
        std::int32_t limit, const QString& serviceName, bool showStaffPicks);
    // Null without a hash salt (the setting kTSEmailHashKeyDefaultsKey) or without an address.
    static Pointer followingRecommendationsFromEmailRequestForEmails(
        const QStringList& emails, const QString& userId);
    // Null when no item can be marked.
    static Pointer readRequestForItems(const std::vector<ItemPtr>& items, const FeedPtr& feed);
    static Pointer readAllRequestForFeed(const FeedPtr& feed, const ItemPtr& mostRecentItem);
    static Pointer unreadRequestForItem(const ItemPtr& item, const FeedPtr& feed);
    static Pointer unreadCountRequestForService(const std::shared_ptr<TSServiceDescription>& service);
    static Pointer likesRequestForItem(const ItemPtr& item, const FeedPtr& feed, const QString& pageKey);
    static Pointer commentsRequestForItem(const ItemPtr& item, const FeedPtr& feed, const QString& pageKey);
    static Pointer sharesRequestForItem(const ItemPtr& item, const FeedPtr& feed, const QString& pageKey);

    // An address as it is offered to the service: the SHA-1 digest of the lower-cased address with the
    // agreed salt after it, 40 lower-case hexadecimal digits.
    static QString hashedEmailAddress(const QString& email, const QByteArray& salt);

private:
    static Pointer listRequestForItem(TSSocialRequestType type, const QString& path, const ItemPtr& item,
        const FeedPtr& feed, const QString& pageKey);

    TSSocialRequestType requestType_ = TSSocialRequestTypeNone;
    ItemPtr targetItem_;
    QString serviceName_;
    QString text_;
    FeedPtr feed_;
    QString pageKey_;
    ItemPtr socialActionItem_;
    QStringList followedSectionIdentifiers_;
    std::shared_ptr<platform::Object> usageEvent_;
};
