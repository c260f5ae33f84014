// TSItemView: the layout pass and the decorations around the content.

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSProgressView.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>

namespace {

constexpr float kSocialButtonRightMargin = 18;
constexpr float kSocialButtonBottomMargin = 7;
constexpr float kCuratorButtonMargin = 10;
constexpr float kMagazineProgressMargin = 20;
constexpr float kPageSummaryBadgeMargin = 6;
constexpr double kFadeDuration = 0.3;
// Seconds between the end of the selection animation and the delayed web progress layout that
// didFinishAnimatingLayout schedules.
constexpr double kProgressRelayoutDelay = 1.0;

QString loc(const char* key)
{
    return TSStringManager::defaultManager()->locStringForKey(QString::fromLatin1(key));
}

// Takes the pointer by reference, so the caller's own member ends up null and the next layout pass
// can tell that the view is gone. A null pointer is fine.
template <typename T> void removeAndClear(std::shared_ptr<T>& view)
{
    if (view)
        view->removeFromSuperview();
    view.reset();
}

// Only raises the alpha of a view that already exists; it creates nothing. The block captures its
// own shared pointer, so the view stays alive for the animation even if the member is cleared
// meanwhile.
void fadeIn(const std::shared_ptr<platform::View>& view)
{
    if (view)
        ts_animateWithDuration(kFadeDuration, [view] { view->setAlpha(1); });
}

} // namespace

// Runs the whole pass in a fixed order: a hidden item's label or the fullscreen view replaces
// everything after it, otherwise each decoration's layout method creates, places or removes its
// own view. Stacking is settled last, once the pass has made its views.
void TSItemView::layoutSubviews()
{
    TSView::layoutSubviews();
    // Set only on a change: an unchanged colour set inside an animation would start one, and the next
    // pass would cut it short, telling the animation's owner it never finished.
    if (const auto color = cardColor(); !(backgroundColor() == color))
        setBackgroundColor(color);
    updateBorder();
    // A non-empty key means the item is hidden and only its label is laid out. Once the key is
    // empty again, the label has to go before the normal content is placed.
    if (const QString key = hiddenItemTextKey(); !key.isEmpty()) {
        layoutHiddenItemLabel(TSStringManager::defaultManager()->locStringForKey(key));
        return;
    }
    removeHiddenItemLabel();
    if (fullscreenView_) {
        layoutFullscreenView();
        return;
    }
    layoutSocialCardView();
    layoutCloseButton();
    layoutCuratorButton();
    layoutContentViews();
    layoutTopStoriesView();
    layoutTopicViews();
    layoutWebView();
    layoutWebProgressView();
    layoutAddingProgressView();
    tryRemovePlaceholderView();
    if (shouldLayoutHeaderGradient())
        layoutHeaderGradientView();
    else
        removeAndClear(headerGradientView_);
    layoutDebugFeedItemOrderLabel();
    layoutPageSummaryNumberView();
    layoutRoadblockView();

    // Each call lifts a view above the ones lifted before it, so the order of the calls below is
    // the stacking order from bottom to top. The superview test skips views that are null or
    // currently sit in another parent.
    const auto front = [this](const auto& view) {
        if (view && view->superview() == this)
            bringSubviewToFront(view.get());
    };
    front(roadblockView_);
    front(closeButton_);
    // While the web view is focused, or animating to or from that state, the title is not lifted,
    // so it keeps its place in the stack.
    if (!isWebViewFocused() && !isAnimatingWebViewFocused())
        front(titleView_);
    front(webProgressView_);
    front(socialButtonView_);
    front(socialCardView_);
    front(curatorButton_);
    front(debugFeedItemOrderLabel_);
    front(pageSummaryNumberView_);
    front(headerGradientView_);
    bringTextViewsToFront();
}

// This and setFrameIfChanged skip equal values for the same reason as the background colour in
// layoutSubviews: a pass run inside an animation should touch only what really changes.
void TSItemView::setAlphaIfChanged(platform::View& view, float alpha)
{
    if (view.alpha() != alpha)
        view.setAlpha(alpha);
}

