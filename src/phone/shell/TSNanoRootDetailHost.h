#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSAccount;
class TSNanoWebContainerViewControllerDelegate;
namespace platform {
class Control;
class ViewController;
} // namespace platform

// What the phone root's item detail (TSNanoRootDetail) needs of the root: where an item without a
// detail goes (its feed, its address), the contents drawer it closes, the sign-in and the item
// actions the detail's buttons ask for, and the modal web container that shows an item's HTML. The
// root implements it once and owns the detail, which keeps the host by reference. Main thread.
class TSNanoRootDetailHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootDetailHost() = default;

    virtual void showFeed(const std::shared_ptr<TSFeed>& feed, bool animated) = 0;
    virtual void openURLFromInside(const platform::URL& url) = 0;
    virtual void hideTOCDrawer() = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier)
        = 0;
    // The detail's web page buttons: the item's actions, the flip into a magazine.
    virtual void actionButtonTapped(platform::Control* sender) = 0;
    virtual void webViewPickButtonTapped(const platform::URL& displayedURL) = 0;
    // What a web container the root presents tells of itself.
    virtual std::shared_ptr<TSNanoWebContainerViewControllerDelegate> webContainerDelegate() = 0;
    virtual void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;
};
