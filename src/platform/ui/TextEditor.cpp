#include "platform/ui/TextEditor.h"

#include <algorithm>

namespace platform {

void TextEditor::setText(const QString& text)
{
    text_ = text;
    marked_ = Range::notFound();
    selection_ = Range(text_.size(), 0);
    anchor_ = text_.size();
}

qsizetype TextEditor::snap(qsizetype index) const
{
    index = std::clamp<qsizetype>(index, 0, text_.size());
    // Never between the halves of a surrogate pair.
    if (index > 0 && index < text_.size() && text_.at(index).isLowSurrogate()
        && text_.at(index - 1).isHighSurrogate())
        --index;
    return index;
}

void TextEditor::setSelectedRange(Range range)
{
    if (range.isNotFound())
        return;
    const qsizetype start = snap(range.location);
    qsizetype end = snap(range.location + range.length);
    if (end < range.location + range.length && end < text_.size())
        end = nextBoundary(end);
    selection_ = Range(start, std::max<qsizetype>(0, end - start));
    anchor_ = start;
}

qsizetype TextEditor::previousBoundary(qsizetype index) const
{
    if (index <= 0)
        return 0;
    --index;
    if (index > 0 && text_.at(index).isLowSurrogate() && text_.at(index - 1).isHighSurrogate())
        --index;
    return index;
}

qsizetype TextEditor::nextBoundary(qsizetype index) const
{
    if (index >= text_.size())
        return text_.size();
    ++index;
    if (index < text_.size() && text_.at(index).isLowSurrogate() && text_.at(index - 1).isHighSurrogate())
        ++index;
    return index;
}

QString TextEditor::textAfterReplacing(Range range, const QString& replacement) const
{
    QString result = text_;
    result.replace(range.location, range.length, replacement);
    return result;
}

bool TextEditor::replace(Range range, const QString& replacement, const ShouldChange& shouldChange)
{
    if (shouldChange && !shouldChange(range, replacement))
        return false;
    if (range.isEmpty() && replacement.isEmpty())
        return false;
    text_.replace(range.location, range.length, replacement);
    const qsizetype caret = range.location + replacement.size();
    selection_ = Range(caret, 0);
    anchor_ = caret;
    return true;
}

bool TextEditor::insertText(const QString& text, const ShouldChange& shouldChange)
{
    const Range target = hasMarkedText() ? marked_ : selection_;
    const Range marked = marked_;
    marked_ = Range::notFound();
    if (!replace(target, text, shouldChange)) {
        marked_ = marked;
        return false;
    }
    return true;
}

bool TextEditor::deleteBackward(const ShouldChange& shouldChange)
{
    if (hasMarkedText())
        return setMarkedText(QString(), Range(0, 0), shouldChange);
    Range target = selection_;
    if (target.isEmpty()) {
        const qsizetype start = previousBoundary(target.location);
        target = Range(start, target.location - start);
    }
    return replace(target, QString(), shouldChange);
}

bool TextEditor::deleteForward(const ShouldChange& shouldChange)
{
    if (hasMarkedText())
        return false;
    Range target = selection_;
    if (target.isEmpty())
        target = Range(target.location, nextBoundary(target.location) - target.location);
    if (target.isEmpty())
        return false;
    return replace(target, QString(), shouldChange);
}

bool TextEditor::setMarkedText(const QString& text, Range selectedRange, const ShouldChange& shouldChange)
{
    const Range target = hasMarkedText() ? marked_ : selection_;
    if (text == text_.mid(target.location, target.length) && hasMarkedText()) {
        // Only the caret inside the composition moved.
        selection_ = Range(target.location + std::clamp<qsizetype>(selectedRange.location, 0, text.size()),
            std::max<qsizetype>(0, std::min(selectedRange.length, text.size() - selectedRange.location)));
        return false;
    }
    if (text.isEmpty() && !hasMarkedText() && target.isEmpty())
        return false;
    if (shouldChange && !shouldChange(target, text))
        return false;
    text_.replace(target.location, target.length, text);
    if (text.isEmpty()) {
        marked_ = Range::notFound();
        selection_ = Range(target.location, 0);
    } else {
        marked_ = Range(target.location, text.size());
        const qsizetype at = std::clamp<qsizetype>(selectedRange.location, 0, text.size());
        selection_
            = Range(target.location + at, std::clamp<qsizetype>(selectedRange.length, 0, text.size() - at));
    }
    anchor_ = selection_.location;
    return true;
}

void TextEditor::unmarkText()
{
    if (!hasMarkedText())
        return;
    selection_ = Range(marked_.max(), 0);
    anchor_ = selection_.location;
    marked_ = Range::notFound();
}

void TextEditor::moveCaret(qsizetype to, bool extend)
{
    unmarkText();
    to = snap(to);
    if (!extend) {
        selection_ = Range(to, 0);
        anchor_ = to;
        return;
    }
    selection_ = Range(std::min(anchor_, to), std::abs(to - anchor_));
}

void TextEditor::moveLeft(bool extend)
{
    if (!extend && !selection_.isEmpty()) {
        moveCaret(selection_.location, false);
        return;
    }
    const qsizetype moving
        = (extend && selection_.location == anchor_) ? selection_.max() : selection_.location;
    moveCaret(previousBoundary(moving), extend);
}

void TextEditor::moveRight(bool extend)
{
    if (!extend && !selection_.isEmpty()) {
        moveCaret(selection_.max(), false);
        return;
    }
    const qsizetype moving
        = (extend && selection_.location == anchor_) ? selection_.max() : selection_.location;
    moveCaret(nextBoundary(moving), extend);
}

void TextEditor::moveToStart(bool extend)
{
    moveCaret(0, extend);
}

void TextEditor::moveToEnd(bool extend)
{
    moveCaret(text_.size(), extend);
}

void TextEditor::selectAll()
{
    unmarkText();
    selection_ = Range::of(text_);
    anchor_ = 0;
}

void TextEditor::selectFrom(qsizetype anchor, qsizetype end)
{
    unmarkText();
    anchor = snap(anchor);
    end = snap(end);
    selection_ = Range(std::min(anchor, end), std::abs(end - anchor));
    anchor_ = anchor;
}

namespace {

bool isWordCharacter(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return false;
    const QChar c = text.at(index);
    if (c.isSurrogate()) {
        const qsizetype start = (c.isLowSurrogate() && index > 0) ? index - 1 : index;
        if (start + 1 >= text.size())
            return false;
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text.at(start), text.at(start + 1)));
    }
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

} // namespace

Range TextEditor::wordRangeAt(qsizetype index) const
{
    index = snap(index);
    if (text_.isEmpty())
        return Range(0, 0);
    qsizetype at = index;
    if (!isWordCharacter(text_, at) && isWordCharacter(text_, at - 1))
        at = previousBoundary(at);
    if (!isWordCharacter(text_, at)) {
        const qsizetype start = std::min(at, previousBoundary(text_.size()));
        return Range(start, nextBoundary(start) - start);
    }
    qsizetype start = at;
    while (start > 0 && isWordCharacter(text_, start - 1))
        --start;
    qsizetype end = at;
    while (end < text_.size() && isWordCharacter(text_, end))
        ++end;
    return Range(start, end - start);
}

} // namespace platform
