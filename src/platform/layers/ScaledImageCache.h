#pragma once

#include "platform/base/Mutex.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <cstddef>
#include <list>

namespace platform {

// Smoothly scaled pictures as the painter draws them, kept for the next frame. A page at rest shows
// the same text and pictures frame after frame, each just off one to one (a 301⅓-point column at
// scale 2), and filtering them anew costs several blits a frame. The cache holds what the painter
// drew over transparent pixels, on the target's own pixel grid, so laying it over the frame gives
// the same pixels as drawing the picture there.
class ScaledImageCache {
public:
    static ScaledImageCache& shared();

    // The pixels `image` (its `source` part) drawn smoothly into `dest` through `toPixels` (a
    // scale and translation), over transparency, on the target pixels `*area`; computed on first
    // use. A null image when the drawing is too large to keep. Unless `keep`, one not kept already
    // is drawn and handed back without being kept (a picture of a page taken once).
    QImage scaled(const QImage& image, const QRectF& source, const QRectF& dest, const QTransform& toPixels,
        QRect* area, bool keep = true);

    // Drops every kept drawing (on a memory warning); they are drawn again when next needed.
    void removeAll();
    std::size_t byteCount();

private:
    struct Entry {
        qint64 imageKey;
        QRectF source, dest;
        QTransform toPixels;
        QRect area;
        QImage pixels;
    };
    // What two screens of the largest display show (2048 × 1536 pixels of 4 bytes each): the page
    // shown and the one a turn lands on. More only keeps pictures of pages long turned away.
    static constexpr std::size_t kMaxBytes = std::size_t(24) << 20;
    static constexpr qint64 kMaxPixels = 4 << 20;

    Mutex mutex_;
    std::list<Entry> entries_ TS_GUARDED_BY(mutex_); // most recently used first
    std::size_t bytes_ TS_GUARDED_BY(mutex_) = 0;
};

} // namespace platform
