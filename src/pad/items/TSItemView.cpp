/*
 * Runs the common state of a tablet item view: its item, its selection, the rectangle for its
 * content and the label that replaces a hidden item. Setting an item swaps the notification
 * observers and recomputes the mute and inappropriate flags. Those flags, together with removal
 * from the feed, feed one text key that decides whether the view can be selected, pressed long or
 * read out. State setters mostly store a value, return early when it is unchanged and request a
 * layout, leaving the drawing to the layout pass. Requests the view can't serve itself go up the
 * responder chain, while questions about the page go to a weakly held delegate that may be gone.
 */
#include "pad/items/TSItemView.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "images/TSImageView.h"
#include "items/TSItemNotifications.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSServiceCatalogue.h"
#include "pad/items/TSItemViewDelegate.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/layers/Layer.h"
#include "ui/TSAvatarView.h"
#include "ui/TSHinting.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

bool userDefault(const char* key)
{
    return platform::UserDefaults::standard()->boolForKey(QString::fromLatin1(key));
}

} // namespace

TSItemView::TSItemView(const platform::Rect& frame)
    : TSView(frame)
{
    // The handlers and observers capture this view as a bare pointer. The observation tokens are
    // members, so they go away together with the view.
    setBackgroundColor(platform::Color::clear());
    handle(kTSItemViewHandleTap, [this](platform::GestureRecognizer& r) { handleTap(r); });
    handle(kTSItemViewHandlePan, [this](platform::GestureRecognizer& r) { handlePan(r); });
    handle(kTSItemViewHandleTwoFingerOrDoubleTap,
        [this](platform::GestureRecognizer& r) { handleTwoFingerOrDoubleTap(r); });
    handle(kTSItemViewCloseButtonTapped, [this](platform::Control*) { closeButtonTapped(); });
    handle(kTSCommentButtonTapped, [this](platform::Control* sender) { commentButtonTapped(sender); });
    handle(kTSItemViewTopicButtonTapped, [this](platform::Control* sender) { topicButtonTapped(sender); });
    handle(kTSItemViewLayoutWebProgressView, [this] { layoutWebProgressView(); });
    // The empty sender means that a mute announced by any object counts. The two snapshot
    // observers below name this view as sender, so a snapshot of another view does not switch this
    // one to its detail look.
    muteToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSUserDidMuteAuthorNotification, {}, [this](const platform::Notification&) { updateAuthorMuted(); });
    willSnapshotToken_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSViewWillSnapshotNotification,
            platform::SenderIdentity(this), [this](const platform::Notification&) { willSnapshotView(); });
    didSnapshotToken_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSViewDidSnapshotNotification,
            platform::SenderIdentity(this), [this](const platform::Notification&) { didSnapshotView(); });
}

// Draws the view as the detail for the picture, whatever its real selection. The old selection is
// saved and the snapshot flag raised before setSelected, which would otherwise overwrite the saved
// value.
void TSItemView::willSnapshotView()
{
    wasSelectedBeforeSnapshot_ = selected_;
    snapshotting_ = true;
    setSelected(true);
    // Needed for a view that is selected already: setSelected then returns early and requests
    // nothing.
    setNeedsLayout();
    setNeedsDisplay();
}

// Restores the selection while the snapshot flag is still up, so that a deselection here does not
// take a full-screen view down. Lowering the flag first would let setSelected call exitFullscreen.
void TSItemView::didSnapshotView()
{
    setSelected(wasSelectedBeforeSnapshot_);
    snapshotting_ = false;
    wasSelectedBeforeSnapshot_ = false;
}

TSItemView::~TSItemView() = default;

QString TSItemView::title() const
{
    return item_ ? item_->title() : QString();
}

// Compares pointers, so an equal copy of the item still counts as a new one. The old item's
// observers go before the swap and the new item's come after it; a null item leaves none.
void TSItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    if (item_)
        stopObservingNotificationsForItem(item_);
    item_ = item;
    // Both updates read item_, so they must follow the assignment. With a null item each of them
    // clears its flag.
    updateMarkedInappropriate();
    updateAuthorMuted();
    if (curatorButton_)
        curatorButton_->setContext(item_);
    if (item_)
        beginObservingNotificationsForItem(item_);
    setNeedsLayout();
}

