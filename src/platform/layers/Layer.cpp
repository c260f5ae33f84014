/*
 * Holds a tree of layers, maps points between them, and carries a change of a layer through to the
 * screen. A change marks every layer up to the root with a new stamp, moves a global count that a
 * sleeping host can wait on, and makes sure a transaction is there to commit it. Inside an open
 * transaction a change may also run an action, which becomes an animation under the property's
 * name. Animations leave the model's values alone: they are applied to a presentation copy built
 * for a moment in time. The model tree belongs to the main thread, while the count and its wake
 * may be used from others.
 */
#include "platform/layers/Layer.h"

#include "platform/base/Clock.h"
#include "platform/base/FrameTrace.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Animation.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/LayerChanges.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iterator>
#include <mutex>

namespace platform {

namespace {

// Compared for a difference, not read as a quantity: a host that saw 7 and now finds 9 has
// something new to compose, however many changes that was.
std::atomic<std::uint64_t> drawingGeneration { 0 };

// The host's wake, armed while it composes nothing; the flag spares every change the lock.
std::atomic<bool> drawingWakeArmed { false };
std::mutex& drawingWakeMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::function<void()>& drawingWake()
{
    static std::function<void()> wake;
    return wake;
}

// Runs the armed wake once. The exchange lets a single caller through for each arming, so two
// threads changing layers together do not both wake the host.
void fireDrawingWake()
{
    if (!drawingWakeArmed.exchange(false))
        return;
    std::function<void()> wake;
    {
        std::lock_guard lock(drawingWakeMutex());
        wake.swap(drawingWake());
    }
    // Called after the lock is released: a wake that arms the next one from inside would otherwise
    // wait on a mutex its own thread holds. It can be empty, since an empty function may be handed
    // in for arming.
    if (wake)
        wake();
}

} // namespace

std::uint64_t layerDrawingGeneration()
{
    return drawingGeneration.load(std::memory_order_relaxed);
}

void advanceLayerDrawingGeneration()
{
    // The count moves before the wake is run, so a host woken by this change finds a number other
    // than the one it had seen.
    drawingGeneration.fetch_add(1, std::memory_order_relaxed);
    if (drawingWakeArmed.load(std::memory_order_relaxed))
        fireDrawingWake();
}

// Arms a wake for the next change after `seen`, replacing one armed before; it serves once and
// must be armed again. Say the caller saw 7 and a change made it 8 before the flag was set: that
// change woke nobody, but the comparison at the end finds 8 and fires at once, on the caller's own
// thread and before this returns.
void wakeOnLayerDrawingChange(std::uint64_t seen, std::function<void()> wake)
{
    {
        std::lock_guard lock(drawingWakeMutex());
        drawingWake() = std::move(wake);
        drawingWakeArmed.store(bool(drawingWake()));
    }
    // A change made between the caller's look at the count and the arming is not missed.
    if (layerDrawingGeneration() != seen)
        fireDrawingWake();
}

// A change of a layer under a hidden one shows nowhere (a spinner turning on a page kept hidden
// beside the shown one): the count stays. The hidden layer's own changes move it, its showing again
// among them. Every subtree the change is in gets a new stamp, shown or not.
void Layer::drawingChanged() const
{
    static std::atomic<std::uint64_t> lastStamp { 0 };
    // fetch_add answers the number before the addition, hence the 1. The numbers come from one
    // counter for all layers, so two changes do not share a stamp, even in separate trees.
    const std::uint64_t stamp = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
    bool shown = true;
    for (const Layer* at = this; at; at = at->superlayer()) {
        at->subtreeDrawingStamp_ = stamp;
        if (at != this && at->isHidden())
            shown = false;
    }
    if (shown)
        advanceLayerDrawingGeneration();
}

std::shared_ptr<Layer> Layer::create()
{
    return std::make_shared<Layer>();
}

// The serial of the transaction the layer is made in is kept for actionsMayRun(): values set while
// that one is still open take effect without animating.
Layer::Layer()
    : createdInTransaction_(Transaction::currentSerial())
{
}

Layer::~Layer()
{
    // A sublayer held elsewhere outlives this layer, and its way up is a plain pointer that would
    // be left dangling.
    for (auto& sublayer : sublayers_)
        sublayer->superlayer_ = nullptr;
    // Timers of running animations hold the layer weakly; withdraw them so none fires for nothing.
    if (!isPresentation()) {
        for (auto& [key, animation] : animations_) {
            if (animation->run_.startTimer)
                RunLoop::main().removeTimer(animation->run_.startTimer);
            if (animation->run_.endTimer)
                RunLoop::main().removeTimer(animation->run_.endTimer);
        }
    }
}

// Geometry ------------------------------------------------------------------------------------------

void Layer::setBounds(const Rect& bounds)
{
    // Has to be compared before update() overwrites the old size. A change of the origin alone, as
    // in scrolling, does not ask for a new drawing.
    const bool resized = bounds.size != state_.bounds.size;
    update(state_.bounds, bounds, LayerProperty::Bounds);
    if (resized && needsDisplayOnBoundsChange_)
        setNeedsDisplay();
}

// Moves the anchor point to the origin, applies the layer's transform there, then moves it to the
// position, so that turning and scaling happen about the anchor. Bounds (0, 0, 100, 50) with the
// anchor (0.5, 0.5) and the position (200, 100) give a move by (150, 75). A bounds origin of (0,
// 30) would take another 30 off the vertical move, which is how scrolling shifts the sublayers.
Transform3D Layer::transformToSuperlayer() const
{
    const float ax = state_.bounds.origin.x + state_.anchorPoint.x * state_.bounds.size.width;
    const float ay = state_.bounds.origin.y + state_.anchorPoint.y * state_.bounds.size.height;
    // Most layers are only moved: the two products below then come to this translation, number
    // for number, and a frame asks it of every layer it draws.
    if (state_.transform.isIdentity())
        return Transform3D::makeTranslation(state_.position.x - ax, state_.position.y - ay, state_.zPosition);
    Transform3D m = Transform3D::makeTranslation(-ax, -ay, 0).concat(state_.transform);
    m = m.concat(Transform3D::makeTranslation(state_.position.x, state_.position.y, state_.zPosition));
    return m;
}

// Works like transformToSuperlayer() but goes back to the anchor instead of on to the position,
// because sublayers live in this layer's own coordinates. Callers apply it after a sublayer's own
// transform.
Transform3D Layer::sublayerTransformAboutAnchor() const
{
    if (state_.sublayerTransform.isIdentity())
        return {};
    const float ax = state_.bounds.origin.x + state_.anchorPoint.x * state_.bounds.size.width;
    const float ay = state_.bounds.origin.y + state_.anchorPoint.y * state_.bounds.size.height;
    return Transform3D::makeTranslation(-ax, -ay, 0)
        .concat(state_.sublayerTransform)
        .concat(Transform3D::makeTranslation(ax, ay, 0));
}

// Worked out from position, anchor, size and transform at each call; there is no stored frame. A
// size of 100 by 50 about the anchor (0.5, 0.5) at (200, 100) gives (150, 75, 100, 50). The
// bounds' origin has no part in it, so scrolling a layer's content leaves its frame where it is.
Rect Layer::frame() const
{
    const float w = state_.bounds.size.width, h = state_.bounds.size.height;
    const float ax = state_.anchorPoint.x, ay = state_.anchorPoint.y;
    const float px = state_.position.x, py = state_.position.y;
    // Views ask for their frames all through layout, and nearly all of them are untransformed: the
    // general path's sums below with its multiplications by 1 and 0 left out, which keeps every
    // result to the bit (a zero's sign included). Negative, infinite or NaN values take the general
    // path.
    if (w >= 0 && h >= 0 && std::isfinite(w + h + ax + ay + px + py) && state_.transform.isIdentity()) {
        const float tx = (-ax * w + 0.0f) + px;
        const float ty = (-ay * h + 0.0f) + py;
        const float x0 = 0.0f + tx, y0 = 0.0f + ty;
        return { x0, y0, ((w + 0.0f) + tx) - x0, ((h + 0.0f) + ty) - y0 };
    }
    const Rect local(0, 0, w, h);
    // The anchor goes to the origin first and to the position last, as in transformToSuperlayer(),
    // but with the transform's part in the plane alone.
    const AffineTransform t
        = AffineTransform::makeTranslation(-state_.anchorPoint.x * state_.bounds.size.width,
            -state_.anchorPoint.y * state_.bounds.size.height)
              .concat(state_.transform.affine())
              .concat(AffineTransform::makeTranslation(state_.position.x, state_.position.y));
    return t.apply(local);
}

// The reverse of frame(): without a transform, the frame (150, 75, 100, 50) and the anchor (0.5,
// 0.5) give the position (200, 100) and the size 100 by 50, and the bounds keep their origin. A
// caller who scrolled the layer therefore keeps the scroll offset when laying it out again.
void Layer::setFrame(const Rect& frame)
{
    const Rect f = frame.standardized();
    if (state_.transform.isIdentity()) {
        const Point position { f.origin.x + state_.anchorPoint.x * f.size.width,
            f.origin.y + state_.anchorPoint.y * f.size.height };
        const Rect bounds { state_.bounds.origin, f.size };
        if (isPresentation() || !Transaction::isOpen() || actionsMayRun()) {
            setPosition(position);
            setBounds(bounds);
            return;
        }
        // Within an open transaction where no action runs, the two setters would only set their
        // fields and each mark the change up to the root: set both, then mark it once. (The
        // transaction being open already, marking opens nothing that could let an action run.)
        const bool moved = !(state_.position == position);
        const bool reshaped = !(state_.bounds == bounds);
        const bool resized = bounds.size != state_.bounds.size;
        if (moved)
            state_.position = position;
        if (reshaped)
            state_.bounds = bounds;
        if (moved || reshaped)
            changed();
        if (resized && needsDisplayOnBoundsChange_)
            setNeedsDisplay();
        return;
    }
    // Under a transform only the position follows; the size stays what the bounds say.
    setPosition({ f.midX() + (state_.anchorPoint.x - 0.5f) * state_.bounds.size.width,
        f.midY() + (state_.anchorPoint.y - 0.5f) * state_.bounds.size.height });
}

void Layer::setShadowPath(std::optional<Path> path)
{
    update(state_.shadowPath, std::move(path), LayerProperty::ShadowPath);
}

// Collects the way from this layer's coordinates up to those of its root, the nearest step first.
// The loop ends at the layer without a superlayer, so the root's own position and transform are
// left out, and for the root itself the answer is the identity.
QTransform Layer::transformToRoot() const
{
    QTransform q;
    for (const Layer* l = this; l->superlayer_; l = l->superlayer_) {
        Transform3D m = l->transformToSuperlayer();
        const Transform3D about = l->superlayer_->sublayerTransformAboutAnchor();
        if (!about.isIdentity())
            m = m.concat(about);
        // Each level is flattened into its plane before the next is added, so depth gained in one
        // level does not carry into the perspective of the next.
        q = q * m.toQTransformForPlane();
    }
    return q;
}

namespace {

const Layer* rootOf(const Layer* layer)
{
    while (layer->superlayer())
        layer = layer->superlayer();
    return layer;
}

// Maps a point through a transform that may have perspective. The divisor w is 1 for plain moves,
// turns and scales; at or below zero the point lies level with or behind the viewer and has no
// image. The origin of the null rectangle then stands for "no point", which callers test by making
// an empty rectangle of it.
Point mapThrough(const QTransform& q, Point p)
{
    const double w = q.m13() * p.x + q.m23() * p.y + q.m33();
    if (w <= 1e-9)
        return Rect::null().origin;
    const QPointF r = q.map(p.toQPointF());
    return Point::fromQPointF(r);
}

} // namespace

// Goes up to the common root and down again through the inverse of the target's own way up. Both
// layers must hang in the same tree for the answer to mean anything. A target that cannot be
// inverted, such as one scaled to 0, gives the null point.
Point Layer::convertPointToLayer(Point point, const Layer* layer) const
{
    const QTransform toRoot = transformToRoot();
    // The way to the root ends in the root's own coordinates, so for the root, or for no layer at
    // all, there is nothing left to undo.
    if (!layer || layer == rootOf(this))
        return mapThrough(toRoot, point);
    bool invertible = false;
    const QTransform fromRoot = layer->transformToRoot().inverted(&invertible);
    if (!invertible)
        return Rect::null().origin;
    return mapThrough(toRoot * fromRoot, point);
}

Point Layer::convertPointFromLayer(Point point, const Layer* layer) const
{
    // The root has to be looked up here, because the conversion is then asked of that layer with
    // the roles exchanged.
    if (!layer)
        layer = rootOf(this);
    return layer->convertPointToLayer(point, this);
}

// Maps the four corners and answers the upright box around them. Under a rotation that box is
// larger than the shape: a square of side 10 turned by 45 degrees gives one about 14.1 wide.
// Converting there and back may thus return more than was put in.
Rect Layer::convertRectToLayer(const Rect& rect, const Layer* layer) const
{
    const Rect r = rect.standardized();
    const Point corners[4]
        = { { r.minX(), r.minY() }, { r.maxX(), r.minY() }, { r.minX(), r.maxY() }, { r.maxX(), r.maxY() } };
    Rect box = Rect::null();
    for (const Point& c : corners) {
        const Point p = convertPointToLayer(c, layer);
        // One corner without an image makes the whole answer null; a box around the remaining
        // corners would pass for a real one while covering just a part.
        if (Rect(p, Size()).isNull())
            return Rect::null();
        box = box.unionWith(Rect(p, Size()));
    }
    return box;
}

Rect Layer::convertRectFromLayer(const Rect& rect, const Layer* layer) const
{
    if (!layer)
        layer = rootOf(this);
    return layer->convertRectToLayer(rect, this);
}

Layer* Layer::hitTest(Point pointInSuperlayer)
{
    // This leaves out the whole subtree, so sublayers of a hidden or fully transparent layer
    // cannot be hit either.
    if (state_.hidden || state_.opacity <= 0)
        return nullptr;
    // Has to put the same steps together as transformToRoot() does for one level, or touches would
    // land beside what is converted and shown.
    Transform3D m = transformToSuperlayer();
    if (superlayer_) {
        const Transform3D about = superlayer_->sublayerTransformAboutAnchor();
        if (!about.isIdentity())
            m = m.concat(about);
    }
    bool invertible = false;
    const QTransform inverse = m.toQTransformForPlane().inverted(&invertible);
    // A layer squeezed to a line or a point covers no area, so no point can be brought back into
    // its coordinates.
    if (!invertible)
        return nullptr;
    const Point local = mapThrough(inverse, pointInSuperlayer);
    if (Rect(local, Size()).isNull())
        return nullptr;
    // Being outside is no reason to stop unless the layer clips: sublayers may reach over the edge
    // and are still asked. Once they have all declined, the layer itself answers just for points
    // it contains.
    const bool inside = containsPoint(local);
    if (state_.masksToBounds && !inside)
        return nullptr;
    // Asked from the last sublayer to the first, since later ones lie in front of earlier ones;
    // the first that answers wins.
    for (auto it = sublayers_.rbegin(); it != sublayers_.rend(); ++it) {
        if (Layer* hit = (*it)->hitTest(local))
            return hit;
    }
    return inside ? this : nullptr;
}

// Tree ----------------------------------------------------------------------------------------------

bool Layer::isDescendantOf(const Layer* layer) const
{
    // Starts with the layer itself, so a layer counts as its own descendant, and a null argument
    // finds no match.
    for (const Layer* l = this; l; l = l->superlayer_)
        if (l == layer)
            return true;
    return false;
}

// The single way into the list for the methods that add, insert, replace or reorder. `index`
// counts places as the list stands before the layer is taken from its old one, and a number past
// the end means the end. An empty pointer, the layer itself or one of its ancestors is turned away
// without a change.
void Layer::insertAt(const std::shared_ptr<Layer>& layer, std::size_t index)
{
    TS_ASSERT_MAIN_THREAD();
    if (!layer || layer.get() == this || isDescendantOf(layer.get()))
        return; // a layer cannot contain itself
    auto keep = layer;
    if (layer->superlayer_ == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        const auto at = std::size_t(it - sublayers_.begin());
        // Taking the layer out moves everything behind it down by one. Moving A to index 2 in [A,
        // B, C] aims at the place before C: the index becomes 1, the list without A is [B, C], and
        // the result is [B, A, C].
        if (at < index)
            --index;
        // Brought to where it is already (a layout bringing a view to the front each pass): nothing
        // moves, nothing that shows changes.
        if (std::min(index, sublayers_.size() - 1) == at)
            return;
        sublayers_.erase(it);
    } else {
        // Leaves the former superlayer first, which marks the change there too; a layer is thus in
        // one list at a time. For a layer without a superlayer this does nothing.
        layer->removeFromSuperlayer();
    }
    // Capped after the removal, when the list may be one shorter than the caller counted.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + std::ptrdiff_t(index), layer);
    layer->superlayer_ = this;
    changed();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer)
{
    // For a layer already here the extra one is used up by insertAt(), which counts the old place
    // off again. Adding A to [A, B, C] passes 4, which becomes 3 and is capped at 2 once A is out:
    // [B, C, A].
    insertAt(layer, sublayers_.size() + (layer && layer->superlayer_ == this ? 1 : 0));
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index)
{
    insertAt(layer, index);
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
    // Taking the sibling's own index pushes the sibling up by one. If it is not a sublayer here,
    // the new layer goes behind all the others.
    insertAt(layer, it == sublayers_.end() ? 0 : std::size_t(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    // If the sibling is not a sublayer here, the number lies past the end and insertAt() puts the
    // layer in front of all the others.
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
    insertAt(
        layer, it == sublayers_.end() ? sublayers_.size() + 1 : std::size_t(it - sublayers_.begin()) + 1);
}

void Layer::replaceSublayer(const Layer* old, const std::shared_ptr<Layer>& replacement)
{
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == old; });
    if (it == sublayers_.end())
        return;
    // Kept as a number, because removing the old layer invalidates the iterator. An empty
    // replacement is turned away by insertAt(), so the old layer is then just removed.
    const auto index = std::size_t(it - sublayers_.begin());
    (*it)->removeFromSuperlayer();
    insertAt(replacement, index);
}

void Layer::setSublayers(const std::vector<std::shared_ptr<Layer>>& layers)
{
    TS_ASSERT_MAIN_THREAD();
    // Taken from the back, so that no removal has to shift the layers behind it. Each one goes
    // through removeFromSuperlayer(), which clears its pointer to this layer.
    while (!sublayers_.empty())
        sublayers_.back()->removeFromSuperlayer();
    // A layer listed twice is moved the second time rather than doubled: [A, B, A] ends as [B, A].
    for (const auto& layer : layers)
        addSublayer(layer);
}

void Layer::removeFromSuperlayer()
{
    TS_ASSERT_MAIN_THREAD();
    Layer* parent = superlayer_;
    if (!parent)
        return;
    auto self = sharedFrom(this); // the parent's reference may be the last one
    auto& siblings = parent->sublayers_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superlayer_ = nullptr;
    // Marked on the former superlayer, because this layer no longer has a way up to the root along
    // which the change could be told.
    parent->changed();
}

// Drawing -------------------------------------------------------------------------------------------

void Layer::setNeedsDisplay()
{
    // Does no drawing: it sets a flag and hands the layer to the transaction. Further calls before
    // the display return early, so many requests lead to one drawing. The layer must be owned by a
    // shared pointer, as it is passed on as one.
    TS_ASSERT_MAIN_THREAD();
    if (needsDisplay_ || isPresentation())
        return;
    needsDisplay_ = true;
    drawingChanged();
    Transaction::layerNeedsDisplay(sharedFrom(this));
}

void Layer::displayIfNeeded()
{
    if (!needsDisplay_)
        return;
    // Cleared before drawing, not after: a request made by the drawing code itself then sets the
    // flag again and is queued, instead of being wiped out.
    needsDisplay_ = false;
    display();
}

void Layer::display()
{
    const TraceSpan span(TraceKind::Display);
    // A layer drawn straight into the frame shows its new look without new contents.
    drawingChanged();
    // What was learnt of the previous look goes before the delegate is asked, or the composer
    // could go on showing the old bitmap.
    directBitmap_.reset();
    directBitmapMade_ = false;
    hasDrawnDirectly_ = false;
    drawsDirectlyOnce_ = false;
    if (auto delegate = delegate_.lock()) {
        // A delegate that answers true has seen to the layer's look itself, so no bitmap is drawn
        // here and the contents stay as it left them.
        if (delegate->displayLayer(*this))
            return;
        // Drawing that is cheap to repeat is drawn where the layer is composed, each time: a
        // bitmap of its own would cost its pixels to fill here and to blend there.
        drawsDirectly_ = delegate->drawsLayerDirectly(*this);
        drawsDirectlyOnce_ = drawsDirectly_ && delegate->drawsLayerDirectlyOnce(*this);
        if (drawsDirectly_) {
            // A bitmap from an earlier display would otherwise stay as contents beside the direct
            // drawing.
            if (state_.contents)
                setContents(nullptr);
            return;
        }
    } else {
        drawsDirectly_ = false;
    }
    setContents(drawnBitmap());
}

// Draws the layer into a fresh bitmap without storing it; display() makes it the contents,
// directDrawingBitmap() keeps it aside. An empty or negative size gives no bitmap, while a context
// that cannot be made gives back the contents the layer has, so the old look stays.
std::shared_ptr<Image> Layer::drawnBitmap()
{
    const Size size(state_.bounds.width(), state_.bounds.height());
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    auto context = GraphicsContext::createImageContext(size, false, state_.contentsScale);
    if (!context)
        return state_.contents;
    // Brings the bounds' origin to the bitmap's corner. With bounds that start at (0, 30),
    // something drawn at y = 30 lands on the first row, and drawing code can work in the layer's
    // own coordinates.
    context->translateCTM(-state_.bounds.origin.x, -state_.bounds.origin.y);
    drawInContext(*context);
    // A delegate that drew nothing (a view that does not draw, asked to display again) leaves no
    // bitmap: a transparent one the size of the layer would cost every frame that draws it.
    return context->hasDrawn() ? context->takeImage() : nullptr;
}

void Layer::drawDirectly(GraphicsContext& context) const
{
    TS_ASSERT_MAIN_THREAD();
    // Drawing changes nothing of the layer; the delegate's interface takes it as it takes it for
    // display.
    const_cast<Layer*>(this)->drawInContext(context);
}

std::shared_ptr<Image> Layer::directDrawingBitmap() const
{
    // The bitmap is made on first use and kept until the next display(). The flag is separate from
    // the pointer because a drawing that left nothing gives null as well, and without it the
    // delegate would be asked again each frame. Other threads do not draw: they get what has been
    // made so far, which may be null.
    if (!directBitmapMade_ && RunLoop::isMainThreadOrNone()) {
        directBitmap_ = const_cast<Layer*>(this)->drawnBitmap();
        directBitmapMade_ = true;
    }
    return directBitmap_;
}

void Layer::drawInContext(GraphicsContext& context)
{
    if (auto delegate = delegate_.lock())
        delegate->drawLayer(*this, context);
}

// Key-value access ----------------------------------------------------------------------------------

namespace {

// Hidden and masksToBounds read and write as 1 and 0, the numbers animations carry.
bool writeFlag(const AnimatableValue& value, const std::function<void(bool)>& set)
{
    // Whatever is not exactly 0 counts as on, so a value of 0.5 turns the flag on.
    return writePropertyAs<float>(value, [&](float f) { set(f != 0); });
}

// One row for each property: its name, whether it animates, how to read and how to write it. The
// writers go through the public setters, so a value set by name marks the same change and may run
// the same action as a direct call. Their answer says whether the value was accepted. A new
// property needs its row at the same place as in the enum.
constexpr LayerPropertyInfo kLayerProperties[] = {
    { LayerProperty::Bounds, u"bounds", true, [](const Layer& l) -> AnimatableValue { return l.bounds(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Rect>(v, [&](const Rect& r) { l.setBounds(r); });
        } },
    { LayerProperty::Position, u"position", true,
        [](const Layer& l) -> AnimatableValue { return l.position(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Point>(v, [&](Point p) { l.setPosition(p); });
        } },
    { LayerProperty::ZPosition, u"zPosition", true,
        [](const Layer& l) -> AnimatableValue { return l.zPosition(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float f) { l.setZPosition(f); });
        } },
    { LayerProperty::AnchorPoint, u"anchorPoint", true,
        [](const Layer& l) -> AnimatableValue { return l.anchorPoint(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Point>(v, [&](Point p) { l.setAnchorPoint(p); });
        } },
    { LayerProperty::Transform, u"transform", true,
        [](const Layer& l) -> AnimatableValue { return l.transform(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Transform3D>(v, [&](const Transform3D& t) { l.setTransform(t); });
        } },
    { LayerProperty::SublayerTransform, u"sublayerTransform", true,
        [](const Layer& l) -> AnimatableValue { return l.sublayerTransform(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Transform3D>(v, [&](const Transform3D& t) { l.setSublayerTransform(t); });
        } },
    { LayerProperty::Opacity, u"opacity", true, [](const Layer& l) -> AnimatableValue { return l.opacity(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float f) { l.setOpacity(f); });
        } },
    { LayerProperty::Hidden, u"hidden", false,
        [](const Layer& l) -> AnimatableValue { return l.isHidden() ? 1.0f : 0.0f; },
        [](Layer& l, const AnimatableValue& v) { return writeFlag(v, [&](bool on) { l.setHidden(on); }); } },
    { LayerProperty::MasksToBounds, u"masksToBounds", false,
        [](const Layer& l) -> AnimatableValue { return l.masksToBounds() ? 1.0f : 0.0f; },
        [](Layer& l, const AnimatableValue& v) {
            return writeFlag(v, [&](bool on) { l.setMasksToBounds(on); });
        } },
    { LayerProperty::CornerRadius, u"cornerRadius", true,
        [](const Layer& l) -> AnimatableValue { return l.cornerRadius(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float f) { l.setCornerRadius(f); });
        } },
    { LayerProperty::BorderWidth, u"borderWidth", true,
        [](const Layer& l) -> AnimatableValue { return l.borderWidth(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float f) { l.setBorderWidth(f); });
        } },
    { LayerProperty::BorderColor, u"borderColor", true,
        [](const Layer& l) -> AnimatableValue { return l.borderColor(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Color>(v, [&](const Color& c) { l.setBorderColor(c); });
        } },
    { LayerProperty::BackgroundColor, u"backgroundColor", true,
        [](const Layer& l) -> AnimatableValue { return l.backgroundColor(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Color>(v, [&](const Color& c) { l.setBackgroundColor(c); });
        } },
    { LayerProperty::ShadowColor, u"shadowColor", true,
        [](const Layer& l) -> AnimatableValue { return l.shadowColor(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Color>(v, [&](const Color& c) { l.setShadowColor(c); });
        } },
    { LayerProperty::ShadowOpacity, u"shadowOpacity", true,
        [](const Layer& l) -> AnimatableValue { return l.shadowOpacity(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float f) { l.setShadowOpacity(f); });
        } },
    { LayerProperty::ShadowOffset, u"shadowOffset", true,
        [](const Layer& l) -> AnimatableValue { return l.shadowOffset(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Size>(v, [&](Size s) { l.setShadowOffset(s); });
        } },
    { LayerProperty::ShadowRadius, u"shadowRadius", true,
        [](const Layer& l) -> AnimatableValue { return l.shadowRadius(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<float>(v, [&](float f) { l.setShadowRadius(f); });
        } },
    { LayerProperty::ShadowPath, u"shadowPath", true,
        [](const Layer& l) -> AnimatableValue {
            return l.shadowPath() ? AnimatableValue(*l.shadowPath()) : AnimatableValue();
        },
        [](Layer& l, const AnimatableValue& v) {
            // The reader gives an empty value for a layer without a path, so the writer must take
            // one back; otherwise a value that was read could not be restored.
            if (isNone(v)) {
                l.setShadowPath(std::nullopt);
                return true;
            }
            return writePropertyAs<Path>(v, [&](const Path& p) { l.setShadowPath(p); });
        } },
    { LayerProperty::Contents, u"contents", true,
        [](const Layer& l) -> AnimatableValue { return l.contents(); },
        [](Layer& l, const AnimatableValue& v) {
            if (isNone(v)) {
                l.setContents(nullptr);
                return true;
            }
            return writePropertyAs<std::shared_ptr<Image>>(
                v, [&](const std::shared_ptr<Image>& i) { l.setContents(i); });
        } },
    { LayerProperty::ContentsRect, u"contentsRect", true,
        [](const Layer& l) -> AnimatableValue { return l.contentsRect(); },
        [](Layer& l, const AnimatableValue& v) {
            return writePropertyAs<Rect>(v, [&](const Rect& r) { l.setContentsRect(r); });
        } },
};
static_assert(isInPropertyOrder(kLayerProperties, LayerProperty::Bounds));
// With the check above, this stops the build when a property up to ContentsRect has no row here,
// instead of leaving a lookup to find the wrong one.
static_assert(std::size(kLayerProperties) == std::size_t(LayerProperty::ContentsRect) + 1);

// The angle of a transform read as a pure rotation about one axis.
float rotationAbout(const Transform3D& m, QChar axis)
{
    // Sine and cosine are taken from the matrix, so a uniform positive scale cancels out. The
    // answer lies between -π and π: a turn by 3π/2 reads back as -π/2. Letters other than x and y
    // are read as z.
    if (axis == u'x')
        return std::atan2(m.m23, m.m33);
    if (axis == u'y')
        return std::atan2(m.m31, m.m33);
    return std::atan2(m.m12, m.m11);
}

// Used where a new rotation or scale takes the place of the old transform: the translation is
// carried over, everything else of the old one goes.
Transform3D keepingTranslation(Transform3D t, const Transform3D& from)
{
    t.m41 = from.m41;
    t.m42 = from.m42;
    t.m43 = from.m43;
    return t;
}

} // namespace

// The accessors below look their rows up through this method and propertyNamed(), so a subclass
// that overrides the two makes its own properties reachable by the same calls. A null answer means
// there is no such property.
const LayerPropertyInfo* Layer::propertyInfo(LayerProperty property) const
{
    return propertyRow(kLayerProperties, LayerProperty::Bounds, property);
}

const LayerPropertyInfo* Layer::propertyNamed(QStringView key) const
{
    return propertyRowNamed(kLayerProperties, key);
}

AnimatableValue Layer::value(LayerProperty property) const
{
    const LayerPropertyInfo* info = propertyInfo(property);
    return info ? info->read(*this) : AnimatableValue();
}

bool Layer::setValue(LayerProperty property, const AnimatableValue& value)
{
    const LayerPropertyInfo* info = propertyInfo(property);
    // False both for a property this layer does not have and for a value its row refuses.
    return info && info->write(*this, value);
}

AnimatableValue Layer::valueForKey(const QString& key) const
{
    const LayerPropertyInfo* info = propertyNamed(key);
    return info ? info->read(*this) : AnimatableValue();
}

bool Layer::setValueForKey(const QString& key, const AnimatableValue& value)
{
    const LayerPropertyInfo* info = propertyNamed(key);
    return info && info->write(*this, value);
}

bool Layer::isAnimatableKey(const QString& key) const
{
    // False for unknown names too, so the default action in actionForKey() is kept from properties
    // that cannot animate.
    const LayerPropertyInfo* info = propertyNamed(key);
    return info && info->animatable;
}

AnimatableValue Layer::valueForKeyPath(const QString& keyPath) const
{
    // Split at the first dot, so "bounds.origin.x" is the property "bounds" and the part
    // "origin.x". The type of the property's value then decides which parts exist; an unknown part
    // or property gives an empty value.
    const int dot = keyPath.indexOf(u'.');
    if (dot < 0)
        return valueForKey(keyPath);
    const QString head = keyPath.left(dot);
    const QString rest = keyPath.mid(dot + 1);
    const AnimatableValue base = valueForKey(head);
    if (const auto* p = std::get_if<Point>(&base)) {
        if (rest == u"x")
            return p->x;
        if (rest == u"y")
            return p->y;
    } else if (const auto* s = std::get_if<Size>(&base)) {
        if (rest == u"width")
            return s->width;
        if (rest == u"height")
            return s->height;
    } else if (const auto* r = std::get_if<Rect>(&base)) {
        if (rest == u"origin")
            return r->origin;
        if (rest == u"size")
            return r->size;
        if (rest == u"origin.x")
            return r->origin.x;
        if (rest == u"origin.y")
            return r->origin.y;
        if (rest == u"size.width")
            return r->size.width;
        if (rest == u"size.height")
            return r->size.height;
    } else if (const auto* m = std::get_if<Transform3D>(&base)) {
        if (rest == u"rotation")
            return rotationAbout(*m, u'z');
        // "rotation." has 9 characters, which leaves exactly one for the axis letter.
        if (rest.startsWith(u"rotation.") && rest.size() == 10)
            return rotationAbout(*m, rest.back());
        // The length of a matrix row is the scale along that axis, whatever the rotation. The sign
        // is lost, so a mirrored axis reads as positive. The single number is the mean of the
        // three: scales of 2, 2 and 1 read as about 1.67.
        if (rest == u"scale")
            return (std::hypot(m->m11, m->m12, m->m13) + std::hypot(m->m21, m->m22, m->m23)
                       + std::hypot(m->m31, m->m32, m->m33))
                / 3;
        if (rest == u"scale.x")
            return std::hypot(m->m11, m->m12, m->m13);
        if (rest == u"scale.y")
            return std::hypot(m->m21, m->m22, m->m23);
        if (rest == u"scale.z")
            return std::hypot(m->m31, m->m32, m->m33);
        if (rest == u"translation.x")
            return m->m41;
        if (rest == u"translation.y")
            return m->m42;
        if (rest == u"translation.z")
            return m->m43;
    }
    return {};
}

void Layer::setValueForKeyPath(const QString& keyPath, const AnimatableValue& value)
{
    const int dot = keyPath.indexOf(u'.');
    if (dot < 0) {
        setValueForKey(keyPath, value);
        return;
    }
    const QString head = keyPath.left(dot);
    const QString rest = keyPath.mid(dot + 1);
    // A copy of the whole property: one part is changed in it and the whole is written back at the
    // end. The layer itself is untouched until then, so the early returns leave no half-made
    // change.
    AnimatableValue base = valueForKey(head);
    // Null when the value is not a plain number; the parts that need one then return without a
    // change.
    const auto* f = std::get_if<float>(&value);
    if (auto* p = std::get_if<Point>(&base)) {
        if (!f)
            return;
        (rest == u"x" ? p->x : p->y) = *f;
    } else if (auto* s = std::get_if<Size>(&base)) {
        if (!f)
            return;
        (rest == u"width" ? s->width : s->height) = *f;
    } else if (auto* r = std::get_if<Rect>(&base)) {
        // A rectangle takes a whole point or size as well as single numbers; a type that does not
        // suit the part ends without a change.
        if (rest == u"origin" && std::holds_alternative<Point>(value))
            r->origin = std::get<Point>(value);
        else if (rest == u"size" && std::holds_alternative<Size>(value))
            r->size = std::get<Size>(value);
        else if (f && rest == u"origin.x")
            r->origin.x = *f;
        else if (f && rest == u"origin.y")
            r->origin.y = *f;
        else if (f && rest == u"size.width")
            r->size.width = *f;
        else if (f && rest == u"size.height")
            r->size.height = *f;
        else
            return;
    } else if (auto* m = std::get_if<Transform3D>(&base)) {
        if (!f)
            return;
        // Rotation replaces the old turning and scaling and does not add to them. A transform that
        // moves by (10, 0) and scales by 2 still moves by (10, 0) after its rotation is set to 0,
        // but no longer scales.
        if (rest == u"rotation" || rest == u"rotation.z")
            *m = keepingTranslation(Transform3D::makeRotation(*f, 0, 0, 1), *m);
        else if (rest == u"rotation.x")
            *m = keepingTranslation(Transform3D::makeRotation(*f, 1, 0, 0), *m);
        else if (rest == u"rotation.y")
            *m = keepingTranslation(Transform3D::makeRotation(*f, 0, 1, 0), *m);
        else if (rest == u"scale")
            *m = keepingTranslation(Transform3D::makeScale(*f, *f, *f), *m);
        else if (rest == u"scale.x")
            m->m11 = *f;
        else if (rest == u"scale.y")
            m->m22 = *f;
        else if (rest == u"scale.z")
            m->m33 = *f;
        else if (rest == u"translation.x")
            m->m41 = *f;
        else if (rest == u"translation.y")
            m->m42 = *f;
        else if (rest == u"translation.z")
            m->m43 = *f;
        else
            return;
    } else {
        return;
    }
    // The change is an action of the whole property ("transform"), as the key it animates under.
    setValueForKey(head, base);
}

// Actions -------------------------------------------------------------------------------------------

bool Layer::actionsMayRun() const
{
    // Presentation copies never act; a layer made in the open transaction appears in its final state.
    return !isPresentation() && Transaction::isOpen() && !Transaction::disableActions()
        && createdInTransaction_ != Transaction::currentSerial();
}

void Layer::setMask(std::shared_ptr<Layer> mask)
{
    TS_ASSERT_MAIN_THREAD();
    if (mask_ == mask)
        return;
    // The mask has no row in the property table, so it is exchanged at once, without an action or
    // an animation.
    mask_ = std::move(mask);
    changed();
}

void Layer::changed()
{
    // Animations write into presentation copies through the ordinary setters; without this return,
    // preparing a frame would itself count as a change and open a transaction.
    if (isPresentation())
        return; // a copy being drawn may be anywhere; only the model tree is the main thread's
    drawingChanged();
    TS_ASSERT_MAIN_THREAD();
    Transaction::ensure();
}

std::shared_ptr<Animation> Layer::actionForKey(const QString& key)
{
    if (auto delegate = delegate_.lock()) {
        // The delegate can answer in three ways: an animation to run, an answer that holds null,
        // which means no action at all, or no answer, which leaves the choice to the default
        // below.
        if (auto answer = delegate->actionForKey(*this, key))
            return *answer;
    }
    if (!isAnimatableKey(key))
        return nullptr;
    // The default action names no starting value; runAction() fills it in from what is on screen.
    auto animation = BasicAnimation::create(key);
    animation->setDuration(Transaction::animationDuration());
    animation->setTimingFunction(Transaction::animationTimingFunction());
    return animation;
}

void Layer::runAction(LayerProperty property, const AnimatableValue& oldValue)
{
    // The property must have a row in this layer's table, since the answer is used without a test
    // for null.
    const QString key = propertyInfo(property)->key();
    auto action = actionForKey(key);
    if (!action)
        return;
    // This also drops an action the delegate supplied with a duration of its own: the
    // transaction's duration decides whether anything animates.
    if (Transaction::animationDuration() <= 0)
        return; // a transaction of duration 0 sets values without animating them
    if (auto* basic = dynamic_cast<BasicAnimation*>(action.get())) {
        // A starting value the action already has is respected; just a missing one is filled in.
        if (isNone(basic->fromValue())) {
            // Start from what is on screen: the old value, or the running animation's current value.
            auto copy = std::static_pointer_cast<BasicAnimation>(basic->clone());
            // Set on a clone, because the delegate may hand out the same animation again and would
            // then find this layer's starting value in it.
            AnimatableValue from = oldValue;
            // An opacity on its way from 0 to 1 may show 0.5 when it is set back to 0. The old
            // model value is 1, and starting there would make the layer jump; the presentation
            // copy gives the 0.5.
            if (animationForKey(key)) {
                auto presented = presentationLayer();
                from = presented->value(property);
            }
            copy->setFromValue(from);
            action = copy;
        }
    }
    // Filed under the property's name, so it takes the place of an animation of the same property
    // that is still running.
    addAnimation(action, key);
}

// Animations ----------------------------------------------------------------------------------------

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const QString& key)
{
    TS_ASSERT_MAIN_THREAD();
    if (!animation || isPresentation())
        return;
    // The layer keeps its own copy, so the caller can add one animation to several layers, and
    // each run has its own timers and begin time.
    auto copy = animation->clone();
    // A transition passes from a picture of the old look, which has to be taken now, before later
    // changes to the layer. A picture the caller supplied is kept.
    if (auto* transition = dynamic_cast<Transition*>(copy.get())) {
        if (!transition->fromImage())
            transition->setFromImage(
                LayerRenderer::renderImage(*this, state_.contentsScale, LayerRenderer::Source::Presentation));
    }
    QString name = key;
    // Unnamed animations get a running number, "animation-1", then "animation-2", so that they run
    // side by side instead of replacing one another.
    if (name.isEmpty())
        name = QStringLiteral("animation-%1").arg(++nextAnimationKey_);
    auto self = sharedFrom(this);
    for (auto it = animations_.begin(); it != animations_.end(); ++it) {
        if (it->first == name) {
            // Holds the old animation past the erase, which may drop the last other reference.
            // There is at most one entry of a name, so the loop can end here, as it must with its
            // iterator gone.
            auto replaced = it->second;
            animations_.erase(it);
            stopAnimation(replaced, false);
            break;
        }
    }
    // Added at the end: presentationLayerAt() applies the list in order, so of two animations that
    // write the same property the one added later shows.
    animations_.emplace_back(name, copy);
    drawingChanged();
    // No time runs yet. The begin time and the timers are settled in scheduleTimers().
    Transaction::animationAdded(self, copy);
}

std::shared_ptr<Animation> Layer::animationForKey(const QString& key) const
{
    for (const auto& [name, animation] : animations_)
        if (name == key)
            return animation;
    return nullptr;
}

std::vector<QString> Layer::animationKeys() const
{
    std::vector<QString> keys;
    for (const auto& entry : animations_)
        keys.push_back(entry.first);
    return keys;
}

void Layer::removeAnimation(const QString& key)
{
    TS_ASSERT_MAIN_THREAD();
    for (auto it = animations_.begin(); it != animations_.end(); ++it) {
        if (it->first == key) {
            auto removed = it->second;
            animations_.erase(it);
            drawingChanged();
            // Told as not finished, since it was taken away before its end. With the entry gone,
            // new presentation copies show the model's value.
            stopAnimation(removed, false);
            return;
        }
    }
}

void Layer::removeAllAnimations()
{
    TS_ASSERT_MAIN_THREAD();
    // The list is emptied before the first stop is queued, so the layer no longer lists an
    // animation that has been told to stop.
    auto all = std::move(animations_);
    animations_.clear();
    drawingChanged();
    for (auto& [key, animation] : all)
        stopAnimation(animation, false);
}

// Withdraws the timers and queues the news of the stop; it does not touch the layer's list, which
// the callers have already dealt with. A timer number of 0 means there is none, so the numbers are
// cleared once withdrawn.
void Layer::stopAnimation(const std::shared_ptr<Animation>& animation, bool finished)
{
    auto& run = animation->run_;
    if (run.startTimer) {
        RunLoop::main().removeTimer(run.startTimer);
        run.startTimer = 0;
    }
    if (run.endTimer) {
        RunLoop::main().removeTimer(run.endTimer);
        run.endTimer = 0;
    }
    Transaction::queueStop(animation, finished);
}

void Layer::scheduleTimers(const std::shared_ptr<Animation>& animation)
{
    auto& run = animation->run_;
    // Works once for each animation: a second call would convert the begin time again and start a
    // second pair of timers.
    if (run.committed)
        return;
    run.committed = true;
    const double now = Clock::current()->mediaTime();
    // A begin time of 0 stands for "as soon as committed" and is fixed here, so later frames
    // measure progress from the same moment.
    if (animation->beginTime_ == 0)
        animation->beginTime_ = now;
    // Slow motion (or fast) stretches the wait before a delayed start as well as the run itself.
    const double speed = Animation::speedFactor();
    animation->timeScale_ = speed;
    // At half speed a start 2 seconds ahead is 4 seconds ahead: with now at 100, the begin time
    // 102 becomes 100 + 2 / 0.5 = 104. A begin time in the past is left alone.
    if (animation->beginTime_ > now)
        animation->beginTime_ = now + (animation->beginTime_ - now) / speed;
    // The timers hold both weakly, so a long or delayed animation does not keep a removed layer
    // alive.
    const std::weak_ptr<Layer> weakSelf = sharedFrom(this);
    const std::weak_ptr<Animation> weakAnimation = animation;
    if (animation->beginTime_ <= now) {
        Transaction::queueStart(animation);
    } else {
        run.startTimer = RunLoop::main().addTimer(animation->beginTime_ - now, false, [weakAnimation] {
            auto a = weakAnimation.lock();
            // The timer may come due after the animation was stopped or let go; then there is no
            // start to tell.
            if (!a || a->run_.stopped)
                return;
            a->run_.startTimer = 0;
            // A timer fires on its own, so it opens a transaction to carry the queued start and
            // commits it straight away.
            Transaction::begin();
            Transaction::queueStart(a);
            Transaction::commit();
        });
    }
    const double end = animation->beginTime_ + animation->activeDuration() / speed;
    // An animation that repeats forever has no finite end: it gets no end timer and stays until it
    // is removed or replaced.
    if (std::isfinite(end)) {
        // The end may already be past when the begin time lies far enough back; the wait is then
        // 0, and the end is still told through the timer.
        run.endTimer = RunLoop::main().addTimer(std::max(0.0, end - now), false, [weakSelf, weakAnimation] {
            auto layer = weakSelf.lock();
            auto a = weakAnimation.lock();
            if (!layer || !a || a->run_.stopped)
                return;
            // This timer has just fired, so its number is forgotten before anything tries to
            // withdraw it.
            a->run_.endTimer = 0;
            Transaction::begin();
            layer->animationEnded(a);
            Transaction::commit();
        });
    }
}

void Layer::animationEnded(const std::shared_ptr<Animation>& animation)
{
    if (animation->run_.startTimer) {
        RunLoop::main().removeTimer(animation->run_.startTimer);
        animation->run_.startTimer = 0;
    }
    Transaction::queueStart(animation); // an end reached before its start timer ran still starts first
    if (animation->isRemovedOnCompletion()) {
        // Found by the animation itself, not by its name, which another animation may have taken.
        // One that is not removed on completion stays in the list and is still applied to
        // presentation copies.
        animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                              [&](const auto& entry) { return entry.second == animation; }),
            animations_.end());
        drawingChanged();
    }
    // Queued after the start above, and as finished, because the animation ran to its end.
    Transaction::queueStop(animation, true);
}

// Presentation --------------------------------------------------------------------------------------

std::shared_ptr<Layer> Layer::makeEmptyCopy() const
{
    return std::make_shared<Layer>();
}

// Takes over the property values and the delegate, but not the sublayers, the mask or the
// animations. A subclass with state of its own overrides this together with makeEmptyCopy(), so
// that the copy has the right type and all its values.
void Layer::copyStateFrom(const Layer& o)
{
    state_ = o.state_;
    delegate_ = o.delegate_;
}

std::shared_ptr<Layer> Layer::presentationLayer() const
{
    return presentationLayerAt(Clock::current()->mediaTime());
}

std::shared_ptr<Layer> Layer::presentationLayerAt(double mediaTime) const
{
    // Asked of a presentation copy, this still starts from the model, so animations are not
    // applied on top of values they have already changed.
    const Layer* model = modelLayer();
    auto copy = model->makeEmptyCopy();
    // Tied to the model before anything is written into it: changed() and actionsMayRun() turn
    // presentation copies away, so the animations' writes neither mark the tree nor start further
    // animations.
    copy->model_ = model;
    // model_ alone is a plain pointer; this reference keeps the model alive for as long as
    // somebody holds the copy.
    copy->modelKeepAlive_ = std::static_pointer_cast<const Layer>(model->weak_from_this().lock());
    copy->copyStateFrom(*model);
    for (const auto& [key, animation] : model->animations_) {
        // Animations not yet committed have no begin time: they show from the commit on.
        if (!animation->run_.committed && animation->beginTime_ == 0)
            continue;
        animation->apply(*copy, mediaTime);
    }
    return copy;
}

QString Layer::description() const
{
    return QStringLiteral("<%1 %2 position %3 bounds %4>")
        .arg(className(), state_.name, state_.position.description(), state_.bounds.description());
}

} // namespace platform
