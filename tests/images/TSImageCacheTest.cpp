/*
 * Drives the image cache through lookup, loading, failure, retry and eviction, mostly against a
 * local image server. Pictures are filed by remote image and size class (100, 240, 500, 1024 or
 * original). A request answers at once with the best picture held and starts a load only if that
 * one is too small, while results arrive later as notifications. The fixture's log collects those
 * notifications, so the usual order is to ask, pump events, then inspect the log. Some tests call
 * the cache's load and failure handlers directly to control what arrives and when.
 */
#include "images/TSImageCache.h"
#include "images/TSAnimatedImage.h"
#include "images/TSImageLoadNotice.h"
#include "images/TSImagePipelineOptions.h"

#include "ImageFixtures.h"

#include "support/HostileServer.h"
#include "support/Pump.h"

#include "foundation/ErrorUtility.h"
#include "model/TSRemoteImage.h"
#include "net/TSReachability.h"
#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/VirtualClock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<platform::Image> stillImage(int width, int height)
{
    return platform::Image::create(imagestest::testPicture(width, height));
}

// Records the cache's notifications.
struct NoticeLog {
    NoticeLog()
    {
        // The callbacks capture this, so the log must stay at its address while it observes. A
        // sender of another type is recorded as a null entry instead of being skipped, which keeps
        // the counts equal to the number of notifications.
        auto& center = platform::NotificationCenter::defaultCenter();
        loaded = center.addObserver(TSImageDidLoadNotification, {}, [this](const platform::Notification& n) {
            loads.push_back(std::dynamic_pointer_cast<TSImageLoadNotice>(n.sender()));
        });
        failed = center.addObserver(
            TSImageFailedToLoadNotification, {}, [this](const platform::Notification& n) {
                failures.push_back(std::dynamic_pointer_cast<TSImageLoadNotice>(n.sender()));
            });
    }
    std::vector<std::shared_ptr<TSImageLoadNotice>> loads;
    std::vector<std::shared_ptr<TSImageLoadNotice>> failures;
    platform::ObservationToken loaded;
    platform::ObservationToken failed;
};

class TSImageCacheTest : public ::testing::Test {
protected:
    // The override is static and outlives the fixture, so it is cleared here; tests can set it
    // without restoring it themselves.
    void TearDown() override { TSImagePipelineOptions::setAnimatedGIFSupportOverride(std::nullopt); }

    // The arguments are not in order of size: small and large come first because nearly all tests
    // need them, then thumbnail and medium. An omitted address stays empty, which means that there
    // is no such rendition.
    std::shared_ptr<TSRemoteImage> remote(const QString& small, const QString& large,
        const QString& thumbnail = QString(), const QString& medium = QString())
    {
        auto image = std::make_shared<TSRemoteImage>();
        image->setThumbnailURLString(thumbnail);
        image->setSmallURLString(small);
        image->setMediumURLString(medium);
        image->setLargeURLString(large);
        return image;
    }
    QString served(const char* path) const { return images.url(QString::fromLatin1(path)).absoluteString(); }

    imagestest::ImageServer images;
    std::shared_ptr<TSImageCache> cache = TSImageCache::create(40u * 1024 * 1024);
    NoticeLog log;
};

} // namespace

