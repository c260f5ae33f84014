/*
 * Keeps a usage event's category, action and data dictionary in one shared-fields object and fills
 * the dictionary from items, sections or a stored dictionary. Single values go in through
 * setEventDataValue, which turns the numeric key into its string name; the takeProperties methods
 * and the counter end there. The data is a dictionary from construction on, because the
 * constructor, setEventData and updateWithDictionary accept no other kind. Code that changes a
 * field finishes with touch(). diskDictionaryMaker adds the three keys that updateWithDictionary
 * reads back.
 */
#include "usage/TSUsageEventV2.h"

#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "usage/TSUsageEnvironment.h"
#include "usage/UsageValueUtility.h"

#include <QtCore/QStringList>

using platform::Value;
using namespace TSUsageV2;

TSUsageEventV2::TSUsageEventV2()
{
    // Replaces the default Value of V2Fields, so that setEventDataValue and eventDataValueForKey
    // have a dictionary to work on from the first call.
    v2_.edit().eventData = Value::Dictionary().build();
}

TSUsageEventV2::~TSUsageEventV2() = default;

// Tests both numbers instead of stopping at the first, so an event lacking both reports two
// failures. eventWithEventCategory calls it before it creates anything and returns null on false.
bool TSUsageEventV2::checkRequiredFields(
    std::uint32_t category, std::uint32_t action, const QString& debugIdentifier)
{
    if (category == 0)
        TS_ASSERTION_FAILURE(platform::format(
            "Missing required eventCategory field while creating v2 usage event. debugIdentifier=%@",
            debugIdentifier));
    if (action == 0)
        TS_ASSERTION_FAILURE(platform::format(
            "Missing required eventAction field while creating v2 usage event. debugIdentifier=%@",
            debugIdentifier));
    return category != 0 && action != 0;
}

void TSUsageEventV2::setEventCategory(std::uint32_t value)
{
    v2_.edit().category = value;
    touch();
}

void TSUsageEventV2::setEventAction(std::uint32_t value)
{
    v2_.edit().action = value;
    touch();
}

void TSUsageEventV2::setEventData(const platform::Value& dictionary)
{
    // Anything but a dictionary clears the data to an empty dictionary; the old data is not kept,
    // as it is when setEventDataValue gets an invalid value.
    v2_.edit().eventData = dictionary.isDictionary() ? dictionary : Value::Dictionary().build();
    touch();
}

void TSUsageEventV2::setEventDataValue(const platform::Value& value, std::uint32_t key)
{
    const QString name = TSUsageStringsV2::stringForEventDataJSONKey(key);
    if (name.isEmpty() || !value.isValid())
        return;
    Value::Dictionary data(v2_->eventData);
    data.set(name, value);
    v2_.edit().eventData = std::move(data).build();
    touch();
}

platform::Value TSUsageEventV2::eventDataValueForKey(std::uint32_t key) const
{
    const QString name = TSUsageStringsV2::stringForEventDataJSONKey(key);
    if (name.isEmpty())
        return Value();
    const Value value = v2_->eventData.value(name);
    // A stored null reads the same as an absent key, so incrementEventDataValueForKey starts from
    // 0 in both cases.
    return value.isNull() ? Value() : value;
}

// Reads, adds one and stores under the same key: an absent entry becomes 1 and a stored 4 becomes
// 5. For a key outside the table the read gives nothing and the write is dropped.
void TSUsageEventV2::incrementEventDataValueForKey(std::uint32_t key)
{
    const Value value = eventDataValueForKey(key);
    std::int64_t count = 0;
    if (value.isNumber() || value.isBool()) {
        count = value.toInt64();
    } else if (value.isValid()) {
        TS_ASSERTION_FAILURE(
            platform::format("Tried to increment non-numeric usage value for key=%@ event=%@",
                TSUsageStringsV2::stringForEventDataJSONKey(key), debugIdentifier()));
        // Counting goes on after the assertion: a string is passed through leadingInteger, while
        // other kinds such as arrays start again at 0, so the old value is replaced by 1.
        count = value.isString() ? leadingInteger(value.toString()) : 0;
    }
    setEventDataValue(Value(count + 1), key);
}

