/*
 * Adds the first-generation data to a usage event: the content, its referrer, an interaction type
 * and a free dictionary of interaction data. A new event is filled with device, connection,
 * variant and advertising values, after which screens add values taken from items, feeds and
 * contexts. The interaction data is kept as a dictionary at all times; each change builds a new
 * dictionary from the old one, stores it and raises the revision. Reading and writing the disk
 * form extend the base class's handling of the shared fields.
 */
#include "usage/TSUsageEventV1.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/DictionaryUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "platform/base/Date.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/UsageValueUtility.h"

using platform::Value;

// Starts from an empty dictionary and not an invalid value, since the other methods copy it or
// look up keys in it without checking its type.
TSUsageEventV1::TSUsageEventV1()
{
    v1_.edit().interactionData = Value::Dictionary().build();
}

TSUsageEventV1::~TSUsageEventV1() = default;

// Called through eventWithDebugIdentifier and not from the constructor, so an event read back from
// disk keeps the device data it was saved with.
void TSUsageEventV1::fillCommonData(const QString& debugIdentifier)
{
    setDebugIdentifier(debugIdentifier);
    addDeviceInfoToInteractionData();
    addDeviceConnectivityToInteractionData();
    // The default variant is not recorded, so after this call a new event without the key comes
    // from the default variant.
    if (!isDefaultAppVariant())
        setInteractionDataValue(appVariant(), QStringLiteral("variant"));
    addAdvertisingInfoToInteractionData();
}

// Matches the keys that fillCommonData can write. A key added there belongs here too, or the stat
// merge will not know to leave it alone.
const QStringList& TSUsageEventV1::descriptiveKeys()
{
    static const QStringList keys { QStringLiteral("OS"), QStringLiteral("OSVersion"),
        QStringLiteral("dataConnection"), QStringLiteral("deviceModel"), QStringLiteral("deviceVersion"),
        QStringLiteral("limitAdTracking"), QStringLiteral("idForAdvertising"), QStringLiteral("variant") };
    return keys;
}

void TSUsageEventV1::setContentIdentifier(const QString& value)
{
    v1_.edit().contentIdentifier = value;
    touch();
}

void TSUsageEventV1::setUserRefererService(const QString& value)
{
    v1_.edit().userRefererService = value;
    touch();
}

void TSUsageEventV1::setUserRefererUsername(const QString& value)
{
    v1_.edit().userRefererUsername = value;
    touch();
}

void TSUsageEventV1::setInteractionType(const QString& value)
{
    v1_.edit().interactionType = value;
    touch();
}

// Replaces the whole dictionary, including the device and advertising keys, unless the caller
// passes them along. Anything that is not a dictionary becomes an empty one.
void TSUsageEventV1::setInteractionData(const platform::Value& dictionary)
{
    v1_.edit().interactionData = dictionary.isDictionary() ? dictionary : Value::Dictionary().build();
    touch();
}

// Each call copies the dictionary and raises the revision, even if the value is the same as
// before. Methods that set several keys at once therefore build one copy themselves and store it
// once.
void TSUsageEventV1::setInteractionDataValue(const platform::Value& value, const QString& key)
{
    if (key.isNull()) {
        TS_LOG_ERROR(platform::format("Attempted to set nil key on usage event=%@", description()));
        return;
    }
    Value::Dictionary data(v1_->interactionData);
    if (value.isValid())
        data.set(key, value);
    else
        data.remove(key);
    v1_.edit().interactionData = std::move(data).build();
    touch();
}

platform::Value TSUsageEventV1::interactionDataValueForKey(const QString& key) const
{
    const Value value = v1_->interactionData.value(key);
    return value.isNull() ? Value() : value;
}

// An absent or null value counts as 0, so the first call stores 1 and a stored 4 becomes 5. A
// value of another type is reported, then counting goes on from the string's leading integer, or
// from 0 for other types, and the result replaces the old value.
void TSUsageEventV1::incrementValueForKey(const QString& key)
{
    if (key.isNull()) {
        TS_LOG_WARNING(
            platform::format("Tried to increment nil parameter field for usage event=%@", debugIdentifier()));
        return;
    }
    const Value value = interactionDataValueForKey(key);
    std::int64_t count = 0;
    if (value.isNumber() || value.isBool()) {
        count = value.toInt64();
    } else if (value.isValid()) {
        TS_ASSERTION_FAILURE(platform::format(
            "Tried to increment non-numeric usage value for key=%@. Usage Event=%@", key, debugIdentifier()));
        count = value.isString() ? leadingInteger(value.toString()) : 0;
    }
    setInteractionDataValue(Value(count + 1), key);
}

