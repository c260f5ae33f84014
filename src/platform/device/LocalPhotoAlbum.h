#pragma once

#include "platform/device/PhotoAlbum.h"

#include <QtCore/QString>

namespace platform {

// Saves pictures as files in a folder: the user's Pictures folder's "Tessary" folder, or, when the
// application's home is set ($TESSARY_HOME: tests, demos), that home's "Pictures". Opaque pictures
// become JPEG files, the others PNG, named "IMG_0001.jpg" onwards without replacing any file; the
// encoding and writing happen off the main thread.
class LocalPhotoAlbum final : public PhotoAlbum {
public:
    explicit LocalPhotoAlbum(QString folder = QString());

    const QString& folder() const { return folder_; }
    static QString defaultFolder();

    void saveImage(std::shared_ptr<Image> image, Completion completion) override;

private:
    QString folder_;
};

} // namespace platform
