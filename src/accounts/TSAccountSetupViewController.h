#pragma once

#include "settings/TSSettingsCellDelegate.h"
#include "ui/TSCustomNavTableViewController.h"
#include "user/TSFacebookSingleSignOnController.h"
#include "user/TSNativeSingleSignOnController.h"
#include "web/TSWebContainerViewDelegate.h"

#include "platform/base/Error.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/URL.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Label;
class Notification;
} // namespace platform
class TSAccount;
class TSAccountSetupViewController;
class TSButton;
class TSHTTPRequest;
class TSProgressView;
class TSService;
class TSTextFieldCell;
class TSWebContainerView;

// The presenter of a service's sign-in screen; it removes the screen on either of the first two
// messages.
class TSAccountSetupViewControllerDelegate {
public:
    virtual ~TSAccountSetupViewControllerDelegate() = default;
    // A sign-in succeeded, with the new account (null when the answer named none);
    // `createdNewTessaryAccount` when the person had no contents before. The toast text may be null.
    virtual void accountSetupViewControllerDidFetchAccount(TSAccountSetupViewController& screen,
        const std::shared_ptr<TSAccount>& account, bool createdNewTessaryAccount,
        const QString& successToastMessage, double successToastDuration)
        = 0;
    // The person cancelled (false), or a failure was shown to them (true).
    virtual void accountSetupViewControllerDidFinish(TSAccountSetupViewController& screen, bool withError)
        = 0;
    // The text shown when the person came back from Facebook's sign-in without its answer; null
    // for the screen's own.
    virtual QString facebookSSOStatusLabelTextForAccountSetupViewController(TSAccountSetupViewController&)
    {
        return QString();
    }
};

// The screen that signs in to an outside service so that its account joins the current user, in
// one of three ways taken from the service list: the service's web sign-in page ("web"), a
// user-name-and-password form ("native"), or a single sign-on ("sso"): Facebook's through its login
// client, any other through an account the device holds, chosen from a list. Where the device holds
// none (as here) the sign-on falls back to the web page. A single sign-on ends in a token that the
// screen exchanges for the account with the service.
//
// The web page ends by sending the reader to an address of its own scheme whose "json" holds the
// result. A result is taken only from a page of the API host this screen loaded, and only when it
// carries the one-time state this sign-in sent: a page of another site, or a stale or forged result,
// cannot install an account. Credentials and tokens go in posted forms, never in an address.
//
// The screen never dismisses itself. What it reports while it is still being presented waits until
// it has come in, so that its presenter can take it away. Main thread.
class TSAccountSetupViewController : public TSCustomNavTableViewController,
                                     public TSSettingsCellDelegate,
                                     public TSWebContainerViewDelegate,
                                     public TSNativeSingleSignOnControllerDelegate,
                                     public TSFacebookSingleSignOnControllerDelegate {
public:
    static constexpr std::uint32_t kFacebookCreate = 1;
    static constexpr std::uint32_t kFacebookLogin = 2;
    static constexpr std::uint32_t kFacebookConnect = 4;
    // Server code of a sign-in the person called off on the page.
    static constexpr std::int64_t kCancelledOnPageErrorCode = 1103;
    static constexpr std::int64_t kUnauthorizedErrorCode = 1102;
    static constexpr float kChooserRowHeight = 56;
    static constexpr float kChooserHeaderHeight = 42;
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
    // The screen's keyboard rule, never the base's own.
    bool useAutomaticKeyboardAdjustment() const override { return false; }

    // --- The web page --------------------------------------------------------------------------------
    // The page's container, made on first use in the content view.
    const std::shared_ptr<TSWebContainerView>& webView();
    // The sign-in page's address with a new one-time state; the page loaded is the last one made.
    platform::URL makeSignInPageURL();
    void loadOAuthRequest();
    // Deletes the stored cookies of each of the service's sign-in domains.
    static void clearCookiesForService(const std::shared_ptr<TSService>& service);
    // A result address (the application's scheme) seen while `pageURL` was showing.
    void handleTessarySchemeResponse(const platform::URL& resultURL, const platform::URL& pageURL);
    void handleServerResponseJSONDict(const platform::Value& result);

    // --- The user-name form ----------------------------------------------------------------------------
    const std::shared_ptr<TSTextFieldCell>& usernameCell();
    const std::shared_ptr<TSTextFieldCell>& passwordCell();
    // The form's sign-in button, under the two rows.
    const std::shared_ptr<TSButton>& submitButton() const { return submitButton_; }
    // The description over the two rows.
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }
    // At least one character each, spaces included.
    bool hasValidUsername();
    bool hasValidPassword();
    bool hasValidUsernameAndPassword() { return hasValidUsername() && hasValidPassword(); }
    void xauthSignInButtonTapped();
    // Blocks the screen with a toast and sends the form.
    void submitXAuthRequest();
    void sendNativeAuthRequest();
    const std::shared_ptr<TSHTTPRequest>& authRequest() const { return authRequest_; }

    // --- Single sign-on ---------------------------------------------------------------------------------
    const std::shared_ptr<TSNativeSingleSignOnController>& nativeSSOController() const
    {
        return nativeSSOController_;
    }
    const std::shared_ptr<TSFacebookSingleSignOnController>& facebookSSOController() const
    {
        return facebookSSOController_;
    }
    // The request that exchanges a sign-on's token for the account; null where it would travel in
    // the clear.
    std::shared_ptr<TSHTTPRequest> authenticationRequestForAccessToken(const QString& accessToken) const;
    void sendSingleSignOnRequest(const QString& accessToken);
    // The list of the device's accounts, with a last row for another account.
    void displayAccountChooser();
    bool isShowingAccountChooser() const { return nativeSSOController_ != nullptr; }
    // The web page takes over from a single sign-on that cannot go on.
    void tryFallBackToWebLogin();
    const std::shared_ptr<platform::Label>& facebookSSOStatusLabel() const { return facebookSSOStatusLabel_; }
    QString facebookSSOStatusLabelText();
    void applicationDidBecomeActive();

    // --- Keyboard and help ------------------------------------------------------------------------------
    // On a tablet, for a service whose page asks for it, the view shrinks above the keyboard.
    bool shouldAdjustFrameForKeyboard() const;
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardDidHide(const platform::Notification& notification);
    const platform::Rect& originalFrame() const { return originalFrame_; }
    // The help button: the support desk's answers, else the service's help page.
    void showHelp();

    // Cancel: a sign-in request in flight stops and the delegate hears of a cancel.
    void cancelButtonTapped();
    void accountSetupDidFailWithError(const platform::ErrorPtr& error);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;
    void textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn) override;

    // The page's container.
    bool webContainerViewShouldStartLoad(TSWebContainerView& container, const platform::URL& url,
        platform::WebViewNavigationType type) override;
    void webContainerViewDidFinishLoad(TSWebContainerView& container) override;
    void webContainerViewDidFailLoad(TSWebContainerView& container, const platform::ErrorPtr& error) override;
    bool webContainerViewShouldDisplayLoadingErrorMessages(TSWebContainerView&) override { return false; }

    // The device-account sign-on.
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

    // Facebook's sign-on.
    void facebookSSODidLogin(const std::shared_ptr<TSFacebookSingleSignOnController>& controller,
        const QString& accessToken) override;
    void facebookSSODidNotLogin(const std::shared_ptr<TSFacebookSingleSignOnController>& controller,
        bool cancelled, const platform::ErrorPtr& error) override;

