/*
 * Runs single image loads on a worker queue and checks the one result each hands back: the decoded
 * picture, the error, the byte count and the size after shrinking. The sources are a fixture web
 * server, files on disk and a replaceable provider of device photos. Most tests go through load(),
 * which queues an operation and pumps the main loop until the completion callback has filled in
 * the result; the cancellation test builds its operation by hand, since it expects no result. The
 * GIF override, the downscaling default and the photo provider are global to the process, so the
 * fixture resets them after each test.
 */
#include "images/TSImageLoadingOperation.h"
#include "images/TSAnimatedImage.h"
#include "images/TSDeviceImageProvider.h"
#include "images/TSImagePipelineOptions.h"

#include "ImageFixtures.h"

#include "support/Pump.h"

#include "model/TSAuthor.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Bundle.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class TSImageLoadingOperationTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Resetting here also covers a test that a failed ASSERT has left early, before its own
        // clean-up lines.
        TSImagePipelineOptions::setAnimatedGIFSupportOverride(std::nullopt);
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugDisableDownscaleImages"));
        TSDeviceImageProvider::setShared(nullptr);
    }

    // Runs one load on a worker and pumps the main loop until its result arrives.
    std::optional<TSImageLoadingResult> load(const platform::URL& url, std::uint32_t size,
        std::shared_ptr<TSImageLoadingOperation>* kept = nullptr, std::function<void(float)> progress = {})
    {
        // Stays empty if the wait below runs out, which is why callers assert on the optional
        // before they read it.
        std::optional<TSImageLoadingResult> result;
        bool started = false;
        auto operation = std::make_shared<TSImageLoadingOperation>(
            url, size, nullptr, [&](const platform::URL&, const auto&) { started = true; },
            [&](const TSImageLoadingResult& r) { result = r; });
        // The progress block goes in before the operation is queued, so no early report can be
        // missed.
        if (progress)
            operation->addProgressBlock(progress);
        // Hands the operation itself to the caller, who can then read state that is not part of
        // the result, such as the redirect URL.
        if (kept)
            *kept = operation;
        queue->addOperation(operation);
        EXPECT_TRUE(testsupport::pumpUntil([&] { return result.has_value(); }, 10));
        EXPECT_TRUE(started);
        return result;
    }

    static platform::Size sizeOf(const TSImageLoadingResult& result)
    {
        // The result's image may be a plain picture or an animated one, so the size is asked
        // through a helper that takes either.
        return TSAnimatedImage::sizeForImage(result.image);
    }

    imagestest::ImageServer images;
    std::shared_ptr<platform::OperationQueue> queue = std::make_shared<platform::OperationQueue>();
};

} // namespace

TEST_F(TSImageLoadingOperationTest, ShrinksToTheSizeClassOnTheLongerSide)
{
    auto result = load(images.url(QStringLiteral("/large.jpg")), 500);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error);
    ASSERT_TRUE(result->image);
    // The longer side becomes the class and the other follows: 500 wide in a 4:3 shape gives 500 ×
    // 3 / 4 = 375 high.
    EXPECT_EQ(sizeOf(*result).width, 500);
    EXPECT_EQ(sizeOf(*result).height, 375);
    // The length is that of the body as served, not of the smaller picture made from it.
    EXPECT_EQ(result->dataLength, static_cast<std::uint64_t>(images.large.size()));
    EXPECT_GE(result->duration, 0.0);
    EXPECT_TRUE(result->downloadPath.isEmpty());
}

TEST_F(TSImageLoadingOperationTest, KeepsFullSizeWhenDownscalingIsDisabledOrNotAsked)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugDisableDownscaleImages"), true);
    auto result = load(images.url(QStringLiteral("/large.jpg")), 500);
    ASSERT_TRUE(result && result->image);
    EXPECT_EQ(sizeOf(*result).width, 2048);
    // Downscaling is back to its default from here on, so only the size of 0 can explain the full
    // 300 pixels below.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugDisableDownscaleImages"));

    result = load(images.url(QStringLiteral("/image.png")), 0);
    ASSERT_TRUE(result && result->image);
    EXPECT_EQ(sizeOf(*result).width, 300);
}

