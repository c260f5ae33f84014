#include "net/TSConfigUpdater.h"

#include "net/TSHTTPRequestQueue.h"

#include "foundation/TSPreferences.h"
#include "platform/base/FileIO.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <QtCore/QDir>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>

namespace {

// What one path of the fake service answers; the validators make it answer 304 to a request
// that names them.
struct Served {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    httplib::Headers headers { { "X-Tessary-Server", "1" } };
    std::string etag;
    std::string lastModified;
};

class TSConfigUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(QStringLiteral("Scheme"), platform::Value(QStringLiteral("http")));
        defaults->setObject(
            QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        TSConfigUpdater::setTrustedTestOriginForTesting(server.baseURL());
        folder = QDir(platform::Paths::documents()).filePath(QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder);
        path = QDir(folder).filePath(QStringLiteral("contentGuide.json"));
        server.server().Get(
            "/v1/static/contentGuide.json", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                const Served s = served;
                for (const auto& [k, v] : s.headers)
                    res.set_header(k, v);
                if (!s.etag.empty())
                    res.set_header("ETag", s.etag);
                if (!s.lastModified.empty())
                    res.set_header("Last-Modified", s.lastModified);
                if ((!s.etag.empty() && req.get_header_value("If-None-Match") == s.etag)
                    || (!s.lastModified.empty()
                        && req.get_header_value("If-Modified-Since") == s.lastModified)) {
                    res.status = 304;
                    return;
                }
                res.status = s.status;
                res.set_content(s.body, s.contentType.c_str());
            });
        for (const auto& name : { kTSSectionsJSONDidUpdateNotification,
                 kTSSectionsJSONDidUpdateFailedNotification, kTSSectionsJSONNotModifiedNotification }) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, {}, [this, name](const platform::Notification& n) {
                    posted.push_back(name);
                    userInfo = n.userInfo();
                }));
        }
    }
    void TearDown() override { TSConfigUpdater::setTrustedTestOriginForTesting(QString()); }

    void serve(Served s)
    {
        std::lock_guard lock(mutex);
        served = std::move(s);
    }

    // Downloads the file once and answers the notification it led to.
    QString download(const platform::URL& url = platform::URL())
    {
        posted.clear();
        const auto target = url.isValid()
            ? url
            : TSHTTPRequest::urlWithMethodName(QStringLiteral("v1/static/contentGuide.json"));
        TSConfigUpdater::sharedUpdater()->beginUpdatingFilePath(path, target,
            kTSSectionsJSONDidUpdateNotification, kTSSectionsJSONDidUpdateFailedNotification,
            kTSSectionsJSONNotModifiedNotification);
        EXPECT_TRUE(testsupport::pumpUntil([&] { return !posted.empty(); }));
        return posted.empty() ? QString() : posted.front();
    }

    QByteArray fileContents() const
    {
        QByteArray data;
        platform::readFile(path, &data);
        return data;
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    Served served;
    QString folder;
    QString path;
    std::vector<QString> posted;
    platform::Value userInfo;
    std::vector<platform::ObservationToken> tokens;
};

TEST_F(TSConfigUpdaterTest, FirstDownloadKeepsValidatorsAndTheNextIsConditional)
{
    serve({ .body = R"({"groups":[1]})", .etag = "\"v1\"", .lastModified = "Wed, 16 Dec 2026 10:00:00 GMT" });
    EXPECT_EQ(download(), kTSSectionsJSONDidUpdateNotification);
    EXPECT_FALSE(server.lastRequest().hasHeader("If-None-Match"));
    EXPECT_FALSE(server.lastRequest().hasHeader("If-Modified-Since"));
    EXPECT_EQ(fileContents(), R"({"groups":[1]})");
    EXPECT_TRUE(userInfo.value(QStringLiteral("jsonObject")).isDictionary());
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return TSConfigUpdater::storedETag(path) == QStringLiteral("\"v1\""); }));
    EXPECT_EQ(TSConfigUpdater::storedLastModified(path), QStringLiteral("Wed, 16 Dec 2026 10:00:00 GMT"));

    // Unchanged on the server: 304, the file and its validators stay.
    EXPECT_EQ(download(), kTSSectionsJSONNotModifiedNotification);
    EXPECT_EQ(server.lastRequest().header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(server.lastRequest().header("If-Modified-Since"), "Wed, 16 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(fileContents(), R"({"groups":[1]})");
    EXPECT_EQ(TSConfigUpdater::storedETag(path), QStringLiteral("\"v1\""));

    // A new version without validators replaces the file, and the old validators go with it.
    serve({ .body = R"({"groups":[2]})" });
    EXPECT_EQ(download(), kTSSectionsJSONDidUpdateNotification);
    EXPECT_EQ(fileContents(), R"({"groups":[2]})");
    EXPECT_TRUE(TSConfigUpdater::storedETag(path).isEmpty());
}

TEST_F(TSConfigUpdaterTest, ANotModifiedConfigFileCountsAsASuccessfulCheck)
{
    const QString configPath = TSPreferences::configFilePath();
    server.server().Get("/v1/static/config.json", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Tessary-Server", "1");
        res.set_header("ETag", "\"c\"");
        if (req.get_header_value("If-None-Match") == "\"c\"") {
            res.status = 304;
            return;
        }
        res.set_content("{}", "application/json");
    });
    std::atomic<int> updates { 0 };
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSConfigJSONDidUpdateNotification, {}, [&](const platform::Notification&) { ++updates; });
    auto prefs = TSPreferences::sharedInstance();
    prefs->setUnixTimeOfLastSuccessfulConfigUpdate(0);
    auto updater = TSConfigUpdater::sharedUpdater();
    updater->beginUpdatingConfigJSONIgnoringEtagAndLastModified(false);
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return TSConfigUpdater::storedETag(configPath) == QStringLiteral("\"c\""); }));
    prefs->setUnixTimeOfLastSuccessfulConfigUpdate(0);
    updater->beginUpdatingConfigJSONIgnoringEtagAndLastModified(false);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return prefs->unixTimeOfLastSuccessfulConfigUpdate() > 0; }));
    EXPECT_EQ(updates.load(), 1);
}

