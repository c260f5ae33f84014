/*
 * Lays out one timeline item with the bars above and below it, and turns taps on them into
 * delegate calls or responder-chain actions. A layout pass places the bars first, because the
 * header and footer frames, and through them the content area, are measured from the bars as they
 * stand. A pass at an unchanged size does nothing, so code that changes what is shown has to go
 * through forceSetNeedsLayout or clear the remembered size itself. Short or narrow views switch to
 * a high-density layout that does without the bars. The bars report their own taps back through
 * the delegate methods here, and the static functions at the end decide how a picture may be
 * shown.
 */
#include "TSNanoTimelineItemView.h"

#include "TSAttributionActionBar.h"
#include "TSAttributionProfileBar.h"
#include "TSNanoControlTouchFilter.h"
#include "TSNanoHighDensityView.h"
#include "TSNanoMiniFooterView.h"
#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineGridView.h"
#include "TSNanoTimelineItemViewDelegate.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/GeometryUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSAnimatedImageView.h"
#include "images/TSImageView.h"
#include "items/TSAttributionController.h"
#include "items/TSItemNotifications.h"
#include "layout/text/FontUtility.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/TSHinting.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "user/TSService.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr platform::GestureAction kNanoItemViewTap { "handleTap:" };
// Debug switches read from the user defaults. The first stops pictures from being cropped to fill
// the page, and the second leaves the top profile bar to items whose author item is a status
// update.
const QString kNanoItemViewDebugForceAvoidCrop = QStringLiteral("DebugForceAvoidCrop");
const QString kNanoItemViewDebugHideNonsocialAttribution = QStringLiteral("DebugHideNonsocialAttribution");

} // namespace

TSNanoTimelineItemView::TSNanoTimelineItemView()
{
    // During construction this call reaches this class's version even if a subclass overrides it,
    // so a subclass with another colour has to set it itself.
    setBackgroundColor(preferredBackgroundColor());
    handle(kNanoItemViewTap, [this](platform::GestureRecognizer& recognizer) {
        // A recognizer can report other states too; the tap counts once it has ended.
        if (recognizer.state() == platform::GestureRecognizerState::Ended)
            handleTapAt(recognizer.locationInView(this));
    });
    // Each of these is watched once for the view's life, whatever item it shows.
    auto& center = platform::NotificationCenter::defaultCenter();
    // An author muted or unmuted elsewhere hides or shows the item again.
    for (const QString& name : { kTSUserDidMuteAuthorNotification, kTSUserDidUnmuteAuthorNotification })
        observations_.push_back(
            center.addObserver(name, {}, [this](const platform::Notification&) { updateAuthorMuted(); }));
    // Compared with isEqual and not by pointer, so a notice sent for another object that stands
    // for the same item also counts. The handlers capture a bare this, which is why their tokens
    // are stored in the view.
    observations_.push_back(center.addObserver(
        kTSItemMarkedInappropriateNotification, {}, [this](const platform::Notification& n) {
            if (item_ && n.sender() && item_->isEqual(*n.sender()))
                setMarkedInappropriate(true);
        }));
    observations_.push_back(center.addObserver(kTSItemRemovedFromFeedNotification, {},
        [this](const platform::Notification& n) { itemRemovedFromFeed(n.userInfo()); }));
}

TSNanoTimelineItemView::~TSNanoTimelineItemView() = default;

// Makes the tap recognizer once, on the first move into a superview, because sharedFrom needs an
// object that is already owned by a shared pointer. A view that doesn't handle taps gets none, and
// is asked again at its next move.
void TSNanoTimelineItemView::didMoveToSuperview()
{
    TSView::didMoveToSuperview();
    if (tapRecognizer_ || !superview() || !shouldHandleTaps())
        return;
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    tapRecognizer_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kNanoItemViewTap);
    // The buttons inside the item take their own taps.
    tapTouchFilter_ = std::make_shared<TSNanoControlTouchFilter>();
    tapRecognizer_->setDelegate(tapTouchFilter_);
    // The item may have been marked or removed before the recognizer existed, so the recognizer
    // starts from the current state.
    tapRecognizer_->setEnabled(tapsEnabled());
    addGestureRecognizer(tapRecognizer_);
}

// Swaps the item and brings all state that hangs on it up to date. The old item's observers are
// removed while item_ still points to it, and the flags are worked out after the swap because they
// describe the new one. Setting the same object again does nothing, and null empties the view.
// Must be called on the main thread.
void TSNanoTimelineItemView::setItem(std::shared_ptr<TSItem> item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    if (item_)
        stopObservingNotificationsForItem(item_);
    // These events belong to the item that is leaving and must not be carried over to the next
    // one.
    secondaryUsageViewEvents_.clear();
    item_ = std::move(item);
    removedFromFeed_ = false;
    updateMarkedInappropriate();
    updateAuthorMuted();
    if (item_)
        beginObservingNotificationsForItem(item_);
    forceSetNeedsLayout();
}

void TSNanoTimelineItemView::setFeed(std::shared_ptr<TSFeed> feed)
{
    // The author that authorItem picks can depend on the feed, so whether that author is muted is
    // worked out again.
    feed_ = std::move(feed);
    updateAuthorMuted();
}

