#pragma once

#include "model/TSModelObject.h"
#include "platform/base/Coding.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
struct Contact;
class Notification;
} // namespace platform

class TSAuthor;
class TSImageReference;
class TSSectionGroup;
class TSSectionGroupList;
class TSSectionLink;
class TSServiceDescription;
class TSUserAccount;

// Posted by a section whose unread count changed (sender: the section).
inline const QString kTSSectionUnreadCountDidChangeNotification
    = QStringLiteral("TSSectionUnreadCountDidChangeNotification");
// No sender; user information "sectionDict": a section's server dictionary naming it by "remoteid".
inline const QString kTSSectionShouldUpdateNotification = QStringLiteral("TSSectionShouldUpdateNotification");
// No sender; user information "oldIdentifier" and "newIdentifier".
inline const QString kTSSectionIdentifierDidChangeNotification
    = QStringLiteral("TSSectionIdentifierDidChangeNotification");
// No sender; user information "unreadCountsForSectionIdentifiers": identifier to count.
inline const QString kTSSectionUnreadCountsDidChangeNotification
    = QStringLiteral("TSSectionUnreadCountsDidChangeNotification");
// Posted by the magazine layer; no sender; user information "magazine" (the section) and
// "contributor" (the removed contributor's section link).
inline const QString kMagazineContributorWasRemovedNotification
    = QStringLiteral("magazineContributorWasRemovedNotification");

// One section: anything the user can open as a feed or follow. Many live copies of one section
// exist at once (table of contents, groups, items); they stay in step through the section
// notifications, delivered by the live-section registry when one is installed and otherwise by each
// section observing them itself.
//
// Sections compare by identifier (or, without one, by their sub-section list's original page key)
// and hash by the same key. Make them with std::make_shared or the factories: the registry holds
// them through weak references.
// The handlers of the four notifications that every live copy of a section follows (a section
// itself when no live-section registry is installed, else the registry for all of them).
struct TSSectionNotificationHandlers {
    std::function<void(const platform::Notification&)> identifierDidChange;
    std::function<void(const platform::Notification&)> shouldUpdate;
    std::function<void(const platform::Notification&)> unreadCountsDidChange;
    std::function<void(const platform::Notification&)> contributorWasRemoved;
};
// Observes them on the default center, any sender; dropping the tokens ends the observation.
std::vector<platform::ObservationToken> TSObserveSectionNotifications(TSSectionNotificationHandlers handlers);

class TSSection : public TSModelObject, public platform::Coding {
public:
    TSSection();
    ~TSSection() override;

    // Factories.
    static std::shared_ptr<TSSection> sectionWithIdentifier(const QString& identifier);
    static std::shared_ptr<TSSection> sectionWithIdentifier(const QString& identifier, const QString& name);
    static std::shared_ptr<TSSection> sectionForService(const std::shared_ptr<TSServiceDescription>& service);
    static std::shared_ptr<TSSection> sectionForAccount(const std::shared_ptr<TSUserAccount>& account);
    static std::shared_ptr<TSSection> sectionForEmailAddress(const QString& address);
    // One profile section per e-mail address of a person (empty addresses skipped), named after the
    // person, sharing the person's picture; none for a record that is not a person.
    static std::vector<std::shared_ptr<TSSection>> sectionsForAddressBookRecord(
        const std::shared_ptr<const platform::Contact>& record);
    static QString syntheticSectionIdentifierForEmailAddressPrefix();
    static QString syntheticSectionIdentifierForEmailAddress(const QString& address);
    static QString sectionIdentifierForTessaryUserIdentifier(const QString& userIdentifier);

    // Identity.
    QString identifier() const { return identifier_; }
    // Moves the section in the live-section registry when the identifier changes.
    void setIdentifier(const QString& identifier);
    // A number stands for its decimal text.
    void setIdentifier(const platform::Value& identifier);
    // The identifier without a leading "auth/".
    QString canonicalIdentifier() const;
    static QString canonicalIdentifierForIdentifier(const QString& identifier);
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;
    QString condensedDescription() const;

    // The three forms: the service's dictionary (read), the written dictionary (the same keys, read
    // back by updateWithDictionary) and the keyed archive.
    static const QStringList& sectionJSONKeys();
    static QString displayNameFromDictionary(const platform::Value& dictionary);
    static QString rowDisplayNameFromDictionary(const platform::Value& dictionary);
    static platform::Value subsectionItemsFromDictionary(const platform::Value& dictionary);
    void initWithDictionary(const platform::Value& dictionary) override;
    void updateWithDictionary(const platform::Value& dictionary) override;
    platform::Value dictionaryValue() const override;
    void updateWithSection(const TSSection& section);
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    // Unread count: posts kTSSectionUnreadCountDidChangeNotification on a change when asked to;
    // the one-argument form posts unless the section is being built.
    std::int32_t unreadCount() const { return unreadCount_; }
    void setUnreadCount(std::int32_t count, bool shouldPostNotification);
    void setUnreadCount(std::int32_t count);

