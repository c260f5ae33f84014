// TSGridView: selection into the detail and back, page turns and read marking.

#include "foundation/CollectionUtility.h"
#include "foundation/ObjectUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "pad/items/TSGridScrubber.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "ui/TSButton.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>

using platform::Rect;

namespace {

// The same action value registers the handler, schedules the delayed call and cancels it, so all
// three must use this constant.
constexpr platform::Action<void()> kTryMarkingAllItemsOnPageAsRead { "tryMarkingAllItemsOnPageAsRead" };
constexpr platform::Action<void()> kTryShowHint { "tryShowHint" };

// Must run before either action is scheduled. Both handlers are added together, so finding the
// first one means both are there; a further handler belongs inside the same block. Repeated calls
// change nothing.
void registerSelectionHandlers(TSGridView& grid)
{
    if (!grid.handles(kTryMarkingAllItemsOnPageAsRead)) {
        grid.handle(kTryMarkingAllItemsOnPageAsRead, [&grid] { grid.tryMarkingAllItemsOnPageAsRead(); });
        grid.handle(kTryShowHint, [&grid] { grid.tryShowHint(); });
    }
}

} // namespace

// The animated selection, with usage logging. The comparison is made before the call because
// selectedView_ changes inside it. With A selected, asking for A again gives changed == false;
// asking for B and being refused leaves selectedView_ at A, which is not B. Neither is logged. A
// deselection is logged with a null item.
void TSGridView::setSelectedView(const std::shared_ptr<TSItemView>& view)
{
    const bool changed = view != selectedView_;
    setSelectedView(view, true);
    // The enter event belongs to a selection that happened: a refused or repeated request records
    // nothing.
    if (selectedView_ == view && changed)
        logItemEnterEvent(view ? view->item() : nullptr);
}

void TSGridView::logItemEnterEvent(const std::shared_ptr<TSItem>& item)
{
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logAndSendEnterEventWithIdentifier(QStringLiteral("item"), item, feed_, true);
}

// Does the actual switch; a null view means deselect. The checks come first, so a refusal leaves
// the selection as it was. Then the old view is released, the new one is set up, and layout and
// accessibility follow.
void TSGridView::setSelectedView(const std::shared_ptr<TSItemView>& view, bool animated,
    const std::shared_ptr<platform::Object>& itemViewEventToRestore)
{
    TS_ASSERT_MAIN_THREAD();
    // A repeated or impossible selection still asks for a layout of the items, but skips the
    // delegate and all state changes.
    if (view == selectedView_ || (view && !view->canSelect())) {
        setNeedsLayoutAllItems(false);
        return;
    }
    // The delegate and the views are called from here on, and one of them could drop the last
    // outside reference to the grid.
    auto self = sharedFrom(this);
    if (auto d = delegate(); d && !d->gridViewShouldSelectItemView(*this, view.get()))
        return;

    // A copy, not a reference: the old view may be erased from viewsForItems_ and is replaced in
    // selectedView_ below, yet it is still used after both.
    const auto old = selectedView_;
    if (animated)
        animatedDeselectingView_ = old;
    // The map is searched by view because its keys are items. erase returns the next valid
    // iterator, so the loop advances by itself only when nothing was erased.
    if (old && isSectionCover()) {
        // A cover story's detail is thrown away on a cover page; the page makes it anew.
        for (auto it = viewsForItems_.begin(); it != viewsForItems_.end();) {
            if (it->second == old)
                it = viewsForItems_.erase(it);
            else
                ++it;
        }
        old->removeFromSuperview();
    }
    if (old) {
        old->setSelected(false);
        old->gridViewDidSetSelected(false);
    }

    // Assigned after the old view has been told, so during its callbacks selectedView_ still names
    // the old view.
    selectedView_ = view;
    // The selected view is never also on deck.
    if (view && view == onDeckView_)
        onDeckView_.reset();
    if (view) {
        // Restored before the view is told it is selected, so the earlier event is already in
        // place at that moment.
        if (itemViewEventToRestore)
            TSGridItemViewHooks::of(*view).setSelectedViewEventV2(itemViewEventToRestore);
        view->setSelected(true);
        view->gridViewDidSetSelected(true);
    }

    // With an item open, only that item's images animate. With none open, those of all existing
    // views do.
    for (const auto& other : existingItemViews()) {
        if (!view || other == view)
            TSGridItemViewHooks::of(*other).startAnimatingImageViews();
        else
            TSGridItemViewHooks::of(*other).stopAnimatingImageViews();
    }
    // Nothing stays on deck without a selection. selectedView_ is already null here, so
    // setOnDeckView sends the waiting view back to its place on the page.
    if (!view)
        setOnDeckView(nullptr);
    if (old)
        setNeedsLayoutAllItems(false);

    if (animated)
        layoutAnimatedWithID(kSelectItemAnimation, view ? kSelectDuration : kDeselectDuration);
    else
        setNeedsLayout();

    updateGestureRecognizers();
    // While an item is open the page's header and footer buttons are out of the screen reader's way.
    const bool pageElements = !view;
    for (const auto& button : { reloadButton_, composeButton_, playbackButton_ })
        if (button)
            button->setIsAccessibilityElement(pageElements);
    if (headerView_)
        headerView_->setIsAccessibilityElement(pageElements);
    // The detail replaced the page, or the page came back: the screen reader starts over.
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::ScreenChanged);

    // Told last, when the selection, the on-deck view and the accessibility flags already have
    // their new values.
    if (auto d = delegate())
        d->gridViewDidSelectItemView(*this, view.get(), animated);
}

