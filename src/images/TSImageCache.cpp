/*
 * Answers a request for a remote picture from memory and, when the picture held is too small,
 * hands the address to the loader, whose answer comes back through the delegate methods. A request
 * notes its class in requestedSizes_; a successful load turns those classes into copies and marks
 * its own in answeredSizes_, while a failed one is kept in failedLoads_ and answers later requests
 * in place of a load. A loaded picture is filed under its identifier and the class measured from
 * its size, not the class asked for. The tables have no lock, so they belong to the main thread.
 */
#include "images/TSImageCache.h"

#include "images/TSAnimatedImage.h"
#include "images/TSImageLoadNotice.h"
#include "images/TSImagePipelineOptions.h"
#include "images/TSImageResizingOperation.h"

#include "foundation/ErrorUtility.h"
#include "foundation/FileManagerUtility.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/StringFormatting.h"
#include "foundation/SystemInformation.h"
#include "foundation/URLUtility.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "net/TSReachability.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/Mutex.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/ImageSource.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace {

platform::Mutex sharedMutex;
// The mutex guards this pointer, not the cache behind it, whose own methods keep to the main
// thread.
std::shared_ptr<TSImageCache> sharedInstance TS_GUARDED_BY(sharedMutex);

// Pictures under 2 points on a side are refused as failures.
constexpr float kMinimumImageSide = 2;
constexpr std::int64_t kInvalidImageSizeErrorCode = 47;

QString sizeText(platform::Size size)
{
    return QStringLiteral("{%1, %2}").arg(size.width).arg(size.height);
}

// Whether the address may name a GIF: "gif" in any case, or an escape that could spell it. Every
// picture's address is asked on each update, and nearly all are plain ASCII, which is read here
// directly; an address with any other character goes to Qt's case-insensitive search, whose case
// folding reaches beyond ASCII.
bool mayNameGIF(const QString& address)
{
    const QStringView text(address);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return address.contains(QLatin1String("gif"), Qt::CaseInsensitive) || address.contains(u'%');
        if (c == u'%')
            return true;
        // Setting bit 0x20 turns an ASCII capital into its small letter, so "GIF", "Gif" and "gif"
        // all match. The length test comes before the two reads ahead, which keeps a text ending
        // in "g" or "gi" within bounds.
        if ((c | 0x20) == u'g' && i + 2 < text.size() && (text[i + 1].unicode() | 0x20) == u'i'
            && (text[i + 2].unicode() | 0x20) == u'f')
            return true;
    }
    return false;
}

// At the process's end the loads of the shared cache are over before the statics they call on go.
// An exit handler runs before every static finished before it was registered: the main queue and
// the main run loop are made first for that reason.
void endLoadsAtExit()
{
    // The pointer is copied under the lock and the loads are ended after it is released, so the
    // mutex is not held while the loader winds down.
    std::shared_ptr<TSImageCache> cache;
    {
        platform::MutexLock lock(sharedMutex);
        cache = sharedInstance;
    }
    if (cache && cache->imageLoader())
        cache->imageLoader()->endAllLoads();
}

void registerEndOfLoadsAtExit()
{
    static std::once_flag once;
    // Once per process, also when the shared cache is reset and made again: the handler looks up
    // whichever instance is current when it runs.
    std::call_once(once, [] {
        platform::DispatchQueue::main();
        platform::RunLoop::main();
        std::atexit(endLoadsAtExit);
    });
}

} // namespace

std::shared_ptr<TSImageCache> TSImageCache::sharedCache()
{
    registerEndOfLoadsAtExit();
    platform::MutexLock lock(sharedMutex);
    if (!sharedInstance) {
        sharedInstance
            = std::make_shared<TSImageCache>(Key(), inMemoryImageCacheLimitInBytes(TSDeviceMemoryClass()));
        // Done after make_shared and not in the constructor, because setUp() needs a shared_ptr
        // that already owns the cache. The mutex is still held, so no other thread gets the cache
        // before its delegate and observers are in place.
        sharedInstance->setUp();

        // The on-disk cache of earlier versions is no longer read: remove it once, off the main thread.
        platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)->async([] {
            if (QFileInfo::exists(legacyDatabasePath())) {
                platform::ErrorPtr error;
                if (!removeItemAtPath(legacyDatabasePath(), false, &error))
                    TS_ASSERTION_FAILURE(QStringLiteral("Couldn't remove legacy database file: %1")
                                             .arg(error ? error->description() : QString()));
            }
            if (QFileInfo::exists(legacyDiskCacheRootPath())) {
                platform::ErrorPtr error;
                if (!removeItemAtPath(legacyDiskCacheRootPath(), false, &error))
                    TS_ASSERTION_FAILURE(QStringLiteral("Couldn't remove image cache root directory: %1")
                                             .arg(error ? error->description() : QString()));
            }
        });
    }
    return sharedInstance;
}

