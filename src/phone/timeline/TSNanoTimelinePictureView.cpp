/*
 * Shows a timeline picture on its page and in full screen. layoutMediaViews() is the centre: it
 * creates views when they are first needed, moves the picture between its container and a scroll
 * view, and places caption, divider and gradients. The tests named should... decide what is
 * visible from item, orientation and zoom state, and the layout, zoom and image callbacks turn
 * their answers into alphas. Full screen is entered and left through willBeginZooming() and
 * didFinishZooming(); a two-finger tap, a vertical swipe or a pinch below full size ends it with
 * setZoomed(false, true).
 */
#include "TSNanoTimelinePictureView.h"

#include "items/TSNanoTimelineFooterView.h"
#include "items/TSNanoTimelineStyle.h"

#include "TSAttributionActionBar.h"
#include "TSAttributionProfileBar.h"
#include "foundation/ColorUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "items/TSNanoTimelineStyle.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "social/TSSocialButtonView.h"

#include <algorithm>

namespace {
// Shared by all picture views: how many of them are counted as being in full screen. A view's
// observingOrientation_ makes it count once; the number rises when zooming in finishes and falls
// when zooming out begins or the view is destroyed.
int gNanoPictureOrientationObservers = 0;
constexpr float kNanoPictureDividerWidth = 40;
constexpr platform::GestureAction kNanoPictureTwoFingerTap { "unzoomImage:" };
constexpr float kNanoPictureMaximumZoomScale = 4;
constexpr float kNanoPictureSwipeToCloseOffset = 60;

// Accepts null because many of the views are created only when first needed. Alpha is used rather
// than the hidden flag so that the change can be animated.
void nanoPictureSetAlpha(platform::View* view, bool shown)
{
    if (view)
        view->setAlpha(shown ? 1 : 0);
}
} // namespace

TSNanoTimelinePictureView::TSNanoTimelinePictureView()
{
    handle(kNanoPictureTwoFingerTap, [this](platform::GestureRecognizer& recognizer) {
        // Acts only on the end of the tap, so the recognizer's other states do not close the
        // picture.
        if (recognizer.state() == platform::GestureRecognizerState::Ended)
            unzoomImage();
    });
}

TSNanoTimelinePictureView::~TSNanoTimelinePictureView()
{
    // A view destroyed while still in full screen never gets willBeginZooming(false), so it takes
    // its own count back here.
    if (observingOrientation_)
        gNanoPictureOrientationObservers = std::max(0, gNanoPictureOrientationObservers - 1);
}

int TSNanoTimelinePictureView::orientationObserverCount()
{
    return gNanoPictureOrientationObservers;
}

std::shared_ptr<TSPicture> TSNanoTimelinePictureView::picture() const
{
    return std::dynamic_pointer_cast<TSPicture>(item());
}

bool TSNanoTimelinePictureView::canZoom() const
{
    // Stays true in full screen whatever the image's state, so that the way back is not blocked
    // when no image is loaded.
    return isZoomed() || (pictureImageView_ && pictureImageView_->loadedImage());
}

bool TSNanoTimelinePictureView::shouldAvoidImageCrop() const
{
    auto p = picture();
    return TSNanoTimelineMediaView::shouldAvoidImageCrop()
        || (p && p->contentImage() && p->contentImage()->avoidCrop());
}

bool TSNanoTimelinePictureView::shouldShowFullBleedImage() const
{
    // Landscape wins over every test below, even without a picture.
    if (platform::isLandscape(platform::Application::shared().statusBarOrientation()))
        return true;
    auto p = picture();
    auto image = p ? p->contentImage() : nullptr;
    // A compact view skips both the size test and the square test. In a larger portrait view a
    // square picture, say 600 by 600, is refused here, which leaves room for
    // shouldShowTitleBelowImage().
    if (!isCompact()) {
        if (!shouldShowImageFullBleed(image, bounds(), feed() ? feed()->section() : nullptr))
            return false;
        if (image && image->width() == image->height())
            return false;
    }
    if (isMarkedInappropriate() || shouldAvoidImageCrop() || shouldUseHighDensityLayout())
        return false;
    return p && !p->disableFullBleed();
}

bool TSNanoTimelinePictureView::shouldShowTitleBelowImage() const
{
    // Needs a phone screen taller than 480 points and a square picture in a view that is not
    // compact. Landscape can make shouldShowFullBleedImage() true at the same time, so the layout
    // checks both before placing the caption below.
    auto device = platform::DeviceInfo::current();
    auto p = picture();
    auto image = p ? p->contentImage() : nullptr;
    return device && device->isPhone() && platform::Screen::mainScreen().bounds().size.height > 480
        && !isCompact() && image && image->width() == image->height();
}

bool TSNanoTimelinePictureView::shouldShowTitle() const
{
    // Full screen counts as showing the title even when the text is empty. A compact view shows it
    // only in full screen and only once the zoom animation has ended; a picture enlarged in the
    // scroll view hides it in both cases.
    bool show = !titleString().isEmpty() || isZoomed();
    if (isCompact())
        show = show && isZoomed() && !isAnimatingZoom();
    return show && !isScrollViewZoomed();
}

