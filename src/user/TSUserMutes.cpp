// TSUser, part of: muted authors and hidden items.

#include "user/TSUser.h"

#include "user/TSServiceManager.h"

#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"

#include "foundation/StringUtility.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>

using platform::Value;

namespace {

// Decides which items the user gets to see: authors can be muted everywhere or in one section, and
// URLs and magazine identifiers can be hidden. Authors are stored as small dictionaries, compared
// by authorEntryMatches, on which mute, unmute and filter all rely. Each change edits the sets in
// memory, then asks shouldSaveAndNotify before it writes to the user defaults and posts a
// notification. shouldShowItem puts the sets to use, checking the item's URL first and then the
// authors involved in it.
const QString kAuthorUsernameKey = QStringLiteral("authorUsername");
const QString kAuthorIDKey = QStringLiteral("authorID");
const QString kAuthorDisplayNameKey = QStringLiteral("authorDisplayName");
const QString kServiceNameKey = QStringLiteral("serviceName");

QString mutesStringValue(const Value& dictionary, const QString& key)
{
    const Value value = dictionary[key];
    return value.isString() ? value.toString() : QString();
}

// Whether a stored author dictionary names the author. The service must agree; an entry stored
// without a service (an author whose service the mute dialog could not name) stands for that name on
// any service, and is found again by a lookup without a service, so it can always be undone.
bool authorEntryMatches(
    const Value& entry, const QString& serviceName, const QString& authorID, const QString& username)
{
    // Beyond the service, either the same ID or the same username is enough. Services and
    // usernames ignore case, IDs don't. An entry with service "a" and ID "7" matches a lookup for
    // "A" and "7" but not one for "b" and "7".
    const QString entryService = mutesStringValue(entry, kServiceNameKey);
    if (!entryService.isEmpty() && !isEqualToStringCaseInsensitive(serviceName, entryService))
        return false;
    // The emptiness checks here and below keep a missing ID or name from matching an entry that
    // lacks the same field.
    if (!authorID.isEmpty() && authorID == mutesStringValue(entry, kAuthorIDKey))
        return true;
    return !username.isEmpty()
        && isEqualToStringCaseInsensitive(username, mutesStringValue(entry, kAuthorUsernameKey));
}

// The status update that reshared the item on another network, or null.
std::shared_ptr<TSItem> displayedReshareItemForItem(const std::shared_ptr<TSItem>& item)
{
    // The primary source comes first; failing that, a status update stands for itself. Without an
    // original item there's no reshare to name, and updates whose service is kTSServiceTessary
    // don't count.
    std::shared_ptr<TSItem> update = item->primarySourceItem();
    if (!update && item->itemKind() == TSItemKind::StatusUpdate)
        update = item;
    if (!update || update->serviceName() == kTSServiceTessary || !update->originalItem())
        return nullptr;
    return update;
}

Value arrayOf(const TSUser::AuthorSet& set)
{
    return Value::Array(set.elements()).build();
}

Value arrayOf(const platform::OrderedSet<QString>& set)
{
    Value::Array array;
    for (const QString& string : set)
        array.append(string);
    return array.build();
}

} // namespace

// --- Author dictionaries ---------------------------------------------------------------------------

Value TSUser::authorDictionaryForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return Value();
    std::shared_ptr<TSItem> author = item->primarySourceItem();
    if (!author)
        author = item;
    const QString username = author->authorUsername();
    const QString authorID = author->authorID();
    // Matching works on the username or the ID, so with neither the entry could never be found
    // again. The invalid value also makes canMuteAuthorOfItem answer false.
    if (username.isEmpty() && authorID.isEmpty())
        return Value();
    Value::Dictionary dictionary;
    if (!username.isEmpty())
        dictionary.set(kAuthorUsernameKey, username);
    if (!authorID.isEmpty())
        dictionary.set(kAuthorIDKey, authorID);
    // The display name plays no part in matching, as authorEntryMatches never reads it; it's what
    // the list of muted authors is sorted by. Without the shared rules the item's own display name
    // is used.
    const auto rules = TSAttributionRules::shared();
    const QString displayName
        = rules ? rules->displayedAuthorNameForItem(author) : author->authorDisplayName();
    if (!displayName.isNull())
        dictionary.set(kAuthorDisplayNameKey, displayName);
    // Reader items name their feed's writers, whom the mute dialog names without a service.
    if (!author->serviceName().isNull() && author->serviceName() != kTSServiceGoogleReader)
        dictionary.set(kServiceNameKey, author->serviceName());
    return dictionary.build();
}

bool TSUser::canMuteAuthorOfItem(const std::shared_ptr<TSItem>& item) const
{
    return authorDictionaryForItem(item).isValid();
}

