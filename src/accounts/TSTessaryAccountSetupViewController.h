#pragma once

#include "accounts/TSFacebookConnectTableViewCell.h"
#include "accounts/TSTessaryAccountTableViewController.h"

#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
class Label;
class ViewController;
} // namespace platform
class TSAccount;
class TSAvatarEditButton;
class TSPaperButton;
class TSProgressView;
class TSTessaryAccountRequest;
class TSTessaryAccountSettingsTableViewCell;
class TSTessaryAccountSetupViewController;
class TSTessaryAccountTextFieldCell;
class TSTessaryAccountTextViewCell;

// Whoever shows the sign-up or profile form: it removes the form when told it is done.
class TSTessaryAccountSetupViewControllerDelegate {
public:
    virtual ~TSTessaryAccountSetupViewControllerDelegate() = default;
    // After Cancel, a Save with nothing changed, a saved profile (created false) or a new account
    // (created true); also after a failed sign-up through another network, so that what the
    // presenter kept waiting for the sign-up is let go.
    virtual void tessaryAccountSignUpViewControllerDidFinish(
        TSTessaryAccountSetupViewController& form, bool didCreateNewUser)
        = 0;
    // The person chose to sign up through their Facebook account while none is signed in; the
    // presenter signs them in and then calls userDidSignInToFacebook(). Answers whether it will.
    virtual bool tessaryAccountSignUpViewControllerNeedsFacebookLogin(TSTessaryAccountSetupViewController&)
    {
        return false;
    }
};

