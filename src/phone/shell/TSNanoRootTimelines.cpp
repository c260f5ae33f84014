/*
 * Answers the phone timelines' delegate calls from the host's current state and turns their taps
 * into host calls. It stores nothing besides the host reference, so each answer is worked out when
 * asked. Opening a section or feed goes with a usage context that tells where the tap came from,
 * passed either as an argument of showFeedForSection() or through setUsageFromContextDictionary()
 * before the feed is shown. Banners and full-screen changes also go through the shared
 * notification manager, and those steps are skipped when there is none.
 */
#include "TSNanoRootTimelines.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootTimelinesHost.h"

#include "ads/TSAdManager.h"
#include "flip/TSFlipViewController.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "model/TSAlbum.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "net/TSItemSource.h"
#include "notifications/TSNotificationPresentationManager.h"
#include "phone/timeline/TSNanoTimelinePageboxView.h"
#include "phone/timeline/TSNanoTimelineSectionItemGroupView.h"
#include "phone/timeline/TSNanoTimelineSectionItemView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "toc/TSFranchiseMoreButton.h"
#include "toc/TSPageboxView.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

#include <algorithm>

namespace {

// A key with no value adds nothing to a context.
void timelinesContextValue(platform::Value::Dictionary& context, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        context.set(key, value);
}

// Adds the identifier and strategy of the section's parent group. A null section or one without a
// group leaves the context as it was, and an empty value leaves out just its own key.
void timelinesContextGroup(platform::Value::Dictionary& context, const std::shared_ptr<TSSection>& section)
{
    if (const auto group = section ? section->parentGroup() : nullptr) {
        timelinesContextValue(context, QStringLiteral("sectionGroupIdentifier"), group->identifier());
        timelinesContextValue(context, QStringLiteral("strategy"), group->strategy());
    }
}

} // namespace

std::shared_ptr<TSNanoRootTimelines> TSNanoRootTimelines::create(TSNanoRootTimelinesHost& host)
{
    return std::make_shared<TSNanoRootTimelines>(Key(), host);
}

TSNanoRootTimelines::TSNanoRootTimelines(Key, TSNanoRootTimelinesHost& host)
    : host_(host)
{
}

TSNanoRootTimelines::~TSNanoRootTimelines() = default;

// --- The header's compose button -------------------------------------------------------------

void TSNanoRootTimelines::composeButtonTappedInSection()
{
    // Each step can come back null: no timeline on top, no selected feed, no section, no
    // catalogue, or a service name the catalogue does not know. The first one missing ends the
    // chain and no compose screen opens. The null item passed at the end means the post starts
    // from no story.
    auto timeline = host_.topTimelineViewController();
    auto feed = timeline ? timeline->selectedFeed() : nullptr;
    auto section = feed ? feed->section() : nullptr;
    auto catalogue = TSServiceCatalogue::shared();
    if (section && catalogue)
        if (auto service = catalogue->serviceWithId(section->serviceName()))
            host_.showComposeForItemWithService(nullptr, service);
}

// --- The timelines' questions ------------------------------------------------------------------------------

std::optional<bool> TSNanoRootTimelines::timelineViewControllerShouldUncacheFeed(
    TSNanoTimelineViewController&, const FeedPtr&)
{
    // While a section is being restored at launch the answer is no; at other times it is yes. The
    // optional holds a value in both cases.
    return !host_.isRestoringSectionOnLaunch();
}

std::optional<bool> TSNanoRootTimelines::timelineViewControllerShouldEnableTitleButton(
    TSNanoTimelineViewController& timeline)
{
    // The same host question is asked in timelineViewControllerDidFinishLoadingFeed(), which sets
    // the answer on the timeline, so the two stay in agreement.
    return host_.shouldEnableTimelineHeaderViewTitleButtonForFeed(timeline.selectedFeed());
}

std::optional<bool> TSNanoRootTimelines::timelineViewControllerShouldFlipToTop(TSNanoTimelineViewController&)
{
    return !host_.isPopoverShown();
}

bool TSNanoRootTimelines::timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&)
{
    // The overlay gives way to either drawer and to the quick search; one of them being up is
    // enough for a no.
    return !host_.isShowingTOCDrawer() && !host_.isShowingSearchDrawer() && !host_.isQuickSearchPresented();
}

