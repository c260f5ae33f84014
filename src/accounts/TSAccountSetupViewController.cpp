#include "accounts/TSAccountSetupViewController.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/CookieStorage.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

#include <QtCore/QRandomGenerator>

#include <array>

using platform::Value;

namespace {

constexpr platform::ControlAction kAccountSetupCancel { "cancelButtonTapped:" };
constexpr platform::ControlAction kAccountSetupSubmit { "submitButtonTapped:" };
const QString kAccountSetupAppScheme = QStringLiteral("tessary");

// A one-time value a result must echo: 128 random bits as hex.
QString accountSetupNewState()
{
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString state;
    for (const quint32 word : words)
        state += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return state;
}

bool accountSetupIsWebPage(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("https") || scheme == QStringLiteral("http");
}

} // namespace

std::shared_ptr<TSAccountSetupViewController>
TSAccountSetupViewController::accountSetupViewControllerForServiceName(const QString& serviceName)
{
    const auto service = TSServiceManager::defaultManager()->service(serviceName);
    return accountSetupViewControllerForServiceName(
        serviceName, service ? service->authenticationMode() : QString());
}

std::shared_ptr<TSAccountSetupViewController>
TSAccountSetupViewController::accountSetupViewControllerForServiceName(
    const QString& serviceName, const QString& authenticationMode)
{
    auto screen = std::shared_ptr<TSAccountSetupViewController>(new TSAccountSetupViewController());
    screen->service_ = TSServiceManager::defaultManager()->service(serviceName);
    screen->authenticationMode_ = authenticationMode;
    screen->handle(
        kAccountSetupCancel, [raw = screen.get()](platform::Control*) { raw->cancelButtonTapped(); });
    screen->handle(kAccountSetupSubmit, [raw = screen.get()](platform::Control*) { raw->submit(); });
    return screen;
}

TSAccountSetupViewController::~TSAccountSetupViewController()
{
    if (webView_) {
        webView_->stopLoading();
        webView_->setDelegate(nullptr);
    }
    if (authRequest_)
        authRequest_->cancel();
}

void TSAccountSetupViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    const QString name = service_ ? service_->displayName() : QString();
    setTitle(service_ && !service_->isReadLaterService()
            ? platform::format(TSLocString(QStringLiteral("SIGN_IN_VC_TITLE_FORMAT")), name)
            : name);
    if (authenticationMode_ == QStringLiteral("web")) {
        if (service_ && service_->identifier() == QStringLiteral("facebook"))
            TS_ASSERTION_FAILURE(platform::format(
                QStringLiteral(
                    "Trying to authenticate Facebook using in-app web auth even though it's disabled. "
                    "usageOrigin=%@"),
                usageOrigin_));
        contentView()->setBackgroundColor(TSColorPalette::pageColor());
        loadOAuthRequest();
    } else if (isNativeMode()) {
        setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
        tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
        auto submitItem = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("SIGN_IN")), platform::BarButtonItemStyle::Done);
        submitItem->setTarget(
            std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Object*>(this))));
        submitItem->setAction(kAccountSetupSubmit);
        navigationItem()->setRightBarButtonItem(submitItem);
    } else if (authenticationMode_ == QStringLiteral("sso")) {
        startSingleSignOn();
    }
}

void TSAccountSetupViewController::viewWillAppear(bool animated)
{
    if (showsCancelButton_) {
        auto cancel = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
        cancel->setTarget(
            std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Object*>(this))));
        cancel->setAction(kAccountSetupCancel);
        navigationItem()->setLeftBarButtonItem(cancel);
    }
    TSCustomNavTableViewController::viewWillAppear(animated);
}

// --- The web page ------------------------------------------------------------------------------------

