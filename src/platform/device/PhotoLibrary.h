#pragma once

#include "platform/base/Error.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QFileInfo;

namespace platform {

class FolderChangeWatcher;

// The kinds of photo group, with the values the picker's identifiers use.
enum class PhotoGroupType : std::uint32_t {
    Album = 2,
    Event = 4,
    Faces = 8,
    SavedPhotos = 16,
    PhotoStream = 32,
};

struct PhotoGroup {
    QString persistentID; // never empty; holds neither "/" nor "&"
    QString name;
    PhotoGroupType type = PhotoGroupType::Album;
};

// One photo or video. The URL is an opaque "assets-library:" address that names no file.
struct PhotoAsset {
    QString url;
    QString fileName;
    bool isVideo = false;
    std::optional<double> date; // seconds since 1970
    std::optional<QSize> pixelSize; // unknown when the file does not say
};

// A group's assets as the library keeps them: shared, never copied and never changed, so that handing
// a large album to a caller costs nothing. Reads like a constant vector.
class PhotoAssetList {
public:
    using const_iterator = std::vector<PhotoAsset>::const_iterator;
    using const_reverse_iterator = std::vector<PhotoAsset>::const_reverse_iterator;

    PhotoAssetList() = default;
    PhotoAssetList(std::vector<PhotoAsset> assets)
        : assets_(std::make_shared<const std::vector<PhotoAsset>>(std::move(assets)))
    {
    }
    explicit PhotoAssetList(std::shared_ptr<const std::vector<PhotoAsset>> assets)
        : assets_(std::move(assets))
    {
    }

    std::size_t size() const { return all().size(); }
    bool empty() const { return all().empty(); }
    const PhotoAsset& operator[](std::size_t index) const { return all()[index]; }
    const PhotoAsset& front() const { return all().front(); }
    const PhotoAsset& back() const { return all().back(); }
    const_iterator begin() const { return all().begin(); }
    const_iterator end() const { return all().end(); }
    const_reverse_iterator rbegin() const { return all().rbegin(); }
    const_reverse_iterator rend() const { return all().rend(); }

private:
    const std::vector<PhotoAsset>& all() const;

    std::shared_ptr<const std::vector<PhotoAsset>> assets_;
};

// The device's photo library: groups of assets by type, their assets and the pictures themselves.
// Every call answers at once on the calling thread (no callbacks on another thread to wait for).
// When the user refused access, the calls answer nothing and set error. Any thread.
class PhotoLibrary {
public:
    virtual ~PhotoLibrary();

    // The groups of one type, in the library's order.
    virtual std::vector<PhotoGroup> groups(PhotoGroupType type, ErrorPtr& error) const = 0;
    // A group's assets, photos and videos, oldest first. An unknown group answers nothing and sets
    // no error: groupExists tells the two apart.
    virtual PhotoAssetList assets(const QString& groupID, ErrorPtr& error) const = 0;
    virtual bool groupExists(const QString& groupID) const = 0;
    // The encoded picture of an asset; empty with an error when there is none.
    virtual QByteArray imageData(const QString& assetURL, ErrorPtr& error) const = 0;

    // The library of the user's Pictures folder (under $TESSARY_HOME when that is set) until another
    // is installed; null restores it.
    static std::shared_ptr<PhotoLibrary> shared();
    static void setShared(std::shared_ptr<PhotoLibrary> library);

    // The error of a refused library.
    static ErrorPtr accessDeniedError();
};

// The user's Pictures folder as a photo library: its own files are the saved photos ("Camera Roll"),
// each folder below it an album (its files, and those of its own folders). Pictures are the image
// files Qt can read, videos the common video files; dates are the files' modification times, sizes
// what the image header says. An unreadable folder is a refused library; a missing one an empty one.
// The folder is read once into an index, and again only after something in it changed, so a page of
// a large album and the lookup of one picture cost the same however many pictures there are.
class FolderPhotoLibrary : public PhotoLibrary {
public:
    explicit FolderPhotoLibrary(QString folder);
    ~FolderPhotoLibrary() override;

    static QString defaultFolder();
    inline static const QString kCameraRollID = QStringLiteral("CameraRoll");

    std::vector<PhotoGroup> groups(PhotoGroupType type, ErrorPtr& error) const override;
    PhotoAssetList assets(const QString& groupID, ErrorPtr& error) const override;
    bool groupExists(const QString& groupID) const override;
    QByteArray imageData(const QString& assetURL, ErrorPtr& error) const override;

    // How many picture headers were read: each picture's size is read once, and again only when its
    // file changes, so a page of a large album costs no more than a page of a small one.
    std::uint64_t headerReads() const;
    // How many times the folder was read into the index.
    std::uint64_t folderReads() const;

private:
    struct Index;
    bool isRefused() const;
    // The index of the folder as it is now: the last one, unless something changed since.
    std::shared_ptr<const Index> currentIndex() const;
    std::shared_ptr<Index> readFolder() const;
    QString filePathForAssetURL(const QString& assetURL) const;

    std::optional<QSize> pixelSizeOfPicture(const QFileInfo& info) const;

    QString folder_;
    struct KnownSize {
        qint64 modified = 0;
        qint64 bytes = 0;
        std::optional<QSize> size;
    };
    mutable std::mutex sizesMutex_;
    mutable QHash<QString, KnownSize> sizes_;
    mutable std::uint64_t headerReads_ = 0;
    mutable std::mutex indexMutex_;
    mutable std::shared_ptr<Index> index_;
    mutable std::unique_ptr<FolderChangeWatcher> watcher_;
    mutable std::uint64_t folderReads_ = 0;
};

} // namespace platform
