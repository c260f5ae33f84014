/*
 * Draws a ring of spokes and turns it by advancing phase_ from a repeating main run loop timer.
 * startAnimating and stopAnimating own that timer and the hidden state, and each ignores a
 * repeated call. drawRect derives every spoke's fade from phase_, so a tick needs only a new
 * number and a redraw.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"

#include <cmath>
#include <numbers>

namespace platform {

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorViewStyle style)
{
    return std::make_shared<ActivityIndicatorView>(style);
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect())
    , style_(style)
{
    setFrame(Rect(Point(), styleSize()));
    setOpaque(false);
    setUserInteractionEnabled(false);
    // A new spinner is stopped, and hidesWhenStopped_ starts out true.
    setHidden(true);
    setContentMode(ViewContentMode::Redraw);
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

Size ActivityIndicatorView::styleSize() const
{
    return style_ == ActivityIndicatorViewStyle::WhiteLarge ? Size(37, 37) : Size(20, 20);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style)
{
    style_ = style;
    setNeedsDisplay();
}

Color ActivityIndicatorView::color() const
{
    if (color_)
        return *color_;
    return style_ == ActivityIndicatorViewStyle::Gray ? Color::white(0.5f, 1) : Color::white(1, 1);
}

void ActivityIndicatorView::setColor(std::optional<Color> color)
{
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool on)
{
    hidesWhenStopped_ = on;
    // Applies at once only while stopped; a running spinner stays visible and stopAnimating reads
    // the setting later.
    if (!animating_)
        setHidden(on);
}

void ActivityIndicatorView::startAnimating()
{
    if (animating_)
        return;
    animating_ = true;
    setHidden(false);
    // The repeating timer holds the spinner weakly, so it cannot keep it alive.
    std::weak_ptr<ActivityIndicatorView> weak = sharedFrom(this);
    timer_ = RunLoop::main().scheduleTimer(1.0 / kSpokes, true, [weak] {
        if (auto self = weak.lock()) {
            // The phase moves on even while unseen, so only the drawing is saved.
            self->phase_ = (self->phase_ + 1) % kSpokes;
            // A spinner nobody can see is not drawn again: on a page off the screen or under a
            // hidden view it would otherwise draw twelve times a second, into every frame.
            if (self->isShownOnScreen())
                self->setNeedsDisplay();
        }
    });
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating()
{
    if (!animating_)
        return;
    animating_ = false;
    if (timer_)
        timer_->invalidate();
    timer_.reset();
    if (hidesWhenStopped_)
        setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size /*size*/) const
{
    return styleSize();
}

void ActivityIndicatorView::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    const Rect b = bounds();
    const float radius = std::min(b.size.width, b.size.height) / 2;
    // At 20 points the radius is 10, so spokes run from 4.5 to 9 and are 1.8 thick.
    const float inner = radius * 0.45f;
    const Color base = color();
    context.save();
    context.setLineWidth(std::max(1.5f, radius * 0.18f));
    context.setLineCap(LineCap::Round);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the phase is brightest; the ones behind it fade like a comet's tail.
        const int age = (phase_ - i + kSpokes) % kSpokes;
        // Age counts steps behind the phase. At phase 3, spoke 3 has age 0 and full alpha, spoke 2
        // has age 1 and about 0.93, and spoke 4 has age 11 and 0.25.
        const float alpha = 1.0f - 0.75f * float(age) / float(kSpokes - 1);
        // The quarter turn taken off puts spoke 0 at the top.
        const double angle = 2 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2;
        const float c = float(std::cos(angle));
        const float s = float(std::sin(angle));
        Path spoke;
        spoke.moveTo(Point(b.midX() + c * inner, b.midY() + s * inner));
        spoke.lineTo(Point(b.midX() + c * (radius - 1), b.midY() + s * (radius - 1)));
        context.setStrokeColor(base.withAlpha(base.alpha() * alpha));
        context.strokePath(spoke);
    }
    context.restore();
}

} // namespace platform
