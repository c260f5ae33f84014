// The plane rasterizer's treatment of planes that are flat but for a hair of tilt: they are drawn
// as the flat plane they all but are, within a quarter pixel, while a real tilt keeps its
// perspective.
#include "platform/layers/PlaneRasterizer.h"

#include "platform/graphics/Transform3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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

// What drawPlane must draw, pixel by pixel: every target pixel whose centre lies inside the quad
// and the clip takes the source pixel its centre maps to, under the shade at that point, over what
// is there.
struct Reference {
    QImage image;
    std::vector<bool> drawn; // pixels the plane covers
};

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

Reference referencePlane(const QImage& background, const QRect& clip, const QImage& source, const QRect& src,
    const QTransform& map, const std::optional<PlaneShade>& shade)
{
    Reference r { background.copy(),
        std::vector<bool>(std::size_t(background.width() * background.height())) };
    const std::optional<PlaneQuad> quad = planeQuad(background, source, src, map);
    if (!quad)
        return r;
    const QTransform inv = map.inverted();
    const QRect area = clip.intersected(background.rect());
    const QRgb forceAlpha = source.format() == QImage::Format_RGB32 ? 0xff000000u : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int xa = 0, xb = 0;
        if (!planeRowSpan(*quad, y + 0.5, xa, xb))
            continue;
        for (int x = std::max(xa, area.left()); x <= std::min(xb, area.right()); ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double w = inv.m13() * cx + inv.m23() * cy + inv.m33();
            const double u = (inv.m11() * cx + inv.m21() * cy + inv.m31()) / w;
            const double v = (inv.m12() * cx + inv.m22() * cy + inv.m32()) / w;
            const int su = std::clamp(int(std::floor(u)), src.left(), src.right());
            const int sv = std::clamp(int(std::floor(v)), src.top(), src.bottom());
            QRgb p = reinterpret_cast<const QRgb*>(source.constScanLine(sv))[su] | forceAlpha;
            if (shade) {
                const double t = shade->t0 + shade->tu * u + shade->tv * v;
                p = overPixel(
                    shade->colors[std::size_t(std::clamp(int(std::floor(t * 255 + 0.5)), 0, 255))], p);
            }
            QRgb& d = reinterpret_cast<QRgb*>(r.image.scanLine(y))[x];
            d = overPixel(p, d);
            r.drawn[std::size_t(y * background.width() + x)] = true;
        }
    }
    return r;
}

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

// Test pictures of one size: sources with and without translucent pixels, and a background with
// some translucent pixels to draw over.
struct Pictures {
    QImage opaque, translucent, noAlpha, background;
    Pictures(int w, int h)
        : opaque(w, h, QImage::Format_ARGB32_Premultiplied)
        , translucent(w, h, QImage::Format_ARGB32_Premultiplied)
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
                reinterpret_cast<QRgb*>(background.scanLine(y))[x]
                    = qPremultiply(qRgba(x & 255, y & 255, 90, (x + y) % 5 ? 255 : 120));
            }
    }
};

// A darkening shade across the first 120 source columns, up to `maxAlpha`.
PlaneShade shadeUpTo(int maxAlpha)
{
    PlaneShade shade;
    shade.tu = 1.0 / 120;
    shade.t0 = -1;
    for (int i = 0; i < 256; ++i)
        shade.colors[std::size_t(i)] = qPremultiply(qRgba(0, 20, 40, 20 + i * (maxAlpha - 20) / 255));
    return shade;
}

// Draws the plane over the background and checks it against the reference: every pixel is the one
// the reference samples, but for a rare pixel whose centre maps within rounding of a source
// pixel's edge, which may take the neighbour across that edge.
void expectReferencePixels(const QImage& background, const QRect& clip, const QImage& source,
    const QRect& src, const QTransform& map, const std::optional<PlaneShade>& shade, const std::string& what)
{
    QImage drawn = background.copy();
    ASSERT_TRUE(drawPlane(drawn, clip, source, src, map, 1, shade)) << what;
    const Reference want = referencePlane(background, clip, source, src, map, shade);
    int differing = 0, covered = 0;
    for (int y = 0; y < background.height(); ++y) {
        const auto* got = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* expected = reinterpret_cast<const QRgb*>(want.image.constScanLine(y));
        for (int x = 0; x < background.width(); ++x) {
            covered += want.drawn[std::size_t(y * background.width() + x)];
            differing += got[x] != expected[x];
        }
    }
    EXPECT_LE(differing, covered / 500) << what;
}

