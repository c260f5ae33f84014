#pragma once

#include "platform/ui/IndexPath.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace platform {

enum class TableViewRowAnimation : std::int32_t;

// One batch of changes to a table's rows and sections, and where it takes each old row. Deletions,
// reloads and move sources name the places before the batch; insertions and move destinations the
// places after it. Rows that are neither keep their order and fill the places left over, as they do
// on the platform.
class TableViewUpdate {
public:
    // The number of rows of each section before the batch.
    explicit TableViewUpdate(std::vector<std::int32_t> oldRowCounts);

    void insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void moveRow(const IndexPath& from, const IndexPath& to);
    void insertSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::set<std::int32_t>& sections, TableViewRowAnimation animation);
    void moveSection(std::int32_t from, std::int32_t to);

    bool isEmpty() const;
    // Works out the mapping for the counts after the batch; false (with a reason) when the batch
    // does not lead from the old counts to these.
    bool prepare(const std::vector<std::int32_t>& newRowCounts, QString* reason = nullptr);

    // Where an old section or row is now: -1 or a null path when it was deleted, or replaced by a
    // reload (a reloaded row's place is newPathOfReloaded).
    std::int32_t newSection(std::int32_t oldSection) const;
    IndexPath newPath(const IndexPath& oldPath) const;
    // Whether a row after the batch is new: inserted, in an inserted or reloaded section, or the
    // fresh cell of a reloaded row.
    bool isNewRow(const IndexPath& newPath) const;
    bool isNewSection(std::int32_t newSection) const;

    // The animation of rows that leave, and of rows that arrive (None when every change said None).
    TableViewRowAnimation leavingAnimation() const { return leaving_; }
    TableViewRowAnimation arrivingAnimation() const { return arriving_; }

private:
    void noteLeaving(TableViewRowAnimation a);
    void noteArriving(TableViewRowAnimation a);

    std::vector<std::int32_t> oldCounts_;
    std::set<std::int32_t> insertedSections_, deletedSections_, reloadedSections_;
    std::map<std::int32_t, std::int32_t> movedSections_; // old → new
    std::set<IndexPath> insertedRows_, deletedRows_, reloadedRows_;
    std::map<IndexPath, IndexPath> movedRows_; // old → new

    // Worked out by prepare.
    std::vector<std::int32_t> sectionMap_; // old section → new, -1 gone
    std::vector<bool> newSectionIsNew_;
    std::vector<std::vector<std::int32_t>> rowMap_; // old section → old row → new row, -1 gone
    std::set<IndexPath> newRows_;
    TableViewRowAnimation leaving_;
    TableViewRowAnimation arriving_;
};

} // namespace platform
