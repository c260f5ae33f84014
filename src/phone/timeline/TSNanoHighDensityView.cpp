/*
 * Lays out one item in little room: a picture, an optional number, title, excerpt and a small
 * footer. In layoutSubviews the picture, or the view that stands in for it, takes its frame from
 * imageRect and pushes the title's edges aside, the footer is anchored to the bottom, and title
 * and excerpt fill what is left between. imageRect in turn measures the title and may reserve the
 * footer's height, so the picture's size depends on them. Subviews and styled texts are made on
 * first need and kept for later passes.
 */
#include "TSNanoHighDensityView.h"

#include "TSNanoMiniFooterView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kHighDensityEnumerationWidth = 18;
constexpr float kHighDensityTextIndentWithNumber = 26;
} // namespace

TSNanoHighDensityView::TSNanoHighDensityView() = default;

TSNanoHighDensityView::~TSNanoHighDensityView() = default;

void TSNanoHighDensityView::setItem(std::shared_ptr<TSItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    item_ = std::move(item);
}

void TSNanoHighDensityView::setImageAspectRatioOverride(float ratio)
{
    if (ratio == imageAspectRatioOverride_)
        return;
    imageAspectRatioOverride_ = ratio;
    setNeedsLayout();
}

// Only the old view is detached here, and only if it is still this view's child, so one that has
// since moved to another parent is left there. The new one is added during the next layout.
void TSNanoHighDensityView::setImageOverrideView(std::shared_ptr<platform::View> view)
{
    if (view == imageOverrideView_)
        return;
    if (imageOverrideView_ && imageOverrideView_->superview() == this)
        imageOverrideView_->removeFromSuperview();
    imageOverrideView_ = std::move(view);
    setNeedsLayout();
}

std::shared_ptr<TSRemoteImage> TSNanoHighDensityView::image() const
{
    return item_ ? item_->contentImage() : nullptr;
}

bool TSNanoHighDensityView::shouldShowImageView() const
{
    return image() && !forceHideImage_ && !imageOverrideView_;
}

// Width over height. Zero means the ratio is unknown, and imageRect then fills the frame it has
// instead of dividing by it.
float TSNanoHighDensityView::imageAspectRatio() const
{
    if (imageAspectRatioOverride_ > 0)
        return imageAspectRatioOverride_;
    auto picture = image();
    return picture ? picture->aspectRatio() : 0;
}

// Sized as soon as it is made, because imageRect reads its height before layoutSubviews gets to
// the footer.
TSNanoMiniFooterView* TSNanoHighDensityView::footerView()
{
    if (!footerView_) {
        footerView_ = std::make_shared<TSNanoMiniFooterView>();
        footerView_->setBackgroundColor(backgroundColor());
        footerView_->setTranslucent(translucent_);
        footerView_->setItem(item_);
        footerView_->setFeed(feed_);
        footerView_->setForceHideFlipButton(forceHideFlipButton_);
        addSubview(footerView_);
        footerView_->sizeToFit();
    }
    return footerView_.get();
}

std::shared_ptr<platform::Font> TSNanoHighDensityView::titleFont() const
{
    return titleFont_ ? titleFont_ : headlineFontOfSize(20);
}

