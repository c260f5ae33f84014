#include "foundation/Trampolines.h"

#include "foundation/TSViewBlockAnimationHooks.h"

#include "platform/base/InstalledSlot.h"

namespace {
using HooksSlot = std::shared_ptr<TSViewAnimationHooks>;
} // namespace

TSViewAnimationHooks::~TSViewAnimationHooks() = default;

std::shared_ptr<TSViewAnimationHooks> TSViewAnimationHooks::installed()
{
    return platform::installedSlot<HooksSlot>().getOrInstall(
        [] { return std::make_shared<TSViewBlockAnimationHooks>(); });
}

void TSViewAnimationHooks::install(std::shared_ptr<TSViewAnimationHooks> hooks)
{
    platform::installedSlot<HooksSlot>().set(
        hooks ? std::move(hooks) : std::make_shared<TSViewBlockAnimationHooks>());
}
