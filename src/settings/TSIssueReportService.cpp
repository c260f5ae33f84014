/*
 * Keeps a queue of issue reports, mirrors it to a property list on disk and sends the reports to
 * the issue tracker one at a time. beginUploadingNextIssueReportOrAttachments is the hub: it looks
 * at the front report and starts the next stage, which is the user name lookup, the issue itself
 * or its attachments, and the lookup and issue stages return to it when they finish.
 * currentRequest_ marks the one request in flight, and clearing it makes a late answer count for
 * nothing. When the tracker is not configured, a stamp of that configuration holds automatic
 * retries back until it changes.
 */
#include "settings/TSIssueReportService.h"

#include "settings/TSHTTPPostBody.h"
#include "settings/TSIssueReport.h"
#include "settings/TSJIRAService.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "net/TSJSONRequest.h"
#include "net/TSReachability.h"
#include "platform/base/FileIO.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PropertyList.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageDestination.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>

using platform::Value;

namespace {

// Both names lead to reports saved by earlier runs; after a rename, reports waiting under the old
// name would no longer be found.
const QString kIssueReportsFolder = QStringLiteral("IssueReports");
const QString kIssueReportsFile = QStringLiteral("issue-reports.plist");

std::shared_ptr<platform::UserDefaults> issueReportDefaults()
{
    return platform::UserDefaults::standard();
}

// Gives empty bytes when there is no image or when encoding fails, so callers need to test only
// for emptiness.
QByteArray issueReportJPEG(const std::shared_ptr<platform::Image>& image, float quality)
{
    QByteArray data;
    if (!image)
        return data;
    // The destination writes into the local array, which is declared first so that it outlives the
    // destination.
    auto destination = platform::ImageDestination::createWithData(&data, QStringLiteral("public.jpeg"), 1);
    if (!destination)
        return QByteArray();
    platform::ImageDestination::Properties properties;
    properties.lossyCompressionQuality = quality;
    destination->addImage(image->uprightBitmap(), properties);
    // Output that could not be completed is dropped rather than returned as a broken picture.
    return destination->finalize() ? data : QByteArray();
}

// A name part made only of letters, digits, "-" and "_", whatever the server sent.
QString issueReportSafeNamePart(const QString& text)
{
    // Characters outside the set are dropped, not replaced, so "../a:b" becomes "ab" and the
    // result cannot point to another folder. The limit of 40 counts the characters kept, so the 32
    // digits of a generated token pass whole. The result may be empty.
    QString safe;
    for (const QChar c : text) {
        if (safe.size() >= 40)
            break;
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_')
            safe += c;
    }
    return safe;
}

// Zero stands for "not chosen" and leaves the field out. Other numbers are wrapped as an object
// with a text id, so 6 becomes an object whose "id" is "6".
void issueReportIdValue(platform::Value::Dictionary& fields, const QString& key, std::int32_t number)
{
    if (number == 0)
        return;
    platform::Value::Dictionary id;
    id.set(QStringLiteral("id"), Value(QString::number(number)));
    fields.set(key, id.build());
}

// Leaves out only null texts; an empty one is still sent as an empty field.
void issueReportKnown(platform::Value::Dictionary& fields, const QString& key, const QString& value)
{
    if (!value.isNull())
        fields.set(key, Value(value));
}

} // namespace

TSIssueReportService::TSIssueReportService() = default;

TSIssueReportService::~TSIssueReportService()
{
    // The completion blocks hold the service weakly, so they would do nothing after this point,
    // but the request itself still has to be stopped.
    if (currentRequest_)
        currentRequest_->cancel();
}

// Setup is split in two because attach() takes weak pointers to the service, and those need the
// shared pointer that does not exist until the constructor has returned.
std::shared_ptr<TSIssueReportService> TSIssueReportService::create()
{
    auto service = std::shared_ptr<TSIssueReportService>(new TSIssueReportService());
    service->attach();
    return service;
}

