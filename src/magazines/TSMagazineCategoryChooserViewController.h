#pragma once

#include "magazines/TSDataLossGuarding.h"

#include "ui/TSCustomNavTableViewController.h"

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSMagazineCategoryChooserViewController;

// What the category list tells the one who shows it: both are required.
class TSMagazineCategoryChooserViewControllerDelegate {
public:
    virtual ~TSMagazineCategoryChooserViewControllerDelegate() = default;
    // A null identifier: no category.
    virtual void magazineCategoryChooserViewControllerDidUpdateWithCategoryIdentifier(
        TSMagazineCategoryChooserViewController& chooser, const QString& identifier)
        = 0;
    virtual void magazineCategoryChooserViewControllerDidFinish(
        TSMagazineCategoryChooserViewController& chooser)
        = 0;
};

// The list from which the person picks the category of the magazine being made or changed: a row
// for no category, then every configured category, the current one checked. A pick is reported at
// once and finishes the list. Main thread.
class TSMagazineCategoryChooserViewController : public TSCustomNavTableViewController,
                                                public TSDataLossGuarding {
public:
    inline static const QString kCellIdentifier = QStringLiteral("categoryCell");

    static std::shared_ptr<TSMagazineCategoryChooserViewController> create();
    TSMagazineCategoryChooserViewController();
    QString className() const override { return QStringLiteral("TSMagazineCategoryChooserViewController"); }

    void setDelegate(std::weak_ptr<TSMagazineCategoryChooserViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const QString& categoryIdentifier() const { return categoryIdentifier_; }
    // A different identifier moves the check mark and is reported.
    void setCategoryIdentifier(const QString& identifier);
    bool isCondensed() const { return condensed_; }
    void setCondensed(bool condensed) { condensed_ = condensed; }

    // Row 0 stands for no category; row n for the configured entry n − 1.
    static platform::Value categoryAtIndex(std::int32_t row);
    static QString categoryIdentifierAtRow(std::int32_t row);
    static QString categoryDisplayNameAtRow(std::int32_t row);
    bool isCategoryAtRowSelected(std::int32_t row) const;
    void didTapBackButton();

    bool shouldShowDataLossConfirmationAlert() const override { return true; }

    void loadView() override;
    void viewDidLoad() override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::weak_ptr<TSMagazineCategoryChooserViewControllerDelegate> delegate_;
    QString categoryIdentifier_;
    bool condensed_ = false;
};
