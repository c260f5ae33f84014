/*
 * Loads, measures, crops, scales, fills, mirrors and saves platform images. The functions that
 * make pictures draw into a fresh bitmap or image context, or copy pixels, and wrap the result in
 * a new Image, leaving the source as it was. Two pixel sources recur: bitmap() is the stored
 * picture and uprightBitmap() the picture with its orientation applied, so a caller must know
 * which one its coordinates refer to. Sizes of images are in points and become pixels through the
 * image's scale. Saving encodes in memory first and touches the target file only after that.
 */
#include "foundation/ImageUtility.h"

#include "foundation/BitmapUtility.h"
#include "foundation/ColorUtility.h"
#include "foundation/FileManagerUtility.h"
#include "foundation/TSPreferences.h"
#include "platform/base/Bundle.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/graphics/ImageDestination.h"
#include "platform/graphics/ImageSource.h"
#include "platform/ui/Screen.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

using platform::AlphaInfo;
using platform::Color;
using platform::GraphicsContext;
using platform::Image;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

float imageMainScreenScale()
{
    // Narrows the device's scale to the two values used for generated pictures, so a scale of 3
    // also gives 2.
    return platform::DeviceInfo::current()->screenScale() > 1.5f ? 2.0f : 1.0f;
}

// The stored bytes as 32-bit words whose channels keep their stored values: premultiplied stays
// premultiplied, straight alpha stays straight, gray spreads over red, green and blue.
QImage luminanceBitmap(const QImage& bitmap)
{
    // Each target format holds a pixel in one 32-bit word, which lets luminanceInRect read a scan
    // line as QRgb values.
    if (!bitmap.hasAlphaChannel())
        return bitmap.convertToFormat(QImage::Format_RGB32);
    // Converting to straight alpha would divide the colours by the alpha: a stored red of 64 at
    // alpha 128 would read as about 128 and raise the measured luminance.
    if (bitmap.pixelFormat().premultiplied() == QPixelFormat::Premultiplied)
        return bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return bitmap.convertToFormat(QImage::Format_ARGB32);
}

platform::ErrorPtr writeError(const QString& path, const QString& message)
{
    // Carries both the readable message and the path, so a handler can name the file without
    // parsing the text.
    return platform::Error::create(platform::NSCocoaErrorDomain, platform::NSFileWriteUnknownError,
        platform::Value::Dictionary {
            { platform::NSLocalizedDescriptionKey, platform::Value(message) },
            { platform::NSFilePathErrorKey, platform::Value(path) },
        }
            .build());
}

} // namespace

std::shared_ptr<Image> ts_imageNamed(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const auto bundle = platform::Bundle::mainBundle();
    const QFileInfo info(name);
    const QString extension = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    // The extra 1 removes the dot: "icon.jpg" splits into "icon" and "jpg", while "icon" keeps its
    // name and is looked up as a png. Whatever follows the last dot is taken as the extension.
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - extension.size() - 1);
    QStringList candidates;
    // The screen is asked at every call, as for every other choice made by the screen's scale.
    if (platform::Screen::mainScreen().scale() > 1.5f)
        candidates << base + QStringLiteral("@2x");
    // The plain name comes last, so on a dense screen it serves as the fallback for a missing
    // "@2x" file.
    candidates << base;
    for (const QString& candidate : candidates) {
        // The bundle refuses names that would leave it.
        const QString path = bundle->pathForResource(candidate, extension);
        if (path.isNull())
            continue;
        // A double-size file that does not decode leaves the plain one to try.
        if (auto image = Image::createWithContentsOfFile(path))
            return image;
    }
    return nullptr;
}

float luminance(const std::shared_ptr<Image>& image)
{
    if (!image)
        return 0;
    // The rect is given in points; luminanceInRect applies the scale itself.
    return luminanceInRect(image, Rect(Point(), image->size()));
}

