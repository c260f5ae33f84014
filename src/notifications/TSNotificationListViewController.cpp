/*
 * Lists a feed's items as table rows, drawn from notifications_, a copy that reloadNotifications
 * takes from feed_ before it reloads the table. The feed comes from setFeed or, failing that, is
 * looked up when the view loads. Each appearance asks the item source for a reload, and its finish
 * notification leads back to reloadNotifications. While there are no rows, a label says whether
 * the feed is loading, failed or empty. Row taps and the likes button are passed to a delegate
 * that is not kept alive from here.
 */
#include "notifications/TSNotificationListViewController.h"

#include "foundation/TSStringManager.h"
#include "items/TSFeedFailureText.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSNotification.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TSButton.h"

namespace {
const QString kNotificationListCellIdentifier = QStringLiteral("TSNotificationListCell");
constexpr platform::ControlAction kShowAllLikesTapped { "notificationListShowAllLikesTapped:" };
} // namespace

TSNotificationListViewController::TSNotificationListViewController()
{
    setShowCustomNavBar(true);
    handle(kShowAllLikesTapped, [this](platform::Control* sender) { showAllLikesButtonTapped(sender); });
}

TSNotificationListViewController::~TSNotificationListViewController() = default;

void TSNotificationListViewController::setScrollsToTop(bool on)
{
    // The value is kept because the table does not exist before viewDidLoad, which applies it
    // then.
    scrollsToTop_ = on;
    if (tableView_)
        tableView_->setScrollsToTop(on);
}

// May be called before the view loads: the table and label are skipped while they are null, and a
// feed set this early stops viewDidLoad from looking up the default one.
void TSNotificationListViewController::setFeed(const std::shared_ptr<TSFeed>& feed)
{
    TS_ASSERT_MAIN_THREAD();
    feed_ = feed;
    reloadNotifications();
}

// An item that is not a TSNotification, or one whose text is empty, is shown by its content title.
QString TSNotificationListViewController::textForNotification(const TSItem& item)
{
    if (const auto* notification = dynamic_cast<const TSNotification*>(&item))
        if (!notification->text().isEmpty())
            return notification->text();
    return item.contentTitle();
}

QString TSNotificationListViewController::detailForNotification(const TSItem& item)
{
    if (const auto* notification = dynamic_cast<const TSNotification*>(&item))
        return notification->sectionTitle();
    return QString();
}

// A TSNotification gives its own first section link. Another item is traced through the first item
// that refers to it, to that item's first full-item link. When neither path finds a link the
// failure is reported and null is returned, so callers must check the result.
std::shared_ptr<TSSection> TSNotificationListViewController::sectionForNotification(const TSItem& item)
{
    std::shared_ptr<TSSection> link;
    if (dynamic_cast<const TSNotification*>(&item)) {
        if (!item.sectionLinks().empty())
            link = item.sectionLinks().front();
    } else if (!item.referredByItems().empty() && item.referredByItems().front()) {
        const auto links = item.referredByItems().front()->sectionLinksOfType(kTSSectionLinkTypeFullItem);
        if (!links.empty())
            link = links.front();
    }
    if (!link)
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Couldn't find section link for notification item: %@"), item.description()));
    return link;
}

void TSNotificationListViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("CONTENT_GUIDE_NOTIFICATIONS_SECTION_DISPLAY_NAME")));
    tableView_ = platform::TableView::create(contentView()->bounds());
    tableView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    tableView_->setRowHeight(kRowHeight);
    tableView_->setScrollsToTop(scrollsToTop_);
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(sharedFrom(this)));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(sharedFrom(this)));
    contentView()->addSubview(tableView_);
    emptyLabel_ = std::make_shared<platform::Label>();
    emptyLabel_->setFont(platform::Font::systemFont(15));
    emptyLabel_->setTextColor(platform::Color::white(0.5f));
    emptyLabel_->setTextAlignment(platform::TextAlignment::Center);
    emptyLabel_->setNumberOfLines(0);
    contentView()->addSubview(emptyLabel_);
    if (!feed_) {
        const auto section = TSSectionManager::defaultManager()->allNotificationsSection();
        feed_ = section ? TSItemSource::defaultSource()->feedForSection(section) : nullptr;
    }
    // The observer hears about every feed that finishes, so it compares the feed object with the
    // one shown; a missing or differently typed entry casts to null and is ignored.
    loadObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSItemSourceDidFinishLoadingFeedNotification, {}, [this](const platform::Notification& note) {
            const auto feed
                = std::dynamic_pointer_cast<TSFeed>(note.userInfo().value(QStringLiteral("feed")).toObject());
            if (feed && feed == feed_) {
                // Cleared before the reload, because updateEmptyState would otherwise still show
                // the loading text.
                loading_ = false;
                reloadNotifications();
            }
        });
    reloadNotifications();
}

void TSNotificationListViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    const platform::Rect bounds = contentView()->bounds();
    tableView_->setFrame(bounds);
    // In bounds of 320 by 480 the label sits at 20, 160 and is 280 wide; the clamp keeps bounds
    // narrower than 40 from giving a negative width.
    emptyLabel_->setFrame(
        platform::Rect(20, bounds.size.height / 3, std::max(0.0f, bounds.size.width - 40), 60));
}

void TSNotificationListViewController::viewDidAppear(bool animated)
{
    TSCustomNavViewController::viewDidAppear(animated);
    loadNewNotifications();
}

