/*
 * Runs the ad manager against a local server and checks what it fetches, announces and reports.
 * Selecting a section starts an ad query; the ad that arrives waits as the next ad until it is
 * viewed or the section changes, and either outcome leads to a report. Viewing and tapping also
 * call the tracking addresses that came with the ad. Requests finish asynchronously, so tests pump
 * events until a condition holds, then read the requests the server recorded. Preferences, image
 * cache and shared manager are process-wide, so the fixture sets them up and clears them for each
 * test.
 */
#include "ads/TSAdManager.h"
#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"

#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "model/TSItem.h"
#include "model/TSModelObject.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/URLCache.h"
#include "platform/base/UserDefaults.h"
#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/VirtualClockTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

using platform::Value;

namespace {

// Encodes a small red picture in memory, so the served picture is a real PNG without a file on
// disk. Its 8 × 8 pixels need not match the size declared in the ad.
std::string adManagerPNG()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class TSAdManagerTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        platform::UserDefaults::resetSharedStoresForTesting();
        auto defaults = platform::UserDefaults::standard();
        // Scheme and Host point the requests at the local server. They are written before the
        // shared preferences are reset and the manager is created, so both start from these
        // values.
        defaults->setObject(QStringLiteral("Scheme"), Value(QStringLiteral("http")));
        defaults->setObject(QStringLiteral("Host"), Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        TSPreferences::resetSharedInstanceForTesting();
        TSImageCache::resetSharedCacheForTesting();
        // The routes are in place before the manager exists, so its first request already finds an
        // answer.
        server.serve("/v1/ads/query", adsBody(), "application/json");
        server.serve("/v1/ads/report", "{}", "application/json");
        server.serve("/track/impression", "", "text/plain");
        server.serve("/track/click", "", "text/plain");
        server.serve("/ads/portrait.png", adManagerPNG(), "image/png");
        manager = TSAdManager::create();
        TSAdManaging::setShared(manager);
    }
    void TearDown() override
    {
        // The shared pointer is cleared as well as the fixture's own; otherwise the manager would
        // outlive the test and the server it talks to.
        TSAdManaging::setShared(nullptr);
        manager.reset();
        TSImageCache::resetSharedCacheForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        VirtualClockTest::TearDown();
    }

    // The reply holds a single ad. The server's address is spliced in because its port is known
    // only at run time. Only one impression tracker is an http address; the other two use ftp and
    // the app's own scheme. The values "imp-1" and "hot-1" differ so that a report shows whether
    // it came from the impression or the hot spot.
    std::string adsBody() const
    {
        const std::string base = server.baseURL().toStdString();
        return R"({"ads":[{"identifier":"ad-1","type":"image","minPagesBeforeShown":2,"impressionValue":"imp-1",)"
               R"("portraitImage":{"url":")"
            + base
            + R"(/ads/portrait.png","width":768,"height":1024},)"
              R"("hotspots":[{"frame":[0,0,100,100],"clickURL":"https://shop.example.com/","clickValue":"hot-1"}],)"
              R"("impressionTrackingURLs":[")"
            + base
            + R"(/track/impression","ftp://tracker.example.com/x","tessary://signOut"],)"
              R"("clickTrackingURLs":[")"
            + base + R"(/track/click"]}]})";
    }

    // Counts exact path matches, so a query string does not matter here as long as the server
    // keeps it apart from the path.
    std::size_t requestsTo(const std::string& path) const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    // Later matches overwrite earlier ones. With no match the result is a default request with no
    // parameters to look up, so callers wait for a request before they dereference a found
    // parameter.
    testsupport::RecordedRequest lastRequestTo(const std::string& path) const
    {
        testsupport::RecordedRequest found;
        for (const auto& request : server.requests())
            if (request.path == path)
                found = request;
        return found;
    }

    static std::shared_ptr<TSSection> section(const QString& identifier)
    {
        return TSModelObject::createWithDictionary<TSSection>(
            Value::Dictionary { { QStringLiteral("remoteid"), identifier } }.build());
    }

    // Declared before the manager, so the server is destroyed after it.
    testsupport::LoopbackServer server;
    std::shared_ptr<TSAdManager> manager;
};

