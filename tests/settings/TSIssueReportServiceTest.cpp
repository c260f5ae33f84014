/*
 * Follows issue reports from being saved to being sent, kept for a retry or restored from disk,
 * using a loopback server as the tracker. An upload looks up the reporter's name if none is
 * stored, creates the issue, then posts the attachments to the key it got back. The fixture's
 * handlers read their answers from a shared, locked object, so a test can make one step fail and
 * the next attempt succeed. Results are seen through a recording delegate, the server's request
 * log and the queue file. Plain tests at the end cover the report's dictionary form, redaction and
 * the multipart helpers without a server.
 */
#include "settings/TSIssueReportService.h"
#include "settings/TSHTTPPostBody.h"
#include "settings/TSInternalSettingsViewController.h"
#include "settings/TSIssueReport.h"
#include "settings/TSJIRAService.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "net/TSHTTPRequest.h"
#include "net/TSReachability.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Keychain.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using platform::Value;

namespace {

// One constant for what is stored, what the Authorization header must carry after "Basic ", and
// what must not turn up in the settings.
const QString kIssueServiceCredential = QStringLiteral("dGEsrXLiAwHbV0MclENxe1P=");

// Keeps reports in the order the calls arrive. Tests use the sizes as wait conditions, and these
// add up over attempts: a second failure of the same report makes failed.size() 2.
class IssueServiceRecorder : public TSIssueReportServiceDelegate {
public:
    void issueReportServiceDidFinishPostingIssueReport(
        TSIssueReportService&, const std::shared_ptr<TSIssueReport>& r) override
    {
        finished.push_back(r);
    }
    void issueReportServiceDidFailPostingIssueReport(
        TSIssueReportService&, const std::shared_ptr<TSIssueReport>& r) override
    {
        failed.push_back(r);
    }
    std::vector<std::shared_ptr<TSIssueReport>> finished, failed;
};

class TSIssueReportServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Backed by a file in a temporary folder, and installed before setCredential below, which
        // writes to the shared keychain.
        keychain = std::make_shared<platform::Keychain>(keys.filePath(QStringLiteral("keychain")));
        platform::Keychain::setSharedForTesting(keychain);
        defaults()->setObject(TSJIRAService::kBaseURLKey, Value(server.baseURL() + QStringLiteral("/")));
        // The loopback server speaks plain http; only this setting lets the credential go there.
        defaults()->setBool(TSJIRAService::kAllowLoopbackHTTPKey, true);
        defaults()->setObject(QStringLiteral("JIRAEmailAddress"), Value("pat+bugs@example.com"));
        // With no stored name the upload has to ask the tracker for it. Tests that want to go
        // straight to creating the issue store a name and a finished check themselves.
        defaults()->removeObjectForKey(QStringLiteral("JIRAUsername"));
        ASSERT_TRUE(TSJIRAService::setCredential(kIssueServiceCredential));
        // A service reads the queue folder when it is created, so reports left by an earlier test
        // would show up in this one. This has to run before makeService.
        QDir(QDir(TSDocumentsDirectory()).filePath(QStringLiteral("IssueReports"))).removeRecursively();
    }
    void TearDown() override
    {
        // Cancels what is still running and lets the events drain while the server, recorder and
        // test keychain exist.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        platform::Keychain::setSharedForTesting(nullptr);
        defaults()->removeObjectForKey(TSJIRAService::kBaseURLKey);
        defaults()->removeObjectForKey(TSJIRAService::kAllowLoopbackHTTPKey);
    }
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }

    // The check holds a reference to online, so the caller's variable must outlive the service; a
    // later change to it is seen at the next check.
    std::shared_ptr<TSIssueReportService> makeService(bool& online)
    {
        auto service = TSIssueReportService::create();
        service->setReachabilityCheck([&online] { return online; });
        service->setDelegate(recorder);
        return service;
    }
    // Makes a report with a log and a small screenshot, so that it yields two attachments, but
    // with no content guide text. Each call makes a new object, so two reports with the same item
    // ID are still two reports.
    static std::shared_ptr<TSIssueReport> makeReport(
        const QString& itemID, std::int32_t type = TSIssueReport::kTypeBug)
    {
        auto report = std::make_shared<TSIssueReport>();
        report->setProjectKey(QStringLiteral("IPA"));
        report->setType(type);
        report->itemRemoteID = itemID;
        report->summary = QStringLiteral("Pages stick");
        report->recentLog = QStringLiteral("line\n");
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        report->setScreenshot(platform::Image::create(picture));
        return report;
    }
    // The tracker's answers, which a test may change between uploads.
    struct TrackerAnswers {
        // Handlers run on the server's own threads while the test changes the answers on its
        // thread.
        std::mutex mutex;
        std::string create;
        int attachmentsStatus = 200;
    };
    // Registers the handlers, so call it once per test and use setAnswers for later changes.
    // Attachments are served for IPA-7 alone; a create answer must name that key for the upload to
    // get through.
    void serveTracker(const std::string& createAnswer, int attachmentsStatus = 200)
    {
        setAnswers(createAnswer, attachmentsStatus);
        server.serve("/rest/api/2/user/search", R"([{"name":"pat"}])", "application/json");
        // The handler holds its own shared pointer to the answers, so they last as long as the
        // handler does.
        server.server().Post(
            "/rest/api/2/issue", [answers = answers](const httplib::Request&, httplib::Response& r) {
                std::lock_guard lock(answers->mutex);
                r.set_content(answers->create, "application/json");
            });
        server.server().Post("/rest/api/2/issue/IPA-7/attachments",
            [answers = answers](const httplib::Request&, httplib::Response& r) {
                std::lock_guard lock(answers->mutex);
                r.status = answers->attachmentsStatus;
                r.set_content(
                    answers->attachmentsStatus == 200 ? "[{\"id\":\"1\"}]" : "{}", "application/json");
            });
    }
    void setAnswers(const std::string& createAnswer, int attachmentsStatus)
    {
        // Both values change under one lock, so no handler sees the new status with the old create
        // answer.
        std::lock_guard lock(answers->mutex);
        answers->create = createAnswer;
        answers->attachmentsStatus = attachmentsStatus;
    }
    std::shared_ptr<TrackerAnswers> answers = std::make_shared<TrackerAnswers>();
    // Compares the whole path, without the query: posts to an issue's attachments are not counted
    // as posts to "/rest/api/2/issue".
    std::vector<testsupport::RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<testsupport::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // Repeats the place where the service keeps its queue; the two must agree, or the checks that
    // the file is gone would pass for the wrong reason.
    QString queueFile() const
    {
        return QDir(TSDocumentsDirectory()).filePath(QStringLiteral("IssueReports/issue-reports.plist"));
    }

    QTemporaryDir keys;
    std::shared_ptr<platform::Keychain> keychain;
    testsupport::LoopbackServer server;
    std::shared_ptr<IssueServiceRecorder> recorder = std::make_shared<IssueServiceRecorder>();
};

