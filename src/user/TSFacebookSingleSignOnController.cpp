/*
 * Runs one Facebook sign-in attempt as a chain of callbacks over the login client and reports the
 * outcome to a weakly held delegate. A launch clears the old session, may renew the system
 * credentials, then enters requestNeededPermissionsWithBlock, which asks for read and then publish
 * permissions and is entered again after each answer. The two attempted flags end that loop, since
 * a refused permission stays missing. While an answer is awaited, the controller sits in one
 * process-wide weak slot, through which the static route functions pass it opened addresses and
 * activations.
 */
#include "user/TSFacebookSingleSignOnController.h"

#include "user/TSFacebookOAuthLoginClient.h"
#include "user/TSNativeSingleSignOnController.h"

#include "foundation/TSPreferences.h"
#include "net/TSReachability.h"

#include "platform/base/Bundle.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"

#include <QtCore/QSet>

namespace {

const QString kTag = QStringLiteral("[facebook]");
// The audience of publish permissions: the user's friends, never the whole world unasked.
const QString kPublishAudience = QStringLiteral("friends");
constexpr double kOfflineReportDelay = 0.5;

// A null string means that nothing was set, which facebookAppIdentifier tells apart from an empty
// one.
QString& appIdentifierOverride()
{
    static QString identifier;
    return identifier;
}

// Weak, so that being registered does not keep a controller alive; readers have to lock it and
// cope with null.
std::weak_ptr<TSFacebookSingleSignOnController>& registeredReceiver()
{
    static std::weak_ptr<TSFacebookSingleSignOnController> receiver;
    return receiver;
}

// Splitting drops empty parts, and the trim test drops blank ones: "email, ,user_friends " gives
// "email" and "user_friends".
QStringList permissionList(const QString& setting)
{
    QStringList list;
    for (const auto& permission : setting.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!permission.trimmed().isEmpty())
            list << permission.trimmed();
    return list;
}

} // namespace

TSFacebookSingleSignOnControllerDelegate::~TSFacebookSingleSignOnControllerDelegate() = default;

bool ts_hasFacebookSingleSignOnScheme(const platform::URL& url)
{
    // Without the empty test, a missing identifier would make the bare scheme "fb" match. With
    // identifier "123" only "fb123" passes.
    const QString identifier = TSFacebookSingleSignOnController::facebookAppIdentifier();
    return !identifier.isEmpty() && url.scheme() == QStringLiteral("fb") + identifier;
}

TSFacebookSingleSignOnController::TSFacebookSingleSignOnController(Key)
{
}

TSFacebookSingleSignOnController::~TSFacebookSingleSignOnController()
{
    // The weak slot can no longer be locked for an object being destroyed, so this clears it if it
    // was ours and leaves another live receiver in place.
    unregisterForFacebookSingleSignOnCallback(this);
}

std::shared_ptr<TSFacebookSingleSignOnController> TSFacebookSingleSignOnController::create()
{
    auto controller = std::make_shared<TSFacebookSingleSignOnController>(Key());
    std::weak_ptr<TSFacebookSingleSignOnController> weak = controller;
    // The observer is added after construction because it needs a weak pointer to the finished
    // object. A strong capture would keep the controller alive for as long as the observation that
    // it owns itself.
    controller->observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        platform::kApplicationDidEnterBackgroundNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->applicationDidEnterBackground();
        }));
    return controller;
}

QString TSFacebookSingleSignOnController::facebookAppIdentifier()
{
    // Tests for null, not empty: setting an empty string overrides the bundle's value, while
    // setting a null one brings that value back.
    if (!appIdentifierOverride().isNull())
        return appIdentifierOverride();
    const auto bundle = platform::Bundle::mainBundle();
    return bundle ? bundle->infoDictionary().value(QStringLiteral("FacebookAppID")).toString() : QString();
}

void TSFacebookSingleSignOnController::setFacebookAppIdentifier(const QString& identifier)
{
    appIdentifierOverride() = identifier;
}

std::shared_ptr<TSFacebookLoginClient> TSFacebookSingleSignOnController::client() const
{
    // Looked up on each call, so a client installed later takes over from the browser client.
    if (auto installed = TSFacebookLoginClient::shared())
        return installed;
    // Built once, with the identifier in force at that moment. The identifier has to be set before
    // the first call that gets here, because later changes do not reach this client.
    static const auto browserClient = std::make_shared<TSFacebookOAuthLoginClient>(facebookAppIdentifier());
    return browserClient;
}

// --- Permission tests ----------------------------------------------------------------------------------

QStringList TSFacebookSingleSignOnController::requiredReadPermissions() const
{
    return permissionList(TSPreferences::sharedInstance()->facebookSingleSignOnReadPermissions());
}