    // Every live copy of the section (identifier or its canonical form) reads the dictionary, and
    // takes the identifier as its own.
    static void updateAllInstancesOfSectionWithIdentifier(
        const QString& identifier, const platform::Value& dictionary);

    // Handlers of the section notifications (run by the section itself when no registry is
    // installed).
    void sectionIdentifierDidChange(const platform::Notification& notification);
    void sectionShouldUpdate(const platform::Notification& notification);
    void allSectionUnreadCountsDidUpdate(const platform::Notification& notification);
    void magazineContributorWasRemoved(const platform::Notification& notification);
    // The effect of a removed contributor on this magazine: every equal link leaves the contributors,
    // and the magazine target is cleared when the contributor is the signed-in user. The registry
    // applies it to the live copies of the magazine.
    void removeMagazineContributor(const std::shared_ptr<TSSectionLink>& contributor);

    // Derived predicates.
    bool isPartner() const { return !partnerIdentifier_.isNull(); }
    bool isMagazine() const { return feedType_ == QStringLiteral("magazine"); }
    bool isProfile() const { return feedType_ == QStringLiteral("profile"); }
    bool isTopic() const { return feedType_ == QStringLiteral("topic"); }
    // A magazine whose author is the signed-in user (never while nobody is signed in, and never for
    // a magazine without an author identifier).
    bool isUserMagazine() const;
    bool isTessaryProfile() const;
    bool isTessaryProfileFollowedByCurrentUser() const;
    bool shouldFollowOnServer() const;
    bool canMarkInappropriate() const;
    bool shouldFetchFeed() const;
    QStringList allFeedIdentifiers() const;
    QString groupIdentifier() const;

    // Images: the section's own, and those derived from the brick description and the extra
    // information (made on first read and kept).
    std::shared_ptr<TSImageReference> sectionImage() const { return sectionImage_; }
    void setSectionImage(std::shared_ptr<TSImageReference> image) { sectionImage_ = std::move(image); }
    std::shared_ptr<TSImageReference> brickSectionImage();
    void setBrickSectionImage(std::shared_ptr<TSImageReference> image)
    {
        brickSectionImage_ = std::move(image);
    }
    std::shared_ptr<TSImageReference> brickOverlayImage();
    void setBrickOverlayImage(std::shared_ptr<TSImageReference> image)
    {
        brickOverlayImage_ = std::move(image);
    }
    std::shared_ptr<TSImageReference> tileImage();
    void setTileImage(std::shared_ptr<TSImageReference> image) { tileImage_ = std::move(image); }

    // The author; an empty one is made on first read, so this never answers null.
    std::shared_ptr<TSAuthor> author() const;
    void setAuthor(std::shared_ptr<TSAuthor> author) { author_ = std::move(author); }

    std::shared_ptr<TSSectionGroupList> subSectionList() const { return subSectionList_; }
    // Keeps the lists' parent links: the old list loses it, the new one points here.
    void setSubSectionList(std::shared_ptr<TSSectionGroupList> list);
    std::shared_ptr<TSSectionGroup> parentGroup() const { return parentGroup_.lock(); }
    void setParentGroup(const std::shared_ptr<TSSectionGroup>& group) { parentGroup_ = group; }

    // Magazine visibility: a live section's "public" allows sharing and "private" forbids it.
    QString magazineVisibility() const { return magazineVisibility_; }
    void setMagazineVisibility(const QString& visibility);

    bool isDuringInit() const { return duringInit_; }

