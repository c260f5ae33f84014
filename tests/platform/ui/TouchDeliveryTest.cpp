// Touches reaching views and the recognizers of their ancestors; the interaction counter.
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Writes a line such as "inner began 1" for each phase, with the number of touches delivered
// together. The views and recognizers of a test share one log, which shows the order among them.
// The handlers do not call the base class, so a touch climbs no further than this view. The log is
// not owned and must outlive the view.
class TouchView : public View {
public:
    TouchView(QString name, QStringList* log, const Rect& frame)
        : View(frame)
        , name_(std::move(name))
        , log_(log)
    {
    }
    void touchesBegan(const TouchSet& t, const Event&) override { record("began", t); }
    void touchesMoved(const TouchSet& t, const Event&) override { record("moved", t); }
    void touchesEnded(const TouchSet& t, const Event&) override { record("ended", t); }
    void touchesCancelled(const TouchSet& t, const Event&) override { record("cancelled", t); }
    // Grows in step with tapCounts: one entry per touch and phase, so a simple tap adds two, for
    // its beginning and its end.
    std::vector<Point> locations;
    std::vector<int> tapCounts;

private:
    void record(const char* what, const TouchSet& touches)
    {
        *log_ << QStringLiteral("%1 %2 %3").arg(name_, QLatin1String(what)).arg(touches.size());
        for (const auto& t : touches) {
            locations.push_back(t->locationInView(this));
            tapCounts.push_back(t->tapCount());
        }
    }
    QString name_;
    QStringList* log_;
};

// A stand-in recognizer: recognizes when told to (or after `recognizeAfterMoves` moves).
class FakeRecognizer : public GestureRecognizerBase {
public:
    FakeRecognizer(QString name, QStringList* log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    // A recognizer that says no here hears nothing of the touch, neither its beginning nor its
    // end.
    bool acceptsTouch(Touch&, const Event&) override { return accepts; }
    bool wantsTouches() const override { return !failed; }
    bool hasRecognized() const override { return recognized; }
    // Decides what recognition does to the view's touches: with true they are cancelled, with
    // false they go on.
    bool cancelsTouchesInView() const override { return cancels; }
    void touchesBegan(const TouchSet& t, const Event&) override
    {
        *log_ << name_ + " began " + QString::number(t.size());
    }
    void touchesMoved(const TouchSet&, const Event&) override
    {
        *log_ << name_ + " moved";
        // The count goes up before it is compared, so 1 means the first move. The default of -1 is
        // not reached by a count that rises from 0. Once set, the flag stays on.
        if (++moves == recognizeAfterMoves)
            recognized = true;
    }
    void touchesEnded(const TouchSet&, const Event&) override { *log_ << name_ + " ended"; }
    void touchesCancelled(const TouchSet&, const Event&) override { *log_ << name_ + " cancelled"; }
    bool accepts = true;
    bool failed = false;
    bool recognized = false;
    bool cancels = true;
    int moves = 0;
    int recognizeAfterMoves = -1;

private:
    QString name_;
    QStringList* log_;
};

// Two nested views in a 320 x 480 window: outer covers 0 to 300 both ways and inner 100 to 200. So
// (150, 150) hits inner and (10, 10) hits outer. Touches are told apart by the number given to
// send.
class TouchDeliveryTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        outer = std::make_shared<TouchView>("outer", &log, Rect(0, 0, 300, 300));
        // The frame is in outer's coordinates, but outer is at the origin, so the same numbers
        // hold in the window.
        inner = std::make_shared<TouchView>("inner", &log, Rect(100, 100, 100, 100));
        window->addSubview(outer);
        outer->addSubview(inner);
    }
    void TearDown() override
    {
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Declared before the views, so it is destroyed after them: they keep a plain pointer to it.
    QStringList log;
    std::shared_ptr<Window> window;
    std::shared_ptr<TouchView> outer, inner;
};

