/*
 * A request is kept at once, and its answer, fixed at that moment, goes through the main run loop.
 */
#include "platform/device/RecordingStoreSheet.h"

#include "platform/base/RunLoop.h"

namespace platform {

void RecordingStoreSheet::loadProduct(const QString& productIdentifier, Completion completion)
{
    requested_ << productIdentifier;
    // A setLoads made after this line changes only later requests, not the answer already queued.
    const bool loads = loads_;
    RunLoop::main().post([completion = std::move(completion), loads] {
        if (!completion)
            return;
        if (loads)
            completion(true, nullptr);
        else
            completion(false,
                Error::create(
                    kStoreSheetErrorDomain, kStoreSheetUnavailableError, "The store is unavailable."));
    });
}

} // namespace platform
