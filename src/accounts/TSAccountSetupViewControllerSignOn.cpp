// TSAccountSetupViewController: the user-name form, the single sign-ons and their token request, the
// answers of both requests, the keyboard and the help button.
#include "accounts/TSAccountSetupViewController.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "settings/TSSupportDesk.h"
#include "settings/TSTextFieldCell.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "web/TSWebViewController.h"

#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using platform::Value;

namespace {

constexpr platform::ControlAction kSignOnSubmit { "xauthSignInButtonTapped:" };
constexpr float kSignOnFormMargin = 20;
constexpr float kSignOnChooserHeaderInset = 31;
const QString kSignOnTwitter = QStringLiteral("twitter");
const QString kSignOnFacebook = QStringLiteral("facebook");

} // namespace

// --- The user-name form --------------------------------------------------------------------------------

void TSAccountSetupViewController::buildNativeForm()
{
    const auto& table = tableView();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    table->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    table->setScrollEnabled(false);
    setShowCustomNavBar(true);
    const float width = table->bounds().width();

    if (!textLabel_) {
        textLabel_ = platform::Label::create();
        textLabel_->setNumberOfLines(0);
        textLabel_->setTextAlignment(platform::TextAlignment::Center);
        textLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        textLabel_->setBackgroundColor(platform::Color::clear());
        textLabel_->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 14 : 16, 1));
    }
    QString description;
    if (service_ && service_->identifier() == kSignOnTwitter)
        description = TSLocString(QStringLiteral("TWITTER_SIGN_IN_DESCRIPTION"));
    else if (service_ && !service_->serviceLoginDescription().isEmpty())
        description = service_->serviceLoginDescription();
    else
        description = platform::format(TSLocString(QStringLiteral("GENERIC_SIGN_IN_DESCRIPTION")),
            service_ ? service_->displayName() : QString());
    textLabel_->setText(description);
    textLabel_->setFrame(platform::Rect(
        kSignOnFormMargin, kSignOnFormMargin, std::max(0.0f, width - 2 * kSignOnFormMargin), 0));
    sizeToFitInWidth(textLabel_.get(), std::max(0.0f, width - 2 * kSignOnFormMargin));
    auto header = platform::View::create(
        platform::Rect(0, 0, width, textLabel_->frame().maxY() + kSignOnFormMargin / 2));
    header->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    header->addSubview(textLabel_);
    table->setTableHeaderView(header);

    if (!submitButton_) {
        submitButton_ = TSButton::buttonWithTitle(TSLocString(QStringLiteral("SIGN_IN")));
        submitButton_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
        submitButton_->setTitleColor(platform::Color::white(1, 0.9f), platform::ControlStateDisabled);
        submitButton_->setBackgroundColor(TSColorPalette::tessaryLinkColor());
        submitButton_->titleLabel()->setFont(defaultFontOfSize(22, 2));
        submitButton_->addTarget(std::static_pointer_cast<platform::Responder>(self()), kSignOnSubmit,
            platform::ControlEventTouchUpInside);
        handle(kSignOnSubmit, [this](platform::Control*) { xauthSignInButtonTapped(); });
    }
    submitButton_->sizeToFit();
    const float buttonHeight = submitButton_->frame().height() + 12;
    submitButton_->setFrame(platform::Rect(kSignOnFormMargin, kSignOnFormMargin / 2,
        std::max(0.0f, width - 2 * kSignOnFormMargin), buttonHeight));
    submitButton_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    submitButton_->setEnabled(false);
    auto footer
        = platform::View::create(platform::Rect(0, 0, width, buttonHeight + kSignOnFormMargin * 1.5f));
    footer->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    footer->addSubview(submitButton_);
    table->setTableFooterView(footer);
    table->reloadData();
}

const std::shared_ptr<TSTextFieldCell>& TSAccountSetupViewController::usernameCell()
{
    if (!usernameCell_) {
        usernameCell_ = std::make_shared<TSTextFieldCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("username"));
        usernameCell_->setCustomStyle(1);
        usernameCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(self()));
        usernameCell_->textLabel()->setText(TSLocString(QStringLiteral("USERNAME")));
        const auto& field = usernameCell_->textField();
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
        field->setReturnKeyType(platform::ReturnKeyType::Next);
    }
    return usernameCell_;
}

