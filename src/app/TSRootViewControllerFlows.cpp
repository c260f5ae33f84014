// TSRootViewController: the host of the root's flows. It makes the flows and the controllers they
// share, answers what they ask of the root, and hands them the messages that reach the root.
#include "TSRootViewController.h"

#include "TSIssueReportUploading.h"
#include "TSReadLaterSaving.h"
#include "TSRootFlows.h"
#include "TSRootLinkFlow.h"
#include "TSRootMagazineFlow.h"
#include "TSRootModerationFlow.h"
#include "TSRootReadMarksFlow.h"
#include "TSRootSignInFlow.h"
#include "TSRootSocialFlow.h"
#include "TSSocialActions.h"
#include "TSSocialControllerActions.h"
#include "TSURLShortening.h"
#include "magazines/TSMagazineControlling.h"

#include "items/TSAudioPlayerNotifications.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSectionItem.h"
#include "net/TSItemSource.h"
#include "platform/base/Notification.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/View.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

void TSRootViewController::setUpFlows()
{
    socialActions_ = environment_.makeSocialActions
        ? environment_.makeSocialActions(socialController_)
        : std::make_shared<TSSocialControllerActions>(socialController_);
    if (environment_.makeURLShortener)
        urlShortener_ = environment_.makeURLShortener();
    if (environment_.makeReadLaterController)
        readLaterController_ = environment_.makeReadLaterController();
    if (environment_.makeIssueReportService)
        issueReportService_ = environment_.makeIssueReportService();

    // The flows hold the root as their host; the root owns them and so outlives them.
    flows_ = std::make_unique<TSRootFlows>(*this);
    // The read-later controller tells the moderation flow how each save ended.
    if (readLaterController_)
        readLaterController_->setDelegate(platform::Object::sharedFrom(&flows_->moderation()));
    // The magazine client answers the magazine flow.
    if (environment_.makeMagazineController)
        magazineController_ = environment_.makeMagazineController(flows_->magazineControllerDelegate());

    observe(kTSRequestReceivedReloginResponseNotification,
        [](TSRootViewController& root, const platform::Notification& notification) {
            root.flows_->signIn().didReceiveReloginResponse(notification.userInfo());
        });
    observe(kTSAudioPlayerPlaybackDidFailNotification,
        [](TSRootViewController& root, const platform::Notification&) {
            root.flows_->signIn().audioPlaybackDidFail();
        });
    observe(kTSItemSourceDidReceiveInviteToContributeDictionaryNotification,
        [](TSRootViewController& root, const platform::Notification& notification) {
            const platform::Value info = notification.userInfo();
            root.flows_->magazines().didReceiveInviteToContributeDictionary(
                info.value(QStringLiteral("invite")),
                std::dynamic_pointer_cast<TSFeed>(info.value(QStringLiteral("feed")).toObject()));
        });
    // Any item read or unread makes the unread counts stale; the next fetch asks for them again.
    observe(
        kTSItemReadStateDidChangeNotification, [](TSRootViewController& root, const platform::Notification&) {
            root.flows_->readMarks().itemReadStateChanged();
        });
    observe(QStringLiteral("readLaterServiceModified"),
        [](TSRootViewController& root, const platform::Notification& notification) {
            root.flows_->moderation().readLaterServiceModified(notification.userInfo());
        });
}

// --- What the flows ask of the root ------------------------------------------------------------------

std::shared_ptr<platform::View> TSRootViewController::rootView() const
{
    // The view is the root's own; asking for it loads it, which changes nothing a caller sees.
    return const_cast<TSRootViewController*>(this)->view();
}

void TSRootViewController::openURLFromInside(const platform::URL& url)
{
    if (environment_.openURL)
        environment_.openURL(url);
}

bool TSRootViewController::isPhone() const
{
    return TSIsPhoneIdiom();
}

bool TSRootViewController::isNetworkReachable() const
{
    return !environment_.isNetworkReachable || environment_.isNetworkReachable();
}

void TSRootViewController::setPopoverController(const std::shared_ptr<TSPopoverController>& popover)
{
    popoverController_ = popover;
}

void TSRootViewController::dismissPopoverAnimated(bool animated)
{
    if (popoverController_)
        popoverController_->tryDismissPopover(animated);
}

void TSRootViewController::dismissPresentedViewControllers(bool animated, std::function<void()> completion)
{
    if (presentedViewController())
        dismissViewController(animated, std::move(completion));
    else if (completion)
        completion();
}

