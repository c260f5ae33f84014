#include "flip/TSSnapshotCache.h"

#include "foundation/FileManagerUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "images/TSImageSaveDataOperation.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/ScrollView.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

using namespace platform;

namespace {

std::shared_ptr<TSSnapshotCache>& sharedSlot()
{
    static std::shared_ptr<TSSnapshotCache> cache;
    return cache;
}

} // namespace

std::shared_ptr<TSSnapshotCache> TSSnapshotCache::sharedCache()
{
    TS_ASSERT_MAIN_THREAD();
    auto& slot = sharedSlot();
    if (!slot)
        slot = create();
    return slot;
}

void TSSnapshotCache::resetSharedCacheForTesting()
{
    sharedSlot().reset();
}

std::shared_ptr<TSSnapshotCache> TSSnapshotCache::create()
{
    auto cache = std::make_shared<TSSnapshotCache>(Key());
    cache->ensureDiskCachePathDoesExist();
    cache->clearAllSnapshotsFromDiskCache();
    std::weak_ptr<TSSnapshotCache> weak = cache;
    cache->needsSnapshotObservation_ = NotificationCenter::defaultCenter().addObserver(
        kTSViewNeedsSnapshotNotification, {}, [weak](const Notification& n) {
            if (auto c = weak.lock())
                c->viewNeedsSnapshot(dynamic_cast<const View*>(n.sender().get()));
        });
    return cache;
}

TSSnapshotCache::TSSnapshotCache(Key)
{
}

// Memory -------------------------------------------------------------------------------------------

void TSSnapshotCache::setSnapshot(const std::shared_ptr<TSSnapshot>& snapshot, const View* view)
{
    if (!view || !snapshot)
        return;
    cache_[view] = snapshot;
    trimCacheToCount(3);
}

std::shared_ptr<TSSnapshot> TSSnapshotCache::snapshotForView(const View* view) const
{
    auto it = cache_.find(view);
    if (it == cache_.end())
        return nullptr;
    if (auto* scrollView = dynamic_cast<const ScrollView*>(view)) {
        const Point now = scrollView->contentOffset();
        const Point then = it->second->contentOffset();
        if (now.x != then.x || now.y != then.y)
            return nullptr;
    }
    return it->second;
}

void TSSnapshotCache::trimCacheToCount(std::size_t count)
{
    if (cache_.size() <= count)
        return;
    std::vector<std::pair<const View*, double>> byTime;
    for (const auto& [view, snapshot] : cache_)
        byTime.emplace_back(view, snapshot->time());
    std::stable_sort(
        byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (std::size_t i = count; i < byTime.size(); ++i)
        cache_.erase(byTime[i].first);
}

void TSSnapshotCache::viewNeedsSnapshot(const View* view)
{
    for (const View* v = view; v; v = v->superview()) {
        if (cache_.erase(v))
            TS_LOG_VERBOSE(QStringLiteral("Removing cached snapshot for view: %1").arg(v->description()));
    }
}

// Disk ----------------------------------------------------------------------------------------------

QString TSSnapshotCache::diskCachePath()
{
    return QDir(TSCachesDirectory()).filePath(QStringLiteral("CachedSnapshots"));
}

QString TSSnapshotCache::directoryPathForSectionIdentifier(const QString& sectionIdentifier)
{
    return QDir(diskCachePath()).filePath(hashSHA1(sectionIdentifier));
}

QString TSSnapshotCache::cachePathForUniqueIdentifier(
    const QString& uniqueIdentifier, const QString& sectionIdentifier)
{
    return QDir(directoryPathForSectionIdentifier(sectionIdentifier))
        .filePath(QStringLiteral("%1.jpg").arg(hashSHA1(uniqueIdentifier)));
}

void TSSnapshotCache::ensureDiskCachePathDoesExist()
{
    if (!createDirectoryAtPath(diskCachePath(), true, false))
        TS_LOG_WARNING(QStringLiteral("Couldn't create snapshots directory!"));
}

void TSSnapshotCache::addSnapshotToDiskCache(const std::shared_ptr<TSSnapshot>& snapshot,
    const QString& uniqueIdentifier, const QString& sectionIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    const QString path = cachePathForUniqueIdentifier(uniqueIdentifier, sectionIdentifier);
    auto operation = std::make_shared<TSImageSaveDataOperation>();
    operation->setQueuePriority(Operation::QueuePriority::VeryLow);
    operation->setImage(snapshot->image());
    operation->setImageType(ImageType::JPEG);
    operation->setPath(path);
    std::weak_ptr<TSSnapshotCache> weak = std::static_pointer_cast<TSSnapshotCache>(shared_from_this());
    std::weak_ptr<Operation> weakOperation = operation;
    operation->setCompletionBlock([weak, weakOperation, uniqueIdentifier] {
        DispatchQueue::main()->async([weak, weakOperation, uniqueIdentifier] {
            auto cache = weak.lock();
            if (!cache)
                return;
            // Only this save's entry: a later save of the same page may have replaced it.
            auto it = cache->imageSaveOperationsForUniqueIds_.find(uniqueIdentifier);
            if (it != cache->imageSaveOperationsForUniqueIds_.end() && it->second == weakOperation.lock())
                cache->imageSaveOperationsForUniqueIds_.erase(it);
        });
    });
    imageSaveOperationsForUniqueIds_[uniqueIdentifier] = operation;
    diskOperationQueue()->addOperation(operation);
}

std::shared_ptr<TSSnapshot> TSSnapshotCache::snapshotFromDiskCache(
    const QString& uniqueIdentifier, const QString& sectionIdentifier)
{
    const QString path = cachePathForUniqueIdentifier(uniqueIdentifier, sectionIdentifier);
    if (!QFileInfo::exists(path))
        return nullptr;
    auto snapshot = std::make_shared<TSSnapshot>();
    snapshot->setImage(Image::createWithContentsOfFile(path));
    return snapshot;
}

void TSSnapshotCache::clearSnapshotFromDiskCache(
    const QString& uniqueIdentifier, const QString& sectionIdentifier)
{
    const QString path = cachePathForUniqueIdentifier(uniqueIdentifier, sectionIdentifier);
    if (auto it = imageSaveOperationsForUniqueIds_.find(uniqueIdentifier);
        it != imageSaveOperationsForUniqueIds_.end()) {
        it->second->cancel();
        imageSaveOperationsForUniqueIds_.erase(it);
    }
    if (QFileInfo::exists(path)) {
        ErrorPtr error;
        if (!removeItemAtPath(path, false, &error))
            TS_LOG_WARNING(QStringLiteral("Unable to remove snapshot at path:%1 %2")
                               .arg(path, error ? error->description() : QString()));
    }
}

void TSSnapshotCache::clearAllSnapshotsFromDiskCacheForSectionIdentifier(const QString& sectionIdentifier)
{
    const QString path = directoryPathForSectionIdentifier(sectionIdentifier);
    if (QFileInfo::exists(path) && !removeItemAtPath(path, false))
        TS_LOG_WARNING(
            QStringLiteral("Unable to remove cached snapshots for section: %1").arg(sectionIdentifier));
}

void TSSnapshotCache::clearAllSnapshotsFromDiskCache()
{
    const QString path = diskCachePath();
    ErrorPtr error;
    if (QFileInfo::exists(path) && !removeItemAtPath(path, false, &error))
        TS_LOG_WARNING(QStringLiteral("Unable to remove cached snapshots: %1")
                           .arg(error ? error->description() : QString()));
}
