/*
 * Shows a table of application, memory, disk, server and network facts, and mails them as a
 * report. Each appearance starts a server version request and folder size operations; the network
 * probes start once, at the first rebuild. Every one of these answers later by storing a string in
 * a member and calling reloadSections, which rebuilds sections_ from scratch. The table methods
 * read only sections_, and the report attaches that same value, so the mail carries what the table
 * last showed.
 */
#include "settings/TSExternalDebugViewController.h"

#include "settings/TSDebugFormatting.h"
#include "settings/TSInternalToolsHost.h"
#include "settings/TSIssueReport.h"
#include "settings/TSSettingsTableViewCell.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/FileManagerUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/SystemInformation.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSJSONRequest.h"
#include "platform/base/Bundle.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileIO.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>

using platform::Value;

namespace {

constexpr platform::ControlAction kExternalDebugSend { "sendButtonPressed:" };
// Stands in the disk and network rows for a result that has not arrived yet.
const QString kExternalDebugChecking = QStringLiteral("Checking\u2026");

// An unset optional means no override, while a set but empty list means that nothing is probed.
std::optional<std::vector<platform::URL>>& externalDebugProbeOverride()
{
    static std::optional<std::vector<platform::URL>> urls;
    return urls;
}

// Leaves the "value" key out when the value is invalid or a null string, so the row shows its
// title alone. An empty string that is not null is still stored.
Value externalDebugRow(const QString& title, const Value& value)
{
    Value::Dictionary row;
    row.set(QStringLiteral("title"), title);
    if (value.isValid() && !(value.isString() && value.toString().isNull()))
        row.set(QStringLiteral("value"), value);
    return row.build();
}

// Gives the shape the table methods rely on: a dictionary with "title" and an "items" array of
// rows. The builder is taken by value, so callers move theirs in.
Value externalDebugSection(const QString& title, Value::Array items)
{
    Value::Dictionary section;
    section.set(QStringLiteral("title"), title);
    section.set(QStringLiteral("items"), items.build());
    return section.build();
}

// A statistic that is missing or not a number becomes a null string, which externalDebugRow then
// leaves out of the row.
QString externalDebugBytes(const Value& value)
{
    return value.isNumber() ? stringFromNumberOfBytes(static_cast<std::uint64_t>(value.toDouble()))
                            : QString();
}

} // namespace

TSExternalDebugViewController::TSExternalDebugViewController()
{
    setTitle(QStringLiteral("Debug"));
    handle(kExternalDebugSend, [this](platform::Control*) { sendButtonPressed(); });
}

// Work still under way is stopped here. Each size operation loses its delegate before it is
// cancelled, so that the cancel cannot call back into an object being destroyed. The probes need
// no such step, as their completions hold only weak pointers.
TSExternalDebugViewController::~TSExternalDebugViewController()
{
    for (const auto& operation : inProgressOperations_) {
        if (operation->delegate().get() == this)
            operation->setDelegate({});
        operation->cancel();
    }
    for (const auto& [url, request] : probes_)
        if (request)
            request->cancel();
}

void TSExternalDebugViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    auto send = platform::BarButtonItem::withTitle(
        QStringLiteral("Send Report"), platform::BarButtonItemStyle::Bordered);
    // Needs a shared pointer to this object, which does not exist yet in the constructor; the
    // handler for the action was registered there.
    send->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    send->setAction(kExternalDebugSend);
    navigationItem()->setRightBarButtonItem(send);
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

void TSExternalDebugViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    // These run on every appearance, so coming back to the screen refreshes the server and disk
    // rows. The probes are not repeated, because probed_ stays set. The rebuild comes last so that
    // the size placeholders are already in the map and show at once.
    startServerVersionRequest();
    backgroundComputeFileSizes();
    reloadSections();
}

void TSExternalDebugViewController::startServerVersionRequest()
{
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/version")));
    auto self = std::static_pointer_cast<TSExternalDebugViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    // The block holds a strong pointer, so the controller stays alive until the answer arrives.
    // The probes differ: they hold it weakly and are cancelled in the destructor.
    request->beginWithCompletionBlock([self](const TSHTTPRequest::Pointer& done) {
        if (done->error()) {
            self->serverName_ = self->serverVersion_ = self->serverConfig_ = QStringLiteral("Unavailable");
        } else {
            const Value result = done->result();
            // Accepts a string or a number, so a version sent as 12 reads "12". A missing key or
            // another type gives a null string, which also replaces the text of an earlier answer.
            const auto text = [&result](const char* key) {
                const Value value = result.value(QString::fromLatin1(key));
                return value.isString() ? value.toString()
                    : value.isNumber()  ? value.numberString()
                                        : QString();
            };
            self->serverName_ = text("server");
            self->serverVersion_ = text("version");
            self->serverConfig_ = text("config");
        }
        self->reloadSections();
    });
}