bool TSNanoTimelinePictureView::shouldShowGradientBackground() const
{
    // This gradient backs a caption that lies on the picture. It is not wanted when the caption
    // sits below, when the full-bleed gradients do the job, or before an image has loaded.
    return (shouldShowTitle() || shouldShowSiteAttributionLabel()) && pictureImageView_
        && pictureImageView_->loadedImage() && !isScrollViewZoomed() && !shouldShowFullBleedImage()
        && !shouldShowTitleBelowImage();
}

bool TSNanoTimelinePictureView::shouldShowSiteAttributionDividerLine() const
{
    return shouldShowSiteAttributionLabel() && shouldShowTitle();
}

QString TSNanoTimelinePictureView::standaloneSiteAttributionString() const
{
    // The format is applied even to an empty site, so this result cannot tell whether there is a
    // site. shouldShowSiteAttributionLabel() asks the item instead.
    const QString site = TSNanoTimelineMediaView::standaloneSiteAttributionString();
    return ts_uppercaseString(platform::format(TSNanoLocString("PHOTO_SITE_ATTRIBUTION_FORMAT"), site));
}

platform::Rect TSNanoTimelinePictureView::horizontalFullBleedContentFrame() const
{
    const platform::Rect b = bounds();
    const float y = headerFrame().maxY();
    float height = itemContentFrame().maxY() - y;
    auto p = picture();
    auto image = p ? p->contentImage() : nullptr;
    // A square picture gets a square frame when there is height to spare. With a width of 320, a
    // header ending at 44 and content ending at 480, the height drops from 436 to 320, and the
    // rest is left for the caption.
    if (height > b.size.width && image && image->width() == image->height())
        height = b.size.width;
    return platform::Rect(b.origin.x, y, b.size.width, height);
}

platform::Rect TSNanoTimelinePictureView::mediaContentFrame() const
{
    // In full screen and in full bleed the container covers the whole view; otherwise it spans the
    // width between header and footer.
    if (isZoomed())
        return bounds();
    if (shouldShowFullBleedImage())
        return bounds();
    return horizontalFullBleedContentFrame();
}

float TSNanoTimelinePictureView::fullContentFrameBottomMargin() const
{
    return shouldShowFooterView() ? TSNanoTimelineMediaView::fullContentFrameBottomMargin() : 0;
}

std::int32_t TSNanoTimelinePictureView::footerViewMaxNumberOfLines() const
{
    // An item with a displayed reshare gets one footer line less.
    return item() && TSAttributionController::displayedReshareItemForItem(item()) ? 2 : 3;
}

bool TSNanoTimelinePictureView::shouldShowFooterDividerLine() const
{
    if (isCompact() || !TSNanoTimelineMediaView::shouldShowFooterDividerLine())
        return false;
    return shouldShowFullBleedImage() || shouldShowTitleBelowImage();
}

bool TSNanoTimelinePictureView::shouldShowHeaderDividerLine() const
{
    return shouldShowTopProfileBar() || shouldShowFullBleedImage();
}

bool TSNanoTimelinePictureView::shouldShowDetailsForTapLocation(
    platform::Point location, platform::View* view)
{
    // Without full bleed only taps on the picture itself open the details. The point arrives in
    // the coordinates of the given view and must be converted before it is compared with the
    // picture's bounds.
    if (shouldShowFullBleedImage() || !pictureImageView_)
        return TSNanoTimelineMediaView::shouldShowDetailsForTapLocation(location, view);
    const platform::Point point = pictureImageView_->convertPointFromView(location, view);
    return pictureImageView_->bounds().contains(point);
}

void TSNanoTimelinePictureView::setMarkedInappropriate(bool marked)
{
    TSNanoTimelineMediaView::setMarkedInappropriate(marked);
    // A picture that has just been marked does not stay open in full screen.
    if (isZoomed())
        setZoomed(false, true);
}

