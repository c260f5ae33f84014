/*
 * Finds the grid page above an item view and hands it the view's cover tap, sidebar request or
 * profile request; a view on no grid page has its request dropped.
 */
#include "pad/root/TSPadRootSectionItemActions.h"

#include "model/TSSectionLink.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/pages/TSSectionCoverItemView.h"
#include "pad/pages/TSSectionGroupItemView.h"
#include "pad/root/TSPadRootViewController.h"

namespace {

// The grid page an item view sits on, or null when it sits on none.
TSGridView* gridOf(TSItemView* view)
{
    // The walk starts at the parent and stops at the first match, so the nearest enclosing grid
    // wins.
    for (platform::View* v = view ? view->superview() : nullptr; v; v = v->superview())
        if (auto* grid = dynamic_cast<TSGridView*>(v))
            return grid;
    return nullptr;
}

} // namespace

void TSPadRootSectionItemActions::didTapSectionCoverItemView(TSItemView* view)
{
    if (auto* grid = gridOf(view))
        grid->itemViewDidTapSectionCoverItemView(*view);
}

void TSPadRootSectionItemActions::didTapShowSidebar(TSItemView* view)
{
    if (auto* grid = gridOf(view))
        grid->itemViewDidTapShowSidebar(*view);
}

void TSPadRootSectionItemActions::didTapShowProfileSection(
    TSItemView* view, const std::shared_ptr<TSSectionLink>& link)
{
    // A null link is dropped here, so the grid is never asked to open one.
    if (auto* grid = gridOf(view); grid && link)
        grid->itemViewDidTapShowProfileSection(*view, link);
}
