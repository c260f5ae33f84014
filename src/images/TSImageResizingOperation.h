#pragma once

#include "platform/base/Operation.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <functional>
#include <memory>

class TSRemoteImage;

// The keys of a picture's loading figures (platform::Image::loadingStats): the bytes received and,
// in seconds, the time waited for a loader, spent loading and spent resizing.
inline const QString kTSImageLoadingDataLengthKey = QStringLiteral("TSImageLoadingDataLength");
inline const QString kTSImageLoadingWaitDurationKey = QStringLiteral("TSImageLoadingWaitDuration");
inline const QString kTSImageLoadingLoadDurationKey = QStringLiteral("TSImageLoadingLoadDuration");
inline const QString kTSImageLoadingResizeDurationKey = QStringLiteral("TSImageLoadingResizeDuration");

// Shrinks a loaded picture into a box (pixels) off the main thread and hands the copy, with the
// caller's context, to the handler on the main thread. A picture already within the box is handed
// back as the same object; a scaling that fails hands back the original. A cancelled operation
// reports nothing. Runs on the shared processor queue.
class TSImageResizingOperation : public platform::Operation {
public:
    using Handler = std::function<void(
        const std::shared_ptr<platform::Image>& resizedImage, const std::shared_ptr<TSRemoteImage>& context)>;

    TSImageResizingOperation(
        std::shared_ptr<platform::Image> image, platform::Size targetSize, Handler handler);

    QString className() const override { return QStringLiteral("TSImageResizingOperation"); }

    const std::shared_ptr<platform::Image>& originalImage() const { return originalImage_; }
    platform::Size targetSize() const { return targetSize_; }
    const std::shared_ptr<TSRemoteImage>& context() const { return context_; }
    void setContext(std::shared_ptr<TSRemoteImage> context) { context_ = std::move(context); }
    std::int32_t cropStyle() const { return cropStyle_; }
    void setCropStyle(std::int32_t style) { cropStyle_ = style; }

    // The copy main() makes, for tests that run it inline.
    std::shared_ptr<platform::Image> resizedImage() const;

    void main() override;

private:
    std::shared_ptr<platform::Image> originalImage_;
    platform::Size targetSize_;
    Handler handler_;
    std::shared_ptr<TSRemoteImage> context_;
    std::int32_t cropStyle_ = 0;
};