const std::shared_ptr<TSTextFieldCell>& TSAccountSetupViewController::passwordCell()
{
    if (!passwordCell_) {
        passwordCell_ = std::make_shared<TSTextFieldCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("password"));
        passwordCell_->setCustomStyle(1);
        passwordCell_->setDelegate(std::static_pointer_cast<TSSettingsCellDelegate>(self()));
        passwordCell_->textLabel()->setText(TSLocString(QStringLiteral("PASSWORD")));
        const auto& field = passwordCell_->textField();
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
        field->setSecureTextEntry(true);
        field->setReturnKeyType(platform::ReturnKeyType::Done);
    }
    return passwordCell_;
}

bool TSAccountSetupViewController::hasValidUsername()
{
    return !usernameCell()->textField()->text().isEmpty();
}

bool TSAccountSetupViewController::hasValidPassword()
{
    return !passwordCell()->textField()->text().isEmpty();
}

void TSAccountSetupViewController::textFieldCellDidEndEditing(TSTextFieldCell&, bool didReturn)
{
    if (!didReturn) {
        if (submitButton_)
            submitButton_->setEnabled(hasValidUsernameAndPassword());
        return;
    }
    if (hasValidUsernameAndPassword()) {
        submitXAuthRequest();
        return;
    }
    const auto& user = usernameCell()->textField();
    const auto& password = passwordCell()->textField();
    if (user->isFirstResponder() && hasValidUsername())
        password->becomeFirstResponder();
    else if (password->isFirstResponder() && hasValidPassword())
        user->becomeFirstResponder();
}

void TSAccountSetupViewController::xauthSignInButtonTapped()
{
    if (hasValidUsernameAndPassword())
        submitXAuthRequest();
}

void TSAccountSetupViewController::submitXAuthRequest()
{
    TS_ASSERT_MAIN_THREAD();
    if (!progressView_) {
        progressView_ = TSProgressView::create(TSLocString(QStringLiteral("LOADING")));
        progressView_->startShowingInFullscreenOverlayView();
    }
    if (submitButton_)
        submitButton_->setEnabled(false);
    sendNativeAuthRequest();
    if (isViewLoaded())
        view()->endEditing(true);
}

void TSAccountSetupViewController::sendNativeAuthRequest()
{
    if (!service_)
        return;
    auto request = service_->authenticationRequestForUsername(
        usernameCell()->textField()->text(), passwordCell()->textField()->text());
    if (!request) {
        // The service's form cannot be sent safely: the person is told, not left waiting.
        authRequestDidFail(nullptr, nullptr);
        return;
    }
    beginAuthRequest(request);
}

void TSAccountSetupViewController::beginAuthRequest(const std::shared_ptr<TSHTTPRequest>& request)
{
    if (auto running = std::exchange(authRequest_, nullptr))
        running->cancel();
    authRequest_ = request;
    // Only the request the screen waits for may act: a cancelled or replaced one's late answer finds
    // another (or no) request in its place.
    request->beginWithCompletionBlock(
        [weak = std::weak_ptr<TSAccountSetupViewController>(self())](const TSHTTPRequest::Pointer& done) {
            auto screen = weak.lock();
            if (!screen || !done || done != screen->authRequest_)
                return;
            const auto finished = std::exchange(screen->authRequest_, nullptr);
            if (finished->error())
                screen->authRequestDidFail(finished, finished->error());
            else
                screen->authRequestDidFinish(finished);
        });
}

