/*
 * Saving keeps the picture at once and reports the preset error through the main run loop.
 */
#include "platform/device/RecordingPhotoAlbum.h"

#include "platform/base/RunLoop.h"

namespace platform {

void RecordingPhotoAlbum::saveImage(std::shared_ptr<Image> image, Completion completion)
{
    images_.push_back(std::move(image));
    // nextError_ is copied and not cleared, so later saves repeat it.
    RunLoop::main().post([completion = std::move(completion), error = nextError_] {
        if (completion)
            completion(error);
    });
}

} // namespace platform
