/*
 * Provides small process-wide helpers for random numbers, nil-aware equality, standard folders,
 * hexadecimal text and main-thread calls, and builds a text report of a directory tree. The report
 * runs in two passes: collectEntries flattens the tree into a pre-order list, then
 * TSDirectoryReport walks that list with a stack of open folders and adds up their sizes. Shared
 * state is limited to the one-time random seed, the cached folder paths and the atomic pointer to
 * the byte-count formatter.
 */
#include "foundation/FoundationFunctions.h"

#include "foundation/StringUtility.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

double TSRandomDoubleInRange(double low, double high)
{
    static std::once_flag seeded;
    std::call_once(seeded, [] {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        // Keeps the low 32 bits of the clock count, which are the ones that differ most between
        // launches.
        srandom(static_cast<unsigned>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu));
    });
    const long r = random();
    // random() yields 0 to 2147483647, so r = 0 gives low and the largest r gives high.
    return low + (high - low) * (static_cast<double>(r) / 2147483647.0);
}

std::uint32_t TSRandomIntegerInRange(std::uint32_t low, std::uint32_t high)
{
    // The cast drops the fraction, so high needs nearly a whole unit of its own: for 1 to 3 the
    // draw spans 1 to 3.99 and yields 1, 2 or 3. Adding a full 1 would let the largest draw return
    // 4.
    return static_cast<std::uint32_t>(TSRandomDoubleInRange(low, static_cast<double>(high) + 0.99));
}

std::uint32_t TSNumberOfArgumentsForSelector(std::string_view selector)
{
    return static_cast<std::uint32_t>(std::count(selector.begin(), selector.end(), ':'));
}

std::uint32_t TSNumberOfArgumentsForSelector(const QString& selector)
{
    return static_cast<std::uint32_t>(selector.count(u':'));
}

bool TSObjectsEqual(const platform::Object* a, const platform::Object* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // The comparison is the first object's isEqual, so with mixed classes the order of the
    // arguments can matter.
    return a->isEqual(*b);
}

bool TSObjectsEqual(const platform::Value& a, const platform::Value& b)
{
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && !b.isValid();
    return a == b;
}

