#include "platform/layers/ScaledImageCache.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include <cmath>
#include <cstdint>

using namespace platform;

namespace {

// A picture whose every pixel differs from its neighbours, so that any sample taken at another place
// shows.
QImage noisyPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = qPremultiply(qRgba(
                int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF, 128 + int(state & 0x7F)));
        }
    }
    return picture;
}

// What one painter draws for the whole picture, moved by whole pixels as the cache moves it.
QImage paintedWhole(const QImage& picture, const QRectF& source, const QRectF& dest,
    const QTransform& toPixels, const QRect& area)
{
    const QPoint shift(int(std::lround(toPixels.dx())), int(std::lround(toPixels.dy())));
    const QTransform kept(
        toPixels.m11(), 0, 0, toPixels.m22(), toPixels.dx() - shift.x(), toPixels.dy() - shift.y());
    const QRect pixels = area.translated(-shift);
    QImage whole(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(0);
    QPainter p(&whole);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(kept * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
    p.drawImage(dest, picture, source);
    return whole;
}

// Large pictures are filtered a band of rows at a time on several threads: the pixels are those one
// painter gives for the whole picture, up and down scaled, from the whole picture or a part of it, at
// places between pixels.
TEST(ScaledImageCacheTest, APictureFilteredInBandsIsThePictureOnePainterFilters)
{
    const QImage picture = noisyPicture(420, 300);
    struct Case {
        const char* name;
        QRectF source, dest;
        QTransform toPixels;
    };
    const Case cases[] = {
        { "enlarged", QRectF(0, 0, 420, 300), QRectF(0, 0, 420, 300),
            QTransform(2.3, 0, 0, 2.3, 10.25, 7.6) },
        { "part of it", QRectF(37.5, 20, 300, 211), QRectF(3, 5, 500, 350), QTransform::fromScale(2, 2) },
        { "reduced", QRectF(0, 0, 420, 300), QRectF(0.4, 0.7, 300, 214), QTransform(2, 0, 0, 2, 0.5, -3.3) },
    };
    for (const Case& c : cases) {
        QRect area;
        const QImage banded
            = ScaledImageCache::shared().scaled(picture, c.source, c.dest, c.toPixels, &area, false);
        ASSERT_FALSE(banded.isNull()) << c.name;
        EXPECT_GT(banded.height(), 64) << c.name;
        EXPECT_EQ(banded, paintedWhole(picture, c.source, c.dest, c.toPixels, area)) << c.name;
    }
}

} // namespace