TEST_F(TSIssueReportServiceTest, UploadsToTheTrackerWithTheCredentialEscapedQueriesAndAllAttachments)
{
    serveTracker(R"({"id":"10","key":"IPA-7"})");
    bool online = true;
    auto service = makeService(online);
    const auto report = makeReport(QStringLiteral("item-1"), TSIssueReport::kTypeCriticalBug);
    service->saveNewIssueReport(report);
    // Waits for either outcome, so a failed upload shows at the next line instead of after a
    // timeout.
    ASSERT_TRUE(
        testsupport::pumpUntil([&] { return !recorder->finished.empty() || !recorder->failed.empty(); }));
    ASSERT_EQ(recorder->finished.size(), 1u);
    EXPECT_TRUE(service->issueReportsToUpload().empty());
    EXPECT_FALSE(QFileInfo::exists(queueFile())) << "a sent report leaves no file behind";

    const auto lookup = requestsTo("/rest/api/2/user/search");
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ(lookup[0].params.find("username")->second, "pat@example.com");
    EXPECT_EQ(lookup[0].header("Authorization"), "Basic " + kIssueServiceCredential.toStdString());
    // The name found by the lookup is stored, which spares the next upload the question.
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("JIRAUsername")), QStringLiteral("pat"));

    const auto create = requestsTo("/rest/api/2/issue");
    ASSERT_EQ(create.size(), 1u);
    const Value fields
        = platform::JSON::parse(QByteArray::fromStdString(create[0].body), platform::JSON::Fragments::Refused)
              .value(QStringLiteral("fields"));
    EXPECT_EQ(fields.value(QStringLiteral("issuetype")).value(QStringLiteral("id")), Value("1"));
    EXPECT_EQ(fields.value(QStringLiteral("priority")).value(QStringLiteral("id")), Value("2"));
    EXPECT_EQ(fields.value(QStringLiteral("reporter")).value(QStringLiteral("name")), Value("pat"));
    EXPECT_EQ(fields.value(QStringLiteral("summary")), Value("Pages stick"));
    // The record keeps the tester's choice; only the body sends it as a bug of priority 2.
    EXPECT_EQ(report->type(), TSIssueReport::kTypeCriticalBug);
    // The address is put together from the configured base and the key in the create answer, not
    // from a link sent by the tracker.
    EXPECT_EQ(report->issueJIRAURLString, server.baseURL() + QStringLiteral("/browse/IPA-7"));

    const auto attachments = requestsTo("/rest/api/2/issue/IPA-7/attachments");
    ASSERT_EQ(attachments.size(), 1u);
    // The tracker's cross-site request check refuses attachment posts that lack this header.
    EXPECT_EQ(attachments[0].header("X-Atlassian-Token"), "nocheck");
    EXPECT_NE(attachments[0].header("Content-Type").find("-----FIELD_BOUNDARY-----"), std::string::npos);
    // The body is built again from the same report, since the function is static and needs no
    // service.
    const QByteArray parts = TSIssueReportService::attachmentsBodyForIssueReport(*report);
    EXPECT_TRUE(parts.contains("filename=\"screenimage.jpg\"\r\nContent-Type: image/jpeg"));
    EXPECT_TRUE(parts.contains("filename=\"recentLog.txt\""));
    EXPECT_FALSE(parts.contains("filename=\"contentGuide.json\"")) << "no content guide text, no part";
    // The closing line is the header's boundary with two dashes put before it and two after, which
    // tells the receiver that no part follows.
    EXPECT_TRUE(parts.endsWith("-------FIELD_BOUNDARY-------\r\n"));
}