float luminanceInRect(
    const std::shared_ptr<Image>& image, const Rect& rect, std::span<std::uint32_t> histogram)
{
    if (!image)
        return 0;
    // Samples are taken in pixels of the picture as shown, so that a scale-2 image is measured
    // over the same area as its scale-1 twin, and rows are read with their real length.
    const QImage bitmap = luminanceBitmap(image->uprightBitmap());
    if (bitmap.isNull())
        return 0;
    // Cleared so that the counts come from this call alone. An area that turns out null therefore
    // leaves zeros, whereas a missing image or bitmap returns earlier and leaves the caller's
    // values in place.
    std::fill(histogram.begin(), histogram.end(), 0u);
    const float s = image->scale();
    // At scale 2 a rect of (10, 10, 20, 20) in points becomes (20, 20, 40, 40) in pixels.
    // Standardizing first turns negative sides into positive ones, so the loops below run
    // forwards.
    const Rect pixels = Rect(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s)
                            .standardized()
                            .integral();
    if (pixels.isNull())
        return 0;
    const int width = bitmap.width();
    const int height = bitmap.height();
    TS_LOG_VERBOSE(QStringLiteral("about to inspect image with width=%1 height=%2").arg(width).arg(height));
    const double left = pixels.minX();
    const double top = pixels.minY();
    // The far edges are cut to the bitmap here and the near edges where the loops start, so no
    // sample is read outside the pixel rows.
    const double maxX = std::min<double>(pixels.maxX(), width);
    const double maxY = std::min<double>(pixels.maxY(), height);
    // Bounds the work on large pictures: 1000 pixels across give a step of 10 and 100 samples,
    // while 199 pixels still give a step of 1. An axis is thus sampled fewer than 200 times.
    const int stepX = std::max(1, int((maxX - left) / 100));
    const int stepY = std::max(1, int((maxY - top) / 100));
    double sum = 0;
    std::uint32_t count = 0;
    for (int y = int(std::max(top, 0.0)); y < maxY; y += stepY) {
        const auto* row = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        for (int x = int(std::max(left, 0.0)); x < maxX; x += stepX) {
            const QRgb p = row[x];
            const float l = ts_luminance(Color::rgb(
                float(qRed(p)) / 255, float(qGreen(p)) / 255, float(qBlue(p)) / 255, float(qAlpha(p)) / 255));
            if (!histogram.empty()) {
                // With 256 slots a luminance of 0.5 gives 127.5 and lands in slot 127, and 1 lands
                // in slot 255. Negative values go to the first slot and values above 1 to the
                // last, which keeps the index in range.
                const auto slot = std::min<std::size_t>(
                    std::size_t(float(histogram.size() - 1) * std::max(l, 0.0f)), histogram.size() - 1);
                ++histogram[slot];
            }
            sum += l;
            ++count;
        }
    }
    TS_LOG_VERBOSE(QStringLiteral("Could have counted %1 pixels but instead counted %2")
                       .arg(std::max(0.0, maxX - left) * std::max(0.0, maxY - top), 0, 'f', 6)
                       .arg(count));
    // An area wholly outside the picture yields no samples and averages to 0 instead of dividing
    // by zero.
    const float average = count ? float(sum / count) : 0.0f;
    TS_LOG_VERBOSE(QStringLiteral("done inspecting image luminance, average=%1").arg(average, 0, 'f', 6));
    return average;
}

std::shared_ptr<Image> imageWithScale(const std::shared_ptr<Image>& image, float scale)
{
    return image ? image->withScale(scale) : nullptr;
}

Rect TSAspectFillDrawingRect(Size imageSize, const Rect& rect, float ratio)
{
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // The larger of the two factors covers the rect on both axes; the smaller one would leave a
    // gap on one of them.
    const float s = std::max(w / imageSize.width, h / imageSize.height);
    // Rounded up so that a fraction of a pixel cannot leave an uncovered line at the edge.
    const float dw = std::ceil(imageSize.width * s);
    const float dh = std::ceil(imageSize.height * s);
    const float rectRatio = h > 0 ? w / h : 0;
    const float drawnRatio = dh > 0 ? dw / dh : 0;
    float x0;
    float y0;
    // A picture wider in proportion than the rect overflows sideways, so the ratio picks the
    // horizontal part to show and the vertical axis stays centred; otherwise the roles are
    // swapped. The ratio names the point of the picture placed at the rect's centre. For a 200 x
    // 100 picture in a 100 x 100 rect at the origin, 0.5 gives x0 = 50 - 100 = -50.
    if (drawnRatio > rectRatio) {
        x0 = std::floor(x + w / 2 - dw * ratio);
        y0 = std::floor(y + h / 2 - dh * 0.5f);
    } else {
        x0 = std::floor(x + w / 2 - dw * 0.5f);
        y0 = std::floor(y + h / 2 - dh * ratio);
    }
    // Keep the rect covered, measured from the rect itself (not from the context's origin, which
    // would pull a picture drawn anywhere else off its rect).
    x0 = std::clamp(x0, std::min(x + w - dw, x), x);
    y0 = std::clamp(y0, std::min(y + h - dh, y), y);
    return Rect(x0, y0, dw, dh);
}

