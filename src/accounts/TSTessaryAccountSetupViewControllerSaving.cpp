// TSTessaryAccountSetupViewController: saving, the picture, the sign-up through Facebook and the
// account rows.
#include "accounts/TSTessaryAccountSetupViewController.h"

#include "accounts/TSAvatarEditButton.h"
#include "accounts/TSTessaryAccountChangeEmailViewController.h"
#include "accounts/TSTessaryAccountChangePasswordViewController.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountSettingsTableViewCell.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "accounts/TSTessaryAccountTextViewCell.h"
#include "foundation/ApplicationUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "images/TSAnimatedImage.h"
#include "images/TSImageCache.h"
#include "model/TSAuthor.h"
#include "model/TSRemoteImage.h"
#include "net/TSHTTPRequest.h"
#include "social/TSPhotoLibraryPickerViewController.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"
#include "web/TSWebViewController.h"

#include "platform/base/Error.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <algorithm>

namespace {

// Side of the square that photos and lent pictures are scaled into. imagePickerDidPickImage
// applies it when a photo is picked, imageToUpload when a picture lent by another account is
// saved.
constexpr float kAccountSetupPictureSide = 512;
// One string plays three parts here: the service id given to accountsForServiceID, the service
// name compared in accountsWithPictures and the identifier given to tocSectionForIdentifier.
// Changing it changes all three lookups.
const QString kAccountSetupFacebook = QStringLiteral("facebook");

// True in one case: a TSRemoteImage whose largest available address is a file URL. A
// platform::Image picked from the photo library is no TSRemoteImage and gives false, so
// presentProfileImagePicker still offers to remove it.
bool accountSetupIsLocalPicture(const std::shared_ptr<platform::Object>& image)
{
    auto remote = std::dynamic_pointer_cast<TSRemoteImage>(image);
    return remote && platform::URL(remote->largestAvailableURLString()).isFileURL();
}

} // namespace

// --- Saving ---------------------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::saveButtonPressed()
{
    TS_ASSERT_MAIN_THREAD();
    if (isEditMode()) {
        const auto& account = existingAccount_;
        // Qt treats a null string and an empty one as equal, so the null test is needed: an empty
        // field against a stored value that was never set counts as a change, and the form is
        // sent.
        auto same
            = [](const QString& field, const QString& stored) { return !stored.isNull() && field == stored; };
        // Pictures are compared by pointer, not by content. Picking another object with the same
        // pixels therefore counts as an edit.
        if (same(fullNameCell()->textField()->text(), account->fullName())
            && pickedImage_ == std::static_pointer_cast<platform::Object>(account->profileImage())
            && same(bioCell()->textView()->text(), account->summary())
            && same(userNameCell()->textField()->text(), account->screenName())) {
            // An unchanged form ends exactly like a tap on close: the delegate hears false and no
            // request goes out.
            closeButtonTapped();
            return;
        }
    }
    trySaveUser();
}

