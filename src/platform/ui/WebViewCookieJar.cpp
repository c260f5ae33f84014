/*
 * Keeps the one cookie jar the process shares in an installed slot: setShared puts a jar there,
 * and shared hands out whatever the slot holds.
 */
#include "platform/ui/WebViewCookieJar.h"

#include "platform/base/InstalledSlot.h"

namespace platform {

namespace {
using WebViewCookieJarSlot = std::shared_ptr<WebViewCookieJar>;
}

WebViewCookieJar::~WebViewCookieJar() = default;

std::shared_ptr<WebViewCookieJar> WebViewCookieJar::shared()
{
    return installedSlot<WebViewCookieJarSlot>().get();
}

void WebViewCookieJar::setShared(std::shared_ptr<WebViewCookieJar> jar)
{
    installedSlot<WebViewCookieJarSlot>().set(std::move(jar));
}

} // namespace platform
