// Opening an item into its detail re-lays the same item view out at the page's size with the detail's
// decorations (close button, social bar, progress, title block), and closing lays it back. Timed as
// the layout passes alone, in interleaved pairs against the same view's pass in the page, so the
// ratio says what the detail costs over an ordinary layout pass.
#include "BenchStatistics.h"

#include "foundation/TSPreferences.h"
#include "model/TSPost.h"
#include "pad/items/TSItemView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

using benchstats::nanoseconds;

namespace {

const platform::Rect kBox(16, 80, 360, 420);
const platform::Rect kPage(0, 0, 1024, 768);

struct Page {
    Page()
    {
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, controller);
        auto post = std::make_shared<TSPost>();
        post->setTitle(QStringLiteral("Rivers return to the old city after a century underground"));
        view->setItem(post);
        controller->view()->addSubview(view);
        view->layoutIfNeeded();
    }
    // Open into the detail and close again: two animated-layout cycles without the animation.
    void selectAndBack()
    {
        for (bool selected : { true, false }) {
            view->willBeginAnimatingLayout();
            view->setSelected(selected);
            view->setFrame(selected ? kPage : kBox);
            view->layoutIfNeeded();
            view->layoutTitleView();
            view->didFinishAnimatingLayout();
        }
    }
    // The same two passes in the page, as the grid's layout runs them.
    void relayoutInPage()
    {
        for (int i = 0; i < 2; ++i) {
            view->setNeedsLayout();
            view->layoutIfNeeded();
        }
    }

    std::shared_ptr<platform::Window> window = platform::Window::create();
    std::shared_ptr<platform::ViewController> controller = std::make_shared<platform::ViewController>();
    std::shared_ptr<TSItemView> view = std::make_shared<TSItemView>(kBox);
};

void BM_ItemViewSelectIntoDetailAndBack(benchmark::State& state)
{
    Page page;
    for (auto _ : state)
        page.selectAndBack();
}
BENCHMARK(BM_ItemViewSelectIntoDetailAndBack);

void BM_ItemViewLayoutInPage(benchmark::State& state)
{
    Page page;
    for (auto _ : state)
        page.relayoutInPage();
}
BENCHMARK(BM_ItemViewLayoutInPage);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Page page;
    std::vector<double> detail, plain, ratios;
    for (int i = 0; i < 400; ++i) {
        const double d = nanoseconds([&] { page.selectAndBack(); });
        const double p = nanoseconds([&] { page.relayoutInPage(); });
        detail.push_back(d);
        plain.push_back(p);
        ratios.push_back(d / p);
    }
    std::printf("select into detail and back: median %.0f ns (p90 %.0f); two page passes: median %.0f ns; "
                "ratio median %.2f (p90 %.2f)\n",
        benchstats::median(detail), benchstats::percentile(detail, 0.9), benchstats::median(plain),
        benchstats::median(ratios), benchstats::percentile(ratios, 0.9));
    return 0;
}
