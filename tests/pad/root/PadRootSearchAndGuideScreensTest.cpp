// The root with the search and content-guide screens of the guide folder installed, as the reader
// starts it: quick search finds a section and opens it, and the guide's drawer opens a picked one.
#include "PadRootCoreTestSupport.h"

#include "pad/root/TSPadRootPageViews.h"
#include "pad/root/TSPadRootPopovers.h"
#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadRootViewController.h"
#include "pad/root/TSPadSearchAndGuide.h"
#include "pad/root/TSPadSearchAndGuideQuickSearch.h"
#include "pad/root/TSPadSearchAndGuideScreens.h"
#include "pad/root/TSPadSubsectionPickerViewController.h"

#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/TSPreferences.h"
#include "guide/TSAddMoreSplitViewController.h"
#include "guide/TSQuickSearchSectionPickerViewController.h"
#include "guide/TSSearchBar.h"
#include "images/TSImageCache.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "profiles/TSProfileViewController.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSUser.h"

#include <gtest/gtest.h>

using platform::Value;

// Drives a real pad root view controller in a window against a loopback HTTP server, with the
// search and guide screens installed. SetUp builds the world in order: page views, defaults
// pointing at the server, canned replies, the reader's two sections, the screens, then the root
// that uses them. Each test acts through the root or the screens it presents, lets time run, and
// checks which section the root's selected feed ends up on. TearDown closes what is still
// presented, releases the root and its sources, then resets the shared singletons so that no state
// carries into the next test.
class PadRootSearchAndGuideScreensTest : public padrootcore::RootClockTest {
protected:
    void SetUp() override
    {
        // The real table-of-contents pages, whose search bar quick search grows out of.
        TSPadRootPageViews::install();
        RootClockTest::SetUp();
        advance(100);
        TSRegisterItemClasses();
        padrootcore::installItemViews();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        defaults = platform::UserDefaults::standard();
        // The server's port is known only at run time, so the address goes into the user defaults
        // here, before the item source, section manager and root are created. TearDown removes
        // both keys, since a left-over port would point a later test at a server that is gone.
        defaults->setObject("Scheme", Value("http"));
        defaults->setObject("Host", Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        // Feeds come back empty but ended; the section search finds nothing beyond the person's own.
        const auto feed = [](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            const QString sections = QString::fromStdString(req.get_param_value("sections"));
            // Writes one JSON object per line for each requested section. With
            // sections=world,science the body is two lines, each with EOS true and its own
            // sectionID, and no items. An empty parameter gives an empty body, because empty parts
            // are skipped.
            for (const QString& s : sections.split(',', Qt::SkipEmptyParts))
                body += platform::JSON::write(
                            Value::Dictionary { { "type", "metadata" }, { "EOS", true }, { "sectionID", s } }
                                .build())
                            .toStdString()
                    + "\n";
            res.set_content(body, "application/json");
        };
        server.server().Get(R"(/v1/users/updateFeed/.*)", feed);
        server.server().Post(R"(/v1/users/updateFeed/.*)", feed);
        server.server().Get(
            R"(/v1/social/sectionSearch/.*)", [](const httplib::Request&, httplib::Response& res) {
                // An empty object names no section, so a match in quick search has to come from
                // the sections added to the user below.
                res.set_content("{}\n", "application/json");
            });
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        // The order matters: the guide test takes the last of these and expects science.
        TSUser::currentUser()->addTOCSections({ section("world"), section("science") });
        itemSource = TSItemSource::create();
        sectionManager = TSSectionManager::create();
        TSPadSearchAndGuideScreens::install();
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        root = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, baseEnvironment(itemSource, sectionManager));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // The window is created in portrait, 768 by 1024, and turned with a zero duration, so the
        // tests start in landscape without waiting for a rotation animation.
        platform::ViewController::rotateWindow(*window, platform::InterfaceOrientation::LandscapeLeft, 0);
        run(0);
    }
    void TearDown() override
    {
        // The test framework calls TearDown even when SetUp stopped early on a fatal failure, so
        // the root may still be null here.
        if (root) {
            root->searchAndGuide()->removeSearchOverlayAnimated(false);
            root->searchAndGuide()->hideContentGuideAnimated(false);
            root->dismissAllPopoversAnimated(false);
            run(1.0);
        }
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationDidEnterBackgroundNotification);
        window.reset();
        root.reset();
        // Requests are cancelled and events pumped while the item source and section manager still
        // exist, so that whatever the cancelling queues up is handled before they are released.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        sectionManager.reset();
        TSPadSearchAndGuideScreens::uninstall();
        TSPadRootScreens::setShared(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        padrootcore::uninstallItemViews();
        for (const char* key : { "Scheme", "Host" })
            defaults->removeObjectForKey(key);
        RootClockTest::TearDown();
        TSPadRootPageViews::uninstall();
    }

