/*
 * Carries out what the table-of-contents flows ask for by passing each request to the part of the
 * tablet root, the current user or the shared service that handles it. Collaborators are fetched
 * from the root at each call instead of being kept, so a replaced one is picked up by the next
 * call. Where a collaborator is tested and found missing, a command does nothing and a question
 * gets null, false or an empty list. The longest path opens an item briefly to picture it for a
 * turn back through the history, and the one request sent from here reports its failure to the
 * sign-in flow.
 */
#include "TSPadRootViewControllerTOCHost.h"
#include "user/TSSubscriptionServiceController.h"

#include "magazines/TSMagazineControlling.h"

#include "TSPadItemPaging.h"
#include "TSPadRootAdPlacement.h"
#include "TSPadRootFlipping.h"
#include "TSPadRootPanGestures.h"
#include "TSPadRootViewController.h"

#include "TSPadAccountSetup.h"
#include "TSPadRootPopovers.h"
#include "TSPadSearchAndGuide.h"
#include "app/TSHistoryControllerStackFrame.h"
#include "app/TSRootFlows.h"
#include "app/TSRootSignInFlow.h"
#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "guide/TSSectionPickerNavigation.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSJSONRequest.h"
#include "net/TSSectionManager.h"
#include "pad/items/TSGridView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/CookieStorage.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "toc/TSCoverView.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageFactoryV1.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

TSPadRootViewControllerTOCHost::TSPadRootViewControllerTOCHost(TSPadRootViewController& root)
    : TSPadRootViewControllerStateHost(root)
    , root_(root)
{
}

std::uint32_t TSPadRootViewControllerTOCHost::selectedPageIndex() const
{
    // The root keeps an optional index while the flows work with a plain number, so "no page"
    // becomes kNotFound. Compare with that constant before using the result as a page; 0 is a real
    // page.
    return root_.selectedPageIndex().value_or(TSPadRootViewController::kNotFound);
}

void TSPadRootViewControllerTOCHost::setSelectedPageIndex(std::uint32_t index)
{
    root_.setSelectedPageIndex(index);
}

std::shared_ptr<platform::View> TSPadRootViewControllerTOCHost::coverPageView()
{
    return root_.coverPageView();
}

bool TSPadRootViewControllerTOCHost::isFlipping() const
{
    // The same test as hasFlipView() in the base class: a flip is under way for the flows exactly
    // when the flipping object exists and holds a flip view.
    return root_.flipping() && root_.flipping()->flipView();
}

void TSPadRootViewControllerTOCHost::showPageAtIndex(std::uint32_t index, bool animated)
{
    root_.showPageAtIndex(index, animated);
}

void TSPadRootViewControllerTOCHost::showPreviousPage()
{
    root_.flipToPreviousPage();
}

void TSPadRootViewControllerTOCHost::showNextPage()
{
    root_.flipToNextPage();
}

void TSPadRootViewControllerTOCHost::multiFlipToIndex(std::uint32_t index)
{
    // Takes the same path as showPageAtIndex() with animation always on; the caller has no say in
    // how many pages turn.
    root_.showPageAtIndex(index, true);
}

void TSPadRootViewControllerTOCHost::beginFlipToView(
    const std::shared_ptr<platform::View>& view, std::uint32_t multiFlipCount, std::int32_t direction)
{
    // Without a flipping object the request is dropped and the caller isn't told, so a flow can't
    // take the return of this call as proof that a flip began.
    if (root_.flipping())
        root_.flipping()->beginFlipToView(view, multiFlipCount, direction);
}

void TSPadRootViewControllerTOCHost::beginFlipFromView(const std::shared_ptr<platform::View>& fromView,
    const std::shared_ptr<platform::View>& toView, std::uint32_t multiFlipCount, std::int32_t direction,
    const std::shared_ptr<platform::Image>& topImage, const std::shared_ptr<platform::Image>& bottomImage)
{
    // The flow chooses the views, the count, the direction and the two images; the zero point, the
    // true flag and the 1.0 are the same for every flip started this way.
    if (root_.flipping())
        root_.flipping()->beginFlipFromView(fromView, toView, platform::Point(0, 0), multiFlipCount,
            direction, true, 1.0f, topImage, bottomImage);
}

