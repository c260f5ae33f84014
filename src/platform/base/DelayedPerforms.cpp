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
    const Responder* receiverAddress = nullptr; // compared first; liveness is checked after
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
    // Never destroyed: objects kept by other statics cancel their sends while the process exits, in
    // whatever order those statics go, so the list must outlive them all.
    static PendingList* const list = new PendingList;
    return *list;
}

bool isReceiver(const PendingSend& send, const Responder* receiver)
{
    // A dead receiver matches nothing, even when a new object now lives at its address.
    return send.receiverAddress == receiver && !send.receiver.expired();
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
        auto keep = list.sends.begin();
        for (auto it = list.sends.begin(); it != list.sends.end(); ++it) {
            if (matches(*it)) {
                cancelled.push_back(std::move(*it));
            } else {
                if (keep != it)
                    *keep = std::move(*it);
                ++keep;
            }
        }
        list.sends.erase(keep, list.sends.end());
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
    const Responder* address = nullptr;
    {
        // Only the address is kept: the last owner letting go here must not run the receiver's
        // destructor (which may cancel its sends) under the list's lock.
        auto strong = receiver.lock();
        if (!strong)
            return false;
        address = strong.get();
    }
    // Sends of loops whose thread has ended can never fire; their arguments are released after the
    // lock, as releasing them may run code that schedules or cancels sends.
    std::vector<PendingSend> stale;
    PendingList& list = pendingList();
    std::lock_guard lock(list.mutex);
    for (auto it = list.sends.begin(); it != list.sends.end();) {
        if (it->runLoop.expired()) {
            stale.push_back(std::move(*it));
            it = list.sends.erase(it);
        } else {
            ++it;
        }
    }
    PendingSend send;
    send.id = list.nextId++;
    send.receiverAddress = address;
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
