// Pushing and popping with and without animation: the stack, appearance callbacks, parent moves,
// delegate messages and the hidden bar.
#include "platform/ui/NavigationController.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Writes each callback as "name event" into a list shared with the other pages and the delegate,
// so one comparison checks the order across all of them. The list is borrowed by pointer and must
// outlive the page.
class Page : public ViewController {
public:
    Page(QString name, QStringList* log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    // The only callback that records the animated flag, so animated and plain transitions differ
    // in the log by this one entry.
    void viewWillAppear(bool animated) override { note(animated ? "willAppear animated" : "willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void willMoveToParentViewController(ViewController* parent) override
    {
        // A null parent means the screen is leaving its container; the "nil" suffix tells that
        // from joining one.
        note(parent ? "willMove" : "willMove nil");
    }
    void didMoveToParentViewController(ViewController* parent) override
    {
        note(parent ? "didMove" : "didMove nil");
    }

private:
    void note(const QString& what) { *log_ << name_ + " " + what; }
    QString name_;
    QStringList* log_;
};

// Logs by title where pages log by name; make() gives both the same text, so the entries match up.
class LoggingNavigationDelegate : public NavigationControllerDelegate {
public:
    explicit LoggingNavigationDelegate(QStringList* log)
        : log_(log)
    {
    }
    void willShowViewController(NavigationController&, ViewController& c, bool) override
    {
        *log_ << "willShow " + c.title();
    }
    void didShowViewController(NavigationController&, ViewController& c, bool) override
    {
        *log_ << "didShow " + c.title();
    }

private:
    QStringList* log_;
};

// Starts each test with A as the root of a navigation controller shown in a 320 by 480 window, and
// with an empty log.
class NavigationControllerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        a = make("A");
        b = make("B");
        c = make("C");
        navigation = NavigationController::create(a);
        delegate = std::make_shared<LoggingNavigationDelegate>(&log);
        navigation->setDelegate(delegate);
        ViewController::installAsRoot(*window, navigation);
        // Drops what A logged while it was installed, so that tests compare only what they cause
        // themselves.
        log.clear();
    }
    void TearDown() override
    {
        // Commits pending layer changes while the application and the clock are still set up.
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    std::shared_ptr<Page> make(const QString& name)
    {
        auto screen = std::make_shared<Page>(name, &log);
        screen->setTitle(name);
        return screen;
    }
    // The flush commits the animation so that the clock can run it; 0.1 seconds beyond the
    // transition's duration puts its end safely in the past, and pumping delivers events still
    // queued. Without this an animated push or pop stays in transition.
    void finishAnimations()
    {
        Transaction::flush();
        advance(NavigationController::kTransitionDuration + 0.1);
        testsupport::pumpEvents();
    }

    // Declared first so that it is destroyed last: the pages and the delegate below keep raw
    // pointers to it.
    QStringList log;
    std::shared_ptr<Window> window;
    std::shared_ptr<Page> a, b, c;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<LoggingNavigationDelegate> delegate;
};

TEST_F(NavigationControllerTest, TheRootAppearsWithTheNavigationController)
{
    auto other = make("X");
    auto nav = NavigationController::create(other);
    // Removes anything X logged while its controller was being created, leaving only the change of
    // root.
    log.clear();
    ViewController::installAsRoot(*window, nav);
    // The navigation controller passes its own appearance on to its top screen. Both "will" calls
    // come before either "did" call, with the leaving screen first in each pair.
    EXPECT_EQ(log, QStringList({ "A willDisappear", "X willAppear", "A didDisappear", "X didAppear" }));
    EXPECT_EQ(other->navigationController(), nav.get());
    // The bar takes its height off the top, so the screen starts below it and is that much
    // shorter; with the 44 points used further down that leaves 436 of 480.
    EXPECT_EQ(other->view()->frame(),
        Rect(0, NavigationController::kBarHeight, 320, 480 - NavigationController::kBarHeight));
}

TEST_F(NavigationControllerTest, PushAndPopWithoutAnimationCallEverythingInOrder)
{
    navigation->pushViewController(b, false);
    // The parent move and the delegate's messages enclose the appearance calls: willMove and
    // willShow come first, didMove and didShow last. Without animation the whole sequence is
    // finished when the push returns.
    EXPECT_EQ(log,
        QStringList({ "B willMove", "willShow B", "A willDisappear", "B willAppear", "A didDisappear",
            "B didAppear", "B didMove", "didShow B" }));
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>> { a, b }));
    EXPECT_EQ(navigation->topViewController(), b);
    // A covered screen stays on the stack, but its view is taken out of the hierarchy.
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->superview(), navigation->view().get());

    log.clear();
    EXPECT_EQ(navigation->popViewControllerAnimated(false), b);
    // The same frame as for the push, but the parent moves belong to the screen that leaves and
    // carry a null parent.
    EXPECT_EQ(log,
        QStringList({ "B willMove nil", "willShow A", "B willDisappear", "A willAppear", "B didDisappear",
            "A didAppear", "B didMove nil", "didShow A" }));
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(b->view()->superview(), nullptr);

    // The root stays.
    log.clear();
    // Popping the last screen returns null and must not send a single callback, not even a
    // willShow.
    EXPECT_EQ(navigation->popViewControllerAnimated(false), nullptr);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(NavigationControllerTest, AnimatedPushSlidesInAndFinishesWhenTheSlideEnds)
{
    navigation->pushViewController(b, true);
    // Only the first half of the sequence has run; the "did" calls wait for the slide to end.
    EXPECT_EQ(log, QStringList({ "B willMove", "willShow B", "A willDisappear", "B willAppear animated" }));
    EXPECT_TRUE(navigation->isTransitioning());
    // Touches are ignored for the length of the slide, and accepted again once it has finished.
    EXPECT_TRUE(Application::shared().isIgnoringInteractionEvents());
    // The stack changes at once, so the new screen is already on top while it is still sliding in.
    EXPECT_EQ(navigation->topViewController(), b);
    finishAnimations();
    EXPECT_FALSE(navigation->isTransitioning());
    EXPECT_FALSE(Application::shared().isIgnoringInteractionEvents());
    // Skips the four entries already compared before the slide, leaving those its end added.
    EXPECT_EQ(log.mid(4), QStringList({ "A didDisappear", "B didAppear", "B didMove", "didShow B" }));
    EXPECT_EQ(b->view()->frame(), Rect(0, 44, 320, 436));
    EXPECT_EQ(a->view()->superview(), nullptr);

    log.clear();
    navigation->popViewControllerAnimated(true);
    // A pop also shortens the stack before the slide runs, while the callbacks below are complete
    // only after it.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    finishAnimations();
    EXPECT_EQ(log,
        QStringList({ "B willMove nil", "willShow A", "B willDisappear", "A willAppear animated",
            "B didDisappear", "A didAppear", "B didMove nil", "didShow A" }));
}

