#pragma once

#include <QtCore/QString>

#include <memory>

class TSFeed;
class TSItem;

// What the feed asks of the attribution rules that the tablet's item views keep: whom a page names
// as the flipper and the author of an item. The feed reads only whether each answer is null and the
// names; the item-view layer installs its implementation at start-up. Until then (and in tests
// without a fake) every answer is null: no item shows an attribution.
class TSAttributionRules {
public:
    virtual ~TSAttributionRules();

    // The status update shown as the item's flipped-by attribution in the feed, or null.
    virtual std::shared_ptr<TSItem> displayedFlippedByItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed) const = 0;
    // The item shown as the item's author in the feed, or null when no status update stands
    // behind the item.
    virtual std::shared_ptr<TSItem> displayedAuthorItemForItem(
        const std::shared_ptr<TSItem>& item, const TSFeed& feed, bool showOriginalItemForReshares) const = 0;
    // The author name shown for the item; may be empty or null.
    virtual QString displayedAuthorNameForItem(const std::shared_ptr<TSItem>& item) const = 0;

    // The installed rules, or null. Main thread.
    static std::shared_ptr<TSAttributionRules> shared();
    static void setShared(std::shared_ptr<TSAttributionRules> rules);
};
