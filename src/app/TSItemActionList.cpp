/*
 * Decides which actions the sheet offers for an item, as an ordered list of identifiers. Sharing
 * comes first, then actions on the item and its magazine, then ways to open it, and last reporting
 * and internal tools. Each entry is added only if its own conditions hold, drawn from the item,
 * the selected feed's section, the host's screen state, preferences and user defaults. The host is
 * only read, and nothing is cached, so each call reflects the current state. The franchise helpers
 * at the end decide between the two franchise actions.
 */
#include "app/TSItemActionList.h"

#include "app/TSRootFlowHost.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootSharingFlow.h"

#include "foundation/TSPreferences.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MailComposer.h"
#include "platform/device/MessageComposer.h"

namespace {

// A null item fails both casts and so counts as not section-like, which matters for the browser
// action offered below.
bool isSectionLike(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<TSSectionItem>(item)
        || std::dynamic_pointer_cast<TSSectionGroupItem>(item);
}

bool canSendMail()
{
    // There may be no composer at all, so its presence is checked before it is asked.
    const auto composer = platform::MailComposer::shared();
    return composer && composer->canSendMail();
}

bool canSendText()
{
    const auto composer = platform::MessageComposer::shared();
    return composer && composer->canSendText();
}

} // namespace

TSItemActionList::TSItemActionList(const TSRootFlowHost& host)
    : host_(host)
{
}

std::shared_ptr<TSSection> TSItemActionList::selectedSection() const
{
    const auto feed = host_.selectedFeed();
    return feed ? feed->section() : nullptr;
}

