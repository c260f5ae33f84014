/*
 * Turns notifications and picker calls about sections and accounts into ordered calls on the host,
 * the table-of-contents pages and the editing object. startObserving binds six notifications to
 * the public handlers, while picks, sign-ins and the content guide's buttons arrive as direct
 * calls. The handlers keep no section list of their own: they read lists, feed and page from the
 * host each time, and refresh the host's table of contents before pages reload. A drag in progress
 * meets this code in the reorder path, where the lifted tile is put down between updating the
 * pages and animating them.
 */
#include "pad/root/TSPadRootSectionChanges.h"

#include "app/TSHistoryController.h"
#include "foundation/URLUtility.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCEditing.h"
#include "pad/root/TSPadRootTOCFlowHost.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCPages.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSUser.h"

namespace {

const QString kFavoritesTOCIdentifier = QStringLiteral("favorites");

} // namespace

// The three collaborators are held by reference and must outlive this object.
TSPadRootSectionChanges::TSPadRootSectionChanges(
    TSPadRootTOCFlowHost& host, TSPadRootTOCPages& pages, TSPadRootTOCEditing& editing)
    : host_(host)
    , pages_(pages)
    , editing_(editing)
{
}

TSPadRootSectionChanges::~TSPadRootSectionChanges() = default;

TSPadRootSectionChanges::Sections TSPadRootSectionChanges::sectionsFromUserInfo(
    const platform::Value& userInfo)
{
    // An entry that is not an array gives an empty list, and elements that are not sections are
    // dropped, so the result holds no null pointer. The remaining sections keep their order.
    Sections sections;
    const platform::Value list = userInfo.value(QStringLiteral("sections"));
    if (!list.isArray())
        return sections;
    for (const platform::Value& element : list.elements())
        if (auto section = element.objectAs<TSSection>())
            sections.push_back(std::move(section));
    return sections;
}

void TSPadRootSectionChanges::startObserving()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // Dropping the old tokens first keeps a second call from handling a notification twice. The
    // callbacks capture this bare, so the tokens live in a member and go with the object.
    observations_.clear();
    observations_.push_back(
        center.addObserver(kTSUserDidSignOutAccountNotification, {}, [this](const auto& n) {
            const platform::Value& info = n.userInfo();
            didSignOutAccount(info.value(QStringLiteral("account")).template objectAs<TSAccount>(),
                info.value(QStringLiteral("shouldRemoveServerAuthToken")).toBool());
        }));
    observations_.push_back(
        center.addObserver(kTSUserDidAddTOCSectionsNotification, {}, [this](const auto& n) {
            userDidAddTOCSections(sectionsFromUserInfo(n.userInfo()),
                n.userInfo().value(QStringLiteral("isFromStateRestore")).toBool());
        }));
    observations_.push_back(center.addObserver(kTSUserDidRemoveTOCSectionNotification, {},
        [this](const auto& n) { userDidRemoveSections(sectionsFromUserInfo(n.userInfo())); }));
    observations_.push_back(center.addObserver(
        kTSUserDidReorderTOCSectionNotification, {}, [this](const auto&) { userDidReorderSection(); }));
    observations_.push_back(center.addObserver(kTSUserDidFollowSectionsOnServerNotification, {},
        [this](const auto& n) { userDidFollowSectionOnServer(sectionsFromUserInfo(n.userInfo())); }));
    observations_.push_back(center.addObserver(kTSUserTessaryAccountProfileDidUpdateNotification, {},
        [this](const auto&) { tessaryAccountProfileDidUpdate(); }));
}

