/*
 * Checks which usage events an item view logs when its detail opens and closes, and what those
 * events carry. The fixture builds a view with a delegate and a feed, and select() plays the
 * grid's part in opening and closing it; the events are then read back by identifier from the
 * recorder. Whatever an event should contain has to be on the view, its meter or its owner before
 * the step that logs it. The roadblock tests also need a layout between opening and closing, since
 * that is when the roadblock appears.
 */
#include "ItemViewTestSupport.h"

#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSStatusUpdate.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageStringsV2.h"

#include <gtest/gtest.h>

using itemviewtest::TestItemView;
using platform::Rect;

namespace {

class ItemViewUsageEvents : public itemviewtest::ItemViewWindowTest {
protected:
    // Delegate, feed and item are all in place before the view enters the window, so its first
    // layout there finds it complete. The views of one test share the fixture's owner and feed.
    std::shared_ptr<TestItemView> makeView(const std::shared_ptr<TSItem>& item)
    {
        auto view = std::make_shared<TestItemView>(Rect(0, 0, 800, 1000));
        view->setDelegate(owner);
        view->setFeed(feed);
        view->setItem(item);
        root->addSubview(view);
        return view;
    }
    // Opening or closing takes two steps: the state is changed first, then the view is told that
    // the grid has done so. The tests look at the events straight after, without moving the clock.
    void select(TSItemView& view, bool selected)
    {
        view.setSelected(selected);
        view.gridViewDidSetSelected(selected);
    }
    const itemviewtest::RecordingUsageService& recorded() const { return *usage->service; }

