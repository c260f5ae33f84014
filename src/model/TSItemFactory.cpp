#include "model/TSItemFactory.h"

#include "foundation/DataUtility.h"
#include "foundation/TSPreferences.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"

#include <QtCore/QHash>

#include <mutex>
#include <shared_mutex>

namespace {

const QString kType = QStringLiteral("type");

// The type table: written at start-up, then read by every item being built, on any thread.
struct TypeTable {
    std::shared_mutex mutex;
    QHash<QString, std::shared_ptr<const TSItemFactory::ItemClass>> classes;
    TSItemFactory::SocialActionMakers socialActionMakers;
};

TypeTable& table()
{
    static TypeTable instance;
    return instance;
}

} // namespace

void TSItemFactory::registerItemClass(const QStringList& types, ItemClass itemClass)
{
    auto shared = std::make_shared<const ItemClass>(std::move(itemClass));
    std::unique_lock lock(table().mutex);
    for (const QString& type : types)
        table().classes.insert(type, shared);
}

void TSItemFactory::unregisterItemTypes(const QStringList& types)
{
    std::unique_lock lock(table().mutex);
    for (const QString& type : types)
        table().classes.remove(type);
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
    const platform::Value type = dictionary.value(kType);
    if (!type.isString())
        return nullptr;
    return itemClassForType(type.toString());
}

std::shared_ptr<TSItem> TSItemFactory::itemFromFeedDictionary(const platform::Value& object, bool topLevel)
{
    if (!object.isDictionary()) {
        TS_LOG_WARNING(platform::format("Trying to create item from %@", object));
        return nullptr;
    }
    const auto itemClass = itemClassForFeedDictionary(object);
    if (!itemClass || !itemClass->make) {
        TS_ASSERTION_FAILURE(platform::format(
            "Couldn't find an TSItem subclass for item dictionary %@", ts_jsonString(object)));
        return nullptr;
    }
    auto item = itemClass->make();
    if (!item)
        return nullptr;
    // The class was found from this dictionary's type just now: the item's own gate need not look
    // it up again (it would refuse an item its class does not claim, as the plain init does).
    if (itemClass->isInstance && itemClass->isInstance(*item))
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
            TS_LOG_WARNING(platform::format("Found a picture without any image urls: %@", object));
            TS_ASSERTION_FAILURE(
                QStringLiteral("Crashing on bear trap for TSPicture without any image URLs."));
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
