#pragma once

#include "foundation/TSRootActions.h"
#include "platform/base/Action.h"

#include <memory>

class TSItem;

namespace platform {
class View;
}

// What the phone's attribution views send up the responder chain, on the phone's pages and in the
// audio controls and social card of both forms (the send-to-friend mail of the small send button
// under an item is the root actions' catalogue's).
// A page asks for the detail of what it shows (the cover-stories page: its cover post).
inline constexpr platform::Action<void(platform::View*)> kTSNanoShowDetailsForView { "showDetailsForView:" };
