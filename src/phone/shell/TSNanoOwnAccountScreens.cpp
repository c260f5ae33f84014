#include "phone/shell/TSNanoOwnAccountScreens.h"

#include "foundation/StringFormatting.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"

TSNanoOwnAccountScreens::TSNanoOwnAccountScreens(Host host)
    : host_(std::move(host))
{
}

void TSNanoOwnAccountScreens::presentLogin(const QString& context)
{
    TS_ASSERT_MAIN_THREAD();
    loginForm_ = TSTessaryAccountLoginViewController::create();
    loginForm_->setDelegate(std::static_pointer_cast<TSTessaryAccountLoginViewControllerDelegate>(
        std::static_pointer_cast<TSNanoOwnAccountScreens>(sharedFrom(static_cast<platform::Object*>(this)))));
    loginForm_->setFromContextString(context);
    if (host_.present)
        host_.present(platform::NavigationController::create(loginForm_));
}

void TSNanoOwnAccountScreens::presentSignUp(const QString& context, const QString& lightboxIdentifier,
    const std::shared_ptr<TSAccount>& existingAccount)
{
    TS_ASSERT_MAIN_THREAD();
    setupForm_ = TSTessaryAccountSetupViewController::create();
    setupForm_->setDelegate(std::static_pointer_cast<TSTessaryAccountSetupViewControllerDelegate>(
        std::static_pointer_cast<TSNanoOwnAccountScreens>(sharedFrom(static_cast<platform::Object*>(this)))));
    setupForm_->setFromContextString(context);
    setupForm_->setLightboxContextString(lightboxIdentifier);
    setupForm_->setExistingAccount(existingAccount);
    if (host_.present)
        host_.present(platform::NavigationController::create(setupForm_));
}

void TSNanoOwnAccountScreens::tessaryAccountLoginViewControllerDidCancel(
    TSTessaryAccountLoginViewController& form)
{
    if (&form != loginForm_.get())
        return;
    auto self = sharedFrom(this);
    const auto done = std::exchange(loginForm_, nullptr);
    if (host_.loginCancelled)
        host_.loginCancelled(done);
}

void TSNanoOwnAccountScreens::tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
    TSTessaryAccountLoginViewController& form)
{
    if (&form != loginForm_.get() || !host_.needsFacebook)
        return;
    std::weak_ptr<TSTessaryAccountLoginViewController> weakForm = loginForm_;
    host_.needsFacebook(
        [weakForm] {
            if (auto waiting = weakForm.lock())
                waiting->userDidSignInUsingFacebookConnect();
        },
        form.fromContextString(), form.lightboxContextString());
}

void TSNanoOwnAccountScreens::tessaryAccountLoginViewControllerDidLoginAsUser(
    TSTessaryAccountLoginViewController& form, const std::shared_ptr<TSUser>& user,
    const QString& successToastMessage, double successToastDuration)
{
    if (&form != loginForm_.get())
        return;
    auto self = sharedFrom(this);
    const auto done = std::exchange(loginForm_, nullptr);
    if (host_.loggedIn)
        host_.loggedIn(done, user, successToastMessage, successToastDuration);
}

void TSNanoOwnAccountScreens::tessaryAccountSignUpViewControllerDidFinish(
    TSTessaryAccountSetupViewController& form, bool didCreateNewUser)
{
    if (&form != setupForm_.get())
        return;
    auto self = sharedFrom(this);
    const auto done = std::exchange(setupForm_, nullptr);
    if (host_.signUpFinished)
        host_.signUpFinished(done, didCreateNewUser);
}

bool TSNanoOwnAccountScreens::tessaryAccountSignUpViewControllerNeedsFacebookLogin(
    TSTessaryAccountSetupViewController& form)
{
    if (&form != setupForm_.get() || !host_.needsFacebook)
        return false;
    std::weak_ptr<TSTessaryAccountSetupViewController> weakForm = setupForm_;
    host_.needsFacebook(
        [weakForm] {
            if (auto waiting = weakForm.lock())
                waiting->userDidSignInToFacebook();
        },
        form.fromContextString(), form.lightboxContextString());
    return true;
}

bool TSNanoOwnAccountScreens::presentServiceSignIn(const QString& serviceName,
    const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings, const QString& context,
    const QString& lightboxIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    auto screen = TSAccountSetupViewController::accountSetupViewControllerForServiceName(serviceName);
    if (!screen)
        return false;
    serviceSignIn_ = screen;
    screen->setDelegate(std::static_pointer_cast<TSAccountSetupViewControllerDelegate>(
        std::static_pointer_cast<TSNanoOwnAccountScreens>(sharedFrom(static_cast<platform::Object*>(this)))));
    screen->setReloginAccount(reloginAccount);
    screen->setFacebookSettings(facebookSettings);
    screen->setUsageOrigin(context);
    screen->setLightboxOrigin(lightboxIdentifier);
    screen->setShowsCancelButton(true);
    if (host_.present)
        host_.present(platform::NavigationController::create(screen));
    return true;
}

std::shared_ptr<TSAccountSetupViewController> TSNanoOwnAccountScreens::serviceSignInToPush(
    const QString& serviceName, const QString& context, const QString& facebookStatusText)
{
    TS_ASSERT_MAIN_THREAD();
    auto screen = TSAccountSetupViewController::accountSetupViewControllerForServiceName(serviceName);
    if (!screen)
        return nullptr;
    serviceSignIn_ = screen;
    screen->setDelegate(std::static_pointer_cast<TSAccountSetupViewControllerDelegate>(
        std::static_pointer_cast<TSNanoOwnAccountScreens>(sharedFrom(static_cast<platform::Object*>(this)))));
    screen->setUsageOrigin(context);
    serviceSignInFacebookText_ = facebookStatusText;
    pushedServiceSignIn_ = screen;
    return screen;
}

QString TSNanoOwnAccountScreens::facebookSSOStatusLabelTextForAccountSetupViewController(
    TSAccountSetupViewController& screen)
{
    // A sign-in pushed by the guide says what the guide gave it.
    if (&screen == pushedServiceSignIn_.lock().get())
        return serviceSignInFacebookText_;
    // Presented over the contents, coming back from Facebook's own app lands on the contents' tile.
    return host_.contentsOnTop && host_.contentsOnTop()
        ? TSLocalizedStringForKey(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_TOC_TILE"))
        : QString();
}

void TSNanoOwnAccountScreens::accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
    const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
    const QString& successToastMessage, double successToastDuration)
{
    // Only the screen presented here may bring an account.
    if (&screen != serviceSignIn_.get())
        return;
    auto self = sharedFrom(this);
    const auto done = std::exchange(serviceSignIn_, nullptr);
    if (host_.serviceSignedIn)
        host_.serviceSignedIn(
            done, account, createdNewTessaryAccount, successToastMessage, successToastDuration);
}

void TSNanoOwnAccountScreens::accountSetupViewControllerDidFinish(
    TSAccountSetupViewController& screen, bool withError)
{
    if (&screen != serviceSignIn_.get())
        return;
    auto self = sharedFrom(this);
    const auto done = std::exchange(serviceSignIn_, nullptr);
    if (host_.serviceSignInFinished)
        host_.serviceSignInFinished(done, withError);
}
