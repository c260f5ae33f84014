#pragma once

#include "app/TSPendingSocialAction.h"

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class TSAccount;
class TSItem;
class TSRootFlowHost;
class TSSection;

// The sign-in prompts of the root: the login alert of a social action that lacks an account, the
// pending action such an alert leaves behind, the relogin alert of an expired session, the sign-out
// confirmation and the alert of a failed audio playback. Main thread.
class TSRootSignInFlow : public platform::Object {
public:
    explicit TSRootSignInFlow(TSRootFlowHost& host);
    QString className() const override { return QStringLiteral("TSRootSignInFlow"); }

    TSPendingSocialAction& pendingSocialAction() { return pending_; }
    const TSPendingSocialAction& pendingSocialAction() const { return pending_; }

    // Asks to sign in to the service for the action (a social request type code). An unknown service
    // gets the unsupported-service alert, which also drops the pending action: no sign-in can follow.
    void showLoginAlertForSocialAction(
        std::int32_t action, const QString& serviceName, const std::shared_ptr<TSItem>& item);

    // The server declared sessions expired: the first listed service other than our own is asked for.
    void didReceiveReloginResponse(const platform::Value& userInfo);
    void showReloginAlertForServiceNamed(const QString& serviceName);
    bool isShowingReloginAlert() const { return showingReloginAlert_; }

    // Asks before signing out; the completion hears whether the person cancelled.
    void showSignOutAlertForAccount(
        const std::shared_ptr<TSAccount>& account, std::function<void(bool cancelled)> completion);
    void audioPlaybackDidFail();
    // The sign-out's remove-service request failed: worth a usage error unless it was offline.
    void removeServiceRequestDidFail(const platform::ErrorPtr& error);
    bool shouldPreserveFSSWhenNavigatingFromSection(
        const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const;

private:
    TSRootFlowHost& host_;
    TSPendingSocialAction pending_;
    bool showingReloginAlert_ = false;
};
