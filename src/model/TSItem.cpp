/*
 * Reads an item from a feed dictionary, writes it back to one, and keeps its links to other items
 * and its social state. Reading files the dictionary's values by key in one walk (ItemReader),
 * then fills the fields in an order that matters, since later values correct what earlier steps
 * derived. The list of referring items is the source from which updateSocialCache() sorts likes,
 * comments and shares, while the counts are kept beside it. Seldom used fields live in parts made
 * on demand. Notices are held back while an item is first being built.
 */
#include "model/TSItem.h"

#include "foundation/CollectionUtility.h"
#include "foundation/DataUtility.h"
#include "foundation/DictionaryUtility.h"
#include "foundation/FoundationFunctions.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSItemFactory.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionLink.h"
#include "model/TSUserAccount.h"
#include "platform/base/Format.h"
#include "platform/base/KeyTable.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>

#include <typeinfo>

namespace {

using platform::Value;

// Keys read from parsed dictionaries are lasting keys, which those dictionaries hold by the same
// text, so they are found by address.
const QString kOid = platform::LastingKeys::key("$oid");
const QString kItemType = platform::LastingKeys::key("type");
const QString kLocationName = platform::LastingKeys::key("name");
const QString kLocationLatitude = platform::LastingKeys::key("lat");
const QString kLocationLongitude = platform::LastingKeys::key("lon");
const QString kReasonText = platform::LastingKeys::key("text");
const QString kReasonSectionLinks = platform::LastingKeys::key("sectionLinks");

// The keys of an item's dictionary form, read and written from one table. Items are read by the
// thousand on the feed-parsing queue, so the reader walks an item dictionary once and files each
// value it knows by key, instead of hashing some seventy key names per item; the typed reads below
// keep the dictionary helpers' rules and leave the rare values of an unexpected kind (and their
// warnings) to those helpers.
enum ItemKey : int {
    KeyId,
    KeyMongoId,
    KeyHashCode,
    KeyRemoteServiceItemID,
    KeyService,
    KeyContentService,
    KeyNextPageKey,
    KeySourceURL,
    KeyHostDisplayName,
    KeySourceMagazineURL,
    KeyFeedTitle,
    KeyMagnetData,
    KeyArticle,
    KeyPartnerID,
    KeyMagazineTarget,
    KeySponsored,
    KeySponsoredCampaign,
    KeyClickValue,
    KeyImpressionValue,
    KeyClickTrackingUrls,
    KeyImpressionTrackingUrls,
    KeyDateCreated,
    KeyExpiresDate,
    KeyLocation,
    KeySectionLinks,
    KeyAdditionalUsage,
    KeyReferredByItems,
    KeyVia,
    KeyOriginal,
    KeyOriginalFlip,
    KeyInlineItems,
    KeyCrossPosts,
    KeyCanLike,
    KeyCanUnlike,
    KeyCanReply,
    KeyCanRead,
    KeyCanReadURL,
    KeyCanUnread,
    KeyCanShare,
    KeyCanShareLink,
    KeyCanDelete,
    KeyCanFetchCommentary,
    KeyIsRead,
    KeyNotifications,
    KeyIsLiked,
    KeyIsStarred,
    KeySocialActivityExpiresDate,
    KeyTessarySocialId,
    KeyLikeCount,
    KeyCommentCount,
    KeySharedwithCount,
    KeyShareCount,
    KeyGenericCount,
    KeyDisablePreviewReadLater,
    KeyHideOnCover,
    KeyAllowFullscreenImage,
    KeyWantsFullPage,
    KeyProminence,
    KeyFullscreenWebPreview,
    KeyHideTimelineDate,
    KeyDisableFullBleed,
    KeyAdvertiseReferer,
    KeyHideLayoutAuthor,
    KeyLicense,
    KeyReason,
    KeyVisibilityDisplayName,
    KeyAlgorithm,
    KeyEcommerceCheckoutURL,
    KeyItemPrice,
    KeyFromSectionIdentifier,
    KeyTopStoryText,
    KeyArticleCategory,
    KeyMeteringEnabled,
    KeyCached,
    // Must stay last: it is the number of item keys, it sizes the reader's slots, and the author's
    // keys are numbered from it on.
    KeyCount
};

// One row for each enumerator above. A new key needs its enumerator, its row, a read in
// tryUpdateFindingOwnKeys() and a write in dictionaryValueIncludingAllReferredByItems(), or it is
// lost when an item is written and read back.
constexpr platform::KeyRow<ItemKey> kItemKeyRows[] = {
    { KeyId, "id" },
    { KeyMongoId, "_id" },
    { KeyHashCode, "hashCode" },
    { KeyRemoteServiceItemID, "remoteServiceItemID" },
    { KeyService, "service" },
    { KeyContentService, "contentService" },
    { KeyNextPageKey, "nextPageKey" },
    { KeySourceURL, "sourceURL" },
    { KeyHostDisplayName, "hostDisplayName" },
    { KeySourceMagazineURL, "sourceMagazineURL" },
    { KeyFeedTitle, "feedTitle" },
    { KeyMagnetData, "magnetData" },
    { KeyArticle, "article" },
    { KeyPartnerID, "partnerID" },
    { KeyMagazineTarget, "magazineTarget" },
    { KeySponsored, "sponsored" },
    { KeySponsoredCampaign, "sponsoredCampaign" },
    { KeyClickValue, "clickValue" },
    { KeyImpressionValue, "impressionValue" },
    { KeyClickTrackingUrls, "clickTrackingUrls" },
    { KeyImpressionTrackingUrls, "impressionTrackingUrls" },
    { KeyDateCreated, "dateCreated" },
    { KeyExpiresDate, "expiresDate" },
    { KeyLocation, "location" },
    { KeySectionLinks, "sectionLinks" },
    { KeyAdditionalUsage, "additionalUsage" },
    { KeyReferredByItems, "referredByItems" },
    { KeyVia, "via" },
    { KeyOriginal, "original" },
    { KeyOriginalFlip, "originalFlip" },
    { KeyInlineItems, "inlineItems" },
    { KeyCrossPosts, "crossPosts" },
    { KeyCanLike, "canLike" },
    { KeyCanUnlike, "canUnlike" },
    { KeyCanReply, "canReply" },
    { KeyCanRead, "canRead" },
    { KeyCanReadURL, "canReadURL" },
    { KeyCanUnread, "canUnread" },
    { KeyCanShare, "canShare" },
    { KeyCanShareLink, "canShareLink" },
    { KeyCanDelete, "canDelete" },
    { KeyCanFetchCommentary, "canFetchCommentary" },
    { KeyIsRead, "isRead" },
    { KeyNotifications, "notifications" },
    { KeyIsLiked, "isLiked" },
    { KeyIsStarred, "isStarred" },
    { KeySocialActivityExpiresDate, "socialActivityExpiresDate" },
    { KeyTessarySocialId, "tessarySocialId" },
    { KeyLikeCount, "likeCount" },
    { KeyCommentCount, "commentCount" },
    { KeySharedwithCount, "sharedwithCount" },
    { KeyShareCount, "shareCount" },
    { KeyGenericCount, "genericCount" },
    { KeyDisablePreviewReadLater, "disablePreviewReadLater" },
    { KeyHideOnCover, "hideOnCover" },
    { KeyAllowFullscreenImage, "allowFullscreenImage" },
    { KeyWantsFullPage, "wantsFullPage" },
    { KeyProminence, "prominence" },
    { KeyFullscreenWebPreview, "fullscreenWebPreview" },
    { KeyHideTimelineDate, "hideTimelineDate" },
    { KeyDisableFullBleed, "disableFullBleed" },
    { KeyAdvertiseReferer, "advertiseReferer" },
    { KeyHideLayoutAuthor, "hideLayoutAuthor" },
    { KeyLicense, "license" },
    { KeyReason, "reason" },
    { KeyVisibilityDisplayName, "visibilityDisplayName" },
    { KeyAlgorithm, "algorithm" },
    { KeyEcommerceCheckoutURL, "ecommerceCheckoutURL" },
    { KeyItemPrice, "itemPrice" },
    { KeyFromSectionIdentifier, "fromSectionIdentifier" },
    { KeyTopStoryText, "topStoryText" },
    { KeyArticleCategory, "articleCategory" },
    { KeyMeteringEnabled, "meteringEnabled" },
    { KeyCached, "cached" },
};
// Checks the rows against KeyCount when the program is built, so a mismatch does not wait for a
// wrong slot at run time.
static_assert(platform::isKeyTable(kItemKeyRows, KeyCount));

// Built at the first call and kept for the whole run, so the references key() hands out stay good.
const platform::KeyTable<ItemKey, KeyCount>& itemKeys()
{
    static const platform::KeyTable<ItemKey, KeyCount> table(kItemKeyRows);
    return table;
}

// The text of a key, for the writer.
const QString& key(ItemKey k)
{
    return itemKeys().name(k);
}

// The web-address pattern shared by title cleaning and text linking.
const platform::RegularExpression& addressExpression()
{
    // The match must end in a slash, a bracketed word or a unit that is no punctuation, so a full
    // stop or comma right after an address stays outside it.
    static const platform::RegularExpression expression(QStringLiteral(
        "(?i)((http[s]?://"
        "?|www[.])[^\\s()<>\\p{Ideographic}]+(?:\\([\\w\\d]+\\)|([^[:punct:]\\s\\p{Ideographic}]|/)))"));
    return expression;
}

// The number is taken as seconds since 1970. Text, a missing value and JSON null give no date,
// which lets the reader tell "no date" from the date 0.
std::optional<platform::Date> dateFromNumber(const Value& value)
{
    if (!value.isNumber())
        return std::nullopt;
    return platform::Date::fromTimeIntervalSince1970(value.toDouble());
}

// The dictionary forms of the items, in order and without nulls; includeAll is handed down, so
// nested items follow the same choice as the outer one.
Value itemsArray(const std::vector<std::shared_ptr<TSItem>>& items, bool includeAll)
{
    Value::Array array;
    array.reserve(items.size());
    for (const auto& item : items)
        if (item)
            array.append(item->dictionaryValueIncludingAllReferredByItems(includeAll).build());
    return std::move(array).build();
}

// For notices: the array holds the item objects themselves and not their dictionary forms.
Value objectsArray(const std::vector<std::shared_ptr<TSItem>>& items)
{
    Value::Array array;
    array.reserve(items.size());
    for (const auto& item : items)
        array.append(Value(std::static_pointer_cast<platform::Object>(item)));
    return std::move(array).build();
}

// Looks for the very same object or an equal one; a null candidate matches nothing.
bool containsEqual(const std::vector<std::shared_ptr<TSItem>>& items, const TSItem& item)
{
    for (const auto& candidate : items)
        if (candidate.get() == &item || (candidate && candidate->isEqual(item)))
            return true;
    return false;
}

// Keeps the order of the array and the first of several equal dictionaries, so a link sent twice
// yields one link. Elements that are not dictionaries are skipped, and anything but an array gives
// an empty list.
std::vector<std::shared_ptr<TSSectionLink>> buildLinks(const Value& dictionaries)
{
    std::vector<std::shared_ptr<TSSectionLink>> links;
    if (!dictionaries.isArray())
        return links;
    std::vector<Value> seen;
    for (const Value& dictionary : dictionaries.elements()) {
        if (!dictionary.isDictionary())
            continue;
        if (std::find(seen.begin(), seen.end(), dictionary) != seen.end())
            continue;
        seen.push_back(dictionary);
        links.push_back(TSModelObject::createWithDictionary<TSSectionLink>(dictionary));
    }
    return links;
}

} // namespace

