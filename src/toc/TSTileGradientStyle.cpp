#include "toc/TSTileGradientStyle.h"

#include <array>

namespace {

struct GradientRow {
    std::uint32_t top;
    std::uint32_t bottom;
};

constexpr std::array<GradientRow, TSTileGradientStyle::count> kGradients { {
    { 0x0E7C2A, 0x8CCD19 },
    { 0x096373, 0x00D2B1 },
    { 0x155B94, 0x22BAD7 },
    { 0x621896, 0xBD61CB },
} };

} // namespace

platform::Color TSTileGradientStyle::topColor(std::uint32_t style)
{
    return platform::Color::fromRGBHex(kGradients[style % count].top);
}

platform::Color TSTileGradientStyle::bottomColor(std::uint32_t style)
{
    return platform::Color::fromRGBHex(kGradients[style % count].bottom);
}

std::uint32_t TSTileGradientStyle::styleForIdentifier(const QString& identifier)
{
    // A hash of our own rather than qHash: Qt seeds its hash per process, and a tile must keep its
    // colour from one launch to the next.
    std::uint32_t hash = 5381;
    for (const QChar c : identifier)
        hash = hash * 33 + c.unicode();
    return hash % count;
}
