#include "platform/ui/PageControl.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<PageControl> PageControl::create(const Rect& frame)
{
    return std::make_shared<PageControl>(frame);
}

PageControl::PageControl(const Rect& frame)
    : Control(frame)
{
    setContentMode(ViewContentMode::Redraw);
    setNeedsDisplay();
}

PageControl::~PageControl() = default;

void PageControl::setNumberOfPages(std::int32_t count)
{
    numberOfPages_ = std::max(0, count);
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(std::int32_t page)
{
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool on)
{
    hidesForSinglePage_ = on;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> color)
{
    pageIndicatorTintColor_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> color)
{
    currentPageIndicatorTintColor_ = color;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(std::int32_t count)
{
    count = std::max(0, count);
    const float width = count == 0 ? 0 : kDotSize + (count - 1) * kDotPitch;
    return Size(width, 37);
}

Size PageControl::sizeThatFits(Size /*size*/) const
{
    return sizeForNumberOfPages(numberOfPages_);
}

Rect PageControl::rectForDotAtIndex(std::int32_t index) const
{
    const Rect b = bounds();
    const float width = sizeForNumberOfPages(numberOfPages_).width;
    const float x = std::round(b.midX() - width / 2) + index * kDotPitch;
    return Rect(x, std::round(b.midY() - kDotSize / 2), kDotSize, kDotSize);
}

void PageControl::drawRect(GraphicsContext& context, const Rect& /*rect*/)
{
    if (hidesForSinglePage_ && numberOfPages_ <= 1)
        return;
    for (std::int32_t i = 0; i < numberOfPages_; ++i) {
        const Color color = i == currentPage_ ? currentPageIndicatorTintColor_.value_or(Color::white(1, 1))
                                              : pageIndicatorTintColor_.value_or(Color::white(1, 0.2f));
        context.setFillColor(color);
        context.fillPath(Path::oval(rectForDotAtIndex(i)));
    }
}

void PageControl::endTracking(const Touch* touch, const Event* event)
{
    Control::endTracking(touch, event);
    if (!touch || !isTouchInside() || numberOfPages_ == 0)
        return;
    const float x = touch->locationInView(this).x;
    const std::int32_t page
        = std::clamp(currentPage_ + (x < bounds().midX() ? -1 : 1), 0, numberOfPages_ - 1);
    if (page == currentPage_)
        return;
    auto self = sharedFrom(this);
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEventValueChanged, event);
}

} // namespace platform
