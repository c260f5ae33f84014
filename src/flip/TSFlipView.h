#pragma once

#include "flip/TSFlipPageLayerController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <map>

class TSFlipView;

// Posted by a two-page flip view (as sender) when a turn is set up and after its delegate heard
// that it is over.
inline const QString kTSFlipDidBeginNotification = QStringLiteral("kTSFlipDidBeginNotification");
inline const QString kTSFlipDidEndNotification = QStringLiteral("kTSFlipDidEndNotification");

class TSFlipViewDelegate {
public:
    virtual ~TSFlipViewDelegate();
    // `view` is the page shown once the turn is over (the page turned to when it was completed,
    // else the page turned from); `otherView` the other one.
    virtual void willFinishFlippingToView(
        TSFlipView&, platform::View* view, platform::View* otherView, bool willActuallyFlip)
        = 0;
    virtual void didFinishFlippingToView(
        TSFlipView&, platform::View* view, platform::View* otherView, bool didActuallyFlip)
        = 0;
    // NO forbids completing the turn: the leaf resists the finger and falls back.
    virtual std::optional<bool> canFinishFlipWithView(TSFlipView&, platform::View* bottomView) = 0;
};

// One horizontal page turn on the tablet, for the turns the root controller drives itself: the
// current page (the top view) is split at the vertical centre line and a leaf turns about it to
// uncover the page turned to (the bottom view), following the finger or by itself. A quick turn
// over several pages shows up to three leaves, those in between carrying stock page pictures.
// One view serves one turn. Main thread only.
class TSFlipView : public platform::View, public TSFlipPageLayerControllerDelegate {
public:
    static std::shared_ptr<TSFlipView> create(const platform::Rect& frame);
    explicit TSFlipView(const platform::Rect& frame);
    ~TSFlipView() override;

    std::shared_ptr<TSFlipViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSFlipViewDelegate> d) { delegate_ = std::move(d); }
    // 1: the turn starts from the right half (forward); 0: from the left half (back).
    std::int32_t flipFromDirection() const { return direction_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    bool isPanning() const { return panning_; }
    std::int32_t fromIndex() const { return fromIndex_; }
    void setFromIndex(std::int32_t i) { fromIndex_ = i; }
    std::int32_t toIndex() const { return toIndex_; }
    void setToIndex(std::int32_t i) { toIndex_ = i; }
    const std::shared_ptr<platform::Layer>& frontFaceLayer() const { return frontFaceLayer_; }
    void setFrontFaceLayer(std::shared_ptr<platform::Layer> layer);
    const std::shared_ptr<platform::Layer>& backFaceLayer() const { return backFaceLayer_; }
    void setBackFaceLayer(std::shared_ptr<platform::Layer> layer) { backFaceLayer_ = std::move(layer); }
    const std::shared_ptr<platform::Layer>& topSnapshotLayer() const { return topSnapshotLayer_; }
    void setTopSnapshotLayer(std::shared_ptr<platform::Layer> layer);
    const std::shared_ptr<platform::Layer>& bottomSnapshotLayer() const { return bottomSnapshotLayer_; }
    void setBottomSnapshotLayer(std::shared_ptr<platform::Layer> layer)
    {
        bottomSnapshotLayer_ = std::move(layer);
    }
    const std::shared_ptr<platform::TransformLayer>& transformLayer() const { return transformLayer_; }
    const std::vector<std::shared_ptr<TSFlipPageLayerController>>& pageLayers() const { return pageLayers_; }
    std::shared_ptr<TSFlipPageLayerController> singlePageLayer() const
    {
        return pageLayers_.empty() ? nullptr : pageLayers_.front();
    }
    float singlePageAngleRadian() const;
    void setSinglePageAngleRadian(float angle);
    float angleRadianForPageLayer(const TSFlipPageLayerController* leaf) const;
    void setAngleRadianForPageLayer(float angle, const TSFlipPageLayerController* leaf);
    const std::shared_ptr<platform::View>& leftFlatShadow() const { return leftFlatShadow_; }
    const std::shared_ptr<platform::View>& rightFlatShadow() const { return rightFlatShadow_; }

    void setupFlip(std::int32_t direction, platform::Point panStartLocation, bool autocomplete,
        std::uint32_t multiFlipCount, const std::shared_ptr<platform::View>& fromView,
        const std::shared_ptr<platform::View>& toView, std::shared_ptr<platform::Image> topImage,
        std::shared_ptr<platform::Image> bottomImage, float speedMultiplier);
    void updateWithPanRecognizer(platform::PanGestureRecognizer& recognizer);
    void panEnded();
    void panEndedWithVelocity(float speed);

    static float deviceSpeedMultiplier();
    static float flatShadowAlphaForDegrees(float degrees, bool isLeft);
    float angleRadianForPanLocation(platform::Point location);
    bool shouldAutocompleteFlip(platform::Point translation, platform::Point velocity);
    bool canFinishFlipWithBottomView();
    // The speed of the last pan samples in points per second along x; 0 before a second sample.
    float panSpeed() const;

    void animationDidStopForPageLayer(TSFlipPageLayerController& leaf) override;

    QString className() const override { return QStringLiteral("TSFlipView"); }

private:
    void splitImage(
        const std::shared_ptr<platform::Image>& image, platform::Layer& left, platform::Layer& right);
    void setupPageLayers();
    void gravityResetLastPanDirection();
    void beginAllPageLayerAnimations();
    void beginNextAnimationForPageLayer(const std::shared_ptr<TSFlipPageLayerController>& leaf, double delay);
    void flipWillEndOnLeft(bool onLeft);
    void flipEndedOnLeft(bool onLeft);
    std::shared_ptr<platform::Layer> stockPageFace(
        const std::shared_ptr<platform::Image>& image, bool rightHalf);
    void addFlatShadowAnimation(platform::View& shadow, bool isLeft, float fromDeg, float midDeg, float toDeg,
        double duration, double delay);

    std::weak_ptr<TSFlipViewDelegate> delegate_;
    std::int32_t direction_ = 1;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Layer> frontFaceLayer_;
    std::shared_ptr<platform::Layer> backFaceLayer_;
    std::shared_ptr<platform::Layer> topSnapshotLayer_;
    std::shared_ptr<platform::Layer> bottomSnapshotLayer_;
    std::shared_ptr<platform::TransformLayer> transformLayer_;
    bool panning_ = false;
    std::int32_t fromIndex_;
    std::int32_t toIndex_;

    platform::Point panStartLocation_;
    platform::Point lastPanLocationA_, lastPanLocationB_;
    double lastPanTimeA_ = 0, lastPanTimeB_ = 0;
    bool hasUpdatedPan_ = false;
    bool autocomplete_ = false;
    std::uint32_t multiFlipCount_ = 1;
    std::int32_t lastPanDirection_ = 0;
    std::shared_ptr<platform::View> leftFlatShadow_;
    std::shared_ptr<platform::View> rightFlatShadow_;
    std::vector<std::shared_ptr<TSFlipPageLayerController>> pageLayers_;
    std::map<const TSFlipPageLayerController*, double> angleRadianForViews_;
    float speedMultiplier_ = 1;
};
