// TSNanoTimelineViewController: a long press on a page, and the actions it offers.
#include "TSNanoTimelineViewController.h"

#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineGridView.h"
#include "TSNanoTimelineInterstitialPageView.h"
#include "TSNanoTimelineItemView.h"
#include "TSNanoTimelineSectionCoverView.h"
#include "items/TSNanoMiniSocialButtons.h"
#include "items/TSNanoTimelineFooterView.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSTopicButton.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "platform/ui/LongPressGestureRecognizer.h"

#include <algorithm>

namespace {

constexpr platform::GestureAction kTimelineLongPress { "handleLongPress:" };
constexpr double kTimelineLongPressDuration = 0.75;

} // namespace

void TSNanoTimelineViewController::installLongPressRecognizer()
{
    if (longPressRecognizer_)
        return;
    auto press = std::make_shared<platform::LongPressGestureRecognizer>();
    press->setMinimumPressDuration(kTimelineLongPressDuration);
    handle(kTimelineLongPress, [this](platform::GestureRecognizer& recognizer) {
        // Once, as the press is recognised.
        if (recognizer.state() == platform::GestureRecognizerState::Began && isViewLoaded())
            handleLongPressAt(recognizer.locationInView(view().get()));
    });
    press->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kTimelineLongPress);
    view()->addGestureRecognizer(press);
    longPressRecognizer_ = press;
}

platform::Rect TSNanoTimelineViewController::longPressAnchorRect(platform::Point point)
{
    return platform::Rect(point.x - 22, point.y - 22, 45, 45);
}

void TSNanoTimelineViewController::handleLongPressAt(platform::Point point)
{
    if (!isViewLoaded())
        return;
    auto self = sharedFrom(this);
    auto root = view();
    platform::View* hit = root->hitTest(point, nullptr);
    if (!hit)
        return;
    auto* itemView = nearestAncestorViewOfClass<TSNanoTimelineItemView>(hit);
    auto* footer = nearestAncestorViewOfClass<TSNanoTimelineFooterView>(hit);
    auto* cover = nearestAncestorViewOfClass<TSNanoTimelineInterstitialPageView>(hit);
    const bool onButton = nearestAncestorViewOfClass<TSTopicButton>(hit)
        || nearestAncestorViewOfClass<TSNanoMiniSocialButtons>(hit);
    const bool removed = itemView && itemView->item()
        && std::find(removedItems_.begin(), removedItems_.end(), itemView->item()) != removedItems_.end();
    const bool itemResponds = itemView && !removed && itemView->shouldRespondToLongPress() && !onButton;
    const bool overCover = cover && cover->isPointOverContent(cover->convertPointFromView(point, root.get()));
    if (!overCover && !itemResponds)
        return;
    const platform::Rect rect = longPressAnchorRect(point);
    if (itemView && dynamic_cast<TSNanoTimelineSectionCoverView*>(itemView)) {
        auto section = selectedFeed_ ? selectedFeed_->section() : nullptr;
        if (section)
            ts_onResponderChain(this, kTSShowSectionActionsForSection, section, rect, root.get(), true);
        return;
    }
    if (auto author = footer ? footer->authoredItemToDisplayForTapOnSubview(hit) : nullptr) {
        // The author's popover, which the root shows and whose choice it carries out.
        ts_onResponderChain(this, kTSDisplayAuthorPopoverForTappedView, hit, author);
        return;
    }
    std::shared_ptr<TSItem> item = cover && cover->coverItem()
        ? std::static_pointer_cast<TSItem>(cover->coverItem())
        : (itemView ? itemView->item() : nullptr);
    if (item)
        ts_onResponderChain(this, kTSShowActionsForItem, item, rect, root.get());
}
