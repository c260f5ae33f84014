#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Timer;
}

// Sends the leafbook cover layouts that item views learn from their pages to the service
// ("v1/social/uploadMagnetData" with the user's identifier), and keeps each one until the service
// took it: an upload that fails is sent again later, with a growing pause, and what has not been
// taken is kept on disk for the next launch, so the copy kept in the item is never the only one
// for long. Main thread only; one per process.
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
    // Replaces the sender (tests); an empty one restores the service request. Forgets what waits,
    // on disk too.
    void setSenderForTesting(Sender sender);
    // Forgets the uploads in memory and reads those kept on disk, as a new launch does.
    void reloadForTesting();

    void enqueue(Upload upload);
    // Uploads not yet taken by the service (sending or waiting for a retry).
    std::size_t pendingCount() const { return entries_.size(); }
    double currentRetryDelay() const { return retryDelay_; }
    static QString pendingFilePath();

private:
    struct Entry {
        std::uint64_t id;
        Upload upload;
        bool sending = false;
    };

    TSMagnetDataUploader();
    ~TSMagnetDataUploader();
    void send(std::uint64_t id);
    void scheduleRetry();
    void retryPending();
    void load();
    void save() const;
    static void sendToService(const Upload& upload, std::function<void(bool ok)> done);

    Sender sender_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    double retryDelay_ = kFirstRetryDelay;
    std::unique_ptr<platform::Timer> retryTimer_;
    std::shared_ptr<bool> generation_ = std::make_shared<bool>(true);
};
