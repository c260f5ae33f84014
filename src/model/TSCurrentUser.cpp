#include "model/TSCurrentUser.h"

#include <mutex>

namespace {
std::mutex userMutex;
std::shared_ptr<TSCurrentUser> installedUser;
} // namespace

TSCurrentUser::~TSCurrentUser() = default;

std::shared_ptr<TSCurrentUser> TSCurrentUser::current()
{
    std::lock_guard lock(userMutex);
    return installedUser;
}

void TSCurrentUser::setCurrent(std::shared_ptr<TSCurrentUser> user)
{
    std::lock_guard lock(userMutex);
    installedUser = std::move(user);
}