    // Plain fields.
    QString adCampaignTarget() const { return adCampaignTarget_; }
    void setAdCampaignTarget(const QString& v) { adCampaignTarget_ = v; }
    QString displayName() const { return displayName_; }
    void setDisplayName(const QString& v) { displayName_ = v; }
    QString rowDisplayName() const { return rowDisplayName_; }
    void setRowDisplayName(const QString& v) { rowDisplayName_ = v; }
    QString displayNameSuffix() const { return displayNameSuffix_; }
    void setDisplayNameSuffix(const QString& v) { displayNameSuffix_ = v; }
    QString summary() const { return summary_; }
    void setSummary(const QString& v) { summary_ = v; }
    // The server's keys that the section does not model, plus entries such as "keywords".
    const platform::Value::Dictionary& sectionInfo() const { return sectionInfo_; }
    platform::Value::Dictionary& mutableSectionInfo() { return sectionInfo_; }
    void setSectionInfo(platform::Value::Dictionary info) { sectionInfo_ = std::move(info); }
    QString serviceName() const { return serviceName_; }
    void setServiceName(const QString& v) { serviceName_ = v; }
    bool isPrivate() const { return isPrivate_; }
    void setPrivate(bool v) { isPrivate_ = v; }
    bool isEnumerated() const { return enumerated_; }
    void setEnumerated(bool v) { enumerated_ = v; }
    QString partnerIdentifier() const { return partnerIdentifier_; }
    void setPartnerIdentifier(const QString& v) { partnerIdentifier_ = v; }
    bool isNotTimeOrdered() const { return notTimeOrdered_; }
    void setNotTimeOrdered(bool v) { notTimeOrdered_ = v; }
    bool shouldShowSectionPreview() const { return shouldShowSectionPreview_; }
    void setShouldShowSectionPreview(bool v) { shouldShowSectionPreview_ = v; }
    std::int32_t sectionPreviewLoadMoreCount() const { return sectionPreviewLoadMoreCount_; }
    void setSectionPreviewLoadMoreCount(std::int32_t v) { sectionPreviewLoadMoreCount_ = v; }
    bool canNudge() const { return canNudge_; }
    void setCanNudge(bool v) { canNudge_ = v; }
    bool canShare() const { return canShare_; }
    void setCanShare(bool v) { canShare_ = v; }
    bool canAddToTessary() const { return canAddToTessary_; }
    void setCanAddToTessary(bool v) { canAddToTessary_ = v; }
    bool isSponsored() const { return sponsored_; }
    void setSponsored(bool v) { sponsored_ = v; }
    QString sponsoredCampaign() const { return sponsoredCampaign_; }
    void setSponsoredCampaign(const QString& v) { sponsoredCampaign_ = v; }
    QString shortURLString() const { return shortURLString_; }
    void setShortURLString(const QString& v) { shortURLString_ = v; }
    QString unreadFeedIdentifier() const { return unreadFeedIdentifier_; }
    void setUnreadFeedIdentifier(const QString& v) { unreadFeedIdentifier_ = v; }
    bool feedFetchingDisabled() const { return feedFetchingDisabled_; }
    void setFeedFetchingDisabled(bool v) { feedFetchingDisabled_ = v; }
    QString cartURLString() const { return cartURLString_; }
    void setCartURLString(const QString& v) { cartURLString_ = v; }
    QString requiredLoggedInServiceName() const { return requiredLoggedInServiceName_; }
    void setRequiredLoggedInServiceName(const QString& v) { requiredLoggedInServiceName_ = v; }
    QString excludedForLoggedInServiceName() const { return excludedForLoggedInServiceName_; }
    void setExcludedForLoggedInServiceName(const QString& v) { excludedForLoggedInServiceName_ = v; }
    platform::Value brickDictionary() const { return brickDictionary_; }
    void setBrickDictionary(const platform::Value& v) { brickDictionary_ = v; }
    bool prefersHighDensityLayouts() const { return prefersHighDensityLayouts_; }
    void setPrefersHighDensityLayouts(bool v) { prefersHighDensityLayouts_ = v; }
    const std::vector<std::shared_ptr<TSSection>>& franchiseMagazines() const { return franchiseMagazines_; }
    void setFranchiseMagazines(std::vector<std::shared_ptr<TSSection>> v)
    {
        franchiseMagazines_ = std::move(v);
    }
    QString socialIdentifier() const { return socialIdentifier_; }
    void setSocialIdentifier(const QString& v) { socialIdentifier_ = v; }
    QString magazineTarget() const { return magazineTarget_; }
    void setMagazineTarget(const QString& v) { magazineTarget_ = v; }
    bool isDefaultMagazine() const { return defaultMagazine_; }
    void setDefaultMagazine(bool v) { defaultMagazine_ = v; }
    QString originalDefaultMagazineIdentifier() const { return originalDefaultMagazineIdentifier_; }
    void setOriginalDefaultMagazineIdentifier(const QString& v) { originalDefaultMagazineIdentifier_ = v; }
    QString magazineCoverItemRemoteID() const { return magazineCoverItemRemoteID_; }
    void setMagazineCoverItemRemoteID(const QString& v) { magazineCoverItemRemoteID_ = v; }
    platform::Value magazineMetricStrings() const { return magazineMetricStrings_; }
    void setMagazineMetricStrings(const platform::Value& v) { magazineMetricStrings_ = v; }
    QString feedType() const { return feedType_; }
    void setFeedType(const QString& v) { feedType_ = v; }
    bool magazineCanChangeVisibility() const { return magazineCanChangeVisibility_; }
    void setMagazineCanChangeVisibility(bool v) { magazineCanChangeVisibility_ = v; }
    QString magazineCategoryIdentifier() const { return magazineCategoryIdentifier_; }
    void setMagazineCategoryIdentifier(const QString& v) { magazineCategoryIdentifier_ = v; }
    QString noContentDisplayStyle() const { return noContentDisplayStyle_; }
    void setNoContentDisplayStyle(const QString& v) { noContentDisplayStyle_ = v; }
    const std::vector<std::shared_ptr<TSSectionLink>>& magazineContributors() const
    {
        return magazineContributors_;
    }
    void setMagazineContributors(std::vector<std::shared_ptr<TSSectionLink>> v)
    {
        magazineContributors_ = std::move(v);
    }
    std::uint32_t magazineContributorCount() const { return magazineContributorCount_; }
    void setMagazineContributorCount(std::uint32_t v) { magazineContributorCount_ = v; }

protected:
    // Builds or reads with notifications and visibility rules held back.
    struct DuringInit {
        explicit DuringInit(TSSection& section)
            : section_(section)
            , previous_(section.duringInit_)
        {
            section.duringInit_ = true;
        }
        ~DuringInit() { section_.duringInit_ = previous_; }
        DuringInit(const DuringInit&) = delete;
        DuringInit& operator=(const DuringInit&) = delete;
        TSSection& section_;
        bool previous_;
    };
    // Whether the section is one of the current user's table-of-contents sections.
    bool isTableOfContentsSection() const;
    // "remoteid" into the identifier, when present.
    void readRemoteIdentifier(const platform::Value& dictionary);

private:
    void observeSectionNotifications();
    std::shared_ptr<TSSection> selfPointer();

