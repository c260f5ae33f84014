/*
 * Queues in-app banners, shows them one at a time in the parent view, and turns an arriving push
 * into either an opened address or a banner. The show variants all end in showNotification, which
 * queues the banner and calls tryShowPendingNotification; that hands the front of the queue to
 * present, and a timer or a tap later leads to dismiss, which schedules the next try. While
 * presented_ is set a banner counts as being on screen and no other may start. The parent view and
 * the delegate are held weakly, so both are looked up again at each use.
 */
#include "notifications/TSNotificationPresentationManager.h"

#include "notifications/TSLinkAllowList.h"
#include "notifications/TSNotificationBannerView.h"
#include "notifications/TSNotificationPresentationManagerDelegate.h"

#include "layout/text/FontUtility.h"
#include "platform/base/Clock.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/ui/View.h"

using platform::Value;

namespace {
using TSNotificationPresentationManagerSlot = std::shared_ptr<TSNotificationPresentationManager>;

// Looks at the alert inside aps before the one at the top of the payload, and accepts a plain
// string or a dictionary with a string body: { "aps": { "alert": { "body": "Hi" } } } gives "Hi".
// An empty string inside aps is returned as it is, without trying the top one. With neither form
// the result is a null string, which the caller takes as nothing to show.
QString notificationPushAlertText(const Value& payload)
{
    const Value aps = payload.value(QStringLiteral("aps"));
    for (const Value& alert :
        { aps.value(QStringLiteral("alert")), payload.value(QStringLiteral("alert")) }) {
        if (alert.isString())
            return alert.toString();
        if (alert.isDictionary() && alert.value(QStringLiteral("body")).isString())
            return alert.value(QStringLiteral("body")).toString();
    }
    return QString();
}
} // namespace

TSNotificationPresentationManager::TSNotificationPresentationManager() = default;

TSNotificationPresentationManager::~TSNotificationPresentationManager()
{
    // The banner sits in the parent view, which can outlive the manager, so it has to be taken out
    // here.
    if (bannerView_)
        bannerView_->removeFromSuperview();
}

std::shared_ptr<TSNotificationPresentationManager> TSNotificationPresentationManager::sharedManager()
{
    return platform::installedSlot<TSNotificationPresentationManagerSlot>().getOrInstall(
        [] { return std::make_shared<TSNotificationPresentationManager>(); });
}

void TSNotificationPresentationManager::setSharedManager(
    std::shared_ptr<TSNotificationPresentationManager> manager)
{
    platform::installedSlot<TSNotificationPresentationManagerSlot>().set(std::move(manager));
}

std::shared_ptr<const platform::Font> TSNotificationPresentationManager::defaultFont()
{
    return defaultFontOfSize(platform::DeviceInfo::current()->isPhone() ? 14 : 16, 2);
}

platform::URL TSNotificationPresentationManager::contentGuideNotificationsURL()
{
    return platform::URL(QStringLiteral("tessary://showContentGuide?selectionPath=notifications"));
}

// --- Queue -------------------------------------------------------------------------------------------------

bool TSNotificationPresentationManager::showNotification(Notification notification)
{
    TS_ASSERT_MAIN_THREAD();
    // An empty identifier is not compared at all, so two banners without one can both wait in the
    // queue.
    if (!notification.identifier.isEmpty()) {
        if (presented_ && presented_->identifier == notification.identifier)
            return false;
        for (const auto& queued : queue_)
            if (queued.identifier == notification.identifier)
                return false;
    }
    // Zero or less stands for the default: -1 becomes 5 seconds, while 0.5 is kept.
    if (notification.duration <= 0)
        notification.duration = kDefaultDuration;
    queue_.push_back(std::move(notification));
    // The banner may come up within this call or stay queued; the true returned below means
    // accepted, not visible.
    tryShowPendingNotification();
    return true;
}

// Such a banner has no image and an empty tap block, so a tap merely closes it.
bool TSNotificationPresentationManager::showNotificationWithText(
    const QString& text, const QString& identifier, double duration)
{
    return showNotificationWithText(text, nullptr, identifier, duration, {});
}

bool TSNotificationPresentationManager::showNotificationWithText(const QString& text,
    const std::shared_ptr<platform::Image>& image, const QString& identifier, TapBlock tapBlock)
{
    return showNotificationWithText(text, image, identifier, kDefaultDuration, std::move(tapBlock));
}

bool TSNotificationPresentationManager::showNotificationWithText(const QString& text,
    const std::shared_ptr<platform::Image>& image, const QString& identifier, double duration,
    TapBlock tapBlock)
{
    return showNotificationWithAttributedString(
        text, QString(), image, false, identifier, duration, std::move(tapBlock));
}

