/*
 * Presents a folder of pictures and videos as a photo library: the folder's own files form the
 * camera roll, and each folder directly inside it is an album. Queries go through currentIndex(),
 * which keeps one index of groups, assets and file paths and rebuilds it with readFolder() when
 * the watcher reports a change. Picture sizes come from file headers and have a cache of their own
 * that outlives the index. The index and watcher are guarded by indexMutex_, the size cache by
 * sizesMutex_; a rebuild takes the second while holding the first.
 */
#include "platform/device/PhotoLibrary.h"

#include "platform/base/InstalledSlot.h"
#include "platform/device/FolderChangeWatcher.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <functional>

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

// Puts the first byte highest: 0x01 0x2C gives 300. The caller checks that the bytes are there,
// and a length above 4 would overflow the result.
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
    // Only the first 64 KB are searched, so a JPEG whose frame header lies further in gives no
    // size.
    const QByteArray head = file.read(64 * 1024);
    auto valid = [](std::uint32_t w, std::uint32_t h) -> std::optional<QSize> {
        // Zero sizes and sides above 1048576 are taken as a bad header; the upper limit also keeps
        // the casts to int in range.
        if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20)
            return std::nullopt;
        return QSize(static_cast<int>(w), static_cast<int>(h));
    };
    // The eight-byte signature and a four-byte chunk length put "IHDR" at 12, the width at 16 and
    // the height at 20, hence the minimum of 24 bytes.
    if (head.size() >= 24 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR")
        return valid(bigEndian(head, 16, 4), bigEndian(head, 20, 4));
    if (head.size() >= 10 && (head.startsWith("GIF87a") || head.startsWith("GIF89a"))) {
        const auto byte
            = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(head[i])); };
        // GIF stores the low byte first, unlike the other two formats: 0x40 0x01 is 320.
        return valid(byte(6) | (byte(7) << 8), byte(8) | (byte(9) << 8));
    }
    if (head.size() >= 4 && static_cast<unsigned char>(head[0]) == 0xFF
        && static_cast<unsigned char>(head[1]) == 0xD8) {
        // Walks the JPEG segments, starting after the two-byte start marker. The loop condition
        // keeps the furthest read, at + 8, within the bytes loaded.
        qsizetype at = 2;
        while (at + 9 < head.size()) {
            if (static_cast<unsigned char>(head[at]) != 0xFF)
                return std::nullopt;
            const unsigned marker = static_cast<unsigned char>(head[at + 1]);
            // Extra 0xFF bytes may pad the space before a marker, so one is skipped and the next
            // byte tried.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // In a start-of-frame segment the height, at + 5, comes before the width, at + 7, so
            // the two are passed on in swapped order.
            const std::uint32_t length = bigEndian(head, at + 2, 2);
            // Start-of-frame markers carry the size; 0xC4, 0xC8 and 0xCC are other tables.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return valid(bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2));
            // The length counts its own two bytes, so a smaller value means a broken file.
            if (length < 2)
                return std::nullopt;
            // The two added bytes are the marker: a segment at 2 with length 16 leads to the next
            // one at 20.
            at += 2 + length;
        }
    }
    return std::nullopt;
}

// FNV-1a again, written as 16 upper-case hex digits with leading zeros, so every identifier has
// the same length: a hash of 0xAB would give "00000000000000AB".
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

// A list without assets behind it, as for an unknown group, gives a reference to a static empty
// vector, so the result can be used without a null check.
const std::vector<PhotoAsset>& PhotoAssetList::all() const
{
    static const std::vector<PhotoAsset> none;
    return assets_ ? *assets_ : none;
}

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

// The folder as last read: its albums, each group's assets in order, and where each asset's file is.
struct FolderPhotoLibrary::Index {
    std::vector<PhotoGroup> albums; // by name
    // Held by shared pointer, so that assets() can pass a list on without copying it, whatever
    // becomes of this index.
    QHash<QString, std::shared_ptr<const std::vector<PhotoAsset>>> assets; // by group, oldest first
    QHash<QString, QString> paths; // by asset identifier
};

FolderPhotoLibrary::FolderPhotoLibrary(QString folder)
    : folder_(std::move(folder))
{
}

FolderPhotoLibrary::~FolderPhotoLibrary() = default;

