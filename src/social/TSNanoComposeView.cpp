/*
 * Builds and runs a text composer: header buttons around an account chooser, the text with its
 * placeholder, a camera button and a count of the characters left. The account in use drives much
 * of the rest, since its service decides the default text, the placeholder, the character limit
 * and whether the text may be sent. Subviews are made when a layout first needs them and are later
 * hidden or faded, so a member can be null before then. Taps, edits and the send button's state go
 * to a weakly held delegate; nothing is sent from here. The view must be owned by a shared_ptr
 * before its text view is laid out.
 */
#include "social/TSNanoComposeView.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "model/TSItem.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "social/TSAccountChooserButton.h"
#include "social/TSCharacterCounter.h"
#include "social/TSComposeTextRules.h"
#include "social/TSSocialFonts.h"
#include "ui/TSPaperButton.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSAccount.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"

#include <algorithm>

using platform::Rect;
using platform::Size;

namespace {

// These names join two ends: the buttons send them without a fixed target, and the constructor
// registers a handler for each. A button whose action has no handler here would not reach its
// method.
constexpr platform::ControlAction kNanoComposeClose { "closeButtonTapped:" };
constexpr platform::ControlAction kNanoComposeAccount { "accountChooserButtonTapped:" };
constexpr platform::ControlAction kNanoComposeSend { "sendButtonTapped:" };
constexpr platform::ControlAction kNanoComposeAttach { "attachmentButtonTapped:" };
// Height that layoutTextView() keeps free for the header at the top, and again for the camera
// button and count at the bottom.
constexpr float kNanoComposeRow = 44;
constexpr std::int32_t kNanoComposeDoneStyle = 6;

// Two nulls count as the same account and a null never equals a real one; separate objects are
// compared with isEqual().
bool nanoSameAccount(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

// No subview is made here, because layoutTextView() needs a shared_ptr to this view and none
// exists during construction.
TSNanoComposeView::TSNanoComposeView()
{
    setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
    setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    handle(kNanoComposeClose, [this](platform::Control*) { closeButtonTapped(); });
    handle(kNanoComposeAccount, [this](platform::Control*) { accountChooserButtonTapped(); });
    handle(kNanoComposeSend, [this](platform::Control*) { sendButtonTapped(); });
    handle(kNanoComposeAttach, [this](platform::Control*) { attachmentButtonTapped(); });
}

TSNanoComposeView::~TSNanoComposeView()
{
    // The text view is shared and may outlive the composer, so it is detached before the composer
    // goes away.
    if (textView_)
        textView_->setDelegate(nullptr);
}

std::shared_ptr<const platform::Font> TSNanoComposeView::textFieldFont()
{
    return socialFont(16, 1);
}

// --- Accounts and text -----------------------------------------------------------------------------------

TSNanoComposeView::AccountPtr TSNanoComposeView::availableAccountForServiceIdentifier(
    const QString& identifier) const
{
    // Null entries are skipped and the first match wins, so of two accounts on one service the
    // earlier in accounts_ is returned.
    const auto at = std::find_if(accounts_.begin(), accounts_.end(),
        [&](const AccountPtr& account) { return account && account->serviceName() == identifier; });
    return at == accounts_.end() ? nullptr : *at;
}

// Tries the service of the item, then the service last composed for, then the first account. With
// Twitter and Tumblr accounts and a Tumblr item, Tumblr is chosen even if Twitter was used last.
// The result is null when there are no accounts, so callers must check it.
TSNanoComposeView::AccountPtr TSNanoComposeView::defaultAccount() const
{
    if (item_)
        if (auto account = availableAccountForServiceIdentifier(item_->serviceName()))
            return account;
    const QString recent
        = platform::UserDefaults::standard()->stringForKey(kMostRecentComposeServiceIdentifierKey);
    if (auto account = availableAccountForServiceIdentifier(recent))
        return account;
    return accounts_.empty() ? nullptr : accounts_.front();
}

// An account set explicitly comes first, then the chooser's selection, then the default.
// layoutAccountChooserButton() stores this result in the chooser, so a default, once laid out, is
// read back from there instead of being worked out again.
TSNanoComposeView::AccountPtr TSNanoComposeView::account() const
{
    if (account_)
        return account_;
    if (accountChooserButton_ && accountChooserButton_->selectedAccount())
        return accountChooserButton_->selectedAccount();
    return defaultAccount();
}

QString TSNanoComposeView::serviceIdentifier() const
{
    // Without an account the identifier is an empty string, and the text, limit and sending rules
    // are then asked about that.
    const auto chosen = account();
    return chosen ? chosen->serviceName() : QString();
}

QString TSNanoComposeView::defaultText() const
{
    return TSSocialController::defaultTextForItem(item_, serviceIdentifier(), TSSocialRequestType(type_));
}

QString TSNanoComposeView::placeholderText() const
{
    return TSSocialController::defaultPlaceholderTextForItem(
        item_, serviceIdentifier(), TSSocialRequestType(type_));
}

void TSNanoComposeView::setAccount(const AccountPtr& next)
{
    const AccountPtr current = account();
    if (nanoSameAccount(next, current))
        return;
    // Must be read before account_ changes, because defaultText() depends on the current account.
    // Read later, it would equal the new default and the old one would be lost to the comparison
    // below.
    const QString previousDefault = defaultText();
    account_ = next;
    // The chooser is updated along with account_, since account() falls back to its selection.
    // With a null account both are cleared, and account() goes on to defaultAccount().
    if (accountChooserButton_)
        accountChooserButton_->setSelectedAccount(next);
    const QString switched
        = TSComposeTextRules::textAfterAccountSwitch(text(), previousDefault, defaultText(),
            next ? next->serviceName() : QString(), type_, item_ ? item_->sourceURLString() : QString());
    if (switched != text())
        setText(switched);
    // Runs even when the text stayed the same, because the service also decides the placeholder
    // and whether the count is shown, and so possibly how tall the text view is. The text view
    // goes first, as the placeholder is placed from its frame.
    layoutTextView();
    layoutTextPlaceholderLabel();
    layoutCharacterCountLabel();
    layoutAccountChooserButton();
}

QString TSNanoComposeView::text() const
{
    return textView_ ? textView_->text() : QString();
}

void TSNanoComposeView::setText(const QString& text)
{
    // Text may be set before the first layout, so the text view is made here if needed. The
    // updates that follow are the ones textViewDidChange() makes for typing.
    if (!textView_)
        layoutTextView();
    textView_->setText(text);
    layoutTextPlaceholderLabel();
    layoutCharacterCountLabel();
    updateSendButtonEnabledState();
}

void TSNanoComposeView::setTopContentInset(float inset)
{
    if (inset == topContentInset_)
        return;
    topContentInset_ = inset;
    setNeedsLayout();
}

void TSNanoComposeView::setHideCustomHeader(bool hide)
{
    if (hide == hideCustomHeader_)
        return;
    hideCustomHeader_ = hide;
    setNeedsLayout();
}

void TSNanoComposeView::setHideCameraButton(bool hide)
{
    if (hide == hideCameraButton_)
        return;
    hideCameraButton_ = hide;
    setNeedsLayout();
}

void TSNanoComposeView::willAppear()
{
    // Makes sure the text view exists before it is asked to take the focus below.
    layoutTextView();
    // Text that is already there is kept; the default fills in only an empty composer.
    if (text().isEmpty())
        setText(defaultText());
    textView_->becomeFirstResponder();
}

void TSNanoComposeView::showAttachmentButtonSpinny()
{
    if (cameraButton_)
        cameraButton_->startSpinner();
}

void TSNanoComposeView::hideAttachmentButtonSpinny()
{
    if (cameraButton_)
        cameraButton_->stopSpinner();
}

void TSNanoComposeView::updateAttachmentButtonImageShowsBadge(bool badge)
{
    // Remembered because the camera button may not exist yet; layoutSubviews() picks the image
    // from this flag when it makes the button.
    attachmentBadge_ = badge;
    if (cameraButton_)
        cameraButton_->setImage(ts_imageNamed(badge ? QStringLiteral("action-icon-camera-active.png")
                                                    : QStringLiteral("action-icon-camera.png")),
            platform::ControlStateNormal);
}

// The flag has two effects: the next layout passes it to the account chooser as its spinner state,
// and shouldEnableSendButton() answers false for as long as it is set.
void TSNanoComposeView::startShowingShareTargetFetchingProgress()
{
    showShareTargetFetchingProgress_ = true;
    setNeedsLayout();
    updateSendButtonEnabledState();
}

void TSNanoComposeView::stopShowingShareTargetFetchingProgress()
{
    showShareTargetFetchingProgress_ = false;
    setNeedsLayout();
    updateSendButtonEnabledState();
}

// --- Counting and sending --------------------------------------------------------------------------------

std::int32_t TSNanoComposeView::maxCharacterCount() const
{
    return TSCharacterCounter::maxCharacterCountForServiceNamed(serviceIdentifier());
}

std::int32_t TSNanoComposeView::charactersRemainingForReply(const QString& text) const
{
    return TSCharacterCounter::charactersRemainingForText(text, serviceIdentifier());
}

QString TSNanoComposeView::textForCharacterCountLabel() const
{
    return QString::number(charactersRemainingForReply(text()));
}

// The answer also affects the layout: layoutTextView() gives up its bottom row when the count is
// shown, even with the camera button hidden.
bool TSNanoComposeView::shouldShowCharacterCountLabel() const
{
    const QString service = serviceIdentifier();
    return service == QStringLiteral("twitter") || service == QStringLiteral("weibo");
}

bool TSNanoComposeView::shouldEnableSendButton() const
{
    // While share targets are being fetched, sending stays off whatever the text is.
    if (showShareTargetFetchingProgress_)
        return false;
    return TSComposeTextRules::textQualifiesForSending(text(), serviceIdentifier(), type_);
}

// Only reports the state to the delegate and leaves sendButton_ untouched. Without a delegate
// nothing happens.
void TSNanoComposeView::updateSendButtonEnabledState()
{
    if (const auto delegate = delegate_.lock())
        delegate->composeViewUpdateSendButtonEnabledState(*this, shouldEnableSendButton());
}

// --- Layout ----------------------------------------------------------------------------------------------

Rect TSNanoComposeView::contentFrame() const
{
    // Margins are 10 at the sides and bottom, and at the top 4 with the header or 10 without it,
    // plus the inset. For bounds of 320 by 200 with the header and no inset, the frame starts at
    // (10, 4), is 300 wide and 186 high, and ends at 190.
    const Rect b = bounds();
    const float top = topContentInset_ + (hideCustomHeader_ ? 10 : 4);
    return Rect(b.origin.x + 10, b.origin.y + top, b.size.width - 20, b.size.height - (top + 10));
}

void TSNanoComposeView::layoutSubviews()
{
    TSView::layoutSubviews();
    // Layout can run inside someone else's animation; this keeps new subviews from sliding or
    // growing into place.
    platform::View::performWithoutAnimation([this] {
        const Rect content = contentFrame();
        const bool header = !hideCustomHeader_;
        if (header) {
            // Made once and kept, so hiding and showing the header again reuses the same button.
            // The other subviews follow the same pattern.
            if (!closeButton_) {
                closeButton_
                    = TSButton::buttonWithTitle<TSPaperButton>(TSLocString(QStringLiteral("CLOSE_BUTTON")));
                closeButton_->setBordered(false);
                closeButton_->addTarget(nullptr, kNanoComposeClose, platform::ControlEventTouchUpInside);
                closeButton_->setAutoresizingMask(
                    platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
                closeButton_->setHitInsets(platform::EdgeInsets(-10, -10, -4, -4));
                addSubview(closeButton_);
            }
            closeButton_->setFrame(Rect(content.origin, closeButton_->frame().size));
            if (!sendButton_) {
                sendButton_
                    = TSButton::buttonWithTitle<TSPaperButton>(TSLocString(QStringLiteral("SEND_BUTTON")));
                sendButton_->setStyle(kNanoComposeDoneStyle);
                sendButton_->setBordered(false);
                sendButton_->sizeToFit();
                sendButton_->addTarget(nullptr, kNanoComposeSend, platform::ControlEventTouchUpInside);
                sendButton_->setAutoresizingMask(
                    platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
                sendButton_->setHitInsets(platform::EdgeInsets(-10, -4, -4, -10));
                addSubview(sendButton_);
                // Earlier reports may have come before this button existed, so the delegate is
                // told the state again now.
                updateSendButtonEnabledState();
            }
            const Size send = sendButton_->frame().size;
            // Aligned to the right edge: with content ending at 310 and a button 50 wide, it
            // starts at 260.
            sendButton_->setFrame(
                Rect(content.maxX() - send.width, content.origin.y, send.width, send.height));
        }
        // Outside the header branch, so that buttons made earlier are hidden when the header is
        // switched off.
        if (closeButton_)
            closeButton_->setHidden(!header);
        if (sendButton_)
            sendButton_->setHidden(!header);
        // Has to follow the placing and hiding of both buttons, because the chooser's width is
        // what the visible ones leave over.
        layoutAccountChooserButton();
        if (header && accountChooserButton_) {
            // Waits until here because the chooser's height is known only after it has been sized.
            // Both buttons exist at this point, as the header branch made them.
            centerVerticallyWith(closeButton_.get(), accountChooserButton_.get());
            centerVerticallyWith(sendButton_.get(), accountChooserButton_.get());
        }
        layoutTextView();
        layoutTextPlaceholderLabel();
        layoutCharacterCountLabel();
        if (!hideCameraButton_) {
            if (!cameraButton_) {
                cameraButton_ = std::make_shared<TSSpinnerButton>();
                cameraButton_->setAutoresizingMask(platform::AutoresizingFlexibleTopMargin);
                cameraButton_->setImage(
                    ts_imageNamed(attachmentBadge_ ? QStringLiteral("action-icon-camera-active.png")
                                                   : QStringLiteral("action-icon-camera.png")),
                    platform::ControlStateNormal);
                cameraButton_->addTarget(nullptr, kNanoComposeAttach, platform::ControlEventTouchUpInside);
                cameraButton_->sizeToFit();
                cameraButton_->setHitOutset(10);
                addSubview(cameraButton_);
            }
            const Size camera = cameraButton_->frame().size;
            // Sits slightly outside the content frame, 7 to the left and 5 below. With content
            // from (10, 4) to a bottom of 190, a camera button 30 high is placed at (3, 165) and
            // ends at 195.
            cameraButton_->setFrame(
                Rect(content.origin.x - 7, content.maxY() - camera.height + 5, camera.width, camera.height));
            cameraButton_->setHidden(false);
        } else if (cameraButton_) {
            cameraButton_->setHidden(true);
        }
    });
}

void TSNanoComposeView::layoutAccountChooserButton()
{
    const bool shown = !hideCustomHeader_;
    if (!shown) {
        if (accountChooserButton_)
            accountChooserButton_->setHidden(true);
        return;
    }
    // Needs its own guard against animation, since setAccount() calls this method outside
    // layoutSubviews().
    platform::View::performWithoutAnimation([this] {
        const Rect content = contentFrame();
        if (!accountChooserButton_) {
            accountChooserButton_ = std::make_shared<TSAccountChooserButton>();
            accountChooserButton_->setAutoresizingMask(platform::AutoresizingFlexibleBottomMargin);
            accountChooserButton_->setBackgroundColor(platform::Color::clear());
            accountChooserButton_->addTarget(
                nullptr, kNanoComposeAccount, platform::ControlEventTouchUpInside);
            addSubview(accountChooserButton_);
        }
        const auto chosen = account();
        accountChooserButton_->setSelectedAccount(chosen);
        accountChooserButton_->setShowSpinny(showShareTargetFetchingProgress_);
        // Each visible button takes its width plus a gap of 10. With 300 to share, a close button
        // of 50 and a send button of 60 leave 170.
        float width = content.size.width;
        if (closeButton_ && !closeButton_->isHidden())
            width -= closeButton_->frame().size.width + 10;
        if (sendButton_ && !sendButton_->isHidden())
            width -= sendButton_->frame().size.width + 10;
        // The chooser can be tapped only when there is something to choose: several accounts, or
        // one account with several selected share targets. Otherwise it just shows the account.
        const bool choices = accounts_.size() > 1 || (chosen && chosen->selectedShareTargets().size() > 1);
        accountChooserButton_->setEnabled(choices);
        // Gives sizeToFit() the free width to start from; the clamp keeps it from going negative
        // when the buttons are wider than the content.
        accountChooserButton_->setFrame(Rect(0, 0, std::max(0.0f, width), 0));
        accountChooserButton_->sizeToFit();
        const Size size = accountChooserButton_->frame().size;
        // Centred on the whole view, not on the space between the buttons, and rounded to a whole
        // point: a chooser 121 wide in a view of 320 lands at 100 instead of 99.5.
        accountChooserButton_->setFrame(Rect(
            std::round((bounds().size.width - size.width) / 2), content.origin.y, size.width, size.height));
        accountChooserButton_->setHidden(false);
    });
}

void TSNanoComposeView::layoutTextView()
{
    const Rect content = contentFrame();
    if (!textView_) {
        textView_ = platform::TextView::create();
        textView_->setBackgroundColor(platform::Color::clear());
        textView_->setTextAlignment(platform::TextAlignment::Left);
        textView_->setFont(textFieldFont());
        textView_->setTextColor(TSColorPalette::textColor());
        textView_->setShowsHorizontalScrollIndicator(false);
        textView_->setAutocapitalizationType(platform::TextAutocapitalizationType::Sentences);
        textView_->setAutocorrectionType(platform::TextAutocorrectionType::Yes);
        // The delegate is handed over as a shared_ptr, which is why the view must already be owned
        // by one when this first runs.
        textView_->setDelegate(std::static_pointer_cast<platform::TextViewDelegate>(
            std::static_pointer_cast<TSNanoComposeView>(sharedFrom(this))));
        addSubview(textView_);
    }
    float top = content.origin.y;
    float bottom = content.maxY();
    if (!hideCustomHeader_)
        top += kNanoComposeRow;
    // The camera button at the left and the count at the right share one row, so it is taken off
    // once even when both are shown. With content from 4 to 190 and the header on, the text runs
    // from 48 to 146.
    if (!hideCameraButton_ || shouldShowCharacterCountLabel())
        bottom -= kNanoComposeRow;
    // In a view too short for its rows the bottom would end up above the top, so the height stops
    // at 0.
    textView_->setFrame(Rect(content.origin.x, top, content.size.width, std::max(0.0f, bottom - top)));
}

void TSNanoComposeView::layoutTextPlaceholderLabel()
{
    const bool empty = text().isEmpty();
    // Made only when the text is first found empty; a composer that opens with text may never need
    // it.
    if (empty && !placeholderLabel_) {
        placeholderLabel_ = std::make_shared<platform::Label>(Rect(0, 0, 300, 0));
        placeholderLabel_->setTextAlignment(platform::TextAlignment::Left);
        placeholderLabel_->setFont(textFieldFont());
        placeholderLabel_->setBackgroundColor(backgroundColor());
        placeholderLabel_->setTextColor(platform::Color::white(2.0f / 3.0f));
        // Goes behind the text view, whose clear background lets the placeholder show through.
        insertSubview(placeholderLabel_, 0);
    }
    if (!placeholderLabel_)
        return;
    // Text and position are brought up to date only while the placeholder is visible; the next
    // time the text is empty, both are worked out afresh.
    if (empty && textView_) {
        placeholderLabel_->setText(placeholderText());
        placeholderLabel_->sizeToFit();
        const Rect text = static_cast<const platform::View&>(*textView_).frame();
        // Moved 7 in from the text view's corner and cut to the width left. For a text view at
        // (10, 48) and 300 wide, the label sits at (17, 55) and is at most 293 wide.
        placeholderLabel_->setFrame(Rect(text.origin.x + 7, text.origin.y + 7,
            std::min(placeholderLabel_->frame().size.width, text.size.width - 7),
            placeholderLabel_->frame().size.height));
    }
    placeholderLabel_->setAlpha(empty ? 1 : 0);
}

void TSNanoComposeView::layoutCharacterCountLabel()
{
    const bool shown = shouldShowCharacterCountLabel();
    if (shown && !countLabel_) {
        countLabel_ = std::make_shared<platform::Label>();
        countLabel_->setAutoresizingMask(platform::AutoresizingFlexibleTopMargin);
        countLabel_->setTextAlignment(platform::TextAlignment::Right);
        countLabel_->setFont(socialFont(14, 3));
        countLabel_->setBackgroundColor(platform::Color::clear());
        countLabel_->setAdjustsFontSizeToFitWidth(true);
        countLabel_->setMinimumFontSize(8);
        countLabel_->setAlpha(0);
        addSubview(countLabel_);
    }
    // Still null if no service so far has needed a count, and then there is nothing to hide.
    if (!countLabel_)
        return;
    if (shown) {
        const std::int32_t remaining = charactersRemainingForReply(text());
        // The remainder goes below zero when the text is over the limit, and the count then turns
        // red.
        countLabel_->setTextColor(
            remaining < 0 ? platform::Color::rgb(1, 0, 0) : platform::Color::white(0.8f));
        countLabel_->setText(textForCharacterCountLabel());
        // Sized again each time because the number of digits changes; the frame is then worked out
        // from the right edge, so the count grows to the left.
        countLabel_->sizeToFit();
        const Rect content = contentFrame();
        const Size size = countLabel_->frame().size;
        countLabel_->setFrame(
            Rect(content.maxX() - size.width, content.maxY() - size.height, size.width, size.height));
    }
    countLabel_->setAlpha(shown ? 1 : 0);
}

// --- The text view and the buttons ------------------------------------------------------------------------

void TSNanoComposeView::textViewDidChange(platform::TextView&)
{
    // The text view's own frame is left alone, since it depends on the header, the camera button
    // and the service, and typing changes none of them.
    layoutCharacterCountLabel();
    layoutTextPlaceholderLabel();
    updateSendButtonEnabledState();
}

bool TSNanoComposeView::shouldChangeTextInRange(
    platform::TextView& textView, platform::Range range, const QString& replacement)
{
    const auto delegate = delegate_.lock();
    // Without a delegate every edit is allowed; with one, its answer decides.
    return !delegate || delegate->composeViewShouldChangeTextInRange(*this, textView, range, replacement);
}

void TSNanoComposeView::closeButtonTapped()
{
    // Holding the locked pointer keeps the delegate alive through the call, even if closing drops
    // its last other owner. The button is checked because it is passed by reference. The other tap
    // handlers work the same way.
    if (const auto delegate = delegate_.lock(); delegate && closeButton_)
        delegate->composeViewCloseButtonTapped(*this, *closeButton_);
}

void TSNanoComposeView::accountChooserButtonTapped()
{
    if (const auto delegate = delegate_.lock(); delegate && accountChooserButton_)
        delegate->composeViewAccountChooserButtonTapped(*this, *accountChooserButton_);
}

void TSNanoComposeView::sendButtonTapped()
{
    if (const auto delegate = delegate_.lock(); delegate && sendButton_)
        delegate->composeViewSendButtonTapped(*this, *sendButton_);
}

void TSNanoComposeView::attachmentButtonTapped()
{
    if (const auto delegate = delegate_.lock(); delegate && cameraButton_)
        delegate->composeViewAttachmentButtonTapped(*this, *cameraButton_);
}
