#include "settings/TSDebugHTTPRequestViewController.h"

#include "settings/TSDebugFormatting.h"
#include "settings/TSDebugTextViewController.h"
#include "settings/TSNetworkLogger.h"

#include "foundation/DataUtility.h"
#include "foundation/StringFormatting.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/Format.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

using platform::Value;

namespace {

constexpr platform::ControlAction kHTTPLogSortChanged { "segmentedControlDidChange:" };

std::shared_ptr<TSNetworkLogger> httpLogLoggerForSection(std::int32_t section)
{
    return section == 0 ? TSNetworkLogger::sharedBackendLogger() : TSNetworkLogger::sharedGeneralLogger();
}

} // namespace

TSDebugHTTPRequestViewController::TSDebugHTTPRequestViewController()
{
    handle(kHTTPLogSortChanged, [this](platform::Control*) { segmentedControlDidChange(); });
}

void TSDebugHTTPRequestViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    segments_ = platform::SegmentedControl::create({ QStringLiteral("Time"), QStringLiteral("Size") });
    segments_->setSelectedSegmentIndex(0);
    segments_->sizeToFit();
    segments_->addTarget(sharedFrom(static_cast<platform::Object*>(this)), kHTTPLogSortChanged,
        platform::ControlEventValueChanged);
    // The program's bar has no room for a title view: the sort sits above the lists.
    const platform::Size fitted = segments_->sizeThatFits(platform::Size(320, 44));
    auto header
        = platform::View::create(platform::Rect(0, 0, tableView()->bounds().width(), fitted.height + 16));
    segments_->setFrame(platform::Rect(
        std::floor((header->bounds().width() - fitted.width) / 2), 8, fitted.width, fitted.height));
    segments_->setAutoresizingMask(
        platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin);
    header->addSubview(segments_);
    tableView()->setTableHeaderView(header);
    if (title().isEmpty())
        setTitle(QStringLiteral("HTTP Requests"));
}

void TSDebugHTTPRequestViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    refreshRequests();
}

QString TSDebugHTTPRequestViewController::sortKey() const
{
    return segments_ && segments_->selectedSegmentIndex() == 1 ? QStringLiteral("numBytes")
                                                               : QStringLiteral("startInterval");
}

void TSDebugHTTPRequestViewController::refreshRequests()
{
    const Value backend = TSNetworkLogger::sharedBackendLogger()->dictionaries();
    const Value other = TSNetworkLogger::sharedGeneralLogger()->dictionaries();
    backend_ = backend.elements();
    other_ = other.elements();
    sortRequests();
    reload();
}

void TSDebugHTTPRequestViewController::segmentedControlDidChange()
{
    // The entries held, in the other order: no new ones.
    sortRequests();
    reload();
}

void TSDebugHTTPRequestViewController::sortRequests()
{
    const QString key = sortKey();
    const auto descending = [&key](const Value& a, const Value& b) {
        return a.value(key).toDouble() > b.value(key).toDouble();
    };
    std::stable_sort(backend_.begin(), backend_.end(), descending);
    std::stable_sort(other_.begin(), other_.end(), descending);
}

void TSDebugHTTPRequestViewController::reload()
{
    if (tableView())
        tableView()->reloadData();
    reloadCustomHeaderAndFooterViews();
}

Value TSDebugHTTPRequestViewController::requestDictionaryAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    const auto& list = indexPath.section() == 0 ? backend_ : other_;
    if (indexPath.section() > 1 || indexPath.row() < 0 || std::size_t(indexPath.row()) >= list.size())
        return {};
    return list[std::size_t(indexPath.row())];
}

