#include "model/TSItemFactory.h"

#include "foundation/DataUtility.h"
#include "foundation/LogText.h"
#include "foundation/TSPreferences.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/LastingKeys.h"
#include "platform/base/Logger.h"

#include <QtCore/QHash>

#include <array>
#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {

// What of a feed item's own text reaches a log line: enough to find the item.
constexpr std::uint32_t kLoggedRemoteTextLength = 128;

// The key under which a dictionary names its type, with the text JSON reading gives the key, so
// that it is found by address.
const QString& typeKey()
{
    static const QString key = [] {
        const QString kept = platform::LastingKeys::keep("type");
        return kept.isNull() ? QStringLiteral("type") : kept;
    }();
    return key;
}

// The type table: written at start-up, then read by every item being built, on any thread.
struct TypeTable {
    std::shared_mutex mutex;
    QHash<QString, std::shared_ptr<const TSItemFactory::ItemClass>> classes;
    TSItemFactory::SocialActionMakers socialActionMakers;
    // Bumped on every change of the classes, so that each thread's copy knows when it is stale.
    std::atomic<std::uint64_t> generation { 1 };
};

TypeTable& table()
{
    static TypeTable instance;
    return instance;
}

// Each thread reads its own copy of the table, taken again only after a registration, so that
// building an item takes no lock. Type texts of up to eight UTF-16 units (every type the service
// sends today) are also kept as two words in a small direct-mapped cache: finding the class of such
// a type is then a hash and two integer comparisons, with no text compared.
class ThreadTypeTable {
public:
    static ThreadTypeTable& current()
    {
        thread_local ThreadTypeTable copy;
        const std::uint64_t generation = table().generation.load(std::memory_order_acquire);
        if (copy.generation_ != generation)
            copy.refresh();
        return copy;
    }

    // The class, kept alive by this copy until the next registration; null when not filed.
    const TSItemFactory::ItemClass* find(const QString& type)
    {
        const qsizetype n = type.size();
        if (n == 0 || n > 8)
            return lookUp(type);
        // Four units to a word; a loop, as a call to copy a few bytes costs more than the rest.
        std::uint64_t w[2] = { 0, 0 };
        const char16_t* units = reinterpret_cast<const char16_t*>(type.constData());
        for (qsizetype i = 0; i < n; ++i)
            w[i >> 2] |= std::uint64_t(units[i]) << (16 * (i & 3));
        const std::uint64_t tag = static_cast<std::uint64_t>(n);
        std::uint64_t h = (w[0] ^ (tag << 56)) * 0x9E3779B97F4A7C15ULL;
        h = (h ^ w[1] ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
        Slot& slot = slots_[h >> (64 - kSlotBits)];
        if (slot.size != tag || slot.w0 != w[0] || slot.w1 != w[1])
            slot = Slot { w[0], w[1], tag, lookUp(type) };
        return slot.itemClass;
    }

private:
    static constexpr int kSlotBits = 6;
    struct Slot {
        std::uint64_t w0 = 0, w1 = 0, size = 0; // size 0: empty
        const TSItemFactory::ItemClass* itemClass = nullptr;
    };

    const TSItemFactory::ItemClass* lookUp(const QString& type) const
    {
        const auto found = classes_.constFind(type);
        return found == classes_.constEnd() ? nullptr : found.value().get();
    }

    void refresh()
    {
        std::shared_lock lock(table().mutex);
        classes_ = table().classes; // shares the table's data until the next change
        generation_ = table().generation.load(std::memory_order_relaxed);
        slots_ = {};
    }

    std::uint64_t generation_ = 0;
    QHash<QString, std::shared_ptr<const TSItemFactory::ItemClass>> classes_;
    std::array<Slot, std::size_t(1) << kSlotBits> slots_ {};
};

} // namespace

void TSItemFactory::registerItemClass(const QStringList& types, ItemClass itemClass)
{
    auto shared = std::make_shared<const ItemClass>(std::move(itemClass));
    std::unique_lock lock(table().mutex);
    for (const QString& type : types)
        table().classes.insert(type, shared);
    table().generation.fetch_add(1, std::memory_order_release);
}