// Selects without animation and without the enter event, which only the one-argument
// setSelectedView logs. If viewForItem finds no view, the null result acts as a deselection.
void TSGridView::selectItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<platform::Object>& itemViewEventToRestore)
{
    setSelectedView(viewForItem(item), false, itemViewEventToRestore);
}

// Holds one view ready in the selected state and at the selected item's frame, beneath the open
// one. Passing null clears it.
void TSGridView::setOnDeckView(const std::shared_ptr<TSItemView>& view)
{
    if (view == onDeckView_)
        return;
    // The earlier setting is saved and put back at the end, so a caller that had already turned
    // animations off keeps them off. A new early return below this line would have to restore it
    // too.
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);

    // The previous view goes back to its page frame, unless it has become the selected view, which
    // must not be deselected here.
    if (onDeckView_ && onDeckView_ != selectedView_) {
        auto previous = onDeckView_;
        // Cleared before the layout calls, so the view no longer counts as on deck while it gets
        // its page frame.
        onDeckView_.reset();
        previous->setSelected(false);
        layoutUnselectedItemView(*previous);
        forceLayoutImmediately(previous.get());
    }
    // The selected view, or one that cannot stay on deck, is turned into null. Such a request
    // still removes the previous view.
    onDeckView_
        = view && view != selectedView_ && TSGridItemViewHooks::of(*view).canStayOnDeck() ? view : nullptr;
    if (onDeckView_) {
        onDeckView_->setSelected(true);
        layoutOnDeckViewFrame();
        // Placing it below works only if the selected view is a direct subview of the grid;
        // otherwise the new view is simply added.
        if (selectedView_ && selectedView_->superview() == this)
            insertSubviewBelow(onDeckView_, selectedView_.get());
        else
            addSubview(onDeckView_);
    } else if (auto d = delegate()) {
        // Also reached when a view was asked for but turned down above, not only when null was
        // passed.
        d->gridViewDidRemoveOnDeckView(*this);
    }
    platform::View::setAnimationsEnabled(enabled);
}

void TSGridView::layoutOnDeckViewFrame()
{
    if (onDeckView_)
        onDeckView_->setFrame(selectedItemFrame());
}

// Created on first use. Its alpha matches the selection at that moment; later calls return the
// same view and do not adjust it.
const std::shared_ptr<platform::View>& TSGridView::grayOverlayView()
{
    if (!grayOverlayView_) {
        grayOverlayView_ = std::make_shared<platform::View>(bounds());
        grayOverlayView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        grayOverlayView_->setBackgroundColor(platform::Color::white(0));
        grayOverlayView_->setOpaque(false);
        grayOverlayView_->setAlpha(selectedView_ ? kGrayOverlayAlpha : 0);
        addSubview(grayOverlayView_);
    }
    return grayOverlayView_;
}

