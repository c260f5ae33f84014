#pragma once

#include "platform/base/Operation.h"

#include <QtCore/QString>

#include <atomic>
#include <cstdint>

class TSFileSizeOperation;

// Told on the main thread when the size is known.
class TSFileSizeOperationDelegate {
public:
    virtual ~TSFileSizeOperationDelegate() = default;
    virtual void fileSizeOperationDidFinish(TSFileSizeOperation& operation) = 0;
};

// The total size in bytes of a file or a folder tree (every entry's own size, folders included;
// symbolic links are counted but not followed), measured on the queue that runs it. Cancelled, it
// stops at the next entry and reports nothing; finished, it reports to its delegate on the main
// thread, if the delegate is still there then.
class TSFileSizeOperation : public platform::Operation {
public:
    TSFileSizeOperation();
    ~TSFileSizeOperation() override;
    QString className() const override { return QStringLiteral("TSFileSizeOperation"); }

    // Set before the operation is queued.
    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    // Main thread.
    std::shared_ptr<TSFileSizeOperationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFileSizeOperationDelegate> delegate) { delegate_ = std::move(delegate); }
    std::uint64_t fileSize() const { return fileSize_; }

    void main() override;

    // The size attribute of one entry, not following a link; 0 when it cannot be read.
    static std::uint64_t entrySize(const QString& path);

private:
    QString path_;
    std::weak_ptr<TSFileSizeOperationDelegate> delegate_;
    std::atomic<std::uint64_t> fileSize_ { 0 };
};
