/*
 * Ignores the message and posts a failure to the main run loop, leaving an empty completion
 * uncalled.
 */
#include "platform/device/LocalMessageComposer.h"

#include "platform/base/RunLoop.h"

namespace platform {

void LocalMessageComposer::compose(const TextMessage& /*message*/, Completion completion)
{
    RunLoop::main().post([completion = std::move(completion)] {
        if (completion)
            completion(MessageComposeResult::Failed);
    });
}

} // namespace platform