// Any orientation other than 1 or 2 counts as landscape. With 1 and then 3, "portrait" differs
// from "landscape" and the value becomes "both"; a later 1 differs from "both" as well, so it
// stays "both".
void TSUsageEventV1::setOrientationValueWithOrientation(std::int32_t orientation)
{
    const QString key = QStringLiteral("orientation");
    QString text
        = (orientation == 1 || orientation == 2) ? QStringLiteral("portrait") : QStringLiteral("landscape");
    const Value existing = interactionDataValueForKey(key);
    if (existing.isString() && existing.toString() != text)
        text = QStringLiteral("both");
    setInteractionDataValue(text, key);
}

void TSUsageEventV1::addDeviceInfoToInteractionData()
{
    const auto device = platform::DeviceInfo::current();
    Value::Dictionary data(v1_->interactionData);
    data.set(QStringLiteral("deviceModel"), device->model());
    data.set(QStringLiteral("deviceVersion"), ts_deviceVersion());
    data.set(QStringLiteral("OSVersion"), ts_systemVersion());
    data.set(QStringLiteral("OS"), QStringLiteral("iOS"));
    v1_.edit().interactionData = std::move(data).build();
    touch();
}

void TSUsageEventV1::addDeviceConnectivityToInteractionData()
{
    switch (TSUsageEnvironment::current()->reachabilityStatus()) {
    case 0:
        setInteractionDataValue(QStringLiteral("none"), QStringLiteral("dataConnection"));
        break;
    case 1:
        setInteractionDataValue(QStringLiteral("wifi"), QStringLiteral("dataConnection"));
        break;
    case 2:
        setInteractionDataValue(QStringLiteral("wwan"), QStringLiteral("dataConnection"));
        break;
    // An unlisted status leaves the key as it was, so a new event has no dataConnection at all in
    // that case.
    default:
        break;
    }
}

void TSUsageEventV1::addAdvertisingInfoToInteractionData()
{
    const auto environment = TSUsageEnvironment::current();
    const std::optional<QString> identifier = environment->advertisingIdentifier();
    // Without an identifier value neither key is written. An empty identifier still lets the limit
    // flag be recorded, but is not stored itself.
    if (!identifier)
        return;
    // A user who limits ad tracking gets the flag and never the identifier.
    if (!environment->isAdvertisingTrackingEnabled())
        setInteractionDataValue(true, QStringLiteral("limitAdTracking"));
    else if (!identifier->isEmpty())
        setInteractionDataValue(*identifier, QStringLiteral("idForAdvertising"));
}

// Without a context, any earlier "from" value is removed. A context lacking a source is stored
// with the source "unknown"; this is set on a copy, so the caller's dictionary is not changed.
void TSUsageEventV1::setFromContextDict(const platform::Value& context)
{
    const QString key = QStringLiteral("from");
    if (!context.isDictionary()) {
        TS_LOG_WARNING(QStringLiteral("Missing from context for section view event. Fix up usage."));
        setInteractionDataValue(Value(), key);
        return;
    }
    Value::Dictionary copy(context);
    if (!copy.contains(QStringLiteral("source"))) {
        copy.set(QStringLiteral("source"), QStringLiteral("unknown"));
        TS_LOG_WARNING(QStringLiteral("Missing from context for section view event. Fix up usage."));
    }
    setInteractionDataValue(std::move(copy).build(), key);
}

void TSUsageEventV1::setSectionIdentifierForFeed(
    const std::shared_ptr<TSFeed>& feed, const platform::Value& context)
{
    const QString key = QStringLiteral("sectionIdentifier");
    QString identifier;
    // A synthetic feed takes its section from the context, even if it has a section of its own.
    if (feed && feed->isSynthetic())
        identifier = stringForKey(context, QStringLiteral("originSectionIdentifier"));
    else if (feed && feed->section())
        identifier = feed->section()->identifier();
    // A null identifier is turned into an invalid value, which removes a section left from an
    // earlier call.
    setInteractionDataValue(identifier.isNull() ? Value() : Value(identifier), key);
}

