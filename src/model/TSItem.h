#pragma once

#include "model/TSModelObject.h"
#include "platform/base/Date.h"
#include "platform/base/Range.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TSAuthor;
class TSCurrentUser;
class TSRemoteImage;
class TSSectionLink;

// The type strings of the item dictionaries ("type"); each item class answers its own from
// itemTypeString and writes it in its written form.
inline const QString kTSItemTypeStatus = QStringLiteral("status");
inline const QString kTSItemTypePost = QStringLiteral("post");
inline const QString kTSItemTypeImage = QStringLiteral("image");
inline const QString kTSItemTypeAlbum = QStringLiteral("album");
inline const QString kTSItemTypeGroup = QStringLiteral("group");
inline const QString kTSItemTypeVideo = QStringLiteral("video");
inline const QString kTSItemTypeAudio = QStringLiteral("audio");
inline const QString kTSItemTypeWeb = QStringLiteral("web");
inline const QString kTSItemTypeLike = QStringLiteral("like");
inline const QString kTSItemTypeStar = QStringLiteral("star");
inline const QString kTSItemTypeShare = QStringLiteral("share");
inline const QString kTSItemTypeSharedWith = QStringLiteral("sharedwith");
inline const QString kTSItemTypeComment = QStringLiteral("comment");
inline const QString kTSItemTypeSection = QStringLiteral("section");
inline const QString kTSItemTypeNotification = QStringLiteral("notification");
inline const QString kTSItemTypeActivity = QStringLiteral("activity");
inline const QString kTSItemTypeSectionCover = QStringLiteral("sectionCover");
inline const QString kTSItemTypePromotedAction = QStringLiteral("promotedAction");

// Posted by an item (sender) whose like, comment, share or generic count changed through its setter.
inline const QString kTSSocialActivityCountDidChangeNotification
    = QStringLiteral("TSSocialActivityCountDidChangeNotification");
// Posted by an item (sender) that gained referring items; user information
// kTSItemNewReferredByItemsKey: the items added.
inline const QString kTSSocialActionPerformedNotification
    = QStringLiteral("TSSocialActionPerformedNotification");
// Posted by an item (sender) that lost referring items; user information kTSItemRemovedItemsKey: the
// items removed.
inline const QString kTSSocialActionRemovedNotification = QStringLiteral("TSSocialActionRemovedNotification");
// Posted when a like, comment or share changed its draft flag; sender: the item it refers to (none
// while it is not attached yet).
inline const QString kTSSocialActionDraftStateDidChangeNotification
    = QStringLiteral("TSSocialActionDraftStateDidChangeNotification");
// Posted by an item (sender) whose read flag changed; user information kTSItemDelayVisualUpdateKey
// (a boolean).
inline const QString kTSItemReadStateDidChangeNotification
    = QStringLiteral("TSItemReadStateDidChangeNotification");
inline const QString kTSItemNewReferredByItemsKey = QStringLiteral("kTSItemNewReferredByItemsKey");
inline const QString kTSItemRemovedItemsKey = QStringLiteral("kTSItemRemovedItemsKey");
inline const QString kTSItemDelayVisualUpdateKey = QStringLiteral("kTSItemDelayVisualUpdateKey");

// The kinds of item the base record treats apart: the social lists sort referring items by them,
// nested items must be status updates, and the factory's top-level rules look at status updates and
// pictures. Subclasses of those classes inherit the answer.
enum class TSItemKind : std::uint8_t {
    Other,
    StatusUpdate, // TSStatusUpdate and its subclasses
    Picture, // TSPicture
    Like, // TSLike
    Share, // TSShare
    Comment, // TSComment
};

// The base of every item of a feed (story, status update, picture, like, comment, …): identity and
// the server's hash code, service and source, dates, author, location, section links, nested and
// referring items, social counts and capabilities, read and draft state, presentation hints.
//
// Building and threads. Items are made with std::make_shared and then initWithDictionary (the item
// factory does both); while initWithDictionary runs, isDuringInit() is true and the setters that
// post notifications stay silent. Building may happen on the feed-parsing queue: the constructor,
// initWithDictionary and everything it calls touch only the item being built, its nested items and
// their images, so one thread may build an item while others build other items. After building, an
// item is handed to the main thread and used only there. Reading "isLiked" asks the current user
// (TSCurrentUser, its accounts) and the registered like maker from the building thread, and the
// factory's top-level rules read the settings there; those are safe from any thread. The class
// functions marked "any thread" keep no state.
//
// Identity: two items are equal when they are of exactly the same class and have equal non-empty
// remote identifiers; the hash is the remote identifier's (0 without one). Likes and comments
// compare by their own keys (their classes say which) and hash by the same.
//
// Two dictionary forms: the service's item dictionary, read by tryUpdateFromDictionary, and the
// written form of dictionaryValueIncludingAllReferredByItems (it carries "cached" YES), which the
// feed cache stores and the same reader reads back into an item of the same class.
class TSItem : public TSModelObject {
public:
    TSItem();
    ~TSItem() override;