void TSExternalDebugViewController::backgroundComputeFileSizes()
{
    const QStringList paths { TSItemSource::cachedFeedsPath(), platform::Logger::logFolder(),
        TSDocumentsDirectory() };
    for (const QString& path : paths) {
        // A folder with no known path gets neither an operation nor a row.
        if (path.isEmpty())
            continue;
        auto operation = std::make_shared<TSFileSizeOperation>();
        operation->setPath(path);
        operation->setDelegate(std::static_pointer_cast<TSFileSizeOperationDelegate>(
            std::static_pointer_cast<TSExternalDebugViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        diskOperationQueue()->addOperation(operation);
        // Kept so that the destructor can detach and cancel it; fileSizeOperationDidFinish takes
        // it out again.
        inProgressOperations_.push_back(operation);
        // On a later appearance this replaces the previous size until the new one is in.
        sizeStringsForPaths_[path] = kExternalDebugChecking;
    }
}

void TSExternalDebugViewController::fileSizeOperationDidFinish(TSFileSizeOperation& operation)
{
    sizeStringsForPaths_[operation.path()] = stringFromNumberOfBytes(operation.fileSize());
    // The path and size are read before this, since the list may hold the last reference to the
    // operation.
    std::erase_if(inProgressOperations_, [&operation](const auto& held) { return held.get() == &operation; });
    reloadSections();
}

// Must be called before a screen's first reloadSections, which reads the list once through
// startProbes. Passing an unset optional brings the normal list back.
void TSExternalDebugViewController::setProbeURLsForTesting(std::optional<std::vector<platform::URL>> urls)
{
    externalDebugProbeOverride() = std::move(urls);
}

std::vector<platform::URL> TSExternalDebugViewController::probeURLs()
{
    // An override is returned as it is, without the HTTPS filter applied below.
    if (externalDebugProbeOverride())
        return *externalDebugProbeOverride();
    const auto preferences = TSPreferences::sharedInstance();
    // Every probe goes over HTTPS, the service's configuration file first.
    std::vector<platform::URL> urls { platform::URL(
        platform::format("https://%@/v1/static/config.json", preferences->host())) };
    QStringList outside;
    const Value configured
        = platform::UserDefaults::standard()->objectForKey(QStringLiteral("DiagnosticsProbeURLs"));
    for (const Value& entry : configured.elements())
        if (entry.isString())
            outside << entry.toString();
    // The defaults step in only when the setting yields no strings at all. If it holds just one
    // plain HTTP address, the list is not empty, so no defaults are added; the loop below drops
    // that address, and only the configuration file is probed.
    if (outside.isEmpty())
        outside = { QStringLiteral("https://www.example.com/"), QStringLiteral("https://www.example.org/"),
            QStringLiteral("https://www.example.net/"), QStringLiteral("https://www.iana.org/"),
            QStringLiteral("https://www.w3.org/") };
    for (const QString& address : outside) {
        const platform::URL url(address);
        if (url.scheme() == QLatin1String("https"))
            urls.push_back(url);
    }
    return urls;
}

// Looks for an exact text first, then falls back to the code's class: 404 gives "not found", 418
// gives "client error" and 206 gives "success".
QString TSExternalDebugViewController::statusTextForCode(std::int32_t code)
{
    static const std::map<std::int32_t, const char*> texts { { 200, "no error" }, { 201, "created" },
        { 204, "no content" }, { 301, "moved permanently" }, { 302, "found" }, { 304, "not modified" },
        { 400, "bad request" }, { 401, "unauthorized" }, { 403, "forbidden" }, { 404, "not found" },
        { 405, "method not allowed" }, { 408, "request timed out" }, { 429, "too many requests" },
        { 500, "internal server error" }, { 502, "bad gateway" }, { 503, "service unavailable" },
        { 504, "gateway timed out" } };
    const auto it = texts.find(code);
    if (it != texts.end())
        return QString::fromLatin1(it->second);
    // Tested from the highest class down, so each step needs only its lower bound.
    if (code >= 500)
        return QStringLiteral("server error");
    if (code >= 400)
        return QStringLiteral("client error");
    if (code >= 300)
        return QStringLiteral("redirected");
    return QStringLiteral("success");
}

void TSExternalDebugViewController::startProbes()
{
    // Set before any request begins: a completion that ran during the loop would call
    // reloadSections, which would otherwise start the probes again.
    probed_ = true;
    urls_ = probeURLs();
    std::weak_ptr<TSExternalDebugViewController> weak
        = std::static_pointer_cast<TSExternalDebugViewController>(
            sharedFrom(static_cast<platform::Object*>(this)));
    for (const auto& url : urls_) {
        auto request = TSHTTPRequest::requestWithURL(url);
        request->setTimeout(kProbeTimeout);
        // Skips the local cache, so the status tells whether the host answers now and not whether
        // it once did.
        request->setCachePolicy(kTSURLRequestReloadIgnoringLocalCacheData);
        // Stored before the request begins, so probeFinished finds the entry to erase however
        // early the completion comes.
        probes_[url.absoluteString()] = request;
        request->beginWithCompletionBlock([weak, url](const TSHTTPRequest::Pointer& done) {
            if (auto self = weak.lock())
                self->probeFinished(url, done);
        });
    }
}

void TSExternalDebugViewController::probeFinished(
    const platform::URL& url, const std::shared_ptr<TSHTTPRequest>& request)
{
    // Three outcomes: 200 reads "OK", another positive code such as 503 reads "service
    // unavailable", and zero or less reads "Failed". The table's own text for 200 is therefore not
    // used here.
    const std::int32_t status = request->statusCode();
    QString text;
    if (status == 200)
        text = QStringLiteral("OK");
    else if (status > 0)
        text = statusTextForCode(status);
    else
        text = QStringLiteral("Failed");
    statusStringsForURLs_[url.absoluteString()] = text;
    // Only unfinished requests stay in the map, so the destructor cancels just those.
    probes_.erase(url.absoluteString());
    reloadSections();
}

// Rebuilds all five sections from the members on each call, whichever result came in. It is called
// from viewWillAppear and from each completion, so rows fill in one by one while the rest keep
// their placeholders.
void TSExternalDebugViewController::reloadSections()
{
    // The first rebuild starts the probes, which also fills urls_ for the Network section below.
    if (!probed_)
        startProbes();
    Value::Array sections;

    const auto bundle = platform::Bundle::mainBundle();
    Value::Array system;
    system.append(externalDebugRow(QStringLiteral("Application Version"), versionString()));
    system.append(externalDebugRow(QStringLiteral("Bundle"), bundleIdentifier()));
    system.append(externalDebugRow(QStringLiteral("Revision"), gitCommitHash()));
    system.append(externalDebugRow(QStringLiteral("System Version"), ts_systemVersion()));
    system.append(externalDebugRow(
        QStringLiteral("Build SDK"), bundle ? bundle->infoValue(QStringLiteral("DTSDKName")) : Value()));
    system.append(externalDebugRow(QStringLiteral("Device Type"), ts_deviceVersion()));
    system.append(externalDebugRow(QStringLiteral("Install Identifier"), hashedUniqueIdentifier()));
    sections.append(externalDebugSection(QStringLiteral("System"), std::move(system)));

    const auto host = TSInternalToolsHost::shared();
    // Without a host the count reads 0, and the "Last Warning" row is left out, as it is when
    // there were no warnings.
    const std::uint32_t warnings = host ? host->memoryWarningCount() : 0;
    const Value memory = TSMemoryStatistics(true);
    Value::Array memoryRows;
    memoryRows.append(externalDebugRow(QStringLiteral("# of Warnings"), Value(std::uint64_t(warnings))));
    if (warnings > 0 && host) {
        const auto clock = platform::Clock::current();
        // Turns a media clock time into a date: with a wall clock of 5000, a media clock of 900
        // and a warning at 840, it gives 5000 + (840 - 900) = 4940, one minute ago.
        const auto last = platform::Date::fromTimeIntervalSince1970(
            clock->now() + (host->lastMemoryWarningInterval() - clock->mediaTime()));
        memoryRows.append(externalDebugRow(QStringLiteral("Last Warning"),
            TSDateFormatter::sharedDateFormatter()->veryShortRelativeStringFromDate(last)));
    }
    memoryRows.append(externalDebugRow(
        QStringLiteral("Resident"), externalDebugBytes(memory.value(QStringLiteral("RSIZE")))));
    memoryRows.append(externalDebugRow(
        QStringLiteral("System"), externalDebugBytes(memory.value(QStringLiteral("System")))));
    memoryRows.append(
        externalDebugRow(QStringLiteral("Free"), externalDebugBytes(memory.value(QStringLiteral("Free")))));
    sections.append(externalDebugSection(QStringLiteral("Memory"), std::move(memoryRows)));

    Value::Array disk;
    // One row per measured folder, titled with the last part of its path: "/data/Logs" shows as
    // "Logs".
    for (const auto& [path, size] : sizeStringsForPaths_)
        disk.append(externalDebugRow(QFileInfo(path).fileName(), size));
    disk.append(externalDebugRow(QStringLiteral("Free Space"), stringFromNumberOfBytes(freeSpaceBytes())));
    sections.append(externalDebugSection(QStringLiteral("Disk"), std::move(disk)));

    Value::Array server;
    server.append(externalDebugRow(QStringLiteral("Name"), serverName_));
    server.append(externalDebugRow(QStringLiteral("Version"), serverVersion_));
    server.append(externalDebugRow(QStringLiteral("Config"), serverConfig_));
    sections.append(externalDebugSection(QStringLiteral("Server"), std::move(server)));

    // This device has no cellular provider, so there is no carrier section.
    Value::Array network;
    // Follows urls_ and not the order of the answers, so rows keep their places as results come
    // in. The title has just the scheme and host, so two addresses on one host look alike.
    for (const auto& url : urls_) {
        const auto it = statusStringsForURLs_.find(url.absoluteString());
        const QString status
            = it == statusStringsForURLs_.end() || it->second.isEmpty() ? kExternalDebugChecking : it->second;
        network.append(externalDebugRow(platform::format("%@://%@", url.scheme(), url.host()), status));
    }
    sections.append(externalDebugSection(QStringLiteral("Network"), std::move(network)));
    // Replaced before reloadData, because the table's counts and cells are read from it.
    sections_ = sections.build();
    // The sections are built even when there is no table to reload.
    if (tableView())
        tableView()->reloadData();
    reloadCustomHeaderAndFooterViews();
}

std::int32_t TSExternalDebugViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return static_cast<std::int32_t>(sections_.size());
}

QString TSExternalDebugViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    // The index must be below the count from numberOfSectionsInTableView; both come from
    // sections_.
    return sections_.at(std::size_t(section)).value(QStringLiteral("title")).toString();
}

