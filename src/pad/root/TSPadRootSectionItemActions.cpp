#include "pad/root/TSPadRootSectionItemActions.h"

#include "model/TSSectionLink.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadRootViewController.h"
#include "toc/TSSectionCoverItemView.h"
#include "toc/TSSectionGroupItemView.h"

namespace {

// The grid page an item view sits on, or null when it sits on none.
TSGridView* gridOf(TSItemView* view)
{
    for (platform::View* v = view ? view->superview() : nullptr; v; v = v->superview())
        if (auto* grid = dynamic_cast<TSGridView*>(v))
            return grid;
    return nullptr;
}

} // namespace

void TSPadRootSectionItemActions::installOn(TSPadRootViewController& root)
{
    root.handle(kTSItemViewDidTapSectionCoverItemView, [](TSItemView* view) {
        if (auto* grid = gridOf(view))
            grid->itemViewDidTapSectionCoverItemView(*view);
    });
    root.handle(kTSItemViewDidTapShowSidebar, [](TSItemView* view) {
        if (auto* grid = gridOf(view))
            grid->itemViewDidTapShowSidebar(*view);
    });
    root.handle(
        kTSItemViewDidTapShowProfileSection, [](TSItemView* view, std::shared_ptr<TSSectionLink> link) {
            if (auto* grid = gridOf(view); grid && link)
                grid->itemViewDidTapShowProfileSection(*view, link);
        });
}