    // --- Building and the dictionary forms ------------------------------------------------------

    // The update with the during-init flag set.
    void initWithDictionary(const platform::Value& dictionary) final;
    // The same for an item the item factory made from the dictionary's "type": its class is known to
    // match, so the gate does not look the type up again.
    void initWithDictionaryOfItsClass(const platform::Value& dictionary);
    // tryUpdateFromDictionary, ignoring its answer.
    void updateWithDictionary(const platform::Value& dictionary) final;
    // False, changing nothing, when the gate refuses; otherwise reads every key and answers true.
    // Subclasses call it first and read their own keys only when it answered true.
    virtual bool tryUpdateFromDictionary(const platform::Value& dictionary);
    // The same, also finding the values of a subclass's own keys in the same walk of the dictionary,
    // for a subclass read for thousands of items a feed: looked up one by one, its keys cost more
    // than the base's seventy.
    struct OwnKeys {
        std::span<const QString* const> keys; // lasting keys, none of them the base's
        std::span<const platform::Value*> values; // one place for each key, null; null when absent
        bool cached = false; // set to whether the dictionary is the written form ("cached")
    };
    bool tryUpdateFindingOwnKeys(const platform::Value& dictionary, OwnKeys& own);
    // The gate: refuses an unchanged non-zero "hashCode" and a "type" whose class this item is not.
    bool shouldUpdateFromDictionary(const platform::Value& dictionary) const;
    // The written form. Subclasses add "type" and their own keys to the base's dictionary. With
    // includeAll false, only the status updates that attribute the item are written among its
    // referring items.
    virtual platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const;
    // The written form with every referring item.
    platform::Value dictionaryValue() const override;
    // The item's type string; null in the base.
    virtual QString itemTypeString() const;
    virtual TSItemKind itemKind() const { return TSItemKind::Other; }
    bool isDuringInit() const { return duringInit_; }

    // Any thread.
    static QString remoteIDFromDictionary(const platform::Value& dictionary);
    static QString pageKeyFromDictionary(const platform::Value& dictionary);
    // The value under the key when it is a dictionary, else the item dictionary itself.
    static platform::Value imageDictionaryFromItemDictionary(
        const platform::Value& dictionary, const QString& key);
    // Entities unescaped, web addresses removed, inner white space coalesced, ends trimmed.
    static QString sanitizedStringForTitle(const QString& title);
    static bool defaultBoolValueForCanShareLink() { return true; }
    // The class's default for "canShareLink" (section covers and section-group items answer false,
    // and set it in their constructors too).
    virtual bool defaultCanShareLink() const { return defaultBoolValueForCanShareLink(); }

    // nextPageKey when set, else the remote identifier.
    QString pageKey() const;

    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;
    QString shortDescription() const;

    // --- Identity, service and source -----------------------------------------------------------

    QString remoteID() const { return remoteID_; }
    void setRemoteID(const QString& remoteID) { remoteID_ = remoteID; }
    std::uint32_t remoteHashCode() const { return remoteHashCode_; }
    void setRemoteHashCode(std::uint32_t hashCode) { remoteHashCode_ = hashCode; }
    QString serviceName() const { return serviceName_; }
    void setServiceName(const QString& name) { serviceName_ = name; }
    QString serviceRemoteID() const { return rareOrEmpty().serviceRemoteID; }
    void setServiceRemoteID(const QString& remoteID) { rare().serviceRemoteID = remoteID; }
    QString contentServiceName() const { return contentServiceName_; }
    void setContentServiceName(const QString& name) { contentServiceName_ = name; }
    QString nextPageKey() const { return rareOrEmpty().nextPageKey; }
    void setNextPageKey(const QString& key) { rare().nextPageKey = key; }
    // Pictures answer their own source.
    virtual QString sourceURLString() const { return sourceURLString_; }
    void setSourceURLString(const QString& url) { sourceURLString_ = url; }
    QString hostDisplayName() const { return hostDisplayName_; }
    void setHostDisplayName(const QString& name) { hostDisplayName_ = name; }
    QString sourceMagazineURLString() const { return sourceMagazineURLString_; }
    void setSourceMagazineURLString(const QString& url) { sourceMagazineURLString_ = url; }
    QString shortURLString() const { return rareOrEmpty().shortURLString; }
    // Also becomes the source address of an item that has none.
    void setShortURLString(const QString& url);
    QString feedTitle() const { return feedTitle_; }
    void setFeedTitle(const QString& title) { feedTitle_ = title; }
    platform::Value magnetData() const { return rareOrEmpty().magnetData; }
    void setMagnetData(const platform::Value& data) { rare().magnetData = data; }
    platform::Value article() const { return rareOrEmpty().article; }
    void setArticle(const platform::Value& article) { rare().article = article; }
    QString partnerID() const { return partnerID_; }
    void setPartnerID(const QString& partnerID) { partnerID_ = partnerID; }
    QString magazineTarget() const { return rareOrEmpty().magazineTarget; }
    void setMagazineTarget(const QString& target) { rare().magazineTarget = target; }

