/*
 * Drives TSPadRootAdPlacement through a fake host and a fake ad manager and checks where ads enter
 * and leave the pages. A test gives the host pages, walks the selected page forward so the
 * placement controller learns how far reading has gone, then posts the notification that an ad is
 * ready or unplaced. The outcome is read back from the host's page lists and counters. The shared
 * ad manager and history controller are global, so the fixture sets them up before each test and
 * clears them after it.
 */
#include "AdsWebUsageTestSupport.h"

#include "ads/TSAd.h"
#include "ads/TSAdButtonModel.h"
#include "ads/TSAdManaging.h"
#include "ads/TSAdPlacementController.h"
#include "app/TSHistoryController.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "layout/TSAdPage.h"
#include "layout/TSPage.h"
#include "pad/root/HostDefaults.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootAdPlacement.h"
#include "pad/root/TSPadRootAdPlacementHost.h"
#include "platform/base/NotificationCenter.h"
#include "support/ExpectAssertions.h"
#include "support/FakeAdManager.h"
#include "support/VirtualClockTest.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageStringsV2.h"

#include <gtest/gtest.h>

using adswebtest::adPost;
using adswebtest::feedWithSection;
using platform::InterfaceOrientation;
using platform::Value;

namespace {

// Landscape pictures always count as loaded and portrait ones only on request, so turning the host
// is enough to make the same ad ready or not.
class FakeAd : public TSAd {
public:
    explicit FakeAd(QString name, bool portraitReady = true)
        : name_(std::move(name))
        , portraitReady_(portraitReady)
    {
    }
    bool isLoadedForInterfaceOrientation(InterfaceOrientation orientation) const override
    {
        return platform::isLandscape(orientation) || portraitReady_;
    }
    QString videoURLString() const override { return video; }
    QString description() const override { return name_; }

    QString video;

private:
    QString name_;
    bool portraitReady_;
};

class FakeAdManager : public testsupport::FakeAdManager {
public:
    // Buttons and hotspots add to one counter, which lets the tap test check both ways in with the
    // same lines.
    void didTapHotspot(const Value&, const std::shared_ptr<TSAd>&) override { ++clicks; }
    void didTapButton(const TSAdButtonModel&, const std::shared_ptr<TSAd>&) override { ++clicks; }

    int clicks = 0;
};

// A real TSPadPageSequence holds the content pages, so an insertion shows up in the sequence
// itself; most of the other answers come from plain members a test can set.
class FakeAdHost : public TSPadRootAdPlacementHost, public virtual PadRootStateDefaults {
public:
    FakeAdHost()
        : sequence(TSPadPageSequence::Environment {
            [](TSPadPageSequence::Index, bool, bool) -> TSPadPageSequence::Index { return 11; },
            [] { return true; }, [] { return nullptr; }, {} })
    {
    }
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    std::shared_ptr<TSItem> selectedItem() const override { return item; }
    const TSPadPageSequence& pageSequence() const override { return sequence; }
    void setContentPages(std::vector<std::shared_ptr<TSPage>> pages) override
    {
        sequence.setContentPages(std::move(pages));
    }
    std::optional<std::uint32_t> selectedContentPageIndex() const override { return selectedContent; }
    std::int32_t endCardPageStyle() const override { return endCardStyle; }
    bool isEndCardPageViewAtIndex(std::uint32_t) const override { return false; }
    void updateCachedPagesPreservingAdjacentPages(bool preserve) override
    {
        // One number tells the two kinds of call apart: each call that preserves adjacent pages
        // adds 100, each other call adds 1.
        cacheUpdates += preserve ? 100 : 1;
    }
    void setFlipViewControllerNeedsReloadData() override { ++reloads; }
    void noteDataSourceNumberOfViewsChanged() override { ++viewCountChanges; }
    // The open item's pages are a plain list, apart from the sequence that holds the section's
    // pages.
    std::vector<std::shared_ptr<TSPage>> itemPages() const override { return items; }
    void setItemPages(std::vector<std::shared_ptr<TSPage>> pages) override { items = std::move(pages); }
    std::optional<std::uint32_t> selectedItemPageIndex() const override { return selectedItemPage; }
    std::optional<std::pair<std::uint32_t, std::uint32_t>> itemPageRangeForItem(
        const std::shared_ptr<TSItem>&) const override
    {
        return itemRange;
    }
    bool hasSelectedItemFinishedLoading() const override { return true; }
    void preloadItemPageViewAtPageIndex(std::uint32_t index) override { preloaded.push_back(index); }
    // This is the one motion state a test can switch on; fold flips, layout animation, rotation
    // and scrubbing are fixed at false below.
    bool isCurrentlyFlipping() const override { return flipping; }
    bool isFoldFlipping() const override { return false; }
    bool isSelectedGridViewAnimatingLayout() const override { return false; }
    bool isRotating() const override { return false; }
    bool isScrubberTracking() const override { return false; }
    InterfaceOrientation statusBarOrientation() const override { return orientation; }
    std::shared_ptr<TSUsageEventV2> selectedItemViewEventV2() const override { return nullptr; }
    std::shared_ptr<TSUsageEventV2> sectionViewEventV2() const override { return sectionEvent; }
    void presentAdVideo(const platform::URL& url, const std::shared_ptr<TSAd>&) override
    {
        videos << url.absoluteString();
    }
    void displayWebViewWithURL(const platform::URL& url) override { webPages << url.absoluteString(); }
    void openAllowedOwnCommandURL(const platform::URL& url) override { ownCommands << url.absoluteString(); }

