// The phone timeline on a 320×568 screen at scale 2 (640×1136 pixels).
//
// 1. A vertical page turn: every frame of a turn at 60 Hz, the display drawn as the host window draws
//    it (as the tablet's reader turn benchmark does: a frame that shows what the last one showed is
//    copied from the pixels kept, not composed again), against blitting the same page unchanged into
//    the same target in the same run. Prints the median and 95th-percentile frame times and the
//    ratio of the 95th percentile to the blit (goal: at most 3), then the same for the frames while
//    the page turns and for those after it has landed.
// 2. The first page: building the timeline's pages from a feed and laying out the view of its first
//    page, against parsing the feed's JSON lines into items. Prints the ratio (goal: at most 1.5).
//
// Run with TESSARY_RESOURCES pointing at the repository's resources folder.
#include "flip/TSFlipViewController.h"
#include "layout/TSNanoPageBuilder.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Clock.h"
#include "platform/base/JSON.h"
#include "platform/base/VirtualClock.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"

#include "BenchStatistics.h"
#include "PhoneTimelineBenchSetup.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

using benchstats::percentile;

constexpr float kPhoneWidth = 320, kPhoneHeight = 568, kPhoneScale = 2;
constexpr double kPhoneFrame = 1.0 / 60;
constexpr int kPhoneFeedItems = 60;

// A section's feed as the service sends it: one JSON object a line, stories with and without
// pictures.
QList<QByteArray> phoneFeedLines()
{
    QList<QByteArray> lines;
    for (int i = 0; i < kPhoneFeedItems; ++i) {
        Value::Dictionary item = phonebench::storyDictionary(i);
        if (i % 3 == 0)
            item.set("inlineImage",
                Value(Value::Dictionary { { "largeURL", QStringLiteral("https://cdn.example/%1.jpg").arg(i) },
                    { "original_width", 800 }, { "original_height", 600 } }));
        lines << JSON::write(std::move(item).build());
    }
    return lines;
}

TSItemList parsePhoneFeed(const QList<QByteArray>& lines)
{
    TSItemList items;
    for (const QByteArray& line : lines)
        if (auto item = TSItemFactory::itemFromFeedDictionary(JSON::parse(line, JSON::Fragments::Refused)))
            items.push_back(std::move(item));
    return items;
}

void phoneStep(VirtualClock& clock, double seconds)
{
    testsupport::pumpEvents(1);
    clock.advance(seconds);
    testsupport::pumpEvents(1);
}

std::vector<double> turnBlitMs, turnFrameMs, parseMs, firstPageMs, pagesMs;
// The turn's frames split by whether the page was still turning or had landed (the live page shown
// again, drawn whole).
std::vector<double> turningMs, landedMs;
// Each frame's time by its place in the turn: whether the tail belongs to the turn's start, its fold
// or its landing.
std::vector<std::vector<double>> byFrameOfTurnMs;

void BM_TimelineTurnFrames(benchmark::State& state)
{
    auto clock = std::make_shared<VirtualClock>();
    Clock::setCurrent(clock);
    auto window = Window::create(Rect(0, 0, kPhoneWidth, kPhoneHeight));
    auto timeline = TSNanoTimelineViewController::create(nullptr);
    window->setRootViewController(timeline);
    window->makeKeyAndVisible();
    // The shipped configuration, which the reader applies as it starts, has the flip engine take
    // its snapshots at the screen's scale on a processor of several cores: the pages turn from
    // the same pictures here.
    timeline->flipViewController()->setShouldUseRetinaSnapshots(true);
    timeline->setSelectedFeed(phonebench::worldFeed(parsePhoneFeed(phoneFeedLines())));
    for (int i = 0; i < 40; ++i)
        phoneStep(*clock, 0.1); // the pages installed, their views and snapshots preloaded
    auto flip = timeline->flipViewController();
    auto view = timeline->view();

    QImage target(
        int(kPhoneWidth * kPhoneScale), int(kPhoneHeight * kPhoneScale), QImage::Format_ARGB32_Premultiplied);
    turnBlitMs.clear();
    turnFrameMs.clear();
    turningMs.clear();
    landedMs.clear();
    byFrameOfTurnMs.assign(24, {});
    QElapsedTimer timer;
    bool forward = true;
    for (auto _ : state) {
        // The baseline: the page at rest as the screen shows it, blitted unchanged.
        auto page = LayerRenderer::renderImage(*view->layer(), kPhoneScale);
        if (forward)
            flip->flipToNextView();
        else
            flip->flipToPreviousView();
        forward = !forward;
        for (int frame = 0; frame < 24; ++frame) {
            phoneStep(*clock, kPhoneFrame);
            timer.start();
            {
                QPainter p(&target);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                if (page)
                    p.drawImage(0, 0, page->bitmap());
            }
            turnBlitMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(target.constBits());
            const bool turning = flip->isCurrentlyFlipping();
            timer.start();
            ScreenRenderer::renderDisplayInto(target, InterfaceOrientation::Portrait, kPhoneScale);
            turnFrameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            (turning ? turningMs : landedMs).push_back(turnFrameMs.back());
            byFrameOfTurnMs[std::size_t(frame)].push_back(turnFrameMs.back());
            benchmark::DoNotOptimize(target.constBits());
            if (frame == 10)
                if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
                    target.save(QString::fromLocal8Bit(path));
        }
        phoneStep(*clock, 0.5);
    }
    state.counters["blit_ms"] = percentile(turnBlitMs, 0.5);
    state.counters["frame_p95_ms"] = percentile(turnFrameMs, 0.95);
    window->setRootViewController(std::make_shared<ViewController>());
    Clock::setCurrent(nullptr);
}

