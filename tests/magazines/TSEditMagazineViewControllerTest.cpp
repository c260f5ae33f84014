/*
 * Drives the magazine form and its category chooser by calling their handlers directly and checks
 * which calls reach the delegate. A recording delegate turns the calls of both screens into
 * strings in one list, so a test compares arguments and order in a single step. The fixture puts a
 * small category list into the standard user defaults before a test and removes it afterwards; the
 * labels and chooser rows are checked against that list. Forms are given their delegate and
 * magazine before they are shown.
 */
#include "magazines/MagazineScreenTestSupport.h"

#include "magazines/TSEditMagazineViewController.h"
#include "magazines/TSMagazineCategoryChooserViewController.h"

#include "foundation/TSStringManager.h"
#include "ui/TSPaperButton.h"
#include "ui/TSTextView.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "support/ui/RenderForLooking.h"

using namespace magazinescreens;

namespace {

// Serves both screens at once, so a test that compares the whole list also fails on a call too
// many or in the wrong order.
class FormRecordingDelegate : public TSEditMagazineViewControllerDelegate,
                              public TSMagazineCategoryChooserViewControllerDelegate {
public:
    void editMagazineViewControllerWantsRelayout(TSEditMagazineViewController&) override
    {
        calls << QStringLiteral("relayout");
    }
    void editMagazineViewControllerDidTapCategoryChooserButton(TSEditMagazineViewController&) override
    {
        calls << QStringLiteral("categories");
    }
    void editMagazineViewControllerDidEditMagazine(TSEditMagazineViewController&,
        const std::shared_ptr<TSSection>& magazine, const QString& title, const QString& description,
        const QString& visibility, const QString& category) override
    {
        // All five values go into one arg call, which fills the markers in a single pass, so a
        // title containing "%2" would stay as typed. A null magazine is written as "new". An empty
        // category leaves the line ending in a space, as in "private ".
        calls << QStringLiteral("edit %1 \"%2\" \"%3\" %4 %5")
                     .arg(magazine ? magazine->identifier() : QStringLiteral("new"), title, description,
                         visibility, category);
    }
    void editMagazineViewControllerDidCancel(TSEditMagazineViewController&) override
    {
        calls << QStringLiteral("cancel");
    }
    void magazineCategoryChooserViewControllerDidUpdateWithCategoryIdentifier(
        TSMagazineCategoryChooserViewController&, const QString& identifier) override
    {
        // Tests for null rather than empty, because null is how the chooser reports its row for no
        // category.
        calls << QStringLiteral("category ") + (identifier.isNull() ? QStringLiteral("none") : identifier);
    }
    void magazineCategoryChooserViewControllerDidFinish(TSMagazineCategoryChooserViewController&) override
    {
        calls << QStringLiteral("finished");
    }
    QStringList calls;
};

class MagazineFormTest : public MagazineScreenTest {
protected:
    void SetUp() override
    {
        MagazineScreenTest::SetUp();
        // One good entry, one of the wrong type and one whose identifier is a number. In the
        // chooser they follow the row for none: food is row 1, the string row 2 and 12 row 3. The
        // display name keys are ones TSLocString is also asked for in the tests, so labels can be
        // compared with its result.
        platform::UserDefaults::standard()->setObject(QStringLiteral("MagazineCategories"),
            platform::Value::Array {
                platform::Value::Dictionary { { QStringLiteral("identifier"), QStringLiteral("food") },
                    { QStringLiteral("displayNameKey"), QStringLiteral("CATEGORY") } }
                    .build(),
                platform::Value(QStringLiteral("not a dictionary")),
                platform::Value::Dictionary { { QStringLiteral("identifier"), platform::Value(12) },
                    { QStringLiteral("displayNameKey"), QStringLiteral("DONE_BUTTON") } }
                    .build() }
                .build());
    }
    // Alerts and user defaults are shared beyond the fixture. An alert left open here would add to
    // the count a later test reads from visibleAlerts(), and a leftover category list would reach
    // tests that set none.
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("MagazineCategories"));
        MagazineScreenTest::TearDown();
    }
    // Without a magazine the form is one for creating, and setMagazine is not called at all.
    // Several forms made in one test report to the same delegate, so their calls add up in one
    // list.
    std::shared_ptr<TSEditMagazineViewController> form(
        const std::shared_ptr<TSSection>& magazine = nullptr, platform::Size size = { 540, 620 })
    {
        auto controller = TSEditMagazineViewController::create();
        controller->setDelegate(delegate);
        if (magazine)
            controller->setMagazine(magazine);
        showController(controller, size);
        return controller;
    }
    std::shared_ptr<FormRecordingDelegate> delegate = std::make_shared<FormRecordingDelegate>();
};

} // namespace

