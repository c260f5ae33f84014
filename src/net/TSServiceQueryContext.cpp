/*
 * Answers the service's common query with defaults and holds the context in use in a slot picked
 * by its shared_ptr type. shared() builds a default when the slot has none, and setShared()
 * replaces what is there. The default getters cache nothing: they ask the user defaults, the
 * current user or the section manager on each call.
 */
#include "net/TSServiceQueryContext.h"

#include "net/TSSectionManager.h"

#include "model/TSCurrentUser.h"

#include "platform/base/UserDefaults.h"

#include "platform/base/InstalledSlot.h"

namespace {
using TSServiceQueryContextSlot = std::shared_ptr<TSServiceQueryContext>;
} // namespace

TSServiceQueryContext::~TSServiceQueryContext() = default;

QString TSServiceQueryContext::tenaciousUUID() const
{
    return platform::UserDefaults::standard()->stringForKey(QStringLiteral("tenaciousUUID"));
}

std::uint32_t TSServiceQueryContext::userId() const
{
    const auto user = TSCurrentUser::current();
    // Zero means there is no current user.
    return user ? user->userId() : 0;
}

QString TSServiceQueryContext::selectedContentGuideEditionLocale() const
{
    return TSSectionManager::defaultManager()->selectedContentGuideEditionLocale();
}

std::shared_ptr<TSServiceQueryContext> TSServiceQueryContext::shared()
{
    return platform::installedSlot<TSServiceQueryContextSlot>().getOrInstall(
        [] { return std::make_shared<TSServiceQueryContext>(); });
}

void TSServiceQueryContext::setShared(std::shared_ptr<TSServiceQueryContext> context)
{
    platform::installedSlot<TSServiceQueryContextSlot>().set(std::move(context));
}
