/*
 * Runs one page flip from snapshots to landing. setupFlip cuts each snapshot in two, lays two
 * halves flat and puts the others on the leaves, then starts the leaves or waits for the finger.
 * While panning_ is set, updateWithPanRecognizer turns the single leaf; the end of the pan, or a
 * fast swipe, clears panning_ and passes the leaf to beginNextAnimationForPageLayer.
 * lastPanDirection_ tells where a leaf falls: 0 is left, at −π, and nonzero is right, at 0. The
 * last leaf of pageLayers_ stands for the whole flip when the delegate is told that it will finish
 * and that it did.
 */
#include "flip/TSFlipView.h"

#include "foundation/CollectionUtility.h"
#include "foundation/DeviceUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/layers/KeyframeAnimation.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <numbers>

using namespace platform;

namespace {

constexpr float kViewPi = std::numbers::pi_v<float>;
constexpr double kViewDegrees = 180.0 / std::numbers::pi;

double now()
{
    return Clock::current()->mediaTime();
}

const std::vector<QString>& stockPageNames(bool portrait)
{
    static const std::vector<QString> portraitNames = [] {
        std::vector<QString> names;
        for (int i = 1; i <= 6; ++i)
            names.push_back(QStringLiteral("ipad-portrait-page%1-small.jpg").arg(i));
        return names;
    }();
    static const std::vector<QString> landscapeNames = [] {
        std::vector<QString> names;
        for (int i = 1; i <= 6; ++i)
            names.push_back(QStringLiteral("ipad-landscape-page%1-small.jpg").arg(i));
        return names;
    }();
    return portrait ? portraitNames : landscapeNames;
}

} // namespace

TSFlipViewDelegate::~TSFlipViewDelegate() = default;

std::shared_ptr<TSFlipView> TSFlipView::create(const Rect& frame)
{
    return std::make_shared<TSFlipView>(frame);
}

TSFlipView::TSFlipView(const Rect& frame)
    : View(frame)
    , fromIndex_(std::numeric_limits<std::int32_t>::max())
    , toIndex_(std::numeric_limits<std::int32_t>::max())
{
}

TSFlipView::~TSFlipView()
{
    for (const auto& leaf : pageLayers_)
        leaf->setDelegate({});
}

float TSFlipView::deviceSpeedMultiplier()
{
    // The multiplier scales durations, so 0.9 makes a turn quicker: 0.35 s becomes 0.315 s.
    return ts_isMiniPad() ? 0.9f : 1.0f;
}

float TSFlipView::flatShadowAlphaForDegrees(float degrees, bool isLeft)
{
    // Degrees run from 0, flat right, to 180, flat left. Each side darkens while the leaf hangs
    // over it: at 135 the left shade is 0.5 and the right one 0, at 45 the other way round.
    if (isLeft)
        return degrees > 90 ? (degrees - 90) / 90 : 0;
    return degrees < 90 ? (90 - degrees) / 90 : 0;
}

void TSFlipView::setFrontFaceLayer(std::shared_ptr<Layer> layer)
{
    // The new layer takes over frame, sidedness and parent when both exist. A null layer just
    // clears the pointer, and the old one stays in its parent.
    if (frontFaceLayer_ && layer) {
        layer->setFrame(frontFaceLayer_->frame());
        layer->setDoubleSided(frontFaceLayer_->isDoubleSided());
        if (auto* super = frontFaceLayer_->superlayer())
            super->addSublayer(layer);
        frontFaceLayer_->removeFromSuperlayer();
    }
    frontFaceLayer_ = std::move(layer);
}

void TSFlipView::setTopSnapshotLayer(std::shared_ptr<Layer> layer)
{
    if (topSnapshotLayer_ && layer) {
        layer->setFrame(topSnapshotLayer_->frame());
        layer->setDoubleSided(topSnapshotLayer_->isDoubleSided());
        if (auto* super = topSnapshotLayer_->superlayer())
            super->addSublayer(layer);
        topSnapshotLayer_->removeFromSuperlayer();
    }
    topSnapshotLayer_ = std::move(layer);
}

float TSFlipView::angleRadianForPageLayer(const TSFlipPageLayerController* leaf) const
{
    auto it = angleRadianForViews_.find(leaf);
    // A leaf without a stored angle counts as flat on the right.
    return it == angleRadianForViews_.end() ? 0 : float(it->second);
}