bool TSNanoRootTimelines::timelineViewControllerShouldShowCloseButton(TSNanoTimelineViewController& timeline)
{
    const auto navigation = host_.nanoNavigationController();
    // A timeline without a stack to be found in, or not on the stack, gets the button. For one on
    // the stack, its position decides.
    if (!navigation)
        return true;
    const auto& stack = navigation->stack();
    const auto it = std::find_if(
        stack.begin(), stack.end(), [&](const std::shared_ptr<TSNanoViewController>& controller) {
            return controller.get() == &timeline;
        });
    if (it == stack.end())
        return true;
    // The tab interface's cover stories sit right above the tabs and have nothing to go back to.
    const auto index = std::distance(stack.begin(), it);
    // With interface type 2 and a stack of tab bar, story, story, the first story has index 1 and
    // gets no button, while the second has index 2 and gets one. With other types the timeline at
    // index 0 gets none and the one at index 1 does.
    return TSPreferences::sharedInstance()->interfaceType() == 2 ? index > 1 : index > 0;
}

// --- The timelines' news -----------------------------------------------------------------------------------

void TSNanoRootTimelines::timelineViewControllerDidSetSelectedFeed(
    TSNanoTimelineViewController& timeline, const FeedPtr& feed)
{
    // Cached sections are let go only for a timeline that is already on the stack. One that gets
    // its feed before being pushed leaves the cache alone.
    if (const auto navigation = host_.nanoNavigationController()) {
        const auto& stack = navigation->stack();
        if (std::any_of(stack.begin(), stack.end(),
                [&](const std::shared_ptr<TSNanoViewController>& c) { return c.get() == &timeline; }))
            host_.uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    }
    // This runs whether or not the timeline is on the stack, and a null feed passes on a null
    // section.
    host_.selectSectionInSubsectionDrawer(feed ? feed->section() : nullptr);
}

void TSNanoRootTimelines::timelineViewControllerDidFinishLoadingFeed(
    TSNanoTimelineViewController& timeline, const FeedPtr& feed)
{
    // The question is about the feed that has just loaded, which is the argument and need not be
    // the timeline's selected one.
    timeline.setHeaderViewTitleButtonEnabled(host_.shouldEnableTimelineHeaderViewTitleButtonForFeed(feed));
}

void TSNanoRootTimelines::timelineViewControllerDidShowDrawer(
    TSNanoTimelineViewController&, platform::View* contentView)
{
    host_.subsectionDrawerDidShow(contentView);
}

void TSNanoRootTimelines::timelineViewControllerDidCloseDrawer(
    TSNanoTimelineViewController&, platform::View* contentView)
{
    host_.subsectionDrawerDidClose(contentView);
}

void TSNanoRootTimelines::timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController& timeline)
{
    host_.openSubsectionDrawerForTimeline(timeline);
}

// --- The sections they open --------------------------------------------------------------------------------

void TSNanoRootTimelines::timelineViewControllerDidSelectItem(
    TSNanoTimelineViewController& timeline, const ItemPtr& item)
{
    host_.didSelectItemInTimeline(timeline, item);
}

// Reads the host's selected section and item at the moment of the call. The callers build the
// context before they ask the host to open anything, so it describes the place the person is
// leaving and not the one being opened.
platform::Value TSNanoRootTimelines::timelineContext(const QString& source) const
{
    return TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        source, host_.selectedSection(), host_.selectedItem());
}

