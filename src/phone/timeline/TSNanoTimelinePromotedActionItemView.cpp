#include "TSNanoTimelinePromotedActionItemView.h"

#include "TSNanoOutsideLinks.h"

#include "ads/TSAdManaging.h"
#include "model/TSPromotedActionItem.h"

TSNanoTimelinePromotedActionItemView::TSNanoTimelinePromotedActionItemView() = default;

TSNanoTimelinePromotedActionItemView::~TSNanoTimelinePromotedActionItemView() = default;

std::shared_ptr<TSPromotedActionItem> TSNanoTimelinePromotedActionItemView::promotedActionItem() const
{
    return std::dynamic_pointer_cast<TSPromotedActionItem>(item());
}

void TSNanoTimelinePromotedActionItemView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    if (!promotedActionView_) {
        promotedActionView_ = std::make_shared<TSPromotedActionView>();
        addSubview(promotedActionView_);
    }
    const platform::Rect content = itemContentFrame();
    const platform::Rect b = bounds();
    promotedActionView_->setPromotedActionItem(promotedActionItem());
    promotedActionView_->setDelegate(
        std::dynamic_pointer_cast<TSPromotedActionViewDelegate>(sharedFrom(this)));
    promotedActionView_->setBackgroundColor(backgroundColor());
    promotedActionView_->setFrame(content);
    promotedActionView_->setHorizontalFullBleedImageOutsets(
        platform::EdgeInsets(0, content.origin.x, 0, b.maxX() - content.maxX()));
}

void TSNanoTimelinePromotedActionItemView::promotedActionViewDidTapActionButton(TSPromotedActionView&)
{
    auto self = sharedFrom(this);
    auto item = promotedActionItem();
    if (!item)
        return;
    if (const auto manager = TSAdManaging::shared())
        manager->tryLogPromotedContentClickForItem(item);
    const platform::URL url(item->actionURLString());
    if (url.isValid())
        TSNanoOpenOutsideLink(*this, url, QStringLiteral("a promoted action's"));
}
