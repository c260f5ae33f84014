#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <concepts>
#include <memory>

namespace platform {

// Who posted a notification, as observers filter by it: an object's identity, compared by address.
// The null identity matches any sender in a filter and means "no sender" in a post. Objects of our
// own hierarchy are identified through their Object base, so a derived pointer and its base pointer
// name the same sender.
class SenderIdentity {
public:
    constexpr SenderIdentity() = default;
    constexpr SenderIdentity(std::nullptr_t) { }
    SenderIdentity(const Object* object)
        : address_(object)
    {
    }
    template <typename T>
    requires std::derived_from<T, Object> SenderIdentity(const std::shared_ptr<T>& object)
        : address_(static_cast<const Object*>(object.get()))
    {
    }
    // A sender that is not one of our objects (a plain C++ object, a view kept by raw pointer).
    static SenderIdentity ofAddress(const void* address)
    {
        SenderIdentity identity;
        identity.address_ = address;
        return identity;
    }

    bool isNull() const { return address_ == nullptr; }
    const void* address() const { return address_; }
    bool operator==(const SenderIdentity&) const = default;

private:
    const void* address_ = nullptr;
};

// One posted notification: its name, its sender (object and identity; the object is null when the
// poster named itself only by identity) and its user info (a dictionary, or invalid when none).
class Notification {
public:
    Notification(QString name, std::shared_ptr<Object> sender, Value userInfo);
    Notification(QString name, SenderIdentity sender, Value userInfo);

    const QString& name() const { return name_; }
    const std::shared_ptr<Object>& sender() const { return sender_; }
    SenderIdentity senderIdentity() const { return senderIdentity_; }
    const Value& userInfo() const { return userInfo_; }

private:
    QString name_;
    std::shared_ptr<Object> sender_;
    SenderIdentity senderIdentity_;
    Value userInfo_;
};

} // namespace platform
