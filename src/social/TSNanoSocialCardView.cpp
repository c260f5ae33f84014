/*
 * Loads and shows the comments of one item, with a toolbar above them. create() connects the view
 * to its recognizer, its social controller and the notification center. A fetch stores its request
 * in a field, the controller answers through socialRequestFinished or socialRequestFailed, and
 * both clear the matching field and call updateComments(). The two request fields and the stop
 * flag together decide whether another page may be loaded and whether the loading row shows. The
 * toolbar and the comments view are made in layoutSubviews(), so methods called earlier must cope
 * with their absence or force a layout.
 */
#include "social/TSNanoSocialCardView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "items/TSSocialFormatter.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Value.h"
#include "platform/ui/EventResponder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include "foundation/Trampolines.h"
#include "layout/text/TSLabel.h"

using platform::Rect;
using platform::Size;

namespace {

// Showing an item's comment actions (remove one's own, flag), answered by the root.
constexpr platform::GestureAction kSocialCardTapped { "handleTap:" };

// Climbs from the touched view to the root, because a touch inside a text view may land on one of
// its inner subviews. The view itself is checked too, and null gives false.
bool socialCardTouchesTextInput(const platform::View* view)
{
    for (const platform::View* at = view; at; at = at->superview())
        if (dynamic_cast<const platform::TextView*>(at))
            return true;
    return false;
}

} // namespace

// Does only what needs no shared_ptr to the view. The tap action gets its handler here, but the
// recognizer has no target until create() adds one.
TSNanoSocialCardView::TSNanoSocialCardView(const Rect& frame)
    : TSView(frame)
    , tapRecognizer_(std::make_shared<platform::TapGestureRecognizer>())
    , socialController_(TSSocialController::create())
{
    setBackgroundColor(TSColorPalette::pageColor());
    tapRecognizer_->setNumberOfTouchesRequired(1);
    handle(kSocialCardTapped, [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer); });
}

// Connects whatever needs a shared_ptr to the view, which does not exist while the constructor
// runs. A view made without this function gets no taps and no answers from its social controller.
// Mutes are observed only if the current user is already loaded at this point.
std::shared_ptr<TSNanoSocialCardView> TSNanoSocialCardView::create(const Rect& frame)
{
    auto view = std::make_shared<TSNanoSocialCardView>(frame);
    view->tapRecognizer_->addTarget(view, kSocialCardTapped);
    view->tapRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(view));
    view->addGestureRecognizer(view->tapRecognizer_);
    view->socialController_->setDelegate(std::static_pointer_cast<TSSocialControllerDelegate>(view));
    if (const auto user = TSUser::currentUserIfLoaded())
        view->muteToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            kTSUserDidMuteAuthorNotification, platform::SenderIdentity(user.get()),
            [weak = std::weak_ptr<TSNanoSocialCardView>(view)](const platform::Notification&) {
                // The view holds the token of this observer, so a strong capture would keep the
                // view, and with it the token, alive for good.
                if (const auto self = weak.lock())
                    self->updateComments();
            });
    return view;
}

TSNanoSocialCardView::~TSNanoSocialCardView()
{
    itemTokens_.clear();
    // tapRecognizer() hands out shared ownership, so the recognizer can outlive the view and must
    // not go on asking it about touches.
    if (tapRecognizer_)
        tapRecognizer_->setDelegate(nullptr);
    if (commentaryRequest_)
        socialController_->cancelRequest(commentaryRequest_);
}

void TSNanoSocialCardView::setItem(const ItemPtr& item)
{
    // Items are compared by pointer, so another object for the same remote item counts as a
    // change.
    if (item == item_)
        return;
    item_ = item;
    observeSocialActions();
    setNeedsLayout();
}

void TSNanoSocialCardView::observeSocialActions()
{
    // The old observers go first, so that a change of item does not leave two sets that both
    // refresh the comments. With a null item none are added.
    itemTokens_.clear();
    if (!item_)
        return;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto weak = weakFrom(this);
    // No sender is given, so actions on other items arrive here as well.
    // socialActionNotification() sorts them out against the social action item that item_ has at
    // that moment.
    itemTokens_.push_back(
        center.addObserver(kTSSocialActionPerformedNotification, {}, [weak](const platform::Notification& n) {
            if (const auto self = weak.lock())
                self->socialActionNotification(n, true);
        }));
    // Removals and draft changes pass false and so refresh the comments without a look at what
    // kind of item was involved.
    for (const QString& name :
        { kTSSocialActionRemovedNotification, kTSSocialActionDraftStateDidChangeNotification })
        itemTokens_.push_back(center.addObserver(name, {}, [weak](const platform::Notification& n) {
            if (const auto self = weak.lock())
                self->socialActionNotification(n, false);
        }));
}

