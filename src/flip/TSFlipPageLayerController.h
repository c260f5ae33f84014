#pragma once

#include "platform/base/Object.h"
#include "platform/layers/AnimationDelegate.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/TimingFunction.h"
#include "platform/layers/TransformLayer.h"

class TSFlipPageLayerController;

class TSFlipPageLayerControllerDelegate {
public:
    virtual ~TSFlipPageLayerControllerDelegate();
    // The turn animation is over (its rotation and both shades have stopped).
    virtual void animationDidStopForPageLayer(TSFlipPageLayerController& controller) = 0;
};

// One turning leaf of the two-page flip: a leaf hinged on the vertical centre line of the page
// area, with a front face (the half that lies on the right at rest) and a back face (the half that
// shows once it lies on the left), each shaded darker as it turns away. Angles are radians about
// the vertical axis: 0 flat over the right half, −π flat over the left half.
class TSFlipPageLayerController : public platform::Object, public platform::AnimationDelegate {
public:
    explicit TSFlipPageLayerController(const platform::Rect& frame);

    const std::shared_ptr<platform::TransformLayer>& layer() const { return layer_; }
    const std::shared_ptr<platform::Layer>& frontFace() const { return frontFace_; }
    void setFrontFace(const std::shared_ptr<platform::Layer>& face);
    const std::shared_ptr<platform::Layer>& backFace() const { return backFace_; }
    void setBackFace(const std::shared_ptr<platform::Layer>& face);
    const std::shared_ptr<platform::GradientLayer>& frontFaceShadow() const { return frontFaceShadow_; }
    const std::shared_ptr<platform::GradientLayer>& backFaceShadow() const { return backFaceShadow_; }
    std::shared_ptr<TSFlipPageLayerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFlipPageLayerControllerDelegate> d) { delegate_ = std::move(d); }

    static std::shared_ptr<platform::GradientLayer> shadowGradientLayerForFront(bool front);
    // The shades' opacities at an angle.
    static float frontShadowOpacity(float angle);
    static float backShadowOpacity(float angle);

    void setAngleRadian(float angle);
    void animate(float from, float mid, float to, double duration,
        const std::vector<platform::TimingFunction>& timingFunctions, double delay);

    void animationDidStop(const std::shared_ptr<platform::Animation>& animation, bool finished) override;

    QString className() const override { return QStringLiteral("TSFlipPageLayerController"); }

private:
    void placeFace(const std::shared_ptr<platform::Layer>& face, bool front);

    std::shared_ptr<platform::TransformLayer> layer_;
    std::shared_ptr<platform::Layer> frontFace_;
    std::shared_ptr<platform::Layer> backFace_;
    std::shared_ptr<platform::GradientLayer> frontFaceShadow_;
    std::shared_ptr<platform::GradientLayer> backFaceShadow_;
    std::weak_ptr<TSFlipPageLayerControllerDelegate> delegate_;
    float targetRotation_ = 0;
    float targetFrontOpacity_ = 0;
    float targetBackOpacity_ = 0;
    int runningAnimations_ = 0;
};
