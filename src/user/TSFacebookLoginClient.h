#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

// The Facebook login client as the Facebook sign-on controller uses it: one active session with its
// state, granted permissions and access token, opened with read permissions and widened with
// publish permissions, and the return from the login page through the application's URL scheme.
// Main thread.
class TSFacebookLoginClient {
public:
    enum class SessionState { Created, Opening, Open, ClosedLoginFailed, Closed };
    using OpenCompletion = std::function<void(SessionState state, const platform::ErrorPtr& error)>;
    using ErrorCompletion = std::function<void(const platform::ErrorPtr& error)>;
    // Where a failed login's error says why in its user information, and the reason a device
    // client gives when the person refused the device's own Facebook login.
    inline static const QString kFailureReasonKey = QStringLiteral("TSFacebookLoginFailureReason");
    inline static const QString kFailureReasonSystemLoginDisallowed = QStringLiteral("systemLoginDisallowed");

    virtual ~TSFacebookLoginClient();

    // Closes the active session and forgets its token.
    virtual void closeAndClearTokenInformation() = 0;
    virtual bool isOpen() const = 0;
    virtual SessionState state() const = 0;
    virtual QStringList grantedPermissions() const = 0;
    virtual QString accessToken() const = 0;
    // Renews the credentials of a Facebook account held by the device.
    virtual void renewSystemCredentials(ErrorCompletion completion) = 0;
    // Opens the active session with the read permissions; answers whether it opened at once (the
    // completion then is not called).
    virtual bool openActiveSessionWithReadPermissions(
        const QStringList& permissions, OpenCompletion completion)
        = 0;
    virtual void requestNewPublishPermissions(
        const QStringList& permissions, const QString& defaultAudience, ErrorCompletion completion)
        = 0;
    // Whether the address was the answer the client waited for.
    virtual bool handleOpenURL(const platform::URL& url) = 0;

    // The installed client, else the one that signs in through the browser.
    static std::shared_ptr<TSFacebookLoginClient> shared();
    static void setShared(std::shared_ptr<TSFacebookLoginClient> client);
};
