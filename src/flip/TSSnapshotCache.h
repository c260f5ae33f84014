#pragma once

#include "flip/TSSnapshot.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Operation.h"
#include "platform/ui/View.h"

#include <map>

// The page snapshots of one run: the newest three in memory, keyed by their view (without keeping
// it alive), and a folder of JPEG files per section, keyed by the SHA-1 of the section's and the
// page's identifiers. The folder is emptied when the cache is made, so no file outlives the run
// that wrote it. Files are written on the shared disk queue at the lowest priority. Main thread only.
class TSSnapshotCache : public platform::Object {
    using Key = platform::ConstructionKey<TSSnapshotCache>;

public:
    static std::shared_ptr<TSSnapshotCache> sharedCache();
    // Tests: the next sharedCache() makes a new cache (which empties the folder again).
    static void resetSharedCacheForTesting();
    static std::shared_ptr<TSSnapshotCache> create();
    explicit TSSnapshotCache(Key);

    QString className() const override { return QStringLiteral("TSSnapshotCache"); }

    // Memory.
    void setSnapshot(const std::shared_ptr<TSSnapshot>& snapshot, const platform::View* view);
    // None for a scroll view scrolled since its snapshot was stored.
    std::shared_ptr<TSSnapshot> snapshotForView(const platform::View* view) const;
    void trimCacheToCount(std::size_t count);
    std::size_t memoryCount() const { return cache_.size(); }

    // Disk.
    static QString diskCachePath();
    static QString directoryPathForSectionIdentifier(const QString& sectionIdentifier);
    static QString cachePathForUniqueIdentifier(
        const QString& uniqueIdentifier, const QString& sectionIdentifier);
    void ensureDiskCachePathDoesExist();
    void addSnapshotToDiskCache(const std::shared_ptr<TSSnapshot>& snapshot, const QString& uniqueIdentifier,
        const QString& sectionIdentifier);
    std::shared_ptr<TSSnapshot> snapshotFromDiskCache(
        const QString& uniqueIdentifier, const QString& sectionIdentifier);
    void clearSnapshotFromDiskCache(const QString& uniqueIdentifier, const QString& sectionIdentifier);
    void clearAllSnapshotsFromDiskCacheForSectionIdentifier(const QString& sectionIdentifier);
    void clearAllSnapshotsFromDiskCache();
    bool hasPendingSaveForUniqueIdentifier(const QString& uniqueIdentifier) const
    {
        return imageSaveOperationsForUniqueIds_.contains(uniqueIdentifier);
    }

private:
    void viewNeedsSnapshot(const platform::View* view);

    std::map<const platform::View*, std::shared_ptr<TSSnapshot>> cache_;
    std::map<QString, std::shared_ptr<platform::Operation>> imageSaveOperationsForUniqueIds_;
    platform::ObservationToken needsSnapshotObservation_;
};
