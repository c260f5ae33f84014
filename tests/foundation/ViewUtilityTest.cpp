// Frame parts, grid centring, tree searches, fades and the animated sends on real views.
#include "foundation/ViewUtility.h"
#include "foundation/LayerUtility.h"
#include "foundation/Trampolines.h"
#include "platform/base/DeviceInfo.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace platform;

namespace {

// A view class of its own, with InnerPanel derived from it, so that searches by class can tell
// exact types, base types and plain views apart. The prefix searches also depend on how these
// classes are named.
class Panel : public View {
public:
    using View::View;
};
class InnerPanel : public Panel {
public:
    using Panel::Panel;
};

// Fixes the screen scale for each test and undoes the global state that views, the application and
// the device information share.
class ViewUtilityTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // Rounding depends on the scale, so tests start with a grid of whole points unless they
        // choose another.
        setScale(1);
    }
    // The settings changed here outlive a test object, so they are put back before the base class
    // finishes.
    void TearDown() override
    {
        View::setAnimationsEnabled(true);
        Transaction::flush();
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
        VirtualClockTest::TearDown();
    }
    static void setScale(float scale)
    {
        // Changes a copy of the current device information, so everything except the scale keeps
        // its value and the object installed before is not touched.
        auto info = std::make_shared<DeviceInfo>(*DeviceInfo::current());
        info->setScreenScale(scale);
        DeviceInfo::setCurrentForTesting(info);
    }
};

