// TSItemView: taking a subview fullscreen over the detail and putting it back.

#include "images/TSImageView.h"
#include "pad/items/TSItemView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kEnterDuration = 0.4;
constexpr double kExitDuration = 0.3;

} // namespace

// Records where the view sits, puts a background view in the same place, moves the view into it
// and animates the background out to the full bounds. The frames of both states come from
// layoutFullscreenView, which shouldDisplayFullscreenView_ steers. One view is fullscreen at a
// time: a call while another is shown does nothing.
void TSItemView::enterFullscreenWithView(const std::shared_ptr<platform::View>& view, bool zoomable)
{
    if (!view || fullscreenView_)
        return;
    std::shared_ptr<platform::View> v = view;
    // Zooming needs the flag, a registered scroller maker and a TSImageView. If one is lacking,
    // the view itself goes fullscreen; otherwise the scroller does, with the image inside it.
    const auto& makeScroller = TSItemViewCollaborators::makers().imageScroller;
    if (zoomable && makeScroller && std::dynamic_pointer_cast<TSImageView>(view)) {
        fullscreenScrollView_ = makeScroller(bounds());
        fullscreenScrollView_->setBackgroundColor(platform::Color::clear());
        fullscreenScrollView_->setFullscreenDelegate(
            std::static_pointer_cast<TSItemImageScrollerDelegate>(sharedFrom(this)));
        // Added before the geometry is read below, so the scroller's recorded superview is this
        // view and its recorded centre needs a real parent to convert from.
        addSubview(fullscreenScrollView_);
        fullscreenImageView_ = view;
        v = fullscreenScrollView_;
    }
    // Needs fullscreenScrollView_ and fullscreenImageView_ set already, since the hook compares
    // the view with the scroller and does nothing for a plain view.
    willEnterFullscreenWithView(v.get());

    shouldDisplayFullscreenView_ = true;
    fullscreenView_ = v;
    platform::View* parent = v->superview();
    fullscreenViewOriginalSuperview_ = parent ? sharedFrom(parent) : std::shared_ptr<platform::View>();
    // Size and centre are kept in this view's coordinates, because the background that uses them
    // is a subview of this view. The origin is dropped, as the centre alone carries the position.
    fullscreenViewOriginalBounds_ = convertRectFromView(v->bounds(), v.get());
    fullscreenViewOriginalBounds_.origin = platform::Point();
    fullscreenViewOriginalCenter_ = parent ? convertPointFromView(v->center(), parent) : v->center();
    fullscreenViewOriginalTransform_ = v->transform();
    fullscreenViewOriginalContentMode_ = v->contentMode();
    fullscreenViewOriginalAutoresizing_ = v->autoresizingMask();
    fullscreenViewOriginalAlpha_ = v->alpha();

    // The frame is built around the centre: a centre of (300, 200) and a size of 200 by 100 give
    // the origin (200, 150).
    fullscreenBackgroundView_ = std::make_shared<platform::View>(
        platform::Rect(fullscreenViewOriginalCenter_.x - fullscreenViewOriginalBounds_.size.width / 2,
            fullscreenViewOriginalCenter_.y - fullscreenViewOriginalBounds_.size.height / 2,
            fullscreenViewOriginalBounds_.size.width, fullscreenViewOriginalBounds_.size.height));
    fullscreenBackgroundView_->setTransform(fullscreenViewOriginalTransform_);
    fullscreenBackgroundView_->setCenter(fullscreenViewOriginalCenter_);
    fullscreenBackgroundView_->setBackgroundColor(platform::Color::clear());
    fullscreenBackgroundView_->setOpaque(false);
    addSubview(fullscreenBackgroundView_);

    // The background now carries the original transform, so the view's own is cleared to avoid
    // applying it twice. With flexible width and height the view follows the background as it
    // grows, and just the background has to be moved.
    v->setTransform(platform::AffineTransform());
    v->setFrame(fullscreenBackgroundView_->bounds());
    v->setAutoresizingMask(platform::AutoresizingMasks(platform::AutoresizingFlexibleWidth)
        | platform::AutoresizingFlexibleHeight);
    fullscreenBackgroundView_->addSubview(v);

    auto& app = platform::Application::shared();
    app.beginIgnoringInteractionEvents();
    const auto weak = weakFrom(this);
    platform::View::animate(
        kEnterDuration,
        [this, v] {
            // Layout is forced inside the animation block so that the new frames are set there and
            // animate, rather than in a later pass.
            setNeedsLayout();
            layoutIfNeeded();
            didBeginAnimationEnteringFullscreenWithView(v.get());
        },
        [](bool) { platform::Application::shared().endIgnoringInteractionEvents(); });
}

