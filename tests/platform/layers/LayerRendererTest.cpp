// The compositor: projection of a layer under perspective, back-face culling, depth order, and
// the planar properties, checked by pixels.
#include "platform/layers/LayerRenderer.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Typesetter.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/layers/Transaction.h"
#include "platform/layers/TransformLayer.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"

#include <QtGui/QPainter>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace platform;

namespace {

class LayerRendererTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        Transaction::flush();
        VirtualClockTest::TearDown();
    }
    static QRgb pixel(const std::shared_ptr<Image>& image, int x, int y)
    {
        return image->bitmap().pixel(x, y);
    }
    static std::shared_ptr<Layer> plain(const Rect& frame, const Color& color)
    {
        auto l = Layer::create();
        l->setFrame(frame);
        l->setBackgroundColor(color);
        return l;
    }
};

// The corner of a 200×100 layer at the origin of a 400×300 root, rotated by θ about y with
// m34 = −1/1800 in the root's sublayer transform, computed with the matrices written out by hand.
QPointF expectedCorner(float px, float py, float theta)
{
    // Layer: anchor at its centre (100, 50) placed at position (200, 150).
    const double x = px - 100, y = py - 50;
    // Rotation about y, row vectors: x' = x cos θ, z' = x sin θ... with the platform's sign:
    // [x y 0 1]·R has x' = x·cos θ and z' = x·m13 = −x·sin θ.
    const double xr = x * std::cos(theta), zr = -x * std::sin(theta);
    const double xs = xr + 200, ys = y + 150, zs = zr;
    // The root's sublayer transform about its anchor (200, 150): perspective only.
    const double w = 1 + zs * (-1.0 / 1800);
    return { (xs - 200) / w + 200, (ys - 150) / w + 150 };
}

TEST_F(LayerRendererTest, ProjectedCornersOfALayerRotatedAboutY)
{
    auto root = Layer::create();
    root->setBounds({ 0, 0, 400, 300 });
    Transform3D perspective;
    perspective.m34 = -1.0f / 1800;
    root->setSublayerTransform(perspective);
    auto page = Layer::create();
    page->setBounds({ 0, 0, 200, 100 });
    page->setPosition({ 200, 150 });
    const float theta = float(std::numbers::pi / 3);
    page->setTransform(Transform3D::makeRotation(theta, 0, 1, 0));

    const Transform3D m = page->transformToSuperlayer().concat(root->sublayerTransformAboutAnchor());
    for (const auto& [x, y] :
        { std::pair { 0.0f, 0.0f }, { 200.0f, 0.0f }, { 0.0f, 100.0f }, { 200.0f, 100.0f } }) {
        const QPointF expected = expectedCorner(x, y, theta);
        const Point got = m.apply(Point { x, y });
        EXPECT_NEAR(got.x, expected.x(), 1e-3) << x << "," << y;
        EXPECT_NEAR(got.y, expected.y(), 1e-3) << x << "," << y;
        const QPointF viaPlane = m.toQTransformForPlane().map(QPointF(x, y));
        EXPECT_NEAR(viaPlane.x(), expected.x(), 1e-3);
        EXPECT_NEAR(viaPlane.y(), expected.y(), 1e-3);
    }

    // By pixels: the near (left, since z grows towards the viewer for x < 0) edge is taller than the far one.
    page->setBackgroundColor(Color::rgb(1, 0, 0));
    root->addSublayer(page);
    auto image = LayerRenderer::renderImage(*root, 1);
    const QPointF nearTop = expectedCorner(0, 0, theta), farTop = expectedCorner(200, 0, theta);
    EXPECT_LT(nearTop.y(), farTop.y());
    EXPECT_EQ(qRed(pixel(image, int(nearTop.x()) + 2, int(std::ceil(nearTop.y())) + 1)), 255);
    EXPECT_EQ(qAlpha(pixel(image, int(farTop.x()) - 2, int(nearTop.y()) + 1)), 0); // above the far edge
    EXPECT_EQ(qRed(pixel(image, int(farTop.x()) - 2, int(std::ceil(farTop.y())) + 1)), 255);
}

TEST_F(LayerRendererTest, SingleSidedLayersFacingAwayAreNotDrawn)
{
    struct Case {
        float angle;
        bool doubleSided;
        bool drawn;
    };
    for (const Case c : { Case { 0.3f, false, true }, { 2.8f, false, false }, { 2.8f, true, true } }) {
        auto root = Layer::create();
        root->setBounds({ 0, 0, 100, 100 });
        auto face = plain({ 25, 25, 50, 50 }, Color::rgb(0, 0, 1));
        face->setDoubleSided(c.doubleSided);
        face->setTransform(Transform3D::makeRotation(c.angle, 1, 0, 0));
        root->addSublayer(face);
        auto image = LayerRenderer::renderImage(*root, 1);
        EXPECT_EQ(qBlue(pixel(image, 50, 50)) == 255, c.drawn) << c.angle << " " << c.doubleSided;
    }
}

TEST_F(LayerRendererTest, TransformLayerDrawsBackToFrontAndFlatLayersKeepTreeOrder)
{
    for (const bool preserve3D : { true, false }) {
        auto root = Layer::create();
        root->setBounds({ 0, 0, 100, 100 });
        std::shared_ptr<Layer> container
            = preserve3D ? std::shared_ptr<Layer>(TransformLayer::create()) : Layer::create();
        container->setFrame({ 0, 0, 100, 100 });
        // Added first but nearer the viewer: in 3-D it covers the other one.
        auto front = plain({ 20, 20, 60, 60 }, Color::rgb(1, 0, 0));
        front->setZPosition(1);
        auto back = plain({ 20, 20, 60, 60 }, Color::rgb(0, 1, 0));
        container->addSublayer(front);
        container->addSublayer(back);
        root->addSublayer(container);
        auto image = LayerRenderer::renderImage(*root, 2);
        ASSERT_EQ(image->bitmap().width(), 200);
        const QRgb centre = pixel(image, 100, 100);
        EXPECT_EQ(qRed(centre) == 255, preserve3D);
        EXPECT_EQ(qGreen(centre) == 255, !preserve3D);
    }
}

TEST_F(LayerRendererTest, FoldOfTwoHalvesInATransformLayer)
{
    // A page's halves hang on a flap in a transform layer with perspective; turning the flap past
    // upright hides the single-sided half and shows the one on its back.
    auto root = Layer::create();
    root->setBounds({ 0, 0, 100, 200 });
    auto stage = TransformLayer::create();
    stage->setFrame({ 0, 0, 100, 200 });
    Transform3D perspective;
    perspective.m34 = -1.0f / 1800;
    stage->setSublayerTransform(perspective);
    auto flap = TransformLayer::create();
    flap->setBounds({ 0, 0, 100, 100 });
    flap->setAnchorPoint({ 0.5f, 1 });
    flap->setPosition({ 50, 100 });
    auto front = plain({ 0, 0, 100, 100 }, Color::rgb(1, 0, 0));
    front->setDoubleSided(false);
    auto backSide = plain({ 0, 0, 100, 100 }, Color::rgb(0, 0, 1));
    backSide->setDoubleSided(false);
    backSide->setTransform(Transform3D::makeRotation(float(std::numbers::pi), 1, 0, 0));
    flap->addSublayer(front);
    flap->addSublayer(backSide);
    stage->addSublayer(flap);
    root->addSublayer(stage);

    auto atRest = LayerRenderer::renderImage(*root, 1);
    EXPECT_EQ(qRed(pixel(atRest, 50, 50)), 255);
    EXPECT_EQ(qAlpha(pixel(atRest, 50, 150)), 0);

    flap->setValueForKeyPath("transform.rotation.x", -3.1414182f);
    auto turned = LayerRenderer::renderImage(*root, 1);
    EXPECT_EQ(qBlue(pixel(turned, 50, 150)), 255);
    EXPECT_EQ(qAlpha(pixel(turned, 50, 50)), 0);
    EXPECT_TRUE(std::holds_alternative<float>(flap->valueForKeyPath("transform.rotation.x")));
    EXPECT_NEAR(floatValue(flap->valueForKeyPath("transform.rotation.x")), -3.1414182f, 1e-5);
}

