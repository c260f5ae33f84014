#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/ViewController.h"

#include <cstdint>

// The base of most screens. It knows whether it is the active screen (the one the user looks at):
// it becomes active when it appears, when the application becomes active while it is in front, and
// when a screen it presented goes away; it stops being active when it disappears, presents another
// screen or the application resigns. One rotation policy for the whole system: every orientation on
// a tablet, portrait alone on a phone. Main thread only; made with std::make_shared.
class TSViewController : public platform::ViewController {
public:
    TSViewController();
    ~TSViewController() override;

    // Hooks; an override calls the base so that hasBecomeActiveViewController follows.
    virtual void didBecomeActiveViewController();
    virtual void willResignActiveViewController();
    // The view is loaded, in a window, and this controller presents nothing.
    bool isActiveViewController() const;
    bool hasBecomeActiveViewController() const { return hasBecomeActive_; }
    void setHasBecomeActiveViewController(bool on) { hasBecomeActive_ = on; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void presentViewController(const std::shared_ptr<platform::ViewController>& controller, bool animated,
        std::function<void()> completion = {}) override;
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;

    bool shouldAutorotate() const override { return true; }
    std::uint32_t supportedInterfaceOrientations() const override
    {
        return defaultSupportedInterfaceOrientations();
    }
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation orientation) const override;

    // 30 (all four) off a phone, 2 (portrait) on one.
    static std::uint32_t defaultSupportedInterfaceOrientations();
    static bool shouldViewControllerAutorotate(
        const platform::ViewController& controller, platform::InterfaceOrientation orientation);

private:
    void applicationDidBecomeActive();
    void applicationWillResignActive();

    bool hasBecomeActive_ = false;
    platform::ObservationToken didBecomeActiveToken_;
    platform::ObservationToken willResignActiveToken_;
};
