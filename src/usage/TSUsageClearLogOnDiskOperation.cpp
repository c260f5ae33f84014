/*
 * Deletes either a list of event files or a whole usage folder, as the constructor used has fixed
 * in wholeTree_. main() does the file work on the thread that runs it, then posts the outcome to
 * the main loop, so the completion never runs inside main().
 */
#include "usage/TSUsageClearLogOnDiskOperation.h"

#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "usage/TSUsageDiskPreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

TSUsageClearLogOnDiskOperation::TSUsageClearLogOnDiskOperation(
    bool isUsageV2, QStringList diskNames, std::shared_ptr<QSet<QString>> namesInUse, Completion completion)
    : isUsageV2_(isUsageV2)
    , wholeTree_(false)
    , diskNames_(std::move(diskNames))
    , namesInUse_(std::move(namesInUse))
    , completion_(std::move(completion))
{
}

TSUsageClearLogOnDiskOperation::TSUsageClearLogOnDiskOperation(bool isUsageV2, Completion completion)
    : isUsageV2_(isUsageV2)
    , wholeTree_(true)
    , completion_(std::move(completion))
{
}

void TSUsageClearLogOnDiskOperation::main()
{
    platform::ErrorPtr error;
    if (wholeTree_) {
        QDir tree(platform::Paths::caches() + QLatin1Char('/')
            + TSUsageDiskPreferences::usageDirectoryPathForVersion(isUsageV2_));
        // A folder that is already gone counts as success.
        if (tree.exists() && !tree.removeRecursively())
            error = platform::Error::create(
                QStringLiteral("TSErrorDomain"), 0, QStringLiteral("Could not delete the usage folder"));
    } else {
        for (const QString& name : std::as_const(diskNames_)) {
            const QString path = TSUsageDiskPreferences::eventFilePath(isUsageV2_, name);
            // A missing file is no error, and a failed removal does not stop the loop; after
            // several failures the last error is the one reported.
            if (QFile::exists(path) && !QFile::remove(path))
                error = platform::Error::create(QStringLiteral("TSErrorDomain"), 0,
                    QStringLiteral("Could not delete a usage event file"));
            if (namesInUse_)
                namesInUse_->remove(name);
        }
    }
    // Callback and error are moved into the posted block, which therefore needs nothing from the
    // operation when it runs. Success arrives as a null error.
    platform::RunLoop::main().post([completion = std::move(completion_), error = std::move(error)]() mutable {
        if (completion)
            completion(std::move(error));
    });
}
