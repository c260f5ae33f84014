#pragma once

#include "platform/base/CookieStorage.h"

#include <memory>

namespace platform {

// The cookie store of the web engine, which web pages read and write: the process's own store
// (CookieStorage) is the URL connection's, not the pages'. The application installs the engine's
// jar at start; without one, cookies given here go nowhere. Main thread.
class WebViewCookieJar {
public:
    virtual ~WebViewCookieJar();

    // Stores the cookie for every page afterwards, replacing one of the same name, domain and path.
    virtual void setCookie(const HTTPCookie& cookie) = 0;
    // Removes the cookie of that name, domain and path, if the engine holds one.
    virtual void deleteCookie(const HTTPCookie& cookie) = 0;

    // Null while none is installed.
    static std::shared_ptr<WebViewCookieJar> shared();
    static void setShared(std::shared_ptr<WebViewCookieJar> jar);
};

} // namespace platform