    QString identifier_;
    mutable QString internalCachedCanonicalIdentifier_;
    QString adCampaignTarget_;
    QString displayName_;
    QString rowDisplayName_;
    QString displayNameSuffix_;
    QString summary_;
    platform::Value::Dictionary sectionInfo_;
    QString serviceName_;
    bool isPrivate_ = false;
    bool enumerated_ = false;
    QString partnerIdentifier_;
    bool notTimeOrdered_ = false;
    bool shouldShowSectionPreview_ = false;
    std::int32_t sectionPreviewLoadMoreCount_ = 0;
    bool canNudge_ = false;
    bool canShare_ = false;
    bool canAddToTessary_ = true;
    bool sponsored_ = false;
    QString sponsoredCampaign_;
    mutable std::shared_ptr<TSAuthor> author_;
    QString shortURLString_;
    QString unreadFeedIdentifier_;
    std::int32_t unreadCount_ = 0;
    bool feedFetchingDisabled_ = false;
    QString cartURLString_;
    std::weak_ptr<TSSectionGroup> parentGroup_;
    std::shared_ptr<TSSectionGroupList> subSectionList_;
    std::shared_ptr<TSImageReference> sectionImage_;
    std::shared_ptr<TSImageReference> brickSectionImage_;
    std::shared_ptr<TSImageReference> brickOverlayImage_;
    std::shared_ptr<TSImageReference> tileImage_;
    QString requiredLoggedInServiceName_;
    QString excludedForLoggedInServiceName_;
    platform::Value brickDictionary_;
    bool prefersHighDensityLayouts_ = false;
    std::vector<std::shared_ptr<TSSection>> franchiseMagazines_;
    QString socialIdentifier_;
    QString magazineTarget_;
    bool defaultMagazine_ = false;
    QString originalDefaultMagazineIdentifier_;
    QString magazineCoverItemRemoteID_;
    platform::Value magazineMetricStrings_;
    QString feedType_;
    bool magazineCanChangeVisibility_ = true;
    QString magazineVisibility_ = QStringLiteral("public");
    QString magazineCategoryIdentifier_;
    QString noContentDisplayStyle_;
    std::vector<std::shared_ptr<TSSectionLink>> magazineContributors_;
    std::uint32_t magazineContributorCount_ = 0;
    bool duringInit_ = false;
    std::vector<platform::ObservationToken> observations_;
};
