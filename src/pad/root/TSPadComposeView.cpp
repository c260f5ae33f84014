/*
 * Lays out the compose panel and turns its buttons into questions to a weakly held delegate, which
 * decides about lost text, sending, the default account and the default text. The panel itself
 * neither sends nor removes itself. Its type should be set before it is told it will show, since
 * the heading is taken from the type at that moment. Starting to edit then fills in the default
 * text and takes the keyboard focus. While the sending state is on, further sends are dropped.
 */
#include "pad/root/TSPadComposeView.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "ui/TSActivityIndicatorView.h"
#include "ui/TSButton.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kCancelTapped { "cancelButtonTapped:" };
constexpr platform::ControlAction kSendTapped { "sendButtonTapped:" };
constexpr float kPadding = 14;
constexpr float kBarHeight = 44;

QString headingForType(std::int32_t type)
{
    // Any type other than a reply or a share with comment gets the post title, so a new request
    // type needs its own case to be headed differently.
    switch (type) {
    case TSSocialRequestTypeReply:
        return TSLocalizedStringForKey(QStringLiteral("COMPOSE_REPLY_TITLE"));
    case TSSocialRequestTypeShareWithComment:
        return TSLocalizedStringForKey(QStringLiteral("COMPOSE_SHARE_TITLE"));
    default:
        return TSLocalizedStringForKey(QStringLiteral("COMPOSE_POST_TITLE"));
    }
}

} // namespace

TSPadComposeView::TSPadComposeView(const platform::Rect& frame)
    : TSView(frame)
    , headingLabel_(std::make_shared<platform::Label>())
    , textView_(platform::TextView::create())
    , cancelButton_(TSButton::buttonWithTitle(TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON"))))
    , sendButton_(TSButton::buttonWithTitle(TSLocalizedStringForKey(QStringLiteral("SEND_BUTTON"))))
    , spinner_(std::make_shared<TSActivityIndicatorView>())
{
    setBackgroundColor(TSColorPalette::socialBoxBackgroundColor());
    headingLabel_->setFont(platform::Font::boldSystemFont(17));
    headingLabel_->setTextAlignment(platform::TextAlignment::Center);
    textView_->setFont(platform::Font::systemFont(17));
    textView_->setBackgroundColor(platform::Color::white(1));
    // The buttons send up the chain; the panel answers before anything above it.
    handle(kCancelTapped, [this](platform::Control*) { cancelButtonTapped(); });
    handle(kSendTapped, [this](platform::Control*) { sendButtonTapped(); });
    cancelButton_->addTarget(nullptr, kCancelTapped, platform::ControlEventTouchUpInside);
    sendButton_->addTarget(nullptr, kSendTapped, platform::ControlEventTouchUpInside);
    cancelButton_->setTitleColor(platform::Color::white(0.3f), platform::ControlStateNormal);
    sendButton_->setTitleColor(platform::Color::rgb(0.0f, 0.45f, 0.9f), platform::ControlStateNormal);
    sendButton_->setTitleColor(platform::Color::white(0.6f), platform::ControlStateDisabled);
    spinner_->setHidesWhenStopped(true);
    addSubview(headingLabel_);
    addSubview(textView_);
    addSubview(cancelButton_);
    addSubview(sendButton_);
    addSubview(spinner_);
}

TSPadComposeView::~TSPadComposeView() = default;

std::shared_ptr<TSAccount> TSPadComposeView::account() const
{
    // The delegate's first non-null account is kept for later calls. While it answers null, or is
    // gone, every call asks again.
    if (!account_)
        if (auto delegate = delegate_.lock())
            account_ = delegate->defaultAccountForComposeView(const_cast<TSPadComposeView&>(*this));
    return account_;
}

QString TSPadComposeView::text() const
{
    return textView_->text();
}

void TSPadComposeView::setText(const QString& text)
{
    textView_->setText(text);
}

void TSPadComposeView::setShowsSendingSpinny(bool shows)
{
    // The flag is what sendButtonTapped checks; the disabled button only shows the state. Both
    // must change together, or the panel would look ready yet ignore sends.
    showsSendingSpinny_ = shows;
    if (shows)
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
    sendButton_->setEnabled(!shows);
    setNeedsLayout();
}

bool TSPadComposeView::isEditing() const
{
    return textView_->isFirstResponder();
}

void TSPadComposeView::beginEditing()
{
    if (!filledDefaultText_) {
        // Set before the delegate is asked, and even when there is no delegate or text is already
        // present. The default gets one chance, so text the person later clears is not filled in
        // again on the next focus.
        filledDefaultText_ = true;
        if (auto delegate = delegate_.lock())
            if (text().isEmpty())
                setText(delegate->defaultTextForComposeView(*this, account()));
    }
    textView_->becomeFirstResponder();
}

void TSPadComposeView::endEditing()
{
    textView_->resignFirstResponder();
}

void TSPadComposeView::willShow()
{
    headingLabel_->setText(headingForType(type_));
    setNeedsLayout();
}

void TSPadComposeView::willHide()
{
}

void TSPadComposeView::cancelButtonTapped()
{
    auto delegate = delegate_.lock();
    // With no delegate, or nothing to confirm, cancelling just gives up the focus; otherwise the
    // focus stays and the delegate takes over.
    if (delegate && delegate->shouldShowDismissAlertForComposeView(*this))
        delegate->showDismissAlertForComposeView(*this);
    else
        endEditing();
}

void TSPadComposeView::sendButtonTapped()
{
    if (showsSendingSpinny_)
        return;
    if (auto delegate = delegate_.lock())
        delegate->sendButtonTappedInComposeView(*this);
}

void TSPadComposeView::layoutSubviews()
{
    TSView::layoutSubviews();
    const auto size = bounds().size;
    // Both buttons must be sized before their frames are read, because the heading and spinner
    // positions derive from these widths.
    cancelButton_->sizeToFit();
    sendButton_->sizeToFit();
    const auto cancel = cancelButton_->frame().size;
    const auto send = sendButton_->frame().size;
    cancelButton_->setFrame(
        platform::Rect(kPadding, (kBarHeight - cancel.height) / 2, cancel.width, cancel.height));
    sendButton_->setFrame(platform::Rect(
        size.width - kPadding - send.width, (kBarHeight - send.height) / 2, send.width, send.height));
    // The cancel button's width is reserved on both sides, which keeps the heading centred in the
    // panel: with width 620 and a 60 wide button, headingX is 88 and the heading is 444 wide.
    const float headingX = kPadding * 2 + cancel.width;
    headingLabel_->setFrame(
        platform::Rect(headingX, 0, std::max(0.0f, size.width - 2 * headingX), kBarHeight));
    // The 28 is the spinner's 20 plus a gap of 8 before the send button.
    spinner_->setFrame(
        platform::Rect(size.width - kPadding - send.width - 28, (kBarHeight - 20) / 2, 20, 20));
    // A 620 × 320 panel gives the text 592 × 262; the clamps keep a very small panel from
    // producing negative sizes.
    textView_->setFrame(platform::Rect(kPadding, kBarHeight, std::max(0.0f, size.width - 2 * kPadding),
        std::max(0.0f, size.height - kBarHeight - kPadding)));
}
