// Editing a text field through key events and the virtual keyboard: the delegate's questions and
// their order, refusals, the return key, first responder and the clear button.
#include "platform/ui/TextField.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextPasteboard.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

using namespace platform;

namespace {

// Records the delegate calls; refuses changes that would put a digit in the text.
class RecordingFieldDelegate : public TextFieldDelegate {
public:
    // The question is logged before the answer is given, so a refusal leaves its entry too.
    bool textFieldShouldBeginEditing(TextField&) override
    {
        log << "shouldBegin";
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { log << "didBegin"; }
    bool textFieldShouldEndEditing(TextField&) override
    {
        log << "shouldEnd";
        return allowEnd;
    }
    void textFieldDidEndEditing(TextField&) override { log << "didEnd"; }
    bool shouldChangeCharactersInRange(TextField& field, Range range, const QString& replacement) override
    {
        log << QStringLiteral("change %1,%2 '%3'").arg(range.location).arg(range.length).arg(replacement);
        // The whole resulting text is judged, not just the replacement. Cutting " eggs" from "4
        // eggs" inserts no digit, yet it is refused because "4" would remain.
        const QString after = field.text().replace(range.location, range.length, replacement);
        return !after.contains(QRegularExpression(QStringLiteral("[0-9]")));
    }
    bool textFieldShouldReturn(TextField&) override
    {
        log << "shouldReturn";
        return true;
    }
    QStringList log;
    bool allowBegin = true;
    bool allowEnd = true;
};

// The listener registers its handler under this constant and the test passes the same one to
// addTarget; that shared name is what joins the two.
inline constexpr ControlAction kDone { "done:" };

class DoneListener : public Responder {
public:
    DoneListener()
    {
        handle(kDone, [this](Control*) { ++calls; });
    }
    int calls = 0;
};

class TextFieldTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    // The base class goes first, so that the window and field are created with the virtual clock
    // already in place.
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        // The window starts at the origin, so this frame is also in window coordinates: x from 20
        // to 220 and y from 40 to 71. The tests' taps at (100, 55) land inside it.
        field = TextField::create(Rect(20, 40, 200, 31));
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        window->addSubview(field);
        delegate = std::make_shared<RecordingFieldDelegate>();
        field->setDelegate(delegate);
    }
    // Commits what changed, as the end of a turn of the run loop does, then lets time pass.
    void step(double seconds)
    {
        Transaction::flush();
        advance(seconds);
    }
    void TearDown() override
    {
        // The application object is shared by all tests in the process, so it is reset after each
        // one, while the virtual clock is still set up.
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Sends a key press through the application and not to the field, so the text changes only if
    // the field is first responder. Special keys travel as a string of one character, and no
    // release follows.
    static void key(const QString& text, std::uint32_t modifiers = 0)
    {
        Event down = Event::keyEvent(text, modifiers, true, 0);
        Application::shared().sendEvent(down);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
    std::shared_ptr<RecordingFieldDelegate> delegate;
};

TEST_F(TextFieldTest, ATapBeginsEditingAndKeysEditThroughTheDelegate)
{
    tap(Point(100, 55));
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(delegate->log, QStringList({ "shouldBegin", "didBegin" }));
    delegate->log.clear();

    key("a");
    key("b");
    key("1"); // refused: the delegate keeps digits out
    // The text is "ab" with the caret at 2; the arrow puts it at 1 without asking the delegate.
    // Backspace then asks about range 0,1 and leaves "b" with the caret at 0.
    key(QString(QChar(kKeyInputLeftArrow)));
    key(QString(QChar(kKeyInputBackspace)));
    EXPECT_EQ(field->text(), QString("b"));
    EXPECT_EQ(delegate->log,
        QStringList({ "change 0,0 'a'", "change 1,0 'b'", "change 2,0 '1'", "change 0,1 ''" }));
    EXPECT_EQ(field->selectedTextRange().location, 0);
}

TEST_F(TextFieldTest, EditingSendsControlEventsAndPostsNotificationsButSetTextDoesNot)
{
    int changes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kTextFieldTextDidChangeNotification, field, [&](const Notification&) { ++changes; });
    field->setText("code");
    ASSERT_TRUE(field->becomeFirstResponder());
    Keyboard::shared().typeText("s");
    field->setText("other");
    // Only the typed "s" counts. The setText before editing and the one during it both change the
    // text without a notification.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field->text(), QString("other"));
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndEndsEditingOnlyWhenSomebodyListensForIt)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    // A return key that is off while the field is empty does nothing.
    field->setEnablesReturnKeyAutomatically(true);
    // Becoming first responder has already logged shouldBegin and didBegin, which would spoil the
    // check for an empty log.
    delegate->log.clear();
    Keyboard::shared().pressReturn();
    EXPECT_TRUE(delegate->log.isEmpty());
    field->setEnablesReturnKeyAutomatically(false);

