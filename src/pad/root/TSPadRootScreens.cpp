/*
 * Keeps the installed set of screen makers in one slot and hands out a shared empty set while
 * there is none, so callers test the single maker they need and not the set.
 */
#include "TSPadRootScreens.h"

#include "TSPadRootViewController.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSPadRootScreensSlot = std::shared_ptr<const TSPadRootScreens>;
}

std::shared_ptr<const TSPadRootScreens> TSPadRootScreens::shared()
{
    if (auto screens = platform::installedSlot<TSPadRootScreensSlot>().get())
        return screens;
    static const auto none = std::make_shared<const TSPadRootScreens>();
    return none;
}

void TSPadRootScreens::setShared(std::shared_ptr<const TSPadRootScreens> screens)
{
    platform::installedSlot<TSPadRootScreensSlot>().set(std::move(screens));
}

void TSPadRootScreens::logMissing(std::string_view member)
{
    logDeclinedAnswer(member, TSPadRootViewController::declinedAnswers());
}
