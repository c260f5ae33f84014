/*
 * Writes a line's metrics as one readable string, with ascent, descent and leading at six decimals
 * and the rest in QString's default number format.
 */
#include "layout/text/TSLineMetrics.h"

QString TSLineMetrics::description() const
{
    return QStringLiteral("<TSLineMetrics baselineOrigin={%1, %2}; ascent=%3; descent=%4 leading=%5 "
                          "bounds={{%6, %7}, {%8, %9}}>")
        .arg(origin.x)
        .arg(origin.y)
        .arg(ascent, 0, 'f', 6)
        .arg(descent, 0, 'f', 6)
        .arg(leading, 0, 'f', 6)
        .arg(bounds.origin.x)
        .arg(bounds.origin.y)
        .arg(bounds.size.width)
        .arg(bounds.size.height);
}
