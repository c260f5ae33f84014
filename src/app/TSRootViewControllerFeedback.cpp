// TSRootViewController: the feedback toast, the section-added toast, the notification summary and the
// background refreshes of notifications and magazine lists.
#include "TSRootViewController.h"

#include "magazines/TSMagazineControlling.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/View.h"
#include "user/TSUser.h"

using platform::Value;

// Gives the view that is in front: that of the last modal screen in the chain, or the root's own
// when nothing is presented.
std::shared_ptr<platform::View> TSRootViewController::topModalOrRootView()
{
    if (auto top = topModalViewController())
        return top->view();
    return view();
}

// There is one toast at a time. A call made while it is up reuses the view and replaces its text,
// image and timer; the shorter overloads all end here, with 2 seconds when no duration is given.
void TSRootViewController::showUserFeedbackText(
    const QString& text, double duration, bool isError, const URLsForRanges& urls)
{
    // A toast already on its way out cannot be reused, since it would vanish with the new text. It
    // is dropped at once, which empties the field so that a fresh one is made below.
    if (isHidingUserFeedbackLabel_)
        stopShowingUserFeedbackViewImmediately();
    bool created = false;
    if (!userFeedbackView_) {
        userFeedbackView_ = TSProgressView::create(text);
        userFeedbackView_->setHideSpinny(true);
        // The delegate link is what brings a tap on a linked range back to progressViewDidTapURL.
        userFeedbackView_->setDelegate(
            std::static_pointer_cast<TSProgressViewDelegate>(std::static_pointer_cast<TSRootViewController>(
                std::static_pointer_cast<platform::Object>(sharedFrom(this)))));
        created = true;
    }
    // The image is set on every call, null included, so a reused toast does not keep the failure
    // picture of an earlier error.
    userFeedbackView_->setImage(isError ? ts_imageNamed(QStringLiteral("progress-fail.png")) : nullptr);
    if (auto* label = userFeedbackView_->label()) {
        label->setText(text);
        if (!urls.empty()) {
            const auto& string = label->attributedStringCreatingIfNecessary();
            // Each linked range gets the address itself plus a colour and an underline to show
            // that it can be tapped. The string is edited in place, so the label is told once,
            // after the loop.
            for (const auto& [range, url] : urls) {
                string->setValue(TSAttributedText::Value(url), kTSURLAttributeName, range);
                string->setValue(TSAttributedText::Value(TSColorPalette::tessaryLinkBrightColor()),
                    kTSTextColorAttributeName, range);
                string->setValue(TSAttributedText::Value(1.0), kTSUnderlineAttributeName, range);
            }
            label->attributedStringDidChange();
        }
    }
    // Sizing comes after the text and image are set and before centring, which depends on the
    // final size.
    userFeedbackView_->sizeToFit();
    if (created) {
        // Over the top-most modal screen, so that it is never hidden behind one.
        if (auto parent = topModalOrRootView())
            userFeedbackView_->startShowingInView(parent.get(), true);
    }
    // Centring is repeated for a reused toast too, because new text may have changed its size. The
    // flexible margins then keep it centred when the parent is resized.
    centerInSuperview(userFeedbackView_.get());
    userFeedbackView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
        | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
        | platform::AutoresizingFlexibleBottomMargin);
    // The earlier deadline is cancelled first. A 2-second toast replaced after 1 second by a
    // 3-second one thus goes at 4 seconds, not at 2. A duration of zero or less starts no timer,
    // and the toast stays until something else hides it.
    hideFeedbackTimer_.reset();
    if (duration > 0)
        scheduleDelayed(hideFeedbackTimer_, duration, &TSRootViewController::hideUserFeedbackView);
}

void TSRootViewController::showUserFeedbackText(const QString& text, double duration, bool isError)
{
    showUserFeedbackText(text, duration, isError, {});
}

void TSRootViewController::showUserFeedbackText(const QString& text, double duration)
{
    showUserFeedbackText(text, duration, false, {});
}

