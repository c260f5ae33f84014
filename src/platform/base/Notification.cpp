/*
 * Builds a notification from a sender object, which it shares ownership of, or from a bare
 * identity.
 */
#include "platform/base/Notification.h"

#include <utility>

namespace platform {

Notification::Notification(QString name, std::shared_ptr<Object> sender, Value userInfo)
    : name_(std::move(name))
    , senderIdentity_(sender.get())
    , userInfo_(std::move(userInfo))
{
    // Moved only here: sender_ is declared before senderIdentity_, so moving it in the initializer
    // list would empty the pointer before its address is read.
    sender_ = std::move(sender);
}

Notification::Notification(QString name, SenderIdentity sender, Value userInfo)
    : name_(std::move(name))
    , senderIdentity_(sender)
    , userInfo_(std::move(userInfo))
{
}

} // namespace platform
