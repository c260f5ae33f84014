#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/LineBreakMode.h"

#include <QtCore/QString>

namespace platform {

// The size that text takes when drawn in a font, in points (fractional). A line is the font's line
// height tall; "\n" starts a new line in the wrapped forms, and a final line feed adds no line.

// One line, as wide as the text's advance.
Size sizeWithFont(const QString& text, const Font& font);
// One line within a width: the advance, but no wider than the width.
Size sizeWithFont(const QString& text, const Font& font, float width, LineBreakMode mode);
// Wrapped within the size (character wrap for CharWrap, word wrap otherwise; a word wider than the
// width breaks between characters), with as many lines as fit in its height, at least one: the
// widest line's advance and the lines' height.
Size sizeWithFont(const QString& text, const Font& font, Size constraint, LineBreakMode mode);
// One line within a width, shrinking the font step by step down to minFontSize to make it fit; the
// size used is handed back through actualFontSize when given.
Size sizeWithFont(const QString& text, const Font& font, float minFontSize, float* actualFontSize,
    float width, LineBreakMode mode);

} // namespace platform