TEST_F(LayerRendererTest, PlanarPropertiesByPixels)
{
    auto root = Layer::create();
    root->setBounds({ 0, 0, 100, 100 });
    root->setBackgroundColor(Color::white(1));
    // A rounded, clipping box whose sublayer would spill out, with a border.
    auto box = plain({ 10, 10, 40, 40 }, Color::rgb(0, 0, 1));
    box->setMasksToBounds(true);
    box->setCornerRadius(10);
    box->setBorderWidth(2);
    box->setBorderColor(Color::rgb(0, 1, 0));
    box->addSublayer(plain({ 20, 20, 60, 60 }, Color::rgb(1, 0, 0)));
    root->addSublayer(box);
    // Half-transparent layer, and contents drawn with a contents rect and gravity.
    root->addSublayer(plain({ 60, 10, 30, 30 }, Color::rgb(0, 0, 0)));
    root->sublayers().back()->setOpacity(0.5f);
    QImage pic(20, 20, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::red);
    QPainter(&pic).fillRect(0, 10, 20, 10, Qt::blue);
    auto picture = Layer::create();
    picture->setFrame({ 60, 60, 30, 30 });
    picture->setContents(Image::create(pic, 2));
    picture->setContentsScale(2); // 10×10 points
    picture->setContentsRect({ 0, 0.5f, 1, 0.5f }); // the blue half: 10×5 points
    picture->setContentsGravity(ContentsGravity::Bottom);
    root->addSublayer(picture);

    auto image = LayerRenderer::renderImage(*root, 1);
    EXPECT_EQ(pixel(image, 30, 30), qRgb(255, 0, 0)); // sublayer inside the box
    EXPECT_EQ(pixel(image, 55, 55), qRgb(255, 255, 255)); // clipped outside it
    EXPECT_EQ(pixel(image, 11, 11), qRgb(255, 255, 255)); // rounded corner cut away
    EXPECT_EQ(pixel(image, 30, 10), qRgb(0, 255, 0)); // border over the sublayers
    EXPECT_NEAR(qRed(pixel(image, 75, 25)), 128, 2); // opacity
    EXPECT_EQ(pixel(image, 75, 88), qRgb(0, 0, 255)); // the blue half at the bottom centre
    EXPECT_EQ(pixel(image, 75, 70), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(image, 62, 88), qRgb(255, 255, 255)); // 10 points wide only
}

TEST_F(LayerRendererTest, ShadowGradientAndAnimatedPresentation)
{
    auto root = Layer::create();
    root->setBounds({ 0, 0, 100, 100 });
    auto card = plain({ 20, 20, 40, 40 }, Color::white(1));
    card->setShadowOpacity(1);
    card->setShadowRadius(0);
    card->setShadowOffset({ 10, 10 });
    root->addSublayer(card);
    auto shade = GradientLayer::create();
    shade->setFrame({ 0, 80, 100, 20 });
    shade->setColors({ Color::white(0, 0), Color::white(0, 1) });
    root->addSublayer(shade);
    auto image = LayerRenderer::renderImage(*root, 1);
    EXPECT_EQ(pixel(image, 65, 65), qRgb(0, 0, 0)); // shadow below and right
    EXPECT_EQ(qAlpha(pixel(image, 15, 15)), 0);
    EXPECT_LT(qAlpha(pixel(image, 50, 81)), 40);
    EXPECT_GT(qAlpha(pixel(image, 50, 98)), 220);
}

} // namespace

namespace {

TEST_F(LayerRendererTest, FadeAndPushTransitionsBetweenTheOldAndNewLook)
{
    for (const auto type : { Transition::Type::Fade, Transition::Type::Push }) {
        auto root = Layer::create();
        root->setBounds({ 0, 0, 100, 100 });
        auto box = plain({ 0, 0, 100, 100 }, Color::rgb(1, 0, 0));
        root->addSublayer(box);
        Transaction::flush();
        auto transition = Transition::create(type, Transition::Subtype::FromRight);
        transition->setDuration(1.0);
        Transaction::begin();
        Transaction::setDisableActions(true);
        box->addAnimation(transition, "transition");
        box->setBackgroundColor(Color::rgb(0, 0, 1));
        Transaction::commit();
        advance(0.5);
        auto image = LayerRenderer::renderImage(*root, 1);
        if (type == Transition::Type::Fade) {
            EXPECT_NEAR(qRed(pixel(image, 50, 50)), 128, 3);
            EXPECT_NEAR(qBlue(pixel(image, 50, 50)), 128, 3);
        } else {
            EXPECT_EQ(pixel(image, 25, 50), qRgb(255, 0, 0)); // the old look leaving to the left
            EXPECT_EQ(pixel(image, 75, 50), qRgb(0, 0, 255)); // the new one coming from the right
        }
        advance(0.6);
        EXPECT_EQ(LayerRenderer::renderImage(*root, 1)->bitmap().pixel(25, 50), qRgb(0, 0, 255));
    }
}

} // namespace

namespace {

// The direct rasterizer (used when rendering into an image) against the painter path (used for
// any other context) on a shaded page half under perspective: the same picture, give or take
// sampling at the edges.
TEST_F(LayerRendererTest, DirectRasterizerMatchesThePainterOnAShadedHalfUnderPerspective)
{
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, qRgb((x * 255) / 199, (y * 255) / 99, (x / 20 + y / 20) % 2 ? 255 : 0));
    auto root = Layer::create();
    root->setBounds({ 0, 0, 200, 100 });
    auto stage = TransformLayer::create();
    stage->setFrame(root->bounds());
    Transform3D perspective;
    perspective.m34 = -1.0f / 300;
    stage->setSublayerTransform(perspective);
    auto halfPage = Layer::create();
    halfPage->setBounds({ 0, 0, 100, 100 });
    halfPage->setAnchorPoint({ 0, 0.5f });
    halfPage->setPosition({ 100, 50 });
    halfPage->setContents(Image::create(picture, 1));
    halfPage->setContentsRect({ 0.5f, 0, 0.5f, 1 });
    halfPage->setContentsGravity(ContentsGravity::Right);
    halfPage->setTransform(Transform3D::makeRotation(-0.7f, 0, 1, 0));
    auto shade = GradientLayer::create();
    shade->setBounds(halfPage->bounds());
    shade->setAnchorPoint({ 0, 0 });
    shade->setStartPoint({ 0, 0.5f });
    shade->setEndPoint({ 1, 0.5f });
    shade->setColors({ Color::white(0, 0.6f), Color::white(0, 0.1f) });
    halfPage->addSublayer(shade);
    stage->addSublayer(halfPage);
    root->addSublayer(stage);

    const QImage direct = LayerRenderer::renderImage(*root, 2)->bitmap();
    auto context = GraphicsContext::createImageContext({ 200, 100 }, false, 2);
    LayerRenderer::renderInContext(*root, *context);
    const QImage painted = context->bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(direct.size(), painted.size());
    int compared = 0, differing = 0;
    for (int y = 2; y < direct.height() - 2; y += 3) {
        for (int x = 2; x < direct.width() - 2; x += 3) {
            const QRgb a = direct.pixel(x, y), b = painted.pixel(x, y);
            // Away from the quad's edges, where coverage differs by design.
            if (qAlpha(a) != 255 || qAlpha(b) != 255)
                continue;
            ++compared;
            if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24
                || std::abs(qBlue(a) - qBlue(b)) > 24)
                ++differing;
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_LT(differing, compared / 50); // checker edges may land a pixel apart
    EXPECT_EQ(qAlpha(direct.pixel(50, 100)), 0); // the left half of the stage stays empty
}

// A turned half over a flat one in the same 3-D stage: where the turned half is opaque the flat one
// beneath may be skipped, but only there; a see-through turned half, or one with clear pixels,
// must still show the flat one beneath. Pictures prepared ahead of their first frame draw the same.
TEST_F(LayerRendererTest, TurnedHalfOverAFlatOneHidesItOnlyWhereOpaque)
{
    struct Case {
        const char* name;
        float flapOpacity;
        bool flapHasHole;
        QRgb expectedInFlap; // at a pixel inside the turned half's picture
    };
    const Case cases[] = {
        { "opaque", 1.0f, false, qRgb(255, 0, 0) },
        { "half transparent", 0.5f, false, qRgb(128, 0, 127) },
        { "clear pixels", 1.0f, true, qRgb(0, 0, 255) },
    };
    std::optional<QImage> unprepared;
    for (const auto& [c, prepared] :
        { std::pair { cases[0], false }, std::pair { cases[0], true }, std::pair { cases[1], false },
            std::pair { cases[1], true }, std::pair { cases[2], false }, std::pair { cases[2], true } }) {
        SCOPED_TRACE(std::string(c.name) + (prepared ? ", prepared" : ""));
        QImage blue(100, 100, QImage::Format_ARGB32_Premultiplied);
        blue.fill(qRgb(0, 0, 255));
        QImage red(100, 100, QImage::Format_ARGB32_Premultiplied);
        red.fill(qRgb(255, 0, 0));
        if (c.flapHasHole)
            for (int y = 30; y < 70; ++y)
                for (int x = 10; x < 90; ++x)
                    red.setPixel(x, y, 0);
        auto root = Layer::create();
        root->setBounds({ 0, 0, 200, 100 });
        auto stage = TransformLayer::create();
        stage->setFrame(root->bounds());
        Transform3D perspective;
        perspective.m34 = -1.0f / 500;
        stage->setSublayerTransform(perspective);
        const auto half = [](const QImage& picture) {
            auto l = Layer::create();
            l->setBounds({ 0, 0, 100, 100 });
            l->setAnchorPoint({ 0, 0.5f });
            l->setPosition({ 100, 50 });
            l->setContents(Image::create(picture, 1));
            l->setContentsGravity(ContentsGravity::Resize);
            return l;
        };
        auto beneath = half(blue);
        beneath->setZPosition(-1);
        auto flap = half(red);
        if (prepared)
            LayerRenderer::prepareContents(*flap->contents());
        flap->setOpacity(c.flapOpacity);
        flap->setTransform(Transform3D::makeRotation(-0.6f, 0, 1, 0));
        stage->addSublayer(flap);
        stage->addSublayer(beneath);
        root->addSublayer(stage);

        const QImage frame = LayerRenderer::renderImage(*root, 1)->bitmap();
        const QRgb inFlap = frame.pixel(120, 50), pastFlap = frame.pixel(195, 50);
        EXPECT_NEAR(qRed(inFlap), qRed(c.expectedInFlap), 2);
        EXPECT_NEAR(qBlue(inFlap), qBlue(c.expectedInFlap), 2);
        EXPECT_EQ(qAlpha(inFlap), 255);
        EXPECT_EQ(pastFlap, qRgb(0, 0, 255)); // the turned half is foreshortened short of here
        EXPECT_EQ(qAlpha(frame.pixel(50, 50)), 0); // nothing on the left
        if (!prepared)
            unprepared = frame;
        else
            EXPECT_EQ(frame, *unprepared);
    }
}

} // namespace

