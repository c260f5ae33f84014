#pragma once

#include <memory>
#include <optional>
#include <vector>

class TSItem;

// Who else put an item in front of the reader, worked out once per item: the item it reshares and
// the other authors who shared it. Each attribution view that names them keeps one and resets it
// when its item changes. Main thread.
class TSNanoSharerItems {
public:
    void reset();
    std::shared_ptr<TSItem> retweetItem(const std::shared_ptr<TSItem>& item) const;
    // The item's other sharers, its shown author left out.
    const std::vector<std::shared_ptr<TSItem>>& alsoSharedByItems(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& author) const;

private:
    mutable std::shared_ptr<TSItem> retweetItem_;
    mutable bool retweetItemKnown_ = false;
    mutable std::optional<std::vector<std::shared_ptr<TSItem>>> alsoSharedByItems_;
};
