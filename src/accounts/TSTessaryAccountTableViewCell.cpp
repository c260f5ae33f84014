/*
 * Builds one form row from stored values and keeps no view until the first layout. The advisory
 * setters mark the row for layout when a value changes, and layoutSubviews then creates what is
 * missing and places it top down: name label, rule, advisory label. Each step reads the frame set
 * by the one before, so their order matters. preferredHeight works from margins and fonts alone,
 * so it can be asked before any view exists.
 */
#include "accounts/TSTessaryAccountTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>
#include <limits>

TSTessaryAccountTableViewCell::TSTessaryAccountTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
}

float TSTessaryAccountTableViewCell::mainFontSize()
{
    return TSIsPhoneIdiom() ? 16 : 18;
}

std::shared_ptr<const platform::Font> TSTessaryAccountTableViewCell::placeholderLabelFont()
{
    return defaultFontOfSize(mainFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSTessaryAccountTableViewCell::textInputFont()
{
    return defaultFontOfSize(mainFontSize(), 1);
}

std::shared_ptr<const platform::Font> TSTessaryAccountTableViewCell::advisoryLabelFont()
{
    return defaultFontOfSize(12, 1);
}

float TSTessaryAccountTableViewCell::separatorHeight()
{
    return TSHairlineThickness();
}

float TSTessaryAccountTableViewCell::minimumTextInputOffset() const
{
    // The name is measured on one line with no width limit, so a long name counts in full. A name
    // 80 wide with a margin of 20 gives 80 + 20 + 16 = 116.
    const float width = TSLabel::sizeWithText(
        placeholderText_, placeholderLabelFont(), std::numeric_limits<float>::max(), 1)
                            .width;
    return width + horizontalMargin_ + kMinimumPlaceholderToTextFieldPadding;
}

float TSTessaryAccountTableViewCell::inputOriginX() const
{
    // A name that hides leaves its place to the input, so the input starts at the margin and
    // textInputOffset_ is ignored.
    if (placeholderHidesWhenEditing_)
        return horizontalMargin_;
    // The set offset can line up the inputs of several rows, but a long name wins: with a minimum
    // of 116, an offset of 100 gives 116 and one of 140 gives 140.
    return std::max(minimumTextInputOffset(), textInputOffset_);
}

void TSTessaryAccountTableViewCell::setAdvisoryText(const QString& text)
{
    // QString's == treats null and empty as equal, so nullness is compared too and going from one
    // to the other still counts as a change.
    if (text == advisoryText_ && text.isNull() == advisoryText_.isNull())
        return;
    advisoryText_ = text;
    setNeedsLayout();
}

void TSTessaryAccountTableViewCell::setAdvisoryType(std::uint32_t type)
{
    if (type == advisoryType_)
        return;
    advisoryType_ = type;
    setNeedsLayout();
}

void TSTessaryAccountTableViewCell::setAdvisory(std::uint32_t type, const QString& text)
{
    setAdvisoryType(type);
    setAdvisoryText(text);
}

platform::Color TSTessaryAccountTableViewCell::advisoryColor() const
{
    if (advisoryType_ == AdvisoryRed)
        return TSColorPalette::textEntryAdvisoryRed();
    if (advisoryType_ == AdvisoryYellow)
        return TSColorPalette::textEntryAdvisoryYellow();
    // AdvisoryNone and unknown values end here, so the rule is grey when there is no advisory.
    return TSColorPalette::textEntryAdvisoryGray();
}

bool TSTessaryAccountTableViewCell::shouldShowAdvisoryLabel() const
{
    // Text and type are both needed. Red with empty text still turns the rule red but shows no
    // label.
    return !advisoryText_.isEmpty() && advisoryType_ != AdvisoryNone;
}

float TSTessaryAccountTableViewCell::preferredHeight() const
{
    // Line heights are rounded up so text isn't clipped. With line heights of 18.4 and 13.8 and a
    // hairline of 0.5, the default margins give 10 + 19 + 4 + 0.5 + 2 + 14 = 49.5.
    return topMargin_ + std::ceil(placeholderLabelFont()->lineHeight()) + kTextToRuleVerticalPadding
        + separatorHeight() + advisoryTopMargin_ + std::ceil(advisoryLabelFont()->lineHeight());
}

float TSTessaryAccountTableViewCell::separatorViewOriginY() const
{
    // Before the first layout there is no label to measure from, so the top margin stands in.
    return placeholderLabel_ ? placeholderLabel_->frame().maxY() + kTextToRuleVerticalPadding : topMargin_;
}

void TSTessaryAccountTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Layout may run inside someone else's animation; this keeps the views from sliding or growing
    // into place.
    platform::View::performWithoutAnimation([this] {
        const auto& content = contentView();
        const float width = content->bounds().size.width;
        const platform::Color background = backgroundColor();
        if (!placeholderLabel_) {
            placeholderLabel_ = std::make_shared<TSLabel>();
            placeholderLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            placeholderLabel_->setFont(placeholderLabelFont());
            placeholderLabel_->setMaxNumberOfLines(1);
            content->addSubview(placeholderLabel_);
        }
        placeholderLabel_->setBackgroundColor(background);
        placeholderLabel_->setText(placeholderText_);
        // Sizing must follow the text and font, because the frame's size is read next.
        placeholderLabel_->sizeToFit();
        const auto placeholderSize = placeholderLabel_->frame().size;
        placeholderLabel_->setFrame(platform::Rect(horizontalMargin_ + (placeholderHidesWhenEditing_ ? 2 : 0),
            topMargin_, placeholderSize.width, placeholderSize.height));

        if (!separatorView_) {
            separatorView_ = platform::View::create();
            content->addSubview(separatorView_);
        }
        separatorView_->setBackgroundColor(advisoryColor());
        // The clamp keeps the width from going negative in a very narrow row: width 30 with
        // margins of 20 would give -10.
        separatorView_->setFrame(platform::Rect(horizontalMargin_, separatorViewOriginY(),
            std::max(0.0f, width - 2 * horizontalMargin_), separatorHeight()));

        if (shouldShowAdvisoryLabel()) {
            if (!advisoryLabel_) {
                advisoryLabel_ = std::make_shared<TSLabel>();
                advisoryLabel_->setFont(advisoryLabelFont());
                advisoryLabel_->setMaxNumberOfLines(1);
                content->addSubview(advisoryLabel_);
            }
            advisoryLabel_->setTextAlignment(TSTextAlignment(advisoryLabelAlignment_));
            advisoryLabel_->setBackgroundColor(background);
            advisoryLabel_->setTextColor(advisoryColor());
            advisoryLabel_->setText(advisoryText_);
            advisoryLabel_->sizeToFit();
            const auto rule = separatorView_->frame();
            // The label spans the whole rule, not just its text, so that the alignment has room to
            // show. Only its height comes from sizeToFit.
            advisoryLabel_->setFrame(platform::Rect(rule.origin.x, rule.maxY() + advisoryTopMargin_,
                rule.size.width, advisoryLabel_->frame().size.height));
        } else if (advisoryLabel_) {
            // The label is dropped, not hidden, so advisoryLabel() is null after a layout with
            // nothing to show, and the next advisory makes a new one.
            advisoryLabel_->removeFromSuperview();
            advisoryLabel_.reset();
        }
    });
}
