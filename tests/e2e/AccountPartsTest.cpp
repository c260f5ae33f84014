// The account screens' parts where the roots show them: the contents' own-account button on both
// forms, the tablet compose view's account button with its list, and the phone's profile tab headed
// by the own-account band, whose taps open the account screens.
#include "DemoRootTest.h"

#include "DemoService.h"

#include "accounts/TSAccountChooserPopoverButton.h"
#include "accounts/TSTessaryAccountButton.h"
#include "accounts/TSTessaryAccountLoginViewController.h"
#include "accounts/TSTessaryAccountTableHeaderView.h"
#include "pad/parts/TSPadParts.h"
#include "pad/root/TSPadComposeOverlay.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCViewPage.h"
#include "pad/root/TSPadRootViewController.h"
#include "phone/shell/TSNanoNavigationController.h"
#include "phone/shell/TSNanoProfileScreens.h"
#include "phone/shell/TSNanoRootTOC.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/shell/TSNanoTOCViewController.h"

#include "app/ServiceLayers.h"
#include "app/TSHistoryController.h"
#include "flip/TSSnapshotCache.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageCache.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSModelObject.h"
#include "model/TSPost.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "profiles/TSProfileViewController.h"
#include "social/TSComposeView.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "toc/TSTOCPageControls.h"
#include "toc/TSTOCView.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Makes an account from a dictionary. The screen name is the service followed by the id, so
// "twitter" and "11" give "twitter11", which keeps accounts of different services apart.
std::shared_ptr<TSAccount> partsAccount(const char* service, const char* id, const char* name)
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", id }, { "screenname", QString::fromLatin1(service) + id },
        { "name", name } }.build());
}

} // namespace

// Starts every test with a signed-in person past the first-launch setup. A test that needs the
// signed-out state removes the account and posts the notification itself.
class AccountParts : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the lines below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(true);
        auto user = TSUser::currentUser();
        user->setUserId(7);
        // The account's userid matches the user id set above. Its description is the text behind
        // the bio that the phone test expects the band to show.
        user->setTessaryAccount(TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", "tessary" }, { "userid", "7" }, { "screenname", "ann" }, { "name", "Ann Lee" },
            { "description", "Reads about cities and the sea." } }.build()));
    }
    void showPadRoot()
    {
        // Portrait size; tests that need landscape turn the status bar orientation afterwards.
        window = platform::Window::create(platform::Rect(0, 0, 768, 1024));
        padRoot = TSRootViewController::create<TSPadRootViewController>(
            nullptr, TSRootViewController::kNotFound, environment());
        window->setRootViewController(padRoot);
        window->makeKeyAndVisible();
        // Gives the root time to finish its first layout before a test asks for pages.
        run(0.5);
    }
    // Returns an empty string while the button has no label, so a comparison fails with a readable
    // message instead of dereferencing null.
    static QString shownText(const TSTessaryAccountButton& button)
    {
        return button.accountLabel() ? button.accountLabel()->attributedString()->string() : QString();
    }
};

// The tablet's contents page shows the own-account button above its tiles in both orientations; it
// follows a sign-out by itself.
TEST_F(AccountParts, TheTabletsContentsShowTheOwnAccountButton)
{
    showPadRoot();
    padRoot->showPageAtIndex(TSPadPageSequence::firstTOCPageIndex, false);
    run(1.0);
    auto page = std::dynamic_pointer_cast<TSPadRootTOCViewPage>(padRoot->tocViewAtIndex(0, false));
    ASSERT_TRUE(page);
    // Fails if the page has no account button or one of another class, which the next check
    // reports.
    auto button
        = std::dynamic_pointer_cast<TSTessaryAccountButton>(page->tocView()->controls().accountButton());
    ASSERT_TRUE(button) << "the contents' own-account button is the account screens' one";
    // Only the beginning is compared, since the label may hold more than the name.
    EXPECT_TRUE(shownText(*button).startsWith(QStringLiteral("Ann Lee")));
    EXPECT_EQ(button->frame().size.height, 48 + 8);
    EXPECT_FALSE(button->isHidden());
    testsupport::renderForLooking(*window, QStringLiteral("accounts-toc-button-tablet-portrait"), 1);

    // The layout pass and the run that follow let the root take its new size; the check of 1024 by
    // 768 then makes sure that the landscape picture really is landscape.
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    window->layoutIfNeeded();
    run(0.5);
    ASSERT_EQ(padRoot->rootView()->bounds().size, platform::Size(1024, 768));
    testsupport::renderForLooking(*window, QStringLiteral("accounts-toc-button-tablet-landscape"), 1);

    // The account is removed before the notification is posted, so whoever reads the user on
    // hearing it already finds no account.
    TSUser::currentUser()->setTessaryAccount(nullptr);
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignOutAccountNotification, TSUser::currentUser(), platform::Value());
    page->tocView()->layoutIfNeeded();
    // The page is laid out first and then the button, and the same button object is read again: it
    // has to change its text without being replaced.
    button->layoutIfNeeded();
    EXPECT_TRUE(shownText(*button).startsWith(TSLocString(QStringLiteral("TESSARY_ACCOUNT_TITLE"))));
}

