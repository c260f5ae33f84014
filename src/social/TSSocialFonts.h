#pragma once

#include <memory>

namespace platform {
class Font;
}

// The reader's default face at a size and weight (0 light, 1 regular, 2 medium, 3 bold); the
// system's while no face list is configured (as in tests before the fonts load).
std::shared_ptr<const platform::Font> socialFont(float size, int weight);
