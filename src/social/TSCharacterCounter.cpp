/*
 * Measures a post for one service and tells how much of its allowance is left. The text is split
 * by the link pattern: what remains after removing links is counted by the service's own rule, and
 * each link adds a fixed weight read from the user defaults. Remaining room is the service's limit
 * minus that count.
 */
#include "social/TSCharacterCounter.h"

#include "platform/base/UserDefaults.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace {

bool characterCounterIsWeibo(const QString& serviceName)
{
    return serviceName == QLatin1String("weibo");
}

// Composed character sequences: a base with its marks, or a surrogate pair, is one.
std::int64_t characterCounterWeiboHalves(const QString& text)
{
    // Counting in halves keeps the sum whole. The text "ab中" gives 1 + 1 + 2 = 4 halves, which the
    // caller turns into 2 characters.
    std::int64_t halves = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const qsizetype length = end - start;
        halves += (length == 1 && text.at(start).unicode() < 128) ? 1 : 2;
        start = end;
    }
    return halves;
}

} // namespace

bool TSCharacterCounter::isLimitedService(const QString& serviceName)
{
    return serviceName == QLatin1String("twitter") || characterCounterIsWeibo(serviceName);
}

std::int32_t TSCharacterCounter::maxCharacterCountForServiceNamed(const QString& serviceName)
{
    return isLimitedService(serviceName) ? 140 : kNoLimit;
}

const platform::RegularExpression& TSCharacterCounter::urlRegularExpression()
{
    static const platform::RegularExpression expression(QStringLiteral(
        R"((?i)((http[s]?://?|www[.])[^\s()<>\p{Ideographic}]+(?:\([\w\d]+\)|([^[:punct:]\s\p{Ideographic}]|/))))"));
    return expression;
}

QString TSCharacterCounter::firstURLStringInText(const QString& text)
{
    const platform::Range range = urlRegularExpression().rangeOfFirstMatch(text);
    if (range.location == platform::NotFound)
        return QString();
    return text.mid(qsizetype(range.location), qsizetype(range.length));
}

std::int32_t TSCharacterCounter::characterCountForText(const QString& text, const QString& serviceName)
{
    if (text.isEmpty())
        return 0;
    const auto& links = urlRegularExpression();
    const QString rest = links.replacingMatches(text, QStringLiteral(""));
    const bool weibo = characterCounterIsWeibo(serviceName);
    // Halves are rounded down, so three Latin letters count 1. Other services count UTF-16 units,
    // so a surrogate pair counts 2 there.
    const std::int64_t textCount = weibo ? characterCounterWeiboHalves(rest) / 2 : rest.size();
    std::int64_t linkWeight
        = platform::UserDefaults::standard()->integerForKey(QStringLiteral("ShortenedURLCharacterCount"));
    // Rounds up, unlike the text: a setting of 23 becomes 12.
    if (weibo)
        linkWeight = (linkWeight + 1) / 2;
    const std::int64_t count = textCount + linkWeight * std::int64_t(links.numberOfMatches(text));
    return std::int32_t(std::clamp<std::int64_t>(count, 0, kNoLimit));
}

std::int32_t TSCharacterCounter::charactersRemainingForText(const QString& text, const QString& serviceName)
{
    // Goes below zero once the text is too long: a count of 150 against 140 gives -10.
    const std::int64_t remaining = std::int64_t(maxCharacterCountForServiceNamed(serviceName))
        - characterCountForText(text, serviceName);
    return std::int32_t(std::max<std::int64_t>(remaining, INT32_MIN));
}
