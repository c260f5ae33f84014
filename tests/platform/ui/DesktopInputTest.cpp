// The desktop's own input as the gestures it stands for: Escape and the back gesture step back
// through the responders in front, the arrow and page keys and the wheel turn pages or scroll.
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Feeds keys, wheel turns and wheel pinches to the shared application and checks who is asked to
// respond, in what order, and what scrolls or zooms. The test views and the controller append to
// one common list before they answer, so it shows the path a request took, including those who
// declined. That list outlives a single test, so SetUp() empties it, and tests clear it between
// steps. The view "inner" lies inside "outer", which lies in the controller's view; requests climb
// in that order until one of them accepts.
QStringList asked;

// Answers the page turns and escapes it is told to, and notes every one it is asked.
class AnsweringView : public View {
public:
    AnsweringView(const QString& name, const Rect& frame)
        : View(frame)
        , name_(name)
    {
    }
    // The directions this view accepts. Left empty, as it is for "inner" throughout, the view
    // declines every page turn and the request moves on to its parent.
    std::vector<AccessibilityScrollDirection> scrolls;
    bool escapes = false;
    // Notes the raw number before deciding, so a refusal is visible too. In the expected lists 5
    // is Next, 6 Previous, 7 First, 8 Last and 2 Left.
    bool accessibilityScroll(std::int32_t direction) override
    {
        asked << QStringLiteral("%1 scroll %2").arg(name_).arg(direction);
        return std::find(scrolls.begin(), scrolls.end(), AccessibilityScrollDirection(direction))
            != scrolls.end();
    }
    bool accessibilityPerformEscape() override
    {
        asked << name_ + QStringLiteral(" escape");
        return escapes;
    }

private:
    QString name_;
};

class EscapingController : public ViewController {
public:
    // Accepts by default, which makes the controller the end of the climb when both views decline.
    bool escapes = true;
    bool accessibilityPerformEscape() override
    {
        asked << QStringLiteral("controller escape");
        return escapes;
    }
};

class DesktopInputTest : public ::testing::Test {
protected:
    // "outer" fills the 400 by 400 window and "inner" covers 100 to 300 on both axes. A point such
    // as (350, 350) therefore reaches "outer" alone, while (150, 150) reaches "inner" first.
    void SetUp() override
    {
        asked.clear();
        window = Window::create(Rect(0, 0, 400, 400));
        controller = std::make_shared<EscapingController>();
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        outer = std::make_shared<AnsweringView>(QStringLiteral("outer"), Rect(0, 0, 400, 400));
        inner = std::make_shared<AnsweringView>(QStringLiteral("inner"), Rect(100, 100, 200, 200));
        controller->view()->addSubview(outer);
        outer->addSubview(inner);
    }
    void TearDown() override { Application::resetForTesting(); }
    // Goes through sendEvent() rather than calling the escape or page methods, so the mapping from
    // key and modifiers to a request is tested as well.
    static void press(char16_t key, std::uint32_t modifiers = KeyModifierNone)
    {
        Event event = Event::keyEvent(QString(QChar(key)), modifiers, true, 0);
        Application::shared().sendEvent(event);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<EscapingController> controller;
    std::shared_ptr<AnsweringView> outer;
    std::shared_ptr<AnsweringView> inner;
};

TEST_F(DesktopInputTest, EscapeAsksFromTheViewInFrontUpToItsController)
{
    press(kKeyInputEscape);
    EXPECT_EQ(asked, QStringList({ "inner escape", "outer escape", "controller escape" }));

    asked.clear();
    // With "outer" accepting, the climb stops there and the controller, which would also accept,
    // is not asked.
    outer->escapes = true;
    EXPECT_TRUE(Application::shared().performEscape());
    EXPECT_EQ(asked, QStringList({ "inner escape", "outer escape" }))
        << "the nearest that steps back ends it";

    asked.clear();
    press(kKeyInputLeftArrow, KeyModifierAlternate);
    EXPECT_EQ(asked, QStringList({ "inner escape", "outer escape" })) << "Alt+Left is the back gesture";

    // Now nobody accepts, so performEscape() returns false after asking. The ignored case below
    // returns false as well; the empty list is what tells the two apart.
    outer->escapes = false;
    controller->escapes = false;
    EXPECT_FALSE(Application::shared().performEscape());
    Application::shared().beginIgnoringInteractionEvents();
    asked.clear();
    EXPECT_FALSE(Application::shared().performEscape());
    EXPECT_TRUE(asked.isEmpty()) << "nothing steps back while interaction is ignored";
    // Ends the ignoring begun above, so that the calls stay paired.
    Application::shared().endIgnoringInteractionEvents();
}

TEST_F(DesktopInputTest, ArrowAndPageKeysTurnPagesAsASwipeDoes)
{
    struct Row {
        const char* name;
        char16_t key;
        std::uint32_t modifiers;
        QStringList expected;
    };
    // Each row lists "inner" before "outer" because "inner" declines and "outer" accepts. The row
    // with Control expects an empty list: nobody is even asked.
    const std::vector<Row> rows {
        { "right arrow reads on", kKeyInputRightArrow, 0, { "inner scroll 5", "outer scroll 5" } },
        { "page down reads on", kKeyInputPageDown, 0, { "inner scroll 5", "outer scroll 5" } },
        { "up arrow goes back", kKeyInputUpArrow, 0, { "inner scroll 6", "outer scroll 6" } },
        { "page up goes back", kKeyInputPageUp, 0, { "inner scroll 6", "outer scroll 6" } },
        { "with Control it is a shortcut", kKeyInputRightArrow, KeyModifierControl, {} },
        // Home and End go to the ends, and nothing turns a single page in their place.
        { "home goes to the first page", kKeyInputHome, 0, { "inner scroll 7", "outer scroll 7" } },
        { "end goes to the last page", kKeyInputEnd, 0, { "inner scroll 8", "outer scroll 8" } },
    };
    // First and Last must be accepted here, or the Home and End rows would not end at "outer"
    // after a single pass.
    outer->scrolls = { AccessibilityScrollDirection::Next, AccessibilityScrollDirection::Previous,
        AccessibilityScrollDirection::First, AccessibilityScrollDirection::Last };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        asked.clear();
        press(row.key, row.modifiers);
        EXPECT_EQ(asked, row.expected);
    }

