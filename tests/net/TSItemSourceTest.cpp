/*
 * Exercises the item source end to end against a local HTTP server: registering feeds, loading and
 * paging them, caching them to disk, and reacting to renames, removals, sign-out and user resets.
 * The fixture points the default settings at the server and installs a fake user, a recording
 * logger and a recording delegate, so a test drives the source and then compares the strings and
 * events those recorders gathered. Loads finish asynchronously, so tests pump the event loop until
 * enough finish notifications have arrived. The settings, the current user, the shared logger and
 * the cache file are process-wide, which is why teardown puts them back for the next test.
 */
#include "RequestTestSupport.h"

#include "net/TSItemSource.h"
#include "net/TSItemSourceDelegate.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"
#include "net/TSSectionCache.h"

#include "foundation/DataUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSUsageLogging.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupList.h"
#include "model/TSUserAccount.h"

#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrlQuery>

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

using platform::Value;

namespace {

using Sections = std::vector<std::shared_ptr<TSSection>>;
using Feeds = std::vector<std::shared_ptr<TSFeed>>;

// The root controller's part, written down: "will:<ids>", "finish:<id>:<ok|error>", "removedCache".
class ItemSourceRecordingDelegate : public TSItemSourceDelegate {
public:
    bool shouldCacheItemsToDiskForSection(
        const std::shared_ptr<TSItemSource>&, const std::shared_ptr<TSSection>& section) override
    {
        // A null section is never cached. Otherwise a feed is cached unless the test listed its
        // section identifier in notCached.
        return section && !notCached.contains(section->identifier());
    }
    std::shared_ptr<TSSection> sectionForCachedFeedIdentifier(
        const std::shared_ptr<TSItemSource>&, const QString& identifier) override
    {
        // The hook runs before the section is answered, so a test can look at outside state at a
        // moment when the cache load is still under way.
        if (whileReading)
            whileReading();
        // Null stands for a section the application no longer knows, and the cache load then
        // registers no feed for it.
        return unknown.contains(identifier) ? nullptr : TSSection::sectionWithIdentifier(identifier);
    }
    void didFinishLoadingFeed(const std::shared_ptr<TSItemSource>&, const std::shared_ptr<TSFeed>& feed,
        const platform::ErrorPtr& error) override
    {
        // The error is reduced to "error" or "ok", so tests compare whether a load failed and not
        // why.
        calls << QStringLiteral("finish:%1:%2").arg(feed->identifier(), error ? "error" : "ok");
    }
    Sections sectionsToKeepCachedOfRemovedTOCSections(
        const std::shared_ptr<TSItemSource>&, const Sections&) override
    {
        // Nothing is kept by default, so removed sections give up their items; a test that wants
        // some kept overrides this method.
        return {};
    }
    void itemSourceDidRemoveCachedFeeds(const std::shared_ptr<TSItemSource>&) override
    {
        calls << QStringLiteral("removedCache");
    }
    void willBeginLoadingFeeds(const std::shared_ptr<TSItemSource>&, const Feeds& feeds) override
    {
        // One entry is written per call, with the identifiers joined in the order given, so
        // "will:A,B" also proves that both feeds were announced together.
        QStringList ids;
        for (const auto& feed : feeds)
            ids << feed->identifier();
        calls << QStringLiteral("will:") + ids.join(',');
    }

    // Entries stand in order of arrival across the different callbacks, so comparing the whole
    // list checks the sequence as well as the content.
    QStringList calls;
    QSet<QString> notCached;
    QSet<QString> unknown;
    // Run as the load asks for each stored feed's section, with the file read.
    std::function<void()> whileReading;
};

// A signed-in user with no accounts and no hidden magazines. `toc` is public so that a test can
// change the followed sections midway, as the reset test does.
class FakeUser : public TSCurrentUser {
public:
    // This number is part of the request path: the routes the tests serve end in updateFeed/7, so
    // changing it here alone would leave the requests without a handler.
    std::uint32_t userId() const override { return 7; }
    Sections tocSectionsWithCoverStories() const override { return toc; }
    std::shared_ptr<TSUserAccount> accountWithName(const QString&) const override { return nullptr; }
    QStringList allHiddenMagazineIdentifiers() const override { return {}; }
    bool isMagazineIdentifierHidden(const QString&) const override { return false; }
    Sections toc;
};

class RecordingLogger : public TSUsageLogging {
public:
    void removeLocalUsageForEventIdentifier(const QString&) override { }
    void logMetricEvent(const QString& name, std::uint32_t type, float value) override
    {
        // The type is checked on every metric as it arrives, so a wrong one fails whichever test
        // happened to log it.
        EXPECT_EQ(type, 1u) << name.toStdString();
        // A later metric of the same name overwrites the earlier one, so a test sees the latest
        // value and cannot count repeats from this map.
        metrics[name] = value;
    }
    void tryAddUsageEvent(const TSUsageEventDescription& event) override { events.push_back(event); }
    std::map<QString, float> metrics;
    std::vector<TSUsageEventDescription> events;
};

// An item line of the stream and of the cache; `nextPageKey` empty leaves it out.
Value itemDictionary(const QString& id, const QString& nextPageKey = {}, double expires = 4102444800.0)
{
    Value::Dictionary item { { "type", "post" }, { "id", id }, { "title", "Story " + id },
        { "sourceURL", "https://news.example/" + id }, { "expiresDate", expires } };
    if (!nextPageKey.isEmpty())
        item.set("nextPageKey", nextPageKey);
    return std::move(item).build();
}

// Writes one line of the stream: the object with its sectionID added, then a newline. The newline
// separates the JSON objects, and sectionID says which feed the line belongs to, because one
// response carries several sections. The dictionary is taken by value, so adding the key leaves
// the caller's copy alone.
std::string line(Value::Dictionary object, const QString& sectionID)
{
    object.set("sectionID", sectionID);
    return platform::JSON::write(std::move(object).build()).toStdString() + "\n";
}

// Keeps the feed's order, so comparing the result also checks how items were sorted, appended or
// cut.
QStringList itemIDs(const TSFeed& feed)
{
    QStringList ids;
    for (const auto& item : feed.items())
        ids << item->remoteID();
    return ids;
}

} // namespace

