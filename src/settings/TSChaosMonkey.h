#pragma once

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"

#include <memory>

namespace platform {
class Notification;
}

// A switchable tester: while the setting "chaosMonkey" is on, a repeating 1-second timer runs. Its
// tick does nothing in this reader, and no shared monkey exists (sharedMonkey() answers null), so
// the launch never says one is running. Main thread.
class TSChaosMonkey : public platform::Object {
public:
    static std::shared_ptr<TSChaosMonkey> create();
    static std::shared_ptr<TSChaosMonkey> sharedMonkey() { return nullptr; }
    ~TSChaosMonkey() override;
    QString className() const override { return QStringLiteral("TSChaosMonkey"); }

    bool isMonkeying() const { return isMonkeying_; }
    void setIsMonkeying(bool monkeying);
    bool hasTimer() const { return timer_ != nullptr; }
    std::uint64_t ticks() const { return ticks_; }

    void settingDidChange(const platform::Notification& notification);
    void timerFired();

private:
    bool isMonkeying_ = false;
    std::unique_ptr<platform::Timer> timer_;
    platform::ObservationToken settingObservation_;
    std::uint64_t ticks_ = 0;
};
