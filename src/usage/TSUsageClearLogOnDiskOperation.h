#pragma once

#include "platform/base/Error.h"
#include "platform/base/Operation.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Deletes saved event files of one generation on the disk queue: the files of the given events, or
// the generation's whole tree when asked. The result (the error of a failed deletion, or null) goes
// to the main thread.
class TSUsageClearLogOnDiskOperation : public platform::Operation {
public:
    using Completion = std::function<void(platform::ErrorPtr error, QStringList deletedNames)>;

    // Deletes the files of the named events.
    TSUsageClearLogOnDiskOperation(bool isUsageV2, QStringList diskNames, Completion completion);
    // Deletes the generation's whole tree.
    TSUsageClearLogOnDiskOperation(bool isUsageV2, Completion completion);

    QString className() const override { return QStringLiteral("TSUsageClearLogOnDiskOperation"); }
    bool isUsageV2() const { return isUsageV2_; }
    void main() override;

private:
    const bool isUsageV2_;
    const bool wholeTree_;
    QStringList diskNames_;
    Completion completion_;
};
