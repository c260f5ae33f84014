#pragma once

#include "platform/base/Error.h"
#include "platform/base/Operation.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TSUsageEvent;

// Reads back a generation's saved events on the disk queue, oldest first. Files that are not one of
// the generation's events (not a JSON object, or without the keys every saved event has) are
// skipped and deleted, never turned into empty events. Files among the service's names in use (its
// events' files, or ones it is deleting) are left alone, and the names of the events read join them.
// The result goes to the main thread.
class TSUsageLoadFromDiskOperation : public platform::Operation {
public:
    struct LoadedEvent {
        QString diskName;
        std::shared_ptr<TSUsageEvent> event;
    };
    struct Result {
        bool directoryExists = false;
        std::vector<LoadedEvent> events;
        platform::ErrorPtr error;
    };
    using Completion = std::function<void(Result)>;

    TSUsageLoadFromDiskOperation(
        bool isUsageV2, std::shared_ptr<QSet<QString>> namesInUse, Completion completion);

    QString className() const override { return QStringLiteral("TSUsageLoadFromDiskOperation"); }
    bool isUsageV2() const { return isUsageV2_; }

    void main() override;
    // The event a saved dictionary stands for, or null when it is not one of this generation's.
    static std::shared_ptr<TSUsageEvent> eventFromDictionary(
        bool isUsageV2, const platform::Value& dictionary);

private:
    const bool isUsageV2_;
    const std::shared_ptr<QSet<QString>> namesInUse_;
    Completion completion_;
};
