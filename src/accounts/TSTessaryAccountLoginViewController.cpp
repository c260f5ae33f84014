#include "accounts/TSTessaryAccountLoginViewController.h"

#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "net/TSHTTPRequest.h"
#include "net/TSReachability.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"
#include "web/TSWebViewController.h"

#include "platform/base/Error.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <algorithm>

using platform::Value;

namespace {

constexpr platform::ControlAction kLoginFormCancel { "closeButtonTapped:" };
constexpr platform::ControlAction kLoginFormDone { "doneButtonTapped:" };
constexpr platform::ControlAction kLoginFormTextChanged { "textFieldTextDidChange:" };

QString loginFormServerText(const Value& result, const char* key, const char* fallbackKey)
{
    const Value text = result.value(QString::fromLatin1(key));
    if (text.isString() && !text.toString().isEmpty())
        return text.toString();
    return TSLocString(QString::fromLatin1(fallbackKey));
}

bool loginFormIsOnline()
{
    const auto reachability = TSReachability::reachabilityForInternetConnection();
    return !reachability || reachability->isReachable();
}

void loginFormLog(const std::shared_ptr<TSUsageEvent>& event)
{
    if (!event)
        return;
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

} // namespace

std::shared_ptr<TSTessaryAccountLoginViewController> TSTessaryAccountLoginViewController::create()
{
    return std::shared_ptr<TSTessaryAccountLoginViewController>(new TSTessaryAccountLoginViewController());
}

TSTessaryAccountLoginViewController::TSTessaryAccountLoginViewController()
{
    handle(kLoginFormCancel, [this](platform::Control*) { closeButtonTapped(); });
    handle(kLoginFormDone, [this](platform::Control*) { trySendLoginRequest(); });
    handle(kLoginFormTextChanged, [this](platform::Control*) { updateButtons(); });
    // Any tap or long press on the help text's link shows the help page.
    handle(
        kAttributedLabelTappedURL, [this](TSLabel*, platform::URL, platform::Rect, QString) { showHelp(); });
    handle(kAttributedLabelLongPressedURL,
        [this](TSLabel*, platform::URL, platform::Rect, QString) { showHelp(); });
}

TSTessaryAccountLoginViewController::~TSTessaryAccountLoginViewController()
{
    // Its answer has nobody left to take it.
    if (loginRequest_)
        loginRequest_->cancel();
}

std::shared_ptr<TSAttributedText> TSTessaryAccountLoginViewController::needHelpAttributedString()
{
    const QString html = QStringLiteral("<a href=\"tessary://showHelp\">%1</a>")
                             .arg(TSLocString(QStringLiteral("TESSARY_LOGIN_FORGOT_USERNAME_PASSWORD_HTML")));
    auto string = TSAttributedText::attributedStringWithHTMLText(
        html, TSColorPalette::secondaryTextColor(), TSColorPalette::secondaryTextColor(), false);
    string->setFont(defaultFontOfSize(16, 1));
    return string;
}

std::shared_ptr<TSTessaryAccountTextFieldCell> TSTessaryAccountLoginViewController::makeTextRow(
    const QString& placeholderKey)
{
    auto cell = TSTessaryAccountTextFieldCell::create();
    const auto& field = cell->textField();
    field->addTarget(
        selfAs<platform::Responder>(), kLoginFormTextChanged, platform::ControlEventEditingChanged);
    field->setDelegate(selfAs<platform::TextFieldDelegate>());
    cell->setPlaceholderText(TSLocString(placeholderKey));
    cell->setPlaceholderHidesWhenEditing(TSIsPhoneIdiom());
    field->setAutocorrectionType(platform::TextAutocorrectionType::No);
    field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
    cell->setHorizontalMargin(cellHorizontalMargin());
    return cell;
}

void TSTessaryAccountLoginViewController::viewDidLoad()
{
    TSTessaryAccountTableViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("TS_ACCOUNT_EDIT_TITLE")));
    const bool offersFacebook = TSFacebookConnectTableViewCell::canShowFacebookSignIn()
        && TSServiceManager::defaultManager()->serviceWithId(QStringLiteral("facebook"));
    const auto& table = tableView();
    platform::EdgeInsets insets = table->contentInset();
    insets.top = offersFacebook ? 0 : (TSIsPhoneIdiom() ? 20 : 44);
    insets.bottom = 20;
    insets.left = 0;
    insets.right = 0;
    table->setContentInset(insets);

    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
    cancel->setTarget(selfAs<platform::Responder>());
    cancel->setAction(kLoginFormCancel);
    navigationItem()->setLeftBarButtonItem(cancel);
    doneButtonItem_ = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("SIGN_IN")), platform::BarButtonItemStyle::Done);
    doneButtonItem_->setTarget(selfAs<platform::Responder>());
    doneButtonItem_->setAction(kLoginFormDone);
    doneButtonItem_->setEnabled(false);
    navigationItem()->setRightBarButtonItem(doneButtonItem_);
    setSaveButton(doneButtonItem_);

    if (offersFacebook && !facebookConnectCell_) {
        facebookConnectCell_ = TSFacebookConnectTableViewCell::create();
        facebookConnectCell_->setType(0);
        facebookConnectCell_->setDelegate(selfAs<TSFacebookConnectTableViewCellDelegate>());
        facebookConnectCell_->setHorizontalMargin(cellHorizontalMargin());
    }
    if (!userNameCell_) {
        userNameCell_ = makeTextRow(QStringLiteral("USERNAME_OR_EMAIL_LOGIN_FORM_ENTRY"));
        userNameCell_->textField()->setReturnKeyType(platform::ReturnKeyType::Next);
    }
    if (!passwordCell_) {
        passwordCell_ = makeTextRow(QStringLiteral("TS_ACCOUNT_PASSWORD_LABEL"));
        passwordCell_->textField()->setSecureTextEntry(true);
        passwordCell_->textField()->setReturnKeyType(platform::ReturnKeyType::Go);
    }
    if (!loginButtonCell_) {
        loginButtonCell_ = std::make_shared<platform::TableViewCell>();
        loginButtonCell_->setBackgroundColor(table->backgroundColor());
        loginButtonCell_->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        loginButton_ = std::make_shared<TSPaperButton>();
        loginButton_->setTitle(TSLocString(QStringLiteral("SIGN_IN")), platform::ControlStateNormal);
        loginButton_->addTarget(
            selfAs<platform::Responder>(), kLoginFormDone, platform::ControlEventTouchUpInside);
        loginButton_->setBordered(true);
        loginButton_->setShouldAdjustFontForStyle(false);
        loginButton_->setTitleFont(defaultFontOfSize(18, 2));
        loginButton_->setAdditionalHorizontalMargin(30);
        loginButton_->setAdditionalVerticalMargin(5);
        loginButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        loginButton_->sizeToFit();
        const auto& content = loginButtonCell_->contentView();
        content->setFrame(platform::Rect(
            0, 0, table->bounds().width(), loginButton_->frame().height() + kButtonRowPadding));
        content->addSubview(loginButton_);
        loginButton_->setCenter(
            platform::Point(content->bounds().width() / 2, content->bounds().height() / 2));
        updateButtons();
    }
    if (!needHelpCell_) {
        needHelpCell_ = std::make_shared<platform::TableViewCell>();
        needHelpCell_->setBackgroundColor(table->backgroundColor());
        needHelpCell_->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        needHelpLabel_ = std::make_shared<TSLabel>();
        needHelpLabel_->setAttributedString(needHelpAttributedString());
        needHelpLabel_->setBackgroundColor(table->backgroundColor());
        needHelpLabel_->sizeToFit();
        needHelpLabel_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
        const auto& content = needHelpCell_->contentView();
        content->setFrame(platform::Rect(
            0, 0, table->bounds().width(), kHelpLabelTop + needHelpLabel_->frame().height() + 4));
        content->addSubview(needHelpLabel_);
        const platform::Size size = needHelpLabel_->frame().size;
        needHelpLabel_->setFrame(platform::Rect(std::round((content->bounds().width() - size.width) / 2),
            kHelpLabelTop, size.width, size.height));
    }
    // Beside fixed name labels (a tablet) both inputs start at the same place.
    const float offset = std::max(
        { 0.0f, userNameCell_->minimumTextInputOffset(), passwordCell_->minimumTextInputOffset() });
    userNameCell_->setTextInputOffset(offset);
    passwordCell_->setTextInputOffset(offset);

    std::vector<std::shared_ptr<platform::TableViewCell>> rows;
    if (facebookConnectCell_)
        rows.push_back(facebookConnectCell_);
    rows.push_back(userNameCell_);
    rows.push_back(passwordCell_);
    rows.push_back(loginButtonCell_);
    rows.push_back(needHelpCell_);
    setTableViewCells(std::move(rows));
    table->reloadData();
}

std::optional<float> TSTessaryAccountLoginViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const auto cell = cellForRowAtIndexPath(tableView, indexPath);
    if (cell && cell == loginButtonCell_)
        return loginButton_->frame().height() + kButtonRowPadding;
    if (cell && cell == needHelpCell_)
        return needHelpLabel_->frame().maxY() + 4;
    return TSTessaryAccountTableViewController::heightForRowAtIndexPath(tableView, indexPath);
}

bool TSTessaryAccountLoginViewController::canSendLoginRequest() const
{
    return userNameCell_ && passwordCell_ && !userNameCell_->textField()->text().isEmpty()
        && !passwordCell_->textField()->text().isEmpty();
}

void TSTessaryAccountLoginViewController::updateButtons()
{
    const bool canSend = canSendLoginRequest();
    if (doneButtonItem_)
        doneButtonItem_->setEnabled(canSend);
    if (loginButton_) {
        loginButton_->setEnabled(canSend);
        loginButton_->setStyle(canSend ? 6 : 0);
    }
}

// --- Editing ---------------------------------------------------------------------------------------------

std::shared_ptr<TSTessaryAccountTextFieldCell>
TSTessaryAccountLoginViewController::tessaryAccountTableViewCellWithTextField(
    const platform::TextField& field) const
{
    if (userNameCell_ && userNameCell_->textField().get() == &field)
        return userNameCell_;
    if (passwordCell_ && passwordCell_->textField().get() == &field)
        return passwordCell_;
    return nullptr;
}