TEST_F(TSIssueReportServiceTest, AFailedUploadKeepsTheReportAndARetrySendsWhatIsLeft)
{
    // With the name known and the check marked complete, the requests counted below are just
    // creates and attachments.
    defaults()->setObject(QStringLiteral("JIRAUsername"), Value("pat"));
    defaults()->setBool(QStringLiteral("JIRAUsernameCheckComplete"), true);
    // A create answer that is not an object is no issue.
    serveTracker("[]");
    bool online = true;
    auto service = makeService(online);
    const auto report = makeReport(QStringLiteral("item-2"));
    {
        // Takes in the errors that the failure logs, for this attempt alone.
        testsupport::ExpectAssertions errors;
        service->saveNewIssueReport(report);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !recorder->failed.empty(); }));
    }
    // Still one entry after each retry below: saving a report that is already queued does not add
    // it twice.
    EXPECT_EQ(service->issueReportsToUpload().size(), 1u);
    EXPECT_FALSE(report->metadataUploaded());
    EXPECT_TRUE(QFileInfo::exists(queueFile()));

    // Now the issue is made but the attachments are refused: the report keeps its issue.
    setAnswers(R"({"id":"10","key":"IPA-7"})", 500);
    {
        testsupport::ExpectAssertions errors;
        service->saveNewIssueReport(report);
        ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->failed.size() == 2; }));
    }
    // This flag makes the third attempt skip the create step and go straight to the attachments.
    EXPECT_TRUE(report->metadataUploaded());
    EXPECT_EQ(service->issueReportsToUpload().size(), 1u);

    setAnswers(R"({"id":"10","key":"IPA-7"})", 200);
    service->saveNewIssueReport(report);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->finished.size() == 1; }));
    // Three attempts, two creates: "[]" was refused as an issue, the second made IPA-7, the third
    // made none. Attachments were also posted twice, first answered with 500 and then with 200.
    EXPECT_EQ(requestsTo("/rest/api/2/issue").size(), 2u) << "the retry did not create the issue again";
    EXPECT_EQ(requestsTo("/rest/api/2/issue/IPA-7/attachments").size(), 2u);
}

