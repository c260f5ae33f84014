/*
 * Shows a feed's items in an editable table and turns row moves and deletions into requests to a
 * magazine client. Rows are drawn from cachedItems_, a vector copied from the feed in setFeed, and
 * index paths count into that vector. Both kinds of edit first raise the progress overlay and
 * change cachedItems_ only when the answer arrives: a move answers through two blocks, a removal
 * through the delegate methods deleteItemFinished and deleteItemFailed. Successful edits set
 * didEditItems_, which the close button hands to the delegate. An editor has to come from
 * create(), since the edit methods use magazineController_ without a null check.
 */
#include "magazines/TSMagazineEditItemsViewController.h"

#include "magazines/TSMagazineController.h"

#include "foundation/TSStringManager.h"
#include "images/TSImageView.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSStatusUpdate.h"
#include "ui/TSProgressView.h"

#include "items/TSItemNotifications.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace {

// Links the close button to its handler: create() registers the handler under this action and
// viewDidLoad gives the same action to the button.
constexpr platform::ControlAction kEditItemsClose { "doneButtonPressed:" };
constexpr float kEditItemsImageSide = 48;
// Lets cellForRowAtIndexPath find the picture view again in a recycled cell.
constexpr std::int32_t kEditItemsImageTag = 4811;

} // namespace

// Construction takes two steps because the client needs a shared pointer to the editor as its
// delegate, and none exists while the constructor is still running.
std::shared_ptr<TSMagazineEditItemsViewController> TSMagazineEditItemsViewController::create()
{
    auto editor = std::make_shared<TSMagazineEditItemsViewController>();
    // The handler belongs to the editor itself, so it captures a raw pointer; a shared one would
    // make the editor keep itself alive.
    editor->handle(kEditItemsClose, [raw = editor.get()](platform::Control*) { raw->doneButtonPressed(); });
    // A client of its own: the answers to removals come back here.
    editor->magazineController_
        = TSMagazineController::create(std::static_pointer_cast<TSMagazineControllerDelegate>(editor));
    return editor;
}

TSMagazineEditItemsViewController::TSMagazineEditItemsViewController() = default;
TSMagazineEditItemsViewController::~TSMagazineEditItemsViewController() = default;

void TSMagazineEditItemsViewController::setFeed(std::shared_ptr<TSFeed> feed)
{
    // Setting the same feed again keeps the current rows and does not read the feed's items anew.
    if (feed == feed_)
        return;
    feed_ = std::move(feed);
    setTitle(feed_ && feed_->section() ? feed_->section()->displayName() : QString());
    cachedItems_ = feed_ ? feed_->items() : std::vector<std::shared_ptr<TSItem>>();
    reloadRows();
}

void TSMagazineEditItemsViewController::reloadRows()
{
    // Without a loaded view there is no table to refresh, so a feed may be set before the editor
    // is shown.
    if (isViewLoaded())
        tableView()->reloadData();
}

QString TSMagazineEditItemsViewController::titleForItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return QString();
    // A status update without an original item falls through to its own title.
    if (std::dynamic_pointer_cast<TSStatusUpdate>(item) && item->originalItem())
        return item->originalItem()->contentTitle();
    return item->contentTitle();
}

std::shared_ptr<platform::Object> TSMagazineEditItemsViewController::imageForItem(
    const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return nullptr;
    if (std::dynamic_pointer_cast<TSStatusUpdate>(item) && item->originalItem()) {
        const auto author = item->originalItem()->author();
        return author ? author->image() : nullptr;
    }
    return item->contentImage();
}

void TSMagazineEditItemsViewController::doneButtonPressed()
{
    // Keeps the editor alive until this method returns, even if the delegate drops its last
    // reference during the call.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->magazineEditItemsViewControllerDidFinish(*this, didEditItems_);
}

void TSMagazineEditItemsViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    auto close = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CLOSE_BUTTON")), platform::BarButtonItemStyle::Bordered);
    close->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
    close->setAction(kEditItemsClose);
    navigationItem()->setLeftBarButtonItem(close);
    navigationItem()->setRightBarButtonItem(editButtonItem());
    tableView()->setRowHeight(kRowHeight);
}

