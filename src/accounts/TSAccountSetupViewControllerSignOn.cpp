// TSAccountSetupViewController: the single sign-on, through Facebook's login client or an account
// the device holds, the chooser of those accounts, and the sign-in with the token it brings.
#include "accounts/TSAccountSetupViewController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "net/TSJSONRequest.h"
#include "user/TSAccount.h"
#include "user/TSService.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

const QString kAccountChooserCellIdentifier = QStringLiteral("Cell");

} // namespace

void TSAccountSetupViewController::startSingleSignOn()
{
    TS_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<TSAccountSetupViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    if (service_ && service_->identifier() == QStringLiteral("facebook")) {
        facebookSSOController_ = TSFacebookSingleSignOnController::create();
        const bool publish = reloginAccount_ && reloginAccount_->serviceName() == QStringLiteral("facebook");
        facebookSSOController_->launchSingleSignOnWithDelegate(
            std::static_pointer_cast<TSFacebookSingleSignOnControllerDelegate>(self), publish);
        return;
    }
    contentView()->setBackgroundColor(TSColorPalette::pageColor());
    nativeSSOController_ = TSNativeSingleSignOnController::create();
    nativeSSOController_->setDelegate(std::static_pointer_cast<TSNativeSingleSignOnControllerDelegate>(self));
    nativeSSOController_->launchSingleSignOnForServiceNamed(service_ ? service_->identifier() : QString());
}

void TSAccountSetupViewController::dropSingleSignOnControllers()
{
    if (const auto native = std::exchange(nativeSSOController_, nullptr);
        native && native->delegate().get() == static_cast<TSNativeSingleSignOnControllerDelegate*>(this))
        native->setDelegate({});
    facebookSSOController_.reset();
}

void TSAccountSetupViewController::sendSingleSignOnRequest(const QString& accessToken)
{
    if (!service_) {
        accountSetupDidFailWithError(nullptr);
        return;
    }
    QString method = QStringLiteral("v1/users/loginWithToken");
    if (facebookSettings_ & kFacebookLogin)
        method = QStringLiteral("v1/tessary/loginWithSSOWithToken");
    else if (facebookSettings_ & kFacebookConnect)
        method = QStringLiteral("v1/tessary/connectWithSSOWithToken");
    beginAuthRequest(service_->authenticationRequestForAccessToken(method, accessToken));
}

void TSAccountSetupViewController::tryFallBackToWebLogin()
{
    hideLoadingProgress();
    authenticationMode_ = QStringLiteral("web");
    if (const auto& table = tableView()) {
        table->reloadData();
        table->setHidden(true);
    }
    contentView()->setBackgroundColor(TSColorPalette::pageColor());
    loadOAuthRequest();
}

// --- The chooser of the device's accounts -----------------------------------------------------------

std::shared_ptr<platform::TableViewCell> TSAccountSetupViewController::accountChooserCell(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAccountChooserCellIdentifier);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(
            platform::TableViewCellStyle::Default, kAccountChooserCellIdentifier);
        cell->textLabel()->setFont(defaultFontOfSize(22, 1));
        cell->textLabel()->setTextColor(TSColorPalette::textColor());
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const auto& accounts = nativeSSOController_->accounts();
    const auto row = static_cast<std::size_t>(indexPath.row());
    cell->textLabel()->setText(row < accounts.size()
            ? accounts[row].username
            : TSLocString(QStringLiteral("TWITTER_SSO_OTHER_ACCOUNT")));
    return cell;
}

void TSAccountSetupViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (!nativeSSOController_) {
        TSCustomNavTableViewController::didSelectRowAtIndexPath(tableView, indexPath);
        return;
    }
    auto self = sharedFrom(this);
    const auto controller = nativeSSOController_;
    const auto& accounts = controller->accounts();
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row < accounts.size())
        controller->addSelectedAccount(accounts[row]);
    else
        nativeSSONeedsFallbackLogin(controller);
}

// --- What the sign-ons tell ---------------------------------------------------------------------------

void TSAccountSetupViewController::nativeSSODidLoadAccounts(
    const std::shared_ptr<TSNativeSingleSignOnController>&, const std::vector<TSSystemAccount>&)
{
    if (const auto& table = tableView()) {
        table->setHidden(false);
        table->reloadData();
    }
}

void TSAccountSetupViewController::nativeSSOWillSendAuthRequestForAccount(
    const std::shared_ptr<TSNativeSingleSignOnController>&, const TSSystemAccount&)
{
    showLoadingProgress();
}

void TSAccountSetupViewController::nativeSSODidLogin(
    const std::shared_ptr<TSNativeSingleSignOnController>&, const QString& accessToken)
{
    auto self = sharedFrom(this);
    dropSingleSignOnControllers();
    if (const auto& table = tableView())
        table->reloadData();
    showLoadingProgress();
    sendSingleSignOnRequest(accessToken);
}

void TSAccountSetupViewController::nativeSSODidNotLogin(
    const std::shared_ptr<TSNativeSingleSignOnController>&, bool cancelled)
{
    auto self = sharedFrom(this);
    dropSingleSignOnControllers();
    hideLoadingProgress();
    if (cancelled)
        cancelButtonTapped();
    else
        accountSetupDidFailWithError(nullptr);
}

void TSAccountSetupViewController::nativeSSONeedsFallbackLogin(
    const std::shared_ptr<TSNativeSingleSignOnController>&)
{
    auto self = sharedFrom(this);
    dropSingleSignOnControllers();
    tryFallBackToWebLogin();
}

void TSAccountSetupViewController::facebookSSODidLogin(
    const std::shared_ptr<TSFacebookSingleSignOnController>&, const QString& accessToken)
{
    auto self = sharedFrom(this);
    dropSingleSignOnControllers();
    showLoadingProgress();
    sendSingleSignOnRequest(accessToken);
}

void TSAccountSetupViewController::facebookSSODidNotLogin(
    const std::shared_ptr<TSFacebookSingleSignOnController>&, bool cancelled, const platform::ErrorPtr& error)
{
    auto self = sharedFrom(this);
    dropSingleSignOnControllers();
    if (cancelled)
        cancelButtonTapped();
    else
        accountSetupDidFailWithError(error);
}
