/*
 * Carries a flip from the offered item to the server's answer, and runs the work around it:
 * creating, editing, promoting and deleting magazines and handling their contributors. Requests go
 * out through the host's magazine controller; outcomes return through callbacks or the delegate
 * methods near the end. quickPickItem_ ties the open sheet to a magazine created meanwhile, and
 * two pending lists match later answers to the toasts they owe. When the sheet finishes or is
 * discarded, its state is cleared before the host closes it, and the social flow then hears
 * success or cancel.
 */
#include "app/TSRootMagazineFlow.h"

#include "app/TSRootFlowHost.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSRootSocialFlow.h"
#include "app/TSURLShortening.h"
#include "magazines/TSDataLossGuarding.h"
#include "notifications/TSDataLossConfirming.h"
#include "notifications/TSLightboxViewControlling.h"

#include "foundation/ErrorUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/TSUsageLogging.h"
#include "foundation/URLUtility.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "net/TSItemSource.h"
#include "ui/TSPopoverController.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr double kFlipToastDuration = 4.0;
constexpr double kInviteToastDelay = 0.5;
constexpr double kComposedFlipToastDuration = 2.0;
constexpr std::uint32_t kAllArrowDirections = 15;

// A magazine's identifier in a link's path. The command reads the path decoded once, so the
// identifier's own escapes ("magazine%2F12") are escaped as well and it comes back as it was, not
// as another section's ("magazine/12").
QString linkPathIdentifier(const QString& identifier)
{
    // For "magazine%2F12" this gives "magazine%252F12", which one decoding turns back into
    // "magazine%2F12".
    return platform::percentEncoded(identifier, platform::URLCharacterSet::unreserved());
}

// Without a shared logger the event is dropped, so callers log without checking.
void logEvent(const QString& identifier, const platform::Value::Dictionary& data = {})
{
    if (const auto logger = TSUsageLogging::sharedLogger()) {
        TSUsageEventDescription event;
        event.debugIdentifier = identifier;
        event.interactionData = data;
        logger->tryAddUsageEvent(event);
    }
}

platform::URL urlOrInvalid(const QString& text)
{
    const platform::URL url(text.trimmed());
    return !text.trimmed().isEmpty() && url.isValid() && !url.scheme().isEmpty() ? url : platform::URL();
}

// Compares identifiers because one section can exist as several instances. A null on either side
// is no match, not even with another null.
bool sameSection(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a && b && a->identifier() == b->identifier();
}

} // namespace

TSRootMagazineFlow::TSRootMagazineFlow(
    TSRootFlowHost& host, std::shared_ptr<TSRootSocialFlow> social, std::shared_ptr<TSRootSignInFlow> signIn)
    : host_(host)
    , social_(std::move(social))
    , signIn_(std::move(signIn))
{
}

// False while no feed is selected. The answer changes as the reader moves about, so it is asked
// when a result arrives and not when the request is sent.
bool TSRootMagazineFlow::isSelectedSection(const MagazinePtr& magazine) const
{
    const auto feed = host_.selectedFeed();
    return feed && sameSection(feed->section(), magazine);
}

// Wider than isSelectedSection: a magazine lying beneath the current one counts too. The methods
// that drop cached feeds ask this first.
bool TSRootMagazineFlow::isOnNavigationStack(const MagazinePtr& magazine) const
{
    for (const auto& section : host_.navigationStackSections())
        if (sameSection(section, magazine))
            return true;
    return false;
}

// --- The flip sheet ------------------------------------------------------------------------------------

bool TSRootMagazineFlow::canShowQuickPickUI() const
{
    // The user default replaces the setup test altogether. With it on, one magazine is enough even
    // if first-launch setup is unfinished, and with no magazines the sheet stays unavailable even
    // if setup is finished.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("PowerFlipUI")))
        return TSUser::currentUser()->totalMagazineCount() > 0;
    return TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
}

// Openings from an item and from a URL both pass through here, so quickPickItem_ is set before the
// host shows the sheet. editMagazineDidEdit later reads that member to tell whether a new magazine
// was made for a waiting item.
void TSRootMagazineFlow::showQuickPickForNewItem(const ItemPtr& item, bool fromPasteboard,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView, std::uint32_t arrows)
{
    quickPickItem_ = item;
    host_.showQuickPickUIForItem(item, fromPasteboard, rect, inView, arrows);
}

void TSRootMagazineFlow::showQuickPickUI(const ItemPtr& item, const std::shared_ptr<platform::View>& anchor)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    // Without an anchor the sheet points at the whole root view; without a root view either, it
    // gets an empty rectangle and no view.
    const auto view = anchor ? anchor : host_.rootView();
    showQuickPickForNewItem(
        item->rootItem(), false, view ? view->bounds() : platform::Rect(), view, kAllArrowDirections);
}

void TSRootMagazineFlow::showQuickPickUIForURLString(const QString& urlString, bool fromPasteboard,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView, std::uint32_t arrowDirections)
{
    TS_ASSERT_MAIN_THREAD();
    ItemPtr item;
    // An address with an image file's extension becomes a picture that shows the image itself;
    // anything else becomes a post that only carries the address. Both get the source URL.
    if (hasValidImageFileExtension(platform::URL(urlString))) {
        auto picture = std::make_shared<TSPicture>();
        picture->setImage(TSRemoteImage::remoteImageForMediumURLString(urlString));
        item = picture;
    } else {
        item = std::make_shared<TSPost>();
    }
    item->setSourceURLString(urlString);
    showQuickPickForNewItem(item, fromPasteboard, rect, inView, arrowDirections);
}

void TSRootMagazineFlow::showQuickPickUIForURLString(
    const QString& urlString, const QString& callbackSuccessURLString, const QString& callbackCancelURLString)
{
    // Set before the sheet opens, because finishing, cancelling or dismissing it ends in
    // tryCallbackRedirectForFlipWithSuccess. A text that is not a full URL is passed on as an
    // invalid one.
    social_->setCallbackURLs(urlOrInvalid(callbackSuccessURLString), urlOrInvalid(callbackCancelURLString));
    auto item = std::make_shared<TSPost>();
    item->setSourceURLString(urlString);
    showQuickPickUI(item, nullptr);
}

