/*
 * Keeps objects by key in a list ordered from most to least recently used, with an index of list
 * iterators for lookup, and drops entries from the tail once their summed cost passes a limit.
 * List, index and running total must change together, so one mutex guards them; reads take it too,
 * because a hit reorders the list.
 */
#include "images/TSImageMemoryCache.h"

TSImageMemoryCache::TSImageMemoryCache(std::uint64_t totalCostLimit)
    : totalCostLimit_(totalCostLimit)
{
}

std::shared_ptr<platform::Object> TSImageMemoryCache::objectForKey(const QString& key)
{
    std::lock_guard lock(mutex_);
    auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // Splicing moves the node without invalidating its iterator, so index_ needs no update.
    entries_.splice(entries_.begin(), entries_, found.value());
    return entries_.front().object;
}

void TSImageMemoryCache::setObject(
    const QString& key, std::shared_ptr<platform::Object> object, std::uint64_t cost)
{
    if (!object)
        return;
    std::lock_guard lock(mutex_);
    auto found = index_.find(key);
    if (found != index_.end()) {
        totalCost_ -= found.value()->cost;
        entries_.erase(found.value());
        index_.erase(found);
    }
    entries_.push_front(Entry { key, std::move(object), cost });
    index_.insert(key, entries_.begin());
    totalCost_ += cost;
    // An object that alone exceeds the limit is evicted here as well: with a limit of 100, a cost
    // of 150 leaves the cache empty.
    evictLocked();
}

void TSImageMemoryCache::removeObjectForKey(const QString& key)
{
    std::lock_guard lock(mutex_);
    auto found = index_.find(key);
    if (found == index_.end())
        return;
    totalCost_ -= found.value()->cost;
    entries_.erase(found.value());
    index_.erase(found);
}

void TSImageMemoryCache::removeAllObjects()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    index_.clear();
    totalCost_ = 0;
}

std::uint64_t TSImageMemoryCache::totalCostLimit() const
{
    std::lock_guard lock(mutex_);
    return totalCostLimit_;
}

void TSImageMemoryCache::setTotalCostLimit(std::uint64_t limit)
{
    std::lock_guard lock(mutex_);
    totalCostLimit_ = limit;
    evictLocked();
}

std::uint64_t TSImageMemoryCache::totalCost() const
{
    std::lock_guard lock(mutex_);
    return totalCost_;
}

std::size_t TSImageMemoryCache::count() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void TSImageMemoryCache::evictLocked()
{
    // A limit of 0 means no limit.
    if (totalCostLimit_ == 0)
        return;
    while (totalCost_ > totalCostLimit_ && !entries_.empty()) {
        const Entry& last = entries_.back();
        totalCost_ -= last.cost;
        // The key is read through a reference into the node, so the index entry goes before the
        // node does.
        index_.remove(last.key);
        entries_.pop_back();
    }
}
