#pragma once

#include "ui/TSAccessibleControl.h"
#include "ui/TSPopoverBubbleView.h"

class TSPopoverView;

class TSPopoverViewDelegate {
public:
    virtual ~TSPopoverViewDelegate() = default;
    virtual void popoverViewDismissPopover(TSPopoverView& view, bool animated) = 0;
};

// The full-screen view of a popover: a dimming overlay that dismisses when tapped and, above it, a
// view with a 3-D perspective that carries the bubble. No touch passes through to what lies below.
class TSPopoverView : public platform::View, public TSPopoverBubbleViewDelegate {
public:
    // The factory the popover controller uses: sized to the screen, with its bubble.
    static std::shared_ptr<TSPopoverView> popoverView();
    explicit TSPopoverView(const platform::Rect& frame = platform::Rect());
    ~TSPopoverView() override;

    const std::shared_ptr<TSPopoverBubbleView>& popoverBubble() const { return popoverBubble_; }
    // The overlay's colour, read when the overlay is made at the first layout; none means the
    // standard dimming.
    std::optional<platform::Color> overlayColor() const { return overlayColor_; }
    void setOverlayColor(std::optional<platform::Color> color) { overlayColor_ = color; }
    void setDelegate(std::weak_ptr<TSPopoverViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<TSAccessibleControl>& overlayView() const { return overlayView_; }
    const std::shared_ptr<platform::View>& popoverBubbleTransformView() const { return transformView_; }

    // −20 from system 7 on (the overlay covers the status bar), else 0.
    static float topEdgeInset();
    void dismissPopover(bool animated);

    // For the screen reader: nothing behind the popover is reachable while it shows, and the
    // escape gesture closes it (animated).
    bool accessibilityViewIsModal() const { return true; }
    bool accessibilityPerformEscape() override;

    void layoutSubviews() override;
    platform::View* hitTest(platform::Point point, const platform::Event* event) override;
    void popoverBubbleViewDismissPopover(TSPopoverBubbleView& view, bool animated) override;

private:
    std::shared_ptr<TSPopoverBubbleView> popoverBubble_;
    std::optional<platform::Color> overlayColor_;
    std::weak_ptr<TSPopoverViewDelegate> delegate_;
    std::shared_ptr<TSAccessibleControl> overlayView_;
    std::shared_ptr<platform::View> transformView_;
};
