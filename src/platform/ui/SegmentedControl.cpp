/*
 * Draws a row of segments and turns touches on them into a selection. Layout is not stored:
 * drawing and hit testing both derive each segment's rectangle from the current bounds and the
 * segment widths, so they agree. A touch moves only the pressed index while it is down; the
 * selected index changes when it ends on the segment that is still pressed, and only then is a
 * value-changed event sent. Setters that take an index ignore one out of range, and edits to the
 * segment list keep the selection on the same segment.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Touch.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace platform {

// Sizes the control to its items after construction; the constructor itself does not size it.
std::shared_ptr<SegmentedControl> SegmentedControl::create(const QStringList& items)
{
    auto control = std::make_shared<SegmentedControl>(items);
    control->sizeToFit();
    return control;
}

SegmentedControl::SegmentedControl(const QStringList& items)
{
    // Each segment starts enabled, without an image and with width 0, which means it takes a share
    // of the free space.
    for (const QString& title : items)
        segments_.push_back({ title, nullptr, true, 0 });
    // Segment rectangles depend on the bounds, so a resize needs a fresh drawing, not a stretched
    // one.
    setContentMode(ViewContentMode::Redraw);
    setNeedsDisplay();
}

SegmentedControl::~SegmentedControl() = default;

std::shared_ptr<const Font> SegmentedControl::font() const
{
    return Font::systemFont(style_ == SegmentedControlStyle::Bar ? 13 : 15);
}

void SegmentedControl::insertSegmentWithTitle(const QString& title, std::int32_t index, bool /*animated*/)
{
    // An index past either end inserts at that end, so the iterator below is always valid.
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment { title, nullptr, true, 0 });
    // Follows the selected segment as it shifts right: with 2 selected, inserting at 1 or at 2
    // makes it 3.
    if (selected_ >= index)
        ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithImage(
    std::shared_ptr<Image> image, std::int32_t index, bool /*animated*/)
{
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment { QString(), std::move(image), true, 0 });
    if (selected_ >= index)
        ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeSegmentAtIndex(std::int32_t index, bool /*animated*/)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment leaves nothing selected. Removing an earlier one shifts the
    // selection: with 3 selected, removing 1 makes it 2.
    if (selected_ == index)
        selected_ = kNoSegment;
    else if (selected_ > index)
        --selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments()
{
    segments_.clear();
    selected_ = kNoSegment;
    setNeedsDisplay();
}

QString SegmentedControl::titleForSegmentAtIndex(std::int32_t index) const
{
    return (index >= 0 && index < numberOfSegments()) ? segments_[index].title : QString();
}

void SegmentedControl::setTitle(const QString& title, std::int32_t index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[index].title = title;
    // A segment shows either a title or an image, so setting one clears the other.
    segments_[index].image.reset();
    setNeedsDisplay();
}

std::shared_ptr<Image> SegmentedControl::imageForSegmentAtIndex(std::int32_t index) const
{
    return (index >= 0 && index < numberOfSegments()) ? segments_[index].image : nullptr;
}

