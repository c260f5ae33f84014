#pragma once

#include "platform/ui/WebViewCookieJar.h"

namespace platform {

// The web engine's cookie store (the default profile's), which every page shares. Does nothing
// while the engine cannot run in this process.
class WebEngineCookieJar final : public WebViewCookieJar {
public:
    void setCookie(const HTTPCookie& cookie) override;
    void deleteCookie(const HTTPCookie& cookie) override;
};

} // namespace platform
