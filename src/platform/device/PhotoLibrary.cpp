#include "platform/device/PhotoLibrary.h"

#include "platform/base/InstalledSlot.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <algorithm>

namespace platform {

namespace {

using PhotoLibrarySlot = std::shared_ptr<PhotoLibrary>;

const QString kPhotoAssetScheme = QStringLiteral("assets-library");

bool isVideoFile(const QString& path)
{
    static const QStringList extensions { QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
        QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm") };
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

bool isImageFile(const QString& path)
{
    static const QStringList extensions { QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"),
        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("heic") };
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

std::uint32_t bigEndian(const QByteArray& bytes, qsizetype at, int length)
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The pixel size from the header of a PNG, GIF or JPEG file, without decoding the picture; nothing
// for other kinds or for a header that does not say.
std::optional<QSize> pixelSizeOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(64 * 1024);
    auto valid = [](std::uint32_t w, std::uint32_t h) -> std::optional<QSize> {
        if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20)
            return std::nullopt;
        return QSize(static_cast<int>(w), static_cast<int>(h));
    };
    if (head.size() >= 24 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR")
        return valid(bigEndian(head, 16, 4), bigEndian(head, 20, 4));
    if (head.size() >= 10 && (head.startsWith("GIF87a") || head.startsWith("GIF89a"))) {
        const auto byte
            = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(head[i])); };
        return valid(byte(6) | (byte(7) << 8), byte(8) | (byte(9) << 8));
    }
    if (head.size() >= 4 && static_cast<unsigned char>(head[0]) == 0xFF
        && static_cast<unsigned char>(head[1]) == 0xD8) {
        qsizetype at = 2;
        while (at + 9 < head.size()) {
            if (static_cast<unsigned char>(head[at]) != 0xFF)
                return std::nullopt;
            const unsigned marker = static_cast<unsigned char>(head[at + 1]);
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const std::uint32_t length = bigEndian(head, at + 2, 2);
            // Start-of-frame markers carry the size; 0xC4, 0xC8 and 0xCC are other tables.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return valid(bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2));
            if (length < 2)
                return std::nullopt;
            at += 2 + length;
        }
    }
    return std::nullopt;
}

QString hexID(const QString& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : name.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0')).toUpper();
}

bool isHidden(const QString& relative)
{
    return relative.startsWith(QLatin1Char('.')) || relative.contains(QStringLiteral("/."));
}

} // namespace

PhotoLibrary::~PhotoLibrary() = default;

std::shared_ptr<PhotoLibrary> PhotoLibrary::shared()
{
    return installedSlot<PhotoLibrarySlot>().getOrInstall(
        [] { return std::make_shared<FolderPhotoLibrary>(FolderPhotoLibrary::defaultFolder()); });
}

void PhotoLibrary::setShared(std::shared_ptr<PhotoLibrary> library)
{
    installedSlot<PhotoLibrarySlot>().set(std::move(library));
}

ErrorPtr PhotoLibrary::accessDeniedError()
{
    return Error::create(QStringLiteral("PhotoLibraryErrorDomain"), -3311,
        QStringLiteral("The user has denied the application access to their photos."));
}

FolderPhotoLibrary::FolderPhotoLibrary(QString folder)
    : folder_(std::move(folder))
{
}

QString FolderPhotoLibrary::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

bool FolderPhotoLibrary::isRefused() const
{
    const QFileInfo info(folder_);
    return info.exists() && (!info.isDir() || !info.isReadable() || !info.isExecutable());
}

std::vector<PhotoGroup> FolderPhotoLibrary::groups(PhotoGroupType type, ErrorPtr& error) const
{
    std::vector<PhotoGroup> result;
    if (isRefused()) {
        error = accessDeniedError();
        return result;
    }
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        return result;
    if (type == PhotoGroupType::SavedPhotos) {
        result.push_back({ kCameraRollID, QStringLiteral("Camera Roll"), type });
    } else if (type == PhotoGroupType::Album) {
        QStringList names = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
        std::sort(names.begin(), names.end());
        for (const QString& name : names)
            if (!isHidden(name))
                result.push_back({ hexID(QStringLiteral("album:") + name), name, type });
    }
    return result;
}

QString FolderPhotoLibrary::folderForGroup(const QString& groupID) const
{
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        return QString();
    if (groupID == kCameraRollID)
        return folder_;
    for (const QString& name : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable))
        if (!isHidden(name) && hexID(QStringLiteral("album:") + name) == groupID)
            return QDir(folder_).filePath(name);
    return QString();
}

