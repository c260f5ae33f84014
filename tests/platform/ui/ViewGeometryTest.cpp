// Frame, bounds, center and transform; conversions; the tree's order and hooks; autoresizing.
#include "platform/layers/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

// Builds small view trees and checks that the frame follows from center, bounds and transform,
// that conversions apply those values across views and windows, and that a superview's size change
// is shared among a child's flexible parts. Further tests cover subview order with the matching
// layer order, the hooks called as views move, and tint inheritance. Results that pass through a
// transform or a division are compared with a tolerance, since float rounding would break an exact
// comparison.
constexpr float kPi = std::numbers::pi_v<float>;

// An absolute tolerance for each coordinate; a failure prints both whole points, not just the
// coordinate that differs.
void expectNear(Point a, Point b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3) << a.description().toStdString() << " vs " << b.description().toStdString();
    EXPECT_NEAR(a.y, b.y, 1e-3) << a.description().toStdString() << " vs " << b.description().toStdString();
}

void expectNear(const Rect& a, const Rect& b)
{
    expectNear(a.origin, b.origin);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

TEST(ViewGeometryTest, FrameFollowsCenterBoundsAndTransform)
{
    auto view = View::create(Rect(10, 20, 100, 50));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50));
    // The middle of the frame: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(view->center(), Point(60, 45));

    // A bounds origin scrolls the contents and leaves the frame alone.
    view->setBounds(Rect(5, 5, 100, 50));
    EXPECT_EQ(view->frame(), Rect(10, 20, 100, 50));

    // A transform acts about the center; the frame is the bounding box; bounds and center stay.
    view->setTransform(AffineTransform::makeScale(2, 2));
    // Doubled to 200 by 100 around (60, 45): 60 - 100 = -40 and 45 - 50 = -5.
    expectNear(view->frame(), Rect(-40, -5, 200, 100));
    EXPECT_EQ(view->bounds(), Rect(5, 5, 100, 50));
    EXPECT_EQ(view->center(), Point(60, 45));
    view->setTransform(AffineTransform::makeRotation(kPi / 2));
    // The rotation replaces the scale instead of adding to it, so the box is 50 by 100 and starts
    // at 60 - 25 = 35, 45 - 50 = -5.
    expectNear(view->frame(), Rect(35, -5, 50, 100));

    // Changing the bounds size grows the view about its center.
    view->setTransform(AffineTransform::identity());
    view->setBounds(Rect(0, 0, 40, 10));
    // The center is still (60, 45), so the origin becomes 60 - 20 = 40, 45 - 5 = 40.
    expectNear(view->frame(), Rect(40, 40, 40, 10));
}

TEST(ViewGeometryTest, ConversionsGoThroughTransformsBothWays)
{
    auto window = Window::create(Rect(0, 0, 320, 480));
    auto a = View::create(Rect(10, 10, 200, 200));
    auto b = View::create(Rect(50, 50, 100, 40));
    auto c = View::create(Rect(100, 300, 50, 50));
    window->addSubview(a);
    a->addSubview(b);
    window->addSubview(c);
    b->setTransform(AffineTransform::makeRotation(kPi / 2)); // center (100, 70) in a
    a->setBounds(Rect(0, 20, 200, 200)); // a scrolls its contents up by 20

    // b's top-left corner: 50 left and 20 above its center before the turn; after it, 20 right and
    // 50 above the center.
    const Point inA = b->convertPointToView(Point(0, 0), a.get());
    // The center (100, 70) plus the turned offset (20, -50).
    expectNear(inA, Point(120, 20));
    // From a to the window, add a's frame origin and subtract its bounds origin: 120 + 10 - 0 =
    // 130 and 20 + 10 - 20 = 10.
    expectNear(b->convertPointToView(Point(0, 0), nullptr), Point(130, 10));
    expectNear(b->convertPointToView(Point(0, 0), window.get()), Point(130, 10));
    // Siblings convert through their common ancestor: (130, 10) less c's origin (100, 300).
    expectNear(b->convertPointToView(Point(0, 0), c.get()), Point(30, -290));
    // Round trip.
    for (Point p : { Point(0, 0), Point(7, 33), Point(-20, 100) })
        expectNear(b->convertPointFromView(b->convertPointToView(p, c.get()), c.get()), p);
    // A rect becomes the bounding box of its converted corners.
    expectNear(b->convertRectToView(Rect(0, 0, 100, 40), a.get()), Rect(80, 20, 40, 100));
    // The same box asked for from the other side: 40 by 100 around (100, 70) starts at (80, 20).
    expectNear(a->convertRectFromView(Rect(0, 0, 100, 40), b.get()), Rect(80, 20, 40, 100));
}

