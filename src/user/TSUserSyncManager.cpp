/*
 * Keeps the current user and the server's copy of that user in step with two requests, a pull and
 * a push, of which at most one is in flight. Notifications about changes to the user schedule a
 * delayed push, activation of the application schedules a pull, and a reset of the user cancels
 * whatever request is out. A pulled record is merged into the live user object, and the parts
 * carried in its state data are taken only when the server's revision is newer or no local one is
 * held. A change that meets a request in flight is remembered in needsPush_, which the end of that
 * request looks at. A push that the server refuses clears the local revision and pulls, so that
 * the server's state wins.
 */
#include "user/TSUserSyncManager.h"

#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "net/TSItemSource.h"
#include "net/TSJSONRequest.h"

#include "model/TSSection.h"

#include "foundation/DataUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"

#include "platform/base/DelayedPerforms.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>

using platform::Value;

namespace {

const QString kStatesKey = QStringLiteral("states");
const QString kTypeKey = QStringLiteral("type");
const QString kDataKey = QStringLiteral("data");
const QString kRevisionKey = QStringLiteral("revision");
const QString kUserType = QStringLiteral("user");
const QString kSuccessKey = QStringLiteral("success");
const QString kPushNotificationSettingsKey = QStringLiteral("pushNotificationSettings");
// A pulled state may carry sections in three shapes: flat lists of dictionaries under tocSections
// and overflowSections, and a list of such lists under tocSectionPages. A push writes the user's
// sections under the first.
const QString kTOCSectionsKey = QStringLiteral("tocSections");
const QString kTOCSectionPagesKey = QStringLiteral("tocSectionPages");
const QString kOverflowSectionsKey = QStringLiteral("overflowSections");

// Hands out the holder itself by reference, so that syncManager() can fill it and
// releaseSyncManager() can empty it.
std::shared_ptr<TSUserSyncManager>& sharedSyncManager()
{
    // The centre the manager observes is made first, so that it is torn down after the manager at exit.
    platform::NotificationCenter::defaultCenter();
    static std::shared_ptr<TSUserSyncManager> manager;
    return manager;
}

// A revision is a string; a number stands for its decimal text. Anything else is no revision.
QString revisionText(const Value& value)
{
    if (value.isString())
        return value.toString();
    if (value.isNumber())
        return value.numberString();
    // A null QString is empty too, so callers that test isEmpty() treat a missing revision and a
    // blank one alike.
    return QString();
}

// An empty array passes, because all_of holds for no elements. For the lists checked with it, an
// empty list therefore means "the user has none" and clears ours, while a missing or malformed one
// leaves ours alone.
bool isArrayOfDictionaries(const Value& value)
{
    if (!value.isArray())
        return false;
    return std::all_of(value.elements().begin(), value.elements().end(),
        [](const Value& element) { return element.isDictionary(); });
}

bool isArrayOfStrings(const Value& value)
{
    if (!value.isArray())
        return false;
    return std::all_of(value.elements().begin(), value.elements().end(),
        [](const Value& element) { return element.isString(); });
}

// The TOC lists of a pulled state are usable when at least one is there and every one there is well
// formed; an absent or damaged list must never read as "the user has no sections".
bool hasWellFormedTOC(const Value& data)
{
    // Stays false when none of the three keys is there, which tells the caller to leave the
    // sections alone. With a good tocSections next to an overflowSections that is a string, the
    // result is false as well: half a list would remove the sections of the other half.
    bool any = false;
    for (const QString& key : { kTOCSectionsKey, kOverflowSectionsKey }) {
        if (!data.contains(key))
            continue;
        if (!isArrayOfDictionaries(data.value(key)))
            return false;
        any = true;
    }
    if (data.contains(kTOCSectionPagesKey)) {
        const Value pages = data.value(kTOCSectionPagesKey);
        if (!pages.isArray())
            return false;
        for (const Value& page : pages.elements())
            if (!isArrayOfDictionaries(page))
                return false;
        any = true;
    }
    return any;
}

// Expects a dictionary from section identifier to a list of author dictionaries. One malformed
// list refuses the whole dictionary, since the merge unmutes the authors of every identifier it
// does not find. An empty dictionary is well formed and clears all per-section mutes.
bool hasWellFormedPerSectionMutes(const Value& data)
{
    const Value mutes = data.value(TSUser::kMutedAuthorsForSectionIdentifiersKey);
    if (!mutes.isDictionary())
        return false;
    return std::all_of(mutes.entries().begin(), mutes.entries().end(),
        [](const auto& entry) { return isArrayOfDictionaries(entry.second); });
}

// The accounts of a record are usable only as a list of account objects that each name an account.
bool hasWellFormedAccounts(const Value& record, const QString& key)
{
    // One entry without a service name spoils the whole list. Dropping just that entry would make
    // its account look removed on the server, and the merge would then remove it here.
    const Value list = record.value(key);
    if (!isArrayOfDictionaries(list))
        return false;
    return std::all_of(list.elements().begin(), list.elements().end(), [](const Value& entry) {
        return entry.value(QStringLiteral("service")).isString()
            && !entry.value(QStringLiteral("service")).toString().isEmpty();
    });
}

// Compares by isEqual() and not by pointer, because the server's objects are built afresh from the
// record and are never the same instances as ours. Null elements are skipped.
template <typename T> bool containsEqual(const std::vector<std::shared_ptr<T>>& list, const T& object)
{
    return std::any_of(
        list.begin(), list.end(), [&](const auto& element) { return element && element->isEqual(object); });
}

// Returns the list's own element rather than the object asked for, so that the caller can update
// the held instance in place.
template <typename T>
std::shared_ptr<T> findEqual(const std::vector<std::shared_ptr<T>>& list, const T& object)
{
    for (const auto& element : list)
        if (element && element->isEqual(object))
            return element;
    return nullptr;
}

// The device's own addresses (its photos, its music, its files) mean nothing to the service and say
// what is on the device: a value that is one is left out of what goes to the server.
bool isDeviceAddress(const Value& value)
{
    if (!value.isString())
        return false;
    const QString text = value.toString();
    return text.startsWith(QStringLiteral("assets-library:"), Qt::CaseInsensitive)
        || text.startsWith(QStringLiteral("ipod-library:"), Qt::CaseInsensitive)
        || text.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive);
}