// The kind of view tapped decides the usage source: a pagebox or item group, then a view inside a
// section item, then a franchise's more button. The tests run in that order and the first match
// wins; the section opens in each case.
void TSNanoRootTimelines::timelineViewControllerDidTapToShowSection(
    TSNanoTimelineViewController&, const SectionPtr& section, platform::View* fromView)
{
    if (!section)
        return;
    // Stays empty for a view that matches none of the kinds below, and for the more button, whose
    // context takes another way.
    platform::Value context;
    auto* pagebox = dynamic_cast<TSNanoTimelinePageboxView*>(fromView);
    if (pagebox || dynamic_cast<TSNanoTimelineSectionItemGroupView*>(fromView)) {
        platform::Value::Dictionary pageboxContext(timelineContext(QStringLiteral("pagebox")));
        timelinesContextGroup(pageboxContext, section);
        // An item group has no pagebox to ask and is reported as a grid. For a pagebox the box's
        // own style replaces this value.
        QString style = QStringLiteral("grid");
        if (pagebox) {
            const auto* box = pagebox->pageboxView();
            // The -1 covers a pagebox view without a box. A style that is neither List nor Grid
            // becomes an empty string, and timelinesContextValue() then leaves presentationStyle
            // out of the context.
            const auto boxStyle = box ? box->style() : -1;
            style = boxStyle == TSPageboxView::List ? QStringLiteral("list")
                : boxStyle == TSPageboxView::Grid   ? QStringLiteral("grid")
                                                    : QString();
        }
        timelinesContextValue(pageboxContext, QStringLiteral("presentationStyle"), style);
        context = std::move(pageboxContext).build();
    } else if (nearestAncestorViewOfClass<TSNanoTimelineSectionItemView>(fromView)) {
        // The tapped view may be deep inside the section item, so its ancestors are searched
        // instead of only its own type.
        context = timelineContext(QStringLiteral("sectionItem"));
    } else if (auto* more = dynamic_cast<TSFranchiseMoreButton*>(fromView)) {
        // This context goes straight to the host, and showFeedForSection() below receives the
        // empty one. The franchise's identifier is added only when the button has a franchise and
        // its remote ID is not empty.
        platform::Value::Dictionary franchiseContext(timelineContext(QStringLiteral("franchiseMoreLink")));
        if (const auto& franchise = more->franchise())
            timelinesContextValue(
                franchiseContext, QStringLiteral("originFranchiseIdentifier"), franchise->remoteID());
        host_.setUsageFromContextDictionary(std::move(franchiseContext).build());
    }
    // A promoted section says it was followed.
    if (const auto click = section->sectionInfo().value(QStringLiteral("clickValue")).toString();
        !click.isEmpty())
        if (const auto ads = TSAdManager::defaultManager())
            ads->logPromotedContentClickWithValueString(click);
    // Reached from all the branches above, after the promoted click, if there was one, has been
    // logged.
    host_.showFeedForSection(section, true, context);
}

void TSNanoRootTimelines::timelineViewControllerDidTapToShowProfileSection(
    TSNanoTimelineViewController&, const SectionPtr& section, platform::View*)
{
    if (!section)
        return;
    // The tap is logged as an event of its own, apart from the context that goes with the opened
    // section. The null check comes first, so a tap that opens nothing is not logged.
    host_.addUsageEvent(
        TSUsageFactoryV1::genericEventWithIdentifier(QStringLiteral("magazinePageboxProfileButtonTapped")));
    // The context names the profile button twice, as its source and as its link type, and adds the
    // section's parent group when it has one.
    platform::Value::Dictionary context(timelineContext(QStringLiteral("profileButton")));
    timelinesContextGroup(context, section);
    context.set(QStringLiteral("linkType"), QStringLiteral("profileButton"));
    host_.showFeedForSection(section, true, std::move(context).build());
}

void TSNanoRootTimelines::timelineViewControllerDidTapToShowTopicSection(
    TSNanoTimelineViewController&, const SectionPtr& section)
{
    if (section)
        host_.showFeedForSection(section, true, timelineContext(QStringLiteral("topic_tag")));
}

void TSNanoRootTimelines::timelineViewControllerDidTapToShowSectionForItem(
    TSNanoTimelineViewController&, const ItemPtr& item)
{
    // Without an item or an item source nothing opens, and the usage context set earlier stays as
    // it was.
    if (!item || !host_.itemSource())
        return;
    // Albums part from other items here. Other items get a feed made for them by the item source;
    // albums open either their section or their own pictures.
    const auto album = std::dynamic_pointer_cast<TSAlbum>(item);
    if (!album) {
        // The tapped item takes the place of the host's selected item in this context, which is
        // why timelineContext() is not used. The album's context below does the same.
        host_.setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
            QString(), host_.selectedSection(), item));
        auto feed = host_.itemSource()->feedForItem(item);
        // The feed is marked as synthetic before it is shown, so the host receives it with the
        // mark already in place.
        feed->setSynthetic(true);
        host_.showFeed(feed, true);
        return;
    }
    host_.setUsageFromContextDictionary(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("item-album"), host_.selectedSection(), album));
    // The album opens as a section only when its primary source item exists and has a full item
    // section link. Without either of them, the pictures are shown as a feed. The host is handed
    // the album itself, not the primary item.
    const auto primary = album->primarySourceItem();
    if (primary && primary->fullItemSectionLink()) {
        host_.showSectionForItem(album);
        return;
    }
    // The album's own pictures, as a feed of their own that never reloads nor grows.
    host_.showFeed(album->standaloneFeedOfItems(album->pictures()), true);
}

