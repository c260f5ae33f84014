// TSUser, part of: the default magazines a new user is given.

#include "user/TSUser.h"

#include "user/TSABTest.h"
#include "user/TSAccount.h"

#include "model/TSModelObject.h"
#include "model/TSSection.h"

#include "foundation/DataUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"

#include "platform/base/Bundle.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"

using platform::Value;

namespace {

// Gives a user without magazines a starting list, drawn from an A/B test or from a bundled debug
// file. tryConfigureDefaultMagazines draws the list and stores it in the standard user defaults
// under the user's ID; tryUpdateDefaultMagazines then rebuilds defaultMagazines_ from that stored
// copy. The stored list is the source of truth, so a change must be written there first and the
// sections rebuilt afterwards, as removeDefaultMagazineWithIdentifier does. A second dictionary,
// keyed the same way, remembers the experiment ID. Without a user ID nothing is read or written.
const QString kDefaultMagazinesDefault = QStringLiteral("DefaultMagazines");
const QString kActiveExperimentDefault = QStringLiteral("DefaultMagazinesActiveExperiment");
const QString kDebugMagazinesFileName = QStringLiteral("debug-default-magazines.json");
const QString kSectionTitleKey = QStringLiteral("sectionTitle");

std::shared_ptr<platform::UserDefaults> magazinesDefaults()
{
    return platform::UserDefaults::standard();
}

// Brings string and number values to one text form, so an ID stored as the number 42 compares
// equal to "42". Other kinds of value give a null string.
QString stringOf(const Value& value)
{
    if (value.isString())
        return value.toString();
    return value.isNumber() ? value.numberString() : QString();
}

QString localizedText(const QString& key)
{
    // A null key gives a null text, so the two compare equal and defaultMagazinesFromTSABTest
    // refuses an entry without a title by the same test as an untranslated one.
    return key.isNull() ? QString() : TSStringManager::defaultManager()->locStringForKey(key);
}

} // namespace

QString TSUser::defaultMagazinesUserKey() const
{
    const auto account = tessaryAccount();
    return account ? account->userID() : QString();
}

bool TSUser::isEligibleForDefaultMagazines() const
{
    return totalMagazineCount() == 0;
}

QString TSUser::currentlyActiveDefaultMagazinesExperimentId() const
{
    // The result is a null string both without a user ID and when no experiment is recorded for
    // this user.
    const QString userKey = defaultMagazinesUserKey();
    if (userKey.isEmpty())
        return QString();
    const Value experiment = magazinesDefaults()->dictionaryForKey(kActiveExperimentDefault)[userKey];
    return experiment.isString() ? experiment.toString() : QString();
}

void TSUser::tryConfigureDefaultMagazines(const std::shared_ptr<TSABTest>& test, bool hardReset)
{
    const QString userKey = defaultMagazinesUserKey();
    // Until the first sync of this run has brought the user's magazines, eligibility is unknown.
    if (userKey.isEmpty() || !haveMagazinesBeenIntialized())
        return;

    const Value storedLists = magazinesDefaults()->dictionaryForKey(kDefaultMagazinesDefault);
    // An editable copy of the lists of all users on this device. Only this user's key is changed,
    // and the whole dictionary is written back, so other users' lists survive.
    Value::Dictionary lists(storedLists);
    Value assigned = lists.value(userKey);
    // Anything stored that is not an array counts as not assigned, so a new list may be drawn over
    // it.
    if (!assigned.isArray())
        assigned = Value();
    const std::uint32_t debugGroup = TSPreferences::sharedInstance()->debugDefaultMagazineGroup();

    // Forgets both the experiment and the list, then clears assigned so that the drawing step
    // below can run in this same call. Each dictionary is written back only if it existed, which
    // avoids creating empty ones.
    if (hardReset) {
        const Value experiments = magazinesDefaults()->dictionaryForKey(kActiveExperimentDefault);
        if (experiments.isValid()) {
            Value::Dictionary remaining(experiments);
            remaining.remove(userKey);
            magazinesDefaults()->setObject(kActiveExperimentDefault, remaining.build());
        }
        assigned = Value();
        lists.remove(userKey);
        // A debug group keeps the assigned list even without a test. Otherwise assigned stays
        // valid after the removal, and that is what stops the drawing step below.
        if (storedLists.isValid())
            magazinesDefaults()->setObject(kDefaultMagazinesDefault, lists.build());
    } else if (debugGroup == 0 && assigned.isValid() && !test) {
        // The user has left the test: the proposals go, and none is drawn in the same call.
        lists.remove(userKey);
        magazinesDefaults()->setObject(kDefaultMagazinesDefault, lists.build());
    }

    Value magazines;
    if (assigned.isValid()) {
        // Already assigned: never redrawn for the same user.
    } else if (debugGroup != 0) {
        magazines = defaultMagazinesForDebugGroup(debugGroup);
    } else if (isEligibleForDefaultMagazines() && test && !test->dataField().isEmpty()) {
        magazines = defaultMagazinesFromTSABTest(*test);
        Value::Dictionary experiments(magazinesDefaults()->dictionaryForKey(kActiveExperimentDefault));
        experiments.set(userKey, test->experimentId());
        magazinesDefaults()->setObject(kActiveExperimentDefault, experiments.build());
    }

    // An invalid value means nothing was drawn or the source was refused; the stored lists then
    // stay as the steps above left them.
    if (magazines.isValid()) {
        lists.set(userKey, magazines);
        magazinesDefaults()->setObject(kDefaultMagazinesDefault, lists.build());
    }
    // Other users' lists are stored, but their sections are not rebuilt here.
    if (isCurrentUser())
        tryUpdateDefaultMagazines();
}

