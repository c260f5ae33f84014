/*
 * Draws a selectable category tile whose whole appearance is derived in layoutSubviews from stored
 * values and the selected state. The visual setters only store a value and request a layout, so
 * several changes can be made before the tile is redrawn. Subviews are created when a layout first
 * needs them and reused afterwards. Their order of creation matters, because it decides what lies
 * on top.
 */
#include "guide/TSFirstLaunchCategoryButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/TSDeviceIdiom.h"

TSFirstLaunchCategoryButton::TSFirstLaunchCategoryButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setUseHighlightView(true);
    // The pictures are scaled to fill and may be larger than the tile, so the overflow has to be
    // cut off.
    setClipsToBounds(true);
}

TSFirstLaunchCategoryButton::~TSFirstLaunchCategoryButton() = default;

float TSFirstLaunchCategoryButton::defaultWidth()
{
    return TSIsPhoneIdiom() ? 96 : 130;
}

// Phone tiles are 96 wide and get 106 of height only on screens taller than 480; at exactly 480
// they stay 96 by 96. Other devices use a square of 130.
float TSFirstLaunchCategoryButton::defaultHeight()
{
    if (!TSIsPhoneIdiom())
        return 130;
    return platform::Screen::mainScreen().bounds().size.height > 480 ? 106 : 96;
}

// The proposed size is ignored, so sizing to fit gives the same tile whatever its titles are.
platform::Size TSFirstLaunchCategoryButton::sizeThatFits(platform::Size) const
{
    return platform::Size(defaultWidth(), defaultHeight());
}

// Has no visible effect until a selected image is set too, as layoutSubviews uses the pictures
// only as a pair.
void TSFirstLaunchCategoryButton::setUnselectedImage(std::shared_ptr<platform::Image> image)
{
    unselectedImage_ = std::move(image);
    setNeedsLayout();
}

void TSFirstLaunchCategoryButton::setSelectedImage(std::shared_ptr<platform::Image> image)
{
    selectedImage_ = std::move(image);
    setNeedsLayout();
}

// An empty value means a clear background, and it also switches the unselected tile to the
// dark-on-light text scheme through isColoured.
void TSFirstLaunchCategoryButton::setUnselectedBackgroundColor(std::optional<platform::Color> color)
{
    unselectedBackgroundColor_ = color;
    setNeedsLayout();
}

void TSFirstLaunchCategoryButton::setSelectedBackgroundColor(std::optional<platform::Color> color)
{
    selectedBackgroundColor_ = color;
    setNeedsLayout();
}

void TSFirstLaunchCategoryButton::setCategoryTitle(const QString& title)
{
    categoryTitle_ = title;
    // Set on the tile itself, so it is in place even before the first layout has created the title
    // label.
    setAccessibilityLabel(title);
    setNeedsLayout();
}

void TSFirstLaunchCategoryButton::setCategorySubtitle(const QString& subtitle)
{
    categorySubtitle_ = subtitle;
    setNeedsLayout();
}

// The background, picture, check mark, text colours and subtitle all depend on this state, hence
// the layout request.
void TSFirstLaunchCategoryButton::setSelected(bool selected)
{
    TSButton::setSelected(selected);
    setNeedsLayout();
}

// Decides between white and ordinary text. A selected tile counts as coloured even without a
// selected colour, while an unselected one with only a picture does not.
bool TSFirstLaunchCategoryButton::isColoured() const
{
    return isSelected() || unselectedBackgroundColor_.has_value();
}

void TSFirstLaunchCategoryButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const platform::Rect b = bounds();
    const bool selected = isSelected();
    setBackgroundColor((selected ? selectedBackgroundColor_ : unselectedBackgroundColor_)
                           .value_or(platform::Color::clear()));

    // Both pictures are required, so that toggling never leaves the tile showing the wrong one.
    // With just one set, no image view is made.
    if (selectedImage_ && unselectedImage_) {
        if (!categoryImageView_) {
            categoryImageView_ = platform::ImageView::create();
            categoryImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            // Index 0 keeps the picture behind the other subviews, even when the images arrive
            // after the labels exist.
            insertSubview(categoryImageView_, 0);
        }
        categoryImageView_->setFrame(b);
        categoryImageView_->setImage(selected ? selectedImage_ : unselectedImage_);
    }

    // Added before the labels, so the mark covers the picture while the texts stay above it.
    if (!checkMarkView_) {
        checkMarkView_
            = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("cat-selected.png")));
        checkMarkView_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        checkMarkView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        addSubview(checkMarkView_);
    }
    checkMarkView_->setFrame(b);
    checkMarkView_->setHidden(!selected);

    // Worked out on each pass and applied to both labels, since selection can change the scheme
    // without any label being recreated.
    const platform::Color textColor
        = isColoured() ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
    const platform::Color shadowColor
        = isColoured() ? TSColorPalette::translucentTextShadowColor() : platform::Color::white(1, 0.25f);
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setBackgroundColor(platform::Color::clear());
        titleLabel_->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 16 : 18, 2));
        titleLabel_->setAdjustsFontSizeToFitWidth(true);
        addSubview(titleLabel_);
    }
    titleLabel_->setTextColor(textColor);
    titleLabel_->setShadowColor(shadowColor);
    titleLabel_->setShadowOffset(platform::Size(0, 1));
    titleLabel_->setText(categoryTitle_);
    setFrameOrigin(titleLabel_.get(), platform::Point(8, 4));
    // Leaves 8 on either side: a tile 130 wide gives the title 114, and the font shrinks for
    // longer text.
    sizeToFitInWidth(titleLabel_.get(), b.size.width - 8 - 8);

    // Selecting the tile hides the subtitle but keeps its text, so it returns on deselection.
    const bool showsSubtitle = !categorySubtitle_.isEmpty() && !selected;
    // A tile that has never had a subtitle to show never gets this label, so subtitleLabel() can
    // return null.
    if (showsSubtitle && !subtitleLabel_) {
        subtitleLabel_ = std::make_shared<platform::Label>();
        subtitleLabel_->setBackgroundColor(platform::Color::clear());
        subtitleLabel_->setFont(defaultFontOfSize(12, 2));
        subtitleLabel_->setNumberOfLines(2);
        addSubview(subtitleLabel_);
    }
    if (subtitleLabel_) {
        subtitleLabel_->setHidden(!showsSubtitle);
        if (showsSubtitle) {
            subtitleLabel_->setTextColor(textColor);
            subtitleLabel_->setShadowColor(shadowColor);
            subtitleLabel_->setShadowOffset(platform::Size(0, 1));
            subtitleLabel_->setText(categorySubtitle_);
            // The size comes before the position, because the bottom edge is placed using the
            // label's height. In a tile 130 square the width limit is 118 and the bottom edge lies
            // at 122, so a second line grows upwards.
            sizeToFitInWidth(subtitleLabel_.get(), b.size.width - 12);
            setFrameOriginX(subtitleLabel_.get(), b.origin.x + 8);
            setBottomEdge(subtitleLabel_.get(), b.origin.y + b.size.height - 8);
        }
    }
    layoutHighlightView();
}
