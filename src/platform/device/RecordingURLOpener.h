#pragma once

#include "platform/device/URLOpener.h"

#include <QtCore/QStringList>

#include <vector>

namespace platform {

// The opener of tests: it takes the URLs whose scheme it was told of (http and https unless told
// otherwise, compared without case) and keeps every URL it was asked to open, taken or not.
class RecordingURLOpener final : public URLOpener {
public:
    void setOpenableSchemes(const QStringList& schemes) { schemes_ = schemes; }
    bool canOpenURL(const URL& url) const override;
    bool openURL(const URL& url) override;
    const std::vector<URL>& requested() const { return requested_; }

private:
    QStringList schemes_ { QStringLiteral("http"), QStringLiteral("https") };
    std::vector<URL> requested_;
};

} // namespace platform
