#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The diagnostics the customer-support client attaches to a conversation, built afresh from the
// current facts at each request. Facts that are unknown (nullopt, null strings) leave their key out,
// except the text size, which is always present.
struct TSSupportMetadata {
    struct Facts {
        float screenWidth = 0;
        float screenHeight = 0;
        float screenScale = 1;
        QString localeIdentifier;
        std::int32_t textSize = 0;
        // With a device token: each push setting's key and whether it is on, in order.
        std::optional<std::vector<std::pair<QString, bool>>> pushSettings;
        std::optional<QStringList> accountServiceNames;
        QString contentGuideEditionLocale;
        std::optional<std::int64_t> subscriptionCount;
        std::optional<std::int64_t> mutedAuthorCount;
        std::optional<std::int64_t> magazineCount;
        std::optional<std::int64_t> contributorMagazineCount;
        std::int32_t interfaceType = 0;
    };
    // The support client's key for the conversation's tags.
    inline static const QString kTagsKey = QStringLiteral("hs-tags");
    // More subscriptions than this mark a "power user".
    static constexpr std::int64_t kPowerUserSubscriptions = 39;

    static platform::Value build(const Facts& facts);
};