TEST_F(TSAdManagerTest, AnAdIsFetchedForTheSectionAndAnnouncedWithIt)
{
    // The observer writes into this vector by reference, so it is declared first and outlives the
    // token.
    std::vector<Value> ready;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAdManagerNextAdDidBecomeReadyNotification, {},
        [&ready](const platform::Notification& n) { ready.push_back(n.userInfo()); });
    const auto sports = section(QStringLiteral("sports"));
    manager->didSetSelectedSection(sports, nullptr, false, 7);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return manager->nextAd() != nullptr; }));
    EXPECT_EQ(manager->nextAd()->identifier(), QStringLiteral("ad-1"));
    ASSERT_EQ(ready.size(), 1u);
    // The announcement carries the very section object that was selected, not just an equal
    // identifier.
    EXPECT_EQ(ready[0].value(QStringLiteral("section")).toObject(), sports);
    const auto query = lastRequestTo("/v1/ads/query");
    EXPECT_EQ(query.params.find("section")->second, "sports");
    // The 7 passed on selection goes out as the page count of the query.
    EXPECT_EQ(query.params.find("pages")->second, "7");
    // The same section again asks nothing more.
    manager->didSetSelectedSection(sports, nullptr, false, 7);
    EXPECT_EQ(requestsTo("/v1/ads/query"), 1u);
    // The ad wants two content pages read first.
    EXPECT_EQ(manager->contentPagesUntilNextAd(), 2);
    // The ad's minPagesBeforeShown of 2 is the starting count, and two content pages bring it down
    // to 0.
    manager->didViewContentPage();
    manager->didViewContentPage();
    EXPECT_EQ(manager->contentPagesUntilNextAd(), 0);
}

// No advertising identifier ever leaves the device; limiting tracking is passed on as "lat".
TEST_F(TSAdManagerTest, NoAdvertisingIdentifierIsSentWhetherOrNotTrackingIsLimited)
{
    for (const bool limited : { false, true }) {
        SCOPED_TRACE(limited ? "limited" : "allowed");
        platform::UserDefaults::standard()->setBool(kTSLimitAdTrackingKey, limited);
        const Value parameters = manager->adQueryParameters();
        EXPECT_FALSE(parameters.contains(QStringLiteral("adid")));
        // Comparing the test for "1" with the flag covers both directions: "1" when tracking is
        // limited, anything else when it is not.
        EXPECT_EQ(parameters.value(QStringLiteral("lat")).toString() == QLatin1String("1"), limited);
    }
    platform::UserDefaults::standard()->setBool(kTSLimitAdTrackingKey, false);
    manager->didSetSelectedSection(section(QStringLiteral("news")), nullptr, false, 3);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return requestsTo("/v1/ads/query") == 1; }));
    const auto query = lastRequestTo("/v1/ads/query");
    EXPECT_EQ(query.params.count("adid"), 0u);
    // Searching the whole request target also catches the name outside the parsed parameters.
    EXPECT_EQ(query.target.find("adid"), std::string::npos);
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(QStringLiteral("TSAdvertisingIdentifier")));
}

TEST_F(TSAdManagerTest, AnImpressionIsReportedOnceAndOnlyWebTrackersAreCalled)
{
    manager->didSetSelectedSection(section(QStringLiteral("sports")), nullptr, false, 5);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return manager->nextAd() != nullptr; }));
    const auto ad = manager->nextAd();
    // Viewing the waiting ad uses it up: the slot is emptied and a new fetch is under way by the
    // time the call returns, as no events are pumped before the checks.
    manager->didViewAd(ad);
    // Placed: the next ad is asked for.
    EXPECT_EQ(manager->nextAd(), nullptr);
    EXPECT_TRUE(manager->isFetchingNextAd());
    // A second view of the same ad must not add a report or a tracker call.
    manager->didViewAd(ad);
    // The wait accepts one or more requests, so a duplicate does not make it time out; the exact
    // counts follow below.
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return requestsTo("/track/impression") >= 1 && requestsTo("/v1/ads/report") >= 1; }));
    // A duplicate request might still be on its way, so more events are run before the counts are
    // compared.
    testsupport::pumpEvents(10);
    EXPECT_EQ(requestsTo("/track/impression"), 1u);
    EXPECT_EQ(requestsTo("/v1/ads/report"), 1u);
    EXPECT_EQ(lastRequestTo("/v1/ads/report").params.find("event")->second, "impression");
    EXPECT_EQ(lastRequestTo("/v1/ads/report").params.find("value")->second, "imp-1");

    // The ad's only hot spot names no orientation, so it is also the first one for portrait.
    manager->didTapHotspot(
        ad->hotspotsForInterfaceOrientation(platform::InterfaceOrientation::Portrait).front(), ad);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return requestsTo("/track/click") == 1; }));
    // The impression has already used this path, so the wait looks at the latest event and not at
    // whether a report exists. That earlier report also makes the lookup valid from the start.
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return lastRequestTo("/v1/ads/report").params.find("event")->second == "click"; }));
    EXPECT_EQ(lastRequestTo("/v1/ads/report").params.find("value")->second, "hot-1");
}

TEST_F(TSAdManagerTest, AnAdLeftUnplacedIsAnnouncedBeforeItIsReported)
{
    manager->didSetSelectedSection(section(QStringLiteral("sports")), nullptr, false, 5);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return manager->nextAd() != nullptr; }));
    const auto waiting = manager->nextAd();
    std::shared_ptr<platform::Object> announced;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAdManagerWillLogUnplacedImpressionForNextAdNotification, {},
        [&announced](const platform::Notification& n) {
            announced = n.userInfo().value(QStringLiteral("ad")).toObject();
        });
    // Choosing another section while an ad waits gives that ad up. No events are pumped before the
    // next check, so the announcement has to come during this call.
    manager->didSetSelectedSection(section(QStringLiteral("news")), nullptr, false, 5);
    // Observers receive the same ad object that was waiting, although the manager no longer offers
    // it afterwards.
    EXPECT_EQ(announced, waiting);
    EXPECT_EQ(manager->nextAd(), nullptr);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return requestsTo("/v1/ads/report") == 1; }));
    EXPECT_EQ(lastRequestTo("/v1/ads/report").params.find("event")->second, "unplaced");
}

