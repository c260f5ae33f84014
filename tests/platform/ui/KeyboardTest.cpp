// The virtual keyboard's notifications on the virtual clock: their order, frames, duration and
// curve, for show, hide, focus hand-over, undocking and a landscape interface.
#include "platform/ui/Keyboard.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/KeyboardView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Drives the shared keyboard by moving focus between text inputs in a 768 × 1024 window, and
// checks what it posts and types. Observers write each notification's short name to one list and
// its decoded info to another, and the tests compare those lists after chosen steps of the virtual
// clock. The will notifications come at once on a focus change, while the did ones need time to
// pass, so tests use step between the two. Typing tests first let the keyboard finish sliding,
// then aim touches at its own window. The keyboard, application and device are shared by all
// tests, so the teardown resets them.
class KeyboardTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        field = TextField::create(Rect(20, 40, 200, 31));
        other = TextField::create(Rect(20, 80, 200, 31));
        window->addSubview(field);
        window->addSubview(other);
        for (const QString& name : { kKeyboardWillChangeFrameNotification, kKeyboardWillShowNotification,
                 kKeyboardWillHideNotification, kKeyboardDidChangeFrameNotification,
                 kKeyboardDidShowNotification, kKeyboardDidHideNotification }) {
            tokens.push_back(
                NotificationCenter::defaultCenter().addObserver(name, {}, [this](const Notification& n) {
                    log << n.name().chopped(12); // without "Notification"
                    // Added in step with log, so the indexes match until a test clears log. infos
                    // is not cleared with it, which is why later checks read its last element.
                    infos.push_back(KeyboardNotificationInfo::from(n));
                }));
        }
    }
    // Commits what changed, as the end of a turn of the run loop does, then lets time pass.
    void step(double seconds)
    {
        Transaction::flush();
        advance(seconds);
    }
    void TearDown() override
    {
        // The observers capture this fixture, so their tokens are given up before the application
        // is reset.
        tokens.clear();
        Application::resetForTesting();
        // Takes back the phone that one test installs, so that the next test does not get its
        // keyboard heights.
        DeviceInfo::setCurrentForTesting(nullptr);
        VirtualClockTest::TearDown();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
    std::shared_ptr<TextField> other;
    std::vector<ObservationToken> tokens;
    QStringList log;
    std::vector<KeyboardNotificationInfo> infos;
};

TEST_F(KeyboardTest, ShowingPostsWillNotificationsThenDidOnesWhenTheSlideEnds)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(log, QStringList({ "KeyboardWillChangeFrame", "KeyboardWillShow" }));
    ASSERT_EQ(infos.size(), 2u);
    // A reference into infos, which grows when more notifications arrive and may then move its
    // elements. Read it only before the next step.
    const KeyboardNotificationInfo& will = infos[1];
    EXPECT_TRUE(will.hasEndFrame);
    // The docked keyboard is 264 high, so it ends at y = 760; it begins at 1024, just below the
    // screen.
    EXPECT_EQ(will.endFrame, Rect(0, 1024 - 264, 768, 264));
    EXPECT_EQ(will.beginFrame, Rect(0, 1024, 768, 264));
    EXPECT_DOUBLE_EQ(will.duration, Keyboard::kAnimationDuration);
    EXPECT_EQ(will.curve, Keyboard::kAnimationCurve);
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_NE(Keyboard::shared().window(), nullptr);

    // The slide is still running after 0.1 s and over after 0.3 s in all, so the did notifications
    // must fall between the two steps.
    step(0.1);
    EXPECT_EQ(log.size(), 2);
    step(0.2);
    EXPECT_EQ(log,
        QStringList(
            { "KeyboardWillChangeFrame", "KeyboardWillShow", "KeyboardDidChangeFrame", "KeyboardDidShow" }));
    EXPECT_EQ(Keyboard::shared().window()->frame(), Rect(0, 760, 768, 264));
}

TEST_F(KeyboardTest, FocusMovingBetweenFieldsKeepsTheKeyboardUpAndResigningTakesItDown)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    step(0.3);
    log.clear();
    other->setKeyboardType(KeyboardType::EmailAddress);
    other->setReturnKeyType(ReturnKeyType::Done);
    ASSERT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    // The hand-over posts nothing, since the keyboard neither moves nor leaves; only its traits
    // change to those of the new field.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(Keyboard::shared().traits().keyboardType, KeyboardType::EmailAddress);

    ASSERT_TRUE(other->resignFirstResponder());
    EXPECT_EQ(log, QStringList({ "KeyboardWillChangeFrame", "KeyboardWillHide" }));
    EXPECT_EQ(infos.back().endFrame, Rect(0, 1024, 768, 264));
    step(0.3);
    // Skips the two will entries already checked. The window is gone only once the slide down has
    // ended.
    EXPECT_EQ(log.mid(2), QStringList({ "KeyboardDidChangeFrame", "KeyboardDidHide" }));
    EXPECT_EQ(Keyboard::shared().window(), nullptr);
}

TEST_F(KeyboardTest, HidingBeforeTheSlideEndsPostsNoStaleDidShow)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    step(0.1);
    field->resignFirstResponder();
    // Long enough for the slide down and also for the moment when the interrupted slide up would
    // have ended, so a late DidShow would appear in the log.
    step(0.5);
    EXPECT_EQ(log,
        QStringList({ "KeyboardWillChangeFrame", "KeyboardWillShow", "KeyboardWillChangeFrame",
            "KeyboardWillHide", "KeyboardDidChangeFrame", "KeyboardDidHide" }));
}

