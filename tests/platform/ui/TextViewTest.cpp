// The text view: its delegate's questions in order, backspace in an empty view still asking,
// the observable content size, and keeping the caret in sight through setContentOffset.
#include "platform/ui/TextView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextPasteboard.h"
#include "platform/ui/Window.h"
#include "support/VirtualClockTest.h"
#include "support/ui/TouchDriver.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace platform;

namespace {

// Puts each callback into one list, so a test can compare the order across different callbacks and
// not just how often each came. The text is logged as it was when the change was reported.
class RecordingViewDelegate : public TextViewDelegate {
public:
    bool textViewShouldBeginEditing(TextView&) override
    {
        log << "shouldBegin";
        return true;
    }
    void textViewDidBeginEditing(TextView&) override { log << "didBegin"; }
    void textViewDidEndEditing(TextView&) override { log << "didEnd"; }
    bool shouldChangeTextInRange(TextView&, Range range, const QString& replacement) override
    {
        // The replacement is filled in last, so a percent sign typed by a test is not taken for
        // another place marker. Typing "o" into an empty view gives "change 0,0 'o'".
        log << QStringLiteral("change %1,%2 '%3'").arg(range.location).arg(range.length).arg(replacement);
        // Refuses a replacement that is exactly "!", which gives the tests one key that is asked
        // about but not inserted.
        return replacement != "!";
    }
    void textViewDidChange(TextView& view) override { log << "didChange " + view.text(); }
    void textViewDidChangeSelection(TextView&) override { log << "selection"; }
    QStringList log;
};

// Records the animated offset requests instead of making them, as a view that freezes them would.
class OffsetRecordingTextView : public TextView {
public:
    using ScrollView::setContentOffset;
    using TextView::TextView;
    // Notes the offset and passes it on, so the view still scrolls. Calls with animated false that
    // come through here are noted too. The using declaration above keeps the other overloads of
    // this name visible, which this override would otherwise hide.
    void setContentOffset(Point offset, bool animated) override
    {
        requests.push_back(offset);
        TextView::setContentOffset(offset, animated);
    }
    std::vector<Point> requests;
};

// The text view is 300 wide and just 60 high, so a few lines are enough to overflow it. Touches go
// through the driver to the window set in SetUp, and keys go through the application to whichever
// view has the focus.
class TextViewTest : public testsupport::VirtualClockTest, protected testsupport::TouchDriver {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        window = Window::create(Rect(0, 0, 768, 1024));
        window->makeKeyAndVisible();
        setTouchedWindow(window);
        // Built directly, since TextView::create would give a plain text view that records no
        // offsets.
        textView = std::make_shared<OffsetRecordingTextView>(Rect(20, 40, 300, 60));
        window->addSubview(textView);
        delegate = std::make_shared<RecordingViewDelegate>();
        textView->setDelegate(delegate);
    }
    // Commits what changed, as the end of a turn of the run loop does, then lets time pass.
    void step(double seconds)
    {
        Transaction::flush();
        advance(seconds);
    }
    void TearDown() override
    {
        Application::resetForTesting();
        VirtualClockTest::TearDown();
    }
    // Sends the key's press without a release, through the application as a real key would come,
    // so the test covers the way to the focused view as well as the edit itself.
    static void key(const QString& text)
    {
        Event down = Event::keyEvent(text, 0, true, 0);
        Application::shared().sendEvent(down);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<OffsetRecordingTextView> textView;
    std::shared_ptr<RecordingViewDelegate> delegate;
};

TEST_F(TextViewTest, TypingAsksThenChangesThenReportsSelectionAndChange)
{
    int notified = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kTextViewTextDidChangeNotification, textView, [&](const Notification&) { ++notified; });
    // The view covers x 20 to 320 and y 40 to 100 of the window, so this tap lands in it and gives
    // it the focus.
    tap(Point(100, 60));
    ASSERT_TRUE(textView->isFirstResponder());
    key("o");
    // The delegate refuses this one: it leaves a question in the log but no selection or change
    // after it, and the next key is asked about at the same place, 1.
    key("!");
    key("k");
    key(QString(QChar(kKeyInputReturn)));
    EXPECT_EQ(textView->text(), QString("ok\n"));
    // Taking the focus logs three entries. Each accepted key then logs its question, the moved
    // selection and the change, in that order; the return key is asked about as a line break.
    EXPECT_EQ(delegate->log,
        QStringList({ "shouldBegin", "didBegin", "selection", "change 0,0 'o'", "selection", "didChange o",
            "change 1,0 '!'", "change 1,0 'k'", "selection", "didChange ok", "change 2,0 '\n'", "selection",
            "didChange ok\n" }));
    // Four keys were sent and one was refused.
    EXPECT_EQ(notified, 3);
}

