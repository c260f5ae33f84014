// TSUser, part of: the user as a server dictionary, and the legacy migration.

#include "user/TSUser.h"

#include "foundation/DeviceUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"
#include "foundation/URLUtility.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"
#include "net/TSHTTPRequest.h"
#include "user/TSABTest.h"
#include "user/TSAccount.h"
#include "user/TSArchivedCollection.h"

#include "platform/base/CookieStorage.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <map>

namespace {

// Builds a user from the dictionary the server sends, applies the experiments it lists, resets the
// current user, and carries an earlier table of contents over into the current one. These paths
// share the standard user defaults. Experiments are applied while userFromDictionary is still
// filling the user, before accounts and magazines are added. A reset reads the old identity from
// the defaults before erasing it, because the notification and the server requests at its end
// still need it. The migration deletes its sources as it reads them, so a second run finds
// nothing.
const QString kSimplePhoneUIExperimentId = QStringLiteral("43");
const QString kRemoveServiceMethod = QStringLiteral("v1/users/removeService");

std::shared_ptr<platform::UserDefaults> dictionaryDefaults()
{
    return platform::UserDefaults::standard();
}

// A string value, or a number's decimal text; null for anything else.
QString stringValue(const platform::Value& value)
{
    // Identifiers and revisions go through here, so an id given as the number 12 and one given as
    // the string "12" compare equal afterwards.
    if (value.isString())
        return value.toString();
    if (value.isNumber())
        return value.numberString();
    return QString();
}

std::shared_ptr<TSSection> sectionFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    return TSModelObject::createWithDictionary<TSSection>(dictionary);
}

TSUser::SectionList sectionsFromArray(const platform::Value& array)
{
    TSUser::SectionList sections;
    for (const auto& element : array.elements())
        if (auto section = sectionFromDictionary(element))
            sections.push_back(std::move(section));
    return sections;
}

TSUser::AuthorSet authorSetFromArray(const platform::Value& array)
{
    TSUser::AuthorSet set;
    for (const auto& author : array.elements())
        if (author.isDictionary())
            set.add(author);
    return set;
}

platform::OrderedSet<QString> stringSetFromArray(const platform::Value& array)
{
    platform::OrderedSet<QString> set;
    for (const auto& string : array.elements())
        if (string.isString())
            set.add(string.toString());
    return set;
}

// Sections of a legacy list archive whose entries are sections or pages (lists) of sections.
void appendLegacySections(
    const std::vector<std::shared_ptr<platform::Coding>>& records, TSUser::SectionList& into)
{
    // The recursion flattens pages in place, so the reading order survives: S1, [S2, S3], S4
    // becomes S1, S2, S3, S4. A record of another class, or a null one, fails both casts and is
    // skipped.
    for (const auto& record : records) {
        if (auto section = std::dynamic_pointer_cast<TSSection>(record))
            into.push_back(std::move(section));
        else if (auto page = std::dynamic_pointer_cast<TSArchivedCollection>(record))
            appendLegacySections(page->records(), into);
    }
}

// Asks the server to forget the authorizations of the services, on behalf of the user the
// identity names, and reports once every answer is in: true when all succeeded.
void removeServerAuthorizations(const QStringList& services, const QString& tenaciousUUID,
    std::uint32_t userId, const TSUser::ResetCompletion& completion)
{
    if (services.isEmpty()) {
        if (completion)
            completion(true);
        return;
    }
    struct Progress {
        qsizetype remaining;
        bool failed = false;
        TSUser::ResetCompletion completion;
    };
    // The count is set to the full number before the first request starts, so an early answer
    // can't bring it to zero while others are still to be sent. With three services and one
    // failure it goes 3, 2, 1, 0, and the last answer calls the completion once, with false.
    auto progress = std::make_shared<Progress>(Progress { services.size(), false, completion });
    for (const auto& service : services) {
        const auto url = TSHTTPRequest::urlWithMethodName(kRemoveServiceMethod,
            platform::Value::Dictionary { { QStringLiteral("service"), service } }.build(), true,
            tenaciousUUID, userId);
        auto request = TSHTTPRequest::requestWithURL(url);
        request->beginWithCompletionBlock([progress, service](const TSHTTPRequest::Pointer& done) {
            if (done->error() || done->hasErrorStatusCode()) {
                TS_LOG_ERROR(platform::format(
                    QStringLiteral("Couldn't remove the server's authorization for %@: %@"), service,
                    done->error() ? done->error()->description() : QString::number(done->statusCode())));
                progress->failed = true;
            }
            if (--progress->remaining == 0 && progress->completion)
                progress->completion(!progress->failed);
        });
    }
}

} // namespace

