/*
 * Merges a fresh model list into the rows on screen without moving those that stay. Two items
 * match when they are the same pointer or compare equal.
 */
#include "social/TSItemRows.h"

#include "model/TSItem.h"

#include <algorithm>

namespace {

bool itemRowsHold(const std::vector<std::shared_ptr<TSItem>>& list, const std::shared_ptr<TSItem>& entry)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& candidate) {
        return candidate == entry || (candidate && entry && candidate->isEqual(*entry));
    });
}

} // namespace

std::optional<std::vector<std::shared_ptr<TSItem>>> ts_itemRowsKeepingPlaces(
    const std::vector<std::shared_ptr<TSItem>>& shown, const std::vector<std::shared_ptr<TSItem>>& model)
{
    // Order is not compared: a model that only reorders the shown rows gives no new list.
    const bool same = model.size() == shown.size()
        && std::all_of(
            model.begin(), model.end(), [&](const auto& entry) { return itemRowsHold(shown, entry); });
    if (same)
        return std::nullopt;
    // Shown A, B, C with model C, D, A gives A, C, D: B drops out, then D joins.
    std::vector<std::shared_ptr<TSItem>> rows;
    for (const auto& entry : shown)
        if (itemRowsHold(model, entry))
            rows.push_back(entry);
    for (const auto& entry : model)
        if (!itemRowsHold(shown, entry))
            rows.push_back(entry);
    return rows;
}
