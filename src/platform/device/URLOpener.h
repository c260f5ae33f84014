#pragma once

#include "platform/base/URL.h"

#include <memory>

namespace platform {

// Hands URLs to other programs. The local form (LocalURLOpener) gives web addresses to the
// desktop's browser and knows no other application; tests install a RecordingURLOpener, so that
// no test ever starts a browser. Main thread.
class URLOpener {
public:
    virtual ~URLOpener() = default;

    static std::shared_ptr<URLOpener> shared();
    static void setShared(std::shared_ptr<URLOpener> opener);

    // Whether some program would take the URL.
    virtual bool canOpenURL(const URL& url) const = 0;
    // Hands it over; false when nothing took it.
    virtual bool openURL(const URL& url) = 0;
};

} // namespace platform
