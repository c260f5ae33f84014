/*
 * Shows a feed's notifications as table rows and checks which delegate callback each kind of tap
 * reaches. Choosing a row reports the notification itself, except that a follow reports the
 * follower's section, and a like's row carries an extra button that reports the story liked. With
 * no items a label takes the place of the rows until the feed fills and the list is reloaded. Most
 * tests fill the feed before the list is shown, so its first layout already has the rows.
 */
#include "support/ui/RenderForLooking.h"
#include "support/ui/TabletScreenTest.h"

#include "model/TSFeed.h"
#include "model/TSNotification.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "notifications/TSNotificationListViewController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {

// Each callback has its own vector, so a test can tell which one a tap reached and that another
// stayed empty.
class NotificationListRecordingDelegate : public TSNotificationListViewControllerDelegate {
public:
    void notificationListViewControllerDidSelectNotification(
        TSNotificationListViewController&, const std::shared_ptr<TSItem>& notification) override
    {
        selected.push_back(notification);
    }
    void notificationListViewControllerDidSelectSection(
        TSNotificationListViewController&, const std::shared_ptr<TSSection>& section) override
    {
        sections.push_back(section);
    }
    void notificationListViewControllerDidTapShowAllLikesForItem(
        TSNotificationListViewController&, const std::shared_ptr<TSItem>& item) override
    {
        likes.push_back(item);
    }
    std::vector<std::shared_ptr<TSItem>> selected;
    std::vector<std::shared_ptr<TSSection>> sections;
    std::vector<std::shared_ptr<TSItem>> likes;
};

// The type is left unset here, which gives a plain row; a test that needs a follow or a like sets
// it afterwards. A null where leaves the notification without a section title.
std::shared_ptr<TSNotification> notificationSaying(const QString& text, const QString& where)
{
    auto notification = std::make_shared<TSNotification>();
    notification->setText(text);
    notification->setSectionTitle(where);
    return notification;
}

class TSNotificationListViewControllerTest : public testsupport::TabletScreenTest {
protected:
    // Delegate and feed are set before view() is first called here, so the list has both by the
    // time its table is laid out. Items already in the feed then show without a reload.
    std::shared_ptr<TSNotificationListViewController> shownList()
    {
        auto list = std::make_shared<TSNotificationListViewController>();
        list->setDelegate(delegate);
        list->setFeed(feed);
        rootController->addChildViewController(list);
        list->view()->setFrame(platform::Rect(0, 0, 320, 568));
        root->addSubview(list->view());
        list->didMoveToParentViewController(rootController.get());
        list->view()->layoutIfNeeded();
        return list;
    }

    std::shared_ptr<NotificationListRecordingDelegate> delegate
        = std::make_shared<NotificationListRecordingDelegate>();
    // Shared with the list, so a test can change the items after the list is on screen.
    std::shared_ptr<TSFeed> feed
        = std::make_shared<TSFeed>(QStringLiteral("auth/tessary/curator%2Fnotifications"));
};

TEST_F(TSNotificationListViewControllerTest, EachNotificationIsARowThatTellsTheDelegate)
{
    feed->setItems({ notificationSaying(QStringLiteral("Ana Ruiz followed you"), QString()),
        notificationSaying(
            QStringLiteral("Ben Okafor liked a story you flipped"), QStringLiteral("Garden Notes")),
        notificationSaying(
            QStringLiteral("Chen Wei commented: \"Lovely\""), QStringLiteral("Garden Notes")) });
    auto list = shownList();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(list->emptyLabel()->isHidden());
    const auto cell = list->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("Ben Okafor liked a story you flipped"));
    EXPECT_EQ(cell->detailTextLabel()->text(), QStringLiteral("Garden Notes"));
    testsupport::renderForLooking(*list->view(), QStringLiteral("notifications-list"));

    // Calls the selection method directly instead of touching the table, which is also how row 7
    // can be asked for below when there are only three rows.
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(2, 0));
    ASSERT_EQ(delegate->selected.size(), 1u);
    EXPECT_EQ(delegate->selected[0], feed->items()[2]);
    // A row past the list (the feed shrank under it) selects nothing.
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(7, 0));
    EXPECT_EQ(delegate->selected.size(), 1u);
}

// A follow's row is the follower's section; a like's row offers everyone who liked its story.
TEST_F(TSNotificationListViewControllerTest, AFollowReportsItsSectionAndALikeItsLikes)
{
    auto follow = notificationSaying(QStringLiteral("Ana Ruiz followed you"), QString());
    follow->setNotificationType(TSNotification::kTSNotificationTypeFollow);
    // Goes in as a TSSectionLink and comes back through the delegate as a TSSection, the very same
    // object.
    const auto follower = std::make_shared<TSSectionLink>();
    follow->setSectionLinks({ follower });
    auto like = notificationSaying(QStringLiteral("Ben Okafor liked a story you flipped"), QString());
    like->setNotificationType(TSNotification::kTSNotificationTypeLike);
    const auto story = std::make_shared<TSItem>();
    // The like's button hands the delegate this story, not the notification, so the story has to
    // be added before the button is pressed.
    like->addReferredByItem(story);
    feed->setItems({ follow, like });
    auto list = shownList();

    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0));
    ASSERT_EQ(delegate->sections.size(), 1u);
    EXPECT_EQ(delegate->sections[0], follower);
    // A follow goes to the section callback instead of the selection one, not to both.
    EXPECT_TRUE(delegate->selected.empty());

    const auto followCell = list->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0));
    EXPECT_FALSE(followCell->accessoryView()) << "no likes to show for a follow";
    const auto likeCell = list->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0));
    const auto button = std::dynamic_pointer_cast<platform::Control>(likeCell->accessoryView());
    ASSERT_TRUE(button);
    // Pressing the button must not select the row as well: selected holds a single entry once the
    // row itself is chosen below.
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_EQ(delegate->likes.size(), 1u);
    EXPECT_EQ(delegate->likes[0], story);
    // The row itself still opens the notification.
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(1, 0));
    ASSERT_EQ(delegate->selected.size(), 1u);
    EXPECT_EQ(delegate->selected[0], like);
}

TEST_F(TSNotificationListViewControllerTest, AnEmptyListSaysSoAndFillsAsItsFeedArrives)
{
    // The feed has no items yet, so the label shows in place of rows.
    auto list = shownList();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(list->emptyLabel()->isHidden());
    EXPECT_TRUE(list->emptyLabel()->text().startsWith(QStringLiteral("Nothing new yet")));
    testsupport::renderForLooking(*list->view(), QStringLiteral("notifications-list-empty"));
    // The list already holds this feed, so no new setFeed is needed; reloadNotifications makes it
    // read the items again, and the label hides as the rows go from 0 to 1.
    feed->setItems({ notificationSaying(QStringLiteral("Ana Ruiz followed you"), QString()) });
    list->reloadNotifications();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(list->emptyLabel()->isHidden());
    // The list passes this setting on to its table view.
    list->setScrollsToTop(false);
    EXPECT_FALSE(list->tableView()->scrollsToTop());
}

} // namespace
