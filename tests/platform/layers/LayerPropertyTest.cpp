// The property table behind key-value access, implicit actions and presentation copies, the
// drawing hook the compositor calls for a kind it does not know, and contents drawn before a
// render rather than by it.
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerChanges.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/ShapeLayer.h"
#include "platform/layers/Transaction.h"
#include "support/VirtualClockTest.h"

#include <QtGui/QPainter>

#include <cmath>
#include <cstring>

using namespace platform;

namespace {

class LayerPropertyTest : public testsupport::VirtualClockTest {
protected:
    void TearDown() override
    {
        Transaction::flush();
        VirtualClockTest::TearDown();
    }
};

// Every row of every kind answers for its own property under its own name, and a kind answers only
// for its own properties and those of the kinds it extends.
TEST_F(LayerPropertyTest, EachKindFindsItsRowsByPropertyAndByName)
{
    // Besides Layer's own rows (Bounds to ContentsRect), each kind's range, empty for Layer.
    struct Kind {
        const char* label;
        std::shared_ptr<Layer> layer;
        int first, last;
    };
    const Kind kinds[] = {
        { "Layer", Layer::create(), 1, 0 },
        { "GradientLayer", GradientLayer::create(), int(LayerProperty::Colors),
            int(LayerProperty::EndPoint) },
        { "ShapeLayer", ShapeLayer::create(), int(LayerProperty::Path), int(LayerProperty::LineWidth) },
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.label);
        for (int i = 0; i <= int(LayerProperty::LineWidth); ++i) {
            const auto property = LayerProperty(i);
            const LayerPropertyInfo* row = kind.layer->propertyInfo(property);
            const bool own = i <= int(LayerProperty::ContentsRect) || (i >= kind.first && i <= kind.last);
            ASSERT_EQ(row != nullptr, own) << i;
            if (!row)
                continue;
            EXPECT_EQ(row->property, property);
            EXPECT_EQ(kind.layer->propertyNamed(row->name), row);
            EXPECT_EQ(kind.layer->value(property).index(), kind.layer->valueForKey(row->key()).index());
        }
    }
    EXPECT_TRUE(isNone(Layer::create()->valueForKey(QStringLiteral("colors"))));
    EXPECT_FALSE(Layer::create()->setValueForKey(QStringLiteral("lineWidth"), 3.0f));
    EXPECT_FALSE(Layer::create()->isAnimatableKey(QStringLiteral("hidden")));
    EXPECT_TRUE(GradientLayer::create()->isAnimatableKey(QStringLiteral("startPoint")));
}

TEST_F(LayerPropertyTest, TypedWritesRefuseValuesOfAnotherKind)
{
    auto shape = ShapeLayer::create();
    EXPECT_TRUE(shape->setValue(LayerProperty::LineWidth, 4.0f));
    EXPECT_EQ(shape->lineWidth(), 4.0f);
    EXPECT_FALSE(shape->setValue(LayerProperty::LineWidth, Point { 1, 2 }));
    EXPECT_EQ(shape->lineWidth(), 4.0f);
    EXPECT_TRUE(shape->setValue(LayerProperty::Hidden, 1.0f));
    EXPECT_TRUE(shape->isHidden());
    // None clears the optional properties.
    shape->setShadowPath(Path::rect({ 0, 0, 4, 4 }));
    EXPECT_TRUE(shape->setValue(LayerProperty::ShadowPath, AnimatableValue()));
    EXPECT_FALSE(shape->shadowPath().has_value());
}

// A change of a subclass's property animates from its old value, and the presentation copy of the
// subclass carries the subclass's state.
TEST_F(LayerPropertyTest, SubclassPropertiesAnimateAndReachPresentationCopies)
{
    auto gradient = GradientLayer::create();
    gradient->setStartPoint({ 0, 0 });
    Transaction::flush();
    Transaction::begin();
    Transaction::setAnimationDuration(1.0);
    Transaction::setAnimationTimingFunction(TimingFunction::linear());
    gradient->setStartPoint({ 1, 0 });
    Transaction::commit();
    auto action
        = std::dynamic_pointer_cast<BasicAnimation>(gradient->animationForKey(QStringLiteral("startPoint")));
    ASSERT_TRUE(action);
    EXPECT_EQ(std::get<Point>(action->fromValue()), (Point { 0, 0 }));
    advance(0.25);
    auto shown = std::static_pointer_cast<GradientLayer>(gradient->presentationLayer());
    EXPECT_NEAR(shown->startPoint().x, 0.25f, 1e-5);
}

