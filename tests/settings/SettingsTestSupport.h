/*
 * Gives settings tests a device, a key window and a navigation stack to show a controller in,
 * along with a recorder of setting changes. SetUp leaves an upright Pad; a test wanting another
 * device calls useDevice first and then show, because useDevice replaces the window.
 */
#pragma once

#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace settingstest {

// A device of the idiom at scale 1 with a visible key window, on the virtual clock, with the standard
// defaults registered.
class SettingsScreenTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        useDevice(platform::UserInterfaceIdiom::Pad);
    }
    void TearDown() override
    {
        // The stack and window are let go while the application and device still stand, and the
        // base class is torn down last.
        navigation.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    // May be called again within a test. The device info has to be current before
    // Window::create(), which is given no size here.
    void useDevice(platform::UserInterfaceIdiom idiom, QSizeF screen = QSizeF(),
        platform::InterfaceOrientation orientation = platform::InterfaceOrientation::Portrait)
    {
        platform::Application::resetForTesting();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        info->setScreenScale(1);
        // A default QSizeF is invalid, so leaving the argument out keeps the screen size
        // DeviceInfo already has.
        if (screen.isValid())
            info->setScreenSize(screen);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        window->makeKeyAndVisible();
        platform::Application::shared().setStatusBarOrientation(orientation);
    }

    // Shows the controller at the root of a navigation stack in the window, laid out.
    void show(const std::shared_ptr<platform::ViewController>& controller)
    {
        navigation = platform::NavigationController::create(controller);
        platform::ViewController::installAsRoot(*window, navigation);
        window->layoutIfNeeded();
        advance(0.5);
        window->layoutIfNeeded();
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> navigation;
};

// Records the setting-changed notifications: key, old and new value.
struct SettingChanges {
    struct Change {
        QString key;
        platform::Value oldValue;
        platform::Value newValue;
    };
    // The observer captures this, so the object must stay where it was built: in a copy, the
    // callback would still write to the first one.
    SettingChanges()
        : token(platform::NotificationCenter::defaultCenter().addObserver(
            TSUserDidChangeSettingNotification, {}, [this](const platform::Notification& notification) {
                const platform::Value info = notification.userInfo();
                changes.push_back({ info.value(QStringLiteral("settingName")).toString(),
                    info.value(QStringLiteral("oldValue")), info.value(QStringLiteral("newValue")) });
            }))
    {
    }
    std::vector<Change> changes;
    // Declared after changes on purpose: the vector exists before the observer is registered and
    // is destroyed after the token.
    platform::ObservationToken token;
};

} // namespace settingstest