// The keys of a user state's data that userFromDictionary doesn't set aside in
// unknownValuesForKeys_. A key added to the format needs an entry here too, or its value is also
// kept as unknown. The list is built on the first call and the returned reference stays valid.
const QStringList& TSUser::knownUserDictionaryKeys()
{
    static const QStringList keys { QStringLiteral("tocSections"), QStringLiteral("magazines"),
        QStringLiteral("contributorMagazines"), QStringLiteral("coverStoriesHidden"),
        QStringLiteral("facebookLikeSharingPromptAlreadyShown"), QStringLiteral("facebookLikeSharingEnabled"),
        QStringLiteral("pushNotificationSettings"), QStringLiteral("mutedAuthors"),
        QStringLiteral("mutedAuthorsForSectionIdentifiers"), QStringLiteral("hiddenURLStrings"),
        QStringLiteral("hiddenMagazineIdentifiers") };
    return keys;
}

// --- The user from the server's dictionary
// -------------------------------------------------------------------

std::shared_ptr<TSUser> TSUser::userFromDictionary(const platform::Value& dictionary)
{
    auto user = create();
    user->userId_ = dictionary.value(QStringLiteral("userid")).toUInt32();
    const QString name = dictionary.value(QStringLiteral("name")).toString();

    const auto experiments = dictionary.value(QStringLiteral("experiments"));
    // Anything but a dictionary is replaced by an empty value, which updateExperimentsWithDict
    // rejects at once, so such an answer leaves the running tests and the interface preferences as
    // they were.
    const auto taken = experiments.isDictionary() ? experiments : platform::Value();
    dictionaryDefaults()->setObject(kUserExperimentsKey, taken);
    user->updateExperimentsWithDict(taken);

    // An absent readLater isn't the same as false: it picks the overload of tryAddAccount that
    // takes no flag. The user's name is filled in before the account is handed over, so
    // tryAddAccount already sees it.
    const auto addAccounts = [&](const QString& key, std::optional<bool> readLater) {
        for (const auto& entry : dictionary.value(key).elements()) {
            if (!entry.isDictionary())
                continue;
            auto account = TSModelObject::createWithDictionary<TSAccount>(entry);
            if (account->fullName().isEmpty())
                account->setFullName(name);
            if (readLater)
                user->tryAddAccount(account, *readLater);
            else
                user->tryAddAccount(account);
        }
    };
    addAccounts(QStringLiteral("myServices"), std::nullopt);
    addAccounts(QStringLiteral("myReadLaterServices"), true);

    user->addMagazines(sectionsFromArray(dictionary.value(QStringLiteral("magazines"))));
    user->setContributorMagazines(
        sectionsFromArray(dictionary.value(QStringLiteral("contributorMagazines"))));

    // Only states of type "user" are read. Should there be several, the sections of each are
    // passed on in turn, whereas the revision, the flags, the mutes and the hidden items of the
    // last one replace the earlier.
    for (const auto& state : dictionary.value(QStringLiteral("states")).elements()) {
        if (state.value(QStringLiteral("type")).toString() != QStringLiteral("user"))
            continue;
        user->setTessaryAccountRevisionID(stringValue(state.value(QStringLiteral("revision"))));
        const auto data = state.value(QStringLiteral("data"));

        user->addTOCSections(sectionsFromArray(data.value(QStringLiteral("tocSections"))));
        user->setCoverStoriesHidden(data.value(kCoverStoriesHiddenKey).toBool());
        user->setFacebookLikeSharingPromptAlreadyShown(
            data.value(kFacebookLikeSharingPromptAlreadyShownKey).toBool());
        user->setFacebookLikeSharingEnabled(data.value(kFacebookLikeSharingEnabledKey).toBool());
        // A paged table of contents is an array of arrays; the pages are joined first, so [[S1,
        // S2], [S3]] reaches addTOCSections in a single call as S1, S2, S3.
        if (data.contains(QStringLiteral("tocSectionPages"))) {
            SectionList flattened;
            for (const auto& page : data.value(QStringLiteral("tocSectionPages")).elements()) {
                const auto sections = sectionsFromArray(page);
                flattened.insert(flattened.end(), sections.begin(), sections.end());
            }
            user->addTOCSections(flattened);
        }
        const auto overflow = data.value(QStringLiteral("overflowSections"));
        if (!overflow.isEmpty())
            user->addTOCSections(sectionsFromArray(overflow));

        user->mutableGloballyMutedAuthors_ = authorSetFromArray(data.value(kMutedAuthorsKey));
        user->mutableMutedAuthorsForSectionIdentifiers_.clear();
        for (const auto& [identifier, authors] : data.value(kMutedAuthorsForSectionIdentifiersKey).entries())
            user->mutableMutedAuthorsForSectionIdentifiers_[identifier]
                = std::make_shared<AuthorSet>(authorSetFromArray(authors));
        user->mutableHiddenURLStrings_ = stringSetFromArray(data.value(kHiddenURLStringsKey));
        user->mutableHiddenMagazineIdentifiers_
            = stringSetFromArray(data.value(kHiddenMagazineIdentifiersKey));

        // Values under keys that knownUserDictionaryKeys doesn't name are kept as they came
        // instead of being lost. For data holding hiddenURLStrings and a key "x", only "x" ends up
        // in unknownValuesForKeys_.
        platform::Value::Dictionary unknown;
        for (const auto& [key, value] : data.entries())
            if (!knownUserDictionaryKeys().contains(key))
                unknown.set(key, value);
        user->unknownValuesForKeys_ = std::move(unknown).build();
    }
    return user;
}

