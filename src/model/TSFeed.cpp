/*
 * Holds the loaded state of one feed and answers questions about its content. A load runs from
 * beginFetch through the writes of items and paging state to endFetch, which clears the loading
 * flag last. The item list and its hash index change together, so that duplicate tests agree with
 * the stored list, and views learn of changes through pairs of willChange and didChange.
 * Notifications about sections, read state and social actions are matched against the identifier
 * or the held items. The content queries are worked out from items() or the sidebar list on
 * request, and of their results just the profile is cached.
 */
#include "model/TSFeed.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSAttributionRules.h"
#include "model/TSAudio.h"
#include "model/TSCurrentUser.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSProfile.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSUserAccount.h"
#include "platform/base/Date.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Notification.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadCheck.h"

#include <QtCore/QHashFunctions>

#include <algorithm>

using platform::Notification;
using platform::NotificationCenter;
using platform::Value;

namespace {

// Two nulls count as the same, and null never equals an item. Identity is tried first, so isEqual
// runs just for two different objects.
bool sameItem(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

// The items a notification's user information carries under the key.
std::vector<std::shared_ptr<TSItem>> itemsInUserInfo(const Notification& notification, const QString& key)
{
    std::vector<std::shared_ptr<TSItem>> items;
    // An element that is no TSItem is skipped, so the result can be shorter than the array and
    // holds no null.
    for (const Value& element : notification.userInfo()[key].elements())
        if (auto item = element.objectAs<TSItem>())
            items.push_back(std::move(item));
    return items;
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Must agree with ItemEqual: two items that compare equal have to give the same hash, or the index
// would take in a duplicate. Null hashes to 0, which keeps a lookup with null from dereferencing
// it.
std::size_t TSFeed::ItemHash::operator()(const std::shared_ptr<TSItem>& item) const
{
    return item ? item->hash() : 0;
}

// Uses the same comparison as the searches through items_, so that the index and the list give one
// answer about which items are equal.
bool TSFeed::ItemEqual::operator()(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b) const
{
    return sameItem(a, b);
}

TSFeed::TSFeed(const QString& identifier)
    : identifier_(identifier)
{
    // These four observers are not tied to one sender. Each handler therefore decides for itself
    // whether the notification concerns this feed, by the identifier or by the items held.
    auto& center = NotificationCenter::defaultCenter();
    // The tokens are members, so the callbacks never outlive the feed.
    observations_.push_back(center.addObserver(kTSSectionIdentifierDidChangeNotification, {},
        [this](const Notification& notification) { sectionIdentifierDidChange(notification); }));
    observations_.push_back(center.addObserver(kTSItemReadStateDidChangeNotification, {},
        [this](const Notification& notification) { itemReadStateDidChange(notification); }));
    observations_.push_back(center.addObserver(kTSSocialActionPerformedNotification, {},
        [this](const Notification& notification) { socialActionChanged(notification, true); }));
    observations_.push_back(center.addObserver(kTSSocialActionRemovedNotification, {},
        [this](const Notification& notification) { socialActionChanged(notification, false); }));
}

TSFeed::~TSFeed() = default;

// --- Identity ---------------------------------------------------------------------------------------

bool TSFeed::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* feed = dynamic_cast<const TSFeed*>(&other);
    return feed && feed->identifier_ == identifier_;
}

// Built from the same field that isEqual compares, so equal feeds hash alike. The identifier can
// change through setIdentifier or a section notification; a hashed collection must not hold the
// feed across such a change.
std::size_t TSFeed::hash() const
{
    return qHash(identifier_);
}

// Reads the members and not the getters. The count is therefore that of the stored items even
// while items() hides them, and printing does not set off the lookup of the default text in
// noItemsString(). A fetch time of 0, which means never, prints as the start of 1970.
QString TSFeed::description() const
{
    const auto date = [](double seconds) {
        return platform::descriptionOf(Value(platform::Date::fromTimeIntervalSince1970(seconds)));
    };
    QString text = platform::Object::description();
    text += platform::format(
        QStringLiteral("\n %@ (%@)"), section_ ? section_->displayName() : QString(), identifier_);
    text += platform::format(QStringLiteral("\n itemCount=%d;"), static_cast<std::int32_t>(items_.size()));
    text += QStringLiteral("\n shouldReplaceItems=") + flagText(shouldReplaceItems_) + QLatin1Char(';');
    text += platform::format(QStringLiteral("\n noItemsString=%@;"), noItemsString_);
    text += QStringLiteral("\n lastFetchStartTime=") + date(lastFetchStartTime_) + QLatin1Char(';');
    text += QStringLiteral("\n lastFullFetchCompletionTime=") + date(lastFullFetchCompletionTime_);
    text += platform::format(QStringLiteral("\n loadMoreFromPageKey=%@;"), loadMoreFromPageKey_);
    text += QStringLiteral("\n isLoading=") + flagText(loading_) + QLatin1Char(';');
    text += QStringLiteral("\n neverReload=") + flagText(neverReload_) + QLatin1Char(';');
    text += QStringLiteral("\n neverLoadMore=") + flagText(neverLoadMore_) + QLatin1Char(';');
    text += QStringLiteral("\n failedToLoad=") + flagText(failedToLoad_) + QLatin1Char(';');
    text += QStringLiteral("\n isSynthetic=") + flagText(isSynthetic_) + QLatin1Char(';');
    text += QStringLiteral("\n serverRequestedRefresh=") + flagText(serverRequestedRefresh_)
        + QLatin1Char(';');
    return text;
}

// Null strings and absent objects leave out their keys instead of writing empty values. The items
// come from items(), so a feed whose items are hidden has no "items" key, although description()
// still counts them.
Value TSFeed::debugDictionary() const
{
    Value::Dictionary dictionary;
    if (!identifier_.isNull())
        dictionary.set(QStringLiteral("identifier"), identifier_);
    if (section_)
        dictionary.setIfValid(QStringLiteral("section"), section_->dictionaryValue());
    dictionary.set(QStringLiteral("isLoading"), loading_);
    dictionary.set(QStringLiteral("lastFetchStartTime"),
        platform::descriptionOf(Value(platform::Date::fromTimeIntervalSince1970(lastFetchStartTime_))));
    if (!loadMoreFromPageKey_.isNull())
        dictionary.set(QStringLiteral("loadMoreFromPageKey"), loadMoreFromPageKey_);
    dictionary.set(QStringLiteral("neverLoadMore"), neverLoadMore_);
    dictionary.set(QStringLiteral("neverReload"), neverReload_);
    dictionary.set(QStringLiteral("failedToLoad"), failedToLoad_);
    dictionary.set(QStringLiteral("isSynthetic"), isSynthetic_);
    const auto shown = items();
    if (!shown.empty()) {
        Value::Array written;
        written.reserve(shown.size());
        // No null test is needed here: setItems, addItem and moveItem let no null into the list.
        for (const auto& item : shown)
            written.append(item->dictionaryValueIncludingAllReferredByItems(true).build());
        dictionary.set(QStringLiteral("items"), std::move(written).build());
    }
    if (sidebarSectionGroupList_)
        dictionary.set(
            QStringLiteral("sidebarSectionGroupList"), sidebarSectionGroupList_->dictionaryToCache());
    if (metrics_.isValid())
        dictionary.set(QStringLiteral("metrics"), metrics_);
    if (sectionCover_)
        dictionary.setIfValid(QStringLiteral("sectionCover"), sectionCover_->dictionaryValue());
    return std::move(dictionary).build();
}

void TSFeed::setSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (section_ && section && (section_ == section || section_->isEqual(*section)))
        return;
    // The old section's token goes first, so that its unread count can no longer mark this feed
    // for refresh. With a null section the feed then follows none.
    sectionObservation_.cancel();
    section_ = section;
    // The flags are only switched on here; an enabled or null section leaves them as they were.
    // reset() works them out again from the section in both directions.
    if (section_ && section_->feedFetchingDisabled()) {
        neverReload_ = true;
        neverLoadMore_ = true;
        needsRefresh_ = false;
    }
    if (section_)
        followSectionNotifications();
}

void TSFeed::followSectionNotifications()
{
    // Only the current section's own posts: other copies of it have their own feeds.
    sectionObservation_
        = NotificationCenter::defaultCenter().addObserver(kTSSectionUnreadCountDidChangeNotification,
            platform::SenderIdentity(section_), [this](const Notification&) { needsRefresh_ = true; });
}

// --- The item list ------------------------------------------------------------------------------------

bool TSFeed::itemsHidden() const
{
    // The preference is read on each call, so switching it takes effect at once without touching
    // items_. A feed without a section is never hidden.
    return section_ && section_->isTessaryProfile() && TSPreferences::sharedInstance()->shouldHideMagazines();
}

std::vector<std::shared_ptr<TSItem>> TSFeed::items() const
{
    if (itemsHidden())
        return {};
    return items_;
}

// Asks the index of stored items, so an item counts as held even while items() returns nothing.
bool TSFeed::containsItem(const std::shared_ptr<TSItem>& item) const
{
    return item && itemIndex_.contains(item);
}

// Order matters, and lists of different length are unequal. The four-iterator form of std::equal
// also keeps the comparison from running past the shorter list.
bool TSFeed::storedItemsEqual(const std::vector<std::shared_ptr<TSItem>>& items) const
{
    return std::equal(items.begin(), items.end(), items_.begin(), items_.end(), sameItem);
}

// The comparison is made with the list as given, before repeats are dropped. With A, B stored,
// passing A, A, B is therefore a change: the list is rebuilt as A, B and announced.
void TSFeed::setItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    TS_ASSERT_MAIN_THREAD();
    // An equal list keeps the stored objects: views hold on to them.
    if (storedItemsEqual(items))
        return;
    willChange(kTSFeedItemsKey);
    // List and index are built aside and moved in together, so they describe the same items. A
    // failed insert into the index marks a repeat, which keeps the first occurrence: A, B, A, C
    // becomes A, B, C.
    std::vector<std::shared_ptr<TSItem>> unique;
    ItemIndex index;
    unique.reserve(items.size());
    index.reserve(items.size());
    for (const auto& item : items)
        if (item && index.insert(item).second)
            unique.push_back(item);
    items_ = std::move(unique);
    itemIndex_ = std::move(index);
    didChange(kTSFeedItemsKey);
}

