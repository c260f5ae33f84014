#include "DemoRootTest.h"

#include "DemoService.h"

#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountTableHeaderView.h"
#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSFavoritesSectionPickerViewController.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadContentGuide.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootItemActions.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadSearchAndGuide.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoProfileScreens.h"
#include "phone/shell/TSNanoRootQuickSearch.h"
#include "phone/shell/TSNanoRootTabBar.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/shell/TSNanoTabBarController.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "magazines/TSMagazineView.h"
#include "model/TSFeed.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileListViewController.h"
#include "profiles/TSProfileSectionCollectionViewCell.h"
#include "profiles/TSProfileTableViewCell.h"
#include "profiles/TSProfileViewController.h"
#include "settings/TSRootSettingsViewController.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "toc/TSTOCPageControls.h"
#include "toc/TSTOCView.h"
#include "toc/TSTOCViewController.h"
#include "ui/TSButton.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

// The demo service and the application's own layers, with a person signed in to the service's own
// account; a root of either kind on a window of its size.
class ProfileScreens : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        if (HasFatalFailure())
            return;
        forgetSettingsAtEnd({ "DebugEnableExplicitFollow", "DebugInterfaceType" });
        // People of the service are followed on the server.
        defaults->setBool("DebugEnableExplicitFollow", true);
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        auto user = TSUser::currentUser();
        user->setUserId(7);
        user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" },
            { "name", "Ann Lee" } }.build()));
    }

    void TearDown() override
    {
        TSPreferences::sharedInstance()->setInternalTesting(false);
        // Also after a test that failed half way: the tests after it run without a screen reader.
        platform::ScreenReader::resetForTesting();
        DemoRootTest::TearDown();
    }

    bool settle()
    {
        return testsupport::pumpUntil([&] {
            advance(kFrame);
            return TSHTTPRequest::activeRequests().empty();
        });
    }
    // Every page of the list, as a person scrolling to its foot gets them.
    void fetchAll(TSProfileListViewController& list)
    {
        // A page the list asked for by itself (its loading row came into sight) comes first.
        for (int round = 0; round < 6 && (list.request() || list.shouldFetch()); ++round) {
            list.tryFetch();
            ASSERT_TRUE(testsupport::pumpUntil([&] {
                advance(kFrame);
                return !list.request();
            }));
        }
    }
    // The names the person follows, as the service lists them.
    QStringList followedOnTheService()
    {
        auto list = std::make_shared<TSProfileListViewController>();
        list->setRequestType(TSProfileListViewController::Following);
        list->setTargetUserId(QStringLiteral("7"));
        fetchAll(*list);
        QStringList names;
        for (const auto& person : list->people())
            names << person->displayName();
        return names;
    }

    void startPhone() { showPhoneRoot(); }
};

// On the tablet, finding friends comes up in a form sheet over the pages with the service's
// suggestions; a follow from a row reaches the service, an unfollow takes it back, and Close goes.
TEST_F(ProfileScreens, OnTheTabletFindFriendsFollowsAndUnfollowsOnTheService)
{
    window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    padRoot = TSRootViewController::create<TSPadRootViewController>(
        nullptr, TSRootViewController::kNotFound, environment());
    window->setRootViewController(padRoot);
    window->makeKeyAndVisible();
    run(0.5);
    padRoot->itemActions()->showFindFriendsViewController();
    run(1.0);
    auto sheet = std::dynamic_pointer_cast<platform::NavigationController>(padRoot->topModalViewController());
    ASSERT_TRUE(sheet);
    auto find = std::dynamic_pointer_cast<TSFindFriendsViewController>(sheet->topViewController());
    ASSERT_TRUE(find);
    fetchAll(*find);
    ASSERT_EQ(find->people().size(), 40u) << "two pages of the demo's readers";
    EXPECT_TRUE(find->stopFetching());

    auto& table = *find->tableView();
    auto row = std::dynamic_pointer_cast<TSProfileTableViewCell>(find->cellForRowAtIndexPath(
        table, platform::IndexPath::forRow(0, TSProfileListViewController::PeopleSection)));
    ASSERT_TRUE(row && row->followButton());
    const QString first = find->people().front()->displayName();
    row->followButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    EXPECT_TRUE(row->followButton()->isFollowing());
    ASSERT_TRUE(settle());
    EXPECT_EQ(followedOnTheService(), QStringList { first });
    table.layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("find-friends-tablet-sheet"), 1);

    row->followButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(followedOnTheService().isEmpty());

    find->findFriendsDelegate()->findFriendsViewControllerDidFinish(*find);
    run(1.0);
    EXPECT_NE(padRoot->topModalViewController(), sheet);
}