void TSIssueReportService::attach()
{
    // The observers capture only a weak pointer, so the notification center does not keep the
    // service alive, and a notification that arrives after its end is ignored.
    std::weak_ptr<TSIssueReportService> weak = weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    observations_.push_back(
        center.addObserver(kTSReachabilityChangedNotification, {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock(); self && self->isReachable())
                self->resumeUploadingIssueReports();
        }));
    observations_.push_back(center.addObserver(
        platform::kApplicationDidEnterBackgroundNotification, {}, [weak](const platform::Notification&) {
            if (const auto self = weak.lock())
                self->pauseUploadingIssueReportsAndSaveToDisk();
        }));
    observations_.push_back(center.addObserver(
        platform::kApplicationDidBecomeActiveNotification, {}, [weak](const platform::Notification&) {
            // Becoming active can happen while an upload is still running, and that upload is left
            // alone.
            if (const auto self = weak.lock(); self && !self->isUploadingIssueReport())
                self->resumeUploadingIssueReports();
        }));
    // A tester giving the tracker's address or credential lets the waiting reports go.
    const auto configurationChanged = [weak](const platform::Notification&) {
        if (const auto self = weak.lock())
            self->trackerConfigurationMayHaveChanged();
    };
    observations_.push_back(
        center.addObserver(TSJIRAService::kCredentialDidChangeNotification, {}, configurationChanged));
    observations_.push_back(center.addObserver(TSUserDidChangeSettingNotification, {}, configurationChanged));
    observations_.push_back(
        center.addObserver(kTSPreferencesDidUpdateFromConfigJSONNotification, {}, configurationChanged));
    // Reports kept by an earlier run come first, before anything new is written over their file.
    readInPersistentIssueReportsFromDisk();
}

// A function in reachable_ takes precedence over the system's answer. When no reachability object
// is available, the network is taken to be there, so the request itself decides.
bool TSIssueReportService::isReachable() const
{
    if (reachable_)
        return reachable_();
    const auto reachability = TSReachability::reachabilityForInternetConnection();
    return !reachability || reachability->isReachable();
}

// Creates the folder on first use and remembers it only once that has worked. After a failure the
// next call tries again, and the empty string tells callers that nothing can be stored for now.
QString TSIssueReportService::persistentIssueReportsDirectoryPath()
{
    if (directory_.isEmpty()) {
        const QString path = QDir(TSDocumentsDirectory()).filePath(kIssueReportsFolder);
        if (!QDir().mkpath(path)) {
            TS_LOG_ERROR(QStringLiteral("Error creating /IssueReports directory. Error: %1").arg(path));
            return QString();
        }
        // Reports hold the state of the program: only their owner may read them.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        directory_ = path;
    }
    return directory_;
}

// An empty path means the folder could not be made. Reading and writing the queue then return
// quietly, and the reports live in memory only.
QString TSIssueReportService::queueFilePath()
{
    const QString folder = persistentIssueReportsDirectoryPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kIssueReportsFile);
}

// Gives the report's picture a file of its own, because the property list stores only the path.
// The name is the item's id, a hyphen and the token, or just the token when there is no usable id;
// the token keeps two reports on the same item apart.
void TSIssueReportService::writeOutScreenshotForIssueReport(TSIssueReport& report)
{
    const QString folder = persistentIssueReportsDirectoryPath();
    if (folder.isEmpty() || !report.screenshot())
        return;
    // The queue is written again after each change, so a picture already on disk is not encoded a
    // second time.
    if (!report.persistentScreenShotPath.isEmpty() && QFileInfo::exists(report.persistentScreenShotPath))
        return;
    QString name = issueReportSafeNamePart(report.itemRemoteID);
    name += (name.isEmpty() ? QString() : QStringLiteral("-")) + issueReportSafeNamePart(report.fileToken)
        + QStringLiteral(".jpg");
    const QString path = QDir(folder).filePath(name);
    // The copy on disk uses the highest quality, since it is encoded again, at a lower one, when
    // it is uploaded.
    const QByteArray jpeg = issueReportJPEG(report.screenshot(), 1.0f);
    if (jpeg.isEmpty() || !platform::writePrivateFileAtomically(path, jpeg)) {
        TS_LOG_ERROR(QStringLiteral("Failed writing an issue report's screenshot to disk"));
        return;
    }
    // The path is recorded only after the write succeeded, so a saved form does not name a picture
    // that was never written.
    report.persistentScreenShotPath = path;
}

