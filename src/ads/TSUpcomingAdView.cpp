/*
 * Shows the ad manager's next ad as text in a rounded card. The text is rebuilt when the view is
 * made, on each ready notification and when update is called, so the page count is the one read at
 * that moment and doesn't follow page turns by itself.
 */
#include "ads/TSUpcomingAdView.h"

#include "ads/TSAd.h"
#include "ads/TSAdManaging.h"

#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"

TSUpcomingAdView::TSUpcomingAdView()
    : label_(std::make_shared<platform::Label>())
{
    setBackgroundColor(platform::Color::white(0, 0.75f));
    layer()->setCornerRadius(6);
    label_->setFont(platform::Font::systemFont(12));
    label_->setTextColor(platform::Color::white(1));
    label_->setNumberOfLines(0);
    // The label covers most of the card, so it must take no touches for a tap to reach the
    // control.
    label_->setUserInteractionEnabled(false);
    addSubview(label_);
    // The block holds a bare pointer to this view, so its token is a member and lasts no longer
    // than the view.
    readyObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAdManagerNextAdDidBecomeReadyNotification, {},
        [this](const platform::Notification&) { update(); });
    update();
}

TSUpcomingAdView::~TSUpcomingAdView() = default;

std::shared_ptr<TSAd> TSUpcomingAdView::upcomingAd() const
{
    const auto manager = TSAdManaging::shared();
    return manager ? manager->nextAd() : nullptr;
}

void TSUpcomingAdView::setTouchUpInsideTarget(
    const std::shared_ptr<platform::Responder>& target, const platform::ControlAction& action)
{
    addTarget(target, action, platform::ControlEventTouchUpInside);
}

void TSUpcomingAdView::update()
{
    const auto ad = upcomingAd();
    const auto manager = TSAdManaging::shared();
    if (!ad) {
        label_->setText(QStringLiteral("No ad waiting"));
    } else {
        label_->setText(platform::format(QStringLiteral("Next ad: %@ (%@)\nafter %d more pages"),
            ad->identifier(), ad->type(), manager ? manager->contentPagesUntilNextAd() : 0));
    }
    setNeedsLayout();
}

void TSUpcomingAdView::layoutSubviews()
{
    platform::Control::layoutSubviews();
    // Leaves 8 points on each side: a card of 200 by 60 gives the label 184 by 44.
    label_->setFrame(bounds().insetBy(8, 8));
}
