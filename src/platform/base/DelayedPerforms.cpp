#include "platform/base/DelayedPerforms.h"

#include "platform/base/RunLoop.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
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

// The sends by id, which is the order they were asked for, and each receiver's ids, so that firing
// and the debounce pattern (cancel a receiver's send, schedule it again) cost the same however many
// other sends are waiting.
struct PendingList {
    std::mutex mutex;
    std::map<std::uint64_t, PendingSend> sends;
    std::unordered_map<const Responder*, std::vector<std::uint64_t>> idsByReceiver;
    std::uint64_t nextId = 1;
    // Sends of run loops whose thread ended are swept out when the list has doubled since the last
    // sweep, which keeps scheduling cheap.
    std::size_t sweepAtSize = 64;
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

// Takes a send out of the list and its receiver's ids. The list's lock is held.
PendingSend takeLocked(PendingList& list, std::map<std::uint64_t, PendingSend>::iterator found)
{
    PendingSend send = std::move(found->second);
    list.sends.erase(found);
    const auto ids = list.idsByReceiver.find(send.receiverAddress);
    if (ids != list.idsByReceiver.end()) {
        std::erase(ids->second, send.id);
        if (ids->second.empty())
            list.idsByReceiver.erase(ids);
    }
    return send;
}

void fire(std::uint64_t id)
{
    PendingSend send;
    {
        PendingList& list = pendingList();
        std::lock_guard lock(list.mutex);
        auto found = list.sends.find(id);
        if (found == list.sends.end())
            return;
        send = takeLocked(list, found);
    }
    send.deliver();
}

// Takes the receiver's matching sends out of the list and withdraws their timers; their arguments are
// released here, outside the lock, since releasing them may run code that schedules or cancels sends.
template <typename Predicate> std::size_t cancelMatching(const Responder* receiver, Predicate&& matches)
{
    std::vector<PendingSend> cancelled;
    {
        PendingList& list = pendingList();
        std::lock_guard lock(list.mutex);
        const auto ids = list.idsByReceiver.find(receiver);
        if (ids == list.idsByReceiver.end())
            return 0;
        const std::vector<std::uint64_t> candidates = ids->second;
        for (const std::uint64_t id : candidates) {
            auto found = list.sends.find(id);
            if (found != list.sends.end() && isReceiver(found->second, receiver) && matches(found->second))
                cancelled.push_back(takeLocked(list, found));
        }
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
    if (list.sends.size() >= list.sweepAtSize) {
        for (auto it = list.sends.begin(); it != list.sends.end();) {
            auto next = std::next(it);
            if (it->second.runLoop.expired())
                stale.push_back(takeLocked(list, it));
            it = next;
        }
        list.sweepAtSize = std::max<std::size_t>(64, 2 * list.sends.size());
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
    list.idsByReceiver[address].push_back(id);
    list.sends.emplace(id, std::move(send));
    return true;
}

std::size_t DelayedPerforms::cancel(const Responder* receiver, std::string_view actionName,
    const DelayedArgument& firstArgument, DelayedArgument::ArgumentMatch match)
{
    if (!receiver)
        return 0;
    return cancelMatching(receiver, [&](const PendingSend& send) {
        return send.actionName == actionName && send.firstArgument.matches(firstArgument, match);
    });
}

std::size_t DelayedPerforms::cancelIgnoringArguments(const Responder* receiver, std::string_view actionName)
{
    if (!receiver)
        return 0;
    return cancelMatching(receiver,
        [&](const PendingSend& send) { return actionName.empty() || send.actionName == actionName; });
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
    const auto ids = list.idsByReceiver.find(receiver);
    if (ids == list.idsByReceiver.end())
        return 0;
    return std::count_if(ids->second.begin(), ids->second.end(), [&](std::uint64_t id) {
        const auto found = list.sends.find(id);
        return found != list.sends.end() && isReceiver(found->second, receiver)
            && (actionName.empty() || found->second.actionName == actionName);
    });
}

} // namespace platform