void TSItemFactory::unregisterItemTypes(const QStringList& types)
{
    std::unique_lock lock(table().mutex);
    for (const QString& type : types)
        table().classes.remove(type);
    table().generation.fetch_add(1, std::memory_order_release);
}

std::shared_ptr<const TSItemFactory::ItemClass> TSItemFactory::itemClassForType(const QString& type)
{
    if (type.isNull())
        return nullptr;
    std::shared_lock lock(table().mutex);
    return table().classes.value(type);
}

std::shared_ptr<const TSItemFactory::ItemClass> TSItemFactory::itemClassForFeedDictionary(
    const platform::Value& dictionary)
{
    const platform::Value type = dictionary.value(typeKey());
    if (!type.isString())
        return nullptr;
    return itemClassForType(type.toString());
}

std::shared_ptr<TSItem> TSItemFactory::itemFromFeedDictionary(const platform::Value& object, bool topLevel)
{
    if (!object.isDictionary()) {
        TS_LOG_WARNING(platform::format("Trying to create item from a value of type %s",
            QString::fromLatin1(platform::Value::typeName(object.type()))));
        return nullptr;
    }
    // The reading of every item in a feed: the class comes from this thread's copy of the table,
    // without a lock, and the type text is read in place.
    const TSItemFactory::ItemClass* itemClass = nullptr;
    // Feeds name the type first: that entry is checked by the key's address before any lookup.
    const auto& entries = object.entries();
    const bool typeFirst = !entries.empty() && entries.front().first.constData() == typeKey().constData()
        && entries.front().first.size() == typeKey().size();
    const platform::Value* type = typeFirst ? &entries.front().second : object.find(typeKey());
    if (type && type->isString())
        itemClass = ThreadTypeTable::current().find(type->stringRef());
    if (!itemClass || !itemClass->make) {
        // The service decides what it sends: one line names the item, never the whole of it.
        const QString kind = !type ? QStringLiteral("(none)")
            : type->isString()     ? ts_loggableText(type->toString(), kLoggedRemoteTextLength)
                                   : QStringLiteral("(not a string)");
        TS_LOG_WARNING(platform::format("Skipped a feed item of unknown type \"%@\": %@", kind,
            ts_loggableText(TSItem::remoteIDFromDictionary(object), kLoggedRemoteTextLength)));
        return nullptr;
    }
    auto item = itemClass->make();
    if (!item)
        return nullptr;
    // The class was found from this dictionary's type just now: the item's own gate need not look
    // it up again (it would refuse an item its class does not claim, as the plain init does).
    if (itemClass->isInstance && (itemClass->makesInstances || itemClass->isInstance(*item)))
        item->initWithDictionaryOfItsClass(object);
    else
        item->initWithDictionary(object);
    if (!topLevel)
        return item;

    switch (item->itemKind()) {
    case TSItemKind::StatusUpdate: {
        if (!TSPreferences::sharedInstance()->shouldShowStatusUpdates())
            return nullptr;
        const auto original = item->originalItem();
        if (item->contentText().isEmpty() && !(original && !original->contentText().isEmpty()))
            return nullptr;
        return item;
    }
    case TSItemKind::Picture: {
        const auto image = item->contentImage();
        if (!image || image->largestAvailableURLString().isEmpty()) {
            TS_LOG_WARNING(platform::format("Skipped a picture without any image URLs: %@",
                ts_loggableText(TSItem::remoteIDFromDictionary(object), kLoggedRemoteTextLength)));
            return nullptr;
        }
        return item;
    }
    default:
        return item;
    }
}

void TSItemFactory::setSocialActionMakers(SocialActionMakers makers)
{
    std::unique_lock lock(table().mutex);
    table().socialActionMakers = std::move(makers);
}

TSItemFactory::SocialActionMakers TSItemFactory::socialActionMakers()
{
    std::shared_lock lock(table().mutex);
    return table().socialActionMakers;
}
