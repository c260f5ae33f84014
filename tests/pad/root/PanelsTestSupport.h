/*
 * Lets a test drive a tablet panel without a real root: the panel talks to FakePanelsRoot through
 * its host interface, and the test then reads what arrived. Many commands become strings in one
 * ordered list, while alerts, callbacks, views and plain settings land in fields; questions are
 * answered from fields filled beforehand or with fixed values. Alert, dismissal, URL shortening
 * and drawer callbacks are held, not run, so the test decides when such a step ends. The root
 * hands out smaller fakes for quick search, the content guide, its drawer and account setup, and
 * keeps typed pointers to them for inspection. PanelsTest builds the window first, because the
 * root puts its views inside the window's root view.
 */
#pragma once

#include "support/ui/RenderForLooking.h"
#include "support/ui/ScreenScale.h"

// Shared by the tests of the tablet root's panels (action sheet, popovers, account setup, search and
// content guide, compose overlay): a tablet window on the virtual clock and one fake root that
// answers every panel's host interface and records what it was asked to do.

#include "pad/root/HostDefaults.h"
#include "pad/root/TSPadAccountSetupHost.h"
#include "pad/root/TSPadAccountSetupScreen.h"
#include "pad/root/TSPadComposeView.h"
#include "pad/root/TSPadContentGuide.h"
#include "pad/root/TSPadContentGuideDrawer.h"
#include "pad/root/TSPadQuickSearchPresenting.h"
#include "pad/root/TSPadSearchAndGuideHost.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/MemoryPasteboard.h"
#include "platform/device/Pasteboard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ui/FrameClockTest.h"
#include "ui/TSPopoverController.h"
#include "user/TSAccount.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace panelstest {

// Makes a new object on every call, so two calls with the same service and user give accounts with
// equal fields but different pointers. A test that compares pointers must keep the one it made.
// Nothing is registered: the root finds an account by service only after the test puts it into its
// accounts map.
inline std::shared_ptr<TSAccount> account(const QString& service, const QString& user = QStringLiteral("1"))
{
    auto result = std::make_shared<TSAccount>();
    result->setServiceName(service);
    result->setUserID(user);
    return result;
}

// The identifier is the part that shows up in records such as "didPickSection:<identifier>", while
// the flip-to-franchise and edit-magazine records print the display name, so tests should give the
// two different values when it matters which was used.
inline std::shared_ptr<TSSection> panelSection(const QString& identifier, const QString& name)
{
    auto result = std::make_shared<TSSection>();
    result->setIdentifier(identifier);
    result->setDisplayName(name);
    return result;
}

// A fixed identifier and name pair, used to fill the root's services list.
class FakeService : public TSServiceDescription {
public:
    FakeService(QString identifier, QString name)
        : identifier_(std::move(identifier))
        , name_(std::move(name))
    {
    }
    QString identifier() const override { return identifier_; }
    QString displayName() const override { return name_; }
    // Null for every size, so code that shows this service has to cope with having no icon.
    std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t) const override { return nullptr; }

private:
    QString identifier_;
    QString name_;
};

// Keeps the arguments of the latest call only. Visibility is a plain flag that flips at once,
// whether or not the call asked for animation.
class FakeQuickSearch : public TSPadQuickSearchPresenting {
public:
    bool isPresented() const override { return presented; }
    void setTranslucent(bool on) override { translucent = on; }
    // Overwrites what an earlier presentation left. The parent is held by a strong pointer that
    // dismissal does not clear, so the view lives on until the next presentation or until this
    // fake is destroyed.
    void presentQuickSearch(platform::Rect from, platform::Rect to,
        const std::shared_ptr<platform::View>& parent, bool keepOld, bool isAnimated) override
    {
        presented = true;
        fromFrame = from;
        toFrame = to;
        parentView = parent;
        keepOldSearchText = keepOld;
        animated = isAnimated;
    }
    // Goes to its own field and leaves toFrame alone, so a test can tell the frame given at
    // presentation from one sent later, for example after a layout change.
    void updateParentSearchBarFrame(platform::Rect frame) override { updatedFrame = frame; }
    // Only the flag and the animation choice change. The frames, parent and search term stay
    // readable after the dismissal.
    void dismissQuickSearchAnimated(bool isAnimated) override
    {
        presented = false;
        dismissedAnimated = isAnimated;
    }
    void setSearchTerm(const QString& term) override { searchTerm = term; }
    // Held weakly, as the interface passes it: the fake does not keep the delegate alive, and a
    // test must lock the pointer before calling through it.
    void setSearchDelegate(std::weak_ptr<TSSearchPresentationControllerDelegate> d) override { delegate = d; }
    std::weak_ptr<TSSearchPresentationControllerDelegate> delegate;

    bool presented = false;
    bool translucent = false;
    bool keepOldSearchText = false;
    bool animated = false;
    // Empty until the first dismissal, which separates "never dismissed" from "dismissed without
    // animation" (false).
    std::optional<bool> dismissedAnimated;
    platform::Rect fromFrame;
    platform::Rect toFrame;
    // Empty means that no update has arrived; a default rectangle could not be told from a real
    // update to that same rectangle.
    std::optional<platform::Rect> updatedFrame;
    std::shared_ptr<platform::View> parentView;
    QString searchTerm;
};