QStringList TSItemActionList::actionSheetActionIdentifiersForItem(const std::shared_ptr<TSItem>& item) const
{
    TS_ASSERT_MAIN_THREAD();
    // Identifiers are appended in the order the caller receives them, so moving a block changes
    // the order of the list.
    QStringList list;
    const auto defaults = platform::UserDefaults::standard();
    const auto preferences = TSPreferences::sharedInstance();
    const auto section = selectedSection();
    const bool inUserMagazine = section && section->isUserMagazine();
    const bool fullscreenWeb = host_.hasFullscreenWebView();
    // Left empty for a null item, so later tests on source also rule that case out without
    // checking item again.
    const QString source = item ? item->sourceURLString() : QString();

    if (item && item->canShareLink() && !source.isEmpty()) {
        const bool inAppMail = host_.canSendInAppMailForItem(item);
        // The education entry needs in-app mail, neither the opened nor the dismissed flag, and a
        // shown count below the limit: with a limit of 3 it is offered after 2 showings but not
        // after 3. It goes in ahead of the sharing action it introduces.
        if (inAppMail && !defaults->boolForKey(QStringLiteral("PeerToPeerInterfaceHasBeenOpened"))
            && !defaults->boolForKey(QStringLiteral("PeerToPeerEducationHasBeenDismissed"))
            && defaults->integerForKey(QStringLiteral("NumberOfTimesPeerToPeerSharingEducationHasBeenShown"))
                < defaults->integerForKey(QStringLiteral("NumberOfTimesToShowPeerToPeerSharingEducation")))
            list << kTSGridActionSheetActionIdentifierP2PEducationHiMom;
        if (inAppMail)
            list << kTSGridActionSheetActionIdentifierShareViaP2P;
        if (canSendMail())
            list << kTSGridActionSheetActionIdentifierShareViaEmail;
        if (canSendText())
            list << kTSGridActionSheetActionIdentifierShareViaMessage;
        // Needs no composer or account, so every item that passes the outer test has at least this
        // way to share.
        list << kTSGridActionSheetActionIdentifierShareViaService;
        if (TSUser::currentUser()->tessaryAccount() && !preferences->shouldHideMagazines())
            list << kTSGridActionSheetActionIdentifierFlipToMagazine;
    }

    if (item) {
        const auto socialItem = item->socialActionItem();
        // Either the social item names a magazine or the selected section is the user's own; a
        // fullscreen web view hides the action in both cases.
        if ((!socialItem->magazineTarget().isEmpty() || inUserMagazine) && !fullscreenWeb)
            list << kTSGridActionSheetActionIdentifierRemoveFromMagazine;
        // An item that is already a section cover cannot be promoted again.
        if (inUserMagazine && !std::dynamic_pointer_cast<TSSectionCover>(item) && !fullscreenWeb)
            list << kTSGridActionSheetActionIdentifierPromoteToCover;
        // For albums, the section action depends on the primary source item, which may be null,
        // having a link to its full section.
        if (const auto album = std::dynamic_pointer_cast<TSAlbum>(item)) {
            const auto primary = album->primarySourceItem();
            if (primary && primary->fullItemSectionLink())
                list << kTSGridActionSheetActionIdentifierShowSection;
        }
        if (TSSocialController::shouldShowUnreadIndicatorForItem(item, host_.selectedFeed())
            && item->canMarkAsUnread() && item->isRead() && !host_.isShowingCover())
            list << kTSGridActionSheetActionIdentifierMarkUnread;
        // An item can turn off read-later for its preview, but that setting is ignored once the
        // fullscreen web view is showing.
        if (!isSectionLike(item) && !source.isEmpty() && (!item->disablePreviewReadLater() || fullscreenWeb))
            list << kTSGridActionSheetActionIdentifierReadLater;
        if (TSRootSharingFlow::canSaveItemImageToCameraRoll(item))
            list << kTSGridActionSheetActionIdentifierSaveToCameraRoll;
        if (!source.isEmpty())
            list << kTSGridActionSheetActionIdentifierCopyLinkToClipboard;
    }

    // The sheet offers the service's application exactly when the address it would open can be opened.
    const bool inApp = TSRootLinkFlow::canOpenItemInThirdPartyApp(item, host_.selectedFeed());
    if (inApp)
        list << kTSGridActionSheetActionIdentifierOpenItemInThirdPartyApp;
    // The browser is the fallback for when no application can open the item, so the two are never
    // offered together. A null item also gets here and is offered the browser if inApp is false.
    if (!isSectionLike(item) && !inApp) {
        list << kTSGridActionSheetActionIdentifierOpenInBrowser;
        if (defaults->boolForKey(QStringLiteral("DebugAllowViewWithReadability")))
            list << kTSGridActionSheetActionIdentifierOpenWithReadability;
    }
    // In the user's own magazine this action is left out, whatever the moderation check says.
    if (TSRootModerationFlow::canMarkItemAsInappropriate(item) && !inUserMagazine)
        list << kTSGridActionSheetActionIdentifierMarkAsInappropriate;
    if (!source.isEmpty() && host_.isShowingCover() && !host_.isPhone())
        list << kTSGridActionSheetActionIdentifierViewMoreCoverStories;
    if (preferences->allowReportBugs())
        list << kTSGridActionSheetActionIdentifierReportBug;
    if (preferences->isInternalTesting()) {
        list << kTSGridActionSheetActionIdentifierDebug;
        if (!host_.isPhone())
            list << kTSGridActionSheetActionIdentifierUpVote << kTSGridActionSheetActionIdentifierDownVote;
        // At most one franchise action is added. An item already in an editable franchise of this
        // section can be removed or reordered; otherwise it can be flipped into one, provided the
        // section has any.
        const auto parentFranchise = editableParentFranchiseForItem(item);
        if (!editableFranchisesInSection(section).empty() && !parentFranchise)
            list << kTSGridActionSheetActionIdentifierFlipToFranchise;
        if (parentFranchise)
            list << kTSGridActionSheetActionIdentifierRemoveAndReorderInFranchise;
    }
    return list;
}

bool TSItemActionList::shouldShowActionButtonForItem(const std::shared_ptr<TSItem>& item) const
{
    // Builds the full list rather than testing separately, so the button is shown exactly when the
    // sheet would have an entry.
    return !actionSheetActionIdentifiersForItem(item).isEmpty();
}

std::vector<std::shared_ptr<TSSection>> TSItemActionList::editableFranchisesInSection(
    const std::shared_ptr<TSSection>& section)
{
    std::vector<std::shared_ptr<TSSection>> result;
    if (!section)
        return result;
    for (const auto& magazine : section->franchiseMagazines())
        if (magazine && magazine->isUserMagazine() && !magazine->magazineTarget().isEmpty())
            result.push_back(magazine);
    return result;
}

std::shared_ptr<TSSection> TSItemActionList::editableParentFranchiseForItem(
    const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return nullptr;
    const auto root = item->rootItem();
    // The parent is looked up from the root item, not the item itself; a missing root, or a parent
    // group that is no franchise, ends the search with null.
    const auto franchise = std::dynamic_pointer_cast<TSFranchise>(root ? root->parentGroup() : nullptr);
    if (!franchise)
        return nullptr;
    // Returns the selected section's own magazine object with the same target, not the franchise
    // the item hangs from, so a franchise outside this section gives null.
    for (const auto& magazine : editableFranchisesInSection(selectedSection()))
        if (magazine->magazineTarget() == franchise->magazineTarget())
            return magazine;
    return nullptr;
}
