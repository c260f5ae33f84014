/*
 * Builds the sheet of actions for an item, carries out what its buttons ask for, and shows it in
 * the root's one popover. A tap enters at actionButtonTapped, which settles the item;
 * actionSheetForItem turns the flow's identifiers into buttons grouped in sections, and
 * tryPresentActionSheet passes the sheet on to showPopoverForViewController. Button blocks run
 * later, so they hold what they act on by value and this object weakly, and reach the root's
 * current state through the host. The popover is kept by the host, which lets a later sheet reuse
 * it.
 */
#include "TSNanoRootItemActions.h"

#include "TSNanoRootItemActionsHost.h"

#include "app/TSIssueReportQueue.h"
#include "app/TSReadLaterController.h"
#include "app/TSRootFlows.h"
#include "app/TSRootLinkFlow.h"
#include "app/TSRootMagazineFlow.h"
#include "app/TSRootModerationFlow.h"
#include "app/TSRootSharingFlow.h"
#include "app/TSRootSignInFlow.h"
#include "app/TSSendToFriendEducation.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "items/TSAttributionController.h"
#include "media/TSBrowserController.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSServiceDescription.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/device/Pasteboard.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSSocialController.h"
#include "user/TSSocialRequest.h"
#include "user/TSUser.h"
#include "web/TSWebContainerView.h"

namespace {

std::shared_ptr<platform::Object> itemActionsSheetImage(const char* name)
{
    return ts_imageNamed(QString::fromLatin1(name));
}

// The share buttons show only their icon, or the label's initial where the artwork has none.
std::shared_ptr<platform::Object> itemActionsShareIcon(const char* name, const QString& label)
{
    // The label is needed here for the initial, which is why the callers below pass the same text
    // twice: once to the button and once to this helper.
    return TSGridActionSheetButton::iconOrMonogram(QString::fromLatin1(name), label);
}

// Takes a plain object because a sheet's context is one. A null context, or one that is not an
// item, is reported as "(none)"; an item gives its class name and remote id.
QString itemActionsEmptySheetMessage(const std::shared_ptr<platform::Object>& context)
{
    const auto item = std::dynamic_pointer_cast<TSItem>(context);
    return platform::format(QStringLiteral("Attempted to present an empty action sheet for item %@"),
        item ? platform::format("%@ %@", item->className(), item->remoteID()) : QStringLiteral("(none)"));
}

} // namespace

std::shared_ptr<TSNanoRootItemActions> TSNanoRootItemActions::create(TSNanoRootItemActionsHost& host)
{
    return std::make_shared<TSNanoRootItemActions>(Key(), host);
}

TSNanoRootItemActions::TSNanoRootItemActions(Key, TSNanoRootItemActionsHost& host)
    : host_(host)
{
}

TSNanoRootItemActions::~TSNanoRootItemActions() = default;

// --- The sheet ------------------------------------------------------------------------------------------