// On the phone, a tapped profile of a person opens their profile screen, whose followers come page
// after page from the service.
TEST_F(ProfileScreens, OnThePhoneAProfilesFollowersComePageAfterPage)
{
    auto device = std::make_shared<platform::DeviceInfo>();
    device->setIdiom(platform::UserInterfaceIdiom::Phone);
    device->setScreenSize(QSizeF(375, 667));
    platform::DeviceInfo::setCurrentForTesting(device);
    window = platform::Window::create(platform::Rect(0, 0, 375, 667));
    phoneRoot = TSRootViewController::create<TSNanoRootViewController>(
        nullptr, TSRootViewController::kNotFound, environment());
    window->setRootViewController(phoneRoot);
    window->makeKeyAndVisible();
    run(0.5);
    auto ada = TSModelObject::createWithDictionary<TSSectionLink>(
        platform::Value::Dictionary { { "remoteid", "tessary/user%2F2001" }, { "title", "Ada Park" },
            { "service", "tessary" }, { "feedType", "profile" }, { "canAddToTessary", true },
            { "author",
                platform::Value::Dictionary { { "userid", "2001" }, { "authorUsername", "adap" } }.build() } }
            .build());
    platform::sendUpResponderChain(
        phoneRoot.get(), kTSItemViewDidTapShowProfileSection, static_cast<TSItemView*>(nullptr), ada);
    run(0.6);
    auto screen
        = std::dynamic_pointer_cast<TSProfileViewController>(phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(screen);
    testsupport::renderForLooking(*window, QStringLiteral("profile-screen-phone-demo"));
    screen->didSelectRowAtIndexPath(*screen->tableView(), platform::IndexPath::forRow(2, 0));
    run(0.6);
    auto followers = std::dynamic_pointer_cast<TSProfileListViewController>(
        phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(followers);
    // The service hands out 20 a page: all 40 took the pages one after the other.
    fetchAll(*followers);
    EXPECT_FALSE(followers->lastFetchFailed());
    EXPECT_EQ(followers->targetUserId(), QStringLiteral("2001"));
    EXPECT_EQ(followers->people().size(), 40u);
    EXPECT_FALSE(followers->shouldFetch());
    followers->tableView()->reloadData();
    run(0.1);
    testsupport::renderForLooking(*window, QStringLiteral("profile-followers-phone-demo"));
}

// On the phone's standard form, the person's own profile (reached from their own profile link)
// shows the contents as tiles under the profile's head and the magazines panel: the head's rows
// still open the person's lists, and a tile opens its section's timeline.
TEST_F(ProfileScreens, OnThePhoneTheOwnProfileShowsTheContentsAsTilesUnderItsHead)
{
    startPhone();
    auto own = TSModelObject::createWithDictionary<TSSectionLink>(platform::Value::Dictionary {
        { "remoteid", "tessary/user%2F7" }, { "title", "Ann Lee" }, { "service", "tessary" },
        { "feedType", "profile" }, { "userid", "7" } }.build());
    phoneRoot->profileScreens()->showProfileForSection(own);
    run(1.0);
    auto screen
        = std::dynamic_pointer_cast<TSProfileViewController>(phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->isOwnProfile());
    auto grid = std::dynamic_pointer_cast<TSTOCViewController>(screen->contentsGrid());
    ASSERT_TRUE(grid) << "the own profile shows the contents grid";
    EXPECT_EQ(grid->interfaceType(), 0);
    EXPECT_EQ(grid->profileView(), screen->tableView()) << "the head lies over the tiles";
    EXPECT_TRUE(std::dynamic_pointer_cast<TSMagazineView>(grid->magazineView()));
    EXPECT_FALSE(screen->tableView()->isScrollEnabled()) << "the grid scrolls, not the head";
    EXPECT_FLOAT_EQ(screen->tableView()->bounds().height(), screen->headHeight());
    ASSERT_TRUE(settle());
    run(0.5);
    ASSERT_FALSE(grid->tocSections().empty());
    EXPECT_EQ(grid->collectionView()->numberOfItemsInSection(0), std::int32_t(grid->tocSections().size()));
    testsupport::renderForLooking(*window, QStringLiteral("profile-own-grid-phone"));

    // The head's rows take touches through the grid's header, and open the person's lists on the
    // phone's stack.
    auto& table = *screen->tableView();
    const auto row = table.cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0));
    ASSERT_TRUE(row);
    const platform::Point centre
        = row->convertPointToView(platform::Point(row->bounds().midX(), row->bounds().midY()), nullptr);
    platform::View* hit = window->hitTest(centre, nullptr);
    while (hit && hit != row.get())
        hit = hit->superview();
    EXPECT_EQ(hit, row.get()) << "the row under the grid's header answers the touch";
    screen->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    run(0.6);
    auto followers = std::dynamic_pointer_cast<TSProfileListViewController>(
        phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(followers);
    EXPECT_EQ(followers->requestType(), TSProfileListViewController::Followers);
    phoneRoot->nanoNavigationController()->popViewControllerAnimated(false);
    run(0.5);

    // A tile opens its section.
    const auto picked = grid->tocSections().back();
    grid->didSelectItemAtIndexPath(*grid->collectionView(),
        platform::IndexPath::forItem(std::int32_t(grid->tocSections().size()) - 1, 0));
    run(1.0);
    auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(
        phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->selectedFeed()->section()->identifier(), picked->identifier());
}

// On the phone's tab form, the profile tab's grid starts on the person's magazines, with the big
// profile tile first.
TEST_F(ProfileScreens, OnThePhonesTabFormTheProfileTabOpensOnTheProfileTile)
{
    TSPreferences::sharedInstance()->setInternalTesting(true);
    defaults->setObject("DebugInterfaceType", platform::Value(2));
    startPhone();
    const auto& stack = phoneRoot->nanoNavigationController()->stack();
    ASSERT_FALSE(stack.empty());
    auto tabs = std::dynamic_pointer_cast<TSNanoTabBarController>(stack.front());
    ASSERT_TRUE(tabs);
    while (phoneRoot->nanoNavigationController()->stack().size() > 1)
        phoneRoot->nanoNavigationController()->popViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    // The person's own profile section, as the service's sign-in gives it.
    TSUser::currentUser()->tessaryAccount()->setProfileSection(
        TSModelObject::createWithDictionary<TSSection>(platform::Value::Dictionary {
            { "remoteid", "tessary/user%2F7" }, { "title", "Ann Lee" },
            { "service", "tessary" } }.build()));
    ASSERT_TRUE(TSUser::currentUser()->tessaryAccount()->profileSection());
    tabs->setSelectedIndex(3);
    run(1.0);
    auto screen = std::dynamic_pointer_cast<TSProfileViewController>(tabs->selectedViewController());
    ASSERT_TRUE(screen);
    auto grid = std::dynamic_pointer_cast<TSTOCViewController>(screen->contentsGrid());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->interfaceType(), 2);
    EXPECT_EQ(grid->selectedCategory(), 1u);
    EXPECT_FALSE(grid->profileView()) << "the tab form brings its own head";
    ASSERT_TRUE(settle());
    run(0.5);
    grid->collectionView()->layoutIfNeeded();
    auto tile = std::dynamic_pointer_cast<TSProfileSectionCollectionViewCell>(
        grid->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
    ASSERT_TRUE(tile) << "the profile tile leads the magazines";
    EXPECT_EQ(tile->titleLabel()->text(), QStringLiteral("Ann Lee"));
    testsupport::renderForLooking(*window, QStringLiteral("profile-tab-grid-phone"));
}

// On the tablet, the contents' own-account button opens the content guide on its profile row: the
// person's own profile screen in the pane, the own-account band and the magazines panel above the
// contents as tiles, in both orientations. A tile opens its section; signed out, the band's Sign In
// brings the sign-in form.
TEST_F(ProfileScreens, OnTheTabletTheGuidesProfileRowShowsTheOwnProfileWithItsGrid)
{
    TSUser::currentUser()->addTOCSections(
        { TSSection::sectionWithIdentifier(QStringLiteral("science"), QStringLiteral("Science")),
            TSSection::sectionWithIdentifier(QStringLiteral("world"), QStringLiteral("World")) });
    window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    padRoot = TSRootViewController::create<TSPadRootViewController>(
        nullptr, TSRootViewController::kNotFound, environment());
    window->setRootViewController(padRoot);
    window->makeKeyAndVisible();
    run(0.5);
    padRoot->showPageAtIndex(TSPadPageSequence::firstTOCPageIndex, false);
    run(1.0);
    auto page = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(padRoot->tocViewAtIndex(0, false));
    ASSERT_TRUE(page);
    auto button = page->tocView()->controls().accountButton();
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(1.0);
    ASSERT_TRUE(padRoot->isContentGuideVisible());
    auto split = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(
        padRoot->searchAndGuide()->addMoreRootViewController()->viewController());
    ASSERT_TRUE(split);
    const auto profile = split->profileViewController();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->isOwnProfile());
    EXPECT_TRUE(std::dynamic_pointer_cast<TSTessaryAccountTableHeaderView>(profile->headerView()));
    auto grid = std::dynamic_pointer_cast<TSTOCViewController>(profile->contentsGrid());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->profileView(), profile->tableView());
    EXPECT_TRUE(std::dynamic_pointer_cast<TSMagazineView>(grid->magazineView()));
    ASSERT_TRUE(settle());
    run(0.5);
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("profile-guide-tablet-portrait"), 1);

    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    window->layoutIfNeeded();
    run(0.5);
    ASSERT_EQ(padRoot->rootView()->bounds().size, platform::Size(1024, 768));
    EXPECT_EQ(profile->view()->frame(), split->detailViewController()->view()->frame());
    testsupport::renderForLooking(*window, QStringLiteral("profile-guide-tablet-landscape"), 1);

    // A magazine made while the guide shows comes into the panel at once, the panel as tall as its
    // covers, and the section tiles below it: the sections' heading is not drawn over the magazines.
    TSUser::currentUser()->addMagazine(TSSection::sectionWithIdentifier(
        QStringLiteral("tessary/magazine%2F7-1"), QStringLiteral("Harbour Notes")));
    run(0.5);
    window->layoutIfNeeded();
    const auto panel = std::dynamic_pointer_cast<TSMagazineView>(grid->magazineView());
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->magazinesToDisplay().size(), 1u);
    EXPECT_EQ(panel->frame().width(), grid->collectionView()->bounds().width());
    EXPECT_FLOAT_EQ(
        panel->frame().height(), panel->sizeThatFits(platform::Size(panel->frame().width(), 10000)).height);
    const auto firstTile = grid->collectionView()->collectionViewLayout()->layoutAttributesForItemAtIndexPath(
        platform::IndexPath::forItem(0, 0));
    ASSERT_TRUE(firstTile);
    EXPECT_GE(firstTile->frame().minY(), panel->frame().maxY());
    testsupport::renderForLooking(*window, QStringLiteral("profile-guide-tablet-magazine"), 1);

    // The header's settings button opens the settings over the pages.
    ASSERT_TRUE(split->profileSettingsButton() && !split->profileSettingsButton()->isHidden());
    split->profileSettingsButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(1.0);
    auto settings
        = std::dynamic_pointer_cast<platform::NavigationController>(padRoot->topModalViewController());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSRootSettingsViewController>(settings->viewControllers().front()));
    settings->dismissViewController(false);
    run(0.5);

    // A tile opens its section and the guide goes.
    const auto sections = grid->tocSections();
    ASSERT_FALSE(sections.empty());
    const auto picked = sections.back();
    grid->didSelectItemAtIndexPath(
        *grid->collectionView(), platform::IndexPath::forItem(std::int32_t(sections.size()) - 1, 0));
    run(1.0);
    EXPECT_FALSE(padRoot->isContentGuideVisible());
    ASSERT_TRUE(padRoot->selectedFeed() && padRoot->selectedFeed()->section());
    EXPECT_EQ(padRoot->selectedFeed()->section()->identifier(), picked->identifier());

    // Signed out, the band offers Sign In alone (no rows repeat it), and it opens the sign-in form.
    TSUser::currentUser()->setTessaryAccount(nullptr);
    padRoot->searchAndGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
        { TSPadSearchAndGuide::kProfileRow }, QString());
    run(1.0);
    ASSERT_EQ(split->profileViewController(), profile);
    profile->reloadProfile();
    EXPECT_TRUE(profile->rows().empty());
    auto band = std::dynamic_pointer_cast<TSTessaryAccountTableHeaderView>(profile->headerView());
    ASSERT_TRUE(band);
    band->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("profile-guide-tablet-signed-out"), 1);
    band->delegate()->tessaryAccountTableHeaderViewDidPressSignIn(*band);
    run(1.0);
    auto sheet = std::dynamic_pointer_cast<platform::NavigationController>(padRoot->topModalViewController());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSTessaryAccountLoginViewController>(sheet->topViewController()));
}

