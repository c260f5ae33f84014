/*
 * Composing keeps the message at once and posts the completion to the main run loop, so it does
 * not run inside compose.
 */
#include "platform/device/RecordingMailComposer.h"

#include "platform/base/RunLoop.h"

namespace platform {

void RecordingMailComposer::compose(const MailMessage& message, Completion completion)
{
    messages_.push_back(message);
    // Read now, so a setNextResult made before the completion runs affects only later
    // compositions.
    const MailComposeResult result = nextResult_;
    const ErrorPtr error = result == MailComposeResult::Failed
        ? Error::create(NSCocoaErrorDomain, NSFileWriteUnknownError, "The message could not be sent.")
        : nullptr;
    RunLoop::main().post([completion = std::move(completion), result, error] {
        if (completion)
            completion(result, error);
    });
}

} // namespace platform