// Works at any depth. A dictionary loses the key and an array closes up: {"a": "file:/x", "b":
// ["file:/y", "z"]} becomes {"b": ["z"]}. The container tests its elements, so a string passed in
// directly comes back unchanged even when it is an address.
Value withoutDeviceAddresses(const Value& value)
{
    if (value.isDictionary()) {
        Value::Dictionary out;
        for (const auto& [key, element] : value.entries())
            if (!isDeviceAddress(element))
                out.appendUnchecked(key, withoutDeviceAddresses(element));
        return std::move(out).build();
    }
    if (value.isArray()) {
        Value::Array out;
        for (const Value& element : value.elements())
            if (!isDeviceAddress(element))
                out.append(withoutDeviceAddresses(element));
        return std::move(out).build();
    }
    return value;
}

// The methods below ask for the user afresh instead of keeping it, so that a user who changed
// between a request and its answer is noticed.
std::shared_ptr<TSUser> syncCurrentUser()
{
    return TSUser::currentUser();
}

} // namespace

TSUserSyncManager::TSUserSyncManager(Key)
{
}

TSUserSyncManager::~TSUserSyncManager()
{
    // Observers go first, then the waiting performs, then the requests, so that nothing new is
    // started while the manager goes down. The callbacks hold weak pointers that no longer lock at
    // this point, so an end reported by cancel() does not reach the half-destroyed object.
    observations_.clear();
    platform::cancelDelayedPerforms(this, kPullServerUser);
    platform::cancelDelayedPerforms(this, kPushClientUser);
    if (pullRequest_)
        pullRequest_->cancel();
    if (pushRequest_)
        pushRequest_->cancel();
}

std::shared_ptr<TSUserSyncManager> TSUserSyncManager::create()
{
    // The handlers and observers need a weak pointer to the manager, which exists only once a
    // shared_ptr owns it. That is why they are set up here and not in the constructor.
    auto manager = std::make_shared<TSUserSyncManager>(Key {});
    const std::weak_ptr<TSUserSyncManager> weak = manager;
    // Binds the names used with performAfterDelay() to the methods that they run. Without these
    // two bindings a scheduled pull or push would have nothing to call.
    manager->handle(kPullServerUser, [weak] {
        if (auto self = weak.lock())
            self->pullServerUser();
    });
    manager->handle(kPushClientUser, [weak] {
        if (auto self = weak.lock())
            self->pushClientUser();
    });
    manager->subscribe();
    return manager;
}

std::shared_ptr<TSUserSyncManager> TSUserSyncManager::syncManager()
{
    // The shared holder has no lock; staying on the main thread is what keeps two managers from
    // being made at once. After releaseSyncManager() the next call makes a new one.
    TS_ASSERT_MAIN_THREAD();
    auto& manager = sharedSyncManager();
    if (!manager)
        manager = create();
    return manager;
}

void TSUserSyncManager::releaseSyncManager()
{
    // Drops only the shared reference. A callback that has locked its weak pointer keeps the
    // manager alive until it returns.
    sharedSyncManager().reset();
}

void TSUserSyncManager::subscribe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<TSUserSyncManager> weak = weakFrom(this);
    // The returned observations are kept for the life of the manager and released in the
    // destructor. Each callback captures a weak pointer, so the notification centre does not keep
    // the manager alive.
    observations_.push_back(
        center.addObserver(kTSUserDidResetNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->cancelRequests();
        }));
    // All of these lead to the same delayed push, so a burst of changes is sent once. The ones
    // raised while a pulled record is being applied are dropped in tryPushClientUser().
    for (const QString& name : { kTSUserDidSignInAccountNotification, kTSUserDidSignOutAccountNotification,
             kTSUserDidAddTOCSectionsNotification, kTSUserDidRemoveTOCSectionNotification,
             kTSUserDidReorderTOCSectionNotification, kTSUserDidMigrateTOCSectionsNotification,
             kTSUserDidMuteAuthorNotification, kTSUserDidUnmuteAuthorNotification,
             kTSUserDidHideURLStringNotification, kTSUserDidUnhideURLStringNotification,
             kTSUserDidUnhideAllURLStringsNotification,
             kTSUserDidSetFacebookLikeSharingPromptAlreadyShownNotification,
             kTSUserDidSetFacebookLikeSharingEnabledNotification,
             TSUserDidChangeNotificationSettingsNotification })
        observations_.push_back(center.addObserver(name, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->tryPushClientUser();
        }));
    observations_.push_back(center.addObserver(
        platform::kApplicationDidBecomeActiveNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->tryPullServerUser();
        }));
}

// Gives 0 when there is no user. Both shouldPullServerUser() and shouldPushClientUser() refuse 0,
// so no request goes out for it.
std::uint32_t TSUserSyncManager::currentUserId()
{
    const auto user = syncCurrentUser();
    return user ? user->userId() : 0;
}

// --- Revisions ---------------------------------------------------------------------------------------------

