#pragma once

#include "images/TSImageViewDebugOverlays.h"

// The image views' debug overlays as the reader makes them: a failed picture named in the text
// engine's label with its address as a link, and the internal tools' feature view over a picture.
// Installed at start.
class TSImageViewDebugOverlayViews : public TSImageViewDebugOverlays {
public:
    static void install();

    std::shared_ptr<platform::View> makeFailureLabel() override;
    void setFailure(platform::View& label, const platform::URL& url, const QString& description) override;
    std::shared_ptr<platform::View> makeFeatureView(const platform::Rect& frame) override;
    void setFeatures(platform::View& view, const platform::Path& outline,
        const std::vector<platform::Rect>& textRects) override;
};
