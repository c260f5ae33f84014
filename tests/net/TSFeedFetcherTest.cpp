/*
 * Runs a fetcher against the fixture's test server and checks what feeds, observers and the
 * delegate see while a streamed reply arrives line by line. Observers and the delegate write into
 * one shared string list, so a test can judge the order of events across both by their index. A
 * test either pushes lines into an open stream, to look at the state between two lines, or serves
 * a whole gzip body through reload(). Outcomes are read after pumping the run loop until no
 * request is active and no feed is loading; checks made without pumping show what happens inside a
 * call. The shared request queue's limit is process-wide state, so the fixture puts it back after
 * each test.
 */
#include "FeedTestSupport.h"

#include "net/TSFeedFetcher.h"
#include "net/TSFeedRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSUserSyncManaging.h"

#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"

#include "foundation/ErrorUtility.h"

#include "platform/base/RunLoop.h"
#include "support/ExpectAssertions.h"

#include <map>

using platform::Value;

namespace {

// Writes down what the fetcher tells, into the test's event list.
class RecordingFetcherDelegate : public TSFeedFetcherDelegate {
public:
    explicit RecordingFetcherDelegate(QStringList& log)
        : log_(log)
    {
    }
    void didReceiveSectionDictionary(const Value& section, const std::shared_ptr<TSFeed>& feed) override
    {
        // Logs the feed's identifier beside the section's own id, so a dictionary handed to the
        // wrong feed would show as two different names.
        log_ << QStringLiteral("section %1 %2").arg(feed->identifier(), section.value("remoteid").toString());
    }
    void didReceiveInviteToContributeDictionary(const Value&, const std::shared_ptr<TSFeed>& feed) override
    {
        log_ << QStringLiteral("invite %1").arg(feed->identifier());
    }
    void didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error,
        bool isLoadMore, bool isSingleUncachedFeed, float serverTime) override
    {
        // A failure is logged by its code and a success as "ok", for example "finish A 500" or
        // "finish A ok".
        log_ << QStringLiteral("finish %1 %2")
                    .arg(feed->identifier(), error ? QString::number(error->code()) : "ok");
        errors[feed->identifier()] = error;
        // Counted rather than flagged, so that a feed reported twice is told apart from one
        // reported once.
        ++finishes[feed->identifier()];
        // These two hold the value of the latest call only, whichever feed it was for.
        lastLoadMore = isLoadMore;
        lastSingleUncached = isSingleUncachedFeed;
        serverTimes[feed->identifier()] = serverTime;
    }

    // Reading these maps with [] adds an empty entry for a feed never reported, so a null error
    // alone doesn't prove that the feed finished. The count in finishes does.
    std::map<QString, platform::ErrorPtr> errors;
    std::map<QString, int> finishes;
    std::map<QString, float> serverTimes;
    bool lastLoadMore = false;
    bool lastSingleUncached = false;

private:
    QStringList& log_;
};

class RecordingSync : public TSUserSyncManaging {
public:
    // Keeps each dictionary in order of arrival, so a test can both count the calls and read the
    // latest one.
    void checkCurrentUserWithUpdateFeedUserDict(const Value& user) override { users.push_back(user); }
    std::vector<Value> users;
};

// A post that notes on which thread it was updated after it was built.
class ProbeItem : public TSPost {
public:
    bool tryUpdateFromDictionary(const Value& dictionary) override
    {
        // Calls made while the item is still being built are left out; from then on each call is
        // counted by thread, even one the base class goes on to refuse.
        if (!isDuringInit())
            updatesOffMainThread += platform::RunLoop::isMainThread() ? 0 : 1;
        const bool updated = TSPost::tryUpdateFromDictionary(dictionary);
        // Only updates the base class accepted count here, so 0 means that the item's content was
        // left alone.
        if (updated && !isDuringInit())
            ++updates;
        return updated;
    }
    // Atomic because an update on another thread would write it there while the test reads it on
    // the main thread.
    std::atomic<int> updatesOffMainThread { 0 };
    int updates = 0;
};

// Turns items into their ids in the same order, so one list comparison checks content, order and
// count, and a failure prints readable names.
QStringList remoteIDs(const std::vector<std::shared_ptr<TSItem>>& items)
{
    QStringList ids;
    for (const auto& item : items)
        ids << item->remoteID();
    return ids;
}

} // namespace