int TSUserSyncManager::compareRevisions(const QString& a, const QString& b)
{
    // Gives -1, 0 or 1, comparing runs of digits by value and everything else by character. "9"
    // comes before "10", which a plain text comparison would turn round, and "r007" equals "r7".
    // Only the ASCII digits count as digits.
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs by value without reading them into a number: skip leading zeros, then
            // the longer run is the larger, and runs of one length compare digit by digit.
            while (i < a.size() && a[i] == QLatin1Char('0'))
                ++i;
            while (j < b.size() && b[j] == QLatin1Char('0'))
                ++j;
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            // With leading zeros gone, the length decides first. For "1.10" and "1.9" the parts
            // "1" and "." are equal, then a run of two digits meets a run of one and the result is
            // 1. However long the runs are, nothing can overflow.
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            for (; i < endA; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            // Both indexes now stand just past their runs. Each run had at least one digit, a
            // skipped zero or a compared one, so the loop moves on even for "0" against "00".
            continue;
        }
        // Reached when at least one side is not a digit; the character codes decide, so "1a" comes
        // before "1b".
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is the start of the other, and the longer one is the larger: "3" comes before
    // "3-1".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// --- Pull --------------------------------------------------------------------------------------------------

void TSUserSyncManager::tryPullServerUser()
{
    TS_ASSERT_MAIN_THREAD();
    // Even without a delay the pull runs from its handler and not inside the caller. Several tries
    // before it runs make one pull, because pullServerUser() cancels those still waiting.
    platform::performAfterDelay(weakFrom(this), kPullServerUser, 0.0);
}

bool TSUserSyncManager::shouldPullServerUser() const
{
    // A push in flight bars a pull as well, because the answer to either sets the local revision,
    // and two answers crossing could leave a revision that does not belong to the state held.
    return !pullRequest_ && !pushRequest_ && currentUserId() != 0;
}

void TSUserSyncManager::pullServerUser()
{
    TS_ASSERT_MAIN_THREAD();
    platform::cancelDelayedPerforms(this, kPullServerUser);
    if (!shouldPullServerUser())
        return;
    const auto user = syncCurrentUser();
    const std::uint32_t userId = user->userId();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Observers are told before pullRequest_ is set, so status() still reads Idle while they run.
    center.post(kTSPullServerUserWillBeginNotification, sharedFrom(this));

    // The local revision goes along with the request. A user who has none sends an empty string,
    // so that the field is text in either case.
    const QString revision = user->tessaryAccountRevisionID();
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/tessary/userInfo"), userId),
        Value::Dictionary { { QStringLiteral("states"), kUserType },
            { QStringLiteral("revisions"), revision.isNull() ? QString(QStringLiteral("")) : revision } }
            .build());
    // Held before begin() is called, because the end handlers accept only the request that is
    // stored here.
    pullRequest_ = request;
    // Remembers the accounts of both kinds, in one list, as they were when the request left. When
    // the answer comes, this tells accounts that the user added or removed during the wait from
    // those that changed on the server.
    accountsWhenPullWasSent_ = user->accounts();
    const auto readLater = user->readLaterAccounts();
    accountsWhenPullWasSent_->insert(accountsWhenPullWasSent_->end(), readLater.begin(), readLater.end());
    // The user's ID travels with the request, and the end handlers compare it with the user who is
    // current by then.
    request->setContext(Value(static_cast<std::uint64_t>(userId)));
    request->setExpectZippedResult(true);
    // The manager holds the request and the request holds these blocks, so a strong pointer in
    // them would close a cycle and neither would be freed.
    const std::weak_ptr<TSUserSyncManager> weak = weakFrom(this);
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& ended) {
        if (auto self = weak.lock())
            self->didFinishPullRequest(std::dynamic_pointer_cast<TSJSONRequest>(ended));
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& ended) {
        if (auto self = weak.lock())
            self->didFailPullRequest(std::dynamic_pointer_cast<TSJSONRequest>(ended), ended->error());
    });
    request->begin();
}

void TSUserSyncManager::didFinishPullRequest(const std::shared_ptr<TSJSONRequest>& request)
{
    // A request that was cancelled or replaced is no longer the one held, so its late answer is
    // ignored. The cast in the block gives null for a request of another type, which ends here
    // too.
    if (!request || request != pullRequest_)
        return;
    // The slot is freed before the record is applied, so that a push or pull that follows does not
    // find this finished request in its way.
    pullRequest_.reset();
    const std::uint32_t requested = request->context().toUInt32();
    const std::uint32_t current = currentUserId();
    // The answer belongs to a user who is no longer the current one; merging it would mix one
    // user's accounts and sections into another's.
    if (requested != current) {
        accountsWhenPullWasSent_.reset();
        TS_LOG_ERROR(QStringLiteral("Requested user and current user don't match after pull request "
                                    "finished. The pull request itself succeeded."));
        return;
    }
    const Value userInfo = request->result().value(QStringLiteral("userInfo"));
    if (userInfo.isDictionary())
        updateCurrentUserWithServerUserDict(userInfo);
    // Dropped only after the merge, which reads it. Left in place, it would make a later merge
    // outside a pull judge accounts by an old list.
    accountsWhenPullWasSent_.reset();
    if (!userInfo.isDictionary())
        TS_LOG_WARNING(QStringLiteral("Pull request answered without a user record."));
    const auto user = syncCurrentUser();
    TS_LOG_INFO(platform::format(
        QStringLiteral("Pull request succeeded. Requested user ID=%u, Current user ID=%u, Revision=%@"),
        requested, currentUserId(), user ? user->tessaryAccountRevisionID() : QString()));
    // A push can be owed for two reasons: the merge found that the server's state was older or
    // missing, or a push came due while this pull was in flight.
    tryPushClientUserIfNeeded();
    postEnd(kTSPullServerUserDidEndNotification, nullptr);
}

