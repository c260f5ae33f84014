/*
 * Stacks up to four parts from top to bottom: a title, a hairline, a row of avatars and a
 * subtitle. The setters for the texts and items store their value and ask for a layout, and
 * layoutSubviews() then creates each part when it is first needed and hides a label or line whose
 * value has gone. sizeThatFits() adds up the same heights without touching views, so the two must
 * change together. The avatar at an index belongs to the item at that index, and the tap lookup
 * relies on this.
 */
#include "social/TSAvatarTableViewCell.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/ui/Label.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

// Used both to measure the title and to draw it. If the two uses differed, the row's height would
// no longer match its content.
std::shared_ptr<const platform::Font> avatarRowTitleFont()
{
    return socialFont(textFontSize(), 2);
}

std::shared_ptr<const platform::Font> avatarRowSubtitleFont()
{
    return socialFont(14, 1);
}

std::shared_ptr<TSAttributedText> avatarRowSubtitleText(const QString& subtitle, const QString& url)
{
    // With an address, the link attribute covers the whole subtitle and the colour changes to
    // match. Without one the text is plain.
    auto text = TSAttributedText::attributedStringWithText(subtitle, avatarRowSubtitleFont(),
        url.isEmpty() ? TSColorPalette::textColor() : TSColorPalette::tessaryLinkColor());
    if (!url.isEmpty())
        text->setValue(
            TSAttributedText::Value(url), kTSURLAttributeName, platform::Range(0, subtitle.size()));
    return text;
}

} // namespace

TSAvatarTableViewCell::TSAvatarTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
}

TSAvatarTableViewCell::~TSAvatarTableViewCell() = default;

void TSAvatarTableViewCell::setItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    // Compares the pointers and their order, not what the items contain. The same objects in the
    // same order leave the avatars as they are and ask for no layout.
    if (items == items_)
        return;
    items_ = items;
    for (const auto& avatar : avatarViews_)
        avatar->removeFromSuperview();
    // Emptied together with the removal from the content view, so the next layout builds avatars
    // from index 0 for the new items. This is also why layoutSubviews() needs no branch to hide
    // avatars for an empty list.
    avatarViews_.clear();
    setNeedsLayout();
}

void TSAvatarTableViewCell::setTitle(const QString& title)
{
    title_ = title;
    setNeedsLayout();
}

void TSAvatarTableViewCell::setSubtitle(const QString& subtitle)
{
    subtitle_ = subtitle;
    setNeedsLayout();
}

void TSAvatarTableViewCell::setSubtitleURLString(const QString& url)
{
    // A reused row that showed a link loses it with the next value (an empty one too).
    subtitleURLString_ = url;
    setNeedsLayout();
}

Rect TSAvatarTableViewCell::contentFrame() const
{
    return contentView()->bounds().inset(insets_);
}

Size TSAvatarTableViewCell::sizeThatFits(Size size) const
{
    // Each part adds its height and the gap below it, as in layoutSubviews(). With no insets, a
    // title 20 high, a hairline of 1 and a subtitle 18 high, the sum is 20 + 5, then 1 + 10, then
    // 36 + 6, then 18: 96 in all.
    float height = insets_.top + insets_.bottom;
    const float width = size.width - insets_.left - insets_.right;
    if (shouldShowTitle())
        height += ts_integralSizeWithFont(title_, avatarRowTitleFont()).height + 5;
    if (shouldShowDividerLine())
        height += TSHairlineThickness() + 10;
    if (shouldShowAvatars())
        height += kAvatarSize + kAvatarGap;
    // The subtitle may wrap, so it is measured at the width inside the insets, with a height bound
    // large enough not to limit it. Rounding up matches the frame given in layoutSubviews().
    if (shouldShowSubtitle())
        height += std::ceil(
            TSLabel::sizeWithText(subtitle_, avatarRowSubtitleFont(), Size(width, 100000)).height);
    return Size(size.width, height);
}

void TSAvatarTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // A layout can run inside someone else's animation. Frames set here apply at once, so the
    // parts of a reused row do not slide in from their old places.
    platform::View::performWithoutAnimation([this] {
        const Rect content = contentFrame();
        // y is the top of the next part and moves down only past parts that are shown, so a
        // missing title or avatar row leaves no gap.
        float y = content.origin.y;
        float x = content.origin.x;
        if (shouldShowTitle()) {
            if (!titleLabel_) {
                titleLabel_ = std::make_shared<platform::Label>();
                titleLabel_->setHighlightedTextColor(platform::Color::white(1));
                contentView()->addSubview(titleLabel_);
            }
            titleLabel_->setBackgroundColor(backgroundColor());
            titleLabel_->setTextColor(TSColorPalette::textColor());
            titleLabel_->setFont(avatarRowTitleFont());
            titleLabel_->setText(title_);
            // Only the height of this fit is kept: the frame below takes the full content width,
            // whatever the length of the title.
            titleLabel_->sizeToFit();
            titleLabel_->setFrame(
                Rect(content.origin.x, y, content.size.width, titleLabel_->frame().size.height));
            titleLabel_->setHidden(false);
            y = titleLabel_->frame().maxY() + 5;
        } else if (titleLabel_) {
            titleLabel_->setHidden(true);
        }
        if (shouldShowDividerLine()) {
            if (!dividerLineView_) {
                dividerLineView_ = platform::View::create();
                dividerLineView_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
                contentView()->addSubview(dividerLineView_);
            }
            dividerLineView_->setFrame(Rect(content.origin.x, y, content.size.width, TSHairlineThickness()));
            dividerLineView_->setHidden(false);
            y = dividerLineView_->frame().maxY() + 10;
        } else if (dividerLineView_) {
            dividerLineView_->setHidden(true);
        }
        if (shouldShowAvatars()) {
            for (std::size_t index = 0; index < items_.size(); ++index) {
                // The first avatar always comes; the others only while they fit.
                if (index > 0 && x + kAvatarSize > content.maxX())
                    break;
                // Views are added in index order and kept between layouts, so at most one is
                // missing here and the lookup below is in range.
                if (index >= avatarViews_.size()) {
                    auto avatar = std::make_shared<TSAvatarView>();
                    avatar->setForceOpaqueBackground(true);
                    contentView()->addSubview(avatar);
                    avatarViews_.push_back(avatar);
                }
                const auto& avatar = avatarViews_[index];
                // A null item still takes its place, with no image, which keeps the views and
                // items in step.
                avatar->setImage(items_[index] ? items_[index]->authorImage() : nullptr);
                avatar->setFrame(Rect(x, y, kAvatarSize, kAvatarSize));
                x += kAvatarSize + kAvatarGap;
            }
            // front() exists, because this branch needs at least one item and the first avatar is
            // made whatever the width.
            y = avatarViews_.front()->frame().maxY() + kAvatarGap;
        }
        if (shouldShowSubtitle()) {
            if (!subtitleLabel_) {
                subtitleLabel_ = std::make_shared<TSLabel>();
                contentView()->addSubview(subtitleLabel_);
            }
            subtitleLabel_->setBackgroundColor(backgroundColor());
            // Built anew in each layout from the current text and address, as either may have
            // changed since the last one.
            subtitleLabel_->setAttributedString(avatarRowSubtitleText(subtitle_, subtitleURLString_));
            const Size fitted = subtitleLabel_->sizeThatFits(Size(content.size.width, 100000));
            subtitleLabel_->setFrame(Rect(content.origin.x, y, content.size.width, std::ceil(fitted.height)));
            subtitleLabel_->setHidden(false);
        } else if (subtitleLabel_) {
            subtitleLabel_->setHidden(true);
        }
    });
}

std::int32_t TSAvatarTableViewCell::avatarIndexForTappedSubview(const platform::View* view) const
{
    // Climbs from the tapped view through its superviews, so a hit on something inside an avatar
    // counts as that avatar. A null view, or one outside the avatars, ends the climb with
    // kNotFound.
    for (const platform::View* at = view; at; at = at->superview())
        for (std::size_t index = 0; index < avatarViews_.size(); ++index)
            if (avatarViews_[index].get() == at)
                return std::int32_t(index);
    return kNotFound;
}

std::shared_ptr<TSItem> TSAvatarTableViewCell::authoredItemToDisplayForTapOnSubview(
    const platform::View* view) const
{
    const std::int32_t index = avatarIndexForTappedSubview(view);
    // The result is null both when no avatar was hit and when the item at that index is null.
    return index != kNotFound && std::size_t(index) < items_.size() ? items_[std::size_t(index)] : nullptr;
}
