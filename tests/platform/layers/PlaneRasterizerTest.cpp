// The plane rasterizer's treatment of planes that are flat but for a hair of tilt: they are drawn
// as the flat plane they all but are, within a quarter pixel, while a real tilt keeps its
// perspective.
#include "platform/layers/PlaneRasterizer.h"

#include "platform/graphics/Transform3D.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

using namespace platform;

namespace {

QTransform tiltedAboutTheVerticalAxis(double degrees)
{
    // A page of 1024 × 1536 pixels hinged at its left edge, under a perspective of 1/1800, placed
    // at (1024, 0) on the target.
    Transform3D t = Transform3D::makeRotation(float(degrees * std::numbers::pi / 180), 0, 1, 0);
    Transform3D perspective;
    perspective.m34 = -1.0f / 1800;
    t = t.concat(perspective).concat(Transform3D::makeTranslation(1024, 0, 0));
    return t.toQTransformForPlane();
}

TEST(PlaneRasterizerTest, AHairOfTiltIsDrawnFlatWithinAQuarterPixel)
{
    const QRect source(0, 0, 1024, 1536);
    const QTransform tilted = tiltedAboutTheVerticalAxis(-0.005);
    ASSERT_EQ(tilted.type(), QTransform::TxProject);
    const QTransform flat = nearAffineAsAffine(tilted, source);
    EXPECT_LE(flat.type(), QTransform::TxScale);
    for (const QPointF p : { QPointF(0, 0), QPointF(1024, 0), QPointF(1024, 1536), QPointF(512, 768) }) {
        const QPointF a = tilted.map(p), b = flat.map(p);
        EXPECT_LT(std::hypot(a.x() - b.x(), a.y() - b.y()), 0.25) << p.x() << "," << p.y();
    }
}

TEST(PlaneRasterizerTest, ARealTiltKeepsItsPerspective)
{
    const QTransform tilted = tiltedAboutTheVerticalAxis(-20);
    EXPECT_EQ(nearAffineAsAffine(tilted, QRect(0, 0, 1024, 1536)), tilted);
}

TEST(PlaneRasterizerTest, ANearlyFlatPlaneDrawsTheSamePixelsAsTheExactOne)
{
    QImage source(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    QImage exact(64, 64, QImage::Format_ARGB32_Premultiplied),
        tilted(64, 64, QImage::Format_ARGB32_Premultiplied);
    exact.fill(Qt::black);
    tilted.fill(Qt::black);
    ASSERT_TRUE(drawPlane(exact, exact.rect(), source, source.rect(), QTransform(), 1, std::nullopt));
    QTransform hair(1, 0, 1e-7, 0, 1, 0, 0, 0, 1);
    ASSERT_TRUE(drawPlane(tilted, tilted.rect(), source, source.rect(), hair, 1, std::nullopt));
    EXPECT_EQ(exact, tilted);
}

QRgb overPixel(QRgb s, QRgb d)
{
    const uint a = qAlpha(s);
    if (a == 255)
        return s;
    const uint f = 256 - (a + (a >> 7));
    const uint rb = (((d & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const uint ag = (((d >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return s + (rb | ag);
}

// What drawPlane must draw, pixel by pixel: every target pixel whose centre lies inside the quad
// and the clip takes the source pixel its centre maps to, under the shade at that point, over what
// is there. Where the centre maps within rounding of a source pixel's edge (or of a shade step),
// the pixel across that edge is as right: `pixel` gives it when nudged there.
struct Reference {
    const QImage& background;
    const QImage& source;
    QRect src;
    QTransform inv;
    std::optional<PlaneShade> shade;
    std::vector<bool> drawn; // pixels the plane covers

    Reference(const QImage& background, const QRect& clip, const QImage& source, const QRect& src,
        const QTransform& map, const std::optional<PlaneShade>& shade)
        : background(background)
        , source(source)
        , src(src)
        , inv(map.inverted())
        , shade(shade)
        , drawn(std::size_t(background.width() * background.height()))
    {
        const std::optional<PlaneQuad> quad = planeQuad(background, source, src, map);
        const QRect area = clip.intersected(background.rect());
        for (int y = area.top(); quad && y <= area.bottom(); ++y) {
            int xa = 0, xb = 0;
            if (planeRowSpan(*quad, y + 0.5, xa, xb))
                for (int x = std::max(xa, area.left()); x <= std::min(xb, area.right()); ++x)
                    drawn[std::size_t(y * background.width() + x)] = true;
        }
    }

    QRgb pixel(int x, int y, int nudgeU = 0, int nudgeV = 0, int nudgeShade = 0) const
    {
        const QRgb d = reinterpret_cast<const QRgb*>(background.constScanLine(y))[x];
        if (!drawn[std::size_t(y * background.width() + x)])
            return d;
        const double cx = x + 0.5, cy = y + 0.5;
        const double w = inv.m13() * cx + inv.m23() * cy + inv.m33();
        const double u = (inv.m11() * cx + inv.m21() * cy + inv.m31()) / w;
        const double v = (inv.m12() * cx + inv.m22() * cy + inv.m32()) / w;
        const int su = std::clamp(int(std::floor(u)) + nudgeU, src.left(), src.right());
        const int sv = std::clamp(int(std::floor(v)) + nudgeV, src.top(), src.bottom());
        QRgb p = reinterpret_cast<const QRgb*>(source.constScanLine(sv))[su];
        if (source.format() == QImage::Format_RGB32)
            p |= 0xff000000u;
        if (shade) {
            const double t = shade->t0 + shade->tu * u + shade->tv * v;
            const int step = std::clamp(int(std::floor(t * 255 + 0.5)) + nudgeShade, 0, 255);
            p = overPixel(shade->colors[std::size_t(step)], p);
        }
        return overPixel(p, d);
    }

    // Whether `got` is the pixel, or the one across a source pixel's edge or a shade step.
    bool allows(int x, int y, QRgb got) const
    {
        for (int du = -1; du <= 1; ++du)
            for (int dv = -1; dv <= 1; ++dv)
                for (int dt = -1; dt <= 1; ++dt)
                    if (pixel(x, y, du, dv, dt) == got)
                        return true;
        return false;
    }
};

QTransform foldAbout(double degrees, bool verticalAxis, QPointF hinge, double eye)
{
    Transform3D perspective;
    perspective.m34 = float(-1 / eye);
    return Transform3D::makeTranslation(-float(hinge.x()), -float(hinge.y()), 0)
        .concat(Transform3D::makeRotation(
            float(degrees * std::numbers::pi / 180), verticalAxis ? 0 : 1, verticalAxis ? 1 : 0, 0))
        .concat(perspective)
        .concat(Transform3D::makeTranslation(float(hinge.x()), float(hinge.y()), 0))
        .toQTransformForPlane();
}

// Test pictures of one size: sources with and without translucent pixels, one mostly clear (like a
// column of text), and a background with some translucent pixels to draw over.
struct Pictures {
    QImage opaque, translucent, mostlyClear, noAlpha, background;
    Pictures(int w, int h)
        : opaque(w, h, QImage::Format_ARGB32_Premultiplied)
        , translucent(w, h, QImage::Format_ARGB32_Premultiplied)
        , mostlyClear(w, h, QImage::Format_ARGB32_Premultiplied)
        , noAlpha(w, h, QImage::Format_RGB32)
        , background(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = qRgb((x * 37) & 255, (y * 53) & 255, ((x ^ y) * 11) & 255);
                reinterpret_cast<QRgb*>(opaque.scanLine(y))[x] = c;
                reinterpret_cast<QRgb*>(noAlpha.scanLine(y))[x] = c & 0x00ffffffu; // alpha bytes left unset
                const int a = (x / 7 + y / 5) % 4 == 0 ? (x * 3 + y) % 256 : 255;
                reinterpret_cast<QRgb*>(translucent.scanLine(y))[x]
                    = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), a));
                // Bands of clear rows and runs of clear pixels between marks.
                const bool clear = (y / 6) % 3 == 0 || (x / 9) % 2 == 0;
                reinterpret_cast<QRgb*>(mostlyClear.scanLine(y))[x]
                    = clear ? 0 : qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), (x * 5 + y) % 256));
                reinterpret_cast<QRgb*>(background.scanLine(y))[x]
                    = qPremultiply(qRgba(x & 255, y & 255, 90, (x + y) % 5 ? 255 : 120));
            }
    }
};

// A darkening shade across the first 120 source columns (or down the first 90 rows), up to `maxAlpha`.
PlaneShade shadeUpTo(int maxAlpha, bool down = false)
{
    PlaneShade shade;
    (down ? shade.tv : shade.tu) = 1.0 / (down ? 90 : 120);
    shade.t0 = down ? 0 : -1;
    for (int i = 0; i < 256; ++i)
        shade.colors[std::size_t(i)] = qPremultiply(qRgba(0, 20, 40, 20 + i * (maxAlpha - 20) / 255));
    return shade;
}

// A shade with nothing in it: the halves lying flat beside a turning page carry one.
PlaneShade clearShade(bool down = false)
{
    PlaneShade shade;
    (down ? shade.tv : shade.tu) = 1.0 / (down ? 90 : 120);
    return shade;
}

// Draws the plane over the background and checks it against the reference: every pixel is the one
// the reference samples, but for a few (2% at most, where a column or row of pixel centres falls on
// source pixel edges) that take a neighbour across an edge.
void expectReferencePixels(const QImage& background, const QRect& clip, const QImage& source,
    const QRect& src, const QTransform& map, const std::optional<PlaneShade>& shade, const std::string& what)
{
    QImage drawn = background.copy();
    ASSERT_TRUE(drawPlane(drawn, clip, source, src, map, 1, shade)) << what;
    const Reference want(background, clip, source, src, map, shade);
    int nudged = 0, wrong = 0, covered = 0;
    for (int y = 0; y < background.height(); ++y) {
        const auto* got = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < background.width(); ++x) {
            covered += want.drawn[std::size_t(y * background.width() + x)];
            if (got[x] == want.pixel(x, y))
                continue;
            ++nudged;
            wrong += !want.allows(x, y, got[x]);
        }
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_LE(nudged, covered / 50) << what;
}

// Planes as a page turn draws them (a half turned about a vertical or horizontal fold at many
// angles, lying flat, or just off the screen's scale), over sources with and without translucent
// pixels, under shades across or down the page that keep opaque pixels opaque and shades that do
// not, within clips.
TEST(PlaneRasterizerTest, PlanesDrawTheSourcePixelsTheirCentresMapTo)
{
    const int W = 240, H = 180;
    const Pictures pictures(W, H);
    const struct {
        const char* name;
        const QImage* source;
    } sources[] = { { "opaque", &pictures.opaque }, { "translucent", &pictures.translucent },
        { "mostly clear", &pictures.mostlyClear }, { "no alpha", &pictures.noAlpha } };
    const std::optional<PlaneShade> shades[] = { std::nullopt, shadeUpTo(110), shadeUpTo(255),
        shadeUpTo(110, true), shadeUpTo(255, true), clearShade(), clearShade(true) };
    // A page turned about the vertical axis is shaded across, one turned about the horizontal axis
    // down the page, a flat one either way.
    enum class Fold { None, AboutVertical, AboutHorizontal };
    struct Map {
        QString name;
        QTransform transform;
        Fold fold;
    };
    std::vector<Map> maps = { { "flat", QTransform(), Fold::None },
        { "shifted", QTransform::fromTranslate(3.25, -1.5), Fold::None },
        { "off scale", QTransform::fromScale(1.004, 1), Fold::None } };
    for (const double degrees : { -150.0, -89.0, -60.0, -25.0, -3.0, 2.0, 30.0, 55.0, 80.0, 120.0 }) {
        maps.push_back({ QString("right half at %1").arg(degrees), foldAbout(degrees, true, { 120, 90 }, 400),
            Fold::AboutVertical });
        maps.push_back({ QString("left edge at %1").arg(degrees), foldAbout(degrees, true, { 0, 90 }, 300),
            Fold::AboutVertical });
    }
    for (const double degrees : { -100.0, -45.0, -7.0, 20.0, 70.0 })
        maps.push_back({ QString("bottom half at %1").arg(degrees),
            foldAbout(degrees, false, { 120, 90 }, 400), Fold::AboutHorizontal });
    const QRect sourceRects[] = { QRect(0, 0, W, H), QRect(W / 2, 0, W / 2, H) };
    const QRect clips[] = { QRect(0, 0, W, H), QRect(31, 17, 150, 140) };
    for (const auto& [sourceName, source] : sources)
        for (const auto& shade : shades)
            for (const Map& map : maps) {
                const bool down = shade && shade->tv != 0;
                if (shade && map.fold == (down ? Fold::AboutVertical : Fold::AboutHorizontal))
                    continue;
                for (const QRect& src : sourceRects)
                    for (const QRect& clip : clips)
                        expectReferencePixels(pictures.background, clip, *source, src, map.transform, shade,
                            std::string(sourceName) + ", " + map.name.toStdString() + ", shade "
                                + (shade ? std::to_string(qAlpha(shade->colors[255])) : "none")
                                + (down ? " down" : "") + ", source x " + std::to_string(src.x())
                                + ", clip x " + std::to_string(clip.x()));
            }
}

// A page's worth of plane goes to the rasterizer's helper threads in bands. Whatever thread draws
// which rows, the pixels are those of the same plane drawn in pieces too small to share; passes run
// one after another and from two threads at once, as a frame draws its halves while a snapshot is
// drawn elsewhere.
TEST(PlaneRasterizerTest, APlaneSharedAmongThreadsDrawsTheSamePixelsAsOneDrawnInPieces)
{
    const int W = 1024, H = 768;
    const Pictures pictures(W, H);
    const PlaneShade shade = shadeUpTo(110);
    const struct {
        const char* name;
        QTransform map;
        std::optional<PlaneShade> shade;
    } planes[] = { { "flat", QTransform(), std::nullopt },
        { "flat under a clear shade", QTransform(), clearShade() },
        { "folded", foldAbout(-40, true, { 512, 384 }, 1800), shade },
        { "folded the other way", foldAbout(35, true, { 0, 384 }, 1800), shade } };
    // One tile is far below what is worth a helper. The source has translucent pixels, so a band
    // drawn twice would show.
    const auto inPieces = [&](const QTransform& map, const std::optional<PlaneShade>& s) {
        QImage target = pictures.background.copy();
        for (int y = 0; y < H; y += 96)
            for (int x = 0; x < W; x += 256)
                EXPECT_TRUE(drawPlane(target, QRect(x, y, 256, 96), pictures.translucent,
                    pictures.translucent.rect(), map, 1, s));
        return target;
    };
    std::vector<QImage> expected;
    for (const auto& plane : planes)
        expected.push_back(inPieces(plane.map, plane.shade));
    const auto drawAll = [&](int rounds) {
        int wrong = 0;
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < std::size(planes); ++i) {
                QImage target = pictures.background.copy();
                if (!drawPlane(target, target.rect(), pictures.translucent, pictures.translucent.rect(),
                        planes[i].map, 1, planes[i].shade)
                    || target != expected[i])
                    ++wrong;
            }
        return wrong;
    };
    EXPECT_EQ(drawAll(3), 0);
    int elsewhere = -1;
    std::thread other([&] { elsewhere = drawAll(3); });
    EXPECT_EQ(drawAll(3), 0);
    other.join();
    EXPECT_EQ(elsewhere, 0);
}