// Rewrites the whole file from the queue, in queue order, so the order of sending survives a
// restart.
void TSIssueReportService::writeOutIssueReportsToDisk()
{
    const QString path = queueFilePath();
    if (path.isEmpty())
        return;
    // An empty queue is stored as no file at all. Leaving the old file would bring finished or
    // discarded reports back at the next read.
    if (queue_.empty()) {
        QFile::remove(path);
        return;
    }
    platform::Value::Array forms;
    for (const auto& report : queue_) {
        // The screenshot goes first because it sets persistentScreenShotPath, which
        // dictionaryValue then stores in the form.
        writeOutScreenshotForIssueReport(*report);
        forms.append(report->dictionaryValue());
    }
    platform::Value::Dictionary root;
    root.set(QStringLiteral("issueReports"), forms.build());
    QString error;
    const QByteArray data
        = platform::PropertyList::write(root.build(), platform::PropertyList::Format::Binary, &error);
    if (data.isEmpty() || !platform::writePrivateFileAtomically(path, data))
        TS_LOG_ERROR(QStringLiteral("Failed writing issue-reports plist to disk. Error: %1").arg(error));
}

// Adds the saved reports to the queue without replacing what is there. It may run many times in
// one session, since resuming calls it as well, and so it must recognise reports it already holds.
void TSIssueReportService::readInPersistentIssueReportsFromDisk()
{
    const QString path = queueFilePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QByteArray data;
    QString error;
    const Value root
        = platform::readFile(path, &data, &error) ? platform::PropertyList::read(data, &error) : Value();
    if (!root.isDictionary()) {
        TS_LOG_ERROR(QStringLiteral("Failed reading issue-reports plist from disk. Error: %1").arg(error));
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    for (const Value& form : root.value(QStringLiteral("issueReports")).elements()) {
        if (!form.isDictionary())
            continue;
        auto report = TSIssueReport::createWithDictionary(form);
        // Objects read from disk are new each time, so tokens are compared and not pointers. With
        // reports A and B in memory and A, B and C in the file, only C is added.
        const bool known = std::any_of(queue_.begin(), queue_.end(),
            [&](const auto& queued) { return queued->fileToken == report->fileToken; });
        if (known)
            continue;
        // Only a screenshot in the queue's own folder is read back.
        const QFileInfo shot(report->persistentScreenShotPath);
        // A path outside the folder is cleared as well as not loaded, because the file at that
        // path is deleted once the report is sent or discarded.
        if (!report->persistentScreenShotPath.isEmpty() && shot.absolutePath() == folder)
            report->setScreenshot(platform::Image::createWithContentsOfFile(shot.absoluteFilePath()));
        else
            report->persistentScreenShotPath.clear();
        queue_.push_back(report);
    }
}

// Also serves for a retry: a report that is already queued keeps its place and is not added twice.
// The call goes straight to the upload, without asking whether the tracker's configuration has
// changed since the last refusal.
void TSIssueReportService::saveNewIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    TS_ASSERT_MAIN_THREAD();
    if (!report)
        return;
    if (std::find(queue_.begin(), queue_.end(), report) == queue_.end())
        queue_.push_back(report);
    const auto defaults = issueReportDefaults();
    // With no user name stored, the flag of an earlier fruitless lookup is cleared so that this
    // report triggers a new one.
    if (defaults->stringForKey(QStringLiteral("JIRAUsername")).isEmpty()) {
        defaults->setBool(QStringLiteral("JIRAUsernameCheckComplete"), false);
        (void)defaults->synchronize();
    }
    // Saving comes before uploading, so the report is already on disk when the first request
    // starts.
    writeOutIssueReportsToDisk();
    beginUploadingNextIssueReportOrAttachments();
}

