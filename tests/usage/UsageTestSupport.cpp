/*
 * Drives the usage logger against a real HTTP server on the loopback interface and lets tests
 * choose its answers and wait for its work. The fixture writes the collector's address into the
 * user defaults, builds a logger over two services and settles disk work by pumping events.
 * Request handlers run on the server's threads, so the collector keeps its mode, stall flags and
 * uploads behind one mutex. Set-up clears old state before writing the hosts, and writes them
 * before the first logger exists. Tear-down ends requests and stalls first, then drops the logger,
 * the environment and the collector.
 */
#include "UsageTestSupport.h"

#include "foundation/TSPreferences.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "support/Pump.h"
#include "usage/TSUsageDiskPreferences.h"
#include "usage/TSUsageEvent.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace usagetest {

// --- LogRecorder -------------------------------------------------------------------------------------------

LogRecorder::LogRecorder()
{
    platform::Logger::resetForTesting();
    platform::Logger::setConsoleEnabled(false);
    platform::Logger::addSink(sink_);
    // The hook captures this, so it must not run once the recorder is gone. The counter is atomic
    // because an assertion can come from any thread.
    platform::Logger::setAssertionHook([this](const platform::AssertionFailure&) { ++assertions_; });
}

LogRecorder::~LogRecorder()
{
    platform::Logger::resetForTesting();
}

void LogRecorder::Sink::write(std::uint32_t, const QString& message, const char*, int, const char*)
{
    std::lock_guard lock(mutex);
    lines.append(message);
}

QStringList LogRecorder::lines() const
{
    // Returns a copy made under the lock, so callers can walk it while other threads go on
    // writing.
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
}

int LogRecorder::count(const QString& text) const
{
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int n = 0;
    for (const QString& line : lines())
        if (line.contains(text))
            ++n;
    return n;
}

// --- Collector ---------------------------------------------------------------------------------------------

Collector::Collector()
{
    auto& server = server_.server();
    // 64 << 20 is 67,108,864 bytes. The server refuses a larger body itself, so such a request
    // never reaches handle() and is not recorded.
    server.set_payload_max_length(std::size_t(64) << 20);
    server.Post(
        "/v1/usage/up", [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, "json"); });
    server.Post(
        "/usagemonitor", [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, "json"); });
    server.Post("/usage", [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, "data"); });
}

Collector::~Collector()
{
    {
        // The flag changes under the mutex so that a handler between testing its condition and
        // going to sleep cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
}

void Collector::setMode(Mode mode)
{
    std::lock_guard lock(mutex_);
    mode_ = mode;
    // Each mode change arms the stall again; otherwise an earlier release would let the next
    // stalled request straight through.
    stallReleased_ = false;
}

void Collector::releaseStall()
{
    {
        std::lock_guard lock(mutex_);
        // The release stays in force until the next setMode(), so later requests in Stall mode are
        // answered at once.
        stallReleased_ = true;
    }
    released_.notify_all();
}

QString Collector::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(server_.port());
}

// Decodes the form field without the lock, then records the upload before choosing the answer, so
// failed, stalled and dropped requests count as uploads too.
void Collector::handle(const httplib::Request& request, httplib::Response& response, const std::string& field)
{
    Upload upload;
    upload.path = request.path;
    upload.deflated = request.get_header_value("Content-Encoding") == "deflate";
    upload.hasFormContentType
        = request.get_header_value("Content-Type").find("x-www-form-urlencoded") != std::string::npos;
    const std::string prefix = field + "=";
    // A starts-with test: "json=%7B%7D" leaves "%7B%7D", which decodes to "{}". A body without the
    // prefix is still recorded, with its payload left at the default.
    if (request.body.rfind(prefix, 0) == 0) {
        const QByteArray encoded = QByteArray::fromStdString(request.body.substr(prefix.size()));
        // The whole rest of the body is taken as one value, and a plus sign is not turned into a
        // space, so the sender has to percent-encode both spaces and ampersands.
        upload.payload = platform::JSON::parse(
            QUrl::fromPercentEncoding(encoded).toUtf8(), platform::JSON::Fragments::Refused);
    }
    // A unique_lock because the stall case passes it to the wait, which unlocks the mutex so that
    // other requests, releaseStall() and the counters can get in.
    std::unique_lock lock(mutex_);
    uploads_.push_back(upload);
    switch (mode_) {
    case Mode::Ok:
        response.set_content("{}", "application/json");
        break;
    case Mode::ServerError:
        response.status = 500;
        response.set_content("{}", "application/json");
        break;
    case Mode::ErrorInBody:
        // The status stays 200, so only the body tells the client that the upload failed.
        response.set_content(
            R"({"success":false,"errorcode":7,"errormessage":"rejected"})", "application/json");
        break;
    case Mode::Stall:
        // Counted after the upload is stored and under the same lock, so a test that sees
        // stalledCount() reach 1 also finds that upload recorded.
        ++stalled_;
        released_.wait(lock, [this] { return stallReleased_ || stopping_; });
        --stalled_;
        response.set_content("{}", "application/json");
        break;
    case Mode::Drop:
        // Announces 1024 bytes, sends one and gives up, so the client loses the connection in the
        // middle of the body.
        response.set_content_provider(
            1024, "application/json", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("{", 1);
                return false;
            });
        break;
    }
}

