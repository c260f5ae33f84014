#pragma once

#include "platform/base/Text.h"

#include <QtCore/QString>

#include <cstdint>

// How long a post is on the service it goes to: links count as the configured short-link length
// ("ShortenedURLCharacterCount") whatever their written length, and "weibo" counts a Latin character
// as half of any other. "twitter" and "weibo" allow 140; every other service has no limit. Stateless.
class TSCharacterCounter {
public:
    static constexpr std::int32_t kNoLimit = 2147483647;

    static std::int32_t maxCharacterCountForServiceNamed(const QString& serviceName);
    static std::int32_t characterCountForText(const QString& text, const QString& serviceName);
    static std::int32_t charactersRemainingForText(const QString& text, const QString& serviceName);
    // Whether the service's compose screens show the remaining count.
    static bool isLimitedService(const QString& serviceName);

    // The one link pattern of every compose screen: a link ends before trailing punctuation and
    // before ideographic text.
    static const platform::RegularExpression& urlRegularExpression();
    // The first link in the text, or a null string.
    static QString firstURLStringInText(const QString& text);
};