void drawInRectWithAspectFill(
    const std::shared_ptr<Image>& image, GraphicsContext& context, const Rect& rect, float cropCenterRatio)
{
    if (!image)
        return;
    // The filled picture usually overhangs the rect, so it needs the clip; save and restore keep
    // that clip from affecting what the caller draws next.
    context.save();
    context.clipToRect(rect);
    context.drawImage(TSAspectFillDrawingRect(image->size(), rect, cropCenterRatio), *image);
    context.restore();
}

std::shared_ptr<Image> imageCroppedToRect(const std::shared_ptr<Image>& image, const Rect& rect)
{
    if (!image)
        return nullptr;
    // The rect is in pixels of the stored bitmap, not in points, and is cut to the bitmap. Without
    // the cut, QImage::copy would pad the part outside with blank pixels.
    const Rect area = rect.standardized().integral().intersection(
        Rect(0, 0, float(image->bitmap().width()), float(image->bitmap().height())));
    if (area.isNull() || area.isEmpty())
        return nullptr;
    return Image::create(
        image->bitmap().copy(int(area.minX()), int(area.minY()), int(area.width()), int(area.height())), 1);
}

std::shared_ptr<Image> imageScaledWithinSize(
    const std::shared_ptr<Image>& image, Size size, std::int32_t cropStyle)
{
    if (!image)
        return nullptr;
    const Size own = image->size();
    // Nothing is enlarged: an image that fits on both axes is returned as the same object.
    if (own.width <= size.width && own.height <= size.height)
        return image;
    // The stored bitmap is scaled without turning, so a turning orientation takes the target turned.
    Size target(size.width * image->scale(), size.height * image->scale());
    if (platform::orientationIsTransposed(image->orientation()))
        target = Size(target.height, target.width);
    const QImage scaled = CreateCGImageWithinSize(
        image->bitmap(), target.width, target.height, cropStyle, platform::ImageOrientation::Up);
    // A failed scaling gives back the full-size image, so callers holding a non-null image receive
    // a non-null result.
    if (scaled.isNull())
        return image;
    // The pixels were scaled in their stored position, so the orientation has to be passed on for
    // the result to be shown the right way up.
    auto result = Image::create(scaled, image->scale(), image->orientation());
    return result ? result : image;
}

std::shared_ptr<Image> precachedImage(const std::shared_ptr<Image>& image)
{
    if (!image)
        return nullptr;
    const QImage& bitmap = image->bitmap();
    // Sized in stored pixels with the image's own alpha layout, so the bitmap is redrawn one to
    // one.
    auto context = TSCreateBitmapContext(
        std::uint32_t(bitmap.width()), std::uint32_t(bitmap.height()), image->alphaInfo());
    if (!context)
        return nullptr;
    context->drawBitmap(Rect(0, 0, float(bitmap.width()), float(bitmap.height())), bitmap);
    // The result has scale 1, so a scale-2 image 100 points wide comes back 200 wide.
    return context->makeImage(1);
}

