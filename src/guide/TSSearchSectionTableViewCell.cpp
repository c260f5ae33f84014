/*
 * Turns the base section row into a search result row. setSection sorts the section into one of
 * four kinds, and that kind steers the hooks that choose pictures, fonts, colours and text.
 * layoutSubviews lets the base row lay itself out, then settles a left edge and a right reserve,
 * fits title and subtitle between them, and sets their heights. The topic box and the trailing
 * icon come last because they hang on the title's finished frame. Both are made on first need and
 * then hidden or shown as a reused row changes kind.
 */
#include "guide/TSSearchSectionTableViewCell.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "ui/TSButton.h"

#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves a view sideways and may narrow it, but does not widen it: with a limit of 238 a 300-wide
// title becomes 238 and a 100-wide one stays 100. A negative limit, from a row too narrow for its
// margins, gives width 0.
void searchCellSetX(platform::View& view, float x, float maxWidth)
{
    platform::Rect frame = view.frame();
    frame.origin.x = x;
    frame.size.width = std::max(0.0f, std::min(frame.size.width, maxWidth));
    view.setFrame(frame);
}

void searchCellSetY(platform::View& view, float y)
{
    platform::Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

} // namespace

TSSearchSectionTableViewCell::TSSearchSectionTableViewCell(const QString& reuseIdentifier)
    : TSSectionTableViewCell(reuseIdentifier)
{
}

TSSearchSectionTableViewCell::~TSSearchSectionTableViewCell() = default;

void TSSearchSectionTableViewCell::setSection(const std::shared_ptr<TSSection>& section)
{
    TSSectionTableViewCell::setSection(section);
    // The first match wins, so a section that is both magazine and profile counts as a magazine. A
    // null section falls through to the plain kind, which clears the kind left by the row's former
    // section.
    if (section && section->isMagazine())
        itemDisplayType_ = ItemDisplayType::Magazine;
    else if (section && section->isProfile())
        itemDisplayType_ = ItemDisplayType::Profile;
    else if (section && section->isTopic())
        itemDisplayType_ = ItemDisplayType::Topic;
    else
        itemDisplayType_ = ItemDisplayType::Section;
}

float TSSearchSectionTableViewCell::titleFontSize() const
{
    // Text size settings of 2 and above share the larger size; all lower ones share the smaller.
    const bool largest = TSPreferences::sharedInstance()->textSize() >= 2;
    if (itemDisplayType_ == ItemDisplayType::Topic)
        return largest ? 14 : 11;
    return largest ? 18 : 14;
}

std::shared_ptr<platform::Font> TSSearchSectionTableViewCell::subtitleFont() const
{
    // The summary takes the title's size, so both grow together with the text size setting.
    return defaultFontOfSize(titleFontSize(), 2);
}

std::shared_ptr<platform::Font> TSSearchSectionTableViewCell::metadataTitleFont() const
{
    return defaultFontOfSize(14, 1);
}

QString TSSearchSectionTableViewCell::title() const
{
    const QString plain = TSSectionTableViewCell::title();
    if (itemDisplayType_ == ItemDisplayType::Topic && !plain.isEmpty())
        return ts_uppercaseString(plain);
    return plain;
}

bool TSSearchSectionTableViewCell::shouldShowSectionImageView() const
{
    // The base row's own answer still counts: this hook can only take the picture away from a
    // topic, not force one on another kind.
    return itemDisplayType_ != ItemDisplayType::Topic && TSSectionTableViewCell::shouldShowSectionImageView();
}

bool TSSearchSectionTableViewCell::shouldShowSubtitle() const
{
    return itemDisplayType_ != ItemDisplayType::Topic && TSSectionTableViewCell::shouldShowSubtitle();
}

platform::Color TSSearchSectionTableViewCell::titleLabelTextColor() const
{
    if (itemDisplayType_ == ItemDisplayType::Topic)
        return TSColorPalette::secondaryTextColor();
    return platform::Color::white(0.2f);
}

platform::Color TSSearchSectionTableViewCell::subtitleLabelTextColor() const
{
    return platform::Color::white(127.0f / 255.0f);
}

platform::Rect TSSearchSectionTableViewCell::cellFullImageFrame() const
{
    const platform::Rect bounds = contentView()->bounds();
    const platform::Rect inset(bounds.origin.x + kMargin, bounds.origin.y,
        std::max(0.0f, bounds.size.width - 2 * kMargin), bounds.size.height);
    const bool cover = itemDisplayType_ == ItemDisplayType::Magazine;
    const float width = cover ? kCoverWidth : kImageSide;
    const float height = cover ? kCoverHeight : kImageSide;
    // The picture is centred in the row's height. In a row 120 high a cover starts at (120 - 96) /
    // 2 = 12 and a 40-point picture at 40. A row lower than the picture gives a negative offset,
    // so the picture overhangs equally above and below.
    return platform::Rect(
        inset.origin.x, inset.origin.y + roundedToPixelGrid((inset.size.height - height) / 2), width, height);
}

platform::Rect TSSearchSectionTableViewCell::cellIconImageFrame() const
{
    const platform::Rect full = cellFullImageFrame();
    // For the kinds whose full frame is already 40 high the added offset is 0. Within a magazine's
    // cover the square would sit (96 - 40) / 2 = 28 below the cover's top.
    return platform::Rect(kMargin, full.origin.y + roundedToPixelGrid((full.size.height - kImageSide) / 2),
        kImageSide, kImageSide);
}