bool TSObjectsEqual(const QString& a, const QString& b)
{
    // QString's == treats a null string and an empty one as equal, so nullness has to be settled
    // first.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

QString TSDocumentsDirectory()
{
    // Initialisation of a local static is thread-safe and happens once; a later change of the
    // folder is not picked up.
    static const QString path = platform::Paths::documents();
    return path;
}

QString TSLibraryDirectory()
{
    static const QString path = platform::Paths::library();
    return path;
}

QString TSCachesDirectory()
{
    static const QString path = platform::Paths::caches();
    return path;
}

QString TSHexStringFromBytes(const void* bytes, std::size_t length)
{
    if (!bytes || length == 0)
        return QString(QLatin1String(""));
    // fromRawData does not copy, so the caller's bytes need to stay valid only until toHex has
    // built its own array.
    return QString::fromLatin1(
        QByteArray::fromRawData(static_cast<const char*>(bytes), static_cast<qsizetype>(length)).toHex());
}

QString TSHexStringFromBytes(const QByteArray& bytes)
{
    return TSHexStringFromBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TSPerformBlockOnMainThreadSync(const std::function<void()>& block)
{
    if (block)
        platform::performOnMainThreadSync(block);
}

// --- directory report ----------------------------------------------------------------------------

namespace {

std::atomic<TSByteCountTextFunction> byteCountText { nullptr };

QString bytesText(std::uint64_t bytes)
{
    // The pointer is loaded once, so the test and the call use the same function even if another
    // thread installs a new one in between.
    if (const auto function = byteCountText.load())
        return function(bytes);
    return QString::number(bytes) + QStringLiteral(" B");
}

struct ReportEntry {
    int depth; // 1 = directly inside the home folder
    QFileInfo info;
};

// Also sizes the per-level arrays of the report: the home at index 0 plus 99 nested folders fill
// indexes 0 to 99. Entries deeper than this would index past them.
constexpr int kMaxReportDepth = 99;

// The entries beneath `folder` in pre-order (a folder, then what it holds), hidden files left out,
// names in order so that two reports of the same tree read the same. Folders that cannot be read
// are passed over; nothing beyond the deepest listed level is visited.
void collectEntries(const QString& folder, int depth, std::vector<ReportEntry>& entries)
{
    if (depth > kMaxReportDepth)
        return;
    // DirsLast lists a folder's files before its subfolders, so the files stay together directly
    // under the folder's name.
    const QFileInfoList children = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::DirsLast);
    for (const QFileInfo& child : children) {
        entries.push_back({ depth, child });
        // Links to folders are listed but not entered, since a link back to a parent would make
        // the walk repeat itself.
        if (child.isDir() && !child.isSymLink())
            collectEntries(child.filePath(), depth + 1, entries);
    }
}

} // namespace

void TSSetByteCountTextFunction(TSByteCountTextFunction function)
{
    byteCountText.store(function);
}

QString TSApplicationDirectoryReport()
{
    // The home is taken to be the folder that contains the documents folder.
    return TSDirectoryReport(QFileInfo(TSDocumentsDirectory()).path());
}

QString TSDirectoryReport(const QString& home)
{
    std::vector<QString> names { QFileInfo(home).fileName() };
    std::array<std::uint32_t, kMaxReportDepth + 1> counts {};
    std::array<std::uint64_t, kMaxReportDepth + 1> bytes {};
    const QString tab = QStringLiteral("\t");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QString report;

    // Ends the innermost open folder by writing its summary, indented like its contents. Its bytes
    // are added to the parent but its count is not, so a folder holding files of 10 and 5 bytes
    // reports 2 items and 15 bytes, and the parent gains 15 bytes. The level is then zeroed for
    // the next sibling.
    const auto closeTop = [&] {
        const std::size_t k = names.size() - 1;
        report += platform::format(QStringLiteral("%@(%d items, %@ in %@)\n"),
            stringByRepeatingWithCount(tab, static_cast<std::uint32_t>(k), QString()), counts[k],
            bytesText(bytes[k]), names[k]);
        if (k > 0)
            bytes[k - 1] += bytes[k];
        counts[k] = 0;
        bytes[k] = 0;
        names.pop_back();
    };

    std::vector<ReportEntry> entries;
    collectEntries(home, 1, entries);
    for (const ReportEntry& entry : entries) {
        const auto level = static_cast<std::size_t>(entry.depth);
        // An entry at depth d belongs to the folder at index d - 1, so exactly d names may be
        // open. After "Documents/a/b.txt" at depth 3, an entry at depth 1 closes "a" and then
        // "Documents".
        while (names.size() > level)
            closeTop();
        counts[level - 1] += 1;
        const QString indent
            = stringByRepeatingWithCount(tab, static_cast<std::uint32_t>(level - 1), QString());
        if (entry.info.isDir() && !entry.info.isSymLink()) {
            report += platform::format(QStringLiteral("%@%@\n"), indent, entry.info.fileName());
            names.push_back(entry.info.fileName());
        } else {
            // A negative size would wrap to a huge unsigned number, so it counts as zero.
            const auto size = static_cast<std::uint64_t>(std::max<qint64>(entry.info.size(), 0));
            report += platform::format(QStringLiteral("%@%@ %9s %@\n"), indent,
                english.toString(entry.info.lastModified(), QStringLiteral("MMM dd HH:mm")), bytesText(size),
                entry.info.fileName());
            bytes[level - 1] += size;
        }
    }
    // Closes what the last entry left open, innermost first, so the home's total is the last line;
    // an empty home still gets that line.
    while (!names.empty())
        closeTop();
    return report;
}