TEST(ViewGeometryTest, ConversionBetweenWindowsGoesThroughTheScreen)
{
    auto w1 = Window::create(Rect(0, 0, 320, 480));
    auto w2 = Window::create(Rect(100, 200, 100, 100));
    auto v = View::create(Rect(10, 10, 10, 10));
    w2->addSubview(v);
    // The view's origin (10, 10) plus its window's origin (100, 200); w1 sits at the screen's
    // origin and adds nothing.
    expectNear(v->convertPointToView(Point(0, 0), w1.get()), Point(110, 210));
    expectNear(w1->convertPointToView(Point(110, 210), v.get()), Point(0, 0));
}

// Writes each tree hook to a list owned by the test, named after the view that receives it, so
// "parent didAddSubview" is the parent's own hook. The "did" move hooks take no argument and read
// the same for joining and leaving; the "(nil)" suffix on the "will" entries tells the two apart.
class Recording : public View {
public:
    explicit Recording(QString name, QStringList* log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void willMoveToSuperview(View* s) override
    {
        *log_ << name_ + (s ? " willMoveToSuperview" : " willMoveToSuperview(nil)");
    }
    void didMoveToSuperview() override { *log_ << name_ + " didMoveToSuperview"; }
    void willMoveToWindow(Window* w) override
    {
        *log_ << name_ + (w ? " willMoveToWindow" : " willMoveToWindow(nil)");
    }
    void didMoveToWindow() override { *log_ << name_ + " didMoveToWindow"; }
    void didAddSubview(View*) override { *log_ << name_ + " didAddSubview"; }
    void willRemoveSubview(View*) override { *log_ << name_ + " willRemoveSubview"; }

private:
    QString name_;
    QStringList* log_;
};

TEST(ViewGeometryTest, OrderingOperationsAndTreeHooks)
{
    // Declared before the views, which keep a raw pointer to it, so it is destroyed after them.
    QStringList log;
    auto window = Window::create(Rect(0, 0, 100, 100));
    auto parent = std::make_shared<Recording>("parent", &log);
    auto child = std::make_shared<Recording>("child", &log);
    parent->addSubview(child);
    // No window entries, because the parent is not in a window yet.
    EXPECT_EQ(log,
        QStringList({ "child willMoveToSuperview", "child didMoveToSuperview", "parent didAddSubview" }));
    log.clear();
    window->addSubview(parent);
    // The child's superview has not changed, so it hears only the window hooks. The whole subtree
    // gets its "will" calls before the first "did".
    EXPECT_EQ(log,
        QStringList({ "parent willMoveToSuperview", "parent willMoveToWindow", "child willMoveToWindow",
            "parent didMoveToSuperview", "parent didMoveToWindow", "child didMoveToWindow" }));
    EXPECT_EQ(child->window(), window.get());
    log.clear();
    child->removeFromSuperview();
    // The old parent is told first, then the child gets the superview and window hooks in the same
    // order as when joining.
    EXPECT_EQ(log,
        QStringList({ "parent willRemoveSubview", "child willMoveToSuperview(nil)",
            "child willMoveToWindow(nil)", "child didMoveToSuperview", "child didMoveToWindow" }));
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(child->superview(), nullptr);

    auto root = View::create();
    auto a = View::create(), b = View::create(), c = View::create(), d = View::create();
    // Spells the subviews from back to front. Any view other than a, b or c reads as "d", so it
    // fits only these four.
    auto order = [&] {
        QString s;
        for (const auto& v : root->subviews())
            s += v == a ? "a" : v == b ? "b" : v == c ? "c" : "d";
        return s;
    };
    root->addSubview(a);
    root->addSubview(b);
    // Index 0 is the back, so c lands behind a and b.
    root->insertSubview(c, 0);
    EXPECT_EQ(order(), "cab");
    root->insertSubviewAbove(d, c.get());
    EXPECT_EQ(order(), "cdab");
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(order(), "dabc");
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(order(), "bdac");
    // A view that is already a subview is moved, not duplicated: without c the order is "bda", and
    // c then goes in just behind d.
    root->insertSubviewBelow(c, d.get());
    EXPECT_EQ(order(), "bcda");
    // An index past the end counts as the end, where a already is, so nothing changes.
    root->insertSubview(a, 99);
    EXPECT_EQ(order(), "bcda");
    // Layers follow the views' order; a layer added directly keeps its place among them.
    ASSERT_EQ(root->layer()->sublayers().size(), 4u);
    EXPECT_EQ(root->layer()->sublayers()[1], c->layer());
    auto loose = Layer::create();
    root->layer()->insertSublayer(loose, 0);
    // Behind all views, but not behind the loose layer: a's layer ends up at index 1 of the
    // sublayers, though a is subview 0.
    root->sendSubviewToBack(a.get());
    EXPECT_EQ(order(), "abcd");
    // Adding an existing subview again brings it to the front.
    root->addSubview(b);
    EXPECT_EQ(order(), "acdb");
    EXPECT_EQ(root->layer()->sublayers().front(), loose);
    EXPECT_EQ(root->layer()->sublayers()[1], a->layer());
    EXPECT_EQ(root->layer()->sublayers().back(), b->layer());
    loose->removeFromSuperlayer();
    // Adding to another parent moves the view.
    auto other = View::create();
    other->addSubview(c);
    EXPECT_EQ(order(), "adb");
    EXPECT_EQ(c->superview(), other.get());

    c->setTag(7);
    // An untagged sibling, so the lookups below have more than one view to search.
    other->addSubview(View::create());
    EXPECT_EQ(other->viewWithTag(7), c.get());
    EXPECT_EQ(other->viewWithTag(8), nullptr);
    EXPECT_TRUE(c->isDescendantOfView(other.get()));
    // A view counts as its own descendant.
    EXPECT_TRUE(c->isDescendantOfView(c.get()));
    EXPECT_FALSE(other->isDescendantOfView(c.get()));
}

// Superview 100 × 100 growing to 200 × 150; the child sits at (10, 20, 30, 40), so its right margin
// is 60 and its bottom margin 40.
struct AutoresizeCase {
    // Names the parts that may stretch; parts left out keep their length unless nothing on that
    // axis is flexible, when the right or bottom margin takes the change.
    AutoresizingMasks mask;
    Rect expected;
};

class AutoresizeTest : public ::testing::TestWithParam<AutoresizeCase> { };

TEST_P(AutoresizeTest, DistributesTheChange)
{
    const auto& c = GetParam();
    auto parent = View::create(Rect(0, 0, 100, 100));
    auto child = View::create(Rect(10, 20, 30, 40));
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    // Adds 100 to the width and 50 to the height; each axis is shared out separately.
    parent->setFrame(Rect(0, 0, 200, 150));
    expectNear(child->frame(), c.expected);
}

// On each axis the change is split among the flexible parts by their old lengths. For left margin
// and width, 100 splits 10 : 30 into 25 and 75, giving x = 35 and width = 105. With everything
// flexible, the width's 100 splits 10 : 30 : 60 and the height's 50 splits 20 : 40 : 40 into 10,
// 20 and 20, giving (20, 30, 60, 60).
INSTANTIATE_TEST_SUITE_P(Masks, AutoresizeTest,
    ::testing::Values(AutoresizeCase { AutoresizingNone, Rect(10, 20, 30, 40) },
        AutoresizeCase { AutoresizingFlexibleWidth, Rect(10, 20, 130, 40) },
        AutoresizeCase { AutoresizingFlexibleHeight, Rect(10, 20, 30, 90) },
        AutoresizeCase { AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, Rect(10, 20, 130, 90) },
        AutoresizeCase { AutoresizingFlexibleLeftMargin, Rect(110, 20, 30, 40) },
        AutoresizeCase { AutoresizingFlexibleTopMargin, Rect(10, 70, 30, 40) },
        // Both margins share in proportion to their lengths: 10 : 60 of 100, and 20 : 40 of 50.
        AutoresizeCase { AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
            Rect(10 + 100.f * 10 / 70, 20, 30, 40) },
        // All four margins: 45.
        AutoresizeCase { AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin
                | AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin,
            Rect(10 + 100.f * 10 / 70, 20 + 50.f * 20 / 60, 30, 40) },
        // Margin and width on one axis: 10 : 30 of 100.
        AutoresizeCase { AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth, Rect(35, 20, 105, 40) },
        // Everything flexible keeps the proportions.
        AutoresizeCase { AutoresizingMasks::fromInt(0x3F), Rect(20, 30, 60, 60) },
        AutoresizeCase {
            AutoresizingFlexibleRightMargin | AutoresizingFlexibleBottomMargin, Rect(10, 20, 30, 40) }));

TEST(ViewGeometryTest, TintIsInheritedUntilAViewSetsItsOwn)
{
    // Counts notifications, so a view that is told without need fails the test just like one that
    // is missed.
    struct Tinted : View {
        int changes = 0;
        void tintColorDidChange() override { ++changes; }
    };
    auto top = std::make_shared<Tinted>();
    auto middle = std::make_shared<Tinted>();
    auto leaf = std::make_shared<Tinted>();
    // The tree is built before any tint is set, and the totals below leave no room for a
    // notification from adding a view.
    top->addSubview(middle);
    middle->addSubview(leaf);
    const Color red = Color::rgb(1, 0, 0, 1), green = Color::rgb(0, 1, 0, 1);
    top->setTintColor(red);
    EXPECT_EQ(leaf->tintColor(), red);
    middle->setTintColor(green);
    top->setTintColor(Color::rgb(0, 0, 1, 1)); // middle and leaf keep green and hear nothing
    EXPECT_EQ(leaf->tintColor(), green);
    // Red reaches all three views, green reaches middle and leaf, and blue reaches top alone, so
    // each view ends at two.
    EXPECT_EQ(top->changes, 2);
    EXPECT_EQ(middle->changes, 2);
    EXPECT_EQ(leaf->changes, 2);
}

TEST(ViewGeometryTest, AutoresizingOnlyForSizeChangesAndWhenEnabled)
{
    auto parent = View::create(Rect(0, 0, 100, 100));
    auto child = View::create(Rect(10, 10, 10, 10));
    child->setAutoresizingMask(AutoresizingFlexibleWidth);
    parent->addSubview(child);
    // Moves the parent without resizing it, so there is no change to share out.
    parent->setFrame(Rect(50, 50, 100, 100));
    EXPECT_EQ(child->frame(), Rect(10, 10, 10, 10));
    parent->setAutoresizesSubviews(false);
    // This time the width does grow by 100, and only the switch above keeps the child at its old
    // width.
    parent->setFrame(Rect(50, 50, 200, 100));
    EXPECT_EQ(child->frame(), Rect(10, 10, 10, 10));
    // Zero-length flexible parts share equally.
    EXPECT_EQ(View::autoresizedFrame(Rect(0, 0, 0, 0),
                  AutoresizingFlexibleLeftMargin | AutoresizingFlexibleWidth, Size(0, 0), Size(10, 0)),
        Rect(5, 0, 5, 0));
}

} // namespace
