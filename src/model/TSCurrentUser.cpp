/*
 * Keeps the process-wide current user and the loader that creates it on demand, and supplies the
 * default behaviour a concrete user may override. The user and the loader each have an installed
 * slot, chosen by type, so the two aliases below must stay different types.
 */
#include "model/TSCurrentUser.h"

#include "foundation/StringUtility.h"
#include "model/TSItem.h"
#include "model/TSUserAccount.h"
#include "platform/base/RunLoop.h"

#include "platform/base/InstalledSlot.h"

namespace {
using UserSlot = std::shared_ptr<TSCurrentUser>;
using LoaderSlot = std::function<std::shared_ptr<TSCurrentUser>()>;
} // namespace

TSCurrentUser::~TSCurrentUser() = default;

bool TSCurrentUser::isAuthorOfItem(const TSItem& item) const
{
    const auto account = accountWithName(item.serviceName());
    if (!account)
        return false;
    const QString authorID = item.authorID();
    // The identifier is tried first. A mismatch is not final, as the screen name can still match,
    // and the empty checks keep two missing values from counting as the same person.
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
    auto user = platform::installedSlot<UserSlot>().get();
    // Only the main thread goes on to load; elsewhere a null user is returned as it is.
    if (user || !platform::RunLoop::isMainThread())
        return user;
    // Loading installs the new user itself.
    const auto loader = platform::installedSlot<LoaderSlot>().get();
    return loader ? loader() : nullptr;
}

void TSCurrentUser::setLoader(std::function<std::shared_ptr<TSCurrentUser>()> loader)
{
    platform::installedSlot<LoaderSlot>().set(std::move(loader));
}

// Setting null empties the slot, so the next current() on the main thread asks the loader again.
void TSCurrentUser::setCurrent(std::shared_ptr<TSCurrentUser> user)
{
    platform::installedSlot<UserSlot>().set(std::move(user));
}