TEST_F(NavigationControllerTest, PopToRootTakesEveryScreenAboveButOnlyTheTopOneDisappears)
{
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    log.clear();
    const auto popped = navigation->popToRootViewControllerAnimated(false);
    // Popped screens are returned from the lowest to the top one, the order in which they were
    // pushed.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>> { b, c }));
    // B was covered by C and so had already disappeared; it gets its two parent moves but no
    // appearance calls. The delegate hears of A alone, once, and nothing of the screens passed
    // over.
    EXPECT_EQ(log,
        QStringList({ "B willMove nil", "C willMove nil", "willShow A", "C willDisappear", "A willAppear",
            "C didDisappear", "A didAppear", "B didMove nil", "C didMove nil", "didShow A" }));
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>> { a }));
    // Popping to the top or to a stranger does nothing.
    EXPECT_TRUE(navigation->popToViewController(a.get(), false).empty());
    // B has been popped above, so it is no longer on the stack; like the top screen A, it yields
    // an empty list.
    EXPECT_TRUE(navigation->popToViewController(b.get(), false).empty());
}

TEST_F(NavigationControllerTest, AHiddenBarGivesTheScreenTheWholeView)
{
    navigation->setNavigationBarHidden(true);
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
    // Hiding the bar resizes the screen on show straight away, with no layout call from the test.
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, 320, 480));
    navigation->pushViewController(b, false);
    // The hidden state belongs to the controller, not to a screen, so B is given the full height
    // too.
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 320, 480));
    navigation->setNavigationBarHidden(false);
    // Showing the bar again resizes whichever screen is on top, now B.
    EXPECT_EQ(b->view()->frame(), Rect(0, 44, 320, 436));
}

TEST_F(NavigationControllerTest, AScreensBarButtonsReachItFirstThenTheChainAboveIt)
{
    static constexpr ControlAction kClose { "closeButtonTapped:" };
    static constexpr ControlAction kSave { "saveTapped:" };
    QStringList heard;
    // B answers only the close action and the navigation controller only the save action, so each
    // button proves a different step of the route.
    b->handle(kClose, [&](Control*) { heard << "B closes"; });
    navigation->handle(kSave, [&](Control*) { heard << "navigation saves"; });
    auto close = BarButtonItem::withTitle(QStringLiteral("Close"), BarButtonItemStyle::Plain);
    close->setAction(kClose);
    auto save = BarButtonItem::withTitle(QStringLiteral("Save"), BarButtonItemStyle::Plain);
    save->setAction(kSave);
    b->navigationItem()->setLeftBarButtonItem(close);
    b->navigationItem()->setRightBarButtonItem(save);
    navigation->pushViewController(b, true);
    // Lets the push finish, so the bar shows B's items and interaction is no longer ignored.
    finishAnimations();

    // The bar's buttons go first to the screen whose item they show, then on up.
    auto bar = navigation->navigationBar();
    for (const auto* item : { close.get(), save.get() }) {
        auto button = std::dynamic_pointer_cast<Control>(bar->viewForItem(item));
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->isHidden()) << "its action is answered";
        // An action counts as answered if a handler is found anywhere along the chain; save has
        // none on B, yet it isn't listed here.
        EXPECT_TRUE(button->unansweredActions().empty());
        // Sends the event to the control directly, without a touch, so only the routing of the
        // action is tested and not hit testing.
        button->sendActionsForControlEvents(ControlEventTouchUpInside);
    }
    // The entries follow the loop, close before save. B has no handler for save, so that action
    // passes on up to the navigation controller.
    EXPECT_EQ(heard, QStringList({ "B closes", "navigation saves" }));
}

} // namespace
