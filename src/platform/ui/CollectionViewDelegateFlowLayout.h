#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <cstdint>
#include <optional>

namespace platform {

class CollectionViewFlowLayout;

// The flow layout's questions to the collection view's delegate, each with the layout's own value
// (itemSize, sectionInset, …) when it does not answer. The flow layout asks them of the delegate
// when the delegate adopts this interface.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView& /*collectionView*/,
        CollectionViewFlowLayout& /*layout*/, const IndexPath& /*indexPath*/)
    {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(
        CollectionView& /*collectionView*/, CollectionViewFlowLayout& /*layout*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<float> minimumLineSpacingForSectionAtIndex(
        CollectionView& /*collectionView*/, CollectionViewFlowLayout& /*layout*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<float> minimumInteritemSpacingForSectionAtIndex(
        CollectionView& /*collectionView*/, CollectionViewFlowLayout& /*layout*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(
        CollectionView& /*collectionView*/, CollectionViewFlowLayout& /*layout*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooterInSection(
        CollectionView& /*collectionView*/, CollectionViewFlowLayout& /*layout*/, std::int32_t /*section*/)
    {
        return std::nullopt;
    }
};

} // namespace platform
