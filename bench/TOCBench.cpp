// The page scrubber carries every dot in one clipped image, so a full layout for a section of
// hundreds of pages must cost about what one for ten pages costs; and a table-of-contents page
// reuses its tiles, so a relayout (a drag shifting tiles, edit mode) must cost a fraction of making
// the page's tiles. Both are measured as ratios in the same run.
#include "BenchStatistics.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "toc/TSScrubberView.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "toc/TSTOCViewDelegate.h"

#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

using benchstats::nanosecondsPerCall;

namespace {

// Stands in for the page's controller with fixed answers: one page of contents, no overflow, not
// editing, nothing dragged. Taps and update notices are ignored, so the list of sections is the
// only thing that varies what a page is given to show.
class Owner : public TSTOCViewDelegate {
public:
    // The identifiers handed to a page in this order; main fills the list before it makes the
    // first page.
    QStringList sections;
    void tableOfContentsViewWillUpdate(TSTOCView&) override { }
    void tableOfContentsViewDidUpdate(TSTOCView&) override { }
    bool isTOCViewShown(TSTOCView&) override { return false; }
    void didSelectFeed(TSTOCView&, const std::shared_ptr<TSFeed>&, platform::View*) override { }
    bool isEditingForTableOfContentsView(TSTOCView&) override { return false; }
    std::uint32_t numberOfPagesForTableOfContentsView(TSTOCView&) override { return 1; }
    void tableOfContentsViewDidEndEditing(TSTOCView&) override { }
    void tableOfContentsViewDidToggleEditing(TSTOCView&) override { }
    std::uint32_t overflowCountForTableOfContentsView(TSTOCView&) override { return 0; }
    void tableOfContentsViewDidTapShowOverflow(TSTOCView&) override { }
    void tableOfContentsViewDidTapAddSection(TSTOCView&) override { }
    void tableOfContentsViewDidTapReload(TSTOCView&) override { }
    void tableOfContentsViewDidTapShowSettings(TSTOCView&) override { }
    void tableOfContentsViewDidTapSocialLoginPrompt(TSTOCView&) override { }
    void tableOfContentsViewDidTapTessaryAccountButton(TSTOCView&) override { }
    void tableOfContentsViewDidTapContentGuideButton(TSTOCView&) override { }
    void didTapSearchView(TSTOCView&, platform::View*) override { }
    QStringList sectionIdentifiersForTableOfContentsView(TSTOCView&) override { return sections; }
    // Builds a new section and feed at every call and keeps neither, so this cost counts in
    // whichever timed step asks for a feed. The identifier doubles as the display name, which
    // gives each tile a distinct title.
    std::shared_ptr<TSFeed> feedForSectionIdentifier(TSTOCView&, const QString& identifier) override
    {
        auto section = std::make_shared<TSSection>();
        section->setIdentifier(identifier);
        section->setDisplayName(identifier);
        auto feed = std::make_shared<TSFeed>(identifier);
        feed->setSection(section);
        return feed;
    }
    std::shared_ptr<TSTOCSectionButton> draggingSectionButtonForTableOfContentsView(TSTOCView*) override
    {
        return nullptr;
    }
    std::int32_t overflowDirectionForTableOfContentsView(TSTOCView&) override { return 1; }
    bool canRemoveSectionIdentifier(TSTOCView&, const QString&) override { return true; }
};

// The first layout happens here, before any timing starts, so the timed calls cover only later
// layouts of an existing scrubber.
std::shared_ptr<TSScrubberView> makeScrubber(std::uint32_t count)
{
    auto scrubber = TSScrubberView::create(platform::Rect(0, 0, 1024, 44));
    scrubber->setCount(count);
    scrubber->setSkipIndexes({ 3, 9, 15 });
    scrubber->layoutIfNeeded();
    return scrubber;
}

// Moves the selection before each layout, so that successive calls never ask for the same index
// while there is more than one page. With 10 pages and selected at 0, the calls choose 1, 2, up to
// 9, then 0 again. The count must not be zero, as it is the divisor.
void scrubberFullLayout(TSScrubberView& scrubber, std::uint32_t& selected)
{
    scrubber.setSelectedIndex(++selected % scrubber.count());
    scrubber.layoutIfNeeded();
}

// The delegate and the page index are in place before updateSections, and the layout comes last,
// so the returned page is already laid out.
std::shared_ptr<TSTOCView> makePage(const std::shared_ptr<Owner>& owner)
{
    auto page = TSTOCView::create(platform::Rect(0, 0, 768, 1024));
    page->setDelegate(owner);
    page->setTocPageIndex(1);
    page->updateSections();
    page->layoutIfNeeded();
    return page;
}

void BM_ScrubberLayoutTenPages(benchmark::State& state)
{
    auto scrubber = makeScrubber(10);
    std::uint32_t selected = 0;
    for (auto _ : state)
        scrubberFullLayout(*scrubber, selected);
}
BENCHMARK(BM_ScrubberLayoutTenPages);

void BM_ScrubberLayoutFiveHundredPages(benchmark::State& state)
{
    auto scrubber = makeScrubber(500);
    std::uint32_t selected = 0;
    for (auto _ : state)
        scrubberFullLayout(*scrubber, selected);
}
BENCHMARK(BM_ScrubberLayoutFiveHundredPages);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication is constructed, since Qt chooses its platform plugin
    // there; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A folder already named in the environment wins; an unset or empty variable gets the build's
    // own path.
    if (qEnvironmentVariableIsEmpty("TESSARY_RESOURCES"))
        qputenv("TESSARY_RESOURCES", TESSARY_BENCH_RESOURCES);
    QGuiApplication app(argc, argv);
    TSPreferences::sharedInstance()->registerStandardUserDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Fresh scrubbers, apart from those of the registered benchmarks, so the ratios below are
    // printed even when a filter on the command line leaves those out.
    auto few = makeScrubber(10);
    auto many = makeScrubber(500);
    std::uint32_t a = 0, b = 0;
    const double tenPages = nanosecondsPerCall([&] { scrubberFullLayout(*few, a); }, 5000);
    const double fiveHundred = nanosecondsPerCall([&] { scrubberFullLayout(*many, b); }, 5000);
    // The second scrubber has 50 times the pages, so a layout whose cost grew with each page would
    // push the ratio towards 50.
    std::printf("scrubber full layout: 10 pages %.0f ns, 500 pages %.0f ns, ratio %.2f (goal below 1.5)\n",
        tenPages, fiveHundred, fiveHundred / tenPages);

    auto owner = std::make_shared<Owner>();
    for (int i = 0; i < 12; ++i)
        owner->sections << QStringLiteral("sid/section%1").arg(i);
    // Each timed call makes a whole page and also drops the returned pointer, so releasing it
    // counts too.
    const double make = nanosecondsPerCall([&] { benchmark::DoNotOptimize(makePage(owner)); }, 200);
    auto page = makePage(owner);
    const double relayout = nanosecondsPerCall(
        [&] {
            // makePage has already laid this page out, so it is marked again in every call to give
            // layoutIfNeeded work to do.
            page->setNeedsLayout();
            page->layoutIfNeeded();
        },
        2000);
    // A ratio of 0.25 means that making the page takes four times as long as laying it out again.
    std::printf("table-of-contents page: relayout of 12 kept tiles %.0f ns, making the page %.0f ns, "
                "ratio %.3f (goal below 0.25)\n",
        relayout, make, relayout / make);
    return 0;
}
