/*
 * Declares a table screen that is also the delegate of its own text fields. Gaining focus is
 * handled like a change of text, and the end of editing is passed on as a finish without Return.
 * The save button goes straight to trySavePassword(). The account, rows, request and progress view
 * are held through shared pointers, and the request's success and failure each have a private
 * method.
 */
#pragma once

#include "accounts/TSTessaryAccountTableViewController.h"

#include "platform/ui/TextFieldDelegate.h"

// Forward declarations are enough because this header only names these types behind shared
// pointers; code that looks inside them needs their own headers.
class TSAccount;
class TSAttributedLabelTableViewCell;
class TSAttributedText;
class TSProgressView;
class TSTessaryAccountRequest;
class TSTessaryAccountTextFieldCell;

// Changes the password of the person's own account: an explanation, the current password and the
// new one, checked as they are typed (at least six characters, not the user name). Save sends the
// change with a blocking progress toast; success pops the screen, failure says why and empties both
// fields. Pushed by the profile form. Main thread.
class TSTessaryAccountChangePasswordViewController : public TSTessaryAccountTableViewController,
                                                     public platform::TextFieldDelegate {
public:
    static std::shared_ptr<TSTessaryAccountChangePasswordViewController> create();
    using Key = platform::ConstructionKey<TSTessaryAccountChangePasswordViewController>;
    // Public, but a caller must hold a Key to use it, while create() needs no argument.
    explicit TSTessaryAccountChangePasswordViewController(Key);
    ~TSTessaryAccountChangePasswordViewController() override;
    QString className() const override
    {
        return QStringLiteral("TSTessaryAccountChangePasswordViewController");
    }

    // Like the other getters, this returns a reference to the member: it shows later changes and
    // dies with the form, so copy the pointer to keep the object longer.
    const std::shared_ptr<TSAccount>& existingAccount() const { return existingAccount_; }
    // Only stores the account; nothing on screen is refreshed here, and null is accepted.
    void setExistingAccount(std::shared_ptr<TSAccount> account) { existingAccount_ = std::move(account); }

    const std::shared_ptr<TSAttributedLabelTableViewCell>& passwordExplanationCell() const
    {
        return passwordExplanationCell_;
    }
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& existingPasswordCell() const
    {
        return existingPasswordCell_;
    }
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& theNewPasswordCell() const
    {
        return theNewPasswordCell_;
    }
    const std::shared_ptr<TSTessaryAccountRequest>& changePasswordRequest() const
    {
        return changePasswordRequest_;
    }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    static std::shared_ptr<TSAttributedText> passwordExplanationAttributedString();
    void updateTheNewPasswordAdvisory();
    void updateExistingPasswordAdvisoryAfterFinish(bool finished);
    bool canTrySavePassword() const;
    void updateSaveButton() override;
    void saveButtonPressed() override { trySavePassword(); }
    void trySavePassword();
    void textFieldTextDidChange(platform::TextField& field);
    void textFieldFinished(platform::TextField& field, bool didReturn);

    void viewDidLoad() override;
    // Runs the text-change path on focus, so text already in the field is looked at before any key
    // is pressed.
    void textFieldDidBeginEditing(platform::TextField& field) override { textFieldTextDidChange(field); }
    bool textFieldShouldReturn(platform::TextField& field) override;
    // The false marks a finish not reported as the Return key, which has its own callback above.
    void textFieldDidEndEditing(platform::TextField& field) override { textFieldFinished(field, false); }

private:
    void didFinishChangePasswordRequest();
    void didFailChangePasswordRequest();

    std::shared_ptr<TSAccount> existingAccount_;
    std::shared_ptr<TSAttributedLabelTableViewCell> passwordExplanationCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> existingPasswordCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> theNewPasswordCell_;
    std::shared_ptr<TSTessaryAccountRequest> changePasswordRequest_;
    std::shared_ptr<TSProgressView> progressView_;
};