// Built once and kept: the colour follows translucent_ as it stands at the first call, and the
// line height is chosen for the title string.
const std::shared_ptr<TSAttributedText>& TSNanoHighDensityView::titleAttributedString()
{
    if (!titleAttributedString_) {
        const QString title = item_ ? item_->contentTitle() : QString();
        titleAttributedString_ = TSAttributedText::attributedStringWithText(title, titleFont(),
            translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
        titleAttributedString_->setValue(
            TSLabel::titleLineHeightMultipleForString(title), kTSLineHeightMultipleAttributeName);
    }
    return titleAttributedString_;
}

const std::shared_ptr<TSAttributedText>& TSNanoHighDensityView::excerptAttributedString()
{
    // The flag is separate because null is a valid result: an item that is not a TSPost would
    // otherwise be cast again on each call.
    if (!excerptBuilt_) {
        excerptBuilt_ = true;
        // Only articles have an excerpt worth showing in so little room.
        if (auto post = std::dynamic_pointer_cast<TSPost>(item_)) {
            excerptAttributedString_
                = std::dynamic_pointer_cast<TSAttributedText>(post->copyAttributedTextWithFont(
                    excerptFontOfSize(excerptFontSize()), TSColorPalette::nanoExcerptTextColor()));
            if (!excerptAttributedString_)
                excerptAttributedString_ = TSAttributedText::attributedStringWithText(post->text(),
                    excerptFontOfSize(excerptFontSize()), TSColorPalette::nanoExcerptTextColor());
            excerptAttributedString_->setValue(
                excerptFontLineHeightMultiple(), kTSLineHeightMultipleAttributeName);
        }
    }
    return excerptAttributedString_;
}

bool TSNanoHighDensityView::shouldShowTitleLabel()
{
    const auto& title = titleAttributedString();
    return title && title->length() > 0;
}

bool TSNanoHighDensityView::shouldShowExcerptLabel()
{
    const auto& excerpt = excerptAttributedString();
    return excerpt && excerpt->length() > 0;
}

std::shared_ptr<TSItem> TSNanoHighDensityView::authoredItemToDisplayForTapOnSubview(platform::View* subview)
{
    return footerView_ ? footerView_->authoredItemToDisplayForTapOnSubview(subview) : nullptr;
}

// Measures with a throwaway label at the view's full width and without a height limit, so only the
// line limit bounds the result, not the title label's present frame.
float TSNanoHighDensityView::titleHeightForImage()
{
    if (!shouldShowTitleLabel())
        return 0;
    TSLabel measure;
    measure.setAttributedString(titleAttributedString());
    measure.setMaxNumberOfLines(titleMaxNumberOfLines_);
    return measure
        .sizeThatFits(
            platform::Size(bounds().size.width, std::numeric_limits<float>::max()), titleMaxNumberOfLines_)
        .height;
}

// The 6 in the footer reserve matches the gap layoutSubviews tests for, so a side picture above a
// footer with a flip button ends high enough for the footer to keep its full width. Without that
// button nothing is reserved, and the footer may be narrowed beside the picture.
platform::Rect TSNanoHighDensityView::imageRect()
{
    const platform::Rect b = bounds();
    const float a = imageAspectRatio();
    const bool fit = !useFullAvailableImageFrame_ && a > 0;
    // A footer with a flip button takes its own line under a side picture.
    const float footerReserve
        = footerView()->shouldShowFlipButton() ? footerView()->frame().size.height + 6 : 0;
    switch (layoutStyle_) {
    case TSNanoHighDensityLayoutStyle::Top: {
        // Title and footer are taken off the height first. In bounds of 300 by 400 with r at 100,
        // the picture is 300 high; a ratio of 0.8 makes it 240 wide and puts it 30 in, while a
        // ratio of 1.5 asks for 450 and is held to 300.
        const float t = shouldShowTitleLabel() ? titleHeightForImage() + 2 : 0;
        const float f = TSNanoMiniFooterView::kHeight + 2;
        float r = t + f;
        if (r > 0)
            r += 6;
        platform::Rect rect(b.origin.x, b.origin.y, b.size.width, std::max(0.f, b.size.height - r));
        if (fit) {
            rect.size.width = std::min(a * rect.size.height, b.size.width);
            rect.origin.x = b.origin.x + TSRoundToScreenGrid((b.size.width - rect.size.width) / 2);
        }
        return rect;
    }
    case TSNanoHighDensityLayoutStyle::RightBelowTitle: {
        // The 2 is the gap between title and excerpt in layoutSubviews; the further 3 is what the
        // flow path reaches above the picture, so the path starts level with the excerpt.
        const float t = shouldShowTitleLabel() ? titleHeightForImage() + 2 + 3 : 0;
        const float w = std::floor((b.size.width - 8) / 2);
        const float h = b.size.height - std::ceil(t) - footerReserve;
        float height = std::min(w, h);
        if (fit) {
            // Rounds the picture to whole excerpt lines, at least five, so that the text beside it
            // leaves no part line. With w 150, h 200, ratio 1.5 and a line of 18, s is 100, n is 5
            // and the height 87; the 3 taken off is what the flow path adds back, giving 90, or
            // five lines. A smaller h wins over the line count.
            const float s = std::min({ w, h, w / a });
            const float line = excerptFontOfSize(excerptFontSize())->lineHeight();
            const float n = std::max(5.f, std::floor(s / line));
            height = std::min(std::floor(line * n - 3), h);
        }
        return platform::Rect(b.maxX() - w, b.origin.y + t, w, std::max(0.f, height));
    }
    case TSNanoHighDensityLayoutStyle::RightSide:
    case TSNanoHighDensityLayoutStyle::LeftSide:
        break;
    }
    const float w = std::floor(b.size.width / 3);
    float h = b.size.height - footerReserve;
    if (fit) {
        // A side picture takes its natural height but is raised to 100 where there is room. With w
        // 100 and h 250, ratio 2 gives n 50 and a height of 100, and ratio 0.5 gives 200. If n
        // exceeds h, the picture takes all of h.
        const float n = std::floor(w / a);
        if (n <= h)
            h = std::max(n, std::min(h, 100.f));
    }
    const float x = layoutStyle_ == TSNanoHighDensityLayoutStyle::RightSide ? b.maxX() - w : b.origin.x;
    return platform::Rect(x, b.origin.y, w, h);
}

void TSNanoHighDensityView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect c = bounds();
    // u and e are the title's left and right edges, v its top, and x0 the left edge of the footer
    // and excerpt. The excerpt's frame is not narrowed for a side picture: imageView_ is kept
    // clear by a flow path instead.
    float u = c.origin.x;
    float x0 = c.origin.x;
    float e = c.maxX();
    float v = c.origin.y;
    const platform::Color bg = translucent_ ? platform::Color::clear() : backgroundColor();
    platform::Rect flowAround;
    platform::Rect pictureFrame;

    const auto moveTextEdges = [&](const platform::Rect& frame) {
        switch (layoutStyle_) {
        case TSNanoHighDensityLayoutStyle::Top:
            v = frame.maxY() + 6;
            break;
        case TSNanoHighDensityLayoutStyle::LeftSide:
            u = frame.maxX() + 8;
            break;
        case TSNanoHighDensityLayoutStyle::RightSide:
            e = frame.origin.x - 8;
            break;
        case TSNanoHighDensityLayoutStyle::RightBelowTitle:
            break;
        }
    };

    const bool showImage = shouldShowImageView();
    if (showImage) {
        if (!imageView_) {
            imageView_ = TSImageView::create();
            // The delegate is passed as a weak pointer because this view owns the picture view; a
            // strong one would form a cycle.
            imageView_->setDelegate(std::weak_ptr<TSImageViewDelegate>(
                std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this))));
            imageView_->setBackgroundColor(platform::Color::white(1, 1));
            addSubview(imageView_);
        }
        imageView_->setRemoteImage(image());
        imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        imageView_->setClipsToBounds(true);
        imageView_->setAppearAnimation(1);
        pictureFrame = imageRect();
        imageView_->setFrame(pictureFrame);
        flowAround = platform::Rect(pictureFrame.origin.x - 8, pictureFrame.origin.y - 3,
            pictureFrame.size.width + 16, pictureFrame.size.height + 3);
        moveTextEdges(pictureFrame);
    }
    if (imageView_)
        imageView_->setHidden(!showImage);

    if (imageOverrideView_) {
        if (imageOverrideView_->superview() != this)
            addSubview(imageOverrideView_);
        pictureFrame = imageRect();
        imageOverrideView_->setFrame(pictureFrame);
        imageOverrideView_->setHidden(false);
        moveTextEdges(pictureFrame);
    }

    if (enumerationIndex_ != 0) {
        if (!enumerationLabel_) {
            enumerationLabel_ = std::make_shared<TSLabel>();
            addSubview(enumerationLabel_);
        }
        enumerationLabel_->setBackgroundColor(bg);
        enumerationLabel_->setTextColor(TSColorPalette::veryLightTextColor());
        enumerationLabel_->setFont(defaultFontOfSize(32, 0));
        enumerationLabel_->setText(platform::format("%d", enumerationIndex_));
        enumerationLabel_->setFrame(platform::Rect(c.origin.x, c.origin.y - 8, 0, 0));
        sizeToFitInWidth(enumerationLabel_.get(), kHighDensityEnumerationWidth - c.origin.x);
        u = x0 = kHighDensityTextIndentWithNumber;
    }
    if (enumerationLabel_)
        enumerationLabel_->setHidden(enumerationIndex_ == 0);

    float k = c.maxY();
    auto* footer = footerView();
    footer->setBackgroundColor(backgroundColor());
    footer->setTranslucent(translucent_);
    footer->sizeToFit();
    platform::Rect footerFrame(
        x0, c.maxY() - footer->frame().size.height, c.maxX() - x0, footer->frame().size.height);
    // A picture that comes within 6 of the footer's top shares the line with it, and the footer
    // gives way. If the picture starts at 200 and the footer ends at 300, 108 is cut from the
    // right and the footer ends at 192, leaving 8 between them.
    if (!pictureFrame.isEmpty() && footerFrame.origin.y < pictureFrame.maxY() + 6) {
        if (layoutStyle_ == TSNanoHighDensityLayoutStyle::LeftSide)
            footerFrame = TSRectRemovingLeft(footerFrame, pictureFrame.maxX() + 8 - footerFrame.origin.x);
        else
            footerFrame = TSRectRemovingRight(footerFrame, footerFrame.maxX() - (pictureFrame.origin.x - 8));
    }
    footer->setFrame(footerFrame);
    footer->setAlpha(1);
    k = footerFrame.origin.y - 4;

    float j = v;
    const bool title = shouldShowTitleLabel();
    if (title) {
        if (!titleLabel_) {
            titleLabel_ = std::make_shared<TSLabel>();
            addSubview(titleLabel_);
        }
        titleLabel_->setBackgroundColor(bg);
        titleLabel_->setOpaque(false);
        titleLabel_->setAttributedString(titleAttributedString());
        titleLabel_->setMaxNumberOfLines(titleMaxNumberOfLines_);
        if (translucent_)
            titleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        const bool side = layoutStyle_ == TSNanoHighDensityLayoutStyle::RightSide
            || layoutStyle_ == TSNanoHighDensityLayoutStyle::LeftSide;
        const float y = side ? v - 3 : v;
        const float width = std::max(0.f, e - u);
        const float height = titleLabel_->sizeThatFits(platform::Size(width, std::max(0.f, k - y))).height;
        titleLabel_->setFrame(platform::Rect(u, y, width, std::min(std::ceil(height), std::max(0.f, k - y))));
        j = titleLabel_->frame().maxY() + 2;
    }
    if (titleLabel_)
        titleLabel_->setHidden(!title);

    const bool excerpt = shouldShowExcerptLabel();
    if (excerpt) {
        if (!excerptLabel_) {
            excerptLabel_ = std::make_shared<TSLabel>();
            addSubview(excerptLabel_);
        }
        excerptLabel_->setBackgroundColor(bg);
        excerptLabel_->setOpaque(false);
        excerptLabel_->setAttributedString(excerptAttributedString());
        excerptLabel_->setFrame(platform::Rect(x0, j, std::max(0.f, c.maxX() - x0), std::max(0.f, k - j)));
        // A new size drops the label's path: it is given again once the height is final.
        const auto flow = [&] {
            // The rectangle starts from the picture's own corner and is converted to the label's
            // coordinates, so both frames must be set before this runs.
            if (!flowAround.isEmpty() && showImage)
                excerptLabel_->setFlowAroundPath(platform::Path::rect(imageView_->convertRectToView(
                    platform::Rect(-8, -3, pictureFrame.size.width + 16, pictureFrame.size.height + 3),
                    excerptLabel_.get())));
            else
                excerptLabel_->setFlowAroundPath(std::nullopt);
        };
        flow();
        // A single clipped line says nothing: leave it out.
        excerptLabel_->setHidden(excerptLabel_->isTruncated() && excerptLabel_->visibleNumberOfLines() == 1);
        excerptLabel_->reduceHeightToFit();
        flow();
    } else if (excerptLabel_) {
        excerptLabel_->setHidden(true);
    }

    // Raises each view in turn, so later ones end up on top: the picture lies over the text, and
    // the footer stays beneath them all. Labels not made yet are null and passed over.
    for (platform::View* view : { static_cast<platform::View*>(enumerationLabel_.get()),
             static_cast<platform::View*>(titleLabel_.get()),
             static_cast<platform::View*>(excerptLabel_.get()),
             static_cast<platform::View*>(imageView_.get()), imageOverrideView_.get() })
        if (view && view->superview() == this)
            bringSubviewToFront(view);
}

// The picture can arrive after layout, so a snapshot taken earlier would lack it.
void TSNanoHighDensityView::didShowImage(TSImageView&, const std::shared_ptr<platform::Image>&, bool)
{
    setNeedsSnapshot(this);
}
