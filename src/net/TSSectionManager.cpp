/*
 * Loads the content guide and the popular searches from JSON files on first request and keeps the
 * results until a notification reports a new file. Guide data passes through three stages, each
 * cached in its own member: the raw groups, the groups that fit this device, and those groups
 * split by subhead. Reading the guide also selects the edition in use, which has its own mutex and
 * its own copy in the user defaults. The first-launch functions keep no cache: a default list from
 * a bundle is turned into section objects, and conditional rules from the preferences are then
 * inserted into it by index.
 */
#include "net/TSSectionManager.h"

#include "net/TSAddressBookAccess.h"
#include "net/TSConfigUpdater.h"
#include "net/TSSectionCache.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/BundleUtility.h"
#include "foundation/CollectionUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/LocaleUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <limits>

using platform::Value;

namespace {

// Name of a stored user default: renaming it would orphan the edition already saved on a device.
const QString kSelectedEditionDefault = QStringLiteral("SelectedContentGuideEdition");
// Used at two levels: the guide file's top-level list of groups, and each group's own list of
// sections.
const QString kSections = QStringLiteral("sections");
const QString kTessaryService = QStringLiteral("tessary");

// --- which groups and sections this device gets ---------------------------------------------------

// Whether the list under the key is absent or empty, or holds the value ignoring case.
bool listAdmits(const Value& dictionary, const QString& key, const QString& value)
{
    const Value list = dictionary.value(key);
    // A value that is not an array counts as no restriction, the same as a missing key.
    if (!list.isArray() || list.isEmpty())
        return true;
    return std::any_of(list.elements().begin(), list.elements().end(), [&](const Value& element) {
        return element.isString() && element.toString().compare(value, Qt::CaseInsensitive) == 0;
    });
}

// Both bounds are inclusive, and a missing one leaves that side open. With format version 8, a
// minVersion of 8 is admitted, while a minVersion of 9 or a maxVersion of 7 is refused.
bool versionAdmits(const Value& dictionary)
{
    const std::uint32_t minimum = unsignedIntegerForKey(dictionary, QStringLiteral("minVersion"), 0);
    const std::uint32_t maximum = unsignedIntegerForKey(
        dictionary, QStringLiteral("maxVersion"), std::numeric_limits<std::uint32_t>::max());
    return minimum <= TSSectionManager::kContentGuideFormatVersion
        && maximum >= TSSectionManager::kContentGuideFormatVersion;
}

// All three tests must pass. Groups and sections go through the same test, so a section can be
// refused inside a group that was admitted.
bool appliesHere(const Value& dictionary, const QString& language, const QString& locale)
{
    return listAdmits(dictionary, QStringLiteral("languages"), language)
        && listAdmits(dictionary, QStringLiteral("locales"), locale) && versionAdmits(dictionary);
}

Value filteredGroups(const Value& groups)
{
    const QString language = ts_currentUserPreferredLanguage();
    const QString locale = ts_currentLocaleIdentifier();
    Value::Array available;
    for (const Value& group : groups.elements()) {
        if (!group.isDictionary() || !appliesHere(group, language, locale))
            continue;
        const Value sections = group.value(kSections);
        Value::Array kept;
        // Entries that are not dictionaries count as failed too, so they are stripped along with
        // the sections meant for other devices.
        std::size_t failed = 0;
        for (const Value& section : sections.elements()) {
            if (section.isDictionary() && appliesHere(section, language, locale))
                kept.append(section);
            else
                ++failed;
        }
        // A group goes when nothing in it survived; a group whose list was empty from the start
        // goes as well, since 0 >= 0. One with a pageKey stays even with no sections left.
        if (!group.contains(QStringLiteral("pageKey")) && failed >= sections.size()) {
            TS_LOG_VERBOSE(QStringLiteral("Skipping group because we removed all sections."));
            continue;
        }
        // Nothing was removed, so the group is passed on as it is, without building a copy.
        if (failed == 0) {
            available.append(group);
            continue;
        }
        // Replaces the section list alone; title, pageKey and any other entries carry over. A
        // group of three sections with one refused comes out with the other two in their old
        // order.
        Value::Dictionary copy(group);
        copy.set(kSections, std::move(kept).build());
        available.append(std::move(copy).build());
    }
    return std::move(available).build();
}

// Turns each group's flat section list into a list of subgroups. Sections without a subhead come
// first wherever they stood, then one subgroup per subhead in order of first appearance. For
// example A, B (News), C, D (News), E (Tech) becomes [A, C], News [B, D], Tech [E].
Value groupsWithSubheads(const Value& groups)
{
    Value::Array regrouped;
    for (const Value& group : groups.elements()) {
        Value::Array plain;
        QStringList subheads;
        // Runs parallel to subheads: entry i collects the sections for subheads[i], so both must
        // grow together.
        std::vector<Value::Array> underSubhead;
        const Value sections = group.value(kSections);
        for (const Value& section : sections.elements()) {
            const QString subhead = stringForKey(section, QStringLiteral("subhead"));
            if (subhead.isEmpty()) {
                plain.append(section);
                continue;
            }
            // An exact, case-sensitive match, so "News" and "news" make two subgroups. Sections
            // that share a subhead are gathered even when others stand between them.
            qsizetype index = subheads.indexOf(subhead);
            if (index < 0) {
                subheads.append(subhead);
                underSubhead.emplace_back();
                index = subheads.size() - 1;
            }
            underSubhead[static_cast<std::size_t>(index)].append(section);
        }
        Value::Array subgroups;
        // The subgroup of plain sections carries no title, and it is left out altogether when each
        // section has a subhead.
        if (!plain.isEmpty())
            subgroups.append(Value::Dictionary {
                { kSections, std::move(plain).build() }, { QStringLiteral("showInline"), Value(true) } }
                                 .build());
        for (qsizetype i = 0; i < subheads.size(); ++i)
            subgroups.append(Value::Dictionary { { QStringLiteral("title"), subheads[i] },
                { kSections, std::move(underSubhead[static_cast<std::size_t>(i)]).build() },
                { QStringLiteral("showInline"), Value(true) } }
                                 .build());
        // The "sections" entry now holds subgroups instead of sections, so code that reads
        // sections straight from a group has to start from the groups before this step.
        Value::Dictionary copy(group);
        copy.set(kSections, std::move(subgroups).build());
        regrouped.append(std::move(copy).build());
    }
    return std::move(regrouped).build();
}

// --- first launch ---------------------------------------------------------------------------------

struct CarrierSource {
    std::mutex mutex;
    std::function<QString()> source;
};

// A function-local static is built on first use, and the language makes that initialization
// thread-safe.
CarrierSource& carrierSource()
{
    static CarrierSource s;
    return s;
}

QString carrierName()
{
    std::function<QString()> source;
    {
        // The function is copied under the lock and called after its release. A slow source then
        // does not block others, and a source that itself calls setCarrierNameSource does not
        // deadlock on this non-recursive mutex.
        std::lock_guard lock(carrierSource().mutex);
        source = carrierSource().source;
    }
    return source ? source() : QString();
}

// An empty stored value counts as no override, and the fallback is called just in that case.
QString overridableDefault(const QString& key, const std::function<QString()>& fallback)
{
    const QString value = platform::UserDefaults::standard()->stringForKey(key);
    return value.isEmpty() ? fallback() : value;
}

// Whether every condition the rule names holds for this device; a condition we cannot check (no
// carrier without a SIM) is passed over, and one we do not know fails the rule.
bool conditionsHold(const Value& conditions, const QHash<QString, QString>& device)
{
    // Conditions that are present but not a dictionary fail the rule, while an empty dictionary
    // holds for every device.
    if (!conditions.isDictionary())
        return false;
    // Different conditions must all hold, but within one list a single match is enough.
    // {"languages": ["en", "fr"], "devices": ["X"]} needs device X and either of the two
    // languages.
    for (const auto& [key, list] : conditions.entries()) {
        if (!device.contains(key))
            return false;
        const QString value = device.value(key);
        // This comes before the array check, so an unknown device value passes its condition
        // whatever the rule lists there.
        if (value.isEmpty())
            continue;
        if (!list.isArray())
            return false;
        // The comparison is case-sensitive here, unlike the one listAdmits makes for the content
        // guide.
        const bool listed = std::any_of(list.elements().begin(), list.elements().end(),
            [&](const Value& element) { return element.isString() && element.toString() == value; });
        if (!listed)
            return false;
    }
    return true;
}

// Gives null for anything that is not a dictionary; callers drop null results instead of storing
// them.
std::shared_ptr<TSSection> sectionFromDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return nullptr;
    return TSModelObject::createWithDictionary<TSSection>(dictionary);
}