TEST_F(TSConfigUpdaterTest, ResponsesThatAreNotTheServicesLeaveTheFileAlone)
{
    ASSERT_TRUE(platform::writeFileAtomically(path, "old"));
    struct Case {
        const char* name;
        Served served;
        QString expected;
    };
    const Case cases[] = {
        { "captive page", { .body = "<html>login</html>", .contentType = "text/html", .headers = {} },
            kTSSectionsJSONDidUpdateFailedNotification },
        { "bad json", { .body = "{nope" }, kTSSectionsJSONDidUpdateFailedNotification },
        { "server error", { .status = 500, .body = "{}" }, kTSSectionsJSONDidUpdateFailedNotification },
        { "empty 200", { .body = "" }, kTSSectionsJSONDidUpdateFailedNotification },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.served);
        EXPECT_EQ(download(), c.expected);
        EXPECT_EQ(fileContents(), "old");
    }
    // The storage service's marker alone is enough; a charset in the type still parses as JSON.
    serve({ .body = "[1]",
        .contentType = "application/json; charset=utf-8",
        .headers = { { "x-amz-meta-tessary", "1" } } });
    EXPECT_EQ(download(), kTSSectionsJSONDidUpdateNotification);
    EXPECT_EQ(fileContents(), "[1]");
}

TEST_F(TSConfigUpdaterTest, OnlyTheServicesHostsOverHTTPSAreTrusted)
{
    auto defaults = platform::UserDefaults::standard();
    defaults->setObject(QStringLiteral("Host"), platform::Value(QStringLiteral("api.example.test")));
    struct Case {
        const char* url;
        bool trusted;
        bool apiHost;
    };
    const Case cases[] = {
        { "https://api.example.test/v1/static/config.json", true, true },
        { "http://api.example.test/v1/static/config.json", false, false },
        { "https://evil.example.test/v1/static/config.json", false, false },
        { "https://api.example.test.evil.test/x", false, false },
        { "http://127.0.0.1:1/x", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TSConfigUpdater::isTrustedServiceURL(platform::URL(QString::fromLatin1(c.url))), c.trusted);
        EXPECT_EQ(TSConfigUpdater::isAPIHostOverHTTPS(platform::URL(QString::fromLatin1(c.url))), c.apiHost);
    }

    // Without the test origin, plain http to the loopback server is refused before anything is sent.
    TSConfigUpdater::setTrustedTestOriginForTesting(QString());
    const std::size_t before = server.requestCount();
    EXPECT_EQ(download(server.url(QStringLiteral("/v1/static/contentGuide.json"))),
        kTSSectionsJSONDidUpdateFailedNotification);
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), before);
}

} // namespace

namespace {

TEST_F(TSConfigUpdaterTest, SettingsThatChangeTheFilesStartAFullUpdate)
{
    auto paths = TSConfigUpdater::filePaths();
    paths.contentGuide = path;
    TSConfigUpdater::setFilePaths(paths);
    TSConfigUpdater::setContentGuideEditionProvider([] {
        return TSConfigUpdater::ContentGuideEdition { QStringLiteral("fr"), QStringLiteral("fr_CA") };
    });
    TSPreferences::sharedInstance()->setFeedTemplateHTMLURLString(
        server.url(QStringLiteral("/template.html")).absoluteString());
    serve({ .body = "{}" });
    // Held to the end of the test: the updater answers the setting only while it lives.
    const auto updater = TSConfigUpdater::sharedUpdater();
    auto& center = platform::NotificationCenter::defaultCenter();

    platform::Value::Dictionary unrelated;
    unrelated.set(QStringLiteral("settingName"), platform::Value(QStringLiteral("TextSize")));
    center.post(TSUserDidChangeSettingNotification, {}, unrelated.build());
    testsupport::pumpEvents();
    EXPECT_EQ(server.requestCount(), 0u);

    platform::Value::Dictionary locale;
    locale.set(QStringLiteral("settingName"), platform::Value(QStringLiteral("DebugOverrideLocale")));
    center.post(TSUserDidChangeSettingNotification, {}, locale.build());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.requestCount() == 7; }));
    std::vector<std::string> order;
    for (const auto& r : server.requests())
        order.push_back(r.path);
    // All seven come (two at a time, so their arrival order is loose), and the content guide carries
    // the chosen edition.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
        (std::set<std::string> { "/v1/static/config.json", "/v1/static/services.json",
            "/v1/static/hints.json", "/v1/static/contentGuide.json", "/v1/static/dynamicStrings.json",
            "/v1/static/popularSearches.json", "/template.html" }));
    for (const auto& r : server.requests()) {
        if (r.path == "/v1/static/contentGuide.json") {
            EXPECT_EQ(r.params.find("lang")->second, "fr");
            EXPECT_EQ(r.params.find("locale")->second, "fr_CA");
        }
    }
    ASSERT_TRUE(
        testsupport::pumpUntil([&] { return TSHTTPRequestQueue::sharedQueue()->activeRequests().empty(); }));
    TSConfigUpdater::setContentGuideEditionProvider({});
}

} // namespace