void TSMagazineEditItemsViewController::setEditing(bool editing, bool animated)
{
    TSCustomNavTableViewController::setEditing(editing, animated);
    tableView()->setEditing(editing, animated);
}

std::int32_t TSMagazineEditItemsViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(cachedItems_.size());
}

std::shared_ptr<platform::TableViewCell> TSMagazineEditItemsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kCellIdentifier);
        // The picture is centred in the row: (68 - 48) / 2 leaves 10 above and below.
        auto picture = TSImageView::create(platform::Rect(
            10, (kRowHeight - kEditItemsImageSide) / 2, kEditItemsImageSide, kEditItemsImageSide));
        picture->setTag(kEditItemsImageTag);
        picture->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        cell->contentView()->addSubview(picture);
        // One level of 58 moves the text past the picture, whose right edge is at 10 + 48 = 58.
        cell->setIndentationWidth(kEditItemsImageSide + 10);
        cell->setIndentationLevel(1);
    }
    // A row past the end gives a null item, for which the title is empty and the image null.
    const auto item = indexPath.row() < std::int32_t(cachedItems_.size())
        ? cachedItems_[std::size_t(indexPath.row())]
        : nullptr;
    // Title and picture are assigned on every call, because a recycled cell still carries those of
    // its former row.
    cell->textLabel()->setText(titleForItem(item));
    cell->textLabel()->setNumberOfLines(2);
    if (auto* picture = dynamic_cast<TSImageView*>(cell->contentView()->viewWithTag(kEditItemsImageTag)))
        picture->setImage(imageForItem(item));
    return cell;
}

bool TSMagazineEditItemsViewController::canMoveRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return feed_ && feed_->section() && feed_->section()->isUserMagazine();
}

QString TSMagazineEditItemsViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return TSLocString(QStringLiteral("REMOVE_BUTTON"));
}

void TSMagazineEditItemsViewController::startProgress()
{
    // The old overlay is stopped before its pointer is replaced; afterwards nothing here could
    // reach it to take it down.
    if (progressView_)
        progressView_->stopShowingImmediately(true);
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("CHECKING_FOR_COMMENTARY")));
    progressView_->startShowingInFullscreenOverlayView();
}

