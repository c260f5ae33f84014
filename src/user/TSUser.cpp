/*
 * Keeps the current user of the process and its copy on the device: small settings in the user
 * defaults, accounts, sections and magazines in archive files. Loading makes the new user current
 * first and then fills it from both places. Most later changes ask for a deferred save, and save()
 * encodes the archives on the main thread and leaves the writing to one serial queue, which reads
 * wait for. install() connects the user to the model, the service manager and the query context.
 */
#include "user/TSUser.h"

#include "user/TSSocialController.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSUUIDHandler.h"
#include "model/TSModelArchiving.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestClassDelegate.h"
#include "net/TSServiceQueryContext.h"
#include "user/TSAccount.h"
#include "user/TSArchivedCollection.h"
#include "user/TSServiceManager.h"
#include "user/TSUserServiceQueryContext.h"

#include "platform/base/CodingRegistry.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/Logger.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// Posted by the item source when it dropped a section identifier in favour of another it already had.
const QString kFeedFetchDidRemoveSectionIdentifierNotification
    = QStringLiteral("TSFeedFetchDidRemoveSectionIdentifierNotification");
const QString kFeedFetchRemovedSectionIdentifierKey
    = QStringLiteral("kTSFeedFetchRemovedSectionIdentifierKey");
const QString kFeedFetchRemainingSectionIdentifierKey
    = QStringLiteral("kTSFeedFetchRemainingSectionIdentifierKey");

// loadCurrentUser, setCurrentUser and dropCurrentUser change this slot together with
// TSCurrentUser::setCurrent; the two must stay in step, or the model would see a different user
// from the one isCurrentUser() compares with.
std::shared_ptr<TSUser>& heldCurrentUser()
{
    static std::shared_ptr<TSUser> user;
    return user;
}

std::shared_ptr<platform::UserDefaults> defaults()
{
    return platform::UserDefaults::standard();
}

QString documentsPath(const QString& name)
{
    return QDir(TSDocumentsDirectory()).filePath(name);
}

// The archives' root is usually a collection, so its class has to be allowed whatever the caller
// lists; unarchiveValueAtPath passes an empty list and relies on this.
QStringList withCollectionClass(QStringList classes)
{
    if (!classes.contains(TSArchivedCollection::kClassName))
        classes.append(TSArchivedCollection::kClassName);
    return classes;
}

// The block owns the bytes and touches no user, so the write can finish after the user is gone.
// The caller has returned by then, which is why a failed write can only be logged.
void writeArchiveData(QByteArray data, const QString& path, const QString& failureFormat)
{
    TSUser::fileQueue()->async([data = std::move(data), path, failureFormat] {
        QString message;
        if (!platform::writeFileAtomically(path, data, &message))
            TS_LOG_ERROR(
                platform::format(failureFormat, path) + QStringLiteral(" (") + message + QLatin1Char(')'));
    });
}

void logUnreadableArchive(const QString& path, const platform::ErrorPtr& error)
{
    TS_LOG_ERROR(platform::format(QStringLiteral("Couldn't read %@, going on without it: %@"), path,
        error ? error->description() : QStringLiteral("unknown error")));
}

} // namespace

TSUser::TSUser(Key)
{
}

TSUser::~TSUser()
{
    // The user's follows and unfollows end with it: nobody is left to hear their answers.
    if (socialController_)
        socialController_->cancelAllRequests();
}

std::shared_ptr<TSUser> TSUser::create()
{
    auto user = std::make_shared<TSUser>(Key {});
    user->unknownValuesForKeys_ = platform::Value::Dictionary().build();
    user->socialController_ = TSSocialController::create();
    // The handler is stored in the user itself, so a strong pointer here would form a cycle and
    // the user would never be destroyed.
    std::weak_ptr<TSUser> weak = user;
    user->handle(kSave, [weak] {
        if (auto strong = weak.lock())
            strong->save();
    });
    user->subscribe();
    return user;
}

