/*
 * Runs the phone's root view controller in a 320 by 568 window and takes it through the first
 * launch and the content guide, calling controller methods where a finger would tap. SetUp clears
 * the stored state, points the feeds at a loopback server and chooses the starting state from the
 * test's name before start() builds the window and root. Tests then act, call step() to let
 * animations and events run, and look at the navigation stack. TearDown lets go of the window and
 * root before it resets the shared objects, which would otherwise carry over into the next test.
 */
#include "phone/shell/TSNanoFirstLaunchCoverPage.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoOwnAccountScreens.h"
#include "phone/shell/TSNanoRootAccounts.h"
#include "phone/shell/TSNanoRootContentGuide.h"
#include "phone/shell/TSNanoRootQuickSearch.h"
#include "phone/shell/TSNanoRootTOC.h"
#include "phone/shell/TSNanoRootViewController.h"

#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "app/TSHistoryController.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "guide/TSContentGuideDataSource.h"
#include "guide/TSContentGuideEditionPickerViewController.h"
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "guide/TSSearchBar.h"
#include "images/TSImageCache.h"
#include "model/TSFeed.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "notifications/TSHintManager.h"
#include "notifications/TSHintPresentationController.h"
#include "phone/guide/TSNanoContentGuideViewController.h"
#include "phone/guide/TSNanoFeaturedPickerViewController.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/guide/TSNanoPickerScreenViewController.h"
#include "phone/shell/TSNanoTOCViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "profiles/TSProfileViewController.h"
#include "toc/TSCoverView.h"
#include "toc/TSTOCView.h"
#include "ui/TSHinting.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include <QtCore/QFileInfo>

