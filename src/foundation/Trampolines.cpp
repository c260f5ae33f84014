#include "foundation/Trampolines.h"

#include "foundation/TSViewBlockAnimationHooks.h"

#include <mutex>

namespace {
std::mutex& hooksMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<TSViewAnimationHooks>& hooksSlot()
{
    static std::shared_ptr<TSViewAnimationHooks> hooks = std::make_shared<TSViewBlockAnimationHooks>();
    return hooks;
}
} // namespace

TSViewAnimationHooks::~TSViewAnimationHooks() = default;

std::shared_ptr<TSViewAnimationHooks> TSViewAnimationHooks::installed()
{
    std::lock_guard lock(hooksMutex());
    return hooksSlot();
}

void TSViewAnimationHooks::install(std::shared_ptr<TSViewAnimationHooks> hooks)
{
    std::lock_guard lock(hooksMutex());
    hooksSlot() = hooks ? std::move(hooks) : std::make_shared<TSViewBlockAnimationHooks>();
}
