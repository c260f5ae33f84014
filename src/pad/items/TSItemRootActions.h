#pragma once

#include "platform/base/Action.h"
#include "platform/base/URL.h"

#include <memory>

class TSItem;

// Sent up the responder chain by the grid page and by article views; the root controllers answer it.
// Declared once so that code seeing both senders compiles.
inline constexpr platform::Action<void(platform::URL, std::shared_ptr<TSItem>)>
    kTSDisplayShoppingCartWithURL { "displayShoppingCartWithURL:selectedItem:" };