// The vector paths (four pixels at a time, rows in pairs of doubles, neighbours in one load) draw
// exactly what the per-pixel path draws: planes flat, a hair or just off scale, shrunk, enlarged twice over
// as a phone's pictures are, and folded both ways at steep and shallow angles, with shades and without, over
// every source, within clips that cut spans mid-vector, on a target big enough to share among the helper
// threads.
TEST(PlaneRasterizerTest, TheVectorPathsDrawExactlyWhatThePlainPathDraws)
{
    const int W = 1024, H = 600;
    const Pictures pictures(W, H);
    const struct {
        const char* name;
        QTransform map;
        std::optional<PlaneShade> shade;
    } planes[] = { { "flat", QTransform(), std::nullopt },
        { "flat, clear shade", QTransform(), clearShade() },
        { "flat, shade across", QTransform::fromTranslate(1, 0), shadeUpTo(255) },
        { "flat, shade down", QTransform(), shadeUpTo(110, true) },
        { "off scale", QTransform::fromScale(1.004, 1), clearShade() },
        // A page resting a hair off flat: all but one to one, shaded down the page.
        { "a hair small", QTransform(0.99999, 0, 0, 1, 0.0066, 0), clearShade(true) },
        { "a hair large", QTransform(1.00001, 0, 0, 1, -0.0066, 0), shadeUpTo(110, true) },
        { "off scale, shade down", QTransform::fromScale(1.004, 1), shadeUpTo(110, true) },
        { "shrunk", QTransform::fromScale(0.7, 1) * QTransform::fromTranslate(9.3, 0), clearShade(true) },
        { "shrunk a lot", QTransform::fromScale(0.3, 0.9), shadeUpTo(110, true) },
        { "twice over", QTransform::fromScale(2, 2), shadeUpTo(110, true) },
        { "twice over, shifted", QTransform::fromScale(2, 2) * QTransform::fromTranslate(-1, 0),
            clearShade(true) },
        { "folded steeply", foldAbout(-70, true, { 512, 300 }, 1800), shadeUpTo(110) },
        { "folded shallowly", foldAbout(-8, true, { 512, 300 }, 1800), shadeUpTo(255) },
        { "folded the other way", foldAbout(40, true, { 0, 300 }, 1800), clearShade() },
        { "folded down", foldAbout(-45, false, { 512, 300 }, 1800), shadeUpTo(110, true) },
        { "folded up", foldAbout(60, false, { 512, 0 }, 1800), std::nullopt },
        // Where a fold's scale passes 1, neighbouring columns can step by 0 and then by 2, so
        // offsets three or seven apart need not be neighbours.
        { "folded through one to one",
            QTransform::fromScale(1.006, 1) * foldAbout(-12, true, { 512, 300 }, 1800), std::nullopt },
        { "folded steeply through one to one",
            QTransform::fromScale(0.956, 1) * foldAbout(-40, true, { 512, 300 }, 1800), clearShade() } };
    const struct {
        const char* name;
        const QImage* image;
    } sources[] = { { "opaque", &pictures.opaque }, { "translucent", &pictures.translucent },
        { "mostly clear", &pictures.mostlyClear }, { "no alpha", &pictures.noAlpha } };
    const QRect clips[] = { QRect(0, 0, W, H), QRect(3, 1, 1018, 597), QRect(517, 33, 5, 40) };
    const auto draw = [&](bool plain, const QImage& source, const QTransform& map,
                          const std::optional<PlaneShade>& shade, const QRect& clip) {
        setPlainRasterizingForTesting(plain);
        QImage target = pictures.background.copy();
        EXPECT_TRUE(drawPlane(target, clip, source, QRect(0, 0, W - 5, H), map, 1, shade));
        setPlainRasterizingForTesting(false);
        return target;
    };
    for (const auto& plane : planes)
        for (const auto& source : sources)
            for (const QRect& clip : clips)
                EXPECT_TRUE(draw(false, *source.image, plane.map, plane.shade, clip)
                    == draw(true, *source.image, plane.map, plane.shade, clip))
                    << plane.name << ", " << source.name << ", clip x " << clip.x();
}