void TSTessaryAccountLoginViewController::textFieldDidBeginEditing(platform::TextField& field)
{
    const auto cell = tessaryAccountTableViewCellWithTextField(field);
    const auto& table = tableView();
    if (!cell || !table || table->contentSize().height <= table->bounds().height())
        return;
    if (const auto path = table->indexPathForCell(cell.get()))
        table->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, true);
}

void TSTessaryAccountLoginViewController::textFieldDidEndEditing(platform::TextField& field)
{
    if (auto cell = tessaryAccountTableViewCellWithTextField(field))
        tessaryAccountCellDidEndEditing(cell, false);
}

bool TSTessaryAccountLoginViewController::textFieldShouldReturn(platform::TextField& field)
{
    if (auto cell = tessaryAccountTableViewCellWithTextField(field))
        tessaryAccountCellDidEndEditing(cell, true);
    return true;
}

void TSTessaryAccountLoginViewController::tessaryAccountCellDidEndEditing(
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, bool didReturn)
{
    if (!didReturn || !cell)
        return;
    if (cell == passwordCell_ && canSendLoginRequest()) {
        trySendLoginRequest();
        return;
    }
    const auto& next = cell == userNameCell_ ? passwordCell_ : userNameCell_;
    next->textField()->becomeFirstResponder();
}

// --- Signing in ------------------------------------------------------------------------------------------

void TSTessaryAccountLoginViewController::trySendLoginRequest()
{
    TS_ASSERT_MAIN_THREAD();
    usingFacebookConnect_ = false;
    if (!canSendLoginRequest())
        return;
    Value extra;
    if (!TSPreferences::sharedInstance()->isFirstLaunchSetupFinished())
        extra = Value::Dictionary {
            { QStringLiteral("forgetCurrentAccount"), Value(QStringLiteral("true")) }
        }.build();
    sendLoginRequestWithUsername(
        userNameCell_->textField()->text(), passwordCell_->textField()->text(), extra);
}

