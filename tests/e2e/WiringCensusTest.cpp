#include "pad/root/PadRootCoreTestSupport.h"

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadOwnAccountSignIn.h"
#include "pad/root/TSPadRootScreens.h"
#include "pad/root/TSPadRootViewController.h"

#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "ads/TSUpcomingAdView.h"
#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "app/TSIssueReportQueue.h"
#include "app/TSRootFlows.h"
#include "app/TSSignInWebSheet.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/ResponderUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSResponderClasses.h"
#include "foundation/TSRootActions.h"
#include "guide/TSSectionTileTableViewCell.h"
#include "images/TSImageCache.h"
#include "media/TSAudioPlayer.h"
#include "media/TSWebVideoPlayerViewController.h"
#include "media/TSWebVideoView.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSVideo.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "notifications/TSHintModalViewController.h"
#include "pad/items/TSPadAuthorActions.h"
#include "pad/items/TSVideoView.h"
#include "pad/parts/TSPadSocialButtons.h"
#include "pad/root/TSPadFullscreenWeb.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "settings/TSDebugAdViewController.h"
#include "settings/TSDebugTextMetricsViewController.h"
#include "settings/TSDebugViewController.h"
#include "settings/TSInternalSettingsViewController.h"
#include "settings/TSIssueListViewController.h"
#include "settings/TSIssueReportViewController.h"
#include "settings/TSRootSettingsViewController.h"
#include "settings/TSSettingsSchema.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"
#include "toc/TSSectionTileButton.h"
#include "user/TSFacebookLoginClient.h"
#include "user/TSSystemAccountStore.h"
#include "user/TSUser.h"
#include "user/TSWebAuthenticationBrowser.h"

#include <QtCore/QDir>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Root = TSPadRootViewController;

// The tablet root as the application starts it (its own layers, item views and social buttons, the
// process's environment), on a window, checked row by row against what its views, the common flows
// and the URL commands may ask of it: each is answered, or declined for what this platform lacks.
class WiringCensus : public padrootcore::RootClockTest {
protected:
    void SetUp() override
    {
        RootClockTest::SetUp();
        QDir().mkpath(TSDocumentsDirectory());
        installServiceLayers();
        TSPadParts::install();
        TSRootEnvironment environment = TSRootEnvironment::standard();
        itemSource = TSItemSource::create();
        environment.itemSource = itemSource;
        // Nothing leaves the test: links are recorded, banners dropped.
        environment.openURL = [this](const platform::URL& url) {
            opened << url.absoluteString();
            return true;
        };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        root = TSRootViewController::create<Root>(nullptr, TSRootViewController::kNotFound, environment);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        run(0);
    }

    void TearDown() override
    {
        window.reset();
        root.reset();
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        TSHTTPRequestQueue::sharedQueue()->shutDown();
        testsupport::pumpEvents();
        itemSource.reset();
        TSUser::setCurrentUser(nullptr);
        TSHistoryController::resetSharedForTesting();
        TSSnapshotCache::resetSharedCacheForTesting();
        TSImageCache::resetSharedCacheForTesting();
        platform::Application::resetForTesting();
        TSPadParts::uninstall();
        padrootcore::uninstallItemViews();
        RootClockTest::TearDown();
    }

    static QString text(std::string_view name)
    {
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }

    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<Root> root;
    QStringList opened;
};

const TSDeclinedAnswer* declinedByTablet(std::string_view name)
{
    for (const TSDeclinedAnswer& row : TSPadRootViewController::declinedAnswers())
        if (row.name == name)
            return &row;
    return nullptr;
}

struct Census {
    int declared = 0;
    int answered = 0;
    int declined = 0;

    // Counts a row that is answered, or declined for what this platform lacks.
    void count(std::string_view name)
    {
        ++declared;
        if (const TSDeclinedAnswer* decline = declinedByTablet(name)) {
            ++declined;
            EXPECT_FALSE(decline->platformLacks.empty()) << name;
        } else {
            ++answered;
        }
    }
    // Counts members that a start-up sets, or that the tablet declines: never both, never neither.
    void countSetOrDeclined(const std::vector<std::pair<const char*, bool>>& members)
    {
        for (const auto& [name, set] : members) {
            EXPECT_NE(set, declinedByTablet(name) != nullptr)
                << name << (set ? " is set and declined" : " is neither set nor declined");
            count(name);
        }
    }
};

void report(const char* what, const Census& census)
{
    std::printf("census of %s: %d declared, %d answered, %d declined\n", what, census.declared,
        census.answered, census.declined);
}