TSItem::TSItem() = default;

std::shared_ptr<TSItem> TSItem::self() const
{
    // Null for an item that no shared pointer owns (never the case for items made as documented).
    return std::const_pointer_cast<TSItem>(std::static_pointer_cast<const TSItem>(weak_from_this().lock()));
}
TSItem::~TSItem() = default;

// --- Building and the dictionary forms ----------------------------------------------------------

void TSItem::initWithDictionary(const Value& dictionary)
{
    // While the flag is up, postIfBuilt() posts nothing, so likes and counts met in the first
    // reading are not announced as changes. The item must already be owned by a shared pointer,
    // since reading sets back references through self().
    duringInit_ = true;
    updateWithDictionary(dictionary);
    duringInit_ = false;
}

void TSItem::initWithDictionaryOfItsClass(const Value& dictionary)
{
    // Spares the lookup of the class for a dictionary whose class the caller has settled. The flag
    // goes down again afterwards, so later updates are checked.
    classMatched_ = true;
    initWithDictionary(dictionary);
    classMatched_ = false;
}

void TSItem::updateWithDictionary(const Value& dictionary)
{
    // The answer is dropped: a refused update looks the same to the caller as one that was done.
    tryUpdateFromDictionary(dictionary);
}

// Makes the same two tests as the update itself without reading the values. With hash code 7 held,
// a dictionary with 7 is refused, while one with 8, or with none (which reads as 0), goes on to
// the class test.
bool TSItem::shouldUpdateFromDictionary(const Value& dictionary) const
{
    const std::uint32_t hashCode = unsignedIntegerForKey(dictionary, key(KeyHashCode));
    if (hashCode != 0 && hashCode == remoteHashCode_)
        return false;
    const auto itemClass = TSItemFactory::itemClassForFeedDictionary(dictionary);
    return itemClass && itemClass->isInstance && itemClass->isInstance(*this);
}

// Elements that yield no item are left out, so the result can be shorter than the array and its
// places need not match.
std::vector<std::shared_ptr<TSItem>> TSItem::itemsFromArray(const Value& array) const
{
    std::vector<std::shared_ptr<TSItem>> items;
    if (!array.isArray())
        return items;
    items.reserve(array.size());
    for (const Value& element : array.elements())
        if (auto item = nestedItemFromDictionary(element))
            items.push_back(std::move(item));
    return items;
}

std::shared_ptr<TSItem> TSItem::nestedItemFromDictionary(const Value& dictionary)
{
    if (!dictionary.isValid() || dictionary.isNull())
        return nullptr;
    return TSItemFactory::itemFromFeedDictionary(dictionary, false);
}

namespace {

// A bool counts as a number and the other way round, so a flag sent as 0 or 1 reads like false or
// true.
bool isNumberLike(const Value& value)
{
    return value.isNumber() || value.isBool();
}

// Which item key a dictionary key is, remembered per thread by the address of its text. JSON
// reading gives every dictionary of a feed the same QString for the same key, so after the first
// item each key is found by its address, without hashing or comparing its text. A slot holds a
// reference to the text, so the address cannot be reused for another text while it is remembered;
// texts the QString does not own (literals, raw data) are looked up in the table each time.
//
// The lasting keys lie side by side, two bytes a unit, so neighbouring keys often share their upper
// address bits: the slots are probed in turn rather than one slot per address, so that two keys of
// every item can never keep pushing each other out.
// The item reader files the author's values too, which the author then takes as found.
constexpr int kFirstAuthorKey = KeyCount;
constexpr std::size_t kAuthorKeyCount
    = std::tuple_size_v<std::remove_cvref_t<decltype(TSAuthor::foundValueKeys())>>;
// authorValues() names its nine values by hand, so another author key has to be added there too.
static_assert(kAuthorKeyCount == 9, "authorValues() hands over nine values");

class ItemKeyMemo {
public:
    ItemKeyMemo()
    {
        // One number per key: an author's key that were an item key too would reach only the item.
        for ([[maybe_unused]] const QString& key : TSAuthor::foundValueKeys())
            Q_ASSERT_X(!itemKeys().find(key), "ItemKeyMemo", "an author key is an item key");
    }

    // One memo for each thread, so finding a key takes no lock.
    static ItemKeyMemo& forThisThread()
    {
        thread_local ItemKeyMemo memo;
        return memo;
    }

    // The item key's number, kFirstAuthorKey and on for the author's keys (in the order of
    // TSAuthor::foundValueKeys()), or -1 for a key that is neither. (A plain number: this runs for
    // every key of every item.)
    int find(const QString& name)
    {
        // Literals and raw data own no allocation and hold no reference, so their address may be
        // reused for another text, unless the text is one of the lasting keys, which never go away.
        if (name.capacity() == 0 && !platform::LastingKeys::holds(name))
            return numberOf(name);
        const auto address = reinterpret_cast<std::uintptr_t>(name.constData());
        // The texts are two bytes a unit, so the lowest address bit says nothing and is shifted
        // out. The multiplication spreads the rest, and the top ten bits of the product give a
        // slot from 0 to 1023.
        std::size_t i = ((address >> 1) * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits);
        // Probes slot after slot and wraps from 1023 to 0. The search ends because the slots are
        // never more than half full, so an empty one is always met.
        for (;; i = (i + 1) & (kSlots - 1)) {
            const Slot& slot = slots_[i];
            if (slot.text.constData() == name.constData() && slot.text.size() == name.size())
                return slot.key;
            if (slot.text.isNull())
                break;
        }
        // A new text. Odd input (identifiers used as keys) would fill the slots: past half full they
        // are all forgotten and refilled by the keys in use.
        if (used_ >= kSlots / 2) {
            for (Slot& stale : slots_)
                stale = Slot();
            used_ = 0;
            // The probe had moved on among the old keys. In the emptied table the key must go to
            // its first slot, or a later search would stop at an empty slot before reaching it.
            i = ((address >> 1) * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits);
        }
        Slot& slot = slots_[i];
        slot.text = name;
        // The answer -1 is remembered too, so a key that nobody reads costs one full lookup and
        // after that is found by address.
        slot.key = numberOf(name);
        ++used_;
        return slot.key;
    }

private:
    static constexpr int kSlotBits = 10;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    struct Slot {
        QString text;
        int key = -1;
    };
    // Looks up by text: the item's table first, then the author's keys, whose third one, for
    // instance, gets KeyCount + 2.
    static int numberOf(const QString& name)
    {
        if (const auto found = itemKeys().find(name))
            return static_cast<int>(*found);
        const auto& authorKeys = TSAuthor::foundValueKeys();
        for (std::size_t i = 0; i < authorKeys.size(); ++i)
            if (authorKeys[i] == name)
                return kFirstAuthorKey + static_cast<int>(i);
        return -1;
    }

    std::array<Slot, kSlots> slots_;
    std::size_t used_ = 0;
};

// Holds pointers into the dictionary and copies no value, so it must not outlive the dictionary.
// An empty slot means the key is absent; a JSON null fills its slot, and the typed readings below
// decide what that means for their kind.
class ItemReader {
public:
    // The values of the item's and the author's keys are filed here; a subclass's own keys (few,
    // compared only with the keys that are neither) go to ownValues.
    ItemReader(
        const Value& dictionary, std::span<const QString* const> ownKeys, std::span<const Value*> ownValues)
        : dictionary_(dictionary)
    {
        Q_ASSERT(ownKeys.size() == ownValues.size());
        ItemKeyMemo& keys = ItemKeyMemo::forThisThread();
        const auto& entries = dictionary.entries();
        // The pairs are bound by reference because the slots keep the addresses of the values; a
        // copied pair would be gone after its turn.
        for (const auto& [name, value] : entries) {
            if (const int found = keys.find(name); found >= 0)
                slots_[static_cast<std::size_t>(found)] = &value;
            else if (!ownKeys.empty())
                fileOwnValue(name, value, ownKeys, ownValues);
        }
    }

    const Value& dictionary() const { return dictionary_; }
    const QString& name(ItemKey k) const { return key(k); }
    const Value* raw(ItemKey key) const { return slots_[key]; }
    // True for a JSON null too; object() is the reading that takes null as absent.
    bool has(ItemKey key) const { return raw(key) != nullptr; }

    // safeObjectForKey: JSON null reads as absent.
    Value object(ItemKey key) const
    {
        const Value* value = raw(key);
        return value && !value->isNull() ? *value : Value();
    }
    // A string as it came; other kinds read as nil.
    QString objectString(ItemKey key) const
    {
        const Value* value = raw(key);
        return value && value->isString() ? value->toString() : QString();
    }
    // safeObjectForKey with a kind (the helper warns about another kind).
    Value typed(ItemKey key, Value::Type kind) const
    {
        const Value* value = raw(key);
        if (!value || value->isNull())
            return Value();
        if (value->type() == kind)
            return *value;
        return safeObjectForKey(dictionary_, name(key), kind);
    }
    // typed() without a copy when the value is of the kind; holder keeps any other answer.
    const Value& typedRef(ItemKey key, Value::Type kind, Value& holder) const
    {
        // The answer refers either into the dictionary or to the holder, so with a shared holder
        // it must be used up before the next call.
        if (const Value* value = raw(key); value && value->type() == kind)
            return *value;
        holder = typed(key, kind);
        return holder;
    }
    QString typedString(ItemKey key) const { return typed(key, Value::Type::String).toString(); }
    // The same into a field: a key the dictionary does not have leaves an empty field as it is, at no
    // cost (most items carry a few dozen of the keys, nested likes and status updates a handful).
    void readString(ItemKey key, QString& field) const
    {
        // A key that has gone from the dictionary clears a field filled earlier: with "abc" held
        // and no value, string() answers null and the field becomes null.
        if (raw(key) || !field.isNull())
            field = string(key);
    }
    void readObjectString(ItemKey key, QString& field) const
    {
        if (raw(key) || !field.isNull())
            field = objectString(key);
    }
    void readTypedString(ItemKey key, QString& field) const
    {
        if (raw(key) || !field.isNull())
            field = typedString(key);
    }
    // stringForKey.
    QString string(ItemKey key) const
    {
        // Numbers are accepted as text, so an identifier sent as a number still fills its field.
        // objectString() takes strings and nothing else.
        const Value* value = raw(key);
        if (!value)
            return QString();
        if (value->isString())
            return value->toString();
        return isNumberLike(*value) ? value->numberString() : QString();
    }
    // boolForKey.
    bool flag(ItemKey key) const
    {
        const Value* value = raw(key);
        if (!value)
            return false;
        if (isNumberLike(*value))
            return value->toBool();
        return boolForKey(dictionary_, name(key));
    }
    // boolForKey with a default.
    bool flag(ItemKey key, bool defaultValue) const
    {
        // Unlike the reading without a default, this one asks no helper about other kinds: a text
        // where a flag belongs gives the default.
        const Value* value = raw(key);
        return value && isNumberLike(*value) ? value->toBool() : defaultValue;
    }
    std::uint32_t unsignedInteger(ItemKey key) const
    {
        // Absent, null and values of another kind read as 0; a caller that must tell a missing
        // count from a zero one asks has() first.
        const Value* value = raw(key);
        return value && isNumberLike(*value) ? value->toUInt32() : 0;
    }
    double number(ItemKey key, double defaultValue) const
    {
        const Value* value = raw(key);
        return value && isNumberLike(*value) ? value->toDouble() : defaultValue;
    }
    TSAuthor::FoundValues authorValues() const
    {
        // The order is that of TSAuthor::foundValueKeys(), which also gave the slots their
        // numbers.
        const auto author = [&](std::size_t i) { return slots_[kFirstAuthorKey + i]; };
        return { author(0), author(1), author(2), author(3), author(4), author(5), author(6), author(7),
            author(8) };
    }

private:
    static void fileOwnValue(const QString& name, const Value& value, std::span<const QString* const> ownKeys,
        std::span<const Value*> ownValues)
    {
        // First by address, which settles most keys without comparing text. In both passes the
        // first value found for a key stays, so a second entry with the same text does not replace
        // it.
        for (std::size_t i = 0; i < ownKeys.size(); ++i)
            if (ownKeys[i]->constData() == name.constData() && ownKeys[i]->size() == name.size()) {
                if (!ownValues[i])
                    ownValues[i] = &value;
                return;
            }
        // Lasting keys at different addresses are different texts; other keys are compared.
        if (platform::LastingKeys::holds(name))
            return;
        for (std::size_t i = 0; i < ownKeys.size(); ++i)
            if (*ownKeys[i] == name) {
                if (!ownValues[i])
                    ownValues[i] = &value;
                return;
            }
    }

