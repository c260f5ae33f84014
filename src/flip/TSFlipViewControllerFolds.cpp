// TSFlipViewController: the folds, their flaps and shades, the angles and the flap animations.
#include "flip/TSFlipBlankView.h"
#include "flip/TSFlipViewController.h"
#include "flip/TSFlipViewControllerActions.h"
#include "foundation/TSColorPalette.h"
#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Transaction.h"

#include <QtCore/QDebug>

#include <cmath>
#include <numbers>

using namespace platform;
using namespace tsflip;

namespace {

constexpr float kFoldPi = std::numbers::pi_v<float>;
constexpr double kFoldDegrees = 180.0 / std::numbers::pi;

// Layer changes made while one of these lives run without implicit animations, and the destructor
// commits them on every way out of the scope, early returns included. It has to be a named local:
// a temporary would commit before the changes it is meant to cover.
struct QuietFoldTransaction {
    explicit QuietFoldTransaction(std::optional<double> duration = std::nullopt)
    {
        Transaction::begin();
        Transaction::setDisableActions(true);
        if (duration)
            Transaction::setAnimationDuration(*duration);
    }
    ~QuietFoldTransaction() { Transaction::commit(); }
};

// The animated layer, named in the animation without keeping the layer alive through it.
class LayerReference : public Object {
public:
    explicit LayerReference(const std::shared_ptr<Layer>& layer)
        : layer(layer)
    {
    }
    std::weak_ptr<Layer> layer;
};

// The first colour lies at the outer edge of the half and the second at the fold line, the order
// shadowColorsArray returns. The lower half has its fold line at y = 0, so its gradient is
// reversed to run from y = 1 up to 0.
std::shared_ptr<GradientLayer> shadowGradientLayer(const Color& from, const Color& to, bool reversed)
{
    auto layer = GradientLayer::create();
    layer->setLocations({ 0, 1 });
    layer->setColors({ from, to });
    layer->setStartPoint(Point(0.5f, reversed ? 1.0f : 0.0f));
    layer->setEndPoint(Point(0.5f, reversed ? 0.0f : 1.0f));
    return layer;
}

// Quarter and half turns with exact zeros and ones: the orientation turns of the folds cancel
// exactly, so a flat half is drawn as a flat picture (sin π/2 and cos π in floats are not quite
// 1 and −1, which would leave every half a hair askew and off the compositor's fast paths).
Transform3D quarterTurnAboutZ(bool clockwise)
{
    Transform3D t;
    t.m11 = 0;
    t.m12 = clockwise ? 1 : -1;
    t.m21 = clockwise ? -1 : 1;
    t.m22 = 0;
    return t;
}

// Negates y and z. It undoes the half turn of a flap lying at −180°, so that the half on the
// flap's back reads upright.
Transform3D halfTurnAboutX()
{
    Transform3D t;
    t.m22 = -1;
    t.m33 = -1;
    return t;
}

float modelAngle(const std::shared_ptr<TSFlapLayer>& flap)
{
    return TSFlipLayerAngle(flap.get(), false);
}

} // namespace

Size TSFlipViewController::halfSize()
{
    const Size size = view()->bounds().size;
    return isOrientedVertically() ? Size(size.width, size.height / 2) : Size(size.width / 2, size.height);
}

// Sets one sublayer transform on the stage, so the flaps share a single vanishing point. In
// horizontal orientation it also turns the stage a quarter, which lets the flaps turn about x in
// both orientations; the halves carry the opposite turn to stay upright. It does nothing until the
// view is loaded.
void TSFlipViewController::updatePerspectiveTransform()
{
    if (!isViewLoaded() || !flipView()->transformLayer())
        return;
    Transform3D t;
    if (currentOrientation_ == 1)
        t = quarterTurnAboutZ(false);
    // The divisor is the viewing distance: on a phone a point raised 600 towards the viewer gets w
    // = 1 − 600/1200 = 0.5 and is drawn twice as large, against 1.5 times with 1800. The quarter
    // turn leaves z alone, so writing this entry afterwards is the same as multiplying the two
    // transforms.
    t.m34 = isPhone_ ? -1.0f / 1200 : -1.0f / 1800;
    flipView()->transformLayer()->setSublayerTransform(t);
}

std::shared_ptr<TSFoldedLayer> TSFlipViewController::foldLayerAtIndex(std::int32_t index) const
{
    auto it = foldLayers_.find(index);
    return it == foldLayers_.end() ? nullptr : it->second;
}

