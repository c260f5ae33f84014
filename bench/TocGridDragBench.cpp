// Dragging a tile of the profile's grid must cost no more than the grid's own scrolling: an edge
// scrolling tick only moves the content and the floating tile, so it should cost about what a plain
// scroll by the same step costs; and a pan event that stays over the same tile must not reorder,
// so it should cost a small fraction of one that moves the tile to a new place. Both are measured
// as ratios in the same run.
#include "BenchStatistics.h"
#include "foundation/TSPreferences.h"
#include "toc/DravixCollectionViewDelegateFlowLayout.h"
#include "toc/DravixCollectionViewFlowLayout.h"
#include "toc/TSSectionCollectionViewCell.h"
#include "toc/TSSectionTileButton.h"

#include "model/TSSection.h"

#include "platform/ui/CollectionView.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using benchstats::nanosecondsPerCall;

namespace {

using Direction = DravixCollectionViewFlowLayout::ScrollingDirection;

class Grid : public platform::CollectionViewDataSource,
             public platform::CollectionViewDelegate,
             public DravixCollectionViewDelegateFlowLayout {
public:
    std::vector<int> model;
    std::vector<std::shared_ptr<TSSection>> sections;
    std::int32_t numberOfItemsInSection(platform::CollectionView&, std::int32_t) override
    {
        return static_cast<std::int32_t>(model.size());
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView& cv, const platform::IndexPath& path) override
    {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier(QStringLiteral("cell"), path);
        if (auto tile = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(cell))
            tile->tileButton()->setSection(sections[std::size_t(model[std::size_t(path.item())])]);
        return cell;
    }
    void itemAtIndexPathWillMoveToIndexPath(platform::CollectionView&, platform::CollectionViewLayout&,
        const platform::IndexPath& from, const platform::IndexPath& to) override
    {
        const int moved = model[std::size_t(from.item())];
        model.erase(model.begin() + from.item());
        model.insert(model.begin() + to.item(), moved);
    }
};

struct Fixture {
    std::shared_ptr<Grid> grid = std::make_shared<Grid>();
    std::shared_ptr<DravixCollectionViewFlowLayout> layout
        = std::make_shared<DravixCollectionViewFlowLayout>();
    std::shared_ptr<platform::CollectionView> cv;

    Fixture()
    {
        for (int i = 0; i < 120; ++i) {
            grid->model.push_back(i);
            auto section = std::make_shared<TSSection>();
            section->setIdentifier(QStringLiteral("sid/section%1").arg(i));
            section->setDisplayName(QStringLiteral("Section %1").arg(i));
            grid->sections.push_back(section);
        }
        layout->setItemSize(platform::Size(100, 100));
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(10);
        cv = platform::CollectionView::create(platform::Rect(0, 0, 320, 480), layout);
        cv->registerCellClass<TSSectionCollectionViewCell>(QStringLiteral("cell"));
        cv->setDataSource(grid);
        cv->setDelegate(grid);
        layout->setUpGestureRecognizersOnCollectionView();
        layout->setScrollingSpeed(600);
        cv->setContentOffset(platform::Point(0, 2000), false);
        cv->layoutIfNeeded();
    }
    // Scrolls back and forth between two places a step apart.
    void scroll(bool& down)
    {
        const platform::Point offset = cv->contentOffset();
        cv->setContentOffset(platform::Point(offset.x, offset.y + (down ? 10.f : -10.f)), false);
        cv->layoutIfNeeded();
        down = !down;
    }
    void tick(bool& down)
    {
        layout->handleScroll(down ? Direction::Down : Direction::Up);
        cv->layoutIfNeeded();
        down = !down;
    }
    // The floating tile over the centre of an item, as a pan event puts it.
    void hover(std::int32_t item, float nudge)
    {
        platform::Point c
            = cv->layoutAttributesForItemAtIndexPath(platform::IndexPath::forItem(item, 0))->center();
        c.x += nudge;
        layout->currentView()->setCenter(c);
        layout->invalidateLayoutIfNecessary();
        cv->layoutIfNeeded();
    }
};

void BM_GridScrollStep(benchmark::State& state)
{
    Fixture f;
    bool down = true;
    for (auto _ : state)
        f.scroll(down);
}
BENCHMARK(BM_GridScrollStep);

void BM_GridEdgeScrollTick(benchmark::State& state)
{
    Fixture f;
    f.layout->beginLift(platform::IndexPath::forItem(60, 0));
    bool down = true;
    for (auto _ : state)
        f.tick(down);
}
BENCHMARK(BM_GridEdgeScrollTick);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    // The tiles ask the current user; keep its files out of the real home.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("TESSARY_HOME"))
        qputenv("TESSARY_HOME", home.path().toUtf8());
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Fixture plain;
    Fixture lifted;
    const auto held = platform::IndexPath::forItem(60, 0);
    lifted.layout->beginLift(held);
    bool a = true, b = true;
    const double scroll = nanosecondsPerCall([&] { plain.scroll(a); }, 2000);
    const double tick = nanosecondsPerCall([&] { lifted.tick(b); }, 2000);
    std::printf("grid: scroll step %.0f ns, edge scrolling tick with a lifted tile %.0f ns, ratio %.2f "
                "(goal below 1.5)\n",
        scroll, tick, tick / scroll);

    // Over the same tile the pan only moves the floating view; across to a neighbour it reorders.
    float nudge = 0;
    const double stay = nanosecondsPerCall(
        [&] {
            nudge = nudge > 0 ? -5.f : 5.f;
            lifted.hover(lifted.layout->selectedItemIndexPath().item(), nudge);
        },
        2000);
    bool right = true;
    const double reorder = nanosecondsPerCall(
        [&] {
            const std::int32_t at = lifted.layout->selectedItemIndexPath().item();
            lifted.hover(right ? at + 1 : at - 1, 0);
            right = !right;
        },
        200);
    std::printf(
        "grid: pan over the same tile %.0f ns, pan that reorders %.0f ns, ratio %.3f (goal below 0.25)\n",
        stay, reorder, stay / reorder);
    return 0;
}
