/*
 * Adds up the sizes of a path and everything below it on the operation's queue, then hands the
 * result to the main thread. The total is stored before the callback is posted, so the delegate
 * reads the finished number.
 */
#include "settings/TSFileSizeOperation.h"

#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"

#include <QtCore/QDirIterator>

#include <sys/stat.h>

TSFileSizeOperation::TSFileSizeOperation() = default;

TSFileSizeOperation::~TSFileSizeOperation() = default;

std::uint64_t TSFileSizeOperation::entrySize(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

void TSFileSizeOperation::main()
{
    // The walk yields only what lies below the path, so its own size is added first: a folder of
    // 4096 bytes holding two files of 100 gives 4296.
    std::uint64_t total = entrySize(path_);
    // Hidden entries count too; links are entries of their own, never followed.
    QDirIterator walk(path_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString entry = walk.next();
        const std::uint64_t size = entrySize(entry);
        if (isCancelled()) {
            TS_LOG_VERBOSE(QStringLiteral("Cancelled file size operation."));
            return;
        }
        total += size;
    }
    fileSize_ = total;
    // The block owns the operation until it has run. Cancellation is tested again there, so a
    // cancel made after the walk but before delivery still suppresses the report.
    auto self
        = std::static_pointer_cast<TSFileSizeOperation>(sharedFrom(static_cast<platform::Object*>(this)));
    platform::RunLoop::main().post([self] {
        if (self->isCancelled())
            return;
        if (auto delegate = self->delegate())
            delegate->fileSizeOperationDidFinish(*self);
    });
}