// A picture laid one to one gives the painter's pixels, whichever width of loop lays each part of a
// row: opaque, translucent and mostly clear pictures at places and clips that leave every length of
// row end, over a background with translucent pixels.
TEST(PlaneRasterizerTest, APictureLaidOneToOneGivesThePaintersPixels)
{
    const int W = 96, H = 40;
    const Pictures pictures(W, H);
    const Pictures sources(53, 29);
    const struct {
        const char* name;
        const QImage* image;
    } images[] = { { "opaque", &sources.opaque }, { "translucent", &sources.translucent },
        { "mostly clear", &sources.mostlyClear } };
    for (const auto& image : images)
        for (int left = -9; left <= 9; left += 3)
            for (int width = 1; width <= 17; ++width) {
                const QPoint at(left + 20, left / 3 + 5);
                const QRect clip(at.x() + 2, 0, width, H);
                QImage painted = pictures.background.copy();
                {
                    QPainter painter(&painted);
                    painter.setClipRect(clip);
                    painter.drawImage(at, *image.image);
                }
                for (const bool plain : { false, true }) {
                    setPlainRasterizingForTesting(plain);
                    QImage laid = pictures.background.copy();
                    EXPECT_TRUE(blendImage(laid, clip, *image.image, at));
                    setPlainRasterizingForTesting(false);
                    EXPECT_TRUE(laid == painted)
                        << image.name << " at x " << at.x() << ", " << width << " wide, plain " << plain;
                }
            }
}

