/*
 * Builds the two statistics events and counts on one of them. The interaction type set at creation
 * decides what an event can do later: "stats" accepts increments, "settings" does not. The
 * settings snapshot is filled in one pass from the current TSUsageEnvironment, so it shows the
 * state at the moment of the call and does not follow later changes.
 */
#include "usage/TSStatUsageEventV1.h"

#include "usage/TSUsageEnvironment.h"

using platform::Value;

std::shared_ptr<TSStatUsageEventV1> TSStatUsageEventV1::statEvent()
{
    auto event = eventWithDebugIdentifier<TSStatUsageEventV1>(QStringLiteral("stat"));
    event->setInteractionType(QStringLiteral("stats"));
    return event;
}

std::shared_ptr<TSStatUsageEventV1> TSStatUsageEventV1::standAloneStatEvent()
{
    auto event = eventWithDebugIdentifier<TSStatUsageEventV1>(QStringLiteral("standaloneStat"));
    event->setInteractionType(QStringLiteral("settings"));
    const auto environment = TSUsageEnvironment::current();
    event->setInteractionDataValue(Value(std::uint64_t(environment->tocSectionIdentifiers().size())),
        QStringLiteral("beginSessionFavoritesCount"));
    const QString edition = environment->contentGuideEditionLocale();
    // An unknown edition leaves the key out altogether; an empty but non-null text would still be
    // written.
    if (!edition.isNull())
        event->setInteractionDataValue(edition, QStringLiteral("cgEdition"));
    if (const auto carrier = environment->carrier()) {
        // Each carrier field is tested by itself, so a partly known carrier sends just the fields
        // it has.
        const auto put = [&](const char* key, const QString& value) {
            if (!value.isNull())
                event->setInteractionDataValue(value, QString::fromUtf8(key));
        };
        put("deviceCarrierName", carrier->name);
        put("deviceCarrierISOCountryCode", carrier->isoCountryCode);
        put("deviceCarrierMobileCountryCode", carrier->mobileCountryCode);
        put("deviceCarrierMobileNetworkCode", carrier->mobileNetworkCode);
    }
    Value::Array services;
    for (const QString& identifier : environment->presentThirdPartyServiceIdentifiers())
        services.append(identifier);
    // Written even when no service is present, as an empty array, unlike the optional keys above.
    event->setInteractionDataValue(std::move(services).build(), QStringLiteral("presentThirdPartyServices"));
    Value::Dictionary hints;
    for (const QString& identifier : environment->allHintIdentifiers())
        hints.set(identifier, true);
    // Must follow the loop above so that exclusion wins: with all hints a and b and b excluded,
    // the result is a true, b false.
    for (const QString& identifier : environment->excludedHintIdentifiers())
        hints.set(identifier, false);
    event->setInteractionDataValue(std::move(hints).build(), QStringLiteral("hints"));
    if (environment->isVoiceOverRunning())
        event->setInteractionDataValue(QStringLiteral("voiceOver"), QStringLiteral("accessibility"));
    return event;
}

void TSStatUsageEventV1::incrementStatDataValueWithKey(const QString& key)
{
    // Keeps counters out of the settings snapshot, where the call is silently ignored.
    if (interactionType() != QStringLiteral("stats"))
        return;
    const Value value = interactionDataValueForKey(key);
    // A missing counter starts at 1; a stored 4 becomes 5.
    setInteractionDataValue(Value(value.isValid() ? value.toInt64() + 1 : std::int64_t(1)), key);
}
