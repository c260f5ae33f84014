#pragma once

#include <QtGui/QImage>

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace platform {

// What was learnt of a picture by looking at its pixels, kept by the picture's key, so that a picture
// drawn frame after frame is looked at once. Each new page brings bitmaps of its own (labels, icons):
// the table has room for many pages' worth and starts again when full. Safe on any thread.
template <typename Fact> class KeptByPicture {
public:
    explicit KeptByPicture(std::size_t room)
        : room_(room)
    {
    }

    // The fact kept for `image`, or what `learn()` answers, kept from then on.
    template <typename Learn> Fact get(const QImage& image, Learn&& learn)
    {
        const qint64 key = image.cacheKey();
        {
            std::lock_guard lock(mutex_);
            if (const auto found = known_.find(key); found != known_.end())
                return found->second;
        }
        Fact fact = learn();
        std::lock_guard lock(mutex_);
        if (known_.size() >= room_)
            known_.clear();
        known_.emplace(key, fact);
        return fact;
    }

private:
    std::size_t room_;
    std::mutex mutex_;
    std::unordered_map<qint64, Fact> known_;
};

} // namespace platform