// The handlers capture the bare this, so the observations are kept in the user's own observations_
// and must not be handed to anything that outlives it.
void TSUser::subscribe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    observations_.push_back(center.addObserver(
        TSUserDidChangeSettingNotification, {}, [this](const auto& note) { userDidChangeSetting(note); }));
    observations_.push_back(center.addObserver(kTSSectionIdentifierDidChangeNotification, {},
        [this](const auto& note) { sectionIdentifierDidChange(note); }));
    observations_.push_back(center.addObserver(kFeedFetchDidRemoveSectionIdentifierNotification, {},
        [this](const auto& note) { feedFetchDidRemoveSectionIdentifier(note); }));
}

// --- The current user --------------------------------------------------------------------------------------

std::shared_ptr<TSUser> TSUser::currentUser()
{
    // Loads the user on first use, so a plain question about the user may read files here. Callers
    // that must not start a load use currentUserIfLoaded().
    TS_ASSERT_MAIN_THREAD();
    if (auto user = heldCurrentUser())
        return user;
    return loadCurrentUser();
}

// Returns null while no user is held, and has no side effects; the termination handler and the
// accounts provider depend on that.
std::shared_ptr<TSUser> TSUser::currentUserIfLoaded()
{
    return heldCurrentUser();
}

// Compares the instance, not the user id: a second TSUser with the same id is not current, and its
// setters change memory without touching the stored defaults.
bool TSUser::isCurrentUser() const
{
    return heldCurrentUser().get() == this;
}

std::shared_ptr<TSUser> TSUser::loadCurrentUser()
{
    auto user = create();
    // Held at once, so that whatever the loaders call reaches this instance.
    heldCurrentUser() = user;
    // From here isCurrentUser() is true for a user that is still empty. That is why
    // shouldSaveAndNotify() also tests for initialisation, which lasts until endInitializingUser()
    // below.
    TSCurrentUser::setCurrent(user);
    user->beginInitializingUser();

    const auto store = defaults();
    // Fields are assigned directly because the values come from the store; setUserId() would write
    // the id straight back, the user being current already.
    user->userId_ = static_cast<std::uint32_t>(store->integerForKey(kUserIDKey));
    user->tessaryAccountRevisionID_ = store->stringForKey(kRevisionIDKey);
    user->tenaciousUUID_ = store->stringForKey(kTenaciousUUIDKey);
    // A first launch has no stored identifier. The setter is used here on purpose: with the user
    // already current, it also writes the new identifier to the defaults.
    if (user->tenaciousUUID_.isEmpty())
        user->setTenaciousUUID(TSUUIDHandler::generateUUID());
    user->updateExperimentsWithDict(store->dictionaryForKey(kUserExperimentsKey));

    for (const auto& author : store->arrayForKey(kMutedAuthorsKey).elements())
        user->mutableGloballyMutedAuthors_.add(author);
    for (const auto& [identifier, authors] :
        store->dictionaryForKey(kMutedAuthorsForSectionIdentifiersKey).entries()) {
        // Every section identifier gets a set of its own, so a stored entry with two authors
        // becomes one set of two under that identifier.
        auto set = std::make_shared<AuthorSet>();
        for (const auto& author : authors.elements())
            set->add(author);
        user->mutableMutedAuthorsForSectionIdentifiers_[identifier] = std::move(set);
    }
    // Entries that are not strings are skipped, so one bad element does not cost the rest of the
    // list.
    for (const auto& string : store->arrayForKey(kHiddenURLStringsKey).elements())
        if (string.isString())
            user->mutableHiddenURLStrings_.add(string.toString());
    for (const auto& string : store->arrayForKey(kHiddenMagazineIdentifiersKey).elements())
        if (string.isString())
            user->mutableHiddenMagazineIdentifiers_.add(string.toString());

    user->loadTessaryAccount();
    user->loadAccounts();
    user->loadTOCSections();
    user->loadMagazines();
    user->loadContributorMagazines();

    bool wrongKind = false;
    // No file, or an unreadable one, gives no value and keeps the empty dictionary from create().
    // A file with another kind of content is reported and also leaves that dictionary in place.
    if (auto unknown = unarchiveValueAtPath(unknownValuesForKeysArchivePath(), &wrongKind)) {
        if (unknown->isDictionary() && !wrongKind)
            user->unknownValuesForKeys_ = *unknown;
        else
            TS_ASSERTION_FAILURE(platform::format(
                QStringLiteral("Expected unknownValuesForKeys to be an NSDictionary, got %@"),
                unknown->debugDescription()));
    }

    user->coverStoriesHidden_ = store->boolForKey(kCoverStoriesHiddenKey);
    user->facebookLikeSharingPromptAlreadyShown_
        = store->boolForKey(kFacebookLikeSharingPromptAlreadyShownKey);
    user->facebookLikeSharingEnabled_ = store->boolForKey(kFacebookLikeSharingEnabledKey);
    // Filled in place instead of through the setter, which would write the same list back to the
    // defaults.
    user->quickPickCrossPostServiceIdentifiers_.clear();
    for (const auto& identifier : store->arrayForKey(kCrossPostServiceIdentifiersKey).elements())
        if (identifier.isString())
            user->quickPickCrossPostServiceIdentifiers_.append(identifier.toString());

    user->tryUpdateDefaultMagazines();
    user->endInitializingUser();

    // A migrated user is saved only now, when all the lists are loaded, because save() writes each
    // of them. The flag is cleared before the notification goes out, so observers find the
    // migration finished.
    if (user->didMigrateLegacyUser_) {
        user->save();
        user->didMigrateLegacyUser_ = false;
        platform::NotificationCenter::defaultCenter().post(kTSUserDidMigrateTOCSectionsNotification, user);
    }
    return user;
}