TEST_F(TSImageCacheTest, ClassesKeysAndLimits)
{
    struct Row {
        int width, height;
        std::uint32_t expected;
    };
    // The longer side decides, whichever it is, and the class is the smallest one that holds it:
    // 101 × 10 no longer fits 100 and becomes 240, 10 × 500 is 500. Beyond 1024 a picture is an
    // original.
    for (const Row& row :
        { Row { 100, 60, 100 }, Row { 101, 10, 240 }, Row { 240, 240, 240 }, Row { 10, 500, 500 },
            Row { 1024, 768, 1024 }, Row { 2000, 1500, TSImageCache::kImageSizeOriginal } })
        EXPECT_EQ(TSImageCache::imageSizeForImage(stillImage(row.width, row.height)), row.expected)
            << row.width;
    EXPECT_EQ(TSImageCache::imageSizeForImage(nullptr), 0u);

    auto image = remote(QString(), QStringLiteral("http://cdn/large.jpg"));
    EXPECT_EQ(TSImageCache::cacheIdentifierForImage(image, 100),
        image->uniqueIdentifier() + QStringLiteral("_100"));
    // The original class is the largest 32-bit unsigned value, so it sorts above the real sizes
    // and appears in the key as 4294967295.
    EXPECT_EQ(TSImageCache::cacheIdentifierForImage(image, TSImageCache::kImageSizeOriginal),
        image->uniqueIdentifier() + QStringLiteral("_4294967295"));

    EXPECT_EQ(TSImageCache::inMemoryImageCacheLimitInBytes(1), 10485760u);
    EXPECT_EQ(TSImageCache::inMemoryImageCacheLimitInBytes(2), 20971520u);
    EXPECT_EQ(TSImageCache::inMemoryImageCacheLimitInBytes(3), 41943040u);
    // Values other than the known steps fall back to the smallest limit, 10 MiB.
    EXPECT_EQ(TSImageCache::inMemoryImageCacheLimitInBytes(7), 10485760u);

    EXPECT_TRUE(TSImageCache::isImagePath(QStringLiteral("a/b/Photo.JPEG")));
    EXPECT_FALSE(TSImageCache::isImagePath(QStringLiteral("a/b/page.html")));
    TSImagePipelineOptions::setAnimatedGIFSupportOverride(true);
    EXPECT_EQ(TSImageCache::imageTypeFromURL(platform::URL(QStringLiteral("http://x/a.GIF"))),
        platform::ImageType::GIF);
    // With animation off a GIF address is typed as JPEG. The setting stays in force for the cases
    // further down, which is why anim.gif is named anim.jpeg there.
    TSImagePipelineOptions::setAnimatedGIFSupportOverride(false);
    EXPECT_EQ(TSImageCache::imageTypeFromURL(platform::URL(QStringLiteral("http://x/a.gif"))),
        platform::ImageType::JPEG);
    EXPECT_EQ(TSImageCache::imageTypeFromURL(platform::URL(QStringLiteral("http://x/a.png"))),
        platform::ImageType::PNG);

    // A debugger's view of a remote image: the small picture, named by its type.
    struct Case {
        const char* small;
        const char* fileName;
    };
    // The name is taken from the last path component without its query, and the extension is
    // rewritten from the type in lower case. An address with no file name falls back to "image".
    const Case cases[] = {
        { "https://cdn.example/p/photo.PNG?w=240", "photo.png" },
        { "https://cdn.example/p/anim.gif", "anim.jpeg" }, // GIFs are stills while animation is off
        { "https://cdn.example/p/noextension", "noextension.jpeg" },
        { "https://cdn.example/", "image.jpeg" },
    };
    for (const Case& c : cases) {
        TSRemoteImage image;
        image.setSmallURLString(QString::fromUtf8(c.small));
        const auto look = TSImageCache::debugQuickLookForRemoteImage(image);
        EXPECT_EQ(look.url.absoluteString(), QString::fromUtf8(c.small));
        EXPECT_EQ(look.fileName, QString::fromUtf8(c.fileName)) << c.small;
    }
}

TEST_F(TSImageCacheTest, AnswersWithTheBestHeldPictureAndLoadsOnlyWhenItIsTooSmall)
{
    auto image = remote(served("/image.png"), served("/wide.jpg"), served("/small.png"));
    auto large = stillImage(1000, 750);
    // A held 1024 picture is large enough for a 240 request, so it is returned and no load begins;
    // the found size reports the class it was filed under, not the one asked for.
    cache->addImageToInMemoryCache(large, image, 1024);
    std::uint32_t found = 0;
    EXPECT_EQ(cache->imageForRemoteImage(image, 240), large);
    EXPECT_EQ(cache->existingImageForRemoteImage(image, 240, &found), large);
    EXPECT_EQ(found, 1024u);
    EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty());

    // The different large address gives this image its own identifier, so the 1024 picture above
    // cannot answer for it. The 100 picture is returned meanwhile and the 240 rendition is
    // fetched.
    auto other = remote(served("/image.png"), served("/large.jpg"), served("/small.png"));
    auto thumbnail = stillImage(100, 75);
    cache->addImageToInMemoryCache(thumbnail, other, 100);
    EXPECT_EQ(cache->imageForRemoteImage(other, 240), thumbnail);
    ASSERT_EQ(cache->imageLoader()->pendingURLs().size(), 1u);
    EXPECT_EQ(cache->imageLoader()->pendingURLs()[0].absoluteString(), served("/image.png"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !log.loads.empty(); }, 10));
    EXPECT_EQ(log.loads[0]->uniqueIdentifier(), other->uniqueIdentifier());
    // The load is shrunk to its class on the way.
    EXPECT_TRUE(cache->hasInMemoryImageForRemoteImage(other, 240));
}

