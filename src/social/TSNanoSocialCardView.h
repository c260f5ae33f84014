/*
 * Declares the social card's view together with the delegate that its screen implements. The view
 * is the delegate of its comments view, its toolbar, its social controller and its tap recognizer,
 * so their callbacks meet in one object that holds the request state. Set the item, the feed and
 * the display options first, then ask for the commentary, then let layout build the subviews;
 * several options are read only when those are built.
 */
#pragma once

#include "social/TSCommentsView.h"
#include "social/TSSocialCardToolbar.h"

#include "platform/base/ObservationToken.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/TSView.h"
#include "user/TSSocialController.h"

#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSNanoSocialCardView;
class TSSectionLink;
class TSSocialRequest;
namespace platform {
class Notification;
class TapGestureRecognizer;
} // namespace platform

// What the card's screen hears from its view; all optional.
class TSNanoSocialCardViewDelegate {
public:
    virtual ~TSNanoSocialCardViewDelegate() = default;
    // The empty bodies let a screen override just the events it cares about.
    virtual void socialCardViewShowSectionForAuthorOfItem(
        TSNanoSocialCardView&, const std::shared_ptr<TSItem>&)
    {
    }
    virtual void socialCardViewDidSelectSection(TSNanoSocialCardView&, const std::shared_ptr<TSSectionLink>&)
    {
    }
    virtual void socialCardViewDidTapShowAllLikesForItem(
        TSNanoSocialCardView&, const std::shared_ptr<TSItem>&)
    {
    }
    virtual void socialCardViewDidTapShowAllSharesForItem(
        TSNanoSocialCardView&, const std::shared_ptr<TSItem>&)
    {
    }
    virtual void dismissNanoSocialCardView(TSNanoSocialCardView&) { }
};

