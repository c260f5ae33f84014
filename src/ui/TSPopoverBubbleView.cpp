/*
 * Draws a popover's bubble, arrow and shadow from its bounds, colours, arrow direction and tip
 * point. The paths are worked out from these on demand, so fill, shadow and touch test share one
 * bubble shape. layoutSubviews adds and places the content view, drawRect paints and refreshes the
 * shadow path, and animateFrame moves frame and shadow together. A tap outside the rounded
 * rectangle passes shouldReceiveTouch and reaches the delegate through handleTap.
 */
#include "ui/TSPopoverBubbleView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "ui/TSDeviceIdiom.h"

using platform::Color;
using platform::Path;
using platform::Point;
using platform::Rect;

namespace {
constexpr platform::GestureAction kBubbleHandleTap { "handleTap:" };
}

std::shared_ptr<TSPopoverBubbleView> TSPopoverBubbleView::create(const Rect& frame)
{
    auto view = std::make_shared<TSPopoverBubbleView>(frame);
    view->install();
    return view;
}

TSPopoverBubbleView::TSPopoverBubbleView(const Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(Color::clear());
    setOpaque(false);
    // drawRect works from the bounds, so a new size has to cause a redraw instead of stretching
    // the old picture.
    setContentMode(platform::ViewContentMode::Redraw);
    setAllowSubviewHitOutsetsOutsideBounds(true);
    handle(kBubbleHandleTap, [this](platform::GestureRecognizer&) { handleTap(); });
}

TSPopoverBubbleView::~TSPopoverBubbleView() = default;

// The target and delegate need an owning shared_ptr, so create() runs this after construction.
void TSPopoverBubbleView::install()
{
    auto self = sharedFrom(this);
    tapgr_ = std::make_shared<platform::TapGestureRecognizer>();
    tapgr_->addTarget(self, kBubbleHandleTap);
    tapgr_->setDelegate(self);
    tapgr_->setCancelsTouchesInView(false);
    addGestureRecognizer(tapgr_);
}

float TSPopoverBubbleView::bubbleCornerRadius()
{
    return TSIsPhoneIdiom() ? 3 : 5;
}

void TSPopoverBubbleView::setBubbleColor(std::optional<Color> color)
{
    if (color == bubbleColor_)
        return;
    bubbleColor_ = color;
    setNeedsDisplay();
}

void TSPopoverBubbleView::setBubbleTriangleColor(std::optional<Color> color)
{
    if (color == bubbleTriangleColor_)
        return;
    bubbleTriangleColor_ = color;
    setNeedsDisplay();
}

void TSPopoverBubbleView::setArrowDirection(std::uint32_t direction)
{
    arrowDirection_ = direction;
    setNeedsLayout();
}

void TSPopoverBubbleView::setTriangleTipPoint(Point point)
{
    triangleTipPoint_ = point;
    setNeedsLayout();
}

void TSPopoverBubbleView::setBubbleEdgeInsets(const platform::EdgeInsets& insets)
{
    bubbleEdgeInsets_ = insets;
    setNeedsLayout();
}

// Takes the old view out at once, while the new one is added at the next layout. Null leaves the
// bubble without content.
void TSPopoverBubbleView::setContentView(std::shared_ptr<platform::View> view)
{
    if (view == contentView_)
        return;
    if (contentView_ && contentView_->superview())
        contentView_->removeFromSuperview();
    contentView_ = std::move(view);
    setNeedsLayout();
}

// Bounds of 226 by 126 give a rectangle of 200 by 100 at (13, 13).
Rect TSPopoverBubbleView::bubbleFrameWithRect(const Rect& rect)
{
    return rect.insetBy(bubbleContentInset(), bubbleContentInset());
}

Path TSPopoverBubbleView::bubblePathWithRect(const Rect& rect)
{
    return Path::roundedRect(bubbleFrameWithRect(rect), bubbleCornerRadius());
}

