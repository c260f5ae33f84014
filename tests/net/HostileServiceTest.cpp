/*
 * Sends redirects and oversized bodies from a local server to the configuration updater, the feed
 * fetcher and a picture request, and checks that each failure leaves the earlier state in place.
 * The fixture lowers the size limits through the user defaults, declares the server the trusted
 * origin for configuration and records the notifications of the updater. Each helper starts one
 * download, pumps events until the result is in and no request is live, and returns the outcome.
 * The tests walk tables of answers through these helpers, with a known file or feed as the state
 * to preserve.
 */
#include "FeedTestSupport.h"

#include "net/TSConfigUpdater.h"
#include "net/TSFeedFetcher.h"
#include "net/TSFeedRequest.h"

#include "model/TSFeed.h"

#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/URLConnection.h"
#include "support/ExpectAssertions.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

using platform::Value;
using testsupport::HostileAnswer;
using testsupport::HostileServer;
using testsupport::Pace;

namespace {

// The limits the rows run against: small, so that the answers past them stay cheap to make.
constexpr std::int64_t kConfigurationLimit = 64 * 1024;
// The object limit has to stay well below the stream limit: the row with one large object sends
// about 64 KiB, which is over 16 KiB but under 256 KiB, so the object limit alone can be what
// stops it.
constexpr std::int64_t kFeedObjectLimit = 16 * 1024;
constexpr std::int64_t kFeedStreamLimit = 256 * 1024;
constexpr std::int64_t kPictureLimit = 64 * 1024;

// The settings under which the limits are stored. SetUp writes them and TearDown removes them, so
// a new limit needs a line in both.
const QString kConfigurationLimitKey = QStringLiteral("MaximumConfigurationBodyLength");
const QString kFeedObjectLimitKey = QStringLiteral("MaximumFeedObjectLength");
const QString kFeedStreamLimitKey = QStringLiteral("MaximumFeedStreamLength");
const QString kPictureLimitKey = QStringLiteral("MaximumPictureBodyLength");

class NullFetcherDelegate : public TSFeedFetcherDelegate {
public:
    void didReceiveSectionDictionary(const Value&, const std::shared_ptr<TSFeed>&) override { }
    void didReceiveInviteToContributeDictionary(const Value&, const std::shared_ptr<TSFeed>&) override { }
    void didFinishLoadingFeed(
        const std::shared_ptr<TSFeed>&, const platform::ErrorPtr& e, bool, bool, float) override
    {
        // Successful ends are recorded too, as null errors, which is why readers of the list must
        // test an entry before using it.
        errors.push_back(e);
    }
    std::vector<platform::ErrorPtr> errors;
};

// An answer with the header that marks the service's own files. Configuration rows carry it so
// that its absence cannot be the reason a row fails.
HostileAnswer serviceFile(std::string body)
{
    HostileAnswer a;
    a.body = std::move(body);
    a.headers.emplace("X-Tessary-Server", "1");
    return a;
}

// Adds the same header to an answer that a server helper has already built, such as a redirect or
// a compressed body.
HostileAnswer withServiceMarker(HostileAnswer a)
{
    a.headers.emplace("X-Tessary-Server", "1");
    return a;
}

} // namespace