// Deselecting also ends what belongs to the open detail: web focus, the web failure and inline
// navigation states, text editing, the placeholder and any full-screen view. Selecting has no such
// work; the layout requested at the end builds the detail.
void TSItemView::setSelected(bool selected)
{
    TS_ASSERT_MAIN_THREAD();
    if (selected == selected_)
        return;
    selected_ = selected;
    // Outside a snapshot the saved copy follows the real selection. During one it must keep the
    // value from before the temporary change.
    if (!snapshotting_)
        wasSelectedBeforeSnapshot_ = selected;
    if (!selected) {
        setWebViewFocused(false, 0.0);
        webViewFailedToLoad_ = false;
        canDisplayAddSectionProgressView_ = false;
        endEditing(true);
        webViewNavigatingInline_ = false;
        removePlaceholderView();
        // An item closed while its picture or page fills the screen takes it back first: nothing of
        // the full-screen layer may stay over the page it returns to.
        if (!snapshotting_)
            exitFullscreen(false);
    }
    setNeedsLayout();
    setNeedsDisplay();
    // Must come after selected_ has changed, because shouldEnableGestures answers from it by
    // default.
    updateGestureRecognizers();
}

void TSItemView::gridViewDidSetSelected(bool selected)
{
    TS_ASSERT_MAIN_THREAD();
    // The selection changes made for a snapshot are not the reader's, so they mark nothing read
    // and start or end no usage event.
    if (snapshotting_)
        return;
    if (selected) {
        markItemReadIfNeeded();
        if (const auto meter = subscriptionServiceController())
            meter->tryAddViewedItem(item_, feed_);
    }
    // The view's own state decides, not the flag: the grid may report a selection it then refused.
    if (selected_)
        tryBeginItemViewEventLoggingForItem(item_);
    else
        finishAllUsageLogging();
}

// Gives null for a missing item, an item without a content service, or an installed catalogue that
// is absent or not a TSServiceManager. Callers have to test the result.
std::shared_ptr<TSSubscriptionServiceController> TSItemView::subscriptionServiceController() const
{
    if (!item_ || item_->contentServiceName().isEmpty())
        return nullptr;
    // Asked of the installed catalogue: a layout pass must not make (and install) the service manager.
    const auto manager = std::dynamic_pointer_cast<TSServiceManager>(TSServiceCatalogue::shared());
    return manager ? manager->subscriptionServiceControllerWithId(item_->contentServiceName()) : nullptr;
}

bool TSItemView::canDeselect() const
{
    return !fullscreenView_ && !hasFullscreenWebViewController();
}

// An open view offers hints on its close button and social controls, a closed one on its title
// only. It reads the existing title block and does not create one just for a hint.
void TSItemView::tryShowHint()
{
    if (selected_) {
        TSHinting::tryShowHintWithTag(closeButton_.get(), QStringLiteral("itemViewCloseButton"));
        if (socialCardView_)
            socialCardView_->tryShowHint();
        if (socialButtonView_)
            socialButtonView_->tryShowHint();
    } else if (titleView_) {
        titleView_->tryShowHint();
    }
}

// Made on first use and then kept. While no maker is installed the result is null and the next
// call tries again, so a maker installed later is still picked up.
std::shared_ptr<TSItemAuthorActions> TSItemView::authorActionController()
{
    if (!authorActionController_) {
        if (const auto& make = TSItemViewCollaborators::makers().authorActions)
            authorActionController_
                = make(std::static_pointer_cast<TSItemAuthorActionsDelegate>(sharedFrom(this)));
    }
    return authorActionController_;
}

void TSItemView::showAuthorPopoverForTappedView(
    platform::View* view, const std::shared_ptr<TSItem>& authoredItem)
{
    if (const auto actions = authorActionController())
        actions->showAuthorActionsForItem(
            authoredItem, feed_, view ? view->bounds() : platform::Rect(), view);
}

void TSItemView::showPopoverForViewController(const std::shared_ptr<platform::ViewController>& controller,
    const platform::Rect& rect, platform::View* view)
{
    ts_onResponderChain(this, kTSShowPopoverForContentViewController, controller, rect, view);
}