std::shared_ptr<platform::Image> TSPadRootViewControllerTOCHost::snapshotOfView(
    const std::shared_ptr<platform::View>& view)
{
    // The view is tested first because it is passed on by reference. The result is null when
    // either the view or the flipping object is missing.
    return view && root_.flipping() ? root_.flipping()->syncFullPageSnapshotForView(*view) : nullptr;
}

void TSPadRootViewControllerTOCHost::forceReloadFlipViewControllerWithSelectedIndex(std::uint32_t index)
{
    // The flip engine takes a signed index, hence the cast; values up to 2147483647 pass through
    // unchanged.
    if (auto engine = root_.flipViewController())
        engine->forceReloadDataImmediatelyWithSelectedIndex(static_cast<std::int32_t>(index));
}

void TSPadRootViewControllerTOCHost::clearAllPreloadedSnapshots()
{
    if (root_.flipping())
        root_.flipping()->clearAllPreloadedSnapshots();
}

std::shared_ptr<platform::LongPressGestureRecognizer>
TSPadRootViewControllerTOCHost::longPressRecognizer() const
{
    // The recognizer belongs to the pan gestures object, so there is none to hand out until the
    // root has that object.
    return root_.panGestures() ? root_.panGestures()->longPressRecognizer() : nullptr;
}

QString TSPadRootViewControllerTOCHost::tocIdentifier() const
{
    return root_.tocIdentifier();
}

std::shared_ptr<TSFeed> TSPadRootViewControllerTOCHost::feedForSection(const SectionPtr& section)
{
    // Both the item source and the section are needed; if either is missing the answer is null and
    // the source isn't asked.
    return root_.itemSource() && section ? root_.itemSource()->feedForSection(section) : nullptr;
}

std::shared_ptr<TSFeed> TSPadRootViewControllerTOCHost::feedForItem(const std::shared_ptr<TSItem>& item)
{
    return root_.itemSource() && item ? root_.itemSource()->feedForItem(item) : nullptr;
}

// The return type is spelled with the base class's name because a leading return type is looked up
// before the compiler enters this class's scope.
TSPadRootTOCFlowHost::Sections TSPadRootViewControllerTOCHost::knownSections() const
{
    return root_.itemSource() ? root_.itemSource()->knownSections() : Sections();
}

void TSPadRootViewControllerTOCHost::showFeed(const std::shared_ptr<TSFeed>& feed)
{
    root_.showFeed(feed);
}

void TSPadRootViewControllerTOCHost::setSelectedFeed(const std::shared_ptr<TSFeed>& feed)
{
    root_.setSelectedFeed(feed);
}

void TSPadRootViewControllerTOCHost::setSelectedFeedRestoringFrame(
    const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSHistoryControllerStackFrame>& frame)
{
    // Goes through the same root method as setSelectedFeed(), with the history frame as an extra
    // last argument, so the root can tell a return to an earlier place from a fresh selection.
    root_.setSelectedFeed(feed, false, frame);
}

void TSPadRootViewControllerTOCHost::selectAndFlipToSection(
    const SectionPtr& section, bool shouldPushBackButtonSection, const platform::Value& fromContext)
{
    root_.selectAndFlipToSection(section, shouldPushBackButtonSection, fromContext);
}

void TSPadRootViewControllerTOCHost::showAllItemsForSection(const SectionPtr& section)
{
    // Unlike feedForSection() above, this passes the section's own identifier as a second argument
    // when asking for the feed, then has the root show the result at once. The section is tested
    // first because its identifier is read here.
    if (section && root_.itemSource())
        root_.showFeed(root_.itemSource()->feedForSection(section, section->identifier()));
}

void TSPadRootViewControllerTOCHost::setUsageFromContextDictionary(const platform::Value& context)
{
    root_.setUsageFromContextDictionary(context);
}

void TSPadRootViewControllerTOCHost::setTocSections(const Sections& sections, bool reloadTOC)
{
    root_.setTocSections(sections, reloadTOC);
}

