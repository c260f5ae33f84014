/*
 * Picks the operation for a device feed, runs it and brings its page to the fetcher. The
 * constructor takes what the build needs out of the feed beforehand. main() then calls the
 * subclass's buildPage and posts the outcome to the main run loop, where the fetcher receives
 * either an error or the items.
 */
#include "net/TSDeviceFeedFetchingOperation.h"

#include "net/TSDeviceAudioFeedFetchingOperation.h"
#include "net/TSDeviceImageFeedFetchingOperation.h"
#include "net/TSFeedFetcher.h"

#include "model/TSFeed.h"

#include "platform/base/RunLoop.h"

// feedIdentifier_ reads feed_ and not the parameter, which has been moved from by then; this
// relies on feed_ being declared first.
TSDeviceFeedFetchingOperation::TSDeviceFeedFetchingOperation(std::shared_ptr<TSFeed> feed,
    const QString& loadMoreFromPageKey, std::uint32_t limit, std::weak_ptr<TSFeedFetcher> fetcher)
    : feed_(std::move(feed))
    , feedIdentifier_(feed_ ? feed_->identifier() : QString())
    , loadMoreFromPageKey_(loadMoreFromPageKey)
    , limit_(limit)
    , fetcher_(std::move(fetcher))
{
}

TSDeviceFeedFetchingOperation::~TSDeviceFeedFetchingOperation() = default;

std::shared_ptr<platform::Operation> TSDeviceFeedFetchingOperation::operationForFeed(
    const std::shared_ptr<TSFeedFetcher>& fetcher, const std::shared_ptr<TSFeed>& feed,
    const QString& loadMoreFromPageKey, std::uint32_t limit)
{
    if (!feed)
        return nullptr;
    // The second part decides: "device/audio/album/7" gives "audio", while plain "device" has no
    // second part and goes to photos.
    if (feed->identifier().section(QLatin1Char('/'), 1, 1) == QStringLiteral("audio"))
        return std::make_shared<TSDeviceAudioFeedFetchingOperation>(
            feed, loadMoreFromPageKey, limit, fetcher);
    return std::make_shared<TSDeviceImageFeedFetchingOperation>(feed, loadMoreFromPageKey, limit, fetcher);
}

void TSDeviceFeedFetchingOperation::main()
{
    if (isCancelled())
        return;
    Page page = buildPage();
    if (isCancelled())
        return;
    const bool isLoadMore = !loadMoreFromPageKey_.isEmpty();
    // The task owns what it captures, so it can outlive the operation. The fetcher is held weakly
    // and may be gone by then, in which case the page is dropped.
    platform::RunLoop::main().post([fetcher = fetcher_, feed = feed_, page = std::move(page), isLoadMore] {
        const auto strong = fetcher.lock();
        if (!strong)
            return;
        if (page.error)
            strong->deviceFeedFetchDidFail(feed, page.error, isLoadMore);
        else
            strong->handleDeviceFeedFinishedLoading(feed, page.itemDicts, isLoadMore, page.neverLoadMore);
    });
}