// A save takes one or two requests: an upload when there is a new picture without an address yet,
// then the sign-up or profile update. The progress view shown here spans both, and the handler
// that ends the chain takes it down.
void TSTessaryAccountSetupViewController::trySaveUser()
{
    if (!canSaveUser()) {
        if (!isEditMode()) {
            // Every field that stands in the way says why.
            fullNameCellUpdatedWithText(fullNameCell()->textField()->text(), true);
            emailCellUpdatedWithText(emailCell()->textField()->text(), true);
            passwordCellUpdatedWithText(passwordCell()->textField()->text(), true);
        }
        return;
    }
    // This has to come before cancelAllRequests, which empties usernameValidateRequest_. After
    // that the test would fail and the validation indicator would not be cleared.
    if (usernameValidateRequest_)
        cancelUsernameValidationAndClearIndicator();
    cancelAllRequests();
    // Shown after cancelAllRequests because that call also stops and drops progressView_. In the
    // other order the new progress view would vanish at once.
    showProgressViewWithText(
        TSLocString(isEditMode() ? QStringLiteral("UPDATING_ACCOUNT") : QStringLiteral("CREATING_ACCOUNT")));
    const auto image = imageToUpload();
    // All parts must hold to stop the save: no image in hand, no address from an earlier upload,
    // and a picked TSRemoteImage that is not the account's own. A null pick (picture removed) and
    // the account's unchanged picture both pass on to beginSignUpOrUpdate.
    if (!image && uploadedPictureURLString_.isEmpty()
        && std::dynamic_pointer_cast<TSRemoteImage>(pickedImage_)
        && (!existingAccount_
            || pickedImage_
                != std::static_pointer_cast<platform::Object>(existingAccount_->profileImage()))) {
        // A lent picture the cache no longer holds cannot be sent; sending none would wipe out the
        // person's picture instead. The save stops and says so; every edit stays.
        if (auto progress = std::exchange(progressView_, nullptr))
            progress->stopShowingWithSuccess(
                false, TSLocString(QStringLiteral("TS_ACCOUNT_PICTURE_UNAVAILABLE")));
        return;
    }
    // An address from an earlier upload is used again. If the upload worked but the profile update
    // then failed, the next save skips straight to the update, since setPickedImage clears the
    // address only when the picture changes.
    if (image && uploadedPictureURLString_.isEmpty()) {
        auto request = TSTessaryAccountRequest::requestToUploadAvatarImage(image);
        // The slot is filled before the request begins, because the completion block accepts an
        // answer only if it comes from the request in the slot.
        pictureUploadRequest_ = request;
        request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
            auto self = weak.lock();
            // Drops answers that no longer matter: the screen is gone, or the slot was emptied by
            // cancelAllRequests or given to a newer upload.
            if (!self || !done || done != self->pictureUploadRequest_)
                return;
            self->pictureUploadRequest_.reset();
            if (const auto error = done->error()) {
                if (auto progress = std::exchange(self->progressView_, nullptr))
                    progress->stopShowingWithSuccess(false, error->localizedDescription());
                return;
            }
            // The address is expected as a string under "result". A missing entry or another type
            // becomes an empty string and ends the save below.
            const platform::Value address = done->result().value(QStringLiteral("result"));
            self->uploadedPictureURLString_ = address.isString() ? address.toString() : QString();
            if (self->uploadedPictureURLString_.isEmpty()) {
                // An upload that names no picture is no upload: the profile is not sent without it.
                if (auto progress = std::exchange(self->progressView_, nullptr))
                    progress->stopShowingWithSuccess(
                        false, TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE")));
                return;
            }
            // The progress view stays up here on purpose: the second request takes it over, and
            // its finish or fail handler closes it.
            self->beginSignUpOrUpdate();
        });
        return;
    }
    beginSignUpOrUpdate();
}

// Gives the image that still has to be uploaded, or null when nothing is picked, the pick is the
// account's own picture, its type is neither of the two handled here, or the cache has no usable
// copy. trySaveUser tells the last case apart from the others, as it must not be sent as "no
// picture".
std::shared_ptr<platform::Image> TSTessaryAccountSetupViewController::imageToUpload() const
{
    if (!pickedImage_
        || (existingAccount_
            && pickedImage_ == std::static_pointer_cast<platform::Object>(existingAccount_->profileImage())))
        return nullptr;
    // A platform::Image goes out as it is. Those from the photo library were already scaled in
    // imagePickerDidPickImage.
    if (auto image = std::dynamic_pointer_cast<platform::Image>(pickedImage_))
        return image;
    auto remote = std::dynamic_pointer_cast<TSRemoteImage>(pickedImage_);
    if (!remote)
        return nullptr;
    const auto cache = TSImageCache::sharedCache();
    const auto cached
        = cache ? cache->existingImageForRemoteImage(remote, TSImageCache::kImageSizeLarge) : nullptr;
    // The cache may hand back a plain or an animated image. The cast yields null for an object
    // that is not a platform::Image, and an animated one is replaced by its poster image, so a
    // still picture is uploaded.
    std::shared_ptr<platform::Image> image = std::dynamic_pointer_cast<platform::Image>(cached);
    if (auto animated = std::dynamic_pointer_cast<TSAnimatedImage>(cached))
        image = animated->posterImage();
    if (!image)
        return nullptr;
    return imageScaledWithinSize(
        image, platform::Size(kAccountSetupPictureSide, kAccountSetupPictureSide), 1);
}