void TSNanoSocialCardView::socialActionNotification(
    const platform::Notification& notification, bool performed)
{
    const auto social = item_ ? item_->socialActionItem() : nullptr;
    // Compares object identity. Without a social action item nothing can match, and the
    // notification is dropped.
    if (!social || notification.sender() != std::static_pointer_cast<platform::Object>(social))
        return;
    if (performed) {
        // Only a new comment, share or like changes what the card lists.
        bool relevant = false;
        // One matching entry is enough. For a list with an item of kind Other and then a Like,
        // relevant goes from false to true and the comments are refreshed; with the first entry
        // alone, or an empty list, the method returns. Entries that are not a TSItem count as
        // Other.
        for (const auto& value : notification.userInfo().value(kTSItemNewReferredByItemsKey).elements()) {
            const auto added = value.objectAs<TSItem>();
            const auto kind = added ? added->itemKind() : TSItemKind::Other;
            relevant = relevant || kind == TSItemKind::Comment || kind == TSItemKind::Share
                || kind == TSItemKind::Like;
        }
        if (!relevant)
            return;
    }
    updateComments();
}

void TSNanoSocialCardView::setShowsDetails(bool)
{
    tryFetchCommentary();
}

void TSNanoSocialCardView::setShowsBackButton(bool shows)
{
    if (shows == showsBackButton_)
        return;
    // The flag reaches the toolbar in layoutSubviews(), so marking the view for layout is enough
    // whether or not the toolbar exists yet.
    showsBackButton_ = shows;
    setNeedsLayout();
}

void TSNanoSocialCardView::setShowsSocialButtonsView(bool shows)
{
    if (shows == showsSocialButtonsView_)
        return;
    showsSocialButtonsView_ = shows;
    setNeedsLayout();
}

void TSNanoSocialCardView::setAvoidOverlappingKeyboard(bool avoid)
{
    // Kept as well as passed on: a comments view created later takes the stored value.
    avoidOverlappingKeyboard_ = avoid;
    if (commentsView_)
        commentsView_->setAvoidOverlappingKeyboard(avoid);
}

// --- Fetching -------------------------------------------------------------------------------------------

std::vector<TSNanoSocialCardView::ItemPtr> TSNanoSocialCardView::commentsToDisplay() const
{
    const auto social = item_ ? item_->socialActionItem() : nullptr;
    return social ? TSSocialFormatter::displayedCommentsForSocialActionItem(social) : std::vector<ItemPtr>();
}

QString TSNanoSocialCardView::commentsPageKey() const
{
    // No item and no social action item both give an empty key, which socialRequestFinished()
    // reads as no further pages.
    const auto social = item_ ? item_->socialActionItem() : nullptr;
    return social ? social->commentsPageKey() : QString();
}

void TSNanoSocialCardView::tryFetchCommentary()
{
    TS_ASSERT_MAIN_THREAD();
    // One commentary request at a time; calls made while it is pending do nothing, and neither do
    // calls without an item.
    if (commentaryRequest_ || !item_)
        return;
    // Fetching the commentary takes precedence over a page of comments still on its way. The field
    // is cleared along with the cancel so that a late answer no longer matches it.
    if (loadMoreCommentsRequest_) {
        socialController_->cancelRequest(loadMoreCommentsRequest_);
        loadMoreCommentsRequest_.reset();
    }
    // If the controller returns no request, the field stays null and a later call may try again.
    commentaryRequest_ = socialController_->fetchCommentaryForItemIfNeeded(item_, feed_);
}

bool TSNanoSocialCardView::shouldLoadMoreComments() const
{
    // While either request is pending no page is started, so the same page key is not asked for
    // twice. After these checks the controller has the last word.
    if (loadMoreCommentsRequest_ || commentaryRequest_ || stopLoadingMoreComments_ || !item_)
        return false;
    return socialController_->shouldFetchCommentsForItem(item_, commentsPageKey());
}

void TSNanoSocialCardView::tryLoadMoreComments()
{
    if (shouldLoadMoreComments())
        loadMoreCommentsRequest_
            = socialController_->tryFetchCommentsForItem(item_, feed_, commentsPageKey());
}

// True while a request is pending or while another page could be loaded. With a commentary request
// pending, shouldLoadMoreComments() gives false and the last term gives true; with nothing pending
// and the stop flag set, the result is false.
bool TSNanoSocialCardView::shouldShowLoadingRow() const
{
    if (loadMoreCommentsRequest_)
        return true;
    return shouldLoadMoreComments() || commentaryRequest_ != nullptr;
}

