/*
 * Runs a service's sign-in from building the screen to telling the delegate one outcome. The
 * factory fixes service and mode, and buildForMode picks the branch once the view loads, so
 * settings such as facebookSettings_ must be in place by then. On the web path, makeSignInPageURL
 * stores a state and a host, webContainerViewShouldStartLoad catches the result address, and
 * handleTessarySchemeResponse checks it against both before the JSON is used. Success, failure and
 * cancel all end in report(), where finished_ lets the first outcome through and heldReport_ keeps
 * it while the screen is still being presented.
 */
#include "accounts/TSAccountSetupViewController.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "net/TSHTTPRequest.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSReadLaterLoginClient.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include "web/TSWebContainerView.h"

#include "platform/base/CookieStorage.h"
#include "platform/base/Format.h"
#include "platform/base/JSON.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

#include <QtCore/QRandomGenerator>

#include <array>

using platform::Value;

namespace {

// Both names are used twice: a bar button carries one as its action and the factory registers a
// handler under the same one. If the two differ, the tap reaches no handler.
constexpr platform::ControlAction kAccountSetupCancel { "cancelButtonTapped:" };
constexpr platform::ControlAction kAccountSetupHelp { "showHelp:" };
const QString kAccountSetupAppScheme = QStringLiteral("tessary");
const QString kAccountSetupReadLater = QStringLiteral("readitlater");

// A one-time value a result must echo: 128 random bits as hex.
QString accountSetupNewState()
{
    // Four 32-bit words, each padded to eight hex digits, so the state has 32 characters in every
    // case. A word of 0x1f becomes "0000001f"; without the padding, different words could join
    // into the same text.
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString state;
    for (const quint32 word : words)
        state += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return state;
}

// An empty address or one such as about:blank has neither scheme, so a result seen while such a
// page shows is refused.
bool accountSetupIsWebPage(const platform::URL& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("https") || scheme == QStringLiteral("http");
}

// Usage events are optional here: a null event, or no logger yet, drops the event without a word
// and the sign-in goes on.
void accountSetupLog(const std::shared_ptr<TSUsageEventV1>& event)
{
    if (!event)
        return;
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

} // namespace

std::shared_ptr<TSAccountSetupViewController>
TSAccountSetupViewController::accountSetupViewControllerForServiceName(const QString& serviceName)
{
    // An unlisted service gives a null pointer and so an empty mode. buildForMode then matches
    // none of its three branches and sets up just the title and the help button.
    const auto service = TSServiceManager::defaultManager()->service(serviceName);
    return accountSetupViewControllerForServiceName(
        serviceName, service ? service->authenticationMode() : QString());
}

std::shared_ptr<TSAccountSetupViewController>
TSAccountSetupViewController::accountSetupViewControllerForServiceName(
    const QString& serviceName, const QString& authenticationMode)
{
    // The constructor is private, so std::make_shared cannot reach it and the pointer is built
    // from new.
    auto screen = std::shared_ptr<TSAccountSetupViewController>(new TSAccountSetupViewController());
    screen->service_ = TSServiceManager::defaultManager()->service(serviceName);
    screen->authenticationMode_ = authenticationMode;
    // These two handlers are registered on the screen itself, so they take a raw pointer; a shared
    // one kept there would make the screen own itself and never be destroyed.
    auto* raw = screen.get();
    screen->handle(kAccountSetupCancel, [raw](platform::Control*) { raw->cancelButtonTapped(); });
    screen->handle(kAccountSetupHelp, [raw](platform::Control*) { raw->showHelp(); });
    // The notification observers hold the screen weakly and lock it for the length of one call: a
    // notification neither keeps the screen alive nor lets it vanish halfway through the handler.
    std::weak_ptr<TSAccountSetupViewController> weak = screen;
    auto& center = platform::NotificationCenter::defaultCenter();
    screen->observations_.push_back(center.addObserver(
        platform::kKeyboardWillShowNotification, {}, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->keyboardWillShow(notification);
        }));
    screen->observations_.push_back(center.addObserver(
        platform::kKeyboardDidHideNotification, {}, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->keyboardDidHide(notification);
        }));
    screen->observations_.push_back(center.addObserver(
        platform::kApplicationDidBecomeActiveNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->applicationDidBecomeActive();
        }));
    return screen;
}

