/*
 * Finds or makes one feed per identifier, hands feeds to the fetcher for loading, and turns the
 * fetcher's callbacks into delegate calls, notifications and usage records. The registry, the
 * recency list and the two tables of open load events share the same identifiers as keys, so a
 * rename or a removal has to be carried through each of them. A load opens its event before the
 * fetch starts, and didFinishLoadingFeed closes it. The memory methods pass over feeds that are
 * loading, so a running fetch keeps its feed. A user reset instead marks the running fetches, cuts
 * the registry down and cancels the requests, in that order.
 */
#include "net/TSItemSource.h"

#include "foundation/CollectionUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSNotification.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionManaging.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSUserAccount.h"
#include "net/TSFeedRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSItemSourceDelegate.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSReachability.h"

#include "platform/base/BlockOperation.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <optional>
#include <thread>

using platform::Value;

namespace {

// Shared by all item sources in the process, and atomic because the static setter and getter have
// no main-thread check.
std::atomic<bool> feedLoadingDisabled { false };

double monotonicNow()
{
    return platform::Clock::current()->mediaTime();
}

std::shared_ptr<TSPreferences> preferences()
{
    return TSPreferences::sharedInstance();
}

// Returns a copy of the keys, so a caller may unregister feeds while walking the result.
QStringList identifiersOf(const std::vector<std::pair<QString, std::shared_ptr<TSFeed>>>& registry)
{
    QStringList identifiers;
    identifiers.reserve(qsizetype(registry.size()));
    for (const auto& entry : registry)
        identifiers.append(entry.first);
    return identifiers;
}

void logMetric(const QString& name, double value)
{
    // Type 1: a single measurement, not summed with earlier ones.
    if (const auto logger = TSUsageLogging::sharedLogger())
        logger->logMetricEvent(name, 1, static_cast<float>(value));
}

// A section matches when it is the same object or compares equal. A null section is never
// contained, so a feed without a section cannot be spared through a list of sections.
bool containsSection(
    const std::vector<std::shared_ptr<TSSection>>& sections, const std::shared_ptr<TSSection>& section)
{
    return section && std::any_of(sections.begin(), sections.end(), [&](const auto& s) {
        return s && (s == section || s->isEqual(*section));
    });
}

// Elements that do not hold a section are dropped, so the result has no null entries and may be
// shorter than the value.
std::vector<std::shared_ptr<TSSection>> sectionsInValue(const Value& value)
{
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const Value& element : value.elements())
        if (auto section = element.objectAs<TSSection>())
            sections.push_back(std::move(section));
    return sections;
}

} // namespace

QString TSItemSource::ErrorHolder::description() const
{
    return error_ ? error_->description() : QStringLiteral("(no error)");
}

// The "error" key is set only when a load failed, so a missing holder means success and gives
// null.
platform::ErrorPtr TSItemSource::errorInNotification(const platform::Notification& notification)
{
    const auto holder = notification.userInfo().value(QStringLiteral("error")).objectAs<ErrorHolder>();
    return holder ? holder->error() : nullptr;
}

TSItemSource::TSItemSource(Key)
{
}

TSItemSource::~TSItemSource() = default;

// Setting the delegate and subscribing both need a shared pointer to the source, which does not
// exist yet inside the constructor. That is why they happen here, after make_shared. The private
// Key keeps other code from constructing a source that has skipped these steps.
std::shared_ptr<TSItemSource> TSItemSource::create()
{
    auto source = std::make_shared<TSItemSource>(Key {});
    source->feedFetcher_ = std::make_shared<TSFeedFetcher>();
    source->feedFetcher_->setDelegate(std::static_pointer_cast<TSFeedFetcherDelegate>(source));
    source->subscribe();
    return source;
}

std::shared_ptr<TSItemSource> TSItemSource::defaultSource()
{
    // A function-local static is initialized once, even if several threads arrive together.
    static const std::shared_ptr<TSItemSource> source = create();
    return source;
}

