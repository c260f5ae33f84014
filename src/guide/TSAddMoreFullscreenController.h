#pragma once

#include "platform/base/Action.h"
#include "platform/base/Object.h"

#include <memory>

namespace platform {
class Control;
class View;
class ViewController;
} // namespace platform
class TSAddMoreFullscreenController;
class TSBoundedInteractionIgnoring;

// Sent to the ribbon button that opened the drawer: it slides aside as the drawer comes in and back
// as the drawer goes.
inline constexpr platform::Action<void(bool)> kTSSlideRibbonLeftAnimated { "slideRibbonLeftAnimated:" };
inline constexpr platform::Action<void(bool)> kTSSlideRibbonRightAnimated { "slideRibbonRightAnimated:" };

// What the drawer presenter tells its owner, each optional, in this order.
class TSAddMoreFullscreenControllerDelegate {
public:
    virtual ~TSAddMoreFullscreenControllerDelegate() = default;
    virtual void addMoreFullscreenControllerWillShow(TSAddMoreFullscreenController&, bool /*animated*/) { }
    virtual void addMoreFullscreenControllerDidShow(TSAddMoreFullscreenController&, bool /*animated*/) { }
    virtual void addMoreFullscreenControllerWillHide(TSAddMoreFullscreenController&, bool /*animated*/) { }
    virtual void addMoreFullscreenControllerDidHide(TSAddMoreFullscreenController&, bool /*animated*/) { }
};

// Presents a controller as a drawer that slides in over a host view from one side, above a dark
// veil that hides it again when touched. It owns the views it adds for one showing and keeps
// nothing of them once the drawer is hidden. Each showing counts as a visit to the content guide in
// the usage records. Main thread.
class TSAddMoreFullscreenController : public platform::Object {
public:
    TSAddMoreFullscreenController();
    ~TSAddMoreFullscreenController() override;
    QString className() const override { return QStringLiteral("TSAddMoreFullscreenController"); }

    static constexpr float kVeilAlpha = 0.5f;
    static constexpr float kBounceStripWidth = 100;
    // The ribbon button starts back this far into an animated hide.
    static constexpr double kRibbonReturnFraction = 0.85;

    std::shared_ptr<TSAddMoreFullscreenControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAddMoreFullscreenControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    double toggleAnimationDuration() const { return toggleAnimationDuration_; }
    void setToggleAnimationDuration(double seconds) { toggleAnimationDuration_ = seconds; }
    float originOffsetX() const { return originOffsetX_; }
    void setOriginOffsetX(float offset) { originOffsetX_ = offset; }
    float drawerWidth() const { return drawerWidth_; }
    void setDrawerWidth(float width) { drawerWidth_ = width; }
    bool showFromLeft() const { return showFromLeft_; }
    void setShowFromLeft(bool fromLeft) { showFromLeft_ = fromLeft; }
    // Slid aside while the drawer shows (it answers the two slide actions above).
    const std::shared_ptr<platform::View>& ribbonButton() const { return ribbonButton_; }
    void setRibbonButton(std::shared_ptr<platform::View> button) { ribbonButton_ = std::move(button); }
    const std::shared_ptr<platform::ViewController>& addMoreViewController() const { return controller_; }
    const std::shared_ptr<platform::View>& fullscreenView() const { return fullscreenView_; }
    const std::shared_ptr<platform::Control>& grayOverlayView() const { return overlay_; }
    // The drawer's edge shadow, hanging outside its inner edge.
    const std::shared_ptr<platform::View>& sidebarShadowView() const { return shadow_; }
    // While the screen reader runs: an element over the uncovered area that closes the guide.
    const std::shared_ptr<platform::Control>& accessibilityDismissView() const
    {
        return accessibilityDismiss_;
    }
    bool isVisible() const { return fullscreenView_ != nullptr; }
    bool isHiding() const { return hiding_; }

    void showAddMoreViewController(const std::shared_ptr<platform::ViewController>& controller,
        const std::shared_ptr<platform::View>& inView, bool animated);
    void hideAddMoreViewControllerAnimated(bool animated);

private:
    std::weak_ptr<TSAddMoreFullscreenControllerDelegate> delegate_;
    double toggleAnimationDuration_ = 0.25;
    float originOffsetX_ = 0;
    float drawerWidth_ = 0;
    bool showFromLeft_ = false;
    bool hiding_ = false;
    std::shared_ptr<platform::View> ribbonButton_;
    std::shared_ptr<platform::ViewController> controller_;
    std::shared_ptr<platform::View> fullscreenView_;
    std::shared_ptr<platform::Control> overlay_;
    std::shared_ptr<platform::View> shadow_;
    std::shared_ptr<platform::View> bounceStrip_;
    std::shared_ptr<platform::Control> accessibilityDismiss_;
    std::shared_ptr<TSBoundedInteractionIgnoring> ignoring_;
};