// Holds one item source wired to the test server and to the recorders. A test usually sets up a
// server route, starts a load, waits with finished(), and then compares `notified`,
// `delegate->calls` and the feed's items.
class ItemSourceTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the server's port is read a few lines below to build
        // the Host setting.
        RequestTest::SetUp();
        // Registered before any test turns a dictionary into an item through the factory.
        TSRegisterItemClasses();
        defaults = platform::UserDefaults::standard();
        // Scheme and Host send the source's requests to the local server. They are set before the
        // source is created, so it cannot start out with another address.
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        user->toc = { section("A"), section("B") };
        TSCurrentUser::setCurrent(user);
        TSUsageLogging::setSharedLogger(logger);
        source = TSItemSource::create();
        source->setDelegate(delegate);
        // Each finish notification becomes "<id>:<ok|error>:<more|reload>", so one string tells
        // which feed finished, how it went and which kind of load it was.
        token = platform::NotificationCenter::defaultCenter().addObserver(
            kTSItemSourceDidFinishLoadingFeedNotification, source, [this](const platform::Notification& n) {
                const auto feed = n.userInfo().value("feed").objectAs<TSFeed>();
                notified << QStringLiteral("%1:%2:%3")
                                .arg(feed->identifier(),
                                    TSItemSource::errorInNotification(n) ? "error" : "ok",
                                    n.userInfo().value("wasLoadMore").toBool() ? "more" : "reload");
            });
    }
    void TearDown() override
    {
        // Pending saves are waited for first. A save still running could otherwise write the cache
        // file again after it is removed below and hand the next test a file it did not make.
        source->waitUntilSavesFinished();
        // The keys are cleared here and not only in the tests, because a failed ASSERT leaves the
        // test body early while TearDown still runs.
        for (const char* key : { "AreFeedsFrozen", "DebugInterfaceType", "CurrentVersionLaunchCount",
                 "ItemSourceDidCrashLoadingCachedItems" })
            defaults->removeObjectForKey(key);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSCurrentUser::setCurrent(nullptr);
        TSUsageLogging::setSharedLogger(nullptr);
        QFile::remove(TSItemSource::cachedFeedsPath());
        RequestTest::TearDown();
    }

    std::shared_ptr<TSSection> section(const QString& id) { return TSSection::sectionWithIdentifier(id); }
    std::shared_ptr<TSFeed> feed(const QString& id) { return source->feedForSection(section(id)); }
    // Replaces the feed's items with `count` new ones named "<feed>-<n>", counting from 1. Only
    // the last item can carry a next page key: fill(a, 80, "A-next") gives A-1 to A-80 with the
    // key on A-80. With no key given, none of the items has one.
    void fill(const std::shared_ptr<TSFeed>& f, int count, const QString& nextKeyOfLast = {})
    {
        std::vector<std::shared_ptr<TSItem>> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(TSItemFactory::itemFromFeedDictionary(
                itemDictionary(QStringLiteral("%1-%2").arg(f->identifier()).arg(i),
                    i == count ? nextKeyOfLast : QString())));
        f->setItems(items);
    }

    // The service: for each requested section, `perPage` items numbered on from the page key, then the
    // section's end line with a server time of 1,500 ms.
    void serveFeeds(int perPage, const QString& prefix = {})
    {
        // The arguments are captured by value because the handler runs on later requests, long
        // after this method has returned. `answer` is static, so the handler does not reach into
        // the fixture.
        server.server().Get(R"(/v1/users/updateFeed/7)",
            [=](const httplib::Request& req, httplib::Response& res) { answer(req, res, perPage, prefix); });
        // The same answer is given to POST, because a reload of a feed that already holds items is
        // sent that way.
        server.server().Post(R"(/v1/users/updateFeed/7)",
            [=](const httplib::Request& req, httplib::Response& res) { answer(req, res, perPage, prefix); });
    }
    static void answer(
        const httplib::Request& req, httplib::Response& res, int perPage, const QString& prefix)
    {
        const QStringList sections = QString::fromStdString(req.get_param_value("sections")).split(',');
        const QString pageKey = QString::fromStdString(req.get_param_value("pageKey"));
        std::string body;
        for (const QString& s : sections) {
            // The number after the last dash of the page key says where the previous page ended.
            // With key "A-3" and perPage 3, first is 4 and the page holds A-4, A-5 and A-6;
            // without a key it starts at 1.
            const int first = pageKey.isEmpty() ? 1 : pageKey.section('-', -1).toInt() + 1;
            for (int i = first; i < first + perPage; ++i)
                body += line(
                    Value::Dictionary(itemDictionary(QStringLiteral("%1%2-%3").arg(prefix, s).arg(i))), s);
            // Each section gets an end line of its own, so the feeds of a shared request can
            // finish one by one.
            body += line({ { "type", "metadata" }, { "EOS", true }, { "time", 1500 } }, s);
        }
        res.set_content(body, "application/json");
    }
    // Waits until `notified` holds at least `count` entries. The count runs from the start of the
    // test and not from the last load, so after two reloaded feeds the next load is awaited with
    // finished(3). The result is false if they do not arrive, which callers check with
    // ASSERT_TRUE.
    bool finished(int count)
    {
        return testsupport::pumpUntil([&] { return notified.size() >= count; });
    }

    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<FakeUser> user = std::make_shared<FakeUser>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<ItemSourceRecordingDelegate> delegate = std::make_shared<ItemSourceRecordingDelegate>();
    std::shared_ptr<TSItemSource> source;
    platform::ObservationToken token;
    // Filled by the observer from SetUp. Further sources that a test creates are not what it was
    // registered for.
    QStringList notified;
};

