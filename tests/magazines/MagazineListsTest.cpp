/*
 * Drives the item editor, the contributor list and the promotion check through their controller
 * methods, with the service played by the fixture's loopback server. A service test first sets the
 * reply with answer(), then calls the table method a user's gesture would reach, then lets
 * waitForRequests() run events until the request has ended, and then compares the cached rows with
 * the expected ones. The reply has to be in place before the gesture, and rows read before the
 * wait show the state while the service has not answered yet. What the screens tell their
 * presenter is collected as text lines in one recording delegate.
 */
#include "magazines/MagazineTestSupport.h"

#include "magazines/TSMagazineContributorListViewController.h"
#include "magazines/TSMagazineEditItemsViewController.h"
#include "magazines/TSPromoteMagazineViewController.h"

#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "profiles/TSProfileTableViewCell.h"
#include "support/Pump.h"
#include "user/TSAccount.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

using namespace magazinetest;

namespace {

// Stands in for the presenter of both screens and logs into one list, so a test can compare the
// messages together with their order.
class ListsRecordingDelegate : public TSMagazineEditItemsViewControllerDelegate,
                               public TSMagazineContributorListViewControllerDelegate {
public:
    void magazineEditItemsViewControllerDidFinish(
        TSMagazineEditItemsViewController&, bool needsReload) override
    {
        // The bool is written as a number: a close that asks for a reload reads "finished
        // reload=1", one that does not "finished reload=0".
        calls << QStringLiteral("finished reload=%1").arg(needsReload);
    }
    void magazineContributorListViewControllerDidFinish(TSMagazineContributorListViewController&) override
    {
        calls << QStringLiteral("closed");
    }
    void magazineContributorListViewControllerDidSelectContributor(
        TSMagazineContributorListViewController&, const std::shared_ptr<TSSectionLink>& link) override
    {
        calls << "picked " + link->displayName();
    }
    QStringList calls;
};

class MagazineListsTest : public MagazineServiceTest {
protected:
    void TearDown() override
    {
        // Alerts raised by refused removals are closed while the application state still exists;
        // the base TearDown resets the application. A leftover alert would otherwise be counted by
        // a later test that expects exactly one.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        MagazineServiceTest::TearDown();
    }
    // Builds a feed whose posts carry the ids i0, i1 and so on, in row order. The section's author
    // gets the signed-in user's id, "42", because reordering is allowed just for the owner's
    // magazine; with another author canMoveRowAtIndexPath answers false.
    std::shared_ptr<TSFeed> magazineFeed(int items)
    {
        auto section = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(QString::number(kUserId));
        section->setAuthor(author);
        auto feed = std::make_shared<TSFeed>(section->identifier());
        feed->setSection(section);
        std::vector<std::shared_ptr<TSItem>> list;
        for (int i = 0; i < items; ++i) {
            auto post = std::make_shared<TSPost>();
            post->setRemoteID(QStringLiteral("i%1").arg(i));
            list.push_back(post);
        }
        feed->setItems(list);
        return feed;
    }
    // Reduces items to their remote ids so that a whole order can be compared in one expectation.
    static QStringList identifiers(const std::vector<std::shared_ptr<TSItem>>& items)
    {
        QStringList out;
        for (const auto& item : items)
            out << item->remoteID();
        return out;
    }
    // The fixture keeps this object alive for the whole test, since a controller's weak reference
    // would not. It is separate from the inherited delegate, which records the messages of the
    // magazine client.
    std::shared_ptr<ListsRecordingDelegate> lists = std::make_shared<ListsRecordingDelegate>();
};

} // namespace

