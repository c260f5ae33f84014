#include "flip/TSFlipContainerView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cmath>

using namespace platform;

TSFlipContainerViewDelegate::~TSFlipContainerViewDelegate() = default;

std::shared_ptr<TSFlipContainerView> TSFlipContainerView::create(const Rect& frame)
{
    return std::make_shared<TSFlipContainerView>(frame);
}

void TSFlipContainerView::layoutSubviews()
{
    View::layoutSubviews();
    // The middle of the view in its own coordinates, where the folds' hinge lies: the view's
    // center is in its superview's, and would shift the folds by the view's origin.
    const Rect b = bounds();
    if (transformLayer_)
        transformLayer_->setPosition(Point(b.midX(), b.midY()));
}

bool TSFlipContainerView::pointInside(Point point, const Event* event) const
{
    if (View::pointInside(point, event))
        return true;
    // Touches where the status bar would be, above the page, still turn it: the extra height is
    // how far the screen, in the root view's orientation, reaches beyond the view.
    Window* w = window();
    if (!w)
        return false;
    Rect screen = Screen::mainScreen().bounds();
    if (auto root = w->rootView())
        screen = root->transform().apply(screen);
    const Rect b = bounds();
    const float extra = std::fabs(screen.size.height) - b.size.height;
    if (extra <= 0)
        return false;
    const Rect extended(b.origin.x, b.origin.y - extra, b.size.width, b.size.height + extra);
    return extended.contains(point);
}

bool TSFlipContainerView::accessibilityScroll(std::int32_t direction)
{
    auto d = delegate();
    return d ? d->flipContainerViewAccessibilityScroll(*this, direction) : false;
}