    const Value& dictionary_;
    // The braces set every slot to null, which is what marks a key as absent.
    std::array<const Value*, KeyCount + kAuthorKeyCount> slots_ {};
};

} // namespace

namespace {
// These overloads say which value of each type counts as nothing for assignRare(); a rare field of
// a new type needs its own.
bool isUnset(const QString& value)
{
    return value.isNull();
}
bool isUnset(const Value& value)
{
    return !value.isValid();
}
bool isUnset(const std::vector<std::shared_ptr<TSItem>>& value)
{
    return value.empty();
}
bool isUnset(const std::optional<platform::Date>& value)
{
    return !value;
}
} // namespace

// Stores a seldom used field without making the rare part for nothing. If the part exists, the
// value is written even when empty, so an update can clear an old one; if it does not, an empty
// value is dropped and the item stays small.
template <typename T> void TSItem::assignRare(T Rare::*field, T value)
{
    if (rare_)
        (*rare_).*field = std::move(value);
    else if (!isUnset(value))
        rare().*field = std::move(value);
}

bool TSItem::tryUpdateFromDictionary(const Value& dictionary)
{
    // No keys of a subclass are looked for here; a subclass that has some calls the function below
    // with its own list.
    OwnKeys none;
    return tryUpdateFindingOwnKeys(dictionary, none);
}

// Fills the item and returns true, or returns false with the fields untouched when the hash code
// is the one already held or the dictionary belongs to another class. The values put into own
// point into the dictionary and last as long as it does; they are filed before the tests, so a
// caller should look at them after a true answer.
bool TSItem::tryUpdateFindingOwnKeys(const Value& dictionary, OwnKeys& own)
{
    const ItemReader in(dictionary, own.keys, own.values);
    const std::uint32_t hashCode = in.unsignedInteger(KeyHashCode);
    if (hashCode != 0 && hashCode == remoteHashCode_)
        return false;
    // Skipped when initWithDictionaryOfItsClass() vouches for the class. Otherwise a dictionary of
    // another kind of item is refused before any field changes.
    if (!classMatched_) {
        const auto itemClass = TSItemFactory::itemClassForFeedDictionary(dictionary);
        if (!itemClass || !itemClass->isInstance || !itemClass->isInstance(*this))
            return false;
    }
    // The writer sets this mark in its own output. It tells a form written here from one sent by
    // the server, which matters for the date below and is passed on to the subclass.
    const bool cached = in.flag(KeyCached, false);
    own.cached = cached;

    in.readString(KeyId, remoteID_);
    // The plain "id" wins. Without it the "$oid" inside "_id" serves, so { "_id": { "$oid": "5f" }
    // } gives the remote ID "5f".
    if (remoteID_.isEmpty()) {
        const QString oid = stringForKey(in.object(KeyMongoId), kOid);
        if (!oid.isNull())
            remoteID_ = oid;
    }
    // Stored even when it is 0, so an item read without a hash code is not held back by the first
    // test at its next update.
    remoteHashCode_ = hashCode;
    // This test recurs for the rare fields. With neither a value nor a rare part there is nothing
    // to store or clear; once the part exists, a missing key must still clear what an earlier
    // reading left there.
    if (in.has(KeyRemoteServiceItemID) || rare_)
        assignRare(&Rare::serviceRemoteID, in.string(KeyRemoteServiceItemID));
    // Here a string is required, so a service sent as a number reads as none, unlike the
    // identifiers read with readString().
    in.readObjectString(KeyService, serviceName_);
    in.readObjectString(KeyContentService, contentServiceName_);
    if (in.has(KeyNextPageKey) || rare_)
        assignRare(&Rare::nextPageKey, in.objectString(KeyNextPageKey));
    in.readObjectString(KeySourceURL, sourceURLString_);
    in.readObjectString(KeyHostDisplayName, hostDisplayName_);
    in.readObjectString(KeySourceMagazineURL, sourceMagazineURLString_);
    in.readString(KeyFeedTitle, feedTitle_);
    if (in.has(KeyMagnetData) || rare_)
        assignRare(&Rare::magnetData, in.object(KeyMagnetData));
    if (in.has(KeyArticle) || rare_)
        assignRare(&Rare::article, in.object(KeyArticle));
    in.readObjectString(KeyPartnerID, partnerID_);
    if (in.has(KeyMagazineTarget) || rare_)
        assignRare(&Rare::magazineTarget, in.objectString(KeyMagazineTarget));
    sponsored_ = in.flag(KeySponsored);
    if (in.has(KeySponsoredCampaign) || rare_)
        assignRare(&Rare::sponsoredCampaign, in.string(KeySponsoredCampaign));
    if (in.has(KeyClickValue) || rare_)
        assignRare(&Rare::clickValue, in.string(KeyClickValue));
    if (in.has(KeyImpressionValue) || rare_)
        assignRare(&Rare::impressionValue, in.string(KeyImpressionValue));
    if (in.has(KeyClickTrackingUrls) || rare_)
        assignRare(&Rare::clickTrackingURLStrings, in.typed(KeyClickTrackingUrls, Value::Type::Array));
    if (in.has(KeyImpressionTrackingUrls) || rare_)
        assignRare(
            &Rare::impressionTrackingURLStrings, in.typed(KeyImpressionTrackingUrls, Value::Type::Array));

    // Without a number the date held before stays. A written form with 0 is passed over too, while
    // a 0 that comes from the server is taken as the first second of 1970.
    if (auto date = dateFromNumber(in.object(KeyDateCreated))) {
        // The written form stands for "no date" with 0.
        if (!(cached && date->timeIntervalSince1970() == 0))
            postedDate_ = date;
    }
    // An item sent without an expiry date gets one counted from this reading, so reading it again
    // moves the date on.
    if (auto date = dateFromNumber(in.object(KeyExpiresDate)))
        expiresDate_ = date;
    else
        expiresDate_
            = platform::Date::nowCoarse().addingTimeInterval(TSPreferences::defaultItemExpireInterval());

    // The author's keys lie side by side with the item's own in the same dictionary. setAuthor()
    // keeps the present author object when the new one is equal to it.
    setAuthor(TSAuthor::authorFromFoundValues(dictionary, in.authorValues()));

    // A missing or empty location leaves the old one in place; it does not clear it.
    if (const Value* location = in.raw(KeyLocation);
        location && location->isDictionary() && !location->isEmpty()) {
        locationName_ = stringForKey(*location, kLocationName);
        locationLatitude_ = static_cast<float>(doubleForKey(*location, kLocationLatitude));
        locationLongitude_ = static_cast<float>(doubleForKey(*location, kLocationLongitude));
    }

    Value holder;
    // The setter throws away the links already built, so it is called when there is something to
    // store or to clear.
    if (in.has(KeySectionLinks) || sectionLinkDictionaries_.isValid())
        setSectionLinkDictionaries(in.typedRef(KeySectionLinks, Value::Type::Array, holder));

    // An exception among the rare fields: a missing key keeps the old usage, and a value that is
    // no dictionary clears it.
    if (const Value* usage = in.raw(KeyAdditionalUsage))
        assignRare(&Rare::additionalUsage, usage->isDictionary() ? *usage : Value());

    // Read just while the list is empty. An update would otherwise append the same likes and
    // comments again, since addReferredByItems() does not test for duplicates.
    if (referredByItems_.empty() && in.has(KeyReferredByItems)) {
        const auto items = itemsFromArray(in.typedRef(KeyReferredByItems, Value::Type::Array, holder));
        if (!items.empty())
            addReferredByItems(items);
    }

    // Only a status update may stand as via, original or original flip; an item of another kind is
    // dropped and counts as none.
    const auto statusUpdate = [&](ItemKey key) -> std::shared_ptr<TSItem> {
        auto item = nestedItemFromDictionary(in.object(key));
        return item && item->itemKind() == TSItemKind::StatusUpdate ? item : nullptr;
    };
    const Nesting& nested = nestingOrEmpty();
    // A missing key gives a null item, so a link held from an earlier reading is cleared.
    if (in.has(KeyVia) || nested.via)
        setViaItem(statusUpdate(KeyVia));
    if (in.has(KeyOriginal) || nested.original)
        setOriginalItem(statusUpdate(KeyOriginal));
    if (in.has(KeyOriginalFlip) || nested.originalFlip)
        setOriginalFlipItem(statusUpdate(KeyOriginalFlip));
    if (in.has(KeyInlineItems) || rare_)
        assignRare(&Rare::inlineItems, itemsFromArray(in.typed(KeyInlineItems, Value::Type::Array)));
    if (in.has(KeyCrossPosts) || rare_)
        assignRare(&Rare::crossPosts, itemsFromArray(in.typed(KeyCrossPosts, Value::Type::Array)));

    // The writer leaves out most flags that equal these defaults. A default changed here must
    // change there as well, or forms already written would read back differently.
    canLike_ = in.flag(KeyCanLike, true);
    canUnlike_ = in.flag(KeyCanUnlike, true);
    canReply_ = in.flag(KeyCanReply, true);
    canMarkAsRead_ = in.flag(KeyCanRead, false);
    canMarkURLAsRead_ = in.flag(KeyCanReadURL, false);
    // Takes "canRead" as its default and so must come after it: with "canRead" true and no
    // "canUnread", both end up true.
    canMarkAsUnread_ = in.flag(KeyCanUnread, canMarkAsRead_);
    canShare_ = in.flag(KeyCanShare, true);
    // The default comes from the item itself and can differ between classes.
    canShareLink_ = in.flag(KeyCanShareLink, defaultCanShareLink());
    canDelete_ = in.flag(KeyCanDelete, false);
    canFetchCommentary_ = in.flag(KeyCanFetchCommentary, true);
    // Stored directly: reading is not a change the user made.
    isRead_ = in.flag(KeyIsRead, false);

    // Notifications are replaced as a whole at each reading, unlike the referring items.
    if (rare_)
        rare_->notifications.clear();
    if (const Value* notifications = in.raw(KeyNotifications); notifications && notifications->isArray()) {
        for (const Value& element : notifications->elements())
            if (auto item = TSItemFactory::itemFromFeedDictionary(element, true))
                rare().notifications.push_back(std::move(item));
    }

    // A star counts as a like. This stands after the referring items, because isLikedByUser()
    // looks among the likes found there, and before the counts, because adding the like raises the
    // like count by one and the count from the dictionary then replaces it.
    if (in.flag(KeyIsLiked, false) || in.flag(KeyIsStarred, false)) {
        const auto user = TSCurrentUser::current();
        if (!isLikedByUser(user))
            addLikeItemWithUser(user);
    }

    if (auto date = dateFromNumber(in.object(KeySocialActivityExpiresDate)))
        assignRare(&Rare::socialActivityExpiresDate, date);
    if (in.has(KeyTessarySocialId) || rare_)
        assignRare(&Rare::tessarySocialID, in.string(KeyTessarySocialId));
    // A missing count leaves the one held, and a sent 0 resets it. Outside the first building the
    // setters post a notice for each count that changes.
    if (in.has(KeyLikeCount))
        setLikeCount(in.unsignedInteger(KeyLikeCount));
    if (in.has(KeyCommentCount))
        setCommentCount(in.unsignedInteger(KeyCommentCount));
    if (in.has(KeySharedwithCount))
        originallySharedWithCount_ = in.unsignedInteger(KeySharedwithCount);
    if (in.has(KeyShareCount))
        setShareCount(in.unsignedInteger(KeyShareCount));
    if (in.has(KeyGenericCount))
        setGenericCount(in.unsignedInteger(KeyGenericCount));

    disablePreviewReadLater_ = in.flag(KeyDisablePreviewReadLater);
    hideOnCover_ = in.flag(KeyHideOnCover);
    allowFullscreenImage_ = in.flag(KeyAllowFullscreenImage);
    // The value held is the default here and for the prominence, so a missing key changes nothing;
    // the flags around them fall back to fixed values.
    wantsFullPage_ = in.flag(KeyWantsFullPage, wantsFullPage_);
    prominence_ = static_cast<float>(in.number(KeyProminence, prominence_));
    fullscreenWebPreview_ = in.flag(KeyFullscreenWebPreview);
    hideTimelineDate_ = in.flag(KeyHideTimelineDate);
    disableFullBleed_ = in.flag(KeyDisableFullBleed);
    advertiseReferer_ = in.flag(KeyAdvertiseReferer, true);
    hideLayoutAuthor_ = in.flag(KeyHideLayoutAuthor);
    if (in.has(KeyLicense) || rare_)
        assignRare(&Rare::license, in.typedString(KeyLicense));

    // The text and the links of the reason are replaced together. The test spares the work for
    // items that neither have a reason nor get one.
    if (in.has(KeyReason) || !reason_.isNull() || reasonSectionLinkDictionaries_.isValid()) {
        const Value& reason = in.typedRef(KeyReason, Value::Type::Dictionary, holder);
        reason_ = safeObjectForKey(reason, kReasonText, Value::Type::String).toString();
        setReasonSectionLinkDictionaries(safeObjectForKey(reason, kReasonSectionLinks, Value::Type::Array));
    }

    if (in.has(KeyVisibilityDisplayName) || rare_)
        assignRare(&Rare::visibilityDisplayName, in.typedString(KeyVisibilityDisplayName));
    in.readTypedString(KeyAlgorithm, algorithm_);
    if (in.has(KeyEcommerceCheckoutURL) || rare_)
        assignRare(&Rare::cartURLString, in.typedString(KeyEcommerceCheckoutURL));
    if (in.has(KeyItemPrice) || rare_)
        assignRare(&Rare::priceString, in.typedString(KeyItemPrice));
    if (in.has(KeyFromSectionIdentifier) || rare_)
        assignRare(&Rare::fromSectionIdentifier, in.string(KeyFromSectionIdentifier));
    if (in.has(KeyTopStoryText) || rare_)
        assignRare(&Rare::topStoryText, in.typedString(KeyTopStoryText));
    in.readString(KeyArticleCategory, categoryString_);
    meteringEnabled_ = in.flag(KeyMeteringEnabled);
    return true;
}