// A kind of layer the compositor knows nothing of draws itself through the hook.
class CrossLayer : public Layer {
public:
    void drawOwnContent(QPainter& painter, const QTransform& toPixels, float opacity) const override
    {
        painter.setTransform(toPixels);
        QColor c(Qt::red);
        c.setAlphaF(opacity);
        painter.fillRect(QRectF(0, 4, 10, 2), c);
    }

protected:
    std::shared_ptr<Layer> makeEmptyCopy() const override { return std::make_shared<CrossLayer>(); }
};

TEST_F(LayerPropertyTest, TheCompositorDrawsAnUnknownKindThroughItsHook)
{
    auto layer = std::make_shared<CrossLayer>();
    layer->setBounds({ 0, 0, 10, 10 });
    layer->setBackgroundColor(Color::rgb(0, 0, 1, 1));
    auto image = LayerRenderer::renderImage(*layer, 1, LayerRenderer::Source::Model);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitmap().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image->bitmap().pixel(5, 1), qRgb(0, 0, 255));
}

class Painter : public LayerDelegate {
public:
    void drawLayer(Layer&, GraphicsContext& context) override
    {
        ++draws;
        context.setFillColor(Color::rgb(0, 1, 0, 1));
        context.fillRect({ 0, 0, 8, 8 });
    }
    int draws = 0;
};

// Contents marked stale are drawn before a render reads them, once, by the transaction's display
// pass: the commit that follows finds nothing left to draw.
TEST_F(LayerPropertyTest, StaleContentsAreDrawnOnceBeforeARender)
{
    auto painter = std::make_shared<Painter>();
    auto layer = Layer::create();
    layer->setBounds({ 0, 0, 8, 8 });
    layer->setDelegate(painter);
    Transaction::flush();
    layer->setNeedsDisplay();
    auto image = LayerRenderer::renderImage(*layer, 1, LayerRenderer::Source::Model);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitmap().pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_FALSE(layer->needsDisplay());
    Transaction::flush();
    EXPECT_EQ(painter->draws, 1);
}

// A change stamps the layer and every layer above it, shown or hidden, and no other: a picture of a
// subtree stays true while its stamp stays.
TEST_F(LayerPropertyTest, ADrawingChangeStampsItsLayerAndEveryLayerAboveIt)
{
    auto page = Layer::create(), hidden = Layer::create(), mark = Layer::create(), other = Layer::create();
    hidden->setHidden(true);
    hidden->addSublayer(mark);
    page->addSublayer(hidden);
    page->addSublayer(other);
    const auto pageStamp = page->subtreeDrawingStamp(), otherStamp = other->subtreeDrawingStamp();
    const auto shownCount = layerDrawingGeneration();
    mark->setBackgroundColor(Color::rgb(1, 0, 0));
    EXPECT_NE(page->subtreeDrawingStamp(), pageStamp);
    EXPECT_EQ(hidden->subtreeDrawingStamp(), mark->subtreeDrawingStamp());
    EXPECT_EQ(other->subtreeDrawingStamp(), otherStamp) << "a sibling's picture stays";
    EXPECT_EQ(layerDrawingGeneration(), shownCount) << "a hidden change shows nowhere";

    // Moving a layer elsewhere restamps both parents but not the layer moved.
    const auto markStamp = mark->subtreeDrawingStamp();
    other->addSublayer(mark);
    EXPECT_NE(hidden->subtreeDrawingStamp(), markStamp);
    EXPECT_NE(other->subtreeDrawingStamp(), otherStamp);
    EXPECT_EQ(mark->subtreeDrawingStamp(), markStamp);
}