TEST_F(TSIssueReportServiceTest, ReportsQueuedOfflineArePrivateFilesThatSurviveARestart)
{
    bool online = false;
    auto service = makeService(online);
    // Both reports get the same item ID, with path steps in it, to show that it neither moves a
    // file out of the folder nor makes two screenshots collide.
    const auto first = makeReport(QStringLiteral("../../escape"));
    const auto second = makeReport(QStringLiteral("../../escape"));
    service->saveNewIssueReport(first);
    service->saveNewIssueReport(second);
    EXPECT_EQ(server.requestCount(), 0u);
    ASSERT_TRUE(QFileInfo::exists(queueFile()));
    // The mask keeps the read bits of group and others; zero means that neither can read the
    // queue.
    EXPECT_EQ(QFileInfo(queueFile()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // Server data never steers a file name: both screenshots sit in the queue's folder, apart.
    const QString folder = QFileInfo(queueFile()).absolutePath();
    EXPECT_EQ(QFileInfo(first->persistentScreenShotPath).absolutePath(), folder);
    EXPECT_NE(first->persistentScreenShotPath, second->persistentScreenShotPath);
    EXPECT_TRUE(QFileInfo::exists(second->persistentScreenShotPath));

    // A new process reads the queue back before anything writes over it.
    service.reset();
    auto restarted = makeService(online);
    ASSERT_EQ(restarted->issueReportsToUpload().size(), 2u);
    const auto restored = restarted->issueReportsToUpload().front();
    EXPECT_EQ(restored->summary, QStringLiteral("Pages stick"));
    // The picture was saved as a file of its own, so this shows that the restored report finds it
    // again.
    EXPECT_NE(restored->screenshot(), nullptr);
    // Saving rewrites the queue. Had the two older reports not been loaded first, the file would
    // now hold one; the count below must be 2 + 1 = 3.
    restarted->saveNewIssueReport(makeReport(QStringLiteral("item-3")));
    auto again = makeService(online);
    EXPECT_EQ(again->issueReportsToUpload().size(), 3u);
}

TEST_F(TSIssueReportServiceTest, TheCredentialGoesOnlyToTheConfiguredTrackerOverHTTPS)
{
    serveTracker(R"({"id":"10","key":"IPA-7"})");
    // The base address is still the loopback server's plain http one, so without the allowance the
    // service must refuse its own configured tracker.
    defaults()->setBool(TSJIRAService::kAllowLoopbackHTTPKey, false);
    bool online = true;
    auto service = makeService(online);
    {
        testsupport::ExpectAssertions errors;
        service->saveNewIssueReport(makeReport(QStringLiteral("item-4")));
        testsupport::pumpEvents();
        EXPECT_GE(errors.count(platform::LogFlagError, QStringLiteral("outside the tracker")), 1);
    }
    // Zero requests means the refusal came before a connection was made, not after an answer.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(recorder->failed.size(), 1u);
    // From here on, the address checks are pure comparisons against this base; nothing is sent.
    defaults()->setObject(TSJIRAService::kBaseURLKey, Value("https://tracker.example/"));
    EXPECT_TRUE(TSJIRAService::isTrackerURL(
        platform::URL(QStringLiteral("https://tracker.example/rest/api/2/issue"))));
    // The right host over plain http is still not the tracker, because the credential would travel
    // unencrypted.
    EXPECT_FALSE(TSJIRAService::isTrackerURL(
        platform::URL(QStringLiteral("http://tracker.example/rest/api/2/issue"))));
    // The host merely begins with the tracker's name, so a bare prefix comparison would wrongly
    // accept it.
    EXPECT_FALSE(
        TSJIRAService::isTrackerURL(platform::URL(QStringLiteral("https://tracker.example.evil.net/"))));
    // A key becomes part of request paths such as /rest/api/2/issue/IPA-7/attachments, where "../"
    // steps would lead to another address.
    EXPECT_FALSE(TSJIRAService::isValidIssueKey(QStringLiteral("../../secure/admin")));
}

// Without the tracker's credential a report fails once and waits: neither the internet coming back
// nor the program becoming active sends it again, until a tester gives the credential in the internal
// settings (which keep it in the keychain only); then it goes by itself.
TEST_F(TSIssueReportServiceTest, AReportWaitingForTheTrackersSettingsGoesOnceTheyAreGiven)
{
    defaults()->setObject(QStringLiteral("JIRAUsername"), Value("pat"));
    defaults()->setBool(QStringLiteral("JIRAUsernameCheckComplete"), true);
    serveTracker(R"({"id":"10","key":"IPA-7"})");
    // SetUp stored a credential; this takes the tracker back to unconfigured, as the next line
    // confirms.
    ASSERT_TRUE(TSJIRAService::setCredential(QString()));
    EXPECT_FALSE(TSJIRAService::isConfigured());
    bool online = true;
    auto service = makeService(online);
    // Lives to the end of the test, because the refusals are counted both before and after the
    // credential is given.
    testsupport::ExpectAssertions errors;
    service->saveNewIssueReport(makeReport(QStringLiteral("item-5")));
    testsupport::pumpEvents();
    ASSERT_EQ(recorder->failed.size(), 1u);
    EXPECT_TRUE(service->isWaitingForTrackerConfiguration());

    // The three notifications stand for the network returning, the program becoming active and a
    // setting changing. The last one matters most: the service must look at whether the tracker's
    // own settings changed, not just that some setting did.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(kTSReachabilityChangedNotification);
    center.post(platform::kApplicationDidBecomeActiveNotification);
    defaults()->setObject(QStringLiteral("TextSize"), Value(3)); // an unrelated setting
    center.post(TSUserDidChangeSettingNotification);
    testsupport::pumpEvents();
    EXPECT_EQ(recorder->failed.size(), 1u) << "the report was tried again unchanged";
    EXPECT_EQ(server.requestCount(), 0u);
    // Taken after the triggers, so an equal count later shows that the final attempt was not
    // refused again.
    const int refusals = errors.count(platform::LogFlagError, QStringLiteral("not configured"));

    auto internal = TSInternalSettingsViewController::create();
    // Nothing here calls the service: the upload awaited below has to be started by the change of
    // this property.
    ASSERT_TRUE(internal->setSettingsProperty(
        QStringLiteral("issueTrackerCredential"), Value(kIssueServiceCredential)));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return recorder->finished.size() == 1; }));
    EXPECT_EQ(errors.count(platform::LogFlagError, QStringLiteral("not configured")), refusals);
    EXPECT_EQ(QString::fromUtf8(
                  keychain->secret(TSJIRAService::kCredentialService, TSJIRAService::kCredentialAccount)),
        kIssueServiceCredential);
    // Searches the text of the whole settings dictionary, so the credential would be found under
    // whatever key it had been put.
    EXPECT_FALSE(defaults()->dictionaryRepresentation().debugDescription().contains(kIssueServiceCredential))
        << "the credential sits in the settings file";
    // Shared with the other tests in the process, so the unrelated value is taken out again.
    defaults()->removeObjectForKey(QStringLiteral("TextSize"));
}

