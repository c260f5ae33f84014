#pragma once

#include "social/TSAccountChooserViewController.h"
#include "social/TSNanoComposeView.h"
#include "social/TSPhotoLibraryPickerViewController.h"

#include "platform/base/ObservationToken.h"
#include "ui/TSCustomNavViewController.h"
#include "user/TSGetMyListsRequestController.h"
#include "user/TSSocialController.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TSFeed;
class TSItem;
class TSJSONRequest;
class TSNanoComposeViewController;
class TSProgressView;
namespace platform {
class Image;
}

class TSNanoComposeViewControllerDelegate {
public:
    virtual ~TSNanoComposeViewControllerDelegate() = default;
    // The screen is done (posted, or closed); the delegate removes it.
    virtual void composeViewControllerDidFinish(TSNanoComposeViewController& controller, bool didPostMessage)
        = 0;
};

// The phone screen on which the person writes one post, reply or share with a comment on one of their
// accounts, optionally with one photo under a short link reserved for it. The view shows; this
// controller talks to the outside: the account chooser, the share targets it prefetches, the photo
// picker and the reservation, the sending overlay, and the send through its own social controller.
// It never dismisses itself: its delegate hears YES after a send, NO after a close. Main thread.
class TSNanoComposeViewController : public TSCustomNavViewController,
                                    public TSNanoComposeViewDelegate,
                                    public TSSocialControllerDelegate,
                                    public TSAccountChooserViewControllerDelegate,
                                    public TSGetMyListsRequestControllerDelegate {
public:
    using AccountPtr = std::shared_ptr<TSAccount>;
    using ImagePtr = std::shared_ptr<platform::Image>;

    TSNanoComposeViewController();
    ~TSNanoComposeViewController() override;
    QString className() const override { return QStringLiteral("TSNanoComposeViewController"); }

    void setDelegate(std::weak_ptr<TSNanoComposeViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    const std::shared_ptr<TSNanoComposeView>& composeView();

    // Passed through to the view (configuring loads it).
    void setSocialRequestType(std::int32_t type) { composeView()->setSocialRequestType(type); }
    std::int32_t socialRequestType() { return composeView()->socialRequestType(); }
    void setSocialRequestItem(const std::shared_ptr<TSItem>& item)
    {
        composeView()->setSocialRequestItem(item);
    }
    std::shared_ptr<TSItem> socialRequestItem() { return composeView()->socialRequestItem(); }
    void setAccountsToChooseFrom(const std::vector<AccountPtr>& accounts)
    {
        composeView()->setAccountsToChooseFrom(accounts);
    }
    void setAccount(const AccountPtr& account) { composeView()->setAccount(account); }
    AccountPtr account() { return composeView()->account(); }
    void setText(const QString& text) { composeView()->setText(text); }
    QString text() { return composeView()->text(); }
    void setHideCameraButton(bool hide) { composeView()->setHideCameraButton(hide); }
    void setHideCustomCloseSendAndAccountChooserButtons(bool hide);
    QString primaryURLString();

    const std::shared_ptr<TSSocialController>& socialController() const { return socialController_; }
    const std::shared_ptr<TSProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<TSGetMyListsRequestController>& shareTargetsRequestController() const
    {
        return fetch_;
    }
    const std::vector<std::shared_ptr<TSJSONRequest>>& reserveURLRequests() const { return reservations_; }
    // The photos attached, by the link reserved for each (the link tokens of the text).
    const std::vector<std::pair<QString, ImagePtr>>& imageForURLStrings() const
    {
        return imageForURLStrings_;
    }
    const std::shared_ptr<TSAccountChooserViewController>& accountChooser() const { return accountChooser_; }

    // --- Sending, closing, the photo -----------------------------------------------------------------
    void handleSendButtonTapped();
    void showProgressViewWithText(const QString& text);
    void hideProgressView();
    void enableSendButton() { setSendButtonEnabled(true); }
    void disableSendButton() { setSendButtonEnabled(false); }
    void updateSendButtonEnabledState();
    bool shouldShowDataLossAlert();
    void clearMessage();
    void confirmClearMessageAndDismiss(bool dismiss);
    void showPictureSelectionActionSheet();
    void showImagePicker();
    // What the picker handed over: the edited crop when it has one, else the original.
    void imagePickerDidFinish(const std::optional<TSPhotoLibraryPickerViewController::Pick>& pick);
    void reserveURLForImage(const ImagePtr& image);
    void handleReserveSuccess(const ImagePtr& image, const QString& link);
    void handleReserveError();
    void showRemoveAttachmentConfirmationForImage(const ImagePtr& image);
    void removeAttachmentImage(const ImagePtr& image, bool removeTextURL);
    void tryFetchShareTargets();

    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // The content view shrinks above the keyboard, so the bottom row stays in sight.
    bool useAutomaticKeyboardAdjustment() const override { return true; }

    // The view's actions.
    void composeViewCloseButtonTapped(TSNanoComposeView&, TSButton&) override;
    void composeViewAccountChooserButtonTapped(TSNanoComposeView&, TSAccountChooserButton& button) override;
    void composeViewSendButtonTapped(TSNanoComposeView&, TSButton&) override { handleSendButtonTapped(); }
    void composeViewAttachmentButtonTapped(TSNanoComposeView&, TSButton&) override;
    void composeViewUpdateSendButtonEnabledState(TSNanoComposeView&, bool) override
    {
        updateSendButtonEnabledState();
    }
    bool composeViewShouldChangeTextInRange(TSNanoComposeView& view, platform::TextView& textView,
        platform::Range range, const QString& replacement) override;

    // The social controller, the account chooser and the share-target fetch.
    void socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request) override;
    void socialRequestFailed(
        const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error) override;
    void imageUploadFailed(
        const std::shared_ptr<TSJSONRequest>& request, const platform::ErrorPtr& error) override;
    void accountChooserViewControllerDidChangeCurrentAccounts(
        TSAccountChooserViewController& chooser) override;
    void accountChooserViewControllerDidFinish(TSAccountChooserViewController& chooser) override;
    void didFetchLists(
        const std::shared_ptr<TSGetMyListsRequestController>& fetch, const platform::Value& lists) override;
    void didFailWithError(const std::shared_ptr<TSGetMyListsRequestController>& fetch,
        const platform::ErrorPtr& error) override;

private:
    void setSendButtonEnabled(bool enabled);
    void finish(bool posted);
    void dropShareTargetFetch();
    void cancelReservations();

    std::weak_ptr<TSNanoComposeViewControllerDelegate> delegate_;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<TSNanoComposeView> composeView_;
    std::shared_ptr<TSProgressView> progressView_;
    std::shared_ptr<TSSocialController> socialController_;
    std::shared_ptr<TSGetMyListsRequestController> fetch_;
    std::vector<std::shared_ptr<TSJSONRequest>> reservations_;
    std::vector<std::pair<QString, ImagePtr>> imageForURLStrings_;
    std::shared_ptr<TSAccountChooserViewController> accountChooser_;
    std::shared_ptr<TSPhotoLibraryPickerViewController> imagePicker_;
    bool sendButtonInNavigationBar_ = false;
    platform::ObservationToken targetsToken_;
};