// A new magazine: Create waits for a title (spaces count), Done without one says so.
TEST_F(MagazineFormTest, CreateWaitsForATitleAndHandsOverWhatWasTyped)
{
    auto controller = form();
    EXPECT_EQ(controller->doneButtonItem()->title(), TSLocString(QStringLiteral("CREATE_BUTTON")));
    EXPECT_FALSE(controller->doneButtonItem()->isEnabled());
    EXPECT_FALSE(controller->shouldShowDataLossConfirmationAlert());
    const auto& title = controller->titleTextField();
    title->becomeFirstResponder();
    title->insertText(QStringLiteral(" "));
    EXPECT_TRUE(controller->doneButtonItem()->isEnabled());
    title->deleteBackward();
    EXPECT_FALSE(controller->doneButtonItem()->isEnabled());
    // Calls the handler directly, which the disabled button would not let a person do. The alert
    // it raises stays up until TearDown dismisses it.
    controller->doneButtonPressed();
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(delegate->calls.isEmpty());

    // The spaces around the word are part of the check: the title is handed over untrimmed.
    title->insertText(QStringLiteral("  Trips "));
    // Return in the description closes the keyboard and adds no line; pasted lines stay.
    const auto& description = controller->descriptionTextView();
    description->becomeFirstResponder();
    // The line break inside a longer insertion is kept, while the lone "\n" that follows is taken
    // as the Return key.
    description->insertText(QStringLiteral("one\ntwo"));
    description->insertText(QStringLiteral("\n"));
    EXPECT_EQ(description->text(), QStringLiteral("one\ntwo"));
    EXPECT_FALSE(description->isFirstResponder());
    controller->visibilitySwitch()->setOn(false);
    EXPECT_TRUE(controller->shouldShowDataLossConfirmationAlert());
    controller->doneButtonPressed();
    // No category was chosen, so nothing follows the last space, and the switch turned off above
    // comes out as "private".
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("edit new \"  Trips \" \"one\ntwo\" private ") });
    testsupport::renderForLooking(*controller->view(), QStringLiteral("magazines-create-form-tablet"));
}

// A magazine whose visibility cannot change shows no switch and keeps the visibility it has.
TEST_F(MagazineFormTest, AMagazineThatCannotChangeVisibilityKeepsIt)
{
    auto magazine = addMagazine(QStringLiteral("m"), QStringLiteral("public"));
    magazine->setMagazineCanChangeVisibility(false);
    // This identifier is not in the configured list. The label then reads as if nothing were
    // selected, yet the identifier itself must survive the edit and is handed back below.
    magazine->setMagazineCategoryIdentifier(QStringLiteral("unknown"));
    auto controller = form(magazine);
    EXPECT_EQ(controller->doneButtonItem()->title(), TSLocString(QStringLiteral("DONE_BUTTON")));
    EXPECT_TRUE(controller->doneButtonItem()->isEnabled());
    // Either way of having no switch passes: a footer that was never made or one that is hidden.
    EXPECT_TRUE(!controller->visibilityFooter() || controller->visibilityFooter()->isHidden());
    EXPECT_EQ(controller->visibility(), QStringLiteral("public"));
    // With the footer gone the category button is the lowest element and ends 8 above the bottom
    // of the content.
    EXPECT_EQ(controller->categoryChooserButton()->frame().maxY(), controller->contentFrame().maxY() - 8);
    EXPECT_EQ(
        controller->currentCategoryLabel()->text(), TSLocString(QStringLiteral("NO_CATEGORY_SELECTED")));
    controller->doneButtonPressed();
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("edit m \"Magazine m\" \"\" public unknown") });

    // A second form on the same magazine shows that the visibility is read from the magazine and
    // is not a fixed "public".
    magazine->setMagazineVisibility(QStringLiteral("private"));
    auto secret = form(magazine);
    EXPECT_EQ(secret->visibility(), QStringLiteral("private"));
}