// Null has to be turned away before the index is asked, since ItemHash and ItemEqual accept null
// and the first one would be taken in as a new item.
void TSFeed::addItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item) {
        TS_LOG_WARNING(QStringLiteral("Tried to add nil to TSFeed items."));
        return;
    }
    // The loader appends a whole streamed page one item at a time: the index keeps the duplicate
    // test from walking the list each time, and taking the item in is the test (one lookup, one
    // hash of its identifier). Observers read the list, which changes only between the announcements.
    if (!itemIndex_.insert(item).second) {
        TS_LOG_WARNING(platform::format(QStringLiteral("Attempted to add duplicate item to feed: %@"), item));
        return;
    }
    willChange(kTSFeedItemsKey);
    items_.push_back(item);
    didChange(kTSFeedItemsKey);
}

// Items are found by equality, so another copy of the held object works as well. The cover is
// repaired after the list has shrunk and before didChange, so that an observer of the items reads
// a cover that fits the new list.
void TSFeed::removeItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item || item->remoteID().isEmpty()) {
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Attempting to remove item with empty remoteID. item=%@"), item));
        return;
    }
    // An item the feed does not hold changes nothing the observers could re-read; the cover may still
    // show it, so the cover is repaired either way.
    const bool held = itemIndex_.contains(item);
    if (held) {
        willChange(kTSFeedItemsKey);
        std::erase_if(
            items_, [&](const std::shared_ptr<TSItem>& element) { return sameItem(element, item); });
        itemIndex_.erase(item);
    }
    removeItemFromCover(item);
    if (held)
        didChange(kTSFeedItemsKey);
}

