#pragma once

#include "platform/device/MailComposer.h"

#include <vector>

namespace platform {

// The mail composer of tests: can-send is a switch (on unless turned off), every composition is
// kept, and each ends on the next turn of the run loop with the result set beforehand (Sent unless
// told otherwise; Failed comes with an error).
class RecordingMailComposer final : public MailComposer {
public:
    bool canSendMail() const override { return canSendMail_; }
    void setCanSendMail(bool can) { canSendMail_ = can; }
    void setNextResult(MailComposeResult result) { nextResult_ = result; }

    void compose(const MailMessage& message, Completion completion) override;
    const std::vector<MailMessage>& messages() const { return messages_; }

private:
    bool canSendMail_ = true;
    MailComposeResult nextResult_ = MailComposeResult::Sent;
    std::vector<MailMessage> messages_;
};

} // namespace platform
