#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/graphics/Image.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QImageReader;
class QBuffer;

namespace platform {

// Uniform type identifiers of the image formats we read and write.
namespace ImageType {
inline const QString GIF = QStringLiteral("com.compuserve.gif");
inline const QString JPEG = QStringLiteral("public.jpeg");
inline const QString PNG = QStringLiteral("public.png");
inline const QString WebP = QStringLiteral("org.webmproject.webp");
} // namespace ImageType

// Reads encoded images (PNG, JPEG, GIF, WebP) from bytes or a file: the frame count, each frame's
// header properties without decoding, an animated GIF's loop count and stored delays, decoded
// frames and thumbnails decoded at reduced size where the codec allows. Safe to use from any
// thread; calls are serialised.
class ImageSource {
public:
    // Made only by the factories below.
    explicit ImageSource(ConstructionKey<ImageSource>);
    // Null for empty data or an unknown format.
    static std::shared_ptr<ImageSource> createWithData(const QByteArray& data);
    static std::shared_ptr<ImageSource> createWithFile(const QString& path);
    ~ImageSource();

    // One of ImageType's identifiers, or the reader's format name for other formats.
    QString type() const { return type_; }
    // Whether the type is GIF (or one that conforms to it).
    bool isGIF() const { return type_ == ImageType::GIF; }
    int count() const { return count_; }
    const QByteArray& data() const { return data_; }

    struct FrameProperties {
        QSize pixelSize;
        ImageOrientation orientation = ImageOrientation::Up;
        // GIF frames only: the delay as stored, in seconds, and the same raised to 0.1 s when it is
        // below 0.011 s, as players do; both absent when the frame has no control block.
        std::optional<double> gifUnclampedDelayTime;
        std::optional<double> gifDelayTime;
    };
    // From the headers only; nullopt outside 0…count−1.
    std::optional<FrameProperties> propertiesAtIndex(int index) const;
    // The GIF's repeat count from its application extension (0 = forever); nullopt without one.
    std::optional<std::uint32_t> gifLoopCount() const { return loopCount_; }

    // The frame as stored (composited over the previous frames for GIFs), not turned by its
    // orientation. A null image when it cannot be decoded.
    QImage createImageAtIndex(int index) const;

    struct ThumbnailOptions {
        // The longest side of the result in pixels; 0 keeps the full size. Smaller images are not
        // enlarged.
        int maxPixelSize = 0;
        // Turn the thumbnail to the frame's orientation.
        bool withTransform = false;
    };
    QImage createThumbnailAtIndex(int index, const ThumbnailOptions& options) const;

private:
    void scanGIF();
    bool openReader() const;

    QByteArray data_;
    QByteArray format_;
    QString type_;
    int count_ = 0;
    std::optional<std::uint32_t> loopCount_;
    std::vector<std::optional<double>> gifDelays_;

    mutable std::mutex mutex_;
    // A sequential reader kept between calls, so that frames asked in order decode once.
    mutable std::unique_ptr<QBuffer> buffer_;
    mutable std::unique_ptr<QImageReader> reader_;
    mutable int nextIndex_ = 0;
};

// Maps an orientation named by an image's metadata onto ours.
ImageOrientation orientationFromExif(int exifOrientation);

} // namespace platform