void TSNanoSocialCardView::updateComments()
{
    // Nothing is lost by returning here, since layoutSubviews() reads the current comments when it
    // creates the view.
    if (!commentsView_)
        return;
    // The loading row and the comments are both set before the reload, so the table is rebuilt
    // from matching values.
    commentsView_->setShowLoadingRow(shouldShowLoadingRow());
    commentsView_->setComments(commentsToDisplay());
    commentsView_->reloadCommentsTable();
}

void TSNanoSocialCardView::socialRequestFinished(const RequestPtr& request)
{
    // The test for null keeps a null request from matching an empty field. The field must be
    // cleared before updateComments(), which would otherwise still count the request as pending
    // and show the loading row.
    if (request && request == commentaryRequest_) {
        commentaryRequest_.reset();
        // No page key after the commentary means there is nothing to page through, so paging ends
        // here.
        if (commentsPageKey().isEmpty())
            stopLoadingMoreComments_ = true;
    } else if (request && request == loadMoreCommentsRequest_) {
        loadMoreCommentsRequest_.reset();
    }
    updateComments();
}

void TSNanoSocialCardView::socialRequestFailed(const RequestPtr& request, const platform::ErrorPtr&)
{
    if (request && request == commentaryRequest_) {
        // A failed commentary leaves the stop flag alone, so pages of comments can still be tried.
        commentaryRequest_.reset();
    } else if (request && request == loadMoreCommentsRequest_) {
        loadMoreCommentsRequest_.reset();
        // Without this, shouldLoadMoreComments() could turn true again right after the failure,
        // keeping the loading row up and inviting the same request over and over.
        stopLoadingMoreComments_ = true;
    }
    updateComments();
}

bool TSNanoSocialCardView::isCommentEdited() const
{
    return commentsView_ && commentsView_->isCommentEdited();
}

void TSNanoSocialCardView::beginEditingCommentView()
{
    // The comments view is created by layout, so on a card that has not been laid out the call
    // below would otherwise find nothing to edit.
    layoutIfNeeded();
    if (commentsView_)
        commentsView_->beginEditingCommentView();
}

void TSNanoSocialCardView::tryShowHint()
{
    // No layout is forced here: before the toolbar exists the call does nothing.
    if (socialToolbar_)
        socialToolbar_->tryShowHint();
}

// --- Layout ---------------------------------------------------------------------------------------------

Size TSNanoSocialCardView::sizeThatFits(Size size) const
{
    // Takes the offered width and ignores the offered height. On a screen 568 high, an offer of
    // 320 by 100 gives 320 by 568.
    return Size(size.width, platform::Screen::mainScreen().bounds().size.height);
}

void TSNanoSocialCardView::layoutSubviews()
{
    TSView::layoutSubviews();
    // Starts from zero in each pass, so that without a toolbar the comments begin at the top edge.
    commentsViewTopMargin_ = 0;
    const bool translucent = TSIsPhoneIdiom();
    if (showsToolbar_) {
        // Created once, on the first pass that needs it; the settings after this block are applied
        // again in each pass. Handing itself over as delegate requires that a shared_ptr already
        // owns the view.
        if (!socialToolbar_) {
            socialToolbar_ = std::make_shared<TSSocialCardToolbar>();
            socialToolbar_->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
            socialToolbar_->setUseTranslucentToolbar(translucent);
            socialToolbar_->setItem(item_);
            socialToolbar_->setDelegate(std::static_pointer_cast<TSSocialCardToolbarDelegate>(
                std::static_pointer_cast<TSNanoSocialCardView>(sharedFrom(this))));
            socialToolbar_->setHideCommentaryButton(true);
            addSubview(socialToolbar_);
        }
        socialToolbar_->setShowBackButton(showsBackButton_);
        socialToolbar_->setShowSocialButtonView(showsSocialButtonsView_);
        socialToolbar_->setFrame(Rect(0, 0, bounds().size.width, TSSocialCardToolbar::kHeight));
        commentsViewTopMargin_ = socialToolbar_->frame().maxY();
    }
    if (!commentsView_) {
        // The first layout may run inside an animation, and the new view's frame and content
        // should not be animated along with it.
        platform::View::performWithoutAnimation([this] {
            commentsView_ = std::make_shared<TSCommentsView>();
            commentsView_->setDelegate(std::static_pointer_cast<TSCommentsViewDelegate>(
                std::static_pointer_cast<TSNanoSocialCardView>(sharedFrom(this))));
            commentsView_->setBackgroundColor(TSColorPalette::pageColor());
            commentsView_->setItem(item_);
            commentsView_->setFeed(feed_);
            // This setting and the ones around it are read once, at creation. The setters that
            // only store a value have to be called before the first layout to take effect.
            commentsView_->setShowsContentPreview(showsContentPreview_);
            commentsView_->setContentPreviewItem(contentPreviewItem_);
            commentsView_->setNanoShowSourceItemInline(true);
            commentsView_->setShowsPrimarySourceMiniSocialButtons(showsPrimarySourceMiniSocialButtons_);
            commentsView_->setHidePrimarySourcePickButton(hidePrimarySourcePickButton_);
            commentsView_->setAvoidOverlappingKeyboard(avoidOverlappingKeyboard_);
            commentsView_->setComments(commentsToDisplay());
            commentsView_->reloadCommentsTable();
            // Index 0 puts the comments beneath the toolbar, which was added earlier and has to
            // stay on top.
            insertSubview(commentsView_, 0);
        });
    }
    commentsView_->setShowLoadingRow(shouldShowLoadingRow());
    if (showsToolbar_ && translucent) {
        // The comments scroll under the translucent bar.
        commentsView_->setFrame(bounds());
        // The inset equals the bar's height, so the first row starts below the bar although the
        // frame starts behind it.
        commentsView_->setContentInset(platform::EdgeInsets(commentsViewTopMargin_, 0, 0, 0));
    } else {
        // The frame itself makes room for the toolbar. With bounds of 320 by 480 at the origin and
        // a margin of 40, the comments get y 40 and height 440.
        commentsView_->setFrame(Rect(bounds().origin.x, bounds().origin.y + commentsViewTopMargin_,
            bounds().size.width, bounds().size.height - commentsViewTopMargin_));
    }
}

