/*
 * Recognises an encoded image from its bytes, then answers questions about its frames and decodes
 * them through Qt's image reader. For a GIF, the frame count, delays and loop count come from a
 * separate giflib walk over the same bytes, done once at creation. The factories fill in the
 * bytes, format and counts before the object is handed out; after that only the kept reader, its
 * buffer and nextIndex_ change, under mutex_. Frames are pulled in order from that kept reader,
 * while property queries and reduced thumbnails open short-lived readers of their own and leave
 * its position alone.
 */
#include "platform/graphics/ImageSource.h"

#include "platform/base/FileIO.h"
#include "platform/base/FrameTrace.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageIOHandler>
#include <QtGui/QImageReader>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// A read cursor over bytes it does not own; giflib holds a pointer to it as UserData, so it and
// the bytes must outlive the open GIF handle.
struct GifInput {
    const QByteArray* data;
    qsizetype offset = 0;
};

// Copies at most the bytes that remain, so a request for 100 with 30 left returns 30. A result of
// 0 tells giflib that the data has ended, which makes its next record or block call fail.
int readGifBytes(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* in = static_cast<GifInput*>(gif->UserData);
    const qsizetype n = std::min<qsizetype>(length, in->data->size() - in->offset);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, in->data->constData() + in->offset, size_t(n));
    in->offset += n;
    return int(n);
}

// Turns Qt's flag combination into the matching orientation. It must agree with
// orientationFromExif: Qt reports EXIF value 6 as Rotate90, for instance, and both functions give
// Right for it. No transformation gives Up.
ImageOrientation orientationFromTransformation(QImageIOHandler::Transformations t)
{
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror:
        return ImageOrientation::UpMirrored;
    case QImageIOHandler::TransformationRotate180:
        return ImageOrientation::Down;
    case QImageIOHandler::TransformationFlip:
        return ImageOrientation::DownMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return ImageOrientation::LeftMirrored;
    case QImageIOHandler::TransformationRotate90:
        return ImageOrientation::Right;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return ImageOrientation::RightMirrored;
    case QImageIOHandler::TransformationRotate270:
        return ImageOrientation::Left;
    default:
        return ImageOrientation::Up;
    }
}

// The reader may name JPEG in either of two ways, and both must give the same identifier. A format
// not listed here keeps the reader's own name as its type.
QString typeForFormat(const QByteArray& format)
{
    if (format == "gif")
        return ImageType::GIF;
    if (format == "jpeg" || format == "jpg")
        return ImageType::JPEG;
    if (format == "png")
        return ImageType::PNG;
    if (format == "webp")
        return ImageType::WebP;
    return QString::fromLatin1(format);
}

} // namespace

// The value 1 and anything outside 1 to 8 give Up, so missing or damaged metadata leaves the
// picture unturned.
ImageOrientation orientationFromExif(int exif)
{
    switch (exif) {
    case 2:
        return ImageOrientation::UpMirrored;
    case 3:
        return ImageOrientation::Down;
    case 4:
        return ImageOrientation::DownMirrored;
    case 5:
        return ImageOrientation::LeftMirrored;
    case 6:
        return ImageOrientation::Right;
    case 7:
        return ImageOrientation::RightMirrored;
    case 8:
        return ImageOrientation::Left;
    default:
        return ImageOrientation::Up;
    }
}

std::shared_ptr<ImageSource> ImageSource::createWithFile(const QString& path)
{
    QByteArray data;
    if (!readFile(path, &data))
        return nullptr;
    return createWithData(data);
}

std::shared_ptr<ImageSource> ImageSource::createWithData(const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    QBuffer probe;
    probe.setData(data);
    probe.open(QIODevice::ReadOnly);
    // The format is found from the content, not from a file name, and is kept so that later
    // readers need not detect it again.
    const QByteArray format = QImageReader::imageFormat(&probe);
    if (format.isEmpty())
        return nullptr;
    auto source = std::make_shared<ImageSource>(ConstructionKey<ImageSource>());
    source->data_ = data;
    source->format_ = format;
    source->type_ = typeForFormat(format);
    // type_ has to be set before this test, because isGIF() compares it.
    if (source->isGIF()) {
        source->scanGIF();
    } else {
        // openReader expects its caller to hold the mutex. The reader opened here is kept, so the
        // first decode can go on from it.
        std::lock_guard lock(source->mutex_);
        if (!source->openReader())
            return nullptr;
        // An animated format may report no usable count, so at least one frame is assumed once the
        // reader has accepted the data.
        source->count_
            = source->reader_->supportsAnimation() ? std::max(1, source->reader_->imageCount()) : 1;
    }
    return source;
}