void TSRootMagazineFlow::webViewPickButtonTapped(const platform::URL& displayedURL)
{
    const auto root = host_.rootView();
    if (!displayedURL.isValid() || !root)
        return;
    // For bounds of 320 by 480 at the origin, a phone gets x = 320 - 98 = 222 and y = 480 - 44 =
    // 436. On other devices a root 768 wide gives x = 768 - 62 = 706 and y = 0. The square is
    // computed, not asked of the button, so it has to change when the button moves.
    const platform::Rect bounds = root->bounds();
    const float right = bounds.origin.x + bounds.size.width;
    const float bottom = bounds.origin.y + bounds.size.height;
    const bool phone = host_.isPhone();
    const platform::Rect rect
        = phone ? platform::Rect(right - 98, bottom - 44, 44, 44) : platform::Rect(right - 62, 0, 44, 44);
    showQuickPickUIForURLString(displayedURL.absoluteString(), false, rect, root, phone ? 2 : 1);
}

// Records where the flip came from and logs the tap; the sheet itself is opened by a separate
// call.
void TSRootMagazineFlow::prepareToShowQuickPickUIWithIsFromPasteboard(bool fromPasteboard)
{
    host_.setNavFromValueForUsageWithIsFromPasteboard(fromPasteboard);
    logEvent(QStringLiteral("tapFlip"));
}

void TSRootMagazineFlow::quickPickDidTapShare(const ItemPtr& item, const MagazinePtr& magazine,
    const QStringList& crossPostTargets, const QString& comment, const SectionLinksForRanges& links)
{
    TS_ASSERT_MAIN_THREAD();
    const auto user = TSUser::currentUser();
    // Matches by pointer or by identifier, so another instance of a default magazine still counts
    // as one.
    const bool isDefault = magazine
        && std::any_of(user->defaultMagazines().begin(), user->defaultMagazines().end(),
            [&](const auto& candidate) { return candidate == magazine || sameSection(candidate, magazine); });
    const auto controller = host_.magazineController();
    if (!isDefault || !controller) {
        completeFlip(item, magazine, comment, links, crossPostTargets);
        return;
    }
    // A default magazine exists on the server only from its first flip on.
    const QString defaultIdentifier = magazine->identifier();
    const auto weak = weakFrom(this);
    // The flip waits in the callback, because the item has to go into the magazine the server
    // returns and not into the local default. The sheet's state is left as it is meanwhile;
    // completeFlip is what clears it.
    controller->createMagazineNamed(
        magazine->displayName(), QString(), nullptr, magazine->magazineVisibility(),
        magazine->magazineCategoryIdentifier(), defaultIdentifier, true,
        [weak, item, magazine, defaultIdentifier, comment, links, crossPostTargets](
            const MagazinePtr& created) {
            const auto self = weak.lock();
            if (!self)
                return;
            // Success without a magazine is treated as a failure with no error, which leads to the
            // offline or the generic alert.
            if (!created) {
                self->handleFlipToDefaultMagazineFailed(
                    item, magazine, nullptr, crossPostTargets, comment, links);
                return;
            }
            // Done before the flip: a default left in the list would still pass the isDefault
            // test, and the next flip would create the magazine again. The saved identifier is
            // used because the created magazine may carry another.
            TSUser::currentUser()->removeDefaultMagazineWithIdentifier(defaultIdentifier);
            self->completeFlip(item, created, comment, links, crossPostTargets);
        },
        [weak, item, magazine, comment, links, crossPostTargets](const platform::ErrorPtr& error) {
            if (const auto self = weak.lock())
                self->handleFlipToDefaultMagazineFailed(
                    item, magazine, error, crossPostTargets, comment, links);
        });
}

// Tells the reader why a default magazine could not be created. Nothing is cleared here, so the
// sheet keeps its item. The first cause that fits wins: offline, then forbidden, then a generic
// text, which alone offers another try.
void TSRootMagazineFlow::handleFlipToDefaultMagazineFailed(const ItemPtr& item, const MagazinePtr& magazine,
    const platform::ErrorPtr& error, const QStringList& targets, const QString& comment,
    const SectionLinksForRanges& links)
{
    const QString title = TSLocString(QStringLiteral("FLIP_ERROR_TITLE"));
    const QString ok = TSLocString(QStringLiteral("OK_BUTTON"));
    // Either sign is enough: the connection may be back by the time an offline error is handled,
    // or may have dropped with no error given.
    if (!host_.isNetworkReachable() || isOfflineError(error)) {
        host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_OFFLINE")), ok, {}, {});
        return;
    }
    if (error && error->domain() == TSErrorDomain && error->code() == 1108) {
        host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_FORBIDDEN")), ok, {}, {});
        return;
    }
    host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_GENERIC")),
        TSLocString(QStringLiteral("DISMISS_BUTTON")), { TSLocString(QStringLiteral("TRY_AGAIN_BUTTON")) },
        [weak = weakFrom(this), item, magazine, targets, comment, links](const QString&, bool cancelled) {
            // Starts over at quickPickDidTapShare with the same targets, comment and links, so
            // creation is attempted again before the flip as long as the magazine is still a
            // default one.
            const auto self = weak.lock();
            if (self && !cancelled)
                self->quickPickDidTapShare(item, magazine, targets, comment, links);
        });
}