TEST_F(TouchDeliveryTest, TheHitViewGetsEveryPhaseInItsOwnCoordinates)
{
    send(1, TouchPhase::Began, Point(110, 120));
    send(1, TouchPhase::Moved, Point(250, 250)); // leaves the view: still its touch
    send(1, TouchPhase::Ended, Point(250, 250));
    EXPECT_EQ(log, QStringList({ "inner began 1", "inner moved 1", "inner ended 1" }));
    // Stops here if a phase is missing, before the entries are read by index.
    ASSERT_EQ(inner->locations.size(), 3u);
    EXPECT_EQ(inner->locations[0], Point(10, 20));
    // Inner starts at (100, 100), so (250, 250) in the window is (150, 150) in the view, outside
    // its 100 x 100 bounds yet still delivered to it.
    EXPECT_EQ(inner->locations[1], Point(150, 150));
    EXPECT_TRUE(Application::shared().activeTouches().empty());
}

TEST_F(TouchDeliveryTest, SeveralTouchesAtOnceGoToTheirOwnViews)
{
    // Needed for touch 3 below, which lands on inner while touch 1 is still down.
    inner->setMultipleTouchEnabled(true);
    // One event with two touches is split by view: each view is handed a set with just its own
    // touch.
    send({ { 1, TouchPhase::Began, Point(110, 110) }, { 2, TouchPhase::Began, Point(10, 10) } });
    EXPECT_EQ(log, QStringList({ "inner began 1", "outer began 1" }));
    log.clear();
    // Only touch 2 moves: touch 1 is stationary and nobody hears of it.
    send(2, TouchPhase::Moved, Point(20, 20));
    EXPECT_EQ(log, QStringList({ "outer moved 1" }));
    log.clear();
    // Both touches belong to inner, but their phases differ, so they come as two calls, the new
    // touch before the moved one.
    send({ { 3, TouchPhase::Began, Point(150, 150) }, { 1, TouchPhase::Moved, Point(120, 120) } });
    EXPECT_EQ(log, QStringList({ "inner began 1", "inner moved 1" }));
    // None of the three has ended.
    EXPECT_EQ(Application::shared().activeTouches().size(), 3u);
}

TEST_F(TouchDeliveryTest, SingleTouchViewsSeeTheFirstTouchAndExclusiveViewsBlockOthers)
{
    auto recognizer = std::make_shared<FakeRecognizer>("r", &log);
    recognizer->cancels = false;
    inner->addGestureRecognizer(recognizer);
    send(1, TouchPhase::Began, Point(110, 110));
    send(2, TouchPhase::Began, Point(150, 150)); // inner takes one touch only
    // The limit to one touch holds for the view's own handlers and not for its recognizers: the
    // second touch reaches "r" but not inner.
    EXPECT_EQ(log, QStringList({ "r began 1", "inner began 1", "r began 1" }));
    send(1, TouchPhase::Ended, Point(110, 110));
    // Both fingers are up before the next part, so no touch still being tracked can block the new
    // ones.
    send(2, TouchPhase::Ended, Point(150, 150));
    log.clear();

    inner->removeGestureRecognizer(recognizer.get());
    inner->setExclusiveTouch(true);
    send(1, TouchPhase::Began, Point(110, 110));
    send(2, TouchPhase::Began, Point(10, 10)); // outer is blocked while inner tracks
    send(1, TouchPhase::Ended, Point(110, 110));
    send(3, TouchPhase::Began, Point(20, 20));
    send(4, TouchPhase::Began, Point(150, 150)); // inner waits while outer tracks
    // Touch 2 found inner exclusive and was dropped, so it does not hold anything back later.
    // Touch 3 reached outer after inner was done. Touch 4 was kept from inner, which will not
    // share the screen with outer's touch.
    EXPECT_EQ(log, QStringList({ "inner began 1", "inner ended 1", "outer began 1" }));
}

TEST_F(TouchDeliveryTest, UnhandledTouchesClimbTheResponderChain)
{
    auto plain = View::create(Rect(0, 0, 50, 50));
    // The plain view covers 100 to 150 in the window, so the touch hits it and not inner. It
    // handles no touches, and its superview gets them instead.
    inner->addSubview(plain);
    send(1, TouchPhase::Began, Point(105, 105));
    EXPECT_EQ(log, QStringList({ "inner began 1" }));
}