void SegmentedControl::setImage(std::shared_ptr<Image> image, std::int32_t index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[index].image = std::move(image);
    segments_[index].title = QString();
    setNeedsDisplay();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(std::int32_t index) const
{
    return index >= 0 && index < numberOfSegments() && segments_[index].enabled;
}

void SegmentedControl::setEnabled(bool enabled, std::int32_t index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    segments_[index].enabled = enabled;
    setNeedsDisplay();
}

float SegmentedControl::widthForSegmentAtIndex(std::int32_t index) const
{
    return (index >= 0 && index < numberOfSegments()) ? segments_[index].width : 0;
}

void SegmentedControl::setWidth(float width, std::int32_t index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    // A negative width becomes 0, which returns the segment to sharing the free space.
    segments_[index].width = std::max(0.0f, width);
    setNeedsDisplay();
}

// An index out of range clears the selection. No event is sent from here; only a touch does that.
void SegmentedControl::setSelectedSegmentIndex(std::int32_t index)
{
    selected_ = (index >= 0 && index < numberOfSegments()) ? index : kNoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setSegmentedControlStyle(SegmentedControlStyle style)
{
    style_ = style;
    setNeedsDisplay();
}

// Explicit widths are taken first and the remaining width is split evenly among segments of width
// 0. With bounds 320 wide and widths 100, 0, 0, the share is 110 and segment 2 starts at 210. If
// the explicit widths use up the bounds, the share is 0.
Rect SegmentedControl::rectForSegmentAtIndex(std::int32_t index) const
{
    const Rect b = bounds();
    if (index < 0 || index >= numberOfSegments())
        return Rect();
    float fixed = 0;
    int shared = 0;
    for (const auto& segment : segments_) {
        if (segment.width > 0)
            fixed += segment.width;
        else
            ++shared;
    }
    const float share = shared > 0 ? std::max(0.0f, b.size.width - fixed) / shared : 0;
    float x = b.minX();
    for (std::int32_t i = 0; i < index; ++i)
        x += segments_[i].width > 0 ? segments_[i].width : share;
    const float width = segments_[index].width > 0 ? segments_[index].width : share;
    return Rect(x, b.minY(), width, b.size.height);
}

std::int32_t SegmentedControl::segmentAtPoint(Point point) const
{
    for (std::int32_t i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegmentAtIndex(i).contains(point))
            return i;
    }
    return kNoSegment;
}

Size SegmentedControl::sizeThatFits(Size /*size*/) const
{
    const QFontMetricsF metrics(font()->qFont());
    float widest = 0;
    for (const auto& segment : segments_) {
        const float w = segment.image ? segment.image->size().width
                                      : static_cast<float>(metrics.horizontalAdvance(segment.title));
        widest = std::max(widest, w);
    }
    const float height = style_ == SegmentedControlStyle::Bar ? 30 : 29;
    // Every segment is given the widest content plus 20 points: contents 40 and 60 wide give (60 +
    // 20) * 2 = 160. A control with no segments is measured as one, 20 wide.
    return Size(std::ceil((widest + 20) * std::max(1, numberOfSegments())), height);
}

void SegmentedControl::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    const Color tint = tintColor();
    // Half a point of inset keeps the one-point stroke, which is centred on its path, inside the
    // bounds.
    const Rect b = bounds().insetBy(0.5f, 0.5f);
    const Path outline = Path::roundedRect(b, 4);
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    const auto qFont = font()->qFont();
    for (std::int32_t i = 0; i < numberOfSegments(); ++i) {
        const Rect r = rectForSegmentAtIndex(i);
        const bool selected = i == selected_ || i == pressed_;
        context.save();
        // The clip rounds the outer corners of the fill. The restore below lifts it before the
        // content is drawn.
        context.clipToPath(outline);
        if (selected) {
            // A pressed segment that is not selected gets a faint tint; the selected one is filled
            // solid, pressed or not.
            context.setFillColor(i == pressed_ && i != selected_ ? tint.withAlpha(0.2f) : tint);
            context.fillRect(r);
        }
        context.restore();
        const bool enabled = isEnabled() && segments_[i].enabled;
        const Color textColor = (i == selected_) ? Color::white(1, 1) : tint;
        const auto& segment = segments_[i];
        if (segment.image) {
            const Size s = segment.image->size();
            context.drawImage(Rect(std::round(r.midX() - s.width / 2), std::round(r.midY() - s.height / 2),
                                  s.width, s.height),
                *segment.image);
        } else {
            context.drawWith([&](QPainter& painter) {
                painter.setFont(qFont);
                painter.setPen(textColor.withAlpha(enabled ? 1 : 0.4f).toQColor());
                painter.drawText(QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height), Qt::AlignCenter,
                    segment.title);
            });
        }
        // The divider sits on a segment's left edge, so the first has none.
        if (i > 0) {
            context.setFillColor(tint);
            context.fillRect(Rect(std::round(r.minX()), b.minY(), 1, b.size.height));
        }
    }
    // Stroked last so that fills and dividers do not cover the border.
    context.strokePath(outline);
}

bool SegmentedControl::beginTracking(const Touch& touch, const Event* /*event*/)
{
    const std::int32_t index = segmentAtPoint(touch.locationInView(this));
    // Returning false declines the touch, so a disabled segment never starts a press.
    if (index == kNoSegment || !segments_[index].enabled)
        return false;
    pressed_ = index;
    setNeedsDisplay();
    return true;
}

bool SegmentedControl::continueTracking(const Touch& touch, const Event* /*event*/)
{
    const std::int32_t index = segmentAtPoint(touch.locationInView(this));
    // Sliding off the control drops the highlight but tracking goes on, so sliding back restores
    // it.
    const std::int32_t pressed = isTouchInside() ? index : kNoSegment;
    if (pressed != pressed_) {
        pressed_ = pressed;
        setNeedsDisplay();
    }
    return true;
}

void SegmentedControl::endTracking(const Touch* touch, const Event* event)
{
    const std::int32_t landed = touch ? segmentAtPoint(touch->locationInView(this)) : kNoSegment;
    // The press is cleared before any action runs, so a handler sees the control at rest.
    const std::int32_t pressed = pressed_;
    pressed_ = kNoSegment;
    setNeedsDisplay();
    // A null touch counts as landing nowhere and changes nothing.
    if (landed == kNoSegment || landed != pressed || !segments_[landed].enabled)
        return;
    // A handler may drop the last outside reference; this one keeps the control alive until the
    // method returns.
    auto self = sharedFrom(this);
    if (momentary_) {
        // The tapped segment is the selection while the action runs, and only then.
        selected_ = landed;
        sendActionsForControlEvents(ControlEventValueChanged, event);
        selected_ = kNoSegment;
        return;
    }
    // Tapping the selected segment again sends no event, unlike in momentary mode, where each tap
    // does.
    if (landed == selected_)
        return;
    selected_ = landed;
    sendActionsForControlEvents(ControlEventValueChanged, event);
}

// Drops the highlight and leaves the selection as it was, with no value-changed event sent here.
void SegmentedControl::cancelTracking(const Event* event)
{
    pressed_ = kNoSegment;
    setNeedsDisplay();
    Control::cancelTracking(event);
}

} // namespace platform
