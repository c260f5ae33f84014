// View controller life cycle: loading, appearance and layout callbacks, children, modal
// presentation in its three styles with and without animation, rotation.
#include "platform/ui/ViewController.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Drives view controllers through loading, containment, modal presentation and rotation, and
// checks the exact sequence of callbacks they receive. Controllers write "name callback" entries
// into one list shared through the fixture, so the order between two controllers is checked as
// well as the order within one. Clearing the list between steps keeps an expected list down to the
// latest step. Animated steps are started, flushed, and then carried past their end by advancing
// the clock, and their "did" callbacks are looked for after that.
class LoggingController : public ViewController {
public:
    LoggingController(QString name, QStringList* log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void loadView() override
    {
        // Noted before the base call, so whatever loading sets off is logged after this entry.
        note("loadView");
        ViewController::loadView();
    }
    void viewDidLoad() override { note("viewDidLoad"); }
    // The one appearance callback that logs its flag; the other three read the same with and
    // without animation.
    void viewWillAppear(bool animated) override { note(animated ? "willAppear animated" : "willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void viewWillLayoutSubviews() override { note("willLayout"); }
    void viewDidLayoutSubviews() override { note("didLayout"); }
    void willMoveToParentViewController(ViewController* parent) override
    {
        note(parent ? "willMove" : "willMove nil");
    }
    void didMoveToParentViewController(ViewController* parent) override
    {
        note(parent ? "didMove" : "didMove nil");
    }
    // Read again on each query, so a test can change the mask between two rotation attempts.
    std::uint32_t supportedInterfaceOrientations() const override { return supported; }
    void willRotateToInterfaceOrientation(InterfaceOrientation o, double) override
    {
        note(QStringLiteral("willRotate %1").arg(int(o)));
    }
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation o, double) override
    {
        // Samples the animation state during the call, which shows whether it runs inside an
        // animation block. Outside one, the entry would end after the number and a space, and the
        // comparison would fail.
        note(QStringLiteral("willAnimateRotation %1 %2")
                 .arg(int(o))
                 .arg(View::isAnimating() ? "in animation" : ""));
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation o) override
    {
        note(QStringLiteral("didRotate from %1").arg(int(o)));
    }
    std::uint32_t supported = kInterfaceOrientationMaskAll;

private:
    void note(const QString& what) { *log_ << name_ + " " + what; }
    QString name_;
    QStringList* log_;
};

class ViewControllerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        // Appearance callbacks depend on a visible window: a root set on a hidden one gets none.
        window->makeKeyAndVisible();
        // Made but not loaded, so a test can still watch the first access to its view.
        root = make("root");
    }
    void TearDown() override
    {
        // Flushed while the window and the base fixture still exist; the base class is torn down
        // last, mirroring SetUp.
        Transaction::flush();
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    std::shared_ptr<LoggingController> make(const QString& name)
    {
        return std::make_shared<LoggingController>(name, &log);
    }
    // Leaves the root appeared and the log empty, so the loading and appearance entries of this
    // step don't show up in a test's expected lists.
    void showRoot()
    {
        ViewController::installAsRoot(*window, root);
        log.clear();
    }

    // Declared before the window and the root because members are destroyed in reverse order: the
    // controllers hold a raw pointer to this list, so it has to outlive them.
    QStringList log;
    std::shared_ptr<Window> window;
    std::shared_ptr<LoggingController> root;
};

TEST_F(ViewControllerTest, TheViewLoadsOnFirstAccessAndLayoutPassesAreReported)
{
    // Has to come before the first call of view(), which does the loading.
    EXPECT_FALSE(root->isViewLoaded());
    auto view = root->view();
    EXPECT_EQ(root->view(), view);
    EXPECT_EQ(log, QStringList({ "root loadView", "root viewDidLoad" }));
    EXPECT_EQ(view->viewController(), root);
    EXPECT_EQ(view->nextResponder(), root.get());

    log.clear();
    ViewController::installAsRoot(*window, root);
    // No loading entries here, since the view was already loaded above.
    EXPECT_EQ(log, QStringList({ "root willAppear", "root didAppear" }));
    EXPECT_EQ(root->nextResponder(), window.get());

    log.clear();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(log, QStringList({ "root willLayout", "root didLayout" }));
}

TEST_F(ViewControllerTest, SettingAWindowsRootLetsTheControllersAppearAndDisappearWhenItIsVisible)
{
    window->setRootViewController(root);
    EXPECT_EQ(log, QStringList({ "root loadView", "root viewDidLoad", "root willAppear", "root didAppear" }));
    EXPECT_EQ(root->view()->superview(), window.get());

    log.clear();
    auto next = make("next");
    window->setRootViewController(next);
    // The old root hears willDisappear before the new one even loads its view, and both "did"
    // callbacks wait until both "will" callbacks are done.
    EXPECT_EQ(log,
        QStringList({ "root willDisappear", "next loadView", "next viewDidLoad", "next willAppear",
            "root didDisappear", "next didAppear" }));
    EXPECT_EQ(root->view()->superview(), nullptr);

    // The same root again changes nothing; a hidden window's root neither appears nor disappears.
    log.clear();
    window->setRootViewController(next);
    window->setHidden(true);
    // The root's view was loaded at the start of the test, so an empty log here speaks for
    // appearance callbacks alone.
    window->setRootViewController(root);
    EXPECT_EQ(log, QStringList());
    EXPECT_FALSE(root->isAppeared());
}

TEST_F(ViewControllerTest, ChildrenMoveToTheirParentAndFollowItsAppearance)
{
    auto child = make("child");
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    // The caller sends this itself, after the child's view is in the parent's view.
    child->didMoveToParentViewController(root.get());
    EXPECT_EQ(child->parentViewController(), root.get());
    EXPECT_EQ(root->childViewControllers().size(), 1u);
    log.clear();

    ViewController::installAsRoot(*window, root);
    // Each phase runs parent first, then child, and the "will" phase covers both before any "did".
    EXPECT_EQ(
        log, QStringList({ "root willAppear", "child willAppear", "root didAppear", "child didAppear" }));

    log.clear();
    ViewController::installAsRoot(*window, nullptr);
    EXPECT_EQ(log,
        QStringList(
            { "root willDisappear", "child willDisappear", "root didDisappear", "child didDisappear" }));

    log.clear();
    // Leaving mirrors joining: the caller announces the move with nil, then takes out the view,
    // then the controller. The "didMove nil" entry comes from those removal calls, not from the
    // test. No appearance entries follow, because the child already disappeared with its parent.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(log, QStringList({ "child willMove nil", "child didMove nil" }));
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(root->childViewControllers().empty());
}

TEST_F(ViewControllerTest, FullScreenPresentationHidesThePresenterAndDismissalBringsItBack)
{
    showRoot();
    auto modal = make("modal");
    // The completion writes to the same log, so its place after the last "did" callback is checked
    // too.
    root->presentViewController(modal, false, [&] { log << "presented"; });
    EXPECT_EQ(log,
        QStringList({ "modal loadView", "modal viewDidLoad", "root willDisappear", "modal willAppear",
            "root didDisappear", "modal didAppear", "presented" }));
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root.get());
    EXPECT_EQ(modal->view()->convertRectToView(modal->view()->bounds(), nullptr), Rect(0, 0, 768, 1024));
    // Actions from the presented screen climb to the one that presented it.
    EXPECT_EQ(modal->nextResponder(), root.get());