// While a screen reader runs, the guide's own profile lists the followed sections under its head in
// place of the tiles; a row opens its section and the guide goes.
TEST_F(ProfileScreens, WhileAScreenReaderRunsTheGuidesProfileListsTheSectionsUnderItsHead)
{
    platform::ScreenReader::shared().setRunning(true);
    window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
    padRoot = TSRootViewController::create<TSPadRootViewController>(
        nullptr, TSRootViewController::kNotFound, environment());
    window->setRootViewController(padRoot);
    window->makeKeyAndVisible();
    run(0.5);
    // The sections the person follows come in once the start has heard from the service.
    const QString kScience = QStringLiteral("tessary/topic%2Fscience");
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        for (const auto& section : TSUser::currentUser()->tocSections())
            if (section->identifier() == kScience)
                return true;
        return false;
    })) << "the person follows science";
    padRoot->searchAndGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
        { TSPadSearchAndGuide::kProfileRow }, QString());
    run(1.0);
    auto split = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(
        padRoot->searchAndGuide()->addMoreRootViewController()->viewController());
    ASSERT_TRUE(split && split->profileViewController());
    const auto profile = split->profileViewController();
    auto list = std::dynamic_pointer_cast<TSFavoritesSectionPickerViewController>(profile->contentsGrid());
    ASSERT_TRUE(list) << "the list of sections stands in for the tiles";
    ASSERT_TRUE(list->profileView() && list->magazineView() && list->headerView());
    EXPECT_TRUE(profile->tableView()->isDescendantOfView(list->tableView().get()))
        << "the head scrolls with the list";
    // The profile's head, the magazines and the list's own header row stand one on the other above
    // the first row, and the list opens scrolled to show them all.
    EXPECT_EQ(list->headerView()->frame().maxY(), 0);
    EXPECT_EQ(list->magazineView()->frame().maxY(), list->headerView()->frame().minY());
    EXPECT_EQ(list->profileView()->frame().maxY(), list->magazineView()->frame().minY());
    EXPECT_EQ(list->tableView()->contentInset().top, -list->profileView()->frame().minY());
    window->layoutIfNeeded();
    testsupport::renderForLooking(*window, QStringLiteral("profile-guide-tablet-screen-reader"), 1);

    std::optional<platform::IndexPath> science;
    for (std::int32_t row = 0; row < list->tableView()->numberOfRowsInSection(0); ++row) {
        const auto section = list->sectionAtIndexPath(platform::IndexPath::forRow(row, 0));
        if (section && section->identifier() == kScience)
            science = platform::IndexPath::forRow(row, 0);
    }
    QStringList shown;
    for (std::int32_t row = 0; row < list->tableView()->numberOfRowsInSection(0); ++row)
        if (const auto section = list->sectionAtIndexPath(platform::IndexPath::forRow(row, 0)))
            shown << section->identifier();
    ASSERT_TRUE(science) << "the followed section has its row: " << shown.join(QLatin1Char(' ')).toStdString()
                         << " of " << list->tableView()->numberOfSections();
    list->didSelectRowAtIndexPath(*list->tableView(), *science);
    run(1.0);
    EXPECT_FALSE(padRoot->isContentGuideVisible());
    ASSERT_TRUE(padRoot->selectedFeed() && padRoot->selectedFeed()->section());
    EXPECT_EQ(padRoot->selectedFeed()->section()->identifier(), kScience);
}

