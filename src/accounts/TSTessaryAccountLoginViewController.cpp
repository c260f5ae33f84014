/*
 * Builds the sign-in form, sends its request and turns the answer into a current user, an error
 * alert or a question about the account kept so far. Both Sign In buttons lead to
 * trySendLoginRequest(), which reads the two fields and hands them to sendLoginRequest(). The
 * running request lives in loginRequest_, and comparing against that member decides whether an
 * answer still counts. Success, failure and cancel each empty it and take down the progress view.
 * Rows and the large button are made on first use, which needs a shared pointer to own the form
 * already. Outcomes leave through a weakly held delegate.
 */
#include "accounts/TSTessaryAccountLoginViewController.h"

#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountTableViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "net/TSReachability.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSPaperButton.h"
#include "ui/TSProgressView.h"
#include "usage/TSUsageFactoryV2.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include "web/TSWebViewController.h"

#include "platform/base/Error.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

using platform::Value;

namespace {

// These keys join controls to handlers: create() registers one handler for each, and a control
// that targets the form with the same key ends up there. kLoginFormDone serves both the navigation
// bar item and the large button.
constexpr platform::ControlAction kLoginFormCancel { "closeButtonTapped:" };
constexpr platform::ControlAction kLoginFormDone { "doneButtonTapped:" };
// The space above and below the button taken together. The row is the button height plus 20 and
// the button is centred in it, so 10 is left on each side. The height and the cell code must use
// the same value, or the button sits off centre.
constexpr float kLoginFormButtonRowPadding = 20;
constexpr float kLoginFormHelpRowHeight = 44;

// Prefers the server's wording and falls back to the localized text when the value is not a string
// or is empty. An empty "forgetCurrentAccountAlertOkButton", for example, gives the text of
// TS_ACCOUNT_SIGN_IN_BUTTON_TITLE.
QString loginFormServerText(const Value& result, const char* key, const char* fallbackKey)
{
    const Value text = result.value(QString::fromLatin1(key));
    if (text.isString() && !text.toString().isEmpty())
        return text.toString();
    return TSLocString(QString::fromLatin1(fallbackKey));
}

// Without a reachability object the form counts as online, so a failure then keeps the online
// wording and the Help button.
bool loginFormIsOnline()
{
    const auto reachability = TSReachability::reachabilityForInternetConnection();
    return !reachability || reachability->isReachable();
}

} // namespace

// The bar items are made here rather than in viewDidLoad(), so doneButtonItem_ already exists when
// updateButtons() uses it.
std::shared_ptr<TSTessaryAccountLoginViewController> TSTessaryAccountLoginViewController::create()
{
    // The constructor is private, so std::make_shared could not call it, while this static member
    // can. The shared pointer has to exist before the items below take the form as their target.
    auto form
        = std::shared_ptr<TSTessaryAccountLoginViewController>(new TSTessaryAccountLoginViewController());
    form->setTitle(TSLocString(QStringLiteral("TS_ACCOUNT_EDIT_TITLE")));
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
    cancel->setTarget(std::static_pointer_cast<platform::Responder>(form));
    cancel->setAction(kLoginFormCancel);
    form->doneButtonItem_ = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("SIGN_IN")), platform::BarButtonItemStyle::Done);
    form->doneButtonItem_->setTarget(std::static_pointer_cast<platform::Responder>(form));
    form->doneButtonItem_->setAction(kLoginFormDone);
    form->doneButtonItem_->setEnabled(false);
    // The handler is given to the form itself, so capturing the shared pointer would make the form
    // own itself. The raw pointer avoids that cycle.
    form->handle(kLoginFormCancel, [raw = form.get()](platform::Control*) { raw->closeButtonTapped(); });
    form->handle(kLoginFormDone, [raw = form.get()](platform::Control*) { raw->trySendLoginRequest(); });
    form->navigationItem()->setLeftBarButtonItem(cancel);
    form->navigationItem()->setRightBarButtonItem(form->doneButtonItem_);
    return form;
}

TSTessaryAccountLoginViewController::~TSTessaryAccountLoginViewController()
{
    // Its answer has nobody left to take it.
    if (loginRequest_)
        loginRequest_->cancel();
}