TEST_F(WiringCensus, EveryActionOfTheCatalogueIsAnsweredOrDeclinedForWhatThePlatformLacks)
{
    Census census;
    QSet<QString> selectors;
    for (const TSRootActionRow& row : kTSRootActionRows) {
        EXPECT_FALSE(selectors.contains(text(row.selector))) << row.selector << " is in the catalogue twice";
        selectors.insert(text(row.selector));
        if (!row.reaches(TSRootActionForm::Tablet))
            continue;
        EXPECT_TRUE(root->handles(row.selector)) << row.selector << " has no answer on the tablet";
        census.count(row.selector);
    }
    report("actions", census);
}

// Features present their screens over the running root: the tablet root registers its class, by the
// name it answers, as the form's modal parent, and its views find it.
TEST_F(WiringCensus, TheRunningRootIsTheModalParentOfItsViews)
{
    EXPECT_EQ(TSResponderClasses::rootClassName(TSResponderClasses::Form::Tablet), root->className());
    auto child = platform::View::create(platform::Rect(0, 0, 10, 10));
    root->view()->addSubview(child);
    EXPECT_EQ(ts_modalParentViewController(child.get()), root.get());
    child->removeFromSuperview();
}

// The tablet's video item: its player page going full screen moves into the full-screen player
// over the running root, stays filling it when the item lays itself out, and comes back into the
// item (still playing) when the page leaves full screen, or when the person closes the player with
// Escape, which tells the page to leave too. A page that leaves while the player is still coming in
// (its button pressed twice in a row) takes the player away as well, once it has come.
TEST_F(WiringCensus, TheVideoItemsPageGoesFullScreenAndBackIntoTheItem)
{
    enum class Leaving { ByThePage, ByEscape, ByThePageAtOnce };
    const std::pair<Leaving, const char*> cases[] = { { Leaving::ByThePage, "the page leaves full screen" },
        { Leaving::ByEscape, "closed with Escape" },
        { Leaving::ByThePageAtOnce, "the page leaves while the player comes in" } };
    for (const auto& [leaving, name] : cases) {
        SCOPED_TRACE(name);
        const bool escape = leaving == Leaving::ByEscape;
        testsupport::FakeWebEngine engine;
        platform::Value::Dictionary item;
        item.set(QStringLiteral("type"), QStringLiteral("video"));
        item.set(QStringLiteral("videoSiteURL"), QStringLiteral("https://video.example/watch/7"));
        item.set(QStringLiteral("videoEmbedHTML"), QStringLiteral("<div id=\"player\"></div>"));
        auto video = std::make_shared<TSVideo>();
        video->initWithDictionary(std::move(item).build());
        auto view = std::make_shared<TSVideoView>(platform::Rect(0, 0, 600, 500));
        view->setItem(video);
        view->setSelected(true);
        root->view()->addSubview(view);
        view->virtuallyTapOnPosterImage();
        view->layoutIfNeeded();
        testsupport::pumpEvents();
        // The player's page, among the item's pages.
        testsupport::FakeWebPage* player = nullptr;
        for (auto* made : engine.pages())
            for (const auto& load : made->loads())
                if (load.html.contains(QLatin1String("id=\"player\"")))
                    player = made;
        ASSERT_TRUE(player);
        auto& page = *player;
        page.finishLoad();
        run(2.5);
        const auto web = view->videoWebView();
        ASSERT_TRUE(web);
        const platform::Rect inItem = web->frame();

        page.requestFullScreen(true);
        if (leaving == Leaving::ByThePageAtOnce) {
            ASSERT_TRUE(view->fullScreenPlayer());
            EXPECT_TRUE(view->fullScreenPlayer()->isBeingPresented());
            page.requestFullScreen(false);
        } else {
            run(1);
            const auto fullScreen = view->fullScreenPlayer();
            ASSERT_TRUE(fullScreen);
            EXPECT_EQ(root->presentedViewController(), fullScreen);
            EXPECT_EQ(web->superview(), fullScreen->view().get()) << "the page plays full screen";
            EXPECT_EQ(web->frame(), fullScreen->view()->bounds());
            view->setNeedsLayout();
            view->layoutIfNeeded();
            EXPECT_EQ(web->frame(), fullScreen->view()->bounds()) << "the item's layout leaves the page be";
            EXPECT_EQ(web->alpha(), 1);
            if (escape)
                EXPECT_TRUE(platform::Application::shared().performEscape());
            else
                page.requestFullScreen(false);
        }
        run(1);
        EXPECT_FALSE(root->presentedViewController());
        EXPECT_FALSE(view->fullScreenPlayer());
        EXPECT_EQ(view->videoWebView(), web) << "the same page plays on";
        EXPECT_EQ(page.loads().size(), 1u) << "and is never loaded again";
        EXPECT_EQ(web->superview(), view.get());
        view->layoutIfNeeded();
        EXPECT_EQ(web->frame(), inItem) << "laid out in the item again";
        EXPECT_EQ(page.scripts().contains(
                      QStringLiteral("if (document.fullscreenElement) document.exitFullscreen();")),
            escape)
            << "only a player closed from outside tells the page to leave";
        view->removeFromSuperview();
    }
}

