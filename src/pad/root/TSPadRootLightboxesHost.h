#pragma once

#include "pad/root/TSPadRootState.h"

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class TSItem;
class TSLightboxViewControlling;
namespace platform {
class View;
class ViewController;
} // namespace platform

// What the tablet root's lightboxes and flip-into-magazine picker ask of the root: the common root's handling
// they build on, the popover slot, and modal presentation.
class TSPadRootLightboxesHost : public virtual TSPadRootState {
public:
    virtual ~TSPadRootLightboxesHost() = default;

    // --- Lightboxes ---
    // The common root's rule for the welcome lightbox (a new account, a first launch of this version).
    virtual bool shouldShowWelcomeLightbox() const = 0;
    // Shows a lightbox over the pages, as a form sheet.
    virtual void presentLightboxViewController(const std::shared_ptr<platform::ViewController>& lightbox) = 0;
    virtual void setFirstLaunchLightboxAlreadyShown() = 0;
    // The common root's handling of the first-flip lightbox's buttons.
    virtual void firstFlipLightboxDidTapButton(
        TSLightboxViewControlling& lightbox, const QString& buttonIdentifier)
        = 0;
    virtual void dismissModalViewControllerAnimated(std::function<void()> completion) = 0;
    virtual void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier)
        = 0;

    // --- The flip-into-magazine picker ---
    virtual void prepareToShowQuickPickUIWithIsFromPasteboard(bool fromPasteboard) = 0;
    // True when the item first needs a short address; `retry` runs once it has one.
    virtual bool needsShortURLBeforeQuickPick(
        const std::shared_ptr<TSItem>& item, std::function<void()> retry)
        = 0;
    virtual bool powerFlipUIEnabled() const = 0; // the user default "PowerFlipUI"
    virtual void showFlipItemViewControllerForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual std::shared_ptr<platform::ViewController> makeQuickPickViewController(
        const std::shared_ptr<TSItem>& item)
        = 0;
    // No magazines of the user's own and none offered by default.
    virtual bool userHasNoMagazines() const = 0;
    // The first-flip lightbox with its condensed create-magazine form, inside its navigation
    // controller; the lightbox's logging started.
    struct FirstFlipLightbox {
        std::shared_ptr<TSLightboxViewControlling> lightbox;
        std::shared_ptr<platform::ViewController> controller;
        // The magazine form's own stack, the lightbox's custom page; null when the controller is
        // that stack.
        std::shared_ptr<platform::ViewController> form;
    };
    virtual FirstFlipLightbox makeFirstFlipLightbox() = 0;
    virtual bool isPopoverVisible() const = 0;
    virtual void flipPopoverToViewController(const std::shared_ptr<platform::ViewController>& controller) = 0;
    virtual void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& controller,
        platform::Rect rect, const std::shared_ptr<platform::View>& inView,
        std::uint32_t permittedArrowDirections)
        = 0;

    // --- Hints and magazines ---
    virtual bool shouldShowFirstFlipMagazinesHint() const = 0;
    virtual void setShouldShowFirstFlipMagazinesHint(bool show) = 0;
    virtual void showFirstFlipMagazinesHintOnSelectedPage() = 0;
    virtual void uncacheAllPageViews() = 0;
};