void TSItemSource::subscribe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers hold the source weakly. A strong pointer would form a cycle, since the source
    // owns the observation tokens, and a notification that arrives after the source has gone does
    // nothing.
    const std::weak_ptr<TSItemSource> weakSelf = self();
    const auto forward = [weakSelf](void (TSItemSource::*handler)(const platform::Notification&)) {
        return [weakSelf, handler](const platform::Notification& notification) {
            if (const auto source = weakSelf.lock())
                ((*source).*handler)(notification);
        };
    };
    observations_.push_back(
        center.addObserver(kTSUserDidResetNotification, {}, forward(&TSItemSource::didResetUser)));
    observations_.push_back(center.addObserver(
        kTSUserDidSignOutAccountNotification, {}, forward(&TSItemSource::didSignOutAccount)));
    observations_.push_back(center.addObserver(
        kTSUserDidRemoveTOCSectionNotification, {}, forward(&TSItemSource::didRemoveTOCSections)));
}

// --- Registry ----------------------------------------------------------------------------------------------

QString TSItemSource::feedIdentifierForSection(const TSSection& section)
{
    // All three conditions must hold. A Google Reader section without an unread identifier falls
    // back to its own identifier even while only unread items are shown. Changing the preference
    // therefore changes the key, and the same section then gets a different feed.
    if (section.serviceName() == QStringLiteral("googlereader") && !section.unreadFeedIdentifier().isEmpty()
        && preferences()->shouldShowOnlyUnreadItemsForGoogleReader())
        return section.unreadFeedIdentifier();
    return section.identifier();
}

// Linear search, giving -1 when nothing is registered. The index holds only until the next
// registration or removal, because erasing an entry shifts those behind it.
std::ptrdiff_t TSItemSource::registryIndex(const QString& identifier) const
{
    for (std::size_t i = 0; i < feedsForFeedIdentifiers_.size(); ++i)
        if (feedsForFeedIdentifiers_[i].first == identifier)
            return std::ptrdiff_t(i);
    return -1;
}

std::shared_ptr<TSFeed> TSItemSource::registeredFeedForIdentifier(const QString& identifier) const
{
    const auto index = registryIndex(identifier);
    return index < 0 ? nullptr : feedsForFeedIdentifiers_[std::size_t(index)].second;
}

// An identifier that is already registered keeps its position and has its feed replaced, so the
// registry never gets two entries for one identifier through here.
void TSItemSource::registerFeed(const QString& identifier, const std::shared_ptr<TSFeed>& feed)
{
    const auto index = registryIndex(identifier);
    if (index < 0)
        feedsForFeedIdentifiers_.emplace_back(identifier, feed);
    else
        feedsForFeedIdentifiers_[std::size_t(index)].second = feed;
}

void TSItemSource::unregisterFeed(const QString& identifier)
{
    const auto index = registryIndex(identifier);
    if (index >= 0)
        feedsForFeedIdentifiers_.erase(feedsForFeedIdentifiers_.begin() + index);
}

QStringList TSItemSource::registeredFeedIdentifiers() const
{
    return identifiersOf(feedsForFeedIdentifiers_);
}

// A null section gives a null identifier, for which the overload below makes no feed.
std::shared_ptr<TSFeed> TSItemSource::feedForSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    return feedForSection(section, section ? feedIdentifierForSection(*section) : QString());
}

std::shared_ptr<TSFeed> TSItemSource::feedForSection(
    const std::shared_ptr<TSSection>& section, const QString& feedIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    auto feed = registeredFeedForIdentifier(feedIdentifier);
    // The section is used only when the feed is made. A feed already registered is returned with
    // the section it has, even if the caller passes another one.
    if (!feed && !feedIdentifier.isNull()) {
        feed = std::make_shared<TSFeed>(feedIdentifier);
        feed->setSection(section);
        registerFeed(feedIdentifier, feed);
    }
    if (feed && preferences()->interfaceType() != 0) {
        // The identifier has to be touched before the cold feeds are cleared. If it were the
        // oldest in the list, the clearing would otherwise empty the very feed about to be
        // returned.
        touchRecency(feedIdentifier);
        uncacheColdFeeds();
    }
    return feed;
}

