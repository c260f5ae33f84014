/*
 * Exercises the logging of what a person views and for how long: sections, web pages, contents
 * loads, franchises, sidebar navigation and the origin of flips. TSPadRootUsageEvents asks a fake
 * host what is on screen, holds open events between a begin and a finish call, and hands them to a
 * recording service that the tests read. Two generations of events, TSUsageEventV1 and
 * TSUsageEventV2, can run side by side with different identifiers for the same moment. Durations
 * come from a virtual clock moved by advance().
 */
#include "AdsWebUsageTestSupport.h"

#include "layout/TSFranchisePage.h"
#include "model/TSFranchise.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadRootUsageEvents.h"
#include "pad/root/TSPadRootUsageEventsHost.h"
#include "support/VirtualClockTest.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageSectionViewEventV1.h"
#include "usage/TSUsageStringsV2.h"

#include <gtest/gtest.h>

#include <map>

using adswebtest::adPost;
using adswebtest::feedWithSection;
using platform::Value;

namespace {

// Answers from plain public fields, so a test changes what is on screen by assigning them between
// calls to the logger.
class FakeUsageHost : public TSPadRootUsageEventsHost {
public:
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    std::shared_ptr<TSItem> selectedItem() const override { return item; }
    std::shared_ptr<TSGridView> selectedGridView() const override { return nullptr; }
    std::shared_ptr<TSItemView> selectedItemView() const override { return itemView; }
    std::vector<std::shared_ptr<TSSection>> tocSections() const override { return sections; }
    std::shared_ptr<TSFeed> feedForSection(const std::shared_ptr<TSSection>& section) const override
    {
        // A section missing from the map gives null, a case the contents-load test relies on.
        const auto it = feeds.find(section->identifier());
        return it == feeds.end() ? nullptr : it->second;
    }
    std::shared_ptr<TSFranchise> franchiseOfSelectedPageView() const override { return franchise; }
    std::vector<std::shared_ptr<TSPage>> existingPagesForFranchise(
        const std::shared_ptr<TSFranchise>&) const override
    {
        return franchisePages;
    }
    bool isSelectedPageViewSectionPreviewPage() const override { return previewPage; }

    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<TSItem> item;
    std::shared_ptr<TSItemView> itemView;
    std::vector<std::shared_ptr<TSSection>> sections;
    std::map<QString, std::shared_ptr<TSFeed>> feeds;
    std::shared_ptr<TSFranchise> franchise;
    std::vector<std::shared_ptr<TSPage>> franchisePages;
    bool previewPage = false;
};

// Each call gives a new object, so two franchises made with one id match by id and not by pointer.
std::shared_ptr<TSFranchise> franchise(const QString& id)
{
    auto f = std::make_shared<TSFranchise>();
    f->setRemoteID(id);
    return f;
}

class PadRootUsageEvents : public testsupport::VirtualClockTest {
protected:
    const adswebtest::RecordingUsageService& recorded() const { return *usage.service; }
    // Looks through both generations together; they are told apart by identifier, such as
    // itemViewed for the second and itemView for the first.
    int count(const QString& identifier) const
    {
        return static_cast<int>(recorded().identifiers().count(identifier));
    }