    // Sponsorship.
    bool isSponsored() const { return sponsored_; }
    void setSponsored(bool sponsored) { sponsored_ = sponsored; }
    QString sponsoredCampaign() const { return rareOrEmpty().sponsoredCampaign; }
    void setSponsoredCampaign(const QString& campaign) { rare().sponsoredCampaign = campaign; }
    QString clickValue() const { return rareOrEmpty().clickValue; }
    void setClickValue(const QString& value) { rare().clickValue = value; }
    QString impressionValue() const { return rareOrEmpty().impressionValue; }
    void setImpressionValue(const QString& value) { rare().impressionValue = value; }
    // Arrays of address strings, as sent.
    platform::Value clickTrackingURLStrings() const { return rareOrEmpty().clickTrackingURLStrings; }
    void setClickTrackingURLStrings(const platform::Value& urls) { rare().clickTrackingURLStrings = urls; }
    platform::Value impressionTrackingURLStrings() const
    {
        return rareOrEmpty().impressionTrackingURLStrings;
    }
    void setImpressionTrackingURLStrings(const platform::Value& urls)
    {
        rare().impressionTrackingURLStrings = urls;
    }

    // Dates.
    std::optional<platform::Date> postedDate() const { return postedDate_; }
    void setPostedDate(std::optional<platform::Date> date) { postedDate_ = date; }
    std::optional<platform::Date> expiresDate() const { return expiresDate_; }
    void setExpiresDate(std::optional<platform::Date> date) { expiresDate_ = date; }

    // Author: setting a different author points its avatar at this item.
    std::shared_ptr<TSAuthor> author() const { return author_; }
    void setAuthor(std::shared_ptr<TSAuthor> author);
    // The same for an author whose avatar is not this item's to claim: the user's account's avatar,
    // which the account and every like, share and comment made for the user hold at once. Such drafts
    // are also made while items are read on worker threads ("isLiked"), where pointing that one
    // shared image at each of them would have several threads write its item pointer at once.
    void setAuthorSharingImage(std::shared_ptr<TSAuthor> author);
    QString authorID() const;
    QString authorUsername() const;
    QString authorDisplayName() const;
    QString authorURLString() const;
    QString authorDescription() const;
    // The author's image when it has an address, else null.
    std::shared_ptr<TSRemoteImage> authorImage() const;
    bool authorIsTessaryUser() const;

    // Location.
    QString locationName() const { return locationName_; }
    void setLocationName(const QString& name) { locationName_ = name; }
    float locationLatitude() const { return locationLatitude_; }
    void setLocationLatitude(float latitude) { locationLatitude_ = latitude; }
    float locationLongitude() const { return locationLongitude_; }
    void setLocationLongitude(float longitude) { locationLongitude_ = longitude; }

    // --- Section links ---------------------------------------------------------------------------

