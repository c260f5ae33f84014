#pragma once

#include "platform/graphics/Color.h"

#include <QtCore/QString>

#include <cstdint>

// The four gradients that colour table-of-contents tiles without a picture: text tiles cycle through
// them and placeholder tiles pick one by their section's identifier, so both read one table.
class TSTileGradientStyle {
public:
    static constexpr std::uint32_t count = 4;

    // Top and bottom colour of a style; a style number beyond the table wraps around.
    static platform::Color topColor(std::uint32_t style);
    static platform::Color bottomColor(std::uint32_t style);

    // The style of a placeholder: the same for a section identifier wherever it is shown.
    static std::uint32_t styleForIdentifier(const QString& identifier);
};