void TSTessaryAccountLoginViewController::sendLoginRequestWithUsername(
    const QString& userName, const QString& password, const Value& extraParameters)
{
    TS_ASSERT_MAIN_THREAD();
    if (auto running = std::exchange(loginRequest_, nullptr))
        running->cancel();
    auto request = TSTessaryAccountRequest::loginToAccountWithUserName(userName, password, extraParameters);
    loginRequest_ = request;
    // Only the request the form is waiting for may act: a cancelled or replaced one's late answer
    // finds another (or no) request in its place and changes nothing.
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
        auto self = std::static_pointer_cast<TSTessaryAccountLoginViewController>(weak.lock());
        if (!self || !done || done != self->loginRequest_)
            return;
        const auto request = self->loginRequest_;
        if (request->error())
            self->didFailLoginRequest(request);
        else
            self->didFinishLoginRequest(request);
    });
    if (!progressView_) {
        progressView_ = TSProgressView::create(TSLocString(QStringLiteral("SIGNING_IN")));
        progressView_->startShowingInFullscreenOverlayView();
    }
}

void TSTessaryAccountLoginViewController::hideProgressView()
{
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowing();
}

void TSTessaryAccountLoginViewController::didFinishLoginRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request)
{
    auto self = sharedFrom(this);
    hideProgressView();
    loginRequest_.reset();
    const Value result = request->result().isDictionary() ? request->result() : Value();
    const auto user = TSUser::userFromDictionary(result);
    if (!user) {
        // A success that names nobody signs nobody in.
        TS_LOG_ERROR(QStringLiteral("The sign-in answer held no user"));
        TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_TITLE")),
            TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE")));
        return;
    }
    usageLoginHasSucceded_ = true;
    TSUser::setCurrentUser(user);
    // The answer's push settings take effect now, not at the next pull.
    if (const auto sync = TSUserSyncManager::syncManager())
        sync->tryUpdatePushNotificationSettingsWithServerUserDict(result);
    const Value toast = result.value(QStringLiteral("successAlertMessage"));
    const QString toastText = toast.isString()
        ? toast.toString()
        : (toast.isNumber() ? QString::number(toast.toDouble()) : QString());
    const double duration = result.value(QStringLiteral("successAlertDuration")).toDouble();
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidLoginAsUser(*this, user, toastText, duration);
}

void TSTessaryAccountLoginViewController::didFailLoginRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request)
{
    auto self = sharedFrom(this);
    loginRequest_.reset();
    const auto error = request->error();
    const std::int64_t code = error ? error->code() : 0;
    if (code == TSTessaryAccountRequest::kLoginConflictErrorCode) {
        hideProgressView();
        showLoginConflictAlertWithServerResult(request->result());
        return;
    }
    const bool online = loginFormIsOnline();
    QString message;
    if (code == TSTessaryAccountRequest::kNoSuchUserNameErrorCode) {
        message = TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_ERROR_NO_USERNAME"));
    } else if (code == TSTessaryAccountRequest::kWrongPasswordErrorCode) {
        message = TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_ERROR_AUTHENTICATION"));
    } else if (code == TSTessaryAccountRequest::kNonUniqueEmailErrorCode) {
        const Value description = error->userInfo().value(platform::NSLocalizedDescriptionKey);
        message = description.isString() && !description.toString().isEmpty()
            ? description.toString()
            : TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_NON_UNIQUE_EMAIL_MESSAGE"));
    } else {
        message = TSLocString(online ? QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE")
                                     : QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_OFFLINE_MESSAGE"));
    }
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_TITLE")), message);
    if (online) {
        alert->addButtonWithTitle(TSLocString(QStringLiteral("HELP_BUTTON")), [weak = weakFrom(this)] {
            if (auto form = std::static_pointer_cast<TSTessaryAccountLoginViewController>(weak.lock()))
                form->showHelp();
        });
    }
    alert->addButtonWithTitle(TSLocString(QStringLiteral("OK_BUTTON")), std::function<void()>());
    alert->show();
}

void TSTessaryAccountLoginViewController::showLoginConflictAlertWithServerResult(const Value& result)
{
    const QString title = loginFormServerText(
        result, "forgetCurrentAccountAlertTitle", "TS_ACCOUNT_LOGIN_CONFIRM_ALERT_TITLE");
    const QString message = loginFormServerText(
        result, "forgetCurrentAccountAlertMessage", "TS_ACCOUNT_LOGIN_CONFIRM_ALERT_MSG");
    const QString confirm
        = loginFormServerText(result, "forgetCurrentAccountAlertOkButton", "TS_ACCOUNT_SIGN_IN_BUTTON_TITLE");
    const QString cancel
        = loginFormServerText(result, "forgetCurrentAccountAlertCancelButton", "CANCEL_BUTTON");
    auto alert = TSAlertView::create(title, message, cancel);
    alert->addButtonWithTitle(confirm, [weak = weakFrom(this)] {
        if (auto form = std::static_pointer_cast<TSTessaryAccountLoginViewController>(weak.lock()))
            form->sendLoginRequestWithUsername(form->userNameCell_->textField()->text(),
                form->passwordCell_->textField()->text(),
                Value::Dictionary {
                    { QStringLiteral("forgetCurrentAccount"), Value(QStringLiteral("true")) } }
                    .build());
    });
    alert->show();
}

void TSTessaryAccountLoginViewController::closeButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (isViewLoaded())
        view()->endEditing(true);
    // The person gave up on this sign-in: it must not sign them in behind their back afterwards.
    if (auto running = std::exchange(loginRequest_, nullptr))
        running->cancel();
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidCancel(*this);
}

