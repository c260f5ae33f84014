#pragma once

#include "platform/base/URL.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class View;
}

// Two of the views an image view lays over its picture for internal testers, made by the layers that
// own them and installed at start: the label that names a failed picture (its address a link, in the
// text engine's label) and the view that outlines the picture's features and the places free for
// text (an internal tool). Without one installed, a failure is named in a plain label and features
// are not drawn.
class TSImageViewDebugOverlays {
public:
    virtual ~TSImageViewDebugOverlays();

    virtual std::shared_ptr<platform::View> makeFailureLabel() = 0;
    // The address as a link in the link colour, and the description, when there is one, on the line
    // below in the secondary text colour; centred, 12 points.
    virtual void setFailure(platform::View& label, const platform::URL& url, const QString& description) = 0;

    virtual std::shared_ptr<platform::View> makeFeatureView(const platform::Rect& frame) = 0;
    // The outline and the rectangles in the feature view's coordinates; the view draws them again.
    virtual void setFeatures(
        platform::View& view, const platform::Path& outline, const std::vector<platform::Rect>& textRects)
        = 0;

    static std::shared_ptr<TSImageViewDebugOverlays> shared();
    static void setShared(std::shared_ptr<TSImageViewDebugOverlays> overlays);
};