std::shared_ptr<TSSection> serviceSection(const QString& identifier, const QString& name)
{
    // The test is for a null name, not an empty one: an empty but non-null string is still passed
    // on as the name.
    auto section = name.isNull() ? TSSection::sectionWithIdentifier(identifier)
                                 : TSSection::sectionWithIdentifier(identifier, name);
    section->setServiceName(kTessaryService);
    return section;
}

} // namespace

TSSectionManager::TSSectionManager(Key)
{
}

TSSectionManager::~TSSectionManager() = default;

std::shared_ptr<TSSectionManager> TSSectionManager::create()
{
    auto manager = std::make_shared<TSSectionManager>(Key());
    // Assigned directly, not through the setter, because this value has just come from the user
    // defaults: there is nothing to write back or announce. No lock is needed while no other
    // thread can reach the manager.
    manager->selectedContentGuideEdition_
        = platform::UserDefaults::standard()->dictionaryForKey(kSelectedEditionDefault);
    manager->observeFileNotifications();
    return manager;
}

std::shared_ptr<TSSectionManager> TSSectionManager::defaultManager()
{
    static const std::shared_ptr<TSSectionManager> shared = create();
    return shared;
}

TSConfigUpdater::ContentGuideEdition TSSectionManager::chosenEditionForConfigUpdater()
{
    const auto manager = defaultManager();
    return TSConfigUpdater::ContentGuideEdition { manager->selectedContentGuideEditionLanguage(),
        manager->selectedContentGuideEditionLocale() };
}

