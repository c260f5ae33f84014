#pragma once

#include "model/TSCurrentUser.h"
#include "net/TSNetworkRetryQueue.h"
#include "user/TSServiceManager.h"

#include "platform/base/Action.h"
#include "platform/base/Coding.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/OrderedSet.h"
#include "platform/base/Responder.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class DispatchQueue;
class Notification;
class UserDefaults;
} // namespace platform

class TSABTest;
class TSAccount;
class TSItem;
class TSFeed;
class TSSection;
class TSSocialController;

// Notifications of the user. Each carries the user as sender unless said otherwise, and is posted
// only by the current user outside its loading and its reset (shouldSaveAndNotify). The reset
// notification (no sender) is declared by the retry queue, which listens for it.
inline const QString kTSUserDidResetRemovedTUUIDKey = QStringLiteral("kTSUserDidResetRemovedTUUIDKey");
inline const QString kTSUserDidResetRemovedUserIDKey = QStringLiteral("kTSUserDidResetRemovedUserIDKey");
// The reset notification's key for the own account that was removed.
// Posted when the person's own-account profile changes (no user info), so that the timelines and
// pages showing their own profile section show the new figures.
inline const QString kTSUserTessaryAccountProfileDidUpdateNotification
    = QStringLiteral("kTSUserTessaryAccountProfileDidUpdateNotification");
inline const QString kTSUserDidResetTessaryAccountKey = QStringLiteral("TessaryAccount");
// Posted once a load carried the table of contents of an earlier version over.
inline const QString kTSUserDidMigrateTOCSectionsNotification
    = QStringLiteral("kTSUserDidMigrateTOCSectionsNotification");
// User info "sections" (the sections added) and "isFromStateRestore" (absent for the cover stories).
inline const QString kTSUserDidAddTOCSectionsNotification
    = QStringLiteral("kTSUserDidAddTOCSectionsNotification");
// kTSUserDidRemoveTOCSectionNotification (user info "sections") is declared with the model's view
// of the current user, since the item source below this layer listens to it.
inline const QString kTSUserDidReorderTOCSectionNotification
    = QStringLiteral("kTSUserDidReorderTOCSectionNotification");
// User info "sections".
inline const QString kTSUserDidFollowSectionsOnServerNotification
    = QStringLiteral("kTSUserDidFollowSectionsOnServerNotification");
inline const QString kTSUserDidUnfollowSectionsOnServerNotification
    = QStringLiteral("kTSUserDidUnfollowSectionsOnServerNotification");
// No sender, no user info.
inline const QString kTSUserDidSetFacebookLikeSharingEnabledNotification
    = QStringLiteral("kTSUserDidSetFacebookLikeSharingEnabledNotification");
inline const QString kTSUserDidSetFacebookLikeSharingPromptAlreadyShownNotification
    = QStringLiteral("kTSUserDidSetFacebookLikeSharingPromptAlreadyShownNotification");
inline const QString kTSUserDidUpdateMagazinesNotification
    = QStringLiteral("kTSUserDidUpdateMagazinesNotification");
// User info "account" and, for a sign-out, "shouldRemoveServerAuthToken".
inline const QString kTSUserDidSignInAccountNotification
    = QStringLiteral("kTSUserDidSignInAccountNotification");
// kTSUserDidSignOutAccountNotification is declared with the model's view of the current user.
inline const QString kTSUserDidMuteAuthorNotification = QStringLiteral("kTSUserDidMuteAuthorNotification");
inline const QString kTSUserDidUnmuteAuthorNotification
    = QStringLiteral("kTSUserDidUnmuteAuthorNotification");
inline const QString kTSUserDidHideURLStringNotification
    = QStringLiteral("kTSUserDidHideURLStringNotification");
inline const QString kTSUserDidUnhideURLStringNotification
    = QStringLiteral("kTSUserDidUnhideURLStringNotification");
// kTSUserDidHideMagazineIdentifierNotification and its twin live with TSCurrentUser.