// Must run after the item has left items_, because the front of the list is taken as the new main
// item. With A, B, C stored and A removed, the front is B by now; run earlier, it would put A
// back. An empty or hidden list leaves the cover without a main item.
void TSFeed::removeItemFromCover(const std::shared_ptr<TSItem>& item)
{
    if (!sectionCover_)
        return;
    // The cover's main item is the feed's first one: the next one takes its place.
    if (sameItem(sectionCover_->mainItem(), item))
        sectionCover_->setMainItem(itemsHidden() || items_.empty() ? nullptr : items_.front());
    // Works on a copy and hands it back only when something was taken out, so an unaffected cover
    // gets no write.
    auto featured = sectionCover_->featuredItems();
    if (std::erase_if(
            featured, [&](const std::shared_ptr<TSItem>& element) { return sameItem(element, item); })
        > 0)
        sectionCover_->setFeaturedItems(std::move(featured));
}

void TSFeed::moveItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSItem>& anchor)
{
    TS_ASSERT_MAIN_THREAD();
    if (!item)
        return;
    // The moved item is looked up by equality, the anchor below by identity. An item the feed does
    // not hold leaves the order as it is, though the change is still announced.
    const auto from = std::find_if(items_.begin(), items_.end(),
        [&](const std::shared_ptr<TSItem>& element) { return sameItem(element, item); });
    std::ptrdiff_t anchorIndex = -1;
    if (anchor) {
        // The anchor is one of the feed's own objects; any other one (or the moved item itself)
        // names no place, and the move is dropped rather than guessed.
        const auto found = std::find(items_.begin(), items_.end(), anchor);
        if (found == items_.end() || found == from)
            return;
        anchorIndex = found - items_.begin();
    }
    willChange(kTSFeedItemsKey);
    if (from != items_.end()) {
        const std::ptrdiff_t fromIndex = from - items_.begin();
        // A copy of the pointer, taken before erase: the iterator is no longer valid afterwards,
        // and the old object is still needed to repair the index.
        const auto held = *from;
        items_.erase(from);
        // Erasing an item that stood before the anchor shifts the anchor down by one. In A, B, C,
        // D, moving A after C has fromIndex 0 and anchorIndex 2: the anchor is then at 1 and A
        // goes in at 2, giving B, C, A, D. Moving D after A leaves the anchor at 0 and inserts at
        // 1, giving A, D, B, C. A null anchor inserts at 0.
        std::ptrdiff_t insertAt = 0;
        if (anchor)
            insertAt = (anchorIndex > fromIndex ? anchorIndex - 1 : anchorIndex) + 1;
        items_.insert(items_.begin() + insertAt, item);
        // The old object must leave the index before the new one enters, since inserting an equal
        // element into the set would keep the old pointer.
        if (held != item) {
            // The given object takes the place of the equal one it replaced.
            itemIndex_.erase(held);
            itemIndex_.insert(item);
        }
    }
    didChange(kTSFeedItemsKey);
}

