/*
 * Keeps the installed provider of the own-account form in a slot picked by its pointer type;
 * callers of shared() have to handle null while nothing is installed.
 */
#include "settings/TSOwnAccountScreens.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSOwnAccountScreensSlot = std::shared_ptr<TSOwnAccountScreens>;
} // namespace

TSOwnAccountScreens::~TSOwnAccountScreens() = default;

std::shared_ptr<TSOwnAccountScreens> TSOwnAccountScreens::shared()
{
    return platform::installedSlot<TSOwnAccountScreensSlot>().get();
}

void TSOwnAccountScreens::setShared(std::shared_ptr<TSOwnAccountScreens> screens)
{
    platform::installedSlot<TSOwnAccountScreensSlot>().set(std::move(screens));
}
