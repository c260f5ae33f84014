/*
 * Keeps one dictionary per sidebar group in an array under a single key of the event's interaction
 * data, and edits that array as groups are viewed or change. beginLogging has to run first,
 * because the later calls change entries but never add one. Each change reads the stored array,
 * alters a copy and stores the result, so nothing is cached between calls. Groups are matched by
 * identifier, and finish() trims the array to what was viewed.
 */
#include "usage/TSUsageSectionViewEventV1.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

using platform::Value;

namespace {
const QString kSecRecsDataKey = QStringLiteral("secRecsData");
}

void TSUsageSectionViewEventV1::beginLoggingSidebarSectionGroupUsageDataForSidebarSectionGroupList(
    const std::shared_ptr<TSSectionGroupList>& list)
{
    Value::Array entries;
    if (list) {
        for (const auto& group : list->groups()) {
            if (!group)
                continue;
            Value::Dictionary entry;
            // A group without an identifier still gets an entry, but entryIndex() cannot match it,
            // so its count stays 0 and finish() drops it.
            if (!group->identifier().isEmpty())
                entry.set(QStringLiteral("id"), group->identifier());
            entry.set(QStringLiteral("views"), std::uint64_t(0));
            entry.set(QStringLiteral("numSections"), std::uint64_t(group->sectionsToDisplay().size()));
            entries.append(std::move(entry).build());
        }
    }
    // Calling this again replaces the array and so starts the counts afresh. A null list stores an
    // empty array.
    setInteractionDataValue(std::move(entries).build(), kSecRecsDataKey);
}

std::ptrdiff_t TSUsageSectionViewEventV1::entryIndex(const QString& groupId) const
{
    const Value entries = interactionDataValueForKey(kSecRecsDataKey);
    if (entries.isArray()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Value id = entries.at(i).value(QStringLiteral("id"));
            // The first match wins if two groups share an identifier.
            if (id.isString() && id.toString() == groupId)
                return std::ptrdiff_t(i);
        }
    }
    TS_LOG_WARNING(
        platform::format("Couldn't find secRecsData subgroup with for groupid=%@. Fix up usage.", groupId));
    return -1;
}

platform::Value TSUsageSectionViewEventV1::sectionGroupUsageDictForSidebarSectionGroupList(
    const std::shared_ptr<TSSectionGroupList>&, const QString& groupId) const
{
    const std::ptrdiff_t index = entryIndex(groupId);
    return index < 0 ? Value() : interactionDataValueForKey(kSecRecsDataKey).at(std::size_t(index));
}

void TSUsageSectionViewEventV1::updateEntry(
    std::size_t index, const QString& key, const platform::Value& value)
{
    // The index is checked against the array as stored now, not as it was when the caller
    // searched.
    Value::Array entries(interactionDataValueForKey(kSecRecsDataKey));
    if (index >= entries.size())
        return;
    Value::Dictionary entry(entries[index]);
    // An invalid value leaves the key as it was.
    if (value.isValid())
        entry.set(key, value);
    entries[index] = std::move(entry).build();
    setInteractionDataValue(std::move(entries).build(), kSecRecsDataKey);
}

void TSUsageSectionViewEventV1::updateSectionCountsForSidebarSectionGroupList(
    const std::shared_ptr<TSSectionGroupList>& list)
{
    if (!list)
        return;
    for (const auto& group : list->groups()) {
        if (!group)
            continue;
        // Looking up by identifier lets the list be in another order than at the start; a group
        // added since then gets a warning and no entry.
        const std::ptrdiff_t index = entryIndex(group->identifier());
        if (index >= 0)
            updateEntry(std::size_t(index), QStringLiteral("numSections"),
                Value(std::uint64_t(group->sectionsToDisplay().size())));
    }
}

void TSUsageSectionViewEventV1::updateStrategyForSidebarSectionGroupList(
    const std::shared_ptr<TSSectionGroupList>& list)
{
    if (!list)
        return;
    for (const auto& group : list->groups()) {
        if (!group)
            continue;
        const std::ptrdiff_t index = entryIndex(group->identifier());
        // A null strategy keeps the one stored earlier.
        if (index >= 0 && !group->strategy().isNull())
            updateEntry(std::size_t(index), QStringLiteral("strategy"), group->strategy());
    }
}

void TSUsageSectionViewEventV1::incrementViewCountForSidebarSectionGroupList(
    const std::shared_ptr<TSSectionGroupList>&, const QString& groupId)
{
    const std::ptrdiff_t index = entryIndex(groupId);
    if (index < 0)
        return;
    const Value entry = interactionDataValueForKey(kSecRecsDataKey).at(std::size_t(index));
    // Two views of a new entry take its count from 0 to 1 to 2.
    updateEntry(std::size_t(index), QStringLiteral("views"),
        Value(entry.value(QStringLiteral("views")).toUInt64() + 1));
}

void TSUsageSectionViewEventV1::finish()
{
    TSUsageEventV1::finish();
    const Value entries = interactionDataValueForKey(kSecRecsDataKey);
    if (!entries.isArray())
        return;
    Value::Array kept;
    for (const Value& entry : entries.elements())
        if (entry.value(QStringLiteral("views")).toUInt64() > 0)
            kept.append(entry);
    // Counts of 0, 3 and 0 leave one entry, now at index 0, so indexes found earlier no longer
    // hold. With nothing viewed, an invalid value is stored instead of an empty array.
    setInteractionDataValue(kept.isEmpty() ? Value() : std::move(kept).build(), kSecRecsDataKey);
}