void TSItemView::setFrameIfChanged(platform::View& view, const platform::Rect& frame)
{
    if (!(view.frame() == frame))
        view.setFrame(frame);
}

// --- Questions ---------------------------------------------------------------------------------------

bool TSItemView::shouldShowSocialButtonView() const
{
    return selected_ && socialBarStyle() == kSocialBarButtons && !shouldShowRoadblockView();
}

// True for the button-row style as well as the card style. With buttons the card still exists,
// because the row takes its item from it; layoutSocialCardView then parks it below the bottom
// edge.
bool TSItemView::shouldShowSocialCardView() const
{
    return selected_ && socialBarStyle() != kSocialBarHidden && !shouldShowRoadblockView();
}

// Leaves out the roadblock test that the social views have, so an item behind a roadblock can
// still be closed. It needs a selected item while the curator button needs an unselected one, so
// the two never both qualify.
bool TSItemView::showCloseButton() const
{
    return selected_ && socialBarStyle() != kSocialBarHidden && !isWebViewNavigatingInline();
}

bool TSItemView::shouldShowCuratorButton() const
{
    if (selected_ || forceHideCuratorButton() || !item_
        || !TSPreferences::sharedInstance()->shouldShowFlipButton() || !item_->canFlip())
        return false;
    // The primary source's own small flip button stands in for ours.
    return !(titleView_ && titleView_->showsPrimarySourceWithMiniPickButton());
}

// Sits at the right edge, at the bottom for a full-bleed layout and at the top otherwise. In
// bounds of 300 by 400 from the origin, a 40 by 30 button gets x = 300 - 40 - 10 = 250, and y =
// 400 - 30 - 10 = 360 or y = 10. Before the button exists its size counts as zero.
platform::Point TSItemView::curatorButtonOrigin() const
{
    const auto size = curatorButton_ ? curatorButton_->frame().size : platform::Size();
    const auto b = bounds();
    const float x = b.maxX() - size.width - kCuratorButtonMargin;
    const float y = layoutFullBleedToTopUnselected() ? b.maxY() - size.height - kCuratorButtonMargin
                                                     : kCuratorButtonMargin;
    return { x, y };
}

// Needs a selected item with an embedded web view and no roadblock over it. A magazine then waits
// for its first page to finish, while other items ask needsWebLoadingProgress.
bool TSItemView::shouldShowWebProgressView() const
{
    if (shouldShowRoadblockView() || !selected_ || !embeddedWebView())
        return false;
    // A page that failed shows its error and a retry; a spinner would promise a load that never comes.
    if (webViewFailedToLoad())
        return false;
    if (isShowingMagazine())
        return !didFinishLoadingFirstLeafbookPage();
    return needsWebLoadingProgress();
}

// False for as long as the layout animates, so layoutAddingProgressView neither creates the view
// nor keeps it visible during the selection animation.
bool TSItemView::shouldShowAddingSectionProgressView() const
{
    return !animatingLayout_ && isShowingMagazine() && !isPlaceholderViewShown()
        && canDisplayAddSectionProgressView();
}

// The delegate decides, and without one there is no gradient. The cast is needed because the
// delegate method takes a non-const view while this question is const.
bool TSItemView::shouldLayoutHeaderGradient() const
{
    const auto owner = delegate();
    return owner && owner->itemViewShouldDrawHeaderGradient(const_cast<TSItemView&>(*this));
}

// An unselected item never shows a roadblock, whatever the subscription controller would say; a
// missing controller also means no. Several of the questions above build on this answer, so a
// change here also moves the social views and the web progress.
bool TSItemView::shouldShowRoadblockView() const
{
    if (!selected_)
        return false;
    const auto meter = subscriptionServiceController();
    return meter && meter->shouldShowRoadblockViewForItem(item_, feed_);
}

// Asks what is visible, not what is wanted: a roadblock just created at alpha 0, waiting for the
// selection animation to end, does not count yet.
bool TSItemView::isShowingRoadblockView() const
{
    return roadblockView_ && roadblockView_->alpha() > 0;
}

