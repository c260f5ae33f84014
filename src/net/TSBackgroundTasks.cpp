/*
 * Keeps a table from identifier to expiration handler, in which an entry lasts from beginTask
 * until endTask. The table has no lock.
 */
#include "net/TSBackgroundTasks.h"

#include <map>
#include <vector>

namespace {

struct Registry {
    std::uint32_t nextIdentifier = 1;
    std::map<std::uint32_t, std::function<void()>> open;
};

Registry& registry()
{
    static Registry shared;
    return shared;
}

} // namespace

std::uint32_t TSBackgroundTasks::beginTask(std::function<void()> expiration)
{
    auto& r = registry();
    const std::uint32_t identifier = r.nextIdentifier++;
    // After 4294967295 the counter wraps to 0, the invalid identifier, so numbering restarts at 1.
    if (r.nextIdentifier == kInvalidTaskIdentifier)
        r.nextIdentifier = 1;
    r.open.emplace(identifier, std::move(expiration));
    return identifier;
}

void TSBackgroundTasks::endTask(std::uint32_t identifier)
{
    registry().open.erase(identifier);
}

std::size_t TSBackgroundTasks::openTaskCount()
{
    return registry().open.size();
}

void TSBackgroundTasks::expireAllForTesting()
{
    // An expiration handler ends its own window (and may open others); take the list first.
    std::vector<std::pair<std::uint32_t, std::function<void()>>> expiring(
        registry().open.begin(), registry().open.end());
    for (auto& [identifier, expiration] : expiring) {
        // A handler that ran earlier may have closed this window. Running a handler doesn't remove
        // its entry; that takes endTask.
        if (registry().open.count(identifier) && expiration)
            expiration();
    }
}