// The social card's view: a slim toolbar over the comments, which loads the item's commentary and
// later pages of comments through a social controller of its own, and keeps the comments current as
// social actions change the item. A tap on a person opens their section; a tap while the keyboard is
// up only puts it away. Main thread.
class TSNanoSocialCardView : public TSView,
                             public TSCommentsViewDelegate,
                             public TSSocialCardToolbarDelegate,
                             public TSSocialControllerDelegate,
                             public platform::GestureRecognizerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using RequestPtr = std::shared_ptr<TSSocialRequest>;

    // Public so that make_shared can reach it. Use create(), which also connects the recognizer
    // and the social controller.
    explicit TSNanoSocialCardView(const platform::Rect& frame = platform::Rect());
    ~TSNanoSocialCardView() override;
    static std::shared_ptr<TSNanoSocialCardView> create(const platform::Rect& frame = platform::Rect());
    QString className() const override { return QStringLiteral("TSNanoSocialCardView"); }

    const ItemPtr& item() const { return item_; }
    void setItem(const ItemPtr& item);
    // Only stored. Fetches pass it to the controller, and the comments view receives it when it is
    // created, so set it before either happens.
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    void setDelegate(std::weak_ptr<TSNanoSocialCardViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // Setting it, to any value, asks for the commentary.
    void setShowsDetails(bool shows);
    bool showsToolbar() const { return showsToolbar_; }
    // Unlike the back button setter below, this does not ask for a layout; the value counts from
    // the next layout pass.
    void setShowsToolbar(bool shows) { showsToolbar_ = shows; }
    void setShowsBackButton(bool shows);
    void setShowsSocialButtonsView(bool shows);
    // This setter and the three after it only store their value, which the comments view takes
    // over once, at its creation in the first layout.
    void setShowsPrimarySourceMiniSocialButtons(bool shows) { showsPrimarySourceMiniSocialButtons_ = shows; }
    void setHidePrimarySourcePickButton(bool hide) { hidePrimarySourcePickButton_ = hide; }
    void setShowsContentPreview(bool shows) { showsContentPreview_ = shows; }
    void setContentPreviewItem(const ItemPtr& item) { contentPreviewItem_ = item; }
    // Works at any time, since it is also passed to a comments view that already exists.
    void setAvoidOverlappingKeyboard(bool avoid);

    const std::shared_ptr<TSSocialController>& socialController() const { return socialController_; }
    // Null unless a commentary request is pending; the same goes for the page request below.
    const RequestPtr& commentaryRequest() const { return commentaryRequest_; }
    const RequestPtr& loadMoreCommentsRequest() const { return loadMoreCommentsRequest_; }
    bool stopLoadingMoreComments() const { return stopLoadingMoreComments_; }
    float commentsViewTopMargin() const { return commentsViewTopMargin_; }
    // Null until the first layout, as is the toolbar below, so callers have to check.
    const std::shared_ptr<TSCommentsView>& commentsView() const { return commentsView_; }
    const std::shared_ptr<TSSocialCardToolbar>& socialToolbar() const { return socialToolbar_; }
    const std::shared_ptr<platform::TapGestureRecognizer>& tapRecognizer() const { return tapRecognizer_; }

    // Computed afresh from the item at each call, and empty if there is no item or no social
    // action item.
    std::vector<ItemPtr> commentsToDisplay() const;
    QString commentsPageKey() const;
    void tryFetchCommentary();
    // Has no side effects, so layout can ask it while deciding on the loading row.
    // tryLoadMoreComments() is the one that starts the request.
    bool shouldLoadMoreComments() const;
    void tryLoadMoreComments();
    bool shouldShowLoadingRow() const;
    // Call this after a change to the comments or to the request state, as the comments view does
    // not look either up by itself.
    void updateComments();
    bool isCommentEdited() const;
    // Forces a pending layout, so it can be called before the comments view exists.
    void beginEditingCommentView();
    void tryShowHint();
    void handleTap(platform::GestureRecognizer& recognizer);

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    // The comments, the toolbar, the social controller and the tap's rules.
    void tryFetchCommentaryForCommentsView(TSCommentsView&) override { tryFetchCommentary(); }
    // The comments view decides when to ask for a page; the checks in tryLoadMoreComments() make
    // repeated requests from it harmless.
    void tryLoadMoreCommentsForCommentsView(TSCommentsView&) override { tryLoadMoreComments(); }
    void commentsViewDidSelectSection(
        TSCommentsView&, const std::shared_ptr<TSSectionLink>& magazine) override;
    void commentsViewDidTapCommentActionButton(
        TSCommentsView& view, platform::View& button, const ItemPtr& reply) override;
    void commentsViewDidTapShowAllLikesForItem(TSCommentsView&, const ItemPtr& item) override;
    void commentsViewDidTapShowAllSharesForItem(TSCommentsView&, const ItemPtr& item) override;
    void didTapCloseButtonInToolbar(TSSocialCardToolbar&) override;
    // Both endings refresh the comments, even for a request that matches neither field.
    void socialRequestFinished(const RequestPtr& request) override;
    void socialRequestFailed(const RequestPtr& request, const platform::ErrorPtr& error) override;
    bool shouldReceiveTouch(platform::GestureRecognizer& recognizer, const platform::Touch& touch) override;
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

private:
    void observeSocialActions();
    // performed is true for a new action, which is then filtered by kind, and false for removals
    // and draft changes, which are not.
    void socialActionNotification(const platform::Notification& notification, bool performed);

    ItemPtr item_;
    std::shared_ptr<TSFeed> feed_;
    // Weak, because the delegate is typically the controller that owns this view.
    std::weak_ptr<TSNanoSocialCardViewDelegate> delegate_;
    bool showsToolbar_ = true;
    bool showsBackButton_ = true;
    bool showsSocialButtonsView_ = true;
    bool showsPrimarySourceMiniSocialButtons_ = false;
    bool hidePrimarySourcePickButton_ = false;
    bool showsContentPreview_ = false;
    ItemPtr contentPreviewItem_;
    bool avoidOverlappingKeyboard_ = true;
    // Doubles as the busy mark: while it is set, neither a second commentary request nor a page
    // request starts.
    RequestPtr commentaryRequest_;
    // Cancelled and cleared when a commentary request is about to start.
    RequestPtr loadMoreCommentsRequest_;
    // Set when the commentary leaves no page key or when loading a page fails. It then blocks
    // further pages, and without a pending request the loading row goes too.
    bool stopLoadingMoreComments_ = false;
    // Bottom edge of the toolbar, or 0 without one; recomputed in each layout pass.
    float commentsViewTopMargin_ = 0;
    std::shared_ptr<TSCommentsView> commentsView_;
    std::shared_ptr<TSSocialCardToolbar> socialToolbar_;
    std::shared_ptr<platform::TapGestureRecognizer> tapRecognizer_;
    std::shared_ptr<TSSocialController> socialController_;
    // Observers for the current item's social actions, replaced as a set by
    // observeSocialActions().
    std::vector<platform::ObservationToken> itemTokens_;
    // Kept apart from the item's tokens because muting concerns the user, so the observer has to
    // survive a change of item.
    platform::ObservationToken muteToken_;
};
