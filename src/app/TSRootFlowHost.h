#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Image;
class View;
class ViewController;
} // namespace platform
class TSAccount;
class TSActionSheet;
class TSFeed;
class TSGridActionSheet;
class TSItem;
class TSItemSource;
class TSPopoverController;
class TSSection;
class TSSectionLink;
class TSServiceDescription;
class TSSocialActions;
class TSSocialRequest;
class TSMagazineControlling;
class TSURLShortening;
class TSReadLaterSaving;
class TSIssueReport;
class TSIssueReportUploading;

// What the root's flows (sharing, flipping into magazines, social actions, moderation, links,
// sign-in prompts, read marks, issue reports and the answers of the owned controllers) need of the
// root controller. The root implements it once; each flow holds it by reference for the root's life
// and reaches nothing else of the root. Device-specific answers are the root's navigation hooks,
// spelled as the hooks are. Main thread only.
class TSRootFlowHost {
public:
    virtual ~TSRootFlowHost();

    // An alert's answer: the tapped button's title (localized), and whether it was the cancel button.
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;

    // --- What is on screen ----------------------------------------------------------------------------
    virtual std::shared_ptr<TSFeed> selectedFeed() const = 0;
    virtual std::shared_ptr<TSItem> selectedItem() const = 0;
    // The usage-context name of the current screen, or null.
    virtual QString inferredContextForUsage() const = 0;
    virtual bool isShowingItemDetail() const = 0;
    virtual bool isShowingCover() const = 0;
    // A full-screen web view (or an item's web view navigating inline) is shown.
    virtual bool hasFullscreenWebView() const = 0;
    // The sections whose feeds are on the navigation stack; their caches are kept.
    virtual std::vector<std::shared_ptr<TSSection>> navigationStackSections() const = 0;
    // The root's own view, the anchor of sheets that have no better one.
    virtual std::shared_ptr<platform::View> rootView() const = 0;

