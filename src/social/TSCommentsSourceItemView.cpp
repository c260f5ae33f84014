/*
 * Draws an item's source as an avatar on the left with the author's name and the text stacked to
 * its right. Setters store their value, and layoutSubviews later pulls image, name and text from
 * sourceItem. sizeThatFits repeats the same geometry without touching the subviews' frames, so a
 * change to gaps, fonts or text in one must be made in the other.
 */
#include "social/TSCommentsSourceItemView.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/ui/Label.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAvatarView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

// An item without content text shows its title. Measuring and layout both go through here, so the
// height is computed for the string that is drawn.
QString sourceItemText(const TSItem& item)
{
    const QString text = item.contentText();
    return text.isEmpty() ? item.title() : text;
}

} // namespace

TSCommentsSourceItemView::TSCommentsSourceItemView()
    : avatarView_(std::make_shared<TSAvatarView>())
    , nameLabel_(std::make_shared<platform::Label>())
    , textLabel_(std::make_shared<TSLabel>())
{
    nameLabel_->setFont(socialFont(textFontSize(), 2));
    nameLabel_->setTextColor(TSColorPalette::textColor());
    nameLabel_->setUserInteractionEnabled(true);
    addSubview(avatarView_);
    addSubview(nameLabel_);
    addSubview(textLabel_);
}

TSCommentsSourceItemView::~TSCommentsSourceItemView() = default;

void TSCommentsSourceItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    item_ = item;
    setNeedsLayout();
}

void TSCommentsSourceItemView::setContentInsets(const platform::EdgeInsets& insets)
{
    insets_ = insets;
    setNeedsLayout();
}

// Null only when no item is set; an item without a primary source stands for itself.
std::shared_ptr<TSItem> TSCommentsSourceItemView::sourceItem() const
{
    if (!item_)
        return nullptr;
    const auto primary = item_->primarySourceItem();
    return primary ? primary : item_;
}

Size TSCommentsSourceItemView::sizeThatFits(Size size) const
{
    const auto source = sourceItem();
    if (!source)
        return Size(size.width, 0);
    // With left and right insets of 12, a width of 320 leaves 320 - 24 - 36 - 8 = 252 for the
    // text. The 8 is the gap between avatar and text that layoutSubviews also uses.
    const float textWidth = size.width - insets_.left - insets_.right - kAvatarSize - 8;
    const float name = ts_integralSizeWithFont(source->authorDisplayName(), nameLabel_->font()).height;
    const float text = std::ceil(TSLabel::sizeWithText(
        sourceItemText(*source), socialFont(textFontSize(), 1), Size(std::max(textWidth, 1.0f), FLT_MAX))
                                     .height);
    // The avatar sets the least height. With 15 above and below, a name of 20 and a text of 40
    // give 15 + 60 + 15 = 90, while a text of 10 gives 15 + 36 + 15 = 66.
    const float height = insets_.top + std::max(kAvatarSize, name + text) + insets_.bottom;
    return Size(size.width, std::min(height, maxAllowedHeight_));
}

void TSCommentsSourceItemView::layoutSubviews()
{
    TSView::layoutSubviews();
    const auto source = sourceItem();
    const Rect content = bounds().inset(insets_);
    avatarView_->setImage(source ? source->authorImage() : nullptr);
    avatarView_->setFrame(Rect(content.origin.x, content.origin.y, kAvatarSize, kAvatarSize));
    const float x = avatarView_->frame().maxX() + 8;
    nameLabel_->setText(source ? source->authorDisplayName() : QString());
    nameLabel_->sizeToFit();
    nameLabel_->setFrame(Rect(x, content.origin.y,
        std::min(nameLabel_->frame().size.width, content.maxX() - x), nameLabel_->frame().size.height));
    textLabel_->setFont(socialFont(textFontSize(), 1));
    textLabel_->setTextColor(TSColorPalette::textColor());
    textLabel_->setText(source ? sourceItemText(*source) : QString());
    // When the height was capped by maxAllowedHeight_, the text gets what is left below the name,
    // and zero if nothing is.
    textLabel_->setFrame(Rect(x, nameLabel_->frame().maxY(), content.maxX() - x,
        std::max(0.0f, content.maxY() - nameLabel_->frame().maxY())));
}

std::shared_ptr<TSItem> TSCommentsSourceItemView::authoredItemToDisplayForTapOnSubview(
    const platform::View* view) const
{
    // Climbs from the tapped view, so a hit on a subview inside the avatar or the name counts too.
    // A tap on the text ends in null.
    for (const platform::View* at = view; at; at = at->superview())
        if (at == avatarView_.get() || at == nameLabel_.get())
            return sourceItem();
    return nullptr;
}
