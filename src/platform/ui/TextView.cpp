/*
 * Edits multi-line text inside a scroll view. The editor holds text and selection, updateContent()
 * turns the text into a layout, and a content subview draws that layout with the same offset that
 * hit-testing and caret geometry use. Typed edits pass through shouldChange() to the editor and
 * then through didEdit(), which lays out, scrolls and notifies in that order. The editing flag,
 * set and cleared by the first-responder methods, gates typing and the drawing of caret and
 * selection. Touches share a recorded start point, which tells taps, selection drags and scrolling
 * apart.
 */
#include "platform/ui/TextView.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/EditableTextLayout.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

const QString kContentSizeKey = QStringLiteral("contentSize");
// A finger that moves further than this is scrolling, not tapping.
constexpr float kTextTapSlop = 10;
// How near the selection's end a drag must start to move it.
constexpr float kTextViewSelectionEndReach = 22;

} // namespace

// The subview that draws the text, the selection and the caret; it scrolls with the content.
class TextView::ContentView : public View {
public:
    explicit ContentView(TextView& owner)
        : owner_(owner)
    {
        // Touches must reach the text view itself, which does the hit-testing, so this subview
        // takes none.
        setUserInteractionEnabled(false);
        setContentMode(ViewContentMode::Redraw);
    }

    void drawRect(GraphicsContext& context, const Rect& /*rect*/) override
    {
        if (!owner_.layout_)
            return;
        EditableTextLayout::Style style;
        style.textColor = owner_.textColor_;
        // Outside editing the style keeps its defaults for caret, selection and marked range, so a
        // selection set from code isn't passed on for drawing.
        if (owner_.editing_) {
            style.caretColor = owner_.tintColor();
            style.selectionColor = owner_.tintColor().withAlpha(0.25f);
            style.showCaret = true;
            style.selection = owner_.editor_.selectedRange();
            style.marked = owner_.editor_.markedRange();
        }
        // The text's origin inside the content. caretRect(), scrollRangeToVisible(),
        // indexAtPoint() and isOnSelectionEnd() apply the same offset; changing it in one place
        // alone would put the caret and taps beside the glyphs.
        layoutOrigin_
            = Point(owner_.textContainerInset_.left + kLineFragmentPadding, owner_.textContainerInset_.top);
        owner_.layout_->draw(context, layoutOrigin_, style);
    }

private:
    TextView& owner_;
    Point layoutOrigin_;
};

std::shared_ptr<TextView> TextView::create(const Rect& frame)
{
    return std::make_shared<TextView>(frame);
}

// The content view has to exist before updateContent() runs, because that sets its frame without a
// null check.
TextView::TextView(const Rect& frame)
    : ScrollView(frame)
    , font_(Font::systemFont(12))
{
    setBackgroundColor(Color::white(1, 1));
    content_ = std::make_shared<ContentView>(*this);
    addSubview(content_);
    updateContent();
}

TextView::~TextView() = default;

// Replaces the text without asking or telling the text view delegate and without posting the
// change notification; those belong to didEdit().
void TextView::setText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    editor_.setText(text);
    updateContent();
}

void TextView::setFont(std::shared_ptr<const Font> font)
{
    font_ = font ? std::move(font) : Font::systemFont(12);
    updateContent();
}

void TextView::setTextColor(const Color& color)
{
    // Colour doesn't affect line breaks, so a redraw is enough; font, alignment and insets need
    // updateContent() instead.
    textColor_ = color;
    content_->setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    updateContent();
}

// Switching editing off ends a running edit even if the delegate would refuse, since the forced
// resign skips its question.
void TextView::setEditable(bool on)
{
    editable_ = on;
    if (!on)
        forceResignFirstResponder();
}

void TextView::setSelectedRange(Range range)
{
    editor_.setSelectedRange(range);
    content_->setNeedsDisplay();
}

void TextView::setTextContainerInset(const EdgeInsets& insets)
{
    textContainerInset_ = insets;
    updateContent();
}

void TextView::setDelegate(const std::shared_ptr<TextViewDelegate>& delegate)
{
    delegate_ = delegate;
    // The base class needs the delegate too, or the scroll callbacks would not reach it.
    ScrollView::setDelegate(delegate);
}

Value TextView::observedValue(const QString& key) const
{
    // The size is handed to observers as a dictionary with width and height; other keys are left
    // to the Observable base.
    if (key == kContentSizeKey) {
        return Value::Dictionary {
            { QStringLiteral("width"), Value(contentSize().width) },
            { QStringLiteral("height"), Value(contentSize().height) }
        }.build();
    }
    return Observable::observedValue(key);
}

// Layout --------------------------------------------------------------------------------------------

