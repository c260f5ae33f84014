/*
 * Drives the image loader against a fixture web server and checks which queue a load joins, how
 * requests for one URL are merged, how waiting loads are reordered and what the debug history
 * keeps. Most tests pause the loader before they ask for images, so the queues can be inspected
 * while nothing runs, and then resume it. Results reach a recording delegate while the test pumps
 * the main loop, so a test waits for the number of recorded calls before it reads them.
 */
#include "images/TSImageLoader.h"

#include "ImageFixtures.h"

#include "support/Pump.h"

#include "foundation/SharedOperationQueues.h"
#include "foundation/TSPreferences.h"
#include "model/TSRemoteImage.h"
#include "net/TSOperationQueue.h"
#include "platform/base/OperationQueue.h"

#include <gtest/gtest.h>

namespace {

// Keeps successes and failures in one list in order of arrival, so a test can wait for a total and
// still check who heard first. A load without a remote image is noted with an empty identifier, a
// failure with size 0.
struct RecordingDelegate : TSImageLoaderDelegate {
    struct Call {
        bool loaded;
        QString url;
        QString identifier;
        std::uint32_t size;
    };
    void didLoadImage(const std::shared_ptr<platform::Object>&, const platform::URL& url,
        const std::shared_ptr<TSRemoteImage>& context, const QString&, std::uint64_t,
        std::uint32_t size) override
    {
        calls.push_back(
            { true, url.absoluteString(), context ? context->uniqueIdentifier() : QString(), size });
    }
    void didFailToLoadImage(const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context,
        const platform::ErrorPtr&) override
    {
        calls.push_back(
            { false, url.absoluteString(), context ? context->uniqueIdentifier() : QString(), 0 });
    }
    std::vector<Call> calls;
};

std::shared_ptr<TSRemoteImage> remoteImage(const QString& large, const QString& small = QString())
{
    auto image = std::make_shared<TSRemoteImage>();
    image->setLargeURLString(large);
    image->setSmallURLString(small);
    return image;
}

class TSImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loader = TSImageLoader::create();
        delegate = std::make_shared<RecordingDelegate>();
        loader->setDelegate(delegate);
    }
    // The preferences are a shared instance, so a flag left on by one test would still be on in
    // the next.
    void TearDown() override { TSPreferences::sharedInstance()->setInternalTesting(false); }

    // The loads a queue holds, handed to its workers or still waiting.
    static std::vector<std::shared_ptr<TSImageLoadingOperation>> heldBy(
        const std::shared_ptr<TSOperationQueue>& queue)
    {
        std::vector<std::shared_ptr<TSImageLoadingOperation>> operations;
        for (const auto& operation : queue->allOperations())
            operations.push_back(std::dynamic_pointer_cast<TSImageLoadingOperation>(operation));
        return operations;
    }
    // Only the loads not yet handed to the queue's workers, in the queue's own order, which the
    // reordering test relies on.
    static std::vector<std::shared_ptr<TSImageLoadingOperation>> pendingOn(
        const std::shared_ptr<TSOperationQueue>& queue)
    {
        std::vector<std::shared_ptr<TSImageLoadingOperation>> operations;
        for (const auto& operation : queue->unqueuedOperations())
            operations.push_back(std::dynamic_pointer_cast<TSImageLoadingOperation>(operation));
        return operations;
    }

    imagestest::ImageServer images;
    std::shared_ptr<TSImageLoader> loader;
    std::shared_ptr<RecordingDelegate> delegate;
};

} // namespace

TEST_F(TSImageLoaderTest, EachSizeClassHasItsQueue)
{
    // Pausing first holds all five loads in their queues; otherwise some could finish before the
    // counts are read.
    loader->pause();
    loader->loadImageFromURL(images.url(QStringLiteral("/a.jpg")), 100, nullptr);
    loader->loadImageFromURL(images.url(QStringLiteral("/b.jpg")), 240, nullptr);
    loader->loadImageFromURL(images.url(QStringLiteral("/c.jpg")), 500, nullptr);
    loader->loadImageFromURL(images.url(QStringLiteral("/d.jpg")), 1024, nullptr);
    // This asks for 500 just as c.jpg does, but its assets-library scheme puts it in the device
    // queue, so the size alone does not pick the queue.
    loader->loadImageFromURL(
        platform::URL(QStringLiteral("assets-library://asset/a.JPG?id=1")), 500, nullptr);

    // The larger the class, the fewer loads run at once: 10 for 100, 6 for 240, and 4 shared by
    // 500 and 1024. Device photos get 2.
    EXPECT_EQ(loader->thumbnailImageQueue()->maxConcurrentOperationCount(), 10);
    EXPECT_EQ(loader->smallImageQueue()->maxConcurrentOperationCount(), 6);
    EXPECT_EQ(loader->imageQueue()->maxConcurrentOperationCount(), 4);
    EXPECT_EQ(loader->deviceImageQueue()->maxConcurrentOperationCount(), 2);
    ASSERT_EQ(heldBy(loader->thumbnailImageQueue()).size(), 1u);
    EXPECT_TRUE(heldBy(loader->thumbnailImageQueue())[0]->imageURL().absoluteString().endsWith("/a.jpg"));
    ASSERT_EQ(heldBy(loader->smallImageQueue()).size(), 1u);
    EXPECT_TRUE(heldBy(loader->smallImageQueue())[0]->imageURL().absoluteString().endsWith("/b.jpg"));
    EXPECT_EQ(heldBy(loader->imageQueue()).size(), 2u);
    EXPECT_EQ(heldBy(loader->deviceImageQueue()).size(), 1u);
    EXPECT_TRUE(delegate->calls.empty());

    loader->resume();
    // Failed loads are recorded too, so five calls need not mean five pictures.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->calls.size() == 5; }, 10));
    EXPECT_TRUE(loader->pendingURLs().empty());
}