// The one form that creates the person's own account (sign-up: full name, e-mail, password) and
// edits it (profile: picture, full name, user name, bio, and the rows that change the e-mail or the
// password or remove the account). Each field is checked as it is typed and explained once it is
// left; a new user name is checked with the server after a short pause in typing, and only the
// latest text is ever checked. Saving uploads a new picture first, then sends the sign-up or the
// profile. The form never closes itself: it tells its delegate. Main thread.
class TSTessaryAccountSetupViewController : public TSTessaryAccountTableViewController,
                                            public platform::TextFieldDelegate,
                                            public platform::TextViewDelegate,
                                            public TSFacebookConnectTableViewCellDelegate {
public:
    static std::shared_ptr<TSTessaryAccountSetupViewController> create();
    using Key = platform::ConstructionKey<TSTessaryAccountSetupViewController>;
    explicit TSTessaryAccountSetupViewController(Key);
    ~TSTessaryAccountSetupViewController() override;
    QString className() const override { return QStringLiteral("TSTessaryAccountSetupViewController"); }

    // The user-name statuses.
    enum UsernameStatus : std::int32_t {
        UsernameInvalid = 0,
        UsernameEmpty = 1,
        UsernameCurrent = 2,
        UsernameChecking = 3,
        UsernameTaken = 4,
        UsernameAvailable = 5,
    };
    static constexpr double kUsernameCheckDelay = 0.5;
    static constexpr std::int32_t kBioLimit = 150;
    inline static const QString kFacebookSignUpContext = QStringLiteral("facebookSignUpRequest");

    std::shared_ptr<TSTessaryAccountSetupViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSTessaryAccountSetupViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSAccount>& existingAccount() const { return existingAccount_; }
    // Null: sign-up. Rebuilds the rows when the view is loaded.
    void setExistingAccount(std::shared_ptr<TSAccount> account);
    bool isEditMode() const { return existingAccount_ != nullptr; }
    const QString& fromContextString() const { return fromContextString_; }
    void setFromContextString(const QString& context) { fromContextString_ = context; }
    const QString& lightboxContextString() const { return lightboxContextString_; }
    void setLightboxContextString(const QString& context) { lightboxContextString_ = context; }

    // A platform::Image picked on the device, the account's (or another account's) remote picture,
    // or null.
    const std::shared_ptr<platform::Object>& pickedImage() const { return pickedImage_; }
    void setPickedImage(std::shared_ptr<platform::Object> image);
    const QString& uploadedPictureURLString() const { return uploadedPictureURLString_; }
    bool preventCreationWithUsername() const { return preventCreationWithUsername_; }
    bool usageSignupHasSucceeded() const { return usageSignupHasSucceeded_; }

    const std::shared_ptr<TSTessaryAccountRequest>& usernameValidateRequest() const
    {
        return usernameValidateRequest_;
    }
    const std::shared_ptr<TSTessaryAccountRequest>& pictureUploadRequest() const
    {
        return pictureUploadRequest_;
    }
    const std::shared_ptr<TSTessaryAccountRequest>& signUpRequest() const { return signUpRequest_; }
    const std::shared_ptr<TSTessaryAccountRequest>& updateProfileRequest() const
    {
        return updateProfileRequest_;
    }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }

    const std::shared_ptr<TSTessaryAccountTextFieldCell>& fullNameCell();
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& emailCell();
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& passwordCell();
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& userNameCell();
    const std::shared_ptr<TSTessaryAccountTextViewCell>& bioCell();
    const std::shared_ptr<TSTessaryAccountSettingsTableViewCell>& changeEmailCell();
    const std::shared_ptr<TSTessaryAccountSettingsTableViewCell>& changePasswordCell();
    const std::shared_ptr<TSTessaryAccountSettingsTableViewCell>& deleteAccountCell();
    const std::shared_ptr<TSAvatarEditButton>& profileImageButton();
    const std::shared_ptr<TSPaperButton>& bigSavePaperButton();
    const std::shared_ptr<platform::TableViewCell>& profileImageCell();

    // Sign-up, where the service list offers Facebook and the variant allows it.
    bool shouldShowFacebookConnectCell() const;
    const std::shared_ptr<TSFacebookConnectTableViewCell>& facebookConnectCell();
    void facebookConnectButtonTapped(TSFacebookConnectTableViewCell&) override
    {
        facebookConnectButtonTapped();
    }
    bool shouldShowEmailCell() const { return !isEditMode(); }
    bool shouldShowPasswordCell() const { return !isEditMode(); }
    bool shouldShowBigSaveButton() const { return !isEditMode(); }
    bool shouldShowEditPictureCell() const { return isEditMode(); }
    bool shouldShowUsernameCell() const { return isEditMode(); }
    bool shouldShowBioCell() const { return isEditMode(); }
    bool shouldShowEditActionCells() const { return isEditMode(); }
    bool shouldShowSubtitle() const;

    void updateSubviews();
    static QString subtitleText();
    void layoutSubtitle();
    const std::shared_ptr<platform::Label>& subtitleLabel() const { return subtitleLabel_; }

    // --- checking ---
    void fullNameCellUpdatedWithText(const QString& text, bool didFinish);
    void emailCellUpdatedWithText(const QString& text, bool didFinish);
    void passwordCellUpdatedWithText(const QString& text, bool didFinish);
    void usernameCellUpdatedWithText(const QString& text, bool didFinish);
    void bioCellUpdatedWithText(const QString& text);
    void deferredBeginUsernameValidationRequest();
    void beginUsernameValidationRequest();
    void cancelUsernameValidationAndClearIndicator();
    void updateUsernameAdvisoryWithStatus(std::int32_t status);
    bool canSaveUser();
    bool profileNeedsSave();
    void updateSaveButton() override;
    std::shared_ptr<TSTessaryAccountTextFieldCell> tessaryAccountTableViewCellWithTextField(
        const platform::TextField& field);
    void tessaryAccountCellDidEndEditing(
        const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, bool didReturn);
    void showURL(const QString& url, const QString& title);

    // --- saving ---
    void saveButtonPressed() override;
    void trySaveUser();
    void beginSignUpOrUpdate();
    void closeButtonTapped();
    void cancelAllRequests();

    // --- picture ---
    void presentProfileImagePicker();
    std::vector<std::shared_ptr<TSAccount>> accountsWithPictures() const;
    void showImagePicker();
    void imagePickerDidPickImage(const std::shared_ptr<platform::Image>& image);
    void updatePictureButtonImage();
    // The picture to upload for the picked one: the device's picture, or the remote one's copy in
    // the cache brought to 512 × 512; null when there is nothing to send.
    std::shared_ptr<platform::Image> imageToUpload() const;

    // --- Facebook, the account rows ---
    void facebookConnectButtonTapped();
    void userDidSignInToFacebook();
    void beginFacebookSignUp();
    void showChangeEmail();
    void showChangePassword();
    void showRemoveAccountWebview();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void didBecomeActiveViewController() override;
    void willResignActiveViewController() override;

    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    void textFieldTextDidChange(platform::TextField& field);
    void textViewDidBeginEditing(platform::TextView& textView) override;
    void textViewDidChange(platform::TextView& textView) override;