// Tries three sources in turn: the author the attribution controller displays for this feed, then
// the album of a picture that belongs to one, then the item itself. A picture in an album with no
// feed set therefore gives the album. The result is null just when there is no item.
std::shared_ptr<TSItem> TSNanoTimelineItemView::authorItem() const
{
    if (!item_)
        return nullptr;
    if (feed_)
        if (auto author = TSAttributionController::displayedAuthorItemForItem(item_, *feed_))
            return author;
    auto picture = std::dynamic_pointer_cast<TSPicture>(item_);
    return picture && picture->album() ? std::static_pointer_cast<TSItem>(picture->album()) : item_;
}

void TSNanoTimelineItemView::setFullPage(bool fullPage)
{
    if (fullPage == fullPage_)
        return;
    // A full page rules out the high-density layout, so this change can switch the whole layout at
    // the same size and needs a forced pass.
    fullPage_ = fullPage;
    forceSetNeedsLayout();
}

void TSNanoTimelineItemView::setEnumerationIndex(std::int32_t index)
{
    if (index == enumerationIndex_)
        return;
    // The number reaches the high-density view during layout, and a plain pass at the same size
    // would not pass it on.
    enumerationIndex_ = index;
    forceSetNeedsLayout();
}

platform::Color TSNanoTimelineItemView::preferredBackgroundColor() const
{
    return TSColorPalette::socialBoxBackgroundColor();
}

// The bars turn translucent over a full-page picture. The high-density layout and the label of a
// hidden item have no such picture behind the bars.
bool TSNanoTimelineItemView::shouldUseFullBleedStyleForHeaderAndFooter() const
{
    return shouldShowFullBleedImage() && !shouldUseHighDensityLayout() && !isShowingHiddenItemLabel();
}

platform::Color TSNanoTimelineItemView::headerFooterBackgroundColor() const
{
    return shouldUseFullBleedStyleForHeaderAndFooter() ? platform::Color::clear() : backgroundColor();
}

// --- Geometry ---

bool TSNanoTimelineItemView::isTallPhone()
{
    // A screen of exactly 480 points is not tall, and neither is any device that isn't a phone,
    // whatever its height.
    auto device = platform::DeviceInfo::current();
    return device && device->isPhone() && platform::Screen::mainScreen().bounds().size.height > 480;
}

// The limit depends on the phone: a view 430 points high is compact on a tall phone, where the
// limit is 460, but not elsewhere, where it is 400.
bool TSNanoTimelineItemView::isCompact() const
{
    return frame().size.height < (isTallPhone() ? 460 : 400);
}

// Leaves 12 points free on each side, so a page 320 wide gives content from 12 with a width of
// 296. The top is not inset; the header is taken off in itemContentFrame.
platform::Rect TSNanoTimelineItemView::fullContentFrame() const
{
    const platform::Rect b = bounds();
    return platform::Rect(
        b.origin.x + 12, b.origin.y, b.size.width - 24, b.size.height - fullContentFrameBottomMargin());
}

// The stored value exists just while layoutSubviews runs. At other times the delegate is asked
// afresh, and without a delegate nothing overlaps.
float TSNanoTimelineItemView::headerViewOverlapHeight() const
{
    // Asked again and again by a layout pass, whose page does not move meanwhile.
    if (layoutPassOverlap_)
        return *layoutPassOverlap_;
    auto d = delegate();
    return d ? d->parentHeaderViewOverlapHeightForTimelineItemView(*const_cast<TSNanoTimelineItemView*>(this))
             : 0;
}

// Covers the part under the page's header plus the profile bar: an overlap of 64 and a bar of 50
// give a height of 114. A negative overlap counts as 0. The bar is measured as last laid out, so
// it has to be placed before anything relies on this frame.
platform::Rect TSNanoTimelineItemView::headerFrame() const
{
    // A bar faded out (the item shown full screen, or the other style) takes no room.
    const float bar = topProfileBar_ && topProfileBar_->alpha() > 0 ? topProfileBar_->frame().size.height : 0;
    return platform::Rect(0, 0, bounds().size.width, std::max(0.f, headerViewOverlapHeight()) + bar);
}

// The action bar is asked first and the footer view second, so the heights of the two are not
// added up. When neither shows, the frame has no height but still sits at the bottom edge, which
// lets callers use its origin as the end of the content.
platform::Rect TSNanoTimelineItemView::footerFrame() const
{
    const platform::Rect b = bounds();
    float h = 0;
    if (bottomActionBar_ && bottomActionBar_->alpha() > 0)
        h = bottomActionBar_->frame().size.height;
    else if (footerView_ && footerView_->alpha() > 0)
        h = footerView_->frame().size.height;
    return platform::Rect(0, b.maxY() - h, b.size.width, h);
}

// The area left between the bars, with a little more room where a divider line is drawn. In a view
// of 320 by 480 with a header of 64, a footer of 40 and both dividers, the top is 64 + 4 = 68 and
// the bottom 40 + 8 = 48, which leaves 296 by 364.
platform::Rect TSNanoTimelineItemView::itemContentFrame() const
{
    const platform::Rect b = bounds();
    const platform::Rect full = fullContentFrame();
    const float top = headerFrame().maxY() - b.origin.y + (shouldShowHeaderDividerLine() ? 4 : 0);
    const float bottom = b.maxY() - footerFrame().origin.y
        + (shouldShowFooterView() && shouldShowFooterDividerLine() ? 8 : 0);
    const float left = full.origin.x - b.origin.x;
    const float right = b.maxX() - full.maxX();
    return platform::Rect(
        b.origin.x + left, b.origin.y + top, b.size.width - left - right, b.size.height - top - bottom);
}