void TSImageCache::resetSharedCacheForTesting()
{
    // Declared outside the locked block so that the last reference, if this is it, is dropped
    // after the mutex is released; the cache's destructor then does not run under the lock.
    std::shared_ptr<TSImageCache> old;
    {
        platform::MutexLock lock(sharedMutex);
        old = std::move(sharedInstance);
    }
}

// The exit handler ends the loads of the shared cache only, so whoever makes a cache here looks
// after its loader.
std::shared_ptr<TSImageCache> TSImageCache::create(std::uint64_t totalCostLimit)
{
    auto cache = std::make_shared<TSImageCache>(Key(), totalCostLimit);
    cache->setUp();
    return cache;
}

// The constructor is public for make_shared, but Key is private to the class, so an instance can
// come only from sharedCache() or create(), which both call setUp().
TSImageCache::TSImageCache(Key, std::uint64_t totalCostLimit)
    : memoryCache_(totalCostLimit)
    , imageLoader_(TSImageLoader::create())
{
}

TSImageCache::~TSImageCache() = default;

void TSImageCache::setUp()
{
    imageLoader_->setDelegate(sharedFrom(this));
    // The token is a member, so the callback cannot outlive the cache.
    auto& center = platform::NotificationCenter::defaultCenter();
    memoryWarningToken_ = center.addObserver(platform::kApplicationDidReceiveMemoryWarningNotification, {},
        [this](const platform::Notification&) { didReceiveMemoryWarning(); });
    // A later change of the network waits a little, as the request layer's retries do, so that a
    // network that flaps is not met with every failed picture at once.
    reachabilityToken_
        = center.addObserver(kTSReachabilityChangedNotification, {}, [this](const platform::Notification&) {
              const std::weak_ptr<TSImageCache> weak
                  = std::static_pointer_cast<TSImageCache>(shared_from_this());
              // The timer's block holds the cache weakly: a pending retry neither keeps the cache
              // alive nor reaches it once it is gone.
              retryTimer_ = platform::RunLoop::main().scheduleTimer(
                  kRetryDelayAfterReachabilityChange, false, [weak] {
                      if (auto cache = weak.lock())
                          cache->forgetPassingFailures();
                  });
          });
    // Becoming active clears the passing failures at once, without the delay used for a network
    // change.
    activationToken_ = center.addObserver(platform::kApplicationDidBecomeActiveNotification, {},
        [this](const platform::Notification&) { forgetPassingFailures(); });
}

// Drops the entries marked mayPass and keeps the final ones. It starts no load itself: the next
// imageForRemoteImage() for such an address no longer finds it held back and loads it. erase()
// returns the following entry, so the loop steps forward by itself only when it keeps one.
void TSImageCache::forgetPassingFailures()
{
    TS_ASSERT_MAIN_THREAD();
    for (auto it = failedLoads_.begin(); it != failedLoads_.end();)
        it = it->mayPass ? failedLoads_.erase(it) : std::next(it);
}

void TSImageCache::rememberFailedLoad(const platform::URL& url, const platform::ErrorPtr& error)
{
    // A load cut short by the cache itself says nothing of the address.
    if (error && error->domain() == platform::NSURLErrorDomain
        && error->code() == platform::NSURLErrorCancelled)
        return;
    // The key is the URL's absoluteString(), the same text that imageForRemoteImage() looks up and
    // didLoadImage() removes; a key made in another way would not be found again.
    const QString key = url.absoluteString();
    // The first failure of an address stands: a further one neither replaces its error nor logs
    // again. Testing this before the size limit also means that a known address cannot empty a
    // full table.
    if (key.isEmpty() || failedLoads_.contains(key))
        return;
    if (failedLoads_.size() >= kMaximumFailedLoadEntries)
        failedLoads_.clear();
    failedLoads_.insert(key, FailedLoad { error, isOfflineError(error) || isTimeoutError(error) });
    // Once per address: the picture is not asked for again until it may load.
    TS_LOG_WARNING(
        QStringLiteral("Could not load the picture at %1: %2")
            .arg(ts_loggingSafeURL(url).absoluteString(),
                error ? error->localizedDescription() : QStringLiteral("no picture in the answer")));
}

