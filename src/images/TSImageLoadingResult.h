#pragma once

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSRemoteImage;

// What one image load reports on the main thread: the decoded picture (a platform::Image or a
// TSAnimatedImage; null on failure), the URL, the caller's context, the seconds from the start of the
// work to the decoded picture, the bytes received, the kept download file (only when the caller asked
// for one and got it) and the error (null on success, and also for undecodable data).
struct TSImageLoadingResult {
    std::shared_ptr<platform::Object> image;
    platform::URL url;
    std::shared_ptr<TSRemoteImage> context;
    std::uint32_t imageSize = 0;
    double duration = 0;
    std::uint64_t dataLength = 0;
    QString downloadPath;
    platform::ErrorPtr error;
};