// Sends the flip and finishes the sheet without waiting for the answer, which comes later in
// flipItemFinished or flipItemFailed. What the reader is still to be told is left in
// pendingFlipToasts_.
void TSRootMagazineFlow::completeFlip(const ItemPtr& item, const MagazinePtr& magazine,
    const QString& comment, const SectionLinksForRanges& links, const QStringList& shareTargetIdentifiers)
{
    TS_ASSERT_MAIN_THREAD();
    if (const auto controller = host_.magazineController())
        controller->flipItem(item, host_.selectedFeed(), magazine, comment, links, shareTargetIdentifiers);
    // Offline, no toast is recorded, so a flip that goes through later is not announced by one.
    if (host_.isNetworkReachable()) {
        if (!magazine) {
            TS_ASSERTION_FAILURE(QStringLiteral("Tried to flip into nil magazine"));
        } else {
            if (magazine->displayName().isEmpty())
                TS_ASSERTION_FAILURE(
                    platform::format(QStringLiteral("Tried to flip into magazine with 0-length displayName - "
                                                    "sectionID=%@ magazineTarget=%@"),
                        magazine->identifier(), magazine->magazineTarget()));
            if (magazine->identifier().isEmpty())
                TS_ASSERTION_FAILURE(
                    platform::format(QStringLiteral("Tried to flip into magazine with 0-length identifier - "
                                                    "displayName=%@ magazineTarget=%@"),
                        magazine->displayName(), magazine->magazineTarget()));
            // Without a name the toast text would have a gap, so none is recorded. The entry is
            // keyed by item and magazine identifier, the pair that flipItemFinished looks for.
            if (!magazine->displayName().isEmpty()) {
                // The toast confirms the flip, so it waits for the server's answer.
                pendingFlipToasts_.push_back({ item, magazine->identifier(),
                    platform::format(
                        TSLocString(QStringLiteral("FLIPPED_INTO_FORMAT")), magazine->displayName()) });
            }
        }
    }
    // Forgotten first, so that the popover asks nothing more when it closes.
    quickPickItem_.reset();
    quickPickViewController_.reset();
    embeddedLightboxNavigationController_.reset();
    host_.quickPickDidFinish();
    // Reported when the sheet finishes, not when the server answers. A failure that comes later
    // reaches the reader through flipItemFailed.
    social_->tryCallbackRedirectForFlipWithSuccess(true);
}

// The same teardown as completeFlip, with false reported. The references go first here too: if
// popoverShouldDismiss still recognised the sheet, it could ask about the draft and report the
// cancel a second time.
void TSRootMagazineFlow::quickPickDidTapCancel()
{
    quickPickItem_.reset();
    quickPickViewController_.reset();
    embeddedLightboxNavigationController_.reset();
    host_.quickPickDidFinish();
    social_->tryCallbackRedirectForFlipWithSuccess(false);
}

// Registers one item sent to several magazines at once, so that their separate answers end in a
// single toast. Pass the very item that is flipped, because settleComposedFlip matches by pointer.
// Null magazines are skipped, and with no item or no identifiers nothing is registered.
void TSRootMagazineFlow::composedFlipsSent(const ItemPtr& item, const std::vector<MagazinePtr>& magazines)
{
    TS_ASSERT_MAIN_THREAD();
    PendingComposedFlips pending;
    pending.item = item;
    for (const auto& magazine : magazines)
        if (magazine)
            pending.magazineIdentifiers << magazine->identifier();
    if (item && !pending.magazineIdentifiers.isEmpty())
        pendingComposedFlips_.push_back(std::move(pending));
}

// Takes one magazine off the item's list for each answer and shows the toast when the list is
// empty, provided at least one flip worked. With A and B outstanding, a failure for A leaves B in
// the list and anyFinished false; a success for B then sets it and empties the list, so the toast
// appears. Two failures end without one.
void TSRootMagazineFlow::settleComposedFlip(const ItemPtr& item, const MagazinePtr& magazine, bool finished)
{
    if (!item || !magazine)
        return;
    for (auto it = pendingComposedFlips_.begin(); it != pendingComposedFlips_.end(); ++it) {
        // removeOne matches and removes in one step, and it runs only when the item is the right
        // one. If an item was sent twice to the same magazine, each answer settles one entry.
        if (it->item.lock() != item || !it->magazineIdentifiers.removeOne(magazine->identifier()))
            continue;
        it->anyFinished = it->anyFinished || finished;
        if (it->magazineIdentifiers.isEmpty()) {
            // Read before erase, which invalidates the iterator. The break below keeps the loop
            // from advancing it.
            const bool show = it->anyFinished;
            pendingComposedFlips_.erase(it);
            if (show)
                host_.showUserFeedbackText(
                    QStringLiteral("Flipped Item!"), kComposedFlipToastDuration, false);
        }
        break;
    }
    // Items are held weakly. Once an item is gone no answer can match its entry, so dead entries
    // are dropped whenever an answer with an item and a magazine comes in.
    std::erase_if(
        pendingComposedFlips_, [](const PendingComposedFlips& pending) { return pending.item.expired(); });
}

void TSRootMagazineFlow::presentPromoteMagazineForMagazine(
    const MagazinePtr& magazine, std::int32_t numberOfItems)
{
    if (!magazine)
        return;
    logEvent(QStringLiteral("promote_mag_prompt"),
        { { QStringLiteral("sectionIdentifier"), magazine->identifier() },
            { QStringLiteral("count"), platform::Value(numberOfItems) } });
    host_.presentPromoteMagazineForMagazine(magazine, numberOfItems);
}

// --- The popover that holds the sheet -------------------------------------------------------------------

void TSRootMagazineFlow::setQuickPickViewController(
    const std::shared_ptr<platform::ViewController>& controller)
{
    // Held weakly, so that popoverShouldDismiss can recognise the content without keeping it
    // alive. A reset reference means that the sheet is finished and has nothing more to ask.
    quickPickViewController_ = controller;
}

void TSRootMagazineFlow::finishEmbeddedLightboxLogging(const QString& exitPath)
{
    // Has to run while the embedded stack is still remembered, that is, before the reference is
    // reset. Only the front controller is looked at; without a navigation stack that has a
    // lightbox in front, nothing is logged.
    const auto stack = std::dynamic_pointer_cast<platform::NavigationController>(
        embeddedLightboxNavigationController_.lock());
    if (!stack || stack->viewControllers().empty())
        return;
    if (auto* lightbox = dynamic_cast<TSLightboxViewControlling*>(stack->viewControllers().front().get()))
        lightbox->tryFinishLoggingWithExitPath(exitPath);
}

void TSRootMagazineFlow::setEmbeddedLightboxNavigationController(
    const std::shared_ptr<platform::ViewController>& controller)
{
    embeddedLightboxNavigationController_ = controller;
}