std::shared_ptr<Image> imageWithBakedInBackgroundColor(
    const std::shared_ptr<Image>& image, const std::optional<Color>& color)
{
    // A translucent colour could not make the picture opaque, so it is treated like no colour and
    // the image returns unchanged.
    if (!image || !color || color->alpha() < 1)
        return image;
    auto context = GraphicsContext::createImageContext(image->size(), true, image->scale());
    if (!context)
        return image;
    const Rect bounds(Point(), image->size());
    // The colour must go down first; the picture is then blended over it, and its transparent
    // parts show the fill.
    context->setFillColor(*color);
    context->fillRect(bounds);
    context->drawImage(bounds, *image);
    return context->makeImage();
}

std::shared_ptr<Image> imageNamedBakedInBackgroundColor(
    const QString& name, const std::optional<Color>& color)
{
    // An unknown name gives a null image, which passes straight through as null.
    return imageWithBakedInBackgroundColor(ts_imageNamed(name), color);
}

std::shared_ptr<Image> imageFilledWithColor(const Color& color, Size size, float scale)
{
    // Converting a negative float to an unsigned integer is undefined, hence the clamp at 0.
    // Fractions are dropped: 10.3 points at scale 2 make 20 pixels.
    const auto width = std::uint32_t(std::max(0.0f, size.width * scale));
    const auto height = std::uint32_t(std::max(0.0f, size.height * scale));
    // A practically opaque colour gets a bitmap without an alpha channel; the skipped byte keeps
    // pixels at 32 bits.
    auto context = TSCreateBitmapContext(
        width, height, color.alpha() > 0.99f ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst);
    if (!context)
        return nullptr;
    context->setFillColor(color);
    context->fillRect(Rect(0, 0, float(width), float(height)));
    return context->makeImage(scale);
}

std::shared_ptr<Image> imageFilledWithColor(const Color& color, Size size)
{
    return imageFilledWithColor(color, size, imageMainScreenScale());
}

std::shared_ptr<Image> imageFilledWithGradient(
    const platform::Gradient& gradient, Size size, std::int32_t fromEdge, float scale)
{
    const auto width = std::uint32_t(std::max(0.0f, size.width * scale));
    const auto height = std::uint32_t(std::max(0.0f, size.height * scale));
    auto context = TSCreateBitmapContext(width, height, AlphaInfo::PremultipliedFirst);
    if (!context)
        return nullptr;
    // The bitmap's base space runs upwards from its bottom-left corner.
    const float w = float(width);
    const float h = float(height);
    Point start;
    Point end;
    // The gradient runs from the named edge to the opposite one. Each case sets just the point
    // that differs from the origin, so left runs from (0, 0) to (w, 0) and top from (0, h) down to
    // (0, 0).
    switch (fromEdge) {
    case TSGradientEdgeLeft:
        end = Point(w, 0);
        break;
    case TSGradientEdgeBottom:
        end = Point(0, h);
        break;
    case TSGradientEdgeRight:
        start = Point(w, 0);
        break;
    case TSGradientEdgeTop:
        start = Point(0, h);
        break;
    default:
        break;
    }
    context->drawLinearGradient(gradient, start, end);
    return context->makeImage(scale);
}

std::shared_ptr<Image> imageFilledWithGradient(
    const platform::Gradient& gradient, std::int32_t fromEdge, Size size)
{
    return imageFilledWithGradient(gradient, size, fromEdge, imageMainScreenScale());
}

std::shared_ptr<Image> ts_reflectedImageWithHeight(const std::shared_ptr<Image>& image, std::uint32_t height)
{
    // The fade divides by the height, so zero is turned away here.
    if (!image || height == 0)
        return nullptr;
    const Size size = image->size();
    const auto width = std::uint32_t(std::max(0.0f, size.width));
    auto context = TSCreateBitmapContext(width, height, AlphaInfo::PremultipliedFirst);
    if (!context)
        return nullptr;
    // The fade: one gray column, white at the top row (shown in full) to black at the bottom row
    // (hidden), stretched over the width.
    QImage fade(1, int(height), QImage::Format_Grayscale8);
    // Sampled at the middle of each row: a height of 4 gives 223, 159, 96 and 32, an even fall
    // with neither end fully white or black.
    for (int row = 0; row < int(height); ++row)
        fade.scanLine(row)[0] = uchar(std::lround(255.0 * (double(height) - row - 0.5) / double(height)));
    const float w = float(width);
    const float h = float(height);
    // The mask has to be set before the flip below; afterwards it would be turned over too and
    // fade the wrong end.
    context->clipToMask(Rect(0, 0, w, h), fade, platform::MaskRule::Coverage);
    // Moves the origin to the top edge and points y downwards. The picture's bottom edge then lies
    // along the top of the result, and what reaches beyond the height falls outside the bitmap.
    context->translateCTM(0, h);
    context->scaleCTM(1, -1);
    context->drawBitmap(Rect(0, 0, size.width, size.height), image->uprightBitmap());
    return context->makeImage(1);
}

