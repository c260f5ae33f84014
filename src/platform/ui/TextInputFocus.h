#pragma once

namespace platform {

// Tab and Shift+Tab: focus passes from the text input that is the first responder to the next (or
// previous) one in its window that can take it, in reading order (top to bottom, then left to
// right), wrapping around; inputs in hidden or transparent views are skipped. Answers whether focus
// moved.
bool moveTextInputFocus(bool backwards);

} // namespace platform