// --- Taps -----------------------------------------------------------------------------------------------

bool TSNanoSocialCardView::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    // While the mention picker is up, taps are left to it.
    if (commentsView_ && commentsView_->isShowingMentionPicker())
        return false;
    const auto view = touch.view();
    // Only the touched view itself is tested for being a control or exclusive, while the text
    // input test on the last line also looks at its ancestors.
    if (!view || dynamic_cast<const platform::Control*>(view.get()) || view->isExclusiveTouch())
        return false;
    return !socialCardTouchesTextInput(view.get());
}

bool TSNanoSocialCardView::shouldRecognizeSimultaneouslyWithGestureRecognizer(
    platform::GestureRecognizer&, platform::GestureRecognizer& other)
{
    // A label's own link taps are not doubled.
    return !dynamic_cast<const TSLabel*>(other.view());
}

void TSNanoSocialCardView::handleTap(platform::GestureRecognizer& recognizer)
{
    if (const auto* responder = platform::EventResponder::currentFirstResponder()) {
        // A responder that is not a view gives null here, and one outside the card fails the test
        // below; in both cases the tap goes on to the author lookup.
        const auto* focused = dynamic_cast<const platform::View*>(responder);
        if (focused && focused->isDescendantOfView(this)) {
            endEditing(true);
            return;
        }
    }
    const platform::Point at = recognizer.locationInView(this);
    // The card does its own hit test, and the comments view then tells which authored item, if
    // there is one, the hit subview stands for. Taps elsewhere end without an effect.
    const platform::View* hit = hitTest(at, nullptr);
    const auto author = commentsView_ ? commentsView_->authoredItemToDisplayForTapOnSubview(hit) : nullptr;
    if (!author)
        return;
    // The delegate may remove the card while it opens the section, so the view is kept alive until
    // the call returns.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewShowSectionForAuthorOfItem(*this, author);
}

// --- What the comments and the toolbar pass on -----------------------------------------------------------

void TSNanoSocialCardView::commentsViewDidSelectSection(
    TSCommentsView&, const std::shared_ptr<TSSectionLink>& magazine)
{
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewDidSelectSection(*this, magazine);
}

void TSNanoSocialCardView::commentsViewDidTapCommentActionButton(
    TSCommentsView& view, platform::View& button, const ItemPtr& reply)
{
    // Goes up the responder chain from the comments view and not to the delegate. Both the reply
    // and the item being commented on travel with it.
    ts_onResponderChain(&view, kTSShowCommentActionsForReplyItem, reply, view.item(), &button);
}

void TSNanoSocialCardView::commentsViewDidTapShowAllLikesForItem(TSCommentsView&, const ItemPtr& item)
{
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewDidTapShowAllLikesForItem(*this, item);
}

void TSNanoSocialCardView::commentsViewDidTapShowAllSharesForItem(TSCommentsView&, const ItemPtr& item)
{
    if (const auto delegate = delegate_.lock())
        delegate->socialCardViewDidTapShowAllSharesForItem(*this, item);
}

void TSNanoSocialCardView::didTapCloseButtonInToolbar(TSSocialCardToolbar&)
{
    // Editing ends first, so the keyboard is already being put away when the delegate dismisses
    // the card.
    endEditing(true);
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->dismissNanoSocialCardView(*this);
}
