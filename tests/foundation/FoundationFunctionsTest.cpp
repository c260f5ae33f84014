/*
 * Checks small general helpers: random ranges, selector argument counts, hex text, nil-aware
 * equality, running a block on the main thread, and the text report of a directory tree. The
 * report tests build real folders in a temporary directory and compare the lines produced. One of
 * them installs its own byte formatter, a process-wide setting that it has to take out again.
 */
#include "foundation/FoundationFunctions.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// Compares by name instead of by address, so two separate instances can be equal and the equality
// helper is seen to ask the object.
class Named : public platform::Object {
public:
    explicit Named(QString name)
        : name(std::move(name))
    {
    }
    bool isEqual(const platform::Object& other) const override
    {
        // The pointer form of dynamic_cast gives null for another class, so comparing with a
        // different kind of object returns false instead of throwing.
        const auto* named = dynamic_cast<const Named*>(&other);
        return named && named->name == name;
    }
    QString name;
};

// Fixes the wording of sizes for the report test. The division drops the remainder, and 2048 bytes
// become "2 KB".
QString kilobytes(std::uint64_t bytes)
{
    return bytes == 0 ? QStringLiteral("0 B") : QString::number(bytes / 1024) + QStringLiteral(" KB");
}

} // namespace

TEST(FoundationFunctions, RandomIntegersCoverBothEnds)
{
    std::set<std::uint32_t> seen;
    // With even, independent draws, 200 rounds practically rule out missing one end of the range 0
    // to 1. Equal bounds must return that one value.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(TSRandomIntegerInRange(3, 3), 3u);
        seen.insert(TSRandomIntegerInRange(0, 1));
        const double d = TSRandomDoubleInRange(-1.0, 1.0);
        EXPECT_TRUE(d >= -1.0 && d <= 1.0);
    }
    EXPECT_EQ(seen, (std::set<std::uint32_t> { 0, 1 }));
}

TEST(FoundationFunctions, SmallHelpers)
{
    EXPECT_EQ(TSNumberOfArgumentsForSelector("reload"), 0u);
    // The count equals the number of colons in the selector: none in "reload", two here.
    EXPECT_EQ(TSNumberOfArgumentsForSelector(QStringLiteral("setObject:forKey:")), 2u);
    const unsigned char bytes[] = { 0x00, 0xAB, 0x0F };
    // Each byte takes two lower-case digits, so 0x0F keeps its leading zero.
    EXPECT_EQ(TSHexStringFromBytes(bytes, 3), QStringLiteral("00ab0f"));
    EXPECT_EQ(TSHexStringFromBytes(bytes, 0), QStringLiteral(""));

    // Two null pointers are equal, and a null on either side alone is not, so both orders are
    // tried.
    const std::shared_ptr<Named> none;
    EXPECT_TRUE(TSObjectsEqual(none, none));
    EXPECT_FALSE(TSObjectsEqual(none, std::make_shared<Named>(QStringLiteral("a"))));
    EXPECT_FALSE(TSObjectsEqual(std::make_shared<Named>(QStringLiteral("a")), none));
    EXPECT_TRUE(TSObjectsEqual(
        std::make_shared<Named>(QStringLiteral("a")), std::make_shared<Named>(QStringLiteral("a"))));
    EXPECT_TRUE(TSObjectsEqual(platform::Value(), platform::Value()));
    EXPECT_FALSE(TSObjectsEqual(platform::Value(), platform::Value::null()));
    // Qt's own comparison calls a null and an empty string equal; the helper has to keep them
    // apart.
    EXPECT_FALSE(TSObjectsEqual(QString(), QStringLiteral("")));

    bool ran = false;
    TSPerformBlockOnMainThreadSync([&] { ran = true; });
    EXPECT_TRUE(ran); // on the main thread it runs before returning

    EXPECT_TRUE(TSDocumentsDirectory().endsWith(QStringLiteral("/Documents")));
    EXPECT_EQ(QFileInfo(TSDocumentsDirectory()).path(), QFileInfo(TSLibraryDirectory()).path());
}

TEST(FoundationFunctions, DirectoryReportListsFoldersWithSummaries)
{
    TSSetByteCountTextFunction(kilobytes);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString homeName = QFileInfo(dir.path()).fileName();
    // The home folder gets no heading of its own, only the summary line that ends the report.
    EXPECT_EQ(TSDirectoryReport(dir.path()), QStringLiteral("(0 items, 0 B in %1)\n").arg(homeName));

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Documents")));
    QFile file(dir.path() + QStringLiteral("/Documents/a.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    // Closing writes out the buffered data, so the report finds all 2048 bytes on disk.
    file.close();
    // The dot file must not be counted, so the home summary below still says one item.
    QFile hidden(dir.path() + QStringLiteral("/.hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();

    const QStringList lines = TSDirectoryReport(dir.path()).split(u'\n');
    ASSERT_EQ(lines.size(), 5); // four lines and the final line feed
    EXPECT_EQ(lines[0], QStringLiteral("Documents"));
    EXPECT_TRUE(lines[1].startsWith(u'\t'));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("      2 KB a.bin"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("\t(1 items, 2 KB in Documents)"));
    // The item count covers direct entries only, here Documents, while the size includes the 2 KB
    // file inside it.
    EXPECT_EQ(lines[3], QStringLiteral("(1 items, 2 KB in %1)").arg(homeName));
    TSSetByteCountTextFunction(nullptr);
}

TEST(FoundationFunctions, DirectoryReportStopsAtTheDeepestLevel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path = dir.path();
    // Builds a chain of 101 nested folders, two deeper than the last level listed.
    for (int depth = 1; depth <= 101; ++depth)
        path += QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkpath(path));
    const QString report = TSDirectoryReport(dir.path());
    // Levels 1 to 99 are listed; the folder at 99 counts nothing beneath it. The home and the
    // folders at 1 to 98 hold one entry each.
    EXPECT_EQ(report.count(QStringLiteral("(1 items")), 99);
    EXPECT_EQ(report.count(QStringLiteral("(0 items")), 1);
    EXPECT_TRUE(report.contains(QString(98, u'\t') + QStringLiteral("(0 items, 0 B in d)")));
}
