#pragma once

#include "platform/base/Value.h"
#include "settings/TSSettingsCellDelegate.h"
#include "ui/TSCustomNavTableViewController.h"

#include <functional>
#include <map>

class TSSettingsTableViewCell;
class TSSettingsViewController;

// What a settings screen asks of whoever presented it (the common root answers).
class TSSettingsViewControllerDelegate {
public:
    virtual ~TSSettingsViewControllerDelegate() = default;
    // The settings are to be closed.
    virtual void settingsViewControllerDidFinish(TSSettingsViewController& controller) = 0;
    // The person asked to sign out of the service's own account.
    virtual void settingsViewControllerDidRequestTessaryAccountLogOut(TSSettingsViewController& controller)
        = 0;
};

// The table behind every settings screen: it reads a shipped settings list, filters its sections and
// rows for the device, the system version and a search text, keeps each row showing its current
// value, stores changes into user defaults (or into a property of the screen), announces each change,
// offers to quit when a change needs a relaunch, pushes sub-screens and pickers, and performs the
// actions rows name. Subclasses change it through the virtual hooks below; names that rows give
// ("key" of an action, "prefsProperty", "customClass") are looked up in tables the subclasses fill.
class TSSettingsViewController : public TSCustomNavTableViewController, public TSSettingsCellDelegate {
public:
    TSSettingsViewController();
    ~TSSettingsViewController() override;
    QString className() const override { return QStringLiteral("TSSettingsViewController"); }

    const QString& filename() const { return filename_; }
    void setFilename(const QString& filename);
    std::shared_ptr<TSSettingsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSSettingsViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The visible sections: copies of the file's sections whose "items" hold only the visible rows.
    // A screen without a file is handed its sections, which it keeps as its file's.
    const platform::Value& sections() const { return sections_; }
    void setSections(const platform::Value& sections);
    void reloadSettings();

    // The search text narrows the rows to those whose title holds it.
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    virtual bool shouldShowSearchBar() const { return false; }

    // --- Hooks ---
    virtual platform::Value unfilteredSections();
    platform::Value filteredSections();
    platform::Value filteredItemsForSection(const platform::Value& section);
    virtual bool shouldShowSection(const platform::Value& section);
    virtual bool shouldShowItem(const platform::Value& item);
    bool shouldShowDictionaryForDeviceIdiom(const platform::Value& dictionary) const;
    bool shouldShowDictionaryForSystemVersion(const platform::Value& dictionary) const;
    platform::Value sectionAtIndex(std::int32_t index) const;
    virtual platform::Value itemsForSection(std::int32_t index) const;
    std::shared_ptr<TSSettingsTableViewCell> copyCellForSettingsItem(const platform::Value& item);
    virtual void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath);
    virtual std::shared_ptr<platform::ViewController> viewControllerForSettingsItem(
        const platform::Value& item);
    void actionSelectedForSettingsItem(const platform::Value& item);
    void tryPerformActionForSettingsItem(const platform::Value& item);
    virtual void validateUpdatedKey(const QString& /*key*/) { }
    // Offers to quit when the item says a change needs a relaunch.
    static void showRelaunchAlertIfNeededForSetting(const platform::Value& item);
    // The item of a visible row.
    platform::Value itemAtIndexPath(const platform::IndexPath& indexPath) const;
    // The value a row is bound to: the screen's property named by "prefsProperty", else the user
    // default under "key".
    platform::Value boundValueForItem(const platform::Value& item) const;

    static QString stringFromDictionary(
        const platform::Value& dictionary, const QString& localizedKey, const QString& fallbackKey);

    // --- Names rows may give ---
    // An action a row's "key" names.
    void registerSettingsAction(const QString& name, std::function<void()> action);
    bool hasSettingsAction(const QString& name) const { return actions_.contains(name); }
    // A property a row's "prefsProperty" or "rightTitlePrefsProperty" names; a property without a
    // setter is read-only.
    void registerSettingsProperty(const QString& name, std::function<platform::Value()> getter,
        std::function<void(const platform::Value&)> setter = {});
    platform::Value settingsProperty(const QString& name) const;
    bool setSettingsProperty(const QString& name, const platform::Value& value);
    // The screens a "subsection" row's "customClass" may name.
    using ControllerMaker = std::function<std::shared_ptr<platform::ViewController>()>;
    static void registerControllerClass(const QString& name, ControllerMaker maker);
    static std::shared_ptr<platform::ViewController> makeControllerOfClass(const QString& name);

    // How "Quit" in the relaunch prompt ends the program: by default through the application's
    // normal termination (user, feed cache and usage queue written first), then out of the run loop.
    static void setQuitHandler(std::function<void()> handler);
    static void quitApplication();

    // --- Table ---
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    platform::IndexPath willSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // --- Cells ---
    void switchCellDidToggle(TSSwitchCell& cell) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;
    void sliderCellDidSlide(TSSliderCell& cell) override;
    void buttonActionCellWasPressed(TSButtonActionCell& cell) override;

private:
    void showSections(const platform::Value& sections);

    QString filename_;
    std::weak_ptr<TSSettingsViewControllerDelegate> delegate_;
    platform::Value sections_;
    // What a screen without a file was handed: its loading and searching start from these.
    platform::Value handedSections_;
    QString searchText_;
    std::map<QString, std::function<void()>> actions_;
    struct Property {
        std::function<platform::Value()> getter;
        std::function<void(const platform::Value&)> setter;
    };
    std::map<QString, Property> properties_;
};