// Needs a form already owned by a shared pointer, so it cannot be used from the constructor. The
// cast to platform::Object gives sharedFrom one base to work from; the result is cast down to this
// class and then up to the delegate interface.
std::shared_ptr<TSSettingsCellDelegate> TSTessaryAccountLoginViewController::cellDelegate()
{
    return std::static_pointer_cast<TSSettingsCellDelegate>(
        std::static_pointer_cast<TSTessaryAccountLoginViewController>(
            sharedFrom(static_cast<platform::Object*>(this))));
}

// Made on the first call and the same object afterwards, so typed text outlives a table reload and
// textFieldCellDidEndEditing() can tell the rows apart by address.
const std::shared_ptr<TSTextFieldCell>& TSTessaryAccountLoginViewController::userNameCell()
{
    if (!userNameCell_) {
        userNameCell_ = std::make_shared<TSTextFieldCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("TSLoginUserNameCell"));
        userNameCell_->setDelegate(cellDelegate());
        const auto& field = userNameCell_->textField();
        field->setPlaceholder(TSLocString(QStringLiteral("USERNAME_OR_EMAIL_LOGIN_FORM_ENTRY")));
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setReturnKeyType(platform::ReturnKeyType::Next);
        userNameCell_->setCustomStyle(1);
    }
    return userNameCell_;
}

const std::shared_ptr<TSTextFieldCell>& TSTessaryAccountLoginViewController::passwordCell()
{
    if (!passwordCell_) {
        passwordCell_ = std::make_shared<TSTextFieldCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("TSLoginPasswordCell"));
        passwordCell_->setDelegate(cellDelegate());
        const auto& field = passwordCell_->textField();
        field->setPlaceholder(TSLocString(QStringLiteral("TS_ACCOUNT_PASSWORD_LABEL")));
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setSecureTextEntry(true);
        // Go, where the user name row shows Next, because Return here sends the request once both
        // fields hold text.
        field->setReturnKeyType(platform::ReturnKeyType::Go);
        passwordCell_->setCustomStyle(1);
    }
    return passwordCell_;
}

// Kept apart from its row because the button is needed earlier: updateButtons() enables it and the
// row height is measured from it before the cell exists.
const std::shared_ptr<TSPaperButton>& TSTessaryAccountLoginViewController::loginButton()
{
    if (!loginButton_) {
        loginButton_ = std::make_shared<TSPaperButton>();
        loginButton_->setTitle(TSLocString(QStringLiteral("SIGN_IN")), platform::ControlStateNormal);
        loginButton_->setBordered(true);
        loginButton_->setShouldAdjustFontForStyle(false);
        loginButton_->setAdditionalHorizontalMargin(30);
        loginButton_->setAdditionalVerticalMargin(5);
        loginButton_->addTarget(std::static_pointer_cast<platform::Responder>(
                                    std::static_pointer_cast<TSTessaryAccountLoginViewController>(
                                        sharedFrom(static_cast<platform::Object*>(this)))),
            kLoginFormDone, platform::ControlEventTouchUpInside);
    }
    return loginButton_;
}

// Both conditions must hold: the cell class allows Facebook sign-in, and the service manager knows
// a service with the id "facebook". A null manager counts as no. formSection() asks this each
// time, so the section numbering follows the same answer.
bool TSTessaryAccountLoginViewController::shouldShowFacebookConnectCell() const
{
    const auto manager = TSServiceManager::defaultManager();
    return TSFacebookConnectTableViewCell::canShowFacebookSignIn() && manager
        && manager->serviceWithId(QStringLiteral("facebook"));
}

const std::shared_ptr<TSFacebookConnectTableViewCell>&
TSTessaryAccountLoginViewController::facebookConnectCell()
{
    if (!facebookConnectCell_) {
        facebookConnectCell_ = TSFacebookConnectTableViewCell::create();
        facebookConnectCell_->setType(0);
        facebookConnectCell_->setDelegate(std::static_pointer_cast<TSFacebookConnectTableViewCellDelegate>(
            std::static_pointer_cast<TSTessaryAccountLoginViewController>(
                sharedFrom(static_cast<platform::Object*>(this)))));
        facebookConnectCell_->setHorizontalMargin(
            TSTessaryAccountTableViewController::cellHorizontalMargin());
    }
    return facebookConnectCell_;
}