void TSIssueReportService::discardIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    if (!report)
        return;
    // If this report is the one being sent, its request is cancelled and forgotten first; an
    // answer that still arrives no longer matches currentRequest_ and cannot touch the removed
    // report.
    if (issueReportBeingUploaded_ == report) {
        if (currentRequest_)
            currentRequest_->cancel();
        currentRequest_.reset();
        issueReportBeingUploaded_.reset();
    }
    std::erase(queue_, report);
    // The picture has to be removed here, because rewriting the queue drops the report's form but
    // not its separate file.
    if (!report->persistentScreenShotPath.isEmpty())
        QFile::remove(report->persistentScreenShotPath);
    writeOutIssueReportsToDisk();
}

// The interrupted report stays in the queue at its place. Its metadataUploaded flag is saved with
// it, so a later resume repeats only the stage that was cut off.
void TSIssueReportService::pauseUploadingIssueReportsAndSaveToDisk()
{
    if (currentRequest_)
        currentRequest_->cancel();
    currentRequest_.reset();
    issueReportBeingUploaded_.reset();
    writeOutIssueReportsToDisk();
}

void TSIssueReportService::resumeUploadingIssueReports()
{
    readInPersistentIssueReportsFromDisk();
    // Without this check, each change of the network or return to the foreground would run into
    // the same refusal and report a failure again.
    if (isWaitingForTrackerConfiguration())
        return;
    beginUploadingNextIssueReportOrAttachments();
}

// The stamp is compared with the present configuration, so waiting ends by itself when the
// configuration differs. An empty stamp means that no request has been refused for lack of
// configuration.
bool TSIssueReportService::isWaitingForTrackerConfiguration() const
{
    return !unconfiguredStamp_.isEmpty() && unconfiguredStamp_ == TSJIRAService::configurationStamp();
}

void TSIssueReportService::trackerConfigurationMayHaveChanged()
{
    // Setting notifications also arrive for changes that have nothing to do with the tracker.
    // Those leave the stamp equal, and the wait goes on.
    if (unconfiguredStamp_.isEmpty() || isWaitingForTrackerConfiguration())
        return;
    unconfiguredStamp_.clear();
    if (!isUploadingIssueReport())
        beginUploadingNextIssueReportOrAttachments();
}

// Takes one step for the report at the front. A new report passes through here up to three times:
// for the user name lookup, for the issue and for the attachments. Each time the stage is worked
// out again from the stored flags, so it makes no difference whether the call comes from a
// finished request, a notification or a restart.
void TSIssueReportService::beginUploadingNextIssueReportOrAttachments()
{
    TS_ASSERT_MAIN_THREAD();
    // A request in flight blocks a second one, so calling this at any moment is harmless; the
    // queue moves on when that request ends.
    if (currentRequest_ || !isReachable())
        return;
    if (queue_.empty()) {
        issueReportBeingUploaded_.reset();
        return;
    }
    const auto report = queue_.front();
    issueReportBeingUploaded_ = report;
    const auto defaults = issueReportDefaults();
    // Read again at each step, so a name found by the lookup just before reaches the report, as
    // does one changed since the report was saved.
    report->reporterUserName = defaults->stringForKey(QStringLiteral("JIRAUsername"));
    if (!defaults->boolForKey(QStringLiteral("JIRAUsernameCheckComplete"))) {
        requestJIRAUsername(report);
        return;
    }
    if (report->metadataUploaded())
        sendPOSTAttachmentsForIssueReport(report);
    else
        sendPOSTMetadataForIssueReport(report);
}

// Removes a tag after a plus sign, because the tracker is searched for the plain address:
// name+tag@host becomes name@host, and so does name+a+b@host. An address without a plus sign does
// not match and is returned unchanged.
QString TSIssueReportService::addressWithoutSubaddress(const QString& address)
{
    static const QRegularExpression subaddress(QStringLiteral("^([^+@]*)\\+[^@]*(@.*)$"));
    QString plain = address;
    plain.replace(subaddress, QStringLiteral("\\1\\2"));
    return plain;
}

