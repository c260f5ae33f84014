#pragma once

#include "platform/base/Action.h"

#include <memory>

class TSItem;

namespace platform {
class View;
}

// What the phone's attribution views send up the responder chain, on the phone's pages and in the
// audio controls and social card of both forms.
// A page asks for the detail of what it shows (the cover-stories page: its cover post).
inline constexpr platform::Action<void(platform::View*)> kTSNanoShowDetailsForView { "showDetailsForView:" };
// The send-to-friend mail for an item (the small send button under it); the phone root answers.
inline constexpr platform::Action<void(std::shared_ptr<TSItem>)> kTSNanoShowSendToFriendForItem {
    "showSendToFriendViewControllerForItem:"
};
