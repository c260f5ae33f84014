#pragma once

#include "platform/base/Error.h"
#include "platform/base/Operation.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

// Deletes saved event files of one generation on the disk queue: the files of the given events, or
// the generation's whole tree when asked. The names of deleted files leave the service's names in use,
// which only its disk line's operations touch. The result (the error of a failed deletion, or null)
// goes to the main thread.
class TSUsageClearLogOnDiskOperation : public platform::Operation {
public:
    using Completion = std::function<void(platform::ErrorPtr error)>;

    // Deletes the files of the named events.
    TSUsageClearLogOnDiskOperation(bool isUsageV2, QStringList diskNames,
        std::shared_ptr<QSet<QString>> namesInUse, Completion completion);
    // Deletes the generation's whole tree.
    TSUsageClearLogOnDiskOperation(bool isUsageV2, Completion completion);

    QString className() const override { return QStringLiteral("TSUsageClearLogOnDiskOperation"); }
    bool isUsageV2() const { return isUsageV2_; }
    void main() override;

private:
    const bool isUsageV2_;
    const bool wholeTree_;
    QStringList diskNames_;
    const std::shared_ptr<QSet<QString>> namesInUse_;
    Completion completion_;
};
