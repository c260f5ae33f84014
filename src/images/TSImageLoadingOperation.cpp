/*
 * Loads one picture on a worker thread, from a local file, the device's photo provider or the
 * network, and posts the outcome to the main thread. main() picks the source with sourceForURL,
 * gets the bytes, turns them into a still or animated image and hands a TSImageLoadingResult to
 * the finish handler. The steps pass their outcome through members: error_, dataLength_ and
 * downloadPath_. A download runs its request on the main thread while the worker waits on a shared
 * Download record, so the main thread must stay free to run it unless the load is cancelled.
 */
#include "images/TSImageLoadingOperation.h"

#include "images/TSAnimatedImage.h"
#include "images/TSDeviceImageProvider.h"
#include "images/TSImagePipelineOptions.h"

#include "foundation/FileManagerUtility.h"
#include "foundation/StringFormatting.h"
#include "model/TSRemoteImage.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Bundle.h"
#include "platform/base/Clock.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageSource.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace {

double mediaTime()
{
    return platform::Clock::current()->mediaTime();
}

// Also serves for files outside the allowed folders and for device photos that yield neither data
// nor an error of their own.
platform::ErrorPtr unsupportedURLError(const platform::URL& url)
{
    platform::Value::Dictionary info;
    info.set(platform::NSURLErrorFailingURLStringErrorKey, url.absoluteString());
    info.set(QStringLiteral("NSLocalizedDescription"), QStringLiteral("unsupported URL"));
    return platform::Error::create(
        platform::NSURLErrorDomain, platform::NSURLErrorUnsupportedURL, platform::Value(info));
}

// The folders a file URL may be read from: what the application owns or ships.
QStringList allowedFileRoots()
{
    QStringList roots { platform::Paths::home(), platform::Paths::caches(), platform::Paths::tmp() };
    if (auto bundle = platform::Bundle::mainBundle())
        roots << bundle->bundlePath();
    QStringList canonical;
    for (const QString& root : roots) {
        const QString path = QFileInfo(root).canonicalFilePath();
        // A folder that does not exist has an empty canonical path. Keeping it would make the
        // prefix in isAllowedFilePath a bare "/", which matches every absolute path.
        if (!path.isEmpty())
            canonical << path;
    }
    return canonical;
}

// The state one download shares between the waiting operation and the main thread that runs the
// request.
struct Download {
    // Guards all the fields below, which the worker and the main thread both use.
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    // Set by the worker when it gives up, so that a request not yet created on the main thread
    // never is.
    bool abandoned = false;
    QByteArray data;
    platform::ErrorPtr error;
    platform::URL redirectURL;
    std::uint64_t length = 0;
    // Held so that a cancellation can reach it. The request's completion block holds this record
    // in turn, so the pointer must be cleared to break the cycle.
    std::shared_ptr<TSHTTPRequest> request;
};

} // namespace

TSImageLoadingOperation::TSImageLoadingOperation(const platform::URL& imageURL, std::uint32_t imageSize,
    std::shared_ptr<TSRemoteImage> context, StartHandler startHandler, FinishHandler finishHandler,
    const QString& destinationPath)
    : imageURL_(imageURL)
    , imageSize_(imageSize)
    , context_(std::move(context))
    , startHandler_(std::move(startHandler))
    , finishHandler_(std::move(finishHandler))
    , destinationPath_(destinationPath)
    , creationInterval_(mediaTime())
{
}

TSImageLoadingOperation::~TSImageLoadingOperation() = default;

QString TSImageLoadingOperation::description() const
{
    return platform::Operation::description()
        + QStringLiteral(" url=%1; context=%2;")
              .arg(imageURL_.absoluteString(), context_ ? context_->description() : QStringLiteral("(null)"));
}

