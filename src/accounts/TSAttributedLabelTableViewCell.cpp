/*
 * Shows formatted text in a label inset by the cell's margins, and measures the height such a row
 * needs. The setters only store their values; the next layout pass hands them to the label, which
 * is built on the first pass. Measuring uses the same margins as layout and needs no label, so a
 * table can ask before the row is ever laid out.
 */
#include "accounts/TSAttributedLabelTableViewCell.h"

#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"

#include <algorithm>
#include <limits>

std::shared_ptr<TSAttributedLabelTableViewCell> TSAttributedLabelTableViewCell::create()
{
    return std::make_shared<TSAttributedLabelTableViewCell>();
}

TSAttributedLabelTableViewCell::TSAttributedLabelTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

float TSAttributedLabelTableViewCell::cellHeightInWidth(float width) const
{
    return cellHeightWithAttributedString(attributedString_.get(), horizontalMargin_, verticalMargin_, width);
}

float TSAttributedLabelTableViewCell::cellHeightWithAttributedString(
    const TSAttributedText* string, float horizontalMargin, float verticalMargin, float width)
{
    float height = 0;
    if (string) {
        // The height is left unbounded so that the text wraps to its full length. A width of 320
        // with margins of 10 measures at 300; margins wider than the row measure at 0, not at a
        // negative width.
        height = TSLabel::sizeWithAttributedString(string,
            platform::Size(std::max(0.0f, width - 2 * horizontalMargin), std::numeric_limits<float>::max()))
                     .height;
    }
    // Without text the row still takes its two vertical margins.
    return height + 2 * verticalMargin;
}

void TSAttributedLabelTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!attributedLabel_) {
        attributedLabel_ = std::make_shared<TSLabel>();
        contentView()->addSubview(attributedLabel_);
    }
    attributedLabel_->setBackgroundColor(backgroundColor());
    attributedLabel_->setAttributedString(attributedString_);
    const auto size = contentView()->bounds().size;
    attributedLabel_->setFrame(
        platform::Rect(horizontalMargin_, verticalMargin_, std::max(0.0f, size.width - 2 * horizontalMargin_),
            std::max(0.0f, size.height - 2 * verticalMargin_)));
}