// Everything that could still call back is cut off before the members go: observers first, then
// the page, the request, the sign-on controllers and the table. The page stops loading before its
// delegate is cleared and its container leaves the view.
TSAccountSetupViewController::~TSAccountSetupViewController()
{
    observations_.clear();
    if (webView_) {
        if (const auto& page = webView_->webView())
            page->stopLoading();
        webView_->setDelegate(nullptr);
        webView_->removeFromSuperview();
    }
    if (authRequest_)
        authRequest_->cancel();
    dropNativeSSOController();
    dropFacebookSSOController();
    if (const auto& table = tableView()) {
        table->setDelegate(nullptr);
        table->setDataSource(nullptr);
    }
}

std::shared_ptr<TSAccountSetupViewController> TSAccountSetupViewController::self()
{
    // The screen has several bases, so the cast names platform::Object as the one to look the
    // owner up by. It relies on the shared pointer made in the factory.
    return std::static_pointer_cast<TSAccountSetupViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
}

// --- Building --------------------------------------------------------------------------------------

void TSAccountSetupViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    // The read-later service's own application signs in for it; without one, its page does.
    if (isSingleSignOnMode() && service_ && service_->identifier() == kAccountSetupReadLater) {
        // A null client counts the same as an application that is not installed. The mode must
        // change before buildForMode runs, since that call, and later viewWillAppear, choose what
        // to do by authenticationMode_.
        const auto client = TSReadLaterLoginClient::shared();
        if (!client || !client->isServiceApplicationInstalled())
            authenticationMode_ = QStringLiteral("web");
    }
    buildForMode();
}

void TSAccountSetupViewController::updateTitleAndHelpButton()
{
    auto help = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("NEED_HELP_BUTTON")), platform::BarButtonItemStyle::Plain);
    // The button's target is the screen as a Responder, and the action is the name the factory
    // gave a handler for showHelp.
    help->setTarget(std::static_pointer_cast<platform::Responder>(self()));
    help->setAction(kAccountSetupHelp);
    navigationItem()->setRightBarButtonItem(help);
    const QString name = service_ ? service_->displayName() : QString();
    // Phones and read-later services get the bare service name; elsewhere the name goes into the
    // localized sign-in format. Without a service the name is empty.
    if (TSIsPhoneIdiom() || (service_ && service_->isReadLaterService()))
        setTitle(name);
    else
        setTitle(platform::format(TSLocString(QStringLiteral("SIGN_IN_VC_TITLE_FORMAT")), name));
}

void TSAccountSetupViewController::buildForMode()
{
    // This runs for every mode, and again when a sign-on falls back to the page, so the title and
    // help button are replaced rather than added to.
    updateTitleAndHelpButton();
    if (isWebMode()) {
        if (service_ && service_->identifier() == QStringLiteral("facebook"))
            TS_ASSERTION_FAILURE(platform::format(
                QStringLiteral(
                    "Trying to authenticate Facebook using in-app web auth even though it's disabled. "
                    "usageOrigin=%@"),
                usageOrigin_));
        contentView()->setBackgroundColor(TSColorPalette::pageColor());
        loadOAuthRequest();
    } else if (isNativeMode()) {
        buildNativeForm();
    } else if (isSingleSignOnMode()) {
        launchSingleSignOn();
    }
}