void TSItemSource::touchRecency(const QString& identifier)
{
    // Removing earlier entries first keeps each identifier in the list once, with the newest use
    // at the end: touching A in A, B, C gives B, C, A.
    feedIdentifiersForCaching_.removeAll(identifier);
    feedIdentifiersForCaching_.append(identifier);
}

// The item's remote ID serves as the identifier of both the section and the feed. As the feed is
// not registered, each call builds a new one, and the memory methods, which go through the
// registry, do not reach it.
std::shared_ptr<TSFeed> TSItemSource::feedForItem(const std::shared_ptr<TSItem>& item) const
{
    if (!item)
        return nullptr;
    auto section = TSSection::sectionWithIdentifier(item->remoteID());
    section->setCanAddToTessary(false);
    auto feed = std::make_shared<TSFeed>(item->remoteID());
    feed->setSection(section);
    feed->setItems({ item });
    feed->setNeverReload(true);
    feed->setNeverLoadMore(true);
    return feed;
}

std::vector<std::shared_ptr<TSFeed>> TSItemSource::allFeeds() const
{
    std::vector<std::shared_ptr<TSFeed>> feeds;
    feeds.reserve(feedsForFeedIdentifiers_.size());
    for (const auto& entry : feedsForFeedIdentifiers_)
        feeds.push_back(entry.second);
    return feeds;
}

// Feeds without a section are skipped. Several feeds may share a section, for example its normal
// and its unread feed, hence the removal of duplicates.
std::vector<std::shared_ptr<TSSection>> TSItemSource::knownSections() const
{
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const auto& entry : feedsForFeedIdentifiers_)
        if (auto section = entry.second->section())
            sections.push_back(std::move(section));
    return dedupedArray(sections);
}

// --- Loading -----------------------------------------------------------------------------------------------

bool TSItemSource::shouldLoadItems() const
{
    if (feedLoadingDisabled.load())
        return false;
    const auto prefs = preferences();
    return !prefs->shouldUseFakeContent() && !prefs->areFeedsFrozen();
}

void TSItemSource::setFeedLoadingDisabled(bool disabled)
{
    feedLoadingDisabled.store(disabled);
}

bool TSItemSource::isFeedLoadingDisabled()
{
    return feedLoadingDisabled.load();
}

void TSItemSource::setAllFeedsNeedReload()
{
    TS_ASSERT_MAIN_THREAD();
    for (const auto& entry : feedsForFeedIdentifiers_)
        entry.second->setNeedsRefresh(true);
}

// The "isLoadMore" entry is present only for a next page; a reload leaves it out rather than
// setting it to false. The start time is later subtracted from the same clock to give the
// duration.
TSItemSource::LoadEvent TSItemSource::makeSectionLoadEvent(const QString& identifier, bool isLoadMore)
{
    LoadEvent load;
    load.event.debugIdentifier = QStringLiteral("sectionLoad");
    load.event.interactionType = QStringLiteral("section");
    load.event.interactionData.set(QStringLiteral("action"), QStringLiteral("load"));
    load.event.interactionData.set(QStringLiteral("sectionIdentifier"), identifier);
    if (isLoadMore)
        load.event.interactionData.set(QStringLiteral("isLoadMore"), QStringLiteral("true"));
    load.startTime = monotonicNow();
    return load;
}

void TSItemSource::beginReloadingFeeds(const std::vector<std::shared_ptr<TSFeed>>& feeds)
{
    TS_ASSERT_MAIN_THREAD();
    beginLoadingFeeds(feeds, {});
}

