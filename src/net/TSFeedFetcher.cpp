/*
 * Starts fetches for feeds and turns what comes back into changes on TSFeed objects. A network
 * feed runs from beginFetchForFeeds or beginLoadMoreFetchForFeed through enqueueRequest, then line
 * by line through routeObject; its end line, or its sidebar's end if that comes later, leads
 * through tryFinishingLoadingItemsForFeed to endLoadingForFeed. Feeds still open when the request
 * finishes or fails reach endLoadingForFeed through tryFailUnfinishedFetchIdentifiersForRequest
 * instead. Device feeds bypass the request and end in handleDeviceFeedFinishedLoading or
 * deviceFeedFetchDidFail. The steps share their state through flags on the feed (loading, replace
 * items, waiting for items, waiting for context) and the request's list of unfinished feeds, so
 * willBeginFetchForFeed has to come first.
 */
#include "net/TSFeedFetcher.h"

#include "net/TSFeedRequest.h"
#include "net/TSHTTPRequestQueue.h"
#include "net/TSUserSyncManaging.h"

#include "model/TSCurrentUser.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionLink.h"

#include "foundation/DeviceUtility.h"
#include "foundation/ErrorUtility.h"
#include "foundation/LogText.h"
#include "foundation/SharedOperationQueues.h"
#include "foundation/SharedUserDefaults.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"

#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <mutex>

using platform::Value;

namespace {

const QString kSectionIDKey = QStringLiteral("sectionID");
const QString kTypeKey = QStringLiteral("type");
const QString kSidebarTypeKey = QStringLiteral("sidebarType");
const QString kShouldWaitForSidebarKey = QStringLiteral("shouldWaitForSidebar");
// What of the service's own text reaches a log line: enough to find what it names.
constexpr std::uint32_t kLoggedRemoteTextLength = 128;

// Text of the kTSFeedEmptyErrorCode error, which the delegate receives although the feed is not
// marked as failed.
const QString kNoItemsMessage = QStringLiteral("No items fetched for the requested feed.");

// Guards the maker below, which is static and so shared by all fetchers.
std::mutex makerMutex;
TSFeedFetcher::DeviceOperationMaker& installedDeviceOperationMaker()
{
    // Built on the first call, so code that installs a maker during its own static initialisation
    // finds it constructed.
    static TSFeedFetcher::DeviceOperationMaker maker;
    return maker;
}

// A value's text: a string as is, a number as its decimal text, else null.
QString stringValue(const Value& value)
{
    // Lets a line carry an identifier in either form: a sectionID of 42 and one of "42" find the
    // same feed. Callers rely on null to tell a missing identifier from a present one.
    if (value.isString())
        return value.toString();
    return value.numberString();
}

// A missing key, a dictionary or a string such as "true" counts as false; a flag has to arrive as
// a boolean or a number.
bool isTrue(const Value& value)
{
    return (value.isBool() || value.isNumber()) && value.toBool();
}

// A fetch that ended with any error, even the empty answer that is no failure, or that fetched a
// next page, leaves the time of the last full fetch alone.
void endFetch(const std::shared_ptr<TSFeed>& feed, bool failed, bool countsAsFullFetch,
    const platform::ErrorPtr& error = nullptr)
{
    // Written at every end, not just on failure, so a later fetch that succeeds clears the mark of
    // an earlier unreachable one.
    feed->setFailedUnreachable(failed && isUnreachableError(error));
    feed->endFetch(failed, !countsAsFullFetch);
}

} // namespace

TSFeedFetcherDelegate::~TSFeedFetcherDelegate() = default;

TSFeedFetcher::TSFeedFetcher() = default;

TSFeedFetcher::~TSFeedFetcher() = default;

// Replaces the maker installed before. An empty function is allowed and brings back the empty page
// for device feeds.
void TSFeedFetcher::setDeviceOperationMaker(DeviceOperationMaker maker)
{
    std::lock_guard lock(makerMutex);
    installedDeviceOperationMaker() = std::move(maker);
}

