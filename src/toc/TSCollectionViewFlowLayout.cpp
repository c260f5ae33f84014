/*
 * Leaves all placing to the base flow layout and then edits the attributes it hands back, in
 * place. Both query methods run the same two steps on an editable cell, so it looks alike whether
 * asked for by rectangle or by index path. No editing state is kept here: the delegate is asked
 * again for each element, so a change shows only once the attributes are queried anew.
 */
#include "toc/TSCollectionViewFlowLayout.h"

#include "toc/TSCollectionViewDelegateFlowLayout.h"
#include "toc/TSCollectionViewLayoutAttributes.h"

#include "platform/ui/CollectionView.h"

TSCollectionViewFlowLayout::TSCollectionViewFlowLayout() = default;
TSCollectionViewFlowLayout::~TSCollectionViewFlowLayout() = default;

// Supplies the subclass that applyEditingModeToLayoutAttributes looks for; attributes of another
// type pass through that method without a flag.
std::shared_ptr<platform::CollectionViewLayoutAttributes>
TSCollectionViewFlowLayout::makeLayoutAttributes() const
{
    return std::make_shared<TSCollectionViewLayoutAttributes>();
}

TSCollectionViewDelegateFlowLayout* TSCollectionViewFlowLayout::editingDelegate() const
{
    auto* cv = collectionView();
    if (!cv)
        return nullptr;
    // The cast gives null both when no delegate is set and when the delegate does not implement
    // this interface; callers read either as "not editing".
    return dynamic_cast<TSCollectionViewDelegateFlowLayout*>(cv->delegate().get());
}

bool TSCollectionViewFlowLayout::isEditing() const
{
    auto* d = editingDelegate();
    // A delegate was found, so collectionView() is not null here. The cast is needed because the
    // delegate takes a mutable layout while the queries are const.
    return d && d->layoutIsEditing(*collectionView(), const_cast<TSCollectionViewFlowLayout&>(*this));
}

bool TSCollectionViewFlowLayout::canEditCellAtIndexPath(const platform::IndexPath& indexPath) const
{
    auto* d = editingDelegate();
    return d
        && d->canEditCellAtIndexPath(
            *collectionView(), const_cast<TSCollectionViewFlowLayout&>(*this), indexPath);
}

void TSCollectionViewFlowLayout::applyEditingTransformToLayoutAttributes(
    platform::CollectionViewLayoutAttributes& attributes) const
{
    // Outside editing a default transform is written, which replaces a scale set earlier.
    attributes.setTransform3D(isEditing() ? platform::Transform3D::makeScale(kEditingScale, kEditingScale, 1)
                                          : platform::Transform3D());
}

void TSCollectionViewFlowLayout::applyEditingModeToLayoutAttributes(
    platform::CollectionViewLayoutAttributes& attributes) const
{
    if (auto* mine = dynamic_cast<TSCollectionViewLayoutAttributes*>(&attributes))
        mine->setEditing(isEditing());
}

std::vector<platform::LayoutAttributesPtr> TSCollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const platform::Rect& rect) const
{
    auto all = platform::CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    for (const auto& attributes : all) {
        switch (attributes->representedElementCategory()) {
        case platform::CollectionElementCategory::Cell:
            if (canEditCellAtIndexPath(attributes->indexPath())) {
                applyEditingTransformToLayoutAttributes(*attributes);
                applyEditingModeToLayoutAttributes(*attributes);
            }
            break;
        case platform::CollectionElementCategory::SupplementaryView:
            // Supplementary views take the flag without the delegate being asked about them, and
            // they are not scaled.
            applyEditingModeToLayoutAttributes(*attributes);
            break;
        case platform::CollectionElementCategory::DecorationView:
            break;
        }
    }
    return all;
}

platform::LayoutAttributesPtr TSCollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    auto attributes = platform::CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
    // The base may have no attributes for the path, so null is passed on untouched.
    if (attributes && canEditCellAtIndexPath(indexPath)) {
        applyEditingTransformToLayoutAttributes(*attributes);
        applyEditingModeToLayoutAttributes(*attributes);
    }
    return attributes;
}