TEST_F(TSImageLoaderTest, OneLoadPerURLInFlightAndEveryWaitingImageHearsIt)
{
    auto first = remoteImage(
        QStringLiteral("http://x/one-large.jpg"), images.url(QStringLiteral("/image.png")).absoluteString());
    auto second = remoteImage(
        QStringLiteral("http://x/two-large.jpg"), images.url(QStringLiteral("/image.png")).absoluteString());
    // Two callbacks can be expected only if these count as two images, so their identifiers must
    // differ although the small URL is the same.
    ASSERT_NE(first->uniqueIdentifier(), second->uniqueIdentifier());
    const platform::URL shared = images.url(QStringLiteral("/image.png"));

    loader->pause();
    loader->loadImageFromURL(shared, 240, first);
    loader->loadImageFromURL(shared, 240, second);
    // The third request repeats an image that already waits for this URL, so three requests make
    // one operation and two callbacks.
    loader->loadImageFromURL(shared, 240, first);
    EXPECT_EQ(heldBy(loader->smallImageQueue()).size(), 1u);
    loader->resume();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->calls.size() == 2; }, 10));
    // One more turn of the loop gives a surplus callback the chance to arrive before the count is
    // checked again.
    testsupport::pumpEvents();
    ASSERT_EQ(delegate->calls.size(), 2u);
    EXPECT_EQ(delegate->calls[0].identifier, first->uniqueIdentifier());
    EXPECT_EQ(delegate->calls[1].identifier, second->uniqueIdentifier());
    EXPECT_TRUE(delegate->calls[0].loaded && delegate->calls[1].loaded);
    EXPECT_EQ(images.server.requestCount(), 1u);

    // Once the result is in, the URL may load again.
    loader->loadImageFromURL(shared, 240, first);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->calls.size() == 3; }, 10));
    EXPECT_EQ(images.server.requestCount(), 2u);
}

TEST_F(TSImageLoaderTest, PrioritizedLoadsGoToTheFrontInTheirOrder)
{
    loader->pause();
    // The first four fill the queue's workers; the rest wait in its list.
    for (int i = 0; i < 8; ++i)
        loader->loadImageFromURL(images.url(QStringLiteral("/%1.jpg").arg(i)), 500, nullptr);
    auto pending = pendingOn(loader->imageQueue());
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(loader->unqueuedImageOperations().size(), 4u);
    // With the loads numbered from 0, the waiting list is 4, 5, 6, 7. Moving 6 and 7 forward gives
    // 6, 7, 4, 5, so the moved loads and those they pass both keep their order.
    loader->prioritizeOperations({ pending[2], pending[3] });
    auto after = pendingOn(loader->imageQueue());
    EXPECT_EQ(after[0], pending[2]);
    EXPECT_EQ(after[1], pending[3]);
    EXPECT_EQ(after[2], pending[0]);
    EXPECT_EQ(after[3], pending[1]);
}

TEST_F(TSImageLoaderTest, PausedQueuesStartNothingUntilResumed)
{
    loader->pause();
    loader->loadImageFromURL(images.url(QStringLiteral("/image.png")), 100, nullptr);
    testsupport::pumpEvents();
    EXPECT_EQ(images.server.requestCount(), 0u);
    EXPECT_TRUE(loader->isPaused());
    loader->resume();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return delegate->calls.size() == 1; }, 10));
    EXPECT_EQ(images.server.requestCount(), 1u);
}

TEST_F(TSImageLoaderTest, InternalTestersKeepTheLastHundredLoads)
{
    TSPreferences::sharedInstance()->setInternalTesting(true);
    for (int i = 0; i < 101; ++i) {
        // Results are handed straight to the loader, without a download. The newest goes to the
        // front, so after results 0 to 100 the history runs from 100.jpg down to 1.jpg, and 0.jpg
        // has dropped out.
        TSImageLoadingResult result;
        result.url = platform::URL(QStringLiteral("http://x/%1.jpg").arg(i));
        loader->didLoadImageWithResult(result);
    }
    ASSERT_EQ(loader->debugHistory().size(), 100u);
    EXPECT_EQ(loader->debugHistory().front().url.absoluteString(), QStringLiteral("http://x/100.jpg"));
    EXPECT_EQ(loader->debugHistory().back().url.absoluteString(), QStringLiteral("http://x/1.jpg"));
}