std::int32_t TSExternalDebugViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    return static_cast<std::int32_t>(
        sections_.at(std::size_t(section)).value(QStringLiteral("items")).size());
}

std::shared_ptr<platform::TableViewCell> TSExternalDebugViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default")));
    // Reached when there is nothing to reuse or the reused cell is of another type. The styling is
    // done only here, as a reused cell keeps it.
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Value1, QStringLiteral("default"));
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->setCustomStyle(1);
    }
    const Value row = sections_.at(std::size_t(indexPath.section()))
                          .value(QStringLiteral("items"))
                          .at(std::size_t(indexPath.row()));
    cell->textLabel()->setText(row.value(QStringLiteral("title")).toString());
    const Value value = row.value(QStringLiteral("value"));
    // Set on every pass, even when the row has no value: the null string clears the text a reused
    // cell still shows from another row. Values that are neither strings nor numbers show their
    // debug description.
    cell->detailTextLabel()->setText(value.isString() ? value.toString()
            : value.isNumber()                        ? value.numberString()
            : value.isValid()                         ? value.debugDescription()
                                                      : QString());
    return cell;
}

Value TSExternalDebugViewController::filteredUserDefaultsDict(const Value& defaults)
{
    Value::Dictionary filtered;
    // Compared with whole top-level keys, case included; what remains goes on to redactedValue.
    static const QStringList removed { QStringLiteral("InstapaperUsername"),
        QStringLiteral("InstapaperPassword"), QStringLiteral("ReadItLaterUsername"),
        QStringLiteral("ReadItLaterPassword"), QStringLiteral("tenaciousUUID") };
    for (const auto& [key, value] : defaults.entries())
        if (!removed.contains(key))
            filtered.set(key, value);
    // Every other secret the settings may hold (passwords, tokens, cookies) goes too.
    return TSIssueReport::redactedValue(filtered.build());
}