bool saveToPath(const std::shared_ptr<Image>& image, const QString& path, const QString& imageType,
    float compressionQuality, bool atomically, platform::ErrorPtr* error)
{
    if (!image)
        return false;
    if (!ts_createIntermediateDirectoriesForPath(path, error))
        return false;

    const int frames = int(image->images().size());
    QString type = imageType;
    const bool gif = type == platform::ImageType::GIF;
    // Several frames are written only as GIF; for other types a multi-frame image is stored as a
    // single JPEG, even when PNG was asked for.
    if (!gif && frames >= 2)
        type = platform::ImageType::JPEG;
    // With the preference off, or with one frame, a GIF is written as a still picture through the
    // other branch below.
    const bool animated
        = gif && frames >= 2 && TSPreferences::sharedInstance()->isAnimatedGIFSupportEnabled();

    // The destination writes into this array, so it is declared first and outlives it.
    QByteArray bytes;
    auto destination = platform::ImageDestination::createWithData(&bytes, type, animated ? frames : 1);
    if (!destination) {
        if (error)
            *error = writeError(path, QStringLiteral("Cannot write images of type %1").arg(type));
        return false;
    }
    if (animated) {
        for (const auto& frame : image->images())
            destination->addImage(frame->uprightBitmap());
    } else {
        destination->setProperties({ .lossyCompressionQuality = compressionQuality });
        destination->addImage(image->uprightBitmap());
    }
    // The array is complete only after finalize. Failing here leaves a file already at the path
    // unchanged, as nothing has been opened yet.
    if (!destination->finalize()) {
        if (error)
            *error = writeError(path, QStringLiteral("Could not encode the image"));
        return false;
    }

    QString message;
    if (atomically) {
        // The temporary file lies beside the target and is renamed over it: an existing file is
        // replaced in one step, and the rename never has to cross file systems.
        if (!platform::writeFileAtomically(path, bytes, &message)) {
            if (error)
                *error = writeError(path, message);
            return false;
        }
        return true;
    }
    QFile file(path);
    // The direct way empties an existing file on opening and fills it in place, so readers can see
    // it half written, unlike with the atomic branch. A short write counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = writeError(path, file.errorString());
        return false;
    }
    return true;
}

void ts_debugWriteToTMP(const std::shared_ptr<Image>& image)
{
    if (!image)
        return;
    // Named after the object's address in hexadecimal, so writing the same image object again
    // replaces its earlier file.
    const QString path
        = QDir(platform::Paths::tmp()).filePath(QStringLiteral("%1.jpg").arg(quintptr(image.get()), 0, 16));
    QByteArray bytes;
    auto destination = platform::ImageDestination::createWithData(&bytes, platform::ImageType::JPEG, 1);
    if (destination) {
        destination->setProperties({ .lossyCompressionQuality = 1.0f });
        destination->addImage(image->uprightBitmap());
    }
    // Tested together so that an encoder that could not be created and one that failed share one
    // log message; finalize is not reached on a null destination.
    if (!destination || !destination->finalize()) {
        TS_LOG_ERROR(QStringLiteral("Couldn't create JPG data representation from image: %1")
                         .arg(image->description()));
        return;
    }
    QString message;
    if (platform::writeFileAtomically(path, bytes, &message))
        TS_LOG_INFO(QStringLiteral("Image successfully written to %1").arg(path));
    else
        TS_LOG_ERROR(QStringLiteral("Couldn't write image %1 to %2. Error: %3")
                         .arg(image->description(), path, message));
}