void TSAccountSetupViewController::authRequestDidFinish(const std::shared_ptr<TSHTTPRequest>& request)
{
    auto keep = self();
    const Value result = request && request->result().isDictionary() ? request->result() : Value();
    platform::ErrorPtr error;
    const auto account = service_ ? service_->accountFromAuthResult(result, &error) : nullptr;
    if (error || !result.isValid()) {
        if (submitButton_)
            submitButton_->setEnabled(true);
        hideLoadingProgress();
        authRequestDidFail(request, error);
        return;
    }
    takeSuccessfulResult(result, account);
    if (submitButton_)
        submitButton_->setEnabled(true);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingWithSuccess(
            true, TSLocString(QStringLiteral("NATIVE_SIGN_IN_PROGRESS_LOGIN_SUCCEEDED")));
}

void TSAccountSetupViewController::authRequestDidFail(
    const std::shared_ptr<TSHTTPRequest>&, const platform::ErrorPtr& error)
{
    auto keep = self();
    if (submitButton_)
        submitButton_->setEnabled(true);
    hideLoadingProgress();
    if (service_ && service_->isReadLaterService())
        platform::NotificationCenter::defaultCenter().post(kReadLaterServiceModifiedNotification);
    const QString title = TSLocString(QStringLiteral("GENERIC_LOGIN_ERR_TITLE"));
    QString message = TSLocString(QStringLiteral("GENERIC_LOGIN_ERR_MSG"));
    const QString serviceName = service_ ? service_->identifier() : QString();
    if (serviceName == kSignOnTwitter) {
        message = TSLocString(QStringLiteral("TWITTER_UNREACHABLE_ERR_MSG"));
        const QString description = error ? error->localizedDescription() : QString();
        if ((error && error->matches(TSErrorDomain, kUnauthorizedErrorCode))
            || description.compare(QStringLiteral("Oauth::Unauthorized"), Qt::CaseInsensitive) == 0
            || description.startsWith(QStringLiteral("auth failed")))
            message = TSLocString(QStringLiteral("GENERIC_UNAUTHORIZED_ERR_MSG"));
        else if (description.compare(QStringLiteral("tessary is over capacity"), Qt::CaseInsensitive) == 0)
            message = TSLocString(QStringLiteral("TWITTER_TESSARY_CAPACITY_ERR_MSG"));
    } else if (serviceName == kSignOnFacebook && (facebookSettings_ & kFacebookLogin) && error
        && error->userInfo().value(QStringLiteral("errorcode")).toInt64() == kUnauthorizedErrorCode) {
        message = TSLocString(QStringLiteral("SSO_UNAUTHORIZED_ERR_MSG"));
    }
    auto alert = TSAlertView::create(title, message);
    alert->addButtonWithTitle(TSLocString(QStringLiteral("OK_BUTTON")), std::function<void()>());
    alert->show();
    report([this](TSAccountSetupViewControllerDelegate& delegate) {
        delegate.accountSetupViewControllerDidFinish(*this, true);
    });
}

// --- Single sign-on ------------------------------------------------------------------------------------

void TSAccountSetupViewController::launchSingleSignOn()
{
    if (service_ && service_->identifier() == kSignOnFacebook) {
        facebookSSOController_ = TSFacebookSingleSignOnController::create();
        const bool publish = reloginAccount_ && reloginAccount_->serviceName() == kSignOnFacebook;
        facebookSSOController_->launchSingleSignOnWithDelegate(
            std::static_pointer_cast<TSFacebookSingleSignOnControllerDelegate>(self()), publish);
        if (!facebookSSOStatusLabel_) {
            facebookSSOStatusLabel_ = platform::Label::create();
            facebookSSOStatusLabel_->setNumberOfLines(0);
            facebookSSOStatusLabel_->setTextAlignment(platform::TextAlignment::Center);
            facebookSSOStatusLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            facebookSSOStatusLabel_->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 14 : 20, 1));
            facebookSSOStatusLabel_->setText(facebookSSOStatusLabelText());
            facebookSSOStatusLabel_->setHidden(true);
            contentView()->addSubview(facebookSSOStatusLabel_);
        }
        return;
    }
    contentView()->setBackgroundColor(TSColorPalette::pageColor());
    nativeSSOController_ = TSNativeSingleSignOnController::create();
    nativeSSOController_->setDelegate(
        std::static_pointer_cast<TSNativeSingleSignOnControllerDelegate>(self()));
    nativeSSOController_->launchSingleSignOnForServiceNamed(service_ ? service_->identifier() : QString());
}

