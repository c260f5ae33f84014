#pragma once

#include <cstdint>

namespace platform {

// How text that does not fit its width is broken or shortened; shared by measuring and labels.
enum class LineBreakMode : std::uint8_t {
    WordWrap = 0,
    CharWrap = 1,
    Clip = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

} // namespace platform
