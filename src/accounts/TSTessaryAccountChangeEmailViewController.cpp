#include "accounts/TSTessaryAccountChangeEmailViewController.h"

#include "accounts/TSAttributedLabelTableViewCell.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kChangeEmailTextChanged { "textFieldTextDidChange:" };

std::shared_ptr<const platform::Font> changeEmailFont()
{
    return defaultFontOfSize(20, 1);
}

} // namespace

std::shared_ptr<TSTessaryAccountChangeEmailViewController> TSTessaryAccountChangeEmailViewController::create()
{
    return std::make_shared<TSTessaryAccountChangeEmailViewController>(Key());
}

TSTessaryAccountChangeEmailViewController::TSTessaryAccountChangeEmailViewController(Key)
{
    setTitle(TSLocString(QStringLiteral("CHANGE_EMAIL")));
    handle(kChangeEmailTextChanged, [this](platform::Control* sender) {
        if (auto* field = dynamic_cast<platform::TextField*>(sender))
            textFieldTextDidChange(*field);
    });
}

TSTessaryAccountChangeEmailViewController::~TSTessaryAccountChangeEmailViewController()
{
    if (changeEmailRequest_)
        changeEmailRequest_->cancel();
    if (progressView_)
        progressView_->stopShowingImmediately(true);
}

bool TSTessaryAccountChangeEmailViewController::shouldShowCurrentEmailCell() const
{
    return tessaryAccount_ && !tessaryAccount_->email().isEmpty();
}

std::shared_ptr<TSAttributedText>
TSTessaryAccountChangeEmailViewController::currentEmailAttributedString() const
{
    auto text = std::make_shared<TSAttributedText>();
    const QString context = TSLocString(QStringLiteral("CURRENT_EMAIL_CONTEXT"));
    const QString lead = context.isEmpty() || context.back().isSpace()
        ? context
        : stringByAppendingSpaceIfNecessary(context);
    text->appendString(lead, changeEmailFont(), TSColorPalette::textColor());
    text->appendString(tessaryAccount_ ? tessaryAccount_->email() : QString(), changeEmailFont(),
        TSColorPalette::secondaryTextColor());
    return text;
}

std::shared_ptr<TSAttributedText>
TSTessaryAccountChangeEmailViewController::passwordExplanationAttributedString()
{
    return TSAttributedText::attributedStringWithText(
        TSLocString(QStringLiteral("ACCOUNT_SECURITY_PASSWORD_EXPLANATION")), changeEmailFont(),
        TSColorPalette::textColor());
}

void TSTessaryAccountChangeEmailViewController::viewDidLoad()
{
    TSTessaryAccountTableViewController::viewDidLoad();
    const float margin = cellHorizontalMargin();
    const auto background = tableView()->backgroundColor();
    const auto delegate = selfAs<platform::TextFieldDelegate>();
    const auto target = selfAs<platform::Responder>();
    auto makeLabelCell = [&](std::shared_ptr<TSAttributedText> text) {
        auto cell = TSAttributedLabelTableViewCell::create();
        cell->setHorizontalMargin(margin);
        cell->setVerticalMargin(15);
        cell->setAttributedString(std::move(text));
        cell->setBackgroundColor(background);
        return cell;
    };
    auto makeFieldCell = [&](const char* placeholderKey, bool secure, platform::ReturnKeyType returnKey) {
        auto cell = TSTessaryAccountTextFieldCell::create();
        cell->setHorizontalMargin(margin);
        cell->setTopMargin(15);
        cell->setPlaceholderText(TSLocString(QString::fromLatin1(placeholderKey)));
        cell->setPlaceholderHidesWhenEditing(TSIsPhoneIdiom());
        cell->setBackgroundColor(background);
        const auto& field = cell->textField();
        field->setSecureTextEntry(secure);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        if (!secure)
            field->setKeyboardType(platform::KeyboardType::EmailAddress);
        field->setReturnKeyType(returnKey);
        field->setDelegate(delegate);
        field->addTarget(target, kChangeEmailTextChanged, platform::ControlEventEditingChanged);
        return cell;
    };
    std::vector<std::shared_ptr<platform::TableViewCell>> cells;
    if (shouldShowCurrentEmailCell()) {
        if (!currentEmailCell_)
            currentEmailCell_ = makeLabelCell(currentEmailAttributedString());
        cells.push_back(currentEmailCell_);
    }
    if (!theNewEmailCell_)
        theNewEmailCell_ = makeFieldCell("NEW_EMAIL_FORM_ENTRY", false, platform::ReturnKeyType::Next);
    cells.push_back(theNewEmailCell_);
    if (!passwordExplanationCell_)
        passwordExplanationCell_ = makeLabelCell(passwordExplanationAttributedString());
    cells.push_back(passwordExplanationCell_);
    if (!passwordEntryCell_)
        passwordEntryCell_ = makeFieldCell("PASSWORD", true, platform::ReturnKeyType::Go);
    cells.push_back(passwordEntryCell_);
    const float column = std::max(
        { 0.0f, theNewEmailCell_->minimumTextInputOffset(), passwordEntryCell_->minimumTextInputOffset() });
    theNewEmailCell_->setTextInputOffset(column);
    passwordEntryCell_->setTextInputOffset(column);
    setTableViewCells(std::move(cells));
    auto insets = tableView()->contentInset();
    insets.top = 10;
    tableView()->setContentInset(insets);
    tableView()->reloadData();
    updateSaveButton();
}

