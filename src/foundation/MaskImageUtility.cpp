/*
 * Turns gray masks into coloured pictures or cut-outs. Both painters get their mask from
 * maskSamples, where 0 paints fully and 255 not at all. imageAsMaskOnColor hands the samples to
 * the drawing context as a clip and fills through it, while imageAsMaskOnImage scales the
 * picture's own pixels one by one. imageWithMaskImageNamed asks the shared cache first and
 * otherwise loads, paints and stores.
 */
#include "foundation/MaskImageUtility.h"

#include "foundation/BitmapUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSMaskImageCache.h"
#include "platform/base/Logger.h"

#include <QtGui/QPainter>

#include <cmath>

using platform::AlphaInfo;
using platform::Color;
using platform::Image;
using platform::Rect;

namespace {

// The mask's samples, one gray byte a pixel. A mask drawn with transparency is laid on white first,
// so that what it leaves transparent paints nothing.
QImage maskSamples(const Image& mask)
{
    QImage bitmap = mask.uprightBitmap();
    if (bitmap.isNull())
        return QImage();
    if (bitmap.hasAlphaChannel()) {
        QImage flattened(bitmap.size(), QImage::Format_RGB32);
        flattened.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the flattened image is used.
        QPainter(&flattened).drawImage(0, 0, bitmap);
        bitmap = flattened;
    }
    return bitmap.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

std::shared_ptr<Image> imageAsMaskOnColor(const std::shared_ptr<Image>& mask, const Color& color,
    const std::optional<Color>& shadowColor, const std::optional<Color>& backgroundColor)
{
    if (!mask)
        return nullptr;
    const float scale = mask->scale();
    // Clamped before the cast, because converting a negative float to an unsigned integer is
    // undefined. A fraction is dropped: 10.3 points at scale 2 give 20 pixels.
    const auto width = std::uint32_t(std::max(0.0f, mask->size().width * scale));
    const auto height = std::uint32_t(std::max(0.0f, mask->size().height * scale));
    const bool opaque = backgroundColor && backgroundColor->alpha() > 0.99f;
    auto context = TSCreateBitmapContext(
        width, height, opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst);
    if (!context)
        return nullptr;
    const Rect bounds(0, 0, float(width), float(height));
    // Painted before any clip is set, so the background covers the whole bitmap and not just the
    // mask's shape.
    if (backgroundColor) {
        context->setFillColor(*backgroundColor);
        context->fillRect(bounds);
    }
    const QImage samples = maskSamples(*mask);
    if (samples.isNull())
        return nullptr;
    if (shadowColor) {
        // One point down (the bitmap's base space runs upwards).
        context->save();
        // The context is measured in pixels, so one point is scale units: 2 at scale 2.
        context->translateCTM(0, -scale);
        context->clipToMask(bounds, samples, platform::MaskRule::ImageMask);
        context->setFillColor(*shadowColor);
        context->fillRect(bounds);
        // Drops the shift and the shadow's clip, so that the main colour lands unshifted and on
        // top of the shadow.
        context->restore();
    }
    context->clipToMask(bounds, samples, platform::MaskRule::ImageMask);
    context->setFillColor(color);
    context->fillRect(bounds);
    return context->makeImage(scale);
}

std::shared_ptr<Image> imageAsMaskOnImage(
    const std::shared_ptr<Image>& mask, const std::shared_ptr<Image>& picture)
{
    if (!mask || !picture)
        return nullptr;
    const QImage samples = maskSamples(*mask);
    const QImage source = picture->uprightBitmap();
    if (samples.isNull() || source.isNull())
        return nullptr;
    const Rect centred = TSRectCenteredInRect(Rect(0, 0, float(samples.width()), float(samples.height())),
        Rect(0, 0, float(source.width()), float(source.height())));
    // The crop starts on a whole pixel: a half-pixel origin would widen it by one.
    const QRect area = QRect(int(std::floor(centred.origin.x)), int(std::floor(centred.origin.y)),
        samples.width(), samples.height())
                           .intersected(source.rect());
    if (area.isEmpty())
        return nullptr;
    QImage crop = source.copy(area);
    // The loop below reads each pixel as a 32-bit QRgb, so a crop with alpha is first brought to a
    // 32-bit premultiplied layout.
    crop = crop.hasAlphaChannel() ? crop.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  : TSCreateCGImageWithAlpha(crop);
    if (crop.isNull())
        return nullptr;
    // The sizes differ when the area was trimmed to the picture. The whole mask is then resampled
    // to the crop, so that the same x and y index both images.
    const QImage coverage = samples.size() == crop.size()
        ? samples
        : samples.scaled(crop.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < crop.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(crop.scanLine(y));
        const uchar* m = coverage.constScanLine(y);
        for (int x = 0; x < crop.width(); ++x) {
            // Colour and alpha are scaled alike, which keeps the pixel premultiplied. A mask byte
            // of 55 keeps 200 of 255, so a channel of 128 becomes 100 and an alpha of 255 becomes
            // 200.
            const unsigned keep = 255u - m[x];
            const QRgb p = row[x];
            row[x] = qRgba(int(qRed(p) * keep / 255), int(qGreen(p) * keep / 255), int(qBlue(p) * keep / 255),
                int(qAlpha(p) * keep / 255));
        }
    }
    return Image::create(crop, mask->scale());
}

std::shared_ptr<Image> imageWithMaskImageNamed(const QString& name, const Color& color,
    const std::optional<Color>& shadowColor, const std::optional<Color>& backgroundColor)
{
    TSMaskImageCache& cache = TSMaskImageCache::shared();
    const QString key = TSMaskImageCache::keyFor(name, color, shadowColor, backgroundColor);
    if (auto cached = cache.imageForKey(key))
        return cached;
    const auto mask = ts_imageNamed(name);
    // Execution goes on after this non-fatal assertion: a null mask makes imageAsMaskOnColor
    // return null, and the check after it ends the call.
    if (!mask)
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't create mask image: %1").arg(name));
    auto painted = imageAsMaskOnColor(mask, color, shadowColor, backgroundColor);
    if (!painted) {
        TS_ASSERTION_FAILURE(QStringLiteral("Couldn't create image from mask: %1").arg(name));
        return nullptr;
    }
    // Reached only with a painted image, so a failure is not cached and the next call tries again.
    // The last argument is the bitmap's size in bytes, row padding included.
    cache.setImage(key, painted,
        std::size_t(painted->bitmap().bytesPerLine()) * std::size_t(painted->bitmap().height()));
    return painted;
}