TEST_F(TouchDeliveryTest, TapCountGrowsForQuickTapsInOnePlace)
{
    // The taps are 0.1 seconds apart in one place, so they count as one series; the clock moves
    // only when the test advances it.
    for (int i = 0; i < 3; ++i) {
        send(1, TouchPhase::Began, Point(150, 150));
        send(1, TouchPhase::Ended, Point(150, 150));
        advance(0.1);
    }
    advance(1);
    send(1, TouchPhase::Began, Point(150, 150));
    // A touch keeps its count from beginning to end, so the numbers come in pairs. After the pause
    // of more than a second the last touch starts again at 1.
    EXPECT_EQ(inner->tapCounts, (std::vector<int> { 1, 1, 2, 2, 3, 3, 1 }));
}

TEST_F(TouchDeliveryTest, RecognizersOfAncestorsSeeTouchesFirst)
{
    auto onInner = std::make_shared<FakeRecognizer>("r-inner", &log);
    auto onOuter = std::make_shared<FakeRecognizer>("r-outer", &log);
    auto refusing = std::make_shared<FakeRecognizer>("r-refusing", &log);
    refusing->accepts = false;
    outer->addGestureRecognizer(onOuter);
    inner->addGestureRecognizer(onInner);
    // On the window, so it is an ancestor of the touched view like the others; it stays out of the
    // log purely because it refuses.
    window->addGestureRecognizer(refusing);
    EXPECT_EQ(onInner->view(), inner.get());
    send(1, TouchPhase::Began, Point(150, 150));
    send(1, TouchPhase::Ended, Point(150, 150));
    // In each phase the recognizer nearest the touched view comes first, then those further out,
    // and the view itself comes last.
    EXPECT_EQ(log,
        QStringList({ "r-inner began 1", "r-outer began 1", "inner began 1", "r-inner ended", "r-outer ended",
            "inner ended 1" }));
    // A touch on outer only reaches outer's recognizer.
    log.clear();
    send(2, TouchPhase::Began, Point(10, 10));
    EXPECT_EQ(log, QStringList({ "r-outer began 1", "outer began 1" }));
}

TEST_F(TouchDeliveryTest, RecognitionCancelsTheViewsTouchesUnlessTold)
{
    auto recognizer = std::make_shared<FakeRecognizer>("pan", &log);
    recognizer->recognizeAfterMoves = 1;
    outer->addGestureRecognizer(recognizer);
    send(1, TouchPhase::Began, Point(150, 150));
    send(1, TouchPhase::Moved, Point(160, 150));
    send(1, TouchPhase::Moved, Point(170, 150));
    send(1, TouchPhase::Ended, Point(170, 150));
    // The first move goes to the recognizer, which recognizes, and the view gets a cancellation in
    // place of that move. From then on the touch is over for the view, which hears of no further
    // move or end, while the recognizer follows it to the end.
    EXPECT_EQ(log,
        QStringList(
            { "pan began 1", "inner began 1", "pan moved", "inner cancelled 1", "pan moved", "pan ended" }));

    log.clear();
    auto keeping = std::make_shared<FakeRecognizer>("keep", &log);
    keeping->recognizeAfterMoves = 1;
    keeping->cancels = false;
    // The first recognizer stays recognized for good, so the second part needs a new one and this
    // one out of the way. Removing it also clears its link to the view.
    outer->removeGestureRecognizer(recognizer.get());
    EXPECT_EQ(recognizer->view(), nullptr);
    outer->addGestureRecognizer(keeping);
    send(2, TouchPhase::Began, Point(150, 150));
    send(2, TouchPhase::Moved, Point(160, 150));
    send(2, TouchPhase::Ended, Point(160, 150));
    // With cancelling off, recognition leaves the view alone: it gets the move that caused the
    // recognition, and the end too.
    EXPECT_EQ(log,
        QStringList({ "keep began 1", "inner began 1", "keep moved", "inner moved 1", "keep ended",
            "inner ended 1" }));
}