bool TSGridView::allItemsOnPageAreEnumerated()
{
    const auto views = allItemViews();
    // all_of is true for an empty range, so an empty page has to be ruled out separately.
    if (views.empty())
        return false;
    // An index of 0 means not enumerated. Posts with 1, 2 and 3 pass; with 1, 2 and 0 the whole
    // page falls back to ordering by position.
    return std::all_of(views.begin(), views.end(), [](const std::shared_ptr<TSItemView>& view) {
        return TSGridItemViewIsKind(*view, TSGridItemViewKind::Post)
            && TSGridItemViewHooks::of(*view).enumerationIndex() != 0;
    });
}

// The order behind firstView, lastView, nextView and previousView. It is computed once and kept
// until it is dropped. The result is a reference into that cache, so it should not be held across
// a layout change.
const std::vector<std::shared_ptr<TSItemView>>& TSGridView::viewsOrderedForFlipping()
{
    // Computing the frames drops the order, so they come first.
    const TSFramesForViews& frames = framesForViews();
    if (viewsOrderedForFlipping_)
        return *viewsOrderedForFlipping_;

    std::vector<std::shared_ptr<TSItemView>> order = allItemViews();
    // Enumerated posts sort by number, so 3, 1, 2 becomes 1, 2, 3. Views that cannot be selected
    // are not filtered out in this branch.
    if (allItemsOnPageAreEnumerated()) {
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return TSGridItemViewHooks::of(*a).enumerationIndex()
                < TSGridItemViewHooks::of(*b).enumerationIndex();
        });
    } else {
        // Reading order by the views' boxes, top to bottom, then left to right. Views that share a
        // box all stay reachable, in page order.
        std::erase_if(order, [](const std::shared_ptr<TSItemView>& view) { return !view->canSelect(); });
        auto frameOf = [&frames](const std::shared_ptr<TSItemView>& view) {
            const auto found = frames.find(view.get());
            return found != frames.end() ? found->second : Rect();
        };
        // Tops must be exactly equal to count as one row. Boxes at (300, 100) and (0, 100) swap,
        // but one at (0, 101) comes after both although it is further left.
        std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
            const Rect fa = frameOf(a), fb = frameOf(b);
            if (CGRectFrameOriginY(fa) != CGRectFrameOriginY(fb))
                return CGRectFrameOriginY(fa) < CGRectFrameOriginY(fb);
            return CGRectFrameOriginX(fa) < CGRectFrameOriginX(fb);
        });
    }
    viewsOrderedForFlipping_ = std::move(order);
    return *viewsOrderedForFlipping_;
}

std::shared_ptr<TSItemView> TSGridView::firstView()
{
    const auto& order = viewsOrderedForFlipping();
    return order.empty() ? nullptr : order.front();
}

std::shared_ptr<TSItemView> TSGridView::lastView()
{
    const auto& order = viewsOrderedForFlipping();
    return order.empty() ? nullptr : order.back();
}

// Without a selection there is no position to step from, so the result is null.
std::shared_ptr<TSItemView> TSGridView::nextView()
{
    if (!selectedView_)
        return nullptr;
    return objectAfter(viewsOrderedForFlipping(), selectedView_);
}

std::shared_ptr<TSItemView> TSGridView::previousView()
{
    if (!selectedView_)
        return nullptr;
    return objectBefore(viewsOrderedForFlipping(), selectedView_);
}

// A snapshot may stand in only for a page at rest: no open item, no running layout animation and
// no pinch.
bool TSGridView::allowsPreloadedSnapshotView() const
{
    return !selectedView_ && !animatingLayout_ && !pinchingView_;
}

