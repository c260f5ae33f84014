#include "pad/root/PadRootCoreTestSupport.h"

#include "phone/shell/TSNanoRootViewController.h"
#include "phone/shell/TSNanoRootWeb.h"
#include "phone/shell/TSNanoWebContainerViewController.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/ResponderUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSResponderClasses.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "media/TSAudioPlayer.h"
#include "media/TSWebVideoPlayerViewController.h"
#include "media/TSWebVideoView.h"
#include "model/TSAudio.h"
#include "model/TSVideo.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "settings/TSDebugViewController.h"
#include "settings/TSRootSettingsViewController.h"
#include "user/TSUser.h"
#include "web/TSWebContainerView.h"

#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Like the tablet's census, it runs after the walkthrough: a root started here leaves the shared
// settings updater waiting on a service that is not there.
//
// The phone's root as `tessary --phone` starts it, on a phone's window: every row of the catalogue
// and every message the timelines send up to it is answered, or declined for what this platform
// lacks.
class PhoneWiringCensus : public padrootcore::RootClockTest {
protected:
    void SetUp() override
    {
        RootClockTest::SetUp();
        QDir().mkpath(TSDocumentsDirectory());
        installServiceLayers();
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(platform::UserInterfaceIdiom::Phone);
        device->setScreenSize(QSizeF(320, 568));
        platform::DeviceInfo::setCurrentForTesting(device);
        TSRootEnvironment environment = TSRootEnvironment::standard();
        itemSource = TSItemSource::create();
        environment.itemSource = itemSource;
        environment.openURL = [](const platform::URL&) { return true; };
        environment.showBanner = [](const TSRootEnvironment::Banner&) {};
        window = platform::Window::create(platform::Rect(0, 0, 320, 568));
        root = TSRootViewController::create<TSNanoRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment);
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
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        // What the service layers installed goes, as after the tablet's census.
        padrootcore::uninstallItemViews();
        RootClockTest::TearDown();
    }

    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSNanoRootViewController> root;
};

// Every row of the catalogue that reaches the phone (both forms' and the phone's own) has its answer
// on the running phone root, and the phone declines none; the rows only the tablet's views send are
// not the phone's to answer, nor is a screen's close button, which its own screen answers (one that
// nothing answers must not take the phone's stack down with it).
TEST_F(PhoneWiringCensus, EveryActionOfTheCatalogueThatReachesThePhoneIsAnswered)
{
    int phoneRows = 0;
    for (const TSRootActionRow& row : kTSRootActionRows) {
        if (row.reaches(TSRootActionForm::Phone))
            EXPECT_TRUE(root->handles(row.selector)) << row.selector << " has no answer on the phone";
        else
            EXPECT_FALSE(root->handles(row.selector)) << row.selector << " is the tablet's alone";
        phoneRows += row.form == TSRootActionForm::Phone;
    }
    EXPECT_GT(phoneRows, 0);
    EXPECT_TRUE(TSNanoRootViewController::declinedAnswers().empty());
    EXPECT_FALSE(root->handles(kTSNanoCloseButtonTapped.name()));
    EXPECT_FALSE(root->handles(kTSNanoCloseButtonLongPressed.name()));
}

// A web page opens in the phone's web container over everything, with its bars; a page can hand the
// person to another application only from the document the container loaded, and only after the
// person confirms; the bar's close button closes it.
TEST_F(PhoneWiringCensus, WebPagesOpenInThePhonesWebContainer)
{
    testsupport::FakeWebEngine engine;
    platform::Application::shared().setCanOpenURLHandler(
        [](const platform::URL& url) { return url.scheme() == QLatin1String("itms-apps"); });
    root->displayWebViewWithURL(platform::URL(QStringLiteral("https://news.example/story")));
    run(1);
    const auto web = root->web()->topWebViewController();
    ASSERT_TRUE(web);
    EXPECT_EQ(root->topModalViewController(), web);
    ASSERT_TRUE(web->webView());
    EXPECT_TRUE(web->webView()->bottomToolbar()) << "the phone's page buttons below";
    ASSERT_TRUE(engine.lastPage());
    auto& page = *engine.lastPage();
    page.finishLoad();
    run(0.1);
    EXPECT_EQ(root->displayingFullscreenWebView(), web->webView());

    // From its own document another application's link asks the person first.
    EXPECT_FALSE(page.navigate(platform::URL(QStringLiteral("itms-apps://app/1"))));
    const auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    alerts.front()->tapButtonAtIndex(alerts.front()->cancelButtonIndex());
    run(0.5);
    // From a page followed away from it, the link hands nothing over.
    ASSERT_TRUE(page.navigate(platform::URL(QStringLiteral("https://elsewhere.example/"))));
    page.finishLoad();
    EXPECT_TRUE(page.navigate(platform::URL(QStringLiteral("itms-apps://app/1"))));
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());

    const auto close = std::dynamic_pointer_cast<platform::Control>(
        web->webView()->topNavigationBar()->viewForItem(web->webView()->closeItem().get()));
    ASSERT_TRUE(close);
    close->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(1);
    EXPECT_FALSE(root->web()->topWebViewController());
    platform::Application::shared().setCanOpenURLHandler({});
}

