/*
 * Builds the action sheet for a section and carries out what its buttons ask. The show methods
 * swap the given section for the selected feed's own when both are the same, choose the actions
 * and hand the built sheet to the host. Buttons are tapped long after the sheet is built, so their
 * handlers hold this object weakly, do nothing once it is gone, and look up whatever may have
 * changed, such as accounts or the selected feed. Sharing, sign-in, magazine and moderation work
 * goes to the matching flow, the rest to the host.
 */
#include "app/TSSectionActionSheet.h"

#include "app/TSRootFlowHost.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSURLShortening.h"
#include "magazines/TSMagazineControlling.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionItem.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceDescription.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSGridActionSheetSection.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/MailComposer.h"
#include "platform/device/MessageComposer.h"
#include "platform/device/Pasteboard.h"

namespace {

// Wraps the section as an item that can be shared or flipped. The short link is copied over as it
// stands now, so an item made before the link was shortened does not pick it up later.
std::shared_ptr<TSSectionItem> sectionItemFor(const std::shared_ptr<TSSection>& section)
{
    auto item = TSSectionItem::itemWithSection(section);
    item->setShortURLString(section->shortURLString());
    return item;
}

// Without a pasteboard the text is dropped without a word; callers show their message either way.
void copyToPasteboard(const QString& text)
{
    if (const auto pasteboard = platform::Pasteboard::shared())
        pasteboard->setString(text);
}

} // namespace

// The host is kept by reference, so it must outlive this object. The flows are shared and kept
// alive from here.
TSSectionActionSheet::TSSectionActionSheet(TSRootFlowHost& host, std::shared_ptr<TSRootSignInFlow> signIn,
    std::shared_ptr<TSRootSharingFlow> sharing, std::shared_ptr<TSRootMagazineFlow> magazines,
    std::shared_ptr<TSRootModerationFlow> moderation)
    : host_(host)
    , signIn_(std::move(signIn))
    , sharing_(std::move(sharing))
    , magazines_(std::move(magazines))
    , moderation_(std::move(moderation))
{
}

// Returns the selected feed's own object when it stands for the same section, so that later
// actions work on the one in use. In every other case, a null section or no selected feed
// included, the argument comes back unchanged.
std::shared_ptr<TSSection> TSSectionActionSheet::liveSection(const std::shared_ptr<TSSection>& section) const
{
    const auto feed = host_.selectedFeed();
    const auto selected = feed ? feed->section() : nullptr;
    if (section && selected && section->canonicalIdentifier() == selected->canonicalIdentifier())
        return selected;
    return section;
}

// Copies the section's short link, having it made first if need be. When the shortener takes the
// job, copying waits for its callback and the progress view is shown meanwhile. With no shortener,
// or when it declines, the link the section already has is copied at once.
void TSSectionActionSheet::copyLinkOfSection(const std::shared_ptr<TSSection>& section)
{
    const auto shortener = host_.urlShortener();
    // Looked up once, so that both routes end with the same message.
    const QString copied = TSLocString(QStringLiteral("COPIED_LINK_TO_CLIPBOARD"));
    if (shortener
        && shortener->tryShortenURLForSection(
            section, [weak = weakFrom(this), section, copied](const platform::ErrorPtr& error) {
                const auto self = weak.lock();
                if (!self)
                    return;
                if (error) {
                    // The progress view is taken down with an empty message before the alert
                    // appears, so no success text is shown for a failure.
                    self->host_.stopShowingURLShorteningProgressView(QString());
                    self->host_.showURLShorteningAlertViewForError(error);
                    return;
                }
                // Read from the section only now, after the shortener has reported success, not
                // when the request was made.
                copyToPasteboard(section->shortURLString());
                self->host_.stopShowingURLShorteningProgressView(copied);
            })) {
        host_.tryStartShowingURLShorteningProgressView();
        return;
    }
    copyToPasteboard(section->shortURLString());
    host_.showUserFeedbackText(copied, 0, false);
}

