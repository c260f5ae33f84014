/*
 * Gives the item action sheet one interface for everything it needs from the tablet root, so the
 * sheet can be written against TSPadItemActionSheetHost alone. The sheet asks which actions apply
 * to an item, shows itself through the popover calls, and then runs the chosen button through one
 * of the command methods. The second base supplies shared queries about what is selected, such as
 * the current cover. No results are stored here, so an answer holds just for the moment it was
 * given.
 */
#pragma once

#include "pad/root/TSPadRootViewControllerStateHost.h"

#include "pad/root/TSPadItemActionSheetHost.h"

// The header names the root by reference alone, so its large header is pulled in by the
// implementation and not by everyone who includes this one.
class TSPadRootViewController;

// The tablet root as its item action sheet sees it: what is on screen, the root popover, and the
// common root's item commands each button runs. Kept by the root for its whole life. Main thread.
class TSPadRootViewControllerActionSheetHost : public TSPadItemActionSheetHost,
                                               public TSPadRootViewControllerStateHost {
public:
    // Explicit, so a root is not turned into a host by accident where a host is expected.
    explicit TSPadRootViewControllerActionSheetHost(TSPadRootViewController& root);

    QStringList actionSheetActionIdentifiersForItem(const std::shared_ptr<TSItem>& item) const override;
    // Null when the selected page is not a cover, so test it before use; that is also how the
    // sheet can tell a cover from other pages.
    std::shared_ptr<TSFeed> coverFeed() const override;
    // Empty when no web page fills the screen. When present, it carries the address and a flip
    // button that is switched off.
    std::optional<FullscreenWebPage> fullscreenWebPage() const override;
    void loadURLInFullscreenWebView(const QString& urlString) override;

    // The popover is the root's, shared with whatever else the root shows in it, so the sheet
    // should not assume that the content is its own.
    std::shared_ptr<TSPopoverController> popoverController() const override;
    void showPopoverForContentViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, platform::Size size, std::uint32_t permittedArrowDirections,
        const std::shared_ptr<platform::View>& inView, platform::EdgeInsets bubbleEdgeInsets) override;
    void dismissSelectedGridPopoverAnimated(bool animated) override;
    // Part of the interface but without effect on the tablet.
    void deselectItemInSelectedGridView(bool animated) override;
    void updateSnapshotForSelectedPage() override;

    void showSendToFriendViewControllerForItem(const std::shared_ptr<TSItem>&) override;
    void presentMailComposeViewControllerForItem(const std::shared_ptr<TSItem>& item) override;
    void presentMessageComposeViewControllerForItem(const std::shared_ptr<TSItem>& item) override;
    std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>& item) const override;
    std::shared_ptr<TSAccount> accountWithName(const QString& serviceIdentifier) const override;
    // The flag, the replay closure and the login alert below work together: what the person wanted
    // is recorded first, so that it can be carried out after a successful sign-in.
    void setPendingSocialComposeShareAction(bool on) override;
    bool pendingSocialComposeShareAction() const override;
    void trySetPendingSocialAction(
        std::function<void()> replay, std::vector<platform::Value> objects) override;
    void showLoginAlertForSocialAction(std::int32_t socialRequestType, const QString& serviceName,
        const std::shared_ptr<TSItem>& item) override;
    void showComposeForItemWithAccount(const std::shared_ptr<TSItem>& item, std::int32_t socialRequestType,
        const std::shared_ptr<TSAccount>& account) override;
    void showFlipToMagazineView(const std::shared_ptr<TSItem>& item) override;

    void removeItemFromCurrentCollection(const std::shared_ptr<TSItem>& item) override;
    void promoteItemToCover(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSSection>& section) override;
    void showSectionForItem(const std::shared_ptr<TSItem>& item) override;
    void markItemUnreadIfNeeded(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override;
    // Returns a snapshot by value. Ask again each time a sheet is built, since the current service
    // can change in between.
    ReadLaterChoice readLaterChoice() const override;
    void showInStoreInfoViewController() override;
    void trySaveItemToReadLater(const std::shared_ptr<TSItem>& item) override;
    void saveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item) override;
    void showUserFeedbackText(const QString& text) override;
    std::shared_ptr<TSItem> displayedAuthorItemForItem(const std::shared_ptr<TSItem>& item) const override;
    // An empty string, not null, stands for "no app", so test isEmpty() before adding the row.
    QString thirdPartyAppDisplayNameForItem(const std::shared_ptr<TSItem>&) const override;
    void openItemInThirdPartyApp(const std::shared_ptr<TSItem>&) override;
    // The name is for display only; the opening itself goes through openURLInCurrentBrowser(),
    // which takes an address and no browser.
    QString currentBrowserDisplayName() const override;
    void openURLInCurrentBrowser(const QString& urlString) override;
    void confirmMarkItemAsInappropriate(const std::shared_ptr<TSItem>& item) override;
    void setGridViewBackButtonFlipsToCover(bool on) override;
    void showFeed(const std::shared_ptr<TSFeed>& feed) override;
    void dismissPopoverAnimated(bool animated) override;
    void presentIssueReportViewControllerForItem(const std::shared_ptr<TSItem>&, bool) override;
    void showDebugViewControllerForItem(const std::shared_ptr<TSItem>&) override;
    void voteItem(const std::shared_ptr<TSItem>& item, bool upVote) override;
    // An empty list means there is nothing to offer as a target for flipItemToFranchise().
    std::vector<std::shared_ptr<TSSection>> editableFranchisesInSelectedSection() const override;
    std::shared_ptr<TSSection> editableParentFranchiseForItem(
        const std::shared_ptr<TSItem>& item) const override;
    void flipItemToFranchise(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<TSSection>& franchise) override;
    void showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>& section) override;
    void showSectionActionsForSection(const std::shared_ptr<TSSection>& section,
        bool includeSharingOptionsIfUserMagazine, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, bool animated) override;
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion) override;

    // The cover calls from here on do nothing when no cover is selected, so the sheet can make
    // them on any page without asking first. Pause and resume, like will-show and did-hide, are
    // meant to be called in pairs.
    void pauseCoverKenBurnsAnimation() override;
    void resumeCoverKenBurnsAnimation() override;
    void coverWillShowActionSheetConfirmationAlertOrModalView() override;
    void coverDidHideActionSheetConfirmationAlertOrModalView() override;
    // Null for an item that is not a picture and for a picture without an album.
    std::shared_ptr<TSItem> albumOfItem(const std::shared_ptr<TSItem>& /*item*/) const override;

private:
    // Not owned. Being a reference, it also keeps the host from being assigned to another one.
    TSPadRootViewController& root_;
};
