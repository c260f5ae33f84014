/*
 * Follows one setting through change notifications and keeps a repeating timer exactly while
 * monkeying is on. The notification says only which setting changed; the new value is read from
 * the user defaults.
 */
#include "settings/TSChaosMonkey.h"

#include "foundation/TSPreferences.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

// The observer is added after construction because it needs a weak pointer to the finished object,
// which also keeps the observation from prolonging its life.
std::shared_ptr<TSChaosMonkey> TSChaosMonkey::create()
{
    auto monkey = std::make_shared<TSChaosMonkey>();
    std::weak_ptr<TSChaosMonkey> weak = monkey;
    monkey->settingObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        TSUserDidChangeSettingNotification, {}, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->settingDidChange(notification);
        });
    return monkey;
}

TSChaosMonkey::~TSChaosMonkey()
{
    if (timer_)
        timer_->invalidate();
}

void TSChaosMonkey::settingDidChange(const platform::Notification& notification)
{
    if (notification.userInfo().value(QStringLiteral("settingName")).toString()
        != QLatin1String("chaosMonkey"))
        return;
    setIsMonkeying(platform::UserDefaults::standard()->boolForKey(QStringLiteral("chaosMonkey")));
}

void TSChaosMonkey::setIsMonkeying(bool monkeying)
{
    // Setting the same value again changes nothing, so a repeated notification neither replaces
    // the running timer nor logs again.
    if (isMonkeying_ == monkeying)
        return;
    isMonkeying_ = monkeying;
    if (monkeying) {
        // A calling thread without a run loop of its own gets its ticks from the main loop.
        auto* loop = platform::RunLoop::current();
        if (!loop)
            loop = &platform::RunLoop::main();
        std::weak_ptr<TSChaosMonkey> weak
            = std::static_pointer_cast<TSChaosMonkey>(sharedFrom(static_cast<platform::Object*>(this)));
        timer_ = loop->scheduleTimer(1.0, true, [weak] {
            if (auto self = weak.lock())
                self->timerFired();
        });
        TS_LOG_INFO(QStringLiteral("Chaos Monkey started"));
    } else {
        if (timer_)
            timer_->invalidate();
        timer_.reset();
        TS_LOG_INFO(QStringLiteral("Chaos Monkey stopped"));
    }
}

void TSChaosMonkey::timerFired()
{
    // What a tick would upset is not decided; it only counts.
    ++ticks_;
}