// Answers whether the popover may close now. When the sheet or the form may close, the cancel is
// reported on the way, so this is no plain query: call it only when the popover is really about to
// close.
bool TSRootMagazineFlow::popoverShouldDismiss(const std::shared_ptr<TSPopoverController>& popover)
{
    TS_ASSERT_MAIN_THREAD();
    // Only the popover in the host's slot is examined; any other may close without questions.
    if (!popover || popover != host_.popoverController())
        return true;
    const auto content = popover->contentViewController();
    const auto quickPick = quickPickViewController_.lock();
    const auto lightbox = embeddedLightboxNavigationController_.lock();
    const auto weak = weakFrom(this);
    // The test for content matters: an expired reference locks to null, and two nulls would
    // compare equal.
    if (content && content == quickPick) {
        const auto guard = std::dynamic_pointer_cast<TSDataLossGuarding>(content);
        // An unsaved draft holds the popover open: false is returned now, and the alert's discard
        // button closes it later. Content that does not implement the guard closes at once.
        if (guard && guard->shouldShowDataLossConfirmationAlert()) {
            const QString discard = TSLocString(QStringLiteral("DELETE_DRAFT_BUTTON"));
            host_.showAlert(guard->dirtyConfirmationTitle(), guard->dirtyConfirmationMessage(),
                TSLocString(QStringLiteral("CANCEL_BUTTON")), { discard },
                [weak](const QString&, bool cancelled) {
                    const auto self = weak.lock();
                    if (!self || cancelled)
                        return;
                    // Forgotten first, so that the popover asks nothing more when it closes.
                    self->quickPickViewController_.reset();
                    self->quickPickItem_.reset();
                    self->host_.dismissPopoverAnimated(true);
                    self->social_->tryCallbackRedirectForFlipWithSuccess(false);
                });
            return false;
        }
        social_->tryCallbackRedirectForFlipWithSuccess(false);
        return true;
    }
    if (content && content == lightbox) {
        // The form's own stack or the lightbox's stack around it: either answers for the form.
        const auto guard = std::dynamic_pointer_cast<TSDataLossConfirming>(content);
        // Works like the sheet's branch, but with fixed alert texts, where the sheet supplies its
        // own title and message.
        if (guard && guard->shouldShowDataLossConfirmationAlert()) {
            host_.showAlert(TSLocString(QStringLiteral("FLIP_UI_CANCEL_MAGAZINE_TITLE")),
                TSLocString(QStringLiteral("FLIP_UI_CANCEL_MAGAZINE_MESSAGE")),
                TSLocString(QStringLiteral("CANCEL_BUTTON")),
                { TSLocString(QStringLiteral("DELETE_BUTTON")) }, [weak](const QString&, bool cancelled) {
                    const auto self = weak.lock();
                    if (!self || cancelled)
                        return;
                    // The references go before the dismissal, so a question asked during it falls
                    // through to the last return and the cancel is reported once.
                    self->embeddedLightboxNavigationController_.reset();
                    self->quickPickViewController_.reset();
                    self->quickPickItem_.reset();
                    self->host_.dismissPopoverAnimated(true);
                    self->social_->tryCallbackRedirectForFlipWithSuccess(false);
                });
            return false;
        }
        quickPickViewController_.reset();
        quickPickItem_.reset();
        social_->tryCallbackRedirectForFlipWithSuccess(false);
        return true;
    }
    return true;
}

// --- Managing magazines --------------------------------------------------------------------------------

