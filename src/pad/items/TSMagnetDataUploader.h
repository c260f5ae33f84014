#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Timer;
}

// Sends the leafbook cover layouts that item views learn from their pages to the service
// ("v1/social/uploadMagnetData" with the user's identifier), and keeps each one until the service
// took it: an upload that fails is sent again later, with a growing pause, so the copy kept in the
// item is never the only one for long. Main thread only; one per process.
class TSMagnetDataUploader {
public:
    struct Upload {
        QString key; // "portraitImageData_v1" or "landscapeImageData_v1"
        QString data; // the layout's JSON text
        QString url; // the item's source address
    };
    // Sends one upload and calls done once with whether the service took it.
    using Sender = std::function<void(const Upload& upload, std::function<void(bool ok)> done)>;

    static constexpr double kFirstRetryDelay = 30;
    static constexpr double kLongestRetryDelay = 30 * 60;

    static TSMagnetDataUploader& shared();
    // Replaces the sender (tests); an empty one restores the service request. Drops what waits.
    void setSenderForTesting(Sender sender);

    void enqueue(Upload upload);
    // Uploads not yet taken by the service (sending or waiting for a retry).
    std::size_t pendingCount() const { return pending_.size() + inFlight_; }
    double currentRetryDelay() const { return retryDelay_; }

private:
    TSMagnetDataUploader();
    ~TSMagnetDataUploader();
    void send(Upload upload);
    void scheduleRetry();
    void retryPending();
    static void sendToService(const Upload& upload, std::function<void(bool ok)> done);

    Sender sender_;
    std::vector<Upload> pending_;
    std::size_t inFlight_ = 0;
    double retryDelay_ = kFirstRetryDelay;
    std::unique_ptr<platform::Timer> retryTimer_;
    std::shared_ptr<bool> generation_ = std::make_shared<bool>(true);
};
