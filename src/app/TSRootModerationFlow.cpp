/*
 * Carries moderation and read-later actions from a confirmation alert, through local changes on
 * the current user, to the server. The confirm methods capture their item or section in the
 * alert's callback, which runs the matching action once the person agrees. Flagging and reporting
 * change local state before sending a request, so a failed request undoes nothing; votes are only
 * sent. A read-later save goes straight to the host's controller or waits as the sign-in flow's
 * pending action until a service is chosen. Callbacks hold this object weakly and do nothing once
 * it is gone.
 */
#include "app/TSRootModerationFlow.h"

#include "app/TSReadLaterSaving.h"
#include "app/TSRootFlowHost.h"
#include "app/TSRootSignInFlow.h"

#include "foundation/ErrorUtility.h"
#include "foundation/TSStringManager.h"
#include "model/TSAudio.h"
#include "model/TSAuthor.h"
#include "model/TSComment.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"
#include "profiles/TSAuthorActionController.h"
#include "ui/TSNavigationController.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include "items/TSItemNotifications.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

// Posted with the section as its object, after the section's identifier has been passed to the
// current user for hiding.
inline const QString kTSSectionMarkedInappropriateNotification
    = QStringLiteral("TSSectionMarkedInappropriateNotification");

namespace {

constexpr double kReadLaterToastDuration = 1.0;
// The read-later chooser's Done.
constexpr platform::ControlAction kReadLaterLoginDismissed { "readLaterLoginDismissed:" };

// Compares identifiers rather than pointers, so two objects describing the same section still
// match. A null section, manager or cover section gives false.
bool isCoverStories(const std::shared_ptr<TSSection>& section)
{
    const auto manager = TSSectionManaging::shared();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    return section && cover && section->identifier() == cover->identifier();
}

// Gives a null string, not merely an empty one, when no feed is selected or the feed has no
// section. flagParameters() relies on that difference to leave the key out.
QString selectedSectionIdentifier(TSRootFlowHost& host)
{
    const auto feed = host.selectedFeed();
    return feed && feed->section() ? feed->section()->identifier() : QString();
}

} // namespace

TSRootModerationFlow::TSRootModerationFlow(TSRootFlowHost& host, std::shared_ptr<TSRootSignInFlow> signIn)
    : host_(host)
    , signIn_(std::move(signIn))
{
}

// A null section is tolerated and puts an empty name into the format.
QString TSRootModerationFlow::muteInSectionTitleForSection(const SectionPtr& section) const
{
    return platform::format(TSLocString(QStringLiteral("HIDE_USER_IN_SECTION_FORMAT")),
        section ? section->displayName() : QString());
}

// Cover stories gets the explicit "everywhere" wording because muting there can also be limited to
// the section. A null section falls through to the plain title.
QString TSRootModerationFlow::muteEverywhereTitleForSection(const SectionPtr& section) const
{
    return isCoverStories(section) ? TSLocString(QStringLiteral("HIDE_USER_EVERYWHERE"))
                                   : TSLocString(QStringLiteral("HIDE_USER"));
}