// Starts at 2 lines and gives up space for other content, so the result is 0, 1 or 2. With text
// size 2 it drops to 1, and an author item with a magazine link or an original flip takes one
// more, leaving 0. The reasons in the first test do not add up: one or all three give 1.
std::uint32_t TSItemView::socialCardMaxStatusLineCount() const
{
    std::uint32_t lines = 2;
    const bool flippedBy
        = feed_ && item_ && TSAttributionController::displayedFlippedByItemForItem(item_, *feed_);
    if (hasMagazineURL() || TSPreferences::sharedInstance()->textSize() > 1 || flippedBy)
        lines = 1;
    const auto author = feed_ && item_
        ? TSAttributionController::displayedAuthorItemForItem(item_, *feed_, false)
        : nullptr;
    if (author && (author->magazineSectionLink() || author->originalFlipItem()))
        lines = lines > 0 ? lines - 1 : 0;
    return lines;
}

// Like the setters after it, returns early on an equal value so that repeated calls do not
// schedule needless layout passes. The flag hides the close button and moves the social card below
// the view.
void TSItemView::setWebViewNavigatingInline(bool v)
{
    if (v == webViewNavigatingInline_)
        return;
    webViewNavigatingInline_ = v;
    setNeedsLayout();
}

void TSItemView::setWebViewFailedToLoad(bool v)
{
    if (v == webViewFailedToLoad_)
        return;
    webViewFailedToLoad_ = v;
    setNeedsLayout();
}

void TSItemView::setCanDisplayAddSectionProgressView(bool v)
{
    if (v == canDisplayAddSectionProgressView_)
        return;
    canDisplayAddSectionProgressView_ = v;
    setNeedsLayout();
}

void TSItemView::setShouldShowPageSummaryNumber(bool v)
{
    if (v == shouldShowPageSummaryNumber_)
        return;
    shouldShowPageSummaryNumber_ = v;
    setNeedsLayout();
}

void TSItemView::setPageSummaryNumber(std::uint32_t v)
{
    if (v == pageSummaryNumber_)
        return;
    pageSummaryNumber_ = v;
    setNeedsLayout();
}

// --- Social card and button row ----------------------------------------------------------------------

void TSItemView::layoutSocialCardView()
{
    const auto& makers = TSItemViewCollaborators::makers();
    // The card comes first: the row acts on the card's author item, so a row made on the same pass
    // as the card (a detail opened straight into the button-row style) would otherwise have none.
    if (shouldShowSocialCardView()) {
        // The maker may be unset, in which case no card exists and the code below has to cope with
        // null. A new card starts at alpha 0, set without animation, so that it can be faded in
        // later.
        if (!socialCardView_ && makers.socialCard) {
            platform::View::performWithoutAnimation([&] {
                socialCardView_ = makers.socialCard(bounds());
                socialCardView_->setMaxStatusLineCount(socialCardMaxStatusLineCount());
                socialCardView_->setFeed(feed_);
                socialCardView_->setItem(item_);
                socialCardView_->setAlpha(0);
                socialCardView_->sizeToFit();
                addSubview(socialCardView_);
            });
        }
        if (socialCardView_) {
            // During the selection animation the alpha is left alone; didFinishAnimatingLayout
            // raises it afterwards. The button row, close button, curator button and roadblock
            // follow the same rule.
            if (!animatingLayout_)
                setAlphaIfChanged(*socialCardView_, 1);
            auto frame = socialCardView_->frame();
            frame.size.width = bounds().size.width;
            // The width must be set first, since the fitting height is asked for at that width. In
            // a view whose bottom is at 1000, a card 90 high goes to y = 910 when shown and to y =
            // 1000 when parked.
            frame.size.height = socialCardView_->sizeThatFits(frame.size).height;
            // Style 1 keeps the card just out of sight below the view, as does inline navigation.
            frame.origin.y = !isWebViewNavigatingInline() && socialBarStyle() == kSocialBarCard
                ? bounds().maxY() - frame.size.height
                : bounds().maxY();
            setFrameIfChanged(*socialCardView_, frame);
            if (shouldUseTranslucentSocialToolbar())
                socialCardView_->setUseTranslucentToolbar(true);
        }
    } else {
        // Hiding happens at once, even if this pass runs inside somebody's animation.
        platform::View::performWithoutAnimation([this] { hideSocialCardView(); });
    }
    if (shouldShowSocialButtonView()) {
        if (!socialButtonView_ && makers.socialButtonRow) {
            platform::View::performWithoutAnimation([&] {
                socialButtonView_ = makers.socialButtonRow();
                // Without a card the row is given a null item. The item is set only here, when the
                // row is created.
                socialButtonView_->setItem(socialCardView_ ? socialCardView_->authorItem() : nullptr);
                socialButtonView_->setStyle(3);
                socialButtonView_->sizeToFit();
                // The row is visible from the start only for a magazine whose first page has
                // already loaded. Otherwise it begins at 0 and is raised below, or by
                // didFinishAnimatingLayout if the layout is animating.
                socialButtonView_->setAlpha(hasMagazineURL() && didFinishLoadingFirstLeafbookPage() ? 1 : 0);
                addSubview(socialButtonView_);
            });
        }
        if (socialButtonView_) {
            auto frame = socialButtonView_->frame();
            frame.origin = { bounds().maxX() - frame.size.width - kSocialButtonRightMargin,
                bounds().maxY() - frame.size.height - kSocialButtonBottomMargin };
            setFrameIfChanged(*socialButtonView_, frame);
            if (!animatingLayout_)
                setAlphaIfChanged(*socialButtonView_, 1);
        }
    } else if (socialButtonView_) {
        platform::View::performWithoutAnimation([this] { removeAndClear(socialButtonView_); });
    }

    // Runs after both views are settled and keeps the row directly under the card, which agrees
    // with the order in which layoutSubviews brings them to the front.
    if (socialCardView_ && socialButtonView_)
        insertSubviewBelow(socialButtonView_, socialCardView_.get());
}