// Returns the fold kept for the index or builds one and hangs it between its neighbours.
// Neighbours are only looked up, not created, so building one fold does not spread along the
// pages. At rest a page has its top flap near 0° and its bottom flap near −180°.
std::shared_ptr<TSFoldedLayer> TSFlipViewController::visibleFoldLayerForIndex(std::int32_t index)
{
    if (auto kept = foldLayerAtIndex(index))
        return kept;
    const std::int32_t p = indexOfPreviousViewAtIndex(index);
    const std::int32_t q = indexOfNextViewAtIndex(index);
    auto previous = isValidDataSourceIndex(p) ? foldLayerAtIndex(p) : nullptr;
    auto next = isValidDataSourceIndex(q) ? foldLayerAtIndex(q) : nullptr;
    auto fold = std::make_shared<TSFoldedLayer>();
    // The fold goes into the table before it is filled, because setBlankFoldLayerAtIndex finds it
    // there and returns without doing anything when it is absent.
    foldLayers_[index] = fold;
    const bool valid = isValidDataSourceIndex(index);
    if (valid && hasSnapshotForIndex(index))
        tryUpdateSnapshotAndFoldLayerForIndex(index);
    else
        setBlankFoldLayerAtIndex(index);
    setupFoldLayer(fold, previous, next);
    // A flap is named from its own point of view: between pages 3 and 4 it carries the bottom half
    // of 3 and the top half of 4, so its top index is 3 and its bottom index is 4.
    fold->topFlapLayer()->setBottomLayerIndex(index);
    fold->bottomFlapLayer()->setTopLayerIndex(index);
    if (valid) {
        if (hasPreloadedViewAtIndex(index)) {
            auto page = cachedDataSourceViewAtIndex(index);
            if (TSFlipViewUsesHalfViews(page.get())) {
                auto* halves = dynamic_cast<TSFlipHalfViews*>(page.get());
                addTopHalfView(halves->topHalfView(), *fold);
                addBottomHalfView(halves->bottomHalfView(), *fold);
            }
        }
    } else {
        // Dragging back from the first page uncovers the upper half of what lies before it, and
        // dragging on from the last page uncovers the lower half of what lies after. Each bookend
        // view therefore goes on just that half.
        const auto& v = visiblePageIndexes();
        if (!v.empty() && index < *v.begin() && reverseBookendView_)
            addTopHalfView(reverseBookendView_, *fold);
        else if (!v.empty() && index > *v.rbegin() && forwardBookendView_)
            addBottomHalfView(forwardBookendView_, *fold);
    }
    auto stage = flipView()->transformLayer();
    // Only a newly made flap is put at its resting angle. One shared with a neighbour may be in
    // the middle of a turn, and setting it here would stop that turn and make it jump.
    if (!previous)
        setLayerToAngle(fold->topFlapLayer(), kRestTopAngle, kTSFlipIndexNotFound, false, 0);
    stage->addSublayer(fold->topFlapLayer());
    if (!next)
        setLayerToAngle(fold->bottomFlapLayer(), kRestBottomAngle, kTSFlipIndexNotFound, false, 0);
    stage->addSublayer(fold->bottomFlapLayer());
    return fold;
}

