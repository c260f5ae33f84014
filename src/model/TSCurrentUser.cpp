#include "model/TSCurrentUser.h"

#include "foundation/StringUtility.h"
#include "model/TSItem.h"
#include "model/TSUserAccount.h"

#include <mutex>

namespace {
std::mutex userMutex;
std::shared_ptr<TSCurrentUser> installedUser;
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