TEST_F(TSImageLoadingOperationTest, AnimatedGIFsStayWholeWhileGIFSupportIsOn)
{
    TSImagePipelineOptions::setAnimatedGIFSupportOverride(true);
    // Class 100 would shrink a still picture, but here the whole animation has to come through
    // with its three frames.
    auto result = load(images.url(QStringLiteral("/anim.gif")), 100);
    ASSERT_TRUE(result);
    auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(result->image);
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated->frameCount(), 3u);

    TSImagePipelineOptions::setAnimatedGIFSupportOverride(false);
    result = load(images.url(QStringLiteral("/anim.gif")), 100);
    ASSERT_TRUE(result);
    // With support off, the same file yields an ordinary still image instead of an animated one.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Image>(result->image));

    // A JPEG served under a ".gif" name is decoded as the JPEG it is.
    TSImagePipelineOptions::setAnimatedGIFSupportOverride(true);
    result = load(images.url(QStringLiteral("/jpeg.gif")), 240);
    ASSERT_TRUE(result);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Image>(result->image));
    EXPECT_EQ(sizeOf(*result).width, 240);
}

TEST_F(TSImageLoadingOperationTest, FailuresAndEmptyBodies)
{
    auto failed = load(images.url(QStringLiteral("/missing.jpg")), 500);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->error);
    EXPECT_FALSE(failed->image);

    auto empty = load(images.url(QStringLiteral("/empty.jpg")), 500);
    ASSERT_TRUE(empty);
    // An empty body is no error, yet it gives no image either. The absence of an error therefore
    // does not prove that there is a picture.
    EXPECT_FALSE(empty->error);
    EXPECT_FALSE(empty->image);
    EXPECT_EQ(empty->dataLength, 0u);
}

TEST_F(TSImageLoadingOperationTest, ABodyOfUnknownLengthCountsItsBytesAndReportsNoProgress)
{
    // Atomic because the progress block may run on the queue's worker while the test thread pumps
    // the loop.
    std::atomic<int> progressCalls { 0 };
    auto result
        = load(images.url(QStringLiteral("/chunked.jpg")), 240, nullptr, [&](float) { ++progressCalls; });
    ASSERT_TRUE(result && result->image);
    // With no length announced there is no total to divide by, so no fraction is reported. The
    // bytes are still counted as they come in and must add up to the whole file.
    EXPECT_EQ(result->dataLength, static_cast<std::uint64_t>(images.large.size()));
    EXPECT_EQ(progressCalls.load(), 0);

    std::vector<float> fractions;
    std::mutex mutex;
    result = load(images.url(QStringLiteral("/large.jpg")), 240, nullptr, [&](float f) {
        std::lock_guard lock(mutex);
        fractions.push_back(f);
    });
    ASSERT_FALSE(fractions.empty());
    // When the length is known, the last fraction reported has to be the complete 1.0.
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
}

TEST_F(TSImageLoadingOperationTest, FollowsRedirects)
{
    std::shared_ptr<TSImageLoadingOperation> operation;
    auto result = load(images.url(QStringLiteral("/moved.jpg")), 1024, &operation);
    ASSERT_TRUE(result && result->image);
    EXPECT_EQ(sizeOf(*result).width, 1024);
    // The operation remembers where the redirect led, while the picture arrives as it would from a
    // direct load.
    EXPECT_TRUE(operation->redirectURL().absoluteString().endsWith(QStringLiteral("/wide.jpg")));
}