// --- Load state -------------------------------------------------------------------------------------

void TSFeed::setLoading(bool loading)
{
    TS_ASSERT_MAIN_THREAD();
    // An unchanged value is not announced, so reset() on an idle feed tells the observers of
    // "loading" nothing.
    if (loading == loading_)
        return;
    willChange(kTSFeedLoadingKey);
    loading_ = loading;
    didChange(kTSFeedLoadingKey);
}

// Clears what the previous fetch left behind before loading is announced, so that an observer
// woken by setLoading sees the new fetch and not the old outcome. The start time also makes
// hasAttemptedLoad() true from here on, whatever the result.
void TSFeed::beginFetch(bool replacingItems)
{
    TS_ASSERT_MAIN_THREAD();
    failedToLoad_ = false;
    lastFetchStartTime_ = platform::Date::now().timeIntervalSince1970();
    lastFetchItemCount_ = 0;
    itemEndOfStreamDictionary_ = Value();
    serverRequestedRefresh_ = false;
    waitingForItemsToFinish_ = true;
    // A load-more skips this block and so keeps the flags of the list it extends. For a replacing
    // fetch, shouldReplaceItems_ makes isReloadingFromScratch() true although the old items are
    // still in place.
    if (replacingItems) {
        shouldReplaceItems_ = true;
        neverLoadMore_ = false;
        needsRefresh_ = false;
    }
    setLoading(true);
}

