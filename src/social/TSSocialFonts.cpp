/*
 * Tries the configured face first; the fallback has just two cuts, so medium (2) comes out bold
 * and light (0) regular.
 */
#include "social/TSSocialFonts.h"

#include "layout/text/FontUtility.h"
#include "platform/graphics/Font.h"

std::shared_ptr<const platform::Font> socialFont(float size, int weight)
{
    if (auto font = defaultFontOfSize(size, weight))
        return font;
    return weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}