TEST_F(TSImageCacheTest, WithoutAURLForTheClassNothingLoads)
{
    // An image made from nothing has no identifier at all.
    testsupport::ExpectAssertions assertions(1);
    EXPECT_FALSE(cache->imageForRemoteImage(std::make_shared<TSRemoteImage>(), 240));
    EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty());
    // Notifications can be delivered on a later turn, so events are pumped before concluding that
    // none was sent.
    testsupport::pumpEvents();
    EXPECT_TRUE(log.loads.empty() && log.failures.empty());
}

TEST_F(TSImageCacheTest, AnimatedGIFsAlwaysLoadTheirLargestRendition)
{
    TSImagePipelineOptions::setAnimatedGIFSupportOverride(true);
    auto image = remote(served("/small.png"), served("/anim.gif"), served("/small.png"));
    // Class 100 would normally take the thumbnail, but the large address names a GIF and that one
    // is loaded instead.
    EXPECT_FALSE(cache->imageForRemoteImage(image, 100));
    ASSERT_EQ(cache->imageLoader()->pendingURLs().size(), 1u);
    EXPECT_EQ(cache->imageLoader()->pendingURLs()[0].absoluteString(), served("/anim.gif"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !log.loads.empty(); }, 10));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSAnimatedImage>(log.loads[0]->image()));

    // Whatever the case of its letters, a GIF is asked for at its largest; a still, and an address
    // with characters beyond ASCII (which does not parse, so names no type), at the size wanted.
    struct Row {
        const char* large;
        bool largest;
    };
    for (const Row& row :
        { Row { "anim.GIF", true }, Row { "Gi/anim.gIf", true }, Row { "\u00e9t\u00e9/anim.Gif", false },
            Row { "\u00e9t\u00e9/anim.jpg", false }, Row { "gi-f/still.jpg", false } }) {
        // A fresh cache for each row keeps its list of pending loads down to the single address
        // being checked. These images have no thumbnail, so a still asked for at 100 falls back to
        // the small address.
        auto other = TSImageCache::create(40u * 1024 * 1024);
        const QString large = served("/") + QString::fromUtf8(row.large);
        other->imageForRemoteImage(remote(served("/small.png"), large), 100);
        ASSERT_EQ(other->imageLoader()->pendingURLs().size(), 1u) << row.large;
        // The expected address goes through platform::URL too, so both sides are normalised alike
        // before they are compared.
        EXPECT_EQ(other->imageLoader()->pendingURLs()[0].absoluteString(),
            row.largest ? platform::URL(large).absoluteString() : served("/small.png"))
            << row.large;
        other->imageLoader()->endAllLoads();
    }
}

TEST_F(TSImageCacheTest, TinyPicturesAreRefusedWithCode47)
{
    auto image = remote(served("/thin.png"), served("/wide.jpg"));
    cache->imageForRemoteImage(image, 240);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !log.failures.empty(); }, 10));
    ASSERT_TRUE(log.failures[0]->error());
    // The refusal is the cache's own error and not a network one, and it is announced only as a
    // failure.
    EXPECT_EQ(log.failures[0]->error()->domain(), TSErrorDomain);
    EXPECT_EQ(log.failures[0]->error()->code(), 47);
    EXPECT_EQ(log.failures[0]->uniqueIdentifier(), image->uniqueIdentifier());
    EXPECT_TRUE(log.loads.empty());
}

