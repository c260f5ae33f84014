// Snapshots of the engine's pages: preloading order, staleness, holding off, the disk copies, and
// the freeing of everything kept when the view leaves or memory runs low, gaps in the indexes
// included.
#include "FlipFixture.h"

#include "flip/TSHeldPictures.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SnapshotUtility.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ScreenRenderer.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <chrono>
#include <functional>

using namespace platform;
using namespace flipsupport;

namespace {

class FlipSnapshotsTest : public FlipTest {
protected:
    // The pages on an engine that pictures them at the screen's scale, pictured ahead and at rest.
    void showAtScreenScale(TSFlipIndexSet indexes)
    {
        pages = std::make_shared<ColouredPages>(std::move(indexes));
        flip = TSFlipViewController::create();
        flip->setShouldUseRetinaSnapshots(true);
        flip->setOrientation(1);
        flip->setDataSource(pages);
        flip->setDelegate(pages);
        window->setRootViewController(flip);
        flip->reloadDataWithSelectedIndex(0);
        run(2.0);
    }
    void waitForDiskWrites()
    {
        diskOperationQueue()->waitUntilAllOperationsAreFinished();
        testsupport::pumpEvents();
    }
};

TEST_F(FlipSnapshotsTest, PreloadingPreparesTheWayAheadFirstOnePieceOfWorkAPass)
{
    TSFlipIndexSet many;
    for (int i = 0; i < 20; ++i)
        many.insert(i);
    show(many, 1, 9);
    run(3.0);
    flip->flipToNextView();
    run(1.0); // at rest on 10
    pages->viewsMade.clear();
    pages->snapshotsTaken.clear();
    flip->dropAllPreloadedViewsAndSnapshots();
    flip->deferredPreloadViewsAndSnapshots();
    // Each pass (0.2 s apart) makes one view or one snapshot, nearest first, forward first.
    run(0.21);
    EXPECT_EQ(pages->viewsMade, std::vector<std::int32_t>({ 10 }));
    run(0.2);
    EXPECT_EQ(pages->snapshotsTaken, std::vector<std::int32_t>({ 10 }));
    run(2.0);
    EXPECT_EQ(pages->viewsMade, std::vector<std::int32_t>({ 10, 11, 12, 9, 8 }));
    EXPECT_EQ(pages->snapshotsTaken, std::vector<std::int32_t>({ 10, 11, 12, 9, 8 }));
    const auto before = pages->viewsMade.size();
    run(1.0);
    EXPECT_EQ(pages->viewsMade.size(), before) << "a complete window schedules no more passes";
}

TEST_F(FlipSnapshotsTest, APageThatChangesIsSnapshotAgainLazilyLaterOrAtOnce)
{
    show({ 0, 1, 2 });
    run(2.0);
    auto page1 = flip->cachedDataSourceViewAtIndex(1);
    ASSERT_TRUE(flip->hasMemorySnapshotForIndex(1));
    pages->snapshotsTaken.clear();

    setNeedsSnapshotLazy(page1.get());
    EXPECT_TRUE(flip->isSnapshotInvalidAtIndex(1));
    run(1.0);
    EXPECT_TRUE(pages->snapshotsTaken.empty()) << "lazy: only marked stale";

    // A subview's change counts for its page; without keys a pass 0.3 s later retakes it.
    setNeedsSnapshot(page1->subviews().front().get());
    run(0.2);
    EXPECT_TRUE(pages->snapshotsTaken.empty());
    run(0.2);
    EXPECT_EQ(pages->snapshotsTaken, std::vector<std::int32_t>({ 1 }));
    EXPECT_FALSE(flip->isSnapshotInvalidAtIndex(1));

    // Immediately: a page without a snapshot gets one at once.
    flip->clearSnapshotForIndex(2);
    pages->snapshotsTaken.clear();
    setNeedsSnapshotImmediately(flip->cachedDataSourceViewAtIndex(2).get());
    EXPECT_EQ(pages->snapshotsTaken, std::vector<std::int32_t>({ 2 }));
}

// A page that makes its content in its first layout (as pages built on demand do) is pictured with
// that content ahead of being shown, though no window has laid it out.
TEST_F(FlipSnapshotsTest, APageAheadIsLaidOutBeforeItIsPictured)
{
    class LaidOutOnDemand : public View {
    public:
        using View::View;
        void layoutSubviews() override
        {
            if (!subviews().empty())
                return;
            auto content = View::create(bounds());
            content->setBackgroundColor(Color::rgb(0, 0, 1));
            addSubview(content);
        }
    };
    givenViews[1] = std::make_shared<LaidOutOnDemand>(Rect(0, 0, 768, 1024));
    show({ 0, 1, 2 });
    run(2.0);
    ASSERT_TRUE(flip->hasMemorySnapshotForIndex(1));
    const auto image = flip->snapshotImageAtIndex(1);
    ASSERT_TRUE(image);
    const QImage bitmap = image->uprightBitmap();
    EXPECT_EQ(QColor(bitmap.pixel(bitmap.width() / 2, bitmap.height() / 2)), QColor(Qt::blue));
}

TEST_F(FlipSnapshotsTest, SnapshotsOfNamedPagesGoToDiskAndComeBack)
{
    show({ 0, 1, 2 });
    pages->withIdentifiers = true;
    pages->section = QStringLiteral("world news");
    flip->reloadDataWithSelectedIndex(0);
    run(2.0);
    waitForDiskWrites();
    const QString path = TSSnapshotCache::cachePathForUniqueIdentifier(
        QStringLiteral("page-1"), flip->uniqueSectionIdentifier());
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // Gone from memory, the page is read back from its file.
    flip->clearSnapshotForIndex(1);
    auto image = flip->snapshotImageAtIndex(1);
    ASSERT_TRUE(image);
    const QRgb green = pageColour(1).toQColor().rgb();
    const QRgb read = image->bitmap().pixel(image->bitmap().width() / 2, image->bitmap().height() / 2);
    EXPECT_NEAR(qGreen(read), qGreen(green), 12);
    EXPECT_NEAR(qRed(read), qRed(green), 12);
    // A stale page loses its file too.
    flip->invalidateSnapshotAtIndex(1);
    flip->clearInvalidatedSnapshotForIndex(1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(FlipSnapshotsTest, ASourceWithoutASectionIdentifierWritesNoFiles)
{
    show({ 0, 1, 2 });
    pages->withIdentifiers = true;
    flip->reloadDataWithSelectedIndex(0);
    run(2.0);
    waitForDiskWrites();
    EXPECT_TRUE(flip->uniqueSectionIdentifier().isNull());
    EXPECT_EQ(
        QDir(TSSnapshotCache::diskCachePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

TEST_F(FlipSnapshotsTest, ANilContainerKeepsThePreviousSnapshot)
{
    testsupport::ExpectAssertions none;
    show({ 0, 1 });
    run(1.0);
    ASSERT_TRUE(flip->hasMemorySnapshotForIndex(0));
    auto kept = flip->snapshotContainerAtIndex(0);
    flip->setSnapshotContainer(nullptr, 0);
    EXPECT_EQ(flip->snapshotContainerAtIndex(0), kept);
}

TEST_F(FlipSnapshotsTest, HoldingOffNestsAndAnUnbalancedEndNeverDrivesTheCounterBelowZero)
{
    std::vector<bool> posted;
    auto token = NotificationCenter::defaultCenter().addObserver(
        kTSPreventSnapshotPreloadChangedNotification, {}, [&](const Notification& n) {
            posted.push_back(n.userInfo().value(QStringLiteral("preventing")).toBool());
        });
    TSFlipViewController::beginPreventingSnapshotPreloading();
    TSFlipViewController::beginPreventingSnapshotPreloading();
    TSFlipViewController::endPreventingSnapshotPreloading();
    EXPECT_TRUE(TSFlipViewController::isPreventingSnapshotPreloading());
    EXPECT_EQ(posted, std::vector<bool>({ true }));
    TSFlipViewController::endPreventingSnapshotPreloading();
    EXPECT_FALSE(TSFlipViewController::isPreventingSnapshotPreloading());
    {
        testsupport::ExpectAssertions unbalanced(1);
        TSFlipViewController::endPreventingSnapshotPreloading();
    }
    // The stray end is forgotten: the next begin holds preloading off again, and says so.
    TSFlipViewController::beginPreventingSnapshotPreloading();
    EXPECT_TRUE(TSFlipViewController::isPreventingSnapshotPreloading());
    EXPECT_EQ(posted, std::vector<bool>({ true, false, true }));
    TSFlipViewController::endPreventingSnapshotPreloading();
}

TEST_F(FlipSnapshotsTest, WhileHeldOffNoPageIsSnapshot)
{
    show({ 0, 1, 2 });
    TSFlipViewController::beginPreventingSnapshotPreloading();
    run(2.0);
    EXPECT_TRUE(pages->snapshotsTaken.empty());
    TSFlipViewController::endPreventingSnapshotPreloading();
    run(2.0);
    EXPECT_FALSE(pages->snapshotsTaken.empty());
}

// With gaps in the indexes, pages past the page count (5 and 6 of {0, 1, 5, 6}) were never freed.
TEST_F(FlipSnapshotsTest, LeavingAndMemoryWarningsFreePagesAtEveryIndexNotOnlyBelowTheCount)
{
    struct Row {
        const char* name;
        std::function<void(TSFlipViewController&)> free;
    };
    for (const Row& row :
        { Row { "disappearing", [](TSFlipViewController& c) { c.viewWillDisappear(false); } },
            Row { "memory warning",
                [](TSFlipViewController&) { Application::shared().postMemoryWarning(); } } }) {
        SCOPED_TRACE(row.name);
        show({ 0, 1, 5, 6 });
        run(1.0);
        for (std::int32_t i : { 0, 1, 5, 6 }) {
            ASSERT_TRUE(flip->cachedDataSourceViewAtIndex(i));
            auto container = std::make_shared<TSSnapshotContainer>();
            container->setSnapshotImage(Image::create(QImage(8, 8, QImage::Format_RGB32), 1));
            flip->setSnapshotContainer(container, i);
        }
        row.free(*flip);
        for (std::int32_t i : { 1, 5, 6 }) {
            EXPECT_FALSE(flip->hasCachedDataSourceViewAtIndex(i)) << i;
            EXPECT_FALSE(flip->hasMemorySnapshotForIndex(i)) << i;
        }
        EXPECT_TRUE(flip->hasCachedDataSourceViewAtIndex(0));
        EXPECT_TRUE(flip->hasMemorySnapshotForIndex(0));
    }
}

TEST_F(FlipSnapshotsTest, ASelectionChangeTrimsWhatLiesOutsideThePreloadWindow)
{
    TSFlipIndexSet many;
    for (int i = 0; i < 12; ++i)
        many.insert(i);
    show(many);
    run(3.0);
    EXPECT_TRUE(flip->hasCachedDataSourceViewAtIndex(2));
    flip->reloadDataWithSelectedIndex(9);
    EXPECT_FALSE(flip->hasCachedDataSourceViewAtIndex(2));
    EXPECT_FALSE(flip->hasCachedDataSourceViewAtIndex(0));
}

std::shared_ptr<Image> smallPicture()
{
    return Image::create(QImage(8, 8, QImage::Format_RGB32), 1);
}

// A turn that moves the window on drops the far pages' pictures as it starts; they are let go once
// the pages rest (or at once when memory runs low), never inside the turn's frames, and on the main
// thread: memory the main thread made goes back to the system from its own heap, wherever the last
// reference is dropped.
TEST_F(FlipSnapshotsTest, APictureATurnDropsIsLetGoOnceThePagesRest)
{
    struct Row {
        const char* name;
        std::function<void()> end;
    };
    for (const Row& row : { Row { "at rest", [this] { run(1.0); } },
             Row { "memory warning", [] { Application::shared().postMemoryWarning(); } } }) {
        SCOPED_TRACE(row.name);
        TSFlipIndexSet many;
        for (int i = 0; i < 12; ++i)
            many.insert(i);
        show(many);
        run(1.0);
        std::weak_ptr<Image> dropped;
        // Pictures of the pages the preload window reaches and two beyond it, as the engine
        // keeps them: the turn drops those two.
        for (std::int32_t i = 0; i <= 6; ++i) {
            auto container = std::make_shared<TSSnapshotContainer>();
            auto picture = smallPicture();
            if (i == 4)
                dropped = picture;
            container->setSnapshotImage(std::move(picture));
            flip->setSnapshotContainer(container, i);
        }
        flip->flipToNextView();
        EXPECT_FALSE(flip->hasMemorySnapshotForIndex(4));
        EXPECT_FALSE(flip->hasMemorySnapshotForIndex(5));
        run(0.1);
        ASSERT_TRUE(flip->isCurrentlyFlipping());
        EXPECT_FALSE(dropped.expired()) << "let go while the page turns";
        row.end();
        EXPECT_TRUE(dropped.expired());
        run(1.0);
    }
}

// Turns with no rest between them keep no more than a couple of pictures waiting.
TEST(HeldPicturesTest, HoldsTheNewestFewAndLetsTheOldestGoAtOnce)
{
    std::vector<std::weak_ptr<Image>> pictures;
    TSHeldPictures held;
    for (std::size_t i = 0; i <= TSHeldPictures::kMostHeld; ++i) {
        auto picture = smallPicture();
        pictures.push_back(picture);
        held.hold(std::move(picture));
    }
    EXPECT_TRUE(pictures.front().expired());
    for (std::size_t i = 1; i < pictures.size(); ++i)
        EXPECT_FALSE(pictures[i].expired()) << i;
    held.releaseAll();
    for (const auto& picture : pictures)
        EXPECT_TRUE(picture.expired());
}

} // namespace

#include "support/ui/ScreenScale.h"

namespace {

TEST_F(FlipSnapshotsTest, ARetinaSnapshotTakenWhileATurnAnimatesIsSmallAndRetakenLater)
{
    testsupport::ScreenScale retina(2);
    showAtScreenScale({ 0, 1, 2, 3 });
    ASSERT_TRUE(flip->snapshotImageAtIndex(1));
    EXPECT_EQ(flip->snapshotImageAtIndex(1)->pixelSize().width(), 1536);
    flip->flipToNextView();
    flip->clearSnapshotForIndex(3);
    flip->tryUpdateSnapshotAndFoldLayerForIndex(3);
    ASSERT_TRUE(flip->snapshotImageAtIndex(3));
    EXPECT_EQ(flip->snapshotImageAtIndex(3)->pixelSize().width(), 768) << "scale 1 while a turn animates";
    EXPECT_TRUE(flip->isSnapshotInvalidAtIndex(3));
    run(3.0);
    EXPECT_EQ(flip->snapshotImageAtIndex(3)->pixelSize().width(), 1536) << "retaken at full scale";
}

// A turn lands on the picture it turned: the page at rest is drawn from its picture, with the pixels
// drawing it gives, until something on it changes.
TEST_F(FlipSnapshotsTest, APageATurnLandsOnIsDrawnFromItsPictureUntilItChanges)
{
    testsupport::ScreenScale retina(2);
    showAtScreenScale({ 0, 1, 2 });
    const auto picture = flip->snapshotImageAtIndex(1);
    ASSERT_TRUE(picture);
    flip->flipToNextView();
    run(1.0);
    ASSERT_EQ(flip->selectedIndex(), 1);
    auto page = flip->cachedDataSourceViewAtIndex(1);
    ASSERT_TRUE(page && page->window());
    EXPECT_EQ(page->layer()->standInPicture(), picture);
    const QImage shown = ScreenRenderer::renderScreen();
    page->layer()->setStandInPicture(nullptr, 0);
    EXPECT_EQ(ScreenRenderer::renderScreen(), shown) << "the picture gives the page's own pixels";

    page->layer()->setStandInPicture(picture, page->layer()->subtreeDrawingStamp());
    page->subviews().front()->setBackgroundColor(Color::rgb(0, 0.5f, 0));
    EXPECT_FALSE(page->layer()->standInPicture()) << "a change on the page ends it";
}

} // namespace
