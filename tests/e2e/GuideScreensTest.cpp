// Searching for a section through the real roots against the demo service: the results' rows are
// section rows whose add button follows a section the person lacks, and a picked result opens, on
// either form.
#include "DemoRootTest.h"

#include "DemoService.h"

#include <httplib.h>

#include "accounts/TSAccountSetupViewController.h"
#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSContentGuideSectionPickerViewController.h"
#include "platform/ui/NavigationController.h"
#include "user/TSAccount.h"

#include "guide/TSQuickSearchPresentationController.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "guide/TSSectionTableViewCell.h"
#include "pad/root/TSPadContainerView.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadSearchAndGuide.h"
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"
#include "phone/shell/TSNanoRootQuickSearch.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"

#include "foundation/TSPreferences.h"
#include "guide/TSQuickSearchController.h"
#include "model/TSFeed.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionGroupList.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "support/ui/TouchDriver.h"
#include "ui/TSButton.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

class GuideScreens : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        if (HasFatalFailure())
            return;
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
    }

    // The results of a query once the service has answered and the table stands.
    // The tablet root as the application starts it, in a window of that size, at rest.
    void startTabletRoot(platform::Rect screen)
    {
        window = platform::Window::create(screen);
        padRoot = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(padRoot);
        window->makeKeyAndVisible();
        run(0.5);
    }
    void waitForResults(TSQuickSearchSectionPickerViewController& results)
    {
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            advance(kFrame);
            return !results.quickSearchController()->isSearching() && results.numberOfGroups() > 0
                && results.additionalProgressCellText().isEmpty();
        }));
        run(0.5);
        window->layoutIfNeeded();
    }

    // A result row offering to follow a section the person lacks: its add button follows it.
    std::shared_ptr<TSSection> followFromAResultsAddButton(TSQuickSearchSectionPickerViewController& results)
    {
        std::shared_ptr<TSSectionTableViewCell> row;
        for (const auto& cell : results.tableView()->visibleCells())
            if (auto section = std::dynamic_pointer_cast<TSSectionTableViewCell>(cell);
                section && section->addSectionButton() && !section->addSectionButton()->isHidden())
                row = section;
        if (!row)
            return nullptr;
        const auto section = row->section();
        EXPECT_TRUE(TSUser::currentUser()->canAddTOCSection(section));
        row->addSectionButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        EXPECT_TRUE(row->addedLabel()) << "the row says it was added";
        EXPECT_TRUE(testsupport::pumpUntil([&] {
            advance(kFrame);
            return !TSUser::currentUser()->canAddTOCSection(section);
        })) << "followed: "
            << section->identifier().toStdString();
        run(1.5);
        // The row hears of the follow as the user's sections change, which may wait for the service.
        EXPECT_TRUE(testsupport::pumpUntil([&] {
            advance(kFrame);
            window->layoutIfNeeded();
            return row->addSectionButton()->isHidden();
        })) << "a followed section offers no add button";
        return section;
    }

    // Picks the result showing the section.
    void pickResult(
        TSQuickSearchSectionPickerViewController& results, const std::shared_ptr<TSSection>& section)
    {
        const auto path = results.indexPathForSection(section);
        ASSERT_FALSE(path.isNull());
        results.didSelectRowAtIndexPath(*results.tableView(), path);
        run(1.5);
    }
};

TEST_F(GuideScreens, OnTheTabletASearchResultIsFollowedFromItsRowAndOpened)
{
    startTabletRoot(platform::Rect(0, 0, 768, 1024));
    padRoot->showSearchWithTerm(QStringLiteral("sci"));
    run(0.5);
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> search;
    for (const auto& view : padRoot->containerView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TSPadSearchAndGuideQuickSearch>(view))
            search = found;
    ASSERT_TRUE(search && search->isPresented());
    const auto results = search->resultsSectionPicker();
    waitForResults(*results);
    const auto followed = followFromAResultsAddButton(*results);
    ASSERT_TRUE(followed) << "no result offers its add button";
    testsupport::renderForLooking(*window, QStringLiteral("guide-search-results-tablet"), 1);
    pickResult(*results, followed);
    ASSERT_TRUE(padRoot->selectedFeed() && padRoot->selectedFeed()->section());
    EXPECT_EQ(padRoot->selectedFeed()->section()->identifier(), followed->identifier());
}

