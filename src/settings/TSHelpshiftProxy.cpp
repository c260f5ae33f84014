#include "settings/TSHelpshiftProxy.h"

#include "settings/TSSupportDesk.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"

namespace {

std::shared_ptr<TSHelpshiftProxy>& helpshiftProxyInstance()
{
    static std::shared_ptr<TSHelpshiftProxy> instance;
    return instance;
}

} // namespace

TSHelpshiftProxy::TSHelpshiftProxy() = default;

TSHelpshiftProxy::~TSHelpshiftProxy() = default;

std::shared_ptr<TSHelpshiftProxy> TSHelpshiftProxy::sharedInstance()
{
    TS_ASSERT_MAIN_THREAD();
    auto& instance = helpshiftProxyInstance();
    if (!instance) {
        instance = std::make_shared<TSHelpshiftProxy>();
        instance->attach();
    }
    return instance;
}

void TSHelpshiftProxy::resetSharedInstanceForTesting()
{
    helpshiftProxyInstance().reset();
}

void TSHelpshiftProxy::attach()
{
    const auto desk = TSSupportDesk::shared();
    std::weak_ptr<TSHelpshiftProxy> weak = weakFrom(this);
    desk->setCountHandler([weak](std::int32_t count) {
        platform::DispatchQueue::main()->async([weak, count] {
            if (const auto self = weak.lock())
                self->tryUpdateNotificationCount(count);
        });
    });
    desk->setDidLeaveHandler([] { TSSupportDesk::shared()->fetchNotificationCount(); });
    foregroundToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationWillEnterForegroundNotification, {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock())
                self->handleReturnFromBackground();
        });
    desk->fetchNotificationCount();
}

std::int32_t TSHelpshiftProxy::notificationCount()
{
    TS_ASSERT_MAIN_THREAD();
    const std::int32_t count = TSSupportDesk::shared()->knownNotificationCount();
    tryUpdateNotificationCount(count);
    return count;
}

void TSHelpshiftProxy::tryUpdateNotificationCount(std::int32_t count)
{
    if (count == ourNotificationCount_)
        return;
    ourNotificationCount_ = count;
    platform::Value::Dictionary info;
    info.set(kTSHelpshiftNotificationCountKey, platform::Value(std::int64_t(count)));
    platform::NotificationCenter::defaultCenter().post(
        kTSHelpshiftNotificationCountNotification, sharedFrom(this), info.build());
}

void TSHelpshiftProxy::handleReturnFromBackground()
{
    TSSupportDesk::shared()->fetchNotificationCount();
}
