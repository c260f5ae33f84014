#pragma once

#include "platform/base/Action.h"
#include "platform/base/URL.h"

// Sent up the responder chain to open a page in the reader's own web view.
inline constexpr platform::Action<void(platform::URL)> kTSDisplayWebViewWithURL { "displayWebViewWithURL:" };