void TSUserSyncManager::didFailPullRequest(
    const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error)
{
    if (!request || request != pullRequest_)
        return;
    pullRequest_.reset();
    accountsWhenPullWasSent_.reset();
    if (request->context().toUInt32() != currentUserId()) {
        TS_LOG_ERROR(QStringLiteral("Requested user and current user don't match after pull request "
                                    "finished. The pull request itself failed."));
        return;
    }
    TS_LOG_WARNING(platform::format(QStringLiteral("Pull request failed. Error=%@"),
        error ? error->description() : QStringLiteral("(none)")));
    // A failed pull still frees the way for a push that had to wait for it.
    tryPushClientUserIfNeeded();
    postEnd(kTSPullServerUserDidEndNotification, error);
}

void TSUserSyncManager::postEnd(const QString& name, const platform::ErrorPtr& error)
{
    // Success is derived from the absence of an error, so a caller that reports a failure must
    // pass one. The error object is wrapped in a holder because the user info carries Values.
    Value::Dictionary userInfo;
    userInfo.set(kSuccessKey, Value(!error));
    if (error)
        userInfo.set(QStringLiteral("error"), Value(std::make_shared<TSItemSource::ErrorHolder>(error)));
    platform::NotificationCenter::defaultCenter().post(name, sharedFrom(this), std::move(userInfo).build());
}

// --- Applying a pulled record ------------------------------------------------------------------------------

void TSUserSyncManager::updateCurrentUserWithServerUserDict(const Value& serverUserDict)
{
    TS_ASSERT_MAIN_THREAD();
    const auto user = syncCurrentUser();
    if (!user || !serverUserDict.isDictionary())
        return;
    // Accounts, magazines and notification settings are merged from any record that has a user
    // state, whatever its revision. Only the contents of the state's data depend on the comparison
    // of revisions further down.
    bool sawUserState = false;
    for (const Value& state : serverUserDict.value(kStatesKey).elements()) {
        if (!state.isDictionary() || state.value(kTypeKey).toString() != kUserType)
            continue;
        sawUserState = true;
        const Value data = state.value(kDataKey);
        const QString serverRevision = revisionText(state.value(kRevisionKey));

        // The merge calls the same setters that the user's own changes go through. While this flag
        // is set, tryPushClientUser() ignores the notifications they raise; otherwise each pull
        // would push the server's own state back. The steps up to the reset below must not leave
        // the loop early, or pushes would stay blocked.
        resolvingClientServerConflicts_ = true;
        // The record is read into a separate user object, which serves as the side to compare
        // with; the live user is then changed piece by piece.
        const auto serverUser = TSUser::userFromDictionary(serverUserDict);
        // Accounts are removed only against a list the record really carries, well formed.
        updateAccountsWithServerUser(serverUser,
            hasWellFormedAccounts(serverUserDict, QStringLiteral("myServices")),
            hasWellFormedAccounts(serverUserDict, QStringLiteral("myReadLaterServices")));
        // Absent and malformed lists both keep our magazines, but only the malformed one is
        // logged. An empty list is well formed and removes them all.
        if (serverUserDict.contains(QStringLiteral("magazines"))) {
            if (isArrayOfDictionaries(serverUserDict.value(QStringLiteral("magazines"))))
                updateMagazinesWithServerMagazines(serverUser->magazines());
            else
                TS_LOG_WARNING(QStringLiteral("Pulled user record has malformed magazines; kept ours."));
        }
        if (serverUserDict.contains(QStringLiteral("contributorMagazines"))) {
            if (isArrayOfDictionaries(serverUserDict.value(QStringLiteral("contributorMagazines"))))
                updateContributorMagazinesWithServerMagazines(serverUser->contributorMagazines());
            else
                TS_LOG_WARNING(
                    QStringLiteral("Pulled user record has malformed contributor magazines; kept ours."));
        }
        tryUpdatePushNotificationSettingsWithServerUserDict(serverUserDict);

        const QString localRevision = user->tessaryAccountRevisionID();
        if (!data.isDictionary() || serverRevision.isEmpty()) {
            // A state we cannot read or cannot order is not the newer state: nothing of ours is
            // replaced by it, and pushing ours over it would only meet a conflict again.
            TS_LOG_WARNING(QStringLiteral("Pulled user state lacks its data or its revision; ignored."));
        } else if (localRevision.isEmpty() || compareRevisions(serverRevision, localRevision) > 0) {
            // Each part is checked by itself, so a damaged list of sections does not keep good
            // mutes or hidden addresses from being taken.
            if (hasWellFormedTOC(data))
                updateSectionsWithServerUser(serverUser);
            if (data.contains(TSUser::kMutedAuthorsKey)
                && isArrayOfDictionaries(data.value(TSUser::kMutedAuthorsKey)))
                updateGloballyMutedAuthorsWithServerUser(serverUser);
            if (hasWellFormedPerSectionMutes(data))
                updatePerSectionMutedAuthorsWithServerUser(serverUser);
            if (isArrayOfStrings(data.value(TSUser::kHiddenURLStringsKey)))
                updateHiddenURLStringsWithServerUser(serverUser);
            // A flag the state does not carry keeps its local value.
            if (data.value(TSUser::kCoverStoriesHiddenKey).isBool())
                user->setCoverStoriesHidden(serverUser->isCoverStoriesHidden());
            if (data.value(TSUser::kFacebookLikeSharingPromptAlreadyShownKey).isBool())
                user->setFacebookLikeSharingPromptAlreadyShown(
                    serverUser->isFacebookLikeSharingPromptAlreadyShown());
            if (data.value(TSUser::kFacebookLikeSharingEnabledKey).isBool())
                user->setFacebookLikeSharingEnabled(serverUser->isFacebookLikeSharingEnabled());
            // Values under keys that this code does not know are kept, so that the next push can
            // send them back instead of losing them.
            user->setUnknownValuesForKeys(serverUser->unknownValuesForKeys());
            // Stored after the parts have been applied. With "12" from the server and "9" here the
            // comparison gives 1 and the branch runs; when the same "12" is pulled again it gives
            // 0, and neither branch does anything.
            user->setTessaryAccountRevisionID(serverRevision);
        } else if (compareRevisions(serverRevision, localRevision) < 0) {
            // Ours is newer, such as "12" here against "9" on the server, so the server is owed a
            // push. It is only noted here, since pushes are blocked until the flag is reset;
            // didFinishPullRequest() schedules it afterwards.
            needsPush_ = true;
        }
        resolvingClientServerConflicts_ = false;
    }
    // The server has no user state at all, so there is nothing to compare with and ours is to be
    // sent.
    if (!sawUserState)
        needsPush_ = true;
}

