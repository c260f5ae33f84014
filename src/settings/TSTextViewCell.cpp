/*
 * Builds a settings row around a multi-line text view with a placeholder label laid over it. The
 * placeholder shows only while the text is empty, which is checked again at layout and at each
 * editing callback before the delegate is told. Margin and placeholder text are merely stored by
 * their setters and take effect at the next layout.
 */
#include "settings/TSTextViewCell.h"

#include "settings/TSSettingsCellDelegate.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

#include <algorithm>

TSTextViewCell::TSTextViewCell(platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSSettingsTableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

TSTextViewCell::~TSTextViewCell()
{
    // The text view is shared and may outlive the cell, so its link back to the cell is cut here.
    if (textView_)
        textView_->setDelegate(nullptr);
}

const std::shared_ptr<platform::TextView>& TSTextViewCell::textView()
{
    if (!textView_) {
        textView_ = platform::TextView::create();
        textView_->setDelegate(std::static_pointer_cast<platform::TextViewDelegate>(sharedFrom(this)));
        textView_->setBackgroundColor(cellColor());
        // The text starts where the placeholder does.
        textView_->setTextContainerInset(platform::EdgeInsets(8, 11, 8, 5));
        contentView()->addSubview(textView_);
        // Made right after the text view is added, so that a new placeholder lies above it.
        placeholderTextLabel();
    }
    return textView_;
}

const std::shared_ptr<platform::Label>& TSTextViewCell::placeholderTextLabel()
{
    if (!placeholder_) {
        placeholder_ = std::make_shared<platform::Label>();
        placeholder_->setBackgroundColor(cellColor());
        placeholder_->setTextColor(platform::Color::white(0.702f));
        contentView()->addSubview(placeholder_);
    }
    return placeholder_;
}

void TSTextViewCell::setTextViewLeftMargin(float margin)
{
    textViewLeftMargin_ = margin;
    setNeedsLayout();
}

void TSTextViewCell::setPlaceholderText(const QString& text)
{
    placeholderText_ = text;
    setNeedsLayout();
}

void TSTextViewCell::updatePlaceholder()
{
    // Asks for both views and so makes whichever does not exist yet.
    placeholderTextLabel()->setHidden(!textView()->text().isEmpty());
}

void TSTextViewCell::layoutSubviews()
{
    TSSettingsTableViewCell::layoutSubviews();
    const auto& view = textView();
    const auto& title = textLabel();
    float inset = textViewLeftMargin_;
    // A visible title pushes the text to at least 16 past its right edge; the base layout has to
    // run first, as it is the title's frame that is read.
    if (!title->isHidden())
        inset = std::max(title->frame().maxX() + 16, textViewLeftMargin_);
    // The view starts 8 further left because its own text inset of 11 moves the text in again. A
    // title ending at 90 gives 106 - 8 = 98, so the text starts at 109; a hidden title with margin
    // 0 gives -8, raised to 0.
    inset -= 8;
    inset = std::max(0.0f, inset);
    const platform::Rect content = contentView()->bounds();
    view->setFrame(platform::Rect(inset, 0, std::max(0.0f, content.width() - inset), content.height()));
    view->setFont(customValueFont());
    view->setBackgroundColor(cellColor());
    const auto& label = placeholderTextLabel();
    label->setFont(customValueFont());
    const platform::Rect viewFrame = static_cast<const platform::View&>(*view).frame();
    // The 11 matches the text view's left inset, and the 16 is its left and right insets together,
    // 11 + 5. A view at 98 that is 222 wide gives a label at 109 that is 206 wide.
    label->setFrame(platform::Rect(
        viewFrame.minX() + 11, title->isHidden() ? 3 : 6, std::max(0.0f, viewFrame.width() - 16), 30));
    label->setText(placeholderText_);
    label->setBackgroundColor(cellColor());
    contentView()->bringSubviewToFront(label.get());
    updatePlaceholder();
}

void TSTextViewCell::textViewDidBeginEditing(platform::TextView&)
{
    updatePlaceholder();
    if (const auto d = delegate())
        d->textViewCellDidBeginEditing(*this);
}

void TSTextViewCell::textViewDidEndEditing(platform::TextView&)
{
    updatePlaceholder();
    if (const auto d = delegate())
        d->textViewCellDidEndEditing(*this);
}

void TSTextViewCell::textViewDidChange(platform::TextView&)
{
    updatePlaceholder();
    if (const auto d = delegate())
        d->textViewCellValueChanged(*this);
}

bool TSTextViewCell::shouldChangeTextInRange(
    platform::TextView& view, platform::Range range, const QString& replacement)
{
    // The length after the edit: what is there, less the replaced range, plus the replacement.
    // Counting in 64 bits keeps the sum from wrapping near a 32-bit limit; a result equal to the
    // maximum is still accepted.
    const std::uint64_t length
        = std::uint64_t(view.text().size()) - std::uint64_t(range.length) + std::uint64_t(replacement.size());
    return length <= maximumLength_;
}
