/*
 * Turns a snapshot of facts into the dictionary of readable strings for the support client. It
 * keeps no state, so the result depends on the given facts alone. Most values are stored as text,
 * numbers included; the tags are an array.
 */
#include "TSSupportMetadata.h"

using platform::Value;

Value TSSupportMetadata::build(const Facts& facts)
{
    Value::Dictionary metadata;
    // The casts cut off fractions: a width of 375.5 is written as 375, and a scale of 1.5 as 1.
    metadata.set(QStringLiteral("Screen Size"),
        Value(QStringLiteral("%1 x %2 (scale = %3)")
                  .arg(static_cast<long>(facts.screenWidth))
                  .arg(static_cast<long>(facts.screenHeight))
                  .arg(static_cast<long>(facts.screenScale))));
    if (!facts.localeIdentifier.isNull())
        metadata.set(QStringLiteral("Language"), Value(facts.localeIdentifier));
    // Indexed by textSize, so the order matters: 0 is Normal, 2 is Extra Large, and -1 or 3 gives
    // "Unknown".
    static const char* const kTextSizes[] = { "Normal", "Large", "Extra Large" };
    metadata.set(QStringLiteral("Text Size"),
        Value(facts.textSize >= 0 && facts.textSize < 3 ? QString::fromLatin1(kTextSizes[facts.textSize])
                                                        : QStringLiteral("Unknown")));
    if (facts.pushSettings) {
        QString state = QStringLiteral("Push available");
        for (const auto& [key, on] : *facts.pushSettings)
            state += key + (on ? QStringLiteral("=ON ") : QStringLiteral("=OFF "));
        metadata.set(QStringLiteral("Push Notification State"), Value(state));
    } else {
        metadata.set(QStringLiteral("Push Notification State"), Value(QStringLiteral("Push not available")));
    }
    // A known but empty list still writes the key, with an empty text.
    if (facts.accountServiceNames)
        metadata.set(
            QStringLiteral("Accounts"), Value(facts.accountServiceNames->join(QStringLiteral(", "))));
    if (!facts.contentGuideEditionLocale.isNull())
        metadata.set(QStringLiteral("Content Guide Edition"), Value(facts.contentGuideEditionLocale));
    // Tests for presence, not for value: a count of 0 is written as "0".
    auto count = [&metadata](const char* key, const std::optional<std::int64_t>& value) {
        if (value)
            metadata.set(QString::fromLatin1(key), Value(QString::number(*value)));
    };
    count("Number of Subscriptions", facts.subscriptionCount);
    // The comparison is strict: 39 subscriptions get no tag, 40 do.
    if (facts.subscriptionCount && *facts.subscriptionCount > kPowerUserSubscriptions) {
        Value::Array tags;
        tags.append(Value(QStringLiteral("power user")));
        metadata.set(kTagsKey, std::move(tags).build());
    }
    count("Number of Globally Muted Authors", facts.mutedAuthorCount);
    count("Number of Magazines", facts.magazineCount);
    count("Number of Contributor Magazines", facts.contributorMagazineCount);
    static const char* const kVariants[] = { "Legacy", "Basement", "Tabs" };
    // Unlike the text size, an interface type outside 0 to 2 leaves its key out.
    if (facts.interfaceType >= 0 && facts.interfaceType < 3)
        metadata.set(
            QStringLiteral("UI Variant"), Value(QString::fromLatin1(kVariants[facts.interfaceType])));
    return std::move(metadata).build();
}