// The handlers capture a bare this and do not keep the manager alive. Their tokens sit in the
// member declared last, which is destroyed before the cached state the handlers touch.
void TSSectionManager::observeFileNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    observations_.push_back(center.addObserver(kTSSectionsJSONDidUpdateNotification, {},
        [this](const platform::Notification& n) { sectionsJSONDidUpdate(n); }));
    observations_.push_back(center.addObserver(kTSPopularSearchesJSONDidUpdateNotification, {},
        [this](const platform::Notification& n) { popularSearchesJSONDidUpdate(n); }));
}

QString TSSectionManager::allSectionsFilePath()
{
    return QDir(TSDocumentsDirectory()).filePath(QStringLiteral("contentGuide.json"));
}

QString TSSectionManager::popularSearchesFilePath()
{
    return QDir(TSDocumentsDirectory()).filePath(QStringLiteral("popularSearches.json"));
}

// --- content guide --------------------------------------------------------------------------------

void TSSectionManager::loadContentGuideIfNeeded()
{
    // Valid groups are the mark that the file has been read. Clearing them is what makes the next
    // call read it again.
    if (allCategoryGroupDicts_.isValid())
        return;
    const Value file = dictionaryWithJSONFile(allSectionsFilePath());
    const Value groups = file.value(kSections);
    // A missing or empty list stores nothing, so the editions and the chosen edition are untouched
    // and the next call tries the file again.
    if (!groups.isArray() || groups.isEmpty())
        return;
    allCategoryGroupDicts_ = groups;
    const Value editions = file.value(QStringLiteral("editions"));
    // An empty array, unlike an invalid value, records that the file was read and offered no
    // editions.
    contentGuideEditions_ = editions.isArray() ? editions : Value(Value::Array());
    // The first edition flagged as current wins, and it replaces whichever edition was restored
    // from the user defaults. It goes through the quiet setter, so reading a file posts no change.
    for (const Value& edition : contentGuideEditions_.elements()) {
        if (boolForKey(edition, QStringLiteral("currentEdition"))) {
            setSelectedContentGuideEdition(edition);
            return;
        }
    }
    const QString message
        = QStringLiteral("No current edition set in contentGuide.json. Available editions: %1")
              .arg(contentGuideEditions_.debugDescription());
    TS_ASSERTION_FAILURE(message);
    TS_LOG_ERROR(message);
    // Without a flagged edition, the first one listed is taken.
    setSelectedContentGuideEdition(contentGuideEditions_.at(0));
}

Value TSSectionManager::allCategoryGroupDicts()
{
    loadContentGuideIfNeeded();
    return allCategoryGroupDicts_;
}

Value TSSectionManager::contentGuideEditions()
{
    // Tests the editions, not the groups. After a download the former editions are therefore
    // returned until a request for the groups reads the new file.
    if (!contentGuideEditions_.isValid())
        loadContentGuideIfNeeded();
    return contentGuideEditions_;
}

