#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

// The request-timing logs of the internal tools (one for the service's API, one for every other
// host). The internal tools implement this and install their two logs at start-up; until then, and
// in tests without a fake, nothing is recorded. Requests hand it URLs already redacted for logs.
class TSNetworkLogging {
public:
    virtual ~TSNetworkLogging();

    // Records one finished request: its URL, bytes received, start (seconds since 1970), duration,
    // the wait between creation and opening, HTTP status (0 without one), the service's job id
    // header and the failure (null on success).
    virtual void logURL(const platform::URL& url, std::uint64_t numBytes, double startInterval, double duration,
        double waitDuration, std::int32_t statusCode, const QString& tsJobID, const platform::ErrorPtr& error)
        = 0;

    static std::shared_ptr<TSNetworkLogging> sharedBackendLogger();
    static std::shared_ptr<TSNetworkLogging> sharedGeneralLogger();
    // Installs both logs (null removes them). Any thread.
    static void setSharedLoggers(
        std::shared_ptr<TSNetworkLogging> backendLogger, std::shared_ptr<TSNetworkLogging> generalLogger);
};
