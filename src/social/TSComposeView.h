#pragma once

#include "social/TSAttachmentsViewController.h"
#include "social/TSComposeAccountButton.h"
#include "social/TSComposeViewDelegate.h"

#include "platform/base/Error.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Range.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class Image;
class ImageView;
class Label;
class Notification;
class TextView;
} // namespace platform
class TSAccount;
class TSActivityIndicatorView;
class TSActionSheet;
class TSGetMyListsRequestController;
class TSButton;
class TSItem;
class TSJSONRequest;
class TSPaperButton;
class TSPopoverController;
class TSSection;

// The tablet's compose panel (620 × 320): a new post, a reply or a share with a comment about an
// item or a section. It holds the text, the account it goes out from, the photos attached under the
// short links the service reserved for them, and shows how many characters remain and the link being
// shared; it does not send: Send asks the delegate, which hands the panel to the social controller.
// The text follows the compose rules (TSComposeTextRules): a photo's link is one token while editing,
// the default text follows the account. Main thread.
class TSComposeView : public TSView,
                      public TSAccountChooserButtonDelegate,
                      public TSAttachmentsViewControllerDelegate,
                      public TSPopoverControllerDelegate {
public:
    explicit TSComposeView(const platform::Rect& frame = platform::Rect());
    ~TSComposeView() override;
    QString className() const override { return QStringLiteral("TSComposeView"); }

    enum DismissStyle : std::int32_t { DismissStyleCancelled = 0, DismissStyleSent = 1 };
    static constexpr float kPhotoBox = 200;
    inline static const QString kAddImageAnimation = QStringLiteral("addImageToComposeView");

    void setDelegate(std::weak_ptr<TSComposeViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TSComposeViewDelegate> delegate() const { return delegate_.lock(); }

    // Changing the item, the section or the type clears the message; the same again keeps it.
    const std::shared_ptr<TSItem>& socialRequestItem() const { return item_; }
    void setSocialRequestItem(std::shared_ptr<TSItem> item);
    const std::shared_ptr<TSSection>& socialRequestSection() const { return section_; }
    void setSocialRequestSection(std::shared_ptr<TSSection> section);
    std::int32_t socialRequestType() const { return type_; }
    void setSocialRequestType(std::int32_t type);
    // The chosen account; the delegate's default until one is chosen. Setting one does not apply the
    // account-switch rule to the text (choosing one in the chooser does).
    std::shared_ptr<TSAccount> account() const;
    void setAccount(std::shared_ptr<TSAccount> account);
    QString text() const;
    void setText(const QString& text);
    const QString& linkURLString() const { return linkURLString_; }
    void setLinkURLString(const QString& url);
    // The item's link when there is an item, else the first link in the text.
    QString primaryURLString() const;
    std::int32_t dismissStyle() const { return dismissStyle_; }
    void setDismissStyle(std::int32_t style) { dismissStyle_ = style; }

    // The attached photos, each under the short link reserved for it (in order of arrival); a view
    // that shows no picture stands for one that was taken away.
    using ImageViewsForURLStrings = std::vector<std::pair<QString, std::shared_ptr<platform::ImageView>>>;
    virtual ImageViewsForURLStrings imageViewForURLStrings() const;
    const std::vector<std::shared_ptr<platform::ImageView>>& attachedImageViews() const { return attached_; }

    bool showsSendingSpinny() const { return showsSendingSpinny_; }
    bool preselectAccountChooserButtonWhenVisible() const
    {
        return preselectAccountChooserButtonWhenVisible_;
    }
    void setPreselectAccountChooserButtonWhenVisible(bool preselect)
    {
        preselectAccountChooserButtonWhenVisible_ = preselect;
    }
    void setShowsSendingSpinny(bool shows);

    // --- The owner's calls ----------------------------------------------------------------------------
    virtual void willShow();
    // Marks the account chooser button selected when the flag below is set, and clears the flag.
    virtual void didShow();
    virtual void willHide();
    virtual void beginEditing();
    virtual void endEditing();
    bool isEditing() const;
    void clearMessage();
    void confirmClearMessage();

    // --- Counting -------------------------------------------------------------------------------------
    std::int32_t maxCharacterCount() const;
    std::int32_t charactersRemainingForReply(const QString& text) const;
    bool shouldDisplayCharacterCountLabel() const;
    bool canSend() const;

    // --- Accounts -------------------------------------------------------------------------------------
    std::vector<std::shared_ptr<TSAccount>> composeAccounts() const;
    // For an account on a service that posts to lists, pages or groups and has none chosen: fetches
    // them, and takes the service's defaults (only the first where the service allows one).
    void tryFetchShareTargets();
    bool isFetchingShareTargets() const { return shareTargetFetch_ != nullptr; }
    // The person chose another account on the account button: the text follows the account-switch
    // rule.
    void accountChooserButtonDidSelectAccount(TSAccountChooserButton& button,
        const std::shared_ptr<TSAccount>& account,
        const std::shared_ptr<TSAccount>& previousAccount) override;

    // --- Attachments ----------------------------------------------------------------------------------
    // Shows the image at the attachment place and records it under the link; the text is unchanged.
    void setAttachedImage(const std::shared_ptr<platform::Image>& image, const QString& urlString);
    // A chosen picture: the service is asked for a short link, and the photo joins the message under
    // it (the link appended to the text) when the link arrives. Ignored while a link is pending.
    void attachImage(const std::shared_ptr<platform::Image>& image);
    // A picture of the page under the panel, attached as above.
    void attachSnapshotOfCurrentPage();
    void removeAttachmentImageView(const std::shared_ptr<platform::ImageView>& view, bool removeTextURL);
    bool hasPendingReservation() const { return !pending_.empty(); }
    platform::Rect endFrameForAttachmentSize(platform::Size size) const;
    float nextAttachmentRotationAngle() const;
    void attachButtonTapped();
    // A finished tap in the attachment area: the remove menu with a photo attached, else the chooser.
    void handleTapOnAttachmentArea(platform::Point point);
    // The chooser of a photo from the library or the current page in a popover, from a rectangle
    // of this view; none while one is open or a link is pending.
    void showAddAttachmentsFromRect(const platform::Rect& rect);
    // The chooser's popover and the chooser while they are open.
    const std::shared_ptr<TSPopoverController>& addAttachmentsPopover() const { return addPopover_; }
    const std::shared_ptr<TSAttachmentsViewController>& attachmentsViewController() const { return chooser_; }
    // A photo between its choice and the end of its flight into the attachment place.
    const std::shared_ptr<platform::ImageView>& imageViewBeingAttached() const { return attaching_; }
    // The popovers stay while a link is pending.
    bool allowPopoverToDismiss() const { return !hasPendingReservation(); }
    // TSAttachmentsViewControllerDelegate: a chosen picture asks for its link; a library photo
    // shows over the window at once, a snapshot stays in the chooser until the link arrives.
    void attachmentsViewControllerDidSelectImageView(TSAttachmentsViewController& chooser,
        const std::shared_ptr<platform::ImageView>& imageView, bool fromPhotoLibrary) override;
    bool attachmentsViewControllerAllowPopoverToDismiss(TSAttachmentsViewController&) override
    {
        return allowPopoverToDismiss();
    }
    std::shared_ptr<platform::View> viewToSnapshot() override;
    bool tsPopoverControllerShouldDismissPopover(TSPopoverController& popover) override;
    void tsPopoverControllerDidDismissPopover(TSPopoverController& popover) override;
    // The remove menu for an attached photo.
    void showRemoveAttachmentSheetForAttachmentView(const std::shared_ptr<platform::ImageView>& view);
    const std::shared_ptr<TSActionSheet>& actionSheet() const { return actionSheet_; }

    // --- Text rules -----------------------------------------------------------------------------------
    bool shouldChangeTextInRange(platform::Range range, const QString& replacement);
    void textDidChange();
    bool shouldEndEditing();

    // --- Keyboard -------------------------------------------------------------------------------------
    float keyboardHeight() const { return keyboardHeight_; }
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void accountShareTargetsDidChange(const platform::Notification& notification);

    void sendButtonTapped();

    // --- Parts, for the owner and tests ---------------------------------------------------------------
    platform::TextView* textView() const { return textView_.get(); }
    TSButton* sendButton() const;
    TSComposeAccountButton* accountChooserButton() const { return accountButton_.get(); }
    TSButton* attachButton() const { return attachButton_.get(); }
    platform::Label* characterCountLabel() const { return countLabel_.get(); }
    platform::Label* placeholderLabel() const { return placeholderLabel_.get(); }
    platform::Label* noAccountsLabel() const { return noAccountsLabel_.get(); }
    platform::Label* linkLabel() const { return linkLabel_.get(); }

    void layoutSubviews() override;

private:
    class TextRules;
    class ShareTargets;
    void shareTargetsFetched(const TSGetMyListsRequestController* fetch, const platform::ErrorPtr& error);
    void layoutAccountChooserButton(const std::vector<std::shared_ptr<TSAccount>>& accounts);
    void layoutCharacterCountLabel();
    void layoutSendButton();
    void layoutPlaceholder();
    void layoutLinkLabel();
    void layoutAttachmentArea();
    void reserveURLForImageView(const std::shared_ptr<platform::ImageView>& view);
    void reservationFinished(const std::shared_ptr<TSJSONRequest>& request,
        const std::shared_ptr<platform::ImageView>& view, const QString& shortLink, platform::ErrorPtr error);
    void closeAddAttachmentsPopover();
    // The photo's flight along a curve from where it is into the attachment place, tilted.
    void flyIntoAttachmentPlace(const std::shared_ptr<platform::ImageView>& view, float angle);
    // The photo joins the attached ones, in this view, taking taps.
    void finishAttaching(const std::shared_ptr<platform::ImageView>& view);
    void cancelPendingReservations();
    QString accountServiceName() const;

    std::weak_ptr<TSComposeViewDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSSection> section_;
    std::int32_t type_ = 0;
    mutable std::shared_ptr<TSAccount> account_;
    mutable bool accountChosen_ = false;
    QString linkURLString_;
    std::int32_t dismissStyle_ = DismissStyleCancelled;
    bool showsSendingSpinny_ = false;
    bool preselectAccountChooserButtonWhenVisible_ = false;
    float keyboardHeight_ = 0;

    std::shared_ptr<TextRules> textRules_;
    std::shared_ptr<ShareTargets> shareTargets_;
    std::shared_ptr<TSGetMyListsRequestController> shareTargetFetch_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Label> placeholderLabel_;
    std::vector<std::shared_ptr<platform::ImageView>> ruledLines_;
    std::shared_ptr<platform::ImageView> divider_;
    std::shared_ptr<TSComposeAccountButton> accountButton_;
    std::shared_ptr<platform::Label> noAccountsLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<TSPaperButton> sendButton_;
    std::shared_ptr<TSActivityIndicatorView> spinner_;
    std::shared_ptr<TSButton> attachButton_;
    std::shared_ptr<platform::Label> attachmentPlaceholder_;
    std::shared_ptr<platform::View> attachmentTapArea_;
    std::shared_ptr<TSPopoverController> addPopover_;
    // The add-attachments popover that hiding the panel dismissed, until its fade ends.
    std::shared_ptr<TSPopoverController> fadingAddPopover_;
    std::shared_ptr<TSAttachmentsViewController> chooser_;
    std::shared_ptr<platform::ImageView> attaching_;
    std::shared_ptr<platform::Label> linkLabel_;
    std::shared_ptr<TSActionSheet> actionSheet_;

    // Link tokens: the photos under their reserved links, in order of arrival.
    ImageViewsForURLStrings imageViewsForURLStrings_;
    std::vector<std::shared_ptr<platform::ImageView>> attached_;
    std::vector<std::shared_ptr<TSJSONRequest>> pending_;
    std::vector<platform::ObservationToken> tokens_;
};
