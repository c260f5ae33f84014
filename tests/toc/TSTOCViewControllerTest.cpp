/*
 * Drives the controller of the section grid in its three forms (0 standard, 1 simple, 2 tab) and
 * checks the lists it builds, the frames and cells that come out, and the calls that reach its
 * delegate. The fixture makes a current user, fills it through addTOCSections(), then show()
 * builds and lays out a controller over it. Taps, drops and alerts are mostly played by calling
 * the controller's own methods; the drag tests send touches through a window. Animated results are
 * read after settle(). User defaults, device, current user and shared formatter are global, so
 * what a test changes has to be put back.
 */
#include "toc/TSTOCViewController.h"

#include "notifications/TSEducationHeaderView.h"
#include "profiles/TSPeopleTileCollectionViewCell.h"
#include "profiles/TSProfileSectionCollectionViewCell.h"
#include "toc/DravixCollectionViewFlowLayout.h"
#include "toc/TSAddMoreCollectionViewCell.h"
#include "toc/TSCoverProvenanceFormatting.h"
#include "toc/TSCoverStoriesCollectionViewCell.h"
#include "toc/TSFindFriendsEducationCollectionViewCell.h"
#include "toc/TSSectionTileButton.h"
#include "toc/TSTOCAddSectionButton.h"
#include "toc/TSTOCMagazineEditing.h"
#include "toc/TSTOCViewControllerDelegate.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/TSButton.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSPaperButton.h"
#include "ui/TSSimpleHeaderCollectionReusableView.h"
#include "ui/TSSimpleHeaderView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "support/ExpectAssertions.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

using platform::IndexPath;

// The display name is the identifier in capitals, so text shown to the user can be told from the
// identifier: section "c" gives the message "Remove C from your sections?".
std::shared_ptr<TSSection> section(const QString& identifier)
{
    auto made = std::make_shared<TSSection>();
    made->setIdentifier(identifier);
    made->setDisplayName(identifier.toUpper());
    return made;
}

QStringList identifiers(const std::vector<std::shared_ptr<TSSection>>& sections)
{
    QStringList out;
    for (const auto& s : sections)
        out << s->identifier();
    return out;
}

// Writes down one entry for each delegate call in the order they come. Tests compare the whole
// list, so an extra or repeated call fails them as surely as one that is absent.
class TOCViewControllerRecordingHost : public TSTOCViewControllerDelegate {
public:
    void didPickSection(TSTOCViewController&, const std::shared_ptr<TSSection>& s) override
    {
        calls << QStringLiteral("pick ") + s->identifier();
    }
    void didReorderSection(TSTOCViewController&, const std::shared_ptr<TSSection>& s) override
    {
        calls << QStringLiteral("reorder ") + s->identifier();
    }
    void didTapShowSearch(TSTOCViewController&) override { calls << QStringLiteral("search"); }
    void didTapShowSignUp(TSTOCViewController&) override { calls << QStringLiteral("sign up"); }
    void didTapCompose(TSTOCViewController&) override { calls << QStringLiteral("compose"); }
    void didTapShowSettings(TSTOCViewController&) override { calls << QStringLiteral("settings"); }
    void didTapShowPeopleFollowing(TSTOCViewController&) override { calls << QStringLiteral("following"); }
    void didTapShowPeopleFollowers(TSTOCViewController&) override { calls << QStringLiteral("followers"); }
    void didTapShowFindFriends(TSTOCViewController&) override { calls << QStringLiteral("find friends"); }
    QStringList calls;
};

// The magazine service: remembers the last move and answers it when told.
class FakeMagazineService : public TSTOCMagazineEditing {
public:
    void moveMagazineAfterMagazine(const std::shared_ptr<TSSection>& magazine,
        const std::shared_ptr<TSSection>& anchor, std::function<void()> didFinish,
        std::function<void()> didFail) override
    {
        // A null anchor stands for the first place and is written as "nothing", so a move to the
        // front can be told from a move behind some tile.
        moves << magazine->identifier() + QStringLiteral(" after ")
                + (anchor ? anchor->identifier() : QStringLiteral("nothing"));
        // A new move replaces the callbacks of the one before, so a test has to answer a move
        // before it starts the next. Until a first move arrives both are empty, and calling an
        // empty std::function throws.
        finish = std::move(didFinish);
        fail = std::move(didFail);
    }
    void tryDeleteMagazine(const std::shared_ptr<TSSection>&, std::function<void(bool)> completion) override
    {
        deleteCompletion = std::move(completion);
    }
    QStringList moves;
    std::function<void()> finish, fail;
    std::function<void(bool)> deleteCompletion;
};

// Common ground for the grid tests: a fresh current user, a recording delegate, a magazine service
// answered by hand, and a frame clock that moves when the test says so. A test normally fills the
// user, calls show(), acts, calls settle() and then checks.
class TSTOCViewControllerTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        // The user has to be current before show() creates a controller, as the controller is not
        // handed a user and takes its sections from the current one.
        user = TSUser::create();
        TSUser::setCurrentUser(user);
    }
    void TearDown() override
    {
        // Open alerts go first, with button 0, which confirms nothing. The controller is dropped
        // next, and flush and advance then run out what it left pending while the user and the
        // application it worked with are still in place.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        controller.reset();
        platform::Transaction::flush();
        advance(1);
        // User defaults outlive a test. Left set, these two keys would give a later test a
        // create-magazine tile it does not expect, or take away the education tile it does.
        platform::UserDefaults::standard()->removeObjectForKey(
            QStringLiteral("DebugEnableEasyMagazineCreation"));
        platform::UserDefaults::standard()->removeObjectForKey(
            QStringLiteral("UserHasDismissedTOCFindFriendsEducation"));
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }

    // Gives the user an account with the app's own service. In forms 1 and 2 this puts the
    // education tile at position 1, right behind cover stories, and shifts the user's sections by
    // one; in form 0 the tile does not appear even with the account.
    void signInToOwnService()
    {
        auto account = TSAccount::accountWithServiceId(QStringLiteral("tessary"));
        account->setUserID(QStringLiteral("42"));
        user->setTessaryAccount(account);
    }

    // Replaces the controller with a new one of the given form and takes it through its first
    // layout, so frames and cells can be read as soon as this returns. Whatever should shape the
    // first grid, such as sections, account, device or defaults, has to be set before the call. A
    // test may call it several times.
    void show(std::int32_t interfaceType, platform::Size size = platform::Size(768, 1024))
    {
        controller = TSTOCViewController::create(interfaceType);
        controller->setDelegate(host);
        controller->setMagazineEditor(magazines);
        // Tile pictures are never asked of the real service here; a test that follows them sets
        // its own sender.
        controller->setSectionCoverSender([](const QString&, TSTOCViewController::SectionCoverReply) {});
        controller->view()->setFrame(platform::Rect(platform::Point(), size));
        // The new controller is in no window yet, so layout is started by hand: the controller
        // places its views first, then the collection view lays out its cells in the frame it was
        // given.
        controller->viewWillLayoutSubviews();
        controller->collectionView()->layoutIfNeeded();
    }

    // Items the collection view holds against items the lists hold: they must never differ.
    void expectCountsMatch()
    {
        auto& cv = *controller->collectionView();
        // A gtest ASSERT in a helper leaves the helper, not the test. Here it keeps the loop from
        // asking for a section that one side does not have; the calling test goes on, marked as
        // failed.
        ASSERT_EQ(cv.numberOfSections(), controller->numberOfSectionsInCollectionView(cv));
        for (std::int32_t s = 0; s < cv.numberOfSections(); ++s)
            EXPECT_EQ(cv.numberOfItemsInSection(s), controller->numberOfItemsInSection(cv, s))
                << "section " << s;
    }

    // Adds to the user and not to the controller. Called before show() it fills the first grid;
    // called afterwards it shows how a living grid takes a change of the model.
    void addTOCSections(const QStringList& ids)
    {
        std::vector<std::shared_ptr<TSSection>> list;
        for (const auto& id : ids)
            list.push_back(section(id));
        user->addTOCSections(list);
    }

    // Brings pending work to rest. The flush commits the changes made so far, so that their
    // animations are under way when the clock then moves on by a second, which is long enough for
    // the fades and the tile removals in these tests to finish.
    void settle()
    {
        platform::Transaction::flush();
        advance(1);
    }

    // The user's files have no folder here: their save errors are recorded, not printed.
    testsupport::ExpectAssertions quiet_ { ::testing::_ };
    std::shared_ptr<TSUser> user;
    // The fixture keeps hold of the host and the magazine service, so they outlast each controller
    // that show() replaces.
    std::shared_ptr<TOCViewControllerRecordingHost> host = std::make_shared<TOCViewControllerRecordingHost>();
    std::shared_ptr<FakeMagazineService> magazines = std::make_shared<FakeMagazineService>();
    std::shared_ptr<TSTOCViewController> controller;
};

