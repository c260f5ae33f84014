/*
 * Shows a title, a row of tappable magazine covers and a summary line under one another. Setters
 * store the content and request a layout, which creates the views as needed and fills them from
 * that content. Cover buttons and magazines are matched by index, and a tap is turned back into
 * its magazine that way before the delegate hears of it. The size calculation uses the same gaps
 * as the layout, so the two must change together.
 */
#include "social/TSCommentsMagazinesTableViewCell.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSImageReference.h"
#include "model/TSSectionLink.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "social/TSSocialFonts.h"
#include "ui/TSButton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

constexpr platform::ControlAction kMagazineCoverTapped { "magazineButtonTapped:" };

std::shared_ptr<const platform::Font> magazinesRowTitleFont()
{
    return socialFont(textFontSize(), 2);
}

// Fixed at 14 points, while the title follows the general text size.
std::shared_ptr<const platform::Font> magazinesRowSubtitleFont()
{
    return socialFont(14, 1);
}

} // namespace

TSCommentsMagazinesTableViewCell::TSCommentsMagazinesTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    // If the sender is not a TSButton the cast gives null, which matches no cover, so the tap is
    // dropped.
    handle(kMagazineCoverTapped,
        [this](platform::Control* sender) { magazineButtonTapped(dynamic_cast<TSButton*>(sender)); });
}

TSCommentsMagazinesTableViewCell::~TSCommentsMagazinesTableViewCell() = default;

void TSCommentsMagazinesTableViewCell::setMagazines(
    const std::vector<std::shared_ptr<TSSectionLink>>& magazines)
{
    // Equal means the same magazine objects in the same order. In that case the existing buttons
    // stay.
    if (magazines == magazines_)
        return;
    magazines_ = magazines;
    // The content view holds the buttons as well, so clearing the list alone would leave the old
    // covers on screen.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    setNeedsLayout();
}

void TSCommentsMagazinesTableViewCell::setTitle(const QString& title)
{
    title_ = title;
    setNeedsLayout();
}

void TSCommentsMagazinesTableViewCell::setSubtitle(const QString& subtitle)
{
    subtitle_ = subtitle;
    setNeedsLayout();
}

void TSCommentsMagazinesTableViewCell::setSubtitleURLString(const QString& url)
{
    subtitleURLString_ = url;
    setNeedsLayout();
}

void TSCommentsMagazinesTableViewCell::magazineButtonTapped(TSButton* button)
{
    // The button's position in the list is the index of its magazine. The layout adds at most one
    // button per magazine, so the lookup stays in range.
    const auto at = std::find_if(
        buttons_.begin(), buttons_.end(), [button](const auto& b) { return b.get() == button; });
    if (at == buttons_.end())
        return;
    const auto& magazine = magazines_[std::size_t(at - buttons_.begin())];
    if (const auto delegate = delegate_.lock())
        delegate->magazineTableViewCellMagazineTapped(*this, magazine);
}

// Measures the subtitle in the width between the insets but returns the full width. An absent part
// adds neither its height nor its gap; the covers take 44 + 6 = 50 however many there are.
Size TSCommentsMagazinesTableViewCell::sizeThatFits(Size size) const
{
    const float width = size.width - insets_.left - insets_.right;
    float height = insets_.top + insets_.bottom;
    if (!title_.isEmpty())
        height += ts_integralSizeWithFont(title_, magazinesRowTitleFont()).height + 5;
    if (!magazines_.empty())
        height += kThumbnailSize + 6;
    // The width is kept at 1 or more, so a row narrower than its insets is still measured with a
    // positive width.
    if (!subtitle_.isEmpty())
        height += std::ceil(
            TSLabel::sizeWithText(subtitle_, magazinesRowSubtitleFont(), Size(std::max(width, 1.0f), FLT_MAX))
                .height);
    return Size(size.width, height);
}

void TSCommentsMagazinesTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const Rect content = contentView()->bounds().inset(insets_);
    float y = content.origin.y;
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        contentView()->addSubview(titleLabel_);
    }
    titleLabel_->setFont(magazinesRowTitleFont());
    titleLabel_->setTextColor(TSColorPalette::textColor());
    titleLabel_->setText(title_);
    titleLabel_->sizeToFit();
    titleLabel_->setFrame(Rect(content.origin.x, y, content.size.width, titleLabel_->frame().size.height));
    // An empty title is hidden and y stays at the top, so the covers move up into its place.
    titleLabel_->setHidden(title_.isEmpty());
    if (!title_.isEmpty())
        y = titleLabel_->frame().maxY() + 5;

    float x = content.origin.x;
    for (std::size_t index = 0; index < magazines_.size(); ++index) {
        // The first cover is placed however narrow the row is. In a content width of 150, covers
        // start at 0, 52 and 104, the third ending at 148; a fourth would end at 200, so the loop
        // stops.
        if (index > 0 && x + kThumbnailSize > content.maxX())
            break;
        // Buttons are made in index order and reused by later passes, which keeps each one at the
        // index of its magazine.
        if (index >= buttons_.size()) {
            auto button = std::make_shared<TSButton>();
            button->setClipsToBounds(true);
            button->layer()->setCornerRadius(2);
            button->setBackgroundColor(TSColorPalette::loadingImageBackgroundColor());
            button->addTarget(nullptr, kMagazineCoverTapped, platform::ControlEventTouchUpInside);
            auto cover = TSImageView::create();
            cover->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            // Leaves the touch to the button underneath; otherwise the image covering it could
            // take the tap.
            cover->setUserInteractionEnabled(false);
            cover->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            button->addSubview(cover);
            contentView()->addSubview(button);
            buttons_.push_back(std::move(button));
        }
        const auto& button = buttons_[index];
        button->setFrame(Rect(x, y, kThumbnailSize, kThumbnailSize));
        // The cover is found again as the button's last subview. Another view added on top of it
        // would keep its frame and image from being updated.
        if (auto cover = std::dynamic_pointer_cast<TSImageView>(
                button->subviews().empty() ? nullptr : button->subviews().back())) {
            cover->setFrame(button->bounds());
            cover->setImage(magazines_[index] ? magazines_[index]->sectionImage() : nullptr);
        }
        x += kThumbnailSize + kThumbnailGap;
    }
    // Advances once for the whole row, by the same 50 points sizeThatFits counts.
    if (!magazines_.empty())
        y += kThumbnailSize + 6;

    if (!subtitleLabel_) {
        subtitleLabel_ = std::make_shared<TSLabel>();
        contentView()->addSubview(subtitleLabel_);
    }
    auto text = TSAttributedText::attributedStringWithText(subtitle_, magazinesRowSubtitleFont(),
        subtitleURLString_.isEmpty() ? TSColorPalette::textColor() : TSColorPalette::tessaryLinkColor());
    // The link covers the entire subtitle, in step with the link colour chosen above for a URL
    // that is not empty.
    if (!subtitleURLString_.isEmpty())
        text->setValue(TSAttributedText::Value(subtitleURLString_), kTSURLAttributeName,
            platform::Range(0, subtitle_.size()));
    subtitleLabel_->setAttributedString(text);
    // The subtitle gets whatever height is left, or zero when the parts above have already used up
    // the content area.
    subtitleLabel_->setFrame(
        Rect(content.origin.x, y, content.size.width, std::max(0.0f, content.maxY() - y)));
    subtitleLabel_->setHidden(subtitle_.isEmpty());
}
