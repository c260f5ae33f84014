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
    virtual std::vector<PhotoAsset> assets(const QString& groupID, ErrorPtr& error) const = 0;
    virtual bool groupExists(const QString& groupID) const = 0;
    // The encoded picture of an asset; empty with an error when there is none.
    virtual QByteArray imageData(const QString& assetURL, ErrorPtr& error) const = 0;

    // The library of the user's Pictures folder until another is installed; null restores it.
    static std::shared_ptr<PhotoLibrary> shared();
    static void setShared(std::shared_ptr<PhotoLibrary> library);

    // The error of a refused library.
    static ErrorPtr accessDeniedError();
};

// The user's Pictures folder as a photo library: its own files are the saved photos ("Camera Roll"),
// each folder below it an album (its files, and those of its own folders). Pictures are the image
// files Qt can read, videos the common video files; dates are the files' modification times, sizes
// what the image header says. An unreadable folder is a refused library; a missing one an empty one.
class FolderPhotoLibrary : public PhotoLibrary {
public:
    explicit FolderPhotoLibrary(QString folder);

    static QString defaultFolder();
    inline static const QString kCameraRollID = QStringLiteral("CameraRoll");

    std::vector<PhotoGroup> groups(PhotoGroupType type, ErrorPtr& error) const override;
    std::vector<PhotoAsset> assets(const QString& groupID, ErrorPtr& error) const override;
    bool groupExists(const QString& groupID) const override;
    QByteArray imageData(const QString& assetURL, ErrorPtr& error) const override;

    // How many picture headers were read: each picture's size is read once, and again only when its
    // file changes, so a page of a large album costs no more than a page of a small one.
    std::uint64_t headerReads() const;

private:
    bool isRefused() const;
    // The folder of a group, empty for none.
    QString folderForGroup(const QString& groupID) const;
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
};

} // namespace platform
