/*
 * Checks the contents flow from the side of its pages: which sections a page shows, what a tap on
 * a tile or button leads to, and how a lifted tile or a renamed section is followed. The flow
 * reads feeds, services and sections from the fake host and its answers land there as call
 * strings, so a test sets host data, acts, and compares the list. page(0) is the first contents
 * page, while the host's index for it is TSPadPageSequence::firstTOCPageIndex.
 */
#include "pad/root/TOCFlowTestSupport.h"

#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "net/TSItemSource.h"
#include "pad/root/TSPadRootPlaceholderTOCPageView.h"
#include "platform/base/UserDefaults.h"
#include "support/ExpectAssertions.h"

using namespace toctest;

namespace {

// Builds the item from just a type and an id; the tests need it to make a feed non-empty.
std::shared_ptr<TSItem> tocFlowPost(const QString& id)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), QStringLiteral("post"));
    d.set(QStringLiteral("id"), id);
    return TSModelObject::createWithDictionary<TSPost>(d.build());
}

using PadRootTOCFlowTest = TOCFlowTest;

TEST_F(PadRootTOCFlowTest, PagesShowTheirShareOfTheSectionsAndOnlyUserSectionsMove)
{
    EXPECT_EQ(flow().sectionIdentifiersForTableOfContentsView(*page(0)),
        (QStringList { kCoverStoriesIdentifier, "s0", "s1", "s2", "s3", "s4" }));
    EXPECT_EQ(flow().sectionIdentifiersForTableOfContentsView(*page(1)),
        (QStringList { "s5", "s6", "s7", "s8", "s9" }));
    EXPECT_EQ(flow().numberOfPagesForTableOfContentsView(*page(0)), 2u);
    EXPECT_TRUE(flow().isTOCViewShown(*page(0)));
    EXPECT_FALSE(flow().isTOCViewShown(*page(1)));
    EXPECT_FALSE(flow().canReorderSectionIdentifier(*page(0), kCoverStoriesIdentifier));
    EXPECT_FALSE(flow().canRemoveSectionIdentifier(*page(0), kCoverStoriesIdentifier));
    EXPECT_TRUE(flow().canReorderSectionIdentifier(*page(0), QStringLiteral("s3")));
    // The slot count used as an index is one past the end, which gives null rather than a page.
    EXPECT_FALSE(flow().tocViewAtIndex(host.sequence.tocPageSlotCount())) << "no page beyond the last slot";
}

TEST_F(PadRootTOCFlowTest, TappingATileOpensItsSectionOrWhatItNeedsFirst)
{
    struct Row {
        const char* name;
        bool hasItems;
        bool unread;
        bool loading;
        bool serviceWithoutAccount;
        QString expected; // the one call the tap gives, or none
    };
    // Two rows show which check wins. The last has items and would open, but the missing account
    // comes first; the fourth is empty and unread like the third, but loading holds the sheet
    // back.
    const Row rows[] = {
        { "a feed with items opens", true, false, false, false, QStringLiteral("showFeed s2") },
        { "an empty live feed opens nothing", false, false, false, false, QString() },
        { "an empty unread feed offers all items", false, true, false, false,
            QStringLiteral("sheet Show all items") },
        { "a loading unread feed offers nothing", false, true, true, false, QString() },
        { "a service without an account signs in first", true, false, false, true,
            QStringLiteral("presentAccountSetup s2") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The sections live on from row to row, so feeds, services and the unread identifier are
        // set afresh; a leftover service would turn a later tap into a sign-in.
        host.calls.clear();
        host.feeds.clear();
        host.services.clear();
        const auto s2 = host.userSections[2];
        s2->setUnreadFeedIdentifier(row.unread ? QStringLiteral("s2/unread") : QString());
        auto feed = std::make_shared<TSFeed>(row.unread ? QStringLiteral("s2/unread") : QStringLiteral("s2"));
        feed->setSection(s2);
        feed->setItems(row.hasItems ? std::vector { tocFlowPost(QStringLiteral("p1")) }
                                    : std::vector<std::shared_ptr<TSItem>> {});
        feed->setLoading(row.loading);
        // Filed under the section's identifier even when the feed is the unread one with an
        // identifier of its own.
        host.feeds[QStringLiteral("s2")] = feed;
        if (row.serviceWithoutAccount) {
            auto service = std::make_shared<TSService>();
            service->setIdentifier(QStringLiteral("s2"));
            host.services[QStringLiteral("s2")] = service;
        }
        // The tap goes by position, so the page has to take up the new feed and be laid out before
        // the tile's centre is asked for.
        page(0)->updateSections();
        page(0)->layoutIfNeeded();
        tap(tileCenter(QStringLiteral("s2")));

        QStringList expected;
        // A null string means no call at all. The whole list is compared, so an extra call fails
        // the row too.
        if (!row.expected.isNull())
            expected << row.expected;
        EXPECT_EQ(host.calls, expected);
    }
}

TEST_F(PadRootTOCFlowTest, AnOpenedTileNamesItsPageForUsageAndTheSheetShowsAllItems)
{
    host.select(TSPadPageSequence::firstTOCPageIndex + 1);
    auto feed = host.feed(host.userSections[6]);
    feed->setItems({ tocFlowPost(QStringLiteral("p1")) });
    flow().didSelectFeed(*page(1), feed, page(1)->sectionButtonForIdentifier(QStringLiteral("s6")));
    EXPECT_EQ(host.usageContext.value(QStringLiteral("source")).toString(), QStringLiteral("toc"));
    // Counted among the contents pages from zero: the second page gives 1, although its index in
    // the host is 3.
    EXPECT_EQ(host.usageContext.value(QStringLiteral("pageIndex")).toInt64(), 1);

    const auto s7 = host.userSections[7];
    s7->setUnreadFeedIdentifier(QStringLiteral("s7/unread"));
    auto unread = std::make_shared<TSFeed>(QStringLiteral("s7/unread"));
    unread->setSection(s7);
    flow().didSelectFeed(*page(1), unread, page(1)->sectionButtonForIdentifier(QStringLiteral("s7")));
    // So far the sheet is just offered. Running the stored action plays the person's choice, and
    // it replaces the usage source set earlier.
    ASSERT_TRUE(host.sheetAction);
    host.sheetAction();
    EXPECT_TRUE(host.calls.contains(QStringLiteral("showAllItemsForSection s7")));
    EXPECT_EQ(host.usageContext.value(QStringLiteral("source")).toString(),
        QStringLiteral("showAllItemsGoogleReader"));
}

TEST_F(PadRootTOCFlowTest, ReloadingTwiceWithinTheIntervalReloadsOnce)
{
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("ForcedTOCReloadInterval"), platform::Value(60.0));
    flow().tableOfContentsViewDidTapReload(*page(0));
    flow().tableOfContentsViewDidTapReload(*page(0));
    EXPECT_EQ(host.calls.count(QStringLiteral("reloadAllSections")), 1);
    // 61 s is past the 60 s set above, so the next tap reloads. The debug flag below then lets a
    // tap through with no wait.
    advance(61);
    flow().tableOfContentsViewDidTapReload(*page(0));
    EXPECT_EQ(host.calls.count(QStringLiteral("reloadAllSections")), 2);

    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugAlwaysReloadWhenButtonPressed"), true);
    flow().tableOfContentsViewDidTapReload(*page(0));
    EXPECT_EQ(host.calls.count(QStringLiteral("reloadAllSections")), 3);
}

