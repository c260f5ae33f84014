/*
 * Turns appearance, presentation and application events into paired calls of the two activity
 * hooks. Each event handler checks hasBecomeActive_ before calling a hook, and the base hooks flip
 * that flag, so overlapping events lead to one call. isActiveViewController() looks at the actual
 * screen state instead and is asked only when the application returns to the front.
 */
#include "ui/TSViewController.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"

TSViewController::TSViewController()
{
    // Both callbacks capture a bare this, so neither registration may outlive the controller;
    // their tokens are held as members.
    auto& center = platform::NotificationCenter::defaultCenter();
    didBecomeActiveToken_ = center.addObserver(platform::kApplicationDidBecomeActiveNotification, {},
        [this](const platform::Notification&) { applicationDidBecomeActive(); });
    willResignActiveToken_ = center.addObserver(platform::kApplicationWillResignActiveNotification, {},
        [this](const platform::Notification&) { applicationWillResignActive(); });
}

TSViewController::~TSViewController() = default;

void TSViewController::didBecomeActiveViewController()
{
    hasBecomeActive_ = true;
}

void TSViewController::willResignActiveViewController()
{
    hasBecomeActive_ = false;
}

bool TSViewController::isActiveViewController() const
{
    auto* self = const_cast<TSViewController*>(this);
    // The order matters: view() is not called until the view is known to be loaded.
    return isViewLoaded() && self->view()->window() != nullptr && presentedViewController() == nullptr;
}

void TSViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (!hasBecomeActive_)
        didBecomeActiveViewController();
}

void TSViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (hasBecomeActive_)
        willResignActiveViewController();
}

void TSViewController::presentViewController(const std::shared_ptr<platform::ViewController>& controller,
    bool animated, std::function<void()> completion)
{
    TS_ASSERT_MAIN_THREAD();
    ViewController::presentViewController(controller, animated, std::move(completion));
    // If presenting also makes this view disappear, whichever call comes first clears the flag and
    // the other does nothing.
    if (hasBecomeActive_)
        willResignActiveViewController();
}

void TSViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    TS_ASSERT_MAIN_THREAD();
    // Taken before the base call, which may clear it. A dismissal while nothing is presented must
    // not make this controller active.
    const bool presentedBefore = presentedViewController() != nullptr;
    ViewController::dismissViewController(animated, std::move(completion));
    if (!hasBecomeActive_ && presentedBefore)
        didBecomeActiveViewController();
}

void TSViewController::applicationDidBecomeActive()
{
    // The notification also reaches controllers that are covered or off screen; only one that is
    // in front may resume.
    if (!hasBecomeActive_ && isActiveViewController())
        didBecomeActiveViewController();
}

void TSViewController::applicationWillResignActive()
{
    if (hasBecomeActive_)
        willResignActiveViewController();
}

bool TSViewController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) const
{
    return shouldViewControllerAutorotate(*this, orientation);
}

std::uint32_t TSViewController::defaultSupportedInterfaceOrientations()
{
    // Bit n stands for orientation value n: 2 is bit 1 alone, 30 is bits 1 to 4 (2 + 4 + 8 + 16).
    return platform::DeviceInfo::current()->isPhone() ? 2u : 30u;
}

bool TSViewController::shouldViewControllerAutorotate(
    const platform::ViewController& controller, platform::InterfaceOrientation orientation)
{
    // Orientation 3 gives bit 8: 30 & 8 is nonzero and allows it, 2 & 8 is 0 and refuses it.
    const auto bit = 1u << static_cast<std::uint32_t>(orientation);
    return controller.shouldAutorotate() && (controller.supportedInterfaceOrientations() & bit) != 0;
}