// --- Experiments ------------------------------------------------------------------------------------------

void TSUser::updateExperimentsWithDict(const platform::Value& experiments)
{
    // Returning here leaves everything alone, the pending interface flags and the default
    // magazines included. An empty dictionary does go on: it means membership in no group, which
    // can switch the simple interface off.
    if (!experiments.isDictionary())
        return;
    std::map<QString, std::shared_ptr<TSABTest>> client;
    // The running tests, in the order the server listed them.
    std::vector<std::pair<QString, std::shared_ptr<TSABTest>>> running;
    // Replaces a test with the same identifier where it stands, so an identifier occurs once and
    // keeps its first position; a new one goes to the end.
    const auto setRunning = [&](const QString& identifier, std::shared_ptr<TSABTest> test) {
        for (auto& entry : running)
            if (entry.first == identifier) {
                entry.second = std::move(test);
                return;
            }
        running.emplace_back(identifier, std::move(test));
    };
    for (const auto& [identifier, entry] : experiments.entries()) {
        // An entry that describes no test is no test.
        if (!entry.isDictionary())
            continue;
        auto test = TSABTest::abTestWithId(identifier, entry);
        if (test->isClientExperiment())
            client[identifier] = std::move(test);
        else
            setRunning(identifier, std::move(test));
    }

    const auto preferences = TSPreferences::sharedInstance();
    const auto simpleTest
        = client.count(kSimplePhoneUIExperimentId) ? client[kSimplePhoneUIExperimentId] : nullptr;
    // Groups "3" and "4" of this experiment get the simple interface. Another group, or no such
    // test at all, leads to the else branch below.
    const bool inGroup = simpleTest
        && (simpleTest->groupId() == QStringLiteral("3") || simpleTest->groupId() == QStringLiteral("4"));
    const bool simple = preferences->isSimplePhoneUIEnabled();
    const bool finished = preferences->isFirstLaunchSetupFinished();
    // The switch happens at once only while the first-launch setup is unfinished; later it's left
    // pending. For group "3" with the simple interface off and setup finished, the enabling flag
    // is set and the test isn't added to the running ones, since its interface isn't in use yet.
    if (inGroup) {
        if (simple) {
            setRunning(kSimplePhoneUIExperimentId, simpleTest);
        } else if (finished) {
            // The interface changes at the next launch, never under the user's hands.
            preferences->setSimplePhoneUIEnablingPending(true);
        } else {
            preferences->setSimplePhoneUIEnabled(true);
            setRunning(kSimplePhoneUIExperimentId, simpleTest);
        }
        // Membership cancels a switch-off left pending by an earlier answer; the other branch
        // cancels a pending switch-on in the same way. The two flags therefore never both remain
        // set after this block.
        preferences->setSimplePhoneUIDisablingPending(false);
    } else {
        if (simple) {
            if (finished)
                preferences->setSimplePhoneUIDisablingPending(true);
            else
                preferences->setSimplePhoneUIEnabled(false);
        }
        preferences->setSimplePhoneUIEnablingPending(false);
    }
    client.erase(kSimplePhoneUIExperimentId);

    const QString defaultMagazinesExperiment
        = dictionaryDefaults()->stringForKey(QStringLiteral("UserExperimentDefaultMagazines"));
    const QString active = currentlyActiveDefaultMagazinesExperimentId();
    // A hard reset is asked for when an experiment is active and the stored identifier names a
    // different one: active "7" with stored "8" gives true, "7" with "7" gives false, and no
    // active experiment gives false whatever is stored.
    const bool hardReset = !active.isEmpty() && !TSObjectsEqual(active, defaultMagazinesExperiment);
    std::shared_ptr<TSABTest> defaultMagazinesTest;
    // The stored identifier counts only if this dictionary lists it as a client experiment;
    // otherwise tryConfigureDefaultMagazines receives null.
    if (!defaultMagazinesExperiment.isNull() && client.count(defaultMagazinesExperiment))
        defaultMagazinesTest = client[defaultMagazinesExperiment];
    tryConfigureDefaultMagazines(defaultMagazinesTest, hardReset);

    // A dictionary without running tests keeps the previous list; otherwise the new list replaces
    // it whole, in the order built above.
    if (!running.empty()) {
        runningTests_.clear();
        for (auto& entry : running)
            runningTests_.push_back(std::move(entry.second));
    }
}

