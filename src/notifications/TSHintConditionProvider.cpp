/*
 * Answers how often and how long ago an event happened, by merging two sources: a dictionary in
 * the user defaults under kEventsKey, holding "count" and "last" for each identifier, and the
 * usage logger when one has been created. recordEventWithIdentifier() writes only to the defaults,
 * while reset() clears both.
 */
#include "notifications/TSHintConditionProvider.h"

#include "usage/TSUsageLogger.h"

#include "platform/base/Clock.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"

#include <algorithm>
#include <limits>

using platform::Value;

std::shared_ptr<TSHintConditionProvider> TSHintConditionProvider::sharedProvider()
{
    static const auto provider = std::make_shared<TSHintConditionProvider>();
    return provider;
}

double TSHintConditionProvider::countForEventIdentifier(const QString& identifier) const
{
    const Value events = platform::UserDefaults::standard()->dictionaryForKey(kEventsKey);
    double count = events.value(identifier).value(QStringLiteral("count")).toDouble();
    // Takes the larger count, not the sum, so an event known to both sources is not counted twice.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        count = std::max(count, double(logger->countForEventIdentifier(identifier)));
    return count;
}

double TSHintConditionProvider::timeIntervalSinceEventWithIdentifierWasPerformed(
    const QString& identifier) const
{
    const Value last = platform::UserDefaults::standard()
                           ->dictionaryForKey(kEventsKey)
                           .value(identifier)
                           .value(QStringLiteral("last"));
    // An event with no stored time gets a huge interval, so it reads as long past and the logger's
    // smaller interval wins below.
    double interval = last.isNumber() ? platform::Clock::currentNow() - last.toDouble()
                                      : double(std::numeric_limits<float>::max());
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        interval = std::min(interval, logger->timeIntervalSinceEventWithIdentifierWasPerformed(identifier));
    return interval;
}

void TSHintConditionProvider::recordEventWithIdentifier(const QString& identifier)
{
    if (identifier.isEmpty())
        return;
    auto defaults = platform::UserDefaults::standard();
    const Value events = defaults->dictionaryForKey(kEventsKey);
    Value::Dictionary updated;
    // Copies the other events over, because the whole dictionary is written back under one key and
    // anything left out would be lost.
    for (const auto& [key, value] : events.entries())
        if (key != identifier)
            updated.set(key, value);
    // The new count builds on the merged one: with 2 stored and 5 in the logger, 6 is written.
    updated.set(identifier,
        Value::Dictionary { { QStringLiteral("count"), Value(countForEventIdentifier(identifier) + 1) },
            { QStringLiteral("last"), Value(platform::Clock::currentNow()) } }
            .build());
    defaults->setObject(kEventsKey, std::move(updated).build());
}

void TSHintConditionProvider::reset()
{
    platform::UserDefaults::standard()->removeObjectForKey(kEventsKey);
    // Clearing the defaults alone would not be enough, since the merged reads would go on
    // returning the logger's numbers.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->removeAllLocalUsage();
}
