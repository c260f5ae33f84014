#pragma once

#include "platform/base/URL.h"

#include <memory>

// The browser step of a sign-in: opens a service's authorization page outside the application. The
// service sends the user back through the application's URL scheme, and the application hands that
// address to the sign-on controller that asked. The host application installs the system browser;
// tests install a fake. Without one no sign-in page can open. Main thread.
class TSWebAuthenticationBrowser {
public:
    virtual ~TSWebAuthenticationBrowser();
    // Whether the page could be opened.
    virtual bool openAuthorizationURL(const platform::URL& url) = 0;

    static std::shared_ptr<TSWebAuthenticationBrowser> shared();
    static void setShared(std::shared_ptr<TSWebAuthenticationBrowser> browser);
};