// Filters the list down to feeds that exist, are idle and may reload, then tells the delegate,
// opens the events and starts one fetch for them all. Unlike the other rejected feeds, one that is
// already loading is logged.
void TSItemSource::beginLoadingFeeds(const std::vector<std::shared_ptr<TSFeed>>& feeds,
    const std::vector<std::shared_ptr<TSSection>>& coverSections)
{
    TS_ASSERT_MAIN_THREAD();
    if (feeds.empty() || !shouldLoadItems())
        return;
    std::vector<std::shared_ptr<TSFeed>> taken;
    for (const auto& feed : feeds) {
        if (!feed)
            continue;
        if (feed->isLoading()) {
            TS_LOG_WARNING(platform::format(
                QStringLiteral("Tried to load feed while it's already loading: %@"), feed->identifier()));
            continue;
        }
        if (!feed->canReload())
            continue;
        // A feed listed twice is fetched once; feeds are compared as objects, not by identifier.
        if (std::find(taken.begin(), taken.end(), feed) == taken.end())
            taken.push_back(feed);
    }
    if (taken.empty())
        return;
    // Holds the source for the rest of the call, in case the delegate lets go of its last other
    // reference.
    auto protect = self();
    if (const auto delegate = delegate_.lock())
        delegate->willBeginLoadingFeeds(protect, taken);
    // The count is signed and the limit is not: without the clamp, -1 would become 4294967295
    // instead of 0.
    const auto limit = std::uint32_t(std::max(0, preferences()->feedFetchInitialCount()));
    // The events open before the fetch starts: a device feed may finish inside the call.
    for (const auto& feed : taken)
        reloadEventsForFeedIdentifiers_.insert(
            feed->identifier(), makeSectionLoadEvent(feed->identifier(), false));
    feedFetcher_->beginFetchForFeeds(taken, coverSections, limit);
}

// A next page continues from the page key of what is already there, so an empty feed or one
// without a key cannot load more and has to be reloaded first.
bool TSItemSource::canLoadMoreForFeed(const std::shared_ptr<TSFeed>& feed) const
{
    return feed && shouldLoadItems() && !feed->isLoading() && feed->canLoadMoreItems()
        && feed->itemCount() > 0 && !feed->loadMoreFromPageKey().isEmpty();
}

void TSItemSource::beginLoadingMoreItemsForFeed(const std::shared_ptr<TSFeed>& feed)
{
    beginLoadingMore(feed, false);
}

void TSItemSource::beginLoadingMoreItemsForSectionPreviewFeed(const std::shared_ptr<TSFeed>& feed)
{
    beginLoadingMore(feed, true);
}

// Returns silently when the feed cannot load more, so callers need not check first. The event goes
// into its own table, apart from reloads, so the two kinds do not overwrite each other under one
// identifier.
void TSItemSource::beginLoadingMore(const std::shared_ptr<TSFeed>& feed, bool forSectionPreview)
{
    TS_ASSERT_MAIN_THREAD();
    if (!canLoadMoreForFeed(feed))
        return;
    std::uint32_t limit = std::uint32_t(std::max(0, preferences()->feedFetchLoadMoreCount()));
    LoadEvent load = makeSectionLoadEvent(feed->identifier(), true);
    // The section's own page size replaces the preference only when it is above zero; with a
    // preference of 20 and a section count of 0, the limit stays 20.
    if (forSectionPreview) {
        if (const auto section = feed->section(); section && section->sectionPreviewLoadMoreCount() > 0)
            limit = std::uint32_t(section->sectionPreviewLoadMoreCount());
        load.event.interactionData.set(QStringLiteral("from"), QStringLiteral("sectionPreviewPage"));
    }
    loadMoreEventsForFeedIdentifiers_.insert(feed->identifier(), std::move(load));
    feedFetcher_->beginLoadMoreFetchForFeed(feed, limit);
}

// --- What the fetcher reports ------------------------------------------------------------------------------

