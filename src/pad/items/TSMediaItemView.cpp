/*
 * Places the media, the sharer strip, the dark gradient and the flip button within the item's
 * content frame. A layout pass goes from the title to the media frame to the strip, each step
 * reading frames set by the one before. Whether the strip takes part depends on the image view
 * having a loaded image, so the strip is laid out again when that image is about to appear and
 * when an animated page layout ends. mediaContentFrame is the common measure: the media fills it
 * and the embedded web page starts below it.
 */
#include "pad/items/TSMediaItemView.h"

#include "foundation/ImageUtility.h"
#include "foundation/LocaleUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "model/TSItem.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

platform::InstalledSlot<TSMediaItemView::PrimarySourceStrip>& stripSlot()
{
    return platform::installedSlot<TSMediaItemView::PrimarySourceStrip>();
}

// Runs the changes with view animations off, then puts the switch back as it was.
void mediaWithoutAnimations(const std::function<void()>& changes)
{
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    changes();
    platform::View::setAnimationsEnabled(enabled);
}

} // namespace

void TSMediaItemView::setPrimarySourceStrip(PrimarySourceStrip strip)
{
    // Filled once, by the part that makes the strip: a second fill asserts and keeps the first, so
    // nothing is silently replaced. An empty strip empties the slot.
    if (strip && stripSlot().get()) {
        TS_ASSERTION_FAILURE(
            QStringLiteral("The media item views' sharer strip is installed twice; the first one stays"));
        return;
    }
    stripSlot().set(std::move(strip));
}

TSMediaItemView::TSMediaItemView(const Rect& frame)
    : TSEmbeddedWebItemView(frame)
{
    // The image view cannot be asked for here, since during construction gradientOverlayImageView
    // answers this class's null. The handler compares the sender at each notification instead.
    imageAppearingToken_
        = platform::NotificationCenter::defaultCenter().addObserver(TSImageViewImageAppearingNotification, {},
            [this](const platform::Notification& n) { imageViewWillShowImage(n); });
}

TSMediaItemView::~TSMediaItemView() = default;

// Without an item the date is shown.
bool TSMediaItemView::shouldShowDateForPrimarySourceView() const
{
    return !(item() && item()->hideTimelineDate());
}

std::shared_ptr<TSRemoteImage> TSMediaItemView::fullBleedImage() const
{
    const TSImageView* image = gradientOverlayImageView();
    return image ? image->remoteImage() : nullptr;
}

bool TSMediaItemView::shouldLayoutFullBleedToTopAndBottomWithFrame(const Rect& frame)
{
    if (isSelected() || (item() && item()->disableFullBleed()))
        return false;
    return fullBleedImagePassesGeneralCriteriaForFrame(frame, true);
}

bool TSMediaItemView::shouldShowPrimarySourceView() const
{
    if (!item() || forceHidePrimarySource_ || isSelected())
        return false;
    // The strip comes with the image, never before it.
    const TSImageView* image = gradientOverlayImageView();
    return image && image->loadedImage();
}