TEST_F(TSImageLoadingOperationTest, CancellingStopsTheDownloadAndReportsNothing)
{
    bool reported = false;
    auto operation = std::make_shared<TSImageLoadingOperation>(images.url(QStringLiteral("/delayed.jpg")),
        500, nullptr, nullptr, [&](const TSImageLoadingResult&) { reported = true; });
    queue->addOperation(operation);
    // Waits until the server is holding the request, so that cancel() meets a download under way
    // and not an operation still in the queue.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return images.server.stalledCount() == 1; }));
    operation->cancel();
    // A cancelled operation must still reach the finished state, although its completion callback
    // stays silent.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return operation->isFinished(); }));
    // A report already on its way to the main loop would be delivered here and would fail the
    // check below.
    testsupport::pumpEvents();
    EXPECT_FALSE(reported);
    images.server.releaseStalls();
}

TEST_F(TSImageLoadingOperationTest, OnlyTheApplicationsOwnFilesAndNoOtherSchemes)
{
    // The caches folder counts as the application's own, so a file in it may be loaded through a
    // file URL.
    const QString inside = QDir(platform::Paths::caches()).filePath(QStringLiteral("inside.png"));
    QDir().mkpath(platform::Paths::caches());
    QFile file(inside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(images.png);
    file.close();
    auto local = load(platform::URL::fileURL(inside), 100);
    ASSERT_TRUE(local && local->image);
    // Local pictures are shown as they are, whatever the class.
    EXPECT_EQ(sizeOf(*local).width, 300);

    QTemporaryDir outside;
    const QString outsidePath = outside.filePath(QStringLiteral("outside.png"));
    QFile other(outsidePath);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(images.png);
    other.close();

    struct Row {
        const char* name;
        platform::URL url;
    };
    // The second path begins with the caches folder and then climbs out of it, so comparing the
    // start of the unresolved path would not be enough to refuse it. The device photo is refused
    // because no provider is installed in this test.
    const Row refused[] = {
        { "file outside the application", platform::URL::fileURL(outsidePath) },
        { "file escaping through ..",
            platform::URL::fileURL(platform::Paths::caches() + QStringLiteral("/../../") + outsidePath) },
        { "ftp", platform::URL(QStringLiteral("ftp://127.0.0.1/x.jpg")) },
        { "data", platform::URL(QStringLiteral("data:image/png;base64,AAAA")) },
        { "device photo without a stand-in",
            platform::URL(QStringLiteral("assets-library://asset/asset.JPG?id=1")) },
    };
    for (const Row& row : refused) {
        auto result = load(row.url, 100);
        ASSERT_TRUE(result) << row.name;
        EXPECT_FALSE(result->image) << row.name;
        ASSERT_TRUE(result->error) << row.name;
        // All five are refused with the same code, whether the scheme or the file's place is the
        // reason.
        EXPECT_EQ(result->error->code(), platform::NSURLErrorUnsupportedURL) << row.name;
    }
}

TEST_F(TSImageLoadingOperationTest, DevicePhotosComeThroughTheStandIn)
{
    struct Provider : TSDeviceImageProvider {
        QByteArray data;
        // Returns the same bytes for any URL, so the id in the address plays no part in this test.
        QByteArray imageDataForURL(const platform::URL&, platform::ErrorPtr&) override { return data; }
    };
    auto provider = std::make_shared<Provider>();
    provider->data = images.wide;
    TSDeviceImageProvider::setShared(provider);
    auto result = load(platform::URL(QStringLiteral("assets-library://asset/asset.JPG?id=7")), 240);
    ASSERT_TRUE(result && result->image);
    // Device photos are shrunk to the class like downloads, unlike pictures loaded through file
    // URLs, which keep their size.
    EXPECT_EQ(sizeOf(*result).width, 240);
}

TEST_F(TSImageLoadingOperationTest, TheShippedAvatarLoadsFromTheApplicationsResources)
{
    auto fallback = TSAuthor::fallbackAuthorImage();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->size(), platform::Size(44, 44));

    const QString path = platform::Bundle::mainBundle()->pathForResource(
        QStringLiteral("icon-profile"), QStringLiteral("png"));
    // The application's resources are a second permitted place for file URLs, besides the caches
    // folder.
    auto result = load(platform::URL::fileURL(path), 100);
    ASSERT_TRUE(result && result->image);
    EXPECT_EQ(sizeOf(*result), platform::Size(44, 44));
}
