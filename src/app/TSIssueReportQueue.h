#pragma once

#include "platform/base/Object.h"

#include <memory>
#include <vector>

class TSIssueReport;
class TSItem;
class TSRootFlowHost;

// Problem reports about items: the form, the upload and its outcome. A report leaves the queue only
// when the tracker took it or the person discarded it, so a failed upload is never lost: it can be
// retried at once, and reports kept while offline go out when the network returns. Main thread.
class TSIssueReportQueue : public platform::Object {
public:
    explicit TSIssueReportQueue(TSRootFlowHost& host);
    QString className() const override { return QStringLiteral("TSIssueReportQueue"); }

    void presentIssueReportForItem(const std::shared_ptr<TSItem>& item, bool selected);
    bool isShowingIssueReportForm() const { return formShown_; }
    // Takes the form away; answers whether there was one (the root's escape step).
    bool dismissIssueReportViewController();

    // The form's results.
    void issueReportViewControllerDidCancel();
    void issueReportViewControllerDidFinishComposingIssueReport(const std::shared_ptr<TSIssueReport>& report);

    // Uploads the report now, under the form's progress overlay.
    void trySavingIssueReport(const std::shared_ptr<TSIssueReport>& report);
    // Keeps the report until the network returns.
    void saveNewIssueReport(const std::shared_ptr<TSIssueReport>& report);
    // The network came back: the kept reports go out.
    void networkDidBecomeReachable();
    const std::vector<std::shared_ptr<TSIssueReport>>& queuedReports() const { return queued_; }

private:
    void upload(const std::shared_ptr<TSIssueReport>& report);
    void uploadFinished(const std::shared_ptr<TSIssueReport>& report, bool success, const QString& remoteKey);
    void discard(const std::shared_ptr<TSIssueReport>& report);

    TSRootFlowHost& host_;
    std::vector<std::shared_ptr<TSIssueReport>> queued_;
    std::vector<std::shared_ptr<TSIssueReport>> uploading_;
    bool formShown_ = false;
};