BENCHMARK(BM_TimelineTurnFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TimelineFirstPage(benchmark::State& state)
{
    const QList<QByteArray> lines = phoneFeedLines();
    const TSItemList items = parsePhoneFeed(lines);
    auto timeline = TSNanoTimelineViewController::create(nullptr);
    parseMs.clear();
    firstPageMs.clear();
    pagesMs.clear();
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        auto parsed = parsePhoneFeed(lines);
        parseMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(parsed.data());

        auto feed = phonebench::worldFeed(items);
        timer.start();
        const TSPageList pages = TSNanoPageBuilder::pagesForFeed(feed, {});
        pagesMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        auto first = phonebench::laidOutPageView(*timeline, pages.front(), kPhoneWidth, kPhoneHeight);
        firstPageMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(first.get());
    }
    state.counters["parse_ms"] = percentile(parseMs, 0.5);
    state.counters["first_page_ms"] = percentile(firstPageMs, 0.5);
    state.counters["pages_ms"] = percentile(pagesMs, 0.5);
}

BENCHMARK(BM_TimelineFirstPage)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    phonebench::setUpPhone(kPhoneWidth, kPhoneHeight, kPhoneScale);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!turnFrameMs.empty()) {
        const double blit = percentile(turnBlitMs, 0.5);
        const double p50 = percentile(turnFrameMs, 0.5), p95 = percentile(turnFrameMs, 0.95);
        std::printf("timeline turn, %zu frames at 640x1136: blit %.3f ms, frame median %.3f ms, p95 %.3f ms, "
                    "p95/blit %.2f (goal at most 3)\n",
            turnFrameMs.size(), blit, p50, p95, blit > 0 ? p95 / blit : 0);
        for (const auto& [name, frames] :
            { std::pair { "turning", &turningMs }, std::pair { "landed", &landedMs } })
            if (!frames->empty())
                std::printf("  of which %s: %zu frames, median %.3f ms, p95 %.3f ms, p95/blit %.2f\n", name,
                    frames->size(), percentile(*frames, 0.5), percentile(*frames, 0.95),
                    blit > 0 ? percentile(*frames, 0.95) / blit : 0);
        std::printf("  by frame of the turn (p50/worst, ms):\n   ");
        for (std::size_t place = 0; place < byFrameOfTurnMs.size(); ++place) {
            const auto& frames = byFrameOfTurnMs[place];
            if (frames.empty())
                continue;
            std::printf(" %zu: %.2f/%.2f%s", place, percentile(frames, 0.5),
                *std::max_element(frames.begin(), frames.end()), place % 6 == 5 ? "\n   " : ";");
        }
        std::printf("\n");
    }
    if (!parseMs.empty()) {
        const double parse = percentile(parseMs, 0.5), first = percentile(firstPageMs, 0.5);
        std::printf("first page of %d items: parse %.3f ms, pages and first page view %.3f ms, ratio %.2f "
                    "(goal at most 1.5)\n",
            kPhoneFeedItems, parse, first, parse > 0 ? first / parse : 0);
    }
    phonebench::tearDownPhone();
    return 0;
}
