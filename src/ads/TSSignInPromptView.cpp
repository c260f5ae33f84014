/*
 * Builds the prompt's words, colours and optional link from the partner's entry in the service
 * catalogue. Setting the partner, the style or the text context runs updateContents, which
 * refreshes all of it and asks for layout; nothing here watches the catalogue, so the contents are
 * those of the last such call. sizeThatFits and layoutSubviews measure the message at the same
 * width, so the height reported is the height used. Taps pass through the view's own action
 * handlers to the weakly held delegate.
 */
#include "ads/TSSignInPromptView.h"

#include "foundation/TSStringManager.h"
#include "model/TSServiceCatalogue.h"
#include "notifications/TSLinkAllowList.h"
#include "platform/base/Format.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "user/TSService.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kSignInPromptSignInTapped { "signInPromptSignInTapped:" };
constexpr platform::ControlAction kSignInPromptSubscribeTapped { "signInPromptSubscribeTapped:" };

// Null for an empty identifier, a missing catalogue, or an entry that is absent or no TSService;
// updateContents then falls back to general words.
std::shared_ptr<TSService> signInPromptService(const QString& identifier)
{
    const auto catalogue = TSServiceCatalogue::shared();
    return catalogue && !identifier.isEmpty()
        ? std::dynamic_pointer_cast<TSService>(catalogue->serviceWithId(identifier))
        : nullptr;
}

} // namespace

TSSignInPromptView::TSSignInPromptView(const platform::Rect& frame)
    : TSView(frame)
    , messageLabel_(std::make_shared<platform::Label>())
    , signInButton_(std::make_shared<TSButton>())
{
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setFont(platform::Font::systemFont(14));
    signInButton_->layer()->setCornerRadius(4);
    // No target is named, as the constructor has no shared pointer to this view to give; the
    // handlers registered below answer the action.
    signInButton_->addTarget(nullptr, kSignInPromptSignInTapped, platform::ControlEventTouchUpInside);
    handle(kSignInPromptSignInTapped, [this](platform::Control*) { signInButtonTapped(); });
    handle(kSignInPromptSubscribeTapped, [this](platform::Control*) { subscribeButtonTapped(); });
    addSubview(messageLabel_);
    addSubview(signInButton_);
    // Comes last because it fills the label and button, and gives the prompt usable words before a
    // partner is set.
    updateContents();
}

TSSignInPromptView::~TSSignInPromptView() = default;

void TSSignInPromptView::setSubscriptionServiceIdentifier(const QString& identifier)
{
    subscriptionServiceIdentifier_ = identifier;
    updateContents();
}

void TSSignInPromptView::setStyle(std::int32_t style)
{
    style_ = style;
    updateContents();
}

void TSSignInPromptView::setTextContext(std::int32_t context)
{
    textContext_ = context;
    updateContents();
}

void TSSignInPromptView::setInsets(const platform::EdgeInsets& insets)
{
    // Insets change the geometry alone, so the contents aren't rebuilt. They also change what
    // sizeThatFits returns, so an owner that sizes the prompt has to do so again.
    insets_ = insets;
    setNeedsLayout();
}