// Writes what tryUpdateFindingOwnKeys() reads, under the same keys. Many fields are left out when
// they equal what the reader assumes for a missing key. With includeAll false, the referring items
// are cut down to the status updates, here and in the nested items.
Value::Dictionary TSItem::dictionaryValueIncludingAllReferredByItems(bool includeAll) const
{
    Value::Dictionary out;
    out.reserve(48);
    setObjectOrNil(out, remoteID_.isNull() ? Value() : Value(remoteID_), key(KeyId));
    if (remoteHashCode_ != 0)
        setUnsignedInteger(out, remoteHashCode_, key(KeyHashCode));
    // The test is for null and not for empty: an empty text is written, so it reads back as empty
    // and not as missing.
    const auto setString = [&](const QString& value, const QString& key) {
        if (!value.isNull())
            out.set(key, value);
    };
    setString(rareOrEmpty().serviceRemoteID, key(KeyRemoteServiceItemID));
    setString(serviceName_, key(KeyService));
    setString(contentServiceName_, key(KeyContentService));
    setString(rareOrEmpty().nextPageKey, key(KeyNextPageKey));
    setString(sourceURLString_, key(KeySourceURL));
    setString(hostDisplayName_, key(KeyHostDisplayName));
    setString(sourceMagazineURLString_, key(KeySourceMagazineURL));
    setString(feedTitle_, key(KeyFeedTitle));
    setObjectOrNil(out, rareOrEmpty().magnetData, key(KeyMagnetData));
    setObjectOrNil(out, rareOrEmpty().article, key(KeyArticle));
    setString(partnerID_, key(KeyPartnerID));
    setString(rareOrEmpty().magazineTarget, key(KeyMagazineTarget));
    if (sponsored_)
        setBool(out, true, key(KeySponsored));
    setString(rareOrEmpty().sponsoredCampaign, key(KeySponsoredCampaign));
    setString(rareOrEmpty().clickValue, key(KeyClickValue));
    setString(rareOrEmpty().impressionValue, key(KeyImpressionValue));
    setObjectOrNil(out, rareOrEmpty().clickTrackingURLStrings, key(KeyClickTrackingUrls));
    setObjectOrNil(out, rareOrEmpty().impressionTrackingURLStrings, key(KeyImpressionTrackingUrls));
    // Written even without a date, as 0; the mark set under "cached" lets the reader turn that 0
    // back into no date.
    setDouble(out, postedDate_ ? postedDate_->timeIntervalSince1970() : 0.0, key(KeyDateCreated));
    if (expiresDate_)
        setDouble(out, expiresDate_->timeIntervalSince1970(), key(KeyExpiresDate));

    // The author's keys are laid among the item's own, the form the reader expects. As they are
    // set over what is there, an author's key must not have the name of an item's key.
    if (author_) {
        const Value authorKeys = author_->dictionaryValue();
        for (const auto& [key, value] : authorKeys.entries())
            out.set(key, value);
    }

    Value::Dictionary location;
    if (!locationName_.isNull())
        location.set(QStringLiteral("name"), locationName_);
    setDouble(location, locationLatitude_, QStringLiteral("lat"));
    setDouble(location, locationLongitude_, QStringLiteral("lon"));
    out.set(key(KeyLocation), std::move(location).build());

    // Links that do not form a valid property list are left out, since the written form is meant
    // for storing.
    if (ts_isValidPropertyList(sectionLinkDictionaries_))
        out.set(key(KeySectionLinks), sectionLinkDictionaries_);
    setObjectOrNil(out, rareOrEmpty().additionalUsage, key(KeyAdditionalUsage));

    if (!referredByItems_.empty()) {
        if (includeAll) {
            out.set(key(KeyReferredByItems), itemsArray(referredByItems_, true));
        } else {
            // The short form keeps the primary source and then the other status updates that
            // differ from it; likes, comments and shares are dropped.
            std::vector<std::shared_ptr<TSItem>> sources;
            if (auto primary = primarySourceItem(); primary && primary.get() != this)
                sources.push_back(std::move(primary));
            if (auto secondary = secondarySourceItems())
                sources.insert(sources.end(), secondary->begin(), secondary->end());
            if (!sources.empty())
                out.set(key(KeyReferredByItems), itemsArray(sources, false));
        }
    }
    // A nested item is written inside this one, unless it is the item this one refers back to: that
    // item is the one being written around this one, and writing it again would never end.
    const auto writeNested = [&](const NestedLink& link, const QString& key) {
        // The link is asked for its item once, and the result holds that item while it is written.
        const auto nested = link.get();
        if (nested && !nested->listsAsReferring(*this))
            out.set(key, nested->dictionaryValueIncludingAllReferredByItems(includeAll).build());
    };
    writeNested(nestingOrEmpty().via, key(KeyVia));
    writeNested(nestingOrEmpty().original, key(KeyOriginal));
    writeNested(nestingOrEmpty().originalFlip, key(KeyOriginalFlip));
    if (!rareOrEmpty().inlineItems.empty())
        out.set(key(KeyInlineItems), itemsArray(rareOrEmpty().inlineItems, includeAll));
    if (!rareOrEmpty().crossPosts.empty())
        out.set(key(KeyCrossPosts), itemsArray(rareOrEmpty().crossPosts, includeAll));

    if (!canLike_)
        setBool(out, false, key(KeyCanLike));
    if (!canUnlike_)
        setBool(out, false, key(KeyCanUnlike));
    if (!canReply_)
        setBool(out, false, key(KeyCanReply));
    if (canMarkAsRead_)
        setBool(out, true, key(KeyCanRead));
    if (canMarkURLAsRead_)
        setBool(out, true, key(KeyCanReadURL));
    // Read back, a missing "canUnread" takes the value of "canRead": write it whenever it differs.
    if (canMarkAsUnread_ || canMarkAsRead_)
        setBool(out, canMarkAsUnread_, key(KeyCanUnread));
    if (!canShare_)
        setBool(out, false, key(KeyCanShare));
    // Likewise a missing "canShareLink" reads as the class's default.
    if (canShareLink_ != defaultCanShareLink())
        setBool(out, canShareLink_, key(KeyCanShareLink));
    if (canDelete_)
        setBool(out, true, key(KeyCanDelete));
    if (!canFetchCommentary_)
        setBool(out, false, key(KeyCanFetchCommentary));
    if (isRead_)
        setBool(out, true, key(KeyIsRead));
    if (!rareOrEmpty().notifications.empty())
        out.set(key(KeyNotifications), itemsArray(rareOrEmpty().notifications, includeAll));
    // Taken from the like items and not from a stored flag, so it speaks for the user who is
    // current at the time of writing.
    if (isLikedByUser(TSCurrentUser::current()))
        setBool(out, true, key(KeyIsLiked));
    if (rareOrEmpty().socialActivityExpiresDate)
        setDouble(out, rareOrEmpty().socialActivityExpiresDate->timeIntervalSince1970(),
            key(KeySocialActivityExpiresDate));
    if (!rareOrEmpty().tessarySocialID.isEmpty())
        out.set(key(KeyTessarySocialId), rareOrEmpty().tessarySocialID);
    // The counts are kept too, so that an item read back from the cache shows what it showed; they
    // are read after "isLiked", which therefore cannot count the user's like twice.
    if (likeCount_ != 0)
        setUnsignedInteger(out, likeCount_, key(KeyLikeCount));
    if (commentCount_ != 0)
        setUnsignedInteger(out, commentCount_, key(KeyCommentCount));
    if (originallySharedWithCount_ != 0)
        setUnsignedInteger(out, originallySharedWithCount_, key(KeySharedwithCount));
    if (shareCount_ != 0)
        setUnsignedInteger(out, shareCount_, key(KeyShareCount));
    if (genericCount_ != 0)
        setUnsignedInteger(out, genericCount_, key(KeyGenericCount));

    const auto setFlag = [&](bool value, const QString& key) {
        if (value)
            setBool(out, true, key);
    };
    setFlag(disablePreviewReadLater_, key(KeyDisablePreviewReadLater));
    setFlag(hideOnCover_, key(KeyHideOnCover));
    setFlag(allowFullscreenImage_, key(KeyAllowFullscreenImage));
    setFlag(wantsFullPage_, key(KeyWantsFullPage));
    // A prominence of 0.5 is left out; the reader then keeps the value the item has.
    if (prominence_ != 0.5f)
        setDouble(out, prominence_, key(KeyProminence));
    setFlag(fullscreenWebPreview_, key(KeyFullscreenWebPreview));
    setFlag(hideTimelineDate_, key(KeyHideTimelineDate));
    setFlag(disableFullBleed_, key(KeyDisableFullBleed));
    if (!advertiseReferer_)
        setBool(out, false, key(KeyAdvertiseReferer));
    setFlag(hideLayoutAuthor_, key(KeyHideLayoutAuthor));
    setString(rareOrEmpty().license, key(KeyLicense));
    // The dictionary is made when the reason has a text or usable links, and each part is written
    // on its own terms.
    if (!reason_.isEmpty() || ts_isValidPropertyList(reasonSectionLinkDictionaries_)) {
        Value::Dictionary reason;
        if (!reason_.isNull())
            reason.set(QStringLiteral("text"), reason_);
        if (ts_isValidPropertyList(reasonSectionLinkDictionaries_))
            reason.set(key(KeySectionLinks), reasonSectionLinkDictionaries_);
        out.set(key(KeyReason), std::move(reason).build());
    }
    // Set on every written form, so the reader can tell it from a server's dictionary.
    setBool(out, true, key(KeyCached));
    setString(rareOrEmpty().visibilityDisplayName, key(KeyVisibilityDisplayName));
    setString(algorithm_, key(KeyAlgorithm));
    setString(rareOrEmpty().cartURLString, key(KeyEcommerceCheckoutURL));
    setString(rareOrEmpty().priceString, key(KeyItemPrice));
    setString(rareOrEmpty().fromSectionIdentifier, key(KeyFromSectionIdentifier));
    setString(rareOrEmpty().topStoryText, key(KeyTopStoryText));
    setString(categoryString_, key(KeyArticleCategory));
    setBool(out, meteringEnabled_, key(KeyMeteringEnabled));
    return out;
}