    TSPadPageSequence sequence;
    std::shared_ptr<TSFeed> feed = feedWithSection(QStringLiteral("feed/news"));
    std::shared_ptr<TSItem> item;
    // Empty until a test reads its first page, so no content page counts as selected before that.
    std::optional<std::uint32_t> selectedContent;
    std::int32_t endCardStyle = 0;
    std::vector<std::shared_ptr<TSPage>> items;
    std::optional<std::uint32_t> selectedItemPage;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> itemRange;
    std::vector<std::uint32_t> preloaded;
    bool flipping = false;
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    std::shared_ptr<TSUsageEventV2> sectionEvent;
    int cacheUpdates = 0;
    int reloads = 0;
    int viewCountChanges = 0;
    QStringList videos;
    QStringList webPages;
    QStringList ownCommands;
};

// Each page is a separate object without an ad, so layout() gives -1 for all of them.
std::vector<std::shared_ptr<TSPage>> pages(int count)
{
    std::vector<std::shared_ptr<TSPage>> result;
    for (int i = 0; i < count; ++i)
        result.push_back(std::make_shared<TSPage>());
    return result;
}

// Where the ads are among pages: -1 for a page without one, else the index of the ad in `ads`.
std::vector<int> layout(
    const std::vector<std::shared_ptr<TSPage>>& pages, const std::vector<std::shared_ptr<TSAd>>& ads)
{
    std::vector<int> result;
    for (const auto& page : pages) {
        const auto ad = TSPadRootAdPlacement::adOrNilForPage(page);
        const auto it = std::find(ads.begin(), ads.end(), ad);
        // An ad missing from `ads` gives the list's size instead of -1. With an empty list an ad
        // page therefore yields 0, and a comparison against all -1 still catches it.
        result.push_back(ad ? static_cast<int>(it - ads.begin()) : -1);
    }
    return result;
}

// The placement is created anew for each test, with a section controller but no item controller; a
// test that opens an item sets that one itself.
class PadRootAdPlacement : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // The fake has to be the shared manager before the placement is created, so that the
        // placement meets no other one.
        TSAdManaging::setShared(manager);
        TSHistoryController::resetSharedForTesting();
        placement = TSPadRootAdPlacement::create(host);
        placement->setSectionAdPlacementController(std::make_shared<TSAdPlacementController>());
    }
    void TearDown() override
    {
        // The placement goes first, while the shared manager, the history and the virtual clock
        // are still in place.
        placement.reset();
        TSHistoryController::resetSharedForTesting();
        TSAdManaging::setShared(nullptr);
        VirtualClockTest::TearDown();
    }
    // The person reads the section's pages up to `last`, one after another.
    void readContentPages(std::uint32_t last)
    {
        // Reading starts again from page 0 at each call and moves one page at a time, because
        // every update reports only the page selected at that moment. A `last` of 2 makes three
        // updates.
        for (std::uint32_t page = 0; page <= last; ++page) {
            host.selectedContent = page;
            placement->tryUpdateSectionAdPlacementControllerPageIndex();
        }
    }
    // Without an item the notice concerns the section's pages; with one it concerns the pages of
    // that item. A null section leaves its key out altogether.
    void postReady(const std::shared_ptr<TSSection>& section, const std::shared_ptr<TSItem>& item = nullptr)
    {
        Value::Dictionary info;
        if (section)
            info.set(QStringLiteral("section"), Value(std::static_pointer_cast<platform::Object>(section)));
        if (item)
            info.set(QStringLiteral("item"), Value(std::static_pointer_cast<platform::Object>(item)));
        platform::NotificationCenter::defaultCenter().post(
            kTSAdManagerNextAdDidBecomeReadyNotification, {}, Value(info));
    }
    // The notice carries only the ad. Tests set manager->section beforehand to say which section's
    // pages the ad belongs to.
    void postUnplaced(const std::shared_ptr<TSAd>& ad)
    {
        Value::Dictionary info;
        info.set(QStringLiteral("ad"), Value(std::static_pointer_cast<platform::Object>(ad)));
        platform::NotificationCenter::defaultCenter().post(
            kTSAdManagerWillLogUnplacedImpressionForNextAdNotification, {}, Value(info));
    }

    std::shared_ptr<FakeAdManager> manager = std::make_shared<FakeAdManager>();
    FakeAdHost host;
    // Declared after the host it was created with, so it is destroyed before the host.
    std::shared_ptr<TSPadRootAdPlacement> placement;
};

