#pragma once

#include "user/TSComposeSource.h"
#include "user/TSSocialRequest.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Image;
}
class TSAccount;
class TSFeed;
class TSItem;
class TSJSONRequest;
class TSSection;

// Posted when a social request's answer asks the user to sign in again; no sender, user info
// kTSRequestReceivedReloginResponseServiceIdentifiers: the services to sign in to.
inline const QString kTSRequestReceivedReloginResponseNotification
    = QStringLiteral("TSRequestReceivedReloginResponseNotification");
inline const QString kTSRequestReceivedReloginResponseServiceIdentifiers
    = QStringLiteral("TSRequestReceivedReloginResponseServiceIdentifiers");
// Marking a section read: the section as sender; the finish carries {"success": bool}.
inline const QString kTSSectionMarkAllUnreadRequestWillBeginNotification
    = QStringLiteral("TSSectionMarkAllUnreadRequestWillBeginNotification");
inline const QString kTSSectionMarkAllUnreadRequestDidFinishNotification
    = QStringLiteral("TSSectionMarkAllUnreadRequestDidFinishNotification");
// A section's metrics changed after an activity or commentary answer; sender: the section.
inline const QString kTSSectionActivityDidChangeNotification
    = QStringLiteral("TSSectionActivityDidChangeNotification");

// A follow of an item's author went through on the service; no sender, user info
// kTSSocialControllerFollowedItemKey: the item whose author the person now follows. What offers
// to follow that author hears of it here.
inline const QString kTSSocialControllerDidFollowAuthorOfItemNotification
    = QStringLiteral("TSSocialControllerDidFollowAuthorOfItemNotification");
inline const QString kTSSocialControllerFollowedItemKey = QStringLiteral("item");

class TSSocialController;

// What the owner of a social controller hears; every method is optional.
class TSSocialControllerDelegate {
public:
    virtual ~TSSocialControllerDelegate();
    virtual void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& /*request*/) { }
    virtual void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& /*request*/, const platform::ErrorPtr& /*error*/)
    {
    }
    virtual void imageUploadFinished(const std::shared_ptr<TSJSONRequest>& /*request*/) { }
    virtual void imageUploadFailed(
        const std::shared_ptr<TSJSONRequest>& /*request*/, const platform::ErrorPtr& /*error*/)
    {
    }
};