void TSRootViewController::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QStringList& otherButtonTitles, AlertCompletion completion)
{
    auto alert = TSAlertView::create(title, message, cancelButtonTitle, otherButtonTitles);
    alert->showWithCompletionBlock(
        [completion = std::move(completion)](const QString& title, bool cancelled) {
            if (completion)
                completion(title, cancelled);
        });
}

void TSRootViewController::showActionSheet(const std::shared_ptr<TSActionSheet>& sheet, platform::Rect rect,
    const std::shared_ptr<platform::View>& inView)
{
    if (!sheet)
        return;
    auto anchor = inView ? inView : rootView();
    if (isPhone())
        sheet->showInView(rootView().get());
    else
        sheet->showFromRect(rect, anchor.get(), true);
}

void TSRootViewController::startShowingProgress(const QString& text)
{
    if (progressView_)
        progressView_->stopShowingImmediately(true);
    progressView_ = TSProgressView::create(text);
    progressView_->startShowingInFullscreenOverlayView();
}

void TSRootViewController::stopShowingProgress(const QString& successText, double duration)
{
    auto progress = std::move(progressView_);
    if (!progress)
        return;
    if (successText.isEmpty())
        progress->stopShowingImmediately(true);
    else
        progress->stopShowingWithResult(1, successText, duration);
}

void TSRootViewController::stopShowingURLShorteningProgressView(const QString& feedbackText)
{
    stopShowingURLShorteningProgressViewWithFeedbackText(feedbackText);
}

bool TSRootViewController::notificationUnreadCountRequestDidEnd(
    const std::shared_ptr<TSSocialRequest>& request, bool finished)
{
    if (!request || request != notificationUnreadCountRequest_)
        return false;
    notificationUnreadCountRequest_ = nullptr;
    if (finished)
        notificationUnreadCountNeedsUpdate_ = false;
    return true;
}

// --- Messages that reach the root, handed to their flows ---------------------------------------------

void TSRootViewController::socialRequestFinished(const std::shared_ptr<TSSocialRequest>& request)
{
    if (notificationUnreadCountRequestDidEnd(request, true))
        return;
    flows_->social().socialRequestFinished(request);
}

void TSRootViewController::socialRequestFailed(
    const std::shared_ptr<TSSocialRequest>& request, const platform::ErrorPtr& error)
{
    if (notificationUnreadCountRequestDidEnd(request, false))
        return;
    flows_->social().socialRequestFailed(request, error);
}

void TSRootViewController::showReloginAlertForServiceNamed(const QString& serviceName)
{
    flows_->signIn().showReloginAlertForServiceNamed(serviceName);
}

void TSRootViewController::trySetPendingSocialAction(
    std::function<void()> replay, std::vector<platform::Value> objects)
{
    // The sign-in flow keeps the one pending action with its expiry; the root is its target.
    flows_->signIn().pendingSocialAction().set(
        QStringLiteral("presentAccountSetup"), weakFrom(this), std::move(replay), std::move(objects));
}

void TSRootViewController::attributedLabelTappedURL(
    const platform::URL& url, const platform::Rect&, const QString&)
{
    flows_->links().attributedLabelTappedURL(url, nullptr);
}

void TSRootViewController::showSignOutAlertForAccount(
    const std::shared_ptr<TSAccount>& account, std::function<void(bool cancelled)> completion)
{
    flows_->signIn().showSignOutAlertForAccount(account, std::move(completion));
}

bool TSRootViewController::canSendInAppMailForItem(const ItemPtr& item) const
{
    // A section is shared through its own links, not sent as a story. The service sends the mail
    // from the person's own address, so the own account must have one; the configuration may turn
    // sending through the service off.
    if (!item || std::dynamic_pointer_cast<TSSectionItem>(item))
        return false;
    const auto user = TSUser::currentUser();
    const auto account = user ? user->tessaryAccount() : nullptr;
    return account && !account->email().isEmpty()
        && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("DisablePeerToPeerSharing"));
}

void TSRootViewController::quickPickDidFinish()
{
    dismissPopoverAnimated(true);
}

void TSRootViewController::showUserFeedbackTextWithLink(
    const QString& text, double duration, const QString& linkedText, const platform::URL& link)
{
    URLsForRanges links;
    const qsizetype at = linkedText.isEmpty() ? -1 : text.lastIndexOf(linkedText);
    if (at >= 0)
        links.emplace_back(platform::Range(at, linkedText.size()), link.absoluteString());
    showUserFeedbackText(text, duration, false, links);
}