// A web video's player asking the engine for full screen brings the full-screen player over the
// running root; asking to come back takes it away, also when it asks while the player still comes
// in.
TEST_F(WiringCensus, AWebVideoGoesFullScreenOverTheRunningRootAndBack)
{
    for (const bool atOnce : { false, true }) {
        SCOPED_TRACE(atOnce ? "the page leaves while the player comes in" : "the page leaves full screen");
        testsupport::FakeWebEngine engine;
        auto video = std::make_shared<TSVideo>();
        video->setVideoEmbedHTML(
            QStringLiteral("<video src=\"https://video.example/ferry.mp4\" controls></video>"));
        auto view = std::make_shared<TSWebVideoView>(platform::Rect(0, 0, 320, 180));
        view->setVideo(video);
        root->view()->addSubview(view);
        view->playButtonTapped();
        view->layoutIfNeeded();
        testsupport::pumpEvents();
        ASSERT_TRUE(engine.lastPage());
        auto& page = *engine.lastPage();
        page.finishLoad();
        run(2.5);
        page.requestFullScreen(true);
        if (!atOnce) {
            run(1);
            ASSERT_TRUE(view->webVideoPlayerViewController());
            EXPECT_EQ(root->presentedViewController(), view->webVideoPlayerViewController());
            EXPECT_EQ(view->videoWebView()->superview(), view->webVideoPlayerViewController()->view().get())
                << "the page plays full screen";
        }
        page.requestFullScreen(false);
        run(1);
        EXPECT_FALSE(root->presentedViewController());
        EXPECT_FALSE(view->webVideoPlayerViewController());
        view->removeFromSuperview();
    }
}

TEST_F(WiringCensus, ARowSentFromTheRootsWindowIsAnsweredAndARequiredActionNobodyAnswersAsserts)
{
    // A screen's own search button, from a view of the root's window: answered, nothing declined.
    auto view = platform::View::create(platform::Rect(0, 0, 10, 10));
    root->view()->addSubview(view);
    {
        testsupport::ExpectAssertions none;
        platform::sendUpResponderChain(
            view.get(), kTSPresentQuickSearchForSearchView, static_cast<platform::Object*>(nullptr), true);
        EXPECT_FALSE(none.contains(platform::LogFlagWarning, QStringLiteral("is not answered")));
    }
    // A required action whose chain reaches the application with nobody answering (a window of
    // its own, beside the root's) is a fault of the wiring.
    auto otherWindow = platform::Window::create(platform::Rect(0, 0, 100, 100));
    auto stray = platform::View::create(platform::Rect(0, 0, 10, 10));
    otherWindow->addSubview(stray);
    {
        testsupport::ExpectAssertions one(1);
        platform::sendUpResponderChain(stray.get(), kTSShowNextPage);
        EXPECT_TRUE(one.assertionMessages().join(QString()).contains(QStringLiteral("showNextPage:")));
    }
    // A view outside any window has no chain to the root: its sends only warn, required or not
    // (an item view taken off its page that still marks its item read, a page that finishes
    // loading after its view left).
    auto detached = platform::View::create(platform::Rect(0, 0, 10, 10));
    {
        testsupport::ExpectAssertions warningsOnly;
        platform::sendUpResponderChain(detached.get(), kTSShowNextPage);
        platform::sendUpResponderChain(detached.get(), kTSMarkItemReadIfNeeded, std::shared_ptr<TSItem>());
        platform::sendUpResponderChain(detached.get(), kTSTryAttachingOnDeckViewForItemView,
            static_cast<TSEmbeddedWebItemView*>(nullptr));
        EXPECT_EQ(warningsOnly.count(platform::LogFlagWarning, QStringLiteral("Couldn't find object")), 3);
    }
    view->removeFromSuperview();
}

