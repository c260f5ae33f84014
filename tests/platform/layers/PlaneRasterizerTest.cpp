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