    // Declaration order matters: the recording starts before the logger exists and ends after it
    // is gone, and the host must be there before events is built on it.
    adswebtest::ScopedRecordingUsage usage;
    FakeUsageHost host;
    TSPadRootUsageEvents events { host };
};

// Entering a section logs the enter events at once (the second generation's with where the person
// came from, the first's marked deprecated); leaving logs both view events with the section's
// partner and campaign. Beginning again while a section is open keeps its events.
TEST_F(PadRootUsageEvents, SectionViewOpensOnEnterAndLogsOnLeave)
{
    host.feed = feedWithSection(QStringLiteral("feed/news"));
    host.feed->section()->setPartnerIdentifier(QStringLiteral("partner-1"));
    host.feed->section()->setSponsoredCampaign(QStringLiteral("spring"));
    Value::Dictionary context;
    context.set(QStringLiteral("source"), QStringLiteral("toc"));
    // Set before the section is entered, because the enter event takes its origin from this
    // context.
    events.setUsageFromContextDictionary(Value(context));

    events.tryBeginLoggingSectionViewEvent();
    // Kept here because the getters return null once the events are finished; the saved pointers
    // then show that the logged objects are the ones opened.
    const auto v2 = events.sectionViewEventV2();
    const auto v1 = events.sectionViewEventV1();
    ASSERT_TRUE(v2 && v1);
    EXPECT_EQ(recorded().identifiers(), QStringList({ "sectionEnter", "section" }));
    EXPECT_EQ(
        recorded().last<TSUsageEventV2>("sectionEnter")->eventDataValueForKey(TSUsageV2::NavFrom).toString(),
        "toc");
    EXPECT_TRUE(
        recorded().last<TSUsageEventV1>("section")->interactionDataValueForKey("deprecated").toBool());
    EXPECT_EQ(v2->eventDataValueForKey(TSUsageV2::NavFrom).toString(), "toc");
    EXPECT_TRUE(v1->interactionDataValueForKey("deprecated").toBool());

    events.tryBeginLoggingSectionViewEvent();
    EXPECT_EQ(events.sectionViewEventV2(), v2);
    EXPECT_EQ(events.sectionViewEventV1(), v1);

    advance(3);
    events.tryFinishLoggingViewEvents();
    EXPECT_FALSE(events.sectionViewEventV2());
    EXPECT_FALSE(events.sectionViewEventV1());
    const auto viewed = recorded().last<TSUsageEventV2>("sectionViewed");
    ASSERT_EQ(viewed, v2);
    EXPECT_NEAR(viewed->duration(), 3, 0.01);
    const auto view = recorded().last<TSUsageEventV1>("sectionView");
    ASSERT_EQ(view, v1);
    EXPECT_EQ(view->interactionDataValueForKey("partnerID").toString(), "partner-1");
    EXPECT_EQ(view->interactionDataValueForKey("sponsoredCampaign").toString(), "spring");
}

TEST_F(PadRootUsageEvents, SyntheticSectionsAreNotViewed)
{
    host.feed = feedWithSection(QStringLiteral("synthetic/add-more"));
    // With this flag on the feed the begin opens no event, so the finish finds nothing to log.
    host.feed->setSynthetic(true);
    events.tryBeginLoggingSectionViewEvent();
    events.tryFinishLoggingSectionViewEvent();
    EXPECT_TRUE(recorded().events.empty());
    EXPECT_FALSE(events.sectionViewEventV2());
}

// A second page in the web view replaces the first without logging it; closing logs the pair, or
// with an item open, folds the page's time into the item's own event and takes it off the item's
// viewed time.
TEST_F(PadRootUsageEvents, WebViewEventsReplaceAndFoldIntoTheOpenItem)
{
    host.feed = feedWithSection(QStringLiteral("feed/news"));
    // An empty address opens no event at all.
    events.tryBeginLoggingViewOnWebEventForItem(adPost("a"), QString());
    EXPECT_FALSE(events.viewOnWebUsageEventV2());

    events.tryBeginLoggingViewOnWebEventForItem(adPost("a"), QStringLiteral("https://example.com/a"));
    // The event for a is dropped, so the two enters are later matched by a single itemViewed, the
    // one for b.
    events.tryBeginLoggingViewOnWebEventForItem(adPost("b"), QStringLiteral("https://example.com/b"));
    EXPECT_EQ(count("itemEnter"), 2);
    EXPECT_EQ(events.viewOnWebUsageEventV1()->interactionDataValueForKey("contentType").toString(),
        "fullscreenWebview");
    advance(2);
    events.tryFinishLoggingViewOnWebEvent();
    EXPECT_EQ(count("itemViewed"), 1);
    EXPECT_EQ(recorded().last<TSUsageEventV2>("itemViewed")->eventDataValueForKey(TSUsageV2::URL).toString(),
        "https://example.com/b");
    EXPECT_EQ(count("itemView"), 1);

    // Now with an item open in detail.
    const auto item = adPost("open");
    host.itemView = std::make_shared<TSItemView>(platform::Rect(0, 0, 100, 100));
    host.itemView->setItem(item);
    // The item's own view event has to be open, as the web page's time is folded into it.
    host.itemView->tryBeginItemViewEventLoggingForItem(item);
    ASSERT_TRUE(host.itemView->selectedViewEventV2());
    events.tryBeginLoggingViewOnWebEventForItem(item, QStringLiteral("https://example.com/c"));
    advance(4);
    events.tryFinishLoggingViewOnWebEvent();
    // The second generation still logs the web page on its own, which takes itemViewed from 1 to
    // 2.
    EXPECT_EQ(count("itemViewed"), 2);
    EXPECT_EQ(count("itemView"), 1) << "the first-generation event goes into the item's own";
    // Keyed by the web event's content type. One visit of 4 s is added here, and the item's own
    // event gets an offset of -4, so the same seconds are not counted twice.
    const auto folded = host.itemView->secondaryUsageViewEvents().value("fullscreenWebview");
    EXPECT_EQ(folded.value("count").toInt64(), 1);
    EXPECT_NEAR(folded.value("duration").toDouble(), 4, 0.01);
    EXPECT_NEAR(host.itemView->selectedViewEventV2()->durationOffset(), -4, 0.01);
}

// The load ends only when no table-of-contents feed is loading; feeds that never loaded and did
// not fail count as successes.
TEST_F(PadRootUsageEvents, TableOfContentsLoadCountsTiles)
{
    // Successes are the tiles left after the failures: states 0, 1, 0 give 1 failed and 2
    // succeeded, and in the last row the tile without a feed makes it 1 and 1. One loading feed
    // holds the event back, whatever the others did.
    const struct {
        const char* name;
        // A state of -1 means a section with no feed at all.
        std::vector<int> states; // 0 not loaded, 1 failed, 2 loading
        bool logged;
        std::uint64_t failed;
        std::uint64_t succeeded;
    } rows[] = {
        { "every feed failed", { 1, 1, 1 }, true, 3, 0 },
        { "never loaded counts as success", { 0, 1, 0 }, true, 1, 2 },
        { "one still loading", { 0, 2, 1 }, false, 0, 0 },
        { "section without a feed", { -1, 1 }, true, 1, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Otherwise last() could find the event of the row before.
        usage.service->events.clear();
        host.sections.clear();
        host.feeds.clear();
        for (std::size_t i = 0; i < row.states.size(); ++i) {
            const QString id = QStringLiteral("feed/%1").arg(i);
            host.sections.push_back(TSSection::sectionWithIdentifier(id));
            if (row.states[i] < 0)
                continue;
            auto feed = std::make_shared<TSFeed>(id);
            feed->setFailedToLoad(row.states[i] == 1);
            feed->setLoading(row.states[i] == 2);
            host.feeds[id] = feed;
        }
        events.beginLoggingTOCLoadEvent();
        events.tryFinishLoggingTOCLoadEvent();
        const auto event = recorded().last<TSUsageEventV1>("tocLoad");
        EXPECT_EQ(event != nullptr, row.logged);
        // The open event is gone once it has been logged, and kept while a feed is still loading,
        // so that a later finish can log it.
        EXPECT_EQ(events.tocLoadEvent() == nullptr, row.logged);
        if (!event) {
            // A later end of loading finishes it.
            for (auto& [id, feed] : host.feeds)
                feed->setLoading(false);
            events.tryFinishLoggingTOCLoadEvent();
            EXPECT_TRUE(recorded().last<TSUsageEventV1>("tocLoad"));
            continue;
        }
        EXPECT_EQ(event->interactionDataValueForKey("tiles").toUInt64(), row.states.size());
        EXPECT_EQ(event->interactionDataValueForKey("tilesFailed").toUInt64(), row.failed);
        EXPECT_EQ(event->interactionDataValueForKey("tilesSucceeded").toUInt64(), row.succeeded);
    }
}

// Another page of the same franchise keeps its event; another franchise, or none, ends it.
TEST_F(PadRootUsageEvents, FranchiseEventFollowsTheFranchiseOnScreen)
{
    host.feed = feedWithSection(QStringLiteral("feed/news"));
    host.franchise = franchise(QStringLiteral("top-ten"));
    host.franchise->setPartnerID(QStringLiteral("partner"));
    // Two empty pages give the franchise its length, which the event reports as numPages.
    host.franchisePages = { std::make_shared<TSPage>(), std::make_shared<TSPage>() };
    events.tryUpdateFranchiseViewEvent();
    const auto first = events.franchiseViewEvent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->interactionDataValueForKey("numPages").toUInt64(), 2u);
    EXPECT_EQ(first->interactionDataValueForKey("partnerID").toString(), "partner");
    // A campaign that was never set leaves its key out rather than adding an empty value.
    EXPECT_FALSE(first->interactionDataValueForKey("sponsoredCampaign").isValid());
    EXPECT_EQ(count("franchise"), 1);

    // A different object with the same remote id, and without the partner, still counts as the
    // same franchise.
    host.franchise = franchise(QStringLiteral("top-ten"));
    events.tryUpdateFranchiseViewEvent();
    EXPECT_EQ(events.franchiseViewEvent(), first);

    // One call both ends the old event, logged as franchiseDisplayed, and opens a new one.
    host.franchise = franchise(QStringLiteral("best-of"));
    events.tryUpdateFranchiseViewEvent();
    EXPECT_NE(events.franchiseViewEvent(), first);
    EXPECT_EQ(count("franchiseDisplayed"), 1);

    // The second franchiseDisplayed belongs to best-of; nothing opens in its place.
    host.franchise = nullptr;
    events.tryUpdateFranchiseViewEvent();
    EXPECT_FALSE(events.franchiseViewEvent());
    EXPECT_EQ(count("franchiseDisplayed"), 2);
}

TEST_F(PadRootUsageEvents, SidebarNavigationCountsItsSelections)
{
    // Finishing with no navigation begun does nothing.
    events.tryFinishLoggingSubsectionNavigationUsageEvent();
    EXPECT_TRUE(recorded().events.empty());
    // The caller makes the event. Beginning logs nothing, so the one event recorded below comes
    // from the finish.
    events.beginLoggingSubsectionNavigationUsageEvent(TSUsageFactoryV1::navigationEventForAction("sidebar"));
    events.addSubsectionNavigationSelection(Value(QStringLiteral("feed/a")));
    events.addSubsectionNavigationSelection(Value(QStringLiteral("feed/b")));
    advance(2);
    events.tryFinishLoggingSubsectionNavigationUsageEvent();
    ASSERT_EQ(recorded().events.size(), 1u);
    const auto event = std::dynamic_pointer_cast<TSUsageEventV1>(recorded().events.front());
    // tap is the number of selections added, here two, kept beside the list of them.
    EXPECT_EQ(event->interactionDataValueForKey("tap").toUInt64(), 2u);
    EXPECT_EQ(event->interactionDataValueForKey("selections").size(), 2u);
    EXPECT_NEAR(event->duration(), 2, 0.01);

    // A second end (the popover closing again) leaves the logged event as it was.
    advance(5);
    // The recorded event is held by pointer, so a selection that still reached it after the end
    // would show up in the checks below.
    events.addSubsectionNavigationSelection(Value(QStringLiteral("feed/c")));
    events.tryFinishLoggingSubsectionNavigationUsageEvent();
    EXPECT_EQ(recorded().events.size(), 1u);
    EXPECT_NEAR(event->duration(), 2, 0.01);
    EXPECT_EQ(event->interactionDataValueForKey("tap").toUInt64(), 2u);
}

TEST_F(PadRootUsageEvents, FlipNavigationOriginTakesTheFirstThatApplies)
{
    // The rows run from the strongest origin to the weakest. The pasteboard is an argument of the
    // call, while the open item is read from the host.
    const struct {
        const char* name;
        bool pasteboard;
        bool itemOpen;
        const char* expected;
    } rows[] = {
        { "pasteboard wins over an open item", true, true, "clipboard" },
        { "open item", false, true, "detail" },
        { "section page", false, false, "layout" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host.item = row.itemOpen ? adPost("x") : nullptr;
        events.setNavFromValueForUsageWithIsFromPasteboard(row.pasteboard);
        // The origin is left in the shared logger's stash rather than returned, so the call in
        // each row has to overwrite the value before it.
        EXPECT_EQ(TSUsageLogger::sharedLogger()->stateStashValue("itemFlipNavFrom"), row.expected);
    }
}

} // namespace