// Remembers the last selection and counts calls. It does not call its delegate; a test plays the
// user by calling the delegate itself.
class FakeContentGuide : public TSPadContentGuide {
public:
    std::shared_ptr<platform::ViewController> viewController() override { return controller; }
    // The count rises even when the path is the same as before, so a repeated selection is
    // visible: setting one path twice leaves path unchanged and selections at 2.
    void setSelectedSectionIdentifierPath(const QStringList& p, const QString& scrollTo) override
    {
        path = p;
        scrollTarget = scrollTo;
        ++selections;
    }
    QStringList selectedSectionIdentifierPath() const override { return path; }
    // Separate from the section path: selecting a row changes neither path nor selections.
    void selectMasterRowWithIdentifier(const QString& identifier) override { selectedRow = identifier; }
    // Begin and complete are counted apart, so a test can check that they balance. One begin
    // followed by two completes reads 1 and 2 instead of cancelling out.
    void beginUsageEventLogging() override { ++loggingBegun; }
    void completeUsageEventLogging() override { ++loggingCompleted; }
    void setDelegate(std::weak_ptr<TSAddMoreSplitViewControllerDelegate> d) override { delegate = d; }
    std::weak_ptr<TSAddMoreSplitViewControllerDelegate> delegate;

    // Created with the fake, so viewController() returns the same object each time and identity
    // checks against what was presented hold.
    std::shared_ptr<platform::ViewController> controller = std::make_shared<platform::ViewController>();
    QStringList path;
    QString scrollTarget;
    QString selectedRow;
    int selections = 0;
    int loggingBegun = 0;
    int loggingCompleted = 0;
};

// Shows and hides by flipping a flag straight away. The stored handlers are not called from here,
// so the end of either animation happens only when the test invokes didShow or didHide.
class FakeDrawer : public TSPadContentGuideDrawer {
public:
    bool isVisible() const override { return visible; }
    void setShowFromLeft(bool fromLeft) override { showFromLeft = fromLeft; }
    void setRibbonButton(const std::shared_ptr<platform::View>& button) override { ribbonButton = button; }
    void setDrawerWidth(float width) override { drawerWidth = width; }
    // The controller and view are replaced on each show, but the animation flags pile up, one
    // entry per call. Two shows, animated then not, leave { true, false }, so the list size also
    // gives the number of shows.
    void showAddMoreViewController(const std::shared_ptr<platform::ViewController>& controller,
        const std::shared_ptr<platform::View>& view, bool animated) override
    {
        visible = true;
        shown = controller;
        inView = view;
        showsAnimated.push_back(animated);
    }
    // Leaves shown and inView set, so after a hide they still name what was last displayed. Use
    // visible, not a null check on shown, to learn whether the drawer is open.
    void hideAddMoreViewControllerAnimated(bool animated) override
    {
        hidAnimated = animated;
        visible = false;
    }
    // Null until a test assigns veil, since showing the drawer does not create one.
    std::shared_ptr<platform::View> fullscreenView() const override { return veil; }
    std::shared_ptr<platform::View> veil;
    // Both handlers are replaced together; passing an empty one removes the earlier handler. They
    // are empty until the code under test sets them, so a test should check that before invoking
    // them.
    void setHandlers(ShowHideHandler show, ShowHideHandler hide) override
    {
        didShow = std::move(show);
        didHide = std::move(hide);
    }
    ShowHideHandler didShow;
    ShowHideHandler didHide;

    bool visible = false;
    // Empty until the side is chosen, so "not set" differs from an explicit false.
    std::optional<bool> showFromLeft;
    std::optional<bool> hidAnimated;
    float drawerWidth = 0;
    std::shared_ptr<platform::View> ribbonButton;
    std::shared_ptr<platform::ViewController> shown;
    std::shared_ptr<platform::View> inView;
    std::vector<bool> showsAnimated;
};

// Stores what the caller configures and hands it back through the getters. Fields without a getter
// in the interface, such as lightbox and cancelButton, are read by the test directly.
class FakeAccountSetupScreen : public TSPadAccountSetupScreen {
public:
    std::shared_ptr<platform::ViewController> viewController() override { return controller; }
    QString usageOrigin() const override { return origin; }
    void setUsageOrigin(const QString& value) override { origin = value; }
    void setLightboxOrigin(const QString& value) override { lightbox = value; }
    std::shared_ptr<TSAccount> reloginAccount() const override { return relogin; }
    void setReloginAccount(const std::shared_ptr<TSAccount>& value) override { relogin = value; }
    std::uint32_t facebookSettings() const override { return facebook; }
    void setFacebookSettings(std::uint32_t value) override { facebook = value; }
    void setShowsCancelButton(bool value) override { cancelButton = value; }
    void setFacebookStatusText(const QString& value) override { facebookText = value; }
    // Fixed, so code that asks for the mode takes its "web" path in every test that uses this
    // fake.
    QString authenticationMode() const override { return QStringLiteral("web"); }

    std::shared_ptr<platform::ViewController> controller = std::make_shared<platform::ViewController>();
    // A marker rather than an empty string, because a caller may set an empty origin on purpose. A
    // test can then tell "set to empty" from "never set".
    QString origin = QStringLiteral("(unset)");
    QString lightbox;
    std::shared_ptr<TSAccount> relogin;
    std::uint32_t facebook = 0;
    bool cancelButton = false;
    QString facebookText;
};

// One alert the fake root was asked to show; answer() taps a button by title (empty: cancel).
struct RecordedAlert {
    QString title;
    QString message;
    QString cancelTitle;
    QStringList otherTitles;
    // Owned by this record and run only through answer(), so an alert the test leaves unanswered
    // stays open in effect.
    TSPadItemActionSheetHost::AlertCompletion completion;

    // The second argument passed on says whether the alert was cancelled. With cancelTitle
    // "Cancel", answer("") calls completion("Cancel", true) and answer("Delete") calls
    // completion("Delete", false). Naming the cancel button explicitly gives false, so use the
    // empty string to cancel. The title is not checked against otherTitles, so a misspelt one goes
    // straight to the completion.
    void answer(const QString& buttonTitle) const
    {
        completion(buttonTitle.isEmpty() ? cancelTitle : buttonTitle, buttonTitle.isEmpty());
    }
};

