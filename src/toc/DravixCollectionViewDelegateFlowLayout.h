#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>

namespace platform {
class CollectionView;
class CollectionViewLayout;
} // namespace platform

// What the reorderable flow layout tells and asks the collection view's delegate while a tile is
// dragged. Only the move itself must be answered: the questions default to "yes" (no answer) and the
// notices to nothing.
class DravixCollectionViewDelegateFlowLayout {
public:
    virtual ~DravixCollectionViewDelegateFlowLayout() = default;
    // The dragged item now takes the second path; the receiver moves it in its model.
    virtual void itemAtIndexPathWillMoveToIndexPath(platform::CollectionView& collectionView,
        platform::CollectionViewLayout& layout, const platform::IndexPath& from,
        const platform::IndexPath& to)
        = 0;
    virtual std::optional<bool> itemAtIndexPathShouldMoveToIndexPath(
        platform::CollectionView& /*collectionView*/, platform::CollectionViewLayout& /*layout*/,
        const platform::IndexPath& /*from*/, const platform::IndexPath& /*to*/)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> shouldBeginReorderingAtIndexPath(platform::CollectionView& /*collectionView*/,
        platform::CollectionViewLayout& /*layout*/, const platform::IndexPath& /*indexPath*/)
    {
        return std::nullopt;
    }
    virtual void willBeginReorderingAtIndexPath(platform::CollectionView& /*collectionView*/,
        platform::CollectionViewLayout& /*layout*/, const platform::IndexPath& /*indexPath*/)
    {
    }
    virtual void didBeginReorderingAtIndexPath(platform::CollectionView& /*collectionView*/,
        platform::CollectionViewLayout& /*layout*/, const platform::IndexPath& /*indexPath*/)
    {
    }
    virtual void willEndReorderingAtIndexPath(platform::CollectionView& /*collectionView*/,
        platform::CollectionViewLayout& /*layout*/, const platform::IndexPath& /*indexPath*/)
    {
    }
    virtual void didEndReorderingAtIndexPath(platform::CollectionView& /*collectionView*/,
        platform::CollectionViewLayout& /*layout*/, const platform::IndexPath& /*indexPath*/)
    {
    }
};
