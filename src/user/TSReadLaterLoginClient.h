#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

// The read-later service's login client (Pocket, "readitlater"): forget a stored login, log in (its
// page in the browser, answered through the application's URL scheme) and read the access token
// the login brought. Installed by the host application; without one no read-later login can start.
// Main thread.
class TSReadLaterLoginClient {
public:
    using Completion = std::function<void(const platform::ErrorPtr& error)>;

    virtual ~TSReadLaterLoginClient();

    virtual void logout() = 0;
    virtual void login(Completion completion) = 0;
    // The token of the last login; empty when there is none.
    virtual QString accessToken() const = 0;
    // Whether the service's own application, which signs in for it, is on this device.
    virtual bool isServiceApplicationInstalled() const { return false; }
    // Whether the address was the answer of the login page.
    virtual bool handleOpenURL(const platform::URL& /*url*/) { return false; }

    static std::shared_ptr<TSReadLaterLoginClient> shared();
    static void setShared(std::shared_ptr<TSReadLaterLoginClient> client);
};
