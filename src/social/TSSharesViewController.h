#pragma once

#include "social/TSSocialPeopleListViewController.h"

#include <memory>

class TSSection;
class TSSharesViewController;

class TSSharesViewControllerDelegate {
public:
    virtual ~TSSharesViewControllerDelegate() = default;
    virtual void sharesViewControllerDidFinish(TSSharesViewController& list) = 0;
    virtual void sharesViewControllerDidSelectSection(
        TSSharesViewController& list, const std::shared_ptr<TSSection>& section)
        = 0;
};

// The shares of an item and its flips into magazines, one row each, page after page; a pick names the
// magazine or the sharer's section. Main thread.
class TSSharesViewController : public TSSocialPeopleListViewController {
public:
    inline static const QString kMagazineCellIdentifier
        = QStringLiteral("kTSMagazineThumbnailCellIdentifier");
    inline static const QString kProfileCellIdentifier = QStringLiteral("kTSProfileCellIdentifier");

    TSSharesViewController() = default;
    QString className() const override { return QStringLiteral("TSSharesViewController"); }

    void setDelegate(std::weak_ptr<TSSharesViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void closeButtonTapped() override;
    // "%u %@": the count and the service's word for one share or several ("Share"/"Shares" without one).
    QString sharesTitle() const;

protected:
    Items modelEntries() const override;
    QString pageKey() const override;
    bool controllerShouldFetch(const QString& pageKey) const override;
    RequestPtr startFetch(const QString& pageKey) override;
    QString listTitle() const override { return sharesTitle(); }
    std::shared_ptr<platform::TableViewCell> cellForEntry(
        platform::TableView& tableView, const ItemPtr& entry) override;
    float heightForEntry(platform::TableView& tableView, const ItemPtr& entry) override;
    bool canSelectEntry(const ItemPtr& entry) const override;
    void didSelectEntry(const ItemPtr& entry) override;

private:
    std::weak_ptr<TSSharesViewControllerDelegate> delegate_;
};