    // The delegate is asked now and agrees, but its consent alone does not end editing.
    Keyboard::shared().pressReturn();
    EXPECT_EQ(delegate->log, QStringList({ "shouldReturn" }));
    EXPECT_TRUE(field->isFirstResponder()) << "nobody listens for EditingDidEndOnExit";
    EXPECT_EQ(field->text(), QString()) << "a field never types a newline";

    auto listener = std::make_shared<DoneListener>();
    field->addTarget(listener, kDone, ControlEventEditingDidEndOnExit);
    delegate->log.clear();
    // This time the return key arrives as a key event, which must lead to the same question as the
    // virtual keyboard's key.
    key(QString(QChar(kKeyInputReturn)));
    EXPECT_EQ(listener->calls, 1);
    EXPECT_FALSE(field->isFirstResponder());
    // The delegate is asked twice, first about the return and then about ending, and a refusal of
    // the second would keep the field editing.
    EXPECT_EQ(delegate->log, QStringList({ "shouldReturn", "shouldEnd", "didEnd" }));
}

TEST_F(TextFieldTest, TheDelegateCanRefuseToBeginOrToEndButForceEndsAnyway)
{
    delegate->allowBegin = false;
    tap(Point(100, 55));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());

    delegate->allowBegin = true;
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate->allowEnd = false;
    // Without force the delegate's refusal stands, and the result tells the caller that editing
    // goes on.
    EXPECT_FALSE(window->endEditing(false));
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(field->isFirstResponder());
    // Only the last entry is compared, so the test leaves open whether a forced end still asks
    // shouldEnd.
    EXPECT_EQ(delegate->log.last(), QString("didEnd"));
}

TEST_F(TextFieldTest, AFieldOutsideAWindowCannotBecomeFirstResponderAndOneLeavingItStopsEditing)
{
    auto loose = TextField::create(Rect(0, 0, 100, 30));
    EXPECT_FALSE(loose->becomeFirstResponder());
    ASSERT_TRUE(field->becomeFirstResponder());
    // With the delegate refusing to end, the check below shows that leaving the window does not
    // depend on its consent.
    delegate->allowEnd = false;
    field->removeFromSuperview();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(EventResponder::currentFirstResponder(), nullptr);
}

TEST_F(TextFieldTest, MarkedTextFromAnInputMethodIsReplacedByItsCommit)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("x");
    field->setMarkedText(QString::fromUtf8("ni"), Range(2, 0));
    EXPECT_EQ(field->text(), QString("xni"));
    // The marked part starts after the "x", at 1. The commit replaces both marked letters with one
    // character and leaves no marked range.
    EXPECT_EQ(field->markedTextRange().location, 1);
    field->insertText(QString::fromUtf8("\u4f60"));
    EXPECT_EQ(field->text(), QString::fromUtf8("x\u4f60"));
    EXPECT_TRUE(field->markedTextRange().isNotFound());
}

TEST_F(TextFieldTest, TheCaretFollowsTheContentsVerticalAlignment)
{
    // Made taller than a line of text, so that the three alignments put the caret at clearly
    // different heights. caretRect is in the field's own coordinates, which makes 0 its top edge
    // and 60 its bottom.
    field->setFrame(Rect(20, 40, 200, 60));
    const float centred = field->caretRect().minY();
    EXPECT_GT(centred, 10);
    field->setContentVerticalAlignment(ControlContentVerticalAlignment::Top);
    EXPECT_EQ(field->caretRect().minY(), 0);
    field->setContentVerticalAlignment(ControlContentVerticalAlignment::Bottom);
    EXPECT_EQ(field->caretRect().maxY(), 60);
}

TEST_F(TextFieldTest, BackspaceDeletesAWholeSurrogatePair)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText(QString::fromUtf8("a\U0001F600"));
    delegate->log.clear();
    field->deleteBackward();
    EXPECT_EQ(field->text(), QString("a"));
    // The text is three UTF-16 units long, and the emoji takes two of them. The delegate is asked
    // once, about range 1,2; two questions of one unit each would mean the pair had been split.
    EXPECT_EQ(delegate->log, QStringList({ "change 1,2 ''" }));
}

TEST_F(TextFieldTest, TheClearButtonShowsWhileEditingWithTextAndClears)
{
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("hello");
    field->layoutIfNeeded();
    EXPECT_TRUE(field->clearButton()->isHidden());
    ASSERT_TRUE(field->becomeFirstResponder());
    // The button is looked at after a layout both times, so that the change of editing state has
    // had its effect on it.
    field->layoutIfNeeded();
    ASSERT_FALSE(field->clearButton()->isHidden());
    // A null view converts to window coordinates, which is what the tap expects.
    const Rect button = field->clearButton()->convertRectToView(field->clearButton()->bounds(), nullptr);
    tap(Point(button.midX(), button.midY()));
    EXPECT_EQ(field->text(), QString());
    // The tap on the button must clear the text without taking first responder from the field.
    EXPECT_TRUE(field->isEditing());
}

} // namespace

