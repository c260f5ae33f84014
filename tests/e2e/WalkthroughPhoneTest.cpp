/*
 * Runs one long phone session against an in-process demo service: first launch, sign-up, contents,
 * a section, an item with its like, actions and share, then a second launch with the tab
 * interface. The fixture's SetUp prepares the service, device and settings, launch() builds the
 * reader on a window, and quit() saves and takes it down, so one test can launch twice. Time is
 * virtual and moves when the code advances it, so waits for the service have to step the clock as
 * well as pump events. Screens are looked up afresh from the root, and each picture is compared
 * with the one before. The stages build on one another, so their order matters.
 */
#include "pad/root/PadRootCoreTestSupport.h"

#include "DemoRootTest.h"
#include "DemoService.h"

#include "accounts/TSTessaryAccountSetupViewController.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "notifications/TSEducationHeaderView.h"
#include "notifications/TSLightboxViewController.h"
#include "notifications/TSNotificationListViewController.h"
#include "phone/shell/TSNanoDetailViewController.h"
#include "phone/shell/TSNanoLightboxes.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoOwnAccountScreens.h"
#include "phone/shell/TSNanoRootAccounts.h"
#include "phone/shell/TSNanoRootItemActions.h"
#include "phone/shell/TSNanoRootTOC.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/shell/TSNanoTOCViewController.h"
#include "phone/shell/TSNanoTabBar.h"
#include "phone/shell/TSNanoTabBarController.h"
#include "phone/shell/TSNanoTabBarItemView.h"
#include "profiles/TSProfileViewController.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSPaperButton.h"
#include "ui/TSPopoverController.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "guide/TSFirstLaunchCategoryButton.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "images/TSImageCache.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/guide/TSNanoSearchViewController.h"
#include "phone/timeline/TSNanoTimelineItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/JSON.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RecordingMailComposer.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "social/TSLikeButton.h"
#include "social/TSShareButton.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "ui/TSEmptyStateView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

#include "phone/parts/TSNanoParts.h"
#include "platform/ui/TextField.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"
#include "support/ui/Pixels.h"
#include "support/ui/TouchDriver.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using platform::Value;

