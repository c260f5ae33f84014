#pragma once

#include "platform/base/Error.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <memory>

namespace platform {

// Where "save to the photo album" puts a picture. The local form (LocalPhotoAlbum) writes files
// into a Pictures folder; tests install a RecordingPhotoAlbum. Main thread.
class PhotoAlbum {
public:
    virtual ~PhotoAlbum() = default;

    static std::shared_ptr<PhotoAlbum> shared();
    static void setShared(std::shared_ptr<PhotoAlbum> album);

    // Saves the picture; the completion runs once, later, on the main thread, with null on success.
    using Completion = std::function<void(ErrorPtr error)>;
    virtual void saveImage(std::shared_ptr<Image> image, Completion completion) = 0;
};

} // namespace platform