// The one user of the device: its table of contents, accounts, magazines, mutes and hidden items,
// kept in archives under Documents and in the standard user defaults.
//
// Exactly one instance is the current user (currentUser() makes and loads it on first use, and after
// every reset). Other instances are detached: built from a server dictionary, or a user that has
// been replaced; they never write files or defaults and never notify. Main thread only.
//
// Saving encodes the archives on the main thread and writes each file atomically on a serial file
// queue of the user layer; removals of files go through the same queue, and loading waits for it,
// so files are always written, removed and read in the order the program asked.
class TSUser : public platform::Responder, public TSCurrentUser {
    struct Key {
        explicit Key() = default;
    };

public:
    using SectionList = std::vector<std::shared_ptr<TSSection>>;
    using AccountList = std::vector<std::shared_ptr<TSAccount>>;
    using AuthorSet = platform::OrderedSet<platform::Value>;

    inline static constexpr platform::Action<void()> kSave { "save" };
    // The delay of the deferred save, in seconds.
    static constexpr double kDeferredSaveDelay = 3.0;

    // User-default keys of the user.
    inline static const QString kUserIDKey = QStringLiteral("UserID");
    inline static const QString kRevisionIDKey = QStringLiteral("revisionID");
    inline static const QString kTenaciousUUIDKey = QStringLiteral("tenaciousUUID");
    inline static const QString kUserExperimentsKey = QStringLiteral("userExperiments");
    inline static const QString kMutedAuthorsKey = QStringLiteral("mutedAuthors");
    inline static const QString kMutedAuthorsForSectionIdentifiersKey
        = QStringLiteral("mutedAuthorsForSectionIdentifiers");
    inline static const QString kHiddenURLStringsKey = QStringLiteral("hiddenURLStrings");
    inline static const QString kHiddenMagazineIdentifiersKey = QStringLiteral("hiddenMagazineIdentifiers");
    inline static const QString kCoverStoriesHiddenKey = QStringLiteral("coverStoriesHidden");
    inline static const QString kFacebookLikeSharingPromptAlreadyShownKey
        = QStringLiteral("facebookLikeSharingPromptAlreadyShown");
    inline static const QString kFacebookLikeSharingEnabledKey = QStringLiteral("facebookLikeSharingEnabled");
    inline static const QString kCrossPostServiceIdentifiersKey
        = QStringLiteral("CrossPostServiceIdentifiers");
    inline static const QString kFirstLaunchLightboxAlreadyShownKey
        = QStringLiteral("firstLaunchLightboxAlreadyShown");
    inline static const QString kRecentContactSectionIdentifiersKey
        = QStringLiteral("recentContactSectionIdentifiers");
    inline static const QString kLastContactFetchTimeKey = QStringLiteral("LastContactFetchTime");

    explicit TSUser(Key);
    ~TSUser() override;
    // A new detached user: empty lists, user id 0, every flag off, observing its notifications.
    static std::shared_ptr<TSUser> create();

    QString className() const override { return QStringLiteral("TSUser"); }

    // --- The current user ------------------------------------------------------------------------------
    // The current user, made and loaded when none is held. Never null. Main thread.
    static std::shared_ptr<TSUser> currentUser();
    // The held current user without making one (null after a reset until the next currentUser()).
    static std::shared_ptr<TSUser> currentUserIfLoaded();
    // Installs a user built from a server dictionary in place of the current one.
    static void setCurrentUser(const std::shared_ptr<TSUser>& user);
    bool isCurrentUser() const;
    // Forgets the current user without touching its files, as a new launch would.
    static void forgetCurrentUserForTesting();

    // --- Start-up (installServiceLayers() calls these in its order) --------------------------------------
    // Registers the archive classes of the user layer's files.
    static void registerArchiveClasses();
    // What the model's records call to reach the current user: makes and loads it when none is held.
    static std::shared_ptr<TSCurrentUser> loadCurrentUserForModel();
    // The loaded user's accounts, which a catalogue reload re-points at its new descriptors.
    static TSServiceManager::CurrentUserAccounts currentUserAccounts();
    // Makes termination save the user and wait for its files. Safe to call again.
    static void saveAtTermination();
    // The user behind the model's current user, the catalogue's accounts and the identity of the
    // service's URLs, and saved at termination: the user layer as installServiceLayers() installs it
    // (after registerArchiveClasses()), and as tests of the layers above install it.
    static void install();

