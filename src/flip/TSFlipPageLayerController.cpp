/*
 * Builds one turning leaf from two faces and two gradient shades, all hung in one transform layer,
 * so that turning this layer turns them together. The leaf is turned at once by setAngleRadian or
 * over time by animate. animate keeps the end values and counts the animations it starts;
 * animationDidStop counts them down and, at the last, writes the end values, drops the animations
 * and tells the delegate. A face has to be set before animate runs for its shade to take part.
 */
#include "flip/TSFlipPageLayerController.h"

#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Transaction.h"

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const QString kPageFlipKey = QStringLiteral("pageFlip");

} // namespace

TSFlipPageLayerControllerDelegate::~TSFlipPageLayerControllerDelegate() = default;

TSFlipPageLayerController::TSFlipPageLayerController(const Rect& frame)
    : layer_(TransformLayer::create())
{
    layer_->setFrame(frame);
}

std::shared_ptr<GradientLayer> TSFlipPageLayerController::shadowGradientLayerForFront(bool front)
{
    // Darkest at the hinge, clear over most of the face, a thin grey line at its outer edge.
    static const std::vector<Color> colours { Color::white(0.1f, 1), Color::clear(), Color::white(0.3f, 1) };
    static const std::vector<float> locations { 0, 0.99f, 1.0f };
    auto shadow = GradientLayer::create();
    shadow->setColors(colours);
    shadow->setLocations(locations);
    // The back face is turned by π about its outer edge, so its own right edge lies at the hinge;
    // its gradient therefore starts at x = 1.
    shadow->setStartPoint(front ? Point(0, 0.5f) : Point(1, 0.5f));
    shadow->setEndPoint(front ? Point(1, 0.5f) : Point(0, 0.5f));
    return shadow;
}

float TSFlipPageLayerController::frontShadowOpacity(float angle)
{
    // 0 when flat on the right, rising to 0.15 at −π/2 and held there beyond: −π/4 gives f = 0.5
    // and an opacity of 0.075.
    const float f = angle / (-kPi / 2);
    return f > 1 ? 0.15f : (f < 0 ? 0 : f * 0.15f);
}

float TSFlipPageLayerController::backShadowOpacity(float angle)
{
    // The mirror of the front rule: 0 at −π, 0.15 from −π/2 up to 0. At −3π/4, b = 0.5 and the
    // opacity is 0.075.
    const float b = (angle + kPi) / (kPi / 2);
    return b > 1 ? 0.15f : (b < 0 ? 0 : b * 0.15f);
}

void TSFlipPageLayerController::setFrontFace(const std::shared_ptr<Layer>& face)
{
    if (!face) {
        TS_ASSERTION_FAILURE("setFrontFace to nil");
        return;
    }
    // Placing the same face again would hang a second shade over it.
    if (face == frontFace_)
        return;
    frontFace_ = face;
    placeFace(face, true);
}

void TSFlipPageLayerController::setBackFace(const std::shared_ptr<Layer>& face)
{
    if (!face) {
        TS_ASSERTION_FAILURE("setBackFace to nil");
        return;
    }
    if (face == backFace_)
        return;
    backFace_ = face;
    placeFace(face, false);
}

void TSFlipPageLayerController::placeFace(const std::shared_ptr<Layer>& face, bool front)
{
    // Both faces cover the same half, so each is drawn from one side alone and gives way to the
    // other as the leaf passes upright.
    face->setDoubleSided(false);
    auto shadow = shadowGradientLayerForFront(front);
    (front ? frontFaceShadow_ : backFaceShadow_) = shadow;
    // The size is copied once, so the face needs its bounds before it is handed over.
    shadow->setBounds(face->bounds());
    shadow->setOpacity(0);
    shadow->setDoubleSided(false);
    face->setAnchorPoint(Point(0, 0.5f));
    shadow->setAnchorPoint(Point(0, 0.5f));
    const Size size = layer_->bounds().size;
    if (front) {
        face->setPosition(Point(std::floor(size.width / 2), std::floor(size.height / 2)));
    } else {
        // Hung at the right edge and turned by π, the back face reaches back to the centre: in a
        // layer 1024 wide it runs from 1024 down to 512, right behind the front face.
        face->setPosition(Point(std::floor(size.width), std::floor(size.height / 2)));
        const Transform3D turned = Transform3D().rotated(kPi, 0, 1, 0);
        face->setTransform(turned);
        shadow->setTransform(turned);
    }
    shadow->setPosition(face->position());
    // The back shade gets a negative depth because the half turn of the leaf brings that side
    // towards the viewer.
    shadow->setZPosition(front ? 1 : -1);
    layer_->addSublayer(face);
    layer_->addSublayer(shadow);
}

