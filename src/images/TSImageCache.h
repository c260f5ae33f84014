#pragma once

#include "images/TSImageLoader.h"
#include "platform/base/MemoryCache.h"

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/base/URL.h"
#include "platform/graphics/Image.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class TSItem;
class TSRemoteImage;

// Posted on the main thread when a loaded or resized picture of a remote image has been cached, and
// when a load failed; the sender is a TSImageLoadNotice with the remote image's identifier.
inline const QString TSImageDidLoadNotification = QStringLiteral("TSImageDidLoadNotification");
inline const QString TSImageFailedToLoadNotification = QStringLiteral("TSImageFailedToLoadNotification");

// The one front end through which the system gets the pixels of a remote image. A caller names a
// remote image and the size class it needs; the cache answers at once with the best picture it holds
// (possibly smaller, possibly none) and, when that is not good enough, starts a load. When a load
// ends it stores the picture, makes smaller copies for the other classes asked for meanwhile (on the
// shared processor queue) and announces the result. Pictures live in memory only, costed by pixels
// (width × height × 4) within a limit set by the device's memory class; a weak map finds a picture
// that was evicted but is still shown somewhere.
//
// A rendition that the server has only smaller than its class is loaded once: later requests for
// that class are content with the smaller picture while it is held.
//
// Main thread only (the memory store itself is thread-safe).
class TSImageCache : public platform::Object, public TSImageLoaderDelegate {
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr std::uint32_t kImageSizeNone = 0;
    static constexpr std::uint32_t kImageSizeThumbnail = 100;
    static constexpr std::uint32_t kImageSizeSmall = 240;
    static constexpr std::uint32_t kImageSizeMedium = 500;
    static constexpr std::uint32_t kImageSizeLarge = 1024;
    static constexpr std::uint32_t kImageSizeOriginal = std::numeric_limits<std::uint32_t>::max();

    using ProgressBlock = std::function<void(float fraction)>;

    static std::shared_ptr<TSImageCache> sharedCache();
    // Tests: the next sharedCache() makes a fresh cache.
    static void resetSharedCacheForTesting();
    // A cache of its own with a given limit (tests and benchmarks); does not touch the legacy files.
    static std::shared_ptr<TSImageCache> create(std::uint64_t totalCostLimit);

    TSImageCache(Key, std::uint64_t totalCostLimit);
    ~TSImageCache() override;
    QString className() const override { return QStringLiteral("TSImageCache"); }

    std::shared_ptr<platform::Object> imageForRemoteImage(const std::shared_ptr<TSRemoteImage>& remoteImage,
        std::uint32_t imageSize, ProgressBlock progressBlock = {});
    std::shared_ptr<platform::Object> existingImageForRemoteImage(
        const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize,
        std::uint32_t* foundSize = nullptr);
    bool hasInMemoryImageForRemoteImage(
        const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t exactSize);
    void addImageToInMemoryCache(const std::shared_ptr<platform::Object>& image,
        const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize);

    void prioritizeImageLoadingForImage(const std::shared_ptr<TSRemoteImage>& remoteImage);
    void prioritizeImageLoadingForImages(const std::vector<std::shared_ptr<TSRemoteImage>>& remoteImages);
    void prioritizeImageLoadingForItems(const std::vector<std::shared_ptr<TSItem>>& items);
    void pauseLoading();
    void resumeLoading();

    // Loader delegate.
    void didLoadImage(const std::shared_ptr<platform::Object>& image, const platform::URL& url,
        const std::shared_ptr<TSRemoteImage>& context, const QString& downloadPath, std::uint64_t dataLength,
        std::uint32_t requestedSize) override;
    void didFailToLoadImage(const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context,
        const platform::ErrorPtr& error) override;
    void didResizeImage(
        const std::shared_ptr<platform::Image>& image, const std::shared_ptr<TSRemoteImage>& context);