Value TSItem::dictionaryValue() const
{
    return dictionaryValueIncludingAllReferredByItems(true).build();
}

QString TSItem::itemTypeString() const
{
    return QString();
}

// Follows the same rule as the reader, "id" before "$oid", so the identifier of an item can be
// known without building the item.
QString TSItem::remoteIDFromDictionary(const Value& dictionary)
{
    QString identifier = stringForKey(dictionary, key(KeyId));
    if (identifier.isEmpty()) {
        const QString oid = stringForKey(safeObjectForKey(dictionary, key(KeyMongoId)), kOid);
        if (!oid.isNull())
            identifier = oid;
    }
    return identifier;
}

// The same choice as pageKey() makes, for a dictionary that has not become an item.
QString TSItem::pageKeyFromDictionary(const Value& dictionary)
{
    const QString pageKey = stringForKey(dictionary, key(KeyNextPageKey));
    return pageKey.isEmpty() ? remoteIDFromDictionary(dictionary) : pageKey;
}

// The image may lie under its own key or be spread over the item's dictionary; in the second case
// the whole dictionary is returned.
Value TSItem::imageDictionaryFromItemDictionary(const Value& dictionary, const QString& key)
{
    const Value value = dictionary.value(key);
    return value.isDictionary() ? value : dictionary;
}

namespace {
// Whether a title needs none of the cleaning below, told by one look at each unit: no entity ("&"),
// no colon or full stop (every web address has one), no run of two spaces and no white space at
// either end. Most titles of a feed need none.
bool isCleanTitle(const QString& title)
{
    const qsizetype n = title.size();
    if (n == 0)
        return true;
    if (title.front().isSpace() || title.back().isSpace())
        return false;
    const char16_t* units = reinterpret_cast<const char16_t*>(title.constData());
    // Starts at 0, so the first unit cannot count as the second of two spaces.
    char16_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = units[i];
        if (unit == u'&' || unit == u':' || unit == u'.' || (unit == u' ' && previous == u' '))
            return false;
        previous = unit;
    }
    return true;
}
} // namespace

QString TSItem::sanitizedStringForTitle(const QString& title)
{
    if (title.isNull() || isCleanTitle(title))
        return title;
    // The order matters. Entities are resolved first, as one may hide a colon or a blank.
    // Addresses go next, and taking one out from between two words leaves two spaces there, which
    // the coalescing then joins; trimming comes last for an address at either end.
    QString text = stringByUnescapingHTMLEntities(title);
    // Every address the pattern finds starts with "http:" or "https:" or "www.", so it holds a colon
    // or a full stop; most titles have neither, and are spared the regular expression (and the
    // slower case-insensitive searches).
    if ((text.contains(QLatin1Char(':')) || text.contains(QLatin1Char('.')))
        && (text.contains(QLatin1String("http"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("www."), Qt::CaseInsensitive)))
        text = addressExpression().replacingMatches(text, QString());
    text = stringByCoalescingInnerSpaces(text);
    return stringByTrimmingWhitespace(text);
}

QString TSItem::pageKey() const
{
    return rareOrEmpty().nextPageKey.isEmpty() ? remoteID_ : rareOrEmpty().nextPageKey;
}

// Items are equal when they have exactly the same class and the same remote ID that is not empty.
// Without one an item equals itself alone, so two unsent comments are not mixed up.
bool TSItem::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    if (typeid(*this) != typeid(other))
        return false;
    const auto& item = static_cast<const TSItem&>(other);
    return !remoteID_.isEmpty() && remoteID_ == item.remoteID_;
}

// Uses the remote ID as isEqual() does, so equal items hash alike. Items without one share the
// hash 0, and isEqual() tells them apart.
std::size_t TSItem::hash() const
{
    return remoteID_.isEmpty() ? 0 : qHash(remoteID_);
}

QString TSItem::description() const
{
    QString text = platform::Object::description();
    text += platform::format(" date:%@;", postedDate_ ? Value(*postedDate_) : Value());
    text += platform::format(" remoteID=%@", remoteID_);
    text += platform::format(" serviceName=%@", serviceName_);
    text += platform::format(" sourceURL=%@", sourceURLString());
    text += platform::format(
        " author=%@", author_ ? Value(std::static_pointer_cast<platform::Object>(author_)) : Value());
    return text;
}

// For logs: the title, or else the text, cut to 20.
QString TSItem::shortDescription() const
{
    QString text = platform::format("%@ (%@)", itemTypeString(), remoteID_);
    if (const QString itemTitle = title(); !itemTitle.isEmpty())
        text += platform::format(" title=%@", stringTruncatedToLength(itemTitle, 20, true));
    else if (const QString itemText = contentText(); !itemText.isEmpty())
        text += platform::format(" text=%@", stringTruncatedToLength(itemText, 20, true));
    return text;
}

// --- Source, author -------------------------------------------------------------------------------

void TSItem::setShortURLString(const QString& url)
{
    // An unchanged address ends the call early. A new one also becomes the source address when
    // there is none yet; a source address that is set stays.
    if (TSObjectsEqual(rareOrEmpty().shortURLString, url))
        return;
    rare().shortURLString = url;
    if (sourceURLString_.isNull() && !url.isEmpty())
        sourceURLString_ = url;
}

// Replaces the author unless it is the same or an equal one, in which case the old object stays
// with all it holds. A full image of the new author is told that it now belongs to this item.
void TSItem::setAuthor(std::shared_ptr<TSAuthor> author)
{
    if (author == author_ || (author && author_ && author->isEqual(*author_)))
        return;
    author_ = std::move(author);
    if (author_)
        if (auto* image = dynamic_cast<TSRemoteImage*>(author_->imageRef().get()))
            image->setItem(self());
}

// Does not touch the image, so an author whose picture belongs to another item can be used here
// without taking the picture over.
void TSItem::setAuthorSharingImage(std::shared_ptr<TSAuthor> author)
{
    if (author == author_ || (author && author_ && author->isEqual(*author_)))
        return;
    author_ = std::move(author);
}

QString TSItem::authorID() const
{
    return author_ ? author_->identifier() : QString();
}

QString TSItem::authorUsername() const
{
    return author_ ? author_->username() : QString();
}

QString TSItem::authorDisplayName() const
{
    return author_ ? author_->displayName() : QString();
}

QString TSItem::authorURLString() const
{
    return author_ ? author_->sourceURLString() : QString();
}

QString TSItem::authorDescription() const
{
    return author_ ? author_->descriptionText() : QString();
}

// An image without any address counts as none, so callers need not test for that themselves.
std::shared_ptr<TSRemoteImage> TSItem::authorImage() const
{
    if (!author_)
        return nullptr;
    auto image = std::dynamic_pointer_cast<TSRemoteImage>(author_->image());
    return image && !image->largestAvailableURLString().isEmpty() ? image : nullptr;
}

