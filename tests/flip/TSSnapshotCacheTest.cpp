// The snapshot cache: three snapshots in memory by view, JPEG files by section and page that live
// for one run, and pending writes that a clear cancels.
#include "flip/TSSnapshotCache.h"

#include "foundation/SharedOperationQueues.h"
#include "foundation/SnapshotUtility.h"
#include "platform/base/OperationQueue.h"
#include "platform/ui/ScrollView.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a 16 × 16 picture of one colour. The time sets a snapshot's age in the memory cache. The
// flat colour leaves the middle pixel recognisable after lossy JPEG storage, which is why the disk
// tests compare a channel with a threshold and not with an exact value.
std::shared_ptr<TSSnapshot> snapshotAt(double time, QColor colour = Qt::red)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    auto snapshot = std::make_shared<TSSnapshot>();
    snapshot->setTime(time);
    snapshot->setImage(Image::create(image, 1));
    return snapshot;
}

class SnapshotCacheTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // The cache is shared by the whole process, so it is replaced before each test; otherwise
        // entries of an earlier test would count towards the limit of three.
        TSSnapshotCache::resetSharedCacheForTesting();
        cache = TSSnapshotCache::sharedCache();
    }
    void TearDown() override
    {
        // The fixture gives up its own reference first, so that it doesn't keep the old cache
        // alive past the reset.
        cache.reset();
        TSSnapshotCache::resetSharedCacheForTesting();
        VirtualClockTest::TearDown();
    }
    // Waits for the disk queue, then runs the events that finished operations may have left for
    // this thread. The queue must not be suspended here, or the wait would not end.
    void waitForWrites()
    {
        diskOperationQueue()->waitUntilAllOperationsAreFinished();
        testsupport::pumpEvents();
    }
    std::shared_ptr<TSSnapshotCache> cache;
};

TEST_F(SnapshotCacheTest, AFourthSnapshotInMemoryDropsTheOldest)
{
    // The cache is handed raw view pointers, so the vector keeps all four views alive while they
    // serve as keys.
    std::vector<std::shared_ptr<View>> views;
    for (int i = 0; i < 4; ++i)
        views.push_back(View::create());
    // Times run 2, 1, 3, 4 in order of insertion. The fourth entry pushes out time 1, which went
    // in second, so age is judged by the snapshot's time; by insertion order views[0] would have
    // gone.
    cache->setSnapshot(snapshotAt(2), views[0].get());
    cache->setSnapshot(snapshotAt(1), views[1].get());
    cache->setSnapshot(snapshotAt(3), views[2].get());
    cache->setSnapshot(snapshotAt(4), views[3].get());
    EXPECT_EQ(cache->memoryCount(), 3u);
    EXPECT_FALSE(cache->snapshotForView(views[1].get()));
    EXPECT_TRUE(cache->snapshotForView(views[0].get()));
}

TEST_F(SnapshotCacheTest, AScrolledViewHasNoSnapshotUntilItScrollsBack)
{
    auto scroll = ScrollView::create(Rect(0, 0, 100, 100));
    scroll->setContentSize(Size(100, 1000));
    auto snapshot = snapshotAt(1);
    snapshot->setContentOffset(Point(0, 0));
    cache->setSnapshot(snapshot, scroll.get());
    // The snapshot was taken at offset 0, so at offset 50 it no longer matches what the view
    // shows. The lookup must only withhold it: the same object has to come back once the offset is
    // 0 again.
    scroll->setContentOffset(Point(0, 50));
    EXPECT_FALSE(cache->snapshotForView(scroll.get()));
    scroll->setContentOffset(Point(0, 0));
    EXPECT_EQ(cache->snapshotForView(scroll.get()), snapshot);
}

TEST_F(SnapshotCacheTest, ASubviewAskingForASnapshotDropsEveryAncestorsEntry)
{
    auto outer = View::create();
    auto inner = View::create();
    auto leaf = View::create();
    outer->addSubview(inner);
    inner->addSubview(leaf);
    auto other = View::create();
    // Three entries just fit in memory, so any that are missing below were dropped by the request
    // and not by the size limit.
    cache->setSnapshot(snapshotAt(1), outer.get());
    cache->setSnapshot(snapshotAt(2), inner.get());
    cache->setSnapshot(snapshotAt(3), other.get());
    // The leaf has no entry of its own. The request has to climb through inner to outer, while the
    // unrelated view keeps its snapshot.
    setNeedsSnapshot(leaf.get());
    EXPECT_FALSE(cache->snapshotForView(outer.get()));
    EXPECT_FALSE(cache->snapshotForView(inner.get()));
    EXPECT_TRUE(cache->snapshotForView(other.get()));
}

