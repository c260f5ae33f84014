#pragma once

#include "settings/TSSettingsCellDelegate.h"
#include "ui/TSCustomNavTableViewController.h"
#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSNativeSingleSignOnController.h"

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/ui/WebViewDelegate.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class WebView;
}
class TSAccount;
class TSAccountSetupViewController;
class TSHTTPRequest;
class TSProgressView;
class TSService;
class TSTextFieldCell;

// The presenter of a service's sign-in screen; it removes the screen on either message.
class TSAccountSetupViewControllerDelegate {
public:
    virtual ~TSAccountSetupViewControllerDelegate() = default;
    // A sign-in succeeded with the new account; `createdNewTessaryAccount` when the person had no
    // contents before. The toast text may be null.
    virtual void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration)
        = 0;
    // The person cancelled (false), or a failure was shown to them (true).
    virtual void accountSetupViewControllerDidFinish(TSAccountSetupViewController& screen, bool withError)
        = 0;
};

// The screen that signs in to an outside service so that its account joins the current user: the
// service's web sign-in page ("web"), a user-name-and-password form ("native"), or a single sign-on
// ("sso"): Facebook through its login client, another service through an account the device holds,
// chosen in a list of them, with the service's web page in its place when the device holds none or
// the person picks another account. A sign-on's token is then exchanged with the service.
//
// The web page ends by sending the reader to an address of its own scheme whose "json" holds the
// result. A result is taken only from a page of the API host this screen loaded, and only when it
// carries the one-time state this sign-in sent: a page of another site, or a stale or forged result,
// cannot install an account. The screen never dismisses itself. Main thread.
class TSAccountSetupViewController : public TSCustomNavTableViewController,
                                     public TSSettingsCellDelegate,
                                     public platform::WebViewDelegate,
                                     public TSNativeSingleSignOnControllerDelegate,
                                     public TSFacebookSingleSignOnControllerDelegate {
public:
    static constexpr std::uint32_t kFacebookCreate = 1;
    static constexpr std::uint32_t kFacebookLogin = 2;
    static constexpr std::uint32_t kFacebookConnect = 4;
    // Server code of a sign-in the person called off on the page.
    static constexpr std::int64_t kCancelledOnPageErrorCode = 1103;
    static constexpr std::int64_t kUnauthorizedErrorCode = 1102;
    static inline const QString kReadLaterServiceModifiedNotification
        = QStringLiteral("readLaterServiceModified");

    // The service's own mode, from the service list; a service the list does not hold gets none.
    static std::shared_ptr<TSAccountSetupViewController> accountSetupViewControllerForServiceName(
        const QString& serviceName);
    static std::shared_ptr<TSAccountSetupViewController> accountSetupViewControllerForServiceName(
        const QString& serviceName, const QString& authenticationMode);
    ~TSAccountSetupViewController() override;
    QString className() const override { return QStringLiteral("TSAccountSetupViewController"); }

    std::shared_ptr<TSAccountSetupViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAccountSetupViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSService>& service() const { return service_; }
    const QString& authenticationMode() const { return authenticationMode_; }
    std::uint32_t facebookSettings() const { return facebookSettings_; }
    void setFacebookSettings(std::uint32_t settings) { facebookSettings_ = settings; }
    const std::shared_ptr<TSAccount>& reloginAccount() const { return reloginAccount_; }
    void setReloginAccount(const std::shared_ptr<TSAccount>& account) { reloginAccount_ = account; }
    const QString& usageOrigin() const { return usageOrigin_; }
    void setUsageOrigin(const QString& origin) { usageOrigin_ = origin; }
    const QString& lightboxOrigin() const { return lightboxOrigin_; }
    void setLightboxOrigin(const QString& origin) { lightboxOrigin_ = origin; }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows) { showsCancelButton_ = shows; }

    // --- The web page --------------------------------------------------------------------------------
    const std::shared_ptr<platform::WebView>& webView();
    // The sign-in page's address with a new one-time state; the page loaded is the last one made.
    platform::URL makeSignInPageURL();
    void loadOAuthRequest();
    // A result address (the application's scheme) seen while `pageURL` was showing.
    void handleTessarySchemeResponse(const platform::URL& resultURL, const platform::URL& pageURL);
    void handleServerResponseJSONDict(const platform::Value& result);

    // --- The user-name form ----------------------------------------------------------------------------
    const std::shared_ptr<TSTextFieldCell>& usernameCell();
    const std::shared_ptr<TSTextFieldCell>& passwordCell();
    void submit();
    const std::shared_ptr<TSHTTPRequest>& authRequest() const { return authRequest_; }

    // Cancel: a sign-in request in flight stops and the delegate hears of a cancel.
    void cancelButtonTapped();
    void accountSetupDidFailWithError(const platform::ErrorPtr& error);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The form's two rows, or while a device-account sign-on runs the chooser: a row per account and
    // a last one for another account.
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override
    {
        return isNativeMode() || nativeSSOController_ ? 1 : 0;
    }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // --- Single sign-on --------------------------------------------------------------------------------
    const std::shared_ptr<TSNativeSingleSignOnController>& nativeSSOController() const
    {
        return nativeSSOController_;
    }
    const std::shared_ptr<TSFacebookSingleSignOnController>& facebookSSOController() const
    {
        return facebookSSOController_;
    }
    // The sign-in with the token a sign-on brought.
    void sendSingleSignOnRequest(const QString& accessToken);
    // The service's web page in place of the sign-on.
    void tryFallBackToWebLogin();
    void nativeSSODidLoadAccounts(const std::shared_ptr<TSNativeSingleSignOnController>& controller,
        const std::vector<TSSystemAccount>& accounts) override;
    void nativeSSOWillSendAuthRequestForAccount(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller,
        const TSSystemAccount& account) override;
    void nativeSSODidLogin(const std::shared_ptr<TSNativeSingleSignOnController>& controller,
        const QString& accessToken) override;
    void nativeSSODidNotLogin(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller, bool cancelled) override;
    void nativeSSONeedsFallbackLogin(
        const std::shared_ptr<TSNativeSingleSignOnController>& controller) override;
    void facebookSSODidLogin(const std::shared_ptr<TSFacebookSingleSignOnController>& controller,
        const QString& accessToken) override;
    void facebookSSODidNotLogin(const std::shared_ptr<TSFacebookSingleSignOnController>& controller,
        bool cancelled, const platform::ErrorPtr& error) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;

    bool webViewShouldStartLoad(
        platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webViewDidFailLoad(platform::WebView& webView, const platform::ErrorPtr& error) override;

private:
    TSAccountSetupViewController() = default;
    bool isNativeMode() const { return authenticationMode_ == QStringLiteral("native"); }
    void finishWithSuccessfulResult(const platform::Value& result);
    void startSingleSignOn();
    std::shared_ptr<platform::TableViewCell> accountChooserCell(
        platform::TableView& tableView, const platform::IndexPath& indexPath);
    void dropSingleSignOnControllers();
    // Starts a sign-in request: the one in flight is cancelled, and the answer is taken as the
    // result of this sign-in.
    void beginAuthRequest(const std::shared_ptr<TSHTTPRequest>& request);
    void showLoadingProgress();
    void hideLoadingProgress();

    std::weak_ptr<TSAccountSetupViewControllerDelegate> delegate_;
    std::shared_ptr<TSService> service_;
    QString authenticationMode_;
    std::uint32_t facebookSettings_ = 0;
    std::shared_ptr<TSAccount> reloginAccount_;
    QString usageOrigin_;
    QString lightboxOrigin_;
    bool showsCancelButton_ = false;
    bool finished_ = false;
    std::shared_ptr<platform::WebView> webView_;
    // The state the last page was loaded with, and the host that page came from.
    QString signInState_;
    QString signInHost_;
    std::shared_ptr<TSTextFieldCell> usernameCell_;
    std::shared_ptr<TSTextFieldCell> passwordCell_;
    std::shared_ptr<TSHTTPRequest> authRequest_;
    std::shared_ptr<TSProgressView> progressView_;
    std::shared_ptr<TSNativeSingleSignOnController> nativeSSOController_;
    std::shared_ptr<TSFacebookSingleSignOnController> facebookSSOController_;
};
