/*
 * Drives a settings screen made from row lists written in code and checks what its rows store,
 * announce and open. controllerItem and controllerSection build the nested values, and screenWith
 * hands them to a ListedSettings, loads it and shows it. The tests then change a control and send
 * its event, or call the screen's table and text-field methods directly, and read back user
 * defaults, recorded changes, alerts and counters. The quit handler belongs to the whole screen
 * class, so the fixture installs a counter and clears it afterwards.
 */
#include "SettingsTestSupport.h"

#include "settings/TSActionCell.h"
#include "settings/TSButtonActionCell.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSSettingsSlider.h"
#include "settings/TSSettingsViewController.h"
#include "settings/TSSliderCell.h"
#include "settings/TSSwitchCell.h"
#include "settings/TSTextFieldCell.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

using platform::IndexPath;
using platform::Value;

namespace {

// The meaning of "key" depends on the row type: for switch, text and slider rows it names a user
// default, for action rows a registered action. "prefsProperty" names a registered property
// instead.
Value controllerItem(std::initializer_list<platform::Value::Entry> entries)
{
    return platform::Value::Dictionary(entries).build();
}

// A settings screen whose list is given in code, with a property and an action rows may name.
class ListedSettings : public TSSettingsViewController {
public:
    explicit ListedSettings(Value list)
        : list_(std::move(list))
    {
    }
    // The full list, before any search. The search narrows what sections() gives, so this must go
    // on returning every row for a cleared search to bring them back.
    Value unfilteredSections() override { return list_; }
    // Both names are registered before the reload, so they are known by the time the list is read.
    // The closures hold a plain this and must not outlive the screen.
    void setup()
    {
        registerSettingsProperty(
            QStringLiteral("flag"), [this] { return Value(flag); },
            [this](const Value& v) { flag = v.toBool(); });
        registerSettingsAction(QStringLiteral("doThing"), [this] { ++actions; });
        reloadSettings();
    }
    // Target of the "flag" property. It lives in the screen and not in the user defaults, which is
    // how a test tells the two kinds of binding apart.
    bool flag = false;
    int actions = 0;

private:
    Value list_;
};

// An empty title leaves the "title" entry out altogether instead of storing an empty one, while
// "items" is there even for an empty list.
Value controllerSection(std::vector<Value> items, const QString& title = QString())
{
    platform::Value::Dictionary section;
    if (!title.isEmpty())
        section.set(QStringLiteral("title"), Value(title));
    section.set(QStringLiteral("items"), Value(platform::Value::Array(std::move(items))));
    return section.build();
}

class TSSettingsViewControllerTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // The closure points at this fixture, and the handler is static, so it would outlive the
        // test if TearDown did not replace it.
        TSSettingsViewController::setQuitHandler([this] { ++quits; });
    }
    void TearDown() override
    {
        // An alert left open by a test, for example one that stopped at a failed ASSERT, would be
        // counted by the next test. It is closed through its cancel button, so the leftover does
        // not ask to quit.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        TSSettingsViewController::setQuitHandler({});
        SettingsScreenTest::TearDown();
    }
    // The list must be loaded before the screen is shown, so the table finds its rows when it is
    // first drawn.
    std::shared_ptr<ListedSettings> screenWith(Value list)
    {
        auto screen = std::make_shared<ListedSettings>(std::move(list));
        screen->setup();
        show(screen);
        return screen;
    }
    // Gives null when the row's cell is of another class, so a test checks the row's kind and gets
    // its typed cell in one step.
    template <typename Cell> std::shared_ptr<Cell> cellAt(ListedSettings& screen, int row, int section = 0)
    {
        return std::dynamic_pointer_cast<Cell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, section)));
    }
    int quits = 0;
};