void TSTessaryAccountLoginViewController::facebookConnectButtonTapped()
{
    usingFacebookConnect_ = true;
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidTapFacebookSignInButton(*this);
}

void TSTessaryAccountLoginViewController::userDidSignInUsingFacebookConnect()
{
    auto self = sharedFrom(this);
    usageLoginHasSucceded_ = true;
    // A screen that never came to be the active one still has its visit counted, whole.
    if (!hasBecomeActiveViewController()) {
        tryLogScreenEnter();
        tryLogScreenExit();
    }
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidLoginAsUser(*this, TSUser::currentUser(), QString(), 0);
}

void TSTessaryAccountLoginViewController::showHelp()
{
    const QString address
        = platform::UserDefaults::standard()->stringForKey(QStringLiteral("AccountHelpURLString"));
    if (address.isEmpty())
        return;
    const platform::URL url = TSHTTPRequest::urlWithString(address, Value(), false);
    auto* navigation = navigationController();
    if (!url.isValid() || !navigation)
        return;
    auto page = TSWebViewController::create(url);
    page->setTitle(TSLocString(QStringLiteral("TS_ACCOUNT_HELP_TITLE")));
    page->setShowCustomNavBar(true);
    page->setUsageContext(QStringLiteral("clientContextForgotUsernamePassword"));
    if (isViewLoaded())
        view()->endEditing(true);
    navigation->pushViewController(page, true);
}

// --- Usage -----------------------------------------------------------------------------------------------

void TSTessaryAccountLoginViewController::didBecomeActiveViewController()
{
    TSTessaryAccountTableViewController::didBecomeActiveViewController();
    tryLogScreenEnter();
}

void TSTessaryAccountLoginViewController::willResignActiveViewController()
{
    TSTessaryAccountTableViewController::willResignActiveViewController();
    tryLogScreenExit();
}

void TSTessaryAccountLoginViewController::tryLogScreenEnter()
{
    loginFormLog(std::shared_ptr<TSUsageEvent>(fromContextString_ == kFirstLaunchContext
            ? TSUsageFactoryV2::firstLaunchSigninEnterEvent()
            : TSUsageFactoryV2::appSigninEnterEvent()));
}

void TSTessaryAccountLoginViewController::tryLogScreenExit()
{
    const QString method = !usageLoginHasSucceded_ ? QString()
        : usingFacebookConnect_                    ? QStringLiteral("facebook")
                                                   : QStringLiteral("tessary");
    loginFormLog(std::shared_ptr<TSUsageEvent>(fromContextString_ == kFirstLaunchContext
            ? TSUsageFactoryV2::firstLaunchSigninExitEventWithSuccess(usageLoginHasSucceded_, method)
            : TSUsageFactoryV2::appSigninExitEventWithSuccess(usageLoginHasSucceded_, method)));
}
