/*
 * Drives a magazines picker by calling its table methods directly and compares three views of the
 * outcome: the order held by the current user, the list the picker shows and the requests sent to
 * the service. The fixture fills the user with magazines, puts a holder at the root and makes the
 * picker its child, so that the delete question reaches a handler the test controls. Moves go to a
 * recorder that keeps their completions, which lets a test look at the state before the answer as
 * well as after it. Changes to the user's magazines reach the list through the event loop, so
 * those checks pump events first.
 */
#include "guide/GuideTestSupport.h"

#include "guide/TSMagazineMoving.h"
#include "guide/TSMagazinesSectionPickerViewController.h"
#include "guide/TSSectionTableViewCell.h"

#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

using namespace guidetest;

namespace {

// The service's side of a move: each request kept until the test answers it.
class PickerMoveRecorder : public TSMagazineMoving {
public:
    // Stores the completion instead of calling it, so the picker's state between request and
    // answer can be checked. A null anchor, meaning the top of the list, is written as "-", as in
    // "m3 after -".
    void moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
        const std::shared_ptr<TSSection>& after, std::function<void(bool)> completion) override
    {
        moves << magazine->identifier() + QStringLiteral(" after ")
                + (after ? after->identifier() : QStringLiteral("-"));
        answers.push_back(std::move(completion));
    }
    QStringList moves;
    // Completions in request order, parallel to moves. Answering one does not remove it, so back()
    // is the answer to the latest move.
    std::vector<std::function<void(bool)>> answers;
};

// What the root answers for the picker: the question about deleting, answered as the test says.
class PickerHolder : public platform::ViewController {
public:
    PickerHolder()
    {
        // The completion runs inside the call, so a test can check the outcome right after
        // committing a delete. The answer is read when the question arrives, and changing it
        // between two deletes affects the second.
        handle(kTSTryDeleteMagazine,
            [this](std::shared_ptr<TSSection> magazine, std::function<void(bool)> completion) {
                asked << magazine->identifier();
                completion(answer);
            });
    }
    QStringList asked;
    bool answer = true;
};

// Starts with m1, m2 and m3 as own magazines, shown in table section 0, and c1 as a contributed
// one in section 1.
class MagazinesPickerTest : public GuideTest {
protected:
    // The user's magazines are in place before the picker exists, so its first list already holds
    // them. The holder becomes root before the picker is added to it, and viewWillAppear is called
    // by hand as the last step.
    void SetUp() override
    {
        GuideTest::SetUp();
        for (const char* id : { "m1", "m2", "m3" }) {
            auto magazine = section(QString::fromLatin1(id), QString::fromLatin1(id));
            magazine->setFeedType(QStringLiteral("magazine"));
            TSUser::currentUser()->addMagazine(magazine);
        }
        auto theirs = section(QStringLiteral("c1"), QStringLiteral("c1"));
        theirs->setFeedType(QStringLiteral("magazine"));
        TSUser::currentUser()->setContributorMagazines({ theirs });
        window = platform::Window::create(platform::Rect(0, 0, 320, 480));
        holder = std::make_shared<PickerHolder>();
        platform::ViewController::installAsRoot(*window, holder);
        window->makeKeyAndVisible();
        picker = std::make_shared<TSMagazinesSectionPickerViewController>();
        picker->setMagazineMover(mover);
        holder->addChildViewController(picker);
        holder->view()->addSubview(picker->view());
        picker->didMoveToParentViewController(holder.get());
        picker->viewWillAppear(false);
    }
    void TearDown() override
    {
        // Visible alerts are shared by the whole process. One left over from a refused move would
        // spoil another test's count of exactly one alert.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        picker.reset();
        holder.reset();
        window.reset();
        GuideTest::TearDown();
    }
    // Reads the order from the current user, not from the picker, so these checks prove that the
    // model itself changed.
    static QStringList own()
    {
        QStringList ids;
        for (const auto& magazine : TSUser::currentUser()->magazines())
            ids << magazine->identifier();
        return ids;
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<PickerHolder> holder;
    std::shared_ptr<TSMagazinesSectionPickerViewController> picker;
    std::shared_ptr<PickerMoveRecorder> mover = std::make_shared<PickerMoveRecorder>();
};

} // namespace

// Paths are given as row, then section: forRow(0, 1) is c1. The own rows are 0 to 2, so a drag
// from row 0 aimed at section 1 ends at row 2 of section 0.
TEST_F(MagazinesPickerTest, OwnMagazinesComeFirstAndContributedOnesNeitherMoveNorGo)
{
    const auto list = picker->sectionList();
    ASSERT_EQ(list->groups().size(), 2u);
    EXPECT_TRUE(list->groups()[0]->displayName().isEmpty());
    EXPECT_EQ(list->groups()[1]->displayName(), TSLocString(QStringLiteral("CONTRIBUTOR_MAGAZINES_TITLE")));
    auto& table = *picker->tableView();
    EXPECT_TRUE(picker->canMoveRowAtIndexPath(table, platform::IndexPath::forRow(0, 0)));
    EXPECT_FALSE(picker->canMoveRowAtIndexPath(table, platform::IndexPath::forRow(0, 1)));
    EXPECT_FALSE(picker->canEditRowAtIndexPath(table, platform::IndexPath::forRow(0, 1)));
    // A drag into the contributed ones stays with the own ones.
    EXPECT_EQ(picker->targetIndexPathForMoveFromRowAtIndexPath(
                  table, platform::IndexPath::forRow(0, 0), platform::IndexPath::forRow(0, 1)),
        platform::IndexPath::forRow(2, 0));

    picker->view()->setFrame(window->bounds());
    picker->view()->layoutIfNeeded();
    testsupport::renderForLooking(*picker->view(), QStringLiteral("guide-magazines-picker"));
}