// What leaves a layer as it was changes nothing that shows: a property set to the value it has, a
// sublayer brought to the place it has. Pictures taken of the page stay. (Where actions run, the
// action still runs: an animation added shows.)
TEST_F(LayerPropertyTest, SettingWhatALayerAlreadyHasKeepsItsStamp)
{
    auto page = Layer::create(), back = Layer::create(), front = Layer::create();
    page->addSublayer(back);
    page->addSublayer(front);
    page->setBounds(Rect(0, 0, 100, 50));
    front->setFrame(Rect(10, 10, 20, 20));
    front->setBackgroundColor(Color::rgb(0, 0, 1));
    Transaction::flush();
    const auto stamp = page->subtreeDrawingStamp();
    const auto shown = layerDrawingGeneration();
    const auto same = [&](const char* what) {
        EXPECT_EQ(page->subtreeDrawingStamp(), stamp) << what;
        EXPECT_EQ(layerDrawingGeneration(), shown) << what;
    };
    front->setFrame(Rect(10, 10, 20, 20));
    front->setBackgroundColor(Color::rgb(0, 0, 1));
    page->setBounds(Rect(0, 0, 100, 50));
    same("the same values, without actions");
    Transaction::begin();
    Transaction::setDisableActions(true);
    front->setOpacity(1);
    front->setHidden(false);
    Transaction::commit();
    same("the same values inside a transaction without actions");
    page->addSublayer(front);
    page->insertSublayer(back, 0);
    same("sublayers brought to where they are");
    ASSERT_EQ(page->sublayers().size(), 2u);
    EXPECT_EQ(page->sublayers()[0], back);
    EXPECT_EQ(page->sublayers()[1], front);

    page->insertSublayer(front, 0);
    EXPECT_NE(page->subtreeDrawingStamp(), stamp) << "a real reorder shows";
    EXPECT_EQ(page->sublayers()[0], front);
    const auto reordered = page->subtreeDrawingStamp();
    front->setBackgroundColor(Color::rgb(0, 1, 0));
    EXPECT_NE(page->subtreeDrawingStamp(), reordered) << "a new value shows";
}

