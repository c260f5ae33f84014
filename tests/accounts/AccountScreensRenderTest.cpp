#include "settings/SettingsTestSupport.h"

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
class AccountScreensRenderTest : public settingstest::SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        ASSERT_TRUE(platform::writeFileAtomically(TSServiceManager::allServicesFilePath(),
            R"({"version":1,"services":[],"readLaterServices":[{"id":"instapaper","authenticationMode":"native"}]})"));
        TSServiceManager::resetDefaultManagerForTesting();
    }
    void TearDown() override
    {
        QFile::remove(TSServiceManager::allServicesFilePath());
        TSServiceManager::resetDefaultManagerForTesting();
        SettingsScreenTest::TearDown();
    }
    void show(const AccountScreenSize& size, const std::shared_ptr<platform::ViewController>& controller)
    {
        useDevice(size.idiom, size.screen, size.orientation);
        SettingsScreenTest::show(controller);
    }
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