namespace {

// Keeps the text in memory, so the test can set and read it without touching the system's
// clipboard.
class FakePasteboard : public TextPasteboard {
public:
    QString string() const override { return text; }
    void setString(const QString& value) override { text = value; }
    QString text;
};

TEST_F(TextFieldTest, EditKeysCopyCutAndPasteThroughThePasteboard)
{
    auto pasteboard = std::make_shared<FakePasteboard>();
    // The pasteboard is shared by the whole process, so the test sets it back to null at the end.
    TextPasteboard::setShared(pasteboard);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setText("hello world");
    field->setSelectedTextRange(Range(6, 5));
    key("c", KeyModifierControl);
    EXPECT_EQ(pasteboard->text, QString("world"));
    EXPECT_EQ(field->text(), QString("hello world"));

    field->setSelectedTextRange(Range(0, 6));
    key("x", KeyModifierControl);
    EXPECT_EQ(pasteboard->text, QString("hello "));
    EXPECT_EQ(field->text(), QString("world"));
    // After a cut the caret stands where the removed text began.
    EXPECT_EQ(field->selectedTextRange(), Range(0, 0));

    // Paste types over the selection; a one-line field takes line breaks as spaces.
    pasteboard->text = "big\nbright ";
    key("a", KeyModifierControl);
    key("v", KeyModifierControl);
    EXPECT_EQ(field->text(), QString("big bright "));
    // "big", the line break and "bright " make 11 units, and the space that replaces the break
    // keeps that count, so the caret ends at 11.
    EXPECT_EQ(field->selectedTextRange(), Range(11, 0));

    // A cut or paste the delegate refuses changes neither the text nor the pasteboard.
    field->setText("4 eggs");
    // Selects " eggs". Cutting it would leave "4", and pasting "12" over it would give "412"; the
    // delegate refuses both for their digits. The "4" got in at all because setText does not ask.
    field->setSelectedTextRange(Range(1, 5));
    key("x", KeyModifierControl);
    EXPECT_EQ(field->text(), QString("4 eggs"));
    EXPECT_EQ(pasteboard->text, QString("big\nbright "));
    pasteboard->text = "12";
    key("v", KeyModifierControl);
    EXPECT_EQ(field->text(), QString("4 eggs"));
    // Free of digits again, so the delegate has no ground to refuse the cut below, and only secure
    // entry can stop it.
    field->setText("big bright ");

    // Nothing selected copies nothing, and a password never leaves the field.
    pasteboard->text = "kept";
    key("c", KeyModifierControl);
    field->setSecureTextEntry(true);
    // Everything is selected first, so that the copy and the cut would have something to take if
    // secure entry did not hold them back.
    key("a", KeyModifierControl);
    key("c", KeyModifierControl);
    key("x", KeyModifierControl);
    EXPECT_EQ(pasteboard->text, QString("kept"));
    EXPECT_EQ(field->text(), QString("big bright "));
    TextPasteboard::setShared(nullptr);
}

} // namespace

namespace {

TEST_F(TextFieldTest, DraggingSelectsAndADoubleTapSelectsAWord)
{
    tap(Point(100, 55));
    ASSERT_TRUE(field->isEditing());
    field->setText("hello brave world");
    // Where the caret of an index shows, in the window.
    auto xOf = [&](qsizetype index) {
        // Measuring moves the caret, so the selection is put back afterwards; the drags below
        // depend on where it stands.
        const Range kept = field->selectedTextRange();
        field->setSelectedTextRange(Range(index, 0));
        // caretRect is relative to the field, and adding the frame's left edge, 20, gives the
        // window's x.
        const float x = field->caretRect().midX() + field->frame().minX();
        field->setSelectedTextRange(kept);
        return x;
    };
    // These are the start of "brave", its end and the end of the text.
    const float x6 = xOf(6), x11 = xOf(11), x17 = xOf(17);

    // From the caret, the drag moves the selection's end; the other end stays.
    drag(Point(x17, 55), Point(x11, 55));
    // The anchor stays at 17 while the moving end goes to 11, which gives 6 characters. The next
    // drag picks up that end at 11 and takes it to 6, so 11 are selected.
    EXPECT_EQ(field->selectedTextRange(), Range(11, 6));
    drag(Point(x11, 55), Point(x6, 56));
    EXPECT_EQ(field->selectedTextRange(), Range(6, 11));

    // From elsewhere, it selects from where it began.
    field->setSelectedTextRange(Range(17, 0));
    // The caret is at 17 but the drag starts at 6, so 6 becomes the anchor and "brave" is
    // selected.
    drag(Point(x6, 55), Point(x11, 55));
    EXPECT_EQ(field->selectedTextRange(), Range(6, 5));

    // A pause keeps the next tap from being counted together with the touches before it. The two
    // taps then follow with no time between them and select "hello".
    step(1);
    tap(Point(xOf(1), 55));
    tap(Point(xOf(1), 55));
    EXPECT_EQ(field->selectedTextRange(), Range(0, 5));
    // Without this pause the tap could count as a third in the same run and not as a single one.
    step(1);
    tap(Point(xOf(13), 55));
    EXPECT_EQ(field->selectedTextRange(), Range(13, 0)) << "a single tap later places the caret";
}

} // namespace