void TSAccountSetupViewController::dropNativeSSOController()
{
    if (auto controller = std::exchange(nativeSSOController_, nullptr); controller
        && controller->delegate().get() == static_cast<TSNativeSingleSignOnControllerDelegate*>(this))
        controller->setDelegate({});
}

void TSAccountSetupViewController::dropFacebookSSOController()
{
    // The Facebook controller keeps its delegate only weakly and reports once: letting go is enough.
    facebookSSOController_.reset();
}

QString TSAccountSetupViewController::facebookSSOStatusLabelText()
{
    QString text;
    if (const auto delegate = this->delegate())
        text = delegate->facebookSSOStatusLabelTextForAccountSetupViewController(*this);
    return text.isNull() ? TSLocString(QStringLiteral("FACEBOOK_SSO_FASTSWITCH_BACK_MSG")) : text;
}

void TSAccountSetupViewController::prepareStatusLabel()
{
    if (!facebookSSOStatusLabel_)
        return;
    const auto& label = facebookSSOStatusLabel_;
    label->setHidden(true);
    sizeToFitInWidth(label.get(), std::max(0.0f, contentView()->bounds().width() - 8));
    centerInSuperview(label.get());
    platform::Rect frame = label->frame();
    frame.origin.y -= 8;
    label->setFrame(frame);
    label->setBackgroundColor(view()->backgroundColor());
}

void TSAccountSetupViewController::applicationDidBecomeActive()
{
    if (facebookSSOStatusLabel_ && facebookSSOController_
        && facebookSSOController_->fastSwitchedBackToTessaryDuringSSO()) {
        // Placed again for the screen as it is now: when it came in it may not have had its width.
        prepareStatusLabel();
        facebookSSOStatusLabel_->setHidden(false);
    }
}

std::shared_ptr<TSHTTPRequest> TSAccountSetupViewController::authenticationRequestForAccessToken(
    const QString& accessToken) const
{
    QString method = QStringLiteral("v1/users/loginWithToken");
    if (facebookSettings_ & kFacebookLogin)
        method = QStringLiteral("v1/tessary/loginWithSSOWithToken");
    else if (facebookSettings_ & kFacebookConnect)
        method = QStringLiteral("v1/tessary/connectWithSSOWithToken");
    // The token is a credential: the service posts it in a form, never in an address that logs keep,
    // never cached or queued to be sent again, and only over HTTPS or to this machine.
    return service_ ? service_->authenticationRequestForAccessToken(method, accessToken) : nullptr;
}

void TSAccountSetupViewController::sendSingleSignOnRequest(const QString& accessToken)
{
    auto request = authenticationRequestForAccessToken(accessToken);
    if (!request) {
        authRequestDidFail(nullptr, nullptr);
        return;
    }
    beginAuthRequest(request);
}

void TSAccountSetupViewController::displayAccountChooser()
{
    const auto& table = tableView();
    table->setBackgroundColor(TSColorPalette::pageColor());
    setTableViewBackgroundColor(TSColorPalette::pageColor());
    table->setRowHeight(kChooserRowHeight);
    table->setSectionHeaderHeight(kChooserHeaderHeight);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table->setTableHeaderView(nullptr);
    table->setTableFooterView(nullptr);
    table->reloadData();
}

void TSAccountSetupViewController::tryFallBackToWebLogin()
{
    hideLoadingProgress();
    authenticationMode_ = QStringLiteral("web");
    tableView()->reloadData();
    // As the screen is built and comes in, once more for the page.
    buildForMode();
    logSignInEvent();
}

void TSAccountSetupViewController::nativeSSODidLoadAccounts(
    const std::shared_ptr<TSNativeSingleSignOnController>&, const std::vector<TSSystemAccount>&)
{
    displayAccountChooser();
}

void TSAccountSetupViewController::nativeSSOWillSendAuthRequestForAccount(
    const std::shared_ptr<TSNativeSingleSignOnController>&, const TSSystemAccount&)
{
    showLoadingProgress();
}