// Ties a new fetcher, a recording delegate and the shared log together for each test. The fixture
// holds its own pointer to the delegate, so its records can still be read after the fetcher has
// finished.
class TSFeedFetcherTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        fetcher = std::make_shared<TSFeedFetcher>();
        delegate = std::make_shared<RecordingFetcherDelegate>(log);
        fetcher->setDelegate(delegate);
    }
    void TearDown() override
    {
        // Some tests set this limit to 0. Left like that, requests for several feeds in the tests
        // that follow would wait and never start.
        TSHTTPRequestQueue::sharedQueue()->setConcurrentLimit(TSHTTPRequestQueue::concurrentRequestLimit());
        FeedTest::TearDown();
    }

    // Logs each feed's loading changes (with the outcome an observer reads when loading ends) and
    // item counts.
    void observe(const std::vector<std::shared_ptr<TSFeed>>& feeds)
    {
        for (const auto& feed : feeds) {
            // A raw pointer, so that the observer doesn't keep its own feed alive. The caller must
            // hold the feed for as long as it can change.
            TSFeed* raw = feed.get();
            // The token goes into the fixture, so it outlives this call and the observation can
            // last for the whole test.
            tokens.push_back(feed->addObserver(kTSFeedLoadingKey, [this, raw](const auto&) {
                // The outcome is read inside the callback, at the moment loading changes. A clean
                // end gives "loading A NO failed=0 full=1"; a fetcher that wrote the outcome only
                // afterwards would give full=0 here.
                log << (raw->isLoading() ? QStringLiteral("loading %1 YES").arg(raw->identifier())
                                         : QStringLiteral("loading %1 NO failed=%2 full=%3")
                                               .arg(raw->identifier())
                                               .arg(raw->failedToLoad())
                                               .arg(raw->lastFullFetchCompletionTime() > 0));
            }));
            tokens.push_back(feed->addObserver(kTSFeedItemsKey, [this, raw](const auto&) {
                // Two items give "items A a1,a2". An emptied feed gives "items A " with the space
                // at its end, and a test looks for exactly that text.
                log << QStringLiteral("items %1 %2")
                           .arg(raw->identifier(), remoteIDs(raw->items()).join(','));
            }));
        }
    }

    // Reloads the feeds against a whole streamed body and waits until every feed ended.
    void reload(const std::vector<std::shared_ptr<TSFeed>>& feeds, const std::string& body)
    {
        // The reply and the observers have to be in place before the fetch begins, since loading
        // turns to YES inside beginFetchForFeeds.
        server.serveGzip(feedPath(), body);
        observe(feeds);
        fetcher->beginFetchForFeeds(feeds, {}, 20);
        waitForEnd(feeds);
    }

    void waitForEnd(const std::vector<std::shared_ptr<TSFeed>>& feeds)
    {
        // Both conditions are needed. A request waiting in the queue isn't active though its feeds
        // are loading, and a device feed loads without any request. If this times out, ASSERT_TRUE
        // leaves only this helper and the test goes on to its own checks.
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            return TSHTTPRequest::activeRequests().empty()
                && std::none_of(feeds.begin(), feeds.end(), [](const auto& f) { return f->isLoading(); });
        }));
        // Lets work that is still queued run, so that an unwanted second finish would be recorded
        // before the test counts them.
        testsupport::pumpEvents();
    }

    // Gives the first entry equal to the whole text, or -1 when it was never logged.
    qsizetype at(const QString& event) const { return log.indexOf(event); }

    // The delegate holds a reference to this list. It is declared before the delegate and
    // therefore destroyed after it.
    QStringList log;
    std::shared_ptr<TSFeedFetcher> fetcher;
    std::shared_ptr<RecordingFetcherDelegate> delegate;
    std::vector<platform::ObservationToken> tokens;
};

