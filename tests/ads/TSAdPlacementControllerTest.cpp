#include "ads/TSAdPlacementController.h"
#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementControllerDelegate.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

namespace {

// Does no ad work of its own: queries return null or a fixed number, and the calls the tests care
// about only raise a counter.
class PlacementCountingManager : public TSAdManaging {
public:
    std::shared_ptr<TSAd> nextAd() const override { return nullptr; }
    void prefetchImagesForAd(const std::shared_ptr<TSAd>&) override { }
    std::shared_ptr<TSItem> currentItem() const override { return nullptr; }
    std::shared_ptr<TSSection> currentSection() const override { return nullptr; }
    void didSetSelectedSection(
        const std::shared_ptr<TSSection>&, const std::shared_ptr<TSItem>&, bool, std::int32_t) override
    {
    }
    void setUnviewedContentPagesRemaining(std::int32_t) override { }
    std::int32_t contentPagesUntilNextAd() const override { return untilNext; }
    void didViewContentPage() override { ++contentViews; }
    void didViewAd(const std::shared_ptr<TSAd>&) override { ++adViews; }
    void didSkipAd(const std::shared_ptr<TSAd>&) override { ++adSkips; }
    void fetchNextAdIfNeeded() override { ++fetches; }

    // A value above zero means no ad is due yet; tests set 0 or less to make one due.
    std::int32_t untilNext = 1;
    int contentViews = 0;
    int adViews = 0;
    int adSkips = 0;
    int fetches = 0;
};

// Pages listed in `ads` hold ads; every other page is content.
class PlacementPages : public TSAdPlacementControllerDelegate {
public:
    std::shared_ptr<TSAd> adOrNilAtPageIndex(TSAdPlacementController&, std::int32_t index) override
    {
        return ads.contains(index) ? ad : nullptr;
    }
    bool canUpdateMaxViewedContentPagedIndexToIndex(TSAdPlacementController&, std::int32_t index) override
    {
        // Ad pages are refused here, which keeps them out of the furthest content index while the
        // furthest viewed index still moves over them.
        return !ads.contains(index);
    }
    bool canLogContentImpressionForPageAtIndex(TSAdPlacementController&, std::int32_t) override
    {
        return true;
    }
    void didUpdateLastViewedPageIndexToIndex(TSAdPlacementController&, std::int32_t index) override
    {
        lastViewed.push_back(index);
    }

    QSet<std::int32_t> ads;
    // One ad object serves every ad page, so tests tell ads apart by page index only.
    std::shared_ptr<TSAd> ad = std::make_shared<TSAd>();
    std::vector<std::int32_t> lastViewed;
};

class TSAdPlacementControllerTest : public ::testing::Test {
protected:
    void SetUp() override { TSAdManaging::setShared(manager); }
    void TearDown() override { TSAdManaging::setShared(nullptr); }