Value TSSectionManager::selectedContentGuideEdition() const
{
    // The copy is made under the lock and returned after it. The accessors for locale, language
    // and display name all come through here, so none of them may be called while editionMutex_ is
    // held.
    std::lock_guard lock(editionMutex_);
    return selectedContentGuideEdition_;
}

QString TSSectionManager::selectedContentGuideEditionLocale() const
{
    return stringForKey(selectedContentGuideEdition(), QStringLiteral("locale"));
}

QString TSSectionManager::selectedContentGuideEditionLanguage() const
{
    return stringForKey(selectedContentGuideEdition(), QStringLiteral("language"));
}

QString TSSectionManager::selectedContentGuideEditionDisplayName() const
{
    return stringForKey(selectedContentGuideEdition(), QStringLiteral("displayName"));
}

void TSSectionManager::setSelectedContentGuideEdition(
    const Value& edition, bool shouldPostNotification, const QString& contextString)
{
    {
        // The scope ends before the notification is posted. Observers can then read the new
        // edition back through the getter without deadlocking.
        std::lock_guard lock(editionMutex_);
        // Setting the same edition again neither posts nor writes to the user defaults.
        if (edition == selectedContentGuideEdition_)
            return;
        selectedContentGuideEdition_ = edition;
    }
    if (shouldPostNotification) {
        Value::Dictionary info;
        // The "from" entry is left out when no context was given, so observers have to allow for
        // its absence.
        if (!contextString.isEmpty())
            info.set(QStringLiteral("from"), contextString);
        platform::NotificationCenter::defaultCenter().post(
            kTSContentGuideLanguageAndLocaleDidChangeNotification, platform::SenderIdentity(),
            std::move(info).build());
    }
    // Written after the post: an observer that needs the new edition has to ask the manager, since
    // the user default still holds the former one at that point.
    const auto defaults = platform::UserDefaults::standard();
    // An invalid or null edition clears the choice, which also removes the stored one, so the next
    // launch starts without an edition.
    if (edition.isValid() && !edition.isNull())
        defaults->setObject(kSelectedEditionDefault, edition);
    else
        defaults->removeObjectForKey(kSelectedEditionDefault);
    defaults->synchronize();
}

void TSSectionManager::setSelectedContentGuideEdition(const Value& edition)
{
    setSelectedContentGuideEdition(edition, false, QString());
}

Value TSSectionManager::availableSectionGroups()
{
    // Language and locale are read when the filter runs, so a later change of either shows after
    // dropContentGuide has cleared this result. When no guide could be read, nothing is cached and
    // the next call tries again.
    if (!availableSectionGroups_.isValid()) {
        const Value groups = allCategoryGroupDicts();
        if (groups.isValid())
            availableSectionGroups_ = filteredGroups(groups);
    }
    return availableSectionGroups_;
}

Value TSSectionManager::availableSectionGroupsWithSubheads()
{
    if (!availableSectionGroupsWithSubheads_.isValid()) {
        // Starts from the filtered groups, so a subhead whose sections were all refused for this
        // device gets no subgroup.
        const Value groups = availableSectionGroups();
        if (groups.isValid())
            availableSectionGroupsWithSubheads_ = groupsWithSubheads(groups);
    }
    return availableSectionGroupsWithSubheads_;
}

std::vector<std::shared_ptr<TSSection>> TSSectionManager::allAvailableNonsocialSections()
{
    std::vector<std::shared_ptr<TSSection>> sections;
    // Uses the groups without the subhead split, because there the sections stand directly under
    // each group. The groups are built on every call, and a section listed in two groups appears
    // twice.
    const Value groups = availableSectionGroups();
    for (const Value& groupDictionary : groups.elements())
        if (const auto group = TSSectionGroup::groupWithSectionsFromDict(groupDictionary))
            sections.insert(sections.end(), group->sections().begin(), group->sections().end());
    return sections;
}

// The three values derive from one another and must be cleared together. Each getter checks its
// own member first, so one left behind would go on serving the old file's groups.
void TSSectionManager::dropContentGuide()
{
    allCategoryGroupDicts_ = Value();
    availableSectionGroups_ = Value();
    availableSectionGroupsWithSubheads_ = Value();
}

