#pragma once

#include "layout/text/TSTypesetter.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/TextAttributes.h"

#include <QtCore/QString>

#include <memory>

// Where one laid-out line sits, in top-down coordinates.
struct TSLineMetrics {
    // Typographic ascent and descent times the string's line-height multiple; leading is always 0.
    float ascent = 0;
    float descent = 0;
    float leading = 0;
    // The text the line's indexes refer to: the source's, or a line's own copy when it ends in a
    // hyphen shown for a soft hyphen.
    std::shared_ptr<const TSTypesetter> attributedString;
    // Where drawing starts: the pen's x and the baseline's y.
    platform::Point origin;
    // The characters of the source the line shows.
    platform::TextRange originalStringRange;
    // x = origin.x, y = the line's top below its path's top, the typographic width, the line height.
    platform::Rect bounds;

    QString description() const;
};