// A selected item keeps its card, merely transparent, so the same view can come back on a later
// pass. Once the item is unselected the card is dropped and must be made anew.
void TSItemView::hideSocialCardView()
{
    if (!socialCardView_)
        return;
    if (selected_)
        socialCardView_->setAlpha(0);
    else
        removeAndClear(socialCardView_);
}

// --- Buttons -----------------------------------------------------------------------------------------

void TSItemView::layoutCloseButton()
{
    if (!showCloseButton()) {
        removeAndClear(closeButton_);
        return;
    }
    if (!closeButton_) {
        // Creation and first placement are kept out of any running animation, so the button does
        // not slide or grow into place. It starts at alpha 0 in the top left corner.
        platform::View::performWithoutAnimation([this] {
            closeButton_ = std::make_shared<TSButton>();
            closeButton_->setImage(
                ts_imageNamed(QStringLiteral("icon-close.png")), platform::ControlStateNormal);
            closeButton_->addTarget(
                sharedFrom(this), kTSItemViewCloseButtonTapped, platform::ControlEventTouchUpInside);
            closeButton_->setAccessibilityLabel(loc("CLOSE_BUTTON"));
            // The touch area reaches 44 points further right and down.
            closeButton_->setHitInsets(platform::EdgeInsets(0, 0, -44, -44));
            closeButton_->sizeToFit();
            auto frame = closeButton_->frame();
            frame.origin = platform::Point();
            closeButton_->setFrame(frame);
            closeButton_->setAlpha(0);
            closeButton_->setExclusiveTouch(true);
            addSubview(closeButton_);
        });
    }
    if (!animatingLayout_)
        setAlphaIfChanged(*closeButton_, 1);
}

void TSItemView::layoutCuratorButton()
{
    if (!shouldShowCuratorButton()) {
        removeAndClear(curatorButton_);
        return;
    }
    if (!curatorButton_) {
        // With no maker installed the method ends here and the item simply has no curator button,
        // so the lines after this block can rely on a button.
        const auto& make = TSItemViewCollaborators::makers().curatorButton;
        if (!make)
            return;
        curatorButton_ = make();
        curatorButton_->setAlpha(0);
        curatorButton_->setContext(item_);
        curatorButton_->setHitOutset(10);
        curatorButton_->addTarget(nullptr, kTSShowFlipToMagazineView, platform::ControlEventTouchUpInside);
        curatorButton_->sizeToFit();
        addSubview(curatorButton_);
    }
    // Repeated on each pass because a kept button may outlive the item or style it was created
    // with. The origin is worked out afterwards from the button's current size.
    curatorButton_->setContext(item_);
    curatorButton_->setStyle(curatorButtonStyle());
    auto frame = curatorButton_->frame();
    frame.origin = curatorButtonOrigin();
    setFrameIfChanged(*curatorButton_, frame);
    // The temporary hide applies even during the selection animation, while showing the button
    // waits until that is over.
    if (shouldTemporarilyHideCuratorButton())
        setAlphaIfChanged(*curatorButton_, 0);
    else if (!animatingLayout_)
        setAlphaIfChanged(*curatorButton_, 1);
}

