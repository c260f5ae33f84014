#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {

class CollectionView;

// What a collection view asks of the object that owns its items. The item count and the cells are
// required; the rest answer as the platform does when the source is silent.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual std::int32_t numberOfItemsInSection(CollectionView& collectionView, std::int32_t section) = 0;
    // A cell dequeued from the collection view. A source that answers none gets an empty cell in
    // its place (and an assertion), never a crash.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& collectionView, const IndexPath& indexPath)
        = 0;

    virtual std::int32_t numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
    // A supplementary view dequeued from the collection view, for each one the layout places.
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& /*collectionView*/, const QString& /*kind*/, const IndexPath& /*indexPath*/)
    {
        return nullptr;
    }

    // Interactive movement: whether an item may be picked up, and the move the user made (the
    // source updates its model; the collection view has already moved the cell).
    virtual bool canMoveItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
        return false;
    }
    virtual void moveItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*from*/, const IndexPath& /*to*/)
    {
    }
};

} // namespace platform
