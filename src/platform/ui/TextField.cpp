#include "platform/ui/TextField.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditableTextLayout.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

inline constexpr ControlAction kClearButtonTapped { "textFieldClearButtonTapped:" };
constexpr float kClearButtonSize = 19;
constexpr QChar kBullet = QChar(0x2022);
// How far a touch stays a tap, and how near the selection's end a drag must start to move it.
constexpr float kTapSlop = 10;
constexpr float kSelectionEndReach = 22;

float horizontalPadding(TextBorderStyle style)
{
    switch (style) {
    case TextBorderStyle::RoundedRect:
        return 7;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
        return 3;
    case TextBorderStyle::None:
        break;
    }
    return 0;
}

} // namespace

std::shared_ptr<TextField> TextField::create(const Rect& frame)
{
    return std::make_shared<TextField>(frame);
}

TextField::TextField(const Rect& frame)
    : Control(frame)
    , font_(Font::systemFont(17))
{
    setContentMode(ViewContentMode::Redraw);
    clearButton_ = Button::create(ButtonType::Custom);
    clearButton_->setTitle(QString(QChar(0x2715)), ControlStateNormal);
    clearButton_->setTitleColor(Color::white(0.55f, 1), ControlStateNormal);
    clearButton_->setHidden(true);
    clearButton_->addTarget(nullptr, kClearButtonTapped, ControlEventTouchUpInside);
    addSubview(clearButton_);
    handle(kClearButtonTapped, [this](Control*) { clearButtonTapped(); });
    setNeedsDisplay();
}

TextField::~TextField() = default;

void TextField::setText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    if (text == editor_.text() && !editor_.hasMarkedText())
        return;
    editor_.setText(text);
    textAppearanceChanged();
}