ImageSource::ImageSource(ConstructionKey<ImageSource>)
{
}

// Defined here because the header only forward-declares QBuffer and QImageReader, and destroying
// the unique_ptr members needs their full types.
ImageSource::~ImageSource() = default;

void ImageSource::scanGIF()
{
    // Walks the blocks without decoding pixels: frame count, each frame's control-block delay and
    // the application extension's loop count, exactly as stored.
    GifInput input { &data_ };
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readGifBytes, &error);
    // When giflib cannot open the data, count_ stays 0 and every index is then out of range.
    if (!gif)
        return;
    // A graphics control block comes before the image it describes, so its delay waits here until
    // that image has been read.
    std::optional<double> pendingDelay;
    // A break inside the switch leaves only the switch; this flag is what ends the outer loop.
    bool done = false;
    while (!done) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            break;
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE: {
            if (DGifGetImageDesc(gif) == GIF_ERROR) {
                done = true;
                break;
            }
            int codeSize = 0;
            GifByteType* block = nullptr;
            if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) {
                done = true;
                break;
            }
            bool ok = true;
            // The compressed blocks must be read through to the end, where block becomes null,
            // before the next record can be found.
            while (block) {
                if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
                    ok = false;
                    break;
                }
            }
            if (!ok) {
                done = true;
                break;
            }
            // The delay is stored only after the whole frame has been walked, so a frame cut off
            // by the end of the data is not counted. Frames without a control block push an empty
            // value, which keeps gifDelays_ aligned with frame indexes.
            gifDelays_.push_back(pendingDelay);
            // Cleared so that one frame's delay does not carry over to a following frame that has
            // no control block.
            pendingDelay.reset();
            break;
        }
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
                done = true;
                break;
            }
            bool netscape = false;
            // giflib hands over each sub-block with its length in ext[0] and the payload from
            // ext[1]. Delays are stored in hundredths of a second, so 7 becomes 0.07.
            if (ext && code == GRAPHICS_EXT_FUNC_CODE) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK)
                    pendingDelay = gcb.DelayTime / 100.0;
            } else if (ext && code == APPLICATION_EXT_FUNC_CODE && ext[0] == 11
                && (std::memcmp(ext + 1, "NETSCAPE2.0", 11) == 0
                    || std::memcmp(ext + 1, "ANIMEXTS1.0", 11) == 0)) {
                netscape = true;
            }
            // Runs for every kind of extension, known or not, since its remaining sub-blocks must
            // be consumed before the next record.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
                    done = true;
                    break;
                }
                // The loop count is in a sub-block after the application name: an identifier of 1,
                // then the count with its low byte first. Bytes 44 and 1 give 44 + 256 = 300.
                // Clearing the flag keeps the first count found.
                if (netscape && ext && ext[0] >= 3 && ext[1] == 1) {
                    loopCount_ = std::uint32_t(ext[2] | ext[3] << 8);
                    netscape = false;
                }
            }
            break;
        }
        case TERMINATE_RECORD_TYPE:
        default:
            done = true;
            break;
        }
    }
    DGifCloseFile(gif, &error);
    count_ = int(gifDelays_.size());
}

// Starts the sequential reader again from the first frame. The caller must hold mutex_. The reader
// uses buffer_ without owning it, so the buffer has to live as long as the reader does.
bool ImageSource::openReader() const
{
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(data_);
    buffer_->open(QIODevice::ReadOnly);
    reader_ = std::make_unique<QImageReader>(buffer_.get(), format_);
    // Frames are delivered as stored; turning them is left to the thumbnail code, which would
    // otherwise turn them twice.
    reader_->setAutoTransform(false);
    nextIndex_ = 0;
    return reader_->canRead();
}