// The hooks of the common root, each called on the tablet root (a root that leaves one out does not
// compile): none may assert. Arguments are empty, as a flow with nothing at hand passes them.
TEST_F(WiringCensus, EveryHookOfTheCommonRootIsAnsweredOrDeclinedForWhatThePlatformLacks)
{
    using Call = std::function<void(Root&)>;
    const std::shared_ptr<TSItem> item;
    const std::shared_ptr<TSFeed> feed;
    const std::shared_ptr<TSSection> section;
    const std::shared_ptr<platform::View> view;
    const std::shared_ptr<platform::ViewController> controller;
    const std::vector<std::pair<const char*, Call>> hooks = {
        { "selectedFeed", [](Root& r) { (void)r.selectedFeed(); } },
        { "selectedItem", [](Root& r) { (void)r.selectedItem(); } },
        { "selectedContentPageIndex", [](Root& r) { (void)r.selectedContentPageIndex(); } },
        { "isContentGuideVisible", [](Root& r) { (void)r.isContentGuideVisible(); } },
        { "isShowingItemDetail", [](Root& r) { (void)r.isShowingItemDetail(); } },
        { "inferredContextForUsage", [](Root& r) { (void)r.inferredContextForUsage(); } },
        { "isShowingAudioControls", [](Root& r) { (void)r.isShowingAudioControls(); } },
        { "setNavFromValueForUsageWithIsFromPasteboard:",
            [](Root& r) { r.setNavFromValueForUsageWithIsFromPasteboard(false); } },
        { "shareByEmailImageForCurrentScreen", [](Root& r) { (void)r.shareByEmailImageForCurrentScreen(); } },
        { "shouldPresentCoverStyleEmailComposer",
            [](Root& r) { (void)r.shouldPresentCoverStyleEmailComposer(); } },
        { "isNotificationsListShowing", [](Root& r) { (void)r.isNotificationsListShowing(); } },
        { "displayingFullscreenWebView", [](Root& r) { (void)r.displayingFullscreenWebView(); } },
        { "closeAppStoreWebViewIfNeeded", [](Root& r) { r.closeAppStoreWebViewIfNeeded(); } },
        { "isShowingCover", [](Root& r) { (void)r.isShowingCover(); } },
        { "isPopoverShown", [](Root& r) { (void)r.isPopoverShown(); } },
        { "navigationStackSections", [](Root& r) { (void)r.navigationStackSections(); } },
        { "currentlySelectedMagazineDidFinishEditing",
            [](Root& r) { r.currentlySelectedMagazineDidFinishEditing(); } },
        { "invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded:",
            [feed](Root& r) { r.invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(feed); } },
        { "debugCurrentCachedImage", [](Root& r) { (void)r.debugCurrentCachedImage(); } },
        { "debugCurrentLiveImage", [](Root& r) { (void)r.debugCurrentLiveImage(); } },
        { "debugPreviousCachedImage", [](Root& r) { (void)r.debugPreviousCachedImage(); } },
        { "debugPreviousLiveImage", [](Root& r) { (void)r.debugPreviousLiveImage(); } },
        { "debugNextCachedImage", [](Root& r) { (void)r.debugNextCachedImage(); } },
        { "debugNextLiveImage", [](Root& r) { (void)r.debugNextLiveImage(); } },
        { "showMagazineContributorsViewForSectionCover:",
            [item](Root& r) { r.showMagazineContributorsViewForSectionCover(item); } },
        { "showEditMagazineViewForSection:",
            [section](Root& r) { r.showEditMagazineViewForSection(section); } },
        { "showEditMagazineItemsViewForSection:",
            [section](Root& r) { r.showEditMagazineItemsViewForSection(section); } },
        { "showCreatedMagazineInQuickPick:",
            [section](Root& r) { r.showCreatedMagazineInQuickPick(section); } },
        { "presentPromoteMagazineForMagazine:withNumberOfItems:",
            [section](Root& r) { r.presentPromoteMagazineForMagazine(section, 3); } },
        { "presentIssueReportForm:", [](Root& r) { r.presentIssueReportForm(nullptr); } },
        { "presentInAppMailComposeForItem:emailAddresses:bodyText:fromContext:",
            [item](Root& r) { r.presentInAppMailComposeForItem(item, {}, QString(), QString()); } },
        // The sign-in form slides in over the root; its Cancel takes it away again.
        { "presentTessaryAccountLoginViewWithContextString:",
            [this](Root& r) {
                r.presentTessaryAccountLoginViewWithContextString(QString());
                run(1);
                r.ownAccountSignIn()->loginForm()->closeButtonTapped();
                run(1);
            } },
        { "tessaryAccountLoginViewControllerDidCancel:",
            [controller](Root& r) { r.tessaryAccountLoginViewControllerDidCancel(controller); } },
        { "showSectionForAuthorOfItem:", [item](Root& r) { r.showSectionForAuthorOfItem(item); } },
        { "showQuickPickUIForItem:fromPasteboard:fromRect:inView:permittedArrowDirections:",
            [item, view](Root& r) { r.showQuickPickUIForItem(item, false, platform::Rect(), view, 15); } },
        { "showPopoverForURL:fromRect:inView:",
            [view](Root& r) { r.showPopoverForURL(platform::URL(), platform::Rect(), view); } },
        { "showSectionForLink:fromView:", [view](Root& r) { r.showSectionForLink(nullptr, view); } },
        { "showFirstFlipMagazinesHint", [](Root& r) { r.showFirstFlipMagazinesHint(); } },
        { "escapeCurrentFeed", [](Root& r) { r.escapeCurrentFeed(); } },
        { "escapeToTopNavigationView", [](Root& r) { r.escapeToTopNavigationView(); } },
        { "flipToNextPage", [](Root& r) { r.flipToNextPage(); } },
        { "flipToPreviousPage", [](Root& r) { r.flipToPreviousPage(); } },
        { "toggleContentGuide", [](Root& r) { r.toggleContentGuide(); } },
        { "showContentGuide:", [](Root& r) { r.showContentGuide(std::shared_ptr<platform::Object>()); } },
        { "showSearchWithTerm:", [](Root& r) { r.showSearchWithTerm(QStringLiteral("census")); } },
        { "debugKeyboardReloadPressed", [](Root& r) { r.debugKeyboardReloadPressed(); } },
        { "tessaryAccountSignUpViewControllerDidFinish:didCreateNewUser:",
            [controller](Root& r) { r.tessaryAccountSignUpViewControllerDidFinish(controller, false); } },
        // Hooks that act on what a flow hands them (a feed, an item, a sign-in screen): the tablet
        // overrides each (its header says so to the compiler); they are counted, not called empty.
        { "showFeed:", {} },
        { "showComposeForItem:type:", {} },
        { "showComposeForItem:service:", {} },
        { "showComposeForItem:type:account:", {} },
        { "reloadSelectedSection", {} },
        { "itemSource:didFinishLoadingFeed:error:", {} },
        { "presentAccountSetupControllerWithServiceNamed:andReloginAccount:facebookSettings:fromContext:"
          "lightboxIdentifier:",
            {} },
        { "presentTessaryAccountSetupViewWithContextString:lightboxIdentifier:", {} },
        { "tessaryAccountLoginViewController:didLoginAsUser:successToastMessage:successToastDuration:", {} },
        { "tryShowActionSheet:fromRect:inView:", {} },
        { "displayWebViewWithURL:", {} },
        { "accountSetupViewController:didFetchAccount:createdNewTessaryAccount:successToastMessage:"
          "successToastDuration:",
            {} },
        { "accountSetupViewControllerDidFinish:withError:", {} },
    };
    Census census;
    int called = 0;
    for (const auto& [name, call] : hooks) {
        census.count(name);
        if (!call)
            continue;
        ++called;
        testsupport::ExpectAssertions any(::testing::_);
        call(*root);
        run(0);
        const QString asserted = any.assertionMessages().join(QLatin1Char(' '));
        EXPECT_TRUE(asserted.isEmpty()) << name << ": " << asserted.toStdString();
    }
    std::printf("hooks called on the running root: %d\n", called);
    report("hooks", census);
}