// Lets go of the user without saving it; deferred changes not yet saved are lost. The next
// currentUser() builds a new instance from what is stored.
void TSUser::dropCurrentUser()
{
    heldCurrentUser().reset();
    TSCurrentUser::setCurrent(nullptr);
}

void TSUser::forgetCurrentUserForTesting()
{
    // Queued writes finish first, so the files are settled, and the user's delayed performs are
    // cancelled before it is dropped, so no timer fires for it afterwards.
    waitUntilFilesWritten();
    if (auto user = heldCurrentUser())
        platform::cancelAllDelayedPerforms(user.get());
    dropCurrentUser();
}

void TSUser::setCurrentUser(const std::shared_ptr<TSUser>& user)
{
    TS_ASSERT_MAIN_THREAD();
    const auto previous = heldCurrentUser();
    TS_LOG_INFO(platform::format(QStringLiteral("Setting user to %@, previous user was %@"),
        user ? user->description() : QStringLiteral("(null)"),
        previous ? previous->description() : QStringLiteral("(null)")));
    // Null is logged and otherwise ignored: the previous user stays current. Use dropCurrentUser()
    // to hold nobody.
    if (!user)
        return;

    // The install identifier outlives a change of user: it is taken from the previous user before
    // the reset, else from the defaults, and a new one is generated only when both come up empty.
    QString keptUUID;
    if (previous) {
        keptUUID = previous->tenaciousUUID_;
        const bool hadTessaryAccount = previous->tessaryAccount_ != nullptr;
        resetUserAndTOCSections(true, !hadTessaryAccount, false, nullptr);
    } else {
        // Nobody was loaded since the last reset: the install identifier is whatever is still stored.
        keptUUID = defaults()->stringForKey(kTenaciousUUIDKey);
    }
    if (keptUUID.isEmpty())
        keptUUID = TSUUIDHandler::generateUUID();

    // The new user must be current before the calls below: setTenaciousUUID() writes the defaults
    // and save() writes the files only for the current user.
    heldCurrentUser() = user;
    TSCurrentUser::setCurrent(user);
    const auto store = defaults();
    store->setInteger(kUserIDKey, user->userId_);
    // A null revision is stored as an empty Value, not as an empty string, which keeps "no
    // revision" apart from "".
    store->setObject(kRevisionIDKey,
        user->tessaryAccountRevisionID_.isNull() ? platform::Value()
                                                 : platform::Value(user->tessaryAccountRevisionID_));
    store->synchronize();
    // The shared defaults are copied from the standard ones, so this has to follow the writes
    // above.
    if (const auto shared = sharedUserDefaults()) {
        copySharedValuesFromStandardUserDefaults(shared.get());
        shared->synchronize();
    }
    user->setTenaciousUUID(keptUUID);
    user->save();
    user->tryUpdateDefaultMagazines();

    // Requests queued for the previous user must never be sent for this one.
    if (const auto delegate = TSHTTPRequest::classDelegate())
        if (const auto queue = delegate->networkRetryQueue())
            queue->currentUserDidChange();
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
}