QString FolderPhotoLibrary::defaultFolder()
{
    // A reader run with a home of its own keeps its pictures there, where its photo album saves them.
    const QString home = qEnvironmentVariable("TESSARY_HOME");
    if (!home.isEmpty())
        return home + QStringLiteral("/Pictures");
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// A folder that does not exist is not refused, merely empty. One that exists needs read permission
// to be listed and execute permission for its files to be reached; a plain file in its place
// counts as refused.
bool FolderPhotoLibrary::isRefused() const
{
    const QFileInfo info(folder_);
    return info.exists() && (!info.isDir() || !info.isReadable() || !info.isExecutable());
}

// The lock is held through the whole read, so callers arriving together wait for one read and
// share its result. An index already handed out stays alive and unchanged when a newer one
// replaces it.
std::shared_ptr<const FolderPhotoLibrary::Index> FolderPhotoLibrary::currentIndex() const
{
    const std::lock_guard lock(indexMutex_);
    if (!watcher_)
        watcher_ = std::make_unique<FolderChangeWatcher>();
    if (index_ && !watcher_->changed())
        return index_;
    // Watched before it is read, so that a change while reading shows at the next call.
    watcher_->clear();
    // Clearing dropped the old watches; readFolder() sets new ones for each folder it visits.
    index_ = readFolder();
    ++folderReads_;
    return index_;
}

// Called with indexMutex_ held, as it uses watcher_. It also takes sizesMutex_ through
// pixelSizeOfPicture, so code holding sizesMutex_ must not ask for indexMutex_.
std::shared_ptr<FolderPhotoLibrary::Index> FolderPhotoLibrary::readFolder() const
{
    auto index = std::make_shared<Index>();
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) {
        // Nothing to watch yet: the next call looks again.
        watcher_->watch(folder_);
        return index;
    }
    const QDir root(folder_);
    struct Found {
        QString relative;
        QFileInfo info;
        qint64 modified = 0;
    };
    // The files of one folder and, when deep, of the folders below it, in no order yet.
    std::function<void(const QString&, bool, std::vector<Found>&)> collect
        = [&](const QString& folder, bool deep, std::vector<Found>& found) {
              watcher_->watch(folder);
              const QDir dir(folder);
              for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable)) {
                  // Relative to the library folder, not the one being listed, so files of the same
                  // name in different albums get different identifiers.
                  const QString relative = root.relativeFilePath(info.absoluteFilePath());
                  if (!isHidden(relative) && (isImageFile(relative) || isVideoFile(relative)))
                      found.push_back({ relative, info, info.lastModified().toMSecsSinceEpoch() });
              }
              if (!deep)
                  return;
              // Links to folders are not followed here, so a link back up the tree cannot make the
              // recursion endless.
              for (const QFileInfo& info :
                  dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable))
                  if (!info.isSymLink() && !info.fileName().startsWith(QLatin1Char('.')))
                      collect(info.absoluteFilePath(), true, found);
          };
    const auto add = [&](const QString& groupID, std::vector<Found> found) {
        // Oldest first; files of one time in name order, so the order is the same in every call.
        std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            return a.modified != b.modified ? a.modified < b.modified : a.relative < b.relative;
        });
        auto assets = std::make_shared<std::vector<PhotoAsset>>();
        assets->reserve(found.size());
        for (const Found& file : found) {
            PhotoAsset asset;
            const QString ext = file.info.suffix().toUpper();
            // Hashed from the relative path alone: the identifier survives a restart or an edit of
            // the file, but not a move or a new name.
            const QString id = hexID(QStringLiteral("asset:") + file.relative);
            // "trip.jpg" gives "asset.JPG" and "ext=JPG" around the identifier; only the
            // identifier matters when the URL is looked up.
            asset.url = QStringLiteral("%1://asset/asset.%2?id=%3&ext=%2").arg(kPhotoAssetScheme, ext, id);
            asset.fileName = file.info.fileName();
            asset.isVideo = isVideoFile(file.relative);
            // Seconds with a fraction, so 1500 ms becomes 1.5; without a valid time the date stays
            // unset.
            if (const QDateTime modified = file.info.lastModified(); modified.isValid())
                asset.date = modified.toMSecsSinceEpoch() / 1000.0;
            if (!asset.isVideo)
                asset.pixelSize = pixelSizeOfPicture(file.info);
            // One table covers the camera roll and all albums, so a lookup by URL needs no group.
            index->paths.insert(id, file.info.absoluteFilePath());
            assets->push_back(std::move(asset));
        }
        // Stored even when there are no files, which is how groupExists() recognises an empty
        // album.
        index->assets.insert(groupID, std::move(assets));
    };

    // The camera roll holds the folder's own files; an album its files at any depth.
    std::vector<Found> roll;
    // Not deep: the folders below are albums, and their files would otherwise appear in the camera
    // roll too.
    collect(folder_, false, roll);
    add(kCameraRollID, std::move(roll));
    QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable);
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
        if (isHidden(name))
            continue;
        // The album's name makes its identifier, so renaming the folder makes it a different
        // group.
        const QString groupID = hexID(QStringLiteral("album:") + name);
        index->albums.push_back({ groupID, name, PhotoGroupType::Album });
        std::vector<Found> album;
        collect(root.filePath(name), true, album);
        add(groupID, std::move(album));
    }
    return index;
}