void TSAccountSetupViewController::viewWillAppear(bool animated)
{
    // Centres a toast that is already up, since the bounds may differ from those at load. Rounding
    // keeps it on whole coordinates: a width of 320 and a toast of 101 give 109.5, which becomes
    // 110.
    if (progressView_ && isViewLoaded()) {
        const platform::Rect bounds = view()->bounds();
        const platform::Size size = progressView_->frame().size;
        progressView_->setFrame(platform::Rect(std::round((bounds.width() - size.width) / 2),
            std::round((bounds.height() - size.height) / 2), size.width, size.height));
    }
    // Loading normally started in buildForMode. The check on webView_ keeps a second appearance
    // from loading again, which would replace signInState_ and throw away a sign-in in progress.
    if (isWebMode() && !webView_)
        loadOAuthRequest();
    if (isNativeMode() && usernameCell_)
        usernameCell_->textField()->becomeFirstResponder();
    // The flag is read on each appearance, so setting it after the screen has come in has no
    // effect until it appears again.
    if (showsCancelButton_) {
        auto cancel = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
        cancel->setTarget(std::static_pointer_cast<platform::Responder>(self()));
        cancel->setAction(kAccountSetupCancel);
        navigationItem()->setLeftBarButtonItem(cancel);
    }
    prepareStatusLabel();
    logSignInEvent();
    TSCustomNavTableViewController::viewWillAppear(animated);
}

// The held report is taken out of heldReport_ before it runs, so a later appearance finds nothing
// to send, even if the delegate takes the screen away during the call.
void TSAccountSetupViewController::viewDidAppear(bool animated)
{
    TSCustomNavTableViewController::viewDidAppear(animated);
    // What came while the screen was still coming in is told now, when its presenter can act on it.
    if (auto held = std::exchange(heldReport_, nullptr))
        held();
}

void TSAccountSetupViewController::viewWillDisappear(bool animated)
{
    // Ending the editing puts the keyboard away with the screen. The check leaves view() alone
    // when no view has been loaded.
    if (isViewLoaded())
        view()->endEditing(true);
    TSCustomNavTableViewController::viewWillDisappear(animated);
}

// --- The web page ------------------------------------------------------------------------------------

const std::shared_ptr<TSWebContainerView>& TSAccountSetupViewController::webView()
{
    if (!webView_) {
        // The container starts with empty addresses; the real load comes from loadOAuthRequest.
        // The delegate is set before that, so webContainerViewShouldStartLoad sees the first
        // navigation too.
        webView_ = TSWebContainerView::create(
            contentView()->bounds(), platform::URL(), platform::URL(), false, false);
        webView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        webView_->setDelegate(std::static_pointer_cast<TSWebContainerViewDelegate>(self()));
        webView_->setUsageContext(QStringLiteral("signIn"));
        webView_->beginPreloadingWebView();
        if (service_ && service_->scaleToFitLoginPage() && webView_->webView())
            webView_->webView()->scrollView()->setZoomScale(1);
        contentView()->addSubview(webView_);
    }
    return webView_;
}

platform::URL TSAccountSetupViewController::makeSignInPageURL()
{
    Value::Dictionary parameters;
    // Login and Connect are bits 2 and 4, so the mask is 6. A setting of 3 (Create and Login)
    // gives 2, and the service goes under "service"; a setting of 1 gives 0, and it goes under
    // "loginService".
    const bool viaOwnAccount = facebookSettings_ & (kFacebookLogin | kFacebookConnect);
    if (service_ && !service_->identifier().isEmpty())
        parameters.set(viaOwnAccount ? QStringLiteral("service") : QStringLiteral("loginService"),
            Value(service_->identifier().toLower()));
    // Each call replaces the state, so an address made here and not loaded leaves the page already
    // showing with a state that no longer matches, and its result is refused.
    signInState_ = accountSetupNewState();
    parameters.set(QStringLiteral("state"), Value(signInState_));
    QString method = QStringLiteral("v1/users/services");
    // Login is tested first, so with both bits set the login method wins over connect.
    if (facebookSettings_ & kFacebookLogin)
        method = QStringLiteral("v1/tessary/loginWithSSO");
    else if (facebookSettings_ & kFacebookConnect)
        method = QStringLiteral("v1/tessary/connectWithSSO");
    const platform::URL url = TSHTTPRequest::urlWithMethodName(
        TSHTTPRequest::methodNameWithUserIdAppended(method), std::move(parameters).build());
    // Kept in lower case because handleTessarySchemeResponse lowers the page's host before
    // comparing. It is taken from the built address, so it follows whichever API host
    // TSHTTPRequest uses.
    signInHost_ = url.host().toLower();
    return url;
}