// The local shared pointer keeps this view alive until the delegate returns, since closing may
// release the last other reference to it.
void TSItemView::closeButtonTapped()
{
    const auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->itemViewDidPressClose(*this);
}

// The item travels as the button's context. A sender that is not a TSButton, or a context that is
// not a TSItem, gives a null item, and the delegate is still told.
void TSItemView::commentButtonTapped(platform::Control* sender)
{
    const auto* button = dynamic_cast<TSButton*>(sender);
    const auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    if (const auto owner = delegate())
        owner->didTapCommentButton(*this, sender, item);
}

// --- Progress ----------------------------------------------------------------------------------------

void TSItemView::layoutWebProgressView()
{
    // Inside someone else's animation (the web view's focus) the progress changes at once: animations
    // of its own would join that one and, cut short when the progress goes, leave it unfinished.
    if (platform::View::isAnimating()) {
        platform::View::performWithoutAnimation([this] { layoutWebProgressViewNow(false); });
        return;
    }
    layoutWebProgressViewNow(platform::View::areAnimationsEnabled());
}

// Brings the progress view in line with shouldShowWebProgressView. The fade flag only chooses
// between animated and immediate adding and removal; the position is the same either way.
void TSItemView::layoutWebProgressViewNow(bool fade)
{
    if (!shouldShowWebProgressView()) {
        if (webProgressView_) {
            // The member is emptied before the removal starts, so a pass that runs during the fade
            // sees no progress view and does not remove this one twice. The local pointer keeps it
            // alive for the calls that follow.
            const auto progress = std::exchange(webProgressView_, nullptr);
            if (animatingLayout_ || !fade)
                progress->removeFromSuperview();
            else
                removeFromSuperviewAnimated(progress);
            progress->setDelegate({});
        }
        return;
    }
    if (!webProgressView_) {
        // Only creation is held back during a snapshot or the selection animation; a progress view
        // that already exists is still placed. The delayed call at the end of
        // didFinishAnimatingLayout makes up for one skipped here.
        if (isSnapshotting() || animatingLayout_)
            return;
        webProgressView_ = TSProgressView::create(loc("LOADING"));
        if (fade)
            addSubviewAnimated(this, webProgressView_);
        else
            addSubview(webProgressView_);
    }
    bringSubviewToFront(webProgressView_.get());
    webProgressView_->sizeToFit();
    auto frame = webProgressView_->frame();
    // A magazine has its progress in the bottom right corner, raised by the height of the social
    // card so the two do not overlap. In a view 768 wide, a progress view 100 wide starts at x =
    // 768 - 100 - 20 = 648.
    if (isShowingMagazine()) {
        frame.origin = { bounds().maxX() - frame.size.width - kMagazineProgressMargin,
            bounds().maxY() - kSocialCardHeight - kMagazineProgressMargin - frame.size.height };
    } else {
        const platform::View* web = embeddedWebView();
        // Centres on the part of the web view that lies inside the content frame, or on the whole
        // content frame if there is no web view. Centring can give fractions, such as x = 100.5
        // for a width of 100 in 301, hence the rounding.
        const auto area = web ? web->frame().intersection(contentFrame()) : contentFrame();
        frame = TSRectCenteredInRect(frame, area);
        frame.origin = { TSRoundToScreenGrid(frame.origin.x), TSRoundToScreenGrid(frame.origin.y) };
    }
    setFrameIfChanged(*webProgressView_, frame);
}