// Tells a caller about a remembered failure without a new load. The notice goes out from the main
// queue and not from within the call, so imageForRemoteImage() returns before its caller's
// observers are run.
void TSImageCache::answerHeldBackLoad(
    const QString& identifier, const platform::URL& url, const FailedLoad& failure)
{
    // Several requests for one picture in the same turn, say from three views laying out, give one
    // notice.
    if (heldBackAnswers_.contains(identifier))
        return;
    heldBackAnswers_.insert(identifier);
    const std::weak_ptr<TSImageCache> weak = std::static_pointer_cast<TSImageCache>(shared_from_this());
    // The error is copied into the block because failure refers to an entry of failedLoads_, which
    // may be erased before the block runs.
    platform::DispatchQueue::main()->async([weak, identifier, url, error = failure.error] {
        auto cache = weak.lock();
        if (!cache)
            return;
        // Removed before the post, so that an observer asking for the picture again from within
        // the notice gets another answer queued.
        cache->heldBackAnswers_.remove(identifier);
        platform::NotificationCenter::defaultCenter().post(TSImageFailedToLoadNotification,
            std::make_shared<TSImageLoadNotice>(identifier, nullptr, url, error));
    });
}

// Empties answeredSizes_ only. requestedSizes_ stays because loads under way still need it to make
// their copies, and failedLoads_ stays so that failing addresses remain held back.
void TSImageCache::didReceiveMemoryWarning()
{
    TS_ASSERT_MAIN_THREAD();
    answeredSizes_.clear();
    answeredSizes_.squeeze();
}

QString TSImageCache::legacyDatabasePath()
{
    return QDir(platform::Paths::caches()).filePath(QStringLiteral("cachedImages.db"));
}

QString TSImageCache::legacyDiskCacheRootPath()
{
    return QDir(platform::Paths::caches()).filePath(QStringLiteral("CachedImages"));
}

std::uint64_t TSImageCache::inMemoryImageCacheLimitInBytes(std::uint32_t memoryClass)
{
    switch (memoryClass) {
    case 2:
        return 20u * 1024 * 1024;
    case 3:
        return 40u * 1024 * 1024;
    default:
        return 10u * 1024 * 1024;
    }
}

// Rounds the longer side up to a class, with each limit belonging to the lower class: 300 × 90
// gives Medium (500), 240 × 240 gives Small, and 1025 × 10 gives Original. The result names a
// class and is not the picture's own measure.
std::uint32_t TSImageCache::imageSizeForImage(const std::shared_ptr<platform::Object>& image)
{
    if (!image)
        return kImageSizeNone;
    const platform::Size size = TSAnimatedImage::sizeForImage(image);
    const float longer = std::max(size.width, size.height);
    if (longer <= 100)
        return kImageSizeThumbnail;
    if (longer <= 240)
        return kImageSizeSmall;
    if (longer <= 500)
        return kImageSizeMedium;
    if (longer <= 1024)
        return kImageSizeLarge;
    return kImageSizeOriginal;
}

bool TSImageCache::shouldDownscaleImage(
    const std::shared_ptr<platform::Object>& image, std::uint32_t imageSize)
{
    // The cast yields null for an animated picture, and for null itself, so neither is ever scaled
    // down.
    auto still = std::dynamic_pointer_cast<platform::Image>(image);
    if (!still)
        return false;
    // Original is the largest 32-bit value, so min() brings its limit to 1024; the other classes
    // are their own limit. The comparison below is strict: a picture of exactly 500 × 500 needs no
    // copy for Medium.
    const float limit = static_cast<float>(std::min<std::uint32_t>(imageSize, kImageSizeLarge));
    const platform::Size size = still->size();
    return size.width > limit || size.height > limit;
}

// Counts four bytes for each unit of area: 1024 × 1024 costs 4,194,304, so a limit of 10 MiB has
// room for two such pictures and not for three.
std::uint64_t TSImageCache::costForImage(const std::shared_ptr<platform::Object>& image)
{
    const platform::Size size = TSAnimatedImage::sizeForImage(image);
    return static_cast<std::uint64_t>(size.width * size.height * 4);
}