// A shade stretched across a picture is one colour along each row but for its filtered edge columns,
// and clear, translucent and opaque by turns down its rows: however its first and last columns are
// cut off, it gives the painter's pixels, by the wider loops and pixel by pixel alike.
TEST(PlaneRasterizerTest, AShadeOfOneColourARowGivesThePaintersPixels)
{
    const int W = 80, H = 30;
    const Pictures pictures(W, H);
    QImage shade(40, 24, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shade.height(); ++y) {
        const int alpha = y < 4 ? 0 : y > 20 ? 255 : y * 12;
        const QRgb inside = qPremultiply(qRgba(10, 20 + y, 30, alpha));
        for (int x = 0; x < shade.width(); ++x)
            reinterpret_cast<QRgb*>(shade.scanLine(y))[x]
                = x == 0 || x == shade.width() - 1 ? qPremultiply(qRgba(10, 20 + y, 30, alpha / 2)) : inside;
    }
    const QPoint at(7, 3);
    for (const QRect clip :
        { QRect(0, 0, W, H), QRect(at.x(), 0, 1, H), QRect(at.x() + 1, 0, 5, H), QRect(at.x() + 39, 0, 9, H),
            QRect(at.x() + 38, 5, 1, 9), QRect(at.x() - 3, 10, 4, 3), QRect(at.x() + 3, 2, 30, 20) }) {
        QImage painted = pictures.background.copy();
        {
            QPainter painter(&painted);
            painter.setClipRect(clip);
            painter.drawImage(at, shade);
        }
        for (const bool plain : { false, true }) {
            setPlainRasterizingForTesting(plain);
            QImage laid = pictures.background.copy();
            EXPECT_TRUE(blendImage(laid, clip, shade, at));
            setPlainRasterizingForTesting(false);
            EXPECT_TRUE(laid == painted)
                << "clip at x " << clip.x() << ", " << clip.width() << " wide, plain " << plain;
        }
    }
}

