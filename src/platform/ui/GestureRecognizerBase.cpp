/*
 * Keeps the attached view as a plain pointer and calls didMoveToView only when that pointer really
 * changes.
 */
#include "platform/ui/GestureRecognizerBase.h"

namespace platform {

GestureRecognizerBase::GestureRecognizerBase() = default;
GestureRecognizerBase::~GestureRecognizerBase() = default;

void GestureRecognizerBase::setView(View* view)
{
    if (view_ == view)
        return;
    view_ = view;
    didMoveToView(view);
}

} // namespace platform
