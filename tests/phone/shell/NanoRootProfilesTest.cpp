/*
 * Drives the phone's real root controller through its profile features and checks which screen
 * lands on the navigation stack and which feed is selected. The fixture points the Scheme and Host
 * settings at an in-process server, so requests get canned answers. A test sends an action up the
 * responder chain, or calls the root or a delegate directly, lets run() step the frame clock and
 * pump events, then reads the result. Much of the state lives in shared singletons, so SetUp and
 * TearDown both reset them, and settings, device and user have to be in place before the root is
 * created.
 */
#include "guide/TSMagazinesSectionPickerViewController.h"
#include "magazines/TSMagazineView.h"
#include "model/TSSectionGroupList.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoProfileScreens.h"
#include "phone/shell/TSNanoRootTabBar.h"
#include "phone/shell/TSNanoRootViewController.h"

#include "app/TSHistoryController.h"
#include "app/TSProfileContentsGridMaker.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoProfileFollowButton.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineGridView.h"
#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineProfilePlaceholderView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileContentsGrids.h"
#include "profiles/TSProfileListViewController.h"
#include "profiles/TSProfilePlaceholderView.h"
#include "profiles/TSProfileViewController.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "model/TSSectionGroup.h"
#include "phone/parts/TSNanoParts.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"
#include "toc/TSTOCViewController.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSPaperButton.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Builds the link a tap on a person carries. The id keeps its inner slash escaped: user "5" named
// "Ann" gives remoteid "tessary/user%2F5" and authorUsername "ann". The bare user id is repeated
// under author, so both have to come from the same argument.
std::shared_ptr<TSSectionLink> phoneProfileLink(const QString& userId, const QString& name)
{
    return TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "remoteid", QStringLiteral("tessary/user%2F") + userId }, { "title", name },
        { "service", "tessary" }, { "feedType", "profile" }, { "canAddToTessary", true },
        { "author",
            platform::Value::Dictionary { { "userid", userId }, { "authorUsername", name.toLower() } }
                .build() } }.build());
}

} // namespace

