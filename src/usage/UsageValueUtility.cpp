#include "usage/UsageValueUtility.h"

#include <limits>

std::int64_t leadingInteger(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    std::int64_t result = 0;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        if (result > limit)
            break;
        result = result * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -result : result;
}

std::optional<std::int64_t> usageIntegerValue(const platform::Value& value)
{
    if (value.isNumber() || value.isBool())
        return value.toInt64();
    if (value.isString())
        return leadingInteger(value.toString());
    return std::nullopt;
}