// Joins identifier and class with an underscore: "abc" at Small gives "abc_240". Storing and
// looking up both go through here, so a change of the form stays consistent between them.
QString TSImageCache::cacheIdentifierForImage(
    const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize)
{
    // Made for every size looked up on every layout of a picture, so written into one allocation.
    const QString identifier = remoteImage ? remoteImage->uniqueIdentifier() : QString();
    // Ten characters hold the longest value, 4294967295 for Original, so to_chars cannot run out
    // of room. It writes no terminating zero, hence the explicit length.
    char digits[10];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), imageSize);
    const qsizetype length = written.ptr - digits;
    QString key;
    key.reserve(identifier.size() + 1 + length);
    key.append(identifier).append(u'_').append(QLatin1StringView(digits, length));
    return key;
}

namespace {

constexpr std::array<std::uint32_t, 6> kDescendingImageSizes { TSImageCache::kImageSizeOriginal,
    TSImageCache::kImageSizeLarge, TSImageCache::kImageSizeMedium, TSImageCache::kImageSizeSmall,
    TSImageCache::kImageSizeThumbnail, TSImageCache::kImageSizeNone };

} // namespace

const std::vector<std::uint32_t>& TSImageCache::descendingImageSizes()
{
    static const std::vector<std::uint32_t> sizes(kDescendingImageSizes.begin(), kDescendingImageSizes.end());
    return sizes;
}

const QSet<QString>& TSImageCache::imagePathExtensions()
{
    static const QSet<QString> extensions { QStringLiteral("png"), QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("gif") };
    return extensions;
}

bool TSImageCache::isImagePath(const QString& path)
{
    // suffix() is the text after the last dot, and it is lowercased because the set holds small
    // letters only: "a.b.PNG" counts as an image path.
    return imagePathExtensions().contains(QFileInfo(path).suffix().toLower());
}

// Judges by the extension alone, without looking at any data. Whatever is not png or gif counts as
// JPEG, and so does gif while animated GIF support is off, so a result of GIF also tells the
// caller that the support is on.
QString TSImageCache::imageTypeFromURL(const platform::URL& url)
{
    const QString extension = url.pathExtension().toLower();
    if (extension == QStringLiteral("png"))
        return platform::ImageType::PNG;
    if (extension == QStringLiteral("gif") && TSImagePipelineOptions::isAnimatedGIFSupportEnabled())
        return platform::ImageType::GIF;
    return platform::ImageType::JPEG;
}

TSImageCache::QuickLook TSImageCache::debugQuickLookForRemoteImage(const TSRemoteImage& remoteImage)
{
    QuickLook look;
    look.url = remoteImage.imageURL();
    const QString type = imageTypeFromURL(look.url);
    const QString extension = type == platform::ImageType::PNG ? QStringLiteral("png")
        : type == platform::ImageType::GIF                     ? QStringLiteral("gif")
                                                               : QStringLiteral("jpeg");
    QString base = look.url.lastPathComponent();
    const QString oldExtension = look.url.pathExtension();
    // The extra character is the dot: "photo.jpg" loses four characters, and "photo" then becomes
    // "photo.jpeg".
    if (!oldExtension.isEmpty())
        base.chop(oldExtension.size() + 1);
    // An address with no file name can give "/" as its last component; it is treated as empty and
    // the name starts with "image".
    if (base == QLatin1String("/"))
        base.clear();
    look.fileName = (base.isEmpty() ? QStringLiteral("image") : base) + QLatin1Char('.') + extension;
    return look;
}

// Tries the memory store first, then the weak map, which still finds an evicted picture while
// somebody else holds it. Such a find is returned without being put back in the store, and an
// entry whose picture is gone is erased on the way.
std::shared_ptr<platform::Object> TSImageCache::lookUp(const QString& key)
{
    if (auto image = memoryCache_.objectForKey(key))
        return image;
    auto found = weakCache_.find(key);
    if (found == weakCache_.end())
        return nullptr;
    auto image = found.value().lock();
    if (!image)
        weakCache_.erase(found);
    return image;
}

