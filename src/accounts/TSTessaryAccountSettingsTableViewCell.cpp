/*
 * Draws one row of the account form, either as a tappable line with a chevron or as a small
 * heading. updateCellStyle sets the fonts, colours and selection style, while layoutSubviews
 * creates, places or removes the chevron and the bottom line. A change of style therefore needs
 * both, which setUseHeaderStyle sees to. The two subviews don't exist before the first layout, so
 * code that touches them earlier checks for null.
 */
#include "accounts/TSTessaryAccountSettingsTableViewCell.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

std::shared_ptr<TSTessaryAccountSettingsTableViewCell> TSTessaryAccountSettingsTableViewCell::create()
{
    return std::make_shared<TSTessaryAccountSettingsTableViewCell>();
}

TSTessaryAccountSettingsTableViewCell::TSTessaryAccountSettingsTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    // Needed here because setUseHeaderStyle returns early for false, the initial value: a plain
    // row would otherwise never get its font and colours.
    updateCellStyle();
}

platform::Color TSTessaryAccountSettingsTableViewCell::separatorBackgroundColor()
{
    return TSColorPalette::veryLightTextColor();
}

void TSTessaryAccountSettingsTableViewCell::setUseHeaderStyle(bool header)
{
    if (header == useHeaderStyle_)
        return;
    useHeaderStyle_ = header;
    updateCellStyle();
    // The chevron comes and goes in layoutSubviews, so a new style shows fully only after another
    // layout.
    setNeedsLayout();
}

void TSTessaryAccountSettingsTableViewCell::updateCellStyle()
{
    const auto& label = textLabel();
    if (useHeaderStyle_) {
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        label->setFont(defaultFontOfSize(14, 1));
        label->setTextColor(TSColorPalette::secondaryTextColor());
    } else {
        setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        label->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 16 : 18, 1));
        label->setTextColor(TSColorPalette::textColor());
    }
}

void TSTessaryAccountSettingsTableViewCell::setSelected(bool selected, bool animated)
{
    platform::TableViewCell::setSelected(selected, animated);
    // The selection's background paints over every subview's colour; the line keeps its own.
    if (bottomSeparatorView_)
        bottomSeparatorView_->setBackgroundColor(separatorBackgroundColor());
}

void TSTessaryAccountSettingsTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    platform::TableViewCell::setHighlighted(highlighted, animated);
    if (bottomSeparatorView_)
        bottomSeparatorView_->setBackgroundColor(separatorBackgroundColor());
}

void TSTessaryAccountSettingsTableViewCell::layoutSubviews()
{
    // The base class lays out first, so that the frames set below are the ones that stay.
    platform::TableViewCell::layoutSubviews();
    const auto& content = contentView();
    const auto bounds = content->bounds();
    const auto& label = textLabel();
    float labelRight = bounds.size.width - horizontalMargin_;
    if (useHeaderStyle_) {
        // A cell that turns into a heading drops its chevron. Turning back makes a new one in the
        // other branch.
        if (disclosureIndicator_) {
            disclosureIndicator_->removeFromSuperview();
            disclosureIndicator_.reset();
        }
    } else {
        if (!disclosureIndicator_) {
            disclosureIndicator_ = platform::ImageView::createWithImage(imageWithMaskImageNamed(
                QStringLiteral("disclosure-chevron-mask.png"), TSColorPalette::disclosureIndicatorGray()));
            content->addSubview(disclosureIndicator_);
        }
        disclosureIndicator_->sizeToFit();
        const auto size = disclosureIndicator_->frame().size;
        // With a row of 320 by 44, a margin of 15 and a chevron of 8 by 13, the chevron starts at
        // 320 - 15 - 8 = 297 and the label ends 10 before it, at 287. The label is then 287 - 15 =
        // 272 wide.
        disclosureIndicator_->setFrame(platform::Rect(bounds.size.width - horizontalMargin_ - size.width,
            TSRoundToPixelGrid((bounds.size.height - size.height) / 2), size.width, size.height));
        labelRight = disclosureIndicator_->frame().origin.x - 10;
    }
    // In a cell that is still very narrow or has no size, labelRight can lie left of the margin;
    // the width then stays at 0 instead of going negative.
    label->setFrame(platform::Rect(
        horizontalMargin_, 0, std::max(0.0f, labelRight - horizontalMargin_), bounds.size.height));
    // Made once and kept in both styles, so a heading has the line too.
    if (!bottomSeparatorView_) {
        bottomSeparatorView_ = platform::View::create();
        bottomSeparatorView_->setBackgroundColor(separatorBackgroundColor());
        content->addSubview(bottomSeparatorView_);
    }
    const float line = TSHairlineThickness();
    bottomSeparatorView_->setFrame(platform::Rect(0, bounds.size.height - line, bounds.size.width, line));
}
