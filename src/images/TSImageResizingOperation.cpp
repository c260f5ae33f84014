/*
 * Scales a picture down to fit a box and posts the outcome to the main queue, falling back to the
 * original picture when no smaller copy can be made.
 */
#include "images/TSImageResizingOperation.h"

#include "foundation/BitmapUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"

TSImageResizingOperation::TSImageResizingOperation(
    std::shared_ptr<platform::Image> image, platform::Size targetSize, Handler handler)
    : originalImage_(std::move(image))
    , targetSize_(targetSize)
    , handler_(std::move(handler))
{
}

std::shared_ptr<platform::Image> TSImageResizingOperation::resizedImage() const
{
    if (!originalImage_)
        return nullptr;
    const platform::Size size = originalImage_->size();
    // Both sides must fit: in a 100 x 100 box an 80 x 120 picture is still scaled.
    if (size.width <= targetSize_.width && size.height <= targetSize_.height)
        return originalImage_;
    QImage scaled = CreateCGImageWithinSize(originalImage_->bitmap(), targetSize_.width, targetSize_.height,
        cropStyle_, originalImage_->orientation());
    auto image = platform::Image::create(std::move(scaled), 1);
    if (!image) {
        TS_LOG_VERBOSE(QStringLiteral("Failed to rescale image!!! Context: %1")
                           .arg(context_ ? context_->description() : QStringLiteral("(null)")));
        return originalImage_;
    }
    return image;
}

void TSImageResizingOperation::main()
{
    auto image = resizedImage();
    // Checked after the scaling, so a cancel during the work still suppresses the handler. The
    // block below copies what it needs and does not depend on the operation living on.
    if (isCancelled() || !handler_)
        return;
    platform::DispatchQueue::main()->async(
        [handler = handler_, image, context = context_] { handler(image, context); });
}