const std::shared_ptr<platform::WebView>& TSAccountSetupViewController::webView()
{
    if (!webView_) {
        webView_ = platform::WebView::create(contentView()->bounds());
        webView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(
            std::static_pointer_cast<TSAccountSetupViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        contentView()->addSubview(webView_);
    }
    return webView_;
}

platform::URL TSAccountSetupViewController::makeSignInPageURL()
{
    Value::Dictionary parameters;
    const bool viaOwnAccount = facebookSettings_ & (kFacebookLogin | kFacebookConnect);
    if (service_ && !service_->identifier().isEmpty())
        parameters.set(viaOwnAccount ? QStringLiteral("service") : QStringLiteral("loginService"),
            Value(service_->identifier().toLower()));
    signInState_ = accountSetupNewState();
    parameters.set(QStringLiteral("state"), Value(signInState_));
    QString method = QStringLiteral("v1/users/services");
    if (facebookSettings_ & kFacebookLogin)
        method = QStringLiteral("v1/tessary/loginWithSSO");
    else if (facebookSettings_ & kFacebookConnect)
        method = QStringLiteral("v1/tessary/connectWithSSO");
    const platform::URL url = TSHTTPRequest::urlWithMethodName(
        TSHTTPRequest::methodNameWithUserIdAppended(method), std::move(parameters).build());
    signInHost_ = url.host().toLower();
    return url;
}

void TSAccountSetupViewController::loadOAuthRequest()
{
    if (service_) {
        const auto storage = platform::CookieStorage::sharedHTTPCookieStorage();
        for (const QString& domain : service_->authenticationDomainURLStrings())
            clearCookiesForDomain(storage, domain);
    }
    webView()->loadRequest(makeSignInPageURL());
}

bool TSAccountSetupViewController::webViewShouldStartLoad(
    platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType)
{
    if (url.scheme() == kAccountSetupAppScheme) {
        handleTessarySchemeResponse(url, webView.url());
        return false;
    }
    showLoadingProgress();
    return true;
}

void TSAccountSetupViewController::webViewDidFinishLoad(platform::WebView&)
{
    hideLoadingProgress();
}

void TSAccountSetupViewController::webViewDidFailLoad(platform::WebView&, const platform::ErrorPtr& error)
{
    hideLoadingProgress();
    if (error
        && (error->matches(QStringLiteral("WebKitErrorDomain"), 102)
            || error->matches(platform::NSURLErrorDomain, -999)))
        return;
    accountSetupDidFailWithError(error);
}

void TSAccountSetupViewController::handleTessarySchemeResponse(
    const platform::URL& resultURL, const platform::URL& pageURL)
{
    TS_ASSERT_MAIN_THREAD();
    const Value::Dictionary query = queryDictionary(resultURL);
    const Value queryValues = Value::Dictionary(query).build();
    // Only the page this sign-in opened may answer it, and only with the state it was sent.
    const bool fromOwnPage
        = accountSetupIsWebPage(pageURL) && !signInHost_.isEmpty() && pageURL.host().toLower() == signInHost_;
    const Value state = queryValues.value(QStringLiteral("state"));
    if (!fromOwnPage || signInState_.isEmpty() || !state.isString() || state.toString() != signInState_) {
        TS_LOG_WARNING(QStringLiteral("Refused a sign-in result that this sign-in's page did not send"));
        accountSetupDidFailWithError(
            errorWithCode(0, QStringLiteral("The sign-in result was refused."), platform::URL()));
        return;
    }
    // Used once: a second result of the same page is refused too.
    signInState_.clear();
    const Value json = queryValues.value(QStringLiteral("json"));
    const Value result = json.isString()
        ? platform::JSON::parse(json.toString().toUtf8(), platform::JSON::Fragments::Refused)
        : Value();
    if (!result.isDictionary()) {
        accountSetupDidFailWithError(
            errorWithCode(0, QStringLiteral("The sign-in result is not readable."), platform::URL()));
        return;
    }
    handleServerResponseJSONDict(result);
}

void TSAccountSetupViewController::handleServerResponseJSONDict(const Value& result)
{
    auto self = sharedFrom(this);
    if (result.isDictionary() && result.value(QStringLiteral("success")).toBool()) {
        finishWithSuccessfulResult(result);
    } else {
        hideLoadingProgress();
        platform::ErrorPtr error
            = result.isDictionary() ? errorFromTessaryJSONDict(result, platform::URL()) : nullptr;
        if (!error)
            error = errorWithCode(0, QStringLiteral("The sign-in failed."), platform::URL());
        accountSetupDidFailWithError(error);
    }
    if (authenticationMode_ == QStringLiteral("web") && service_ && service_->identifier().isEmpty())
        loadOAuthRequest();
}

void TSAccountSetupViewController::finishWithSuccessfulResult(const Value& result)
{
    platform::ErrorPtr error;
    const auto account = service_ ? service_->accountFromAuthResult(result, &error) : nullptr;
    hideLoadingProgress();
    if (!account) {
        // A success that brings no account signs in nothing: the person is told, not left waiting.
        accountSetupDidFailWithError(
            error ? error : errorWithCode(0, QStringLiteral("No account was signed in."), platform::URL()));
        return;
    }
    const Value hasToc = result.value(QStringLiteral("hasToc"));
    const bool created = hasToc.isValid() && !hasToc.toBool();
    if (account->serviceName() == QStringLiteral("tessary") && (facebookSettings_ & kFacebookLogin)) {
        const auto current = TSUser::currentUser();
        if (const auto user = TSUser::userFromDictionary(result)) {
            for (const auto& other : user->accounts())
                if (other && !current->accountWithName(other->serviceName()))
                    current->tryAddAccount(other);
        }
    }
    const Value toast = result.value(QStringLiteral("successAlertMessage"));
    const QString toastText = toast.isString()
        ? toast.toString()
        : (toast.isNumber() ? QString::number(toast.toDouble()) : QString());
    finished_ = true;
    if (auto delegate = this->delegate())
        delegate->accountSetupViewControllerDidFetchAccount(*this, account, created, toastText,
            result.value(QStringLiteral("successAlertDuration")).toDouble());
    if (service_ && service_->isReadLaterService())
        platform::NotificationCenter::defaultCenter().post(kReadLaterServiceModifiedNotification, {},
            Value::Dictionary { { QStringLiteral("readLaterServiceDidLogin"), Value(true) } }.build());
}

void TSAccountSetupViewController::accountSetupDidFailWithError(const platform::ErrorPtr& error)
{
    auto self = sharedFrom(this);
    const std::int64_t code = error ? error->userInfo().value(QStringLiteral("errorcode")).toInt64() : 0;
    if (code == kCancelledOnPageErrorCode) {
        cancelButtonTapped();
        return;
    }
    QString title = TSLocString(QStringLiteral("GENERIC_LOGIN_ERR_TITLE"));
    QString message = TSLocString(QStringLiteral("GENERIC_LOGIN_ERR_MSG"));
    if (isOfflineError(error)) {
        title = platform::format(TSLocString(QStringLiteral("OFFLINE_LOGIN_ERR_TITLE_FORMAT")),
            service_ ? service_->displayName() : QString());
        message = TSLocString(QStringLiteral("OFFLINE_LOGIN_ERR_MSG"));
    } else if ((facebookSettings_ & kFacebookLogin) && code == kUnauthorizedErrorCode) {
        message = TSLocString(QStringLiteral("SSO_UNAUTHORIZED_ERR_MSG"));
    }
    TSAlertView::showAlertWithTitle(title, message);
    if (finished_)
        return;
    finished_ = true;
    if (auto delegate = this->delegate())
        delegate->accountSetupViewControllerDidFinish(*this, true);
}

void TSAccountSetupViewController::cancelButtonTapped()
{
    auto self = sharedFrom(this);
    if (auto running = std::exchange(authRequest_, nullptr))
        running->cancel();
    hideLoadingProgress();
    if (finished_)
        return;
    finished_ = true;
    if (auto delegate = this->delegate())
        delegate->accountSetupViewControllerDidFinish(*this, false);
}

// --- The user-name form ------------------------------------------------------------------------------

const std::shared_ptr<TSTextFieldCell>& TSAccountSetupViewController::usernameCell()
{
    if (!usernameCell_) {
        usernameCell_ = std::make_shared<TSTextFieldCell>(platform::TableViewCellStyle::Default, QString());
        usernameCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSAccountSetupViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        const auto& field = usernameCell_->textField();
        field->setPlaceholder(TSLocString(QStringLiteral("USERNAME_OR_EMAIL_LOGIN_FORM_ENTRY")));
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setReturnKeyType(platform::ReturnKeyType::Next);
        usernameCell_->setCustomStyle(1);
    }
    return usernameCell_;
}

const std::shared_ptr<TSTextFieldCell>& TSAccountSetupViewController::passwordCell()
{
    if (!passwordCell_) {
        passwordCell_ = std::make_shared<TSTextFieldCell>(platform::TableViewCellStyle::Default, QString());
        passwordCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(
            std::static_pointer_cast<TSAccountSetupViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        const auto& field = passwordCell_->textField();
        field->setPlaceholder(TSLocString(QStringLiteral("TS_ACCOUNT_PASSWORD_LABEL")));
        field->setSecureTextEntry(true);
        field->setReturnKeyType(platform::ReturnKeyType::Go);
        passwordCell_->setCustomStyle(1);
    }
    return passwordCell_;
}

std::int32_t TSAccountSetupViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    if (nativeSSOController_)
        return static_cast<std::int32_t>(nativeSSOController_->accounts().size()) + 1;
    return isNativeMode() ? 2 : 0;
}

std::shared_ptr<platform::TableViewCell> TSAccountSetupViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (nativeSSOController_)
        return accountChooserCell(tableView, indexPath);
    return indexPath.row() == 0 ? usernameCell() : passwordCell();
}