void TSFlipView::setAngleRadianForPageLayer(float angle, const TSFlipPageLayerController* leaf)
{
    angleRadianForViews_[leaf] = angle;
}

float TSFlipView::singlePageAngleRadian() const
{
    return angleRadianForPageLayer(singlePageLayer().get());
}

void TSFlipView::setSinglePageAngleRadian(float angle)
{
    setAngleRadianForPageLayer(angle, singlePageLayer().get());
}

// Setup -------------------------------------------------------------------------------------------

void TSFlipView::setupFlip(std::int32_t direction, Point panStartLocation, bool autocomplete,
    std::uint32_t multiFlipCount, const std::shared_ptr<View>& fromView, const std::shared_ptr<View>& toView,
    std::shared_ptr<Image> topImage, std::shared_ptr<Image> bottomImage, float speedMultiplier)
{
    // Observers hear of the flip before any of its state is stored here.
    NotificationCenter::defaultCenter().post(kTSFlipDidBeginNotification, sharedFrom(this));
    autocomplete_ = autocomplete;
    multiFlipCount_ = multiFlipCount;
    panStartLocation_ = panStartLocation;
    direction_ = direction;
    speedMultiplier_ = speedMultiplier * deviceSpeedMultiplier();
    hasUpdatedPan_ = false;
    topView_ = fromView;
    bottomView_ = toView;
    const float scale = UserDefaults::standard()->boolForKey(QStringLiteral("AllowRetinaPadSnapshots"))
        ? Screen::mainScreen().scale()
        : 1.0f;
    // An image handed in wins; a snapshot is taken just when there is none.
    if (!topImage && topView_)
        topImage = copySnapshotImageWithScale(topView_.get(), scale);
    if (!bottomImage && bottomView_) {
        // Sized before the snapshot, so that its halves match the bounds the leaves turn in.
        bottomView_->setFrame(bounds());
        bottomImage = copySnapshotImageWithScale(bottomView_.get(), scale);
    }
    Transaction::begin();
    Transaction::setDisableActions(true);
    topSnapshotLayer_ = Layer::create();
    bottomSnapshotLayer_ = Layer::create();
    frontFaceLayer_ = Layer::create();
    backFaceLayer_ = Layer::create();
    // For direction 1 the current page keeps its left half flat and its right half goes on the
    // leaf's front, with the next page's left half on the back. For direction 0 the leaf starts on
    // the left, so the current page's left half is on the back and its right half stays flat.
    if (direction == 1) {
        splitImage(topImage, *topSnapshotLayer_, *frontFaceLayer_);
        splitImage(bottomImage, *backFaceLayer_, *bottomSnapshotLayer_);
    } else {
        splitImage(topImage, *backFaceLayer_, *topSnapshotLayer_);
        splitImage(bottomImage, *bottomSnapshotLayer_, *frontFaceLayer_);
    }
    frontFaceLayer_->setDoubleSided(false);
    backFaceLayer_->setDoubleSided(false);
    layer()->addSublayer(bottomSnapshotLayer_);
    layer()->addSublayer(topSnapshotLayer_);

    const Rect b = bounds();
    const float half = std::floor(b.size.width / 2);
    leftFlatShadow_ = View::create(Rect(b.origin.x, b.origin.y, half, b.size.height));
    rightFlatShadow_ = View::create(Rect(half, b.origin.y, half, b.size.height));
    // Added after the flat halves and before the transform layer, so the shades darken the halves
    // but not the leaves.
    for (const auto& shadow : { leftFlatShadow_, rightFlatShadow_ }) {
        shadow->setBackgroundColor(Color::white(0, 1));
        shadow->setAlpha(0);
        shadow->setUserInteractionEnabled(false);
        addSubview(shadow);
    }

    transformLayer_ = TransformLayer::create();
    transformLayer_->setFrame(b);
    Transform3D perspective;
    // Puts the viewer 1800 points away. As a sublayer transform it gives the leaves one common
    // vanishing point.
    perspective.m34 = -1.0f / 1800;
    transformLayer_->setSublayerTransform(perspective);
    layer()->addSublayer(transformLayer_);
    // Needs the face layers, with their frames set, and transformLayer_ from the steps above.
    setupPageLayers();
    Transaction::commit();

    // The live views go once their snapshots are in place; bottomView_ stays hidden until
    // flipEndedOnLeft shows it again.
    if (topView_)
        topView_->removeFromSuperview();
    if (bottomView_)
        bottomView_->setHidden(true);
    // Starts out towards completion: direction 1 lands left, direction 0 lands right. This stands
    // for an autocompleted flip and for a finger that has not yet shown a direction.
    lastPanDirection_ = direction == 0 ? 1 : 0;
    lastPanLocationA_ = lastPanLocationB_ = panStartLocation;
    lastPanTimeA_ = lastPanTimeB_ = now();
    if (autocomplete) {
        panning_ = false;
        beginAllPageLayerAnimations();
    } else {
        panning_ = true;
    }
}

