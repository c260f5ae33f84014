/*
 * Opening records the URL and then gives the same answer as canOpenURL.
 */
#include "platform/device/RecordingURLOpener.h"

namespace platform {

bool RecordingURLOpener::canOpenURL(const URL& url) const
{
    // An invalid URL is refused whatever its scheme.
    return url.isValid() && schemes_.contains(url.scheme(), Qt::CaseInsensitive);
}

bool RecordingURLOpener::openURL(const URL& url)
{
    requested_.push_back(url);
    return canOpenURL(url);
}

} // namespace platform