// Asks the manager for the identifier instead of spelling it out, so the expected lists hold
// whatever the manager calls that section.
QString coverStoriesIdentifier()
{
    return TSSectionManager::defaultManager()->coverStoriesSection()->identifier();
}

} // namespace

TEST_F(TSTOCViewControllerTest, SectionsBecomeTilesBehindTheCoverStoriesTile)
{
    addTOCSections({ "a", "b", "c" });
    show(1, platform::Size(320, 640));
    auto& cv = *controller->collectionView();
    ASSERT_EQ(cv.numberOfSections(), 1);
    EXPECT_EQ(identifiers(controller->tocSections()),
        QStringList({ coverStoriesIdentifier(), "a", "b", "c", "synthetic/addMore" }));

    // Two columns of 159 with 2 between them; the cover-stories tile spans the row at 1.25 times
    // the height.
    EXPECT_EQ(controller->collectionViewFlowLayout()->itemSize(), platform::Size(159, 159));
    // 159 times 1.25 is 198.75, cut down to 198. With the 2 points of spacing the next row starts
    // at 200, and its second tile at 159 + 2 = 161.
    const auto big = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0));
    EXPECT_EQ(big->frame(), platform::Rect(0, 0, 320, 198));
    EXPECT_EQ(cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0))->frame(),
        platform::Rect(0, 200, 159, 159));
    EXPECT_EQ(cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(2, 0))->frame(),
        platform::Rect(161, 200, 159, 159));

    const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        cv.cellForItemAtIndexPath(IndexPath::forItem(2, 0)));
    // An empty cell or one of another class gives a null pointer here, and the ASSERT ends the
    // test before the pointer is used.
    ASSERT_TRUE(cell);
    // Positions count the cover-stories tile: 0 is cover stories, 1 is "a", 2 is "b". The same
    // offset explains why the tap on item 2 further down picks "b".
    EXPECT_EQ(cell->tileButton()->section()->identifier(), QStringLiteral("b"));

    const auto addMore = std::dynamic_pointer_cast<TSAddMoreCollectionViewCell>(
        cv.cellForItemAtIndexPath(IndexPath::forItem(4, 0)));
    ASSERT_TRUE(addMore);
    EXPECT_EQ(addMore->addSectionButton()->currentTitle(),
        TSLocalizedStringForKey(QStringLiteral("ADD_SECTION_TOC_TITLE")));

    // Taps open the section, or the search for the add-more tile.
    controller->didSelectItemAtIndexPath(cv, IndexPath::forItem(2, 0));
    // Item 4 is the made-up add-more section. It must lead to the search and must not be reported
    // as a picked section.
    controller->didSelectItemAtIndexPath(cv, IndexPath::forItem(4, 0));
    EXPECT_EQ(host->calls, QStringList({ "pick b", "search" }));
}

TEST_F(TSTOCViewControllerTest, AUserWithoutSectionsStillSeesTheCoverStoriesTile)
{
    show(0);
    EXPECT_EQ(controller->collectionView()->numberOfSections(), 1);
    // One item, not none: the grid does not collapse when the user's list is empty. It also shows
    // that form 0 has no add-more tile, which form 1 puts at the end.
    EXPECT_EQ(controller->collectionView()->numberOfItemsInSection(0), 1);
}

TEST_F(TSTOCViewControllerTest, EditingHoldsBackModelChangesUntilItEnds)
{
    addTOCSections({ "a", "b" });
    show(0);
    auto& cv = *controller->collectionView();
    // Taken before the press, because editing changes the layout of the grid and the press has to
    // land on "b" as it stands now.
    const auto bCenter = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(2, 0))->center();
    controller->handleLongPressAtPoint(bCenter);
    settle();
    ASSERT_TRUE(controller->isEditing());

    // Only the followed sections' tiles can be edited.
    EXPECT_FALSE(controller->canEditCellAtIndexPath(IndexPath::forItem(0, 0)));
    EXPECT_TRUE(controller->canEditCellAtIndexPath(IndexPath::forItem(1, 0)));
    const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        cv.cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isEditing());
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->removeButton());
    EXPECT_FALSE(cell->removeButton()->isHidden());
    // The long press also picked "b" up. The movement is ended where it began, which puts the tile
    // down but leaves editing on, as the next steps need.
    cv.endInteractiveMovement();

    addTOCSections({ "c" });
    // The user has "c" by now, yet the controller's list stays at cover stories, "a" and "b". The
    // list and the collection view have to hold back together, or their counts would part.
    EXPECT_EQ(controller->tocSections().size(), 3u);
    expectCountsMatch();

    // A tap while editing ends editing and opens nothing; the held-back section then appears.
    controller->didSelectItemAtIndexPath(cv, IndexPath::forItem(1, 0));
    settle();
    EXPECT_FALSE(controller->isEditing());
    EXPECT_TRUE(host->calls.isEmpty());
    // The tap was spent on ending editing, so no pick was recorded, and the list has caught up
    // with the user: cover stories, "a", "b" and "c".
    EXPECT_EQ(controller->tocSections().size(), 4u);
    expectCountsMatch();
}