// A service gone bad, answering every path the reader asks with what it likes: after each answer
// the reader holds what it held before.
class HostileServiceTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        // The origin is the server's base address. The redirect test relies on "localhost" with
        // the same port counting as a different host.
        TSConfigUpdater::setTrustedTestOriginForTesting(server.baseURL());
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(kConfigurationLimitKey, Value(kConfigurationLimit));
        defaults->setObject(kFeedObjectLimitKey, Value(kFeedObjectLimit));
        defaults->setObject(kFeedStreamLimitKey, Value(kFeedStreamLimit));
        defaults->setObject(kPictureLimitKey, Value(kPictureLimit));
        // A new folder for each test, so a file left by one test cannot pass for the result of
        // another.
        folder = QDir(platform::Paths::documents()).filePath(QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder);
        path = QDir(folder).filePath(QStringLiteral("contentGuide.json"));
        // The blocks write into this fixture through the captured pointer. The name is captured by
        // value because the list it comes from is gone after the loop.
        for (const auto& name :
            { kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONDidUpdateFailedNotification })
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, {}, [this, name](const platform::Notification&) { posted.push_back(name); }));
    }
    void TearDown() override
    {
        // The origin and the limits outlive the fixture, so both are reset here; with the keys
        // gone, the built-in limits apply again.
        TSConfigUpdater::setTrustedTestOriginForTesting(QString());
        auto defaults = platform::UserDefaults::standard();
        for (const auto& key :
            { kConfigurationLimitKey, kFeedObjectLimitKey, kFeedStreamLimitKey, kPictureLimitKey })
            defaults->removeObjectForKey(key);
        FeedTest::TearDown();
    }

    // Downloads the configuration file from a path of the server; answers the notification posted.
    QString downloadConfiguration(const std::string& at)
    {
        // Cleared first, so that the front entry belongs to this download and not to the row
        // before it.
        posted.clear();
        TSConfigUpdater::sharedUpdater()->beginUpdatingFilePath(path, server.url(QString::fromStdString(at)),
            kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONDidUpdateFailedNotification);
        EXPECT_TRUE(testsupport::pumpUntil([&] { return !posted.empty(); }));
        // The notification may come while a request is still live. Waiting for that as well keeps
        // one row's traffic out of the next row's checks.
        EXPECT_TRUE(testsupport::pumpUntil([] { return TSHTTPRequest::activeRequests().empty(); }));
        // A null string means that no notification came in time, and it matches neither of the two
        // names.
        return posted.empty() ? QString() : posted.front();
    }

    QByteArray configurationOnDisk() const
    {
        QByteArray data;
        if (!platform::readFile(path, &data))
            return "(none)";
        return data;
    }

    // Reloads a feed that holds one item against the answer; answers the feed's error code.
    std::int64_t reloadFeed(const std::shared_ptr<TSFeed>& feed)
    {
        // The fetcher and the delegate are new for each call, so the errors read at the end come
        // from this reload alone.
        auto fetcher = std::make_shared<TSFeedFetcher>();
        auto delegate = std::make_shared<NullFetcherDelegate>();
        fetcher->setDelegate(delegate);
        fetcher->beginFetchForFeeds({ feed }, {}, 20);
        EXPECT_TRUE(testsupport::pumpUntil(
            [&] { return !feed->isLoading() && TSHTTPRequest::activeRequests().empty(); }));
        // One more round of events lets late callbacks reach the delegate before its list is read.
        testsupport::pumpEvents();
        // Zero covers both an end without an error and no reported end at all, so a caller
        // expecting a failure must compare with the exact code.
        return delegate->errors.empty() || !delegate->errors.back() ? 0 : delegate->errors.back()->code();
    }

    QString folder;
    QString path;
    std::vector<QString> posted;
    std::vector<platform::ObservationToken> tokens;
};