// --- Registry and memory -----------------------------------------------------------------------------------

TEST_F(ItemSourceTest, OneFeedPerSectionAndOnlyTenWarmFeedsOnThePhonesSimpleInterface)
{
    EXPECT_EQ(feed("A"), feed("A"));
    EXPECT_EQ(source->allFeeds().size(), 1u);

    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    // The interface type is forced through the debug setting, and the ASSERT below stops the test
    // if that does not take effect, since the counts that follow depend on it.
    defaults->setObject("DebugInterfaceType", Value(1));
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 1);
    Feeds feeds;
    for (int i = 1; i <= 12; ++i) {
        // The index is one less than the name: feeds[0] is "s1" and feeds[2] is "s3". This matters
        // when reading the expectations below.
        feeds.push_back(feed(QStringLiteral("s%1").arg(i)));
        fill(feeds.back(), 3);
    }
    // Reopening the first feed made the second the coldest; a loading feed keeps its items.
    feeds[2]->setLoading(true);
    feed("s1");
    // Filled again after reopening, so the three items found at the end show that it was not reset
    // while s13 and s14 came in.
    fill(feeds[0], 3);
    for (int i = 13; i <= 14; ++i)
        fill(feed(QStringLiteral("s%1").arg(i)), 3);
    EXPECT_EQ(feeds[1]->itemCount(), 0u);
    EXPECT_EQ(feeds[2]->itemCount(), 3u);
    EXPECT_EQ(feeds[3]->itemCount(), 0u);
    EXPECT_EQ(feeds[0]->itemCount(), 3u);
    EXPECT_EQ(source->registeredFeedForIdentifier("s2"), feeds[1]) << "reset feeds stay registered";
    // Ten is the limit in the test's name; the feed that was loading stays on the list as the
    // eleventh.
    EXPECT_EQ(source->feedIdentifiersForCaching().size(), 11) << "the loading feed keeps its place";
    feeds[2]->setLoading(false);
}

TEST_F(ItemSourceTest, TrimmingKeepsThePagingRightAfterTheLastKeptItem)
{
    auto a = feed("A"), b = feed("B"), c = feed("C"), d = feed("D");
    for (const auto& f : { a, b, c, d })
        fill(f, 5);
    // fill() gave these items no page key. The third gets one here because it will be the last
    // item left after trimming to 3, and paging must go on from its key and not from the dropped
    // A-5.
    a->items()[2]->setNextPageKey("A-page-3");
    d->setLoading(true);
    // Each untouched feed is spared for a different reason: b is in the list of feeds, c is named
    // by its section, and d is loading.
    source->trimFeedItemsToCount(3, { b }, { section("C") });
    EXPECT_EQ(itemIDs(*a), (QStringList { "A-1", "A-2", "A-3" }));
    EXPECT_EQ(a->loadMoreFromPageKey(), "A-page-3");
    for (const auto& f : { b, c, d })
        EXPECT_EQ(f->itemCount(), 5u) << f->identifier().toStdString();
    d->setLoading(false);
}

// --- Loading -----------------------------------------------------------------------------------------------