TEST_F(TSSettingsViewControllerTest, ASwitchStoresAnnouncesAndOffersToQuitWhenItNeedsARelaunch)
{
    const Value list(platform::Value::Array { controllerSection({
        controllerItem({ { "type", Value("switch") }, { "key", Value("SettingsTestSwitch") },
            { "title", Value("Switch") }, { "needsRelaunch", Value(true) } }),
        controllerItem({ { "type", Value("switch") }, { "key", Value("SettingsTestReversed") },
            { "title", Value("Reversed") }, { "reversed", Value(true) } }),
        controllerItem({ { "type", Value("switch") }, { "prefsProperty", Value("flag") },
            { "title", Value("Property") } }),
    }) });
    // Stored before the screen exists, so the reversed switch is first drawn from a true default:
    // true is turned round and shows as off.
    platform::UserDefaults::standard()->setBool(QStringLiteral("SettingsTestReversed"), true);
    auto screen = screenWith(list);
    // The recorder starts after the screen is shown, so the counts below cover just the changes
    // the test makes.
    settingstest::SettingChanges changes;

    // A reversed switch whose default holds true shows off.
    EXPECT_FALSE(cellAt<TSSwitchCell>(*screen, 1)->toggleSwitch()->isOn());

    auto first = cellAt<TSSwitchCell>(*screen, 0);
    ASSERT_NE(first, nullptr);
    // The state is set before the event is sent, so whoever handles the event finds the new value
    // in the switch.
    first->toggleSwitch()->setOn(true);
    first->toggleSwitch()->sendActionsForControlEvents(platform::ControlEventValueChanged);
    EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey(QStringLiteral("SettingsTestSwitch")));
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(changes.changes[0].key, QStringLiteral("SettingsTestSwitch"));
    // This test never stored a value under this key, and the old value is still announced as
    // false.
    EXPECT_EQ(changes.changes[0].oldValue, Value(false));
    EXPECT_EQ(changes.changes[0].newValue, Value(true));
    auto alerts = platform::AlertView::visibleAlerts();
    // Row 0 is the one with needsRelaunch, and changing it brings up exactly one alert.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), QStringLiteral("Quit Tessary?"));
    // "Quit" ends the program through its normal termination, not at once.
    alerts[0]->tapButtonAtIndex(alerts[0]->firstOtherButtonIndex());
    // Time has to pass after the tap before the quit handler is counted on.
    advance(1);
    EXPECT_EQ(quits, 1);

    // Bound to a property: the property changes and nothing is announced here.
    auto bound = cellAt<TSSwitchCell>(*screen, 2);
    bound->toggleSwitch()->setOn(true);
    bound->toggleSwitch()->sendActionsForControlEvents(platform::ControlEventValueChanged);
    EXPECT_TRUE(screen->flag);
    // The count is still 1 from row 0, so the property row added no announcement.
    EXPECT_EQ(changes.changes.size(), 1u);
}

TEST_F(TSSettingsViewControllerTest, TextRowsStoreChangesOnlyAndNumbersAsNumbers)
{
    const Value list(platform::Value::Array { controllerSection({
        controllerItem({ { "type", Value("text") }, { "key", Value("SettingsTestNumber") },
            { "title", Value("Size") }, { "numeric", Value(true) } }),
        controllerItem({ { "type", Value("text") }, { "title", Value("Nowhere") } }),
    }) });
    auto screen = screenWith(list);
    settingstest::SettingChanges changes;
    auto cell = cellAt<TSTextFieldCell>(*screen, 0);
    ASSERT_NE(cell, nullptr);
    // A numeric row stores a number, not its text: "2.50" becomes 2.5, and the comparison below is
    // with a numeric Value.
    cell->textField()->setText(QStringLiteral("2.50"));
    screen->textFieldCellDidEndEditing(*cell, false);
    EXPECT_EQ(
        platform::UserDefaults::standard()->objectForKey(QStringLiteral("SettingsTestNumber")), Value(2.5));
    EXPECT_EQ(changes.changes.size(), 1u);
    // Editing ends again with nothing new typed. The entry still stands for the stored 2.5, so the
    // count stays at 1.
    screen->textFieldCellDidEndEditing(*cell, false);
    EXPECT_EQ(changes.changes.size(), 1u) << "an unchanged value stores and announces nothing";
    // Refilling the cell writes the field from the stored number, so the typed "2.50" comes back
    // as "2.5".
    screen->updateCell(*cell, IndexPath::forRow(0, 0));
    EXPECT_EQ(cell->textField()->text(), QStringLiteral("2.5"));
    // A text row with nowhere to store is ignored.
    auto nowhere = cellAt<TSTextFieldCell>(*screen, 1);
    nowhere->textField()->setText(QStringLiteral("x"));
    screen->textFieldCellDidEndEditing(*nowhere, false);
    // Row 1 has neither "key" nor "prefsProperty", so its "x" leaves the count at 1.
    EXPECT_EQ(changes.changes.size(), 1u);
}

