#include "model/TSCurrentUser.h"

#include "foundation/StringUtility.h"
#include "model/TSItem.h"
#include "model/TSUserAccount.h"
#include "platform/base/RunLoop.h"

#include <mutex>

namespace {
std::mutex userMutex;
std::shared_ptr<TSCurrentUser> installedUser;
std::function<std::shared_ptr<TSCurrentUser>()> installedLoader;
} // namespace

TSCurrentUser::~TSCurrentUser() = default;

bool TSCurrentUser::isAuthorOfItem(const TSItem& item) const
{
    const auto account = accountWithName(item.serviceName());
    if (!account)
        return false;
    const QString authorID = item.authorID();
    if (!authorID.isEmpty() && isEqualToStringCaseInsensitive(authorID, account->userID()))
        return true;
    const QString username = item.authorUsername();
    return !username.isEmpty() && isEqualToStringCaseInsensitive(username, account->screenName());
}

bool TSCurrentUser::shouldShowItem(const std::shared_ptr<TSItem>&, const TSFeed&) const
{
    return true;
}

void TSCurrentUser::setUserId(std::uint32_t)
{
}

void TSCurrentUser::updateExperimentsWithDict(const platform::Value&)
{
}

void TSCurrentUser::addTOCSections(const std::vector<std::shared_ptr<TSSection>>&)
{
}

std::shared_ptr<TSCurrentUser> TSCurrentUser::current()
{
    std::function<std::shared_ptr<TSCurrentUser>()> loader;
    {
        std::lock_guard lock(userMutex);
        if (installedUser || !installedLoader || !platform::RunLoop::isMainThread())
            return installedUser;
        loader = installedLoader;
    }
    // Loading installs the new user itself, so the lock is not held across it.
    return loader();
}

void TSCurrentUser::setLoader(std::function<std::shared_ptr<TSCurrentUser>()> loader)
{
    std::lock_guard lock(userMutex);
    installedLoader = std::move(loader);
}

void TSCurrentUser::setCurrent(std::shared_ptr<TSCurrentUser> user)
{
    std::lock_guard lock(userMutex);
    installedUser = std::move(user);
}