TEST_F(ItemSourceTest, ReloadAndLoadMoreReportEachFeedAndPageOnFromTheLastItem)
{
    serveFeeds(3);
    auto a = feed("A"), b = feed("B"), never = feed("N");
    never->setNeverReload(true);
    // The list holds a feed that must not reload and a duplicate on purpose. Both are dropped, so
    // the delegate hears "will:A,B" and A finishes once.
    source->beginReloadingFeeds({ a, never, b, a });
    ASSERT_TRUE(finished(2));
    EXPECT_EQ(delegate->calls, (QStringList { "will:A,B", "finish:A:ok", "finish:B:ok" }));
    EXPECT_EQ(notified, (QStringList { "A:ok:reload", "B:ok:reload" }));
    EXPECT_EQ(server.requestCount(), 1u) << "one request for all feeds";
    EXPECT_EQ(itemIDs(*b), (QStringList { "B-1", "B-2", "B-3" }));
    ASSERT_EQ(logger->events.size(), 2u);
    EXPECT_EQ(logger->events[0].debugIdentifier, "sectionLoad");
    EXPECT_EQ(logger->events[0].interactionData.value("sectionIdentifier").toString(), "A");
    EXPECT_EQ(logger->events[0].interactionData.value("success").toString(), "true");

    ASSERT_TRUE(source->canLoadMoreForFeed(a));
    source->beginLoadingMoreItemsForFeed(a);
    EXPECT_FALSE(source->canLoadMoreForFeed(a)) << "while it loads";
    ASSERT_TRUE(finished(3));
    // The items served have no page key of their own, so the identifier of the last one, A-3, is
    // sent instead.
    EXPECT_EQ(server.lastRequest().params.find("pageKey")->second, "A-3");
    EXPECT_EQ(itemIDs(*a), (QStringList { "A-1", "A-2", "A-3", "A-4", "A-5", "A-6" }));
    EXPECT_EQ(notified.last(), "A:ok:more");
    // This refers into the logger's vector, so it stays valid only until another event is
    // recorded.
    const auto& more = logger->events.back().interactionData;
    EXPECT_EQ(more.value("isLoadMore").toString(), "true");
    EXPECT_EQ(more.value("itemReceivedCount").toUInt64(), 3u);
    EXPECT_EQ(more.value("totalItemReceivedCount").toUInt64(), 6u);
    // The end line reports 1500 milliseconds and the metric is logged in seconds, hence 1.5.
    EXPECT_FLOAT_EQ(logger->metrics["section_load_load_more_server_time"], 1.5f);
    EXPECT_EQ(logger->metrics.count("section_load_load_more"), 1u);

    // Frozen feeds load nothing, and the delegate hears nothing.
    defaults->setBool("AreFeedsFrozen", true);
    source->beginReloadingFeeds({ a });
    // The reload made three calls and loading more made one. The frozen reload adds none, so the
    // count stays at four.
    EXPECT_EQ(delegate->calls.size(), 4);
}

TEST_F(ItemSourceTest, SectionLinesOfTheStreamReachEveryLiveCopyOfTheSection)
{
    // The registry is shared before the sections are made, and the local pointers keep the copies
    // alive until they are checked. One copy starts the load and the other has no feed, so its new
    // title can only have come through the registry.
    const auto registry = TSSectionCache::create();
    TSLiveSectionRegistry::setShared(registry);
    const auto tocCopy = section("A"), pickerCopy = section("A"), other = section("B");
    server.server().Get(R"(/v1/users/updateFeed/7)", [](const httplib::Request&, httplib::Response& res) {
        std::string body = line({ { "type", "metadata" },
                                    { "section",
                                        Value(Value::Dictionary { { "remoteid", "A" }, { "title", "Renamed" },
                                            { "description", "Fresh" } }) } },
            "A");
        body += line(Value::Dictionary(itemDictionary("A-1")), "A");
        body += line({ { "type", "metadata" }, { "EOS", true } }, "A");
        res.set_content(body, "application/json");
    });
    source->beginReloadingFeeds({ source->feedForSection(tocCopy) });
    // The result is stored so that the shared registry can be cleared first. An ASSERT right here
    // would leave the test early on failure, and the registry would stay set for the next one.
    const bool done = finished(1);
    TSLiveSectionRegistry::setShared(nullptr);
    ASSERT_TRUE(done);
    for (const auto& copy : { tocCopy, pickerCopy }) {
        EXPECT_EQ(copy->displayName(), "Renamed");
        EXPECT_EQ(copy->summary(), "Fresh");
    }
    EXPECT_NE(other->displayName(), "Renamed");
}

// A section line naming the section by anything but a string is damaged: the feed stays where it is
// and the person's followed section keeps its name, title and picture.
TEST_F(ItemSourceTest, ADamagedSectionLineLeavesTheFollowedSectionAsItWas)
{
    const auto registry = TSSectionCache::create();
    TSLiveSectionRegistry::setShared(registry);
    const auto followed = user->toc.front();
    followed->setDisplayName("News");
    server.server().Get(R"(/v1/users/updateFeed/7)", [](const httplib::Request&, httplib::Response& res) {
        std::string body;
        // A number, a boolean, an array, an empty string and null are sent in turn. Each line also
        // carries a title and an image, so applying even part of a damaged line would show up in
        // the checks below.
        for (const Value& remote :
            { Value(5), Value(true), Value(Value::Array { "x" }), Value(""), Value::null() })
            body += line({ { "type", "metadata" },
                             { "section",
                                 Value(Value::Dictionary { { "remoteid", remote }, { "title", "Spoiled" },
                                     { "imageURL", "javascript:alert(1)" } }) } },
                "A");
        // A valid item follows the damaged lines. Its arrival shows that they were passed over
        // without ending the stream.
        body += line(Value::Dictionary(itemDictionary("A-1")), "A");
        body += line({ { "type", "metadata" }, { "EOS", true } }, "A");
        res.set_content(body, "application/json");
    });
    const auto a = source->feedForSection(followed);
    source->beginReloadingFeeds({ a });
    const bool done = finished(1);
    TSLiveSectionRegistry::setShared(nullptr);
    ASSERT_TRUE(done);
    EXPECT_EQ(followed->identifier(), "A");
    EXPECT_EQ(followed->displayName(), "News");
    EXPECT_EQ(followed->sectionImage(), nullptr);
    EXPECT_EQ(a->identifier(), "A");
    EXPECT_EQ(source->registeredFeedForIdentifier("A"), a);
    EXPECT_EQ(itemIDs(*a), QStringList { "A-1" });
}