// Picks the wording and buttons from three facts: whether a section is given, whether it is cover
// stories on a device other than a phone, and whether the author belongs to an outside service.
// The chosen button then decides the scope passed to muteAuthorOfItem().
void TSRootModerationFlow::confirmMuteAuthorOfItem(const ItemPtr& original, const SectionPtr& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (!original)
        return;
    // An item with a primary source is replaced by that source, so the check, the name shown and
    // the eventual mute all concern the source's author.
    const ItemPtr item = original->primarySourceItem() ? original->primarySourceItem() : original;
    if (!canMuteAuthorOfItem(item)) {
        host_.showAlert(TSLocString(QStringLiteral("CANT_HIDE_USER_TITLE")),
            TSLocString(QStringLiteral("CANT_HIDE_USER_MESSAGE")), TSLocString(QStringLiteral("OK_BUTTON")),
            {}, {});
        return;
    }
    const platform::Value author = TSUser::authorDictionaryForItem(item);
    // The display name is preferred, with the username as fallback, so the message names someone
    // whenever either is present.
    QString name = author.value(QStringLiteral("authorDisplayName")).toString();
    if (name.isEmpty())
        name = author.value(QStringLiteral("authorUsername")).toString();
    const auto service
        = TSServiceManager::defaultManager()->service(author.value(QStringLiteral("serviceName")).toString());
    // An unknown service counts as the own service here, which also keeps the
    // service->displayName() calls below from dereferencing null.
    const bool anotherService = service && service->identifier() != kTSServiceTessary;
    const QString sectionName = section ? section->displayName() : QString();

    // These titles serve both as button labels and as the values the callback compares with, so
    // they are built once and captured.
    const QString inSectionTitle = platform::format(
        TSLocString(QStringLiteral("CONFIRM_MUTE_USER_IN_SECTION_BUTTON_FORMAT")), sectionName);
    const QString everywhereTitle = TSLocString(QStringLiteral("CONFIRM_MUTE_USER_EVERYWHERE_BUTTON_TITLE"));
    const QString hideTitle = TSLocString(QStringLiteral("HIDE_CONFIRM_BUTTON"));
    QString message;
    QStringList buttons;
    // Only this branch offers two scopes. On a phone, cover stories is treated like any other
    // section and gets the single hide button.
    if (!host_.isPhone() && isCoverStories(section)) {
        message
            = platform::format(TSLocString(QStringLiteral("CONFIRM_MUTE_USER_OPTIONAL_MSG_FORMAT")), name);
        buttons = { inSectionTitle, everywhereTitle };
    } else {
        buttons = { hideTitle };
        // The message names the section and the outside service only where they apply. For
        // example, a section with an own-service author selects the NO_SERVICE format with two
        // arguments, while no section and an outside service selects the EVERYWHERE format with
        // name and service.
        if (section && anotherService)
            message = platform::format(TSLocString(QStringLiteral("CONFIRM_MUTE_USER_IN_SECTION_MSG_FORMAT")),
                name, service->displayName(), sectionName);
        else if (section)
            message = platform::format(
                TSLocString(QStringLiteral("CONFIRM_MUTE_USER_IN_SECTION_NO_SERVICE_MSG_FORMAT")), name,
                sectionName);
        else if (anotherService)
            message = platform::format(TSLocString(QStringLiteral("CONFIRM_MUTE_USER_EVERYWHERE_MSG_FORMAT")),
                name, service->displayName());
        else
            message = platform::format(
                TSLocString(QStringLiteral("CONFIRM_MUTE_USER_OPTIONAL_MSG_FORMAT")), name);
    }
    host_.showAlert(TSLocString(QStringLiteral("CONFIRM_MUTE_USER_TITLE")), message,
        TSLocString(QStringLiteral("CANCEL_BUTTON")), buttons,
        [weak = weakFrom(this), item, section, inSectionTitle, everywhereTitle, hideTitle](
            const QString& title, bool cancelled) {
            const auto self = weak.lock();
            if (!self || cancelled)
                return;
            // The single hide button has no scope of its own: with a section it mutes there,
            // without one it mutes everywhere. In the two-button alert the title itself tells the
            // scopes apart, and the "everywhere" button passes a null section even though one was
            // captured.
            if (title == inSectionTitle || (title == hideTitle && section))
                self->muteAuthorOfItem(item, section);
            else if (title == everywhereTitle || title == hideTitle)
                self->muteAuthorOfItem(item, nullptr);
        });
}

// Applies the mute without asking, and is shared by the confirmation alert and by reporting. An
// empty section identifier is what reaches the user object when the mute is not tied to a section.
void TSRootModerationFlow::muteAuthorOfItem(const ItemPtr& item, const SectionPtr& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const platform::Value author = TSUser::authorDictionaryForItem(item);
    if (author.isValid())
        TSUser::currentUser()->muteAuthorDictionary(author, section ? section->identifier() : QString());
    // The host is told even when no author dictionary could be built and nothing was stored.
    host_.didMuteAuthorOfItem(item, section);
}

// Flagging identifies an item by its source URL and remote ID, so both must be present. Audio
// items are excluded whatever they carry.
bool TSRootModerationFlow::canMarkItemAsInappropriate(const ItemPtr& item)
{
    return item && !item->sourceURLString().isEmpty() && !item->remoteID().isEmpty()
        && !std::dynamic_pointer_cast<TSAudio>(item);
}

