// TSAppDelegate: the class delegate of every request, and pushes.
#include "TSAppDelegate.h"
#include "TSServiceAddresses.h"

#include "notifications/TSNotificationPresentationManager.h"

#include "foundation/TSPreferences.h"
#include "foundation/URLCDN.h"
#include "net/TSConfigUpdater.h"
#include "net/TSHTTPRequest.h"
#include "net/TSNetworkRetryQueue.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/URLResponse.h"
#include "platform/ui/Application.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

using platform::Value;

namespace {

// Runs `work` on the main thread: at once when already there, else on the main loop's next turn. A
// worker never waits for the main thread, which may itself be waiting on that worker.
void onMainThread(std::function<void()> work)
{
    // When this is already the main thread, `work` has finished by the time the call returns; from
    // a worker, the call returns before `work` has run, so it must own whatever it uses.
    if (platform::RunLoop::isMainThreadOrNone())
        work();
    else
        platform::DispatchQueue::main()->async(std::move(work));
}

// Gives the first field whose name matches in any letter case. An absent field gives nullopt,
// which callers must keep apart from one that is present but empty.
std::optional<QString> headerValue(const platform::URLResponse& response, const QString& name)
{
    for (const auto& [field, value] : response.allHeaderFields()) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace

// The redirect comes first, so the CDN step judges the address that will really be asked for.
platform::URL TSAppDelegate::rewrittenURLForRequestURL(const platform::URL& url)
{
    // A run against a service of its own asks nothing of the deployment's hosts.
    return CDNPrefixedURLIfNecessary(TSServiceAddresses::redirectedToService(url));
}

void TSAppDelegate::requestDidReceiveResponse(const std::shared_ptr<TSHTTPRequest>& request)
{
    if (!request)
        return;
    // The work may run on a later turn, so the delegate is held weakly and may be gone by then,
    // while the request is held strongly so that its response can still be read.
    onMainThread([weak = weakFrom(this), request] {
        auto self = weak.lock();
        if (!self)
            return;
        // An answer of whatever status gives one waiting request its chance, before the headers
        // are looked at.
        if (self->networkRetryQueue_)
            self->networkRetryQueue_->tryRetryNextRequest();
        if (const auto& response = request->response(); response && response->isHTTPResponse())
            self->applyResponseHeaders(*response);
    });
}

void TSAppDelegate::applyResponseHeaders(const platform::URLResponse& response)
{
    auto preferences = TSPreferences::sharedInstance();
    const std::optional<QString> country
        = headerValue(response, QStringLiteral("X-Tessary-Geoip_country_code"));
    // A missing or empty country keeps the stored one, and an unchanged country is not written
    // again.
    if (country && !country->isEmpty() && preferences->geoCountryCode().toString() != *country)
        preferences->setGeoCountryCode(Value(*country));

    // No header at all leaves the testing setting alone; a header that is present decides it
    // either way, so it can also take the tools away.
    const std::optional<QString> privileges = headerValue(response, QStringLiteral("X-Tessary-Privileges"));
    if (!privileges)
        return;
    // Only our own API, over a checked connection, may grant the testers' tools.
    if (!TSConfigUpdater::isAPIHostOverHTTPS(response.url())) {
        TS_LOG_WARNING(QStringLiteral("Ignoring a privileges header from outside the service's API"));
        return;
    }
    // Each piece is trimmed and must equal "full" exactly: "beta, full" splits into "beta" and "
    // full" and gives true, while "beta", "Full" or an empty header gives false.
    bool full = false;
    for (const QString& privilege : privileges->split(QLatin1Char(',')))
        full = full || privilege.trimmed() == QLatin1String("full");
    preferences->setInternalTesting(full);
}

void TSAppDelegate::requestDidFail(const std::shared_ptr<TSHTTPRequest>& request)
{
    if (!request || !networkRetryQueue_)
        return;
    if (platform::RunLoop::isMainThreadOrNone()) {
        // The queue's answer is stored on the request before this call returns; posting the work
        // to the main loop would set it too late for a caller that looks straight afterwards.
        request->setQueuedForRetry(networkRetryQueue_->tryQueueRequestToRetry(request));
        return;
    }
    // Requests finish on the main thread; one that fails elsewhere fails as usual and is not queued.
    TS_ASSERTION_FAILURE(QStringLiteral("A request failed off the main thread; it is not queued for retry"));
}

void TSAppDelegate::didReceiveRemoteNotification(const Value& payload, platform::ApplicationState state)
{
    // Read once, so the same answer decides both whether to leave the current view and whether to
    // hold the push back.
    const bool showingAlert = root_.hooks && root_.hooks->isShowingAlert();
    if (state != platform::ApplicationState::Active && !showingAlert && root_.hooks)
        root_.hooks->escapeToTopNavigationView();

    // Worked out from the usage events the lifecycle methods hold, not from `state`: no open event
    // yet means the application has not been active in this run, and a pending lock or switch
    // event means it has left the foreground.
    QString appState = QStringLiteral("active");
    if (!appOpenEvent_)
        appState = QStringLiteral("notRunning");
    else if (appSwitchEvent_ || lockEvent_)
        appState = QStringLiteral("background");
    Value::Dictionary context(
        TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(QStringLiteral("push notification"),
            root_.hooks ? root_.hooks->selectedSection() : nullptr, nullptr));
    context.set(QStringLiteral("appState"), Value(appState));
    const Value contextValue = std::move(context).build();
    // These events are still held here and are submitted later, if at all, so the push can still
    // be recorded as their context.
    if (lockEvent_)
        lockEvent_->setFromContextDict(contextValue);
    if (appSwitchEvent_)
        appSwitchEvent_->setFromContextDict(contextValue);
    if (state == platform::ApplicationState::Inactive && appOpenEvent_)
        appOpenEvent_->setFromContextDict(contextValue);

    const bool wasInBackground = state != platform::ApplicationState::Active;
    if (showingAlert) {
        // Shown once the alert has gone, rather than lost.
        pendingPushes_.emplace_back(payload, wasInBackground);
        return;
    }
    presentRemoteNotification(payload, wasInBackground);
}

void TSAppDelegate::alertsDidDismiss()
{
    // The list is taken out before anything is shown, so a push that is queued during the loop
    // lands in the emptied member and does not disturb the iteration.
    auto pending = std::move(pendingPushes_);
    pendingPushes_.clear();
    for (const auto& [payload, wasInBackground] : pending)
        presentRemoteNotification(payload, wasInBackground);
}

void TSAppDelegate::presentRemoteNotification(const Value& payload, bool wasInBackground)
{
    TSNotificationPresentationManager::sharedManager()->showNotificationWithRemoteNotificationDictionary(
        payload, wasInBackground);
}
