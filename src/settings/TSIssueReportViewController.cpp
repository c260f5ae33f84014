/*
 * Runs a table form that edits one issue report in place, along with the picker that its option
 * rows open. Text cells and pickers call back into the form as their delegate, and each callback
 * writes straight into the shared report, so there is no separate draft to commit. The three text
 * cells are built once and kept, while the option rows are recycled and refilled from the report
 * on each reload. A report has to be set first: until then edits, picker choices and Send do
 * nothing. Sending checks the address stored in the user defaults and then hands the report to the
 * form's delegate.
 */
#include "settings/TSIssueReportViewController.h"

#include "settings/TSIssueReport.h"
#include "settings/TSSettingsTableViewCell.h"
#include "settings/TSTextFieldCell.h"
#include "settings/TSTextViewCell.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "platform/base/Bundle.h"
#include "platform/base/FileIO.h"
#include "platform/base/PropertyList.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "ui/TSAlertView.h"

using platform::Value;

namespace {

// Each constant is used twice, as a bar button's action and as the key of the handler registered
// on the form. Both uses must name the same constant, or the tap finds no handler.
constexpr platform::ControlAction kIssueFormCancel { "cancelButtonTapped:" };
constexpr platform::ControlAction kIssueFormSend { "sendButtonTapped:" };
const platform::Color kIssueFormCriticalColor = platform::Color::rgb(0.8f, 0.1f, 0.1f);

// The enumerators are the table's section indexes, so their order is the order on screen. They run
// from Type at 0 to Locale at 6, which is why the table reports 7 sections; a new entry needs that
// count, the cell switch and, for an option row, the resource and picker switches changed with it.
enum IssueFormSection : std::int32_t {
    Type = 0,
    Area,
    Reproducibility,
    Summary,
    Description,
    Reporter,
    Locale
};

// Names the bundled property list behind an option section. The text sections get an empty string,
// which optionsForSection takes to mean that there is no list to load.
QString issueFormResource(std::int32_t section)
{
    switch (section) {
    case Type:
        return QStringLiteral("issue-report-types");
    case Area:
        return QStringLiteral("issue-report-projects");
    case Reproducibility:
        return QStringLiteral("issue-report-reproducibility");
    case Locale:
        return QStringLiteral("issue-report-locales");
    default:
        return QString();
    }
}

std::shared_ptr<platform::UserDefaults> issueFormDefaults()
{
    return platform::UserDefaults::standard();
}

} // namespace

// --- The option picker ---

void TSIssueReportOptionViewController::viewDidLoad()
{
    TSMultiValueViewController::viewDidLoad();
    // The base class loads its view first, so these colours are applied after whatever it set up.
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

std::shared_ptr<platform::TableViewCell> TSIssueReportOptionViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = TSMultiValueViewController::cellForRowAtIndexPath(tableView, indexPath);
    // The base class hands back a general table cell, so the style is set only when the cast shows
    // that it is a settings cell; another kind passes through unchanged.
    if (auto* settingsCell = dynamic_cast<TSSettingsTableViewCell*>(cell.get()))
        settingsCell->setCustomStyle(1);
    return cell;
}

// The base class fills the cell first and the red is laid over its result. Red needs all three
// conditions: the type list, its third row, and that row being the selected one. With index 0
// selected, row 2 keeps the colour the base gave it. The row is matched by position, so the list
// must keep the critical bug third.
void TSIssueReportOptionViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    TSMultiValueViewController::updateCell(cell, indexPath);
    if (key() == QLatin1String("IssueReportType") && indexPath.row() == 2 && selectedIndex() == 2)
        cell.textLabel()->setTextColor(kIssueFormCriticalColor);
}

// --- The form ---