TEST_F(TSTOCViewControllerTest, DroppingATileSkipsTheInjectedTilesInTheUsersOrder)
{
    signInToOwnService();
    addTOCSections({ "a", "b", "c" });
    show(1, platform::Size(320, 640));
    // The starting positions matter for all that follows: 0 cover stories, 1 education, 2 "a", 3
    // "b", 4 "c". Two injected tiles stand in front, so a section's place in the user's own order
    // is its tile position less 2.
    ASSERT_EQ(identifiers(controller->tocSections()).mid(0, 3),
        QStringList({ coverStoriesIdentifier(), "synthetic/findFriendsEducation", "a" }));
    controller->setEditing(true, false);
    settle();

    // Nothing takes the place of the cover-stories or education tile.
    for (std::int32_t r : { 0, 1 })
        EXPECT_FALSE(controller->itemAtIndexPathShouldMoveToIndexPath(
            IndexPath::forItem(4, 0), IndexPath::forItem(r, 0)))
            << r;
    EXPECT_FALSE(controller->shouldBeginReorderingAtIndexPath(IndexPath::forItem(1, 0)));

    struct Row {
        std::int32_t from, to;
        QStringList userOrder;
    };
    // The rows build on each other. The first takes "c" from tile 4 to tile 3, index 3 - 2 = 1,
    // and the second picks it up from tile 3 and takes it to tile 2, index 0. Swapping the rows
    // would make the expected orders wrong.
    const Row rows[] = {
        { 4, 3, { "a", "c", "b" } }, // tile 3 is index 1 among the user's sections
        { 3, 2, { "c", "a", "b" } }, // tile 2 is index 0
    };
    for (const auto& row : rows) {
        controller->itemAtIndexPathWillMoveToIndexPath(
            IndexPath::forItem(row.from, 0), IndexPath::forItem(row.to, 0));
        EXPECT_EQ(identifiers(user->tocSections()), row.userOrder) << row.to;
    }
    // One report for each drop, naming the section that was moved and not the ones that made room
    // for it.
    EXPECT_EQ(host->calls, QStringList({ "reorder c", "reorder c" }));
}

TEST_F(TSTOCViewControllerTest, MovingAMagazineStoresItsPlaceAmongMagazinesAndUndoesAFailedServerMove)
{
    signInToOwnService();
    user->tessaryAccount()->setProfileSection(section(QStringLiteral("profile")));
    // A copy of the current device in which just the idiom differs. Device and debug key are set
    // before show(), so the lists are built with both in force; TearDown takes them back.
    auto phone = std::make_shared<platform::DeviceInfo>(*platform::DeviceInfo::current());
    phone->setIdiom(platform::UserInterfaceIdiom::Phone);
    platform::DeviceInfo::setCurrentForTesting(phone);
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableEasyMagazineCreation"), true);
    user->addMagazines({ section("m1"), section("m2"), section("m3") });
    show(2, platform::Size(320, 640));
    controller->setSelectedCategory(1);
    ASSERT_EQ(identifiers(controller->userMagazines()),
        QStringList({ "profile", "synthetic/createMagazine", "m1", "m2", "m3" }));
    // The magazines stand at tiles 2 to 4, behind the profile and the create-magazine tile, so a
    // magazine's index among magazines is its tile position less 2.
    controller->setEditing(true, false);
    settle();
    EXPECT_FALSE(controller->canEditCellAtIndexPath(IndexPath::forItem(0, 0)));
    EXPECT_FALSE(controller->canEditCellAtIndexPath(IndexPath::forItem(1, 0)));

    // m3 to tile 3: second among magazines, behind m1.
    controller->itemAtIndexPathWillMoveToIndexPath(IndexPath::forItem(4, 0), IndexPath::forItem(3, 0));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "m1", "m3", "m2" }));
    // Answers the first move before the second is made, since the fake keeps the callbacks of a
    // single move. This also settles the order m1, m3, m2, which a later failure has to come back
    // to.
    magazines->finish();
    // m2 to tile 2: first among magazines, behind nothing (never behind the create-magazine tile).
    controller->itemAtIndexPathWillMoveToIndexPath(IndexPath::forItem(4, 0), IndexPath::forItem(2, 0));
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "m2", "m1", "m3" }));
    EXPECT_EQ(magazines->moves, QStringList({ "m3 after m1", "m2 after nothing" }));

    // The server refuses the second move: both orders go back to the one before it.
    magazines->fail();
    // The undo goes back one move and not to the start: m1, m3, m2 is the order the finished first
    // move left, while m1, m2, m3 would mean that an accepted move had been lost as well.
    EXPECT_EQ(identifiers(user->magazines()), QStringList({ "m1", "m3", "m2" }));
    EXPECT_EQ(identifiers(controller->userMagazines()),
        QStringList({ "profile", "synthetic/createMagazine", "m1", "m3", "m2" }));
    expectCountsMatch();
}

TEST_F(TSTOCViewControllerTest, ARemovalConfirmedAfterAResetDeletesTheTileWhereItStandsThen)
{
    signInToOwnService();
    addTOCSections({ "a", "b", "c" });
    show(0);
    auto& cv = *controller->collectionView();
    controller->setEditing(true, false);
    settle();
    // "c" is tile 3 when its remove button is pressed.
    const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        cv.cellForItemAtIndexPath(IndexPath::forItem(3, 0)));
    ASSERT_TRUE(cell);
    // Raises the confirmation and removes nothing yet. From here until the answer the grid may
    // change, which is what the next steps make happen.
    cell->removePressed();
    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), QStringLiteral("Remove C from your sections?"));

    // Before the answer, a reset drops "a": "c" is now tile 2, and the grid reloaded while editing.
    user->removeTOCSectionWithIdentifier(QStringLiteral("a"));
    // Other changes wait for editing to end, but a reset is taken at once: the list drops from
    // four tiles to cover stories, "b" and "c" while editing is still on.
    platform::NotificationCenter::defaultCenter().post(kTSUserDidResetNotification);
    ASSERT_EQ(controller->tocSections().size(), 3u);
    expectCountsMatch();

    // Button 1 confirms. The position held at the press, 3, now lies past the end of a list with
    // positions 0 to 2, so the removal has to look "c" up again, by what it is and not by where it
    // was.
    alerts[0]->tapButtonAtIndex(1);
    settle();
    EXPECT_EQ(identifiers(controller->tocSections()), QStringList({ coverStoriesIdentifier(), "b" }));
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "b" }));
    expectCountsMatch();
    // Outside editing a remove button does nothing.
    controller->setEditing(false, false);
    settle();
    // The pointer keeps the earlier cell alive although its tile is gone, so a late press can be
    // played on it. With editing off it must not raise an alert.
    cell->removePressed();
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(TSTOCViewControllerTest, RemovingAServicesTileOffersToSignOutByName)
{
    addTOCSections({ "twitter", "b" });
    auto account = TSAccount::accountWithServiceId(QStringLiteral("twitter"));
    account->setUserID(QStringLiteral("7"));
    // The account has to belong to the user before the tile is removed, because the second
    // question is asked for a service the user is signed in to.
    user->tryAddAccount(account);
    show(0);
    controller->setEditing(true, false);
    settle();
    const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        controller->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(cell);
    cell->removePressed();
    // Confirms the first alert, the one about the tile itself. The offer to sign out comes as a
    // second alert once the removal has gone through, so the visible alerts are fetched afresh
    // after settling.
    platform::AlertView::visibleAlerts().at(0)->tapButtonAtIndex(1);
    settle();
    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // A "%@" still in the title would mean the service's name was not filled into the localized
    // text.
    EXPECT_FALSE(alerts[0]->title().contains(QStringLiteral("%@")));
    EXPECT_TRUE(alerts[0]->title().contains(QStringLiteral("Twitter"))) << alerts[0]->title().toStdString();
    // Keeping the account leaves it signed in; the tile stays removed.
    alerts[0]->tapButtonAtIndex(0);
    // Button 0 declines the sign-out. The two answers are independent: declining neither brings
    // the tile back nor touches the account.
    EXPECT_TRUE(user->isLoggedIntoServiceNamed(QStringLiteral("twitter")));
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "b" }));
}

