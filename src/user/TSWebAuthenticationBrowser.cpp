#include "user/TSWebAuthenticationBrowser.h"

#include "platform/base/InstalledSlot.h"

namespace {
using Slot = std::shared_ptr<TSWebAuthenticationBrowser>;
}

TSWebAuthenticationBrowser::~TSWebAuthenticationBrowser() = default;

std::shared_ptr<TSWebAuthenticationBrowser> TSWebAuthenticationBrowser::shared()
{
    return platform::installedSlot<Slot>().get();
}

void TSWebAuthenticationBrowser::setShared(std::shared_ptr<TSWebAuthenticationBrowser> browser)
{
    platform::installedSlot<Slot>().set(std::move(browser));
}
