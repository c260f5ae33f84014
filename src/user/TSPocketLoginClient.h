#pragma once

#include "user/TSReadLaterLoginClient.h"

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>

class TSHTTPRequest;

// The read-later login client of this build, over Pocket's OAuth: a request token from the service,
// the authorization page in the browser (TSWebAuthenticationBrowser), the return through the
// application's scheme carrying a fresh unguessable state, then the access token. Only the return
// that carries the state of the page this client opened is taken. The token stays in memory and is
// handed over through accessToken(); it is never logged.
class TSPocketLoginClient : public TSReadLaterLoginClient {
public:
    // The service's address ("https://getpocket.com"), the application's consumer key and the scheme
    // the authorization page returns to.
    TSPocketLoginClient(QString baseURL, QString consumerKey, QString redirectScheme);
    ~TSPocketLoginClient() override;

    void logout() override;
    void login(Completion completion) override;
    QString accessToken() const override { return token_; }
    bool handleOpenURL(const platform::URL& url) override;

    // The address the authorization page sends the user back to.
    QString redirectURI() const;

private:
    void requestTokenDidArrive(const QString& code);
    void finish(const platform::ErrorPtr& error);
    std::shared_ptr<TSHTTPRequest> postJSON(const QString& path, const platform::Value& body);

    QString baseURL_;
    QString consumerKey_;
    QString redirectScheme_;
    QString token_;
    QString state_;
    QString code_;
    Completion completion_;
    std::shared_ptr<TSHTTPRequest> request_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