    // Declared first, so it is destroyed last, after the other members.
    testsupport::LoopbackServer server;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSPadRootViewController> root;
};

TEST_F(PadRootSearchAndGuideScreensTest, QuickSearchFindsTheReadersSectionAndOpensIt)
{
    root->showSearchWithTerm(QStringLiteral("wor"));
    run(1.0);
    // The overlay lies over the page area.
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> overlay;
    // The overlay is found by its type among the container's subviews, which also shows that the
    // installed quick search was used. If none matches, the pointer stays null and the assertion
    // below ends the test.
    for (const auto& view : root->containerView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TSPadSearchAndGuideQuickSearch>(view))
            overlay = found;
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->isPresented());
    const auto results = overlay->resultsSectionPicker();
    ASSERT_TRUE(results);
    // Results may arrive some time after the overlay appears, so this polls until the section is
    // listed, with a limit of 10. Once it passes, the lookup on the next line has a section to
    // hand over.
    ASSERT_TRUE(testsupport::pumpUntil(
        [&] { return results->sectionWithIdentifier(QStringLiteral("world")) != nullptr; }, 10));
    results->didSelectSection(results->sectionWithIdentifier(QStringLiteral("world")));
    run(1.0);
    EXPECT_FALSE(overlay->isPresented());
    // Both pointers are asserted first because the next line dereferences them.
    ASSERT_TRUE(root->selectedFeed() && root->selectedFeed()->section());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("world"));
}

// Searching again within the hour shows the last query, selected, so that what is typed next
// replaces it instead of being added to its end.
TEST_F(PadRootSearchAndGuideScreensTest, ASecondSearchTypedOverTheKeptQueryReplacesIt)
{
    root->showSearchWithTerm(QStringLiteral("wor"));
    run(1.0);
    std::shared_ptr<TSPadSearchAndGuideQuickSearch> search;
    for (const auto& view : root->containerView()->subviews())
        if (auto found = std::dynamic_pointer_cast<TSPadSearchAndGuideQuickSearch>(view))
            search = found;
    ASSERT_TRUE(search && search->isPresented());
    // The pointer to the overlay is kept across the removal, and the test goes on to expect the
    // same object to be presented again.
    root->searchAndGuide()->removeSearchOverlayAnimated(false);
    run(1.0);
    ASSERT_FALSE(search->isPresented());

    // No term is passed this time, so the text expected in the field can only be the query kept
    // from the first search.
    root->searchAndGuide()->presentQuickSearch();
    run(1.0);
    ASSERT_TRUE(search->isPresented());
    const auto field = search->searchBar()->searchTextField();
    EXPECT_EQ(field->text(), QStringLiteral("wor"));
    ASSERT_TRUE(field->isFirstResponder());
    // Text is inserted at the selection. With all of "wor" selected the result is "sci"; with only
    // a caret at the end it would be "worsci".
    field->insertText(QStringLiteral("sci"));
    EXPECT_EQ(field->text(), QStringLiteral("sci"));
}