// Redirects: only to the web, and for configuration only to the service's own hosts; the address a
// refused redirect names is never asked.
TEST_F(HostileServiceTest, ARedirectLeadsNowhereTheFirstAddressCouldNotGo)
{
    // This is the same server under another host name. If the redirect were followed, the request
    // would arrive here and be counted, which makes the zero count below a real check.
    const std::string elsewhere = "http://localhost:" + std::to_string(server.port()) + "/elsewhere.json";
    server.answer("/elsewhere.json", serviceFile(R"({"from":"elsewhere"})"));
    server.answer("/good.json", serviceFile(R"({"from":"service"})"));
    // Five rows must be refused and one followed. The last shows that redirects as such still
    // work, so the refusals are not simply a ban on them.
    const struct {
        const char* name;
        HostileAnswer answer;
        bool updated;
    } rows[] = {
        { "to a local file", HostileServer::redirect("file:///etc/hostname"), false },
        { "to the program's resources", HostileServer::redirect("qrc:/config.json"), false },
        { "to inline data", HostileServer::redirect("data:application/json,%7B%7D"), false },
        { "to another host", HostileServer::redirect(elsewhere, 307), false },
        { "to itself for ever", HostileServer::redirect("/loop.json"), false },
        { "within the service", HostileServer::redirect("/good.json", 301), true },
    };
    // Holds what the file should contain after the current row; it changes only when a row is
    // expected to succeed.
    QByteArray before = "before";
    ASSERT_TRUE(platform::writeFileAtomically(path, before));
    int index = 0;
    // The loop row has to be served at the very path its Location names, or it would not lead back
    // to itself. The others are numbered in turn, so the row within the service, which comes after
    // the loop, gets "/redirect5.json".
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::ExpectAssertions log;
        // A path of its own for each row: the server answers a path with its first handler.
        const std::string at = row.answer.headers.find("Location")->second == "/loop.json"
            ? "/loop.json"
            : "/redirect" + std::to_string(++index) + ".json";
        server.answer(at, withServiceMarker(row.answer));
        EXPECT_EQ(downloadConfiguration(at),
            row.updated ? kTSSectionsJSONDidUpdateNotification : kTSSectionsJSONDidUpdateFailedNotification);
        // From here on the downloaded text is the state to preserve, so a refused row added after
        // this one is compared with the new content.
        if (row.updated)
            before = R"({"from":"service"})";
        EXPECT_EQ(configurationOnDisk(), before);
        EXPECT_EQ(server.requestCount("/elsewhere.json"), 0u);
    }
}

