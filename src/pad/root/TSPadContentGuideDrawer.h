#pragma once

#include <functional>
#include <memory>

namespace platform {
class View;
class ViewController;
} // namespace platform

// The drawer the content guide slides in from, over the page area.
class TSPadContentGuideDrawer {
public:
    virtual ~TSPadContentGuideDrawer() = default;

    // Told once the drawer has slid in, and once it has slid out.
    using ShowHideHandler = std::function<void(TSPadContentGuideDrawer& drawer, bool animated)>;
    virtual void setHandlers(ShowHideHandler didShow, ShowHideHandler didHide) = 0;

    virtual bool isVisible() const = 0;
    virtual void setShowFromLeft(bool fromLeft) = 0;
    virtual void setRibbonButton(const std::shared_ptr<platform::View>& button) = 0;
    virtual void setDrawerWidth(float width) = 0;
    virtual void showAddMoreViewController(const std::shared_ptr<platform::ViewController>& controller,
        const std::shared_ptr<platform::View>& inView, bool animated)
        = 0;
    virtual void hideAddMoreViewControllerAnimated(bool animated) = 0;
    // The view the drawer puts over the page area while it shows (veil and drawer); null otherwise.
    virtual std::shared_ptr<platform::View> fullscreenView() const = 0;
};