float TextView::textWidth(float boundsWidth) const
{
    // Without horizontal insets, a width of 320 leaves 320 - 2 * 5 = 310 for text. The floor of 1
    // keeps the width positive for an empty frame or for insets wider than the view.
    return std::max(
        1.0f, boundsWidth - textContainerInset_.left - textContainerInset_.right - 2 * kLineFragmentPadding);
}

// Must run after anything that alters text, font, alignment, insets or width, because the layout
// is built from these values and does not follow them by itself.
void TextView::updateContent()
{
    const Rect b = bounds();
    layout_
        = std::make_unique<EditableTextLayout>(editor_.text(), font_, textWidth(b.size.width), alignment_);
    // Rounded up so that the last line isn't cut: a text 43.2 high with insets of 8 and 8 needs
    // 59.2 and gets 60.
    const Size size(b.size.width,
        std::ceil(layout_->size().height + textContainerInset_.top + textContainerInset_.bottom));
    content_->setFrame(Rect(0, 0, size.width, size.height));
    content_->setNeedsDisplay();
    // Observers hear about the size only when it differs, so typing within a line doesn't announce
    // anything. The setter sits between the two calls so that the old and the new value can each
    // be read.
    if (size != contentSize()) {
        willChange(kContentSizeKey);
        setContentSize(size);
        didChange(kContentSizeKey);
    }
}

void TextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
}

// Only the width decides where lines break, so a change of position or height keeps the current
// layout.
void TextView::setFrame(const Rect& frame)
{
    const float width = bounds().size.width;
    ScrollView::setFrame(frame);
    if (bounds().size.width != width)
        updateContent();
}

// Scrolling moves the bounds' origin; comparing widths spares a new layout at each such step.
void TextView::setBounds(const Rect& bounds)
{
    const float width = this->bounds().size.width;
    ScrollView::setBounds(bounds);
    if (this->bounds().size.width != width)
        updateContent();
}

// Measures with a temporary layout, leaving the displayed one alone. For a width of 200 and a
// widest line of 120.4 without horizontal insets, the result is 130.4 rounded up to 131.
Size TextView::sizeThatFits(Size size) const
{
    const EditableTextLayout layout(editor_.text(), font_, textWidth(size.width), alignment_);
    const float horizontal = textContainerInset_.left + textContainerInset_.right + 2 * kLineFragmentPadding;
    return Size(std::min(size.width, std::ceil(layout.usedWidth() + horizontal)),
        std::ceil(layout.size().height + textContainerInset_.top + textContainerInset_.bottom));
}

Rect TextView::caretRect() const
{
    // Uses the start of the selection, while scrollRangeToVisible() goes by the end of its range.
    const Rect caret = layout_->caretRect(editor_.selectedRange().location);
    return caret.offsetBy(textContainerInset_.left + kLineFragmentPadding, textContainerInset_.top);
}

void TextView::scrollRangeToVisible(Range range)
{
    if (range.isNotFound() || !layout_)
        return;
    const Rect caret
        = layout_->caretRect(range.max())
              .offsetBy(textContainerInset_.left + kLineFragmentPadding, textContainerInset_.top);
    // The bounds' origin is the scroll position, so these edges compare directly with the caret in
    // content coordinates. With a height of 100 at offset 0, a caret ending at 130 and a bottom
    // inset of 8, the offset becomes 138 - 100 = 38.
    const Rect visible = bounds();
    Point offset = contentOffset();
    if (caret.maxY() + textContainerInset_.bottom > visible.maxY())
        offset.y = caret.maxY() + textContainerInset_.bottom - visible.size.height;
    else if (caret.minY() - textContainerInset_.top < visible.minY())
        offset.y = caret.minY() - textContainerInset_.top;
    // Content shorter than the view can have a maximum offset below the minimum; the inner max
    // keeps the bounds of the clamp in order, which std::clamp requires.
    offset.y = std::clamp(
        offset.y, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
    if (offset != contentOffset())
        setContentOffset(offset, true);
}

// Editing -------------------------------------------------------------------------------------------

TextEditor::ShouldChange TextView::shouldChange()
{
    // Holds this without owning it, so the function must not outlive the edit it is passed to.
    // Without a delegate every change is allowed.
    return [this](Range range, const QString& replacement) {
        if (auto delegate = delegate_.lock())
            return delegate->shouldChangeTextInRange(*this, range, replacement);
        return true;
    };
}

void TextView::selectionDidChange()
{
    content_->setNeedsDisplay();
    if (auto delegate = delegate_.lock())
        delegate->textViewDidChangeSelection(*this);
}

// The new layout comes before the scrolling, which measures the caret on it. The strong reference
// keeps the view alive through the callbacks and is the notification's sender. The delegate is
// locked anew for each call, because an earlier callback may have replaced or released it.
void TextView::didEdit(bool changed)
{
    if (!changed) {
        content_->setNeedsDisplay();
        return;
    }
    auto self = sharedFrom(this);
    updateContent();
    scrollRangeToVisible(editor_.selectedRange());
    selectionDidChange();
    if (auto delegate = delegate_.lock())
        delegate->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(kTextViewTextDidChangeNotification, self);
}

void TextView::insertText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    // The delegate may drop the last owner of this view while it is asked about the change.
    auto self = sharedFrom(this);
    if (editing_)
        didEdit(editor_.insertText(text, shouldChange()));
}