// The phone's root as the application starts it, with a signed-in person of the service, over a
// loopback service that lists people and answers feeds with nothing.
class NanoRootProfilesTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        advance(100);
        // The user, the stores and the files on disk are cleared before the TSPreferences
        // instance, so the instance that sharedInstance() makes below finds nothing left by an
        // earlier test.
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        // Created after the removal above, so the directory exists even if it lies under the one
        // just deleted.
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::resetSharedInstanceForTesting();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject("Scheme", platform::Value("http"));
        // The port is known only at run time, so the host is written as a setting here, before the
        // item source and the root exist and can send a request.
        defaults->setObject("Host", platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        defaults->setBool("NanoTimelineHasShownFlipHint", true);
        // The 7 in this path is the id given to the signed-in user further down; the two have to
        // change together.
        server.serve("/v1/social/suggestedFollows/7", R"({"success":true,"items":[],"neverLoadMore":true})",
            "application/json");
        // The pattern takes any numeric user id, and the answer ignores it: whoever is asked about
        // has exactly one follower, Dee with id 31. The follower test relies on both the count and
        // the id.
        server.server().Get(
            R"(/v1/social/followers/(\d+))", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(
                    R"({"success":true,"items":[{"remoteid":"tessary/user%2F31","title":"Dee","service":"tessary",
                "feedType":"profile","canAddToTessary":true,"author":{"userid":"31","authorUsername":"dee"}}],
                "neverLoadMore":true})",
                    "application/json");
            });
        for (const char* path : { R"(/v1/users/updateFeed/.*)" }) {
            // Every asked-for section ends, with nothing in it (a person's section is named with its
            // slash escaped, as the reader asked for it).
            const auto empty = [](const httplib::Request& req, httplib::Response& res) {
                // Builds one JSON line for each requested section, each ended by a newline. For
                // "birds,tessary/user/31" the body has two lines, the second with sectionID
                // "tessary/user%2F31". A missing or empty parameter yields an empty body, since
                // empty parts are skipped.
                std::string body;
                for (const QString& section :
                    QString::fromStdString(req.get_param_value("sections")).split(',', Qt::SkipEmptyParts))
                    body += R"({"type":"metadata","EOS":true,"sectionID":")"
                        + QString(section)
                              .replace(QStringLiteral("user/"), QStringLiteral("user%2F"))
                              .toStdString()
                        + "\"}\n";
                res.set_content(body, "application/json");
            };
            // The lambda captures nothing, so the copies kept by the two handlers do not depend on
            // any state of the fixture.
            server.server().Get(path, empty);
            server.server().Post(path, empty);
        }
        // The device has to be a phone before the window and the root are made. Its screen size
        // matches the window's 320 by 568.
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
        auto user = TSUser::currentUser();
        // The same 7 is what the tests expect as the own profile: the find-friends target and the
        // row marked own in the placeholder test.
        user->setUserId(7);
        user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", "tessary" }, { "userid", "7" }, { "screenname", "me" } }.build()));

        itemSource = TSItemSource::create();
        TSRootEnvironment environment;
        environment.itemSource = itemSource;
        environment.isNetworkReachable = [] { return true; };
        environment.isResolvingClientServerConflicts = [] { return false; };
        environment.isWatchdogRunning = [] { return false; };
        environment.openURL = [](const platform::URL&) { return true; };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        // The phone's parts, as the program installs them before it makes the root.
        TSNanoParts::install();
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        // A null section with kNotFound as its page asks for no section to be restored, so the
        // test starts from the root's ordinary first screen.
        root = TSRootViewController::create<TSNanoRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        run(0.1);
    }

    void TearDown() override
    {
        // Taken down from the outside in: window, root, then the installed parts. Requests are
        // cancelled and events pumped while itemSource is still held, so whatever the cancelling
        // queues can be delivered before the fixture lets the source go.
        window.reset();
        root.reset();
        TSNanoParts::uninstall();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        TSNanoAttributionParts::setMakers({});
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        TSFlipViewController::resetSnapshotPreloadingPreventionForTesting();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        TSPreferences::resetSharedInstanceForTesting();
        // The base class goes last, mirroring SetUp, where it came first.
        FrameClockTest::TearDown();
    }

    // Advances the clock frame by frame, so animations see their intermediate steps, and pumps
    // events before the first frame and after each one. run(0.1) makes six steps of 1/60 s, and a
    // length that is no multiple of a frame ends with a shorter step. The 1e-9 limit stops a
    // rounding remainder from becoming an extra, almost empty frame.
    void run(double seconds)
    {
        constexpr double kFrame = 1.0 / 60;
        testsupport::pumpEvents();
        while (seconds > 1e-9) {
            const double step = std::min(seconds, kFrame);
            advance(step);
            testsupport::pumpEvents();
            seconds -= step;
        }
    }
    // Goes through root on each call, so it is valid only between SetUp and TearDown.
    std::shared_ptr<TSNanoNavigationController> nav() const { return root->nanoNavigationController(); }

    // Declared first, so it is constructed before SetUp asks for its port and, as members are
    // destroyed in reverse order, outlives the other members here.
    testsupport::LoopbackServer server;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoRootViewController> root;
};

// A tapped profile of a person of the service opens that person's profile screen on the stack; its
// followers open beside it, and a follower picked there opens as a timeline.
TEST_F(NanoRootProfilesTest, ATappedProfileOpensThePersonsScreenAndTheirFollowers)
{
    // The tap has no item view behind it. The cast passes the null as a TSItemView pointer, so the
    // action's arguments keep their types.
    platform::sendUpResponderChain(root.get(), kTSItemViewDidTapShowProfileSection,
        static_cast<TSItemView*>(nullptr), phoneProfileLink(QStringLiteral("5"), QStringLiteral("Ann")));
    // Long enough here for the push to settle; the top of the stack is read only afterwards.
    run(0.6);
    auto screen = std::dynamic_pointer_cast<TSProfileViewController>(nav()->top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->targetUserId(), QStringLiteral("5"));
    testsupport::renderForLooking(*window, QStringLiteral("phone-root-profile-screen"));

    // The second row is whom Ann follows, the third her followers.
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(2, 0));
    run(0.6);
    auto followers = std::dynamic_pointer_cast<TSProfileListViewController>(nav()->top());
    ASSERT_TRUE(followers);
    EXPECT_EQ(followers->requestType(), TSProfileListViewController::Followers);
    followers->tryFetch();
    // The request pointer becomes empty when the fetch is over. Reading people() without this wait
    // could find the list still unfilled.
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !followers->request(); }));
    ASSERT_EQ(followers->people().size(), 1u);
    followers->didSelectRowAtIndexPath(
        *followers->tableView(), platform::IndexPath::forRow(0, TSProfileListViewController::PeopleSection));
    run(0.6);
    ASSERT_TRUE(root->topTimelineViewController());
    // The id is compared with its slash still escaped, exactly as the server's follower entry
    // spelled it.
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("tessary/user%2F31"));
}