void TSFeed::endFetch(bool failed, bool wasLoadMore)
{
    TS_ASSERT_MAIN_THREAD();
    // After a failure or a load-more the earlier completion time stays, so it tells when the feed
    // was last fetched in full.
    if (!failed && !wasLoadMore)
        lastFullFetchCompletionTime_ = platform::Date::now().timeIntervalSince1970();
    failedToLoad_ = failed;
    cancelledReload_ = false;
    shouldReplaceItems_ = false;
    waitingForItemsToFinish_ = false;
    waitingForContextToFinish_ = false;
    setLoading(false);
}

// Meant for a feed that is not loading; a load in progress is reported. Items, loading and the
// sidebar list go through their setters so that observers hear of it, while the other members are
// written directly.
void TSFeed::reset()
{
    TS_ASSERT_MAIN_THREAD();
    if (loading_)
        TS_ASSERTION_FAILURE(
            platform::format(QStringLiteral("Trying to reset a feed while it's loading: %@"), identifier_));
    setItems({});
    shouldReplaceItems_ = false;
    noItemsString_ = QString();
    // Zero makes hasAttemptedLoad() false again.
    lastFetchStartTime_ = 0;
    loadMoreFromPageKey_ = QString();
    setLoading(false);
    failedToLoad_ = false;
    cancelledReload_ = false;
    lastFetchItemCount_ = 0;
    itemEndOfStreamDictionary_ = Value();
    serverRequestedRefresh_ = false;
    // Called even when there is no list, so "sidebarSectionGroupList" is announced on every reset.
    // The cached profile goes with it.
    setSidebarSectionGroupList(nullptr);
    metrics_ = Value();
    sectionCover_ = nullptr;
    itemIdentifierToPreselect_ = QString();
    // The same rule as in setSection: a section with fetching disabled never reloads, loads more
    // or asks for a refresh. For other feeds this also lifts a neverLoadMore_ set during an
    // earlier load.
    const bool fetchingDisabled = section_ && section_->feedFetchingDisabled();
    neverReload_ = fetchingDisabled;
    neverLoadMore_ = fetchingDisabled;
    needsRefresh_ = !fetchingDisabled;
    // The identifier, section, top stories, strategy, last full fetch time, pending sidebar groups,
    // the waiting flags and the synthetic flag stay: they describe the feed, not its contents.
}

// The default text is looked up on first need and kept in the mutable member. An empty text from
// the setter counts as none, and reset() clears the member, so the next call looks it up again.
QString TSFeed::noItemsString() const
{
    if (noItemsString_.isEmpty())
        noItemsString_
            = TSStringManager::defaultManager()->locStringForKey(QStringLiteral("TOC_NO_ITEMS_ERROR_MSG"));
    return noItemsString_;
}

void TSFeed::setSidebarSectionGroupList(std::shared_ptr<TSSectionGroupList> list)
{
    willChange(kTSFeedSidebarSectionGroupListKey);
    sidebarSectionGroupList_ = std::move(list);
    // The profile wraps a group of the previous list. It is dropped before didChange, so that an
    // observer asking for profile() gets one built from the new list.
    profile_ = nullptr;
    didChange(kTSFeedSidebarSectionGroupListKey);
}

// Needs a sidebar list that already contains the group. Without the list or the group it returns
// before announcing, so observers hear of "sidebar" only when a group was handed sections.
void TSFeed::addSidebarSectionsWithDictionaries(const Value& sectionDictionaries, const QString& groupID)
{
    if (!sidebarSectionGroupList_)
        return;
    const auto group = sidebarSectionGroupList_->existingGroupWithIdentifier(groupID);
    if (!group)
        return;
    willChange(kTSFeedSidebarKey);
    group->addSectionDicts(sectionDictionaries);
    didChange(kTSFeedSidebarKey);
    TS_LOG_VERBOSE(
        platform::format(QStringLiteral("\tUpdated sidebar skeleton group %@ for %@"), groupID, identifier_));
}