std::shared_ptr<platform::Object> TSImageCache::existingImageForRemoteImage(
    const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize, std::uint32_t* foundSize)
{
    // Set before any return, so the caller reads a defined value also when nothing is found.
    if (foundSize)
        *foundSize = kImageSizeNone;
    if (!remoteImage || remoteImage->uniqueIdentifier().isEmpty())
        return nullptr;
    // The requested size first, then the others from the largest down.
    std::array<std::uint32_t, kDescendingImageSizes.size()> order = kDescendingImageSizes;
    auto requested = std::find(order.begin(), order.end(), imageSize);
    // Moves the requested class to the front and shifts those before it back by one: for Medium
    // the order becomes Medium, Original, Large, Small, Thumbnail, None. A number that is no class
    // is not found and leaves the order as it was.
    if (requested != order.end())
        std::rotate(order.begin(), requested, requested + 1);
    for (std::uint32_t size : order) {
        if (auto image = lookUp(cacheIdentifierForImage(remoteImage, size))) {
            // Reports the class measured from the picture, not the one in the key it was found
            // under, because callers compare it with the size they need.
            if (foundSize)
                *foundSize = imageSizeForImage(image);
            return image;
        }
    }
    return nullptr;
}

// Uses the measured class of the picture found, so a larger or smaller picture held for the same
// identifier does not count.
bool TSImageCache::hasInMemoryImageForRemoteImage(
    const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t exactSize)
{
    std::uint32_t found = kImageSizeNone;
    existingImageForRemoteImage(remoteImage, exactSize, &found);
    return found == exactSize;
}

void TSImageCache::addImageToInMemoryCache(const std::shared_ptr<platform::Object>& image,
    const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize)
{
    if (!image)
        return;
    const QString key = cacheIdentifierForImage(remoteImage, imageSize);
    // The store may evict the picture to stay within its limit; the weak entry made next keeps it
    // findable for as long as it is in use elsewhere. A second picture under the same key replaces
    // the first in both.
    memoryCache_.setObject(key, image, costForImage(image));
    weakCache_.insert(key, image);
}

// Returns at once with the picture held, which may be null or too small, and starts a load only if
// that falls short of the chosen class. The better picture arrives later through
// TSImageDidLoadNotification, so a caller must observe it and not wait for a result here.
std::shared_ptr<platform::Object> TSImageCache::imageForRemoteImage(
    const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize, ProgressBlock progressBlock)
{
    TS_ASSERT_MAIN_THREAD();
    if (!remoteImage || remoteImage->uniqueIdentifier().isEmpty()) {
        TS_LOG_WARNING(QStringLiteral("Image without unique identifier: %1")
                           .arg(remoteImage ? remoteImage->description() : QStringLiteral("(null)")));
        return nullptr;
    }
    const QString identifier = remoteImage->uniqueIdentifier();
    const QString largest = remoteImage->largestAvailableURLString();

    // A GIF not marked still is taken at its largest available rendition whatever size was asked
    // for; any other picture uses the rendition best suited to imageSize. From here on the chosen
    // class counts, not the requested one.
    std::uint32_t chosen;
    // Only a text that names a GIF, plainly or escaped, is worth parsing as a URL here.
    if (TSImagePipelineOptions::isAnimatedGIFSupportEnabled() && mayNameGIF(largest)
        && imageTypeFromURL(platform::URL(largest)) == platform::ImageType::GIF && !remoteImage->isStill())
        chosen = remoteImage->largestAvailableURLImageSize();
    else
        chosen = remoteImage->bestAvailableURLImageSizeForImageSize(imageSize);

    std::uint32_t found = kImageSizeNone;
    auto image = existingImageForRemoteImage(remoteImage, chosen, &found);
    // A larger picture is good enough: with Medium chosen, a held Large one (1024) starts no load,
    // while a Small one (240) does.
    if (!image || found < chosen) {
        // A rendition that came back smaller than its class is as good as it gets.
        const bool alreadyAnswered = image && answeredSizes_.value(identifier).contains(chosen);
        const QString urlString = remoteImage->urlStringForImageSize(chosen);
        if (!alreadyAnswered && !urlString.isEmpty()) {
            const platform::URL url(urlString);
            if (const auto failed = failedLoads_.constFind(url.absoluteString());
                failed != failedLoads_.cend()) {
                answerHeldBackLoad(identifier, url, *failed);
                // A smaller picture already held is still returned while its better rendition is
                // held back.
                return image;
            }
            // Noted before the load is asked for, so that the class is in the table by the time
            // didLoadImage() looks for copies to make.
            requestedSizes_[identifier].insert(chosen);
            imageLoader_->loadImageFromURL(url, chosen, remoteImage);
            // Progress is reported only for a load asked for in this call; a caller answered from
            // memory or with a held-back failure never hears from its block.
            if (progressBlock)
                imageLoader_->addProgressBlock(progressBlock, url);
        }
    }
    return image;
}

