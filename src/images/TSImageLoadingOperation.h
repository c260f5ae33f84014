#pragma once

#include "images/TSImageLoadingResult.h"

#include "platform/base/Error.h"
#include "platform/base/Operation.h"
#include "platform/base/URL.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TSRemoteImage;

// One image load of the image loader: fetches one URL, decodes it, shrinks it to the requested size
// class on the loading thread, and reports a start notice and then one result to its handlers on the
// main thread (nothing when cancelled).
//
// Where pictures may come from: http and https from the network (through a TSHTTPRequest that the
// main run loop runs; this thread waits for its end and gives up when the operation is cancelled);
// file URLs only inside the application's own folders (its home, caches and temporary folders and
// its shipped resources); "assets-library" URLs only through the installed device stand-in. Every
// other URL fails with an error of NSURLErrorDomain, code NSURLErrorUnsupportedURL.
class TSImageLoadingOperation : public platform::Operation {
public:
    enum class Source { Network, File, Device, Refused };
    using StartHandler
        = std::function<void(const platform::URL& url, const std::shared_ptr<TSRemoteImage>& context)>;
    using FinishHandler = std::function<void(const TSImageLoadingResult& result)>;
    using ProgressBlock = std::function<void(float fraction)>;

    TSImageLoadingOperation(const platform::URL& imageURL, std::uint32_t imageSize,
        std::shared_ptr<TSRemoteImage> context, StartHandler startHandler, FinishHandler finishHandler,
        const QString& destinationPath = QString());
    ~TSImageLoadingOperation() override;

    QString className() const override { return QStringLiteral("TSImageLoadingOperation"); }
    QString description() const override;

    static Source sourceForURL(const platform::URL& url);
    // Whether a local file lies inside one of the application's own folders.
    static bool isAllowedFilePath(const QString& path);

    const platform::URL& imageURL() const { return imageURL_; }
    std::uint32_t imageSize() const { return imageSize_; }
    const std::shared_ptr<TSRemoteImage>& context() const { return context_; }
    const QString& destinationPath() const { return destinationPath_; }
    double creationInterval() const { return creationInterval_; }

    // Any thread, also while the download runs.
    void addProgressBlock(ProgressBlock block);

    void main() override;

    // The steps, public for tests.
    // The body, or empty data (error() tells a failure from an empty body).
    QByteArray downloadImageAtURL(const platform::URL& url);
    std::shared_ptr<platform::Object> imageScaledToSize(std::uint32_t size, const QByteArray& data);
    // An animated image for data of several frames while GIF support is on, else the first frame; null
    // for empty or undecodable data.
    static std::shared_ptr<platform::Object> imageOrAnimatedImageWithData(const QByteArray& data);

    std::uint64_t dataLength() const { return dataLength_; }
    const platform::URL& redirectURL() const { return redirectURL_; }
    const platform::ErrorPtr& error() const { return error_; }
    const QString& downloadPath() const { return downloadPath_; }

private:
    void callProgressBlocks(float fraction);
    QByteArray readDeviceImage();

    platform::URL imageURL_;
    std::uint32_t imageSize_;
    std::shared_ptr<TSRemoteImage> context_;
    StartHandler startHandler_;
    FinishHandler finishHandler_;
    QString destinationPath_;
    double creationInterval_ = 0;

    // Written on the operation's thread only.
    std::uint64_t dataLength_ = 0;
    platform::URL redirectURL_;
    platform::ErrorPtr error_;
    QString downloadPath_;

    std::recursive_mutex progressMutex_;
    std::vector<ProgressBlock> progressBlocks_;
};