bool TSItem::authorIsTessaryUser() const
{
    if (serviceName_ != QStringLiteral("tessary"))
        return false;
    // The identifier must read as a whole number above 0: "12" passes, while "0", "12a" and an
    // empty text do not.
    bool ok = false;
    const qlonglong value = authorID().toLongLong(&ok);
    return ok && value > 0;
}

// Swaps an image the item owns and keeps the image's pointer to its item in step. The old image is
// let go only if it still points here; if it has passed to another item, that is reported and its
// pointer is left alone, so the other owner does not lose it. The name serves the message alone.
void TSItem::setOwnedImage(
    std::shared_ptr<TSRemoteImage>& field, std::shared_ptr<TSRemoteImage> image, const char* propertyName)
{
    if (field == image)
        return;
    if (field) {
        const auto owner = field->item();
        if (owner.get() != this) {
            TS_ASSERTION_FAILURE(platform::format(
                "The %s %@ wasn't pointing at the expected item %@, instead it's pointing at %@",
                propertyName, Value(std::static_pointer_cast<platform::Object>(field)),
                Value(std::static_pointer_cast<platform::Object>(self())),
                owner ? Value(std::static_pointer_cast<platform::Object>(owner)) : Value()));
        } else {
            field->setItem(nullptr);
        }
    }
    field = std::move(image);
    if (field)
        field->setItem(self());
}

// --- Section links -----------------------------------------------------------------------------

void TSItem::setSectionLinkDictionaries(const Value& dictionaries)
{
    // The built links are dropped and made again from the new dictionaries at the next
    // sectionLinks(). A reference obtained from it earlier ends here.
    sectionLinkDictionaries_ = dictionaries;
    sectionLinks_.reset();
}

void TSItem::setReasonSectionLinkDictionaries(const Value& dictionaries)
{
    reasonSectionLinkDictionaries_ = dictionaries;
    reasonSectionLinks_.reset();
}

// Links are built at the first question, since many items are read and never asked. The list is
// kept until the dictionaries are set again.
const std::vector<std::shared_ptr<TSSectionLink>>& TSItem::sectionLinks() const
{
    if (!sectionLinks_)
        sectionLinks_ = std::make_unique<std::vector<std::shared_ptr<TSSectionLink>>>(
            buildLinks(sectionLinkDictionaries_));
    return *sectionLinks_;
}

// Changes the built list and not the dictionaries, from which the written form is made; links set
// this way are not written with the item.
void TSItem::setSectionLinks(std::vector<std::shared_ptr<TSSectionLink>> links)
{
    // The list is replaced in place, as a reference handed out by sectionLinks() expects.
    if (sectionLinks_)
        *sectionLinks_ = std::move(links);
    else
        sectionLinks_ = std::make_unique<std::vector<std::shared_ptr<TSSectionLink>>>(std::move(links));
}

const std::vector<std::shared_ptr<TSSectionLink>>& TSItem::reasonSectionLinks() const
{
    if (!reasonSectionLinks_)
        reasonSectionLinks_ = std::make_unique<std::vector<std::shared_ptr<TSSectionLink>>>(
            buildLinks(reasonSectionLinkDictionaries_));
    return *reasonSectionLinks_;
}

// The result is a new list in the order of the links, empty when none is of the type.
std::vector<std::shared_ptr<TSSectionLink>> TSItem::sectionLinksOfType(std::int32_t type) const
{
    std::vector<std::shared_ptr<TSSectionLink>> links;
    for (const auto& link : sectionLinks())
        if (link->type() == type)
            links.push_back(link);
    return links;
}

namespace {
// When several links have the type, the first one counts.
std::shared_ptr<TSSectionLink> firstLinkOfType(
    const std::vector<std::shared_ptr<TSSectionLink>>& links, std::int32_t type)
{
    for (const auto& link : links)
        if (link->type() == type)
            return link;
    return nullptr;
}
} // namespace

std::shared_ptr<TSSectionLink> TSItem::magazineSectionLink() const
{
    return firstLinkOfType(sectionLinks(), kTSSectionLinkTypeMagazine);
}

std::shared_ptr<TSSectionLink> TSItem::authorSectionLink() const
{
    return firstLinkOfType(sectionLinks(), kTSSectionLinkTypeAuthor);
}

std::shared_ptr<TSSectionLink> TSItem::fullItemSectionLink() const
{
    return firstLinkOfType(sectionLinks(), kTSSectionLinkTypeFullItem);
}

std::shared_ptr<TSSectionLink> TSItem::contentSourceSectionLink() const
{
    return firstLinkOfType(sectionLinks(), kTSSectionLinkTypeContentSource);
}

std::vector<std::shared_ptr<TSSectionLink>> TSItem::textSectionLinks() const
{
    return sectionLinksOfType(kTSSectionLinkTypeText);
}

std::vector<std::shared_ptr<TSSectionLink>> TSItem::topicSectionLinks() const
{
    return sectionLinksOfType(kTSSectionLinkTypeTopic);
}

// Finds the link a tapped address stands for. The links searched are those of the primary source,
// not of this item: first its text links, then its author link. Identifiers are decoded before
// comparing, so "user%2F7" answers to the path "/user/7", whose leading slash is cut off.
std::shared_ptr<TSSectionLink> TSItem::sectionLinkForURL(const platform::URL& url) const
{
    QString path = url.path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const auto primary = primarySourceItem();
    if (!primary)
        return nullptr;
    for (const auto& link : primary->textSectionLinks())
        if (urlDecodedString(link->identifier()) == path)
            return link;
    if (auto link = primary->authorSectionLink(); link && urlDecodedString(link->identifier()) == path)
        return link;
    return nullptr;
}

// Enters the link's address for the range unless the range touches a taken one. Ranges may meet:
// with 5 to 8 taken, a range starting at 9 gives start 9 and end 9 and goes in. True means the
// place was free, even if the link had no address to enter.
bool TSItem::tryApplySectionLink(
    const std::shared_ptr<TSSectionLink>& link, platform::Range range, URLsForRanges& urlsForRanges)
{
    for (const auto& [taken, url] : urlsForRanges) {
        const qsizetype start = std::max(taken.first, range.location);
        const qsizetype end = std::min(taken.first + taken.second, range.max());
        if (end > start)
            return false;
    }
    if (link)
        if (const QString url = link->showSectionURLString(); !url.isNull())
            urlsForRanges[{ range.location, range.length }] = url;
    return true;
}

// Web addresses found in the text go in first, so a section link cannot take a place inside one.
// Links follow, the longest referring text before the shorter ones.
TSItem::URLsForRanges TSItem::urlsForRangesInText(
    const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks)
{
    URLsForRanges urls;
    if (text.isEmpty())
        return urls;
    addressExpression().enumerateMatches(text, [&](const platform::RegexMatch& match, bool&) {
        const platform::Range range = match.range();
        urls[{ range.location, range.length }] = text.mid(range.location, range.length);
    });

    auto sorted = sectionLinks;
    // Sorted from short to long and then walked backwards. "Ann Lee" thus takes its place before
    // "Ann", which would otherwise cover its first word and shut it out.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const auto& a, const auto& b) { return a->referringText().size() < b->referringText().size(); });
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        const auto& link = *it;
        if (!link)
            continue;
        // A link that comes with its own range is entered there and its text is not searched for.
        if (link->referringTextRange().isFound()) {
            tryApplySectionLink(link, link->referringTextRange(), urls);
            continue;
        }
        const QString referringText = link->referringText();
        if (referringText.isEmpty())
            continue;
        // Enters the link wherever its text occurs, whatever the case. Moving on by the length of
        // the text, which is not empty here, keeps the matches apart and ends the loop.
        qsizetype from = 0;
        while (from < text.size()) {
            const qsizetype found = text.indexOf(referringText, from, Qt::CaseInsensitive);
            if (found < 0)
                break;
            tryApplySectionLink(link, platform::Range(found, referringText.size()), urls);
            from = found + referringText.size();
        }
    }
    return urls;
}

// --- Relations -----------------------------------------------------------------------------------

void TSItem::NestedLink::set(std::shared_ptr<TSItem> item, bool backReference)
{
    // Both pointers are cleared, so just one of them holds the item afterwards. A back reference
    // is weak: the other item already owns this one through its referring items, and two strong
    // pointers would keep both alive for good.
    strong_.reset();
    weak_.reset();
    if (backReference)
        weak_ = item;
    else
        strong_ = std::move(item);
}

// Sets one of the three links to a nested item together with the nested item's pointer back. An
// equal item is not exchanged. The former nested item loses its parent pointer first, so its
// rootItem() no longer leads here.
void TSItem::setNestedItem(
    NestedLink Nesting::*field, std::shared_ptr<TSItem> item, std::weak_ptr<TSItem> Nesting::*parent)
{
    const auto current = (nestingOrEmpty().*field).get();
    if (item == current || (item && current && item->isEqual(*current)))
        return;
    if (current && current->nesting_)
        (current->nesting_.get()->*parent).reset();
    // If the new item lists this one as referring, it stands above this one and gets no parent
    // pointer. With one, rootItem() would go from this item to that one and back without end.
    const bool backReference = item && item->listsAsReferring(*this);
    if (item && !backReference)
        item->nesting().*parent = self();
    (nesting().*field).set(std::move(item), backReference);
}

// Compares by identity and not by isEqual(): the question is who owns whom, and an equal copy owns
// nothing here.
bool TSItem::listsAsReferring(const TSItem& item) const
{
    return std::any_of(referredByItems_.begin(), referredByItems_.end(),
        [&](const std::shared_ptr<TSItem>& referring) { return referring.get() == &item; });
}

// Called on a referring item when the given item starts or stops listing it. Links that lead to
// that item turn weak (true) or strong again (false), and the parent pointer on the other side is
// cleared or set to match. Other links are left as they are.
void TSItem::holdNestedLinksWeakly(const TSItem& item, bool backReference)
{
    if (!nesting_)
        return;
    const std::pair<NestedLink Nesting::*, std::weak_ptr<TSItem> Nesting::*> links[] = {
        { &Nesting::via, &Nesting::viaParent },
        { &Nesting::original, &Nesting::originalParent },
        { &Nesting::originalFlip, &Nesting::originalFlipParent },
    };
    for (const auto& [link, parent] : links) {
        NestedLink& field = nesting_.get()->*link;
        // Held in a local because the link may turn weak below, while the item is still needed for
        // its parent pointer.
        const auto linked = field.get();
        if (linked.get() != &item)
            continue;
        field.set(linked, backReference);
        if (!backReference)
            linked->nesting().*parent = self();
        else if (linked->nesting_)
            (linked->nesting_.get()->*parent).reset();
    }
}

void TSItem::setViaItem(std::shared_ptr<TSItem> item)
{
    setNestedItem(&Nesting::via, std::move(item), &Nesting::viaParent);
}

void TSItem::setOriginalItem(std::shared_ptr<TSItem> item)
{
    setNestedItem(&Nesting::original, std::move(item), &Nesting::originalParent);
}

void TSItem::setOriginalFlipItem(std::shared_ptr<TSItem> item)
{
    setNestedItem(&Nesting::originalFlip, std::move(item), &Nesting::originalFlipParent);
}