// Returns no value, rather than an empty list, when nothing runs, so callers have to check before
// using the result.
std::optional<QStringList> TSUser::runningTestsUsageIdentifiers() const
{
    if (runningTests_.empty())
        return std::nullopt;
    QStringList identifiers;
    for (const auto& test : runningTests_)
        identifiers.append(test->usageId());
    return identifiers;
}

// --- Reset
// ---------------------------------------------------------------------------------------------------

void TSUser::resetUserAndTOCSections(bool resetTOCSections)
{
    resetUserAndTOCSections(resetTOCSections, true, true, nullptr);
}

// Signs the current user out and erases what is kept for them. Magazines, mutes, hidden items,
// cookies and accounts go in any case; the table of contents and the preferences erased with it go
// only with resetTOCSections. The completion reports on the server requests alone, and is called
// with true before this returns if there are none to send.
void TSUser::resetUserAndTOCSections(bool resetTOCSections, bool removeServerAuthTokens,
    bool postResetNotification, const std::shared_ptr<TSAccount>& removedTessaryAccount,
    ResetCompletion completion)
{
    const auto user = currentUser();
    TS_LOG_INFO(platform::format(QStringLiteral("Resetting current user %@, removed tessary account %@ "
                                                "(resetTOCSections = %d, removeServerAuthTokens = %d, "
                                                "postResetNotification = %d)"),
        user->description(),
        removedTessaryAccount ? removedTessaryAccount->description() : QStringLiteral("(null)"),
        resetTOCSections ? 1 : 0, removeServerAuthTokens ? 1 : 0, postResetNotification ? 1 : 0));
    // Has to come before the accounts are removed, since it's what keeps their sign-outs silent;
    // endResettingUser ends that state after the last of them.
    user->beginResettingUser();

    const auto store = dictionaryDefaults();
    const std::uint32_t removedUserId = static_cast<std::uint32_t>(store->integerForKey(kUserIDKey));
    store->setInteger(kUserIDKey, 0);
    resetHashedUniqueIdentifier();
    store->removeObjectForKey(kRevisionIDKey);
    const QString removedUUID = store->stringForKey(kTenaciousUUIDKey);
    store->removeObjectForKey(kTenaciousUUIDKey);
    store->removeObjectForKey(kUserExperimentsKey);

    if (resetTOCSections) {
        user->removeTOCSections(user->tocSections());
        removeFileAtPath(tocSectionsArchivePath());
        removeFileAtPath(unknownValuesForKeysArchivePath());
        for (const auto& key : { kCoverStoriesHiddenKey, kFacebookLikeSharingPromptAlreadyShownKey,
                 kFacebookLikeSharingEnabledKey, kCrossPostServiceIdentifiersKey })
            store->removeObjectForKey(key);
    }

    removeFileAtPath(magazinesArchivePath());
    removeFileAtPath(contributorMagazinesArchivePath());
    for (const auto& key : { kMutedAuthorsKey, kMutedAuthorsForSectionIdentifiersKey, kHiddenURLStringsKey,
             kHiddenMagazineIdentifiersKey })
        store->removeObjectForKey(key);

    deleteAllCookies(platform::CookieStorage::sharedHTTPCookieStorage());

    if (const auto own = user->tessaryAccount_) {
        user->removeAccount(own, false);
        user->tessaryAccount_ = nullptr;
    }
    removeFileAtPath(tessaryAccountArchivePath());

    // The sign-outs of a resetting user tell no observer, so the server's authorizations are
    // removed here rather than by whoever listens for sign-outs.
    QStringList servicesToForget;
    // The loop runs over a copy, because removing accounts from mutableAccounts_ while iterating
    // over it would invalidate the iterators.
    const AccountList accounts = user->mutableAccounts_;
    for (const auto& account : accounts) {
        if (removeServerAuthTokens && account && !servicesToForget.contains(account->serviceName()))
            servicesToForget.append(account->serviceName());
        user->removeAccount(account, removeServerAuthTokens);
    }
    removeFileAtPath(accountArchivePath());

    store->removeObjectForKey(kRecentContactSectionIdentifiersKey);
    store->removeObjectForKey(kLastContactFetchTimeKey);
    removeFileAtPath(contactsJSONPath());
    store->synchronize();
    if (const auto shared = sharedUserDefaults()) {
        copySharedValuesFromStandardUserDefaults(shared.get());
        shared->synchronize();
    }

    user->endResettingUser();
    if (user->isCurrentUser())
        dropCurrentUser();

    if (postResetNotification) {
        platform::Value::Dictionary info;
        if (removedTessaryAccount)
            info.set(kTSUserDidResetTessaryAccountKey,
                platform::Value(std::static_pointer_cast<platform::Object>(removedTessaryAccount)));
        if (!removedUUID.isEmpty())
            info.set(kTSUserDidResetRemovedTUUIDKey, removedUUID);
        info.set(kTSUserDidResetRemovedUserIDKey, platform::Value(removedUserId));
        platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification, {}, info.build());
    }
    removeServerAuthorizations(servicesToForget, removedUUID, removedUserId, completion);
}

