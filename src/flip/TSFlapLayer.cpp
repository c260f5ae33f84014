/*
 * Creates the leaf without pages and reads a layer's fold angle from its transform, which
 * description prints in degrees for both the model and the presentation state.
 */
#include "flip/TSFlapLayer.h"

#include "flip/TSFlipViewDataSource.h"
#include "platform/base/Format.h"

#include <cmath>
#include <numbers>

using namespace platform;

std::shared_ptr<TSFlapLayer> TSFlapLayer::create()
{
    return std::make_shared<TSFlapLayer>();
}

TSFlapLayer::TSFlapLayer()
    : topLayerIndex_(kTSFlipIndexNotFound)
    , bottomLayerIndex_(kTSFlipIndexNotFound)
{
}

QString TSFlapLayer::description() const
{
    const double toDegrees = 180.0 / std::numbers::pi;
    return QStringLiteral("<TSFlapLayer (top %1, bottom %2), angle (%3 m / %4 p) sublayers %5>")
        .arg(topLayerIndex_)
        .arg(bottomLayerIndex_)
        .arg(TSFlipLayerAngle(this, false) * toDegrees, 0, 'f', 3)
        .arg(TSFlipLayerAngle(this, true) * toDegrees, 0, 'f', 3)
        .arg(sublayers().size());
}

float TSFlipLayerAngle(const Layer* layer, bool presentation)
{
    if (!layer)
        return 0;
    Transform3D t;
    if (presentation) {
        // Without a presentation layer the angle is 0; the model value is not used instead.
        const auto shown = layer->presentationLayer();
        if (!shown)
            return 0;
        t = shown->transform();
    } else {
        t = layer->transform();
    }
    // With m32 = -1 and m33 = 0 this gives π/2. An unrotated layer gives -0, which the next line
    // turns into +0.
    const float angle = -std::atan2(t.m32, t.m33);
    return angle == 0 ? 0.0f : angle;
}
