/*
 * Builds shared picture objects from bitmaps, encoded bytes, files or frame lists, and derives
 * display sizes, upright bitmaps and packed bytes from the stored pixels. Encoded input is decoded
 * through an ImageSource and passed on to create, which refuses a null bitmap or a scale that is
 * not positive. The animated and copying paths take their fields from existing images, so they
 * inherit both guarantees, and size can divide by the scale without a check. Pixels are stored
 * unturned: the orientation is only a tag until size, orientationTransform or uprightBitmap
 * applies it.
 */
#include "platform/graphics/Image.h"

#include "platform/graphics/ImageSource.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cstring>

namespace platform {

// The ARGB32 and RGB32 formats hold a pixel as a native 32-bit word with alpha on top, so on a
// little-endian machine memory reads B, G, R, A even though the layout is a "First" one. The
// RGBA8888 family is defined by byte order instead. pixelBytes evens out this difference.
QImage::Format imageFormatForAlphaInfo(AlphaInfo info)
{
    switch (info) {
    case AlphaInfo::PremultipliedFirst:
        return QImage::Format_ARGB32_Premultiplied;
    case AlphaInfo::PremultipliedLast:
        return QImage::Format_RGBA8888_Premultiplied;
    case AlphaInfo::First:
        return QImage::Format_ARGB32;
    case AlphaInfo::Last:
        return QImage::Format_RGBA8888;
    case AlphaInfo::NoneSkipFirst:
        return QImage::Format_RGB32;
    case AlphaInfo::NoneSkipLast:
        return QImage::Format_RGBX8888;
    case AlphaInfo::Only:
        return QImage::Format_Alpha8;
    // None leaves the switch for the Format_Invalid return, which also serves a value outside the
    // enum.
    case AlphaInfo::None:
        break;
    }
    return QImage::Format_Invalid;
}

// Reverses imageFormatForAlphaInfo for the seven formats listed. Any other format ends as None, so
// None does not identify one particular format.
AlphaInfo alphaInfoForImageFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32_Premultiplied:
        return AlphaInfo::PremultipliedFirst;
    case QImage::Format_RGBA8888_Premultiplied:
        return AlphaInfo::PremultipliedLast;
    case QImage::Format_ARGB32:
        return AlphaInfo::First;
    case QImage::Format_RGBA8888:
        return AlphaInfo::Last;
    case QImage::Format_RGB32:
        return AlphaInfo::NoneSkipFirst;
    case QImage::Format_RGBX8888:
        return AlphaInfo::NoneSkipLast;
    case QImage::Format_Alpha8:
        return AlphaInfo::Only;
    default:
        return AlphaInfo::None;
    }
}

// These four are the orientations whose matrix in orientationTransform has a zero diagonal, so x
// and y trade places. The two functions must stay in agreement, or size would report a shape that
// differs from the turned pixels.
bool orientationIsTransposed(ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        return true;
    default:
        return false;
    }
}

// With the arguments read as m11, m12, m21, m22, dx, dy, a point maps to x' = m11·x + m21·y + dx
// and y' = m12·x + m22·y + dy. The translation brings the turned picture back to the origin. For
// Left with w = 4 and h = 3, x' = y and y' = 4 - x: the stored corner (4, 0) lands on (0, 0) and
// (0, 0) lands on (0, 4), giving a 3 × 4 result.
QTransform orientationTransform(ImageOrientation orientation, int w, int h)
{
    // Row-vector transforms from stored pixel coordinates to displayed ones (both y down).
    switch (orientation) {
    case ImageOrientation::Up:
        return {};
    case ImageOrientation::Down: // turned half a turn
        return QTransform(-1, 0, 0, -1, w, h);
    case ImageOrientation::Left: // stored turned a quarter clockwise; shown turned back
        return QTransform(0, -1, 1, 0, 0, w);
    case ImageOrientation::Right:
        return QTransform(0, 1, -1, 0, h, 0);
    case ImageOrientation::UpMirrored:
        return QTransform(-1, 0, 0, 1, w, 0);
    case ImageOrientation::DownMirrored:
        return QTransform(1, 0, 0, -1, 0, h);
    case ImageOrientation::LeftMirrored:
        return QTransform(0, 1, 1, 0, 0, 0);
    case ImageOrientation::RightMirrored:
        return QTransform(0, -1, -1, 0, h, w);
    }
    return {};
}

std::shared_ptr<Image> Image::create(QImage bitmap, float scale, ImageOrientation orientation)
{
    // Written as !(scale > 0) rather than scale <= 0 so that NaN is refused too.
    if (bitmap.isNull() || !(scale > 0))
        return nullptr;
    auto image = std::make_shared<Image>(ConstructionKey<Image>());
    image->bitmap_ = std::move(bitmap);
    image->scale_ = scale;
    image->orientation_ = orientation;
    return image;
}

std::shared_ptr<Image> Image::createWithData(const QByteArray& data, float scale)
{
    const auto source = ImageSource::createWithData(data);
    // Index 0 is read below, so a source without any picture has to be turned away first.
    if (!source || source->count() < 1)
        return nullptr;
    const auto properties = source->propertiesAtIndex(0);
    return create(
        source->createImageAtIndex(0), scale, properties ? properties->orientation : ImageOrientation::Up);
}

