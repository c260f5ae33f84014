// TSGridView: the frames of the item views, grid lines and the layout pass.

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/TSGridPage.h"
#include "pad/items/TSGridAccessoryViews.h"
#include "pad/items/TSGridItemViewHooks.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSGridViewDelegate.h"
#include "pad/items/TSItemView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

using platform::EdgeInsets;
using platform::Rect;
using platform::Size;

namespace {

// Runs changes with view animations off, restoring the switch afterwards.
template <typename F> void withoutAnimations(F&& changes)
{
    // The earlier state is remembered because the caller may already have animations off.
    // Switching them on at the end regardless would change that caller's setting.
    const bool enabled = platform::View::areAnimationsEnabled();
    platform::View::setAnimationsEnabled(false);
    changes();
    platform::View::setAnimationsEnabled(enabled);
}

// A line is a plain view filled with one colour. Thickness comes from the frame, adding it to the
// page is left to the caller, and the alpha allows a line to start out invisible during a
// rotation.
std::shared_ptr<platform::View> makeLine(const Rect& frame, const platform::Color& color, float alpha)
{
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(color);
    line->setAlpha(alpha);
    return line;
}

} // namespace

void TSGridView::sizeDidChange()
{
    TSPageView::sizeDidChange();
    // The cached frames were computed for the old bounds, so they are dropped and not just applied
    // again.
    setNeedsLayoutAllItems(true);
}

// Offers two strengths of relayout. With true the cached frames are dropped and computed anew;
// with false they are reused. Either way lastLayoutSize_ is cleared, so the next layoutSubviews()
// finds a different size and takes its full branch.
void TSGridView::setNeedsLayoutAllItems(bool all)
{
    if (all)
        setFramesForViews(std::nullopt);
    lastLayoutSize_ = Size();
    setNeedsLayout();
}

void TSGridView::setFramesForViews(std::nullopt_t)
{
    // The empty optional is what tells framesForViews() to compute again. No layout is requested
    // here, so the caller has to do that.
    framesForViews_.reset();
}

bool TSGridView::isPortrait() const
{
    const Rect b = bounds();
    // A page without height counts as portrait, which also keeps zero out of the divisor. 768 by
    // 1024 gives 0.75 and is portrait; a square gives exactly 1 and is not.
    return b.size.height <= 0 || b.size.width / b.size.height < 1;
}

// The pass follows the dependencies: background, header, grid, selected item, footer, and last the
// stacking order. Header and footer are laid out each time, the grid only after a size change or a
// call to setNeedsLayoutAllItems().
void TSGridView::layoutSubviews()
{
    TSPageView::layoutSubviews();
    const Size size = bounds().size;
    const bool full = !(size == lastLayoutSize_);
    // Recorded before the work below, so that a setNeedsLayoutAllItems() made during this pass is
    // not overwritten and the next pass is still a full one.
    lastLayoutSize_ = size;

    // Set first because the header, footer icons and summaries read backgroundColor() when they
    // are laid out.
    setBackgroundColor(useDarkStyle() ? TSColorPalette::darkPageColor() : TSColorPalette::pageColor());
    layoutHeaderView();
    if (full) {
        layoutAccessoryViews();
        layoutGridInFrame(gridFrame());
    }
    layoutTopGridLineIfNeeded();
    if (selectedView_)
        layoutSelectedViewInFrame(selectedItemFrame());
    layoutFooterView();

    // From here on each call puts its view above the ones before it. The footer was raised by
    // layoutFooterView(); header, grid lines and overlay follow, and the views that are open or in
    // motion end on top.
    if (headerView_)
        bringSubviewToFront(headerView_.get());
    if (topGridLine_)
        bringSubviewToFront(topGridLine_.get());
    for (const auto& line : innerGridLines_)
        bringSubviewToFront(line.get());
    const auto& overlay = grayOverlayView();
    // During a pinch or an animated close this pass leaves the overlay's alpha as it is, so a
    // layout in the middle does not make it jump.
    if (!pinchingView_ && !animatedDeselectingView_)
        overlay->setAlpha(selectedView_ ? kGrayOverlayAlpha : 0);
    bringSubviewToFront(overlay.get());
    for (const auto* view : { animatedDeselectingView_.get(), pinchingView_.get(), selectedView_.get() }) {
        // Only a direct subview can be raised here, so a view that currently sits elsewhere is
        // skipped. If several are set, the selected one ends on top.
        if (view && view->superview() == this)
            bringSubviewToFront(view);
    }
}

