#pragma once

#include "platform/base/Action.h"
#include "platform/base/Object.h"
#include "platform/base/Responder.h"

#include <memory>
#include <type_traits>
#include <utility>

// Stands for an object without keeping it alive: timers, display links and delayed sends hold the
// proxy strongly and the proxy holds its target weakly, so the owner of the timer is not kept alive
// by it. While the target lives every message goes straight to it; once it is gone a message is
// swallowed and yields nil, NO or 0.
//
// Messaged on the thread that drives its target (the main run loop for display links and timers).
class TSWeakProxy : public platform::Object {
public:
    static std::shared_ptr<TSWeakProxy> weakProxyForObject(const std::shared_ptr<platform::Object>& object)
    {
        auto proxy = std::make_shared<TSWeakProxy>();
        proxy->setTarget(object);
        return proxy;
    }

    std::shared_ptr<platform::Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<platform::Object>& target) { target_ = target; }

    // Delivers the action to a living target that handles it and yields its result; otherwise
    // nothing happens and the result is nil, NO or 0.
    template <typename R, typename... Args>
    R perform(const platform::Action<R(Args...)>& action, std::type_identity_t<Args>... args) const
    {
        auto responder = std::dynamic_pointer_cast<platform::Responder>(target_.lock());
        auto result = platform::performIfHandled(responder.get(), action, std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return result ? std::move(*result) : R {};
    }

    // Calls f with the living target (as a T) and yields its result; nil, NO or 0 when the target is
    // gone or is not a T.
    template <typename T, typename F> auto withTarget(F&& f) const
    {
        using R = std::invoke_result_t<F, T&>;
        auto target = std::dynamic_pointer_cast<T>(target_.lock());
        if constexpr (std::is_void_v<R>) {
            if (target)
                std::forward<F>(f)(*target);
        } else {
            return target ? std::forward<F>(f)(*target) : R {};
        }
    }

private:
    std::weak_ptr<platform::Object> target_;
};
