// Alerts and action sheets: button indexes and the callback order of a tap, a tap outside a
// tablet's sheet, and buttons tapped through touches.
#include "platform/ui/AlertView.h"
#include "platform/base/DeviceInfo.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Writes the alert's and the sheet's callbacks into one log in the same words, so a test compares
// a whole sequence with one list of strings. Each entry ends in the button index the callback was
// given. Only an alert adds the two present entries; a sheet's log starts with its click.
class Recorder : public AlertViewDelegate, public ActionSheetDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView&, std::int32_t i) override
    {
        log << QStringLiteral("clicked %1").arg(i);
    }
    void willPresentAlertView(AlertView&) override { log << "willPresent"; }
    void didPresentAlertView(AlertView&) override { log << "didPresent"; }
    void alertViewWillDismissWithButtonIndex(AlertView&, std::int32_t i) override
    {
        log << QStringLiteral("will %1").arg(i);
    }
    void alertViewDidDismissWithButtonIndex(AlertView&, std::int32_t i) override
    {
        log << QStringLiteral("did %1").arg(i);
    }
    void actionSheetClickedButtonAtIndex(ActionSheet&, std::int32_t i) override
    {
        log << QStringLiteral("clicked %1").arg(i);
    }
    void actionSheetWillDismissWithButtonIndex(ActionSheet&, std::int32_t i) override
    {
        log << QStringLiteral("will %1").arg(i);
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, std::int32_t i) override
    {
        log << QStringLiteral("did %1").arg(i);
    }
    QStringList log;
};

// Every test gets a visible 768 by 1024 window and an empty recorder, and time moves only through
// step() or advance(), so a test decides when an animated showing or dismissal ends.
class AlertViewTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        window->makeKeyAndVisible();
        recorder = std::make_shared<Recorder>();
    }
    // Commits what changed, as the end of a turn of the run loop does, then lets time pass.
    void step(double seconds)
    {
        Transaction::flush();
        advance(seconds);
    }
    // Undoes the set-up in reverse: the application and any test device go first, the clock last.
    // Both are shared by the whole program, so a phone left installed would change how the next
    // test's sheet shows.
    void TearDown() override
    {
        Application::resetForTesting();
        DeviceInfo::setCurrentForTesting(nullptr);
        VirtualClockTest::TearDown();
    }
    // Taps the middle of a button through touches, in whichever window holds it. The button must
    // already be in a window. A null button ends only this helper: the failure is recorded, but
    // the calling test runs on.
    void tapButton(const std::shared_ptr<Button>& button)
    {
        ASSERT_NE(button, nullptr);
        // An alert's buttons are in a window of its own, not the fixture's. The shared pointer
        // keeps that window alive through a tap that may dismiss it.
        auto buttonWindow = std::static_pointer_cast<Window>(button->window()->shared_from_this());
        setTouchedWindow(buttonWindow);
        const Rect r = button->convertRectToView(button->bounds(), nullptr);
        tap(Point(r.midX(), r.midY()));
        // Later taps go to the fixture's window again unless the test chooses another.
        setTouchedWindow(window);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(AlertViewTest, TheCancelButtonIsFirstAndATapGoesClickedWillDismissThenDidDismiss)
{
    std::weak_ptr<AlertView> weak;
    // Weak pointers only, so the test itself keeps neither the alert nor its window alive.
    std::weak_ptr<Window> alertWindow;
    {
        auto alert = AlertView::create("Title", "Message", recorder, "Cancel", { "OK", "Later" });
        weak = alert;
        EXPECT_EQ(alert->numberOfButtons(), 3);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(2), QString("Later"));
        // Three buttons have indexes 0 to 2, so 3 gives a null title, until the next line adds a
        // button that takes just that index.
        EXPECT_TRUE(alert->buttonTitleAtIndex(3).isNull());
        EXPECT_EQ(alert->addButtonWithTitle("More"), 3);
        alert->show();
    }
    step(0.3);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u) << "a shown alert keeps itself alive";
    alertWindow = Application::shared().windows().back();
    // Drops the entries from presenting, so the log below holds only what the tap caused.
    recorder->log.clear();
    // The pointer from lock() lasts to the end of the statement, so the alert can't go away in the
    // middle of the tap.
    tapButton(weak.lock()->buttonAtIndex(1));
    EXPECT_EQ(recorder->log, QStringList({ "clicked 1", "will 1" }));
    // The click and the will callback come with the tap itself; did waits for the dismissal to run
    // its time.
    step(0.3);
    EXPECT_EQ(recorder->log, QStringList({ "clicked 1", "will 1", "did 1" }));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    // No time passes, but the transaction is flushed and the run loop gets its turn. By the end of
    // it the last references to the alert and its window must be gone.
    step(0);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(alertWindow.expired());
}

