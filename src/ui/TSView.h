#pragma once

#include "platform/base/Object.h"
#include "platform/ui/View.h"

#include <memory>

// The base of the system's own views. It adds to the platform's view a touch area that may reach
// beyond the bounds (hit outsets), a hook for subclasses when the size changes, and a slot in
// which a caller hangs any object. Main thread only; made with std::make_shared.
class TSView : public platform::View {
public:
    explicit TSView(const platform::Rect& frame = platform::Rect());
    ~TSView() override;

    // How far the touch area reaches beyond each side of the bounds; positive values enlarge it.
    platform::EdgeInsets hitOutsets() const { return hitOutsets_; }
    void setHitOutsets(const platform::EdgeInsets& outsets);
    // The bounds grown by the outsets.
    platform::Rect adjustedRect() const;

    // Offer touches outside this view's bounds to the subviews, so that their own outsets work
    // where they stick out of this view.
    bool allowSubviewHitOutsetsOutsideBounds() const { return allowSubviewHitOutsetsOutsideBounds_; }
    void setAllowSubviewHitOutsetsOutsideBounds(bool on) { allowSubviewHitOutsetsOutsideBounds_ = on; }

    const std::shared_ptr<platform::Object>& context() const { return context_; }
    void setContext(std::shared_ptr<platform::Object> context) { context_ = std::move(context); }

    platform::View* hitTest(platform::Point point, const platform::Event* event) override;
    void setFrame(const platform::Rect& frame) override;
    void setBounds(const platform::Rect& bounds) override;

    // Called once after a change of width or height (never for a move alone).
    virtual void sizeDidChange() { }
    // Shows the enlarged touch area while the debug setting asks for it.
    void layoutDebugHitViewIfNecessary();

private:
    platform::EdgeInsets hitOutsets_;
    bool allowSubviewHitOutsetsOutsideBounds_ = false;
    std::shared_ptr<platform::Object> context_;
    std::shared_ptr<platform::View> debugHitView_;
};

// Whether a view may claim touches by itself at all: it takes interaction, is shown and not (nearly)
// transparent. The outset hit tests of our views and buttons ask it.
bool TSViewCanClaimTouches(const platform::View& view);
