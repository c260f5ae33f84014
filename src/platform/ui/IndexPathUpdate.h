#pragma once

#include "platform/ui/IndexPath.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace platform {

// One batch of changes to the rows (items) and sections of a table or collection view, and where
// it takes each old row. Deletions,
// reloads and move sources name the places before the batch; insertions and move destinations the
// places after it. Rows that are neither keep their order and fill the places left over, as they do
// on the platform.
class IndexPathUpdate {
public:
    // The number of rows of each section before the batch.
    explicit IndexPathUpdate(std::vector<std::int32_t> oldRowCounts);

    void insertRows(const std::vector<IndexPath>& paths);
    void deleteRows(const std::vector<IndexPath>& paths);
    void reloadRows(const std::vector<IndexPath>& paths);
    void moveRow(const IndexPath& from, const IndexPath& to);
    void insertSections(const std::set<std::int32_t>& sections);
    void deleteSections(const std::set<std::int32_t>& sections);
    void reloadSections(const std::set<std::int32_t>& sections);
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

private:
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
};

} // namespace platform
