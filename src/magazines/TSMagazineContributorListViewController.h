#pragma once

#include "magazines/TSMagazineControllerDelegate.h"

#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSItem;
class TSMagazineContributorListViewController;
class TSMagazineController;
class TSSectionLink;

// What the contributor list tells the one who shows it: both are required.
class TSMagazineContributorListViewControllerDelegate {
public:
    virtual ~TSMagazineContributorListViewControllerDelegate() = default;
    virtual void magazineContributorListViewControllerDidFinish(TSMagazineContributorListViewController& list)
        = 0;
    virtual void magazineContributorListViewControllerDidSelectContributor(
        TSMagazineContributorListViewController& list, const std::shared_ptr<TSSectionLink>& contributor)
        = 0;
};

// Who makes a magazine: its owner in one group and its contributors in a second, each a person row
// (a plain row of name and picture stands in for the profile rows). A tap opens the person; the
// owner can remove contributors, each removal going to the service at once and coming back, at the
// end of the group and with an alert, when the service refuses. The list asks the service for the
// current contributors whenever it appears; rows do not jump while the membership stays the same.
// Its delegate is held weakly. Main thread.
class TSMagazineContributorListViewController : public TSCustomNavTableViewController,
                                                public TSMagazineControllerDelegate {
public:
    inline static const QString kCellIdentifier = QStringLiteral("contributorCell");
    static constexpr float kRowHeight = 68;

    static std::shared_ptr<TSMagazineContributorListViewController> create();
    TSMagazineContributorListViewController();
    ~TSMagazineContributorListViewController() override;
    QString className() const override { return QStringLiteral("TSMagazineContributorListViewController"); }

    std::shared_ptr<TSMagazineContributorListViewControllerDelegate> delegate() const
    {
        return delegate_.lock();
    }
    void setDelegate(std::weak_ptr<TSMagazineContributorListViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSItem>& sectionCover() const { return sectionCover_; }
    void setSectionCover(std::shared_ptr<TSItem> sectionCover);
    bool canEdit() const { return canEdit_; }
    void setCanEdit(bool canEdit);
    const std::shared_ptr<TSSectionLink>& owner() const { return owner_; }
    const std::vector<std::shared_ptr<TSSectionLink>>& cachedContributors() const
    {
        return cachedContributors_;
    }
    void setCachedContributors(std::vector<std::shared_ptr<TSSectionLink>> contributors);
    std::shared_ptr<TSSectionLink> contributorAtIndexPath(const platform::IndexPath& indexPath) const;
    // The cached contributors still there, in their order, then the new ones in the magazine's.
    void updateCachedContributorsIfNeeded();
    const std::shared_ptr<TSMagazineController>& magazineController() const { return magazineController_; }
    std::shared_ptr<TSSection> magazine() const;

    void doneButtonPressed();
    // Removes the contributor of a row (what a swipe's Remove does).
    void removeContributorAtIndexPath(const platform::IndexPath& indexPath);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setEditing(bool editing, bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    // The person row's own height for the row's person at the table's width.
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    // Each row's person, background and divider (none under the last row of its group).
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCellEditingStyle style,
        const platform::IndexPath& indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override;

    // TSMagazineControllerDelegate.
    void removeContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void removeContributorFailed(const LinkPtr& contributor, const MagazinePtr& magazine) override;
    void listContributorsFinished(
        const platform::Value& contributorDictionaries, const MagazinePtr& magazine) override;
    void listContributorsFailed(const MagazinePtr& magazine) override;

private:
    void updateEditButtonAppearance();
    float headerHeight() const;

    std::weak_ptr<TSMagazineContributorListViewControllerDelegate> delegate_;
    std::shared_ptr<TSItem> sectionCover_;
    bool canEdit_ = false;
    std::shared_ptr<TSSectionLink> owner_;
    std::vector<std::shared_ptr<TSSectionLink>> cachedContributors_;
    std::shared_ptr<TSMagazineController> magazineController_;
};