TEST_F(SnapshotCacheTest, FilesAreKeptPerSectionAndAnExistingFileIsKeptUntilCleared)
{
    cache->addSnapshotToDiskCache(snapshotAt(0, Qt::red), "page", "section A");
    cache->addSnapshotToDiskCache(snapshotAt(0, Qt::blue), "page", "section B");
    waitForWrites();
    const QString a = TSSnapshotCache::cachePathForUniqueIdentifier("page", "section A");
    EXPECT_NE(a, TSSnapshotCache::cachePathForUniqueIdentifier("page", "section B"));
    EXPECT_TRUE(a.endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_FALSE(cache->hasPendingSaveForUniqueIdentifier("page"));

    // The file for this page and section already exists, so this green picture must not replace
    // the red one.
    cache->addSnapshotToDiskCache(snapshotAt(0, Qt::green), "page", "section A");
    waitForWrites();
    auto kept = cache->snapshotFromDiskCache("page", "section A");
    ASSERT_TRUE(kept && kept->image());
    EXPECT_GT(qRed(kept->image()->bitmap().pixel(8, 8)), 200) << "the old picture stays";
    EXPECT_EQ(kept->time(), 0);

    cache->clearSnapshotFromDiskCache("page", "section A");
    // Nothing waits between the clear and this add, so the clear must affect only the old file and
    // not the write queued after it.
    cache->addSnapshotToDiskCache(snapshotAt(0, Qt::green), "page", "section A");
    waitForWrites();
    EXPECT_GT(qGreen(cache->snapshotFromDiskCache("page", "section A")->image()->bitmap().pixel(8, 8)), 200);

    // Clearing by section removes the page's file under A, though the same page identifier keeps
    // its file under B.
    cache->clearAllSnapshotsFromDiskCacheForSectionIdentifier("section A");
    EXPECT_FALSE(cache->snapshotFromDiskCache("page", "section A"));
    EXPECT_TRUE(cache->snapshotFromDiskCache("page", "section B"));
}

TEST_F(SnapshotCacheTest, ClearingAPageWhoseWriteIsQueuedCancelsTheWrite)
{
    // A suspended queue holds the write back, so it is certain to be still pending when the clear
    // comes.
    diskOperationQueue()->setSuspended(true);
    cache->addSnapshotToDiskCache(snapshotAt(0), "queued", "section");
    EXPECT_TRUE(cache->hasPendingSaveForUniqueIdentifier("queued"));
    cache->clearSnapshotFromDiskCache("queued", "section");
    EXPECT_FALSE(cache->hasPendingSaveForUniqueIdentifier("queued"));
    // Resumed before waiting, since a suspended queue would never finish. Only now could a write
    // that was not cancelled run and leave a file.
    diskOperationQueue()->setSuspended(false);
    waitForWrites();
    EXPECT_FALSE(QFileInfo::exists(TSSnapshotCache::cachePathForUniqueIdentifier("queued", "section")));
}

TEST_F(SnapshotCacheTest, ANewRunFindsNoFileOfAnEarlierOne)
{
    cache->addSnapshotToDiskCache(snapshotAt(0), "page", "section");
    waitForWrites();
    // Shows that the file could be read before the reset, so the miss afterwards comes from the
    // new cache and not from a failed write.
    ASSERT_TRUE(cache->snapshotFromDiskCache("page", "section"));
    TSSnapshotCache::resetSharedCacheForTesting();
    cache = TSSnapshotCache::sharedCache();
    EXPECT_FALSE(cache->snapshotFromDiskCache("page", "section"));
}

TEST_F(SnapshotCacheTest, AFileThatDoesNotDecodeGivesASnapshotWithoutAnImage)
{
    const QString path = TSSnapshotCache::cachePathForUniqueIdentifier("broken", "section");
    // The file is written without the cache, so its directory may not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    auto snapshot = cache->snapshotFromDiskCache("broken", "section");
    // An undecodable file differs from an absent one: the snapshot exists but has no image, where
    // an absent file gives no snapshot at all. Callers have to check both.
    ASSERT_TRUE(snapshot);
    EXPECT_FALSE(snapshot->image());
}

} // namespace