TEST_F(TextViewTest, BackspaceInAnEmptyViewStillAsksTheDelegate)
{
    ASSERT_TRUE(textView->becomeFirstResponder());
    // Drops the entries that taking the focus made, so that just the backspace is left to compare.
    delegate->log.clear();
    key(QString(QChar(kKeyInputBackspace)));
    // There is nothing to delete, so the question is about an empty range with an empty
    // replacement, and no selection or change follows.
    EXPECT_EQ(delegate->log, QStringList({ "change 0,0 ''" }));
}

// A delegate that lets go of the view it is asked about, as a token that deletes itself on any key.
class DroppingDelegate : public TextViewDelegate {
public:
    bool shouldChangeTextInRange(TextView&, Range, const QString&) override
    {
        // The lock holds the view just for this if statement. Once the view is out of its
        // superview and the lock is gone, it lives on only if the code that asked the question
        // holds a reference of its own.
        if (auto view = watched.lock())
            view->removeFromSuperview();
        return allow;
    }
    void textViewDidChange(TextView&) override { aliveAtDidChange = !watched.expired(); }
    // Weak, because a strong reference here would keep the view alive and the test would prove
    // nothing.
    std::weak_ptr<TextView> watched;
    bool allow = false;
    bool aliveAtDidChange = false;
};

TEST_F(TextViewTest, AnEditOutlivesADelegateThatDropsTheLastOwner)
{
    // Both answers are tried, since the view has work to do after a yes that it does not have
    // after a no.
    for (const bool allow : { false, true }) {
        SCOPED_TRACE(allow ? "change allowed" : "change refused");
        auto view = TextView::create(Rect(0, 0, 100, 40));
        auto dropping = std::make_shared<DroppingDelegate>();
        dropping->allow = allow;
        dropping->watched = view;
        view->setText(QStringLiteral("ab"));
        view->setDelegate(dropping);
        window->addSubview(view);
        ASSERT_TRUE(view->becomeFirstResponder());
        // The window holds the one other reference; the delegate takes the view out of it.
        TextView* raw = view.get();
        // From here on the window owns the view alone. A raw pointer makes the call below, as a
        // shared one would be the very owner the test wants absent.
        view.reset();
        // The delegate drops the last owner in the middle of this call, so the edit has to keep
        // the view alive until it is done. The text "ab" gives it something to delete.
        raw->deleteBackward();
        // The view must be gone as soon as the call is over: whatever kept it alive during the
        // edit was let go.
        EXPECT_TRUE(dropping->watched.expired());
        // After a yes, the change is reported while the view still exists. After a no it is not
        // reported, and the flag keeps its initial false.
        EXPECT_EQ(dropping->aliveAtDidChange, allow);
    }
}

TEST_F(TextViewTest, AHiddenTextViewCanTakeTheKeyboardFocus)
{
    textView->setHidden(true);
    // Being hidden does not bar the view from the focus, so it can serve as an unseen receiver of
    // typed text.
    ASSERT_TRUE(textView->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    Keyboard::shared().typeText("a");
    EXPECT_EQ(textView->text(), QString("a"));
}

TEST_F(TextViewTest, TheContentSizeIsObservableAndGrowsWithTheLines)
{
    int calls = 0;
    auto token = textView->addObserver(
        QStringLiteral("contentSize"), [&](const KeyValueChange&) { ++calls; },
        Observable::New | Observable::Initial);
    // The Initial option makes one call while the observer is being added, before anything has
    // changed.
    EXPECT_EQ(calls, 1);
    const float oneLine = textView->contentSize().height;
    textView->setText("one\ntwo\nthree\nfour");
    EXPECT_EQ(calls, 2);
    // The first height was taken from the empty view, and four lines must exceed one and a half
    // times that. The factor is modest because the insets count in both heights and do not grow
    // with the lines.
    EXPECT_GT(textView->contentSize().height, 3 * oneLine / 2);
    // The width stays that of the view's frame; the content grows downwards.
    EXPECT_EQ(textView->contentSize().width, 300);
    textView->setText("one\ntwo\nthree\nfour");
    EXPECT_EQ(calls, 2) << "no change, no announcement";
}

TEST_F(TextViewTest, TypingPastTheBottomScrollsThroughTheAnimatedOffset)
{
    ASSERT_TRUE(textView->becomeFirstResponder());
    Keyboard::shared().typeText("a");
    // One letter fits in the view's 60 points, so the caret is in sight and no scrolling is asked
    // for.
    EXPECT_TRUE(textView->requests.empty());
    for (int i = 0; i < 6; ++i)
        Keyboard::shared().pressReturn();
    // Six returns after the letter make seven lines, more than the view can show, so the caret has
    // left the bottom and an offset must have been requested.
    ASSERT_FALSE(textView->requests.empty());
    EXPECT_GT(textView->requests.back().y, 0);
}

TEST_F(TextViewTest, SizeThatFitsMeasuresTheTextWithInsetsAndPadding)
{
    const Size empty = textView->sizeThatFits(Size(300, 25));
    // With no text the width is the padding alone, once on each side.
    EXPECT_EQ(empty.width, 2 * TextView::kLineFragmentPadding);
    textView->setText("a fairly long line of text that will have to wrap in a narrow width");
    const Size narrow = textView->sizeThatFits(Size(100, 25));
    EXPECT_LE(narrow.width, 100);
    // The text wraps at a width of 100, so the height has to be that of several lines.
    EXPECT_GT(narrow.height, empty.height * 2);
}

} // namespace