    // The links as the server sent them (arrays of dictionaries); setting them drops the built links.
    platform::Value sectionLinkDictionaries() const { return sectionLinkDictionaries_; }
    void setSectionLinkDictionaries(const platform::Value& dictionaries);
    platform::Value reasonSectionLinkDictionaries() const { return reasonSectionLinkDictionaries_; }
    void setReasonSectionLinkDictionaries(const platform::Value& dictionaries);
    // Built on first use from the dictionaries (duplicates dropped) and kept. Main thread.
    const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks() const;
    // Links made in the program (the user's own likes and comments); not written.
    void setSectionLinks(std::vector<std::shared_ptr<TSSectionLink>> links);
    const std::vector<std::shared_ptr<TSSectionLink>>& reasonSectionLinks() const;
    std::vector<std::shared_ptr<TSSectionLink>> sectionLinksOfType(std::int32_t type) const;
    std::shared_ptr<TSSectionLink> magazineSectionLink() const;
    std::shared_ptr<TSSectionLink> authorSectionLink() const;
    std::shared_ptr<TSSectionLink> fullItemSectionLink() const;
    std::shared_ptr<TSSectionLink> contentSourceSectionLink() const;
    std::vector<std::shared_ptr<TSSectionLink>> textSectionLinks() const;
    std::vector<std::shared_ptr<TSSectionLink>> topicSectionLinks() const;
    // The primary source item's text (or author) link named by the address's path.
    std::shared_ptr<TSSectionLink> sectionLinkForURL(const platform::URL& url) const;
    // Text ranges (UTF-16) to addresses: web addresses in the text first, then the links' referring
    // texts, longest first, never overlapping. Any thread.
    using URLsForRanges = std::map<std::pair<qsizetype, qsizetype>, QString>;
    static URLsForRanges urlsForRangesInText(
        const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks);
    static bool tryApplySectionLink(
        const std::shared_ptr<TSSectionLink>& link, platform::Range range, URLsForRanges& urlsForRanges);
    QString reason() const { return reason_; }
    void setReason(const QString& reason) { reason_ = reason; }
    platform::Value additionalUsage() const { return rareOrEmpty().additionalUsage; }
    void setAdditionalUsage(const platform::Value& usage) { rare().additionalUsage = usage; }

    // --- Relations -------------------------------------------------------------------------------

    std::shared_ptr<TSItem> parentGroup() const { return parentGroup_.lock(); }
    void setParentGroup(const std::shared_ptr<TSItem>& group) { parentGroup_ = group; }
    // Nested status updates (only status updates are taken); each points back at this item.
    std::shared_ptr<TSItem> viaItem() const { return nestingOrEmpty().via.get(); }
    void setViaItem(std::shared_ptr<TSItem> item);
    std::shared_ptr<TSItem> originalItem() const { return nestingOrEmpty().original.get(); }
    void setOriginalItem(std::shared_ptr<TSItem> item);
    std::shared_ptr<TSItem> originalFlipItem() const { return nestingOrEmpty().originalFlip.get(); }
    void setOriginalFlipItem(std::shared_ptr<TSItem> item);
    std::shared_ptr<TSItem> viaItemParent() const { return nestingOrEmpty().viaParent.lock(); }
    std::shared_ptr<TSItem> originalItemParent() const { return nestingOrEmpty().originalParent.lock(); }
    std::shared_ptr<TSItem> originalFlipItemParent() const
    {
        return nestingOrEmpty().originalFlipParent.lock();
    }
    std::shared_ptr<TSItem> refersToItem() const { return refersToItem_.lock(); }
    void setRefersToItem(const std::shared_ptr<TSItem>& item) { refersToItem_ = item; }
    const std::vector<std::shared_ptr<TSItem>>& inlineItems() const { return rareOrEmpty().inlineItems; }
    void setInlineItems(std::vector<std::shared_ptr<TSItem>> items) { rare().inlineItems = std::move(items); }
    const std::vector<std::shared_ptr<TSItem>>& crossPosts() const { return rareOrEmpty().crossPosts; }
    void setCrossPosts(std::vector<std::shared_ptr<TSItem>> items) { rare().crossPosts = std::move(items); }
    const std::vector<std::shared_ptr<TSItem>>& notifications() const { return rareOrEmpty().notifications; }

    // The outermost item (pictures answer their own).
    virtual std::shared_ptr<TSItem> rootItem();
    // The first status update among the referring items (pictures answer their own).
    virtual std::shared_ptr<TSItem> primarySourceItem() const;
    // The primary source item, or this item: what likes, comments and shares apply to.
    std::shared_ptr<TSItem> socialActionItem();
    // Null with fewer than two referring status updates; else those not equal to the primary one.
    std::optional<std::vector<std::shared_ptr<TSItem>>> secondarySourceItems() const;
    std::vector<std::shared_ptr<TSItem>> uniqueAuthorSecondarySourceItemsExcludingAuthorItem(
        const std::shared_ptr<TSItem>& authorItem) const;
    std::optional<platform::Date> primarySourcePostedDate() const;
    // The people mentioned by the item's status update (the links' authored items).
    std::vector<std::shared_ptr<TSItem>> copyMentionedItems() const;

    // --- Derived content (views) -----------------------------------------------------------------