#include "support/ExpectAssertions.h"
#include "support/LoopbackServer.h"
#include "support/Pump.h"
#include "support/RecordingUsage.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The guide's screens in the phone root as the application makes it: a person opening the reader for
// the first time (a fresh user, the first launch not done), or one who set it up and opens the content
// guide; a loopback service answers the feeds.
class NanoRootGuideTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        advance(100);
        // The user, the stores and the preferences folder are cleared before the preferences
        // object is made again, so that it cannot pick up what an earlier test left behind.
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        QDir(platform::Paths::preferences()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::resetSharedInstanceForTesting();
        TSRegisterItemClasses();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSNanoFirstLaunchViewController::resetHiddenPageForTesting();
        auto defaults = platform::UserDefaults::standard();
        // The port is known only at run time, so the address is written into the defaults here,
        // ahead of start(), which builds the root that makes the requests.
        defaults->setObject("Scheme", platform::Value("http"));
        defaults->setObject("Host", platform::Value(QStringLiteral("127.0.0.1:%1").arg(server.port())));
        server.server().Get(
            R"(/v1/users/updateFeed/.*)", [this](const httplib::Request& req, httplib::Response& res) {
                // The server calls this handler on a thread of its own while the test reads the
                // list, hence the lock. The sections come joined by commas: "a,b" adds two
                // entries. The answer has an empty body, so no items arrive.
                std::lock_guard lock(mutex);
                asked << QString::fromStdString(req.get_param_value("sections")).split(',');
                res.set_content("", "application/json");
            });
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        // The same size as the window in start(), so layout by screen and layout by window agree.
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
        itemSource = TSItemSource::create();
        // The environment is filled in before start() hands it to the root. The fixture keeps its
        // own pointer too, and gives it up in TearDown.
        environment.itemSource = itemSource;
        // Answers that the address was opened without opening one, and the banner below is
        // swallowed, so a test never leaves the process.
        environment.openURL = [](const platform::URL&) { return true; };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        // The test's own name, without the fixture's, decides the starting state: with "Guide" in
        // it the person is already set up, without it the first launch is still to do. The match
        // minds case, so renaming a test can change what it starts from.
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (QByteArray(test).contains("Guide"))
            setUpReader();
        start();
    }
    // Someone who finished the first launch, with sections of their own and the shipped guide.
    void setUpReader()
    {
        // Everything here has to be in place before start(), because the root chooses between
        // first launch and contents as it starts.
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        TSUser::currentUser()->addTOCSections({ TSSection::sectionWithIdentifier("lakes", "Lakes") });
        // QFile::copy does not overwrite, so a guide left by an earlier test is removed first; the
        // folder may not exist yet either.
        QFile::remove(TSSectionManager::allSectionsFilePath());
        QDir().mkpath(QFileInfo(TSSectionManager::allSectionsFilePath()).absolutePath());
        // The environment variable TESSARY_RESOURCES has to name the folder that holds
        // contentGuide.json, or the set-up fails here.
        ASSERT_TRUE(QFile::copy(
            QString::fromLocal8Bit(qgetenv("TESSARY_RESOURCES")) + QStringLiteral("/contentGuide.json"),
            TSSectionManager::allSectionsFilePath()));
        // The file was copied in rather than fetched, so the news of its change is posted by hand.
        platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateNotification);
    }
    // Kept apart from SetUp so that a test can drop the window and root, change the user or
    // preferences, and start again with the same environment.
    void start()
    {
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        root = TSRootViewController::create<TSNanoRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Thirty frames for the root to settle before a test looks at it.
        step(0.5);
    }

    void TearDown() override
    {
        // The window goes first, as it holds the root as its root view controller; the fixture's
        // own pointer follows.
        window.reset();
        root.reset();
        // Requests still under way are cancelled and the events then pumped, so that what they
        // leave queued is dealt with while the item source and the shared objects still exist.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        // These objects belong to the process, not to the fixture, so each is reset by hand.
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::UserDefaults::resetSharedStoresForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        TSNanoFirstLaunchViewController::resetHiddenPageForTesting();
        FrameClockTest::TearDown();
    }

    // Cuts the time into frames of a sixtieth of a second and pumps events before each, so that
    // queued work and animation advance together. step(0.5) gives 30 frames.
    void step(double seconds)
    {
        // Repeated subtraction leaves a rounding rest; the small bound keeps a rest just above
        // zero from adding a frame.
        for (; seconds > 1e-9; seconds -= 1.0 / 60) {
            testsupport::pumpEvents();
            advance(1.0 / 60);
        }
        // Once more after the last frame, for the events that frame queued.
        testsupport::pumpEvents();
    }
    // Returns a copy made under the lock, so the caller can search it while the server goes on
    // adding.
    QStringList sectionsAsked()
    {
        std::lock_guard lock(mutex);
        return asked;
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    // Sections from all feed requests so far, in order of arrival and with repeats.
    QStringList asked;
    std::shared_ptr<TSItemSource> itemSource;
    // SetUp replaces the item source, the URL opener and the banner; the rest stays standard.
    TSRootEnvironment environment = TSRootEnvironment::standard();
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoRootViewController> root;
};