namespace {

TEST_F(LayerRendererTest, PointConversionAndHitTestingFollowTheTransforms)
{
    auto root = Layer::create();
    root->setFrame({ 0, 0, 400, 300 }); // hit testing starts in the root's superlayer space
    auto panel = Layer::create();
    panel->setBounds({ 10, 10, 100, 50 }); // a scrolled bounds origin
    panel->setPosition({ 200, 150 });
    panel->setTransform(Transform3D::makeScale(2, 2, 1));
    auto button = Layer::create();
    button->setFrame({ 20, 20, 10, 10 });
    panel->addSublayer(button);
    root->addSublayer(panel);

    // Panel's (10, 10) is its top-left: 100 × 50 scaled twice about the centre (200, 150).
    const Point corner = panel->convertPointToLayer({ 10, 10 }, root.get());
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 100);
    const Point back = panel->convertPointFromLayer({ 100, 100 }, nullptr);
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, 10);
    const Point inButton = button->convertPointFromLayer({ 100 + 2 * 15, 100 + 2 * 15 }, root.get());
    EXPECT_NEAR(inButton.x, 5, 1e-4);
    EXPECT_NEAR(inButton.y, 5, 1e-4);

    EXPECT_EQ(root->hitTest({ 130, 130 }), button.get());
    EXPECT_EQ(root->hitTest({ 105, 105 }), panel.get());
    EXPECT_EQ(root->hitTest({ 20, 20 }), root.get());
    EXPECT_EQ(root->hitTest({ 500, 20 }), nullptr);
    button->setHidden(true);
    EXPECT_EQ(root->hitTest({ 130, 130 }), panel.get());
}

} // namespace

namespace {

class LayerRendererReuseTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        Transaction::flush();
        VirtualClockTest::TearDown();
    }
    // The tree drawn by the painter at a scale: the pixels the renderer's own paths must give.
    static QImage paintersPixels(Layer& root, QSize size, float scale)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter p(&image);
        p.scale(scale, scale);
        LayerRenderer::renderWithPainter(root, p);
        return image;
    }
    // The tree rendered into a stale frame at each scale gives the painter's pixels, none of the
    // stale ones showing through.
    static void expectPaintersPixels(
        Layer& root, QSize points, std::initializer_list<float> scales = { 1, 2 })
    {
        for (const float scale : scales) {
            SCOPED_TRACE(scale);
            const QSize size(int(points.width() * scale), int(points.height() * scale));
            const QImage expected = paintersPixels(root, size, scale);
            QImage frame(size, QImage::Format_ARGB32_Premultiplied);
            frame.fill(qRgb(0, 255, 0));
            LayerRenderer::render(root, frame, QTransform::fromScale(scale, scale));
            EXPECT_EQ(frame, expected);
        }
    }
    static std::shared_ptr<Layer> plainLayer(const Rect& frame, const Color& color)
    {
        auto l = Layer::create();
        l->setFrame(frame);
        l->setBackgroundColor(color);
        return l;
    }
};