// The anchor of a move up is the row above the target (none at the top), of a move down the row at
// the target. A move the service refuses is said and put back.
TEST_F(MagazinesPickerTest, AMoveTheServiceRefusesIsSaidAndPutBack)
{
    auto& table = *picker->tableView();
    // Takes m3 from row 2 to the top. The user's order changes before the service has answered.
    picker->moveRowAtIndexPath(table, platform::IndexPath::forRow(2, 0), platform::IndexPath::forRow(0, 0));
    EXPECT_EQ(own(), (QStringList { "m3", "m1", "m2" }));
    // Accepting the first move makes m3, m1, m2 the order that a later refusal has to return to.
    mover->answers.back()(true);
    // Moving m3 down from row 0 to row 1 uses the row at the target, m1, as the anchor, which
    // gives "m3 after m1".
    picker->moveRowAtIndexPath(table, platform::IndexPath::forRow(0, 0), platform::IndexPath::forRow(1, 0));
    EXPECT_EQ(own(), (QStringList { "m1", "m3", "m2" }));
    EXPECT_EQ(mover->moves, (QStringList { "m3 after -", "m3 after m1" }));
    // Refuses the second move alone: the order goes back to m3, m1, m2, not to the initial m1, m2,
    // m3.
    mover->answers.back()(false);
    EXPECT_EQ(own(), (QStringList { "m3", "m1", "m2" }));
    EXPECT_EQ(
        picker->sectionAtIndexPath(platform::IndexPath::forRow(0, 0))->identifier(), QStringLiteral("m3"));
    EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
}

// Row 1 is m2 on both attempts because the declined delete leaves all three magazines in place.
// The second attempt also shrinks the picker's own group to two, without any events being pumped.
TEST_F(MagazinesPickerTest, ADeleteAsksTheRootAndTakesTheRowOnlyWhenDeleted)
{
    auto& table = *picker->tableView();
    holder->answer = false;
    picker->commitEditingStyle(
        table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(1, 0));
    EXPECT_EQ(own().size(), 3);
    holder->answer = true;
    picker->commitEditingStyle(
        table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::forRow(1, 0));
    EXPECT_EQ(holder->asked, (QStringList { "m2", "m2" }));
    EXPECT_EQ(own(), (QStringList { "m1", "m3" }));
    EXPECT_EQ(picker->sectionList()->groups()[0]->sections().size(), 2u);
}

// Several changes of the person's magazines in one turn rebuild the list once, on the next turn.
TEST_F(MagazinesPickerTest, MagazineUpdatesRebuildOnceANextTurn)
{
    // Kept to compare which list object the picker holds, since a rebuild is recognised by a
    // different object and not by its contents.
    const auto before = picker->sectionList();
    auto added = section(QStringLiteral("m4"), QStringLiteral("m4"));
    added->setFeedType(QStringLiteral("magazine"));
    TSUser::currentUser()->addMagazine(added);
    // Adding and then notifying happen in the same turn, and the list must still be the old one
    // right after both.
    TSUser::currentUser()->saveAndNotifyMagazinesIfNeeded();
    EXPECT_EQ(picker->sectionList(), before);
    testsupport::pumpEvents();
    const auto after = picker->sectionList();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->groups()[0]->sections().size(), 4u);
    // A second pump would reveal another rebuild still queued from the same turn.
    testsupport::pumpEvents();
    EXPECT_EQ(picker->sectionList(), after);
}

// In the list's editing each own row's delete control stands left of its title, which moves over to
// make room and comes back once done; a row that cannot be edited keeps its place.
TEST_F(MagazinesPickerTest, EditingMakesRoomForTheDeleteControlsLeftOfTheTitles)
{
    picker->view()->setFrame(window->bounds());
    picker->view()->layoutIfNeeded();
    auto& table = *picker->tableView();
    // Gives the title's left edge in its cell's coordinates, after layout so the value is current.
    // A missing cell is reported and yields 0, because a fatal gtest assertion cannot be used in a
    // lambda that returns a value.
    const auto titleX = [&](const platform::IndexPath& path) {
        auto cell = std::dynamic_pointer_cast<TSSectionTableViewCell>(table.cellForRowAtIndexPath(path));
        EXPECT_TRUE(cell);
        if (!cell)
            return 0.0f;
        cell->layoutIfNeeded();
        return cell->convertPointFromView(platform::Point(), cell->titleLabel().get()).x;
    };
    // Within this test the name hides the fixture's own() function.
    const auto own = platform::IndexPath::forRow(0, 0);
    const auto theirs = platform::IndexPath::forRow(0, 1);
    const float ownBefore = titleX(own);
    const float theirsBefore = titleX(theirs);

    picker->setEditing(true, false);
    picker->view()->layoutIfNeeded();
    const auto cell = table.cellForRowAtIndexPath(own);
    ASSERT_TRUE(cell);
    // The title may touch the delete control's right edge but must not start before it.
    EXPECT_GE(titleX(own), cell->editingControlRect().maxX());
    EXPECT_EQ(titleX(theirs), theirsBefore);
    testsupport::renderForLooking(*picker->view(), QStringLiteral("guide-magazines-picker-editing"));

    picker->setEditing(false, false);
    picker->view()->layoutIfNeeded();
    EXPECT_EQ(titleX(own), ownBefore);
}