std::shared_ptr<TSIssueReportViewController>
TSIssueReportViewController::issueReportViewControllerWithDelegate(
    std::weak_ptr<TSIssueReportViewControllerDelegate> delegate)
{
    // The constructor is private, which rules out make_shared, so the object is made with new and
    // owned by a shared pointer at once. That ownership must exist before the form can be passed
    // on as a target.
    auto form = std::shared_ptr<TSIssueReportViewController>(new TSIssueReportViewController());
    form->delegate_ = std::move(delegate);
    form->setTitle(TSLocString(QStringLiteral("REPORT_ISSUE")) + QStringLiteral(" \U0001F41E"));
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
    cancel->setTarget(std::static_pointer_cast<platform::Responder>(form));
    cancel->setAction(kIssueFormCancel);
    form->sendButtonItem_ = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("SEND_BUTTON")), platform::BarButtonItemStyle::Done);
    form->sendButtonItem_->setTarget(std::static_pointer_cast<platform::Responder>(form));
    form->sendButtonItem_->setAction(kIssueFormSend);
    // A new form has no report yet, so Send starts disabled; updateSendButton turns it on once a
    // report with a summary is there.
    form->sendButtonItem_->setEnabled(false);
    // The handlers are kept by the form itself, so they capture a raw pointer. A shared pointer
    // here would make the form own itself and never be released.
    form->handle(kIssueFormCancel, [raw = form.get()](platform::Control*) { raw->cancel(); });
    form->handle(kIssueFormSend, [raw = form.get()](platform::Control*) { raw->send(); });
    form->navigationItem()->setLeftBarButtonItem(cancel);
    form->navigationItem()->setRightBarButtonItem(form->sendButtonItem_);
    return form;
}

// Setting the report that is already shown returns at once, so it does not refresh the fields
// after that same object was changed elsewhere. A null report is accepted and switches Send off.
void TSIssueReportViewController::setIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    if (report == issueReport_)
        return;
    issueReport_ = report;
    // send() checks the stored address, so an empty default is seeded from the report; a tester
    // whose report already carries an address need not type it again. An address that is already
    // stored is left alone.
    if (report && issueFormDefaults()->stringForKey(QStringLiteral("JIRAEmailAddress")).isEmpty()) {
        issueFormDefaults()->setObject(
            QStringLiteral("JIRAEmailAddress"), Value(report->reporterEmailAddress()));
        (void)issueFormDefaults()->synchronize();
    }
    if (report) {
        // The accessors create the cells if needed, so the texts are in place even when the table
        // has not asked for a cell yet.
        summaryTextFieldCell()->textField()->setText(report->summary);
        descriptionTextViewCell()->textView()->setText(report->reportDescription);
        reporterTextFieldCell()->textField()->setText(report->reporterEmailAddress());
    }
    updateSendButton();
    // The report can be set before the view is loaded, when there is no table to reload.
    if (tableView())
        tableView()->reloadData();
}

void TSIssueReportViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

// Builds the cell on first use and returns the same one from then on. Because it stays out of the
// table's reuse pool, its text survives a reload, and the callbacks can tell the fields apart by
// comparing cell addresses. The form must already be owned by a shared pointer, since the cell's
// delegate is taken from it.
const std::shared_ptr<TSTextFieldCell>& TSIssueReportViewController::summaryTextFieldCell()
{
    if (!summaryCell_) {
        summaryCell_ = std::make_shared<TSTextFieldCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("kSummaryFieldCellReuseIdentifier"));
        // The cast goes down to the form first and only then to the delegate interface, because
        // that interface is a separate base which a static cast from Object cannot reach directly.
        summaryCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSIssueReportViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        const auto& field = summaryCell_->textField();
        field->setTextColor(TSColorPalette::textColor());
        field->setReturnKeyType(platform::ReturnKeyType::Next);
        field->setClearButtonMode(platform::TextFieldViewMode::Never);
        field->setPlaceholder(TSLocString(QStringLiteral("ISSUE_SUMMARY")));
        summaryCell_->setCustomStyle(1);
    }
    return summaryCell_;
}