TEST_F(ViewUtilityTest, FrameSettersReplaceOnlyTheirPart)
{
    struct Case {
        const char* name;
        std::function<void(View*)> change;
        Rect expected;
    };
    // Each change starts from origin (10, 20) and size 40 by 30. Setting an edge moves the view
    // and keeps its size: a right edge at 100 gives x = 100 - 40 = 60, and a bottom edge at 100
    // gives y = 100 - 30 = 70.
    const std::vector<Case> cases {
        { "origin", [](View* v) { setFrameOrigin(v, Point(1, 2)); }, Rect(1, 2, 40, 30) },
        { "origin x", [](View* v) { setFrameOriginX(v, 7); }, Rect(7, 20, 40, 30) },
        { "origin y", [](View* v) { setFrameOriginY(v, 7); }, Rect(10, 7, 40, 30) },
        { "size", [](View* v) { setFrameSize(v, Size(5, 6)); }, Rect(10, 20, 5, 6) },
        { "width", [](View* v) { setFrameWidth(v, 5); }, Rect(10, 20, 5, 30) },
        { "height", [](View* v) { setFrameHeight(v, 5); }, Rect(10, 20, 40, 5) },
        { "right edge", [](View* v) { setRightEdge(v, 100); }, Rect(60, 20, 40, 30) },
        { "bottom edge", [](View* v) { setBottomEdge(v, 100); }, Rect(10, 70, 40, 30) },
        { "integral origin",
            [](View* v) {
                // The origin is rounded down, not to the nearest point or toward zero: 1.7 becomes
                // 1 and -0.5 becomes -1.
                setFrameOrigin(v, Point(1.7f, -0.5f));
                ensureIntegralOrigin(v);
            },
            Rect(1, -1, 40, 30) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view per case, so that one change cannot leak into the next.
        auto view = View::create(Rect(10, 20, 40, 30));
        c.change(view.get());
        EXPECT_EQ(view->frame(), c.expected) << c.name;
    }
    auto view = View::create(Rect(10, 20, 40, 30));
    // 10 + 40 across and 20 + 30 down both give 50.
    EXPECT_EQ(rightEdge(view.get()), 50);
    EXPECT_EQ(bottomEdge(view.get()), 50);
    EXPECT_EQ(frameWidth(nullptr), 0) << "a null view reads as 0";
    setFrameWidth(nullptr, 3); // and ignores setters
}

TEST_F(ViewUtilityTest, EdgeSettersUseTheBoundsUnderATransform)
{
    auto view = View::create(Rect(0, 0, 40, 30));
    view->setTransform(AffineTransform::makeScale(2, 2));
    // Confirms that the transform doubled the frame to 80 while the bounds stay 40 wide; without
    // that difference the check below would prove nothing.
    ASSERT_EQ(frameWidth(view.get()), 80);
    // 100 - 40 gives 60; subtracting the frame width would have given 20.
    setRightEdge(view.get(), 100);
    EXPECT_EQ(frameOriginX(view.get()), 60) << "the bounds width, not the wider frame, is subtracted";
}

TEST_F(ViewUtilityTest, CentringRoundsToTheScreenGrid)
{
    // The free space is (20 - 11) / 2 = 4.5. At scale 2 the grid has half points and 4.5 stays; at
    // scale 1 it is rounded up to 5.
    struct Case {
        float scale;
        float expected;
    };
    for (const Case c : { Case { 2, 4.5f }, Case { 1, 5 } }) {
        setScale(c.scale);
        auto parent = View::create(Rect(0, 0, 20, 20));
        // A bounds origin away from zero, as in a scrolled view, separates the functions that add
        // it from those that do not.
        parent->setBounds(Rect(100, 100, 20, 20));
        auto view = View::create(Rect(0, 0, 11, 11));
        parent->addSubview(view);
        centerHorizontally(view.get());
        EXPECT_EQ(frameOriginX(view.get()), c.expected) << "scale " << c.scale << ": bounds origin not added";
        // Unlike the horizontal form above, this one adds the parent's bounds origin, so at scale
        // 2 both coordinates become 104.5.
        centerInSuperview(view.get());
        EXPECT_EQ(view->frame(), Rect(100 + c.expected, 100 + c.expected, 11, 11)) << "scale " << c.scale;

        auto other = View::create(Rect(30, 40, 20, 20));
        // Centres on the frame of the other view, here 20 by 20 as well, so the same offset is
        // added to (30, 40).
        centerWith(view.get(), other.get());
        EXPECT_EQ(frameOrigin(view.get()), Point(30 + c.expected, 40 + c.expected)) << "scale " << c.scale;
    }
    auto lonely = View::create(Rect(3, 4, 11, 11));
    centerInSuperview(lonely.get());
    EXPECT_EQ(frameOrigin(lonely.get()), Point(3, 4)) << "without a superview nothing moves";
}

TEST_F(ViewUtilityTest, SizeToFitInWidthNeverGoesBelowZeroOrBeyondTheWidth)
{
    // Answers 300 by 40 whatever it is offered, which is wider than either width tried below, and
    // records each size it was asked about.
    class Wide : public View {
    public:
        using View::View;
        Size sizeThatFits(Size size) const override
        {
            asked.push_back(size);
            return Size(300, 40);
        }
        // Mutable because sizeThatFits is const but still has to record the question.
        mutable std::vector<Size> asked;
    };
    auto view = std::make_shared<Wide>(Rect(0, 0, 10, 10));
    // The view is asked with a width of 120 and its answer of 300 is cut back to 120; the height
    // of 40 is taken as given.
    sizeToFitInWidth(view.get(), 120);
    EXPECT_EQ(frameSize(view.get()), Size(120, 40));
    // A negative width becomes 0 before the view is asked, as the recorded sizes show.
    sizeToFitInWidth(view.get(), -5);
    EXPECT_EQ(frameSize(view.get()), Size(0, 40));
    EXPECT_EQ(view->asked, (std::vector<Size> { Size(120, 1024), Size(0, 1024) }));
}

TEST_F(ViewUtilityTest, SearchesUpTheTree)
{
    // The chain is a Panel holding a plain View holding an InnerPanel. Since an InnerPanel is also
    // a Panel, the innermost view shows whether a search counts its starting point.
    auto outer = std::make_shared<Panel>(Rect(0, 0, 100, 100));
    auto middle = View::create(Rect(0, 0, 50, 50));
    auto inner = std::make_shared<InnerPanel>(Rect(0, 0, 10, 10));
    outer->addSubview(middle);
    middle->addSubview(inner);

    EXPECT_EQ(nearestAncestorViewOfClass<InnerPanel>(inner.get()), inner.get()) << "the receiver counts";
    EXPECT_EQ(nearestAncestorViewOfClass<Panel>(middle.get()), outer.get());
    EXPECT_FALSE(isDescendantOfViewOfClass<InnerPanel>(inner.get())) << "the receiver does not count";
    EXPECT_TRUE(isDescendantOfViewOfClass<Panel>(inner.get()));
    // The starting view is a Panel too but is left out; only what lies above it is collected.
    EXPECT_EQ(ancestorViewsOfClass<Panel>(inner.get()), (std::vector<Panel*> { outer.get() }));
    // Nearest ancestor first.
    EXPECT_EQ(ancestorViews(inner.get()), (std::vector<View*> { middle.get(), outer.get() }));
    EXPECT_TRUE(ancestorViews(outer.get()).empty());
    // Every view matches this class, so getting the middle one proves that the search begins at
    // the superview.
    EXPECT_EQ(ts_firstAncestorOfClass<View>(inner.get()), middle.get());
    // The middle view is a plain View, whose name does not start with "Pan", so the search goes on
    // to the Panel above it.
    EXPECT_EQ(nearestAncestorViewOfClassWithPrefix(middle.get(), QStringLiteral("Pan")), outer.get());
    EXPECT_EQ(nearestAncestorViewOfClassWithPrefix(inner.get(), QStringLiteral("Inner")), inner.get());
    EXPECT_TRUE(ts_isDescendantOfView(inner.get(), outer.get()));
    EXPECT_FALSE(ts_isDescendantOfView(inner.get(), inner.get())) << "a view is not its own descendant";
    EXPECT_FALSE(ts_isDescendantOfView(outer.get(), inner.get()));
}

TEST_F(ViewUtilityTest, SearchesDownTheTreeArePreOrder)
{
    // The first subview is no Panel itself but contains one, while the second is a Panel directly
    // under the root. Depth-first and level-by-level searches would therefore return different
    // views.
    auto root = View::create(Rect(0, 0, 100, 100));
    auto first = View::create(Rect(0, 0, 10, 10));
    auto grandchild = std::make_shared<Panel>(Rect(0, 0, 5, 5));
    auto second = std::make_shared<Panel>(Rect(0, 0, 10, 10));
    root->addSubview(first);
    first->addSubview(grandchild);
    root->addSubview(second);

    EXPECT_EQ(ts_firstDescendantOfClass<Panel>(root.get()), grandchild.get())
        << "inside the first subview before the second subview";
    EXPECT_EQ(
        ts_descendantsOfClass<Panel>(root.get()), (std::vector<Panel*> { grandchild.get(), second.get() }));
    EXPECT_TRUE(ts_descendantsOfClass<InnerPanel>(root.get()).empty());
    EXPECT_TRUE(ts_descendantsOfClass<Panel>(second.get()).empty()) << "the receiver is excluded";
    // The search for the first match includes its starting view, unlike the search for all matches
    // just above.
    EXPECT_EQ(ts_firstDescendantOfClass<View>(root.get()), root.get()) << "the receiver comes first";

    auto scroll = ScrollView::create(Rect(0, 0, 10, 10));
    auto hidden = ScrollView::create(Rect(0, 0, 10, 10));
    // Both the hidden scroll view and the one of zero width come earlier in the walk than the
    // visible one, so they have to be skipped for the last check to hold.
    hidden->setHidden(true);
    auto empty = ScrollView::create(Rect(0, 0, 0, 10));
    first->addSubview(hidden);
    first->addSubview(empty);
    second->addSubview(scroll);
    EXPECT_EQ(ts_firstDisplayedScrollView(root.get()), scroll.get());
}

TEST_F(ViewUtilityTest, RecursiveDescriptionIndentsTwoSpacesPerLevel)
{
    auto root = View::create(Rect(0, 0, 100, 100));
    auto child = View::create(Rect(1, 2, 3, 4));
    auto grandchild = View::create(Rect(0, 0, 1, 1));
    root->addSubview(child);
    child->addSubview(grandchild);
    const QStringList lines = ts_recursiveDescription(root.get()).split(QLatin1Char('\n'));
    // Three views give exactly three lines, so there is no newline after the last one. The ASSERT
    // also protects the indexing below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], root->description());
    EXPECT_EQ(lines[1], QStringLiteral("  ") + child->description());
    EXPECT_EQ(lines[2], QStringLiteral("    ") + grandchild->description());

    auto layer = Layer::create();
    layer->addSublayer(Layer::create());
    // QStringList::value returns an empty string when the index is out of range, so too few lines
    // fail the comparison instead of reading past the end.
    EXPECT_EQ(ts_recursiveDescription(layer.get()).split(QLatin1Char('\n')).value(1),
        QStringLiteral("  ") + layer->sublayers()[0]->description());
}

TEST_F(ViewUtilityTest, LayerTreeWalkIsPreOrderAndALayerIsItsOwnDescendant)
{
    auto root = Layer::create();
    auto a = Layer::create();
    auto a1 = Layer::create();
    auto b = Layer::create();
    root->addSublayer(a);
    a->addSublayer(a1);
    root->addSublayer(b);
    std::vector<Layer*> seen;
    ts_performOnLayerTree(root.get(), [&](Layer* l) { seen.push_back(l); });
    // Each layer comes before its sublayers, and the whole branch under a is visited before b.
    EXPECT_EQ(seen, (std::vector<Layer*> { root.get(), a.get(), a1.get(), b.get() }));
    EXPECT_TRUE(ts_isDescendantOfLayer(a1.get(), root.get()));
    // Differs from the view version, where a view does not count as its own descendant.
    EXPECT_TRUE(ts_isDescendantOfLayer(a1.get(), a1.get()));
    EXPECT_FALSE(ts_isDescendantOfLayer(b.get(), a.get()));
}

TEST_F(ViewUtilityTest, ScreenSizeFollowsALandscapeRoot)
{
    auto window = Window::create(Rect(0, 0, 768, 1024));
    window->makeKeyAndVisible();
    auto controller = std::make_shared<ViewController>();
    window->setRootViewController(controller);
    EXPECT_EQ(rootView(), controller->view());
    EXPECT_EQ(screenSize(), Size(768, 1024));
    // A quarter turn of the root view swaps the sides, so 768 by 1024 reads as 1024 by 768.
    controller->view()->setTransform(AffineTransform::makeRotation(std::numbers::pi_v<float> / 2));
    EXPECT_EQ(screenSize(), Size(1024, 768));
    controller->view()->setTransform(AffineTransform::makeRotation(std::numbers::pi_v<float>));
    EXPECT_EQ(screenSize(), Size(768, 1024)) << "upside down is still portrait";
}

TEST_F(ViewUtilityTest, StatusBarAlertsAndTheEditingField)
{
    auto window = Window::create(Rect(0, 0, 768, 1024));
    window->makeKeyAndVisible();
    // With the default orientation first, then turned, so that the two readings can be compared.
    EXPECT_EQ(ts_statusBarHeight(), Screen::kStatusBarHeight);
    Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(ts_statusBarHeight(), Screen::kStatusBarHeight) << "the frame is turned, the height is not";

    EXPECT_FALSE(ts_isShowingAlertViewOrActionSheet());
    auto alert = AlertView::create(
        QStringLiteral("Title"), QStringLiteral("Message"), nullptr, QStringLiteral("OK"));
    alert->show();
    EXPECT_TRUE(ts_isShowingAlertViewOrActionSheet());
    alert->dismissWithClickedButtonIndex(0, false);
    // The dismissal is not animated, but pending changes are committed before the state is read
    // again.
    Transaction::flush();
    EXPECT_FALSE(ts_isShowingAlertViewOrActionSheet());

    auto field = TextField::create(Rect(0, 0, 100, 30));
    auto plain = View::create(Rect(0, 40, 100, 30));
    window->addSubview(field);
    window->addSubview(plain);
    // Both views are in the window but neither is being edited yet, so there is nothing to find.
    EXPECT_EQ(firstResponderTextSubview(window.get()), nullptr);
    // The rest depends on the field having taken the focus, so a refusal ends the test here.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(firstResponderTextSubview(window.get()), field.get());
    EXPECT_EQ(firstResponderTextSubview(plain.get()), nullptr) << "only inside the view asked";
}

TEST_F(ViewUtilityTest, NonIntegralOriginsAreMarkedUntilAligned)
{
    // At scale 2 the grid step is half a point, so 20.2 lies off it.
    setScale(2);
    auto window = Window::create(Rect(0, 0, 320, 480));
    // The origin is taken in the view's own space into the window's, so this one lands at x 20.2.
    auto view = View::create(Rect(10.1f, 10, 50, 50));
    window->addSubview(view);
    markAndLogViewsWithNonIntegralOrigins(window.get());
    // The marker is a subview found by its tag. The raw pointer stays usable below because the
    // view keeps the marker and hides it instead of removing it.
    View* marker = view->viewWithTag(kTSNonIntegralOriginMarkerTag);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->isHidden());
    // The marker covers the view completely.
    EXPECT_EQ(marker->frame(), view->bounds());

    setFrameOriginX(view.get(), 10.25f); // lands at 20.5: a half point is on a scale-2 screen's grid
    // The second pass finds the origin aligned and hides the marker made by the first.
    markAndLogViewsWithNonIntegralOrigins(window.get());
    EXPECT_TRUE(marker->isHidden());
    EXPECT_EQ(view->subviews().size(), 1u) << "the marker is reused";
}

