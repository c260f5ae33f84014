// A table of 10,000 rows of labels scrolled from top to bottom in 60 Hz frame steps (at a brisk
// 2,400 points per second, so that a row comes in nearly every frame), each frame laid out,
// committed and drawn into the phone screen (320×480 points at scale 2), against drawing the same
// visible cells again without scrolling. Reuse keeps the scrolled frame close to the still one; the
// aim is at most 1.5 times.
#include "platform/base/DeviceInfo.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include "BenchStatistics.h"
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace platform;

namespace {

using benchstats::median;
using benchstats::percentile;

constexpr float kWidth = 320, kHeight = 480, kScale = 2;
constexpr std::int32_t kRows = 10000;
constexpr float kStep = 2400.0f / 60;

const QString kIdentifier = QStringLiteral("row");

class Rows : public TableViewDataSource {
public:
    std::int32_t numberOfRowsInSection(TableView&, std::int32_t) override { return kRows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& p) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier);
        if (!cell)
            cell = TableViewCell::create(TableViewCellStyle::Subtitle, kIdentifier);
        cell->textLabel()->setText(QStringLiteral("Row %1 of the list").arg(p.row()));
        cell->detailTextLabel()->setText(QStringLiteral("Its detail, in smaller type"));
        return cell;
    }
};

QImage& target()
{
    static QImage image(int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    return image;
}

// What a screen refresh does: lay out, commit (drawing what changed), render the window.
void frame(Window& window)
{
    window.layoutIfNeeded();
    Transaction::flush();
    LayerRenderer::render(*window.layer(), target(), QTransform::fromScale(kScale, kScale));
}

std::vector<double> stillSamples, scrollSamples, ratioSamples;

// Still and scrolled frames in interleaved pairs, so that load from other work on the machine falls
// on both alike; medians keep a stray slow frame from moving the result.
void BM_StillAndScrolledFramePairs(benchmark::State& state)
{
    auto window = Window::create(Rect(0, 0, kWidth, kHeight));
    window->makeKeyAndVisible();
    auto rows = std::make_shared<Rows>();
    auto table = TableView::create(Rect(0, 0, kWidth, kHeight));
    table->setDataSource(rows);
    window->addSubview(table);
    stillSamples.clear(); // the library may call this more than once; the last run counts
    scrollSamples.clear();
    ratioSamples.clear();
    for (int i = 0; i < 3; ++i) // warm-up: first drawing of the visible cells, caches
        frame(*window);
    const float bottom = table->contentSize().height - kHeight;
    float y = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        frame(*window);
        const double still = double(timer.nsecsElapsed());
        benchmark::DoNotOptimize(target().constBits());
        timer.start();
        y = std::min(bottom, y + kStep);
        table->setContentOffset(Point(0, y));
        frame(*window);
        const double scrolled = double(timer.nsecsElapsed());
        benchmark::DoNotOptimize(target().constBits());
        stillSamples.push_back(still);
        scrollSamples.push_back(scrolled);
        ratioSamples.push_back(scrolled / still);
        if (y >= bottom) // at the bottom: start again from the top for any further iterations
            y = 0;
    }
    state.counters["still_ms"] = median(stillSamples) / 1e6;
    state.counters["scroll_ms"] = median(scrollSamples) / 1e6;
    state.counters["ratio"] = median(ratioSamples);
    state.counters["cells"] = double(table->visibleCells().size());
    if (const QByteArray path = qgetenv("TESSARY_BENCH_FRAME"); !path.isEmpty())
        target().save(QString::fromLocal8Bit(path));
    table->removeFromSuperview();
    Application::resetForTesting();
}

// Exactly the frames from the top to the bottom.
BENCHMARK(BM_StillAndScrolledFramePairs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(std::int64_t(std::ceil((kRows * TableView::kDefaultRowHeight - kHeight) / kStep)));

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A screen of two pixels a point, as the frames are drawn: the cells draw their text at the
    // screen's density, as they do on such a screen.
    auto device = std::make_shared<DeviceInfo>();
    device->setScreenScale(kScale);
    DeviceInfo::setCurrentForTesting(device);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!ratioSamples.empty())
        std::printf("median of %zu frame pairs, top to bottom: still frame %.3f ms, scrolled frame %.3f ms, "
                    "ratio %.2f (goal at most 1.5)\n",
            ratioSamples.size(), median(stillSamples) / 1e6, median(scrollSamples) / 1e6,
            median(ratioSamples));
    return 0;
}