namespace {

TEST_F(TextViewTest, ADragFromTheSelectionEndSelectsOtherDragsScroll)
{
    // Each line has 17 characters: "alpha" at 0 to 4, "beta" at 6 to 9, "gamma" at 11 to 15 and
    // the line break at 16. Twelve of them are far taller than the view, so it can scroll.
    QString text;
    for (int i = 0; i < 12; ++i)
        text += "alpha beta gamma\n";
    textView->setText(text);
    ASSERT_TRUE(textView->becomeFirstResponder());
    textView->setSelectedRange(Range(16, 0));
    // Back to the top, because the touch points worked out below hold for this offset.
    textView->setContentOffset(Point(), false);
    // Finds where a character index is in the window by putting the caret there for a moment,
    // reading its rectangle and restoring the selection. This makes selection callbacks of its
    // own, so the log is cleared after the points are found.
    auto inWindow = [&](qsizetype index) {
        const Range kept = textView->selectedRange();
        textView->setSelectedRange(Range(index, 0));
        const Rect caret = textView->caretRect();
        textView->setSelectedRange(kept);
        return textView->convertPointToView(Point(caret.midX(), caret.midY()), nullptr);
    };
    const Point end = inWindow(16), beta = inWindow(6);
    delegate->log.clear();
    drag(end, beta);
    step(1);
    // The drag started at the caret at 16 and ended at 6, so the moving end went back over ten
    // characters while the other stayed: location 6, length 10.
    EXPECT_EQ(textView->selectedRange(), Range(6, 10));
    EXPECT_TRUE(delegate->log.contains("selection"));
    EXPECT_EQ(textView->contentOffset(), Point());

    // A drag away from the selection's end scrolls and leaves the selection.
    drag(Point(end.x + 150, end.y + 40), Point(end.x + 150, end.y));
    // The finger went up by 40 points, which moves the content on to later lines.
    step(1);
    EXPECT_EQ(textView->selectedRange(), Range(6, 10));
    EXPECT_GT(textView->contentOffset().y, 10);

    // A double tap selects the word under it.
    textView->setContentOffset(Point(), false);
    // Index 13 is in the middle of "gamma", so the taps are not at a word's edge.
    const Point gamma = inWindow(13);
    tap(gamma);
    tap(gamma);
    // The word runs from 11 up to 16 and leaves out the line break that follows it.
    EXPECT_EQ(textView->selectedRange(), Range(11, 5));
}

TEST_F(TextViewTest, EditKeysCopyAndPasteKeepingLineBreaks)
{
    TextPasteboard::setShared(nullptr); // the in-memory form
    textView->setText("one\ntwo");
    ASSERT_TRUE(textView->becomeFirstResponder());
    // The shortcuts here use Control for two keys and Command for one, so both modifiers are seen
    // to work.
    Event selectAll = Event::keyEvent("a", KeyModifierControl, true, 0);
    Application::shared().sendEvent(selectAll);
    Event copy = Event::keyEvent("c", KeyModifierCommand, true, 0);
    Application::shared().sendEvent(copy);
    // Index 7 is the end of "one", the break and "two" (3 + 1 + 3). It replaces the selection of
    // the whole text, so the paste inserts there and overwrites nothing.
    textView->setSelectedRange(Range(7, 0));
    delegate->log.clear();
    Event paste = Event::keyEvent("v", KeyModifierControl, true, 0);
    Application::shared().sendEvent(paste);
    EXPECT_EQ(textView->text(), QString("one\ntwoone\ntwo"));
    // The paste is put to the delegate as a single change with its line break intact, not as one
    // question per character.
    EXPECT_EQ(delegate->log.first(), QString("change 7,0 'one\ntwo'"));
    // Sets the pasteboard anew, so that the copied text does not reach a later test.
    TextPasteboard::setShared(nullptr);
}

} // namespace
