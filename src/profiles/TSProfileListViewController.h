#pragma once

#include "ui/TSCustomNavTableViewController.h"
#include "user/TSSocialController.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSProfileListViewController;
class TSSection;
class TSSectionLink;
class TSSocialRequest;

class TSProfileListViewControllerDelegate {
public:
    virtual ~TSProfileListViewControllerDelegate() = default;
    virtual void profileListViewControllerDidSelectSection(
        TSProfileListViewController& list, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void profileListViewControllerDidFinish(TSProfileListViewController&) { }
    virtual void profileListViewControllerDidTapFindFriends(TSProfileListViewController&) { }
};

// A list of people, one row each, page after page from the service: the people a user follows, the
// user's followers, or people the service suggests to follow. The next page is asked for when the
// loading row at the foot comes into sight, until the service says there is no further page, a page
// brings nobody new, or a request fails (the row then says so, and a tap on it tries again). A
// person seen on an earlier page keeps their row. A pick of a person names their section to the
// delegate. Main thread.
class TSProfileListViewController : public TSCustomNavTableViewController, public TSSocialControllerDelegate {
public:
    using LinkPtr = std::shared_ptr<TSSectionLink>;
    enum RequestType : std::int32_t { Following = 0, Followers = 1, SuggestedFollows = 2 };
    static constexpr std::int32_t kPageSize = 20;
    inline static const QString kProgressCellIdentifier = QStringLiteral("kTSProfileListProgressCell");
    inline static const QString kFindFriendsCellIdentifier = QStringLiteral("kTSProfileListFindFriendsCell");

    explicit TSProfileListViewController(platform::TableViewStyle style = platform::TableViewStyle::Plain);
    ~TSProfileListViewController() override;
    QString className() const override { return QStringLiteral("TSProfileListViewController"); }

    std::int32_t requestType() const { return requestType_; }
    void setRequestType(std::int32_t type);
    // The user whose list this is, as the service's decimal user identifier.
    const QString& targetUserId() const { return targetUserId_; }
    void setTargetUserId(const QString& userId);
    // A person shown above the list on a large row of their own.
    const std::shared_ptr<TSSection>& bigTileSection() const { return bigTileSection_; }
    void setBigTileSection(const std::shared_ptr<TSSection>& section);
    bool showCloseButton() const { return showCloseButton_; }
    void setShowCloseButton(bool show) { showCloseButton_ = show; }
    std::shared_ptr<TSProfileListViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSProfileListViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    const std::vector<LinkPtr>& people() const { return people_; }
    const std::shared_ptr<TSSocialRequest>& request() const { return request_; }
    bool stopFetching() const { return stopFetching_; }
    bool lastFetchFailed() const { return failed_; }
    bool shouldFetch() const;
    // Asks for the next page when one may come and none is on its way.
    void tryFetch();
    // The row that offers to find people to follow: on the list of the people the person follows.
    bool showsFindFriendsRow() const;
    QString listTitle() const;

    void viewDidLoad() override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 3; }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override;
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override;

    // The table's sections: the find-friends row and the big tile; the people; the loading row.
    enum TableSection : std::int32_t { HeadSection = 0, PeopleSection = 1, LoadingSection = 2 };

protected:
    virtual void closeButtonTapped();
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section);
    std::shared_ptr<TSSection> sectionAtIndexPath(const platform::IndexPath& indexPath) const;

private:
    std::shared_ptr<TSSocialRequest> startFetch();
    void reload();
    void resetPaging();

    std::int32_t requestType_ = Following;
    QString targetUserId_;
    std::shared_ptr<TSSection> bigTileSection_;
    bool showCloseButton_ = false;
    std::weak_ptr<TSProfileListViewControllerDelegate> delegate_;
    std::shared_ptr<TSSocialController> socialController_;
    std::shared_ptr<TSSocialRequest> request_;
    std::vector<LinkPtr> people_;
    QString pageKey_;
    bool stopFetching_ = false;
    bool failed_ = false;
};
