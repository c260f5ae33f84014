#include "accounts/TSTessaryAccountChangePasswordViewController.h"

#include "accounts/TSAttributedLabelTableViewCell.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kChangePasswordTextChanged { "textFieldTextDidChange:" };
constexpr std::int32_t kChangePasswordMinimumLength = 6;

} // namespace

std::shared_ptr<TSTessaryAccountChangePasswordViewController>
TSTessaryAccountChangePasswordViewController::create()
{
    return std::make_shared<TSTessaryAccountChangePasswordViewController>(Key());
}

TSTessaryAccountChangePasswordViewController::TSTessaryAccountChangePasswordViewController(Key)
{
    setTitle(TSLocString(QStringLiteral("CHANGE_PASSWORD")));
    handle(kChangePasswordTextChanged, [this](platform::Control* sender) {
        if (auto* field = dynamic_cast<platform::TextField*>(sender))
            textFieldTextDidChange(*field);
    });
}

TSTessaryAccountChangePasswordViewController::~TSTessaryAccountChangePasswordViewController()
{
    // Its answer has nobody left to take it.
    if (changePasswordRequest_)
        changePasswordRequest_->cancel();
    if (progressView_)
        progressView_->stopShowingImmediately(true);
}

std::shared_ptr<TSAttributedText>
TSTessaryAccountChangePasswordViewController::passwordExplanationAttributedString()
{
    return TSAttributedText::attributedStringWithText(
        TSLocString(QStringLiteral("ACCOUNT_SECURITY_EXISTING_PASSWORD_EXPLANATION")),
        defaultFontOfSize(20, 1), TSColorPalette::textColor());
}

void TSTessaryAccountChangePasswordViewController::viewDidLoad()
{
    TSTessaryAccountTableViewController::viewDidLoad();
    const float margin = cellHorizontalMargin();
    const auto background = tableView()->backgroundColor();
    const auto delegate = selfAs<platform::TextFieldDelegate>();
    const auto target = selfAs<platform::Responder>();
    if (!passwordExplanationCell_) {
        passwordExplanationCell_ = TSAttributedLabelTableViewCell::create();
        passwordExplanationCell_->setHorizontalMargin(margin);
        passwordExplanationCell_->setVerticalMargin(15);
        passwordExplanationCell_->setAttributedString(passwordExplanationAttributedString());
        passwordExplanationCell_->setBackgroundColor(background);
    }
    auto makePasswordCell = [&](const char* placeholderKey, platform::ReturnKeyType returnKey) {
        auto cell = TSTessaryAccountTextFieldCell::create();
        cell->setHorizontalMargin(margin);
        cell->setPlaceholderText(TSLocString(QString::fromLatin1(placeholderKey)));
        cell->setPlaceholderHidesWhenEditing(TSIsPhoneIdiom());
        cell->setBackgroundColor(background);
        const auto& field = cell->textField();
        field->setSecureTextEntry(true);
        field->setAutocorrectionType(platform::TextAutocorrectionType::No);
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setReturnKeyType(returnKey);
        field->setDelegate(delegate);
        field->addTarget(target, kChangePasswordTextChanged, platform::ControlEventEditingChanged);
        return cell;
    };
    if (!existingPasswordCell_) {
        existingPasswordCell_
            = makePasswordCell("EXISTING_PASSWORD_FORM_ENTRY", platform::ReturnKeyType::Next);
        existingPasswordCell_->setTopMargin(15);
    }
    if (!theNewPasswordCell_)
        theNewPasswordCell_ = makePasswordCell("NEW_PASSWORD_FORM_ENTRY", platform::ReturnKeyType::Go);
    const float column = std::max({ 0.0f, existingPasswordCell_->minimumTextInputOffset(),
        theNewPasswordCell_->minimumTextInputOffset() });
    existingPasswordCell_->setTextInputOffset(column);
    theNewPasswordCell_->setTextInputOffset(column);
    setTableViewCells({ passwordExplanationCell_, existingPasswordCell_, theNewPasswordCell_ });
    auto insets = tableView()->contentInset();
    insets.top = 10;
    tableView()->setContentInset(insets);
    tableView()->reloadData();
    updateExistingPasswordAdvisoryAfterFinish(false);
    updateTheNewPasswordAdvisory();
    updateSaveButton();
}

