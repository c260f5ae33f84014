/*
 * Shows a fixed table of two sections with three rows each, drawn from one constant array, and
 * formats the cached ad rotations as text, as a web page or as a mail. A row with a button title
 * becomes a button cell that carries a context string; its press comes back through the cell
 * delegate, where that string tells the buttons apart. The remaining rows are plain cells, one of
 * which shows when the cache was updated.
 */
#include "settings/TSDebugAdManagerViewController.h"

#include "settings/TSButtonActionCell.h"

#include "foundation/DataUtility.h"
#include "platform/base/Format.h"
#include "platform/device/MailComposer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

struct AdManagerRow {
    const char* label;
    bool disclosure;
    const char* button; // null for a plain row
    const char* context;
};

// Indexed by section and then row. Its dimensions have to agree with the counts the data source
// methods return and with the limits used in cellForRowAtIndexPath.
constexpr AdManagerRow kAdManagerRows[2][3] = {
    { { "View logs", true, nullptr, nullptr }, { "View current state", true, nullptr, nullptr },
        { "Clear ad state", false, " Clear state ", "kTSDebugAdManagerClearAdState" } },
    { { "Cache updated at", false, nullptr, nullptr }, { "Cached rotations", true, nullptr, nullptr },
        { "Clear cached rotations", false, " Clear cache ", "kTSDebugAdManagerClearCachedRotations" } },
};

} // namespace

// The JSON is parsed and written out again to gain its indentation; text that does not parse gives
// a null string, not the raw text.
QString TSDebugAdManagerViewController::cachedRotationsPrettyPrinted() const
{
    const platform::Value rotations = ts_objectFromJSON(cachedRotations());
    return rotations.isValid() ? ts_jsonStringPrettyPrinted(rotations) : QString();
}

// The fragment goes into the body as it is, so it must already be HTML. Once loaded, the page's
// script parses the text of each element of class json and replaces it with an indented version;
// text that is not valid JSON stops the script there, leaving later elements as they were.
QString TSDebugAdManagerViewController::formatHTMLString(const QString& fragment)
{
    return QStringLiteral(
        "<html><head><meta name='viewport' content='width=device-width, initial-scale=1.0, "
        "maximum-scale=1.0, user-scalable=no'/><style>html, body { font: 13px Courier; "
        "}</style></head><body>%1<script>var jsons=document.getElementsByClassName('json');for(var "
        "i=0; i<jsons.length; "
        "i++){jsons[i].innerHTML='<pre>'+JSON.stringify(JSON.parse(jsons[i].innerText),null,'  "
        "')+'</pre>';}</script></body></html>")
        .arg(fragment);
}

// The body is empty when the rotations do not parse, and the outcome of the mail is ignored
// because nothing here depends on it.
void TSDebugAdManagerViewController::emailCachedRotations()
{
    platform::MailMessage message;
    message.subject = platform::format("Cached ad rotations - %@", cacheUpdatedAtString());
    message.body = cachedRotationsPrettyPrinted();
    platform::MailComposer::shared()->compose(
        message, [](platform::MailComposeResult, platform::ErrorPtr) {});
}

std::int32_t TSDebugAdManagerViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return 2;
}

std::int32_t TSDebugAdManagerViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return 3;
}

QString TSDebugAdManagerViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    return section == 1 ? QStringLiteral("Cache") : QString();
}

std::optional<float> TSDebugAdManagerViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return 40.0f;
}

std::shared_ptr<platform::TableViewCell> TSDebugAdManagerViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // An index path out of range lands on the nearest entry instead of reading past the array:
    // section 5, row 7 gives section 1, row 2.
    const auto& row
        = kAdManagerRows[std::clamp(indexPath.section(), 0, 1)][std::clamp(indexPath.row(), 0, 2)];
    if (row.button) {
        // Button cells and plain cells have separate reuse identifiers, so neither kind is handed
        // out for the other. The cast gives null when there is nothing to reuse, and a new cell is
        // made.
        auto cell = std::dynamic_pointer_cast<TSButtonActionCell>(
            tableView.dequeueReusableCellWithIdentifier(QStringLiteral("buttonCell")));
        if (!cell)
            cell = std::make_shared<TSButtonActionCell>(
                platform::TableViewCellStyle::Default, QStringLiteral("buttonCell"));
        cell->textLabel()->setText(QString::fromLatin1(row.label));
        cell->setButtonTitle(QString::fromLatin1(row.button));
        cell->setContext(platform::Value(QString::fromLatin1(row.context)));
        // The pointer first goes down from Object to this class, since a static cast cannot step
        // sideways from one base to the delegate interface.
        cell->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSDebugAdManagerViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        return cell;
    }
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("cell"));
    cell->textLabel()->setText(QString::fromLatin1(row.label));
    // Set for every row, also when empty, because a reused cell still carries the text of the row
    // it showed before; the accessory below is reset for the same reason.
    cell->detailTextLabel()->setText(
        indexPath.section() == 1 && indexPath.row() == 0 ? cacheUpdatedAtString() : QString());
    cell->setAccessoryType(row.disclosure ? platform::TableViewCellAccessoryType::DisclosureIndicator
                                          : platform::TableViewCellAccessoryType::None);
    return cell;
}

void TSDebugAdManagerViewController::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&)
{
    // Nothing to open: the ad manager keeps no logs, state dump or rotations.
}

// Reloading asks for the cells again, so the update time is read afresh. The context of the ad
// state button matches nothing here, and its press has no effect.
void TSDebugAdManagerViewController::buttonActionCellWasPressed(TSButtonActionCell& cell)
{
    if (cell.context().toString() == kClearCachedRotationsContext && tableView())
        tableView()->reloadData();
}