TEST_F(NanoRootGuideTest, ThePersonPicksTopicsAndDoneOpensTheirContents)
{
    // Made before the first action and kept to the end of the test, so the activation event
    // checked near the end is caught.
    testsupport::ScopedRecordingUsage usage;
    auto nav = root->nanoNavigationController();
    ASSERT_EQ(nav->stack().size(), 1u);
    auto screen = root->firstLaunchViewController();
    ASSERT_TRUE(screen) << "the first launch is the bottom of the stack";
    EXPECT_FALSE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    // Page 0 is the covers layer's cover, in its first-launch form.
    auto cover = std::dynamic_pointer_cast<TSNanoFirstLaunchCoverPage>(screen->coverPage());
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->cover()->showFirstLaunch());
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-first-launch-cover"), 2);

    // The arrow key turns to the interests, as on any page of the phone.
    root->flipToNextPage();
    // Time for the page to finish turning from 0 to 1.
    step(1.0);
    ASSERT_EQ(screen->flipViewController()->selectedIndex(), 1);
    ASSERT_FALSE(screen->categoryPickerViews().empty());
    auto& page = *screen->categoryPickerViews().front();
    // The taps below use the buttons at 1 and 3, so at least four are needed.
    ASSERT_GE(page.buttons().size(), 4u);
    // News comes picked; two more are picked.
    EXPECT_TRUE(page.buttons()[0]->isSelected());
    // With button 0 already selected, tapping 1 and 3 makes the three picks expected below.
    for (std::size_t i : { 1, 3 })
        page.categoryButtonTapped(*page.buttons()[i]);
    step(0.5);
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-first-launch-picked"), 2);
    // Taken now, because the screen leaves the stack after sign-up and the picks are compared with
    // the contents at the end.
    const auto picked = screen->allPickedSections();
    ASSERT_EQ(picked.size(), 3u);

    // Done asks for an account: the sign-up form, filled in and sent, creates it on the service.
    server.server().Post(R"(/v1/tessary/create/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"success":true,"userid":5151,"myServices":[{"service":"tessary","userid":"5151",
            "screenname":"bea","name":"Bea Example","isNew":true}]})",
            "application/json");
    });
    // Done is pressed on the last picker page, though the picks were made on the first.
    screen->categoryPickerViews().back()->doneButtonTapped();
    step(0.5);
    const auto form = root->accounts()->ownAccountScreens().setupForm();
    ASSERT_TRUE(form) << "Done shows no sign-up";
    // The form is not presented itself but is the first child of the controller that is.
    EXPECT_EQ(root->presentedViewController()->childViewControllers().front().get(),
        static_cast<platform::ViewController*>(form.get()));
    // Showing the form does not end the first launch; the flag turns only once the account has
    // been made.
    EXPECT_FALSE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    for (const auto& [cell, text] : { std::pair { form->fullNameCell(), QStringLiteral("Bea Example") },
             std::pair { form->emailCell(), QStringLiteral("bea@example.org") },
             std::pair { form->passwordCell(), QStringLiteral("a-secret") } }) {
        // The text is set from code, so the editing event that typing would cause is sent after it
        // for each field.
        cell->textField()->setText(text);
        cell->textField()->sendActionsForControlEvents(platform::ControlEventEditingChanged);
    }
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-first-launch-sign-up"), 2);
    form->saveButtonPressed();
    // The answer crosses a real socket while the screens move by frames, so each try also runs six
    // frames. The wait ends when the root no longer holds a sign-up form.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        step(0.1);
        return !root->accounts()->ownAccountScreens().setupForm();
    }));
    step(0.5);
    EXPECT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    ASSERT_TRUE(TSUser::currentUser()->tessaryAccount());
    EXPECT_FALSE(root->firstLaunchViewController());
    ASSERT_EQ(nav->stack().size(), 1u) << "the first-launch screen left the stack";
    EXPECT_EQ(nav->top(), root->toc()->contentsViewController());
    const auto sections = TSUser::currentUser()->tocSections();
    // There may be more sections than the three picked, but the picks have to come first and in
    // the order they were made.
    ASSERT_GE(sections.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sections[i]->identifier(), picked[i]->identifier());
    EXPECT_TRUE(usage.service->identifiers().contains(QStringLiteral("firstLaunchActivated")));
    // The service reads the identifiers as sent, their escapes undone. The contents ask for their
    // sections in more than one request, in no set order: each picked one is waited for.
    const auto wasAsked = [&](std::size_t i) {
        // An identifier with "topic%2Fscience" in it is looked for as "topic/science", since the
        // server hands over its parameters decoded.
        return sectionsAsked().contains(QUrl::fromPercentEncoding(picked[i]->identifier().toUtf8()));
    };
    // The condition names the first two picks. Should the wait run out, the sections that did
    // arrive are printed.
    EXPECT_TRUE(testsupport::pumpUntil([&] { return wasAsked(0) && wasAsked(1); }, 10.0))
        << sectionsAsked().join(QLatin1Char(' ')).toStdString();
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-after-first-launch"), 2);
}