void TSNotificationListViewController::loadNewNotifications()
{
    // Fresh every time the list comes: what happened since is what the person came for.
    if (feed_ && !feed_->isLoading()) {
        // Raised before the request and then taken from the feed itself, so a load that has
        // already ended when the call returns does not leave the list marked as loading.
        loading_ = true;
        TSItemSource::defaultSource()->beginReloadingFeeds({ feed_ });
        loading_ = feed_->isLoading();
    }
    // Showing the list counts as reading it: the unread count is cleared without waiting for the
    // reload, and also when a load was already under way.
    if (feed_ && feed_->section())
        feed_->section()->setUnreadCount(0);
    updateEmptyState();
}

void TSNotificationListViewController::reloadNotifications()
{
    // Rows are counted and looked up in this copy, not in the live feed, so the table's row
    // numbers stay valid until the next reload. It must be replaced before reloadData; with no
    // feed it becomes empty.
    notifications_ = feed_ ? feed_->items() : std::vector<std::shared_ptr<TSItem>> {};
    if (tableView_)
        tableView_->reloadData();
    updateEmptyState();
}

void TSNotificationListViewController::updateEmptyState()
{
    // setFeed can lead here before viewDidLoad has made the label.
    if (!emptyLabel_)
        return;
    // Visibility depends only on the rows, so a reload with rows on screen shows no loading text;
    // the text is still set beneath, ready for when the list becomes empty.
    emptyLabel_->setHidden(!notifications_.empty());
    if (loading_ || (feed_ && feed_->isLoading())) {
        emptyLabel_->setText(TSLocString(QStringLiteral("NOTIFICATIONS_LOADING")));
        return;
    }
    // A list that could not be fetched is not an empty one: it says why nothing shows.
    const QString failure = feed_ ? TSFeedFailureText(*feed_) : QString();
    // The test is for a null string, not an empty one: null stands for no failure, and it is also
    // what a missing feed gives.
    emptyLabel_->setText(failure.isNull() ? TSLocString(QStringLiteral("NOTIFICATIONS_EMPTY")) : failure);
}

std::int32_t TSNotificationListViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(notifications_.size());
}

std::shared_ptr<platform::TableViewCell> TSNotificationListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // A dequeued cell still holds its former row's contents, so everything that depends on the
    // item is set again below, while the fonts, line count and colour are set only on a new cell.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kNotificationListCellIdentifier);
    if (!cell) {
        cell = platform::TableViewCell::create(
            platform::TableViewCellStyle::Subtitle, kNotificationListCellIdentifier);
        cell->textLabel()->setNumberOfLines(2);
        cell->textLabel()->setFont(platform::Font::systemFont(15));
        cell->detailTextLabel()->setTextColor(platform::Color::white(0.5f));
    }
    const auto row = std::size_t(indexPath.row());
    // A row past the end of the copy gives a blank cell instead of reading outside the vector.
    const auto& item = row < notifications_.size() ? notifications_[row] : nullptr;
    cell->textLabel()->setText(item ? textForNotification(*item) : QString());
    cell->detailTextLabel()->setText(item ? detailForNotification(*item) : QString());
    // A like offers everyone who liked the story.
    std::shared_ptr<TSButton> likes;
    if (const auto liked = item ? likedItemForNotification(*item) : nullptr) {
        likes = std::make_shared<TSButton>(platform::Rect(0, 0, 64, 32));
        likes->setTitle(TSLocString(QStringLiteral("SOCIAL_LIKES_HEADER")));
        // The button carries its item, so the handler need not work out which row was tapped and
        // still gets the right item if rows have moved since.
        likes->setContext(liked);
        likes->addTarget(nullptr, kShowAllLikesTapped, platform::ControlEventTouchUpInside);
    }
    // Set even when null, which takes the likes button off a reused cell whose new item is not a
    // like.
    cell->setAccessoryView(likes);
    cell->setAccessibilityLabel(cell->textLabel()->text());
    return cell;
}

void TSNotificationListViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = std::size_t(indexPath.row());
    if (row >= notifications_.size())
        return;
    // Holds the controller until the method returns, since the delegate may let go of it while
    // handling the tap.
    auto self = sharedFrom(this);
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    const auto& item = notifications_[row];
    // Someone who followed the person has no story to open: the row is their section.
    const auto* notification = dynamic_cast<const TSNotification*>(item.get());
    // A follow without a usable section link falls through and is reported as an ordinary
    // notification.
    if (notification && notification->notificationType() == TSNotification::kTSNotificationTypeFollow
        && !item->sectionLinks().empty() && item->sectionLinks().front()) {
        delegate->notificationListViewControllerDidSelectSection(*this, item->sectionLinks().front());
        return;
    }
    delegate->notificationListViewControllerDidSelectNotification(*this, item);
}

// Null for anything but a like, and for a like without a content item; cellForRowAtIndexPath then
// adds no button.
std::shared_ptr<TSItem> TSNotificationListViewController::likedItemForNotification(const TSItem& item)
{
    const auto* notification = dynamic_cast<const TSNotification*>(&item);
    if (!notification || notification->notificationType() != TSNotification::kTSNotificationTypeLike)
        return nullptr;
    return notification->contentItem();
}

void TSNotificationListViewController::showAllLikesButtonTapped(platform::Control* sender)
{
    const auto* button = dynamic_cast<TSButton*>(sender);
    // A sender that is not a TSButton, or a context that is not an item, becomes null here and the
    // tap does nothing.
    const auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock(); delegate && item)
        delegate->notificationListViewControllerDidTapShowAllLikesForItem(*this, item);
}