// Puts a visible window on screen so that fades can be followed on the virtual clock, from the
// value set on a view to the value shown.
class ViewFadeTest : public ViewUtilityTest {
protected:
    void SetUp() override
    {
        ViewUtilityTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        // Commits the window's own set-up first, apart from the changes the tests animate.
        Transaction::flush();
    }
    // The view's alpha takes its final value as soon as it is set; the presentation layer holds
    // the value on screen at the current moment of the animation.
    static float shownAlpha(const View& v) { return v.layer()->presentationLayer()->opacity(); }
    std::shared_ptr<Window> window;
};

TEST_F(ViewFadeTest, AddingAnimatedFadesInToTheViewsOwnAlpha)
{
    auto view = View::create(Rect(0, 0, 10, 10));
    // The fade must end at this value and not at full opacity.
    view->setAlpha(0.5f);
    addSubviewAnimated(window.get(), view, 1.0);
    EXPECT_EQ(view->superview(), window.get());
    // The model value is already final although nothing has been shown yet.
    EXPECT_FLOAT_EQ(view->alpha(), 0.5f);
    Transaction::flush();
    EXPECT_NEAR(shownAlpha(*view), 0, 0.01) << "it starts invisible";
    advance(0.5);
    // Wide limits halfway through: the value must be on its way between 0 and 0.5, whatever the
    // exact curve.
    EXPECT_GT(shownAlpha(*view), 0.05f);
    EXPECT_LT(shownAlpha(*view), 0.45f);
    // Brings the total to 1.5 seconds, well past the end of the one-second fade.
    advance(1.0);
    EXPECT_NEAR(shownAlpha(*view), 0.5f, 0.01);
}