void TSUser::registerArchiveClasses()
{
    TSRegisterModelArchiveClasses();
    TSAccount::registerArchiveClasses();
    TSArchivedCollection::registerCodingClass();
    // Magazines of earlier versions were archived under a class of their own.
    platform::CodingRegistry::registerClass<TSSection>(
        QStringLiteral("TSSection"), { QStringLiteral("TSMagazine") });
}

// Gives currentUser() the return type the model's loader hook uses. Through it, a question from
// the model can start the load, so the main-thread rule applies there too.
std::shared_ptr<TSCurrentUser> TSUser::loadCurrentUserForModel()
{
    return currentUser();
}

void TSUser::saveAtTermination()
{
    // The files are written on a queue of their own: the process must not end before they are.
    static platform::ObservationToken terminateToken;
    // The static token keeps the observation for the life of the process.
    terminateToken = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationWillTerminateNotification, {}, [](const platform::Notification&) {
            // Asks only for a user already loaded: loading one at termination just to save it
            // again would be wasted work.
            if (const auto user = currentUserIfLoaded())
                user->save();
            // Comes after save(), which only queues its writes, and runs without a user as well,
            // since earlier writes may still be waiting.
            waitUntilFilesWritten();
        });
}

// Lists the ordinary accounts, then the read-later ones, then the Tessary account if there is one;
// the device account goes in its own field. With two ordinary accounts, one read-later account and
// a Tessary account the list has four entries. With no user loaded everything is empty, and no
// load is started.
TSServiceManager::CurrentUserAccounts TSUser::currentUserAccounts()
{
    TSServiceManager::CurrentUserAccounts accounts;
    if (const auto user = currentUserIfLoaded()) {
        accounts.accounts = user->mutableAccounts_;
        accounts.accounts.insert(accounts.accounts.end(), user->mutableReadLaterAccounts_.begin(),
            user->mutableReadLaterAccounts_.end());
        if (user->tessaryAccount_)
            accounts.accounts.push_back(user->tessaryAccount_);
        accounts.deviceAccount = user->deviceAccount_;
    }
    return accounts;
}

void TSUser::install()
{
    TSServiceQueryContext::setShared(std::make_shared<TSUserServiceQueryContext>());
    TSCurrentUser::setLoader(&TSUser::loadCurrentUserForModel);
    TSServiceManager::setCurrentUserAccountsProvider(&TSUser::currentUserAccounts);
    saveAtTermination();
}

// --- Files -----------------------------------------------------------------------------------------------

QString TSUser::tessaryAccountArchivePath()
{
    return documentsPath(QStringLiteral("tessaryAccount.archive"));
}
QString TSUser::accountArchivePath()
{
    return documentsPath(QStringLiteral("currentUserAccounts.archive"));
}
QString TSUser::readLaterAccountsArchivePath()
{
    return documentsPath(QStringLiteral("readLaterAccounts.archive"));
}
QString TSUser::tocSectionsArchivePath()
{
    return documentsPath(QStringLiteral("tocSections.archive"));
}
QString TSUser::magazinesArchivePath()
{
    return documentsPath(QStringLiteral("magazines.archive"));
}
QString TSUser::contributorMagazinesArchivePath()
{
    return documentsPath(QStringLiteral("contributorMagazines.archive"));
}
QString TSUser::unknownValuesForKeysArchivePath()
{
    return documentsPath(QStringLiteral("unknownUserDictionary.archive"));
}
QString TSUser::contactsJSONPath()
{
    return documentsPath(QStringLiteral("contacts.json"));
}
QString TSUser::legacyTOCSectionPagesArchivePath()
{
    return documentsPath(QStringLiteral("tocSectionPages.archive"));
}
QString TSUser::legacyOverflowSectionsArchivePath()
{
    return documentsPath(QStringLiteral("overflowSections.archive"));
}