void TSRootMagazineFlow::editMagazineDidEdit(const MagazinePtr& record, const QString& title,
    const QString& description, const QString& visibility, const QString& categoryIdentifier)
{
    // With a record an existing magazine is edited; without one a new magazine is created from the
    // same four values.
    TS_ASSERT_MAIN_THREAD();
    const auto controller = host_.magazineController();
    if (!controller)
        return;
    const auto weak = weakFrom(this);
    if (record) {
        struct Values {
            QString title, description, visibility, category;
        };
        // Copied before apply overwrites them, for the rollback in the failure callback.
        const Values old { record->displayName(), record->summary(), record->magazineVisibility(),
            record->magazineCategoryIdentifier() };
        // Captures the record and not the flow, so the rollback also works after the flow is gone.
        const auto apply = [record](const Values& values) {
            record->setDisplayName(values.title);
            record->setSummary(values.description);
            record->setMagazineVisibility(values.visibility);
            record->setMagazineCategoryIdentifier(values.category);
        };
        // Written to the record before the request, because editMagazine is given the record and
        // only the names of the changed fields, not their values.
        apply({ title, description, visibility, categoryIdentifier });
        host_.startShowingProgress(TSLocString(QStringLiteral("EDITING_MAGAZINE_PROGRESS_TEXT")));
        controller->editMagazine(
            record,
            { QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("magazineVisibility"),
                QStringLiteral("magazineCategory") },
            false,
            [weak, record, title, description, visibility, categoryIdentifier](const MagazinePtr&) {
                const auto self = weak.lock();
                if (!self)
                    return;
                self->host_.stopShowingProgress(TSLocString(QStringLiteral("DONE_BUTTON")), 0);
                self->host_.dismissPresentedViewControllers(true, {});
                // Brings the other instances of the section in line. A null title or description
                // goes in as an empty text, while a null visibility or category is left out of the
                // update.
                platform::Value::Dictionary update {
                    { QStringLiteral("sectionTitle"), title.isNull() ? QString(QStringLiteral("")) : title },
                    { QStringLiteral("title"), title.isNull() ? QString(QStringLiteral("")) : title },
                    { QStringLiteral("description"),
                        description.isNull() ? QString(QStringLiteral("")) : description },
                };
                if (!visibility.isNull())
                    update.set(QStringLiteral("magazineVisibility"), visibility);
                if (!categoryIdentifier.isNull())
                    update.set(QStringLiteral("magazineCategory"), categoryIdentifier);
                TSSection::updateAllInstancesOfSectionWithIdentifier(record->identifier(), update.build());
                if (self->isSelectedSection(record))
                    self->host_.currentlySelectedMagazineDidFinishEditing();
            },
            [weak, record, old, apply](const platform::ErrorPtr&) {
                // The server kept the old values: so does the record, rather than show what was not saved.
                apply(old);
                // The record is already restored at this point; only the progress view and the
                // alert need the flow.
                const auto self = weak.lock();
                if (!self)
                    return;
                self->host_.stopShowingProgress(QString(), 0);
                self->host_.showAlert(TSLocString(QStringLiteral("EDIT_MAGAZINE_ERROR_TITLE")),
                    TSLocString(QStringLiteral("EDIT_MAGAZINE_ERROR_MESSAGE")),
                    TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
            });
        return;
    }
    host_.startShowingProgress(TSLocString(QStringLiteral("CREATE_MAGAZINE_PROGRESS_TEXT")));
    controller->createMagazineNamed(
        title, description, nullptr, visibility, categoryIdentifier, QString(), false,
        [weak](const MagazinePtr& created) {
            const auto self = weak.lock();
            if (!self)
                return;
            // An answer without a magazine still has to end the progress view, or it would stay
            // up.
            if (!created) {
                self->host_.stopShowingProgress(QString(), 0);
                return;
            }
            // A waiting item means that the sheet is open and the magazine was made for it. The
            // local copy keeps the item through completeFlip, which clears the member.
            if (const auto item = self->quickPickItem_) {
                self->host_.stopShowingProgress(QString(), 0);
                // The count includes the magazine just created, so 1 means that there was none
                // before and there is nothing to choose between.
                if (TSUser::currentUser()->totalMagazineCount() == 1) {
                    // The first magazine: the item waiting in the sheet goes straight into it.
                    self->finishEmbeddedLightboxLogging(QStringLiteral("createMagazine"));
                    self->embeddedLightboxNavigationController_.reset();
                    self->quickPickDidTapShare(item, created, {}, QString(), {});
                    self->host_.showFirstFlipMagazinesHint();
                } else {
                    // With other magazines to choose from, the sheet stays open with the new one
                    // shown, and the item goes on waiting for the reader's choice.
                    self->host_.showCreatedMagazineInQuickPick(created);
                }
                return;
            }
            // No item was waiting, so nothing is flipped and the social flow has no result to
            // hear.
            self->host_.stopShowingProgress(TSLocString(QStringLiteral("DONE_BUTTON")), 0.5);
            self->embeddedLightboxNavigationController_.reset();
            self->host_.quickPickDidFinish();
        },
        [weak](const platform::ErrorPtr&) {
            // Only the progress view ends here; the alert for a failed creation belongs to
            // createMagazineFailed.
            if (const auto self = weak.lock())
                self->host_.stopShowingProgress(QString(), 0);
        });
}

void TSRootMagazineFlow::promoteMagazine(
    const MagazinePtr& magazine, const QStringList& shareTargetIdentifiers, std::int32_t numberOfItems)
{
    promoteMagazineRound(magazine, shareTargetIdentifiers, numberOfItems, 0);
}

// Shortens addresses first and then promotes. When tryShortenURLForSection answers true, this
// round ends and its callback starts the next one; when it answers false, the promotion goes
// ahead. If one request is needed, round 0 starts it, and round 1 gets false and promotes.
void TSRootMagazineFlow::promoteMagazineRound(
    const MagazinePtr& magazine, const QStringList& targets, std::int32_t count, int round)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return;
    const auto shortener = host_.urlShortener();
    // The limit is tested before the shortener is asked, so a shortener that keeps finding work
    // cannot keep the rounds going. At the limit the promotion goes out with the addresses as they
    // are.
    if (round < kMaxShorteningRounds && shortener
        && shortener->tryShortenURLForSection(magazine,
            [weak = weakFrom(this), magazine, targets, count, round](const platform::ErrorPtr& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                // An error ends the promotion: nothing is sent to the magazine controller, and the
                // alert tells why.
                if (error) {
                    self->host_.stopShowingURLShorteningProgressView(QString());
                    self->host_.showURLShorteningAlertViewForError(error);
                    return;
                }
                self->promoteMagazineRound(magazine, targets, count, round + 1);
            })) {
        host_.tryStartShowingURLShorteningProgressView();
        return;
    }
    // Also reached with no progress view up, when the first round had nothing to shorten or there
    // is no shortener.
    host_.stopShowingURLShorteningProgressView(QString());
    if (const auto controller = host_.magazineController())
        controller->promoteMagazine(magazine, targets, count);
}

// Asks the reader, then deletes on the server, then locally. The completion hears of the outcome
// only after the reader has confirmed. A null section or a cancelled alert leaves it uncalled, so
// a caller must not hold anything open until it comes.
void TSRootMagazineFlow::tryDeleteMagazine(
    const MagazinePtr& section, std::function<void(bool success)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    if (!section)
        return;
    const QString deleteTitle = TSLocString(QStringLiteral("DELETE_BUTTON"));
    host_.showAlert(TSLocString(QStringLiteral("DELETE_SECTION_ALERT_TITLE")),
        platform::format(
            TSLocString(QStringLiteral("DELETE_SECTION_ALERT_MESSAGE_FORMAT")), section->displayName()),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { deleteTitle },
        [weak = weakFrom(this), section, completion = std::move(completion)](const QString&, bool cancelled) {
            const auto self = weak.lock();
            if (!self || cancelled)
                return;
            // The section handed in may be an instance without a target, so the user's own record
            // of the magazine is looked up, and that record is what gets deleted.
            const auto record = TSUser::currentUser()->magazineForSection(section);
            const auto controller = self->host_.magazineController();
            if (!record || record->magazineTarget().isEmpty() || !controller) {
                // Nothing the server could delete: the caller still hears that it did not happen.
                TS_ASSERTION_FAILURE(platform::format(
                    QStringLiteral("Trying to delete magazine that has no target. Initial section: %@ "
                                   "Magazine for identifier: %@"),
                    section->identifier(), record ? record->identifier() : QStringLiteral("(null)")));
                if (completion)
                    completion(false);
                return;
            }
            controller->deleteMagazine(
                record,
                [weak, record, completion](const MagazinePtr&) {
                    // Removed only after the server has agreed. This step and the completion do
                    // without the flow; only leaving the magazine's feed, when it is the one on
                    // screen, needs it.
                    TSUser::currentUser()->removeTOCSection(record);
                    if (completion)
                        completion(true);
                    const auto flow = weak.lock();
                    if (flow && flow->isSelectedSection(record))
                        flow->host_.escapeCurrentFeed();
                },
                [completion](const platform::ErrorPtr&) {
                    if (completion)
                        completion(false);
                });
        });
}