void TextField::setPlaceholder(const QString& placeholder)
{
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void TextField::setFont(std::shared_ptr<const Font> font)
{
    font_ = font ? std::move(font) : Font::systemFont(17);
    setNeedsDisplay();
}

void TextField::setTextColor(const Color& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setPlaceholderColor(const Color& color)
{
    placeholderColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setBackground(std::shared_ptr<Image> image)
{
    background_ = std::move(image);
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    clearButtonMode_ = mode;
    setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view)
{
    if (leftView_)
        leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_)
        addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode)
{
    leftViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view)
{
    if (rightView_)
        rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_)
        addSubview(rightView_);
    setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode mode)
{
    rightViewMode_ = mode;
    setNeedsLayout();
}

void TextField::setKeyboardType(KeyboardType type)
{
    traits_.keyboardType = type;
}

void TextField::setReturnKeyType(ReturnKeyType type)
{
    traits_.returnKeyType = type;
}

void TextField::setSecureTextEntry(bool on)
{
    traits_.secureTextEntry = on;
    setNeedsDisplay();
}

void TextField::setEnablesReturnKeyAutomatically(bool on)
{
    traits_.enablesReturnKeyAutomatically = on;
}

bool TextField::showsView(TextFieldViewMode mode) const
{
    switch (mode) {
    case TextFieldViewMode::Always:
        return true;
    case TextFieldViewMode::WhileEditing:
        return editing_;
    case TextFieldViewMode::UnlessEditing:
        return !editing_;
    case TextFieldViewMode::Never:
        break;
    }
    return false;
}

// Geometry ------------------------------------------------------------------------------------------

Rect TextField::borderRectForBounds(const Rect& bounds) const
{
    return bounds;
}

Rect TextField::textRectForBounds(const Rect& bounds) const
{
    const float padding = horizontalPadding(borderStyle_);
    float left = bounds.minX() + padding;
    float right = bounds.maxX() - padding;
    if (leftView_ && showsView(leftViewMode_))
        left = std::max(left, leftViewRectForBounds(bounds).maxX());
    if (rightView_ && showsView(rightViewMode_))
        right = std::min(right, rightViewRectForBounds(bounds).minX());
    if (showsView(clearButtonMode_) && hasText())
        right = std::min(right, clearButtonRectForBounds(bounds).minX());
    return Rect(left, bounds.minY(), std::max(0.0f, right - left), bounds.size.height);
}

Rect TextField::placeholderRectForBounds(const Rect& bounds) const
{
    return textRectForBounds(bounds);
}

Rect TextField::editingRectForBounds(const Rect& bounds) const
{
    return textRectForBounds(bounds);
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const
{
    float right = bounds.maxX() - std::max(5.0f, horizontalPadding(borderStyle_) - 2);
    if (rightView_ && showsView(rightViewMode_))
        right = rightViewRectForBounds(bounds).minX();
    return Rect(right - kClearButtonSize,
        bounds.minY() + std::round((bounds.size.height - kClearButtonSize) / 2), kClearButtonSize,
        kClearButtonSize);
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const
{
    if (!leftView_)
        return Rect();
    const Size size = leftView_->frame().size;
    return Rect(bounds.minX(), bounds.minY() + std::round((bounds.size.height - size.height) / 2), size.width,
        size.height);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const
{
    if (!rightView_)
        return Rect();
    const Size size = rightView_->frame().size;
    return Rect(bounds.maxX() - size.width,
        bounds.minY() + std::round((bounds.size.height - size.height) / 2), size.width, size.height);
}

void TextField::layoutSubviews()
{
    const Rect b = bounds();
    clearButton_->setHidden(!(showsView(clearButtonMode_) && hasText()));
    clearButton_->setFrame(clearButtonRectForBounds(b));
    if (leftView_) {
        leftView_->setHidden(!showsView(leftViewMode_));
        leftView_->setFrame(leftViewRectForBounds(b));
    }
    if (rightView_) {
        rightView_->setHidden(!showsView(rightViewMode_));
        rightView_->setFrame(rightViewRectForBounds(b));
    }
    // The text rect follows the side views and the content alignment.
    setNeedsDisplay();
}

Size TextField::sizeThatFits(Size /*size*/) const
{
    const EditableTextLayout layout(displayedText(), font_, 0);
    const float padding = horizontalPadding(borderStyle_);
    return Size(std::ceil(layout.usedWidth() + 2 * padding), std::ceil(layout.lineHeight()) + 2 * 4);
}

float TextField::textTop(const Rect& rect, float lineHeight) const
{
    switch (contentVerticalAlignment()) {
    case ControlContentVerticalAlignment::Top:
        return rect.minY();
    case ControlContentVerticalAlignment::Bottom:
        return rect.maxY() - lineHeight;
    default:
        return rect.minY() + std::round((rect.size.height - lineHeight) / 2);
    }
}

QString TextField::displayedText() const
{
    if (traits_.secureTextEntry)
        return QString(editor_.text().size(), kBullet);
    return editor_.text();
}

Rect TextField::caretRect() const
{
    const Rect r = editingRectForBounds(bounds());
    const EditableTextLayout layout(displayedText(), font_, 0);
    Rect caret = layout.caretRect(editor_.selectedRange().location);
    const float y = textTop(r, layout.lineHeight());
    return Rect(r.minX() + caret.origin.x - scrollX_, y, caret.size.width, caret.size.height);
}

void TextField::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    const Rect b = bounds();
    if (background_) {
        context.drawImage(b, *background_);
    } else if (borderStyle_ == TextBorderStyle::RoundedRect) {
        const Path path = Path::roundedRect(b.insetBy(0.5f, 0.5f), 5);
        context.setFillColor(Color::white(1, 1));
        context.fillPath(path);
        context.setStrokeColor(Color::white(0.8f, 1));
        context.setLineWidth(1);
        context.strokePath(path);
    } else if (borderStyle_ == TextBorderStyle::Line || borderStyle_ == TextBorderStyle::Bezel) {
        context.setStrokeColor(
            borderStyle_ == TextBorderStyle::Line ? Color::white(0, 1) : Color::white(0.5f, 1));
        context.setLineWidth(1);
        context.strokeRect(b.insetBy(0.5f, 0.5f));
    }

    const bool showPlaceholder = editor_.text().isEmpty() && !placeholder_.isEmpty();
    const Rect r = showPlaceholder ? placeholderRectForBounds(b)
                                   : (editing_ ? editingRectForBounds(b) : textRectForBounds(b));
    const EditableTextLayout layout(showPlaceholder ? placeholder_ : displayedText(), font_, 0);
    const float y = textTop(r, layout.lineHeight());
    float x = r.minX();
    const float used = layout.usedWidth();
    if (used <= r.size.width) {
        scrollX_ = 0;
        if (alignment_ == TextAlignment::Center)
            x += std::round((r.size.width - used) / 2);
        else if (alignment_ == TextAlignment::Right)
            x += r.size.width - used;
    } else if (editing_ && !showPlaceholder) {
        // Keep the caret inside the field.
        const float caretX = layout.caretRect(editor_.selectedRange().location).origin.x;
        scrollX_ = std::clamp(scrollX_, caretX + 2 - r.size.width, caretX);
        scrollX_ = std::clamp(scrollX_, 0.0f, used + 2 - r.size.width);
        x -= scrollX_;
    }
    context.save();
    context.clipToRect(Rect(r.minX(), b.minY(), r.size.width + 2, b.size.height));
    EditableTextLayout::Style style;
    style.textColor = showPlaceholder ? placeholderColor_ : textColor_;
    if (editing_) {
        style.caretColor = tintColor();
        style.selectionColor = tintColor().withAlpha(0.25f);
        style.showCaret = true;
        style.selection = showPlaceholder ? Range(0, 0) : editor_.selectedRange();
        style.marked = editor_.markedRange();
    }
    layout.draw(context, Point(x, y), style);
    context.restore();
}

// Editing ---------------------------------------------------------------------------------------------

TextEditor::ShouldChange TextField::shouldChange()
{
    return [this](Range range, const QString& replacement) {
        if (auto delegate = delegate_.lock())
            return delegate->shouldChangeCharactersInRange(*this, range, replacement);
        return true;
    };
}

void TextField::textAppearanceChanged()
{
    setNeedsDisplay();
    setNeedsLayout();
}

void TextField::didEdit(bool changed)
{
    textAppearanceChanged();
    if (!changed)
        return;
    auto self = sharedFrom(this);
    sendActionsForControlEvents(ControlEventEditingChanged);
    NotificationCenter::defaultCenter().post(kTextFieldTextDidChangeNotification, self);
}

void TextField::insertText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    if (!editing_)
        return;
    if (text == QStringLiteral("\n")) {
        auto self = sharedFrom(this);
        editor_.unmarkText();
        auto delegate = delegate_.lock();
        if (delegate && !delegate->textFieldShouldReturn(*this))
            return;
        // Ending on return is what a listener for EditingDidEndOnExit asks for.
        const bool listened = allControlEvents().testFlag(ControlEventEditingDidEndOnExit);
        sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
        if (listened && isFirstResponder())
            resignFirstResponder();
        return;
    }
    didEdit(editor_.insertText(text, shouldChange()));
}

QString TextField::textForPaste(const QString& text) const
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line;
}

void TextField::deleteBackward()
{
    TS_ASSERT_MAIN_THREAD();
    if (editing_)
        didEdit(editor_.deleteBackward(shouldChange()));
}

void TextField::deleteForward()
{
    TS_ASSERT_MAIN_THREAD();
    if (editing_)
        didEdit(editor_.deleteForward(shouldChange()));
}

void TextField::setMarkedText(const QString& text, Range selectedRange)
{
    if (editing_)
        didEdit(editor_.setMarkedText(text, selectedRange, shouldChange()));
}

void TextField::unmarkText()
{
    editor_.unmarkText();
    setNeedsDisplay();
}

void TextField::setSelectedTextRange(Range range)
{
    editor_.setSelectedRange(range);
    setNeedsDisplay();
}

void TextField::moveCaret(char16_t key, bool extend)
{
    switch (key) {
    case kKeyInputLeftArrow:
        editor_.moveLeft(extend);
        break;
    case kKeyInputRightArrow:
        editor_.moveRight(extend);
        break;
    case kKeyInputUpArrow:
    case kKeyInputHome:
        editor_.moveToStart(extend);
        break;
    default:
        editor_.moveToEnd(extend);
        break;
    }
    setNeedsDisplay();
}

void TextField::selectAll()
{
    editor_.selectAll();
    setNeedsDisplay();
}

void TextField::clear()
{
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldClear(*this))
        return;
    const bool changed = !editor_.text().isEmpty();
    editor_.setText(QString());
    didEdit(changed);
}