// Takes its sides from the normal content frame but its height straight from the view, with the
// margin both above and below. The footer isn't subtracted, as the high-density layout has none. A
// view 200 high with a header of 44 and a margin of 10 gives a frame from 54 with a height of 136.
platform::Rect TSNanoTimelineItemView::highDensityLayoutContentFrame() const
{
    const platform::Rect b = bounds();
    const platform::Rect content = itemContentFrame();
    const float m = highDensityLayoutVerticalContentMargin();
    const float header = headerFrame().maxY();
    return platform::Rect(
        content.origin.x, b.origin.y + header + m, content.size.width, b.size.height - header - 2 * m);
}

// --- Density ---

bool TSNanoTimelineItemView::shouldUseHighDensityLayoutInRect(const platform::Rect& rect) const
{
    // Either reason is enough: a low rectangle at any width, or one narrower than the screen at
    // any height. A height equal to the limit still counts as high density.
    return rect.size.height <= kHighDensityLayoutMaxHeight || isRectPartialScreenWidth(rect);
}

// Medium is the taller part of high density and not a third kind, so wherever this holds the
// high-density test holds too.
bool TSNanoTimelineItemView::shouldUseMediumDensityLayoutInRect(const platform::Rect& rect) const
{
    return shouldUseHighDensityLayoutInRect(rect) && rect.size.height > kMediumDensityLayoutMinHeight;
}

// A view without a height has not been sized yet and must not be judged. Full-screen and full-page
// items keep the normal layout at any size. What is measured is the part below the header: a view
// 320 high under a header of 64 is judged by 256.
bool TSNanoTimelineItemView::shouldUseHighDensityLayout() const
{
    const platform::Rect b = bounds();
    if (b.size.height == 0 || !canUseHighDensityLayout_ || zoomed_ || fullPage_)
        return false;
    return shouldUseHighDensityLayoutInRect(TSRectRemovingTop(b, headerFrame().size.height));
}

bool TSNanoTimelineItemView::shouldUseMediumDensityLayout() const
{
    return shouldUseHighDensityLayout()
        && shouldUseMediumDensityLayoutInRect(TSRectRemovingTop(bounds(), headerFrame().size.height));
}

std::uint32_t TSNanoTimelineItemView::highDensityViewLayoutStyle() const
{
    return isRectPartialScreenWidth(bounds()) ? std::uint32_t(TSNanoHighDensityLayoutStyle::Top)
                                              : std::uint32_t(TSNanoHighDensityLayoutStyle::RightSide);
}

// Makes the view on first use, provided the high-density layout applies, and otherwise returns
// what exists, which can be null or a hidden view from an earlier layout. The member is set before
// layoutHighDensityStyle runs, because that method calls back here and would otherwise create
// views without end.
TSNanoHighDensityView* TSNanoTimelineItemView::highDensityView()
{
    if (!highDensityView_ && shouldUseHighDensityLayout()) {
        highDensityView_ = std::make_shared<TSNanoHighDensityView>();
        addSubview(highDensityView_);
        layoutHighDensityStyle();
    }
    return highDensityView_.get();
}

void TSNanoTimelineItemView::layoutHighDensityStyle()
{
    auto* view = highDensityView();
    // Null when the view was never made and the current size doesn't ask for high density.
    if (!view)
        return;
    view->setItem(item_);
    view->setFeed(feed_);
    view->setBackgroundColor(backgroundColor());
    view->setTranslucent(false);
    view->setEnumerationIndex(enumerationIndex_);
    view->setLayoutStyle(TSNanoHighDensityLayoutStyle(highDensityViewLayoutStyle()));
    view->setForceHideFlipButton(shouldForceHideHighDensityFlipButton());
    view->setFrame(highDensityLayoutContentFrame());
    // An earlier normal layout may have hidden the view, so it is shown again here.
    view->setHidden(false);
}

// --- Footer ---

bool TSNanoTimelineItemView::shouldShowFooterView() const
{
    // This preference chooses between two sets of bars: with it on, the profile and action bars
    // are used, and with it off, the footer view.
    if (TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution())
        return false;
    return authorItem() && !zoomed_ && !shouldUseHighDensityLayout();
}

// Goes beyond the preference and density checks: an item from a section that belongs to a
// subscription service gets no profile bar. A missing feed, section, catalogue or service simply
// doesn't trigger that rule.
bool TSNanoTimelineItemView::shouldShowTopProfileBar() const
{
    if (!TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution() || shouldUseHighDensityLayout()
        || shouldShowFooterView())
        return false;
    auto section = feed_ ? feed_->section() : nullptr;
    auto catalogue = TSServiceCatalogue::shared();
    auto service = section && catalogue
        ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(section->serviceName()))
        : nullptr;
    if (service && service->isSubscriptionService())
        return false;
    // With the debug switch off the bar shows for any author. With it on, the author item has to
    // be a status update, and an item without an author gets no bar.
    return !platform::UserDefaults::standard()->boolForKey(kNanoItemViewDebugHideNonsocialAttribution)
        || std::dynamic_pointer_cast<TSStatusUpdate>(authorItem());
}