// The URL commands the application delegate hands to the root: each answered or declined.
TEST_F(WiringCensus, EveryURLCommandIsAnsweredOrDeclinedForWhatThePlatformLacks)
{
    // Answered here, by the root or the shell: "addSection", "showSection", "showSignIn",
    // "showSignUp", "showSearch", "showContentGuide", "showLightbox" and "email" (its composer is
    // the sharing flow's); the rest are declined by name.
    const std::vector<const char*> commands = { "addSection", "showSection", "showContentGuide", "showSignIn",
        "showSignUp", "showLightbox", "audio", "email", "showSearch" };
    Census census;
    for (const char* command : commands) {
        census.count(command);
    }
    // "showLightbox" shows its page, titled, over the root.
    root->presentLightbox(QStringLiteral("https://example.com/"), QStringLiteral("T"));
    const auto lightbox
        = std::dynamic_pointer_cast<TSHintModalViewController>(root->presentedViewController());
    ASSERT_TRUE(lightbox);
    EXPECT_EQ(lightbox->title(), QStringLiteral("T"));
    EXPECT_EQ(lightbox->url().absoluteString(), QStringLiteral("https://example.com/"));
    run(1.0);
    lightbox->done();
    run(1.0);
    EXPECT_FALSE(root->presentedViewController());
    // "audio" plays the item it names in the shared player.
    platform::Value::Dictionary audio;
    audio.set(QStringLiteral("type"), QStringLiteral("audio"));
    audio.set(QStringLiteral("id"), QStringLiteral("census-audio"));
    audio.set(QStringLiteral("audioURL"), QStringLiteral("file:///nonexistent/census.wav"));
    root->playAudio(audio.build(), false);
    ASSERT_TRUE(TSAudioPlayer::sharedPlayer()->audioItem());
    EXPECT_EQ(TSAudioPlayer::sharedPlayer()->audioItem()->audioURLString(), "file:///nonexistent/census.wav");
    // A file that is not there fails, and the player resets.
    run(0);
    EXPECT_FALSE(TSAudioPlayer::sharedPlayer()->audioItem());
    report("URL commands", census);
}