// Planes as a page turn draws them (a half turned about the fold at many angles, lying flat, or
// just off the screen's scale), over sources with and without translucent pixels, under shades
// that keep opaque pixels opaque and shades that do not, within clips.
TEST(PlaneRasterizerTest, PlanesDrawTheSourcePixelsTheirCentresMapTo)
{
    const int W = 240, H = 180;
    const Pictures pictures(W, H);
    const struct {
        const char* name;
        const QImage* source;
    } sources[] = { { "opaque", &pictures.opaque }, { "translucent", &pictures.translucent },
        { "no alpha", &pictures.noAlpha } };
    const std::optional<PlaneShade> shades[] = { std::nullopt, shadeUpTo(110), shadeUpTo(255) };
    std::vector<std::pair<QString, QTransform>> maps
        = { { "flat", QTransform() }, { "shifted", QTransform::fromTranslate(3.25, -1.5) },
              { "off scale", QTransform::fromScale(1.004, 1) } };
    for (const double degrees : { -150.0, -89.0, -60.0, -25.0, -3.0, 2.0, 30.0, 55.0, 80.0, 120.0 }) {
        maps.emplace_back(
            QString("right half at %1").arg(degrees), foldAbout(degrees, true, { 120, 90 }, 400));
        maps.emplace_back(QString("left edge at %1").arg(degrees), foldAbout(degrees, true, { 0, 90 }, 300));
    }
    const QRect sourceRects[] = { QRect(0, 0, W, H), QRect(W / 2, 0, W / 2, H) };
    const QRect clips[] = { QRect(0, 0, W, H), QRect(31, 17, 150, 140) };
    for (const auto& [sourceName, source] : sources)
        for (const auto& shade : shades)
            for (const auto& [mapName, map] : maps)
                for (const QRect& src : sourceRects)
                    for (const QRect& clip : clips)
                        expectReferencePixels(pictures.background, clip, *source, src, map, shade,
                            std::string(sourceName) + ", " + mapName.toStdString() + ", shade "
                                + std::to_string(shade ? qAlpha(shade->colors[255]) : 0) + ", source x "
                                + std::to_string(src.x()) + ", clip x " + std::to_string(clip.x()));
}

// A target as large as a frame is written with other stores, from the first 16-byte boundary of
// each long span on: the pixels are the same, wherever a span starts.
TEST(PlaneRasterizerTest, LargeTargetsGetTheSamePixels)
{
    const int W = 1200, H = 240; // over a megabyte
    const Pictures pictures(W, H);
    const QTransform maps[] = { QTransform(), QTransform::fromTranslate(2.5, 0.5),
        foldAbout(-40, true, { W / 2.0, H / 2.0 }, 900), foldAbout(35, true, { W / 2.0, H / 2.0 }, 900) };
    for (const QImage* source : { &pictures.opaque, &pictures.translucent })
        for (const auto& shade : { std::optional<PlaneShade>(), std::optional<PlaneShade>(shadeUpTo(110)) })
            for (std::size_t m = 0; m < std::size(maps); ++m)
                for (const QRect& clip : { QRect(0, 0, W, H), QRect(3, 5, 1001, 200) })
                    expectReferencePixels(pictures.background, clip, *source, QRect(W / 2, 0, W / 2, H),
                        maps[m], shade,
                        "map " + std::to_string(m)
                            + (source == &pictures.opaque ? ", opaque" : ", translucent")
                            + (shade ? ", shaded" : "") + ", clip x " + std::to_string(clip.x()));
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