TEST_F(ItemSourceTest, ReloadReplacesTheItemsItHeld)
{
    // The prefix makes the served identifiers differ from the held ones. Four items are held and
    // two are served, so leftovers as well as merging would be noticed.
    serveFeeds(2, "new");
    auto a = feed("A");
    fill(a, 4);
    source->beginReloadingFeeds({ a });
    ASSERT_TRUE(finished(1));
    EXPECT_EQ(itemIDs(*a), (QStringList { "newA-1", "newA-2" }));
    EXPECT_EQ(server.lastRequest().method, "POST") << "the held items go with the reload";
    EXPECT_FALSE(a->isLoading());
}

// A reset cancels what the previous user asked for: the stream stops reaching the feeds, a feed that
// left the registry is not reported, and one that stayed is told to load again.
TEST_F(ItemSourceTest, UserResetCancelsFetchesInFlight)
{
    auto stream = server.serveChunks("/v1/users/updateFeed/7");
    auto a = feed("A"), gone = feed("Gone");
    source->beginReloadingFeeds({ a, gone });
    stream->push(line(Value::Dictionary(itemDictionary("A-1")), "A"));
    // Waiting for the first item makes sure the fetch is really in flight, with one line already
    // delivered, before the reset comes.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return a->itemCount() == 1; }));

    // The followed sections change before the notification is posted, so the reset finds only A
    // among them and "Gone" leaves the registry.
    user->toc = { section("A") };
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    stream->push(line(Value::Dictionary(itemDictionary("A-2")), "A"));
    stream->push(line(Value::Dictionary(itemDictionary("Gone-1")), "Gone"));
    stream->finish();
    // Nothing is expected to arrive, so there is no condition to wait for. The loop is pumped to
    // give the late lines a chance to do harm before the checks.
    testsupport::pumpEvents(10);

    EXPECT_EQ(source->registeredFeedIdentifiers(), QStringList { "A" });
    // The item delivered before the reset stays; A-2, pushed after it, does not get in.
    EXPECT_EQ(itemIDs(*a), QStringList { "A-1" });
    EXPECT_EQ(gone->itemCount(), 0u);
    EXPECT_FALSE(a->isLoading());
    EXPECT_TRUE(a->needsRefresh());
    EXPECT_EQ(delegate->calls.filter("finish:"), QStringList { "finish:A:error" });
    EXPECT_TRUE(logger->events.empty()) << "an abandoned fetch records no load time";
}

// --- The feed cache file -----------------------------------------------------------------------------------

TEST_F(ItemSourceTest, CacheFileIsReadBackTrimmedAndPagesOnFromTheStoredKey)
{
    auto a = feed("A"), b = feed("B"), empty = feed("E");
    // 80 items are more than the 50 a normal save keeps, and the page key sits on A-80, so the key
    // read back later shows which item the file ended with.
    fill(a, 80, "A-next");
    a->setLastFullFetchCompletionTime(1700000000);
    a->setSidebarSectionGroupList(TSSectionGroupList::createWithCachedDictionary(
        Value::Dictionary { { "originalPageKey", "side-1" }, { "groups", Value::Array {}.build() } }));
    a->setMetrics(Value::Array { Value::Dictionary { { "type", "follower" } } }.build());
    auto cover = std::make_shared<TSSectionCover>();
    cover->setRemoteID("cover-A");
    a->setSectionCover(cover);
    fill(b, 3);
    // B has items and is left out by the delegate's choice alone, while E is left out because it
    // is empty.
    delegate->notCached = { "B" };
    source->saveLoadedFeeds();
    source->waitUntilSavesFinished();
    const Value file = dictionaryWithJSONFile(TSItemSource::cachedFeedsPath());
    EXPECT_EQ(file.keys(), std::vector<QString> { "A" }) << "no empty feed, no feed the delegate drops";
    EXPECT_EQ(file["A"]["items"].size(), 50u);

    // The normal round reads the file written above. The frozen round saves again from the same 80
    // items, and that save is not trimmed, so the two rounds differ in count and in page key.
    for (const bool frozen : { false, true }) {
        SCOPED_TRACE(frozen ? "frozen" : "not frozen");
        defaults->setBool("AreFeedsFrozen", frozen);
        if (frozen) {
            source->saveLoadedFeeds();
            source->waitUntilSavesFinished();
        }
        // A new source starts with no feeds, so what it holds after the load came from the file.
        auto fresh = TSItemSource::create();
        fresh->setDelegate(delegate);
        fresh->loadCachedFeeds();
        const auto loaded = fresh->registeredFeedForIdentifier("A");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->itemCount(), frozen ? 80u : 50u);
        // After trimming, the last item is A-50, which has no page key, so its identifier serves
        // as one. Untrimmed, the last item is A-80 with its stored "A-next".
        EXPECT_EQ(loaded->loadMoreFromPageKey(), frozen ? "A-next" : "A-50");
        EXPECT_EQ(loaded->lastFullFetchCompletionTime(), 1700000000);
        EXPECT_TRUE(loaded->needsRefresh());
        ASSERT_TRUE(loaded->sidebarSectionGroupList() && loaded->sectionCover());
        EXPECT_EQ(loaded->sidebarSectionGroupList()->originalPageKey(), "side-1");
        EXPECT_EQ(loaded->sectionCover()->remoteID(), "cover-A");
        EXPECT_EQ(loaded->metrics().size(), 1u);
        EXPECT_FALSE(defaults->boolForKey(TSItemSource::kCrashGuardKey));
    }
}