void TSTessaryAccountChangeEmailViewController::updateEmailCellAdvisoryLabel()
{
    QString reason;
    if (TSAccount::isValidEmail(theNewEmailCell_->textField()->text(), &reason))
        theNewEmailCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    else
        theNewEmailCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed, reason);
}

void TSTessaryAccountChangeEmailViewController::updatePasswordCellAdvisoryLabel()
{
    if (passwordEntryCell_->textField()->text().isEmpty())
        passwordEntryCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed,
            TSLocString(QStringLiteral("TS_ACCOUNT_REASON_REQUIRED")));
    else
        passwordEntryCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
}

bool TSTessaryAccountChangeEmailViewController::canTryUpdateEmail() const
{
    return theNewEmailCell_ && passwordEntryCell_
        && TSAccount::isValidEmail(theNewEmailCell_->textField()->text())
        && !passwordEntryCell_->textField()->text().isEmpty();
}

void TSTessaryAccountChangeEmailViewController::updateSaveButton()
{
    if (saveButton())
        saveButton()->setEnabled(canTryUpdateEmail());
}

void TSTessaryAccountChangeEmailViewController::textFieldTextDidChange(platform::TextField& field)
{
    if (&field == passwordEntryCell_->textField().get())
        passwordEntryCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    else if (&field == theNewEmailCell_->textField().get())
        theNewEmailCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    updateSaveButton();
}

bool TSTessaryAccountChangeEmailViewController::textFieldShouldReturn(platform::TextField& field)
{
    textFieldDidFinish(field, true);
    return true;
}

void TSTessaryAccountChangeEmailViewController::textFieldDidFinish(platform::TextField& field, bool didReturn)
{
    const bool isEmail = &field == theNewEmailCell_->textField().get();
    if (didReturn) {
        if (isEmail)
            passwordEntryCell_->textField()->becomeFirstResponder();
        else if (canTryUpdateEmail())
            tryChangeEmail();
    }
    if (isEmail)
        updateEmailCellAdvisoryLabel();
    else
        updatePasswordCellAdvisoryLabel();
    if (!(didReturn && isEmail))
        field.resignFirstResponder();
}

void TSTessaryAccountChangeEmailViewController::tryChangeEmail()
{
    TS_ASSERT_MAIN_THREAD();
    if (changeEmailRequest_)
        return;
    auto request = TSTessaryAccountRequest::requestToChangeToEmail(
        theNewEmailCell_->textField()->text(), passwordEntryCell_->textField()->text());
    changeEmailRequest_ = request;
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        if (!self || !done || done != self->changeEmailRequest_)
            return;
        if (done->error())
            self->didFailChangeEmailRequest();
        else
            self->didFinishChangeEmailRequest();
    });
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("UPDATING_ACCOUNT")));
    progressView_->startShowingInFullscreenOverlayView();
}

void TSTessaryAccountChangeEmailViewController::didFinishChangeEmailRequest()
{
    auto self = sharedFrom(this);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingWithSuccess(true, TSLocString(QStringLiteral("EMAIL_UPDATED_ALERT")));
    const auto request = std::exchange(changeEmailRequest_, nullptr);
    const auto answered = TSUser::userFromDictionary(request->result());
    const auto answeredAccount = answered ? answered->tessaryAccount() : nullptr;
    const auto current = TSUser::currentUser();
    const auto account = current ? current->tessaryAccount() : nullptr;
    if (account) {
        // The answer may leave the address out; then the one typed is the one the server took.
        const QString email = answeredAccount && !answeredAccount->email().isEmpty()
            ? answeredAccount->email()
            : theNewEmailCell_->textField()->text();
        account->setEmail(email);
        if (tessaryAccount_ && tessaryAccount_ != account)
            tessaryAccount_->setEmail(email);
        // Kept on the device and told to every screen that shows the account.
        current->save();
        platform::NotificationCenter::defaultCenter().post(kTSUserTessaryAccountProfileDidUpdateNotification);
    }
    currentNavStackPopViewControllerAnimated(true);
}

void TSTessaryAccountChangeEmailViewController::didFailChangeEmailRequest()
{
    auto self = sharedFrom(this);
    const QString message
        = TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(changeEmailRequest_);
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("TS_ACCOUNT_UPDATE_FAILED_TITLE")), message);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
    changeEmailRequest_.reset();
    passwordEntryCell_->textField()->setText(QString());
    updateSaveButton();
}
