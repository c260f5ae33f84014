#pragma once

#include "platform/graphics/Path.h"
#include "ui/TSView.h"

#include <optional>
#include <vector>

// Laid over a picture by an image view while remote images are being debugged: the outline of the
// picture's detected features in red and the rectangles where text may sit over it in blue.
class TSDebugFeatureView : public TSView {
public:
    explicit TSDebugFeatureView(const platform::Rect& frame = platform::Rect());
    QString className() const override { return QStringLiteral("TSDebugFeatureView"); }

    const std::optional<platform::Path>& bezierPath() const { return bezierPath_; }
    void setBezierPath(std::optional<platform::Path> path) { bezierPath_ = std::move(path); }
    const std::vector<platform::Rect>& rectValues() const { return rectValues_; }
    void setRectValues(std::vector<platform::Rect> rects) { rectValues_ = std::move(rects); }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    std::optional<platform::Path> bezierPath_;
    std::vector<platform::Rect> rectValues_;
};
