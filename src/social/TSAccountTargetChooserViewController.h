#pragma once

#include "ui/TSTableViewController.h"
#include "user/TSGetMyListsRequestController.h"

#include <memory>
#include <vector>

class TSAccount;
class TSAccountTargetChooserViewController;
class TSSection;
class TSSectionGroupList;

class TSAccountTargetChooserViewControllerDelegate {
public:
    virtual ~TSAccountTargetChooserViewControllerDelegate() = default;
    virtual void accountTargetChooserViewControllerDidFinish(TSAccountTargetChooserViewController& chooser)
        = 0;
};

// One account's share targets (the lists, pages or groups it may post to), fetched page by page from
// the service, the chosen ones checked; the choice is written into the account, which every compose
// screen reads. While the account has none, the first target the service marks as its default is
// proposed (checked), and becomes the account's when the person chooses: drawing a row changes
// nothing. The first tap, or Done, ends the choice. Main thread.
class TSAccountTargetChooserViewController : public TSTableViewController,
                                             public TSGetMyListsRequestControllerDelegate {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    inline static const QString kTargetCellIdentifier = QStringLiteral("kTSTargetSectionCellIdentifier");
    inline static const QString kProgressCellIdentifier = QStringLiteral("kTSTargetProgressCellIdentifier");
    inline static const QString kPagingIdentifier = QStringLiteral("nextPage");
    static constexpr float kRowHeight = 60;

    explicit TSAccountTargetChooserViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain);
    ~TSAccountTargetChooserViewController() override;
    QString className() const override { return QStringLiteral("TSAccountTargetChooserViewController"); }

    const std::shared_ptr<TSAccount>& account() const { return account_; }
    void setAccount(const std::shared_ptr<TSAccount>& account) { account_ = account; }
    void setDelegate(std::weak_ptr<TSAccountTargetChooserViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSSectionGroupList>& sectionList() const { return sectionList_; }
    const std::shared_ptr<TSGetMyListsRequestController>& shareTargetsRequestController() const
    {
        return fetch_;
    }
    std::vector<SectionPtr> shareTargets() const;
    void setShareTargets(const std::vector<SectionPtr>& targets);
    // The default proposed while the account has no target, or null.
    const SectionPtr& proposedDefaultTarget() const { return proposedDefault_; }

    static bool isPagingSection(const SectionPtr& section);
    SectionPtr sectionAtIndexPath(const platform::IndexPath& indexPath) const;
    platform::IndexPath indexPathForSection(const SectionPtr& section) const;
    bool isChecked(const SectionPtr& section) const;
    void tryAddShareTarget(const SectionPtr& section);
    void tryRemoveShareTarget(const SectionPtr& section);
    void tryGetMoreResultsForSection(const SectionPtr& section);
    void getMoreResultsForServiceWithPageKey(const QString& pageKey);
    void doneButtonTapped();
    // Keeps an object alive as long as the list (the drilled-in delegate of the account list).
    void setEndKeeper(std::shared_ptr<void> keeper) { endKeeper_ = std::move(keeper); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override
    {
        return kRowHeight;
    }
    void willDisplayCell(
        platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void didFetchLists(
        const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::Value& lists) override;
    void didFailWithError(const std::shared_ptr<TSGetMyListsRequestController>& fetch,
        const platform::ErrorPtr& error) override;

private:
    void addPagingRow();
    void removePagingRow();
    void dropFetch();
    void commitProposedDefault();
    void finish();
    void refreshCheckmarks();

    std::shared_ptr<TSAccount> account_;
    std::weak_ptr<TSAccountTargetChooserViewControllerDelegate> delegate_;
    std::shared_ptr<TSSectionGroupList> sectionList_;
    std::shared_ptr<TSGetMyListsRequestController> fetch_;
    SectionPtr proposedDefault_;
    std::shared_ptr<void> endKeeper_;
};