TEST_F(AlertViewTest, AnAlertCoversTheScreenSoNothingUnderItTakesTouches)
{
    auto alert = AlertView::create("Title", QString(), recorder, "OK");
    alert->show();
    step(0.3);
    EXPECT_EQ(recorder->log, QStringList({ "willPresent", "didPresent" }));
    ASSERT_EQ(Application::shared().windows().back()->windowLevel(), Window::kLevelAlert);
    // A tap beside the alert does nothing; only its button dismisses it.
    setTouchedWindow(Application::shared().windows().back());
    tap(Point(10, 10));
    EXPECT_TRUE(alert->isVisible());
    alert->dismissWithClickedButtonIndex(0, false);
    // Skipping the two present entries shows that the tap beside the alert logged nothing.
    // Dismissing from code reports no click, and without animation did follows at once, with no
    // step between.
    EXPECT_EQ(recorder->log.mid(2), QStringList({ "will 0", "did 0" }));
}

TEST_F(AlertViewTest, TheNewestAlertShowsAloneAndTheOlderReturnsWhenItGoes)
{
    auto older = AlertView::create("First", QString(), recorder, "OK");
    auto newer = AlertView::create("Second", QString(), recorder, "OK");
    older->show();
    newer->show();
    step(0.3);
    // The older alert is hidden rather than dismissed, so it still counts among the visible alerts
    // and can come back.
    EXPECT_TRUE(older->window()->isHidden());
    EXPECT_FALSE(newer->window()->isHidden());
    EXPECT_EQ(AlertView::visibleAlerts().size(), 2u);
    newer->dismissWithClickedButtonIndex(0, true);
    step(0.3);
    EXPECT_FALSE(older->window()->isHidden());
}

namespace {
// Allows the first other button only once the text field holds something. It reads field 0 without
// a check, so the alert needs a style that has a text field.
class EnablingDelegate : public AlertViewDelegate {
public:
    std::optional<bool> alertViewShouldEnableFirstOtherButton(AlertView& alert) override
    {
        return !alert.textFieldAtIndex(0)->text().isEmpty();
    }
};
} // namespace

TEST_F(AlertViewTest, TheFirstOtherButtonFollowsTheDelegateAsTheTextChanges)
{
    auto delegate = std::make_shared<EnablingDelegate>();
    auto alert = AlertView::create("Name", QString(), delegate, "Cancel", { "Save" });
    alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    alert->show();
    step(0.3);
    auto field = alert->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isFirstResponder());
    // Save has index 1, after Cancel at 0. The field starts empty, so the delegate's answer is
    // false; typing one character must make the alert ask again without any call from the test.
    EXPECT_FALSE(alert->buttonAtIndex(1)->isEnabled());
    Keyboard::shared().typeText("x");
    EXPECT_TRUE(alert->buttonAtIndex(1)->isEnabled());
    alert->tapButtonAtIndex(1);
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(AlertViewTest, EscapeCancelsOrClosesWithTheLastButton)
{
    auto alert = AlertView::create("Title", QString(), recorder, "Cancel", { "OK" });
    alert->show();
    step(0.3);
    recorder->log.clear();
    EXPECT_TRUE(Application::shared().performEscape());
    // value(0) gives an empty string when nothing was logged, so a missing callback fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(recorder->log.value(0), QStringLiteral("clicked 0"));
    step(0.3);

    // Without a cancel button its last button closes it, and the key goes no further.
    auto notice = AlertView::create("Title", QString(), recorder, QString(), { "Help", "OK" });
    // Help is 0 and OK is 1, so closing with the last button logs index 1.
    notice->show();
    step(0.3);
    recorder->log.clear();
    EXPECT_TRUE(Application::shared().performEscape());
    EXPECT_EQ(recorder->log.value(0), QStringLiteral("clicked 1"));
    step(0.3);
    EXPECT_FALSE(notice->isVisible());

    auto sheet = ActionSheet::create("Choose", recorder, "Cancel", QString(), { "Share" });
    sheet->showInView(window.get());
    step(0.3);
    recorder->log.clear();
    EXPECT_TRUE(Application::shared().performEscape());
    // The sheet has no destructive button, so Share is 0 and Cancel comes after it at 1.
    EXPECT_EQ(recorder->log.value(0), QStringLiteral("clicked 1"));
    step(0.3);
}