// A page with a picture of itself is that picture laid over the frame, the same pixels as drawing it,
// but only where the picture lands one to one on whole pixels and shows the page as it is now.
TEST_F(LayerRendererReuseTest, APagesPictureStandsInForItOnlyWhileItShowsThePageAsItIs)
{
    struct Case {
        const char* name;
        Rect frame;
        float renderScale;
        std::function<void(Layer& page, Layer& mark)> change;
        bool usesPicture;
    };
    const std::vector<Case> cases = {
        { "still, on whole pixels", Rect(10, 6, 60, 40), 2, nullptr, true },
        { "at half a pixel", Rect(10.25f, 6, 60, 40), 2, nullptr, false },
        { "at another scale", Rect(10, 6, 60, 40), 3, nullptr, false },
        { "a sublayer changed since", Rect(10, 6, 60, 40), 2,
            [](Layer&, Layer& mark) { mark.setBackgroundColor(Color::rgb(0, 0.5f, 0)); }, false },
        { "faded", Rect(10, 6, 60, 40), 2, [](Layer& page, Layer&) { page.setOpacity(0.5f); }, false },
        { "a sublayer animating", Rect(10, 6, 60, 40), 2,
            [](Layer&, Layer& mark) {
                auto fade = BasicAnimation::create(QStringLiteral("opacity"));
                fade->setFromValue(0.2f);
                fade->setToValue(1.0f);
                fade->setDuration(10);
                mark.addAnimation(fade, QStringLiteral("fade"));
            },
            false },
        { "see-through", Rect(10, 6, 60, 40), 2,
            [](Layer& page, Layer&) { page.setBackgroundColor(Color::rgb(1, 1, 0.95f, 0.5f)); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = plainLayer(Rect(0, 0, 90, 60), Color::rgb(0.9f, 0.9f, 0.9f));
        auto page = plainLayer(c.frame, Color::rgb(1, 1, 0.95f));
        auto mark = plainLayer(Rect(5, 5, 20.5f, 10.25f), Color::rgb(0.8f, 0.1f, 0.1f));
        page->addSublayer(mark);
        root->addSublayer(page);
        if (std::string(c.name) == "see-through")
            c.change(*page, *mark);
        Transaction::flush();
        const auto stamp = page->subtreeDrawingStamp();
        const auto taken = LayerRenderer::renderImage(*page, 2, LayerRenderer::Source::Model);
        ASSERT_TRUE(taken);
        if (c.change && std::string(c.name) != "see-through")
            c.change(*page, *mark);
        Transaction::flush();
        const QSize size(int(90 * c.renderScale), int(60 * c.renderScale));
        const auto draw = [&] {
            QImage frame(size, QImage::Format_ARGB32_Premultiplied);
            frame.fill(0);
            LayerRenderer::render(*root, frame, QTransform::fromScale(c.renderScale, c.renderScale));
            return frame;
        };
        const QImage drawn = draw();
        // A picture told apart from the page by one pixel shows where it is drawn instead of the page.
        QImage marked = taken->bitmap().copy();
        marked.setPixel(1, 1, qRgb(0, 0, 255));
        auto picture = Image::create(marked, 2);
        page->setStandInPicture(picture, stamp);
        if (!c.usesPicture) {
            EXPECT_EQ(draw(), drawn);
            continue;
        }
        EXPECT_EQ(draw().pixel(21, 13), qRgb(0, 0, 255));
        // The true picture gives the pixels of drawing the page; dropped, the page is drawn again.
        page->setStandInPicture(taken, stamp);
        EXPECT_EQ(draw(), drawn);
        page->setStandInPicture(picture, stamp);
        picture.reset();
        EXPECT_EQ(draw(), drawn);
    }
}

// A container's background under two opaque halves is never seen: skipping it must leave the same
// frame, and wherever the halves leave a gap or let it through, the background is still drawn.
TEST_F(LayerRendererReuseTest, ABackgroundIsSkippedOnlyWhereOpaqueHalvesPaintEveryPixel)
{
    struct Case {
        const char* name;
        float rightOpacity;
        float rightWidth;
        QRgb expectedAt190;
    };
    const Case cases[] = {
        { "covered", 1.0f, 100, qRgb(0, 0, 255) },
        { "half transparent", 0.5f, 100, qRgb(64, 64, 191) },
        { "short of the edge", 1.0f, 80, qRgb(128, 128, 128) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = Layer::create();
        root->setBounds({ 0, 0, 200, 100 });
        root->setBackgroundColor(Color::fromRGBHex(0x808080));
        auto stage = TransformLayer::create();
        stage->setFrame(root->bounds());
        Transform3D perspective;
        perspective.m34 = -1.0f / 500;
        stage->setSublayerTransform(perspective);
        const auto half = [](QRgb color, float x, float width) {
            QImage picture(int(width), 100, QImage::Format_ARGB32_Premultiplied);
            picture.fill(color);
            auto l = Layer::create();
            l->setFrame({ x, 0, width, 100 });
            l->setContents(Image::create(picture, 1));
            l->setContentsGravity(ContentsGravity::Resize);
            return l;
        };
        stage->addSublayer(half(qRgb(255, 0, 0), 0, 100));
        auto right = half(qRgb(0, 0, 255), 100, c.rightWidth);
        right->setOpacity(c.rightOpacity);
        stage->addSublayer(right);
        root->addSublayer(stage);

        QImage frame(200, 100, QImage::Format_ARGB32_Premultiplied);
        frame.fill(qRgb(0, 255, 0)); // a stale frame: none of it may show through
        LayerRenderer::render(*root, frame, QTransform());
        EXPECT_EQ(frame.pixel(10, 50), qRgb(255, 0, 0));
        EXPECT_EQ(frame.pixel(120, 50), c.rightOpacity < 1 ? c.expectedAt190 : qRgb(0, 0, 255));
        const QRgb at190 = frame.pixel(190, 50);
        EXPECT_NEAR(qRed(at190), qRed(c.expectedAt190), 1);
        EXPECT_NEAR(qGreen(at190), qGreen(c.expectedAt190), 1);
        EXPECT_NEAR(qBlue(at190), qBlue(c.expectedAt190), 1);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_NE(qGreen(frame.pixel(x, y)), 255) << x << "," << y;
    }
}

// The same for a flat layer over its container (a page at rest, on its own or as a leaf of a 3-D
// stage): the container's fill may be left out only where the layer's own opaque background paints
// every pixel of it, whatever its edges.
TEST_F(LayerRendererReuseTest, ABackgroundUnderAFlatOpaqueLayerGivesThePaintersPixels)
{
    struct Case {
        const char* name;
        Rect frame;
        float opacity;
        float alpha;
        float cornerRadius;
    };
    const Case cases[] = {
        { "covering", { -0.3f, -0.3f, 200.6f, 100.6f }, 1, 1, 0 },
        { "exactly covering", { 0, 0, 200, 100 }, 1, 1, 0 },
        { "a fraction short", { 0, 0, 199.8f, 100 }, 1, 1, 0 },
        { "off by a third", { 0.33f, 0.33f, 200, 100 }, 1, 1, 0 },
        { "inside, on whole pixels", { 10.5f, 10, 100, 50 }, 1, 1, 0 },
        { "inside, edges on half pixels", { 10.25f, 0.75f, 120.5f, 60.25f }, 1, 1, 0 },
        { "inside, a third of the width", { 66.667f, 10.1f, 66.667f, 50.3f }, 1, 1, 0 },
        { "half transparent", { 0, 0, 200, 100 }, 0.5f, 1, 0 },
        { "translucent colour", { 0, 0, 200, 100 }, 1, 0.5f, 0 },
        { "rounded", { -1, -1, 202, 102 }, 1, 1, 8 },
    };
    for (const bool inStage : { false, true })
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inStage ? " in a 3-D stage" : ""));
            auto root = plainLayer({ 0, 0, 200, 100 }, Color::rgb(0.5f, 0.97f, 0.33f));
            auto page = plainLayer(c.frame, Color::rgb(0, 0, 1, c.alpha));
            page->setOpacity(c.opacity);
            page->setCornerRadius(c.cornerRadius);
            page->addSublayer(plainLayer({ 20, 20, 40, 30 }, Color::rgb(1, 0, 0, 0.5f)));
            if (inStage) {
                // The page as a leaf of a transform layer, at rest in its plane.
                auto stage = TransformLayer::create();
                stage->setFrame(root->bounds());
                stage->addSublayer(page);
                root->addSublayer(stage);
            } else {
                root->addSublayer(page);
            }
            Transaction::flush();
            expectPaintersPixels(*root, QSize(200, 100), { 2 });
        }
}

// A landscape screen turns its root by an exact quarter: the fills, the rectangular masks and the
// pictures laid one to one that the fast path draws under it give the painter's pixels.
TEST_F(LayerRendererReuseTest, ATreeTurnedByAnExactQuarterGivesThePaintersPixels)
{
    QImage picture(160, 80, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x + y) % 256));
    const struct {
        const char* name;
        AffineTransform turn;
        Point position;
    } turns[] = {
        { "a quarter to the left", { 0, -1, 1, 0, 0, 0 }, { 50, 100 } },
        { "a quarter to the right", { 0, 1, -1, 0, 0, 0 }, { 50, 100 } },
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.name);
        // A 100×200 portrait root holding a 200×100 landscape page, turned and centred.
        auto root = plainLayer({ 0, 0, 100, 200 }, Color::rgb(0.2f, 0.2f, 0.2f));
        auto page = plainLayer({ 0, 0, 200, 100 }, Color::rgb(0.5f, 0.97f, 0.33f));
        page->setPosition(turn.position);
        page->setAffineTransform(turn.turn);
        page->setMasksToBounds(true);
        auto photo = Layer::create();
        photo->setFrame({ 10, 10, 80, 40 });
        photo->setContents(Image::create(picture, 2));
        photo->setContentsScale(2);
        page->addSublayer(photo);
        // Reaching past the page's edge: the mask cuts it.
        page->addSublayer(plainLayer({ 150, 60, 100, 100 }, Color::rgb(0, 0, 1)));
        root->addSublayer(page);
        Transaction::flush();
        expectPaintersPixels(*root, QSize(100, 200), { 2 });
    }
}

// A picture drawn just off one to one is filtered once and kept: frame after frame, and at another
// opacity, the pixels are those the painter draws, laid over the frame with its arithmetic.
TEST_F(LayerRendererReuseTest, AKeptScaledPictureDrawsThePaintersPixels)
{
    // Partly see-through (like text), so the kept pixels are blended over a coloured background.
    QImage picture(61, 41, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qPremultiply(qRgba(x * 4, y * 6, (x * y) % 256, (x * 9 + y * 5) % 256)));
    auto root = Layer::create();
    root->setBounds({ 0, 0, 90, 70 });
    root->setBackgroundColor(Color::rgb(0.2f, 0.55f, 0.8f));
    auto layer = Layer::create();
    layer->setFrame({ 10.3f, 7.6f, 30.17f, 20.4f }); // 60.34 × 40.8 pixels at scale 2
    layer->setContents(Image::create(picture, 2));
    layer->setContentsScale(2);
    layer->setContentsGravity(ContentsGravity::Resize);
    root->addSublayer(layer);
    for (const float opacity : { 1.0f, 1.0f, 0.6f, 0.6f }) {
        layer->setOpacity(opacity);
        Transaction::flush();
        const QImage expected = paintersPixels(*root, QSize(180, 140), 2);
        QImage frame(180, 140, QImage::Format_ARGB32_Premultiplied);
        frame.fill(0);
        LayerRenderer::render(*root, frame, QTransform::fromScale(2, 2));
        EXPECT_EQ(frame, expected) << opacity;
    }
}