TEST_F(TSTOCViewControllerTest, RendersTheGridAt1024By768)
{
    addTOCSections({ "world", "technology", "sports", "science", "design", "travel", "food" });
    show(0, platform::Size(1024, 768));
    controller->setEditing(true, false);
    settle();
    controller->view()->layoutIfNeeded();
    // The drawing itself runs on each test run and has to yield an image. Its look is not compared
    // with anything.
    const auto image = controller->view()->snapshotImage(1, true);
    ASSERT_TRUE(image);
    // The picture is written to disk just when this variable names a folder, so an ordinary run
    // leaves no files behind.
    const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image->uprightBitmap().save(dir + QStringLiteral("/collection-toc-editing.png"));
    }
}

TEST_F(TSTOCViewControllerTest, TheEducationTileFadesAndGoesFromWhereItStandsWhenTheFadeEnds)
{
    signInToOwnService();
    addTOCSections({ "a", "b" });
    show(1, platform::Size(320, 640));
    // Compares pointers, not identifiers: the tile has to stand for the very section object the
    // controller class hands out.
    ASSERT_EQ(controller->tocSections().at(1), TSTOCViewController::findFriendsEducationSection());
    // Starts a fade and returns before it is over. The clock stands still until settle(), so the
    // section added next is sure to arrive in the middle of it.
    controller->dismissFindFriendsEducation();
    // A section arrives during the fade; the grid reloads with it, and the deletion at the end of
    // the fade must not take another tile.
    addTOCSections({ "c" });
    expectCountsMatch();
    settle();
    EXPECT_EQ(identifiers(controller->tocSections()),
        QStringList({ coverStoriesIdentifier(), "a", "b", "c", "synthetic/addMore" }));
    expectCountsMatch();
    // Never injected again.
    controller->tryUpdatingTOCSections();
    // Still cover stories, three sections and add more. The account that brought the education
    // tile in is still there, so a sixth entry would mean the dismissal was forgotten when the
    // list was built again.
    EXPECT_EQ(controller->tocSections().size(), 5u);
}

TEST_F(TSTOCViewControllerTest, TheStandardHeadersEditAndDoneButtonsToggleEditingAndCrossFade)
{
    addTOCSections({ "a" });
    show(0);
    auto& cv = *controller->collectionView();
    const auto header = controller->headerView();
    ASSERT_TRUE(header);
    // Pointer equality again: the collection view must be given the one header the controller
    // keeps. The buttons pressed below belong to that header, so a second copy would fade on its
    // own and leave the visible one unchanged.
    EXPECT_EQ(controller->viewForSupplementaryElementOfKind(
                  cv, platform::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1)),
        header);
    header->layoutIfNeeded();
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("My Sections"));
    EXPECT_EQ(header->editButton()->frame().maxX(), header->contentBounds().maxX());

    // Runs the actions tied to the button as a finger lifted inside it would, without a window or
    // real touches.
    header->editButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    settle();
    EXPECT_TRUE(controller->isEditing());
    // Exact 0 and 1 hold because settle() has run the cross-fade to its end; during it both
    // buttons would have values in between.
    EXPECT_EQ(header->editButton()->alpha(), 0);
    EXPECT_EQ(header->doneButton()->alpha(), 1);
    header->doneButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    settle();
    EXPECT_FALSE(controller->isEditing());
    EXPECT_EQ(header->editButton()->alpha(), 1);
    EXPECT_EQ(header->doneButton()->alpha(), 0);
}

// Works on single cells without the fixture, as neither a user nor a clock takes part. The points
// have negative coordinates, outside the cell's bounds, so the cell has to claim touches beyond
// its own frame for the button to be reached.
TEST(TSSectionCollectionViewCellTest, TheRemoveButtonTakesTouchesAroundItOnlyWhileItShows)
{
    struct Row {
        const char* name;
        bool standard, forceHide;
        platform::Point point; // outside the cell, up and left of its corner
        bool hitsButton;
    };
    // The reach depends on the form: a phone cell still takes a touch at -24, while a standard
    // cell takes one at -12 but lets -18 go. In the last row the point is the nearest of all and
    // is refused since the button is forced away.
    const Row rows[] = {
        { "phone, 20 points out", false, false, { -24, -24 }, true },
        { "standard, 3 points out", true, false, { -12, -12 }, true },
        { "standard, beyond 3 points", true, false, { -18, -18 }, false },
        { "hidden by force", false, true, { -5, -5 }, false },
    };
    for (const auto& row : rows) {
        // A new cell for each row, so no form or hidden state is carried over. The layout pass
        // comes after all settings and before the hit test, which needs the button in its final
        // place.
        const auto cell = std::make_shared<TSSectionCollectionViewCell>(platform::Rect(0, 0, 150, 150));
        cell->tileButton()->setSection(section(QStringLiteral("a")));
        cell->setStandardInterface(row.standard);
        cell->setForceHideRemoveButton(row.forceHide);
        cell->setEditing(true);
        cell->layoutIfNeeded();
        const auto hit = cell->hitTest(row.point, nullptr);
        // The null check matters: without a button and without a hit both sides would be null, and
        // a bare comparison would count that as a touch on the button.
        EXPECT_EQ(hit != nullptr && hit == cell->removeButton().get(), row.hitsButton) << row.name;
    }
}