// A translucent colour laid over a rect gives the pixels of the painter's solid fill, in rows of every
// width the eight-pixel loop leaves a rest of, and by the pixel-by-pixel loop alike; an opaque one
// replaces what is there.
TEST(PlaneRasterizerTest, ATranslucentFillGivesThePaintersPixels)
{
    const int W = 64, H = 24;
    const Pictures pictures(W, H);
    for (const QColor colour : { QColor(255, 255, 255, 102), QColor(0, 0, 0, 1), QColor(30, 200, 90, 128),
             QColor(250, 10, 10, 254), QColor(12, 34, 56, 255) })
        for (int width = 1; width <= 17; ++width) {
            const QRect rect(3 + width % 5, 2, width, H - 4);
            QImage painted = pictures.background.copy();
            {
                QPainter painter(&painted);
                painter.fillRect(rect, colour);
            }
            for (const bool plain : { false, true }) {
                setPlainRasterizingForTesting(plain);
                QImage laid = pictures.background.copy();
                EXPECT_TRUE(blendColour(laid, rect, colour.rgba64().premultiplied().toArgb32()));
                setPlainRasterizingForTesting(false);
                EXPECT_TRUE(laid == painted)
                    << "alpha " << colour.alpha() << ", " << width << " wide, plain " << plain;
            }
        }
}