// Performs the user's social actions against the service: likes, comments, shares, follows, read
// marks, commentary and activity, and the picture uploads of composed posts. Each action changes the
// model at once (the optimistic change), sends its request and, when the answer comes, confirms the
// change or undoes it and tells the user. Not a singleton: each owner makes one, becomes its delegate,
// and the controller cancels its requests when it goes away. Main thread.
class TSSocialController : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSSocialController>;
    using RequestPtr = std::shared_ptr<TSSocialRequest>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using SectionList = std::vector<std::shared_ptr<TSSection>>;

    explicit TSSocialController(Key);
    ~TSSocialController() override;
    static std::shared_ptr<TSSocialController> create();
    // Makes the user's follows and unfollows of sections' authors go out through the user's own
    // controller (one request per service). Start-up calls it once.
    static void install();

    QString className() const override { return QStringLiteral("TSSocialController"); }

    std::shared_ptr<TSSocialControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSocialControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<RequestPtr>& socialRequests() const { return socialRequests_; }
    const std::vector<std::shared_ptr<TSJSONRequest>>& imageUploadRequests() const
    {
        return imageUploadRequests_;
    }
    // The requests the retry queue keeps for a later try, with their optimistic changes still shown.
    const std::vector<RequestPtr>& requestsKeptForRetry() const { return keptForRetry_; }

    // --- Actions (TSSocialController.cpp) -------------------------------------------------------------
    void likeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString);
    void unlikeItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString);
    void postComment(const QString& text, const ItemPtr& item, const FeedPtr& feed,
        const TSSocialRequest::SectionLinksForRanges& links, const QString& fromContextString);
    void removeReplyItem(const ItemPtr& reply, const ItemPtr& item);
    void shareItem(const ItemPtr& item, const std::shared_ptr<TSAccount>& account, const FeedPtr& feed,
        const QString& fromContextString);
    void followAuthorOfItem(const ItemPtr& item, const FeedPtr& feed, const QString& fromContextString);
    void followAuthorOfSection(const std::shared_ptr<TSSection>& section);
    // One request per service among the sections.
    void followAllAuthorsOfSections(const SectionList& sections);
    void unfollowAuthorOfSection(const std::shared_ptr<TSSection>& section);
    void unfollowAllAuthorsOfSections(const SectionList& sections);

    bool canImplicitlyShareToFacebookWithItem(
        const ItemPtr& item, const std::shared_ptr<TSSection>& section) const;

    // --- Request control ------------------------------------------------------------------------------
    // Cancels without callbacks and stops tracking; null does nothing.
    void cancelRequest(const std::shared_ptr<TSHTTPRequest>& request);
    void cancelAllRequests();

    // --- Results --------------------------------------------------------------------------------------
    void socialRequestDidFinish(const RequestPtr& request, const platform::Value& result);
    void socialRequestDidFail(const RequestPtr& request, const platform::ErrorPtr& error);
    bool shouldShowRetryAlertForRequest(const RequestPtr& request) const;
    bool shouldShowErrorAlertForRequest(const RequestPtr& request) const;
    void tryShowErrorAlertForSocialAction(
        TSSocialRequestType type, const ItemPtr& item, const platform::ErrorPtr& error) const;
    static void showUnsupportedLoginAlertForServiceName(const QString& serviceName);

    // --- Default texts (TSSocialControllerTexts.cpp) -------------------------------------------------
    static QString defaultPlaceholderTextForItem(
        const ItemPtr& item, const QString& serviceName, TSSocialRequestType type);
    static QString defaultTextForItem(
        const ItemPtr& item, const QString& serviceName, TSSocialRequestType type);
    static QString defaultShareTextForItem(const ItemPtr& item, const QString& serviceName);
    static QString defaultReplyTextForItem(const ItemPtr& item, const QString& serviceName);
    static QString combinedTextForTitle(
        const QString& title, const QString& urlString, std::int32_t maxCharacterCount);
    static QString truncateTextIfNeeded(const QString& text, std::int32_t maxCharacterCount);
    static bool shouldUseAuthorAttributionShareTextForItem(const ItemPtr& item);
    static QString authorAttributionShareTextForItem(const ItemPtr& item);

    // --- Compose and picture uploads (TSSocialControllerCompose.cpp) ---------------------------------
    void composeMessageFromComposeView(const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed);
    void postCommentFromComposeView(const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed);
    void shareItemFromComposeView(
        const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed, const QString& fromContextString);
    void composeMessageFromComposeView(const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed,
        const TSComposeSource::PicturesForURLStrings& pictures);
    void postCommentFromComposeView(const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed,
        const TSComposeSource::PicturesForURLStrings& pictures);
    void shareItemFromComposeView(const std::shared_ptr<TSComposeSource>& view, const FeedPtr& feed,
        const TSComposeSource::PicturesForURLStrings& pictures, const QString& fromContextString);
    // The attached pictures; entries without a picture are left out.
    static TSComposeSource::PicturesForURLStrings imageForURLStringDictionaryFromComposeView(
        const std::shared_ptr<TSComposeSource>& view);
    // The upload request of one picture (not begun).
    static std::shared_ptr<TSJSONRequest> imageUploadRequestForImage(
        const std::shared_ptr<platform::Image>& image, const QString& shortURLString);
    // The links of the message, as the compose screens find them.
    static std::uint32_t linkCountInText(const QString& text);

    // --- Read state (TSSocialControllerReadState.cpp) -------------------------------------------------
    bool shouldMarkItemRead(const ItemPtr& item) const;
    bool shouldMarkItemUnread(const ItemPtr& item) const;
    std::vector<ItemPtr> itemsToMarkReadForItem(const ItemPtr& item) const;
    std::vector<ItemPtr> itemsToMarkReadForItems(const std::vector<ItemPtr>& items) const;
    bool canMarkItemsReadInSection(const std::shared_ptr<TSSection>& section) const;
    void markItemsReadIfNeeded(
        const std::vector<ItemPtr>& items, bool delayVisualUpdate, const FeedPtr& feed);
    void markAllItemsReadInFeed(const FeedPtr& feed);
    void markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr& feed);
    RequestPtr fetchAllUnreadCountsForAccount(const std::shared_ptr<TSAccount>& account);
    static bool shouldShowUnreadIndicatorForItem(const ItemPtr& item, const FeedPtr& feed);

    // --- Commentary, activity and people lists (TSSocialControllerCommentary.cpp) ---------------------
    bool shouldFetchCommentaryForItem(const ItemPtr& item) const;
    RequestPtr fetchCommentaryForItemIfNeeded(const ItemPtr& item, const FeedPtr& feed);
    RequestPtr fetchActivityForFeedIfNeeded(const FeedPtr& feed, const QStringList& excludeSocialIDs);
    bool shouldFetchLikesForItem(const ItemPtr& item, const QString& pageKey) const;
    bool shouldFetchCommentsForItem(const ItemPtr& item, const QString& pageKey) const;
    bool shouldFetchSharesForItem(const ItemPtr& item, const QString& pageKey) const;
    RequestPtr tryFetchLikesForItem(const ItemPtr& item, const FeedPtr& feed, const QString& pageKey);
    RequestPtr tryFetchCommentsForItem(const ItemPtr& item, const FeedPtr& feed, const QString& pageKey);
    RequestPtr tryFetchSharesForItem(const ItemPtr& item, const FeedPtr& feed, const QString& pageKey);
    RequestPtr tryFetchFollowingListForUserId(
        const QString& userId, const QString& pageKey, std::int32_t limit);
    RequestPtr tryFetchFollowersListForUserId(
        const QString& userId, const QString& pageKey, std::int32_t limit);
    RequestPtr tryFetchFollowingRecommendationsListForUserId(const QString& userId, const QString& pageKey,
        std::int32_t limit, const QString& serviceName, bool showStaffPicks);
    RequestPtr tryFetchFollowingRecommendationsFromEmails(const QStringList& emails, const QString& userId);

    void handleCommentarySuccessWithRequest(const RequestPtr& request);
    void handleActivitySuccessWithRequest(const RequestPtr& request);
    void handleCommentarySubsetSuccessWithRequest(const RequestPtr& request);

    // One send of a compose screen with the uploads it waits for.
    struct Send;

