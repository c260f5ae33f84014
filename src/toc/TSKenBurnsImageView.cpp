/*
 * Moves the picture's zoom or crop centre over time by writing new values on display-link ticks.
 * One motion exists at a time; it ends by running out, by being cancelled or by a new one
 * starting, and the delegate hears which unless the cancelling call asks for silence. motion_ is
 * cleared before a notification, so the delegate can start the next motion from inside the call.
 */
#include "toc/TSKenBurnsImageView.h"

#include "platform/base/Clock.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/DisplayLink.h"
#include "toc/TSKenBurnsImageViewDelegate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double now()
{
    return platform::Clock::current()->mediaTime();
}

// The platform's default animation curve: slow out of the start, slow into the end.
double easeInOut(double t)
{
    // Gives 0 at 0, about 0.15 at 0.25, 0.5 at 0.5 and 1 at 1.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}

} // namespace

TSKenBurnsImageView::TSKenBurnsImageView(const platform::Rect& frame)
    : TSImageView(frame)
{
}

TSKenBurnsImageView::~TSKenBurnsImageView()
{
    if (link_)
        link_->invalidate();
}

void TSKenBurnsImageView::animateCropCenterRatioTo(float ratio, double duration)
{
    startMotion(false, ratio, duration);
}

void TSKenBurnsImageView::animateZoomFactorTo(float factor, double duration)
{
    startMotion(true, factor, duration);
}

void TSKenBurnsImageView::startMotion(bool zoom, float to, double duration)
{
    TS_ASSERT_MAIN_THREAD();
    // Holds the view through the delegate call, which may drop its last other owner.
    auto self = sharedFrom(this);
    // A new motion ends the running one early.
    if (motion_) {
        motion_.reset();
        frozen_ = false;
        notifyDelegate(false);
    }
    motion_ = Motion { zoom, zoom ? zoomFactor() : cropCenterRatio(), to, now(), std::max(0.0, duration) };
    frozen_ = false;
    if (!link_) {
        // The view owns the link, so a strong capture in the handler would keep both alive.
        const std::weak_ptr<TSKenBurnsImageView> weak = self;
        link_ = platform::DisplayLink::create(self, [weak](platform::DisplayLink&) {
            if (auto view = weak.lock())
                view->step();
        });
        link_->addToRunLoop();
    }
    link_->setPaused(false);
}

void TSKenBurnsImageView::apply(const Motion& motion, double time)
{
    // The value stays at its start until the delay has passed. After that, a zoom from 1.0 to 1.2
    // over 10 seconds stands at 1.1 after 5. A zero duration avoids the division and jumps to the
    // end.
    const double elapsed = time - motion.start - kMotionDelay;
    const double t
        = motion.duration > 0 ? std::clamp(elapsed / motion.duration, 0.0, 1.0) : (elapsed >= 0 ? 1.0 : 0.0);
    const float value = motion.from + (motion.to - motion.from) * static_cast<float>(easeInOut(t));
    if (motion.zoom)
        setZoomFactor(t >= 1 ? motion.to : value);
    else
        setCropCenterRatio(t >= 1 ? motion.to : value);
    layoutIfNeeded();
}

void TSKenBurnsImageView::step()
{
    if (!motion_ || frozen_) {
        if (link_ && !motion_)
            link_->setPaused(true);
        return;
    }
    auto self = sharedFrom(this);
    const Motion motion = *motion_;
    // One reading of the clock serves both the drawing and the end test, so a motion is not
    // reported complete before its final value is applied.
    const double time = now();
    apply(motion, time);
    if (time - motion.start - kMotionDelay >= motion.duration) {
        motion_.reset();
        // Paused before the notification: a motion started by the delegate unpauses the link, and
        // pausing afterwards would stall it.
        link_->setPaused(true);
        notifyDelegate(true);
    }
}

void TSKenBurnsImageView::pauseAnimations()
{
    if (!motion_ || frozen_)
        return;
    // Freeze exactly where the picture is now, not at the last frame drawn.
    apply(*motion_, now());
    frozen_ = true;
}

void TSKenBurnsImageView::resumeAnimations()
{
    if (!frozen_)
        return;
    frozen_ = false;
}

void TSKenBurnsImageView::cancelAnimationsAndNotify(bool notify)
{
    if (!motion_)
        return;
    auto self = sharedFrom(this);
    // The motion ends where it stands; the values already say where the picture is on screen.
    if (!frozen_)
        apply(*motion_, now());
    motion_.reset();
    frozen_ = false;
    if (link_)
        link_->setPaused(true);
    if (notify)
        notifyDelegate(false);
}

void TSKenBurnsImageView::willUpdateImage()
{
    cancelAnimationsAndNotify(true);
}

void TSKenBurnsImageView::notifyDelegate(bool completed)
{
    // A delegate without the Ken Burns interface is passed over; the local pointer keeps any other
    // alive during the call.
    auto delegate = std::dynamic_pointer_cast<TSKenBurnsImageViewDelegate>(this->delegate().lock());
    if (!delegate)
        return;
    if (completed)
        delegate->imageViewDidCompleteKenBurnsAnimation(*this);
    else
        delegate->imageViewDidCancelKenBurnsAnimation(*this);
}
