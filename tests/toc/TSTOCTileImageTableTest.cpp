/*
 * Checks how section identifiers are grouped into requests of at most fifty, how one group is
 * joined into a comma-separated parameter, and how an answer becomes stored tile pictures.
 * Grouping and joining are static and need no table. The storing test keeps one table from start
 * to end, so each of its steps relies on the pictures the step before it left behind.
 */
#include "toc/TSTOCTileImageTable.h"

#include "model/TSRemoteImage.h"
#include "model/TSSection.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

platform::Value imageDictionary(const QString& url)
{
    return platform::Value::Dictionary {
        { QStringLiteral("largeURL"), url }, { QStringLiteral("original_width"), 800 },
        { QStringLiteral("original_height"), 600 }
    }.build();
}

} // namespace

TEST(TSTOCTileImageTableTest, BatchesLeaveOutMadeUpAndDeviceSectionsAndHoldFiftyEach)
{
    std::vector<std::shared_ptr<TSSection>> sections;
    for (int i = 0; i < 120; ++i)
        sections.push_back(TSSection::sectionWithIdentifier(QStringLiteral("sid/%1").arg(i)));
    // The second position counts the entry just inserted, so both sections fall inside the first
    // fifty. Had they taken up room, the 122 entries would split into 50, 50 and 22 instead of 50,
    // 50 and 20.
    sections.insert(
        sections.begin() + 3, TSSection::sectionWithIdentifier(QStringLiteral("synthetic/addMore")));
    sections.insert(sections.begin() + 7, TSSection::sectionWithIdentifier(QStringLiteral("device/photos")));
    const auto batches = TSTOCTileImageTable::requestBatchesForSections(sections);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].size(), 50);
    EXPECT_EQ(batches[1].size(), 50);
    EXPECT_EQ(batches[2].size(), 20);
    EXPECT_EQ(batches[0].front(), QStringLiteral("sid/0"));
    EXPECT_EQ(batches[2].back(), QStringLiteral("sid/119"));
    EXPECT_TRUE(TSTOCTileImageTable::requestBatchesForSections(
        { TSSection::sectionWithIdentifier(QStringLiteral("synthetic/x")) })
                    .empty());
}

TEST(TSTOCTileImageTableTest, IdentifiersReachTheServiceAsTheyAre)
{
    // The request escapes its query once: a "%" is sent as itself, not escaped twice.
    EXPECT_EQ(TSTOCTileImageTable::sectionsParameter({ QStringLiteral("sid/100%"), QStringLiteral("plain") }),
        QStringLiteral("sid/100%,plain"));
    // An identifier holding the separator would reach the service as two: it is not asked for.
    const auto batches = TSTOCTileImageTable::requestBatchesForSections(
        { TSSection::sectionWithIdentifier(QStringLiteral("sid/a,b")),
            TSSection::sectionWithIdentifier(QStringLiteral("sid/c")) });
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], QStringList { QStringLiteral("sid/c") });
}

TEST(TSTOCTileImageTableTest, AnswersStoreOnlyChangedPicturesWhileReadersRun)
{
    TSTOCTileImageTable table;
    const auto result = platform::Value::Dictionary {
        { QStringLiteral("sid/1"), imageDictionary("http://img.test/1.jpg") },
        { QStringLiteral("sid/2"), platform::Value::null() }
    }.build();
    // A reader on another thread while the answer is applied: both go through the same lock.
    std::thread reader([&] {
        // The picture read is ignored because a read may fall before or after the answer is
        // stored.
        for (int i = 0; i < 2000; ++i)
            (void)table.tileImageForSectionIdentifier(QStringLiteral("sid/1"));
    });
    const auto changed = table.applySectionCoverResult(result);
    // The thread uses the table by reference and must end before the table does; a thread still
    // joinable when destroyed ends the program.
    reader.join();
    EXPECT_EQ(changed, QStringList { QStringLiteral("sid/1") });
    ASSERT_TRUE(table.tileImageForSectionIdentifier(QStringLiteral("sid/1")));
    EXPECT_FALSE(table.tileImageForSectionIdentifier(QStringLiteral("sid/2")));
    // The same pictures again change nothing.
    EXPECT_TRUE(table.applySectionCoverResult(result).isEmpty());

    // Storing null leaves the earlier picture in place; clear() is what empties the table.
    table.setTileImage(nullptr, QStringLiteral("sid/1"));
    EXPECT_TRUE(table.tileImageForSectionIdentifier(QStringLiteral("sid/1")));
    table.clear();
    EXPECT_FALSE(table.tileImageForSectionIdentifier(QStringLiteral("sid/1")));
}