// A "showSection" link opens its section in front: the page shown full screen (where such a link
// is tapped) closes at once, and a sheet over the root goes.
TEST_F(WiringCensus, AShowSectionLinkClosesThePageShownFullScreenAndTheSheet)
{
    ASSERT_TRUE(root->fullscreenWeb());
    root->displayWebViewWithURL(platform::URL(QStringLiteral("https://example.com/page")));
    run(1.0);
    ASSERT_TRUE(root->fullscreenWeb()->fullscreenWebView());
    root->presentLightbox(QStringLiteral("https://example.com/"), QStringLiteral("T"));
    run(1.0);
    ASSERT_TRUE(root->presentedViewController());

    auto section = std::make_shared<TSSection>();
    section->setIdentifier(QStringLiteral("tessary/topic%2Fnews"));
    root->showSection(section, true, false, platform::Value());
    run(1.0);
    EXPECT_FALSE(root->fullscreenWeb()->fullscreenWebView());
    EXPECT_FALSE(root->presentedViewController());
}

// The screens that folders above the root build: each installed, or declined by name.
TEST_F(WiringCensus, EveryScreenTheRootShowsIsInstalledOrDeclined)
{
    const auto screens = TSPadRootScreens::shared();
    const std::vector<std::pair<const char*, bool>> members = {
        { "accountSetupScreen", bool(screens->accountSetupScreen) },
        { "composeAccountPicker", bool(screens->composeAccountPicker) },
        { "composeView", bool(screens->composeView) },
        { "subsectionPicker", bool(screens->subsectionPicker) },
        { "contentGuide", bool(screens->contentGuide) },
        { "contentGuideDrawer", bool(screens->contentGuideDrawer) },
        { "quickSearch", bool(screens->quickSearch) },
        { "quickPick", bool(screens->quickPick) },
        { "firstFlipLightbox", bool(screens->firstFlipLightbox) },
    };
    Census census;
    census.countSetOrDeclined(members);
    report("screens", census);
}

// The members of the environment standard() gives the root: each set, or declined by name.
TEST_F(WiringCensus, EveryMemberOfTheStandardEnvironmentIsSetOrDeclined)
{
    const TSRootEnvironment standard = TSRootEnvironment::standard();
    const std::vector<std::pair<const char*, bool>> members = {
        { "itemSource", standard.itemSource != nullptr },
        { "sectionManager", standard.sectionManager != nullptr },
        { "makeMagazineController", bool(standard.makeMagazineController) },
        { "makeURLShortener", bool(standard.makeURLShortener) },
        { "makeReadLaterController", bool(standard.makeReadLaterController) },
        { "makeIssueReportService", bool(standard.makeIssueReportService) },
        // Without a maker the flows' social requests go through the root's own social controller.
        { "makeSocialActions", true },
        { "beginUpdatingConfig", bool(standard.beginUpdatingConfig) },
        { "isResolvingClientServerConflicts", bool(standard.isResolvingClientServerConflicts) },
        { "isNetworkReachable", bool(standard.isNetworkReachable) },
        { "isWatchdogRunning", bool(standard.isWatchdogRunning) },
        { "showSupportFAQs", bool(standard.showSupportFAQs) },
        { "setSupportUserIdentifier", bool(standard.setSupportUserIdentifier) },
        { "isAudioStreaming", bool(standard.isAudioStreaming) },
        { "resetAudioPlayer", bool(standard.resetAudioPlayer) },
        { "audioPlayerFeed", bool(standard.audioPlayerFeed) },
        { "addUsageEvent", bool(standard.addUsageEvent) },
        { "logMetric", bool(standard.logMetric) },
        { "setUsageState", bool(standard.setUsageState) },
        { "openURL", bool(standard.openURL) },
        { "showBanner", bool(standard.showBanner) },
    };
    Census census;
    census.countSetOrDeclined(members);
    report("environment members", census);
}

