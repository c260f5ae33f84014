// The page header is asked to lay out on every layout pass of its page, and the page lays out often
// (rotation, selection, lightweight drawing); a pass at an unchanged size must cost next to nothing
// next to a full pass, which builds the title, subtitle and icons. Measured as a ratio in the same
// run, with the page summary column's full layout of four items for scale.
#include "BenchStatistics.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "pad/items/TSPageHeaderView.h"
#include "pad/items/TSPageSummaryView.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using benchstats::nanosecondsPerCall;

namespace {

// Gives the same answers on every pass, with the section title button shown and enabled, so
// timings don't vary with the delegate. Each user keeps its own shared_ptr to it beside the
// header, so it outlives the calls however the header stores its delegate.
class Owner : public TSPageHeaderViewDelegate {
public:
    QString headerViewBackButtonTitle(TSPageHeaderView&) override { return QStringLiteral("Back"); }
    bool headerViewShouldShowSectionTitleButton(TSPageHeaderView&) override { return true; }
    bool headerViewShouldEnableSectionTitleButton(TSPageHeaderView&) override { return true; }
};

std::shared_ptr<TSFeed> makeFeed()
{
    auto feed = std::make_shared<TSFeed>(QStringLiteral("sec/tech"));
    auto section = std::make_shared<TSSection>();
    section->setIdentifier(QStringLiteral("sec/tech"));
    section->setDisplayName(QStringLiteral("Technology"));
    feed->setSection(section);
    return feed;
}

// Runs one layout before returning, so the first timed pass does not include the initial build.
// The frame stays at 1024 by 64 from then on, which is what makes later passes ones at an
// unchanged size.
std::shared_ptr<TSPageHeaderView> makeHeader(const std::shared_ptr<Owner>& owner)
{
    auto header = std::make_shared<TSPageHeaderView>(platform::Rect(0, 0, 1024, 64));
    header->setHorizontalOuterMargin(20);
    header->setDelegate(owner);
    header->setFeed(makeFeed());
    header->setSubtitle(QStringLiteral("Updated hourly"));
    header->layoutSubviews();
    return header;
}

// Marks the header again before each call, since the previous pass has already met the last
// request for layout.
void cachedPass(TSPageHeaderView& header)
{
    header.setNeedsLayout();
    header.layoutIfNeeded();
}

void fullPass(TSPageHeaderView& header)
{
    // The one step that differs from cachedPass, so the gap between the two timings is the cost of
    // what this call discards.
    header.invalidateLayout();
    header.setNeedsLayout();
    header.layoutIfNeeded();
}

void BM_HeaderPassAtUnchangedSize(benchmark::State& state)
{
    auto owner = std::make_shared<Owner>();
    auto header = makeHeader(owner);
    for (auto _ : state)
        cachedPass(*header);
}
BENCHMARK(BM_HeaderPassAtUnchangedSize);

void BM_HeaderFullPass(benchmark::State& state)
{
    auto owner = std::make_shared<Owner>();
    auto header = makeHeader(owner);
    for (auto _ : state)
        fullPass(*header);
}
BENCHMARK(BM_HeaderFullPass);

void BM_PageSummaryFirstLayout(benchmark::State& state)
{
    const auto feed = makeFeed();
    std::vector<std::shared_ptr<TSItem>> items;
    for (int i = 0; i < 4; ++i) {
        auto post = std::make_shared<TSPost>();
        post->setRemoteID(QStringLiteral("p%1").arg(i));
        post->setTitle(
            QStringLiteral("A headline about the council's plan for new bicycle lanes, number %1").arg(i));
        items.push_back(post);
    }
    // The feed and posts are shared by all iterations, but the column is made and destroyed inside
    // the loop, so its construction and setters count in the time along with the layout.
    for (auto _ : state) {
        auto column = std::make_shared<TSPageSummaryView>(platform::Rect(0, 0, 300, 700));
        column->setFeed(feed);
        column->setPageItems(items);
        column->setNeedsLayout();
        column->layoutIfNeeded();
        benchmark::DoNotOptimize(column->itemSummaryViews().size());
    }
}
BENCHMARK(BM_PageSummaryFirstLayout);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A folder given by the caller wins; an empty value counts as unset and takes the compiled-in
    // path.
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Measured separately from the registered benchmarks, so the ratio is printed even when a
    // filter leaves them out.
    auto owner = std::make_shared<Owner>();
    auto header = makeHeader(owner);
    const double cached = nanosecondsPerCall([&] { cachedPass(*header); }, 20000);
    const double full = nanosecondsPerCall([&] { fullPass(*header); }, 2000);
    // For example, 500 ns against 10000 ns prints 0.050, within the goal. The goal is only
    // printed: the exit status is 0 for any ratio.
    std::printf("page header pass: unchanged size %.0f ns, full %.0f ns, ratio %.3f (goal below 0.1)\n",
        cached, full, cached / full);
    return 0;
}