std::shared_ptr<TSGridActionSheet> TSNanoRootItemActions::actionSheetForItem(const ItemPtr& item)
{
    // The flow decides which actions the item gets and in what order; this method only groups
    // them. Within a section the buttons keep the order of this list, since the loop below adds
    // them one by one.
    const QStringList identifiers = host_.flows().itemActions().actionSheetActionIdentifiersForItem(item);
    auto sheet = std::make_shared<TSGridActionSheet>();
    auto share = std::make_shared<TSGridActionSheetSection>();
    share->identifier = QStringLiteral("share");
    share->setButtonsPerRow(5);
    share->hideLabels = true;
    share->title = TSLocString(QStringLiteral("ACTION_SHEET_SHARE_ON_GROUP_TITLE"));
    std::shared_ptr<TSGridActionSheetSection> education;
    // The sheet is shown at its own size; closing the card fits the popover to what is left.
    if (identifiers.contains(kTSGridActionSheetActionIdentifierP2PEducationHiMom))
        education = TSSendToFriendEducation::makeSection(sheet, share, [weak = weakFrom(this)] {
            const auto self = weak.lock();
            return self ? self->host_.popoverController() : nullptr;
        });
    auto actions = std::make_shared<TSGridActionSheetSection>();
    actions->identifier = QStringLiteral("actions");
    actions->style = TSGridActionSheetSectionStyleList;
    auto other = std::make_shared<TSGridActionSheetSection>();
    other->identifier = QStringLiteral("other");
    other->style = TSGridActionSheetSectionStyleList;
    // All three sections are passed each time and addItemActionButton picks the one that fits, so
    // they have to exist before this loop even if they end up with no buttons.
    for (const QString& identifier : identifiers)
        addItemActionButton(identifier, item, *share, *actions, *other);

    std::vector<std::shared_ptr<TSGridActionSheetSection>> sections;
    if (education)
        sections.push_back(education);
    // The order on screen is education, share, actions, other, whatever the order of the
    // identifiers. A section without buttons is left out: if the list holds just the bug report,
    // the sheet has the "other" section alone.
    for (const auto& section : { share, actions, other })
        if (!section->buttonItems().empty())
            sections.push_back(section);
    // An identifier without a branch in addItemActionButton adds nothing, so a list that is not
    // empty can still end here with no section. tryPresentActionSheet checks for this again before
    // it shows anything.
    TS_ASSERT(!sections.empty(), itemActionsEmptySheetMessage(item));
    // The item travels with the sheet so that tryPresentActionSheet, which is given only the
    // sheet, can name it in its message about an empty one.
    sheet->setContext(item);
    sheet->setSections(std::move(sections));
    sheet->setTitle(TSLocString(QStringLiteral("ITEM_OPTIONS_TITLE")));
    sheet->setShowHeader(true);
    // The sheet is owned by the popover's content and can outlast this object, so the block holds
    // it weakly and does nothing once it is gone.
    sheet->setDismissBlock([weak = weakFrom(this)] {
        if (auto self = weak.lock())
            self->host_.dismissPopoverAnimated(true);
    });
    return sheet;
}

