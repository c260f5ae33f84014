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

} // namespace