void TSAccountSetupViewController::textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn)
{
    if (!didReturn)
        return;
    if (&cell == passwordCell().get())
        submit();
    else
        passwordCell()->textField()->becomeFirstResponder();
}

void TSAccountSetupViewController::submit()
{
    TS_ASSERT_MAIN_THREAD();
    const QString user = usernameCell()->textField()->text();
    const QString password = passwordCell()->textField()->text();
    if (!service_ || user.isEmpty() || password.isEmpty())
        return;
    beginAuthRequest(service_->authenticationRequestForUsername(user, password));
}

void TSAccountSetupViewController::beginAuthRequest(const std::shared_ptr<TSHTTPRequest>& request)
{
    if (auto running = std::exchange(authRequest_, nullptr))
        running->cancel();
    if (!request) {
        accountSetupDidFailWithError(nullptr);
        return;
    }
    authRequest_ = request;
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        if (!self || !done || done != self->authRequest_)
            return;
        const auto finished = std::exchange(self->authRequest_, nullptr);
        if (finished->error()) {
            self->hideLoadingProgress();
            if (self->service_ && self->service_->isReadLaterService())
                platform::NotificationCenter::defaultCenter().post(kReadLaterServiceModifiedNotification);
            self->accountSetupDidFailWithError(finished->error());
        } else {
            self->handleServerResponseJSONDict(finished->result());
        }
    });
    showLoadingProgress();
}

void TSAccountSetupViewController::showLoadingProgress()
{
    if (progressView_ || !isViewLoaded())
        return;
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    progressView_->startShowingInView(view().get());
}

void TSAccountSetupViewController::hideLoadingProgress()
{
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowing();
}