// A move shows once the service took it and springs back when it did not; the anchor of a move up
// is the row before the target, of a move down the row at it.
TEST_F(MagazineListsTest, AMoveShowsWhenTheServiceTakesItAndSpringsBackWhenItDoesNot)
{
    auto editor = TSMagazineEditItemsViewController::create();
    editor->setDelegate(lists);
    editor->setFeed(magazineFeed(3));
    editor->view();
    auto& table = *editor->tableView();
    answer("/v1/curator/moveItemAfterItem", R"({"success":true})");
    // Row 2 goes to row 0: i0, i1, i2 should become i2, i0, i1.
    editor->moveRowAtIndexPath(table, platform::IndexPath::forRow(2, 0), platform::IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitForRequests("v1/curator/moveItemAfterItem", 1));
    const auto first = requestsTo("v1/curator/moveItemAfterItem")[0];
    EXPECT_EQ(formValues(first.body, QStringLiteral("moveId")), QStringList { QStringLiteral("i2") });
    // The target is the first row, so there is no row before it to serve as anchor, and the
    // request carries no anchorId at all.
    EXPECT_TRUE(formValues(first.body, QStringLiteral("anchorId")).isEmpty());
    EXPECT_EQ(identifiers(editor->cachedItems()), (QStringList { "i2", "i0", "i1" }));

    // Replaces the earlier reply for the same path. The first request has already ended, so it
    // cannot pick up this refusal.
    answer("/v1/curator/moveItemAfterItem", R"({"success":false,"errorcode":4})");
    editor->moveRowAtIndexPath(table, platform::IndexPath::forRow(0, 0), platform::IndexPath::forRow(2, 0));
    // The server's record is cumulative, so the second move is awaited as a count of 2 and read at
    // index 1.
    ASSERT_TRUE(waitForRequests("v1/curator/moveItemAfterItem", 2));
    // Now i2 moves down from row 0 to row 2. The row at the target is i1 in the current order i2,
    // i0, i1, and that is the anchor.
    EXPECT_EQ(formValues(requestsTo("v1/curator/moveItemAfterItem")[1].body, QStringLiteral("anchorId")),
        QStringList { QStringLiteral("i1") });
    // The refused move leaves the order that the first, accepted move produced, not the order of
    // the feed at the start.
    EXPECT_EQ(identifiers(editor->cachedItems()), (QStringList { "i2", "i0", "i1" }));
    editor->doneButtonPressed();
    // One accepted move is enough to ask for a reload; the refusal after it does not take that
    // back.
    EXPECT_EQ(lists->calls, QStringList { QStringLiteral("finished reload=1") });
}

// An item leaves the list and its feed only once the service removed it; a refusal is said and the
// item stays.
TEST_F(MagazineListsTest, ARemovalWaitsForTheServiceAndARefusalKeepsTheItem)
{
    auto editor = TSMagazineEditItemsViewController::create();
    editor->setDelegate(lists);
    const auto feed = magazineFeed(2);
    editor->setFeed(feed);
    editor->view();
    auto& table = *editor->tableView();
    answer("/v1/social/destroy", R"({"success":false,"errorcode":9})");
    editor->commitEditingStyle(
        table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(0, 0));
    // Checked before any event has been pumped: the gesture alone must not shorten the list.
    EXPECT_EQ(editor->cachedItems().size(), 2u);
    ASSERT_TRUE(waitForRequests("v1/social/destroy", 1));
    EXPECT_EQ(editor->cachedItems().size(), 2u);
    EXPECT_EQ(feed->items().size(), 2u);
    // A refused removal does not count as an edit, so this flag follows the service's answer and
    // not the gesture.
    EXPECT_FALSE(editor->didEditItems());

    answer("/v1/social/destroy", R"({"success":true})");
    // Row 0 is still i0, because the first attempt was refused; after this one i1 is left alone in
    // the list.
    editor->commitEditingStyle(
        table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitForRequests("v1/social/destroy", 2));
    EXPECT_EQ(identifiers(editor->cachedItems()), QStringList { QStringLiteral("i1") });
    EXPECT_EQ(feed->items().size(), 1u);
    EXPECT_TRUE(editor->didEditItems());
    // Only the owner's magazine can be reordered; any can lose items.
    EXPECT_TRUE(editor->canMoveRowAtIndexPath(table, platform::IndexPath::forRow(0, 0)));
    // The same author object is shared with the feed's section, so changing its id turns the
    // magazine into somebody else's without rebuilding the editor.
    feed->section()->author()->setIdentifier(QStringLiteral("someone else"));
    EXPECT_FALSE(editor->canMoveRowAtIndexPath(table, platform::IndexPath::forRow(0, 0)));
}

// The update itself is given no title, so the expected text can come from its original item alone.
TEST_F(MagazineListsTest, AStatusUpdateRowShowsItsOriginalItem)
{
    auto original = std::make_shared<TSPost>();
    original->setTitle(QStringLiteral("The story"));
    auto update = std::make_shared<TSStatusUpdate>();
    update->setOriginalItem(original);
    EXPECT_EQ(TSMagazineEditItemsViewController::titleForItem(update), QStringLiteral("The story"));
}