void TSNanoTimelinePictureView::willBeginZooming(bool zoomingIn)
{
    TSNanoTimelineMediaView::willBeginZooming(zoomingIn);
    if (zoomingIn) {
        // A full-page view keeps its footer and full-bleed gradients. restoreChromeAfterLeaving()
        // makes the same distinction, so what is hidden here is what it brings back.
        if (!isFullPage()) {
            if (footerView_)
                footerView_->setHidden(true);
            for (platform::View* view : { static_cast<platform::View*>(fullBleedTopGradientImageView_.get()),
                     static_cast<platform::View*>(fullBleedBottomGradientImageView_.get()) })
                if (view)
                    view->setHidden(true);
        }
        if (siteAttributionLabel_)
            siteAttributionLabel_->setHidden(true);
        if (siteAttributionDividerLine_)
            siteAttributionDividerLine_->setHidden(true);
        // Resuming reopens the item by its identifier; nothing else about it is kept.
        if (item())
            TSPreferences::sharedInstance()->setLastViewedItem(item()->remoteID(), QString());
    } else {
        if (socialButtonView_)
            socialButtonView_->setAlpha(0);
        // The flag is cleared together with the count, so the destructor does not lower the number
        // a second time.
        if (observingOrientation_) {
            observingOrientation_ = false;
            gNanoPictureOrientationObservers = std::max(0, gNanoPictureOrientationObservers - 1);
        }
        // Replaces the identifier stored on the way in, since the picture is no longer the one
        // being viewed in full screen.
        TSPreferences::sharedInstance()->setLastViewedItem(QString(), QString());
        // A compact view has no caption on its page, so the caption goes before the picture starts
        // to shrink.
        if (isCompact()) {
            nanoPictureSetAlpha(titleLabel_.get(), false);
            nanoPictureSetAlpha(siteAttributionLabel_.get(), false);
        }
    }
}

void TSNanoTimelinePictureView::didFinishZooming(bool zoomedIn)
{
    TSNanoTimelineMediaView::didFinishZooming(zoomedIn);
    if (zoomedIn) {
        // The flag keeps a repeated call from counting this view twice.
        if (!observingOrientation_) {
            observingOrientation_ = true;
            ++gNanoPictureOrientationObservers;
        }
        // The layout holds the buttons at alpha 0 while the zoom is animating, so they are faded
        // in here once it has ended.
        if (socialButtonView_ && shouldShowSocialButtonView())
            platform::View::animate(0.2, [this] { socialButtonView_->setAlpha(1); });
        if (titleLabel_)
            platform::View::animate(
                0.2, [this] { nanoPictureSetAlpha(titleLabel_.get(), shouldShowTitle()); });
    } else {
        restoreChromeAfterLeaving();
    }
}

void TSNanoTimelinePictureView::restoreChromeAfterLeaving()
{
    // These three answers are taken once, before anything changes, and steer both the preparation
    // and the fade. The footer group also covers the two full-bleed gradients.
    const bool footer = shouldShowFooterView() && !isFullPage();
    const bool bars = shouldShowTopProfileBar() || shouldShowBottomActionBar();
    const bool site = shouldShowSiteAttributionLabel() || shouldShowSiteAttributionDividerLine();
    // Done ahead of the early return, so a new layout is requested even when there is nothing to
    // fade in.
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
    if (!footer && !bars && !site)
        return;
    // What the full screen hid comes back at alpha 0 and fades in.
    platform::View::performWithoutAnimation([&] {
        if (footer && footerView_) {
            footerView_->setHidden(false);
            footerView_->setAlpha(0);
        }
        for (platform::View* gradient : { static_cast<platform::View*>(fullBleedTopGradientImageView_.get()),
                 static_cast<platform::View*>(fullBleedBottomGradientImageView_.get()) })
            if (footer && gradient) {
                gradient->setHidden(false);
                gradient->setAlpha(0);
            }
        for (platform::View* bar : { static_cast<platform::View*>(topProfileBar()),
                 static_cast<platform::View*>(bottomActionBar()) })
            if (bars && bar)
                bar->setAlpha(0);
        for (platform::View* view :
            { static_cast<platform::View*>(siteAttributionLabel_.get()), siteAttributionDividerLine_.get() })
            if (site && view) {
                view->setHidden(false);
                view->setAlpha(0);
            }
    });
    // Set while the fade runs: layouts in that time keep full-bleed gradients at 0 on a view that
    // is not full-page, and didShowImage() asks for no snapshot.
    setAnimatingZoom(true);
    const bool fullBleed = shouldShowFullBleedImage();
    platform::View::animate(
        0.2, 0, platform::ViewAnimationOptionAllowUserInteraction,
        [this, footer, bars, site, fullBleed] {
            if (footer) {
                if (footerView_)
                    footerView_->setAlpha(1);
                nanoPictureSetAlpha(fullBleedBottomGradientImageView_.get(), fullBleed);
                nanoPictureSetAlpha(
                    fullBleedTopGradientImageView_.get(), fullBleed && !shouldHideTopGradient_);
            }
            // One due bar is enough to enter this group, so each bar fades to its own answer
            // instead of to 1. The site line and its divider are treated the same way.
            if (bars) {
                nanoPictureSetAlpha(topProfileBar(), shouldShowTopProfileBar());
                nanoPictureSetAlpha(bottomActionBar(), shouldShowBottomActionBar());
            }
            if (site) {
                nanoPictureSetAlpha(
                    siteAttributionDividerLine_.get(), shouldShowSiteAttributionDividerLine());
                nanoPictureSetAlpha(siteAttributionLabel_.get(), shouldShowSiteAttributionLabel());
            }
        },
        [weak = weakFrom(this)](bool) {
            // The view may be gone by the time the fade ends, so the completion holds it only
            // weakly.
            if (auto self = weak.lock())
                self->setAnimatingZoom(false);
        });
}