// An author needs a service and at least a username or an ID. The ID is turned into a number for
// the comparison with userId, so "42" equals user 42.
bool TSUser::canMuteAuthorWithUsername(
    const QString& username, const QString& authorID, const QString& serviceName) const
{
    if (serviceName.isEmpty() || (username.isEmpty() && authorID.isEmpty()))
        return false;
    // Nobody mutes themselves on the service itself.
    if (serviceName == kTSServiceTessary && authorID.toUInt() == userId())
        return false;
    return true;
}

// --- Muting ----------------------------------------------------------------------------------------

const TSUser::AuthorSet* TSUser::mutedAuthorSetForSectionIdentifier(const QString& sectionIdentifier) const
{
    // An empty section identifier stands for the mutes that hold everywhere. The pointer leads
    // straight into this user's sets, so it must not be kept across a mute or unmute; null means
    // the section has none.
    if (sectionIdentifier.isEmpty())
        return &mutableGloballyMutedAuthors_;
    const auto found = mutableMutedAuthorsForSectionIdentifiers_.find(sectionIdentifier);
    return found == mutableMutedAuthorsForSectionIdentifiers_.end() ? nullptr : found->second.get();
}

TSUser::AuthorSet TSUser::mutedAuthorsForSectionIdentifier(const QString& sectionIdentifier) const
{
    const AuthorSet* set = mutedAuthorSetForSectionIdentifier(sectionIdentifier);
    return set ? *set : AuthorSet();
}

Value TSUser::mutedAuthorMatchingServiceName(const QString& serviceName, const QString& authorID,
    const QString& username, const QString& sectionIdentifier) const
{
    // A lookup only reads: a section without mutes keeps no entry, so the filter's fast path holds.
    const AuthorSet* set = mutedAuthorSetForSectionIdentifier(sectionIdentifier);
    // A lookup with all three values null can't name an author. Callers get the stored entry,
    // which may carry other fields than the values searched for.
    if (!set || (serviceName.isNull() && authorID.isNull() && username.isNull()))
        return Value();
    for (const Value& entry : *set)
        if (authorEntryMatches(entry, serviceName, authorID, username))
            return entry;
    return Value();
}

Value TSUser::mutedAuthorMatchingAuthorDictionary(const Value& author, const QString& sectionIdentifier) const
{
    return mutedAuthorMatchingServiceName(mutesStringValue(author, kServiceNameKey),
        mutesStringValue(author, kAuthorIDKey), mutesStringValue(author, kAuthorUsernameKey),
        sectionIdentifier);
}

bool TSUser::isAuthorDictionaryMuted(const Value& author, const QString& sectionIdentifier) const
{
    return mutedAuthorMatchingAuthorDictionary(author, sectionIdentifier).isValid();
}

// Looks at the item's own author fields and not at its primary source;
// isAnyAuthorInItemHierarchyMuted passes in the related items one by one.
bool TSUser::isAuthorOfItemMuted(const std::shared_ptr<TSItem>& item, const QString& sectionIdentifier) const
{
    return item
        && mutedAuthorMatchingServiceName(
            item->serviceName(), item->authorID(), item->authorUsername(), sectionIdentifier)
               .isValid();
}

void TSUser::muteAuthorDictionary(const Value& author, const QString& sectionIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_INFO(platform::format(QStringLiteral("%@ %@"), QStringLiteral("muteAuthorDictionary"), author));
    // An author already covered by a matching entry isn't added again, even if the dictionaries
    // differ, say in the display name, and nothing is saved or posted.
    if (!author.isDictionary() || isAuthorDictionaryMuted(author, sectionIdentifier))
        return;
    if (sectionIdentifier.isEmpty())
        mutableGloballyMutedAuthors_.add(author);
    else {
        // The subscript creates an entry with a null pointer for a section without mutes, so the
        // set has to be made before the add.
        auto& set = mutableMutedAuthorsForSectionIdentifiers_[sectionIdentifier];
        if (!set)
            set = std::make_shared<AuthorSet>();
        set->add(author);
    }
    if (!shouldSaveAndNotify())
        return;
    saveMutedAuthors();
    Value::Dictionary userInfo { { QStringLiteral("mutedAuthor"), author } };
    if (!sectionIdentifier.isEmpty())
        userInfo.set(QStringLiteral("sectionIdentifier"), sectionIdentifier);
    postNotification(kTSUserDidMuteAuthorNotification, userInfo.build());
}

