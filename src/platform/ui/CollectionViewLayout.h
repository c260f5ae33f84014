#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/IndexPath.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class CollectionView;

// The kinds of the supplementary views the flow layout places.
inline const QString kCollectionElementKindSectionHeader
    = QStringLiteral("UICollectionElementKindSectionHeader");
inline const QString kCollectionElementKindSectionFooter
    = QStringLiteral("UICollectionElementKindSectionFooter");

// One change of a batch update as the layout hears of it before the update animates: an item's
// paths before and after (null for an insertion's before and a deletion's after), or a whole
// section's indexes (-1 where there is none).
struct CollectionViewUpdateItem {
    enum class Action : std::uint8_t { Insert, Delete, Reload, Move, None };
    Action action = Action::None;
    bool isSection = false;
    IndexPath before;
    IndexPath after;
    std::int32_t sectionBefore = -1;
    std::int32_t sectionAfter = -1;
};

// Where the elements of a collection view go: the object the collection view asks, and that higher
// code subclasses to lay out its own cells. The collection view calls prepareLayout once after each
// invalidation and before it asks anything else; then the content size and the attributes of the
// elements in a rect (its bounds) as it scrolls; and the attributes of single items and views when
// code asks for them.
//
// Invalidation: invalidateLayout marks the layout and asks the collection view to lay out again,
// which prepares the layout anew. A bounds change invalidates when shouldInvalidateLayoutForBoundsChange
// says so. Batch updates invalidate and then animate every element from where it was to where the
// layout now puts it; elements that arrive start from initialLayoutAttributesForAppearingItemAtIndexPath
// and those that go end at finalLayoutAttributesForDisappearingItemAtIndexPath (by default the same
// place at alpha 0: a fade).
class CollectionViewLayout : public Object {
public:
    CollectionViewLayout();
    ~CollectionViewLayout() override;

    // The collection view that uses this layout, or null; kept by the collection view.
    CollectionView* collectionView() const { return collectionView_; }

    // New attributes of the class this layout uses (CollectionViewLayoutAttributes by default).
    virtual std::shared_ptr<CollectionViewLayoutAttributes> makeLayoutAttributes() const;

    virtual void prepareLayout() { }
    virtual Size collectionViewContentSize() const { return Size(); }
    virtual std::vector<LayoutAttributesPtr> layoutAttributesForElementsInRect(const Rect& rect) const;
    virtual LayoutAttributesPtr layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const;
    virtual LayoutAttributesPtr layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, const IndexPath& indexPath) const;

    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const;
    virtual void invalidateLayout();
    bool isInvalid() const { return invalid_; }

    // Batch updates.
    virtual void prepareForCollectionViewUpdates(const std::vector<CollectionViewUpdateItem>& /*items*/) { }
    virtual void finalizeCollectionViewUpdates() { }
    virtual LayoutAttributesPtr initialLayoutAttributesForAppearingItemAtIndexPath(
        const IndexPath& indexPath) const;
    virtual LayoutAttributesPtr finalLayoutAttributesForDisappearingItemAtIndexPath(
        const IndexPath& indexPath) const;
    virtual LayoutAttributesPtr initialLayoutAttributesForAppearingSupplementaryElementOfKind(
        const QString& kind, const IndexPath& indexPath) const;
    virtual LayoutAttributesPtr finalLayoutAttributesForDisappearingSupplementaryElementOfKind(
        const QString& kind, const IndexPath& indexPath) const;

    // Where a scroll that would stop at `proposed` stops instead.
    virtual Point targetContentOffsetForProposedContentOffset(Point proposed) const { return proposed; }

    // Interactive movement: the attributes of the item the finger carries, at `position` (in the
    // collection view's content) — by default its own attributes centred there, above the others.
    virtual LayoutAttributesPtr layoutAttributesForInteractivelyMovingItemAtIndexPath(
        const IndexPath& indexPath, Point position) const;

private:
    friend class CollectionView;
    void attach(CollectionView* collectionView) { collectionView_ = collectionView; }
    void markValid() { invalid_ = false; }

    CollectionView* collectionView_ = nullptr;
    bool invalid_ = true;
};

} // namespace platform