// --- Full screen: the scroll view, its gestures and the social buttons ---

bool TSNanoTimelinePictureView::isScrollViewZoomed() const
{
    // The scroll view is kept after leaving full screen with the scale it was left at; once it no
    // longer holds the picture, that scale says nothing about what the page shows.
    return imageScrollView_ && imageScrollView_->superview() && imageScrollView_->zoomScale() > 1;
}

bool TSNanoTimelinePictureView::shouldShowSocialButtonView() const
{
    // The buttons belong to the upright full screen at normal scale; upside down does not count as
    // upright here.
    return isZoomed() && !isScrollViewZoomed()
        && platform::Application::shared().statusBarOrientation() == platform::InterfaceOrientation::Portrait;
}

void TSNanoTimelinePictureView::unzoomImage()
{
    // Makes a call outside full screen harmless, so the gesture paths can share this method.
    if (isZoomed())
        setZoomed(false, true);
}

void TSNanoTimelinePictureView::trySwipeToUnzoom()
{
    // Waits until the finger has lifted, and ignores an enlarged picture, where a drag only pans.
    if (!imageScrollView_ || !isZoomed() || imageScrollView_->zoomScale() != 1
        || imageScrollView_->isDragging())
        return;
    // Both directions count, and the limit itself is not enough: an offset of 61 or -61 closes the
    // picture, 60 does not.
    if (std::fabs(imageScrollView_->contentOffset().y) > kNanoPictureSwipeToCloseOffset)
        unzoomImage();
}

void TSNanoTimelinePictureView::updateAccessoryViewsForScrollViewZoom()
{
    // During a pinch everything over the picture fades out. Afterwards each view returns to what
    // its own test says, so a picture left at scale 2 still shows no title or social buttons.
    const bool zooming = imageScrollView_ && imageScrollView_->isZooming();
    nanoPictureSetAlpha(gradientImageView_.get(), !zooming && shouldShowGradientBackground());
    nanoPictureSetAlpha(titleLabel_.get(), !zooming && shouldShowTitle());
    nanoPictureSetAlpha(siteAttributionLabel_.get(), !zooming && shouldShowSiteAttributionLabel());
    nanoPictureSetAlpha(socialButtonView_.get(), !zooming && shouldShowSocialButtonView());
}

std::shared_ptr<platform::View> TSNanoTimelinePictureView::viewForZoomingInScrollView(platform::ScrollView&)
{
    // The scroll view scales the picture alone; captions and buttons are its neighbours in the
    // container and keep their size.
    return pictureImageView_;
}

void TSNanoTimelinePictureView::scrollViewWillBeginZooming(platform::ScrollView&, platform::View*)
{
    platform::View::animate(0.3, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->updateAccessoryViewsForScrollViewZoom();
    });
}

void TSNanoTimelinePictureView::scrollViewDidEndZooming(platform::ScrollView&, platform::View*, float)
{
    platform::View::animate(0.3, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->updateAccessoryViewsForScrollViewZoom();
    });
}

void TSNanoTimelinePictureView::scrollViewDidZoom(platform::ScrollView& scrollView)
{
    // Pinched below full size and let go: closed from the size it was pinched to.
    if (scrollView.isZoomBouncing() && lastZoomScale_ < scrollView.minimumZoomScale()
        && !bounceClosePending_) {
        bounceClosePending_ = true;
        // Put off to a later turn of the main queue, so that the view hierarchy does not change
        // inside the scroll view's own callback.
        platform::DispatchQueue::main()->after(0, [weak = weakFrom(this)] {
            if (auto self = weak.lock())
                self->deferredDidBounceZoom();
        });
    }
    lastZoomScale_ = scrollView.zoomScale();
    if (pictureImageView_)
        lastImageViewTransform_ = pictureImageView_->transform();
}

void TSNanoTimelinePictureView::deferredDidBounceZoom()
{
    // The flag is cleared before setZoomed() so that a later pinch can schedule a close again. The
    // recorded transform goes back on first, since leaving full screen starts from the picture as
    // it then stands.
    if (!bounceClosePending_)
        return;
    bounceClosePending_ = false;
    if (pictureImageView_)
        pictureImageView_->setTransform(lastImageViewTransform_);
    setZoomed(false, true);
}

void TSNanoTimelinePictureView::scrollViewDidScroll(platform::ScrollView&)
{
    trySwipeToUnzoom();
}

void TSNanoTimelinePictureView::scrollViewDidEndDragging(platform::ScrollView&, bool)
{
    trySwipeToUnzoom();
}

bool TSNanoTimelinePictureView::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer)
{
    // The two-finger tap means something only in full screen, so on the page it never begins.
    // Other recognizers are not held back here.
    return &recognizer != twoFingerTapRecognizer_.get() || isZoomed();
}