private:
    TSAccountSetupViewController() = default;
    bool isNativeMode() const { return authenticationMode_ == QStringLiteral("native"); }
    bool isWebMode() const { return authenticationMode_ == QStringLiteral("web"); }
    bool isSingleSignOnMode() const { return authenticationMode_ == QStringLiteral("sso"); }
    // What the screen builds for its mode, at load and again when a sign-on falls back to the page.
    void buildForMode();
    void updateTitleAndHelpButton();
    void prepareStatusLabel();
    void buildNativeForm();
    void launchSingleSignOn();
    void dropNativeSSOController();
    void dropFacebookSSOController();
    // The common end of a successful answer, of the page or of a request.
    void takeSuccessfulResult(const platform::Value& result, const std::shared_ptr<TSAccount>& account);
    void authRequestDidFinish(const std::shared_ptr<TSHTTPRequest>& request);
    void authRequestDidFail(const std::shared_ptr<TSHTTPRequest>& request, const platform::ErrorPtr& error);
    void beginAuthRequest(const std::shared_ptr<TSHTTPRequest>& request);
    void showLoadingProgress();
    void hideLoadingProgress();
    void logSignInEvent();
    // The sign-on's "FbSso SignIn<outcome>" or "FbSso Create<outcome>" event, when it is one.
    void logFacebookSignOnEvent(const QString& outcome);
    void logCancelEvents();
    void logFailureEvents(const platform::ErrorPtr& error);
    // Tells the delegate once; while the screen is still being presented, once it has come in.
    void report(std::function<void(TSAccountSetupViewControllerDelegate&)> message);
    bool isBeingPresentedWithAncestors() const;
    std::shared_ptr<TSAccountSetupViewController> self();

    std::weak_ptr<TSAccountSetupViewControllerDelegate> delegate_;
    std::shared_ptr<TSService> service_;
    QString authenticationMode_;
    std::uint32_t facebookSettings_ = 0;
    std::shared_ptr<TSAccount> reloginAccount_;
    QString usageOrigin_;
    QString lightboxOrigin_;
    bool showsCancelButton_ = false;
    bool finished_ = false;
    std::function<void()> heldReport_;
    std::shared_ptr<TSWebContainerView> webView_;
    // The state the last page was loaded with, and the host that page came from.
    QString signInState_;
    QString signInHost_;
    std::shared_ptr<TSTextFieldCell> usernameCell_;
    std::shared_ptr<TSTextFieldCell> passwordCell_;
    std::shared_ptr<TSButton> submitButton_;
    std::shared_ptr<platform::Label> textLabel_;
    std::shared_ptr<TSHTTPRequest> authRequest_;
    std::shared_ptr<TSProgressView> progressView_;
    std::shared_ptr<TSNativeSingleSignOnController> nativeSSOController_;
    std::shared_ptr<TSFacebookSingleSignOnController> facebookSSOController_;
    std::shared_ptr<platform::Label> facebookSSOStatusLabel_;
    platform::Rect originalFrame_;
    std::vector<platform::ObservationToken> observations_;
};