QStringList TSFacebookSingleSignOnController::requiredPublishPermissions() const
{
    return permissionList(TSPreferences::sharedInstance()->facebookSingleSignOnPublishPermissions());
}

QStringList TSFacebookSingleSignOnController::missingPermissionsFromSession(
    const TSFacebookLoginClient& session, const QStringList& requiredPermissions)
{
    // The result keeps the required order and names a permission once: required a, b, b with a
    // granted gives just b.
    const QStringList granted = session.grantedPermissions();
    QStringList missing;
    for (const auto& permission : requiredPermissions)
        if (!granted.contains(permission) && !missing.contains(permission))
            missing << permission;
    return missing;
}

bool TSFacebookSingleSignOnController::sessionHasPermissions(
    const TSFacebookLoginClient& session, const QStringList& permissions)
{
    // An empty list of permissions is satisfied by whatever the session was granted.
    return missingPermissionsFromSession(session, permissions).isEmpty();
}

bool TSFacebookSingleSignOnController::sessionNeedsMinimumRequiredLoginPermissions(
    const TSFacebookLoginClient& session) const
{
    // An open session is the whole minimum; no named permission belongs to it.
    return !session.isOpen();
}

bool TSFacebookSingleSignOnController::sessionNeedsReadPermissions(const TSFacebookLoginClient& session) const
{
    // A closed session needs the read step even when the configuration names no read permissions,
    // because that step is also what opens it.
    return !session.isOpen() || !sessionHasPermissions(session, requiredReadPermissions());
}

bool TSFacebookSingleSignOnController::sessionNeedsPublishPermissions(
    const TSFacebookLoginClient& session) const
{
    return !session.isOpen() || !sessionHasPermissions(*client(), requiredPublishPermissions());
}

bool TSFacebookSingleSignOnController::activeSessionNeedsReadPermissions() const
{
    return sessionNeedsReadPermissions(*client());
}

bool TSFacebookSingleSignOnController::activeSessionNeedsPublishPermissions() const
{
    // Without the caller's wish for publish permissions the publish step is skipped, whatever the
    // configuration names.
    return shouldAcquirePublishPermissions_ && sessionNeedsPublishPermissions(*client());
}

// --- The attempt ---------------------------------------------------------------------------------------

void TSFacebookSingleSignOnController::launchSingleSignOnWithDelegate(
    std::weak_ptr<TSFacebookSingleSignOnControllerDelegate> delegate, bool shouldAcquirePublishPermissions)
{
    TS_ASSERT_MAIN_THREAD();
    // Stored before the check for a running attempt, so a second launch starts nothing new but
    // sends the running attempt's result to the new delegate.
    delegate_ = std::move(delegate);
    shouldAcquirePublishPermissions_ = shouldAcquirePublishPermissions;
    if (!TSReachability::reachabilityForInternetConnection()->isReachable()) {
        const std::weak_ptr<TSFacebookSingleSignOnController> weak = weakFrom(this);
        // The delegate hears of the missing connection from a timer, after this call has returned,
        // with cancelled false and no error. The timer is kept in a member, and its block holds
        // the controller weakly because the controller owns the timer.
        offlineReport_ = platform::RunLoop::main().scheduleTimer(kOfflineReportDelay, false, [weak] {
            const auto self = weak.lock();
            if (!self)
                return;
            if (const auto delegate = self->delegate_.lock())
                delegate->facebookSSODidNotLogin(self, false, nullptr);
        });
        return;
    }
    if (inProgress_)
        return;
    inProgress_ = true;
    // Every attempt asks afresh: what an earlier attempt was answered does not stop this one.
    hasAlreadyAttemptedToAttainReadPermissions_ = false;
    hasAlreadyAttemptedToAttainPublishPermissions_ = false;
    // Has to come before the first permission test, which depends on whether the client is open
    // and what it has been granted.
    client()->closeAndClearTokenInformation();

    const std::weak_ptr<TSFacebookSingleSignOnController> weak = weakFrom(this);
    // Every path of the attempt ends in this block. It holds the controller weakly, so an attempt
    // whose controller has gone ends without a report.
    const FinalBlock finalBlock = [weak](bool success, const platform::ErrorPtr& error) {
        const auto self = weak.lock();
        if (!self)
            return;
        if (success) {
            self->logForTesters(QStringLiteral("%@ All required permissions attained"));
            // Cleared before the delegate is called, so the delegate may launch a new attempt from
            // inside its callback.
            self->inProgress_ = false;
            if (const auto delegate = self->delegate_.lock())
                delegate->facebookSSODidLogin(self, self->client()->accessToken());
        } else {
            self->client()->closeAndClearTokenInformation();
            self->inProgress_ = false;
            // A failure without an error counts as cancelled by the user: block(false, nullptr)
            // reports cancelled true, while a failure with an error reports false and passes the
            // error on.
            if (const auto delegate = self->delegate_.lock())
                delegate->facebookSSODidNotLogin(self, error == nullptr, error);
        }
    };
    auto proceed = [weak, finalBlock] {
        if (const auto self = weak.lock())
            self->requestNeededPermissionsWithBlock(finalBlock);
    };
    if (TSNativeSingleSignOnController::isFacebookSSOSupported()) {
        // A failed renewal is only logged; the permission requests follow either way.
        client()->renewSystemCredentials([proceed](const platform::ErrorPtr& error) {
            if (error)
                TS_LOG_WARNING(platform::format("Error while renewing Facebook system credentials - %@",
                    error->userInfo().value(platform::NSLocalizedDescriptionKey).toString()));
            proceed();
        });
    } else {
        proceed();
    }
}