    log.clear();
    // Here the presented controller is asked to dismiss; the sheet and animation tests ask the
    // presenter instead. Either call takes the modal down.
    modal->dismissViewController(false, [&] { log << "dismissed"; });
    EXPECT_EQ(log,
        QStringList({ "modal willDisappear", "root willAppear", "modal didDisappear", "root didAppear",
            "dismissed" }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->view()->window(), nullptr);
}

TEST_F(ViewControllerTest, SheetsKeepThePresenterOnScreenAndTakeTheirSizes)
{
    showRoot();
    auto form = make("form");
    form->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    root->presentViewController(form, false);
    // No root entries: a sheet leaves the presenter visible, so it neither disappears nor, later,
    // reappears.
    EXPECT_EQ(log, QStringList({ "form loadView", "form viewDidLoad", "form willAppear", "form didAppear" }));
    // Centred in the window: (768 - 540) / 2 = 114 and (1024 - 620) / 2 = 202.
    EXPECT_EQ(form->view()->convertRectToView(form->view()->bounds(), nullptr), Rect(114, 202, 540, 620));
    root->dismissViewController(false);

    // A page sheet is the portrait width: all of a portrait screen, centred in landscape.
    const Rect portrait(0, 0, 768, 1024);
    const Rect landscape(0, 0, 1024, 768);
    EXPECT_EQ(ViewController::presentedFrame(ModalPresentationStyle::PageSheet, portrait), portrait);
    // Width 768 on a 1024 wide screen leaves (1024 - 768) / 2 = 128 on each side; the height is
    // the full 768.
    EXPECT_EQ(
        ViewController::presentedFrame(ModalPresentationStyle::PageSheet, landscape), Rect(128, 0, 768, 768));
    // A form sheet that cannot fit (a phone) covers the screen.
    EXPECT_EQ(ViewController::presentedFrame(ModalPresentationStyle::FormSheet, Rect(0, 0, 320, 480)),
        Rect(0, 0, 320, 480));
}

TEST_F(ViewControllerTest, AnimatedPresentationFinishesAfterTheAnimationAndIgnoresTouchesMeanwhile)
{
    showRoot();
    auto modal = make("modal");
    // Loads the view ahead of time, so the list below holds appearance entries only.
    modal->view();
    log.clear();
    bool presented = false;
    root->presentViewController(modal, true, [&] { presented = true; });
    // The "will" callbacks run inside the call itself; the "did" ones and the completion wait for
    // the animation.
    EXPECT_EQ(log, QStringList({ "root willDisappear", "modal willAppear animated" }));
    EXPECT_TRUE(Application::shared().isIgnoringInteractionEvents());
    EXPECT_TRUE(modal->isBeingPresented());
    Transaction::flush();
    // A tenth of a second past the duration, so the end doesn't hinge on an exact time.
    advance(ViewController::kPresentationDuration + 0.1);
    EXPECT_TRUE(presented);
    EXPECT_FALSE(Application::shared().isIgnoringInteractionEvents());
    // Skips the two "will" entries checked above, as the log was not cleared in between.
    EXPECT_EQ(log.mid(2), QStringList({ "root didDisappear", "modal didAppear" }));

    // A second presentation from the same presenter is refused while the first is up.
    auto other = make("other");
    root->presentViewController(other, false);
    EXPECT_EQ(other->presentingViewController(), nullptr);

    log.clear();
    bool dismissed = false;
    root->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_FALSE(dismissed);
    Transaction::flush();
    advance(ViewController::kPresentationDuration + 0.1);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(log,
        QStringList(
            { "modal willDisappear", "root willAppear animated", "modal didDisappear", "root didAppear" }));
}

TEST_F(ViewControllerTest, RotationAsksTheRootAndCallsItsChildrenInOrder)
{
    auto child = make("child");
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    child->didMoveToParentViewController(root.get());
    // The child joins first, so root and child appear together and the log starts empty for the
    // rotation.
    showRoot();

    root->supported = kInterfaceOrientationMaskPortrait;
    // A mask without the new orientation refuses the turn before any controller is told of it.
    EXPECT_FALSE(ViewController::rotateWindow(*window, InterfaceOrientation::LandscapeLeft, 0.4));
    EXPECT_TRUE(log.isEmpty());

    root->supported = kInterfaceOrientationMaskAll;
    EXPECT_TRUE(ViewController::rotateWindow(*window, InterfaceOrientation::LandscapeLeft, 0.4));
    // Each phase again goes parent first. LandscapeLeft prints as 4, and the list ends here
    // because didRotate waits for the animation to finish.
    EXPECT_EQ(log,
        QStringList({ "root willRotate 4", "child willRotate 4", "root willAnimateRotation 4 in animation",
            "child willAnimateRotation 4 in animation" }));
    // Orientation and size already hold their new values before the animation has run.
    EXPECT_EQ(root->interfaceOrientation(), InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(root->view()->bounds().size, Size(1024, 768));
    Transaction::flush();
    // Longer than the 0.4 second turn, so its end is reached.
    advance(0.5);
    testsupport::pumpEvents();
    // The turn also lays the resized views out, which both hear about.
    EXPECT_TRUE(log.contains("root didLayout"));
    // Filtered because layout entries are mixed in. The value is the orientation that was left, 1,
    // not the new one.
    EXPECT_EQ(log.filter("didRotate"), QStringList({ "root didRotate from 1", "child didRotate from 1" }));
}

} // namespace
