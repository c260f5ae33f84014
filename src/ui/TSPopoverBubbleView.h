#pragma once

#include "platform/graphics/Path.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSView.h"

namespace platform {
class TapGestureRecognizer;
}

class TSPopoverBubbleView;

class TSPopoverBubbleViewDelegate {
public:
    virtual ~TSPopoverBubbleViewDelegate() = default;
    virtual void popoverBubbleViewDismissPopover(TSPopoverBubbleView& view, bool animated) = 0;
};

// Popover arrow directions, the platform's bits: up 1 (the bubble below the target), down 2 (above),
// left 4 (to the right), right 8 (to the left), any 15.
enum TSPopoverArrowDirection : std::uint32_t {
    TSPopoverArrowDirectionUp = 1,
    TSPopoverArrowDirectionDown = 2,
    TSPopoverArrowDirectionLeft = 4,
    TSPopoverArrowDirectionRight = 8,
    TSPopoverArrowDirectionAny = 15,
};

// The bubble of a popover: a rounded rectangle in the bubble colour with a triangular arrow and a
// soft shadow, holding the content view clipped to the rectangle. The view is larger than the
// visible bubble by a 13-point margin on every side, where the arrow is drawn; a tap in that margin
// asks to dismiss. Made with create().
class TSPopoverBubbleView : public TSView, public platform::GestureRecognizerDelegate {
public:
    static std::shared_ptr<TSPopoverBubbleView> create(const platform::Rect& frame = platform::Rect());
    explicit TSPopoverBubbleView(const platform::Rect& frame = platform::Rect());
    ~TSPopoverBubbleView() override;

    static constexpr float bubbleContentInset() { return 13; }
    // 3 on a phone, 5 on a tablet.
    static float bubbleCornerRadius();
    static constexpr float kArrowBaseWidth = 24;

    std::optional<platform::Color> bubbleColor() const { return bubbleColor_; }
    void setBubbleColor(std::optional<platform::Color> color);
    std::optional<platform::Color> bubbleTriangleColor() const { return bubbleTriangleColor_; }
    void setBubbleTriangleColor(std::optional<platform::Color> color);
    std::uint32_t arrowDirection() const { return arrowDirection_; }
    void setArrowDirection(std::uint32_t direction);
    platform::Point triangleTipPoint() const { return triangleTipPoint_; }
    void setTriangleTipPoint(platform::Point point);
    platform::EdgeInsets bubbleEdgeInsets() const { return bubbleEdgeInsets_; }
    void setBubbleEdgeInsets(const platform::EdgeInsets& insets);
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<platform::View> view);
    void setDelegate(TSPopoverBubbleViewDelegate* delegate) { delegate_ = delegate; }

    static platform::Rect bubbleFrameWithRect(const platform::Rect& rect);
    platform::Rect bubbleFrame() const { return bubbleFrameWithRect(bounds()); }
    static platform::Path bubblePathWithRect(const platform::Rect& rect);
    platform::Path bubblePath() const { return bubblePathWithRect(bounds()); }
    platform::Path trianglePath() const;
    std::optional<platform::Color> inferredTriangleColor() const;
    static bool shouldDrawArrowWithColor(const std::optional<platform::Color>& color);
    platform::Path combinedPathWithRect(const platform::Rect& rect) const;
    platform::Path combinedPath() const { return combinedPathWithRect(bounds()); }

    // Moves to the frame over the duration, the shadow path following.
    void animateFrame(const platform::Rect& frame, double duration);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;
    void layoutSubviews() override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    void handleTap();

private:
    void install();

    std::optional<platform::Color> bubbleColor_;
    std::optional<platform::Color> bubbleTriangleColor_;
    std::uint32_t arrowDirection_ = 0;
    platform::Point triangleTipPoint_;
    platform::EdgeInsets bubbleEdgeInsets_;
    std::shared_ptr<platform::View> contentView_;
    TSPopoverBubbleViewDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::TapGestureRecognizer> tapgr_;
};