TEST_F(TSFeedFetcherTest, ItemsArriveInOrderAndLoadingEndsAfterTheOutcome)
{
    // A starts with an item so that its replacement can be seen; B starts empty.
    auto a = feedWithPosts(QStringLiteral("A"), { { "old", 1 } });
    auto b = feedWithPosts(QStringLiteral("B"));
    auto stream = server.serveChunks(feedPath(), "application/json", true);
    observe({ a, b });
    fetcher->beginFetchForFeeds({ a, b }, {}, 20);
    // Checked before any line is pushed or the loop is pumped: both feeds are marked as loading
    // within the call itself, in the order given.
    EXPECT_EQ(log.mid(0, 2), QStringList({ "loading A YES", "loading B YES" }));

    // One metadata line carries a section and an invite. The invite's log entry then tells the
    // test that the line has been handled.
    stream->push(
        lines({ R"({"sectionID":"A","type":"metadata","section":{"remoteid":"A"},"invite":{"to":"A"}})" }));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return log.contains("invite A"); }));
    EXPECT_EQ(remoteIDs(a->items()), QStringList({ "old" })); // the old items stay until a new one arrives

    // Lines of both feeds are mixed on purpose, so each must find its feed by sectionID. The last
    // line, an empty object, ends the whole stream, while an EOS line ends just one feed.
    stream->push(lines({
        R"({"sectionID":"A","type":"post","id":"a1","nextPageKey":"pa1"})",
        R"({"sectionID":"B","type":"post","id":"b1"})",
        R"({"sectionID":"A","type":"post","id":"t1","topStory":true})",
        R"({"sectionID":"A","type":"post","id":"a2","preselected":true})",
        R"({"sectionID":"B","type":"sectionCover","id":"c1"})",
        R"({"sectionID":"A","type":"status","id":"s1","nextPageKey":"ps1"})",
        R"({"sectionID":"A","type":"post","id":"t2","topStory":true,"nextPageKey":"pt2"})",
        R"({"sectionID":"A","type":"metadata","EOS":true,"neverLoadMore":true,"time":120})",
        R"({"sectionID":"B","type":"metadata","EOS":true,"strategy":"fresh"})",
        "{}",
    }));
    stream->finish();
    waitForEnd({ a, b });

    // The status s1 is missing because the feed refused it, and t1 and t2 are missing because top
    // stories go to a list of their own.
    EXPECT_EQ(remoteIDs(a->items()), QStringList({ "a1", "a2" }));
    ASSERT_EQ(remoteIDs(a->topStories()), QStringList({ "t1", "t2" }));
    // Ranks count within the top stories, not within the stream: t1 comes after a1 and b1 and
    // still gets 0, and t2 gets 1 although a2 and s1 came between.
    EXPECT_EQ(a->topStories()[0]->topStoryRank(), 0u);
    EXPECT_EQ(a->topStories()[1]->topStoryRank(), 1u);
    EXPECT_EQ(a->lastFetchItemCount(), 2u); // top stories don't count
    // Traced through the stream, the key is pa1 after a1, stays so after a2, which brings none,
    // and becomes ps1 with s1. The key pt2 of the top story t2 is passed over.
    EXPECT_EQ(a->loadMoreFromPageKey(), QStringLiteral("ps1")); // the refused status still pages; tops don't
    EXPECT_EQ(a->itemIdentifierToPreselect(), QStringLiteral("a2"));
    EXPECT_TRUE(a->neverLoadMore());
    // Comes from the "time" field of A's own EOS line.
    EXPECT_EQ(delegate->serverTimes["A"], 120.0f);
    EXPECT_EQ(remoteIDs(b->items()), QStringList({ "b1" }));
    ASSERT_NE(b->sectionCover(), nullptr);
    EXPECT_EQ(b->lastFetchItemCount(), 2u); // the cover counts
    EXPECT_EQ(b->strategy(), QStringLiteral("fresh"));

    // Each feed: loading YES, its items one by one (the first clearing the old ones), loading NO with
    // the outcome already written, then the delegate, once.
    EXPECT_LT(at("items A "), at("items A a1"));
    EXPECT_LT(at("items A a1"), at("items A a1,a2"));
    EXPECT_LT(at("items A a1,a2"), at("loading A NO failed=0 full=1"));
    // The + 1 asks for neighbours in the log: nothing, not even an event of the other feed, may
    // come between the end of loading and the call to the delegate.
    EXPECT_EQ(at("loading A NO failed=0 full=1") + 1, at("finish A ok"));
    EXPECT_EQ(at("loading B NO failed=0 full=1") + 1, at("finish B ok"));
    EXPECT_EQ(delegate->finishes, (std::map<QString, int> { { "A", 1 }, { "B", 1 } }));
    // False because the request was for two feeds.
    EXPECT_FALSE(delegate->lastSingleUncached);
}

