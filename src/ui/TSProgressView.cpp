/*
 * Runs a toast from its appearance through an optional result to its fade-out. Starting records
 * the time, and the stop methods measure from it, putting themselves off with a delayed action
 * while a minimum time has not passed. A result replaces the spinner with an image and new text,
 * then schedules the ordinary stop. Removal takes the full-screen overlay if the toast is still
 * inside it, otherwise the toast alone. The overlay is held weakly, so whether that pointer is
 * still alive also tells the stop methods which form is showing. Starting and stopping must happen
 * on the main thread.
 */
#include "ui/TSProgressView.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

constexpr platform::ControlAction kCancelPressed { "cancelPressed:" };

// Whether a wait of `minimum` seconds is still short. A delayed send for the rest of the wait comes
// when the clock reads the start plus the minimum, which the subtraction may put a hair below the
// minimum: within a microsecond it is over, or the wait would be asked again without end.
bool shortOf(double elapsed, double minimum)
{
    return elapsed < minimum - 1e-6;
}

} // namespace

// Completes what the constructor leaves out: the corner radius, the text and the cancel button.
// The button's target is the shared pointer to the view, which is not available while the
// constructor runs. The button is added even when showsCancel is false, because layout decides
// whether it is visible. A view made by the constructor alone has no button, hence the null checks
// on it elsewhere.
std::shared_ptr<TSProgressView> TSProgressView::create(const QString& text, bool showsCancel)
{
    auto view = std::make_shared<TSProgressView>(Rect());
    setCornerRadius(view.get(), TSIsPhoneIdiom() ? 6 : 12);
    view->label_->setText(text);
    view->showsCancel_ = showsCancel;
    view->cancelButton_ = TSButton::buttonWithImage(ts_imageNamed(QStringLiteral("circle-x-white.png")));
    view->cancelButton_->setAlpha(0.8f);
    view->cancelButton_->setHitOutset(8);
    view->cancelButton_->addTarget(view, kCancelPressed, platform::ControlEventTouchUpInside);
    view->addSubview(view->cancelButton_);
    view->sizeToFit();
    return view;
}

TSProgressView::TSProgressView(const Rect& frame)
    : View(frame)
{
    spinny_ = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::White);
    spinny_->setHidesWhenStopped(true);
    spinny_->sizeToFit();
    spinny_->startAnimating();
    addSubview(spinny_);

    label_ = std::make_shared<TSLabel>(Rect());
    label_->setFont(defaultFontOfSize(16, 2));
    label_->setTextColor(platform::Color::white(0.95f, 1));
    label_->setBackgroundColor(platform::Color::clear());
    label_->setOpaque(false);
    label_->setShadowColor(TSColorPalette::translucentTextShadowColor());
    label_->setShadowOffset(Size(0, 1));
    label_->setMaxNumberOfLines(0);
    label_->setTextAlignment(TSTextAlignment::Center);
    addSubview(label_);

    imageView_ = std::make_shared<platform::ImageView>(Rect());
    addSubview(imageView_);

    // The delayed sends reach the toast through these actions rather than by direct calls, which
    // also lets a pending one be cancelled by its action.
    handle(kTSProgressViewStopShowing, [this] { stopShowing(); });
    handle(kTSProgressViewReallyStopShowing, [this] { reallyStopShowingView(); });
    // This comes back through the three-argument form, so the minimum progress time is checked
    // again when the delayed send arrives.
    handle(kTSProgressViewStopShowingWithResult, [this](std::int32_t result, QString text, double duration) {
        stopShowingWithResult(result, text, duration);
    });
    handle(kCancelPressed, [this](platform::Control*) { cancelPressed(); });
    handle(kAttributedLabelTappedURL, [this](TSLabel*, platform::URL url, Rect rect, QString text) {
        // The delegate is held weakly, and a tap after it has gone is dropped.
        if (auto delegate = delegate_.lock())
            delegate->progressViewDidTapURL(url, rect, text);
    });
}

TSProgressView::~TSProgressView() = default;

std::shared_ptr<TSProgressView> TSProgressView::showToastMessage(
    const QString& text, platform::View* view, double duration)
{
    auto toast = create(text);
    toast->setHideSpinny(true);
    // create() sized the panel with room for the spinner, so it has to be measured again now that
    // the spinner is hidden.
    toast->sizeToFit();
    toast->startShowingInView(view);
    // The timer keeps the toast alive until it ends it.
    platform::RunLoop::main().addTimer(duration, false, [toast] { toast->stopShowingImmediately(false); });
    return toast;
}

double TSProgressView::now() const
{
    return platform::Clock::current()->mediaTime();
}

