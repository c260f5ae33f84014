/*
 * Turns each finished request into a dictionary and keeps the newest ones in a bounded deque, next
 * to a running byte total. The error overload of logURL() converts its arguments and hands them to
 * the text overload, which does the recording. Entries, limit and total share one mutex, so the
 * two shared loggers can be written and read from different threads.
 */
#include "settings/TSNetworkLogger.h"

#include "foundation/StringUtility.h"
#include "platform/base/URL.h"

#include <algorithm>

using platform::Value;

TSNetworkLogger::TSNetworkLogger() = default;

TSNetworkLogger::~TSNetworkLogger() = default;

std::shared_ptr<TSNetworkLogger> TSNetworkLogger::sharedBackendLogger()
{
    static const auto logger = std::make_shared<TSNetworkLogger>();
    return logger;
}

std::shared_ptr<TSNetworkLogger> TSNetworkLogger::sharedGeneralLogger()
{
    static const auto logger = std::make_shared<TSNetworkLogger>();
    return logger;
}

void TSNetworkLogger::logURL(const platform::URL& url, std::uint64_t numBytes, double startInterval,
    double duration, double waitDuration, std::uint32_t statusCode, const QString& tsJobID,
    const QString& errorDescription)
{
    // The fields are filled in before the lock is taken, so redacting the address does not hold up
    // other threads.
    platform::Value::Dictionary entry;
    entry.set(QStringLiteral("url"), Value(ts_stringByRedactingSensitiveURLParameters(url.absoluteString())));
    entry.set(QStringLiteral("numBytes"), Value(numBytes));
    entry.set(QStringLiteral("startInterval"), Value(startInterval));
    entry.set(QStringLiteral("statusCode"), Value(std::uint64_t(statusCode)));
    entry.set(QStringLiteral("duration"), Value(duration));
    entry.set(QStringLiteral("waitDuration"), Value(waitDuration));
    if (!errorDescription.isEmpty())
        entry.set(QStringLiteral("errorDescription"), Value(errorDescription));
    if (!tsJobID.isEmpty())
        entry.set(QStringLiteral("tsJobID"), Value(tsJobID));
    std::lock_guard lock(mutex_);
    // The total counts requests whose entries have since been dropped, so it can exceed the sum
    // over entries_.
    totalBytes_ += numBytes;
    entries_.push_front(entry.build());
    // With a limit of 100, the 101st entry goes in at the front and the oldest leaves at the back.
    // The member is read directly because logLimit() would lock the non-recursive mutex again.
    while (entries_.size() > logLimit_)
        entries_.pop_back();
}

void TSNetworkLogger::logURL(const platform::URL& url, std::uint64_t numBytes, double startInterval,
    double duration, double waitDuration, std::int32_t statusCode, const QString& tsJobID,
    const platform::ErrorPtr& error)
{
    // A negative status is recorded as 0; a plain cast would turn -1 into 4294967295. A null error
    // becomes an empty text, which leaves out the errorDescription key.
    logURL(url, numBytes, startInterval, duration, waitDuration, std::uint32_t(std::max(0, statusCode)),
        tsJobID, error ? error->localizedDescription() : QString());
}

void TSNetworkLogger::install()
{
    TSNetworkLogging::setSharedLoggers(sharedBackendLogger(), sharedGeneralLogger());
}

Value TSNetworkLogger::dictionaries() const
{
    std::lock_guard lock(mutex_);
    return Value(platform::Value::Array(std::vector<Value>(entries_.begin(), entries_.end())));
}

std::uint32_t TSNetworkLogger::logLimit() const
{
    std::lock_guard lock(mutex_);
    return logLimit_;
}

void TSNetworkLogger::setLogLimit(std::uint32_t limit)
{
    std::lock_guard lock(mutex_);
    logLimit_ = limit;
    // Lowering the limit trims at once, oldest first; 0 empties the log, while later requests
    // still add to the byte total.
    while (entries_.size() > logLimit_)
        entries_.pop_back();
}

std::uint64_t TSNetworkLogger::totalBytes() const
{
    std::lock_guard lock(mutex_);
    return totalBytes_;
}

void TSNetworkLogger::setTotalBytes(std::uint64_t total)
{
    std::lock_guard lock(mutex_);
    totalBytes_ = total;
}