bool TSNanoTimelinePictureView::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer& recognizer, platform::GestureRecognizer&)
{
    // This delegate lets other recognizers run side by side, but not the two-finger tap.
    return &recognizer != twoFingerTapRecognizer_.get();
}

// Keeps the picture in the scroll view during full screen and directly in the container otherwise.
// The container and the picture view must exist before this is called.
void TSNanoTimelinePictureView::layoutZoomedScrollView(bool zoomed)
{
    const platform::Rect cb = imageContainerView_->bounds();
    if (zoomed) {
        // The scroll view is created once and reused for later visits to full screen; having a
        // superview marks it as in use.
        if (!imageScrollView_) {
            platform::View::performWithoutAnimation([&] {
                imageScrollView_ = std::make_shared<platform::ScrollView>(cb);
                imageScrollView_->setDelegate(
                    std::dynamic_pointer_cast<platform::ScrollViewDelegate>(sharedFrom(this)));
                imageScrollView_->setMinimumZoomScale(1);
                imageScrollView_->setMaximumZoomScale(kNanoPictureMaximumZoomScale);
            });
        }
        if (!imageScrollView_->superview()) {
            platform::View::performWithoutAnimation([&] {
                // Scale and offset from an earlier visit are reset before the picture moves in, so
                // full screen opens at normal size. This is skipped while the scroll view is
                // already in place.
                imageScrollView_->setZoomScale(1);
                imageScrollView_->setContentOffset(platform::Point());
                imageContainerView_->addSubview(imageScrollView_);
                imageScrollView_->addSubview(pictureImageView_);
                // The picture's new parent goes behind the caption, gradients and buttons, which
                // stay in the container.
                imageContainerView_->sendSubviewToBack(imageScrollView_.get());
            });
        }
        imageScrollView_->setFrame(cb);
        // One point taller than the screen, so that a vertical drag always moves it.
        imageScrollView_->setContentSize(platform::Size(cb.size.width, cb.size.height + 1));
        // The transform is cleared before the frame is set, so the frame is not combined with a
        // leftover pinch scale.
        pictureImageView_->setTransform(platform::AffineTransform());
        pictureImageView_->setFrame(imageScrollView_->bounds());
        return;
    }
    if (imageScrollView_ && imageScrollView_->superview()) {
        // Converted while the picture is still inside the scroll view, because its frame is
        // relative to its parent. Set again after the move, it leaves the picture at the same
        // place in the container.
        const platform::Rect frame
            = imageScrollView_->convertRectToView(pictureImageView_->frame(), imageContainerView_.get());
        imageContainerView_->addSubview(pictureImageView_);
        pictureImageView_->setTransform(platform::AffineTransform());
        pictureImageView_->setFrame(frame);
        imageScrollView_->removeFromSuperview();
    }
    pictureImageView_->setFrame(cb);
}

void TSNanoTimelinePictureView::applyFullBleedOverlayAlphas()
{
    // Gradients wait out the zoom animation unless the view is full-page, whose gradients were not
    // hidden on the way in.
    const bool gradients = shouldShowFullBleedImage() && !isZoomed() && (isFullPage() || !isAnimatingZoom());
    nanoPictureSetAlpha(fullBleedTopGradientImageView_.get(), gradients && !shouldHideTopGradient_);
    nanoPictureSetAlpha(fullBleedBottomGradientImageView_.get(), gradients);
    if (pictureImageView_)
        pictureImageView_->setAlpha(1);
}

void TSNanoTimelinePictureView::willShowImage(
    TSImageView& view, const std::shared_ptr<platform::Object>&, bool)
{
    // Calls from an image view other than the picture's own are ignored.
    if (&view != pictureImageView_.get())
        return;
    if (shouldShowFullBleedImage())
        applyFullBleedOverlayAlphas();
    // shouldShowGradientBackground() depends on a loaded image, so the answer from an earlier
    // layout can be out of date and is asked for again.
    nanoPictureSetAlpha(gradientImageView_.get(), shouldShowGradientBackground());
    nanoPictureSetAlpha(titleLabel_.get(), shouldShowTitle());
    nanoPictureSetAlpha(siteAttributionLabel_.get(), shouldShowSiteAttributionLabel());
}

void TSNanoTimelinePictureView::didShowImage(TSImageView&, const std::shared_ptr<platform::Image>&, bool)
{
    // A snapshot is requested only for the settled page, not for full screen or a picture halfway
    // through its animation.
    if (!isZoomed() && !isAnimatingZoom())
        setNeedsSnapshot(this);
}