// A section picked on a profile screen of the stack says it came from the guide's profile.
TEST_F(NanoRootProfilesTest, APickOnAProfileScreenOfTheStackNamesTheProfileAsItsSource)
{
    platform::sendUpResponderChain(root.get(), kTSItemViewDidTapShowProfileSection,
        static_cast<TSItemView*>(nullptr), phoneProfileLink(QStringLiteral("5"), QStringLiteral("Ann")));
    run(0.6);
    auto screen = std::dynamic_pointer_cast<TSProfileViewController>(nav()->top());
    ASSERT_TRUE(screen && screen->delegate());
    // Makes sure the screen under test is the one pushed on the stack and not the tab bar's own,
    // so the usage values below describe the stack's case.
    EXPECT_FALSE(root->tabBar()->isTabOfTabBar(screen.get()));
    // The pick is handed straight to the screen's delegate, so no row has to exist in the profile
    // for the section "birds".
    screen->delegate()->profileViewControllerDidPickSection(*screen,
        TSSection::sectionWithIdentifier(QStringLiteral("birds"), QStringLiteral("Birds")), QString());
    run(0.6);
    const auto timeline = root->topTimelineViewController();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->usageFromContextDict().value("source").toString(), QStringLiteral("contentGuide"));
    EXPECT_EQ(
        timeline->usageFromContextDict().value("rootGroupIdentifier").toString(), QStringLiteral("profile"));
}

// A section author who is no person of the service opens as a timeline, as before; a profile tap
// without a section opens nothing.
TEST_F(NanoRootProfilesTest, OtherAuthorsOpenTheirSection)
{
    // Differs from phoneProfileLink in its service and in having neither a feedType nor an author,
    // so nothing in it marks a person of the service.
    auto link = TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "remoteid", "twitter/ann" }, { "title", "Ann" },
        { "service", "twitter" } }.build());
    const std::size_t before = nav()->stack().size();
    // The empty link goes first, while the stack is still as it was at launch, so an unchanged
    // size shows that nothing was pushed.
    platform::sendUpResponderChain(root.get(), kTSItemViewDidTapShowProfileSection,
        static_cast<TSItemView*>(nullptr), std::shared_ptr<TSSectionLink>());
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), before);
    platform::sendUpResponderChain(
        root.get(), kTSItemViewDidTapShowProfileSection, static_cast<TSItemView*>(nullptr), link);
    run(0.6);
    EXPECT_FALSE(std::dynamic_pointer_cast<TSProfileViewController>(nav()->top()));
    ASSERT_TRUE(root->topTimelineViewController());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("twitter/ann"));
}