// One serial queue carries all writes and removals, so they happen in the order they were asked
// for: of two saves to one path, the later one is what remains.
std::shared_ptr<platform::DispatchQueue> TSUser::fileQueue()
{
    static const auto queue = platform::DispatchQueue::createSerial(QStringLiteral("TSUser files"));
    return queue;
}

// An empty block run synchronously returns once everything queued before it is done. On the queue
// itself that would wait for itself forever, so the call returns at once there.
void TSUser::waitUntilFilesWritten()
{
    if (fileQueue()->isCurrent())
        return;
    fileQueue()->sync([] {});
}

// Encodes on the calling thread, so the records need to live only for this call and may change
// afterwards without affecting the file. True means encoded and queued, not yet written; a later
// write failure appears only in the log. On an encoding failure nothing is queued and the existing
// file stays as it is.
bool TSUser::archiveRecordsToPath(
    const std::vector<const platform::Coding*>& records, const QString& path, const QString& failureFormat)
{
    TSArchivedCollection root;
    root.setRecordsToWrite(records);
    platform::ErrorPtr error;
    QByteArray data = platform::KeyedArchiver::archivedData(root, &error);
    if (data.isEmpty()) {
        TS_LOG_ERROR(platform::format(failureFormat, path));
        return false;
    }
    writeArchiveData(std::move(data), path, failureFormat);
    return true;
}

// The record itself is the root here, with no collection around it, so the file is read back with
// unarchiveRecordAtPath and not with the two readers that expect a collection.
bool TSUser::archiveRecordToPath(
    const platform::Coding& record, const QString& path, const QString& failureFormat)
{
    platform::ErrorPtr error;
    QByteArray data = platform::KeyedArchiver::archivedData(record, &error);
    if (data.isEmpty()) {
        TS_LOG_ERROR(platform::format(failureFormat, path));
        return false;
    }
    writeArchiveData(std::move(data), path, failureFormat);
    return true;
}

// Wraps the value in a collection that holds no records, which is the form unarchiveValueAtPath
// checks for.
bool TSUser::archiveValueToPath(
    const platform::Value& value, const QString& path, const QString& failureFormat)
{
    TSArchivedCollection root;
    root.setValue(value);
    platform::ErrorPtr error;
    QByteArray data = platform::KeyedArchiver::archivedData(root, &error);
    if (data.isEmpty()) {
        TS_LOG_ERROR(platform::format(failureFormat, path));
        return false;
    }
    writeArchiveData(std::move(data), path, failureFormat);
    return true;
}

std::shared_ptr<platform::Coding> TSUser::unarchiveRecordAtPath(
    const QString& path, const QStringList& allowedClasses)
{
    // Without this wait a read soon after a save could find the old file, or none. It also means a
    // load blocks until the pending writes are done.
    waitUntilFilesWritten();
    // A file that does not exist is an ordinary case and is not logged; an unreadable one is. The
    // caller gets null for both.
    if (!QFile::exists(path))
        return nullptr;
    platform::ErrorPtr error;
    auto root = platform::KeyedUnarchiver::unarchiveObjectWithFile(
        path, withCollectionClass(allowedClasses), &error);
    if (!root)
        logUnreadableArchive(path, error);
    return root;
}

// Tells three outcomes apart: no value when the file is missing or unreadable, the records when
// the root is a collection of them, and an empty list with wrongKind set when the root is
// something else. An empty list with wrongKind false therefore means that nothing was stored in
// it.
std::optional<std::vector<std::shared_ptr<platform::Coding>>> TSUser::unarchiveRecordsAtPath(
    const QString& path, const QStringList& allowedClasses, bool* wrongKind)
{
    if (wrongKind)
        *wrongKind = false;
    const auto root = unarchiveRecordAtPath(path, allowedClasses);
    if (!root)
        return std::nullopt;
    const auto collection = std::dynamic_pointer_cast<TSArchivedCollection>(root);
    if (!collection || !collection->holdsRecords()) {
        if (wrongKind)
            *wrongKind = true;
        return std::vector<std::shared_ptr<platform::Coding>>();
    }
    return collection->records();
}