Value TSDebugHTTPRequestViewController::debugDictionaryFromRequest(const Value& request)
{
    Value::Dictionary summary;
    const auto take = [&](const char* to, const char* from) {
        const Value value = request.value(QString::fromLatin1(from));
        if (value.isValid() && !value.isNull())
            summary.set(QString::fromLatin1(to), value);
    };
    take("Status Code", "statusCode");
    take("Duration", "duration");
    take("Error", "errorDescription");
    take("Number of Bytes", "numBytes");
    take("URL", "url");
    take("Job ID", "tsJobID");
    const QString job = request.value(QStringLiteral("tsJobID")).toString();
    if (!job.isEmpty()) {
        // The internal log server's search for the job.
        const QString server
            = platform::UserDefaults::standard()->stringForKey(QStringLiteral("DebugLogServerURL"));
        platform::URL base(server.isEmpty() ? QStringLiteral("https://logs.tessary.example") : server);
        summary.set(QStringLiteral("Log Search"),
            base.absoluteString() + QStringLiteral("/int/system/log?n=50&q=")
                + platform::percentEncoded(job, platform::URLCharacterSet::queryItem()));
    }
    return summary.build();
}

bool TSDebugHTTPRequestViewController::isFailedRequest(const Value& request)
{
    return !request.value(QStringLiteral("errorDescription")).toString().isEmpty()
        || TSHTTPRequest::isErrorStatusCode(request.value(QStringLiteral("statusCode")).toInt32());
}

QString TSDebugHTTPRequestViewController::titleForRequest(const Value& request)
{
    const auto bytes = static_cast<std::uint64_t>(request.value(QStringLiteral("numBytes")).toDouble());
    const double duration = request.value(QStringLiteral("duration")).toDouble();
    const double wait = request.value(QStringLiteral("waitDuration")).toDouble();
    QString timing = stringFromDebugDuration(duration);
    if (wait > 0.01)
        timing += platform::format(" (waited %@)", stringFromDebugDuration(wait));
    if (duration > 0.005 && bytes != 0)
        timing += platform::format(
            " - %@", stringFromNumberOfBytes(std::uint64_t(double(bytes) / duration)) + QStringLiteral("/s"));
    QString title = platform::format("%@ - %@ - %@", stringFromNumberOfBytes(bytes), timing,
        TSDebugMediumTimeString(request.value(QStringLiteral("startInterval")).toDouble()));
    const QString job = request.value(QStringLiteral("tsJobID")).toString();
    if (!job.isEmpty())
        title += platform::format(" - ID: %@", job);
    const auto status = static_cast<std::uint32_t>(request.value(QStringLiteral("statusCode")).toInt64());
    if (status != 0 && status != 200)
        title += platform::format(" - %@", platform::format("HTTP %u", status));
    const QString error = request.value(QStringLiteral("errorDescription")).toString();
    if (!error.isEmpty())
        title += platform::format(" - %@", error);
    return title;
}

std::int32_t TSDebugHTTPRequestViewController::numberOfRowsInSection(
    platform::TableView&, std::int32_t section)
{
    return static_cast<std::int32_t>(section == 0 ? backend_.size() : section == 1 ? other_.size() : 0);
}

QString TSDebugHTTPRequestViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    return platform::format("%@: %@",
        section == 0 ? QStringLiteral("Backend Requests") : QStringLiteral("Other Requests"),
        stringFromNumberOfBytes(httpLogLoggerForSection(section)->totalBytes()));
}

QString TSDebugHTTPRequestViewController::titleForFooterInSection(platform::TableView&, std::int32_t section)
{
    const std::uint32_t limit = httpLogLoggerForSection(section)->logLimit();
    const std::size_t shown = section == 0 ? backend_.size() : other_.size();
    return shown == limit ? platform::format("Only the last %u requests are shown", limit) : QString();
}

std::shared_ptr<platform::TableViewCell> TSDebugHTTPRequestViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = TSDebugSubtitleCell(tableView, 12, true);
    const Value request = requestDictionaryAtIndexPath(indexPath);
    cell->textLabel()->setText(titleForRequest(request));
    cell->textLabel()->setTextColor(
        isFailedRequest(request) ? platform::Color::rgb(1, 0, 0) : platform::Color::white(0));
    cell->detailTextLabel()->setText(request.value(QStringLiteral("url")).toString());
    return cell;
}

void TSDebugHTTPRequestViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const Value request = requestDictionaryAtIndexPath(indexPath);
    if (!request.isDictionary())
        return;
    auto text = std::make_shared<TSDebugTextViewController>();
    text->setText(ts_jsonStringPrettyPrinted(debugDictionaryFromRequest(request)));
    currentNavStackPushViewController(text, true);
}