TEST_F(AlertViewTest, ASheetNumbersDestructiveFirstAndCancelLast)
{
    // Delete is 0, Share 1, Copy 2 and Cancel 3. Cancel is last only among the buttons given here:
    // one added later goes after it, at 4, and moves no index.
    auto sheet = ActionSheet::create("Choose", recorder, "Cancel", "Delete", { "Share", "Copy" });
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), QString("Copy"));
    EXPECT_EQ(sheet->addButtonWithTitle("Later"), 4);
}

TEST_F(AlertViewTest, OnATabletASheetBesideARectHasNoCancelButtonAndATapOutsideCancels)
{
    auto anchor = View::create(Rect(300, 100, 44, 44));
    window->addSubview(anchor);
    auto sheet = ActionSheet::create(QString(), recorder, "Cancel", QString(), { "Share" });
    sheet->showFromRect(anchor->bounds(), anchor.get(), true);
    step(0.3);
    EXPECT_TRUE(sheet->isPopover());
    // The cancel index stays valid, here 1 after Share at 0, though no button is made for it. Code
    // that looks up the button must expect null.
    EXPECT_EQ(sheet->buttonAtIndex(sheet->cancelButtonIndex()), nullptr);
    const Rect frame = sheet->convertRectToView(sheet->bounds(), nullptr);
    // The anchor starts at 100 and is 44 high, so its lower edge is at 144.
    EXPECT_GE(frame.minY(), 144) << "below the rect";
    setTouchedWindow(Application::shared().windows().back());
    tap(Point(700, 1000));
    step(0.3);
    // A tap outside counts as the cancel button, with the same three callbacks as a tap on a
    // button.
    EXPECT_EQ(recorder->log, QStringList({ "clicked 1", "will 1", "did 1" }));

    // Without a cancel button, a tap outside reports -1.
    recorder->log.clear();
    auto bare = ActionSheet::create(QString(), recorder, QString(), QString(), { "Share" });
    bare->showFromRect(anchor->bounds(), anchor.get(), false);
    bare->tapOutside();
    step(0.3);
    EXPECT_EQ(recorder->log, QStringList({ "clicked -1", "will -1", "did -1" }));
}