// Lacks the subscription and debug rules of the top bar, so an item can have an action bar without
// a profile bar.
bool TSNanoTimelineItemView::shouldShowBottomActionBar() const
{
    return TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution()
        && !shouldUseHighDensityLayout() && !shouldShowFooterView();
}

// Works through alpha and not the hidden flag, because headerFrame and footerFrame read the alpha
// to decide whether a bar takes up room. Hiding a bar in another way would leave its gap in the
// layout.
void TSNanoTimelineItemView::setChromeAlpha(platform::View* view, bool shown)
{
    // The compositor draws a fading bar from one picture of it already, so there is nothing to
    // switch on while it fades.
    view->setAlpha(shown ? 1 : 0);
}

// Fills, sizes and places the bar when it should show, and otherwise just fades out one that
// exists. A bar that was never needed is not created in order to be hidden.
void TSNanoTimelineItemView::layoutTopProfileBar()
{
    const bool show = shouldShowTopProfileBar();
    if (show) {
        if (!topProfileBar_) {
            topProfileBar_ = std::make_shared<TSAttributionProfileBar>();
            topProfileBar_->setDelegate(
                std::static_pointer_cast<TSAttributionProfileBarDelegate>(sharedFrom(this)));
            addSubview(topProfileBar_);
        }
        topProfileBar_->setFeed(feed_);
        topProfileBar_->setItem(item_);
        topProfileBar_->setCanShowFollowButton(true);
        topProfileBar_->setForceHideCaption(shouldHideTopProfileBarCaption());
        topProfileBar_->setForceHideSocialButtonsView(shouldHideTopProfileBarSocialButtonsView());
        topProfileBar_->setNotificationItem(notificationItem_);
        platform::EdgeInsets insets = TSAttributionProfileBar::defaultContentInsets();
        auto d = delegate();
        // Under a header that shows a franchise subtitle the bar gives up its top inset and moves
        // up close to that subtitle. This must happen before the bar is measured.
        if (headerViewOverlapHeight() > 0 && d
            && d->parentHeaderViewIsShowingFranchiseSubtitleForTimelineItemView(*this))
            insets.top = 0;
        topProfileBar_->setInsets(insets);
        topProfileBar_->setTranslucent(shouldUseFullBleedStyleForHeaderAndFooter());
        topProfileBar_->setBackgroundColor(headerFooterBackgroundColor());
        topProfileBar_->setCanShowDividerLine(shouldShowTopProfileBarDividerLine());
        const platform::Rect b = bounds();
        // Measured after the item, caption and inset settings above, which the fitted height may
        // depend on. The bar then starts where the page's header ends: with an overlap of 64 and a
        // height of 50 it runs from 64 to 114.
        const platform::Size size = topProfileBar_->sizeThatFits(platform::Size(b.size.width, 0));
        topProfileBar_->setFrame(
            platform::Rect(b.origin.x, b.origin.y + headerViewOverlapHeight(), b.size.width, size.height));
    }
    if (topProfileBar_)
        setChromeAlpha(topProfileBar_.get(), show);
}

// Works like the top bar but is pinned to the bottom edge, so its origin comes from the fitted
// height and it has to be measured before it is placed.
void TSNanoTimelineItemView::layoutBottomActionBar()
{
    const bool show = shouldShowBottomActionBar();
    if (show) {
        if (!bottomActionBar_) {
            bottomActionBar_ = std::make_shared<TSAttributionActionBar>();
            bottomActionBar_->setDelegate(
                std::static_pointer_cast<TSAttributionActionBarDelegate>(sharedFrom(this)));
            addSubview(bottomActionBar_);
        }
        bottomActionBar_->setItem(item_);
        bottomActionBar_->setFeed(feed_);
        bottomActionBar_->setTranslucent(shouldUseFullBleedStyleForHeaderAndFooter());
        bottomActionBar_->setBackgroundColor(headerFooterBackgroundColor());
        const platform::Rect b = bounds();
        const platform::Size size = bottomActionBar_->sizeThatFits(platform::Size(b.size.width, 0));
        bottomActionBar_->setFrame(
            platform::Rect(b.origin.x, b.maxY() - size.height, b.size.width, size.height));
    }
    if (bottomActionBar_)
        setChromeAlpha(bottomActionBar_.get(), show);
}

bool TSNanoTimelineItemView::shouldAvoidImageCrop() const
{
    return platform::UserDefaults::standard()->boolForKey(kNanoItemViewDebugForceAvoidCrop);
}