void TSSectionManager::sectionsJSONDidUpdate(const platform::Notification&)
{
    // The editions and the edition in use stay until the new file is read, which selects its own.
    dropContentGuide();
}

// --- popular searches -----------------------------------------------------------------------------

Value TSSectionManager::popularSearches()
{
    if (popularSearches_.isValid())
        return popularSearches_;
    const QString path = popularSearchesFilePath();
    // An existing file is never overwritten by the shipped copy, so a downloaded version survives.
    // The directory is created first because QFile::copy does not create missing folders.
    if (!QFile::exists(path)) {
        const QString shipped = platform::Bundle::mainBundle()->pathForResource(
            QStringLiteral("popularSearches"), QStringLiteral("json"));
        if (!shipped.isEmpty()) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile::copy(shipped, path);
        }
    }
    Value searches = dictionaryWithJSONFile(path);
    // Unwraps a file whose sole key is "PopularSearches". With any other key beside it, the
    // dictionary is taken as it stands.
    if (searches.size() == 1 && searches.contains(QStringLiteral("PopularSearches")))
        searches = searches.value(QStringLiteral("PopularSearches"));
    popularSearches_ = searches;
    return popularSearches_;
}

void TSSectionManager::popularSearchesJSONDidUpdate(const platform::Notification& notification)
{
    const Value object = notification.userInfo().value(QStringLiteral("jsonObject"));
    // The notification may bring the parsed object itself, which saves reading the file. Otherwise
    // the cache is cleared, and the next request goes to the file.
    popularSearches_ = object.isDictionary() ? object : Value();
}

// --- special sections -----------------------------------------------------------------------------

std::shared_ptr<TSSection> TSSectionManager::socialPlaceholderSection()
{
    // The pointer can be read after this without a lock: call_once makes other callers wait for
    // the one creating the section and then see what it wrote. The other special sections rely on
    // the same guarantee.
    std::call_once(socialPlaceholderOnce_, [this] {
        socialPlaceholderSection_ = TSSection::sectionWithIdentifier(QStringLiteral("socialPlaceholder"));
    });
    return socialPlaceholderSection_;
}

std::shared_ptr<TSSection> TSSectionManager::coverStoriesSection()
{
    std::call_once(coverStoriesOnce_, [this] {
        // The identifier and the localized name are read once, on the first call. A later change
        // of the preference does not alter the section.
        coverStoriesSection_ = serviceSection(TSPreferences::sharedInstance()->coverStoriesFeedIdentifier(),
            TSLocString(QStringLiteral("COVER_STORIES_SECTION_NAME")));
    });
    return coverStoriesSection_;
}

std::shared_ptr<TSSection> TSSectionManager::allNotificationsSection()
{
    std::call_once(notificationsOnce_, [this] {
        allNotificationsSection_ = serviceSection(QStringLiteral("auth/tessary/curator%2Fnotifications"),
            TSLocString(QStringLiteral("CONTENT_GUIDE_NOTIFICATIONS_SECTION_DISPLAY_NAME")));
    });
    return allNotificationsSection_;
}

std::shared_ptr<TSSection> TSSectionManager::likesSection()
{
    std::call_once(likesOnce_, [this] {
        likesSection_
            = serviceSection(QStringLiteral("auth/tessary/curator%2Flikes"), QStringLiteral("My Likes"));
    });
    return likesSection_;
}

std::shared_ptr<TSSection> TSSectionManager::flipFeedSection()
{
    std::call_once(flipFeedOnce_, [this] {
        flipFeedSection_
            = serviceSection(QStringLiteral("auth/tessary/curator%2Ftimeline"), QStringLiteral("Flip Feed"));
        // Set inside the once block, so no caller can receive the section before its layout is in
        // place.
        flipFeedSection_->setBrickDictionary(Value::Dictionary { { QStringLiteral("showTitle"), Value(true) },
            { QStringLiteral("perRow"), Value(1) }, { QStringLiteral("height"), Value(350.0) },
            { QStringLiteral("width"),
                Value(796.0) } }.build());
    });
    return flipFeedSection_;
}

std::shared_ptr<TSSection> TSSectionManager::commentNotificationsSection()
{
    std::call_once(commentNotificationsOnce_, [this] {
        // With its percent escapes decoded, the last part reads
        // curator/notifications/notificationType=comment,commentMention,commentSamePost: the
        // notifications feed narrowed to three types.
        commentNotificationsSection_ = serviceSection(
            QStringLiteral(
                "auth/tessary/"
                "curator%2Fnotifications%2FnotificationType%3Dcomment%2CcommentMention%2CcommentSamePost"),
            QStringLiteral("Comments"));
    });
    return commentNotificationsSection_;
}

