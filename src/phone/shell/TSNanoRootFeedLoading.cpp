/*
 * Decides which feeds stay cached, which are loaded ahead, and what happens in the interface when
 * a load ends. After a reload of the sections, didReloadAllSections drops the feeds of sections
 * that nothing on the keep list needs, then lets the host refresh the rest. Prefetching picks
 * feeds that need loading and hands them to the item source in one call. The state kept between
 * calls, besides the host reference, is the map of usage events: recordAddServiceEvent fills it,
 * and didFinishLoadingFeed takes an event out when the matching section's feed comes in.
 */
#include "TSNanoRootFeedLoading.h"

#include "TSNanoNavigationController.h"
#include "TSNanoRootFeedLoadingHost.h"
#include "TSNanoTOCViewController.h"

#include "media/TSAudioPlayer.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "phone/guide/TSNanoFirstLaunchViewController.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "platform/base/UserDefaults.h"
#include "usage/TSUsageEventV1.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

// A null matches nothing, not even another null. That lets callers put null sections in the keep
// list, or compare a feed without a section, with no checks of their own. The pointer test spares
// isEqual for the same object.
bool feedLoadingSameSection(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a && b && (a == b || a->isEqual(*b));
}

} // namespace

std::shared_ptr<TSNanoRootFeedLoading> TSNanoRootFeedLoading::create(TSNanoRootFeedLoadingHost& host)
{
    return std::make_shared<TSNanoRootFeedLoading>(Key(), host);
}

TSNanoRootFeedLoading::TSNanoRootFeedLoading(Key, TSNanoRootFeedLoadingHost& host)
    : host_(host)
{
}

TSNanoRootFeedLoading::~TSNanoRootFeedLoading() = default;

// --- Feed caching ------------------------------------------------------------------------------------

TSNanoRootFeedLoading::SectionList TSNanoRootFeedLoading::navigationStackSections() const
{
    // Screens that are not timelines, and timelines without a feed or section, are passed over. A
    // section open twice is listed twice, which does no harm to the membership test this list is
    // used for.
    SectionList sections;
    const auto navigation = host_.nanoNavigationController();
    if (!navigation)
        return sections;
    for (const auto& controller : navigation->stack())
        if (auto timeline = std::dynamic_pointer_cast<TSNanoTimelineViewController>(controller))
            if (timeline->selectedFeed() && timeline->selectedFeed()->section())
                sections.push_back(timeline->selectedFeed()->section());
    return sections;
}

// Works by subtraction: everything still in use is collected first, and the known sections outside
// that list are returned. With A, B and C known, A on a contents page and B open on the stack, the
// result is C, provided the manager and the audio player do not hold it.
TSNanoRootFeedLoading::SectionList TSNanoRootFeedLoading::sectionsToUncache() const
{
    const auto source = host_.itemSource();
    if (!source)
        return {};
    SectionList keep;
    if (const auto contents = host_.contentsViewController())
        for (const auto& page : contents->sectionPages())
            keep.insert(keep.end(), page.begin(), page.end());
    const auto onStack = navigationStackSections();
    keep.insert(keep.end(), onStack.begin(), onStack.end());
    if (const auto manager = TSSectionManager::defaultManager()) {
        keep.push_back(manager->coverStoriesSection());
        keep.push_back(manager->allNotificationsSection());
    }
    // The player's feed is kept even when its section is neither on a contents page nor on the
    // stack.
    if (const auto player = TSAudioPlayer::sharedPlayerIfMade(); player && player->feed())
        keep.push_back(player->feed()->section());
    SectionList uncache;
    for (const auto& section : source->knownSections()) {
        const bool kept = std::any_of(keep.begin(), keep.end(),
            [&](const std::shared_ptr<TSSection>& other) { return feedLoadingSameSection(section, other); });
        // Null entries among the known sections are left out here, so the returned list holds real
        // sections only.
        if (section && !kept)
            uncache.push_back(section);
    }
    return uncache;
}

void TSNanoRootFeedLoading::uncacheSectionsExceptSelectedAndFavoritesAndAudio()
{
    if (auto source = host_.itemSource())
        source->uncacheFeedsForSections(sectionsToUncache());
}

void TSNanoRootFeedLoading::didReloadAllSections()
{
    uncacheSectionsExceptSelectedAndFavoritesAndAudio();
    const auto navigation = host_.nanoNavigationController();
    const auto contents = host_.contentsViewController();
    // Pages load their sections only while the contents are the top screen; under another screen
    // this step is skipped, but the two host updates below still run.
    if (navigation && contents && navigation->top() == contents)
        contents->loadSectionsIfNeededForSelectedAndAdjacentPages();
    host_.tryUpdateMagazineFeeds();
    host_.tryFetchNotificationsCount();
}

void TSNanoRootFeedLoading::uncacheAndReloadCoverStories()
{
    const auto manager = TSSectionManager::defaultManager();
    const auto cover = manager ? manager->coverStoriesSection() : nullptr;
    const auto source = host_.itemSource();
    if (!cover || !source)
        return;
    // The old feeds are dropped before feedForSection is called, so the feed handed to the reload
    // is looked up after the uncaching. Swapping the lines would uncache the very feed whose
    // reload had just begun.
    source->uncacheFeedsForSections({ cover });
    source->beginReloadingFeeds({ source->feedForSection(cover) });
}

