/*
 * Shows a picture in two states: unselected it normally fills its box and may be cropped, selected
 * it is fitted whole with its license text underneath. Setting the item hands the image to the
 * image view, and the layout pass then picks the content mode, frames the image and places the
 * attribution from that frame. Tapping the attribution opens the web view, tapping a loaded image
 * opens it fullscreen. While the image view is fullscreen it has another superview, and layout
 * here leaves it alone.
 */
#include "pad/items/TSPictureView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "images/TSImageCache.h"
#include "layout/text/FontUtility.h"
#include "model/TSAlbum.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/Responder.h"
#include "platform/ui/Label.h"

namespace {

// Below this aspect ratio a picture is tall: the grid shows its top rather than its middle.
constexpr float kTallImageAspectRatio = 0.85f;
constexpr float kAttributionGap = 8;
// Only a starting height: layoutAttribution fits the label to its text afterwards.
constexpr float kAttributionHeight = 36;
constexpr double kFadeInDuration = 0.3;

std::shared_ptr<TSItemView> makePictureView(const platform::Rect& frame)
{
    return std::make_shared<TSPictureView>(frame);
}

} // namespace

TSPictureView::TSPictureView(const platform::Rect& frame)
    : TSMediaItemView(frame)
{
    imageView_ = TSImageView::create(contentFrame());
    imageView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    imageView_->setAppearAnimation(1);
    imageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
    imageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
    imageView_->setLightweight(isLightweight());
    addSubview(imageView_);
}

TSPictureView::~TSPictureView() = default;

void TSPictureView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSPictureView"), &makePictureView);
}

std::shared_ptr<TSPicture> TSPictureView::picture() const
{
    // Null when there is no item or the item is of another kind, which is why the callers here
    // check the result.
    return std::dynamic_pointer_cast<TSPicture>(item());
}

void TSPictureView::setPicture(const std::shared_ptr<TSPicture>& picture)
{
    setItem(picture);
}

void TSPictureView::setItem(const std::shared_ptr<TSItem>& item)
{
    TSMediaItemView::setItem(item);
    // Done here and not in the constructor, where no shared pointer to this view can be had yet.
    imageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
    const auto shown = picture();
    const auto image = shown ? shown->image() : nullptr;
    imageView_->setRemoteImage(image);
    // A picture of 600 by 800 has ratio 0.75 and is anchored at its top; a square one has 1 and
    // leaves the crop ratio as it is.
    if (image && image->aspectRatio() < kTallImageAspectRatio)
        platform::View::performWithoutAnimation([this] { imageView_->setCropCenterRatio(0); });
}

QString TSPictureView::attributionText() const
{
    const auto shown = picture();
    return shown ? shown->license() : QString();
}

float TSPictureView::mediaAspectRatio() const
{
    const auto shown = picture();
    // Without an image the picture counts as square, so callers get a usable ratio rather than
    // zero.
    return shown && shown->image() ? shown->image()->aspectRatio() : 1;
}

bool TSPictureView::shouldAvoidImageCrop() const
{
    if (TSMediaItemView::shouldAvoidImageCrop())
        return true;
    const auto shown = picture();
    const auto image = shown ? shown->image() : nullptr;
    if (image && (image->avoidCrop() || image->isGraphic()))
        return true;
    // The last case: an owner that gives the picture the full page gets it uncropped, unless the
    // layout bleeds to top and bottom, where fitting could leave bare edges. The casts are needed
    // because these calls take a non-const view.
    const auto owner = delegate();
    return owner && owner->itemViewShouldUseFullPage(const_cast<TSPictureView&>(*this))
        && !const_cast<TSPictureView&>(*this).shouldLayoutFullBleedToTopAndBottomWithFrame(bounds());
}

bool TSPictureView::shouldShowPrimarySourceView() const
{
    const auto shown = picture();
    // A picture that belongs to an album shows no source of its own, and likewise no curator
    // button below.
    return TSMediaItemView::shouldShowPrimarySourceView() && !(shown && shown->album());
}

bool TSPictureView::shouldShowCuratorButton() const
{
    const auto shown = picture();
    return !(shown && shown->album()) && TSMediaItemView::shouldShowCuratorButton();
}

QString TSPictureView::title() const
{
    // The picture's own title wins; the album's is used only when that is empty, and without an
    // album the empty title is returned.
    const QString own = TSMediaItemView::title();
    if (!own.isEmpty())
        return own;
    const auto shown = picture();
    const auto album = shown ? shown->album() : nullptr;
    return album ? album->title() : own;
}

// Needs a selected picture with a source address, and neither of the picture's two flags tested
// here may be set.
bool TSPictureView::shouldShowEmbeddedWebView() const
{
    const auto shown = picture();
    if (!isSelected() || !shown || shown->sourceURLString().isEmpty() || shown->hideEmbeddedWebView()
        || shown->allowFullscreenImage())
        return false;
    // A source that is an image file is the picture itself: nothing more to show.
    return !TSImageCache::isImagePath(platform::URL(shown->sourceURLString()).path());
}