// A removal the service refuses brings the person back at the end, with an alert; a new fetch
// that holds the same people in another order leaves the rows as they are.
TEST_F(MagazineListsTest, TheContributorListKeepsItsRowsAndUndoesARefusedRemoval)
{
    auto cover = std::make_shared<TSSectionCover>();
    auto section = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    cover->setSection(section);
    answer("/v1/curator/magazineContributors",
        R"({"success":true,"contributors":[{"type":"user","remoteid":"p1","title":"Pia","author":{"userid":"1"}},
            {"type":"user","remoteid":"p2","title":"Ole","author":{"userid":"2"}},
            {"type":"user","remoteid":"p3","title":"Ada","author":{"userid":"3"}}]})");
    auto list = TSMagazineContributorListViewController::create();
    list->setDelegate(lists);
    list->setSectionCover(cover);
    list->setCanEdit(true);
    list->view();
    // Called by hand because no window presents the controller; this is the step that sends the
    // request for the contributors.
    list->viewWillAppear(false);
    ASSERT_TRUE(waitForRequests("v1/curator/magazineContributors", 1));
    ASSERT_EQ(list->cachedContributors().size(), 3u);

    answer("/v1/curator/removeContributor", R"({"success":false,"errorcode":2})");
    // The people are in section 1 of the table, so this index path, row 0 of section 1, is Pia.
    list->removeContributorAtIndexPath(platform::IndexPath::forRow(0, 1));
    // Unlike the item editor, this list drops the row at once and restores it on a refusal, hence
    // two people here and three after the wait.
    EXPECT_EQ(list->cachedContributors().size(), 2u);
    ASSERT_TRUE(waitForRequests("v1/curator/removeContributor", 1));
    ASSERT_EQ(list->cachedContributors().size(), 3u);
    // Pia was first and returns last, so the order is now Ole, Ada, Pia.
    EXPECT_EQ(list->cachedContributors().back()->displayName(), QStringLiteral("Pia"));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);

    // The second fetch brings the same three people as Ada, Pia, Ole, an order that differs from
    // the rows on screen, so a list that simply took over the reply would fail below.
    answer("/v1/curator/magazineContributors",
        R"({"success":true,"contributors":[{"type":"user","remoteid":"p3","title":"Ada","author":{"userid":"3"}},
            {"type":"user","remoteid":"p1","title":"Pia","author":{"userid":"1"}},
            {"type":"user","remoteid":"p2","title":"Ole","author":{"userid":"2"}}]})");
    list->viewWillAppear(false);
    ASSERT_TRUE(waitForRequests("v1/curator/magazineContributors", 2));
    QStringList names;
    for (const auto& link : list->cachedContributors())
        names << link->displayName();
    EXPECT_EQ(names, (QStringList { "Ole", "Ada", "Pia" }));
    // Section 0 stays closed to editing even though setCanEdit(true) was called.
    EXPECT_FALSE(list->canEditRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0)));
    // Row 0 of section 1 is Ole since Pia moved to the end.
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 1));
    EXPECT_EQ(lists->calls, QStringList { QStringLiteral("picked Ole") });
}

