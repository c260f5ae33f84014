#include "flip/TSVerticalFlipLayerController.h"

#include "platform/base/DeviceInfo.h"
#include "platform/layers/Transaction.h"

#include <numbers>

using namespace platform;

TSVerticalFlipLayerControllerDelegate::~TSVerticalFlipLayerControllerDelegate() = default;

TSVerticalFlipLayerController::TSVerticalFlipLayerController(const Rect& frame)
    : layer_(TransformLayer::create())
{
    layer_->setFrame(frame);
    Transform3D perspective;
    perspective.m34 = -1.0f / 1800;
    layer_->setSublayerTransform(perspective);
}

TSVerticalFlipLayerController::~TSVerticalFlipLayerController()
{
    delegate_.reset();
}

double TSVerticalFlipLayerController::elasticDuration()
{
    return DeviceInfo::current()->isPhone() ? 0.8 : 0.9;
}

std::shared_ptr<KeyframeAnimation> TSVerticalFlipLayerController::elasticAnimation(
    const QString& keyPath, float from, float to, std::weak_ptr<AnimationDelegate> delegate)
{
    auto animation = KeyframeAnimation::create(keyPath);
    animation->setValues({ from, to, to * 0.83f, to });
    animation->setKeyTimes({ 0, 0.55, 0.75, 1 });
    animation->setTimingFunctions(
        { TimingFunction::easeIn(), TimingFunction::easeOut(), TimingFunction::easeIn() });
    animation->setDuration(elasticDuration());
    animation->setRemovedOnCompletion(false);
    animation->setFillMode(FillMode::Forwards);
    animation->setDelegate(std::move(delegate));
    return animation;
}

void TSVerticalFlipLayerController::takeOwnershipOfView(const std::shared_ptr<View>& view)
{
    if (!view)
        return;
    retainedViews_.push_back(view);
    view->removeFromSuperview();
}

void TSVerticalFlipLayerController::setupFlipFromTopHalfView(
    const std::shared_ptr<View>& top, const std::shared_ptr<View>& bottom)
{
    takeOwnershipOfView(top);
    takeOwnershipOfView(bottom);
    bottomFlapLayer_ = top ? top->layer() : nullptr;
    bottomLayer_ = bottom ? bottom->layer() : nullptr;
}

void TSVerticalFlipLayerController::startFlipToTopHalfView(
    const std::shared_ptr<View>& top, const std::shared_ptr<View>& bottom)
{
    takeOwnershipOfView(top);
    takeOwnershipOfView(bottom);
    topLayer_ = top ? top->layer() : nullptr;
    topFlapLayer_ = bottom ? bottom->layer() : nullptr;
    startFlip();
}

void TSVerticalFlipLayerController::startFlip()
{
    if (!topLayer_ || !topFlapLayer_ || !bottomFlapLayer_ || !bottomLayer_)
        return;
    Transaction::begin();
    Transaction::setDisableActions(true);
    const Size back = topFlapLayer_->bounds().size;
    topFlapLayer_->setPosition(Point(back.width / 2, -back.height / 2));
    topFlapLayer_->setTransform(Transform3D().rotated(std::numbers::pi_v<float>, 1, 0, 0));
    topFlapLayer_->setDoubleSided(false);
    const Size front = bottomFlapLayer_->bounds().size;
    bottomFlapLayer_->setPosition(Point(front.width / 2, -front.height / 2));
    bottomFlapLayer_->setDoubleSided(false);
    flap_ = TransformLayer::create();
    flap_->addSublayer(topFlapLayer_);
    flap_->addSublayer(bottomFlapLayer_);
    flap_->setFrame(Rect(0, front.height, front.width, 0));
    // A point toward the viewer: lying flat on the covered half the flap is in that half's plane,
    // and must still be the one drawn.
    flap_->setZPosition(1);
    layer_->addSublayer(topLayer_);
    layer_->addSublayer(bottomLayer_);
    layer_->addSublayer(flap_);
    prepareShadowsForFlip();
    flap_->addAnimation(elasticAnimation(QStringLiteral("transform.rotation.x"), 0, -3.1415927f,
                            std::static_pointer_cast<AnimationDelegate>(sharedFrom(this))),
        QString());
    Transaction::commit();
}

void TSVerticalFlipLayerController::prepareShadowsForFlip()
{
    bottomFlatShadow_ = Layer::create();
    bottomFlatShadow_->setBackgroundColor(Color::white(0, 1));
    bottomFlatShadow_->setFrame(bottomLayer_->bounds());
    bottomFlatShadow_->setDoubleSided(false);
    bottomFlatShadow_->setOpacity(0);
    bottomLayer_->addSublayer(bottomFlatShadow_);
    bottomFlatShadow_->addAnimation(elasticAnimation(QStringLiteral("opacity"), 0, 0.5f, {}), QString());
}

void TSVerticalFlipLayerController::animationDidStop(const std::shared_ptr<Animation>&, bool)
{
    auto keepAlive = sharedFrom(this);
    layer_->removeFromSuperlayer();
    if (bottomFlatShadow_)
        bottomFlatShadow_->removeAllAnimations();
    if (flap_)
        flap_->removeAllAnimations();
    flap_.reset();
    if (auto d = delegate())
        d->animationDidStopForVerticalFlip(*this);
    topLayer_.reset();
    topFlapLayer_.reset();
    bottomLayer_.reset();
    bottomFlapLayer_.reset();
    retainedViews_.clear();
}