void TSFlipView::splitImage(const std::shared_ptr<Image>& image, Layer& left, Layer& right)
{
    if (!image)
        return;
    // Both layers share the whole image and the unit contentsRect picks the half: a page 1024 wide
    // gives two frames of 512. Without an image the layers keep their empty frames.
    const Size size = image->size();
    left.setFrame(Rect(0, 0, size.width / 2, size.height));
    left.setContents(image);
    left.setContentsScale(image->scale());
    left.setContentsGravity(ContentsGravity::Left);
    left.setContentsRect(Rect(0, 0, 0.5f, 1));
    right.setFrame(Rect(size.width / 2, 0, size.width / 2, size.height));
    right.setContents(image);
    right.setContentsScale(image->scale());
    right.setContentsGravity(ContentsGravity::Right);
    right.setContentsRect(Rect(0.5f, 0, 0.5f, 1));
}

std::shared_ptr<Layer> TSFlipView::stockPageFace(const std::shared_ptr<Image>& image, bool rightHalf)
{
    const Size size = bounds().size;
    auto face = Layer::create();
    face->setBounds(Rect(0, 0, std::floor(size.width / 2), size.height));
    face->setDoubleSided(false);
    if (image) {
        face->setContents(image);
        face->setContentsGravity(rightHalf ? ContentsGravity::Right : ContentsGravity::Left);
        face->setContentsRect(rightHalf ? Rect(0.5f, 0, 0.5f, 1) : Rect(0, 0, 0.5f, 1));
        // Left and right gravity do not stretch the picture, so the scale has to make it fit: 512
        // pixels across a view of 1024 points give 0.5, and the half picture of 256 pixels fills
        // 512 points.
        if (size.width > 0)
            face->setContentsScale(float(image->pixelSize().width()) / size.width);
    } else {
        face->setBackgroundColor(TSColorPalette::pageColor());
    }
    return face;
}

void TSFlipView::setupPageLayers()
{
    // A count of 0 still makes one leaf, and more than 3 are cut to 3.
    const std::uint32_t n = std::clamp<std::uint32_t>(multiFlipCount_, 1, 3);
    const Size size = bounds().size;
    std::vector<QString> names;
    // Stock pictures are used at these two exact sizes; at any other, names stays empty and the
    // inner faces show the plain page colour.
    if (size.width == 768 && size.height == 1004)
        names = shuffledArray(stockPageNames(true));
    else if (size.width == 1024 && size.height == 748)
        names = shuffledArray(stockPageNames(false));
    pageLayers_.clear();
    angleRadianForViews_.clear();
    const float start = direction_ == 0 ? -kViewPi : 0;
    std::shared_ptr<Image> chosen;
    auto self = std::static_pointer_cast<TSFlipPageLayerControllerDelegate>(sharedFrom(this));
    for (std::uint32_t i = 0; i < n; ++i) {
        auto leaf = std::make_shared<TSFlipPageLayerController>(bounds());
        leaf->setDelegate(self);
        // Here chosen is still the picture of the leaf before. Its left half is on that leaf's
        // back and its right half goes on this front, so the two leaves open on one whole page
        // between them.
        leaf->setFrontFace(i == 0 ? frontFaceLayer_ : stockPageFace(chosen, true));
        chosen = names.empty() ? nullptr : ts_imageNamed(names[i % names.size()]);
        leaf->setBackFace(i == n - 1 ? backFaceLayer_ : stockPageFace(chosen, false));
        leaf->setAngleRadian(start);
        setAngleRadianForPageLayer(start, leaf.get());
        // Keeps pageLayers_ in the order of turning: the leaf that carries the current page's half
        // comes first for either direction.
        if (direction_ == 1)
            pageLayers_.push_back(leaf);
        else
            pageLayers_.insert(pageLayers_.begin(), leaf);
    }
    // Added from last to first, so the leaf that turns first lies on top.
    for (auto it = pageLayers_.rbegin(); it != pageLayers_.rend(); ++it)
        transformLayer_->addSublayer((*it)->layer());
}

