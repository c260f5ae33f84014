/*
 * Drives the phone's first-launch screen, a cover followed by pages of interest tiles in a flip
 * view, and checks selection, service sign-in, the sections that result, page turns and the usage
 * they log. open() places the controller's view inside a host that records requests for sign-in
 * and sign-up instead of presenting anything. Tests then tap tiles through the page's own handler,
 * and signIn() plays the end of a service sign-in. The hidden-page state, the screen reader and
 * the alerts are shared between tests, so the fixture resets them on both sides or clears them at
 * the end.
 */
#include "guide/GuideTestSupport.h"

#include "foundation/TSRootActions.h"
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "guide/TSFirstLaunchCoverPage.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"

#include "flip/TSFlipViewController.h"
#include "model/TSFeed.h"
#include "model/TSModelObject.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageStringsV2.h"

#include "platform/device/ScreenReader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/RecordingUsage.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

namespace {

using Controller = TSNanoFirstLaunchViewController;

// Builds a tile in the dictionary form that the controller takes. The remoteid decides whether it
// is treated as a service, such as "twitter", or as an ordinary section.
platform::Value firstLaunchTile(const QString& remoteid, const QString& title)
{
    return platform::Value::Dictionary {
        { "remoteid", remoteid }, { "title", title }, { "selectedBackgroundColor", QStringLiteral("336699") }
    }.build();
}

// What the root answers of the first-launch screen's requests, recorded.
class FirstLaunchHost : public platform::ViewController {
public:
    // Each handler only notes its string argument. No sign-in screen comes up, so a test has to
    // complete the sign-in itself.
    FirstLaunchHost()
    {
        handle(kTSPresentFirstLaunchAccountSetupForServiceName,
            [this](QString name) { serviceSignIns << name; });
        handle(kTSPresentTessaryAccountLoginViewWithContextString, [this](QString c) { logins << c; });
        handle(kTSPresentTessaryAccountSetupViewWithContextString, [this](QString c) { signUps << c; });
    }
    QStringList serviceSignIns;
    QStringList logins;
    QStringList signUps;
};

// Counts the flip callbacks and hands out the same view each time, so a test can compare that view
// by identity.
class FakeCoverPage : public TSFirstLaunchCoverPage {
public:
    std::shared_ptr<platform::View> coverView() override { return view; }
    void willBeginFlipping() override { ++willBegin; }
    // Counts only the turns that end with the cover on top; those that end on another page leave
    // the number as it is.
    void didEndFlippingOnTop(bool onTop) override { restedOnTop += onTop ? 1 : 0; }
    std::shared_ptr<platform::View> view = platform::View::create(platform::Rect());
    int willBegin = 0;
    int restedOnTop = 0;
};

class NanoFirstLaunchTest : public guidetest::GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        setPhone(true);
        // The hidden page belongs to the controller class, not to one controller. Without this
        // reset, a test that uncovered it would give later tests a third page.
        Controller::resetHiddenPageForTesting();
        platform::ScreenReader::resetForTesting();
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        // The window is let go first, before the host and the controller whose views it shows.
        window.reset();
        host.reset();
        controller.reset();
        Controller::resetHiddenPageForTesting();
        platform::ScreenReader::resetForTesting();
        GuideTest::TearDown();
    }

    // The screen on a 320×568 phone, with these tiles offered (the shipped ones without).
    void open(std::vector<platform::Value> tiles)
    {
        controller = std::make_shared<Controller>();
        // Tiles, item source and cover maker are handed over before view() is first asked for, so
        // they are in place when the screen is built.
        controller->setFirstLaunchSectionDicts(std::move(tiles));
        controller->setItemSource(itemSource);
        controller->setCoverPageMaker([this](Controller&) { return cover; });
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        controller->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(controller->view());
        controller->flipViewController()->view()->setFrame(controller->view()->bounds());
        controller->viewWillAppear(false);
        controller->viewDidAppear(false);
        advance(0.1);
        // The interest pages are made together, when the flip engine first asks for one.
        controller->viewForIndex(Controller::firstCategoryPickerPageIndex());
    }
    // Counts interest pages from zero, without the cover, so page(0) is flip index 1. A page that
    // does not exist throws from at() instead of reading past the end.
    TSFirstLaunchCategoryPickerView& page(std::size_t i) { return *controller->categoryPickerViews().at(i); }
    TSFirstLaunchCategoryButton& tile(std::size_t pageIndex, std::size_t i)
    {
        return *page(pageIndex).buttons().at(i);
    }
    // Goes straight to the page's handler, so a tile can be tapped while another page is showing.
    void tap(std::size_t pageIndex, std::size_t i)
    {
        page(pageIndex).categoryButtonTapped(tile(pageIndex, i));
    }
    // Turns one page at a time and waits for each turn to finish before reading the index again.
    // The target must be a page the screen has, since the loops end only on reaching it.
    void flipTo(std::int32_t index)
    {
        auto flip = controller->flipViewController();
        while (flip->selectedIndex() < index) {
            flip->flipToNextView();
            advance(1.0);
        }
        while (flip->selectedIndex() > index) {
            flip->flipToPreviousView();
            advance(1.0);
        }
    }
    // The account is added first, so that it already exists when the controller is told of the
    // login.
    void signIn(const QString& service)
    {
        TSUser::currentUser()->tryAddAccount(account(service, QStringLiteral("7")));
        controller->didLoginToServiceName(service);
    }
    static QStringList identifiers(const Controller::SectionList& sections)
    {
        QStringList out;
        for (const auto& s : sections)
            out << s->identifier();
        return out;
    }

    std::shared_ptr<TSItemSource> itemSource = TSItemSource::create();
    std::shared_ptr<FirstLaunchHost> host = std::make_shared<FirstLaunchHost>();
    std::shared_ptr<FakeCoverPage> cover = std::make_shared<FakeCoverPage>();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<Controller> controller;
};