TSImageLoadingOperation::Source TSImageLoadingOperation::sourceForURL(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        return url.host().isEmpty() ? Source::Refused : Source::Network;
    if (url.isFileURL())
        return Source::File;
    if (TSRemoteImage::isDeviceImageURL(url))
        return Source::Device;
    return Source::Refused;
}

bool TSImageLoadingOperation::isAllowedFilePath(const QString& path)
{
    // The canonical path has links and ".." resolved, so a link inside an allowed folder that
    // points outside is refused. A file that does not exist gives an empty path and is refused
    // too.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (const QString& root : allowedFileRoots()) {
        // The added slash keeps sibling folders out: root "/data/app" admits "/data/app/a.png" but
        // not "/data/app2/a.png".
        if (canonical.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

void TSImageLoadingOperation::addProgressBlock(ProgressBlock block)
{
    if (!block)
        return;
    // Blocks may be added while the download is reporting progress, hence the lock. A block added
    // late hears only the fractions still to come.
    std::lock_guard lock(progressMutex_);
    progressBlocks_.push_back(std::move(block));
}

void TSImageLoadingOperation::callProgressBlocks(float fraction)
{
    std::lock_guard lock(progressMutex_);
    for (const auto& block : progressBlocks_)
        block(fraction);
}

void TSImageLoadingOperation::main()
{
    if (startHandler_) {
        // Captures copies rather than the operation, which may be gone when the main thread gets
        // here. It is posted before any loading, so the start is queued ahead of the result.
        platform::DispatchQueue::main()->async(
            [handler = startHandler_, url = imageURL_, context = context_] { handler(url, context); });
    }
    const double t0 = mediaTime();

    std::shared_ptr<platform::Object> image;
    QByteArray data;
    switch (sourceForURL(imageURL_)) {
    case Source::File: {
        const QString path = imageURL_.path();
        if (!isAllowedFilePath(path)) {
            TS_LOG_WARNING(QStringLiteral("Refusing to load an image outside the application's folders"));
            error_ = unsupportedURLError(imageURL_);
            break;
        }
        // A local picture is shown as it is.
        QFile file(path);
        // If the file cannot be opened, data stays empty and the result has neither a picture nor
        // an error.
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        image = imageOrAnimatedImageWithData(data);
        break;
    }
    case Source::Device:
        data = readDeviceImage();
        if (!data.isEmpty())
            image = imageScaledToSize(imageSize_, data);
        break;
    case Source::Network:
        data = downloadImageAtURL(imageURL_);
        // data may be empty here without an error when the download went to a file;
        // imageScaledToSize then reads that file.
        if (!isCancelled() && !error_)
            image = imageScaledToSize(imageSize_, data);
        break;
    case Source::Refused:
        TS_LOG_WARNING(QStringLiteral("Refusing to load an image of scheme \"%1\"").arg(imageURL_.scheme()));
        error_ = unsupportedURLError(imageURL_);
        break;
    }
    // A download has already set the received length; for files and device photos the size of the
    // bytes serves instead.
    if (dataLength_ == 0 && !data.isEmpty())
        dataLength_ = static_cast<std::uint64_t>(data.size());
    const double t1 = mediaTime();

    // A cancelled load ends without calling the finish handler, although its start may have been
    // announced.
    if (isCancelled())
        return;
    TSImageLoadingResult result;
    result.image = image;
    result.url = imageURL_;
    result.context = context_;
    result.imageSize = imageSize_;
    result.duration = t1 - t0;
    result.dataLength = dataLength_;
    // The path is reported only once the file sits at the requested destination. After shrinking
    // or a failed move, downloadPath_ still names the temporary file, so the result carries no
    // path.
    if (!downloadPath_.isEmpty() && downloadPath_ == destinationPath_)
        result.downloadPath = downloadPath_;
    result.error = error_;
    if (finishHandler_)
        platform::DispatchQueue::main()->async([handler = finishHandler_, result] { handler(result); });
}

QByteArray TSImageLoadingOperation::readDeviceImage()
{
    auto provider = TSDeviceImageProvider::shared();
    if (!provider) {
        error_ = unsupportedURLError(imageURL_);
        return {};
    }
    platform::ErrorPtr error;
    QByteArray data = provider->imageDataForURL(imageURL_, error);
    // Empty data counts as failure even when the provider gives no error, so error_ is always set
    // in that case.
    if (data.isEmpty())
        error_ = error ? error : unsupportedURLError(imageURL_);
    return data;
}

QByteArray TSImageLoadingOperation::downloadImageAtURL(const platform::URL& url)
{
    // With a destination, the download goes to a uniquely named temporary file that keeps the
    // URL's extension, and imageScaledToSize later moves or removes it. Without one, downloadPath_
    // stays empty and the picture is handled in memory.
    if (!destinationPath_.isEmpty()) {
        QString name = uuidString();
        const QString extension = url.pathExtension();
        if (!extension.isEmpty())
            name += QLatin1Char('.') + extension;
        downloadPath_ = QDir(platform::Paths::tmp()).filePath(name);
    }

    auto download = std::make_shared<Download>();
    std::weak_ptr<TSImageLoadingOperation> weakSelf = sharedFrom(this);
    const QString downloadPath = downloadPath_;

    // Requests run on a thread with a run loop; this worker has none, so the main loop runs it and
    // this thread waits for its completion, which arrives exactly once.
    platform::DispatchQueue::main()->async([download, url, downloadPath, weakSelf] {
        {
            std::lock_guard lock(download->mutex);
            if (download->abandoned)
                return;
        }
        auto request = TSHTTPRequest::requestWithURL(url);
        request->setDownloadPath(downloadPath);
        request->setBodyKind(TSBodyKind::Picture);
        // The weak pointer keeps the request from prolonging the operation's life.
        request->setProgressBlock([weakSelf](const TSHTTPRequest::Pointer&, float fraction) {
            if (auto operation = weakSelf.lock())
                operation->callProgressBlocks(fraction);
        });
        request->setCompletionBlock([download](const TSHTTPRequest::Pointer& finished) {
            std::lock_guard lock(download->mutex);
            download->error = finished->error();
            if (!download->error)
                download->data = finished->result().toData();
            download->redirectURL = finished->redirectURL();
            download->length = finished->receivedDataLength();
            download->done = true;
            download->request = nullptr;
            download->changed.notify_all();
        });
        {
            // Stored before begin(), because the completion clears this field; storing it
            // afterwards could put back a finished request. The lock is released before begin()
            // since the completion takes the same mutex.
            std::lock_guard lock(download->mutex);
            download->request = request;
        }
        request->begin();
    });

    std::unique_lock lock(download->mutex);
    // The wait can end without a completion, so done is tested each time. The mutex is free during
    // the wait, which lets the completion block in.
    while (!download->done) {
        // Woken by the completion; the short bound only lets a cancellation be noticed.
        download->changed.wait_for(lock, std::chrono::milliseconds(20));
        if (!download->done && isCancelled()) {
            download->abandoned = true;
            // The request is cancelled on the main thread, where it runs. This block is queued
            // after the one that starts the request, so by now that one has either seen abandoned
            // or stored the request. The pointer is taken out under the lock, but cancel() is
            // called outside it, in case it runs the completion block.
            platform::DispatchQueue::main()->async([download] {
                std::shared_ptr<TSHTTPRequest> request;
                {
                    std::lock_guard inner(download->mutex);
                    request = std::move(download->request);
                }
                if (request)
                    request->cancel();
            });
            downloadPath_.clear();
            return {};
        }
    }
    redirectURL_ = download->redirectURL;
    dataLength_ = download->length;
    if (download->error) {
        downloadPath_.clear();
        error_ = download->error;
        return {};
    }
    return download->data;
}

std::shared_ptr<platform::Object> TSImageLoadingOperation::imageScaledToSize(
    std::uint32_t size, const QByteArray& data)
{
    const bool hasFile = !downloadPath_.isEmpty();
    std::shared_ptr<platform::ImageSource> source;
    if (hasFile)
        source = platform::ImageSource::createWithFile(downloadPath_);
    else if (!data.isEmpty())
        source = platform::ImageSource::createWithData(data);
    if (!source)
        return nullptr;

    const bool gifSupport = TSImagePipelineOptions::isAnimatedGIFSupportEnabled();
    // A size of 0 means no limit. With GIF support on, a picture of several frames keeps its full
    // size, because the reduced decode takes frame 0 only and would lose the animation.
    const bool mayShrink = size != 0 && !TSImagePipelineOptions::isDownscalingDisabled()
        && (!gifSupport || source->count() < 2);

    std::shared_ptr<platform::Object> image;
    if (mayShrink) {
        // The header gives the size without decoding; a picture above the class is decoded straight
        // to its reduced size.
        const auto properties = source->propertiesAtIndex(0);
        const QSize pixels = properties ? properties->pixelSize : QSize();
        // One side over the limit is enough: at size 240, an 800x600 or a 100x400 picture is
        // reduced and a 200x150 one is not. Without properties the QSize is -1 by -1 and the test
        // fails; the casts matter here, since an unsigned comparison would turn -1 into a huge
        // number.
        if (static_cast<int>(size) < pixels.width() || static_cast<int>(size) < pixels.height()) {
            platform::ImageSource::ThumbnailOptions options;
            options.maxPixelSize = static_cast<int>(size);
            options.withTransform = true;
            image = platform::Image::create(source->createThumbnailAtIndex(0, options), 1);
            // The file holds the full-size picture, not the reduced one returned, so it is not
            // kept at the destination.
            if (hasFile) {
                platform::ErrorPtr error;
                if (!removeItemAtPath(downloadPath_, false, &error))
                    TS_LOG_ERROR(QStringLiteral("Unable to remove scaled image - %1")
                                     .arg(error ? error->description() : QString()));
            }
            if (!image)
                TS_LOG_ERROR(QStringLiteral(
                    "Got nil image back. Reasons could be nil or zero-length data; no frames.\ncontext: %1")
                                 .arg(context_ ? context_->description() : QString()));
            return image;
        }
    }

    if (hasFile) {
        if (!destinationPath_.isEmpty() && downloadPath_ != destinationPath_) {
            platform::ErrorPtr error;
            // If the move fails, downloadPath_ still names the temporary file and the picture is
            // read from there, so the load can still succeed.
            if (moveItemAtPath(downloadPath_, destinationPath_, true, &error))
                downloadPath_ = destinationPath_;
            else
                TS_LOG_ERROR(QStringLiteral("Unable to move image - %1")
                                 .arg(error ? error->description() : QString()));
        }
        QFile file(downloadPath_);
        image = file.open(QIODevice::ReadOnly) ? imageOrAnimatedImageWithData(file.readAll()) : nullptr;
    } else {
        image = imageOrAnimatedImageWithData(data);
    }
    if (!image)
        TS_LOG_ERROR(QStringLiteral(
            "Got nil image back. Reasons could be nil or zero-length data; no frames.\ncontext: %1")
                         .arg(context_ ? context_->description() : QString()));
    return image;
}

std::shared_ptr<platform::Object> TSImageLoadingOperation::imageOrAnimatedImageWithData(
    const QByteArray& data)
{
    if (data.isEmpty())
        return nullptr;
    auto source = platform::ImageSource::createWithData(data);
    if (!source || source->count() == 0)
        return nullptr;
    // With GIF support off, a picture of several frames is created as an ordinary image.
    if (source->count() > 1 && TSImagePipelineOptions::isAnimatedGIFSupportEnabled())
        return TSAnimatedImage::createWithAnimatedGIFData(data);
    return platform::Image::createWithData(data);
}