void TSItemSource::didReceiveSectionDictionary(const Value& section, const std::shared_ptr<TSFeed>& feed)
{
    // A section is named by a string; a dictionary naming it by anything else is damaged, and must
    // neither move the feed (which renames every section filed under it, the person's followed ones
    // among them) nor update a section filed under that value's text.
    const Value remote = section.value(QStringLiteral("remoteid"));
    const QString remoteid = remote.isString() ? remote.toString() : QString();
    if (remoteid.isEmpty())
        return;
    // The server's identifier differs from the feed's, so the section was renamed. A feed whose
    // section is an entry in the service catalogue is exempt and keeps the identifier it was asked
    // for.
    if (feed && feed->identifier() != remoteid) {
        const auto feedSection = feed->section();
        const auto catalogue = TSServiceCatalogue::shared();
        const bool isServiceFeed
            = feedSection && catalogue && catalogue->serviceWithId(feedSection->identifier()) != nullptr;
        if (!isServiceFeed)
            updateExistingSectionIdentifier(feed->identifier(), remoteid);
    }
    // Posted whether or not a rename took place, and after it, so observers hear of the new
    // identifier before they get the section's new data.
    platform::NotificationCenter::defaultCenter().post(kTSSectionShouldUpdateNotification, nullptr,
        Value(Value::Dictionary { { QStringLiteral("sectionDict"), section } }));
}

// An invitation that is not a dictionary, or comes without a feed, is dropped without notice.
void TSItemSource::didReceiveInviteToContributeDictionary(
    const Value& invite, const std::shared_ptr<TSFeed>& feed)
{
    if (!invite.isDictionary() || !feed)
        return;
    platform::NotificationCenter::defaultCenter().post(
        kTSItemSourceDidReceiveInviteToContributeDictionaryNotification, nullptr,
        Value(Value::Dictionary { { QStringLiteral("invite"), invite },
            { QStringLiteral("feed"), Value(std::static_pointer_cast<platform::Object>(feed)) } }));
}

void TSItemSource::didFinishLoadingFeed(const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error,
    bool isLoadMore, bool isSingleUncachedFeed, float serverTime)
{
    if (!feed)
        return;
    auto protect = self();
    // Reading the mark also removes it, so it applies to this report only and a later load of the
    // same feed is reported in full.
    const bool abandoned = takeAbandonedFetch(feed);
    // A fetch asked for by the previous user: a feed that left the registry is no longer ours to
    // report, and one that stayed learns only that its load ended and has to be made again.
    if (abandoned) {
        // Compares the objects, not just the identifiers: the new user may already have another
        // feed registered under the same identifier.
        if (registeredFeedForIdentifier(feed->identifier()) != feed)
            return;
        feed->setNeedsRefresh(true);
    }

    if (const auto delegate = delegate_.lock())
        delegate->didFinishLoadingFeed(protect, feed, error);
    Value::Dictionary userInfo;
    userInfo.set(QStringLiteral("feed"), Value(std::static_pointer_cast<platform::Object>(feed)));
    if (error)
        userInfo.set(QStringLiteral("error"), Value(std::make_shared<ErrorHolder>(error)));
    userInfo.set(QStringLiteral("wasLoadMore"), Value(isLoadMore));
    platform::NotificationCenter::defaultCenter().post(
        kTSItemSourceDidFinishLoadingFeedNotification, protect, Value(std::move(userInfo)));
    // The reset has already cleared the open events, so going on would find none and log a warning
    // for a load that was dropped on purpose.
    if (abandoned)
        return;

    // The server time is divided by 1000 for the metrics, so 250 is logged as 0.25.
    const double serverSeconds = double(serverTime) / 1000.0;
    auto& events = isLoadMore ? loadMoreEventsForFeedIdentifiers_ : reloadEventsForFeedIdentifiers_;
    if (isLoadMore)
        logMetric(QStringLiteral("section_load_load_more_server_time"), serverSeconds);
    else if (isSingleUncachedFeed)
        logMetric(QStringLiteral("section_load_on_demand_server_time"), serverSeconds);
    const bool isCoverStories = feed->isCoverStoriesFeed();
    if (isCoverStories)
        logMetric(QStringLiteral("cover_stories_load_server_time"), serverSeconds);

    // A missing event costs only the usage record and the duration metrics. The delegate, the
    // notification and the server time metrics have been served by now.
    const auto found = events.find(feed->identifier());
    if (found == events.end()) {
        TS_LOG_WARNING(platform::format(
            QStringLiteral("Couldn't find an in-progress usage load event for feed identifier %@"),
            feed->identifier()));
        return;
    }
    // The event is copied out before the erase, which invalidates the iterator.
    LoadEvent load = found.value();
    events.erase(found);
    load.event.duration = std::max(0.0, monotonicNow() - load.startTime);
    auto& data = load.event.interactionData;
    data.set(QStringLiteral("success"), error ? QStringLiteral("false") : QStringLiteral("true"));
    data.set(QStringLiteral("itemReceivedCount"), Value(std::uint64_t(feed->lastFetchItemCount())));
    data.set(QStringLiteral("totalItemReceivedCount"), Value(std::uint64_t(feed->itemCount())));
    if (const auto logger = TSUsageLogging::sharedLogger())
        logger->tryAddUsageEvent(load.event);
    const double duration = load.event.duration;
    if (isLoadMore)
        logMetric(QStringLiteral("section_load_load_more"), duration);
    else if (isSingleUncachedFeed)
        logMetric(QStringLiteral("section_load_on_demand_time"), duration);
    if (isCoverStories)
        logMetric(QStringLiteral("cover_stories_load_time"), duration);
}