    // --- Files -----------------------------------------------------------------------------------------
    static QString tessaryAccountArchivePath();
    static QString accountArchivePath();
    static QString readLaterAccountsArchivePath();
    static QString tocSectionsArchivePath();
    static QString magazinesArchivePath();
    static QString contributorMagazinesArchivePath();
    static QString unknownValuesForKeysArchivePath();
    static QString contactsJSONPath();
    static QString legacyTOCSectionPagesArchivePath();
    static QString legacyOverflowSectionsArchivePath();

    // The serial queue on which the user's files are written and removed.
    static std::shared_ptr<platform::DispatchQueue> fileQueue();
    // Returns once every write and removal asked for so far is done.
    static void waitUntilFilesWritten();
    // Encodes the records (on the calling thread) and writes them atomically on the file queue as
    // the root list of an archive. Encoding failures are logged at once and writing failures when
    // they happen, with failureFormat ("... %@" with the path). Answers whether encoding succeeded.
    static bool archiveRecordsToPath(const std::vector<const platform::Coding*>& records, const QString& path,
        const QString& failureFormat);
    template <typename T>
    static bool archiveRecordsToPath(
        const std::vector<std::shared_ptr<T>>& records, const QString& path, const QString& failureFormat)
    {
        std::vector<const platform::Coding*> list;
        list.reserve(records.size());
        for (const auto& record : records)
            list.push_back(record.get());
        return archiveRecordsToPath(list, path, failureFormat);
    }
    // The same for one record and for a property-list value.
    static bool archiveRecordToPath(
        const platform::Coding& record, const QString& path, const QString& failureFormat);
    static bool archiveValueToPath(
        const platform::Value& value, const QString& path, const QString& failureFormat);
    // Reading: none when the file is missing; an archive that cannot be read (damaged, truncated,
    // of a class not allowed) is logged at error level and also gives none, so the user goes on
    // with what the other files hold. An archive whose root is of another kind gives an empty
    // result of the kind asked for, and sets *wrongKind.
    static std::optional<std::vector<std::shared_ptr<platform::Coding>>> unarchiveRecordsAtPath(
        const QString& path, const QStringList& allowedClasses, bool* wrongKind = nullptr);
    static std::shared_ptr<platform::Coding> unarchiveRecordAtPath(
        const QString& path, const QStringList& allowedClasses);
    static std::optional<platform::Value> unarchiveValueAtPath(
        const QString& path, bool* wrongKind = nullptr);
    // Removes the file on the file queue (a missing file is no failure).
    static void removeFileAtPath(const QString& path);
    // The archive classes a section file may hold.
    static QStringList sectionArchiveClassNames();

    // --- Saving and notifying --------------------------------------------------------------------------
    // Whether this is the current user, neither loading nor resetting.
    bool shouldSaveAndNotify() const;
    // Asks for save() kDeferredSaveDelay seconds later when shouldSaveAndNotify() holds.
    void tryDeferredSave();
    // Writes every file and key of the user now (nothing for a detached or resetting user, or with
    // fake content on).
    void save();
    void saveTessaryAccount();
    void saveAccounts();
    void loadTessaryAccount();
    void loadAccounts();
    void loadTOCSections();
    void loadMagazines();
    void loadContributorMagazines();
    void beginInitializingUser() { isDuringInit_ = true; }
    void endInitializingUser() { isDuringInit_ = false; }
    void beginResettingUser() { isDuringReset_ = true; }
    void endResettingUser() { isDuringReset_ = false; }
    bool isDuringInit() const { return isDuringInit_; }
    bool isDuringReset() const { return isDuringReset_; }

