#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QtCore/QString>

namespace platform {

class CollectionView;

// What a collection view tells and asks the object that handles its items. Every method is
// optional, with the platform's answer when the delegate is silent.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // Touches: a finger down highlights an item when the delegate agrees; lifting it selects
    // (or, with multiple selection, deselects a selected one).
    virtual bool shouldHighlightItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    virtual void didHighlightItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual void didUnhighlightItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual bool shouldSelectItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    virtual void didSelectItemAtIndexPath(CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual bool shouldDeselectItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
        return true;
    }
    virtual void didDeselectItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*indexPath*/)
    {
    }

    // Display: a cell or view is about to show (after the data source made it, before it is
    // added), or has left.
    virtual void willDisplayCell(
        CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual void didEndDisplayingCell(
        CollectionView& /*collectionView*/, CollectionViewCell& /*cell*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual void willDisplaySupplementaryView(CollectionView& /*collectionView*/,
        CollectionReusableView& /*view*/, const QString& /*kind*/, const IndexPath& /*indexPath*/)
    {
    }
    virtual void didEndDisplayingSupplementaryView(CollectionView& /*collectionView*/,
        CollectionReusableView& /*view*/, const QString& /*kind*/, const IndexPath& /*indexPath*/)
    {
    }

    // Interactive movement: where the carried item may go instead of the proposed path.
    virtual IndexPath targetIndexPathForMoveFromItemAtIndexPath(
        CollectionView& /*collectionView*/, const IndexPath& /*original*/, const IndexPath& proposed)
    {
        return proposed;
    }
};

} // namespace platform
