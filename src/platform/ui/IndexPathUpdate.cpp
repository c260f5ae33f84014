/*
 * Collects a batch of list changes and works out where the old sections and rows end up. The
 * editing methods just record places; prepare checks them against the row counts after the batch
 * and builds the old-to-new maps that the queries at the end read. Sections are settled first,
 * because rows are matched between an old section and the new one it became. Rely on the maps once
 * prepare has returned true: on failure they may be half built.
 */
#include "platform/ui/IndexPathUpdate.h"

#include <QtCore/QString>

namespace platform {

IndexPathUpdate::IndexPathUpdate(std::vector<std::int32_t> oldRowCounts)
    : oldCounts_(std::move(oldRowCounts))
{
}

// Repeated calls add up, and a path given twice counts once because the paths go into a set.
// Nothing is checked until prepare.
void IndexPathUpdate::insertRows(const std::vector<IndexPath>& paths)
{
    insertedRows_.insert(paths.begin(), paths.end());
}

void IndexPathUpdate::deleteRows(const std::vector<IndexPath>& paths)
{
    deletedRows_.insert(paths.begin(), paths.end());
}

void IndexPathUpdate::reloadRows(const std::vector<IndexPath>& paths)
{
    reloadedRows_.insert(paths.begin(), paths.end());
}

// A second move of the same old row replaces the destination given first.
void IndexPathUpdate::moveRow(const IndexPath& from, const IndexPath& to)
{
    movedRows_[from] = to;
}

void IndexPathUpdate::insertSections(const std::set<std::int32_t>& sections)
{
    insertedSections_.insert(sections.begin(), sections.end());
}

void IndexPathUpdate::deleteSections(const std::set<std::int32_t>& sections)
{
    deletedSections_.insert(sections.begin(), sections.end());
}

void IndexPathUpdate::reloadSections(const std::set<std::int32_t>& sections)
{
    reloadedSections_.insert(sections.begin(), sections.end());
}

void IndexPathUpdate::moveSection(std::int32_t from, std::int32_t to)
{
    movedSections_[from] = to;
}

bool IndexPathUpdate::isEmpty() const
{
    return insertedSections_.empty() && deletedSections_.empty() && reloadedSections_.empty()
        && movedSections_.empty() && insertedRows_.empty() && deletedRows_.empty() && reloadedRows_.empty()
        && movedRows_.empty();
}

// Stops at the first contradiction and describes it in reason, if given; on success reason is left
// untouched.
bool IndexPathUpdate::prepare(const std::vector<std::int32_t>& newCounts, QString* reason)
{
    auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const auto oldSections = std::int32_t(oldCounts_.size());
    const auto newSections = std::int32_t(newCounts.size());
    // The null test comes first, so that a negative section or row does not reach the index into
    // oldCounts_.
    auto oldRowExists = [&](const IndexPath& p) {
        return !p.isNull() && p.section() < oldSections && p.row() < oldCounts_[std::size_t(p.section())];
    };

    // Sections: the survivors keep their order in the places that insertions and moves leave.
    std::set<std::int32_t> fixed = insertedSections_;
    std::vector<std::int32_t> survivors;
    for (auto [from, to] : movedSections_) {
        if (from < 0 || from >= oldSections || deletedSections_.contains(from))
            return fail(QStringLiteral("moving section %1, which is not there").arg(from));
        // Insertions and move destinations share one set, so a failed insert means that two
        // changes claim the same new place.
        if (!fixed.insert(to).second)
            return fail(QStringLiteral("two sections go to %1").arg(to));
    }
    for (std::int32_t s : deletedSections_)
        if (s < 0 || s >= oldSections)
            return fail(QStringLiteral("deleting section %1 of %2").arg(s).arg(oldSections));
    for (std::int32_t s = 0; s < oldSections; ++s)
        if (!deletedSections_.contains(s) && !movedSections_.contains(s))
            survivors.push_back(s);
    // These tests leave exactly as many free places as there are survivors, which keeps
    // survivors[next++] below in range. With 4 old sections, section 1 deleted and a new section 0
    // inserted, the survivors are 0, 2, 3 and fixed is {0}: 3 + 1 must equal the new count, 4.
    if (std::int32_t(survivors.size() + fixed.size()) != newSections
        || (!fixed.empty() && *fixed.rbegin() >= newSections) || (!fixed.empty() && *fixed.begin() < 0))
        return fail(QStringLiteral("%1 sections before, %2 after, with %3 inserted and %4 deleted")
                        .arg(oldSections)
                        .arg(newSections)
                        .arg(insertedSections_.size())
                        .arg(deletedSections_.size()));

    sectionMap_.assign(std::size_t(oldSections), -1);
    newSectionIsNew_.assign(std::size_t(newSections), false);
    std::vector<std::int32_t> sourceOf(std::size_t(newSections), -1);
    std::map<std::int32_t, std::int32_t> movedTo;
    for (auto [from, to] : movedSections_)
        movedTo[to] = from;
    std::size_t next = 0;
    // In the same example old sections 0, 2 and 3 land at 1, 2 and 3, while old section 1 keeps
    // its -1 in sectionMap_.
    for (std::int32_t t = 0; t < newSections; ++t) {
        std::int32_t source = -1;
        if (insertedSections_.contains(t))
            source = -1;
        else if (auto it = movedTo.find(t); it != movedTo.end())
            source = it->second;
        else
            source = survivors[next++];
        sourceOf[std::size_t(t)] = source;
        if (source >= 0)
            sectionMap_[std::size_t(source)] = t;
        // Reloads name old sections, hence the lookup by source and not by t. A reloaded section
        // keeps its entry in sectionMap_ but counts as new.
        newSectionIsNew_[std::size_t(t)] = source < 0 || reloadedSections_.contains(source);
    }

    // Rows, section by section of the new layout.
    for (const auto& p : deletedRows_)
        if (!oldRowExists(p))
            return fail(QStringLiteral("deleting row %1, which is not there").arg(p.description()));
    for (const auto& p : reloadedRows_)
        if (!oldRowExists(p))
            return fail(QStringLiteral("reloading row %1, which is not there").arg(p.description()));
    // Passing this check also lets the last loop index sectionMap_ by from.section() without a
    // range test.
    for (const auto& [from, to] : movedRows_)
        if (!oldRowExists(from))
            return fail(QStringLiteral("moving row %1, which is not there").arg(from.description()));
    rowMap_.assign(std::size_t(oldSections), {});
    for (std::int32_t s = 0; s < oldSections; ++s)
        rowMap_[std::size_t(s)].assign(std::size_t(oldCounts_[std::size_t(s)]), -1);
    newRows_.clear();
    std::map<IndexPath, IndexPath> movedRowsTo;
    for (const auto& [from, to] : movedRows_)
        movedRowsTo[to] = from;

    for (std::int32_t t = 0; t < newSections; ++t) {
        const std::int32_t s = sourceOf[std::size_t(t)];
        const std::int32_t count = newCounts[std::size_t(t)];
        // No old row carries over into an inserted or reloaded section. Leaving early matters too:
        // s is -1 for an inserted section and could not index oldCounts_.
        if (newSectionIsNew_[std::size_t(t)]) {
            for (std::int32_t r = 0; r < count; ++r)
                newRows_.insert(IndexPath::forRow(r, t));
            continue;
        }
        // Old rows that stay in this section, in their old order; moved ones are placed by their
        // destination instead.
        std::vector<std::int32_t> kept;
        for (std::int32_t r = 0; r < oldCounts_[std::size_t(s)]; ++r) {
            const auto p = IndexPath::forRow(r, s);
            if (!deletedRows_.contains(p) && !movedRows_.contains(p))
                kept.push_back(r);
        }
        // Hands the kept rows to the places no insertion or move claims. With 3 old rows, row 0
        // deleted and new row 2 inserted, kept is {1, 2}: old 1 goes to 0, old 2 to 1, and 2 is
        // new.
        std::size_t k = 0;
        for (std::int32_t r = 0; r < count; ++r) {
            const auto np = IndexPath::forRow(r, t);
            if (insertedRows_.contains(np)) {
                newRows_.insert(np);
            } else if (auto it = movedRowsTo.find(np); it != movedRowsTo.end()) {
                // Filled by the move below.
            } else if (k < kept.size()) {
                const std::int32_t old = kept[k++];
                rowMap_[std::size_t(s)][std::size_t(old)] = r;
                // A reloaded row still uses up its place, and the row there is marked new so that
                // it gets a fresh cell.
                if (reloadedRows_.contains(IndexPath::forRow(old, s)))
                    newRows_.insert(np);
            } else {
                return fail(
                    QStringLiteral("section %1 has %2 rows after the update, but %3 are accounted for")
                        .arg(t)
                        .arg(count)
                        .arg(r));
            }
        }
        // Kept rows left without a place mean the new count is too small: 3 old rows with one
        // deleted but a count of 1 leave one over, reported as 1 + 1 = 2 accounted for.
        if (k != kept.size())
            return fail(QStringLiteral("section %1 has %2 rows after the update, but %3 are accounted for")
                            .arg(t)
                            .arg(count)
                            .arg(count + std::int32_t(kept.size() - k)));
    }
    for (const auto& [from, to] : movedRows_) {
        // The null and range tests must precede the array lookups. A section that is itself new
        // cannot take a moved row, as its rows are all new already.
        if (to.isNull() || to.section() >= newSections || to.row() >= newCounts[std::size_t(to.section())]
            || newSectionIsNew_[std::size_t(to.section())])
            return fail(QStringLiteral("moving a row to %1, which is not there").arg(to.description()));
        if (sectionMap_[std::size_t(from.section())] < 0)
            return fail(QStringLiteral("moving row %1 out of a deleted section").arg(from.description()));
    }
    return true;
}

std::int32_t IndexPathUpdate::newSection(std::int32_t oldSection) const
{
    if (oldSection < 0 || oldSection >= std::int32_t(sectionMap_.size()))
        return -1;
    const std::int32_t t = sectionMap_[std::size_t(oldSection)];
    // Covers a deleted section as well as a reloaded one, whose map entry is valid but whose
    // contents are replaced.
    if (t < 0 || newSectionIsNew_[std::size_t(t)])
        return -1;
    return t;
}

IndexPath IndexPathUpdate::newPath(const IndexPath& oldPath) const
{
    if (oldPath.isNull() || newSection(oldPath.section()) < 0)
        return {};
    // Moved rows have -1 in rowMap_, so they must be looked up before it is read. A row both moved
    // and reloaded gives its destination here.
    if (auto it = movedRows_.find(oldPath); it != movedRows_.end())
        return it->second;
    if (reloadedRows_.contains(oldPath))
        return {};
    const auto& rows = rowMap_[std::size_t(oldPath.section())];
    if (oldPath.row() >= std::int32_t(rows.size()) || rows[std::size_t(oldPath.row())] < 0)
        return {};
    return IndexPath::forRow(rows[std::size_t(oldPath.row())], newSection(oldPath.section()));
}

bool IndexPathUpdate::isNewRow(const IndexPath& newPath) const
{
    // The destination of a move is not in newRows_, so a moved row counts as an old one.
    return newRows_.contains(newPath);
}

bool IndexPathUpdate::isNewSection(std::int32_t section) const
{
    return section >= 0 && section < std::int32_t(newSectionIsNew_.size())
        && newSectionIsNew_[std::size_t(section)];
}

} // namespace platform
