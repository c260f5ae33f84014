#include "accounts/TSTessaryAccountTextViewCell.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/TSLabel.h"

#include "platform/ui/TextView.h"

#include <algorithm>
#include <limits>

std::shared_ptr<TSTessaryAccountTextViewCell> TSTessaryAccountTextViewCell::create()
{
    return std::make_shared<TSTessaryAccountTextViewCell>();
}

TSTessaryAccountTextViewCell::TSTessaryAccountTextViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TSTessaryAccountTableViewCell(style, reuseIdentifier)
{
}

const std::shared_ptr<platform::TextView>& TSTessaryAccountTextViewCell::textView()
{
    if (!textView_) {
        textView_ = platform::TextView::create();
        textView_->setTextColor(TSColorPalette::textColor());
        textView_->setFont(textInputFont());
        textView_->setScrollEnabled(false);
        contentView()->addSubview(textView_);
    }
    return textView_;
}

float TSTessaryAccountTextViewCell::textViewFrameOriginX() const
{
    return inputOriginX() - kTextViewHorizontalInsetAdjustment;
}

float TSTessaryAccountTextViewCell::textViewWidthForBoundsWidth(float width) const
{
    return width - horizontalMargin() - textViewFrameOriginX();
}

float TSTessaryAccountTextViewCell::textViewHeightInWidth(float width) const
{
    if (!textView_)
        return 0;
    return textView_
        ->sizeThatFits(platform::Size(textViewWidthForBoundsWidth(width), std::numeric_limits<float>::max()))
        .height;
}

float TSTessaryAccountTextViewCell::textViewWidth() const
{
    return textViewWidthForBoundsWidth(bounds().size.width);
}

float TSTessaryAccountTextViewCell::textViewHeight() const
{
    return textViewHeightInWidth(bounds().size.width);
}

float TSTessaryAccountTextViewCell::preferredHeightInWidth(float width) const
{
    return textViewHeightInWidth(width) + topMargin() + 40;
}

float TSTessaryAccountTextViewCell::preferredHeight() const
{
    return textViewHeight();
}

float TSTessaryAccountTextViewCell::separatorViewOriginY() const
{
    return textViewHeight() - 2 * kTextViewVerticalInsetAdjustment + topMargin() + kTextToRuleVerticalPadding;
}

void TSTessaryAccountTextViewCell::layoutSubviews()
{
    TSTessaryAccountTableViewCell::layoutSubviews();
    const auto& view = textView();
    view->setBackgroundColor(backgroundColor());
    const float y = (placeholderLabel() ? placeholderLabel()->frame().origin.y : topMargin())
        - kTextViewVerticalInsetAdjustment;
    view->setFrame(
        platform::Rect(textViewFrameOriginX(), y, std::max(0.0f, textViewWidth()), textViewHeight()));
    // Where the name sits under the input, the text covers it once there is any.
    if (placeholderLabel())
        placeholderLabel()->setHidden(placeholderHidesWhenEditing() && !view->text().isEmpty());
    if (separatorView())
        contentView()->bringSubviewToFront(separatorView().get());
    if (advisoryLabel())
        contentView()->bringSubviewToFront(advisoryLabel().get());
}