void TSNanoRootTimelines::timelineViewControllerDidTapShowAllItemsForSection(
    TSNanoTimelineViewController&, const SectionPtr& section)
{
    if (!section || !host_.itemSource())
        return;
    // Set before the replacement, because it records the section and item selected at this moment.
    // The feed then takes the place of the current timeline instead of opening as a further
    // screen.
    host_.setUsageFromContextDictionary(timelineContext(QStringLiteral("showAllItemsGoogleReader")));
    host_.replaceCurrentTimelineWithFeed(host_.itemSource()->feedForSection(section, section->identifier()));
}

// --- The header's buttons -----------------------------------------------------------------------------

void TSNanoRootTimelines::timelineViewControllerDidTapSidebarButton(
    TSNanoTimelineViewController&, platform::Control*)
{
    // With interface type 2 the button goes back one screen. With other types it toggles the
    // content guide: it hides the guide when the drawer is showing and shows it otherwise.
    if (TSPreferences::sharedInstance()->interfaceType() == 2) {
        if (const auto navigation = host_.nanoNavigationController())
            navigation->popViewControllerAnimated(true);
    } else if (host_.isShowingTOCDrawer()) {
        host_.hideContentGuideAnimated(true);
    } else {
        host_.showContentGuide();
    }
}

void TSNanoRootTimelines::timelineViewControllerDidTapSearchButton(
    TSNanoTimelineViewController&, platform::Control*)
{
    // The quick search is presented with no search view to start from, and with the keyboard up.
    host_.presentQuickSearchForSearchView(nullptr, true);
}

// --- Their banners
// ------------------------------------------------------------------------------------------

void TSNanoRootTimelines::timelineViewControllerShowBanner(TSNanoTimelineViewController&, const QString& text,
    const QString& identifier, double duration, std::function<void()> tapped)
{
    // The banner of newer stories held back, with its arrow; a tap shows them.
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->showNotificationWithText(text, ts_imageNamed(QStringLiteral("new-stories-up.png")),
            identifier, duration, std::move(tapped));
}

// The identifier ties this call to the banner shown earlier: it has to be the one given to
// timelineViewControllerShowBanner(). The same holds for cutting a banner short below.
void TSNanoRootTimelines::timelineViewControllerCancelBanner(
    TSNanoTimelineViewController&, const QString& identifier)
{
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->cancelNotificationWithIdentifier(identifier);
}

void TSNanoRootTimelines::timelineViewControllerTruncateBanner(
    TSNanoTimelineViewController&, const QString& identifier, double duration)
{
    // Changes how long a banner already presented stays up; unlike the cancel above, it passes on
    // a new duration.
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->truncatePresentedNotificationDurationWithIdentifier(identifier, duration);
}

// --- Their full-screen items ------------------------------------------------------------------------------

void TSNanoRootTimelines::timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&)
{
    // Entering full screen hides the status bar and dismisses the current notification, so neither
    // lies over the item. The two exit calls undo this in steps: the status bar returns as the
    // exit begins, and notifications are tried again once it has ended.
    host_.setStatusBarHidden(true);
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->dismiss();
}

void TSNanoRootTimelines::timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&)
{
    host_.setStatusBarHidden(false);
}

void TSNanoRootTimelines::timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&)
{
    // Waits for the end of the exit, not its start, so a pending notification does not come up
    // while the item is still leaving the screen.
    if (const auto notifications = TSNotificationPresentationManager::sharedManager())
        notifications->tryShowPendingNotificationAfterShortDelay();
}

// --- Their items' pages ------------------------------------------------------------------------------------

void TSNanoRootTimelines::timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController&)
{
    host_.showFindFriendsViewController();
}

void TSNanoRootTimelines::timelineViewControllerDisplayShoppingCartWithURL(
    TSNanoTimelineViewController&, const platform::URL& url)
{
    // The cart's address goes straight to a web view, while timelineViewControllerOpenURL() leaves
    // it to the host how an address is opened.
    host_.displayWebViewWithURL(url);
}

void TSNanoRootTimelines::timelineViewControllerShowSocialCardForItem(
    TSNanoTimelineViewController&, const ItemPtr& item)
{
    // A null item is ignored here, so the host's card method is called only with an item.
    if (item)
        host_.showSocialCardForItem(item);
}

void TSNanoRootTimelines::timelineViewControllerOpenURL(
    TSNanoTimelineViewController&, const platform::URL& url)
{
    host_.openURLFromInside(url);
}
