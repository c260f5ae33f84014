#pragma once

#include "platform/base/Error.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSJSONRequest;

// The short link the service reserves for a photo that is not uploaded yet ("v1/social/reserveURL"):
// it succeeds only with code 200; the link may still be empty, which the compose screens treat as no
// photo attached. The answer comes once, on the main thread. Main thread.
class TSPhotoLinkReservation {
public:
    // (link or empty, error or null).
    using Completion = std::function<void(const QString& shortLink, const platform::ErrorPtr& error)>;
    inline static const QString kErrorDomain = QStringLiteral("TSPhotoLinkReservation");

    // Begun; the caller keeps it to cancel it.
    static std::shared_ptr<TSJSONRequest> reserve(Completion completion);
};