// Puts the whole mail together in memory, reading each log file on the calling thread. The folder
// listing comes in as a parameter because sendButtonPressed gathers it in the background
// beforehand.
platform::MailMessage TSExternalDebugViewController::reportMessage(const QString& filesystemString) const
{
    platform::MailMessage message;
    message.toRecipients << (platform::DeviceInfo::current()->isPhone()
            ? QStringLiteral("phone-bugs@tessary.example")
            : QStringLiteral("tablet-bugs@tessary.example"));
    message.body = QStringLiteral("Please type a description of the issue you've encountered:\n");
    const auto attach = [&message](const QString& name, const QString& text) {
        message.attachments.push_back({ text.toUtf8(), QStringLiteral("text/plain"), name });
    };
    attach(QStringLiteral("debugInfo.txt"), ts_jsonStringPrettyPrinted(sections_));
    attach(QStringLiteral("diskUsage.txt"), filesystemString);
    attach(QStringLiteral("userDefaults.txt"),
        ts_jsonStringPrettyPrinted(
            filteredUserDefaultsDict(platform::UserDefaults::standard()->dictionaryRepresentation())));
    Value::Array sections;
    Value::Array accounts;
    // With no user loaded both arrays stay empty, and their two attachments are still added.
    if (const auto user = TSUser::currentUserIfLoaded()) {
        for (const auto& section : user->tocSections())
            if (section)
                sections.append(section->dictionaryValue());
        for (const auto& account : user->accounts())
            if (account)
                accounts.append(account->dictionaryValue());
    }
    attach(QStringLiteral("tocSections.txt"),
        ts_jsonStringPrettyPrinted(TSIssueReport::redactedValue(sections.build())));
    // An account's dictionary holds its cookies and tokens: they never leave in a mail.
    attach(QStringLiteral("accountsText.txt"),
        ts_jsonStringPrettyPrinted(TSIssueReport::redactedValue(accounts.build())));

    const QDir logs(platform::Logger::logFolder());
    // Takes plain files only, without going into subfolders, and puts the most recently changed
    // first.
    for (const QFileInfo& file : logs.entryInfoList(QDir::Files, QDir::Time)) {
        QByteArray data;
        // An unreadable log is skipped so that the rest of the report still goes out.
        if (!platform::readFile(file.filePath(), &data))
            continue;
        auto decoder = QStringDecoder(QStringDecoder::Utf8);
        // Declared as QString on purpose of order: decode() returns a lazy object that does its
        // work on conversion, and hasError() below means something only after that. A file that is
        // not valid UTF-8 is left out, since the redaction works on text.
        const QString text = decoder.decode(data);
        if (decoder.hasError())
            continue;
        message.attachments.push_back({ ts_stringByRedactingSensitiveURLParameters(text).toUtf8(),
            QStringLiteral("text/plain"), file.fileName() });
    }
    return message;
}

void TSExternalDebugViewController::sendButtonPressed()
{
    // Checked before the overlay appears, so leaving early has nothing to take down.
    const auto composer = TSDebugMailComposerOrAlert();
    if (!composer)
        return;
    auto progress = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    progress->startShowingInFullscreenOverlayView();
    auto self = std::static_pointer_cast<TSExternalDebugViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    // Listing the directories runs off the main thread while the overlay shows. The blocks hold
    // the controller strongly, so the report can still be put together if the screen is closed
    // meanwhile.
    platform::DispatchQueue::global()->async([self, progress, composer] {
        QString listing = TSApplicationDirectoryReport();
        // Back on the main thread, as the overlay, the composer and sections_ are used there. The
        // overlay goes before the composer opens, and the outcome of the mail is ignored.
        platform::DispatchQueue::main()->async([self, progress, composer, listing = std::move(listing)] {
            progress->stopShowingImmediately(true);
            composer->compose(
                self->reportMessage(listing), [](platform::MailComposeResult, platform::ErrorPtr) {});
        });
    });
}
