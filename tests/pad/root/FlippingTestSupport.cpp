/*
 * Stands in for the tablet's root so that page turning can be tested with a real flip engine.
 * show() builds a host with its page sequence, window and engine, then sets a TSPadRootFlipping
 * over it as the engine's data source and delegate. The host answers from fields a test can set
 * and writes down much of what it is asked. The run helpers move the frame clock, and with it the
 * turns.
 */
#include "FlippingTestSupport.h"

#include "flip/TSSnapshotCache.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SnapshotUtility.h"
#include "images/TSImageCache.h"
#include "layout/TSPage.h"
#include "model/TSFeed.h"
#include "pad/items/TSItemView.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/device/ScreenReader.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/Application.h"
#include "support/Pump.h"

#include <QtCore/QDir>

using namespace platform;

namespace flippingsupport {

namespace {

// Six colours repeat, so page 7 looks like page 1, but two pages in a row never share a colour.
Color colourOf(std::uint32_t index)
{
    static const Color colours[]
        = { Color::rgb(0.85f, 0.2f, 0.2f), Color::rgb(0.2f, 0.7f, 0.3f), Color::rgb(0.2f, 0.35f, 0.85f),
              Color::rgb(0.9f, 0.75f, 0.1f), Color::rgb(0.6f, 0.25f, 0.7f), Color::rgb(0.1f, 0.7f, 0.75f) };
    return colours[index % std::size(colours)];
}

// Fixed answers: setup is finished, and there are no cover stories and no unready ads. The
// sequence then varies only with the content pages a test asks for.
TSPadPageSequence::Environment environment()
{
    TSPadPageSequence::Environment e;
    e.tilesOnPage = [](TSPadPageSequence::Index, bool, bool) { return TSPadPageSequence::Index(11); };
    e.isFirstLaunchSetupFinished = [] { return true; };
    e.coverStoriesSection = [] { return std::shared_ptr<TSSection>(); };
    e.unreadyAdContentIndexes = [] { return std::vector<TSPadPageSequence::Index>(); };
    return e;
}

} // namespace

std::shared_ptr<View> colouredPage(std::uint32_t index, Size size)
{
    auto page = View::create(Rect(0, 0, size.width, size.height));
    page->setBackgroundColor(colourOf(index));
    // The bar scales with the page: at 768 by 1024 it starts about 61 points in from the left and
    // the top and is about 230 by 41.
    auto bar
        = View::create(Rect(size.width * 0.08f, size.height * 0.06f, size.width * 0.3f, size.height * 0.04f));
    bar->setBackgroundColor(Color::white(0.1f, 1));
    page->addSubview(bar);
    return page;
}

// The engine gets no data source or delegate here, because the flipping object that serves as both
// needs a finished host first.
FakeFlippingHost::FakeFlippingHost(std::uint32_t contentPageCount)
    : sequence(environment())
{
    std::vector<std::shared_ptr<TSPage>> pages;
    for (std::uint32_t i = 0; i < contentPageCount; ++i)
        pages.push_back(std::make_shared<TSPage>());
    sequence.setContentPages(std::move(pages));
    window = Window::create(Rect(0, 0, 768, 1024));
    window->makeKeyAndVisible();
    engine = TSFlipViewController::create();
    engine->setOrientation(1);
}

// The engine is shared and may outlive the host, so it is cut off from the flipping object before
// the host's fields go.
FakeFlippingHost::~FakeFlippingHost()
{
    if (engine) {
        engine->setDelegate({});
        engine->setDataSource({});
    }
}

// A view the host did not make changes nothing. Only this path adds to `selections`;
// setSelectedPageIndex() moves the page without a record.
void FakeFlippingHost::setSelectedPageView(const std::shared_ptr<View>& view)
{
    if (const auto index = indexOfPageView(view.get())) {
        selected = *index;
        selections.push_back(*index);
    }
}

std::shared_ptr<View> FakeFlippingHost::viewAtPageIndex(Index index)
{
    // Checked before the map is touched, since views[index] would add an empty entry for a page
    // that does not exist.
    if (index > sequence.maxPageIndex() || index == TSPadPageSequence::firstLaunchPageIndex)
        return nullptr;
    // Each index keeps one view for the host's lifetime. indexOfPageView() finds pages by pointer,
    // so a second view for the same index would break the lookup.
    auto& view = views[index];
    if (!view)
        view = colouredPage(index, window->bounds().size);
    return view;
}

std::optional<TSPadRootFlippingHost::Index> FakeFlippingHost::indexOfPageView(const View* view) const
{
    for (const auto& [index, page] : views) {
        if (page.get() == view)
            return index;
    }
    return std::nullopt;
}

// Lists only views already made, in page order, and makes none itself. After pages 0, 7 and 6 were
// asked for, it returns those of 6 and 7.
std::vector<std::shared_ptr<View>> FakeFlippingHost::cachedContentPageViews()
{
    std::vector<std::shared_ptr<View>> result;
    for (const auto& [index, page] : views) {
        if (sequence.isContentPageIndex(index))
            result.push_back(page);
    }
    return result;
}

void FakeFlippingHost::didEndFlipOnPageView(View* landed, View*, bool didActuallyFlip)
{
    const auto index = indexOfPageView(landed);
    // Reads "landed 7" for a finished turn and "landed 7 (fell back)" for one that returned; an
    // unknown view shows as "?". The line is written before onLanded runs, so the callback can
    // already see it.
    log << QStringLiteral("landed %1%2")
               .arg(index ? QString::number(*index) : QStringLiteral("?"),
                   didActuallyFlip ? QString() : QStringLiteral(" (fell back)"));
    if (onLanded)
        onLanded();
}

std::shared_ptr<Image> FakeFlippingHost::itemSnapshotForCurrentItemPageView()
{
    log << QStringLiteral("item snapshot current");
    return itemImage;
}

std::shared_ptr<Image> FakeFlippingHost::itemSnapshotForNextItemPageView()
{
    log << QStringLiteral("item snapshot next");
    return itemImage;
}

QString FakeFlippingHost::itemSnapshotUniqueIdentifierForPageIndex(Index index) const
{
    const auto found = itemKeys.find(index);
    return found == itemKeys.end() ? QString() : found->second;
}

std::vector<QString> FakeFlippingHost::itemSnapshotKeysForItemView(const TSItemView& view) const
{
    const auto found = keysOfItemView.find(&view);
    return found == keysOfItemView.end() ? std::vector<QString>() : found->second;
}

void FakeFlippingHost::closeOverlay(Overlay overlay, bool)
{
    // Every request is recorded, even for an overlay that is not shown.
    closed.push_back(overlay);
    // The compose panel first asks about its text and stays.
    if (overlay != Overlay::ComposePanel)
        overlays.erase(overlay);
}

void FlippingTest::SetUp()
{
    FrameClockTest::SetUp();
    TSFlipViewController::resetSnapshotPreloadingPreventionForTesting();
}

void FlippingTest::TearDown()
{
    // The flipping object was created over *host, so it has to go before the host does.
    flipping.reset();
    host.reset();
    Application::resetForTesting();
    ScreenReader::resetForTesting();
    TSSnapshotCache::resetSharedCacheForTesting();
    TSImageCache::resetSharedCacheForTesting();
    // A queue left suspended by one test would hold back the work of the next, as both queues are
    // shared.
    diskOperationQueue()->setSuspended(false);
    cpuOperationQueue()->setSuspended(false);
    FrameClockTest::TearDown();
}

void FlippingTest::show(std::uint32_t contentPageCount, TSPadPageSequence::Index selected)
{
    flipping.reset();
    host.reset();
    host = std::make_unique<FakeFlippingHost>(contentPageCount);
    host->feed = std::make_shared<TSFeed>(QStringLiteral("feed/news"));
    flipping = TSPadRootFlipping::create(*host);
    host->engine->setDataSource(flipping);
    host->engine->setDelegate(flipping);
    host->window->setRootViewController(host->engine);
    // Set directly, so the starting page does not appear in `selections`, and before the reload,
    // so host and engine agree on the page.
    host->selected = selected;
    host->engine->reloadDataWithSelectedIndex(std::int32_t(selected));
    run(0);
}

// Events are pumped on both sides of the advance: first to deliver work already queued, then to
// deliver what the frames themselves posted.
void FlippingTest::run(double seconds)
{
    testsupport::pumpEvents();
    advance(seconds);
    testsupport::pumpEvents();
}

// Returns 0 when no turn is under way. A result at or above the limit may mean the turn never
// ended, so callers should compare the two.
double FlippingTest::runUntilRootFlipEnds(double limit)
{
    return runUntil([this] { return flipping->flipView() == nullptr; }, limit);
}

double FlippingTest::runUntil(const std::function<bool()>& done, double limit)
{
    double elapsed = 0;
    testsupport::pumpEvents();
    // `done` is asked before each frame of a sixtieth of a second, so a condition met after 30
    // frames gives about 0.5.
    while (!done() && elapsed < limit) {
        advance(1.0 / 60);
        elapsed += 1.0 / 60;
    }
    return elapsed;
}

QImage FlippingTest::render()
{
    // Drawn at scale 1, so a pixel in the picture matches a point in the window. The result is a
    // null QImage if nothing could be rendered.
    auto image = LayerRenderer::renderImage(*host->window->layer(), 1);
    return image ? image->bitmap() : QImage();
}

void FlippingTest::save(const QImage& image, const QString& name)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("pad-root-flipping"));
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace flippingsupport
