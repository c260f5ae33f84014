#pragma once

#include "magazines/TSMagazineControllerDelegate.h"

#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSFeed;
class TSItem;
class TSMagazineController;
class TSMagazineEditItemsViewController;
class TSProgressView;

// What the items editor tells the one who shows it.
class TSMagazineEditItemsViewControllerDelegate {
public:
    virtual ~TSMagazineEditItemsViewControllerDelegate() = default;
    // `needsReload`: an item moved or left, so the magazine's pages are out of date.
    virtual void magazineEditItemsViewControllerDidFinish(
        TSMagazineEditItemsViewController& editor, bool needsReload)
        = 0;
};

// The items of one magazine, to put in another order or take out; each change goes to the service
// at once through a magazine client of the editor's own. The list shows what the service holds: a
// move shows once the service took it and springs back when it did not, and a removed item leaves
// the list (and the feed) once the service removed it, while a refusal is said and the item stays.
// Only the person's own magazine can be reordered. Main thread.
class TSMagazineEditItemsViewController : public TSCustomNavTableViewController,
                                          public TSMagazineControllerDelegate {
public:
    inline static const QString kCellIdentifier = QStringLiteral("default");
    static constexpr float kRowHeight = 68;

    static std::shared_ptr<TSMagazineEditItemsViewController> create();
    TSMagazineEditItemsViewController();
    ~TSMagazineEditItemsViewController() override;
    QString className() const override { return QStringLiteral("TSMagazineEditItemsViewController"); }

    void setDelegate(std::weak_ptr<TSMagazineEditItemsViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    void setFeed(std::shared_ptr<TSFeed> feed);
    const std::vector<std::shared_ptr<TSItem>>& cachedItems() const { return cachedItems_; }
    bool didEditItems() const { return didEditItems_; }
    const std::shared_ptr<TSMagazineController>& magazineController() const { return magazineController_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    void doneButtonPressed();
    // The row's text and picture: a status update shows its original item's text and author.
    static QString titleForItem(const std::shared_ptr<TSItem>& item);
    static std::shared_ptr<platform::Object> imageForItem(const std::shared_ptr<TSItem>& item);

    void viewDidLoad() override;
    void setEditing(bool editing, bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override
    {
        return kRowHeight;
    }
    bool canEditRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return true; }
    bool canMoveRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    bool implementsCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCellEditingStyle style,
        const platform::IndexPath& indexPath) override;
    bool implementsMoveRow() const override { return true; }
    void moveRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& from,
        const platform::IndexPath& to) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override;

    // TSMagazineControllerDelegate: the service's answer to a removal.
    void deleteItemFinished(const ItemPtr& item, const QString& magazineTarget) override;
    void deleteItemFailed(const ItemPtr& item, const QString& magazineTarget) override;

private:
    void startProgress();
    void reloadRows();

    std::weak_ptr<TSMagazineEditItemsViewControllerDelegate> delegate_;
    std::shared_ptr<TSFeed> feed_;
    std::vector<std::shared_ptr<TSItem>> cachedItems_;
    std::shared_ptr<TSMagazineController> magazineController_;
    std::shared_ptr<TSProgressView> progressView_;
    bool didEditItems_ = false;
};