// Climbs to the item at the top: first through the item this one refers to, then through the via,
// original and original flip parents. The first one still alive is followed and asked in turn;
// without any, the item is its own root. The pointers are weak, so a parent that is gone is passed
// over.
std::shared_ptr<TSItem> TSItem::rootItem()
{
    const Nesting& nested = nestingOrEmpty();
    const std::weak_ptr<TSItem>* const parents[]
        = { &refersToItem_, &nested.viaParent, &nested.originalParent, &nested.originalFlipParent };
    for (const auto* parent : parents)
        if (auto item = parent->lock())
            return item->rootItem();
    return self();
}

// The first status update in the order of the list, so the order in which referring items were
// added decides. The list holds no nulls, as addReferredByItems() drops them.
std::shared_ptr<TSItem> TSItem::primarySourceItem() const
{
    for (const auto& item : referredByItems_)
        if (item->itemKind() == TSItemKind::StatusUpdate)
            return item;
    return nullptr;
}

// Likes and replies are aimed at the status update that brought the item, when there is one.
std::shared_ptr<TSItem> TSItem::socialActionItem()
{
    auto primary = primarySourceItem();
    return primary ? primary : self();
}

// No value when there are fewer than two status updates. With two or more the list holds those
// that differ from the first, so it can be empty when the others are equal copies of it.
std::optional<std::vector<std::shared_ptr<TSItem>>> TSItem::secondarySourceItems() const
{
    std::vector<std::shared_ptr<TSItem>> statusUpdates;
    for (const auto& item : referredByItems_)
        if (item->itemKind() == TSItemKind::StatusUpdate)
            statusUpdates.push_back(item);
    if (statusUpdates.size() < 2)
        return std::nullopt;
    const auto primary = statusUpdates.front();
    std::vector<std::shared_ptr<TSItem>> secondary;
    for (const auto& item : statusUpdates)
        if (!(item == primary || item->isEqual(*primary)))
            secondary.push_back(item);
    return secondary;
}

// One item for each author, told apart by service and identifier, so two posts by "x/7" give the
// first of them. The author of authorItem counts as already seen and does not appear.
std::vector<std::shared_ptr<TSItem>> TSItem::uniqueAuthorSecondarySourceItemsExcludingAuthorItem(
    const std::shared_ptr<TSItem>& authorItem) const
{
    const auto authorKey
        = [](const TSItem& item) { return platform::format("%@/%@", item.serviceName(), item.authorID()); };
    const auto secondary = secondarySourceItems();
    // Most items have none, and every footer asks on every layout.
    if (!secondary || secondary->empty())
        return {};
    QSet<QString> seen;
    if (authorItem)
        seen.insert(authorKey(*authorItem));
    std::vector<std::shared_ptr<TSItem>> unique;
    for (const auto& item : *secondary) {
        const QString key = authorKey(*item);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        unique.push_back(item);
    }
    return unique;
}

// The item's own date serves when there is no primary source. A primary source without a date
// gives no date.
std::optional<platform::Date> TSItem::primarySourcePostedDate() const
{
    if (const auto primary = primarySourceItem())
        return primary->postedDate();
    return postedDate_;
}

// The items standing for the users named in a post. A status update is searched itself, any other
// item through its primary source. Links to the post's own author, and for a status update to the
// author of its original, are left out, as are links that do not lead to a user.
std::vector<std::shared_ptr<TSItem>> TSItem::copyMentionedItems() const
{
    std::shared_ptr<const TSItem> worked;
    std::shared_ptr<TSSectionLink> originalAuthorLink;
    if (itemKind() == TSItemKind::StatusUpdate) {
        worked = std::static_pointer_cast<const TSItem>(shared_from_this());
        if (const auto original = originalItem())
            originalAuthorLink = original->authorSectionLink();
    } else {
        worked = primarySourceItem();
    }
    std::vector<std::shared_ptr<TSItem>> mentioned;
    if (!worked)
        return mentioned;
    const auto workedAuthorLink = worked->authorSectionLink();
    for (const auto& link : worked->sectionLinks()) {
        // Identifiers are compared without regard to case, and a missing link matches nothing.
        const auto sameAs = [&](const std::shared_ptr<TSSectionLink>& other) {
            return other && isEqualToStringCaseInsensitive(link->identifier(), other->identifier());
        };
        if (sameAs(workedAuthorLink) || sameAs(originalAuthorLink))
            continue;
        if (link->targetType() != kTSSectionLinkTargetTypeUser)
            continue;
        if (auto item = link->authoredItem())
            mentioned.push_back(std::move(item));
    }
    return mentioned;
}

// --- Derived content -----------------------------------------------------------------------------

QString TSItem::contentSubtitle() const
{
    // Null without a primary source or when its author has no display name, so the format is not
    // filled with an empty name.
    const auto primary = primarySourceItem();
    if (!primary || primary->authorDisplayName().isEmpty())
        return QString();
    return platform::format(
        TSStringManager::defaultManager()->locStringForKey(QStringLiteral("SHARED_BY_FORMAT")),
        primary->authorDisplayName());
}

namespace {

// Pages ask an item's site on every layout (title, attribution and footer), and parsing its URL each
// time was a visible part of laying a page out. The host depends on the URL's text alone, which is
// the key. Kept per thread and bounded, because the texts come from the feed.
QString sourceHostWithoutDubDubDubPrefix(const QString& urlString)
{
    constexpr qsizetype kCapacity = 256;
    thread_local QHash<QString, QString> kept;
    if (const auto found = kept.constFind(urlString); found != kept.constEnd())
        return *found;
    // A full table is emptied at once, which needs no record of use; the addresses still on show
    // come back at the next layout.
    if (kept.size() >= kCapacity)
        kept.clear();
    return *kept.insert(urlString, hostWithoutDubDubDubPrefix(platform::URL(urlString)));
}

} // namespace

QString TSItem::siteAttributionText() const
{
    // The name sent by the server comes first, then the host of the source address. The host of
    // the content network says nothing to a reader, so it gives a null text.
    QString text = hostDisplayName_;
    if (text.isNull())
        text = sourceHostWithoutDubDubDubPrefix(sourceURLString());
    const Value cdnHost = TSPreferences::sharedInstance()->CDNHost();
    if (!text.isNull() && cdnHost.isString() && text == cdnHost.toString())
        return QString();
    return text;
}

bool TSItem::canFlip()
{
    // The root decides, so a comment or a nested post can be flipped if the item at the top can.
    // The user's setting and the preferences can still rule it out.
    const auto root = rootItem();
    return root->canShareLink() && !root->sourceURLString().isEmpty()
        && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("ForceHideFlipButton"))
        && !TSPreferences::sharedInstance()->shouldHideMagazines();
}

QString TSItem::debugArticleURLString() const
{
    const QString articleURL = stringForKey(rareOrEmpty().article, QStringLiteral("url"));
    if (articleURL.isNull())
        return QString();
    QString base = TSPreferences::sharedInstance()->leafbookURLString();
    const QString last = platform::URL(base).lastPathComponent();
    if (!last.isEmpty())
        base.remove(last);
    return platform::format("%@tools/articleproxy/proxy.php?url=%@", base, urlEncodedString(articleURL));
}

platform::URL TSItem::debugMagazineURL() const
{
    // Without a query in the magazine address there is nothing to pass on: the debugging address
    // then ends with the inspector flag.
    const qsizetype mark = sourceMagazineURLString_.indexOf(QLatin1Char('?'));
    QString query = mark >= 0 ? sourceMagazineURLString_.mid(mark + 1) : QStringLiteral("");
    query.replace(QStringLiteral("url="), QStringLiteral("url=tools/articleproxy/proxy.php%3Furl%3D"));
    const QString base = TSPreferences::sharedInstance()->leafbookURLString();
    // An address that already has a query gets the flag after '&', any other after '?'.
    const QString separator = base.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?");
    return safeURLWithString(platform::format("%@%@_inspector=1&%@", base, separator, query));
}

// --- Social state --------------------------------------------------------------------------------

void TSItem::postIfBuilt(const QString& name, Value userInfo)
{
    // The one gate for this item's own notices: nothing is posted while the item is first being
    // read. Afterwards the item itself is the sender.
    if (duringInit_)
        return;
    platform::NotificationCenter::defaultCenter().post(name, self(), std::move(userInfo));
}

// Appends referring items and ties them to this one. Nulls are dropped, duplicates are not looked
// for, and the counts are left alone: callers that add a new like or comment raise the count
// themselves.
void TSItem::addReferredByItems(
    const std::vector<std::shared_ptr<TSItem>>& items, bool shouldPostNotification)
{
    std::vector<std::shared_ptr<TSItem>> added;
    added.reserve(items.size());
    for (const auto& item : items)
        if (item)
            added.push_back(item);
    if (added.empty())
        return;
    referredByItems_.insert(referredByItems_.end(), added.begin(), added.end());
    const auto owner = self();
    // From here on the list owns these items, so a link of theirs that leads back to this item
    // must turn weak, or the two would keep each other alive.
    for (const auto& item : added) {
        item->setRefersToItem(owner);
        item->holdNestedLinksWeakly(*this, true);
    }
    // Comes before the notice, so an observer that asks for the likes finds the new ones.
    updateSocialCache();
    // The notice's list is made only when it is posted (not while the item is being read).
    if (shouldPostNotification && !duringInit_)
        postIfBuilt(kTSSocialActionPerformedNotification,
            Value(Value::Dictionary { { kTSItemNewReferredByItemsKey, objectsArray(added) } }));
}

void TSItem::addReferredByItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    addReferredByItems(items, true);
}

void TSItem::addReferredByItem(const std::shared_ptr<TSItem>& item)
{
    if (item)
        addReferredByItems({ item }, true);
}

// Takes out the items that are held, by identity or equality, and ignores the rest. Unlike adding,
// removing also lowers the counts of likes, comments and shares. An item in the argument may be an
// equal copy of the one held, so both are untied.
void TSItem::removeReferredByItems(
    const std::vector<std::shared_ptr<TSItem>>& items, bool shouldPostNotification)
{
    std::vector<std::shared_ptr<TSItem>> removed;
    // Likes on this service are not counted when they are added either, see addLikeItemWithUser().
    const bool countsLikes = socialServiceName() != QStringLiteral("googlereader");
    const auto decrement = [](std::uint32_t& count) {
        // The count is unsigned and may be lower than the number of items held, so it stops at 0
        // where another step would wrap round to the largest value.
        if (count > 0)
            --count;
    };
    for (const auto& item : items) {
        if (!item || !containsEqual(referredByItems_, *item))
            continue;
        item->refersToItem_.reset();
        switch (item->itemKind()) {
        case TSItemKind::Like:
            // Lowered directly and not through the setter, so no notice about the count goes out
            // here; the removal notice below follows.
            if (countsLikes)
                decrement(likeCount_);
            break;
        case TSItemKind::Comment:
            decrement(commentCount_);
            break;
        case TSItemKind::Share:
            decrement(shareCount_);
            break;
        default:
            break;
        }
        removed.push_back(item);
    }
    if (removed.empty())
        return;
    std::erase_if(referredByItems_, [&](const std::shared_ptr<TSItem>& candidate) {
        if (!containsEqual(removed, *candidate))
            return false;
        // An equal copy held here lets go of this item too.
        candidate->refersToItem_.reset();
        // This item no longer owns the removed one, so a link of that item leading here may hold
        // it strongly again.
        candidate->holdNestedLinksWeakly(*this, false);
        return true;
    });
    updateSocialCache();
    if (shouldPostNotification)
        postIfBuilt(kTSSocialActionRemovedNotification,
            Value(Value::Dictionary { { kTSItemRemovedItemsKey, objectsArray(removed) } }));
}