TEST_F(KeyboardTest, UndockingMovesTheKeyboardWithOnlyFrameChanges)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    step(0.3);
    log.clear();
    Keyboard::shared().undock(200);
    step(0.3);
    EXPECT_EQ(log, QStringList({ "KeyboardWillChangeFrame", "KeyboardDidChangeFrame" }));
    // Raised by 200 from the docked place: 760 − 200 = 560. The size stays the same.
    EXPECT_EQ(infos.back().endFrame, Rect(0, 1024 - 264 - 200, 768, 264));
    EXPECT_FALSE(Keyboard::shared().isDocked());
}

TEST_F(KeyboardTest, InALandscapeInterfaceTheFrameLiesAlongALongSideOfTheScreen)
{
    // Set before the focus changes, so that the first frame posted is already the landscape one.
    Application::shared().setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
    ASSERT_TRUE(field->becomeFirstResponder());
    const Rect end = infos.back().endFrame;
    // Frames stay in the upright screen's coordinates, so the keyboard's height of 352 appears as
    // the width and its length as the full 1024.
    EXPECT_EQ(end.size, Size(352, 1024));
    // Turned back into the interface's coordinates, the keyboard is 352 points high at the bottom.
    EXPECT_TRUE(end.origin.x == 0 || end.origin.x == 768 - 352) << end.origin.x;
    step(0.3);
    // Turning the interface while it is up moves it to the other orientation's frame at once.
    log.clear();
    Application::shared().setStatusBarOrientation(InterfaceOrientation::Portrait);
    // Both arrive with no step in between: this change does not wait for the clock.
    EXPECT_EQ(log, QStringList({ "KeyboardWillChangeFrame", "KeyboardDidChangeFrame" }));
    EXPECT_EQ(infos.back().endFrame, Rect(0, 760, 768, 264));
}

TEST_F(KeyboardTest, APhoneKeyboardIsLower)
{
    auto phone = std::make_shared<DeviceInfo>();
    phone->setIdiom(UserInterfaceIdiom::Phone);
    // The heights follow the current device, so the phone must be in place before they are asked
    // for: 216 and 162 instead of the 264 and 352 seen above.
    DeviceInfo::setCurrentForTesting(phone);
    EXPECT_EQ(Keyboard::dockedHeight(false), 216);
    EXPECT_EQ(Keyboard::dockedHeight(true), 162);
}

TEST_F(KeyboardTest, TappingTheKeysTypesIntoTheFirstResponder)
{
    auto textView = TextView::create(Rect(20, 200, 300, 100));
    window->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    // Lets the slide end, so that the keys are at rest where the taps land.
    step(0.3);
    auto keyboardWindow = Keyboard::shared().window();
    ASSERT_NE(keyboardWindow, nullptr);
    auto view = std::dynamic_pointer_cast<KeyboardView>(Keyboard::shared().keyboardView());
    ASSERT_NE(view, nullptr);
    // The keys are in the keyboard's own window, not the one the fixture set for touches.
    setTouchedWindow(keyboardWindow);
    const auto keys = view->keys();
    for (const char* label : { "h", "i" }) {
        auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.label == label; });
        ASSERT_NE(key, keys.end());
        tap(view->convertPointToView(Point(key->frame.midX(), key->frame.midY()), nullptr));
    }
    EXPECT_EQ(textView->text(), QString("hi"));
}

TEST_F(KeyboardTest, ShiftTypesOneCapitalAndTheNumberLayerTypesDigitsAndPunctuation)
{
    auto textView = TextView::create(Rect(20, 200, 300, 100));
    window->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    step(0.3);
    auto view = std::dynamic_pointer_cast<KeyboardView>(Keyboard::shared().keyboardView());
    ASSERT_NE(view, nullptr);
    setTouchedWindow(Keyboard::shared().window());
    auto tapKey = [&](const QString& label) {
        // Read again for each tap, because shift and the number layer change the labels: "H" is
        // found only while shifted.
        const auto keys = view->keys();
        auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.label == label; });
        // A failed assertion leaves only this lambda; the test itself goes on.
        ASSERT_NE(key, keys.end()) << label.toStdString();
        tap(view->convertPointToView(Point(key->frame.midX(), key->frame.midY()), nullptr));
    };
    const QString shift = QStringLiteral("\u21E7");
    tapKey(shift);
    EXPECT_TRUE(view->isShifted());
    tapKey("H");
    EXPECT_FALSE(view->isShifted());
    tapKey("i");
    // The second tap takes the shift back, so the next key is a lower-case "a".
    tapKey(shift);
    tapKey(shift);
    tapKey("a");
    EXPECT_EQ(textView->text(), QString("Hia"));

    tapKey("123");
    EXPECT_TRUE(view->showsNumbers());
    // Four taps in a row find their keys, so the number layer stays until it is switched, unlike
    // shift, which ends after one letter.
    for (const char* label : { "4", "2", "?", "\"" })
        tapKey(label);
    EXPECT_EQ(textView->text(), QString("Hia42?\""));
    const auto numberKeys = view->keys();
    EXPECT_EQ(std::count_if(numberKeys.begin(), numberKeys.end(),
                  [](const auto& k) { return k.kind == KeyboardView::KeyKind::Shift; }),
        0);
    tapKey("ABC");
    EXPECT_FALSE(view->showsNumbers());
    tapKey("z");

    // Another input starts on the letters.
    tapKey("123");
    auto field = TextField::create(Rect(20, 40, 200, 31));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The same keyboard view serves the new field and has left the number layer without a tap on
    // "ABC".
    EXPECT_FALSE(view->showsNumbers());
    // The keys that switch layers typed nothing, and the text view kept its text when it lost the
    // focus.
    EXPECT_EQ(textView->text(), QString("Hia42?\"z"));
}

} // namespace
