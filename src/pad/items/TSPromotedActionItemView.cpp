/*
 * Shows a promoted action and passes its button tap outward. Each layout pass gives the placing
 * helper the content frame, the item and this object as delegate; the tap comes back through that
 * delegate interface and goes on to the item view's own delegate.
 */
#include "pad/items/TSPromotedActionItemView.h"

#include "model/TSPromotedActionItem.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSItemViewFactory.h"

TSPromotedActionItemView::TSPromotedActionItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
}

TSPromotedActionItemView::~TSPromotedActionItemView() = default;

void TSPromotedActionItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSPromotedActionItemView"),
        [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSPromotedActionItemView>(frame);
        });
}

std::shared_ptr<TSPromotedActionItem> TSPromotedActionItemView::promotedActionItem() const
{
    return std::dynamic_pointer_cast<TSPromotedActionItem>(item());
}

void TSPromotedActionItemView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    TSPromotedActionView::placeInItemView(promotedActionView_, *this, contentFrame(), promotedActionItem(),
        std::dynamic_pointer_cast<TSPromotedActionViewDelegate>(sharedFrom(this)));
}

void TSPromotedActionItemView::promotedActionViewDidTapActionButton(TSPromotedActionView&)
{
    // The strong reference keeps this view alive until the method returns, even if the delegate
    // lets go of it while handling the tap.
    auto self = sharedFrom(this);
    const auto item = promotedActionItem();
    if (const auto owner = delegate(); owner && item)
        owner->itemViewDidTapPromotedActionButtonForItem(*this, item);
}