// Reads the text fields at this moment, so after an upload it sends what the form holds when the
// upload has ended, not what it held at the tap on save.
void TSTessaryAccountSetupViewController::beginSignUpOrUpdate()
{
    TS_ASSERT_MAIN_THREAD();
    if (isEditMode()) {
        auto request = TSTessaryAccountRequest::requestToUpdateProfileWithFullName(
            fullNameCell()->textField()->text(), bioCell()->textView()->text(), QString(),
            uploadedPictureURLString_, userNameCell()->textField()->text());
        updateProfileRequest_ = request;
        request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
            auto self = weak.lock();
            if (!self || !done || done != self->updateProfileRequest_)
                return;
            const auto request = self->updateProfileRequest_;
            if (done->error())
                self->didFailUpdateProfileRequest(request);
            else
                self->didFinishUpdateProfileRequest(request);
        });
        return;
    }
    // Clears what an earlier Facebook attempt may have left set. Otherwise a failed sign-up by
    // email would sign the person's Facebook account out in didFailSignUpRequest.
    removeFacebookAccountAndTOCTileOnFailedSignUpRequest_ = false;
    sendSignUpRequest(TSTessaryAccountRequest::requestToCreateTessaryAccountWithFullName(
                          fullNameCell()->textField()->text(), passwordCell()->textField()->text(),
                          emailCell()->textField()->text()),
        false);
}

// Common path of the email and the Facebook sign-up. The facebook flag travels with the block, so
// the handlers know which kind of sign-up was answered without reading it from shared state.
void TSTessaryAccountSetupViewController::sendSignUpRequest(
    std::shared_ptr<TSTessaryAccountRequest> request, bool facebook)
{
    signUpRequest_ = request;
    request->beginWithCompletionBlock([weak = weakFrom(this), facebook](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        if (!self || !done || done != self->signUpRequest_)
            return;
        // A copy, because the handlers take the request by reference and reset signUpRequest_
        // while they still use it. Passing the member itself would leave didFinishSignUpRequest
        // reading the result of a null pointer.
        const auto request = self->signUpRequest_;
        if (done->error())
            self->didFailSignUpRequest(request, facebook);
        else
            self->didFinishSignUpRequest(request, facebook);
    });
}

void TSTessaryAccountSetupViewController::showProgressViewWithText(const QString& text)
{
    // A progress view that is already up stays, with its old text. Callers that want new text have
    // to end the old one first, as trySaveUser does through cancelAllRequests.
    if (progressView_)
        return;
    progressView_ = TSProgressView::create(text);
    progressView_->startShowingInFullscreenOverlayView();
}

void TSTessaryAccountSetupViewController::didFinishSignUpRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request, bool facebook)
{
    // Holds the controller until the method returns, since the delegate told at the end may let go
    // of it. The other handlers that call the delegate do the same.
    auto self = sharedFrom(this);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowing();
    signUpRequest_.reset();
    // An answer that is not a dictionary is turned into an empty value, so it takes the same
    // failure path as a dictionary without an account.
    const platform::Value result = request->result().isDictionary() ? request->result() : platform::Value();
    const auto created = TSUser::userFromDictionary(result);
    if (!created || !created->tessaryAccount()) {
        // A success that names no account made none: it is a failure the person hears about.
        TS_LOG_ERROR(QStringLiteral("The sign-up answer held no account"));
        TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("TS_ACCOUNT_SIGNUP_FAILED_TITLE")),
            TSLocString(QStringLiteral("TS_ACCOUNT_LOGIN_FAILED_ONLINE_MESSAGE")));
        return;
    }
    if (facebook) {
        tryLogScreenEnter();
        // Set between the two log calls, so the success is already recorded when the screen exit
        // is logged.
        usageSignupHasSucceeded_ = true;
        tryLogScreenExit();
    } else {
        usageSignupHasSucceeded_ = true;
    }
    if (auto current = TSUser::currentUser()) {
        current->setUserId(created->userId());
        current->setTessaryAccount(created->tessaryAccount());
        current->save();
    }
    // Comes after the current user has taken the new id and account and was saved, so the push
    // does not start from the state before the sign-up.
    if (auto sync = TSUserSyncManager::syncManager()) {
        sync->tryUpdatePushNotificationSettingsWithServerUserDict(result);
        sync->tryPushClientUser();
    }
    // True is reported from this place alone. A failed Facebook sign-up, a profile update, a plain
    // close and the sign-out after account removal all report false.
    if (auto delegate = this->delegate())
        delegate->tessaryAccountSignUpViewControllerDidFinish(*this, true);
}

