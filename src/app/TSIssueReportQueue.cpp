/*
 * Takes a problem report from the form to the uploader and handles the outcome. A finished report
 * is either uploaded under a progress display or, without a network, queued and handed to the
 * uploader to keep. One list holds the reports not yet settled and a second those now in flight,
 * so a report can wait in the first while the second stops it from being sent twice. Each upload
 * ends in uploadFinished, which offers a retry on failure and closes the form on success. The host
 * is held by reference and must outlive the queue.
 */
#include "app/TSIssueReportQueue.h"

#include "app/TSIssueReportUploading.h"
#include "app/TSRootFlowHost.h"

#include "foundation/TSStringManager.h"
#include "settings/TSIssueReport.h"
#include "settings/TSRecentLog.h"
#include "social/TSEmailController.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/MailComposer.h"
#include "platform/device/Pasteboard.h"

#include <algorithm>

namespace {

// The tail of the log a report carries.
constexpr std::uint32_t kIssueReportRecentLogLength = 10240;

// Compares pointers, so two reports with the same content count as different ones.
bool contains(
    const std::vector<std::shared_ptr<TSIssueReport>>& list, const std::shared_ptr<TSIssueReport>& report)
{
    return std::find(list.begin(), list.end(), report) != list.end();
}

} // namespace

TSIssueReportQueue::TSIssueReportQueue(TSRootFlowHost& host)
    : host_(host)
{
}

void TSIssueReportQueue::presentIssueReportForItem(const std::shared_ptr<TSItem>& item, bool selected)
{
    TS_ASSERT_MAIN_THREAD();
    if (formShown_) {
        TS_LOG_ERROR(QStringLiteral("Tried to present issue report view controller while already shown."));
        return;
    }
    // The selected feed, the screen image and the last 10240 of log length are gathered now,
    // before the form is put up, so they describe the moment of the request.
    formShown_ = true;
    host_.presentIssueReportForm(TSIssueReport::issueReportWithItem(item, selected, host_.selectedFeed(),
        host_.shareByEmailImageForCurrentScreen(), TSRecentLogWithMaxLength(kIssueReportRecentLogLength)));
}

bool TSIssueReportQueue::dismissIssueReportViewController()
{
    if (!formShown_)
        return false;
    host_.dismissNestedModalViewControllerAnimated(true);
    // Clearing the flag lets the next report be presented; while it stays set,
    // presentIssueReportForItem refuses.
    formShown_ = false;
    return true;
}

void TSIssueReportQueue::issueReportViewControllerDidCancel()
{
    dismissIssueReportViewController();
}

void TSIssueReportQueue::issueReportViewControllerDidFinishComposingIssueReport(
    const std::shared_ptr<TSIssueReport>& report)
{
    if (!report)
        return;
    // When online, the form stays up during the upload and uploadFinished takes it away on
    // success, so a failure leaves it in place. When offline, there is nothing to wait for and the
    // form goes at once.
    if (host_.isNetworkReachable()) {
        trySavingIssueReport(report);
        return;
    }
    saveNewIssueReport(report);
    dismissIssueReportViewController();
}

void TSIssueReportQueue::trySavingIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    TS_ASSERT_MAIN_THREAD();
    if (!report)
        return;
    // A retry arrives here with the report still queued from the first attempt, so it must not be
    // added again.
    if (!contains(queued_, report))
        queued_.push_back(report);
    host_.startShowingProgress(TSLocString(QStringLiteral("UPLOADING_ISSUE_REPORT")));
    upload(report);
}

void TSIssueReportQueue::saveNewIssueReport(const std::shared_ptr<TSIssueReport>& report)
{
    if (report && !contains(queued_, report))
        queued_.push_back(report);
    // If the network is already there, the report is sent straight away without the progress
    // display.
    if (host_.isNetworkReachable()) {
        upload(report);
        return;
    }
    // Kept on disk at once, so that a report made offline outlives the process.
    if (const auto uploader = host_.issueReportService(); uploader && report)
        uploader->keepIssueReport(report);
}