    // A responder that knows only the sideways swipe gets the swipe of the same sense.
    outer->scrolls = { AccessibilityScrollDirection::Left };
    asked.clear();
    // The whole chain is asked for Next (5) first, and only when both views decline is it asked
    // again for Left (2), which "outer" accepts.
    EXPECT_TRUE(Application::shared().performPageScroll(AccessibilityScrollDirection::Next));
    EXPECT_EQ(asked, QStringList({ "inner scroll 5", "outer scroll 5", "inner scroll 2", "outer scroll 2" }));
}

TEST_F(DesktopInputTest, TheWheelScrollsWhatScrollsAndOtherwiseTurnsAPagePerNotch)
{
    auto scroller = ScrollView::create(Rect(0, 0, 100, 100));
    // Content 300 high in a view 100 high leaves a greatest offset of 300 - 100 = 200.
    scroller->setContentSize(Size(100, 300));
    inner->addSubview(scroller);
    auto& app = Application::shared();
    const Point overScroller(150, 150);
    const Point overPage(350, 350);

    // The second argument is the distance to scroll and the third the turn in notches. A negative
    // distance raises the offset, here from 0 to 48.
    app.handleWheel(overScroller, Point(0, -48), Point(0, -1));
    EXPECT_EQ(scroller->contentOffset(), Point(0, 48)) << "towards oneself scrolls down";
    // 48 + 480 would be 528, which is held at 200. Part of the distance was still used, so no page
    // turn is asked for.
    app.handleWheel(overScroller, Point(0, -480), Point(0, -10));
    EXPECT_EQ(scroller->contentOffset(), Point(0, 200)) << "no further than the end";
    EXPECT_TRUE(asked.isEmpty());

    outer->scrolls = { AccessibilityScrollDirection::Next, AccessibilityScrollDirection::Previous };
    app.handleWheel(overPage, Point(0, -24), Point(0, -0.5f));
    EXPECT_TRUE(asked.isEmpty()) << "half a notch turns nothing yet";
    // The two halves add up to one full notch, which asks for one page turn. The pointer is
    // outside "inner", so the climb starts at "outer".
    app.handleWheel(overPage, Point(0, -24), Point(0, -0.5f));
    EXPECT_EQ(asked, QStringList({ "outer scroll 5" }));
    asked.clear();
    // The offset is already 200 and cannot grow, so the notch passes to the page turn, starting
    // from "inner", which holds the scroll view.
    app.handleWheel(overScroller, Point(0, -48), Point(0, -1));
    EXPECT_EQ(asked, QStringList({ "inner scroll 5", "outer scroll 5" }))
        << "a scroll view at its end lets the page turn";
    asked.clear();
    app.handleWheel(overPage, Point(0, 48), Point(0, 1));
    EXPECT_EQ(asked, QStringList({ "outer scroll 6" }));
}