// --- Starting -------------------------------------------------------------------------------------------

void TSFeedFetcher::willBeginFetchForFeed(const std::shared_ptr<TSFeed>& feed, bool shouldReplaceItems)
{
    if (feed->isLoading())
        TS_ASSERTION_FAILURE(platform::format(QStringLiteral("Feed is already loading in %s: %@"),
            "willBeginFetchForFeed", feed->identifier()));
    // The wish to replace is only noted here. The old items stay until clearItemsIfNeededForFeed
    // runs, so a reload that fails before its first item keeps them.
    feed->beginFetch(shouldReplaceItems);
}

// Null feeds are skipped. Each remaining feed is marked as loading in the first pass, before any
// fetch starts, so a report about one of them finds the others already loading.
void TSFeedFetcher::beginFetchForFeeds(const std::vector<std::shared_ptr<TSFeed>>& feeds,
    const std::vector<std::shared_ptr<TSSection>>& coverSections, std::uint32_t limit)
{
    std::vector<std::shared_ptr<TSFeed>> deviceFeeds;
    std::vector<std::shared_ptr<TSFeed>> networkFeeds;
    for (const auto& feed : feeds) {
        if (!feed)
            continue;
        willBeginFetchForFeed(feed, true);
        (feed->isDeviceFeed() ? deviceFeeds : networkFeeds).push_back(feed);
    }
    for (const auto& feed : deviceFeeds)
        beginFetchForDeviceFeed(feed, QString(), limit);
    if (networkFeeds.empty())
        return;
    auto request = TSFeedRequest::reloadRequestForFeeds(networkFeeds, limit, coverSections);
    // The count is of the feeds passed in, not of those in the request: one network feed given
    // together with one device feed goes out at Default.
    enqueueRequest(request, feeds.size() == 1 ? TSHTTPRequestQueue::Immediate : TSHTTPRequestQueue::Default);
}

// A null feed ends here with the assertion, and the delegate hears nothing. Otherwise the feed
// keeps its items and the new page is added to them.
void TSFeedFetcher::beginLoadMoreFetchForFeed(const std::shared_ptr<TSFeed>& feed, std::uint32_t limit)
{
    if (!feed) {
        TS_ASSERTION_FAILURE(QStringLiteral("Trying to load more for nil feed"));
        return;
    }
    willBeginFetchForFeed(feed, false);
    if (feed->isDeviceFeed()) {
        beginFetchForDeviceFeed(feed, feed->loadMoreFromPageKey(), limit);
        return;
    }
    enqueueRequest(TSFeedRequest::loadMoreRequestForFeed(feed, limit), TSHTTPRequestQueue::Immediate);
}

void TSFeedFetcher::enqueueRequest(const std::shared_ptr<TSFeedRequest>& request, std::int32_t priority)
{
    // The blocks below live as long as the request, so they must not own the fetcher. Once it is
    // gone they do nothing.
    const std::weak_ptr<TSFeedFetcher> weakSelf = weakFrom(this);
    // Shared by both outcomes. After a normal finish, the feeds that had everything they waited
    // for are already off the unfinished list, so just the leftovers are ended here.
    auto ended = [weakSelf](const TSHTTPRequest::Pointer& ending) {
        auto self = weakSelf.lock();
        auto request = std::dynamic_pointer_cast<TSFeedRequest>(ending);
        if (!self || !request)
            return;
        self->tryFailUnfinishedFetchIdentifiersForRequest(request);
    };
    request->setDidFinishBlock(ended);
    // A request failed without an error of its own (cancelled, refused before it opened) still
    // failed: its feeds must not read that as an answer without items.
    request->setDidFailBlock([ended](const TSHTTPRequest::Pointer& failing) {
        // An error the request already has is kept. Without one, endLoadingForFeed would take a
        // cancelled feed with some items for a success, and one without items for a stream that
        // lost its end line.
        if (!failing->error())
            failing->setError(platform::Error::create(platform::NSURLErrorDomain, -999,
                platform::Value(platform::Value::Dictionary {
                    { platform::NSLocalizedDescriptionKey, QStringLiteral("cancelled") },
                    { platform::NSURLErrorFailingURLStringErrorKey,
                        ts_loggingSafeURL(failing->url()).absoluteString() } })));
        ended(failing);
    });
    request->setDelegate(std::static_pointer_cast<TSJSONRequestDelegate>(sharedFrom(this)));
    // Queued last, because the request may start as soon as it is added and needs its blocks and
    // delegate by then.
    TSHTTPRequestQueue::sharedQueue()->addRequest(request, priority);
}

