/*
 * Lays out one summary per page item in a column, with thin separators between them. The setters
 * only record new state: changed items or another feed discard the built views, and the next
 * layout pass makes them again. Each pass then places the summaries from the top down, sets the
 * separators from the summaries' final frames, and last shifts everything if the column is
 * bottom-aligned. Taps in a summary come back here as its delegate and go on to this view's own
 * delegate.
 */
#include "pad/items/TSPageSummaryView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "model/TSItem.h"
#include "platform/base/ThreadCheck.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {

// Half a point on a denser screen, which at scale 2 is one physical pixel; a full point at scale
// 1.
float separatorThickness()
{
    return TSMainScreenScale() > 1.5f ? 0.5f : 1.0f;
}

bool sameItems(const std::vector<std::shared_ptr<TSItem>>& a, const std::vector<std::shared_ptr<TSItem>>& b)
{
    // The four-iterator form also compares lengths, so a list that is merely a prefix of the other
    // differs. Two nulls match, a null and an item do not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const auto& x, const auto& y) { return x == y || (x && y && x->isEqual(*y)); });
}

} // namespace

TSPageSummaryView::TSPageSummaryView(const Rect& frame)
    : TSView(frame)
{
}

TSPageSummaryView::~TSPageSummaryView() = default;

platform::Color TSPageSummaryView::summarySeparatorColor()
{
    return TSColorPalette::pageSummarySeparatorColor();
}

void TSPageSummaryView::setPageItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    TS_ASSERT_MAIN_THREAD();
    if (sameItems(items, pageItems_))
        return;
    pageItems_ = items;
    dropSummaries();
}

void TSPageSummaryView::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (feed == feed_)
        return;
    feed_ = feed;
    // Who shared an item depends on the feed it is read in.
    dropSummaries();
}

void TSPageSummaryView::setShouldBottomAlign(bool bottom)
{
    if (bottom == shouldBottomAlign_)
        return;
    // Only positions change, so the built summaries are kept.
    shouldBottomAlign_ = bottom;
    setNeedsLayout();
}

void TSPageSummaryView::dropSummaries()
{
    // Before the first build there are no views to remove, and the build will read the items and
    // feed as they then stand.
    if (!built_)
        return;
    for (const auto& view : itemSummaryViews_)
        view->removeFromSuperview();
    for (const auto& view : summarySeparatorViews_)
        view->removeFromSuperview();
    itemSummaryViews_.clear();
    summarySeparatorViews_.clear();
    built_ = false;
    setNeedsLayout();
}

Rect TSPageSummaryView::contentFrame() const
{
    const Rect b = bounds();
    return Rect(b.origin.x + 4, b.origin.y, b.size.width - 8, b.size.height - 10);
}

void TSPageSummaryView::layoutSubviews()
{
    TSView::layoutSubviews();
    if (!built_) {
        // Set even when there are no items, so an empty page counts as built and items given later
        // go through dropSummaries, which asks for a new layout.
        built_ = true;
        const auto self = std::static_pointer_cast<TSPageSummaryView>(
            sharedFrom(static_cast<platform::Responder*>(this)));
        for (std::size_t i = 0; i < pageItems_.size(); ++i) {
            auto summary = std::make_shared<TSItemSummaryView>();
            summary->setFeed(feed_);
            summary->setItem(pageItems_[i]);
            summary->setShowsNumber(true);
            summary->setDisplayedNumber(std::uint32_t(i + 1));
            summary->setDelegate(self);
            summary->setBackgroundColor(backgroundColor());
            addSubview(summary);
            itemSummaryViews_.push_back(summary);
        }
        // Written as i + 1 < size because size - 1 would wrap around for an empty list. Three
        // items get two separators.
        for (std::size_t i = 0; i + 1 < pageItems_.size(); ++i) {
            auto separator = std::make_shared<platform::View>(Rect(0, 0, 0, separatorThickness()));
            separator->setBackgroundColor(summarySeparatorColor());
            addSubview(separator);
            summarySeparatorViews_.push_back(separator);
        }
    }

    const Rect content = contentFrame();
    const bool portrait = TSSizeIsPortrait(content);
    float columnX = content.origin.x;
    float columnWidth = content.size.width;
    if (!portrait) {
        // In a wide box the summaries use the left three quarters.
        columnX = content.origin.x + 3;
        // Bounds 800 wide give a content box from 4 to 796; the column then starts at 7 and is
        // floor(0.75 × 789) = 591 wide.
        columnWidth = std::floor(0.75f * (content.maxX() - columnX));
    }
    const float gap = portrait ? 30 : 20;
    // Tested on the content box, which is 10 shorter than the bounds, so the view must be at least
    // 610 high.
    const bool tall = content.size.height >= kTallColumnHeight;

    float y = content.origin.y;
    float rightmost = 0;
    for (const auto& summary : itemSummaryViews_) {
        // The page may change its colour (dark style) after the summaries were made.
        summary->setBackgroundColor(backgroundColor());
        summary->setItemTitleMaxNumberOfLines(tall ? 3 : 1);
        summary->setSharedByLabelMaxNumberOfLines(tall ? 2 : 1);
        summary->setSubtitleLabelMaxNumberOfLines(tall ? 2 : 1);
        summary->setFlippedByLabelMaxNumberOfLines(tall ? 2 : 1);
        summary->setAvatarPosition(tall ? TSItemSummaryView::kAvatarBelow : TSItemSummaryView::kAvatarLeft);
        // The line limits and avatar position must be set before this, as they decide the height
        // that the next summary's y is derived from.
        sizeToFitInWidth(summary.get(), columnWidth);
        setFrameOrigin(summary.get(), platform::Point(columnX, y));
        rightmost = std::max(rightmost, summary->frame().maxX());
        y = summary->frame().maxY() + gap;
    }
    for (std::size_t i = 0; i < summarySeparatorViews_.size(); ++i) {
        if (i >= itemSummaryViews_.size())
            continue;
        const auto& separator = summarySeparatorViews_[i];
        // In a wide box a separator reaches as far as the widest summary, but covers at least a
        // third of the column: 197 for a column of 591. This needs rightmost from the finished
        // loop above.
        const float width
            = portrait ? columnWidth : std::max(std::floor(columnWidth / 3), rightmost - columnX);
        separator->setFrame(Rect(columnX, itemSummaryViews_[i]->frame().maxY() + std::floor(gap / 2), width,
            separator->frame().size.height));
    }
    // The loops above have just reset every summary and separator to its top-aligned place, so the
    // shift does not add up over repeated passes. With the content ending at 690 and the last
    // summary at 500, all move down 190. A column taller than the box gets a negative shift and
    // runs out at the top instead.
    if (shouldBottomAlign_ && !itemSummaryViews_.empty()) {
        const float shift = content.maxY() - itemSummaryViews_.back()->frame().maxY();
        for (const auto& view : subviews()) {
            Rect f = view->frame();
            f.origin.y += shift;
            view->setFrame(f);
        }
    }
}

void TSPageSummaryView::itemSummaryViewDidTapSocialAttributionView(
    TSItemSummaryView&, platform::View& tappedView, const std::shared_ptr<TSItem>& item)
{
    if (const auto d = delegate())
        d->pageSummaryViewDidTapSocialAttributionView(*this, tappedView, item);
}