bool TSNotificationPresentationManager::showNotificationWithAttributedString(const QString& text,
    const QString& detailText, const std::shared_ptr<platform::Image>& image, bool shouldShowFullBleedImage,
    const QString& identifier, double duration, TapBlock tapBlock)
{
    Notification notification;
    notification.text = text;
    notification.detailText = detailText;
    notification.image = image;
    // Full bleed makes sense only with an image, so the flag is dropped when there is none.
    notification.shouldShowFullBleedImage = shouldShowFullBleedImage && image;
    notification.identifier = identifier;
    notification.duration = duration;
    notification.tapBlock = std::move(tapBlock);
    return showNotification(std::move(notification));
}

QStringList TSNotificationPresentationManager::queuedIdentifiers() const
{
    QStringList identifiers;
    for (const auto& queued : queue_)
        identifiers.append(queued.identifier);
    return identifiers;
}

// An empty identifier here matches the banners that were queued without one, so it removes all of
// those together.
void TSNotificationPresentationManager::cancelNotificationWithIdentifier(const QString& identifier)
{
    TS_ASSERT_MAIN_THREAD();
    std::erase_if(
        queue_, [&identifier](const Notification& queued) { return queued.identifier == identifier; });
    if (presented_ && presented_->identifier == identifier)
        dismiss();
}

void TSNotificationPresentationManager::truncatePresentedNotificationDurationWithIdentifier(
    const QString& identifier, double duration)
{
    TS_ASSERT_MAIN_THREAD();
    if (!presented_ || presented_->identifier != identifier)
        return;
    // The time left can shrink but not grow. With 3 seconds left, a duration of 1 restarts the
    // dismissal at 1 second, while a duration of 4 changes nothing.
    if (presentedTimeRemaining() > duration)
        scheduleDismissal(std::max(0.0, duration));
}

// presentedUntil_ keeps its old value after a banner closes, so presented_ decides whether it
// means anything.
double TSNotificationPresentationManager::presentedTimeRemaining() const
{
    return presented_ ? std::max(0.0, presentedUntil_ - platform::Clock::currentNow()) : 0.0;
}

void TSNotificationPresentationManager::tryShowPendingNotification()
{
    TS_ASSERT_MAIN_THREAD();
    if (queue_.empty()) {
        if (!presented_ && bannerView_) {
            bannerView_->removeFromSuperview();
            bannerView_.reset();
        }
        return;
    }
    const auto parent = parentView();
    const auto root = delegate();
    // A refusal leaves the banner at the front of the queue. Nothing here polls for the condition
    // to change; the next call to this method tries again.
    if (presented_ || !parent || (root && !root->canShowNotifications()))
        return;
    auto next = std::make_unique<Notification>(std::move(queue_.front()));
    queue_.pop_front();
    present(std::move(next));
}

void TSNotificationPresentationManager::tryShowPendingNotificationAfterShortDelay()
{
    const std::weak_ptr<TSNotificationPresentationManager> weak = weakFrom(this);
    // The timer holds the manager weakly, so a waiting timer doesn't keep it alive.
    pendingTimer_ = platform::RunLoop::main().scheduleTimer(kShortDelay, false, [weak] {
        if (const auto self = weak.lock())
            self->tryShowPendingNotification();
    });
}

// The caller must have checked that there is a parent view and that no banner is presented, as
// tryShowPendingNotification does; the parent is used here without a null check.
void TSNotificationPresentationManager::present(std::unique_ptr<Notification> notification)
{
    const auto parent = parentView();
    if (bannerView_)
        bannerView_->removeFromSuperview();
    bannerView_ = std::make_shared<TSNotificationBannerView>();
    bannerView_->setNotification(notification->text, notification->detailText, notification->image,
        notification->shouldShowFullBleedImage);
    const std::weak_ptr<TSNotificationPresentationManager> weak = weakFrom(this);
    // The manager owns the banner and the banner owns this block, so a strong pointer here would
    // form a cycle that frees neither.
    bannerView_->setTapBlock([weak] {
        if (const auto self = weak.lock())
            self->didTapPresentedNotification();
    });
    const platform::Rect shown = TSNotificationBannerView::frameInParentBounds(parent->bounds());
    platform::Rect hidden = shown;
    // The banner starts just above the parent's top edge and slides down: one 60 points high
    // starts at y -60.
    hidden.origin.y = -shown.size.height;
    bannerView_->setFrame(hidden);
    parent->addSubview(bannerView_);
    auto banner = bannerView_;
    platform::View::animate(kAnimationDuration, [banner, shown] { banner->setFrame(shown); });
    // From here the banner counts as shown. The duration is read through presented_ because the
    // argument has been moved from, and its time includes the slide in: of 5 seconds, the first
    // 0.3 are animation.
    presented_ = std::move(notification);
    scheduleDismissal(presented_->duration);
}