// --- Device feeds
// -------------------------------------------------------------------------------------------

void TSFeedFetcher::beginFetchForDeviceFeed(
    const std::shared_ptr<TSFeed>& feed, const QString& loadMoreFromPageKey, std::uint32_t limit)
{
    // The maker is copied under the lock and called after it is released. std::mutex is not
    // recursive, so a maker that installed another one while the lock was held would deadlock.
    DeviceOperationMaker maker;
    {
        std::lock_guard lock(makerMutex);
        maker = installedDeviceOperationMaker();
    }
    if (maker) {
        // A maker may decline a feed by returning null, which leads to the same empty page as
        // having no maker.
        if (auto operation = maker(sharedFrom(this), feed, loadMoreFromPageKey, limit)) {
            deviceOperationQueue()->addOperation(std::move(operation));
            return;
        }
    }
    // Nothing reads the device's libraries here: the page is empty, reported on the next turn so that
    // the caller hears of it after its own call returned, as it would from an operation.
    const std::weak_ptr<TSFeedFetcher> weakSelf = weakFrom(this);
    // A reload passes a null key, so an empty key stands for the first page. The posted block
    // holds the feed itself but the fetcher weakly.
    const bool loadMore = !loadMoreFromPageKey.isEmpty();
    platform::RunLoop::main().post([weakSelf, feed, loadMore] {
        if (auto self = weakSelf.lock())
            self->handleDeviceFeedFinishedLoading(feed, Value(Value::Array {}), loadMore, true);
    });
}

// Each dictionary goes through addItemDictionary without a request, so there is no cache of items
// to look in. An empty page never reaches clearItemsIfNeededForFeed and therefore leaves the old
// items in place.
void TSFeedFetcher::handleDeviceFeedFinishedLoading(
    const std::shared_ptr<TSFeed>& feed, const Value& itemDicts, bool isLoadMore, bool neverLoadMore)
{
    if (!feed)
        return;
    for (const Value& dictionary : itemDicts.elements())
        addItemDictionary(dictionary, feed, nullptr);
    // Set in both directions, unlike the network path, which can only raise it: a device page that
    // has more to read lowers it again.
    feed->setNeverLoadMore(neverLoadMore);
    // Not counted as a full fetch even on success, so a device feed's page leaves the time of the
    // last full fetch as it was.
    endFetch(feed, false, false);
    if (auto delegate = delegate_.lock())
        delegate->didFinishLoadingFeed(feed, nullptr, isLoadMore, true, 0.0f);
}

// Touches neither the items nor the paging position, so whatever the feed held before the fetch is
// still there.
void TSFeedFetcher::deviceFeedFetchDidFail(
    const std::shared_ptr<TSFeed>& feed, const platform::ErrorPtr& error, bool isLoadMore)
{
    if (!feed)
        return;
    endFetch(feed, true, false, error);
    if (auto delegate = delegate_.lock())
        delegate->didFinishLoadingFeed(feed, error, isLoadMore, true, 0.0f);
}

// --- The stream
// -----------------------------------------------------------------------------------------------

void TSFeedFetcher::didParseObjectsFromStream(
    const std::shared_ptr<TSJSONRequest>& jsonRequest, const Value& objects, bool)
{
    // Lines of any other kind of request are ignored, since feeds can be looked up only through a
    // TSFeedRequest.
    auto request = std::dynamic_pointer_cast<TSFeedRequest>(jsonRequest);
    if (!request)
        return;
    for (const Value& object : objects.elements())
        if (object.isDictionary())
            routeObject(request, object);
}