// Besides returning the spinner this stops it when it is meant to be hidden. showResult and
// layoutSubviews call it just for that effect.
platform::ActivityIndicatorView* TSProgressView::spinny()
{
    if (hideSpinny_)
        spinny_->stopAnimating();
    return spinny_.get();
}

std::shared_ptr<platform::Image> TSProgressView::image() const
{
    return imageView_->image();
}

// Only the image view is resized here. The panel's own size and the label's position follow from a
// later sizeToFit and layout, as in showResult. A null image makes the text start at the left
// inset when the spinner is hidden.
void TSProgressView::setImage(std::shared_ptr<platform::Image> image)
{
    imageView_->setImage(std::move(image));
    imageView_->sizeToFit();
}

void TSProgressView::startShowingInView(platform::View* view, bool bounce)
{
    TS_ASSERT_MAIN_THREAD();
    if (!view)
        return;
    // A removal still pending from an earlier stop would otherwise take away the toast that is
    // being shown again.
    ts_cancelTSDelayedIgnoringArguments(this, kTSProgressViewReallyStopShowing);
    // Both minimum times count from this moment, so showing the toast again restarts them.
    startShowInterval_ = now();
    auto self = sharedFrom(this);
    if (appearanceAnimationsDisabled_) {
        view->addSubview(self);
    } else if (bounce) {
        // The bounce grows the toast from 0.3 to 1.2 of its size in 0.2 s, then settles it to
        // normal size in another 0.1 s.
        setAlpha(0);
        setTransform(platform::AffineTransform::makeScale(0.3f, 0.3f));
        view->addSubview(self);
        // The completion blocks hold the toast weakly, so a bounce that outlives the toast does
        // nothing more.
        std::weak_ptr<TSProgressView> weak = self;
        platform::View::animate(
            0.2,
            [this] {
                setAlpha(1);
                setTransform(platform::AffineTransform::makeScale(1.2f, 1.2f));
            },
            [weak](bool) {
                auto toast = weak.lock();
                if (!toast)
                    return;
                platform::View::animate(
                    0.1, [toast] { toast->setTransform(platform::AffineTransform()); },
                    [weak](bool) {
                        // Once the scale is back to normal the origin is moved to whole
                        // coordinates.
                        if (auto t = weak.lock())
                            ensureIntegralOrigin(t.get());
                    });
            });
    } else {
        addSubviewAnimated(view, self, kFadeInDuration);
    }
    // Centring needs the superview, so it comes after the toast has been added in whichever way.
    centerInSuperview(this);
    // The toast is the whole message: the full-screen form comes here too, so it is said once.
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::Announcement, label_->text());
}

void TSProgressView::startShowingInFullscreenOverlayView()
{
    TS_ASSERT_MAIN_THREAD();
    // The application's first window: the keyboard's own window here is only as large as the
    // keyboard, so it cannot hold a dimming that covers the screen.
    const auto windows = platform::Application::shared().windows();
    if (windows.empty())
        return;
    const auto& window = windows.front();
    // The window keeps the overlay and the overlay the toast; the toast only points back at it, so
    // that a window going away with the toast still up takes both with it.
    auto overlay = fullscreenOverlayView_.lock();
    if (!overlay) {
        overlay = std::make_shared<platform::View>();
        overlay->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        // The alpha is read only when the overlay is made; changing it later does not affect an
        // overlay that still exists.
        overlay->setBackgroundColor(platform::Color::white(0, fullscreenOverlayBackgroundAlpha_));
        fullscreenOverlayView_ = overlay;
    }
    overlay->setFrame(window->bounds());
    // An identity transform means the window itself is not rotated, so the overlay is turned to
    // match the status bar. In landscape its bounds swap sides: for a 320 × 480 window they become
    // 480 × 320, which after the quarter turn covers the window again.
    if (window->transform() == platform::AffineTransform()) {
        overlay->setTransform(platform::transformForInterfaceOrientation(
            platform::Application::shared().statusBarOrientation()));
        overlay->setCenter(platform::Point(window->bounds().midX(), window->bounds().midY()));
        if (platform::isLandscape(platform::Application::shared().statusBarOrientation())) {
            const Rect b = window->bounds();
            overlay->setBounds(Rect(0, 0, b.size.height, b.size.width));
        }
    }
    if (appearanceAnimationsDisabled_)
        window->addSubview(overlay);
    else
        addSubviewAnimated(window.get(), overlay, kFadeInDuration);
    // Flexible margins on all sides keep the toast centred when the overlay is resized.
    setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin
        | platform::AutoresizingFlexibleTopMargin | platform::AutoresizingFlexibleBottomMargin);
    startShowingInView(overlay.get());
}