// The phone profile grid's own controls reach the phone's shell: the notifications button brings up
// the activity list, the create-magazine tile the new-magazine form, the add-more tile the search and
// the compose button a new post.
TEST_F(ProfileScreens, OnThePhoneTheProfileGridsControlsReachTheShell)
{
    startPhone();
    const auto profile = phoneRoot->profileScreens()->makeProfileViewController(nullptr);
    const auto shownName = [&] {
        if (const auto presented = phoneRoot->presentedViewController()) {
            const auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(presented);
            const auto shown = navigation ? navigation->topViewController() : presented;
            return shown ? shown->className() : QString();
        }
        const auto top = phoneRoot->nanoNavigationController()->top();
        return top ? top->className() : QString();
    };
    const auto closeAll = [&] {
        if (phoneRoot->presentedViewController())
            phoneRoot->dismissViewController(false, {});
        run(0.6);
    };

    profile->contentsGridDidTapShowNotifications();
    run(0.6);
    EXPECT_TRUE(phoneRoot->tabBar()->isNotificationsListShowing()) << shownName().toStdString();

    const QString before = shownName();
    profile->contentsGridDidTapCreateMagazine();
    run(0.6);
    EXPECT_EQ(shownName(), QStringLiteral("TSEditMagazineViewController"));
    closeAll();

    profile->contentsGridDidTapCompose();
    run(0.6);
    EXPECT_TRUE(shownName() != before || !platform::AlertView::visibleAlerts().empty())
        << "a new post's screen, or the sign-in it needs first";
    for (const auto& alert : platform::AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    closeAll();

    profile->contentsGridDidTapShowSearch();
    run(0.6);
    EXPECT_TRUE(phoneRoot->quickSearch()->isPresented());
}