// The finger -------------------------------------------------------------------------------------

bool TSFlipView::canFinishFlipWithBottomView()
{
    auto d = delegate();
    if (!d)
        return true;
    // No delegate, or a delegate without an answer, means the flip may finish.
    return d->canFinishFlipWithView(*this, bottomView_.get()).value_or(true);
}

bool TSFlipView::shouldAutocompleteFlip(Point translation, Point velocity)
{
    // Swiping must go the way of the flip: for direction 1, a translation of −100 at a velocity of
    // −1200 passes. The delegate is asked last, once the swipe itself qualifies.
    const bool sign = direction_ == 1 ? translation.x <= 0 : translation.x > 0;
    return std::fabs(velocity.x) > 1000 && std::fabs(translation.x) > 80 && sign
        && canFinishFlipWithBottomView();
}

float TSFlipView::angleRadianForPanLocation(Point location)
{
    const float dx = panStartLocation_.x - location.x;
    const Rect b = bounds();
    const float mid = b.midX();
    const float half = b.size.width / 2;
    float p;
    const bool ownSide
        = (direction_ == 1 && panStartLocation_.x >= mid) || (direction_ == 0 && panStartLocation_.x < mid);
    if (ownSide) {
        // The way to the mirror point of the start across the centre line is a full turn.
        float d = panStartLocation_.x - half;
        // A start near the centre line is treated as 150 points away, so a full turn takes at
        // least 300 points of travel and the divisor stays clear of zero.
        if (d > 0 && d < 150)
            d = 150;
        else if (d >= -150 && d <= 0)
            d = -150;
        // In a view 1024 wide with a start at 900, d is 388: at the centre line p = 388 / 776 =
        // 0.5, at the mirror point 124 it is 1.
        p = std::clamp(dx / (2 * d), 0.0f, 1.0f);
    } else {
        // From the other half there is no mirror point to aim for, so half the width, 512 of 1024
        // points, makes the full turn. Moving the wrong way gives 0.
        p = panStartLocation_.x >= mid ? (location.x - panStartLocation_.x) / half
                                       : (panStartLocation_.x - location.x) / half;
        p = std::max(p, 0.0f);
    }
    if (!canFinishFlipWithBottomView())
        p = std::min(0.4f * p, std::sqrt(0.4f * p));
    // Direction 0 starts on the left, at −π, so its progress runs backwards.
    if (direction_ == 0)
        p = 1 - p;
    // Keeps the argument of acos within −1 to 1.
    p = std::clamp(p, 0.0f, 1.0f);
    // Makes the free edge, at cos(angle) = 1 − 2p from the hinge, move evenly with the finger: p =
    // 0, 0.5 and 1 give 0, −π/2 and −π.
    float angle = -std::acos(1 - 2 * p);
    // acos is steepest at its ends, so the first 20 points are blended in from the start angle to
    // avoid a jump: 10 points of travel give half the way from it.
    if (std::fabs(dx) < 20) {
        const float m = std::fabs(dx) / 20;
        angle = direction_ == 1 ? angle * m : (angle + kViewPi) * m - kViewPi;
    }
    return angle;
}

void TSFlipView::updateWithPanRecognizer(PanGestureRecognizer& recognizer)
{
    if (!panning_)
        return;
    const Point translation = recognizer.translationInView(this);
    const Point velocity = recognizer.velocityInView(this);
    if (shouldAutocompleteFlip(translation, velocity)) {
        autocomplete_ = true;
        // This clears panning_, so further updates from the same gesture return at the top.
        panEndedWithVelocity(velocity.x);
        if (recognizer.isEnabled()) {
            recognizer.setEnabled(false);
            recognizer.setEnabled(true);
        }
        return;
    }
    const Point location = recognizer.locationInView(this);
    const float angle = angleRadianForPanLocation(location);
    // Samples lie more than 8 points apart, which keeps jitter out of direction and speed. The
    // first one does not set a direction, so the one from setupFlip holds until the second.
    if (TSPointDistance(location, lastPanLocationB_) > 8) {
        if (hasUpdatedPan_)
            lastPanDirection_ = location.x > lastPanLocationB_.x ? 1 : 0;
        else
            hasUpdatedPan_ = true;
        lastPanLocationA_ = lastPanLocationB_;
        lastPanTimeA_ = lastPanTimeB_;
        lastPanLocationB_ = location;
        lastPanTimeB_ = now();
    }
    auto leaf = singlePageLayer();
    if (!leaf)
        return;
    setSinglePageAngleRadian(angle);
    leaf->setAngleRadian(angle);
    // Turns the angle into the positive degrees the flat shades expect: −π/2 becomes 90.
    const float d = float(-angle * kViewDegrees);
    leftFlatShadow_->setAlpha(flatShadowAlphaForDegrees(d, true));
    rightFlatShadow_->setAlpha(flatShadowAlphaForDegrees(d, false));
}