// Kept for the life of the form like the summary cell, and recognised by its address in
// textFieldValueChanged.
const std::shared_ptr<TSTextFieldCell>& TSIssueReportViewController::reporterTextFieldCell()
{
    if (!reporterCell_) {
        reporterCell_ = std::make_shared<TSTextFieldCell>(platform::TableViewCellStyle::Default,
            QStringLiteral("kReporterAddressFieldCellReuseIdentifier"));
        reporterCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSIssueReportViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        reporterCell_->textLabel()->setText(TSLocString(QStringLiteral("ISSUE_REPORTER")));
        const auto& field = reporterCell_->textField();
        field->setReturnKeyType(platform::ReturnKeyType::Next);
        // Capitalisation and autocorrection are off because either could alter an address while it
        // is being typed.
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setKeyboardType(platform::KeyboardType::EmailAddress);
        field->setPlaceholder(QStringLiteral("tester@example.com"));
        reporterCell_->setCustomStyle(1);
    }
    return reporterCell_;
}

// Also built once and kept. Its edits arrive through textViewCellValueChanged, not through the
// text field callbacks, and it takes the focus when Return is pressed in the summary.
const std::shared_ptr<TSTextViewCell>& TSIssueReportViewController::descriptionTextViewCell()
{
    if (!descriptionCell_) {
        descriptionCell_ = std::make_shared<TSTextViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("kDescriptionTextViewCellReuseIdentifier"));
        descriptionCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSIssueReportViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        descriptionCell_->setPlaceholderText(TSLocString(QStringLiteral("ISSUE_DESCRIPTION")));
        descriptionCell_->setCustomStyle(1);
    }
    return descriptionCell_;
}

// Turns the report's type into the row's detail text. A type outside the three cases gives an
// empty string, so the row shows its title alone.
QString TSIssueReportViewController::cellTitleForIssueReportType(std::int32_t type)
{
    switch (type) {
    case TSIssueReport::kTypeBug:
        return TSLocString(QStringLiteral("ISSUE_TYPE_REPORT_BUG"));
    case TSIssueReport::kTypeFeatureRequest:
        return TSLocString(QStringLiteral("ISSUE_TYPE_REQUEST_FEATURE"));
    case TSIssueReport::kTypeCriticalBug:
        return TSLocString(QStringLiteral("ISSUE_TYPE_REPORT_CRITICAL_BUG"));
    default:
        return QString();
    }
}

// The numbers are the values the report holds and the picker passes back, so the option list has
// to use the same ones. A choice of 10922, for example, is stored as it is and shown here as the
// ISSUE_REPRODUCIBILITY_SOMETIMES text; a number outside the four cases leaves the detail blank.
QString TSIssueReportViewController::cellTitleForIssueReportReproducibility(std::int32_t value)
{
    switch (value) {
    case 10920:
        return TSLocString(QStringLiteral("ISSUE_REPRODUCIBILITY_NOT_SURE"));
    case 10921:
        return TSLocString(QStringLiteral("ISSUE_REPRODUCIBILITY_EASY"));
    case 10922:
        return TSLocString(QStringLiteral("ISSUE_REPRODUCIBILITY_SOMETIMES"));
    case 10923:
        return TSLocString(QStringLiteral("ISSUE_REPRODUCIBILITY_DIFFICULT"));
    default:
        return QString();
    }
}

// Reads the list from the bundle on each call. A section without a list, a resource that is not in
// the bundle and a file that cannot be read all give an empty value, which pickerForSection turns
// into no picker.
Value TSIssueReportViewController::optionsForSection(std::int32_t section)
{
    const QString resource = issueFormResource(section);
    if (resource.isEmpty())
        return {};
    const QString path = platform::Bundle::mainBundle()->pathForResource(resource, QStringLiteral("plist"));
    QByteArray data;
    if (path.isEmpty() || !platform::readFile(path, &data))
        return {};
    return platform::PropertyList::read(data);
}

std::optional<float> TSIssueReportViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // Only the description row is taller, to leave room for several lines of text.
    return indexPath.section() == Description ? 140.0f : 44.0f;
}

