#pragma once

#include "platform/base/ObservationToken.h"

#include <functional>
#include <memory>
#include <vector>

class TSItem;

// Calls `changed` whenever a social action on the item is made or taken back anywhere (a like, a
// share): the buttons that show an item's state hold the tokens as long as they show the item.
std::vector<platform::ObservationToken> observeSocialActionsOnItem(
    const std::shared_ptr<TSItem>& item, const std::function<void()>& changed);