// Moves the image from its own superview into the scroller. Its original centre and bounds are
// recorded first, in the superview's and its own coordinates, unlike those of the fullscreen view,
// which are in this view's.
void TSItemView::willEnterFullscreenWithView(platform::View* view)
{
    if (!view || view != fullscreenScrollView_.get() || !fullscreenImageView_)
        return;
    auto& image = *fullscreenImageView_;
    platform::View* parent = image.superview();
    imageViewOriginalCenter_ = image.center();
    imageViewOriginalBounds_ = image.bounds();
    imageViewOriginalTransform_ = image.transform();
    imageViewOriginalSuperview_ = parent ? sharedFrom(parent) : std::shared_ptr<platform::View>();
    imageViewOriginalAutoresizingMask_ = image.autoresizingMask();
    // Kept where it is on screen while it changes hands.
    const platform::Point center
        = fullscreenScrollView_->convertPointFromView(imageViewOriginalCenter_, parent);
    const auto keep = fullscreenImageView_;
    keep->removeFromSuperview();
    fullscreenScrollView_->setImageView(keep);
    // Without a mask, the scroller's growth does not resize the image; its size is left to
    // zooming.
    keep->setAutoresizingMask({});
    keep->setCenter(center);
}

// Called after the forced layout, so the centre is converted against the scroller's current
// geometry before the initial zoom is set.
void TSItemView::didBeginAnimationEnteringFullscreenWithView(platform::View* view)
{
    if (!view || view != fullscreenScrollView_.get() || !fullscreenImageView_)
        return;
    const auto parent = imageViewOriginalSuperview_.lock();
    fullscreenImageView_->setCenter(
        fullscreenScrollView_->convertPointFromView(imageViewOriginalCenter_, parent.get()));
    fullscreenScrollView_->setInitialZoomScale();
}

// Sets the geometry for the current state, so it can run again at any layout: while fullscreen it
// takes the bounds afresh, and on the way out it goes to the recorded place.
void TSItemView::layoutFullscreenView()
{
    if (!fullscreenBackgroundView_ || !fullscreenView_)
        return;
    if (shouldDisplayFullscreenView_) {
        // Cleared before the frame is set, so that the frame applies to an untransformed view.
        fullscreenBackgroundView_->setTransform(platform::AffineTransform());
        auto frame = bounds();
        // The background reaches 3 past the right and bottom edges: bounds of 1024 by 768 give
        // 1027 by 771.
        frame.size.width += 3;
        frame.size.height += 3;
        fullscreenBackgroundView_->setFrame(frame);
        fullscreenView_->setContentMode(platform::ViewContentMode::ScaleAspectFit);
        fullscreenView_->setAlpha(1);
        // A web page keeps its own background; a picture sits on black.
        const bool isWebPage = fullscreenView_.get() == embeddedWebView();
        fullscreenBackgroundView_->setOpaque(!isWebPage);
        fullscreenBackgroundView_->setBackgroundColor(
            isWebPage ? platform::Color::clear() : platform::Color::white(0, 1));
    } else {
        // With the original transform back in place, the geometry is given as bounds and centre,
        // not as a frame.
        fullscreenBackgroundView_->setTransform(fullscreenViewOriginalTransform_);
        fullscreenBackgroundView_->setBounds(
            platform::Rect(platform::Point(), fullscreenViewOriginalBounds_.size));
        fullscreenBackgroundView_->setCenter(fullscreenViewOriginalCenter_);
        fullscreenView_->setContentMode(fullscreenViewOriginalContentMode_);
        fullscreenView_->setAlpha(fullscreenViewOriginalAlpha_);
        fullscreenBackgroundView_->setBackgroundColor(platform::Color::clear());
        fullscreenBackgroundView_->setOpaque(false);
    }
}

