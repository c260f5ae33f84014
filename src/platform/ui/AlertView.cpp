/*
 * Shows a modal alert with a title, a message, optional text fields and buttons, and reports the
 * answer to a weakly held delegate. Titles and style are turned into subviews when they change,
 * and show measures the result and hands the alert to a ModalDimmingView. Taps, the default action
 * and escape lead to tapButtonAtIndex, then to dismissWithClickedButtonIndex, whose closing
 * callback resets the state. sizeThatFits and layoutSubviews walk the same rows and have to change
 * together. buttonOrder separates a button's index from its place on screen.
 */
#include "platform/ui/AlertView.h"

#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalDimmingView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform {

namespace {

// Buttons and text fields send these without a target of their own; the constructor registers the
// alert's handler for each.
inline constexpr ControlAction kAlertButtonTapped { "alertViewButtonTapped:" };
inline constexpr ControlAction kAlertTextChanged { "alertViewTextChanged:" };
constexpr float kPadding = 16;
constexpr float kTextFieldHeight = 30;

} // namespace

std::shared_ptr<AlertView> AlertView::create(const QString& title, const QString& message,
    std::shared_ptr<AlertViewDelegate> delegate, const QString& cancelButtonTitle,
    const QStringList& otherButtonTitles)
{
    return std::make_shared<AlertView>(
        title, message, std::move(delegate), cancelButtonTitle, otherButtonTitles);
}

// The height of 100 is provisional, as show sets the frame from sizeThatFits.
AlertView::AlertView(const QString& title, const QString& message,
    std::shared_ptr<AlertViewDelegate> delegate, const QString& cancelButtonTitle,
    const QStringList& otherButtonTitles)
    : View(Rect(0, 0, kWidth, 100))
    , title_(title)
    , message_(message)
    , delegate_(delegate)
{
    setBackgroundColor(Color::white(0.97f, 1));
    setContentMode(ViewContentMode::Redraw);
    layer()->setCornerRadius(7);
    setClipsToBounds(true);
    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // Zero lines means no limit, so a long title wraps and the measured height grows with it.
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    messageLabel_ = Label::create();
    messageLabel_->setFont(Font::systemFont(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    addSubview(messageLabel_);
    titleLabel_->setText(title_);
    messageLabel_->setText(message_);
    // Null means no cancel button, while an empty non-null title adds one. Unlike in an action
    // sheet, cancel comes first: "Cancel" with "OK" and "Later" gives 0, 1 and 2.
    if (!cancelButtonTitle.isNull()) {
        titles_.append(cancelButtonTitle);
        cancelIndex_ = 0;
    }
    titles_.append(otherButtonTitles);
    handle(kAlertButtonTapped, [this](Control* sender) {
        if (sender)
            tapButtonAtIndex(sender->tag());
    });
    // Each edit in a field asks the delegate again whether the first other button may be used.
    handle(kAlertTextChanged, [this](Control*) { updateFirstOtherButton(); });
    rebuildButtons();
}

AlertView::~AlertView() = default;

void AlertView::setTitle(const QString& title)
{
    title_ = title;
    titleLabel_->setText(title);
    setNeedsLayout();
}

void AlertView::setMessage(const QString& message)
{
    message_ = message;
    messageLabel_->setText(message);
    setNeedsLayout();
}

// Returns the new button's index; the earlier ones, cancelIndex_ included, stay as they were.
std::int32_t AlertView::addButtonWithTitle(const QString& title)
{
    TS_ASSERT_MAIN_THREAD();
    titles_.append(title);
    rebuildButtons();
    return numberOfButtons() - 1;
}

QString AlertView::buttonTitleAtIndex(std::int32_t index) const
{
    if (index < 0 || index >= numberOfButtons())
        return QString();
    return titles_.at(index);
}

void AlertView::setCancelButtonIndex(std::int32_t index)
{
    // An index out of range clears the cancel button.
    cancelIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
    rebuildButtons();
}

// With cancel at 0 this is 1 as soon as a second button exists; it is -1 when cancel is the only
// button or there are none.
std::int32_t AlertView::firstOtherButtonIndex() const
{
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_)
            return i;
    }
    return -1;
}

std::shared_ptr<Button> AlertView::buttonAtIndex(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(buttons_.size()))
        return nullptr;
    return buttons_[index];
}

// Drops the old fields with whatever was typed in them and makes new ones: none for Default, two
// for LoginAndPasswordInput, one for any other style.
void AlertView::setAlertViewStyle(AlertViewStyle style)
{
    style_ = style;
    for (const auto& field : textFields_)
        field->removeFromSuperview();
    textFields_.clear();
    const int count
        = style == AlertViewStyle::Default ? 0 : (style == AlertViewStyle::LoginAndPasswordInput ? 2 : 1);
    for (int i = 0; i < count; ++i) {
        auto field = TextField::create();
        field->setBorderStyle(TextBorderStyle::Line);
        field->setFont(Font::systemFont(13));
        // Index 1 exists only in the login style, where it is the password field.
        const bool password = style == AlertViewStyle::SecureTextInput || i == 1;
        field->setSecureTextEntry(password);
        field->addTarget(nullptr, kAlertTextChanged, ControlEventEditingChanged);
        if (style == AlertViewStyle::LoginAndPasswordInput)
            field->setPlaceholder(i == 0 ? QStringLiteral("Login") : QStringLiteral("Password"));
        addSubview(field);
        textFields_.push_back(field);
    }
    setNeedsLayout();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(textFields_.size()))
        return nullptr;
    return textFields_[index];
}