// --- Derived state ----------------------------------------------------------------------------------

bool TSFeed::isUnreadFeed() const
{
    if (!section_)
        return false;
    // The last test matters when a section uses one identifier for both feeds: its ordinary feed
    // would otherwise pass as the unread one.
    const QString unread = section_->unreadFeedIdentifier();
    return !unread.isNull() && identifier_ == unread && unread != section_->identifier();
}

bool TSFeed::isDeviceFeed() const
{
    return identifier_.startsWith(QStringLiteral("device"));
}

bool TSFeed::isCoverStoriesFeed() const
{
    // The null tests are needed because two null strings compare as equal, which would make a feed
    // without identifier the cover stories feed when none is configured.
    const QString coverStories = TSPreferences::sharedInstance()->coverStoriesFeedIdentifier();
    return !identifier_.isNull() && !coverStories.isNull()
        && identifier_.compare(coverStories, Qt::CaseInsensitive) == 0;
}

// --- Notifications followed ---------------------------------------------------------------------------

void TSFeed::sectionIdentifierDidChange(const Notification& notification)
{
    // A missing key yields a null string, which compares equal to an empty identifier. The null
    // test keeps such a notification from renaming a feed that has no identifier.
    const QString oldIdentifier = notification.userInfo()[QStringLiteral("oldIdentifier")].toString();
    if (!oldIdentifier.isNull() && oldIdentifier == identifier_)
        identifier_ = notification.userInfo()[QStringLiteral("newIdentifier")].toString();
}

void TSFeed::itemReadStateDidChange(const Notification& notification)
{
    const auto posted = std::dynamic_pointer_cast<TSItem>(notification.sender());
    if (!posted || itemsHidden())
        return;
    // The index finds the feed's own copy of the posted item, which may be a different object, and
    // that copy takes over the read state.
    const auto found = itemIndex_.find(posted);
    if (found == itemIndex_.end())
        return;
    // Quietly: the posted item has already told everyone.
    (*found)->setIsRead(posted->isRead(), false);
    if (!isCoverStoriesFeed())
        needsRefresh_ = true;
}

void TSFeed::socialActionChanged(const Notification& notification, bool added)
{
    const auto posted = std::dynamic_pointer_cast<TSItem>(notification.sender());
    if (!posted)
        return;
    // The two notifications carry their items under different keys, so the flag picks both the key
    // here and the operation below.
    const auto referring
        = itemsInUserInfo(notification, added ? kTSItemNewReferredByItemsKey : kTSItemRemovedItemsKey);
    // Iterates over the copy that items() returns, which is empty while the items are hidden;
    // hidden items are therefore not updated.
    for (const auto& item : items()) {
        // Other copies of the acted-on item learn of the action; the posted one already knows.
        const auto target = item->socialActionItem();
        if (!target || target == posted || !target->isEqual(*posted))
            continue;
        if (added)
            target->addReferredByItems(referring, false);
        else
            target->removeReferredByItems(referring, false);
    }
}

// --- Content queries ----------------------------------------------------------------------------------

std::vector<std::shared_ptr<TSItem>> TSFeed::itemsWithFranchiseGroupsFlattenedForItems(
    const std::vector<std::shared_ptr<TSItem>>& items)
{
    // Members are inserted where their franchise stood, so the order is kept: A, F with members B
    // and C, D gives A, B, C, D. A franchise without members vanishes, and nulls pass through,
    // which is why the callers test for them.
    std::vector<std::shared_ptr<TSItem>> flattened;
    flattened.reserve(items.size());
    for (const auto& item : items) {
        if (const auto franchise = std::dynamic_pointer_cast<TSFranchise>(item)) {
            const auto members = franchise->items();
            flattened.insert(flattened.end(), members.begin(), members.end());
        } else {
            flattened.push_back(item);
        }
    }
    return flattened;
}

