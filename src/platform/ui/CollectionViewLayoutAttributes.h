#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Transform3D.h"
#include "platform/ui/IndexPath.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {

enum class CollectionElementCategory : std::uint8_t { Cell = 0, SupplementaryView = 1, DecorationView = 2 };

// Where and how one element of a collection view shows: a cell, or a supplementary view of a kind
// (a section header, a footer, or a layout's own kind). The layout answers them; the collection view
// places its views by them and hands them to each view's applyLayoutAttributes. A layout that needs
// more per element (an editing flag) subclasses them, overrides copy(), and makes them in its
// makeLayoutAttributes.
//
// frame, center and size follow one another as on a view without a transform: the transform acts
// about the center and is not in the frame.
class CollectionViewLayoutAttributes : public Object {
public:
    CollectionViewLayoutAttributes() = default;
    ~CollectionViewLayoutAttributes() override;

    // A fresh copy of the same class; subclasses copy their own fields too.
    virtual std::shared_ptr<CollectionViewLayoutAttributes> copy() const;
    // Whether two attributes place an element the same way (subclasses compare their fields too).
    virtual bool isEqual(const CollectionViewLayoutAttributes& other) const;
    using Object::isEqual;

    const IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(const IndexPath& path) { indexPath_ = path; }
    CollectionElementCategory representedElementCategory() const { return category_; }
    // Null for cells.
    const QString& representedElementKind() const { return kind_; }
    void setCell(const IndexPath& path);
    void setSupplementaryView(const QString& kind, const IndexPath& path);

    Rect frame() const
    {
        return Rect(center_.x - size_.width / 2, center_.y - size_.height / 2, size_.width, size_.height);
    }
    void setFrame(const Rect& frame);
    Point center() const { return center_; }
    void setCenter(Point center) { center_ = center; }
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    const Transform3D& transform3D() const { return transform_; }
    void setTransform3D(const Transform3D& transform) { transform_ = transform; }
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    std::int32_t zIndex() const { return zIndex_; }
    void setZIndex(std::int32_t z) { zIndex_ = z; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    QString description() const override;

protected:
    // Copies the base's fields into a subclass's copy.
    void copyInto(CollectionViewLayoutAttributes& target) const { target.assignBase(*this); }

private:
    void assignBase(const CollectionViewLayoutAttributes& other);

    IndexPath indexPath_;
    CollectionElementCategory category_ = CollectionElementCategory::Cell;
    QString kind_;
    Point center_;
    Size size_;
    Transform3D transform_;
    float alpha_ = 1;
    std::int32_t zIndex_ = 0;
    bool hidden_ = false;
};

using LayoutAttributesPtr = std::shared_ptr<CollectionViewLayoutAttributes>;

} // namespace platform