// Button indexes in display order: left to right for a pair, otherwise top to bottom with cancel
// last. Three buttons with cancel at 0 give 1, 2, 0. A pair without a cancel button keeps 0, 1.
std::vector<std::int32_t> AlertView::buttonOrder() const
{
    std::vector<std::int32_t> order;
    if (numberOfButtons() == 2) {
        // Side by side, cancel on the left.
        if (cancelIndex_ == 1)
            return { 1, 0 };
        return { 0, 1 };
    }
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_)
            order.push_back(i);
    }
    if (cancelIndex_ >= 0)
        order.push_back(cancelIndex_);
    return order;
}

// Keeps one view per title at the same position in buttons_, which layoutSubviews relies on when
// it looks buttons up by index. Call it after any change to titles_ or cancelIndex_.
void AlertView::rebuildButtons()
{
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    for (std::int32_t i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::create(ButtonType::System);
        button->setTitle(titles_.at(i), ControlStateNormal);
        button->titleLabel()->setFont(i == cancelIndex_ ? Font::boldSystemFont(17) : Font::systemFont(17));
        button->setTag(i);
        button->addTarget(nullptr, kAlertButtonTapped, ControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
    setNeedsLayout();
}

// Ignores the size offered, as the width is fixed. With a title 21 high, no message and one field,
// the part above the buttons is 20 + 25 + 36 + 16 = 97. The 1000 is just the height limit the
// labels are measured with.
Size AlertView::sizeThatFits(Size /*size*/) const
{
    const float textWidth = kWidth - 2 * kPadding;
    float height = kPadding + 4;
    if (!title_.isEmpty())
        height += titleLabel_->sizeThatFits(Size(textWidth, 1000)).height + 4;
    if (!message_.isEmpty())
        height += messageLabel_->sizeThatFits(Size(textWidth, 1000)).height + 4;
    height += static_cast<float>(textFields_.size()) * (kTextFieldHeight + 6);
    height += kPadding;
    // A pair shares one row; any other number takes a row each.
    const int rows = numberOfButtons() == 2 ? 1 : numberOfButtons();
    height += rows * kButtonHeight;
    return Size(kWidth, std::ceil(height));
}

void AlertView::layoutSubviews()
{
    const float textWidth = kWidth - 2 * kPadding;
    float y = kPadding + 4;
    titleLabel_->setHidden(title_.isEmpty());
    if (!title_.isEmpty()) {
        const float h = titleLabel_->sizeThatFits(Size(textWidth, 1000)).height;
        titleLabel_->setFrame(Rect(kPadding, y, textWidth, h));
        y += h + 4;
    }
    messageLabel_->setHidden(message_.isEmpty());
    if (!message_.isEmpty()) {
        const float h = messageLabel_->sizeThatFits(Size(textWidth, 1000)).height;
        messageLabel_->setFrame(Rect(kPadding, y, textWidth, h));
        y += h + 4;
    }
    for (const auto& field : textFields_) {
        // Each field has a slot of 36 points, so the offset of 3 centres its 30 points there.
        field->setFrame(Rect(kPadding, y + 3, textWidth, kTextFieldHeight));
        y += kTextFieldHeight + 6;
    }
    y += kPadding;
    // The separators are drawn from the button frames, so they have to be redrawn after a layout.
    setNeedsDisplay();
    const auto order = buttonOrder();
    if (numberOfButtons() == 2) {
        buttons_[order[0]]->setFrame(Rect(0, y, kWidth / 2, kButtonHeight));
        buttons_[order[1]]->setFrame(Rect(kWidth / 2, y, kWidth / 2, kButtonHeight));
    } else {
        for (std::int32_t index : order) {
            buttons_[index]->setFrame(Rect(0, y, kWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
}

void AlertView::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    context.setFillColor(Color::white(0.8f, 1));
    for (const auto& button : buttons_) {
        const Rect f = button->frame();
        context.fillRect(Rect(f.minX(), f.minY(), f.size.width, 0.5f));
        // Only the right button of a pair starts away from the left edge, so only it gets the
        // vertical line.
        if (f.minX() > 0)
            context.fillRect(Rect(f.minX(), f.minY(), 0.5f, f.size.height));
    }
}

// Without a delegate or another button nothing changes. An empty answer from the delegate counts
// as enabled.
void AlertView::updateFirstOtherButton()
{
    auto delegate = delegate_.lock();
    const std::int32_t first = firstOtherButtonIndex();
    if (!delegate || first < 0)
        return;
    const auto enabled = delegate->alertViewShouldEnableFirstOtherButton(*this);
    buttons_[first]->setEnabled(enabled.value_or(true));
}

void AlertView::show()
{
    TS_ASSERT_MAIN_THREAD();
    if (visible_)
        return;
    // The backdrop is given a shared_ptr to the alert, so the alert has to be owned by one
    // already, as create arranges.
    auto self = std::static_pointer_cast<AlertView>(sharedFrom(this));
    visible_ = true;
    dismissing_ = false;
    // Measured only now, because titles, fields and buttons may have changed since construction.
    setFrame(Rect(Point(), sizeThatFits(Size())));
    auto backdrop = std::make_shared<ModalDimmingView>(self);
    backdrop_ = backdrop;
    if (auto delegate = delegate_.lock())
        delegate->willPresentAlertView(*this);
    // Settles the button's state before the user types, so that a delegate can refuse empty fields
    // from the start.
    updateFirstOtherButton();
    backdrop->present(true, [weak = std::weak_ptr<AlertView>(self)] {
        auto alert = weak.lock();
        // An alert dismissed before its animation ends is not reported as presented.
        if (!alert || !alert->visible_)
            return;
        if (auto delegate = alert->delegate_.lock())
            delegate->didPresentAlertView(*alert);
    });
    // Comes after present, so the field asks for focus once the backdrop has been told to show the
    // alert.
    if (!textFields_.empty())
        textFields_.front()->becomeFirstResponder();
}

void AlertView::tapButtonAtIndex(std::int32_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (!visible_ || dismissing_)
        return;
    // Holds the alert through the delegate call, which might release the last other reference to
    // it. If the delegate itself starts the dismissal there, the call below finds dismissing_ set
    // and returns.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(std::int32_t index, bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    if (!visible_ || dismissing_)
        return;
    auto self = std::static_pointer_cast<AlertView>(sharedFrom(this));
    // Set ahead of endEditing and the delegate call, so that a tap or dismissal caused by either
    // is ignored.
    dismissing_ = true;
    endEditing(true);
    if (auto delegate = delegate_.lock())
        delegate->alertViewWillDismissWithButtonIndex(*this, index);
    auto backdrop = backdrop_.lock();
    // The callback lets go of the object when it runs, so that copies of it kept by the finished
    // animation do not keep the object.
    auto held = std::make_shared<decltype(self)>(self);
    // Empties the shared holder, so a second run returns early. The local pointer keeps the alert
    // alive until did-dismiss has returned, and since visible_ is already false the delegate may
    // show the alert again.
    auto finish = [held, index] {
        auto self = std::move(*held);
        if (!self)
            return;
        self->visible_ = false;
        self->dismissing_ = false;
        self->removeFromSuperview();
        if (auto delegate = self->delegate_.lock())
            delegate->alertViewDidDismissWithButtonIndex(*self, index);
    };
    // No backdrop means no animation to wait for; finishing directly still resets the flags and
    // sends did-dismiss.
    if (!backdrop) {
        finish();
        return;
    }
    backdrop->dismiss(animated, finish);
}

// An alert is found through its window, whose root view is the backdrop. One that is animating
// away still counts, as visible_ falls only in the finish callback.
std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    std::vector<std::shared_ptr<AlertView>> alerts;
    for (const auto& window : Application::shared().windows()) {
        auto backdrop = std::dynamic_pointer_cast<ModalDimmingView>(window->rootView());
        if (!backdrop)
            continue;
        auto alert = std::dynamic_pointer_cast<AlertView>(backdrop->panel());
        if (alert && alert->visible_)
            alerts.push_back(alert);
    }
    return alerts;
}

// Presses the button that stands for the alert's main answer. Cancel at 0 of two picks 1, cancel
// alone picks 0, and three buttons without cancel pick 2. Without buttons the index is -1 and the
// result is false, as it is when the chosen button is disabled.
bool AlertView::performDefaultAction()
{
    if (!visible_ || dismissing_)
        return false;
    // Without a cancel button the last one is the alert's answer: drawn on the right of a pair, as the
    // default button is beside a cancel button.
    const std::int32_t index = cancelIndex_ < 0 ? numberOfButtons() - 1
        : firstOtherButtonIndex() >= 0          ? firstOtherButtonIndex()
                                                : cancelIndex_;
    const auto button = buttonAtIndex(index);
    if (index < 0 || (button && !button->isEnabled()))
        return false;
    tapButtonAtIndex(index);
    return true;
}

bool AlertView::accessibilityPerformEscape()
{
    if (!visible_)
        return false;
    // Falls back to the last button when there is no cancel button; with no buttons at all this is
    // -1 and nothing is tapped.
    const std::int32_t index = cancelIndex_ >= 0 ? cancelIndex_ : numberOfButtons() - 1;
    // A modal alert takes the key even while it has no button to close with.
    if (index >= 0 && !dismissing_)
        tapButtonAtIndex(index);
    return true;
}

} // namespace platform