// Removes the optional Facebook section from the numbering. With it, table sections 0, 1 and 2
// become -1, 0 and 1; without it, 0 and 1 stay as they are. Below zero is therefore the Facebook
// row, 0 the two text rows, and 1 the button and help rows.
std::int32_t TSTessaryAccountLoginViewController::formSection(const platform::IndexPath& indexPath) const
{
    return indexPath.section() - (shouldShowFacebookConnectCell() ? 1 : 0);
}

void TSTessaryAccountLoginViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    // Asks for the text of both fields, so this call also creates the two text rows and the large
    // button if they do not exist yet.
    updateButtons();
}

std::optional<float> TSTessaryAccountLoginViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const std::int32_t section = formSection(indexPath);
    if (section < 0)
        return TSFacebookConnectTableViewCell::kDesiredHeight;
    if (section == 1 && indexPath.row() == 0) {
        // The size must be fitted before the frame is read. A button 36 high then gives a row 56
        // high.
        loginButton()->sizeToFit();
        return loginButton()->frame().size.height + kLoginFormButtonRowPadding;
    }
    if (section == 1)
        return kLoginFormHelpRowHeight;
    return 44.0f;
}

// Returns kept cells, one object for each row, instead of taking them from a reuse queue. The
// fields and the button therefore keep their state while the table asks again.
std::shared_ptr<platform::TableViewCell> TSTessaryAccountLoginViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const std::int32_t section = formSection(indexPath);
    if (section < 0) {
        facebookConnectCell()->setBackgroundColor(tableView.backgroundColor());
        return facebookConnectCell();
    }
    if (section == 0)
        return indexPath.row() == 0 ? userNameCell() : passwordCell();
    if (indexPath.row() == 0) {
        if (!loginButtonCell_) {
            loginButtonCell_ = std::make_shared<platform::TableViewCell>(
                platform::TableViewCellStyle::Default, QStringLiteral("TSLoginButtonCell"));
            // Only the button reacts in this row, so a tap beside it leaves no highlight.
            loginButtonCell_->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
            loginButtonCell_->setBackgroundColor(tableView.backgroundColor());
            loginButtonCell_->contentView()->addSubview(loginButton());
        }
        // Placed on every call, not just when the cell is made, because the table width can
        // change. With a table 320 wide and a button 36 high, the row is 56 high and the centre is
        // (160, 28).
        const auto& button = loginButton();
        button->sizeToFit();
        const float width = tableView.bounds().size.width;
        const float height = button->frame().size.height + kLoginFormButtonRowPadding;
        button->setCenter(platform::Point(width / 2, height / 2));
        return loginButtonCell_;
    }
    if (!needHelpCell_) {
        needHelpCell_ = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("TSLoginHelpCell"));
        needHelpCell_->setBackgroundColor(tableView.backgroundColor());
        needHelpCell_->textLabel()->setText(
            TSLocString(QStringLiteral("TESSARY_LOGIN_FORGOT_USERNAME_PASSWORD_HTML")));
        needHelpCell_->textLabel()->setTextColor(TSColorPalette::secondaryTextColor());
        needHelpCell_->textLabel()->setTextAlignment(platform::TextAlignment::Center);
    }
    return needHelpCell_;
}

void TSTessaryAccountLoginViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Form section 1, row 1 is the help row. The other rows do nothing on selection beyond losing
    // their highlight.
    if (formSection(indexPath) == 1 && indexPath.row() == 1)
        showHelp();
}

// The text is not trimmed, so a single space counts as filled in.
bool TSTessaryAccountLoginViewController::canSendLoginRequest()
{
    return !userNameCell()->textField()->text().isEmpty() && !passwordCell()->textField()->text().isEmpty();
}

// Keeps both Sign In buttons in the same state, so it has to run after each change to either
// field.
void TSTessaryAccountLoginViewController::updateButtons()
{
    const bool canSend = canSendLoginRequest();
    doneButtonItem_->setEnabled(canSend);
    loginButton()->setEnabled(canSend);
    loginButton()->setStyle(canSend ? 6 : 0);
}

void TSTessaryAccountLoginViewController::textFieldValueChanged(TSTextFieldCell&)
{
    updateButtons();
}

// Leaving a field without Return does nothing; otherwise a tap into one row would throw the focus
// back to the other. Return in the user name row moves to the password. Return in the password row
// sends if both fields hold text, and goes to the user name row if either is empty.
void TSTessaryAccountLoginViewController::textFieldCellDidEndEditing(TSTextFieldCell& cell, bool didReturn)
{
    if (!didReturn)
        return;
    if (&cell == passwordCell().get() && canSendLoginRequest()) {
        trySendLoginRequest();
        return;
    }
    const auto& next = &cell == userNameCell().get() ? passwordCell() : userNameCell();
    next->textField()->becomeFirstResponder();
}