TEST_F(ItemSourceTest, CacheLoadSkipsExpiredItemsAndUnknownFeeds)
{
    // One item has an expiry of 1000.0 and one entry is not a dictionary at all. Both are skipped
    // without losing the items around them, which leaves A-1 and A-2.
    Value::Array items { itemDictionary("A-1"), itemDictionary("A-old", {}, 1000.0), Value("junk"),
        itemDictionary("A-2", "A-2-next") };
    const Value contents = Value::Dictionary {
        { "A", Value::Dictionary { { "items", items.build() }, { "lastFullFetchCompletionTime", 5 } } },
        { "Unknown", Value::Dictionary { { "items", Value::Array { itemDictionary("U-1") }.build() } } }
    };
    ASSERT_TRUE(
        platform::writeFileAtomically(TSItemSource::cachedFeedsPath(), platform::JSON::write(contents)));
    delegate->unknown = { "Unknown" };
    source->loadCachedFeeds();
    EXPECT_EQ(source->registeredFeedIdentifiers(), QStringList { "A" });
    EXPECT_EQ(itemIDs(*feed("A")), (QStringList { "A-1", "A-2" }));
    EXPECT_EQ(feed("A")->loadMoreFromPageKey(), "A-2-next");
}

TEST_F(ItemSourceTest, CrashedOrFirstLoadOfAVersionStartsWithoutTheFile)
{
    // Either setting alone makes the load discard the file. The key is removed at the end of each
    // round so that the second round tests its own setting and not the first one as well.
    for (const char* key : { "ItemSourceDidCrashLoadingCachedItems", "CurrentVersionLaunchCount" }) {
        SCOPED_TRACE(key);
        // Written anew in each round, because the load under test deletes the file.
        const Value contents = Value::Dictionary { { "A",
            Value::Dictionary { { "items", Value::Array { itemDictionary("A-1") }.build() } } } };
        ASSERT_TRUE(
            platform::writeFileAtomically(TSItemSource::cachedFeedsPath(), platform::JSON::write(contents)));
        defaults->setObject(key, Value(1));
        delegate->calls.clear();
        auto fresh = TSItemSource::create();
        fresh->setDelegate(delegate);
        fresh->loadCachedFeeds();
        EXPECT_EQ(delegate->calls, QStringList { "removedCache" });
        EXPECT_TRUE(fresh->allFeeds().empty());
        EXPECT_FALSE(QFile::exists(TSItemSource::cachedFeedsPath()));
        EXPECT_FALSE(defaults->boolForKey(TSItemSource::kCrashGuardKey));
        defaults->removeObjectForKey(key);
    }
}

// The guard is in the settings file while the load reads, where a start after a crash finds it:
// a second store on the file reads it up then, and down once the load's writes are done.
TEST_F(ItemSourceTest, TheCrashGuardIsInTheSettingsFileWhileTheLoadReads)
{
    const Value contents = Value::Dictionary { { "A",
        Value::Dictionary { { "items", Value::Array { itemDictionary("A-1") }.build() } } } };
    ASSERT_TRUE(
        platform::writeFileAtomically(TSItemSource::cachedFeedsPath(), platform::JSON::write(contents)));
    ASSERT_TRUE(defaults->synchronize()); // the file exists before the load, as after any launch
    // Opens a second store on the same path each time, so the answer comes from the file. Asking
    // `defaults` itself could return a value that is still only in memory.
    auto onDisk = [this] {
        return platform::UserDefaults(defaults->filePath()).boolForKey(TSItemSource::kCrashGuardKey);
    };
    // Left empty until the hook runs, so the check below fails both when the guard was down and
    // when the hook was never called.
    std::optional<bool> upWhileReading;
    delegate->whileReading = [&] { upWhileReading = onDisk(); };
    source->loadCachedFeeds();
    // The hook refers to local variables while the delegate outlives the test body, so it is taken
    // out before they go.
    delegate->whileReading = nullptr;
    EXPECT_EQ(upWhileReading, std::optional<bool>(true));
    // The guard's removal may reach the file a little after the load returns, so this polls
    // instead of checking once.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !onDisk(); }));
}