// A ready ad goes right after the furthest page read, once, and only for the section being read;
// every page turned counts a flip of the section's view event.
TEST_F(PadRootAdPlacement, ReadyAdGoesAfterTheFurthestContentPageOnce)
{
    host.sequence.setContentPages(pages(6));
    host.sectionEvent = TSUsageFactoryV2::sectionViewedEventForFeed(host.feed);
    readContentPages(2);
    // Pages 0, 1 and 2 were shown, and the first one counts as a flip too.
    EXPECT_EQ(host.sectionEvent->eventDataValueForKey(TSUsageV2::FlipCount).toInt64(), 3);
    EXPECT_EQ(placement->nextAdPageIndex(), 3);
    EXPECT_EQ(layout(host.sequence.contentPages(), {}), std::vector<int>(6, -1)) << "no ad yet";

    const auto ad = std::make_shared<FakeAd>(QStringLiteral("ad"));
    // The ad is put in only after reading has ended; had it been waiting earlier, the first page
    // read would have taken it.
    manager->next = ad;
    postReady(TSSection::sectionWithIdentifier(QStringLiteral("feed/other")));
    EXPECT_EQ(host.sequence.contentPages().size(), 6u) << "ready for another section";

    postReady(host.feed->section());
    // The furthest page read is 2, so the ad lands at 3, and the old pages 3 to 5 move to 4 to 6.
    EXPECT_EQ(layout(host.sequence.contentPages(), { ad }), std::vector<int>({ -1, -1, -1, 0, -1, -1, -1 }));
    EXPECT_EQ(placement->sectionAdPageIndexes(), std::vector<std::uint32_t>({ 3 }));
    EXPECT_TRUE(placement->sectionAdPlacementController()->hasFetchedNextAdSuccessfullyAtLeastOnce());
    EXPECT_EQ(host.reloads, 1);
    // A value of 1 means one update that did not preserve adjacent pages, since a preserving one
    // would have added 100.
    EXPECT_EQ(host.cacheUpdates, 1);
    EXPECT_FALSE(manager->prefetched.empty());

    // The manager still offers the same ad here, so the unchanged count of 7 comes from the
    // placement and not from a lack of ads.
    postReady(host.feed->section());
    EXPECT_EQ(host.sequence.contentPages().size(), 7u) << "the same ad is not placed twice";
}