    // The item's title, for the classes that carry one; null otherwise.
    virtual QString title() const { return QString(); }
    virtual std::shared_ptr<TSRemoteImage> contentImage() const { return nullptr; }
    virtual QString contentTitle() const { return title(); }
    // "Shared by …" with the primary source's author, when it has a name.
    virtual QString contentSubtitle() const;
    virtual QString contentText() const { return QString(); }
    // The host display name, or the source host without "www."; null for the content-delivery host.
    QString siteAttributionText() const;
    bool canFlip();
    QString debugArticleURLString() const;
    platform::URL debugMagazineURL() const;

    // --- Social state (main thread) --------------------------------------------------------------

    const std::vector<std::shared_ptr<TSItem>>& referredByItems() const { return referredByItems_; }
    void addReferredByItems(const std::vector<std::shared_ptr<TSItem>>& items, bool shouldPostNotification);
    void addReferredByItems(const std::vector<std::shared_ptr<TSItem>>& items);
    void addReferredByItem(const std::shared_ptr<TSItem>& item);
    void removeReferredByItems(
        const std::vector<std::shared_ptr<TSItem>>& items, bool shouldPostNotification);
    void removeReferredByItems(const std::vector<std::shared_ptr<TSItem>>& items);
    void removeReferredByItem(const std::shared_ptr<TSItem>& item);
    void updateSocialCache();
    void resetLikes();
    void resetComments();
    void resetShares();
    void resetLikeCommentShareGenerics();
    // Derived from the referring items by updateSocialCache.
    const std::vector<std::shared_ptr<TSItem>>& likes() const { return socialOrEmpty().likes; }
    const std::vector<std::shared_ptr<TSItem>>& shares() const { return socialOrEmpty().shares; }
    const std::vector<std::shared_ptr<TSItem>>& comments() const { return socialOrEmpty().comments; }
    const std::vector<std::shared_ptr<TSItem>>& originallySharedWithAuthors() const
    {
        return rareOrEmpty().originallySharedWithAuthors;
    }
    void setOriginallySharedWithAuthors(std::vector<std::shared_ptr<TSItem>> items)
    {
        rare().originallySharedWithAuthors = std::move(items);
    }

    // The user's own actions; the user may be null (nobody signed in).
    std::shared_ptr<TSItem> addLikeItemWithUser(const std::shared_ptr<TSCurrentUser>& user);
    bool unlikeWithUser(const std::shared_ptr<TSCurrentUser>& user);
    std::shared_ptr<TSItem> addCommentItemWithUser(const std::shared_ptr<TSCurrentUser>& user,
        const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks);
    std::shared_ptr<TSItem> addShareItemWithUser(
        const std::shared_ptr<TSCurrentUser>& user, const QString& serviceName, const QString& text);
    void updateAuthorImageForUser(
        const std::shared_ptr<TSCurrentUser>& user, const std::shared_ptr<TSItem>& item);
    std::shared_ptr<TSItem> fetchLikeItemForUser(const std::shared_ptr<TSCurrentUser>& user) const;
    bool isLikedByUser(const std::shared_ptr<TSCurrentUser>& user) const;

    QString socialID() const;
    QString socialServiceName() const;
    bool shouldUpdateSocialActivity() const;
    std::int32_t socialState() const { return socialState_; }
    void setSocialState(std::int32_t state);
    void revertSocialStateToPreviousState() { socialState_ = lastSocialState_; }
    double localLikeChangeTimestamp() const { return localLikeChangeTimestamp_; }

    // Counts: the setters post kTSSocialActivityCountDidChangeNotification on a change, except while
    // the item is being built.
    std::uint32_t likeCount() const { return likeCount_; }
    void setLikeCount(std::uint32_t count);
    std::uint32_t commentCount() const { return commentCount_; }
    void setCommentCount(std::uint32_t count);
    std::uint32_t shareCount() const { return shareCount_; }
    void setShareCount(std::uint32_t count);
    std::uint32_t genericCount() const { return genericCount_; }
    void setGenericCount(std::uint32_t count);
    std::uint32_t originallySharedWithCount() const { return originallySharedWithCount_; }
    void setOriginallySharedWithCount(std::uint32_t count) { originallySharedWithCount_ = count; }
    std::optional<platform::Date> socialActivityExpiresDate() const
    {
        return rareOrEmpty().socialActivityExpiresDate;
    }
    void setSocialActivityExpiresDate(std::optional<platform::Date> date)
    {
        rare().socialActivityExpiresDate = date;
    }
    QString tessarySocialID() const { return rareOrEmpty().tessarySocialID; }
    void setTessarySocialID(const QString& identifier) { rare().tessarySocialID = identifier; }
    QString likesPageKey() const { return rareOrEmpty().likesPageKey; }
    void setLikesPageKey(const QString& key) { rare().likesPageKey = key; }
    QString commentsPageKey() const { return rareOrEmpty().commentsPageKey; }
    void setCommentsPageKey(const QString& key) { rare().commentsPageKey = key; }
    QString sharesPageKey() const { return rareOrEmpty().sharesPageKey; }
    void setSharesPageKey(const QString& key) { rare().sharesPageKey = key; }