TEST_F(PadRootSearchAndGuideScreensTest, TheGuideOpensInItsDrawerAndASectionPickedThereOpens)
{
    root->toggleContentGuide();
    run(0.5);
    ASSERT_TRUE(root->isContentGuideVisible());
    // The cast fails, and the assertion after it ends the test, if the drawer holds any other kind
    // of controller.
    auto split = std::dynamic_pointer_cast<TSAddMoreSplitViewController>(
        root->searchAndGuide()->addMoreRootViewController()->viewController());
    ASSERT_TRUE(split);
    // The guide opens on the profile row: the person's profile screen, whose picks open here.
    const auto profile = split->profileViewController();
    ASSERT_TRUE(profile);
    const auto science = TSUser::currentUser()->tocSections().back();
    ASSERT_EQ(science->identifier(), QStringLiteral("science"));
    // Calls the profile screen's pick handler directly instead of simulating a tap on the grid.
    // The pick has to do two things, checked below: close the drawer and open the section.
    profile->contentsGridDidPickSection(science);
    run(1.0);
    EXPECT_FALSE(root->isContentGuideVisible());
    ASSERT_TRUE(root->selectedFeed() && root->selectedFeed()->section());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("science"));
}

// A section page's title button drops the guide's picker of the section's sub-sections; a pick there
// opens that sub-section, and the showing is counted.
TEST_F(PadRootSearchAndGuideScreensTest, TheSubSectionPopoverListsTheSectionsSubSectionsAndOpensAPick)
{
    // Set up before the feed is shown, so that events from the whole flow are recorded; the
    // recording ends with the test's scope.
    testsupport::ScopedRecordingUsage usage;
    auto feed = itemSource->feedForSection(section("world"));
    root->showFeed(feed);
    run(1.0);
    // The service marks the groups the sidebar shows.
    auto list = std::make_shared<TSSectionGroupList>();
    // Builds one group, Regions, with two sub-sections. The remoteid values are what the sections
    // are later looked up by, so "world/rivers" here must match the identifier used in the pick.
    list->addGroup(TSSectionGroup::groupWithSectionsFromDict(Value::Dictionary {
        { "title", QStringLiteral("Regions") },
        { "renderHints",
            Value::Array { Value::Dictionary { { "type", QStringLiteral("sidebar") } }.build() }.build() },
        { "sections",
            Value::Array { Value::Dictionary { { "remoteid", QStringLiteral("world/rivers") },
                               { "title", QStringLiteral("Rivers") } }
                               .build(),
                Value::Dictionary {
                    { "remoteid", QStringLiteral("world/coasts") }, { "title", QStringLiteral("Coasts") } }
                    .build() }
                .build() } }.build()));
    // The list has to be on the feed before the title button is tapped, as the picker is expected
    // to show this very object: the check below compares pointers, not contents.
    feed->setSidebarSectionGroupList(list);
    root->popovers()->titleButtonTapped(feed, root->view());
    run(0.5);
    const auto navigation = root->popovers()->sidebarNavigationController();
    ASSERT_TRUE(navigation);
    auto picker
        = std::dynamic_pointer_cast<TSPadSubsectionPickerViewController>(navigation->topViewController());
    ASSERT_TRUE(picker) << "the guide's picker, not a stand-in";
    EXPECT_EQ(picker->sectionList(), list);
    picker->didSelectSection(picker->sectionWithIdentifier(QStringLiteral("world/rivers")));
    run(1.0);
    ASSERT_TRUE(root->selectedFeed() && root->selectedFeed()->section());
    EXPECT_EQ(root->selectedFeed()->section()->identifier(), QStringLiteral("world/rivers"));
    root->dismissAllPopoversAnimated(false);
    run(1.0);
    // Looks at the last navigation event recorded. If there is none, the failure message lists the
    // identifiers of the events that were recorded.
    const auto event = usage.service->last<TSUsageEventV1>(QStringLiteral("navigation"));
    ASSERT_TRUE(event) << usage.service->identifiers().join(' ').toStdString();
    EXPECT_EQ(
        event->interactionDataValueForKey(QStringLiteral("type")).toString(), QStringLiteral("fssSelected"));
}