TEST_F(PadRootTOCFlowTest, ARenamedSectionIsFollowedOrBouncedWhereItIs)
{
    auto post = [](const QString& removed, const QString& remaining) {
        platform::Value::Dictionary info;
        info.set(kTSFeedFetchRemovedSectionIdentifierKey, removed);
        info.set(kTSFeedFetchRemainingSectionIdentifierKey, remaining);
        platform::NotificationCenter::defaultCenter().post(
            kTSFeedFetchDidRemoveSectionIdentifierNotification, {}, info.build());
    };
    // On another page: flip there, and bounce the tile once the flip has ended.
    post(QStringLiteral("old"), QStringLiteral("s7"));
    // s7 is on the second contents page, at host index 3, one after the first at 2.
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("showPageAtIndex 3 1") });
    // The test selects the page and ends the flip itself, because the bounce waits for that end.
    host.select(3);
    host.endFlip();
    const auto* placeholder = dynamic_cast<TSPadRootPlaceholderTOCPageView*>(page(1).get());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->lastBouncedSectionIdentifier(), QStringLiteral("s7"));

    // The section being read: its replacement is selected instead.
    host.calls.clear();
    // Being read outweighs having a tile: s1 is on a contents page too, yet no flip is asked for.
    host.selected = host.feed(section(QStringLiteral("old")));
    post(QStringLiteral("old"), QStringLiteral("s1"));
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("setSelectedFeed s1") });
}

TEST_F(PadRootTOCFlowTest, OverflowPointsFromAPageTowardsTheLiftedTile)
{
    lift(QStringLiteral("s2"));
    ASSERT_TRUE(flow().editing().dragSectionButton());
    // A page at or after the tile's own gets -1: s2 belongs to page(0), so both pages do.
    EXPECT_EQ(flow().overflowDirectionForTableOfContentsView(*page(0)), -1);
    EXPECT_EQ(flow().overflowDirectionForTableOfContentsView(*page(1)), -1);
    EXPECT_EQ(flow().overflowCountForTableOfContentsView(*page(0)), 0u) << "every section has a page";
    EXPECT_TRUE(flow().draggingSectionButtonForTableOfContentsView(page(0).get()));
    EXPECT_FALSE(flow().draggingSectionButtonForTableOfContentsView(page(1).get()))
        << "not the page on screen";

    // Takes s2 out of the model while its tile is still lifted. Finding it on no page raises one
    // assertion, which the guard expects, and the answer becomes 1.
    host.userSections.erase(host.userSections.begin() + 2);
    host.syncTOCSections();
    testsupport::ExpectAssertions expected(1);
    EXPECT_EQ(flow().overflowDirectionForTableOfContentsView(*page(1)), 1)
        << "a tile on no page is past the last";
}

TEST_F(PadRootTOCFlowTest, ButtonsOfThePageOpenTheirPanels)
{
    flow().tableOfContentsViewDidTapAddSection(*page(0));
    flow().tableOfContentsViewDidTapTessaryAccountButton(*page(0));
    flow().tableOfContentsViewDidTapSocialLoginPrompt(*page(0));
    flow().tableOfContentsViewDidTapShowOverflow(*page(0));
    // Four taps give five calls, as adding a section also counts a statistic before it opens the
    // guide.
    EXPECT_EQ(host.calls,
        (QStringList { "stat addSection", "showContentGuide", "showContentGuide profile",
            "showContentGuide accounts", "showContentGuide profile" }));
    testsupport::ExpectAssertions none;
    // An unknown identifier gives null with no assertion raised.
    EXPECT_FALSE(flow().tocSectionForIdentifier(QStringLiteral("missing")));
}

} // namespace
