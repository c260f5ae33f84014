#pragma once

#include "accounts/TSTessaryAccountTableViewController.h"

#include "platform/ui/TextFieldDelegate.h"

class TSAccount;
class TSAttributedLabelTableViewCell;
class TSAttributedText;
class TSProgressView;
class TSTessaryAccountRequest;
class TSTessaryAccountTextFieldCell;

// Changes the e-mail address of the person's own account: the current address (when there is one),
// the new one and the password that confirms the change. A changed address is kept on the device
// at once and announced, so that every screen showing the account follows. Pushed by the profile
// form. Main thread.
class TSTessaryAccountChangeEmailViewController : public TSTessaryAccountTableViewController,
                                                  public platform::TextFieldDelegate {
public:
    static std::shared_ptr<TSTessaryAccountChangeEmailViewController> create();
    using Key = platform::ConstructionKey<TSTessaryAccountChangeEmailViewController>;
    explicit TSTessaryAccountChangeEmailViewController(Key);
    ~TSTessaryAccountChangeEmailViewController() override;
    QString className() const override { return QStringLiteral("TSTessaryAccountChangeEmailViewController"); }

    const std::shared_ptr<TSAccount>& tessaryAccount() const { return tessaryAccount_; }
    void setTessaryAccount(std::shared_ptr<TSAccount> account) { tessaryAccount_ = std::move(account); }

    const std::shared_ptr<TSAttributedLabelTableViewCell>& currentEmailCell() const
    {
        return currentEmailCell_;
    }
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& theNewEmailCell() const { return theNewEmailCell_; }
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& passwordEntryCell() const
    {
        return passwordEntryCell_;
    }
    const std::shared_ptr<TSTessaryAccountRequest>& changeEmailRequest() const { return changeEmailRequest_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    bool shouldShowCurrentEmailCell() const;
    std::shared_ptr<TSAttributedText> currentEmailAttributedString() const;
    static std::shared_ptr<TSAttributedText> passwordExplanationAttributedString();
    void updateEmailCellAdvisoryLabel();
    void updatePasswordCellAdvisoryLabel();
    bool canTryUpdateEmail() const;
    void updateSaveButton() override;
    void saveButtonPressed() override { tryChangeEmail(); }
    void tryChangeEmail();
    void textFieldTextDidChange(platform::TextField& field);
    void textFieldDidFinish(platform::TextField& field, bool didReturn);

    void viewDidLoad() override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override { textFieldDidFinish(field, false); }

private:
    void didFinishChangeEmailRequest();
    void didFailChangeEmailRequest();

    std::shared_ptr<TSAccount> tessaryAccount_;
    std::shared_ptr<TSAttributedLabelTableViewCell> currentEmailCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> theNewEmailCell_;
    std::shared_ptr<TSAttributedLabelTableViewCell> passwordExplanationCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> passwordEntryCell_;
    std::shared_ptr<TSTessaryAccountRequest> changeEmailRequest_;
    std::shared_ptr<TSProgressView> progressView_;
};