void TSProgressView::stopShowingImmediately(bool immediately)
{
    TS_ASSERT_MAIN_THREAD();
    stopShowingView(!fullscreenOverlayView_.expired(), immediately);
}

void TSProgressView::stopShowingView(bool /*overlay*/, bool immediately)
{
    // A new stop replaces any removal already pending, so at most one is waiting.
    ts_cancelTSDelayedIgnoringArguments(this, kTSProgressViewReallyStopShowing);
    const double elapsed = now() - startShowInterval_;
    // A stop 0.3 s after the start is put off by 0.5 s to reach the 0.8 s minimum. An immediate
    // stop skips this wait but still fades out unless animations are disabled.
    if (!immediately && shortOf(elapsed, kMinimumShowTime)) {
        ts_afterDelay(weakFrom(this), kMinimumShowTime - elapsed, kTSProgressViewReallyStopShowing);
        return;
    }
    reallyStopShowingView();
}

void TSProgressView::reallyStopShowingView()
{
    // The overlay goes with the toast inside it while it is still there.
    const auto overlay = fullscreenOverlayView_.lock();
    // After releaseOverlay the toast sits directly in the window, and then only the toast is
    // removed.
    const bool inOverlay = overlay && isDescendantOfView(overlay.get());
    std::shared_ptr<platform::View> view
        = inOverlay ? overlay : sharedFrom(static_cast<platform::View*>(this));
    // Without a superview the toast is already gone or was never shown, so a late or repeated stop
    // has nothing to do.
    if (!view->superview())
        return;
    if (appearanceAnimationsDisabled_) {
        view->removeFromSuperview();
        if (inOverlay)
            fullscreenOverlayView_.reset();
    } else {
        std::weak_ptr<TSProgressView> weak = sharedFrom(this);
        removeFromSuperviewAnimated(view, kFadeOutDuration, [weak, inOverlay] {
            if (auto toast = weak.lock(); toast && inOverlay)
                toast->fullscreenOverlayView_.reset();
        });
    }
}

void TSProgressView::stopShowingWithSuccess(bool success, const QString& text)
{
    stopShowingWithResult(success ? 1 : 2, text);
}

void TSProgressView::stopShowingWithResult(std::int32_t result, const QString& text)
{
    stopShowingWithResult(result, text, result == 2 ? 1.0 : 2.0);
}

void TSProgressView::stopShowingWithResult(std::int32_t result, const QString& text, double duration)
{
    stopShowingWithResult(result, text, duration, false);
}

void TSProgressView::stopShowingWithResult(
    std::int32_t result, const QString& text, double duration, bool allowInteraction)
{
    TS_ASSERT_MAIN_THREAD();
    // A plain stop may already be waiting, and it would remove the toast before the result had
    // been seen.
    ts_cancelTSDelayedIgnoringArguments(this, kTSProgressViewReallyStopShowing);
    const double elapsed = now() - startShowInterval_;
    // A result arriving 0.2 s after the start waits another 0.3 s, and the spinner stays up until
    // then.
    if (shortOf(elapsed, kMinimumProgressTime))
        ts_afterDelay(weakFrom(this), kMinimumProgressTime - elapsed, kTSProgressViewStopShowingWithResult,
            result, text, duration);
    else
        showResult(result, text, duration);
    // The overlay is released at once even if the result itself is delayed, so touches get through
    // during the wait. The delayed send therefore does not need to carry this flag.
    if (allowInteraction && !fullscreenOverlayView_.expired())
        releaseOverlay();
}

void TSProgressView::showResult(std::int32_t result, const QString& text, double duration)
{
    label_->setText(text);
    hideSpinny_ = true;
    // Called for its side effect: with hideSpinny_ now set, it stops the animation.
    spinny();
    if (result == 1)
        setImage(ts_imageNamed(QStringLiteral("progress-check.png")));
    else if (result == 2)
        setImage(ts_imageNamed(QStringLiteral("progress-fail.png")));
    else
        setImage(nullptr);
    const platform::Point spinnerCenter = spinny_->center();
    imageView_->setCenter(spinnerCenter);
    ensureIntegralOrigin(imageView_.get());
    // The new text and image change the panel's size, so it is measured and laid out before being
    // centred again.
    sizeToFit();
    setNeedsLayout();
    layoutIfNeeded();
    centerInSuperview(this);
    // The ordinary stop still applies the 0.8 s minimum. A result shown at 0.5 s with a duration
    // of 0.1 s asks to stop at 0.6 s and is held until 0.8 s.
    ts_afterDelay(weakFrom(this), duration, kTSProgressViewStopShowing);
}

