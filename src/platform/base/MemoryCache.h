#pragma once

#include "platform/base/Mutex.h"
#include "platform/base/Object.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <list>
#include <memory>

namespace platform {

// The platform's memory cache: a keyed store of objects with a cost each and a total cost limit;
// adding beyond the limit evicts the least recently used entries first (the entry just added last
// of all). Thread-safe.
class MemoryCache {
public:
    explicit MemoryCache(std::uint64_t totalCostLimit = 0);

    std::shared_ptr<platform::Object> objectForKey(const QString& key);
    // A null object is a caller's mistake: it asserts and changes nothing.
    void setObject(const QString& key, std::shared_ptr<platform::Object> object, std::uint64_t cost = 0);
    // Stores the object for the key; a null object changes nothing.
    void setObjectOrNil(const QString& key, std::shared_ptr<platform::Object> object, std::uint64_t cost = 0);
    void removeObjectForKey(const QString& key);
    void removeAllObjects();

    // 0: no limit.
    std::uint64_t totalCostLimit() const;
    void setTotalCostLimit(std::uint64_t limit);
    std::uint64_t totalCost() const;
    std::size_t count() const;

private:
    struct Entry {
        QString key;
        std::shared_ptr<platform::Object> object;
        std::uint64_t cost = 0;
    };
    void evictLocked() TS_REQUIRES(mutex_);

    mutable Mutex mutex_;
    // Most recently used first.
    std::list<Entry> entries_ TS_GUARDED_BY(mutex_);
    QHash<QString, std::list<Entry>::iterator> index_ TS_GUARDED_BY(mutex_);
    std::uint64_t totalCost_ TS_GUARDED_BY(mutex_) = 0;
    std::uint64_t totalCostLimit_ TS_GUARDED_BY(mutex_) = 0;
};

} // namespace platform
