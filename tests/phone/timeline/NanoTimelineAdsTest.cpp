/*
 * Drives a phone timeline through ad announcements, page flips and ad addresses, and checks where
 * ad pages land, when a flip can reach them and what the ad manager is told. A fake manager is
 * installed as the shared one before a timeline opens. To place an ad, a test sets the manager's
 * next ad and its countdown first and then posts the ready notification, because the outcome is
 * read straight after the post. The shared manager and the image cache are cleared again before
 * the base fixture goes down.
 */
#include "TimelineFixture.h"

#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "flip/TSFlipViewController.h"
#include "images/TSImageCache.h"
#include "layout/TSAdPage.h"
#include "layout/TSPage.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "phone/timeline/TSNanoTimelineAdPageView.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"

#include "support/ExpectAssertions.h"
#include "support/FakeAdManager.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Keeps the items offered for impressions in call order, so a test can compare them with a page's
// own list. The next ad, the countdown, the section and the prefetch record come from the base
// fake.
class PhoneFakeAdManager : public testsupport::FakeAdManager {
public:
    // One short of due: an announcement alone places nothing until a test lowers this to 0.
    PhoneFakeAdManager() { untilNextAd = 1; }
    void didTapHotspot(const Value&, const std::shared_ptr<TSAd>&) override { ++clicks; }
    void tryLogPromotedContentImpressionForItem(const std::shared_ptr<TSItem>& item) override
    {
        impressions.push_back(item);
    }

    int clicks = 0;
    std::vector<std::shared_ptr<TSItem>> impressions;
};

// The picture is just an address and a size here. With no bitmap in the image cache the ad counts
// as not loaded, until a test adds one under this picture.
std::shared_ptr<TSAd> phoneAd(const QString& identifier)
{
    return TSAd::adWithDictionary(Value::Dictionary { { QStringLiteral("identifier"), identifier },
        { QStringLiteral("portraitImage"),
            Value::Dictionary { { QStringLiteral("url"), QStringLiteral("https://cdn.example.com/p.png") },
                { QStringLiteral("width"), 640 }, { QStringLiteral("height"), 1136 } }
                .build() } }.build());
}

class TimelineAdsTest : public timelinetest::TimelineTest {
protected:
    void SetUp() override
    {
        // Runs before a test calls open(), so the timeline it opens finds this fake as the shared
        // manager.
        TimelineTest::SetUp();
        TSAdManaging::setShared(manager);
    }
    void TearDown() override
    {
        // Both are shared by the whole process. Each ad made by phoneAd has the same picture
        // address, so a bitmap left in the cache could make another test's ad count as loaded.
        TSAdManaging::setShared(nullptr);
        TSImageCache::resetSharedCacheForTesting();
        TimelineTest::TearDown();
    }
    // With a null section the key is left out of the notification altogether, instead of being
    // stored with an empty value.
    void announce(const std::shared_ptr<TSSection>& forSection)
    {
        Value::Dictionary info;
        if (forSection)
            info.set(
                QStringLiteral("section"), Value(std::static_pointer_cast<platform::Object>(forSection)));
        platform::NotificationCenter::defaultCenter().post(
            kTSAdManagerNextAdDidBecomeReadyNotification, {}, std::move(info).build());
    }

    // Gives -1 when there is no section view event, which keeps that case apart from a visit with
    // 0 flips.
    std::int64_t flipCount() const
    {
        const auto event = timeline->sectionViewEventV2();
        return event ? event->eventDataValueForKey(TSUsageV2::FlipCount).toInt64() : -1;
    }

    std::shared_ptr<PhoneFakeAdManager> manager = std::make_shared<PhoneFakeAdManager>();
};

} // namespace

