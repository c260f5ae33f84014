#pragma once

#include "flip/TSFlapLayer.h"
#include "platform/base/Object.h"
#include "platform/layers/GradientLayer.h"

// One page while it takes part in folding: its two halves, the flaps they hang on (shared with the
// neighbouring pages' folds) and a shade over each half.
class TSFoldedLayer : public platform::Object {
public:
    TSFoldedLayer();

    const std::shared_ptr<platform::Layer>& topLayer() const { return topLayer_; }
    const std::shared_ptr<platform::Layer>& bottomLayer() const { return bottomLayer_; }
    const std::shared_ptr<TSFlapLayer>& topFlapLayer() const { return topFlapLayer_; }
    void setTopFlapLayer(std::shared_ptr<TSFlapLayer> flap) { topFlapLayer_ = std::move(flap); }
    const std::shared_ptr<TSFlapLayer>& bottomFlapLayer() const { return bottomFlapLayer_; }
    void setBottomFlapLayer(std::shared_ptr<TSFlapLayer> flap) { bottomFlapLayer_ = std::move(flap); }
    const std::shared_ptr<platform::GradientLayer>& topShadowLayer() const { return topShadowLayer_; }
    void setTopShadowLayer(std::shared_ptr<platform::GradientLayer> l) { topShadowLayer_ = std::move(l); }
    const std::shared_ptr<platform::GradientLayer>& bottomShadowLayer() const { return bottomShadowLayer_; }
    void setBottomShadowLayer(std::shared_ptr<platform::GradientLayer> l)
    {
        bottomShadowLayer_ = std::move(l);
    }

    // The flaps' angles as shown now (radians); 0 without a flap.
    float topAngle() const { return TSFlipLayerAngle(topFlapLayer_.get(), true); }
    float bottomAngle() const { return TSFlipLayerAngle(bottomFlapLayer_.get(), true); }

    QString className() const override { return QStringLiteral("TSFoldedLayer"); }

private:
    std::shared_ptr<platform::Layer> topLayer_;
    std::shared_ptr<platform::Layer> bottomLayer_;
    std::shared_ptr<TSFlapLayer> topFlapLayer_;
    std::shared_ptr<TSFlapLayer> bottomFlapLayer_;
    std::shared_ptr<platform::GradientLayer> topShadowLayer_;
    std::shared_ptr<platform::GradientLayer> bottomShadowLayer_;
};
