/*
 * Collects frames with their settings and encodes them in a single finalize call, to a caller's
 * byte array or to a file. GIF goes through giflib with a palette built for each frame, while the
 * other types use QImageWriter and write just the first frame. Encoding fills a local buffer
 * first, so a failed encode leaves the output array or the file as it was. Settings given to the
 * destination and to a frame are kept apart and combined during encoding.
 */
#include "platform/graphics/ImageDestination.h"

#include "platform/base/FileIO.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtGui/QImageWriter>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Doubles as the test for supported types: the factories refuse a type for which this returns an
// empty array.
QByteArray writerFormat(const QString& type)
{
    if (type == ImageType::JPEG)
        return "jpeg";
    if (type == ImageType::PNG)
        return "png";
    if (type == ImageType::WebP)
        return "webp";
    if (type == ImageType::GIF)
        return "gif";
    return {};
}

// The write callback for giflib. UserData is the array passed to EGifOpen, and returning the full
// length reports success, as giflib treats a short count as a write error.
int writeGifBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// One frame reduced to at most 255 colours plus a transparent index: the exact colours when there
// are few enough (the common case for interface art and tests), else a uniform 6×7×6 cube.
struct IndexedFrame {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// Works in two passes: the first collects distinct opaque colours and picks the exact palette or
// the cube, the second assigns an index to each pixel. Converting to ARGB32 first gives
// unpremultiplied colours in one known word layout.
IndexedFrame quantize(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    IndexedFrame frame;
    frame.pixels.resize(size_t(w) * h);
    QHash<QRgb, int> exact;
    bool transparent = false;
    bool overflow = false;
    for (int y = 0; y < h && !overflow; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // GIF transparency is all or nothing, so alpha below 128 counts as transparent and
            // anything else as opaque.
            if (qAlpha(row[x]) < 128) {
                transparent = true;
                continue;
            }
            // Forcing alpha to 255 makes pixels that differ only in alpha share one palette entry.
            // The lookup in the second pass must build its key in the same way.
            const QRgb c = row[x] | 0xFF000000u;
            if (!exact.contains(c)) {
                // Stopping at 255 colours leaves one of the 256 possible entries for transparency.
                // A colour already known never reaches this test, so repeats cannot cause an
                // overflow.
                if (exact.size() >= 255) {
                    overflow = true;
                    break;
                }
                const int index = int(exact.size());
                exact.insert(c, index);
            }
        }
    }
    if (!overflow) {
        frame.palette.resize(size_t(exact.size()));
        // The hash iterates in no fixed order, so each colour goes to the index it was given
        // rather than being appended.
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            frame.palette[size_t(it.value())] = { GifByteType(qRed(it.key())), GifByteType(qGreen(it.key())),
                GifByteType(qBlue(it.key())) };
    } else {
        frame.palette.clear();
        // The cube has 252 entries. Red varies slowest, so the index is r·42 + g·6 + b, the
        // formula used in the second pass. The loops and that formula have to change together.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    frame.palette.push_back(
                        { GifByteType(r * 255 / 5), GifByteType(g * 255 / 6), GifByteType(b * 255 / 5) });
    }
    if (transparent) {
        frame.transparentIndex = int(frame.palette.size());
        frame.palette.push_back({ 0, 0, 0 });
    }
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            GifByteType index;
            if (qAlpha(row[x]) < 128)
                index = GifByteType(frame.transparentIndex);
            else if (!overflow)
                index = GifByteType(exact.value(row[x] | 0xFF000000u));
            else
                index = GifByteType((qRed(row[x]) * 5 + 127) / 255 * 42 + (qGreen(row[x]) * 6 + 127) / 255 * 6
                    + (qBlue(row[x]) * 5 + 127) / 255);
            frame.pixels[size_t(y) * w + x] = index;
        }
    }
    // A colour map holds a power of two entries, at least two.
    size_t size = 2;
    // Five entries are padded to 8 and 253 to 256. The largest palette, 255 colours and the
    // transparent entry, is exactly 256, so an index always fits in one byte.
    while (size < frame.palette.size())
        size *= 2;
    frame.palette.resize(size, GifColorType { 0, 0, 0 });
    return frame;
}

} // namespace

std::unique_ptr<ImageDestination> ImageDestination::createWithFile(
    const QString& path, const QString& type, int count)
{
    if (path.isEmpty() || writerFormat(type).isEmpty() || count < 1)
        return nullptr;
    auto d = std::make_unique<ImageDestination>(ConstructionKey<ImageDestination>());
    d->path_ = path;
    d->type_ = type;
    d->count_ = count;
    return d;
}

std::unique_ptr<ImageDestination> ImageDestination::createWithData(
    QByteArray* output, const QString& type, int count)
{
    if (!output || writerFormat(type).isEmpty() || count < 1)
        return nullptr;
    auto d = std::make_unique<ImageDestination>(ConstructionKey<ImageDestination>());
    d->output_ = output;
    d->type_ = type;
    d->count_ = count;
    return d;
}

