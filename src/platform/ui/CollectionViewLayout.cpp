/*
 * Supplies the default behaviour that concrete layouts override: no elements, invalidation on a
 * size change, and fades for arriving elements. The appearance and movement methods call the
 * virtual attribute queries, so a subclass that answers those gets working animations without
 * overriding more. They change copies, never the attributes the query returned.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace platform {

CollectionViewLayout::CollectionViewLayout() = default;
CollectionViewLayout::~CollectionViewLayout() = default;

// A subclass with its own attributes class overrides this; layouts that create attributes through
// it then pick up the new class.
std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::makeLayoutAttributes() const
{
    return std::make_shared<CollectionViewLayoutAttributes>();
}

std::vector<LayoutAttributesPtr> CollectionViewLayout::layoutAttributesForElementsInRect(
    const Rect& /*rect*/) const
{
    return {};
}

LayoutAttributesPtr CollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& /*indexPath*/) const
{
    return nullptr;
}

LayoutAttributesPtr CollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const QString& /*kind*/, const IndexPath& /*indexPath*/) const
{
    return nullptr;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const
{
    // A layout that depends only on its content need not start again for a scroll; a new size
    // changes where everything goes.
    return collectionView_ && collectionView_->bounds().size != newBounds.size;
}

void CollectionViewLayout::invalidateLayout()
{
    // Set before the collection view is told, so that it already finds the layout invalid. The
    // flag stays set until markValid, even when no view is attached.
    invalid_ = true;
    if (collectionView_)
        collectionView_->layoutInvalidated();
}

namespace {

// Null passes through, so an element the layout does not place gets no starting attributes.
LayoutAttributesPtr faded(LayoutAttributesPtr attributes)
{
    if (!attributes)
        return nullptr;
    auto copy = attributes->copy();
    copy->setAlpha(0);
    return copy;
}

} // namespace

LayoutAttributesPtr CollectionViewLayout::initialLayoutAttributesForAppearingItemAtIndexPath(
    const IndexPath& indexPath) const
{
    return faded(layoutAttributesForItemAtIndexPath(indexPath));
}

LayoutAttributesPtr CollectionViewLayout::finalLayoutAttributesForDisappearingItemAtIndexPath(
    const IndexPath& /*indexPath*/) const
{
    // Null: the item fades where it was.
    return nullptr;
}

LayoutAttributesPtr CollectionViewLayout::initialLayoutAttributesForAppearingSupplementaryElementOfKind(
    const QString& kind, const IndexPath& indexPath) const
{
    return faded(layoutAttributesForSupplementaryViewOfKind(kind, indexPath));
}

LayoutAttributesPtr CollectionViewLayout::finalLayoutAttributesForDisappearingSupplementaryElementOfKind(
    const QString& /*kind*/, const IndexPath& /*indexPath*/) const
{
    return nullptr;
}

// Gives null for an item the layout does not place. The z index is raised by one from the item's
// own, so 0 becomes 1.
LayoutAttributesPtr CollectionViewLayout::layoutAttributesForInteractivelyMovingItemAtIndexPath(
    const IndexPath& indexPath, Point position) const
{
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes)
        return nullptr;
    auto moving = attributes->copy();
    moving->setCenter(position);
    moving->setZIndex(attributes->zIndex() + 1);
    return moving;
}

} // namespace platform