// --- Contributors and invitations ----------------------------------------------------------------------

void TSRootMagazineFlow::addLocalContributor(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    if (!contributor || !magazine)
        return;
    // A copy, extended and then written as a whole list to the instances that share the
    // identifier, so other screens holding the same magazine see the contributor too.
    auto contributors = magazine->magazineContributors();
    contributors.push_back(contributor);
    platform::Value::Array values;
    for (const auto& link : contributors)
        values.append(link->dictionaryValue());
    TSSection::updateAllInstancesOfSectionWithIdentifier(magazine->identifier(),
        platform::Value::Dictionary { { QStringLiteral("magazineContributors"), values.build() } }.build());
}

void TSRootMagazineFlow::removeLocalContributor(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    if (!contributor || !magazine)
        return;
    // Builds the list without this very link object, by pointer and not by identifier, and writes
    // it to the instances in the same way as the local add.
    platform::Value::Array values;
    for (const auto& link : magazine->magazineContributors())
        if (link != contributor)
            values.append(link->dictionaryValue());
    TSSection::updateAllInstancesOfSectionWithIdentifier(magazine->identifier(),
        platform::Value::Dictionary { { QStringLiteral("magazineContributors"), values.build() } }.build());
}

void TSRootMagazineFlow::addContributor(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    if (!contributor || !magazine)
        return;
    // The local list changes before the server is asked. addContributorFailed is the place that
    // deals with a refusal.
    addLocalContributor(contributor, magazine);
    // A magazine that has no target is replaced by the user's own record of it. When that is
    // missing too, no request is sent.
    const auto target = magazine->magazineTarget().isEmpty()
        ? TSUser::currentUser()->magazineForSection(magazine)
        : magazine;
    if (const auto controller = host_.magazineController(); controller && target)
        controller->addContributor(contributor, target);
}

void TSRootMagazineFlow::didReceiveInviteToContributeDictionary(
    const platform::Value& invite, const FeedPtr& feed)
{
    TS_ASSERT_MAIN_THREAD();
    const QString token = invite.value(QStringLiteral("inviteToken")).toString();
    const QString target = invite.value(QStringLiteral("magazineTarget")).toString();
    const auto selected = host_.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    // The order protects the last comparison: the section test also covers a null feed, and
    // selected is tested before its identifier is read. An invite for a feed the reader is not
    // looking at is dropped with a log line only.
    if (token.isEmpty() || target.isEmpty() || !section || !section->isMagazine() || !selected
        || feed->identifier() != selected->identifier()) {
        TS_LOG_WARNING(QStringLiteral("Couldn't process invite to contribute for feed=%1 selectedFeed=%2")
                           .arg(feed ? feed->identifier() : QStringLiteral("(null)"),
                               selected ? selected->identifier() : QStringLiteral("(null)")));
        return;
    }
    // Set before accepting, because the controller is given this section as the magazine to join.
    section->setMagazineTarget(target);
    if (TSUser::currentUser()->tessaryAccount()) {
        if (const auto controller = host_.magazineController())
            controller->acceptContributorInviteWithToken(token, section);
        return;
    }
    const QString signUp = TSLocString(QStringLiteral("SIGN_UP_BUTTON"));
    host_.showAlert(TSLocString(QStringLiteral("ACCEPT_INVITE_TESSARY_ACCOUNT_REQUIRED_ALERT_TITLE")),
        TSLocString(QStringLiteral("ACCEPT_INVITE_TESSARY_ACCOUNT_REQUIRED_ALERT_MESSAGE")),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { signUp },
        [weak = weakFrom(this), invite, feed, signUp](const QString& title, bool cancelled) {
            const auto self = weak.lock();
            if (!self || cancelled || title != signUp)
                return;
            // Recorded before the account view opens, so that it is there when sign-up ends. When
            // the action runs, the whole method starts again with the same invite. An account now
            // leads straight to accepting, but the feed test applies again, so the invite is
            // dropped if another feed has been selected meanwhile.
            self->signIn_->pendingSocialAction().set(
                QStringLiteral("didReceiveInviteToContributeDictionary:forFeed:"), weak,
                [weak, invite, feed] {
                    if (const auto flow = weak.lock())
                        flow->didReceiveInviteToContributeDictionary(invite, feed);
                });
            self->host_.presentTessaryAccountSetupViewWithContextString(
                QStringLiteral("invite-to-contribute"));
        });
}

// --- TSMagazineControllerDelegate ------------------------------------------------------------------------

void TSRootMagazineFlow::createMagazineFinished(const MagazinePtr& magazine)
{
    logEvent(QStringLiteral("magazineCreate"),
        { { QStringLiteral("sectionIdentifier"), magazine ? magazine->identifier() : QString() } });
}

