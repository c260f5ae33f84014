#pragma once

#include "platform/device/PhotoAlbum.h"

#include <vector>

namespace platform {

// The album of tests: keeps every picture and answers on the next turn of the run loop with the
// error set beforehand (none by default).
class RecordingPhotoAlbum final : public PhotoAlbum {
public:
    void saveImage(std::shared_ptr<Image> image, Completion completion) override;
    void setNextError(ErrorPtr error) { nextError_ = std::move(error); }
    const std::vector<std::shared_ptr<Image>>& images() const { return images_; }

private:
    ErrorPtr nextError_;
    std::vector<std::shared_ptr<Image>> images_;
};

} // namespace platform
