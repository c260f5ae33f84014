#pragma once

#include "pad/root/PadRootCoreTestSupport.h"

#include "DemoService.h"

#include "net/TSItemSource.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/shell/TSNanoRootViewController.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Window.h"

#include <initializer_list>
#include <memory>

// The reader pointed at the demo service as the application's start names it for the run: its
// address in the settings ("Scheme", "Host") and the service for the run, so that usage goes there
// too and no request leaves the machine. forgetDemoService takes both back.
void pointAtDemoService(const DemoService& service);
void forgetDemoService();

// The demo service on a loopback port and the application's own layers, with a root of either form
// on a window of its size; each test's fixture adds its person and its screens. SetUp fails the test
// when the service cannot start; TearDown lets go of the roots, the requests still out, the shared
// caches and the settings the fixture named.
class DemoRootTest : public padrootcore::RootClockTest {
public:
    static constexpr double kFrame = 1.0 / 60; // the length of one frame of run()

protected:
    void SetUp() override;
    void TearDown() override;

    // The settings the fixture set beyond the service's address, removed at the end.
    void forgetSettingsAtEnd(std::initializer_list<const char*> keys);
    TSRootEnvironment environment();
    // Lets the clock run a frame at a time, the run loop turning between frames.
    void run(double seconds);
    // The phone root on a phone of that size, its window shown, half a second run.
    void showPhoneRoot(double width = 375, double height = 667);
    // A new demo service on a loopback port, started (a test failure when it cannot start).
    void startService();
    // The reader pointed at `service`, whose configuration it trusts.
    void pointAtService();
    // The service's configuration fetched, as the application's start fetches it (a test failure
    // when it does not come).
    void fetchConfiguration();
    // A reader whose first launch is behind it, with the services read anew and the phone's flip
    // hint already seen: where the tests of a reader in use start.
    void startPastTheFirstLaunch();

    std::unique_ptr<DemoService> service;
    std::shared_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<TSItemSource> itemSource;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TSPadRootViewController> padRoot;
    std::shared_ptr<TSNanoRootViewController> phoneRoot;

private:
    std::vector<const char*> settingsToForget_;
};