void TextView::deleteBackward()
{
    TS_ASSERT_MAIN_THREAD();
    // The delegate may drop the last owner of this view while it is asked about the change.
    auto self = sharedFrom(this);
    if (editing_)
        didEdit(editor_.deleteBackward(shouldChange()));
}

void TextView::deleteForward()
{
    TS_ASSERT_MAIN_THREAD();
    // The delegate may drop the last owner of this view while it is asked about the change.
    auto self = sharedFrom(this);
    if (editing_)
        didEdit(editor_.deleteForward(shouldChange()));
}

void TextView::setMarkedText(const QString& text, Range selectedRange)
{
    // Text still being composed also goes through the delegate's question and, once changed,
    // through the full didEdit() sequence.
    if (editing_)
        didEdit(editor_.setMarkedText(text, selectedRange, shouldChange()));
}

void TextView::unmarkText()
{
    editor_.unmarkText();
    content_->setNeedsDisplay();
}

void TextView::moveCaret(char16_t key, bool extend)
{
    switch (key) {
    case kKeyInputLeftArrow:
        editor_.moveLeft(extend);
        break;
    case kKeyInputRightArrow:
        editor_.moveRight(extend);
        break;
    // The editor knows no lines, so vertical moves ask the layout for the index one line up (-1)
    // or down (1), starting from the selection's start.
    case kKeyInputUpArrow:
    case kKeyInputDownArrow: {
        const qsizetype from = editor_.selectedRange().location;
        const qsizetype to = layout_->indexOnAdjacentLine(from, key == kKeyInputUpArrow ? -1 : 1);
        editor_.unmarkText();
        editor_.setSelectedRange(Range(to, 0));
        break;
    }
    case kKeyInputHome:
        editor_.moveToStart(extend);
        break;
    default:
        editor_.moveToEnd(extend);
        break;
    }
    scrollRangeToVisible(editor_.selectedRange());
    selectionDidChange();
}

void TextView::selectAll()
{
    editor_.selectAll();
    selectionDidChange();
}

// First responder -------------------------------------------------------------------------------------

bool TextView::canBecomeFirstResponder() const
{
    return editable_ && window() != nullptr;
}

// Returns true at once when already first responder, so the delegate isn't asked or told twice.
// The delegate stays locked throughout, so the object that was asked is also the one told.
bool TextView::becomeFirstResponder()
{
    TS_ASSERT_MAIN_THREAD();
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textViewShouldBeginEditing(*this))
        return false;
    Keyboard& keyboard = Keyboard::shared();
    // The flag covers just the base call and is lowered before the result is checked, so a failed
    // attempt doesn't leave it raised.
    keyboard.setHandingOver(true);
    const bool became = ScrollView::becomeFirstResponder();
    keyboard.setHandingOver(false);
    if (!became)
        return false;
    // Set before the keyboard and the delegate hear of it, since text they insert in response
    // would be dropped while this is false.
    editing_ = true;
    content_->setNeedsDisplay();
    keyboard.textInputDidBecomeFirstResponder(*this);
    if (delegate)
        delegate->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(kTextViewTextDidBeginEditingNotification, self);
    return true;
}