// The buttons are disabled while a field is empty, but the check is repeated here, so a call at
// such a time sends nothing. The Facebook flag is cleared even then.
void TSTessaryAccountLoginViewController::trySendLoginRequest()
{
    TS_ASSERT_MAIN_THREAD();
    usingFacebookConnect_ = false;
    if (!canSendLoginRequest())
        return;
    // During first launch setup the request already says that the current account may be
    // forgotten. Later, extra stays an empty Value, and a conflict reported by the server leads to
    // a question instead. The flag is the string "true", not a boolean, as in the conflict alert.
    Value extra;
    if (!TSPreferences::sharedInstance()->isFirstLaunchSetupFinished())
        extra = Value::Dictionary {
            { QStringLiteral("forgetCurrentAccount"), Value(QStringLiteral("true")) }
        }.build();
    sendLoginRequest(userNameCell()->textField()->text(), passwordCell()->textField()->text(), extra);
}

void TSTessaryAccountLoginViewController::sendLoginRequest(
    const QString& userName, const QString& password, const Value& extraParameters)
{
    TS_ASSERT_MAIN_THREAD();
    // The member is emptied before cancel() runs, so a completion block called from inside
    // cancel() no longer matches and does nothing.
    if (auto running = std::exchange(loginRequest_, nullptr))
        running->cancel();
    auto request = TSTessaryAccountRequest::loginToAccountWithUserName(userName, password, extraParameters);
    // Stored before the request begins, so even an answer that arrives at once finds its request
    // in place.
    loginRequest_ = request;
    // Only the request the form is waiting for may act: a cancelled or replaced one's late answer
    // finds another (or no) request in its place and changes nothing.
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        // The locked pointer keeps the form alive through the handlers. A null answer is turned
        // away by its own test, because after a cancel loginRequest_ is null too and the
        // comparison alone would let it through.
        if (!self || !done || done != self->loginRequest_)
            return;
        // A copy is needed: the handlers take the request by reference and reset loginRequest_
        // before they are done reading, so passing the member itself would leave them with a null
        // pointer.
        const auto request = self->loginRequest_;
        if (request->error())
            self->didFailLoginRequest(request);
        else
            self->didFinishLoginRequest(request);
    });
    // A request that replaces another keeps the progress view already on screen, so a second
    // overlay is not stacked on the first.
    if (!progressView_) {
        progressView_ = TSProgressView::create(TSLocString(QStringLiteral("SIGNING_IN")));
        progressView_->startShowingInFullscreenOverlayView();
    }
}

// The pointer leaves the member first, so a second call does nothing and the next sign-in makes a
// new view.
void TSTessaryAccountLoginViewController::hideProgressView(bool immediately)
{
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(immediately);
}