    // --- Fields and the setters that persist -------------------------------------------------------------
    std::uint32_t userId() const override { return userId_; }
    void setUserId(std::uint32_t userId) override;
    QString tessaryAccountRevisionID() const { return tessaryAccountRevisionID_; }
    void setTessaryAccountRevisionID(const QString& revisionID);
    QString tenaciousUUID() const { return tenaciousUUID_; }
    void setTenaciousUUID(const QString& uuid);
    bool isFacebookLikeSharingPromptAlreadyShown() const { return facebookLikeSharingPromptAlreadyShown_; }
    void setFacebookLikeSharingPromptAlreadyShown(bool shown);
    bool isFacebookLikeSharingEnabled() const { return facebookLikeSharingEnabled_; }
    void setFacebookLikeSharingEnabled(bool enabled);
    QStringList quickPickCrossPostServiceIdentifiers() const { return quickPickCrossPostServiceIdentifiers_; }
    void setQuickPickCrossPostServiceIdentifiers(const QStringList& identifiers);
    bool isFirstLaunchLightboxAlreadyShown() const;
    void setFirstLaunchLightboxAlreadyShown(bool shown);
    bool didMigrateLegacyUser() const { return didMigrateLegacyUser_; }
    std::shared_ptr<TSSocialController> socialController() const { return socialController_; }
    void setSocialController(std::shared_ptr<TSSocialController> controller)
    {
        socialController_ = std::move(controller);
    }
    // The user-state keys of the server that this program does not know, sent back unchanged.
    const platform::Value& unknownValuesForKeys() const { return unknownValuesForKeys_; }
    void setUnknownValuesForKeys(const platform::Value& values);

    // Notification handlers.
    void userDidChangeSetting(const platform::Notification& notification);
    void sectionIdentifierDidChange(const platform::Notification& notification);
    void feedFetchDidRemoveSectionIdentifier(const platform::Notification& notification);

    QString description() const override;

    // --- Table of contents (TSUserTableOfContents.cpp)
    // ------------------------------------------------------
    SectionList tocSections() const override { return mutableTOCSections_; }
    SectionList tocSectionsWithCoverStories() const override;
    std::shared_ptr<TSSection> tocSectionForIdentifier(const QString& identifier) const;
    bool canAddTOCSection(const std::shared_ptr<TSSection>& section) const;
    void addTOCSections(const SectionList& sections) override;
    void addTOCSections(const SectionList& sections, bool fromStateRestore);
    void addTOCSection(const std::shared_ptr<TSSection>& section);
    void removeTOCSection(const std::shared_ptr<TSSection>& section);
    // Removes every entry equal to one of the sections; announces only what it removed.
    void removeTOCSections(const SectionList& sections);
    void removeTOCSectionWithIdentifier(const QString& identifier);
    void moveSection(const std::shared_ptr<TSSection>& section, std::uint32_t index);
    void moveSectionIdentifier(const QString& identifier, std::uint32_t index);
    void updateTOCSectionOrderFromSections(const SectionList& sections);
    void removeTOCSectionWithZeroLengthIdentifiers();
    bool isCoverStoriesHidden() const { return coverStoriesHidden_; }
    void setCoverStoriesHidden(bool hidden);
    void followSectionsOnServerOrAddToTOC(const SectionList& sections);
    void followSectionOnServerOrAddToTOC(const std::shared_ptr<TSSection>& section);
    void followSectionsOnServer(const SectionList& sections);
    void followSectionOnServer(const std::shared_ptr<TSSection>& section);
    void unfollowSectionsOnServerOrRemoveFromTOC(const SectionList& sections);
    void unfollowSectionOnServerOrRemoveFromTOC(const std::shared_ptr<TSSection>& section);
    void unfollowSectionsOnServer(const SectionList& sections);
    void unfollowSectionOnServer(const std::shared_ptr<TSSection>& section);
    bool isFollowingSection(const std::shared_ptr<TSSection>& section) const;
    // How a follow or unfollow reaches the server: one request for all the sections' authors, sent
    // by the user's social controller. Installed at start-up by the social layer; none sends nothing.
    using FollowRequestSender = std::function<void(TSUser& user, const SectionList& sections, bool follow)>;
    static void setFollowRequestSender(FollowRequestSender sender);