// Merges rather than replaces: a field left unset keeps the value from an earlier call. The GIF
// delay is not taken from here, as encodeGIF reads it from each frame.
void ImageDestination::setProperties(const Properties& properties)
{
    if (properties.lossyCompressionQuality)
        properties_.lossyCompressionQuality = properties.lossyCompressionQuality;
    if (properties.gifLoopCount)
        properties_.gifLoopCount = properties.gifLoopCount;
}

void ImageDestination::addImage(const QImage& image, const Properties& properties)
{
    // Null images and frames beyond the count are dropped silently. The count is only an upper
    // limit, and finalize accepts fewer.
    if (image.isNull() || int(frames_.size()) >= count_)
        return;
    frames_.emplace_back(image, properties);
}

bool ImageDestination::finalize()
{
    if (finalized_ || frames_.empty())
        return false;
    // Set before encoding starts, so a failed attempt also uses up the destination and a second
    // call returns false.
    finalized_ = true;
    QByteArray encoded;
    if (type_ == ImageType::GIF) {
        if (!encodeGIF(&encoded))
            return false;
    } else {
        const auto& [image, frameProperties] = frames_.front();
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, writerFormat(type_));
        // A quality given with the frame wins over the destination's. With neither, the writer
        // keeps its default.
        const auto quality = frameProperties.lossyCompressionQuality ? frameProperties.lossyCompressionQuality
                                                                     : properties_.lossyCompressionQuality;
        if (quality)
            writer.setQuality(int(std::lround(std::clamp(*quality, 0.0f, 1.0f) * 100)));
        QImage toWrite = image;
        // JPEG has no alpha channel, so the pixels are reduced to an opaque format before writing.
        if (type_ == ImageType::JPEG && toWrite.hasAlphaChannel())
            toWrite = toWrite.convertToFormat(QImage::Format_RGB32);
        if (!writer.write(toWrite))
            return false;
    }
    if (output_) {
        *output_ = encoded;
        return true;
    }
    return writeFileAtomically(path_, encoded);
}

bool ImageDestination::encodeGIF(QByteArray* out) const
{
    int width = 0;
    int height = 0;
    // The logical screen has to hold every frame, so it takes the largest width and the largest
    // height, possibly from different frames. Each frame is placed at its top left corner.
    for (const auto& frame : frames_) {
        width = std::max(width, frame.first.width());
        height = std::max(height, frame.first.height());
    }
    int error = 0;
    GifFileType* gif = EGifOpen(out, writeGifBytes, &error);
    if (!gif)
        return false;
    // Selects GIF89a, which the loop and frame control extensions need. It must precede the screen
    // descriptor, because the version is part of the header written there.
    EGifSetGifVersion(gif, true);
    // No global colour map is given, so each frame brings its own.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK;
    if (ok && properties_.gifLoopCount) {
        const std::uint32_t loops = std::min<std::uint32_t>(*properties_.gifLoopCount, 0xFFFF);
        // The loop count is stored low byte first after the sub-block id 1: 300 becomes 0x2C,
        // 0x01. The clamp keeps larger counts from wrapping in the two bytes.
        const GifByteType sub[3] = { 1, GifByteType(loops & 0xFF), GifByteType(loops >> 8) };
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK
            && EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK
            && EGifPutExtensionBlock(gif, 3, sub) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    for (const auto& [image, properties] : frames_) {
        if (!ok)
            break;
        IndexedFrame frame = quantize(image);
        GraphicsControlBlock gcb {};
        // A frame with transparency is cleared after its display time, otherwise its pixels would
        // show through the holes of the next one.
        gcb.DisposalMode
            = frame.transparentIndex == NO_TRANSPARENT_COLOR ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
        gcb.UserInputFlag = false;
        gcb.DelayTime
            = properties.gifDelayTime ? int(std::lround(std::max(0.0, *properties.gifDelayTime) * 100)) : 0;
        gcb.TransparentColor = frame.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        // The control extension applies to the image that follows, so it is written before the
        // descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
        // giflib accepts only a power of two here, which quantize ensures by padding.
        // EGifPutImageDesc keeps its own copy of the map, so ours is freed straight after, also
        // when an earlier step failed.
        ColorMapObject* map = GifMakeMapObject(int(frame.palette.size()), frame.palette.data());
        ok = ok && map && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, map) == GIF_OK;
        GifFreeMapObject(map);
        for (int y = 0; ok && y < image.height(); ++y)
            ok = EGifPutLine(gif, frame.pixels.data() + size_t(y) * image.width(), image.width()) == GIF_OK;
    }
    // Runs after a failed step too, since it releases the giflib state. On success it also writes
    // the trailer, so its own failure makes the result false.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok;
}

} // namespace platform