// Makes ordinary sections only: a count of 2 gives "topic/t0" and "topic/t1".
std::vector<platform::Value> numberedTiles(int count)
{
    std::vector<platform::Value> tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back(
            firstLaunchTile(QStringLiteral("topic/t%1").arg(i), QStringLiteral("Topic %1").arg(i)));
    return tiles;
}

TEST_F(NanoFirstLaunchTest, ACoverAndTwoPagesOfNineTilesTheLastWithDone)
{
    // Twelve tiles fill the first page with nine and leave three for the second. With the cover
    // that makes flip indexes 0, 1 and 2.
    open(numberedTiles(12));
    auto flip = controller->flipViewController();
    EXPECT_EQ(controller->visibleIndexesForFlipViewController(*flip), (TSFlipIndexSet { 0, 1, 2 }));
    EXPECT_EQ(controller->identifierForViewAtIndex(0), Controller::kCoverViewIdentifier);
    EXPECT_EQ(controller->identifierForViewAtIndex(2), Controller::kCategoryPickerViewIdentifier);
    EXPECT_EQ(controller->viewForIndex(0), cover->view);
    ASSERT_EQ(controller->categoryPickerViews().size(), 2u);
    EXPECT_EQ(page(0).buttons().size(), 9u);
    EXPECT_EQ(page(1).buttons().size(), 3u);
    EXPECT_FALSE(page(0).showDoneButton());
    EXPECT_TRUE(page(1).showDoneButton());
    EXPECT_EQ(page(1).getStartedLabel()->text(), TSLocString(QStringLiteral("FIRST_LAUNCH_PICK")));
    // Nothing picked: Done is off until something is, and off again when the last pick goes.
    ASSERT_TRUE(page(1).doneButton());
    EXPECT_FALSE(page(1).doneButton()->isEnabled());
    // The tap is on the first page but Done sits on the last one, so the button follows the picks
    // of the whole screen.
    tap(0, 4);
    EXPECT_TRUE(page(1).doneButton()->isEnabled());
    tap(0, 4);
    EXPECT_FALSE(page(1).doneButton()->isEnabled());

    flipTo(1);
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-first-launch-picker"), 2);
    flipTo(2);
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-first-launch-last-page"), 2);
}