// The area below the header, less the margins at the sides and the bottom. It reads the header's
// frame, so the header must have its size first. The space at the bottom comes from kBottomMargin
// and not from the footer's frame.
Rect TSGridView::allItemsFrame()
{
    const Rect b = bounds();
    const float headerBottom = headerView()->frame().maxY();
    return Rect(b.origin.x + kSideMargin, headerBottom, b.size.width - 2 * kSideMargin,
        b.size.height - (headerBottom - b.origin.y) - kBottomMargin);
}

Rect TSGridView::gridFrame()
{
    return allItemsFrame();
}

// Computes the unselected frame of each item view and keeps the table until setFramesForViews()
// clears it. It also sets the page's full-bleed flags and those of the views, so code that reads
// them needs this call first. The returned reference is good only until the table is cleared.
const TSFramesForViews& TSGridView::framesForViews()
{
    if (framesForViews_)
        return *framesForViews_;

    layoutAccessoryViews();
    // Cleared before the loop, which only ever turns these flags on.
    fullBleedToTop_ = false;
    fullBleedToBottom_ = false;
    const bool mediaOnly = useMediaOnlyStyle();
    const auto views = allItemViews();
    const Rect grid = gridFrame();

    TSFramesForViews raw;
    if (auto pageLayout = layout()) {
        TSLayoutViews layoutViews(views.begin(), views.end());
        // A layout that gives no result leaves the table empty, and each view then starts from an
        // empty frame in the loop below.
        raw = pageLayout->layoutForViews(layoutViews, grid).value_or(TSFramesForViews());
    } else if (!views.empty()) {
        // Without a layout the first view gets the whole grid. Further views are not entered, so
        // they start from an empty frame.
        raw[views.front().get()] = grid;
        if (views.size() > 1) {
            TS_ASSERT(false,
                platform::format(
                    "Don't have a layout but more than one view to layout and giving all the full "
                    "grid frame: %@",
                    QString::number(views.size())));
        }
    }

    const Rect b = bounds();
    TSFramesForViews frames;
    for (const auto& view : views) {
        const auto found = raw.find(view.get());
        const Rect f = found != raw.end() ? found->second : Rect();
        Rect result = f;
        bool top = false;
        bool bottom = false;
        const float x = f.origin.x, y = f.origin.y, w = f.size.width, h = f.size.height;
        // A lone view may take the whole page, including the margins and the area behind the
        // header. It is asked with the page bounds and before the other cases. This is the only
        // branch that bleeds to the bottom.
        if (views.size() == 1 && view->shouldLayoutFullBleedToTopAndBottomWithFrame(b)) {
            result = b;
            fullBleedToTop_ = fullBleedToBottom_ = true;
            top = bottom = true;
        } else if (view->shouldLayoutFullBleedToTopWithFrame(f)) {
            const float rightGap = b.size.width - (x + w);
            const float bottomGap = b.size.height - (y + h);
            // These values are insets, so a negative one widens the frame. An edge near the page
            // edge is pulled out to it; in the media-only style other edges are drawn in by the
            // gutter. On a page 768 wide, a view at x 20 and 728 wide, with 20 within the snap
            // distance, gets -20 on both sides and becomes x 0, width 768.
            const float left = x <= kEdgeSnapDistance ? -x : (mediaOnly ? kMediaOnlyGutter : 0);
            const float right
                = rightGap <= kEdgeSnapDistance ? -rightGap : (mediaOnly ? kMediaOnlyGutter : 0);
            float topShift = 0;
            // Only a view near the top that reaches both side edges is pulled up to y 0. With y 44
            // the shift is -44, and the height grows by the same 44. A view near the top that
            // misses either side keeps its y.
            if (y >= kFullBleedTopZone)
                topShift = mediaOnly ? kMediaOnlyGutter : 0;
            else if (x <= kEdgeSnapDistance && rightGap <= kEdgeSnapDistance)
                topShift = -y;
            const float bottomShift = mediaOnly && bottomGap >= kMediaOnlyBottomGap ? kMediaOnlyGutter : 0;
            const Rect candidate(x + left, y + topShift, w - left - right, h - topShift - bottomShift);
            // The view is asked again because the new frame may no longer suit it. If it declines,
            // it keeps the plain frame and its flag stays false.
            if (view->shouldLayoutFullBleedToTopWithFrame(candidate)) {
                result = candidate;
                top = true;
                // The page's flag needs a frame that really touches the top, because the header
                // turns translucent on it.
                if (candidate.origin.y == 0)
                    fullBleedToTop_ = true;
            }
        } else if (views.size() == 1 && view->willHandleGridMarginsInternally()) {
            result = Rect(x - kGridMarginOutset, y - kGridMarginOutset, w + 2 * kGridMarginOutset,
                h + 2 * kGridMarginOutset);
        }
        // Written for each view, also when false, so that a flag from an earlier layout does not
        // remain.
        view->setLayoutFullBleedToTopUnselected(top);
        view->setLayoutFullBleedToBottomUnselected(bottom);
        frames[view.get()] = result;
    }
    framesForViews_ = std::move(frames);
    // Cleared together with the new table, so nothing it held for the old frames survives them.
    viewsOrderedForFlipping_.reset();
    return *framesForViews_;
}