void TSFeedFetcher::routeObject(const std::shared_ptr<TSFeedRequest>& request, const Value& dictionary)
{
    const QString type = dictionary.value(kTypeKey).toString();
    const QString sectionID = stringValue(dictionary.value(kSectionIDKey));
    // Checked before the type is acted on: the user line is the one kind that belongs to no feed,
    // and other lines without an identifier are dropped without a log entry.
    if (sectionID.isNull()) {
        if (type == QLatin1String("userMetadata"))
            handleUserMetadata(dictionary);
        return;
    }
    const auto feed = request->feedForIdentifier(sectionID);
    if (!feed) {
        // The service chose to send it: one line with what it is and whom it names.
        TS_LOG_WARNING(
            platform::format(QStringLiteral("Skipped a \"%@\" object for a feed not asked for: %@"),
                ts_loggableText(type.isEmpty() ? QStringLiteral("item") : type, kLoggedRemoteTextLength),
                ts_loggableText(sectionID, kLoggedRemoteTextLength)));
        return;
    }
    if (type == QLatin1String("metadata")) {
        if (isTrue(dictionary.value(QStringLiteral("EOS")))) {
            // Letting a repeated end through would overwrite the stored end line and could try to
            // finish a feed that has already ended, which asserts.
            if (!feed->isWaitingForItemsToFinish()) {
                // A second end of the same feed: the service's doing, not ours.
                TS_LOG_WARNING(platform::format(QStringLiteral("Skipped a repeated end of stream for %@"),
                    ts_loggableText(sectionID, kLoggedRemoteTextLength)));
                return;
            }
            feed->setWaitingForItemsToFinish(false);
            // Kept on the feed because the end may have to wait. If the sidebar is still awaited,
            // its EOS line arrives later and finishes the feed with this stored dictionary.
            feed->setItemEndOfStreamDictionary(dictionary);
            tryFinishingLoadingItemsForFeed(feed, request);
        } else {
            updateSectionMetadataForFeed(feed, dictionary);
        }
    } else if (type == QLatin1String("sidebar")) {
        const QString sidebarType = dictionary.value(kSidebarTypeKey).toString();
        if (sidebarType == QLatin1String("sidebar")) {
            setContextSkeletonDictionary(dictionary, feed);
        } else if (sidebarType == QLatin1String("group")) {
            addPendingContextItemDictionary(dictionary, feed);
        } else if (sidebarType == QLatin1String("EOS")) {
            // Groups are held back until the sidebar's own end and then applied together in
            // arrival order. The list is emptied first, so a second sidebar EOS finds nothing to
            // add twice.
            const Value pending = feed->pendingSidebarGroupDictionaries();
            feed->setPendingSidebarGroupDictionaries(Value());
            for (const Value& group : pending.elements())
                addContextItemDictionary(group, feed);
            // A sidebar nobody waited for still gets its groups, but must not try to finish the
            // feed, which may have ended long before.
            if (feed->isWaitingForContextToFinish()) {
                feed->setWaitingForContextToFinish(false);
                tryFinishingLoadingItemsForFeed(feed, request);
            }
        }
    } else {
        // Any type other than "metadata" and "sidebar", a missing one included, is treated as an
        // item.
        addItemDictionary(dictionary, feed, request);
    }
}