platform::ViewContentMode TSPictureView::imageViewContentMode() const
{
    // The || binds tighter than the ?:, so either condition alone is enough for fitting.
    return isSelected() || shouldAvoidImageCrop() ? platform::ViewContentMode::ScaleAspectFit
                                                  : platform::ViewContentMode::ScaleAspectFill;
}

std::optional<float> TSPictureView::maxScaleFactorForImageView(TSImageView&, float suggestedScaleFactor)
{
    // The detail never enlarges the picture beyond its own pixels.
    return isSelected() ? 1.0f : suggestedScaleFactor;
}

void TSPictureView::layoutMediaViewInFrame(const platform::Rect& frame)
{
    // Shown fullscreen: the image view is elsewhere and keeps its frame there.
    if (imageView_->superview() != this)
        return;
    const platform::ViewContentMode mode = imageViewContentMode();
    imageView_->setContentMode(mode);
    // Unselected full bleed ignores the frame passed in and takes the whole bounds.
    imageView_->setFrame(!isSelected() && layoutFullBleedToTopUnselected() ? bounds() : frame);
    // The view is shrunk to the visible picture because attributionFrame measures from its bottom
    // edge; otherwise the text would sit below the empty bands. A 400 by 300 image in a 1000 by
    // 800 frame at the origin keeps its size and lands at (300, 250), so the attribution starts at
    // 250 + 300 + 8 = 558. An image of unknown size keeps the full frame.
    if (mode == platform::ViewContentMode::ScaleAspectFit && isSelected()) {
        platform::View::performWithoutAnimation([this, &frame] {
            const auto shown = picture();
            const auto image = shown ? shown->image() : nullptr;
            if (image && image->width() > 0 && image->height() > 0) {
                // The image's own size, never enlarged, fitted into the frame and centred.
                const platform::Rect fitted = TSRectScaledToFitRect(
                    platform::Rect(platform::Point(), image->originalSize()), frame, 1, false, false);
                imageView_->setFrame(TSRectCenteredInRect(fitted, frame));
            }
        });
    }
    // Must come last, since it reads the image view's new frame.
    layoutAttribution();
}

bool TSPictureView::showAttribution() const
{
    return isSelected() && !attributionText().isEmpty();
}

platform::Rect TSPictureView::attributionFrame() const
{
    const platform::Rect image = imageView_->frame();
    // The left edge follows the picture but never lies left of the content frame.
    return platform::Rect(std::max(image.minX(), contentFrame().minX()), image.maxY() + kAttributionGap,
        image.width(), kAttributionHeight);
}

void TSPictureView::layoutAttribution()
{
    if (!showAttribution()) {
        // The label is only made transparent, not removed, so selecting the picture again reuses
        // it.
        if (attributionLabel_)
            platform::View::performWithoutAnimation([this] { attributionLabel_->setAlpha(0); });
        return;
    }
    if (!attributionLabel_) {
        // Built without animation and transparent, so that a surrounding animation does not also
        // animate the label's initial setup.
        platform::View::performWithoutAnimation([this] {
            attributionLabel_ = std::make_shared<platform::Label>();
            attributionLabel_->setUserInteractionEnabled(true);
            attributionLabel_->setAlpha(0);
            attributionLabel_->setFont(defaultFontOfSize(textFontSize(), 1));
            attributionLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            addSubview(attributionLabel_);
        });
    }
    attributionLabel_->setBackgroundColor(cardColor());
    attributionLabel_->setText(attributionText());
    attributionLabel_->setFrame(attributionFrame());
    // Follows the text and frame: it measures the one and replaces the size given by the other.
    attributionLabel_->sizeToFit();
    attributionLabel_->setAlpha(1);
}

void TSPictureView::didFinishAnimatingLayout()
{
    // Places the label again from the image's final frame before the base class does its own
    // closing work.
    layoutAttribution();
    TSMediaItemView::didFinishAnimatingLayout();
    if (showAttribution() && attributionLabel_ && attributionLabel_->alpha() < 1)
        platform::View::animate(kFadeInDuration, [this] { attributionLabel_->setAlpha(1); });
}

bool TSPictureView::handleTapOnSubview(platform::View* subview, platform::Point location)
{
    // The null checks cover a tap without a subview and a label that has not been made yet.
    const auto inside = [subview](const std::shared_ptr<platform::View>& view) {
        return subview && view && subview->isDescendantOfView(view.get());
    };
    if (inside(attributionLabel_)) {
        showFullscreenWebView();
        return true;
    }
    // An image still loading, or one already fullscreen, does not open; the tap goes to the base
    // class instead.
    if (!fullscreenView() && inside(imageView_) && imageView_->loadedImage()) {
        enterFullscreenWithView(imageView_, true);
        return true;
    }
    return TSMediaItemView::handleTapOnSubview(subview, location);
}
