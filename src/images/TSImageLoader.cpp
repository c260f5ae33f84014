/*
 * Routes picture URLs to operation queues and tells a delegate how each load ended.
 * loadImageFromURL records a new URL as pending, builds an operation and queues it; the operation
 * posts its start and its result to the main thread, where didStartLoadingImage and
 * didLoadImageWithResult update those records. pendingURLs_ and waiting_ change together, and a
 * result clears both before the delegate hears of it. Pausing, reordering, cancelling and
 * attaching progress blocks work on the queues and leave these records alone.
 */
#include "images/TSImageLoader.h"

#include "images/TSAnimatedImage.h"

#include "foundation/SharedOperationQueues.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "model/TSRemoteImage.h"
#include "net/TSOperationQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/ThreadCheck.h"

#include <algorithm>

namespace {

std::shared_ptr<TSOperationQueue> makeQueue(std::int32_t width)
{
    auto queue = TSOperationQueue::create();
    queue->setMaxConcurrentOperationCount(width);
    return queue;
}

} // namespace

std::shared_ptr<TSImageLoader> TSImageLoader::create()
{
    return std::make_shared<TSImageLoader>();
}

TSImageLoader::TSImageLoader()
    : deviceImageQueue_(makeQueue(2))
    , thumbnailImageQueue_(makeQueue(10))
    , smallImageQueue_(makeQueue(6))
    , imageQueue_(makeQueue(4))
{
}

TSImageLoader::~TSImageLoader()
{
    // Cancelled loads that never started finish at once only on a running queue.
    for (const auto& queue : queues()) {
        queue->stopRefilling();
        queue->cancelAllOperations();
        queue->setPaused(false);
    }
}

void TSImageLoader::endAllLoads()
{
    // All queues are cancelled before the first wait, so none goes on loading while another is
    // drained. Unpausing matters because a paused queue would never finish its unstarted
    // operations and the wait would not return.
    for (const auto& queue : queues()) {
        queue->cancelAllOperations();
        queue->setPaused(false);
    }
    for (const auto& queue : queues())
        queue->waitUntilAllOperationsAreFinished();
}

std::vector<std::shared_ptr<TSOperationQueue>> TSImageLoader::queues() const
{
    // Local file loads run on the shared disk queue, which is not listed here, so pause and
    // prioritizeOperations do not reach them.
    return { deviceImageQueue_, imageQueue_, smallImageQueue_, thumbnailImageQueue_ };
}

void TSImageLoader::loadImageFromURL(const platform::URL& url, std::uint32_t imageSize,
    const std::shared_ptr<TSRemoteImage>& context, const QString& destinationPath)
{
    TS_ASSERT_MAIN_THREAD();
    const QString key = url.absoluteString();
    if (std::find(pendingURLs_.begin(), pendingURLs_.end(), url) != pendingURLs_.end()) {
        TS_LOG_VERBOSE(QStringLiteral("Skipping a duplicate load for an image! %1").arg(key));
        // Another remote image may share the picture: it hears the same result.
        auto& waiting = waiting_[key];
        // Two objects with the same identifier count as one asker, and only the first is kept. The
        // pending load keeps its own size and destination path; those of the repeated call are not
        // used.
        const bool known = std::any_of(waiting.begin(), waiting.end(), [&](const auto& image) {
            return image == context
                || (image && context && image->uniqueIdentifier() == context->uniqueIdentifier());
        });
        if (context && !known)
            waiting.push_back(context);
        return;
    }
    pendingURLs_.push_back(url);
    waiting_[key] = context ? std::vector<std::shared_ptr<TSRemoteImage>> { context }
                            : std::vector<std::shared_ptr<TSRemoteImage>> {};

    // The handlers hold the loader weakly, so a queued operation does not keep it alive and a
    // result that arrives after its destruction is dropped. This needs a loader owned by a shared
    // pointer, as create() makes it.
    std::weak_ptr<TSImageLoader> weak = sharedFrom(this);
    auto operation = std::make_shared<TSImageLoadingOperation>(
        url, imageSize, context,
        [weak](const platform::URL& startedURL, const std::shared_ptr<TSRemoteImage>& startedContext) {
            if (auto loader = weak.lock())
                loader->didStartLoadingImage(startedURL, startedContext);
        },
        [weak](const TSImageLoadingResult& result) {
            if (auto loader = weak.lock())
                loader->didLoadImageWithResult(result);
        },
        destinationPath);

    switch (TSImageLoadingOperation::sourceForURL(url)) {
    case TSImageLoadingOperation::Source::Device:
        deviceImageQueue_->addOperation(operation);
        break;
    case TSImageLoadingOperation::Source::File:
        diskOperationQueue()->addOperation(operation);
        break;
    case TSImageLoadingOperation::Source::Network:
    // A refused URL is queued like a network one: its operation fails with an error, so the asker
    // hears of it by the usual route.
    case TSImageLoadingOperation::Source::Refused:
        // The sizes must match exactly: 100 goes to the queue that runs ten at once, 240 to the
        // one that runs six, and 320 or 0 to the general one that runs four.
        if (imageSize == 240)
            smallImageQueue_->addOperation(operation);
        else if (imageSize == 100)
            thumbnailImageQueue_->addOperation(operation);
        else
            imageQueue_->addOperation(operation);
        break;
    }
}