float TSFlipView::panSpeed() const
{
    // Before a second sample the two are the same and the speed would be 0/0: a finger that has
    // not moved has no speed, so gravity decides where the leaf falls.
    const double dt = lastPanTimeB_ - lastPanTimeA_;
    if (!(dt > 0))
        return 0;
    return float((lastPanLocationB_.x - lastPanLocationA_.x) / dt);
}

void TSFlipView::panEnded()
{
    panEndedWithVelocity(panSpeed());
}

void TSFlipView::panEndedWithVelocity(float speed)
{
    if (!panning_)
        return;
    // Cleared first, so a second end of the same pan does nothing.
    panning_ = false;
    // The speed matters just for this test; the side itself comes from lastPanDirection_.
    if (std::fabs(speed) < 20)
        gravityResetLastPanDirection();
    beginNextAnimationForPageLayer(singlePageLayer(), 0);
}

void TSFlipView::gravityResetLastPanDirection()
{
    const double g = singlePageAngleRadian() * kViewDegrees;
    // Above −60° the leaf falls right, below −120° left. Between them it is too near upright and
    // the finger's last direction stands: −100° changes nothing.
    if (g > -60)
        lastPanDirection_ = 1;
    else if (g < -120)
        lastPanDirection_ = 0;
}

// Animation --------------------------------------------------------------------------------------

void TSFlipView::addFlatShadowAnimation(
    View& shadow, bool isLeft, float fromDeg, float midDeg, float toDeg, double duration, double delay)
{
    auto opacity = KeyframeAnimation::create(QStringLiteral("opacity"));
    const float a0 = flatShadowAlphaForDegrees(fromDeg, isLeft),
                a1 = flatShadowAlphaForDegrees(midDeg, isLeft), a2 = flatShadowAlphaForDegrees(toDeg, isLeft);
    opacity->setValues({ a0, a1, a2 });
    opacity->setDuration(duration);
    opacity->setRemovedOnCompletion(false);
    // The last opacity stays on screen after the end, since the view's own alpha is not set to it
    // here.
    opacity->setFillMode(FillMode::Forwards);
    if (delay > 0)
        opacity->setBeginTime(now() + delay);
    shadow.layer()->addAnimation(opacity, QStringLiteral("opacity"));
    TS_LOG_VERBOSE(QString::asprintf("%s animation: %f / %f,  %f / %f, %f / %f",
        isLeft ? "leftFlatShadow" : "rightFlatShadow", double(fromDeg), double(a0), double(midDeg),
        double(a1), double(toDeg), double(a2)));
}