// A frame's planes, fills and pictures gathered in one pass draw what they draw one after another:
// overlapping, translucent, with covers left out, some of them too small to share and some big
// enough for the helpers. Nothing reaches the target before the pass is drawn, and a source let
// go of meanwhile is kept by the pass.
TEST(PlaneRasterizerTest, APassDrawsWhatItsPiecesDrawOneAfterAnother)
{
    const int W = 1024, H = 768;
    const Pictures pictures(W, H);
    const std::optional<PlaneQuad> fold = planeQuad(pictures.background, pictures.opaque,
        QRect(W / 2, 0, W / 2, H), foldAbout(-30, true, { 512, 384 }, 1800));
    ASSERT_TRUE(fold);
    const auto drawAll = [&](RasterPass* pass) {
        QImage target = pictures.background.copy();
        QImage translucent = pictures.translucent.copy();
        EXPECT_TRUE(fillRect(target, QRect(0, 0, W, H), qRgb(10, 20, 30), { *fold }, pass));
        EXPECT_TRUE(drawPlane(target, target.rect(), pictures.opaque, QRect(0, 0, W / 2, H), QTransform(), 1,
            clearShade(), { *fold }, pass));
        EXPECT_TRUE(drawPlane(target, QRect(100, 50, 700, 600), translucent, translucent.rect(),
            foldAbout(20, false, { 512, 384 }, 1800), 1, shadeUpTo(110, true), {}, pass));
        EXPECT_TRUE(blendImage(target, target.rect(), translucent, QPoint(-40, 300), pass));
        EXPECT_TRUE(drawPlane(target, target.rect(), pictures.opaque, QRect(W / 2, 0, W / 2, H),
            foldAbout(-30, true, { 512, 384 }, 1800), 1, shadeUpTo(255), {}, pass));
        EXPECT_TRUE(fillRect(target, QRect(900, 700, 20, 10), qRgb(200, 0, 0), pass));
        translucent = QImage(); // the pass holds on to what it reads
        if (pass) {
            EXPECT_TRUE(target == pictures.background) << "drawn before the pass";
            pass->draw();
        }
        return target;
    };
    const QImage oneByOne = drawAll(nullptr);
    RasterPass pass;
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(drawAll(&pass) == oneByOne) << "round " << round;
}

} // namespace