private:
    void tryLogScreenEnter();
    void tryLogScreenExit();
    void showProgressViewWithText(const QString& text);
    void didFinishSignUpRequest(const std::shared_ptr<TSTessaryAccountRequest>& request, bool facebook);
    void didFailSignUpRequest(const std::shared_ptr<TSTessaryAccountRequest>& request, bool facebook);
    void didFinishUpdateProfileRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    void didFailUpdateProfileRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    void didFinishValidateUsernameRequest(const std::shared_ptr<TSTessaryAccountRequest>& request);
    void didFailValidateUsernameRequest();
    void sendSignUpRequest(std::shared_ptr<TSTessaryAccountRequest> request, bool facebook);
    void pushViewController(const std::shared_ptr<platform::ViewController>& controller);
    QString fieldText(const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, bool shown) const;
    void prepareTextCell(const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell);

    std::weak_ptr<TSTessaryAccountSetupViewControllerDelegate> delegate_;
    std::shared_ptr<TSAccount> existingAccount_;
    QString fromContextString_;
    QString lightboxContextString_;
    std::shared_ptr<platform::Object> pickedImage_;
    QString uploadedPictureURLString_;
    std::shared_ptr<TSTessaryAccountRequest> usernameValidateRequest_;
    std::shared_ptr<TSTessaryAccountRequest> pictureUploadRequest_;
    std::shared_ptr<TSTessaryAccountRequest> signUpRequest_;
    std::shared_ptr<TSTessaryAccountRequest> updateProfileRequest_;
    std::shared_ptr<TSProgressView> progressView_;
    // Hears the account removal page ask for a sign-out (the page holds it weakly).
    std::shared_ptr<platform::Object> removalPageListener_;
    bool removeFacebookAccountAndTOCTileOnFailedSignUpRequest_ = false;
    bool preventCreationWithUsername_ = false;
    bool usageSignupHasSucceeded_ = false;
    bool usageSignupIsUsingFacebookConnect_ = false;
    bool subtitleInsetApplied_ = false;

    std::shared_ptr<platform::Label> subtitleLabel_;
    std::shared_ptr<TSFacebookConnectTableViewCell> facebookConnectCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> fullNameCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> emailCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> passwordCell_;
    std::shared_ptr<TSTessaryAccountTextFieldCell> userNameCell_;
    std::shared_ptr<TSTessaryAccountTextViewCell> bioCell_;
    std::shared_ptr<TSTessaryAccountSettingsTableViewCell> settingsHeaderCell_;
    std::shared_ptr<TSTessaryAccountSettingsTableViewCell> changeEmailCell_;
    std::shared_ptr<TSTessaryAccountSettingsTableViewCell> changePasswordCell_;
    std::shared_ptr<TSTessaryAccountSettingsTableViewCell> deleteAccountCell_;
    std::shared_ptr<platform::TableViewCell> profileImageCell_;
    std::shared_ptr<platform::TableViewCell> saveButtonCell_;
    std::shared_ptr<TSPaperButton> bigSavePaperButton_;
    std::shared_ptr<TSAvatarEditButton> profileImageButton_;
    std::shared_ptr<platform::ViewController> imagePicker_;
};

// The checked user name's action, sent after a pause in typing.
inline constexpr platform::Action<void()> kTSAccountSetupBeginUsernameValidation {
    "beginUsernameValidationRequest"
};
