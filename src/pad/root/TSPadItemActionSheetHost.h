#pragma once

#include "platform/base/Value.h"

#include "pad/root/TSPadRootState.h"

#include "platform/graphics/Geometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSAccount;
class TSFeed;
class TSItem;
class TSPopoverController;
class TSSection;
class TSServiceDescription;

// What the tablet's item action sheet needs of the tablet root: what is on screen, the root popover,
// and the item commands each button runs (most of them the common root's). The root implements it
// once; the sheet holds it by reference for the root's life. Main thread.
class TSPadItemActionSheetHost : public virtual TSPadRootState {
public:
    virtual ~TSPadItemActionSheetHost() = default;

    // The full-screen web page on screen, as the sheet sees it.
    struct FullscreenWebPage {
        QString displayedURLString;
        QString displayedTitle;
        bool shouldShowFlipButton = false;
    };
    // What the read-later button is named after.
    struct ReadLaterChoice {
        bool canReadLater = false;
        // The service of the person's first read-later account ("readitlater", "instapaper", …).
        QString serviceIdentifier;
        QString serviceDisplayName;
        bool readingListSupported = false;
    };

    // --- What is on screen ----------------------------------------------------------------------------
    virtual QStringList actionSheetActionIdentifiersForItem(const std::shared_ptr<TSItem>& item) const = 0;
    // Whether the selected page is the cover, and what the sheet tells the cover.
    virtual void pauseCoverKenBurnsAnimation() = 0;
    virtual void resumeCoverKenBurnsAnimation() = 0;
    virtual void coverWillShowActionSheetConfirmationAlertOrModalView() = 0;
    virtual void coverDidHideActionSheetConfirmationAlertOrModalView() = 0;
    virtual std::shared_ptr<TSFeed> coverFeed() const = 0;
    virtual std::optional<FullscreenWebPage> fullscreenWebPage() const = 0;
    // Loads a page in the full-screen web view on screen.
    virtual void loadURLInFullscreenWebView(const QString& urlString) = 0;

    // --- The root popover -----------------------------------------------------------------------------
    virtual std::shared_ptr<TSPopoverController> popoverController() const = 0;
    virtual void showPopoverForContentViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, platform::Size size, std::uint32_t permittedArrowDirections,
        const std::shared_ptr<platform::View>& inView, platform::EdgeInsets bubbleEdgeInsets)
        = 0;
    virtual void dismissSelectedGridPopoverAnimated(bool animated) = 0;
    virtual void deselectItemInSelectedGridView(bool animated) = 0;
    virtual void updateSnapshotForSelectedPage() = 0;

    // --- Sharing and compose --------------------------------------------------------------------------
    virtual void showSendToFriendViewControllerForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void presentMailComposeViewControllerForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void presentMessageComposeViewControllerForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>& item) const = 0;
    // The current person's account on the service (accountWithName:), or null.
    virtual std::shared_ptr<TSAccount> accountWithName(const QString& serviceIdentifier) const = 0;
    virtual void setPendingSocialComposeShareAction(bool on) = 0;
    virtual bool pendingSocialComposeShareAction() const = 0;
    // Remembers `replay` as the action to run once a sign-in brought the account; `objects` are its
    // arguments (a share's item and service).
    virtual void trySetPendingSocialAction(std::function<void()> replay, std::vector<platform::Value> objects)
        = 0;
    virtual void showLoginAlertForSocialAction(
        std::int32_t socialRequestType, const QString& serviceName, const std::shared_ptr<TSItem>& item)
        = 0;
    // Opens the compose overlay.
    virtual void showComposeForItemWithAccount(const std::shared_ptr<TSItem>& item,
        std::int32_t socialRequestType, const std::shared_ptr<TSAccount>& account)
        = 0;
    virtual void showFlipToMagazineView(const std::shared_ptr<TSItem>& item) = 0;

    // --- Item commands --------------------------------------------------------------------------------
    virtual void removeItemFromCurrentCollection(const std::shared_ptr<TSItem>& item) = 0;
    virtual void promoteItemToCover(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void showSectionForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void markItemUnreadIfNeeded(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
        = 0;
    virtual ReadLaterChoice readLaterChoice() const = 0;
    virtual void showInStoreInfoViewController() = 0;
    virtual void trySaveItemToReadLater(const std::shared_ptr<TSItem>& item) = 0;
    virtual void saveItemImageToCameraRoll(const std::shared_ptr<TSItem>& item) = 0;
    virtual void showUserFeedbackText(const QString& text) = 0;
    // The item whose author the item shows (for a reshare, the original), and its service's name.
    virtual std::shared_ptr<TSItem> displayedAuthorItemForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual QString thirdPartyAppDisplayNameForItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual void openItemInThirdPartyApp(const std::shared_ptr<TSItem>& item) = 0;
    virtual QString currentBrowserDisplayName() const = 0;
    virtual void openURLInCurrentBrowser(const QString& urlString) = 0;
    virtual void confirmMarkItemAsInappropriate(const std::shared_ptr<TSItem>& item) = 0;
    virtual void setGridViewBackButtonFlipsToCover(bool on) = 0;
    virtual void showFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void dismissPopoverAnimated(bool animated) = 0;
    // The album a picture belongs to, or null.
    virtual std::shared_ptr<TSItem> albumOfItem(const std::shared_ptr<TSItem>& item) const = 0;
    virtual void presentIssueReportViewControllerForItem(const std::shared_ptr<TSItem>& item, bool selected)
        = 0;
    virtual void showDebugViewControllerForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void voteItem(const std::shared_ptr<TSItem>& item, bool upVote) = 0;
    virtual std::vector<std::shared_ptr<TSSection>> editableFranchisesInSelectedSection() const = 0;
    virtual std::shared_ptr<TSSection> editableParentFranchiseForItem(
        const std::shared_ptr<TSItem>& item) const = 0;
    virtual void flipItemToFranchise(const std::shared_ptr<TSItem>& item,
        const std::shared_ptr<TSFeed>& fromFeed, const std::shared_ptr<TSSection>& franchise)
        = 0;
    virtual void showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>& section) = 0;
    // A long press on a section cover shows the section's own actions.
    virtual void showSectionActionsForSection(const std::shared_ptr<TSSection>& section,
        bool includeSharingOptionsIfUserMagazine, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, bool animated)
        = 0;
    // An alert whose buttons are localized titles: the cancel button first, then the others; the
    // completion hears the tapped title and whether it was the cancel button.
    using AlertCompletion = std::function<void(const QString& title, bool cancelled)>;
    virtual void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion)
        = 0;
};
