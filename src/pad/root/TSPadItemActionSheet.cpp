/*
 * Turns the action identifiers supplied by the host into a sectioned sheet of buttons and shows it
 * in the host's popover. A long press or an action button first settles on an item and an anchor,
 * then builds the sheet and passes it to tryShowActionSheet, except that a section cover goes to
 * the host's section actions. This class stores no screen state: it asks the host, partly while
 * building the sheet and partly when a button is tapped. Button blocks hold this object weakly, so
 * a tap that comes after it is gone does nothing.
 */
#include "pad/root/TSPadItemActionSheet.h"

#include "app/TSItemActionList.h"
#include "app/TSSendToFriendEducation.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringDrawing.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSServiceDescription.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Pasteboard.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"
#include "user/TSSocialRequest.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Object> image(const char* name)
{
    return ts_imageNamed(QString::fromLatin1(name));
}

// The share buttons show only their icon (or the label's initial when the artwork lacks it).
std::shared_ptr<platform::Object> iconOrMonogram(const char* name, const QString& label)
{
    return TSGridActionSheetButton::iconOrMonogram(QString::fromLatin1(name), label);
}

// Shared by the check after building and the check before showing. A null context is written as
// "(null)", so a sheet built for no item can still be reported.
QString emptySheetMessage(const std::shared_ptr<platform::Object>& context)
{
    return platform::format(QStringLiteral("Attempted to present an empty action sheet for item %@"),
        context ? context->description() : QStringLiteral("(null)"));
}

} // namespace

std::shared_ptr<TSPadItemActionSheet> TSPadItemActionSheet::create(TSPadItemActionSheetHost& host)
{
    return std::make_shared<TSPadItemActionSheet>(Key(), host);
}

// Keeps a reference without owning the host, so the host must outlive this object. Locking a weak
// pointer to this object proves that this object is alive, not that the host is.
TSPadItemActionSheet::TSPadItemActionSheet(Key, TSPadItemActionSheetHost& host)
    : host_(host)
{
}

// Asks the host for the identifiers, lets addButtonForIdentifier sort them into three sections,
// then keeps the sections that received buttons. Identifier order decides the order within a
// section, while the order of the sections is fixed here. For example, debug, share by email, copy
// link gives share (email), actions (copy link), more (debug). The item may be null; the host then
// decides which identifiers apply.
std::shared_ptr<TSGridActionSheet> TSPadItemActionSheet::actionSheetForItem(
    const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    const QStringList identifiers = host_.actionSheetActionIdentifiersForItem(item);

    auto sheet = std::make_shared<TSGridActionSheet>();
    // tryShowActionSheet reads this context back to name the item when it reports an empty sheet.
    sheet->setContext(item);
    sheet->setTitle(TSLocalizedStringForKey(QStringLiteral("ITEM_OPTIONS_TITLE")));
    sheet->setShowHeader(true);
    // The popover is looked up when the block runs, not captured now, because this sheet is built
    // before it is shown. actionButtonTapped may later wrap this block, so it has to be set here
    // first.
    sheet->setDismissBlock([weak = weakFrom(this)] {
        if (auto self = weak.lock())
            if (auto popover = self->host_.popoverController())
                popover->tryDismissPopover(true);
    });

    auto share = std::make_shared<TSGridActionSheetSection>();
    share->identifier = kShareSectionIdentifier;
    share->setButtonsPerRow(5);
    share->hideLabels = true;
    share->title = TSLocalizedStringForKey(QStringLiteral("ACTION_SHEET_SHARE_ON_GROUP_TITLE"));
    std::shared_ptr<TSGridActionSheetSection> education;
    // makeSection receives the share section while it is still empty. It is the same shared object
    // that the loop below fills, so the buttons added later are visible through that pointer too.
    if (identifiers.contains(kTSGridActionSheetActionIdentifierP2PEducationHiMom))
        education = TSSendToFriendEducation::makeSection(sheet, share, [weak = weakFrom(this)] {
            const auto self = weak.lock();
            return self ? self->host_.popoverController() : nullptr;
        });
    auto actions = std::make_shared<TSGridActionSheetSection>();
    actions->identifier = kActionsSectionIdentifier;
    actions->style = TSGridActionSheetSectionStyleList;
    auto more = std::make_shared<TSGridActionSheetSection>();
    more->identifier = kMoreSectionIdentifier;
    more->style = TSGridActionSheetSectionStyleList;

    for (const QString& identifier : identifiers)
        addButtonForIdentifier(identifier, item, *share, *actions, *more);

    std::vector<std::shared_ptr<TSGridActionSheetSection>> sections;
    // Stays null when the education identifier was not offered. When present it goes in first,
    // which places it above the share section.
    if (education)
        sections.push_back(education);
    // A section without buttons is left out. This is also what makes an empty section list mean
    // "nothing to offer" in the checks here and in tryShowActionSheet.
    for (const auto& section : { share, actions, more })
        if (!section->buttonItems().empty())
            sections.push_back(section);
    sheet->setSections(std::move(sections));
    TS_ASSERT(!sheet->sections().empty(), emptySheetMessage(item));
    return sheet;
}