TEST_F(NanoFirstLaunchTest, APageStartingPastTheOfferedTilesIsEmpty)
{
    open(numberedTiles(5));
    EXPECT_EQ(controller->interestSectionDictsForViewAtPickerIndex(0).size(), 5u);
    // The second page would start at tile 9, beyond the five offered. It gets an empty list, and
    // the page itself still exists.
    EXPECT_TRUE(controller->interestSectionDictsForViewAtPickerIndex(1).empty());
    EXPECT_TRUE(page(1).buttons().empty());
}

TEST_F(NanoFirstLaunchTest, AServiceTileAsksForItsSignInAndIsSelectedOnceSignedIn)
{
    open({ firstLaunchTile(QStringLiteral("twitter"), QStringLiteral("Twitter")),
        firstLaunchTile(QStringLiteral("topic/a"), QStringLiteral("A")) });
    tap(0, 0);
    EXPECT_EQ(host->serviceSignIns, QStringList { QStringLiteral("twitter") });
    // The tap only asks for the sign-in. The tile stays unselected until the login is reported, so
    // a sign-in that is given up leaves no false pick.
    EXPECT_FALSE(tile(0, 0).isSelected());
    signIn(QStringLiteral("twitter"));
    EXPECT_TRUE(tile(0, 0).isSelected());
    // A service no page has: nothing is selected.
    testsupport::ExpectAssertions none;
    // No tile here stands for this service, so the one selection made before is left as it was.
    controller->didLoginToServiceName(QStringLiteral("flickr"));
    EXPECT_TRUE(page(0).selectedCategoryDicts().size() == 1);

    // Taken back at once: the account signed in on this screen goes with it.
    tap(0, 0);
    // The account came after the screen was opened, so taking the pick back removes it without a
    // question.
    EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

// An account from before the first launch is not dropped by a tap: the person is asked, and only
// "Sign Out" removes it.
TEST_F(NanoFirstLaunchTest, TakingBackAServiceSignedInBeforeAsksFirst)
{
    // Added before open(), unlike in the test above. That order is what makes the screen ask
    // before removing the account.
    TSUser::currentUser()->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("3")));
    open({ firstLaunchTile(QStringLiteral("twitter"), QStringLiteral("Twitter")) });
    ASSERT_TRUE(tile(0, 0).isSelected()) << "a signed-in service's tile starts selected";

    tap(0, 0);
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), QStringLiteral("Sign out of Twitter?"));
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    alerts[0]->tapButtonAtIndex(alerts[0]->cancelButtonIndex());
    // Lets the alert finish closing before the account is looked at.
    advance(0.5);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter"))) << "Keep Account keeps it";
    EXPECT_TRUE(host->serviceSignIns.isEmpty());

    // Picked again: signed in already, so no sign-in; taken back and confirmed, the account goes.
    tap(0, 0);
    // The first tap had cleared the tile even though the account was kept, so this tap selects it
    // again.
    EXPECT_TRUE(tile(0, 0).isSelected());
    EXPECT_TRUE(host->serviceSignIns.isEmpty());
    tap(0, 0);
    alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The first button other than cancel is the one that confirms the sign-out.
    alerts[0]->tapButtonAtIndex(alerts[0]->firstOtherButtonIndex());
    advance(0.5);
    EXPECT_FALSE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
}

