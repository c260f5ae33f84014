/*
 * Shows an item as a tappable rounded card inside a table cell, with an optional thumbnail, a
 * title and a chevron. Setters only store state and request layout; the layout pass creates each
 * subview when first needed, then places it or hides it. The title string is built on demand and
 * shared by measuring and layout, so a new item must drop it. Measuring repeats the layout's
 * insets and widths without touching subviews, so a spacing change has to be made in both. A tap
 * on the card comes back to the cell as a control action and is passed to the delegate.
 */
#include "social/TSContentPreviewTableViewCell.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ImageView.h"
#include "social/TSSocialFonts.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

constexpr platform::ControlAction kPreviewBackgroundTapped { "backgroundButtonTapped:" };

} // namespace

TSContentPreviewTableViewCell::TSContentPreviewTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    // Pairs with the null-target action that layout adds to the button: this handler is what turns
    // that action into a call on the cell.
    handle(kPreviewBackgroundTapped, [this](platform::Control*) { backgroundButtonTapped(); });
}

TSContentPreviewTableViewCell::~TSContentPreviewTableViewCell() = default;

void TSContentPreviewTableViewCell::setItem(const std::shared_ptr<TSItem>& item)
{
    // Two nulls or an equal item return early, keeping the object already held and its built
    // title. A change between null and an item always goes through.
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    item_ = item;
    contentTitleAttributedString_.reset();
    setNeedsLayout();
}

void TSContentPreviewTableViewCell::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // The button may not exist before the first layout; in that case layout applies enabled_ when
    // it creates it.
    if (backgroundButton_)
        backgroundButton_->setEnabled(enabled);
    setNeedsLayout();
}

platform::EdgeInsets TSContentPreviewTableViewCell::backgroundButtonInsets() const
{
    // The margin grows with the corner radius so the content stays clear of the rounded corners: a
    // radius of 6 gives 14 on every side.
    const float margin = backgroundButtonCornerRadius() + 8;
    return platform::EdgeInsets(margin, margin, margin, margin);
}

Rect TSContentPreviewTableViewCell::backgroundButtonFrame() const
{
    // In the content view's coordinates; layout shifts positions into the card's own space before
    // placing the button's subviews.
    return contentView()->bounds().inset(insets_);
}

Rect TSContentPreviewTableViewCell::contentFrame() const
{
    return backgroundButtonFrame().inset(backgroundButtonInsets());
}

bool TSContentPreviewTableViewCell::shouldShowContentImage() const
{
    return item_ && item_->contentImage();
}

bool TSContentPreviewTableViewCell::shouldShowContentTitle()
{
    // Not const because asking for the string may build and cache it.
    return contentTitleAttributedString() && contentTitleAttributedString()->length() > 0;
}

std::shared_ptr<platform::Image> TSContentPreviewTableViewCell::chevronImage()
{
    return imageWithMaskImageNamed(
        QStringLiteral("icon-forward-mask.png"), TSColorPalette::buttonUltraLightColor());
}

const std::shared_ptr<TSAttributedText>& TSContentPreviewTableViewCell::contentTitleAttributedString()
{
    // The cached string also holds the font size in use when it was built; only a change of item
    // clears it here.
    if (contentTitleAttributedString_)
        return contentTitleAttributedString_;
    const auto titleFont = socialFont(textFontSize(), 2);
    auto text = std::make_shared<TSAttributedText>();
    // The title falls back to the item's content text, and the site follows after two spaces, as
    // in "Title  Site". With just one of them present no spaces are added.
    QString title = item_ ? item_->title() : QString();
    if (title.isEmpty() && item_)
        title = item_->contentText();
    if (!title.isEmpty())
        text->appendString(title, titleFont, TSColorPalette::textColor());
    const QString site = item_ ? item_->siteAttributionText() : QString();
    if (!site.isEmpty()) {
        if (!title.isEmpty())
            text->appendString(QStringLiteral("  "), titleFont, TSColorPalette::textColor());
        text->appendString(site, socialFont(textFontSize(), 1), TSColorPalette::textColor());
    }
    // Reached with a null item too, so the card has a placeholder to show when there is neither
    // title nor site.
    if (title.isEmpty() && site.isEmpty())
        text->appendString(TSLocalizedStringForKey(QStringLiteral("SHOW_ORIGINAL_ITEM_PLACEHOLDER_TEXT")),
            titleFont, TSColorPalette::textColor());
    contentTitleAttributedString_ = std::move(text);
    return contentTitleAttributedString_;
}

