#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// How an image's stored pixels are turned for display, in the platform's numbering.
enum class ImageOrientation : std::uint8_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

// The alpha layout of a 4-byte RGB bitmap, in the platform's numbering. "First" stores alpha (or a
// skipped byte) before red, green and blue; "Last" after them. `Only` is an alpha-only bitmap and
// `None` covers bitmaps without any alpha byte (gray masks, 3-byte RGB).
enum class AlphaInfo : std::uint8_t {
    None = 0,
    PremultipliedLast = 1,
    PremultipliedFirst = 2,
    Last = 3,
    First = 4,
    NoneSkipLast = 5,
    NoneSkipFirst = 6,
    Only = 7,
};

// The QImage format that holds a layout; Format_Invalid for None (use Format_Grayscale8 or
// Format_RGB888 explicitly).
QImage::Format imageFormatForAlphaInfo(AlphaInfo info);
AlphaInfo alphaInfoForImageFormat(QImage::Format format);

// Whether the orientation swaps width and height.
bool orientationIsTransposed(ImageOrientation orientation);
// The transform from stored pixel coordinates (y down) to displayed ones for a bitmap of the
// given stored size.
QTransform orientationTransform(ImageOrientation orientation, int storedWidth, int storedHeight);

// An immutable picture: a bitmap with a scale (pixels per point) and an orientation, or a sequence
// of animation frames played over a duration, optionally with resizable cap insets. Identity
// matters (caches hand the same object back), so images are shared objects.
class Image : public Object {
public:
    // Made only by the factories below.
    explicit Image(ConstructionKey<Image>) { }
    enum class ResizingMode : std::uint8_t { Tile, Stretch };

    // Null for a null bitmap or a scale that is not positive.
    static std::shared_ptr<Image> create(
        QImage bitmap, float scale = 1, ImageOrientation orientation = ImageOrientation::Up);
    // The first frame of encoded data, turned by its stored orientation at display; null when the
    // data is not a picture we can read.
    static std::shared_ptr<Image> createWithData(const QByteArray& data, float scale = 1);
    // The same from a file; a name ending in "@2x" or "@3x" (before the extension) gives that scale.
    static std::shared_ptr<Image> createWithContentsOfFile(const QString& path);
    // An animated image of the frames, each shown for duration / count; its own bitmap, size,
    // scale and orientation are the first frame's. Null without frames.
    static std::shared_ptr<Image> createAnimated(std::vector<std::shared_ptr<Image>> frames, double duration);

    // The stored pixels (the first frame's for an animated image).
    const QImage& bitmap() const { return bitmap_; }
    float scale() const { return scale_; }
    ImageOrientation orientation() const { return orientation_; }
    // Point size as displayed: the pixel size over the scale, width and height swapped by a
    // transposing orientation.
    Size size() const;
    QSize pixelSize() const { return bitmap_.size(); }
    AlphaInfo alphaInfo() const { return alphaInfoForImageFormat(bitmap_.format()); }
    int bitsPerPixel() const { return bitmap_.depth(); }
    int bitsPerComponent() const { return 8; }

    const std::vector<std::shared_ptr<Image>>& images() const { return images_; }
    double duration() const { return duration_; }
    bool isAnimated() const { return !images_.empty(); }

    EdgeInsets capInsets() const { return capInsets_; }
    ResizingMode resizingMode() const { return resizingMode_; }
    std::shared_ptr<Image> resizable(
        const EdgeInsets& capInsets, ResizingMode mode = ResizingMode::Tile) const;
    std::shared_ptr<Image> withScale(float scale) const;
    std::shared_ptr<Image> withOrientation(ImageOrientation orientation) const;

    // The bitmap turned to its displayed orientation (a copy unless the orientation is Up).
    QImage uprightBitmap() const;
    // The pixels tightly packed (no row padding) in the byte order the alpha layout names: for
    // 4-byte layouts "First" gives A,R,G,B (or X,R,G,B) and "Last" R,G,B,A; one byte a pixel for
    // gray and alpha-only bitmaps.
    QByteArray pixelBytes() const;

    QString description() const override;

    // Figures a loader may attach to the picture it made (bytes, waiting and loading times), for the
    // image views' debug overlay; invalid when none are attached. Main thread.
    const Value& loadingStats() const { return loadingStats_; }
    void setLoadingStats(Value stats) { loadingStats_ = std::move(stats); }

private:
    QImage bitmap_;
    float scale_ = 1;
    ImageOrientation orientation_ = ImageOrientation::Up;
    std::vector<std::shared_ptr<Image>> images_;
    double duration_ = 0;
    EdgeInsets capInsets_;
    ResizingMode resizingMode_ = ResizingMode::Tile;
    Value loadingStats_;
};

} // namespace platform