// A picture that fails is not asked for again each time it is wanted: whoever asks hears the failure
// again, and the address is logged once.
TEST_F(TSImageCacheTest, AFailedPictureIsAskedForOnceAndItsFailureToldToEachAsker)
{
    using testsupport::HostileAnswer;
    using testsupport::HostileServer;
    using testsupport::Pace;
    HostileServer hostile;
    HostileAnswer cut;
    cut.body = std::string(40000, 'x');
    cut.pace = Pace::Cut;
    cut.pieceSize = 1000;
    // Five ways to fail: two error statuses, a body cut short, a redirect to itself and a redirect
    // to a file address. All must be remembered in the same way.
    hostile.answer({ { "/500.jpg", HostileAnswer { 500, {}, "oops", Pace::AtOnce, 16 * 1024, "text/plain" } },
        { "/404.jpg", HostileAnswer { 404, {}, "gone", Pace::AtOnce, 16 * 1024, "text/plain" } },
        { "/cut.jpg", cut }, { "/loop.jpg", HostileServer::redirect("/loop.jpg") },
        { "/away.jpg", HostileServer::redirect("file:///etc/passwd") } });
    for (const char* path : { "/500.jpg", "/404.jpg", "/cut.jpg", "/loop.jpg", "/away.jpg" }) {
        SCOPED_TRACE(path);
        // Created anew for each path, so the warning count at the end of the loop belongs to this
        // address alone.
        testsupport::ExpectAssertions lines;
        const QString url = hostile.url(path).absoluteString();
        auto image = remote(url, url);
        // The log keeps growing from path to path, so the checks are relative: the first path
        // starts at 0 and ends at 6 failures, the second goes from 6 to 12.
        const std::size_t failuresBefore = log.failures.size();
        cache->imageForRemoteImage(image, 240);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return log.failures.size() == failuresBefore + 1; }, 20));
        // The first attempt may take several requests, as the redirect loop does, so the number is
        // recorded as a baseline. The fifteen asks that follow must not raise it.
        const std::size_t requests = hostile.requestCount(path);
        EXPECT_GE(requests, 1u);
        for (int ask = 1; ask <= 5; ++ask) {
            // Three views laying out in one turn are told once.
            for (int view = 0; view < 3; ++view)
                EXPECT_FALSE(cache->imageForRemoteImage(image, 240));
            EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty());
            testsupport::pumpEvents();
            // Three asks before the pump produce one notification, so the count is one for the
            // real failure plus one per round.
            ASSERT_EQ(log.failures.size(), failuresBefore + 1 + ask);
            EXPECT_EQ(log.failures.back()->uniqueIdentifier(), image->uniqueIdentifier());
            EXPECT_EQ(log.failures.back()->url().absoluteString(), url);
        }
        EXPECT_EQ(hostile.requestCount(path), requests);
        EXPECT_EQ(lines.count(platform::LogFlagWarning, "Could not load the picture at"), 1);
    }
}