void TSFlipPageLayerController::setAngleRadian(float angle)
{
    Transaction::begin();
    Transaction::setAnimationDuration(0);
    // Without this the new transform and opacities could animate by themselves and trail behind
    // the finger.
    Transaction::setDisableActions(true);
    layer_->setTransform(Transform3D().rotated(angle, 0, 1, 0));
    if (frontFaceShadow_)
        frontFaceShadow_->setOpacity(frontShadowOpacity(angle));
    if (backFaceShadow_)
        backFaceShadow_->setOpacity(backShadowOpacity(angle));
    Transaction::commit();
}

void TSFlipPageLayerController::animate(float from, float mid, float to, double duration,
    const std::vector<TimingFunction>& timingFunctions, double delay)
{
    Transaction::begin();
    runningAnimations_ = 0;
    // One begin time is shared by the rotation and both shades, so they stay in step through the
    // delay too.
    const double begin = Clock::current()->mediaTime() + delay;
    auto self = std::static_pointer_cast<AnimationDelegate>(sharedFrom(this));
    auto rotation = KeyframeAnimation::create(QStringLiteral("transform"));
    rotation->setValueFunction(ValueFunction::RotateY);
    rotation->setValues({ from, mid, to });
    rotation->setDuration(duration);
    rotation->setTimingFunctions(timingFunctions);
    rotation->setDelegate(self);
    rotation->setRemovedOnCompletion(false);
    // Holds the first value during the delay and the last one after the end, until
    // animationDidStop has written the end values.
    rotation->setFillMode(FillMode::Both);
    rotation->setBeginTime(begin);
    layer_->setValueForKeyPath(QStringLiteral("transform.rotation.y"), from);
    layer_->addAnimation(rotation, kPageFlipKey);
    ++runningAnimations_;
    targetRotation_ = to;
    targetFrontOpacity_ = frontShadowOpacity(to);
    targetBackOpacity_ = backShadowOpacity(to);
    const auto shade = [&](const std::shared_ptr<GradientLayer>& shadow, float (*rule)(float)) {
        if (!shadow)
            return;
        auto opacity = KeyframeAnimation::create(QStringLiteral("opacity"));
        opacity->setValues({ rule(from), rule(mid), rule(to) });
        opacity->setDuration(duration);
        opacity->setTimingFunctions(timingFunctions);
        opacity->setDelegate(self);
        opacity->setRemovedOnCompletion(false);
        opacity->setFillMode(FillMode::Both);
        opacity->setBeginTime(begin);
        shadow->addAnimation(opacity, kPageFlipKey);
        // With both faces set the count reaches 3: one rotation and two shades.
        ++runningAnimations_;
    };
    shade(frontFaceShadow_, &frontShadowOpacity);
    shade(backFaceShadow_, &backShadowOpacity);
    Transaction::commit();
}

void TSFlipPageLayerController::animationDidStop(const std::shared_ptr<Animation>&, bool)
{
    // The finished flag is not consulted: an interrupted turn counts as ended too.
    if (--runningAnimations_ > 0)
        return;
    runningAnimations_ = 0;
    // The delegate may let go of the last reference to this leaf during the call below.
    auto keepAlive = sharedFrom(this);
    Transaction::begin();
    Transaction::setDisableActions(true);
    // The layer still holds the start angle from animate, so the end values go in before the
    // animations are removed; otherwise the leaf would jump back.
    layer_->setValueForKeyPath(QStringLiteral("transform.rotation.y"), targetRotation_);
    if (frontFaceShadow_)
        frontFaceShadow_->setOpacity(targetFrontOpacity_);
    if (backFaceShadow_)
        backFaceShadow_->setOpacity(targetBackOpacity_);
    layer_->removeAllAnimations();
    if (frontFaceShadow_)
        frontFaceShadow_->removeAllAnimations();
    if (backFaceShadow_)
        backFaceShadow_->removeAllAnimations();
    Transaction::commit();
    if (auto d = delegate())
        d->animationDidStopForPageLayer(*this);
}