TEST_F(AlertViewTest, OnATabletASheetFromABarButtonItemStandsBelowItsButtonInTheBar)
{
    auto first = std::make_shared<ViewController>();
    auto navigation = NavigationController::create(first);
    window->setRootViewController(navigation);
    auto share = BarButtonItem::withSystemItem(BarButtonSystemItem::Action);
    auto edit = BarButtonItem::withSystemItem(BarButtonSystemItem::Edit);
    first->navigationItem()->setLeftBarButtonItem(edit);
    first->navigationItem()->setRightBarButtonItem(share);
    // The bar must be laid out before it is asked for the views of its items.
    window->layoutIfNeeded();
    // One item sits at each end of the bar, so the sheet is tried near both edges of the screen.
    for (const auto& item : { share, edit }) {
        auto button = navigation->navigationBar()->viewForItem(item.get());
        ASSERT_NE(button, nullptr);
        const Rect anchor = button->convertRectToView(button->bounds(), nullptr);
        auto sheet = ActionSheet::create(QString(), recorder, "Cancel", QString(), { "Mail", "Copy" });
        sheet->showFromBarButtonItem(item.get(), false);
        step(0.3);
        EXPECT_TRUE(sheet->isPopover());
        const Rect frame = sheet->convertRectToView(sheet->bounds(), nullptr);
        EXPECT_NEAR(frame.minY(), anchor.maxY() + 8, 1) << "just below the button";
        // The sheet need not be centred on the button, but the button's middle must lie within its
        // width.
        EXPECT_LE(frame.minX(), anchor.midX());
        EXPECT_GE(frame.maxX(), anchor.midX()) << "across from the button";
        sheet->tapOutside();
        step(0.3);
    }
    // Mail is 0, Copy 1 and Cancel 2, so each of the two sheets logs index 2 when tapped outside.
    EXPECT_EQ(recorder->log, QStringList({ "clicked 2", "will 2", "did 2", "clicked 2", "will 2", "did 2" }));

    // An item no bar shows falls back to the middle of the screen.
    auto loose = BarButtonItem::withTitle("Loose", BarButtonItemStyle::Plain);
    auto sheet = ActionSheet::create(QString(), recorder, QString(), QString(), { "Mail" });
    sheet->showFromBarButtonItem(loose.get(), false);
    const Rect frame = sheet->convertRectToView(sheet->bounds(), nullptr);
    // Half of the window's height of 1024. Shown without animation, the sheet is in place with no
    // step.
    EXPECT_NEAR(frame.midY(), 512, 1);
    sheet->dismissWithClickedButtonIndex(0, false);
}

TEST_F(AlertViewTest, InALandscapeInterfaceTheSheetStillStandsBelowItsRect)
{
    auto root = View::create();
    window->setRootView(root);
    Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    window->layoutIfNeeded();
    // The window was made 768 by 1024; turning the interface swaps the root view's sides, and the
    // anchor below is placed in those turned coordinates.
    ASSERT_EQ(root->bounds().size, Size(1024, 768));
    auto anchor = View::create(Rect(900, 20, 44, 44));
    root->addSubview(anchor);
    auto sheet = ActionSheet::create(QString(), recorder, "Cancel", QString(), { "Share", "Copy" });
    sheet->showFromRect(anchor->bounds(), anchor.get(), false);
    // In the interface's coordinates, as a person sees it: under the anchor, inside the right edge.
    const Rect inRoot
        = root->convertRectFromView(sheet->convertRectToView(sheet->bounds(), nullptr), nullptr);
    // The anchor spans 20 to 64 downwards, and the sheet starts 8 below it, at 72.
    EXPECT_NEAR(inRoot.minY(), 64 + 8, 1);
    // With a margin of 8 the right edge belongs at 1016. The two checks together hold it between
    // 1015.5 and 1016.5, so the sheet must reach the margin without crossing it.
    EXPECT_LE(inRoot.maxX(), 1024 - 8 + 0.5f);
    EXPECT_GE(inRoot.maxX(), 1024 - 8 - 0.5f);
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
}

TEST_F(AlertViewTest, OnAPhoneTheSheetShowsItsCancelButtonAtTheBottom)
{
    auto phone = std::make_shared<DeviceInfo>();
    phone->setIdiom(UserInterfaceIdiom::Phone);
    // Installed before the sheet is made, so that it shows as a phone's sheet and not as a
    // popover.
    DeviceInfo::setCurrentForTesting(phone);
    auto sheet = ActionSheet::create("Title", recorder, "Cancel", "Delete", {});
    sheet->showInView(window.get());
    step(0.3);
    EXPECT_FALSE(sheet->isPopover());
    // Delete is 0 and Cancel 1. Unlike in the popover, the cancel button exists here and takes a
    // real touch.
    tapButton(sheet->buttonAtIndex(1));
    step(0.3);
    EXPECT_EQ(recorder->log, QStringList({ "clicked 1", "will 1", "did 1" }));
}

} // namespace