// A picture with straight alpha (an icon as decoded) laid one to one over the frame: the painter's
// pixels, in every run of opaque, clear and see-through pixels.
TEST_F(LayerRendererReuseTest, AStraightAlphaPictureOneToOneDrawsThePaintersPixels)
{
    QImage picture(44, 30, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                qRgba(x * 5, y * 8, (x * y) % 256,
                    x < 8        ? 255
                        : x < 14 ? 0
                                 : (x * 9 + y * 5) % 256));
    auto root = Layer::create();
    root->setBounds({ 0, 0, 60, 50 });
    root->setBackgroundColor(Color::rgb(0.2f, 0.55f, 0.8f));
    auto layer = Layer::create();
    layer->setFrame({ 5, 6, 22, 15 }); // whole pixels at scale 2
    layer->setContents(Image::create(picture, 2));
    layer->setContentsScale(2);
    layer->setContentsGravity(ContentsGravity::Resize);
    root->addSublayer(layer);
    Transaction::flush();
    const QImage expected = paintersPixels(*root, QSize(120, 100), 2);
    QImage frame(120, 100, QImage::Format_ARGB32_Premultiplied);
    frame.fill(0);
    LayerRenderer::render(*root, frame, QTransform::fromScale(2, 2));
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(frame.pixel(12, 14), qRgb(10, 16, 4)) << "an opaque pixel of the picture";
}

// The same over runs of opaque, clear and see-through pixels (a photograph, the gaps around a shape
// and its soft edges), which the fast path copies, skips and blends: the painter's pixels still.
TEST_F(LayerRendererReuseTest, AKeptScaledPictureOfOpaqueAndClearRunsDrawsThePaintersPixels)
{
    QImage picture(67, 41, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = x < 23 ? 255 : x < 37 ? 0 : (x * 11 + y * 7) % 256;
            picture.setPixel(
                x, y, qPremultiply(qRgba(x * 3, y * 6, (x * y) % 256, (y % 9 == 0) ? 255 : alpha)));
        }
    auto root = Layer::create();
    root->setBounds({ 0, 0, 90, 70 });
    root->setBackgroundColor(Color::rgb(0.2f, 0.55f, 0.8f));
    auto layer = Layer::create();
    layer->setFrame({ 10.3f, 7.6f, 33.17f, 20.4f });
    layer->setContents(Image::create(picture, 2));
    layer->setContentsScale(2);
    layer->setContentsGravity(ContentsGravity::Resize);
    root->addSublayer(layer);
    Transaction::flush();
    const QImage expected = paintersPixels(*root, QSize(180, 140), 2);
    for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
        QImage frame(180, 140, QImage::Format_ARGB32_Premultiplied);
        frame.fill(0);
        LayerRenderer::render(*root, frame, QTransform::fromScale(2, 2));
        EXPECT_EQ(frame, expected) << frameNumber;
    }
}

// A page of cards with gaps between them, one of them holding an opaque panel of its own and one
// holding pictures: each background is filled only around the opaque layers and pictures over it,
// (also through a holder that crops them), and the gaps, the see-through card and pictures, rounded
// corners and the pixels the edges cut still get the painter's pixels.
TEST_F(LayerRendererReuseTest, BackgroundsAroundSeveralOpaqueLayersGiveThePaintersPixels)
{
    auto root = plainLayer({ 0, 0, 300, 200 }, Color::rgb(1, 1, 1));
    auto card = plainLayer({ 0, 0, 150, 100 }, Color::rgb(0.9f, 0.9f, 0.85f));
    card->addSublayer(plainLayer({ 10, 40, 130, 50 }, Color::rgb(0.9f, 0.9f, 0.85f)));
    card->addSublayer(plainLayer({ 10, 10, 60, 20 }, Color::rgb(0, 0, 0, 0.5f)));
    root->addSublayer(card);
    root->addSublayer(plainLayer({ 160.25f, 0, 139.5f, 100 }, Color::rgb(0.2f, 0.3f, 0.9f)));
    auto faint = plainLayer({ 0, 110, 100, 90 }, Color::rgb(0.8f, 0.1f, 0.1f));
    faint->setOpacity(0.5f);
    root->addSublayer(faint);
    root->addSublayer(plainLayer({ 110, 110.5f, 80, 60.3f }, Color::rgb(0.1f, 0.6f, 0.2f)));
    // A card whose edges fall between pixels, under an opaque label of its own colour.
    auto thirds = plainLayer({ 110.33f, 172.5f, 79.33f, 27.2f }, Color::rgb(0.9f, 0.9f, 0.85f));
    thirds->addSublayer(plainLayer({ 5.2f, 4, 60, 15.5f }, Color::rgb(0.9f, 0.9f, 0.85f)));
    root->addSublayer(thirds);
    auto hidden = plainLayer({ 200, 110, 100, 90 }, Color::rgb(0, 0, 0));
    hidden->setHidden(true);
    root->addSublayer(hidden);
    // Pictures on a card: an opaque one cropped to its frame at fractional edges, one with rounded
    // corners, and one with see-through pixels; only the first hides the card's fill.
    const auto picture = [](const Rect& frame, bool seeThrough, float cornerRadius) {
        QImage bitmap(37, 23, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                bitmap.setPixel(
                    x, y, qPremultiply(qRgba(x * 6, y * 9, 200, seeThrough && (x + y) % 5 == 0 ? 90 : 255)));
        auto l = Layer::create();
        l->setFrame(frame);
        l->setContents(Image::create(bitmap, 1));
        l->setContentsGravity(ContentsGravity::ResizeAspectFill);
        l->setMasksToBounds(true);
        l->setCornerRadius(cornerRadius);
        return l;
    };
    auto photos = plainLayer({ 200, 110, 100, 90 }, Color::rgb(0.95f, 0.9f, 0.3f));
    photos->addSublayer(picture({ 5.3f, 4.6f, 60.2f, 40.7f }, false, 0));
    photos->addSublayer(picture({ 5, 50, 40, 35 }, false, 6));
    photos->addSublayer(picture({ 50, 50, 45, 35 }, true, 0));
    // A plain holder cropping a larger picture, as an image view holds its image.
    auto holder = Layer::create();
    holder->setFrame({ 68.3f, 4.2f, 27.3f, 40 });
    holder->setMasksToBounds(true);
    holder->addSublayer(picture({ -10, -5, 50, 50 }, false, 0));
    photos->addSublayer(holder);
    root->addSublayer(photos);
    Transaction::flush();
    expectPaintersPixels(*root, QSize(300, 200));
}

// A page's fill is left out under what the items on it hold, though an item of the page's colour is
// filled with the page: its picture views (a picture cropped by its view, one reaching just past
// its view's edges or just short of them, a view whose edges fall between pixels or on their
// centres) and an opaque panel. Wherever a picture's edge leaves a pixel unpainted, the page's
// colour is there, and a view's clip keeps the pixels the painter's clip keeps.
TEST_F(LayerRendererReuseTest, APageFilledUnderTheItemsOfItsColourGivesThePaintersPixels)
{
    struct Case {
        const char* name;
        Rect view; // the picture view, on the item
        Rect picture; // the picture, in its view
    };
    const Case cases[] = {
        { "cropped", { 0, 10, 160, 60 }, { -0.1f, -20, 160.6f, 100 } },
        { "a hair past each edge", { 0, 10, 160, 60 }, { -0.01f, -0.01f, 160.02f, 60.02f } },
        { "a quarter pixel past", { 0, 10, 160, 60 }, { -0.125f, -0.125f, 160.25f, 60.25f } },
        { "a hair short of each edge", { 0, 10, 160, 60 }, { 0.01f, 0.01f, 159.98f, 59.98f } },
        { "a quarter pixel short", { 0, 10, 160, 60 }, { 0.125f, 0.125f, 159.75f, 59.75f } },
        { "edges on pixel centres", { 0, 10, 160, 60 }, { 0.25f, 0.25f, 159.5f, 59.5f } },
        { "a view between pixels", { 0.3f, 10.2f, 159.4f, 60.35f }, { -1, -1, 162, 63 } },
        { "a view a hair off whole pixels", { -0.004f, 9.996f, 160.008f, 60.008f }, { -1, -1, 162, 63 } },
        { "a view with edges on pixel centres", { 0.25f, 10.25f, 159.5f, 59.5f }, { -1, -1, 162, 63 } },
    };
    const Color paper = Color::rgb(0.97f, 0.97f, 0.97f);
    QImage bitmap(50, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, qRgb(x * 5, y * 8, 120));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = plainLayer({ 0, 0, 160, 200 }, paper);
        auto item = plainLayer({ 0, 20, 160, 170 }, paper);
        auto view = Layer::create();
        view->setFrame(c.view);
        view->setMasksToBounds(true);
        auto picture = Layer::create();
        picture->setFrame(c.picture);
        picture->setContents(Image::create(bitmap, 1));
        picture->setContentsGravity(ContentsGravity::Resize);
        view->addSublayer(picture);
        item->addSublayer(view);
        item->addSublayer(plainLayer({ 10, 90, 140, 30 }, Color::rgb(0.1f, 0.2f, 0.6f)));
        page->addSublayer(item);
        Transaction::flush();
        expectPaintersPixels(*page, QSize(160, 200));
    }
}