    // --- Navigation hooks -----------------------------------------------------------------------------
    virtual void showFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void escapeCurrentFeed() = 0;
    virtual void reloadSelectedSection() = 0;
    virtual void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView)
        = 0;
    virtual void showSectionForAuthorOfItem(const std::shared_ptr<TSItem>& item) = 0;
    // The in-app web view; only ever called with an http or https URL.
    virtual void displayWebViewWithURL(const platform::URL& url) = 0;
    virtual void showPopoverForURL(
        const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& inView)
        = 0;
    // The device root's own popover for a long-pressed link that names a person, in place of the
    // link's menu; answers whether it showed one (a root without one answers no).
    virtual bool showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& link, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView)
        = 0;
    virtual void showSearchWithTerm(const QString& term) = 0;
    // Hands a URL of our own scheme to the application's URL handling as coming from inside.
    virtual void openURLFromInside(const platform::URL& url) = 0;
    virtual void showComposeForItem(const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType) = 0;
    virtual void showComposeForItemWithService(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service)
        = 0;
    virtual void showComposeForItemWithAccount(const std::shared_ptr<TSItem>& item,
        std::int32_t socialRequestType, const std::shared_ptr<TSAccount>& account)
        = 0;
    // The sign-in screen for a service; `reloginAccount` is the expired account, or null.
    virtual void presentAccountSetupControllerWithServiceNamed(
        const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount)
        = 0;
    virtual void presentTessaryAccountSetupViewWithContextString(const QString& context) = 0;
    virtual void showQuickPickUIForItem(const std::shared_ptr<TSItem>& item, bool fromPasteboard,
        platform::Rect rect, const std::shared_ptr<platform::View>& inView, std::uint32_t arrowDirections)
        = 0;
    virtual void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard) = 0;
    // Shows the grid sheet from the rect (tablet) or full screen (phone); an empty sheet is refused.
    virtual void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView)
        = 0;
    virtual void currentlySelectedMagazineDidFinishEditing() = 0;
    virtual void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(
        const std::shared_ptr<TSFeed>& feed)
        = 0;
    // The first-flip magazines hint, when the device has a place for it.
    virtual void showFirstFlipMagazinesHint() = 0;
    // The tablet's magazine lists of a cover; the phone pushes its own.
    virtual void showMagazineContributorsViewForSectionCover(const std::shared_ptr<TSItem>& sectionCover) = 0;
    virtual void showEditMagazineViewForSection(const std::shared_ptr<TSSection>& section) = 0;
    virtual void showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>& section) = 0;
    // A magazine made from the flip sheet: the sheet selects it and the popover shows the sheet again.
    virtual void showCreatedMagazineInQuickPick(const std::shared_ptr<TSSection>& magazine) = 0;
    // The flip sheet (or the create-magazine page in its place) has finished; the popover closes.
    virtual void quickPickDidFinish() = 0;
    virtual void presentPromoteMagazineForMagazine(
        const std::shared_ptr<TSSection>& magazine, std::int32_t numberOfItems)
        = 0;

    // The issue-report form for a report, presented over what is shown; the form's end comes back to
    // the issue-report queue.
    virtual void presentIssueReportForm(const std::shared_ptr<TSIssueReport>& report) = 0;
    // Before a composer shows and after it went away; the tablet hides its page chrome meanwhile.
    virtual void willShowMailComposeViewForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void didHideMailComposeView() = 0;
    virtual void willShowMessageComposeViewForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void didHideMessageComposeView() = 0;
    // The device's composer ended with its result (the platform's numbers: a mail is sent at 2, a
    // message at 1); what was sent is counted.
    virtual void mailComposeControllerDidFinishWithResult(std::int32_t result) = 0;
    virtual void messageComposeViewControllerDidFinishWithResult(std::int32_t result) = 0;
    virtual void willShowMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void didHideMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& item) = 0;
    // Run after the common mute; the device roots close the item's popover or selection.
    virtual void didMuteAuthorOfItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSSection>& section)
        = 0;
    // The services the item can be shared to from the compose screen, in the order offered.
    virtual std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>& item) const = 0;
    // The in-app composer that sends an item to a friend; the root is its delegate and hears its end.
    virtual void presentInAppMailComposeForItem(const std::shared_ptr<TSItem>& item,
        const QStringList& emailAddresses, const QString& bodyText, const QString& fromContext)
        = 0;
    // The image attached to a share by e-mail, and whether the cover-style composer is used.
    virtual std::shared_ptr<platform::Image> shareByEmailImageForCurrentScreen() const = 0;
    virtual bool shouldPresentCoverStyleEmailComposer() const = 0;

    // --- Presentation ---------------------------------------------------------------------------------
    // Screens that may open over other modal screens are presented from the top-most one.
    virtual void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;
    virtual void dismissNestedModalViewControllerAnimated(bool animated) = 0;
    // Dismisses everything presented above the root; `completion` runs when that is done.
    virtual void dismissPresentedViewControllers(bool animated, std::function<void()> completion) = 0;
    // An alert whose buttons are localized titles: the cancel button first (may be empty), then the
    // others in order. The completion hears the tapped title.
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;
    // A block-based action sheet from a rect in a view (tablet) or over the root view (phone).
    virtual void showActionSheet(const std::shared_ptr<TSActionSheet>& sheet, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView)
        = 0;
    // The popover slot: the popover on screen, or null.
    virtual std::shared_ptr<TSPopoverController> popoverController() const = 0;
    virtual void setPopoverController(const std::shared_ptr<TSPopoverController>& popover) = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;

    // --- Feedback -------------------------------------------------------------------------------------
    // The centred feedback toast; a duration of 0 means the default.
    virtual void showUserFeedbackText(const QString& text, double duration, bool isError) = 0;
    // The toast with its last occurrence of `linkedText` made a link to one of our own URLs.
    virtual void showUserFeedbackTextWithLink(
        const QString& text, double duration, const QString& linkedText, const platform::URL& link)
        = 0;
    // The overlay while a link is shortened, and the shortening alert (offline or otherwise).
    virtual void tryStartShowingURLShorteningProgressView() = 0;
    // Hides the overlay; a non-empty text ends it as a success toast.
    virtual void stopShowingURLShorteningProgressView(const QString& feedbackText) = 0;
    virtual void showURLShorteningAlertViewForError(const platform::ErrorPtr& error) = 0;
    // A full-screen progress overlay with a text; ending it with a result text shows success for
    // `duration` seconds, ending it without one takes it away at once.
    virtual void startShowingProgress(const QString& text) = 0;
    virtual void stopShowingProgress(const QString& successText, double duration) = 0;

    // --- The owned controllers ------------------------------------------------------------------------
    virtual std::shared_ptr<TSSocialActions> socialActions() const = 0;
    virtual std::shared_ptr<TSMagazineControlling> magazineController() const = 0;
    virtual std::shared_ptr<TSURLShortening> urlShortener() const = 0;
    virtual std::shared_ptr<TSReadLaterSaving> readLaterController() const = 0;
    virtual std::shared_ptr<TSIssueReportUploading> issueReportService() const = 0;
    // The shared item source the root is the delegate of.
    virtual std::shared_ptr<TSItemSource> itemSource() const = 0;
    // The unread-notification count request of the notification summary ended; answers whether it
    // was that request (the root then forgets it, and on success marks the count fresh).
    virtual bool notificationUnreadCountRequestDidEnd(
        const std::shared_ptr<TSSocialRequest>& request, bool finished)
        = 0;
    // The notification list asks whether its read marks are worth sending.
    virtual bool shouldUpdateNotifications() const = 0;

    // --- Device answers -------------------------------------------------------------------------------
    virtual bool isPhone() const = 0;
    // The in-app composer can send the item to a friend (it refuses section items).
    virtual bool canSendInAppMailForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual bool isNetworkReachable() const = 0;
};