// The two identifiers must differ, which didReceiveSectionDictionary checks: a registered
// identifier passed as both would count as a collision and lose its feed. With A renamed to B, A's
// feed moves to B if B is free; if B has a feed, that one stays and A's is unregistered.
void TSItemSource::updateExistingSectionIdentifier(const QString& oldIdentifier, const QString& newIdentifier)
{
    TS_ASSERT_MAIN_THREAD();
    TS_LOG_INFO(platform::format(
        QStringLiteral("Migrating section identifier from %@ to %@"), oldIdentifier, newIdentifier));
    const bool newExists = registryIndex(newIdentifier) >= 0;
    // The key is changed in place, so the feed keeps its position in the registry and its rank in
    // the recency list. A null new identifier cannot be a key, so the old entry is removed
    // instead.
    if (!newExists) {
        if (const auto index = registryIndex(oldIdentifier); index >= 0 && !newIdentifier.isNull())
            feedsForFeedIdentifiers_[std::size_t(index)].first = newIdentifier;
        else
            unregisterFeed(oldIdentifier);
        const auto position = feedIdentifiersForCaching_.indexOf(oldIdentifier);
        if (position >= 0)
            feedIdentifiersForCaching_[position] = newIdentifier;
    } else {
        unregisterFeed(oldIdentifier);
        feedIdentifiersForCaching_.removeAll(oldIdentifier);
    }
    // Open events move along with the identifier, so that a fetch still running can find its event
    // under the new name when it ends.
    for (auto* events : { &reloadEventsForFeedIdentifiers_, &loadMoreEventsForFeedIdentifiers_ }) {
        if (const auto found = events->find(oldIdentifier); found != events->end()) {
            LoadEvent load = found.value();
            events->erase(found);
            events->insert(newIdentifier, std::move(load));
        }
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    // Only a collision posts the removal, and it goes out before the general change notice, which
    // is posted in both cases.
    if (newExists)
        center.post(kTSFeedFetchDidRemoveSectionIdentifierNotification, nullptr,
            Value(Value::Dictionary { { kTSFeedFetchRemovedSectionIdentifierKey, oldIdentifier },
                { kTSFeedFetchRemainingSectionIdentifierKey, newIdentifier } }));
    center.post(kTSSectionIdentifierDidChangeNotification, nullptr,
        Value(Value::Dictionary { { QStringLiteral("oldIdentifier"), oldIdentifier },
            { QStringLiteral("newIdentifier"), newIdentifier } }));
}

// --- Memory ------------------------------------------------------------------------------------------------

void TSItemSource::uncacheFeedsForSections(
    const std::vector<std::shared_ptr<TSSection>>& sections, bool shouldPurgeCompletely)
{
    if (preferences()->areFeedsFrozen())
        return;
    for (const auto& section : sections)
        if (section)
            for (const QString& identifier : section->allFeedIdentifiers())
                tryUncachingFeedForFeedIdentifier(identifier, shouldPurgeCompletely);
}

// An identifier without a feed also counts as done and gives true, which lets uncacheColdFeeds
// drop leftover identifiers from the recency list. Without purging, the emptied feed stays
// registered, so views holding it keep the same object.
bool TSItemSource::tryUncachingFeedForFeedIdentifier(const QString& identifier, bool shouldPurgeCompletely)
{
    TS_ASSERT_MAIN_THREAD();
    const auto feed = registeredFeedForIdentifier(identifier);
    if (feed && feed->isLoading())
        return false;
    if (feed)
        feed->reset();
    if (shouldPurgeCompletely)
        unregisterFeed(identifier);
    reloadEventsForFeedIdentifiers_.remove(identifier);
    loadMoreEventsForFeedIdentifiers_.remove(identifier);
    return true;
}

void TSItemSource::uncacheColdFeeds()
{
    TS_ASSERT_MAIN_THREAD();
    const auto count = std::size_t(feedIdentifiersForCaching_.size());
    if (count <= kWarmFeedCount)
        return;
    // With 13 identifiers and 10 warm ones, the first 3 are cold. The slice is a copy, so removing
    // from the list inside the loop is harmless. A cold feed that is loading keeps its place at
    // the front and is tried again next time.
    const QStringList cold = feedIdentifiersForCaching_.mid(0, qsizetype(count - kWarmFeedCount));
    for (const QString& identifier : cold)
        if (tryUncachingFeedForFeedIdentifier(identifier, false))
            feedIdentifiersForCaching_.removeOne(identifier);
}

void TSItemSource::trimFeedItemsToCount(std::uint32_t count,
    const std::vector<std::shared_ptr<TSFeed>>& exceptFeeds,
    const std::vector<std::shared_ptr<TSSection>>& exceptSections)
{
    if (preferences()->areFeedsFrozen())
        return;
    // Feeds at or below the count are skipped, so the resize only ever shortens. A feed of 120
    // items cut to 50 pages on from the key of its 50th item. A count of 0 leaves no key, so that
    // feed can no longer load more, only reload.
    for (const auto& [identifier, feed] : feedsForFeedIdentifiers_) {
        if (std::find(exceptFeeds.begin(), exceptFeeds.end(), feed) != exceptFeeds.end())
            continue;
        if (containsSection(exceptSections, feed->section()) || feed->isLoading()
            || feed->itemCount() <= count)
            continue;
        auto items = feed->items();
        items.resize(count);
        feed->setItems(items);
        feed->setLoadMoreFromPageKey(items.empty() ? QString() : items.back()->pageKey());
    }
}

// --- The user's changes ------------------------------------------------------------------------------------

bool TSItemSource::takeAbandonedFetch(const std::shared_ptr<TSFeed>& feed)
{
    bool found = false;
    std::erase_if(feedsWithAbandonedFetches_, [&](const std::weak_ptr<TSFeed>& weak) {
        const auto held = weak.lock();
        if (held == feed)
            found = true;
        return !held || held == feed;
    });
    return found;
}

// The marks are weak, so they do not keep alive a feed that the reset is about to drop. The open
// events are cleared as well, so the previous user's loads are not timed.
void TSItemSource::abandonFetchesInFlight()
{
    for (const auto& entry : feedsForFeedIdentifiers_)
        if (entry.second->isLoading())
            feedsWithAbandonedFetches_.push_back(entry.second);
    reloadEventsForFeedIdentifiers_.clear();
    loadMoreEventsForFeedIdentifiers_.clear();
}

void TSItemSource::didResetUser(const platform::Notification&)
{
    auto protect = self();
    // The running fetches were asked for the previous user. They are marked first and cancelled
    // last, once the registry holds only what the new user keeps, since a cancelled fetch reports
    // inside the cancel.
    abandonFetchesInFlight();
    // Collects the identifiers that survive the reset. The cover stories are looked up both
    // through the section manager and through the preferences, so either source alone is enough to
    // keep them.
    QSet<QString> keep;
    if (const auto user = TSCurrentUser::current())
        for (const auto& section : user->tocSections())
            if (section)
                for (const QString& identifier : section->allFeedIdentifiers())
                    keep.insert(identifier);
    if (const auto manager = TSSectionManaging::shared())
        if (const auto coverStories = manager->coverStoriesSection())
            keep.insert(coverStories->identifier());
    const QString coverStoriesIdentifier = preferences()->coverStoriesFeedIdentifier();
    if (!coverStoriesIdentifier.isEmpty())
        keep.insert(coverStoriesIdentifier);
    for (const QString& identifier : registeredFeedIdentifiers()) {
        if (keep.contains(identifier))
            continue;
        unregisterFeed(identifier);
        feedIdentifiersForCaching_.removeAll(identifier);
    }
    // Each feed that was loading and is still registered gets its failure through
    // didFinishLoadingFeed, which sets it to refresh; the dropped ones are ignored there.
    TSHTTPRequestQueue::sharedQueue()->cancelAndFailAllRequestsOfClass<TSFeedRequest>();
}

void TSItemSource::didSignOutAccount(const platform::Notification& notification)
{
    const auto account = notification.userInfo().value(QStringLiteral("account")).objectAs<TSUserAccount>();
    if (!account)
        return;
    // Sections are matched by the service's identifier, or by the account's service name when the
    // account has no service object.
    const auto service = account->service();
    const QString serviceIdentifier = service ? service->identifier() : account->serviceName();
    std::vector<std::shared_ptr<TSSection>> sections;
    // Only private sections of that service are purged; its other sections keep their feeds. The
    // sections are gathered into a list first because purging changes the registry.
    for (const auto& section : knownSections())
        if (section->serviceName() == serviceIdentifier && section->isPrivate())
            sections.push_back(section);
    uncacheFeedsForSections(sections, true);
}

// The delegate may name removed sections whose items should stay, for instance one still on
// screen; without a delegate, none are spared. The feeds are emptied but stay registered, unlike
// after a sign-out.
void TSItemSource::didRemoveTOCSections(const platform::Notification& notification)
{
    const auto removed = sectionsInValue(notification.userInfo().value(QStringLiteral("sections")));
    std::vector<std::shared_ptr<TSSection>> keep;
    if (const auto delegate = delegate_.lock())
        keep = delegate->sectionsToKeepCachedOfRemovedTOCSections(self(), removed);
    std::vector<std::shared_ptr<TSSection>> sections;
    for (const auto& section : removed)
        if (!containsSection(keep, section))
            sections.push_back(section);
    uncacheFeedsForSections(sections, false);
}

bool TSItemSource::shouldTryAutomaticReloadAfterReturningToApp()
{
    const auto defaults = platform::UserDefaults::standard();
    const Value backgroundTime = defaults->objectForKey(kBackgroundTimeKey);
    // Without a stored time, as before the application has first gone to the background, there is
    // nothing to measure and no reload is suggested.
    if (!backgroundTime.isNumber())
        return false;
    const auto prefs = preferences();
    // Uses the clock's now() rather than mediaTime(), because the stored value counts seconds
    // since 1970. The comparison is strict: with a minimum of 600 seconds, 600 away is not enough
    // and 601 is.
    const double away = platform::Clock::current()->now() - backgroundTime.toDouble();
    return away > prefs->minimumTimeAwayForAutomaticReload() && !TSReachability::isOffline()
        && prefs->interfaceType() != 0;
}
