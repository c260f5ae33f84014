/*
 * Turns missing accounts, expired sessions and sign-outs into alerts shown by the host, and acts
 * on the button the person chooses. A social action that lacks an account leaves its replay in the
 * pending action kept here; cancelling the login alert drops it, while accepting leaves it in
 * place and opens the account setup. Relogin responses are reduced to one service and guarded by a
 * flag, so that a second relogin alert cannot stack on the first. Audio failures, failed service
 * removals and a section navigation check are handled on their own, without touching that state.
 */
#include "app/TSRootSignInFlow.h"

#include "app/TSRootFlowHost.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

namespace {

// An empty identifier gives null without asking the manager, so callers need a single null check
// for "no name" and "unknown name".
std::shared_ptr<TSService> serviceNamed(const QString& identifier)
{
    return identifier.isEmpty() ? nullptr : TSServiceManager::defaultManager()->service(identifier);
}

} // namespace

TSRootSignInFlow::TSRootSignInFlow(TSRootFlowHost& host)
    : host_(host)
{
}

// Chooses the wording by action and then waits for the person. The caller stores its pending
// action separately; this method only clears it or leaves it alone.
void TSRootSignInFlow::showLoginAlertForSocialAction(
    std::int32_t action, const QString& serviceName, const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    const auto service = serviceNamed(serviceName);
    if (!service) {
        pending_.clearPendingSocialAction();
        TSSocialController::showUnsupportedLoginAlertForServiceName(serviceName);
        return;
    }
    const QString name = service->displayName();
    const QString title = platform::format(TSLocString(QStringLiteral("LOGIN_ALERT_TITLE")), name);
    QString message;
    // An action outside these cases leaves the message empty, and the alert then shows its title
    // and buttons only.
    switch (action) {
    case TSSocialRequestTypeFollow:
        // The follow text also names the author. A null item leaves that place in the text empty.
        message = platform::format(TSLocString(QStringLiteral("LOGIN_ALERT_FOLLOW_MSG_FORMAT")), name,
            item ? item->authorUsername() : QString());
        break;
    case TSSocialRequestTypeReply:
        message = platform::format(TSLocString(QStringLiteral("LOGIN_ALERT_REPLY_MSG_FORMAT")), name);
        break;
    case TSSocialRequestTypeShare:
    case TSSocialRequestTypeShareWithComment:
        message = platform::format(TSLocString(QStringLiteral("LOGIN_ALERT_SHARE_ITEM_MSG_FORMAT")), name);
        break;
    case TSSocialRequestTypeUnlike:
        message = platform::format(TSLocString(QStringLiteral("LOGIN_ALERT_DEFAULT_MSG")), name);
        break;
    case TSSocialRequestTypeLike:
        message = platform::format(TSLocString(QStringLiteral("LOGIN_ALERT_LIKE_MSG_FORMAT")), name);
        break;
    default:
        break;
    }
    // The callback keeps the service's own identifier, not the name passed in, so the account
    // setup opens for the service that was found.
    const QString identifier = service->identifier();
    host_.showAlert(title, message, TSLocString(QStringLiteral("CANCEL_BUTTON")),
        { TSLocString(QStringLiteral("LOGIN_BUTTON")) },
        [weak = weakFrom(this), identifier](const QString&, bool cancelled) {
            const auto self = weak.lock();
            if (!self)
                return;
            // Cancelling must drop the stored action, or a later sign-in could replay something
            // the person has given up. No existing account is passed to the setup, as the alert is
            // about one that is lacking.
            if (cancelled)
                self->pending_.clearPendingSocialAction();
            else
                self->host_.presentAccountSetupControllerWithServiceNamed(identifier, nullptr);
        });
}

// Stops at the first listed service that is known and is not kTSServiceTessary, so one response
// raises at most one alert. With the own service first, an unknown name second and a known one
// third, the third is asked for. A value that is not an array is ignored.
void TSRootSignInFlow::didReceiveReloginResponse(const platform::Value& userInfo)
{
    const platform::Value identifiers = userInfo.value(kTSRequestReceivedReloginResponseServiceIdentifiers);
    if (!identifiers.isArray())
        return;
    for (const platform::Value& entry : identifiers.elements()) {
        const QString identifier = entry.toString();
        const auto service = serviceNamed(identifier);
        if (service && service->identifier() != kTSServiceTessary) {
            showReloginAlertForServiceNamed(identifier);
            return;
        }
    }
}