// A pick has one of three outcomes: a service the user is not signed in to gets its account setup,
// the own-account entry opens the content guide at the profile, and the rest open as sections. A
// null section has an empty identifier and ends in the last branch, where nothing is selected.
void TSPadRootSectionChanges::didPickSection(const SectionPtr& section, const QString& /*searchQuery*/)
{
    TS_ASSERT_MAIN_THREAD();
    const QString identifier = section ? section->identifier() : QString();
    if (section && host_.serviceWithId(identifier) && !host_.isLoggedIntoServiceNamed(identifier)) {
        host_.presentAccountSetupControllerWithServiceNamed(identifier, nullptr);
    } else if (identifier == QStringLiteral("tessaryAccountLogin")) {
        handleTessaryAccountButtonTapped();
    } else {
        if (host_.hasSubsectionPopover() && section) {
            host_.dismissSubsectionPopoverAnimated(true);
            host_.appendSubsectionNavigationSelection(section->displayName());
            platform::Value::Dictionary context(
                host_.fromContextDictionaryWithSourceIdentifier(QStringLiteral("masthead")));
            // The group's fields are added only when filled, so the usage context carries no empty
            // identifier or strategy.
            if (const auto group = section->parentGroup()) {
                if (!group->identifier().isEmpty())
                    context.set(QStringLiteral("sectionGroupIdentifier"), group->identifier());
                if (!group->strategy().isEmpty())
                    context.set(QStringLiteral("strategy"), group->strategy());
            }
            host_.setUsageFromContextDictionary(std::move(context).build());
        }
        if (host_.hasContentGuideNavigationController())
            host_.hideContentGuideAnimated(true);
        if (section) {
            const auto selectedFeed = host_.selectedFeed();
            const auto current = selectedFeed ? selectedFeed->section() : nullptr;
            // A pick with the content guide or search overlay up starts the back history afresh,
            // as does a popover pick that passes the host's FSS check. The flag goes on inverted:
            // with the search overlay up, forget is true, the stack is reset and
            // selectAndFlipToSection receives false.
            const bool forget = host_.isContentGuideVisible() || host_.isSearchOverlayPresented()
                || (host_.isSubsectionPopoverVisible()
                    && host_.shouldPreserveFSSWhenNavigatingFromSection(current, section));
            if (forget)
                TSHistoryController::sharedController()->resetBackButtonStack();
            host_.selectAndFlipToSection(section, !forget, platform::Value());
        }
    }
    // The overlay goes last because the choice above still asks whether it is presented. It is
    // removed after each outcome, account setup included.
    if (host_.isSearchOverlayPresented())
        host_.removeSearchOverlayAnimated(false);
}

void TSPadRootSectionChanges::addMoreDidPickSection(
    const SectionPtr& section, const QString& searchQuery, const QString& selectionPathRootGroupIdentifier)
{
    // The content-guide context is set before the pick, which may select the section straight
    // away. If a subsection popover is open as well, didPickSection sets its masthead context
    // after this one.
    platform::Value::Dictionary context(
        host_.fromContextDictionaryWithSourceIdentifier(QStringLiteral("contentGuide")));
    context.set(QStringLiteral("rootGroupIdentifier"), selectionPathRootGroupIdentifier);
    host_.setUsageFromContextDictionary(std::move(context).build());
    didPickSection(section, searchQuery);
}

void TSPadRootSectionChanges::addMoreDidPressTessaryAccountSignIn()
{
    host_.presentTessaryAccountLoginViewWithContextString(QStringLiteral("content-guide"));
}

void TSPadRootSectionChanges::addMoreDidPressTessaryAccountCreate()
{
    host_.presentTessaryAccountSetupViewWithContextString(QStringLiteral("content-guide"));
}

void TSPadRootSectionChanges::handleTessaryAccountButtonTapped()
{
    host_.showContentGuideWithSelectionPath({ QStringLiteral("profile") });
}

void TSPadRootSectionChanges::updateTOCForReorderedSection(const SectionPtr& section)
{
    // A section shown on no page skips the animated relayout, but the snapshots are still cleared
    // and the sections reloaded.
    const auto page = pages_.tocViewForSection(section);
    host_.clearAllPreloadedSnapshots();
    if (page)
        page->relayoutAnimatedWithDuration(kRelayoutDuration);
    host_.tryReloadingTOCSections();
}