// Sets error only when access is refused. A missing folder, or a type other than the two handled
// here, gives an empty list and leaves error untouched.
std::vector<PhotoGroup> FolderPhotoLibrary::groups(PhotoGroupType type, ErrorPtr& error) const
{
    if (isRefused()) {
        error = accessDeniedError();
        return {};
    }
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        return {};
    // Answered without reading the folder's contents, since the camera roll is there whenever the
    // folder is.
    if (type == PhotoGroupType::SavedPhotos)
        return { { kCameraRollID, QStringLiteral("Camera Roll"), type } };
    if (type == PhotoGroupType::Album)
        return currentIndex()->albums;
    return {};
}

// Remembers sizes by path and trusts an entry only while the file's time and length are unchanged.
// After a change in the folder, a rebuild thus reads the headers of new or altered pictures alone.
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
    // Read with sizesMutex_ released, so that headerReads() does not wait for the disk.
    const auto size = pixelSizeOfFile(path);
    const std::lock_guard lock(sizesMutex_);
    ++headerReads_;
    // A picture whose size could not be found is stored as well, so its header is not read again
    // at each rebuild.
    sizes_.insert(path, KnownSize { modified, bytes, size });
    return size;
}

std::uint64_t FolderPhotoLibrary::headerReads() const
{
    const std::lock_guard lock(sizesMutex_);
    return headerReads_;
}

std::uint64_t FolderPhotoLibrary::folderReads() const
{
    const std::lock_guard lock(indexMutex_);
    return folderReads_;
}

bool FolderPhotoLibrary::groupExists(const QString& groupID) const
{
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        return false;
    // The camera roll is tested first, which spares reading the folder for it.
    return groupID == kCameraRollID || currentIndex()->assets.contains(groupID);
}

PhotoAssetList FolderPhotoLibrary::assets(const QString& groupID, ErrorPtr& error) const
{
    if (isRefused()) {
        error = accessDeniedError();
        return {};
    }
    // An unknown group has no entry and gives an empty list without an error; callers who must
    // tell the two apart ask groupExists().
    return PhotoAssetList(currentIndex()->assets.value(groupID));
}

QString FolderPhotoLibrary::filePathForAssetURL(const QString& assetURL) const
{
    const QUrl url(assetURL);
    if (url.scheme() != kPhotoAssetScheme || folder_.isEmpty())
        return QString();
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("id"));
    if (id.isEmpty())
        return QString();
    // An identifier the index does not hold gives an empty string, the same answer as for a URL of
    // another scheme.
    return currentIndex()->paths.value(id);
}

QByteArray FolderPhotoLibrary::imageData(const QString& assetURL, ErrorPtr& error) const
{
    // Checked before the lookup, so that refused access is reported as such and not as a missing
    // photo.
    if (isRefused()) {
        error = accessDeniedError();
        return QByteArray();
    }
    const QString path = filePathForAssetURL(assetURL);
    QFile file(path);
    // Videos are refused here although filePathForAssetURL finds them; they are to be read through
    // their path, not loaded whole.
    if (path.isEmpty() || isVideoFile(path) || !file.open(QIODevice::ReadOnly)) {
        error = Error::create(
            QStringLiteral("PhotoLibraryErrorDomain"), -1, QStringLiteral("No photo for the asset URL."));
        return QByteArray();
    }
    return file.readAll();
}

} // namespace platform
