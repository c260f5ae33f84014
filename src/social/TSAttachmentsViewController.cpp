/*
 * Drives a two-row chooser in which both ways of picking a picture end in one delegate call that
 * hands over an image view. The first row opens a photo library picker in its own popover, and the
 * picker's answer comes back through a callback. The second row asks the delegate for a view,
 * snapshots it and pushes the result on the navigation stack, where a tap or the bar button
 * attaches it. The open popover and the latest snapshot are kept as members, and their being set
 * decides whether a late or repeated call does anything. However the popover closes, one clean-up
 * function forgets it.
 */
#include "social/TSAttachmentsViewController.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSStringManager.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The bar button and the tap recognizer send different action names, told apart by the colon, and
// the constructor binds both to attachScreenshot().
constexpr platform::ControlAction kAttachmentsAttachTapped { "attachScreenshot" };
constexpr platform::GestureAction kAttachmentsSnapshotTapped { "attachScreenshot:" };
constexpr float kAttachmentsSpinnerWidth = 50;

QString attachmentsText(const char* key)
{
    return TSLocString(QString::fromLatin1(key));
}

} // namespace

TSAttachmentsViewController::TSAttachmentsViewController()
    : TSTableViewController(platform::TableViewStyle::Grouped)
{
    handle(kAttachmentsAttachTapped, [this](platform::Control*) { attachScreenshot(); });
    handle(kAttachmentsSnapshotTapped, [this](platform::GestureRecognizer&) { attachScreenshot(); });
}

TSAttachmentsViewController::~TSAttachmentsViewController()
{
    // A popover that outlives this controller, because something else still holds it, must not
    // call back into a destroyed delegate.
    if (photoPopover_)
        photoPopover_->setDelegate({});
}

QStringList TSAttachmentsViewController::rowTitles()
{
    return { attachmentsText("COMPOSE_PHOTO"), attachmentsText("COMPOSE_CURRENT_PAGE") };
}

void TSAttachmentsViewController::viewDidLoad()
{
    TSTableViewController::viewDidLoad();
    setTitle(attachmentsText("COMPOSE_ATTACH"));
    tableView()->setRowHeight(kRowHeight);
}

std::int32_t TSAttachmentsViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    // Counted from the titles themselves, so the row count follows the list. The row numbers
    // tested in didSelectRowAtIndexPath() follow the same order and must change with it.
    return std::int32_t(rowTitles().size());
}

std::shared_ptr<platform::TableViewCell> TSAttachmentsViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The arrow is set once, when a cell is made. The title is set on each call, because a reused
    // cell still carries the text of its former row.
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kCellIdentifier);
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const QStringList titles = rowTitles();
    cell->textLabel()->setText(indexPath.row() < titles.size() ? titles.at(indexPath.row()) : QString());
    return cell;
}

void TSAttachmentsViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The library's popover points at the tapped row, hence the row's rectangle. That row stays
    // selected while the popover is open and is deselected in photoLibraryPopoverDidDismiss().
    if (indexPath.row() == 0)
        showPhotoLibraryFromRect(tableView.rectForRowAtIndexPath(indexPath));
    else if (indexPath.row() == 1)
        showCurrentPage();
}

void TSAttachmentsViewController::showPhotoLibraryFromRect(const platform::Rect& rect)
{
    // One library at a time: while a popover is held, another tap on the row changes nothing.
    if (photoPopover_)
        return;
    // The callback holds this controller weakly. The controller owns the popover, which leads
    // through the navigation stack to the picker and its callback, so a strong reference here
    // would close a cycle and keep them all alive.
    auto picker = std::make_shared<TSPhotoLibraryPickerViewController>(
        [weak = weakFrom(this)](const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick) {
            if (auto self = std::static_pointer_cast<TSAttachmentsViewController>(weak.lock()))
                self->photoLibraryPickerDidFinish(pick);
        });
    // The library takes the chooser's size: its stack and its popover are told so, as a popover
    // sizes itself only from what it is given.
    const platform::Size size = contentSizeForViewInPopover();
    picker->setContentSizeForViewInPopover(size);
    auto navigation = platform::NavigationController::create(picker);
    navigation->setContentSizeForViewInPopover(size);
    photoPopover_ = TSPopoverController::create(navigation);
    photoPopover_->setPopoverContentSize(size);
    photoPopover_->setDelegate(std::static_pointer_cast<TSPopoverControllerDelegate>(
        std::static_pointer_cast<TSAttachmentsViewController>(sharedFrom(this))));
    photoPopover_->presentPopover(rect, tableView(), TSPopoverArrowDirectionRight, true);
}

