/*
 * Drives the queue of issue reports through a host whose uploads, alerts and reachability the
 * tests control. A report handed to the queue starts an upload on the host; the test answers that
 * upload, and the queue reacts with an alert whose buttons decide what comes next. A report stays
 * queued until an upload succeeds or the person discards it. Without a network it waits there and
 * goes out when the queue hears that the network is back.
 */
#include "RootFlowTestSupport.h"

#include "app/TSIssueReportQueue.h"
#include "settings/TSIssueReport.h"

#include "foundation/TSStringManager.h"

#include "platform/base/Logger.h"
#include "platform/device/MailComposer.h"
#include "platform/device/MemoryPasteboard.h"
#include "platform/device/Pasteboard.h"
#include "platform/device/RecordingMailComposer.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class IssueReportQueueTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        platform::MailComposer::setShared(mail);
    }
    void TearDown() override
    {
        platform::MailComposer::setShared(nullptr);
        RootFlowTest::TearDown();
    }
    // Answers the oldest open upload, as the uploader would at its end. On success the key names
    // the new issue and turns up as the title of the alert.
    void answerUpload(bool success, const QString& key = QStringLiteral("BUG-1"))
    {
        auto& uploads = host.uploader->uploads;
        ASSERT_FALSE(uploads.empty());
        // The upload is moved out and erased before its completion runs, since the completion may
        // start another upload and so change the list that the entry came from.
        auto upload = std::move(uploads.front());
        uploads.erase(uploads.begin());
        upload.completion(success, key);
    }
    std::shared_ptr<TSIssueReport> report()
    {
        return TSIssueReport::issueReportWithItem(
            post(QStringLiteral("1")), false, host.feed, nullptr, QString());
    }

    // Members of the base class are constructed first, so host exists by the time the queue is
    // made from it.
    std::shared_ptr<TSIssueReportQueue> queue = std::make_shared<TSIssueReportQueue>(host);
    std::shared_ptr<platform::RecordingMailComposer> mail
        = std::make_shared<platform::RecordingMailComposer>();
};

TEST_F(IssueReportQueueTest, AFailedUploadStaysQueuedUntilSentOrDiscarded)
{
    queue->presentIssueReportForItem(post(QStringLiteral("1")), true);
    const auto first = report();
    queue->issueReportViewControllerDidFinishComposingIssueReport(first);
    answerUpload(false);
    EXPECT_TRUE(queue->isShowingIssueReportForm()) << "the form stays for another try";
    ASSERT_EQ(queue->queuedReports().size(), 1u);
    ASSERT_EQ(host.alerts.size(), 1u);

    // Retrying must send the very same report object again and not a copy.
    host.answerAlert(TSLocString(QStringLiteral("ISSUE_UPLOAD_RETRY")));
    ASSERT_EQ(host.uploader->uploads.size(), 1u);
    EXPECT_EQ(host.uploader->uploads[0].report, first);
    answerUpload(false);
    // Cancelling the alert after a failed upload drops the report, whereas retrying keeps it
    // queued.
    host.cancelAlert();
    EXPECT_TRUE(queue->queuedReports().empty()) << "discarded";

    const auto second = report();
    // Goes straight to the queue, with no form finishing first. The outcome is the same: success
    // empties the queue and closes the form opened at the start.
    queue->trySavingIssueReport(second);
    answerUpload(true);
    EXPECT_TRUE(queue->queuedReports().empty());
    EXPECT_FALSE(queue->isShowingIssueReportForm());
    EXPECT_EQ(host.alerts.back().title, QStringLiteral("BUG-1"));
    EXPECT_EQ(host.alerts.back().message, TSLocString(QStringLiteral("ISSUE_UPLOADED")));
}

TEST_F(IssueReportQueueTest, AReportMadeOfflineGoesOutWhenTheNetworkReturns)
{
    host.reachable = false;
    queue->presentIssueReportForItem(post(QStringLiteral("1")), false);
    queue->issueReportViewControllerDidFinishComposingIssueReport(report());
    EXPECT_FALSE(queue->isShowingIssueReportForm()) << "the form goes at once";
    // With no network an upload is not even tried, so there is no failure alert to answer.
    EXPECT_TRUE(host.uploader->uploads.empty());
    EXPECT_EQ(queue->queuedReports().size(), 1u);

    host.reachable = true;
    queue->networkDidBecomeReachable();
    // The second call comes while the first upload is still unanswered and must not start another
    // one for the same report.
    queue->networkDidBecomeReachable();
    ASSERT_EQ(host.uploader->uploads.size(), 1u) << "one upload at a time per report";
    answerUpload(true, QStringLiteral("BUG-2"));
    // A report that had to wait gets a message of its own, not the one for a report sent at once.
    EXPECT_EQ(host.alerts.back().message, TSLocString(QStringLiteral("ISSUE_UPLOAD_AFTER_OFFLINE_MODE")));
    EXPECT_TRUE(queue->queuedReports().empty());
}

TEST_F(IssueReportQueueTest, TheUploadedAlertOffersMailOnlyWhenMailCanBeSent)
{
    auto pasteboard = std::make_shared<platform::MemoryPasteboard>();
    platform::Pasteboard::setShared(pasteboard);
    for (const bool canMail : { true, false }) {
        SCOPED_TRACE(canMail);
        mail->setCanSendMail(canMail);
        auto uploaded = report();
        uploaded->summary = QStringLiteral("Broken image");
        uploaded->issueJIRAURLString = QStringLiteral("https://tracker.example/BUG-1");
        queue->trySavingIssueReport(uploaded);
        answerUpload(true);
        // The extra button is the one for mail. The loop ends with mail off, so the copied link
        // below is checked in the state where mail is not offered.
        EXPECT_EQ(host.alerts.back().otherButtons.size(), canMail ? 2 : 1);
    }
    host.answerAlert(TSLocString(QStringLiteral("COPY_LINK_BUTTON")));
    // The copied text is the issue's address, a dash and the summary.
    EXPECT_EQ(pasteboard->string(), QStringLiteral("https://tracker.example/BUG-1 - Broken image"));
    platform::Pasteboard::setShared(nullptr);
}

TEST_F(IssueReportQueueTest, OneFormAtATime)
{
    queue->presentIssueReportForItem(nullptr, false);
    {
        // Asking for a second form is logged as an error and is not an assertion, hence the 0 here
        // and the count of 1 below.
        testsupport::ExpectAssertions log(0);
        queue->presentIssueReportForItem(nullptr, false);
        EXPECT_EQ(log.count(platform::LogFlagError, QStringLiteral("while already shown")), 1);
    }
    EXPECT_EQ(host.calls.count(QStringLiteral("issueForm")), 1);
    // The result tells whether there was a form to dismiss, so the same call gives false the
    // second time.
    EXPECT_TRUE(queue->dismissIssueReportViewController());
    EXPECT_FALSE(queue->dismissIssueReportViewController());
}

} // namespace
