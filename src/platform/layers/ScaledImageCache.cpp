#include "platform/layers/ScaledImageCache.h"

#include <QtGui/QPainter>

namespace platform {

ScaledImageCache& ScaledImageCache::shared()
{
    static ScaledImageCache cache;
    return cache;
}

QImage ScaledImageCache::scaled(
    const QImage& image, const QRectF& source, const QRectF& dest, const QTransform& toPixels, QRect* area)
{
    const QRect pixels = toPixels.mapRect(dest).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (toPixels.type() > QTransform::TxScale || pixels.isEmpty()
        || qint64(pixels.width()) * pixels.height() > kMaxPixels)
        return {};
    const qint64 key = image.cacheKey();
    {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->imageKey == key && it->source == source && it->dest == dest && it->toPixels == toPixels) {
                entries_.splice(entries_.begin(), entries_, it);
                *area = it->area;
                return it->pixels;
            }
        }
    }
    // Drawn by the same painter code the frame would use, moved by whole pixels only: the filter
    // samples at the same places, and pixels it does not reach stay transparent.
    QImage drawn(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(0);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(toPixels * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        p.drawImage(dest, image, source);
    }
    std::lock_guard lock(mutex_);
    entries_.push_front(Entry { key, source, dest, toPixels, pixels, drawn });
    bytes_ += drawn.sizeInBytes();
    while (bytes_ > kMaxBytes && entries_.size() > 1) {
        bytes_ -= entries_.back().pixels.sizeInBytes();
        entries_.pop_back();
    }
    *area = pixels;
    return drawn;
}

void ScaledImageCache::removeAll()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}

std::size_t ScaledImageCache::byteCount()
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

} // namespace platform
