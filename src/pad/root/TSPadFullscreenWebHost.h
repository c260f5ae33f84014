#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSItemView;
class TSPadRootUsageEvents;
namespace platform {
class Image;
class View;
class ViewController;
} // namespace platform

// What the tablet root's full-screen web view asks of the root: where it goes, what is on screen
// under it, and whom to tell when it covers or uncovers the page.
class TSPadFullscreenWebHost : public virtual TSPadRootState {
public:
    virtual ~TSPadFullscreenWebHost() = default;

    // The root's view.
    virtual std::shared_ptr<platform::View> view() const = 0;
    // The page area in the root view's coordinates.
    virtual platform::Rect containerFrame() const = 0;
    // Whether the modal controller presented now is the own account's sign-in or sign-up screen.
    virtual bool isPresentingTessaryAccountLoginOrSignUp() const = 0;

    virtual std::uint32_t selectedPageIndex() const = 0;
    // Whether the selected page view is the cover.
    virtual bool isSelectedPageViewCover() const = 0;
    // The selected page view's answers when it has them.
    virtual void selectedPageViewWillHide() = 0;
    virtual void selectedPageViewWillShow() = 0;
    virtual void dismissAllPopoversAnimated(bool animated) = 0;
    // A screen over everything the root shows, modal ones included; it goes by dismissing itself.
    virtual void presentFullscreenViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;

    // The ad placement of what is read: the item's when one is open, else the section's.
    virtual void activeAdPlacementControllerDidNavigateAway() = 0;
    virtual void tryUpdateActiveAdPlacementControllerPageIndex() = 0;

    // The root's usage events (the web page's own events among them).
    virtual TSPadRootUsageEvents& usageEvents() = 0;

    // The e-mail of the current screen: the cover's picture; a snapshot of a page showing a section
    // cover; null otherwise.
    virtual std::shared_ptr<platform::Image> coverCaptureImage() const = 0;
    virtual std::shared_ptr<platform::Image> sectionCoverPageSnapshot() const = 0;
    // The cover hears of composers and sheets shown over it.
    virtual void coverWillShowActionSheetConfirmationAlertOrModalView() = 0;
    virtual void coverDidHideActionSheetConfirmationAlertOrModalView() = 0;
};
