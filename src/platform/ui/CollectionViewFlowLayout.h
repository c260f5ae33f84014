#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/CollectionViewLayout.h"

#include <cstdint>
#include <vector>

namespace platform {

class CollectionViewDelegateFlowLayout;

enum class CollectionViewScrollDirection : std::uint8_t { Vertical = 0, Horizontal = 1 };

// A layout of items in lines, line after line, section after section: in the vertical direction
// items fill rows from the left and rows go down; in the horizontal one items fill columns from the
// top and columns go right. Each section is its header (the full width, the reference height; none
// when zero), its insets around its lines, and its footer.
//
// Items go on a line while they fit with at least minimumInteritemSpacing between them; the space
// left over on a full line is shared out between its items, so that the line is flush with both
// insets. The last line of a section keeps the spacing of the line above it (or the minimum), so
// that its items stand in the columns of the lines before. Items of different heights are centred
// on their line, which is as tall as its tallest item; lines are minimumLineSpacing apart.
//
// Sizes, insets and spacings come from the collection view's delegate when it adopts
// CollectionViewDelegateFlowLayout and answers, else from the layout's own values.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    CollectionViewFlowLayout();
    ~CollectionViewFlowLayout() override;

    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    float minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(float spacing);
    float minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(float spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& insets);
    Size headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(Size size);
    CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(CollectionViewScrollDirection direction);

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<LayoutAttributesPtr> layoutAttributesForElementsInRect(const Rect& rect) const override;
    LayoutAttributesPtr layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const override;
    LayoutAttributesPtr layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, const IndexPath& indexPath) const override;

private:
    struct Section {
        Rect extent; // header to footer
        LayoutAttributesPtr header;
        LayoutAttributesPtr footer;
        std::vector<LayoutAttributesPtr> items;
    };
    CollectionViewDelegateFlowLayout* flowDelegate() const;
    void layOutSection(std::int32_t section, float& offset, float crossExtent);
    // Copies, so that callers may change what they get.
    static LayoutAttributesPtr copied(const LayoutAttributesPtr& attributes);

    Size itemSize_ { 50, 50 };
    float minimumLineSpacing_ = 10;
    float minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerReferenceSize_;
    Size footerReferenceSize_;
    CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;

    std::vector<Section> sections_;
    Size contentSize_;
};

} // namespace platform
