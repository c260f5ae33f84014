#pragma once

#include "usage/TSUsageEnvironment.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageTessaryServiceV1.h"
#include "usage/TSUsageTessaryServiceV2.h"

#include "platform/base/LogSink.h"
#include "platform/base/Value.h"
#include "support/LoopbackServer.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace usagetest {

// The user, device and neighbouring layers as a test sets them.
class FakeEnvironment : public TSUsageEnvironment {
public:
    std::uint32_t userId() const override { return uid; }
    QStringList runningTestsUsageIdentifiers() const override { return tests; }
    QStringList tocSectionIdentifiers() const override { return sections; }
    std::uint32_t totalMagazineCount() const override { return magazines; }
    QStringList presentThirdPartyServiceIdentifiers() const override { return services; }
    QString contentGuideEditionLocale() const override { return edition; }
    std::optional<QString> advertisingIdentifier() const override { return adId; }
    bool isAdvertisingTrackingEnabled() const override { return trackingEnabled; }
    std::int32_t reachabilityStatus() const override { return reachability; }
    QStringList allHintIdentifiers() const override { return hints; }
    QStringList excludedHintIdentifiers() const override { return excludedHints; }

    std::uint32_t uid = 0;
    QStringList tests;
    QStringList sections;
    std::uint32_t magazines = 0;
    QStringList services;
    QString edition;
    std::optional<QString> adId;
    bool trackingEnabled = true;
    std::int32_t reachability = 1;
    QStringList hints;
    QStringList excludedHints;
};

// What the logger writes while it lives, from any thread; counts assertions.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList lines() const;
    int count(const QString& text) const;
    int assertions() const { return assertions_; }

private:
    struct Sink : platform::LogSink {
        void write(std::uint32_t flag, const QString& message, const char*, int, const char*) override;
        mutable std::mutex mutex;
        QStringList lines;
    };
    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
    std::atomic<int> assertions_ { 0 };
};

// A usage collector on the loopback interface: both upload paths and the monitor's, answering as the
// test switches it, and keeping each upload's decoded payload.
class Collector {
public:
    enum class Mode { Ok, ServerError, ErrorInBody, Stall, Drop };

    Collector();
    ~Collector();

    void setMode(Mode mode);
    void releaseStall();
    QString host() const;

    struct Upload {
        std::string path;
        bool deflated = false;
        bool hasFormContentType = false;
        // The JSON of the form field ("json" or "data"), parsed.
        platform::Value payload;
    };
    std::vector<Upload> uploads() const;
    std::size_t uploadCount() const;
    int stalledCount() const;
    std::vector<Upload> uploadsTo(const std::string& path) const;

private:
    void handle(const httplib::Request& request, httplib::Response& response, const std::string& field);

    testsupport::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    Mode mode_ = Mode::Ok;
    bool stallReleased_ = false;
    int stalled_ = 0;
    bool stopping_ = false;
    std::vector<Upload> uploads_;
};

// The second-generation service, pointed at the collector.
class CollectorServiceV2 : public TSUsageTessaryServiceV2 {
public:
    explicit CollectorServiceV2(QString host)
        : host_(std::move(host))
    {
    }
    QString usageEndpointURLString() const override
    {
        return QStringLiteral("http://") + host_ + QStringLiteral("/usage");
    }

private:
    QString host_;
};

// Each test runs on the virtual clock with a fresh application home, a collector, a fake environment
// and a logger with both services installed as the shared one.
class UsageTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new logger over new services, as a new launch makes it (the old one is dropped after its
    // disk work is done, without a save).
    std::shared_ptr<TSUsageLogger> relaunch(bool startSession = true);
    // Runs the disk work and the results it posts until none is left.
    void settle();
    // Transmits and waits until both services are idle again.
    void transmitAndWait();
    std::shared_ptr<TSUsageTessaryServiceV1> v1() const;
    std::shared_ptr<TSUsageTessaryServiceV2> v2() const;
    static QStringList savedFiles(bool isUsageV2);
    static QStringList debugIdentifiers(const std::vector<std::shared_ptr<TSUsageEvent>>& events);
    // The debug-free identity of the V1 events a payload carries: their interaction types.
    static QStringList interactionTypes(const platform::Value& v1Payload);

    std::unique_ptr<Collector> collector;
    std::shared_ptr<FakeEnvironment> environment;
    std::shared_ptr<TSUsageLogger> logger;
};

} // namespace usagetest
