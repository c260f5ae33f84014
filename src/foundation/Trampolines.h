#pragma once

#include "platform/base/Action.h"
#include "platform/base/DelayedPerforms.h"
#include "platform/base/Responder.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

// Typed forms of the program's common sends: later on the run loop (and cancelling that), only when
// the receiver answers, up the responder chain, to every element of a collection, and inside or
// outside an animation. Each names the receiver, the action and its arguments in one call; a null
// receiver does nothing and yields nil, NO or 0.
//
// Use them on the main thread.

namespace ts_trampoline_detail {

template <typename R> R swallowed()
{
    if constexpr (!std::is_void_v<R>)
        return R {};
}

// What a map keeps: results that are not nil.
template <typename R> bool isNil(const R& value)
{
    if constexpr (requires { value.isNull(); })
        return value.isNull();
    else if constexpr (requires { value.isValid(); })
        return !value.isValid();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}

template <typename C> struct IsSetLike : std::false_type {
};
template <typename T, typename... Rest> struct IsSetLike<std::unordered_set<T, Rest...>> : std::true_type {
};

template <typename E> platform::Responder* responderOf(const E& element)
{
    if constexpr (requires { element.get(); })
        return element.get();
    else
        return element;
}

} // namespace ts_trampoline_detail

// --- Delayed sends ---

// Sends action with args to receiver after delay seconds on this thread's run loop (0: a later turn,
// never inside this call). The receiver is held weakly: if it is gone by then, nothing is delivered;
// if it is already gone, nothing is scheduled. Answers whether the send was scheduled; on a thread
// without a run loop it is not, and that is logged as an error.
template <typename T, typename R, typename... Args>
requires std::is_base_of_v<platform::Responder, T>
bool ts_afterDelay(const std::weak_ptr<T>& receiver, double delay, const platform::Action<R(Args...)>& action,
    std::type_identity_t<Args>... args)
{
    if (receiver.expired())
        return false;
    return platform::performAfterDelay(receiver, action, delay, std::forward<Args>(args)...);
}

template <typename T, typename R, typename... Args>
requires std::is_base_of_v<platform::Responder, T>
bool ts_afterDelay(const std::shared_ptr<T>& receiver, double delay,
    const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    return ts_afterDelay(std::weak_ptr<T>(receiver), delay, action, std::forward<Args>(args)...);
}

// Cancels the pending delayed sends of action to receiver whose first argument is firstArgument:
// an object argument by identity; arguments that are not objects (numbers, strings, none) all count
// as no object, so any of them matches any other. Answers how many were cancelled.
template <typename Signature, typename A>
std::size_t ts_cancelDelayed(
    const platform::Responder* receiver, const platform::Action<Signature>& action, const A& firstArgument)
{
    if (!receiver)
        return 0;
    return platform::cancelDelayedPerform(
        receiver, action, firstArgument, platform::DelayedArgument::ArgumentMatch::ObjectsOnly);
}

// The same for a send without an object first argument.
template <typename Signature>
std::size_t ts_cancelDelayed(const platform::Responder* receiver, const platform::Action<Signature>& action)
{
    if (!receiver)
        return 0;
    return platform::DelayedPerforms::cancel(receiver, action.name(), platform::DelayedArgument(),
        platform::DelayedArgument::ArgumentMatch::ObjectsOnly);
}

// Cancels every pending delayed send of action to receiver, whatever its arguments.
template <typename Signature>
std::size_t ts_cancelTSDelayedIgnoringArguments(
    const platform::Responder* receiver, const platform::Action<Signature>& action)
{
    if (!receiver)
        return 0;
    return platform::cancelDelayedPerforms(receiver, action);
}

// --- Conditional and responder-chain sends ---

// Delivers action now when receiver handles it and yields its result; otherwise nothing happens
// and the send yields nil, NO or 0.
template <typename R, typename... Args>
R ts_ifRespondsToSelector(platform::Responder* receiver, const platform::Action<R(Args...)>& action,
    std::type_identity_t<Args>... args)
{
    auto result = platform::performIfHandled(receiver, action, std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>)
        return result ? std::move(*result) : R {};
}

template <typename T, typename R, typename... Args>
requires std::is_base_of_v<platform::Responder, T> R ts_ifRespondsToSelector(
    const std::shared_ptr<T>& receiver, const platform::Action<R(Args...)>& action,
    std::type_identity_t<Args>... args)
{
    return ts_ifRespondsToSelector(
        static_cast<platform::Responder*>(receiver.get()), action, std::forward<Args>(args)...);
}

// Delivers action now to the first responder from responder up the chain that handles it and yields
// its result; when none does, logs "Couldn't find object in responder chain to handle "<action>"" and
// yields nil, NO or 0.
template <typename R, typename... Args>
R ts_onResponderChain(platform::Responder* responder, const platform::Action<R(Args...)>& action,
    std::type_identity_t<Args>... args)
{
    if (!responder)
        return ts_trampoline_detail::swallowed<R>();
    auto result = platform::sendUpResponderChain(responder, action, std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>)
        return result ? std::move(*result) : R {};
}

