/*
 * Composing keeps the text message at once and leaves its completion to the main run loop.
 */
#include "platform/device/RecordingMessageComposer.h"

#include "platform/base/RunLoop.h"

namespace platform {

void RecordingMessageComposer::compose(const TextMessage& message, Completion completion)
{
    messages_.push_back(message);
    const MessageComposeResult result = nextResult_;
    // The lambda holds copies and not this, so it does not depend on the composer still existing.
    RunLoop::main().post([completion = std::move(completion), result] {
        if (completion)
            completion(result);
    });
}

} // namespace platform