// The base lies 13 from the tip, towards the bubble. An up arrow with its tip at (100, 0) gets
// base corners (112, 13) and (88, 13), on the rectangle's top edge; for a down arrow the offset is
// -13.
Path TSPopoverBubbleView::trianglePath() const
{
    const float depth = bubbleContentInset();
    const float halfBase = kArrowBaseWidth / 2;
    const bool sideways
        = arrowDirection_ == TSPopoverArrowDirectionLeft || arrowDirection_ == TSPopoverArrowDirectionRight;
    const float offset
        = (arrowDirection_ == TSPopoverArrowDirectionUp || arrowDirection_ == TSPopoverArrowDirectionLeft)
        ? depth
        : -depth;
    const Point tip = triangleTipPoint_;
    Path path;
    path.moveTo(tip);
    if (sideways) {
        path.lineTo(Point(tip.x + offset, tip.y + halfBase));
        path.lineTo(Point(tip.x + offset, tip.y - halfBase));
    } else {
        path.lineTo(Point(tip.x + halfBase, tip.y + offset));
        path.lineTo(Point(tip.x - halfBase, tip.y + offset));
    }
    path.closeSubpath();
    return path;
}

// An unset triangle colour falls back to the bubble's, so hiding the arrow of a coloured bubble
// takes a clear colour, not an unset one.
std::optional<Color> TSPopoverBubbleView::inferredTriangleColor() const
{
    return bubbleTriangleColor_ ? bubbleTriangleColor_ : bubbleColor_;
}

bool TSPopoverBubbleView::shouldDrawArrowWithColor(const std::optional<Color>& color)
{
    return color && color->alpha() > 0;
}

Path TSPopoverBubbleView::combinedPathWithRect(const Rect& rect) const
{
    Path path = bubblePathWithRect(rect);
    if (shouldDrawArrowWithColor(inferredTriangleColor()))
        path.addPath(trianglePath());
    return path;
}

void TSPopoverBubbleView::animateFrame(const Rect& frame, double duration)
{
    platform::Transaction::begin();
    // The start path reads the current bounds, so it has to be taken before setFrame changes them.
    auto shadow = platform::BasicAnimation::create(QStringLiteral("shadowPath"));
    shadow->setFromValue(platform::AnimatableValue(combinedPath()));
    // Shadow paths are in the view's own coordinates, hence the origin of 0 wherever the new frame
    // lies.
    shadow->setToValue(
        platform::AnimatableValue(combinedPathWithRect(Rect(0, 0, frame.size.width, frame.size.height))));
    shadow->setDuration(duration);
    shadow->setTimingFunction(platform::TimingFunction::easeInEaseOut());
    layer()->addAnimation(shadow, QStringLiteral("bubbleShadowAnimation"));
    platform::View::animate(duration, [this, frame] { setFrame(frame); });
    platform::Transaction::commit();
}

void TSPopoverBubbleView::drawRect(platform::GraphicsContext& context, const Rect& rect)
{
    TSView::drawRect(context, rect);
    layer()->setShadowPath(combinedPath());
    layer()->setShadowOpacity(0.3f);
    layer()->setShadowColor(Color::white(0));
    layer()->setShadowRadius(5);
    layer()->setShadowOffset(platform::Size(0, 2));
    if (bubbleColor_) {
        context.setFillColor(*bubbleColor_);
        context.fillPath(bubblePath());
    }
    const auto triangleColor = inferredTriangleColor();
    if (shouldDrawArrowWithColor(triangleColor)) {
        context.setFillColor(*triangleColor);
        context.fillPath(trianglePath());
    }
}

void TSPopoverBubbleView::layoutSubviews()
{
    TSView::layoutSubviews();
    if (!contentView_)
        return;
    if (!contentView_->isDescendantOfView(this))
        addSubview(contentView_);
    contentView_->setFrame(bubbleFrame().inset(bubbleEdgeInsets_));
    // The content gets the bubble's radius, so that its square corners do not cover the rounded
    // ones.
    contentView_->layer()->setCornerRadius(bubbleCornerRadius());
    contentView_->setClipsToBounds(true);
}

// Accepts touches for the view's own tap recogniser, provided they are neither on the content nor
// in the rounded rectangle. In bounds of 226 by 126, (5, 60) qualifies and (100, 60) does not. The
// arrow is not in the tested path, so a tap on it can dismiss too.
bool TSPopoverBubbleView::shouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    if (&recognizer != tapgr_.get())
        return false;
    const Point location = touch.locationInView(this);
    // The content is asked as well as the path, because one of its subviews may take touches
    // beyond the rectangle.
    platform::View* hit = TSView::hitTest(location, nullptr);
    const bool inContent = contentView_ && hit && hit->isDescendantOfView(contentView_.get());
    return !inContent && !bubblePath().contains(location);
}

// delegate_ is a plain pointer, so whoever sets it has to clear it or outlive the bubble.
void TSPopoverBubbleView::handleTap()
{
    if (delegate_)
        delegate_->popoverBubbleViewDismissPopover(*this, true);
}