void TSRootMagazineFlow::createMagazineFailed(
    const MagazinePtr&, const platform::ErrorPtr& error, bool suppressAlerts)
{
    // With alerts suppressed nothing is shown here, so whoever asked for that has to tell the
    // reader.
    if (suppressAlerts)
        return;
    // Code 1106 has a message of its own; no error, another domain or another code gets the
    // general text.
    const bool tooMany = error && error->domain() == TSErrorDomain && error->code() == 1106;
    host_.showAlert(TSLocString(QStringLiteral("CREATE_MAGAZINE_ERROR_TITLE")),
        tooMany ? TSLocString(QStringLiteral("CREATE_MAGAZINE_TOO_MANY_MAGAZINES_ERROR_MESSAGE"))
                : TSLocString(QStringLiteral("CREATE_MAGAZINE_ERROR_MESSAGE")),
        TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
}

void TSRootMagazineFlow::flipItemFinished(const ItemPtr& item, const FeedPtr&, const MagazinePtr& magazine,
    const QString&, const SectionLinksForRanges&, const QStringList& shareTargetIdentifiers,
    const platform::Value& successForTargetIdentifiers, bool shouldPromote, std::int32_t numberOfItems)
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine)
        return;
    // The cached feed may lack the new item, so it is dropped and has to be loaded afresh. A
    // magazine on the navigation stack keeps its feed, because screens are still open on it.
    if (!isOnNavigationStack(magazine))
        if (const auto source = host_.itemSource())
            source->uncacheFeedsForSections({ magazine });
    // The item's picture may give a magazine its first image, so the controller is asked to update
    // one that has none.
    if (!magazine->sectionImage() && item && item->contentImage())
        if (const auto controller = host_.magazineController())
            controller->updateMagazine(magazine);
    if (shouldPromote)
        presentPromoteMagazineForMagazine(magazine, numberOfItems);
    logEvent(QStringLiteral("flipItem"), { { QStringLiteral("sectionIdentifier"), magazine->identifier() } });
    // One event for each cross-post target with its own result, since the flip can succeed while a
    // target fails.
    for (const QString& target : shareTargetIdentifiers)
        logEvent(QStringLiteral("share"),
            { { QStringLiteral("serviceName"), target },
                { QStringLiteral("from"), QStringLiteral("magazineShareCrossPost") },
                { QStringLiteral("exitPath"),
                    successForTargetIdentifiers.value(target).toBool() ? QStringLiteral("success")
                                                                       : QStringLiteral("fail") } });

    // The flip is done: now its toast may say so, linking the magazine unless it is on screen.
    for (auto it = pendingFlipToasts_.begin(); it != pendingFlipToasts_.end(); ++it) {
        // Item and magazine must both match, because one item can be on its way to several
        // magazines. The entry is used up, so one answer brings at most one of these toasts.
        if (it->item.lock() != item || it->magazineIdentifier != magazine->identifier())
            continue;
        // Copied out first, because erase destroys the entry that holds it.
        const QString text = it->text;
        pendingFlipToasts_.erase(it);
        if (isSelectedSection(magazine)) {
            host_.showUserFeedbackText(text, kFlipToastDuration, false);
        } else {
            // The identifier is escaped for the path and the title for the query, so that
            // characters such as '/' or '&' in them do not alter the shape of the link.
            const platform::URL link(platform::format(QStringLiteral("%@://%@/%@?title=%@&from=%@"),
                kTSServiceTessary, QStringLiteral("showSection"), linkPathIdentifier(magazine->identifier()),
                urlEncodedString(magazine->displayName()), QStringLiteral("flipSuccessPopupLink")));
            host_.showUserFeedbackTextWithLink(text, kFlipToastDuration, magazine->displayName(), link);
        }
        break;
    }
    // Entries whose item is gone can no longer be matched by an answer, so they are cleared out
    // here.
    std::erase_if(pendingFlipToasts_, [](const PendingFlipToast& pending) { return pending.item.expired(); });
    // Composed flips are counted apart from the sheet's toasts, so each answer with a magazine is
    // checked against both lists.
    settleComposedFlip(item, magazine, true);
}

void TSRootMagazineFlow::flipItemFailed(const ItemPtr& item, const FeedPtr& fromFeed,
    const MagazinePtr& magazine, const QString& comment, const SectionLinksForRanges& links,
    const QStringList& shareTargetIdentifiers, bool didQueueForRetry, const platform::ErrorPtr& error)
{
    TS_ASSERT_MAIN_THREAD();
    // Comes before the returns below, so that the other magazines of a composed flip do not wait
    // in vain for this one.
    settleComposedFlip(item, magazine, false);
    // Removes the confirmation that completeFlip recorded, so that it cannot appear after a
    // failure. This includes a flip queued for retry: its entry is gone, so a later success is not
    // announced by this toast.
    std::erase_if(pendingFlipToasts_, [&](const PendingFlipToast& pending) {
        return pending.item.expired()
            || (pending.item.lock() == item && magazine
                && pending.magazineIdentifier == magazine->identifier());
    });
    const QString ok = TSLocString(QStringLiteral("OK_BUTTON"));
    // A queued flip gets no button to try again, as a second attempt by hand could send the item
    // twice.
    if (didQueueForRetry) {
        host_.showAlert(TSLocString(QStringLiteral("FLIP_ERROR_QUEUED_TITLE")),
            TSLocString(QStringLiteral("FLIP_ERROR_QUEUED_MESSAGE")), ok, {}, {});
        return;
    }
    const QString title = TSLocString(QStringLiteral("FLIP_ERROR_TITLE"));
    if (!host_.isNetworkReachable()) {
        host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_OFFLINE")), ok, {}, {});
    } else if (error && error->domain() == TSErrorDomain && error->code() == 1108) {
        host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_FORBIDDEN")), ok, {}, {});
    } else if (item) {
        host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_GENERIC")),
            TSLocString(QStringLiteral("DISMISS_BUTTON")),
            { TSLocString(QStringLiteral("TRY_AGAIN_BUTTON")) },
            [weak = weakFrom(this), item, fromFeed, magazine, comment, links, shareTargetIdentifiers](
                const QString&, bool cancelled) {
                const auto self = weak.lock();
                if (!self || cancelled)
                    return;
                // Goes to the controller directly: the sheet is already closed and its caller
                // answered, and completeFlip would do both again. fromFeed is the feed of the
                // first attempt, whatever is selected by now.
                if (const auto controller = self->host_.magazineController())
                    controller->flipItem(item, fromFeed, magazine, comment, links, shareTargetIdentifiers);
            });
    } else {
        // A picture from the device that the service did not take: said, with nothing to try again.
        host_.showAlert(title, TSLocString(QStringLiteral("FLIP_ERROR_GENERIC")), ok, {}, {});
    }
}

// Only the target is known here, so the user's magazines are searched for it and the first match
// has its cached feed dropped, under the same navigation stack rule as after a flip. A target that
// is not among them changes nothing.
void TSRootMagazineFlow::deleteItemFinished(const ItemPtr&, const QString& magazineTarget)
{
    for (const auto& magazine : TSUser::currentUser()->magazines()) {
        if (magazine && magazine->magazineTarget() == magazineTarget) {
            if (!isOnNavigationStack(magazine))
                if (const auto source = host_.itemSource())
                    source->uncacheFeedsForSections({ magazine });
            return;
        }
    }
}

