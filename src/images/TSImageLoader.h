#pragma once

#include "images/TSImageLoadingOperation.h"
#include "images/TSImageLoadingResult.h"

#include "platform/base/Date.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/URL.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSOperationQueue;
class TSRemoteImage;

// Posted (when the "ShowImageLoadingStatus" default is on) as loads start and end; user info: the
// URLs now loading, each with its remote image's identifier.
inline const QString kTSDebugImageLoaderStatusChangedNotification
    = QStringLiteral("TSDebugImageLoaderStatusChangedNotification");

// Hears every load's end on the main thread (the image cache).
class TSImageLoaderDelegate {
public:
    virtual ~TSImageLoaderDelegate() = default;
    // requestedSize: the size class the load was made for.
    virtual void didLoadImage(const std::shared_ptr<platform::Object>& image, const platform::URL& url,
        const std::shared_ptr<TSRemoteImage>& context, const QString& downloadPath, std::uint64_t dataLength,
        std::uint32_t requestedSize)
        = 0;
    virtual void didFailToLoadImage(const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context,
        const platform::ErrorPtr& error)
        = 0;
};

// Schedules image loads on four pausable queues by kind (device photos 2 at once, thumbnails 10,
// small pictures 6, every other size 4; local files on the shared disk queue), keeps one load per URL
// in flight, moves chosen queued loads to the front, hands progress blocks to the loads of a URL, and
// turns each load's result into delegate calls.
//
// A URL asked for again while its load is pending is not loaded twice; every remote image that asked
// for it (by identifier) hears the one result, so images that share a picture under different
// identifiers are all served.
//
// Main thread only. Destroying the loader cancels its loads rather than waiting for them: a running
// download waits on the main thread, which must not wait on it in turn.
class TSImageLoader : public platform::Object {
public:
    static constexpr std::size_t kDebugHistoryLimit = 100;

    struct DebugEntry {
        platform::URL url;
        QString size;
        QString duration;
        QString dimensions;
        platform::Date completionDate;
    };

    static std::shared_ptr<TSImageLoader> create();
    TSImageLoader();
    ~TSImageLoader() override;
    // Cancels every load and waits until their workers are done; a load in the middle of a download
    // lets go of it at once.
    void endAllLoads();

    QString className() const override { return QStringLiteral("TSImageLoader"); }

    std::weak_ptr<TSImageLoaderDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TSImageLoaderDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadImageFromURL(const platform::URL& url, std::uint32_t imageSize,
        const std::shared_ptr<TSRemoteImage>& context, const QString& destinationPath = QString());
    // Attaches the block to the running or queued network loads of the URL.
    void addProgressBlock(const TSImageLoadingOperation::ProgressBlock& block, const platform::URL& url);

    // The loads not yet started on the four queues.
    std::vector<std::shared_ptr<TSImageLoadingOperation>> unqueuedImageOperations() const;
    // Puts the operations at the front of their queues' waiting lists, the first one first.
    void prioritizeOperations(const std::vector<std::shared_ptr<TSImageLoadingOperation>>& operations);

    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    const std::vector<platform::URL>& pendingURLs() const { return pendingURLs_; }
    const QHash<QString, std::shared_ptr<TSRemoteImage>>& loadingImages() const { return loadingImages_; }
    const std::vector<DebugEntry>& debugHistory() const { return debugHistory_; }

    const std::shared_ptr<TSOperationQueue>& deviceImageQueue() const { return deviceImageQueue_; }
    const std::shared_ptr<TSOperationQueue>& thumbnailImageQueue() const { return thumbnailImageQueue_; }
    const std::shared_ptr<TSOperationQueue>& smallImageQueue() const { return smallImageQueue_; }
    const std::shared_ptr<TSOperationQueue>& imageQueue() const { return imageQueue_; }

    // The results of the operations, on the main thread.
    void didStartLoadingImage(const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context);
    void didLoadImageWithResult(const TSImageLoadingResult& result);

private:
    void updateDebugImageLoadingStatus();
    std::vector<std::shared_ptr<TSOperationQueue>> queues() const;

    std::weak_ptr<TSImageLoaderDelegate> delegate_;
    std::vector<platform::URL> pendingURLs_;
    // The remote images waiting for each pending URL, first asker first.
    QHash<QString, std::vector<std::shared_ptr<TSRemoteImage>>> waiting_;
    QHash<QString, std::shared_ptr<TSRemoteImage>> loadingImages_;
    std::vector<DebugEntry> debugHistory_;
    std::shared_ptr<TSOperationQueue> deviceImageQueue_;
    std::shared_ptr<TSOperationQueue> thumbnailImageQueue_;
    std::shared_ptr<TSOperationQueue> smallImageQueue_;
    std::shared_ptr<TSOperationQueue> imageQueue_;
    bool paused_ = false;
};