void TSFeedFetcher::handleUserMetadata(const Value& dictionary)
{
    const Value userValue = dictionary.value(QStringLiteral("user"));
    // Anything but a dictionary becomes an invalid value, which is still passed on and from which
    // the fields below read as absent.
    const Value user = userValue.isDictionary() ? userValue : Value();
    if (auto sync = TSUserSyncManaging::shared())
        sync->checkCurrentUserWithUpdateFeedUserDict(user);

    const auto currentUser = TSCurrentUser::current();
    const std::uint32_t userId = user.value(QStringLiteral("userid")).toUInt32();
    // Only fills in an identifier that is still 0. A different non-zero one is not overwritten
    // here.
    if (currentUser && currentUser->userId() == 0 && userId != 0)
        currentUser->setUserId(userId);

    const Value experimentsValue = user.value(QStringLiteral("experiments"));
    const Value experiments = experimentsValue.isDictionary() ? experimentsValue : Value();
    const auto defaults = platform::UserDefaults::standard();
    // The line carries the whole set of assignments: when it has none, the stored ones are removed
    // rather than kept from an earlier answer.
    if (experiments.isValid())
        defaults->setObject(kTSUserExperimentsKey, experiments);
    else
        defaults->removeObjectForKey(kTSUserExperimentsKey);
    if (currentUser)
        currentUser->updateExperimentsWithDict(experiments);
}

void TSFeedFetcher::updateSectionMetadataForFeed(const std::shared_ptr<TSFeed>& feed, const Value& dictionary)
{
    const Value sectionValue = dictionary.value(QStringLiteral("section"));
    const Value section = sectionValue.isDictionary() ? sectionValue : Value();
    auto delegate = delegate_.lock();
    if (delegate)
        delegate->didReceiveSectionDictionary(section, feed);
    // Either this line or the sidebar skeleton can raise the wait, and neither lowers it; the
    // sidebar's EOS does that. After the items' end it is left alone, because by then the feed is
    // either waiting already or has finished.
    if (feed->isWaitingForItemsToFinish())
        feed->setWaitingForContextToFinish(
            feed->isWaitingForContextToFinish() || isTrue(section.value(kShouldWaitForSidebarKey)));
    const Value invite = dictionary.value(QStringLiteral("invite"));
    if (invite.isDictionary() && delegate)
        delegate->didReceiveInviteToContributeDictionary(invite, feed);
}

void TSFeedFetcher::addItemDictionary(const Value& dictionary, const std::shared_ptr<TSFeed>& feed,
    const std::shared_ptr<TSFeedRequest>& request)
{
    // Three sources in order: the item parsed ahead and stored in the dictionary, the request's
    // cached one, and last an item built here from the dictionary. When even that yields null,
    // nothing is added.
    std::shared_ptr<TSItem> item = dictionary.value(kTSFeedRequestPreParsedItemKey).objectAs<TSItem>();
    if (!item && request)
        item = request->cachedItemForDictionary(dictionary);
    if (!item) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Couldn't find pre-parsed or cached item for %@"),
            ts_loggableText(TSItem::remoteIDFromDictionary(dictionary), kLoggedRemoteTextLength)));
        item = TSItemFactory::itemFromFeedDictionary(dictionary);
    }
    const bool topStory = isTrue(dictionary.value(QStringLiteral("topStory")));
    if (item) {
        clearItemsIfNeededForFeed(feed);
        if (topStory) {
            auto stories = feed->topStories();
            // The rank is the number of stories before this one: the first gets 0, and with two
            // present the next gets 2. Clearing first makes a reload count from 0 again.
            item->setTopStoryRank(static_cast<std::uint32_t>(stories.size()));
            stories.push_back(item);
            feed->setTopStories(std::move(stories));
        } else {
            if (auto cover = std::dynamic_pointer_cast<TSSectionCover>(item))
                feed->setSectionCover(cover);
            else
                feed->addItem(item);
            // A section cover counts as an item although it is not in the item list; top stories
            // do not count. An answer of top stories alone, with no request error or special
            // action, therefore ends with kTSFeedEmptyErrorCode.
            feed->setLastFetchItemCount(feed->lastFetchItemCount() + 1);
        }
    }
    // Applies to top stories too. If several lines are marked, the last one with an identifier
    // wins.
    if (item && isTrue(dictionary.value(QStringLiteral("preselected"))) && !item->remoteID().isEmpty())
        feed->setItemIdentifierToPreselect(item->remoteID());
    // Top stories stand outside the paged list, so their keys must not move it. For the other
    // lines each key replaces the one before, which leaves the last line's key as the start of the
    // next page.
    if (!topStory) {
        // A refused line still moves the paging position.
        const QString key = item ? item->pageKey() : TSItem::pageKeyFromDictionary(dictionary);
        if (!key.isNull())
            feed->setLoadMoreFromPageKey(key);
    }
    if (item && std::dynamic_pointer_cast<TSFranchise>(item) && feed->isCoverStoriesFeed())
        TSPreferences::sharedInstance()->setDidReceiveFranchiseCoverStories(true);
}