bool TextView::canResignFirstResponder() const
{
    // During a forced resign the answer is yes without consulting the delegate.
    if (ending_)
        return true;
    auto delegate = delegate_.lock();
    return !delegate || delegate->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

bool TextView::resignFirstResponder()
{
    TS_ASSERT_MAIN_THREAD();
    if (!isFirstResponder())
        return true;
    if (!ScrollView::resignFirstResponder())
        return false;
    // Composition ends and the flag falls before anyone is told, so callbacks already see a view
    // that is not editing.
    auto self = sharedFrom(this);
    editor_.unmarkText();
    editing_ = false;
    content_->setNeedsDisplay();
    Keyboard::shared().textInputDidResignFirstResponder(*this);
    if (auto delegate = delegate_.lock())
        delegate->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post(kTextViewTextDidEndEditingNotification, self);
    return true;
}

void TextView::forceResignFirstResponder()
{
    if (!isFirstResponder())
        return;
    // Raised for this one resign; afterwards an ordinary resign asks the delegate again.
    ending_ = true;
    resignFirstResponder();
    ending_ = false;
}

void TextView::willMoveToWindow(Window* newWindow)
{
    ScrollView::willMoveToWindow(newWindow);
    // A view without a window can't be first responder, so leaving one ends editing whatever the
    // delegate says.
    if (!newWindow)
        forceResignFirstResponder();
}

// Input -------------------------------------------------------------------------------------------------

void TextView::keyPressed(const Event& event)
{
    if (editing_ && handleKeyPress(event))
        return;
    ScrollView::keyPressed(event);
}

void TextView::touchesBegan(const TouchSet& touches, const Event& event)
{
    // Kept in the view's coordinates for the whole touch: the pan's permission, the start of a
    // drag and the tap test all refer back to it.
    if (!touches.empty())
        touchStart_ = touches.front()->locationInView(this);
    ScrollView::touchesBegan(touches, event);
}

qsizetype TextView::indexAtPoint(Point point) const
{
    if (!layout_)
        return 0;
    return layout_->indexAtPoint(
        Point(point.x - textContainerInset_.left - kLineFragmentPadding, point.y - textContainerInset_.top));
}

bool TextView::isOnSelectionEnd(Point point) const
{
    if (!editing_ || !layout_)
        return false;
    const Rect caret
        = layout_->caretRect(editor_.movingEnd())
              .offsetBy(textContainerInset_.left + kLineFragmentPadding, textContainerInset_.top);
    // The reach is 22 points to either side but 11 above and below. A caret centred at x 100 and
    // spanning y 8 to 24 accepts x 78 to 122 and y -3 to 35.
    return std::abs(point.x - caret.midX()) <= kTextViewSelectionEndReach
        && point.y >= caret.minY() - kTextViewSelectionEndReach / 2
        && point.y <= caret.maxY() + kTextViewSelectionEndReach / 2;
}

bool TextView::gestureRecognizerShouldBegin(GestureRecognizerBase& recognizer)
{
    // Refusing the scroll view's own pan leaves the finger's movement to touchesMoved().
    if (&recognizer == panGestureRecognizer().get() && isOnSelectionEnd(touchStart_))
        return false;
    return ScrollView::gestureRecognizerShouldBegin(recognizer);
}

void TextView::touchesMoved(const TouchSet& touches, const Event& event)
{
    ScrollView::touchesMoved(touches, event);
    if (!editing_ || touches.empty())
        return;
    const Point at = touches.front()->locationInView(this);
    // These tests run once per drag. Later the selection's end has left the starting point, so
    // testing again would stop the drag. The slop applies per axis: a move of (6, 9) is still a
    // tap, (11, 0) is not.
    if (!dragging_) {
        if (std::abs(at.x - touchStart_.x) <= kTextTapSlop && std::abs(at.y - touchStart_.y) <= kTextTapSlop)
            return;
        if (!isOnSelectionEnd(touchStart_))
            return;
        dragging_ = true;
    }
    // The anchor stays put and the other end follows the finger.
    editor_.selectFrom(editor_.anchor(), indexAtPoint(at));
    selectionDidChange();
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event)
{
    auto self = sharedFrom(this);
    ScrollView::touchesEnded(touches, event);
    // Clears the drag and reads its old state in one step, so lifting the finger after a drag
    // isn't taken for a tap that collapses the selection.
    if (touches.empty() || std::exchange(dragging_, false))
        return;
    const Point at = touches.front()->locationInView(this);
    if (std::abs(at.x - touchStart_.x) > kTextTapSlop || std::abs(at.y - touchStart_.y) > kTextTapSlop)
        return;
    if (!editing_) {
        if (!becomeFirstResponder())
            return;
    }
    // Looked up after editing has begun, because the delegate's callbacks may have replaced the
    // text and with it the layout.
    const qsizetype index = indexAtPoint(at);
    if (touches.front()->tapCount() >= 2) {
        const Range word = editor_.wordRangeAt(index);
        editor_.selectFrom(word.location, word.max());
    } else {
        editor_.unmarkText();
        editor_.setSelectedRange(Range(index, 0));
    }
    selectionDidChange();
}

void TextView::touchesCancelled(const TouchSet& touches, const Event& event)
{
    // The selection stays where the drag had brought it; only the drag itself ends.
    dragging_ = false;
    ScrollView::touchesCancelled(touches, event);
}

} // namespace platform