    // Capabilities.
    bool canLike() const { return canLike_; }
    void setCanLike(bool can) { canLike_ = can; }
    bool canUnlike() const { return canUnlike_; }
    void setCanUnlike(bool can) { canUnlike_ = can; }
    bool canReply() const { return canReply_; }
    void setCanReply(bool can) { canReply_ = can; }
    bool canShare() const { return canShare_; }
    void setCanShare(bool can) { canShare_ = can; }
    bool canShareLink() const { return canShareLink_; }
    void setCanShareLink(bool can) { canShareLink_ = can; }
    bool canFetchCommentary() const { return canFetchCommentary_; }
    void setCanFetchCommentary(bool can) { canFetchCommentary_ = can; }
    bool canDelete() const { return canDelete_; }
    void setCanDelete(bool can) { canDelete_ = can; }
    bool canMarkAsRead() const { return canMarkAsRead_; }
    void setCanMarkAsRead(bool can) { canMarkAsRead_ = can; }
    bool canMarkURLAsRead() const { return canMarkURLAsRead_; }
    void setCanMarkURLAsRead(bool can) { canMarkURLAsRead_ = can; }
    bool canMarkAsUnread() const { return canMarkAsUnread_; }
    void setCanMarkAsUnread(bool can) { canMarkAsUnread_ = can; }

    // Read and draft state.
    bool isRead() const { return isRead_; }
    // Posts kTSItemReadStateDidChangeNotification on a change when asked to.
    void setIsRead(bool read, bool shouldPostNotification, bool delayVisualUpdate);
    void setIsRead(bool read, bool shouldPostNotification) { setIsRead(read, shouldPostNotification, false); }
    // Posts unless the item is being built.
    void setIsRead(bool read) { setIsRead(read, !duringInit_, false); }
    bool isDraft() const { return isDraft_; }
    // Posts kTSSocialActionDraftStateDidChangeNotification (sender: the item this one refers to) on
    // a change, unless being built or not attached to an item yet.
    void setIsDraft(bool draft);

    // Top stories and presentation hints.
    bool isTopStory() const { return isTopStory_; }
    void setIsTopStory(bool topStory) { isTopStory_ = topStory; }
    std::uint32_t topStoryRank() const { return topStoryRank_; }
    void setTopStoryRank(std::uint32_t rank) { topStoryRank_ = rank; }
    QString topStoryText() const { return rareOrEmpty().topStoryText; }
    void setTopStoryText(const QString& text) { rare().topStoryText = text; }
    bool disablePreviewReadLater() const { return disablePreviewReadLater_; }
    void setDisablePreviewReadLater(bool v) { disablePreviewReadLater_ = v; }
    bool hideOnCover() const { return hideOnCover_; }
    void setHideOnCover(bool v) { hideOnCover_ = v; }
    bool allowFullscreenImage() const { return allowFullscreenImage_; }
    void setAllowFullscreenImage(bool v) { allowFullscreenImage_ = v; }
    // Pictures answer their own.
    virtual bool wantsFullPage() const { return wantsFullPage_; }
    void setWantsFullPage(bool v) { wantsFullPage_ = v; }
    bool fullscreenWebPreview() const { return fullscreenWebPreview_; }
    void setFullscreenWebPreview(bool v) { fullscreenWebPreview_ = v; }
    bool hideTimelineDate() const { return hideTimelineDate_; }
    void setHideTimelineDate(bool v) { hideTimelineDate_ = v; }
    bool disableFullBleed() const { return disableFullBleed_; }
    void setDisableFullBleed(bool v) { disableFullBleed_ = v; }
    bool advertiseReferer() const { return advertiseReferer_; }
    void setAdvertiseReferer(bool v) { advertiseReferer_ = v; }
    bool hideLayoutAuthor() const { return hideLayoutAuthor_; }
    void setHideLayoutAuthor(bool v) { hideLayoutAuthor_ = v; }
    float prominence() const { return prominence_; }
    void setProminence(float prominence) { prominence_ = prominence; }
    QString license() const { return rareOrEmpty().license; }
    void setLicense(const QString& v) { rare().license = v; }
    QString visibilityDisplayName() const { return rareOrEmpty().visibilityDisplayName; }
    void setVisibilityDisplayName(const QString& v) { rare().visibilityDisplayName = v; }
    QString algorithm() const { return algorithm_; }
    void setAlgorithm(const QString& v) { algorithm_ = v; }
    QString cartURLString() const { return rareOrEmpty().cartURLString; }
    void setCartURLString(const QString& v) { rare().cartURLString = v; }
    QString priceString() const { return rareOrEmpty().priceString; }
    void setPriceString(const QString& v) { rare().priceString = v; }
    QString fromSectionIdentifier() const { return rareOrEmpty().fromSectionIdentifier; }
    void setFromSectionIdentifier(const QString& v) { rare().fromSectionIdentifier = v; }
    QString categoryString() const { return categoryString_; }
    void setCategoryString(const QString& v) { categoryString_ = v; }
    bool isMeteringEnabled() const { return meteringEnabled_; }
    void setMeteringEnabled(bool v) { meteringEnabled_ = v; }