// After a failed email sign-up the delegate is not told, so the form stays with its entries and
// the person can try again. A failed Facebook sign-up does end with the delegate.
void TSTessaryAccountSetupViewController::didFailSignUpRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request, bool facebook)
{
    auto self = sharedFrom(this);
    const QString message = TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(request);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("TS_ACCOUNT_SIGNUP_FAILED_TITLE")), message);
    signUpRequest_.reset();
    // Undoes a Facebook sign-in made just for this sign-up. The flag is set in
    // facebookConnectButtonTapped when there was no Facebook account yet and the first launch
    // setup was unfinished; an account that was there before is left alone.
    if (removeFacebookAccountAndTOCTileOnFailedSignUpRequest_) {
        if (auto user = TSUser::currentUser()) {
            for (const auto& account : user->accountsForServiceID(kAccountSetupFacebook))
                user->signOutAccount(account);
            if (auto tile = user->tocSectionForIdentifier(kAccountSetupFacebook))
                user->removeTOCSection(tile);
        }
    }
    // The sign-up through Facebook ends here: the presenter hears of it, closes what it showed and
    // lets go of whatever waited for the account.
    if (facebook) {
        if (auto delegate = this->delegate())
            delegate->tessaryAccountSignUpViewControllerDidFinish(*this, false);
    }
}

// Takes the server's answer, not the typed text, as the new profile. If the answer names no
// account, the record and the form keep their values, yet the success message, the delegate call
// and the notification still follow.
void TSTessaryAccountSetupViewController::didFinishUpdateProfileRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request)
{
    auto self = sharedFrom(this);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingWithSuccess(
            true, TSLocString(QStringLiteral("TS_ACCOUNT_PROGRESS_STOP_SUCCESS")));
    const auto answered = TSUser::userFromDictionary(request->result());
    const auto account = answered ? answered->tessaryAccount() : nullptr;
    if (account && existingAccount_) {
        existingAccount_->setFullName(account->fullName());
        existingAccount_->setSummary(account->summary());
        // An answer without an email leaves the known one in place, unlike the other properties,
        // which are overwritten even by empty values.
        if (!account->email().isEmpty())
            existingAccount_->setEmail(account->email());
        existingAccount_->setScreenName(account->screenName());
        existingAccount_->setProfileImage(account->profileImage());
        if (auto current = TSUser::currentUser())
            current->save();
        // The form is refilled from the same record that saveButtonPressed compares with. Texts
        // the server changed are thus shown, and are not taken for edits at the next tap on save.
        fullNameCell()->textField()->setText(existingAccount_->fullName());
        fullNameCellUpdatedWithText(existingAccount_->fullName(), true);
        bioCell()->textView()->setText(existingAccount_->summary());
        bioCellUpdatedWithText(existingAccount_->summary());
        userNameCell()->textField()->setText(existingAccount_->screenName());
        usernameCellUpdatedWithText(existingAccount_->screenName(), true);
        pickedImage_ = existingAccount_->profileImage();
        updatePictureButtonImage();
    }
    updateProfileRequest_.reset();
    if (auto delegate = this->delegate())
        delegate->tessaryAccountSignUpViewControllerDidFinish(*this, false);
    // Posted last, when the record is updated and saved. TSTessaryAccountTableHeaderView lays
    // itself out again on this notification and reads the new values then.
    platform::NotificationCenter::defaultCenter().post(kTSUserTessaryAccountProfileDidUpdateNotification);
}

// Only the request and the progress view go. The entries and the address of an uploaded picture
// stay, so another save can carry on from there.
void TSTessaryAccountSetupViewController::didFailUpdateProfileRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request)
{
    auto self = sharedFrom(this);
    const QString message = TSTessaryAccountRequest::errorMessageForFailedAccountUpdateRequest(request);
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("TS_ACCOUNT_UPDATE_FAILED_TITLE")), message);
    updateProfileRequest_.reset();
}

void TSTessaryAccountSetupViewController::closeButtonTapped()
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountSignUpViewControllerDidFinish(*this, false);
}