void TSUserSyncManager::updateAccountsWithServerUser(const std::shared_ptr<TSUser>& serverUser)
{
    // Takes both lists as complete, so an account missing from either one can be removed.
    updateAccountsWithServerUser(serverUser, true, true);
}

void TSUserSyncManager::updateAccountsWithServerUser(
    const std::shared_ptr<TSUser>& serverUser, bool servicesListed, bool readLaterListed)
{
    const auto user = syncCurrentUser();
    if (!user || !serverUser)
        return;
    // A list that is not usable is skipped altogether: it neither removes, updates nor adds
    // accounts.
    if (servicesListed)
        updateAccountsWithClientAccounts(user->accounts(), serverUser->accounts(), false);
    if (readLaterListed)
        updateAccountsWithClientAccounts(user->readLaterAccounts(), serverUser->readLaterAccounts(), true);
    // The user's own service account is only updated in place, and only when both sides have one;
    // the merge neither adds nor removes it here.
    if (const auto own = user->tessaryAccount(); own && serverUser->tessaryAccount())
        own->updatePropertiesFromMatchingAccount(*serverUser->tessaryAccount());
}

void TSUserSyncManager::updateAccountsWithClientAccounts(
    const std::vector<std::shared_ptr<TSAccount>>& clientAccounts,
    const std::vector<std::shared_ptr<TSAccount>>& serverAccounts, bool areReadLaterAccounts)
{
    const auto user = syncCurrentUser();
    if (!user)
        return;
    // Null outside a pull, and then the server's list alone decides. Otherwise, say A and B were
    // held at sending, the user then removed B and added C, and the server lists A, B and D. C is
    // kept because it is newer than the request, B is not brought back because its removal is
    // newer too, A is updated and D is added.
    const auto* heldWhenSent = accountsWhenPullWasSent_ ? &*accountsWhenPullWasSent_ : nullptr;
    for (const auto& account : clientAccounts)
        if (account && !containsEqual(serverAccounts, *account)
            && (!heldWhenSent || containsEqual(*heldWhenSent, *account)))
            // The server already dropped it: removing it here must not ask the server to forget an
            // authorization of the user's.
            user->removeAccount(account, false);
    for (const auto& account : serverAccounts) {
        if (!account)
            continue;
        // The held account is updated rather than replaced, so that others who hold a pointer to
        // it see the new values.
        if (const auto held = findEqual(clientAccounts, *account))
            held->updatePropertiesFromMatchingAccount(*account);
        else if (!heldWhenSent || !containsEqual(*heldWhenSent, *account))
            user->tryAddAccount(account, areReadLaterAccounts);
    }
}

void TSUserSyncManager::updateSectionsWithServerUser(const std::shared_ptr<TSUser>& serverUser)
{
    const auto user = syncCurrentUser();
    if (!user || !serverUser)
        return;
    // Works in three steps: remove, add, then order. With A, B, C held and C, D, A on the server,
    // B is removed, D is added, and the server's order is applied last, when all its sections are
    // there to be ordered.
    const auto serverSections = serverUser->tocSections();
    TSUser::SectionList removed;
    for (const auto& section : user->tocSections())
        if (section && !containsEqual(serverSections, *section))
            removed.push_back(section);
    if (!removed.empty())
        user->removeTOCSections(removed);
    // Read again after the removal, so that additions are judged against what is really held now.
    const auto held = user->tocSections();
    TSUser::SectionList added;
    for (const auto& section : serverSections)
        if (section && !containsEqual(held, *section))
            added.push_back(section);
    if (!added.empty())
        user->addTOCSections(added);
    user->updateTOCSectionOrderFromSections(serverSections);
}

void TSUserSyncManager::updateMagazinesWithServerMagazines(
    const std::vector<std::shared_ptr<TSSection>>& serverMagazines)
{
    const auto user = syncCurrentUser();
    if (!user)
        return;
    // Only magazines missing from the server's list are removed. The caller has checked that the
    // list is well formed, because a damaged one would empty the user's magazines here.
    for (const auto& magazine : user->magazines())
        if (magazine && !containsEqual(serverMagazines, *magazine))
            user->removeMagazine(magazine);
    TSUser::SectionList added;
    for (const auto& magazine : serverMagazines) {
        if (!magazine)
            continue;
        // A magazine that is already held keeps its object and takes over the server's values;
        // only unknown ones are collected, to be added together in one call.
        if (const auto held = user->magazineForSection(magazine))
            held->updateWithSection(*magazine);
        else
            added.push_back(magazine);
    }
    if (!added.empty())
        user->addMagazines(added);
    user->updateMagazineOrderFromMagazines(serverMagazines);
    // Reached with an empty server list as well, so a user without magazines is also marked as
    // initialized.
    user->markMagazinesAsInitialized();
}