class ZoomingDelegate : public ScrollViewDelegate {
public:
    // Names the view to be scaled; zoomView has to be set before the first pinch.
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
    std::shared_ptr<View> zoomView;
};

// The zoom after each step is a power of the scale for one notch: 1 gives the first power, 2 more
// the third, and two halves back the second. The arithmetic holds as long as the third power stays
// below the maximum of 4.
TEST_F(DesktopInputTest, TheWheelWithControlPinchesWhatIsUnderThePointer)
{
    auto scroller = ScrollView::create(Rect(0, 0, 200, 200));
    auto delegate = std::make_shared<ZoomingDelegate>();
    // The zoomed view fills the scroll view, which covers 100 to 300 in the window, so the pointer
    // at (200, 200) is at its centre.
    delegate->zoomView = View::create(Rect(0, 0, 200, 200));
    scroller->addSubview(delegate->zoomView);
    scroller->setDelegate(delegate);
    scroller->setMinimumZoomScale(0.5f);
    scroller->setMaximumZoomScale(4);
    inner->addSubview(scroller);
    auto& app = Application::shared();
    const Point over(200, 200);
    const float notch = Application::kWheelPinchScale;

    app.handleWheelPinch(over, 1);
    // The comparison allows 0.01 because the zoom comes from the movement of simulated fingers and
    // need not match the factor exactly.
    EXPECT_NEAR(scroller->zoomScale(), notch, 0.01) << "a notch away from oneself zooms in";
    app.handleWheelPinch(over, 2);
    EXPECT_NEAR(scroller->zoomScale(), notch * notch * notch, 0.01) << "each notch of a turn counts";
    app.handleWheelPinch(over, -0.5f);
    EXPECT_NEAR(scroller->zoomScale(), notch * notch * notch, 0.01) << "half a notch zooms nothing yet";
    // This half completes the notch begun by the one before it, and only then does the zoom step
    // back from the third power to the second.
    app.handleWheelPinch(over, -0.5f);
    EXPECT_NEAR(scroller->zoomScale(), notch * notch, 0.01) << "towards oneself zooms out";
    EXPECT_TRUE(app.activeTouches().empty()) << "the pinch's fingers lift";
    EXPECT_TRUE(asked.isEmpty()) << "the pinch turns no page";

    // A click right after the pinch is a first tap, and while it is down the wheel pinches nothing.
    app.handleTouchInput(*window, { { 0, TouchPhase::Began, over } });
    ASSERT_EQ(app.activeTouches().size(), 1U);
    // A count of 1 shows that the pinch's own touches were not taken for an earlier tap at the
    // same place.
    EXPECT_EQ(app.activeTouches().front()->tapCount(), 1);
    app.handleWheelPinch(over, 1);
    EXPECT_NEAR(scroller->zoomScale(), notch * notch, 0.01);
    // The finger has to lift before the last check, since a touch still down would by itself stop
    // the pinch and the check would prove nothing about the view under it.
    app.handleTouchInput(*window, { { 0, TouchPhase::Ended, over } });

    // Over a view with nothing to zoom the pinch changes nothing and leaves no finger behind.
    app.handleWheelPinch(Point(20, 20), 1);
    EXPECT_TRUE(app.activeTouches().empty());
    EXPECT_NEAR(scroller->zoomScale(), notch * notch, 0.01);
}

} // namespace
