/*
 * Checks the settings pickers that are built from a dictionary item: one choice from fixed values,
 * one choice from an editable list, and several choices from such a list. A test seeds the user
 * defaults, creates the picker, selects rows and then reads back the defaults, and in some cases
 * the checkmarks, the announced changes and the prompt to quit. The pickers work on the standard
 * user defaults, which all tests share, so the fixture clears the keys before each test.
 */
#include "SettingsTestSupport.h"

#include "settings/TSSettingsDynamicMultiValueViewController.h"
#include "settings/TSSettingsMultiValueViewController.h"
#include "settings/TSSettingsViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using platform::IndexPath;
using platform::Value;

namespace {

Value pickerItem(std::initializer_list<platform::Value::Entry> entries)
{
    return platform::Value::Dictionary(entries).build();
}

class TSSettingsPickersTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // An empty handler stands in while the tests run, so that an answered relaunch prompt
        // cannot end the test process.
        TSSettingsViewController::setQuitHandler([] {});
        // Cleared at the start rather than the end, so a value left by an earlier test cannot
        // preselect a row or add list entries.
        for (const char* key :
            { "PickerTestKey", "PickerTestList", "PickerTestStored", "Host", "Scheme", "UserDefinedHosts" })
            defaults()->removeObjectForKey(QLatin1String(key));
    }
    void TearDown() override
    {
        // Alerts are closed while the empty quit handler is still set; it is removed only
        // afterwards.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        TSSettingsViewController::setQuitHandler({});
        SettingsScreenTest::TearDown();
    }
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }
    // A row without a cell counts as unchecked, so a true result also proves that the row exists.
    static bool checked(platform::TableView& table, int row)
    {
        const auto cell = table.cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        return cell && cell->accessoryType() == platform::TableViewCellAccessoryType::Checkmark;
    }
};

TEST_F(TSSettingsPickersTest, AMultiValuePickerChecksTheStoredValueAndStoresTheChoice)
{
    // 20 is the second entry of "values", so row 1, titled M, must start out checked.
    defaults()->setInteger(QStringLiteral("PickerTestKey"), 20);
    const Value item = pickerItem(
        { { "type", Value("multiValue") }, { "key", Value("PickerTestKey") }, { "title", Value("Size") },
            { "values", Value(platform::Value::Array { Value(10), Value(20), Value(30) }) },
            { "valueTitles", Value(platform::Value::Array { Value("S"), Value("M"), Value("L") }) },
            { "needsRelaunch", Value(true) } });
    auto picker = TSSettingsMultiValueViewController::create(item);
    show(picker);
    auto& table = *picker->tableView();
    EXPECT_EQ(picker->title(), QStringLiteral("Size"));
    EXPECT_FALSE(checked(table, 0));
    EXPECT_TRUE(checked(table, 1));
    // Created after the picker is shown, so that the list holds just the changes made by the taps
    // below.
    settingstest::SettingChanges changes;
    // The checked row again: stored and announced, no quit prompt.
    picker->didSelectRowAtIndexPath(table, IndexPath::forRow(1, 0));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    picker->didSelectRowAtIndexPath(table, IndexPath::forRow(2, 0));
    EXPECT_EQ(defaults()->objectForKey(QStringLiteral("PickerTestKey")), Value(30));
    // Two taps, two announcements: the first for the row that was already checked, the second for
    // the move from 20 to 30.
    ASSERT_EQ(changes.changes.size(), 2u);
    EXPECT_EQ(changes.changes[1].newValue, Value(30));
    EXPECT_TRUE(checked(table, 2));
    // needsRelaunch raises the prompt for the tap that changed the value; the earlier tap on the
    // checked row raised none.
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
}

TEST_F(TSSettingsPickersTest, WithoutValuesThePickerStoresTheRowIndex)
{
    // Without "values" the stored number is itself the row index, so 2 checks the third row, C.
    defaults()->setInteger(QStringLiteral("PickerTestKey"), 2);
    const Value item = pickerItem({ { "type", Value("multiValue") }, { "key", Value("PickerTestKey") },
        { "valueTitles", Value(platform::Value::Array { Value("A"), Value("B"), Value("C") }) } });
    auto picker = TSSettingsMultiValueViewController::create(item);
    show(picker);
    auto& table = *picker->tableView();
    EXPECT_TRUE(checked(table, 2));
    settingstest::SettingChanges changes;
    picker->didSelectRowAtIndexPath(table, IndexPath::forRow(0, 0));
    EXPECT_EQ(defaults()->integerForKey(QStringLiteral("PickerTestKey")), 0);
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_FALSE(changes.changes[0].newValue.isValid()) << "no values, no chosen value";
}

