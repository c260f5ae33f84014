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
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace uitest {

// A tablet or phone at a scale, with a visible key window whose root view is a plain view, on the
// virtual clock. Each test may switch the device and orientation with useDevice().
class UIKitTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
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
        VirtualClockTest::TearDown();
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

    // Moves the clock on in frames of 1/60 s, committing and turning the run loop after each as the
    // running program would, so that what a timer starts also animates from that moment.
    void advance(double seconds)
    {
        constexpr double kFrame = 1.0 / 60;
        platform::Transaction::flush();
        while (seconds > 1e-9) {
            const double step = std::min(seconds, kFrame);
            VirtualClockTest::advance(step);
            platform::RunLoop::main().pump();
            platform::Transaction::flush();
            seconds -= step;
        }
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    std::shared_ptr<platform::View> root;
};

// Writes a rendering of the view to $TESSARY_UI_RENDER_DIR/<name>.png when that is set, so that a
// person can look at the control; nothing otherwise.
void renderForLooking(platform::View& view, const QString& name, float scale = 2);

} // namespace uitest