void TSFacebookSingleSignOnController::requestNeededPermissionsWithBlock(const FinalBlock& block)
{
    // Picks the next step from the session's present state. If the user refuses one read
    // permission, the first pass asks for read, the second skips read because its flag is set and
    // asks for publish if wanted, and the third ends the attempt.
    if (activeSessionNeedsReadPermissions() && !hasAlreadyAttemptedToAttainReadPermissions_) {
        logForTesters(QStringLiteral("%@ Requesting read permissions"));
        // On true the chain goes on here at once; on false it waits for the client's completion,
        // which leads to readAnswered.
        if (requestReadPermissionsWithCompletionBlock(block)) {
            logForTesters(QStringLiteral("%@ Read permissions attained synchronously"));
            requestNeededPermissionsWithBlock(block);
        }
    } else if (activeSessionNeedsPublishPermissions() && !hasAlreadyAttemptedToAttainPublishPermissions_) {
        logForTesters(QStringLiteral("%@ Requesting publish permissions"));
        requestPublishPermissionsWithCompletionBlock(block);
    } else {
        // Success means that there is nothing left to ask, not that everything was granted.
        block(true, nullptr);
    }
}

bool TSFacebookSingleSignOnController::requestReadPermissionsWithCompletionBlock(const FinalBlock& block)
{
    // Set before the client opens its session, because handleDidBecomeActive reads it when the
    // user comes back. It stays false where the native sign-on is supported.
    tessaryIsBackgroundedForSSO_ = !TSNativeSingleSignOnController::isFacebookSSOSupported();
    // Registered before the request starts, so that an address coming back from Facebook finds its
    // receiver.
    registerForFacebookSingleSignOnCallback(sharedFrom(this));
    const std::weak_ptr<TSFacebookSingleSignOnController> weak = weakFrom(this);
    return client()->openActiveSessionWithReadPermissions(requiredReadPermissions(),
        [weak, block](TSFacebookLoginClient::SessionState state, const platform::ErrorPtr& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The wait is over before the answer is handled; a publish step that follows registers
            // again for itself.
            unregisterForFacebookSingleSignOnCallback(self.get());
            self->readAnswered(state, error, block);
        });
}

void TSFacebookSingleSignOnController::readAnswered(
    TSFacebookLoginClient::SessionState, const platform::ErrorPtr& error, const FinalBlock& block)
{
    // A second completion in the same attempt is dropped here, so it can neither restart the chain
    // nor report a second result.
    if (hasAlreadyAttemptedToAttainReadPermissions_) {
        logForTesters(QStringLiteral("%@ Attempting read block even though we already did it before"));
        return;
    }
    // Set before the chain is entered again; otherwise a refused permission would be asked for
    // without end.
    hasAlreadyAttemptedToAttainReadPermissions_ = true;
    // Only a session that is not open fails the attempt. Missing read permissions are logged and
    // the chain goes on.
    if (!client()->isOpen()) {
        logForTesters(QStringLiteral("%@ Minimum required read permissions not attained - Error: %@"),
            error ? error->userInfo().value(platform::NSLocalizedDescriptionKey).toString()
                  : QStringLiteral("(null)"));
        block(false, error);
        return;
    }
    const QStringList missing = missingPermissionsFromSession(*client(), requiredReadPermissions());
    if (missing.isEmpty())
        logForTesters(QStringLiteral("%@ All required read permissions attained"));
    else
        logForTesters(QStringLiteral("%@ User has denied the following read permissions: %@"),
            missing.join(QLatin1Char(',')));
    requestNeededPermissionsWithBlock(block);
}