    // Whether the share was delivered as "sharedwith" (shares answer it; false for every other item).
    virtual bool isOriginalShare() const { return false; }

protected:
    // Stores an image the item owns (a picture's image, a post's inline image, a video's poster, an
    // audio item's album art) and keeps the image's item pointer in step: the old image lets go of
    // this item, the new one points at it. An old image that pointed at another item is reported
    // (never fatal) with the property's name in the message.
    void setOwnedImage(std::shared_ptr<TSRemoteImage>& field, std::shared_ptr<TSRemoteImage> image,
        const char* propertyName);
    // The item factory's build of a nested dictionary (not top level), or null.
    static std::shared_ptr<TSItem> nestedItemFromDictionary(const platform::Value& dictionary);

private:
    friend class TSItemFactory;

    // A link to a nested item (via, original, original flip). It owns the nested item, except while
    // that item lists this one among its referring items: the link is then the back reference of
    // that list and is held weakly, or the two would keep each other alive with their feed.
    class NestedLink {
    public:
        std::shared_ptr<TSItem> get() const { return strong_ ? strong_ : weak_.lock(); }
        explicit operator bool() const { return strong_ || !weak_.expired(); }
        void set(std::shared_ptr<TSItem> item, bool backReference);

    private:
        std::shared_ptr<TSItem> strong_;
        std::weak_ptr<TSItem> weak_;
    };

    // The nested links and the links back to the items this one is nested in: most items of a feed
    // have none, so they are made with the first one set.
    struct Nesting {
        NestedLink via;
        NestedLink original;
        NestedLink originalFlip;
        std::weak_ptr<TSItem> viaParent;
        std::weak_ptr<TSItem> originalParent;
        std::weak_ptr<TSItem> originalFlipParent;
    };
    const Nesting& nestingOrEmpty() const
    {
        static const Nesting empty;
        return nesting_ ? *nesting_ : empty;
    }
    Nesting& nesting()
    {
        if (!nesting_)
            nesting_ = std::make_unique<Nesting>();
        return *nesting_;
    }

    std::shared_ptr<TSItem> self() const;
    void setNestedItem(
        NestedLink Nesting::*field, std::shared_ptr<TSItem> item, std::weak_ptr<TSItem> Nesting::*parent);
    // Whether item is among this item's referring items (the very object, not an equal copy).
    bool listsAsReferring(const TSItem& item) const;
    // The nested links of this item that lead to item become back references, or owning again. A
    // back reference does not make this item the nested item's parent: the nested item is not inside
    // this one, this one is among its referring items.
    void holdNestedLinksWeakly(const TSItem& item, bool backReference);
    void postIfBuilt(const QString& name, platform::Value userInfo = platform::Value());
    std::vector<std::shared_ptr<TSItem>> itemsFromArray(const platform::Value& array) const;

