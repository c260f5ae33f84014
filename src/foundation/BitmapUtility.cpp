#include "foundation/BitmapUtility.h"

#include "platform/base/Logger.h"

#include <cmath>

using platform::AffineTransform;
using platform::AlphaInfo;
using platform::ImageOrientation;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalvesPi = 4.712389f;

// The layout of the scaled copy: premultiplied layouts stay as they are, unpremultiplied alpha is
// dropped (the copy is drawn, so nothing would be gained by keeping it), and layouts without alpha
// keep their skipped byte where it was.
AlphaInfo scaledCopyLayout(AlphaInfo source)
{
    switch (source) {
    case AlphaInfo::PremultipliedLast:
    case AlphaInfo::PremultipliedFirst:
    case AlphaInfo::NoneSkipLast:
    case AlphaInfo::NoneSkipFirst:
        return source;
    default:
        return AlphaInfo::NoneSkipFirst;
    }
}

} // namespace

std::unique_ptr<platform::GraphicsContext> TSCreateBitmapContext(
    std::uint32_t width, std::uint32_t height, AlphaInfo alphaInfo)
{
    if (alphaInfo == AlphaInfo::Only || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return nullptr;
    return platform::GraphicsContext::createBitmap(int(width), int(height), alphaInfo);
}

QImage TSCreateCGImageWithAlpha(const QImage& image)
{
    if (image.isNull())
        return QImage();
    auto context = TSCreateBitmapContext(
        std::uint32_t(image.width()), std::uint32_t(image.height()), AlphaInfo::PremultipliedFirst);
    if (!context)
        return QImage();
    context->drawBitmap(platform::Rect(0, 0, float(image.width()), float(image.height())), image);
    return context->bitmap();
}

QImage CreateCGImageWithinSize(const QImage& image, float targetWidth, float targetHeight,
    std::int32_t cropStyle, ImageOrientation orientation)
{
    if (image.isNull())
        return QImage();
    const float w = float(image.width());
    const float h = float(image.height());
    const float rx = targetWidth / w;
    const float ry = targetHeight / h;
    const bool fit = cropStyle == TSImageCropStyleFit;
    const float s = fit ? std::min(rx, ry) : std::max(rx, ry);

    float outWidth = targetWidth;
    float outHeight = targetHeight;
    if (fit) {
        outWidth = s < 1 ? std::floor(w * s) : w;
        outHeight = s < 1 ? std::floor(h * s) : h;
    }

    if (orientation != ImageOrientation::Up)
        TS_LOG_VERBOSE(
            QStringLiteral("Resizing image with non-standard orientation: %1").arg(int(orientation)));

    AffineTransform t;
    bool transposed = false;
    switch (orientation) {
    case ImageOrientation::Up:
        break;
    case ImageOrientation::Down:
        t = AffineTransform::makeTranslation(w, h).rotated(kPi);
        break;
    case ImageOrientation::Left:
        t = AffineTransform::makeTranslation(h, 0).rotated(kHalfPi);
        transposed = true;
        break;
    case ImageOrientation::Right:
        t = AffineTransform::makeTranslation(0, w).rotated(kThreeHalvesPi);
        transposed = true;
        break;
    case ImageOrientation::UpMirrored:
        t = AffineTransform::makeTranslation(w, 0).scaled(-1, 1);
        break;
    case ImageOrientation::DownMirrored:
        t = AffineTransform::makeTranslation(0, h).scaled(1, -1);
        break;
    // The two mirrored quarter turns: a mirror across the diagonal through the top-left corner,
    // and across the other diagonal. (Mixing them up leaves the picture upside down.)
    case ImageOrientation::LeftMirrored:
        t = AffineTransform::makeTranslation(h, w).scaled(-1, 1).rotated(kThreeHalvesPi);
        transposed = true;
        break;
    case ImageOrientation::RightMirrored:
        t = AffineTransform::makeScale(-1, 1).rotated(kHalfPi);
        transposed = true;
        break;
    }
    // The crop offsets pair the target's unswapped sides with the stored sides.
    const float cropWidth = outWidth;
    const float cropHeight = outHeight;
    if (transposed)
        std::swap(outWidth, outHeight);

    auto context = TSCreateBitmapContext(std::uint32_t(outWidth), std::uint32_t(outHeight),
        scaledCopyLayout(platform::alphaInfoForImageFormat(image.format())));
    if (!context) {
        TS_LOG_ERROR(QStringLiteral("Couldn't create context!"));
        return QImage();
    }
    context->setInterpolationQuality(platform::InterpolationQuality::High);

    // An image that already fits is drawn at its own size rather than blown up into a context of
    // that size.
    const float drawScale = fit && !(s < 1) ? 1 : s;
    context->scaleCTM(1, -1);
    context->translateCTM(0, -outHeight);
    context->scaleCTM(drawScale, -drawScale);
    context->translateCTM(0, transposed ? -w : -h);
    context->concatCTM(t);

    // Filling centres the overflow on the axis that overflows: half the difference between the
    // source's side and the target's side seen in source pixels. User space runs upwards here, so a
    // vertical overflow is split by moving the picture up. Only the overflowing axis is offset, so
    // a rounding error on the other one cannot shift the picture by a pixel.
    float offsetX = 0;
    float offsetY = 0;
    if (!fit) {
        if (rx < ry)
            offsetX = float(std::floor((double(cropWidth) / s - w) / 2));
        else if (cropStyle != TSImageCropStyleFillTop)
            offsetY = float(std::floor((h - double(cropHeight) / s) / 2));
    }
    context->drawBitmap(platform::Rect(offsetX, offsetY, w, h), image);
    return context->bitmap();
}
