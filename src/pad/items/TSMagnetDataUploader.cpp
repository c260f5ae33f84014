#include "pad/items/TSMagnetDataUploader.h"

#include "net/TSJSONRequest.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"

#include <algorithm>

TSMagnetDataUploader& TSMagnetDataUploader::shared()
{
    static TSMagnetDataUploader* uploader = [] {
        // Lives for the process: uploads may still be waiting when the views are long gone.
        static TSMagnetDataUploader instance;
        return &instance;
    }();
    return *uploader;
}

TSMagnetDataUploader::TSMagnetDataUploader() = default;
TSMagnetDataUploader::~TSMagnetDataUploader() = default;

void TSMagnetDataUploader::setSenderForTesting(Sender sender)
{
    sender_ = std::move(sender);
    pending_.clear();
    inFlight_ = 0;
    retryDelay_ = kFirstRetryDelay;
    retryTimer_.reset();
    // Answers of the sender replaced here no longer count.
    generation_ = std::make_shared<bool>(true);
}

void TSMagnetDataUploader::enqueue(Upload upload)
{
    TS_ASSERT_MAIN_THREAD();
    send(std::move(upload));
}

void TSMagnetDataUploader::send(Upload upload)
{
    ++inFlight_;
    std::weak_ptr<bool> generation = generation_;
    auto done = [this, generation, upload](bool ok) {
        if (generation.expired())
            return;
        --inFlight_;
        if (ok) {
            retryDelay_ = kFirstRetryDelay;
            return;
        }
        TS_LOG_INFO(QStringLiteral("Cover layout upload failed; it will be sent again"));
        pending_.push_back(upload);
        scheduleRetry();
    };
    if (sender_)
        sender_(upload, std::move(done));
    else
        sendToService(upload, std::move(done));
}

void TSMagnetDataUploader::scheduleRetry()
{
    if (retryTimer_ && retryTimer_->isValid())
        return;
    std::weak_ptr<bool> generation = generation_;
    retryTimer_ = platform::RunLoop::main().scheduleTimer(retryDelay_, false, [this, generation] {
        if (!generation.expired())
            retryPending();
    });
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
}

void TSMagnetDataUploader::retryPending()
{
    auto waiting = std::move(pending_);
    pending_.clear();
    for (auto& upload : waiting)
        send(std::move(upload));
}

void TSMagnetDataUploader::sendToService(const Upload& upload, std::function<void(bool ok)> done)
{
    platform::Value::Dictionary parameters;
    parameters.set(QStringLiteral("key"), upload.key);
    parameters.set(QStringLiteral("data"), upload.data);
    parameters.set(QStringLiteral("url"), upload.url);
    auto request = TSHTTPRequest::requestWithMethodNamePostParameters<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/uploadMagnetData")),
        parameters.build());
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    request->setDidFinishBlock([shared](const TSHTTPRequest::Pointer&) {
        if (*shared)
            std::exchange(*shared, {})(true);
    });
    request->setDidFailBlock([shared](const TSHTTPRequest::Pointer&) {
        if (*shared)
            std::exchange(*shared, {})(false);
    });
    request->begin();
}
