#pragma once

#include "platform/base/Error.h"
#include "platform/base/Operation.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

class TSFeed;
class TSFeedFetcher;

// One page of a feed built on the device (music or photos), run on the shared device queue. The
// subclass builds the page from the device's library on the queue's thread; the report goes to the
// fetcher on the main thread without the queue waiting for it, so the device queue never blocks on
// the main thread (which may itself be waiting for the queue). A cancelled operation reports nothing.
class TSDeviceFeedFetchingOperation : public platform::Operation {
public:
    // A page: its item dictionaries in order and whether the feed has nothing after it; or an error.
    struct Page {
        platform::Value itemDicts;
        bool neverLoadMore = false;
        platform::ErrorPtr error;
    };

    TSDeviceFeedFetchingOperation(std::shared_ptr<TSFeed> feed, const QString& loadMoreFromPageKey,
        std::uint32_t limit, std::weak_ptr<TSFeedFetcher> fetcher);
    ~TSDeviceFeedFetchingOperation() override;

    // The operation for a device feed's page: music for "device/audio/…", photos otherwise. What the
    // fetcher's operation maker is set to at start-up.
    static std::shared_ptr<platform::Operation> operationForFeed(
        const std::shared_ptr<TSFeedFetcher>& fetcher, const std::shared_ptr<TSFeed>& feed,
        const QString& loadMoreFromPageKey, std::uint32_t limit);

    const QString& feedIdentifier() const { return feedIdentifier_; }
    const QString& loadMoreFromPageKey() const { return loadMoreFromPageKey_; }
    std::uint32_t limit() const { return limit_; }

    void main() override;

    // Builds the page on the calling thread (also what tests call directly).
    virtual Page buildPage() = 0;

private:
    std::shared_ptr<TSFeed> feed_;
    // Read on the queue's thread: copied here so that the feed itself is touched only on the main one.
    const QString feedIdentifier_;
    const QString loadMoreFromPageKey_;
    const std::uint32_t limit_;
    std::weak_ptr<TSFeedFetcher> fetcher_;
};
