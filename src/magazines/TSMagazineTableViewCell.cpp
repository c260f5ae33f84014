/*
 * Stacks up to four bands, title, divider, covers and subtitle, each present only when its
 * shouldShow test passes. sizeThatFits adds up the same bands and gaps that layoutSubviews places,
 * so a gap changed in one must change in the other. Labels and divider are made on first need and
 * hidden when not wanted, while the covers are thrown away when the magazines change. A tapped
 * cover comes back through magazineButtonTapped, which tells the delegate and then the callback.
 */
#include "magazines/TSMagazineTableViewCell.h"

#include "model/TSSectionLink.h"

#include "magazines/TSMagazineThumbnailButton.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/ui/Label.h"

#include <cmath>

namespace {

// Ties the two ends together: the covers send this action with a null target, and the handler set
// in the constructor receives it.
constexpr platform::ControlAction kMagazineCellCoverTapped { "magazineButtonTapped:" };

// Rounded up so that a fractional text height is not cut off: 16.3 becomes 17.
float magazineCellTextHeight(
    const QString& text, const std::shared_ptr<const platform::Font>& font, float width)
{
    return std::ceil(TSLabel::sizeWithText(text, font, width, 0).height);
}

} // namespace

TSMagazineTableViewCell::TSMagazineTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    handle(kMagazineCellCoverTapped, [this](platform::Control* sender) { magazineButtonTapped(sender); });
}

void TSMagazineTableViewCell::setMagazines(std::vector<std::shared_ptr<TSSection>> magazines)
{
    // Equal means the same length and equal sections in the same order, two nulls matching as
    // well. An equal list leaves the old section objects and their covers in place and asks for no
    // layout.
    const bool same = magazines.size() == magazines_.size()
        && std::equal(magazines.begin(), magazines.end(), magazines_.begin(),
            [](const auto& a, const auto& b) { return a == b || (a && b && a->isEqual(*b)); });
    if (same)
        return;
    magazines_ = std::move(magazines);
    // Layout reuses covers by position and only ever adds to them, so after a change to a shorter
    // list the surplus ones would stay on screen if they were not removed here.
    for (const auto& button : magazineViews_)
        button->removeFromSuperview();
    magazineViews_.clear();
    setNeedsLayout();
}

platform::Rect TSMagazineTableViewCell::contentFrame() const
{
    return contentView()->bounds().inset(insets_);
}

platform::Size TSMagazineTableViewCell::sizeThatFits(platform::Size size) const
{
    // Only the height is worked out; the offered width is returned as it came. With insets of 10
    // above and below, a title 17 high, covers 100 high and no other band, the result is 20 + 22 +
    // 106 = 148.
    const float width = size.width - insets_.left - insets_.right;
    float height = insets_.top + insets_.bottom;
    if (shouldShowTitle())
        height += magazineCellTextHeight(title_, defaultFontOfSize(textFontSize(), 2), width) + 5;
    if (shouldShowDividerLine())
        height += 10 + TSHairlineThickness();
    if (shouldShowMagazines())
        height += TSMagazineThumbnailButton::defaultHeight() + 6;
    if (shouldShowSubtitle())
        height += magazineCellTextHeight(subtitle_, defaultFontOfSize(14, 1), width);
    return platform::Size(size.width, height);
}

void TSMagazineTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Keeps the bands from sliding to their new places when the layout happens inside an
    // animation.
    platform::View::performWithoutAnimation([this] {
        const platform::Rect content = contentFrame();
        float y = content.origin.y;
        if (shouldShowTitle()) {
            if (!titleLabel_) {
                titleLabel_ = std::make_shared<platform::Label>();
                titleLabel_->setTextColor(TSColorPalette::textColor());
                titleLabel_->setFont(defaultFontOfSize(textFontSize(), 2));
                contentView()->addSubview(titleLabel_);
            }
            titleLabel_->setText(title_);
            // Run for its height alone; the frame set next stretches the label back to the full
            // content width.
            titleLabel_->sizeToFit();
            titleLabel_->setFrame(
                platform::Rect(content.origin.x, y, content.size.width, titleLabel_->frame().size.height));
            titleLabel_->setHidden(false);
            y = titleLabel_->frame().maxY() + 5;
        } else if (titleLabel_) {
            titleLabel_->setHidden(true);
        }
        if (shouldShowDividerLine()) {
            if (!dividerLineView_) {
                dividerLineView_ = std::make_shared<platform::View>();
                dividerLineView_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
                contentView()->addSubview(dividerLineView_);
            }
            dividerLineView_->setFrame(
                platform::Rect(content.origin.x, y, content.size.width, TSHairlineThickness()));
            dividerLineView_->setHidden(false);
            y = dividerLineView_->frame().maxY() + 10;
        } else if (dividerLineView_) {
            dividerLineView_->setHidden(true);
        }
        if (shouldShowMagazines()) {
            float x = content.origin.x;
            std::size_t placed = 0;
            for (const auto& magazine : magazines_) {
                // The first cover is placed even when it is too wide. With covers 100 wide and
                // content from 0 to 320, they start at 0, 110 and 220, the third ending exactly at
                // 320; a fourth at 330 would not fit.
                if (placed > 0 && x + TSMagazineThumbnailButton::defaultWidth() > content.maxX())
                    break;
                if (placed >= magazineViews_.size()) {
                    auto button = std::make_shared<TSMagazineThumbnailButton>();
                    button->setMagazineTitleLabelFontSize(12);
                    button->setBylineLabelFontSize(10);
                    button->setCanShowByline(true);
                    button->setTextInsets(platform::EdgeInsets(4, 6, 4, 6));
                    button->addTarget(nullptr, kMagazineCellCoverTapped, platform::ControlEventTouchUpInside);
                    contentView()->addSubview(button);
                    magazineViews_.push_back(button);
                }
                const auto& button = magazineViews_[placed++];
                button->setMagazine(magazine);
                button->setFrame(platform::Rect(x, y, TSMagazineThumbnailButton::defaultWidth(),
                    TSMagazineThumbnailButton::defaultHeight()));
                x += TSMagazineThumbnailButton::defaultWidth() + 10;
            }
            // There is a front cover here, as the list is not empty and its first magazine is
            // placed whatever the width.
            y = magazineViews_.front()->frame().maxY() + 6;
        }
        if (shouldShowSubtitle()) {
            if (!subtitleLabel_) {
                subtitleLabel_ = std::make_shared<TSLabel>();
                subtitleLabel_->setFont(defaultFontOfSize(14, 1));
                contentView()->addSubview(subtitleLabel_);
            }
            subtitleLabel_->setText(subtitle_);
            // Link and colour are written straight into the label's own text, so
            // attributedStringDidChange has to follow before the label is measured.
            const auto& text = subtitleLabel_->attributedStringCreatingIfNecessary();
            if (!subtitleURLString_.isEmpty()) {
                text->setValue(TSAttributedText::Value(subtitleURLString_), kTSURLAttributeName);
                text->setColor(TSColorPalette::tessaryLinkColor());
            } else {
                // A row that had a link keeps the same characters; setting them again drops it.
                text->setString(text->string());
                text->setColor(TSColorPalette::textColor());
            }
            subtitleLabel_->attributedStringDidChange();
            const platform::Size fitted
                = subtitleLabel_->sizeThatFits(platform::Size(content.size.width, 1000));
            subtitleLabel_->setFrame(platform::Rect(content.origin.x, y, content.size.width, fitted.height));
            subtitleLabel_->setHidden(false);
        } else if (subtitleLabel_) {
            subtitleLabel_->setHidden(true);
        }
    });
}

void TSMagazineTableViewCell::magazineButtonTapped(platform::Control* sender)
{
    auto* cover = dynamic_cast<TSMagazineThumbnailButton*>(sender);
    if (!cover)
        return;
    // The delegate may react by letting go of this cell; the extra reference keeps it alive until
    // tapped_ has been read and called.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->magazineTableViewCellMagazineButtonTapped(*this, *cover);
    if (tapped_)
        tapped_(cover->magazine());
}

void TSMagazineTableViewCell::showMagazines(const std::vector<std::shared_ptr<TSSectionLink>>& magazines,
    const QString& title, const QString& subtitle, const QString& subtitleURLString,
    const platform::EdgeInsets& insets)
{
    // The range constructor converts each link pointer to its base type; the sections themselves
    // are shared, not copied.
    setMagazines(std::vector<std::shared_ptr<TSSection>>(magazines.begin(), magazines.end()));
    setTitle(title);
    setSubtitle(subtitle);
    setSubtitleURLString(subtitleURLString);
    setInsets(insets);
    setShowDividerLine(false);
    // The setters for texts, insets and divider only store, and setMagazines asks for layout only
    // when the list differs, so the request is made here in any case.
    setNeedsLayout();
}
