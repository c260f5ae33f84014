#pragma once

#include "platform/base/Value.h"

#include <memory>

// The device's own collections (music library, photo albums) as a list of sections, in the shape of
// the service's section lists: {"results": [folders]}. The device layer installs the real listing at
// start-up; until then the device answers an empty list, so pickers of the "device" service show
// nothing rather than waiting.
class TSDeviceSubsectionListing {
public:
    virtual ~TSDeviceSubsectionListing();

    // Builds the listing; runs on the shared device operation queue, never on the main thread.
    virtual platform::Value resultDictionary() = 0;

    // The installed listing, or null. Any thread.
    static std::shared_ptr<TSDeviceSubsectionListing> shared();
    static void setShared(std::shared_ptr<TSDeviceSubsectionListing> listing);
    // What the device answers without a listing: {"results": []}.
    static platform::Value emptyResultDictionary();
};
