#include "TSNanoTimelineItemView.h"

#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineItemViewDelegate.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"

#include "foundation/TSColorPalette.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
constexpr platform::GestureAction kNanoItemViewTap { "handleTap:" };
} // namespace

TSNanoTimelineItemView::TSNanoTimelineItemView()
{
    setBackgroundColor(preferredBackgroundColor());
    handle(kNanoItemViewTap, [this](platform::GestureRecognizer& recognizer) {
        if (recognizer.state() == platform::GestureRecognizerState::Ended)
            handleTapAt(recognizer.locationInView(this));
    });
}

void TSNanoTimelineItemView::didMoveToSuperview()
{
    TSView::didMoveToSuperview();
    if (tapRecognizer_ || !superview())
        return;
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    tapRecognizer_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kNanoItemViewTap);
    addGestureRecognizer(tapRecognizer_);
}

TSNanoTimelineItemView::~TSNanoTimelineItemView() = default;

void TSNanoTimelineItemView::setItem(std::shared_ptr<TSItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    item_ = std::move(item);
    forceSetNeedsLayout();
}

void TSNanoTimelineItemView::setFeed(std::shared_ptr<TSFeed> feed)
{
    feed_ = std::move(feed);
}

void TSNanoTimelineItemView::setFullPage(bool fullPage)
{
    if (fullPage == fullPage_)
        return;
    fullPage_ = fullPage;
    forceSetNeedsLayout();
}

void TSNanoTimelineItemView::setEnumerationIndex(std::int32_t index)
{
    if (index == enumerationIndex_)
        return;
    enumerationIndex_ = index;
    forceSetNeedsLayout();
}

platform::Color TSNanoTimelineItemView::preferredBackgroundColor() const
{
    return TSColorPalette::socialBoxBackgroundColor();
}

bool TSNanoTimelineItemView::shouldShowImageFullBleed(const std::shared_ptr<TSRemoteImage>& image,
    const platform::Rect& rect, const std::shared_ptr<TSSection>&)
{
    // A picture runs under the header only when it is wide enough to fill the frame's width without
    // being blown up.
    if (!image || rect.size.width <= 0)
        return false;
    const platform::Size size = image->originalSize();
    return size.width >= rect.size.width && size.height >= rect.size.height * 0.5f;
}

float TSNanoTimelineItemView::headerOverlapHeight() const
{
    auto d = delegate();
    return d ? d->parentHeaderViewOverlapHeightForTimelineItemView(*const_cast<TSNanoTimelineItemView*>(this))
             : 0;
}

void TSNanoTimelineItemView::handleTap()
{
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTap(*this);
}

void TSNanoTimelineItemView::handleTapAt(platform::Point)
{
    handleTap();
}

void TSNanoTimelineItemView::footerViewDidTapAuthorView(
    TSNanoTimelineFooterView&, TSAvatarView*, const std::shared_ptr<TSItem>& authorItem)
{
    ts_onResponderChain(this, kTSShowSectionForAuthorOfItem, authorItem);
}

void TSNanoTimelineItemView::footerViewDidTapToShowSocialCardForItem(
    TSNanoTimelineFooterView&, const std::shared_ptr<TSItem>& item)
{
    ts_onResponderChain(this, kTSNanoShowSocialCardForItem, item);
}

void TSNanoTimelineItemView::forceSetNeedsLayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}