void TSUserSyncManager::updateContributorMagazinesWithServerMagazines(
    const std::vector<std::shared_ptr<TSSection>>& serverMagazines)
{
    // Replaced as a whole, unlike the user's own magazines, so the objects held before are not
    // updated in place.
    if (const auto user = syncCurrentUser())
        user->setContributorMagazines(serverMagazines);
}

void TSUserSyncManager::updateGloballyMutedAuthorsWithServerUser(const std::shared_ptr<TSUser>& serverUser)
{
    const auto user = syncCurrentUser();
    if (!user || !serverUser)
        return;
    // Applies only the difference. With B and C muted here and A and B on the server, C is
    // unmuted, A is muted and B is not touched, so no needless change is made for it.
    const auto serverSet = serverUser->globallyMutedAuthors();
    for (const Value& author : user->globallyMutedAuthors())
        if (!serverSet.contains(author))
            user->unmuteAuthorDictionaryGlobally(author);
    const auto held = user->globallyMutedAuthors();
    for (const Value& author : serverSet)
        if (!held.contains(author))
            user->muteAuthorDictionaryGlobally(author);
}

void TSUserSyncManager::updatePerSectionMutedAuthorsWithServerUser(const std::shared_ptr<TSUser>& serverUser)
{
    const auto user = syncCurrentUser();
    if (!user || !serverUser)
        return;
    const auto serverSets = serverUser->mutedAuthorsForSectionIdentifiers();
    for (const auto& [identifier, authors] : user->mutedAuthorsForSectionIdentifiers()) {
        // An identifier that the server does not list at all has every one of its authors unmuted;
        // for a listed one, only the authors missing from its set.
        const auto serverSet = serverSets.find(identifier);
        for (const Value& author : authors)
            if (serverSet == serverSets.end() || !serverSet->second.contains(author))
                user->unmuteAuthorDictionary(author, identifier);
    }
    for (const auto& [identifier, authors] : serverSets) {
        // Looked up after the first pass, so it holds just the authors that both sides share, and
        // the rest of the server's set is added.
        const auto held = user->mutedAuthorsForSectionIdentifier(identifier);
        for (const Value& author : authors)
            if (!held.contains(author))
                user->muteAuthorDictionary(author, identifier);
    }
}

void TSUserSyncManager::updateHiddenURLStringsWithServerUser(const std::shared_ptr<TSUser>& serverUser)
{
    const auto user = syncCurrentUser();
    if (!user || !serverUser)
        return;
    // The same two passes as for muted authors: what the server lacks is shown again, then what
    // only the server has is hidden.
    const auto serverSet = serverUser->hiddenURLStrings();
    for (const QString& urlString : user->hiddenURLStrings())
        if (!serverSet.contains(urlString))
            user->unhideURLString(urlString);
    const auto held = user->hiddenURLStrings();
    for (const QString& urlString : serverSet)
        if (!held.contains(urlString))
            user->hideURLString(urlString);
}

Value TSUserSyncManager::syncedUserDataDictFromServerUserDict(const Value& serverUserDict)
{
    // The first user state decides. When its data is not a dictionary the result is an invalid
    // Value, and later states are not tried.
    for (const Value& state : serverUserDict.value(kStatesKey).elements())
        if (state.isDictionary() && state.value(kTypeKey).toString() == kUserType)
            return state.value(kDataKey).isDictionary() ? state.value(kDataKey) : Value();
    return Value();
}

void TSUserSyncManager::tryUpdatePushNotificationSettingsWithServerUserDict(const Value& serverUserDict)
{
    const Value settings
        = syncedUserDataDictFromServerUserDict(serverUserDict).value(kPushNotificationSettingsKey);
    if (!settings.isDictionary())
        return;
    const auto defaults = platform::UserDefaults::standard();
    // Goes by our own list of keys and not by the keys in the record, so a pulled record cannot
    // write other entries into the user defaults. A setting that the record lacks keeps its value.
    for (const QString& key : TSPreferences::allPushNotificationSettingKeys()) {
        const Value value = settings.value(key);
        // Only a flag is a setting's value; anything else leaves the setting as it is.
        if (value.isBool() || value.isNumber())
            defaults->setBool(key, value.toBool());
    }
}

// --- Push --------------------------------------------------------------------------------------------------

void TSUserSyncManager::tryPushClientUser()
{
    TS_ASSERT_MAIN_THREAD();
    // Changes that come from merging a pulled record are already on the server and need no push.
    if (resolvingClientServerConflicts_)
        return;
    // Each new change starts the wait over, so a quick series of changes ends in one push with the
    // final state.
    platform::cancelDelayedPerforms(this, kPushClientUser);
    platform::performAfterDelay(weakFrom(this), kPushClientUser, kPushDelay);
}

void TSUserSyncManager::tryPushClientUserIfNeeded()
{
    if (!needsPush_)
        return;
    // Cleared before scheduling. If the push still cannot go out when its time comes,
    // pushClientUser() sets it again, so the debt is not lost.
    needsPush_ = false;
    tryPushClientUser();
}

bool TSUserSyncManager::shouldPushClientUser() const
{
    // Also refuses while a pulled record is being applied, when the user is partly ours and partly
    // the server's and must not be sent.
    return !pushRequest_ && !pullRequest_ && currentUserId() != 0 && !resolvingClientServerConflicts_;
}