// Flips the state, lays out towards the original place, then puts the view back into its
// superview. During a running exit, another animated call does nothing, while an unanimated one
// puts the view back at once.
void TSItemView::exitFullscreen(bool animated)
{
    if (!fullscreenView_)
        return;
    const auto v = fullscreenView_;
    // Already on its way back: only putting it back at once is left to ask for.
    const bool exiting = !shouldDisplayFullscreenView_;
    if (!exiting) {
        // Must come before settle runs, because it takes the image out of the scroller so that the
        // two can move separately.
        willHideFullscreenView(v.get());
        shouldDisplayFullscreenView_ = false;
    }
    // The completion can outlive this view, so putBack holds it weakly; v is held strongly and
    // survives the resets below.
    const auto weak = weakFrom(this);
    const auto settle = [this, v] {
        setNeedsLayout();
        layoutIfNeeded();
        didBeginAnimationHidingFullscreenWithView(v.get());
    };
    const auto putBack = [weak, v] {
        const auto self = weak.lock();
        // An exit still animating when the view was put back at once has nothing left to do.
        if (!self || self->fullscreenView_ != v)
            return;
        // The recorded centre is in this view's coordinates and is converted back to the
        // superview's. A view that had no superview, or whose superview is gone, is just taken
        // out.
        if (const auto parent = self->fullscreenViewOriginalSuperview_.lock()) {
            parent->addSubview(v);
            v->setBounds(platform::Rect(platform::Point(), self->fullscreenViewOriginalBounds_.size));
            v->setCenter(parent->convertPointFromView(self->fullscreenViewOriginalCenter_, self.get()));
        } else {
            v->removeFromSuperview();
        }
        v->setTransform(self->fullscreenViewOriginalTransform_);
        v->setAutoresizingMask(self->fullscreenViewOriginalAutoresizing_);
        self->fullscreenViewOriginalSuperview_.reset();
        // Cleared before didHideFullscreenView is called; from here a new enterFullscreenWithView
        // is accepted again.
        self->fullscreenView_.reset();
        if (self->fullscreenBackgroundView_)
            self->fullscreenBackgroundView_->removeFromSuperview();
        self->fullscreenBackgroundView_.reset();
        self->didHideFullscreenView(v.get());
    };
    if (!animated) {
        // A running exit has already applied settle, so it is not repeated.
        if (!exiting)
            platform::View::performWithoutAnimation(settle);
        putBack();
        return;
    }
    if (exiting)
        return;
    platform::Application::shared().beginIgnoringInteractionEvents();
    platform::View::animate(kExitDuration, settle, [putBack](bool) {
        // Touches resume even when the view went away meanwhile.
        putBack();
        platform::Application::shared().endIgnoringInteractionEvents();
    });
}

// Lifts the image out of the scroller into the window's first subview, or into this view when
// there is no window or it is empty. The centre is converted while the image still has its old
// superview, which setImageView(nullptr) may take away.
void TSItemView::willHideFullscreenView(platform::View* view)
{
    if (!view || view != fullscreenScrollView_.get() || !fullscreenImageView_)
        return;
    // Kept where it is on screen while the scroller lets it go.
    const auto image = fullscreenImageView_;
    platform::View* oldParent = image->superview();
    // The scroller's bounds origin is its content offset, so the conversion takes the scroll into account.
    platform::View* screenRoot
        = window() && !window()->subviews().empty() ? window()->subviews().front().get() : this;
    const platform::Point center = screenRoot->convertPointFromView(image->center(), oldParent);
    fullscreenScrollView_->setImageView(nullptr);
    screenRoot->addSubview(image);
    image->setCenter(center);
}

// The image now sits in the view chosen by willHideFullscreenView, so its original centre is
// converted from the old superview to that one. The final reparenting then happens with the image
// already in place.
void TSItemView::didBeginAnimationHidingFullscreenWithView(platform::View* view)
{
    if (!view || view != fullscreenScrollView_.get() || !fullscreenImageView_)
        return;
    const auto parent = imageViewOriginalSuperview_.lock();
    fullscreenImageView_->setTransform(imageViewOriginalTransform_);
    fullscreenImageView_->setBounds(imageViewOriginalBounds_);
    fullscreenImageView_->setCenter(fullscreenImageView_->superview()
            ? fullscreenImageView_->superview()->convertPointFromView(imageViewOriginalCenter_, parent.get())
            : imageViewOriginalCenter_);
}

// Last step of a zoomable exit. The image returns to its own superview, where the recorded centre
// holds without conversion.
void TSItemView::didHideFullscreenView(platform::View* view)
{
    if (!view || view != fullscreenScrollView_.get())
        return;
    if (fullscreenImageView_) {
        if (const auto parent = imageViewOriginalSuperview_.lock())
            parent->addSubview(fullscreenImageView_);
        fullscreenImageView_->setTransform(imageViewOriginalTransform_);
        fullscreenImageView_->setBounds(imageViewOriginalBounds_);
        fullscreenImageView_->setCenter(imageViewOriginalCenter_);
        fullscreenImageView_->setAutoresizingMask(imageViewOriginalAutoresizingMask_);
    }
    // putBack has just returned the scroller to this view as its original superview, so it is
    // removed here. Clearing the members makes the other hooks do nothing until the next zoomable
    // entry.
    fullscreenScrollView_->removeFromSuperview();
    fullscreenScrollView_.reset();
    fullscreenImageView_.reset();
    imageViewOriginalSuperview_.reset();
}

void TSItemView::willShow()
{
    visible_ = true;
    setNeedsLayout();
}

// Unloads the web view only while this view is not marked visible; a page on show is kept. The
// flag is set before the unload and records that memory pressure caused it.
void TSItemView::didReceiveMemoryWarningWithFullscreenWebView()
{
    if (embeddedWebView() && !visible_) {
        unloadedWebViewAfterMemoryWarning_ = true;
        unloadWebView();
    }
}
