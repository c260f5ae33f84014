#pragma once

#include "platform/base/Range.h"
#include "platform/ui/TextViewDelegate.h"
#include "ui/TSView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSAccount;
class TSAccountChooserButton;
class TSButton;
class TSItem;
class TSNanoComposeView;
class TSPaperButton;
class TSSpinnerButton;
namespace platform {
class Font;
class Label;
class TextView;
} // namespace platform

// Every action of the phone compose view goes to its delegate, which decides; all required.
class TSNanoComposeViewDelegate {
public:
    virtual ~TSNanoComposeViewDelegate() = default;
    virtual void composeViewCloseButtonTapped(TSNanoComposeView& view, TSButton& button) = 0;
    virtual void composeViewAccountChooserButtonTapped(
        TSNanoComposeView& view, TSAccountChooserButton& button)
        = 0;
    virtual void composeViewSendButtonTapped(TSNanoComposeView& view, TSButton& button) = 0;
    virtual void composeViewAttachmentButtonTapped(TSNanoComposeView& view, TSButton& button) = 0;
    virtual void composeViewUpdateSendButtonEnabledState(TSNanoComposeView& view, bool enabled) = 0;
    virtual bool composeViewShouldChangeTextInRange(TSNanoComposeView& view, platform::TextView& textView,
        platform::Range range, const QString& replacement)
        = 0;
};

// The phone compose screen's view: Close, the account chooser button and Send along the top, the text
// under them with its placeholder, the photo button and the remaining count at the foot. It holds the
// message's text, type, item, the accounts offered and the account chosen, applies the text rules that
// concern what it shows (default text, placeholder, count, when Send may go, the account switch), and
// reports every action to its delegate; it sends and attaches nothing itself. Main thread.
class TSNanoComposeView : public TSView, public platform::TextViewDelegate {
public:
    using AccountPtr = std::shared_ptr<TSAccount>;
    inline static const QString kMostRecentComposeServiceIdentifierKey
        = QStringLiteral("mostRecentComposeServiceIdentifier");

    TSNanoComposeView();
    ~TSNanoComposeView() override;
    QString className() const override { return QStringLiteral("TSNanoComposeView"); }

    void setDelegate(std::weak_ptr<TSNanoComposeViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::int32_t socialRequestType() const { return type_; }
    void setSocialRequestType(std::int32_t type) { type_ = type; }
    const std::shared_ptr<TSItem>& socialRequestItem() const { return item_; }
    void setSocialRequestItem(const std::shared_ptr<TSItem>& item) { item_ = item; }
    const std::vector<AccountPtr>& accountsToChooseFrom() const { return accounts_; }
    void setAccountsToChooseFrom(const std::vector<AccountPtr>& accounts) { accounts_ = accounts; }
    // The account chosen, else the default one.
    AccountPtr account() const;
    // Applies the account switch to the text.
    void setAccount(const AccountPtr& account);
    QString text() const;
    void setText(const QString& text);
    float topContentInset() const { return topContentInset_; }
    void setTopContentInset(float inset);
    bool hideCustomHeader() const { return hideCustomHeader_; }
    void setHideCustomHeader(bool hide);
    bool hideCameraButton() const { return hideCameraButton_; }
    void setHideCameraButton(bool hide);
    bool showShareTargetFetchingProgress() const { return showShareTargetFetchingProgress_; }

    void willAppear();
    void showAttachmentButtonSpinny();
    void hideAttachmentButtonSpinny();
    void updateAttachmentButtonImageShowsBadge(bool badge);
    bool attachmentButtonShowsBadge() const { return attachmentBadge_; }
    void startShowingShareTargetFetchingProgress();
    void stopShowingShareTargetFetchingProgress();

    QString serviceIdentifier() const;
    std::int32_t maxCharacterCount() const;
    std::int32_t charactersRemainingForReply(const QString& text) const;
    QString textForCharacterCountLabel() const;
    bool shouldShowCharacterCountLabel() const;
    bool shouldEnableSendButton() const;
    void updateSendButtonEnabledState();
    QString defaultText() const;
    QString placeholderText() const;
    AccountPtr availableAccountForServiceIdentifier(const QString& identifier) const;
    AccountPtr defaultAccount() const;
    platform::Rect contentFrame() const;

    const std::shared_ptr<TSPaperButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<TSPaperButton>& sendButton() const { return sendButton_; }
    const std::shared_ptr<TSAccountChooserButton>& accountChooserButton() const
    {
        return accountChooserButton_;
    }
    const std::shared_ptr<TSSpinnerButton>& cameraButton() const { return cameraButton_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Label>& textPlaceholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<platform::Label>& characterCountLabel() const { return countLabel_; }
    static std::shared_ptr<const platform::Font> textFieldFont();

    void layoutSubviews() override;
    void layoutTextView();
    void layoutTextPlaceholderLabel();
    void layoutCharacterCountLabel();
    void layoutAccountChooserButton();

    // The text view's delegate.
    void textViewDidChange(platform::TextView& textView) override;
    bool shouldChangeTextInRange(
        platform::TextView& textView, platform::Range range, const QString& replacement) override;

private:
    void closeButtonTapped();
    void accountChooserButtonTapped();
    void sendButtonTapped();
    void attachmentButtonTapped();

    std::weak_ptr<TSNanoComposeViewDelegate> delegate_;
    std::int32_t type_ = 0;
    std::shared_ptr<TSItem> item_;
    std::vector<AccountPtr> accounts_;
    AccountPtr account_;
    float topContentInset_ = 0;
    bool hideCustomHeader_ = false;
    bool hideCameraButton_ = false;
    bool showShareTargetFetchingProgress_ = false;
    bool attachmentBadge_ = false;

    std::shared_ptr<TSPaperButton> closeButton_;
    std::shared_ptr<TSPaperButton> sendButton_;
    std::shared_ptr<TSAccountChooserButton> accountChooserButton_;
    std::shared_ptr<TSSpinnerButton> cameraButton_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Label> placeholderLabel_;
    std::shared_ptr<platform::Label> countLabel_;
};