// A first launch left unfinished with a service signed in to: the service stays, its tile shows
// picked, and taking it back asks before signing out.
TEST_F(NanoRootGuideTest, AServiceSignedInBeforeTheFirstLaunchIsKeptAndAskedAbout)
{
    // SetUp has already started a root for a fresh user. It is dropped so that the next one meets
    // the account from its start.
    window.reset();
    root.reset();
    auto twitter = TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", QStringLiteral("twitter") },
        { "userid", QStringLiteral("4") } }.build());
    TSUser::currentUser()->tryAddAccount(twitter);
    // Signed in, but no section picked yet: the first launch is not over.
    TSUser::currentUser()->removeTOCSections(TSUser::currentUser()->tocSections());
    start();
    auto screen = root->firstLaunchViewController();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    // A picker page made by hand with a single tile, so the test does not depend on which tiles
    // the guide offers. Its delegate is the real first-launch screen, which therefore answers the
    // tap.
    auto page = std::make_shared<TSFirstLaunchCategoryPickerView>(platform::Rect(0, 0, 320, 568));
    page->setDelegate(std::static_pointer_cast<TSFirstLaunchCategoryPickerViewDelegate>(screen));
    page->setButtonDicts({ platform::Value::Dictionary {
        { "remoteid", QStringLiteral("twitter") }, { "title", QStringLiteral("Twitter") } }
                               .build() });
    // The page is in no window, so layout is forced here to have its buttons made.
    page->setNeedsLayout();
    page->layoutIfNeeded();
    ASSERT_EQ(page->buttons().size(), 1u);
    // Selected without a tap: the signed-in account alone marks the tile.
    ASSERT_TRUE(page->buttons()[0]->isSelected());
    page->categoryButtonTapped(*page->buttons()[0]);
    // The tap only raises the question; the account is still there while the alert is open.
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
    // Cancel is found by the alert's own index, so the order of its buttons does not matter.
    platform::AlertView::visibleAlerts()[0]->tapButtonAtIndex(
        platform::AlertView::visibleAlerts()[0]->cancelButtonIndex());
    step(0.5);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("twitter")));
}

TEST_F(NanoRootGuideTest, TheScreensRequestsAreAnsweredByTheRoot)
{
    // Asks only whether the root takes these actions by name; none of them is carried out. The
    // name is printed for one that it does not take.
    for (std::string_view name : { kTSPresentFirstLaunchAccountSetupForServiceName.name(),
             kTSPresentTessaryAccountLoginViewWithContextString.name(),
             kTSPresentTessaryAccountSetupViewWithContextString.name() })
        EXPECT_TRUE(root->handles(name)) << name;
}

TEST_F(NanoRootGuideTest, ASetUpUserIsKeptWhenTheFirstLaunchStateIsLost)
{
    // The root from SetUp belongs to a fresh user, so it is replaced by one that starts with a
    // section present and the finished flag off.
    window.reset();
    root.reset();
    TSUser::currentUser()->addTOCSections({ TSSection::sectionWithIdentifier("kept/one", "Kept") });
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    // The wildcard matches any assertion message. It has to be in place before start(), where the
    // two facts that disagree are met.
    testsupport::ExpectAssertions any(::testing::_);
    start();
    // The section outweighs the flag: no first launch is shown and the section is still there.
    EXPECT_FALSE(root->firstLaunchViewController());
    EXPECT_EQ(TSUser::currentUser()->tocSections().front()->identifier(), QStringLiteral("kept/one"));
}