std::optional<QSize> FolderPhotoLibrary::pixelSizeOfPicture(const QFileInfo& info) const
{
    const QString path = info.absoluteFilePath();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    const qint64 bytes = info.size();
    {
        const std::lock_guard lock(sizesMutex_);
        const auto known = sizes_.constFind(path);
        if (known != sizes_.constEnd() && known->modified == modified && known->bytes == bytes)
            return known->size;
    }
    const auto size = pixelSizeOfFile(path);
    const std::lock_guard lock(sizesMutex_);
    ++headerReads_;
    sizes_.insert(path, KnownSize { modified, bytes, size });
    return size;
}

std::uint64_t FolderPhotoLibrary::headerReads() const
{
    const std::lock_guard lock(sizesMutex_);
    return headerReads_;
}

bool FolderPhotoLibrary::groupExists(const QString& groupID) const
{
    return !folderForGroup(groupID).isEmpty();
}

std::vector<PhotoAsset> FolderPhotoLibrary::assets(const QString& groupID, ErrorPtr& error) const
{
    std::vector<PhotoAsset> result;
    if (isRefused()) {
        error = accessDeniedError();
        return result;
    }
    const QString groupFolder = folderForGroup(groupID);
    if (groupFolder.isEmpty())
        return result;
    // The camera roll holds the folder's own files; an album its files at any depth.
    const auto flags
        = groupID == kCameraRollID ? QDirIterator::NoIteratorFlags : QDirIterator::Subdirectories;
    const QDir root(folder_);
    QDirIterator it(groupFolder, QDir::Files | QDir::Readable, flags);
    struct Found {
        QString relative;
        QFileInfo info;
    };
    std::vector<Found> found;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (!isHidden(relative) && (isImageFile(path) || isVideoFile(path)))
            found.push_back({ relative, QFileInfo(path) });
    }
    // Oldest first; files of one time in name order, so the order is the same in every call.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const auto ta = a.info.lastModified();
        const auto tb = b.info.lastModified();
        return ta != tb ? ta < tb : a.relative < b.relative;
    });
    for (const Found& file : found) {
        PhotoAsset asset;
        const QString ext = file.info.suffix().toUpper();
        asset.url = QStringLiteral("%1://asset/asset.%2?id=%3&ext=%2")
                        .arg(kPhotoAssetScheme, ext, hexID(QStringLiteral("asset:") + file.relative));
        asset.fileName = file.info.fileName();
        asset.isVideo = isVideoFile(file.relative);
        if (const QDateTime modified = file.info.lastModified(); modified.isValid())
            asset.date = modified.toMSecsSinceEpoch() / 1000.0;
        if (!asset.isVideo)
            asset.pixelSize = pixelSizeOfPicture(file.info);
        result.push_back(std::move(asset));
    }
    return result;
}

QString FolderPhotoLibrary::filePathForAssetURL(const QString& assetURL) const
{
    const QUrl url(assetURL);
    if (url.scheme() != kPhotoAssetScheme || folder_.isEmpty())
        return QString();
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("id"));
    if (id.isEmpty())
        return QString();
    const QDir root(folder_);
    QDirIterator it(folder_, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (hexID(QStringLiteral("asset:") + root.relativeFilePath(path)) == id)
            return path;
    }
    return QString();
}

QByteArray FolderPhotoLibrary::imageData(const QString& assetURL, ErrorPtr& error) const
{
    if (isRefused()) {
        error = accessDeniedError();
        return QByteArray();
    }
    const QString path = filePathForAssetURL(assetURL);
    QFile file(path);
    if (path.isEmpty() || isVideoFile(path) || !file.open(QIODevice::ReadOnly)) {
        error = Error::create(
            QStringLiteral("PhotoLibraryErrorDomain"), -1, QStringLiteral("No photo for the asset URL."));
        return QByteArray();
    }
    return file.readAll();
}

} // namespace platform