void TSRootMagazineFlow::resetMagazineCoverFinished(const MagazinePtr& magazine)
{
    // Only the magazine on screen has to show the new cover at once.
    if (isSelectedSection(magazine))
        host_.reloadSelectedSection();
}

void TSRootMagazineFlow::addContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    // Nothing but a log line, as addContributor has already put the contributor in the local list.
    TS_LOG_VERBOSE(QStringLiteral("Added contributor=%1 to magazine=%2")
                       .arg(contributor ? contributor->identifier() : QString(),
                           magazine ? magazine->identifier() : QString()));
}

void TSRootMagazineFlow::addContributorFailed(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    TS_LOG_WARNING(QStringLiteral("Failed to add contributor=%1 to magazine=%2")
                       .arg(contributor ? contributor->identifier() : QString(),
                           magazine ? magazine->identifier() : QString()));
    host_.showAlert(TSLocString(QStringLiteral("ADD_CONTRIBUTOR_ALERT_TITLE")),
        platform::format(TSLocString(QStringLiteral("ADD_CONTRIBUTOR_ALERT_MESSAGE_FORMAT")),
            contributor ? contributor->displayName() : QString()),
        TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
    removeLocalContributor(contributor, magazine);
}

void TSRootMagazineFlow::acceptContributorInviteFinished(const QString& token, const MagazinePtr& magazine)
{
    TS_LOG_VERBOSE(QStringLiteral("Accepted contributor invite for magazine=%1")
                       .arg(magazine ? magazine->identifier() : QString()));
    Q_UNUSED(token);
    // The selected feed's cover commentary and the list of contributed magazines may date from
    // before the reader joined, so both are asked for again.
    host_.invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(host_.selectedFeed());
    if (const auto controller = host_.magazineController())
        controller->tryFetchContributorMagazineList();
    const QString text = platform::format(TSLocString(QStringLiteral("ACCEPT_INVITE_SUCCESS_MESSAGE")),
        magazine ? magazine->displayName() : QString());
    // The text is built beforehand and captured, so the delayed toast needs only the flow, which
    // may be gone by then.
    platform::DispatchQueue::main()->after(kInviteToastDelay, [weak = weakFrom(this), text] {
        if (const auto self = weak.lock())
            self->host_.showUserFeedbackText(text, kFlipToastDuration, false);
    });
    logEvent(QStringLiteral("didAcceptContributorInvite"),
        { { QStringLiteral("sectionIdentifier"), magazine ? magazine->identifier() : QString() } });
}

void TSRootMagazineFlow::acceptContributorInviteFailed(const QString&, const MagazinePtr& magazine)
{
    TS_LOG_WARNING(QStringLiteral("Failed to accept contributor invite for magazine=%1")
                       .arg(magazine ? magazine->identifier() : QString()));
    host_.showAlert(TSLocString(QStringLiteral("ACCEPT_INVITE_ALERT_TITLE")),
        TSLocString(QStringLiteral("ACCEPT_INVITE_ALERT_MESSAGE")), TSLocString(QStringLiteral("OK_BUTTON")),
        {}, {});
}

void TSRootMagazineFlow::removeContributorFinished(const LinkPtr& contributor, const MagazinePtr& magazine)
{
    if (!contributor || !magazine)
        return;
    // Changes the list of the given instance directly, unlike the local add and remove, which
    // update the instances by identifier.
    auto contributors = magazine->magazineContributors();
    std::erase(contributors, contributor);
    magazine->setMagazineContributors(contributors);
    const auto user = TSUser::currentUser();
    const auto author = contributor->author();
    bool ok = false;
    const std::uint32_t id = author ? author->identifier().toUInt(&ok) : 0;
    // Without an author, or with an identifier that is not a number, id is 0 and ok is false, so
    // that 0 is not taken for a user. With "42" and a user id of 42 it was the reader who left,
    // and the magazine goes from the reader's own list.
    if (ok && id == user->userId()) {
        user->removeMagazine(magazine);
        // A public magazine can still be read by someone who has left it, so it stays open; one of
        // any other visibility is closed if it is on screen.
        if (magazine->magazineVisibility() != QStringLiteral("public") && isSelectedSection(magazine))
            host_.escapeCurrentFeed();
    }
}

void TSRootMagazineFlow::promoteMagazineFinished(const MagazinePtr& magazine,
    const QStringList& shareTargetIdentifiers, const platform::Value& successForTargetIdentifiers,
    std::int32_t numberOfItems)
{
    // The toast speaks for the promotion as a whole; how each target fared is recorded only in its
    // event.
    host_.showUserFeedbackText(TSLocString(QStringLiteral("PROMOTE_MAGAZINE_SUCCESS")), 0, false);
    for (const QString& target : shareTargetIdentifiers)
        logEvent(QStringLiteral("share"),
            { { QStringLiteral("serviceName"), target },
                { QStringLiteral("from"), QStringLiteral("promote_mag_prompt") },
                { QStringLiteral("sectionIdentifier"), magazine ? magazine->identifier() : QString() },
                { QStringLiteral("count"), platform::Value(numberOfItems) },
                { QStringLiteral("exitPath"),
                    successForTargetIdentifiers.value(target).toBool() ? QStringLiteral("success")
                                                                       : QStringLiteral("fail") } });
}

void TSRootMagazineFlow::promoteMagazineFailed(const MagazinePtr& magazine,
    const QStringList& shareTargetIdentifiers, const platform::ErrorPtr&, std::int32_t numberOfItems)
{
    // A failed promotion counts as failed for each target. This method only logs and shows the
    // reader nothing.
    for (const QString& target : shareTargetIdentifiers)
        logEvent(QStringLiteral("share"),
            { { QStringLiteral("serviceName"), target },
                { QStringLiteral("from"), QStringLiteral("promote_mag_prompt") },
                { QStringLiteral("sectionIdentifier"), magazine ? magazine->identifier() : QString() },
                { QStringLiteral("count"), platform::Value(numberOfItems) },
                { QStringLiteral("exitPath"), QStringLiteral("fail") } });
}