Size TSContentPreviewTableViewCell::sizeThatFits(Size size) const
{
    // Measuring may have to build the cached title, which a const method could not do without this
    // cast.
    auto& self = const_cast<TSContentPreviewTableViewCell&>(*this);
    const platform::EdgeInsets card = backgroundButtonInsets();
    const bool thumbnail = shouldShowContentImage();
    const float left
        = insets_.left + card.left + (thumbnail ? kContentImageHeight + kContentImageRightMargin : 0);
    float content = thumbnail ? kContentImageHeight : 0;
    if (self.shouldShowContentTitle()) {
        const auto chevron = chevronImage();
        const float chevronWidth = chevron ? chevron->size().width : 0;
        // The chevron's width is taken off even when the cell is disabled, so the measured height
        // does not depend on enabled_ and toggling it needs only a new layout.
        const float width
            = size.width - insets_.right - card.right - chevronWidth - kChevronImageLeftMargin - left;
        // The width is kept to at least 1 for very narrow cells, and the height is left open so
        // that the line limit alone caps the title.
        const Size title = TSLabel::sizeWithAttributedString(self.contentTitleAttributedString().get(),
            nullptr, Size(std::max(width, 1.0f), FLT_MAX), kContentTitleMaxNumberOfLines, true);
        content = std::max(content, title.height);
    }
    // The taller of thumbnail and title sets the height. With a 40 high title as the taller,
    // insets_ of 5 and card margins of 14, the result is 40 + 5 + 14 + 14 + 5 = 78.
    return Size(size.width, content + insets_.top + card.top + card.bottom + insets_.bottom);
}

void TSContentPreviewTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Keeps frame changes from being animated when layout runs inside someone else's animation,
    // such as a table update.
    platform::View::performWithoutAnimation([this] {
        if (!backgroundButton_) {
            backgroundButton_ = std::make_shared<TSButton>();
            backgroundButton_->setBackgroundColor(platform::Color::white(235.0f / 255.0f));
            backgroundButton_->setOpaque(true);
            backgroundButton_->setUseHighlightView(true);
            backgroundButton_->setShowHighlightDelay(0);
            backgroundButton_->setClipsToBounds(true);
            backgroundButton_->setEnabled(enabled_);
            backgroundButton_->addTarget(
                nullptr, kPreviewBackgroundTapped, platform::ControlEventTouchUpInside);
            contentView()->addSubview(backgroundButton_);
        }
        backgroundButton_->setHighlightViewCornerRadius(backgroundButtonCornerRadius());
        backgroundButton_->layer()->setCornerRadius(backgroundButtonCornerRadius());
        backgroundButton_->setFrame(backgroundButtonFrame());
        // The card's own coordinates from here on.
        const Rect content
            = backgroundButtonFrame()
                  .inset(backgroundButtonInsets())
                  .offsetBy(-backgroundButtonFrame().origin.x, -backgroundButtonFrame().origin.y);
        const Size card = backgroundButtonFrame().size;

        // Where the title must end; without a chevron it may run to the content edge.
        float rightLimit = content.maxX();
        if (enabled_) {
            if (!chevronImageView_) {
                chevronImageView_ = platform::ImageView::createWithImage(chevronImage());
                chevronImageView_->sizeToFit();
                backgroundButton_->addSubview(chevronImageView_);
            }
            const Size chevron = chevronImageView_->frame().size;
            chevronImageView_->setFrame(Rect(content.maxX() - chevron.width,
                std::round((card.height - chevron.height) / 2), chevron.width, chevron.height));
            chevronImageView_->setHidden(false);
            rightLimit = chevronImageView_->frame().origin.x - kChevronImageLeftMargin;
        } else if (chevronImageView_) {
            chevronImageView_->setHidden(true);
        }

        float titleX = content.origin.x;
        if (shouldShowContentImage()) {
            if (!contentImageView_) {
                contentImageView_ = TSImageView::create();
                contentImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
                // Lets touches on the thumbnail reach the button beneath it.
                contentImageView_->setUserInteractionEnabled(false);
                contentImageView_->setClipsToBounds(true);
                backgroundButton_->addSubview(contentImageView_);
            }
            contentImageView_->setImage(item_->contentImage());
            if (showFullBleedThumbnail_) {
                // The full-bleed square ignores the card's margins: a 300 by 60 card gets a 60 by
                // 60 image at its top left corner, and the button's clipping rounds its corners.
                const float side = std::min(card.width, card.height);
                contentImageView_->setFrame(Rect(0, 0, side, side));
            } else {
                contentImageView_->setFrame(
                    Rect(content.origin.x, content.origin.y, kContentImageHeight, kContentImageHeight));
            }
            contentImageView_->setHidden(false);
            titleX = contentImageView_->frame().maxX() + kContentImageRightMargin;
        } else if (contentImageView_) {
            // Hidden and kept, so a reused cell can show it again for a later item.
            contentImageView_->setHidden(true);
        }

        if (shouldShowContentTitle()) {
            if (!contentTitleLabel_) {
                contentTitleLabel_ = std::make_shared<TSLabel>();
                contentTitleLabel_->setMaxNumberOfLines(kContentTitleMaxNumberOfLines);
                contentTitleLabel_->setUserInteractionEnabled(false);
                backgroundButton_->addSubview(contentTitleLabel_);
            }
            // Set on every pass, since a new item replaces the cached string while the label
            // stays.
            contentTitleLabel_->setAttributedString(contentTitleAttributedString());
            contentTitleLabel_->setBackgroundColor(platform::Color::clear());
            const Size fitted
                = contentTitleLabel_->sizeThatFits(Size(std::max(rightLimit - titleX, 1.0f), card.height));
            Rect frame(titleX, 0, fitted.width, fitted.height);
            // The image view can remain from an earlier item, so its existence alone does not mean
            // a thumbnail is showing.
            if (contentImageView_ && !contentImageView_->isHidden()) {
                const Rect thumb = contentImageView_->frame();
                // A title taller than the thumbnail lines up with its top; otherwise it is centred
                // on it. For a thumbnail at 14 and 40 high, a 20 high title goes to 34 - 10 = 24,
                // while a 50 high one starts at 14.
                frame.origin.y = thumb.size.height < frame.size.height
                    ? thumb.origin.y
                    : TSRoundToScreenGrid(thumb.midY() - frame.size.height / 2);
            } else {
                frame.origin.y = TSRoundToScreenGrid((card.height - frame.size.height) / 2);
            }
            contentTitleLabel_->setFrame(frame);
            contentTitleLabel_->setHidden(false);
        } else if (contentTitleLabel_) {
            contentTitleLabel_->setHidden(true);
        }

        if (showBottomDividerLine_) {
            if (!bottomDivider_) {
                bottomDivider_ = platform::View::create();
                bottomDivider_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
                // Added to the content view and not the card, so the line spans the full cell
                // width along its bottom edge.
                contentView()->addSubview(bottomDivider_);
            }
            const Rect bounds = contentView()->bounds();
            bottomDivider_->setFrame(
                Rect(0, bounds.maxY() - TSHairlineThickness(), bounds.size.width, TSHairlineThickness()));
            bottomDivider_->setHidden(false);
        } else if (bottomDivider_) {
            bottomDivider_->setHidden(true);
        }
    });
}

void TSContentPreviewTableViewCell::backgroundButtonTapped()
{
    // Locking holds the delegate alive for the call; if it has gone, the tap does nothing.
    if (const auto delegate = delegate_.lock(); delegate && backgroundButton_)
        delegate->contentPreviewTableViewCellDidTapBackgroundButton(*this, *backgroundButton_);
}
