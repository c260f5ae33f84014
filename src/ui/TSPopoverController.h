#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/graphics/Font.h"
#include "platform/ui/InterfaceOrientation.h"
#include "ui/TSPopoverView.h"

namespace platform {
class ViewController;
}

class TSBoundedInteractionIgnoring;
class TSPopoverController;

// What a presenter may answer; each question has a default for presenters that do not care.
class TSPopoverControllerDelegate {
public:
    virtual ~TSPopoverControllerDelegate() = default;
    // The view to put the popover in; nullopt: the key window's root view.
    virtual std::optional<std::shared_ptr<platform::View>> tsPopoverControllerViewToPresentIn(
        TSPopoverController&)
    {
        return std::nullopt;
    }
    // NO keeps the popover up (to confirm the loss of unsent input first).
    virtual bool tsPopoverControllerShouldDismissPopover(TSPopoverController&) { return true; }
    virtual void tsPopoverControllerWillDismissPopover(TSPopoverController&) { }
    virtual void tsPopoverControllerDidDismissPopover(TSPopoverController&) { }
};

// What a content controller may answer or hear; a controller that is not one gets the defaults.
class TSPopoverContent {
public:
    virtual ~TSPopoverContent() = default;
    virtual std::optional<platform::Color> popoverOverlayColor() const { return std::nullopt; }
    virtual bool shouldRecalculatePopoverArrowDirection() const { return false; }
    // Asked when the placement finds no room: YES centres the bubble without an arrow.
    virtual bool forceFullScreen() const { return false; }
    virtual void setArrowDirection(std::uint32_t /*direction*/) { }
    virtual void setTriangleTipPoint(platform::Point /*point*/) { }
};

// The system's own popover: a content controller in a bubble whose arrow points at a rectangle of a
// view, over a dimmed screen. It places the bubble (arrow choice, clamping to the screen, keyboard)
// whenever the target, the content, the size, the orientation or the keyboard changes, can turn the
// bubble over to show another controller, and asks its presenter before it goes. Made with create().
class TSPopoverController : public platform::Object, public TSPopoverViewDelegate {
public:
    static std::shared_ptr<TSPopoverController> create(
        std::shared_ptr<platform::ViewController> contentViewController = nullptr);
    using Key = platform::ConstructionKey<TSPopoverController>;
    explicit TSPopoverController(Key);
    ~TSPopoverController() override;

    // The fonts of the navigation bars shown in popovers (a navigation controller as the content):
    // their titles and their buttons' titles; null keeps the bars' own. Set once at launch.
    static void setNavigationBarFonts(std::shared_ptr<const platform::Font> titleFont,
        std::shared_ptr<const platform::Font> buttonTitleFont);

    static constexpr float kArrowDepth = 13;
    static constexpr float kArrowBaseWidth = 24;
    static constexpr float kMinimumSize = 24;
    static constexpr double kPresentDuration = 0.25;
    static constexpr double kDismissDuration = 0.15;
    static constexpr double kFlipDuration = 0.5;