void TSAccountSetupViewController::nativeSSODidLogin(
    const std::shared_ptr<TSNativeSingleSignOnController>&, const QString& accessToken)
{
    auto keep = self();
    dropNativeSSOController();
    tableView()->reloadData();
    showLoadingProgress();
    sendSingleSignOnRequest(accessToken);
}

void TSAccountSetupViewController::nativeSSODidNotLogin(
    const std::shared_ptr<TSNativeSingleSignOnController>&, bool cancelled)
{
    auto keep = self();
    dropNativeSSOController();
    tableView()->reloadData();
    hideLoadingProgress();
    if (cancelled)
        cancelButtonTapped();
    else
        accountSetupDidFailWithError(nullptr);
}

void TSAccountSetupViewController::nativeSSONeedsFallbackLogin(
    const std::shared_ptr<TSNativeSingleSignOnController>&)
{
    auto keep = self();
    dropNativeSSOController();
    tryFallBackToWebLogin();
}

void TSAccountSetupViewController::facebookSSODidLogin(
    const std::shared_ptr<TSFacebookSingleSignOnController>&, const QString& accessToken)
{
    auto keep = self();
    dropFacebookSSOController();
    showLoadingProgress();
    if (facebookSSOStatusLabel_)
        facebookSSOStatusLabel_->setHidden(true);
    sendSingleSignOnRequest(accessToken);
}

void TSAccountSetupViewController::facebookSSODidNotLogin(
    const std::shared_ptr<TSFacebookSingleSignOnController>&, bool cancelled, const platform::ErrorPtr& error)
{
    auto keep = self();
    dropFacebookSSOController();
    if (cancelled)
        cancelButtonTapped();
    else
        accountSetupDidFailWithError(error);
}

// --- The table: the form or the chooser ----------------------------------------------------------------

std::int32_t TSAccountSetupViewController::numberOfSectionsInTableView(platform::TableView&)
{
    return (isNativeMode() || isShowingAccountChooser()) ? 1 : 0;
}

std::int32_t TSAccountSetupViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    if (isShowingAccountChooser())
        return std::int32_t(nativeSSOController_->accounts().size()) + 1;
    return isNativeMode() ? 2 : 0;
}

std::shared_ptr<platform::TableViewCell> TSAccountSetupViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (!isShowingAccountChooser())
        return indexPath.row() == 0 ? usernameCell() : passwordCell();
    auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("Cell"));
        cell->textLabel()->setFont(defaultFontOfSize(22, 1));
        cell->textLabel()->setTextColor(TSColorPalette::textColor());
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const auto& accounts = nativeSSOController_->accounts();
    const auto row = std::size_t(indexPath.row());
    cell->textLabel()->setText(row < accounts.size()
            ? QStringLiteral("@") + accounts[row].username
            : TSLocString(QStringLiteral("TWITTER_SSO_OTHER_ACCOUNT")));
    return cell;
}

std::shared_ptr<platform::View> TSAccountSetupViewController::viewForHeaderInSection(
    platform::TableView& tableView, std::int32_t section)
{
    if (!isShowingAccountChooser())
        return isNativeMode() ? nullptr
                              : TSCustomNavTableViewController::viewForHeaderInSection(tableView, section);
    auto header
        = platform::View::create(platform::Rect(0, 0, tableView.bounds().width(), kChooserHeaderHeight));
    auto label = platform::Label::create(platform::Rect(kSignOnChooserHeaderInset, 0,
        std::max(0.0f, header->bounds().width() - kSignOnChooserHeaderInset), kChooserHeaderHeight));
    label->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    label->setFont(defaultFontOfSize(20, 0));
    label->setTextColor(platform::Color::white(0.5f));
    label->setBackgroundColor(platform::Color::clear());
    label->setOpaque(false);
    label->setText(TSLocString(nativeSSOController_->accounts().size() > 1
            ? QStringLiteral("TWITTER_SSO_SECTION_TITLE_MULTIPLE")
            : QStringLiteral("TWITTER_SSO_SECTION_TITLE")));
    header->addSubview(label);
    return header;
}