std::vector<Collector::Upload> Collector::uploads() const
{
    std::lock_guard lock(mutex_);
    return uploads_;
}

std::size_t Collector::uploadCount() const
{
    std::lock_guard lock(mutex_);
    return uploads_.size();
}

int Collector::stalledCount() const
{
    std::lock_guard lock(mutex_);
    return stalled_;
}

std::vector<Collector::Upload> Collector::uploadsTo(const std::string& path) const
{
    std::vector<Upload> matching;
    // Filters a copy in order of arrival. Paths must match exactly, so "/usage" does not pick up
    // "/usagemonitor".
    for (const auto& upload : uploads())
        if (upload.path == path)
            matching.push_back(upload);
    return matching;
}

// --- UsageTest ---------------------------------------------------------------------------------------------

void UsageTest::SetUp()
{
    VirtualClockTest::SetUp();
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    QDir(platform::Paths::caches() + QStringLiteral("/usage")).removeRecursively();
    QDir(platform::Paths::caches() + QStringLiteral("/usagev2")).removeRecursively();
    QFile::remove(TSUsageLogger::localUsageArchivePath());
    QDir().mkpath(platform::Paths::documents());
    TSPreferences::resetSharedInstanceForTesting();
    collector = std::make_unique<Collector>();
    const auto defaults = platform::UserDefaults::standard();
    // The API host too: without one, the common query's first use sets the scheme back to https.
    defaults->setObject(QStringLiteral("Host"), platform::Value(collector->host()));
    defaults->setObject(QStringLiteral("UsageHost"), platform::Value(collector->host()));
    defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
    environment = std::make_shared<FakeEnvironment>();
    // Installed before relaunch(), so the first session already runs on the fake values.
    TSUsageEnvironment::setCurrent(environment);
    relaunch();
}

void UsageTest::TearDown()
{
    for (const auto& request : TSHTTPRequest::activeRequests())
        request->cancel();
    // Cancelling ends only the client's side; a handler parked in Stall mode waits on the server
    // until it is released.
    collector->releaseStall();
    settle();
    TSUsageLogger::setSharedLogger(nullptr);
    logger.reset();
    TSUsageEnvironment::setCurrent(nullptr);
    collector.reset();
    VirtualClockTest::TearDown();
}

std::shared_ptr<TSUsageLogger> UsageTest::relaunch(bool startSession)
{
    // The first call comes from SetUp(), when there is no logger to settle yet.
    if (logger)
        settle();
    const QString host = collector->host();
    // v1() and v2() find the services by position, so this order must stay as it is.
    logger = TSUsageLogger::create(
        { std::make_shared<TSUsageTessaryServiceV1>(), std::make_shared<CollectorServiceV2>(host) });
    TSUsageLogger::setSharedLogger(logger);
    // With false, the caller can queue events before it starts the session that loads the saved
    // ones.
    if (startSession) {
        logger->startNewSession();
        settle();
    }
    return logger;
}

void UsageTest::settle()
{
    // Delivered results can start new disk work, so each round waits, pumps and looks again. After
    // 20 busy rounds the failure is recorded but the test runs on.
    for (int round = 0; round < 20; ++round) {
        logger->waitUntilDiskWorkFinished();
        testsupport::pumpEvents();
        const bool busy = v1()->hasPendingDiskWork() || v2()->hasPendingDiskWork();
        if (!busy)
            return;
    }
    ADD_FAILURE() << "disk work did not settle";
}

void UsageTest::transmitAndWait()
{
    logger->transmitCollectedUsageDataToBackend();
    // On a timeout the assertion leaves only this function: settle() is skipped and the calling
    // test continues, already marked as failed.
    ASSERT_TRUE(
        testsupport::pumpUntil([&] { return !v1()->isTransmitting() && !v2()->isTransmitting(); }, 10.0));
    settle();
}

std::shared_ptr<TSUsageTessaryServiceV1> UsageTest::v1() const
{
    return std::dynamic_pointer_cast<TSUsageTessaryServiceV1>(logger->analyticsServices().at(0));
}

std::shared_ptr<TSUsageTessaryServiceV2> UsageTest::v2() const
{
    return std::dynamic_pointer_cast<TSUsageTessaryServiceV2>(logger->analyticsServices().at(1));
}

QStringList UsageTest::savedFiles(bool isUsageV2)
{
    // Sorted by file name; a directory that does not exist gives an empty list.
    return QDir(TSUsageDiskPreferences::eventsDirectory(isUsageV2)).entryList(QDir::Files, QDir::Name);
}

QStringList UsageTest::debugIdentifiers(const std::vector<std::shared_ptr<TSUsageEvent>>& events)
{
    QStringList identifiers;
    for (const auto& event : events)
        identifiers.append(event->debugIdentifier());
    return identifiers;
}

QStringList UsageTest::interactionTypes(const platform::Value& v1Payload)
{
    // Keeps payload order and repeats, so a test can compare a whole batch: a tocLoad event shows
    // as "section", an appClose event as "appclose".
    QStringList types;
    for (const auto& event : v1Payload.value(QStringLiteral("usageData")).elements())
        types.append(event.value(QStringLiteral("interactionType")).toString());
    return types;
}

} // namespace usagetest