// The host is told before the alert appears and again after it is answered, on cancel as well as
// on confirm, so it can pair the two calls.
void TSRootModerationFlow::confirmMarkItemAsInappropriate(const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    const QString confirm = TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_BUTTON"));
    host_.willShowMarkAsInappropriateAlertViewForItem(item);
    host_.showAlert(TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_TITLE")),
        TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { confirm },
        [weak = weakFrom(this), item, confirm](const QString& title, bool cancelled) {
            const auto self = weak.lock();
            if (!self)
                return;
            // Marking runs before the host hears that the alert is gone, so by then the local
            // hiding has been requested and the notification posted.
            if (!cancelled && title == confirm)
                self->markItemAsInappropriate(item);
            self->host_.didHideMarkAsInappropriateAlertViewForItem(item);
        });
}

// Works on the root item, so flagging a nested item hides and reports the item at the top of its
// chain. The hiding comes before the notification, so observers run after the user object has been
// told. The author argument is null and therefore stays out of the request.
void TSRootModerationFlow::markItemAsInappropriate(const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const auto root = item->rootItem();
    TSUser::currentUser()->hideURLString(root->sourceURLString());
    platform::NotificationCenter::defaultCenter().post(kTSItemMarkedInappropriateNotification, root);
    sendFlagRequest(flagParameters(root->remoteID(), root->sourceURLString(),
        selectedSectionIdentifier(host_), QString(), QStringLiteral("inappropriate")));
}

bool TSRootModerationFlow::canReportAuthorOfItem(const ItemPtr& item)
{
    // Another person of the service itself: nobody reports their own words.
    return TSAuthorActionController::canReportAuthorOfItem(item);
}

// Asks the user object twice: first about the item as a whole, then about the specific username,
// ID and service. An author dictionary without a service name has nothing to look up in the second
// step, so the first answer stands.
bool TSRootModerationFlow::canMuteAuthorOfItem(const ItemPtr& item)
{
    const auto user = TSUser::currentUser();
    if (!user || !user->canMuteAuthorOfItem(item))
        return false;
    const platform::Value author = TSUser::authorDictionaryForItem(item);
    const QString service = author.value(QStringLiteral("serviceName")).toString();
    return service.isEmpty()
        || user->canMuteAuthorWithUsername(author.value(QStringLiteral("authorUsername")).toString(),
            author.value(QStringLiteral("authorID")).toString(), service);
}