// Called by the base class's low density layout, which afterwards puts the border on top. The
// order inside matters: container, picture and scroll view get their frames first, then texts are
// set and measured, then they are placed, and the stacking is settled last.
void TSNanoTimelinePictureView::layoutMediaViews()
{
    const bool fullBleed = shouldShowFullBleedImage();
    const bool zoomed = isZoomed();
    if (!imageContainerView_) {
        imageContainerView_ = std::make_shared<platform::View>();
        if (fullBleed)
            imageContainerView_->setBackgroundColor(platform::Color::white(0, 1));
        addSubview(imageContainerView_);
        twoFingerTapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
        twoFingerTapRecognizer_->setNumberOfTouchesRequired(2);
        // Target and delegate need a shared pointer to this view, which is not to be had in the
        // constructor; that is why the recognizer is set up on the first layout.
        twoFingerTapRecognizer_->addTarget(
            sharedFrom(static_cast<platform::Responder*>(this)), kNanoPictureTwoFingerTap);
        twoFingerTapRecognizer_->setDelegate(
            std::dynamic_pointer_cast<platform::GestureRecognizerDelegate>(sharedFrom(this)));
        imageContainerView_->addGestureRecognizer(twoFingerTapRecognizer_);
    }
    imageContainerView_->setFrame(mediaContentFrame());
    const platform::Rect cb = imageContainerView_->bounds();

    if (!pictureImageView_) {
        pictureImageView_ = TSImageView::create();
        pictureImageView_->setDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
        imageContainerView_->addSubview(pictureImageView_);
    }
    auto p = picture();
    auto image = p ? p->contentImage() : nullptr;
    pictureImageView_->setRemoteImage(image);
    pictureImageView_->setAlpha(image ? 1 : 0);
    pictureImageView_->setShowsBackgroundView(image != nullptr);
    layoutZoomedScrollView(zoomed);
    // Full screen shows the whole picture, with bars if need be. On the page it fills its frame
    // and the surplus is clipped.
    pictureImageView_->setContentMode(
        zoomed ? platform::ViewContentMode::ScaleAspectFit : platform::ViewContentMode::ScaleAspectFill);
    pictureImageView_->setClipsToBounds(true);

    // Created on the first visit to full screen and kept at alpha 0 afterwards. It starts at 0, so
    // an animation around this layout can fade it in.
    if (zoomed && !blackBackgroundView_) {
        blackBackgroundView_ = std::make_shared<platform::View>();
        blackBackgroundView_->setBackgroundColor(platform::Color::white(0, 1));
        blackBackgroundView_->setAlpha(0);
        imageContainerView_->addSubview(blackBackgroundView_);
    }
    if (blackBackgroundView_) {
        blackBackgroundView_->setFrame(cb);
        blackBackgroundView_->setAlpha(zoomed ? 1 : 0);
    }

    // The item's social buttons across the top, in full screen upright.
    const bool social = shouldShowSocialButtonView();
    if (social) {
        // Keeps a surrounding zoom animation from sliding the buttons in from an empty frame.
        // sizeToFit() comes before the right edge is set, since that position depends on the
        // width.
        platform::View::performWithoutAnimation([&] {
            if (!socialButtonView_) {
                socialButtonView_ = std::make_shared<TSSocialButtonView>();
                socialButtonView_->setBackgroundColor(platform::Color::clear());
                socialButtonView_->setAlpha(0);
                socialButtonView_->setStyle(1);
                socialButtonView_->setInsets(platform::EdgeInsets(-12, -12, -12, -12));
                imageContainerView_->addSubview(socialButtonView_);
            }
            socialButtonView_->setItem(item());
            socialButtonView_->setFeed(feed());
            imageContainerView_->bringSubviewToFront(socialButtonView_.get());
            socialButtonView_->sizeToFit();
            setRightEdge(socialButtonView_.get(), cb.maxX());
            setFrameOriginY(socialButtonView_.get(), 0);
        });
        // Stays at 0 during the zoom; didFinishZooming() does the fade.
        socialButtonView_->setAlpha(isAnimatingZoom() ? 0 : 1);
    }
    if (socialButtonView_)
        socialButtonView_->setHidden(!social);

    if (!gradientImageView_) {
        gradientImageView_ = TSNanoImageViewWithImageNamed(QStringLiteral("nano-picture-title-gradient.png"));
        gradientImageView_->setUserInteractionEnabled(false);
        imageContainerView_->addSubview(gradientImageView_);
    }
    nanoPictureSetAlpha(gradientImageView_.get(), shouldShowGradientBackground());

    const bool site = shouldShowSiteAttributionLabel();
    // The label is created only once a site line is due. Later it is kept and merely made
    // transparent, so the code below must cope with both a missing and an invisible label.
    if (site) {
        if (!siteAttributionLabel_) {
            siteAttributionLabel_ = std::make_shared<TSLabel>();
            siteAttributionLabel_->setBackgroundColor(platform::Color::clear());
            siteAttributionLabel_->setOpaque(false);
            siteAttributionLabel_->setMaxNumberOfLines(1);
            siteAttributionLabel_->setFont(defaultFontOfSize(10, 2));
            siteAttributionLabel_->setKern(0.5f);
            imageContainerView_->addSubview(siteAttributionLabel_);
        }
        siteAttributionLabel_->setText(standaloneSiteAttributionString());
    }
    nanoPictureSetAlpha(siteAttributionLabel_.get(), site);

    const bool divider = shouldShowSiteAttributionDividerLine();
    if (divider) {
        if (!siteAttributionDividerLine_) {
            siteAttributionDividerLine_ = std::make_shared<platform::View>();
            imageContainerView_->addSubview(siteAttributionDividerLine_);
        }
        // On a full-bleed picture the line is translucent white. Elsewhere a faint black is
        // blended into the background colour, with a translucent black when no blended colour can
        // be had.
        siteAttributionDividerLine_->setBackgroundColor(fullBleed
                ? platform::Color::white(1, 0.4f)
                : colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
                      .value_or(platform::Color::white(0, 0.2f)));
    }
    nanoPictureSetAlpha(siteAttributionDividerLine_.get(), divider);

    if (!titleLabel_) {
        titleLabel_ = std::make_shared<TSLabel>();
        titleLabel_->setBackgroundColor(platform::Color::clear());
        titleLabel_->setOpaque(false);
        imageContainerView_->addSubview(titleLabel_);
    }
    titleLabel_->setText(titleString());
    // In full screen the caption lies over the picture even for a square one, so it takes white
    // text and a shadow there.
    const bool below = shouldShowTitleBelowImage() && !zoomed;
    titleLabel_->setFont(defaultFontOfSize(textFontSize(), 1));
    titleLabel_->setTextColor(below ? TSColorPalette::textColor() : TSColorPalette::whiteTextColor());
    titleLabel_->setShadowColor(
        below ? std::nullopt : std::optional(TSColorPalette::translucentTextShadowColor()));
    titleLabel_->setShadowOffset(platform::Size(0, 1));
    // Set outside the creation block because the colour changes between page and full screen while
    // the label stays.
    if (siteAttributionLabel_)
        siteAttributionLabel_->setTextColor(
            below ? TSColorPalette::secondaryTextColor() : TSColorPalette::fullBleedSecondaryTextColor());
    const bool title = shouldShowTitle();
    nanoPictureSetAlpha(titleLabel_.get(), title);

    if (fullBleed) {
        if (!fullBleedTopGradientImageView_) {
            fullBleedTopGradientImageView_
                = TSNanoImageViewWithImageNamed(QStringLiteral("nano-full-bleed-cell-gradient.png"));
            fullBleedBottomGradientImageView_
                = TSNanoImageViewWithImageNamed(QStringLiteral("nano-full-bleed-cell-gradient-bottom.png"));
            imageContainerView_->insertSubviewAbove(fullBleedTopGradientImageView_, pictureImageView_.get());
            imageContainerView_->insertSubviewAbove(
                fullBleedBottomGradientImageView_, fullBleedTopGradientImageView_.get());
        }
        const platform::Rect b = bounds();
        // Twice the header's height, and at least twice 44. From an origin of 0, a header of 30
        // gives 88 and one of 60 gives 120.
        fullBleedTopGradientImageView_->setFrame(platform::Rect(b.origin.x, b.origin.y, b.size.width,
            2 * (std::max(44.f, headerFrame().size.height) - b.origin.y)));
    }
    // Runs without full bleed too, so gradients left from an earlier layout become transparent.
    applyFullBleedOverlayAlphas();

    // The line limit must be set before measuring, as the measured height depends on it.
    titleLabel_->setMaxNumberOfLines(zoomed ? 5 : 2);
    // Leaves 12 points on either side: a container 320 wide gives 296. The lower bound keeps a
    // very narrow container from giving a negative width.
    const float width = std::max(0.f, cb.size.width - 24);
    // A title that is not shown measures as zero and so takes no room in the positions below.
    const platform::Size titleSize
        = title ? titleLabel_->sizeThatFits(platform::Size(width, 1024)) : platform::Size();
    const platform::Size siteSize = siteAttributionLabel_
        ? siteAttributionLabel_->sizeThatFits(platform::Size(width, 1024))
        : platform::Size();
    const float dividerHeight = TSNanoHairlineHeight();
    float blockHeight = 0;
    if (title && site)
        blockHeight = titleSize.height + 8 + dividerHeight + 8 + siteSize.height;
    else if (title)
        blockHeight = titleSize.height;
    else if (site)
        blockHeight = siteSize.height;
    // Twice the caption with its 10 point margin, ending at the picture's lower edge. A title of
    // 40, a site line of 12 and a divider of 0.5 make a block of 68.5 and a gradient of 157.
    // Without a caption the height is 0.
    const float g = blockHeight > 0 ? 2 * (blockHeight + 10) : 0;
    const platform::Rect ib = pictureImageView_->frame();
    gradientImageView_->setFrame(platform::Rect(cb.origin.x, ib.maxY() - g, cb.size.width, g));
    imageContainerView_->bringSubviewToFront(gradientImageView_.get());

    const float x = ib.origin.x + 12;
    float titleY;
    float dividerY;
    float siteY;
    // Below the picture the caption is stacked downwards. With the picture ending at 320, a title
    // of 40 and a divider of 0.5, the title starts at 330, the divider at 378 and the site at
    // 386.5. A site without a title starts at 330 itself.
    if (!fullBleed && below) {
        const float top = ib.maxY() + 10;
        titleY = top;
        dividerY = site ? top + (title ? titleSize.height + 8 : 0) : top;
        siteY = site ? dividerY + (divider ? dividerHeight + 8 : 0) : top;
    } else {
        // Over the picture the caption is stacked upwards. Full bleed on the page ends it at the
        // content frame, since the picture itself runs on beneath the footer. From a bottom of
        // 470, a site of 12, a divider of 0.5 and a title of 40 start at 458, 449.5 and 401.5.
        const float bottom = !fullBleed || zoomed ? ib.maxY() - 10 : horizontalFullBleedContentFrame().maxY();
        if (site) {
            siteY = bottom - siteSize.height;
            dividerY = siteY - 8 - dividerHeight;
            titleY = dividerY - 8 - titleSize.height;
        } else {
            titleY = bottom - titleSize.height;
            dividerY = siteY = bottom - siteSize.height;
        }
    }
    // Below the picture the caption must end above the footer: the title is cut short, and a site
    // line that would reach into the footer goes, with its divider.
    float titleHeight = titleSize.height;
    float shownDividerHeight = dividerHeight;
    float siteHeight = siteSize.height;
    if (!fullBleed && below) {
        const float footerTop = footerFrame().origin.y;
        // The footer's frame is in this view's coordinates and the caption's positions are in the
        // container's, so they are converted before being compared.
        const auto topInView = [this](float y) {
            return convertPointFromView(platform::Point(0, y), imageContainerView_.get()).y;
        };
        // Keeps 10 points free above the footer. With the footer at 420 and the title at 374 in
        // the view, the space is 36, so a title of 40 is cut to 36. A negative space gives a
        // height of 0.
        const float space = footerTop - 10 - topInView(titleY);
        titleHeight = titleHeight > space ? std::max(0.f, space) : titleHeight;
        if (site && siteAttributionLabel_) {
            const auto& string = siteAttributionLabel_->attributedStringCreatingIfNecessary();
            const float lineHeight = string ? string->calculatedLineHeight() : siteSize.height;
            // Uses the site's position as worked out from the uncut title. A site at 430.5 with a
            // line height of 12 passes a footer at 420, so both it and the divider get a height of
            // 0.
            if (topInView(siteY) + lineHeight > footerTop) {
                shownDividerHeight = 0;
                siteHeight = 0;
            }
        }
    }
    titleLabel_->setFrame(platform::Rect(x, titleY, titleSize.width, titleHeight));
    if (siteAttributionDividerLine_)
        siteAttributionDividerLine_->setFrame(
            platform::Rect(x, dividerY, kNanoPictureDividerWidth, shownDividerHeight));
    if (siteAttributionLabel_)
        siteAttributionLabel_->setFrame(platform::Rect(x, siteY, siteSize.width, siteHeight));

    // Comes after the labels have their frames, because it measures from the top of the title,
    // else of the site line, else of the footer.
    if (fullBleedBottomGradientImageView_) {
        const platform::Rect b = bounds();
        float reference = -1;
        if (title)
            reference = titleLabel_->frame().origin.y;
        else if (site)
            reference = siteAttributionLabel_->frame().origin.y;
        else if (footerView_ && shouldShowFooterView())
            reference = footerView_->frame().origin.y;
        // Twice the distance from that top to the view's lower edge: 401.5 in a view ending at 480
        // gives 157. Without a usable top the height of the caption gradient serves instead.
        const float hb = reference > 0 ? 2 * (b.maxY() - reference) : g;
        fullBleedBottomGradientImageView_->setFrame(
            platform::Rect(b.origin.x, b.maxY() - hb, b.size.width, hb));
    }
    // The title gradient was brought to the front above, so the texts and the divider have to be
    // raised after it.
    for (platform::View* view : { static_cast<platform::View*>(titleLabel_.get()),
             siteAttributionDividerLine_.get(), static_cast<platform::View*>(siteAttributionLabel_.get()) })
        if (view)
            imageContainerView_->bringSubviewToFront(view);
    // Goes beneath the scroll view as well, which was itself sent to the back earlier.
    if (blackBackgroundView_)
        imageContainerView_->sendSubviewToBack(blackBackgroundView_.get());
}

// A screen reader reads the picture's caption for the whole story.
void TSNanoTimelinePictureView::layoutAccessibleContentRegionView()
{
    TSNanoTimelineItemView::layoutAccessibleContentRegionView();
    // The title label is given its text even when it is transparent, so a compact page without a
    // visible caption is still read out. Before the first layout the label is missing and the text
    // is empty.
    if (auto* region = accessibleContentRegionView())
        region->setAccessibilityLabel(titleLabel_ ? titleLabel_->text() : QString());
}