// A load that failed offline or timed out is tried again as the request layer retries: once the
// application is active again, and 5 seconds after the network's reachability changed.
TEST_F(TSImageCacheTest, APictureThatFailedOfflineIsTriedAgainWhenTheNetworkMayBeBack)
{
    struct VirtualTime {
        VirtualTime() { platform::Clock::setCurrent(std::make_shared<platform::VirtualClock>()); }
        // Waiting events run while the virtual clock is still installed, and only then is the real
        // one restored. Being a destructor, this also happens when an ASSERT leaves the test
        // early.
        ~VirtualTime()
        {
            testsupport::pumpEvents();
            platform::Clock::setCurrent(nullptr);
        }
    } virtualTime;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto offline
        = platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorNotConnectedToInternet);
    const auto timedOut = platform::Error::create(platform::NSURLErrorDomain, platform::NSURLErrorTimedOut);
    auto image = remote(served("/image.png"), served("/wide.jpg"));
    const platform::URL url(served("/image.png"));

    // The failure is handed in directly, so the server sees nothing and the request counts below
    // cover only real retries.
    cache->didFailToLoadImage(url, image, offline);
    cache->imageForRemoteImage(image, 240);
    center.post(kTSReachabilityChangedNotification, nullptr);
    // The delay is approached from both sides: 0.1 s before it ends the failure still blocks a
    // load, and 0.1 s after it the same request goes out.
    testsupport::advance(TSImageCache::kRetryDelayAfterReachabilityChange - 0.1);
    cache->imageForRemoteImage(image, 240);
    EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty()) << "not before the network had its time";
    testsupport::advance(0.2);
    cache->imageForRemoteImage(image, 240);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return log.loads.size() == 1; }, 10));
    EXPECT_EQ(images.server.requestCount(), 1u);

    auto other = remote(served("/small.png"), served("/large.jpg"));
    cache->didFailToLoadImage(platform::URL(served("/small.png")), other, timedOut);
    cache->imageForRemoteImage(other, 240);
    EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty());
    // Activation lifts the block at once; no time is advanced before the next ask.
    center.post(platform::kApplicationDidBecomeActiveNotification, nullptr);
    cache->imageForRemoteImage(other, 240);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return log.loads.size() == 2; }, 10));
    EXPECT_EQ(images.server.requestCount(), 2u);

    // Any other failure stays: neither the network's return nor an activation asks for it again.
    auto broken = remote(served("/missing.jpg"), served("/missing.jpg"));
    cache->imageForRemoteImage(broken, 240);
    // A count of one also shows that the offline and timed-out failures are no longer remembered.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return cache->failedLoadCount() == 1; }, 10));
    center.post(kTSReachabilityChangedNotification, nullptr);
    testsupport::advance(TSImageCache::kRetryDelayAfterReachabilityChange + 1);
    center.post(platform::kApplicationDidBecomeActiveNotification, nullptr);
    cache->imageForRemoteImage(broken, 240);
    EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty());
    // One request for each of the three pictures: the asks made while a failure was remembered
    // never reached the server.
    EXPECT_EQ(images.server.requestCount(), 3u);
}

TEST_F(TSImageCacheTest, AnOriginalIsAnnouncedOnlyThroughItsResizedCopies)
{
    auto image = remote(served("/image.png"), served("/wide.jpg"));
    auto original = stillImage(2000, 1500);
    // This picture is too small for both requests below, so 240 and 1024 are each noted as wanted.
    cache->addImageToInMemoryCache(stillImage(50, 40), image, 100);
    // Loads of 240 and 1024 were asked for (and are held back); the original arrives first.
    cache->pauseLoading();
    cache->imageForRemoteImage(image, 240);
    cache->imageForRemoteImage(image, 1024);
    // It is handed in as the answer for 1024, but its longer side of 2000 files it as an original.
    // Copies are then made for the classes still wanted.
    cache->didLoadImage(original, images.url(QStringLiteral("/wide.jpg")), image, QString(), 1, 1024);
    EXPECT_EQ(cache->existingImageForRemoteImage(image, TSImageCache::kImageSizeOriginal), original);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return log.loads.size() == 2; }, 10));
    std::set<std::pair<int, int>> sizes;
    for (const auto& notice : log.loads) {
        EXPECT_NE(notice->image(), original);
        const auto size = TSAnimatedImage::sizeForImage(notice->image());
        sizes.insert({ int(size.width), int(size.height) });
    }
    // Scaling keeps the proportions: 2000 × 1500 becomes 240 × 180 and 1024 × 768. A set is
    // compared, so the order in which the copies arrive does not matter.
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>> { { 240, 180 }, { 1024, 768 } }));
    EXPECT_TRUE(cache->hasInMemoryImageForRemoteImage(image, 240));
    EXPECT_TRUE(cache->hasInMemoryImageForRemoteImage(image, 1024));
    // The recorded size follows the picture.
    EXPECT_EQ(image->width(), 2000u);
    EXPECT_EQ(image->height(), 1500u);
}