void TSTessaryAccountSetupViewController::cancelAllRequests()
{
    // Pointers to the four members are walked, not copies, so that the members themselves are
    // emptied.
    for (auto* slot :
        { &usernameValidateRequest_, &pictureUploadRequest_, &signUpRequest_, &updateProfileRequest_ }) {
        // The slot is emptied before cancel is called. If cancelling leads to the completion
        // block, the block finds another value in the slot and returns without treating the
        // cancelled request as failed.
        if (auto request = std::exchange(*slot, nullptr))
            request->cancel();
    }
    // A save that stops here shows no progress any longer.
    if (auto progress = std::exchange(progressView_, nullptr))
        progress->stopShowingImmediately(true);
}

// --- The picture ----------------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::setPickedImage(std::shared_ptr<platform::Object> image)
{
    // Picking the same object again must not clear the address below, or an upload already made
    // would be repeated.
    if (image == pickedImage_)
        return;
    pickedImage_ = std::move(image);
    // The address belongs to the previous picture. Left in place, it would make trySaveUser skip
    // the upload and send the old picture's address with the new pick.
    uploadedPictureURLString_.clear();
    updatePictureButtonImage();
    updateSaveButton();
}

void TSTessaryAccountSetupViewController::updatePictureButtonImage()
{
    // The button shows a picture of the device or a remote one; anything else shows the stand-in.
    const bool showable = std::dynamic_pointer_cast<platform::Image>(pickedImage_)
        || std::dynamic_pointer_cast<TSRemoteImage>(pickedImage_);
    profileImageButton()->setImage(showable
            ? pickedImage_
            : std::static_pointer_cast<platform::Object>(TSAuthor::fallbackAuthorImage()));
}

// Lists the current user's accounts whose picture can be lent, with the preferred services in
// front. Accounts without a picture and those of subscription services are left out; an account
// whose service is no TSService stays in.
std::vector<std::shared_ptr<TSAccount>> TSTessaryAccountSetupViewController::accountsWithPictures() const
{
    std::vector<std::shared_ptr<TSAccount>> accounts;
    const auto user = TSUser::currentUser();
    if (!user)
        return accounts;
    for (const auto& account : user->accounts()) {
        if (!account || !account->profileImage())
            continue;
        const auto service = std::dynamic_pointer_cast<TSService>(account->service());
        if (service && service->isSubscriptionService())
            continue;
        accounts.push_back(account);
    }
    // Moves one account of the named service to the front, and the last one if there are several:
    // [facebook A, other, facebook B] becomes [facebook B, facebook A, other]. Without a match the
    // list stays as it is.
    auto moveToFront = [&accounts](const QString& serviceName) {
        const auto last = std::find_if(accounts.rbegin(), accounts.rend(),
            [&](const std::shared_ptr<TSAccount>& account) { return account->serviceName() == serviceName; });
        if (last == accounts.rend())
            return;
        // The pointer is copied before the erase, which destroys the element and makes the
        // iterator unusable.
        auto account = *last;
        // A reverse iterator's base() points one element further on, hence std::next. For a match
        // at index 3 of 4, last.base() is index 4, the end, while std::next(last).base() is index
        // 3, the match itself.
        accounts.erase(std::next(last).base());
        accounts.insert(accounts.begin(), account);
    };
    if (appVariantIsChina()) {
        moveToFront(QStringLiteral("renren"));
        moveToFront(QStringLiteral("weibo"));
    } else {
        // The service moved last ends up first. [other, twitter, facebook] becomes [twitter,
        // other, facebook] and then [facebook, twitter, other].
        moveToFront(QStringLiteral("twitter"));
        moveToFront(kAccountSetupFacebook);
    }
    return accounts;
}

