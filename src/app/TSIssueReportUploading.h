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
};