TEST_F(GuideScreens, OnThePhoneASearchResultIsFollowedFromItsRowAndOpened)
{
    showPhoneRoot();
    phoneRoot->showSearchWithTerm(QStringLiteral("sci"));
    run(0.6);
    const auto& presentation = phoneRoot->quickSearch()->quickSearchPresentationController();
    ASSERT_TRUE(presentation && presentation->isPresented());
    const auto results = presentation->resultsSectionPicker();
    ASSERT_TRUE(results);
    waitForResults(*results);
    const auto followed = followFromAResultsAddButton(*results);
    ASSERT_TRUE(followed) << "no result offers its add button";
    testsupport::renderForLooking(*window, QStringLiteral("guide-search-results-phone"), 2);
    pickResult(*results, followed);
    const auto timeline = phoneRoot->topTimelineViewController();
    ASSERT_TRUE(timeline && timeline->selectedFeed() && timeline->selectedFeed()->section());
    EXPECT_EQ(timeline->selectedFeed()->section()->identifier(), followed->identifier());
}

// In the tablet guide's accounts a service the person is not signed in to drills into its sign-in
// screen on the guide's stack, not over the root; the account it brings is the person's and the
// screen leaves the stack with the guide.
TEST_F(GuideScreens, OnTheTabletASignedOutServicesRowDrillsIntoItsSignInInTheGuide)
{
    startTabletRoot(platform::Rect(0, 0, 768, 1024));
    padRoot->searchAndGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
        { QStringLiteral("accounts") }, QString());
    run(1);
    const auto& navigation = padRoot->searchAndGuide()->addMoreNavigationController();
    ASSERT_TRUE(navigation);
    const auto split
        = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(navigation->topViewController());
    ASSERT_TRUE(split);
    const auto detail = split->detailViewController();
    ASSERT_TRUE(detail->sectionList());
    // A service that signs in with a form of its own (a web page would need the web engine).
    const auto tumblr = detail->sectionList()->sectionWithIdentifier(QStringLiteral("tumblr"));
    ASSERT_TRUE(tumblr) << "the accounts offer Tumblr";
    ASSERT_TRUE(TSSectionPickerViewController::isSignedOutServiceSection(tumblr));
    detail->didSelectSection(tumblr);
    run(1);
    const auto signIn
        = std::dynamic_pointer_cast<TSAccountSetupViewController>(navigation->topViewController());
    ASSERT_TRUE(signIn) << "the sign-in is pushed on the guide's stack";
    EXPECT_FALSE(padRoot->presentedViewController());
    EXPECT_EQ(signIn->usageOrigin(), TSAddMoreSplitViewController::kSocialPaneOrigin);
    testsupport::renderForLooking(*window, QStringLiteral("guide-service-sign-in-tablet"), 1);

    auto account
        = TSModelObject::createWithDictionary<TSAccount>(platform::Value(platform::Value::Dictionary {
            { "service", QStringLiteral("tumblr") }, { "userid", QStringLiteral("9") } }));
    ASSERT_TRUE(signIn->delegate());
    signIn->delegate()->accountSetupViewControllerDidFetchAccount(*signIn, account, false, QString(), 0);
    // (The demo service, which never heard of this account, takes it back on the next sync.)
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("tumblr")));
    run(1);
    EXPECT_FALSE(std::dynamic_pointer_cast<TSAccountSetupViewController>(navigation->topViewController()));
}

// "Stories about …" leads every query to the stories that hold it, shown as a section that has them.
TEST_F(GuideScreens, OnTheTabletStoriesAboutAQueryOpenWithTheStoriesThatHoldIt)
{
    startTabletRoot(platform::Rect(0, 0, 1024, 768));
    padRoot->showSearchWithTerm(QStringLiteral("ferry"));
    run(0.5);
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> search;
    for (const auto& view : padRoot->containerView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TSPadSearchAndGuideQuickSearch>(view))
            search = found;
    ASSERT_TRUE(search && search->isPresented());
    const auto results = search->resultsSectionPicker();
    waitForResults(*results);
    std::shared_ptr<TSSection> stories;
    for (std::size_t g = 0; g < results->numberOfGroups(); ++g)
        for (std::int32_t r = 0; r < 8; ++r)
            if (const auto row = results->sectionAtIndexPath(platform::IndexPath::forRow(r, std::int32_t(g)));
                row && row->identifier().startsWith(QLatin1String("flipsearch/article/")))
                stories = row;
    ASSERT_TRUE(stories) << "no row offers the stories about the query";
    // Its row shows: the results' panel is as tall as its rows, not cut off under the first.
    const auto table = results->tableView();
    const platform::Rect row = table->rectForRowAtIndexPath(results->indexPathForSection(stories));
    EXPECT_LE(row.maxY(), static_cast<platform::View*>(table.get())->frame().size.height + 0.5f);
    pickResult(*results, stories);
    const auto feed = padRoot->selectedFeed();
    ASSERT_TRUE(feed);
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return !feed->isLoading() && (feed->failedToLoad() || !feed->items().empty());
    }));
    EXPECT_FALSE(feed->failedToLoad());
    ASSERT_FALSE(feed->items().empty());
    EXPECT_TRUE(feed->items().front()->title().contains(QLatin1String("ferry"), Qt::CaseInsensitive))
        << feed->items().front()->title().toStdString();
}

