// Where a batch of row and section changes takes each old row: the rules that let a table keep the
// cells of rows that stay, and that find a batch which does not add up.
#include "platform/ui/IndexPathUpdate.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Runs tables of batches through IndexPathUpdate, one table of batches that add up and one of
// batches that must be refused. Each case builds an update from the old row counts, records its
// changes, and then calls prepare with the new counts. Only after prepare has accepted the batch
// are the new paths of old rows and the new rows asked for. Paths are written section first here,
// the reverse of the argument order of forRow.
IndexPath P(std::int32_t section, std::int32_t row)
{
    return IndexPath::forRow(row, section);
}

struct MappingCase {
    const char* name;
    // One row count for each section, by section index: { 1, 2, 1 } is three sections with four
    // rows in all.
    std::vector<std::int32_t> before;
    std::function<void(IndexPathUpdate&)> changes;
    std::vector<std::int32_t> after;
    // Old path → new path (null: gone or replaced).
    std::vector<std::pair<IndexPath, IndexPath>> expected;
    // Paths in the new table whose rows need a fresh cell: inserted or reloaded ones. A moved row
    // keeps its cell and is not listed.
    std::vector<IndexPath> newRows;
};

TEST(IndexPathUpdateTest, RowsThatStayFillThePlacesThatInsertionsAndMovesLeave)
{
    const std::vector<MappingCase> cases = {
        { "delete and insert in one section", { 4 },
            [](IndexPathUpdate& u) {
                // Deletions name old rows and insertions name final places. Old rows 0, 2 and 3
                // survive; new places 0 and 3 are taken, so the survivors fill 1, 2 and 4 in
                // order.
                u.deleteRows({ P(0, 1) });
                u.insertRows({ P(0, 0), P(0, 3) });
            },
            { 5 }, { { P(0, 0), P(0, 1) }, { P(0, 1), {} }, { P(0, 2), P(0, 2) }, { P(0, 3), P(0, 4) } },
            { P(0, 0), P(0, 3) } },
        { "reload keeps the place but not the cell", { 3 },
            [](IndexPathUpdate& u) { u.reloadRows({ P(0, 1) }); }, { 3 },
            { { P(0, 0), P(0, 0) }, { P(0, 1), {} }, { P(0, 2), P(0, 2) } }, { P(0, 1) } },
        { "move down within a section", { 4 }, [](IndexPathUpdate& u) { u.moveRow(P(0, 0), P(0, 2)); }, { 4 },
            { { P(0, 0), P(0, 2) }, { P(0, 1), P(0, 0) }, { P(0, 2), P(0, 1) }, { P(0, 3), P(0, 3) } }, {} },
        { "move across sections", { 2, 2 }, [](IndexPathUpdate& u) { u.moveRow(P(0, 1), P(1, 0)); }, { 1, 3 },
            { { P(0, 0), P(0, 0) }, { P(0, 1), P(1, 0) }, { P(1, 0), P(1, 1) }, { P(1, 1), P(1, 2) } }, {} },
        { "delete a section", { 1, 2, 1 }, [](IndexPathUpdate& u) { u.deleteSections({ 1 }); }, { 1, 1 },
            { { P(0, 0), P(0, 0) }, { P(1, 0), {} }, { P(1, 1), {} }, { P(2, 0), P(1, 0) } }, {} },
        { "insert a section in front", { 1 }, [](IndexPathUpdate& u) { u.insertSections({ 0 }); }, { 2, 1 },
            { { P(0, 0), P(1, 0) } }, { P(0, 0), P(0, 1) } },
        { "reload a section", { 2 }, [](IndexPathUpdate& u) { u.reloadSections({ 0 }); }, { 1 },
            { { P(0, 0), {} }, { P(0, 1), {} } }, { P(0, 0) } },
        { "move a section", { 1, 1, 1 }, [](IndexPathUpdate& u) { u.moveSection(2, 0); }, { 1, 1, 1 },
            { { P(0, 0), P(1, 0) }, { P(1, 0), P(2, 0) }, { P(2, 0), P(0, 0) } }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexPathUpdate update(c.before);
        c.changes(update);
        QString reason;
        // The lookups below need a prepared update, so a refusal ends the whole test here, with
        // the reason in the message.
        ASSERT_TRUE(update.prepare(c.after, &reason)) << reason.toStdString();
        for (const auto& [from, to] : c.expected)
            EXPECT_EQ(update.newPath(from), to) << from.description().toStdString();
        for (const auto& p : c.newRows)
            EXPECT_TRUE(update.isNewRow(p)) << p.description().toStdString();
    }
}

struct RefusedCase {
    const char* name;
    std::vector<std::int32_t> before;
    std::function<void(IndexPathUpdate&)> changes;
    std::vector<std::int32_t> after;
};

TEST(IndexPathUpdateTest, ABatchThatDoesNotLeadToTheNewCountsIsRefusedWithAReason)
{
    // Some cases fail on the count: 2 rows and 1 insertion make 3, not 2. Others have counts that
    // agree and fail on a place: 2 rows less 1 is 1, but old row 5 does not exist; 1 row plus 1 is
    // 2, but the final rows are 0 and 1, not 3.
    const RefusedCase cases[] = {
        { "an insertion the data source does not show", { 2 },
            [](IndexPathUpdate& u) { u.insertRows({ P(0, 0) }); }, { 2 } },
        { "a row gone without a deletion", { 3 }, [](IndexPathUpdate&) {}, { 2 } },
        { "deleting a row that is not there", { 2 }, [](IndexPathUpdate& u) { u.deleteRows({ P(0, 5) }); },
            { 1 } },
        { "a section count that does not add up", { 1, 1 },
            [](IndexPathUpdate& u) { u.deleteSections({ 0 }); }, { 1, 1 } },
        { "inserting past the end", { 1 }, [](IndexPathUpdate& u) { u.insertRows({ P(0, 3) }); }, { 2 } },
        { "moving to a place that is not there", { 2 },
            [](IndexPathUpdate& u) { u.moveRow(P(0, 0), P(0, 2)); }, { 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexPathUpdate update(c.before);
        c.changes(update);
        QString reason;
        EXPECT_FALSE(update.prepare(c.after, &reason));
        // A refusal must also explain itself, as the first test prints this text when prepare
        // fails.
        EXPECT_FALSE(reason.isEmpty());
    }
}

} // namespace