// Runs before each item is added and again when a feed finishes, but clears once per fetch, since
// it lowers the flag itself. A load-more begins with the flag down and loses nothing.
void TSFeedFetcher::clearItemsIfNeededForFeed(const std::shared_ptr<TSFeed>& feed)
{
    if (!feed->shouldReplaceItems())
        return;
    feed->setItems({});
    feed->setTopStories({});
    feed->setSectionCover(nullptr);
    feed->setShouldReplaceItems(false);
    TS_LOG_INFO(platform::format(QStringLiteral("Cleared items for %@"), feed->identifier()));
}

// --- The sidebar
// --------------------------------------------------------------------------------------------

void TSFeedFetcher::setContextSkeletonDictionary(const Value& dictionary, const std::shared_ptr<TSFeed>& feed)
{
    // Builds a new list that replaces the feed's old one as a whole. With one inline group and two
    // others, it ends up with two groups: the inline one, and "more" holding two sections.
    auto list = std::make_shared<TSSectionGroupList>();
    std::shared_ptr<TSSectionGroup> more;
    const Value profileLink = dictionary.value(QStringLiteral("profileSectionLink"));
    for (const Value& groupDictionary : dictionary.value(QStringLiteral("groups")).elements()) {
        if (isTrue(groupDictionary.value(QStringLiteral("showInline")))) {
            auto group = TSSectionGroup::groupFromDict(groupDictionary);
            if (group) {
                if (profileLink.isDictionary())
                    group->setProfileSectionLink(
                        TSModelObject::createWithDictionary<TSSectionLink>(profileLink));
                list->addGroup(group);
            }
        } else {
            // A group shown as one entry of the trailing "more" group, its sections in a list of
            // their own: fetched later page by page when the group names a page key.
            auto sub = std::make_shared<TSSectionGroupList>();
            // With a page key, only the key is kept and no sections are taken from this line.
            // Without one, the group's own sections go into the list, its name blanked because the
            // entry made below already carries the title.
            const Value pageKey = groupDictionary.value(QStringLiteral("pageKey"));
            if (pageKey.isString() && !pageKey.toString().isEmpty()) {
                sub->setOriginalPageKey(pageKey.toString());
                sub->setCurrentPageKey(pageKey.toString());
            } else if (auto group = TSSectionGroup::groupFromDict(groupDictionary)) {
                group->setDisplayName(QString());
                sub->addGroup(group);
            }
            auto section = std::make_shared<TSSection>();
            section->setDisplayName(groupDictionary.value(QStringLiteral("title")).toString());
            section->setSubSectionList(sub);
            // Made on first need, so a skeleton of inline groups alone gets no empty "more" entry.
            if (!more) {
                more = std::make_shared<TSSectionGroup>();
                more->setDisplayName(TSStringManager::defaultManager()->locStringForKey(
                    QStringLiteral("FSS_MORE_SECTION_TITLE")));
                more->setShowInline(true);
            }
            more->addSection(section);
        }
        // The first group with a metrics array supplies them for the feed; once the feed has
        // metrics, later groups and later skeletons leave them alone.
        if (!feed->metrics().isValid()) {
            const Value metrics = groupDictionary.value(QStringLiteral("metrics"));
            if (metrics.isArray())
                feed->setMetrics(metrics);
        }
    }
    // Added after the loop so that it trails the inline groups wherever its entries stood in the
    // line.
    if (more)
        list->addGroup(more);
    const auto groupCount = static_cast<std::int32_t>(list->groups().size());
    feed->setSidebarSectionGroupList(list);
    // The same rule as in updateSectionMetadataForFeed, but here the flag sits on the line itself
    // rather than in its "section".
    if (feed->isWaitingForItemsToFinish())
        feed->setWaitingForContextToFinish(
            feed->isWaitingForContextToFinish() || isTrue(dictionary.value(kShouldWaitForSidebarKey)));
    TS_LOG_INFO(platform::format(
        QStringLiteral("Updated sidebar skeleton with %d groups for %@"), groupCount, feed->identifier()));
}