// Moves the toast out of the overlay into the overlay's parent at the same place on screen, then
// fades the overlay away. Clearing the weak pointer first makes later stops act on the toast
// alone.
void TSProgressView::releaseOverlay()
{
    auto overlay = fullscreenOverlayView_.lock();
    fullscreenOverlayView_.reset();
    if (!overlay)
        return;
    if (auto* window = overlay->superview()) {
        // The frame is converted while the toast is still inside the overlay, because the
        // overlay's rotation and offset count only as long as it is the parent.
        const Rect frame = convertRectToView(bounds(), window);
        auto self = sharedFrom(static_cast<platform::View*>(this));
        window->addSubview(self);
        setFrame(frame);
    }
    removeFromSuperviewAnimated(overlay, 0.3);
}

// On a phone the limit follows the screen's width, elsewhere it is based on 480 points. With
// insets of 12 that leaves 480 − 24 = 456, and a visible 20-point spinner with its 8-point gap
// brings it to 428.
Size TSProgressView::maxTextSize() const
{
    const Rect appFrame = platform::Screen::mainScreen().applicationFrame();
    float width = (TSIsPhoneIdiom() ? appFrame.size.width : 480) - 2 * horizontalInset_;
    if (!hideSpinny_)
        width -= spinny_->frame().size.width + 8;
    return Size(width, appFrame.size.height - 2 * verticalInset_);
}

Size TSProgressView::sizeThatFits(Size /*size*/) const
{
    const Size maxText = maxTextSize();
    float fixed = horizontalInset_;
    if (hideSpinny_ && imageView_->image())
        fixed += imageView_->frame().size.width + 8;
    else if (!hideSpinny_)
        fixed += spinny_->frame().size.width + 8;
    if (showsCancel_ && !hideSpinny_ && cancelButton_)
        fixed += cancelButton_->frame().size.width + 16;
    fixed += horizontalInset_;
    const Size labelSize = label_->sizeThatFits(Size(std::max(0.0f, maxText.width - fixed), 1e6f));
    // The spinner's height is a floor even when it is hidden, so the panel does not become lower
    // on turning into a result. A 20-point spinner beside a 19-point label gives 10 + 20 + 10 =
    // 40. Long text is capped at the maximum text height.
    return Size(fixed + labelSize.width,
        verticalInset_ + std::max(spinny_->frame().size.height, std::min(labelSize.height, maxText.height))
            + verticalInset_);
}

void TSProgressView::layoutSubviews()
{
    View::layoutSubviews();
    // Set at each layout, so a background colour given from outside lasts only until the next one.
    setBackgroundColor(platform::Color::white(0.2f, 0.8f));
    const Rect b = bounds();
    spinny();
    setFrameOriginX(spinny_.get(), horizontalInset_);
    centerVertically(spinny_.get());
    spinny_->setHidden(hideSpinny_);
    setFrameOriginX(imageView_.get(), horizontalInset_);
    centerVertically(imageView_.get());

    // The text follows whichever of the image and the spinner is showing, with an 8-point gap: 12
    // + 20 + 8 = 40 for a 20-point spinner. With neither it starts at the inset.
    float labelX = horizontalInset_;
    if (hideSpinny_ && imageView_->image())
        labelX = rightEdge(imageView_.get()) + 8;
    else if (!hideSpinny_)
        labelX = rightEdge(spinny_.get()) + 8;
    // Cancelling is offered only while the spinner runs; once a result is shown the button is
    // hidden.
    const bool cancelShows = showsCancel_ && !hideSpinny_ && cancelButton_;
    float rightLimit = b.size.width - horizontalInset_;
    if (cancelShows)
        rightLimit -= cancelButton_->frame().size.width + 16;
    setFrameOriginX(label_.get(), labelX);
    // Width, then height cap, then vertical centring: each step depends on the one before, and the
    // cancel button is placed last because it follows the label's final edge and centre.
    sizeToFitInWidth(label_.get(), rightLimit - labelX);
    setFrameHeight(label_.get(), std::min(frameHeight(label_.get()), maxTextSize().height));
    centerVertically(label_.get());
    if (cancelButton_) {
        cancelButton_->setHidden(!cancelShows);
        if (cancelShows) {
            centerVerticallyWith(cancelButton_.get(), label_.get());
            setFrameOriginX(cancelButton_.get(), rightEdge(label_.get()) + 16);
        }
    }
}

void TSProgressView::cancelPressed()
{
    // Removal may drop the last reference to the toast, so this one keeps it alive until the
    // delegate has been called with it.
    auto self = sharedFrom(this);
    stopShowingImmediately(true);
    if (auto delegate = delegate_.lock())
        delegate->progressViewDidPressCancel(*this);
}