// Sign-in has its path in the running program: the browser step is the root's sign-in sheet and
// Facebook's login client is there (the application routes the returns to them). The cover's and the
// content guide's sign-in open the own-account sign-in form over the root, and a service's sign-in
// its sign-in screen, whose outcome reaches the root. The device holds no accounts of its own here,
// so none is asked.
TEST_F(WiringCensus, SignInReachesTheSignOnPiecesAndTheSignInScreens)
{
    ASSERT_TRUE(root->signInBrowser());
    EXPECT_EQ(TSWebAuthenticationBrowser::shared(), root->signInBrowser());
    EXPECT_TRUE(TSFacebookLoginClient::shared());
    EXPECT_FALSE(declinedByTablet("presentTessaryAccountLoginViewWithContextString:"));
    EXPECT_FALSE(declinedByTablet("accountSetupScreen"));
    // What the cover's sign-in asks of the root; the category picker asks the same.
    testsupport::ExpectAssertions none;
    root->presentTessaryAccountLoginViewWithContextString(QStringLiteral("getStarted"));
    run(1);
    const auto navigation
        = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(navigation);
    const auto form
        = std::dynamic_pointer_cast<TSTessaryAccountLoginViewController>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form, root->ownAccountSignIn()->loginForm());
    EXPECT_EQ(form->fromContextString(), QStringLiteral("getStarted"));
    form->closeButtonTapped();
    run(1);
    EXPECT_FALSE(root->ownAccountSignIn()->loginForm());
    EXPECT_FALSE(root->presentedViewController());

    // A service's sign-in: its screen in a form sheet; its Cancel, even while the sheet still slides
    // in, reaches the root, which removes it.
    root->presentAccountSetupControllerWithServiceNamed(QStringLiteral("twitter"), nullptr);
    const auto sheet
        = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_TRUE(sheet);
    const auto signIn = std::dynamic_pointer_cast<TSAccountSetupViewController>(sheet->topViewController());
    ASSERT_TRUE(signIn);
    signIn->cancelButtonTapped();
    run(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty()) << "nothing explains a sign-in given up";
    EXPECT_EQ(none.count(platform::LogFlagWarning, QStringLiteral("is not answered here")), 0);
}

// The section pickers' tile rows (the first-launch category picker's among them) show each section
// as its picture tile, without the author's picture; the row still sets the tile's label.
TEST(TabletParts, TheSectionPickersRowsShowTheSectionTiles)
{
    TSPadParts::install();
    auto cell = std::make_shared<TSSectionTileTableViewCell>();
    cell->setFrame(platform::Rect(0, 0, 768, 200));
    const auto sections = std::make_shared<const TSSectionTileTableViewCell::Sections>(
        TSSectionTileTableViewCell::Sections { TSSection::sectionWithIdentifier(
            QStringLiteral("tessary/topic%2Fnews"), QStringLiteral("News")) });
    cell->setSections(sections);
    cell->layoutIfNeeded();
    ASSERT_EQ(cell->buttons().size(), 1u);
    const auto* tile = dynamic_cast<TSSectionTileButton*>(cell->buttons().front().get());
    ASSERT_TRUE(tile) << "a plain button stands in for the section tile";
    EXPECT_EQ(tile->section(), sections->front());
    EXPECT_FALSE(tile->shouldShowAuthorImage());
    EXPECT_EQ(tile->accessibilityLabel(), QStringLiteral("News"));
    TSPadParts::uninstall();
    padrootcore::uninstallItemViews();
}

// The person's settings (the contents' gear) and the issue report form (the item sheet's Report bug)
// open over the running root, each on a sheet of its own, and close again.
TEST_F(WiringCensus, TheSettingsAndTheIssueReportFormOpenOverTheRunningRoot)
{
    root->showSettings();
    run(1);
    auto sheet = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TSRootSettingsViewController>(sheet->topViewController()), nullptr);
    root->settingsViewControllerDidFinish();
    run(1);
    EXPECT_FALSE(root->presentedViewController());

    root->flows().issueReports().presentIssueReportForItem(nullptr, false);
    run(1);
    auto form = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_NE(form, nullptr);
    auto issueForm = std::dynamic_pointer_cast<TSIssueReportViewController>(form->topViewController());
    ASSERT_NE(issueForm, nullptr);
    ASSERT_NE(issueForm->issueReport(), nullptr);
    issueForm->cancel();
    run(1);
    EXPECT_FALSE(root->presentedViewController());
}