TEST_F(TSTOCViewControllerTest, TilePicturesAreAskedInBatchesAndReachTheVisibleTiles)
{
    QStringList many;
    // 119 plain sections and the cover-stories one make the 120 that are asked for. The device
    // section added in front of them is a further tile but not a further request entry.
    for (int i = 0; i < 119; ++i)
        many << QStringLiteral("s%1").arg(i);
    addTOCSections(QStringList({ "device/photos" }) + many);
    show(1, platform::Size(320, 640));
    QStringList sent;
    std::vector<TSTOCViewController::SectionCoverReply> replies;
    // Replaces the silent sender from show(). The replies are stored and not called, so the test
    // chooses when each answer comes and what it holds.
    controller->setSectionCoverSender(
        [&](const QString& sections, TSTOCViewController::SectionCoverReply reply) {
            sent << sections;
            replies.push_back(std::move(reply));
        });
    controller->beginFetchingSectionTileImages();

    // 120 candidates, the cover-stories tile first: neither the device's own section nor the
    // made-up tiles go to the service. 50, 50 and 20, in order.
    ASSERT_EQ(sent.size(), 3);
    // The first batch is cover stories and s0 to s48, the second s49 to s98, and the third s99 to
    // s118, which makes 20.
    EXPECT_EQ(sent[0].split(',').size(), 50);
    // In the grid the device section stands between cover stories and s0. Finding s0 straight
    // behind the cover-stories identifier shows it was left out without leaving a gap.
    EXPECT_TRUE(sent[0].startsWith(coverStoriesIdentifier() + QStringLiteral(",s0,s1,")))
        << sent[0].toStdString();
    EXPECT_EQ(sent[2].split(',').size(), 20);
    EXPECT_TRUE(sent[2].endsWith(QStringLiteral("s118")));

    // A broken answer changes nothing; a good one reaches the tile on screen.
    replies[0](platform::Value::Dictionary { { QStringLiteral("result"), QStringLiteral("oops") } }.build());
    EXPECT_FALSE(controller->tileImages().tileImageForSectionIdentifier(QStringLiteral("s1")));
    const auto image = platform::Value::Dictionary {
        { QStringLiteral("largeURL"), QStringLiteral("http://img.test/1.jpg") },
        { QStringLiteral("original_width"), 800 }, { QStringLiteral("original_height"), 600 }
    }.build();
    // The same reply is called a second time, now with a dictionary under "result", so the broken
    // answer before it must not have closed the way for a good one. "s1" is part of this first
    // batch.
    replies[0](platform::Value::Dictionary {
        { QStringLiteral("result"),
            platform::Value::Dictionary { { QStringLiteral("s1"), image } }.build() } }
                   .build());
    ASSERT_TRUE(controller->tileImages().tileImageForSectionIdentifier(QStringLiteral("s1")));
    controller->collectionView()->layoutIfNeeded();
    // Tile 3: cover stories, education-free (no own account), the device section, then s0, s1.
    const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        controller->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(3, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->tileButton()->section()->identifier(), QStringLiteral("s1"));
    // The grid was laid out before the picture came and the test does not reload it, so the answer
    // itself has to bring the picture to the tile.
    EXPECT_TRUE(cell->tileButton()->tileImage());
}

TEST_F(TSTOCViewControllerTest, TheProfileAndMagazineViewsSitAboveTheTilesAndScrollWithThem)
{
    addTOCSections({ "a" });
    show(0);
    const auto profile = std::make_shared<platform::View>(platform::Rect(0, 0, 768, 100));
    const auto panel = std::make_shared<platform::View>(platform::Rect(0, 0, 768, 50));
    controller->setProfileView(profile);
    controller->setMagazineView(panel);
    // The views were set after show() had already laid everything out. The controller has to place
    // them first; the reload then makes the grid measure the taller header.
    controller->viewWillLayoutSubviews();
    controller->collectionView()->reloadData();
    controller->collectionView()->layoutIfNeeded();
    EXPECT_EQ(profile->superview(), controller->collectionView().get());
    // The panel was made at the top, y 0, and has been moved down below the profile view, which is
    // 100 points high.
    EXPECT_EQ(panel->frame().minY(), 100);
    // Header: both views and 46 points for the title; the first tiles 4 + 10 points below it.
    EXPECT_EQ(controller->collectionView()
                  ->layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0))
                  ->frame()
                  .minY(),
        210);
}

TEST_F(TSTOCViewControllerTest, TurningOnExplicitFollowAddsThePeopleSection)
{
    show(1, platform::Size(320, 640));
    ASSERT_EQ(controller->collectionView()->numberOfSections(), 1);
    // The value is written before the notice goes out, because the controller looks at the setting
    // while it handles the notice.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    platform::NotificationCenter::defaultCenter().post(TSUserDidChangeSettingNotification, {},
        platform::Value::Dictionary {
            { QStringLiteral("settingName"), QStringLiteral("DebugEnableExplicitFollow") } }
            .build());
    // TearDown does not clear this key, so the test does it here. The people section stays, as
    // taking the key away sends no settings notice.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugEnableExplicitFollow"));
    EXPECT_EQ(controller->collectionView()->numberOfSections(), 2);
    // Leaves out the first person section, which stands in front of the three made-up tiles, and
    // checks the order of those three.
    EXPECT_EQ(identifiers(controller->personSections()).mid(1),
        QStringList({ "synthetic/following", "synthetic/followers", "synthetic/findFriends" }));
    expectCountsMatch();
}

TEST_F(TSTOCViewControllerTest, TheSimpleFormShowsCategoryButtonsOnlyWhileTheUserHasMagazines)
{
    addTOCSections({ "a" });
    show(1, platform::Size(320, 640));
    const float headerHeight = TSTOCHeaderView::preferredHeight();
    ASSERT_TRUE(controller->tocHeaderView());
    EXPECT_TRUE(controller->categorySelectionView()->isHidden());
    // The qualified name calls the frame() of the base view itself, past any function of that name
    // in the collection view class. With no category buttons the grid starts right under the
    // header and takes the remaining height.
    EXPECT_EQ(controller->collectionView()->platform::View::frame(),
        platform::Rect(0, headerHeight, 320, 640 - headerHeight));
    // Without an account the header's profile button asks to sign up.
    controller->didTapShowProfile(*controller->tocHeaderView());
    EXPECT_EQ(host->calls, QStringList({ "sign up" }));

    user->addMagazines({ section("m1") });
    platform::NotificationCenter::defaultCenter().post(kTSUserDidUpdateMagazinesNotification);
    EXPECT_FALSE(controller->categorySelectionView()->isHidden());
    // Once the category buttons show, they sit between header and grid, so the grid's top moves
    // down by exactly their height.
    const float top = headerHeight + TSTOCCategorySelectionView::kPreferredHeight;
    EXPECT_EQ(controller->collectionView()->platform::View::frame().minY(), top);
    controller->didPickCategory(*controller->categorySelectionView(), 1);
    EXPECT_EQ(controller->selectedCategory(), 1u);
    EXPECT_EQ(identifiers(controller->userMagazines()), QStringList({ "m1" }));
    // Just "m1": without an account there is no profile tile in front of it, and without the debug
    // key no create-magazine tile.
    EXPECT_EQ(controller->collectionView()->numberOfItemsInSection(0), 1);
}

// Adds real touches to the fixture. They are delivered through a window, so these tests put the
// controller into one and name it with setTouchedWindow() before the first touch.
class TSTOCViewControllerDragTest : public TSTOCViewControllerTest, public testsupport::TouchDriver { };

