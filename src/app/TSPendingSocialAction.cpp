/*
 * Holds one replayable action, tests whether it is still pending each time it is asked, and runs
 * it at most once. No timer is involved: a lapsed action stays stored until it is replaced, tried
 * or cleared, but the accessors already answer as if it were gone.
 */
#include "app/TSPendingSocialAction.h"

#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

namespace {

double mediaTime()
{
    return platform::Clock::current()->mediaTime();
}

} // namespace

void TSPendingSocialAction::set(const QString& name, std::weak_ptr<const void> target,
    std::function<void()> replay, std::vector<platform::Value> objects)
{
    TS_ASSERT_MAIN_THREAD();
    // Turns away whatever the running replay tries to store, leaving the fields as they were.
    if (performing_)
        return;
    name_ = name;
    objects_ = std::move(objects);
    target_ = std::move(target);
    replay_ = std::move(replay);
    storedAt_ = mediaTime();
}

bool TSPendingSocialAction::hasPendingSocialAction() const
{
    // Stored at 1000, an action is pending up to and including 1600 and lapsed at 1601.
    return replay_ && !target_.expired() && mediaTime() - storedAt_ <= kLifetime;
}

QString TSPendingSocialAction::name() const
{
    return hasPendingSocialAction() ? name_ : QString();
}

TSInvocation TSPendingSocialAction::invocation() const
{
    if (!hasPendingSocialAction())
        return {};
    return { name_, objects_ };
}

void TSPendingSocialAction::tryPerformPendingSocialAction()
{
    TS_ASSERT_MAIN_THREAD();
    // Stops a replay that calls back in here from running itself again.
    if (performing_)
        return;
    if (hasPendingSocialAction()) {
        // The replay may store or clear actions; run a copy and keep the target alive meanwhile.
        const auto target = target_.lock();
        const auto replay = replay_;
        performing_ = true;
        replay();
        performing_ = false;
    } else if (replay_) {
        // Reads name_ directly, because name() is already null for a lapsed action.
        TS_LOG_INFO(QStringLiteral("Dropped the pending social action %1: it lapsed or its target is gone")
                        .arg(name_));
    }
    clearPendingSocialAction();
}

void TSPendingSocialAction::clearPendingSocialAction()
{
    name_.clear();
    objects_.clear();
    target_.reset();
    replay_ = nullptr;
    storedAt_ = 0;
    composeShare_ = false;
}
