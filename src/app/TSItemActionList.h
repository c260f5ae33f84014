/*
 * Fixes the text of the item action identifiers and declares the class that picks and orders them
 * for an item. A root makes a TSItemActionList over its host, asks it for an item's list, and
 * builds a sheet by matching the strings it gets back. The identifiers are inline constants, so
 * every source file that includes this header shares one object for each. The list keeps no state
 * beyond a reference to the host.
 */
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

// Declarations are enough here, since these types appear only behind references and shared
// pointers. A source file that looks inside one of them includes its full header.
class TSFeed;
class TSItem;
class TSRootFlowHost;
class TSSection;

// The item action identifiers: each holds its own name, and the roots build their sheets from them.
inline const QString kTSGridActionSheetActionIdentifierP2PEducationHiMom
    = QStringLiteral("kTSGridActionSheetActionIdentifierP2PEducationHiMom");
// Name and literal are typed separately and the compiler does not compare them, so a rename has to
// change both. Two constants given the same text would compare equal, and a sheet could not tell
// their actions apart.
inline const QString kTSGridActionSheetActionIdentifierShareViaP2P
    = QStringLiteral("kTSGridActionSheetActionIdentifierShareViaP2P");
inline const QString kTSGridActionSheetActionIdentifierShareViaEmail
    = QStringLiteral("kTSGridActionSheetActionIdentifierShareViaEmail");
inline const QString kTSGridActionSheetActionIdentifierShareViaMessage
    = QStringLiteral("kTSGridActionSheetActionIdentifierShareViaMessage");
inline const QString kTSGridActionSheetActionIdentifierShareViaService
    = QStringLiteral("kTSGridActionSheetActionIdentifierShareViaService");
inline const QString kTSGridActionSheetActionIdentifierFlipToMagazine
    = QStringLiteral("kTSGridActionSheetActionIdentifierFlipToMagazine");
inline const QString kTSGridActionSheetActionIdentifierRemoveFromMagazine
    = QStringLiteral("kTSGridActionSheetActionIdentifierRemoveFromMagazine");
inline const QString kTSGridActionSheetActionIdentifierPromoteToCover
    = QStringLiteral("kTSGridActionSheetActionIdentifierPromoteToCover");
inline const QString kTSGridActionSheetActionIdentifierShowSection
    = QStringLiteral("kTSGridActionSheetActionIdentifierShowSection");
// QStringLiteral lays the characters out at compile time, so putting this constant in a list
// shares that data and allocates no new text.
inline const QString kTSGridActionSheetActionIdentifierMarkUnread
    = QStringLiteral("kTSGridActionSheetActionIdentifierMarkUnread");
inline const QString kTSGridActionSheetActionIdentifierReadLater
    = QStringLiteral("kTSGridActionSheetActionIdentifierReadLater");
inline const QString kTSGridActionSheetActionIdentifierSaveToCameraRoll
    = QStringLiteral("kTSGridActionSheetActionIdentifierSaveToCameraRoll");
inline const QString kTSGridActionSheetActionIdentifierCopyLinkToClipboard
    = QStringLiteral("kTSGridActionSheetActionIdentifierCopyLinkToClipboard");
inline const QString kTSGridActionSheetActionIdentifierOpenItemInThirdPartyApp
    = QStringLiteral("kTSGridActionSheetActionIdentifierOpenItemInThirdPartyApp");
inline const QString kTSGridActionSheetActionIdentifierOpenInBrowser
    = QStringLiteral("kTSGridActionSheetActionIdentifierOpenInBrowser");
inline const QString kTSGridActionSheetActionIdentifierOpenWithReadability
    = QStringLiteral("kTSGridActionSheetActionIdentifierOpenWithReadability");
inline const QString kTSGridActionSheetActionIdentifierMarkAsInappropriate
    = QStringLiteral("kTSGridActionSheetActionIdentifierMarkAsInappropriate");
inline const QString kTSGridActionSheetActionIdentifierViewMoreCoverStories
    = QStringLiteral("kTSGridActionSheetActionIdentifierViewMoreCoverStories");
inline const QString kTSGridActionSheetActionIdentifierReportBug
    = QStringLiteral("kTSGridActionSheetActionIdentifierReportBug");
inline const QString kTSGridActionSheetActionIdentifierDebug
    = QStringLiteral("kTSGridActionSheetActionIdentifierDebug");
inline const QString kTSGridActionSheetActionIdentifierUpVote
    = QStringLiteral("kTSGridActionSheetActionIdentifierUpVote");
inline const QString kTSGridActionSheetActionIdentifierDownVote
    = QStringLiteral("kTSGridActionSheetActionIdentifierDownVote");
// Compares unequal to the FlipToMagazine identifier, although only the last word differs: code
// that handles one of them does not thereby handle the other.
inline const QString kTSGridActionSheetActionIdentifierFlipToFranchise
    = QStringLiteral("kTSGridActionSheetActionIdentifierFlipToFranchise");
inline const QString kTSGridActionSheetActionIdentifierRemoveAndReorderInFranchise
    = QStringLiteral("kTSGridActionSheetActionIdentifierRemoveAndReorderInFranchise");
// Not an action: the sheet section that carries the send-to-friends education header.
inline const QString TSSendToFriendEducationHeaderViewGridActionSheetSectionIdentifier
    = QStringLiteral("TSSendToFriendEducationHeaderViewGridActionSheetSectionIdentifier");

// Which item actions an item offers, and in which order; the one vocabulary both device roots build
// their item sheets from. Computed afresh on each call. Main thread.
class TSItemActionList {
public:
    // Keeps a reference to the host and not a copy, so a temporary host must not be passed. Being
    // explicit, it stops a host from turning silently into an action list.
    explicit TSItemActionList(const TSRootFlowHost& host);

    // The caller owns the returned list and can trim or extend it without affecting this object.
    // Look for an entry by its identifier, not by a fixed position, because the entries depend on
    // the item.
    QStringList actionSheetActionIdentifiersForItem(const std::shared_ptr<TSItem>& item) const;
    bool shouldShowActionButtonForItem(const std::shared_ptr<TSItem>& item) const;

    // The section's own franchise magazines that the person can edit, in order.
    static std::vector<std::shared_ptr<TSSection>> editableFranchisesInSection(
        const std::shared_ptr<TSSection>& section);
    // Not static, unlike the function above, so it needs a list bound to a host. The shared
    // pointer can express "no such franchise" as null, so test it before use.
    std::shared_ptr<TSSection> editableParentFranchiseForItem(const std::shared_ptr<TSItem>& item) const;

private:
    std::shared_ptr<TSSection> selectedSection() const;

    // Must outlive this object. As a reference it cannot be reseated, which also leaves the class
    // without assignment, and being const it gives access only to the host's const members.
    const TSRootFlowHost& host_;
};