// Shows one relogin alert at a time: while one is up, further calls are logged and then dropped,
// whichever service they name.
void TSRootSignInFlow::showReloginAlertForServiceNamed(const QString& serviceName)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_INFO(platform::format(QStringLiteral("Relogin for service: %@"), serviceName));
    const auto service = serviceNamed(serviceName);
    if (!service || showingReloginAlert_)
        return;
    // Set before the alert is shown, so that a response arriving while it is open finds the flag
    // already up.
    showingReloginAlert_ = true;
    const QString name = service->displayName();
    host_.showAlert(platform::format(TSLocString(QStringLiteral("SESSION_EXPIRED_TITLE_FORMAT")), name),
        platform::format(TSLocString(QStringLiteral("SESSION_EXPIRED_MESSAGE_FORMAT")), name),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { TSLocString(QStringLiteral("LOGIN_BUTTON")) },
        [weak = weakFrom(this), serviceName](const QString&, bool cancelled) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (!cancelled) {
                // Looked up when the button is pressed rather than when the alert opened, so the
                // setup gets the account as it is then, or null if it has gone.
                const auto account = std::dynamic_pointer_cast<TSAccount>(
                    TSUser::currentUser()->accountWithName(serviceName));
                self->host_.presentAccountSetupControllerWithServiceNamed(serviceName, account);
            }
            // Reached after cancel and login alike. Without it no later session expiry could raise
            // an alert.
            self->showingReloginAlert_ = false;
        });
}

// A null account returns at once: no alert appears and the completion is not called.
void TSRootSignInFlow::showSignOutAlertForAccount(
    const std::shared_ptr<TSAccount>& account, std::function<void(bool cancelled)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    if (!account)
        return;
    const auto service = account->service();
    // The account's own service name stands in when its service object is missing, so the title
    // still names something.
    const QString name = service ? service->displayName() : account->serviceName();
    const QString message = account->isTessaryAccount()
        ? TSLocString(QStringLiteral("CONFIRM_SIGN_OUT_MSG_TESSARY"))
        : platform::format(TSLocString(QStringLiteral("CONFIRM_SIGN_OUT_MSG_FORMAT")), name);
    host_.showAlert(platform::format(TSLocString(QStringLiteral("CONFIRM_SIGN_OUT_TITLE_FORMAT")), name),
        message, TSLocString(QStringLiteral("CANCEL_BUTTON")), { TSLocString(QStringLiteral("SIGN_OUT")) },
        [account, completion = std::move(completion)](const QString&, bool cancelled) {
            // The removal comes first, so the completion runs after removeAccount has been called.
            if (!cancelled)
                TSUser::currentUser()->removeAccount(account);
            if (completion)
                completion(cancelled);
        });
}

// The network state at the time of the failure picks the explanation: when online the audio itself
// is blamed, when offline the connection is.
void TSRootSignInFlow::audioPlaybackDidFail()
{
    const QString message = host_.isNetworkReachable()
        ? TSLocString(QStringLiteral("AUDIO_ERROR_MESSAGE_AUDIO_MAY_NO_LONGER_BE_AVAILABLE"))
        : TSLocString(QStringLiteral("AUDIO_ERROR_MESSAGE_CHECK_INTERNET_CONNECTION"));
    host_.showAlert(TSLocString(QStringLiteral("AUDIO_ERROR_TITLE_UNABLE_TO_PLAY_ITEM")), message,
        TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
}

// Only leaves a trace in the usage log; the person sees nothing.
void TSRootSignInFlow::removeServiceRequestDidFail(const platform::ErrorPtr& error)
{
    if (!error || isOfflineError(error))
        return;
    if (const auto logger = TSUsageLogging::sharedLogger()) {
        TSUsageEventDescription event;
        event.interactionType = QStringLiteral("error");
        // The class and method names are fixed labels inside the logged text and do not refer to
        // this flow.
        event.interactionData.set(QStringLiteral("description"),
            logFriendlyErrorMessageInClass(error, QStringLiteral("TSRootViewController"),
                QStringLiteral("removeServiceRequest:didFailWithError:")));
        logger->tryAddUsageEvent(event);
    }
}

// True only if both sections belong to the same service and that service asks for it. A null
// section, or a target without a known service, gives false.
bool TSRootSignInFlow::shouldPreserveFSSWhenNavigatingFromSection(
    const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const
{
    if (!from || !to)
        return false;
    const auto service = serviceNamed(to->serviceName());
    return service && service->preserveFSSWhenNavigatingSubsections()
        && from->serviceName() == to->serviceName();
}
