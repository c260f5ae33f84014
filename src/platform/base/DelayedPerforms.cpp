#include "platform/base/DelayedPerforms.h"

#include "platform/base/RunLoop.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct PendingSend {
    std::uint64_t id = 0;
    std::weak_ptr<Responder> receiver;
    std::string_view actionName; // an action's name, which lives as long as the program
    DelayedArgument firstArgument;
    std::weak_ptr<RunLoop> runLoop;
    std::uint64_t timerId = 0;
    std::function<void()> deliver; // holds the arguments
};

// The sends by their receiver's address, so that firing one and the debounce pattern (cancel a
// receiver's send, schedule it again) cost one look-up and one node however many other sends are
// waiting; a send's timer knows its receiver's address and its id.
struct PendingList {
    std::mutex mutex;
    std::unordered_multimap<const Responder*, PendingSend> sends;
    std::uint64_t nextId = 1;
    // Sends of run loops whose thread ended are swept out when the list has doubled since the last
    // sweep, which keeps scheduling cheap.
    std::size_t sweepAtSize = 64;
};

using PendingSends = std::unordered_multimap<const Responder*, PendingSend>;

PendingList& pendingList()
{
    // Never destroyed: objects kept by other statics cancel their sends while the process exits, in
    // whatever order those statics go, so the list must outlive them all.
    static PendingList* const list = new PendingList;
    return *list;
}

bool isLive(const PendingSend& send)
{
    // A dead receiver matches nothing, even when a new object now lives at its address.
    return !send.receiver.expired();
}

void fire(const Responder* receiver, std::uint64_t id)
{
    PendingSend send;
    {
        PendingList& list = pendingList();
        std::lock_guard lock(list.mutex);
        auto [it, end] = list.sends.equal_range(receiver);
        while (it != end && it->second.id != id)
            ++it;
        if (it == end)
            return;
        send = std::move(it->second);
        list.sends.erase(it);
    }
    send.deliver();
}

// What a cancel takes out of the list: most cancels take one send or none, which stay on the stack.
class CancelledSends {
public:
    void add(PendingSend&& send)
    {
        if (!hasFirst_) {
            first_ = std::move(send);
            hasFirst_ = true;
        } else {
            more_.push_back(std::move(send));
        }
    }
    std::size_t size() const { return (hasFirst_ ? 1 : 0) + more_.size(); }
    template <typename F> void forEach(F&& f) const
    {
        if (hasFirst_)
            f(first_);
        for (const auto& send : more_)
            f(send);
    }

private:
    bool hasFirst_ = false;
    PendingSend first_;
    std::vector<PendingSend> more_;
};

// Takes the receiver's matching sends out of the list and withdraws their timers; their arguments are
// released here, outside the lock, since releasing them may run code that schedules or cancels sends.
template <typename Predicate> std::size_t cancelMatching(const Responder* receiver, Predicate&& matches)
{
    CancelledSends cancelled;
    {
        PendingList& list = pendingList();
        std::lock_guard lock(list.mutex);
        auto [it, end] = list.sends.equal_range(receiver);
        while (it != end) {
            if (isLive(it->second) && matches(it->second)) {
                cancelled.add(std::move(it->second));
                it = list.sends.erase(it);
            } else {
                ++it;
            }
        }
    }
    cancelled.forEach([](const PendingSend& send) {
        if (auto loop = send.runLoop.lock())
            loop->removeTimer(send.timerId);
    });
    return cancelled.size();
}

} // namespace

bool DelayedPerforms::schedule(std::weak_ptr<Responder> receiver, std::string_view actionName, double delay,
    DelayedArgument firstArgument, std::function<void()> deliver)
{
    RunLoop* loop = RunLoop::current();
    if (!loop) {
        const QByteArray name(actionName.data(), qsizetype(actionName.size()));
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
            if (it->second.runLoop.expired()) {
                stale.push_back(std::move(it->second));
                it = list.sends.erase(it);
            } else {
                ++it;
            }
        }
        list.sweepAtSize = std::max<std::size_t>(64, 2 * list.sends.size());
    }
    PendingSend send;
    send.id = list.nextId++;
    send.receiver = std::move(receiver);
    send.actionName = actionName;
    send.firstArgument = std::move(firstArgument);
    send.runLoop = loop->weak_from_this();
    send.deliver = std::move(deliver);
    const std::uint64_t id = send.id;
    send.timerId = loop->addTimer(delay, false, [address, id] { fire(address, id); });
    list.sends.emplace(address, std::move(send));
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
    auto [begin, end] = list.sends.equal_range(receiver);
    return std::count_if(begin, end, [&](const PendingSends::value_type& entry) {
        return isLive(entry.second) && (actionName.empty() || entry.second.actionName == actionName);
    });
}

} // namespace platform
