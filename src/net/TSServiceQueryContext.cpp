#include "net/TSServiceQueryContext.h"

#include "net/TSSectionManager.h"

#include "model/TSCurrentUser.h"

#include "platform/base/UserDefaults.h"

#include <mutex>

namespace {

std::mutex& contextMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<TSServiceQueryContext>& installedContext()
{
    static std::shared_ptr<TSServiceQueryContext> context;
    return context;
}

} // namespace

TSServiceQueryContext::~TSServiceQueryContext() = default;

QString TSServiceQueryContext::tenaciousUUID() const
{
    return platform::UserDefaults::standard()->stringForKey(QStringLiteral("tenaciousUUID"));
}

std::uint32_t TSServiceQueryContext::userId() const
{
    const auto user = TSCurrentUser::current();
    return user ? user->userId() : 0;
}

QString TSServiceQueryContext::selectedContentGuideEditionLocale() const
{
    return TSSectionManager::defaultManager()->selectedContentGuideEditionLocale();
}

std::shared_ptr<TSServiceQueryContext> TSServiceQueryContext::shared()
{
    std::lock_guard lock(contextMutex());
    auto& context = installedContext();
    if (!context)
        context = std::make_shared<TSServiceQueryContext>();
    return context;
}

void TSServiceQueryContext::setShared(std::shared_ptr<TSServiceQueryContext> context)
{
    std::lock_guard lock(contextMutex());
    installedContext() = std::move(context);
}