TEST_F(TSTOCViewControllerDragTest, OneLongPressEntersEditingAndCarriesTheTileToItsDrop)
{
    addTOCSections({ "a", "b", "c" });
    show(0, platform::Size(768, 1024));
    const auto window = platform::Window::create();
    window->makeKeyAndVisible();
    platform::ViewController::installAsRoot(*window, controller);
    setTouchedWindow(window);
    controller->view()->layoutIfNeeded();
    auto& cv = *controller->collectionView();
    // The centre is worked out at each call, since the tiles move when editing begins; a point
    // kept from before the press could miss its tile. It is converted out of the grid's
    // coordinates because touches are given to the window.
    const auto centre = [&](std::int32_t item) {
        return cv.convertPointToView(
            cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, 0))->center(), nullptr);
    };

    // "c" (tile 3) held for the long press, then dragged onto tile 1.
    down(centre(3));
    // A little past the needed press time, so the press is recognized while the finger is still
    // down. The drag below goes on with that same touch.
    advance(TSTOCViewController::kLongPressDuration + 0.05);
    EXPECT_TRUE(controller->isEditing());
    drag(centre(3), centre(1), 10, true);
    settle();
    // Form 0 has just the cover-stories tile in front, so dropping on tile 1 means index 1 - 1 = 0
    // in the user's order, and "c" comes first.
    EXPECT_EQ(identifiers(user->tocSections()), QStringList({ "c", "a", "b" }));
    EXPECT_EQ(host->calls, QStringList({ "reorder c" }));
    expectCountsMatch();
    // The window was made by this test and the fixture does not know it, so it is taken off the
    // screen here before TearDown drops the controller.
    window->setHidden(true);
}

TEST(TSTOCViewControllerProfileFeed, ReloadsWhenNeverLoadedStaleOrOlderThanFiveMinutes)
{
    // A made-up present that is passed in along with the feed, so the ages below are exact and do
    // not depend on the real clock.
    const double now = 2'000'000'000;
    struct Row {
        const char* name;
        double started, completed;
        bool needsRefresh, loading, reload;
    };
    // The limit is 300 seconds and counts from completion: both middle rows started 400 seconds
    // ago, yet the one finished 299 seconds ago is kept. A refresh mark overrules a fresh load of
    // 5 seconds ago, and a load already running overrules everything, even a feed that has never
    // been loaded.
    const Row rows[] = {
        { "never attempted", 0, 0, false, false, true },
        { "completed 299 s ago", now - 400, now - 299, false, false, false },
        { "completed 301 s ago", now - 400, now - 301, false, false, true },
        { "marked for refresh", now - 10, now - 5, true, false, true },
        { "loading", 0, 0, true, true, false },
    };
    for (const auto& row : rows) {
        auto feed = std::make_shared<TSFeed>(QStringLiteral("profile"));
        feed->setLastFetchStartTime(row.started);
        feed->setLastFullFetchCompletionTime(row.completed);
        feed->setNeedsRefresh(row.needsRefresh);
        if (row.loading)
            feed->setLoading(true);
        EXPECT_EQ(TSTOCViewController::shouldReloadProfileFeed(*feed, now), row.reload) << row.name;
    }
}

TEST_F(TSTOCViewControllerTest, TheTabHeaderSlidesAwayWithTheGridAndStopsWhenHidden)
{
    addTOCSections({ "a", "b", "c", "d", "e", "f", "g", "h" });
    show(2, platform::Size(320, 480));
    const auto bar = controller->tabHeaderView();
    ASSERT_TRUE(bar);
    const float height = bar->frame().height();
    // With a height of 0 the last row would pass without the bar moving at all.
    ASSERT_GT(height, 0);
    struct Row {
        float offset, barTop;
        bool statusBarHidden;
    };
    // The bar moves 0.6 points for each point scrolled: 10 gives -6 and 11 gives -6.6. At 1000
    // that would be -600, but the bar stops at its own height. The status bar goes past 10, so
    // exactly 10 still shows it.
    const Row rows[] = {
        { 0, 0, false },
        { 10, -6, false },
        { 11, -6.6f, true },
        { 1000, -height, true },
    };
    for (const auto& row : rows) {
        controller->collectionView()->setContentOffset(platform::Point(0, row.offset), false);
        controller->scrollViewDidScroll(*controller->collectionView());
        // Compared as floats with a small tolerance, because 0.6 times 11 has no exact binary
        // form.
        EXPECT_FLOAT_EQ(bar->frame().minY(), row.barTop) << row.offset;
        EXPECT_EQ(controller->prefersStatusBarHiddenForScrollOffsetY(row.offset), row.statusBarHidden)
            << row.offset;
    }
}

TEST_F(TSTOCViewControllerTest, TheTabFormsHeaderHoldsComposeInTheFollowingTabAndSettingsInTheContributingTab)
{
    struct Row {
        std::uint32_t category;
        bool left;
        const char* call;
    };
    const Row rows[] = { { 0, true, "compose" }, { 1, false, "settings" } };
    for (const auto& row : rows) {
        host->calls.clear();
        // Built without show(), so that the category is already chosen when the view is asked for
        // the first time and the header buttons have to come out right from the start, not after a
        // later switch.
        controller = TSTOCViewController::create(2);
        controller->setDelegate(host);
        controller->setSelectedCategory(row.category);
        controller->view()->setFrame(platform::Rect(0, 0, 320, 480));
        const auto bar = controller->tabHeaderView();
        ASSERT_TRUE(bar);
        bar->layoutIfNeeded();
        const auto& item = controller->navigationItem();
        EXPECT_EQ(item->leftBarButtonItem() != nullptr, row.left) << row.call;
        EXPECT_EQ(item->rightBarButtonItem() != nullptr, !row.left) << row.call;
        // The header is asked on the side where the bar button item was found, so the item and the
        // visible button have to agree on left and right.
        TSPaperButton* button = row.left ? bar->leftButton() : bar->rightButton();
        ASSERT_TRUE(button) << row.call;
        button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        EXPECT_EQ(host->calls, QStringList({ row.call }));
    }
}

TEST_F(TSTOCViewControllerTest, ScrollingPastTenPointsAsksUpTheChainToHideTheStatusBarOnce)
{
    addTOCSections({ "a", "b", "c", "d", "e", "f", "g", "h" });
    show(2, platform::Size(320, 480));
    const auto window = platform::Window::create();
    platform::ViewController::installAsRoot(*window, controller);
    int updates = 0;
    // The window stands at the top of the chain, above the controller installed as its root. The
    // request is counted here, and it has to ask for an animated change.
    window->handle(kTSUpdateStatusBarAppearance, [&](bool animated) {
        EXPECT_TRUE(animated);
        ++updates;
    });
    // 5 leaves the status bar as it is, 11 hides it and sends the first request, 40 changes
    // nothing and must stay silent, and 3 shows it again with the second request. Asking at each
    // scroll step past 10 would give 3 requests.
    for (float offset : { 5.f, 11.f, 40.f, 3.f }) {
        controller->collectionView()->setContentOffset(platform::Point(0, offset), false);
        controller->scrollViewDidScroll(*controller->collectionView());
    }
    EXPECT_EQ(updates, 2); // hidden past 10, shown again at 3
    EXPECT_FALSE(controller->prefersStatusBarHidden());
}