    static std::uint32_t imageSizeForImage(const std::shared_ptr<platform::Object>& image);
    static bool shouldDownscaleImage(const std::shared_ptr<platform::Object>& image, std::uint32_t imageSize);
    static QString cacheIdentifierForImage(
        const std::shared_ptr<TSRemoteImage>& remoteImage, std::uint32_t imageSize);
    static const std::vector<std::uint32_t>& descendingImageSizes();
    static const QSet<QString>& imagePathExtensions();
    static bool isImagePath(const QString& path);
    static QString imageTypeFromURL(const platform::URL& url);
    // What a debugger shows of a remote image: its small picture's address and a file name for the
    // picture, the address's base name with the extension of its type ("photo.jpeg").
    struct QuickLook {
        platform::URL url;
        QString fileName;
    };
    static QuickLook debugQuickLookForRemoteImage(const TSRemoteImage& remoteImage);
    static std::uint64_t inMemoryImageCacheLimitInBytes(std::uint32_t memoryClass);
    // The pixel cost of a picture in the memory store.
    static std::uint64_t costForImage(const std::shared_ptr<platform::Object>& image);
    static QString legacyDatabasePath();
    static QString legacyDiskCacheRootPath();

    platform::MemoryCache& memoryCache() { return memoryCache_; }
    const std::shared_ptr<TSImageLoader>& imageLoader() const { return imageLoader_; }
    // The most pictures whose answered size classes are remembered at once (see answeredSizes_).
    static constexpr qsizetype kMaximumAnsweredSizeEntries = 2048;
    qsizetype answeredSizeEntryCount() const { return answeredSizes_.size(); }
    // Forgets what only saves repeated loads; the application's memory warnings call it.
    void didReceiveMemoryWarning();

    // How many addresses whose load failed are held back (see failedLoads_).
    qsizetype failedLoadCount() const { return failedLoads_.size(); }
    static constexpr qsizetype kMaximumFailedLoadEntries = 2048;
    // The wait after a change of the network's reachability before a load that failed offline or
    // timed out is tried again.
    static constexpr double kRetryDelayAfterReachabilityChange = 5.0;

    // The size classes asked for and not yet answered, by remote image identifier.
    const QHash<QString, QSet<std::uint32_t>>& requestedSizesForRemoteImages() const
    {
        return requestedSizes_;
    }

private:
    struct FailedLoad {
        platform::ErrorPtr error;
        // Offline or timed out: tried again when the network may be back (see failedLoads_).
        bool mayPass = false;
    };

    void setUp();
    void rememberFailedLoad(const platform::URL& url, const platform::ErrorPtr& error);
    void answerHeldBackLoad(const QString& identifier, const platform::URL& url, const FailedLoad& failure);
    void forgetPassingFailures();
    std::shared_ptr<platform::Object> lookUp(const QString& key);
    void postDidLoad(const QString& identifier, const std::shared_ptr<platform::Object>& image);

    platform::MemoryCache memoryCache_;
    QHash<QString, std::weak_ptr<platform::Object>> weakCache_;
    std::shared_ptr<TSImageLoader> imageLoader_;
    QHash<QString, QSet<std::uint32_t>> requestedSizes_;
    // Size classes whose URL was loaded and answered with a picture, by remote image identifier: a
    // rendition smaller than its class is not asked for again. Forgetting an entry costs at most one
    // repeated load, so the table is emptied when it is full and on memory warnings.
    QHash<QString, QSet<std::uint32_t>> answeredSizes_;
    // Addresses whose load failed, by their text, kept so that a picture failing is not asked for
    // again each time a view lays out or a tile refreshes. As the request layer retries: a load that
    // failed offline or timed out is tried again once the application becomes active and 5 seconds
    // after the network's reachability changes; any other failure (an error status, a refused or
    // endless redirect, a cut connection, data that is no picture) is final for this cache. Whoever
    // asks for a held-back address hears the failure again on the next turn of the loop. Emptied when
    // it is full, which costs at most one repeated load per address.
    QHash<QString, FailedLoad> failedLoads_;
    // Identifiers whose held-back failure is about to be told: told once per turn.
    QSet<QString> heldBackAnswers_;
    std::unique_ptr<platform::Timer> retryTimer_;
    platform::ObservationToken memoryWarningToken_;
    platform::ObservationToken reachabilityToken_;
    platform::ObservationToken activationToken_;
};
