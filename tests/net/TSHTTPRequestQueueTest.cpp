/*
 * Checks how the request queue starts, holds back, cancels and drains requests, using a local
 * server whose replies stay open until the test ends them. The test thereby decides when a slot
 * becomes free and can look at the queue's lists in between. Each request notes its path when it
 * ends and again if it failed, and the server knows which paths reached it. Comparing these tells
 * a request that ran from one that failed while still waiting.
 */
#include "net/TSHTTPRequestQueue.h"

#include "net/TSBackgroundTasks.h"
#include "net/TSJSONRequest.h"

#include "foundation/ApplicationUtility.h"
#include "platform/base/DeviceInfo.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Adds nothing to its base; only its type matters, as the target of a cancel by class.
class MarkedRequest : public TSHTTPRequest { };

class RecordingStreamDelegate : public TSJSONRequestDelegate {
public:
    void didParseObjectsFromStream(
        const std::shared_ptr<TSJSONRequest>&, const platform::Value&, bool) override
    {
        // Only the number of calls matters: a stream that never began must leave it at 0.
        ++calls;
    }
    int calls = 0;
};

// Each path streams until the test finishes its feed, so the test decides when requests end.
class TSHTTPRequestQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A queue of its own keeps the shared one out of these tests, and the fixed limit makes
        // them independent of the machine's processor count.
        queue = TSHTTPRequestQueue::create();
        queue->setConcurrentLimit(2);
    }
    // A request left running must not call back into a finished fixture.
    void TearDown() override
    {
        // The braces copy the three lists before the loop starts, so a cancel that changes the
        // queue's own lists can't upset the iteration.
        for (const auto& list :
            { queue->activeRequests(), queue->defaultPriorityRequests(), queue->lowPriorityRequests() })
            for (const auto& r : list)
                r->cancel();
        // Lets the cancelled requests leave the queue while the fixture still exists.
        testsupport::pumpEvents();
    }

    // Opens a stream for the path and returns a request for it that isn't queued yet. Feeds are
    // kept by path, so using a path twice in one test would replace the first feed.
    template <typename T = TSHTTPRequest> std::shared_ptr<T> request(const std::string& path)
    {
        feeds[path] = server.serveChunks(path, "text/plain");
        auto made = TSHTTPRequest::requestWithURL<T>(server.url(QString::fromStdString(path)));
        // Both outcomes are added to "ended" and only failures to "failed". The blocks refer to
        // the fixture, so they must not run after it is gone.
        made->setDidFinishBlock([this, path](const TSHTTPRequest::Pointer&) { ended.push_back(path); });
        made->setDidFailBlock([this, path](const TSHTTPRequest::Pointer&) {
            ended.push_back(path);
            failed.insert(path);
        });
        return made;
    }

    // A set, because requests running side by side may reach the server in either order.
    std::set<std::string> served() const
    {
        std::set<std::string> paths;
        for (const auto& r : server.requests())
            paths.insert(r.path);
        return paths;
    }

    void finish(const std::string& path)
    {
        feeds.at(path)->push("done");
        feeds.at(path)->finish();
        // Waits for the request's own end, then pumps once more so that the queue can give the
        // free slot to the next request.
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] { return std::find(ended.begin(), ended.end(), path) != ended.end(); }));
        testsupport::pumpEvents();
    }

    bool waitServed(std::size_t count)
    {
        // "At least", so that a request arriving early doesn't turn the wait into a timeout.
        return testsupport::pumpUntil([&] { return server.requestCount() >= count; });
    }

    testsupport::LoopbackServer server;
    std::shared_ptr<TSHTTPRequestQueue> queue;
    std::map<std::string, std::shared_ptr<testsupport::ChunkFeed>> feeds;
    // A list and not a set, so that a request ending twice would show in its size.
    std::vector<std::string> ended;
    std::set<std::string> failed;
};