TEST_F(NanoFirstLaunchTest, TwoOrdinarySectionsComeBeforeTheServices)
{
    open({ firstLaunchTile(QStringLiteral("topic/a"), QStringLiteral("A")),
        firstLaunchTile(QStringLiteral("topic/b"), QStringLiteral("B")),
        firstLaunchTile(QStringLiteral("topic/c"), QStringLiteral("C")),
        firstLaunchTile(QStringLiteral("twitter"), QStringLiteral("Twitter")),
        firstLaunchTile(QStringLiteral("facebook"), QStringLiteral("Facebook")),
        firstLaunchTile(QStringLiteral("tessary/topic%2Fnews"), QStringLiteral("News")) });
    // One default, the news section, is also offered as a tile; the other is not. The last part of
    // this test depends on that overlap.
    const QStringList defaults = identifiers(controller->defaultSections());
    ASSERT_EQ(defaults,
        (QStringList { QStringLiteral("tessary/topic%2Fnews"), QStringLiteral("tessary/editors%2Fpicks") }));

    for (std::size_t i : { 0, 1, 2 })
        tap(0, i);
    // Signing in selects the service's tile, so the picks are now a, b, c, twitter and facebook in
    // that order.
    signIn(QStringLiteral("twitter"));
    signIn(QStringLiteral("facebook"));
    // The services move up behind the first two ordinary picks: a, b, twitter, facebook, then c,
    // with the defaults at the end.
    EXPECT_EQ(identifiers(controller->allSectionsToAdd()),
        (QStringList { QStringLiteral("topic/a"), QStringLiteral("topic/b"), QStringLiteral("twitter"),
            QStringLiteral("facebook"), QStringLiteral("topic/c"), QStringLiteral("tessary/topic%2Fnews"),
            QStringLiteral("tessary/editors%2Fpicks") }));

    // With two ordinary sections or fewer (the pick being a default), the services keep their places.
    for (std::size_t i : { 0, 1, 2 })
        tap(0, i);
    tap(0, 5);
    // The picks are now twitter, facebook and news. One ordinary section is too few to move ahead
    // of the services, and news appears once although it is both a pick and a default.
    EXPECT_EQ(identifiers(controller->allSectionsToAdd()),
        (QStringList { QStringLiteral("twitter"), QStringLiteral("facebook"),
            QStringLiteral("tessary/topic%2Fnews"), QStringLiteral("tessary/editors%2Fpicks") }));
}

TEST_F(NanoFirstLaunchTest, DoneLoadsTheCoverStoriesAndTheFirstTwoSectionsThenAsksForTheSignUp)
{
    open(numberedTiles(4));
    for (std::size_t i : { 0, 1, 2, 3 })
        tap(0, i);
    // Four tiles leave the second page empty, but as the last page it still carries Done.
    page(1).doneButtonTapped();
    EXPECT_TRUE(controller->usageCategoryPickerExitWasSuccessful());
    EXPECT_EQ(host->signUps, QStringList { QStringLiteral("getStarted") });
    ASSERT_GE(controller->sectionsToAdd().size(), 4u);
    // The picks come first, in the order in which they were tapped.
    EXPECT_EQ(controller->sectionsToAdd()[0]->identifier(), QStringLiteral("topic/t0"));
    // The cover stories' feed and the first two sections' feeds are asked for, no other.
    auto cover = TSSectionManager::defaultManager()->coverStoriesSection();
    // This local cover is the cover stories section and hides the fixture's fake cover page of the
    // same name.
    EXPECT_TRUE(itemSource->feedForSection(cover)->isLoading());
    EXPECT_TRUE(itemSource->feedForSection(controller->sectionsToAdd()[1])->isLoading());
    // Indexes 1 and 2 lie on either side of the limit: the second section's feed is loading and
    // the third's is not.
    EXPECT_FALSE(itemSource->feedForSection(controller->sectionsToAdd()[2])->isLoading());

    controller->didTapSignInButton();
    EXPECT_EQ(host->logins, QStringList { QStringLiteral("getStarted") });
}

