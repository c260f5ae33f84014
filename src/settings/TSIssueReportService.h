#pragma once

#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <functional>
#include <memory>
#include <vector>

class TSIssueReport;
class TSIssueReportService;
class TSJSONRequest;

// Hears how each report's upload ended.
class TSIssueReportServiceDelegate {
public:
    virtual ~TSIssueReportServiceDelegate() = default;
    virtual void issueReportServiceDidFinishPostingIssueReport(
        TSIssueReportService&, const std::shared_ptr<TSIssueReport>&)
    {
    }
    virtual void issueReportServiceDidFailPostingIssueReport(
        TSIssueReportService&, const std::shared_ptr<TSIssueReport>&)
    {
    }
};

// The reports waiting for the issue tracker, and their upload. A report is written to the queue file
// (a private binary property list in Documents/IssueReports, with its screenshot beside it) the
// moment it is queued, so it survives a restart without a connection; the file always mirrors the
// queue, and the service reads it back before it writes, so no save loses an earlier one. A report
// leaves the queue only when the tracker took it (or the tester discards it): a failed upload keeps
// it for the next attempt. Each report costs a lookup of the reporter's tracker name (once per
// address), the issue's creation and one request with its attachments. Main thread.
class TSIssueReportService : public platform::Object {
public:
    static std::shared_ptr<TSIssueReportService> create();
    ~TSIssueReportService() override;
    QString className() const override { return QStringLiteral("TSIssueReportService"); }

    std::shared_ptr<TSIssueReportServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSIssueReportServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // Whether the internet can be reached (the reachability monitor unless a test says otherwise).
    void setReachabilityCheck(std::function<bool()> check) { reachable_ = std::move(check); }

    const std::vector<std::shared_ptr<TSIssueReport>>& issueReportsToUpload() const { return queue_; }
    bool isUploadingIssueReport() const { return currentRequest_ != nullptr; }

    // Queues the report (once) and starts uploading.
    void saveNewIssueReport(const std::shared_ptr<TSIssueReport>& report);
    // Takes the report out of the queue and its files off the disk.
    void discardIssueReport(const std::shared_ptr<TSIssueReport>& report);
    // Stops the upload in flight without a word and keeps everything on disk.
    void pauseUploadingIssueReportsAndSaveToDisk();
    // Picks the queue up again (on becoming active and when the internet comes back); it stays put
    // while the tracker is unconfigured as it was at the last failure, until the address or the
    // credential changes.
    void resumeUploadingIssueReports();
    void beginUploadingNextIssueReportOrAttachments();
    // Whether the last upload failed for want of the tracker's address or credential, which have not
    // changed since.
    bool isWaitingForTrackerConfiguration() const;

    QString persistentIssueReportsDirectoryPath();
    QString queueFilePath();
    // The create-issue body; it leaves the report as it is (a critical bug is sent as a bug of
    // priority 2).
    static QByteArray JSONPOSTDataForIssueReport(TSIssueReport& report);
    static QByteArray attachmentsBodyForIssueReport(TSIssueReport& report);
    // What the audio player is doing, for the reports' "audioPlaybackState.json" (empty: nothing to
    // attach). The media install it; without it the attachment is left out.
    using AudioPlaybackStateDescriber = std::function<QString()>;
    static void setAudioPlaybackStateDescriber(AudioPlaybackStateDescriber describer);
    // The address without a sub-address ("a+b@c" → "a@c").
    static QString addressWithoutSubaddress(const QString& address);

private:
    TSIssueReportService();
    void attach();
    bool isReachable() const;
    void readInPersistentIssueReportsFromDisk();
    void writeOutIssueReportsToDisk();
    void writeOutScreenshotForIssueReport(TSIssueReport& report);
    void requestJIRAUsername(const std::shared_ptr<TSIssueReport>& report);
    void sendPOSTMetadataForIssueReport(const std::shared_ptr<TSIssueReport>& report);
    void sendPOSTAttachmentsForIssueReport(const std::shared_ptr<TSIssueReport>& report);
    void uploadFailed(const std::shared_ptr<TSIssueReport>& report, const QString& why);
    void uploadFailedUnconfigured(const std::shared_ptr<TSIssueReport>& report);
    void trackerConfigurationMayHaveChanged();
    void uploadSucceeded(const std::shared_ptr<TSIssueReport>& report);
    void startRequest(
        const std::shared_ptr<TSJSONRequest>& request, std::function<void(TSJSONRequest&, bool ok)> done);

    std::weak_ptr<TSIssueReportServiceDelegate> delegate_;
    std::function<bool()> reachable_;
    std::vector<std::shared_ptr<TSIssueReport>> queue_;
    std::shared_ptr<TSIssueReport> issueReportBeingUploaded_;
    std::shared_ptr<TSJSONRequest> currentRequest_;
    QString directory_;
    std::vector<platform::ObservationToken> observations_;
    // The tracker's configuration stamp when an upload last failed for want of it; empty otherwise.
    QString unconfiguredStamp_;
};