void TSFeedFetcher::addPendingContextItemDictionary(
    const Value& dictionary, const std::shared_ptr<TSFeed>& feed)
{
    Value::Array pending(feed->pendingSidebarGroupDictionaries());
    pending.append(dictionary);
    feed->setPendingSidebarGroupDictionaries(std::move(pending).build());
}

void TSFeedFetcher::addContextItemDictionary(const Value& dictionary, const std::shared_ptr<TSFeed>& feed)
{
    const QString groupID = stringValue(dictionary.value(QStringLiteral("groupId")));
    feed->addSidebarSectionsWithDictionaries(dictionary.value(QStringLiteral("items")), groupID);
    // The skeleton may not have arrived, or may not name this group; then there is nothing to hold
    // the two values below.
    const auto list = feed->sidebarSectionGroupList();
    const auto group = list ? list->existingGroupWithIdentifier(groupID) : nullptr;
    if (!group)
        return;
    // A missing key leaves the group's value as it was, while a key that is present but neither
    // text nor number sets it to null.
    if (dictionary.contains(QStringLiteral("strategy")))
        group->setStrategy(stringValue(dictionary.value(QStringLiteral("strategy"))));
    if (dictionary.contains(QStringLiteral("impressionValue")))
        group->setImpressionValue(stringValue(dictionary.value(QStringLiteral("impressionValue"))));
}

// --- Ending
// -----------------------------------------------------------------------------------------------------

void TSFeedFetcher::tryFinishingLoadingItemsForFeed(
    const std::shared_ptr<TSFeed>& feed, const std::shared_ptr<TSFeedRequest>& request)
{
    if (!feed->isLoading()) {
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Trying to finish loading when we've already finished loading! %@"),
            feed->identifier()));
        return;
    }
    // Both ends call this method, and whichever comes last gets through. With the items done and
    // the sidebar pending, the call from the end line stops here and the one from the sidebar's
    // EOS finishes the feed.
    if (feed->isWaitingForItemsToFinish() || feed->isWaitingForContextToFinish()) {
        TS_LOG_VERBOSE(platform::format(
            QStringLiteral("Waiting for loading for %@, waitingForItems=%d, waitingForContext=%d"),
            feed->identifier(), feed->isWaitingForItemsToFinish() ? 1 : 0,
            feed->isWaitingForContextToFinish() ? 1 : 0));
        return;
    }
    didFinishLoadingItemsForFeed(feed, feed->itemEndOfStreamDictionary(), request);
}

void TSFeedFetcher::didFinishLoadingItemsForFeed(const std::shared_ptr<TSFeed>& feed, const Value& dictionary,
    const std::shared_ptr<TSFeedRequest>& request)
{
    // The request's list decides whether the feed is still open, so a feed already ended for this
    // request is not ended twice.
    if (!request->isUnfinishedFeed(feed))
        return;
    // A reload that delivered no item leaves the feed empty.
    clearItemsIfNeededForFeed(feed);
    if (isTrue(dictionary.value(QStringLiteral("neverLoadMore"))))
        feed->setNeverLoadMore(true);
    if (dictionary.value(QStringLiteral("action")).toString() == QLatin1String("refresh"))
        feed->setServerRequestedRefresh(true);
    if (const QString text = dictionary.value(QStringLiteral("noItemsText")).toString(); !text.isEmpty())
        feed->setNoItemsString(text);
    // Set unconditionally, unlike the three values above: an end line without a strategy clears
    // the one from an earlier fetch.
    feed->setStrategy(stringValue(dictionary.value(QStringLiteral("strategy"))));

    // An answer of the feed method ends the device-identifier migration that the common query reports.
    platform::UserDefaults::standard()->setBool(kTSMigratingUDID, false);
    // Has to follow the write above, since it copies from the standard defaults and would
    // otherwise carry over the old flag.
    copySharedValuesFromStandardUserDefaults(sharedUserDefaults().get());

    // Read before the feed is ended, because the delegate may start another fetch of it from its
    // callback and change the count.
    const std::uint32_t count = feed->lastFetchItemCount();
    const double seconds = request->beginUnixTimeInterval() > 0
        ? platform::Clock::current()->now() - request->beginUnixTimeInterval()
        : 0.0;
    endLoadingForFeed(feed, dictionary, request);
    TS_LOG_INFO(platform::format(
        QStringLiteral("Finished fetching %u items for %@ in %.1fs"), count, feed->identifier(), seconds));
}