// Passes the current settings on every full pass, since the item, the feed or the style may have
// changed since the last one. An unneeded footer keeps its old content and is faded out.
void TSNanoTimelineItemView::layoutFooterView()
{
    const bool show = shouldShowFooterView();
    if (show) {
        const platform::Color bg = headerFooterBackgroundColor();
        if (!footerView_) {
            footerView_ = std::make_shared<TSNanoTimelineFooterView>();
            footerView_->setBackgroundColor(bg);
            footerView_->setDelegate(
                std::static_pointer_cast<TSNanoTimelineFooterViewDelegate>(sharedFrom(this)));
            addSubview(footerView_);
        }
        footerView_->setFeed(feed_);
        footerView_->setItem(item_);
        footerView_->setBackgroundColor(bg);
        footerView_->setFullBleedBackgroundImageStyle(shouldUseFullBleedStyleForHeaderAndFooter());
        footerView_->setShowDividerLine(shouldShowFooterDividerLine());
        footerView_->setMaxNumberOfLines(footerViewMaxNumberOfLines());
        footerView_->setForceShowAuthorText(shouldForceShowAuthorTextInFooter());
        footerView_->setCompact(isCompact());
        footerView_->setForceHideAuthorText(shouldForceHideAuthorTextInFooter());
        footerView_->setShowReasonString(true);
        footerView_->setShowFastActionButton(shouldShowFooterViewFastActionButton());
        footerView_->setShowMiniSocialButtons(shouldShowMiniSocialButtonsInFooter());
        const platform::Rect b = bounds();
        // The footer is offered the height of the full content frame as its limit, and its fitted
        // height then fixes how far it reaches up from the bottom edge.
        const platform::Size size
            = footerView_->sizeThatFits(platform::Size(b.size.width, fullContentFrame().size.height));
        footerView_->setFrame(platform::Rect(b.origin.x, b.maxY() - size.height, b.size.width, size.height));
    }
    if (footerView_)
        setChromeAlpha(footerView_.get(), show);
}

// --- Layout ---

void TSNanoTimelineItemView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect b = bounds();
    // Layout requests at an unchanged size stop here, which keeps repeated requests cheap.
    // forceSetNeedsLayout clears the stored size to get past this check.
    if (b.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = b.size;
    // Cleared first, because headerViewOverlapHeight returns a stored value if there is one and
    // would then not ask the delegate.
    layoutPassOverlap_.reset();
    layoutPassOverlap_ = headerViewOverlapHeight();
    // Drops the stored overlap on both ways out of the pass, including the early return for a
    // hidden item. Left in place, it would go on answering after the page had moved.
    struct EndOfPass {
        std::optional<float>& overlap;
        ~EndOfPass() { overlap.reset(); }
    } endOfPass { layoutPassOverlap_ };

    // The bars come before the content, since the content frames are computed from the bars'
    // heights and alpha.
    layoutTopProfileBar();
    layoutBottomActionBar();
    layoutFooterView();
    layoutFlipIndicator();
    if (shouldUseHighDensityLayout()) {
        layoutHighDensityStyle();
    } else {
        // The view is kept for a later return to high density, but hidden, or it would lie among
        // the normal content.
        if (highDensityView_)
            highDensityView_->setHidden(true);
        layoutLowDensityStyle();
    }
    // The content layout may have added views on top of the bars. Raising them in this order
    // leaves the flip indicator uppermost, and the ones that were never made are skipped.
    for (platform::View* chrome : { static_cast<platform::View*>(topProfileBar_.get()),
             static_cast<platform::View*>(bottomActionBar_.get()),
             static_cast<platform::View*>(footerView_.get()),
             static_cast<platform::View*>(flipIndicatorImageView_.get()) })
        if (chrome)
            bringSubviewToFront(chrome);

    // A key means that the item itself must not be seen and a label explains why. An empty key
    // brings back content that an earlier pass may have hidden.
    const QString key = hiddenItemTextKey();
    if (!key.isEmpty()) {
        layoutHiddenItemLabel(TSNanoLocString(key.toUtf8().constData()));
        return;
    }
    restoreHiddenContent();
    layoutAccessibleContentRegionView();
}

// Gives the screen reader one element to land on between the bars. It is made once, on the first
// full pass that finds a screen reader running, and placed at the back so that it covers nothing.
// In a view 480 high with a header of 64 and a footer of 40 it starts at 64 and is 376 high. Later
// size changes reach it through its flexible height, not through this method.
void TSNanoTimelineItemView::layoutAccessibleContentRegionView()
{
    if (accessibleContentRegionView_ || !platform::ScreenReader::shared().isRunning())
        return;
    const platform::Rect b = bounds();
    const float top = headerFrame().size.height;
    accessibleContentRegionView_ = platform::View::create(
        platform::Rect(0, top, b.size.width, b.size.height - top - footerFrame().size.height));
    accessibleContentRegionView_->setBackgroundColor(platform::Color::clear());
    accessibleContentRegionView_->setOpaque(false);
    accessibleContentRegionView_->setAutoresizingMask(platform::AutoresizingFlexibleHeight);
    accessibleContentRegionView_->setIsAccessibilityElement(true);
    insertSubview(accessibleContentRegionView_, 0);
}

namespace {

std::shared_ptr<platform::Image> nanoFlipIndicatorImage(bool dark)
{
    return imageWithMaskImageNamed(
        QStringLiteral("nano-flip-indicator-mask.png"), platform::Color::white(dark ? 0 : 1, 1));
}

} // namespace

// The room to keep free at the bottom for the indicator. If the image can't be loaded, just the
// margin counts.
float TSNanoTimelineItemView::flipIndicatorHeight() const
{
    const auto image = nanoFlipIndicatorImage(useDarkFlipIndicator());
    return (image ? image->size().height : 0) + flipIndicatorBottomMargin();
}

