#pragma once

#include "platform/base/Action.h"
#include "platform/base/DelayedArgument.h"
#include "platform/base/Object.h"
#include "platform/base/Responder.h"

#include <QtCore/QDebug>
#include <QtCore/QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace platform {

// The process-wide, ordered list of pending delayed sends. A send is delivered on the run loop of the
// thread that asked for it, after its delay on the installed clock (0: a later turn, never inside the
// asking call), to its receiver if the receiver still lives; the receiver is held weakly, the
// arguments strongly until the send is delivered or cancelled. A send asked for on a thread without a
// run loop is refused with a logged error.
class DelayedPerforms {
public:
    // Used by performAfterDelay; answers whether the send was scheduled. actionName is an action's
    // name (Action::name()), kept as it is: it must live as long as the program, as actions' names do.
    static bool schedule(std::weak_ptr<Responder> receiver, std::string_view actionName, double delay,
        DelayedArgument firstArgument, std::function<void()> deliver);
    // Cancels the pending sends to receiver of the action whose first argument matches.
    static std::size_t cancel(const Responder* receiver, std::string_view actionName,
        const DelayedArgument& firstArgument, DelayedArgument::ArgumentMatch match);
    // Cancels the pending sends to receiver of the action whatever their arguments; with an empty name,
    // every pending send to receiver.
    static std::size_t cancelIgnoringArguments(const Responder* receiver, std::string_view actionName);

    // Pending sends, all of them or those to a receiver (and of an action).
    static std::size_t pendingCount();
    static std::size_t pendingCount(const Responder* receiver, std::string_view actionName = {});
};

// Sends action with args to receiver after delay seconds, on the calling thread's run loop. Nothing is
// scheduled when the receiver is already gone; nothing is delivered when it is gone by then. Answers
// whether the send was scheduled (false also when the thread has no run loop, which is logged).
template <typename T, typename R, typename... Args>
requires std::is_base_of_v<Responder, T>
bool performAfterDelay(const std::weak_ptr<T>& receiver, const Action<R(Args...)>& action, double delay,
    std::type_identity_t<Args>... args)
{
    DelayedArgument first;
    if constexpr (sizeof...(Args) > 0)
        first = DelayedArgument::of(std::get<0>(std::forward_as_tuple(args...)));
    std::weak_ptr<Responder> weakReceiver = receiver;
    return DelayedPerforms::schedule(weakReceiver, action.name(), delay, std::move(first),
        [weakReceiver, action, stored = std::tuple<std::decay_t<Args>...>(args...)] {
            std::shared_ptr<Responder> target = weakReceiver.lock();
            if (!target)
                return;
            if (!target->handles(action)) {
                qWarning("Delayed \"%s\" not handled by its receiver", action.qName().toLatin1().constData());
                return;
            }
            std::apply([&](const auto&... a) { target->perform(action, a...); }, stored);
        });
}

template <typename T, typename R, typename... Args>
requires std::is_base_of_v<Responder, T>
bool performAfterDelay(const std::shared_ptr<T>& receiver, const Action<R(Args...)>& action, double delay,
    std::type_identity_t<Args>... args)
{
    return performAfterDelay(std::weak_ptr<T>(receiver), action, delay, std::forward<Args>(args)...);
}

// Cancels the pending sends of action to receiver whose first argument matches firstArgument: objects
// by identity, values by ==, unless another match is asked for. Answers how many were cancelled.
template <typename Signature, typename A>
std::size_t cancelDelayedPerform(const Responder* receiver, const Action<Signature>& action,
    const A& firstArgument, DelayedArgument::ArgumentMatch match = DelayedArgument::ArgumentMatch::Identity)
{
    return DelayedPerforms::cancel(receiver, action.name(), DelayedArgument::of(firstArgument), match);
}

// Cancels the pending sends of action to receiver that have no first argument (or a null object).
template <typename Signature>
std::size_t cancelDelayedPerformWithoutArgument(const Responder* receiver, const Action<Signature>& action)
{
    return DelayedPerforms::cancel(
        receiver, action.name(), DelayedArgument(), DelayedArgument::ArgumentMatch::Identity);
}

// Cancels the pending sends of action to receiver, whatever their arguments.
template <typename Signature>
std::size_t cancelDelayedPerforms(const Responder* receiver, const Action<Signature>& action)
{
    return DelayedPerforms::cancelIgnoringArguments(receiver, action.name());
}

// Cancels every pending send to receiver.
inline std::size_t cancelAllDelayedPerforms(const Responder* receiver)
{
    return DelayedPerforms::cancelIgnoringArguments(receiver, {});
}

} // namespace platform
