/*
 * Passes the frame to the base view, with no further setup.
 */
#include "pad/items/TSPageView.h"

#include "layout/TSPage.h"

TSPageView::TSPageView(const platform::Rect& frame)
    : TSView(frame)
{
}

TSPageView::~TSPageView() = default;