void TSIssueReportQueue::networkDidBecomeReachable()
{
    // Loops over a copy, because an upload that is answered at once removes its report from
    // queued_ while the loop is running.
    for (const auto& report : std::vector<std::shared_ptr<TSIssueReport>>(queued_))
        upload(report);
}

void TSIssueReportQueue::upload(const std::shared_ptr<TSIssueReport>& report)
{
    const auto uploader = host_.issueReportService();
    // A report already in flight is skipped, so the network returning during an upload does not
    // send it again.
    if (!report || !uploader || contains(uploading_, report))
        return;
    // Recorded before the uploader is called, so that an answer given inside the call finds the
    // entry to remove.
    uploading_.push_back(report);
    uploader->uploadIssueReport(
        report, [weak = weakFrom(this), report](bool success, const QString& remoteKey) {
            if (const auto self = weak.lock())
                self->uploadFinished(report, success, remoteKey);
        });
}

void TSIssueReportQueue::discard(const std::shared_ptr<TSIssueReport>& report)
{
    // The report has to leave both places: this queue, and whatever store the uploader keeps.
    std::erase(queued_, report);
    if (const auto uploader = host_.issueReportService(); uploader && report)
        uploader->discardIssueReport(report);
}

void TSIssueReportQueue::uploadFinished(
    const std::shared_ptr<TSIssueReport>& report, bool success, const QString& remoteKey)
{
    TS_ASSERT_MAIN_THREAD();
    // Removed before the alert is shown, since a retry goes through upload(), which ignores
    // reports still listed as in flight.
    std::erase(uploading_, report);
    host_.stopShowingProgress(QString(), 0);
    if (!success) {
        // The report stays queued: retrying sends it again, and only discarding it lets it go.
        host_.showAlert(TSLocString(QStringLiteral("UPLOADING_ISSUE_REPORT_FAILED_TITLE")),
            TSLocString(QStringLiteral("UPLOADING_ISSUE_REPORT_FAILED_MESSAGE")),
            TSLocString(QStringLiteral("ISSUE_UPLOAD_CANCEL")),
            { TSLocString(QStringLiteral("ISSUE_UPLOAD_RETRY")) },
            [weak = weakFrom(this), report](const QString&, bool cancelled) {
                const auto self = weak.lock();
                if (!self)
                    return;
                if (cancelled)
                    self->discard(report);
                else
                    self->trySavingIssueReport(report);
            });
        return;
    }
    std::erase(queued_, report);
    report->remoteKey = remoteKey;
    const QString copy = TSLocString(QStringLiteral("COPY_LINK_BUTTON"));
    const QString mail = TSLocString(QStringLiteral("ISSUE_UPLOAD_EMAIL"));
    QStringList buttons { copy };
    const auto composer = platform::MailComposer::shared();
    if (composer && composer->canSendMail())
        buttons << mail;
    // Chosen before the form is dismissed, because dismissing clears formShown_. With the form
    // still up the plain text is used; without it, the one for reports sent after being offline.
    const QString message = formShown_ ? TSLocString(QStringLiteral("ISSUE_UPLOADED"))
                                       : TSLocString(QStringLiteral("ISSUE_UPLOAD_AFTER_OFFLINE_MODE"));
    dismissIssueReportViewController();
    host_.showAlert(remoteKey, message, TSLocString(QStringLiteral("ISSUE_UPLOAD_OK")), buttons,
        [report, copy, mail](const QString& title, bool cancelled) {
            if (cancelled)
                return;
            if (title == copy) {
                if (const auto pasteboard = platform::Pasteboard::shared())
                    pasteboard->setString(
                        QStringLiteral("%1 - %2").arg(report->issueJIRAURLString, report->summary));
            } else if (title == mail) {
                const platform::MailMessage message = TSEmailController::shareIssueMailMessage(
                    report->remoteKey, report->summary, report->issueJIRAURLString, report->screenshot());
                if (const auto composer = platform::MailComposer::shared())
                    composer->compose(message, [](platform::MailComposeResult, const platform::ErrorPtr&) {});
            }
        });
}
