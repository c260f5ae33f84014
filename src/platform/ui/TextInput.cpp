/*
 * Turns key presses into edits and carries out copy, cut and paste, working through the virtual
 * operations that the adopting view supplies. handleKeyPress sorts a press into shortcut, editing
 * key, caret move or plain text, and its answer tells the caller whether the press was used. No
 * state is kept here: the selection is asked of the view for each command, and the text travels
 * through the shared pasteboard.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/Event.h"
#include "platform/ui/TextPasteboard.h"

namespace platform {

TextInput::~TextInput() = default;

void TextInput::copy()
{
    const Range selection = selectedTextRange();
    if (textInputTraits().secureTextEntry || selection.isNotFound() || selection.isEmpty())
        return;
    TextPasteboard::shared()->setString(textInRange(selection));
}

void TextInput::cut()
{
    const Range selection = selectedTextRange();
    if (textInputTraits().secureTextEntry || selection.isNotFound() || selection.isEmpty())
        return;
    // What an input method composes is not yet text to cut.
    unmarkText();
    // Ending the composition may move the selection, so the range read at the start is selected
    // again.
    setSelectedTextRange(selection);
    // Taken before the deletion, after which the range no longer covers this text.
    const QString cutText = textInRange(selection);
    insertText(QString());
    // A refused change leaves the selection, and the pasteboard keeps what it had.
    if (selectedTextRange() != selection)
        TextPasteboard::shared()->setString(cutText);
}

void TextInput::paste()
{
    const QString text = TextPasteboard::shared()->string();
    if (text.isEmpty())
        return;
    // With a composition still open, insertText would replace the marked text instead of the
    // selection.
    unmarkText();
    insertText(textForPaste(text));
}

bool TextInput::handleKeyPress(const Event& event)
{
    const QString& text = event.keyText();
    if (text.isEmpty())
        return false;
    const std::uint32_t modifiers = event.modifierFlags();
    const bool shortcut = (modifiers & (KeyModifierControl | KeyModifierCommand)) != 0;
    const bool extend = (modifiers & KeyModifierShift) != 0;
    // Text of several characters gives 0, so it is no shortcut and goes on to the character check
    // at the end.
    const char16_t key = text.size() == 1 ? text.at(0).unicode() : 0;
    if (shortcut) {
        switch (key) {
        case u'a':
        case u'A':
            selectAll();
            return true;
        case u'c':
        case u'C':
            copy();
            return true;
        case u'x':
        case u'X':
            cut();
            return true;
        case u'v':
        case u'V':
            paste();
            return true;
        default:
            return false;
        }
    }
    // Alt+Left is the desktop's back key, not a caret move.
    if (key == kKeyInputLeftArrow && modifiers == KeyModifierAlternate)
        return false;
    switch (key) {
    case kKeyInputBackspace:
    case 0x7F: // what some keyboards send for backspace
        deleteBackward();
        return true;
    case kKeyInputDelete:
        deleteForward();
        return true;
    case kKeyInputReturn:
    case u'\n':
        insertText(QStringLiteral("\n"));
        return true;
    case kKeyInputLeftArrow:
    case kKeyInputRightArrow:
    case kKeyInputUpArrow:
    case kKeyInputDownArrow:
    case kKeyInputHome:
    case kKeyInputEnd:
        moveCaret(key, extend);
        return true;
    case kKeyInputEscape:
    case kKeyInputTab:
        return false;
    default:
        break;
    }
    // Other control characters type nothing.
    for (QChar c : text) {
        // One such character refuses the whole text: "a\tb" types nothing, because the tab is
        // 0x09.
        if (c.unicode() < 0x20 || (c.unicode() >= 0xF700 && c.unicode() <= 0xF8FF))
            return false;
    }
    insertText(text);
    return true;
}

} // namespace platform
