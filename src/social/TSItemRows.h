#pragma once

#include <memory>
#include <optional>
#include <vector>

class TSItem;

// The rows of a list that pages in from the service brought up to what the model holds now: rows
// already shown keep their places, gone ones drop out, new ones join at the end (items compared by
// equality). Nothing when the model holds just the rows shown.
std::optional<std::vector<std::shared_ptr<TSItem>>> ts_itemRowsKeepingPlaces(
    const std::vector<std::shared_ptr<TSItem>>& shown, const std::vector<std::shared_ptr<TSItem>>& model);