// Starts a request and calls done at most once, and only while that request is still the current
// one. A null request must be handled by the caller beforehand.
void TSIssueReportService::startRequest(
    const std::shared_ptr<TSJSONRequest>& request, std::function<void(TSJSONRequest&, bool ok)> done)
{
    // Set before begin(), because the completion block compares against it; an answer that came at
    // once would otherwise be ignored.
    currentRequest_ = request;
    std::weak_ptr<TSIssueReportService> weak = weakFrom(this);
    const auto finish = [weak, done](bool ok) {
        return [weak, done, ok](const TSHTTPRequest::Pointer& ended) {
            const auto self = weak.lock();
            auto* json = dynamic_cast<TSJSONRequest*>(ended.get());
            // Cancelling, pausing and discarding reset currentRequest_, so an answer from a
            // request given up there stops here and does not disturb one started since.
            if (!self || !json || self->currentRequest_.get() != json)
                return;
            // The extra pointer keeps the request alive while done reads its result. The member is
            // cleared before the call because done usually starts the next request, which a set
            // currentRequest_ would block.
            auto keep = self->currentRequest_;
            self->currentRequest_.reset();
            // A request that completed with an error status is passed on as not ok, so callers
            // have one flag to test.
            done(*json, ok && !json->hasErrorStatusCode());
        };
    };
    request->setDidFinishBlock(finish(true));
    request->setDidFailBlock(finish(false));
    request->begin();
}

// Looks up the tester's tracker name by mail address before the first issue is sent, so that the
// issue can name its reporter. A failed lookup does not hold the report back: the flag is set all
// the same, and the issue then goes out without a new name.
void TSIssueReportService::requestJIRAUsername(const std::shared_ptr<TSIssueReport>& report)
{
    const QString address = addressWithoutSubaddress(report->reporterEmailAddress());
    const auto request = TSJIRAService::jiraRequestWithEndpoint(
        QStringLiteral("user/search?username=%1")
            .arg(platform::percentEncoded(address, platform::URLCharacterSet::queryItem())),
        QStringLiteral("GET"));
    if (!request) {
        uploadFailedUnconfigured(report);
        return;
    }
    startRequest(request, [weak = weakFrom(this)](TSJSONRequest& ended, bool ok) {
        const auto self = weak.lock();
        if (!self)
            return;
        Value result = ended.result();
        // The search answers with a list, and its first entry is taken. An answer that is already
        // a single object is used as it is.
        if (result.isArray())
            result = result.at(0);
        const QString name
            = ok && result.isDictionary() ? result.value(QStringLiteral("name")).toString() : QString();
        const auto defaults = issueReportDefaults();
        // An empty result leaves a name that is already stored untouched.
        if (!name.isEmpty())
            defaults->setObject(QStringLiteral("JIRAUsername"), Value(name));
        // The lookup counts as done for this address even when it found nobody.
        defaults->setBool(QStringLiteral("JIRAUsernameCheckComplete"), true);
        (void)defaults->synchronize();
        // The hub now finds the flag set and goes on to the issue itself. It takes whichever
        // report is at the front by then.
        self->beginUploadingNextIssueReportOrAttachments();
    });
}

