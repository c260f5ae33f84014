#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <memory>
#include <type_traits>

namespace platform {

// The first argument of a delayed send, as cancellation compares it: an object (a pointer or a shared
// pointer) by identity or, when asked, by Object::isEqual; a value (anything a Value can hold) by
// Value's ==; none for a send without arguments or with an argument of another kind.
class DelayedArgument {
public:
    enum class Kind { None, Object, Value };

    DelayedArgument() = default;

    template <typename T> static DelayedArgument of(const T& argument)
    {
        using D = std::decay_t<T>;
        if constexpr (isSharedPointer<D>::value) {
            return ofPointer(argument.get());
        } else if constexpr (std::is_same_v<D, platform::Value>) {
            return ofValue(argument);
        } else if constexpr (std::is_pointer_v<
                                 D> && !std::is_same_v<D, const char*> && !std::is_same_v<D, char*>) {
            return ofPointer(argument);
        } else if constexpr (std::is_constructible_v<platform::Value, const D&>) {
            return ofValue(platform::Value(argument));
        } else {
            return DelayedArgument();
        }
    }

    Kind kind() const { return kind_; }
    // How cancellation compares first arguments.
    enum class ArgumentMatch {
        Identity, // objects by identity, values by ==
        Equality, // objects by Object::isEqual, values by ==
        // Objects by identity; a value counts as no argument, so it matches any value or none (for
        // callers whose rule records only object arguments).
        ObjectsOnly,
    };
    bool matches(const DelayedArgument& other, ArgumentMatch match) const;

private:
    template <typename T> struct isSharedPointer : std::false_type {
    };
    template <typename T> struct isSharedPointer<std::shared_ptr<T>> : std::true_type {
    };

    template <typename T> static DelayedArgument ofPointer(T* pointer)
    {
        DelayedArgument argument;
        if (!pointer)
            return argument; // a null object is no argument, as a nil first argument is
        argument.kind_ = Kind::Object;
        if constexpr (std::is_polymorphic_v<T>)
            argument.identity_ = dynamic_cast<const void*>(pointer);
        else
            argument.identity_ = static_cast<const void*>(pointer);
        if constexpr (std::is_base_of_v<platform::Object, T>)
            argument.object_ = pointer;
        return argument;
    }
    static DelayedArgument ofValue(platform::Value value);

    Kind kind_ = Kind::None;
    const void* identity_ = nullptr;
    const platform::Object* object_ = nullptr; // kept alive by the pending send's arguments
    platform::Value value_;
};

} // namespace platform
