// The editing state under the text field and the text view: caret motion and selection by whole
// characters, refusals that leave everything as it was, and compositions.
#include "platform/ui/TextEditor.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const TextEditor::ShouldChange kAllow = [](Range, const QString&) { return true; };
const TextEditor::ShouldChange kRefuse = [](Range, const QString&) { return false; };

TEST(TextEditorTest, TheCaretMovesAndSelectsByWholeCharacters)
{
    TextEditor editor;
    editor.setText(QString::fromUtf8("a\U0001F600b"));
    ASSERT_EQ(editor.text().size(), 4);
    editor.moveLeft(false);
    EXPECT_EQ(editor.selectedRange().location, 3);
    editor.moveLeft(true);
    EXPECT_EQ(editor.selectedRange().location, 1);
    EXPECT_EQ(editor.selectedRange().length, 2) << "the pair is selected whole";
    editor.moveLeft(true);
    EXPECT_EQ(editor.selectedRange().location, 0);
    EXPECT_EQ(editor.selectedRange().length, 3);
    editor.moveRight(false);
    EXPECT_EQ(editor.selectedRange().location, 3);
    EXPECT_TRUE(editor.selectedRange().isEmpty());
    // A range that would split the pair is widened to whole characters.
    editor.setSelectedRange(Range(2, 0));
    EXPECT_EQ(editor.selectedRange().location, 1);
    editor.setSelectedRange(Range(0, 2));
    EXPECT_EQ(editor.selectedRange().length, 3);
}

TEST(TextEditorTest, ARefusedChangeLeavesTextSelectionAndCompositionAlone)
{
    TextEditor editor;
    editor.setText("abc");
    editor.setSelectedRange(Range(1, 1));
    EXPECT_FALSE(editor.insertText("X", kRefuse));
    EXPECT_FALSE(editor.deleteBackward(kRefuse));
    EXPECT_EQ(editor.text(), QString("abc"));
    EXPECT_EQ(editor.selectedRange().location, 1);
    EXPECT_EQ(editor.selectedRange().length, 1);

    EXPECT_TRUE(editor.setMarkedText("ni", Range(2, 0), kAllow));
    EXPECT_FALSE(editor.insertText("Y", kRefuse));
    EXPECT_EQ(editor.markedRange().location, 1);
    EXPECT_EQ(editor.text(), QString("anic"));
    // Ending a composition with nothing removes what was marked.
    EXPECT_TRUE(editor.setMarkedText(QString(), Range(0, 0), kAllow));
    EXPECT_EQ(editor.text(), QString("ac"));
    EXPECT_FALSE(editor.hasMarkedText());
    EXPECT_FALSE(editor.setMarkedText(QString(), Range(0, 0), kAllow)) << "nothing to end";
}

TEST(TextEditorTest, DeletingForwardAndBackwardAtTheEnds)
{
    TextEditor editor;
    editor.setText("ab");
    int asked = 0;
    const TextEditor::ShouldChange counting = [&](Range, const QString&) {
        ++asked;
        return true;
    };
    EXPECT_FALSE(editor.deleteForward(counting)) << "nothing after the caret";
    EXPECT_EQ(asked, 0);
    editor.moveToStart(false);
    EXPECT_FALSE(editor.deleteBackward(counting));
    EXPECT_EQ(asked, 1) << "backspace at the start is still asked about";
    EXPECT_TRUE(editor.deleteForward(counting));
    EXPECT_EQ(editor.text(), QString("b"));
    EXPECT_EQ(editor.textAfterReplacing(Range(0, 1), "xy"), QString("xy"));
}

TEST(TextEditorTest, TheWordAtAnIndexAndASelectionFromAnAnchor)
{
    TextEditor editor;
    const QString emoji = QString::fromUtf8("\U0001F600");
    editor.setText(QString::fromUtf8("caf\u00e9, snake_case 42 ") + emoji + "x");
    struct Case {
        qsizetype index;
        Range word;
    };
    for (const Case& c : {
             Case { 0, Range(0, 4) }, // the start of the first word
             Case { 4, Range(0, 4) }, // just after a word: that word
             Case { 5, Range(5, 1) }, // between words: the one character
             Case { 9, Range(6, 10) }, // the underscore holds the word together
             Case { 17, Range(17, 2) }, Case { 20, Range(20, 2) }, // a pair of halves, never split
             Case { 22, Range(22, 1) }, Case { 23, Range(22, 1) }, // past the end: the last word
         })
        EXPECT_EQ(editor.wordRangeAt(c.index), c.word) << c.index;
    EXPECT_EQ(TextEditor().wordRangeAt(0), Range(0, 0));

    editor.selectFrom(9, 2);
    EXPECT_EQ(editor.selectedRange(), Range(2, 7));
    EXPECT_EQ(editor.movingEnd(), 2);
    EXPECT_EQ(editor.anchor(), 9);
    editor.selectFrom(editor.anchor(), 21); // the middle of the pair snaps back
    EXPECT_EQ(editor.selectedRange(), Range(9, 11));
}

} // namespace