// Builds the issue's JSON from the report. The parameter is not const because reading the
// reporter's address may fill it in on first use.
QByteArray TSIssueReportService::JSONPOSTDataForIssueReport(TSIssueReport& report)
{
    std::int32_t type = report.type();
    std::int32_t priority = report.priority();
    // A critical bug is a bug of the highest priority to the tracker; the report keeps its choice.
    if (type == TSIssueReport::kTypeCriticalBug) {
        // Works on local copies: a report of type 99 with priority 6 is sent as type 1 with
        // priority 2, while the report still says 99 and 6.
        type = TSIssueReport::kTypeBug;
        priority = 2;
    }
    platform::Value::Dictionary fields;
    issueReportIdValue(fields, QStringLiteral("issuetype"), type);
    issueReportIdValue(fields, QStringLiteral("priority"), priority);
    if (report.projectKey().isEmpty()) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to create an issue without a project key!"));
    } else {
        platform::Value::Dictionary project;
        project.set(QStringLiteral("key"), Value(report.projectKey()));
        fields.set(QStringLiteral("project"), project.build());
    }
    fields.set(QStringLiteral("summary"),
        Value(report.summary.isEmpty() ? QStringLiteral("Reporter left summary blank.") : report.summary));
    // The name is left out when it is unknown, as after a lookup that found nobody.
    if (!report.reporterUserName.isEmpty()) {
        platform::Value::Dictionary reporter;
        reporter.set(QStringLiteral("name"), Value(report.reporterUserName));
        fields.set(QStringLiteral("reporter"), reporter.build());
    }
    fields.set(QStringLiteral("customfield_10531"), Value(ts_deviceVersion()));
    fields.set(QStringLiteral("customfield_10533"), Value(ts_systemVersion()));
    fields.set(QStringLiteral("customfield_10530"), Value(versionString()));
    issueReportKnown(fields, QStringLiteral("customfield_10536"), gitCommitHash());
    fields.set(QStringLiteral("customfield_10532"), Value(report.localeIdentifier));
    issueReportKnown(fields, QStringLiteral("customfield_10534"), report.partnerID);
    issueReportKnown(fields, QStringLiteral("customfield_10535"), report.reporterEmailAddress());
    issueReportIdValue(fields, QStringLiteral("customfield_10537"), report.reproducibility());
    issueReportKnown(fields, QStringLiteral("customfield_10538"), report.feedID);
    issueReportKnown(fields, QStringLiteral("customfield_10539"), report.articleURLString);
    issueReportKnown(fields, QStringLiteral("customfield_11030"), report.sourceURLString);
    issueReportKnown(fields, QStringLiteral("description"), report.reportDescription);
    platform::Value::Dictionary body;
    body.set(QStringLiteral("fields"), fields.build());
    return ts_jsonData(body.build());
}

namespace {

// One describer is shared by all services and created on first use, so it can be set before any
// service exists.
TSIssueReportService::AudioPlaybackStateDescriber& issueReportAudioDescriber()
{
    static TSIssueReportService::AudioPlaybackStateDescriber describer;
    return describer;
}

} // namespace

void TSIssueReportService::setAudioPlaybackStateDescriber(AudioPlaybackStateDescriber describer)
{
    issueReportAudioDescriber() = std::move(describer);
}