// Creates the view when first needed, then only switches its alpha, so a view no longer wanted
// stays in place, transparent, for reuse. sectionWasAdded is what lets go of it.
void TSItemView::layoutAddingProgressView()
{
    const bool show = shouldShowAddingSectionProgressView();
    if (show && !addSectionProgressView_) {
        addSectionProgressView_ = TSProgressView::create(loc("ADDING"));
        addSectionProgressView_->startShowingInView(this);
        bringSubviewToFront(addSectionProgressView_.get());
        // Starts from alpha 0 without animation, so that the change to 1 at the end can take part
        // in an animation around this call.
        platform::View::performWithoutAnimation([this] { addSectionProgressView_->setAlpha(0); });
    }
    if (!addSectionProgressView_)
        return;
    if (const auto* parent = addSectionProgressView_->superview())
        addSectionProgressView_->setCenter(TSRectGetCenter(parent->bounds()));
    setAlphaIfChanged(*addSectionProgressView_, show ? 1 : 0);
}

// Ends the running progress and, if one is still wanted, has layoutAddingProgressView build a
// fresh view that shows the success text. The member must be emptied first, or that call would
// reuse the old view.
void TSItemView::sectionWasAdded()
{
    if (!canDisplayAddSectionProgressView())
        return;
    if (const auto progress = std::exchange(addSectionProgressView_, nullptr)) {
        progress->stopShowing();
        progress->setDelegate({});
    }
    layoutAddingProgressView();
    if (addSectionProgressView_)
        addSectionProgressView_->stopShowingWithSuccess(true, loc("ADDED"));
}

// --- Header gradient, roadblock, badges ----------------------------------------------------------------

void TSItemView::layoutHeaderGradientView()
{
    if (!headerGradientView_) {
        headerGradientView_ = std::make_shared<TSMediaGradientView>(platform::Rect());
        headerGradientView_->setFromEdge(1);
        addSubview(headerGradientView_);
    }
    const auto owner = delegate();
    // The delegate is asked for the frame on each pass, because it can change with the layout.
    // Without a delegate the gradient shrinks to an empty rectangle.
    setFrameIfChanged(
        *headerGradientView_, owner ? owner->itemViewHeaderGradientFrame(*this) : platform::Rect());
}

void TSItemView::layoutRoadblockView()
{
    if (!shouldShowRoadblockView()) {
        removeAndClear(roadblockView_);
        return;
    }
    const auto& make = TSItemViewCollaborators::makers().roadblockView;
    // Creation, service name and frame are applied without animation, so the roadblock covers the
    // full bounds at once. The alpha is set outside this block and may therefore follow a
    // surrounding animation.
    platform::View::performWithoutAnimation([&] {
        if (!roadblockView_ && make) {
            roadblockView_ = make();
            roadblockView_->setAlpha(0);
            addSubview(roadblockView_);
        }
        if (roadblockView_) {
            roadblockView_->setSubscriptionServiceIdentifier(item_ ? item_->contentServiceName() : QString());
            setFrameIfChanged(*roadblockView_, bounds());
        }
    });
    if (roadblockView_ && !animatingLayout_)
        setAlphaIfChanged(*roadblockView_, 1);
}

void TSItemView::layoutPageSummaryNumberView()
{
    if (!shouldShowPageSummaryNumber_) {
        removeAndClear(pageSummaryNumberView_);
        return;
    }
    if (!pageSummaryNumberView_) {
        const auto& make = TSItemViewCollaborators::makers().circledNumber;
        if (!make)
            return;
        pageSummaryNumberView_ = make();
        pageSummaryNumberView_->setStyle(1);
        addSubview(pageSummaryNumberView_);
    }
    // The number goes in before sizeToFit, as the badge's size may depend on it. In content of 300
    // by 400 from the origin, a badge 24 high lands at x = 6 and y = 400 - 6 - 24 = 370.
    pageSummaryNumberView_->setNumber(pageSummaryNumber_);
    pageSummaryNumberView_->sizeToFit();
    const auto content = contentFrame();
    auto frame = pageSummaryNumberView_->frame();
    frame.origin = { content.origin.x + kPageSummaryBadgeMargin,
        content.maxY() - kPageSummaryBadgeMargin - frame.size.height };
    setFrameIfChanged(*pageSummaryNumberView_, frame);
    bringSubviewToFront(pageSummaryNumberView_.get());
    // Selecting the item only hides the badge, so it is ready again when the item is deselected;
    // clearing the show flag removes it.
    pageSummaryNumberView_->setHidden(selected_);
}

