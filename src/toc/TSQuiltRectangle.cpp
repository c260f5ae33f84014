/*
 * Tests whether a block of grid cells covers a given cell, and describes the block as text.
 */
#include "toc/TSQuiltRectangle.h"

#include "model/TSRemoteImage.h"

bool TSQuiltRectangle::coversGridPoint(const platform::Point& point) const
{
    // The ranges are half-open: an origin at column 1 with width 2 covers columns 1 and 2, not 3.
    return point.x >= gridOrigin.x && point.x < gridOrigin.x + gridSize.width && point.y >= gridOrigin.y
        && point.y < gridOrigin.y + gridSize.height;
}

QString TSQuiltRectangle::description() const
{
    return platform::Object::description() + QStringLiteral(" gridOrigin = %1;").arg(gridOrigin.description())
        + QStringLiteral(" gridSize = %1;").arg(gridSize.description())
        + QStringLiteral(" image = %1;").arg(image ? image->description() : QStringLiteral("(null)"));
}
