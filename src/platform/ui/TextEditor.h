#pragma once

#include "platform/base/Range.h"

#include <QtCore/QString>

#include <functional>

namespace platform {

// The editing state shared by the text field and the text view: the text, the selection (a caret
// when empty) and the marked text an input method is composing. Every change of the text goes
// through one question, asked with the range to replace and the replacement, so that the owner's
// delegate can refuse it; a refused change leaves text, selection and marked text as they were.
//
// Ranges are in UTF-16 code units and never split a surrogate pair: the caret moves, and backspace
// deletes, by whole characters.
class TextEditor {
public:
    using ShouldChange = std::function<bool(Range range, const QString& replacement)>;

    const QString& text() const { return text_; }
    // Replaces everything without asking; the caret goes to the end and marked text is dropped.
    void setText(const QString& text);

    Range selectedRange() const { return selection_; }
    // Clamped to the text and widened to whole characters.
    void setSelectedRange(Range range);
    // The marked (composing) range, or Range::notFound() when there is none.
    Range markedRange() const { return marked_; }
    bool hasMarkedText() const { return marked_.location != NotFound; }

    // Typing: replaces the marked text, else the selection; the caret lands after the new text.
    // Answers whether the text changed.
    bool insertText(const QString& text, const ShouldChange& shouldChange);
    // Backspace: deletes the selection, else the character before the caret. At the start of the
    // text it still asks (an empty range with an empty replacement), as the platform does, so that
    // an owner can react to backspace in an empty field; the text cannot change then.
    bool deleteBackward(const ShouldChange& shouldChange);
    // Forward delete: the selection, else the character after the caret.
    bool deleteForward(const ShouldChange& shouldChange);
    // An input method's composition: replaces the marked text (else the selection) and marks the new
    // text, with the caret (or a selection) at selectedRange inside it. Empty text ends the
    // composition and removes what was marked.
    bool setMarkedText(const QString& text, Range selectedRange, const ShouldChange& shouldChange);
    // Keeps the marked text as typed text.
    void unmarkText();

    // Caret motion; with extend the selection grows from its anchor.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveToStart(bool extend);
    void moveToEnd(bool extend);
    void selectAll();
    // The end of the selection that moves when it is extended (the caret when it is empty), and the
    // one that stays put.
    qsizetype movingEnd() const
    {
        return selection_.location == anchor_ ? selection_.max() : selection_.location;
    }
    qsizetype anchor() const { return anchor_; }
    // A selection from anchor to end, in either order; the end is the one that moves from here on.
    void selectFrom(qsizetype anchor, qsizetype end);
    // The word at index (letters, digits and marks; the word ending at index when none starts
    // there), else the one character there; an empty range at the end of an empty text.
    Range wordRangeAt(qsizetype index) const;

    // The text as it would be after replacing range with replacement.
    QString textAfterReplacing(Range range, const QString& replacement) const;

private:
    bool replace(Range range, const QString& replacement, const ShouldChange& shouldChange);
    qsizetype previousBoundary(qsizetype index) const;
    qsizetype nextBoundary(qsizetype index) const;
    qsizetype snap(qsizetype index) const;
    void moveCaret(qsizetype to, bool extend);

    QString text_;
    Range selection_ { 0, 0 };
    Range marked_ = Range::notFound();
    // The end of the selection that stays put while it is extended.
    qsizetype anchor_ = 0;
};

} // namespace platform
