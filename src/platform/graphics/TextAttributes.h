#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <memory>
#include <optional>

namespace platform {

// A span of UTF-16 code units.
struct TextRange {
    int location = 0;
    int length = 0;
    int end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// What a run of text looks like. A run without a font uses Helvetica at 12 points, as the
// platform does; without a colour it is black.
struct TextAttributes {
    std::shared_ptr<const Font> font;
    std::optional<Color> color;
    // Extra advance after each character, in points.
    float kern = 0;
    // 0 none, 1 single, 2 thick, 9 double (the platform's numbering).
    int underlineStyle = 0;
    std::optional<Color> underlineColor;
    // Points to raise the run's glyphs above the baseline (negative lowers them).
    float baselineOffset = 0;
};

// An inline object (an image) taking one character: a box of the given width that stands
// `ascent` above and `descent` below the baseline.
struct TextPlaceholder {
    float ascent = 0;
    float descent = 0;
    float width = 0;
};

struct AttributedRun {
    TextRange range;
    TextAttributes attributes;
    std::optional<TextPlaceholder> placeholder;
};

} // namespace platform