// Once made, the strip is returned even when it should not show, so callers that need to know must
// also ask shouldShowPrimarySourceView. It is null while no strip is installed or make returned
// nothing; the next call then tries again.
platform::View* TSMediaItemView::primarySourceView()
{
    if (!primarySourceView_ && shouldShowPrimarySourceView()) {
        if (const auto strip = stripSlot().get()) {
            primarySourceView_ = strip.make(*this);
            if (primarySourceView_) {
                primarySourceView_->setAutoresizingMask(
                    platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
                // Starts invisible, as it has no place yet; layoutPrimarySourceView sets the frame
                // and then the alpha.
                primarySourceView_->setAlpha(0);
                addSubview(primarySourceView_);
            }
        }
    }
    return primarySourceView_.get();
}

// Not const because the grid's branch may create the strip in order to measure it. The detail's
// branch returns before that.
Rect TSMediaItemView::mediaContentFrame()
{
    Rect frame = contentFrame();
    if (isSelected()) {
        const Rect b = bounds();
        frame.origin.x = b.origin.x;
        frame.size.width = b.size.width;
        // The gap belongs to the title: a title 40 high moves the media down by 52, no title by 0.
        const float top = titleHeightAboveMedia() > 0 ? titleHeightAboveMedia() + 12 : 0;
        float bottom = 24;
        // Room for the page below the media: 144 in a view taller than wide or without height, 84
        // in a square or wide one. Without a page 24 is left.
        if (embedsWebViewBelowMedia())
            bottom = (b.size.height <= 0 || b.size.width / b.size.height < 1) ? 144 : 84;
        frame.origin.y += top;
        frame.size.height -= top + bottom;
        // Shrinks the height for media wider than the space: 600 by 700 with a ratio of 1.5
        // becomes 600 by 400. Narrower media, say a ratio of 0.5, keeps the full 700 and is left
        // for the subclass to fit. The height is tested first so that the division never meets
        // zero; a negative height passes through and is raised to 0 below.
        const float ratio = mediaAspectRatio();
        if (frame.size.height <= 0 || ratio > frame.size.width / frame.size.height)
            frame.size.height = std::min(frame.size.height, std::ceil(frame.size.width / ratio));
        frame.size.width = std::max(0.0f, frame.size.width);
        frame.size.height = std::max(0.0f, frame.size.height);
        return frame;
    }
    if (shouldShowPrimarySourceView() && !shouldOverlayPrimarySourceOnImage()) {
        if (platform::View* strip = primarySourceView()) {
            // A strip 40 high takes 56 from the media, 16 of it as the gap between them. A strip
            // laid over the image takes nothing.
            const float height = strip->sizeThatFits(frame.size).height;
            frame.size.height -= height + 16;
        }
    }
    return frame;
}

float TSMediaItemView::unfocusedWebViewOriginY() const
{
    // The media frame of the detail makes no view; only the grid's asks for the sharer strip.
    return const_cast<TSMediaItemView*>(this)->unfocusedWebViewOriginYForMedia(
        TSEmbeddedWebItemView::unfocusedWebViewOriginY());
}

float TSMediaItemView::titleViewBottom() const
{
    const auto& title = existingTitleView();
    return title ? title->frame().maxY() : 0;
}

// Reads the title's current frame, so the answer is right only after layoutTitleView has run. At
// 0, mediaContentFrame drops the gap as well.
float TSMediaItemView::titleHeightAboveMedia() const
{
    const auto& title = existingTitleView();
    return shouldShowTitle() && title ? title->frame().size.height : 0;
}

void TSMediaItemView::layoutContentViews()
{
    TSEmbeddedWebItemView::layoutContentViews();
    // The title first: the media goes below it.
    layoutTitleView();
    // The media must be in place before the strip, because the gradient behind the strip takes its
    // edges from the image view's frame.
    layoutMediaViewInFrame(mediaContentFrame());
    layoutPrimarySourceView();
}

// Runs from the layout pass, the image notification and the closing animation, so it must give the
// same result when repeated. It places the strip, then makes, moves or removes the gradient, and
// at the end restores the stacking order.
void TSMediaItemView::layoutPrimarySourceView()
{
    platform::View* strip = primarySourceView();
    if (!shouldShowPrimarySourceView()) {
        if (strip)
            platform::View::performWithoutAnimation([strip] { strip->setAlpha(0); });
    } else if (strip) {
        const bool overlay = shouldOverlayPrimarySourceOnImage();
        if (const auto s = stripSlot().get(); s.setTranslucent)
            s.setTranslucent(*strip, overlay);
        // This may run inside the animation of didFinishAnimatingMediaLayout. With animations off
        // the strip jumps to its place, and only the alpha set afterwards can fade.
        mediaWithoutAnimations([&] {
            Rect inset = contentFrame();
            if (overlay) {
                // In a content frame 300 wide the strip gets 262 when the image bleeds to the
                // bottom (14 and 24 off) and 276 otherwise (12 on each side). The bottom edge
                // moves up by 8 in both cases.
                const bool bleeds = layoutFullBleedToBottomUnselected();
                const float left = bleeds ? 14 : 12;
                const float right = bleeds ? 24 : 12;
                inset = Rect(inset.origin.x + left, inset.origin.y, inset.size.width - left - right,
                    inset.size.height - 8);
            }
            // The full area is set first so that sizeToFit has the available size to work from.
            // The fitted strip is then moved to the bottom: an area ending at 400 and a strip 40
            // high give y 360.
            strip->setFrame(Rect(inset.origin, inset.size));
            strip->sizeToFit();
            const Size s = strip->frame().size;
            strip->setFrame(Rect(inset.origin.x, inset.maxY() - s.height, s.width, s.height));
        });
        // During a page animation the alpha is left alone; the layout run by
        // didFinishAnimatingMediaLayout brings the strip in.
        if (!isAnimatingMediaLayout())
            strip->setAlpha(1);
    }

    // The dark gradient behind a strip laid over the image.
    if (showGradientView() && strip) {
        if (!darkGradientView_) {
            platform::View::performWithoutAnimation([this] {
                darkGradientView_ = platform::ImageView::create();
                if (!darkGradientImage_)
                    darkGradientImage_
                        = ts_imageNamed(QStringLiteral("nano-full-bleed-cell-gradient-bottom.png"));
                darkGradientView_->setImage(darkGradientImage_);
                darkGradientView_->setAlpha(0);
                addSubview(darkGradientView_);
            });
        }
        const Rect image = gradientOverlayImageView() ? gradientOverlayImageView()->frame() : contentFrame();
        const float reach
            = layoutFullBleedToBottomUnselected() ? kFullBleedGradientReachAbove : kGradientReachAbove;
        // The gradient starts above the strip and ends with the image: a strip at y 352 and a
        // reach of 100 give a top of 252, and with the image ending at 400 a height of 148.
        const float top = strip->frame().origin.y - reach;
        const Rect frame(image.origin.x, top, image.size.width, image.maxY() - top);
        // An invisible gradient is put in place at once, or it would slide in from its old frame
        // during a running animation. A visible one may move along with the animation.
        const bool invisible = darkGradientView_->alpha() == 0;
        if (invisible)
            platform::View::performWithoutAnimation([&] { darkGradientView_->setFrame(frame); });
        else
            darkGradientView_->setFrame(frame);
        // Only a gradient that is still invisible waits for the page animation to end; one already
        // shown stays shown.
        if (!(invisible && isAnimatingMediaLayout()))
            darkGradientView_->setAlpha(1);
        // The image view can serve as the reference only when it is a direct subview, as a view is
        // inserted among siblings.
        if (auto* imageView = gradientOverlayImageView(); imageView && imageView->superview() == this)
            insertSubviewAbove(darkGradientView_, imageView);
    } else if (darkGradientView_) {
        darkGradientView_->removeFromSuperview();
        darkGradientView_.reset();
    }
    // Comes last, since adding or reinserting the gradient can put it over the strip.
    if (strip)
        bringSubviewToFront(strip);
}

void TSMediaItemView::didFinishAnimatingLayout()
{
    // The base ends the animated state (taps are ignored until then) and brings in the title, the
    // close button and the social row.
    TSEmbeddedWebItemView::didFinishAnimatingLayout();
    didFinishAnimatingMediaLayout();
}

void TSMediaItemView::didFinishAnimatingMediaLayout()
{
    ts_animateWithDuration(0.3, [this] { layoutPrimarySourceView(); });
}

platform::Point TSMediaItemView::topStoryViewOrigin() const
{
    const Rect content = contentFrame();
    auto* self = const_cast<TSMediaItemView*>(this);
    const auto d = delegate();
    const Rect header = d ? d->itemViewHeaderFrame(*self) : Rect();
    // Without a delegate the header is a null rectangle, and the origin falls back to 8 below the
    // content's top. A header that reaches into this view pushes it below the header plus the top
    // inset.
    if (!header.isNull() && bounds().intersects(header))
        return platform::Point(content.origin.x + 12, header.maxY() + contentInset().top);
    return platform::Point(content.origin.x + 12, content.origin.y + 8);
}

bool TSMediaItemView::shouldTemporarilyHideCuratorButtonForMedia(bool buttonShown) const
{
    const TSImageView* image = gradientOverlayImageView();
    return buttonShown && !(image && image->loadedImage());
}

platform::Point TSMediaItemView::curatorButtonOriginForButtonSize(Size button) const
{
    const Rect content = contentFrame();
    const float x = content.maxX() - 10 - button.width;
    // Uses the member instead of primarySourceView(), so that asking for the origin never creates
    // the strip. With a strip the button's bottom lines up with the strip's, otherwise it sits 6
    // above the content's bottom. In both cases a button 44 wide in content ending at x 300 starts
    // at 246.
    if (shouldShowPrimarySourceView() && primarySourceView_)
        return platform::Point(x, primarySourceView_->frame().maxY() - button.height);
    return platform::Point(x, content.maxY() - 6 - button.height);
}

platform::Point TSMediaItemView::curatorButtonOrigin() const
{
    const auto& button = curatorButton();
    // Without a button the size is zero, and the result is the corner where its lower right would
    // be.
    return curatorButtonOriginForButtonSize(button ? button->frame().size : Size());
}

float TSMediaItemView::unfocusedWebViewOriginYForMedia(float baseValue)
{
    // The media sets a lower limit only: media ending at 500 puts the page at 520 or below, while
    // a base value of 600 stays 600.
    return std::max(baseValue, mediaContentFrame().maxY() + 20);
}

void TSMediaItemView::imageViewDidShowImage(const Rect& curatorButtonFrame)
{
    // An empty frame skips the measurement and keeps the earlier answer, but a new layout is
    // requested all the same.
    if (!curatorButtonFrame.isEmpty()) {
        // The layer as it is: a picture of the view itself would draw it as its detail.
        layoutIfNeeded();
        const auto snapshot
            = copySnapshotImageWithCropFrame(layer().get(), curatorButtonFrame, 1.0f, className());
        // A missing snapshot counts as dark. A luminance of 0.8 or more counts as light and makes
        // curatorButtonStyle answer 0 instead of 1.
        lightColoredImageBehindFlipButton_ = snapshot && luminance(snapshot) >= 0.8f;
    }
    setNeedsLayout();
}

// Notifications from other image views, and those that come while there is no image view, are
// ignored. Only the strip and its gradient are laid out here; the media keeps its frame.
void TSMediaItemView::imageViewWillShowImage(const platform::Notification& notification)
{
    const TSImageView* image = gradientOverlayImageView();
    if (image && notification.sender().get() == image)
        layoutPrimarySourceView();
}

// Null until the strip has been made; asking does not make it.
QString TSMediaItemView::primarySourceAccessibilityLabel() const
{
    return primarySourceView_ ? primarySourceView_->accessibilityLabel() : QString();
}