void TSItemView::layoutDebugFeedItemOrderLabel()
{
    std::optional<std::size_t> inItems, inTopStories;
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowFeedItemOrder")) && feed_
        && item_) {
        // The list is held in a local so that both iterators, and the distance between them,
        // belong to the same container.
        const auto items = feed_->items();
        if (const auto it = std::find(items.begin(), items.end(), item_); it != items.end())
            inItems = static_cast<std::size_t>(it - items.begin());
        const auto& top = feed_->topStories();
        if (const auto it = std::find(top.begin(), top.end(), item_); it != top.end())
            inTopStories = static_cast<std::size_t>(it - top.begin());
    }
    // Covers the switched-off setting, a missing feed or item, and an item found in neither list.
    // Past this point at least one index is set, which the text below relies on when it reads
    // inItems.
    if (!inItems && !inTopStories) {
        removeAndClear(debugFeedItemOrderLabel_);
        return;
    }
    if (debugFeedItemOrderLabel_)
        return;
    debugFeedItemOrderLabel_ = std::make_shared<TSLabel>(platform::Rect());
    debugFeedItemOrderLabel_->setBackgroundColor(platform::Color::rgb(1, 0.5f, 0));
    debugFeedItemOrderLabel_->setTextColor(platform::Color::white(1, 1));
    // Indexes count from 0 and the label from 1, and the top stories win if the item is in both
    // lists. Index 0 there reads "Top Story 1"; index 4 in the items alone reads "5".
    debugFeedItemOrderLabel_->setText(inTopStories
            ? platform::format("Top Story %u", static_cast<unsigned>(*inTopStories + 1))
            : platform::format("%u", static_cast<unsigned>(*inItems + 1)));
    debugFeedItemOrderLabel_->setFont(platform::Font::boldSystemFont(24));
    debugFeedItemOrderLabel_->setTextAlignment(TSTextAlignment::Center);
    debugFeedItemOrderLabel_->sizeToFit();
    auto frame = debugFeedItemOrderLabel_->frame();
    frame.origin = platform::Point();
    // With centred text, the extra 12 points leave 6 on either side.
    frame.size.width += 12;
    debugFeedItemOrderLabel_->setFrame(frame);
    addSubview(debugFeedItemOrderLabel_);
}

// --- The selection animation ---------------------------------------------------------------------------

void TSItemView::didFinishAnimatingLayout()
{
    animatingLayout_ = false;
    const auto fadeOrRemove = [](bool show, auto& view) {
        if (show)
            fadeIn(view);
        else
            removeAndClear(view);
    };
    fadeOrRemove(shouldShowTitle(), titleView_);
    fadeOrRemove(showCloseButton(), closeButton_);
    fadeOrRemove(shouldShowCuratorButton(), curatorButton_);
    if (shouldShowSocialCardView()) {
        // A card with the translucent toolbar appears in one step instead of fading.
        if (shouldUseTranslucentSocialToolbar() && socialCardView_)
            socialCardView_->setAlpha(1);
        else
            fadeIn(socialCardView_);
    } else {
        hideSocialCardView();
    }
    fadeOrRemove(shouldShowSocialButtonView(), socialButtonView_);
    didFinishAnimatingLayoutForWebView();
    if (shouldShowRoadblockView()) {
        fadeIn(roadblockView_);
        if (roadblockView_)
            bringSubviewToFront(roadblockView_.get());
    } else {
        removeAndClear(roadblockView_);
    }
    // Web progress could not be created during the animation, so its layout is asked for again
    // after a second. The weak reference lets the view be destroyed in the meantime.
    ts_afterDelay(weakFrom(this), kProgressRelayoutDelay, kTSItemViewLayoutWebProgressView);
    if (selected_)
        tryShowHint();
}