Value TSUser::defaultMagazinesFromTSABTest(const TSABTest& test)
{
    QString parseError;
    // Fragments let a bare value such as a number parse without error; the array check below then
    // refuses it along with malformed text.
    const Value parsed
        = platform::JSON::parse(test.dataField().toUtf8(), platform::JSON::Fragments::Allowed, &parseError);
    if (!parsed.isArray()) {
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Data field from Default Magazines Experimental Group was invalid\n%@\n%@"),
            parseError, test.dataField()));
        return Value();
    }
    Value::Array magazines;
    for (const Value& entry : parsed.elements()) {
        if (!entry.isDictionary()) {
            TS_LOG_WARNING(platform::format(
                QStringLiteral("Did not apply Default Magazines because an entry is not a dictionary: %@"),
                entry));
            return Value();
        }
        const Value title = entry[kSectionTitleKey];
        const QString key = title.isString() ? title.toString() : QString();
        const QString text = localizedText(key);
        // One proposal without a text would show a bare key: the whole list is refused.
        if (TSObjectsEqual(text, key)) {
            TS_LOG_WARNING(platform::format(
                QStringLiteral(
                    "Did not apply Default Magazines because title key \"%@\" did not have a string."),
                key));
            return Value();
        }
        // The entry is copied whole and only its title is replaced, by the localized text. That
        // text is what gets stored, so a later change of language does not alter an assigned list.
        Value::Dictionary magazine(entry);
        magazine.set(kSectionTitleKey, text);
        magazines.append(magazine.build());
    }
    return magazines.isEmpty() ? Value() : magazines.build();
}

Value TSUser::defaultMagazinesForDebugGroup(std::uint32_t group)
{
    const QString path = platform::Bundle::mainBundle()->pathForResource(
        QStringLiteral("debug-default-magazines"), QStringLiteral("json"));
    const Value file = path.isEmpty() ? Value() : dictionaryWithJSONFile(path);
    if (file.isEmpty())
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("%@ is missing or corrupt."), kDebugMagazinesFileName));
    // The group number is used directly as the index into Groups. The element found there is a
    // list of names, each looked up in Magazines, so several groups can share one entry.
    const Value keys = file[QStringLiteral("Groups")].at(group);
    const Value catalogue = file[QStringLiteral("Magazines")];
    Value::Array magazines;
    for (const Value& key : keys.elements()) {
        // Unlike the test's data, a bad name here costs only its own magazine: with three names of
        // which one is unknown, two magazines come back.
        const Value entry = key.isString() ? catalogue[key.toString()] : Value();
        if (!entry.isDictionary())
            continue;
        Value::Dictionary magazine(entry);
        const Value title = entry[kSectionTitleKey];
        // A title that is not a string is left as it stands, and a text without a translation does
        // not refuse the list.
        if (title.isString())
            magazine.set(kSectionTitleKey, localizedText(title.toString()));
        magazines.append(magazine.build());
    }
    return magazines.isEmpty() ? Value() : magazines.build();
}

void TSUser::tryUpdateDefaultMagazines()
{
    const QString userKey = defaultMagazinesUserKey();
    if (userKey.isEmpty())
        return;
    // Built aside and moved in at the end, so defaultMagazines_ is replaced as a whole. Entries
    // that don't yield a section are skipped but remain in the stored list.
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const Value& entry :
        magazinesDefaults()->dictionaryForKey(kDefaultMagazinesDefault)[userKey].elements())
        if (auto section = TSModelObject::createWithDictionary<TSSection>(entry))
            sections.push_back(std::move(section));
    defaultMagazines_ = std::move(sections);
}

void TSUser::removeDefaultMagazineWithIdentifier(const QString& identifier)
{
    const QString userKey = defaultMagazinesUserKey();
    if (userKey.isEmpty())
        return;
    Value::Dictionary lists(magazinesDefaults()->dictionaryForKey(kDefaultMagazinesDefault));
    Value::Array kept;
    // Every entry with this ID goes, duplicates included. An entry without a remoteid gives a null
    // string, which differs from any non-empty identifier, so it is kept.
    for (const Value& entry : lists.value(userKey).elements())
        if (stringOf(entry[QStringLiteral("remoteid")]) != identifier)
            kept.append(entry);
    // The key is set again even when nothing is left, not removed: tryConfigureDefaultMagazines
    // takes a stored array to mean that the user has already had a list.
    lists.set(userKey, kept.build());
    magazinesDefaults()->setObject(kDefaultMagazinesDefault, lists.build());
    tryUpdateDefaultMagazines();
}