void TSNotificationPresentationManager::scheduleDismissal(double seconds)
{
    // The end time is kept beside the timer so that presentedTimeRemaining can work out what is
    // left.
    presentedUntil_ = platform::Clock::currentNow() + seconds;
    const std::weak_ptr<TSNotificationPresentationManager> weak = weakFrom(this);
    dismissTimer_ = platform::RunLoop::main().scheduleTimer(seconds, false, [weak] {
        if (const auto self = weak.lock())
            self->dismiss();
    });
}

// Reached from the timer, a tap, a cancellation or an outside caller. A second call finds
// presented_ empty and returns, so it neither repeats the animation nor restarts the delay.
void TSNotificationPresentationManager::dismiss()
{
    TS_ASSERT_MAIN_THREAD();
    if (!presented_)
        return;
    presented_.reset();
    dismissTimer_.reset();
    // The view leaves the member before it slides out, so a banner presented during the animation
    // gets its own view and does not remove this one. The animation blocks keep the old view alive
    // until it is taken from its parent.
    if (auto banner = std::move(bannerView_)) {
        bannerView_.reset();
        platform::Rect hidden = banner->frame();
        hidden.origin.y = -hidden.size.height;
        platform::View::animate(
            kAnimationDuration, [banner, hidden] { banner->setFrame(hidden); },
            [banner](bool) { banner->removeFromSuperview(); });
    }
    tryShowPendingNotificationAfterShortDelay();
}

void TSNotificationPresentationManager::didTapPresentedNotification()
{
    TS_ASSERT_MAIN_THREAD();
    if (!presented_)
        return;
    // The tap block may drop the last outside reference to the manager, so one is held until this
    // method returns.
    auto self = sharedFrom(this);
    // dismiss destroys the presented notification, so its block is copied first. Running it after
    // the dismissal means that a banner the block shows meets no presented one in its way.
    const TapBlock block = presented_->tapBlock;
    dismiss();
    if (block)
        block();
}

// --- Pushes ------------------------------------------------------------------------------------------------

bool TSNotificationPresentationManager::openPushURL(const platform::URL& url)
{
    // Both ways a push's address gets opened, from the background and by a tap on its banner, pass
    // through this check. False means refused, no opener set, or an opener that declined.
    if (!TSLinkAllowList::isAllowedOutsideLink(url)) {
        TS_LOG_WARNING(QStringLiteral("Refused a push's address that outside links may not open"));
        return false;
    }
    return urlOpener_ && urlOpener_(url);
}

void TSNotificationPresentationManager::showNotificationWithRemoteNotificationDictionary(
    const Value& payload, bool wasInBackground)
{
    TS_ASSERT_MAIN_THREAD();
    // The delegate's callback runs arbitrary code, so the manager holds itself until the push is
    // dealt with.
    auto self = sharedFrom(this);
    const auto root = delegate();
    if (root)
        root->didReceivePushNotificationWithUserInfo(*this, payload, wasInBackground);
    else
        TS_LOG_WARNING(QStringLiteral("A push arrived before there was a root to show it"));
    const QString urlText = payload.value(QStringLiteral("url")).toString();
    const platform::URL url = urlText.isEmpty() ? platform::URL() : platform::URL(urlText);
    if (wasInBackground) {
        // The person opened the push itself: go where it leads.
        if (url.isValid())
            openPushURL(url);
        return;
    }
    const QString text = notificationPushAlertText(payload);
    // The root has already heard of the push by now; this return skips just the banner.
    if (text.isEmpty() || (root && root->isNotificationsListShowing()))
        return;
    TapBlock tap;
    // Without a valid address the banner still comes up, with an empty tap block.
    if (url.isValid()) {
        const std::weak_ptr<TSNotificationPresentationManager> weak = weakFrom(this);
        tap = [weak, url] {
            if (const auto strong = weak.lock())
                strong->openPushURL(url);
        };
    }
    // The push's identifier goes through the same duplicate check as other banners, so a push
    // repeated while the first is queued or on screen adds nothing.
    showNotificationWithText(
        text, nullptr, payload.value(QStringLiteral("identifier")).toString(), std::move(tap));
}