TEST_F(TSAdManagerTest, PromotedContentIsReportedOnlyWithAValue)
{
    {
        // The block limits the expected assertion to the empty value; the calls after it are
        // outside its scope.
        testsupport::ExpectAssertions expect(1);
        manager->logPromotedContentClickWithValueString(QString());
        EXPECT_TRUE(expect.contains(platform::LogFlagError, "Trying to log an empty promoted content click"));
    }
    // This item has a click value but is not sponsored, so its click must stay unreported.
    auto plain = std::make_shared<TSItem>();
    plain->setClickValue(QStringLiteral("c-1"));
    manager->tryLogPromotedContentClickForItem(plain);
    auto sponsored = std::make_shared<TSItem>();
    sponsored->setSponsored(true);
    sponsored->setClickValue(QStringLiteral("c-2"));
    manager->tryLogPromotedContentClickForItem(sponsored);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return requestsTo("/v1/ads/report") == 1; }));
    // Leaves time for a wrongly sent report of "c-1" to arrive before the count is taken.
    testsupport::pumpEvents(10);
    EXPECT_EQ(requestsTo("/v1/ads/report"), 1u);
    EXPECT_EQ(lastRequestTo("/v1/ads/report").params.find("value")->second, "c-2");
}

TEST_F(TSAdManagerTest, AdsFromTheServerNeedAnIdentifierAndAPicture)
{
    // A null value and a dictionary with an identifier but no picture both give no ad.
    EXPECT_EQ(TSAd::adWithDictionary(Value()), nullptr);
    EXPECT_EQ(TSAd::adWithDictionary(
                  Value::Dictionary { { QStringLiteral("identifier"), QStringLiteral("x") } }.build()),
        nullptr);
    const auto ad = TSAd::adWithDictionary(Value::Dictionary {
        { QStringLiteral("identifier"), QStringLiteral("x") },
        { QStringLiteral("landscapeImage"),
            Value::Dictionary { { QStringLiteral("url"), QStringLiteral("https://cdn.example.com/l.png") },
                { QStringLiteral("width"), 1024 }, { QStringLiteral("height"), 768 } }
                .build() } }.build());
    ASSERT_NE(ad, nullptr);
    // One picture serves both orientations; a screen reader reads the page instead.
    EXPECT_EQ(ad->remoteImageForInterfaceOrientation(platform::InterfaceOrientation::Portrait),
        ad->landscapeRemoteImage());
    // The size belongs to the picture in use, so asking for portrait still gives 1024 × 768.
    EXPECT_EQ(ad->imageSizeForInterfaceOrientation(platform::InterfaceOrientation::Portrait),
        platform::Size(1024, 768));
    EXPECT_FALSE(ad->isLoadedForInterfaceOrientation(platform::InterfaceOrientation::Portrait));
    // A picture still fresh in the shared URL cache counts as loaded too.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto urlCache = std::make_shared<platform::URLCache>(folder.path(), 1 << 20);
    platform::URLCache::setShared(urlCache);
    // The response is stored under the address of the large picture, the one the ad's loaded check
    // has to look up.
    const platform::URLRequest picture(platform::URL(ad->landscapeRemoteImage()->largeURLString()));
    // Stored at the current clock time with 600 seconds to live, the response is still fresh when
    // checked. Its body is only the text "png", so being loaded here does not depend on a picture
    // that can be decoded.
    urlCache->storeCachedResponse(picture,
        platform::URLResponse(picture.url(), 200, { { "Cache-Control", "max-age=600" } }), "png",
        platform::Clock::current()->now());
    // Storing finishes in the background, so the check has to wait for it.
    urlCache->waitUntilStoresFinished();
    EXPECT_TRUE(ad->isLoadedForInterfaceOrientation(platform::InterfaceOrientation::Portrait));
    // The shared cache is taken away before the temporary folder behind it is removed at the end
    // of the test.
    platform::URLCache::setShared(nullptr);
    const auto same = TSAd::adWithDictionary(Value::Dictionary {
        { QStringLiteral("identifier"), QStringLiteral("x") },
        { QStringLiteral("portraitImage"),
            Value::Dictionary { { QStringLiteral("url"), QStringLiteral("https://cdn.example.com/p.png") } }
                .build() } }.build());
    // The two ads share an identifier but differ in picture, so equality goes by the identifier.
    EXPECT_TRUE(platform::objectsEqual(ad.get(), same.get()));
}

} // namespace