Rect TSGridView::unselectedFrameForView(const TSItemView& view)
{
    const auto& frames = framesForViews();
    const auto found = frames.find(&view);
    // A view that is not in the table gets an empty frame and not an error.
    return found != frames.end() ? found->second : Rect();
}

void TSGridView::layoutUnselectedItemView(TSItemView& view)
{
    // The transform is reset first, so the frame is set on an untransformed view and nothing left
    // over from a gesture distorts it.
    view.setTransform(platform::AffineTransform::identity());
    view.setFrame(unselectedFrameForView(view));
}

// Applies the computed frames, then the insets, summaries and inner lines. g must be the rectangle
// the frames were computed in, because the insets come from comparing the edges of both.
void TSGridView::layoutGridInFrame(const Rect& g)
{
    const float i = shouldShowInnerGridLines() ? kContentInset : kMediaOnlyContentInset;
    const bool cover = isSectionCover();
    for (const auto& view : allItemViews()) {
        // Pinched, selected and on-deck views are not moved here, nor are views outside this
        // page's tree. Their insets are still updated below, ready for when they take their place
        // in the grid.
        if (view->isDescendantOfView(this) && view != pinchingView_ && view != selectedView_
            && view != onDeckView_) {
            layoutUnselectedItemView(*view);
        }
        const Rect f = unselectedFrameForView(*view);
        EdgeInsets insets(i, i, i, i);
        if (!cover) {
            // An edge on the grid's border gets no inset, while one facing a neighbour gets i. In
            // a grid from x 20 to 748, a view from 20 to 384 has left 0 and right i. The tolerance
            // lets an edge that misses the border by a hair count as touching. The top keeps i,
            // and on a cover all four sides do.
            insets.left = f.origin.x - g.origin.x > kInsetEdgeTolerance ? i : 0;
            insets.bottom = g.maxY() - f.maxY() > kInsetEdgeTolerance ? i : 0;
            insets.right = g.maxX() - f.maxX() > kInsetEdgeTolerance ? i : 0;
        }
        view->setUnselectedContentInset(insets);
    }

    const auto pageLayout = layout();
    if (hasPageSummary() && pageLayout) {
        if (auto summaryFrame = pageLayout->frameForPageSummaryViewWithinFrame(g)) {
            Rect r = *summaryFrame;
            // An empty rectangle is passed on as it is, since shrinking it would give a negative
            // size.
            if (!r.isEmpty())
                r = r.inset(EdgeInsets(i, i, i, i));
            layoutPageSummaryViewInFrame(
                r, pageLayout->layoutAttributesForPageSummaryViewWithinFrame(g).value_or(platform::Value()));
        }
    }
    if (hasItemSummaries() && pageLayout) {
        if (auto summaryFrames = pageLayout->framesForItemSummaryViewsWithinFrame(g)) {
            std::vector<Rect> rects;
            for (const Rect& r : *summaryFrames)
                rects.push_back(r.inset(EdgeInsets(i, i, i, i)));
            layoutItemSummariesInFrames(rects,
                pageLayout->layoutAttributesForItemSummaryViewsWithinFrame(g).value_or(
                    std::vector<platform::Value>()));
        }
    }
    // The inner lines are rebuilt only in this full pass, once the frames are known. A light pass
    // leaves them as they are.
    layoutInnerGridLinesIfNeeded();
}

