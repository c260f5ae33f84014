#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <memory>

namespace platform {
class Control;
class ViewController;
} // namespace platform

// What the phone root's web pages (TSNanoRootWeb) need of the root: where a link that is no web page
// goes, the modal screens a page is presented among, the item actions and the flip into a magazine of
// a page's buttons, and the audio link's player. The root implements it once and owns the web pages,
// which keep the host by reference. Main thread.
class TSNanoRootWebHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootWebHost() = default;

    virtual void openURLFromInside(const platform::URL& url) = 0;
    virtual bool isInStoreDemoMode() const = 0;
    virtual void showInStoreInfo() = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    virtual std::shared_ptr<platform::ViewController> topModalViewController() const = 0;
    virtual void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;
    virtual void dismissNestedModalViewControllerAnimated(bool animated) = 0;
    virtual void actionButtonTapped(platform::Control* sender) = 0;
    virtual void webViewPickButtonTapped(const platform::URL& displayedURL) = 0;
    // The usage log's web page events: ended when the page closes, begun again when it goes on.
    virtual void finishWebViewUsageEventLogging() = 0;
    virtual void webPageDidNavigateToURLString(const QString& urlString) = 0;
};