TEST_F(ViewFadeTest, RemovingAnimatedRemovesThenCallsBackAlsoWhenInterrupted)
{
    // The same promise is checked twice: once with the fade running to its end and once with its
    // animations taken away early.
    for (const bool interrupt : { false, true }) {
        auto view = View::create(Rect(0, 0, 10, 10));
        window->addSubview(view);
        Transaction::flush();
        std::vector<QString> log;
        // Watches the view without keeping it alive. The callback logs "removed" only if the view
        // still exists and has no superview, so it must run after the removal and before the last
        // reference goes.
        std::weak_ptr<View> weak = view;
        removeFromSuperviewAnimated(view, 1.0,
            [&] { log.push_back(weak.lock() && !weak.lock()->superview() ? "removed" : "still there"); });
        view.reset();
        ASSERT_FALSE(weak.expired()) << "held until the fade ends";
        Transaction::flush();
        if (interrupt)
            weak.lock()->layer()->removeAllAnimations();
        else
            advance(0.5);
        // An interrupted fade may call back at once, so an early entry is accepted in that case
        // alone.
        EXPECT_TRUE(log.empty() || interrupt) << "not before the end";
        advance(1.0);
        // Runs any callback still queued. It has to arrive within this pass of the loop, because
        // it refers to the local log.
        testsupport::pumpEvents();
        // Exactly one entry: the callback runs in both cases and is not repeated.
        EXPECT_EQ(log, (std::vector<QString> { "removed" })) << (interrupt ? "interrupted" : "finished");
    }
}