TEST_F(TSTOCViewControllerTest, TheEducationCardSpansTheRowAndItsDismissButtonTakesItAway)
{
    signInToOwnService();
    addTOCSections({ "a", "b" });
    show(1, platform::Size(320, 640));
    auto& cv = *controller->collectionView();
    const IndexPath path = IndexPath::forItem(1, 0);
    const auto cell = std::dynamic_pointer_cast<TSFindFriendsEducationCollectionViewCell>(
        cv.cellForItemAtIndexPath(path));
    ASSERT_TRUE(cell);
    // The card is as wide as the row, and its height comes from the cell class for that width, so
    // the layout and the cell have to use the same figure.
    EXPECT_EQ(cv.layoutAttributesForItemAtIndexPath(path)->size(),
        platform::Size(320, TSFindFriendsEducationCollectionViewCell::preferredHeightInWidth(320)));
    // Guards the check above: a height made of nothing but padding would satisfy it too, while the
    // card has to leave room for its content.
    EXPECT_GT(TSFindFriendsEducationCollectionViewCell::preferredHeightInWidth(320),
        2 * TSEducationHeaderView::kPadding);
    EXPECT_TRUE(cell->educationView()->arrowLabel()->isHidden());

    // A tap on the card itself finds friends; its dismiss button removes it for good.
    controller->didSelectItemAtIndexPath(cv, path);
    EXPECT_EQ(host->calls, QStringList({ "find friends" }));
    // The card is laid out from the outside in: the cell first gives the education view its size,
    // then that view places its dismiss button.
    cell->layoutIfNeeded();
    cell->educationView()->layoutIfNeeded();
    ASSERT_TRUE(cell->educationView()->dismissButton());
    cell->educationView()->dismissButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    settle();
    // The dismissal is remembered in the user defaults and not just in this controller, so it also
    // holds for a controller made later. TearDown clears the key for the next test.
    EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey(
        QStringLiteral("UserHasDismissedTOCFindFriendsEducation")));
    EXPECT_EQ(identifiers(controller->tocSections()).mid(1, 1), QStringList({ "a" }));
    expectCountsMatch();
}

TEST_F(TSTOCViewControllerTest, PeopleTilesSitUnderTheirOwnHeaderAndOpenTheirLists)
{
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    addTOCSections({ "a" });
    // The view is tall enough for the people tiles under the cover-stories row to be on screen and
    // have cells to look at. The key is needed while show() builds the lists and is removed right
    // after it.
    show(1, platform::Size(320, 1200));
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugEnableExplicitFollow"));
    auto& cv = *controller->collectionView();
    ASSERT_EQ(cv.numberOfSections(), 2);
    cv.layoutIfNeeded();

    struct Row {
        const char* title;
        const char* call;
    };
    const Row rows[]
        = { { "People", "following" }, { "Followers", "followers" }, { "Find Friends", "find friends" } };
    // Counted from the end, because the number of tiles in front of the three is not fixed.
    const std::int32_t first
        = cv.numberOfItemsInSection(1) - 3; // after the flip feed's tile, when there is one
    for (std::int32_t i = 0; i < 3; ++i) {
        const IndexPath path = IndexPath::forItem(first + i, 1);
        const auto cell
            = std::dynamic_pointer_cast<TSPeopleTileCollectionViewCell>(cv.cellForItemAtIndexPath(path));
        ASSERT_TRUE(cell) << rows[i].title;
        EXPECT_EQ(cell->titleLabel()->text(), QString::fromLatin1(rows[i].title));
        EXPECT_FALSE(cell->subtitleLabel()->text().isEmpty());
        EXPECT_EQ(cell->contentView()->backgroundColor(), TSTOCViewController::peopleTileColor());
        // Emptied for each tile, so the comparison below sees the call of this one tap alone.
        host->calls.clear();
        controller->didSelectItemAtIndexPath(cv, path);
        EXPECT_EQ(host->calls, QStringList({ rows[i].call }));
    }

    // The first collection section has no header; the people section has a titled one.
    EXPECT_EQ(controller->referenceSizeForHeaderInSection(cv, *controller->collectionViewFlowLayout(), 0),
        platform::Size());
    EXPECT_EQ(controller->referenceSizeForHeaderInSection(cv, *controller->collectionViewFlowLayout(), 1),
        platform::Size(320, TSSimpleHeaderCollectionReusableView::preferredHeight()));
    const auto header
        = std::dynamic_pointer_cast<TSSimpleHeaderCollectionReusableView>(cv.supplementaryViewForElementKind(
            platform::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 1)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->headerView()->titleLabel()->text(), QStringLiteral("People"));
}

namespace {

// Names the feed it was asked about and the room it was given.
class RecordingProvenance : public TSCoverProvenanceFormatting {
public:
    QString coverProvenanceStringForFeed(const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<const platform::Font>&, platform::Size size) override
    {
        room = size;
        // The text depends on the feed being there: a tile that asked without one would show an
        // empty string, so the expected text also proves that a feed was passed.
        return feed ? QStringLiteral("Flipped by Ann\nand Bo") : QString();
    }
    platform::Size room;
};

} // namespace

TEST_F(TSTOCViewControllerTest, TheTabFormsCoverStoriesTileIsTheBigPictureTileWithItsProvenance)
{
    const auto provenance = std::make_shared<RecordingProvenance>();
    // The formatter is shared by the whole program and has to be in place before show(), whose
    // first layout already asks it for the text.
    TSCoverProvenanceFormatting::setShared(provenance);
    addTOCSections({ "a", "b" });
    show(2, platform::Size(320, 640));
    auto& cv = *controller->collectionView();
    const auto cell = std::dynamic_pointer_cast<TSCoverStoriesCollectionViewCell>(
        cv.cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
    // Taken back before the first ASSERT, since a failed one leaves the test at once and would
    // hand this formatter on to the tests after it. The cell already holds its text.
    TSCoverProvenanceFormatting::setShared(nullptr);
    ASSERT_TRUE(cell);
    EXPECT_EQ(
        cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0))->size(), platform::Size(320, 300));
    EXPECT_EQ(cell->provenanceString(), QStringLiteral("Flipped by Ann\nand Bo"));
    // The room offered to the formatter has to be the one the cell class works out for a 320-point
    // cell; otherwise the text would be fitted to a space the tile does not have.
    EXPECT_EQ(provenance->room, TSCoverStoriesCollectionViewCell::provenanceConstrainSizeForCellWidth(320));
    EXPECT_TRUE(controller->collectionViewFlowLayout()->shouldStretchFirstCell());
    // The other tiles stay section tiles.
    EXPECT_TRUE(std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
        cv.cellForItemAtIndexPath(IndexPath::forItem(1, 0))));
}

TEST_F(TSTOCViewControllerTest, TheSimpleFormsHeaderCountsUnreadNotifications)
{
    const auto notifications = TSSectionManager::defaultManager()->allNotificationsSection();
    // This section belongs to the shared manager and not to the test's user, so the count would
    // outlive the test; it is set back to 0 at the end.
    notifications->setUnreadCount(7, false);
    show(1, platform::Size(320, 640));
    // The count that stood before the controller was made is picked up while the header is set up,
    // without any notice.
    EXPECT_EQ(controller->tocHeaderView()->notificationsCount(), 7u);
    notifications->setUnreadCount(2, false);
    // The controller reads the count afresh when this notice comes; the notice itself carries no
    // number.
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("HelpshiftNotificationCountNotification"));
    EXPECT_EQ(controller->tocHeaderView()->notificationsCount(), 2u);
    notifications->setUnreadCount(0, false);
}

