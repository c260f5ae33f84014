#pragma once

#include "foundation/TSPreferences.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/RunLoop.h"
#include "platform/device/ScreenReader.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"
#include "support/ui/FrameClockTest.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace uitest {

// A tablet or phone at a scale, with a visible key window whose root view is a plain view, on the
// virtual clock. Each test may switch the device and orientation with useDevice().
class UIKitTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        useDevice(platform::UserInterfaceIdiom::Pad, 1);
    }
    void TearDown() override
    {
        root.reset();
        rootController.reset();
        window.reset();
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::ScreenReader::resetForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    void useDevice(platform::UserInterfaceIdiom idiom, float scale,
        platform::InterfaceOrientation orientation = platform::InterfaceOrientation::Portrait)
    {
        platform::Application::resetForTesting();
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(idiom);
        info->setScreenScale(scale);
        platform::DeviceInfo::setCurrentForTesting(info);
        window = platform::Window::create();
        rootController = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, rootController);
        root = rootController->view();
        platform::Application::shared().setStatusBarOrientation(orientation);
        window->layoutIfNeeded();
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    std::shared_ptr<platform::View> root;
};

// Writes a rendering of the view to $TESSARY_UI_RENDER_DIR/<name>.png when that is set, so that a
// person can look at the control; nothing otherwise.
void renderForLooking(platform::View& view, const QString& name, float scale = 2);

} // namespace uitest