// Gives the two halves their geometry, shades and flaps. A neighbour passed in must already have
// its flaps, since they are shared here rather than made anew.
void TSFlipViewController::setupFoldLayer(const std::shared_ptr<TSFoldedLayer>& fold,
    const std::shared_ptr<TSFoldedLayer>& previous, const std::shared_ptr<TSFoldedLayer>& next)
{
    const Size size = view()->bounds().size;
    const float w = size.width, h = size.height;
    const bool vertical = isOrientedVertically();
    const Rect half = vertical ? Rect(0, 0, w, h / 2) : Rect(0, 0, w / 2, h);
    auto& top = *fold->topLayer();
    auto& bottom = *fold->bottomLayer();
    // Two halves hang back to back on a flap. Being single-sided, the one facing away is not
    // drawn, so the picture changes from one page to the other as the flap passes upright.
    top.setDoubleSided(false);
    bottom.setDoubleSided(false);
    top.setBounds(half);
    bottom.setBounds(half);
    // The anchors lie on the inner edges, so both halves meet at the hinge: the lower edge of the
    // upper half and the upper edge of the lower half, or the right and left edges in horizontal
    // orientation.
    top.setAnchorPoint(vertical ? Point(0.5f, 1) : Point(1, 0.5f));
    bottom.setAnchorPoint(vertical ? Point(0.5f, 0) : Point(0, 0.5f));
    top.setContentsGravity(vertical ? ContentsGravity::Top : ContentsGravity::Left);
    bottom.setContentsGravity(vertical ? ContentsGravity::Bottom : ContentsGravity::Right);
    // Each half shows its part of one full-page picture, in unit coordinates, so the same image
    // can serve both halves without being cut.
    top.setContentsRect(vertical ? Rect(0, 0, 1, 0.5f) : Rect(0, 0, 0.5f, 1));
    bottom.setContentsRect(vertical ? Rect(0, 0.5f, 1, 0.5f) : Rect(0.5f, 0, 0.5f, 1));
    // Top: a quarter turn about z in horizontal orientation. Bottom: a half turn about x, after a
    // quarter turn back about z in horizontal orientation (each turn applied in the layer's own
    // space before the ones already there).
    const Transform3D topTransform = vertical ? Transform3D() : quarterTurnAboutZ(true);
    // With the flap at −180° the half turn brings the total back to 0°, so the bottom half of a
    // resting page faces the viewer the right way up.
    const Transform3D bottomTransform
        = vertical ? halfTurnAboutX() : halfTurnAboutX().concat(quarterTurnAboutZ(false));

    auto topShadow = shadowGradientLayer(Color::white(0, 0.3f), Color::white(0, 1.0f), false);
    auto bottomShadow = shadowGradientLayer(Color::white(0, 1.0f), Color::white(0, 0.7f), true);
    // The shades run along the page's height in the fold's own (vertical) frame: in horizontal
    // orientation the halves are turned a quarter, so their gradients run across the page.
    topShadow->setBounds(half);
    // The shade's position stays at the default origin, so anchoring it at its corner makes it
    // cover the half exactly.
    topShadow->setAnchorPoint(Point(0, 0));
    bottomShadow->setBounds(half);
    bottomShadow->setAnchorPoint(Point(0, 0));
    if (!vertical) {
        topShadow->setStartPoint(Point(0, 0.5f));
        topShadow->setEndPoint(Point(1, 0.5f));
        bottomShadow->setStartPoint(Point(1, 0.5f));
        bottomShadow->setEndPoint(Point(0, 0.5f));
    }
    top.addSublayer(topShadow);
    bottom.addSublayer(bottomShadow);
    fold->setTopShadowLayer(topShadow);
    fold->setBottomShadowLayer(bottomShadow);

    // Sharing the flap is what joins two pages: turning it moves the bottom half of one and the
    // top half of the next together. Whichever of the two folds is built second takes over the
    // flap of the first.
    fold->setTopFlapLayer(previous ? previous->bottomFlapLayer() : TSFlapLayer::create());
    top.setTransform(topTransform);
    fold->topFlapLayer()->addSublayer(fold->topLayer());
    fold->setBottomFlapLayer(next ? next->topFlapLayer() : TSFlapLayer::create());
    bottom.setTransform(bottomTransform);
    fold->bottomFlapLayer()->addSublayer(fold->bottomLayer());
}

// Replaces the picture with a plain colour on both halves: white for a real page, the palette's
// empty colour for an index outside the pages. The shades are sublayers and stay. Without a fold
// at the index nothing happens.
void TSFlipViewController::setBlankFoldLayerAtIndex(std::int32_t index)
{
    auto fold = foldLayerAtIndex(index);
    if (!fold)
        return;
    const Color color = isValidDataSourceIndex(index) ? Color::white(1, 1) : TSColorPalette::emptyPageColor();
    QuietFoldTransaction transaction;
    for (const auto& half : { fold->topLayer(), fold->bottomLayer() }) {
        half->setBackgroundColor(color);
        half->setContents(nullptr);
    }
}

// Moves the live view's layer straight into the half, outside the view hierarchy. It goes below
// the shade, which would otherwise be hidden behind it.
void TSFlipViewController::addTopHalfView(const std::shared_ptr<View>& view, TSFoldedLayer& fold)
{
    if (!view)
        return;
    view->removeFromSuperview();
    view->layer()->setFrame(fold.topLayer()->bounds());
    fold.topLayer()->insertSublayerBelow(view->layer(), fold.topShadowLayer().get());
}

void TSFlipViewController::addBottomHalfView(const std::shared_ptr<View>& view, TSFoldedLayer& fold)
{
    if (!view)
        return;
    view->removeFromSuperview();
    view->layer()->setFrame(fold.bottomLayer()->bounds());
    fold.bottomLayer()->insertSublayerBelow(view->layer(), fold.bottomShadowLayer().get());
}