    // A new fixture is made for each test, so a section event set on this owner does not reach
    // another one.
    std::shared_ptr<itemviewtest::RecordingOwner> owner = std::make_shared<itemviewtest::RecordingOwner>();
    std::shared_ptr<TSFeed> feed = std::make_shared<TSFeed>(QStringLiteral("section"));
};

// The enter event goes out when the detail opens; the viewed events, once each, when it closes, with
// the type joined to the web content type for a post and no display style for a status update.
TEST_F(ItemViewUsageEvents, OpeningAndClosingLogsTheItemEvents)
{
    // The status update has the magazine flag set on purpose: its type must still be plain
    // "status", with nothing joined to it, which shows that the join is for posts.
    const struct {
        const char* name;
        std::shared_ptr<TSItem> item;
        bool magazine;
        QString v1Type;
        QString v2Style; // null: none
    } rows[] = {
        { "post in a magazine", std::make_shared<TSPost>(), true, QStringLiteral("post-magazine"),
            QStringLiteral("magazine") },
        { "post on the web", std::make_shared<TSPost>(), false, QStringLiteral("post-embeddedWebview"),
            QStringLiteral("embedded_webview") },
        { "status update", std::make_shared<TSStatusUpdate>(), true, QStringLiteral("status"), QString() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once for the whole table, so the events of the row before have to be cleared
        // here.
        usage->service->events.clear();
        auto view = makeView(row.item);
        // Set before opening, because the enter event already carries the display style.
        view->magazine = row.magazine;
        select(*view, true);
        // The whole list is compared, so an extra event on opening fails as surely as a missing
        // one.
        EXPECT_EQ(recorded().identifiers(), QStringList { QStringLiteral("itemEnter") });
        const auto enter = recorded().last<TSUsageEventV2>(QStringLiteral("itemEnter"));
        // Asserted rather than expected, since the next line dereferences it.
        ASSERT_TRUE(enter);
        // In Qt a null string equals an empty one, so for the status update this checks that there
        // is no text under the key.
        EXPECT_EQ(enter->eventDataValueForKey(TSUsageV2::DisplayStyle).toString(), row.v2Style);

        select(*view, false);
        // Closing adds two events to the one already there, and in this order.
        EXPECT_EQ(recorded().identifiers(),
            (QStringList {
                QStringLiteral("itemEnter"), QStringLiteral("itemViewed"), QStringLiteral("itemView") }));
        const auto v1 = recorded().last<TSUsageEventV1>(QStringLiteral("itemView"));
        ASSERT_TRUE(v1);
        EXPECT_EQ(v1->interactionDataValueForKey(QStringLiteral("itemType")).toString(), row.v1Type);
        EXPECT_TRUE(v1->interactionDataValueForKey(QStringLiteral("deprecated")).toBool());
        EXPECT_EQ(v1->interactionDataValueForKey(QStringLiteral("itemFlipCount")).toInt32(), 1);
        EXPECT_EQ(v1->interactionDataValueForKey(QStringLiteral("viewport")).toString(),
            QStringLiteral("selected"));
        // The view lets go of its running event once it is logged, which is why finishing again
        // has nothing to send.
        EXPECT_FALSE(view->selectedViewEventV1());

        // A second finish finds nothing running.
        view->finishAllUsageLogging();
        // Still three: one from opening and two from closing.
        EXPECT_EQ(recorded().events.size(), 3u);
        // Taken out so that the next row's view is alone in the window.
        view->removeFromSuperview();
    }
}

TEST_F(ItemViewUsageEvents, StatisticsAndSectionContextRideOnTheItemViewEvent)
{
    auto section = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("sectionView"));
    // The value is itself a dictionary, so the test can see that it travels whole under "from" and
    // not as flattened text.
    section->setInteractionDataValue(
        platform::Value(platform::Value::Dictionary { { QStringLiteral("source"), QStringLiteral("toc") } }),
        QStringLiteral("from"));
    // The view learns of the section by asking its delegate, so the event is put on the owner and
    // not on the view.
    owner->sectionEvent = section;
    auto view = makeView(std::make_shared<TSPost>());
    select(*view, true);
    select(*view, true); // a second start changes nothing
    EXPECT_EQ(recorded().events.size(), 1u);
    // The entry's key becomes a value in the log: "socialCard" with {count: 2} comes out as one
    // list element holding viewType "socialCard" and count 2.
    view->secondaryUsageViewEvents()[QStringLiteral("socialCard")]
        = platform::Value(platform::Value::Dictionary { { QStringLiteral("count"), 2 } });
    view->setLeafbookUsageEventDictionary(
        platform::Value(platform::Value::Dictionary { { QStringLiteral("pages"), 7 } }));
    select(*view, false);

    const auto v1 = recorded().last<TSUsageEventV1>(QStringLiteral("itemView"));
    ASSERT_TRUE(v1);
    EXPECT_EQ(
        v1->interactionDataValueForKey(QStringLiteral("from")).value(QStringLiteral("source")).toString(),
        QStringLiteral("toc"));
    const auto stats = v1->interactionDataValueForKey(QStringLiteral("viewStats"));
    // Stops the test if the list is not exactly one long, because the following checks read
    // element 0.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats.at(0).value(QStringLiteral("viewType")).toString(), QStringLiteral("socialCard"));
    EXPECT_EQ(stats.at(0).value(QStringLiteral("count")).toInt32(), 2);
    EXPECT_EQ(
        v1->interactionDataValueForKey(QStringLiteral("magStats")).value(QStringLiteral("pages")).toInt32(),
        7);
    // The magazine's statistics go with one event; the secondary ones stay with the view.
    EXPECT_FALSE(view->leafbookUsageEventDictionary().isValid());
    EXPECT_EQ(view->secondaryUsageViewEvents().size(), 1);
}

TEST_F(ItemViewUsageEvents, MeterCountsOpenedItemsAndRoadblockExitIsLogged)
{
    auto item = std::make_shared<TSPost>();
    // The same name as the fake meter's identifier, so post and meter speak of one partner.
    item->setContentServiceName(QStringLiteral("partner"));
    auto view = makeView(item);
    // Assigned before opening, as that is the moment the item is counted.
    view->meter = std::make_shared<itemviewtest::FakeMeter>();
    view->meter->roadblock = true;
    select(*view, true);
    // Checked before any layout: selection alone does the counting.
    ASSERT_EQ(view->meter->viewed.size(), 1u);
    EXPECT_EQ(view->meter->viewed.front(), item);
    // The roadblock is put up during layout, so without this pass there would be none to find or
    // to leave.
    view->layoutIfNeeded();
    ASSERT_TRUE(view->isShowingRoadblockView());
    // The cast holds because the fixture's makers build the roadblock as a FakeRoadblock.
    EXPECT_EQ(
        static_cast<itemviewtest::FakeRoadblock&>(*view->roadblockView()).service, QStringLiteral("partner"));

    select(*view, false); // the roadblock still shows until the next layout
    const auto exit = recorded().last<TSUsageEventV1>(QStringLiteral("roadblockPage"));
    ASSERT_TRUE(exit);
    EXPECT_EQ(
        exit->interactionDataValueForKey(QStringLiteral("service")).toString(), QStringLiteral("partner"));
    // Closing the item while the roadblock is still up counts as "cancel".
    EXPECT_EQ(
        exit->interactionDataValueForKey(QStringLiteral("exitPath")).toString(), QStringLiteral("cancel"));
}

// Disabled logging keeps the item's own events back; leaving a partner's roadblock is told still.
TEST_F(ItemViewUsageEvents, DisabledLoggingLogsOnlyTheRoadblocksExit)
{
    auto item = std::make_shared<TSPost>();
    item->setContentServiceName(QStringLiteral("partner"));
    auto view = makeView(item);
    // Set ahead of the selection, since the enter event would otherwise already be out.
    view->setDisableUsageLogging(true);
    view->meter = std::make_shared<itemviewtest::FakeMeter>();
    view->meter->roadblock = true;
    select(*view, true);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->isShowingRoadblockView());
    select(*view, false);
    // An exact comparison, so any itemEnter, itemViewed or itemView that slips through fails it;
    // the message prints what was logged instead.
    EXPECT_EQ(recorded().identifiers(), QStringList { QStringLiteral("roadblockPage") })
        << recorded().identifiers().join(QLatin1Char(' ')).toStdString();
    // The meter still counts the item.
    EXPECT_EQ(view->meter->viewed.size(), 1u);
}

TEST_F(ItemViewUsageEvents, WebTimeIsTakenOffTheItemsDuration)
{
    auto view = makeView(std::make_shared<TSPost>());
    select(*view, true);
    // The running event exists while the item is open. It is asserted here because it is
    // dereferenced below.
    ASSERT_TRUE(view->selectedViewEventV2());
    // Offsets add up rather than replace each other: -2.5 and then -1.0 give -3.5. These values
    // are exact in binary, so passing them as floats and comparing as doubles loses nothing.
    view->updateItemViewEventDurationOffset(-2.5f);
    view->updateItemViewEventDurationOffset(-1.0f);
    EXPECT_DOUBLE_EQ(view->selectedViewEventV2()->durationOffset(), -3.5);
}

} // namespace