// One branch per identifier, each adding to the section it belongs to. An identifier can give one
// button, several (one for each sharing service) or none. Texts, pictures and services are settled
// now, while the sheet is built; the blocks run at the tap, when the selected feed or item may
// have changed.
void TSNanoRootItemActions::addItemActionButton(const QString& identifier, const ItemPtr& item,
    TSGridActionSheetSection& share, TSGridActionSheetSection& actions, TSGridActionSheetSection& other)
{
    // Each block reaches the root only while it lives.
    const auto run = [weak = weakFrom(this)](auto body) {
        // The body receives this object as a parameter instead of capturing it. The locked pointer
        // is held until the body returns, so the object stays alive even if the action takes down
        // the sheet that holds the block. A body that captured this directly would lose that
        // protection.
        return [weak, body = std::move(body)] {
            if (auto self = weak.lock())
                body(*self);
        };
    };
    // Read once for the copy and browser buttons, which capture the string and not the item. A
    // null item gives a null string.
    const QString source = item ? item->sourceURLString() : QString();
    if (identifier == kTSGridActionSheetActionIdentifierShareViaP2P) {
        share.addButton(QString(), TSLocString(QStringLiteral("SEND_TO_FRIENDS_TITLE")),
            itemActionsShareIcon(
                "social-icon-p2p-96-action.png", TSLocString(QStringLiteral("SEND_TO_FRIENDS_TITLE"))),
            run([item](auto& self) {
                // This and the email button below make the same call; only the composer type
                // differs, in-app here and the system's there.
                self.host_.flows().sharing().presentMailComposeViewControllerForItem(
                    item, TSMailComposerTypeInApp);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShareViaEmail) {
        share.addButton(QString(), TSLocString(QStringLiteral("SHARE_BY_EMAIL")),
            itemActionsShareIcon(
                "social-icon-email-96-action.png", TSLocString(QStringLiteral("SHARE_BY_EMAIL"))),
            run([item](auto& self) {
                self.host_.flows().sharing().presentMailComposeViewControllerForItem(
                    item, TSMailComposerTypeSystem);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShareViaMessage) {
        share.addButton(QString(), TSLocString(QStringLiteral("SHARE_IN_MESSAGE")),
            itemActionsShareIcon(
                "social-icon-sms-96-action.png", TSLocString(QStringLiteral("SHARE_IN_MESSAGE"))),
            run([item](auto& self) {
                self.host_.flows().sharing().presentMessageComposeViewControllerForItem(item);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShareViaService) {
        // One identifier stands for all the services the host offers for this item, so three
        // services make three buttons, in the host's order. With no services this branch adds
        // nothing, and the share section may then be dropped from the sheet.
        for (const auto& service : host_.composeServicesForItem(item)) {
            if (!service)
                continue;
            const QString serviceIdentifier = service->identifier();
            // The block captures the service itself, which the loop has already found not to be
            // null; shareItemViaService relies on that.
            share.addButton(QString(),
                platform::format(
                    TSLocString(QStringLiteral("SHARE_ON_SERVICE_BUTTON_FORMAT")), service->displayName()),
                std::static_pointer_cast<platform::Object>(service->serviceIconForSize(48)),
                run([item, service](auto& self) { self.shareItemViaService(item, service); }));
        }
    } else if (identifier == kTSGridActionSheetActionIdentifierFlipToMagazine) {
        // The flip sheet takes this one's place on screen, so the sheet stays up.
        actions.addButton(TSLocString(QStringLiteral("ACTION_SHEET_FLIP_INTO_MAGAZINE")), QString(),
            itemActionsSheetImage("action-sheet-flip.png"), std::nullopt, false, run([item](auto& self) {
                self.host_.flows().magazines().showQuickPickUI(item, self.host_.rootView());
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierRemoveFromMagazine) {
        actions.addButton(TSLocString(QStringLiteral("ACTION_SHEET_REMOVE")),
            itemActionsSheetImage("action-sheet-delete.png"), run([item](auto& self) {
                // Removal waits for the person's answer, which comes after this block has
                // returned. The inner block therefore takes its own weak pointer, as the reference
                // passed in is good only for the length of this call. The feed is the one selected
                // when the answer arrives.
                self.host_.showAlert(TSLocString(QStringLiteral("CONFIRM_REMOVE_ITEM_TITLE")),
                    TSLocString(QStringLiteral("CONFIRM_REMOVE_ITEM_MESSAGE")),
                    TSLocString(QStringLiteral("CANCEL_BUTTON")),
                    { TSLocString(QStringLiteral("REMOVE_BUTTON")) },
                    [weak = weakFrom(&self), item](const QString&, bool cancelled) {
                        if (auto root = weak.lock(); root && !cancelled)
                            root->host_.removeItemFromFeed(item, root->host_.selectedFeed(), QString());
                    });
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierPromoteToCover) {
        actions.addButton(TSLocString(QStringLiteral("ACTION_SHEET_PROMOTE_TO_COVER")),
            itemActionsSheetImage("action-sheet-cover.png"), run([item](auto& self) {
                // With no selected feed the section is null, and promoteItemToCover then does
                // nothing.
                const auto feed = self.host_.selectedFeed();
                self.promoteItemToCover(item, feed ? feed->section() : nullptr);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierShowSection) {
        actions.addButton(TSLocString(QStringLiteral("SHOW_FULL_ALBUM")),
            itemActionsSheetImage("action-sheet-album"),
            run([item](auto& self) { self.host_.showSectionForItem(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierMarkUnread) {
        actions.addButton(TSLocString(QStringLiteral("MARK_UNREAD_TITLE")),
            itemActionsSheetImage("action-sheet-unread.png"), run([item](auto& self) {
                // The read state is checked at the tap, as it can change while the sheet is open.
                // An item already unread is left alone.
                if (item && item->isRead() && self.host_.socialController())
                    self.host_.socialController()->markItemUnreadIfNeeded(item, self.host_.selectedFeed());
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierReadLater) {
        // Named after the person's read-later service once there is one.
        QString title = TSLocString(QStringLiteral("READ_LATER"));
        const char* imageName = "action-sheet-readlater.png";
        // The current service is asked for only when saving is possible right now; otherwise it
        // counts as none, and the button keeps its general title and picture.
        if (const auto service = TSReadLaterController::canReadLaterNow()
                ? TSReadLaterController::currentReadLaterService()
                : nullptr) {
            title = platform::format(
                TSLocString(QStringLiteral("SAVE_TO_SERVICE_FORMAT")), service->displayName());
            // The title names whatever service is set, but only these three have a picture of
            // their own. With "instapaper" the Instapaper picture is used; with a service not
            // listed here the title still names it beside the general picture.
            if (service->identifier() == QLatin1String("readitlater"))
                imageName = "action-sheet-readlater-pocket.png";
            else if (service->identifier() == QLatin1String("instapaper"))
                imageName = "action-sheet-readlater-instapaper.png";
            else if (service->identifier() == QLatin1String("readability"))
                imageName = "action-sheet-readlater-readability.png";
        }
        actions.addButton(title, itemActionsSheetImage(imageName), run([item](auto& self) {
            // Demo mode is looked at when the button is tapped, so the button appears in a demo
            // too but leads to the store information instead of saving.
            if (self.host_.isInStoreDemoMode())
                self.host_.showInStoreInfo();
            else
                self.host_.flows().moderation().trySaveItemToReadLater(item);
        }));
    } else if (identifier == kTSGridActionSheetActionIdentifierSaveToCameraRoll) {
        actions.addButton(TSLocString(QStringLiteral("SAVE_TO_CAMERA_ROLL")),
            itemActionsSheetImage("action-sheet-camera.png"),
            run([item](auto& self) { self.host_.flows().sharing().saveItemImageToCameraRoll(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierCopyLinkToClipboard) {
        actions.addButton(TSLocString(QStringLiteral("COPY_LINK_BUTTON")),
            itemActionsSheetImage("action-sheet-copy.png"), run([source](auto& self) {
                if (auto pasteboard = platform::Pasteboard::shared())
                    pasteboard->setString(source);
                self.host_.showUserFeedbackText(TSLocString(QStringLiteral("COPIED_LINK_TO_CLIPBOARD")));
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierOpenItemInThirdPartyApp) {
        // A reshare opens its original's author's item.
        const auto feed = host_.selectedFeed();
        // Without an item or a feed the item itself is used, possibly null. The result is captured
        // by the block below, so the tap opens the same item that the button's title was worked
        // out for.
        const auto authorItem
            = item && feed ? TSAttributionController::displayedAuthorItemForItem(item, *feed, true) : item;
        const auto service = TSRootLinkFlow::thirdPartyAppServiceForItem(authorItem, feed);
        // When no service is found the name put into the title is empty, which keeps the button
        // from reading a null service.
        actions.addButton(platform::format(TSLocString(QStringLiteral("OPEN_IN_THIRD_PARTY_APP")),
                              service ? service->displayName() : QString()),
            itemActionsSheetImage("action-sheet-open-in-app.png"), run([authorItem](auto& self) {
                TSRootLinkFlow::openItemInThirdPartyApp(authorItem, self.host_.selectedFeed());
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierOpenInBrowser) {
        actions.addButton(platform::format(TSLocString(QStringLiteral("OPEN_IN_BROWSER_FORMAT")),
                              TSBrowserController::sharedController().currentBrowserDisplayName()),
            itemActionsSheetImage("action-sheet-web.png"), run([source](auto&) {
                // Only web pages leave for the browser; another scheme could start another program.
                const platform::URL url(source);
                if (url.isValid() && TSRootLinkFlow::isWebURL(url))
                    TSBrowserController::sharedController().openURL(url);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierMarkAsInappropriate) {
        actions.addButton(TSLocString(QStringLiteral("FLAG_INAPPROPRIATE")),
            itemActionsSheetImage("action-sheet-flag.png"), TSColorPalette::destructiveGridButtonColor(),
            run([item](
                    auto& self) { self.host_.flows().moderation().confirmMarkItemAsInappropriate(item); }));
    } else if (identifier == kTSGridActionSheetActionIdentifierReportBug) {
        other.addButton(TSLocString(QStringLiteral("REPORT_BUG")),
            itemActionsSheetImage("action-sheet-report.png"), run([item](auto& self) {
                // The popover goes first, and without animation, so it is no longer up when the
                // report is presented.
                self.host_.dismissPopoverAnimated(false);
                // A picture is reported with its album.
                ItemPtr reported = item;
                if (const auto picture = std::dynamic_pointer_cast<TSPicture>(item);
                    picture && picture->album())
                    reported = picture->album();
                // The second argument is true when an item is open at the moment of the tap. It is
                // about the root's state, not about the item reported.
                self.host_.flows().issueReports().presentIssueReportForItem(
                    reported, self.host_.selectedItem() != nullptr);
            }));
    } else if (identifier == kTSGridActionSheetActionIdentifierDebug) {
        other.addButton(TSLocString(QStringLiteral("SHOW_DEBUG")),
            itemActionsSheetImage("action-sheet-debug.png"),
            run([item](auto& self) { self.host_.showDebugViewControllerForItem(item); }));
    }
    // The other identifiers (the tablet's cover, votes and franchises, the education header) make no
    // button on the phone.
}

void TSNanoRootItemActions::promoteItemToCover(const ItemPtr& item, const std::shared_ptr<TSSection>& section)
{
    // Both are needed: the section gives the magazine's identifier, and the item is what goes on
    // the cover.
    if (!item || !section)
        return;
    const auto feed = host_.selectedFeed();
    if (const auto cover = feed ? feed->sectionCover() : nullptr)
        cover->setMainItem(item);
    host_.promoteItemToCoverOfMagazineWithIdentifier(item, section->identifier());
    // A section other than the selected feed's stops here: its magazine has been told, but the
    // timeline on top is not asked to change. Sections are compared by isEqual, so two objects for
    // the same section still match.
    const auto selected = feed ? feed->section() : nullptr;
    if (!selected || !selected->isEqual(*section))
        return;
    if (const auto timeline = host_.topTimelineViewController())
        timeline->timelinePromoteItemToCover(item);
}

// Shares at once when the person has an account with the service, else asks for a sign-in and
// leaves the share waiting. The service must not be null, as its identifier is read without a
// check.
void TSNanoRootItemActions::shareItemViaService(
    const ItemPtr& item, const std::shared_ptr<TSServiceDescription>& service)
{
    const auto user = TSUser::currentUser();
    // A missing user, no account under this name and an object of another type all give null here,
    // and all lead to the sign-in below.
    const auto account
        = user ? std::dynamic_pointer_cast<TSAccount>(user->accountWithName(service->identifier())) : nullptr;
    // Set ahead of the split, so the pending state says "compose share" on both paths, with an
    // account or without one.
    host_.flows().signIn().pendingSocialAction().setPendingSocialComposeShareAction(true);
    if (account) {
        host_.showComposeForItemWithAccount(item, TSSocialRequestTypeShareWithComment, account);
        return;
    }
    // After the sign-in the share goes on to the compose screen.
    host_.trySetPendingSocialAction([weak = weakFrom(this), item, service] {
        if (auto self = weak.lock())
            self->host_.showComposeForItemWithService(item, service);
    });
    host_.flows().signIn().showLoginAlertForSocialAction(
        TSSocialRequestTypeShareWithComment, service->identifier(), item);
}

void TSNanoRootItemActions::tryPresentActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet)
{
    if (!sheet)
        return;
    // An empty sheet would put up a popover with nothing to tap. The return stands beside the
    // assertion so that nothing is presented even where the assertion does not stop the program.
    if (sheet->sections().empty()) {
        TS_ASSERT(false, itemActionsEmptySheetMessage(sheet->context()));
        return;
    }
    // Noted only after both checks have passed, so a null or empty sheet is not recorded as
    // presented.
    TSSendToFriendEducation::noteSheetPresented(*sheet);
    auto controller = std::make_shared<TSGridActionSheetViewController>();
    controller->setGridActionSheet(sheet);
    // The whole root view is the anchor, as the sheet does not point at a particular button. The
    // last argument makes the popover take the size the sheet controller asks for.
    showPopoverForViewController(controller, host_.rootView()->bounds(), host_.rootView(), true);
}

void TSNanoRootItemActions::showActionsForItem(const ItemPtr& item)
{
    tryPresentActionSheet(actionSheetForItem(item));
}

void TSNanoRootItemActions::actionButtonTapped(platform::Control* sender)
{
    // The button's context is the first choice for the item. A null sender, a control that is not
    // a TSButton and a context that is not an item all fall through to the selected item.
    const auto* button = dynamic_cast<TSButton*>(sender);
    ItemPtr item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    if (!item)
        item = host_.selectedItem();
    // Over a full-screen page the sheet acts on the page shown, which may be one the person went on to.
    if (const auto page
        = std::dynamic_pointer_cast<TSWebContainerView>(host_.displayingFullscreenWebView())) {
        const QString shown = page->displayedURL().absoluteString();
        // A page that has no address yet gives nothing to act on, so the item is cleared; keeping
        // it would offer actions for something other than the page on screen.
        if (shown.isEmpty()) {
            item = nullptr;
        } else if (!item || shown != item->sourceURLString()) {
            // A stand-alone post takes the item's place when the page differs from the item's
            // source. If the item was opened at page A and the person followed a link to page B,
            // the sheet shares and copies B under B's title. While A is still shown the item is
            // kept, with everything it knows beyond its address.
            auto post = std::make_shared<TSPost>();
            post->setSourceURLString(shown);
            post->setTitle(page->displayedTitle());
            post->setCanShareLink(true);
            item = post;
        }
    }
    showActionsForItem(item);
}

// --- Popovers -------------------------------------------------------------------------------------------

void TSNanoRootItemActions::showPopoverForViewController(
    const std::shared_ptr<platform::ViewController>& content, platform::Rect rect,
    const std::shared_ptr<platform::View>& view, bool forceFullScreen)
{
    if (!content)
        return;
    // One popover: a second sheet takes the place of the one on screen.
    auto popover = host_.popoverController();
    if (!popover) {
        popover = TSPopoverController::create();
        host_.setPopoverController(popover);
    }
    popover->setContentViewController(content);
    // The size is read from the new content, so this has to follow the content change above.
    // Without the flag the popover's size is not set here.
    if (forceFullScreen)
        popover->setPopoverContentSize(content->contentSizeForViewInPopover());
    // A popover already on screen only has its content exchanged. The rectangle and view given are
    // used just when it has to be presented, so a second sheet stays where the first one was.
    if (!popover->isPopoverVisible())
        popover->presentPopover(rect, view ? view : host_.rootView(), true);
}

void TSNanoRootItemActions::showPopoverForURL(
    const platform::URL& url, platform::Rect rect, const std::shared_ptr<platform::View>& view)
{
    if (!url.isValid())
        return;
    // The address is the sheet's title, so the person sees where the link leads before choosing to
    // open or copy it.
    auto sheet = TSActionSheet::create(url.absoluteString());
    sheet->addButtonWithTitle(TSLocString(QStringLiteral("OPEN_BUTTON")), [weak = weakFrom(this), url] {
        if (auto self = weak.lock())
            self->host_.displayWebViewWithURL(url);
    });
    // Copying needs only the address and the pasteboard, so this block captures no pointer to the
    // object and still works after it is gone.
    sheet->addButtonWithTitle(TSLocString(QStringLiteral("COPY_BUTTON")), [url] {
        if (auto pasteboard = platform::Pasteboard::shared())
            pasteboard->setString(url.absoluteString());
    });
    // This sheet goes through the host's own call and not through showPopoverForViewController, so
    // the popover kept for item sheets is not touched here.
    host_.showActionSheet(sheet, rect, view ? view : host_.rootView());
}
