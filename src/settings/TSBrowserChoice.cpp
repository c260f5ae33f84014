/*
 * Keeps the installed browser choice in a slot selected by the alias type, so getter and setter
 * must name the same alias to meet.
 */
#include "settings/TSBrowserChoice.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSBrowserChoiceSlot = std::shared_ptr<TSBrowserChoice>;
} // namespace

TSBrowserChoice::~TSBrowserChoice() = default;

std::shared_ptr<TSBrowserChoice> TSBrowserChoice::shared()
{
    return platform::installedSlot<TSBrowserChoiceSlot>().get();
}

void TSBrowserChoice::setShared(std::shared_ptr<TSBrowserChoice> choice)
{
    platform::installedSlot<TSBrowserChoiceSlot>().set(std::move(choice));
}