// Takes the page's halves off their flaps and forgets the fold. Half views lent to the fold are
// handed back to their page at the end.
void TSFlipViewController::removeVisibleFoldLayerAtIndex(std::int32_t index)
{
    auto fold = foldLayerAtIndex(index);
    if (!fold)
        return;
    auto stage = isViewLoaded() ? flipView()->transformLayer() : nullptr;
    fold->topLayer()->removeFromSuperlayer();
    if (const auto& flap = fold->topFlapLayer()) {
        flap->setBottomLayerIndex(kTSFlipIndexNotFound);
        // A shared flap leaves the stage only once both of its halves are gone. With folds 3 and
        // 4, removing 3 leaves the top half of 4 on the flap between them, so the flap stays;
        // removing 4 as well empties it.
        if (flap->sublayers().empty())
            flap->removeFromSuperlayer();
    }
    fold->bottomLayer()->removeFromSuperlayer();
    if (const auto& flap = fold->bottomFlapLayer()) {
        flap->setTopLayerIndex(kTSFlipIndexNotFound);
        if (flap->sublayers().empty())
            flap->removeFromSuperlayer();
    }
    foldLayers_.erase(index);
    if (isValidDataSourceIndex(index))
        if (auto* halves = dynamic_cast<TSFlipHalfViews*>(cachedDataSourceViewAtIndex(index).get()))
            halves->restoreTopAndBottomViews();
}

void TSFlipViewController::removeAllFoldLayers()
{
    QuietFoldTransaction transaction;
    // The indexes are copied first because each removal erases an entry from the table, which must
    // not happen while iterating over it.
    std::vector<std::int32_t> indexes;
    for (const auto& [index, fold] : foldLayers_)
        indexes.push_back(index);
    for (std::int32_t index : indexes)
        removeVisibleFoldLayerAtIndex(index);
}

void TSFlipViewController::printLayerTree() const
{
    for (const auto& [index, fold] : foldLayers_) {
        qDebug().noquote() << QStringLiteral("foldLayer %1").arg(index);
        qDebug().noquote() << QStringLiteral("\ttop: %1")
                                  .arg(
                                      fold->topFlapLayer() ? fold->topFlapLayer()->description() : QString());
        qDebug().noquote() << QStringLiteral("\tbot: %1")
                                  .arg(fold->bottomFlapLayer() ? fold->bottomFlapLayer()->description()
                                                               : QString());
    }
}

void TSFlipViewController::hideRestingLayers()
{
    QuietFoldTransaction transaction;
    std::vector<std::int32_t> resting;
    const auto turning = [](const std::shared_ptr<TSFlapLayer>& flap) {
        return flap && flap->animationForKey(kFlipRotationKey);
    };
    for (const auto& [index, fold] : foldLayers_) {
        // A flap whose turn has not reported its stop yet stays, even when it reads flat: letting
        // it go would lose that stop, and with it the count of turns in flight.
        if (turning(fold->topFlapLayer()) || turning(fold->bottomFlapLayer()))
            continue;
        const float t = fold->topAngle(), b = fold->bottomAngle();
        // Both flaps on the same side mean the page is covered: near 0° it has been turned past,
        // near −180° it is still to come. After a turn from 3 to 4, page 3 has −0.005° and −0.01°,
        // both within the 0.1° band, and goes; page 4 has one flap on each side and stays.
        if ((isFlatAtZero(t) && isFlatAtZero(b)) || (isFlatAtPi(t) && isFlatAtPi(b)))
            resting.push_back(index);
    }
    for (std::int32_t index : resting) {
        TS_LOG_VERBOSE(QStringLiteral("hideRestingLayers removing visible at index %1").arg(index));
        removeVisibleFoldLayerAtIndex(index);
    }
}

// Used as the turns of a multi-page flip stop. A flap with a single half on it has no neighbouring
// page on its back, so it is laid flat at the resting angle of its side. The indexes are copied
// because setting an angle can add a neighbour's fold to the table.
void TSFlipViewController::fullyFlattenTopAndBottomVisibleLayers()
{
    QuietFoldTransaction transaction;
    std::vector<std::int32_t> indexes;
    for (const auto& [index, fold] : foldLayers_)
        indexes.push_back(index);
    for (std::int32_t index : indexes) {
        auto fold = foldLayerAtIndex(index);
        if (!fold)
            continue;
        if (fold->topFlapLayer() && fold->topFlapLayer()->sublayers().size() == 1)
            setTopAngle(kRestTopAngle, index, false);
        else if (fold->bottomFlapLayer() && fold->bottomFlapLayer()->sublayers().size() == 1)
            setBottomAngle(kRestBottomAngle, index, false);
    }
}