TEST_F(ViewFadeTest, TheStandardAnimationIsALongerSpringThatNeverOvershoots)
{
    auto view = View::create(Rect(0, 0, 10, 10));
    window->addSubview(view);
    Transaction::flush();
    bool finished = false;
    ts_animateWithDuration(
        0.6, [&] { view->setAlpha(0); }, [&](bool done) { finished = done; });
    // Setting alpha is animated as the layer's opacity, so that is the key to look under.
    const auto animation = view->layer()->animationForKey(QStringLiteral("opacity"));
    ASSERT_NE(animation, nullptr);
    // 0.6 × 5/3 = 1.0 second.
    EXPECT_NEAR(animation->duration(), 1.0, 1e-9); // 5/3 of the duration
    ASSERT_TRUE(animation->timingFunction().has_value());
    EXPECT_TRUE(animation->timingFunction()->isSpring());
    Transaction::flush();
    // Most of the change comes early, and the value never passes its end.
    advance(0.3);
    // After 0.3 of 1.0 second a linear fade from 1 would still show 0.7.
    EXPECT_LT(shownAlpha(*view), 0.2f);
    EXPECT_GE(shownAlpha(*view), 0.0f);
    // 0.3 + 0.8 = 1.1 seconds, just past the end, so the completion must have run.
    advance(0.8);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(shownAlpha(*view), 0.0f);
}

