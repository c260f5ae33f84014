#pragma once

#include "platform/base/Object.h"
#include "platform/layers/AnimationDelegate.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/TransformLayer.h"
#include "platform/ui/View.h"

class TSVerticalFlipLayerController;

class TSVerticalFlipLayerControllerDelegate {
public:
    virtual ~TSVerticalFlipLayerControllerDelegate();
    virtual void animationDidStopForVerticalFlip(TSVerticalFlipLayerController& controller) = 0;
};

// A short self-running vertical flip of a small tile (a section tile whose content changed): the
// old top half falls forward about the horizontal centre line, showing the new bottom half on its
// back, and settles with a small bounce while the old bottom half darkens beneath it. The owner
// hands over the old halves, lays out the new content, hands over the new halves, and hears when
// the flip is over. One flip per controller.
class TSVerticalFlipLayerController : public platform::Object, public platform::AnimationDelegate {
public:
    explicit TSVerticalFlipLayerController(const platform::Rect& frame);
    ~TSVerticalFlipLayerController() override;

    const std::shared_ptr<platform::TransformLayer>& layer() const { return layer_; }
    const std::shared_ptr<platform::Layer>& topLayer() const { return topLayer_; }
    const std::shared_ptr<platform::Layer>& topFlapLayer() const { return topFlapLayer_; }
    const std::shared_ptr<platform::Layer>& bottomFlapLayer() const { return bottomFlapLayer_; }
    const std::shared_ptr<platform::Layer>& bottomLayer() const { return bottomLayer_; }
    const std::shared_ptr<platform::TransformLayer>& flap() const { return flap_; }
    const std::shared_ptr<platform::Layer>& bottomFlatShadow() const { return bottomFlatShadow_; }
    std::shared_ptr<TSVerticalFlipLayerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSVerticalFlipLayerControllerDelegate> d) { delegate_ = std::move(d); }
    std::size_t retainedViewCount() const { return retainedViews_.size(); }

    void setupFlipFromTopHalfView(
        const std::shared_ptr<platform::View>& top, const std::shared_ptr<platform::View>& bottom);
    void startFlipToTopHalfView(
        const std::shared_ptr<platform::View>& top, const std::shared_ptr<platform::View>& bottom);

    // The value runs to `to` at 55 % of the time, springs back by 17 % of it by 75 % and settles.
    static std::shared_ptr<platform::KeyframeAnimation> elasticAnimation(
        const QString& keyPath, float from, float to, std::weak_ptr<platform::AnimationDelegate> delegate);
    static double elasticDuration();

    void animationDidStop(const std::shared_ptr<platform::Animation>& animation, bool finished) override;

    QString className() const override { return QStringLiteral("TSVerticalFlipLayerController"); }

private:
    void takeOwnershipOfView(const std::shared_ptr<platform::View>& view);
    void startFlip();
    void prepareShadowsForFlip();

    std::shared_ptr<platform::TransformLayer> layer_;
    std::shared_ptr<platform::Layer> topLayer_;
    std::shared_ptr<platform::Layer> topFlapLayer_;
    std::shared_ptr<platform::Layer> bottomFlapLayer_;
    std::shared_ptr<platform::Layer> bottomLayer_;
    std::shared_ptr<platform::TransformLayer> flap_;
    std::shared_ptr<platform::Layer> bottomFlatShadow_;
    std::weak_ptr<TSVerticalFlipLayerControllerDelegate> delegate_;
    std::vector<std::shared_ptr<platform::View>> retainedViews_;
};