void TextField::clearButtonTapped()
{
    if (!editing_ && !becomeFirstResponder())
        return;
    clear();
}

// First responder ---------------------------------------------------------------------------------------

bool TextField::canBecomeFirstResponder() const
{
    return isEnabled() && window() != nullptr;
}

bool TextField::becomeFirstResponder()
{
    TS_ASSERT_MAIN_THREAD();
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    if (delegate && !delegate->textFieldShouldBeginEditing(*this))
        return false;
    Keyboard& keyboard = Keyboard::shared();
    keyboard.setHandingOver(true);
    const bool became = Control::becomeFirstResponder();
    keyboard.setHandingOver(false);
    if (!became)
        return false;
    editing_ = true;
    if (clearsOnBeginEditing_ && !editor_.text().isEmpty())
        editor_.setText(QString());
    editor_.moveToEnd(false);
    textAppearanceChanged();
    keyboard.textInputDidBecomeFirstResponder(*this);
    if (delegate)
        delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    NotificationCenter::defaultCenter().post(kTextFieldTextDidBeginEditingNotification, self);
    return true;
}

bool TextField::canResignFirstResponder() const
{
    if (ending_)
        return true;
    auto delegate = delegate_.lock();
    return !delegate || delegate->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

bool TextField::resignFirstResponder()
{
    TS_ASSERT_MAIN_THREAD();
    if (!isFirstResponder())
        return true;
    if (!Control::resignFirstResponder())
        return false;
    auto self = sharedFrom(this);
    editor_.unmarkText();
    editing_ = false;
    scrollX_ = 0;
    textAppearanceChanged();
    Keyboard::shared().textInputDidResignFirstResponder(*this);
    if (auto delegate = delegate_.lock())
        delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    NotificationCenter::defaultCenter().post(kTextFieldTextDidEndEditingNotification, self);
    return true;
}

void TextField::forceResignFirstResponder()
{
    if (!isFirstResponder())
        return;
    ending_ = true;
    resignFirstResponder();
    ending_ = false;
}

void TextField::willMoveToWindow(Window* newWindow)
{
    Control::willMoveToWindow(newWindow);
    // A field leaving the screen stops editing whatever its delegate says.
    if (!newWindow)
        forceResignFirstResponder();
}

// Input ---------------------------------------------------------------------------------------------------

void TextField::keyPressed(const Event& event)
{
    if (editing_ && handleKeyPress(event))
        return;
    Control::keyPressed(event);
}

void TextField::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (!touches.empty())
        touchStart_ = touches.front()->locationInView(this);
    dragging_ = false;
    Control::touchesBegan(touches, event);
}