// Builds up to two groups: a grid of share icons, then a list of named actions. The actions asked
// for are an upper limit, as each button also depends on the section, the user and the device. A
// null section gives an empty sheet rather than null, so callers can pass the result on unchecked.
std::shared_ptr<TSGridActionSheet> TSSectionActionSheet::actionSheetForSection(
    const std::shared_ptr<TSSection>& section, Actions actions)
{
    TS_ASSERT_MAIN_THREAD();
    auto sheet = std::make_shared<TSGridActionSheet>();
    if (!section)
        return sheet;
    // One item serves all the share buttons, with the short link as it was when the sheet was
    // built.
    const auto item = sectionItemFor(section);
    const auto weak = weakFrom(this);
    const auto user = TSUser::currentUser();
    std::vector<std::shared_ptr<TSGridActionSheetSection>> groups;

    // Asking for Share is not enough; the section itself has to allow it. The result also decides
    // on the flip and copy link buttons further down.
    const bool share = actions.testFlag(TSSectionActions::Share) && section->canShare();
    if (share) {
        auto group = std::make_shared<TSGridActionSheetSection>();
        group->style = TSGridActionSheetSectionStyleFixedGrid;
        group->setButtonsPerRow(5);
        group->hideLabels = true;
        group->title = TSLocString(QStringLiteral("ACTION_SHEET_SHARE_ON_GROUP_TITLE"));
        const auto mail = platform::MailComposer::shared();
        // The mail and message buttons appear only if the device can send that kind of message
        // now.
        if (mail && mail->canSendMail())
            group->addButton(TSLocString(QStringLiteral("SHARE_BY_EMAIL")),
                TSGridActionSheetButton::iconOrMonogram(QStringLiteral("social-icon-email-96-action.png"),
                    TSLocString(QStringLiteral("SHARE_BY_EMAIL"))),
                [weak, item] {
                    if (const auto self = weak.lock())
                        self->sharing_->presentMailComposeViewControllerForItem(item);
                });
        const auto text = platform::MessageComposer::shared();
        if (text && text->canSendText())
            group->addButton(TSLocString(QStringLiteral("SHARE_IN_MESSAGE")),
                TSGridActionSheetButton::iconOrMonogram(QStringLiteral("social-icon-sms-96-action.png"),
                    TSLocString(QStringLiteral("SHARE_IN_MESSAGE"))),
                [weak, item] {
                    if (const auto self = weak.lock())
                        self->sharing_->presentMessageComposeViewControllerForItem(item);
                });
        for (const auto& service : host_.composeServicesForItem(item)) {
            if (!service)
                continue;
            // The labels are hidden: each button shows the service's icon, or its name's initial
            // when the service has none.
            std::shared_ptr<platform::Object> icon = service->serviceIconForSize(48);
            // The pointer is of the base type because it can hold either the service's own icon or
            // the monogram made here.
            if (!icon)
                icon = TSGridActionSheetButton::iconOrMonogram(QString(), service->displayName());
            group->addButton(platform::format(TSLocString(QStringLiteral("SHARE_ON_SERVICE_BUTTON_FORMAT")),
                                 service->displayName()),
                icon, [weak, item, service] {
                    const auto self = weak.lock();
                    if (!self)
                        return;
                    // Whether the user has an account with the service is checked at the tap, not
                    // when the sheet is built, so an account added or removed in between is taken
                    // into account.
                    auto& pending = self->signIn_->pendingSocialAction();
                    if (TSUser::currentUser()->accountWithName(service->identifier())) {
                        pending.setPendingSocialComposeShareAction(true);
                        self->host_.showComposeForItemWithService(item, service);
                        return;
                    }
                    // Without an account the compose step is stored first and the login alert
                    // shown after it, so the step is ready to be run once the user has signed in.
                    // It holds the sheet object weakly, as the sign-in may take a while.
                    pending.set(QStringLiteral("showComposeForItem:service:"), weak, [weak, item, service] {
                        if (const auto flow = weak.lock())
                            flow->host_.showComposeForItemWithService(item, service);
                    });
                    pending.setPendingSocialComposeShareAction(true);
                    self->signIn_->showLoginAlertForSocialAction(
                        TSSocialRequestTypeShareWithComment, service->identifier(), item);
                });
        }
        groups.push_back(group);
    }

    auto list = std::make_shared<TSGridActionSheetSection>();
    list->style = TSGridActionSheetSectionStyleList;
    if (share) {
        // Flipping needs an account of the app's own, and magazines that are not hidden. Copying
        // the link, below, needs neither.
        if (user->tessaryAccount() && !TSPreferences::sharedInstance()->shouldHideMagazines())
            list->addButton(TSLocString(QStringLiteral("ACTION_SHEET_FLIP_INTO_MAGAZINE")), QString(),
                nullptr, std::nullopt, false, [weak, section] {
                    // A new item is made at the tap instead of reusing the one above, so it
                    // carries a short link that Copy Link may have fetched since.
                    if (const auto self = weak.lock())
                        self->magazines_->showQuickPickUI(sectionItemFor(section), nullptr);
                });
        list->addButton(TSLocString(QStringLiteral("COPY_LINK_BUTTON")), nullptr, [weak, section] {
            if (const auto self = weak.lock())
                self->copyLinkOfSection(section);
        });
    }
    const bool manage = actions.testFlag(TSSectionActions::Manage);
    // The owner of a magazine gets the editing buttons. For any other section, managing offers at
    // most the button for leaving as a contributor.
    if (manage && section->isUserMagazine()) {
        list->addButton(TSLocString(QStringLiteral("ACTION_SHEET_EDIT_SECTION")), nullptr, [weak, section] {
            if (const auto self = weak.lock())
                self->host_.showEditMagazineViewForSection(section);
        });
        if (!section->magazineContributors().empty())
            list->addButton(TSLocString(QStringLiteral("ACTION_SHEET_EDIT_CONTRIBUTORS")), nullptr, [weak] {
                // The contributors view works from the cover of the feed selected at the moment of
                // the tap, not from the section. With no feed selected then, the tap does nothing.
                const auto self = weak.lock();
                const auto feed = self ? self->host_.selectedFeed() : nullptr;
                if (feed)
                    self->host_.showMagazineContributorsViewForSectionCover(
                        std::static_pointer_cast<TSItem>(feed->sectionCover()));
            });
        if (TSPreferences::sharedInstance()->isInternalTesting())
            list->addButton(
                QStringLiteral("INTERNAL ONLY - Reorder & Remove Items"), nullptr, [weak, section] {
                    if (const auto self = weak.lock())
                        self->host_.showEditMagazineItemsViewForSection(section);
                });
        // The user's own record of the magazine, which may be null. The reset button needs a
        // record that names a cover item, as otherwise there is no chosen cover to undo.
        const auto record = user->magazineForSection(section);
        if (record && !record->magazineCoverItemRemoteID().isEmpty())
            list->addButton(TSLocString(QStringLiteral("ACTION_SHEET_RESET_COVER")), nullptr, [weak, record] {
                const auto self = weak.lock();
                if (!self)
                    return;
                // Resetting waits for the user's confirmation. The inner block locks the weak
                // pointer again, because this object may go away while the alert is open.
                self->host_.showAlert(TSLocString(QStringLiteral("RESET_COVER_ALERT_TITLE")),
                    TSLocString(QStringLiteral("RESET_COVER_ALERT_MESSAGE")),
                    TSLocString(QStringLiteral("CANCEL_BUTTON")),
                    { TSLocString(QStringLiteral("RESET_COVER_BUTTON")) },
                    [weak, record](const QString&, bool cancelled) {
                        const auto flow = weak.lock();
                        if (!flow || cancelled)
                            return;
                        if (const auto controller = flow->host_.magazineController())
                            controller->resetCoverOfMagazine(record);
                    });
            });
        list->addButton(TSLocString(QStringLiteral("ACTION_SHEET_DELETE_SECTION")), nullptr, [weak, section] {
            const auto self = weak.lock();
            if (!self)
                return;
            // Success passes without a message from here; only a failed deletion brings up an
            // alert.
            self->magazines_->tryDeleteMagazine(section, [weak](bool success) {
                const auto flow = weak.lock();
                if (flow && !success)
                    flow->host_.showAlert(TSLocString(QStringLiteral("FLIP_ERROR_TITLE")),
                        TSLocString(QStringLiteral("FLIP_ERROR_DELETE_FAILED")),
                        TSLocString(QStringLiteral("OK_BUTTON")), {}, {});
            });
        });
    } else if (manage) {
        const auto contributing = user->contributorMagazines();
        // Compared by identifier, since the user's list may hold a different object for the same
        // magazine. Null entries are skipped.
        const bool contributor
            = std::any_of(contributing.begin(), contributing.end(), [&](const auto& magazine) {
                  return magazine && magazine->identifier() == section->identifier();
              });
        if (contributor)
            list->addButton(TSLocString(QStringLiteral("ACTION_SHEET_REMOVE_SELF_FROM_CONTRIBUTORS")),
                nullptr, [weak, section] {
                    const auto self = weak.lock();
                    if (!self)
                        return;
                    self->host_.showAlert(
                        TSLocString(QStringLiteral("REMOVE_SELF_FROM_CONTRIBUTORS_ALERT_TITLE")),
                        platform::format(
                            TSLocString(QStringLiteral("REMOVE_SELF_FROM_CONTRIBUTORS_ALERT_MESSAGE_FORMAT")),
                            section->displayName()),
                        TSLocString(QStringLiteral("CANCEL_BUTTON")),
                        { TSLocString(QStringLiteral("REMOVE_SELF_FROM_CONTRIBUTORS_CONFIRM_BUTTON_TITLE")) },
                        [weak, section](const QString&, bool cancelled) {
                            const auto flow = weak.lock();
                            if (!flow || cancelled)
                                return;
                            const auto me = TSUser::currentUser();
                            // The controller wants a link that names the contributor to remove, so
                            // one is made up around the current user, with the id as decimal text:
                            // user 1234 becomes "1234".
                            auto link = std::make_shared<TSSectionLink>();
                            auto author = std::make_shared<TSAuthor>();
                            author->setIdentifier(QString::number(me->userId()));
                            link->setAuthor(author);
                            const auto record = me->magazineForSection(section);
                            // The user's own record of the magazine is preferred, and the section
                            // from the sheet stands in when there is none.
                            if (const auto controller = flow->host_.magazineController())
                                controller->removeContributor(link, record ? record : section);
                        });
                });
    }
    // Independent of sharing and managing. The moderation flow decides whether this section can be
    // flagged at all.
    if (actions.testFlag(TSSectionActions::Flag)
        && TSRootModerationFlow::canMarkSectionAsInappropriate(section))
        list->addButton(TSLocString(QStringLiteral("FLAG_INAPPROPRIATE")), nullptr, [weak, section] {
            if (const auto self = weak.lock())
                self->moderation_->confirmMarkSectionAsInappropriate(section);
        });
    // An empty list is left out, so the sheet has no blank group. Asking just for Manage on a
    // section the user neither owns nor contributes to gives a sheet with no groups.
    if (!list->buttonItems().empty())
        groups.push_back(list);

    sheet->setTitle(TSLocString(QStringLiteral("SECTION_OPTIONS_TITLE")));
    sheet->setShowHeader(true);
    sheet->setSections(std::move(groups));
    // The host put the sheet up, so closing it is left to the host as well.
    sheet->setDismissBlock([weak] {
        if (const auto self = weak.lock())
            self->host_.dismissPopoverAnimated(true);
    });
    return sheet;
}

