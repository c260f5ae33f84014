/*
 * Gives screen tests a device, a key window and an empty user, and helpers that fill the user with
 * magazines and accounts and put a view on screen. SetUp clears saved state before it builds the
 * window, and a test may call useDevice() again to change idiom or screen size, which replaces the
 * window. So a test picks its device first, then adds its data, and shows its view last.
 */
#pragma once

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "model/TSSection.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace magazinescreens {

// A device of the idiom at scale 1 with a key window, on the virtual clock, a person with no
// magazines yet.
class MagazineScreenTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        // The user in memory and the files on disk are both cleared, so the next currentUser()
        // starts without magazines of an earlier test.
        TSUser::forgetCurrentUserForTesting();
        QDir(TSDocumentsDirectory()).removeRecursively();
        QDir().mkpath(TSDocumentsDirectory());
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        useDevice(platform::UserInterfaceIdiom::Pad);
    }
    void TearDown() override
    {
        // The window is let go before the application and device state it was created under are
        // reset; the base class, set up first, is torn down last.
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::ScreenReader::resetForTesting();
        TSUser::forgetCurrentUserForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }
    void useDevice(platform::UserInterfaceIdiom idiom, QSizeF screen = QSizeF())
    {
        platform::Application::resetForTesting();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        info->setScreenScale(1);
        // A default QSizeF is invalid and leaves the device's own screen size; a size of 0 by 0
        // would count as valid and be set.
        if (screen.isValid())
            info->setScreenSize(screen);
        platform::DeviceInfo::setCurrentForTesting(info);
        // Created after the device is current, so the window never belongs to the previous idiom.
        window = platform::Window::create();
        window->makeKeyAndVisible();
    }
    // A magazine of the person's own (or contributed to), with a target and a title.
    static std::shared_ptr<TSSection> addMagazine(const QString& identifier,
        const QString& visibility = QStringLiteral("public"), bool contributed = false)
    {
        // For the identifier "m1" the title is "Magazine m1" and the target "target-m1".
        auto magazine
            = TSSection::sectionWithIdentifier(identifier, QStringLiteral("Magazine ") + identifier);
        magazine->setFeedType(QStringLiteral("magazine"));
        magazine->setMagazineTarget(QStringLiteral("target-") + identifier);
        magazine->setMagazineVisibility(visibility);
        const auto user = TSUser::currentUser();
        if (contributed) {
            // The list is a copy, so it has to be set again for the added magazine to reach the
            // user.
            auto list = user->contributorMagazines();
            list.push_back(magazine);
            user->setContributorMagazines(list);
        } else {
            user->addMagazine(magazine);
        }
        return magazine;
    }
    static void signInTo(const QString& service)
    {
        auto account = std::make_shared<TSAccount>();
        account->setServiceName(service);
        // The identifier is derived from the service, such as "twitter-account", so accounts of
        // different services stay distinct.
        account->setIdentifier(service + QStringLiteral("-account"));
        TSUser::currentUser()->tryAddAccount(account);
    }
    // Shows the view in the window at the size, laid out.
    void showView(const std::shared_ptr<platform::View>& view, platform::Size size)
    {
        view->setFrame(platform::Rect(0, 0, size.width, size.height));
        window->addSubview(view);
        view->layoutIfNeeded();
    }
    void showController(const std::shared_ptr<platform::ViewController>& controller, platform::Size size)
    {
        showView(controller->view(), size);
        // No presentation runs here, so the appearance call is made by hand; the second layout
        // picks up what it changed in the view.
        controller->viewWillAppear(false);
        controller->view()->layoutIfNeeded();
    }

    std::shared_ptr<platform::Window> window;
};

} // namespace magazinescreens
