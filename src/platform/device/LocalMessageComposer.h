#pragma once

#include "platform/device/MessageComposer.h"

namespace platform {

// Cannot send, and fails every composition (later, as a composer would).
class LocalMessageComposer final : public MessageComposer {
public:
    bool canSendText() const override { return false; }
    void compose(const TextMessage& message, Completion completion) override;
};

} // namespace platform