// The counterpart for plain values: here a collection that does hold records is the wrong kind,
// and gives a null Value with wrongKind set.
std::optional<platform::Value> TSUser::unarchiveValueAtPath(const QString& path, bool* wrongKind)
{
    if (wrongKind)
        *wrongKind = false;
    const auto root = unarchiveRecordAtPath(path, {});
    if (!root)
        return std::nullopt;
    const auto collection = std::dynamic_pointer_cast<TSArchivedCollection>(root);
    if (!collection || collection->holdsRecords()) {
        if (wrongKind)
            *wrongKind = true;
        return platform::Value();
    }
    return collection->value();
}

void TSUser::removeFileAtPath(const QString& path)
{
    // Removal goes through the same queue as the writes, so a write queued earlier cannot bring
    // the file back after it.
    fileQueue()->async([path] { QFile::remove(path); });
}

QStringList TSUser::sectionArchiveClassNames()
{
    return TSModelArchiveClassNames();
}

// --- Saving and notifying
// ------------------------------------------------------------------------------------

bool TSUser::shouldSaveAndNotify() const
{
    // The initialisation test matters because a loading user is already current: without it,
    // setters called by the loaders would schedule saves and post notifications for values just
    // read.
    return isCurrentUser() && !isDuringInit_ && !isDuringReset_;
}

// The delayed perform holds the user weakly and runs the kSave handler set in create(). Several
// calls may leave several performs pending; the first save() cancels the others.
void TSUser::tryDeferredSave()
{
    if (!shouldSaveAndNotify())
        return;
    platform::performAfterDelay(weakFrom(this), kSave, kDeferredSaveDelay);
}

void TSUser::save()
{
    // Writes the whole user at once. Unlike shouldSaveAndNotify(), it does not test for
    // initialisation, so a loader must not call it: lists not read yet would replace the files as
    // they stand in memory. Pending saves are cancelled before the checks below, so they are gone
    // even when this call then writes nothing.
    TS_ASSERT_MAIN_THREAD();
    // A burst of changes asked for several deferred saves; this one writes them all.
    platform::cancelDelayedPerforms(this, kSave);
    if (TSPreferences::sharedInstance()->shouldUseFakeContent() || !isCurrentUser() || isDuringReset_)
        return;

    saveTessaryAccount();
    saveAccounts();
    archiveRecordsToPath(
        mutableTOCSections_, tocSectionsArchivePath(), QStringLiteral("Couldn't save TOC sections to %@"));

    const auto store = defaults();
    store->setBool(kCoverStoriesHiddenKey, coverStoriesHidden_);
    store->setBool(kFacebookLikeSharingPromptAlreadyShownKey, facebookLikeSharingPromptAlreadyShown_);
    store->setBool(kFacebookLikeSharingEnabledKey, facebookLikeSharingEnabled_);

    saveMagazines();
    saveContributorMagazines();
    saveMutedAuthors();
    saveHiddenURLStrings();
    saveHiddenMagazineIdentifiers();

    // Anything but a dictionary is replaced by an empty one, so the file always passes the check
    // in loadCurrentUser().
    archiveValueToPath(
        unknownValuesForKeys_.isDictionary() ? unknownValuesForKeys_ : platform::Value::Dictionary().build(),
        unknownValuesForKeysArchivePath(), QStringLiteral("Couldn't save unknown user dictionary to %@"));
}

void TSUser::loadTOCSections()
{
    // Without a readable file the list in memory is kept; records that are not sections are left
    // out.
    if (const auto records = unarchiveRecordsAtPath(tocSectionsArchivePath(), sectionArchiveClassNames())) {
        mutableTOCSections_.clear();
        for (const auto& record : *records)
            if (auto section = std::dynamic_pointer_cast<TSSection>(record))
                mutableTOCSections_.push_back(std::move(section));
    }
    // Tests the resulting list and not the file, so an archive without a single section also leads
    // to the migration.
    if (mutableTOCSections_.empty())
        migrateLegacySectionPages();
    // Keeps the first of each section.
    platform::OrderedSet<std::shared_ptr<TSSection>> unique(
        mutableTOCSections_.begin(), mutableTOCSections_.end());
    mutableTOCSections_ = unique.elements();
    removeTOCSectionWithZeroLengthIdentifiers();
}

