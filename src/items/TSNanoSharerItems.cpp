/*
 * Keeps the answers to two lookups until reset(). The item passed in is not compared with the one
 * an answer came from, so a caller must reset before asking about another item.
 */
#include "items/TSNanoSharerItems.h"

#include "items/TSAttributionController.h"
#include "model/TSItem.h"

void TSNanoSharerItems::reset()
{
    retweetItem_.reset();
    retweetItemKnown_ = false;
    alsoSharedByItems_.reset();
}

std::shared_ptr<TSItem> TSNanoSharerItems::retweetItem(const std::shared_ptr<TSItem>& item) const
{
    // The flag tells a known null answer from one not sought yet.
    if (!retweetItemKnown_ && item) {
        retweetItem_ = TSAttributionController::displayedReshareItemForItem(item);
        retweetItemKnown_ = true;
    }
    return retweetItem_;
}

const std::vector<std::shared_ptr<TSItem>>& TSNanoSharerItems::alsoSharedByItems(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& author) const
{
    if (!alsoSharedByItems_)
        alsoSharedByItems_ = item ? item->uniqueAuthorSecondarySourceItemsExcludingAuthorItem(author)
                                  : std::vector<std::shared_ptr<TSItem>>();
    return *alsoSharedByItems_;
}