TEST_F(TSHTTPRequestQueueTest, AdmitsUpToTheLimitWithImmediateOnTopAndLowLast)
{
    // The counter is shared by the process, so the test compares against its starting value and
    // doesn't expect 0.
    const int activityBefore = TSNetworkActivityCount();
    auto low = request("/low");
    queue->addRequest(low, TSHTTPRequestQueue::Low);
    queue->addRequest(request("/a"));
    queue->addRequest(request("/b"));
    queue->addRequest(request("/c"));
    // The low one started first (the queue was empty), then one default one; the rest wait.
    EXPECT_EQ(queue->activeRequests().size(), 2u);
    // These are /b and /c: the limit is 2, and /low and /a hold the slots.
    EXPECT_EQ(queue->defaultPriorityRequests().size(), 2u);
    EXPECT_TRUE(queue->lowPriorityRequests().empty());
    queue->addRequest(request("/later-low"), TSHTTPRequestQueue::Low);

    queue->addRequest(request("/now"), TSHTTPRequestQueue::Immediate);
    // Immediate requests ignore the limit: two running and one more make three.
    EXPECT_EQ(queue->activeRequests().size(), 3u);
    EXPECT_EQ(TSNetworkActivityCount(), activityBefore + 3);
    // One background task is open for each running request; those waiting have none.
    EXPECT_EQ(TSBackgroundTasks::openTaskCount(), 3u);
    ASSERT_TRUE(waitServed(3));
    EXPECT_EQ(served(), (std::set<std::string> { "/low", "/a", "/now" }));

    // Two of three left active: still at the limit, nothing starts.
    finish("/now");
    EXPECT_EQ(queue->activeRequests().size(), 2u);
    EXPECT_EQ(queue->defaultPriorityRequests().size(), 2u);

    // Default requests go before the waiting low one.
    finish("/low");
    // The two ends free two slots, which go to /b and /c, so the server has seen 3 + 2 = 5
    // requests. The low one still waits, even though it was queued before these slots came free.
    finish("/a");
    ASSERT_TRUE(waitServed(5));
    EXPECT_EQ(served(), (std::set<std::string> { "/low", "/a", "/now", "/b", "/c" }));
    EXPECT_EQ(queue->lowPriorityRequests().size(), 1u);
    // No default request is waiting any more, so this slot goes to /later-low, the sixth request.
    finish("/b");
    ASSERT_TRUE(waitServed(6));
    finish("/c");
    finish("/later-low");
    EXPECT_TRUE(queue->activeRequests().empty());
    EXPECT_EQ(TSNetworkActivityCount(), activityBefore);
    EXPECT_EQ(TSBackgroundTasks::openTaskCount(), 0u);
}

TEST_F(TSHTTPRequestQueueTest, OwnerCancelStillFreesTheSlot)
{
    queue->setConcurrentLimit(1);
    auto first = request("/first");
    queue->addRequest(first);
    queue->addRequest(request("/second"));
    // Cancelled on the request itself and not through the queue, which must still notice that the
    // slot is free.
    first->cancel();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return served().count("/second") > 0; }));
    EXPECT_EQ(queue->activeRequests().size(), 1u);
    EXPECT_TRUE(ended.empty()); // cancel calls nothing
    finish("/second");
}

TEST_F(TSHTTPRequestQueueTest, CancellingAClassTakesItsWaitingRequestsOutForGood)
{
    queue->setConcurrentLimit(1);
    auto delegate = std::make_shared<RecordingStreamDelegate>();
    auto active = request<MarkedRequest>("/active");
    auto waitingMarked = request<MarkedRequest>("/waiting-marked");
    auto waitingStream = request<TSJSONRequest>("/waiting-stream");
    // A waiting stream request with a delegate: failing it must run its fail block without handing
    // the delegate any objects.
    waitingStream->setUsingObjectStream(true);
    waitingStream->setDelegate(delegate);
    auto waitingOther = request("/waiting-other");
    queue->addRequest(active);
    queue->addRequest(waitingMarked);
    // Queued as low, so that the cancel has to search both waiting lists.
    queue->addRequest(waitingStream, TSHTTPRequestQueue::Low);
    queue->addRequest(waitingOther);

    queue->cancelAndFailAllRequestsOfClass<MarkedRequest>();
    queue->cancelAndFailAllRequestsOfClass<TSJSONRequest>();
    // The waiting ones failed once and left their lists at once; the other class stays.
    EXPECT_EQ(failed, (std::set<std::string> { "/active", "/waiting-marked", "/waiting-stream" }));
    // The one left is /waiting-other, which belongs to neither cancelled class.
    EXPECT_EQ(queue->defaultPriorityRequests().size(), 1u);
    EXPECT_TRUE(queue->lowPriorityRequests().empty());

    // The active one leaves through its end; then only the other class is begun.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return served().count("/waiting-other") > 0; }));
    finish("/waiting-other");
    testsupport::pumpEvents();
    EXPECT_EQ(served().count("/waiting-marked") + served().count("/waiting-stream"), 0u);
    // Four requests and four ends, so none was reported twice.
    EXPECT_EQ(ended.size(), 4u);
    EXPECT_EQ(delegate->calls, 0);
    EXPECT_TRUE(queue->activeRequests().empty());
}