    void setDelegate(std::weak_ptr<TSPopoverControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ViewController>& contentViewController() const
    {
        return contentViewController_;
    }
    void setContentViewController(std::shared_ptr<platform::ViewController> controller);
    std::optional<platform::Color> bubbleColor() const;
    void setBubbleColor(std::optional<platform::Color> color);
    std::optional<platform::Color> bubbleTriangleColor() const { return bubbleTriangleColor_; }
    void setBubbleTriangleColor(std::optional<platform::Color> color);
    platform::EdgeInsets bubbleEdgeInsets() const { return bubbleEdgeInsets_; }
    void setBubbleEdgeInsets(const platform::EdgeInsets& insets);
    float bubbleEdgeOutset() const { return bubbleEdgeOutset_; }
    void setBubbleEdgeOutset(float outset) { bubbleEdgeOutset_ = outset; }
    std::uint32_t permittedArrowDirections() const { return permittedArrowDirections_; }
    void setPermittedArrowDirections(std::uint32_t directions);
    std::uint32_t popoverArrowDirection() const { return popoverView_->popoverBubble()->arrowDirection(); }
    platform::Size popoverContentSize() const { return popoverContentSize_; }
    bool isSizeRestricted() const { return sizeRestricted_; }
    void setPopoverContentSize(platform::Size size, bool animated = false);
    platform::Rect tappedRect() const { return tappedRect_; }
    void setTappedRect(const platform::Rect& rect, bool animated = false);
    bool isPopoverVisible() const { return popoverHasBeenDisplayed_; }
    const std::shared_ptr<TSPopoverView>& popoverView() const { return popoverView_; }
    const std::shared_ptr<platform::View>& hitView() const { return hitView_; }
    platform::Rect overlayTappedRect() const { return overlayTappedRect_; }
    platform::Rect bubbleFrame() const { return bubbleFrame_; }
    platform::Rect keyboardRect() const { return keyboardRect_; }
    float orientationBestScore() const { return orientationBestScore_; }
    static constexpr float orientationPadding() { return 12; }

    void presentPopover(const platform::Rect& rect, const std::shared_ptr<platform::View>& view,
        std::uint32_t permittedArrowDirections, bool animated);
    void presentPopover(
        const platform::Rect& rect, const std::shared_ptr<platform::View>& view, bool animated)
    {
        presentPopover(rect, view, TSPopoverArrowDirectionAny, animated);
    }
    void tryDismissPopover(bool animated) { tryDismissPopover(animated, false, kDismissDuration); }
    // Its owner is going away: the popover leaves the screen at once (also while it fades out),
    // telling no delegate.
    void dismissForEndingOwner();
    void tryDismissPopover(bool animated, bool forceDismiss, double duration);
    // Turns the bubble over like a card to show another controller; transition 2 turns from the right.
    void flipToViewController(
        const std::shared_ptr<platform::ViewController>& controller, std::int32_t transition);

    // Placement.
    void updateBubbleViewLayout(bool animated);
    void validateOverlayTappedRect();
    void resizeBubbleFrame();
    void calculateArrowDirection();
    bool validateBubbleLayout(bool animated);
    void layoutPopoverBubble();
    void layoutPopoverBubbleTriangle();
    platform::Point convertPointToBubbleFrame(platform::Point point) const;
    bool arrowDirectionIsPermitted(std::uint32_t direction) const
    {
        return (permittedArrowDirections_ & direction) != 0;
    }

    // Handlers of the device turning and of the keyboard's end frame (in the key window).
    void updateForNewOrientation();
    void keyboardWillChangeFrame(const platform::Rect& endFrameInWindow);

    void popoverViewDismissPopover(TSPopoverView& view, bool animated) override;

private:
    TSPopoverContent* content() const;
    void didFinishPresentation();
    void finishDismissing();

    std::weak_ptr<TSPopoverControllerDelegate> delegate_;
    std::shared_ptr<platform::ViewController> contentViewController_;
    std::optional<platform::Color> bubbleTriangleColor_;
    bool popoverHasBeenDisplayed_ = false;
    bool dismissing_ = false;
    std::uint32_t permittedArrowDirections_ = 0;
    platform::Size popoverContentSize_;
    bool sizeRestricted_ = false;
    platform::EdgeInsets bubbleEdgeInsets_;
    float bubbleEdgeOutset_ = 0;
    std::shared_ptr<TSPopoverView> popoverView_;
    std::shared_ptr<platform::View> hitView_;
    platform::Rect tappedRect_;
    platform::Rect overlayTappedRect_;
    platform::Rect bubbleFrame_;
    platform::Rect keyboardRect_;
    platform::InterfaceOrientation orientation_ = platform::InterfaceOrientation::Portrait;
    float orientationBestScore_ = 0;
    bool shouldRecalculateArrowDirection_ = false;
    std::shared_ptr<platform::View> tappedRectDebugView_;
    std::shared_ptr<TSBoundedInteractionIgnoring> presentingIgnoring_;
    platform::ObservationToken orientationToken_;
    platform::ObservationToken keyboardToken_;
};