// An untransformed layer's frame is, to the bit, what its bounds give through the anchor, the
// identity and the position: the sign of a zero included, at every anchor, with fractions that
// round, sizes of nothing and values far from the origin.
TEST_F(LayerPropertyTest, AnUntransformedFrameIsTheGeneralOneToTheBit)
{
    const auto bits = [](float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    const float sizes[] = { 0.0f, 1.0f / 3, 7.1f, 1e7f + 3 };
    const float anchors[] = { 0.0f, 0.5f, 1.0f, 0.3f };
    const float positions[] = { -0.0f, 0.0f, 0.1f, -12.7f, 16777215.0f };
    const auto layer = Layer::create();
    for (float w : sizes)
        for (float h : { 0.0f, 2.5f })
            for (float ax : anchors)
                for (float ay : { 0.0f, 0.7f })
                    for (float px : positions)
                        for (float py : { -0.0f, 3.3f }) {
                            layer->setBounds(Rect(0, 0, w, h));
                            layer->setAnchorPoint(Point(ax, ay));
                            layer->setPosition(Point(px, py));
                            const Rect expected = AffineTransform::makeTranslation(-ax * w, -ay * h)
                                                      .concat(AffineTransform())
                                                      .concat(AffineTransform::makeTranslation(px, py))
                                                      .apply(Rect(0, 0, w, h));
                            const Rect frame = layer->frame();
                            const std::uint32_t got[] = { bits(frame.origin.x), bits(frame.origin.y),
                                bits(frame.size.width), bits(frame.size.height) };
                            const std::uint32_t want[] = { bits(expected.origin.x), bits(expected.origin.y),
                                bits(expected.size.width), bits(expected.size.height) };
                            for (int i = 0; i < 4; ++i)
                                ASSERT_EQ(got[i], want[i])
                                    << "field " << i << " of bounds " << w << "x" << h << ", anchor " << ax
                                    << "," << ay << ", position " << px << "," << py;
                        }
}

// A frame set on an untransformed layer does what setting its position and then its bounds does, in
// every transaction: the same fields (a zero's sign kept where the value compares equal), the same
// stamp moved or kept, the same redraw asked for a new size, the same actions run.
TEST_F(LayerPropertyTest, SettingAFrameDoesWhatSettingPositionThenBoundsDoes)
{
    enum class Around { NoTransaction, NoActions, Actions };
    struct Row {
        const char* name;
        Around around;
        Rect frame;
        bool redrawOnResize;
    };
    const Rect start(-0.0f, 10, 40, 20); // the layer starts with its left edge at a negative zero
    const Row rows[] = {
        { "moved, no transaction", Around::NoTransaction, Rect(5, 10, 40, 20), false },
        { "moved, actions off", Around::NoActions, Rect(5, 10, 40, 20), false },
        { "resized, actions off", Around::NoActions, Rect(-0.0f, 10, 60, 20), true },
        { "moved and resized, actions off", Around::NoActions, Rect(3, 4, 10, 12), true },
        { "moved and resized, redraw not asked", Around::NoActions, Rect(3, 4, 10, 12), false },
        { "the same frame, actions off", Around::NoActions, start, true },
        { "a positive zero for a negative one", Around::NoActions, Rect(0.0f, 10, 40, 20), true },
        { "a frame of negative size", Around::NoActions, Rect(50, 30, -10, -20), true },
        { "moved and resized, actions on", Around::Actions, Rect(3, 4, 10, 12), true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<Layer> layers[2];
        auto root = Layer::create();
        for (auto& layer : layers) {
            layer = Layer::create();
            root->addSublayer(layer);
            layer->setNeedsDisplayOnBoundsChange(row.redrawOnResize);
            layer->setAnchorPoint(Point(0, 0.5f));
            layer->setBounds(Rect(0, 0, start.size.width, start.size.height));
            layer->setPosition(Point(start.origin.x, start.origin.y + 0.5f * start.size.height));
        }
        Transaction::flush(); // the layers are older than the transaction below, so actions may run
        for (auto& layer : layers)
            layer->displayIfNeeded();
        ASSERT_FALSE(layers[0]->needsDisplay());
        ASSERT_TRUE(std::signbit(layers[0]->position().x));
        // Each layer changed in a transaction of its own, as the row says (with none, the first
        // change opens one and the rest of the change runs in it).
        const Rect f = row.frame.standardized();
        std::uint64_t stampsBefore[2], stampsAfter[2];
        std::vector<QString> animationKeys[2];
        bool redrawAsked[2];
        for (int i = 0; i < 2; ++i) {
            if (row.around != Around::NoTransaction) {
                Transaction::begin();
                Transaction::setDisableActions(row.around == Around::NoActions);
            }
            stampsBefore[i] = layers[i]->subtreeDrawingStamp();
            if (i == 0) {
                layers[i]->setFrame(row.frame);
            } else {
                layers[i]->setPosition(
                    Point(f.origin.x + 0 * f.size.width, f.origin.y + 0.5f * f.size.height));
                layers[i]->setBounds(Rect(layers[i]->bounds().origin, f.size));
            }
            stampsAfter[i] = layers[i]->subtreeDrawingStamp();
            animationKeys[i] = layers[i]->animationKeys();
            redrawAsked[i] = layers[i]->needsDisplay(); // before the commit draws it
            if (row.around != Around::NoTransaction)
                Transaction::commit();
            Transaction::flush();
        }

        const Layer &frameSet = *layers[0], &bothSet = *layers[1];
        EXPECT_EQ(frameSet.position(), bothSet.position());
        EXPECT_EQ(std::signbit(frameSet.position().x), std::signbit(bothSet.position().x));
        EXPECT_EQ(frameSet.bounds(), bothSet.bounds());
        EXPECT_EQ(frameSet.frame(), f);
        EXPECT_EQ(stampsAfter[0] != stampsBefore[0], stampsAfter[1] != stampsBefore[1]);
        EXPECT_EQ(redrawAsked[0], redrawAsked[1]);
        EXPECT_EQ(animationKeys[0], animationKeys[1]);
    }
}

} // namespace