void TSFacebookSingleSignOnController::requestPublishPermissionsWithCompletionBlock(const FinalBlock& block)
{
    // Registers at once, although the request itself starts only in a later turn of the main run
    // loop.
    registerForFacebookSingleSignOnCallback(sharedFrom(this));
    const std::weak_ptr<TSFacebookSingleSignOnController> weak = weakFrom(this);
    // Posting keeps the publish request from starting inside the read completion that may have led
    // here. The controller can go away before the block runs, hence the weak pointer.
    platform::RunLoop::main().post([weak, block] {
        const auto self = weak.lock();
        if (!self)
            return;
        self->tessaryIsBackgroundedForSSO_ = !TSNativeSingleSignOnController::isFacebookSSOSupported();
        self->client()->requestNewPublishPermissions(self->requiredPublishPermissions(), kPublishAudience,
            [weak, block](const platform::ErrorPtr& error) {
                const auto strong = weak.lock();
                if (!strong)
                    return;
                unregisterForFacebookSingleSignOnCallback(strong.get());
                strong->publishAnswered(error, block);
            });
    });
}

void TSFacebookSingleSignOnController::publishAnswered(const platform::ErrorPtr&, const FinalBlock& block)
{
    // The same guard against a repeated completion as in readAnswered.
    if (hasAlreadyAttemptedToAttainPublishPermissions_) {
        logForTesters(QStringLiteral("%@ Attempting publish block even though we already did it before"));
        return;
    }
    hasAlreadyAttemptedToAttainPublishPermissions_ = true;
    // The error parameter is left unread: the granted permissions decide what is logged, and a
    // refusal does not fail the sign-in. The next pass finds the publish flag set and moves past
    // this step.
    if (sessionHasPermissions(*client(), requiredPublishPermissions()))
        logForTesters(QStringLiteral("%@ Publish permissions attained"));
    else
        logForTesters(QStringLiteral("%@ Publish permissions not attained, but they're not required"));
    requestNeededPermissionsWithBlock(block);
}

// --- Returning to the application ----------------------------------------------------------------------

bool TSFacebookSingleSignOnController::handleOpenURL(const platform::URL& url)
{
    // An address the client does not take leaves the waiting flag as it was.
    if (!client()->handleOpenURL(url))
        return false;
    // The answer has arrived, so an activation heard after it is not counted as a return without
    // one.
    tessaryIsBackgroundedForSSO_ = false;
    return true;
}

void TSFacebookSingleSignOnController::handleDidBecomeActive()
{
    // The flag is still set only if no address was taken since the request began, which means that
    // the user came back without an answer. It is cleared afterwards, so one request marks this
    // once.
    if (tessaryIsBackgroundedForSSO_)
        fastSwitchedBackToTessaryDuringSSO_ = true;
    tessaryIsBackgroundedForSSO_ = false;
}

void TSFacebookSingleSignOnController::applicationDidEnterBackground()
{
    // The mark of an early return lasts until the application next leaves the foreground.
    fastSwitchedBackToTessaryDuringSSO_ = false;
}

void TSFacebookSingleSignOnController::registerForFacebookSingleSignOnCallback(
    const std::shared_ptr<TSFacebookSingleSignOnController>& receiver)
{
    // A later registration replaces an earlier one; there is no queue of receivers.
    registeredReceiver() = receiver;
}

void TSFacebookSingleSignOnController::unregisterForFacebookSingleSignOnCallback(
    const TSFacebookSingleSignOnController* receiver)
{
    const auto current = registeredReceiver().lock();
    // Clears the slot if it is expired or holds the given receiver. If A registers, then B, and A
    // is destroyed afterwards, B stays registered.
    if (!current || current.get() == receiver)
        registeredReceiver().reset();
}

bool TSFacebookSingleSignOnController::routeOpenURL(const platform::URL& url)
{
    if (!ts_hasFacebookSingleSignOnScheme(url))
        return false;
    // The locked pointer lives through the whole if statement, so the controller cannot disappear
    // while it handles the address.
    if (const auto receiver = registeredReceiver().lock(); receiver && receiver->handleOpenURL(url))
        return true;
    // Reached without a live receiver, or when the receiver refused the address. Only an installed
    // client gets this second chance, not the browser client.
    if (auto installed = TSFacebookLoginClient::shared())
        return installed->handleOpenURL(url);
    return false;
}

void TSFacebookSingleSignOnController::routeDidBecomeActive()
{
    if (const auto receiver = registeredReceiver().lock())
        receiver->handleDidBecomeActive();
}

void TSFacebookSingleSignOnController::logForTesters(const QString& format, const QString& argument) const
{
    if (!TSPreferences::sharedInstance()->isInternalTesting())
        return;
    // The first placeholder of each format is the tag. A null argument selects the form without a
    // second placeholder, so a format that has two needs a non-null argument.
    TS_LOG_INFO(
        argument.isNull() ? platform::format(format, kTag) : platform::format(format, kTag, argument));
}
