/*
 * Serves list, upload and load requests with plain file operations in the session's folder. Each
 * request works out its paths and copies the weak delegate on the calling thread, does the file
 * work on the global queue, and locks the delegate only back on the main queue. The blocks hold no
 * reference to the client, so a request finishes without it, and a delegate that has gone is
 * simply not told.
 */
#include "settings/TSCloudStorageClient.h"

#include "settings/TSCloudStorageSession.h"

#include "platform/base/DispatchQueue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

platform::ErrorPtr cloudError(const QString& description)
{
    return platform::Error::create(QStringLiteral("TSCloudStorageErrorDomain"), 1, description);
}

// Refusing both separators and the two dot names keeps a joined path directly inside the folder.
bool cloudIsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

TSCloudStorageClient::TSCloudStorageClient(std::shared_ptr<TSCloudStorageSession> session)
    : session_(std::move(session))
{
}

// "/state" gives the file state in the session's folder; "/", "/a/b" and "state" all give a null
// string, as does a client without a session.
QString TSCloudStorageClient::localPathForRemotePath(const QString& path) const
{
    if (!session_ || !path.startsWith(QLatin1Char('/')))
        return QString();
    const QString name = path.mid(1);
    return cloudIsPlainName(name) ? QDir(session_->folderPath()).filePath(name) : QString();
}

void TSCloudStorageClient::loadMetadata(const QString& path)
{
    // Only the root can be listed; any other path returns without a call to the delegate.
    if (!session_ || path != QLatin1String("/"))
        return;
    const QString folder = session_->folderPath();
    auto delegate = delegate_;
    platform::DispatchQueue::global()->async([folder, delegate] {
        std::vector<TSCloudStorageEntry> contents;
        // A folder that cannot be read gives an empty list, reported like an empty folder.
        for (const QFileInfo& info :
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            contents.push_back({ info.fileName(), info.isDir() });
        platform::DispatchQueue::main()->async([delegate, contents = std::move(contents)] {
            if (auto d = delegate.lock())
                d->loadedMetadata(contents);
        });
    });
}

void TSCloudStorageClient::uploadFile(const QString& filename, const QString& toPath, const QString& fromPath)
{
    // A target other than the root, or a bad file name, leaves the destination empty, which the
    // delegate hears of as a failed upload.
    const QString destination
        = toPath == QLatin1String("/") ? localPathForRemotePath(QLatin1Char('/') + filename) : QString();
    auto delegate = delegate_;
    platform::DispatchQueue::global()->async([destination, fromPath, delegate, filename] {
        bool done = false;
        if (!destination.isEmpty()) {
            // QFile::copy does not overwrite, so a partial file left by an earlier attempt has to
            // go first.
            QFile::remove(destination + QStringLiteral(".part"));
            // The copy goes to a side file, so a copy that fails leaves the previous upload in
            // place. The old file is removed just before the rename, because QFile::rename refuses
            // an existing target.
            done = QFile::copy(fromPath, destination + QStringLiteral(".part"))
                && (!QFileInfo::exists(destination) || QFile::remove(destination))
                && QFile::rename(destination + QStringLiteral(".part"), destination);
        }
        platform::DispatchQueue::main()->async([delegate, done, fromPath, filename] {
            auto d = delegate.lock();
            if (!d)
                return;
            if (done)
                d->uploadedFile(QLatin1Char('/') + filename, fromPath);
            else
                d->uploadFileFailedWithError(cloudError(QStringLiteral("The file could not be uploaded.")));
        });
    });
}

void TSCloudStorageClient::loadFile(const QString& path, const QString& intoPath)
{
    const QString source = localPathForRemotePath(path);
    auto delegate = delegate_;
    platform::DispatchQueue::global()->async([source, intoPath, delegate] {
        // An existing file at intoPath makes the copy fail, since QFile::copy does not replace it;
        // a folder as the source fails too.
        const bool done = !source.isEmpty() && QFileInfo(source).isFile() && QFile::copy(source, intoPath);
        platform::DispatchQueue::main()->async([delegate, done, intoPath] {
            auto d = delegate.lock();
            if (!d)
                return;
            if (done)
                d->loadedFile(intoPath);
            else
                d->loadFileFailedWithError(cloudError(QStringLiteral("The file could not be loaded.")));
        });
    });
}
