/*
 * Runs account sign-in on the tablet: it opens a service's sign-in screen, and takes the result
 * when the screen reports back. Everything visible or stored is done through the host, so this
 * code mainly decides what happens and in which order. A fetched account goes from the screen's
 * callback to didFetchAccount(), which closes the screen, adds the account and then either resumes
 * the social action that waited for it or may open the service's feed. Delayed callbacks hold this
 * object weakly and do nothing once it is gone.
 */
#include "pad/root/TSPadAccountSetup.h"

#include "pad/root/TSPadAccountSetupScreen.h"

#include "foundation/StringFormatting.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "user/TSAccount.h"

namespace {

bool sameAccount(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    // Two nulls count as the same and one null does not; two separate objects for one account
    // match through isEqual().
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

std::shared_ptr<TSPadAccountSetup> TSPadAccountSetup::create(TSPadAccountSetupHost& host)
{
    // Made with a shared owner because the methods below take weak and shared pointers to this
    // object.
    return std::make_shared<TSPadAccountSetup>(Key(), host);
}

TSPadAccountSetup::TSPadAccountSetup(Key, TSPadAccountSetupHost& host)
    : host_(host)
{
}

QString TSPadAccountSetup::inferredUsageOrigin(
    const QString& given, const std::shared_ptr<TSAccount>& reloginAccount) const
{
    // The first match wins, so the order is a ranking: a relogin begun on the contents page is
    // reported as kOriginRelogin, not kOriginTOC. An origin the caller gives beats every guess.
    if (!given.isEmpty())
        return given;
    if (reloginAccount)
        return kOriginRelogin;
    if (host_.hasPendingSocialAction())
        return kOriginOnDemand;
    if (host_.isTOCPageSelected())
        return kOriginTOC;
    if (host_.isFullscreenContentGuideVisible())
        return kOriginContentGuide;
    // An unknown origin is logged and left empty; the sign-in still goes ahead.
    TS_LOG_ERROR(QStringLiteral("Account setup from unknown origin, please fix up usage."));
    return QString();
}

void TSPadAccountSetup::presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
    const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
    const QString& fromContext, const QString& lightboxIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    // The demo check comes first, so in demo mode even the own service leads to the store's info
    // screen.
    if (host_.isInStoreDemoMode()) {
        host_.showInStoreInfoViewController();
        return;
    }
    if (serviceName == kOwnServiceName) {
        host_.handleTessaryAccountButtonTapped();
        return;
    }
    const auto screen = host_.accountSetupViewControllerForServiceName(serviceName);
    const auto controller = screen ? screen->viewController() : nullptr;
    if (!controller) {
        TS_LOG_ERROR(platform::format(QStringLiteral("No sign-in screen for the service %@"), serviceName));
        return;
    }
    auto navigation = platform::NavigationController::create();
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    // The screen gets its origin, relogin account and settings before it is pushed, so they are in
    // place when it appears.
    screen->setUsageOrigin(inferredUsageOrigin(fromContext, reloginAccount));
    screen->setLightboxOrigin(lightboxIdentifier);
    screen->setShowsCancelButton(true);
    screen->setReloginAccount(reloginAccount);
    screen->setFacebookSettings(facebookSettings);
    navigation->pushViewController(controller, false);
    host_.presentNestedModalViewController(navigation, true);
}

std::shared_ptr<platform::ViewController> TSPadAccountSetup::accountSetupViewControllerToPushWithServiceNamed(
    const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
{
    TS_ASSERT_MAIN_THREAD();
    // The demo and the own account keep their own ways in, which a pick of the row reaches.
    if (host_.isInStoreDemoMode() || serviceName == kOwnServiceName)
        return nullptr;
    const auto screen = host_.accountSetupViewControllerForServiceName(serviceName);
    if (!screen || !screen->viewController())
        return nullptr;
    // Unlike the presented sign-in, the origin is used as given, with no guess when it is empty,
    // and no relogin account is set.
    screen->setUsageOrigin(usageOrigin);
    screen->setFacebookStatusText(facebookStatusText);
    return screen->viewController();
}

void TSPadAccountSetup::showAddAccountWithCompose()
{
    TS_ASSERT_MAIN_THREAD();
    const auto picker = host_.makeComposeAccountPicker(
        [weak = weakFrom(this)] {
            if (auto self = weak.lock())
                self->accountPickerViewControllerDidCancel();
        },
        [weak = weakFrom(this)](const QString& serviceName) {
            auto self = weak.lock();
            if (!self)
                return;
            // The picker gives way to the service's sign-in; what waited for an account stays.
            self->host_.dismissModalViewControllerAnimated(false, {});
            self->presentAccountSetupControllerWithServiceNamed(
                serviceName, nullptr, 0, QStringLiteral("compose"), QString());
        });
    if (!picker)
        return;
    auto navigation = platform::NavigationController::create(picker);
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    host_.presentModalViewController(navigation, true);
}

void TSPadAccountSetup::accountPickerViewControllerDidCancel()
{
    // Cancelling gives up the action that was waiting for an account, so a later sign-in does not
    // set it off.
    host_.clearPendingSocialAction();
    host_.dismissModalViewControllerAnimated(true, {});
}

void TSPadAccountSetup::accountSetupViewControllerDidFinish(
    TSPadAccountSetupScreen& /*screen*/, bool /*withError*/)
{
    TS_ASSERT_MAIN_THREAD();
    host_.dismissModalViewControllerAnimated(true, {});
    // If the sign-in sits on top of the guide's stack, it is popped after a delay, through a weak
    // pointer in case this object goes first.
    if (host_.contentGuideShowsAccountSetupOnTop()) {
        contentGuidePop_
            = platform::RunLoop::main().scheduleTimer(kContentGuidePopDelay, false, [weak = weakFrom(this)] {
                  if (auto self = weak.lock())
                      self->host_.popContentGuideNavigationAnimated(true);
              });
    }
    host_.clearPendingSocialAction();
}

void TSPadAccountSetup::accountSetupViewControllerDidFetchAccount(TSPadAccountSetupScreen& screen,
    const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
    const QString& successToastMessage, double successToastDuration)
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps this object alive to the end of the method, whatever the host's calls below release.
    auto self = sharedFrom(this);
    // A sign-in the guide pushed leaves its stack with the guide.
    const bool pushedByGuide = host_.contentGuideShowsAccountSetupOnTop();
    didFetchAccount(account, screen.reloginAccount());
    if (pushedByGuide && host_.contentGuideShowsAccountSetupOnTop())
        host_.popContentGuideNavigationAnimated(false);
    if (account && !account->serviceName().isEmpty())
        host_.recordAddServiceEvent(
            account->serviceName(), screen.usageOrigin(), screen.authenticationMode());
    const auto facebook = screen.facebookSettings();
    // Only these two settings values, and only while the first launch setup is unfinished, go on
    // to the own account's handlers; a new account and an existing one take different ones.
    if (!host_.isFirstLaunchSetupFinished()
        && (facebook == kFacebookSettingsLoginSSO || facebook == kFacebookSettingsConnectSSO)) {
        if (createdNewTessaryAccount)
            host_.handleTessaryAccountSetupSuccess();
        else
            host_.handleTessaryAccountLoginSuccess();
    }
    if (!successToastMessage.isEmpty()) {
        // Text and duration are stored before the attempt to show them. didFetchAccount() also
        // tries when its dismissal ends, so a toast that cannot show yet gets another chance.
        host_.setTessaryAccountSignInSuccessToastMessage(successToastMessage);
        host_.setTessaryAccountSignInSuccessToastDuration(successToastDuration);
        host_.tryShowTessaryAccountSignInSuccessToastMessage();
    }
}

void TSPadAccountSetup::didFetchAccount(
    const std::shared_ptr<TSAccount>& account, const std::shared_ptr<TSAccount>& reloginAccount)
{
    TS_ASSERT_MAIN_THREAD();
    if (host_.contentGuideNavigationControllerExists())
        host_.hideContentGuideAnimated(true);

    bool dismissalStarted = false;
    // Only a modal with nothing presented over it is closed here. dismissalStarted records that,
    // because it decides below who performs the pending action.
    if (const auto modal = host_.modalViewController(); modal && !modal->presentedViewController()) {
        dismissalStarted = true;
        // The action that waited for the sign-in runs once the screen is gone, and the sign-in's
        // toast shows then, not behind the screen.
        host_.dismissModalViewControllerAnimated(true, [weak = weakFrom(this)] {
            if (auto self = weak.lock()) {
                self->host_.tryPerformPendingSocialAction();
                self->host_.tryShowTessaryAccountSignInSuccessToastMessage();
            }
        });
    }

    // No account means the sign-in failed: the user gets an alert and no account is added or
    // removed. The dismissal above has already begun by then.
    if (!account) {
        host_.showAlert(TSLocalizedStringForKey(QStringLiteral("ACCOUNT_ADD_ERR_TITLE")),
            TSLocalizedStringForKey(QStringLiteral("ACCOUNT_ADD_ERR_MSG")),
            TSLocalizedStringForKey(QStringLiteral("OK_BUTTON")), {}, [](const QString&, bool) {});
        return;
    }
    const QString service = account->serviceName();
    host_.selectFirstLaunchButtonForServiceNamed(service);
    if (host_.isTOCEditing())
        host_.setTOCEditing(false);
    // Signing in again as someone else swaps accounts: a relogin for A that returns B removes A
    // and then adds B. If it returns A, nothing is removed and tryAddAccount() alone handles it.
    if (reloginAccount && !sameAccount(reloginAccount, account)) {
        isSwappingAccounts_ = true;
        host_.showLastSelectedTOCViewAnimated(false);
        host_.removeAccount(reloginAccount);
    }
    host_.tryAddAccount(account);
    // The flag covers both the removal and the addition, so code that looks at it in between can
    // tell a swap from a plain removal.
    isSwappingAccounts_ = false;
    // The service's cached feeds are dropped before the contents reload, so its sections do not
    // keep what was fetched for the earlier account state.
    host_.uncacheFeedsForServiceSections(service);
    host_.tryReloadingTOCSections();

    if (host_.hasPendingSocialAction()) {
        // If a dismissal is under way, its completion performs the action; doing it here as well
        // would try it twice. With a modal left open or none at all, this is the only attempt.
        // Either way the service's feed is not opened.
        if (!dismissalStarted)
            host_.tryPerformPendingSocialAction();
        return;
    }
    // The feed opens only for a sign-in that is not a relogin, after the first launch setup, from
    // the first contents page onwards. The roadblock or interstitial is logged before that, while
    // the page it describes is still showing.
    if (!reloginAccount && host_.isFirstLaunchSetupFinished()
        && host_.isSelectedPageAtOrAfterFirstTOCPage()) {
        if (host_.isShowingRoadblockView())
            host_.logGenericEvent(QStringLiteral("roadblockPage"), service, QStringLiteral("signIn"));
        else if (host_.isShowingInterstitialView())
            host_.logGenericEvent(QStringLiteral("interstitialPage"), service, QStringLiteral("signIn"));
        host_.showFeedForTOCSectionOfService(service);
    }
}

QString TSPadAccountSetup::facebookSSOStatusLabelTextForAccountSetupViewController(
    TSPadAccountSetupScreen& /*screen*/) const
{
    // The message speaks of the contents page's tile, so on other pages the label text is empty.
    return host_.isTOCPageSelected()
        ? TSLocalizedStringForKey(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG_TOC_TILE"))
        : QString();
}