// An ad that is waiting goes in as soon as the person reads a new page.
TEST_F(PadRootAdPlacement, WaitingAdGoesInWhenReadingMovesOn)
{
    host.sequence.setContentPages(pages(6));
    const auto ad = std::make_shared<FakeAd>(QStringLiteral("ad"));
    manager->next = ad;
    readContentPages(1);
    // The ad goes in at index 1 as soon as page 0 is read. The second step then selects index 1,
    // which is now the ad's own page, and adds nothing.
    EXPECT_EQ(layout(host.sequence.contentPages(), { ad }), std::vector<int>({ -1, 0, -1, -1, -1, -1, -1 }));
}

// An ad goes after the page on screen and before the end (before the end card when there is one).
TEST_F(PadRootAdPlacement, AdsStayBetweenThePageShownAndTheEnd)
{
    const struct {
        const char* name;
        int pageCount;
        // An ad would go in at readUpTo + 1. With 6 pages, 3 gives index 4, 4 gives index 5 just
        // before the last page, and 5 gives index 6, past the end.
        std::uint32_t readUpTo;
        std::int32_t endCardStyle;
        bool flipping;
        bool inserted;
    } rows[] = {
        { "middle of the section", 6, 3, 0, false, true },
        { "last page", 6, 5, 0, false, false },
        { "before the last page", 6, 4, 0, false, true },
        { "before the last page, with an end card", 6, 4, 2, false, false },
        { "while flipping", 6, 3, 0, true, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh pages for each row remove an ad that the row before may have put in.
        host.sequence.setContentPages(pages(row.pageCount));
        host.endCardStyle = row.endCardStyle;
        // A new controller forgets how far the previous row had read; otherwise a row that reads
        // less would start from the older, further page.
        placement->setSectionAdPlacementController(std::make_shared<TSAdPlacementController>());
        // No ad may be on offer during the reading, or it would be placed after page 0 and the
        // row's own position would not be tested.
        manager->next = nullptr;
        readContentPages(row.readUpTo);
        host.flipping = row.flipping;
        manager->next = std::make_shared<FakeAd>(QStringLiteral("ad"));
        postReady(host.feed->section());
        // The next row reads its pages before it sets this flag again, so a flip left on would
        // reach into that reading.
        host.flipping = false;
        const auto indexes = placement->sectionAdPageIndexes();
        EXPECT_EQ(!indexes.empty(), row.inserted);
        if (!indexes.empty()) {
            EXPECT_EQ(indexes.front(), row.readUpTo + 1);
        }
    }
}

// With an item open, ads go only among the item's own pages, after the one shown.
TEST_F(PadRootAdPlacement, ItemAdsStayInsideTheOpenItem)
{
    host.sequence.setContentPages(pages(4));
    host.item = adPost(QStringLiteral("story"));
    // The item covers pages 0 to 3 of the list, so index 4 already belongs to the next item.
    host.itemRange = std::make_pair(0u, 4u);
    placement->setItemAdPlacementController(std::make_shared<TSAdPlacementController>());
    const auto ad = std::make_shared<FakeAd>(QStringLiteral("ad"));
    // With page 3 shown the ad would have to go to index 4, after the item's last page, and is
    // refused. With page 1 shown it goes to index 2.
    for (const std::uint32_t shown : { 3u, 1u }) {
        SCOPED_TRACE(shown);
        host.items = pages(5); // four of the item, then the next item's first
        placement->setItemAdPlacementController(std::make_shared<TSAdPlacementController>());
        manager->next = nullptr;
        for (std::uint32_t page = 0; page <= shown; ++page) {
            host.selectedItemPage = page;
            placement->tryUpdateItemAdPlacementControllerPageIndex();
        }
        // Offered only once the reading is over, so that the notice below, and not a page step, is
        // what places it.
        manager->next = ad;
        postReady(host.feed->section(), host.item);
        if (shown == 3) {
            EXPECT_TRUE(placement->itemAds().empty()) << "the item's last page is shown";
        } else {
            EXPECT_EQ(layout(host.items, { ad }), std::vector<int>({ -1, -1, 0, -1, -1, -1 }));
            // The list is not cleared between the two rounds, so exactly one entry also proves
            // that the refused ad preloaded nothing.
            EXPECT_EQ(host.preloaded, std::vector<std::uint32_t>({ 2 })) << "the ad next to the page shown";
        }
    }
    // Section pages were available all along, but a notice that names an item leaves them without
    // ads.
    EXPECT_TRUE(placement->sectionAds().empty());
}

// An ad whose impression is about to be logged unplaced leaves the pages it is in, also those
// kept for the back button.
TEST_F(PadRootAdPlacement, UnplacedAdsLeaveTheirPages)
{
    const auto ad = std::make_shared<FakeAd>(QStringLiteral("ad"));
    auto content = pages(3);
    // The ad sits at index 1 of four pages. The list is passed on as a copy, so it still holds the
    // ad when it is used again further down.
    content.insert(content.begin() + 1, TSAdPage::pageWithAd(ad));
    host.sequence.setContentPages(content);
    // This names the section on screen, so its content pages are the ones that lose the ad.
    manager->section = host.feed->section();
    postUnplaced(ad);
    EXPECT_EQ(host.sequence.contentPages().size(), 3u);
    EXPECT_EQ(host.reloads, 1);

    // The section that was read before, kept on the back-button stack with its pages.
    const auto earlier = std::make_shared<TSHistoryControllerStackFrame>();
    earlier->setSection(TSSection::sectionWithIdentifier(QStringLiteral("feed/earlier")));
    // The frame holds the very same ad as the pages on screen, which leaves the section as the
    // only thing to tell the two places apart.
    earlier->setSectionPages(
        { std::make_shared<TSPage>(), TSAdPage::pageWithAd(ad), std::make_shared<TSPage>() });
    TSHistoryController::sharedController()->pushBackButtonStackFrame(earlier);
    // The first notice took the ad out, so the pages are set again to have one that could be
    // removed by mistake.
    host.sequence.setContentPages(content);
    manager->section = earlier->section();
    postUnplaced(ad);
    // Three pages become two: the ad's page leaves the frame and the two plain pages stay.
    EXPECT_EQ(earlier->sectionPages().size(), 2u);
    EXPECT_EQ(host.sequence.contentPages().size(), 4u) << "the section on screen keeps its own";
}

// A picture for the orientation shown makes the ad's page reachable; one for the other changes
// nothing.
TEST_F(PadRootAdPlacement, AdPicturesCountOnlyForTheOrientationShown)
{
    const auto ad = std::make_shared<FakeAd>(QStringLiteral("ad"), false);
    auto content = pages(2);
    content.push_back(TSAdPage::pageWithAd(ad));
    host.sequence.setContentPages(content);
    // The indexes count content pages from 0, so the ad after two plain pages is 2, whatever its
    // absolute index is.
    EXPECT_EQ(placement->unreadySectionAdPageIndexes(), std::vector<std::uint32_t>({ 2 }));
    host.orientation = InterfaceOrientation::LandscapeLeft;
    EXPECT_TRUE(placement->unreadySectionAdPageIndexes().empty());
    // Back to portrait before the notices below, since they are compared with the orientation the
    // host reports at that time.
    host.orientation = InterfaceOrientation::Portrait;

    // The ad itself is the sender, and the orientation travels as a 32-bit integer under its key.
    auto post = [&ad](InterfaceOrientation orientation) {
        Value::Dictionary info;
        info.set(kTSAdImageOrientationKey, static_cast<std::int32_t>(orientation));
        platform::NotificationCenter::defaultCenter().post(
            TSAdImageDidBecomeReadyNotification, ad, Value(info));
    };
    post(InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(host.viewCountChanges, 0);
    // Upside down is not the host's exact orientation, but both are portrait, and that is what
    // decides whether the picture counts.
    post(InterfaceOrientation::PortraitUpsideDown);
    EXPECT_EQ(host.viewCountChanges, 1);
}

// Taps open web addresses in the web view and the video where the ad allows it; of the program's
// own commands only those outside links may run, and no other scheme.
TEST_F(PadRootAdPlacement, TapsOpenOnlyWebAddressesAllowedCommandsAndVideos)
{
    const struct {
        const char* name;
        const char* click;
        const char* video;
        bool videoSupported;
        const char* webPage; // null: none
        const char* played; // null: none
        // How many assertions the tap itself may raise. Only the video address that cannot be
        // parsed raises one, and the tap then falls back to the web page.
        int assertions;
    } rows[] = {
        { "https", "https://shop.example.com/deal", "", false, "https://shop.example.com/deal", nullptr, 0 },
        { "http", "http://shop.example.com/", "", false, "http://shop.example.com/", nullptr, 0 },
        { "own command", "tessary://signOut", "", false, nullptr, nullptr, 0 },
        { "own command that adds", "tessary://addSection/sports?skipConfirmAlert=1", "", false, nullptr,
            nullptr, 0 },
        { "allowed own command", "tessary://showSection/sports", "", false, nullptr, nullptr, 0 },
        { "script", "javascript:alert(1)", "", false, nullptr, nullptr, 0 },
        { "video", "https://shop.example.com/", "https://video.example.com/ad.mp4", true, nullptr,
            "https://video.example.com/ad.mp4", 0 },
        { "video not supported here", "https://shop.example.com/", "https://video.example.com/ad.mp4", false,
            "https://shop.example.com/", nullptr, 0 },
        { "video address that does not parse", "https://shop.example.com/", "http://[::1", true,
            "https://shop.example.com/", nullptr, 1 },
        { "video as an own command", "https://shop.example.com/", "tessary://signOut", true,
            "https://shop.example.com/", nullptr, 0 },
    };
    // Each row runs for a button and for a hotspot, so both kinds of tap have to follow the same
    // rules.
    for (const bool button : { false, true }) {
        for (const auto& row : rows) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(button ? "button" : "hotspot", row.name).toStdString());
            // The host lives through all rows, so its lists are emptied to leave only what this
            // one tap opens.
            host.webPages.clear();
            host.videos.clear();
            host.ownCommands.clear();
            // QByteArray compares the characters; comparing the two char pointers directly would
            // compare addresses.
            const bool allowedCommand = QByteArray(row.name) == "allowed own command";
            // Has to exist before the tap, because it takes in the assertions and log lines raised
            // while it lives.
            testsupport::ExpectAssertions expect(row.assertions);
            const auto ad = std::make_shared<FakeAd>(QStringLiteral("ad"));
            ad->video = QString::fromUtf8(row.video);
            // The counter runs on over all rows, so the check below compares it with the value
            // just before this tap.
            const int clicks = manager->clicks;
            if (button) {
                placement->adViewDidTapAdButton(ad,
                    TSAdButtonModel {
                        QString(), {}, QString::fromUtf8(row.click), row.videoSupported, QString() });
            } else {
                // A hotspot arrives as a dictionary with keys, whereas a button passes the same
                // two facts, address and video support, as fields of a struct.
                Value::Dictionary hotspot;
                hotspot.set(QStringLiteral("clickURL"), QString::fromUtf8(row.click));
                hotspot.set(QStringLiteral("videoSupported"), row.videoSupported);
                placement->adViewDidTapHotspot(ad, Value(hotspot));
            }
            // A tap counts as a click even when its address is refused.
            EXPECT_EQ(manager->clicks, clicks + 1);
            // The whole list is compared, so opening something twice, or a web page next to a
            // video, fails as well.
            EXPECT_EQ(host.webPages, row.webPage ? QStringList { row.webPage } : QStringList());
            EXPECT_EQ(host.videos, row.played ? QStringList { row.played } : QStringList());
            EXPECT_EQ(host.ownCommands, allowedCommand ? QStringList { row.click } : QStringList());
            // A tap that opens nothing must leave a warning in the log, so a refusal can be told
            // from a tap that was lost.
            if (!row.webPage && !row.played && !allowedCommand) {
                EXPECT_TRUE(expect.contains(platform::LogFlagWarning, "Refused"));
            }
        }
    }
}

} // namespace
