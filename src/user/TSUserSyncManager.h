#pragma once

#include "net/TSUserSyncManaging.h"

#include "platform/base/Action.h"
#include "platform/base/Error.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Responder.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSJSONRequest;
class TSSection;
class TSUser;
class TSAccount;

// The notifications of the sync, with the manager as sender. The end notifications carry "success"
// and, on failure, "error".
inline const QString kTSPullServerUserWillBeginNotification
    = QStringLiteral("kTSPullServerUserWillBeginNotification");
inline const QString kTSPullServerUserDidEndNotification
    = QStringLiteral("kTSPullServerUserDidEndNotification");
inline const QString kTSPushClientUserWillBeginNotification
    = QStringLiteral("kTSPushClientUserWillBeginNotification");
inline const QString kTSPushClientUserDidEndNotification
    = QStringLiteral("kTSPushClientUserDidEndNotification");
// Changes of the user that no class of this layer posts yet, observed by name.
inline const QString kTSUserDidUnhideAllURLStringsNotification
    = QStringLiteral("kTSUserDidUnhideAllURLStringsNotification");
inline const QString TSUserDidChangeNotificationSettingsNotification
    = QStringLiteral("TSUserDidChangeNotificationSettingsNotification");

// Keeps the current user and the service's copy of it in step. A pull fetches the user record and
// merges it in; a push sends the device's user state. The server issues the revision that orders the
// two copies: the newer state wins as a whole, while accounts, magazines and push settings are taken
// from every pulled record.
//
// A pull runs on every activation and whenever the feed stream names another revision; a push runs
// five seconds after the last of a burst of user changes. The two never run together: what is asked
// for while the other runs is owed (needsPush) and started when it ends.
//
// A pulled record is outside input: a key it lacks leaves the local value alone, and a list is
// applied (and local entries removed) only when it is well formed. Main thread only.
class TSUserSyncManager : public platform::Responder, public TSUserSyncManaging {
    struct Key {
        explicit Key() = default;
    };

public:
    inline static constexpr platform::Action<void()> kPullServerUser { "pullServerUser" };
    inline static constexpr platform::Action<void()> kPushClientUser { "pushClientUser" };
    // The wait after the last user change before the push, in seconds.
    static constexpr double kPushDelay = 5.0;

    enum class Status : std::uint32_t { Idle = 0, Pulling = 1, Pushing = 2 };

    explicit TSUserSyncManager(Key);
    ~TSUserSyncManager() override;
    static std::shared_ptr<TSUserSyncManager> create();

    QString className() const override { return QStringLiteral("TSUserSyncManager"); }

    // The shared manager, made on first use. Main thread.
    static std::shared_ptr<TSUserSyncManager> syncManager();
    // Lets the shared manager go (at exit, before the statics its delayed sends use are destroyed).
    static void releaseSyncManager();
    static void resetSyncManagerForTesting() { releaseSyncManager(); }

    // --- Pull ------------------------------------------------------------------------------------------
    void tryPullServerUser();
    void pullServerUser();
    bool shouldPullServerUser() const;

    // --- Push ------------------------------------------------------------------------------------------
    void tryPushClientUser();
    void tryPushClientUserIfNeeded();
    void pushClientUser();
    bool shouldPushClientUser() const;
    bool needsPush() const { return needsPush_; }

    // The feed stream's user line: another revision than ours starts a pull.
    void checkCurrentUserWithUpdateFeedUserDict(const platform::Value& user) override;

    // --- Merging a pulled record ---------------------------------------------------------------------
    void updateCurrentUserWithServerUserDict(const platform::Value& serverUserDict);
    platform::Value currentUserStateDictionary() const;
    static platform::Value stateDictionaryForType(
        const QString& type, const platform::Value& data, const QString& revisionID);
    static platform::Value syncedUserDataDictFromServerUserDict(const platform::Value& serverUserDict);
    void tryUpdatePushNotificationSettingsWithServerUserDict(const platform::Value& serverUserDict);
    void updateAccountsWithServerUser(const std::shared_ptr<TSUser>& serverUser);
    void updateAccountsWithClientAccounts(const std::vector<std::shared_ptr<TSAccount>>& clientAccounts,
        const std::vector<std::shared_ptr<TSAccount>>& serverAccounts, bool areReadLaterAccounts);
    void updateSectionsWithServerUser(const std::shared_ptr<TSUser>& serverUser);
    void updateMagazinesWithServerMagazines(const std::vector<std::shared_ptr<TSSection>>& serverMagazines);
    void updateContributorMagazinesWithServerMagazines(
        const std::vector<std::shared_ptr<TSSection>>& serverMagazines);
    void updateGloballyMutedAuthorsWithServerUser(const std::shared_ptr<TSUser>& serverUser);
    void updatePerSectionMutedAuthorsWithServerUser(const std::shared_ptr<TSUser>& serverUser);
    void updateHiddenURLStringsWithServerUser(const std::shared_ptr<TSUser>& serverUser);

    // --- State -----------------------------------------------------------------------------------------
    void cancelRequests();
    Status status() const;
    QString debugStatusString() const;
    bool isResolvingClientServerConflicts() const { return resolvingClientServerConflicts_; }
    void setResolvingClientServerConflicts(bool resolving) { resolvingClientServerConflicts_ = resolving; }

    // Orders two revisions: runs of decimal digits by their value (of any length), other characters by
    // their code. Negative, zero or positive as a is before, equal to or after b.
    static int compareRevisions(const QString& a, const QString& b);

private:
    void subscribe();
    void updateAccountsWithServerUser(
        const std::shared_ptr<TSUser>& serverUser, bool servicesListed, bool readLaterListed);
    void didFinishPullRequest(const std::shared_ptr<TSJSONRequest>& request);
    void didFailPullRequest(const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error);
    void didFinishPushRequest(const std::shared_ptr<TSJSONRequest>& request);
    void didFailPushRequest(const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error);
    void postEnd(const QString& name, const platform::ErrorPtr& error);
    static std::uint32_t currentUserId();

    std::shared_ptr<TSJSONRequest> pullRequest_;
    // The accounts, of services and read-later services, the device held when the pull in flight was
    // sent. Its answer was written before any change made since: applied, it neither removes an
    // account signed in meanwhile nor brings back one signed out meanwhile.
    std::optional<std::vector<std::shared_ptr<TSAccount>>> accountsWhenPullWasSent_;
    std::shared_ptr<TSJSONRequest> pushRequest_;
    bool needsPush_ = false;
    bool resolvingClientServerConflicts_ = false;
    std::vector<platform::ObservationToken> observations_;
};