void TSAccountSetupViewController::clearCookiesForService(const std::shared_ptr<TSService>& service)
{
    if (!service)
        return;
    // The shared storage is the one cleared, for each domain the service lists. A null service
    // clears nothing.
    const auto storage = platform::CookieStorage::sharedHTTPCookieStorage();
    for (const QString& domain : service->authenticationDomainURLStrings())
        clearCookiesForDomain(storage, domain);
}

void TSAccountSetupViewController::loadOAuthRequest()
{
    // Cookies go before the request is made, so the page does not open with an earlier session
    // from the listed domains.
    clearCookiesForService(service_);
    const auto& container = webView();
    // The address is made only when there is a page to load it, so the stored state and host
    // belong to a load that was really asked for.
    if (const auto& page = container->webView())
        page->loadRequest(makeSignInPageURL());
}

bool TSAccountSetupViewController::webContainerViewShouldStartLoad(
    TSWebContainerView& container, const platform::URL& url, platform::WebViewNavigationType)
{
    // Answers whether the page may go to this address, and false stops the navigation. The
    // application's own scheme comes first: it carries a result and is not a page to load.
    if (url.scheme() == kAccountSetupAppScheme) {
        // The address passed along is that of the page showing now, which is what the host check
        // needs. Without a page it is empty, and the result is refused.
        const auto& page = container.webView();
        handleTessarySchemeResponse(url, page ? page->url() : platform::URL());
        return false;
    }
    // This service ends on its own success page, so that address is handed whole to the callback
    // method as "url". The callback's last path component is "nytimesCallback", so loading it does
    // not come back into this branch.
    if (service_ && service_->identifier() == QStringLiteral("nytimes")
        && url.lastPathComponent() == QStringLiteral("success.html")) {
        const platform::URL callback = TSHTTPRequest::urlWithMethodName(
            TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/nytimesCallback")),
            Value::Dictionary { { QStringLiteral("url"), Value(url.absoluteString()) } }.build());
        // Once the page's own navigation is out of the way.
        platform::RunLoop::main().post(
            [weak = std::weak_ptr<TSAccountSetupViewController>(self()), callback] {
                if (auto screen = weak.lock(); screen && screen->webView_ && screen->webView_->webView())
                    screen->webView_->webView()->loadRequest(callback);
            });
        return false;
    }
    // The match is on the complete address text, so one with an extra query would load in the page
    // as usual. A listed address goes up the responder chain instead, and the sign-in page stays
    // where it was.
    if (service_ && service_->authenticationExternalURLs().contains(url.absoluteString())) {
        ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
        return false;
    }
    // Reached only for loads that are let through, so a refused navigation does not put up a toast
    // that no finish or failure would take down.
    showLoadingProgress();
    // The sign-in's pages are listed with the others a web view loaded, for the diagnostics.
    TSPreferences::sharedInstance()->webViewDidLoadURL(url, this);
    return true;
}

void TSAccountSetupViewController::webContainerViewDidFinishLoad(TSWebContainerView&)
{
    hideLoadingProgress();
}