// The contents' guide button opens the content guide on the stack; a category opens as a screen of its own,
// a pick there opens the section's timeline, and the guide's search box hands over to quick search.
TEST_F(NanoRootGuideTest, TheContentGuideOpensFromTheContentsAndAPickOpensTheSection)
{
    auto nav = root->nanoNavigationController();
    ASSERT_EQ(nav->top(), root->toc()->contentsViewController());
    auto contents = root->toc()->contentsViewController();
    contents->tableOfContentsViewDidTapContentGuideButton(*contents->selectedTOCView());
    step(0.6);
    // The cast is also the check: it gives null if another kind of screen is on top.
    auto guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(nav->top());
    ASSERT_TRUE(guide);
    EXPECT_TRUE(root->isContentGuideVisible());
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-content-guide"), 2);

    const auto picker = guide->rootSectionPickerViewController();
    // The first section of the last group serves as the category, so no identifier of the shipped
    // guide is written into the test.
    const auto category = picker->sectionList()->groups().back()->sections().front();
    picker->didSelectRowAtIndexPath(*picker->tableView(), picker->indexPathForSection(category));
    step(0.6);
    auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav->top());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(root->isContentGuideVisible()) << "the guide's own screens are the guide";
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-content-guide-category"), 2);

    // Back out of the guide entirely, then in again and pick.
    root->contentGuide()->hideContentGuideAnimated(false);
    step(0.2);
    EXPECT_EQ(nav->top(), contents);
    root->toggleContentGuide();
    step(0.6);
    guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(nav->top());
    ASSERT_TRUE(guide);
    const auto rootPicker = guide->rootSectionPickerViewController();
    // The guide was opened anew, so the category is looked up by identifier in the new picker
    // instead of reusing the section object of the earlier one.
    const auto sameCategory = rootPicker->sectionWithIdentifier(category->identifier());
    rootPicker->didSelectRowAtIndexPath(
        *rootPicker->tableView(), rootPicker->indexPathForSection(sameCategory));
    step(0.6);
    screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav->top());
    ASSERT_TRUE(screen);
    const auto list = screen->sectionPicker();
    const auto section = list->sectionList()->sections().front();
    list->didSelectRowAtIndexPath(*list->tableView(), list->indexPathForSection(section));
    step(0.6);
    auto timeline = root->topTimelineViewController();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->selectedFeed()->section()->identifier(), section->identifier());

    // The timeline goes over the guide, whose screens stay below it for the way back.
    ASSERT_EQ(nav->stack().size(), 4u);
    EXPECT_EQ(nav->stack()[1], guide);

    // The guide's search box opens quick search over the screen.
    nav->popToViewController(guide, false);
    step(0.3);
    ASSERT_EQ(nav->top(), guide);
    // False keeps the field from taking the keyboard itself; quick search opens in its place.
    EXPECT_FALSE(guide->textFieldShouldBeginEditing(*guide->searchBar()->searchTextField()));
    step(0.6);
    ASSERT_TRUE(root->quickSearch()->quickSearchPresentationController());
    EXPECT_TRUE(root->quickSearch()->quickSearchPresentationController()->isPresented());
}