void TSNanoTimelineItemView::layoutFlipIndicator()
{
    const bool show = shouldShowFlipIndicator();
    if (show) {
        if (!flipIndicatorImageView_) {
            flipIndicatorImageView_ = platform::ImageView::create();
            addSubview(flipIndicatorImageView_);
        }
        // Set again on every full pass because the item may have changed between a dark and a
        // light indicator. The size is fitted before centring, which depends on it.
        flipIndicatorImageView_->setImage(nanoFlipIndicatorImage(useDarkFlipIndicator()));
        sizeToFitInWidth(flipIndicatorImageView_.get(), bounds().size.width);
        centerHorizontallyWith(flipIndicatorImageView_.get(), this);
        setBottomEdge(flipIndicatorImageView_.get(), bounds().maxY() - flipIndicatorBottomMargin());
    }
    if (flipIndicatorImageView_)
        flipIndicatorImageView_->setHidden(!show);
}

// A plain setNeedsLayout is not enough: at an unchanged size layoutSubviews would return early.
// Clearing the remembered size makes the next pass a full one.
void TSNanoTimelineItemView::forceSetNeedsLayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// The footer is told separately, since clearing this view's size doesn't reach into it. The
// leading :: in the last call is needed to reach the free function that has the same name as this
// method.
void TSNanoTimelineItemView::forceRelayoutAndResnapshot()
{
    lastLayoutSize_ = platform::Size();
    if (footerView_)
        footerView_->forceSetNeedsLayout();
    ::forceRelayoutAndResnapshot(this);
}

// Searches the whole tree below this view, so pictures inside the high-density view are included.
// The pointers are not owned and hold just as long as the tree is left unchanged.
std::vector<TSImageView*> TSNanoTimelineItemView::imageViews()
{
    return ts_descendantsOfClass<TSImageView>(this);
}

void TSNanoTimelineItemView::startAnimatingImageViews()
{
    for (TSImageView* view : imageViews())
        if (const auto& inner = view->imageView())
            inner->startAnimating();
}

void TSNanoTimelineItemView::stopAnimatingImageViews()
{
    for (TSImageView* view : imageViews())
        if (const auto& inner = view->imageView())
            inner->stopAnimating();
}

// --- Taps ---

bool TSNanoTimelineItemView::tapsEnabled() const
{
    return !markedInappropriate_ && !removedFromFeed_;
}

void TSNanoTimelineItemView::handleTap()
{
    singleTapGestureRecognized();
}

// Sends a tap to the first taker. The content area comes first and opens the item; what remains
// are taps on the bars, which go to the bar that contains the hit view, and last a tap that names
// an author. The location is in this view's coordinates and is converted for each receiver.
void TSNanoTimelineItemView::handleTapAt(platform::Point location)
{
    // Checked here as well as on the recognizer, so a direct call can't open an item that was
    // marked or removed.
    if (!tapsEnabled())
        return;
    // Holds the view for the whole method, because opening the item or a section may take it off
    // the page.
    auto self = sharedFrom(this);
    platform::View* hit = hitTest(location, nullptr);
    if (!hit)
        hit = this;
    lastTappedView_ = hit;
    const platform::Point inHit = hit->convertPointFromView(location, this);
    if (shouldShowDetailsForTapLocation(inHit, hit)) {
        singleTapGestureRecognized();
        return;
    }
    if (footerView_ && hit->isDescendantOfView(footerView_.get())) {
        footerView_->handleTap(footerView_->convertPointFromView(location, this));
        return;
    }
    if (topProfileBar_ && hit->isDescendantOfView(topProfileBar_.get())) {
        topProfileBar_->handleTap(topProfileBar_->convertPointFromView(location, this));
        return;
    }
    if (bottomActionBar_ && hit->isDescendantOfView(bottomActionBar_.get())) {
        bottomActionBar_->handleTap();
        return;
    }
    if (auto author = authoredItemToDisplayForTapOnSubview(hit))
        showSectionForAuthorOfItem(author);
}

// The location is in the coordinates of the given view, or in this view's own when that is null.
// The content runs over the full width from the header's end to the footer's start, so the side
// margins open the item too: with a header of 64 and a footer starting at 440, any tap between
// those heights does.
bool TSNanoTimelineItemView::shouldShowDetailsForTapLocation(platform::Point location, platform::View* view)
{
    const platform::Point point = view ? convertPointFromView(location, view) : location;
    const platform::Rect b = bounds();
    const float top = headerFrame().maxY();
    const platform::Rect content(b.origin.x, top, b.size.width, footerFrame().origin.y - top);
    if (!content.contains(point))
        return false;
    // A mini footer lies inside the content area but handles its own taps, so a hit on it or on
    // anything within it must not open the item.
    for (platform::View* v = view; v && v != this; v = v->superview())
        if (dynamic_cast<TSNanoMiniFooterView*>(v))
            return false;
    return true;
}