// The tablet root as every panel sees it. Each command it is given is recorded by name (with the
// object it concerns where that matters); each question answers from a field a test sets.
class FakePanelsRoot : public ItemActionSheetHostDefaults,
                       public PopoversHostDefaults,
                       public TSPadAccountSetupHost,
                       public TSPadSearchAndGuideHost,
                       public ComposeOverlayHostDefaults {
    // First, since the views below go into it.
    std::shared_ptr<platform::View> root_;

public:
    using AlertCompletion = TSPadItemActionSheetHost::AlertCompletion;

    // Builds root view > container > page view, all of the same size. The initializers read root_
    // and not the parameter, which has already been moved from; this works because root_ is
    // declared before the two views, and members are initialized in order of declaration. The view
    // passed in must not be null.
    explicit FakePanelsRoot(std::shared_ptr<platform::View> root)
        : root_(std::move(root))
        , container(std::make_shared<platform::View>(root_->bounds()))
        , pageView(std::make_shared<platform::View>(root_->bounds()))
    {
        // Both views stretch with their parent, so a resize of the window's root view reaches the
        // page view by way of the container. Without the masks they would keep the size read in
        // the constructor.
        container->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        pageView->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        root_->addSubview(container);
        container->addSubview(pageView);
    }

    // Appends, so the list keeps call order across all the host interfaces. A test can compare
    // positions to check that one command came before another, and clear the list between phases.
    void record(const QString& call) { calls << call; }
    // Matches whole strings, including the part after the colon. After voteItem(item, true) the
    // list holds "voteItem:1", so count("voteItem:1") is 1 but count("voteItem") is 0.
    int count(const QString& call) const { return int(calls.count(call)); }
    // The same exact match as count(), so a name without its recorded suffix is not found.
    bool called(const QString& call) const { return calls.contains(call); }

    // --- Shared questions -----------------------------------------------------------------------------
    std::shared_ptr<TSItem> selectedItem() const override { return selected; }
    // One definition overrides the matching virtual of every base that declares it, so panels with
    // different host interfaces see the same feed. selectedSection() is derived from this field
    // too.
    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    std::shared_ptr<platform::View> containerView() const override { return container; }
    std::shared_ptr<platform::View> rootView() const override { return root_; }
    std::shared_ptr<platform::View> selectedPageView() const override { return pageView; }
    bool isCoverSelectedPage() const override { return coverSelected; }
    bool isInStoreDemoMode() const override { return demoMode; }
    void showInStoreInfoViewController() override { record("showInStoreInfoViewController"); }
    // Looks up the map key only and does not compare it with the account's own service name, so a
    // test must file the account under the name the panel will ask for. A service that is not in
    // the map gives null, which stands for "not signed in".
    std::shared_ptr<TSAccount> accountWithName(const QString& service) const override
    {
        const auto found = accounts.find(service);
        return found == accounts.end() ? nullptr : found->second;
    }
    // Leaves no entry in calls; look in alerts instead. The completion is held, so the code under
    // test goes on as if the alert were still on screen until the test calls answer() on the
    // record.
    void showAlert(const QString& title, const QString& message, const QString& cancelTitle,
        const QStringList& others, AlertCompletion completion) override
    {
        alerts.push_back({ title, message, cancelTitle, others, std::move(completion) });
    }
    // Keeps one action at a time: a newer one replaces the older without running it. The action
    // runs when tryPerformPendingSocialAction() is called.
    void trySetPendingSocialAction(std::function<void()> replay) override
    {
        pendingAction = std::move(replay);
        record("trySetPendingSocialAction");
    }
    // Stores the objects and hands over to the overload above, so both forms leave one identical
    // record. The shorter form does not touch pendingObjects, which may therefore still hold the
    // list of an earlier call.
    void trySetPendingSocialAction(
        std::function<void()> replay, std::vector<platform::Value> objects) override
    {
        pendingObjects = std::move(objects);
        trySetPendingSocialAction(std::move(replay));
    }
    std::vector<platform::Value> pendingObjects;
    std::shared_ptr<TSPopoverController> popoverController() const override { return popover; }
    // Not recorded; the test reads the popover field. The root shares ownership, so a popover
    // stays alive here until it is replaced or the root is destroyed.
    void setPopoverController(const std::shared_ptr<TSPopoverController>& value) override { popover = value; }
    void dismissSelectedGridPopoverAnimated(bool) override { record("dismissSelectedGridPopoverAnimated"); }
    void tryFetchUnreadCounts() override { record("tryFetchUnreadCounts"); }
    // A null section is accepted and recorded as "didPickSection:" with nothing after the colon,
    // which keeps it apart from any section with a non-empty identifier.
    void didPickSection(const std::shared_ptr<TSSection>& section, const QString&) override
    {
        record("didPickSection:" + (section ? section->identifier() : QString()));
    }
    void showLastSelectedTOCViewAnimated(bool) override { record("showLastSelectedTOCViewAnimated"); }
    bool isTOCPageSelected() const override { return tocSelected; }

    // --- Item action sheet ----------------------------------------------------------------------------
    QStringList actionSheetActionIdentifiersForItem(const std::shared_ptr<TSItem>&) const override
    {
        return identifiers;
    }
    // Follows the feed and has no field of its own. To give a test a selected section, set a feed
    // that carries one; without a feed the answer is null.
    std::shared_ptr<TSSection> selectedSection() const override { return feed ? feed->section() : nullptr; }
    void pauseCoverKenBurnsAnimation() override { record("pauseCoverKenBurnsAnimation"); }
    void resumeCoverKenBurnsAnimation() override { record("resumeCoverKenBurnsAnimation"); }
    void coverWillShowActionSheetConfirmationAlertOrModalView() override
    {
        record("coverWillShowConfirmation");
    }
    void coverDidHideActionSheetConfirmationAlertOrModalView() override
    {
        record("coverDidHideConfirmation");
    }
    std::shared_ptr<TSFeed> coverFeed() const override { return coverStoriesFeed; }
    std::optional<FullscreenWebPage> fullscreenWebPage() const override { return webPage; }
    void loadURLInFullscreenWebView(const QString& url) override
    {
        record("loadURLInFullscreenWebView:" + url);
    }
    // Captures the request but creates no popover, so popoverController() still returns what was
    // last set. The edge insets are dropped and cannot be checked here.
    void showPopoverForContentViewController(const std::shared_ptr<platform::ViewController>& content,
        platform::Rect rect, platform::Size size, std::uint32_t arrows,
        const std::shared_ptr<platform::View>& inView, platform::EdgeInsets) override
    {
        shownContent = content;
        shownRect = rect;
        shownSize = size;
        shownArrows = arrows;
        shownInView = inView;
        record("showPopoverForContentViewController");
    }
    void deselectItemInSelectedGridView(bool) override { record("deselectItemInSelectedGridView"); }
    void updateSnapshotForSelectedPage() override { record("updateSnapshotForSelectedPage"); }
    void showSendToFriendViewControllerForItem(const std::shared_ptr<TSItem>&) override
    {
        record("showSendToFriendViewControllerForItem");
    }
    void presentMailComposeViewControllerForItem(const std::shared_ptr<TSItem>&) override
    {
        record("presentMailComposeViewControllerForItem");
    }
    void presentMessageComposeViewControllerForItem(const std::shared_ptr<TSItem>&) override
    {
        record("presentMessageComposeViewControllerForItem");
    }
    std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>&) const override
    {
        return services;
    }
    // A plain flag that the paired getter reads back, with no entry in calls. It is independent of
    // pendingAction, so setting one does not change what hasPendingSocialAction() reports.
    void setPendingSocialComposeShareAction(bool on) override { pendingComposeShare = on; }
    bool pendingSocialComposeShareAction() const override { return pendingComposeShare; }
    // The number comes first, then the service: type 2 with "chirp" gives
    // "showLoginAlertForSocialAction:2:chirp".
    void showLoginAlertForSocialAction(
        std::int32_t type, const QString& service, const std::shared_ptr<TSItem>&) override
    {
        record(QStringLiteral("showLoginAlertForSocialAction:%1:%2").arg(type).arg(service));
    }
    // A null account is written as "-", so a compose without an account is visible in the record:
    // type 1 without one gives "showComposeForItemWithAccount:1:-".
    void showComposeForItemWithAccount(
        const std::shared_ptr<TSItem>&, std::int32_t type, const std::shared_ptr<TSAccount>& account) override
    {
        record(QStringLiteral("showComposeForItemWithAccount:%1:%2")
                   .arg(type)
                   .arg(account ? account->serviceName() : "-"));
    }
    void showFlipToMagazineView(const std::shared_ptr<TSItem>&) override { record("showFlipToMagazineView"); }
    void removeItemFromCurrentCollection(const std::shared_ptr<TSItem>&) override
    {
        record("removeItemFromCurrentCollection");
    }
    void promoteItemToCover(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSSection>&) override
    {
        record("promoteItemToCover");
    }
    void showSectionForItem(const std::shared_ptr<TSItem>&) override { record("showSectionForItem"); }
    void markItemUnreadIfNeeded(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&) override
    {
        record("markItemUnreadIfNeeded");
    }
    ReadLaterChoice readLaterChoice() const override { return readLater; }
    void trySaveItemToReadLater(const std::shared_ptr<TSItem>&) override { record("trySaveItemToReadLater"); }
    void saveItemImageToCameraRoll(const std::shared_ptr<TSItem>&) override
    {
        record("saveItemImageToCameraRoll");
    }
    void showUserFeedbackText(const QString& text) override { record("showUserFeedbackText:" + text); }
    // Hands the item straight back, so author actions concern the very item the test passed in.
    std::shared_ptr<TSItem> displayedAuthorItemForItem(const std::shared_ptr<TSItem>& item) const override
    {
        return item;
    }
    QString thirdPartyAppDisplayNameForItem(const std::shared_ptr<TSItem>&) const override
    {
        return QStringLiteral("Chirp");
    }
    void openItemInThirdPartyApp(const std::shared_ptr<TSItem>&) override
    {
        record("openItemInThirdPartyApp");
    }
    QString currentBrowserDisplayName() const override { return QStringLiteral("Browser"); }
    void openURLInCurrentBrowser(const QString& url) override { record("openURLInCurrentBrowser:" + url); }
    void confirmMarkItemAsInappropriate(const std::shared_ptr<TSItem>&) override
    {
        record("confirmMarkItemAsInappropriate");
    }
    // A bool formatted this way prints as 1 or 0, so the record to look for ends in ":1" or ":0",
    // not in "true" or "false". The same goes for the other records that carry a flag.
    void setGridViewBackButtonFlipsToCover(bool on) override
    {
        record(QStringLiteral("setGridViewBackButtonFlipsToCover:%1").arg(on));
    }
    // A null feed is recorded as "showFeed:" with an empty identifier.
    void showFeed(const std::shared_ptr<TSFeed>& shown) override
    {
        record("showFeed:" + (shown ? shown->identifier() : QString()));
    }
    // Only recorded: the popover field keeps its value, so a test that needs the popover gone must
    // reset it itself.
    void dismissPopoverAnimated(bool animated) override
    {
        record(QStringLiteral("dismissPopoverAnimated:%1").arg(animated));
    }
    std::shared_ptr<TSItem> albumOfItem(const std::shared_ptr<TSItem>&) const override { return album; }
    // The item is kept as a pointer beside the record, because the string carries only the flag.
    void presentIssueReportViewControllerForItem(
        const std::shared_ptr<TSItem>& item, bool selectedFlag) override
    {
        reportedItem = item;
        record(QStringLiteral("presentIssueReportViewControllerForItem:%1").arg(selectedFlag));
    }
    void showDebugViewControllerForItem(const std::shared_ptr<TSItem>&) override
    {
        record("showDebugViewControllerForItem");
    }
    void voteItem(const std::shared_ptr<TSItem>&, bool up) override
    {
        record(QStringLiteral("voteItem:%1").arg(up));
    }
    std::vector<std::shared_ptr<TSSection>> editableFranchisesInSelectedSection() const override
    {
        return franchises;
    }
    std::shared_ptr<TSSection> editableParentFranchiseForItem(const std::shared_ptr<TSItem>&) const override
    {
        return parentFranchise;
    }
    // Records the display name of the target franchise, which must not be null. The item and feed
    // are not kept.
    void flipItemToFranchise(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&,
        const std::shared_ptr<TSSection>& f) override
    {
        record("flipItemToFranchise:" + f->displayName());
    }
    void showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>& s) override
    {
        record("showEditMagazineItemsViewForSection:" + s->displayName());
    }
    // Writes the same shownRect and shownInView as showPopoverForContentViewController(), so the
    // later of the two calls wins. shownContent, shownSize and shownArrows are not touched and may
    // still describe an earlier popover.
    void showSectionActionsForSection(const std::shared_ptr<TSSection>&, bool, platform::Rect rect,
        const std::shared_ptr<platform::View>& inView, bool) override
    {
        shownRect = rect;
        shownInView = inView;
        record("showSectionActionsForSection");
    }

    // --- Popovers -------------------------------------------------------------------------------------
    bool isSelectedGridPopoverVisible() const override { return false; }
    // Set by the test and not cleared by tryFlipToSectionCover(), which only records. Code that
    // asks again after the flip gets the same answer.
    bool shouldTryFlipToSectionCover() const override { return flipToSectionCoverPending; }
    void tryFlipToSectionCover() override { record("tryFlipToSectionCover"); }
    // Keeps the settings, with any handlers they carry, and counts the call, but returns null. The
    // test therefore checks what the picker would have been built from, and callers go on with a
    // null controller.
    std::shared_ptr<platform::ViewController> makeSubsectionPicker(
        const SubsectionPickerSettings& settings) override
    {
        pickerSettings = settings;
        ++pickersMade;
        return nullptr;
    }
    void setSubsectionPickerSectionGroupList(
        const std::shared_ptr<platform::ViewController>&, const std::shared_ptr<TSSectionGroupList>&) override
    {
        record("setSubsectionPickerSectionGroupList");
    }
    // An exact match against the test's list; with the list left empty, no service counts as a
    // subscription.
    bool isSubscriptionService(const QString& service) const override
    {
        return subscriptionServices.contains(service);
    }
    bool preservesSubsectionsWhenNavigating(const QString&) const override { return preservesSubsections; }
    void beginSubsectionNavigationUsageEvent(const std::shared_ptr<TSSectionGroupList>&) override
    {
        record("beginSubsectionNavigationUsageEvent");
    }
    // Joins the selections with commas: "a" and "b" are recorded as
    // "tryFinishLoggingSubsectionNavigationUsageEvent:a,b", and an empty list leaves nothing after
    // the colon.
    void tryFinishLoggingSubsectionNavigationUsageEvent(const QStringList& selections) override
    {
        record("tryFinishLoggingSubsectionNavigationUsageEvent:" + selections.join(','));
    }
    std::shared_ptr<TSSection> tocHistorySection() const override { return tocHistory; }
    // The section must not be null here, unlike in didPickSection(), which checks for it.
    void popToBackButtonSection(const std::shared_ptr<TSSection>& s) override
    {
        record("popToBackButtonSection:" + s->identifier());
    }
    void tryShowFSSLimitedAccessAlertViewForServiceName(const QString& service) override
    {
        record("tryShowFSSLimitedAccessAlertViewForServiceName:" + service);
    }
    void updateTOCForReorderedSection(const std::shared_ptr<TSSection>&) override
    {
        record("updateTOCForReorderedSection");
    }
    void markAllItemsReadInSection(const std::shared_ptr<TSSection>&) override
    {
        record("markAllItemsReadInSection");
    }
    // This form adds the context as a third part, while the overload that takes only a service
    // records two. Here an empty context still leaves a trailing colon, so "name:chirp:" and
    // "name:chirp" tell the two overloads apart.
    void presentAccountSetupControllerWithServiceNamed(
        const QString& service, const std::shared_ptr<TSAccount>&, const QString& context) override
    {
        record("presentAccountSetupControllerWithServiceNamed:" + service + ":" + context);
    }
    void displayWebViewWithURL(const platform::URL& url) override
    {
        record("displayWebViewWithURL:" + url.absoluteString());
    }
    void showSectionForAuthorOfItem(const std::shared_ptr<TSItem>&) override
    {
        record("showSectionForAuthorOfItem");
    }
    void followAuthorOfItem(const std::shared_ptr<TSItem>&) override { record("followAuthorOfItem"); }

    // --- Account setup --------------------------------------------------------------------------------
    std::shared_ptr<TSPadAccountSetupScreen> accountSetupViewControllerForServiceName(const QString&) override
    {
        return setupScreen;
    }
    // Takes over both callbacks so that a test can play the user: calling pickerCancelled() stands
    // for cancelling, and pickerServiceToAdd("chirp") for choosing to add that service. The
    // returned controller is new each time and is not kept here unless it is then presented.
    std::shared_ptr<platform::ViewController> makeComposeAccountPicker(
        std::function<void()> cancelled, std::function<void(const QString&)> serviceToAdd) override
    {
        pickerCancelled = std::move(cancelled);
        pickerServiceToAdd = std::move(serviceToAdd);
        return std::make_shared<platform::ViewController>();
    }
    std::function<void()> pickerCancelled;
    std::function<void(const QString&)> pickerServiceToAdd;
    // Shares the modal field with presentModalViewController(). There is no stack: a nested
    // controller replaces the one below it, and only the record shows which way it was presented.
    void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool) override
    {
        modal = controller;
        record("presentNestedModalViewController");
    }
    void presentModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool) override
    {
        modal = controller;
        record("presentModalViewController");
    }
    std::shared_ptr<platform::ViewController> modalViewController() const override { return modal; }
    // The controller is gone as soon as this returns, but the completion has not run. A test
    // finishes the dismissal by calling pendingDismissCompletion, which may be empty if the caller
    // passed none. A second dismissal before that replaces the first completion.
    void dismissModalViewControllerAnimated(bool, std::function<void()> completion) override
    {
        modal.reset();
        record("dismissModalViewControllerAnimated");
        // The dismissal ends on a later turn, as an animated one does.
        pendingDismissCompletion = std::move(completion);
    }
    void handleTessaryAccountButtonTapped() override { record("handleTessaryAccountButtonTapped"); }
    // Compares the stored function with null, so an empty function given to
    // trySetPendingSocialAction() counts as no action.
    bool hasPendingSocialAction() const override { return pendingAction != nullptr; }
    // Recorded even when nothing is pending.
    void tryPerformPendingSocialAction() override
    {
        record("tryPerformPendingSocialAction");
        // The action is moved out and the field emptied before it runs. While it runs,
        // hasPendingSocialAction() is therefore false, and the action may store a new one without
        // overwriting the function being executed or losing the new one afterwards.
        if (auto action = std::exchange(pendingAction, nullptr))
            action();
    }
    // Drops the action without running it. pendingObjects is left as it was.
    void clearPendingSocialAction() override
    {
        pendingAction = nullptr;
        record("clearPendingSocialAction");
    }
    bool isSelectedPageAtOrAfterFirstTOCPage() const override { return pastFirstLaunch; }
    bool isFirstLaunchSetupFinished() const override { return firstLaunchFinished; }
    bool isFullscreenContentGuideVisible() const override { return contentGuideVisible; }
    bool contentGuideNavigationControllerExists() const override { return false; }
    bool contentGuideShowsAccountSetupOnTop() const override { return false; }
    void popContentGuideNavigationAnimated(bool) override { record("popContentGuideNavigationAnimated"); }
    void hideContentGuideAnimated(bool) override { record("hideContentGuideAnimated"); }
    void selectFirstLaunchButtonForServiceNamed(const QString&) override { }
    bool isTOCEditing() const override { return false; }
    void setTOCEditing(bool) override { }
    // Records the account's own identifier rather than its service name, and the accounts map is
    // not changed, so accountWithName() still finds the account. The pointer must not be null.
    void removeAccount(const std::shared_ptr<TSAccount>& a) override
    {
        record("removeAccount:" + a->identifier());
    }
    void tryAddAccount(const std::shared_ptr<TSAccount>& a) override
    {
        record("tryAddAccount:" + a->identifier());
    }
    void uncacheFeedsForServiceSections(const QString& service) override
    {
        record("uncacheFeedsForServiceSections:" + service);
    }
    void tryReloadingTOCSections() override { record("tryReloadingTOCSections"); }
    bool isShowingRoadblockView() const override { return roadblock; }
    bool isShowingInterstitialView() const override { return false; }
    // All three parts are written even when empty: an event "login" for "chirp" without an exit
    // path reads "logGenericEvent:login:chirp:", and the last colon belongs to the string a test
    // must match.
    void logGenericEvent(const QString& identifier, const QString& service, const QString& exitPath) override
    {
        record("logGenericEvent:" + identifier + ":" + service + ":" + exitPath);
    }
    // Reports success for every service, so callers take the branch in which the feed was shown.
    bool showFeedForTOCSectionOfService(const QString& service) override
    {
        record("showFeedForTOCSectionOfService:" + service);
        return true;
    }
    // The last argument is left out of the record, so a test cannot check it through calls.
    void recordAddServiceEvent(const QString& service, const QString& origin, const QString&) override
    {
        record("recordAddServiceEvent:" + service + ":" + origin);
    }
    void handleTessaryAccountSetupSuccess() override { record("handleTessaryAccountSetupSuccess"); }
    void handleTessaryAccountLoginSuccess() override { record("handleTessaryAccountLoginSuccess"); }
    void setTessaryAccountSignInSuccessToastMessage(const QString&) override { }
    void setTessaryAccountSignInSuccessToastDuration(double) override { }
    void tryShowTessaryAccountSignInSuccessToastMessage() override { record("tryShowToast"); }

    // --- Search and content guide ---------------------------------------------------------------------
    std::shared_ptr<TSPadQuickSearchPresenting> quickSearchPresentationController() const override
    {
        return quickSearch;
    }
    // A new guide for every call, and lastGuide points at the newest only. To inspect an earlier
    // one, copy the pointer before the next is made; guidesMade shows whether a guide was reused
    // or built again.
    std::shared_ptr<TSPadContentGuide> makeContentGuide() override
    {
        ++guidesMade;
        lastGuide = std::make_shared<FakeContentGuide>();
        return lastGuide;
    }
    // Also new on every call, but not counted. lastDrawer is null until the code under test first
    // asks for one.
    std::shared_ptr<TSPadContentGuideDrawer> makeContentGuideDrawer() override
    {
        lastDrawer = std::make_shared<FakeDrawer>();
        return lastDrawer;
    }
    // Compares by identity with the shared setup screen's controller, so only a controller
    // obtained from that screen counts. Null gives false. setupScreen itself must stay set, since
    // it is dereferenced for any non-null controller.
    bool isAccountSetupScreen(const std::shared_ptr<platform::ViewController>& c) const override
    {
        return c && c == setupScreen->controller;
    }
    bool isSectionPageSelected() const override { return sectionSelected; }
    // Reads the same flag as isCoverSelectedPage(), so the two cannot disagree and an advert page
    // cannot be simulated apart from the cover.
    bool isCoverOrAdPageSelected() const override { return coverSelected; }
    // Empty unless the test sets it, which stands for a page without a search bar to start from.
    std::optional<platform::Rect> selectedPageFrameForQuickSearchBar() const override
    {
        return searchBarFrame;
    }
    void setSelectedPageSearching(bool on) override
    {
        record(QStringLiteral("setSelectedPageSearching:%1").arg(on));
    }
    void fakeTapOnSelectedPageSearch() override { record("fakeTapOnSelectedPageSearch"); }
    std::shared_ptr<platform::View> currentPageRibbonButton() const override { return ribbon; }
    void bounceRibbonButton(const std::shared_ptr<platform::View>&) override { record("bounceRibbonButton"); }
    bool isFlipping() const override { return false; }
    void escapeToTopNavigationView() override { record("escapeToTopNavigationView"); }
    void forceReloadFlipViewAtSelectedIndex() override { record("forceReloadFlipViewAtSelectedIndex"); }
    void setUsageContextForSearch(const QString& term, const QString& exitPath) override
    {
        record("setUsageContextForSearch:" + term + ":" + exitPath);
    }
    // The middle argument is skipped: a section "news" picked under the root group "top" gives
    // "contentGuideDidPickSection:news:top". A null section leaves its part empty.
    void contentGuideDidPickSection(
        const std::shared_ptr<TSSection>& section, const QString&, const QString& rootGroup) override
    {
        record(
            "contentGuideDidPickSection:" + (section ? section->identifier() : QString()) + ":" + rootGroup);
    }
    void contentGuideDidReorderSection(const std::shared_ptr<TSSection>&) override
    {
        record("contentGuideDidReorderSection");
    }
    void contentGuideDidPressTessaryAccountSignIn() override
    {
        record("contentGuideDidPressTessaryAccountSignIn");
    }
    void contentGuideDidPressTessaryAccountCreate() override
    {
        record("contentGuideDidPressTessaryAccountCreate");
    }
    void contentGuideDidTryPickingDisabledSection(const std::shared_ptr<TSSection>&) override
    {
        record("contentGuideDidTryPickingDisabledSection");
    }
    void contentGuideDidMarkAllAsReadForSection(const std::shared_ptr<TSSection>&) override
    {
        record("contentGuideDidMarkAllAsReadForSection");
    }
    // Records the request and returns null, so the caller has no sign-in controller to push.
    std::shared_ptr<platform::ViewController> contentGuideSignInViewControllerForServiceNamed(
        const QString&, const QString&, const QString&) override
    {
        record("contentGuideSignInViewControllerForServiceNamed");
        return nullptr;
    }

    // --- Compose overlay ------------------------------------------------------------------------------
    void selectedPageViewWillHide() override { record("selectedPageViewWillHide"); }
    void selectedPageViewWillShow() override { record("selectedPageViewWillShow"); }
    void dismissAllPopoversAnimated(bool) override { record("dismissAllPopoversAnimated"); }
    void updateComposeGestureRecognizers() override { record("updateComposeGestureRecognizers"); }
    bool isInterfaceRotating() const override { return false; }
    std::shared_ptr<TSItem> firstItemOfSelectedPage() const override { return nullptr; }
    // Derived from webPage, so it agrees with fullscreenWebPage(): setting or clearing that one
    // field changes both answers.
    bool hasFullscreenWebView() const override { return webPage.has_value(); }
    // The same list for any item and action type. Left empty, it stands for having no account to
    // compose with.
    std::vector<std::shared_ptr<TSAccount>> composeAccountsForItem(
        const std::shared_ptr<TSItem>&, std::int32_t) const override
    {
        return composeAccounts;
    }
    QString serviceDisplayNameForItem(const std::shared_ptr<TSItem>&) const override
    {
        return QStringLiteral("Chirp");
    }
    bool canComposeOnServiceOfItem(const std::shared_ptr<TSItem>&) const override { return true; }
    QString defaultTextForItem(const std::shared_ptr<TSItem>&, const QString&, std::int32_t) const override
    {
        return defaultText;
    }
    QString defaultPlaceholderTextForItem(
        const std::shared_ptr<TSItem>&, const QString&, std::int32_t) const override
    {
        return QStringLiteral("Say something");
    }
    // Says that shortening has started and holds the callback. The test ends it by calling
    // shortenDone with the outcome it wants, and until then the overlay is in its waiting state. A
    // second request replaces the first callback.
    bool tryShortenURLForItem(
        const std::shared_ptr<TSItem>&, std::function<void(platform::ErrorPtr)> done) override
    {
        shortenDone = std::move(done);
        return true;
    }
    void tryStartShowingURLShorteningProgressView() override
    {
        record("tryStartShowingURLShorteningProgressView");
    }
    void stopShowingURLShorteningProgressView(const QString&) override
    {
        record("stopShowingURLShorteningProgressView");
    }
    void showURLShorteningAlertViewForError(const platform::ErrorPtr&) override
    {
        record("showURLShorteningAlertViewForError");
    }
    // The compose view is passed by reference and not kept, so a test reads its text from the view
    // itself and learns from the record only that sending was asked for.
    void composeMessageFromComposeView(TSPadComposeView&, const std::shared_ptr<TSFeed>&) override
    {
        record("composeMessageFromComposeView");
    }
    void postCommentFromComposeView(TSPadComposeView&, const std::shared_ptr<TSFeed>&) override
    {
        record("postCommentFromComposeView");
    }
    // The only one of the three send commands that records an argument, the context string.
    void shareItemFromComposeView(
        TSPadComposeView&, const std::shared_ptr<TSFeed>&, const QString& context) override
    {
        record("shareItemFromComposeView:" + context);
    }
    // The compose overlay's form, without account or context; it records one part fewer than the
    // overload above.
    void presentAccountSetupControllerWithServiceNamed(const QString& service) override
    {
        record("presentAccountSetupControllerWithServiceNamed:" + service);
    }
    void showAddAccountWithCompose() override { record("showAddAccountWithCompose"); }
    std::shared_ptr<TSItem> pendingSocialComposeShareItem() const override { return pendingShareItem; }

    // --- What a test sets and reads -------------------------------------------------------------------
    QStringList calls;
    std::vector<RecordedAlert> alerts;
    // Public so that tests can inspect the subviews panels add. Both this and pageView are set in
    // the constructor; ribbon stays null until a test supplies a button.
    std::shared_ptr<platform::View> container;
    std::shared_ptr<platform::View> pageView;
    std::shared_ptr<platform::View> ribbon;
    std::shared_ptr<TSItem> selected;
    std::shared_ptr<TSItem> album;
    std::shared_ptr<TSItem> reportedItem;
    std::shared_ptr<TSItem> pendingShareItem;
    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<TSFeed> coverStoriesFeed;
    std::shared_ptr<TSSection> tocHistory;
    std::shared_ptr<TSSection> parentFranchise;
    std::vector<std::shared_ptr<TSSection>> franchises;
    std::vector<std::shared_ptr<TSServiceDescription>> services;
    // Keyed by service name, so it holds one account per service; putting a second under the same
    // name replaces the first.
    std::map<QString, std::shared_ptr<TSAccount>> accounts;
    std::vector<std::shared_ptr<TSAccount>> composeAccounts;
    QStringList identifiers;
    QStringList subscriptionServices;
    QString defaultText;
    ReadLaterChoice readLater;
    std::optional<FullscreenWebPage> webPage;
    std::optional<platform::Rect> searchBarFrame;
    std::shared_ptr<TSPopoverController> popover;
    std::shared_ptr<platform::ViewController> shownContent;
    platform::Rect shownRect;
    platform::Size shownSize;
    std::uint32_t shownArrows = 0;
    std::shared_ptr<platform::View> shownInView;
    // Held by the root, so whatever the function captures lives until it is performed, cleared,
    // replaced or destroyed with the root.
    std::function<void()> pendingAction;
    std::function<void()> pendingDismissCompletion;
    std::function<void(platform::ErrorPtr)> shortenDone;
    std::shared_ptr<platform::ViewController> modal;
    // Created with the root, unlike the guide and the drawer, so a test can configure it before
    // the panel first asks. quickSearch below is ready from the start in the same way.
    std::shared_ptr<FakeAccountSetupScreen> setupScreen = std::make_shared<FakeAccountSetupScreen>();
    std::shared_ptr<FakeQuickSearch> quickSearch = std::make_shared<FakeQuickSearch>();
    std::shared_ptr<FakeContentGuide> lastGuide;
    std::shared_ptr<FakeDrawer> lastDrawer;
    SubsectionPickerSettings pickerSettings;
    int pickersMade = 0;
    int guidesMade = 0;
    bool coverSelected = false;
    bool tocSelected = false;
    bool sectionSelected = false;
    bool demoMode = false;
    bool pendingComposeShare = false;
    bool flipToSectionCoverPending = false;
    bool preservesSubsections = false;
    // True by default, together with firstLaunchFinished, so tests start from a root that is done
    // with its first launch. A first-launch test has to switch these off itself, as they are
    // independent of each other.
    bool pastFirstLaunch = true;
    bool firstLaunchFinished = true;
    bool contentGuideVisible = false;
    bool roadblock = false;
};