// Builds the multipart body anew for each attempt. The texts come from the report as it was made,
// but the audio state is asked for now, so it describes the moment of upload and not the moment of
// the report.
QByteArray TSIssueReportService::attachmentsBodyForIssueReport(TSIssueReport& report)
{
    QByteArray body;
    const QString file = QStringLiteral("file");
    const auto part = [&](const QString& name, const QString& type, const QString& text) {
        ts_appendHTTPPostBodyFileData(body, text.toUtf8(), name, type, file);
    };
    // An empty text adds no part here, whereas the configuration, settings and window texts below
    // are added even when empty.
    if (!report.itemDescription.isEmpty())
        part(QStringLiteral("selectedItem.json"), QStringLiteral("application/json"), report.itemDescription);
    if (!report.feedDescription.isEmpty())
        part(QStringLiteral("selectedFeed.json"), QStringLiteral("text/plain"), report.feedDescription);
    if (!report.notificationsFeedDescription.isEmpty())
        part(QStringLiteral("notificationsFeed.json"), QStringLiteral("text/plain"),
            report.notificationsFeedDescription);
    if (!report.contentGuideJSON.isEmpty())
        part(
            QStringLiteral("contentGuide.json"), QStringLiteral("application/json"), report.contentGuideJSON);
    part(QStringLiteral("config.txt"), QStringLiteral("text/plain"), report.configurationDescription);
    part(QStringLiteral("userDefaults.txt"), QStringLiteral("text/plain"), report.userDefaultsDescription);
    part(QStringLiteral("windowDescriptions.txt"), QStringLiteral("text/plain"),
        report.windowRecursiveDescription);
    // The first test covers the case where no describer was set, since calling an empty function
    // object would throw.
    if (const auto& describe = issueReportAudioDescriber()) {
        if (const QString audio = describe(); !audio.isEmpty())
            part(QStringLiteral("audioPlaybackState.json"), QStringLiteral("text/plain"), audio);
    }
    // From here on only null leaves a part out; a log that was gathered but is empty is still
    // attached.
    if (!report.hintUsageDescription.isNull())
        part(QStringLiteral("hintUsage.json"), QStringLiteral("text/plain"), report.hintUsageDescription);
    if (!report.recentLog.isNull())
        part(QStringLiteral("recentLog.txt"), QStringLiteral("text/plain"), report.recentLog);
    if (!report.backendRequestLog.isNull())
        part(QStringLiteral("backendRequests.json"), QStringLiteral("text/plain"), report.backendRequestLog);
    if (!report.otherRequestLog.isNull())
        part(QStringLiteral("otherRequests.json"), QStringLiteral("text/plain"), report.otherRequestLog);
    // Half quality keeps the upload smaller than the copy on disk, which is written at 1.0.
    ts_appendHTTPPostBodyFileData(body, issueReportJPEG(report.screenshot(), 0.5f),
        QStringLiteral("screenimage.jpg"), QStringLiteral("image/jpeg"), file);
    // Ends the multipart body, so new parts have to be added above this call.
    ts_finalizeHTTPBody(body);
    return body;
}

void TSIssueReportService::sendPOSTMetadataForIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    const auto request
        = TSJIRAService::jiraRequestWithEndpoint(QStringLiteral("issue"), QStringLiteral("POST"));
    if (!request) {
        uploadFailedUnconfigured(report);
        return;
    }
    request->setValueForHTTPHeaderField(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request->setPostBodyData(JSONPOSTDataForIssueReport(*report));
    // The block holds the report strongly and the service weakly: the report can still be updated
    // if it has left the queue, while the service is free to go away.
    startRequest(request, [weak = weakFrom(this), report](TSJSONRequest& ended, bool ok) {
        const auto self = weak.lock();
        if (!self)
            return;
        const Value result = ended.result();
        // Only an object naming the new issue, without errors, is a created issue.
        const QString key
            = result.isDictionary() ? result.value(QStringLiteral("key")).toString() : QString();
        const QString id = result.isDictionary() ? result.value(QStringLiteral("id")).toString() : QString();
        // A good status alone is not enough. The key is checked because the attachments' endpoint
        // is built from it, and an answer without a usable id or key is handled as a failure.
        if (!ok || !result.isDictionary() || result.contains(QStringLiteral("errors")) || id.isEmpty()
            || !TSJIRAService::isValidIssueKey(key)) {
            TS_LOG_ERROR(QStringLiteral("failed: \nstatusCode: %1 \n %2")
                             .arg(ended.statusCode())
                             .arg(result.debugDescription()));
            self->uploadFailed(report, QStringLiteral("JIRA Request Error"));
            return;
        }
        // These fields must be set before the queue is written and the next step begins: the flag
        // is what makes the hub choose attachments instead of creating the issue a second time.
        report->setMetadataUploaded(true);
        report->remoteID = id;
        report->remoteKey = key;
        report->issueJIRAURLString = TSJIRAService::browseURLString(key);
        // A restart from here sends only the attachments.
        self->writeOutIssueReportsToDisk();
        self->beginUploadingNextIssueReportOrAttachments();
    });
}