TEST_F(ItemSourceTest, SavedContentsKeepTheDelegatesChoiceAndEveryWritableItem)
{
    // An activity entry keeps all its referring items; the feeds after it still follow the delegate.
    auto notifications = feed("Notes");
    notifications->setItems(
        { TSItemFactory::itemFromFeedDictionary(Value::Dictionary { { "type", "notification" },
            { "id", "n-1" }, { "text", "liked" }, { "expiresDate", 4102444800.0 } }) });
    ASSERT_EQ(notifications->itemCount(), 1u);
    fill(feed("Private"), 2);
    delegate->notCached = { "Private" };
    // With the last argument false, the delegate is asked about the feeds, and "Private" drops
    // out. The export below passes true and gets both feeds.
    const Value contents = source->serializedFeedsWithTimeout(3.0, 50, false);
    EXPECT_EQ(contents.keys(), std::vector<QString> { "Notes" });
    EXPECT_EQ(source->serializedFeedsWithTimeout(1e9, TSItemSource::kNoItemLimit, true).size(), 2u)
        << "the export holds every feed with items";

    // A value JSON cannot hold costs its item only.
    Value::Dictionary bad(itemDictionary("A-2"));
    // JSON has no way to write NaN, so this item cannot be stored. It stands between two good
    // ones, and both are expected in the file: three go in, two come out.
    bad.set("score", std::nan(""));
    const Value withBadItem = Value::Dictionary { { "A",
        Value::Dictionary {
            { "items", Value::Array { itemDictionary("A-1"), bad.build(), itemDictionary("A-3") }.build() },
            { "lastFullFetchCompletionTime", 0.0 } } } };
    const QString path = QDir(TSCachesDirectory()).filePath("partial.json");
    source->saveItemsDictionary(withBadItem, path);
    EXPECT_EQ(dictionaryWithJSONFile(path)["A"]["items"].size(), 2u);
}

TEST_F(ItemSourceTest, SavesLandInTheOrderTheyWereAskedFor)
{
    auto a = feed("A");
    // Each round saves one item more than the last, so the item count in the file tells which save
    // was written last. Anything but 8 would mean that an older save landed after a newer one.
    for (int round = 1; round <= 8; ++round) {
        fill(a, round);
        source->saveLoadedFeeds();
    }
    source->waitUntilSavesFinished();
    EXPECT_EQ(dictionaryWithJSONFile(TSItemSource::cachedFeedsPath())["A"]["items"].size(), 8u);
}

// --- Renamed and removed sections --------------------------------------------------------------------------

TEST_F(ItemSourceTest, RenamedSectionMovesItsFeedOrGivesWayToTheExistingOne)
{
    // Declared before the tokens and therefore destroyed after them, since the observers write to
    // it by reference.
    QStringList posted;
    std::vector<platform::ObservationToken> tokens;
    for (const QString& name :
        { kTSFeedFetchDidRemoveSectionIdentifierNotification, kTSSectionIdentifierDidChangeNotification })
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [&posted, name](const platform::Notification&) { posted << name; }));
    auto old = feed("old"), taken = feed("taken");
    // No feed is registered as "new", so the feed moves to that key. No identifier was taken away
    // from another feed, and only the change is posted.
    source->didReceiveSectionDictionary(Value::Dictionary { { "remoteid", "new" } }, old);
    EXPECT_EQ(source->registeredFeedForIdentifier("new"), old) << "the same object under the new key";
    EXPECT_EQ(old->identifier(), "new");
    EXPECT_EQ(posted, QStringList { kTSSectionIdentifierDidChangeNotification });

    posted.clear();
    // This time the identifier already belongs to another feed. The feed registered there stays,
    // the renamed one leaves the registry, and the removal is posted before the change.
    source->didReceiveSectionDictionary(Value::Dictionary { { "remoteid", "taken" } }, old);
    EXPECT_EQ(source->registeredFeedIdentifiers(), QStringList { "taken" });
    EXPECT_EQ(source->registeredFeedForIdentifier("taken"), taken);
    EXPECT_EQ(posted,
        (QStringList {
            kTSFeedFetchDidRemoveSectionIdentifierNotification, kTSSectionIdentifierDidChangeNotification }));
}

TEST_F(ItemSourceTest, RemovedTOCSectionsGiveBackTheirItemsUnlessKept)
{
    // Keeps B out of the sections it is handed. The override is private here but is still reached,
    // because the source calls it through the base class, where it is public.
    class KeepB : public ItemSourceRecordingDelegate {
        Sections sectionsToKeepCachedOfRemovedTOCSections(
            const std::shared_ptr<TSItemSource>&, const Sections& removed) override
        {
            Sections keep;
            for (const auto& s : removed)
                if (s->identifier() == "B")
                    keep.push_back(s);
            return keep;
        }
    };
    auto keepB = std::make_shared<KeepB>();
    source->setDelegate(keepB);
    auto a = feed("A"), b = feed("B");
    fill(a, 2);
    fill(b, 2);
    // The sections travel in the notification's user info as platform objects, hence the casts to
    // that base before they are wrapped in values.
    platform::NotificationCenter::defaultCenter().post(kTSUserDidRemoveTOCSectionNotification, nullptr,
        Value(Value::Dictionary { { "sections",
            Value::Array { Value(std::static_pointer_cast<platform::Object>(section("A"))),
                Value(std::static_pointer_cast<platform::Object>(section("B"))) }
                .build() } }));
    EXPECT_EQ(a->itemCount(), 0u);
    EXPECT_EQ(b->itemCount(), 2u);
    EXPECT_EQ(source->registeredFeedIdentifiers(), (QStringList { "A", "B" })) << "reset, not purged";
}