// A signed-in account's row in the guide's accounts opens the account's lists, fetched from the
// service, with a way to sign out.
TEST_F(GuideScreens, OnTheTabletASignedInAccountsRowOpensItsListsInTheGuide)
{
    startTabletRoot(platform::Rect(0, 0, 768, 1024));
    // Signed in to Twitter on the service, as its page signs in, and in the reader.
    const auto user = TSUser::currentUser();
    httplib::Client http("127.0.0.1", service->port());
    const auto signedIn
        = http.Post(QStringLiteral("/v1/users/loginWithToken/%1").arg(user->userId()).toStdString(),
            httplib::Params { { "service", "twitter" }, { "access_token", "token-of-twitter" } });
    ASSERT_TRUE(signedIn && signedIn->status == 200);
    user->tryAddAccount(
        TSModelObject::createWithDictionary<TSAccount>(platform::Value(platform::Value::Dictionary {
            { "service", QStringLiteral("twitter") }, { "userid", QStringLiteral("9") } })));
    padRoot->searchAndGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
        { QStringLiteral("accounts") }, QString());
    run(1);
    const auto& navigation = padRoot->searchAndGuide()->addMoreNavigationController();
    ASSERT_TRUE(navigation);
    const auto split
        = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(navigation->topViewController());
    ASSERT_TRUE(split);
    const auto detail = split->detailViewController();
    // The accounts' list is the service's answer, which may come later than a second on a busy
    // machine.
    std::shared_ptr<TSSection> twitter;
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        twitter = detail->sectionList()
            ? detail->sectionList()->sectionWithIdentifier(QStringLiteral("twitter"))
            : nullptr;
        return twitter && twitter->subSectionList();
    })) << "the accounts list the signed-in Twitter";
    detail->didSelectSection(twitter);
    run(1);
    const auto lists
        = std::dynamic_pointer_cast<TSSectionPickerViewController>(navigation->topViewController());
    ASSERT_TRUE(lists && lists != detail) << "the account's lists are pushed on the guide's stack";
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return lists->sectionList()
            && lists->sectionList()->allSectionsUsingRecursion(false, false).size() == 3;
    })) << "the lists come from the service";
    run(0.5);
    ASSERT_TRUE(lists->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(lists->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("Sign Out"));
    testsupport::renderForLooking(*window, QStringLiteral("guide-account-lists-tablet"), 1);
}

// A swipe to the right that starts over the guide's list of sections, which scrolls only up and
// down, hides the guide the tablet root shows.
TEST_F(GuideScreens, OnTheTabletASwipeOverTheGuidesListHidesTheGuide)
{
    startTabletRoot(platform::Rect(0, 0, 768, 1024));
    padRoot->searchAndGuide()->showContentGuideWithPreselectedSectionIdentifierPath(
        { QStringLiteral("accounts") }, QString());
    run(1);
    ASSERT_TRUE(padRoot->searchAndGuide()->isContentGuideVisible());
    const auto& navigation = padRoot->searchAndGuide()->addMoreNavigationController();
    ASSERT_TRUE(navigation);
    const auto split
        = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(navigation->topViewController());
    ASSERT_TRUE(split);
    const auto list = split->detailViewController()->tableView();
    ASSERT_TRUE(list && list->window());
    const platform::Rect place = list->convertRectToView(list->bounds(), window.get());
    const platform::Point from(place.minX() + 40, place.midY());
    const auto* touched = window->hitTest(from, nullptr);
    ASSERT_TRUE(touched && touched->isDescendantOfView(list.get())) << "the finger lands on the list";
    testsupport::TouchDriver finger;
    finger.setTouchedWindow(window);
    finger.drag(from, platform::Point(from.x + 160, from.y + 3), 8);
    run(1);
    EXPECT_FALSE(padRoot->searchAndGuide()->isContentGuideVisible()) << "the swipe hid the guide";
}