Value TSUserSyncManager::stateDictionaryForType(
    const QString& type, const Value& data, const QString& revisionID)
{
    // Parts that are null or invalid are left out rather than written as empty values, so a state
    // without a revision has no revision key at all.
    Value::Dictionary state;
    if (!type.isNull())
        state.set(kTypeKey, type);
    if (data.isValid())
        state.set(kDataKey, data);
    if (!revisionID.isNull())
        state.set(kRevisionKey, revisionID);
    return std::move(state).build();
}

Value TSUserSyncManager::currentUserStateDictionary() const
{
    const auto user = syncCurrentUser();
    if (!user)
        return Value();
    Value::Dictionary data;
    Value::Array sections;
    // Null sections, and those that give no dictionary, are skipped, so the list sent passes the
    // same check of its elements that hasWellFormedTOC() makes on a pulled one.
    for (const auto& section : user->tocSections())
        if (section)
            if (const Value dictionary = section->dictionaryValue(); dictionary.isDictionary())
                sections.append(dictionary);
    data.set(kTOCSectionsKey, std::move(sections).build());
    data.set(TSUser::kCoverStoriesHiddenKey, user->isCoverStoriesHidden());
    data.set(
        TSUser::kFacebookLikeSharingPromptAlreadyShownKey, user->isFacebookLikeSharingPromptAlreadyShown());
    data.set(TSUser::kFacebookLikeSharingEnabledKey, user->isFacebookLikeSharingEnabled());
    Value::Dictionary pushSettings;
    const auto defaults = platform::UserDefaults::standard();
    // Uses the same list of keys as the pull, so that a setting which goes out can also come back.
    for (const QString& key : TSPreferences::allPushNotificationSettingKeys())
        pushSettings.set(key, defaults->boolForKey(key));
    data.set(kPushNotificationSettingsKey, std::move(pushSettings).build());
    Value::Array muted;
    for (const Value& author : user->globallyMutedAuthors())
        muted.append(author);
    data.set(TSUser::kMutedAuthorsKey, std::move(muted).build());
    data.set(TSUser::kMutedAuthorsForSectionIdentifiersKey, user->mutedAuthorArraysForSectionIdentifiers());
    Value::Array hidden;
    for (const QString& urlString : user->hiddenURLStrings())
        hidden.append(urlString);
    data.set(TSUser::kHiddenURLStringsKey, std::move(hidden).build());
    // Sends back what an earlier pull brought under keys this code does not know. A key that is
    // known or already written above is skipped, so an old stored value cannot replace the current
    // one.
    const QStringList& known = TSUser::knownUserDictionaryKeys();
    for (const auto& [key, value] : user->unknownValuesForKeys().entries())
        if (!known.contains(key) && !data.contains(key))
            data.set(key, value);
    const QString revision = user->tessaryAccountRevisionID();
    // Device addresses are removed last, over the finished data, so that the values kept from the
    // server and the sections go through the same filter. An empty revision is passed as null,
    // which leaves its key out.
    return stateDictionaryForType(kUserType, withoutDeviceAddresses(std::move(data).build()),
        revision.isEmpty() ? QString() : revision);
}

void TSUserSyncManager::pushClientUser()
{
    TS_ASSERT_MAIN_THREAD();
    // A push that starts now carries every change so far, so one still waiting would only send the
    // same state again.
    platform::cancelDelayedPerforms(this, kPushClientUser);
    if (!shouldPushClientUser()) {
        // Whatever stood in the way (a push or a pull in flight), the change is still owed: the end
        // of the request in flight starts it.
        if (pushRequest_ || pullRequest_)
            needsPush_ = true;
        return;
    }

    // The body is made now, from the state at the end of the wait: a state that cannot be written
    // sends nothing, rather than an empty state that the server would take for the user's.
    const Value state = currentUserStateDictionary();
    const QString json = ts_jsonString(state);
    if (json.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't create JSON when pushing user state."));
        return;
    }
    // JSON can contain characters such as & and %, which would cut or change the form field if
    // they were sent as they are.
    const QString encoded = urlEncodedString(json);
    if (encoded.isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't URL encode JSON when pushing user state."));
        return;
    }
    const QByteArray body = platform::format(QStringLiteral("state=%@"), encoded).toUtf8();

    // As with the pull, observers run before the request is held, so status() does not yet read
    // Pushing.
    platform::NotificationCenter::defaultCenter().post(
        kTSPushClientUserWillBeginNotification, sharedFrom(this));
    const std::uint32_t userId = currentUserId();
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/putStates"), userId));
    request->setHTTPMethod(QStringLiteral("POST"));
    // The block holds its own copy of the finished bytes, so the body is the same whenever it is
    // asked for, even if the user changes meanwhile.
    request->setPostBodyBlock([body] { return body; });
    request->setShouldCompressPostBody(true);
    request->setContext(Value(static_cast<std::uint64_t>(userId)));
    pushRequest_ = request;
    const std::weak_ptr<TSUserSyncManager> weak = weakFrom(this);
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& ended) {
        if (auto self = weak.lock())
            self->didFinishPushRequest(std::dynamic_pointer_cast<TSJSONRequest>(ended));
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& ended) {
        if (auto self = weak.lock())
            self->didFailPushRequest(std::dynamic_pointer_cast<TSJSONRequest>(ended), ended->error());
    });
    request->begin();
}

