// TSItemSource, part of: the feed cache file (CachedFeeds.json), its loading and saving.

#include "net/TSItemSource.h"

#include "foundation/CollectionUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/TSPreferences.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSNotification.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceDescription.h"
#include "model/TSUserAccount.h"
#include "net/TSBackgroundTasks.h"
#include "net/TSFeedRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSourceDelegate.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"

#include "platform/base/BlockOperation.h"
#include "platform/base/Clock.h"
#include "platform/base/Date.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <optional>
#include <thread>

using platform::Value;

// The feed cache file: the latest items of the feeds kept across launches.

namespace {

const QString kItemsKey = QStringLiteral("items");
const QString kSidebarKey = QStringLiteral("sidebar");
const QString kMetricsKey = QStringLiteral("metrics");
const QString kLastFullFetchKey = QStringLiteral("lastFullFetchCompletionTime");
const QString kSectionCoverKey = QStringLiteral("sectionCover");

double cacheMonotonicNow()
{
    return platform::Clock::current()->mediaTime();
}

std::shared_ptr<TSPreferences> cachePreferences()
{
    return TSPreferences::sharedInstance();
}

// Builds the items of the cached feeds on worker threads as well as on the calling one. Building an
// item touches only that item (the feed stream builds its items off the main thread too), so feeds
// are built side by side; the caller takes feeds itself and in the end waits only for the ones a
// worker is still building. A feed not begun before the deadline stays unbuilt.
struct CachedItemsBuild : std::enable_shared_from_this<CachedItemsBuild> {
    std::vector<Value> itemLists;
    std::uint32_t maximumCount = 0;
    bool fakeContent = false;
    bool debugState = false;
    double now = 0;
    double deadline = 0;
    std::vector<std::optional<std::vector<std::shared_ptr<TSItem>>>> results;
    std::atomic<std::size_t> next { 0 };
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t unfinished = 0;

    bool showCachedItem(const std::shared_ptr<TSItem>& item) const
    {
        if (fakeContent)
            return true;
        if (!item)
            return false;
        const auto expires = item->expiresDate();
        return !(expires && expires->timeIntervalSince1970() < now) || debugState;
    }

    std::vector<std::shared_ptr<TSItem>> buildItems(const Value& items) const
    {
        std::vector<std::shared_ptr<TSItem>> kept;
        const auto& elements = items.elements();
        const std::size_t count = std::min<std::size_t>(elements.size(), maximumCount);
        kept.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Value& element = elements[i];
            if (!element.isDictionary()) {
                TS_LOG_WARNING(platform::format(
                    QStringLiteral("Expected cached item dictionary but found %@"), element));
                continue;
            }
            auto item = TSItemFactory::itemFromFeedDictionary(element);
            if (showCachedItem(item))
                kept.push_back(std::move(item));
        }
        return kept;
    }

    // Builds one feed not taken yet; false when none is left.
    bool buildNext()
    {
        const std::size_t index = next.fetch_add(1);
        if (index >= itemLists.size())
            return false;
        if (cacheMonotonicNow() <= deadline)
            results[index] = buildItems(itemLists[index]);
        std::lock_guard lock(mutex);
        if (--unfinished == 0)
            finished.notify_all();
        return true;
    }

    void run()
    {
        results.resize(itemLists.size());
        unfinished = itemLists.size();
        const std::size_t helpers = std::min<std::size_t>(itemLists.size() > 1 ? itemLists.size() - 1 : 0,
            std::max(1u, std::thread::hardware_concurrency()) - 1);
        for (std::size_t i = 0; i < helpers; ++i)
            platform::DispatchQueue::global(platform::DispatchQueue::Priority::High)
                ->async([self = shared_from_this()] {
                    while (self->buildNext()) { }
                });
        while (buildNext()) { }
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return unfinished == 0; });
    }
};

} // namespace

// --- The feed cache file -----------------------------------------------------------------------------------

QString TSItemSource::cachedFeedsPath()
{
    return QDir(TSCachesDirectory()).filePath(kCachedFeedsFileName);
}

std::uint32_t TSItemSource::cachedItemMaximumCount() const
{
    return cachePreferences()->areFeedsFrozen() ? kNoItemLimit : kCachedItemMaximumCount;
}