// The one place that turns a flap. Without animation the angle is set at once and a running turn
// is dropped. With animation only the animation is added here: the layer's own angle moves to the
// target in animationDidStart.
void TSFlipViewController::setLayerToAngle(
    const std::shared_ptr<Layer>& layer, float angle, std::int32_t index, bool animated, double delay)
{
    if (!layer)
        return;
    if (!animated) {
        QuietFoldTransaction transaction(0.0);
        layer->removeAnimation(kFlipRotationKey);
        layer->setValueForKeyPath(kRotationX, angle);
        return;
    }
    Transaction::begin();
    layer->removeAnimation(kFlipRotationKey);
    const float s = TSFlipLayerAngle(layer.get(), false);
    auto animation = KeyframeAnimation::create(kRotationX);
    animation->setDuration(flipDuration_);
    // The middle value is the halfway angle, −90° for a full turn. On a phone one ease-out spans
    // the whole turn; elsewhere the first half runs evenly and the second slows down.
    animation->setValues({ s, s + (angle - s) * 0.5f, angle });
    if (isPhone_)
        animation->setTimingFunction(TimingFunction::easeOut());
    else
        animation->setTimingFunctions({ TimingFunction::linear(), TimingFunction::easeOut() });
    // This tag and the count below belong together: animationDidStop lowers the count only for
    // animations that carry it. A counted animation without the tag would leave
    // isCurrentlyFlipping true, and the engine would never come to rest.
    animation->setValue(kFlipLayerIndexKey, Value(std::int64_t(index)));
    ++inflightLayerCount_;
    // The begin time is absolute media time, hence the current time plus the delay.
    if (delay > 0)
        animation->setBeginTime(Clock::current()->mediaTime() + delay);
    animation->setDelegate(std::static_pointer_cast<AnimationDelegate>(self()));
    animation->setValue(QStringLiteral("layer"), Value(std::make_shared<LayerReference>(layer)));
    animation->setValue(QStringLiteral("property"), Value(kRotationX));
    layer->addAnimation(animation, kFlipRotationKey);
    Transaction::commit();
}

// Turns the flap between this page and the previous one, then redraws the shades of both pages,
// since both hang on it. Folds that do not exist yet are built on the way.
void TSFlipViewController::setTopAngle(float angle, std::int32_t index, bool animated, double delay)
{
    // One transaction for the flap and the shades: its animation's start (which moves the model
    // angle to the target) is told only after the shades have read the angles they start from.
    Transaction::begin();
    struct Commit {
        ~Commit() { Transaction::commit(); }
    } commit;
    auto fold = visibleFoldLayerForIndex(index);
    // Read before the turn, because an unanimated change overwrites it at once.
    const float oldTop = modelAngle(fold->topFlapLayer());
    setLayerToAngle(fold->topFlapLayer(), angle, index, animated, delay);
    updateShadowsForLayer(fold, angle, modelAngle(fold->bottomFlapLayer()), animated, delay);
    // A flap that was flat and stays flat uncovers nothing, so the previous page needs no fold.
    if (isFlatAtZero(oldTop) && isFlatAtZero(angle))
        return;
    const std::int32_t p = indexOfPreviousViewAtIndex(index);
    if (isValidDataSourceOrBookendIndex(p)) {
        auto previous = visibleFoldLayerForIndex(p);
        // For the previous page this same flap is the bottom one, so the new angle goes in as its
        // bottom angle.
        updateShadowsForLayer(previous, modelAngle(previous->topFlapLayer()), angle, animated, delay);
    }
}

// The mirror of setTopAngle: it turns the flap shared with the next page, for which this is the
// top flap, and leaves that page alone when the flap was flat near −180° and stays there.
void TSFlipViewController::setBottomAngle(float angle, std::int32_t index, bool animated, double delay)
{
    // One transaction for the flap and the shades: its animation's start (which moves the model
    // angle to the target) is told only after the shades have read the angles they start from.
    Transaction::begin();
    struct Commit {
        ~Commit() { Transaction::commit(); }
    } commit;
    auto fold = visibleFoldLayerForIndex(index);
    const float oldBottom = modelAngle(fold->bottomFlapLayer());
    setLayerToAngle(fold->bottomFlapLayer(), angle, index, animated, delay);
    updateShadowsForLayer(fold, modelAngle(fold->topFlapLayer()), angle, animated, delay);
    if (isFlatAtPi(oldBottom) && isFlatAtPi(angle))
        return;
    const std::int32_t q = indexOfNextViewAtIndex(index);
    if (isValidDataSourceOrBookendIndex(q)) {
        auto next = visibleFoldLayerForIndex(q);
        updateShadowsForLayer(next, angle, modelAngle(next->bottomFlapLayer()), animated, delay);
    }
}

