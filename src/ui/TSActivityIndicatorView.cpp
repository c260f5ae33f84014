/*
 * Shows activity either as a child spinner (style 0) or as a pie drawn by the view itself (style
 * 1). Setters store their value and pass it to the spinner if it already exists. The spinner is
 * made on the first layout in style 0, and that layout hands over whatever was set before.
 * Progress takes the other path: a change asks for a redraw, and drawRect eases the value before
 * drawing it.
 */
#include "ui/TSActivityIndicatorView.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/GeometryUtility.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Color;
using platform::Rect;

TSActivityIndicatorView::TSActivityIndicatorView(const Rect& frame)
    : View(frame)
{
    setOpaque(false);
}

TSActivityIndicatorView::~TSActivityIndicatorView() = default;

void TSActivityIndicatorView::setStyle(std::uint32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    setNeedsLayout();
}

void TSActivityIndicatorView::setProgress(float progress)
{
    // Clamping comes before the comparison, so going from 1 to 1.5 counts as no change and costs
    // no redraw.
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    if (clamped == progress_)
        return;
    progress_ = clamped;
    setNeedsLayout();
    ++displayRequests_;
    setNeedsDisplay();
}

void TSActivityIndicatorView::setActivityIndicatorViewStyle(platform::ActivityIndicatorViewStyle style)
{
    if (style == spinnerStyle_)
        return;
    spinnerStyle_ = style;
    if (activityIndicator_)
        activityIndicator_->setStyle(style);
}

void TSActivityIndicatorView::setHidesWhenStopped(bool on)
{
    if (on == hidesWhenStopped_)
        return;
    hidesWhenStopped_ = on;
    if (activityIndicator_)
        activityIndicator_->setHidesWhenStopped(on);
}

void TSActivityIndicatorView::setAnimating(bool animating)
{
    if (animating == animating_)
        return;
    animating_ = animating;
    // Without a spinner the flag alone is kept, and layoutSubviews starts the spinner once it is
    // made.
    if (activityIndicator_) {
        if (animating)
            activityIndicator_->startAnimating();
        else
            activityIndicator_->stopAnimating();
    }
}

// Also forgets the pie's head start, so the next run draws a new one; setAnimating(false) keeps
// it.
void TSActivityIndicatorView::stopAnimating()
{
    setAnimating(false);
    initialProgressToShow_ = 0;
}

// Eases with x² / ((1 - x)² + x²), slow at both ends, then adds a head start picked at random once
// per run. With a head start of 0.05, 0.25 gives 0.1 + 0.05 = 0.15, and 1 is capped at 1. Keeping
// the head start between calls stops the pie from jumping at each redraw.
float TSActivityIndicatorView::visualProgressToShowForActualProgress(float x)
{
    const float denominator = (1 - x) * (1 - x) + x * x;
    const float eased = denominator > 0 ? x * x / denominator : 0;
    if (initialProgressToShow_ <= 0)
        initialProgressToShow_ = static_cast<float>(TSRandomDoubleInRange(0.03, 0.12));
    return std::min(1.0f, eased + initialProgressToShow_);
}

void TSActivityIndicatorView::setBackgroundColor(const Color& color)
{
    View::setBackgroundColor(color);
    setOpaque(color.alpha() > 0);
}

platform::Size TSActivityIndicatorView::sizeThatFits(platform::Size) const
{
    return platform::Size(64, 64);
}

void TSActivityIndicatorView::layoutSubviews()
{
    View::layoutSubviews();
    if (style_ == 0) {
        if (!activityIndicator_) {
            activityIndicator_ = std::make_shared<platform::ActivityIndicatorView>(spinnerStyle_);
            addSubview(activityIndicator_);
        }
        activityIndicator_->setHidesWhenStopped(hidesWhenStopped_);
        if (activityIndicator_->isAnimating() != animating_) {
            if (animating_)
                activityIndicator_->startAnimating();
            else
                activityIndicator_->stopAnimating();
        }
        // Rounding down keeps the origin on whole points: a 37-point spinner in 100 points starts
        // at 31, not 31.5.
        const Rect b = bounds();
        const platform::Size s = activityIndicator_->frame().size;
        activityIndicator_->setFrame(
            Rect(std::floor(b.midX() - s.width / 2), std::floor(b.midY() - s.height / 2), s.width, s.height));
    }
    // A spinner made earlier stays a subview after a switch to style 1, so it has to be hidden
    // from the pie.
    if (activityIndicator_)
        activityIndicator_->setHidden(style_ != 0);
}

void TSActivityIndicatorView::drawRect(platform::GraphicsContext& context, const Rect& rect)
{
    View::drawRect(context, rect);
    if (style_ != 1)
        return;
    const bool dark = spinnerStyle_ == platform::ActivityIndicatorViewStyle::WhiteLarge
        || spinnerStyle_ == platform::ActivityIndicatorViewStyle::White;
    const Color color = Color::white(dark ? 64.0f / 255 : 214.0f / 255, 1);
    context.setFillColor(color);
    context.setStrokeColor(color);
    const Rect b = bounds();
    context.setLineWidth(3);
    context.strokePath(platform::Path::oval(TSRectCenteredInRect(Rect(0, 0, 30, 30), b)));
    // Three quarters of a turn is the top of the circle; a shown value of 0.25 sweeps a quarter
    // turn from there.
    const float start = 3 * std::numbers::pi_v<float> / 2;
    const float shown = visualProgressToShowForActualProgress(progress_);
    platform::Path pie;
    const platform::Point center(b.midX(), b.midY());
    pie.moveTo(center);
    pie.addArc(center, 15, start, start + 2 * std::numbers::pi_v<float> * shown, false);
    pie.closeSubpath();
    context.fillPath(pie);
}
