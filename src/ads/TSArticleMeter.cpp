/*
 * Keeps a list of article reads with their dates and decides from it whether another article may
 * be counted. Construction loads the list from the user defaults. The allowance arrives separately
 * through setSettings(); until then it is zero, so a new article is refused. Queries take the
 * caller's time and test reads with isLive(), so an expired read stops counting even before it is
 * erased. Changes to the list are written back at once.
 */
#include "ads/TSArticleMeter.h"

#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"

#include <algorithm>

namespace {
const QString kArticleMeterIdentifierKey = QStringLiteral("id");
const QString kArticleMeterDateKey = QStringLiteral("date");
} // namespace

TSArticleMeter::TSArticleMeter(QString defaultsKey)
    : defaultsKey_(std::move(defaultsKey))
{
    load();
}

// The comparison is strict: with 1000 seconds to live, a read dated 100 counts at 1099 but not at
// 1100, the moment nextExpiry() gives for it.
bool TSArticleMeter::isLive(const Read& read, double now) const
{
    // Without an expiration a read counts until the meter is reset; a read dated in the future (the
    // clock was set back) still counts, so turning the clock back frees nothing.
    return settings_.expirationSeconds <= 0 || now - read.date < settings_.expirationSeconds;
}

bool TSArticleMeter::hasCounted(const QString& articleIdentifier, double now) const
{
    return !articleIdentifier.isEmpty() && std::any_of(reads_.begin(), reads_.end(), [&](const Read& read) {
        return read.identifier == articleIdentifier && isLive(read, now);
    });
}

std::uint32_t TSArticleMeter::count(double now) const
{
    return std::uint32_t(
        std::count_if(reads_.begin(), reads_.end(), [&](const Read& read) { return isLive(read, now); }));
}

bool TSArticleMeter::isFull(double now) const
{
    return count(now) >= settings_.maxArticleCount;
}

bool TSArticleMeter::tryCount(const QString& articleIdentifier, double now)
{
    if (articleIdentifier.isEmpty())
        return false;
    // Asked before isFull(), so an article already counted stays open when the meter is full.
    if (hasCounted(articleIdentifier, now))
        return true;
    if (isFull(now))
        return false;
    // An expired entry for this same article goes here, before its new one is added.
    removeExpired(now);
    reads_.push_back({ articleIdentifier, now });
    save();
    return true;
}

double TSArticleMeter::nextExpiry(double now) const
{
    double next = 0;
    if (settings_.expirationSeconds <= 0)
        return next;
    // Zero in next means none found yet. Reads dated 100 and 250 with 1000 seconds to live give
    // 1100, and 1250 once the first has expired.
    for (const Read& read : reads_)
        if (isLive(read, now) && (next == 0 || read.date + settings_.expirationSeconds < next))
            next = read.date + settings_.expirationSeconds;
    return next;
}

void TSArticleMeter::removeExpired(double now)
{
    const auto end
        = std::remove_if(reads_.begin(), reads_.end(), [&](const Read& read) { return !isLive(read, now); });
    if (end == reads_.end())
        return;
    reads_.erase(end, reads_.end());
    save();
}

void TSArticleMeter::reset()
{
    reads_.clear();
    save();
}

void TSArticleMeter::load()
{
    const platform::Value stored = platform::UserDefaults::standard()->arrayForKey(defaultsKey_);
    if (!stored.isArray())
        return;
    for (const platform::Value& entry : stored.elements()) {
        const QString identifier = entry.value(kArticleMeterIdentifierKey).toString();
        // An entry without an identifier could never match an article, yet it would use up
        // allowance.
        if (!identifier.isEmpty())
            reads_.push_back({ identifier, entry.value(kArticleMeterDateKey).toDouble() });
    }
}

void TSArticleMeter::save() const
{
    platform::Value::Array list;
    for (const Read& read : reads_)
        list.append(platform::Value(
            platform::Value::Dictionary { { kArticleMeterIdentifierKey, platform::Value(read.identifier) },
                { kArticleMeterDateKey, platform::Value(read.date) } }
                .build()));
    platform::UserDefaults::standard()->setObject(defaultsKey_, std::move(list).build());
}
