/*
 * Keeps the shared browser in a slot picked by its shared_ptr type. setShared moves ownership into
 * that slot and shared reads it back, so installation must precede the first sign-in.
 */
#include "user/TSWebAuthenticationBrowser.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSWebAuthenticationBrowserSlot = std::shared_ptr<TSWebAuthenticationBrowser>;
}

TSWebAuthenticationBrowser::~TSWebAuthenticationBrowser() = default;

std::shared_ptr<TSWebAuthenticationBrowser> TSWebAuthenticationBrowser::shared()
{
    return platform::installedSlot<TSWebAuthenticationBrowserSlot>().get();
}

void TSWebAuthenticationBrowser::setShared(std::shared_ptr<TSWebAuthenticationBrowser> browser)
{
    platform::installedSlot<TSWebAuthenticationBrowserSlot>().set(std::move(browser));
}
