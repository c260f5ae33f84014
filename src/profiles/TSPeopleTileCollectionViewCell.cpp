/*
 * Puts two wrapping labels on the content view and stacks them in layoutSubviews. Both are fitted
 * to the width left between the side paddings, and the subtitle's top comes from the title's
 * finished frame, so the title has to be sized and placed first.
 */
#include "profiles/TSPeopleTileCollectionViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<platform::Label> whiteLabel(float size, int weight)
{
    auto label = std::make_shared<platform::Label>();
    label->setFont(defaultFontOfSize(size, weight));
    label->setTextColor(TSColorPalette::whiteTextColor());
    label->setBackgroundColor(platform::Color::clear());
    label->setNumberOfLines(0);
    return label;
}

} // namespace

TSPeopleTileCollectionViewCell::TSPeopleTileCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
    , titleLabel_(whiteLabel(18, 2))
    , subtitleLabel_(whiteLabel(14, 1))
{
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(subtitleLabel_);
}

TSPeopleTileCollectionViewCell::~TSPeopleTileCollectionViewCell() = default;

void TSPeopleTileCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const float width = contentView()->bounds().width() - 2 * kPadding;
    // Fitting leaves the new size in the label's frame, where the next statement reads it. A
    // content view 140 wide gives 140 - 2 * 10 = 120.
    sizeToFitInWidth(titleLabel_.get(), width);
    titleLabel_->setFrame(platform::Rect(platform::Point(kPadding, kPadding), titleLabel_->frame().size));
    sizeToFitInWidth(subtitleLabel_.get(), width);
    // A title 44 high ends at 10 + 44 = 54, so the subtitle starts at 58.
    subtitleLabel_->setFrame(platform::Rect(
        platform::Point(kPadding, titleLabel_->frame().maxY() + 4), subtitleLabel_->frame().size));
}
