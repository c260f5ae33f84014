/*
 * Turns one folder of saved usage files back into events on the disk queue and hands them to the
 * main thread in a single call. main() lists the folder, passes over names already claimed, parses
 * the other files through eventFromDictionary(), sorts what it got and posts the result. The set
 * of names is shared with the saving operation, which looks in it before naming a new file, so a
 * name claimed here is not given out again there.
 */
#include "usage/TSUsageLoadFromDiskOperation.h"

#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "usage/TSUsageDiskPreferences.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>

TSUsageLoadFromDiskOperation::TSUsageLoadFromDiskOperation(
    bool isUsageV2, std::shared_ptr<QSet<QString>> namesInUse, Completion completion)
    : isUsageV2_(isUsageV2)
    , namesInUse_(std::move(namesInUse))
    , completion_(std::move(completion))
{
}

// Checks marker keys before building anything: both generations need pendingUpload, the second
// also a numeric eventCategory and eventAction. A null return makes main() delete the file, so a
// stricter check here would discard saved events.
std::shared_ptr<TSUsageEvent> TSUsageLoadFromDiskOperation::eventFromDictionary(
    bool isUsageV2, const platform::Value& dictionary)
{
    if (!dictionary.isDictionary() || !dictionary.contains(QStringLiteral("pendingUpload")))
        return nullptr;
    std::shared_ptr<TSUsageEvent> event;
    if (isUsageV2) {
        if (!dictionary.value(QStringLiteral("eventCategory")).isNumber()
            || !dictionary.value(QStringLiteral("eventAction")).isNumber())
            return nullptr;
        event = TSModelObject::createWithDictionary<TSUsageEventV2>(dictionary);
    } else {
        event = TSModelObject::createWithDictionary<TSUsageEventV1>(dictionary);
    }
    // Only queued events are ever saved.
    event->setPendingUpload(true);
    return event;
}

void TSUsageLoadFromDiskOperation::main()
{
    Result result;
    const QString directory = TSUsageDiskPreferences::eventsDirectory(isUsageV2_);
    QDir dir(directory);
    result.directoryExists = dir.exists();
    if (result.directoryExists) {
        const QStringList names = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
        if (!dir.isReadable())
            result.error = platform::Error::create(
                QStringLiteral("TSErrorDomain"), 0, QStringLiteral("Could not list the usage folder"));
        for (const QString& name : names) {
            // A cancel only ends the reading. Events read so far are still sorted and posted,
            // since their names are already in the shared set.
            if (isCancelled())
                break;
            // Events this process holds already, or whose files it is deleting, stay as they are.
            const QString diskName = name.chopped(5);
            if (namesInUse_->contains(diskName))
                continue;
            QByteArray data;
            const QString path = directory + name;
            std::shared_ptr<TSUsageEvent> event;
            if (platform::readFile(path, &data))
                event = eventFromDictionary(
                    isUsageV2_, platform::JSON::parse(data, platform::JSON::Fragments::Refused));
            if (!event) {
                TS_LOG_WARNING(platform::format("Skipping a usage file that holds no usage event: %@", name));
                QFile::remove(path);
                continue;
            }
            namesInUse_->insert(diskName);
            result.events.push_back({ diskName, std::move(event) });
        }
        // By start time; events of one start time by the suffix their names got in the order they came.
        const auto suffix = [](const QString& name) {
            // The suffix is compared as a number, so -2 comes before -10 although the listing by
            // name puts -10 first. A name without a dash counts as 0 and precedes its suffixed
            // siblings.
            const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
            return dash < 0 ? 0 : name.mid(dash + 1).toInt();
        };
        std::stable_sort(
            result.events.begin(), result.events.end(), [&](const LoadedEvent& a, const LoadedEvent& b) {
                if (a.event->startTime() != b.event->startTime())
                    return a.event->startTime() < b.event->startTime();
                return suffix(a.diskName) < suffix(b.diskName);
            });
    }
    platform::RunLoop::main().post(
        [completion = std::move(completion_), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
}
