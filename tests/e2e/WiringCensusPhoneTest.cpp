#include "PadRootCoreTestSupport.h"

#include "phone/shell/TSPhoneRootViewController.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSRootActions.h"
#include "images/TSImageCache.h"
#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "phone/timeline/TSNanoTimelineActions.h"
#include "platform/base/DeviceInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "user/TSUser.h"

#include "support/Pump.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Like the tablet's census, it runs after the walkthrough: a root started here leaves the shared
// settings updater waiting on a service that is not there.
//
// The phone's root as `tessary --phone` starts it, on a phone's window: every row of the catalogue
// and every message the timelines send up to it is answered, or declined with the issue that brings
// it.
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
        root = TSRootViewController::create<TSPhoneRootViewController>(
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
    std::shared_ptr<TSPhoneRootViewController> root;
};

TEST_F(PhoneWiringCensus, EveryActionOfTheCatalogueAndOfTheTimelinesIsAnsweredOrDeclinedWithItsIssue)
{
    for (const TSRootActionRow& row : kTSRootActionRows)
        EXPECT_TRUE(root->handles(row.selector)) << row.selector << " has no answer on the phone";
    for (std::string_view selector : { kTSNanoCloseButtonTapped.name(), kTSNanoCloseButtonLongPressed.name(),
             kTSNanoSidebarButtonTapped.name(), kTSNanoSearchButtonTapped.name(),
             kTSNanoAddSectionButtonTapped.name(), kTSNanoSectionTitleButtonTapped.name(),
             kTSNanoHeaderTapped.name(), kTSNanoHideUserFeedbackView.name(),
             kTSNanoShowSendToFriendForItem.name(), kTSNanoItemViewDidNavigateToURL.name(),
             kTSNanoItemViewDidNavigateToVideoURL.name(), kTSNanoShowActionsForItem.name(),
             kTSNanoComposeButtonTappedInSection.name() })
        EXPECT_TRUE(root->handles(selector)) << selector << " has no answer on the phone";
    for (const TSDeclinedAnswer& row : TSPhoneRootViewController::declinedAnswers()) {
        EXPECT_GE(row.issue, 46) << row.name;
        EXPECT_LE(row.issue, 56) << row.name;
        EXPECT_FALSE(row.subsystem.empty()) << row.name;
    }
}

} // namespace
