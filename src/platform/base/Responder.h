#pragma once

#include "platform/base/Action.h"
#include "platform/base/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// An object that answers actions. Each responder keeps its own table of handlers: handle() registers
// one (replacing any earlier handler of that action), handles() answers whether there is one. Views,
// view controllers, the application and any object that receives delayed sends derive from it.
//
// The table is the object's own: register handlers from the thread that owns the object (usually when
// it is made); a handler may capture `this`, since it lives and dies with the object.
class Responder : public Object {
public:
    Responder();
    ~Responder() override;

    // The next responder up the chain (a view's superview or controller, ...); none by default.
    virtual Responder* nextResponder() const { return nullptr; }
    // Whether this responder is the running application, where the chain of every view on screen
    // ends. A send that climbs to it unanswered was meant for someone on screen; one that stops
    // short (a view outside any window) had nobody to reach.
    virtual bool isApplicationResponder() const { return false; }

    template <typename R, typename... Args, typename F>
    void handle(const Action<R(Args...)>& action, F&& handler)
    {
        setHandler(action.name(), std::make_shared<Handler<R(Args...)>>(std::forward<F>(handler)));
    }
    void removeHandler(std::string_view actionName);

    bool handles(std::string_view actionName) const { return findHandler(actionName) != nullptr; }
    template <typename Signature> bool handles(const Action<Signature>& action) const
    {
        return typedHandler(action) != nullptr;
    }

    // Delivers the action when this responder handles it.
    template <typename R, typename... Args>
    PerformResult<R> perform(const Action<R(Args...)>& action, std::type_identity_t<Args>... args)
    {
        auto handler = typedHandler(action);
        if constexpr (std::is_void_v<R>) {
            if (!handler)
                return false;
            handler->function(std::forward<Args>(args)...);
            return true;
        } else {
            if (!handler)
                return std::nullopt;
            return std::optional<R>(handler->function(std::forward<Args>(args)...));
        }
    }

private:
    struct HandlerBase {
        explicit HandlerBase(std::type_index type)
            : signature(type)
        {
        }
        virtual ~HandlerBase() = default;
        std::type_index signature;
    };
    template <typename Signature> struct Handler : HandlerBase {
        template <typename F>
        explicit Handler(F&& f)
            : HandlerBase(typeid(Signature))
            , function(std::forward<F>(f))
        {
        }
        std::function<Signature> function;
    };

    template <typename Signature>
    std::shared_ptr<Handler<Signature>> typedHandler(const Action<Signature>& action) const
    {
        std::shared_ptr<HandlerBase> handler = findHandler(action.name());
        if (!handler)
            return nullptr;
        if (handler->signature != typeid(Signature)) {
            warnSignatureMismatch(action.name());
            return nullptr;
        }
        return std::static_pointer_cast<Handler<Signature>>(handler);
    }

    void setHandler(std::string_view name, std::shared_ptr<HandlerBase> handler);
    std::shared_ptr<HandlerBase> findHandler(std::string_view name) const;
    void warnSignatureMismatch(std::string_view name) const;

    // A responder handles a few actions: they are looked for one by one, and a view made costs
    // no table.
    using Handlers = std::vector<std::pair<std::string, std::shared_ptr<HandlerBase>>>;
    Handlers::const_iterator handlerNamed(std::string_view name) const;
    Handlers handlers_;
};

// The conditional send: delivers when receiver (which may be null) handles the action; answers whether
// it ran (void actions) or its result.
template <typename R, typename... Args>
PerformResult<R> performIfHandled(
    Responder* receiver, const Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    if (!receiver)
        return PerformResult<R> {};
    return receiver->perform(action, std::forward<Args>(args)...);
}

template <typename T, typename R, typename... Args>
requires std::is_base_of_v<Responder, T> PerformResult<R> performIfHandled(
    const std::shared_ptr<T>& receiver, const Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    return performIfHandled(static_cast<Responder*>(receiver.get()), action, std::forward<Args>(args)...);
}

// The first responder from start up the chain of nextResponder() that handles the action, or null.
Responder* responderInChain(Responder* start, std::string_view actionName);

// The warning of a send nobody answered; `top` is the last responder the send reached. A required
// action (RequiredActions.h) whose chain reached the application also asserts.
void warnNoResponderInChain(std::string_view actionName, const Responder* top);

// Delivers the action to the first responder up the chain from responder that handles it; when none
// does, logs a warning and answers false / no result.
template <typename R, typename... Args>
PerformResult<R> sendUpResponderChain(
    Responder* responder, const Action<R(Args...)>& action, std::type_identity_t<Args>... args)
{
    const Responder* top = nullptr;
    for (Responder* r = responder; r; r = r->nextResponder()) {
        if (r->handles(action))
            return r->perform(action, std::forward<Args>(args)...);
        top = r;
    }
    warnNoResponderInChain(action.name(), top);
    return PerformResult<R> {};
}

} // namespace platform
