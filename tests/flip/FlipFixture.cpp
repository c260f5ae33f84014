/*
 * Puts a flip controller over plain coloured pages in a window that runs on a virtual clock, and
 * steps time so that tests can look at single frames. A test calls show to build the pages and the
 * controller, then run to move the clock, and afterwards reads what the pages recorded or a
 * rendered picture. The window lasts for the whole test, while each show replaces the controller
 * and the pages.
 */
#include "FlipFixture.h"

#include "flip/TSSnapshotCache.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/ui/ViewController.h"
#include "support/Pump.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>

using namespace platform;

namespace flipsupport {

Color pageColour(std::int32_t index)
{
    static const Color colours[]
        = { Color::rgb(0.85f, 0.2f, 0.2f), Color::rgb(0.2f, 0.7f, 0.3f), Color::rgb(0.2f, 0.35f, 0.85f),
              Color::rgb(0.9f, 0.75f, 0.1f), Color::rgb(0.6f, 0.25f, 0.7f), Color::rgb(0.1f, 0.7f, 0.75f) };
    // Colours repeat every six indexes, so 7 gets the same green as 1. The unsigned cast keeps the
    // remainder inside the array for a negative index too.
    return colours[std::size_t(index) % std::size(colours)];
}

std::shared_ptr<View> colouredPage(Color colour, Size size)
{
    auto page = View::create(Rect(0, 0, size.width, size.height));
    page->setBackgroundColor(colour);
    // On a 768 by 1024 page the bar starts near (61, 61) and is about 230 wide and 41 high.
    auto bar
        = View::create(Rect(size.width * 0.08f, size.height * 0.06f, size.width * 0.3f, size.height * 0.04f));
    bar->setBackgroundColor(Color::white(0.1f, 1));
    page->addSubview(bar);
    return page;
}

std::shared_ptr<View> ColouredPages::viewForIndex(std::int32_t index)
{
    // Noted before the lookup, so pages from givenViews are counted as well.
    viewsMade.push_back(index);
    if (const auto given = givenViews.find(index); given != givenViews.end())
        return given->second;
    return colouredPage(pageColour(index), pageSize);
}

void FlipTest::SetUp()
{
    VirtualClockTest::SetUp();
    TSFlipViewController::resetSnapshotPreloadingPreventionForTesting();
    window = Window::create(Rect(0, 0, 768, 1024));
    window->makeKeyAndVisible();
    setTouchedWindow(window);
}

void FlipTest::TearDown()
{
    // flip is null in a test that never called show.
    if (flip)
        flip->setDelegate({});
    window.reset();
    flip.reset();
    pages.reset();
    Application::resetForTesting();
    TSSnapshotCache::resetSharedCacheForTesting();
    DeviceInfo::setCurrentForTesting(nullptr);
    VirtualClockTest::TearDown();
}

void FlipTest::show(TSFlipIndexSet indexes, std::int32_t orientation, std::int32_t selected)
{
    pages = std::make_shared<ColouredPages>(std::move(indexes));
    pages->givenViews = givenViews;
    flip = TSFlipViewController::create();
    flip->setOrientation(orientation);
    flip->setDataSource(pages);
    flip->setDelegate(pages);
    window->setRootViewController(flip);
    flip->reloadDataWithSelectedIndex(selected);
    run(0);
    // Drops what loading logged; viewsMade and snapshotsTaken keep their entries.
    pages->log.clear();
}

void FlipTest::run(double seconds)
{
    // Frame by frame, ending each run-loop turn as the application's loop does, so that what a
    // timer changes is committed before the next one fires.
    constexpr double kFrame = 1.0 / 60;
    testsupport::pumpEvents();
    // run(0.04) takes two full frames and one of about 0.0067 s; the small threshold stops a
    // rounding remainder from adding another step.
    while (seconds > 1e-9) {
        const double step = std::min(seconds, kFrame);
        advance(step);
        testsupport::pumpEvents();
        seconds -= step;
    }
}

QImage FlipTest::render()
{
    auto image = LayerRenderer::renderImage(*window->layer(), 1);
    return image ? image->bitmap() : QImage();
}

void FlipTest::save(const QImage& image, const QString& name)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("flip-frames"));
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void FlipTest::saveStrip(const std::vector<QImage>& frames, const QString& name)
{
    // Both front() and the gap count below need at least one frame.
    if (frames.empty())
        return;
    // Three 768 by 1024 frames become 256 by 341 each, in a strip 776 wide with its two gaps.
    const int w = frames.front().width() / 3, h = frames.front().height() / 3;
    QImage strip(w * int(frames.size()) + 4 * int(frames.size() - 1), h, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t i = 0; i < frames.size(); ++i)
        p.drawImage(QRect(int(i) * (w + 4), 0, w, h), frames[i]);
    p.end();
    save(strip, name);
}

} // namespace flipsupport