std::vector<Color> TSFlipViewController::shadowColorsArray(float topAngle, float bottomAngle, bool topFlap)
{
    const double p = std::cos(double(topAngle)) * std::cos(double(bottomAngle));
    const double a1 = p > 1 ? 0.6 : (p < 0 ? 0 : p * 0.6);
    const double theta = topFlap ? topAngle : bottomAngle;
    const double e = 0.15 * (1 - std::fabs(theta + std::numbers::pi / 2) / (std::numbers::pi / 2));
    const double a2 = std::clamp(a1 * 0.5 + (a1 + e) * 0.5, 0.0, 1.0);
    return { Color::white(0, float(a1)), Color::white(0, float(a2)) };
}

std::shared_ptr<Animation> TSFlipViewController::shadowAnimation(
    float t0, float b0, float t1, float b1, bool topFlap) const
{
    auto animation = KeyframeAnimation::create(QStringLiteral("colors"));
    animation->setDuration(flipDuration_);
    // The layer's own colours are not changed by an animated turn, so the finished animation stays
    // on and holds the last shade. Later updates must remove it by its key before anything else
    // can show.
    animation->setFillMode(FillMode::Forwards);
    animation->setRemovedOnCompletion(false);
    // The middle shade is worked out from the middle angles because darkness does not follow the
    // angle evenly. For a page being covered from −180° to 0° the outer edge goes 0, about 0, 0.6;
    // blending just the two ends would give 0.3 halfway.
    animation->setValues({ shadowColorsArray(t0, b0, topFlap),
        shadowColorsArray(t0 + (t1 - t0) * 0.5f, b0 + (b1 - b0) * 0.5f, topFlap),
        shadowColorsArray(t1, b1, topFlap) });
    return animation;
}

void TSFlipViewController::updateShadowsForLayer(const std::shared_ptr<TSFoldedLayer>& fold, float topAngle,
    float bottomAngle, bool animated, double delay)
{
    if (!fold || !fold->topShadowLayer() || !fold->bottomShadowLayer())
        return;
    auto& topShadow = *fold->topShadowLayer();
    auto& bottomShadow = *fold->bottomShadowLayer();
    if (animated) {
        QuietFoldTransaction transaction;
        // These are the angles the shades start from. They are still the old ones here, since an
        // animated turn changes them only when it really starts.
        const float t0 = modelAngle(fold->topFlapLayer()), b0 = modelAngle(fold->bottomFlapLayer());
        if (t0 == topAngle && b0 == bottomAngle)
            return;
        topShadow.removeAnimation(kFlipShadowsKey);
        bottomShadow.removeAnimation(kFlipShadowsKey);
        auto top = shadowAnimation(t0, b0, topAngle, bottomAngle, true);
        auto bottom = shadowAnimation(t0, b0, topAngle, bottomAngle, false);
        if (delay > 0) {
            const double begin = Clock::current()->mediaTime() + delay;
            top->setBeginTime(begin);
            bottom->setBeginTime(begin);
        }
        topShadow.addAnimation(top, kFlipShadowsKey);
        bottomShadow.addAnimation(bottom, kFlipShadowsKey);
    } else {
        QuietFoldTransaction transaction(0.0);
        // A finished shade animation would go on covering the colours set below, so it is removed
        // first.
        topShadow.removeAnimation(kFlipShadowsKey);
        bottomShadow.removeAnimation(kFlipShadowsKey);
        topShadow.setColors(shadowColorsArray(topAngle, bottomAngle, true));
        bottomShadow.setColors(shadowColorsArray(topAngle, bottomAngle, false));
    }
}

// Flip steps --------------------------------------------------------------------------------------

