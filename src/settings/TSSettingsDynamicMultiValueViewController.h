#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"
#include "settings/TSSettingsCellDelegate.h"
#include "ui/TSCustomNavTableViewController.h"

// The list a "dynamicMultiValue" row opens: the row's default values, which cannot be deleted, and
// values the person typed, kept in user defaults under "userDefinedItemsKey"; one is chosen and
// stored under "key". The list keyed "Host" chooses the service's address: a choice is stored split
// into the defaults Scheme and Host, and only https addresses are taken, so the testers' list can
// never point the service's requests at an unencrypted host.
class TSSettingsDynamicMultiValueViewController : public TSCustomNavTableViewController,
                                                  public TSSettingsCellDelegate {
public:
    static std::shared_ptr<TSSettingsDynamicMultiValueViewController> create(const platform::Value& item);
    QString className() const override { return QStringLiteral("TSSettingsDynamicMultiValueViewController"); }

    const QStringList& items() const { return items_; }
    const QString& settingsKey() const { return settingsKey_; }
    const QString& currentlySelectedItem() const { return currentlySelectedItem_; }
    const QStringList& defaultItems() const { return defaultItems_; }
    const QString& itemsStorageKey() const { return itemsStorageKey_; }
    const QString& insertItemPlaceholder() const { return insertItemPlaceholder_; }
    bool isHostList() const { return settingsKey_ == QLatin1String("Host"); }

    // Adds an entry typed by the person (ignored when empty, or not an https address in the Host
    // list), stores the list and reloads.
    bool addTypedItem(const QString& text);
    // The row's entry is chosen, or unchosen when it was.
    void selectEntryAtRow(std::int32_t row);
    void deleteEntryAtRow(std::int32_t row);

    // The overridable choice.
    virtual void addSelectionToList();
    virtual void saveSelectedToDefaults();
    virtual bool currentSelectionIncludesItem(const QString& item) const;
    virtual void removeItemFromSelection(const QString& item);
    virtual void toggleSelectionOfItem(const QString& item);
    void commitItemChanges();

    void viewDidLoad() override;
    void setEditing(bool editing, bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    platform::TableViewCellEditingStyle editingStyleForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCellEditingStyle style,
        const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;

protected:
    TSSettingsDynamicMultiValueViewController();
    void initWithDictionary(const platform::Value& item);

    QStringList items_;
    QString settingsKey_;
    QString currentlySelectedItem_;
    QStringList defaultItems_;
    QString itemsStorageKey_;
    QString insertItemPlaceholder_;

private:
    std::shared_ptr<TSTextFieldCell> addCell_;
    std::shared_ptr<platform::View> instructionHeaderView_;
};

// The list a "dynamicMultiMultiValue" row opens: any number of entries are chosen, stored as an array.
class TSSettingsDynamicMultiMultiValueViewController : public TSSettingsDynamicMultiValueViewController {
public:
    static std::shared_ptr<TSSettingsDynamicMultiMultiValueViewController> create(
        const platform::Value& item);
    QString className() const override
    {
        return QStringLiteral("TSSettingsDynamicMultiMultiValueViewController");
    }

    const QStringList& currentlySelectedItems() const { return currentlySelectedItems_; }

    void addSelectionToList() override;
    void saveSelectedToDefaults() override;
    bool currentSelectionIncludesItem(const QString& item) const override;
    void removeItemFromSelection(const QString& item) override;
    void toggleSelectionOfItem(const QString& item) override;

private:
    QStringList currentlySelectedItems_;
};