void TSFlipView::beginNextAnimationForPageLayer(
    const std::shared_ptr<TSFlipPageLayerController>& leaf, double delay)
{
    if (!leaf)
        return;
    Transaction::begin();
    Transaction::setDisableActions(true);
    const float cur = angleRadianForPageLayer(leaf.get());
    const double g = cur * kViewDegrees;
    const bool canFinish = canFinishFlipWithBottomView();
    // A dragged flip that may not finish goes back to its start side: right for direction 1, left
    // for direction 0.
    if (!canFinish && !autocomplete_)
        lastPanDirection_ = direction_ != 0 ? 1 : 0;
    float target = lastPanDirection_ != 0 ? 0 : -kViewPi;
    float mid = cur + (target - cur) / 2;
    // The time does not depend on the angle left to cover.
    double duration = 0.35 * speedMultiplier_;
    std::vector<TimingFunction> timing { TimingFunction::linear(), TimingFunction::easeOut() };
    // An automatic flip that may not finish, with its leaf within 10° of rest, lifts it 40° and
    // lets it drop back: 0, −40°, 0 for direction 1 and −180°, −140°, −180° for direction 0.
    if (autocomplete_ && !canFinish) {
        if (direction_ == 0 && g < -170) {
            target = -kViewPi;
            mid = -2.4434609f;
            timing = { TimingFunction::easeOut(), TimingFunction::easeInEaseOut() };
        } else if (direction_ == 1 && g > -10) {
            target = 0;
            mid = -0.6981317f;
            timing = { TimingFunction::easeOut(), TimingFunction::easeInEaseOut() };
        }
        duration = 0.5 * speedMultiplier_;
        lastPanDirection_ = direction_ != 0 ? 1 : 0;
    }
    leaf->setAngleRadian(cur);
    leaf->setDelegate(std::static_pointer_cast<TSFlipPageLayerControllerDelegate>(sharedFrom(this)));
    leaf->animate(cur, mid, target, duration, timing, delay);
    const float curDeg = float(-g), midDeg = float(-mid * kViewDegrees),
                targetDeg = float(-target * kViewDegrees);
    // A single leaf is both first and last, so it drives both flat shades and the finish call.
    if (leaf == pageLayers_.front()) {
        transformLayer_->addSublayer(leaf->layer());
        addFlatShadowAnimation(*leftFlatShadow_, true, curDeg, midDeg, targetDeg, duration, delay);
    }
    if (pageLayers_.size() >= 2 && leaf != pageLayers_.front() && leaf != pageLayers_.back())
        transformLayer_->insertSublayer(leaf->layer(), 1);
    if (leaf == pageLayers_.back()) {
        transformLayer_->addSublayer(leaf->layer());
        addFlatShadowAnimation(*rightFlatShadow_, false, curDeg, midDeg, targetDeg, duration, delay);
        flipWillEndOnLeft(lastPanDirection_ == 0);
    }
    // Stored after the start angle has been read. From here on the map holds where the leaf will
    // land, which animationDidStopForPageLayer reads.
    setAngleRadianForPageLayer(target, leaf.get());
    Transaction::commit();
}

void TSFlipView::beginAllPageLayerAnimations()
{
    double delay = 0;
    // The last leaf calls the delegate from inside the loop; the copy keeps the loop valid should
    // pageLayers_ change there.
    const auto leaves = pageLayers_;
    for (const auto& leaf : leaves) {
        beginNextAnimationForPageLayer(leaf, delay);
        // At a multiplier of 1, three leaves start at 0, 0.0875 and 0.175 s; with turns of 0.35 s
        // the last lands at 0.525 s.
        delay += 0.0875 * speedMultiplier_;
    }
}

void TSFlipView::flipWillEndOnLeft(bool onLeft)
{
    // Complete means landing opposite the start side. The delegate gets the page that will show
    // first and the other one second.
    const bool completed = (direction_ == 1 && onLeft) || (direction_ == 0 && !onLeft);
    if (auto d = delegate()) {
        if (completed)
            d->willFinishFlippingToView(*this, bottomView_.get(), topView_.get(), true);
        else
            d->willFinishFlippingToView(*this, topView_.get(), bottomView_.get(), false);
    }
}

void TSFlipView::animationDidStopForPageLayer(TSFlipPageLayerController& leaf)
{
    // Earlier leaves land without ending the flip; the last one starts last and ends it.
    if (pageLayers_.empty() || &leaf != pageLayers_.back().get())
        return;
    // The stored angle is the landing angle, 0 or −π, so −90 tells the two sides apart.
    flipEndedOnLeft(angleRadianForPageLayer(&leaf) * kViewDegrees < -90);
}

void TSFlipView::flipEndedOnLeft(bool onLeft)
{
    // The delegate may drop the last reference to this view while it is being told.
    auto keepAlive = sharedFrom(this);
    const bool completed = (direction_ == 1 && onLeft) || (direction_ == 0 && !onLeft);
    setHidden(true);
    // Shown again whether or not the flip completed, and before the delegate is called.
    if (bottomView_)
        bottomView_->setHidden(false);
    if (auto d = delegate()) {
        if (completed)
            d->didFinishFlippingToView(*this, bottomView_.get(), topView_.get(), true);
        else
            d->didFinishFlippingToView(*this, topView_.get(), bottomView_.get(), false);
    }
    // Posted last, so observers find the delegate's own work already done.
    NotificationCenter::defaultCenter().post(kTSFlipDidEndNotification, sharedFrom(this));
}