std::shared_ptr<platform::TableViewCell> TSIssueReportViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The text sections return their kept cells here and never reach the recycling below.
    switch (indexPath.section()) {
    case Summary:
        return summaryTextFieldCell();
    case Description:
        return descriptionTextViewCell();
    case Reporter:
        return reporterTextFieldCell();
    default:
        break;
    }
    // The four option sections share one reuse identifier, so a recycled cell may last have shown
    // another section. Accessory and style are the same for all of them and are set once on
    // creation; title, colour and detail differ and must be set on each pass.
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("kLabelCellReuseIdentifier")));
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("kLabelCellReuseIdentifier"));
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setCustomStyle(1);
    }
    const auto& report = issueReport_;
    QString title;
    QString detail;
    switch (indexPath.section()) {
    case Type:
        title = TSLocString(QStringLiteral("ISSUE_TYPE"));
        detail = report ? cellTitleForIssueReportType(report->type()) : QString();
        break;
    case Area:
        title = TSLocString(QStringLiteral("ISSUE_AREA"));
        detail = report ? report->projectName() : QString();
        break;
    case Reproducibility:
        title = TSLocString(QStringLiteral("ISSUE_REPRODUCIBILITY"));
        detail = report ? cellTitleForIssueReportReproducibility(report->reproducibility()) : QString();
        break;
    // Only the locale section gets this far, since the text sections returned earlier and the
    // other option sections have their own cases.
    default:
        title = QStringLiteral("Locale");
        detail = report ? report->localeIdentifier : QString();
        break;
    }
    cell->textLabel()->setText(title);
    // The colour is set in both cases, not just for red: a cell that showed the critical type and
    // is then reused for the area row would otherwise stay red.
    cell->textLabel()->setTextColor(
        indexPath.section() == Type && report && report->type() == TSIssueReport::kTypeCriticalBug
            ? kIssueFormCriticalColor
            : TSColorPalette::textColor());
    cell->detailTextLabel()->setText(detail);
    cell->setNeedsLayout();
    return cell;
}

// Builds a picker with the report's current value preselected, or returns null when the section
// has no option dictionary or no report is set. The form becomes the picker's delegate, which is
// how the choice gets back to it.
std::shared_ptr<TSIssueReportOptionViewController> TSIssueReportViewController::pickerForSection(
    std::int32_t section)
{
    const Value options = optionsForSection(section);
    if (!options.isDictionary() || !issueReport_)
        return nullptr;
    auto picker = std::make_shared<TSIssueReportOptionViewController>();
    picker->initWithDictionary(options);
    picker->setDelegate(std::static_pointer_cast<TSMultiValueViewControllerDelegate>(
        std::static_pointer_cast<TSIssueReportViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    // The preselected value is a number for type and reproducibility and a string for project and
    // locale, the same kinds that multiValueViewControllerDidSelectValue reads back.
    switch (section) {
    case Type:
        picker->setSelectedValue(Value(std::int64_t(issueReport_->type())));
        break;
    case Area:
        picker->setSelectedValue(Value(issueReport_->projectKey()));
        break;
    case Reproducibility:
        picker->setSelectedValue(Value(std::int64_t(issueReport_->reproducibility())));
        break;
    default:
        picker->setSelectedValue(Value(issueReport_->localeIdentifier));
        break;
    }
    return picker;
}

void TSIssueReportViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const std::int32_t section = indexPath.section();
    // Text rows are edited inside their own cells, so selecting one opens nothing.
    if (section == Summary || section == Description || section == Reporter)
        return;
    // Whichever field has the focus gives it up before the picker appears, so the keyboard does
    // not stay up over it.
    summaryTextFieldCell()->textField()->resignFirstResponder();
    reporterTextFieldCell()->textField()->resignFirstResponder();
    descriptionTextViewCell()->textView()->resignFirstResponder();
    // Without a picker nothing is pushed, so the row is deselected here or it would stay
    // highlighted.
    if (auto picker = pickerForSection(section))
        currentNavStackPushViewController(picker, true);
    else
        tableView.deselectRowAtIndexPath(indexPath, true);
}

// The picker's key decides which field the value goes to, so the form need not remember which row
// opened it. An unknown key changes nothing in the report. The reload then shows the new detail
// text, and the red title when the critical type was chosen.
void TSIssueReportViewController::multiValueViewControllerDidSelectValue(
    TSMultiValueViewController& picker, const Value& value, std::uint32_t)
{
    if (!issueReport_)
        return;
    const QString key = picker.key();
    if (key == QLatin1String("IssueReportType"))
        issueReport_->setType(value.toInt32());
    else if (key == QLatin1String("IssueReportProject"))
        issueReport_->setProjectKey(value.toString());
    else if (key == QLatin1String("IssueReportReproducibility"))
        issueReport_->setReproducibility(value.toInt32());
    else if (key == QLatin1String("IssueReportLocale"))
        issueReport_->localeIdentifier = value.toString();
    if (tableView())
        tableView()->reloadData();
}

// Only an empty summary holds Send back; the address is left for send() to check. This has to run
// after each change to the summary or the report, as setIssueReport and textFieldValueChanged do.
void TSIssueReportViewController::updateSendButton()
{
    if (sendButtonItem_)
        sendButtonItem_->setEnabled(issueReport_ && !issueReport_->summary.isEmpty());
}

void TSIssueReportViewController::textFieldValueChanged(TSTextFieldCell& cell)
{
    if (!issueReport_)
        return;
    const QString text = cell.textField()->text();
    // Both text fields report here, so the cell's address tells which one changed.
    if (&cell == summaryCell_.get()) {
        issueReport_->summary = text;
        updateSendButton();
    } else if (&cell == reporterCell_.get()) {
        issueReport_->setReporterEmailAddress(text);
        // The address goes into the defaults as well as the report, because send() reads it from
        // there. The check flag is cleared with each edit, since a user name looked up for the
        // previous address says nothing about the new one.
        const auto defaults = issueFormDefaults();
        defaults->setObject(QStringLiteral("JIRAEmailAddress"), Value(text));
        defaults->setBool(QStringLiteral("JIRAUsernameCheckComplete"), false);
        (void)defaults->synchronize();
    }
}

// Only Return in the summary moves on to the description. Leaving the field in another way, or
// ending the address field, keeps the focus where the tester put it.
void TSIssueReportViewController::textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn)
{
    if (didReturn && &cell == summaryCell_.get())
        descriptionTextViewCell()->textView()->becomeFirstResponder();
}