void TSUser::unmuteAuthorDictionary(const Value& author, const QString& sectionIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_INFO(platform::format(QStringLiteral("%@ %@"), QStringLiteral("unmuteAuthorDictionary"), author));
    // The removal works with the entry as it was stored, because the caller's dictionary may match
    // it without being equal to it.
    const Value stored = mutedAuthorMatchingAuthorDictionary(author, sectionIdentifier);
    if (!stored.isValid())
        return;
    if (sectionIdentifier.isEmpty()) {
        mutableGloballyMutedAuthors_.remove(stored);
    } else {
        // Can't be the end iterator, because the stored entry was just found in this very section.
        auto found = mutableMutedAuthorsForSectionIdentifiers_.find(sectionIdentifier);
        found->second->remove(stored);
        // An emptied section leaves no entry behind, so the filter's fast path comes back.
        if (found->second->isEmpty())
            mutableMutedAuthorsForSectionIdentifiers_.erase(found);
    }
    if (!shouldSaveAndNotify())
        return;
    saveMutedAuthors();
    Value::Dictionary userInfo { { QStringLiteral("mutedAuthor"), stored } };
    if (!sectionIdentifier.isEmpty())
        userInfo.set(QStringLiteral("sectionIdentifier"), sectionIdentifier);
    postNotification(kTSUserDidUnmuteAuthorNotification, userInfo.build());
}

std::vector<Value> TSUser::allMutedAuthorsInSectionWithIdentifier(const QString& sectionIdentifier) const
{
    const AuthorSet* set = mutedAuthorSetForSectionIdentifier(sectionIdentifier);
    std::vector<Value> authors = set ? set->elements() : std::vector<Value>();
    // Equal display names keep the order they have in the set. An author without a display name
    // has a null string here and sorts to the front; the comparison goes by character code, so "Z"
    // comes before "a".
    std::stable_sort(authors.begin(), authors.end(), [](const Value& a, const Value& b) {
        return mutesStringValue(a, kAuthorDisplayNameKey) < mutesStringValue(b, kAuthorDisplayNameKey);
    });
    return authors;
}

std::map<QString, TSUser::AuthorSet> TSUser::mutedAuthorsForSectionIdentifiers() const
{
    std::map<QString, AuthorSet> copies;
    for (const auto& [sectionIdentifier, authors] : mutableMutedAuthorsForSectionIdentifiers_)
        if (authors)
            copies.emplace(sectionIdentifier, *authors);
    return copies;
}

Value TSUser::mutedAuthorArraysForSectionIdentifiers() const
{
    Value::Dictionary arrays;
    // Sections whose set is empty are left out, so the saved dictionary names only those with
    // mutes.
    for (const auto& [sectionIdentifier, authors] : mutableMutedAuthorsForSectionIdentifiers_)
        if (authors && !authors->isEmpty())
            arrays.set(sectionIdentifier, arrayOf(*authors));
    return arrays.build();
}

void TSUser::saveMutedAuthors()
{
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(kMutedAuthorsKey, arrayOf(mutableGloballyMutedAuthors_));
    defaults->setObject(kMutedAuthorsForSectionIdentifiersKey, mutedAuthorArraysForSectionIdentifiers());
}

// --- Hidden items --------------------------------------------------------------------------------

void TSUser::hideURLString(const QString& urlString)
{
    TS_ASSERT_MAIN_THREAD();
    if (urlString.isNull()) {
        TS_LOG_ERROR(QStringLiteral("Trying to hide nil URL string for the current user"));
        return;
    }
    // Adding a URL that is already hidden leaves the set as it is, yet the save and the
    // notification still follow.
    mutableHiddenURLStrings_.add(urlString);
    if (!shouldSaveAndNotify())
        return;
    saveHiddenURLStrings();
    postNotification(kTSUserDidHideURLStringNotification,
        Value::Dictionary { { QStringLiteral("hiddenURLString"), urlString } }.build());
}

void TSUser::unhideURLString(const QString& urlString)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_INFO(platform::format(QStringLiteral("%@ %@"), QStringLiteral("unhideURLString"), urlString));
    if (urlString.isNull()) {
        TS_LOG_ERROR(QStringLiteral("Trying to unhide nil URL string for the current user"));
        return;
    }
    mutableHiddenURLStrings_.remove(urlString);
    if (!shouldSaveAndNotify())
        return;
    saveHiddenURLStrings();
    postNotification(kTSUserDidUnhideURLStringNotification,
        Value::Dictionary { { QStringLiteral("hiddenURLString"), urlString } }.build());
}