// There is a single button besides cancel, so the callback tests only the cancelled flag and
// ignores the title.
void TSRootModerationFlow::confirmReportAuthorOfItem(const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    host_.showAlert(TSLocString(QStringLiteral("REPORT_AUTHOR_ALERT_TITLE")),
        TSLocString(QStringLiteral("REPORT_AUTHOR_ALERT_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")),
        { TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_BUTTON")) },
        [weak = weakFrom(this), item](const QString&, bool cancelled) {
            const auto self = weak.lock();
            if (self && !cancelled)
                self->reportAuthorOfItemConfirmed(item);
        });
}

// Reporting also mutes the author in all sections, before the request is sent. The request mixes
// two levels: the ID and URL come from the root item, while the author identifier and the
// comment-or-user type come from the item itself. For a comment on an article, that means the
// article's ID and URL, the commenter's identifier and "reportComment".
void TSRootModerationFlow::reportAuthorOfItemConfirmed(const ItemPtr& item)
{
    if (!item)
        return;
    muteAuthorOfItem(item, nullptr);
    const auto root = item->rootItem();
    const bool comment = static_cast<bool>(std::dynamic_pointer_cast<TSComment>(item));
    sendFlagRequest(flagParameters(root->remoteID(), root->sourceURLString(),
        selectedSectionIdentifier(host_), item->author() ? item->author()->identifier() : QString(),
        comment ? QStringLiteral("reportComment") : QStringLiteral("reportUser")));
}

// Sends the item's own ID and URL rather than the root's, and changes nothing locally. A failed
// vote shows the same alert as a failed flag, since both go through sendFlagRequest().
void TSRootModerationFlow::voteItem(const ItemPtr& item, bool upVote)
{
    if (!item)
        return;
    sendFlagRequest(
        flagParameters(item->remoteID(), item->sourceURLString(), selectedSectionIdentifier(host_), QString(),
            upVote ? QStringLiteral("voteUp") : QStringLiteral("voteDown")));
}

bool TSRootModerationFlow::canMarkSectionAsInappropriate(const SectionPtr& section)
{
    return section && section->canMarkInappropriate();
}

void TSRootModerationFlow::confirmMarkSectionAsInappropriate(const SectionPtr& section)
{
    TS_ASSERT_MAIN_THREAD();
    host_.showAlert(TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_TITLE")),
        TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")),
        { TSLocString(QStringLiteral("FLAG_INAPPROPRIATE_CONFIRM_BUTTON")) },
        [weak = weakFrom(this), section](const QString&, bool cancelled) {
            const auto self = weak.lock();
            if (self && !cancelled)
                self->markSectionAsInappropriate(section);
        });
}

// Here the section sent is the flagged one, not the selected feed's. The ID, URL and author are
// null, so with a non-null identifier the request carries just "section" and "type".
void TSRootModerationFlow::markSectionAsInappropriate(const SectionPtr& section)
{
    if (!section)
        return;
    TSUser::currentUser()->hideMagazineIdentifier(section->identifier());
    platform::NotificationCenter::defaultCenter().post(kTSSectionMarkedInappropriateNotification, section);
    sendFlagRequest(flagParameters(
        QString(), QString(), section->identifier(), QString(), QStringLiteral("inappropriate")));
}

// Tests isNull(), not isEmpty(): a default QString() drops its key, while a non-null empty string
// is still sent. Callers should pass QString() for a value that does not apply.
platform::Value TSRootModerationFlow::flagParameters(
    const QString& oid, const QString& url, const QString& section, const QString& fuid, const QString& type)
{
    platform::Value::Dictionary parameters;
    const auto add = [&parameters](const char* key, const QString& value) {
        if (!value.isNull())
            parameters.set(QString::fromLatin1(key), value);
    };
    add("oid", oid);
    add("url", url);
    add("section", section);
    add("fuid", fuid);
    add("type", type);
    return parameters.build();
}

// Common end point for flags, reports and votes. A request-level error takes precedence, and the
// server's answer is examined only when there is none. Nothing is retried here.
void TSRootModerationFlow::sendFlagRequest(const platform::Value& parameters)
{
    const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/social/flagItem")), parameters);
    // The local effects stay; the person is told when the report itself did not reach us.
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& finished) {
        const auto self = weak.lock();
        if (!self || !finished)
            return;
        // A refusal in the answer ("success": false) is a failure as much as a failed request.
        const platform::ErrorPtr error = finished->error()
            ? finished->error()
            : errorFromTessaryServerResponseDictionary(finished->result(), finished->url());
        if (!error)
            return;
        TS_LOG_WARNING(QStringLiteral("Flag request failed: %1 %2").arg(error->domain()).arg(error->code()));
        self->host_.showAlert(TSLocString(QStringLiteral("FLAG_REQUEST_FAILED_TITLE")),
            TSLocString(QStringLiteral("FLAG_REQUEST_FAILED_MESSAGE")),
            TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
    });
}

// Saves at once when a service can take the item; otherwise stores itself as the pending action
// and opens the service chooser. The retry re-enters this method, so readiness is checked afresh
// and the feed is the one selected at that later moment.
void TSRootModerationFlow::trySaveItemToReadLater(const ItemPtr& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    const auto readLater = host_.readLaterController();
    if (readLater && readLater->canReadLater()) {
        readLater->saveItemToReadLater(item, host_.selectedFeed());
        platform::NotificationCenter::defaultCenter().post(TSStartSpinnerNotification, item,
            platform::Value::Dictionary { { QStringLiteral("socialRequestType"), platform::Value(20) } }
                .build());
        return;
    }
    // The action must be stored before the chooser is requested, because presentReadLaterLogin()
    // clears it when no chooser can be made. In the reverse order a stale save would stay pending.
    signIn_->pendingSocialAction().set(
        QStringLiteral("trySaveItemToReadLater:"), weakFrom(this), [weak = weakFrom(this), item] {
            if (const auto self = weak.lock())
                self->trySaveItemToReadLater(item);
        });
    presentReadLaterLogin();
}

