#pragma once

#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"

#include <gtest/gtest.h>

namespace testsupport {

// A tablet's screen at scale 1, portrait: a key window whose root controller's view is `root`, on
// the frame clock, with fresh user defaults; all of it put back after the test.
class TabletScreenTest : public FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        platform::UserDefaults::resetSharedStoresForTesting();
        platform::Application::resetForTesting();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(platform::UserInterfaceIdiom::Pad);
        info->setScreenScale(1);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        rootController = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, rootController);
        root = rootController->view();
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        root.reset();
        rootController.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::ScreenReader::resetForTesting();
        FrameClockTest::TearDown();
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    std::shared_ptr<platform::View> root;
};

} // namespace testsupport