void TSPadRootViewControllerTOCHost::tryReloadingTOCSections()
{
    root_.tryReloadingTOCSections();
}

void TSPadRootViewControllerTOCHost::tryReloadingSectionsForTOCPageIndex(std::uint32_t relativePage)
{
    root_.tryReloadingSectionsForTOCPageIndex(relativePage);
}

void TSPadRootViewControllerTOCHost::reloadAllSections()
{
    // The root's method takes an argument that the flows have no use for, so null is passed each
    // time.
    root_.reloadAllSections(nullptr);
}

void TSPadRootViewControllerTOCHost::updateItemsFromSource()
{
    root_.updateItemsFromSource();
}

void TSPadRootViewControllerTOCHost::setShouldResetPageViews(bool reset)
{
    root_.setShouldResetPageViews(reset);
}

void TSPadRootViewControllerTOCHost::uncacheAndReloadCoverStories()
{
    auto manager = root_.environment().sectionManager;
    // Three things must be present: the section manager, the item source and a cover stories
    // section. Only that one section's feeds are dropped from the cache; other sections keep
    // theirs.
    if (manager && root_.itemSource())
        if (auto cover = manager->coverStoriesSection())
            root_.itemSource()->uncacheFeedsForSections({ cover });
}

void TSPadRootViewControllerTOCHost::uncacheFeedsForSections(const Sections& sections)
{
    if (root_.itemSource())
        root_.itemSource()->uncacheFeedsForSections(sections);
}

void TSPadRootViewControllerTOCHost::setItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    root_.setItems(items);
}

// Builds the view, and if possible the picture, that a flip back to an earlier item needs, then
// puts the grid back to having no selected item. A missing grid, frame or item gives an empty
// result before anything has been changed. The view can come back without an image, since
// snapshotOfView() returns null when the root has no flipping object, so test the two separately.
TSPadRootTOCFlowHost::RestoredItemView TSPadRootViewControllerTOCHost::prepareItemViewForRestoringFrame(
    const std::shared_ptr<TSHistoryControllerStackFrame>& frame)
{
    const auto grid = root_.selectedGridView();
    if (!grid || !frame || !frame->selectedItem())
        return {};
    // The item is opened only to be pictured for the turn back; the reader has not seen it yet.
    grid->setDisableUsageLogging(true);
    // The item must be selected before its pages are restored from the frame, and the usage flag
    // must already be set, or opening the item could count as a reading.
    grid->selectItem(frame->selectedItem());
    const auto& paging = root_.itemPaging();
    paging->restoreItemPagesFromFrame(*frame);
    RestoredItemView restored;
    restored.view = paging->currentItemPageView();
    // When paging has no current page view, the content view at the selected page stands in. If
    // that is null as well, layout and snapshot are skipped but the cleanup below still runs.
    if (!restored.view)
        restored.view = root_.contentViewAtIndex(selectedPageIndex());
    if (restored.view) {
        // Layout is forced on the grid first and then on the page inside it, because a snapshot
        // taken with layout pending would show old positions and sizes.
        grid->layoutIfNeeded();
        restored.view->layoutIfNeeded();
        restored.image = snapshotOfView(restored.view);
    }
    // The selection is cleared while logging is still off, so that closing the item goes
    // unrecorded like opening it. Swapping these two lines would let the close be logged.
    grid->selectItem(nullptr);
    grid->setDisableUsageLogging(false);
    root_.setStatusBarHidden(true, 1 /* fade */);
    return restored;
}

void TSPadRootViewControllerTOCHost::setIgnoreAdStateChanges(bool ignore)
{
    // Calls don't nest here: the flag is passed straight on, so a flow that turns it on has to
    // turn it off again itself.
    if (root_.adPlacement())
        root_.adPlacement()->setIgnoreAdStateChanges(ignore);
}

void TSPadRootViewControllerTOCHost::selectedItemViewSectionWasAdded()
{
    // Its "ADDING" progress, if it shows one, turns into "ADDED".
    if (const auto view = root_.selectedItemView())
        view->sectionWasAdded();
}