bool TSSearchSectionTableViewCell::shouldShowTrailingServiceImage() const
{
    // All conditions must hold: the owner has switched the trailing icon on, the base row has a
    // service image to show, the section is a profile, and its info does not hide the image in
    // lists. The null check on the section must stay ahead of the info lookup.
    return serviceImageTrailsTitle_ && showServiceImage() && itemDisplayType_ == ItemDisplayType::Profile
        && section() && !section()->sectionInfo().value(QStringLiteral("imageURLHiddenInList")).toBool();
}

void TSSearchSectionTableViewCell::layoutSubviews()
{
    // The base pass has to come first: the code below reads the sizes it gave the labels and the
    // picture, and overrides their positions.
    TSSectionTableViewCell::layoutSubviews();
    const platform::Rect content = contentView()->bounds();
    float left = kMargin;
    // The search's own margin, and beyond it what the add button or the unread count keep.
    float right = std::max(kMargin, layoutRightReserve());

    const bool showImage = shouldShowSectionImageView();
    const auto& image = sectionImageView();
    if (showImage && image) {
        const bool fullFrame
            = itemDisplayType_ == ItemDisplayType::Topic || itemDisplayType_ == ItemDisplayType::Magazine;
        const platform::Rect reference = fullFrame ? cellFullImageFrame() : cellIconImageFrame();
        // Text starts one margin past the picture: 14 + 40 + 14 = 68 beside a round picture, 14 +
        // 72 + 14 = 100 beside a cover.
        left = reference.maxX() + contentHorizontalMargin();
        const bool round
            = (itemDisplayType_ == ItemDisplayType::Section || itemDisplayType_ == ItemDisplayType::Profile)
            && !disableRoundAvatars_;
        // Half the height makes a square picture a circle, 20 for a side of 40. The radius is
        // written on every pass with a picture, so a row reused for a magazine loses the rounding.
        image->layer()->setCornerRadius(round ? std::floor(image->frame().height() / 2) : 0);
    }
    if (image)
        image->setHidden(!showImage);

    const auto& title = titleLabel();
    if (shouldShowTopicBackground()) {
        if (!topicBackground_) {
            topicBackground_ = platform::View::create();
            topicBackground_->layer()->setBorderWidth(1);
            topicBackground_->layer()->setBorderColor(platform::Color::white(0.7f));
            // Placed below the title, since the box is filled with the row's background colour and
            // would otherwise cover the text.
            contentView()->insertSubviewBelow(topicBackground_, title.get());
        }
        topicBackground_->setBackgroundColor(backgroundColor());
        // The text moves in by the box's inset on both sides so that the box, drawn 8 points
        // outside the title, starts back at the 14-point margin (14 + 8 - 8).
        left += kTopicBoxInset;
        right += kTopicBoxInset;
    }
    if (topicBackground_)
        topicBackground_->setHidden(!shouldShowTopicBackground());

    const bool trailing = shouldShowTrailingServiceImage();
    if (trailing) {
        if (!trailingServiceImageView_) {
            trailingServiceImageView_ = TSImageView::create();
            trailingServiceImageView_->setShowsLoadingSpinny(false);
            contentView()->addSubview(trailingServiceImageView_);
        }
        trailingServiceImageView_->setImage(serviceRemoteImage());
        // This only gives the icon its size; its place depends on the title's final frame and is
        // set near the end.
        trailingServiceImageView_->setFrame(platform::Rect(0, 0, kTrailingServiceSide, kTrailingServiceSide));
        // Room for gap and icon, 6 + 12 = 18, is taken from the text, so even after a title of
        // full width the icon ends within the right reserve.
        right += kTrailingServiceGap + kTrailingServiceSide;
    }
    if (trailingServiceImageView_)
        trailingServiceImageView_->setHidden(!trailing);

    const bool showSubtitle = shouldShowSubtitle();
    const auto& subtitle = subtitleLabel();
    searchCellSetX(*title, left, content.size.width - left - right);
    if (subtitle)
        searchCellSetX(*subtitle, left, content.size.width - left - right);

    // A hidden summary must not count here, or the title would sit too high. In a row 60 high, a
    // title of 20 with a summary of 16 starts at (60 - 36) / 2 = 12 and the summary at 32; alone,
    // the title starts at 20.
    float textHeight = title->frame().height();
    if (showSubtitle && subtitle)
        textHeight += subtitle->frame().height();
    float titleY = content.origin.y + roundedToPixelGrid((content.size.height - textHeight) / 2);
    // Beside a cover the text lines up with the top of the cover instead of being centred.
    if (itemDisplayType_ == ItemDisplayType::Magazine && showImage && image)
        titleY = image->frame().minY();
    searchCellSetY(*title, titleY);
    if (subtitle)
        searchCellSetY(*subtitle, title->frame().maxY());
    // The verified mark follows the title wherever it went.
    if (const auto& verified = verifiedImageView(); verified && !verified->isHidden())
        verified->setFrame(platform::Rect(title->frame().maxX() + 8,
            title->frame().minY() + roundedToPixelGrid((title->frame().height() - kVerifiedSide) / 2),
            kVerifiedSide, kVerifiedSide));
    // The icon's bottom edge sits 2 points above the title's bottom: for a title ending at 40 it
    // spans 26 to 38.
    if (trailing)
        trailingServiceImageView_->setFrame(platform::Rect(title->frame().maxX() + kTrailingServiceGap,
            title->frame().maxY() - 2 - kTrailingServiceSide, kTrailingServiceSide, kTrailingServiceSide));
    if (shouldShowTopicBackground()) {
        const platform::Rect box = title->frame();
        topicBackground_->setFrame(
            platform::Rect(box.origin.x - kTopicBoxInset, box.origin.y - kTopicBoxInset,
                box.size.width + 2 * kTopicBoxInset, box.size.height + 2 * kTopicBoxInset));
        centerVerticallyWith(topicBackground_.get(), title.get());
    }
}
