#include "platform/layers/ScaledImageCache.h"

#include "platform/base/FrameTrace.h"
#include "platform/layers/RasterPass.h"

#include <QtGui/QPainter>

#include <cmath>

namespace platform {

ScaledImageCache& ScaledImageCache::shared()
{
    static ScaledImageCache cache;
    return cache;
}

QImage ScaledImageCache::scaled(const QImage& image, const QRectF& source, const QRectF& dest,
    const QTransform& toPixels, QRect* area, bool keep)
{
    if (toPixels.type() > QTransform::TxScale)
        return {};
    // A drawing moved by whole pixels is the same drawing in another place (a table's rows as it
    // scrolls): it is kept with its translation's fraction only, and placed by the whole part.
    const QPoint shift(int(std::lround(toPixels.dx())), int(std::lround(toPixels.dy())));
    const QTransform kept(
        toPixels.m11(), 0, 0, toPixels.m22(), toPixels.dx() - shift.x(), toPixels.dy() - shift.y());
    const QRect pixels = kept.mapRect(dest).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kMaxPixels)
        return {};
    const qint64 key = image.cacheKey();
    {
        MutexLock lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->imageKey == key && it->source == source && it->dest == dest && it->toPixels == kept) {
                entries_.splice(entries_.begin(), entries_, it);
                *area = it->area.translated(shift);
                return it->pixels;
            }
        }
    }
    // Drawn by the same painter code the frame would use, moved by whole pixels only: the filter
    // samples at the same places, and pixels it does not reach stay transparent.
    const TraceSpan span(TraceKind::Scaling);
    QImage drawn(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    // In bands of rows on the compositor's helpers: each band is drawn by a painter of its own over
    // those rows of the picture, moved up by the band's whole rows, which samples at the same places.
    uchar* const bits = drawn.bits();
    const qsizetype stride = drawn.bytesPerLine();
    RasterPass::addBands(nullptr, 0, drawn.height() - 1, drawn.width(), [&](int y0, int y1) {
        QImage band(
            bits + y0 * stride, drawn.width(), y1 - y0 + 1, stride, QImage::Format_ARGB32_Premultiplied);
        band.fill(0);
        QPainter p(&band);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(kept * QTransform::fromTranslate(-pixels.x(), -pixels.y() - y0));
        p.drawImage(dest, image, source);
    });
    *area = pixels.translated(shift);
    if (!keep)
        return drawn;
    MutexLock lock(mutex_);
    entries_.push_front(Entry { key, source, dest, kept, pixels, drawn });
    bytes_ += drawn.sizeInBytes();
    while (bytes_ > kMaxBytes && entries_.size() > 1) {
        bytes_ -= entries_.back().pixels.sizeInBytes();
        entries_.pop_back();
    }
    return drawn;
}

void ScaledImageCache::removeAll()
{
    MutexLock lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}

std::size_t ScaledImageCache::byteCount()
{
    MutexLock lock(mutex_);
    return bytes_;
}

} // namespace platform
