// The phone's start to its first page drawn against the tablet's, in one process against the demo
// service started in it: each start makes the reader's objects and shows the root on its window,
// opens the same section and steps display frames until the section's first page shows its stories
// with their pictures, then draws the screen at scale 2 (the tablet 768 by 1024 points upright, the
// phone 375 by 667). The starts alternate, after one of each to warm the stories' cache, so both
// read the same cache. Prints the medians and the phone's as a ratio to the tablet's (goal at most
// 1x: the phone draws less).
#include "ReaderBenchSession.h"

#include "BenchStatistics.h"

#include "images/TSImageView.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/shell/TSNanoRootSections.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "user/TSUser.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace readerbench;

namespace {

ReaderEnvironment* environment = nullptr;
std::vector<double> tabletStartMs, phoneStartMs;

void useDevice(bool phone)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
    device->setScreenScale(2);
    device->setScreenSize(phone ? QSizeF(375, 667) : QSizeF(768, 1024));
    platform::DeviceInfo::setCurrentForTesting(device);
}

bool phonePictureLoading(const platform::View& view)
{
    for (const auto& subview : view.subviews()) {
        if (auto* picture = dynamic_cast<const TSImageView*>(subview.get());
            picture && picture->isLoadingRemoteImage())
            return true;
        if (phonePictureLoading(*subview))
            return true;
    }
    return false;
}

// One phone start, timed from making its objects to the drawn frame; negative when it failed.
double phoneStart(const std::shared_ptr<TSSection>& section)
{
    useDevice(true);
    const auto begin = std::chrono::steady_clock::now();
    auto itemSource = TSItemSource::create();
    TSRootEnvironment env;
    env.itemSource = itemSource;
    env.sectionManager = TSSectionManager::defaultManager();
    env.isNetworkReachable = [] { return true; };
    env.isResolvingClientServerConflicts = [] { return false; };
    env.isWatchdogRunning = [] { return false; };
    env.showBanner = [](const TSRootEnvironment::Banner&) {};
    auto window = platform::Window::create(platform::Rect(0, 0, 375, 667));
    auto root = TSRootViewController::create<TSNanoRootViewController>(
        nullptr, TSRootViewController::kNotFound, std::move(env));
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::Portrait);
    environment->frame();
    root->sections()->showFeedForSection(section, false);
    bool complete = false;
    while (!complete && benchstats::millisecondsSince(begin) < 20000) {
        environment->frame();
        auto timeline = root->topTimelineViewController();
        auto grid = timeline ? timeline->selectedGridView() : nullptr;
        complete = grid && !timeline->pages().empty() && !phonePictureLoading(*grid);
    }
    QImage frame;
    const bool drawn = complete
        && platform::ScreenRenderer::renderDisplayInto(frame, platform::InterfaceOrientation::Portrait, 2);
    const double elapsed = benchstats::millisecondsSince(begin);
    environment->step(0.5);
    platform::NotificationCenter::defaultCenter().post(platform::kApplicationDidEnterBackgroundNotification);
    root->saveLoadedFeeds();
    itemSource->waitUntilSavesFinished();
    TSUser::saveAtTermination();
    platform::Application::shared().removeWindow(window.get());
    window.reset();
    root.reset();
    for (const auto& request : TSHTTPRequest::activeRequests())
        request->cancel();
    testsupport::pumpEvents();
    return drawn && !frame.isNull() ? elapsed : -1;
}

double tabletStart(const std::shared_ptr<TSSection>& section)
{
    useDevice(false);
    const auto begin = std::chrono::steady_clock::now();
    ReaderLaunch launch(*environment, false);
    if (!launch.openSectionAndDrawFirstPage(section))
        return -1;
    const double elapsed = benchstats::millisecondsSince(begin);
    environment->step(0.5);
    launch.quit();
    return elapsed;
}

void BM_StartsPhoneAgainstTablet(benchmark::State& state)
{
    const auto section = environment->sections().front();
    // One of each first: both then read the stories from the same cache.
    if (tabletStart(section) < 0 || phoneStart(section) < 0) {
        state.SkipWithError("a warm-up start failed");
        return;
    }
    for (auto _ : state) {
        const double tablet = tabletStart(section);
        const double phone = phoneStart(section);
        if (tablet < 0 || phone < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        tabletStartMs.push_back(tablet);
        phoneStartMs.push_back(phone);
        state.SetIterationTime((tablet + phone) / 1000);
    }
    state.counters["tablet_ms"] = benchstats::median(tabletStartMs);
    state.counters["phone_ms"] = benchstats::median(phoneStartMs);
}

BENCHMARK(BM_StartsPhoneAgainstTablet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    prepareProcess();
    QGuiApplication app(argc, argv);
    ReaderEnvironment env;
    QString error;
    if (!env.start(&error)) {
        std::fprintf(stderr, "bench_phone_start: %s\n", qPrintable(error));
        return 1;
    }
    environment = &env;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double tablet = benchstats::median(tabletStartMs), phone = benchstats::median(phoneStartMs);
    if (tablet > 0)
        std::printf(
            "start to the first page drawn, medians of %zu starts each: tablet %.1f ms, phone %.1f ms "
            "(phone %.2fx the tablet; goal at most 1x)\n",
            tabletStartMs.size(), tablet, phone, phone / tablet);
    environment = nullptr;
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    return 0;
}