void TSItem::removeReferredByItems(const std::vector<std::shared_ptr<TSItem>>& items)
{
    removeReferredByItems(items, true);
}

void TSItem::removeReferredByItem(const std::shared_ptr<TSItem>& item)
{
    if (item)
        removeReferredByItems({ item }, true);
}

// Sorts the referring items anew into likes, shares and comments, so it must run after every
// change to the list. Original shares go to a list of their own. The primary source is the post
// that brought the item and is left out, while further status updates show among the comments.
void TSItem::updateSocialCache()
{
    if (social_) {
        social_->likes.clear();
        social_->shares.clear();
        social_->comments.clear();
    }
    if (rare_)
        rare_->originallySharedWithAuthors.clear();
    const auto primary = primarySourceItem();
    for (const auto& item : referredByItems_) {
        switch (item->itemKind()) {
        case TSItemKind::Like:
            social().likes.push_back(item);
            break;
        case TSItemKind::Share:
            if (item->isOriginalShare())
                rare().originallySharedWithAuthors.push_back(item);
            else
                social().shares.push_back(item);
            break;
        case TSItemKind::Comment:
            social().comments.push_back(item);
            break;
        case TSItemKind::StatusUpdate:
            if (item != primary)
                social().comments.push_back(item);
            break;
        default:
            break;
        }
    }
}

namespace {
// Returns a list of its own, which the reset functions need because removing changes the one it
// was taken from.
std::vector<std::shared_ptr<TSItem>> itemsOfKind(
    const std::vector<std::shared_ptr<TSItem>>& items, TSItemKind kind)
{
    std::vector<std::shared_ptr<TSItem>> result;
    for (const auto& item : items)
        if (item->itemKind() == kind)
            result.push_back(item);
    return result;
}
} // namespace

// Removing the like items lowers the count by the likes held here; the server may know of more.
// With a count of 12 and 3 like items it falls to 9, and the last step takes it to 0 with a
// notice.
void TSItem::resetLikes()
{
    removeReferredByItems(itemsOfKind(referredByItems_, TSItemKind::Like));
    if (social_)
        social_->likes.clear();
    setLikeCount(0);
}

// Works like resetLikes(); status updates that were listed among the comments are referring items
// of another kind and stay in the list.
void TSItem::resetComments()
{
    removeReferredByItems(itemsOfKind(referredByItems_, TSItemKind::Comment));
    if (social_)
        social_->comments.clear();
    setCommentCount(0);
}

// Original shares are of the same kind, so they are removed as well.
void TSItem::resetShares()
{
    removeReferredByItems(itemsOfKind(referredByItems_, TSItemKind::Share));
    if (social_)
        social_->shares.clear();
    setShareCount(0);
}

// Lets go of every referring item, status updates included, and sets the counts directly, so no
// notice is posted, unlike with the single resets.
void TSItem::resetLikeCommentShareGenerics()
{
    for (const auto& item : referredByItems_) {
        // Each item is untied before the list is emptied: one that lives on elsewhere would
        // otherwise still point here as the item it refers to.
        item->refersToItem_.reset();
        item->holdNestedLinksWeakly(*this, false);
    }
    referredByItems_.clear();
    updateSocialCache();
    likeCount_ = 0;
    commentCount_ = 0;
    shareCount_ = 0;
    genericCount_ = 0;
}

// Makes a like through the registered maker, counts it and attaches it; null when no maker is
// registered or it makes nothing. It does not look for a like the user already gave, so callers
// ask isLikedByUser() first, as the reader does.
std::shared_ptr<TSItem> TSItem::addLikeItemWithUser(const std::shared_ptr<TSCurrentUser>& user)
{
    const auto makers = TSItemFactory::socialActionMakers();
    if (!makers.likeForItem) {
        TS_ASSERTION_FAILURE(QStringLiteral("No like class is registered"));
        return nullptr;
    }
    auto like = makers.likeForItem(*this, user);
    if (!like)
        return nullptr;
    // Raised before the like is attached, so observers of the new like already see the new count.
    if (socialServiceName() != QStringLiteral("googlereader"))
        setLikeCount(likeCount_ + 1);
    addReferredByItem(like);
    // Records when the like was last changed on this device.
    localLikeChangeTimestamp_ = platform::Date::now().timeIntervalSince1970();
    return like;
}

// The count is lowered by the removal, so it is not touched here. False means the user had no like
// on this item and nothing changed.
bool TSItem::unlikeWithUser(const std::shared_ptr<TSCurrentUser>& user)
{
    const auto like = fetchLikeItemForUser(user);
    if (!like)
        return false;
    removeReferredByItem(like);
    localLikeChangeTimestamp_ = platform::Date::now().timeIntervalSince1970();
    return true;
}

// The author's picture and the count are settled before the comment is attached, because attaching
// posts the notice on which views may draw it.
std::shared_ptr<TSItem> TSItem::addCommentItemWithUser(const std::shared_ptr<TSCurrentUser>& user,
    const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& sectionLinks)
{
    const auto makers = TSItemFactory::socialActionMakers();
    if (!makers.commentForItem) {
        TS_ASSERTION_FAILURE(QStringLiteral("No comment class is registered"));
        return nullptr;
    }
    auto comment = makers.commentForItem(*this, user, text, sectionLinks);
    if (!comment)
        return nullptr;
    updateAuthorImageForUser(user, comment);
    setCommentCount(commentCount_ + 1);
    addReferredByItem(comment);
    return comment;
}

std::shared_ptr<TSItem> TSItem::addShareItemWithUser(
    const std::shared_ptr<TSCurrentUser>& user, const QString& serviceName, const QString& text)
{
    const auto makers = TSItemFactory::socialActionMakers();
    if (!makers.shareForItem) {
        TS_ASSERTION_FAILURE(QStringLiteral("No share class is registered"));
        return nullptr;
    }
    auto share = makers.shareForItem(*this, user, text);
    // The share is returned in any case, but it is attached and counted only when it goes to the
    // service the item came from; a share to another service leaves this item as it was.
    if (share && serviceName == serviceName_) {
        updateAuthorImageForUser(user, share);
        setShareCount(shareCount_ + 1);
        addReferredByItem(share);
    }
    return share;
}

// Takes the picture from the user's account on the item's social service. Without such an account
// the author's image is cleared.
void TSItem::updateAuthorImageForUser(
    const std::shared_ptr<TSCurrentUser>& user, const std::shared_ptr<TSItem>& item)
{
    if (!user || !item || !item->author())
        return;
    const auto account = user->accountWithName(socialServiceName());
    item->author()->setImage(account ? account->profileImage() : nullptr);
}

// Searches the likes already sorted by updateSocialCache(); without a user there is no like to
// find.
std::shared_ptr<TSItem> TSItem::fetchLikeItemForUser(const std::shared_ptr<TSCurrentUser>& user) const
{
    if (!user)
        return nullptr;
    for (const auto& like : likes())
        if (user->isAuthorOfItem(*like))
            return like;
    return nullptr;
}

bool TSItem::isLikedByUser(const std::shared_ptr<TSCurrentUser>& user) const
{
    return fetchLikeItemForUser(user) != nullptr;
}

// The identifier social calls use. A status update keeps its own remote ID, even when it carries a
// social one.
QString TSItem::socialID() const
{
    if (!rareOrEmpty().tessarySocialID.isEmpty() && itemKind() != TSItemKind::StatusUpdate)
        return rareOrEmpty().tessarySocialID;
    return remoteID_;
}

QString TSItem::socialServiceName() const
{
    // Follows from which identifier socialID() chose, so the two must be used together.
    const QString identifier = socialID();
    if (!identifier.isNull() && identifier == rareOrEmpty().tessarySocialID)
        return QStringLiteral("tessary");
    return serviceName_;
}

// Worth asking the server when the item has an identifier, allows commentary and its activity has
// expired; without an expiry date it counts as expired.
bool TSItem::shouldUpdateSocialActivity() const
{
    return !socialID().isEmpty() && canFetchCommentary_
        && (!rareOrEmpty().socialActivityExpiresDate
            || platform::Date::now() > *rareOrEmpty().socialActivityExpiresDate);
}

// Keeps the state before the last real change: going from 0 to 1 and then setting 1 again leaves 0
// as the last state.
void TSItem::setSocialState(std::int32_t state)
{
    if (state == socialState_)
        return;
    lastSocialState_ = socialState_;
    socialState_ = state;
}

// An unchanged count posts nothing, so reading the same numbers again does not stir the views. The
// other count setters follow the same rule and post the same notice.
void TSItem::setLikeCount(std::uint32_t count)
{
    if (count == likeCount_)
        return;
    likeCount_ = count;
    postIfBuilt(kTSSocialActivityCountDidChangeNotification);
}

void TSItem::setCommentCount(std::uint32_t count)
{
    if (count == commentCount_)
        return;
    commentCount_ = count;
    postIfBuilt(kTSSocialActivityCountDidChangeNotification);
}

void TSItem::setShareCount(std::uint32_t count)
{
    if (count == shareCount_)
        return;
    shareCount_ = count;
    postIfBuilt(kTSSocialActivityCountDidChangeNotification);
}

void TSItem::setGenericCount(std::uint32_t count)
{
    if (count == genericCount_)
        return;
    genericCount_ = count;
    postIfBuilt(kTSSocialActivityCountDidChangeNotification);
}

// For changes made in use; the reader sets the field directly. An unchanged state is silent, and
// delayVisualUpdate is merely passed on to the observers.
void TSItem::setIsRead(bool read, bool shouldPostNotification, bool delayVisualUpdate)
{
    if (read == isRead_)
        return;
    isRead_ = read;
    if (shouldPostNotification)
        postIfBuilt(kTSItemReadStateDidChangeNotification,
            Value(Value::Dictionary { { kTSItemDelayVisualUpdateKey, Value(delayVisualUpdate) } }));
}

void TSItem::setIsDraft(bool draft)
{
    if (draft == isDraft_)
        return;
    isDraft_ = draft;
    // The item shown is the one the draft refers to; a draft not attached yet (a like being made
    // while its item is read on the parsing queue, say) concerns no view, so it stays silent.
    if (duringInit_)
        return;
    // Posted directly, because the sender is the item the draft refers to, where postIfBuilt()
    // would name the draft.
    if (const auto target = refersToItem())
        platform::NotificationCenter::defaultCenter().post(
            kTSSocialActionDraftStateDidChangeNotification, target);
}