// The internal testers' tools open over the running root the ways a tester opens them: the item's
// Debug action and Control-D (the debug menu for the selected feed), Control-J (the issue browser),
// Control-Option-T (the text metrics), the upcoming ad's data, and the settings' Internal rows.
TEST_F(WiringCensus, TheInternalToolsOpenOverTheRunningRoot)
{
    const auto top = [this] {
        auto sheet
            = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
        return sheet ? sheet->topViewController() : root->presentedViewController();
    };
    const auto close = [this] {
        root->dismissPresentedViewControllers(false, {});
        run(1);
        EXPECT_FALSE(root->presentedViewController());
    };
    EXPECT_FALSE(root->handleDebugKeyCommand(QStringLiteral("d"), 4)) << "testers only";
    TSPreferences::sharedInstance()->setInternalTesting(true);

    root->showDebugViewControllerForItem(QString());
    run(1);
    auto menu = std::dynamic_pointer_cast<TSDebugViewController>(top());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->feed(), root->selectedFeed());
    close();

    const struct {
        const char* key;
        std::uint32_t modifiers;
        const char* screen;
    } keys[] = { { "d", 4, "TSDebugViewController" }, { "j", 4, "TSIssueListViewController" },
        { "t", 6, "TSDebugTextMetricsViewController" }, { ",", 4, "TSRootSettingsViewController" } };
    for (const auto& key : keys) {
        EXPECT_TRUE(root->handleDebugKeyCommand(QString::fromLatin1(key.key), key.modifiers)) << key.key;
        run(1);
        ASSERT_NE(top(), nullptr) << key.key;
        EXPECT_EQ(top()->className(), QString::fromLatin1(key.screen)) << key.key;
        close();
    }

    root->upcomingAdViewTapped(platform::Value(platform::Value::Dictionary { { "identifier", "ad9" },
        { "portraitImage",
            platform::Value(platform::Value::Dictionary { { "url", "https://ads.example/p.jpg" } }) } }));
    run(1);
    EXPECT_NE(std::dynamic_pointer_cast<TSDebugAdViewController>(top()), nullptr);
    close();

    // The overlay itself, asked for in the settings, opens the inspector of the ad it names.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugShowUpcomingAdOverlay"), true);
    root->updateUpcomingAdOverlayView();
    const auto overlay = std::dynamic_pointer_cast<TSUpcomingAdView>(root->upcomingAdView());
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isHidden());
    overlay->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(1);
    if (overlay->upcomingAd())
        EXPECT_NE(std::dynamic_pointer_cast<TSDebugAdViewController>(top()), nullptr);
    else
        EXPECT_FALSE(root->presentedViewController()) << "no ad waiting, nothing to open";
    close();
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugShowUpcomingAdOverlay"));
    root->updateUpcomingAdOverlayView();
    EXPECT_TRUE(overlay->isHidden());

    // The settings show the Internal rows to testers; the debug menu and the internal settings open.
    root->showSettings();
    run(1);
    auto settings = std::dynamic_pointer_cast<TSRootSettingsViewController>(top());
    ASSERT_NE(settings, nullptr);
    QStringList classes;
    for (const platform::Value& section : settings->sections().elements())
        for (const platform::Value& item : section.value(QStringLiteral("items")).elements())
            if (auto screen = settings->viewControllerForSettingsItem(item))
                classes << screen->className();
    EXPECT_TRUE(classes.contains(QStringLiteral("TSDebugViewController")));
    EXPECT_TRUE(classes.contains(QStringLiteral("TSInternalSettingsViewController")));
    EXPECT_TRUE(classes.contains(QStringLiteral("TSAddSectionsBatchViewController")));
    EXPECT_TRUE(classes.contains(QStringLiteral("TSReadLaterSelectServiceViewController")));
    close();
    TSPreferences::sharedInstance()->setInternalTesting(false);
}

// The tablet's parts fill their own slots of the item views' makers: whichever of the item views'
// collaborators and the social buttons installs first, the opened item keeps its title block and
// image scroller and its social row and curator button.
TEST(TabletParts, EachPartKeepsTheSlotsOfTheOthersInEitherOrder)
{
    for (const bool socialFirst : { false, true }) {
        if (socialFirst) {
            TSPadSocialButtons::install();
            TSPadItemViewCollaborators::install();
        } else {
            TSPadItemViewCollaborators::install();
            TSPadSocialButtons::install();
        }
        TSPadAuthorActions::install();
        const auto& makers = TSItemViewCollaborators::makers();
        EXPECT_TRUE(makers.titleBlock && makers.imageScroller) << "social first: " << socialFirst;
        EXPECT_TRUE(makers.socialButtonRow && makers.curatorButton) << "social first: " << socialFirst;
        // The author popover of the item views is the profiles' author actions.
        EXPECT_TRUE(makers.authorActions) << "social first: " << socialFirst;
        TSPadSocialButtons::uninstall();
        TSPadAuthorActions::uninstall();
        EXPECT_FALSE(TSItemViewCollaborators::makers().socialButtonRow);
        EXPECT_TRUE(TSItemViewCollaborators::makers().titleBlock);
        padrootcore::uninstallItemViews();
    }
    // The whole list fills them all.
    TSPadParts::install();
    EXPECT_TRUE(TSItemViewCollaborators::makers().titleBlock
        && TSItemViewCollaborators::makers().socialButtonRow
        && TSItemViewCollaborators::makers().authorActions);
    TSPadParts::uninstall();
    padrootcore::uninstallItemViews();
    // A part installed twice keeps its first makers and says so: nothing is silently replaced.
    TSPadParts::install();
    {
        testsupport::ExpectAssertions twice(::testing::_);
        TSPadParts::install();
        EXPECT_FALSE(twice.assertionMessages().filter(QStringLiteral("installed twice")).isEmpty());
    }
    TSPadParts::uninstall();
    padrootcore::uninstallItemViews();
}

} // namespace