TEST_F(TSSettingsPickersTest, AnEditableListKeepsDefaultsFirstAndUnchecksTheCheckedEntry)
{
    // X is both the user's own stored entry and the current choice, so the list starts with a
    // checked row that may be deleted.
    defaults()->setObject(QStringLiteral("PickerTestStored"), Value(platform::Value::Array { Value("X") }));
    defaults()->setObject(QStringLiteral("PickerTestList"), Value("X"));
    const Value item = pickerItem({ { "type", Value("dynamicMultiValue") },
        { "key", Value("PickerTestList") }, { "userDefinedItemsKey", Value("PickerTestStored") },
        { "defaultValues", Value(platform::Value::Array { Value("A"), Value("B") }) } });
    auto list = TSSettingsDynamicMultiValueViewController::create(item);
    // The stored entry comes first and the defaults follow in reverse order. The row numbers below
    // rely on this: row 0 is X and row 1 is B.
    EXPECT_EQ(list->items(), (QStringList { QStringLiteral("X"), QStringLiteral("B"), QStringLiteral("A") }));
    // Creating the list writes the merged entries back under the user's key, which held one entry
    // before.
    EXPECT_EQ(defaults()->arrayForKey(QStringLiteral("PickerTestStored")).size(), 3u);
    show(list);
    auto& table = *list->tableView();
    // B comes from the item's defaults and cannot be deleted, while the user's own X can.
    EXPECT_EQ(list->editingStyleForRowAtIndexPath(table, IndexPath::forRow(1, 0)),
        platform::TableViewCellEditingStyle::None);
    EXPECT_EQ(list->editingStyleForRowAtIndexPath(table, IndexPath::forRow(0, 0)),
        platform::TableViewCellEditingStyle::Delete);
    settingstest::SettingChanges changes;
    // Tapping the checked row takes the choice back: the key is removed from the defaults, and the
    // change is announced with an invalid value.
    list->didSelectRowAtIndexPath(table, IndexPath::forRow(0, 0));
    EXPECT_FALSE(defaults()->objectForKey(QStringLiteral("PickerTestList")).isValid());
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_FALSE(changes.changes[0].newValue.isValid());
    // An entry of nothing but spaces is refused, while an accepted one goes to the end of the
    // list.
    EXPECT_FALSE(list->addTypedItem(QStringLiteral("   ")));
    EXPECT_TRUE(list->addTypedItem(QStringLiteral("Y")));
    EXPECT_EQ(list->items().back(), QStringLiteral("Y"));
}

TEST_F(TSSettingsPickersTest, TheHostListTakesOnlyHTTPSAddressesAndSplitsThem)
{
    const Value item = pickerItem({ { "type", Value("dynamicMultiValue") }, { "key", Value("Host") },
        { "userDefinedItemsKey", Value("UserDefinedHosts") } });
    auto list = TSSettingsDynamicMultiValueViewController::create(item);
    {
        // The block limits the warning check to the refused address; the accepted ones are added
        // after it ends.
        testsupport::ExpectAssertions warned;
        EXPECT_FALSE(list->addTypedItem(QStringLiteral("http://plain.example")));
        EXPECT_EQ(warned.count(platform::LogFlagWarning), 1);
    }
    ASSERT_TRUE(list->addTypedItem(QStringLiteral("https://staging.example:8443")));
    ASSERT_TRUE(list->addTypedItem(QStringLiteral("https://api.example")));
    // The row is looked up by its text, so the test does not depend on where new entries are
    // placed.
    list->selectEntryAtRow(list->items().indexOf(QStringLiteral("https://staging.example:8443")));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("Host")), QStringLiteral("staging.example:8443"));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("Scheme")), QStringLiteral("https"));
    list->selectEntryAtRow(list->items().indexOf(QStringLiteral("https://api.example")));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("Host")), QStringLiteral("api.example"));
}

TEST_F(TSSettingsPickersTest, TheSeveralChoiceListStoresAnArrayOfTheChosen)
{
    const Value item = pickerItem({ { "type", Value("dynamicMultiMultiValue") },
        { "key", Value("PickerTestList") }, { "userDefinedItemsKey", Value("PickerTestStored") },
        { "defaultValues", Value(platform::Value::Array { Value("A"), Value("B") }) } });
    // This picker is not shown; selecting an entry stores the choice without a visible table.
    auto list = TSSettingsDynamicMultiMultiValueViewController::create(item);
    list->selectEntryAtRow(0);
    list->selectEntryAtRow(1);
    EXPECT_EQ(defaults()->arrayForKey(QStringLiteral("PickerTestList")).size(), 2u);
    // Selecting a chosen row again removes it. A is what remains, so row 0 was B, which matches
    // the reversed order of the defaults in the editable list above.
    list->selectEntryAtRow(0);
    // A single remaining choice is still stored as an array, not as a bare value.
    EXPECT_EQ(defaults()->arrayForKey(QStringLiteral("PickerTestList")),
        Value(platform::Value::Array { Value("A") }));
}

} // namespace
