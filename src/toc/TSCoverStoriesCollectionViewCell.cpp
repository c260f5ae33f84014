/*
 * Setters only store a value and ask for a layout; layoutSubviews then builds whatever views are
 * lacking and places them. The picture and the veil go in first, so the texts lie above them. Text
 * is stacked from the bottom edge upwards through a running y. The provenance label and divider
 * are made when there is first a string to show, and are later hidden rather than removed.
 */
#include "toc/TSCoverStoriesCollectionViewCell.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <cmath>

TSCoverStoriesCollectionViewCell::TSCoverStoriesCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
{
}

TSCoverStoriesCollectionViewCell::~TSCoverStoriesCollectionViewCell() = default;

std::shared_ptr<const platform::Font> TSCoverStoriesCollectionViewCell::provenanceFont()
{
    return defaultFontOfSize(14, 1);
}

// For a width of 320 this gives 320 - 20 = 300 points, and the height of two lines rounded up.
// layoutSubviews gives the label the same width, so a string shortened to this size suits it.
platform::Size TSCoverStoriesCollectionViewCell::provenanceConstrainSizeForCellWidth(float width)
{
    return platform::Size(width - 2 * horizontalContentPadding(),
        std::ceil(provenanceFont()->lineHeight() * float(provenanceMaxNumberOfLines())));
}

void TSCoverStoriesCollectionViewCell::setBackgroundImage(const std::shared_ptr<TSRemoteImage>& image)
{
    // An image that counts as equal is not stored, so the earlier object stays and no layout is
    // asked for.
    if (platform::objectsEqual(image.get(), backgroundImage_.get()))
        return;
    backgroundImage_ = image;
    setNeedsLayout();
}

void TSCoverStoriesCollectionViewCell::setProvenanceString(const QString& provenance)
{
    // QString treats a null and an empty string as equal, so the null test is needed to keep that
    // difference in what provenanceString() returns.
    if (provenance == provenanceString_ && provenance.isNull() == provenanceString_.isNull())
        return;
    provenanceString_ = provenance;
    setNeedsLayout();
}

std::optional<float> TSCoverStoriesCollectionViewCell::preferredCropCenterRatioForImage(
    TSImageView&, const std::shared_ptr<platform::Object>&, const std::shared_ptr<TSRemoteImage>&, float)
{
    // The answer is the same for each picture, whatever ratio the view already had.
    return 0.5f;
}

void TSCoverStoriesCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    const platform::Rect b = contentView()->bounds();
    const auto flexible = platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight;
    const float padding = horizontalContentPadding();

    if (!backgroundImageView_) {
        backgroundImageView_ = TSImageView::create(b);
        backgroundImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
        backgroundImageView_->setActivityIndicatorStyle(1);
        // Sharing ownership of this cell needs a shared pointer that already holds it, which is
        // not yet so in the constructor; the view is therefore made during layout.
        backgroundImageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
        backgroundImageView_->setAutoresizingMask(flexible);
        contentView()->addSubview(backgroundImageView_);
    }
    // Set on each pass, outside the creation branch, so an existing view follows a new image or a
    // null one.
    backgroundImageView_->setRemoteImage(backgroundImage_);

    if (!dimmingView_) {
        dimmingView_ = std::make_shared<platform::View>(b);
        dimmingView_->setBackgroundColor(platform::Color::white(0, 0.4f));
        dimmingView_->setAutoresizingMask(flexible);
        contentView()->addSubview(dimmingView_);
    }

    // y is the bottom edge of the next thing to place. In a tile 300 high it starts at 284; a
    // label 34 high then stands at 250 and leaves y at 240, a divider half a point thick stands at
    // 239.5 and leaves 231.5 for the title's foot.
    float y = b.maxY() - kBottomMargin;
    const bool provenance = !provenanceString_.isEmpty();
    if (provenance) {
        if (!provenanceLabel_) {
            provenanceLabel_ = std::make_shared<platform::Label>();
            provenanceLabel_->setBackgroundColor(platform::Color::clear());
            provenanceLabel_->setFont(provenanceFont());
            provenanceLabel_->setTextColor(TSColorPalette::whiteTextColor());
            provenanceLabel_->setNumberOfLines(provenanceMaxNumberOfLines());
            contentView()->addSubview(provenanceLabel_);
        }
        provenanceLabel_->setText(provenanceString_);
        // The label must be fitted before its frame is read, since the height found here decides
        // how far up it starts.
        sizeToFitInWidth(provenanceLabel_.get(), b.width() - 2 * padding);
        const platform::Size size = provenanceLabel_->frame().size;
        provenanceLabel_->setFrame(platform::Rect(padding, y - size.height, size.width, size.height));
        y = provenanceLabel_->frame().minY() - 10;

        if (!dividerView_) {
            dividerView_ = std::make_shared<platform::View>();
            dividerView_->setBackgroundColor(TSColorPalette::whiteTextColor());
            contentView()->addSubview(dividerView_);
        }
        // One pixel thick.
        const float thickness = 1 / std::max(1.f, platform::Screen::mainScreen().scale());
        // A scale below 1 counts as 1, so the line is at most one point thick; at scale 2 it is
        // half a point.
        dividerView_->setFrame(platform::Rect(padding, y - thickness, kDividerWidth, thickness));
        y = dividerView_->frame().minY() - 8;
    }
    // Done outside the branch above so that views left from an earlier string disappear when it
    // becomes empty and return with the next one.
    if (provenanceLabel_)
        provenanceLabel_->setHidden(!provenance);
    if (dividerView_)
        dividerView_->setHidden(!provenance);

    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setBackgroundColor(platform::Color::clear());
        titleLabel_->setText(TSLocalizedStringForKey(QStringLiteral("COVER_STORIES_SECTION_NAME")));
        titleLabel_->setFont(defaultFontOfSize(24, 2));
        titleLabel_->setTextColor(TSColorPalette::whiteTextColor());
        titleLabel_->sizeToFit();
        contentView()->addSubview(titleLabel_);
    }
    // The title's text and font are set once, so its size stays good and only its position
    // changes. Without provenance it stands right on the bottom margin.
    const platform::Size size = titleLabel_->frame().size;
    titleLabel_->setFrame(platform::Rect(padding, y - size.height, size.width, size.height));
}