void TSGridView::layoutPageSummaryViewInFrame(const Rect& frame, const platform::Value& attributes)
{
    // Created once and filled again on each call, so changed items, feed or background reach the
    // existing view.
    if (!pageSummaryView_) {
        pageSummaryView_ = TSGridAccessoryViews::pageSummary();
        addSubview(pageSummaryView_);
    }
    pageSummaryView_->setPageItems(items());
    pageSummaryView_->setFeed(feed_);
    pageSummaryView_->setBackgroundColor(backgroundColor());
    pageSummaryView_->setDelegate(std::static_pointer_cast<TSGridSummaryDelegate>(sharedFrom(this)));
    pageSummaryView_->setFrame(frame);
    // Only the exact value "bottom" counts; a missing attribute or any other text leaves bottom
    // alignment off.
    pageSummaryView_->setShouldBottomAlign(
        attributes.value(QStringLiteral("vertical-align")).toString() == QStringLiteral("bottom"));
}

void TSGridView::layoutItemSummariesInFrames(
    const std::vector<Rect>& frames, const std::vector<platform::Value>& attributes)
{
    // Views are made only while the list is empty, one for each frame. Later calls reuse them by
    // index.
    if (itemSummaryViews_.empty()) {
        for (std::size_t k = 0; k < frames.size(); ++k) {
            auto summary = TSGridAccessoryViews::itemSummary();
            addSubview(summary);
            itemSummaryViews_.push_back(std::move(summary));
        }
    }
    const TSItemList pageItems = items();
    for (std::size_t k = 0; k < itemSummaryViews_.size(); ++k) {
        const auto& summary = itemSummaryViews_[k];
        // The index k ties view, frame, attributes and item together. Where one of the lists is
        // shorter, the view gets an empty frame, empty attributes or a null item.
        const Rect rect = k < frames.size() ? frames[k] : Rect();
        const platform::Value attrs = k < attributes.size() ? attributes[k] : platform::Value();
        summary->setItem(k < pageItems.size() ? pageItems[k] : nullptr);
        summary->setFeed(feed_);
        summary->setBackgroundColor(backgroundColor());
        summary->setDelegate(std::static_pointer_cast<TSGridSummaryDelegate>(sharedFrom(this)));
        summary->setAvatarPosition(2);
        summary->setItemTitleMaxNumberOfLines(3);
        summary->setSharedByLabelMaxNumberOfLines(2);
        summary->setSubtitleLabelMaxNumberOfLines(2);
        summary->setFlippedByLabelMaxNumberOfLines(3);
        // Measured only after the item and the line limits are set, because the height depends on
        // them.
        const float h = summary->sizeThatFits(rect.size).height;
        const bool bottomAlign
            = attrs.value(QStringLiteral("vertical-align")).toString() == QStringLiteral("bottom");
        // The summary takes its measured height and not that of the rectangle, so bottom alignment
        // has to move y. In a rectangle from y 100 to 300, a summary 120 high starts at 180.
        summary->setFrame(
            Rect(rect.origin.x, bottomAlign ? rect.maxY() - h : rect.origin.y, rect.size.width, h));
        summary->setAlignment(
            attrs.value(QStringLiteral("text-align")).toString() == QStringLiteral("right") ? 2 : 0);
    }
}

void TSGridView::layoutSelectedViewInFrame(const Rect& frame)
{
    // A pinched view is left out so that this pass does not overwrite its frame in the middle of
    // the gesture.
    if (!selectedView_ || !selectedView_->isDescendantOfView(this) || selectedView_ == pinchingView_)
        return;
    selectedView_->setTransform(platform::AffineTransform::identity());
    selectedView_->setFrame(frame);
}

Rect TSGridView::fullscreenFrame() const
{
    // The screen as the page sees it: the window's root view is turned for landscape.
    Rect screen = convertRectFromView(platform::Screen::mainScreen().bounds(), nullptr);
    // Only x is forced to 0. y keeps the offset between page and screen: on a page that begins 20
    // below the top of the screen, y is -20, so the open item still reaches the top.
    screen.origin.x = 0;
    return screen;
}

