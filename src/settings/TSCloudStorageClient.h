#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <vector>

class TSCloudStorageSession;

// One entry of a listed folder.
struct TSCloudStorageEntry {
    QString filename;
    bool isDirectory = false;
};

// What the client reports, on the main thread.
class TSCloudStorageClientDelegate {
public:
    virtual ~TSCloudStorageClientDelegate() = default;
    virtual void loadedMetadata(const std::vector<TSCloudStorageEntry>& contents) = 0;
    virtual void uploadedFile(const QString& destinationPath, const QString& sourcePath) = 0;
    virtual void uploadFileFailedWithError(const platform::ErrorPtr& error) = 0;
    virtual void loadedFile(const QString& destinationPath) = 0;
    virtual void loadFileFailedWithError(const platform::ErrorPtr& error) = 0;
};

// The requests of the save-and-restore tool against its session's folder: list it, upload a file
// into it, load a file from it. The work runs off the main thread; the delegate hears on the main
// thread. Names never leave the folder: a remote path is one plain file name under the root.
class TSCloudStorageClient : public platform::Object {
public:
    explicit TSCloudStorageClient(std::shared_ptr<TSCloudStorageSession> session);
    QString className() const override { return QStringLiteral("TSCloudStorageClient"); }

    void setDelegate(std::weak_ptr<TSCloudStorageClientDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void loadMetadata(const QString& path);
    void uploadFile(const QString& filename, const QString& toPath, const QString& fromPath);
    void loadFile(const QString& path, const QString& intoPath);

    // The local file of a remote path, or null for a path that is not one name directly under "/".
    QString localPathForRemotePath(const QString& path) const;

private:
    std::shared_ptr<TSCloudStorageSession> session_;
    std::weak_ptr<TSCloudStorageClientDelegate> delegate_;
};