// Builds the sheet anew at each call, so its buttons follow the present accounts and pick. The
// actions hold the controller weakly and do nothing once it is gone.
void TSTessaryAccountSetupViewController::presentProfileImagePicker()
{
    auto sheet = TSActionSheet::create(QString());
    const auto weak = weakFrom(this);
    if (TSPhotoLibraryPickerViewController::isSourceTypeAvailable()) {
        sheet->addButtonWithTitle(TSLocString(QStringLiteral("CHOOSE_EXISTING_PHOTO")), [weak] {
            if (auto self = weak.lock())
                self->showImagePicker();
        });
    }
    std::int32_t lent = 0;
    for (const auto& account : accountsWithPictures()) {
        // At most three accounts are considered, which is why the order made by
        // accountsWithPictures matters.
        if (lent == 3)
            break;
        ++lent;
        const auto service = account->service();
        const QString name = service ? service->displayName() : QString();
        if (name.isEmpty())
            continue;
        // The picture is captured when the sheet is built, so the tap applies that one even if the
        // account gets another picture meanwhile.
        sheet->addButtonWithTitle(name, [weak, picture = account->profileImage()] {
            if (auto self = weak.lock())
                self->setPickedImage(picture);
        });
    }
    if (pickedImage_ && !accountSetupIsLocalPicture(pickedImage_)) {
        const auto index = sheet->addButtonWithTitle(TSLocString(QStringLiteral("REMOVE_PICTURE")), [weak] {
            if (auto self = weak.lock())
                self->setPickedImage(nullptr);
        });
        sheet->setDestructiveButtonIndex(index);
    }
    // The cancel button has an empty function and so changes nothing. It is added last, and its
    // returned index marks it as the cancel button, however many buttons came before.
    sheet->setCancelButtonIndex(
        sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON")), std::function<void()>()));
    const auto& button = profileImageButton();
    sheet->showFromRect(button->bounds(), button.get(), true);
}

void TSTessaryAccountSetupViewController::showImagePicker()
{
    if (!TSPhotoLibraryPickerViewController::isSourceTypeAvailable()) {
        TS_LOG_INFO(QStringLiteral("Sorry, the photo library isn't available on this device."));
        return;
    }
    auto picker = std::make_shared<TSPhotoLibraryPickerViewController>(
        [weak = weakFrom(this)](const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick) {
            auto self = weak.lock();
            if (!self)
                return;
            // Dismisses only while imagePicker_ is set, then empties it, so a second call of the
            // block does not dismiss some other screen.
            if (self->imagePicker_) {
                self->dismissViewController(true);
                self->imagePicker_.reset();
            }
            // Without a pick, the present picture stays. The edited image is preferred, and the
            // unedited one steps in when there is none.
            if (pick)
                self->imagePickerDidPickImage(pick->editedImage ? pick->editedImage : pick->originalImage);
        });
    imagePicker_ = picker;
    presentViewController(platform::NavigationController::create(picker), true);
}

void TSTessaryAccountSetupViewController::imagePickerDidPickImage(
    const std::shared_ptr<platform::Image>& image)
{
    if (!image)
        return;
    setPickedImage(
        imageScaledWithinSize(image, platform::Size(kAccountSetupPictureSide, kAccountSetupPictureSide), 1));
}

// --- Facebook -------------------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::facebookConnectButtonTapped()
{
    const auto user = TSUser::currentUser();
    if (user && !user->accountsForServiceID(kAccountSetupFacebook).empty()) {
        // The account was there before this sign-up, so a failure must not sign it out.
        removeFacebookAccountAndTOCTileOnFailedSignUpRequest_ = false;
        beginFacebookSignUp();
        return;
    }
    // Remembered before the delegate is asked, because the sign-up itself starts later, in
    // userDidSignInToFacebook. Before the first launch setup is finished this is true, and a
    // failed sign-up removes the account again; afterwards it is false and the account stays.
    removeFacebookAccountAndTOCTileOnFailedSignUpRequest_
        = !TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
    if (auto delegate = this->delegate())
        delegate->tessaryAccountSignUpViewControllerNeedsFacebookLogin(*this);
}

void TSTessaryAccountSetupViewController::userDidSignInToFacebook()
{
    beginFacebookSignUp();
}

void TSTessaryAccountSetupViewController::beginFacebookSignUp()
{
    const auto user = TSUser::currentUser();
    const auto accounts = user ? user->accountsForServiceID(kAccountSetupFacebook) : TSUser::AccountList();
    showProgressViewWithText(TSLocString(QStringLiteral("CREATING_ACCOUNT")));
    usageSignupIsUsingFacebookConnect_ = true;
    // The first Facebook account is used. With no user or no such account, the request is still
    // built and sent, with a null account.
    sendSignUpRequest(TSTessaryAccountRequest::requestToCreateTessaryAccountBoundToThirdPartyAccount(
                          accounts.empty() ? nullptr : accounts.front()),
        true);
}

// --- The account rows -----------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    TSTessaryAccountTableViewController::didSelectRowAtIndexPath(tableView, indexPath);
    const auto cell = cellForRowAtIndexPath(tableView, indexPath);
    // Rows are told apart by cell object, not by index, so the order of the rows can change
    // without touching this. The test for a cell matters: a null cell would otherwise equal the
    // member of a row that was not built.
    if (cell && cell == profileImageCell_)
        presentProfileImagePicker();
    else if (cell && cell == changeEmailCell_)
        showChangeEmail();
    else if (cell && cell == changePasswordCell_)
        showChangePassword();
    else if (cell && cell == deleteAccountCell_)
        showRemoveAccountWebview();
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void TSTessaryAccountSetupViewController::pushViewController(
    const std::shared_ptr<platform::ViewController>& controller)
{
    currentNavStackPushViewController(controller, true);
}

void TSTessaryAccountSetupViewController::showChangeEmail()
{
    auto screen = TSTessaryAccountChangeEmailViewController::create();
    screen->setTessaryAccount(existingAccount_);
    pushViewController(screen);
}

void TSTessaryAccountSetupViewController::showChangePassword()
{
    auto screen = TSTessaryAccountChangePasswordViewController::create();
    screen->setExistingAccount(existingAccount_);
    pushViewController(screen);
}

namespace {

// The account removal page's request to sign out (the web screen carries it out only for the page
// it loaded from a host we trust): the person says yes first.
class TSAccountRemovalPageListener : public platform::Object, public TSWebViewControllerDelegate {
public:
    explicit TSAccountRemovalPageListener(std::function<void()> signOut)
        : signOut_(std::move(signOut))
    {
    }
    QString className() const override { return QStringLiteral("TSAccountRemovalPageListener"); }
    // Asks before acting: the function given to the constructor runs only when the person taps the
    // sign-out button.
    void webViewControllerDidRequestAppSignOut(TSWebViewController&) override
    {
        auto alert = TSAlertView::create(TSLocString(QStringLiteral("SIGN_OUT_CONFIRMATION_TITLE")),
            TSLocString(QStringLiteral("SIGN_OUT_CONFIRMATION_MESSAGE")),
            TSLocString(QStringLiteral("CANCEL_BUTTON")));
        // The alert's button takes its own copy of the function, so it still works if the listener
        // is gone by the time of the tap. The test keeps an empty std::function from being called,
        // which would throw.
        alert->addButtonWithTitle(TSLocString(QStringLiteral("SIGN_OUT")), [signOut = signOut_] {
            if (signOut)
                signOut();
        });
        alert->show();
    }

private:
    std::function<void()> signOut_;
};

} // namespace

void TSTessaryAccountSetupViewController::showRemoveAccountWebview()
{
    const QString address
        = platform::UserDefaults::standard()->stringForKey(QStringLiteral("AccountRemoveURLString"));
    // The address comes from the user defaults. When it is missing, or makes no valid URL below,
    // the tap on the row has no effect.
    if (address.isEmpty())
        return;
    const platform::URL url = TSHTTPRequest::urlWithString(address, platform::Value());
    if (!url.isValid())
        return;
    auto page = TSWebViewController::create(url);
    page->setTitle(TSLocString(QStringLiteral("DELETE_ACCOUNT")));
    page->setShowCustomNavBar(true);
    // The page may end with the account gone on the server; the person confirms before the device
    // lets go of it too.
    auto listener = std::make_shared<TSAccountRemovalPageListener>([weak = weakFrom(this)] {
        auto self = weak.lock();
        if (!self)
            return;
        // The accounts are removed from the device first, then the delegate is told, so it finds
        // the user already without them.
        if (auto user = TSUser::currentUser()) {
            for (const auto& account : user->accountsForServiceID(QStringLiteral("tessary")))
                user->removeAccount(account);
        }
        if (auto delegate = self->delegate())
            delegate->tessaryAccountSignUpViewControllerDidFinish(*self, false);
    });
    page->setDelegate(listener);
    // The controller keeps its own reference, so the listener outlives this method however the
    // page holds its delegate.
    removalPageListener_ = listener;
    pushViewController(page);
}
