#pragma once

#include "net/TSNetworkLogging.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <deque>
#include <mutex>

namespace platform {
class URL;
}

// A bounded in-memory log of finished requests with their timings, newest first: one for the
// service's API host, one for everything else. Requests may finish on any thread; readers get a copy.
class TSNetworkLogger : public platform::Object, public TSNetworkLogging {
public:
    TSNetworkLogger();
    ~TSNetworkLogger() override;
    QString className() const override { return QStringLiteral("TSNetworkLogger"); }

    static std::shared_ptr<TSNetworkLogger> sharedBackendLogger();
    static std::shared_ptr<TSNetworkLogger> sharedGeneralLogger();

    // Records one request. The address is kept without its secrets.
    void logURL(const platform::URL& url, std::uint64_t numBytes, double startInterval, double duration,
        double waitDuration, std::uint32_t statusCode, const QString& tsJobID,
        const QString& errorDescription);
    // What the request layer hands over for each finished request.
    void logURL(const platform::URL& url, std::uint64_t numBytes, double startInterval, double duration,
        double waitDuration, std::int32_t statusCode, const QString& tsJobID,
        const platform::ErrorPtr& error) override;
    // Installs the two shared loggers as the request layer's.
    static void install();
    // The entries, newest first.
    platform::Value dictionaries() const;
    std::uint32_t logLimit() const;
    void setLogLimit(std::uint32_t limit);
    std::uint64_t totalBytes() const;
    void setTotalBytes(std::uint64_t total);

private:
    mutable std::mutex mutex_;
    std::deque<platform::Value> entries_;
    std::uint32_t logLimit_ = 100;
    std::uint64_t totalBytes_ = 0;
};