void TSImageLoader::addProgressBlock(
    const TSImageLoadingOperation::ProgressBlock& block, const platform::URL& url)
{
    TS_ASSERT_MAIN_THREAD();
    if (!block)
        return;
    // Device photos and local files are left out because only a download calls progress blocks.
    for (const auto& queue : { imageQueue_, smallImageQueue_, thumbnailImageQueue_ }) {
        for (const auto& operation : queue->allOperations()) {
            auto load = std::dynamic_pointer_cast<TSImageLoadingOperation>(operation);
            if (load && load->imageURL() == url)
                load->addProgressBlock(block);
        }
    }
}

std::vector<std::shared_ptr<TSImageLoadingOperation>> TSImageLoader::unqueuedImageOperations() const
{
    std::vector<std::shared_ptr<TSImageLoadingOperation>> operations;
    for (const auto& queue : queues()) {
        for (const auto& operation : queue->unqueuedOperations()) {
            if (auto load = std::dynamic_pointer_cast<TSImageLoadingOperation>(operation))
                operations.push_back(load);
        }
    }
    return operations;
}

void TSImageLoader::prioritizeOperations(
    const std::vector<std::shared_ptr<TSImageLoadingOperation>>& operations)
{
    TS_ASSERT_MAIN_THREAD();
    // Walks backwards because each move puts an operation ahead of the earlier ones: for A, B, C
    // the moves are C, B, A, which leaves A first.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
        for (const auto& queue : queues())
            queue->sendOperationToFront(*it);
    }
}

void TSImageLoader::pause()
{
    TS_ASSERT_MAIN_THREAD();
    paused_ = true;
    for (const auto& queue : queues())
        queue->setPaused(true);
}

void TSImageLoader::resume()
{
    TS_ASSERT_MAIN_THREAD();
    paused_ = false;
    for (const auto& queue : queues())
        queue->setPaused(false);
}

void TSImageLoader::didStartLoadingImage(
    const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context)
{
    TS_LOG_VERBOSE(QStringLiteral("didStartLoadingImage starting load of URL=%1").arg(url.absoluteString()));
    // A load without a remote image is left out of loadingImages_, though it stays in
    // pendingURLs_.
    if (context)
        loadingImages_.insert(url.absoluteString(), context);
    updateDebugImageLoadingStatus();
}

void TSImageLoader::didLoadImageWithResult(const TSImageLoadingResult& result)
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps the loader alive to the end of the method, even if a delegate call releases its last
    // outside owner.
    auto self = shared_from_this();
    const QString key = result.url.absoluteString();
    TS_LOG_VERBOSE(QStringLiteral("didLoadImageWithResult loadedURL=%1 duration=%2s %3")
                       .arg(key)
                       .arg(result.duration, 0, 'f', 2)
                       .arg(stringFromNumberOfBytes(result.dataLength)));
    pendingURLs_.erase(std::remove(pendingURLs_.begin(), pendingURLs_.end(), result.url), pendingURLs_.end());
    loadingImages_.remove(key);
    // Taking the list out before the delegate calls lets a delegate ask for the same URL again and
    // start a fresh load. An empty list means that nobody gave a remote image; the result's own
    // context, possibly null, then stands in, so the delegate is still called once.
    std::vector<std::shared_ptr<TSRemoteImage>> waiting = waiting_.take(key);
    if (waiting.empty())
        waiting.push_back(result.context);
    updateDebugImageLoadingStatus();

    if (auto delegate = delegate_.lock()) {
        for (const auto& context : waiting) {
            // The picture alone decides between success and failure, so the error passed on may be
            // null, as when a local file cannot be opened.
            if (result.image)
                delegate->didLoadImage(result.image, result.url, context, result.downloadPath,
                    result.dataLength, result.imageSize);
            else
                delegate->didFailToLoadImage(result.url, context, result.error);
        }
    }

    if (TSPreferences::sharedInstance()->isInternalTesting()) {
        const platform::Size size = TSAnimatedImage::sizeForImage(result.image);
        DebugEntry entry { result.url, stringFromNumberOfBytes(result.dataLength),
            QStringLiteral("%1s").arg(result.duration, 0, 'f', 2),
            QStringLiteral("{%1, %2}").arg(size.width).arg(size.height), platform::Date::now() };
        // Newest first, so the resize drops the oldest entry once there are 101. Failed loads are
        // entered too.
        debugHistory_.insert(debugHistory_.begin(), std::move(entry));
        if (debugHistory_.size() > kDebugHistoryLimit)
            debugHistory_.resize(kDebugHistoryLimit);
    }
}

void TSImageLoader::updateDebugImageLoadingStatus()
{
    if (!TSPreferences::sharedInstance()->shouldShowImageLoadingStatus())
        return;
    platform::Value::Dictionary status;
    for (auto it = loadingImages_.cbegin(); it != loadingImages_.cend(); ++it)
        status.set(it.key(), platform::Value(std::static_pointer_cast<platform::Object>(it.value())));
    platform::NotificationCenter::defaultCenter().post(
        kTSDebugImageLoaderStatusChangedNotification, {}, platform::Value(status));
}