void TSRootViewController::showUserFeedbackText(const QString& text)
{
    showUserFeedbackText(text, 2.0, false, {});
}

// The flag lets stopShowing run once per toast, however often this is called. The view stays in
// its field while it goes away, and the flag tells showUserFeedbackText not to reuse it.
void TSRootViewController::hideUserFeedbackView()
{
    hideFeedbackTimer_.reset();
    if (userFeedbackView_ && !isHidingUserFeedbackLabel_) {
        userFeedbackView_->stopShowing();
        isHidingUserFeedbackLabel_ = true;
    }
}

void TSRootViewController::stopShowingUserFeedbackViewImmediately()
{
    if (auto view = std::move(userFeedbackView_)) {
        // The delegate is cleared before the view is removed, so the discarded toast cannot call
        // back into the root.
        view->setDelegate({});
        view->removeFromSuperview();
    }
    isHidingUserFeedbackLabel_ = false;
}

void TSRootViewController::progressViewDidTapURL(
    const platform::URL& url, const platform::Rect& rect, const QString& text)
{
    attributedLabelTappedURL(url, rect, text);
}

// Shows the toast only when the added section is the one in the selected feed, no client-server
// conflicts are being resolved, and a cover section exists that is not the added section itself.
void TSRootViewController::tryShowSectionAddedToastNotificationForAddedSection(const SectionPtr& section)
{
    if (!section || !environment_.sectionManager)
        return;
    auto feed = selectedFeed();
    if (!feed || !feed->section() || !section->isEqual(*feed->section()))
        return;
    // The hook is optional and is tested first, because calling an empty std::function throws.
    if (environment_.isResolvingClientServerConflicts && environment_.isResolvingClientServerConflicts())
        return;
    auto cover = environment_.sectionManager->coverStoriesSection();
    if (!cover || section->isEqual(*cover))
        return;
    const QString coverName = cover->displayName();
    const QString text
        = platform::format(TSLocString(QStringLiteral("SECTION_SUBSCRIBED_TOAST_MESSAGE_FORMAT")),
            section->displayName(), coverName);
    // The identifier and title are encoded because they are free text: a bare "&" in a name would
    // otherwise end the title parameter early.
    const QString url = platform::format("%@://%@/%@?title=%@&from=%@", QStringLiteral("tessary"),
        QStringLiteral("showSection"), urlEncodedString(cover->identifier()), urlEncodedString(coverName),
        QStringLiteral("flipSuccessPopupLink"));
    URLsForRanges links;
    // An empty name would be found at position 0 and give an empty link, so it is treated like a
    // name that is absent: the toast appears without a link. A 13-character name found at 20 gives
    // Range(20, 13), a start and a length.
    const qsizetype at = coverName.isEmpty() ? -1 : text.indexOf(coverName);
    if (at >= 0)
        links.emplace_back(platform::Range(at, coverName.size()), url);
    showUserFeedbackText(text, 3.0, false, links);
    if (TSPreferences::sharedInstance()->interfaceType() == 1) {
        shouldShowPostFollowHint_ = true;
        // The delay equals the toast's duration, so the hint is tried when the toast's time is up.
        scheduleDelayed(postFollowHintTimer_, 3.0, &TSRootViewController::tryShowPostFollowHint);
    }
}

bool TSRootViewController::shouldUpdateNotifications() const
{
    return TSUser::currentUser()->tessaryAccount() != nullptr;
}

void TSRootViewController::presentRemoteNotification(const platform::Value&, bool)
{
    // With this off, shouldShowNotificationSummaryWithFeed refuses the banner for the feed that
    // the update below reloads.
    canShowNotificationSummary_ = false;
    activatedFromPushNotification_ = true;
    tryUpdateNotifications();
}

