#pragma once

#include "social/TSCommentTableViewCell.h"
#include "social/TSLikesViewController.h"
#include "social/TSNanoComposeViewController.h"
#include "social/TSNanoSocialCardViewController.h"
#include "social/TSSharesViewController.h"

#include "ui/TSCustomNavTableViewController.h"
#include "user/TSSocialController.h"

#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSMagazineCommentsViewController;
class TSSocialRequest;

// What the one who shows the conversations hears: the person closed them (it takes the list away),
// picked a section or an author in them (it takes the list away and opens it), or wrote a comment
// before having the service's own account (it asks for one).
class TSMagazineCommentsViewControllerDelegate {
public:
    virtual ~TSMagazineCommentsViewControllerDelegate() = default;
    virtual void magazineCommentsViewControllerDidFinish(TSMagazineCommentsViewController& list) = 0;
    // A section link or a section.
    virtual void magazineCommentsViewControllerDidSelectSection(
        TSMagazineCommentsViewController& list, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void magazineCommentsViewControllerShowSectionForAuthorOfItem(
        TSMagazineCommentsViewController& list, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void magazineCommentsViewControllerNeedsTessaryAccount(TSMagazineCommentsViewController& list)
        = 0;
};

// The conversations of a magazine: the comments people left on its cover, loaded page by page
// through the list's own social controller while the loading row shows, until a page adds nothing or
// a request fails. Rows keep their order as pages come (new threads join at the end). A thread opens
// in the social card, whose likes and shares lists come on the list's own stack and whose sections
// and authors the delegate opens; its action button asks the root for its actions (remove, flag);
// New writes a comment on the magazine with the person's own account (the delegate asks for one
// first), after which the comments are fetched afresh. Main thread.
class TSMagazineCommentsViewController : public TSCustomNavTableViewController,
                                         public TSSocialControllerDelegate,
                                         public TSCommentTableViewCellDelegate,
                                         public TSNanoSocialCardViewControllerDelegate,
                                         public TSNanoComposeViewControllerDelegate,
                                         public TSLikesViewControllerDelegate,
                                         public TSSharesViewControllerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using Items = std::vector<ItemPtr>;
    using RequestPtr = std::shared_ptr<TSSocialRequest>;

    inline static const QString kThreadCellIdentifier = QStringLiteral("kTSThreadCellIdentifier");
    inline static const QString kProgressCellIdentifier = QStringLiteral("kTSProgressCellIdentifier");

    TSMagazineCommentsViewController();
    ~TSMagazineCommentsViewController() override;
    QString className() const override { return QStringLiteral("TSMagazineCommentsViewController"); }

    const ItemPtr& sectionCover() const { return sectionCover_; }
    // The cover's comments already loaded become the first rows.
    void setSectionCover(const ItemPtr& cover);
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    void setDelegate(std::weak_ptr<TSMagazineCommentsViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const Items& cachedThreads() const { return cachedThreads_; }
    void setCachedThreads(const Items& threads);
    const RequestPtr& threadsRequest() const { return threadsRequest_; }
    bool stopFetchingThreads() const { return stopFetchingThreads_; }
    const std::shared_ptr<TSSocialController>& socialController() const { return socialController_; }

    QString threadsPageKey() const;
    bool shouldFetchThreads() const;
    void tryFetchThreads();
    void tryUpdateCachedThreads();
    ItemPtr threadAtIndexPath(const platform::IndexPath& indexPath) const;
    void closeButtonTapped();
    void composeButtonTapped();

    void viewDidLoad() override;

    // The table.
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // TSSocialControllerDelegate.
    void socialRequestFinished(const RequestPtr& request) override;
    void socialRequestFailed(const RequestPtr& request, const platform::ErrorPtr& error) override;
    // TSCommentTableViewCellDelegate.
    void commentTableViewCellDidTapCommentActionButton(
        TSCommentTableViewCell& cell, TSButton& button) override;
    // TSNanoSocialCardViewControllerDelegate: the card goes back to the list; its sections and authors
    // are the delegate's to open; its lists come on the list's stack.
    void socialCardViewControllerDidFinish(TSNanoSocialCardViewController& card) override;
    void socialCardViewControllerDidSelectSection(
        TSNanoSocialCardViewController& card, const std::shared_ptr<TSSectionLink>& section) override;
    void socialCardViewControllerShowSectionForAuthorOfItem(
        TSNanoSocialCardViewController& card, const ItemPtr& item) override;
    void socialCardViewControllerDidTapShowAllLikesForItem(
        TSNanoSocialCardViewController& card, const ItemPtr& item) override;
    void socialCardViewControllerDidTapShowAllSharesForItem(
        TSNanoSocialCardViewController& card, const ItemPtr& item) override;
    // TSNanoComposeViewControllerDelegate.
    void composeViewControllerDidFinish(TSNanoComposeViewController& compose, bool didPostMessage) override;
    // The likes and shares lists: closing goes back to the card, a pick opens its section.
    void likesViewControllerDidFinish(TSLikesViewController& list) override;
    void likesViewControllerDidSelectSectionLink(
        TSLikesViewController& list, const std::shared_ptr<TSSectionLink>& link) override;
    void sharesViewControllerDidFinish(TSSharesViewController& list) override;
    void sharesViewControllerDidSelectSection(
        TSSharesViewController& list, const std::shared_ptr<TSSection>& section) override;

private:
    ItemPtr socialItem() const;
    std::shared_ptr<TSMagazineCommentsViewController> self();

    ItemPtr sectionCover_;
    std::shared_ptr<TSFeed> feed_;
    std::weak_ptr<TSMagazineCommentsViewControllerDelegate> delegate_;
    Items cachedThreads_;
    std::shared_ptr<TSSocialController> socialController_;
    RequestPtr threadsRequest_;
    bool stopFetchingThreads_ = false;
};