#include "platform/layers/Layer.h"
#include "platform/layers/LayerRenderer.h"

namespace {

// A page turned toward the viewer inside a square-cornered masking layer: the fast path keeps to
// the mask's pixels, exactly where the painter's clip would.
TEST(PlaneRasterizerTest, ARectangularMaskClipsAPlaneDrawnByTheFastPath)
{
    QImage page(100, 100, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::red);
    auto root = Layer::create();
    root->setBounds(Rect(0, 0, 200, 200));
    root->setBackgroundColor(Color::white(1, 1));
    auto mask = Layer::create();
    mask->setFrame(Rect(50, 50, 100, 100));
    mask->setMasksToBounds(true);
    root->addSublayer(mask);
    auto plane = Layer::create();
    plane->setBounds(Rect(0, 0, 100, 100));
    plane->setPosition(Point(50, 50));
    plane->setContents(Image::create(page, 1));
    Transform3D t = Transform3D::makeRotation(0.6f, 0, 1, 0);
    t.m34 = -1.0f / 300; // strong perspective: the near edge grows well past the mask
    plane->setTransform(t);
    mask->addSublayer(plane);
    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    LayerRenderer::render(*root, target, QTransform(), LayerRenderer::Source::Model);
    int redInside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 50 && x < 150 && y >= 50 && y < 150;
            const bool red = qRed(target.pixel(x, y)) > 200 && qGreen(target.pixel(x, y)) < 50;
            if (!inside) {
                EXPECT_FALSE(red) << x << "," << y;
            }
            redInside += red && inside;
        }
    EXPECT_GT(redInside, 5000);
}

} // namespace
