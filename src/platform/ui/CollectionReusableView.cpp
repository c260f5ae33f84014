/*
 * Defines the constructor, which passes its frame to View, and the destructor.
 */
#include "platform/ui/CollectionReusableView.h"

namespace platform {

CollectionReusableView::CollectionReusableView(const Rect& frame)
    : View(frame)
{
}

CollectionReusableView::~CollectionReusableView() = default;

} // namespace platform