bool TSFeed::hasSingleContributor() const
{
    // Without the attribution rules nobody can say who a page would name: the pages then show each
    // item's own attribution.
    const auto rules = TSAttributionRules::shared();
    if (!rules)
        return false;
    // Two conditions are tracked apart: whether an author was seen at all, and whether the
    // non-empty names agree. Names Ann, empty, Ann agree, while Ann, Bo ends the search with
    // false. An empty feed has seen no author and gives false.
    bool authorSeen = false;
    QString firstName;
    for (const auto& item : itemsWithFranchiseGroupsFlattenedForItems(items())) {
        if (!item)
            continue;
        // One item shown as flipped by somebody settles the answer for the whole feed.
        if (rules->displayedFlippedByItemForItem(item, *this))
            return false;
        auto subject = rules->displayedAuthorItemForItem(item, *this, false);
        if (subject) {
            authorSeen = true;
        } else {
            // Without a separate author item the item names itself, but it counts as having an
            // author only if it links to an author's section.
            subject = item;
            if (item->authorSectionLink())
                authorSeen = true;
        }
        const QString name = rules->displayedAuthorNameForItem(subject);
        if (name.isEmpty())
            continue;
        // Null can stand for "no name yet" because empty names were skipped above, so a stored
        // name is never null.
        if (firstName.isNull())
            firstName = name;
        else if (name != firstName)
            return false;
    }
    return authorSeen;
}

bool TSFeed::hasSingleSiteAttributionText() const
{
    // The last two dot-joined words: the site's domain.
    static const platform::RegularExpression domain(QStringLiteral("\\w+\\.\\w+$"));
    // Texts that are empty or do not end in a domain have no say, so a feed without any such text
    // gives true. For "blog.site.test" the pattern takes "site.test", which agrees with
    // "news.site.test" but not with "other.test".
    QString first;
    for (const auto& item : itemsWithFranchiseGroupsFlattenedForItems(items())) {
        if (!item)
            continue;
        const QString text = item->siteAttributionText();
        if (text.isEmpty())
            continue;
        const auto match = domain.firstMatch(text);
        if (!match)
            continue;
        const QString site = match->captured(text);
        if (first.isNull())
            first = site;
        else if (site != first)
            return false;
    }
    return true;
}

// Compares the items' own names without the attribution rules. Unlike hasSingleContributor(), it
// gives true when no item has a name.
bool TSFeed::hasSingleAuthorDisplayName() const
{
    QString first;
    for (const auto& item : itemsWithFranchiseGroupsFlattenedForItems(items())) {
        if (!item)
            continue;
        const QString name = item->authorDisplayName();
        if (name.isEmpty())
            continue;
        if (first.isNull())
            first = name;
        else if (name != first)
            return false;
    }
    return true;
}

std::shared_ptr<TSImageReference> TSFeed::defaultSectionImage() const
{
    // With a single contributor the first item's picture is the answer even if it is null; the
    // account is not tried then. Otherwise the feed's identifier serves as the account name.
    if (hasSingleContributor()) {
        const auto shown = items();
        return shown.empty() || !shown.front() ? nullptr : shown.front()->authorImage();
    }
    const auto user = TSCurrentUser::current();
    const auto account = user ? user->accountWithName(identifier_) : nullptr;
    return account ? account->profileImage() : nullptr;
}

// The caller passes the addresses taken so far, and an audio item without an address is refused.
// Without a current user nothing is filtered by preference.
bool TSFeed::shouldIncludeAudioItem(
    const std::shared_ptr<TSAudio>& audio, const QSet<QString>& feedAudioURLStrings) const
{
    // The user is asked about every candidate, also one that is not an audio item.
    const auto user = TSCurrentUser::current();
    const bool allowed = user ? user->shouldShowItem(audio, *this) : true;
    if (!audio || !allowed)
        return false;
    const QString address = audio->audioURLString();
    return !address.isEmpty() && !feedAudioURLStrings.contains(address);
}

