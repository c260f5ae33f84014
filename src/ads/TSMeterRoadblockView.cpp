/*
 * Lays a nearly opaque white sheet with a centred card over its bounds; the card has a title, a
 * message and a sign-in button. The partner is known by a service identifier, by a controller
 * handed in, or both, and setting either refreshes the texts. updateTexts() asks
 * subscriptionController() for the partner each time and then requests layout, since the card's
 * height follows from the texts. A tap sends the identifier up the responder chain.
 */
#include "ads/TSMeterRoadblockView.h"

#include "ads/TSMeteredServiceController.h"

#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "model/TSServiceCatalogue.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>

namespace {
constexpr platform::ControlAction kRoadblockSignInTapped { "roadblockSignInTapped:" };
} // namespace

TSMeterRoadblockView::TSMeterRoadblockView()
    : card_(platform::View::create())
    , titleLabel_(std::make_shared<platform::Label>())
    , messageLabel_(std::make_shared<platform::Label>())
    , signInButton_(std::make_shared<TSButton>())
{
    // Only the background colour is translucent, at 0.85, so the article shows faintly around the
    // card while the card itself stays solid.
    setBackgroundColor(platform::Color::white(1, 0.85f));
    card_->setBackgroundColor(platform::Color::white(1));
    card_->layer()->setCornerRadius(6);
    card_->layer()->setBorderWidth(1);
    card_->layer()->setBorderColor(platform::Color::white(0.85f));
    titleLabel_->setFont(platform::Font::boldSystemFont(20));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    messageLabel_->setFont(platform::Font::systemFont(15));
    messageLabel_->setTextColor(platform::Color::white(0.3f));
    messageLabel_->setTextAlignment(platform::TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    signInButton_->setBackgroundColor(platform::Color::rgb(0.0f, 0.48f, 1.0f));
    signInButton_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
    signInButton_->layer()->setCornerRadius(4);
    signInButton_->addTarget(nullptr, kRoadblockSignInTapped, platform::ControlEventTouchUpInside);
    handle(kRoadblockSignInTapped, [this](platform::Control*) { signInButtonTapped(); });
    card_->addSubview(titleLabel_);
    card_->addSubview(messageLabel_);
    card_->addSubview(signInButton_);
    addSubview(card_);
    updateTexts();
}

TSMeterRoadblockView::~TSMeterRoadblockView() = default;

void TSMeterRoadblockView::setSubscriptionServiceIdentifier(const QString& identifier)
{
    // An unchanged identifier costs no text update or layout. When only the meter has changed,
    // updateTexts() has to be called directly.
    if (identifier == subscriptionServiceIdentifier_)
        return;
    subscriptionServiceIdentifier_ = identifier;
    updateTexts();
}

void TSMeterRoadblockView::setSubscriptionController(
    const std::shared_ptr<TSSubscriptionServiceController>& controller)
{
    // Stored without comparing, so handing in the same controller again still refreshes the texts.
    // Null drops the one given and returns the view to the lookup by identifier.
    subscriptionController_ = controller;
    updateTexts();
}

std::shared_ptr<TSSubscriptionServiceController> TSMeterRoadblockView::subscriptionController() const
{
    // The controller handed in wins even when the identifier names another partner. The one looked
    // up below is not kept, so a catalogue installed later is found at the next call.
    if (subscriptionController_)
        return subscriptionController_;
    // Asked of the installed catalogue: a layout pass must not make (and install) the service manager.
    const auto manager = std::dynamic_pointer_cast<TSServiceManager>(TSServiceCatalogue::shared());
    return manager && !subscriptionServiceIdentifier_.isEmpty()
        ? manager->subscriptionServiceControllerWithId(subscriptionServiceIdentifier_)
        : nullptr;
}

void TSMeterRoadblockView::updateTexts()
{
    const auto strings = TSStringManager::defaultManager();
    titleLabel_->setText(strings->locStringForKey(QStringLiteral("ROADBLOCK_TITLE")));
    const auto controller = subscriptionController();
    const auto metered = std::dynamic_pointer_cast<TSMeteredServiceController>(controller);
    const QString meter = controller ? controller->meterMessage() : QString();
    // The meter text is empty when there is no controller or it has nothing to report; the general
    // message then stands alone, without a leading space.
    messageLabel_->setText(meter.isEmpty()
            ? strings->locStringForKey(QStringLiteral("ROADBLOCK_MESSAGE"))
            : meter + QStringLiteral(" ") + strings->locStringForKey(QStringLiteral("ROADBLOCK_MESSAGE")));
    signInButton_->setTitle(
        metered ? metered->signInButtonTitle() : strings->locStringForKey(QStringLiteral("LOGIN_BUTTON")));
    setNeedsLayout();
}

void TSMeterRoadblockView::signInButtonTapped()
{
    // The tap goes by the identifier, not by the controller, so a view given only a controller
    // needs setSubscriptionServiceIdentifier() as well before a tap sends anything.
    if (subscriptionServiceIdentifier_.isEmpty())
        return;
    ts_onResponderChain(
        this, kTSPresentAccountSetupForAction, subscriptionServiceIdentifier_, std::function<void()>());
}

void TSMeterRoadblockView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Size size = bounds().size;
    // A view 768 wide gets the full card of 320 with 280 for text; one 300 wide gets a card of 260
    // with 220 for text. Both widths stop at zero.
    const float width = std::min(kCardWidth, std::max(0.0f, size.width - 2 * kPadding));
    const float textWidth = std::max(0.0f, width - 2 * kPadding);
    const platform::Size fit(textWidth, 1e6f);
    const float titleHeight = titleLabel_->sizeThatFits(fit).height;
    const float messageHeight = messageLabel_->sizeThatFits(fit).height;
    // Positions are in the card's own coordinates and y gathers its height. With a title 24 high
    // and a message 54 high, the message starts at 54, the button at 128, and the card ends up 188
    // high.
    float y = kPadding;
    titleLabel_->setFrame(platform::Rect(kPadding, y, textWidth, titleHeight));
    y += titleHeight + kPadding / 2;
    messageLabel_->setFrame(platform::Rect(kPadding, y, textWidth, messageHeight));
    y += messageHeight + kPadding;
    signInButton_->setFrame(platform::Rect(kPadding, y, textWidth, kButtonHeight));
    y += kButtonHeight + kPadding;
    // Set last, because the height is known only once the rows are stacked. In a view 600 high, a
    // card of 188 starts at 206.
    card_->setFrame(platform::Rect((size.width - width) / 2, (size.height - y) / 2, width, y));
}