std::optional<ImageSource::FrameProperties> ImageSource::propertiesAtIndex(int index) const
{
    if (index < 0 || index >= count_)
        return std::nullopt;
    std::lock_guard lock(mutex_);
    QBuffer buffer;
    buffer.setData(data_);
    buffer.open(QIODevice::ReadOnly);
    // A separate reader leaves the kept one at its place, so asking for properties between frames
    // costs no repeated decoding. It stays at the start of the data, so the index selects only the
    // GIF delay.
    QImageReader reader(&buffer, format_);
    reader.setAutoTransform(false);
    FrameProperties properties;
    properties.pixelSize = reader.size();
    properties.orientation = orientationFromTransformation(reader.transformation());
    if (isGIF() && size_t(index) < gifDelays_.size() && gifDelays_[size_t(index)]) {
        const double stored = *gifDelays_[size_t(index)];
        properties.gifUnclampedDelayTime = stored;
        // A stored 0.01 becomes 0.1, while 0.02 is kept. The limit lies a little above 0.01, so
        // the comparison does not depend on how that value rounds.
        properties.gifDelayTime = stored < 0.011 ? 0.1 : stored;
    }
    return properties;
}

QImage ImageSource::createImageAtIndex(int index) const
{
    if (index < 0 || index >= count_)
        return {};
    const TraceSpan span(TraceKind::PictureDecode);
    std::lock_guard lock(mutex_);
    // The reader only moves forward. After frame 4, nextIndex_ is 5: frame 5 takes one read, but
    // frame 2, or frame 4 again, reopens the data and reads from the start.
    if (!reader_ || index < nextIndex_) {
        if (!openReader())
            return {};
    }
    QImage image;
    while (nextIndex_ <= index) {
        image = reader_->read();
        ++nextIndex_;
        if (image.isNull()) {
            // Dropping the reader makes the next call start afresh instead of going on from a
            // failed position.
            reader_.reset();
            return {};
        }
    }
    return image;
}

QImage ImageSource::createThumbnailAtIndex(int index, const ThumbnailOptions& options) const
{
    const TraceSpan span(TraceKind::PictureDecode);
    // This call takes and releases mutex_ itself. The mutex is not recursive, so it must not be
    // held here, nor around createImageAtIndex below.
    const auto properties = propertiesAtIndex(index);
    if (!properties)
        return {};
    const QSize stored = properties->pixelSize;
    QSize target = stored;
    const int longest = std::max(stored.width(), stored.height());
    if (options.maxPixelSize > 0 && longest > options.maxPixelSize && stored.isValid()) {
        // With a limit of 1000, a 4000 × 3000 image gets s = 0.25 and a target of 1000 × 750. The
        // floor of 1 keeps a very thin image from rounding to zero height or width.
        const double s = double(options.maxPixelSize) / longest;
        target = QSize(std::max(1, int(std::lround(stored.width() * s))),
            std::max(1, int(std::lround(stored.height() * s))));
    }
    QImage image;
    // A new reader starts at the first frame, so this shortcut serves index 0 only; later frames
    // go through the sequential reader.
    if (index == 0 && target != stored) {
        // Codecs that can decode at a reduced size (JPEG's scaled DCT) skip most of the work.
        std::lock_guard lock(mutex_);
        QBuffer buffer;
        buffer.setData(data_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format_);
        reader.setAutoTransform(false);
        if (reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(target);
        image = reader.read();
    } else {
        image = createImageAtIndex(index);
    }
    if (image.isNull())
        return {};
    // Brings the image to the target when the codec ignored the size or a later frame was decoded
    // in full. The target already has the right proportions, so the aspect ratio needs no further
    // care.
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Turning comes last because the target was worked out from the stored, unturned size; a
    // quarter turn swaps the sides but leaves the longest one unchanged.
    if (options.withTransform && properties->orientation != ImageOrientation::Up)
        image
            = image.transformed(orientationTransform(properties->orientation, image.width(), image.height()));
    return image;
}

} // namespace platform
