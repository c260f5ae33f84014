/*
 * Draws one preview row, a title with an optional spinner, and measures the height such a row
 * needs. The setters store state and request layout; the spinner and label are made, updated or
 * removed in layoutSubviews. Font, line limit and padding come from methods used by both measuring
 * and drawing, so the two agree, and the truncation cell gets its look by overriding the font and
 * colour.
 */
#include "pad/pages/TSSectionPreviewTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

namespace {

std::shared_ptr<const platform::Font> cellPreviewFont(float size, int weight)
{
    if (auto font = defaultFontOfSize(size, weight))
        return font;
    return weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

} // namespace

TSSectionPreviewTableViewCell::TSSectionPreviewTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
}

TSSectionPreviewTableViewCell::~TSSectionPreviewTableViewCell() = default;

std::shared_ptr<const platform::Font> TSSectionPreviewTableViewCell::contentTitleFont() const
{
    return cellPreviewFont(textFontSize(), 1);
}

platform::Color TSSectionPreviewTableViewCell::contentTitleTextColor() const
{
    return TSColorPalette::textColor();
}

float TSSectionPreviewTableViewCell::cellHeightWithText(const QString& text, float width) const
{
    // Uses the same inset width that layoutSubviews gives the content view. If the text is 33.4
    // high and the padding 5, the sum of 43.4 is rounded up to 44.
    const platform::Size size = TSLabel::sizeWithText(
        text, contentTitleFont(), std::max(0.0f, width - kContentLeftInset), contentTitleMaxLines());
    return std::ceil(size.height + 2 * verticalPadding());
}

void TSSectionPreviewTableViewCell::setContentTitle(const QString& title)
{
    // Qt treats a null and an empty string as equal, so nullness is compared as well and a change
    // between them still counts.
    if (title == contentTitle_ && title.isNull() == contentTitle_.isNull())
        return;
    contentTitle_ = title;
    setNeedsLayout();
}

void TSSectionPreviewTableViewCell::setLoadingCell(bool loading)
{
    loadingCell_ = loading;
    setNeedsLayout();
}

void TSSectionPreviewTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const platform::Rect bounds = this->bounds();
    const auto& content = contentView();
    content->setFrame(platform::Rect(bounds.minX() + kContentLeftInset, bounds.minY(),
        std::max(0.0f, bounds.width() - kContentLeftInset), bounds.height()));

    if (loadingCell_) {
        if (!spinny_) {
            spinny_ = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::Gray);
            addSubview(spinny_);
        }
        spinny_->startAnimating();
        platform::Rect frame = spinny_->frame();
        frame.origin.x = 3;
        spinny_->setFrame(frame);
    } else if (spinny_) {
        // A reused cell may have been the loading row before; its spinner has to go or it would
        // show beside a story.
        spinny_->removeFromSuperview();
        spinny_.reset();
    }

    if (!contentTitleLabel_) {
        contentTitleLabel_ = std::make_shared<TSLabel>();
        // Font, colour and line limit are set once, so the methods that supply them must not vary
        // during a cell's life.
        contentTitleLabel_->setFont(contentTitleFont());
        contentTitleLabel_->setTextColor(contentTitleTextColor());
        contentTitleLabel_->setMaxNumberOfLines(contentTitleMaxLines());
        contentTitleLabel_->setKern(contentTitleKern());
        contentTitleLabel_->setBackgroundColor(platform::Color::clear());
        contentTitleLabel_->setUserInteractionEnabled(false);
        content->addSubview(contentTitleLabel_);
    }
    // A spinner 20 wide gives 3 + 20 + 4 = 27; without one the title starts at the content view's
    // left edge.
    const float x = spinny_ ? spinny_->frame().maxX() + 4 : 0;
    contentTitleLabel_->setText(contentTitle_);
    sizeToFitInWidth(contentTitleLabel_.get(), content->bounds().width() - x);
    platform::Rect frame = contentTitleLabel_->frame();
    frame.origin = { x, verticalPadding() };
    contentTitleLabel_->setFrame(frame);
    // The spinner can be centred on the title only now, once the label has been fitted and placed.
    if (spinny_) {
        platform::Rect spin = spinny_->frame();
        spin.origin.y = frame.midY() - spin.height() / 2;
        spinny_->setFrame(spin);
    }
}

std::shared_ptr<const platform::Font> TSSectionPreviewTruncationTableViewCell::contentTitleFont() const
{
    return cellPreviewFont(12, 3);
}

platform::Color TSSectionPreviewTruncationTableViewCell::contentTitleTextColor() const
{
    return TSColorPalette::secondaryTextColor();
}