// A card's fill paints the sublayers of its own colour too, where that gives the same pixels: a
// sublayer over something drawn before it, one with a shadow, one reaching past the card or one
// behind a sibling that may paint anywhere still fills itself.
TEST_F(LayerRendererReuseTest, SublayersOfTheirCardsColourGiveThePaintersPixels)
{
    const Color paper = Color::rgb(0.97f, 0.97f, 0.97f);
    auto root = plainLayer({ 0, 0, 240, 160 }, Color::rgb(1, 1, 1));
    auto card = plainLayer({ 0.33f, 0, 160.33f, 150.5f }, paper);
    // Drawn first, so that the label after it must cover it.
    card->addSublayer(plainLayer({ 10, 10, 50, 30 }, Color::rgb(0.2f, 0.3f, 0.9f)));
    auto label = plainLayer({ 20.5f, 20, 100.25f, 40.3f }, paper);
    label->addSublayer(plainLayer({ 4, 4, 10, 10 }, Color::rgb(0.8f, 0.1f, 0.1f)));
    card->addSublayer(label);
    card->addSublayer(plainLayer({ 5, 70.5f, 150, 20 }, paper));
    auto shadowed = plainLayer({ 5, 95, 60, 20 }, paper);
    shadowed->setShadowOpacity(1);
    shadowed->setShadowColor(Color::rgb(0, 0, 0));
    shadowed->setShadowOffset(Size(0, 3));
    card->addSublayer(shadowed);
    card->addSublayer(plainLayer({ 70, 95, 60, 20 }, paper));
    card->addSublayer(plainLayer({ 140, 120, 40, 20 }, paper)); // reaches past the card
    // An unclipped holder whose sublayer paints outside it, then a label where that lands.
    auto holder = Layer::create();
    holder->setFrame({ 5, 120, 20, 20 });
    holder->addSublayer(plainLayer({ 30, 0, 20, 20 }, Color::rgb(0.1f, 0.6f, 0.2f)));
    card->addSublayer(holder);
    card->addSublayer(plainLayer({ 30, 118, 40, 24 }, paper));
    root->addSublayer(card);
    Transaction::flush();
    expectPaintersPixels(*root, QSize(240, 160));
}

// Translucent backgrounds (a hairline over a picture, a veil over a card, one faded with its layer)
// give the painter's pixels, whether they lie on whole pixels (laid over the frame's rows) or
// between them (left to the painter), and the pictures and text under and over them stay in order.
TEST_F(LayerRendererReuseTest, TranslucentBackgroundsGiveThePaintersPixels)
{
    QImage photo(120, 80, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 5) & 255, (y * 7) & 255, ((x + y) * 3) & 255));
    auto root = plainLayer({ 0, 0, 200, 120 }, Color::rgb(0.97f, 0.97f, 0.97f));
    auto picture = Layer::create();
    picture->setFrame({ 0, 0, 120, 80 });
    picture->setContents(Image::create(photo, 1));
    root->addSublayer(picture);
    root->addSublayer(plainLayer({ 12, 43.5f, 96, 0.5f }, Color::rgb(1, 1, 1, 0.4f)));
    root->addSublayer(plainLayer({ 20, 10, 60, 20 }, Color::rgb(0, 0, 0, 0.5f)));
    root->addSublayer(plainLayer({ 130.25f, 10, 50.3f, 30 }, Color::rgb(0.1f, 0.4f, 0.9f, 0.3f)));
    auto faded = plainLayer({ 130, 50, 40, 40 }, Color::rgb(0.9f, 0.2f, 0.1f, 0.8f));
    faded->setOpacity(0.5f);
    root->addSublayer(faded);
    root->addSublayer(plainLayer({ 140, 60, 10, 10 }, Color::rgb(0.2f, 0.2f, 0.2f)));
    Transaction::flush();
    expectPaintersPixels(*root, QSize(200, 120));
    // Turned by an exact quarter, as a landscape screen draws its root view: the rects on whole
    // pixels are laid turned, where the painter fills them.
    const QTransform turn = QTransform::fromScale(2, 2) * QTransform(0, 1, -1, 0, 240, 0);
    QImage expected(240, 400, QImage::Format_ARGB32_Premultiplied);
    expected.fill(0);
    {
        QPainter p(&expected);
        p.setTransform(turn);
        LayerRenderer::renderWithPainter(*root, p);
    }
    QImage frame(240, 400, QImage::Format_ARGB32_Premultiplied);
    frame.fill(qRgb(0, 255, 0));
    LayerRenderer::render(*root, frame, turn);
    EXPECT_EQ(frame, expected);
}

// Asked to display again, a delegate that draws nothing leaves no bitmap behind, while one that
// draws gets its pixels.
TEST_F(LayerRendererReuseTest, ALayerWhoseDelegateDrawsNothingKeepsNoBitmap)
{
    struct Drawing : LayerDelegate {
        bool draws = false;
        void drawLayer(Layer&, GraphicsContext& context) override
        {
            if (!draws)
                return;
            context.setFillColor(Color::rgb(1, 0, 0));
            context.fillRect({ 0, 0, 10, 10 });
        }
    };
    auto delegate = std::make_shared<Drawing>();
    auto layer = Layer::create();
    layer->setBounds({ 0, 0, 40, 30 });
    layer->setDelegate(delegate);
    layer->setNeedsDisplay();
    layer->displayIfNeeded();
    EXPECT_FALSE(layer->contents());

    delegate->draws = true;
    layer->setNeedsDisplay();
    layer->displayIfNeeded();
    ASSERT_TRUE(layer->contents());
    EXPECT_EQ(layer->contents()->bitmap().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(layer->contents()->bitmap().pixel(20, 20)), 0);

    delegate->draws = false;
    layer->setNeedsDisplay();
    layer->displayIfNeeded();
    EXPECT_FALSE(layer->contents()) << "the old drawing stayed";
}

} // namespace

// Drawing that the delegate leaves to the compositor lands straight in the frame with the pixels
// its bitmap would have given, wherever the painter can place it; elsewhere the bitmap is drawn.
class DirectDrawingTest : public LayerRendererReuseTest {
protected:
    // Text, a stroke and a fill that spills past the bounds, which the bitmap's edges cut off.
    struct Writing : LayerDelegate {
        bool direct = true;
        int draws = 0;
        void drawLayer(Layer& layer, GraphicsContext& context) override
        {
            ++draws;
            const Rect b = layer.bounds();
            context.setFillColor(Color::rgb(0.9f, 0.2f, 0.1f, 0.6f));
            context.fillRect({ b.maxX() - 12, b.minY() - 6, 30, 14 });
            context.setStrokeColor(Color::rgb(0, 0.3f, 0.8f));
            context.setLineWidth(1.5f);
            context.strokeRect(b.insetBy(3, 3));
            context.drawWith([&](QPainter& p) {
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(13);
                p.setFont(font);
                p.setPen(QColor(20, 20, 60));
                p.drawText(QPointF(b.minX() + 4, b.minY() + 18), QStringLiteral("Quiet river, gjy"));
                p.drawText(QPointF(b.minX() + 4, b.maxY() + 4), QStringLiteral("cut at the edge"));
            });
        }
        bool drawsLayerDirectly(const Layer&) override { return direct; }
        bool once = false;
        bool drawsLayerDirectlyOnce(const Layer&) override { return once; }
    };

    struct Scene {
        std::shared_ptr<Layer> root;
        std::shared_ptr<Layer> holder; // masks to its bounds
        std::shared_ptr<Layer> text;
        std::shared_ptr<Layer> over; // a sublayer of the text, drawn over it
    };

    static Scene scene(const std::shared_ptr<Writing>& writing, float contentsScale)
    {
        Scene s;
        s.root = plainLayer({ 0, 0, 240, 160 }, Color::rgb(1, 1, 0.95f));
        s.holder = plainLayer({ 8, 10, 200, 120 }, Color::rgb(0.85f, 0.9f, 1));
        s.holder->setMasksToBounds(true);
        s.root->addSublayer(s.holder);
        s.text = Layer::create();
        s.text->setFrame({ 12, 14, 150, 44 });
        s.text->setContentsScale(contentsScale);
        s.text->setDelegate(writing);
        s.holder->addSublayer(s.text);
        s.over = plainLayer({ 100, 20, 30, 10 }, Color::rgb(0, 0.6f, 0.2f, 0.8f));
        s.text->addSublayer(s.over);
        return s;
    }