void TSFeedFetcher::tryFailUnfinishedFetchIdentifiersForRequest(const std::shared_ptr<TSFeedRequest>& request)
{
    // A copy, because endLoadingForFeed removes each feed from the request's own list during the
    // loop.
    const auto unfinished = request->unfinishedFeeds();
    for (const auto& feed : unfinished) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Failing unfinished feed %@, received %d items"),
            feed->identifier(), static_cast<std::int32_t>(feed->lastFetchItemCount())));
        // The invalid value stands for a missing end line. A feed that received 5 items still ends
        // as a success if the request has no error; one with 0 items fails with
        // kTSFeedEndOfStreamMissingErrorCode.
        endLoadingForFeed(feed, Value(), request);
    }
}

void TSFeedFetcher::endLoadingForFeed(const std::shared_ptr<TSFeed>& feed, const Value& endOfStreamDictionary,
    const std::shared_ptr<TSFeedRequest>& request)
{
    if (!feed->isLoading())
        TS_ASSERTION_FAILURE(platform::format(
            QStringLiteral("Trying to end loading for a feed that's not already loading: %@"),
            feed->identifier()));

    // The request's own error takes precedence and is given to each feed it ends, even one that
    // received items. The codes below are considered only without it and with a count of 0.
    platform::ErrorPtr error = request->error();
    bool failed = error != nullptr;
    if (!error && feed->lastFetchItemCount() == 0) {
        const platform::URL url = ts_loggingSafeURL(request->url());
        if (!endOfStreamDictionary.isValid()) {
            error = errorWithCode(kTSFeedEndOfStreamMissingErrorCode, QString(), url);
            failed = true;
        } else {
            const QString action = endOfStreamDictionary.value(QStringLiteral("action")).toString();
            if (action == QLatin1String("relogin")) {
                error = errorWithCode(kTSFeedReloginErrorCode, QString(), url, endOfStreamDictionary);
                failed = true;
            } else if (action == QLatin1String("resetUser")) {
                error = errorWithCode(kTSFeedResetUserErrorCode, QString(), url, endOfStreamDictionary);
                failed = true;
            } else {
                // The failed flag stays false here: a plain empty answer gives the delegate an
                // error to show, but the feed itself is not marked as failed.
                error = errorWithCode(kTSFeedEmptyErrorCode, kNoItemsMessage, url, endOfStreamDictionary);
            }
        }
    }

    // The outcome is written before loading ends, so observers told of the end read it.
    endFetch(feed, failed, !error && !request->isLoadMore(), error);
    // Taken off the list before the delegate is called, so the sweep at the request's end does not
    // report this feed again.
    request->removeUnfinishedFeed(feed);
    const float serverTime = endOfStreamDictionary.value(QStringLiteral("time")).toFloat();
    // Comes last: the feed is no longer loading and the request is done with it, so the delegate
    // can begin the next fetch from within this call.
    if (auto delegate = delegate_.lock())
        delegate->didFinishLoadingFeed(
            feed, error, request->isLoadMore(), request->isSingleUncachedFeed(), serverTime);
}