TEST_F(ItemSourceTest, SigningOutPurgesThatServicesPrivateFeeds)
{
    // Derives from platform::Object so that it can be carried in a notification's value, and from
    // TSUserAccount so that it can be read as an account. The service name is the part this test
    // depends on; the rest are plain answers to complete the interface.
    class Account : public platform::Object, public TSUserAccount {
    public:
        QString serviceName() const override { return "twitter"; }
        std::shared_ptr<TSServiceDescription> service() const override { return nullptr; }
        QString userID() const override { return "1"; }
        QString screenName() const override { return {}; }
        QString fullName() const override { return {}; }
        QString displayName() const override { return {}; }
        QString profileURLString() const override { return {}; }
        std::shared_ptr<TSImageReference> profileImage() const override { return nullptr; }
        QString summary() const override { return {}; }
        std::shared_ptr<TSSectionGroupList> subsectionList() const override { return nullptr; }
        Value accountInfo() const override { return {}; }
    };
    const auto privateSection = [&](const QString& id, const QString& service, bool isPrivate) {
        auto s = section(id);
        s->setServiceName(service);
        s->setPrivate(isPrivate);
        // The feed is made from this very section object and not through feed(id), which would ask
        // for a section by identifier without going through the service name and private flag set
        // here.
        fill(source->feedForSection(s), 2);
    };
    // The second and third feeds each differ from the first in one point, the private flag or the
    // service. Only the feed that matches on both is purged, so dropping either condition would
    // fail the test.
    privateSection("twitter/home", "twitter", true);
    privateSection("twitter/public", "twitter", false);
    privateSection("facebook/home", "facebook", true);
    platform::NotificationCenter::defaultCenter().post(kTSUserDidSignOutAccountNotification, nullptr,
        Value(Value::Dictionary { { "account", Value(std::make_shared<Account>()) } }));
    EXPECT_EQ(source->registeredFeedIdentifiers(), (QStringList { "twitter/public", "facebook/home" }));
}

TEST_F(ItemSourceTest, AutomaticReloadOnlyAfterLongEnoughAwayOnlineOnThePhoneInterfaces)
{
    auto phone = std::make_shared<platform::DeviceInfo>();
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    bool online = true;
    // The callback reads `online` at each call, so the loop can switch the connection per case
    // without building a new reachability object. It holds a reference to a local variable, which
    // is why it is uninstalled at the end of the test.
    TSReachability::setInternetReachabilityForTesting(TSReachability::create(
        [&]() -> std::optional<std::uint32_t> { return online ? TSReachability::kFlagReachable : 0; }));
    // The minimum is 1800 seconds, so an absence of 2000 qualifies and one of 1000 does not.
    defaults->setObject("AutomaticReloadMinimumTimeIntervalAway", Value(1800.0));
    // The first two cases meet the conditions. Each later one starts from the first and changes a
    // single thing, so a failure points to the condition that was missed.
    struct Case {
        const char* name;
        double awaySeconds; // < 0: never went to the background
        int interfaceType;
        bool online;
        bool expected;
    };
    for (const Case& c :
        { Case { "away long enough", 2000, 1, true, true }, Case { "tabbed interface", 2000, 2, true, true },
            Case { "not long enough", 1000, 1, true, false },
            Case { "tablet interface", 2000, 0, true, false }, Case { "offline", 2000, 1, false, false },
            Case { "never in the background", -1, 1, true, false } }) {
        SCOPED_TRACE(c.name);
        // Set together with the interface type, and true only for type 2. Both are written in
        // every round, so no case inherits them from the one before.
        defaults->setObject("VavOvive", Value(c.interfaceType == 2));
        defaults->setObject("DebugInterfaceType", Value(c.interfaceType));
        online = c.online;
        // The stored value is the moment of leaving, worked out backwards from the current clock:
        // 2000 seconds away is stored as now minus 2000. A negative figure stores a null value in
        // its place.
        defaults->setObject(TSItemSource::kBackgroundTimeKey,
            c.awaySeconds < 0 ? Value() : Value(platform::Clock::current()->now() - c.awaySeconds));
        EXPECT_EQ(TSItemSource::shouldTryAutomaticReloadAfterReturningToApp(), c.expected);
    }
    for (const char* key :
        { "VavOvive", "AutomaticReloadMinimumTimeIntervalAway", "UnixTimeOfApplicationBackground" })
        defaults->removeObjectForKey(key);
    TSReachability::setInternetReachabilityForTesting(nullptr);
}
