/*
 * Maps each canonical identifier to the section objects that stand for it, so that one announced
 * change reaches every copy. The table holds weak references and never keeps a section alive.
 * Notification handlers look sections up by identifier and get a snapshot of strong references,
 * made under the mutex. They change the sections after the lock is released, so a section may add
 * or remove itself meanwhile. The mutex guards the table only, not the sections.
 */
#include "net/TSSectionCache.h"

#include "foundation/DeviceUtility.h"
#include "foundation/DictionaryUtility.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"

using platform::Value;

namespace {

// Compares control blocks, not pointers from lock(): two different expired sections would both
// lock to null and look equal.
bool sameObject(const std::weak_ptr<TSSection>& a, const std::weak_ptr<TSSection>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

TSSectionCache::TSSectionCache(Key)
{
}

TSSectionCache::~TSSectionCache() = default;

std::shared_ptr<TSSectionCache> TSSectionCache::create()
{
    auto cache = std::make_shared<TSSectionCache>(Key());
    cache->observeSectionNotifications();
    return cache;
}

bool TSSectionCache::isSectionCacheSupported()
{
    return ts_systemVersionIs6_0OrGreater();
}

std::shared_ptr<TSSectionCache> TSSectionCache::defaultManager()
{
    // Support is checked once, at the first call. Where it is missing the result stays null for
    // the whole process, so callers must check it.
    static const std::shared_ptr<TSSectionCache> shared
        = isSectionCacheSupported() ? create() : std::shared_ptr<TSSectionCache>();
    return shared;
}

void TSSectionCache::observeSectionNotifications()
{
    // The handlers are told apart by position alone and share one signature, so swapping two would
    // still compile. They capture a bare this; the result is kept in a member so that the
    // subscriptions are tied to the cache's lifetime.
    observations_ = TSObserveSectionNotifications({
        [this](const platform::Notification& n) { sectionIdentifierDidChange(n); },
        [this](const platform::Notification& n) { sectionShouldUpdate(n); },
        [this](const platform::Notification& n) { allSectionUnreadCountsDidUpdate(n); },
        [this](const platform::Notification& n) { magazineContributorWasRemoved(n); },
    });
}

// The table

void TSSectionCache::tryAddSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    // Read before locking, so no section code runs under the mutex. Sections without an identifier
    // are not entered, as they would all land in one set.
    const QString key = section->canonicalIdentifier();
    if (key.isEmpty())
        return;
    const std::weak_ptr<TSSection> member = section;
    platform::MutexLock lock(mutex_);
    auto& set = sectionsForCanonicalIdentifiers_[key];
    // Dead entries are swept only from the set being touched; there is no sweep of the whole
    // table.
    std::erase_if(set, [](const std::weak_ptr<TSSection>& weak) { return weak.expired(); });
    // Adding a section twice must leave one entry, or each notification would be applied to it
    // twice.
    for (const auto& weak : set)
        if (sameObject(weak, member))
            return;
    set.push_back(member);
}

void TSSectionCache::tryRemoveSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return;
    // The set is found through the section's present identifier, so a section about to be renamed
    // must be removed before the identifier changes; afterwards the search would look in the wrong
    // set.
    const QString key = section->canonicalIdentifier();
    if (key.isEmpty())
        return;
    const std::weak_ptr<TSSection> member = section;
    platform::MutexLock lock(mutex_);
    const auto found = sectionsForCanonicalIdentifiers_.find(key);
    if (found == sectionsForCanonicalIdentifiers_.end())
        return;
    std::erase_if(*found,
        [&](const std::weak_ptr<TSSection>& weak) { return weak.expired() || sameObject(weak, member); });
    // Dropping the empty set keeps its key out of canonicalIdentifiers().
    if (found->empty())
        sectionsForCanonicalIdentifiers_.erase(found);
}

std::vector<std::shared_ptr<TSSection>> TSSectionCache::sectionsForSectionIdentifier(
    const QString& identifier)
{
    std::vector<std::shared_ptr<TSSection>> live;
    platform::MutexLock lock(mutex_);
    // The identifier is made canonical first, so callers may pass the raw form. The const lookup
    // adds no entry for an unknown one.
    const auto found
        = sectionsForCanonicalIdentifiers_.constFind(TSSection::canonicalIdentifierForIdentifier(identifier));
    if (found == sectionsForCanonicalIdentifiers_.constEnd())
        return live;
    live.reserve(found->size());
    // Locking each entry skips sections that have died and keeps the others alive until the caller
    // drops the list.
    for (const auto& weak : *found)
        if (auto section = weak.lock())
            live.push_back(std::move(section));
    return live;
}

QStringList TSSectionCache::canonicalIdentifiers() const
{
    platform::MutexLock lock(mutex_);
    // A key can be listed although all its sections are gone, since expired entries stay until the
    // next add or remove under that key.
    return sectionsForCanonicalIdentifiers_.keys();
}

// The notifications

void TSSectionCache::sectionIdentifierDidChange(const platform::Notification& notification)
{
    const Value info = notification.userInfo();
    const QString oldIdentifier = stringForKey(info, QStringLiteral("oldIdentifier"));
    const QString newIdentifier = stringForKey(info, QStringLiteral("newIdentifier"));
    // Each rename moves the section to another set; the snapshot is not disturbed by that.
    for (const auto& section : sectionsForSectionIdentifier(oldIdentifier))
        section->setIdentifier(newIdentifier);
}

void TSSectionCache::sectionShouldUpdate(const platform::Notification& notification)
{
    const Value dictionary
        = safeObjectForKey(notification.userInfo(), QStringLiteral("sectionDict"), Value::Type::Dictionary);
    if (!dictionary.isValid())
        return;
    // The same dictionary both names the section and carries its new values, so it is passed on
    // whole to each copy.
    const QString identifier = stringForKey(dictionary, QStringLiteral("remoteid"));
    for (const auto& section : sectionsForSectionIdentifier(identifier))
        section->updateWithDictionary(dictionary);
}

void TSSectionCache::allSectionUnreadCountsDidUpdate(const platform::Notification& notification)
{
    const Value counts = safeObjectForKey(notification.userInfo(),
        QStringLiteral("unreadCountsForSectionIdentifiers"), Value::Type::Dictionary);
    if (!counts.isValid())
        return;
    for (const auto& [identifier, count] : counts.entries()) {
        // With counts {a: 3, b: 0}, every copy of a gets 3 and every copy of b gets 0. Sections
        // the dictionary doesn't name keep their count.
        const std::int32_t unread = integerForKey(counts, identifier);
        for (const auto& section : sectionsForSectionIdentifier(identifier))
            section->setUnreadCount(unread);
    }
}

void TSSectionCache::magazineContributorWasRemoved(const platform::Notification& notification)
{
    const Value info = notification.userInfo();
    const auto magazine = info.value(QStringLiteral("magazine")).objectAs<TSSection>();
    const auto contributor = info.value(QStringLiteral("contributor")).objectAs<TSSectionLink>();
    if (!magazine)
        return;
    // The announced magazine serves only to supply the identifier; the contributor is removed from
    // every cached section that shares it, whether or not that object is itself in the table.
    for (const auto& section : sectionsForSectionIdentifier(magazine->identifier()))
        section->removeMagazineContributor(contributor);
}
