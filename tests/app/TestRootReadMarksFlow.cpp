/*
 * Checks how read marks and unread counts are kept in step, using a recording social layer and a
 * real item source. Finishing a mark-all-read request marks the section's items, notifies for
 * those that changed and flags the counts as stale. Fetching counts depends on a usable reader
 * account and on that stale state, so the tests call the flow in sequence and compare the growing
 * call list after each step.
 */
#include "RootFlowTestSupport.h"

#include "app/TSRootReadMarksFlow.h"

#include "net/TSItemSource.h"
#include "user/TSSocialRequest.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

// The flow is built as a member, before SetUp gives the host its item source, so it has to look
// the source up through the host when it needs it.
class RootReadMarksFlowTest : public RootFlowTest {
protected:
    void SetUp() override
    {
        RootFlowTest::SetUp();
        host.source = TSItemSource::create();
    }
    void TearDown() override
    {
        // The flow is released first, so it is gone before the item source it works on and before
        // the base fixture is torn down.
        flow.reset();
        host.source.reset();
        RootFlowTest::TearDown();
    }

    std::shared_ptr<TSRootReadMarksFlow> flow = std::make_shared<TSRootReadMarksFlow>(host);
};

TEST_F(RootReadMarksFlowTest, MarkAllReadTellsOnlyTheItemsItChangedOnce)
{
    auto section = TSSection::sectionWithIdentifier(QStringLiteral("reader/all"));
    // The section has two feeds, one with all items and one with the unread ones, and an item can
    // sit in both.
    section->setUnreadFeedIdentifier(QStringLiteral("reader/all-unread"));
    const auto unread = post(QStringLiteral("1"));
    const auto alreadyRead = post(QStringLiteral("2"));
    // Marked before the observer is registered, so this change cannot show up in the list of
    // notified items.
    alreadyRead->setIsRead(true, false);
    const auto inBoth = post(QStringLiteral("3"));
    host.source->feedForSection(section, section->identifier())->setItems({ unread, alreadyRead, inBoth });
    host.source->feedForSection(section, section->unreadFeedIdentifier())->setItems({ inBoth });

    QStringList told;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kTSItemReadStateDidChangeNotification, {}, [&](const platform::Notification& note) {
            if (const auto item = std::dynamic_pointer_cast<TSItem>(note.sender()))
                told << item->remoteID();
        });
    auto request = std::make_shared<TSSocialRequest>();
    request->setRequestType(TSSocialRequestTypeReadAll);
    // The finished request carries its section as context, which is how the flow learns whose
    // feeds to mark.
    request->setContext(platform::Value(std::static_pointer_cast<platform::Object>(section)));
    flow->markAllReadRequestFinished(request);

    // Sorted because the order of the notifications is not part of the check, while duplicates
    // still show.
    told.sort();
    // Item 2 was read already and is left out. Item 3 is in both feeds but appears once; a second
    // notification would give 1, 3, 3.
    EXPECT_EQ(told, (QStringList { QStringLiteral("1"), QStringLiteral("3") }));
    EXPECT_TRUE(unread->isRead() && inBoth->isRead());
    EXPECT_TRUE(flow->unreadCountsNeedUpdate());
}

TEST_F(RootReadMarksFlowTest, UnreadCountsAreFetchedOnlyWhenTheyCanHaveChanged)
{
    flow->tryFetchUnreadCounts();
    EXPECT_TRUE(host.social->calls.isEmpty()) << "no reader account";

    auto reader = account(QStringLiteral("googlereader"), QStringLiteral("5"));
    user->tryAddAccount(reader);
    platform::UserDefaults::standard()->setBool(QStringLiteral("GoogleReaderDisabled"), true);
    flow->tryFetchUnreadCounts();
    EXPECT_TRUE(host.social->calls.isEmpty()) << "the service is turned off";

    platform::UserDefaults::standard()->setBool(QStringLiteral("GoogleReaderDisabled"), false);
    flow->tryFetchUnreadCounts();
    // The first fetch has not finished, so the second call cancels it and starts again, which
    // gives fetch, cancel, fetch.
    flow->tryFetchUnreadCounts();
    EXPECT_EQ(host.social->calls,
        (QStringList { QStringLiteral("fetchUnreadCounts"), QStringLiteral("cancelUnreadCounts"),
            QStringLiteral("fetchUnreadCounts") }));
    // Finishing the current request clears the stale state, so the next try adds nothing to the
    // three recorded calls.
    flow->unreadCountRequestFinished(flow->unreadCountRequest());
    flow->tryFetchUnreadCounts();
    EXPECT_EQ(host.social->calls.size(), 3) << "nothing changed since";
    // A changed read state makes the counts stale again and allows a fourth call.
    flow->itemReadStateChanged();
    flow->tryFetchUnreadCounts();
    EXPECT_EQ(host.social->calls.last(), QStringLiteral("fetchUnreadCounts"));
    EXPECT_EQ(host.social->calls.size(), 4) << "the finished request needs no cancelling";
}

TEST_F(RootReadMarksFlowTest, ReadMarksGoWithTheSelectedFeed)
{
    // A null item still reaches the social layer, as an empty list, instead of being skipped or
    // crashing.
    flow->markItemReadIfNeeded(nullptr);
    flow->markItemsReadIfNeeded({ post(QStringLiteral("1")), post(QStringLiteral("2")) });
    EXPECT_EQ(host.social->calls,
        (QStringList { QStringLiteral("markRead []"), QStringLiteral("markRead [1,2]") }));
}

} // namespace