// A web video's full-screen player comes over the running root: the phone root registers its class,
// by the name it answers, as the form's modal parent, which the video finds from its place on screen;
// the player goes when the page leaves full screen.
TEST_F(PhoneWiringCensus, AWebVideoGoesFullScreenOverTheRunningRoot)
{
    EXPECT_EQ(TSResponderClasses::rootClassName(TSResponderClasses::Form::Phone), root->className());
    testsupport::FakeWebEngine engine;
    auto video = std::make_shared<TSVideo>();
    video->setVideoEmbedHTML(QStringLiteral("<video src=\"https://video.example/ferry.mp4\"></video>"));
    auto view = std::make_shared<TSWebVideoView>(platform::Rect(0, 0, 320, 180));
    view->setVideo(video);
    root->view()->addSubview(view);
    EXPECT_EQ(ts_modalParentViewController(view.get()), root.get());

    view->playButtonTapped();
    view->layoutIfNeeded();
    testsupport::pumpEvents();
    ASSERT_TRUE(engine.lastPage());
    auto& page = *engine.lastPage();
    page.finishLoad();
    // The page's player asks the engine for full screen, as its own control does, and back.
    page.requestFullScreen(true);
    run(1);
    ASSERT_TRUE(view->webVideoPlayerViewController());
    EXPECT_EQ(root->presentedViewController(), view->webVideoPlayerViewController());

    page.requestFullScreen(false);
    run(1);
    EXPECT_FALSE(root->presentedViewController());
    view->removeFromSuperview();
}

// The program's audio link plays on the phone too.
TEST_F(PhoneWiringCensus, TheAudioLinkPlaysOnThePhone)
{
    platform::Value::Dictionary audio;
    audio.set(QStringLiteral("type"), QStringLiteral("audio"));
    audio.set(QStringLiteral("id"), QStringLiteral("phone-audio"));
    audio.set(QStringLiteral("audioURL"), QStringLiteral("file:///nonexistent/phone.wav"));
    root->playAudio(audio.build(), false);
    ASSERT_TRUE(TSAudioPlayer::sharedPlayer()->audioItem());
    EXPECT_EQ(TSAudioPlayer::sharedPlayer()->audioItem()->audioURLString(), "file:///nonexistent/phone.wav");
    run(0);
}

// The phone's testers reach the same tools: the debug menu (three fingers, Control-D) for the
// selected feed, and the settings' Internal rows.
TEST_F(PhoneWiringCensus, TheInternalToolsOpenOverThePhoneRoot)
{
    TSPreferences::sharedInstance()->setInternalTesting(true);
    root->showDebugViewControllerForItem(QString());
    run(1);
    auto sheet = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    auto menu = std::dynamic_pointer_cast<TSDebugViewController>(sheet->topViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->feed(), root->selectedFeed());
    root->dismissPresentedViewControllers(false, {});
    run(1);
    EXPECT_TRUE(root->handleDebugKeyCommand(QStringLiteral(","), 4));
    run(1);
    sheet = std::dynamic_pointer_cast<platform::NavigationController>(root->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    auto settings = std::dynamic_pointer_cast<TSRootSettingsViewController>(sheet->topViewController());
    ASSERT_NE(settings, nullptr);
    bool internal = false;
    for (const platform::Value& section : settings->sections().elements())
        internal
            = internal || section.value(QStringLiteral("identifier")).toString() == QLatin1String("internal");
    EXPECT_TRUE(internal);
    root->dismissPresentedViewControllers(false, {});
    run(1);
    TSPreferences::sharedInstance()->setInternalTesting(false);
}

} // namespace
