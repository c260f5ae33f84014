/*
 * Joins the queue's completion callbacks to a service that reports through a delegate. Each upload
 * stores its completion under the report's pointer, and the delegate calls look it up there to
 * pass on success or failure.
 */
#include "app/TSIssueReportUploader.h"

#include "settings/TSIssueReport.h"

std::shared_ptr<TSIssueReportUploader> TSIssueReportUploader::create()
{
    auto uploader = std::make_shared<TSIssueReportUploader>();
    uploader->service_ = TSIssueReportService::create();
    uploader->service_->setDelegate(std::static_pointer_cast<TSIssueReportServiceDelegate>(uploader));
    return uploader;
}

void TSIssueReportUploader::uploadIssueReport(
    const std::shared_ptr<TSIssueReport>& report, Completion completion)
{
    if (!report)
        return;
    // Stored before the service is called, so an immediate answer finds it; uploading the same
    // report again replaces the earlier completion.
    completions_[report] = std::move(completion);
    service_->saveNewIssueReport(report);
}

void TSIssueReportUploader::keepIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    // No completion is stored, so a later result for this report is dropped quietly by answer().
    service_->saveNewIssueReport(report);
}

void TSIssueReportUploader::discardIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    completions_.erase(report);
    service_->discardIssueReport(report);
}

void TSIssueReportUploader::answer(const std::shared_ptr<TSIssueReport>& report, bool success)
{
    const auto it = completions_.find(report);
    if (it == completions_.end())
        return;
    // The completion is moved out and its entry erased before it runs, so it runs once and may
    // itself start a new upload of the same report.
    Completion completion = std::move(it->second);
    completions_.erase(it);
    if (completion)
        completion(success, report->remoteKey);
}

void TSIssueReportUploader::issueReportServiceDidFinishPostingIssueReport(
    TSIssueReportService&, const std::shared_ptr<TSIssueReport>& report)
{
    answer(report, true);
}

void TSIssueReportUploader::issueReportServiceDidFailPostingIssueReport(
    TSIssueReportService&, const std::shared_ptr<TSIssueReport>& report)
{
    answer(report, false);
}
