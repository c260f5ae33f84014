/*
 * Shows an author's picture on the left with name, user name and bio stacked on its right. The
 * constructor copies what it needs from the item into the subviews, and the item is not kept.
 * Measuring and layout share one text-height helper and the same gaps, so the height asked for is
 * the height used; a change to one must be made in the other.
 */
#include "profiles/TSAuthorPopoverProfileView.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

// Zero means the label has nothing to show, and the callers then add no gap and hide it. The
// height limit of 10000 leaves wrapped text practically unbounded. Rounding up, say from 31.2 to
// 32, keeps the last line from being cut.
float authorPopoverTextHeight(const platform::Label& label, float width)
{
    if (label.text().isEmpty() || !label.font())
        return 0;
    const platform::Size size = platform::sizeWithFont(
        label.text(), *label.font(), platform::Size(width, 10000), platform::LineBreakMode::WordWrap);
    return std::ceil(size.height);
}

} // namespace

QString TSAuthorPopoverProfileView::usernameTextForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item || item->authorUsername().isEmpty())
        return QString();
    const auto service = TSServiceManager::defaultManager()->service(item->serviceName());
    QString format = service ? service->profilePopOverUserNameFormat() : QString();
    // Without a service or a format of its own the name is shown bare: "bo" stays "bo", where a
    // format of "@%@" gives "@bo".
    if (format.isEmpty())
        format = QStringLiteral("%@");
    return platform::format(format, item->authorUsername());
}

TSAuthorPopoverProfileView::TSAuthorPopoverProfileView(const std::shared_ptr<TSItem>& item)
    : avatarView_(std::make_shared<TSAvatarView>())
    , nameLabel_(std::make_shared<platform::Label>())
    , usernameLabel_(std::make_shared<platform::Label>())
    , bioLabel_(std::make_shared<platform::Label>())
{
    nameLabel_->setFont(defaultFontOfSize(18, 3));
    nameLabel_->setTextColor(TSColorPalette::textColor());
    usernameLabel_->setFont(defaultFontOfSize(13, 1));
    usernameLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    bioLabel_->setFont(defaultFontOfSize(13, 1));
    bioLabel_->setTextColor(TSColorPalette::textColor());
    bioLabel_->setNumberOfLines(0);
    bioLabel_->setLineBreakMode(platform::LineBreakMode::WordWrap);
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
        label->setBackgroundColor(platform::Color::clear());
        addSubview(label);
    }
    addSubview(avatarView_);
    // A null item is allowed and leaves the labels empty; usernameTextForItem does its own null
    // check, so it is called outside this block.
    if (item) {
        avatarView_->setImage(item->authorImage());
        nameLabel_->setText(item->authorDisplayName());
        bioLabel_->setText(item->authorDescription());
    }
    usernameLabel_->setText(usernameTextForItem(item));
}

TSAuthorPopoverProfileView::~TSAuthorPopoverProfileView() = default;

platform::Size TSAuthorPopoverProfileView::sizeThatFits(platform::Size size) const
{
    // The three paddings are the left edge, the space after the picture and the right edge. A
    // width of 320 leaves 320 - 36 - 56 = 228 for the text.
    const float width = std::max(0.0f, size.width - 3 * kPadding - kAvatarSize);
    float text = 0;
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
        const float height = authorPopoverTextHeight(*label, width);
        text += height + (height > 0 ? 2 : 0);
    }
    // Text heights of 22, 16 and 32 add up to 76 with a gap of 2 after each, which gives 100 with
    // the padding. Shorter text falls back to the picture: 56 + 24 = 80.
    return platform::Size(size.width, std::ceil(std::max(text, kAvatarSize) + 2 * kPadding));
}

void TSAuthorPopoverProfileView::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect c = bounds().insetBy(kPadding, kPadding);
    avatarView_->setFrame(Rect(c.origin.x, c.origin.y, kAvatarSize, kAvatarSize));
    // At 320 wide the text starts at 12 + 56 + 12 = 80 and ends at 308, the same 228 that
    // sizeThatFits measured with.
    const float x = avatarView_->frame().maxX() + kPadding;
    const float width = std::max(0.0f, c.maxX() - x);
    float y = c.origin.y;
    for (const auto& label : { nameLabel_, usernameLabel_, bioLabel_ }) {
        const float height = authorPopoverTextHeight(*label, width);
        label->setFrame(Rect(x, y, width, height));
        // An empty label also leaves y where it was, so the next one moves up into its place.
        label->setHidden(height == 0);
        y += height + (height > 0 ? 2 : 0);
    }
}