void TSUsageEventV2::takePropertiesFromItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    if (!item) {
        TS_ASSERTION_FAILURE(QStringLiteral("Called takePropertiesFromItem:feed: with nil item"));
        return;
    }
    const auto setText = [this](std::uint32_t key, const QString& text) {
        if (!text.isEmpty())
            setEventDataValue(text, key);
    };
    setText(ItemId, item->remoteID());
    setText(ItemType, item->itemTypeString());
    setText(ItemPartnerId, item->partnerID());
    setText(ItemSponsoredCampaign, item->sponsoredCampaign());
    setText(URL, item->sourceURLString());
    TSUsageEnvironment::current()->tryUpdateUsageEventForService(item->contentServiceName(), *this);
    // The group goes first because both calls write the same ServerProperties key: when franchise
    // and item both have additional usage, the item's dictionary replaces the franchise's whole,
    // without merging.
    if (const auto group = item->parentGroup(); std::dynamic_pointer_cast<TSFranchise>(group))
        tryAddAdditionalUsageFromItem(group);
    tryAddAdditionalUsageFromItem(item);

    // Stays unset until a status-update referrer is met, which separates two cases below: no such
    // referrer stores no Source, while referrers without a feed store an empty array.
    std::optional<Value::Array> sources;
    QStringList magazines;
    const auto addMagazine = [&](const std::shared_ptr<TSItem>& referrer) {
        if (!referrer)
            return;
        if (const auto link = referrer->magazineSectionLink();
            link && !link->identifier().isEmpty() && !magazines.contains(link->identifier()))
            magazines.append(link->identifier());
    };
    const auto rules = TSAttributionRules::shared();
    for (const auto& referrer : item->referredByItems()) {
        if (!std::dynamic_pointer_cast<TSStatusUpdate>(referrer))
            continue;
        if (!sources)
            sources.emplace();
        Value::Dictionary source;
        if (!referrer->authorID().isEmpty())
            source.set(QStringLiteral("id"), referrer->authorID());
        if (!referrer->serviceName().isEmpty())
            source.set(QStringLiteral("service_id"), referrer->serviceName());
        if (feed) {
            const auto shown = rules ? rules->displayedAuthorItemForItem(referrer, *feed, true) : nullptr;
            // The original author is recorded when the displayed item is a different object from
            // the referrer; the pointers are compared, not the author ids.
            if (shown && shown != referrer) {
                source.set(QStringLiteral("original_id"), shown->authorID());
                source.set(QStringLiteral("original_service_id"), shown->serviceName());
            }
            // Without a feed the origin of the referrer is unknown, so no object is added.
            sources->append(std::move(source).build());
        }
        addMagazine(referrer);
        addMagazine(referrer->originalFlipItem());
    }
    if (sources)
        setEventDataValue(std::move(*sources).build(), Source);
    if (!magazines.isEmpty())
        setEventDataValue(magazines.join(QLatin1Char(',')), MagazineList);
}

void TSUsageEventV2::takePropertiesFromSection(const std::shared_ptr<TSSection>& section)
{
    if (!section) {
        TS_LOG_WARNING(QStringLiteral("Calling takePropertiesFromSection: with nil section"));
        return;
    }
    const auto setText = [this](std::uint32_t key, const QString& text) {
        if (!text.isEmpty())
            setEventDataValue(text, key);
    };
    setText(SectionId, section->identifier());
    setText(PartnerId, section->partnerIdentifier());
    setText(SponsoredCampaign, section->sponsoredCampaign());
}

// An empty dictionary is skipped, so it cannot wipe ServerProperties stored by an earlier call.
void TSUsageEventV2::tryAddAdditionalUsageFromItem(const std::shared_ptr<TSItem>& item)
{
    if (!item)
        return;
    const Value usage = item->additionalUsage();
    if (usage.isDictionary() && !usage.isEmpty())
        setEventDataValue(usage, ServerProperties);
}

void TSUsageEventV2::updateWithDictionary(const platform::Value& dictionary)
{
    TSUsageEvent::updateWithDictionary(dictionary);
    // A missing key keeps the current number, while a key that is present with another kind of
    // value resets it to 0.
    const auto readNumber = [&](const char* key, std::uint32_t& field) {
        const QString name = QString::fromUtf8(key);
        if (!dictionary.contains(name))
            return;
        const Value value = dictionary.value(name);
        field = value.isNumber() ? value.toUInt32() : 0;
    };
    readNumber("eventCategory", v2_.edit().category);
    readNumber("eventAction", v2_.edit().action);
    const Value data = dictionary.value(QStringLiteral("eventData"));
    if (data.isDictionary())
        v2_.edit().eventData = data;
    touch();
}

std::function<platform::Value()> TSUsageEventV2::diskDictionaryMaker() const
{
    // The function captures snapshots instead of this, so it does not reach back into the event
    // when it runs later.
    return [base = fieldsSnapshot(), v2 = v2_.snapshot()] {
        Value::Dictionary dictionary;
        writeFields(*base, dictionary);
        dictionary.set(QStringLiteral("eventCategory"), std::uint64_t(v2->category));
        dictionary.set(QStringLiteral("eventAction"), std::uint64_t(v2->action));
        // Empty data is left out, and updateWithDictionary then keeps the dictionary that its
        // event already has.
        if (!v2->eventData.isEmpty())
            dictionary.set(QStringLiteral("eventData"), v2->eventData);
        return std::move(dictionary).build();
    };
}