// Stops a pending timed marking for the length of the turn. If the page is turned away,
// didEndFlippingOnTop marks it directly.
void TSGridView::willBeginFlipping()
{
    flipping_ = true;
    ts_cancelDelayed(this, kTryMarkingAllItemsOnPageAsRead);
}

// onTop tells whether this page is the one now showing. A page that was left counts as read; a
// page that arrived may show its hint.
void TSGridView::didEndFlippingOnTop(bool onTop)
{
    auto self = sharedFrom(this);
    flipping_ = false;
    if (!onTop)
        tryMarkingAllItemsOnPageAsRead();
    for (const auto& view : existingItemViews())
        TSGridItemViewHooks::of(*view).didEndFlippingOnTop(onTop);
    if (onTop) {
        if (displayedPageIndex_ == 0) {
            if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
                logger->logEventWithIdentifierLocally(QStringLiteral("enteredLayoutView"));
        }
        registerSelectionHandlers(*this);
        // Scheduled through a weak pointer, so a waiting call does not keep the grid alive.
        ts_afterDelay(weakFrom(this), 0, kTryShowHint);
    }
}

void TSGridView::didBecomeSelectedPageView()
{
    auto self = sharedFrom(this);
    tryMarkLastPageReadAfterDelayIfNeeded();
    tryLogDisplayedItems();
    if (auto d = delegate())
        d->gridViewDidBecomeSelected(*this);
}

void TSGridView::willHide()
{
    if (selectedView_)
        TSGridItemViewHooks::of(*selectedView_).willHide();
}

void TSGridView::willShow()
{
    if (selectedView_)
        TSGridItemViewHooks::of(*selectedView_).willShow();
}

// The index counts from zero, so the first page appears as "Page 0".
QString TSGridView::ts_snapshotLogContext() const
{
    return className() + platform::format(QStringLiteral(" (Page %u)"), displayedPageIndex_);
}

// Several pages are enough, even if this one holds no items.
bool TSGridView::hasItemsOrPages() const
{
    return displayedPageCount_ > 1 || !items().empty();
}

// Runs from the timer or directly. The cancel comes first so that a direct call also uses up a
// pending timed one. Only cover story feeds, and Google Reader sections with the preference on,
// have their items marked.
void TSGridView::tryMarkingAllItemsOnPageAsRead()
{
    ts_cancelDelayed(this, kTryMarkingAllItemsOnPageAsRead);
    const auto section = feed_ ? feed_->section() : nullptr;
    const bool googleReader = section && section->serviceName() == QStringLiteral("googlereader")
        && TSPreferences::sharedInstance()->shouldMarkPagesAsReadForGoogleReader();
    if (googleReader || (feed_ && feed_->isCoverStoriesFeed())) {
        if (viewsForItems_.empty())
            forceLayoutImmediately(this);
        // Items the user set back to unread are left out: with A, B and C on the page and B in
        // that list, A and C go to the delegate.
        const TSItemList toMark = arrayByRemovingObjectsInArray(items(), itemsIntentionallyMarkedUnread_);
        if (auto d = delegate())
            d->gridViewMarkItemsReadIfNeeded(*this, toMark);
    }
    // Cleared even when nothing was marked, so an exemption lasts for one pass only.
    itemsIntentionallyMarkedUnread_.clear();
}

// The last page has no following page to turn to, so a timer does the marking. With 5 pages it
// starts at index 4, as 4 + 1 = 5. A lone page without items is skipped.
void TSGridView::tryMarkLastPageReadAfterDelayIfNeeded()
{
    if (displayedPageCount_ != displayedPageIndex_ + 1 || !hasItemsOrPages())
        return;
    registerSelectionHandlers(*this);
    ts_afterDelay(weakFrom(this), TSPreferences::sharedInstance()->markLastPageReadDelay(),
        kTryMarkingAllItemsOnPageAsRead);
}

// Needs both items and a scrubber view; without either, the delegate is not asked to log.
void TSGridView::tryLogDisplayedItems()
{
    if (items().empty() || !scrubberView())
        return;
    if (auto d = delegate())
        d->gridViewTryLogDisplayedItems(*this, items(), feed_);
}
