/*
 * Builds a report in one step, writing the private fields directly; the summary, key and address
 * stay empty until their setters run.
 */
#include "app/TSIssueReport.h"

std::shared_ptr<TSIssueReport> TSIssueReport::issueReportWithItem(const std::shared_ptr<TSItem>& item,
    bool selected, const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<platform::Image>& screenshot,
    const QString& recentLog)
{
    auto report = std::make_shared<TSIssueReport>();
    report->item_ = item;
    report->selected_ = selected;
    report->feed_ = feed;
    report->screenshot_ = screenshot;
    report->recentLog_ = recentLog;
    return report;
}