    // --- User dictionary, experiments, reset, migration (TSUserDictionary.cpp) ---------------------------
    static const QStringList& knownUserDictionaryKeys();
    static std::shared_ptr<TSUser> userFromDictionary(const platform::Value& dictionary);
    void updateExperimentsWithDict(const platform::Value& experiments) override;
    const std::vector<std::shared_ptr<TSABTest>>& runningTests() const { return runningTests_; }
    void setRunningTests(std::vector<std::shared_ptr<TSABTest>> tests) { runningTests_ = std::move(tests); }
    // Null when no test runs.
    std::optional<QStringList> runningTestsUsageIdentifiers() const;
    // Called once the server has answered every request to forget an authorization that a reset
    // sent: true when all of them succeeded (also when none was sent).
    using ResetCompletion = std::function<void(bool serverAuthorizationsRemoved)>;
    static void resetUserAndTOCSections(bool resetTOCSections);
    // With removeServerAuthTokens the server is asked to forget the authorization of every service
    // account removed; completion hears whether it did.
    static void resetUserAndTOCSections(bool resetTOCSections, bool removeServerAuthTokens,
        bool postResetNotification, const std::shared_ptr<TSAccount>& removedTessaryAccount,
        ResetCompletion completion = {});
    void migrateLegacySectionPages();

    // --- Magazines (TSUserMagazines.cpp) -------------------------------------------------------------------
    // The user's own magazines, in order, and those of others the user contributes to; both handed
    // out as copies. Lookups by identifier ignore a leading "auth/". Every change of either list
    // writes both archives at once and posts kTSUserDidUpdateMagazinesNotification.
    SectionList magazines() const { return mutableMagazines_; }
    SectionList contributorMagazines() const { return contributorMagazines_; }
    // Neither saves nor notifies.
    void setContributorMagazines(SectionList magazines) { contributorMagazines_ = std::move(magazines); }
    std::size_t totalMagazineCount() const;
    std::shared_ptr<TSSection> magazineForCanonicalIdentifier(const QString& canonicalIdentifier) const;
    std::shared_ptr<TSSection> magazineForIdentifier(const QString& identifier) const;
    std::shared_ptr<TSSection> magazineForSection(const std::shared_ptr<TSSection>& section) const;
    // The magazine last flipped into when it is still held, else the first own magazine, else null.
    std::shared_ptr<TSSection> lastUsedMagazine() const;
    void setLastUsedMagazine(const std::shared_ptr<TSSection>& magazine);
    // Set once the user-state sync applied the server's magazines in this run.
    bool haveMagazinesBeenIntialized() const { return magazinesInitialized_; }
    void markMagazinesAsInitialized() { magazinesInitialized_ = true; }
    void addMagazine(const std::shared_ptr<TSSection>& magazine);
    void addMagazines(const SectionList& magazines);
    // An index beyond the end appends (after an assertion); a magazine already held changes nothing.
    void insertMagazine(const std::shared_ptr<TSSection>& magazine, std::size_t index);
    // An index beyond the end moves to the end.
    void moveMagazine(const std::shared_ptr<TSSection>& magazine, std::size_t index);
    // Right behind the other one, or to the front when the other is not held.
    void moveMagazineAfterMagazine(
        const std::shared_ptr<TSSection>& magazine, const std::shared_ptr<TSSection>& other);
    void removeMagazine(const std::shared_ptr<TSSection>& magazine);
    // The server's order of the same magazines; a list with other members changes nothing.
    void updateMagazineOrderFromMagazines(const SectionList& serverMagazines);
    void saveMagazines();
    void saveContributorMagazines();
    void saveAndNotifyMagazinesIfNeeded();

    // --- Default magazines (TSUserDefaultMagazines.cpp) ---------------------------------------------------
    // Ready-made proposals for a signed-in user without magazines, assigned per own-account user id
    // by the default-magazines test (or a debug group) and kept in the user defaults.
    const SectionList& defaultMagazines() const { return defaultMagazines_; }
    bool isEligibleForDefaultMagazines() const;
    QString currentlyActiveDefaultMagazinesExperimentId() const;
    void tryConfigureDefaultMagazines(const std::shared_ptr<TSABTest>& test, bool hardReset);
    // The magazine dictionaries a test or a debug group proposes (titles localized), or invalid.
    static platform::Value defaultMagazinesFromTSABTest(const TSABTest& test);
    static platform::Value defaultMagazinesForDebugGroup(std::uint32_t group);
    void tryUpdateDefaultMagazines();
    // Withdraws a proposal once the magazine has been made from it.
    void removeDefaultMagazineWithIdentifier(const QString& identifier);

