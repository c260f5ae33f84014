/*
 * Holds the installed provider of read-later sign-in and account screens in a slot picked by its
 * pointer type; shared() is null until setShared() has run.
 */
#include "settings/TSReadLaterScreens.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSReadLaterScreensSlot = std::shared_ptr<TSReadLaterScreens>;
} // namespace

TSReadLaterScreens::~TSReadLaterScreens() = default;

std::shared_ptr<TSReadLaterScreens> TSReadLaterScreens::shared()
{
    return platform::installedSlot<TSReadLaterScreensSlot>().get();
}

void TSReadLaterScreens::setShared(std::shared_ptr<TSReadLaterScreens> screens)
{
    platform::installedSlot<TSReadLaterScreensSlot>().set(std::move(screens));
}