private:
    // Gives the request the controller's result entry points (held weakly), begins it and, when
    // asked, tracks it.
    void startRequest(const RequestPtr& request, bool canQueueForRetry, bool track);
    void untrack(const std::shared_ptr<TSHTTPRequest>& request);
    void recordUsageEvent(const std::shared_ptr<platform::Object>& event, const QString& fromContextString);
    void undoOptimisticChange(const RequestPtr& request);
    void offerRetryForReply(const RequestPtr& request);
    void changeFollowing(const SectionList& sections, bool follow);
    // The retry queue sent a kept request at last, or gave it up: the change is confirmed or undone.
    void keptRequestDidEnd(const platform::Value& userInfo, bool sent);

    // Read state.
    void collectItemsToMarkRead(
        const ItemPtr& item, std::vector<ItemPtr>& result, std::vector<const TSItem*>& visited) const;
    void handleUnreadCountSuccess(const RequestPtr& request);
    void handleReadAllFinished(const RequestPtr& request, bool success);
    void undoReadMarks(const RequestPtr& request);

    // Section covers' commentary.
    void handleSectionCoverCommentarySuccessWithRequest(
        const RequestPtr& request, const ItemPtr& sectionCover);

    // Compose: every send has its own group of uploads.
    void beginSend(const std::shared_ptr<Send>& send, const TSComposeSource::PicturesForURLStrings& pictures);
    void beginUploadingImage(const std::shared_ptr<platform::Image>& image, const QString& shortURLString,
        const std::shared_ptr<Send>& send);
    void imageUploadDidFinish(
        const std::shared_ptr<TSJSONRequest>& request, const std::shared_ptr<Send>& send);
    void imageUploadDidFail(const std::shared_ptr<TSJSONRequest>& request, const std::shared_ptr<Send>& send,
        const platform::ErrorPtr& error);
    void checkAndHandleImageUploadFinished(const std::shared_ptr<Send>& send);
    void imageUploadCompleteNowComposeMessage(const std::shared_ptr<Send>& send);
    void imageUploadCompleteNowPostComment(const std::shared_ptr<Send>& send);
    void imageUploadCompleteNowShareItem(const std::shared_ptr<Send>& send);

    std::weak_ptr<TSSocialControllerDelegate> delegate_;
    std::vector<RequestPtr> socialRequests_;
    std::vector<std::shared_ptr<TSJSONRequest>> imageUploadRequests_;
    std::vector<std::shared_ptr<Send>> sends_;
    std::vector<RequestPtr> keptForRetry_;
    std::vector<platform::ObservationToken> observations_;
};