    // --- Accounts (TSUserAccounts.cpp) -------------------------------------------------------------------
    // Accounts are told apart by identifier; the first account of a service answers for it. The
    // lists are handed out as copies.
    std::shared_ptr<TSAccount> tessaryAccount() const { return tessaryAccount_; }
    std::shared_ptr<TSAccount> deviceAccount() const { return deviceAccount_; }
    void setDeviceAccount(std::shared_ptr<TSAccount> account) { deviceAccount_ = std::move(account); }
    AccountList accounts() const { return mutableAccounts_; }
    AccountList readLaterAccounts() const { return mutableReadLaterAccounts_; }
    // One account per catalogue service, in catalogue order (not the own or read-later ones).
    AccountList orderedAccounts() const;
    AccountList accountsForServiceID(const QString& serviceName) const;
    std::shared_ptr<TSAccount> accountForServiceID(const QString& serviceName) const;
    std::shared_ptr<TSUserAccount> accountWithName(const QString& serviceName) const override;
    AccountList readLaterAccountsForServiceID(const QString& serviceName) const;
    bool isLoggedIntoServiceNamed(const QString& serviceName) const;
    SectionList privateTOCSectionsForAccount(const std::shared_ptr<TSAccount>& account) const;
    static bool isTessaryProfileSectionForCurrentUser(const std::shared_ptr<TSSection>& section);
    static bool isTessaryProfileSectionForOtherUser(const std::shared_ptr<TSSection>& section);
    static QString internalTestingEmailAddress();
    void setTessaryAccount(const std::shared_ptr<TSAccount>& account);
    void tryAddAccount(const std::shared_ptr<TSAccount>& account);
    void tryAddAccount(const std::shared_ptr<TSAccount>& account, bool isReadLaterAccount);
    void signOutAccount(const std::shared_ptr<TSAccount>& account, bool removeServerAuthToken = true);
    void removeAccount(const std::shared_ptr<TSAccount>& account, bool removeServerAuthToken);
    // What the account screens call to sign out: the own account resets the user.
    void removeAccount(const std::shared_ptr<TSAccount>& account);
    void clearAccountSubsectionLists();

