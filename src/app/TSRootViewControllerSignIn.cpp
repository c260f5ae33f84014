// TSRootViewController: the sign-in entry points, the sign-in toast, user reset and first launch.
#include "TSRootViewController.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSFeedRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "platform/base/Format.h"
#include "platform/base/Notification.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

namespace {

const QString kFacebook = QStringLiteral("facebook");
// Passed as facebookSettings to tell which step asked for the Facebook sign-in. Entry points with
// no such step pass 0.
constexpr std::uint32_t kFacebookSettingsSignUp = 1;
constexpr std::uint32_t kFacebookSettingsLogin = 2;
constexpr std::uint32_t kFacebookSettingsFirstLaunchConnect = 4;

} // namespace

// The shorter overloads each add a default and call the next longer one. A call with just the
// service name thus ends up with no relogin account, settings 0, and null strings for the context
// and the lightbox identifier.
void TSRootViewController::presentAccountSetupControllerWithServiceNamed(const QString& serviceName)
{
    presentAccountSetupControllerWithServiceNamed(serviceName, nullptr);
}

void TSRootViewController::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount)
{
    presentAccountSetupControllerWithServiceNamed(serviceName, reloginAccount, QString());
}

void TSRootViewController::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount, const QString& fromContext)
{
    presentAccountSetupControllerWithServiceNamed(serviceName, reloginAccount, 0, fromContext, QString());
}

// The action is stored before the setup screen is presented, so it is already waiting however soon
// the sign-in ends. There is no relogin account on this route, as the action waits for a new
// sign-in.
void TSRootViewController::presentAccountSetupControllerWithPendingAction(std::function<void()> replay,
    const QString& serviceName, std::uint32_t facebookSettings, const QString& fromContext,
    const QString& lightboxIdentifier)
{
    trySetPendingSocialAction(std::move(replay));
    presentAccountSetupControllerWithServiceNamed(
        serviceName, nullptr, facebookSettings, fromContext, lightboxIdentifier);
}

void TSRootViewController::presentFirstLaunchFacebookConnectAccountSetup()
{
    presentAccountSetupControllerWithServiceNamed(
        kFacebook, nullptr, kFacebookSettingsFirstLaunchConnect, QStringLiteral("getStarted"), QString());
}

// signedIn becomes the pending action. This differs from the sign-up case below only in the
// settings value, 2 here against 1 there.
void TSRootViewController::tessaryAccountLoginViewControllerDidTapFacebookSignInButton(
    std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext)
{
    presentAccountSetupControllerWithPendingAction(
        std::move(signedIn), kFacebook, kFacebookSettingsLogin, fromContext, lightboxContext);
}

void TSRootViewController::tessaryAccountSignUpViewControllerNeedsFacebookLogin(
    std::function<void()> signedIn, const QString& fromContext, const QString& lightboxContext)
{
    presentAccountSetupControllerWithPendingAction(
        std::move(signedIn), kFacebook, kFacebookSettingsSignUp, fromContext, lightboxContext);
}

void TSRootViewController::presentTessaryAccountSetupViewWithContextString(const QString& context)
{
    presentTessaryAccountSetupViewWithContextString(context, QString());
}

// An identifier of "welcome" gives "lightbox-welcome".
QString TSRootViewController::tessaryAccountSetupContextStringForLightboxIdentifier(
    const QString& lightboxIdentifier)
{
    return platform::format("lightbox-%@", lightboxIdentifier);
}

// Can be called at any time and as often as needed. With no message waiting it does nothing, and
// with a modal screen still up it leaves the message in place for a later call.
void TSRootViewController::tryShowTessaryAccountSignInSuccessToastMessage()
{
    if (signInToastMessage_.isEmpty())
        return;
    // Kept until the sign-in screens are gone, so that the toast is not hidden behind them.
    if (topModalViewController())
        return;
    // A duration of 0 means that none was given and becomes 5 seconds; a value such as 3 is used
    // as it is.
    const double duration = signInToastDuration_ == 0 ? 5.0 : signInToastDuration_;
    showUserFeedbackText(signInToastMessage_, duration);
    // Cleared once shown, so that the next call does not bring up the same toast again.
    signInToastMessage_.clear();
    signInToastDuration_ = 0;
}

void TSRootViewController::setFirstLaunchSetupFinished(bool finished)
{
    TSPreferences::sharedInstance()->setFirstLaunchSetupFinished(finished);
}