void TSRootModerationFlow::presentReadLaterLogin()
{
    const auto readLater = host_.readLaterController();
    const auto chooser = readLater ? readLater->newSelectServiceViewController() : nullptr;
    // Without a chooser no login can complete the save, so the waiting action is dropped instead
    // of being left for a later, unrelated sign-in.
    if (!chooser) {
        signIn_->pendingSocialAction().clearPendingSocialAction();
        return;
    }
    // The chooser answers its own Done, so the button keeps working whatever is presented over it.
    auto done = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("DONE_BUTTON")), platform::BarButtonItemStyle::Bordered);
    done->setTarget(chooser);
    done->setAction(kReadLaterLoginDismissed);
    chooser->handle(kReadLaterLoginDismissed, [weak = weakFrom(this)](platform::Control*) {
        if (const auto self = weak.lock())
            self->readLaterLoginDismissed();
    });
    chooser->navigationItem()->setRightBarButtonItem(done);
    auto navigation = std::make_shared<TSNavigationController>();
    navigation->setViewControllers({ chooser }, false);
    navigation->setModalPresentationStyle(platform::ModalPresentationStyle::FormSheet);
    navigation->setNavigationBarHidden(true, false);
    host_.presentNestedModalViewController(navigation, true);
}

// The outcome is decided inside the dismissal's completion, so a retry that presents the chooser
// again does not collide with the one closing. If still no service can save, the pending action is
// cleared.
void TSRootModerationFlow::readLaterLoginDismissed()
{
    host_.dismissPresentedViewControllers(true, [weak = weakFrom(this)] {
        const auto self = weak.lock();
        if (!self)
            return;
        const auto readLater = self->host_.readLaterController();
        if (readLater && readLater->canReadLater())
            self->signIn_->pendingSocialAction().tryPerformPendingSocialAction();
        else
            self->signIn_->pendingSocialAction().clearPendingSocialAction();
    });
}

// Handles a login reported while a save may be waiting. Without the login flag or a pending action
// it returns early, leaving any open modal alone. Unlike readLaterLoginDismissed(), it starts the
// pending action right after asking for the dismissal, without a completion.
void TSRootModerationFlow::readLaterServiceModified(const platform::Value& userInfo)
{
    if (!userInfo.value(QStringLiteral("readLaterServiceDidLogin")).toBool()
        || !signIn_->pendingSocialAction().hasPendingSocialAction())
        return;
    host_.dismissNestedModalViewControllerAnimated(true);
    signIn_->pendingSocialAction().tryPerformPendingSocialAction();
}

// Takes the key of a localised format, not finished text. The reading list's title stands in when
// the current service has no name but the reading list is supported; failing that, the name is
// empty.
void TSRootModerationFlow::showReadLaterToast(const QString& formatKey)
{
    const auto readLater = host_.readLaterController();
    QString name = readLater ? readLater->currentReadLaterServiceDisplayName() : QString();
    if (name.isEmpty() && readLater && readLater->isReadingListSupported())
        name = TSLocString(QStringLiteral("READ_LATER_SELECT_SERVICE_READING_LIST_TITLE"));
    host_.showUserFeedbackText(
        platform::format(TSLocString(formatKey), name), kReadLaterToastDuration, false);
}

// The three delegate outcomes differ only in the format key they hand to showReadLaterToast().
void TSRootModerationFlow::readLaterControllerSaveFinished()
{
    showReadLaterToast(QStringLiteral("SAVED_TO_READ_LATER_SERVICE_FORMAT"));
}

void TSRootModerationFlow::readLaterControllerSaveFailed()
{
    showReadLaterToast(QStringLiteral("READ_LATER_ERROR_TITLE_FORMAT"));
}

void TSRootModerationFlow::readLaterControllerSaveQueued()
{
    showReadLaterToast(QStringLiteral("READ_LATER_QUEUED_TITLE_FORMAT"));
}