TEST_F(NanoFirstLaunchTest, TurningBetweenCoverAndInterestsLogsTheirExitsAndEnters)
{
    testsupport::ScopedRecordingUsage usage;
    open(numberedTiles(12));
    // Drops what opening the screen logged, so the comparisons below see the page turns alone.
    usage.service->events.clear();
    flipTo(1);
    EXPECT_EQ(usage.service->identifiers(),
        (QStringList {
            QStringLiteral("firstLaunchCoverExit"), QStringLiteral("firstLaunchCategorySelectorEnter") }));
    EXPECT_EQ(cover->willBegin, 1);
    usage.service->events.clear();
    flipTo(2);
    EXPECT_TRUE(usage.service->identifiers().isEmpty()) << "a turn between interest pages logs nothing";
    // Going back from index 2 takes two turns, yet there is one exit and one enter, because the
    // turn between the interest pages logs nothing.
    flipTo(0);
    EXPECT_EQ(usage.service->identifiers(),
        (QStringList {
            QStringLiteral("firstLaunchCategorySelectorExit"), QStringLiteral("firstLaunchCoverEnter") }));
    EXPECT_GE(cover->restedOnTop, 1);
    const auto exit = usage.service->last<TSUsageEventV2>(QStringLiteral("firstLaunchCategorySelectorExit"));
    ASSERT_TRUE(exit);
    // The person left the interests without tapping Done, so the exit is logged as unsuccessful.
    EXPECT_FALSE(exit->eventDataValueForKey(TSUsageV2::Success).toBool());
    const auto announcements = platform::ScreenReader::shared().announcements();
    ASSERT_GE(announcements.size(), 2u);
    EXPECT_EQ(announcements[0], TSLocString(QStringLiteral("FIRST_LAUNCH_PICK")));
    EXPECT_EQ(announcements[1], QStringLiteral("Page 1"));
}

TEST_F(NanoFirstLaunchTest, WithAScreenReaderATapBesideTheTilesTurnsThePage)
{
    open(numberedTiles(12));
    controller->handleTap();
    advance(1.0);
    EXPECT_EQ(controller->flipViewController()->selectedIndex(), 0) << "no screen reader, no turn";
    // The same call now turns the page, so the screen reader's state is looked up at the time of
    // the tap.
    platform::ScreenReader::shared().setRunning(true);
    controller->handleTap();
    advance(1.0);
    EXPECT_EQ(controller->flipViewController()->selectedIndex(), 1);
}

TEST_F(NanoFirstLaunchTest, TheHiddenPatternAddsAThirdPageOnce)
{
    // Eighteen tiles fill both pages, so the second one has the tile at index 8 that the pattern
    // needs.
    open(numberedTiles(18));
    for (std::size_t i : { 1, 3, 5, 6, 7 })
        tap(1, i);
    EXPECT_EQ(Controller::numberOfCategoryPickerViews(), 2u);
    // The five tiles picked before were not enough. This sixth one completes the set 1, 3, 5, 6,
    // 7, 8 and adds the page at once.
    tap(1, 8);
    ASSERT_EQ(Controller::numberOfCategoryPickerViews(), 3u);
    ASSERT_EQ(controller->categoryPickerViews().size(), 3u);
    EXPECT_TRUE(page(1).showDoneButton()) << "the second page keeps its Done";
    EXPECT_TRUE(page(2).showDoneButton());
    // Pages made earlier are told the new total as well, so what they know of the page count stays
    // right.
    EXPECT_EQ(page(0).totalPageCount(), 3u);
    EXPECT_EQ(page(2).buttonDicts().size(), 9u);
    // Taking the last tile back and picking it again completes the pattern a second time, and the
    // count must stay at three.
    tap(1, 8);
    tap(1, 8);
    EXPECT_EQ(controller->categoryPickerViews().size(), 3u);
    advance(0.1);
    // Four indexes: the cover and three interest pages. The flip view is asked after advance() has
    // let the change settle.
    EXPECT_EQ(controller->visibleIndexesForFlipViewController(*controller->flipViewController()).size(), 4u);
}

} // namespace