// Normally the full screen. With the keyboard up and a text input of this page being edited, the
// frame is raised just enough to keep that input visible.
Rect TSGridView::selectedItemFrame()
{
    Rect s = fullscreenFrame();
    if (keyboardHeight_ > 0) {
        auto* text = firstResponderSubview(this);
        if (text && dynamic_cast<platform::TextInput*>(text)) {
            Rect t = text->convertRectToView(text->bounds(), this);
            // The input was measured where its item view stands now, which may already be raised.
            // This moves the value to where it would be in the unraised frame, so repeated passes
            // do not add up. With the item at -100, the target at 0 and the input at 500, it
            // becomes 600.
            if (auto* itemView = nearestAncestorViewOfClass<TSItemView>(text))
                t.origin.y += s.origin.y - itemView->frame().origin.y;
            const Rect w = window() ? window()->bounds() : platform::Screen::mainScreen().bounds();
            // The window is not turned with the page, so in landscape its width is the visible
            // height.
            const float e = isPortrait() ? w.size.height : w.size.width;
            // The distance by which the input reaches below the keyboard's top edge, plus the
            // clearance. With a height of 1024, a keyboard of 264 and an input ending at 800, it
            // is 800 - 760 = 40 plus the clearance. Zero or less means there is nothing to raise.
            const float overlap = t.maxY() - (e - keyboardHeight_) + kKeyboardClearance;
            if (overlap > 0)
                s.origin.y -= overlap;
        }
    }
    return s;
}

bool TSGridView::shouldShowInnerGridLines()
{
    return !useMediaOnlyStyle();
}

bool TSGridView::shouldShowTopGridLine()
{
    // Full bleed to the top earns a line even in the media-only style, where the inner lines are
    // off. A section cover has none in either case.
    if (!(fullBleedToTop_ || shouldShowInnerGridLines()) || isSectionCover())
        return false;
    if (hasProfileView() && isPortrait())
        return false;
    const TSItemList pageItems = items();
    if (pageItems.size() == 1) {
        // With a single item its view may decline the line. An item whose view has not been made
        // yet cannot, and the line shows.
        auto found = viewsForItems_.find(pageItems.front().get());
        if (found != viewsForItems_.end() && found->second->preferrsTopGridLineHidden())
            return false;
    }
    return true;
}

void TSGridView::layoutTopGridLineIfNeeded()
{
    if (!shouldShowTopGridLine()) {
        // The line is made invisible but kept, so a later pass can show it again without building
        // a new one.
        if (topGridLine_)
            topGridLine_->setAlpha(0);
        return;
    }
    if (!topGridLine_) {
        topGridLine_ = std::make_shared<platform::View>();
        addSubview(topGridLine_);
    }
    const Rect b = bounds();
    // The line covers the last point of the header: with the header ending at 64 it lies at 63.
    // That is why layoutSubviews() lays out the header first and raises this line above it.
    topGridLine_->setFrame(
        Rect(kSideMargin, headerView()->frame().maxY() - b.origin.y - 1, b.size.width - 2 * kSideMargin, 1));
    topGridLine_->setBackgroundColor(
        fullBleedToTop_ ? TSColorPalette::gridTranslucentDividerColor() : TSColorPalette::gridDividerColor());
    // A line laid out during a rotation stays invisible; didFinishRotation() fades it in.
    topGridLine_->setAlpha(rotating_ ? 0 : 1);
}