void TSPadRootSectionChanges::takeUserTOCSections()
{
    // Only the favorites table of contents mirrors the user's own sections; under another
    // identifier the host's list stays as it is.
    if (host_.tocIdentifier() == kFavoritesTOCIdentifier)
        host_.setTocSections(host_.userTOCSectionsWithCoverStories(), false);
}

void TSPadRootSectionChanges::userDidReorderSection()
{
    takeUserTOCSections();
    updateSectionsAndRelayoutForReorder();
}

void TSPadRootSectionChanges::updateSectionsAndRelayoutForReorder()
{
    // The pages take the new order first, because putting the lifted tile down adds it back to the
    // selected page; the closing relayout can then animate it with the others. After a drop the
    // way here leads from endDraggingSectionButton through moveUserSection and the reorder
    // notification to userDidReorderSection.
    for (const auto& [index, page] : pages_.tocPageViewsForIndexes())
        page->updateSections();
    if (editing_.dragSectionButton())
        editing_.reallyEndDraggingSectionButton();
    if (const auto selected = pages_.selectedTOCPageView())
        selected->relayoutAnimatedWithDuration(kRelayoutDuration);
}

bool TSPadRootSectionChanges::isMagazineBookkeepingSection(const SectionPtr& section) const
{
    // Decides whether an added or removed section is also reported to the host as a magazine
    // change. The answer is no for a null section, and for any section while client and server
    // conflicts are being resolved.
    return section && (section->isMagazine() || host_.isTessaryProfileSectionForOtherUser(section))
        && !host_.isResolvingClientServerConflicts();
}

void TSPadRootSectionChanges::userDidAddTOCSections(const Sections& sections, bool isFromStateRestore)
{
    // Additions that arrive before the first-launch setup has finished are ignored entirely, usage
    // events included.
    if (!host_.isFirstLaunchSetupFinished())
        return;
    takeUserTOCSections();
    host_.tryReloadingTOCSections();
    host_.selectedItemViewSectionWasAdded();
    // An open content guide keeps its selection; only a hidden one is moved to favorites.
    if (!host_.isContentGuideVisible())
        host_.selectContentGuideSectionIdentifier(kFavoritesTOCIdentifier);
    for (const auto& section : sections) {
        if (!section)
            continue;
        host_.addUsageEvent(TSUsageFactoryV1::sectionAddEventWithSectionIdentifier(section->identifier()));
        // Sections that come back with a state restore are logged above but not reported as newly
        // added magazines.
        if (!isFromStateRestore && isMagazineBookkeepingSection(section))
            host_.userAddedMagazine(section);
    }
    if (host_.isContentGuideVisible())
        host_.clearAllPreloadedSnapshots();
    host_.tryReloadingTOCSections();
    // One toast stands for the whole batch: three added sections give three usage events but a
    // single toast, for the first.
    if (!sections.empty())
        host_.tryShowSectionAddedToastNotificationForAddedSection(sections.front());
}

void TSPadRootSectionChanges::userDidFollowSectionOnServer(const Sections& sections)
{
    if (!host_.isFirstLaunchSetupFinished())
        return;
    // A follow on the server neither reloads the table of contents nor logs an event here; it
    // reaches just the open item's view and the toast.
    host_.selectedItemViewSectionWasAdded();
    if (!sections.empty())
        host_.tryShowSectionAddedToastNotificationForAddedSection(sections.front());
}

