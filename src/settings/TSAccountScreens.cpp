/*
 * Keeps the shared set of account screens in an installed slot: setShared fills or replaces it,
 * and shared returns what it holds, so installing must come before use.
 */
#include "settings/TSAccountScreens.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSAccountScreensSlot = std::shared_ptr<TSAccountScreens>;
} // namespace

TSOwnAccountScreensOutcome::~TSOwnAccountScreensOutcome() = default;

TSAccountScreens::~TSAccountScreens() = default;

std::shared_ptr<TSAccountScreens> TSAccountScreens::shared()
{
    return platform::installedSlot<TSAccountScreensSlot>().get();
}

void TSAccountScreens::setShared(std::shared_ptr<TSAccountScreens> screens)
{
    platform::installedSlot<TSAccountScreensSlot>().set(std::move(screens));
}