// Despite its name, the flag decides on managing: sharing and flagging are asked for either way,
// and true adds Manage. Whether the section is the user's own magazine is worked out while the
// sheet is built.
void TSSectionActionSheet::showSectionActionsForSection(const std::shared_ptr<TSSection>& section,
    bool includeSharingOptionsIfUserMagazine, platform::Rect rect,
    const std::shared_ptr<platform::View>& inView)
{
    const Actions actions = includeSharingOptionsIfUserMagazine
        ? TSSectionActions::Share | TSSectionActions::Manage | TSSectionActions::Flag
        : TSSectionActions::Share | TSSectionActions::Flag;
    host_.tryShowActionSheet(actionSheetForSection(liveSection(section), actions), rect, inView);
}

// Asks for sharing alone, which still includes flipping and copying the link. A section that
// cannot be shared gives a sheet with a title and no groups.
void TSSectionActionSheet::showSectionShareActionsForSection(const std::shared_ptr<TSSection>& section,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView)
{
    host_.tryShowActionSheet(
        actionSheetForSection(liveSection(section), TSSectionActions::Share), rect, inView);
}

// Asks for managing alone: editing for the user's own magazine, leaving for one contributed to,
// and neither sharing nor flagging.
void TSSectionActionSheet::showSectionEditActionsForSection(const std::shared_ptr<TSSection>& section,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView)
{
    host_.tryShowActionSheet(
        actionSheetForSection(liveSection(section), TSSectionActions::Manage), rect, inView);
}
