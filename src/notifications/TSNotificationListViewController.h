#pragma once

#include "ui/TSCustomNavViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSNotificationListViewController;
class TSSection;
namespace platform {
class Control;
class Label;
} // namespace platform

// Told what the person picked in the activity list.
class TSNotificationListViewControllerDelegate {
public:
    virtual ~TSNotificationListViewControllerDelegate() = default;
    virtual void notificationListViewControllerDidSelectNotification(
        TSNotificationListViewController& list, const std::shared_ptr<TSItem>& notification)
        = 0;
    virtual void notificationListViewControllerDidSelectSection(
        TSNotificationListViewController& /*list*/, const std::shared_ptr<TSSection>& /*section*/)
    {
    }
    virtual void notificationListViewControllerDidTapShowAllLikesForItem(
        TSNotificationListViewController& /*list*/, const std::shared_ptr<TSItem>& /*item*/)
    {
    }
};

// The activity list: what happened around the person (follows, likes, comments, flips into their
// magazines), newest first, from the service's notifications feed, one row each with what happened
// and where. It loads when it appears, shows that it is loading, says so when there is nothing,
// and marks the notifications seen. A row tells the delegate: a follow reports the follower's
// section, any other row the notification; a like's Likes button reports its story. Main thread.
class TSNotificationListViewController : public TSCustomNavViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
public:
    static constexpr float kRowHeight = 64;

    TSNotificationListViewController();
    ~TSNotificationListViewController() override;
    QString className() const override { return QStringLiteral("TSNotificationListViewController"); }

    void setDelegate(const std::shared_ptr<TSNotificationListViewControllerDelegate>& delegate)
    {
        delegate_ = delegate;
    }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on);

    // The notifications feed shown; the reader's own by default (tests give another).
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(const std::shared_ptr<TSFeed>& feed);
    const std::vector<std::shared_ptr<TSItem>>& notifications() const { return notifications_; }
    platform::TableView* tableView() const { return tableView_.get(); }
    platform::Label* emptyLabel() const { return emptyLabel_.get(); }
    // Takes the feed's items again (a load finished).
    void reloadNotifications();
    // Asks the service for what happened since and marks the notifications seen: what appearing does,
    // for a holder that shows the list without telling it it appeared.
    void loadNewNotifications();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // What a row says: the notification's own text, else the item's title; and under it the section it
    // happened in.
    static QString textForNotification(const TSItem& item);
    static QString detailForNotification(const TSItem& item);
    // The section a notification opens: a notification's own first section link, else the first
    // link-type section link of the item that referred to it; null (and said so) when there is none.
    static std::shared_ptr<TSSection> sectionForNotification(const TSItem& item);
    // The story a like notification is about (its row offers everyone who liked it), else null.
    static std::shared_ptr<TSItem> likedItemForNotification(const TSItem& item);
    // A like row's button: everyone who liked its story.
    void showAllLikesButtonTapped(platform::Control* sender);

private:
    void updateEmptyState();

    std::weak_ptr<TSNotificationListViewControllerDelegate> delegate_;
    std::shared_ptr<TSFeed> feed_;
    std::vector<std::shared_ptr<TSItem>> notifications_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Label> emptyLabel_;
    platform::ObservationToken loadObserver_;
    bool scrollsToTop_ = true;
    bool loading_ = false;
};