// A tablet window (1024 × 768 points, portrait unless asked) on the virtual clock, with a fake root
// whose view fills it. The keyboard and the pasteboard start fresh.
class PanelsTest : public testsupport::FrameClockTest {
protected:
    // Order matters. The base fixture goes first, then shared state is reset and the tablet device
    // chosen before the window is created. The fake root comes last, because its constructor reads
    // the bounds of the controller's view to size its own views, and those should be the bounds
    // after layout.
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        platform::Application::resetForTesting();
        testsupport::useTabletDevice();
        window = platform::Window::create();
        rootController = std::make_shared<platform::ViewController>();
        window->makeKeyAndVisible();
        platform::ViewController::installAsRoot(*window, rootController);
        window->layoutIfNeeded();
        // Installed as the shared pasteboard and also kept in the fixture, so a test can read what
        // the code under test copied.
        pasteboard = std::make_shared<platform::MemoryPasteboard>();
        platform::Pasteboard::setShared(pasteboard);
        root = std::make_unique<FakePanelsRoot>(rootController->view());
    }
    // Releases the fake root before the controller and window whose view it uses, which also frees
    // the callbacks and controllers it holds. The process-wide state is reset after that, since it
    // would otherwise leak into the next test in the same run; the base fixture goes last,
    // mirroring SetUp.
    void TearDown() override
    {
        platform::Keyboard::resetForTesting();
        root.reset();
        rootController.reset();
        window.reset();
        // Detaches the in-memory pasteboard from the shared slot. The fixture's own pointer keeps
        // the object until the fixture is destroyed.
        platform::Pasteboard::setShared(nullptr);
        platform::Application::resetForTesting();
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        platform::UserDefaults::resetSharedStoresForTesting();
        TSPreferences::resetSharedInstanceForTesting();
        FrameClockTest::TearDown();
    }

    // Writes the view's rendering to $TESSARY_UI_RENDER_DIR/<name>.png when that is set.
    static void renderForLooking(platform::View& view, const QString& name)
    {
        testsupport::renderForLooking(view, name, 2);
    }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> rootController;
    std::shared_ptr<platform::MemoryPasteboard> pasteboard;
    // Owned here alone and destroyed in TearDown, so a panel that keeps a reference to its host
    // must not use it after that. Panels made inside the test body are gone by then, unless
    // something else still holds them.
    std::unique_ptr<FakePanelsRoot> root;
};

} // namespace panelstest