void TSSignInPromptView::updateContents()
{
    const auto strings = TSStringManager::defaultManager();
    const auto service = signInPromptService(subscriptionServiceIdentifier_);
    const QString partner = service ? service->displayName() : QString();
    const QString format
        = strings->locStringForKey(textContext_ == 1 ? QStringLiteral("SIGN_IN_PROMPT_SECTION_TEXT")
                                                     : QStringLiteral("SIGN_IN_PROMPT_TEXT"));
    messageLabel_->setText(
        platform::format(format, partner.isEmpty() ? QStringLiteral("this publisher") : partner));
    const QString title = service
        ? service->serviceInfo().value(QStringLiteral("callToActionSignInButtonTitle")).toString()
        : QString();
    // The partner's own button title comes first; the localized one is used when there is no
    // service or its title is empty.
    signInButton_->setTitle(
        title.isEmpty() ? strings->locStringForKey(QStringLiteral("LOGIN_BUTTON")) : title);
    const bool filled = style_ == 2;
    const platform::Color blue = platform::Color::rgb(0.0f, 0.48f, 1.0f);
    signInButton_->setBackgroundColor(filled ? blue : platform::Color::clear());
    signInButton_->setTitleColor(filled ? platform::Color::white(1) : blue, platform::ControlStateNormal);
    signInButton_->layer()->setBorderWidth(filled ? 0 : 1);
    signInButton_->layer()->setBorderColor(blue);
    messageLabel_->setTextColor(platform::Color::white(filled ? 0.25f : 0.4f));

    // The partner's subscription page, when it names one on the web; nothing else is offered.
    const platform::URL url(
        service ? service->serviceInfo().value(QStringLiteral("subscriptionURL")).toString() : QString());
    // An address that isn't a web one is stored as an empty URL, and that empty value alone
    // decides below whether the link exists.
    subscribeURL_ = TSLinkAllowList::isWebURL(url) ? url : platform::URL();
    // The button follows the address when the partner changes: made when one appears, removed and
    // released when it goes, kept when both partners have one. Sizing and layout test the pointer,
    // so it must be null whenever there is no link.
    if (!subscribeURL_.absoluteString().isEmpty() && !subscribeButton_) {
        subscribeButton_ = std::make_shared<TSButton>();
        subscribeButton_->setTitleColor(blue, platform::ControlStateNormal);
        subscribeButton_->addTarget(
            nullptr, kSignInPromptSubscribeTapped, platform::ControlEventTouchUpInside);
        addSubview(subscribeButton_);
    } else if (subscribeURL_.absoluteString().isEmpty() && subscribeButton_) {
        subscribeButton_->removeFromSuperview();
        subscribeButton_.reset();
    }
    if (subscribeButton_)
        subscribeButton_->setTitle(strings->locStringForKey(QStringLiteral("SIGN_IN_PROMPT_SUBSCRIBE")));
    setNeedsLayout();
}

void TSSignInPromptView::signInButtonTapped()
{
    const auto delegate = delegate_.lock();
    if (!delegate)
        return;
    // Holds the view until the delegate returns, since the call may remove the prompt from its
    // owner.
    auto self = sharedFrom(this);
    delegate->signInPromptViewDidTapSignInButton(*this, *signInButton_);
}

void TSSignInPromptView::subscribeButtonTapped()
{
    const auto delegate = delegate_.lock();
    // The method is public and can be called with no link showing, so an empty address is stopped
    // here.
    if (!delegate || subscribeURL_.absoluteString().isEmpty())
        return;
    auto self = sharedFrom(this);
    delegate->signInPromptViewDidTapURL(*this, subscribeURL_);
}

float TSSignInPromptView::textWidthForWidth(float width) const
{
    // What is left beside the sign-in button: 600 wide with side insets of 20 gives 600 - 40 - 110
    // - 12 = 438. At 150 the sum is -12 and the result is 0.
    return std::max(0.0f, width - insets_.left - insets_.right - kButtonWidth - kGap);
}

platform::Size TSSignInPromptView::sizeThatFits(platform::Size size) const
{
    // The huge height leaves the message free to wrap onto as many lines as it needs.
    const float textHeight
        = messageLabel_->sizeThatFits(platform::Size(textWidthForWidth(size.width), 1e6f)).height;
    const float linkHeight = subscribeButton_ ? kButtonHeight : 0;
    // The button sets the least height. With top and bottom insets of 10, a text of 17 and no link
    // gives 34 + 20 = 54; a text of 51 with the link gives 85 + 20 = 105.
    const float content = std::max(textHeight + linkHeight, kButtonHeight);
    return platform::Size(size.width, content + insets_.top + insets_.bottom);
}

void TSSignInPromptView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Size size = bounds().size;
    const float textWidth = textWidthForWidth(size.width);
    const float textHeight = messageLabel_->sizeThatFits(platform::Size(textWidth, 1e6f)).height;
    messageLabel_->setFrame(platform::Rect(insets_.left, insets_.top, textWidth, textHeight));
    if (subscribeButton_) {
        // Fitted first so its natural width can be read back, then limited to the text column to
        // stay clear of the sign-in button.
        subscribeButton_->sizeToFit();
        subscribeButton_->setFrame(platform::Rect(insets_.left, insets_.top + textHeight,
            std::min(textWidth, subscribeButton_->frame().size.width), kButtonHeight));
    }
    signInButton_->setFrame(
        platform::Rect(size.width - insets_.right - kButtonWidth, insets_.top, kButtonWidth, kButtonHeight));
}
