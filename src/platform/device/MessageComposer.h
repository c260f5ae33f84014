#pragma once

#include "platform/base/Error.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

struct TextMessage {
    QStringList recipients;
    QString body;
};

// How a text message composition ended; the platform's numbers.
enum class MessageComposeResult : std::int32_t { Cancelled = 0, Sent = 1, Failed = 2 };

// The device's text-message composer. This machine sends no text messages: the local form
// (LocalMessageComposer) says it cannot and fails any composition; tests install a
// RecordingMessageComposer. Main thread.
class MessageComposer {
public:
    virtual ~MessageComposer() = default;

    static std::shared_ptr<MessageComposer> shared();
    static void setShared(std::shared_ptr<MessageComposer> composer);

    virtual bool canSendText() const = 0;
    // The completion runs exactly once, later, on the main thread.
    using Completion = std::function<void(MessageComposeResult result)>;
    virtual void compose(const TextMessage& message, Completion completion) = 0;
};

} // namespace platform