bool TSItemSource::shouldPersistItemsForSection(const std::shared_ptr<TSSection>& section)
{
    const auto delegate = delegate_.lock();
    return delegate && delegate->shouldCacheItemsToDiskForSection(self(), section);
}

bool TSItemSource::shouldShowCachedItem(const std::shared_ptr<TSItem>& item) const
{
    const auto prefs = cachePreferences();
    if (prefs->shouldUseFakeContent())
        return true;
    if (!item)
        return false;
    const auto expires = item->expiresDate();
    if (expires && expires->timeIntervalSince1970() < platform::Clock::current()->now())
        return prefs->useDebugState();
    return true;
}

void TSItemSource::loadCachedFeeds()
{
    TS_ASSERT_MAIN_THREAD();
    const auto prefs = cachePreferences();
    if (!prefs->allowCachedItems() && !prefs->useDebugState())
        return;
    auto protect = self();
    const QString path = cachedFeedsPath();
    const auto defaults = platform::UserDefaults::standard();
    bool removeFile = false;
    if (prefs->currentVersionLaunchCount() == 1) {
        TS_LOG_INFO(QStringLiteral("Removing cached feeds: First launch for this version"));
        removeFile = true;
    } else if (defaults->boolForKey(kCrashGuardKey)) {
        TS_LOG_WARNING(
            QStringLiteral("Removing cached feeds: TSItemSource previously crashed loading cached items"));
        removeFile = true;
    }
    if (removeFile) {
        QFile::remove(path);
        if (const auto delegate = delegate_.lock())
            delegate->itemSourceDidRemoveCachedFeeds(protect);
    }

    // The guard stands against this program stopping while it reads: the file replaced in the
    // system's view is what the next start reads, however this one ends, so the write does not wait
    // for the disk (milliseconds on a busy one). The write that takes the guard down below flushes.
    defaults->setBool(kCrashGuardKey, true);
    defaults->synchronizeWithoutFlush();

    Value dictionary;
    if (QFile::exists(path))
        dictionary = dictionaryWithJSONFile(path);
    else
        TS_LOG_INFO(QStringLiteral("No cached feeds file, starting from scratch."));

    // First the delegate's choice of feeds, in the file's order (main thread), then their items.
    const double start = cacheMonotonicNow();
    bool tooLong = false;
    struct Job {
        QString identifier;
        std::shared_ptr<TSSection> section;
        Value entry;
    };
    std::vector<Job> jobs;
    for (const auto& [identifier, entry] : dictionary.entries()) {
        if (cacheMonotonicNow() - start > kCacheTimeLimit) {
            tooLong = true;
            break;
        }
        if (identifier.isNull())
            continue;
        const auto delegate = delegate_.lock();
        auto section = delegate ? delegate->sectionForCachedFeedIdentifier(protect, identifier) : nullptr;
        if (!section) {
            TS_LOG_WARNING(platform::format(
                QStringLiteral("Couldn't find a section for the on-disk cached feed identifier: %@"),
                identifier));
            continue;
        }
        if (!shouldPersistItemsForSection(section))
            continue;
        jobs.push_back({ identifier, std::move(section), entry });
    }

    auto build = std::make_shared<CachedItemsBuild>();
    build->maximumCount = cachedItemMaximumCount();
    build->fakeContent = prefs->shouldUseFakeContent();
    build->debugState = prefs->useDebugState();
    build->now = platform::Clock::current()->now();
    build->deadline = start + kCacheTimeLimit;
    for (const Job& job : jobs)
        build->itemLists.push_back(job.entry.value(kItemsKey));
    build->run();

    for (std::size_t index = 0; index < jobs.size() && !tooLong; ++index) {
        if (!build->results[index] || cacheMonotonicNow() - start > kCacheTimeLimit) {
            tooLong = true;
            break;
        }
        const Job& job = jobs[index];
        const auto& kept = *build->results[index];
        const auto feed = feedForSection(job.section, job.identifier);
        if (!feed)
            continue;
        feed->setItems(kept);
        if (const Value sidebar = job.entry.value(kSidebarKey); sidebar.isDictionary())
            feed->setSidebarSectionGroupList(TSSectionGroupList::createWithCachedDictionary(sidebar));
        const Value metrics = job.entry.value(kMetricsKey);
        feed->setMetrics(metrics.isArray() ? metrics : Value());
        const Value lastFullFetch = job.entry.value(kLastFullFetchKey);
        feed->setLastFullFetchCompletionTime(lastFullFetch.isNumber() ? lastFullFetch.toDouble() : 0);
        if (const Value cover = job.entry.value(kSectionCoverKey); cover.isDictionary()) {
            auto sectionCover = std::make_shared<TSSectionCover>();
            sectionCover->initWithDictionary(cover);
            feed->setSectionCover(std::move(sectionCover));
        }
        // Paging goes on from where the stored page ended: the last item's own next-page key when the
        // service gave one.
        feed->setLoadMoreFromPageKey(kept.empty() ? QString() : kept.back()->pageKey());
    }
    if (tooLong)
        TS_LOG_WARNING(QStringLiteral("Partial cached feeds load: loading took too long."));
    TS_LOG_VERBOSE(platform::format(QStringLiteral("Done loading cached items for sections %@"),
        Value(registeredFeedIdentifiers().join(", "))));

    // The guard goes down on disk off the main thread: a crash before that write lands only costs the
    // next launch its cache, while the launch keeps the time. The parsed document is let go there
    // too; the items hold what they need of it.
    defaults->setBool(kCrashGuardKey, false);
    platform::DispatchQueue::global(platform::DispatchQueue::Priority::Background)
        ->async([defaults, document = std::move(dictionary)]() mutable {
            document = Value();
            defaults->synchronize();
        });
}

