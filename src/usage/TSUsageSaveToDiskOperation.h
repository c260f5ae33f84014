#pragma once

#include "platform/base/Error.h"
#include "platform/base/Operation.h"
#include "platform/base/Value.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TSUsageEvent;

// Writes queued events that changed since their last save, one JSON file each, on the disk queue.
// It holds only what the service gave it when it was made: each event's disk form as of that moment.
// An event saved for the first time gets its file name here: its start time, with a suffix when that
// name is taken on disk or by another event, so no file is ever replaced by another event's; the name
// joins the service's names in use, which only its disk line's operations touch, one at a time. The
// result goes to the main thread, also for a cancelled save (the files it wrote), and holds no more
// than the main thread needs; what the save copied is freed here, off the main thread.
class TSUsageSaveToDiskOperation : public platform::Operation {
public:
    struct Entry {
        // Never touched here; it only travels back with the result.
        std::shared_ptr<TSUsageEvent> event;
        // Empty for an event that has no file yet.
        QString diskName;
        double startTime = 0;
        std::uint64_t revision = 0;
        std::function<platform::Value()> makeDictionary;
    };
    struct Saved {
        std::shared_ptr<TSUsageEvent> event;
        QString diskName;
        std::uint64_t revision = 0;
    };
    struct Result {
        // The entries written, with their names.
        std::vector<Saved> saved;
        bool completed = false;
        platform::ErrorPtr error;
    };
    using Completion = std::function<void(Result)>;

    // namesInUse: the file names the service's events hold or are having deleted.
    TSUsageSaveToDiskOperation(bool isUsageV2, std::vector<Entry> entries,
        std::shared_ptr<QSet<QString>> namesInUse, Completion completion);

    QString className() const override { return QStringLiteral("TSUsageSaveToDiskOperation"); }
    bool isUsageV2() const { return isUsageV2_; }

    void main() override;
    // The result once the work is done, handed out once: to the main thread's delivery or to a
    // caller that waited for the work and takes it first. Any thread.
    std::optional<Result> takeResult();
    bool createUsageDirectoryIfNecessary();
    // Writes the entries, newest first; stops at the first failure or a cancel.
    bool saveOnlyNewUsageEventsToDisk();

private:
    QString freeNameFor(double startTime);

    const bool isUsageV2_;
    std::vector<Entry> entries_;
    const std::shared_ptr<QSet<QString>> namesInUse_;
    Completion completion_;
    Result result_;
    std::mutex resultMutex_;
    std::optional<Result> finishedResult_;
};
