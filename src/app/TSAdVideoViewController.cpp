/*
 * Times how long an ad's video stays up and sends that as one usage event when the close tap
 * comes. create() makes the controller its own delegate once a shared pointer exists; the first
 * appearance starts the clock, and the tap reports before it dismisses.
 */
#include "app/TSAdVideoViewController.h"

#include "ads/TSAd.h"
#include "platform/base/Clock.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<TSAdVideoViewController> TSAdVideoViewController::create(
    const platform::URL& contentURL, const std::shared_ptr<TSAd>& ad)
{
    auto controller = std::make_shared<TSAdVideoViewController>(contentURL, ad);
    controller->setDelegate(std::static_pointer_cast<TSWebVideoPlayerViewControllerDelegate>(controller));
    controller->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    return controller;
}

TSAdVideoViewController::TSAdVideoViewController(const platform::URL& contentURL, std::shared_ptr<TSAd> ad)
    : ad_(std::move(ad))
{
    setVideoUrl(contentURL);
}

TSAdVideoViewController::~TSAdVideoViewController() = default;

void TSAdVideoViewController::viewDidAppear(bool animated)
{
    TSWebVideoPlayerViewController::viewDidAppear(animated);
    // A negative value means not shown yet, so appearing again does not restart the time.
    if (shownAt_ < 0)
        shownAt_ = platform::Clock::currentNow();
}

void TSAdVideoViewController::videoPlayerDidTapClose(TSWebVideoPlayerViewController&)
{
    // Keeps the controller alive to the end of the call, as dismissing can drop the last other
    // reference.
    auto self = sharedFrom(this);
    reportPlayback();
    if (presentingViewController())
        dismissViewController(true);
}

void TSAdVideoViewController::reportPlayback()
{
    if (reported_)
        return;
    reported_ = true;
    // Closing before any appearance counts as 0; 12.6 seconds are sent as "13".
    const double seconds = shownAt_ < 0 ? 0 : std::max(0.0, platform::Clock::currentNow() - shownAt_);
    auto event = TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("adVideo"));
    event->setInteractionDataValue(ad_ ? ad_->identifier() : QString(), QStringLiteral("adId"));
    event->setInteractionDataValue(
        QString::number(static_cast<long long>(std::lround(seconds))), QStringLiteral("seconds"));
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}