Value TSItemSource::serializedFeedsWithTimeout(
    double timeout, std::uint32_t itemMaximumCount, bool includeAllSectionsAndReferredByItems)
{
    Value::Dictionary result;
    const double start = cacheMonotonicNow();
    const bool all = includeAllSectionsAndReferredByItems;
    for (const auto& [identifier, feed] : feedsForFeedIdentifiers_) {
        if (cacheMonotonicNow() - start > timeout)
            break;
        if (feed->itemCount() == 0)
            continue;
        if (!all && !shouldPersistItemsForSection(feed->section()))
            continue;
        const auto items = feed->items();
        const std::size_t count = std::min<std::size_t>(items.size(), itemMaximumCount);
        Value::Array dictionaries;
        dictionaries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& item = items[i];
            // An activity entry is nothing without the items it is about, so it always keeps them all;
            // that choice is its own and changes nothing for the items and feeds around it.
            const bool includeAll = all || dynamic_cast<const TSNotification*>(item.get()) != nullptr;
            dictionaries.append(Value(item->dictionaryValueIncludingAllReferredByItems(includeAll)));
        }
        if (dictionaries.isEmpty())
            continue;
        Value::Dictionary entry;
        entry.set(kItemsKey, std::move(dictionaries).build());
        if (const auto sidebar = feed->sidebarSectionGroupList())
            entry.setIfValid(kSidebarKey, sidebar->dictionaryToCache());
        if (const Value metrics = feed->metrics(); metrics.isValid() && !metrics.isNull())
            entry.set(kMetricsKey, metrics);
        entry.set(kLastFullFetchKey, Value(feed->lastFullFetchCompletionTime()));
        if (const auto cover = feed->sectionCover())
            entry.set(kSectionCoverKey, Value(cover->dictionaryValueIncludingAllReferredByItems(all)));
        result.set(identifier, std::move(entry).build());
    }
    return std::move(result).build();
}

void TSItemSource::saveLoadedFeeds()
{
    TS_ASSERT_MAIN_THREAD();
    saveLoadedItemsWithTimeout(kCacheTimeLimit, cachedFeedsPath(), cachedItemMaximumCount());
}