void TSFlipViewController::flipLayerAtIndex(std::int32_t index, std::int32_t direction, double delay)
{
    if (direction == 0) {
        // The selection moves as soon as the turn starts, not when it lands, so a further flip can
        // be asked for while this one is in the air. With no page left in that direction the flap
        // is settled by the flatten step instead.
        if (selectedIndex_ < maximumViewIndex()) {
            // A turn ends at −0.01° or −179.99°, slightly nearer the viewer than a resting flap at
            // −0.005° or −179.995°, so the half that has just landed lies over the one already
            // there.
            setBottomAngle(kFlipForwardAngle, index, true, delay);
            setSelectedIndex(nextViewIndex());
            lastFlipDirection_ = 0;
        } else {
            flattenBottomFlapForLayerAtIndex(index, delay);
        }
    } else if (direction == 1) {
        if (minimumViewIndex() < selectedIndex_) {
            setTopAngle(kFlipBackwardAngle, index, true, delay);
            setSelectedIndex(previousViewIndex());
            lastFlipDirection_ = 1;
        } else {
            flattenTopFlapForLayerAtIndex(index, delay);
        }
    } else {
        flattenInflightLayerAtIndex(index, delay);
    }
}

void TSFlipViewController::flattenBottomFlapForLayerAtIndex(std::int32_t index, double delay)
{
    auto fold = foldLayerAtIndex(index);
    const float b = fold ? fold->bottomAngle() : 0;
    TS_LOG_VERBOSE(QStringLiteral("flattenBottomFlapForLayerAtIndex %1 from %2")
                       .arg(index)
                       .arg(b * kFoldDegrees, 0, 'f', 1));
    // Past upright the turn is completed, otherwise the flap falls back: from −60° it goes on to
    // −0.01° and the next page is selected, from −120° it returns to −179.99° and the selection
    // stays. A dragged forward bookend falls back from any angle.
    if (b > -kFoldPi / 2 && selectedIndex_ < maximumViewIndex() && !draggingForwardBookend_) {
        setBottomAngle(kFlipForwardAngle, index, true, delay);
        setSelectedIndex(nextViewIndex());
    } else {
        setBottomAngle(kFlipBackwardAngle, index, true, delay);
    }
}

void TSFlipViewController::flattenTopFlapForLayerAtIndex(std::int32_t index, double delay)
{
    auto fold = foldLayerAtIndex(index);
    const float t = fold ? fold->topAngle() : 0;
    TS_LOG_VERBOSE(QStringLiteral("flattenTopFlapForLayerAtIndex %1 from %2")
                       .arg(index)
                       .arg(t * kFoldDegrees, 0, 'f', 1));
    // The same choice for a backward turn: −120° completes it and selects the previous page, −60°
    // falls back. Exactly −90° counts as the backward side here and in the bottom flap's test.
    if (t <= -kFoldPi / 2 && minimumViewIndex() < selectedIndex_ && !draggingReverseBookend_) {
        setTopAngle(kFlipBackwardAngle, index, true, delay);
        setSelectedIndex(previousViewIndex());
    } else {
        setTopAngle(kFlipForwardAngle, index, true, delay);
    }
}

void TSFlipViewController::flattenInflightLayerAtIndex(std::int32_t index, double delay)
{
    auto fold = visibleFoldLayerForIndex(index);
    // A flap already lying flat on its own side is left alone; settling it again would start and
    // count a turn that shows nothing.
    if (!isFlatAtPi(fold->bottomAngle()))
        flattenBottomFlapForLayerAtIndex(index, delay);
    if (!isFlatAtZero(fold->topAngle()))
        flattenTopFlapForLayerAtIndex(index, delay);
    deferredPreloadViewsAndSnapshots();
}

// Animation callbacks ------------------------------------------------------------------------------

void TSFlipViewController::animationDidStart(const std::shared_ptr<Animation>& animation)
{
    // The flip hint carries no such reference, so it returns here and its flap keeps the angle it
    // had before.
    auto reference = animation->value(QStringLiteral("layer")).objectAs<LayerReference>();
    if (!reference)
        return;
    auto layer = reference->layer.lock();
    auto keyframes = std::dynamic_pointer_cast<KeyframeAnimation>(animation);
    if (!layer || !keyframes || keyframes->values().empty())
        return;
    // From its real start on, the model holds the target, so that the flap stays there after the
    // animation is gone; a delayed animation leaves the old angle in place until then.
    QuietFoldTransaction transaction(0.0);
    layer->setValueForKeyPath(
        animation->value(QStringLiteral("property")).toString(), keyframes->values().back());
}

