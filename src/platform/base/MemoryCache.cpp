/*
 * Combines a recency-ordered list with a hash from each key to its place in that list, so lookup,
 * replacement and removal need no scan. The list, the hash and the running cost must change
 * together, which is why one mutex covers them all. Storing an entry or lowering the limit ends in
 * an eviction pass that runs under the lock the caller already holds, because the mutex is not
 * recursive.
 */
#include "platform/base/MemoryCache.h"

#include "platform/base/Logger.h"

namespace platform {

MemoryCache::MemoryCache(std::uint64_t totalCostLimit)
    : totalCostLimit_(totalCostLimit)
{
}

std::shared_ptr<platform::Object> MemoryCache::objectForKey(const QString& key)
{
    MutexLock lock(mutex_);
    auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // Splicing relinks the node without copying it, so the iterator stored in the index stays
    // valid.
    entries_.splice(entries_.begin(), entries_, found.value());
    return entries_.front().object;
}

void MemoryCache::setObject(const QString& key, std::shared_ptr<platform::Object> object, std::uint64_t cost)
{
    TS_ASSERT(object != nullptr, "a null object set in a memory cache");
    setObjectOrNil(key, std::move(object), cost);
}

void MemoryCache::setObjectOrNil(
    const QString& key, std::shared_ptr<platform::Object> object, std::uint64_t cost)
{
    if (!object)
        return;
    MutexLock lock(mutex_);
    auto found = index_.find(key);
    // Replacing a key takes its old cost out first: with a total of 10, swapping a cost of 4 for 6
    // gives 12, not 16.
    if (found != index_.end()) {
        totalCost_ -= found.value()->cost;
        entries_.erase(found.value());
        index_.erase(found);
    }
    entries_.push_front(Entry { key, std::move(object), cost });
    index_.insert(key, entries_.begin());
    totalCost_ += cost;
    // The new entry is already counted, so one that alone exceeds the limit goes too: a cost of 12
    // under a limit of 10 leaves the cache empty.
    evictLocked();
}

void MemoryCache::removeObjectForKey(const QString& key)
{
    MutexLock lock(mutex_);
    auto found = index_.find(key);
    if (found == index_.end())
        return;
    totalCost_ -= found.value()->cost;
    entries_.erase(found.value());
    index_.erase(found);
}

void MemoryCache::removeAllObjects()
{
    MutexLock lock(mutex_);
    entries_.clear();
    index_.clear();
    totalCost_ = 0;
}

std::uint64_t MemoryCache::totalCostLimit() const
{
    MutexLock lock(mutex_);
    return totalCostLimit_;
}

void MemoryCache::setTotalCostLimit(std::uint64_t limit)
{
    MutexLock lock(mutex_);
    totalCostLimit_ = limit;
    evictLocked();
}

std::uint64_t MemoryCache::totalCost() const
{
    MutexLock lock(mutex_);
    return totalCost_;
}

std::size_t MemoryCache::count() const
{
    MutexLock lock(mutex_);
    return entries_.size();
}

void MemoryCache::evictLocked()
{
    if (totalCostLimit_ == 0)
        return;
    while (totalCost_ > totalCostLimit_ && !entries_.empty()) {
        const Entry& last = entries_.back();
        // The reference points into the node that pop_back destroys, so its cost and key must be
        // used first.
        totalCost_ -= last.cost;
        index_.remove(last.key);
        entries_.pop_back();
    }
}

} // namespace platform