void TSUsageEventV1::takePropertiesFromItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    if (!item)
        return;
    setContentIdentifier(item->remoteID());
    if (const auto source = item->primarySourceItem()) {
        setUserRefererService(source->serviceName());
        setUserRefererUsername(source->authorUsername());
    }
    // Empty text is skipped and does not remove the key, so a value from an earlier item stays in
    // place.
    const auto setText = [this](const QString& key, const QString& text) {
        if (!text.isEmpty())
            setInteractionDataValue(text, key);
    };
    setText(QStringLiteral("itemType"), item->itemTypeString());
    // The key holds the rank and is written for top stories alone; its presence is what marks the
    // item as one.
    if (item->isTopStory())
        setInteractionDataValue(Value(std::uint64_t(item->topStoryRank())), QStringLiteral("topStory"));
    setText(QStringLiteral("algorithm"), item->algorithm());
    setText(QStringLiteral("reason"), item->reason());
    if (!item->cartURLString().isEmpty())
        setInteractionDataValue(true, QStringLiteral("canAddToCart"));
    setText(QStringLiteral("sourceURL"), item->sourceURLString());
    setText(QStringLiteral("partnerID"), item->partnerID());
    setText(QStringLiteral("fromSectionIdentifier"), item->fromSectionIdentifier());
    if (const auto social = item->socialActionItem()) {
        // Both halves are needed to name the source, so one without the other is not recorded. The
        // result is an array with a single dictionary in it.
        if (!social->serviceName().isEmpty() && !social->authorID().isEmpty()) {
            Value::Array source { Value(
                Value::Dictionary { { QStringLiteral("serviceId"), social->serviceName() },
                    { QStringLiteral("id"), social->authorID() } }) };
            setInteractionDataValue(std::move(source).build(), QStringLiteral("source"));
        }
    }
    // The index is a number or the text "notfound". Without a feed it is 0, the same as for the
    // first item; an item in third place gives 2, and one missing from the feed gives "notfound".
    // Empty slots are passed over but still count towards the position.
    Value index(std::uint64_t(0));
    if (feed) {
        const auto items = feed->items();
        index = Value(QStringLiteral("notfound"));
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] && items[i]->isEqual(*item)) {
                index = Value(std::uint64_t(i));
                break;
            }
        }
    }
    setInteractionDataValue(index, QStringLiteral("itemIndexInFeed"));
}

// The item's entries overwrite interaction data stored under the same keys. They are merged into
// one copy, so the revision rises once; with nothing to add it does not rise.
void TSUsageEventV1::tryAddAdditionalUsageFromItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    const Value usage = item->additionalUsage();
    if (!usage.isDictionary() || usage.isEmpty())
        return;
    Value::Dictionary data(v1_->interactionData);
    for (const auto& [key, value] : usage.entries())
        data.set(key, value);
    v1_.edit().interactionData = std::move(data).build();
    touch();
}

// Uses the same sum as the duration but stores nothing: start 100, offset -20 and a present time
// of 150 give 30. The offset changes when a pause ends, so a pause still running counts as
// elapsed.
double TSUsageEventV1::elapsedTimeIntervalSinceStart() const
{
    return platform::Date::now().timeIntervalSince1970() - startTime() + durationOffset();
}

void TSUsageEventV1::updateWithDictionary(const platform::Value& dictionary)
{
    // The base class reads the shared fields and raises the revision itself, so one call here
    // raises it by two. Revisions are for telling states apart, not for counting edits.
    TSUsageEvent::updateWithDictionary(dictionary);
    const auto read = [&](const char* key, QString& field) {
        const QString name = QString::fromUtf8(key);
        if (dictionary.contains(name))
            field = stringForKey(dictionary, name);
    };
    read("contentIdentifier", v1_.edit().contentIdentifier);
    read("userRefererService", v1_.edit().userRefererService);
    read("userRefererUsername", v1_.edit().userRefererUsername);
    read("interactionType", v1_.edit().interactionType);
    const Value data = dictionary.value(QStringLiteral("interactionData"));
    // Other types are ignored, which keeps the interaction data a dictionary whatever the file
    // holds.
    if (data.isDictionary())
        v1_.edit().interactionData = data;
    touch();
}

std::function<platform::Value()> TSUsageEventV1::diskDictionaryMaker() const
{
    // Both snapshots are taken in the same call, so they describe the event at one moment. The
    // shared fields are written with writeFields and not the base maker, because that returns a
    // finished value and this dictionary still has keys to add.
    return [base = fieldsSnapshot(), v1 = v1_.snapshot()] {
        Value::Dictionary dictionary;
        writeFields(*base, dictionary);
        const auto write = [&](const char* key, const QString& text) {
            if (!text.isEmpty())
                dictionary.set(QString::fromUtf8(key), text);
        };
        write("contentIdentifier", v1->contentIdentifier);
        write("userRefererService", v1->userRefererService);
        write("userRefererUsername", v1->userRefererUsername);
        write("interactionType", v1->interactionType);
        // Left out when empty; a newly constructed event reading this back already has an empty
        // dictionary.
        if (!v1->interactionData.isEmpty())
            dictionary.set(QStringLiteral("interactionData"), v1->interactionData);
        return std::move(dictionary).build();
    };
}