void TSUser::hideMagazineIdentifier(const QString& identifier)
{
    if (identifier.isNull()) {
        TS_LOG_ERROR(QStringLiteral("Trying to hide nil magazine identifier for the current user"));
        return;
    }
    mutableHiddenMagazineIdentifiers_.add(identifier);
    if (!shouldSaveAndNotify())
        return;
    saveHiddenMagazineIdentifiers();
    // The notification carries the single identifier under the plural key, so observers read one
    // string there and not a list.
    postNotification(kTSUserDidHideMagazineIdentifierNotification,
        Value::Dictionary { { QStringLiteral("hiddenMagazineIdentifiers"), identifier } }.build());
}

void TSUser::unhideMagazineIdentifier(const QString& identifier)
{
    TS_LOG_INFO(
        platform::format(QStringLiteral("%@ %@"), QStringLiteral("unhideMagazineIdentifier"), identifier));
    if (identifier.isNull()) {
        TS_LOG_ERROR(QStringLiteral("Trying to unhide nil magazine identifier for the current user"));
        return;
    }
    mutableHiddenMagazineIdentifiers_.remove(identifier);
    if (!shouldSaveAndNotify())
        return;
    saveHiddenMagazineIdentifiers();
    postNotification(kTSUserDidUnhideMagazineIdentifierNotification,
        Value::Dictionary { { QStringLiteral("hiddenMagazineIdentifiers"), identifier } }.build());
}

bool TSUser::isURLStringHidden(const QString& urlString) const
{
    // An empty string never counts as hidden, even if the set contains one, so items without a
    // source URL aren't all filtered out together.
    return !urlString.isEmpty() && mutableHiddenURLStrings_.contains(urlString);
}

bool TSUser::isMagazineIdentifierHidden(const QString& identifier) const
{
    return !identifier.isEmpty() && mutableHiddenMagazineIdentifiers_.contains(identifier);
}

QStringList TSUser::allHiddenURLStrings() const
{
    return QStringList(mutableHiddenURLStrings_.begin(), mutableHiddenURLStrings_.end());
}

QStringList TSUser::allHiddenMagazineIdentifiers() const
{
    return QStringList(mutableHiddenMagazineIdentifiers_.begin(), mutableHiddenMagazineIdentifiers_.end());
}

void TSUser::saveHiddenURLStrings()
{
    platform::UserDefaults::standard()->setObject(kHiddenURLStringsKey, arrayOf(mutableHiddenURLStrings_));
}

void TSUser::saveHiddenMagazineIdentifiers()
{
    platform::UserDefaults::standard()->setObject(
        kHiddenMagazineIdentifiersKey, arrayOf(mutableHiddenMagazineIdentifiers_));
}

// --- The filter ------------------------------------------------------------------------------------

bool TSUser::shouldShowItem(const std::shared_ptr<TSItem>& item, const TSFeed& feed) const
{
    // Nothing filters out a missing item; the lists skip it themselves.
    if (!item)
        return true;
    // A hidden URL removes the item whatever its author and in whichever feed; only the author
    // check depends on the feed.
    if (isURLStringHidden(item->sourceURLString()))
        return false;
    return !isAnyAuthorInItemHierarchyMuted(item, &feed);
}

bool TSUser::isAnyAuthorInItemHierarchyMuted(const std::shared_ptr<TSItem>& item, const TSFeed* feed) const
{
    // The fast path: with no mutes at all, no related item has to be worked out. It depends on
    // emptied sections being erased, as unmuteAuthorDictionary does.
    if (!item
        || (mutableMutedAuthorsForSectionIdentifiers_.empty() && mutableGloballyMutedAuthors_.isEmpty()))
        return false;
    // Without a feed or a section this is null, and only the mutes that hold everywhere apply.
    const QString sectionIdentifier = feed && feed->section() ? feed->section()->identifier() : QString();
    // Accepts null, so the results of the lookups below can be passed in unchecked. The section is
    // asked only if it has an identifier, as an empty one would search the global set a second
    // time.
    const auto mutedHereOrEverywhere = [&](const std::shared_ptr<TSItem>& candidate) {
        return candidate
            && (isAuthorOfItemMuted(candidate, QString())
                || (!sectionIdentifier.isEmpty() && isAuthorOfItemMuted(candidate, sectionIdentifier)));
    };
    if (mutedHereOrEverywhere(item))
        return true;
    const auto rules = TSAttributionRules::shared();
    // Whoever the feed displays as the author can differ from the item's own, so that item is
    // checked too. This needs both the rules and the feed.
    if (rules && feed && mutedHereOrEverywhere(rules->displayedAuthorItemForItem(item, *feed, true)))
        return true;
    // Depends on neither the rules nor the feed, so a reshare's author is checked even when feed
    // is null.
    if (mutedHereOrEverywhere(displayedReshareItemForItem(item)))
        return true;
    return rules && feed && mutedHereOrEverywhere(rules->displayedFlippedByItemForItem(item, *feed));
}