// The limit caps only the feeds taken from the user's sections; those passed in come first and are
// not counted. With a limit of 3, two stale feeds passed in and five sections needing a load, the
// list has five entries.
std::vector<TSNanoRootFeedLoading::FeedPtr> TSNanoRootFeedLoading::feedsToPrefetch(
    const std::vector<FeedPtr>& feeds) const
{
    const std::int64_t limit = platform::UserDefaults::standard()->integerForKey(
        QStringLiteral("FeedFetchNumberOfPagesToPrefetch"));
    std::vector<FeedPtr> load;
    const auto source = host_.itemSource();
    if (limit <= 0 || !source)
        return load;
    // A feed qualifies if it is stale or was never tried, but not while it is loading, so a
    // running load is not requested again.
    auto needsLoading = [](const FeedPtr& feed) {
        return feed && (feed->needsRefresh() || !feed->hasAttemptedLoad()) && !feed->isLoading();
    };
    for (const auto& feed : feeds)
        if (needsLoading(feed))
            load.push_back(feed);
    std::int64_t counted = 0;
    if (const auto user = TSUser::currentUser()) {
        for (const auto& section : user->tocSections()) {
            if (section && section->shouldFetchFeed())
                if (auto feed = source->feedForSection(section); needsLoading(feed)) {
                    load.push_back(std::move(feed));
                    // Sections whose feeds are already fresh are not counted, so the walk goes on
                    // past them until enough feeds needing a load are found or the sections run
                    // out.
                    ++counted;
                }
            // Testing after the push cannot overshoot, because the limit is at least 1 once the
            // early return above has passed.
            if (counted >= limit)
                break;
        }
    }
    return load;
}

void TSNanoRootFeedLoading::prefetchTopTOCFeedsPlusFeeds(const std::vector<FeedPtr>& feeds)
{
    const std::int64_t limit = platform::UserDefaults::standard()->integerForKey(
        QStringLiteral("FeedFetchNumberOfPagesToPrefetch"));
    const auto source = host_.itemSource();
    // A limit of 0 turns off the whole prefetch, including the feeds the caller passed in.
    if (limit == 0 || !source)
        return;
    source->beginReloadingFeeds(feedsToPrefetch(feeds));
}

// --- Loads of feeds ----------------------------------------------------------------------------------

void TSNanoRootFeedLoading::willBeginLoadingFeeds()
{
    // Under the first-launch screen a load leaves the alert's state as it was.
    if (!host_.firstLaunchViewController())
        host_.setCanShowUnderConstructionAlert(true);
}

// Runs for failed loads as well as successful ones. Most steps depend on the feed's section or the
// top screen, but the alert flag is cleared for every feed that is not null.
void TSNanoRootFeedLoading::didFinishLoadingFeed(const FeedPtr& feed, const platform::ErrorPtr& error)
{
    if (!feed)
        return;
    const auto navigation = host_.nanoNavigationController();
    const auto top = navigation ? navigation->top() : nullptr;
    const bool contentsOnTop = std::dynamic_pointer_cast<TSNanoTOCViewController>(top) != nullptr;
    // A kept timeline whose first item is no longer the feed's would come back with stale pages.
    const auto kept = host_.lastPoppedTimelineViewController();
    if (contentsOnTop && kept && kept->selectedFeed() == feed) {
        const auto& pages = kept->pages();
        // Stays null when there are no pages, the first page is null or it has no items, so an
        // empty timeline can be compared with an empty feed below.
        const auto shownFirst = !pages.empty() && pages.front() && !pages.front()->items().empty()
            ? pages.front()->items().front()
            : nullptr;
        const auto feedFirst = feed->items().empty() ? nullptr : feed->items().front();
        // Items are compared by pointer, first against first. If the page shows A, B and the feed
        // is now N, A, B, the kept timeline is forgotten; a change further down leaves it in
        // place, as do two empty lists.
        if (shownFirst != feedFirst)
            host_.forgetLastPoppedTimelineViewController();
    }
    const auto section = feed->section();
    if (section) {
        if (auto it = addServiceEventsForServiceNames_.find(section->identifier());
            it != addServiceEventsForServiceNames_.end()) {
            // The event is copied out before the erase, which would invalidate the iterator. Each
            // recorded event is thus logged once, and a failed load uses it up too, logged with
            // success false.
            const auto event = it->second;
            addServiceEventsForServiceNames_.erase(it);
            host_.logUsageEvent(event, !error, feed->lastFetchItemCount());
        }
    }
    const auto manager = TSSectionManager::defaultManager();
    if (manager && feedLoadingSameSection(section, manager->allNotificationsSection())) {
        auto defaults = platform::UserDefaults::standard();
        // The flag is written only on the first load that brings items, while the summary below is
        // attempted even for an empty feed.
        if (!feed->items().empty() && !defaults->boolForKey(QStringLiteral("UserHasReceivedNotification")))
            defaults->setBool(QStringLiteral("UserHasReceivedNotification"), true);
        host_.tryShowNotificationSummaryWithFeed(feed);
    }
    if (error)
        host_.handleLoadingError(error, feed);
    // Cleared after handleLoadingError, so the handler runs before the alert is switched off.
    host_.setCanShowUnderConstructionAlert(false);
    // The cover stories in while the contents are on top: the welcome, when it is due.
    if (feed->isCoverStoriesFeed() && contentsOnTop)
        host_.tryShowFirstLaunchLightbox();
}

void TSNanoRootFeedLoading::recordAddServiceEvent(
    const QString& serviceIdentifier, std::shared_ptr<TSUsageEventV1> event)
{
    // The key has to equal the identifier of the section whose feed will load, since that is how
    // didFinishLoadingFeed finds it. A second event for the same service replaces the first; an
    // empty identifier or null event is ignored.
    if (!serviceIdentifier.isEmpty() && event)
        addServiceEventsForServiceNames_[serviceIdentifier] = std::move(event);
}