TEST_F(MagazineFormTest, TheCategoryButtonShowsTheChosenCategory)
{
    auto controller = form();
    controller->setCategoryIdentifier(QStringLiteral("food"));
    EXPECT_EQ(controller->currentCategoryLabel()->text(), TSLocString(QStringLiteral("CATEGORY")));
    // The stored identifier is the number 12, and the string "12" has to find it. What comes back
    // is compared with the localized text, not with the key.
    EXPECT_EQ(TSEditMagazineViewController::magazineCategoryDisplayNameKeyForIdentifier(QStringLiteral("12")),
        TSLocString(QStringLiteral("DONE_BUTTON")));
    // The form does not open the chooser itself; it tells the delegate and leaves that step to it.
    controller->categoryChooserButtonPressed();
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("categories") });
}

// The chooser: a row for none, then the configured entries; a tap reports and finishes.
TEST_F(MagazineFormTest, TheChooserChecksTheCurrentCategoryAndReportsAPick)
{
    auto chooser = TSMagazineCategoryChooserViewController::create();
    chooser->setDelegate(delegate);
    chooser->setCategoryIdentifier(QStringLiteral("food"));
    showController(chooser, platform::Size(320, 480));
    auto& table = *chooser->tableView();
    // One row for none plus three entries; the entry that is not a dictionary still takes up a
    // row.
    EXPECT_EQ(chooser->numberOfRowsInSection(table, 0), 4);
    EXPECT_FALSE(chooser->isCategoryAtRowSelected(0));
    EXPECT_TRUE(chooser->isCategoryAtRowSelected(1));
    // Entry n sits at row n + 1, so the third entry is row 3, and its number is returned as a
    // string. The unusable entry at row 2 yields a null identifier.
    EXPECT_EQ(TSMagazineCategoryChooserViewController::categoryIdentifierAtRow(3), QStringLiteral("12"));
    EXPECT_TRUE(TSMagazineCategoryChooserViewController::categoryIdentifierAtRow(2).isNull());
    // The checked row again: no update, still finished.
    chooser->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    chooser->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(0, 0));
    // Both taps give an update and then the finish, in that order, including the tap on food,
    // which was current already.
    EXPECT_EQ(delegate->calls,
        (QStringList { QStringLiteral("category food"), QStringLiteral("finished"),
            QStringLiteral("category none"), QStringLiteral("finished") }));
    // The pick also changes the chooser's own current category, so the check mark has moved to the
    // row for none.
    EXPECT_TRUE(chooser->isCategoryAtRowSelected(0));
    // An empty identifier is no row's.
    chooser->setCategoryIdentifier(QString(QLatin1String("")));
    for (std::int32_t row = 0; row < 4; ++row)
        EXPECT_FALSE(chooser->isCategoryAtRowSelected(row)) << row;
}

TEST_F(MagazineFormTest, TheCondensedFormOnAPhone)
{
    // The device is set before the form is created, so that building and layout both happen as on
    // a phone.
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(320, 568));
    auto controller = TSEditMagazineViewController::create();
    controller->setDelegate(delegate);
    controller->setCondensed(true);
    showController(controller, platform::Size(292, 300));
    EXPECT_FALSE(controller->shouldShowDetailLabel());
    controller->titleTextField()->setText(QStringLiteral("Weekend"));
    controller->keyboardWillShow();
    // The list holds this one entry, so neither showing the form nor setting the title asked for a
    // relayout; the keyboard did.
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("relayout") });
    testsupport::renderForLooking(*controller->view(), QStringLiteral("magazines-create-form-phone"));
}
