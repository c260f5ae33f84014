/*
 * Drives the issue report form much as a user would and checks what ends up in the report, in the
 * user defaults and at the delegate. The fixture makes a report, gives it to a form whose delegate
 * is a recorder and shows it; the tests then type into cells or call picker callbacks and read the
 * same report object back. User defaults and visible alerts are shared by the whole process, so
 * the fixture clears them around the tests.
 */
#include "SettingsTestSupport.h"

#include "settings/TSIssueReport.h"
#include "settings/TSIssueReportViewController.h"
#include "settings/TSTextFieldCell.h"
#include "settings/TSTextViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "support/ui/RenderForLooking.h"

using platform::IndexPath;
using platform::Value;

namespace {

// Keeps the reports themselves, not just a count, so a test can check that the very object it
// showed came back.
class IssueFormRecorder : public TSIssueReportViewControllerDelegate {
public:
    void issueReportViewControllerDidCancel(TSIssueReportViewController&) override { ++cancelled; }
    void issueReportViewControllerDidFinishComposingIssueReport(
        TSIssueReportViewController&, const std::shared_ptr<TSIssueReport>& report) override
    {
        sent.push_back(report);
    }
    int cancelled = 0;
    std::vector<std::shared_ptr<TSIssueReport>> sent;
};

class TSIssueReportViewControllerTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // A typed address is written to the user defaults and outlives its test, so it is removed
        // before the next form is made.
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("JIRAEmailAddress"));
    }
    void TearDown() override
    {
        // An alert left open would be counted by a later test that expects exactly one visible
        // alert.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        SettingsScreenTest::TearDown();
    }
    std::shared_ptr<TSIssueReportViewController> showForm()
    {
        report = std::make_shared<TSIssueReport>();
        report->setProjectKey(QStringLiteral("IPA"));
        report->localeIdentifier = QStringLiteral("en_US");
        // The form starts without an address, which makes the first send() raise the alert instead
        // of reaching the recorder.
        report->setReporterEmailAddress(QString());
        auto form = TSIssueReportViewController::issueReportViewControllerWithDelegate(recorder);
        form->setIssueReport(report);
        show(form);
        return form;
    }
    // Setting the text is followed by an explicit editing-changed event, as typing would raise it.
    // The text goes first, so that handlers of the event read the new value.
    static void type(TSTextFieldCell& cell, const QString& text)
    {
        cell.textField()->setText(text);
        cell.textField()->sendActionsForControlEvents(platform::ControlEventEditingChanged);
    }
    std::shared_ptr<IssueFormRecorder> recorder = std::make_shared<IssueFormRecorder>();
    std::shared_ptr<TSIssueReport> report;
};

TEST_F(TSIssueReportViewControllerTest, SendWaitsForASummaryAndAValidAddress)
{
    auto form = showForm();
    EXPECT_FALSE(form->sendButtonItem()->isEnabled());
    type(*form->summaryTextFieldCell(), QStringLiteral("Pages stick"));
    // The summary alone enables the button although the address is still empty; the address is
    // checked later, inside send().
    EXPECT_TRUE(form->sendButtonItem()->isEnabled());
    EXPECT_EQ(report->summary, QStringLiteral("Pages stick"));
    form->descriptionTextViewCell()->textView()->setText(QStringLiteral("Flip, then stuck"));
    form->descriptionTextViewCell()->textViewDidChange(*form->descriptionTextViewCell()->textView());
    EXPECT_TRUE(form->descriptionTextViewCell()->placeholderTextLabel()->isHidden());
    EXPECT_EQ(report->reportDescription, QStringLiteral("Flip, then stuck"));
    testsupport::renderForLooking(*window, QStringLiteral("settings-issue-form-tablet"));

    form->send();
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::AlertView::visibleAlerts()[0]->title(), QStringLiteral("Missing Email Address"));
    platform::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(recorder->sent.empty());

    // The address is kept at once, also for the next report, and asks for a new tracker lookup.
    type(*form->reporterTextFieldCell(), QStringLiteral("pat@example.com"));
    EXPECT_EQ(platform::UserDefaults::standard()->stringForKey(QStringLiteral("JIRAEmailAddress")),
        QStringLiteral("pat@example.com"));
    EXPECT_FALSE(platform::UserDefaults::standard()->boolForKey(QStringLiteral("JIRAUsernameCheckComplete")));
    form->send();
    ASSERT_EQ(recorder->sent.size(), 1u);
    // Compares pointers: the delegate gets the report that the form was given, not a copy.
    EXPECT_EQ(recorder->sent[0], report);

    // Emptying the summary disables the button again, so its state follows later edits too.
    type(*form->summaryTextFieldCell(), QString());
    EXPECT_FALSE(form->sendButtonItem()->isEnabled());
}

TEST_F(TSIssueReportViewControllerTest, OptionRowsOpenPickersThatWriteIntoTheReport)
{
    auto form = showForm();
    auto& table = *form->tableView();
    auto picker = form->pickerForSection(0);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->key(), QStringLiteral("IssueReportType"));
    EXPECT_EQ(picker->selectedIndex(), 0u);
    // The callback is called directly, without opening the picker, as if the row with index 2 had
    // been chosen.
    form->multiValueViewControllerDidSelectValue(*picker, Value(99), 2);
    EXPECT_EQ(report->type(), TSIssueReport::kTypeCriticalBug);
    const auto typeCell = table.cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_NE(typeCell, nullptr);
    EXPECT_EQ(
        typeCell->detailTextLabel()->text(), TSLocString(QStringLiteral("ISSUE_TYPE_REPORT_CRITICAL_BUG")));
    EXPECT_NE(typeCell->textLabel()->textColor(), TSColorPalette::textColor())
        << "a critical bug's row is red";

    auto area = form->pickerForSection(1);
    form->multiValueViewControllerDidSelectValue(*area, Value("AML"), 2);
    EXPECT_EQ(report->projectKey(), QStringLiteral("AML"));
    // Read after both picks, so the priority reflects the critical bug and the AML choice
    // together.
    EXPECT_EQ(report->priority(), 3);
    // Text rows open nothing.
    form->didSelectRowAtIndexPath(table, IndexPath::forRow(0, 3));
    // forRow takes the row first, so the tap was on row 0 of section 3. One controller on the
    // stack is the form itself; an opened picker would make two.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    form->cancel();
    EXPECT_EQ(recorder->cancelled, 1);
}

TEST_F(TSIssueReportViewControllerTest, TheFormOnALandscapeTablet)
{
    // The device has to be set before showForm(), so that the form is built and laid out for it.
    useDevice(platform::UserInterfaceIdiom::Pad, QSizeF(), platform::InterfaceOrientation::LandscapeLeft);
    auto form = showForm();
    type(*form->summaryTextFieldCell(), QStringLiteral("Pages stick"));
    testsupport::renderForLooking(
        *navigation->view(), QStringLiteral("settings-issue-form-tablet-landscape"));
}

TEST_F(TSIssueReportViewControllerTest, TheFormOnAPhone)
{
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(375, 667));
    auto form = showForm();
    EXPECT_EQ(form->numberOfSectionsInTableView(*form->tableView()), 7);
    testsupport::renderForLooking(*window, QStringLiteral("settings-issue-form-phone"));
}

} // namespace