    std::shared_ptr<PlacementCountingManager> manager = std::make_shared<PlacementCountingManager>();
    std::shared_ptr<PlacementPages> pages = std::make_shared<PlacementPages>();
};

// Lets the table below write -1 for "no index", since page indexes start at 0.
std::optional<std::int32_t> placementIndex(int value)
{
    return value < 0 ? std::nullopt : std::optional<std::int32_t>(value);
}

// Where the next ad may go after a person's walk through the pages: after the furthest page
// viewed, only when an ad is due and the person stands on the furthest content page read.
TEST_F(TSAdPlacementControllerTest, NextAdPageIndexFollowsTheWalkThroughThePages)
{
    // In "standing on an ad" the walk ends on 2, an ad, so the furthest content page stays 1 and
    // there is no place for the next ad. One page further, 3 is both the current and the furthest
    // content page, which gives 4. The last row shows that a count below zero is still due.
    const struct {
        const char* name;
        std::vector<std::int32_t> walk;
        QSet<std::int32_t> ads;
        std::int32_t untilNext;
        int maxViewed; // -1: none
        int maxContent;
        int next;
    } rows[] = {
        { "nothing viewed", {}, {}, 0, -1, -1, -1 },
        { "an ad is due at the front", { 0, 1, 2 }, {}, 0, 2, 2, 3 },
        { "no ad is due yet", { 0, 1, 2 }, {}, 1, 2, 2, -1 },
        { "due but turned back", { 0, 1, 2, 1 }, {}, 0, 2, 2, -1 },
        { "due and back at the front", { 0, 1, 2, 1, 2 }, {}, 0, 2, 2, 3 },
        { "standing on an ad", { 0, 1, 2 }, { 2 }, 0, 2, 1, -1 },
        { "past an ad onto content", { 0, 1, 2, 3 }, { 2 }, 0, 3, 3, 4 },
        { "jump ahead", { 0, 5 }, {}, -2, 5, 5, 6 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new controller, because the furthest indexes would otherwise carry over
        // from the row before. Delegate and manager are reused, so their settings are written
        // again.
        auto controller = std::make_shared<TSAdPlacementController>();
        pages->ads = row.ads;
        controller->setDelegate(pages);
        manager->untilNext = row.untilNext;
        for (const std::int32_t index : row.walk)
            controller->didViewPageAtIndex(index);
        EXPECT_EQ(controller->maxViewedPageIndex(), placementIndex(row.maxViewed));
        EXPECT_EQ(controller->maxViewedContentPageIndex(), placementIndex(row.maxContent));
        EXPECT_EQ(controller->nextAdPageIndex(), placementIndex(row.next));
    }
}

TEST_F(TSAdPlacementControllerTest, ViewsSkipsAndFetchesReachTheManager)
{
    auto controller = std::make_shared<TSAdPlacementController>();
    // With ads at 2 and 4, the jump from 1 to 4 passes one ad and one content page, 3. Page 3 was
    // never on screen, so it adds nothing to the content views.
    pages->ads = { 2, 4 };
    controller->setDelegate(pages);
    controller->didViewPageAtIndex(0);
    controller->didViewPageAtIndex(1);
    // The ad at 2 is flipped over unseen; the one at 4 is on screen.
    controller->didViewPageAtIndex(4);
    EXPECT_EQ(manager->adSkips, 1);
    EXPECT_EQ(manager->adViews, 1);
    // Two content pages counted (0 and 1); the ad page is not content.
    EXPECT_EQ(manager->contentViews, 2);
    // One fetch request for each of the three pages viewed, the ad page included.
    EXPECT_EQ(manager->fetches, 3);
    EXPECT_EQ(pages->lastViewed, (std::vector<std::int32_t> { 0, 1, 4 }));
    // The same page again is no change for the delegate.
    controller->didViewPageAtIndex(4);
    EXPECT_EQ(pages->lastViewed.size(), 3u);
}

TEST_F(TSAdPlacementControllerTest, NavigatingAwayAndReloadingForgetTheRightIndexes)
{
    auto controller = std::make_shared<TSAdPlacementController>();
    // The set of ad pages is empty here, so each page counts as content.
    controller->setDelegate(pages);
    manager->untilNext = 0;
    controller->didViewPageAtIndex(0);
    controller->didViewPageAtIndex(1);
    controller->setHasFetchedNextAdSuccessfullyAtLeastOnce(true);
    // An ad is due and page 1 is both the current and the furthest content page, so the next ad
    // goes to 2.
    ASSERT_EQ(controller->nextAdPageIndex(), 2);

    // Leaving forgets only the current page. The furthest page stays 1, but with no page being
    // stood on there is no place for an ad.
    controller->didNavigateAway();
    EXPECT_EQ(controller->lastViewedPageIndex(), std::nullopt);
    EXPECT_EQ(controller->maxViewedPageIndex(), 1);
    EXPECT_EQ(controller->nextAdPageIndex(), std::nullopt);

    // After a reload the old indexes no longer describe the pages, so the furthest ones are
    // cleared along with the record of a successful fetch.
    controller->didReloadSection();
    EXPECT_EQ(controller->maxViewedPageIndex(), std::nullopt);
    EXPECT_EQ(controller->maxViewedContentPageIndex(), std::nullopt);
    EXPECT_FALSE(controller->hasFetchedNextAdSuccessfullyAtLeastOnce());
}

} // namespace