void TSAccountSetupViewController::webContainerViewDidFailLoad(
    TSWebContainerView&, const platform::ErrorPtr& error)
{
    hideLoadingProgress();
    // These two errors take down the toast and end here: no alert appears and the delegate is not
    // told, so finished_ stays false and the sign-in can still succeed.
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
    // The query is rebuilt as a Value so that a missing "state" or "json" can be tested by its
    // type below.
    const Value queryValues = Value::Dictionary(query).build();
    // Only the page this sign-in opened may answer it, and only with the state it was sent.
    const bool fromOwnPage
        = accountSetupIsWebPage(pageURL) && !signInHost_.isEmpty() && pageURL.host().toLower() == signInHost_;
    const Value state = queryValues.value(QStringLiteral("state"));
    // The test for an empty signInState_ matters before a page is loaded and after a result was
    // used: without it, a result with an empty "state" would equal the empty stored one.
    if (!fromOwnPage || signInState_.isEmpty() || !state.isString() || state.toString() != signInState_) {
        TS_LOG_WARNING(QStringLiteral("Refused a sign-in result that this sign-in's page did not send"));
        // A refusal is a failure like others: the alert is shown and the delegate hears of it,
        // which finishes this screen.
        accountSetupDidFailWithError(
            errorWithCode(0, QStringLiteral("The sign-in result was refused."), platform::URL()));
        return;
    }
    // Used once: a second result of the same page is refused too.
    signInState_.clear();
    // A missing "json", text that does not parse, or a parsed array or number ends as an empty
    // Value, which the next method treats as a failure with the general message.
    const Value json = queryValues.value(QStringLiteral("json"));
    const Value result = json.isString()
        ? platform::JSON::parse(json.toString().toUtf8(), platform::JSON::Fragments::Refused)
        : Value();
    handleServerResponseJSONDict(result.isDictionary() ? result : Value());
}

void TSAccountSetupViewController::handleServerResponseJSONDict(const Value& result)
{
    // The delegate may let go of the screen while it is being told the outcome; this reference
    // keeps the members usable until the method returns.
    auto keep = self();
    if (result.isDictionary() && result.value(QStringLiteral("success")).toBool()) {
        // An answer without a new account still reaches the presenter, which explains it.
        platform::ErrorPtr ignored;
        // The error from building the account is dropped on purpose: a null account is passed on
        // as a success, and the button and toast are put right afterwards either way.
        takeSuccessfulResult(result, service_ ? service_->accountFromAuthResult(result, &ignored) : nullptr);
        if (submitButton_)
            submitButton_->setEnabled(true);
        hideLoadingProgress();
    } else {
        const platform::ErrorPtr error
            = result.isDictionary() ? errorFromTessaryJSONDict(result, platform::URL()) : nullptr;
        // The toast comes down before the failure is handled, so it is not left behind the alert.
        hideLoadingProgress();
        accountSetupDidFailWithError(error);
    }
    // The general services page comes back after each result, once this turn is over.
    if (isWebMode() && service_ && service_->identifier().isEmpty())
        platform::RunLoop::main().post([weak = std::weak_ptr<TSAccountSetupViewController>(keep)] {
            if (auto screen = weak.lock())
                screen->loadOAuthRequest();
        });
}

void TSAccountSetupViewController::takeSuccessfulResult(
    const Value& result, const std::shared_ptr<TSAccount>& account)
{
    // Only a "hasToc" that is present and false means a new account. If the answer leaves it out,
    // created stays false.
    const Value hasToc = result.value(QStringLiteral("hasToc"));
    const bool created = hasToc.isValid() && !hasToc.toBool();
    // After a login with Facebook, the accounts in the answer are merged into the current user.
    // One whose service name the user already has is skipped, so existing accounts are kept, not
    // overwritten.
    if (account && account->serviceName() == QStringLiteral("tessary")
        && (facebookSettings_ & kFacebookLogin)) {
        const auto current = TSUser::currentUser();
        if (const auto user = TSUser::userFromDictionary(result)) {
            for (const auto& other : user->accounts())
                if (other && !current->accountWithName(other->serviceName()))
                    current->tryAddAccount(other);
        }
    }
    // The message may arrive as text or as a number: 5 becomes "5". Any other type gives a null
    // string.
    const Value toast = result.value(QStringLiteral("successAlertMessage"));
    const QString toastText = toast.isString()
        ? toast.toString()
        : (toast.isNumber() ? QString::number(toast.toDouble()) : QString());
    const double duration = result.value(QStringLiteral("successAlertDuration")).toDouble();
    report([this, account, created, toastText, duration](TSAccountSetupViewControllerDelegate& delegate) {
        delegate.accountSetupViewControllerDidFetchAccount(*this, account, created, toastText, duration);
    });
    // Posted whether or not the report went out at once: while the screen is still being
    // presented, observers hear of the login before the delegate does.
    if (service_ && service_->isReadLaterService())
        platform::NotificationCenter::defaultCenter().post(kReadLaterServiceModifiedNotification, {},
            Value::Dictionary { { QStringLiteral("readLaterServiceDidLogin"), Value(true) } }.build());
}

