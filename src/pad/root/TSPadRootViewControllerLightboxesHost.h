/*
 * Gives the lightbox code its way into the tablet root through an adapter rather than through the
 * root class itself. The adapter takes the root by reference when it is built, and its public
 * functions after the constructor override virtual ones inherited from its two host bases. The
 * class adds no state beyond that reference, so questions such as whether a popover is visible
 * have nothing stored here to answer from.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadRootLightboxesHost.h"

// A forward declaration is enough while this header only names the root by reference; a member
// function defined inline here would need the full class.
class TSPadRootViewController;

// The tablet root as its lightboxes and flip-into-magazine picker see it: the common root's
// magazine handling, the root popover and modal presentation. Kept by the root for its whole life.
// Main thread.
class TSPadRootViewControllerLightboxesHost : public TSPadRootLightboxesHost,
                                              public TSPadRootViewControllerStateHost {
public:
    explicit TSPadRootViewControllerLightboxesHost(TSPadRootViewController& root);

    bool shouldShowWelcomeLightbox() const override;
    void presentLightboxViewController(const std::shared_ptr<platform::ViewController>& lightbox) override;
    void setFirstLaunchLightboxAlreadyShown() override;
    void firstFlipLightboxDidTapButton(TSLightboxViewControlling&, const QString&) override;
    void dismissModalViewControllerAnimated(std::function<void()> completion) override;
    void presentTessaryAccountSetupViewWithContextString(
        const QString& context, const QString& lightboxIdentifier) override;
    void prepareToShowQuickPickUIWithIsFromPasteboard(bool fromPasteboard) override;
    bool needsShortURLBeforeQuickPick(const std::shared_ptr<TSItem>&, std::function<void()>) override;
    bool powerFlipUIEnabled() const override;
    void showFlipItemViewControllerForItem(const std::shared_ptr<TSItem>&) override;
    std::shared_ptr<platform::ViewController> makeQuickPickViewController(
        const std::shared_ptr<TSItem>& item) override;
    bool userHasNoMagazines() const override;
    FirstFlipLightbox makeFirstFlipLightbox() override;
    bool isPopoverVisible() const override;
    void flipPopoverToViewController(const std::shared_ptr<platform::ViewController>& controller) override;
    void showPopoverForViewController(const std::shared_ptr<platform::ViewController>& controller,
        platform::Rect rect, const std::shared_ptr<platform::View>& inView,
        std::uint32_t permittedArrowDirections) override;
    bool shouldShowFirstFlipMagazinesHint() const override;
    void setShouldShowFirstFlipMagazinesHint(bool show) override;
    void showFirstFlipMagazinesHintOnSelectedPage() override;
    void uncacheAllPageViews() override;

private:
    // A reference does not keep the root alive and cannot be pointed at another one, so nothing
    // may call through this object once the root is gone.
    TSPadRootViewController& root_;
};
