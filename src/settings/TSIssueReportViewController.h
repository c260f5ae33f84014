/*
 * Lets a tester fill in one issue report through a table and tells a delegate whether it was sent
 * or cancelled. The form is at once the table's controller, the delegate of its text cells and the
 * delegate of the pickers it opens, so all input comes back to this one object. It is created
 * through its factory, then given a report, then shown. The report is shared with the caller and
 * not copied, so the caller sees edits as they happen.
 */
#pragma once

#include "settings/TSMultiValueViewController.h"
#include "settings/TSSettingsCellDelegate.h"
#include "ui/TSCustomNavTableViewController.h"

// Forward declarations are enough because this header uses these types only through pointers and
// references; code that looks inside them includes their own headers.
class TSIssueReport;
class TSIssueReportViewController;
class TSProgressView;
class TSTextFieldCell;
class TSTextViewCell;

// Hears how the form ended. The form does nothing more after either call, so taking it off the
// screen is up to the implementer.
class TSIssueReportViewControllerDelegate {
public:
    virtual ~TSIssueReportViewControllerDelegate() = default;
    virtual void issueReportViewControllerDidCancel(TSIssueReportViewController& form) = 0;
    // Comes only after the stored address passed the check. The report is the very object the form
    // has been editing.
    virtual void issueReportViewControllerDidFinishComposingIssueReport(
        TSIssueReportViewController& form, const std::shared_ptr<TSIssueReport>& report)
        = 0;
};

// The option picker of the form's four option rows; the critical-bug type shows in red when chosen.
class TSIssueReportOptionViewController : public TSMultiValueViewController {
public:
    QString className() const override { return QStringLiteral("TSIssueReportOptionViewController"); }
    void viewDidLoad() override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    // Adds the red on top of the base class's cell, so it depends on the picker's key and current
    // selection.
    void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
};

// The form a tester completes a report in: type, area, reproducibility and locale from option lists,
// a summary, a description and an address. Every change goes into the report at once; Send is on
// while the summary has text, and sending checks the address first.
class TSIssueReportViewController : public TSCustomNavTableViewController,
                                    public TSSettingsCellDelegate,
                                    public TSMultiValueViewControllerDelegate {
public:
    // The only way to make a form, as the constructor is private. It returns a shared pointer
    // because the cells and pickers take their delegate from one.
    static std::shared_ptr<TSIssueReportViewController> issueReportViewControllerWithDelegate(
        std::weak_ptr<TSIssueReportViewControllerDelegate> delegate);
    QString className() const override { return QStringLiteral("TSIssueReportViewController"); }

    const std::shared_ptr<TSIssueReport>& issueReport() const { return issueReport_; }
    void setIssueReport(const std::shared_ptr<TSIssueReport>& report);
    // Null once the delegate has gone, so callers test the result before using it.
    std::shared_ptr<TSIssueReportViewControllerDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }
    void setProgressView(std::shared_ptr<TSProgressView> view) { progressView_ = std::move(view); }
    const std::shared_ptr<platform::BarButtonItem>& sendButtonItem() const { return sendButtonItem_; }
    // These three accessors create their cell on the first call and never return null; later calls
    // give the same cell.
    const std::shared_ptr<TSTextFieldCell>& summaryTextFieldCell();
    const std::shared_ptr<TSTextFieldCell>& reporterTextFieldCell();
    const std::shared_ptr<TSTextViewCell>& descriptionTextViewCell();

    // Both title lookups return an empty string for a value they do not know.
    static QString cellTitleForIssueReportType(std::int32_t type);
    static QString cellTitleForIssueReportReproducibility(std::int32_t value);
    // The option list of a row (sections 0, 1, 2 and 6), as shipped.
    static platform::Value optionsForSection(std::int32_t section);
    // Null when the section has no option list or the form has no report; the caller then has
    // nothing to push.
    std::shared_ptr<TSIssueReportOptionViewController> pickerForSection(std::int32_t section);

    void send();
    void cancel();

    void viewDidLoad() override;
    // Must match the section enumeration in the implementation, whose last index is 6.
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 7; }
    // With a single row in each section, the section number alone identifies a row, and the other
    // table methods ignore the row index.
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override { return 1; }
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void textFieldValueChanged(TSTextFieldCell& cell) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;
    void textViewCellValueChanged(TSTextViewCell& cell) override;
    void multiValueViewControllerDidSelectValue(
        TSMultiValueViewController& picker, const platform::Value& value, std::uint32_t index) override;

private:
    TSIssueReportViewController() = default;
    void updateSendButton();

    // Null until setIssueReport is called, so the methods that use it check first.
    std::shared_ptr<TSIssueReport> issueReport_;
    // Weak, so the form does not keep its delegate alive, which matters when the delegate also
    // owns the form.
    std::weak_ptr<TSIssueReportViewControllerDelegate> delegate_;
    std::shared_ptr<TSProgressView> progressView_;
    // The three cells stay null until their accessors are called; the edit callbacks compare
    // against these pointers to see which field changed.
    std::shared_ptr<TSTextFieldCell> summaryCell_;
    std::shared_ptr<TSTextFieldCell> reporterCell_;
    std::shared_ptr<TSTextViewCell> descriptionCell_;
    // Kept besides the navigation item so that updateSendButton can switch it on and off.
    std::shared_ptr<platform::BarButtonItem> sendButtonItem_;
};