TEST(TSIssueReport, TheAudioStateIsAttachedOnlyWhenThePlayerHasSomethingToTell)
{
    TSIssueReport report;
    const struct {
        const char* name;
        // An empty describer stands for no player, and one returning an empty string for a player
        // with nothing to say. Both must leave the part out rather than attach an empty file.
        TSIssueReportService::AudioPlaybackStateDescriber describer;
        bool attached;
    } cases[] = {
        { "no media installed", {}, false },
        { "a player without a feed", [] { return QString(); }, false },
        { "a player with a feed", [] { return QStringLiteral("-- Audio Playback State --\n\n"); }, true },
    };
    for (const auto& c : cases) {
        // The describer is static and applies to reports of all services, so it is set before the
        // body is built and cleared after the loop.
        TSIssueReportService::setAudioPlaybackStateDescriber(c.describer);
        const QByteArray body = TSIssueReportService::attachmentsBodyForIssueReport(report);
        EXPECT_EQ(body.contains("audioPlaybackState.json"), c.attached) << c.name;
        EXPECT_EQ(body.contains("-- Audio Playback State --"), c.attached) << c.name;
    }
    // Left in place, the last describer would add an audio part to bodies built by later tests.
    TSIssueReportService::setAudioPlaybackStateDescriber({});
}