void TSAttachmentsViewController::photoLibraryPickerDidFinish(
    const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick)
{
    // Cancel closes the popover from here. After a pick it stays open, and closing it is left to
    // the delegate, through dismissPopovers().
    if (!pick) {
        dismissPopovers();
        return;
    }
    // A pick without an image, or one that arrives after the popover was forgotten, is dropped
    // without telling the delegate.
    if (!pick->originalImage || !photoPopover_)
        return;
    // The photo shows inside the library's popover until the delegate takes it away.
    const auto content = photoPopover_->contentViewController();
    // This reference keeps the picker's view alive through the delegate call, which may close the
    // popover, so the superview comparison at the end still has a valid view to compare with.
    const auto pickerView = content ? content->view() : nullptr;
    auto imageView = platform::ImageView::createWithImage(pick->originalImage);
    imageView->setContentMode(platform::ViewContentMode::ScaleAspectFit);
    if (pickerView) {
        const auto bounds = pickerView->bounds();
        // The photo gets three quarters of each side and is centred: in a view of 320 by 400 it is
        // 240 by 300 around the point (160, 200). Without a picker view the delegate still
        // receives the image view, but with no frame set here.
        imageView->setFrame(platform::Rect(0, 0, bounds.width() * 0.75f, bounds.height() * 0.75f));
        imageView->setCenter(platform::Point(bounds.midX(), bounds.midY()));
        pickerView->addSubview(imageView);
    }
    // The delegate may let go of this controller while handling the call, so a strong reference
    // holds it until the function returns.
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->attachmentsViewControllerDidSelectImageView(*this, imageView, true);
    // A photo the delegate left where it was does not stay in the list.
    if (pickerView && imageView->superview() == pickerView.get())
        imageView->removeFromSuperview();
}

void TSAttachmentsViewController::showCurrentPage()
{
    // Without a delegate, a view to snapshot or an image, nothing is pushed and an earlier
    // snapshot stays in place.
    const auto delegate = this->delegate();
    const auto page = delegate ? delegate->viewToSnapshot() : nullptr;
    auto image = page ? copySnapshotImageWithScale(page.get(), 1) : nullptr;
    if (!image)
        return;
    snapshotView_ = platform::ImageView::createWithImage(image);
    snapshotView_->setBackgroundColor(platform::Color::white(0));
    snapshotView_->setContentMode(platform::ViewContentMode::ScaleAspectFit);
    snapshotView_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kAttachmentsSnapshotTapped);
    snapshotView_->addGestureRecognizer(tap);
    auto screen = std::make_shared<platform::ViewController>();
    // The snapshot is itself the screen's root view, so a tap anywhere on the picture attaches it,
    // just as the bar button does.
    screen->setView(snapshotView_);
    screen->setTitle(attachmentsText("COMPOSE_CURRENT_PAGE"));
    screen->setContentSizeForViewInPopover(contentSizeForViewInPopover());
    auto attach = platform::BarButtonItem::withTitle(
        attachmentsText("COMPOSE_ATTACH"), platform::BarButtonItemStyle::Done);
    attach->setTarget(sharedFrom(static_cast<platform::Responder*>(this)));
    attach->setAction(kAttachmentsAttachTapped);
    screen->navigationItem()->setRightBarButtonItem(attach);
    // The back title is set on this list's own navigation item, not on the pushed screen's,
    // because the bar takes its back button from the screen beneath the top one.
    navigationItem()->setBackBarButtonItem(platform::BarButtonItem::withTitle(
        attachmentsText("COMPOSE_BACK"), platform::BarButtonItemStyle::Bordered));
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void TSAttachmentsViewController::attachScreenshot()
{
    if (!snapshotView_)
        return;
    // Held for the same reason as in photoLibraryPickerDidFinish(): the delegate may close the
    // whole chooser during the call.
    auto self = sharedFrom(this);
    if (const auto delegate = this->delegate())
        delegate->attachmentsViewControllerDidSelectImageView(*this, snapshotView_, false);
}