void TSIssueReportViewController::textViewCellValueChanged(TSTextViewCell& cell)
{
    if (issueReport_)
        issueReport_->reportDescription = cell.textView()->text();
}

// Checks the address in the defaults, not the one in the report. An empty one is announced as
// missing, and one that fails the check as invalid; in both cases the report stays in the form. A
// valid one passes the report to the delegate, and the form does not close itself.
void TSIssueReportViewController::send()
{
    if (!issueReport_)
        return;
    const QString address = issueFormDefaults()->stringForKey(QStringLiteral("JIRAEmailAddress"));
    if (ts_isValidEmailAddress(address)) {
        if (const auto d = delegate())
            d->issueReportViewControllerDidFinishComposingIssueReport(*this, issueReport_);
        return;
    }
    auto alert = TSAlertView::create(
        address.isEmpty() ? QStringLiteral("Missing Email Address") : QStringLiteral("Invalid Email Address"),
        QStringLiteral("We need your email address in order to report this issue."), QString(),
        { QStringLiteral("Add Email Address") });
    // The block runs when the alert has gone, by which time the form may have gone too. A weak
    // pointer lets it find that out without keeping the form alive.
    std::weak_ptr<TSIssueReportViewController> weak = std::static_pointer_cast<TSIssueReportViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    alert->setDidDismissBlock([weak] {
        const auto self = weak.lock();
        if (!self || !self->tableView())
            return;
        // The reporter row is brought to the middle before its field takes the focus, so the
        // tester sees where to type.
        self->tableView()->scrollToRowAtIndexPath(
            platform::IndexPath::forRow(0, Reporter), platform::TableViewScrollPosition::Middle, true);
        self->reporterTextFieldCell()->textField()->becomeFirstResponder();
    });
    alert->show();
}

// Only tells the delegate. Edits were written to the report as they were made, so cancelling does
// not undo them.
void TSIssueReportViewController::cancel()
{
    if (const auto d = delegate())
        d->issueReportViewControllerDidCancel(*this);
}
