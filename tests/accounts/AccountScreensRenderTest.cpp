#include "accounts/TSAccountSetupViewController.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSPaperButton.h"
#include "user/TSServiceManager.h"

#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/FileIO.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

struct AccountScreenSize {
    const char* name;
    platform::UserInterfaceIdiom idiom;
    QSizeF screen;
    platform::InterfaceOrientation orientation;
};

const AccountScreenSize kAccountScreenSizes[] = {
    { "tablet", platform::UserInterfaceIdiom::Pad, QSizeF(768, 1024),
        platform::InterfaceOrientation::LandscapeLeft },
    { "phone", platform::UserInterfaceIdiom::Phone, QSizeF(375, 667),
        platform::InterfaceOrientation::Portrait },
};

} // namespace

// The sign-in screens at the tablet's and the phone's size, written out for a person to look at.
class AccountScreensRenderTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
            R"({"version":1,"services":[],"readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        navigation.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }
    void show(const AccountScreenSize& size, const std::shared_ptr<platform::ViewController>& controller)
    {
        platform::Application::resetForTesting();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(size.idiom);
        info->setScreenScale(1);
        info->setScreenSize(size.screen);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        window->makeKeyAndVisible();
        platform::Application::shared().setStatusBarOrientation(size.orientation);
        navigation = platform::NavigationController::create(controller);
        platform::ViewController::installAsRoot(*window, navigation);
        window->layoutIfNeeded();
        advance(0.5);
        window->layoutIfNeeded();
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(AccountScreensRenderTest, TheSignInScreensAtBothSizes)
{
    for (const auto& size : kAccountScreenSizes) {
        SCOPED_TRACE(size.name);
        auto login = TSTessaryAccountLoginViewController::create();
        show(size, login);
        login->userNameCell()->textField()->setText(QStringLiteral("demo"));
        login->passwordCell()->textField()->setText(QStringLiteral("demo"));
        login->updateButtons();
        window->layoutIfNeeded();
        EXPECT_EQ(login->tableView()->numberOfSections(), 2);
        EXPECT_GT(login->loginButton()->frame().size.width, 0);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-login-%1").arg(QLatin1String(size.name)));

        auto service = TSAccountSetupViewController::accountSetupViewControllerForServiceName(
            QStringLiteral("instapaper"));
        service->setShowsCancelButton(true);
        show(size, service);
        EXPECT_EQ(service->tableView()->numberOfSections(), 1);
        testsupport::renderForLooking(
            *window, QStringLiteral("accounts-service-signin-%1").arg(QLatin1String(size.name)));
    }
}