void TSRootViewController::tryUpdateNotifications()
{
    if (!shouldUpdateNotifications() || !environment_.itemSource || !environment_.sectionManager)
        return;
    auto feed
        = environment_.itemSource->feedForSection(environment_.sectionManager->allNotificationsSection());
    if (!feed)
        return;
    const auto items = feed->items();
    // The newest item known before the reload becomes the baseline from which
    // tryShowNotificationSummaryWithFeed counts arrivals, so it is read before the reload starts.
    // An empty feed leaves the earlier baseline alone.
    if (!items.empty() && items.front())
        mostRecentNotificationIdentifier_ = items.front()->remoteID();
    environment_.itemSource->beginReloadingFeeds({ feed });
    // This must be set before the call below, which returns early when no update is needed.
    notificationUnreadCountNeedsUpdate_ = true;
    tryFetchNotificationsCount();
}

// Keeps one request in flight at a time. The field is emptied when that request ends; success also
// clears the needs-update flag, while failure leaves it set so that a later call tries again.
void TSRootViewController::tryFetchNotificationsCount()
{
    if (!shouldUpdateNotifications() || notificationUnreadCountRequest_
        || !notificationUnreadCountNeedsUpdate_)
        return;
    notificationUnreadCountRequest_
        = socialController_->fetchAllUnreadCountsForAccount(TSUser::currentUser()->tessaryAccount());
}

// A null identifier means that there is no baseline, so arrivals could not be counted.
bool TSRootViewController::shouldShowNotificationSummaryWithFeed(const FeedPtr& feed) const
{
    return canShowNotificationSummary_ && feed && !feed->items().empty()
        && !mostRecentNotificationIdentifier_.isNull() && !isNotificationsListShowing();
}

void TSRootViewController::tryShowNotificationSummaryWithFeed(const FeedPtr& feed)
{
    if (!feed)
        return;
    const auto items = feed->items();
    const QString newest = !items.empty() && items.front() ? items.front()->remoteID() : QString();
    if (shouldShowNotificationSummaryWithFeed(feed) && newest != mostRecentNotificationIdentifier_) {
        std::size_t arrived = 0;
        bool found = false;
        // The walk starts at the front, where the newest item is, and stops at the baseline. If
        // the baseline is C and the feed now holds A, B, C, it stops at index 2, and two have
        // arrived.
        for (; arrived < items.size(); ++arrived) {
            if (items[arrived] && items[arrived]->remoteID() == mostRecentNotificationIdentifier_) {
                found = true;
                break;
            }
        }
        // If the baseline is no longer in the feed, the number of arrivals is unknown and no
        // banner is shown.
        if (found && arrived > 0) {
            // One banner uses up the permission; later feeds show none until the flag is set again
            // elsewhere.
            canShowNotificationSummary_ = false;
            const QString key = arrived == 1 ? QStringLiteral("N_UNREAD_NOTIFICATION")
                                             : QStringLiteral("N_UNREAD_NOTIFICATIONS");
            TSRootEnvironment::Banner banner;
            banner.text = platform::format(TSLocString(key), static_cast<std::int32_t>(arrived));
            banner.identifier = QStringLiteral("notificationSummary");
            banner.imageName = QStringLiteral("notification-badge-white.png");
            // The block captures a copy of the hook and not the root, so a tap still works if the
            // banner outlives the root.
            banner.tapBlock = [open = environment_.openURL] {
                if (open)
                    open(TSNotificationPresentationManager::contentGuideNotificationsURL());
            };
            if (environment_.showBanner)
                environment_.showBanner(banner);
        }
    }
    // The baseline moves on even when no banner was shown, so the same items are not counted
    // again. An empty feed resets it to null, which holds back the summary until a new baseline is
    // recorded.
    mostRecentNotificationIdentifier_ = newest;
}

bool TSRootViewController::shouldUpdateMagazineFeeds() const
{
    return shouldUpdateCachedMagazines_ && TSUser::currentUser()->tessaryAccount() != nullptr;
}

// Without an account the flag stays set, so the refresh is put off and not lost: the first call
// after sign-in does it. Once the fetch has been started the flag is cleared, and further calls do
// nothing until it is raised again.
void TSRootViewController::tryUpdateMagazineFeeds()
{
    if (!shouldUpdateMagazineFeeds())
        return;
    fetchMagazineLists();
    shouldUpdateCachedMagazines_ = false;
}