// Sizes: every body has the limit of its kind, checked while it is inflated; an answer past it
// fails and nothing of it is kept.
TEST_F(HostileServiceTest, AnAnswerPastItsKindsLimitFailsAndLeavesNothingBehind)
{
    enum class Kind { Configuration, Feed, Picture };
    // The text is 4 * 16384 = 65536 characters in one object, followed by a small valid one.
    // Compressed, the run of equal letters shrinks to very little, so the limit has to be applied
    // to the inflated bytes.
    const std::string bigLine = std::string(R"({"sectionID":"A","type":"post","id":"big","text":")")
        + std::string(4 * kFeedObjectLimit, 'x') + "\"}\n{}\n";
    // Twice the limit, 131072 spaces, sent slowly. Together with the row that sends the same body
    // at the normal pace, it checks that the limit does not depend on how the body arrives.
    HostileAnswer trickled = serviceFile(std::string(2 * kConfigurationLimit, ' '));
    trickled.pace = Pace::Trickle;
    HostileAnswer oneLine;
    oneLine.headers.emplace("Content-Encoding", "gzip");
    oneLine.body = HostileServer::gzip(bigLine);
    HostileAnswer manyLines;
    manyLines.headers.emplace("Content-Encoding", "gzip");
    // Each line is 8 bytes with its line feed, so 4 * 262144 / 8 = 131072 lines make 1 MiB. No
    // single line comes near the object limit, which leaves the total length as the thing tested.
    manyLines.body = HostileServer::gzipOfRepeated("{\"k\":0}\n", std::size_t(4 * kFeedStreamLimit / 8));
    const struct {
        const char* name;
        Kind kind;
        HostileAnswer answer;
    } rows[] = {
        { "configuration inflating to 64 MB", Kind::Configuration,
            withServiceMarker(HostileServer::gzipBomb(64 * 1024 * 1024)) },
        { "configuration declaring its length", Kind::Configuration,
            serviceFile(std::string(2 * kConfigurationLimit, ' ')) },
        { "configuration trickled without a length", Kind::Configuration, trickled },
        { "a feed object past its limit", Kind::Feed, oneLine },
        { "a feed line that never ends", Kind::Feed, HostileServer::gzipBomb(64 * 1024 * 1024) },
        { "a feed stream past its limit", Kind::Feed, manyLines },
        { "a picture inflating to 64 MB", Kind::Picture, HostileServer::gzipBomb(64 * 1024 * 1024, 'p') },
    };
    ASSERT_TRUE(platform::writeFileAtomically(path, "before"));
    // One feed serves the three feed rows, so damage done by one of them would also show in the
    // next.
    auto feed = feedWithPosts(QStringLiteral("A"), { { "old", 1 } });
    const QString picturePath = QDir(folder).filePath(QStringLiteral("picture"));
    int pathIndex = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::ExpectAssertions log;
        switch (row.kind) {
        case Kind::Configuration: {
            // The counter is shared with the feed rows: three configuration rows use 1 to 3, and
            // the feed rows then get the users 1004 to 1006.
            const std::string at = "/config" + std::to_string(++pathIndex) + ".json";
            server.answer(at, row.answer);
            EXPECT_EQ(downloadConfiguration(at), kTSSectionsJSONDidUpdateFailedNotification);
            EXPECT_EQ(configurationOnDisk(), "before");
            break;
        }
        case Kind::Feed: {
            // Another user for each row gives the feed method a path of its own.
            user->id = 1000 + std::uint32_t(++pathIndex);
            // The path is built from the user's id, so the id has to be changed before the answer
            // is registered.
            server.answer(feedPath(), row.answer);
            EXPECT_EQ(reloadFeed(feed), platform::NSURLErrorDataLengthExceedsMaximum);
            // An ASSERT and not an EXPECT, because front() on an empty list would be undefined.
            ASSERT_EQ(feed->items().size(), 1u);
            EXPECT_EQ(feed->items().front()->remoteID(), QStringLiteral("old"));
            break;
        }
        case Kind::Picture: {
            // The path is fixed because there is one picture row. A second one would need a path
            // of its own, as the server keeps to the first handler of a path.
            server.answer("/picture.jpg", row.answer);
            auto request = TSHTTPRequest::requestWithURL(server.url(QStringLiteral("/picture.jpg")));
            request->setDownloadPath(picturePath);
            request->setBodyKind(TSBodyKind::Picture);
            platform::ErrorPtr error;
            // The block writes to a local variable by reference; that works because run() pumps
            // until the request is done before this scope ends.
            request->setCompletionBlock([&](const TSHTTPRequest::Pointer& r) { error = r->error(); });
            run(request);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code(), platform::NSURLErrorDataLengthExceedsMaximum);
            // QFileInfo reports size 0 for a missing file as well, so both a removed and an
            // emptied file pass.
            EXPECT_EQ(QFileInfo(picturePath).size(), 0) << "what was written is dropped";
            break;
        }
        }
    }
}

// The limits are settings: one place, a built-in default for each kind, and a stored value that is
// not a positive number never lifts them.
TEST_F(HostileServiceTest, LimitsAreSettingsWithDefaults)
{
    // Shows first that a valid stored value is used, here 65536; otherwise the fallback checks
    // below could pass with the setting being ignored.
    EXPECT_EQ(ts_maximumBodyLength(TSBodyKind::Configuration), kConfigurationLimit);
    auto defaults = platform::UserDefaults::standard();
    // Zero, a negative number and a text that is no number must each give the built-in default,
    // not a limit of zero or no limit.
    for (const Value& stored :
        { Value(std::int64_t(0)), Value(std::int64_t(-5)), Value(QStringLiteral("lots")) }) {
        defaults->setObject(kConfigurationLimitKey, stored);
        EXPECT_EQ(ts_maximumBodyLength(TSBodyKind::Configuration),
            ts_defaultMaximumBodyLength(TSBodyKind::Configuration));
    }
    // The built-in defaults of these kinds must exceed 1 MiB, or 1048576 bytes, so that a default
    // cut too small is noticed. The configuration kind is not among them.
    for (const TSBodyKind kind : { TSBodyKind::Response, TSBodyKind::FeedObject, TSBodyKind::FeedStream,
             TSBodyKind::Picture, TSBodyKind::Article })
        EXPECT_GT(ts_defaultMaximumBodyLength(kind), 1024 * 1024);
}