// Each row is a person row sized for its person, with a divider under every row but the group's
// last; a removal that has no magazine to go to brings the person back and says so.
TEST_F(MagazineListsTest, TheContributorListShowsPersonRowsAndNeverDropsARemoval)
{
    auto cover = std::make_shared<TSSectionCover>();
    // The null target matters at the end of the test: the removal then has no magazine to name to
    // the service.
    cover->setSection(magazine(QStringLiteral("m9"), QString()));
    const auto person = [](const char* id, const char* name) {
        auto link = std::make_shared<TSSectionLink>();
        link->setIdentifier(QString::fromLatin1(id));
        link->setDisplayName(QString::fromLatin1(name));
        return link;
    };
    // The people are put on the section directly, so the rows can be filled by
    // updateCachedContributorsIfNeeded() without viewWillAppear and its fetch.
    cover->section()->setMagazineContributors({ person("p1", "Pia"), person("p2", "Ole") });
    auto list = TSMagazineContributorListViewController::create();
    list->setDelegate(lists);
    list->setSectionCover(cover);
    list->setCanEdit(true);
    // The frame gives the table a real width before layout; the row heights compared below are
    // computed from that width.
    list->view()->setFrame(platform::Rect(0, 0, 540, 620));
    list->updateCachedContributorsIfNeeded();
    ASSERT_EQ(list->cachedContributors().size(), 2u);
    auto& table = *list->tableView();
    table.reloadData();
    table.layoutIfNeeded();
    for (std::int32_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const platform::IndexPath path = platform::IndexPath::forRow(row, 1);
        // A row of any other cell class makes the cast null and stops the test at the assertion.
        const auto cell
            = std::dynamic_pointer_cast<TSProfileTableViewCell>(list->cellForRowAtIndexPath(table, path));
        ASSERT_TRUE(cell) << "a person row, not a plain row";
        // The cell was asked of the controller and not shown by the table, so the display hook has
        // to be called here before the cell's state is checked.
        list->willDisplayCell(table, *cell, path);
        EXPECT_EQ(cell->profileSection(), list->cachedContributors()[std::size_t(row)]);
        // With two people, row 0 has the divider and row 1, the last of the group, has none.
        EXPECT_EQ(cell->showBottomDividerLine(), row == 0);
        EXPECT_TRUE(cell->selectedBackgroundView());
        EXPECT_EQ(list->heightForRowAtIndexPath(table, path),
            TSProfileTableViewCell::heightForProfileSection(
                cell->profileSection(), table.bounds().width(), false));
    }

    // The cover's magazine has no target and the person holds no copy of it.
    list->removeContributorAtIndexPath(platform::IndexPath::forRow(0, 1));
    // No request is expected, so waitForRequests() would run into its time limit and report a
    // failure; pumping the events is enough for the row to return.
    testsupport::pumpEvents();
    ASSERT_EQ(list->cachedContributors().size(), 2u) << "the person comes back";
    EXPECT_EQ(list->cachedContributors().back()->displayName(), QStringLiteral("Pia"));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(requestsTo("v1/curator/removeContributor").empty());
}

// The delegate is held weakly: a list whose presenter went reports to nobody.
TEST_F(MagazineListsTest, TheContributorListsDelegateIsWeak)
{
    auto list = TSMagazineContributorListViewController::create();
    {
        // The block owns the sole strong reference, so the recorder is destroyed at its end while
        // the list still exists.
        auto gone = std::make_shared<ListsRecordingDelegate>();
        list->setDelegate(gone);
    }
    EXPECT_FALSE(list->delegate());
    // Passes if the press gets by without a delegate; there is nobody left to record a message.
    list->doneButtonPressed();
}

TEST_F(MagazineListsTest, PromotionIsOfferedOnlyForAShareableMagazineAndAConfiguredSignedInService)
{
    auto section = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    section->setCanShare(true);
    // Sharing is allowed, but no service has been configured yet.
    EXPECT_FALSE(TSPromoteMagazineViewController::shouldShowPromoteForMagazine(section));
    platform::UserDefaults::standard()->setObject(QStringLiteral("PromoteMagazineAvailableServices"),
        platform::Value::Array { QStringLiteral("nosuch"), QStringLiteral("twitter") }.build());
    // Services are configured now, but the person has no account with either of them.
    EXPECT_FALSE(TSPromoteMagazineViewController::shouldShowPromoteForMagazine(section));
    auto account = std::make_shared<TSAccount>();
    account->setServiceName(QStringLiteral("twitter"));
    account->setIdentifier(QStringLiteral("tw"));
    TSUser::currentUser()->tryAddAccount(account);
    EXPECT_TRUE(TSPromoteMagazineViewController::shouldShowPromoteForMagazine(section));
    // Two names are configured and one counts: "nosuch" is left out.
    EXPECT_EQ(TSPromoteMagazineViewController::promoteMagazineAvailableServiceIdentifiers().size(), 1u);
    // The service side stays fulfilled, so the section's sharing flag alone turns the offer off.
    section->setCanShare(false);
    EXPECT_FALSE(TSPromoteMagazineViewController::shouldShowPromoteForMagazine(section));
    // The defaults are shared by the process and MagazineServiceTest::TearDown removes just Scheme
    // and Host, so the test takes its own key out.
    platform::UserDefaults::standard()->removeObjectForKey(
        QStringLiteral("PromoteMagazineAvailableServices"));
}
