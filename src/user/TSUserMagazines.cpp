// TSUser, part of: the user's magazines.

#include "user/TSUser.h"

#include "model/TSSection.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>

namespace {

// Keeps two lists, the user's own magazines and the contributor magazines, and answers lookups
// across both. The methods that change the own list edit it in memory first and then call
// saveAndNotifyMagazinesIfNeeded, where archiving and notification share one gate. Lookups compare
// canonical identifiers, whereas changes find their magazine through TSSection's isEqual. The
// magazine used last is remembered separately, by identifier, in the standard user defaults.
const QString kLastUsedMagazineDefault = QStringLiteral("lastUsedMagazineFeedIdentifier");

using Sections = TSUser::SectionList;

// Position of the first equal section, compared with isEqual and not by pointer, or -1. A null
// section is never found, so callers can pass one without checking.
std::ptrdiff_t indexOfSection(const Sections& sections, const std::shared_ptr<TSSection>& section)
{
    const auto found = std::find_if(sections.begin(), sections.end(),
        [&](const std::shared_ptr<TSSection>& held) { return held && section && held->isEqual(*section); });
    return found == sections.end() ? -1 : found - sections.begin();
}

std::shared_ptr<TSSection> firstWithCanonicalIdentifier(const Sections& sections, const QString& canonical)
{
    for (const auto& section : sections)
        if (section && section->canonicalIdentifier() == canonical)
            return section;
    return nullptr;
}

} // namespace

std::size_t TSUser::totalMagazineCount() const
{
    return mutableMagazines_.size() + contributorMagazines_.size();
}

// The user's own list is searched first, so a magazine held in both lists is answered with the own
// entry.
std::shared_ptr<TSSection> TSUser::magazineForCanonicalIdentifier(const QString& canonicalIdentifier) const
{
    if (auto own = firstWithCanonicalIdentifier(mutableMagazines_, canonicalIdentifier))
        return own;
    return firstWithCanonicalIdentifier(contributorMagazines_, canonicalIdentifier);
}

std::shared_ptr<TSSection> TSUser::magazineForIdentifier(const QString& identifier) const
{
    return magazineForCanonicalIdentifier(TSSection::canonicalIdentifierForIdentifier(identifier));
}

std::shared_ptr<TSSection> TSUser::magazineForSection(const std::shared_ptr<TSSection>& section) const
{
    return section ? magazineForCanonicalIdentifier(section->canonicalIdentifier()) : nullptr;
}

// A remembered magazine that is in neither list any more falls through to the first of the user's
// own; null comes back only if that list is empty too.
std::shared_ptr<TSSection> TSUser::lastUsedMagazine() const
{
    const QString identifier = platform::UserDefaults::standard()->stringForKey(kLastUsedMagazineDefault);
    if (!identifier.isEmpty())
        if (auto magazine = magazineForIdentifier(identifier))
            return magazine;
    return mutableMagazines_.empty() ? nullptr : mutableMagazines_.front();
}

void TSUser::setLastUsedMagazine(const std::shared_ptr<TSSection>& magazine)
{
    if (magazine && !magazine->identifier().isEmpty())
        platform::UserDefaults::standard()->setObject(kLastUsedMagazineDefault, magazine->identifier());
}

void TSUser::addMagazine(const std::shared_ptr<TSSection>& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    insertMagazine(magazine, mutableMagazines_.size());
}

// Saves and notifies at most once for the whole batch, and not at all if nothing was new. Each
// magazine is checked against the growing list, so a duplicate within the batch is dropped too.
void TSUser::addMagazines(const Sections& magazines)
{
    TS_ASSERT_MAIN_THREAD();
    bool added = false;
    for (const auto& magazine : magazines) {
        if (!magazine || indexOfSection(mutableMagazines_, magazine) >= 0)
            continue;
        mutableMagazines_.push_back(magazine);
        added = true;
    }
    if (added)
        saveAndNotifyMagazinesIfNeeded();
}

void TSUser::insertMagazine(const std::shared_ptr<TSSection>& magazine, std::size_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine) {
        TS_LOG_ERROR(QStringLiteral("Trying to add nil magazine to the currentUser"));
        return;
    }
    // An index equal to the size is valid and appends. With three magazines, 3 is accepted, while
    // 5 is reported and then lowered to 3 to keep the insertion inside the vector.
    if (index > mutableMagazines_.size()) {
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Trying to insert magazine %@ at invalid index %u"),
                magazine->description(), index));
        index = mutableMagazines_.size();
    }
    if (indexOfSection(mutableMagazines_, magazine) >= 0)
        return;
    mutableMagazines_.insert(mutableMagazines_.begin() + static_cast<std::ptrdiff_t>(index), magazine);
    saveAndNotifyMagazinesIfNeeded();
}