void TSMagazineEditItemsViewController::moveRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& to)
{
    TS_ASSERT_MAIN_THREAD();
    if (from.section() != to.section()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to move feed item to a different section."));
        return;
    }
    const std::int32_t source = from.row();
    const std::int32_t target = to.row();
    const std::int32_t count = std::int32_t(cachedItems_.size());
    if (source == target || source < 0 || source >= count || target < 0 || target >= count)
        return;
    const auto moved = cachedItems_[std::size_t(source)];
    // The client is told which item the moved one should follow, not a row number. With A B C D,
    // moving row 3 to row 1 gives anchor A, for A D B C; moving row 0 to row 2 gives anchor C, for
    // B C A D. For target 0 the anchor is null, as no item comes before it.
    std::shared_ptr<TSItem> anchor;
    if (target < source)
        anchor = target > 0 ? cachedItems_[std::size_t(target - 1)] : nullptr;
    else
        anchor = cachedItems_[std::size_t(target)];
    if (!moved) {
        TS_LOG_ERROR(QStringLiteral("Can't move a nil item."));
        return;
    }
    // Source and target differ here, so this happens only when the same item is listed twice: with
    // A A, moving row 0 to row 1 finds A as its own anchor.
    if (anchor == moved) {
        TS_LOG_ERROR(QStringLiteral("Can't move item after itself."));
        return;
    }
    // Raised only after the checks above, so a refused move leaves no overlay waiting for an
    // answer.
    startProgress();
    // Until the service answers, the list shows the order it holds.
    reloadRows();
    // The editor owns the client that receives these blocks, so they hold it weakly; an answer
    // that comes after the editor is gone does nothing.
    const std::weak_ptr<TSMagazineEditItemsViewController> weak = sharedFrom(this);
    magazineController_->moveItem(
        moved, anchor, feed_,
        [weak, moved, target](const std::shared_ptr<TSSection>&) {
            const auto self = weak.lock();
            if (!self)
                return;
            self->didEditItems_ = true;
            auto& items = self->cachedItems_;
            // The item is looked up again because the list may have changed since the request; if
            // it has left, it is not put back.
            if (const auto at = std::find(items.begin(), items.end(), moved); at != items.end()) {
                items.erase(at);
                // The target counts as the index after the item is taken out: A B C D with A moved
                // to 2 becomes B C D, then B C A D. The minimum guards against a list that has
                // shrunk meanwhile: target 3 with two items left inserts at the end.
                items.insert(
                    items.begin() + std::min<std::ptrdiff_t>(target, std::ptrdiff_t(items.size())), moved);
            }
            if (self->progressView_)
                self->progressView_->stopShowingImmediately(true);
            self->reloadRows();
        },
        [weak](const platform::ErrorPtr&) {
            // cachedItems_ was never touched for this move, so there is nothing to undo.
            const auto self = weak.lock();
            if (self && self->progressView_)
                self->progressView_->stopShowingWithSuccess(
                    false, TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_UPDATE_FAILED_TITLE")));
        });
}

void TSMagazineEditItemsViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    TS_ASSERT_MAIN_THREAD();
    if (style != platform::TableViewCellEditingStyle::Delete || indexPath.row() < 0
        || indexPath.row() >= std::int32_t(cachedItems_.size()))
        return;
    // The item itself is sent rather than its row, which may have shifted by the time the answer
    // comes.
    const auto item = cachedItems_[std::size_t(indexPath.row())];
    const auto magazine = feed_ ? feed_->section() : nullptr;
    startProgress();
    // Not kept for a later retry: the row leaves when the service says it removed the item.
    magazineController_->deleteItem(item, magazine ? magazine->magazineTarget() : QString(), false);
}

// Finds the row by item pointer. An item no longer in the list only ends the overlay: no
// notification is posted and didEditItems_ stays as it was.
void TSMagazineEditItemsViewController::deleteItemFinished(const ItemPtr& item, const QString&)
{
    if (progressView_)
        progressView_->stopShowingImmediately(true);
    const auto at = std::find(cachedItems_.begin(), cachedItems_.end(), item);
    if (at == cachedItems_.end())
        return;
    // Taken before the erase, which invalidates the iterator.
    const std::int32_t row = std::int32_t(at - cachedItems_.begin());
    // The item leaves the vector before the table deletes its row, since numberOfRowsInSection
    // counts this vector and has to agree with the deletion.
    cachedItems_.erase(at);
    if (feed_)
        feed_->removeItem(item);
    // Posted after the feed has dropped the item, so observers that read the feed find it already
    // updated.
    platform::NotificationCenter::defaultCenter().post(kTSItemRemovedFromFeedNotification, {},
        platform::Value::Dictionary {
            { QStringLiteral("item"), platform::Value(std::static_pointer_cast<platform::Object>(item)) },
            { QStringLiteral("feed"), platform::Value(std::static_pointer_cast<platform::Object>(feed_)) } }
            .build());
    didEditItems_ = true;
    if (isViewLoaded()) {
        tableView()->deleteRowsAtIndexPaths(
            { platform::IndexPath::forRow(row, 0) }, platform::TableViewRowAnimation::Automatic);
        tableView()->reloadData();
    }
}

void TSMagazineEditItemsViewController::deleteItemFailed(const ItemPtr&, const QString&)
{
    // The item stays where it was; the swiped row closes again.
    if (progressView_)
        progressView_->stopShowingWithSuccess(
            false, TSLocString(QStringLiteral("CONTENT_GUIDE_EDITION_UPDATE_FAILED_TITLE")));
    if (isViewLoaded()) {
        // Passes the table its present editing state, so a list in editing mode stays in it.
        tableView()->setEditing(tableView()->isEditing(), false);
        tableView()->reloadData();
    }
}