// A hint shown on one screen goes when the guide opens over it; it does not stay pointing into the
// guide.
TEST_F(NanoRootGuideTest, AHintOfTheScreenBelowGoesWhenTheGuideOpensOverIt)
{
    // The manager is dropped before the file is written, so that the next one made finds this
    // test's hint.
    TSHintManager::resetSharedHintManagerForTesting();
    QDir().mkpath(QFileInfo(TSHintManager::hintsFilePath()).path());
    QFile file(TSHintManager::hintsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"hints":[{"identifier":"keep","tags":["curatorButton"],"title":"Keep what you like",)"
               R"("duration":8,"presentationDelay":0.5}]})");
    // Closed before anything reads it, as the written text may still be in the file's buffer.
    file.close();
    const auto presenter = TSHintPresentationController::sharedPresentationController();
    TSHintPresentationController::install();
    // The presenter is shared and is told which controller to show hints on; the end of the test
    // takes this back.
    presenter->setViewControllerForPresentingHints(root);

    auto contents = root->toc()->contentsViewController();
    ASSERT_EQ(root->nanoNavigationController()->top(), contents);
    TSHinting::tryShowHintWithTag(contents->view().get(), QStringLiteral("curatorButton"));
    // Just past the hint's delay of 0.5. With the 0.6 after the guide opens, 1.2 seconds pass in
    // all, far less than its duration of 8, so the hint goes because of the guide and not because
    // its time is up.
    step(0.6);
    ASSERT_TRUE(presenter->presentedHint());
    root->toggleContentGuide();
    step(0.6);
    ASSERT_TRUE(
        std::dynamic_pointer_cast<TSNanoContentGuideViewController>(root->nanoNavigationController()->top()));
    EXPECT_FALSE(presenter->presentedHint());
    EXPECT_FALSE(presenter->presentedHintView());

    // TearDown does not touch the hint objects or their file, so they are put back here.
    presenter->setViewControllerForPresentingHints(nullptr);
    TSHinting::setShared(nullptr);
    TSHintManager::resetSharedHintManagerForTesting();
    QFile::remove(TSHintManager::hintsFilePath());
}

// A service the person is not signed in to drills, in the guide's accounts, into its sign-in screen on
// the phone's stack (nothing is presented over the root); the account it brings joins the person's and
// the screen leaves the stack.
TEST_F(NanoRootGuideTest, AServiceInTheGuidesAccountsDrillsIntoItsSignInOnTheStack)
{
    // A list with one service the person has no account for. The manager is reset after the write,
    // so that it is made again with this list.
    ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
        R"({"version":1,"services":[{"id":"flickr","displayNameKey":"Pictures","authenticationMode":"native"}]})"));
    TSServiceManager::resetDefaultManagerForTesting();
    auto nav = root->nanoNavigationController();
    root->toggleContentGuide();
    step(0.6);
    auto guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(nav->top());
    ASSERT_TRUE(guide);
    const auto rootPicker = guide->rootSectionPickerViewController();
    const auto accountsRow = rootPicker->sectionWithIdentifier(TSContentGuideDataSource::kAccountsIdentifier);
    ASSERT_TRUE(accountsRow);
    rootPicker->didSelectRowAtIndexPath(
        *rootPicker->tableView(), rootPicker->indexPathForSection(accountsRow));
    step(0.6);
    const auto accounts = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav->top());
    // The accounts screen has to carry a list of sections, as the service's row is picked from it.
    ASSERT_TRUE(accounts && accounts->sectionPicker());
    const auto list = accounts->sectionPicker();
    const auto flickr = list->sectionWithIdentifier(QStringLiteral("flickr"));
    ASSERT_TRUE(flickr) << "the accounts offer the service";
    list->didSelectRowAtIndexPath(*list->tableView(), list->indexPathForSection(flickr));
    step(0.6);
    const auto signIn = root->accounts()->ownAccountScreens().serviceSignIn();
    ASSERT_TRUE(signIn);
    // The sign-in the accounts object keeps is the very screen on top of the stack, and the check
    // below rules out a presented one.
    EXPECT_EQ(nav->top(), signIn);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(signIn->usageOrigin(), QStringLiteral("usageSocialLoginOriginSocialPane"));
    // The delegate answers with the content guide's wording, so it has kept where the sign-in was
    // opened from.
    EXPECT_EQ(signIn->delegate()->facebookSSOStatusLabelTextForAccountSetupViewController(*signIn),
        TSLocString(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_CONTENT_GUIDE")));

    auto account
        = TSModelObject::createWithDictionary<TSAccount>(platform::Value(platform::Value::Dictionary {
            { "service", QStringLiteral("flickr") }, { "userid", QStringLiteral("9") } }));
    // The test reports the account in the sign-in screen's place, so no service is contacted.
    signIn->delegate()->accountSetupViewControllerDidFetchAccount(*signIn, account, false, QString(), 0);
    step(0.6);
    EXPECT_TRUE(TSUser::currentUser()->accountWithName(QStringLiteral("flickr")));
    // Looks through the whole stack, since a sign-in screen left below the top would also be
    // wrong.
    for (const auto& screen : nav->stack())
        EXPECT_NE(screen, signIn) << "the sign-in screen left the stack";
    // The list is removed and the manager reset again, so later tests do not see the one-service
    // list.
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
}

// The guide's profile row opens the person's own profile on the stack; what that screen reports is
// carried out by the root, as for the profile screens it opens itself.
TEST_F(NanoRootGuideTest, TheGuidesProfileRowOpensTheProfileAndItsPickOpensTheSection)
{
    auto nav = root->nanoNavigationController();
    root->toggleContentGuide();
    step(0.6);
    auto guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(nav->top());
    ASSERT_TRUE(guide);
    const auto rootPicker = guide->rootSectionPickerViewController();
    const auto profileRow = rootPicker->sectionWithIdentifier(TSContentGuideDataSource::kProfileIdentifier);
    ASSERT_TRUE(profileRow);
    rootPicker->didSelectRowAtIndexPath(
        *rootPicker->tableView(), rootPicker->indexPathForSection(profileRow));
    step(0.6);
    const auto profile = std::dynamic_pointer_cast<TSProfileViewController>(nav->top());
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->isOwnProfile());
    ASSERT_TRUE(profile->delegate());
    // The cast turns the content guide into the same delegate type, so that two pointers to one
    // base are compared.
    EXPECT_EQ(
        profile->delegate().get(), static_cast<TSProfileViewControllerDelegate*>(root->contentGuide().get()));
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-content-guide-profile"), 2);

    // A section made up for the test; it need not be in the shipped guide, as the pick hands over
    // the section itself.
    const auto section = TSModelObject::createWithDictionary<TSSection>(platform::Value(
        platform::Value::Dictionary { { "remoteid", QStringLiteral("flipboard/topic%2Fscience") },
            { "title", QStringLiteral("Science") } }));
    // Called as the profile screen would on a pick, which tests the way from the guide to the root
    // without a row to tap.
    profile->delegate()->profileViewControllerDidPickSection(*profile, section, QString());
    step(0.6);
    const auto timeline = root->topTimelineViewController();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->selectedFeed()->section()->identifier(), section->identifier());
}