// Clears away what belonged to the former user once the current user has been reset. The hooks and
// the section manager are optional, and each step is skipped on its own when its hook is not set.
void TSRootViewController::didResetUser(const platform::Notification& notification)
{
    auto user = TSUser::currentUser();
    // The same decimal text the support desk was given at launch, whatever the id's size.
    if (environment_.setSupportUserIdentifier)
        environment_.setSupportUserIdentifier(QString::number(user->userId()));
    // Feed requests still under way are failed before the sections are uncached, so that they are
    // not left running for sections that have just been dropped.
    TSHTTPRequestQueue::sharedQueue()->cancelAndFailAllRequestsOfClass<TSFeedRequest>();
    uncacheAllSections();
    if (environment_.resetAudioPlayer)
        environment_.resetAudioPlayer();
    if (environment_.sectionManager) {
        if (auto notifications = environment_.sectionManager->allNotificationsSection())
            notifications->setUnreadCount(0);
    }
    // The logout event is added only when the notification carries this key. A reset without it
    // does all of the clearing above but adds no event.
    if (notification.userInfo()[kTSUserDidResetTessaryAccountKey].isValid() && environment_.addUsageEvent) {
        environment_.addUsageEvent(TSUsageFactoryV1::configureEventForServiceNamed(
            QStringLiteral("tessary"), QStringLiteral("remove"), QStringLiteral("logout")));
    }
}

// Gives a newly signed-in account a section in the table of contents, in the social placeholder's
// position if there is one. A notification without an account is ignored.
void TSRootViewController::didSignInAccount(const platform::Notification& notification)
{
    auto account = notification.userInfo()[QStringLiteral("account")].objectAs<TSAccount>();
    if (!account)
        return;
    auto user = TSUser::currentUser();
    const QString serviceIdentifier = account->serviceName();
    // An account that already has its section, as after a repeated sign-in, just gets its picture
    // refreshed. Returning here keeps a second section for the same service from being added.
    if (auto section = user->tocSectionForIdentifier(serviceIdentifier)) {
        section->setSectionImage(account->profileImage());
        return;
    }
    // Without the hook the answer counts as no.
    const bool resolving
        = environment_.isResolvingClientServerConflicts && environment_.isResolvingClientServerConflicts();
    auto service = account->serviceDescriptor();
    const bool readLater = service && service->isReadLaterService();
    if (resolving || account->isTessaryAccount() || readLater)
        return;
    auto section = TSSection::sectionForAccount(account);
    if (!section)
        return;
    // The section is added first and moved afterwards. Without a placeholder it stays where this
    // call put it.
    user->followSectionOnServerOrAddToTOC(section);
    auto placeholder
        = environment_.sectionManager ? environment_.sectionManager->socialPlaceholderSection() : nullptr;
    if (!placeholder)
        return;
    // Read after the section was added, and kept as a copy, so moving and removing sections below
    // does not disturb the list being walked.
    const SectionList toc = user->tocSections();
    for (std::size_t i = 0; i < toc.size(); ++i) {
        // Matched by identifier, as the listed section need not be the same object as the section
        // manager's placeholder.
        if (toc[i] && toc[i]->identifier() == placeholder->identifier()) {
            // The new section takes the placeholder's index, then the placeholder goes. With A,
            // placeholder, B and the new section last, i is 1 and the list ends as A, new section,
            // B. The loop stops there because its indexes no longer fit the user's list.
            user->moveSection(section, static_cast<std::uint32_t>(i));
            user->removeTOCSection(toc[i]);
            break;
        }
    }
}

// Adds the section manager's first-launch sections directly, without asking the user to choose.
// Without a section manager the table of contents stays as it is.
void TSRootViewController::addInitialFirstLaunchSectionsWithoutPicker()
{
    if (!environment_.sectionManager)
        return;
    TSUser::currentUser()->addTOCSections(environment_.sectionManager->firstLaunchSections(false));
}

bool TSRootViewController::canShowFirstLaunchLightboxes() const
{
    return TSPreferences::sharedInstance()->firstLaunchLightboxesEnabled();
}

// Every condition has to hold, and the account must have been created in this session; signing in
// to an existing one is not enough.
bool TSRootViewController::shouldShowWelcomeLightbox() const
{
    auto preferences = TSPreferences::sharedInstance();
    // Compared unsigned, as the counters are kept: every launch so far must have been of this version.
    const auto currentVersionLaunches = static_cast<std::uint32_t>(preferences->currentVersionLaunchCount());
    const auto launches = static_cast<std::uint32_t>(preferences->launchCount());
    return canShowFirstLaunchLightboxes() && !TSUser::currentUser()->isFirstLaunchLightboxAlreadyShown()
        && currentVersionLaunches >= launches && userDidCreateAccountInThisSession_
        && preferences->interfaceType() == 0 && !preferences->shouldHideMagazines();
}