TSPadRootTOCFlowHost::Sections TSPadRootViewControllerTOCHost::userTOCSections() const
{
    auto user = TSUser::currentUser();
    // With nobody signed in there is no current user, and the flows get an empty list, which looks
    // the same as a user who has no sections.
    return user ? user->tocSections() : Sections();
}

TSPadRootTOCFlowHost::Sections TSPadRootViewControllerTOCHost::userTOCSectionsWithCoverStories() const
{
    auto user = TSUser::currentUser();
    return user ? user->tocSectionsWithCoverStories() : Sections();
}

bool TSPadRootViewControllerTOCHost::userHidesCoverStories() const
{
    auto user = TSUser::currentUser();
    // Without a current user the answer is false, so cover stories count as shown.
    return user && user->isCoverStoriesHidden();
}

void TSPadRootViewControllerTOCHost::moveUserSection(const SectionPtr& section, std::uint32_t index)
{
    if (auto user = TSUser::currentUser())
        user->moveSection(section, index);
}

QString TSPadRootViewControllerTOCHost::coverStoriesFeedIdentifier() const
{
    return TSPreferences::sharedInstance()->coverStoriesFeedIdentifier();
}

std::shared_ptr<TSService> TSPadRootViewControllerTOCHost::serviceWithId(const QString& identifier) const
{
    return TSServiceManager::defaultManager()->service(identifier);
}

bool TSPadRootViewControllerTOCHost::isLoggedIntoServiceNamed(const QString& serviceName) const
{
    auto user = TSUser::currentUser();
    return user && user->isLoggedIntoServiceNamed(serviceName);
}

bool TSPadRootViewControllerTOCHost::hasAccountWithName(const QString& serviceName) const
{
    auto user = TSUser::currentUser();
    // Asks whether the user has an account by this name, which is a separate question from
    // isLoggedIntoServiceNamed(); don't use one in place of the other.
    return user && user->accountWithName(serviceName) != nullptr;
}

bool TSPadRootViewControllerTOCHost::isTessaryProfileSectionForCurrentUser(const SectionPtr& section) const
{
    return TSUser::isTessaryProfileSectionForCurrentUser(section);
}

bool TSPadRootViewControllerTOCHost::isTessaryProfileSectionForOtherUser(const SectionPtr& section) const
{
    return TSUser::isTessaryProfileSectionForOtherUser(section);
}

bool TSPadRootViewControllerTOCHost::isResolvingClientServerConflicts() const
{
    // The check is an optional function in the root's environment; when it isn't set, no conflict
    // is reported as being resolved.
    const auto& check = root_.environment().isResolvingClientServerConflicts;
    return check && check();
}

std::shared_ptr<platform::CookieStorage> TSPadRootViewControllerTOCHost::cookieStorage() const
{
    return platform::CookieStorage::sharedHTTPCookieStorage();
}

void TSPadRootViewControllerTOCHost::sendRemoveServiceRequest(const QString& serviceName)
{
    // The server forgets its token for the account; the local sign-out has happened already and stands
    // whatever the answer. A refusal in the reply ("success": false) arrives as the request's error.
    const auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(QStringLiteral("v1/users/removeService")),
        platform::Value::Dictionary { { QStringLiteral("service"), serviceName } }.build());
    // The reply can come after the root has gone, so the block holds the root weakly and locks it
    // first. It doesn't capture this host, which lives no longer than the root. Success needs no
    // action; only an error is passed on to the sign-in flow.
    request->beginWithCompletionBlock(
        [weakRoot = platform::Object::weakFrom(&root_)](const TSHTTPRequest::Pointer& finished) {
            const auto root = weakRoot.lock();
            if (root && finished && finished->error())
                root->flows().signIn().removeServiceRequestDidFail(finished->error());
        });
}

void TSPadRootViewControllerTOCHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const std::shared_ptr<TSAccount>& reloginAccount)
{
    root_.presentAccountSetupControllerWithServiceNamed(serviceName, reloginAccount);
}

void TSPadRootViewControllerTOCHost::presentTessaryAccountLoginViewWithContextString(const QString& context)
{
    root_.presentTessaryAccountLoginViewWithContextString(context);
}