// --- address book ---------------------------------------------------------------------------------

std::optional<std::vector<std::shared_ptr<TSSection>>> TSSectionManager::getAddressBookSections(
    AddressBookCallback callback, bool shouldRequestAddressBookAccess, bool forceAsync)
{
    const auto addressBook = TSAddressBookAccess::shared();
    if (!addressBook)
        return std::nullopt;
    // forceAsync skips this direct answer and relies on the request below, so it brings sections
    // only together with shouldRequestAddressBookAccess.
    if (addressBook->authorizationStatus() == TSAddressBookAccess::Authorization::Granted && !forceAsync)
        return addressBook->sectionsOfAllPeople();
    if (shouldRequestAddressBookAccess) {
        // Captures the address book, not the manager, so the address book outlives the wait for
        // the user's answer. When access is refused, the callback still comes, with false and an
        // empty list.
        addressBook->requestAccess([addressBook, callback = std::move(callback)](bool granted) {
            // Built where the platform answered; handed over on the main thread.
            auto sections
                = granted ? addressBook->sectionsOfAllPeople() : std::vector<std::shared_ptr<TSSection>>();
            platform::DispatchQueue::main()->async([callback, granted, sections = std::move(sections)] {
                if (callback)
                    callback(granted, sections);
            });
        });
    }
    // No value means that the answer comes through the callback or not at all; an empty list
    // returned above means that access was granted and no people were found.
    return std::nullopt;
}

// --- first launch ---------------------------------------------------------------------------------

Value TSSectionManager::firstLaunchSectionsDictionaryForBundle(
    const std::shared_ptr<platform::Bundle>& bundle) const
{
    // A null bundle and a missing resource both give an invalid value, which the type test in
    // valueForFirstLaunchSectionsDictionaryKey treats like a missing key.
    if (!bundle)
        return Value();
    const QString name = appVariantIsChina() ? QStringLiteral("firstLaunchSections-zh")
                                             : QStringLiteral("firstLaunchSections");
    const QString path = bundle->pathForResource(name, QStringLiteral("json"));
    return path.isEmpty() ? Value() : dictionaryWithJSONFile(path);
}

Value TSSectionManager::valueForFirstLaunchSectionsDictionaryKey(const QString& key, Value::Type type) const
{
    const auto bundle = ts_currentFirstLaunchSectionsOverrideBundle();
    const Value value = firstLaunchSectionsDictionaryForBundle(bundle).value(key);
    // One test covers a missing file, a missing key and a value of the wrong type; each leads to
    // the English file. The fallback works key by key, so one list may come from the user's
    // language and another from English.
    if (value.type() == type)
        return value;
    TS_ASSERTION_FAILURE(QStringLiteral("Missing %1 key in firstLaunchSections.json for bundle=%2")
                             .arg(key, bundle ? bundle->preferredLocalizations().value(0) : QString()));
    const Value english = firstLaunchSectionsDictionaryForBundle(
        platform::Bundle::mainBundle()->localizationBundle(QStringLiteral("en")))
                              .value(key);
    // The type is checked here too, so callers get either the requested type or an invalid value.
    return english.type() == type ? english : Value();
}

Value TSSectionManager::defaultFirstLaunchPickerSectionDictionaries() const
{
    return valueForFirstLaunchSectionsDictionaryKey(
        QStringLiteral("SectionsToChooseFrom"), Value::Type::Array);
}

Value TSSectionManager::firstLaunchPickerSectionDictionaries() const
{
    return defaultFirstLaunchPickerSectionDictionaries();
}

Value TSSectionManager::firstLaunchDefaultSectionDictionariesWithCategoryPicker() const
{
    return valueForFirstLaunchSectionsDictionaryKey(
        QStringLiteral("CategoryPickerDefaultSections"), Value::Type::Array);
}

Value TSSectionManager::firstLaunchDefaultSectionDictionariesWithoutCategoryPicker() const
{
    return valueForFirstLaunchSectionsDictionaryKey(
        QStringLiteral("NoCategoryPickerDefaultSections"), Value::Type::Array);
}

