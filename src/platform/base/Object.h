#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <memory>

namespace platform {

// The root of every reference-counted object of the system. Objects are owned through
// std::shared_ptr; parents, delegates and observers hold them through std::weak_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The class name as the system spells it ("TSItem"); by default the demangled C++ name.
    virtual QString className() const;
    // A human-readable text for logs and debugging.
    virtual QString description() const;
    // Equality and hash as collections see them; identity unless a record compares by its own key.
    virtual bool isEqual(const Object& other) const { return this == &other; }
    virtual std::size_t hash() const;

    // shared_from_this() cast to the caller's class: `auto self = sharedFrom(this);`.
    template <typename T> static std::shared_ptr<T> sharedFrom(T* object)
    {
        return std::static_pointer_cast<T>(static_cast<Object*>(object)->shared_from_this());
    }
    template <typename T> static std::weak_ptr<T> weakFrom(T* object) { return sharedFrom(object); }
};

// Equality of two possibly null objects: both null, the same object, or isEqual.
bool objectsEqual(const Object* a, const Object* b);

} // namespace platform