// Asks the footer, then the high-density view, then the profile bar, and takes the first author
// found. Null means the tap was not on an author.
std::shared_ptr<TSItem> TSNanoTimelineItemView::authoredItemToDisplayForTapOnSubview(platform::View* subview)
{
    if (footerView_)
        if (auto author = footerView_->authoredItemToDisplayForTapOnSubview(subview))
            return author;
    if (highDensityView_)
        if (auto author = highDensityView_->authoredItemToDisplayForTapOnSubview(subview))
            return author;
    if (topProfileBar_)
        return topProfileBar_->authoredItemToDisplayForTapOnSubview(subview);
    return nullptr;
}

void TSNanoTimelineItemView::showSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    // The section is compared by identifier. An item without a section link, or a view without a
    // feed, passes the check and the action is still sent.
    auto link = item->authorSectionLink();
    auto section = feed_ ? feed_->section() : nullptr;
    // Already in the author's own section: nothing to open.
    if (link && section && link->identifier() == section->identifier())
        return;
    ts_onResponderChain(this, kTSShowSectionForAuthorOfItem, item);
}

// During a flip a tap stops the flip and does nothing more, so opening the item takes another tap.
// Otherwise the delegate decides what a tap means.
void TSNanoTimelineItemView::singleTapGestureRecognized()
{
    if (inFlipToLayout_) {
        cancelFlipTo();
        return;
    }
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTap(*this);
}

void TSNanoTimelineItemView::flipTo()
{
    inFlipToLayout_ = true;
}

void TSNanoTimelineItemView::didTapAuthorView(
    const std::shared_ptr<TSItem>& authorItem, const std::shared_ptr<TSItem>& socialCardItem)
{
    if (auto logger = TSUsageLogger::sharedLogger())
        logger->logEventWithIdentifierLocally(QStringLiteral("avatarButtonTapped"));
    // An author with a section of its own opens it; any other author's tap opens the item's social
    // card, where who shared and said what is listed.
    if (authorItem && authorItem->authorSectionLink())
        showSectionForAuthorOfItem(authorItem);
    else if (socialCardItem)
        ts_onResponderChain(this, kTSNanoShowSocialCardForItem, socialCardItem);
}

void TSNanoTimelineItemView::footerViewDidTapAuthorView(
    TSNanoTimelineFooterView& footer, TSAvatarView*, const std::shared_ptr<TSItem>& authorItem)
{
    // The card should be about the item the footer shows. The author item stands in when the
    // footer has none.
    didTapAuthorView(authorItem, footer.item() ? footer.item() : authorItem);
}

void TSNanoTimelineItemView::attributionProfileBarDidTapAuthorView(
    TSAttributionProfileBar& bar, TSAvatarView*, const std::shared_ptr<TSItem>& authorItem)
{
    const auto cardItem = bar.authorItem();
    didTapAuthorView(authorItem, cardItem ? cardItem : authorItem);
}

void TSNanoTimelineItemView::attributionProfileBarDidTapToShowSocialCardForItem(
    TSAttributionProfileBar&, const std::shared_ptr<TSItem>& item)
{
    ts_onResponderChain(this, kTSNanoTryShowSocialCardForItem, item);
}

void TSNanoTimelineItemView::attributionActionBarDidTapToShowSocialCardForItem(
    TSAttributionActionBar&, const std::shared_ptr<TSItem>& item)
{
    ts_onResponderChain(this, kTSNanoTryShowSocialCardForItem, item);
}

void TSNanoTimelineItemView::footerViewDidTapShoppingButton(TSNanoTimelineFooterView&, TSButton*)
{
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("priceTagButtonTapped")));
    // The price tag acts like a tap on the item itself. The event is recorded just when a logger
    // already exists; without one the tap works the same.
    singleTapGestureRecognized();
}

void TSNanoTimelineItemView::footerViewDidTapShareButton(TSNanoTimelineFooterView&, platform::Control* sender)
{
    ts_onResponderChain(this, kTSShareButtonTapped, sender);
}

void TSNanoTimelineItemView::footerViewDidTapReadLaterButton(
    TSNanoTimelineFooterView&, platform::Control* sender)
{
    ts_onResponderChain(this, kTSReadLaterTapped, sender);
}

void TSNanoTimelineItemView::attributionActionBarDidTapShoppingButton(TSAttributionActionBar&, TSButton*)
{
    if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(
            TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("priceTagButtonTapped")));
    singleTapGestureRecognized();
}

void TSNanoTimelineItemView::attributionActionBarDidTapTopicSectionLink(
    TSAttributionActionBar&, const std::shared_ptr<TSSectionLink>& link)
{
    auto self = sharedFrom(this);
    if (auto d = delegate())
        d->timelineItemViewDidTapTopicSection(*this, link);
}

std::shared_ptr<TSSectionLink> TSNanoTimelineItemView::attributionActionBarTopicSectionLinkForItem(
    TSAttributionActionBar&, const std::shared_ptr<TSItem>& item)
{
    auto d = delegate();
    return d ? d->timelineItemViewTopicSectionLinkForItem(*this, item) : nullptr;
}

void TSNanoTimelineItemView::footerViewDidTapToShowSocialCardForItem(
    TSNanoTimelineFooterView&, const std::shared_ptr<TSItem>& item)
{
    ts_onResponderChain(this, kTSNanoTryShowSocialCardForItem, item);
}

// --- Full screen ---