void TSTessaryAccountChangePasswordViewController::updateTheNewPasswordAdvisory()
{
    const QString password = theNewPasswordCell_->textField()->text();
    if (password.size() < kChangePasswordMinimumLength) {
        theNewPasswordCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryGray,
            TSLocString(QStringLiteral("PASSWORD_MINIMUM_LENGTH_INFO")));
        return;
    }
    QString reason;
    if (TSAccount::isValidTessaryPassword(
            password, existingAccount_ ? existingAccount_->screenName() : QString(), &reason))
        theNewPasswordCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    else
        theNewPasswordCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed, reason);
}

void TSTessaryAccountChangePasswordViewController::updateExistingPasswordAdvisoryAfterFinish(bool finished)
{
    if (finished && existingPasswordCell_->textField()->text().isEmpty())
        existingPasswordCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed,
            TSLocString(QStringLiteral("TS_ACCOUNT_REASON_REQUIRED")));
    else
        existingPasswordCell_->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
}

bool TSTessaryAccountChangePasswordViewController::canTrySavePassword() const
{
    if (!existingPasswordCell_ || !theNewPasswordCell_
        || existingPasswordCell_->textField()->text().isEmpty())
        return false;
    return TSAccount::isValidTessaryPassword(theNewPasswordCell_->textField()->text(),
        existingAccount_ ? existingAccount_->screenName() : QString());
}

void TSTessaryAccountChangePasswordViewController::updateSaveButton()
{
    if (saveButton())
        saveButton()->setEnabled(canTrySavePassword());
}

void TSTessaryAccountChangePasswordViewController::textFieldTextDidChange(platform::TextField& field)
{
    if (&field == theNewPasswordCell_->textField().get())
        updateTheNewPasswordAdvisory();
    else if (&field == existingPasswordCell_->textField().get())
        updateExistingPasswordAdvisoryAfterFinish(false);
    updateSaveButton();
}

bool TSTessaryAccountChangePasswordViewController::textFieldShouldReturn(platform::TextField& field)
{
    textFieldFinished(field, true);
    return true;
}

void TSTessaryAccountChangePasswordViewController::textFieldFinished(
    platform::TextField& field, bool didReturn)
{
    const bool isExisting = &field == existingPasswordCell_->textField().get();
    if (didReturn) {
        if (isExisting)
            theNewPasswordCell_->textField()->becomeFirstResponder();
        else if (canTrySavePassword())
            trySavePassword();
    }
    if (isExisting)
        updateExistingPasswordAdvisoryAfterFinish(true);
    else
        updateTheNewPasswordAdvisory();
}

void TSTessaryAccountChangePasswordViewController::trySavePassword()
{
    TS_ASSERT_MAIN_THREAD();
    if (changePasswordRequest_)
        return;
    auto request = TSTessaryAccountRequest::requestToChangeToPassword(
        theNewPasswordCell_->textField()->text(), existingPasswordCell_->textField()->text());
    changePasswordRequest_ = request;
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        if (!self || !done || done != self->changePasswordRequest_)
            return;
        if (done->error())
            self->didFailChangePasswordRequest();
        else
            self->didFinishChangePasswordRequest();
    });
    progressView_ = TSProgressView::create(TSLocString(QStringLiteral("UPDATING_ACCOUNT")));
    progressView_->startShowingInFullscreenOverlayView();
}

void TSTessaryAccountChangePasswordViewController::didFinishChangePasswordRequest()
{
    auto self = sharedFrom(this);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingWithSuccess(true, TSLocString(QStringLiteral("PASSWORD_UPDATED_ALERT")));
    changePasswordRequest_.reset();
    currentNavStackPopViewControllerAnimated(true);
}

void TSTessaryAccountChangePasswordViewController::didFailChangePasswordRequest()
{
    auto self = sharedFrom(this);
    const QString message
        = TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(changePasswordRequest_);
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("TS_ACCOUNT_UPDATE_FAILED_TITLE")), message);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
    changePasswordRequest_.reset();
    existingPasswordCell_->textField()->setText(QString());
    theNewPasswordCell_->textField()->setText(QString());
    updateExistingPasswordAdvisoryAfterFinish(false);
    updateTheNewPasswordAdvisory();
    updateSaveButton();
}