// Adds what one identifier calls for to the section it belongs to: usually one button, for
// services one per service, and for an unrecognised identifier nothing. The section references are
// used during this call alone; the blocks capture shared pointers and strings by value, so they
// stay valid after it returns.
void TSPadItemActionSheet::addButtonForIdentifier(const QString& identifier,
    const std::shared_ptr<TSItem>& item, TSGridActionSheetSection& share, TSGridActionSheetSection& actions,
    TSGridActionSheetSection& more)
{
    const auto weak = weakFrom(this);
    // Each block reaches the root through a live sheet owner only.
    const auto run = [weak](auto body) {
        // The locked pointer lives until the body returns, so this object cannot be destroyed
        // halfway through an action, even if that action closes the popover or changes the page.
        return [weak, body = std::move(body)] {
            if (auto self = weak.lock())
                body(*self);
        };
    };
    // Read once while the sheet is built, so copying the link and opening the browser use the
    // address the item had at that moment. A null item gives an empty string.
    const QString source = item ? item->sourceURLString() : QString();

    if (identifier == kTSGridActionSheetActionIdentifierShareViaP2P) {
        share.addButton(QString(), TSLocalizedStringForKey(QStringLiteral("SEND_TO_FRIENDS_TITLE")),
            iconOrMonogram("social-icon-p2p-96-action.png",
                TSLocalizedStringForKey(QStringLiteral("SEND_TO_FRIENDS_TITLE"))),
            std::nullopt,
            run([item](auto& self) { self.host_.showSendToFriendViewControllerForItem(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShareViaEmail) {
        share.addButton(QString(), TSLocalizedStringForKey(QStringLiteral("SHARE_BY_EMAIL")),
            iconOrMonogram(
                "social-icon-email-96-action.png", TSLocalizedStringForKey(QStringLiteral("SHARE_BY_EMAIL"))),
            std::nullopt,
            run([item](auto& self) { self.host_.presentMailComposeViewControllerForItem(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShareViaMessage) {
        share.addButton(QString(), TSLocalizedStringForKey(QStringLiteral("SHARE_IN_MESSAGE")),
            iconOrMonogram(
                "social-icon-sms-96-action.png", TSLocalizedStringForKey(QStringLiteral("SHARE_IN_MESSAGE"))),
            std::nullopt,
            run([item](auto& self) { self.host_.presentMessageComposeViewControllerForItem(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShareViaService) {
        // One identifier expands to as many buttons as the host has services for this item,
        // possibly none. Null entries are skipped.
        for (const auto& service : host_.composeServicesForItem(item)) {
            if (!service)
                continue;
            // The block keeps the identifier rather than an account, because shareViaService looks
            // the account up at the tap, when the person may have signed in or out.
            const QString serviceIdentifier = service->identifier();
            std::shared_ptr<platform::Object> icon = service->serviceIconForSize(48);
            if (!icon)
                icon = iconOrMonogram("", service->displayName());
            share.addButton(QString(),
                platform::format(TSLocalizedStringForKey(QStringLiteral("SHARE_ON_SERVICE_BUTTON_FORMAT")),
                    service->displayName()),
                icon, std::nullopt, run([item, serviceIdentifier](auto& self) {
                    self.shareViaService(item, serviceIdentifier);
                }));
        }
    } else if (identifier == kTSGridActionSheetActionIdentifierFlipToMagazine) {
        // The flip sheet takes the popover's place, so this one button leaves the sheet up.
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("ACTION_SHEET_FLIP_INTO_MAGAZINE")),
            QString(), image("action-sheet-flip.png"), std::nullopt, false,
            run([item](auto& self) { self.host_.showFlipToMagazineView(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierRemoveFromMagazine) {
        // The tap does not remove anything by itself; confirmRemoveFromMagazine asks first and
        // removes in the alert's completion.
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("ACTION_SHEET_REMOVE")),
            image("action-sheet-delete.png"),
            run([item](auto& self) { self.confirmRemoveFromMagazine(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierPromoteToCover) {
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("ACTION_SHEET_PROMOTE_TO_COVER")),
            image("action-sheet-cover.png"), run([item](auto& self) {
                // The feed is read at the tap, so the section is that of the feed selected then.
                // Without a selected feed the host gets a null section.
                const auto feed = self.host_.selectedFeed();
                self.host_.promoteItemToCover(item, feed ? feed->section() : nullptr);
                self.host_.dismissSelectedGridPopoverAnimated(true);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShowSection) {
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("SHOW_FULL_ALBUM")),
            image("action-sheet-album"), run([item](auto& self) { self.host_.showSectionForItem(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierMarkUnread) {
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("MARK_UNREAD_TITLE")),
            image("action-sheet-unread.png"), run([item](auto& self) {
                // Checked at the tap rather than when the sheet is built, since the read state may
                // change in between. A null or unread item is left alone.
                if (item && item->isRead())
                    self.host_.markItemUnreadIfNeeded(item, self.host_.selectedFeed());
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierReadLater) {
        addReadLaterButton(item, actions);
    } else if (identifier == kTSGridActionSheetActionIdentifierSaveToCameraRoll) {
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("SAVE_TO_CAMERA_ROLL")),
            image("action-sheet-camera.png"),
            run([item](auto& self) { self.host_.saveItemImageToCameraRoll(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierCopyLinkToClipboard) {
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("COPY_LINK_BUTTON")),
            image("action-sheet-copy.png"), run([source](auto& self) {
                if (auto pasteboard = platform::Pasteboard::shared())
                    pasteboard->setString(source);
                self.host_.showUserFeedbackText(
                    TSLocalizedStringForKey(QStringLiteral("COPIED_LINK_TO_CLIPBOARD")));
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierOpenItemInThirdPartyApp) {
        // Resolved once and used for both the label and the tap, so the app named on the button
        // belongs to the very item that is opened.
        const auto authorItem = host_.displayedAuthorItemForItem(item);
        actions.addButton(platform::format(TSLocalizedStringForKey(QStringLiteral("OPEN_IN_THIRD_PARTY_APP")),
                              host_.thirdPartyAppDisplayNameForItem(authorItem)),
            image("action-sheet-open-in-app.png"),
            run([authorItem](auto& self) { self.host_.openItemInThirdPartyApp(authorItem); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierOpenInBrowser) {
        actions.addButton(platform::format(TSLocalizedStringForKey(QStringLiteral("OPEN_IN_BROWSER_FORMAT")),
                              host_.currentBrowserDisplayName()),
            image("action-sheet-web.png"),
            run([source](auto& self) { self.host_.openURLInCurrentBrowser(source); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierOpenWithReadability) {
        actions.addButton(QStringLiteral("View with Readability"),
            image("action-sheet-readlater-readability.png"), run([](auto& self) {
                // The page is fetched again at the tap, so the address is the one displayed then
                // and not the one from when the sheet was built. With no full-screen page, or one
                // without an address, nothing is loaded.
                const auto page = self.host_.fullscreenWebPage();
                if (page && !page->displayedURLString.isEmpty())
                    self.host_.loadURLInFullscreenWebView(
                        readabilityURLStringForURLString(page->displayedURLString));
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierMarkAsInappropriate) {
        // The host asks the question and does the flagging. This class's own part is in the three
        // methods further down, which notify the cover before and after the alert and tidy the
        // page once the item is flagged.
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("FLAG_INAPPROPRIATE")),
            image("action-sheet-flag.png"), TSColorPalette::destructiveGridButtonColor(),
            run([item](auto& self) { self.host_.confirmMarkItemAsInappropriate(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierViewMoreCoverStories) {
        actions.addButton(TSLocalizedStringForKey(QStringLiteral("COVER_STORIES_SHOW_SECTION_BUTTON")),
            image("action-sheet-more-stories.png"), run([](auto& self) {
                // Set before the feed is shown, so the back button's behaviour is already decided
                // when the grid comes up.
                self.host_.setGridViewBackButtonFlipsToCover(true);
                self.host_.showFeed(self.host_.coverFeed());
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierReportBug) {
        more.addButton(TSLocalizedStringForKey(QStringLiteral("REPORT_BUG")),
            image("action-sheet-report.png"), run([item](auto& self) {
                // The popover is closed first and without animation, so the report view is not
                // presented while a dismissal is still animating.
                self.host_.dismissPopoverAnimated(false);
                // A picture that belongs to an album is reported as the album; an item without one
                // is reported as itself.
                auto reported = item;
                if (auto album = self.host_.albumOfItem(item))
                    reported = album;
                self.host_.presentIssueReportViewControllerForItem(
                    reported, self.host_.selectedItem() != nullptr);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierDebug) {
        more.addButton(TSLocalizedStringForKey(QStringLiteral("SHOW_DEBUG")), image("action-sheet-debug.png"),
            run([item](auto& self) { self.host_.showDebugViewControllerForItem(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierUpVote) {
        more.addButton(TSLocalizedStringForKey(QStringLiteral("VOTE_UP")), image("action-sheet-voteup.png"),
            run([item](auto& self) { self.host_.voteItem(item, true); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierDownVote) {
        more.addButton(TSLocalizedStringForKey(QStringLiteral("VOTE_DOWN")),
            image("action-sheet-votedown.png"),
            run([item](auto& self) { self.host_.voteItem(item, false); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierFlipToFranchise) {
        // The button is for the first editable franchise: with A and B it reads "Flip to A". With
        // none, or a null first entry, no button is added. The franchise is captured now so that
        // label and action agree, while the source feed is read at the tap.
        const auto franchises = host_.editableFranchisesInSelectedSection();
        if (franchises.empty() || !franchises.front())
            return;
        const auto franchise = franchises.front();
        more.addButton(platform::format(QStringLiteral("Flip to %@"), franchise->displayName()),
            image("action-sheet-flip.png"), run([item, franchise](auto& self) {
                self.host_.flipItemToFranchise(item, self.host_.selectedFeed(), franchise);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierRemoveAndReorderInFranchise) {
        // An item without an editable parent franchise gets no button, because both the label and
        // the action need that franchise.
        const auto franchise = host_.editableParentFranchiseForItem(item);
        if (!franchise)
            return;
        more.addButton(platform::format(QStringLiteral("Remove and Reorder in %@"), franchise->displayName()),
            image("action-sheet-reorder.png"),
            run([franchise](auto& self) { self.host_.showEditMagazineItemsViewForSection(franchise); }));
    }
    // The education identifier only makes its section; view-on-web has no button on the tablet.
}

// Chooses title and artwork from the host's read-later choice. If canReadLater is false the
// generic title and image remain, and the button is still added. If it is true with the identifier
// "instapaper", the title is the save format filled with the service's display name and the image
// is the one for that service.
void TSPadItemActionSheet::addReadLaterButton(
    const std::shared_ptr<TSItem>& item, TSGridActionSheetSection& actions)
{
    const auto choice = host_.readLaterChoice();
    QString title = TSLocalizedStringForKey(QStringLiteral("READ_LATER"));
    const char* imageName = "action-sheet-readlater.png";
    if (choice.canReadLater) {
        // An empty service name falls back to the reading list title where the reading list is
        // supported.
        QString name = choice.serviceDisplayName;
        if (name.isEmpty() && choice.readingListSupported)
            name = TSLocalizedStringForKey(QStringLiteral("READ_LATER_SELECT_SERVICE_READING_LIST_TITLE"));
        title = platform::format(TSLocalizedStringForKey(QStringLiteral("SAVE_TO_SERVICE_FORMAT")), name);
        // Known services are tested before the reading list, so a device that supports the list
        // still shows the artwork of the service in use. An identifier matching none of the three
        // gets the reading list image if that is supported, otherwise the generic one.
        if (choice.serviceIdentifier == QStringLiteral("readitlater"))
            imageName = "action-sheet-readlater-pocket.png";
        else if (choice.serviceIdentifier == QStringLiteral("instapaper"))
            imageName = "action-sheet-readlater-instapaper.png";
        else if (choice.serviceIdentifier == QStringLiteral("readability"))
            imageName = "action-sheet-readlater-readability.png";
        else if (choice.readingListSupported)
            imageName = "action-sheet-readlater-readinglist.png";
    }
    // Takes its own weak reference, as the run wrapper is local to addButtonForIdentifier. Demo
    // mode is tested at the tap, so the same button leads to the store information instead of
    // saving.
    actions.addButton(title, image(imageName), [weak = weakFrom(this), item] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->host_.isInStoreDemoMode())
            self->host_.showInStoreInfoViewController();
        else
            self->host_.trySaveItemToReadLater(item);
    });
}

// With an account for the service, the compose overlay opens at once. Without one, the share is
// stored as a pending action and the person is asked to sign in.
void TSPadItemActionSheet::shareViaService(
    const std::shared_ptr<TSItem>& item, const QString& serviceIdentifier)
{
    // Raised before the branch, so it holds for both the immediate compose and the one that waits
    // for a sign-in.
    host_.setPendingSocialComposeShareAction(true);
    if (auto account = host_.accountWithName(serviceIdentifier)) {
        host_.showComposeForItemWithAccount(item, TSSocialRequestTypeShareWithComment, account);
        return;
    }
    // No account yet: the share waits for the sign-in the alert offers.
    host_.trySetPendingSocialAction(
        [weak = weakFrom(this), item, serviceIdentifier] {
            // The account is looked up again on replay because there was none when this block was
            // made; capturing the earlier result would pass null.
            if (auto self = weak.lock())
                self->host_.showComposeForItemWithAccount(item, TSSocialRequestTypeShareWithComment,
                    self->host_.accountWithName(serviceIdentifier));
        },
        { platform::Value(std::static_pointer_cast<platform::Object>(item)),
            platform::Value(serviceIdentifier) });
    // Shown after the pending action has been stored, so a sign-in started from the alert has
    // something to replay.
    host_.showLoginAlertForSocialAction(TSSocialRequestTypeShareWithComment, serviceIdentifier, item);
}

// Asks before removing. The cover is told before the alert goes up, and told again from the
// completion, whichever button was tapped.
void TSPadItemActionSheet::confirmRemoveFromMagazine(const std::shared_ptr<TSItem>& item)
{
    const bool onCover = host_.isCoverSelectedPage();
    if (onCover)
        host_.coverWillShowActionSheetConfirmationAlertOrModalView();
    host_.showAlert(TSLocalizedStringForKey(QStringLiteral("CONFIRM_REMOVE_ITEM_TITLE")),
        TSLocalizedStringForKey(QStringLiteral("CONFIRM_REMOVE_ITEM_MESSAGE")),
        TSLocalizedStringForKey(QStringLiteral("CANCEL_BUTTON")),
        { TSLocalizedStringForKey(QStringLiteral("REMOVE_BUTTON")) },
        [weak = weakFrom(this), item](const QString&, bool cancelled) {
            const bool confirmed = !cancelled;
            auto self = weak.lock();
            if (!self)
                return;
            if (confirmed) {
                // Removal comes before the popover is dismissed; on cancel both are skipped and
                // the popover is not touched here.
                self->host_.removeItemFromCurrentCollection(item);
                self->host_.dismissSelectedGridPopoverAnimated(true);
            }
            // Asked afresh instead of reusing onCover, since the selected page may have changed
            // while the alert was up or through the removal. It sits outside the confirmed branch
            // so that a cancel reaches it as well.
            if (self->host_.isCoverSelectedPage())
                self->host_.coverDidHideActionSheetConfirmationAlertOrModalView();
        });
}

void TSPadItemActionSheet::tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet,
    platform::Rect rect, const std::shared_ptr<platform::View>& inView,
    std::uint32_t permittedArrowDirections)
{
    TS_ASSERT_MAIN_THREAD();
    // actionSheetForItem returns its sheet even when it has no sections, so this check is what
    // keeps an empty popover off the screen. A null sheet is reported with a null context.
    if (!sheet || sheet->sections().empty()) {
        TS_ASSERTION_FAILURE(emptySheetMessage(sheet ? sheet->context() : nullptr));
        return;
    }
    // Placed after the check, so a sheet that was turned away is not noted as presented.
    TSSendToFriendEducation::noteSheetPresented(*sheet);
    auto controller = std::make_shared<TSGridActionSheetViewController>();
    // The controller needs its sheet before it is asked for its content size in the popover call
    // below.
    controller->setGridActionSheet(sheet);
    host_.showPopoverForContentViewController(controller, rect, controller->contentSizeForViewInPopover(),
        permittedArrowDirections, inView, platform::EdgeInsets());
}

void TSPadItemActionSheet::showActionsForItem(const std::shared_ptr<platform::View>& gridView,
    const std::shared_ptr<TSItem>& item, platform::Point location,
    const std::shared_ptr<platform::View>& itemView)
{
    TS_ASSERT_MAIN_THREAD();
    // The anchor view and the point have to share a coordinate system. With both views given, the
    // point is converted from the grid to the item view; without an item view, the selected page's
    // view is the anchor and the location is used as it came.
    std::shared_ptr<platform::View> anchor = itemView;
    platform::Point point = location;
    if (itemView && gridView)
        point = itemView->convertPointFromView(location, gridView.get());
    if (!anchor)
        anchor = host_.selectedPageView();
    // Half is (45 - 1) / 2 = 22, and the negative inset grows a 1 by 1 rect by 22 on each side. A
    // press at (100, 60) gives the origin (78, 38) and a size of 45 by 45.
    const float half = (kLongPressAnchorSize - 1) / 2;
    const Rect rect = Rect(point.x, point.y, 1, 1).insetBy(-half, -half);
    // A section cover stands for its section, so the host shows the section's actions and no item
    // sheet is built. The cast gives null for a null item, which therefore goes on to the item
    // sheet.
    if (auto cover = std::dynamic_pointer_cast<TSSectionCover>(item)) {
        host_.showSectionActionsForSection(cover->section(), true, rect, anchor, true);
        return;
    }
    tryShowActionSheet(actionSheetForItem(item), rect, anchor);
}

// Works out which item the actions are for, builds the sheet, then anchors it to the sender if
// there is one, otherwise to the bar button's place. With neither, nothing is shown.
void TSPadItemActionSheet::actionButtonTapped(const std::shared_ptr<platform::View>& sender,
    const std::shared_ptr<platform::BarButtonItem>& barButtonItem)
{
    TS_ASSERT_MAIN_THREAD();
    std::shared_ptr<TSItem> item;
    const auto button = std::dynamic_pointer_cast<TSButton>(sender);
    // A button that carries a context speaks for that context alone: if it is not a TSItem the
    // item becomes null, with no fallback to the selected item. Any other sender, or a null one,
    // uses the selected item.
    if (button && button->context())
        item = std::dynamic_pointer_cast<TSItem>(button->context());
    else
        item = host_.selectedItem();

    const auto page = host_.fullscreenWebPage();
    if (page) {
        // A full-screen page takes precedence over the item found above. Until it has an address
        // there is nothing to act on, so the item is dropped.
        if (page->displayedURLString.isEmpty()) {
            item = nullptr;
        } else if (!item || page->displayedURLString != item->sourceURLString()) {
            // The page navigated away from the item: the actions are for the page on screen.
            auto post = std::make_shared<TSPost>();
            // The new post carries the displayed address and title, and link sharing is switched
            // on for it. If the item links to page A and the person followed a link to page B, the
            // sheet shares, copies and opens B. The comparison is of exact strings, so a different
            // fragment or trailing slash also counts as another page.
            post->setSourceURLString(page->displayedURLString);
            post->setTitle(page->displayedTitle);
            post->setCanShareLink(true);
            item = post;
        }
    }

    auto sheet = actionSheetForItem(item);
    if (sender) {
        if (host_.isCoverSelectedPage()) {
            host_.pauseCoverKenBurnsAnimation();
            // Setting a dismiss block replaces the old one, so the block from actionSheetForItem
            // is kept and called at the end. Dropping it would lose the popover's dismissal;
            // dropping the resume would leave the cover's animation paused.
            auto previous = sheet->dismissBlock();
            sheet->setDismissBlock([weak = weakFrom(this), previous] {
                if (auto self = weak.lock())
                    self->host_.resumeCoverKenBurnsAnimation();
                if (previous)
                    previous();
            });
        }
        tryShowActionSheet(sheet, sender->bounds(), sender);
        return;
    }
    if (barButtonItem) {
        const auto container = host_.containerView();
        const auto pageView = host_.selectedPageView();
        // The position is computed from the container and the popover is shown in the page view,
        // so both are required.
        if (!container || !pageView)
            return;
        const Rect inWindow = container->convertRectToView(container->bounds(), nullptr);
        // The offset from the right edge is 44 + 76 = 120 when the page shows its flip button and
        // 28 otherwise. With a right edge at 1024, the 44-point square starts at x = 904 or x =
        // 996.
        const float right = page && page->shouldShowFlipButton ? 44 + 76 : 28;
        const Rect rect(inWindow.maxX() - right, inWindow.minY(), 44, 44);
        tryShowActionSheet(sheet, rect, pageView, 1 /* up */);
    }
}

void TSPadItemActionSheet::willShowMarkAsInappropriateAlertViewForItem(
    const std::shared_ptr<TSItem>& /*item*/)
{
    // The alert matters to the cover alone, so on other pages this does nothing. The item plays no
    // part in the decision.
    if (host_.isCoverSelectedPage())
        host_.coverWillShowActionSheetConfirmationAlertOrModalView();
}

void TSPadItemActionSheet::didHideMarkAsInappropriateAlertViewForItem(const std::shared_ptr<TSItem>& /*item*/)
{
    // Counterpart of the call made before the alert; it too goes by the page selected at the time
    // of the call.
    if (host_.isCoverSelectedPage())
        host_.coverDidHideActionSheetConfirmationAlertOrModalView();
}

void TSPadItemActionSheet::didMarkItemAsInappropriate(const std::shared_ptr<TSItem>& /*item*/)
{
    host_.deselectItemInSelectedGridView(true);
    host_.dismissSelectedGridPopoverAnimated(true);
    // The snapshot is renewed last, after the deselection and the dismissal have been requested,
    // because it should reflect the page without the flagged item selected.
    host_.updateSnapshotForSelectedPage();
}

QString TSPadItemActionSheet::readabilityURLStringForURLString(const QString& displayedURLString)
{
    // Encoded as one query value, so that the page's own query cannot add parameters of its own.
    const QString absolute = platform::URL(displayedURLString).absoluteString();
    // Everything outside the unreserved set is escaped, so a page address ending in "?a=1&b=2"
    // contributes "%3Fa%3D1%26b%3D2" and stays inside the url parameter. Left unescaped, "b=2"
    // would be read as a separate parameter of the reader's address.
    return QStringLiteral("https://") + kReadabilityMobileHost + QStringLiteral("/m?url=")
        + platform::percentEncoded(absolute, platform::URLCharacterSet::unreserved());
}