// --- Failures, cancel and reports ----------------------------------------------------------------------

void TSAccountSetupViewController::accountSetupDidFailWithError(const platform::ErrorPtr& error)
{
    // report() below may lead the delegate to release the screen, and logFailureEvents still reads
    // its members after that.
    auto keep = self();
    // A screen that has told its outcome (a cancel, say) has nobody left to explain a failure to.
    if (finished_)
        return;
    // A null error gives code 0, which matches neither server code, so the general title and
    // message are used.
    const std::int64_t code = error ? error->userInfo().value(QStringLiteral("errorcode")).toInt64() : 0;
    // Calling off on the page counts as a cancel: no alert, a cancel event in place of the failure
    // event, and false to the delegate.
    if (code == kCancelledOnPageErrorCode) {
        cancelButtonTapped();
        return;
    }
    QString title = TSLocString(QStringLiteral("GENERIC_LOGIN_ERR_TITLE"));
    QString message = TSLocString(QStringLiteral("GENERIC_LOGIN_ERR_MSG"));
    // The first match wins, so being offline hides the two sign-on messages. The unauthorized text
    // needs the Login bit as well as the code; with Connect alone the same code gives the general
    // message.
    if (isOfflineError(error)) {
        title = platform::format(TSLocString(QStringLiteral("OFFLINE_LOGIN_ERR_TITLE_FORMAT")),
            service_ ? service_->displayName() : QString());
        message = TSLocString(QStringLiteral("OFFLINE_LOGIN_ERR_MSG"));
    } else if ((facebookSettings_ & kFacebookLogin) && code == kUnauthorizedErrorCode) {
        message = TSLocString(QStringLiteral("SSO_UNAUTHORIZED_ERR_MSG"));
    } else if (error
        && error->userInfo().value(TSFacebookLoginClient::kFailureReasonKey).toString()
            == TSFacebookLoginClient::kFailureReasonSystemLoginDisallowed) {
        title = TSLocString(QStringLiteral("SSO_ACCESS_NOT_GRANTED_ERR_TITLE"));
        message = TSLocString(QStringLiteral("SSO_ACCESS_NOT_GRANTED_ERR_MSG"));
    }
    // The alert goes up before the delegate is told, because the delegate removes the screen on
    // that message.
    TSAlertView::showAlertWithTitle(title, message);
    report([this](TSAccountSetupViewControllerDelegate& delegate) {
        delegate.accountSetupViewControllerDidFinish(*this, true);
    });
    logFailureEvents(error);
}

void TSAccountSetupViewController::cancelButtonTapped()
{
    auto keep = self();
    // authRequest_ is emptied before cancel() runs, so whatever that call sets off finds no
    // request in flight.
    if (auto running = std::exchange(authRequest_, nullptr))
        running->cancel();
    hideLoadingProgress();
    // A finished screen still stops its request and toast above, but logs no cancel and reports
    // nothing more.
    if (finished_)
        return;
    logCancelEvents();
    report([this](TSAccountSetupViewControllerDelegate& delegate) {
        delegate.accountSetupViewControllerDidFinish(*this, false);
    });
}

bool TSAccountSetupViewController::isBeingPresentedWithAncestors() const
{
    // The presented controller may be a container around this screen, such as a navigation
    // controller, in which case the screen's own flag says nothing. One ancestor still coming in
    // is enough.
    for (const platform::ViewController* controller = this; controller;
         controller = controller->parentViewController()) {
        if (controller->isBeingPresented())
            return true;
    }
    return false;
}