void TSGridView::layoutInnerGridLinesIfNeeded()
{
    for (const auto& line : innerGridLines_)
        line->removeFromSuperview();
    // Lines are not matched with views, so the old ones are all discarded and a new set is built
    // from the current frames.
    innerGridLines_.clear();
    // The layout may be running inside an animation block. With animations off, the new lines
    // appear at their final place and do not fly in.
    withoutAnimations([this] {
        if (!shouldShowInnerGridLines())
            return;
        const Rect b = bounds();
        const float alpha = rotating_ ? 0 : 1;
        const auto color = TSColorPalette::gridDividerColor();
        for (const auto& view : allItemViews()) {
            Rect f = unselectedFrameForView(*view);
            const bool full = view->shouldLayoutFullBleedToTopWithFrame(f);
            // A full-bleed frame runs past the side margins, so the line's extent is brought back
            // within them.
            if (full)
                f = Rect(f.origin.x + kSideMargin, f.origin.y, f.size.width - 2 * kSideMargin, f.size.height);
            const bool multiTweet = TSGridItemViewIsKind(*view, TSGridItemViewKind::StatusUpdate)
                && TSGridItemViewHooks::of(*view).isMultiTweetView();
            const bool profile = TSGridItemViewIsKind(*view, TSGridItemViewKind::Profile);

            if (b.size.width - f.maxX() > kGridLineThreshold && !full && !multiTweet && !profile) {
                // Keeps the vertical line from running too far down the page. If the clearance
                // were 60 and the view ended 40 above the page bottom, the line would lose 20; at
                // 60 or more above, it keeps its full height.
                const float shorten
                    = std::max(0.0f, kVerticalLineBottomClearance - (b.size.height - f.maxY()));
                auto line
                    = makeLine(Rect(f.maxX() - 1, f.origin.y, 1, f.size.height - shorten), color, alpha);
                addSubview(line);
                innerGridLines_.push_back(std::move(line));
            }
            bool bottomAllowed = b.size.height - f.maxY() > kGridLineThreshold && !multiTweet && !profile;
            if (bottomAllowed && full) {
                // Under a full-bleed picture no line is drawn, and a post gets one only if text
                // follows below its photo. Other kinds of view keep the line.
                if (TSGridItemViewIsKind(*view, TSGridItemViewKind::Picture))
                    bottomAllowed = false;
                else if (TSGridItemViewIsKind(*view, TSGridItemViewKind::Post))
                    bottomAllowed = TSGridItemViewHooks::of(*view).willShowTextBelowFullBleedPhoto();
            }
            if (bottomAllowed) {
                auto line = makeLine(Rect(f.origin.x, f.maxY() - 1, f.size.width, 1), color, alpha);
                addSubview(line);
                innerGridLines_.push_back(std::move(line));
            }
        }
    });
}

// --- Animated layout passes ----------------------------------------------------------------------

void TSGridView::layoutAnimatedWithID(const QString& animationID, double duration)
{
    // Runs one layout pass as an animation. Touches are ignored from here until the stop callback,
    // so each begin needs exactly one matching end; didStopLayoutAnimatedWithID() makes it while
    // the page lives.
    animatingLayout_ = true;
    platform::Application::shared().beginIgnoringInteractionEvents();
    for (const auto& view : allItemViews())
        TSGridItemViewHooks::of(*view).willBeginAnimatingLayout();

    // The callback holds the page weakly, so a running animation does not keep a closed page
    // alive.
    auto weak = weakFrom(this);
    platform::View::beginAnimations(animationID);
    platform::View::setAnimationDuration(duration);
    platform::View::setAnimationBeginsFromCurrentState(true);
    platform::View::setAnimationCurve(platform::ViewAnimationCurve::EaseInOut);
    platform::View::setAnimationDidStopCallback([weak](const QString& id, bool finished) {
        if (auto self = weak.lock())
            self->didStopLayoutAnimatedWithID(id, finished);
        else
            // The page went away mid-animation: the application must still take touches again.
            platform::Application::shared().endIgnoringInteractionEvents();
    });
    // The layout has to happen between begin and commit, so that the frame changes it makes are
    // animated.
    forceLayoutImmediately(this);
    // Comes after the layout because layoutSubviews() sets the overlay and footer alphas itself;
    // this call then gives the fades their start and end values.
    didBeginLayoutAnimatedWithID(animationID);
    platform::View::commitAnimations();
}

void TSGridView::didBeginLayoutAnimatedWithID(const QString& animationID)
{
    if (animationID != kSelectItemAnimation && animationID != kCancelPinchAnimation)
        return;
    const auto& overlay = grayOverlayView();
    const auto& footer = footerView();
    if (selectedView_) {
        // The start value is set without animation and the end value with it, so the fade runs
        // over its full range whatever the layout pass left behind. Opening goes from 0 to
        // kGrayOverlayAlpha, closing the other way.
        platform::View::performWithoutAnimation([&] { overlay->setAlpha(0); });
        overlay->setAlpha(kGrayOverlayAlpha);
        footer->setAlpha(0);
    } else {
        platform::View::performWithoutAnimation([&] { overlay->setAlpha(kGrayOverlayAlpha); });
        overlay->setAlpha(0);
        footer->setAlpha(1);
    }
}