void TSPadRootViewControllerTOCHost::presentTessaryAccountSetupViewWithContextString(const QString& context)
{
    root_.presentTessaryAccountSetupViewWithContextString(context, QString());
}

void TSPadRootViewControllerTOCHost::addUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    // A handler set in the environment takes the event instead of the shared logger, so an event
    // is never delivered to both. With no handler and no logger created yet, the event is dropped.
    if (root_.environment().addUsageEvent)
        root_.environment().addUsageEvent(event);
    else if (auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

void TSPadRootViewControllerTOCHost::incrementStatUsageValue(const QString& key)
{
    TS_LOG_VERBOSE(platform::format(QStringLiteral("[usage] stat %@"), key));
}

platform::Value TSPadRootViewControllerTOCHost::fromContextDictionaryWithSourceIdentifier(
    const QString& source) const
{
    auto feed = root_.selectedFeed();
    // The section and item are those selected at the time of the call, so build the context before
    // changing the selection. With no feed selected the section is null, and the context is still
    // made.
    return TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        source, feed ? feed->section() : nullptr, root_.selectedItem());
}

bool TSPadRootViewControllerTOCHost::isSwappingAccounts() const
{
    return root_.accountSetup() && root_.accountSetup()->isSwappingAccounts();
}

void TSPadRootViewControllerTOCHost::tryShowLoginLimitedAccessAlertViewForServiceName(
    const QString& serviceName)
{
    const auto manager = TSServiceManager::defaultManager();
    // A missing manager and a service without a subscription controller both end as null here, and
    // then no warning is shown.
    if (const auto partner = manager ? manager->subscriptionServiceControllerWithId(serviceName) : nullptr)
        partner->tryShowLoginLimitedAccessWarning();
}

void TSPadRootViewControllerTOCHost::tryShowSectionAddedToastNotificationForAddedSection(
    const SectionPtr& section)
{
    root_.tryShowSectionAddedToastNotificationForAddedSection(section);
}

void TSPadRootViewControllerTOCHost::userAddedMagazine(const SectionPtr& section)
{
    // The news goes no further when the root has no magazine controller; nothing is kept for one
    // created later.
    if (const auto controller = root_.magazineController())
        controller->userAddedMagazine(section);
}

void TSPadRootViewControllerTOCHost::userRemovedMagazine(const SectionPtr& section)
{
    if (const auto controller = root_.magazineController())
        controller->userRemovedMagazine(section);
}

void TSPadRootViewControllerTOCHost::popAccountSubsectionViewControllersForAccount(
    const std::shared_ptr<TSAccount>& account)
{
    // The picker's stack is changed only if the add-more navigation controller exists. The account
    // is lent as a plain pointer for this call, so ownership stays with the caller.
    if (const auto& navigation = root_.searchAndGuide()->addMoreNavigationController())
        TSSectionPickerNavigation::popAccountSubsectionViewControllersForAccount(*navigation, account.get());
}

void TSPadRootViewControllerTOCHost::showSettings()
{
    root_.showSettings();
}

void TSPadRootViewControllerTOCHost::appendSubsectionNavigationSelection(const QString& displayName)
{
    root_.popovers()->appendSubsectionNavigationSelection(displayName);
}

bool TSPadRootViewControllerTOCHost::shouldPreserveFSSWhenNavigatingFromSection(
    const SectionPtr& from, const SectionPtr& to) const
{
    return root_.flows().signIn().shouldPreserveFSSWhenNavigatingFromSection(from, to);
}

void TSPadRootViewControllerTOCHost::showActionSheetWithButton(
    const QString& title, platform::Rect rect, std::function<void()> action)
{
    // Builds a sheet of one list-style section with one button. The action is moved into the
    // button, so the local copy must not be used afterwards. The sheet gets its sections before it
    // is shown, and the rectangle is handed over together with the root's view.
    auto section = std::make_shared<TSGridActionSheetSection>();
    section->style = TSGridActionSheetSectionStyleList;
    section->addButton(title, nullptr, std::move(action));
    auto sheet = std::make_shared<TSGridActionSheet>();
    sheet->setSections({ section });
    root_.tryShowActionSheet(sheet, rect, root_.view());
}