void TSUser::loadMagazines()
{
    if (const auto records = unarchiveRecordsAtPath(magazinesArchivePath(), sectionArchiveClassNames())) {
        // Collected in a local list, so the user's magazines change only when an archive was read.
        // A root of the wrong kind counts as an empty list and clears them.
        SectionList magazines;
        for (const auto& record : *records)
            if (auto section = std::dynamic_pointer_cast<TSSection>(record))
                magazines.push_back(std::move(section));
        platform::OrderedSet<std::shared_ptr<TSSection>> unique(magazines.begin(), magazines.end());
        mutableMagazines_ = unique.elements();
    }
}

void TSUser::loadContributorMagazines()
{
    // These are taken over in file order, without the removal of duplicates that the user's own
    // magazines go through.
    if (const auto records
        = unarchiveRecordsAtPath(contributorMagazinesArchivePath(), sectionArchiveClassNames())) {
        contributorMagazines_.clear();
        for (const auto& record : *records)
            if (auto section = std::dynamic_pointer_cast<TSSection>(record))
                contributorMagazines_.push_back(std::move(section));
    }
}

void TSUser::postNotification(const QString& name, const platform::Value& userInfo)
{
    platform::NotificationCenter::defaultCenter().post(name, sharedFrom(this), userInfo);
}

// Writes to the standard defaults at once instead of waiting for a deferred save. The shared
// defaults are copied from the standard ones, so the value has to be stored there first.
void TSUser::writeDefault(const QString& key, const platform::Value& value, bool copyToSharedDefaults)
{
    const auto store = defaults();
    store->setObject(key, value);
    store->synchronize();
    if (!copyToSharedDefaults)
        return;
    if (const auto shared = sharedUserDefaults()) {
        copySharedValuesFromStandardUserDefaults(shared.get());
        shared->synchronize();
    }
}

// --- Setters that persist
// ------------------------------------------------------------------------------------

void TSUser::setUserId(std::uint32_t userId)
{
    if (userId == userId_)
        return;
    // The field changes for any user, the stored id only for the current one; setCurrentUser()
    // writes the id of a user that becomes current later.
    userId_ = userId;
    if (isCurrentUser())
        writeDefault(kUserIDKey, platform::Value(userId), true);
}

void TSUser::setTessaryAccountRevisionID(const QString& revisionID)
{
    // QString treats null and "" as equal in a comparison. The null test lets a first revision of
    // "" through when none is set; on the comparison alone it would be taken for no change.
    if (!tessaryAccountRevisionID_.isNull() && tessaryAccountRevisionID_ == revisionID)
        return;
    tessaryAccountRevisionID_ = revisionID;
    if (isCurrentUser())
        writeDefault(
            kRevisionIDKey, revisionID.isNull() ? platform::Value() : platform::Value(revisionID), false);
}

void TSUser::setTenaciousUUID(const QString& uuid)
{
    // Both null states are compared as well as the text, so a change between null and "" counts as
    // a change and is stored.
    if (uuid.isNull() == tenaciousUUID_.isNull() && uuid == tenaciousUUID_)
        return;
    tenaciousUUID_ = uuid;
    if (isCurrentUser())
        writeDefault(kTenaciousUUIDKey, uuid.isNull() ? platform::Value() : platform::Value(uuid), true);
}

void TSUser::setFacebookLikeSharingPromptAlreadyShown(bool shown)
{
    if (shown == facebookLikeSharingPromptAlreadyShown_)
        return;
    facebookLikeSharingPromptAlreadyShown_ = shown;
    // The field is already set at this point: during loading or a reset the value is taken over,
    // but neither scheduled for saving nor announced.
    if (!shouldSaveAndNotify())
        return;
    tryDeferredSave();
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSetFacebookLikeSharingPromptAlreadyShownNotification);
}

