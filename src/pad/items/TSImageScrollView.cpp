/*
 * Keeps a zoomable picture fitted, centred and bounded in scale, and turns a pinch below the
 * fitted size into a call to the owner. A new picture or a new view size leads to
 * setMaxMinZoomScalesForCurrentBounds, which derives the scale limits from the two sizes. The
 * object receives its own zoom callbacks, and scrollViewDidZoom keeps the last scale and transform
 * so that a bounce can be held still. The delegate can be installed only once a shared_ptr owns
 * the object.
 */
#include "pad/items/TSImageScrollView.h"

#include "foundation/Trampolines.h"
#include "images/TSImageView.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

constexpr platform::Action<void()> kDelayedDidPinchClosed { "delayedDidPinchClosed" };

} // namespace

std::shared_ptr<TSImageScrollView> TSImageScrollView::create(const Rect& frame)
{
    auto view = std::make_shared<TSImageScrollView>(frame);
    // Its own scroll delegate: the platform holds delegates weakly, so hand it the shared self.
    view->setDelegate(view);
    view->delegateInstalled_ = true;
    return view;
}

TSImageScrollView::TSImageScrollView(const Rect& frame)
    : platform::ScrollView(frame)
{
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBouncesZoom(true);
    setDecelerationRate(kDecelerationRateFast);
    handle(kDelayedDidPinchClosed, [this] { delayedDidPinchClosed(); });
}

TSImageScrollView::~TSImageScrollView() = default;

void TSImageScrollView::setImageView(const std::shared_ptr<TSImageView>& imageView)
{
    if (imageView == imageView_)
        return;
    // An object built without create has no delegate yet, and its constructor could not install
    // one, as no shared_ptr owned it then.
    if (!delegateInstalled_) {
        setDelegate(
            std::static_pointer_cast<TSImageScrollView>(sharedFrom(static_cast<platform::Responder*>(this))));
        delegateInstalled_ = true;
    }
    if (imageView_)
        imageView_->removeFromSuperview();
    imageView_ = imageView;
    if (imageView_)
        addSubview(imageView_);
    setZoomScale(1);
    const auto image = imageView_ ? imageView_->loadedImage() : nullptr;
    setContentSize(image ? image->size() : platform::Size());
    setMaxMinZoomScalesForCurrentBounds();
}

void TSImageScrollView::setInitialZoomScale()
{
    setZoomScale(preferredZoomScale());
    hasSetInitialZoomScale_ = true;
}

float TSImageScrollView::preferredZoomScale() const
{
    if (!imageView_)
        return 1;
    const platform::Size image = imageView_->bounds().size;
    if (image.width <= 0 || image.height <= 0)
        return 1;
    // The smaller ratio keeps both sides inside: a 1000 by 800 picture in a 500 by 600 view gives
    // min(0.5, 0.75) = 0.5. A 100 by 100 picture gives 5 there, so small pictures are enlarged.
    return std::min(bounds().size.width / image.width, bounds().size.height / image.height);
}

void TSImageScrollView::setMaxMinZoomScalesForCurrentBounds()
{
    if (!imageView_)
        return;
    const platform::Size image = imageView_->bounds().size;
    if (image.width <= 0 || image.height <= 0)
        return;
    // Both are read before the limits change, as the test below asks whether the picture sat at
    // the old minimum. Turning a 500 by 600 view to 600 by 500 lifts the fit of a 1000 by 800
    // picture from 0.5 to 0.6; turning back, 0.6 equals the old minimum and returns to 0.5.
    const float zoom = zoomScale();
    const float minimum = minimumZoomScale();
    const float preferred = preferredZoomScale();
    const float fill = std::max(bounds().size.width / image.width, bounds().size.height / image.height);
    setMaximumZoomScale(std::max({ fill, kMinimumMaximumZoomScale, preferred }));
    setMinimumZoomScale(preferred);
    // A picture shown fitted stays fitted when the view changes size.
    if (hasSetInitialZoomScale_ && (zoom < preferred || std::fabs(zoom - minimum) < 0.01f))
        setZoomScale(preferred);
}

void TSImageScrollView::delayedDidPinchClosed()
{
    // Drops a call still pending, so that a direct call does not lead to a second notice.
    ts_cancelDelayed(this, kDelayedDidPinchClosed);
    if (const auto d = fullscreenDelegate())
        d->didPinchClosedImageScrollView(*this);
}

void TSImageScrollView::setBounds(const Rect& bounds)
{
    const platform::Size old = this->bounds().size;
    platform::ScrollView::setBounds(bounds);
    // The limits depend on the size alone, so moving the origin leaves them as they are.
    if (old != bounds.size)
        setMaxMinZoomScalesForCurrentBounds();
}

void TSImageScrollView::setFrame(const Rect& frame)
{
    const platform::Size old = bounds().size;
    platform::ScrollView::setFrame(frame);
    if (old != bounds().size)
        setMaxMinZoomScalesForCurrentBounds();
}

void TSImageScrollView::layoutSubviews()
{
    platform::ScrollView::layoutSubviews();
    if (!imageView_)
        return;
    const Rect b = bounds();
    Rect f = imageView_->frame();
    // A picture 300 wide in a view 500 wide starts at 100; one as wide as the view or wider starts
    // at 0 and scrolls.
    f.origin.x = f.size.width < b.size.width ? (b.size.width - f.size.width) / 2 : 0;
    f.origin.y = f.size.height < b.size.height ? (b.size.height - f.size.height) / 2 : 0;
    imageView_->setFrame(f);
}

std::shared_ptr<platform::View> TSImageScrollView::viewForZoomingInScrollView(platform::ScrollView&)
{
    return imageView_;
}

void TSImageScrollView::scrollViewDidZoom(platform::ScrollView&)
{
    if (!imageView_)
        return;
    // A live pinch arms the notice again for its own end.
    if (isZooming())
        pinchClosedScheduled_ = false;
    // lastZoomScale_ still holds the scale of the previous callback, so the first bounce step sees
    // where the pinch ended.
    if (isZoomBouncing() && lastZoomScale_ < minimumZoomScale()) {
        // Leave the picture where the user let go. The bounce reports every frame of its own, but
        // the owner hears of the pinch once, on the next turn of the run loop.
        imageView_->setTransform(lastImageViewTransform_);
        if (!pinchClosedScheduled_) {
            pinchClosedScheduled_ = true;
            ts_afterDelay(std::static_pointer_cast<TSImageScrollView>(
                              sharedFrom(static_cast<platform::Responder*>(this))),
                0, kDelayedDidPinchClosed);
        }
    }
    lastZoomScale_ = zoomScale();
    // Taken after the restore above, so that further bounce steps put back the same transform.
    lastImageViewTransform_ = imageView_->transform();
}
