#include "user/TSUserServiceQueryContext.h"

#include "user/TSUser.h"

#include "platform/base/RunLoop.h"

namespace {

std::shared_ptr<TSUser> userForQuery()
{
    // Making the user reads files and must happen on the main thread; other threads take the one held.
    if (platform::RunLoop::isMainThread())
        return TSUser::currentUser();
    return std::dynamic_pointer_cast<TSUser>(TSCurrentUser::current());
}

} // namespace

QString TSUserServiceQueryContext::tenaciousUUID() const
{
    if (const auto user = userForQuery())
        return user->tenaciousUUID();
    return TSServiceQueryContext::tenaciousUUID();
}

std::uint32_t TSUserServiceQueryContext::userId() const
{
    if (const auto user = userForQuery())
        return user->userId();
    return TSServiceQueryContext::userId();
}
