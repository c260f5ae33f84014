// The settings each root presents, against the demo service: the Sign In row signs the person in,
// and About's terms open in the reader's own web screen, on both forms.
#include "DemoRootTest.h"

#include "accounts/TSTessaryAccountLoginViewController.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "net/TSHTTPRequest.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "settings/TSAboutViewController.h"
#include "settings/TSRootSettingsViewController.h"
#include "settings/TSSettingsSchema.h"
#include "settings/TSTextFieldCell.h"
#include "user/TSUser.h"
#include "web/TSCustomNavWebViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/ui/FakeWebEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::optional<platform::IndexPath> settingsRowOfKey(
    const TSSettingsViewController& screen, const QString& key)
{
    const auto& sections = screen.sections().elements();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& items = sections[s].value(QStringLiteral("items")).elements();
        for (std::size_t r = 0; r < items.size(); ++r)
            if (TSSettingsString(items[r], QStringLiteral("key")) == key)
                return platform::IndexPath::forRow(std::int32_t(r), std::int32_t(s));
    }
    return std::nullopt;
}

} // namespace

class SettingsParts : public DemoRootTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        if (HasFatalFailure())
            return;
        // In place of the engine the service layers installed; it outlives the roots.
        engine.emplace();
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        if (GetParam()) {
            showPhoneRoot();
            root = phoneRoot;
        } else {
            window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
            padRoot = TSRootViewController::create<TSPadRootViewController>(
                nullptr, TSRootViewController::kNotFound, environment());
            window->setRootViewController(padRoot);
            window->makeKeyAndVisible();
            run(0.5);
            root = padRoot;
        }
    }
    void TearDown() override
    {
        root.reset();
        DemoRootTest::TearDown();
    }

    // Opens the settings as the contents' gear does, and answers the settings' stack.
    std::shared_ptr<platform::NavigationController> openSettings()
    {
        ts_onResponderChain(root.get(), kTSShowSettings, static_cast<platform::Control*>(nullptr));
        run(1);
        return settingsStack();
    }
    std::shared_ptr<platform::NavigationController> settingsStack() const
    {
        for (auto shown = root->presentedViewController(); shown; shown = shown->presentedViewController()) {
            auto stack = std::dynamic_pointer_cast<platform::NavigationController>(shown);
            if (stack && !stack->viewControllers().empty()
                && std::dynamic_pointer_cast<TSRootSettingsViewController>(stack->viewControllers().front()))
                return stack;
        }
        return nullptr;
    }
    static std::shared_ptr<TSRootSettingsViewController> settingsOf(
        const platform::NavigationController& stack)
    {
        return std::dynamic_pointer_cast<TSRootSettingsViewController>(stack.viewControllers().front());
    }

    std::shared_ptr<TSRootViewController> root;
    // Serves the web screens the settings open.
    std::optional<testsupport::FakeWebEngine> engine;
};

TEST_P(SettingsParts, SignInSignsThePersonInFromTheSettings)
{
    ASSERT_FALSE(TSUser::currentUser()->tessaryAccount());
    const auto stack = openSettings();
    ASSERT_TRUE(stack) << "the settings did not show";
    const auto settings = settingsOf(*stack);
    EXPECT_FALSE(settingsRowOfKey(*settings, QStringLiteral("signOut")));
    const auto row = settingsRowOfKey(*settings, QStringLiteral("SwitchAccounts"));
    ASSERT_TRUE(row) << "no Sign In row";
    settings->didSelectRowAtIndexPath(*settings->tableView(), *row);
    run(0.5);
    const auto login
        = std::dynamic_pointer_cast<TSTessaryAccountLoginViewController>(stack->topViewController());
    ASSERT_TRUE(login) << "Sign In opened no sign-in form";
    login->userNameCell()->textField()->setText(QStringLiteral("demo"));
    login->passwordCell()->textField()->setText(QStringLiteral("demo"));
    login->updateButtons();
    login->trySendLoginRequest();
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        return TSUser::currentUser()->tessaryAccount() != nullptr;
    })) << "the sign-in did not end";
    run(1);
    EXPECT_NE(stack->topViewController(), std::static_pointer_cast<platform::ViewController>(login))
        << "the form stays after signing in";
}

TEST_P(SettingsParts, AboutsTermsOpenInTheReader)
{
    // The address the shipped configuration gives.
    defaults->setObject(
        QStringLiteral("TermsOfUseURLString"), platform::Value("https://www.tessary.example.com/terms"));
    forgetSettingsAtEnd({ "TermsOfUseURLString" });
    const auto stack = openSettings();
    ASSERT_TRUE(stack) << "the settings did not show";
    const auto settings = settingsOf(*stack);
    const auto row = settingsRowOfKey(*settings, QStringLiteral("About"));
    ASSERT_TRUE(row);
    settings->didSelectRowAtIndexPath(*settings->tableView(), *row);
    run(0.5);
    const auto about = std::dynamic_pointer_cast<TSAboutNavWrapperViewController>(stack->topViewController());
    ASSERT_TRUE(about);
    about->aboutViewController()->showTermsOfUse();
    run(0.5);
    const auto terms = std::dynamic_pointer_cast<TSCustomNavWebViewController>(stack->topViewController());
    ASSERT_TRUE(terms) << "the terms left the reader";
    EXPECT_EQ(terms->url(), TSHTTPRequest::termsOfUseURL());
    ASSERT_TRUE(engine->lastPage());
    ASSERT_FALSE(engine->lastPage()->loads().empty());
    EXPECT_EQ(engine->lastPage()->loads().back().url, TSHTTPRequest::termsOfUseURL());
}

INSTANTIATE_TEST_SUITE_P(BothForms, SettingsParts, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });
