/*
 * Shows a loading or message row whose look is worked out entirely in layoutSubviews. The setters
 * for the spinner, centring, text and style record a value and request a layout when it changes.
 * The layout pass makes the spinner and label on first need, then keeps them and hides them by
 * alpha. The spinner is placed first because its right edge decides where the text begins, and
 * centring then shifts both by one offset.
 */
#include "ui/TSProgressTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/Label.h"
#include "ui/TSDeviceIdiom.h"

using platform::Rect;

TSProgressTableViewCell::TSProgressTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier)
    // The section rows' metadata title font: the default title size, regular weight.
    , progressFont_(defaultFontOfSize(textFontSize(), 1))
{
}

void TSProgressTableViewCell::setShowSpinny(bool show)
{
    if (show == showSpinny_)
        return;
    showSpinny_ = show;
    setNeedsLayout();
}

void TSProgressTableViewCell::setHorizontallyCentered(bool centred)
{
    if (centred == centred_)
        return;
    centred_ = centred;
    setNeedsLayout();
}

void TSProgressTableViewCell::setProgressText(const QString& text)
{
    // QString compares a null and an empty string as equal, so the isNull test makes a change
    // between the two count as one. Layout treats both as no text.
    if (text == progressText_ && text.isNull() == progressText_.isNull())
        return;
    progressText_ = text;
    setNeedsLayout();
}

void TSProgressTableViewCell::setBackgroundStyle(std::int32_t style)
{
    if (style == backgroundStyle_)
        return;
    backgroundStyle_ = style;
    setNeedsLayout();
}

void TSProgressTableViewCell::setBackgroundColor(const platform::Color& color)
{
    TableViewCell::setBackgroundColor(color);
    // The label does not exist until a layout has run with text to show.
    if (progressLabel_)
        progressLabel_->setBackgroundColor(color);
}

void TSProgressTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto& content = contentView();
    // Any style other than 0 takes the dark look.
    const bool dark = backgroundStyle_ != 0;
    float textX = 16;
    if (showSpinny_) {
        if (!spinny_) {
            spinny_ = std::make_shared<platform::ActivityIndicatorView>();
            // Flexible top and bottom margins keep the spinner vertically centred if the content
            // view changes height between layouts.
            spinny_->setAutoresizingMask(
                platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
            spinny_->setHidesWhenStopped(true);
            content->addSubview(spinny_);
        }
        spinny_->setStyle(
            dark ? platform::ActivityIndicatorViewStyle::White : platform::ActivityIndicatorViewStyle::Gray);
        spinny_->sizeToFit();
        setFrameOriginX(spinny_.get(), 16);
        centerVertically(spinny_.get());
        spinny_->startAnimating();
        // The text starts 12 points after the spinner: one 20 points wide ends at 36, so the text
        // begins at 48. Without a spinner it begins at 16.
        textX = spinny_->frame().maxX() + 12;
    } else if (spinny_) {
        spinny_->stopAnimating();
    }
    if (spinny_)
        spinny_->setAlpha(showSpinny_ ? 1 : 0);

    const bool hasText = !progressText_.isEmpty();
    if (hasText) {
        if (!progressLabel_) {
            progressLabel_ = std::make_shared<platform::Label>();
            progressLabel_->setAutoresizingMask(
                platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
            progressLabel_->setShadowOffset(platform::Size(0, 1));
            progressLabel_->setBackgroundColor(platform::Color::clear());
            progressLabel_->setNumberOfLines(0);
            content->addSubview(progressLabel_);
        }
        if (dark) {
            progressLabel_->setTextColor(platform::Color::white(1));
            progressLabel_->setHighlightedTextColor(TSColorPalette::textColor());
            progressLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        } else {
            progressLabel_->setTextColor(
                showSpinny_ ? TSColorPalette::textColor() : TSColorPalette::secondaryTextColor());
            progressLabel_->setHighlightedTextColor(platform::Color::white(1));
            progressLabel_->setShadowColor(std::nullopt);
        }
        progressLabel_->setFont(progressFont_);
        progressLabel_->setText(progressText_);
        // The size must be settled before the label is centred vertically, since wrapping changes
        // its height. In a row 320 wide the text may take 288.
        sizeToFitInWidth(progressLabel_.get(), bounds().size.width - 32);
        setFrameOriginX(progressLabel_.get(), textX);
        centerVertically(progressLabel_.get());
    }
    // With no text the label keeps its old string and is only made invisible, ready for reuse.
    if (progressLabel_)
        progressLabel_->setAlpha(hasText ? 1 : 0);

    const float spinnerWidth = showSpinny_ && spinny_ ? spinny_->frame().size.width : 0;
    const float contentWidth = hasText && progressLabel_
        ? spinnerWidth + (showSpinny_ ? textX : 0) + progressLabel_->frame().size.width
        : spinnerWidth;
    if (centred_) {
        // The views already start at 16, so that is taken off the centred position. A lone
        // 20-point spinner in 320 points gets (320 − 20) / 2 − 16 = 134 and lands at 150. A
        // spinner or label being shown was put back at its base position earlier in this pass, so
        // offsets do not add up over repeated layouts.
        const float offset = TSRoundToPixelGrid((content->bounds().size.width - contentWidth) / 2) - 16;
        if (spinny_)
            setFrameOriginX(spinny_.get(), frameOriginX(spinny_.get()) + offset);
        if (progressLabel_)
            setFrameOriginX(progressLabel_.get(), frameOriginX(progressLabel_.get()) + offset);
    }
}
