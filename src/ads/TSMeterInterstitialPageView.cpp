/*
 * Shows a column of centred texts and a sign-in button for the item that follows an interstitial
 * page. setPage() finds the partner's controller from that item's service name and keeps it;
 * updateTexts() fills the labels from the controller, the service catalogue and the localized
 * strings, then asks for layout. layoutSubviews() stacks whatever has content, so the texts decide
 * which rows exist. A tap on the button sends the partner's service identifier up the responder
 * chain.
 */
#include "ads/TSMeterInterstitialPageView.h"

#include "ads/TSMeteredServiceController.h"

#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/TSMeterInterstitialPage.h"
#include "model/TSItem.h"
#include "model/TSServiceCatalogue.h"
#include "platform/base/Format.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kInterstitialSignInTapped { "interstitialSignInTapped:" };

std::shared_ptr<platform::Label> makeLabel(
    std::shared_ptr<const platform::Font> font, const platform::Color& color)
{
    auto label = std::make_shared<platform::Label>();
    label->setFont(std::move(font));
    label->setTextColor(color);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

TSMeterInterstitialPageView::TSMeterInterstitialPageView()
    : titleLabel_(makeLabel(platform::Font::boldSystemFont(26), platform::Color::white(0.1f)))
    , meterLabel_(makeLabel(platform::Font::boldSystemFont(17), platform::Color::white(0.2f)))
    , messageLabel_(makeLabel(platform::Font::systemFont(16), platform::Color::white(0.35f)))
    , rule_(platform::View::create())
    , nextItemTitleLabel_(makeLabel(platform::Font::italicSystemFont(20), platform::Color::white(0.1f)))
    , signInButton_(std::make_shared<TSButton>())
    , flipHintLabel_(makeLabel(platform::Font::systemFont(14), platform::Color::white(0.55f)))
{
    setBackgroundColor(platform::Color::white(0.97f));
    rule_->setBackgroundColor(platform::Color::white(0.8f));
    signInButton_->setBackgroundColor(platform::Color::rgb(0.0f, 0.48f, 1.0f));
    signInButton_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
    signInButton_->layer()->setCornerRadius(4);
    // The button is given no target; the handler registered next under the same action constant is
    // what ties the tap to this view.
    signInButton_->addTarget(nullptr, kInterstitialSignInTapped, platform::ControlEventTouchUpInside);
    handle(kInterstitialSignInTapped, [this](platform::Control*) { signInButtonTapped(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>> { titleLabel_, meterLabel_,
             messageLabel_, rule_, nextItemTitleLabel_, signInButton_, flipHintLabel_ })
        addSubview(view);
    // No page is set yet, so this first pass gives an empty meter text, an empty item title and a
    // hidden button.
    updateTexts();
}

TSMeterInterstitialPageView::~TSMeterInterstitialPageView() = default;

void TSMeterInterstitialPageView::setPage(const std::shared_ptr<TSMeterInterstitialPage>& page)
{
    // A null page is allowed: it clears the controller as well, and the texts fall back to those
    // of a view without a partner.
    page_ = page;
    const auto item = page ? page->nextItem() : nullptr;
    // Asked of the installed catalogue: showing a page must not make (and install) the service manager.
    const auto manager = std::dynamic_pointer_cast<TSServiceManager>(TSServiceCatalogue::shared());
    // The controller is looked up only here. updateTexts() works with the one kept, so a partner
    // that becomes available later is picked up by the next setPage().
    subscriptionController_ = manager && item && !item->contentServiceName().isEmpty()
        ? manager->subscriptionServiceControllerWithId(item->contentServiceName())
        : nullptr;
    updateTexts();
}

void TSMeterInterstitialPageView::updateTexts()
{
    const auto strings = TSStringManager::defaultManager();
    const auto catalogue = TSServiceCatalogue::shared();
    // The service is looked up again on each call, so a changed display name shows without setting
    // the page again.
    const auto service = catalogue && subscriptionController_ ? std::dynamic_pointer_cast<TSService>(
                             catalogue->serviceWithId(subscriptionController_->serviceIdentifier()))
                                                              : nullptr;
    // The display name is preferred, then the bare service identifier, then an empty string when
    // there is no controller.
    const QString partner = service ? service->displayName()
        : subscriptionController_   ? subscriptionController_->serviceIdentifier()
                                    : QString();
    titleLabel_->setText(
        platform::format(strings->locStringForKey(QStringLiteral("METER_INTERSTITIAL_TITLE")), partner));
    meterLabel_->setText(subscriptionController_ ? subscriptionController_->meterMessage() : QString());
    messageLabel_->setText(strings->locStringForKey(QStringLiteral("METER_INTERSTITIAL_MESSAGE")));
    const auto item = page_ ? page_->nextItem() : nullptr;
    nextItemTitleLabel_->setText(item ? item->title() : QString());
    // Only a metered controller has a button title of its own; for another kind, or none, the cast
    // gives null and the localized title is used.
    const auto metered = std::dynamic_pointer_cast<TSMeteredServiceController>(subscriptionController_);
    signInButton_->setTitle(
        metered ? metered->signInButtonTitle() : strings->locStringForKey(QStringLiteral("LOGIN_BUTTON")));
    // A reader signed in to the partner has nothing to sign in to.
    signInButton_->setHidden(!subscriptionController_ || subscriptionController_->isAuthenticated());
    flipHintLabel_->setText(strings->locStringForKey(QStringLiteral("METER_INTERSTITIAL_FLIP_HINT")));
    setNeedsLayout();
}

void TSMeterInterstitialPageView::signInButtonTapped()
{
    if (!subscriptionController_ || subscriptionController_->serviceIdentifier().isEmpty())
        return;
    ts_onResponderChain(this, kTSPresentAccountSetupForAction, subscriptionController_->serviceIdentifier(),
        std::function<void()>());
}

void TSMeterInterstitialPageView::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Size size = bounds().size;
    // A view 320 wide leaves 320 - 48 = 272 for the column, and one 1024 wide is held to 440. The
    // outer max keeps the width from going negative when the view is narrower than its two
    // paddings.
    const float width = std::max(0.0f, std::min(kColumnWidth, size.width - 2 * kPadding));
    const float x = (size.width - width) / 2;
    // The height is in effect unlimited, so each label reports what its wrapped text needs at the
    // column's width.
    const platform::Size fit(width, 1e6f);
    struct Row {
        platform::View* view;
        float height;
        float gapAfter;
    };
    std::vector<Row> rows;
    // An empty label takes neither height nor gap. Its frame is cleared because it may still have
    // the one from an earlier pass, when it had text.
    const auto addLabel = [&](platform::Label& label, float gap) {
        if (!label.text().isEmpty())
            rows.push_back({ &label, label.sizeThatFits(fit).height, gap });
        else
            label.setFrame(platform::Rect());
    };
    addLabel(*titleLabel_, kPadding / 2);
    addLabel(*meterLabel_, kPadding / 2);
    addLabel(*messageLabel_, kPadding);
    rows.push_back({ rule_.get(), 1, kPadding });
    addLabel(*nextItemTitleLabel_, kPadding * 1.5f);
    if (!signInButton_->isHidden())
        rows.push_back({ signInButton_.get(), kButtonHeight, kPadding });
    addLabel(*flipHintLabel_, 0);
    float total = 0;
    for (const auto& row : rows)
        total += row.height + row.gapAfter;
    // Centred while it fits: a total of 400 in a height of 600 starts at 100. A total of 580 would
    // start at 10, so the padding of 24 is used instead and the title keeps its top margin.
    float y = std::max(kPadding, (size.height - total) / 2);
    for (const auto& row : rows) {
        float rowWidth = width;
        if (row.view == signInButton_.get())
            rowWidth = std::min(width, 220.0f);
        else if (row.view == rule_.get())
            rowWidth = std::min(width, 120.0f);
        // Narrower rows are centred within the column: in a column 440 wide the button is 220 wide
        // and starts 110 in, the rule 120 wide and 160 in.
        row.view->setFrame(platform::Rect(x + (width - rowWidth) / 2, y, rowWidth, row.height));
        y += row.height + row.gapAfter;
    }
}