// The own profile's magazines panel opens the list of the person's magazines on the stack, made once
// and kept, with the profile's bar style and the contributed magazines under their heading; a
// magazine picked there opens as a timeline.
TEST_F(NanoRootProfilesTest, TheMagazinesPanelOpensTheMagazineList)
{
    auto user = TSUser::currentUser();
    // Two own magazines and one contributed one give the picker two groups: Birds and Trees in
    // group 0, Lakes in group 1.
    user->addMagazines({ TSSection::sectionWithIdentifier(
                             QStringLiteral("tessary/magazine%2F1"), QStringLiteral("Birds")),
        TSSection::sectionWithIdentifier(QStringLiteral("tessary/magazine%2F2"), QStringLiteral("Trees")) });
    user->setContributorMagazines({ TSSection::sectionWithIdentifier(
        QStringLiteral("tessary/magazine%2F9"), QStringLiteral("Lakes")) });
    // The contents grid with its magazines panel, as the service layers install it.
    TSProfileContentsGridMaker::install();
    // A shared_ptr built from nullptr with a deleter still runs the deleter when it is destroyed.
    // The shared grids are therefore reset on every way out of the test, including an ASSERT that
    // returns early.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { TSProfileContentsGrids::setShared(nullptr); });
    // A null section asks for the signed-in person's own profile.
    root->profileScreens()->showProfileForSection(nullptr);
    run(0.6);
    auto screen = std::dynamic_pointer_cast<TSProfileViewController>(nav()->top());
    ASSERT_TRUE(screen);
    auto grid = std::dynamic_pointer_cast<TSTOCViewController>(screen->contentsGrid());
    ASSERT_TRUE(grid);
    auto panel = std::dynamic_pointer_cast<TSMagazineView>(grid->magazineView());
    ASSERT_TRUE(panel && panel->delegate());
    // The panel's delegate is called in place of a tap, which leaves the panel's own layout out of
    // the test.
    panel->delegate()->magazineViewDidTapEditMagazines(*panel);
    run(0.6);
    auto list = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav()->top());
    ASSERT_TRUE(list);
    // The list on the stack has to be the very object the profile screen keeps. The test holds it
    // too, so the comparison after the second opening cannot be fooled by a new list at a reused
    // address.
    EXPECT_EQ(list, screen->magazineList());
    EXPECT_EQ(list->title(), QStringLiteral("My Magazines"));
    EXPECT_EQ(list->customNavBar()->style(), screen->customNavBar()->style());
    auto picker = std::dynamic_pointer_cast<TSMagazinesSectionPickerViewController>(list->sectionPicker());
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->sectionList()->groups().size(), 2u);
    EXPECT_EQ(picker->sectionList()->groups()[1]->sections().front()->displayName(), QStringLiteral("Lakes"));
    testsupport::renderForLooking(*window, QStringLiteral("phone-root-magazine-list"));
    // The bar's Edit belongs to the picker: tapped, it turns to Done in the bar, and back.
    const auto bar = list->customNavBar();
    ASSERT_TRUE(bar->rightButton());
    EXPECT_EQ(bar->rightButton()->titleForState(platform::ControlStateNormal), QStringLiteral("Edit"));
    bar->rightButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.6);
    EXPECT_TRUE(picker->isEditing());
    // The button is fetched from the bar again after each tap, so the checks look at whatever
    // button the bar holds now, even if the picker has replaced it.
    ASSERT_TRUE(bar->rightButton());
    EXPECT_EQ(bar->rightButton()->titleForState(platform::ControlStateNormal), QStringLiteral("Done"));
    EXPECT_TRUE(bar->rightButton()->isDoneStyle());
    bar->rightButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.6);
    EXPECT_FALSE(picker->isEditing());
    EXPECT_EQ(bar->rightButton()->titleForState(platform::ControlStateNormal), QStringLiteral("Edit"));

    // Leaves the list so that the profile is on top again; the second opening then goes through
    // the panel's other callback and has to bring back the same list.
    nav()->popViewControllerAnimated(false);
    run(0.6);
    panel->delegate()->magazineViewDidTapShowAllMagazines(*panel);
    run(0.6);
    EXPECT_EQ(nav()->top(), list);
    // Row 1 of group 0 is the second own magazine, Trees, whose id ends in %2F2.
    picker->didSelectRowAtIndexPath(*picker->tableView(), platform::IndexPath::forRow(1, 0));
    run(0.6);
    ASSERT_TRUE(root->topTimelineViewController());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("tessary/magazine%2F2"));
}

// The timeline's find-friends control opens finding friends on the stack; Close goes back.
TEST_F(NanoRootProfilesTest, FindFriendsOpensOnTheStackAndClosesBack)
{
    // Taken before the screen opens, so the last check can show that finishing removed exactly
    // what was pushed.
    const std::size_t before = nav()->stack().size();
    root->profileScreens()->showFindFriendsViewController();
    run(0.6);
    auto find = std::dynamic_pointer_cast<TSFindFriendsViewController>(nav()->top());
    ASSERT_TRUE(find);
    EXPECT_EQ(find->targetUserId(), QStringLiteral("7"));
    // Finishing is reported through the delegate, the way out that has to pop the screen from the
    // stack.
    find->findFriendsDelegate()->findFriendsViewControllerDidFinish(*find);
    run(0.6);
    EXPECT_EQ(nav()->stack().size(), before);
}