// The tablet compose view's account button is the one with the list beside it.
TEST_F(AccountParts, TheTabletComposeViewsAccountButtonOpensTheAccountsList)
{
    showPadRoot();
    auto user = TSUser::currentUser();
    // Two further accounts give the list something to offer beside the person's own.
    user->tryAddAccount(partsAccount("twitter", "11", "Ann on Twitter"));
    user->tryAddAccount(partsAccount("facebook", "12", "Ann on Facebook"));
    platform::Application::shared().setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    window->layoutIfNeeded();
    auto post = std::make_shared<TSPost>();
    post->setRemoteID(QStringLiteral("post-1"));
    post->setServiceName(QStringLiteral("tessary"));
    post->setSourceURLString(QStringLiteral("https://example.com/story"));
    post->setCanShareLink(true);
    padRoot->showComposeForItem(post, TSSocialRequestTypeCompose);
    run(1.0);
    // The overlay is tested before its compose view is asked for, so a missing overlay fails here
    // and is not dereferenced.
    ASSERT_TRUE(padRoot->composeOverlay() && padRoot->composeOverlay()->composeView());
    const auto panel = padRoot->composeOverlay()->composeView();
    panel->layoutIfNeeded();
    // A plain pointer into the panel; it does not keep the button alive, so it is used only while
    // the panel exists.
    auto* button = dynamic_cast<TSAccountChooserPopoverButton*>(panel->accountChooserButton());
    ASSERT_TRUE(button) << "the compose view's account button is the account screens' one";
    ASSERT_GE(button->accounts().size(), 2u);
    // Sends the control event directly, so the test does not depend on where the button lies.
    button->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
    run(0.5);
    ASSERT_TRUE(button->popoverController());
    // The button stays highlighted while its list is open.
    EXPECT_TRUE(button->keepHighlighted());
    testsupport::renderForLooking(*window, QStringLiteral("accounts-compose-chooser-tablet"), 1);
    panel->willHide();
    // No time passes after willHide(), so the list has to be let go within that call.
    EXPECT_FALSE(button->popoverController());
}

// On the phone: the contents' pages show the own-account button, and the profile tab is headed by the
// own-account band, whose Sign In opens the sign-in form once the person has signed out.
TEST_F(AccountParts, ThePhonesContentsButtonAndProfileBand)
{
    showPhoneRoot();
    auto contents = phoneRoot->toc()->contentsViewController();
    ASSERT_TRUE(contents);
    std::shared_ptr<TSTessaryAccountButton> button;
    std::shared_ptr<TSTOCView> buttonPage;
    // The contents' pages appear over time, so each round advances one frame, lays the view out
    // and looks again. A page missing from the cache, a cover, or a page whose button is of
    // another class is passed over until a later index or round brings the button.
    ASSERT_TRUE(testsupport::pumpUntil([&] {
        advance(kFrame);
        contents->view()->layoutIfNeeded();
        // Looks at the first four indexes and stops at the first button found, so buttonPage is
        // the page that holds it.
        for (std::uint32_t index = 0; index < 4 && !button; ++index) {
            const auto page = contents->cachedTOCViewAtIndex(index);
            if (page && !page->nanoIsCoverPage()) {
                button = std::dynamic_pointer_cast<TSTessaryAccountButton>(page->controls().accountButton());
                buttonPage = page;
            }
        }
        return button != nullptr;
    })) << "a contents page past the cover shows the own-account button";
    // An empty size sets no limit here: the button answers with its own 240 by 40.
    EXPECT_EQ(button->sizeThatFits(platform::Size()), platform::Size(240, 32 + 8));

    // The page after the cover, where the button heads the tiles.
    buttonPage->layoutIfNeeded();
    testsupport::renderForLooking(*buttonPage, QStringLiteral("accounts-toc-button-phone"), 2);

    // The person's own profile (the profile tab's screen), on the stack.
    phoneRoot->profileScreens()->showProfileForSection(nullptr);
    // Leaves time for the screen to arrive on the stack before its top is read.
    run(0.6);
    auto profile
        = std::dynamic_pointer_cast<TSProfileViewController>(phoneRoot->nanoNavigationController()->top());
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->isOwnProfile());
    profile->reloadProfile();
    auto band = std::dynamic_pointer_cast<TSTessaryAccountTableHeaderView>(profile->headerView());
    ASSERT_TRUE(band) << "the own profile is headed by the own-account band";
    EXPECT_TRUE(band->shouldShowBio());
    run(0.2);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-profile-band-phone-signed-in"), 2);

    TSUser::currentUser()->setTessaryAccount(nullptr);
    platform::NotificationCenter::defaultCenter().post(
        kTSUserDidSignOutAccountNotification, TSUser::currentUser(), platform::Value());
    profile->reloadProfile();
    // The header is fetched again after the reload, because the earlier pointer may belong to a
    // band that has been replaced.
    band = std::dynamic_pointer_cast<TSTessaryAccountTableHeaderView>(profile->headerView());
    ASSERT_TRUE(band);
    band->layoutIfNeeded();
    // Sign In makes sense only without an account, so the test stops here if the band still holds
    // one.
    ASSERT_FALSE(band->tessaryAccount());
    run(0.2);
    testsupport::renderForLooking(*window, QStringLiteral("accounts-profile-band-phone-signed-out"), 2);
    // Calls the band's action directly in place of a tap.
    band->showSignIn();
    run(1.0);
    // The form comes wrapped in a navigation controller, so the sign-in screen is looked for at
    // its top and not as the presented controller itself.
    auto presented
        = std::dynamic_pointer_cast<platform::NavigationController>(phoneRoot->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<TSTessaryAccountLoginViewController>(presented->topViewController()))
        << "the band's Sign In opens the sign-in form";
}
