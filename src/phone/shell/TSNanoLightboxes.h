#pragma once

#include "notifications/TSLightboxViewControllerDelegate.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <functional>
#include <memory>

class TSNanoLightboxesHost;
namespace platform {
class View;
class ViewController;
} // namespace platform

// The phone root's own lightbox: at most one, a child of the root over a dimming veil, sliding up
// from below the screen to its middle and back down again (always animated in, 0.3 s). The welcome
// lightbox comes this way when it is due; its buttons turn its pages, lead to the sign-up or close it.
// The first-flip hints on the top timeline's header come from here too. Made with create(); the root
// owns it. Main thread.
class TSNanoLightboxes : public platform::Object, public TSLightboxViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoLightboxes>;
    static constexpr float kWidth = 276;
    static constexpr float kHeight = 350;
    static constexpr double kDuration = 0.3;

    static std::shared_ptr<TSNanoLightboxes> create(TSNanoLightboxesHost& host);
    TSNanoLightboxes(Key, TSNanoLightboxesHost& host);
    ~TSNanoLightboxes() override;
    QString className() const override { return QStringLiteral("TSNanoLightboxes"); }

    // The welcome lightbox, when the common root says it is due; true when it was shown.
    bool tryShowFirstLaunchLightbox();
    // The first magazine is made: the drawer and the guide, where magazines are found, say so. The
    // hint stays due until a timeline is on top to show it.
    void showFirstFlipMagazinesHint();
    // Offers the first-flip hints on the top timeline's header when they are due.
    void tryShowFirstFlipMagazinesHint();
    void presentLightboxViewController(
        const std::shared_ptr<platform::ViewController>& lightbox, bool animated);
    void presentLightboxViewController(
        const std::shared_ptr<platform::ViewController>& lightbox, bool animated, float width, float height);
    // Nothing, and no completion, when no lightbox is shown.
    void dismissLightboxViewControllerAnimated(bool animated, std::function<void()> completion = {});
    const std::shared_ptr<platform::ViewController>& presentedLightboxViewController() const
    {
        return customPresentedViewController_;
    }
    platform::View* fullscreenOverlayView() const { return fullscreenOverlayView_.get(); }

    std::shared_ptr<platform::ViewController> customViewControllerForIdentifier(
        TSLightboxViewController& lightbox, const QString& identifier) override;
    void lightboxViewControllerDidTapButtonWithTitle(
        TSLightboxViewController& lightbox, const QString& titleKey) override;

private:
    TSNanoLightboxesHost& host_;
    std::shared_ptr<platform::ViewController> customPresentedViewController_;
    std::shared_ptr<platform::View> fullscreenOverlayView_;
};