std::vector<std::shared_ptr<TSAudio>> TSFeed::audioItemsDedupedByAudioURLString() const
{
    std::vector<std::shared_ptr<TSAudio>> result;
    QSet<QString> addresses;
    // A candidate that is no audio item becomes null in the cast and is refused by
    // shouldIncludeAudioItem. The address is recorded at once, so a later candidate with the same
    // one loses to the first.
    const auto consider = [&](const std::shared_ptr<TSItem>& candidate) {
        const auto audio = std::dynamic_pointer_cast<TSAudio>(candidate);
        if (!shouldIncludeAudioItem(audio, addresses))
            return;
        addresses.insert(audio->audioURLString());
        result.push_back(audio);
    };
    for (const auto& item : items()) {
        if (!item)
            continue;
        // The order decides which copy of an address wins: the item itself, then its inline items,
        // then the members of a franchise. Inline items of the members are not visited.
        consider(item);
        for (const auto& inlineItem : item->inlineItems())
            consider(inlineItem);
        if (const auto franchise = std::dynamic_pointer_cast<TSFranchise>(item))
            for (const auto& member : franchise->items())
                consider(member);
    }
    return result;
}

// Never returns null: without a sidebar the caller gets a new empty list. A group is shown if it
// has a valid render hint and at least one section to display.
std::shared_ptr<TSSectionGroupList> TSFeed::sidebarFSSSectionGroupList() const
{
    auto filtered = std::make_shared<TSSectionGroupList>();
    if (!sidebarSectionGroupList_)
        return filtered;
    std::vector<std::shared_ptr<TSSectionGroup>> shown;
    const auto& groups = sidebarSectionGroupList_->groups();
    for (const auto& group : groups) {
        if (group->sidebarRenderHint().isValid() && !group->sectionsToDisplay().empty())
            shown.push_back(group);
        else
            TS_LOG_VERBOSE(platform::format(
                QStringLiteral("Filtered out section group with title %@"), group->displayName()));
    }
    // Equal sizes mean that nothing was filtered out, so the sidebar's own list is returned and no
    // group needs its parent set.
    if (shown.size() == groups.size())
        return sidebarSectionGroupList_;
    // The filtered list is a view for the title buttons: the groups stay the sidebar's own.
    filtered->addGroups(shown);
    // Comes after addGroups, so that the sidebar's list is the parent the groups end up with, and
    // not the temporary one.
    for (const auto& group : shown)
        group->setParentList(sidebarSectionGroupList_);
    return filtered;
}

// The preference is tested before the cache, so a profile made earlier is withheld while magazines
// are hidden and returned again afterwards.
std::shared_ptr<TSProfile> TSFeed::profile() const
{
    if (TSPreferences::sharedInstance()->shouldHideMagazines())
        return nullptr;
    if (profile_)
        return profile_;
    if (!sidebarSectionGroupList_)
        return nullptr;
    // The first group with the matching hint wins. A search without result is not cached, so a
    // later call looks again.
    for (const auto& group : sidebarSectionGroupList_->groups()) {
        if (group->pageboxRenderHint()[QStringLiteral("type")].toString() != QStringLiteral("pageboxProfile"))
            continue;
        auto profile = std::make_shared<TSProfile>();
        profile->setSectionGroup(group);
        profile_ = profile;
        return profile;
    }
    return nullptr;
}

// No value means that no group has a topics hint, while an empty vector means that the group
// exists but has no sections yet.
std::optional<std::vector<std::shared_ptr<TSSection>>> TSFeed::topicSections() const
{
    if (sidebarSectionGroupList_)
        for (const auto& group : sidebarSectionGroupList_->groups())
            if (group->topicsRenderHint().isValid())
                return group->sections();
    return std::nullopt;
}

// The first group with a valid hint wins, and null stands for no sidebar as well as for no such
// group.
std::shared_ptr<TSSectionGroup> TSFeed::suggestedFollowsPageBoxGroup() const
{
    if (sidebarSectionGroupList_)
        for (const auto& group : sidebarSectionGroupList_->groups())
            if (group->suggestedFollowsRenderHint().isValid())
                return group;
    return nullptr;
}