void TSUserSyncManager::didFinishPushRequest(const std::shared_ptr<TSJSONRequest>& request)
{
    // Ignores a push that was cancelled or replaced, so that its revision is not written over a
    // newer one.
    if (!request || request != pushRequest_)
        return;
    pushRequest_.reset();
    // The revision in this answer belongs to the other user's state and must not be stored on the
    // current one.
    if (request->context().toUInt32() != currentUserId()) {
        TS_LOG_ERROR(QStringLiteral("Requested user and current user don't match after push request "
                                    "finished. The push request itself succeeded."));
        return;
    }
    QString revision;
    QString errorMessage;
    bool conflict = false;
    for (const Value& state : request->result().value(kStatesKey).elements()) {
        if (!state.isDictionary() || state.value(kTypeKey).toString() != kUserType)
            continue;
        const Value success = state.value(kSuccessKey);
        // Only a flag or a number that is true counts as success. A missing value, or a text such
        // as "true", is taken as a refusal, which leads to a pull instead of a wrongly stored
        // revision.
        if ((success.isBool() || success.isNumber()) && success.toBool()) {
            revision = revisionText(state.value(kRevisionKey));
        } else {
            errorMessage = state.value(QStringLiteral("errormessage")).toString();
            conflict = true;
        }
    }
    if (conflict) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Sync conflict found during push request. Server error message: %@"),
            errorMessage));
        // The server holds the state that wins, whatever its revision says next to ours (a service
        // that started afresh counts from 1 again): forgetting our revision makes the one pull take
        // the server's state as it is, where comparing would find ours newer and push into the same
        // conflict every few seconds.
        if (const auto user = syncCurrentUser())
            user->setTessaryAccountRevisionID(QString());
        // Only scheduled here, so it starts after this method has posted the end of the push.
        tryPullServerUser();
        // Nothing stays owed, so the call to tryPushClientUserIfNeeded() below schedules no push
        // and the server's state is fetched first.
        needsPush_ = false;
    } else {
        TS_LOG_INFO(platform::format(QStringLiteral("Push request succeeded. Revision=%@"), revision));
        // If the user pushed on "7" and the server answers "8", "8" is kept here. The next pull
        // that brings "8" then compares as equal and replaces nothing.
        if (const auto user = syncCurrentUser())
            user->setTessaryAccountRevisionID(revision);
    }
    // A change made while the push was out is sent now: its delayed push found the request in
    // flight and left needsPush_ set.
    tryPushClientUserIfNeeded();
    postEnd(kTSPushClientUserDidEndNotification, nullptr);
}

void TSUserSyncManager::didFailPushRequest(
    const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error)
{
    if (!request || request != pushRequest_)
        return;
    pushRequest_.reset();
    if (request->context().toUInt32() != currentUserId()) {
        TS_LOG_ERROR(QStringLiteral("Requested user and current user don't match after push request "
                                    "finished. The push request itself failed."));
        return;
    }
    TS_LOG_WARNING(platform::format(QStringLiteral("Push request failed. Error=%@"),
        error ? error->description() : QStringLiteral("(none)")));
    // The state did not reach the server: it stays owed, and goes with the end of the next pull (the
    // next activation) or with the next change, never in a loop against a server that is away.
    needsPush_ = true;
    // postEnd() reads a missing error as success, so a failure that came without one is given a
    // plain error here.
    postEnd(kTSPushClientUserDidEndNotification,
        error ? error : platform::Error::create(QStringLiteral("TSErrorDomain"), 0, Value()));
}

// --- The stream's hint, and state
// ----------------------------------------------------------------------------

void TSUserSyncManager::checkCurrentUserWithUpdateFeedUserDict(const Value& userDict)
{
    TS_ASSERT_MAIN_THREAD();
    const Value revisions = userDict.value(QStringLiteral("stateRevisions"));
    const QString serverRevision
        = revisions.isDictionary() ? revisionText(revisions.value(kUserType)) : QString();
    const auto user = syncCurrentUser();
    const QString localRevision = user ? user->tessaryAccountRevisionID() : QString();
    // Neither side has a revision, so there is nothing to fetch; without this test a null text and
    // an empty one would need no pull either, but the reason would be hidden.
    if (serverRevision.isEmpty() && localRevision.isEmpty())
        return;
    // Any difference starts a pull, whichever side is ahead, because the merge finds the
    // direction. With "5" on the server and "6" here, the pull ends with a push being owed. It
    // goes straight to pullServerUser(), which does nothing when a request is in flight.
    if (serverRevision != localRevision)
        pullServerUser();
}

void TSUserSyncManager::cancelRequests()
{
    // The slot is emptied before cancel() is called. If the cancelled request reports its end at
    // once, the handler no longer finds it held and returns without touching the user. The local
    // pointer keeps the request alive during the call.
    if (auto request = std::exchange(pullRequest_, nullptr))
        request->cancel();
    accountsWhenPullWasSent_.reset();
    if (auto request = std::exchange(pushRequest_, nullptr))
        request->cancel();
}

TSUserSyncManager::Status TSUserSyncManager::status() const
{
    // The two requests exclude each other, so the order of these tests does not hide one behind
    // the other.
    if (pushRequest_)
        return Status::Pushing;
    if (pullRequest_)
        return Status::Pulling;
    return Status::Idle;
}

QString TSUserSyncManager::debugStatusString() const
{
    const auto user = syncCurrentUser();
    QString revision = user ? user->tessaryAccountRevisionID() : QString();
    // Shows 0 for a user without a revision, so user 42 at rest reads "42 - r0 - Idle", and with
    // revision 7 "42 - r7 - Idle".
    if (revision.isEmpty())
        revision = QStringLiteral("0");
    // Indexed by the value of Status, so the order of these names must follow the order of the
    // enumerators.
    static const QString names[]
        = { QStringLiteral("Idle"), QStringLiteral("Pulling…"), QStringLiteral("Pushing…") };
    return platform::format(QStringLiteral("%u - r%@ - %@"), currentUserId(), revision,
        names[static_cast<std::uint32_t>(status())]);
}