void TSAccountSetupViewController::report(std::function<void(TSAccountSetupViewControllerDelegate&)> message)
{
    if (finished_)
        return;
    // Set before sending, so a cancel or failure that the delegate sets off during the call is
    // dropped. It is also set when the outcome is only held, so the first outcome stands.
    finished_ = true;
    // The closure may be stored in heldReport_, inside the screen, so a shared pointer would form
    // a cycle. Locking it for the call is also what keeps the plain `this` in the callers'
    // messages valid.
    auto send = [weak = std::weak_ptr<TSAccountSetupViewController>(self()), message = std::move(message)] {
        const auto screen = weak.lock();
        if (!screen)
            return;
        // The delegate is looked up when the message goes out, so a held outcome reaches whoever
        // is the delegate then, or nobody if it is gone.
        if (const auto delegate = screen->delegate())
            message(*delegate);
    };
    // A presenter cannot take away a sheet that is still coming in: the outcome waits for it.
    if (isBeingPresentedWithAncestors())
        heldReport_ = std::move(send);
    else
        send();
}

// --- The loading toast ---------------------------------------------------------------------------------

void TSAccountSetupViewController::showLoadingProgress()
{
    // One toast serves a run of page loads: a redirect through three pages keeps the first until a
    // load finishes or fails.
    if (progressView_ || !isViewLoaded())
        return;
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
    progressView_->startShowingInView(view().get());
}

void TSAccountSetupViewController::hideLoadingProgress()
{
    // The member is emptied first, so a second call does nothing and the next load can put up a
    // new toast.
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowing();
}

// --- Usage -------------------------------------------------------------------------------------------

void TSAccountSetupViewController::logSignInEvent()
{
    // viewWillAppear calls this, so a screen that appears twice logs two events. Without a service
    // the identifier is empty.
    auto event = TSUsageEventV1::eventWithDebugIdentifier(QStringLiteral("Signin"));
    event->setInteractionDataValue(
        Value(service_ ? service_->identifier() : QString()), QStringLiteral("service"));
    accountSetupLog(event);
}

void TSAccountSetupViewController::logFacebookSignOnEvent(const QString& outcome)
{
    // Only a Facebook sign-in or sign-up through the sign-on has its generic event.
    const QString generic = (facebookSettings_ & kFacebookLogin) ? QStringLiteral("FbSso SignIn") + outcome
        : (facebookSettings_ & kFacebookCreate)                  ? QStringLiteral("FbSso Create") + outcome
                                                                 : QString();
    // With Login set, "Cancelled" gives "FbSso SignInCancelled"; with Create alone, "FbSso
    // CreateCancelled". Login wins when both are set, and Connect alone leaves the name empty, so
    // nothing is logged.
    if (generic.isEmpty())
        return;
    auto event = TSUsageFactoryV1::genericEventWithIdentifier(generic);
    event->setInteractionDataValue(Value(usageOrigin_), QStringLiteral("from"));
    event->setInteractionDataValue(Value(lightboxOrigin_), QStringLiteral("lightboxIdentifier"));
    accountSetupLog(event);
}

void TSAccountSetupViewController::logCancelEvents()
{
    // The service's cancel event is logged for all modes; the Facebook one follows only if its
    // settings ask for it.
    accountSetupLog(TSUsageFactoryV1::configureEventForServiceNamed(
        service_ ? service_->identifier() : QString(), QString(), QStringLiteral("cancelAuthentication")));
    logFacebookSignOnEvent(QStringLiteral("Cancelled"));
}

void TSAccountSetupViewController::logFailureEvents(const platform::ErrorPtr& error)
{
    // The error is logged under the name of the method that handled it. A null error is passed on
    // as it is.
    accountSetupLog(TSUsageFactoryV1::errorEventWithDescription(logFriendlyErrorMessageInClass(error,
        QStringLiteral("TSAccountSetupViewController"), QStringLiteral("accountSetupDidFailWithError:"))));
    logFacebookSignOnEvent(QStringLiteral("Failed"));
}