TEST(TSIssueReport, RedactsSecretsAndKeepsItsDictionaryForm)
{
    // Two secrets are recognisable by their keys and one sits inside a URL's query under a
    // harmless key, so redaction has to look at values too. TextSize must survive, or the
    // description would be useless for finding faults.
    platform::Value::Dictionary settings;
    settings.set(QStringLiteral("readLaterPassword"), Value("hunter2"));
    settings.set(QStringLiteral("oauthToken"), Value("abc"));
    settings.set(QStringLiteral("lastURL"), Value("https://example.com/?password=pw&x=1"));
    settings.set(QStringLiteral("TextSize"), Value(3));
    const QString described = TSIssueReport::redactedDefaultsDescription(settings.build());
    EXPECT_FALSE(described.contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(described.contains(QStringLiteral("abc")));
    EXPECT_FALSE(described.contains(QStringLiteral("password=pw")));
    EXPECT_TRUE(described.contains(QStringLiteral("TextSize")));

    auto report = std::make_shared<TSIssueReport>();
    report->setType(TSIssueReport::kTypeCriticalBug);
    report->setProjectKey(QStringLiteral("AML"));
    report->summary = QStringLiteral("S");
    report->setMetadataUploaded(true);
    // Goes through the dictionary form that a stored report has to come back from. What is not
    // carried over would be lost there, such as the flag that stops the issue from being created
    // twice.
    const auto copy = TSIssueReport::createWithDictionary(report->dictionaryValue());
    EXPECT_EQ(copy->type(), TSIssueReport::kTypeCriticalBug);
    // The type stays critical while the priority remains the project's own; the two are kept apart
    // in the record.
    EXPECT_EQ(copy->priority(), 3) << "the project's default priority";
    EXPECT_EQ(copy->summary, QStringLiteral("S"));
    EXPECT_TRUE(copy->metadataUploaded());
    // The copy takes over the token instead of getting a fresh one.
    EXPECT_EQ(copy->fileToken, report->fileToken);
    EXPECT_EQ(copy->projectName(), QStringLiteral("Magazine Articles"));
}

TEST(TSHTTPPostBody, PartsAreDelimitedAndClosedByTheBoundary)
{
    QByteArray body;
    // The first part starts the body directly; later ones put a line break before their delimiter,
    // because the value "v" ends without one.
    ts_appendHTTPPostBodyValue(body, QStringLiteral("v"), QStringLiteral("k"));
    // The two empty strings fall back to the name "File" and the type application/octet-stream.
    // The quote in the field name becomes %22, since a bare one would end the name early in the
    // header.
    ts_appendHTTPPostBodyFileData(body, "abc", QString(), QString(), QStringLiteral("file\"x"));
    ts_finalizeHTTPBody(body);
    // The delimiter is two dashes plus the boundary "-----FIELD_BOUNDARY-----", hence seven dashes
    // in front. The closing line adds two more at the end, making seven there as well.
    EXPECT_EQ(body,
        QByteArray("-------FIELD_BOUNDARY-----\r\n"
                   "Content-Disposition: form-data; name=\"k\"\r\n\r\nv"
                   "\r\n-------FIELD_BOUNDARY-----\r\n"
                   "Content-Disposition: form-data; name=\"file%22x\"; filename=\"File\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\nabc"
                   "\r\n-------FIELD_BOUNDARY-------\r\n"));
    // One byte cannot hold a part, so there is nothing to close and the body stays as it was.
    QByteArray tiny("x");
    ts_finalizeHTTPBody(tiny);
    EXPECT_EQ(tiny, QByteArray("x"));
}

} // namespace