void TSNanoTimelineItemView::setZoomed(bool zoomed, bool animated)
{
    // The messages below may lead a receiver to drop this view, so it is held until the end.
    auto self = sharedFrom(this);
    // Sent before zoomed_ changes, so a receiver that asks the view still gets the old state.
    // There is no check for an unchanged value, and a repeated call sends the messages again.
    willBeginZooming(zoomed);
    zoomed_ = zoomed;
    // The view may keep its size when it zooms, while the footer and the density depend on
    // zoomed_, so the next pass has to be a full one.
    lastLayoutSize_ = platform::Size();
    if (animated) {
        // The layout is forced inside the animation block so that the new frames and alphas are
        // what gets animated. The completion holds a weak reference, as the view may be gone after
        // 0.3 seconds, and in that case no closing message is sent.
        platform::View::animate(
            0.3, [this] { forceLayoutImmediately(this); },
            [weak = weakFrom(this), zoomed](bool) {
                if (auto view = weak.lock())
                    view->didFinishZooming(zoomed);
            });
    } else {
        // Without animation the closing message goes out at once, while the layout is merely
        // requested, so receivers can't count on the new frames yet.
        setNeedsLayout();
        didFinishZooming(zoomed);
    }
    // Logging follows the new state immediately and doesn't wait for the animation to end.
    if (zoomed_)
        beginUsageEventLogging();
    else
        finishUsageEventLogging();
}

void TSNanoTimelineItemView::willBeginZooming(bool zoomingIn)
{
    // Set before the message goes out, as didFinishZooming clears it before its own message, so
    // receivers see the flag that matches what they are told.
    animatingZoom_ = true;
    ts_onResponderChain(this, zoomingIn ? kTSNanoWillEnterFullScreen : kTSNanoWillExitFullScreen,
        static_cast<TSNanoTimelineItemView*>(this));
}

void TSNanoTimelineItemView::didFinishZooming(bool zoomedIn)
{
    animatingZoom_ = false;
    ts_onResponderChain(this, zoomedIn ? kTSNanoDidEnterFullScreen : kTSNanoDidExitFullScreen,
        static_cast<TSNanoTimelineItemView*>(this));
}

void TSNanoTimelineItemView::tryShowHint()
{
    // Full screen shows no hints. Otherwise the footer gets its chance even without an item, while
    // the view's own hint needs the item's type for its tag: a type string of "post" gives
    // "timelineItemView-post".
    if (zoomed_)
        return;
    if (footerView_)
        footerView_->tryShowHint();
    if (item_)
        TSHinting::tryShowHintWithTag(
            this, platform::format("%@-%@", QStringLiteral("timelineItemView"), item_->itemTypeString()));
}

// --- Pictures ---

bool TSNanoTimelineItemView::shouldShowImage(
    const std::shared_ptr<TSRemoteImage>& image, const std::shared_ptr<TSSection>&)
{
    // Small or very narrow pictures are turned down. One of 200 by 600 just passes with a ratio of
    // 0.333, while one of 200 by 700 fails with 0.286.
    return image && image->width() >= 200 && image->aspectRatio() >= 0.33f && image->height() >= 150;
}

// Returns the factor by which a picture must grow to cover the rectangle in both directions, which
// is the larger of the two. A picture of 640 by 480 in a rectangle of 320 by 480 needs 0.5 across
// and 1 down, so the result is 1. A side of length 0 counts as 0 and avoids a division by zero,
// and a null picture gives 0.
double TSNanoTimelineItemView::scaleForFullBleedImage(
    const std::shared_ptr<TSRemoteImage>& image, const platform::Rect& rect)
{
    if (!image)
        return 0;
    const double w = image->width() ? double(rect.size.width) / image->width() : 0;
    const double h = image->height() ? double(rect.size.height) / image->height() : 0;
    return std::max(w, h);
}

bool TSNanoTimelineItemView::shouldShowImageFullBleed(const std::shared_ptr<TSRemoteImage>& image,
    const platform::Rect& rect, const std::shared_ptr<TSSection>& section)
{
    if (!shouldShowImage(image, section) || image->isGraphic())
        return false;
    const double rectRatio = rect.size.height > 0 ? double(rect.size.width) / rect.size.height : 0;
    // A rectangle without a height is treated as portrait with a ratio of 0, which sends it
    // through the stricter test below.
    const bool portrait = rect.size.height <= 0 || rectRatio < 1;
    // In a portrait rectangle the picture's shape has to be close, or too much would be cut away.
    // For 320 by 568 the ratio is 0.563: a picture of 0.75 passes, one of 1.5 does not. Square and
    // landscape rectangles skip this test.
    if (portrait && std::fabs(double(image->aspectRatio()) - rectRatio) >= 0.35)
        return false;
    // Refuses to enlarge a picture to more than twice its size. In a rectangle of 320 by 480 a
    // picture of 200 by 200 passes the shape test, 1 - 0.667 = 0.333, but needs a factor of 2.4
    // and is refused here.
    if (scaleForFullBleedImage(image, rect) > 2)
        return false;
    if (TSPreferences::sharedInstance()->isLowBandwidth() || image->avoidCrop())
        return false;
    return !platform::UserDefaults::standard()->boolForKey(kNanoItemViewDebugForceAvoidCrop);
}