    // The fields most items leave empty, kept apart so that an item is quick to make and small to
    // keep: a feed page reads thousands of items, nested likes and status updates included.
    struct Rare {
        QString serviceRemoteID;
        QString nextPageKey;
        QString shortURLString;
        platform::Value magnetData;
        platform::Value article;
        QString magazineTarget;
        QString sponsoredCampaign;
        QString clickValue;
        QString impressionValue;
        platform::Value clickTrackingURLStrings;
        platform::Value impressionTrackingURLStrings;
        platform::Value additionalUsage;
        std::vector<std::shared_ptr<TSItem>> inlineItems;
        std::vector<std::shared_ptr<TSItem>> crossPosts;
        std::vector<std::shared_ptr<TSItem>> notifications;
        QString tessarySocialID;
        QString likesPageKey;
        QString commentsPageKey;
        QString sharesPageKey;
        std::vector<std::shared_ptr<TSItem>> originallySharedWithAuthors;
        QString topStoryText;
        QString license;
        QString visibilityDisplayName;
        QString cartURLString;
        QString priceString;
        QString fromSectionIdentifier;
        std::optional<platform::Date> socialActivityExpiresDate;
    };
    const Rare& rareOrEmpty() const
    {
        static const Rare empty;
        return rare_ ? *rare_ : empty;
    }
    Rare& rare()
    {
        if (!rare_)
            rare_ = std::make_unique<Rare>();
        return *rare_;
    }
    // The referring items sorted by kind: likes and status updates have none, and most stories none
    // or a few, so the lists are made with the first.
    struct SocialLists {
        std::vector<std::shared_ptr<TSItem>> likes;
        std::vector<std::shared_ptr<TSItem>> shares;
        std::vector<std::shared_ptr<TSItem>> comments;
    };
    SocialLists& social()
    {
        if (!social_)
            social_ = std::make_unique<SocialLists>();
        return *social_;
    }
    const SocialLists& socialOrEmpty() const
    {
        static const SocialLists empty;
        return social_ ? *social_ : empty;
    }

    // Assigns a value read from a dictionary, making the rare fields only for a value that is set.
    template <typename T> void assignRare(T Rare::*field, T value);

    std::unique_ptr<Rare> rare_;

    // Identity and source.
    QString remoteID_;
    QString serviceName_;
    QString contentServiceName_;
    QString sourceURLString_;
    QString hostDisplayName_;
    QString sourceMagazineURLString_;
    QString feedTitle_;
    QString partnerID_;
    std::optional<platform::Date> postedDate_;
    std::optional<platform::Date> expiresDate_;
    std::shared_ptr<TSAuthor> author_;
    QString locationName_;
    float locationLatitude_ = 0;
    float locationLongitude_ = 0;

    // Section links, each list made from its dictionaries when first asked for.
    platform::Value sectionLinkDictionaries_;
    platform::Value reasonSectionLinkDictionaries_;
    mutable std::unique_ptr<std::vector<std::shared_ptr<TSSectionLink>>> sectionLinks_;
    mutable std::unique_ptr<std::vector<std::shared_ptr<TSSectionLink>>> reasonSectionLinks_;
    QString reason_;

    // Relations.
    std::weak_ptr<TSItem> parentGroup_;
    std::vector<std::shared_ptr<TSItem>> referredByItems_;
    std::weak_ptr<TSItem> refersToItem_;
    std::unique_ptr<Nesting> nesting_;

    // Social state.
    std::int32_t socialState_ = 0;
    std::int32_t lastSocialState_ = 0;
    double localLikeChangeTimestamp_ = 0;
    std::uint32_t likeCount_ = 0;
    std::uint32_t commentCount_ = 0;
    std::uint32_t shareCount_ = 0;
    std::uint32_t genericCount_ = 0;
    std::uint32_t originallySharedWithCount_ = 0;
    std::uint32_t remoteHashCode_ = 0;
    std::unique_ptr<SocialLists> social_;

    std::uint32_t topStoryRank_ = 0;
    float prominence_ = 0.5f;
    QString algorithm_;
    QString categoryString_;

    // Capabilities, read and draft state, top stories and presentation hints: a bit each.
    bool sponsored_ : 1 = false;
    bool canLike_ : 1 = false;
    bool canUnlike_ : 1 = false;
    bool canReply_ : 1 = false;
    bool canShare_ : 1 = false;
    bool canShareLink_ : 1 = true;
    bool canFetchCommentary_ : 1 = false;
    bool canDelete_ : 1 = false;
    bool canMarkAsRead_ : 1 = false;
    bool canMarkURLAsRead_ : 1 = false;
    bool canMarkAsUnread_ : 1 = false;
    bool isRead_ : 1 = false;
    bool isDraft_ : 1 = false;
    bool duringInit_ : 1 = false;
    bool classMatched_ : 1 = false; // during initWithDictionaryOfItsClass
    bool isTopStory_ : 1 = false;
    bool disablePreviewReadLater_ : 1 = false;
    bool hideOnCover_ : 1 = false;
    bool allowFullscreenImage_ : 1 = false;
    bool wantsFullPage_ : 1 = false;
    bool fullscreenWebPreview_ : 1 = false;
    bool hideTimelineDate_ : 1 = false;
    bool disableFullBleed_ : 1 = false;
    bool advertiseReferer_ : 1 = false;
    bool hideLayoutAuthor_ : 1 = false;
    bool meteringEnabled_ : 1 = false;
};
