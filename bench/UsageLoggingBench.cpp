// Logging usage events, against only building them. Each round builds 10,000 events through the
// factories of both generations; the logging round also hands each to the usage logger, which
// stamps it, counts it and queues it in its upload service, while the periodic save runs beside it
// (asked for every 1,000 events, as the 10-second timer would on a busy screen). Goal: logging costs
// at most 1.5 times the building. Then the main thread's share of a save with 2,000 queued events:
// the call that hands the events to the disk queue, and the delivery of its result. Goal: the
// longest of either under 2 ms; the files are written off the main thread.

#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "platform/base/Paths.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageTessaryServiceV1.h"
#include "usage/TSUsageTessaryServiceV2.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kEventCount = 10000;
constexpr int kSaveEvery = 1000;
constexpr int kQueuedForSave = 2000;

// The main thread's time in the saves of the last logging round, and the processor time of the
// last building and logging rounds.
double lastSaveSeconds = 0;
double lastBuildProcessor = 0;
double lastLogProcessor = 0;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The calling thread's processor time: on a shared machine the wall time of a short call also holds
// the time the thread waited for a processor.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Model {
    std::shared_ptr<TSFeed> feed = std::make_shared<TSFeed>(QStringLiteral("feed"));
    std::shared_ptr<TSItem> item = std::make_shared<TSItem>();
    Model()
    {
        feed->setSection(
            TSSection::sectionWithIdentifier(QStringLiteral("section"), QStringLiteral("Section")));
        item->setRemoteID(QStringLiteral("item-1"));
        item->setSourceURLString(QStringLiteral("https://example.com/story"));
        feed->setItems({ item });
    }
};

// One event of a mix that screens send: views, social actions, searches and second-generation events.
std::shared_ptr<TSUsageEvent> makeEvent(const Model& model, int i)
{
    switch (i % 5) {
    case 0:
        return TSUsageFactoryV1::likeEventForItem(model.item, model.feed);
    case 1:
        return TSUsageFactoryV1::searchEventWithQuery(QStringLiteral("query"));
    case 2:
        return TSUsageFactoryV1::sectionLoadEventWithSectionIdentifier(QStringLiteral("section"), i % 2 == 0);
    case 3: {
        auto event = TSUsageFactoryV2::itemDisplayedEventForItem(model.item, model.feed);
        return event;
    }
    default: {
        auto event = TSUsageFactoryV2::sectionViewedEventForFeed(model.feed);
        event->setShouldSendImmediately(false);
        return event;
    }
    }
}

void clearDisk()
{
    QDir(platform::Paths::caches() + QStringLiteral("/usage")).removeRecursively();
    QDir(platform::Paths::caches() + QStringLiteral("/usagev2")).removeRecursively();
}

std::shared_ptr<TSUsageLogger> freshLogger()
{
    clearDisk();
    auto logger = TSUsageLogger::create();
    logger->setSessionString(QStringLiteral("26-351-1"));
    TSUsageLogger::setSharedLogger(logger);
    return logger;
}

void drain(const std::shared_ptr<TSUsageLogger>& logger)
{
    for (int i = 0; i < 10; ++i) {
        logger->waitUntilDiskWorkFinished();
        QCoreApplication::processEvents();
    }
}

double buildOnce(const Model& model)
{
    std::vector<std::shared_ptr<TSUsageEvent>> events;
    events.reserve(kEventCount);
    const double processorStart = threadSeconds();
    const auto start = Clock::now();
    for (int i = 0; i < kEventCount; ++i)
        events.push_back(makeEvent(model, i));
    const double elapsed = seconds(start);
    lastBuildProcessor = threadSeconds() - processorStart;
    benchmark::DoNotOptimize(events.data());
    return elapsed;
}

double logOnce(const Model& model)
{
    auto logger = freshLogger();
    std::vector<std::shared_ptr<TSUsageEvent>> events;
    events.reserve(kEventCount);
    double saving = 0;
    const double processorStart = threadSeconds();
    const auto start = Clock::now();
    for (int i = 0; i < kEventCount; ++i) {
        events.push_back(makeEvent(model, i));
        logger->tryAddUsageEvent(events.back());
        if ((i + 1) % kSaveEvery == 0) {
            const auto saveStart = Clock::now();
            logger->saveToDisk();
            // The main loop turns between screens' events: results of finished saves arrive.
            QCoreApplication::processEvents();
            saving += seconds(saveStart);
        }
    }
    const double elapsed = seconds(start);
    lastLogProcessor = threadSeconds() - processorStart;
    lastSaveSeconds = saving;
    drain(logger);
    TSUsageLogger::setSharedLogger(nullptr);
    return elapsed;
}

struct SaveStall {
    double call = 0;
    double callProcessor = 0;
    double delivery = 0;
};

SaveStall saveStallOnce(const Model& model)
{
    auto logger = freshLogger();
    for (int i = 0; i < kQueuedForSave; ++i)
        logger->tryAddUsageEvent(makeEvent(model, i));
    SaveStall stall;
    auto start = Clock::now();
    const double processorStart = threadSeconds();
    logger->saveToDisk();
    stall.callProcessor = threadSeconds() - processorStart;
    stall.call = seconds(start);
    logger->waitUntilDiskWorkFinished();
    start = Clock::now();
    QCoreApplication::processEvents();
    stall.delivery = seconds(start);
    drain(logger);
    TSUsageLogger::setSharedLogger(nullptr);
    return stall;
}

void BM_BuildEvents(benchmark::State& state)
{
    const Model model;
    for (auto _ : state)
        state.SetIterationTime(buildOnce(model));
}
BENCHMARK(BM_BuildEvents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LogEvents(benchmark::State& state)
{
    const Model model;
    for (auto _ : state)
        state.SetIterationTime(logOnce(model));
}
BENCHMARK(BM_LogEvents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    ::setenv("TESSARY_HOME", home.path().toUtf8().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const Model model;
    // Alternating pairs, median of the per-pair ratios: slow phases of a shared machine hit both.
    std::vector<double> builds, logs, ratios, calls, callProcessors, deliveries, saves, processorRatios;
    for (int i = 0; i < 9; ++i) {
        const double build = buildOnce(model);
        const double log = logOnce(model);
        builds.push_back(build);
        logs.push_back(log);
        saves.push_back(lastSaveSeconds);
        processorRatios.push_back(lastLogProcessor / lastBuildProcessor);
        ratios.push_back(log / build);
        const SaveStall stall = saveStallOnce(model);
        calls.push_back(stall.call);
        callProcessors.push_back(stall.callProcessor);
        deliveries.push_back(stall.delivery);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto longest = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("%d events: building %.1f ms, building and logging %.1f ms, ratio %.2f (goal at most 1.5)\n",
        kEventCount, median(builds) * 1000, median(logs) * 1000, median(ratios));
    std::printf("of the logging round, the main thread's part of the periodic saves: %.1f ms\n",
        median(saves) * 1000);
    std::printf("the same ratio in the main thread's processor time: %.2f\n", median(processorRatios));
    std::printf("save of %d queued events on the main thread: handing over %.2f ms (longest %.2f ms), "
                "taking the result %.2f ms (longest %.2f ms); goal: the longest under 2 ms\n",
        kQueuedForSave, median(calls) * 1000, longest(calls) * 1000, median(deliveries) * 1000,
        longest(deliveries) * 1000);
    std::printf("processor time of the handing over on the main thread: %.2f ms (longest %.2f ms)\n",
        median(callProcessors) * 1000, longest(callProcessors) * 1000);
    return 0;
}
