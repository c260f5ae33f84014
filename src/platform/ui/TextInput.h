#pragma once

#include "platform/base/Range.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/TextInputTraits.h"

#include <QtCore/QString>

namespace platform {

class Event;
class View;

// What a view that takes typed text offers the keyboards: the host window's keys and input
// methods, and the virtual keyboard's taps. The text field and the text view adopt it; whoever
// delivers text finds the first responder and, when it adopts this, types into it.
class TextInput {
public:
    virtual ~TextInput();

    virtual bool hasText() const = 0;
    // Typed text (a return typed as "\n"): replaces the marked text, else the selection.
    virtual void insertText(const QString& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void deleteForward() { }
    // An input method's composition, and its end.
    virtual void setMarkedText(const QString& text, Range selectedRange) = 0;
    virtual void unmarkText() = 0;
    virtual Range markedTextRange() const = 0;
    virtual Range selectedTextRange() const = 0;
    virtual void setSelectedTextRange(Range range) = 0;
    virtual QString textInRange(Range range) const = 0;
    // The caret's rectangle in the view's own coordinates.
    virtual Rect caretRect() const = 0;
    // The view that shows the text (for coordinates and for the first-responder test).
    virtual View& textInputView() = 0;
    virtual const TextInputTraits& textInputTraits() const = 0;

    // Moves the caret for the arrow, home and end keys.
    virtual void moveCaret(char16_t key, bool extend) = 0;
    virtual void selectAll() = 0;

    // The edit commands, through TextPasteboard::shared(). Copy and cut take the selection (never
    // from secure text, and nothing when the selection is empty); cut removes it through the same
    // should-change question as typing (a refused cut leaves the pasteboard alone); paste types the
    // pasteboard's text over the selection.
    void copy();
    void cut();
    void paste();

    // A key press from the host window or the keyboard: text is typed, backspace and delete
    // delete, return types "\n" (the field turns it into its return action), arrows move the caret
    // (with shift they select), Ctrl/Cmd-A selects everything, Ctrl/Cmd-C, -X and -V copy, cut
    // and paste. Answers whether the key was used;
    // other keys (escape, shortcuts) go on up the responder chain.
    bool handleKeyPress(const Event& event);

protected:
    // The text paste types; a one-line input turns line breaks into spaces.
    virtual QString textForPaste(const QString& text) const { return text; }
};

} // namespace platform
