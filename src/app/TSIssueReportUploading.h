#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSIssueReport;

// Uploads one issue report to the tracker. The completion runs once, on the main thread: success
// with the tracker's key of the new issue, or failure.
class TSIssueReportUploading {
public:
    using Completion = std::function<void(bool success, const QString& remoteKey)>;

    virtual ~TSIssueReportUploading();

    virtual void uploadIssueReport(const std::shared_ptr<TSIssueReport>& report, Completion completion) = 0;
    // Keeps a report made while offline, so that it outlives the process; an uploader without a
    // store of its own keeps nothing.
    virtual void keepIssueReport(const std::shared_ptr<TSIssueReport>& /*report*/) { }
    // The tester gave the report up: it is not sent and not kept.
    virtual void discardIssueReport(const std::shared_ptr<TSIssueReport>& /*report*/) { }
};
