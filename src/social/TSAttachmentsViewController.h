#pragma once

#include "social/TSPhotoLibraryPickerViewController.h"

#include "ui/TSPopoverController.h"
#include "ui/TSTableViewController.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace platform {
class ImageView;
class View;
} // namespace platform
class TSAttachmentsViewController;

// What the chooser asks of the panel it attaches for; every message is optional.
class TSAttachmentsViewControllerDelegate {
public:
    virtual ~TSAttachmentsViewControllerDelegate() = default;
    // A picture was chosen: a photo of the library, or the snapshot of the current page.
    virtual void attachmentsViewControllerDidSelectImageView(
        TSAttachmentsViewController&, const std::shared_ptr<platform::ImageView>&, bool /*fromPhotoLibrary*/)
    {
    }
    // Whether the library's popover may close on a tap outside it.
    virtual bool attachmentsViewControllerAllowPopoverToDismiss(TSAttachmentsViewController&)
    {
        return false;
    }
    // The view whose look is the current page.
    virtual std::shared_ptr<platform::View> viewToSnapshot() { return nullptr; }
};

// The small list the tablet compose panel shows in a popover to attach a picture: a photo of the
// device's library (the library's list in a popover of its own, which stays open while the panel
// reserves the photo's link and is closed by it) or a snapshot of the current page, shown on a screen
// of its own with an Attach button. It attaches nothing itself: the picture goes to the delegate as an
// image view, and a spinner in the bar shows while the delegate works. Main thread.
class TSAttachmentsViewController : public TSTableViewController, public TSPopoverControllerDelegate {
public:
    inline static const QString kCellIdentifier = QStringLiteral("Cell");
    static constexpr float kRowHeight = 48;

    TSAttachmentsViewController();
    ~TSAttachmentsViewController() override;
    QString className() const override { return QStringLiteral("TSAttachmentsViewController"); }

    std::shared_ptr<TSAttachmentsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAttachmentsViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // "COMPOSE_PHOTO" and "COMPOSE_CURRENT_PAGE", in the rows' order.
    static QStringList rowTitles();
    const std::shared_ptr<TSPopoverController>& photoLibraryPopover() const { return photoPopover_; }
    const std::shared_ptr<platform::ImageView>& snapshotView() const { return snapshotView_; }

    // The snapshot goes to the delegate (not from the library).
    void attachScreenshot();
    void showRightBarButtonItemSpinnyAnimated(bool animated);
    void hideRightBarButtonItemSpinny();
    // Closes the library's popover, as if it had been closed by a tap.
    void dismissPopovers();
    // The library's answer: a photo, or nothing for Cancel.
    void photoLibraryPickerDidFinish(const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick);

    void viewDidLoad() override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // TSPopoverControllerDelegate, for the library's popover.
    bool tsPopoverControllerShouldDismissPopover(TSPopoverController& popover) override;
    void tsPopoverControllerDidDismissPopover(TSPopoverController& popover) override;

private:
    void showPhotoLibraryFromRect(const platform::Rect& rect);
    void showCurrentPage();
    void photoLibraryPopoverDidDismiss();

    std::weak_ptr<TSAttachmentsViewControllerDelegate> delegate_;
    std::shared_ptr<TSPopoverController> photoPopover_;
    std::shared_ptr<platform::ImageView> snapshotView_;
};