void TSItemView::dismissAuthorPopover()
{
    ts_onResponderChain(this, kTSDismissPopoverAnimated, true);
}

void TSItemView::markItemReadIfNeeded()
{
    // Guards against a selection the grid reported but the view does not have:
    // gridViewDidSetSelected calls this on the reported flag alone.
    if (selected_)
        ts_onResponderChain(this, kTSMarkItemReadIfNeeded, item_);
}

// The callbacks read item_ when the notification arrives instead of capturing the item, so they
// compare against whatever the view shows at that moment.
void TSItemView::beginObservingNotificationsForItem(const std::shared_ptr<TSItem>& item)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    itemTokens_.push_back(center.addObserver(kTSItemReadStateDidChangeNotification, item,
        [this](const platform::Notification&) { itemReadStateChanged(); }));
    itemTokens_.push_back(center.addObserver(
        kTSItemMarkedInappropriateNotification, item, [this](const platform::Notification& n) {
            if (item_ && n.sender() && item_->isEqual(*n.sender()))
                updateMarkedInappropriate();
        }));
    // From any sender; only this very item object counts, not an equal copy.
    itemTokens_.push_back(
        center.addObserver(kTSItemRemovedFromFeedNotification, {}, [this](const platform::Notification& n) {
            if (item_ && n.userInfo().value(QStringLiteral("item")).toObject() == item_)
                setRemovedFromFeed(true);
        }));
}

// The item is ignored: clearing the list drops every token taken for the current item. setItem
// calls this before it puts the new item in place.
void TSItemView::stopObservingNotificationsForItem(const std::shared_ptr<TSItem>&)
{
    itemTokens_.clear();
}

void TSItemView::setLightweight(bool lightweight)
{
    if (lightweight == lightweight_)
        return;
    lightweight_ = lightweight;
    // Reaches only the descendants present now; a subview added later does not get the mode from
    // this call.
    setLightweightForSubviewsOfView(*this, lightweight);
    setNeedsLayout();
}

// Depth first over the whole tree; views without the mode are passed over, their subviews are not.
void TSItemView::setLightweightForSubviewsOfView(platform::View& view, bool lightweight)
{
    // Each subview takes the first matching branch, but the recursion below runs for every one of
    // them, matched or not.
    for (const auto& subview : view.subviews()) {
        if (auto* label = dynamic_cast<TSLabel*>(subview.get()))
            label->setLightweight(lightweight);
        else if (auto* imageView = dynamic_cast<TSImageView*>(subview.get()))
            imageView->setLightweight(lightweight);
        else if (auto* avatar = dynamic_cast<TSAvatarView*>(subview.get()))
            avatar->setLightweight(lightweight);
        else if (auto* itemView = dynamic_cast<TSItemView*>(subview.get())) {
            // Sets the flag directly because the recursion below already walks the nested view's
            // subtree. Its setter would walk the same subtree a second time.
            itemView->lightweight_ = lightweight;
            itemView->setNeedsLayout();
        }
        setLightweightForSubviewsOfView(*subview, lightweight);
    }
}

void TSItemView::willBeginPinching()
{
    setUserInteractionEnabled(false);
    setShowsBorder(true);
    setClipsToBounds(true);
}

// Sets fixed values and does not restore earlier ones: after a pinch the view accepts touches and
// has neither border nor clipping, whatever it had before.
void TSItemView::didEndPinching()
{
    setUserInteractionEnabled(true);
    setShowsBorder(false);
    setClipsToBounds(false);
}

void TSItemView::setShowsBorder(bool v)
{
    if (v == showsBorder_)
        return;
    showsBorder_ = v;
    setNeedsLayout();
}

void TSItemView::updateBorder()
{
    if (showsBorder_) {
        layer()->setBorderColor(TSColorPalette::gridDividerColor());
        layer()->setBorderWidth(1);
    } else {
        // A width of zero is enough to hide the border; the colour stays on the layer and is set
        // again when the border returns.
        layer()->setBorderWidth(0);
    }
}

// Dark style applies to the closed view only; the open detail uses the normal page colour even
// when the owner asks for dark.
platform::Color TSItemView::cardColor() const
{
    return useDarkStyle() && !selected_ ? TSColorPalette::darkPageColor() : TSColorPalette::pageColor();
}