TEST_F(TSImageCacheTest, ASecondArrivalOfAHeldClassIsDroppedAndAnimatedOriginalsAreAnnouncedAsTheyAre)
{
    auto image = remote(served("/image.png"), served("/wide.jpg"));
    auto picture = stillImage(200, 150);
    cache->didLoadImage(picture, images.url(QStringLiteral("/image.png")), image, QString(), 1, 240);
    cache->didLoadImage(
        stillImage(200, 150), images.url(QStringLiteral("/image.png")), image, QString(), 1, 240);
    // Both arrivals are handled within the call, so no pump is needed. The first picture stays in
    // place, and the second, though equal in size, is neither stored nor announced.
    EXPECT_EQ(log.loads.size(), 1u);
    EXPECT_EQ(cache->existingImageForRemoteImage(image, 240), picture);

    TSImagePipelineOptions::setAnimatedGIFSupportOverride(true);
    // At 1100 pixels wide this exceeds 1024 and counts as an original, but an animation is
    // announced itself, with no resized copies.
    auto gif = TSAnimatedImage::createWithAnimatedGIFData(imagestest::gifData(1100, 30, { 0.1, 0.1 }));
    auto animated = remote(QString(), served("/big.gif"));
    cache->didLoadImage(gif, images.url(QStringLiteral("/big.gif")), animated, QString(), 1, 1024);
    ASSERT_EQ(log.loads.size(), 2u);
    EXPECT_EQ(log.loads[1]->image(), gif);
}

TEST_F(TSImageCacheTest, ImagesSharingAURLUnderDifferentIdentifiersAllHearTheLoad)
{
    auto first = remote(served("/image.png"), served("/large.jpg"));
    // The small address is shared and only the large one differs, which is enough for separate
    // identifiers. One request then serves both, and the notices follow the order of asking.
    auto second = remote(served("/image.png"), served("/wide.jpg"));
    ASSERT_NE(first->uniqueIdentifier(), second->uniqueIdentifier());
    cache->imageForRemoteImage(first, 240);
    cache->imageForRemoteImage(second, 240);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return log.loads.size() == 2; }, 10));
    EXPECT_EQ(log.loads[0]->uniqueIdentifier(), first->uniqueIdentifier());
    EXPECT_EQ(log.loads[1]->uniqueIdentifier(), second->uniqueIdentifier());
    EXPECT_EQ(images.server.requestCount(), 1u);
}

TEST_F(TSImageCacheTest, ARenditionSmallerThanItsClassIsNotLoadedAgain)
{
    // The "medium" rendition is served at 200 × 150, which classes as 240.
    auto image = remote(served("/image.png"), served("/wide.jpg"), QString(), served("/small.png"));
    cache->imageForRemoteImage(image, 500);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return log.loads.size() == 1; }, 10));
    // The held picture is of class 240 and so stays too small for 500. Without a record that 500
    // has been answered, these asks would each start the same load again.
    for (int i = 0; i < 3; ++i) {
        auto held = cache->imageForRemoteImage(image, 500);
        ASSERT_TRUE(held);
        EXPECT_EQ(TSAnimatedImage::sizeForImage(held).width, 200);
    }
    testsupport::pumpEvents();
    EXPECT_TRUE(cache->imageLoader()->pendingURLs().empty());
    EXPECT_EQ(images.server.requestCount(), 1u);
}

TEST_F(TSImageCacheTest, TheAnsweredSizesAreBoundedAndForgottenOnAMemoryWarning)
{
    const auto picture = stillImage(200, 150);
    for (qsizetype i = 0; i < TSImageCache::kMaximumAnsweredSizeEntries + 10; ++i) {
        auto image = remote(QStringLiteral("https://img.example/%1-s.jpg").arg(i),
            QStringLiteral("https://img.example/%1.jpg").arg(i));
        cache->didLoadImage(picture, platform::URL(image->smallURLString()), image, QString(), 100, 240);
        // Checked after each arrival, as the bound must hold throughout and not just at the end.
        // The loop runs ten entries past the maximum to force old ones out.
        ASSERT_LE(cache->answeredSizeEntryCount(), TSImageCache::kMaximumAnsweredSizeEntries) << i;
    }
    // Makes sure there is something to forget, so that the zero after the memory warning proves
    // the clearing.
    EXPECT_GT(cache->answeredSizeEntryCount(), 0);
    EXPECT_TRUE(cache->requestedSizesForRemoteImages().isEmpty()) << "answered requests leave no entry";
    platform::NotificationCenter::defaultCenter().post(
        platform::kApplicationDidReceiveMemoryWarningNotification, nullptr);
    EXPECT_EQ(cache->answeredSizeEntryCount(), 0);
}