void TSAttachmentsViewController::showRightBarButtonItemSpinnyAnimated(bool animated)
{
    // The spinner goes to whichever screen is on top of this controller's stack. On the snapshot
    // screen it takes the place of the Attach button, so the button cannot be pressed again
    // meanwhile. While the library is open the top is still this list, as the library has a
    // navigation stack of its own.
    auto* navigation = navigationController();
    const auto top = navigation ? navigation->topViewController() : nullptr;
    if (!top)
        return;
    auto spinner
        = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::Gray);
    spinner->sizeToFit();
    // The container is wider than the spinner and exactly as high, which leaves room at its sides.
    // A spinner 20 high gives a box of 50 by 20 with its centre at (25, 10).
    auto container
        = platform::View::create(platform::Rect(0, 0, kAttachmentsSpinnerWidth, spinner->frame().height()));
    spinner->setCenter(platform::Point(kAttachmentsSpinnerWidth / 2, spinner->frame().height() / 2));
    container->addSubview(spinner);
    spinner->startAnimating();
    top->navigationItem()->setRightBarButtonItem(
        platform::BarButtonItem::withCustomView(container), animated);
}

void TSAttachmentsViewController::hideRightBarButtonItemSpinny()
{
    auto* navigation = navigationController();
    // Clears the right item of the screen on top at this moment, whatever that item is. Outside a
    // navigation stack it does nothing.
    if (const auto top = navigation ? navigation->topViewController() : nullptr)
        top->navigationItem()->setRightBarButtonItem(nullptr, true);
}

void TSAttachmentsViewController::dismissPopovers()
{
    if (!photoPopover_)
        return;
    // Closed at once: the popover goes with this reference.
    const auto popover = photoPopover_;
    popover->tryDismissPopover(false, true, 0);
    // Called directly, so the clean-up does not depend on the popover reporting its own closing.
    // If it does report, the second call finds no popover and returns.
    photoLibraryPopoverDidDismiss();
}

bool TSAttachmentsViewController::tsPopoverControllerShouldDismissPopover(TSPopoverController& popover)
{
    // Popovers other than the library's are free to close. For the library's the delegate decides,
    // and with no delegate left the answer is no.
    if (&popover != photoPopover_.get())
        return true;
    const auto delegate = this->delegate();
    return delegate && delegate->attachmentsViewControllerAllowPopoverToDismiss(*this);
}

void TSAttachmentsViewController::tsPopoverControllerDidDismissPopover(TSPopoverController& popover)
{
    if (&popover == photoPopover_.get())
        photoLibraryPopoverDidDismiss();
}

// The single place where the popover is forgotten, reached from a tap outside, Cancel and
// dismissPopovers(). It may run twice for one closing, so it starts by checking that there is
// still something to forget.
void TSAttachmentsViewController::photoLibraryPopoverDidDismiss()
{
    if (!photoPopover_)
        return;
    // Detached before the reference is dropped, so a popover still held elsewhere sends nothing
    // more here.
    photoPopover_->setDelegate({});
    photoPopover_.reset();
    // Asking for the table could load a view that was never shown, so the selection is touched
    // only when the view already exists.
    if (isViewLoaded()) {
        const auto selected = tableView()->indexPathForSelectedRow();
        if (!selected.isNull())
            tableView()->deselectRowAtIndexPath(selected, true);
    }
}