TEST_F(ViewFadeTest, AnimatedSendsAnimateTheirReceiver)
{
    TSViewAnimationHooks::install(nullptr); // the views' own hooks
    static const Action<void(float)> kFade("fadeTo:");
    auto view = View::create(Rect(0, 0, 10, 10));
    window->addSubview(view);
    Transaction::flush();
    // Captures a raw pointer because the view stores the handler; a shared_ptr would keep the view
    // alive through itself.
    view->handle(kFade, [v = view.get()](float alpha) { v->setAlpha(alpha); });

    // The value after the action is passed on to the handler, which changes the alpha inside the
    // animation.
    ts_animateWithDuration(view.get(), 1.0, kFade, 0.0f);
    EXPECT_EQ(view->alpha(), 0);
    Transaction::flush();
    advance(0.5);
    EXPECT_GT(shownAlpha(*view), 0.05f);
    EXPECT_LT(shownAlpha(*view), 0.95f);

    auto other = View::create(Rect(0, 0, 10, 10));
    window->addSubview(other);
    // Commits the new view first, so an animation found below could only come from the send.
    Transaction::flush();
    other->handle(kFade, [v = other.get()](float alpha) { v->setAlpha(alpha); });
    ts_dontAnimate(other.get(), kFade, 0.0f);
    // The alpha change left no animation on the layer.
    EXPECT_TRUE(other->layer()->animationKeys().empty());
    // The switch was on before the send and has to be on again afterwards.
    EXPECT_TRUE(View::areAnimationsEnabled());
}

} // namespace