Value TSSectionManager::conditionalFirstLaunchSectionDictionariesToInsertAtIndexes() const
{
    const Value rules = TSPreferences::sharedInstance()->conditionalFirstLaunchSectionDictionaries();
    Value::Array applicable;
    // No rules gives an empty array, not an invalid value, the same as when no rule applies.
    if (!rules.isArray() || rules.isEmpty())
        return std::move(applicable).build();
    // The keys are the condition names a rule may use. conditionsHold refuses any name not found
    // here, so a new kind of condition needs an entry in this table before rules can use it.
    const QHash<QString, QString> device {
        { QStringLiteral("locales"),
            overridableDefault(QStringLiteral("DebugOverrideLocale"), ts_currentLocaleIdentifier) },
        { QStringLiteral("languages"),
            overridableDefault(QStringLiteral("DebugOverrideLanguage"), ts_currentUserPreferredLanguage) },
        { QStringLiteral("devices"), ts_deviceVersion() },
        { QStringLiteral("carriers"), carrierName() },
    };
    for (const Value& rule : rules.elements()) {
        if (!rule.isDictionary())
            continue;
        // A rule without a "conditions" entry applies to every device.
        if (rule.contains(QStringLiteral("conditions"))
            && !conditionsHold(rule.value(QStringLiteral("conditions")), device))
            continue;
        const Value section = rule.value(QStringLiteral("section"));
        if (!section.isValid() || section.isNull())
            continue;
        applicable.append(Value::Dictionary {
            { QStringLiteral("index"), Value(integerForKey(rule, QStringLiteral("index"))) },
            { QStringLiteral("section"),
                section } }.build());
    }
    return std::move(applicable).build();
}

void TSSectionManager::addConditionalFirstLaunchSectionsToFirstLaunchSections(
    std::vector<std::shared_ptr<TSSection>>& sections) const
{
    // Each index counts in the list as it stands by then, earlier insertions included. With [A, B,
    // C], X at 1 and then Y at 2 give [A, X, Y, B, C].
    const Value entries = conditionalFirstLaunchSectionDictionariesToInsertAtIndexes();
    for (const Value& entry : entries.elements()) {
        const auto section = sectionFromDictionary(entry.value(QStringLiteral("section")));
        if (!section)
            continue;
        // Checks the list as it has grown so far, so a section named by two rules is inserted
        // once. A rule skipped here does not shift the positions of later ones.
        const bool present
            = std::any_of(sections.begin(), sections.end(), [&](const std::shared_ptr<TSSection>& existing) {
                  return existing && existing->isEqual(*section);
              });
        if (present)
            continue;
        const std::int32_t index = integerForKey(entry, QStringLiteral("index"));
        // A negative index means the end of the list. It must be caught before the cast, which
        // would turn -1 into the largest size_t.
        if (index < 0)
            sections.push_back(section);
        else
            ts_insertObject(sections, section, static_cast<std::size_t>(index));
    }
}

std::vector<std::shared_ptr<TSSection>> TSSectionManager::firstLaunchSections(
    bool categoryPickerWasShown) const
{
    const Value dictionaries = categoryPickerWasShown
        ? firstLaunchDefaultSectionDictionariesWithCategoryPicker()
        : firstLaunchDefaultSectionDictionariesWithoutCategoryPicker();
    std::vector<std::shared_ptr<TSSection>> sections;
    // Entries that give no section are skipped and leave no gap, so the indexes of the conditional
    // rules count the sections actually built.
    for (const Value& dictionary : dictionaries.elements())
        if (auto section = sectionFromDictionary(dictionary))
            sections.push_back(std::move(section));
    // Runs after the default list is complete, because the rules' indexes and the duplicate check
    // both refer to it.
    addConditionalFirstLaunchSectionsToFirstLaunchSections(sections);
    return sections;
}

void TSSectionManager::addFirstLaunchSectionsToCurrentUser(bool categoryPickerWasShown) const
{
    // Without a current user, no section is built or added.
    if (const auto user = TSCurrentUser::current())
        user->addTOCSections(firstLaunchSections(categoryPickerWasShown));
}

// Takes effect from the next carrier lookup; one already under way finishes with the source it
// copied.
void TSSectionManager::setCarrierNameSource(std::function<QString()> source)
{
    std::lock_guard lock(carrierSource().mutex);
    carrierSource().source = std::move(source);
}