// --- Migration of earlier versions' table of contents -----------------------------------------------------

void TSUser::migrateLegacySectionPages()
{
    // The old lists are read into locals and their keys removed straight away, so the migration
    // can't repeat at a later launch, whatever becomes of the single entries.
    const auto store = dictionaryDefaults();
    const auto categories = store->arrayForKey(QStringLiteral("categories"));
    auto pages = store->arrayForKey(QStringLiteral("sectionPages"));
    store->removeObjectForKey(QStringLiteral("categories"));
    store->removeObjectForKey(QStringLiteral("sectionPages"));
    const auto ordered = store->arrayForKey(QStringLiteral("orderedSectionIdentifiers"));
    // The flat list of identifiers counts only where there are no pages. It's wrapped as a single
    // page, ["5", "6"] becoming [["5", "6"]], so the loops below handle both forms.
    if (pages.isEmpty() && ordered.isArray())
        pages = platform::Value::Array { ordered }.build();
    store->removeObjectForKey(QStringLiteral("orderedSectionIdentifiers"));

    const auto catalogue = TSServiceCatalogue::shared();
    SectionList found;
    for (const auto& page : pages.elements()) {
        for (const auto& entry : page.elements()) {
            const QString identifier = stringValue(entry);
            std::shared_ptr<TSSection> section;
            // A service known to the catalogue wins over a category. Where this user has an
            // account for it, the section is built for that account, so the accounts need to be in
            // place before the migration runs.
            if (const auto service
                = catalogue && !identifier.isEmpty() ? catalogue->serviceWithId(identifier) : nullptr) {
                const auto account = accountWithName(identifier);
                section
                    = account ? TSSection::sectionForAccount(account) : TSSection::sectionForService(service);
            } else {
                // The remaining identifiers are matched against the remoteid of the old
                // categories, and the first match supplies the section. The null check keeps an
                // entry without a usable identifier from matching a category that has no remoteid.
                for (const auto& category : categories.elements())
                    if (stringValue(category.value(QStringLiteral("remoteid"))) == identifier
                        && !identifier.isNull()) {
                        section = sectionFromDictionary(category);
                        break;
                    }
            }
            if (section)
                found.push_back(std::move(section));
            else
                TS_ASSERTION_FAILURE(platform::format(
                    QStringLiteral("Could not migrate legacy section with identifier %@"), identifier));
        }
    }

    const auto legacyClasses = sectionArchiveClassNames();
    // The archives are read after the defaults, so their sections follow; pages come before the
    // overflow. Each file is deleted even if it couldn't be read, which means there's one attempt
    // only.
    if (const auto records = unarchiveRecordsAtPath(legacyTOCSectionPagesArchivePath(), legacyClasses))
        appendLegacySections(*records, found);
    removeFileAtPath(legacyTOCSectionPagesArchivePath());
    if (const auto records = unarchiveRecordsAtPath(legacyOverflowSectionsArchivePath(), legacyClasses))
        appendLegacySections(*records, found);
    removeFileAtPath(legacyOverflowSectionsArchivePath());

    if (found.empty())
        return;
    // Appended as they are: the rest of the load drops duplicates and sections without identifier.
    mutableTOCSections_.insert(mutableTOCSections_.end(), found.begin(), found.end());
    didMigrateLegacyUser_ = true;
}