TEST_F(TSSettingsViewControllerTest, ASliderStoresEveryMoveAndShowsTheRoundedValue)
{
    const Value list(platform::Value::Array { controllerSection({
        controllerItem({ { "type", Value("slider") }, { "key", Value("SettingsTestSlider") },
            { "title", Value("Level") }, { "minimumValue", Value(0) }, { "maximumValue", Value(1) },
            { "showsValue", Value(true) } }),
    }) });
    auto screen = screenWith(list);
    settingstest::SettingChanges changes;
    auto cell = cellAt<TSSliderCell>(*screen, 0);
    ASSERT_NE(cell, nullptr);
    // "showsValue" in the row is what makes the label visible.
    EXPECT_FALSE(cell->valueLabel()->isHidden());
    cell->slider()->setValue(0.6f);
    cell->slider()->sendActionsForControlEvents(platform::ControlEventValueChanged);
    // Rounding touches the label alone: 0.6 is shown as "1" while the default below keeps 0.6.
    EXPECT_EQ(cell->valueLabel()->text(), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(
        platform::UserDefaults::standard()->floatForKey(QStringLiteral("SettingsTestSlider")), 0.6f);
    EXPECT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(TSSliderCell::valueText(0.4f), QStringLiteral("0"));
    // The tie 2.5 gives "2", where rounding halves up would give "3". It is not plain truncation
    // either, since 0.6 above gave "1".
    EXPECT_EQ(TSSliderCell::valueText(2.5f), QStringLiteral("2"));
}

TEST_F(TSSettingsViewControllerTest, SelectionActionsSubsectionsAndBrokenRows)
{
    const Value list(platform::Value::Array {
        controllerSection({
            controllerItem(
                { { "type", Value("buttonaction") }, { "key", Value("doThing") }, { "title", Value("Do") } }),
            controllerItem(
                { { "type", Value("action") }, { "key", Value("missing") }, { "title", Value("Missing") } }),
            controllerItem({ { "type", Value("switch") }, { "key", Value("SettingsTestSwitch2") },
                { "title", Value("Sw") } }),
            controllerItem({ { "type", Value("subsection") }, { "title", Value("Empty Screen") } }),
            controllerItem({ { "type", Value("nonsense") }, { "title", Value("Broken") } }),
        }),
    });
    // Two assertions are expected: one for the unknown type, one for the action nobody registered.
    // The guard must exist before the screen, because the unknown type is reported as soon as its
    // row is built.
    testsupport::ExpectAssertions assertions(2);
    auto screen = screenWith(list);
    auto& table = *screen->tableView();
    // A button row looks like an action row on this system and performs its method when tapped.
    EXPECT_NE(cellAt<TSActionCell>(*screen, 0), nullptr);
    screen->didSelectRowAtIndexPath(table, IndexPath::forRow(0, 0));
    EXPECT_EQ(screen->actions, 1);
    // "missing" was never registered, so the tap runs nothing and is reported by name, exactly
    // once.
    screen->didSelectRowAtIndexPath(table, IndexPath::forRow(1, 0));
    EXPECT_TRUE(assertions.assertionMessages()
                    .filter(QStringLiteral("No selector for setting with button action: missing"))
                    .size()
        == 1);
    // A null index path refuses the selection: a switch row is worked through its switch, not by
    // tapping the row.
    EXPECT_TRUE(screen->willSelectRowAtIndexPath(table, IndexPath::forRow(2, 0)).isNull());
    screen->didSelectRowAtIndexPath(table, IndexPath::forRow(3, 0));
    // Lets the push finish before the top screen is read.
    advance(1);
    auto pushed = std::dynamic_pointer_cast<TSSettingsViewController>(navigation->topViewController());
    ASSERT_NE(pushed, nullptr);
    EXPECT_NE(pushed.get(), screen.get());
    EXPECT_EQ(pushed->title(), QStringLiteral("Empty Screen"));
    // The subsection row has no "items", which gives a screen with no sections and not a failure.
    EXPECT_EQ(pushed->sections().size(), 0u);
    // The unknown type was reported when its row was built; the table still has all five rows.
    EXPECT_EQ(table.numberOfRowsInSection(0), 5);
}

// A row survives when its title contains the search text, and a section left without rows
// disappears, so section indexes shift while a search is on.
TEST_F(TSSettingsViewControllerTest, SearchNarrowsRowsAndDropsEmptiedSections)
{
    const Value list(platform::Value::Array {
        controllerSection({ controllerItem({ { "type", Value("switch") }, { "key", Value("A") },
                                { "title", Value("Clear Cache") } }),
                              controllerItem({ { "type", Value("switch") }, { "key", Value("B") },
                                  { "title", Value("Fonts") } }) },
            QStringLiteral("One")),
        controllerSection({ controllerItem({ { "type", Value("switch") }, { "key", Value("C") },
                              { "titleKey", Value("SETTINGS_CLEAR_CACHE") } }) },
            QStringLiteral("Two")),
    });
    auto screen = screenWith(list);
    EXPECT_EQ(screen->sections().size(), 2u);
    // The spaces round the text are ignored and so is case: " cache " finds "Clear Cache" but not
    // "Fonts", leaving one row of section One. The row in Two has just a titleKey, and the CACHE
    // inside that key does not count as a match.
    screen->setSearchText(QStringLiteral(" cache "));
    ASSERT_EQ(screen->sections().size(), 1u);
    EXPECT_EQ(screen->itemsForSection(0).size(), 1u);
    // An empty search lifts the filter and both sections return whole.
    screen->setSearchText(QString());
    EXPECT_EQ(screen->sections().size(), 2u);
    EXPECT_EQ(screen->itemsForSection(0).size(), 2u);
}

// A screen made in code, without a file, shows the rows it was handed before its view loaded, and
// its action rows work.
TEST_F(TSSettingsViewControllerTest, AScreenWithoutAFileKeepsTheSectionsItWasHanded)
{
    // The plain screen class, with no override of unfilteredSections, so the handed sections are
    // its sole source of rows.
    auto screen = std::make_shared<TSSettingsViewController>();
    int signOuts = 0;
    screen->registerSettingsAction(QStringLiteral("signOut"), [&signOuts] { ++signOuts; });
    // Must come before show(), because the point is that loading the view does not replace these
    // rows.
    screen->setSections(Value(platform::Value::Array { controllerSection({ controllerItem(
        { { "type", Value("action") }, { "key", Value("signOut") }, { "title", Value("Sign Out") } }) }) }));
    show(screen);
    ASSERT_EQ(screen->sections().size(), 1u) << "loading the view kept the handed rows";
    screen->setSearchText(QStringLiteral("nothing like it"));
    EXPECT_EQ(screen->sections().size(), 0u);
    // The row comes back after a search that matched nothing, so the handed list is kept apart
    // from the filtered one.
    screen->setSearchText(QString());
    ASSERT_EQ(screen->sections().size(), 1u);
    screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath::forRow(0, 0));
    EXPECT_EQ(signOuts, 1);
}

} // namespace
