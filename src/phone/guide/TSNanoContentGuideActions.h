#pragma once

#include "platform/ui/Control.h"

// What the phone's content guide asks of the phone root, up the responder chain: a new post.
inline constexpr platform::ControlAction kTSNanoComposeButtonTapped { "composeButtonTapped:" };