qsizetype TextField::indexAtPoint(Point point) const
{
    const Rect r = editingRectForBounds(bounds());
    const EditableTextLayout layout(displayedText(), font_, 0);
    return layout.indexAtPoint(Point(point.x - r.minX() + scrollX_, layout.lineHeight() / 2));
}

float TextField::caretXForIndex(qsizetype index) const
{
    const Rect r = editingRectForBounds(bounds());
    const EditableTextLayout layout(displayedText(), font_, 0);
    return layout.caretRect(index).midX() + r.minX() - scrollX_;
}

void TextField::touchesMoved(const TouchSet& touches, const Event& event)
{
    Control::touchesMoved(touches, event);
    if (!editing_ || touches.empty())
        return;
    const Point at = touches.front()->locationInView(this);
    if (!dragging_) {
        if (std::abs(at.x - touchStart_.x) <= kTapSlop && std::abs(at.y - touchStart_.y) <= kTapSlop)
            return;
        dragging_ = true;
        const qsizetype end = editor_.movingEnd();
        dragAnchor_ = std::abs(touchStart_.x - caretXForIndex(end)) <= kSelectionEndReach
            ? editor_.anchor()
            : indexAtPoint(touchStart_);
    }
    editor_.selectFrom(dragAnchor_, indexAtPoint(at));
    setNeedsDisplay();
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event)
{
    const bool wasTracking = isTracking();
    const Point at = touches.empty() ? Point() : touches.front()->locationInView(this);
    const std::int32_t taps = touches.empty() ? 1 : touches.front()->tapCount();
    auto self = sharedFrom(this);
    Control::touchesEnded(touches, event);
    if (std::exchange(dragging_, false))
        return;
    if (!wasTracking || !bounds().contains(at) || !isEnabled())
        return;
    if (!editing_) {
        becomeFirstResponder();
        return;
    }
    // A tap in the text puts the caret there; a double tap selects the word.
    const qsizetype index = indexAtPoint(at);
    if (taps >= 2 && !traits_.secureTextEntry) {
        const Range word = editor_.wordRangeAt(index);
        editor_.selectFrom(word.location, word.max());
    } else {
        editor_.setSelectedRange(Range(index, 0));
    }
    setNeedsDisplay();
}

void TextField::touchesCancelled(const TouchSet& touches, const Event& event)
{
    dragging_ = false;
    Control::touchesCancelled(touches, event);
}

} // namespace platform
