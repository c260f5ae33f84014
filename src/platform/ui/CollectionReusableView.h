#pragma once

#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/View.h"

#include <QtCore/QString>

#include <memory>

namespace platform {

// A view that a collection view places by layout attributes and hands out again by reuse
// identifier: the base of cells and of supplementary views (section headers and footers).
class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(const Rect& frame = Rect());
    ~CollectionReusableView() override;

    const QString& reuseIdentifier() const { return reuseIdentifier_; }
    // Called before the view is handed out again; subclasses clear their content here.
    virtual void prepareForReuse() { }
    // Called with the attributes each time the collection view places the view (after it set the
    // view's center, size, transform, alpha, hidden flag and depth from them); subclasses read
    // their own attributes' fields here.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& /*attributes*/) { }

private:
    friend class CollectionView;
    QString reuseIdentifier_;
};

} // namespace platform