    // --- Mutes and hidden items (TSUserMutes.cpp) ----------------------------------------------------------
    // Authors are plain dictionaries ("authorUsername", "authorID", "authorDisplayName",
    // "serviceName"). An empty section identifier stands for the global set.
    static platform::Value authorDictionaryForItem(const std::shared_ptr<TSItem>& item);
    bool canMuteAuthorOfItem(const std::shared_ptr<TSItem>& item) const;
    bool canMuteAuthorWithUsername(
        const QString& username, const QString& authorID, const QString& serviceName) const;
    void muteAuthorDictionary(const platform::Value& author, const QString& sectionIdentifier);
    void muteAuthorDictionaryGlobally(const platform::Value& author)
    {
        muteAuthorDictionary(author, QString());
    }
    void unmuteAuthorDictionary(const platform::Value& author, const QString& sectionIdentifier);
    void unmuteAuthorDictionaryGlobally(const platform::Value& author)
    {
        unmuteAuthorDictionary(author, QString());
    }
    // The stored dictionary that matches, or invalid. Looking up never creates a section's entry.
    platform::Value mutedAuthorMatchingServiceName(const QString& serviceName, const QString& authorID,
        const QString& username, const QString& sectionIdentifier) const;
    platform::Value mutedAuthorMatchingAuthorDictionary(
        const platform::Value& author, const QString& sectionIdentifier) const;
    bool isAuthorDictionaryMuted(const platform::Value& author, const QString& sectionIdentifier) const;
    bool isAuthorOfItemMuted(const std::shared_ptr<TSItem>& item, const QString& sectionIdentifier) const;
    bool isAuthorOfItemMutedGlobally(const std::shared_ptr<TSItem>& item) const
    {
        return isAuthorOfItemMuted(item, QString());
    }
    // Copies: of one section's set (empty when it has none), sorted lists, the global set, all sets.
    AuthorSet mutedAuthorsForSectionIdentifier(const QString& sectionIdentifier) const;
    std::vector<platform::Value> allMutedAuthorsInSectionWithIdentifier(
        const QString& sectionIdentifier) const;
    std::vector<platform::Value> allGloballyMutedAuthors() const
    {
        return allMutedAuthorsInSectionWithIdentifier(QString());
    }
    AuthorSet globallyMutedAuthors() const { return mutableGloballyMutedAuthors_; }
    std::map<QString, AuthorSet> mutedAuthorsForSectionIdentifiers() const;
    // Section identifier to the array of its authors, for sections with any.
    platform::Value mutedAuthorArraysForSectionIdentifiers() const;
    void saveMutedAuthors();
    void hideURLString(const QString& urlString);
    void unhideURLString(const QString& urlString);
    void hideMagazineIdentifier(const QString& identifier);
    void unhideMagazineIdentifier(const QString& identifier);
    bool isURLStringHidden(const QString& urlString) const;
    bool isMagazineIdentifierHidden(const QString& identifier) const override;
    platform::OrderedSet<QString> hiddenURLStrings() const { return mutableHiddenURLStrings_; }
    QStringList allHiddenURLStrings() const;
    QStringList allHiddenMagazineIdentifiers() const override;
    void saveHiddenURLStrings();
    void saveHiddenMagazineIdentifiers();
    // The filter every item list applies: hidden URLs and muted authors (the item's, its shown
    // author's, its resharer's and its flipper's, everywhere or in the feed's section) stay out.
    bool shouldShowItem(const std::shared_ptr<TSItem>& item, const TSFeed& feed) const override;
    bool isAnyAuthorInItemHierarchyMuted(const std::shared_ptr<TSItem>& item, const TSFeed* feed) const;

private:
    void changeFollowingOnServer(const SectionList& sections, bool follow);
    void subscribe();
    static std::shared_ptr<TSUser> loadCurrentUser();
    static void dropCurrentUser();
    // Asks for save() later, also while loading (unlike tryDeferredSave), when this is the current user.
    void performAfterDelayedSaveWhenCurrent();
    void postNotification(const QString& name, const platform::Value& userInfo = platform::Value());
    void writeDefault(const QString& key, const platform::Value& value, bool copyToSharedDefaults);

    // --- Helpers of the mutes and the default magazines ---------------------------------------------------
    // The set in use for a section identifier (the global one for none), or null when the section has
    // no entry; never creates one.
    const AuthorSet* mutedAuthorSetForSectionIdentifier(const QString& sectionIdentifier) const;
    // The own account's user id, under which default magazines are kept; empty without one.
    QString defaultMagazinesUserKey() const;

    bool isDuringInit_ = false;
    bool isDuringReset_ = false;
    bool facebookLikeSharingPromptAlreadyShown_ = false;
    bool facebookLikeSharingEnabled_ = false;
    bool coverStoriesHidden_ = false;
    bool didMigrateLegacyUser_ = false;
    bool magazinesInitialized_ = false;
    std::uint32_t userId_ = 0;
    QString tessaryAccountRevisionID_;
    QString tenaciousUUID_;
    QStringList quickPickCrossPostServiceIdentifiers_;
    SectionList contributorMagazines_;
    SectionList defaultMagazines_;
    std::shared_ptr<TSAccount> tessaryAccount_;
    std::shared_ptr<TSAccount> deviceAccount_;
    std::vector<std::shared_ptr<TSABTest>> runningTests_;
    platform::Value unknownValuesForKeys_;
    SectionList mutableMagazines_;
    AccountList mutableAccounts_;
    AccountList mutableReadLaterAccounts_;
    SectionList mutableTOCSections_;
    AuthorSet mutableGloballyMutedAuthors_;
    platform::OrderedSet<QString> mutableHiddenURLStrings_;
    platform::OrderedSet<QString> mutableHiddenMagazineIdentifiers_;
    // Section identifier to the authors muted in that section; the sets are shared with copies.
    std::map<QString, std::shared_ptr<AuthorSet>> mutableMutedAuthorsForSectionIdentifiers_;
    std::shared_ptr<TSSocialController> socialController_;

    std::vector<platform::ObservationToken> observations_;
};