// The codes come from the author actions controller, and an unknown one is ignored. A changed code
// must be changed here as well, since nothing but the number links the two.
void TSItemView::authorActionControllerDidSelectAction(int code, const std::shared_ptr<TSItem>& item)
{
    switch (code) {
    case 1:
        ts_onResponderChain(this, kTSShowSectionForAuthorOfItem, item);
        break;
    case 2:
        ts_onResponderChain(
            this, kTSDisplayWebViewWithURL, platform::URL(item ? item->authorURLString() : QString()));
        break;
    case 3:
        ts_onResponderChain(this, kTSFollowAuthorOfItem, item);
        break;
    case 4:
        // Codes 4 and 5 send the same action and differ in the section: null here, the feed's
        // section for code 5. Without a feed, code 5 also sends null.
        ts_onResponderChain(this, kTSConfirmMuteAuthorOfItem, item, std::shared_ptr<TSSection>());
        break;
    case 5:
        ts_onResponderChain(this, kTSConfirmMuteAuthorOfItem, item, feed_ ? feed_->section() : nullptr);
        break;
    case 6:
        ts_onResponderChain(this, kTSConfirmReportAuthorOfItem, item);
        break;
    case 7:
        ts_onResponderChain(this, kTSOpenAuthorOfItemInThirdPartyApp, item);
        break;
    default:
        break;
    }
}

// An open view or one showing the hidden label is never an element itself. Otherwise the owner
// decides, and without an owner the answer is no.
bool TSItemView::isAccessibilityElement() const
{
    if (selected_ || !hiddenItemTextKey().isEmpty())
        return false;
    const auto owner = delegate();
    return owner && owner->itemViewShouldBeAccessible(const_cast<TSItemView&>(*this));
}

QString TSItemView::accessibilityLabel() const
{
    if (titleView_) {
        // Tests for null, not for empty: an empty label from the title block is used as it is, and
        // only a null one falls back to the item's title.
        if (QString label = titleView_->titleAccessibilityLabel(); !label.isNull())
            return label;
    }
    return title();
}

void TSItemView::setSocialBarStyle(int style)
{
    if (style == socialBarStyle_)
        return;
    socialBarStyle_ = style;
    setNeedsLayout();
}

std::uint32_t TSItemView::viewSize() const
{
    return viewSizeForSize(bounds().size);
}

float TSItemView::aspectRatio() const
{
    const auto size = bounds().size;
    return size.height != 0 ? size.width / size.height : 0;
}

void TSItemView::setUnselectedContentInset(const platform::EdgeInsets& insets)
{
    if (insets == unselectedContentInset_)
        return;
    unselectedContentInset_ = insets;
    setNeedsLayout();
}

platform::EdgeInsets TSItemView::contentInset() const
{
    if (selected_)
        return { kSelectedContentInset, kSelectedContentInset, kSelectedContentInset, kSelectedContentInset };
    return unselectedContentInset_;
}

// Adds up the insets that apply and cuts them from the bounds. An open view of 768 by 1024 with
// the social card has 36 + 24 = 60 on top, 36 + 54 = 90 below and 36 at each side, which leaves
// 696 by 874 at (36, 60).
platform::Rect TSItemView::contentFrame() const
{
    auto insets = contentInset();
    if (selected_)
        insets.top += kSelectedTopExtra;
    if (shouldShowSocialCardView())
        insets.bottom += kSocialCardHeight;
    // A closed view that runs to the bottom edge keeps its content above the footer, whose height
    // only the owner knows. Without an owner nothing is added.
    if (!selected_ && layoutFullBleedToBottomUnselected_) {
        const auto owner = delegate();
        insets.bottom += owner ? owner->itemViewFooterFrame(const_cast<TSItemView&>(*this)).size.height : 0;
    }
    if (shouldInsetContentFrameForTopStory()) {
        if (shouldShowAsTopStory())
            insets.top += kTopStoryPillExtra;
        if (shouldShowTopics())
            insets.top += kTopStoryPillExtra;
    }
    auto frame = bounds().inset(insets);
    // Insets can exceed a small box: an open view 60 wide would end up at 60 - 72 = -12. Clamping
    // gives subclasses an empty rectangle, never a negative one.
    frame.size.width = std::max(frame.size.width, 0.0f);
    frame.size.height = std::max(frame.size.height, 0.0f);
    return frame;
}