std::optional<float> TSAccountSetupViewController::heightForHeaderInSection(
    platform::TableView& tableView, std::int32_t section)
{
    if (isShowingAccountChooser())
        return kChooserHeaderHeight;
    if (isNativeMode())
        return 0.0f;
    return TSCustomNavTableViewController::heightForHeaderInSection(tableView, section);
}

std::optional<float> TSAccountSetupViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    if (isShowingAccountChooser())
        return kChooserRowHeight;
    return std::nullopt;
}

void TSAccountSetupViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    if (isShowingAccountChooser())
        return;
    TSCustomNavTableViewController::willDisplayCell(tableView, cell, indexPath);
}

void TSAccountSetupViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (isShowingAccountChooser()) {
        tableView.deselectRowAtIndexPath(indexPath, true);
        const auto controller = nativeSSOController_;
        const auto& accounts = controller->accounts();
        const auto row = std::size_t(indexPath.row());
        if (row < accounts.size())
            controller->addSelectedAccount(accounts[row]);
        else
            nativeSSONeedsFallbackLogin(controller);
        return;
    }
    const auto cell = indexPath.row() == 0 ? usernameCell() : passwordCell();
    cell->textField()->becomeFirstResponder();
}

// --- Keyboard and help ---------------------------------------------------------------------------------

bool TSAccountSetupViewController::shouldAdjustFrameForKeyboard() const
{
    return !TSIsPhoneIdiom() && service_ && service_->resizeLoginPageToFitWhenKeyboardVisible();
}

void TSAccountSetupViewController::keyboardWillShow(const platform::Notification& notification)
{
    if (!shouldAdjustFrameForKeyboard() || !isViewLoaded())
        return;
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    auto* window = platform::Application::shared().keyWindow();
    if (!info.hasEndFrame || !window)
        return;
    const auto& root = view();
    originalFrame_ = root->frame();
    platform::Rect keyboard = info.endFrame;
    keyboard.origin = window->convertPointFromScreen(keyboard.origin);
    const platform::Rect overlap = root->convertRectFromView(keyboard, nullptr).intersection(root->bounds());
    const float height = overlap.isNull() ? 0 : overlap.height();
    const platform::Rect shrunk(originalFrame_.minX(), originalFrame_.minY(), originalFrame_.width(),
        std::max(0.0f, originalFrame_.height() - height));
    platform::View::animate(
        info.duration, 0, info.animationOptions(), [root, shrunk] { root->setFrame(shrunk); });
}

void TSAccountSetupViewController::keyboardDidHide(const platform::Notification& notification)
{
    if (!shouldAdjustFrameForKeyboard() || !isViewLoaded() || originalFrame_ == platform::Rect())
        return;
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    const auto& root = view();
    const platform::Rect frame = originalFrame_;
    platform::View::animate(
        info.duration, 0, info.animationOptions(), [root, frame] { root->setFrame(frame); });
}

void TSAccountSetupViewController::showHelp()
{
    if (TSPreferences::sharedInstance()->shouldEnableHelpshift()) {
        TSSupportDesk::shared()->showFAQs(std::static_pointer_cast<platform::ViewController>(self()));
        return;
    }
    const platform::URL url = TSHTTPRequest::helpURL();
    if (auto* navigation = navigationController()) {
        auto page = TSWebViewController::create(url);
        page->setShowCustomNavBar(showCustomNavBar());
        page->setTitle(TSLocString(QStringLiteral("TESSARY_HELP_TITLE")));
        navigation->pushViewController(page, true);
        return;
    }
    if (ts_onResponderChainResponds(this, kTSDisplayWebViewWithURL)) {
        ts_onResponderChain(this, kTSDisplayWebViewWithURL, url);
        return;
    }
    auto page = TSWebViewController::create(url);
    page->setShowsToolbars(true);
    page->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    page->setTitle(TSLocString(QStringLiteral("TESSARY_HELP_TITLE")));
    presentViewController(page, true);
}