void TSPadRootSectionChanges::userDidRemoveSections(const Sections& sections)
{
    // Unlike additions, removals are handled before the first-launch setup has finished too.
    takeUserTOCSections();
    for (const auto& section : sections) {
        if (!section)
            continue;
        auto event = TSUsageFactoryV1::sectionRemoveEventWithSectionIdentifier(section->identifier());
        if (event)
            event->setInteractionDataValue(QStringLiteral("tocView"), QStringLiteral("from"));
        host_.addUsageEvent(event);
        if (isMagazineBookkeepingSection(section))
            host_.userRemovedMagazine(section);
    }
    if (host_.isContentGuideVisible())
        host_.clearAllPreloadedSnapshots();
    // A further removal within the delay replaces the timer, so two removals 0.4 seconds apart
    // lead to one reload, 1.4 seconds after the first.
    reloadTimer_ = platform::RunLoop::main().scheduleTimer(
        kReloadAfterRemovalDelay, false, [this] { host_.tryReloadingTOCSections(); });
}

void TSPadRootSectionChanges::tessaryAccountProfileDidUpdate()
{
    const auto feed = host_.selectedFeed();
    const auto section = feed ? feed->section() : nullptr;
    if (!section || !host_.isTessaryProfileSectionForCurrentUser(section))
        return;
    // The cached feed is dropped before the items are asked for again, since the update could
    // otherwise be answered with the profile as it was before the change.
    host_.uncacheFeedsForSections({ section });
    host_.setItems({});
    host_.updateItemsFromSource();
}

void TSPadRootSectionChanges::didSignInAccount(const std::shared_ptr<TSAccount>& account)
{
    host_.dismissSubsectionPopoverAnimated(true);
    host_.dropSidebarNavigationController();
    // The limited-access alert is held back while conflicts are being resolved. A null account
    // skips it as well, but the cover stories are still reloaded.
    if (!host_.isResolvingClientServerConflicts() && account)
        host_.tryShowLoginLimitedAccessAlertViewForServiceName(account->serviceName());
    host_.uncacheAndReloadCoverStories();
}

void TSPadRootSectionChanges::didSignOutAccount(
    const std::shared_ptr<TSAccount>& account, bool shouldRemoveServerAuthToken)
{
    TS_ASSERT_MAIN_THREAD();
    if (!account)
        return;
    const QString serviceName = account->serviceName();
    // A table-of-contents page on screen is refreshed at once, and the reset flag has to be set
    // before the update that is to see it.
    if (host_.pageSequence().isTOCPageIndex(host_.selectedPageIndex())) {
        host_.setShouldResetPageViews(true);
        host_.updateItemsFromSource();
    }
    const auto service = host_.serviceWithId(serviceName);
    if (service) {
        // clearCookiesForDomain matches at a dot boundary only, so "example.com" never takes the
        // cookies of "badexample.com".
        for (const QString& domain : service->authenticationDomainURLStrings())
            clearCookiesForDomain(host_.cookieStorage(), domain);
    }
    const bool subscription = service && service->isSubscriptionService();
    if (subscription) {
        // The cached feeds of the user's sections from a subscription service are dropped, so that
        // what was fetched while signed in is not shown from the cache afterwards.
        Sections ofService;
        for (const auto& section : host_.userTOCSections())
            if (section && section->serviceName() == serviceName)
                ofService.push_back(section);
        host_.uncacheFeedsForSections(ofService);
    }
    host_.uncacheAndReloadCoverStories();
    // Swapping accounts needs only the local clean-up above. The logout event, the request to the
    // server and leaving the open section belong to a real sign-out.
    if (host_.isSwappingAccounts())
        return;
    host_.addUsageEvent(TSUsageFactoryV1::configureEventForServiceNamed(
        serviceName, QStringLiteral("remove"), QStringLiteral("logout")));
    if (shouldRemoveServerAuthToken)
        host_.sendRemoveServiceRequest(serviceName);
    const auto feed = host_.selectedFeed();
    const auto selected = feed ? feed->section() : nullptr;
    // The open section is left only when it belongs to this service and is private or part of a
    // subscription; a public section of an ordinary service stays on screen.
    if (selected && selected->serviceName() == serviceName && (selected->isPrivate() || subscription))
        pages_.showLastSelectedTOCViewAnimated(true);
    host_.popAccountSubsectionViewControllersForAccount(account);
}