bool TSItemView::shouldAvoidImageCrop() const
{
    return userDefault("DebugForceAvoidCrop");
}

bool TSItemView::useDarkStyle() const
{
    const auto owner = delegate();
    return owner && owner->itemViewShouldUseDarkStyle(const_cast<TSItemView&>(*this));
}

// A zero size means that it has not been read yet, so an image that reports zero is asked again on
// the next call.
bool TSItemView::fullBleedImagePassesGeneralCriteriaForFrame(const platform::Rect& frame, bool isFullPage)
{
    const auto image = fullBleedImage();
    if (!image)
        return false;
    // Kept for the view's life: the record's size does not change under a shown item.
    if (fullBleedImageOriginalSize_ == platform::Size::zero())
        fullBleedImageOriginalSize_ = image->originalSize();
    return tryImageForFullBleed(image.get(), fullBleedImageOriginalSize_, frame.size, isFullPage);
}

// Decides in stages: selection or the item's own setting rules it out, then the box and the image
// must qualify, then the owner may refuse. When these stages end in no, the owner may still force
// the layout.
bool TSItemView::shouldLayoutFullBleedToTopWithFrame(const platform::Rect& frame)
{
    TS_ASSERT_MAIN_THREAD();
    if (selected_ || (item_ && item_->disableFullBleed()))
        return false;
    const auto owner = delegate();
    const auto w = frame.size.width, h = frame.size.height;
    // Only a large, fairly square box near the page's left edge qualifies. A box of 700 by 500
    // passes the shape test with 500 / 700 = 0.71, while 1000 by 500 fails with 0.5. The minimum
    // sides are tested before the division, so a zero side never reaches it.
    const bool qualifies = fullBleedImage() && !shouldAvoidImageCrop()
        && viewSizeForSize(frame.size) >= kLarge && w >= 400 && h >= 400 && std::min(w / h, h / w) > 0.6f
        && frame.origin.x < 100;
    if (qualifies) {
        bool result = fullBleedImagePassesGeneralCriteriaForFrame(frame, false);
        // The debug setting overrides both the image test and the low-bandwidth rule, but not the
        // box conditions above or the owner's refusal below.
        if (userDefault("DebugFullBleedLayout"))
            result = true;
        else if (TSPreferences::sharedInstance()->isLowBandwidth())
            result = false;
        if (result) {
            // The owner is asked only after a yes, so here it can refuse but not add; having no
            // opinion keeps the result.
            if (owner)
                result = owner->allowFullBleedLayoutForItemView(*this).value_or(result);
            if (result)
                return true;
        }
    }
    // Reached after every failed test above except the early return for selected views and items
    // that disable full bleed, so forcing cannot override those two.
    return owner ? owner->forceFullBleedLayoutForItemView(*this).value_or(false) : false;
}

void TSItemView::sizeDidChange()
{
    TSView::sizeDidChange();
    setNeedsLayout();
}

void TSItemView::setMarkedInappropriate(bool v)
{
    if (v == markedInappropriate_)
        return;
    markedInappropriate_ = v;
    relayoutForHiddenState();
}

void TSItemView::setRemovedFromFeed(bool v)
{
    if (v == removedFromFeed_)
        return;
    removedFromFeed_ = v;
    relayoutForHiddenState();
}

void TSItemView::setAuthorMuted(bool v)
{
    if (v == authorMuted_)
        return;
    authorMuted_ = v;
    relayoutForHiddenState();
    // The page's snapshot for the flip still shows the author's content.
    setNeedsSnapshot(this);
}

// Shown at once while on screen, so that the page never shows a hidden item's content.
void TSItemView::relayoutForHiddenState()
{
    setNeedsLayout();
    if (window())
        layoutIfNeeded();
}

// Only the mute flag depends on this setting. An item marked inappropriate or removed from the
// feed stays hidden.
void TSItemView::setForceShowMutedContent(bool v)
{
    if (v == forceShowMutedContent_)
        return;
    forceShowMutedContent_ = v;
    updateAuthorMuted();
}