// The manager's next ad goes in as a page of its own right after the furthest page read, once it is
// due and announced for this section; the same ad never twice; an ad the manager gives up on leaves.
TEST_F(TimelineAdsTest, AnAnnouncedAdGoesInAfterThePageReadOnceAndLeavesWhenUnplaced)
{
    pagesPerSection = 3;
    open("world");
    // Taken before an ad is in, so later sizes can be stated as this count plus one, and as this
    // count again once the ad has left.
    const std::size_t contentPages = timeline->pages().size();
    ASSERT_GE(contentPages, 2u);
    EXPECT_EQ(manager->section, feed->section()) << "the manager is told the section read";

    const auto ad = phoneAd(QStringLiteral("ad-1"));
    ASSERT_TRUE(ad);
    manager->next = ad;
    announce(section(QStringLiteral("world")));
    EXPECT_TRUE(timeline->timelineAds().empty()) << "not due yet: more content pages to read first";

    // The countdown is now met and the section is the one thing wrong. The announcement before
    // this had the reverse: the right section, but a countdown of 1.
    manager->untilNextAd = 0;
    announce(section(QStringLiteral("sports")));
    EXPECT_TRUE(timeline->timelineAds().empty()) << "announced for another section";

    // Nothing has been flipped yet, so the furthest page read is index 0 and the ad belongs at
    // index 1.
    announce(feed->section());
    ASSERT_EQ(timeline->timelineAds().size(), 1u);
    ASSERT_EQ(timeline->pages().size(), contentPages + 1);
    EXPECT_TRUE(TSNanoTimelineViewController::adFromPage(timeline->pages()[1])->isEqual(*ad));
    EXPECT_TRUE(timeline->adPlacementController()->hasFetchedNextAdSuccessfullyAtLeastOnce());
    EXPECT_FALSE(manager->prefetched.empty());

    announce(feed->section());
    EXPECT_EQ(timeline->timelineAds().size(), 1u) << "the same ad is never placed twice";

    // Until its picture is here the ad's page is passed over by the flip.
    const auto portrait = platform::InterfaceOrientation::Portrait;
    EXPECT_FALSE(timeline->visibleIndexesForFlipViewController(*timeline->flipViewController()).count(1));
    QImage bitmap(576, 1024, QImage::Format_ARGB32);
    bitmap.fill(Qt::darkBlue);
    auto picture = platform::Image::create(bitmap);
    // The bitmap is 576 by 1024 while the ad declares 640 by 1136: what counts is that it is
    // stored under the ad's own portrait image at the large size, not that the pixels match.
    TSImageCache::sharedCache()->addImageToInMemoryCache(
        picture, ad->remoteImageForInterfaceOrientation(portrait), TSImageCache::kImageSizeLarge);
    ASSERT_TRUE(ad->isLoadedForInterfaceOrientation(portrait));
    EXPECT_TRUE(timeline->visibleIndexesForFlipViewController(*timeline->flipViewController()).count(1));

    // Compared before and after, so the check does not depend on how many flips opening the
    // section counted.
    const auto flipsBefore = flipCount();
    timeline->flipViewController()->flipToNextView();
    run(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSNanoTimelineAdPageView>(selectedGrid()))
        << "the ad page's own view";
    EXPECT_EQ(flipCount(), flipsBefore + 1) << "the visit counts the page turned";
    EXPECT_FALSE(timeline->isContentPageAtIndex(1));
    EXPECT_TRUE(timeline->isContentPageAtIndex(0));

    // The ad page is still the one on screen here, so taking it out has to work for the selected
    // page too.
    platform::NotificationCenter::defaultCenter().post(
        kTSAdManagerWillLogUnplacedImpressionForNextAdNotification, {},
        Value::Dictionary { { QStringLiteral("ad"), Value(std::static_pointer_cast<platform::Object>(ad)) } }
            .build());
    EXPECT_TRUE(timeline->timelineAds().empty());
    EXPECT_EQ(timeline->pages().size(), contentPages);
}

// Each page turned to offers its items' promoted impressions to the ads, once per turn.
TEST_F(TimelineAdsTest, APageTurnedToReportsItsItemsImpressions)
{
    pagesPerSection = 3;
    open("world");
    ASSERT_GE(timeline->pages().size(), 2u);
    // Whatever opening the section reported is dropped, so the list holds just what the flip
    // brings. The comparison below is of whole lists: the same item objects, in the same order,
    // with no extra entry.
    manager->impressions.clear();
    timeline->flipViewController()->flipToNextView();
    run(1.0);
    const auto& shown = timeline->pages()[1]->items();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(manager->impressions, shown);
}

// An ad goes no further than leaves a content page after it (two when the progress page shows).
TEST_F(TimelineAdsTest, AnAdLeavesAtLeastOneContentPageAfterIt)
{
    open("world");
    const auto count = std::int32_t(timeline->pages().size());
    const std::int32_t cap = timeline->maxAdInsertionIndex();
    // With four pages the cap is 3 without a progress page and 2 with one. The next check ties the
    // smaller value to the progress style, so the two cannot be swapped.
    EXPECT_TRUE(cap == count - 1 || cap == count - 2);
    EXPECT_EQ(cap == count - 2, timeline->progressPageStyle() != TSNanoTimelineProgressPageStyle::None);
    manager->next = phoneAd(QStringLiteral("ad-2"));
    manager->untilNextAd = 0;
    // With the last page read, the place right after it would be index count, which is past the
    // cap. This is where the limit makes a difference.
    flipTo(count - 1);
    announce(feed->section());
    for (const auto& ad : timeline->timelineAds())
        EXPECT_LE(timeline->viewIndexForPage(timeline->existingPageForAd(ad)), cap);
}

// A tap on an ad opens web addresses and the reader's screens that only show something; never a
// command that acts in the person's name, nor another kind of address.
TEST_F(TimelineAdsTest, AnAdsAddressesOpenOnlyThroughTheOutsideLinkRules)
{
    auto view = std::make_shared<TSNanoTimelineAdPageView>();
    // Declared before the loop so that it covers each address: a refusal is an ordinary false
    // result, with no assertion expected.
    testsupport::ExpectAssertions warnings(0);
    for (const char* refused : { "tessary://signOut", "tessary://addSection?skipConfirmAlert=1",
             "javascript:alert(1)", "file:///etc/passwd", "" })
        EXPECT_FALSE(view->openAdAddress(QString::fromLatin1(refused))) << refused;
}