void TSImageCache::prioritizeImageLoadingForImage(const std::shared_ptr<TSRemoteImage>& remoteImage)
{
    if (remoteImage)
        prioritizeImageLoadingForImages({ remoteImage });
}

void TSImageCache::prioritizeImageLoadingForImages(
    const std::vector<std::shared_ptr<TSRemoteImage>>& remoteImages)
{
    TS_ASSERT_MAIN_THREAD();
    if (remoteImages.empty())
        return;
    // A set makes repeated pictures count once and lets each waiting operation be checked with one
    // lookup.
    QSet<QString> identifiers;
    for (const auto& image : remoteImages)
        if (image && !image->uniqueIdentifier().isEmpty())
            identifiers.insert(image->uniqueIdentifier());
    // Collects the loader's unqueued operations that belong to these pictures. They keep the order
    // the loader lists them in, not the order of remoteImages, and operations without a context
    // are passed over.
    std::vector<std::shared_ptr<TSImageLoadingOperation>> operations;
    for (const auto& operation : imageLoader_->unqueuedImageOperations()) {
        if (operation->context() && identifiers.contains(operation->context()->uniqueIdentifier()))
            operations.push_back(operation);
    }
    if (!operations.empty())
        imageLoader_->prioritizeOperations(operations);
}

// Gathers the content and author pictures of all items into one request; an author shared by
// several items does no harm, since duplicates fall together there.
void TSImageCache::prioritizeImageLoadingForItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    std::vector<std::shared_ptr<TSRemoteImage>> images;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (auto content = item->contentImage())
            images.push_back(content);
        if (auto author = item->authorImage())
            images.push_back(author);
    }
    prioritizeImageLoadingForImages(images);
}

void TSImageCache::pauseLoading()
{
    imageLoader_->pause();
}

void TSImageCache::resumeLoading()
{
    imageLoader_->resume();
}

void TSImageCache::postDidLoad(const QString& identifier, const std::shared_ptr<platform::Object>& image)
{
    platform::NotificationCenter::defaultCenter().post(
        TSImageDidLoadNotification, std::make_shared<TSImageLoadNotice>(identifier, image));
}

