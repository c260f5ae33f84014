/*
 * Answers how many bytes of a body may be taken in, from a table of built-in limits that a stored
 * user default can override. A kind's row supplies both the name looked up in the defaults and the
 * fallback.
 */
#include "foundation/TSBodyLimits.h"

#include "platform/base/KeyTable.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"

#include <iterator>

namespace {

struct BodyLimitRow {
    TSBodyKind key;
    const char* name;
    std::int64_t defaultBytes;
};

constexpr std::int64_t kMiB = 1024 * 1024;

// The defaults leave room many times over for what the service really sends, and stop an answer
// that would take the reader's memory.
constexpr BodyLimitRow kBodyLimitRows[] = {
    { TSBodyKind::Response, "MaximumResponseBodyLength", 16 * kMiB },
    { TSBodyKind::Configuration, "MaximumConfigurationBodyLength", 8 * kMiB },
    { TSBodyKind::FeedObject, "MaximumFeedObjectLength", 4 * kMiB },
    { TSBodyKind::FeedStream, "MaximumFeedStreamLength", 64 * kMiB },
    { TSBodyKind::Picture, "MaximumPictureBodyLength", 32 * kMiB },
    { TSBodyKind::Article, "MaximumArticleBodyLength", 8 * kMiB },
};
static_assert(platform::isKeyTable(kBodyLimitRows, static_cast<TSBodyKind>(std::size(kBodyLimitRows))));

const platform::KeyTable<TSBodyKind, std::size(kBodyLimitRows)>& bodyLimitKeys()
{
    static const platform::KeyTable<TSBodyKind, std::size(kBodyLimitRows)> table(kBodyLimitRows);
    return table;
}

} // namespace

std::int64_t ts_defaultMaximumBodyLength(TSBodyKind kind)
{
    // The enum value is the row index, so the rows must keep the enum's order: FeedStream is 3 and
    // reads the fourth row, 64 * kMiB.
    return kBodyLimitRows[static_cast<std::size_t>(kind)].defaultBytes;
}

std::int64_t ts_maximumBodyLength(TSBodyKind kind)
{
    const platform::Value stored
        = platform::UserDefaults::standard()->objectForKey(bodyLimitKeys().name(kind));
    // A value that is not a number becomes 0 and so, like a stored 0 or -5, gives way to the
    // default.
    const std::int64_t bytes = stored.isNumber() ? stored.toInt64() : 0;
    return bytes > 0 ? bytes : ts_defaultMaximumBodyLength(kind);
}