bool TSItemView::isRemovedFromFeedInternal() const
{
    if (removedFromFeed_)
        return true;
    const auto owner = delegate();
    return owner && owner->itemViewIsRemovedFromFeed(const_cast<TSItemView&>(*this));
}

// Without a loaded user nothing counts as hidden, and asking does not load one.
void TSItemView::updateMarkedInappropriate()
{
    const auto user = TSUser::currentUserIfLoaded();
    setMarkedInappropriate(user && item_ && user->isURLStringHidden(item_->sourceURLString()));
}

void TSItemView::updateAuthorMuted()
{
    if (forceShowMutedContent_ || !item_) {
        setAuthorMuted(false);
        return;
    }
    const auto user = TSUser::currentUserIfLoaded();
    // Uses the feed held at this moment. setFeed only stores its value, so a feed set later counts
    // from the next recomputation on.
    setAuthorMuted(user && user->isAnyAuthorInItemHierarchyMuted(item_, feed_.get()));
}

// The order sets which text wins when several states hold: an item both marked inappropriate and
// muted shows the inappropriate text. An empty key means visible, and canSelect,
// shouldRespondToLongPress and isAccessibilityElement all rely on that.
QString TSItemView::hiddenItemTextKey() const
{
    if (markedInappropriate_)
        return QStringLiteral("HIDDEN_ITEM_TEXT_MARKED_INAPPROPRIATE");
    if (authorMuted_)
        return QStringLiteral("HIDDEN_ITEM_TEXT_MUTED");
    if (isRemovedFromFeedInternal())
        return QStringLiteral("HIDDEN_ITEM_TEXT_REMOVED");
    return QString();
}

bool TSItemView::canSelect() const
{
    return hiddenItemTextKey().isEmpty();
}

bool TSItemView::shouldRespondToLongPress() const
{
    return hiddenItemTextKey().isEmpty();
}

// The first call hides the content and makes the label; later calls only refresh its text, place
// and order. Existence of the label is what marks the content as already hidden.
void TSItemView::layoutHiddenItemLabel(const QString& text)
{
    if (!hiddenItemLabel_) {
        platform::View::performWithoutAnimation([this] {
            subviewsHiddenByLabel_.clear();
            for (const auto& subview : subviews()) {
                // Subviews hidden for reasons of their own are not recorded, so removing the label
                // does not reveal them by mistake.
                if (subview->isHidden())
                    continue;
                subview->setHidden(true);
                subviewsHiddenByLabel_.push_back(subview);
            }
            hiddenItemLabel_ = std::make_shared<TSLabel>(contentFrame());
            hiddenItemLabel_->setFont(defaultFontOfSize(20, 1));
            hiddenItemLabel_->setTextColor(TSColorPalette::veryLightTextColor());
            hiddenItemLabel_->setBackgroundColor(platform::Color::white(0.9f, 1));
            hiddenItemLabel_->setTextAlignment(TSTextAlignment::Center);
            // Starts transparent with animation off, while the alpha of 1 is set outside that
            // block. A caller laying out inside an animation can therefore fade the label in. The
            // label is added after the loop, so it does not hide itself.
            hiddenItemLabel_->setAlpha(0);
            addSubview(hiddenItemLabel_);
        });
    }
    hiddenItemLabel_->setText(text);
    // Repeated on each call because subviews added since the last one would otherwise lie above
    // the label.
    bringSubviewToFront(hiddenItemLabel_.get());
    hiddenItemLabel_->setAlpha(1);
    hiddenItemLabel_->setFrame(contentFrame());
}

// Undoes layoutHiddenItemLabel and does nothing when no label exists. Resetting the pointer lets
// the next hidden state record the visible subviews afresh.
void TSItemView::removeHiddenItemLabel()
{
    if (!hiddenItemLabel_)
        return;
    hiddenItemLabel_->removeFromSuperview();
    hiddenItemLabel_.reset();
    // The subviews are held weakly, so one destroyed meanwhile is skipped. One that has moved to
    // another parent is left alone, since its visibility is no longer this view's to set.
    for (const auto& weak : subviewsHiddenByLabel_)
        if (const auto subview = weak.lock(); subview && subview->superview() == this)
            subview->setHidden(false);
    subviewsHiddenByLabel_.clear();
}