void TSItemSource::saveLoadedItemsWithTimeout(double timeout, const QString& path, std::uint32_t maximumCount)
{
    if (cachePreferences()->shouldUseFakeContent())
        return;
    const auto task = std::make_shared<std::uint32_t>(TSBackgroundTasks::kInvalidTaskIdentifier);
    *task = TSBackgroundTasks::beginTask([task] {
        TSBackgroundTasks::endTask(*task);
        *task = TSBackgroundTasks::kInvalidTaskIdentifier;
    });
    const Value contents = serializedFeedsWithTimeout(timeout, maximumCount, false);
    const auto state = saveState_;
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(state->mutex);
        sequence = ++state->lastAsked;
        // Finished writes need no waiting for.
        std::erase_if(state->pending, [](const auto& weak) {
            const auto operation = weak.lock();
            return !operation || operation->isFinished();
        });
    }
    auto operation = platform::BlockOperation::create(
        [state, sequence, contents, path] { writeCachedFeeds(state, sequence, contents, path); });
    // The background window closes on the main thread, where it was opened.
    operation->setCompletionBlock([task] {
        platform::OperationQueue::mainQueue()->addOperation([task] {
            TSBackgroundTasks::endTask(*task);
            *task = TSBackgroundTasks::kInvalidTaskIdentifier;
        });
    });
    {
        std::lock_guard lock(state->mutex);
        state->pending.push_back(operation);
    }
    diskOperationQueue()->addOperation(operation);
}

void TSItemSource::waitUntilSavesFinished()
{
    std::vector<std::weak_ptr<platform::Operation>> pending;
    {
        std::lock_guard lock(saveState_->mutex);
        pending.swap(saveState_->pending);
    }
    for (const auto& weak : pending)
        if (const auto operation = weak.lock())
            operation->waitUntilFinished();
}

void TSItemSource::writeCachedFeeds(const std::shared_ptr<SaveState>& state, std::uint64_t sequence,
    const Value& dictionary, const QString& path)
{
    // The disk queue runs several operations at once; holding the lock through the write and
    // skipping a write older than the one on disk keeps the saves in the order they were asked for.
    std::lock_guard lock(state->writeMutex);
    if (sequence < state->lastWritten)
        return;
    state->lastWritten = sequence;
    const QByteArray data = jsonDataSkippingUnwritableEntries(dictionary);
    QString message;
    if (data.isEmpty() || !platform::writeFileAtomically(path, data, &message)) {
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Failed to serialize items to disk: %@"), dictionary));
        TS_LOG_ERROR(
            platform::format(QStringLiteral("Failed to save cached items to disk. Error: %@"), message));
    }
    TS_LOG_INFO(QStringLiteral("Finished saving items to disk"));
}

void TSItemSource::saveItemsDictionary(const Value& dictionary, const QString& path)
{
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(saveState_->mutex);
        sequence = ++saveState_->lastAsked;
    }
    writeCachedFeeds(saveState_, sequence, dictionary, path);
}

QByteArray TSItemSource::jsonDataSkippingUnwritableEntries(const Value& dictionary)
{
    QByteArray data = platform::JSON::write(dictionary);
    if (!data.isEmpty() || !dictionary.isDictionary())
        return data;
    // Something in the contents cannot be written as JSON. Leave out only what cannot: the items one
    // by one, and the sidebar, metrics and cover of a feed.
    Value::Dictionary sanitized;
    for (const auto& [identifier, entry] : dictionary.entries()) {
        if (!entry.isDictionary())
            continue;
        Value::Dictionary cleanEntry;
        for (const auto& [key, value] : entry.entries()) {
            if (key == kItemsKey && value.isArray()) {
                Value::Array items;
                for (const Value& item : value.elements()) {
                    if (platform::JSON::isValidJSONObject(item))
                        items.append(item);
                    else
                        TS_LOG_WARNING(platform::format(
                            QStringLiteral("Skipping a cached item that cannot be written in feed %@"),
                            identifier));
                }
                if (items.isEmpty())
                    continue;
                cleanEntry.set(key, std::move(items).build());
            } else if (platform::JSON::isValidJSONObject(Value(Value::Array { value }))) {
                cleanEntry.set(key, value);
            } else {
                TS_LOG_WARNING(platform::format(
                    QStringLiteral("Skipping the cached %@ of feed %@: it cannot be written"), key,
                    identifier));
            }
        }
        if (cleanEntry.contains(kItemsKey))
            sanitized.set(identifier, std::move(cleanEntry).build());
    }
    return platform::JSON::write(std::move(sanitized).build());
}

QByteArray TSItemSource::serializedItemData()
{
    return jsonDataSkippingUnwritableEntries(
        serializedFeedsWithTimeout(std::numeric_limits<double>::max(), kNoItemLimit, true));
}