TEST_F(TSTOCViewControllerTest, RendersThePhoneFormsForLooking)
{
    const auto provenance = std::make_shared<RecordingProvenance>();
    TSCoverProvenanceFormatting::setShared(provenance);
    signInToOwnService();
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugEnableExplicitFollow"), true);
    addTOCSections({ "world", "technology", "sports", "science", "design" });
    struct Row {
        std::int32_t type;
        const char* name;
    };
    // Each pass builds a new controller through show(), so the simple form starts clean after the
    // tab form. The checks in the loop are EXPECTs, which do not leave the test, so the clean-up
    // after the loop is reached when one of them fails.
    for (const Row& row :
        { Row { 2, "collection-toc-phone-tab" }, Row { 1, "collection-toc-phone-simple" } }) {
        show(row.type, platform::Size(320, 1100));
        settle();
        controller->view()->layoutIfNeeded();
        auto& cv = *controller->collectionView();
        // The big tile leads in the tab form; the simple form leads with the education card.
        EXPECT_EQ(std::dynamic_pointer_cast<TSCoverStoriesCollectionViewCell>(
                      cv.cellForItemAtIndexPath(IndexPath::forItem(0, 0)))
                != nullptr,
            row.type == 2);
        EXPECT_TRUE(std::dynamic_pointer_cast<TSFindFriendsEducationCollectionViewCell>(
            cv.cellForItemAtIndexPath(IndexPath::forItem(1, 0))));
        // Here to be looked at by a person; the test itself does not judge the picture.
        testsupport::renderForLooking(*controller->view(), QString::fromLatin1(row.name), 1);
    }
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugEnableExplicitFollow"));
    TSCoverProvenanceFormatting::setShared(nullptr);
}

TEST_F(TSTOCViewControllerDragTest, ALiftedTileFloatsLargerWithAShadowOverTheShrunkenGrid)
{
    addTOCSections({ "world", "technology", "sports", "science", "design", "travel" });
    show(0, platform::Size(768, 1024));
    const auto window = platform::Window::create();
    window->makeKeyAndVisible();
    platform::ViewController::installAsRoot(*window, controller);
    setTouchedWindow(window);
    controller->view()->layoutIfNeeded();
    auto& cv = *controller->collectionView();
    const auto centre = [&](std::int32_t item) {
        return cv.convertPointToView(
            cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, 0))->center(), nullptr);
    };
    const platform::Point start = centre(2);
    down(start);
    platform::Transaction::flush();
    // The press time and 0.4 seconds more, so that the tile is lifted and its growth has ended.
    // Read earlier, the transform could still be short of 1.1.
    advance(TSTOCViewController::kLongPressDuration + 0.4);
    const auto layout = controller->collectionViewFlowLayout();
    const auto floating = layout->currentView();
    // The floating view belongs to the layout and exists while a tile is carried; without it there
    // is nothing to check, so the test ends here.
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->transform(), platform::AffineTransform::makeScale(1.1f, 1.1f));
    ASSERT_FALSE(floating->subviews().empty());
    EXPECT_FLOAT_EQ(floating->subviews().front()->layer()->shadowOpacity(), 0.8f);
    // Six steps of one frame each, 10 points right and 15 down at a time, as a real finger would
    // move. They end at 60 and 90 points from the start, where the finger is then lifted.
    for (int i = 1; i <= 6; ++i) {
        advance(1.0 / 60);
        move(platform::Point(start.x + 10.f * float(i), start.y + 15.f * float(i)));
    }
    // Editing began under the finger and ordered the cells once its animation ended, after the lift:
    // the dragged tile still lies above every cell.
    EXPECT_EQ(cv.subviews().back().get(), floating.get());
    testsupport::renderForLooking(*controller->view(), QStringLiteral("collection-toc-dragging"), 1);
    up(platform::Point(start.x + 60, start.y + 90));
    settle();
    // The pointer taken earlier keeps the view alive, so it can still be asked. Having no
    // superview shows that the drop took it out of the grid.
    EXPECT_FALSE(floating->superview());
    window->setHidden(true);
}

TEST_F(TSTOCViewControllerTest, ASectionCellsTileFillsItDownToWholePointsWithoutTheAuthorsPicture)
{
    const auto cell = std::make_shared<TSSectionCollectionViewCell>(platform::Rect(0, 0, 159.7f, 143.4f));
    cell->tileButton()->setSection(section(QStringLiteral("a")));
    // Asks for a new layout pass explicitly, so that the frame checked below is worked out with
    // the section already set.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    // The size is cut down and not rounded: 159.7 would round to 160 and stick out of the cell.
    EXPECT_EQ(cell->tileButton()->frame(), platform::Rect(0, 0, 159, 143)); // a screen of scale 1
    EXPECT_FALSE(cell->tileButton()->shouldShowAuthorImage());
}

TEST_F(TSTOCViewControllerTest, TileTextSizesAndTheStandardInsetFollowTheDeviceAndTheForm)
{
    addTOCSections({ "a", "b" });
    struct Row {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        std::int32_t type;
        std::int32_t item; // 0 is the cover-stories tile, big on the phone forms
        float title, author, inset;
    };
    // Each row changes one thing against a neighbour. The same form gets smaller text and inset on
    // the phone than on the tablet, the simple form has no inset, and within that form the big
    // tile at position 0 has larger text than the tile beside it.
    const Row rows[] = {
        { "tablet", platform::UserInterfaceIdiom::Pad, 0, 1, 16, 13, 10 },
        { "phone, standard form", platform::UserInterfaceIdiom::Phone, 0, 1, 13, 11, 8 },
        { "phone, simple form", platform::UserInterfaceIdiom::Phone, 1, 1, 14, 12, 0 },
        { "phone, simple form, big tile", platform::UserInterfaceIdiom::Phone, 1, 0, 18, 13, 0 },
    };
    for (const auto& row : rows) {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(row.idiom);
        // Set before show(), because text sizes and insets are settled while the grid is built.
        // TearDown puts the real device back.
        platform::DeviceInfo::setCurrentForTesting(info);
        show(row.type, platform::Size(320, 640));
        auto& cv = *controller->collectionView();
        EXPECT_EQ(controller->collectionViewFlowLayout()->sectionInset().left, row.inset) << row.name;
        const auto cell = std::dynamic_pointer_cast<TSSectionCollectionViewCell>(
            cv.cellForItemAtIndexPath(IndexPath::forItem(row.item, 0)));
        ASSERT_TRUE(cell) << row.name;
        EXPECT_EQ(cell->tileButton()->titleFontSize(), row.title) << row.name;
        EXPECT_EQ(cell->tileButton()->authorFontSize(), row.author) << row.name;
    }

    // The tab form's big profile tile.
    signInToOwnService();
    user->tessaryAccount()->setProfileSection(section(QStringLiteral("profile")));
    show(2, platform::Size(320, 640));
    // Category 1 lists the profile in front of the magazines, so the profile tile is item 0 there.
    controller->setSelectedCategory(1);
    controller->collectionView()->layoutIfNeeded();
    const auto profile = std::dynamic_pointer_cast<TSProfileSectionCollectionViewCell>(
        controller->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
    ASSERT_TRUE(profile) << "the profile tile is the profiles' own cell";
    EXPECT_EQ(profile->titleLabel()->text(), user->tessaryAccount()->profileSection()->displayName());
    EXPECT_EQ(profile->titleLabel()->font()->pointSize(), 26);
}
