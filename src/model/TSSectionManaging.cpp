#include "model/TSSectionManaging.h"

#include <mutex>

namespace {
std::mutex managerMutex;
std::shared_ptr<TSSectionManaging> installedManager;
} // namespace

TSSectionManaging::~TSSectionManaging() = default;

std::shared_ptr<TSSectionManaging> TSSectionManaging::shared()
{
    std::lock_guard lock(managerMutex);
    return installedManager;
}

void TSSectionManaging::setShared(std::shared_ptr<TSSectionManaging> manager)
{
    std::lock_guard lock(managerMutex);
    installedManager = std::move(manager);
}
