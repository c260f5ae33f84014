/*
 * Supplies the halves of a blank page, building a new opaque white view at each call and keeping
 * none.
 */
#include "flip/TSFlipBlankView.h"

using namespace platform;

namespace {

std::shared_ptr<View> whiteHalf()
{
    auto view = View::create();
    view->setBackgroundColor(Color::white(1, 1));
    return view;
}

} // namespace

std::shared_ptr<View> TSFlipBlankView::topHalfView()
{
    return whiteHalf();
}

std::shared_ptr<View> TSFlipBlankView::bottomHalfView()
{
    return whiteHalf();
}