// The featured row's edition button opens the list of editions over the root; a new edition's
// guide that fails to come is said to have failed, and Cancel takes the list away.
TEST_F(NanoRootGuideTest, TheGuidesEditionButtonOpensTheEditionsOverTheRoot)
{
    root->showContentGuide(std::shared_ptr<platform::Object>());
    step(0.6);
    auto nav = root->nanoNavigationController();
    auto guide = std::dynamic_pointer_cast<TSNanoContentGuideViewController>(nav->top());
    ASSERT_TRUE(guide);
    const auto picker = guide->rootSectionPickerViewController();
    picker->didSelectRowAtIndexPath(*picker->tableView(),
        picker->indexPathForSection(
            picker->sectionWithIdentifier(TSContentGuideDataSource::kFeaturedIdentifier)));
    step(0.6);
    auto screen = std::dynamic_pointer_cast<TSNanoPickerScreenViewController>(nav->top());
    ASSERT_TRUE(screen);
    // The picker screen on the stack is a holder; the featured picker is the screen inside it.
    auto featured = std::dynamic_pointer_cast<TSNanoFeaturedPickerViewController>(screen->screen());
    ASSERT_TRUE(featured && featured->showEditionPickerButton());
    featured->editionPickerButtonTapped();
    step(0.6);
    // The list of editions comes inside a navigation controller of its own, so it is reached
    // through that controller's top.
    auto presented
        = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(presented);
    auto editions = std::dynamic_pointer_cast<TSContentGuideEditionPickerViewController>(
        presented->topViewController());
    ASSERT_TRUE(editions);
    EXPECT_EQ(editions->fromContextString(), QStringLiteral("contentGuide"));
    testsupport::renderForLooking(*window, QStringLiteral("guide-phone-root-editions"), 2);
    // Replaces the fetch with one that reports failure at once, so the outcome is fixed and needs
    // no network. It has to be set before an edition is chosen.
    editions->beginUpdatingSectionsJSON = [] {
        platform::NotificationCenter::defaultCenter().post(kTSSectionsJSONDidUpdateFailedNotification);
    };
    // Takes the second edition in the list; at() throws if there are fewer than two.
    editions->chooseEdition(editions->editions().at(1));
    step(0.6);
    // The failure has to take the progress view away as well as raise exactly one alert.
    EXPECT_FALSE(featured->editionUpdateProgressView());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    // The alert is answered before the list is cancelled, so that the two do not close together.
    platform::AlertView::visibleAlerts()[0]->tapButtonAtIndex(0);
    step(0.6);
    // Cancel goes to the featured picker, which opened the list and also takes it away.
    featured->languagePickerCancelButtonTapped();
    step(0.8);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(NanoRootGuideTest, TheContentGuidesComposeButtonReachesTheRoot)
{
    // The colon is part of the action's name. Only the root's readiness to take it is checked;
    // nothing is composed.
    EXPECT_TRUE(root->handles("composeButtonTapped:"));
}

} // namespace