void TSFlipViewController::animationDidStop(const std::shared_ptr<Animation>& animation, bool finished)
{
    // The delegate is called several times below and may let go of the engine; this keeps it alive
    // to the end of the method.
    auto keepAlive = self();
    const Value indexValue = animation->value(kFlipLayerIndexKey);
    const bool hasIndex = indexValue.isValid();
    // A flip asked for during the hint has been waiting, and gets its chance now.
    if (showingAnimatedFlipHint_) {
        showingAnimatedFlipHint_ = false;
        tryPerformPendingFlip();
    }
    hideRestingLayers();
    if (multiFlipAnimationInProgress_)
        fullyFlattenTopAndBottomVisibleLayers();
    if (hasIndex) {
        TS_ASSERT(inflightLayerCount_ > 0, "Trying to decrement inflight layer count when already zero.");
        if (inflightLayerCount_ > 0)
            --inflightLayerCount_;
        // Each stop reports from the last reported page to the page selected now. If that was 3
        // and two quick turns have selected 5, the first stop tells 3 to 5 and the second 5 to 5.
        if (auto d = delegate())
            d->didFlipFromIndex(*this, lastFlipLayerIndex_, selectedIndex_, finished);
        lastFlipLayerIndex_ = selectedIndex_;
    }
    // Everything below waits for the last turn to stop and the finger to be off. The multi-flip
    // flag is cleared before its delegate call, so the delegate already sees the flip as over, and
    // a held-back reload is tried before the resting state is checked.
    if (!isCurrentlyFlipping()) {
        if (multiFlipAnimationInProgress_) {
            multiFlipAnimationInProgress_ = false;
            if (auto d = delegate())
                d->flipViewControllerDidCompleteMultiFlip(*this);
        }
        if (needsDeferredReloadData_)
            tryReloadData();
        checkRestingState();
        if (hasIndex)
            if (auto d = delegate())
                d->didComeToRestAtIndex(*this, selectedIndex_, finished);
        deferredPreloadViewsAndSnapshots();
    }
}

// The flip hint ------------------------------------------------------------------------------------

void TSFlipViewController::showAnimatedFlipHintWithDirection(std::int32_t direction)
{
    showingAnimatedFlipHint_ = true;
    auto hint = KeyframeAnimation::create(kRotationX);
    hint->setDelegate(std::static_pointer_cast<AnimationDelegate>(self()));
    hint->setCalculationMode(CalculationMode::Cubic);
    hint->setRemovedOnCompletion(false);
    hint->setFillMode(FillMode::Forwards);
    // The flap is at its furthest 40 percent of the way through: 0.4 s of the 1 s forward hint,
    // 0.2 s of the 0.5 s backward one.
    hint->setKeyTimes({ 0, 0.4, 1 });
    const bool backward = direction == 1;
    if (!backward) {
        hint->setDuration(1.0);
        // −2.356 is −135°, so the flap lifts 45° off the page and drops back. The backward hint
        // does the same from the other side, to −45°.
        hint->setValues({ kFlipBackwardAngle, -2.3561945f, kFlipBackwardAngle });
        hint->setTimingFunctions({ TimingFunction::easeIn(), TimingFunction::easeOut() });
    } else {
        hint->setDuration(0.5);
        hint->setValues({ kFlipForwardAngle, -0.7853982f, kFlipForwardAngle });
    }
    tryUpdateSnapshotAndFoldLayerForIndex(selectedIndex_);
    auto fold = visibleFoldLayerForIndex(selectedIndex_);
    hint->setValue(kFlipLayerIndexKey, Value(std::int64_t(selectedIndex_)));
    // The hint counts as a turn in flight and is tagged like one, so its stop lowers the count
    // again.
    ++inflightLayerCount_;
    const std::int32_t neighbour = backward ? previousViewIndex() : nextViewIndex();
    tryUpdateSnapshotAndFoldLayerForIndex(neighbour);
    auto other = visibleFoldLayerForIndex(neighbour);
    if (!backward)
        updateShadowsForLayer(other, -2.0943951f, -kFoldPi, true);
    else
        updateShadowsForLayer(other, 0, -1.0471976f, true);
    restoreFlippingState();
    auto flap = backward ? fold->topFlapLayer() : fold->bottomFlapLayer();
    flap->addAnimation(hint, kFlipHintKey);
}

// The flag is cleared before the animation goes, so a stop arriving for it starts no pending flip.
// The direction of the hint is not kept, hence the removal from both flaps.
void TSFlipViewController::cancelAnimatedFlipHint()
{
    showingAnimatedFlipHint_ = false;
    auto fold = visibleFoldLayerForIndex(selectedIndex_);
    if (fold->topFlapLayer())
        fold->topFlapLayer()->removeAnimation(kFlipHintKey);
    if (fold->bottomFlapLayer())
        fold->bottomFlapLayer()->removeAnimation(kFlipHintKey);
}
