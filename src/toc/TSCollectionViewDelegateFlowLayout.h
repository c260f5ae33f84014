#pragma once

#include "platform/ui/IndexPath.h"

namespace platform {
class CollectionView;
class CollectionViewLayout;
} // namespace platform

// What the editing flow layout asks the collection view's delegate: whether the grid is editing,
// and which cells take the editing look.
class TSCollectionViewDelegateFlowLayout {
public:
    virtual ~TSCollectionViewDelegateFlowLayout() = default;
    virtual bool layoutIsEditing(
        platform::CollectionView& collectionView, platform::CollectionViewLayout& layout)
        = 0;
    virtual bool canEditCellAtIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& indexPath)
        = 0;
};
