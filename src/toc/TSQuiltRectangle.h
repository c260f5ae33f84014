#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <memory>

class TSRemoteImage;

// One image placed on a quilt's grid: its top-left cell (column, row), its span in columns and rows,
// the picture and the item it stands for.
class TSQuiltRectangle : public platform::Object {
public:
    platform::Point gridOrigin;
    platform::Size gridSize;
    std::shared_ptr<TSRemoteImage> image;
    std::shared_ptr<platform::Object> context;
    QString accessibilityLabel;

    // Whether the rectangle covers the cell at (column, row).
    bool coversGridPoint(const platform::Point& point) const;

    QString description() const override;
};