// Whether a send of action up the chain from responder would find a handler (ask before sending).
template <typename Signature>
bool ts_onResponderChainResponds(platform::Responder* responder, const platform::Action<Signature>& action)
{
    return responder && platform::responderInChain(responder, action.name()) != nullptr;
}

// --- Each and map ---

// Delivers action with args to every element, in the collection's order; results are ignored.
template <typename C, typename R, typename... Args>
void ts_each(
    const C& collection, const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    for (const auto& element : collection)
        platform::performIfHandled(ts_trampoline_detail::responderOf(element), action, args...);
}

// Delivers action with args to every element and collects the results that are not nil: in element
// order for a sequence, as a set for a set.
template <typename C, typename R, typename... Args>
auto ts_map(
    const C& collection, const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    static_assert(!std::is_void_v<R>, "ts_map needs an action with a result");
    using Out = std::conditional_t<ts_trampoline_detail::IsSetLike<C>::value, std::unordered_set<R>,
        std::vector<R>>;
    Out out;
    for (const auto& element : collection) {
        auto result = platform::performIfHandled(ts_trampoline_detail::responderOf(element), action, args...);
        if (!result || ts_trampoline_detail::isNil(*result))
            continue;
        if constexpr (ts_trampoline_detail::IsSetLike<C>::value)
            out.insert(std::move(*result));
        else
            out.push_back(std::move(*result));
    }
    return out;
}

// --- Animation ---

// What the animate forms need of the views: an animation context around the send. Our views'
// begin/commit animations serve by default (TSViewBlockAnimationHooks); tests may install others,
// and installing null goes back to the views'.
class TSViewAnimationHooks {
public:
    virtual ~TSViewAnimationHooks();
    // An animation context that collects every animatable change until commitAnimations().
    virtual void beginAnimations() = 0;
    virtual void setAnimationDuration(double seconds) = 0;
    // Called when the committed animations stop; holds what it captures until then.
    virtual void setAnimationDidStop(std::function<void()> didStop) = 0;
    virtual void commitAnimations() = 0;
    virtual bool areAnimationsEnabled() const = 0;
    virtual void setAnimationsEnabled(bool enabled) = 0;

    static std::shared_ptr<TSViewAnimationHooks> installed();
    static void install(std::shared_ptr<TSViewAnimationHooks> hooks);
};

inline constexpr double kTSDefaultAnimationDuration = 0.3;

// Delivers action to view inside an animation of duration seconds; when delegate and didStop are
// both given, didStop is sent to delegate (held until then) when the animation stops. Yields the
// view's result.
template <typename R, typename... Args>
R ts_animateWithDuration(platform::Responder* view, double duration,
    const std::shared_ptr<platform::Responder>& delegate, const platform::Action<void()>* didStop,
    const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    if (!view)
        return ts_trampoline_detail::swallowed<R>();
    const auto hooks = TSViewAnimationHooks::installed();
    if (hooks) {
        hooks->beginAnimations();
        hooks->setAnimationDuration(duration);
        if (delegate && didStop) {
            const platform::Action<void()> stop = *didStop;
            hooks->setAnimationDidStop([delegate, stop] { delegate->perform(stop); });
        }
    }
    struct Commit {
        std::shared_ptr<TSViewAnimationHooks> hooks;
        ~Commit()
        {
            if (hooks)
                hooks->commitAnimations();
        }
    } commit { hooks };
    return ts_ifRespondsToSelector(view, action, std::forward<Args>(args)...);
}

template <typename R, typename... Args>
R ts_animateWithDuration(platform::Responder* view, double duration,
    const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    return ts_animateWithDuration(view, duration, nullptr, nullptr, action, std::forward<Args>(args)...);
}

template <typename R, typename... Args>
R ts_animate(
    platform::Responder* view, const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    return ts_animateWithDuration(view, kTSDefaultAnimationDuration, action, std::forward<Args>(args)...);
}

// Delivers action to view with animations turned off, and turns them on again afterwards only when
// they were on before.
template <typename R, typename... Args>
R ts_dontAnimate(
    platform::Responder* view, const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    if (!view)
        return ts_trampoline_detail::swallowed<R>();
    const auto hooks = TSViewAnimationHooks::installed();
    struct Restore {
        std::shared_ptr<TSViewAnimationHooks> hooks;
        ~Restore()
        {
            if (hooks)
                hooks->setAnimationsEnabled(true);
        }
    } restore { hooks && hooks->areAnimationsEnabled() ? hooks : nullptr };
    if (restore.hooks)
        hooks->setAnimationsEnabled(false);
    return ts_ifRespondsToSelector(view, action, std::forward<Args>(args)...);
}
