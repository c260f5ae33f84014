#pragma once

#include "platform/ui/CollectionViewFlowLayout.h"

#include <memory>
#include <vector>

class TSCollectionViewDelegateFlowLayout;
class TSCollectionViewLayoutAttributes;

// A flow layout with an editing look: while the collection view's delegate says the grid is editing,
// the cells it calls editable shrink to nine tenths, and cells and headers carry the editing flag in
// their attributes. Without a delegate that answers, nothing shrinks and nothing is flagged.
class TSCollectionViewFlowLayout : public platform::CollectionViewFlowLayout {
public:
    static constexpr float kEditingScale = 0.9f;

    TSCollectionViewFlowLayout();
    ~TSCollectionViewFlowLayout() override;

    std::shared_ptr<platform::CollectionViewLayoutAttributes> makeLayoutAttributes() const override;
    std::vector<platform::LayoutAttributesPtr> layoutAttributesForElementsInRect(
        const platform::Rect& rect) const override;
    platform::LayoutAttributesPtr layoutAttributesForItemAtIndexPath(
        const platform::IndexPath& indexPath) const override;

protected:
    TSCollectionViewDelegateFlowLayout* editingDelegate() const;
    bool isEditing() const;
    bool canEditCellAtIndexPath(const platform::IndexPath& indexPath) const;
    void applyEditingTransformToLayoutAttributes(platform::CollectionViewLayoutAttributes& attributes) const;
    void applyEditingModeToLayoutAttributes(platform::CollectionViewLayoutAttributes& attributes) const;
};
