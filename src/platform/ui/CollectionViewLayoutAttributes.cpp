/*
 * Holds the copying, comparing and describing of one element's placement. The position is stored
 * as center and size, and the frame is derived from them. copy goes through copyInto to
 * assignBase, so a new field has to be added there and in isEqual, or copies lose it and changes
 * to it go unnoticed.
 */
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace platform {

CollectionViewLayoutAttributes::~CollectionViewLayoutAttributes() = default;

// Creates the base class by name, which is why a subclass must override this to keep its own type.
std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::copy() const
{
    auto c = std::make_shared<CollectionViewLayoutAttributes>();
    copyInto(*c);
    return c;
}

void CollectionViewLayoutAttributes::assignBase(const CollectionViewLayoutAttributes& other)
{
    indexPath_ = other.indexPath_;
    category_ = other.category_;
    kind_ = other.kind_;
    center_ = other.center_;
    size_ = other.size_;
    transform_ = other.transform_;
    alpha_ = other.alpha_;
    zIndex_ = other.zIndex_;
    hidden_ = other.hidden_;
}

bool CollectionViewLayoutAttributes::isEqual(const CollectionViewLayoutAttributes& o) const
{
    return indexPath_ == o.indexPath_ && category_ == o.category_ && kind_ == o.kind_ && center_ == o.center_
        && size_ == o.size_ && transform_ == o.transform_ && alpha_ == o.alpha_ && zIndex_ == o.zIndex_
        && hidden_ == o.hidden_;
}

void CollectionViewLayoutAttributes::setCell(const IndexPath& path)
{
    category_ = CollectionElementCategory::Cell;
    // A null kind is what marks a cell in description, so reused attributes must drop their old
    // one.
    kind_ = QString();
    indexPath_ = path;
}

void CollectionViewLayoutAttributes::setSupplementaryView(const QString& kind, const IndexPath& path)
{
    category_ = CollectionElementCategory::SupplementaryView;
    kind_ = kind;
    indexPath_ = path;
}

void CollectionViewLayoutAttributes::setFrame(const Rect& frame)
{
    const Rect f = frame.standardized();
    size_ = f.size;
    // A frame at (10, 20) sized 100 by 50 gives the center (60, 45); frame() subtracts half the
    // size to get back.
    center_ = Point(f.midX(), f.midY());
}

QString CollectionViewLayoutAttributes::description() const
{
    const Rect f = frame();
    // Each later arg fills the lowest-numbered marker left, so the calls must follow the order of
    // the markers.
    return QStringLiteral("<%1 %2 %3 frame (%4 %5; %6 %7)%8>")
        .arg(className(), kind_.isNull() ? QStringLiteral("cell") : kind_, indexPath_.description())
        .arg(f.minX())
        .arg(f.minY())
        .arg(f.width())
        .arg(f.height())
        .arg(hidden_ ? QStringLiteral(" hidden") : QString());
}

} // namespace platform
