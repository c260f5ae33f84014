#include "platform/base/DelayedPerforms.h"

#include "platform/base/RunLoop.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

struct PendingSend {
    std::uint64_t id = 0;
    std::weak_ptr<Responder> receiver;
    std::string actionName;
    DelayedArgument firstArgument;
    std::weak_ptr<RunLoop> runLoop;
    std::uint64_t timerId = 0;
    std::function<void()> deliver; // holds the arguments
};

struct PendingList {
    std::mutex mutex;
    std::vector<PendingSend> sends; // in the order they were asked for
    std::uint64_t nextId = 1;
};

PendingList& pendingList()
{
    static PendingList list;
    return list;
}

bool isReceiver(const PendingSend& send, const Responder* receiver)
{
    auto target = send.receiver.lock();
    return target && target.get() == receiver;
}

void fire(std::uint64_t id)
{
    PendingSend send;
    {
        PendingList& list = pendingList();
        std::lock_guard lock(list.mutex);
        auto found
            = std::find_if(list.sends.begin(), list.sends.end(), [id](const auto& s) { return s.id == id; });
        if (found == list.sends.end())
            return;
        send = std::move(*found);
        list.sends.erase(found);
    }
    send.deliver();
}

// Takes the matching sends out of the list and withdraws their timers; their arguments are released
// here, outside the lock, since releasing them may run code that schedules or cancels sends.
template <typename Predicate> std::size_t cancelMatching(Predicate&& matches)
{
    std::vector<PendingSend> cancelled;
    {
        PendingList& list = pendingList();
        std::lock_guard lock(list.mutex);
        std::vector<PendingSend> kept;
        kept.reserve(list.sends.size());
        for (auto& send : list.sends) {
            if (matches(send))
                cancelled.push_back(std::move(send));
            else
                kept.push_back(std::move(send));
        }
        list.sends = std::move(kept);
    }
    for (const auto& send : cancelled) {
        if (auto loop = send.runLoop.lock())
            loop->removeTimer(send.timerId);
    }
    return cancelled.size();
}

} // namespace

bool DelayedPerforms::schedule(std::weak_ptr<Responder> receiver, std::string_view actionName, double delay,
    DelayedArgument firstArgument, std::function<void()> deliver)
{
    const QByteArray name(actionName.data(), qsizetype(actionName.size()));
    RunLoop* loop = RunLoop::current();
    if (!loop) {
        qCritical("Delayed \"%s\" asked for on a thread without a run loop; it will not be delivered",
            name.constData());
        return false;
    }
    if (receiver.expired())
        return false;
    PendingList& list = pendingList();
    std::lock_guard lock(list.mutex);
    // Sends of loops whose thread has ended can never fire.
    std::erase_if(list.sends, [](const PendingSend& send) { return send.runLoop.expired(); });
    PendingSend send;
    send.id = list.nextId++;
    send.receiver = std::move(receiver);
    send.actionName = std::string(actionName);
    send.firstArgument = std::move(firstArgument);
    send.runLoop = loop->weak_from_this();
    send.deliver = std::move(deliver);
    const std::uint64_t id = send.id;
    send.timerId = loop->addTimer(delay, false, [id] { fire(id); });
    list.sends.push_back(std::move(send));
    return true;
}

std::size_t DelayedPerforms::cancel(const Responder* receiver, std::string_view actionName,
    const DelayedArgument& firstArgument, DelayedArgument::ArgumentMatch match)
{
    if (!receiver)
        return 0;
    return cancelMatching([&](const PendingSend& send) {
        return send.actionName == actionName && isReceiver(send, receiver)
            && send.firstArgument.matches(firstArgument, match);
    });
}

std::size_t DelayedPerforms::cancelIgnoringArguments(const Responder* receiver, std::string_view actionName)
{
    if (!receiver)
        return 0;
    return cancelMatching([&](const PendingSend& send) {
        return (actionName.empty() || send.actionName == actionName) && isReceiver(send, receiver);
    });
}

std::size_t DelayedPerforms::pendingCount()
{
    PendingList& list = pendingList();
    std::lock_guard lock(list.mutex);
    return list.sends.size();
}

std::size_t DelayedPerforms::pendingCount(const Responder* receiver, std::string_view actionName)
{
    PendingList& list = pendingList();
    std::lock_guard lock(list.mutex);
    return std::count_if(list.sends.begin(), list.sends.end(), [&](const PendingSend& send) {
        return (actionName.empty() || send.actionName == actionName) && isReceiver(send, receiver);
    });
}

} // namespace platform