void TSImageCache::didLoadImage(const std::shared_ptr<platform::Object>& image, const platform::URL& url,
    const std::shared_ptr<TSRemoteImage>& context, const QString& downloadPath, std::uint64_t dataLength,
    std::uint32_t requestedSize)
{
    TS_ASSERT_MAIN_THREAD();
    // Held to the end of the call, so that an observer dropping its reference during a notice
    // cannot destroy the cache halfway through.
    auto self = shared_from_this();
    // Only the two known picture types are measured; null or any other object gets the default
    // size instead.
    const bool known = std::dynamic_pointer_cast<platform::Image>(image)
        || std::dynamic_pointer_cast<TSAnimatedImage>(image);
    const platform::Size size = known ? TSAnimatedImage::sizeForImage(image) : platform::Size();
    // One short side is enough to refuse: 1 × 500 fails and 2 × 2 passes. The refusal goes through
    // didFailToLoadImage(), so the address is remembered and observers are told as for any failed
    // load.
    if (size.width < kMinimumImageSide || size.height < kMinimumImageSide) {
        TS_LOG_VERBOSE(QStringLiteral("Received image with invalid size %1 from URL %2")
                           .arg(sizeText(size), url.absoluteString()));
        if (!downloadPath.isEmpty())
            removeItemAtPath(downloadPath, false);
        didFailToLoadImage(url, context, platform::Error::create(TSErrorDomain, kInvalidImageSizeErrorCode));
        return;
    }
    // Without a remote image there is no identifier to file the picture under or to announce.
    if (!context)
        return;
    const QString identifier = context->uniqueIdentifier();
    failedLoads_.remove(url.absoluteString());
    TS_LOG_VERBOSE(QStringLiteral("TSImageCache did load image, identifier=%1 , size=%2, fromURL=%3")
                       .arg(identifier, stringFromNumberOfBytes(dataLength), url.absoluteString()));

    // Filed by what arrived: a load for Large (1024) that brings 300 × 200 is stored as Medium
    // (500). The next request for Large finds 500 < 1024 but also sees 1024 in answeredSizes_, and
    // so does not load again.
    const std::uint32_t imageClass = imageSizeForImage(image);
    // A full table is emptied only for a new identifier; adding a class to a known one does not
    // make it grow.
    if (answeredSizes_.size() >= kMaximumAnsweredSizeEntries && !answeredSizes_.contains(identifier))
        answeredSizes_.clear();
    answeredSizes_[identifier].insert(requestedSize);
    if (hasInMemoryImageForRemoteImage(context, imageClass))
        return;

    const auto width = static_cast<std::uint32_t>(size.width);
    const auto height = static_cast<std::uint32_t>(size.height);
    // If either side is larger than recorded, both are replaced by the actual size, so a small
    // rendition does not overwrite the size of the full picture. A recorded 0 is not logged as a
    // mismatch.
    if (width > context->width() || height > context->height()) {
        if (context->width() != 0 && context->height() != 0)
            TS_LOG_VERBOSE(
                QStringLiteral("Remote image original size reported as {%1, %2}, but actual size is %3 (%4)")
                    .arg(context->width())
                    .arg(context->height())
                    .arg(sizeText(size), context->largestAvailableURLString()));
        context->setWidth(width);
        context->setHeight(height);
        TS_ASSERT(context->width() != 0, QStringLiteral("image width 0?"));
    }

    // Stored before any notice is posted, so an observer that looks the picture up finds it.
    addImageToInMemoryCache(image, context, imageClass);

    auto still = std::dynamic_pointer_cast<platform::Image>(image);
    std::weak_ptr<TSImageCache> weak = std::static_pointer_cast<TSImageCache>(self);
    for (std::uint32_t requested : requestedSizes_.value(identifier)) {
        // Each class asked for gets a copy only if the picture exceeds it: 800 × 600 with Small
        // and Large asked for makes one copy, for 240. Animated pictures get none, as still is
        // null for them.
        if (still && shouldDownscaleImage(still, requested)) {
            const auto box = static_cast<float>(requested);
            auto operation = std::make_shared<TSImageResizingOperation>(still, platform::Size { box, box },
                [weak](const std::shared_ptr<platform::Image>& resized,
                    const std::shared_ptr<TSRemoteImage>& resizedContext) {
                    if (auto cache = weak.lock())
                        cache->didResizeImage(resized, resizedContext);
                });
            // Set before the operation is queued, because it may start running at once.
            operation->setContext(context);
            cpuOperationQueue()->addOperation(operation);
        }
    }
    // The classes have been dealt with, either by a copy on its way or by the picture itself; a
    // later request starts a new entry.
    requestedSizes_.remove(identifier);

    // A still picture above the largest class is announced only through its smaller copies.
    if (still && imageClass == kImageSizeOriginal)
        return;
    // Reached by animated pictures of any class and by still ones up to 1024 on the longer side.
    // Copies are announced one by one from didResizeImage().
    postDidLoad(identifier, image);
}

void TSImageCache::didFailToLoadImage(
    const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context, const platform::ErrorPtr& error)
{
    TS_ASSERT_MAIN_THREAD();
    const QString identifier = context ? context->uniqueIdentifier() : QString();
    TS_LOG_VERBOSE(QStringLiteral("TSImageCache didFailToLoadImageFromURL: %1\n%2")
                       .arg(identifier, url.absoluteString()));
    // Remembered before the notice goes out, so an observer that asks again from within it is held
    // back instead of starting the same load. A cancelled load is not remembered but is still
    // announced, and without a context the notice carries an empty identifier.
    rememberFailedLoad(url, error);
    platform::NotificationCenter::defaultCenter().post(TSImageFailedToLoadNotification,
        std::make_shared<TSImageLoadNotice>(identifier, nullptr, url, error));
}

// Files a finished copy under its own measured class, so one of 500 × 333 goes in as Medium, and
// announces it like a loaded picture. A copy still above 1024 is dropped without a notice.
void TSImageCache::didResizeImage(
    const std::shared_ptr<platform::Image>& image, const std::shared_ptr<TSRemoteImage>& context)
{
    TS_ASSERT_MAIN_THREAD();
    if (!image || !context)
        return;
    if (imageSizeForImage(image) == kImageSizeOriginal)
        return;
    addImageToInMemoryCache(image, context, imageSizeForImage(image));
    postDidLoad(context->uniqueIdentifier(), image);
}