void TSTessaryAccountLoginViewController::didFinishLoginRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request)
{
    // Keeps the form alive to the end of the method, since the delegate may drop the last other
    // reference to it.
    auto self = sharedFrom(this);
    hideProgressView(false);
    // Cleared before the alert or the delegate runs, so a new sign-in started from there is not
    // wiped out afterwards.
    loginRequest_.reset();
    // An answer of another kind is swapped for an empty Value, so the lookups below read either a
    // dictionary or nothing.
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
    // Set before the delegate is told, so the presenter already finds the new current user. It
    // also stays set when the delegate is gone.
    TSUser::setCurrentUser(user);
    const Value toast = result.value(QStringLiteral("successAlertMessage"));
    // The server may send the text as a string or a number: "Welcome" stays as it is and 42
    // becomes "42". Anything else gives a null string, meaning no toast text.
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
    // A conflict is a question rather than a failure, so it leaves before any error message is
    // chosen. The progress view is taken down first, and confirming the question makes a new one.
    if (code == TSTessaryAccountRequest::kLoginConflictErrorCode) {
        hideProgressView(false);
        showLoginConflictAlertWithServerResult(request->result());
        return;
    }
    // Asked once, so that the message and the Help button agree. Help opens a web page and is
    // offered only when online.
    const bool online = loginFormIsOnline();
    QString message;
    if (code == TSTessaryAccountRequest::kNoSuchUserNameErrorCode) {
        message = TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_ERROR_NO_USERNAME"));
    } else if (code == TSTessaryAccountRequest::kWrongPasswordErrorCode) {
        message = TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_ERROR_AUTHENTICATION"));
    } else if (code == TSTessaryAccountRequest::kNonUniqueEmailErrorCode) {
        // The error's own description comes first here; the localized text steps in when it is
        // missing, empty or not a string.
        const Value description = error->userInfo().value(platform::NSLocalizedDescriptionKey);
        message = description.isString() && !description.toString().isEmpty()
            ? description.toString()
            : TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_NON_UNIQUE_EMAIL_MESSAGE"));
    } else {
        // Only codes not handled above depend on the connection; a wrong password gets the same
        // message online and offline.
        message = TSLocString(online ? QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE")
                                     : QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_OFFLINE_MESSAGE"));
    }
    hideProgressView(true);
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_TITLE")), message);
    if (online) {
        // The alert may outlive the form, so the button holds it weakly and does nothing once the
        // form is gone.
        alert->addButtonWithTitle(TSLocString(QStringLiteral("HELP_BUTTON")), [weak = weakFrom(this)] {
            if (auto form = weak.lock())
                form->showHelp();
        });
    }
    alert->addButtonWithTitle(TSLocString(QStringLiteral("OK_BUTTON")), std::function<void()>());
    alert->show();
}

// Asks before the account kept so far is given up; each of the four texts can come from the
// server. No action is attached to cancel here, so the form keeps its fields as typed. Confirming
// repeats the sign-in with forgetCurrentAccount set.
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
    // The fields are read when the button is tapped, not when the alert is built, so the retry
    // sends what they hold at that moment.
    alert->addButtonWithTitle(confirm, [weak = weakFrom(this)] {
        if (auto form = weak.lock())
            form->sendLoginRequest(form->userNameCell()->textField()->text(),
                form->passwordCell()->textField()->text(),
                Value::Dictionary {
                    { QStringLiteral("forgetCurrentAccount"), Value(QStringLiteral("true")) } }
                    .build());
    });
    alert->show();
}

// The keyboard, the running request and the progress view are all dealt with before the delegate
// hears, because the delegate removes the form. The local pointer keeps the form alive through
// that call, and a form whose view was never loaded skips the keyboard step.
void TSTessaryAccountLoginViewController::closeButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    if (isViewLoaded())
        view()->endEditing(true);
    // The person gave up on this sign-in: it must not sign them in behind their back afterwards.
    if (auto running = std::exchange(loginRequest_, nullptr))
        running->cancel();
    hideProgressView(true);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidCancel(*this);
}

// Only notes the choice and hands over to the delegate, which reports back through
// userDidSignInUsingFacebookConnect(). The flag stays set until trySendLoginRequest() clears it.
void TSTessaryAccountLoginViewController::facebookConnectButtonTapped()
{
    usingFacebookConnect_ = true;
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidTapFacebookSignInButton(*this);
}

// Unlike didFinishLoginRequest(), this sets no user but passes on TSUser::currentUser(), so the
// Facebook sign-in must have set it before this call. The null text and zero duration mean there
// is no toast to show.
void TSTessaryAccountLoginViewController::userDidSignInUsingFacebookConnect()
{
    auto self = sharedFrom(this);
    usageLoginHasSucceded_ = true;
    if (auto delegate = this->delegate())
        delegate->tessaryAccountLoginViewControllerDidLoginAsUser(*this, TSUser::currentUser(), QString(), 0);
}

// The page address is read from the user defaults on each call. With an empty or invalid address,
// or when the form is not inside a navigation controller, nothing opens and no message is shown.
void TSTessaryAccountLoginViewController::showHelp()
{
    const QString address
        = platform::UserDefaults::standard()->stringForKey(QStringLiteral("AccountHelpURLString"));
    const platform::URL url(address);
    auto* navigation = navigationController();
    if (address.isEmpty() || !url.isValid() || !navigation)
        return;
    auto page = TSWebViewController::create(url);
    page->setTitle(TSLocString(QStringLiteral("TS_ACCOUNT_HELP_TITLE")));
    page->setShowCustomNavBar(true);
    page->setUsageContext(TSUsageV2Values::kClientContextForgotUsernamePassword);
    navigation->pushViewController(page, true);
}
