/*
 * Hosts a box of suggested people inside an item view and passes its taps on. Layout builds the
 * inner view once, names this view its delegate, and then hands it the section group of the
 * current item. The inner view's two callbacks leave by different routes: a chosen section goes up
 * the responder chain, while a request for friends goes straight to the enclosing grid.
 */
#include "pad/items/TSSuggestedFollowsItemView.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "model/TSSectionGroupItem.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemViewFactory.h"

TSSuggestedFollowsItemView::TSSuggestedFollowsItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
}

TSSuggestedFollowsItemView::~TSSuggestedFollowsItemView() = default;

void TSSuggestedFollowsItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSSuggestedFollowsItemView"),
        [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSSuggestedFollowsItemView>(frame);
        });
}

std::shared_ptr<TSSectionGroup> TSSuggestedFollowsItemView::pageboxGroup() const
{
    // Null both when there is no item and when the item is not a section group, so callers must
    // allow for null.
    const auto groupItem = std::dynamic_pointer_cast<TSSectionGroupItem>(item());
    return groupItem ? groupItem->sectionGroup() : nullptr;
}

void TSSuggestedFollowsItemView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    if (!suggestedFollowsView_) {
        suggestedFollowsView_ = std::make_shared<TSSuggestedFollowsView>();
        // The delegate needs a shared pointer to this view, which cannot be had while the
        // constructor runs, so the inner view is made at first layout.
        suggestedFollowsView_->setDelegate(std::static_pointer_cast<TSSuggestedFollowsViewDelegate>(
            std::static_pointer_cast<TSSuggestedFollowsItemView>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        addSubview(suggestedFollowsView_);
    }
    // Repeated on each layout, so a changed item, colour or frame reaches the existing inner view.
    suggestedFollowsView_->setBackgroundColor(backgroundColor());
    suggestedFollowsView_->setPageboxGroup(pageboxGroup());
    suggestedFollowsView_->setFrame(contentFrame());
}

void TSSuggestedFollowsItemView::suggestedFriendsViewDidSelectSection(
    TSSuggestedFollowsView&, const std::shared_ptr<TSSection>& section)
{
    ts_onResponderChain(this, kTSItemViewDidTapShowSection, section);
}

void TSSuggestedFollowsItemView::suggestedFriendsViewDidTapFindFriends(TSSuggestedFollowsView&)
{
    // Finding friends is the page's to open; a box on no page has nobody to ask.
    for (platform::View* view = superview(); view; view = view->superview())
        if (auto* grid = dynamic_cast<TSGridView*>(view)) {
            // The nearest enclosing grid takes the request, and the return keeps any outer grid
            // from receiving it too.
            grid->itemViewDidTapShowFriends(*this);
            return;
        }
}