void TSGridView::didStopLayoutAnimatedWithID(const QString& animationID, bool)
{
    // Holds the page until the end of the method, because the delegate called at the bottom might
    // release it.
    auto self = sharedFrom(this);
    animatingLayout_ = false;
    animatedDeselectingView_.reset();
    platform::Application::shared().endIgnoringInteractionEvents();
    if (animationID == kSelectItemAnimation || animationID == kCancelPinchAnimation) {
        // With nothing selected the overlay has faded out and is removed. While an item is open it
        // stays.
        if (!selectedView_ && grayOverlayView_) {
            grayOverlayView_->removeFromSuperview();
            grayOverlayView_.reset();
        }
        for (const auto& view : allItemViews())
            TSGridItemViewHooks::of(*view).didFinishAnimatingLayout();
    } else {
        TS_LOG_WARNING(
            platform::format("In -didStopLayoutAnimatedWithID with unhandled animation ID %@", animationID));
    }
    // The delegate is told after each stopped layout animation, whatever its ID, and by then
    // touches are accepted again.
    if (auto d = delegate())
        d->gridViewDidUpdateLayout(*this);
}

// --- Rotation and the keyboard -------------------------------------------------------------------

void TSGridView::willBeginRotationWithInterfaceOrientation(std::int32_t)
{
    // While this is set, layout passes during the turn create their lines with alpha 0. The lines
    // that already exist are hidden below.
    rotating_ = true;
    if (topGridLine_)
        topGridLine_->setAlpha(0);
    for (const auto& line : innerGridLines_)
        line->setAlpha(0);
    for (const auto& view : allItemViews())
        TSGridItemViewHooks::of(*view).willBeginAnimatingLayout();
}

void TSGridView::didFinishRotation()
{
    // Cleared before the fade, so a layout pass from now on draws visible lines again.
    rotating_ = false;
    auto weak = weakFrom(this);
    platform::View::animate(0.1, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Asked again after the turn, because the new orientation can change the answer: a page
        // with a profile shows the line only in landscape.
        if (self->topGridLine_ && self->shouldShowTopGridLine())
            self->topGridLine_->setAlpha(1);
        for (const auto& line : self->innerGridLines_)
            line->setAlpha(1);
    });
    for (const auto& view : allItemViews())
        TSGridItemViewHooks::of(*view).didFinishAnimatingLayout();
    layoutOnDeckViewFrame();
    if (selectedView_) {
        TSGridItemViewHooks::of(*selectedView_)
            .updateUsageLoggingWithNewOrientation(
                static_cast<std::int32_t>(platform::Application::shared().statusBarOrientation()));
    }
}

void TSGridView::keyboardWillShow(const platform::Notification& notification)
{
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    Rect end = info.endFrame;
    const auto orientation = platform::Application::shared().statusBarOrientation();
    // The frame comes in the coordinates of the unturned screen, so in landscape the axes are
    // swapped. A keyboard reported as 352 wide and 1024 high is really 352 high.
    if (platform::isLandscape(orientation))
        end = Rect(end.origin.y, end.origin.x, end.size.height, end.size.width);
    // Stored even when no item is open, so an item opened later already takes the keyboard into
    // account in selectedItemFrame().
    keyboardHeight_ = end.size.height;
    tryRelayoutForKeyboardChange(notification);
}

void TSGridView::keyboardWillHide(const platform::Notification& notification)
{
    // Zero switches off the raising in selectedItemFrame(), and the relayout brings an open item
    // back to the full screen.
    keyboardHeight_ = 0;
    tryRelayoutForKeyboardChange(notification);
}

void TSGridView::tryRelayoutForKeyboardChange(const platform::Notification& notification)
{
    // Only the frame of an open item depends on the keyboard, so the grid alone needs no new
    // layout.
    if (!selectedView_)
        return;
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    auto weak = weakFrom(this);
    // Uses the keyboard's own duration and options, so the item moves in step with it.
    platform::View::animate(info.duration, 0, info.animationOptions(), [weak] {
        if (auto self = weak.lock())
            forceLayoutImmediately(self.get());
    });
}
