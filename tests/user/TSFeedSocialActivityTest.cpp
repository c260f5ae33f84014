/*
 * Checks that social activity for a feed is requested in batches, one at a time, and that a
 * section cover's commentary is requested once until it fails or is invalidated. A fake request
 * source hands out requests without touching the network and records what it was asked. The tests
 * play the server's part, reporting a request as finished or failed, and then read the recorded
 * asks to see what the object under test decided.
 */
#include "user/TSFeedSocialActivity.h"

#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "user/TSFeedSocialActivityRequests.h"
#include "user/TSSocialRequest.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

std::shared_ptr<TSFeed> feedWithSection(const QString& id)
{
    auto feed = std::make_shared<TSFeed>(id);
    feed->setSection(TSSection::sectionWithIdentifier(id));
    return feed;
}

class FakeSocialRequests : public TSFeedSocialActivityRequests {
public:
    std::shared_ptr<TSSocialRequest> fetchActivityForFeedIfNeeded(
        const std::shared_ptr<TSFeed>& feed, const QStringList& exclude) override
    {
        activityAsks.push_back(exclude);
        // An empty batch still counts as an ask, because the exclusion list is recorded before the
        // null return.
        if (nextBatch.isEmpty())
            return nullptr;
        auto request = std::make_shared<TSSocialRequest>();
        request->setFeed(feed);
        Value::Dictionary context;
        // The exchange empties nextBatch, so a batch is handed out once and later asks get null
        // until the test fills it again.
        for (const QString& id : std::exchange(nextBatch, {}))
            context.set(id, Value(true));
        request->setContext(Value(context));
        return request;
    }
    std::shared_ptr<TSSocialRequest> fetchCommentaryForItemIfNeeded(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&) override
    {
        auto request = std::make_shared<TSSocialRequest>();
        request->setSocialActionItem(item);
        ++commentaryAsks;
        return request;
    }
    void cancelRequest(const std::shared_ptr<TSSocialRequest>&) override { ++cancels; }

    QStringList nextBatch;
    std::vector<QStringList> activityAsks;
    int commentaryAsks = 0;
    int cancels = 0;
};

class TSFeedSocialActivityTest : public ::testing::Test {
protected:
    // Must stay declared above activity, which is constructed from it; members are initialised in
    // declaration order.
    FakeSocialRequests requests;
    TSFeedSocialActivity activity { requests };
    std::shared_ptr<TSFeed> feed = feedWithSection(QStringLiteral("feed/news"));
};

// One activity request at a time; each asks past the identifiers asked before; a finished batch
// asks for the next one, and a failed batch's identifiers are asked again later.
TEST_F(TSFeedSocialActivityTest, FetchesBatchAfterBatchAndRetriesFailures)
{
    requests.nextBatch = { "s1", "s2" };
    activity.fetchActivityForFeedIfNeeded(feed);
    const auto first = activity.activityRequest();
    ASSERT_TRUE(first);
    activity.fetchActivityForFeedIfNeeded(feed);
    EXPECT_EQ(requests.activityAsks.size(), 1u) << "never two at once";

    // Set before the finish is reported, since reporting it already makes the next ask.
    requests.nextBatch = { "s3" };
    EXPECT_TRUE(activity.socialRequestFinished(first));
    ASSERT_EQ(requests.activityAsks.size(), 2u);
    EXPECT_EQ(requests.activityAsks.back(), QStringList({ "s1", "s2" }));
    const auto second = activity.activityRequest();
    ASSERT_TRUE(second);

    EXPECT_TRUE(activity.socialRequestFailed(second));
    EXPECT_FALSE(activity.activityRequest());
    activity.fetchActivityForFeedIfNeeded(feed);
    // The failure takes s3 out of the exclusions, while s1 and s2 stay because their batch
    // succeeded. nextBatch is empty by now, so this ask is recorded but yields no request.
    EXPECT_EQ(requests.activityAsks.back(), QStringList({ "s1", "s2" })) << "s3 may be asked again";

    // A request the object is not waiting for is answered with false.
    EXPECT_FALSE(activity.socialRequestFinished(std::make_shared<TSSocialRequest>()));
}

// A section cover's commentary is asked once, again after a failure or an invalidation.
TEST_F(TSFeedSocialActivityTest, SectionCoverCommentaryOnceUntilInvalidated)
{
    auto section = TSSection::sectionWithIdentifier(QStringLiteral("feed/mag"));
    section->setSocialIdentifier(QStringLiteral("social-mag"));
    auto cover = std::make_shared<TSSectionCover>();
    cover->setSection(section);
    feed->setSectionCover(cover);

    activity.fetchCommentaryForSectionCoverInFeedIfNeeded(feed);
    const auto request = activity.sectionCoverCommentaryRequest();
    ASSERT_TRUE(request);
    EXPECT_TRUE(activity.socialRequestFinished(request));
    activity.fetchCommentaryForSectionCoverInFeedIfNeeded(feed);
    EXPECT_EQ(requests.commentaryAsks, 1);

    activity.invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed);
    EXPECT_EQ(requests.commentaryAsks, 2);
    EXPECT_TRUE(activity.socialRequestFailed(activity.sectionCoverCommentaryRequest()));
    // A failure also takes the cover's social identifier out of the activity exclusions.
    EXPECT_FALSE(activity.socialIDsToExcludeFromActivityRequests().contains("social-mag"));
    activity.fetchCommentaryForSectionCoverInFeedIfNeeded(feed);
    EXPECT_EQ(requests.commentaryAsks, 3);
    activity.invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed);
    // The first invalidation came after its request had finished and cancelled nothing; this one
    // meets the third request still in flight, so the total is 1.
    EXPECT_EQ(requests.cancels, 1);
}

} // namespace
