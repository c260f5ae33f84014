/*
 * Keeps a count, its cap, a bubble color and a margin choice beside the label's own state, for the
 * overridden sizing and drawing. The setters for cap, color and margin only store their value:
 * they request neither a redraw nor a new layout.
 */
#pragma once

#include "platform/ui/Label.h"

// An unread count in a rounded bubble, capped at a maximum shown with a plus sign.
class TSUnreadCountBubbleLabel : public platform::Label {
public:
    explicit TSUnreadCountBubbleLabel(const platform::Rect& frame = platform::Rect());

    std::uint32_t unreadCount() const { return unreadCount_; }
    void setUnreadCount(std::uint32_t count);
    std::uint32_t maxUnreadCount() const { return maxUnreadCount_; }
    void setMaxUnreadCount(std::uint32_t count) { maxUnreadCount_ = count; }
    platform::Color bubbleColor() const { return bubbleColor_; }
    void setBubbleColor(const platform::Color& color) { bubbleColor_ = color; }
    bool shouldUseLessHorizontalMargin() const { return lessMargin_; }
    void setShouldUseLessHorizontalMargin(bool on) { lessMargin_ = on; }

    platform::Size sizeThatFits(platform::Size size) const override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::uint32_t unreadCount_ = 0;
    // 2^31 - 1, the largest signed 32-bit value, though the field is unsigned.
    std::uint32_t maxUnreadCount_ = 2147483647u;
    platform::Color bubbleColor_;
    bool lessMargin_ = false;
};