namespace {

// The longest step run() takes: run(0.5) is thirty frames, run(1.5) ninety.
constexpr double kPhoneWalkFrame = 1.0 / 60;

// The demo service and the phone's root in one process on the virtual clock, on the phone screen
// the reader opens (375 by 667 points), gone through the way a person goes. Each step's screen is
// written to a PNG.
class PhoneWalkthrough : public padrootcore::RootClockTest, public testsupport::TouchDriver {
protected:
    // The service has to be running before anything is pointed at it, and the device has to be a
    // phone before launch() builds views. A failed ASSERT here leaves only SetUp; googletest then
    // skips the test body but still calls TearDown.
    void SetUp() override
    {
        RootClockTest::SetUp();
        advance(100);
        DemoServiceOptions options;
        options.contentFolder = QStringLiteral(TESSARY_DEMO_CONTENT_DIR);
        options.logRequests = false;
        options.keepAliveMaxCount = 1;
        options.serveAds = false;
        // The environment variable wins over the path compiled in, so the same binary can run
        // against resources kept elsewhere.
        options.resourcesFolder
            = qEnvironmentVariable("TESSARY_RESOURCES", QStringLiteral(TESSARY_SOURCE_RESOURCES));
        options.photoFolders = DemoService::defaultPhotoFolders();
        service = std::make_unique<DemoService>(options);
        QString error;
        ASSERT_TRUE(service->start(&error)) << error.toStdString();
        QDir().mkpath(TSDocumentsDirectory());
        installServiceLayers();
        TSNanoParts::install();
        web = std::make_unique<testsupport::FakeWebEngine>();
        mailComposer = std::make_shared<platform::RecordingMailComposer>();
        platform::MailComposer::setShared(mailComposer);
        // At scale 2 the 375 by 667 points make 750 by 1334 pixels. The size has to agree with the
        // window made in launch() and the scale with the one screen() renders at.
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenScale(2);
        device->setScreenSize(QSizeF(375, 667));
        platform::DeviceInfo::setCurrentForTesting(device);
        defaults = platform::UserDefaults::standard();
        // The service's address and its trusted origin are both set before the update begins,
        // because the settings are fetched from that service.
        pointAtDemoService(*service);
        TSConfigUpdater::setTrustedTestOriginForTesting(service->baseURL());
        TSConfigUpdater::sharedUpdater()->beginUpdatingConfig();
        // An initial fetch count above zero is taken as the sign that the settings have been
        // received and applied. Launching earlier would run the reader on whatever values stood
        // before the fetch.
        ASSERT_TRUE(testsupport::pumpUntil([] {
            return TSPreferences::sharedInstance()->feedFetchInitialCount() > 0;
        })) << "the settings did not arrive";
        // Pictures go to the folder named in the environment, else to the one compiled in; mkpath
        // also succeeds when the folder is already there.
        folder = qEnvironmentVariable(
            "TESSARY_WALKTHROUGH_DIR", QStringLiteral(TESSARY_WALKTHROUGH_DEFAULT_DIR));
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        // Comes first, because quit() saves feeds and the user through shared objects that the
        // lines below reset. It does nothing if the test never launched or has already quit.
        quit();
        // quit() returns early when there is no root, so requests begun without one, such as those
        // of SetUp, are cancelled here. Pumping afterwards lets pending events run while the
        // service and the shared objects still exist.
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        // From here on, process-wide state is put back; otherwise the user, caches, device and
        // installed parts of this test would carry over into the next one in the same process.
        TSUser::setCurrentUser(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        platform::MailComposer::setShared(nullptr);
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSNanoParts::uninstall();
        padrootcore::uninstallItemViews();
        forgetDemoService();
        // DebugInterfaceType is written for the second launch. Left in the defaults together with
        // internal testing, it could bring a later test up with tabs.
        for (const char* key : { "DebugInterfaceType", "UserHasVisitedAnySection" })
            defaults->removeObjectForKey(key);
        TSPreferences::sharedInstance()->setInternalTesting(false);
        TSConfigUpdater::setTrustedTestOriginForTesting(QString());
        // The fake web engine and the service go last of the fixture's own objects, after the root
        // that used them is gone and its requests are cancelled.
        web.reset();
        service.reset();
        RootClockTest::TearDown();
    }

    // The clock a frame at a time, each frame's animations committed as the running program does.
    void run(double seconds)
    {
        // Done before the loop so that run(0) is useful: no time passes, but pending layer changes
        // are committed and queued events delivered.
        platform::Transaction::flush();
        testsupport::pumpEvents();
        // The last step is cut to what is left: run(0.02) takes one frame of 1/60 and then about
        // 0.0033. The small threshold keeps a rounding remainder from adding one more, nearly
        // empty frame.
        while (seconds > 1e-9) {
            const double frame = std::min(seconds, kPhoneWalkFrame);
            advance(frame);
            testsupport::pumpEvents();
            // Committed after the events, so that changes made by handlers in this frame are in
            // place before the clock moves again.
            platform::Transaction::flush();
            seconds -= frame;
        }
    }

    // Starts the reader's objects and shows the phone's root on the window, as a launch does.
    void launch()
    {
        // Both are kept as members because quit() has to wait for the item source's saves and
        // release the two after the root.
        itemSource = TSItemSource::create();
        sectionManager = TSSectionManager::defaultManager();
        TSRootEnvironment env = baseEnvironment(itemSource, sectionManager);
        env.showBanner = [](const TSRootEnvironment::Banner&) {};
        // Links the reader hands on, as the application's link handling gets them.
        env.openURL = [this](const platform::URL& url) {
            // Returning true tells the caller that the link was dealt with. The list is checked
            // after an item is tapped: still empty means the item opened inside the reader.
            handedOn << url.absoluteString();
            return true;
        };
        window = platform::Window::create(platform::Rect(0, 0, 375, 667));
        root = TSRootViewController::create<TSNanoRootViewController>(
            nullptr, TSRootViewController::kNotFound, env);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Taps from the touch driver go to this window. quit() drops the window, so each launch
        // has to name the new one.
        setTouchedWindow(window);
        run(0.5);
    }

    // Takes the reader down in the order notify, save, wait, release. The test calls it between
    // its two launches and TearDown calls it again; the check on root makes the extra call
    // harmless. The service, settings and defaults stay, so a following launch() finds the state
    // this one left.
    void quit()
    {
        if (!root)
            return;
        // Posted while the root and its screens are still alive, so that whatever observes the
        // notification can act on it.
        platform::NotificationCenter::defaultCenter().post(
            platform::kApplicationDidEnterBackgroundNotification);
        // The feeds are handed over for saving before the wait; the other way round, the wait
        // could end with these saves not yet begun.
        root->saveLoadedFeeds();
        itemSource->waitUntilSavesFinished();
        TSUser::saveAtTermination();
        // The window and the root go before the item source and section manager they were built
        // on. Requests still running are cancelled and events pumped in between, while those two
        // still exist.
        window.reset();
        root.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        testsupport::pumpEvents();
        itemSource.reset();
        sectionManager.reset();
    }

    // Writes the screen as it stands; it must show something and, unless said, differ from the step
    // before.
    void screen(const QString& name, bool mayLookTheSame = false)
    {
        // Commits pending changes without moving the clock, so the picture shows the present
        // moment; this is what lets a page be caught in the middle of its turn.
        run(0);
        // The whole display, as the person sees it: sheets and alerts stand in windows of their own.
        QImage bitmap;
        // A failed ASSERT returns from this helper only; the test itself goes on to its next step.
        ASSERT_TRUE(
            platform::ScreenRenderer::renderDisplayInto(bitmap, platform::InterfaceOrientation::Portrait, 2))
            << name.toStdString();
        // The counter is raised first and padded to two digits, so the first picture is
        // 01-phone-first-launch.png and files sort in the order of the walk.
        bitmap.save(QDir(folder).filePath(
            QStringLiteral("%1-phone-%2.png").arg(++step, 2, 10, QChar('0')).arg(name)));
        EXPECT_FALSE(testsupport::isBlank(bitmap)) << name.toStdString();
        // The first call passes because last is still a null image. Later calls compare whole
        // pictures, so a tap that changed nothing on the display fails here.
        if (!mayLookTheSame) {
            EXPECT_NE(bitmap, last) << name.toStdString() << " looks like the step before";
        }
        last = bitmap;
    }

    // Searches depth first, testing the view itself before its subviews, and returns the first
    // match in that order. The test is called only for views of type T that are not hidden;
    // without one, the first such view is taken. The result is null when nothing matches, so
    // callers assert on it before use.
    template <typename T>
    static std::shared_ptr<T> findView(platform::View& view, const std::function<bool(const T&)>& test = {})
    {
        if (auto* found = dynamic_cast<T*>(&view); found && !view.isHidden() && (!test || test(*found)))
            return platform::Object::sharedFrom(found);
        for (const auto& subview : view.subviews())
            if (auto found = findView<T>(*subview, test))
                return found;
        return nullptr;
    }

    // The null target asks for window coordinates, which is what tap() is given throughout this
    // test.
    static platform::Point centreInWindow(const platform::View& view)
    {
        const platform::Rect b = view.bounds();
        return view.convertPointToView(platform::Point(b.midX(), b.midY()), nullptr);
    }

    // The screen the person looks at: what is presented over the root, else the top of the stack.
    std::shared_ptr<platform::ViewController> visibleController() const
    {
        // Follows the presentations to the last one: if the root presents A and A presents B, the
        // answer is B. Popovers, alerts and action sheets are asked for separately where the test
        // needs them. Needs a launched root.
        std::shared_ptr<platform::ViewController> shown = root->presentedViewController();
        while (shown && shown->presentedViewController())
            shown = shown->presentedViewController();
        if (shown)
            return shown;
        return root->nanoNavigationController()->top();
    }

    std::shared_ptr<TSNanoNavigationController> nav() const { return root->nanoNavigationController(); }

    // Signs in through the service object, without any screen, and returns null on failure. It
    // pumps until the request is done, then turns the result into an account.
    std::shared_ptr<TSAccount> signIn()
    {
        const auto tessary = TSModelObject::createWithDictionary<TSService>(
            platform::JSON::parse(QByteArray(R"({"id":"tessary","authenticationMode":"native"})"),
                platform::JSON::Fragments::Refused));
        auto request
            = tessary->authenticationRequestForUsername(QStringLiteral("demo"), QStringLiteral("demo"));
        if (!request)
            return nullptr;
        request->begin();
        if (!testsupport::pumpUntil([&] { return request->isDone(); }))
            return nullptr;
        testsupport::pumpEvents();
        platform::ErrorPtr error;
        // There are two ways to succeed. Normally the result gives an account directly; when the
        // error says that the sign-in names another user, as can happen after the sign-up made its
        // own user current, the reader is switched to that user. Any other error ends in null.
        if (auto account = tessary->accountFromAuthResult(request->result(), &error))
            return account;
        if (!error || error->code() != kTSSignInNamesAnotherUserErrorCode)
            return nullptr;
        return tessary->switchToUserFromAuthResult(request->result(), &error);
    }

    // Waits for a timeline's stories, a frame at a time.
    bool waitForStories(const std::shared_ptr<TSNanoTimelineViewController>& timeline)
    {
        // A null timeline or one without a feed gives false, so callers can pass an unchecked
        // lookup.
        const auto feed = timeline ? timeline->selectedFeed() : nullptr;
        if (!feed)
            return false;
        // Both conditions are needed: items can already be there while the feed is still loading.
        // The clock is advanced inside the predicate because pumping events alone does not move
        // it.
        const bool arrived = testsupport::pumpUntil([&] {
            advance(kPhoneWalkFrame);
            return !feed->items().empty() && !feed->isLoading();
        });
        // Ninety frames for the arrived stories to be laid out as pages, which the return value
        // also requires.
        run(1.5);
        return arrived && !timeline->pages().empty();
    }

    // Taps the button of the screen on display, as the person does.
    template <typename Button> void tapButtonOfVisibleScreen(const char* what)
    {
        // Searches the view of the visible screen, not the whole window, so a button of the same
        // type on a screen underneath is not picked up.
        auto shown = visibleController();
        auto button = findView<Button>(*shown->view());
        ASSERT_TRUE(button) << shown->className().toStdString() << " shows no " << what;
        tap(centreInWindow(*button));
    }

    void tapTab(std::uint32_t index)
    {
        // Requires the tab bar controller to be on top of the navigation stack, so a timeline
        // lying over the tabs has to be closed first.
        auto bar = std::dynamic_pointer_cast<TSNanoTabBarController>(nav()->top());
        ASSERT_TRUE(bar);
        // at() throws for an index with no tab instead of reading past the end.
        tap(centreInWindow(*bar->nanoTabBar()->tabBarItemViews().at(index)));
        run(0.5);
        EXPECT_EQ(bar->selectedIndex(), index);
    }

    std::unique_ptr<DemoService> service;
    std::unique_ptr<testsupport::FakeWebEngine> web;
    std::shared_ptr<platform::RecordingMailComposer> mailComposer;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<TSSectionManager> sectionManager;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoRootViewController> root;
    QStringList handedOn;
    QString folder;
    // Not reset by quit(), so the pictures of both launches share one numbering.
    int step = 0;
    QImage last;
};

// A single test, because each stage uses what the last one left: the picks become the new
// account's sections, a section tile leads to the item, and the second launch starts with the user
// signed in during the first.
TEST_F(PhoneWalkthrough, AFirstLaunchThroughTheContentsASectionAnItemAndTheTabs)
{
    // First launch: the cover, then the interests on the page after it.
    TSUser::setCurrentUser(nullptr);
    // The reset and the setup flag below have to come before launch(), which decides from them
    // whether the reader opens on the first launch screen.
    TSUser::resetUserAndTOCSections(true);
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(false);
    launch();
    auto firstLaunch = root->firstLaunchViewController();
    ASSERT_TRUE(firstLaunch) << "the first launch is the bottom of the stack";
    EXPECT_EQ(visibleController(), firstLaunch);
    screen("first-launch");

    root->flipToNextPage();
    run(1.0);
    ASSERT_FALSE(firstLaunch->categoryPickerViews().empty());
    auto& picker = *firstLaunch->categoryPickerViews().front();
    ASSERT_GE(picker.buttons().size(), 3u);
    screen("interests");
    // Interests already selected are left alone, so that each ends up selected and the number
    // picked can be compared with the number of buttons.
    for (const auto& button : picker.buttons())
        if (!button->isSelected())
            tap(centreInWindow(*button));
    run(0.5);
    const auto picked = firstLaunch->allPickedSections();
    ASSERT_EQ(picked.size(), picker.buttons().size()) << "every interest tapped is picked";
    screen("interests-picked");
    // Done asks for an account: the sign-up form is filled in as a person types and sent with its
    // big button; the demo service creates the account.
    firstLaunch->categoryPickerViews().back()->doneButtonTapped();
    run(1.0);
    // The new account's contents: the picks in order, then the defaults, and nothing else.
    QStringList toAdd;
    // Read before the form is sent, since the first launch screen is gone once the sign-up has
    // ended. The list is compared with the user's sections further down.
    for (const auto& section : firstLaunch->sectionsToAdd())
        toAdd << section->identifier();
    ASSERT_FALSE(toAdd.isEmpty());
    {
        const auto form = root->accounts()->ownAccountScreens().setupForm();
        ASSERT_TRUE(form) << "the first launch's Done shows no sign-up";
        const auto typeInto
            = [&](const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, const QString& text) {
                  // The editing event is sent by hand after the text is set, as typing would raise
                  // it, so that code listening for edits hears of the change.
                  cell->textField()->becomeFirstResponder();
                  cell->textField()->setText(text);
                  cell->textField()->sendActionsForControlEvents(platform::ControlEventEditingChanged);
              };
        typeInto(form->fullNameCell(), QStringLiteral("Bea Example"));
        typeInto(form->emailCell(), QStringLiteral("bea@example.org"));
        typeInto(form->passwordCell(), QStringLiteral("a-secret"));
        form->passwordCell()->textField()->resignFirstResponder();
        run(0.5);
        screen("sign-up");
        form->bigSavePaperButton()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
        // Either sign ends the wait: the form has gone or the first launch has. Neither proves
        // success, so the account is checked afterwards.
        ASSERT_TRUE(testsupport::pumpUntil([&] {
            advance(kPhoneWalkFrame);
            return !root->accounts()->ownAccountScreens().setupForm() || !root->firstLaunchViewController();
        })) << "the sign-up did not end";
        run(2.0);
        ASSERT_TRUE(TSUser::currentUser()->tessaryAccount());
    }
    // A new account is welcomed by a lightbox over the contents: read to its end and closed with its
    // last button, as a person does.
    if (auto lightbox = std::dynamic_pointer_cast<TSLightboxViewController>(
            root->lightboxes()->presentedLightboxViewController())) {
        run(1.0);
        screen("welcome");
        // Eight presses at most, so a lightbox that never closes fails the check below instead of
        // hanging the test. Layout is forced each time so that the buttons read are those of the
        // page now showing.
        for (int tap = 0; tap < 8 && root->lightboxes()->presentedLightboxViewController(); ++tap) {
            lightbox->view()->layoutIfNeeded();
            if (lightbox->buttons().empty())
                break;
            lightbox->buttons().front()->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
            run(1.0);
        }
        EXPECT_FALSE(root->lightboxes()->presentedLightboxViewController()) << "the welcome lightbox stays";
    }
    EXPECT_TRUE(TSPreferences::sharedInstance()->isFirstLaunchSetupFinished());
    EXPECT_FALSE(root->firstLaunchViewController());
    run(4.0);
    QStringList kept;
    for (const auto& section : TSUser::currentUser()->tocSections())
        kept << section->identifier();
    // List equality includes order, so a missing, an extra or a moved section fails.
    EXPECT_EQ(kept, toAdd) << kept.join(", ").toStdString();

    // The contents: the picked topics as tiles on the first page.
    auto contents = root->toc()->contentsViewController();
    ASSERT_TRUE(contents);
    ASSERT_EQ(visibleController(), contents);
    // A stack of one shows that the contents took the place of the first launch and were not
    // pushed on top of it.
    ASSERT_EQ(nav()->stack().size(), 1u);
    auto page = contents->selectedTOCView();
    ASSERT_TRUE(page);
    for (const auto& section : picked) {
        const auto& all = contents->allSections();
        // Compared by identifier, as the contents may hold other objects for the same sections.
        EXPECT_NE(std::find_if(all.begin(), all.end(),
                      [&](const auto& s) { return s->identifier() == section->identifier(); }),
            all.end())
            << section->identifier().toStdString();
    }
    run(2.0);
    // Where the contents' page stands on the screen: the same when the reader comes back to it.
    const platform::Rect contentsFrame = page->convertRectToView(page->bounds(), nullptr);
    screen("contents");

    // Signed in with the demo account (there is no account screen on the phone to type it into yet):
    // liking needs an account.
    ASSERT_TRUE(signIn());
    run(2.0);
    EXPECT_EQ(visibleController(), contents);

    // A section's timeline, opened with a tap on its tile.
    page = contents->selectedTOCView();
    ASSERT_TRUE(page);
    std::shared_ptr<TSTOCSectionButton> tile;
    // Takes the first topic that has a button; a topic without one leaves tile null, and the next
    // is tried.
    for (const QString& id : page->sectionIdentifiers())
        if (id.startsWith(QLatin1String("tessary/topic")) && !tile)
            tile = page->sectionButtonForIdentifier(id);
    ASSERT_TRUE(tile) << "no topic on the contents' first page";
    const QString opened = tile->sectionIdentifier();
    tap(centreInWindow(*tile));
    run(0.6);
    auto timeline = root->topTimelineViewController();
    ASSERT_TRUE(timeline) << "the tile opened no timeline";
    EXPECT_EQ(visibleController(), timeline);
    EXPECT_EQ(timeline->selectedFeed()->section()->identifier(), opened);
    ASSERT_TRUE(waitForStories(timeline)) << "the demo service sent no stories for " << opened.toStdString();
    // Two pages are the least that the turn to index 1 and back needs.
    ASSERT_GE(timeline->pages().size(), 2u);
    // The first visit plays the flip hint over the first page; the page is looked at once it rests.
    for (int wait = 0; wait < 40 && timeline->flipViewController()->isCurrentlyFlipping(); ++wait)
        run(0.1);
    ASSERT_TRUE(timeline->flipViewController()->activeView());
    screen("section");

    // Turned down a page, caught mid-turn, then back up.
    auto flip = timeline->flipViewController();
    // The next page is pictured before it is turned to, or the fold would show blank halves.
    ASSERT_TRUE(flip->snapshotImageAtIndex(1)) << "the next page has no picture to fold";
    EXPECT_FALSE(testsupport::isBlank(flip->snapshotImageAtIndex(1)->bitmap()));
    const double turn = flip->flipDuration();
    flip->flipToNextView();
    // A third of the flip's own duration, so the picture catches the fold whatever that duration
    // is; the 1.5 seconds after it let the turn finish.
    run(turn / 3);
    screen("mid-turn");
    run(1.5);
    EXPECT_EQ(flip->selectedIndex(), 1);
    screen("page-2");
    flip->flipToPreviousView();
    run(1.5);
    EXPECT_EQ(flip->selectedIndex(), 0);
    screen("back-to-page-1");

    // An item opened with a tap: its detail screen comes over the timeline.
    auto itemView = findView<TSNanoTimelineItemView>(*timeline->view(), [](const TSNanoTimelineItemView& v) {
        // A picture goes full screen instead of opening.
        return v.item() && !v.item()->sourceURLString().isEmpty() && !v.canZoom();
    });
    ASSERT_TRUE(itemView) << "the page shows no item";
    // Kept before the tap, because the like check and the action sheet below both need the same
    // item.
    const auto item = itemView->item();
    tap(centreInWindow(*itemView));
    run(1.0);
    auto detail = std::dynamic_pointer_cast<TSNanoDetailViewController>(visibleController());
    ASSERT_TRUE(detail) << "the tap opened no detail; the screen is "
                        << visibleController()->className().toStdString();
    EXPECT_TRUE(handedOn.isEmpty()) << "the item's address went outside the reader";
    screen("item");

    // Liked: the service records the like for the signed-in reader.
    tapButtonOfVisibleScreen<TSLikeButton>("like button");
    // Asks the service's own record and not the button, which could show a like that never
    // arrived.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kPhoneWalkFrame);
        return service->context().social->isLiked(DemoUserStore::kDemoUserId, item->remoteID());
    })) << "the service recorded no like";
    run(0.5);
    screen("liked", true);

    // The item's actions, full screen: for a reader who has not yet sent a story to friends, the
    // send-to-friends card stands above the share buttons; closing it gives them their title back.
    {
        root->itemActions()->showActionsForItem(item);
        run(1.0);
        ASSERT_TRUE(root->isPopoverShown()) << "no action sheet";
        const auto content = std::dynamic_pointer_cast<TSGridActionSheetViewController>(
            root->popoverController()->contentViewController());
        ASSERT_TRUE(content && content->gridActionSheet());
        const auto sheet = content->gridActionSheet();
        ASSERT_GE(sheet->sections().size(), 2u);
        const auto card = std::dynamic_pointer_cast<TSEducationHeaderView>(sheet->sections()[0]->customView);
        ASSERT_TRUE(card) << "the sheet shows no send-to-friends card";
        EXPECT_EQ(card->title(), TSLocString(QStringLiteral("SEND_TO_FRIEND_EDUCATION_TITLE")));
        EXPECT_EQ(card->subtitle(), TSLocString(QStringLiteral("SEND_TO_FRIEND_EDUCATION_SUBTITLE")));
        EXPECT_TRUE(card->window()) << "the card is not on screen";
        card->layoutIfNeeded();
        ASSERT_TRUE(card->dismissButton()) << "the card has no close button";
        // The whole frame of the button, in window coordinates, has to lie inside the window. The
        // layout just above is needed for the frame to be current.
        const platform::Rect close
            = card->dismissButton()->convertRectToView(card->dismissButton()->bounds(), window.get());
        EXPECT_TRUE(window->bounds().contains(close)) << "the card's close button is off screen";
        EXPECT_TRUE(sheet->sections()[1]->title.isEmpty());
        EXPECT_EQ(
            defaults->integerForKey(QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown")),
            1);
        screen("actions-education");
        ASSERT_TRUE(card->dismissButtonBlock());
        // Noted before the card is dismissed, to check that the popover shrinks along with its
        // sheet.
        const float withCard = root->popoverController()->popoverContentSize().height;
        card->dismiss();
        run(0.5);
        // The sections are read again: index 0 held the card a moment ago and is now expected to
        // carry the share title, which was empty while the card stood above it.
        EXPECT_EQ(
            sheet->sections()[0]->title, TSLocString(QStringLiteral("ACTION_SHEET_SHARE_ON_GROUP_TITLE")));
        EXPECT_TRUE(defaults->boolForKey(QStringLiteral("PeerToPeerEducationHasBeenDismissed")));
        EXPECT_LT(root->popoverController()->popoverContentSize().height, withCard)
            << "the popover does not fit the sheet without its card";
        screen("actions");
        // Closed before sharing, so that a popover found afterwards can only come from the share
        // button.
        root->dismissPopoverAnimated(false);
        run(0.5);
    }

    // Shared with the detail's share button: what sharing asks comes up over it (a sheet of the
    // service's ways, a screen, or first the sign-in to the item's service).
    const auto beforeShare = visibleController();
    {
        // Lives for this block only and is given a matcher that accepts any text.
        testsupport::ExpectAssertions any(::testing::_);
        tapButtonOfVisibleScreen<TSShareButton>("share button");
        run(1.0);
    }
    const auto alerts = platform::AlertView::visibleAlerts();
    const auto sheets = platform::ActionSheet::visibleSheets();
    // One sign is enough. Alerts and sheets stand in windows of their own, so visibleController()
    // would not notice them.
    const bool shareShown
        = visibleController() != beforeShare || root->isPopoverShown() || !alerts.empty() || !sheets.empty();
    EXPECT_TRUE(shareShown) << "sharing showed nothing";
    std::printf("phone walkthrough: sharing shows %s\n",
        !alerts.empty()       ? qPrintable("the alert \"" + alerts.front()->title() + '"')
            : !sheets.empty() ? "a sheet"
                              : qPrintable(visibleController()->className()));
    screen("share");
    // The lists were taken before closing anything, so dismissing an alert does not change the
    // list being walked. Each is closed with its cancel button, which chooses none of the ways to
    // share.
    for (const auto& alert : alerts)
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    for (const auto& sheet : sheets)
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    run(0.5);

    // Back: each escape closes one layer, down to the timeline, then the contents.
    for (int layer = 0; layer < 6 && visibleController() != timeline; ++layer) {
        root->escapeCurrentView();
        run(0.8);
    }
    ASSERT_EQ(visibleController(), timeline);
    screen("back-at-section", true);
    root->escapeCurrentView();
    run(1.0);
    EXPECT_EQ(visibleController(), contents);
    EXPECT_FALSE(root->selectedFeed());
    // The signed-in reader's sections load as the contents come back; the page settles.
    auto loadingTiles = [&] {
        int n = 0;
        if (auto shown = contents->selectedTOCView())
            for (const QString& id : shown->sectionIdentifiers())
                if (auto t = shown->sectionButtonForIdentifier(id); t && t->shouldShowLoadingProgress())
                    ++n;
        return n;
    };
    EXPECT_TRUE(testsupport::pumpUntil([&] {
        run(kPhoneWalkFrame);
        return loadingTiles() == 0;
    })) << loadingTiles()
        << " tiles still loading";
    run(1.0);
    ASSERT_TRUE(contents->selectedTOCView());
    EXPECT_EQ(contents->selectedTOCView()->convertRectToView(contents->selectedTOCView()->bounds(), nullptr),
        contentsFrame)
        << "the contents moved after the section";
    screen("back-at-contents");

    // The tab interface, switched on among the internal testers' settings and started again: the
    // cover stories open above the tabs; back from them, the tabs.
    quit();
    TSPreferences::sharedInstance()->setInternalTesting(true);
    defaults->setObject("DebugInterfaceType", Value(2));
    defaults->setBool("NanoTOCHasShownFlipHint", true);
    ASSERT_EQ(TSPreferences::sharedInstance()->interfaceType(), 2);
    launch();
    // The tabs lie at the bottom and the cover stories on top of them. Variables such as contents
    // and timeline still refer to the first launch, so everything from here on is read from the
    // new root.
    ASSERT_EQ(nav()->stack().size(), 2u);
    auto tabs = std::dynamic_pointer_cast<TSNanoTabBarController>(nav()->stack().front());
    ASSERT_TRUE(tabs) << "the tab bar is the bottom of the stack";
    auto cover = root->topTimelineViewController();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->selectedFeed()->isCoverStoriesFeed());
    waitForStories(cover);
    screen("tabs-cover-stories");
    root->escapeCurrentView();
    run(1.0);
    ASSERT_EQ(visibleController(), tabs);
    EXPECT_EQ(tabs->selectedViewController(), root->toc()->contentsViewController());
    run(1.0);
    screen("tab-contents");

    // The tabs by index: 0 the contents, 1 the search, 2 the activity list, 3 the profile.
    tapTab(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSNanoSearchViewController>(tabs->selectedViewController()));
    screen("tab-search");
    tapTab(2);
    auto notifications
        = std::dynamic_pointer_cast<TSNotificationListViewController>(tabs->selectedViewController());
    ASSERT_TRUE(notifications) << "the third tab is the activity list";
    // The service's activity comes in under the identifier the list asked for.
    EXPECT_TRUE(testsupport::pumpUntil([&] {
        run(kPhoneWalkFrame);
        return !notifications->notifications().empty();
    })) << "the activity list stays empty";
    // Rows in the table show that the activity reached the screen and not just the controller's
    // list.
    ASSERT_TRUE(notifications->tableView());
    EXPECT_GT(notifications->tableView()->numberOfRowsInSection(0), 0);
    screen("tab-notifications");
    tapTab(3);
    EXPECT_TRUE(std::dynamic_pointer_cast<TSProfileViewController>(tabs->selectedViewController()))
        << "the last tab is the person's own profile";
    const auto account = TSUser::currentUser() ? TSUser::currentUser()->tessaryAccount() : nullptr;
    ASSERT_TRUE(account && account->profileSection()) << "the signed-up account names its own profile";
    screen("tab-profile");
    tapTab(0);
    EXPECT_EQ(tabs->selectedViewController(), root->toc()->contentsViewController());
}

} // namespace