void TSUser::moveMagazine(const std::shared_ptr<TSSection>& magazine, std::size_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return;
    // The index is the position after the move, capped at the last one: moving A to 2 in [A, B, C,
    // D] erases it, giving [B, C, D], and inserts it again, giving [B, C, A, D]. With four
    // magazines, 9 is lowered to 3.
    std::size_t target = index;
    if (!mutableMagazines_.empty())
        target = std::min(target, mutableMagazines_.size() - 1);
    const std::ptrdiff_t current = indexOfSection(mutableMagazines_, magazine);
    if (current >= 0 && static_cast<std::size_t>(current) == target)
        return;
    if (current >= 0) {
        const auto held = mutableMagazines_[static_cast<std::size_t>(current)];
        mutableMagazines_.erase(mutableMagazines_.begin() + current);
        mutableMagazines_.insert(mutableMagazines_.begin() + static_cast<std::ptrdiff_t>(target), held);
    }
    saveAndNotifyMagazinesIfNeeded();
}

void TSUser::moveMagazineAfterMagazine(
    const std::shared_ptr<TSSection>& magazine, const std::shared_ptr<TSSection>& other)
{
    const std::ptrdiff_t otherIndex = indexOfSection(mutableMagazines_, other);
    moveMagazine(magazine, otherIndex >= 0 ? static_cast<std::size_t>(otherIndex) + 1 : 0);
}

void TSUser::removeMagazine(const std::shared_ptr<TSSection>& magazine)
{
    TS_ASSERT_MAIN_THREAD();
    const std::ptrdiff_t own = indexOfSection(mutableMagazines_, magazine);
    if (own >= 0) {
        mutableMagazines_.erase(mutableMagazines_.begin() + own);
    } else if (const std::ptrdiff_t contributed = indexOfSection(contributorMagazines_, magazine);
               contributed >= 0) {
        // The contributor list is changed on a copy and handed to its setter rather than edited in
        // place.
        Sections remaining = contributorMagazines_;
        remaining.erase(remaining.begin() + contributed);
        setContributorMagazines(std::move(remaining));
    }
    saveAndNotifyMagazinesIfNeeded();
}

// Takes over the server's order but not its objects. Both lists have to hold equal members, in
// whatever order; on a mismatch the local order stays.
void TSUser::updateMagazineOrderFromMagazines(const Sections& serverMagazines)
{
    const auto sameMembers = [](const Sections& a, const Sections& b) {
        const auto covers = [](const Sections& from, const Sections& in) {
            return std::all_of(from.begin(), from.end(),
                [&](const std::shared_ptr<TSSection>& section) { return indexOfSection(in, section) >= 0; });
        };
        return covers(a, b) && covers(b, a);
    };
    if (!sameMembers(mutableMagazines_, serverMagazines)) {
        TS_ASSERTION_FAILURE(QStringLiteral("Server and client magazines don't match!"));
        TS_LOG_ERROR(QStringLiteral("Server and client magazines don't match!"));
        return;
    }
    Sections ordered;
    for (const auto& section : serverMagazines)
        if (auto held = magazineForSection(section))
            ordered.push_back(std::move(held));
    // Compares pointers, which is enough since the entries were just taken from the lists held
    // here.
    if (ordered == mutableMagazines_)
        return;
    mutableMagazines_ = std::move(ordered);
    saveAndNotifyMagazinesIfNeeded();
}

void TSUser::saveMagazines()
{
    archiveRecordsToPath(
        mutableMagazines_, magazinesArchivePath(), QStringLiteral("Couldn't save magazines to %@"));
}

void TSUser::saveContributorMagazines()
{
    archiveRecordsToPath(contributorMagazines_, contributorMagazinesArchivePath(),
        QStringLiteral("Couldn't save magazines to %@"));
}

// While shouldSaveAndNotify says no, changes stay in memory only. Otherwise both archives are
// written, whichever list changed.
void TSUser::saveAndNotifyMagazinesIfNeeded()
{
    if (!shouldSaveAndNotify())
        return;
    saveMagazines();
    saveContributorMagazines();
    postNotification(kTSUserDidUpdateMagazinesNotification);
}