// With shouldWaitForSidebar set, a feed has two ends to wait for, that of its items and that of
// its sidebar. The test stops between them to see that loading goes on and that the delegate is
// told only after the second.
TEST_F(TSFeedFetcherTest, AFeedWaitingForItsSidebarFinishesAtTheSidebarsEnd)
{
    auto s = feedWithPosts(QStringLiteral("S"));
    auto stream = server.serveChunks(feedPath(), "application/json", true);
    observe({ s });
    fetcher->beginFetchForFeeds({ s }, {}, 20);
    // The sidebar's neighbouring literals have no commas between them, so the compiler joins them
    // into one stream line. A comma added there would cut the JSON object into broken lines.
    stream->push(lines({
        R"({"sectionID":"S","type":"metadata","section":{"remoteid":"S","shouldWaitForSidebar":true}})",
        R"({"sectionID":"S","type":"sidebar","sidebarType":"sidebar","groups":[)"
        R"({"showInline":true,"groupId":"g1","title":"Inline"},)"
        R"({"title":"Paged","pageKey":"pk1","metrics":[1,2]},)"
        R"({"title":"Listed","groupId":"g3","sections":[{"remoteid":"x3","title":"X3"}]}]})",
        R"({"sectionID":"S","type":"sidebar","sidebarType":"group","groupId":"g1","items":[{"remoteid":"x1","title":"X1"}],"strategy":"st","impressionValue":5})",
        R"({"sectionID":"S","type":"post","id":"p1"})",
        R"({"sectionID":"S","type":"metadata","EOS":true})",
    }));
    // Turns false at the feed's own EOS line, which is the last one pushed so far, so the sidebar
    // lines before it have been handled as well.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !s->isWaitingForItemsToFinish(); }));
    testsupport::pumpEvents();
    EXPECT_TRUE(s->isLoading()); // the items ended, the sidebar has not
    const auto list = s->sidebarSectionGroupList();
    ASSERT_NE(list, nullptr);
    // Three groups were sent and two come out. The one marked showInline keeps its place, and the
    // other two become sections of a single added group.
    ASSERT_EQ(list->groups().size(), 2u);
    const auto inlineGroup = list->groups()[0];
    EXPECT_TRUE(inlineGroup->sections().empty()); // held until the sidebar's end
    const auto more = list->groups()[1];
    EXPECT_TRUE(more->showInline());
    ASSERT_EQ(more->sections().size(), 2u);
    EXPECT_EQ(more->sections()[0]->displayName(), QStringLiteral("Paged"));
    // The group's page key moves to the list below its section, so that list can be paged by
    // itself.
    EXPECT_EQ(more->sections()[0]->subSectionList()->originalPageKey(), QStringLiteral("pk1"));
    // "Listed" came with its sections, so they are already there as one group in its sub-list,
    // with no page to fetch first.
    EXPECT_EQ(more->sections()[1]->subSectionList()->groups().size(), 1u);
    // The metrics were sent inside the "Paged" group but are kept on the feed.
    EXPECT_EQ(s->metrics(), Value(Value::Array { 1, 2 }));

    stream->push(lines({ R"({"sectionID":"S","type":"sidebar","sidebarType":"EOS"})", "{}" }));
    stream->finish();
    waitForEnd({ s });
    // The same group object taken before the end now holds x1: the sidebar's end fills the group
    // in place and doesn't build a new one, so whoever holds it sees the change.
    ASSERT_EQ(inlineGroup->sections().size(), 1u);
    EXPECT_EQ(inlineGroup->strategy(), QStringLiteral("st"));
    // Sent as the number 5 and kept as text.
    EXPECT_EQ(inlineGroup->impressionValue(), QStringLiteral("5"));
    EXPECT_EQ(delegate->finishes["S"], 1);
    EXPECT_EQ(log.last(), QStringLiteral("finish S ok"));
    // True because the request was for one feed that held no items.
    EXPECT_TRUE(delegate->lastSingleUncached);
}