TEST_F(TSImageCacheTest, CostEvictionKeepsWithinTheLimitAndTheWeakMapFindsPicturesStillShown)
{
    auto small = TSImageCache::create(TSImageCache::inMemoryImageCacheLimitInBytes(1));
    std::vector<std::shared_ptr<TSRemoteImage>> remotes;
    std::shared_ptr<platform::Image> shown;
    for (int i = 0; i < 20; ++i) {
        auto image = remote(QString(), QStringLiteral("http://x/%1.jpg").arg(i));
        remotes.push_back(image);
        auto picture = stillImage(1000, 750); // 3 MB each
        if (i == 0)
            shown = picture;
        small->addImageToInMemoryCache(picture, image, 1024);
        // Eviction happens during the add, so the total is within the limit as soon as the call
        // returns.
        EXPECT_LE(small->memoryCache().totalCost(), TSImageCache::inMemoryImageCacheLimitInBytes(1));
    }
    // At four bytes a pixel a picture costs 3,000,000 bytes. Three come to 9,000,000, under the
    // limit of 10,485,760, and a fourth would exceed it.
    EXPECT_EQ(small->memoryCache().count(), 3u);
    // The first was evicted long ago, but a view still holds it.
    EXPECT_EQ(small->existingImageForRemoteImage(remotes[0], 1024), shown);
    // Nothing else held the second picture, so eviction destroyed it and the weak map has nothing
    // to return.
    EXPECT_FALSE(small->existingImageForRemoteImage(remotes[1], 1024));
}

TEST_F(TSImageCacheTest, PrioritizingMovesTheLoadsOfTheGivenImagesAhead)
{
    cache->pauseLoading();
    std::vector<std::shared_ptr<TSRemoteImage>> remotes;
    for (int i = 0; i < 8; ++i) {
        // The number appended to each address keeps the eight loads distinct; a shared address
        // would merge them into one.
        auto image = remote(QString(), served("/x.jpg") + QString::number(i), QString(),
            served("/m.jpg") + QString::number(i));
        remotes.push_back(image);
        cache->imageForRemoteImage(image, 500);
    }
    cache->prioritizeImageLoadingForImages({ remotes[7] });
    auto waiting = cache->imageLoader()->unqueuedImageOperations();
    // Four of the eight loads are still unqueued. The image asked for last would be at the end of
    // them, and prioritizing brings it to the front.
    ASSERT_EQ(waiting.size(), 4u);
    EXPECT_EQ(waiting[0]->context(), remotes[7]);
    cache->resumeLoading();
}

TEST_F(TSImageCacheTest, TheSharedCacheRemovesTheOldOnDiskCache)
{
    // The subfolder makes the old cache a tree, so removing it has to be recursive.
    QDir().mkpath(TSImageCache::legacyDiskCacheRootPath() + QStringLiteral("/ab"));
    QFile database(TSImageCache::legacyDatabasePath());
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.write("old");
    database.close();
    // The shared cache may already exist from earlier use. It is dropped after the old files are
    // in place, because creating a new one is what starts their removal; the deletion finishes
    // later, hence the pump.
    TSImageCache::resetSharedCacheForTesting();
    TSImageCache::sharedCache();
    EXPECT_TRUE(testsupport::pumpUntil([] {
        return !QFileInfo::exists(TSImageCache::legacyDatabasePath())
            && !QFileInfo::exists(TSImageCache::legacyDiskCacheRootPath());
    }));
    TSImageCache::resetSharedCacheForTesting();
}
