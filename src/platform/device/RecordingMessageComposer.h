#pragma once

#include "platform/device/MessageComposer.h"

#include <vector>

namespace platform {

// The text composer of tests: can-send is a switch (on unless turned off), every composition is
// kept and ends on the next turn of the run loop with the result set beforehand (Sent by default).
class RecordingMessageComposer final : public MessageComposer {
public:
    bool canSendText() const override { return canSendText_; }
    void setCanSendText(bool can) { canSendText_ = can; }
    void setNextResult(MessageComposeResult result) { nextResult_ = result; }

    void compose(const TextMessage& message, Completion completion) override;
    const std::vector<TextMessage>& messages() const { return messages_; }

private:
    bool canSendText_ = true;
    MessageComposeResult nextResult_ = MessageComposeResult::Sent;
    std::vector<TextMessage> messages_;
};

} // namespace platform