void TSUser::setFacebookLikeSharingEnabled(bool enabled)
{
    if (enabled == facebookLikeSharingEnabled_)
        return;
    facebookLikeSharingEnabled_ = enabled;
    if (!shouldSaveAndNotify())
        return;
    // Only schedules the write; save() puts the flag into the defaults together with the other
    // settings, so observers may be told before it is stored.
    tryDeferredSave();
    platform::NotificationCenter::defaultCenter().post(kTSUserDidSetFacebookLikeSharingEnabledNotification);
}

void TSUser::setQuickPickCrossPostServiceIdentifiers(const QStringList& identifiers)
{
    // The comparison respects order, so the same services in another order count as a change and
    // are written again.
    if (identifiers == quickPickCrossPostServiceIdentifiers_)
        return;
    quickPickCrossPostServiceIdentifiers_ = identifiers;
    if (!isCurrentUser())
        return;
    platform::Value::Array array;
    for (const auto& identifier : identifiers)
        array.append(identifier);
    writeDefault(kCrossPostServiceIdentifiersKey, array.build(), false);
}

bool TSUser::isFirstLaunchLightboxAlreadyShown() const
{
    // Read from the defaults on each call, with no field behind it, so the answer does not depend
    // on which user instance is asked.
    return defaults()->boolForKey(kFirstLaunchLightboxAlreadyShownKey);
}

void TSUser::setFirstLaunchLightboxAlreadyShown(bool shown)
{
    if (shown == isFirstLaunchLightboxAlreadyShown() || !isCurrentUser())
        return;
    writeDefault(kFirstLaunchLightboxAlreadyShownKey, platform::Value(shown), false);
}

void TSUser::setUnknownValuesForKeys(const platform::Value& values)
{
    // Keeps the field a dictionary whatever is passed in. Nothing is written here; the next save()
    // stores it.
    unknownValuesForKeys_ = values.isDictionary() ? values : platform::Value::Dictionary().build();
}

// --- Notification handlers
// -----------------------------------------------------------------------------------

void TSUser::userDidChangeSetting(const platform::Notification& notification)
{
    // Each living TSUser observes this notification, and only the current one may act on it.
    if (!isCurrentUser())
        return;
    const QString name = notification.userInfo().value(QStringLiteral("settingName")).toString();
    // Goes through the setter, so a settings change is saved and announced like any other, and a
    // repeated value does nothing.
    if (name == QStringLiteral("facebookLikeSharingEnabled"))
        setFacebookLikeSharingEnabled(notification.userInfo().value(QStringLiteral("newValue")).toBool());
    else if (name == QStringLiteral("DebugDefaultMagazinesGroup"))
        tryConfigureDefaultMagazines(nullptr, true);
}

void TSUser::sectionIdentifierDidChange(const platform::Notification&)
{
    // The section's new identifier must reach the files even while the user is loading.
    performAfterDelayedSaveWhenCurrent();
}

// Does without the initialisation and reset tests of tryDeferredSave(). That allows a request made
// while loading to be carried out after the delay; save() still refuses to write during a reset.
void TSUser::performAfterDelayedSaveWhenCurrent()
{
    if (isCurrentUser())
        platform::performAfterDelay(weakFrom(this), kSave, kDeferredSaveDelay);
}

void TSUser::feedFetchDidRemoveSectionIdentifier(const platform::Notification& notification)
{
    // The removed section goes only if its replacement is in the table of contents. When "a" is
    // dropped in favour of "b" and "b" is not listed, "a" stays; otherwise the user would lose the
    // section altogether.
    const auto info = notification.userInfo();
    if (info.value(kFeedFetchRemainingSectionIdentifierKey).toString().isEmpty()
        || !tocSectionForIdentifier(info.value(kFeedFetchRemainingSectionIdentifierKey).toString()))
        return;
    removeTOCSectionWithIdentifier(info.value(kFeedFetchRemovedSectionIdentifierKey).toString());
}