std::shared_ptr<Image> Image::createWithContentsOfFile(const QString& path)
{
    const auto source = ImageSource::createWithFile(path);
    if (!source || source->count() < 1)
        return nullptr;
    static const QRegularExpression scaleSuffix(QStringLiteral("@([23])x$"));
    const auto match = scaleSuffix.match(QFileInfo(path).completeBaseName());
    const float scale = match.hasMatch() ? match.captured(1).toFloat() : 1;
    const auto properties = source->propertiesAtIndex(0);
    return create(
        source->createImageAtIndex(0), scale, properties ? properties->orientation : ImageOrientation::Up);
}

std::shared_ptr<Image> Image::createAnimated(std::vector<std::shared_ptr<Image>> frames, double duration)
{
    // Null entries go first, so that the emptiness test and the front() calls below see only real
    // frames. A list of nothing but nulls therefore gives null.
    std::erase(frames, nullptr);
    if (frames.empty())
        return nullptr;
    auto image = std::make_shared<Image>(ConstructionKey<Image>());
    image->bitmap_ = frames.front()->bitmap_;
    image->scale_ = frames.front()->scale_;
    image->orientation_ = frames.front()->orientation_;
    // The move comes after the first frame's fields are read, since it empties the vector. Even a
    // single frame fills images_, which makes isAnimated true.
    image->images_ = std::move(frames);
    image->duration_ = duration;
    return image;
}

// A 200 × 100 bitmap at scale 2 measures 100 × 50 points, or 50 × 100 when the orientation is
// Left.
Size Image::size() const
{
    const float w = float(bitmap_.width()) / scale_;
    const float h = float(bitmap_.height()) / scale_;
    return orientationIsTransposed(orientation_) ? Size(h, w) : Size(w, h);
}

// Leaves this image alone and returns a new object. QImage shares its pixel data until written to,
// and the frames are shared pointers, so no pixels are duplicated. Attached loading stats are not
// carried over. withScale and withOrientation use it as their copy step, passing the current
// insets and mode.
std::shared_ptr<Image> Image::resizable(const EdgeInsets& capInsets, ResizingMode mode) const
{
    auto image = std::make_shared<Image>(ConstructionKey<Image>());
    image->bitmap_ = bitmap_;
    image->scale_ = scale_;
    image->orientation_ = orientation_;
    image->images_ = images_;
    image->duration_ = duration_;
    image->capInsets_ = capInsets;
    image->resizingMode_ = mode;
    return image;
}

std::shared_ptr<Image> Image::withScale(float scale) const
{
    // A scale that is not positive is ignored and the copy keeps the current one, which preserves
    // the rule set by create. Animation frames keep their own scales.
    auto image = resizable(capInsets_, resizingMode_);
    if (scale > 0)
        image->scale_ = scale;
    return image;
}

std::shared_ptr<Image> Image::withOrientation(ImageOrientation orientation) const
{
    auto image = resizable(capInsets_, resizingMode_);
    image->orientation_ = orientation;
    return image;
}

QImage Image::uprightBitmap() const
{
    if (orientation_ == ImageOrientation::Up)
        return bitmap_;
    // QImage::transformed shifts its result to fit the new bounds by itself, so only the turning
    // and mirroring part of the matrix matters here.
    return bitmap_.transformed(orientationTransform(orientation_, bitmap_.width(), bitmap_.height()));
}

QByteArray Image::pixelBytes() const
{
    const int w = bitmap_.width();
    const int h = bitmap_.height();
    QByteArray out;
    switch (bitmap_.format()) {
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB32: {
        // Stored as native 32-bit words 0xAARRGGBB; written out big-endian: A, R, G, B.
        out.resize(qsizetype(w) * h * 4);
        auto* dst = reinterpret_cast<unsigned char*>(out.data());
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(bitmap_.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb p = row[x];
                *dst++ = static_cast<unsigned char>(p >> 24);
                *dst++ = static_cast<unsigned char>(p >> 16);
                *dst++ = static_cast<unsigned char>(p >> 8);
                *dst++ = static_cast<unsigned char>(p);
            }
        }
        return out;
    }
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBX8888:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8: {
        const int bytes = bitmap_.depth() / 8;
        out.resize(qsizetype(w) * h * bytes);
        // Rows are copied one at a time because QImage pads scan lines to a multiple of 4 bytes. A
        // 5-pixel gray row occupies 8 bytes in the bitmap but 5 in the output.
        for (int y = 0; y < h; ++y)
            std::memcpy(out.data() + qsizetype(y) * w * bytes, bitmap_.constScanLine(y), size_t(w) * bytes);
        return out;
    }
    default:
        // Any other format is converted and sent through this method again. The converted format
        // has its own case above, so the recursion is one level deep.
        return Image::create(bitmap_.convertToFormat(QImage::Format_ARGB32_Premultiplied))->pixelBytes();
    }
}

QString Image::description() const
{
    return QStringLiteral("<%1: %2> size=%3")
        .arg(className(), QStringLiteral("0x%1").arg(quintptr(this), 0, 16), size().description());
}

} // namespace platform
