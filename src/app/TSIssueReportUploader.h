#pragma once

#include "app/TSIssueReportUploading.h"
#include "settings/TSIssueReportService.h"

#include <map>

// The process's uploader: the settings' issue-report service with its disk queue and tracker
// requests, answering each upload's completion when the service says how the report ended.
class TSIssueReportUploader : public TSIssueReportUploading,
                              public TSIssueReportServiceDelegate,
                              public std::enable_shared_from_this<TSIssueReportUploader> {
public:
    static std::shared_ptr<TSIssueReportUploader> create();

    const std::shared_ptr<TSIssueReportService>& service() const { return service_; }

    void uploadIssueReport(const std::shared_ptr<TSIssueReport>& report, Completion completion) override;
    void keepIssueReport(const std::shared_ptr<TSIssueReport>& report) override;
    void discardIssueReport(const std::shared_ptr<TSIssueReport>& report) override;
    void issueReportServiceDidFinishPostingIssueReport(
        TSIssueReportService& service, const std::shared_ptr<TSIssueReport>& report) override;
    void issueReportServiceDidFailPostingIssueReport(
        TSIssueReportService& service, const std::shared_ptr<TSIssueReport>& report) override;

private:
    void answer(const std::shared_ptr<TSIssueReport>& report, bool success);

    std::shared_ptr<TSIssueReportService> service_;
    std::map<std::shared_ptr<TSIssueReport>, Completion> completions_;
};