TEST_F(TouchDeliveryTest, RecognitionOnATimerCancelsThroughTheApplication)
{
    auto press = std::make_shared<FakeRecognizer>("press", &log);
    inner->addGestureRecognizer(press);
    send(1, TouchPhase::Began, Point(150, 150));
    // The flag is set before the application is told, so hasRecognized already answers true when
    // it acts on the news.
    press->recognized = true;
    Application::shared().gestureRecognizerDidRecognize(*press);
    send(1, TouchPhase::Ended, Point(150, 150));
    // The cancellation comes from the call itself, with no move to trigger it. The later end
    // reaches just the recognizer.
    EXPECT_EQ(log, QStringList({ "press began 1", "inner began 1", "inner cancelled 1", "press ended" }));
}

TEST_F(TouchDeliveryTest, IgnoringInteractionDropsNewTouchesButLetsOldOnesEnd)
{
    auto& app = Application::shared();
    send(1, TouchPhase::Began, Point(150, 150));
    app.beginIgnoringInteractionEvents();
    // The calls nest: two begins need two ends.
    app.beginIgnoringInteractionEvents();
    // This touch begins while interaction is ignored and is lost for good, its end included. Touch
    // 1 began earlier, so its view still gets the end.
    send(2, TouchPhase::Began, Point(10, 10));
    send(1, TouchPhase::Ended, Point(150, 150));
    app.endIgnoringInteractionEvents();
    // One end has brought the count from 2 to 1, which still ignores.
    EXPECT_TRUE(app.isIgnoringInteractionEvents());
    send(2, TouchPhase::Ended, Point(10, 10));
    app.endIgnoringInteractionEvents();
    EXPECT_FALSE(app.isIgnoringInteractionEvents());
    app.endIgnoringInteractionEvents(); // unbalanced: stays at 0 (and logs a warning)
    // Below zero, a later begin would merely bring the count back to 0 and would ignore nothing.
    EXPECT_EQ(app.ignoreInteractionEventsCount(), 0);
    send(3, TouchPhase::Began, Point(10, 10));
    EXPECT_EQ(log, QStringList({ "inner began 1", "inner ended 1", "outer began 1" }));
}

// A view that agrees to take the focus, which a view does not do unless it overrides this, and
// gathers the text of the keys it is sent.
class KeyView : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    void keyPressed(const Event& e) override { keys += e.keyText(); }
    QString keys;
};

class ChainTarget : public View {
public:
    using View::View;
};

// The one name used both to register the handler and to send the action, so the two ends agree on
// the action and on its int argument.
inline constexpr Action<void(int)> kBump { "bump:" };

TEST_F(TouchDeliveryTest, ResponderChainAndFirstResponder)
{
    auto field = std::make_shared<KeyView>(Rect(0, 0, 10, 10));
    inner->addSubview(field);
    EXPECT_EQ(field->nextResponder(), inner.get());
    // The chain goes through the superviews up to the window and from there to the application.
    EXPECT_EQ(window->nextResponder(), &Application::shared());

    int bumped = 0;
    outer->handle(kBump, [&](int n) { bumped += n; });
    // Neither the field nor inner handles the action, so it climbs to outer; the true result says
    // that a handler was found.
    EXPECT_TRUE(sendUpResponderChain(field.get(), kBump, 3));
    EXPECT_EQ(bumped, 3);

    // Inner does not override canBecomeFirstResponder, so it is refused.
    EXPECT_FALSE(inner->becomeFirstResponder());
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    Event key = Event::keyEvent("a", 0, true, 0);
    Application::shared().sendEvent(key);
    EXPECT_EQ(field->keys, "a");
    // Called on outer, two levels above the field, so the search for the focused view has to go
    // down through inner.
    EXPECT_TRUE(outer->endEditing(false));
    EXPECT_FALSE(field->isFirstResponder());
    // Leaving the window resigns.
    field->becomeFirstResponder();
    // The test still holds the field, so it is leaving the window that ends its focus and not its
    // destruction.
    field->removeFromSuperview();
    EXPECT_EQ(EventResponder::currentFirstResponder(), nullptr);
}

} // namespace