TEST_F(TSHTTPRequestQueueTest, ExpiredBackgroundTimeCancelsAndFailsRunningRequests)
{
    queue->addRequest(request("/x"));
    queue->addRequest(request("/y"));
    // Both must be running at the server first, since only started requests hold background tasks.
    ASSERT_TRUE(waitServed(2));
    TSBackgroundTasks::expireAllForTesting();
    // The failures are reported within the call, while leaving the active list may take another
    // turn of the loop, hence the wait on the next line.
    EXPECT_EQ(failed, (std::set<std::string> { "/x", "/y" }));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return queue->activeRequests().empty(); }));
    EXPECT_EQ(TSBackgroundTasks::openTaskCount(), 0u);
}

TEST(TSHTTPRequestQueueLimitTest, LimitFollowsTheProcessorCount)
{
    // Works on a copy, so the real device's values stay as they are.
    auto single = std::make_shared<platform::DeviceInfo>(*platform::DeviceInfo::current());
    single->setProcessorCount(1);
    platform::DeviceInfo::setCurrentForTesting(single);
    EXPECT_EQ(TSHTTPRequestQueue::create()->concurrentLimit(), 1u);
    // Changes the object already installed, so the new count takes effect without setting it
    // again. One processor gives a limit of 1, four give 2.
    single->setProcessorCount(4);
    EXPECT_EQ(TSHTTPRequestQueue::concurrentRequestLimit(), 2u);
    // The override is process-wide; passing null ends it for the tests that follow.
    platform::DeviceInfo::setCurrentForTesting(nullptr);
}

} // namespace

// The end of the process: nothing stays running, waiting or holding a background task, and a request
// made afterwards fails at once instead of starting.
TEST_F(TSHTTPRequestQueueTest, ShutDownFailsAndDrainsEveryRequestAndRefusesNewOnes)
{
    const int activityBefore = TSNetworkActivityCount();
    // One slot, so that /active runs while the other two wait, one in each list.
    queue->setConcurrentLimit(1);
    queue->addRequest(request("/active"));
    // Makes sure that /active has reached the server, as the last check expects to find it there.
    ASSERT_TRUE(waitServed(1));
    queue->addRequest(request("/waiting"));
    queue->addRequest(request("/low"), TSHTTPRequestQueue::Low);
    ASSERT_EQ(queue->activeRequests().size(), 1u);

    queue->shutDown();
    EXPECT_TRUE(queue->isShutDown());
    // No pumping since shutDown(): the lists must be empty and the failures reported by the time
    // it returns, for running and waiting requests alike.
    EXPECT_TRUE(queue->activeRequests().empty());
    EXPECT_TRUE(queue->defaultPriorityRequests().empty());
    EXPECT_TRUE(queue->lowPriorityRequests().empty());
    EXPECT_EQ(failed, (std::set<std::string> { "/active", "/waiting", "/low" }));
    EXPECT_EQ(TSNetworkActivityCount(), activityBefore);

    queue->addRequest(request("/late"));
    // Gives a request that had wrongly started the time to reach the server.
    testsupport::pumpEvents();
    EXPECT_TRUE(failed.count("/late"));
    EXPECT_TRUE(queue->activeRequests().empty());
    // Neither the two that waited nor the late one was ever sent.
    EXPECT_EQ(served(), (std::set<std::string> { "/active" }));
}
