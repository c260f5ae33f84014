// The usage events the reader saved to disk, read back at the next start (one JSON file an event,
// in either generation's folder): a file that holds no event is skipped and deleted, never made into
// an empty event; an event read back saves as what was read; and its upload form is JSON.
#include "FuzzReader.h"
#include "FuzzSupport.h"

#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "usage/TSUsageDiskPreferences.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageLoadFromDiskOperation.h"
#include "usage/TSUsageTessaryServiceV1.h"
#include "usage/TSUsageTessaryServiceV2.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <optional>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The application has to exist before the layers are installed on it. Both calls set up state
    // for the whole process, so every input runs in the same home.
    fuzzsupport::startApplication(argc, argv);
    fuzzsupport::installReaderLayers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the generation, so an empty input has nothing to run. A one-byte input
    // does go on, and is read back as an empty file.
    if (size < 1)
        return 0;
    // Only the lowest bit counts: a first byte of 0x30 reads the V1 folder, 0x31 the V2 folder.
    const bool isUsageV2 = data[0] & 1;
    const QString directory = TSUsageDiskPreferences::eventsDirectory(isUsageV2);
    // Emptied for each input, because the check for at most one event holds only if no earlier
    // file is left in the folder.
    QDir(directory).removeRecursively();
    QDir().mkpath(directory);
    const QString path = directory + QStringLiteral("1765900000.000000-0.json");
    if (!platform::writeFileAtomically(path, fuzzsupport::bytes(data + 1, size - 1)))
        return 0;

    // Empty until the callback runs, which tells a load that never ended from one that ended with
    // no events.
    std::optional<TSUsageLoadFromDiskOperation::Result> loaded;
    TSUsageLoadFromDiskOperation operation(isUsageV2, std::make_shared<QSet<QString>>(),
        [&loaded](TSUsageLoadFromDiskOperation::Result result) { loaded = std::move(result); });
    // Run directly on this thread; the loop is then turned until the result arrives or the default
    // ten seconds pass. The check that follows must stay ahead of the first use of the result.
    operation.main();
    fuzzsupport::runUntil([&] { return loaded.has_value(); });
    fuzzsupport::check(loaded.has_value(), "reading back ends");
    fuzzsupport::check(loaded->events.size() <= 1, "one file is at most one event");
    fuzzsupport::check(QFile::exists(path) == !loaded->events.empty(),
        "a file is kept when it holds an event, and deleted when it holds none");

    static const auto v1 = std::make_shared<TSUsageTessaryServiceV1>();
    static const auto v2 = std::make_shared<TSUsageTessaryServiceV2>();
    for (const auto& [diskName, event] : loaded->events) {
        // The maker returns a callable, and the second pair of parentheses runs it. This first
        // save is the reference for the round trip, not the bytes of the file.
        const platform::Value saved = event->diskDictionaryMaker()();
        const auto again = TSUsageLoadFromDiskOperation::eventFromDictionary(isUsageV2, saved);
        fuzzsupport::check(
            again != nullptr, "an event read back saves as an event", fuzzsupport::describe(saved));
        fuzzsupport::check(again->diskDictionaryMaker()() == saved,
            "an event read back saves as what was read",
            fuzzsupport::difference(saved, again->diskDictionaryMaker()()));
        const platform::Value upload
            = isUsageV2 ? v2->eventDictionaryForEvent(event) : v1->eventDictionaryForEvent(event);
        // An event may have no upload form; only a valid one has to be writable as JSON.
        if (upload.isValid()) {
            QString error;
            fuzzsupport::check(!platform::JSON::write(upload, {}, &error).isEmpty(),
                "an event's upload form is JSON", error + QLatin1Char('\n') + fuzzsupport::describe(upload));
        }
    }
    QFile::remove(path);
    return 0;
}