// Puts seven feeds into one stream, each with its own kind of end, and checks that none affects
// another. An end line's action becomes an error only when the feed brought no items.
TEST_F(TSFeedFetcherTest, EndLinesAndMissingEndsBecomeTheFeedsOutcome)
{
    struct Case {
        // Serves as the feed's identifier too, so it must match the sectionID in the lines below.
        const char* feed;
        bool holdsItems; // the feed had items before: a reload that brings none empties it
        std::int64_t code; // 0: no error
        bool failed;
    };
    // An empty feed has an error but hasn't failed, so "refresh" and "empty" carry a code with
    // failed false. "itemsAndRelogin" brought an item, which outweighs the action. "itemsNoEnd"
    // never gets its own EOS, but the stream's end line closes it without error, while "nothing"
    // had no line at all and fails.
    const std::vector<Case> cases {
        { "relogin", true, kTSFeedReloginErrorCode, true },
        { "reset", false, kTSFeedResetUserErrorCode, true },
        { "refresh", false, kTSFeedEmptyErrorCode, false },
        { "empty", true, kTSFeedEmptyErrorCode, false },
        { "itemsAndRelogin", false, 0, false },
        { "itemsNoEnd", false, 0, false },
        { "nothing", false, kTSFeedEndOfStreamMissingErrorCode, true },
    };
    std::vector<std::shared_ptr<TSFeed>> feeds;
    // Has to exist before the reload, because the warning is logged while the stream is read.
    testsupport::ExpectAssertions unknownFeed; // the line for a feed nobody asked for is logged
    // Feeds keep the order of the cases. The checks after the loop rely on it: feeds[2] is
    // "refresh" and feeds[3] is "empty".
    for (const auto& c : cases)
        feeds.push_back(c.holdsItems ? feedWithPosts(QString::fromLatin1(c.feed), { { "old", 1 } })
                                     : feedWithPosts(QString::fromLatin1(c.feed)));
    reload(feeds,
        lines({
            R"({"sectionID":"relogin","type":"metadata","EOS":true,"action":"relogin","displaymessage":"Sign in"})",
            R"({"sectionID":"reset","type":"metadata","EOS":true,"action":"resetUser"})",
            R"({"sectionID":"refresh","type":"metadata","EOS":true,"action":"refresh"})",
            R"({"sectionID":"empty","type":"metadata","EOS":true,"noItemsText":"Nothing here"})",
            R"({"sectionID":"itemsAndRelogin","type":"post","id":"i1"})",
            R"({"sectionID":"itemsAndRelogin","type":"metadata","EOS":true,"action":"relogin"})",
            R"({"sectionID":"itemsNoEnd","type":"post","id":"n1"})",
            R"({"sectionID":"unknown","type":"post","id":"u1"})",
            "{}",
        }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& feed = feeds[i];
        SCOPED_TRACE(c.feed);
        // Null for a feed that ended well, and the next line turns that into code 0.
        const auto error = delegate->errors[feed->identifier()];
        EXPECT_EQ(error ? error->code() : 0, c.code);
        if (error) {
            EXPECT_EQ(error->domain(), TSErrorDomain);
        }
        EXPECT_EQ(feed->failedToLoad(), c.failed);
        EXPECT_FALSE(feed->isLoading());
        EXPECT_EQ(delegate->finishes[feed->identifier()], 1);
        // The time of a full fetch is written only when there is no error, so "empty" and
        // "refresh" leave it at 0 even though they don't count as failed.
        EXPECT_EQ(feed->lastFullFetchCompletionTime() > 0, c.code == 0);
        // An end line that brings no items still clears the old ones. A feed whose end never
        // arrives keeps them, as the test of the lost stream end shows.
        if (c.holdsItems) {
            EXPECT_TRUE(feed->items().empty());
        }
    }
    // The server's displaymessage is passed on as the failure reason, the text meant for the user.
    EXPECT_EQ(
        delegate->errors["relogin"]->userInfo().value(platform::NSLocalizedFailureReasonErrorKey).toString(),
        QStringLiteral("Sign in"));
    EXPECT_TRUE(feeds[2]->serverRequestedRefresh());
    EXPECT_EQ(feeds[3]->noItemsString(), QStringLiteral("Nothing here"));
    // The server's noItemsText goes to the feed, while the error keeps a fixed description.
    EXPECT_EQ(delegate->errors["empty"]->userInfo().value(platform::NSLocalizedDescriptionKey).toString(),
        QStringLiteral("No items fetched for the requested feed."));
    EXPECT_EQ(unknownFeed.count(platform::LogFlagWarning,
                  QStringLiteral("Skipped a \"post\" object for a feed not asked for: unknown")),
        1);
}

TEST_F(TSFeedFetcherTest, AStreamThatLosesItsEndFailsEveryUnfinishedFeedOnce)
{
    auto a = feedWithPosts(QStringLiteral("A"));
    auto b = feedWithPosts(QStringLiteral("B"));
    auto c = feedWithPosts(QStringLiteral("C"), { { "old", 1 } });
    auto stream = server.serveChunks(feedPath(), "application/json", true);
    observe({ a, b, c });
    fetcher->beginFetchForFeeds({ a, b, c }, {}, 20);
    // Leaves the feeds in three states: A has ended, B has an item but no end, and C has had
    // nothing.
    stream->push(lines({
        R"({"sectionID":"A","type":"post","id":"a1"})",
        R"({"sectionID":"A","type":"metadata","EOS":true})",
        R"({"sectionID":"B","type":"post","id":"b1"})",
    }));
    stream->finish(); // the transfer ends properly, but without the stream's end line
    waitForEnd({ a, b, c });

    // A got its own EOS line, so the loss of the stream's end no longer touches it.
    EXPECT_EQ(delegate->errors["A"], nullptr);
    for (const auto& feed : { b, c }) {
        SCOPED_TRACE(feed->identifier().toStdString());
        const auto error = delegate->errors[feed->identifier()];
        ASSERT_NE(error, nullptr);
        // B fails though it brought an item. With the stream's end line it would have passed, as
        // "itemsNoEnd" does; without it nobody can tell whether more was to come.
        EXPECT_EQ(error->code(), kTSFeedEndOfStreamMissingErrorCode);
        EXPECT_TRUE(feed->failedToLoad());
        // C still had its replacement pending, as no item came to carry it out, and the failure
        // must drop it.
        EXPECT_FALSE(feed->shouldReplaceItems());
        EXPECT_EQ(feed->lastFullFetchCompletionTime(), 0.0);
    }
    EXPECT_EQ(remoteIDs(b->items()), QStringList({ "b1" }));
    EXPECT_EQ(remoteIDs(c->items()), QStringList({ "old" })); // nothing arrived to replace them
    EXPECT_EQ(delegate->finishes, (std::map<QString, int> { { "A", 1 }, { "B", 1 }, { "C", 1 } }));
    // Counts the entries, so loading must have ended exactly once for C.
    EXPECT_EQ(log.count("loading C NO failed=1 full=0"), 1);
}

TEST_F(TSFeedFetcherTest, CancellingEndsEveryFeedOnceAndLaterLinesReachNone)
{
    auto a = feedWithPosts(QStringLiteral("A"));
    auto b = feedWithPosts(QStringLiteral("B"));
    auto stream = server.serveChunks(feedPath(), "application/json", true);
    observe({ a, b });
    fetcher->beginFetchForFeeds({ a, b }, {}, 20);
    stream->push(lines({ R"({"sectionID":"A","type":"post","id":"a1"})" }));
    // Waits until the first item is in, so that the cancel strikes a stream already being read and
    // not a request yet to begin.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return a->itemCount() == 1; }));

    TSHTTPRequestQueue::sharedQueue()->cancelAndFailAllRequestsOfClass<TSFeedRequest>();
    // No pumping comes before these checks: both feeds have stopped loading by the time the cancel
    // returns.
    EXPECT_FALSE(a->isLoading());
    EXPECT_FALSE(b->isLoading());
    // These lines would complete B if they got through. B staying empty and each feed being
    // finished only once shows that they reached nobody.
    stream->push(lines({ R"({"sectionID":"B","type":"post","id":"b1"})",
        R"({"sectionID":"B","type":"metadata","EOS":true})", "{}" }));
    stream->finish();
    testsupport::pumpEvents(10);

    EXPECT_TRUE(b->items().empty());
    EXPECT_EQ(delegate->finishes, (std::map<QString, int> { { "A", 1 }, { "B", 1 } }));
    for (const auto& feed : { a, b }) {
        EXPECT_TRUE(feed->failedToLoad());
        ASSERT_NE(delegate->errors[feed->identifier()], nullptr);
    }
}

TEST_F(TSFeedFetcherTest, LoadMorePagesOneFeedAtOnce)
{
    auto a = feedWithPosts(QStringLiteral("A"), { { "a1", 1 } });
    a->setLoadMoreFromPageKey(QStringLiteral("a1"));
    // If the load-more had to wait for a slot, it would never start here and waitForEnd would time
    // out.
    TSHTTPRequestQueue::sharedQueue()->setConcurrentLimit(0); // only requests that begin at once run
    server.serveGzip(feedPath(),
        lines({ R"({"sectionID":"A","type":"post","id":"a2"})",
            R"({"sectionID":"A","type":"metadata","EOS":true})", "{}" }));
    observe({ a });
    fetcher->beginLoadMoreFetchForFeed(a, 20);
    waitForEnd({ a });

    // The new page is added behind the held item; a reload would have replaced it.
    EXPECT_EQ(remoteIDs(a->items()), QStringList({ "a1", "a2" }));
    // The key stored on the feed is what the server is sent.
    EXPECT_EQ(server.lastRequest().params.find("pageKey")->second, "a1");
    EXPECT_EQ(a->lastFullFetchCompletionTime(), 0.0); // a next page is no full fetch
    EXPECT_TRUE(delegate->lastLoadMore);
    EXPECT_EQ(log.last(), QStringLiteral("finish A ok"));
}

TEST_F(TSFeedFetcherTest, ARequestForSeveralFeedsWaitsItsTurnAndOneForASingleFeedDoesNot)
{
    auto queue = TSHTTPRequestQueue::sharedQueue();
    // With no slots at all, whatever has to wait stays in its list, so the test can inspect the
    // queue without racing the network.
    queue->setConcurrentLimit(0);
    auto a = feedWithPosts(QStringLiteral("A"));
    auto b = feedWithPosts(QStringLiteral("B"));
    auto c = feedWithPosts(QStringLiteral("C"));
    fetcher->beginFetchForFeeds({ a, b }, {}, 20);
    fetcher->beginFetchForFeeds({ c }, {}, 20);
    // A and B share one request, so one entry is waiting and not two.
    ASSERT_EQ(queue->defaultPriorityRequests().size(), 1u);
    EXPECT_EQ(
        std::dynamic_pointer_cast<TSFeedRequest>(queue->defaultPriorityRequests()[0])->feeds().size(), 2u);
    // C's request runs in spite of the limit of 0.
    ASSERT_EQ(queue->activeRequests().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<TSFeedRequest>(queue->activeRequests()[0])->feeds()[0], c);

    // Failing the waiting request ends its feeds too.
    queue->cancelAndFailAllRequestsOfClass<TSFeedRequest>();
    // Read without pumping: the running request and the waiting one both report their feeds before
    // the cancel returns.
    EXPECT_EQ(delegate->finishes, (std::map<QString, int> { { "A", 1 }, { "B", 1 }, { "C", 1 } }));
    EXPECT_TRUE(a->failedToLoad());
}

TEST_F(TSFeedFetcherTest, AnHTTPErrorFailsEveryFeedWithIt)
{
    server.serve(feedPath(), "down", "text/plain", 500);
    auto a = feedWithPosts(QStringLiteral("A"), { { "old", 1 } });
    auto b = feedWithPosts(QStringLiteral("B"));
    reload({ a, b }, {});
    for (const auto& feed : { a, b }) {
        const auto error = delegate->errors[feed->identifier()];
        ASSERT_NE(error, nullptr);
        // The request's own error is passed on unchanged, with its domain and status code, instead
        // of being wrapped in one of TSErrorDomain.
        EXPECT_EQ(error->domain(), TSHTTPRequestErrorDomain);
        EXPECT_EQ(error->code(), 500);
        EXPECT_TRUE(feed->failedToLoad());
    }
    // No item arrived to replace the old one, so the failed reload leaves it in place.
    EXPECT_EQ(remoteIDs(a->items()), QStringList({ "old" }));
}

TEST_F(TSFeedFetcherTest, OnlyAServiceNeverHeardFromLeavesTheFeedUnreachable)
{
    // An answer that is an error reached the service; a closed port did not.
    server.serve(feedPath(), "down", "text/plain", 500);
    auto answered = feedWithPosts(QStringLiteral("answered"));
    reload({ answered }, {});
    EXPECT_TRUE(answered->failedToLoad());
    EXPECT_FALSE(answered->failedUnreachable());

    // Points the service at a port where nothing listens, so the connection itself fails and no
    // HTTP status comes back.
    platform::UserDefaults::standard()->setObject(QStringLiteral("Host"), platform::Value("127.0.0.1:1"));
    auto unheard = feedWithPosts(QStringLiteral("unheard"));
    observe({ unheard });
    fetcher->beginFetchForFeeds({ unheard }, {}, 20);
    waitForEnd({ unheard });
    EXPECT_TRUE(unheard->failedToLoad());
    EXPECT_TRUE(unheard->failedUnreachable());

    // A later load that succeeds clears it with the failure.
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("Host"), platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
    reload({ unheard }, lines({ R"({"type":"post","id":"a","sectionID":"unheard"})" }));
    EXPECT_FALSE(unheard->failedUnreachable());
}

TEST_F(TSFeedFetcherTest, ADeviceFeedWithoutItsLibraryEndsWithAnEmptyPageAndKeepsItsItems)
{
    // An identifier of this kind is handled without the server, which the request count at the end
    // confirms.
    auto device = feedWithPosts(QStringLiteral("device/photo/allPhotos"), { { "d1", 1 } });
    observe({ device });
    fetcher->beginFetchForFeeds({ device }, {}, 20);
    EXPECT_TRUE(device->isLoading());
    EXPECT_TRUE(log.filter("finish").isEmpty()); // reported on a later turn, not inside the call
    // There is no request to wait for here, so only the feed's loading state holds this back.
    waitForEnd({ device });
    EXPECT_EQ(remoteIDs(device->items()), QStringList({ "d1" }));
    // The reload's pending replacement is dropped, which is why d1 is still there.
    EXPECT_FALSE(device->shouldReplaceItems());
    EXPECT_EQ(delegate->errors["device/photo/allPhotos"], nullptr);
    // Reported as true although the feed holds d1, unlike a server reload, where held items make
    // it false.
    EXPECT_TRUE(delegate->lastSingleUncached);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TSFeedFetcherTest, TheUserLineReachesTheSyncAndSetsOnlyAnUnknownUserId)
{
    auto sync = std::make_shared<RecordingSync>();
    // The shared sync is process-wide and has to be in place before the first reload.
    TSUserSyncManaging::setShared(sync);
    // 0 stands for an id not known yet and takes the server's 1234, while 42 is known and must
    // stay.
    for (const std::uint32_t known : { 0u, 42u }) {
        SCOPED_TRACE(known);
        user->id = known;
        auto feed = feedWithPosts(QStringLiteral("A"));
        // The user line has no sectionID, since it belongs to no feed. The second line differs in
        // its type, so its userid 99 must be ignored even though it has the same shape.
        reload({ feed },
            lines(
                { R"({"type":"userMetadata","user":{"userid":1234,"experiments":{"x":"b"},"stateRevisions":{"user":"7"}}})",
                    R"({"type":"somethingElse","user":{"userid":99}})", "{}" }));
        EXPECT_EQ(user->id, known == 0 ? 1234u : 42u);
        ASSERT_FALSE(sync->users.empty());
        EXPECT_EQ(sync->users.back().value("stateRevisions").value("user").toString(), QStringLiteral("7"));
        // Unlike the id, the experiments are taken over in both rounds, and they are stored in the
        // defaults as well.
        EXPECT_EQ(user->experiments, Value(Value::Dictionary { { "x", "b" } }));
        EXPECT_EQ(platform::UserDefaults::standard()->objectForKey(kTSUserExperimentsKey), user->experiments);
    }
    // One call per round. A third would mean that the line of the other type had got through.
    EXPECT_EQ(sync->users.size(), 2u);
    // Cleared so that later tests don't report to this test's recorder.
    TSUserSyncManaging::setShared(nullptr);
}

TEST_F(TSFeedFetcherTest, HeldItemsAreReusedAndUpdatedOnlyOnTheMainThread)
{
    // From here on the factory builds a ProbeItem for lines of type "probe", both for the held
    // items and for those in the stream.
    TSItemFactory::registerItemClass<ProbeItem>(QStringLiteral("ProbeItem"), { QStringLiteral("probe") });
    auto feed = std::make_shared<TSFeed>(QStringLiteral("H"));
    std::vector<std::shared_ptr<ProbeItem>> held;
    // The number is the item's version: 7 is an ordinary one, and 0 is the special case.
    for (const auto& [id, hash] : { std::pair { "same", 7 }, std::pair { "zero", 0 } }) {
        // Built by the factory, as items from a stream are; the cast gives null if the
        // registration didn't take effect.
        auto item = std::dynamic_pointer_cast<ProbeItem>(
            TSItemFactory::itemFromFeedDictionary(Value(Value::Dictionary {
                { "type", "probe" }, { "id", id }, { "hashCode", hash }, { "title", "old" } })));
        ASSERT_NE(item, nullptr);
        feed->addItem(item);
        held.push_back(item);
    }
    // The first line repeats version 7 and carries no title, so taking it as an update could lose
    // the old one. The second has a new title under version 0.
    reload({ feed },
        lines({
            R"({"sectionID":"H","type":"probe","id":"same","hashCode":7})",
            R"({"sectionID":"H","type":"probe","id":"zero","hashCode":0,"title":"new"})",
            R"({"sectionID":"H","type":"metadata","EOS":true})",
            "{}",
        }));
    // Undone before the checks, because a failing ASSERT below would leave the function with the
    // type still registered.
    TSItemFactory::unregisterItemTypes({ QStringLiteral("probe") });

    ASSERT_EQ(feed->itemCount(), 2u);
    EXPECT_EQ(feed->items()[0], held[0]); // the same objects, not new ones
    EXPECT_EQ(feed->items()[1], held[1]);
    EXPECT_EQ(held[0]->updates, 0); // a sparse line of the same version changes nothing
    // Both hash codes are 0 and the update still happens, so 0 never counts as "unchanged".
    EXPECT_EQ(held[1]->updates, 1);
    EXPECT_EQ(held[1]->title(), QStringLiteral("new"));
    EXPECT_EQ(held[0]->updatesOffMainThread + held[1]->updatesOffMainThread, 0);
}
