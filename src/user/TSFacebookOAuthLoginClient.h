#pragma once

#include "user/TSFacebookLoginClient.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The Facebook login client of this build: Facebook's OAuth dialog in the browser (the browser step
// of TSWebAuthenticationBrowser), answered through the application's "fb<app id>" scheme. Every
// dialog carries a fresh unguessable state, and only the answer that returns it is taken; the
// access token must look like one. The token is kept in memory only and never logged.
class TSFacebookOAuthLoginClient : public TSFacebookLoginClient {
public:
    explicit TSFacebookOAuthLoginClient(QString appIdentifier);
    ~TSFacebookOAuthLoginClient() override;

    void closeAndClearTokenInformation() override;
    bool isOpen() const override { return state_ == SessionState::Open; }
    SessionState state() const override { return state_; }
    QStringList grantedPermissions() const override { return granted_; }
    QString accessToken() const override { return token_; }
    void renewSystemCredentials(ErrorCompletion completion) override;
    bool openActiveSessionWithReadPermissions(
        const QStringList& permissions, OpenCompletion completion) override;
    void requestNewPublishPermissions(
        const QStringList& permissions, const QString& defaultAudience, ErrorCompletion completion) override;
    bool handleOpenURL(const platform::URL& url) override;

    // "fb" and the application's identifier.
    QString redirectScheme() const { return QStringLiteral("fb") + appIdentifier_; }
    // The dialog's address for the permissions and the state.
    platform::URL dialogURL(const QStringList& permissions, const QString& state, bool rerequest) const;
    // Whether the text has the form of an access token.
    static bool isWellFormedAccessToken(const QString& token);

private:
    struct Pending {
        QString state;
        QStringList permissions;
        OpenCompletion openCompletion;
        ErrorCompletion errorCompletion;
    };
    bool beginDialog(Pending pending, bool rerequest);
    void finish(SessionState state, const platform::ErrorPtr& error);

    QString appIdentifier_;
    SessionState state_ = SessionState::Created;
    QStringList granted_;
    QString token_;
    std::unique_ptr<Pending> pending_;
    // Calls posted for later find out through it whether the client still lives.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