    static int largestDifference(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return 255;
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({ worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            }
        return worst;
    }
};

TEST_F(DirectDrawingTest, TheFrameGetsTheBitmapsPixels)
{
    struct Case {
        const char* name;
        float scale; // of the frame and of the layer's bitmap
        std::function<void(Scene&)> arrange;
        bool drawnStraight; // whether the painter can place the drawing itself
    };
    const Case cases[] = {
        { "as it is", 1, [](Scene&) {}, true },
        { "at scale 2", 2, [](Scene&) {}, true },
        { "moved by whole points", 1,
            [](Scene& s) { s.text->setAffineTransform(AffineTransform::makeTranslation(7, -3)); }, true },
        { "cut by the mask above it", 1,
            [](Scene& s) {
                s.text->setPosition({ 150, 40 });
            },
            true },
        { "with its own background and border", 1,
            [](Scene& s) {
                s.text->setBackgroundColor(Color::rgb(1, 1, 1, 0.7f));
                s.text->setBorderWidth(2);
                s.text->setBorderColor(Color::rgb(0.5f, 0, 0.5f));
            },
            true },
        // Faded step by step, overlapping steps would show through each other: the bitmap is
        // faded whole instead.
        { "half transparent", 1, [](Scene& s) { s.holder->setOpacity(0.5f); }, false },
        { "hidden", 1, [](Scene& s) { s.text->setHidden(true); }, true },
        { "turned", 1, [](Scene& s) { s.text->setAffineTransform(AffineTransform::makeRotation(0.4f)); },
            false },
        { "under perspective", 1,
            [](Scene& s) {
                Transform3D perspective;
                perspective.m34 = -1.0f / 500;
                s.holder->setSublayerTransform(perspective);
                s.text->setTransform(Transform3D::makeRotation(0.5f, 0, 1, 0));
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage frames[2];
        for (const bool direct : { false, true }) {
            auto writing = std::make_shared<Writing>();
            writing->direct = direct;
            Scene s = scene(writing, c.scale);
            c.arrange(s);
            s.text->setNeedsDisplay();
            Transaction::flush();
            EXPECT_EQ(s.text->drawsDirectly(), direct);
            EXPECT_EQ(s.text->contents() != nullptr, !direct) << "a layer drawn straight keeps no bitmap";
            QImage& frame = frames[direct ? 1 : 0];
            frame = QImage(int(240 * c.scale), int(160 * c.scale), QImage::Format_ARGB32_Premultiplied);
            frame.fill(0);
            LayerRenderer::render(*s.root, frame, QTransform::fromScale(c.scale, c.scale));
            if (direct && !s.text->isHidden()) {
                // Nothing is drawn at display: each frame draws it when it goes straight in,
                // and the first makes the bitmap otherwise.
                EXPECT_EQ(writing->draws, 1);
                LayerRenderer::render(*s.root, frame, QTransform::fromScale(c.scale, c.scale));
                EXPECT_EQ(writing->draws, c.drawnStraight ? 2 : 1);
            }
        }
        // Drawn straight, a partly covered pixel is blended once; through the bitmap, rounded into
        // the bitmap and again over the frame. Everything else is the same pixel for pixel.
        EXPECT_LE(largestDifference(frames[0], frames[1]), 2);
        if (!c.drawnStraight) {
            EXPECT_EQ(frames[0], frames[1]);
        }
    }
}

// Drawing that goes straight into its first picture only: that frame draws it, the next one makes
// the bitmap it would have had and every frame after lays that over it, with the frame's pixels all
// along; a new display starts again with a frame drawn straight.
TEST_F(DirectDrawingTest, DrawingStraightOnceKeepsItsBitmapForTheFramesAfter)
{
    auto writing = std::make_shared<Writing>();
    writing->once = true;
    Scene s = scene(writing, 2);
    s.text->setNeedsDisplay();
    Transaction::flush();
    EXPECT_TRUE(s.text->drawsDirectly());
    EXPECT_FALSE(s.text->contents());
    const auto frameNow = [&] {
        QImage frame(480, 320, QImage::Format_ARGB32_Premultiplied);
        frame.fill(0);
        LayerRenderer::render(*s.root, frame, QTransform::fromScale(2, 2));
        return frame;
    };
    for (int display = 0; display < 2; ++display) {
        SCOPED_TRACE(display);
        const int before = writing->draws;
        const QImage straight = frameNow();
        EXPECT_EQ(writing->draws, before + 1) << "drawn into the first frame";
        const QImage second = frameNow();
        EXPECT_EQ(writing->draws, before + 2) << "drawn into its bitmap";
        const QImage third = frameNow();
        EXPECT_EQ(writing->draws, before + 2) << "the bitmap is kept";
        EXPECT_LE(largestDifference(straight, second), 2);
        EXPECT_EQ(second, third);
        s.text->setNeedsDisplay();
        Transaction::flush();
    }
}

// A change of look is drawn again: the bitmap made on demand goes with the display that
// follows, and hit testing and the layer's place in the tree are as for any layer.
TEST_F(DirectDrawingTest, ANewDisplayDropsTheBitmapMadeOnDemand)
{
    auto writing = std::make_shared<Writing>();
    Scene s = scene(writing, 1);
    s.text->setNeedsDisplay();
    Transaction::flush();
    const auto first = s.text->directDrawingBitmap();
    ASSERT_TRUE(first);
    EXPECT_EQ(s.text->directDrawingBitmap(), first) << "made once";
    s.text->setNeedsDisplay();
    Transaction::flush();
    const auto second = s.text->directDrawingBitmap();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(s.root->hitTest({ 30, 40 }), s.text.get());

    // A delegate that stops drawing straight gets its bitmap back as contents.
    writing->direct = false;
    s.text->setNeedsDisplay();
    Transaction::flush();
    EXPECT_FALSE(s.text->drawsDirectly());
    EXPECT_TRUE(s.text->contents());
}

// Text a layer draws in place joins the frame's rows with the fills and blends around it and is
// drawn a band at a time on several threads: the frame is still the painter's, pixel for pixel,
// with what is drawn before and after the text (a translucent fill drawn over it by the layer, a
// sublayer over it, a sibling laid over it) in its place, and the masks above it cutting it off.
TEST_F(LayerRendererReuseTest, TextDrawnInTheFramesRowsGivesThePaintersPixels)
{
    const auto sans
        = [](const char* name, float size) { return Font::withName(QString::fromLatin1(name), size); };
    const QString mixed = QStringLiteral("Quiet river 東京の夜 😀 gjy fi — Wörld");
    const std::vector<Typesetter> typesetters {
        Typesetter(mixed, { { { 0, int(mixed.size()) }, { .font = sans("HelveticaNeue", 15) } } }),
        Typesetter(mixed,
            { { { 0, 12 },
                  { .font = sans("HelveticaNeue-Bold", 17), .color = Color::rgb(0.7f, 0.1f, 0.1f) } },
                { { 12, 8 },
                    { .font = sans("HelveticaNeue", 13),
                        .color = Color::rgb(0.1f, 0.2f, 0.8f, 0.55f),
                        .underlineStyle = 1 } },
                { { 20, int(mixed.size()) - 20 },
                    { .font = sans("HelveticaNeue", 16),
                        .underlineStyle = 9,
                        .underlineColor = Color::rgb(0, 0.5f, 0) } } }),
    };
    struct Lines : LayerDelegate {
        std::vector<std::shared_ptr<TextLine>> lines;
        void drawLayer(Layer&, GraphicsContext& context) override
        {
            // Baselines between pixels, and lines enough to cross many bands of rows.
            for (int i = 0; i < 8; ++i)
                lines[size_t(i) % lines.size()]->draw(context, Point(4.25f, 18.4f + 21.7f * float(i)));
            // Drawn after the text, over it, and text again over that.
            context.setFillColor(Color::rgb(0.2f, 0.7f, 0.3f, 0.5f));
            context.fillRect({ 60, 10, 40, 50 });
            lines.front()->draw(context, Point(70, 40));
        }
        bool drawsLayerDirectly(const Layer&) override { return true; }
    };
    auto lines = std::make_shared<Lines>();
    for (const Typesetter& t : typesetters)
        lines->lines.push_back(t.line(0, t.length()));

    auto root = plainLayer({ 0, 0, 420, 240 }, Color::rgb(1, 1, 0.96f));
    // A mask whose edges fall between pixels at both scales, cutting the text off on three sides.
    auto holder = plainLayer({ 10.33f, 6.5f, 330.4f, 170.25f }, Color::rgb(0.93f, 0.95f, 1));
    holder->setMasksToBounds(true);
    root->addSublayer(holder);
    auto text = Layer::create();
    text->setFrame({ -20.5f, 2, 380, 200 });
    text->setDelegate(lines);
    holder->addSublayer(text);
    text->addSublayer(plainLayer({ 150, 30, 40, 60 }, Color::rgb(0.9f, 0.6f, 0.1f, 0.7f)));
    root->addSublayer(plainLayer({ 200.5f, 100, 90, 30 }, Color::rgb(0.3f, 0.3f, 0.3f)));
    // Text of a second layer beside the first, outside any mask.
    auto beside = Layer::create();
    beside->setFrame({ 250, 180, 160, 50 });
    beside->setDelegate(lines);
    root->addSublayer(beside);
    text->setNeedsDisplay();
    beside->setNeedsDisplay();
    Transaction::flush();
    ASSERT_TRUE(text->drawsDirectly());
    for (const float scale : { 1.0f, 2.0f }) {
        SCOPED_TRACE(scale);
        const QSize size(int(420 * scale), int(240 * scale));
        const QImage expected = paintersPixels(*root, size, scale);
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(qRgb(0, 255, 0));
        // Drawn a few times: which thread draws which band changes from frame to frame.
        for (int round = 0; round < 4; ++round) {
            LayerRenderer::render(*root, frame, QTransform::fromScale(scale, scale));
            ASSERT_EQ(frame, expected) << "round " << round;
        }
        if (qEnvironmentVariableIsSet("TESSARY_UI_RENDER_DIR"))
            frame.save(qEnvironmentVariable("TESSARY_UI_RENDER_DIR")
                + QStringLiteral("/text-in-the-rows-%1.png").arg(scale));
    }
}

// A picture the painter draws between the frame's rows (scaled, under rounded corners) waits only for
// the rows it lands on: what was added before it is under it there, what is added after it over it,
// and the rest of those pieces is drawn with the frame's rows, pixel for pixel as the painter draws.
TEST_F(LayerRendererReuseTest, APicturePaintedAmongTheFramesRowsKeepsItsPlaceInTheirOrder)
{
    const QString words = QStringLiteral("Morning swim before work, gjy fi");
    const Typesetter typesetter(words,
        { { { 0, int(words.size()) }, { .font = Font::withName(QStringLiteral("HelveticaNeue"), 15) } } });
    struct Lines : LayerDelegate {
        std::shared_ptr<TextLine> line;
        void drawLayer(Layer&, GraphicsContext& context) override
        {
            for (int i = 0; i < 6; ++i)
                line->draw(context, Point(3.5f, 14.2f + 17.3f * float(i)));
        }
        bool drawsLayerDirectly(const Layer&) override { return true; }
    };
    auto lines = std::make_shared<Lines>();
    lines->line = typesetter.line(0, typesetter.length());
    QImage picture(30, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 8, 255 - x * 4));

    auto root = plainLayer({ 0, 0, 260, 120 }, Color::rgb(1, 1, 0.96f));
    auto under = Layer::create();
    under->setFrame({ 0, 0, 260, 110 });
    under->setDelegate(lines);
    root->addSublayer(under);
    auto avatar = Layer::create();
    avatar->setFrame({ 30.5f, 20.25f, 44, 44 });
    avatar->setCornerRadius(12);
    avatar->setMasksToBounds(true);
    auto face = Layer::create();
    face->setFrame(avatar->bounds());
    face->setContents(Image::create(picture, 1));
    face->setContentsGravity(ContentsGravity::Resize);
    avatar->addSublayer(face);
    root->addSublayer(avatar);
    root->addSublayer(plainLayer({ 60, 40, 80, 16.5f }, Color::rgb(0.3f, 0.5f, 0.3f)));
    auto over = Layer::create();
    over->setFrame({ 20, 30, 200, 60 });
    over->setDelegate(lines);
    root->addSublayer(over);
    under->setNeedsDisplay();
    over->setNeedsDisplay();
    Transaction::flush();
    for (const float scale : { 1.0f, 2.0f }) {
        SCOPED_TRACE(scale);
        const QSize size(int(260 * scale), int(120 * scale));
        const QImage expected = paintersPixels(*root, size, scale);
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        for (int round = 0; round < 2; ++round) {
            frame.fill(qRgb(0, 255, 0));
            LayerRenderer::render(*root, frame, QTransform::fromScale(scale, scale));
            ASSERT_EQ(frame, expected) << "round " << round;
        }
        if (qEnvironmentVariableIsSet("TESSARY_UI_RENDER_DIR"))
            frame.save(qEnvironmentVariable("TESSARY_UI_RENDER_DIR")
                + QStringLiteral("/picture-among-the-rows-%1.png").arg(scale));
    }
}

static ::testing::AssertionResult maskPixelNear(QRgb actual, QRgb expected, int tolerance)
{
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "pixel " << actual << ", expected " << expected;
}

TEST_F(LayerRendererTest, AMaskCutsTheLayerAndItsSublayersToItsAlpha)
{
    auto root = plain({ 0, 0, 40, 40 }, Color::rgb(0, 0, 1));
    auto masked = plain({ 0, 0, 40, 40 }, Color::rgb(1, 0, 0));
    masked->addSublayer(plain({ 20, 0, 20, 40 }, Color::rgb(0, 1, 0)));
    // The mask: an opaque square and a half-transparent one, placed in the masked layer's bounds.
    auto mask = Layer::create();
    mask->setFrame({ 10, 10, 20, 20 });
    mask->addSublayer(plain({ 0, 0, 10, 20 }, Color::rgb(0, 0, 0, 1)));
    mask->addSublayer(plain({ 10, 0, 10, 20 }, Color::rgb(0, 0, 0, 0.5f)));
    masked->setMask(mask);
    root->addSublayer(masked);
    Transaction::flush();

    auto image = LayerRenderer::renderImage(*root, 1);
    struct Probe {
        const char* what;
        int x, y;
        QRgb expected;
    };
    const Probe probes[] = {
        { "outside the mask: what lies below shows", 5, 5, qRgb(0, 0, 255) },
        { "under the mask's opaque half: the layer", 15, 15, qRgb(255, 0, 0) },
        { "under its translucent half: the sublayer over the root, half and half", 25, 15,
            qRgb(0, 128, 127) },
        { "right of the mask: below again", 35, 15, qRgb(0, 0, 255) },
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(maskPixelNear(pixel(image, p.x, p.y), p.expected, 3)) << p.what;

    // Moving the mask moves the cut; taking it away shows the whole layer.
    mask->setPosition({ 10, 30 });
    Transaction::flush();
    image = LayerRenderer::renderImage(*root, 1);
    EXPECT_TRUE(maskPixelNear(pixel(image, 5, 25), qRgb(255, 0, 0), 3));
    EXPECT_TRUE(maskPixelNear(pixel(image, 15, 5), qRgb(0, 0, 255), 3));
    masked->setMask(nullptr);
    Transaction::flush();
    image = LayerRenderer::renderImage(*root, 1);
    EXPECT_TRUE(maskPixelNear(pixel(image, 5, 5), qRgb(255, 0, 0), 3));
}

// The walk reads the live tree, which only the main thread changes: each entry point reports a call
// from another thread (and still draws what the layers hold there).
TEST_F(LayerRendererTest, EveryEntryPointReportsARenderOffTheMainThread)
{
    auto root = plain({ 0, 0, 20, 20 }, Color::rgb(1, 0, 0));
    Transaction::flush();
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    const std::pair<const char*, std::function<void()>> entries[] = {
        { "renderImage", [&] { LayerRenderer::renderImage(*root, 1); } },
        { "render", [&] { LayerRenderer::render(*root, target, QTransform()); } },
        { "renderPicture", [&] { LayerRenderer::renderPicture(*root, target, QTransform()); } },
        { "renderWithPainter",
            [&] {
                QPainter painter(&target);
                LayerRenderer::renderWithPainter(*root, painter);
            } },
        { "paintsOpaquely",
            [&] { LayerRenderer::paintsOpaquely(*root, QTransform(), QRect(0, 0, 20, 20)); } },
    };
    for (const auto& [name, call] : entries) {
        SCOPED_TRACE(name);
        testsupport::ExpectAssertions expect(1);
        std::thread(call).join();
        ASSERT_EQ(expect.assertionMessages().size(), 1);
        EXPECT_TRUE(expect.assertionMessages().front().contains(QStringLiteral("main thread")));
    }
    testsupport::ExpectAssertions none(0);
    LayerRenderer::renderImage(*root, 1);
}
