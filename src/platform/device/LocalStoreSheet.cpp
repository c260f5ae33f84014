/*
 * Fails every request with the same error, posted to the main run loop so that the completion
 * never runs inside loadProduct itself.
 */
#include "platform/device/LocalStoreSheet.h"

#include "platform/base/RunLoop.h"

namespace platform {

void LocalStoreSheet::loadProduct(const QString& /*productIdentifier*/, Completion completion)
{
    RunLoop::main().post([completion = std::move(completion)] {
        if (completion)
            completion(false,
                Error::create(
                    kStoreSheetErrorDomain, kStoreSheetUnavailableError, "The store is unavailable."));
    });
}

} // namespace platform