// The timelines' profile bars and headers get the profiles' follow button from the phone's parts.
TEST_F(NanoRootProfilesTest, TheTimelinesFollowWithTheProfilesButton)
{
    // Nothing is set up in this test itself: the maker comes from TSNanoParts::install() in SetUp,
    // and the cast shows that it yields the profiles' button type.
    auto button
        = std::dynamic_pointer_cast<TSNanoProfileFollowButton>(TSNanoAttributionParts::makeFollowButton());
    ASSERT_TRUE(button);
    EXPECT_EQ(TSNanoAttributionParts::followButtonMaxSize(), TSFollowButton::maxSize());
    EXPECT_TRUE(TSNanoAttributionParts::canShowFollowButtonForSection(
        phoneProfileLink(QStringLiteral("5"), QStringLiteral("Ann"))));
}

// A person's profile with nothing in it, opened from a link as a timeline, shows the profiles'
// placeholder on its page in place of the progress cell; the person's own profile says so.
TEST_F(NanoRootProfilesTest, AnEmptyProfilesTimelineShowsThePlaceholder)
{
    // Id 7 is the user that SetUp signs in, so only that row expects isCurrentUser(). Both links
    // are titled Dee, which leaves the id as the only difference between them.
    const struct {
        const char* userId;
        bool own;
    } rows[] = { { "31", false }, { "7", true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.userId);
        root->showSectionForLink(
            phoneProfileLink(QString::fromLatin1(row.userId), QStringLiteral("Dee")), nullptr);
        // No run() comes before this, so the timeline has to be reachable as soon as
        // showSectionForLink returns. The second row opens its timeline with the first row's still
        // in place.
        const auto timeline = root->topTimelineViewController();
        ASSERT_TRUE(timeline);
        // Both conditions are needed: a feed that has not started is not loading either. Each try
        // also runs three frames, so work that waits for the clock moves on together with the
        // network.
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            run(0.05);
            return timeline->selectedFeed()->hasAttemptedLoad() && !timeline->selectedFeed()->isLoading();
        }));
        run(0.6);
        const auto grid = timeline->selectedGridView();
        ASSERT_TRUE(grid);
        // Frames are compared below, so pending layout is carried out first.
        grid->layoutIfNeeded();
        ASSERT_TRUE(grid->shouldShowProfilePlaceholderView());
        auto* placeholder = grid->profilePlaceholderView();
        ASSERT_TRUE(placeholder);
        EXPECT_FALSE(placeholder->isHidden());
        // The sizes are checked as a chain: the placeholder fills the grid, and the inner view
        // fills the placeholder.
        EXPECT_EQ(placeholder->frame(), grid->bounds());
        const auto& inner = placeholder->profilePlaceholderView();
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->superview(), placeholder);
        EXPECT_EQ(inner->isCurrentUser(), row.own);
        EXPECT_EQ(inner->frame(), placeholder->bounds());
        // Passes when there is no progress view at all as well as when there is a hidden one.
        EXPECT_FALSE(grid->progressView() && !grid->progressView()->isHidden());
        // The header stays over it, see-through, with neither title button nor divider.
        ASSERT_TRUE(grid->headerView());
        // Later subviews are drawn above earlier ones, so being last keeps the header over the
        // full-size placeholder.
        EXPECT_EQ(grid->subviews().back(), grid->headerView());
        EXPECT_FALSE(grid->shouldShowHeaderTitleButton());
        EXPECT_FALSE(grid->shouldShowHeaderDividerLine());
        EXPECT_TRUE(grid->shouldUseFullBleedStyleForHeaderAndFooter());
        // The user id is part of the name, so the two rows do not share one picture name.
        testsupport::renderForLooking(
            *window, QStringLiteral("phone-root-empty-profile-%1").arg(QLatin1String(row.userId)));
    }
}