void TSIssueReportService::sendPOSTAttachmentsForIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    // The key may come from a queue file of an earlier run, so it is checked again before it
    // becomes part of the endpoint.
    if (!TSJIRAService::isValidIssueKey(report->remoteKey)) {
        uploadFailed(report, QStringLiteral("the report names no issue"));
        return;
    }
    const auto request = TSJIRAService::jiraRequestWithEndpoint(
        QStringLiteral("issue/%1/attachments").arg(report->remoteKey), QStringLiteral("POST"));
    if (!request) {
        uploadFailedUnconfigured(report);
        return;
    }
    // The boundary named here has to be the one the body was built with, or the tracker cannot
    // split the parts.
    request->setValueForHTTPHeaderField(
        QStringLiteral("multipart/form-data; boundary=\"%1\"").arg(kTSHTTPPostBodyBoundary),
        QStringLiteral("Content-Type"));
    // JIRA turns down attachment posts without this header, as its guard against cross-site
    // requests.
    request->setValueForHTTPHeaderField(QStringLiteral("nocheck"), QStringLiteral("X-Atlassian-Token"));
    request->setPostBodyData(attachmentsBodyForIssueReport(*report));
    startRequest(request, [weak = weakFrom(this), report](TSJSONRequest& ended, bool ok) {
        const auto self = weak.lock();
        if (!self)
            return;
        // The tracker answers the list of the attachments it took.
        if (!ok || !ended.result().isArray()) {
            TS_LOG_ERROR(QStringLiteral("response: %1, statusCode: %2")
                             .arg(QStringLiteral("attachments"))
                             .arg(ended.statusCode()));
            self->uploadFailed(report, QStringLiteral("the attachments were not taken"));
            return;
        }
        self->uploadSucceeded(report);
    });
}

void TSIssueReportService::uploadFailedUnconfigured(const std::shared_ptr<TSIssueReport>& report)
{
    // A request is refused only for want of the configuration (or for an address off the tracker,
    // which a change of the configuration mends too).
    unconfiguredStamp_ = TSJIRAService::configurationStamp();
    // The stamp is taken before the common failure path, so the wait is already in force when the
    // delegate hears of the failure.
    uploadFailed(report, QStringLiteral("the issue tracker is not configured"));
}

// Ends the attempt without starting another, so a tracker that is down is not asked in a tight
// loop. The next try comes from a notification, a newly saved report or a changed configuration.
void TSIssueReportService::uploadFailed(const std::shared_ptr<TSIssueReport>& report, const QString& why)
{
    TS_LOG_ERROR(QStringLiteral("Issue report upload failed: %1").arg(why));
    // The delegate may drop its last reference to the service during the call below; this pointer
    // keeps the object alive until the method returns.
    auto self = sharedFrom(this);
    currentRequest_.reset();
    issueReportBeingUploaded_.reset();
    // The report stays queued (behind the others, so one the tracker refuses does not hold them up)
    // and on disk, for the next attempt or the tester's retry.
    const auto it = std::find(queue_.begin(), queue_.end(), report);
    // With A, B and C queued and A refused, the order becomes B, C, A. A report that was discarded
    // meanwhile is not found and is not put back.
    if (it != queue_.end()) {
        queue_.erase(it);
        queue_.push_back(report);
    }
    writeOutIssueReportsToDisk();
    if (const auto d = delegate())
        d->issueReportServiceDidFailPostingIssueReport(*this, report);
}

// Runs once the attachments are accepted, which is the last stage. The report leaves the queue and
// the disk before the delegate is told, so the delegate sees the queue without it.
void TSIssueReportService::uploadSucceeded(const std::shared_ptr<TSIssueReport>& report)
{
    auto self = sharedFrom(this);
    issueReportBeingUploaded_.reset();
    std::erase(queue_, report);
    if (!report->persistentScreenShotPath.isEmpty())
        QFile::remove(report->persistentScreenShotPath);
    // Cleared after the file is deleted, so the report object no longer points to a picture that
    // is gone.
    report->persistentScreenShotPath.clear();
    writeOutIssueReportsToDisk();
    if (const auto d = delegate())
        d->issueReportServiceDidFinishPostingIssueReport(*this, report);
    // Unlike a failure, a success goes straight on to the next report, so a backlog is sent one
    // report after another.
    if (!queue_.empty())
        beginUploadingNextIssueReportOrAttachments();
}
