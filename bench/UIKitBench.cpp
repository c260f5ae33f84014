// The custom navigation bar is laid out on every layout pass of its screen; a pass at an unchanged
// size must cost next to nothing next to a full pass. Measured as a ratio in the same run, and the
// popover's whole placement for scale.
#include "BenchStatistics.h"
#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSPopoverController.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using benchstats::nanosecondsPerCall;

namespace {

// Times the navigation bar's layout and the popover's placement as registered benchmarks, then
// repeats the two bar passes in main to print their ratio. Both ways start from a bar that makeBar
// has already laid out. These two variables are written in main after the benchmarks have finished
// and hold the numbers for the closing line.
double cachedNanoseconds = 0;
double fullNanoseconds = 0;

std::shared_ptr<TSCustomNavBar> makeBar()
{
    auto bar = std::make_shared<TSCustomNavBar>(platform::Rect(0, 0, 768, 64));
    auto item = std::make_shared<platform::NavigationItem>();
    // Gives the bar a right-hand button, so a full pass has a title, a back button and an item to
    // place.
    item->setRightBarButtonItem(platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Edit));
    bar->setNavigationItem(item);
    bar->setShowBackButton(true);
    bar->setTitleText(QStringLiteral("Accounts and services"));
    // Lays the bar out now, so that the first timed pass already finds an unchanged size.
    bar->forceLayoutImmediately();
    return bar;
}

void BM_NavBarPassAtUnchangedSize(benchmark::State& state)
{
    auto bar = makeBar();
    for (auto _ : state) {
        // Requests a pass that layoutIfNeeded then carries out; without the request there would be
        // no pending layout to time.
        bar->setNeedsLayout();
        bar->layoutIfNeeded();
    }
}
BENCHMARK(BM_NavBarPassAtUnchangedSize);

void BM_NavBarFullPass(benchmark::State& state)
{
    auto bar = makeBar();
    for (auto _ : state)
        bar->forceLayoutImmediately();
}
BENCHMARK(BM_NavBarFullPass);

void BM_PopoverPlacement(benchmark::State& state)
{
    auto window = platform::Window::create();
    auto root = std::make_shared<platform::ViewController>();
    window->makeKeyAndVisible();
    // The popover is presented from the root controller's view, so the root is installed in the
    // window first.
    platform::ViewController::installAsRoot(*window, root);
    auto popover = TSPopoverController::create(std::make_shared<platform::ViewController>());
    popover->setPopoverContentSize(platform::Size(300, 200));
    popover->presentPopover(platform::Rect(300, 500, 40, 40), root->view(), 15, false);
    float x = 0;
    for (auto _ : state) {
        popover->setTappedRect(platform::Rect(100 + x, 500, 40, 40));
        // Moves the tapped rectangle by one each time, so no call repeats the rectangle before it.
        // Its left edge runs from 100 to 501: x still grows at 400, and 401 sends it back to 0.
        x = x > 400 ? 0 : x + 1;
    }
    // Dismissed after the loop, outside the timing and while the window and root controller still
    // exist.
    popover->tryDismissPopover(false, true, 0);
}
BENCHMARK(BM_PopoverPlacement);

// Times one loop directly, for the ratio printed at the end.

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    // Done before the benchmarks build any bar or popover.
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto bar = makeBar();
    // The same two steps as in the benchmark loop, on a bar made for this measurement. The full
    // passes below reuse that bar.
    cachedNanoseconds = nanosecondsPerCall(
        [&] {
            bar->setNeedsLayout();
            bar->layoutIfNeeded();
        },
        20000);
    fullNanoseconds = nanosecondsPerCall([&] { bar->forceLayoutImmediately(); }, 2000);
    // For example, 500 ns against 10,000 ns prints 0.050, which is within the goal.
    std::printf("navigation bar pass: unchanged size %.0f ns, full %.0f ns, ratio %.3f (goal below 0.1)\n",
        cachedNanoseconds, fullNanoseconds, cachedNanoseconds / fullNanoseconds);
    return 0;
}
