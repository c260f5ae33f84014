/*
 * Implements views as a tree that runs beside a tree of layers: geometry and most of the
 * appearance live in the layer, while the view keeps the subview order, the window pointer and the
 * layout marks. Changes to the tree keep subviews_ and the sublayers in step and run the move
 * hooks around the change. Layout marks climb to the ancestors, and a pass posted to the main run
 * loop walks back down along them. Animation blocks sit on one shared stack; changeAnimatable
 * reads the innermost one, applies the change and adds an animation from the old value to the new.
 * Each block owns a completion group that its animations' stop handlers count down.
 */
#include "platform/ui/View.h"

#include "platform/base/Clock.h"
#include "platform/base/FrameTrace.h"
#include "platform/base/Logger.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizerBase.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <optional>

namespace platform {

// The view's side of its layer: drawing goes to drawRect, and implicit actions are vetoed because a
// view animates only inside animation blocks, where it adds the animations itself.
class ViewLayerDelegate : public LayerDelegate {
public:
    explicit ViewLayerDelegate(View* view)
        : view_(view)
    {
    }
    void drawLayer(Layer& /*layer*/, GraphicsContext& context) override
    {
        if (view_)
            view_->drawRect(context, view_->bounds());
    }
    bool drawsLayerDirectly(const Layer& /*layer*/) override { return view_ && view_->canDrawDirectly(); }
    bool drawsLayerDirectlyOnce(const Layer& /*layer*/) override
    {
        return view_ && view_->drawsDirectlyOnce();
    }
    std::optional<std::shared_ptr<Animation>> actionForKey(Layer& /*layer*/, const QString& /*key*/) override
    {
        // The optional is engaged but holds a null pointer: that is the veto, as distinct from
        // std::nullopt, which would carry no answer.
        return std::shared_ptr<Animation>();
    }
    // Not owned. The view's destructor clears it, because the delegate is shared and can outlive
    // the view; the drawing callbacks therefore test it first.
    View* view_;
};

namespace {

// The completion of one animation block or begin/commit pair: runs once every animation made
// under it has stopped, or on the next turn when none was made.
struct CompletionGroup {
    std::function<void(bool)> completion;
    View::AnimationDidStop didStop;
    View::AnimationWillStart willStart;
    QString animationID;
    // Animations added under the block that have not stopped yet. Zero means "done" only once
    // sealed is set, since an animation may stop while the block is still adding others.
    int pending = 0;
    bool finished = true;
    bool sealed = false;
    bool ran = false;
    bool started = false;

    void run()
    {
        if (ran)
            return;
        // Set before the callbacks run, so that a callback which leads back here can't run them a
        // second time.
        ran = true;
        if (completion)
            completion(finished);
        if (didStop)
            didStop(animationID, finished);
    }
    static void seal(const std::shared_ptr<CompletionGroup>& group)
    {
        group->sealed = true;
        if (group->pending == 0) {
            // Nothing animated: the completion still runs, but never inside the caller's block.
            RunLoop::main().post([group] { group->run(); });
        }
    }
    void stopped(bool wasFinished)
    {
        // One animation cut short makes the whole group unfinished: with stops of true, false,
        // true the completion receives false.
        finished = finished && wasFinished;
        --pending;
        if (sealed && pending == 0)
            run();
    }
};

// What an open block applies to the changes made in it. The defaults are the ones a
// beginAnimations block starts with; runAnimationBlock overwrites duration, delay and options.
struct AnimationContext {
    double duration = 0.2;
    double delay = 0;
    ViewAnimationOptions options;
    float repeatCount = 0;
    bool autoreverses = false;
    // Set for a spring block: its pacing in place of the curve of the options.
    std::optional<TimingFunction> spring;
    std::shared_ptr<CompletionGroup> group;
};

// The state shared by all views. withoutAnimation is a depth rather than a flag, so that nested
// performWithoutAnimation calls end properly, and it is separate from enabled so that neither
// disturbs the other.
struct AnimationState {
    std::vector<AnimationContext> stack;
    bool enabled = true;
    int withoutAnimation = 0;
    bool layoutPassScheduled = false;
};

AnimationState& animationState()
{
    static AnimationState state;
    return state;
}

TimingFunction timingFor(ViewAnimationOptions options)
{
    // The curve is a two-bit number in bits 16 and 17 of the options, the same place
    // setAnimationCurve writes it. Options of 0x20000 give 2, which is ease-out; 0 falls to the
    // default, ease-in-ease-out.
    switch ((options.toInt() >> 16) & 3u) {
    case 1:
        return TimingFunction::easeIn();
    case 2:
        return TimingFunction::easeOut();
    case 3:
        return TimingFunction::linear();
    default:
        return TimingFunction::easeInEaseOut();
    }
}

// Tells changeAnimatable whether a change did anything. Values of different alternatives differ,
// and a type without operator== is never equal, so setting it always animates.
bool sameValue(const AnimatableValue& a, const AnimatableValue& b)
{
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&b](const auto& va) {
            using T = std::decay_t<decltype(va)>;
            if constexpr (std::equality_comparable<T>)
                return va == std::get<T>(b);
            else
                return false; // paths: treat every change as a change
        },
        a);
}

ContentsGravity gravityFor(ViewContentMode mode)
{
    switch (mode) {
    case ViewContentMode::ScaleToFill:
    // Redraw stretches too: the old contents fill the new bounds until the redraw requested by
    // boundsSizeChanged replaces them.
    case ViewContentMode::Redraw:
        return ContentsGravity::Resize;
    case ViewContentMode::ScaleAspectFit:
        return ContentsGravity::ResizeAspect;
    case ViewContentMode::ScaleAspectFill:
        return ContentsGravity::ResizeAspectFill;
    case ViewContentMode::Center:
        return ContentsGravity::Center;
    case ViewContentMode::Top:
        return ContentsGravity::Top;
    case ViewContentMode::Bottom:
        return ContentsGravity::Bottom;
    case ViewContentMode::Left:
        return ContentsGravity::Left;
    case ViewContentMode::Right:
        return ContentsGravity::Right;
    case ViewContentMode::TopLeft:
        return ContentsGravity::TopLeft;
    case ViewContentMode::TopRight:
        return ContentsGravity::TopRight;
    case ViewContentMode::BottomLeft:
        return ContentsGravity::BottomLeft;
    case ViewContentMode::BottomRight:
        return ContentsGravity::BottomRight;
    }
    return ContentsGravity::Resize;
}

// The angle of a transform that is a plain turn in the plane, if it is one.
std::optional<float> planarRotation(const AnimatableValue& value)
{
    const auto* m = std::get_if<Transform3D>(&value);
    if (!m)
        return std::nullopt;
    constexpr float eps = 1e-4f;
    auto zero = [](float v) { return std::fabs(v) < eps; };
    // A turn has the form m11 = m22 = cos, m12 = -m21 = sin, with the squares adding up to 1 and
    // the rest as in the identity. A scale by 2 fails because 2 * 2 - 1 is 3, not 0. The
    // translation cells are not tested here; sameTranslation covers them.
    const bool plain = zero(m->m11 - m->m22) && zero(m->m12 + m->m21)
        && zero(m->m11 * m->m11 + m->m12 * m->m12 - 1) && zero(m->m13) && zero(m->m23) && zero(m->m31)
        && zero(m->m32) && zero(m->m33 - 1) && zero(m->m14) && zero(m->m24) && zero(m->m34)
        && zero(m->m44 - 1);
    if (!plain)
        return std::nullopt;
    return std::atan2(m->m12, m->m11);
}

// The rotation animation carries only an angle, so it can replace the matrix animation only where
// the translation doesn't change. The comparison is exact, and values that are not transforms give
// false.
bool sameTranslation(const AnimatableValue& a, const AnimatableValue& b)
{
    const auto* m = std::get_if<Transform3D>(&a);
    const auto* n = std::get_if<Transform3D>(&b);
    return m && n && m->m41 == n->m41 && m->m42 == n->m42 && m->m43 == n->m43;
}

Transform3D toSuperlayer(const Layer& layer)
{
    return layer.transformToSuperlayer().concat(layer.sublayerTransformAboutAnchor());
}

} // namespace

std::shared_ptr<View> View::create(const Rect& frame)
{
    return std::make_shared<View>(frame);
}

View::View(const Rect& frame)
    : layer_(Layer::create())
    , layerDelegate_(std::make_shared<ViewLayerDelegate>(this))
{
    layer_->setDelegate(layerDelegate_);
    layer_->setContentsScale(Screen::mainScreen().scale());
    if (!(frame == Rect()))
        layer_->setFrame(frame);
}

View::~View()
{
    // Cleared before anything else, so that a drawing callback from the layer during the teardown
    // finds no view rather than a half-destroyed one.
    layerDelegate_->view_ = nullptr;
    // A view that goes away ends its animations, so that their completions still run.
    if (layer_->hasAnimations())
        layer_->removeAllAnimations();
    for (auto& recognizer : gestureRecognizers_)
        recognizer->setView(nullptr);
    // Subviews are shared and may outlive this view, so their plain pointers to it and to the
    // window must be cleared.
    for (auto& subview : subviews_) {
        subview->superview_ = nullptr;
        subview->setWindowRecursive(nullptr);
    }
}

// Geometry ---------------------------------------------------------------------------------------

Rect View::frame() const
{
    return layer_->frame();
}

void View::setFrame(const Rect& frame)
{
    TS_ASSERT_MAIN_THREAD();
    // Read before the change, because the layer holds the new size as soon as the setter has run,
    // even when the change is animated.
    const Size oldSize = layer_->bounds().size;
    setAnimatable(LayerProperty::Position, LayerProperty::Bounds, [&] { layer_->setFrame(frame); });
    boundsSizeChanged(oldSize, layer_->bounds().size);
}

Rect View::bounds() const
{
    return layer_->bounds();
}

void View::setBounds(const Rect& bounds)
{
    TS_ASSERT_MAIN_THREAD();
    const Size oldSize = layer_->bounds().size;
    setAnimatable(LayerProperty::Bounds, [&] { layer_->setBounds(bounds); });
    boundsSizeChanged(oldSize, layer_->bounds().size);
}

Point View::center() const
{
    return layer_->position();
}

void View::setCenter(Point center)
{
    TS_ASSERT_MAIN_THREAD();
    setAnimatable(LayerProperty::Position, [&] { layer_->setPosition(center); });
}

AffineTransform View::transform() const
{
    return layer_->affineTransform();
}

void View::setTransform(const AffineTransform& transform)
{
    TS_ASSERT_MAIN_THREAD();
    changeAnimatable(LayerProperty::Transform, [&] { layer_->setAffineTransform(transform); });
}

void View::boundsSizeChanged(Size oldSize, Size newSize)
{
    // Only the size counts: moving the view or shifting the origin of its bounds costs neither
    // layout nor redrawing.
    if (oldSize == newSize)
        return;
    if (autoresizesSubviews_) {
        // Copy: a subview's setFrame may rearrange the list.
        const auto subviews = subviews_;
        for (const auto& subview : subviews) {
            if (subview->autoresizingMask_ == AutoresizingNone)
                continue;
            // setFrame leads back into boundsSizeChanged for the subview, which is how resizing
            // travels down the tree. It also lets the subviews animate along when the resize
            // happens in an animation block.
            subview->setFrame(
                autoresizedFrame(subview->frame(), subview->autoresizingMask_, oldSize, newSize));
        }
    }
    setNeedsLayout();
    if (contentMode_ == ViewContentMode::Redraw)
        setNeedsDisplay();
}

// Resizes by proportion. For a superview going from 100 to 140 wide and a frame with margin 20,
// width 60 and margin 20, where width and right margin are flexible, the flexible total is 80 and
// the change 40. The width gains 40 * 60 / 80 = 30 and becomes 90; the right margin gets the other
// 10 and the origin stays at 20.
Rect View::autoresizedFrame(const Rect& frame, AutoresizingMasks mask, Size oldSize, Size newSize)
{
    // One axis: the leading margin, the length and the trailing margin share the change in the
    // superview's length among those that are flexible.
    auto axis = [](float& origin, float& length, float oldExtent, float newExtent, bool flexLead,
                    bool flexLength, bool flexTrail) {
        const float delta = newExtent - oldExtent;
        if (delta == 0 || !(flexLead || flexLength || flexTrail))
            return;
        const float lead = origin;
        // The trailing margin is not stored in a frame. It is worked out only to take its part of
        // the change away from the origin and the length.
        const float trail = oldExtent - (origin + length);
        float total = 0;
        int count = 0;
        if (flexLead) {
            total += lead;
            ++count;
        }
        if (flexLength) {
            total += length;
            ++count;
        }
        if (flexTrail) {
            total += trail;
            ++count;
        }
        // When the flexible parts add up to zero there is no proportion to go by, so they share
        // equally: a change of 30 over two parts gives 15 each. This also avoids dividing by zero.
        auto share = [&](float part) { return total != 0 ? delta * part / total : delta / float(count); };
        if (flexLead)
            origin += share(lead);
        if (flexLength)
            length += share(length);
    };
    // A negative width or height is turned into a positive one first, so that the margins are
    // measured from the real edges.
    Rect r = frame.standardized();
    axis(r.origin.x, r.size.width, oldSize.width, newSize.width,
        mask.testFlag(AutoresizingFlexibleLeftMargin), mask.testFlag(AutoresizingFlexibleWidth),
        mask.testFlag(AutoresizingFlexibleRightMargin));
    axis(r.origin.y, r.size.height, oldSize.height, newSize.height,
        mask.testFlag(AutoresizingFlexibleTopMargin), mask.testFlag(AutoresizingFlexibleHeight),
        mask.testFlag(AutoresizingFlexibleBottomMargin));
    return r;
}

// The tree ---------------------------------------------------------------------------------------

void View::addSubview(const std::shared_ptr<View>& view)
{
    TS_ASSERT_MAIN_THREAD();
    insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index)
{
    TS_ASSERT_MAIN_THREAD();
    // Null and the view itself are ignored without a word.
    if (!view || view.get() == this)
        return;
    insertAt(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling)
{
    TS_ASSERT_MAIN_THREAD();
    auto it
        = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    // An unknown sibling puts the view in front; naming the view as its own sibling changes
    // nothing.
    if (it == subviews_.end() || sibling == view.get()) {
        if (it == subviews_.end())
            addSubview(view);
        return;
    }
    std::size_t index = std::size_t(it - subviews_.begin()) + 1;
    // insertAt takes a view already here out of the list before inserting, so an index beyond its
    // old place shifts down by one. With A, B, C, moving A above C starts from 3, becomes 2, and
    // gives B, C, A.
    if (view->superview_ == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (std::size_t(own - subviews_.begin()) < index)
            --index;
    }
    insertSubview(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling)
{
    TS_ASSERT_MAIN_THREAD();
    auto it
        = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    if (it == subviews_.end() || sibling == view.get()) {
        if (it == subviews_.end())
            insertSubview(view, 0);
        return;
    }
    std::size_t index = std::size_t(it - subviews_.begin());
    // The same shift as in insertSubviewAbove: with A, B, C, moving A below C starts from 2,
    // becomes 1, and gives B, A, C. An unknown sibling, handled above, sends the view to the back
    // instead.
    if (view->superview_ == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        if (std::size_t(own - subviews_.begin()) < index)
            --index;
    }
    insertSubview(view, index);
}

// Takes the pointer by value on purpose: bringSubviewToFront and sendSubviewToBack pass an element
// of subviews_ itself, and a reference to it would not survive the erase below.
void View::insertAt(std::shared_ptr<View> view, std::size_t index)
{
    if (view->superview_ == this) {
        // A move within this view: only the order changes, no hooks run.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        // Clamped after the erase because the list is now one shorter: bringing a view to the
        // front of three asks for index 3, and 2 is the end.
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(index), view);
        placeSublayer(index);
        return;
    }
    Window* newWindow = window_;
    const bool windowChanges = view->window_ != newWindow;
    // The "will" hooks run while the view still has its old superview and window, the "did" hooks
    // once both are in place. The window hooks run only if the window really changes, so moving
    // between two parents in one window skips them.
    view->willMoveToSuperview(this);
    if (windowChanges)
        view->notifyWillMoveToWindow(newWindow);
    // Without notification, since the view's own hooks are run here for the move as a whole. Its
    // animations and first responder also survive such a move.
    if (view->superview_)
        view->detachFromSuperview(false);
    // The hooks above may have changed the list, so the index is clamped against its present size.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(index), view);
    view->superview_ = this;
    placeSublayer(index);
    if (windowChanges)
        view->setWindowRecursive(newWindow);
    view->didMoveToSuperview();
    if (windowChanges)
        view->notifyDidMoveToWindow();
    didAddSubview(view.get());
    // Must follow the change of superview: marks made while the view was detached stopped at its
    // own root, and this call carries them to the new ancestors and schedules a pass if there is a
    // window.
    view->setNeedsLayout();
}

void View::placeSublayer(std::size_t index)
{
    // Sublayers that are not views' (added to the layer directly) keep their places: the view's
    // layer goes just below the next subview's, or to the front.
    const auto& layer = subviews_[index]->layer_;
    if (index + 1 < subviews_.size())
        layer_->insertSublayerBelow(layer, subviews_[index + 1]->layer_.get());
    else
        layer_->addSublayer(layer);
}

void View::bringSubviewToFront(const View* view)
{
    TS_ASSERT_MAIN_THREAD();
    auto it
        = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it != subviews_.end())
        insertAt(*it, subviews_.size());
}

void View::sendSubviewToBack(const View* view)
{
    TS_ASSERT_MAIN_THREAD();
    auto it
        = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it != subviews_.end())
        insertAt(*it, 0);
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2)
{
    TS_ASSERT_MAIN_THREAD();
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2)
        return;
    std::swap(subviews_[index1], subviews_[index2]);
    std::vector<std::shared_ptr<Layer>> layers;
    // Our layers first in our order, then any sublayers added to the layer directly.
    for (const auto& v : subviews_)
        layers.push_back(v->layer_);
    // Linear search per sublayer. Layers without a view are added after the views' own, and
    // leaving them out here would drop them from the list given to setSublayers.
    for (const auto& l : layer_->sublayers()) {
        if (std::none_of(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v->layer_ == l; }))
            layers.push_back(l);
    }
    layer_->setSublayers(layers);
}

void View::removeFromSuperview()
{
    TS_ASSERT_MAIN_THREAD();
    if (!superview_)
        return;
    auto self = sharedFrom(this);
    detachFromSuperview(true);
}

// Needs a superview. With notify it is a true removal, with hooks, loss of first responder and end
// of animations; without it, it is the first half of a move made by insertAt. The old parent's
// willRemoveSubview runs in both cases.
void View::detachFromSuperview(bool notify)
{
    View* parent = superview_;
    // The parent's list may hold the last reference, and the members are still used after the
    // erase.
    auto self = sharedFrom(this);
    // Noted now because setWindowRecursive clears window_ before the last hook has to be decided.
    const bool leavesWindow = notify && window_ != nullptr;
    parent->willRemoveSubview(this);
    if (notify) {
        willMoveToSuperview(nullptr);
        if (leavesWindow)
            notifyWillMoveToWindow(nullptr);
    }
    // Done while the view is still in the tree, so that the responder resigns with its superviews
    // and window still reachable. It applies to a first responder anywhere in the subtree,
    // including this view.
    if (EventResponder* first = EventResponder::currentFirstResponder()) {
        if (auto* firstView = dynamic_cast<View*>(first);
            firstView && notify && firstView->isDescendantOfView(this))
            first->resignFirstResponder();
    }
    auto& list = parent->subviews_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    superview_ = nullptr;
    layer_->removeFromSuperlayer();
    if (notify) {
        if (leavesWindow) {
            // Animations end when a view leaves the screen; their completions learn it through
            // finished being false.
            removeAnimationsInSubtree();
            setWindowRecursive(nullptr);
        }
        didMoveToSuperview();
        if (leavesWindow)
            notifyDidMoveToWindow();
    }
}

void View::removeAnimationsInSubtree()
{
    if (layer_->hasAnimations())
        layer_->removeAllAnimations();
    for (const auto& subview : subviews_)
        subview->removeAnimationsInSubtree();
}

void View::setWindowRecursive(Window* window)
{
    // A window is its own window wherever it sits (it names itself when it is made, and no other
    // view can be its own window), which spares a type check on every view of every subtree moved.
    if (static_cast<const View*>(window_) != this)
        window_ = window;
    // Passes on window_, not the argument: a window inside the moved subtree keeps naming itself,
    // and its subviews must get that window rather than the outer one.
    for (const auto& subview : subviews_)
        subview->setWindowRecursive(window_);
}

void View::notifyWillMoveToWindow(Window* window)
{
    willMoveToWindow(window);
    // Iterates over a copy because the hooks may add or remove subviews; the copy also keeps each
    // one alive until its turn.
    const auto subviews = subviews_;
    for (const auto& subview : subviews)
        subview->notifyWillMoveToWindow(window);
}

void View::notifyDidMoveToWindow()
{
    didMoveToWindow();
    const auto subviews = subviews_;
    for (const auto& subview : subviews)
        subview->notifyDidMoveToWindow();
}

// A view counts as its own descendant, which endEditing and the first responder check in
// detachFromSuperview depend on. Null gives false.
bool View::isDescendantOfView(const View* view) const
{
    for (const View* v = this; v; v = v->superview_) {
        if (v == view)
            return true;
    }
    return false;
}

// Searches depth first, this view before its subviews and those from back to front, so the first
// match in that order wins when a tag is used twice.
View* View::viewWithTag(std::int32_t tag)
{
    if (tag_ == tag)
        return this;
    for (const auto& subview : subviews_) {
        if (View* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

// Appearance -------------------------------------------------------------------------------------

float View::alpha() const
{
    return layer_->opacity();
}

void View::setAlpha(float alpha)
{
    TS_ASSERT_MAIN_THREAD();
    setAnimatable(LayerProperty::Opacity, [&] { layer_->setOpacity(alpha); });
}

// True when the view is in a window, neither it nor an ancestor is hidden or fully transparent,
// and its bounds meet the window's. Being covered by another view or clipped by an ancestor is not
// considered.
bool View::isShownOnScreen() const
{
    const Window* shownIn = window();
    if (!shownIn)
        return false;
    for (const View* view = this; view; view = view->superview())
        if (view->isHidden() || view->alpha() <= 0)
            return false;
    return convertRectToView(bounds(), shownIn).intersects(shownIn->bounds());
}

bool View::isHidden() const
{
    return layer_->isHidden();
}
void View::setHidden(bool hidden)
{
    TS_ASSERT_MAIN_THREAD();
    layer_->setHidden(hidden);
}
bool View::clipsToBounds() const
{
    return layer_->masksToBounds();
}
void View::setClipsToBounds(bool clips)
{
    TS_ASSERT_MAIN_THREAD();
    layer_->setMasksToBounds(clips);
}
Color View::backgroundColor() const
{
    return layer_->backgroundColor();
}

void View::setBackgroundColor(const Color& color)
{
    TS_ASSERT_MAIN_THREAD();
    setAnimatable(LayerProperty::BackgroundColor, [&] { layer_->setBackgroundColor(color); });
}

Color View::tintColor() const
{
    // The nearest view with a colour of its own decides, starting with this one; the fixed blue is
    // the answer when no view up to the root has one.
    for (const View* v = this; v; v = v->superview_) {
        if (v->tintColor_)
            return *v->tintColor_;
    }
    return Color::rgb(0, 122.f / 255, 1, 1);
}

void View::setTintColor(std::optional<Color> color)
{
    TS_ASSERT_MAIN_THREAD();
    if (tintColor_ == color)
        return;
    tintColor_ = std::move(color);
    notifyTintChanged();
}

void View::notifyTintChanged()
{
    tintColorDidChange();
    const auto subviews = subviews_;
    for (const auto& subview : subviews) {
        // A subview with its own tint is skipped together with everything below it, since that
        // subtree takes its colour from there and sees no change.
        if (!subview->tintColor_)
            subview->notifyTintChanged();
    }
}

void View::setContentMode(ViewContentMode mode)
{
    TS_ASSERT_MAIN_THREAD();
    contentMode_ = mode;
    layer_->setContentsGravity(gravityFor(mode));
}

float View::contentScaleFactor() const
{
    return layer_->contentsScale();
}

void View::setContentScaleFactor(float scale)
{
    layer_->setContentsScale(scale);
    // The present contents were drawn for the old scale.
    setNeedsDisplay();
}

// Hit testing and conversion ----------------------------------------------------------------------

View* View::hitTest(Point point, const Event* event)
{
    // Any of these takes the whole subtree out of hit testing, not just this view.
    // nonInteractiveAnimations_ is above zero while an animation without the allow-interaction
    // option is attached here.
    if (isHidden() || !userInteractionEnabled_ || alpha() <= 0.01f || nonInteractiveAnimations_ > 0)
        return nullptr;
    // Comes before the subviews are asked, so a part of a subview that sticks out of this view
    // gets no hits unless pointInside is overridden.
    if (!pointInside(point, event))
        return nullptr;
    const auto subviews = subviews_;
    // Backwards, because the last subview is the frontmost and must win where subviews overlap.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        const Point inSubview = toSuperlayer(*(*it)->layer_).inverted().apply(point);
        if (View* hit = (*it)->hitTest(inSubview, event))
            return hit;
    }
    return this;
}

bool View::pointInside(Point point, const Event* /*event*/) const
{
    return bounds().contains(point);
}

AffineTransform View::transformToRoot() const
{
    // Steps are joined in three dimensions and flattened once at the end, so that depth introduced
    // by one layer still counts in the next. The root's own step is left out: the result is in the
    // root's coordinates, and a root view gives the identity.
    Transform3D t;
    for (const View* v = this; v->superview_; v = v->superview_)
        t = t.concat(toSuperlayer(*v->layer_));
    return t.affine();
}

namespace {
const View* rootOf(const View* view)
{
    while (view->superview())
        view = view->superview();
    return view;
}

// The transform from a view's coordinates to the screen's: through its root, then the root
// window's frame when it is a window.
AffineTransform toScreen(const View* view)
{
    AffineTransform t = view->transformToRoot();
    const View* root = rootOf(view);
    // Separate windows share no root, so their frames' origins tie them together on the screen. A
    // root that is not a window adds nothing, and its own coordinates then stand for the screen's.
    if (auto* window = dynamic_cast<const Window*>(root)) {
        const Point origin = window->frame().origin;
        t = t.concat(AffineTransform::makeTranslation(origin.x, origin.y));
    }
    return t;
}
} // namespace

// Goes up to the common root and down again. With untransformed views at (10, 20) and (30, 5) in
// one root, the point (1, 1) of the first is (11, 21) in the root and (-19, 16) in the second.
// Different roots go through the screen; a null view means this view's root.
Point View::convertPointToView(Point point, const View* view) const
{
    const View* target = view ? view : rootOf(this);
    if (rootOf(target) == rootOf(this))
        return target->transformToRoot().inverted().apply(transformToRoot().apply(point));
    return toScreen(target).inverted().apply(toScreen(this).apply(point));
}

Point View::convertPointFromView(Point point, const View* view) const
{
    // Null is resolved here, because convertPointToView would take it as the root of the view it
    // is called on.
    const View* source = view ? view : rootOf(this);
    return source->convertPointToView(point, this);
}

Rect View::convertRectToView(const Rect& rect, const View* view) const
{
    const View* target = view ? view : rootOf(this);
    // The two transforms are joined before the rectangle is mapped, so it goes through one mapping
    // rather than two.
    AffineTransform t;
    if (rootOf(target) == rootOf(this))
        t = transformToRoot().concat(target->transformToRoot().inverted());
    else
        t = toScreen(this).concat(toScreen(target).inverted());
    return t.apply(rect);
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const
{
    const View* source = view ? view : rootOf(this);
    return source->convertRectToView(rect, this);
}

// Layout -------------------------------------------------------------------------------------------

void View::setNeedsLayout()
{
    TS_ASSERT_MAIN_THREAD();
    needsLayout_ = true;
    // Up to the first view already marked: the views above it are marked too, or their pass is
    // under way and reaches it.
    for (View* v = superview_; v && !v->layoutBelow_; v = v->superview_)
        v->layoutBelow_ = true;
    // Without a window the marks simply stay; adding the view to one schedules the pass.
    if (window_)
        scheduleLayoutPass();
}

void View::scheduleLayoutPass()
{
    auto& state = animationState();
    if (state.layoutPassScheduled)
        return;
    state.layoutPassScheduled = true;
    RunLoop::main().post([] {
        // Cleared before the pass runs, so that a view marked during it can schedule another.
        // While the flag is set, further requests join the pass already posted.
        animationState().layoutPassScheduled = false;
        for (const auto& window : Application::shared().windows())
            window->layoutIfNeeded();
    });
}

void View::layoutIfNeeded()
{
    TS_ASSERT_MAIN_THREAD();
    // Start from the topmost ancestor that needs layout, so that its pass (which may move this
    // view) comes first.
    View* top = this;
    // The walk doesn't stop at the first match: each marked ancestor replaces the one below it,
    // leaving the topmost.
    for (View* v = superview_; v; v = v->superview_) {
        if (v->needsLayout_)
            top = v;
    }
    // Layout code may remove the starting view from its parent, so a reference is held until the
    // pass returns.
    auto keep = sharedFrom(top);
    top->layoutBelowIfNeeded();
}

void View::layoutBelowIfNeeded()
{
    if (needsLayout_) {
        // Cleared before layoutSubviews, so that a setNeedsLayout made from inside it is kept for
        // a later pass instead of being wiped.
        needsLayout_ = false;
        const TraceSpan span(TraceKind::Layout);
        // The controller whose root view this is hears about the pass around it.
        auto controller = viewController();
        if (controller)
            controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller)
            controller->viewDidLayoutSubviews();
    }
    // A page's item views hold hundreds of views of which a pass lays out a few: the branches
    // with nothing marked are not walked. A walk under way has cleared the mark already: a pass
    // asked for again from within it (by a view it lays out) walks the subviews again, so that the
    // branches not reached yet are laid out when the call returns.
    if (!layoutBelow_ && walksBelow_ == 0)
        return;
    // Also cleared ahead of the work: a view below that is marked during the walk sets it again.
    // walksBelow_ is a count because walks over the same view can nest.
    layoutBelow_ = false;
    ++walksBelow_;
    const auto subviews = subviews_;
    for (const auto& subview : subviews) {
        // An earlier subview's layout may have moved this one elsewhere; it is then left to its
        // new parent.
        if (subview->superview_ == this)
            subview->layoutBelowIfNeeded();
    }
    --walksBelow_;
}

Size View::sizeThatFits(Size /*size*/) const
{
    // By default the present size fits, so sizeToFit changes nothing unless this is overridden.
    return bounds().size;
}

void View::sizeToFit()
{
    const Size fitted = sizeThatFits(bounds().size);
    Rect f = frame();
    f.size = fitted;
    setFrame(f);
}

// Drawing -----------------------------------------------------------------------------------------

void View::drawRect(GraphicsContext& /*context*/, const Rect& /*rect*/)
{
}

void View::setNeedsDisplay()
{
    TS_ASSERT_MAIN_THREAD();
    layer_->setNeedsDisplay();
}

void View::setNeedsDisplayInRect(const Rect& /*rect*/)
{
    TS_ASSERT_MAIN_THREAD();
    // the whole view is drawn again
    layer_->setNeedsDisplay();
}

std::shared_ptr<Image> View::snapshotImage(float scale, bool modelValues)
{
    // Brings pending layout up to date first, so the picture doesn't show old frames. A scale of
    // zero or less means the main screen's. Model values show where running animations will end,
    // presentation values where they are now.
    layoutIfNeeded();
    if (scale <= 0)
        scale = Screen::mainScreen().scale();
    return LayerRenderer::renderImage(
        *layer_, scale, modelValues ? LayerRenderer::Source::Model : LayerRenderer::Source::Presentation);
}

// Recognizers and the responder chain ------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizerBase>& recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time, so it is taken from its old view first. Adding
    // it again to the same view does nothing and keeps its place.
    if (View* old = recognizer->view()) {
        if (old == this)
            return;
        old->removeGestureRecognizer(recognizer.get());
    }
    gestureRecognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizerBase* recognizer)
{
    TS_ASSERT_MAIN_THREAD();
    auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
        [&](const auto& r) { return r.get() == recognizer; });
    if (it == gestureRecognizers_.end())
        return;
    // The list may hold the last reference, and the recognizer still has to be told that it lost
    // its view.
    auto keep = *it;
    gestureRecognizers_.erase(it);
    keep->setView(nullptr);
}

Responder* View::nextResponder() const
{
    // A view with a live controller passes events to it before the superview. The responder
    // pointer is plain, so the weak viewController_ is what tells whether it may still be used.
    if (viewControllerResponder_ && !viewController_.expired())
        return viewControllerResponder_;
    return superview_;
}

bool View::endEditing(bool force)
{
    EventResponder* first = EventResponder::currentFirstResponder();
    auto* firstView = dynamic_cast<View*>(first);
    // Nothing is being edited below this view, which counts as success. False is returned only
    // when the responder refuses and force is off.
    if (!firstView || !firstView->isDescendantOfView(this))
        return true;
    if (first->resignFirstResponder())
        return true;
    if (force) {
        first->forceResignFirstResponder();
        return true;
    }
    return false;
}

// Animations --------------------------------------------------------------------------------------

void View::changeAnimatable(LayerProperty property, const std::function<void()>& change)
{
    // A view still being made (no owner yet) has never been shown: its first values are set, not
    // animated, even inside an open animation block.
    if (!isAnimating() || weak_from_this().expired()) {
        change();
        return;
    }
    const AnimationContext& context = animationState().stack.back();
    const QString name = layer_->propertyInfo(property)->key();
    const AnimatableValue old = layer_->value(property);
    const bool running = layer_->animationForKey(name) != nullptr;
    // Animations normally start from the model value, the end of any running one. With
    // begin-from-current-state they start from what is on screen: if opacity is fading from 0 to 1
    // and shows 0.4, a change to 0 starts at 0.4 instead of jumping to 1.
    AnimatableValue shown = old;
    if (running && context.options.testFlag(ViewAnimationOptionBeginFromCurrentState))
        shown = layer_->presentationLayer()->value(property);
    change();
    // Read back from the layer, since the change is an opaque function. If the value is the same
    // as before, no animation is made and the block's group doesn't count one.
    const AnimatableValue now = layer_->value(property);
    if (sameValue(old, now))
        return;

    auto animation = BasicAnimation::create(name);
    animation->setFromValue(shown);
    animation->setToValue(now);
    // A turn (the interface rotating) runs through the angles, the short way round, rather than
    // through the matrix elements, which would shrink the view half-way.
    if (property == LayerProperty::Transform && sameTranslation(shown, now)) {
        const auto from = planarRotation(shown);
        auto to = planarRotation(now);
        if (from && to) {
            constexpr float pi = 3.14159265f;
            // Brings the difference within half a turn. From 3.0 to -3.0 the difference is -6, so
            // the target becomes about 3.283 and the view turns 0.283 rather than nearly a full
            // circle.
            while (*to - *from > pi)
                *to -= 2 * pi;
            while (*to - *from < -pi)
                *to += 2 * pi;
            animation = BasicAnimation::create(QStringLiteral("transform.rotation.z"));
            animation->setFromValue(*from);
            animation->setToValue(*to);
        }
    }
    animation->setDuration(context.duration);
    animation->setTimingFunction(context.spring ? *context.spring : timingFor(context.options));
    if (context.delay > 0) {
        animation->setBeginTime(Clock::current()->mediaTime() + context.delay);
        // The layer already holds the final value, so without the backwards fill it would show
        // that during the delay and then jump back to the start.
        animation->setFillMode(FillMode::Backwards);
    }
    if (context.repeatCount > 0)
        animation->setRepeatCount(context.repeatCount);
    if (context.options.testFlag(ViewAnimationOptionRepeat))
        animation->setRepeatCount(INFINITY);
    animation->setAutoreverses(
        context.autoreverses || context.options.testFlag(ViewAnimationOptionAutoreverse));

    const bool blocksInteraction = !context.options.testFlag(ViewAnimationOptionAllowUserInteraction);
    if (blocksInteraction)
        ++nonInteractiveAnimations_;
    std::shared_ptr<CompletionGroup> group = context.group;
    // Raised before the animation is added, so that the count already includes it whenever its
    // stop is reported. The handlers share the group and keep it alive after the block's context
    // is popped.
    ++group->pending;
    // Weak, so that an animation doesn't keep its view alive; the stop handler skips the counter
    // when the view is gone.
    std::weak_ptr<View> weakSelf = sharedFrom(this);
    animation->setStartHandler([group](const std::shared_ptr<Animation>&) {
        // The group's willStart callback runs once, for whichever animation starts first.
        if (!group->started) {
            group->started = true;
            if (group->willStart)
                group->willStart(group->animationID);
        }
    });
    animation->setStopHandler(
        [group, weakSelf, blocksInteraction](const std::shared_ptr<Animation>&, bool finished) {
            // Comes before group->stopped, which may run the completion: that code should find the
            // view taking touches again.
            if (blocksInteraction) {
                if (auto self = weakSelf.lock())
                    --self->nonInteractiveAnimations_;
            }
            group->stopped(finished);
        });
    // Stored under the property's key even when it is a rotation animation, so that the next
    // change finds it with animationForKey.
    layer_->addAnimation(animation, name);
}

namespace {

void runAnimationBlock(double duration, double delay, ViewAnimationOptions options,
    std::optional<TimingFunction> spring, const std::function<void()>& animations,
    std::function<void(bool finished)> completion)
{
    TS_ASSERT_MAIN_THREAD();
    auto& state = animationState();
    AnimationContext context;
    context.duration = duration;
    context.delay = delay;
    context.options = options;
    context.spring = spring;
    // Only duration and curve are inherited; delay, the other options and the completion stay the
    // block's own. A 0.5 second block inside a 0.2 second one thus runs for 0.2 unless it
    // overrides the duration.
    if (!state.stack.empty()) {
        // A nested block takes the enclosing block's duration and curve unless told otherwise.
        const AnimationContext& outer = state.stack.back();
        if (!options.testFlag(ViewAnimationOptionOverrideInheritedDuration))
            context.duration = outer.duration;
        if (!options.testFlag(ViewAnimationOptionOverrideInheritedCurve)) {
            context.options = ViewAnimationOptions::fromInt(
                (options.toInt() & ~(3u << 16)) | (outer.options.toInt() & (3u << 16)));
            // The spring goes with the curve, because changeAnimatable prefers a spring to the
            // curve in the options. An inner spring block without the override therefore takes the
            // outer pacing.
            context.spring = outer.spring;
        }
    }
    context.group = std::make_shared<CompletionGroup>();
    context.group->completion = std::move(completion);
    // Kept apart because the context is moved onto the stack and popped before the group is
    // sealed.
    auto group = context.group;
    state.stack.push_back(std::move(context));
    Transaction::begin();
    if (animations)
        animations();
    // Runs while the context is still on the stack, so that frames set by layout are animated as
    // part of the block.
    if (options.testFlag(ViewAnimationOptionLayoutSubviews)) {
        for (const auto& window : Application::shared().windows())
            window->layoutIfNeeded();
    }
    Transaction::commit();
    state.stack.pop_back();
    // Last, once no more animations can join. A group left without any, because nothing changed or
    // animations are off, gets its completion on a later turn with finished true.
    CompletionGroup::seal(group);
}

} // namespace

void View::animate(double duration, double delay, ViewAnimationOptions options,
    const std::function<void()>& animations, std::function<void(bool finished)> completion)
{
    runAnimationBlock(duration, delay, options, std::nullopt, animations, std::move(completion));
}

void View::animateUsingSpring(double duration, double delay, float dampingRatio, float initialVelocity,
    ViewAnimationOptions options, const std::function<void()>& animations,
    std::function<void(bool finished)> completion)
{
    // The velocity comes in whole changes per second; the spring takes it per duration.
    runAnimationBlock(duration, delay, options,
        TimingFunction::spring(dampingRatio, double(initialVelocity) * duration), animations,
        std::move(completion));
}

void View::setAnimationsEnabled(bool enabled)
{
    TS_ASSERT_MAIN_THREAD();
    animationState().enabled = enabled;
}
bool View::areAnimationsEnabled()
{
    return animationState().enabled;
}

void View::setAnimationSpeed(double factor)
{
    TS_ASSERT_MAIN_THREAD();
    Animation::setSpeedFactor(factor);
}

double View::animationSpeed()
{
    return Animation::speedFactor();
}

void View::performWithoutAnimation(const std::function<void()>& changes)
{
    TS_ASSERT_MAIN_THREAD();
    // A depth, so an inner call that ends leaves the outer one in force. It overrides open blocks
    // through isAnimating, and their completions still run.
    ++animationState().withoutAnimation;
    changes();
    --animationState().withoutAnimation;
}

void View::beginAnimations(const QString& animationID)
{
    TS_ASSERT_MAIN_THREAD();
    auto& state = animationState();
    // Starts from the defaults and, unlike runAnimationBlock, inherits nothing from an enclosing
    // block.
    AnimationContext context;
    context.group = std::make_shared<CompletionGroup>();
    context.group->animationID = animationID;
    state.stack.push_back(std::move(context));
    Transaction::begin();
}

void View::commitAnimations()
{
    TS_ASSERT_MAIN_THREAD();
    auto& state = animationState();
    if (state.stack.empty()) {
        TS_LOG_WARNING("commitAnimations without beginAnimations");
        return;
    }
    Transaction::commit();
    // Taken out before the pop destroys the context; sealing follows the pop, as in
    // runAnimationBlock.
    auto group = state.stack.back().group;
    state.stack.pop_back();
    CompletionGroup::seal(group);
}

namespace {
// Returns the innermost block, or null outside one, which turns the setters below into no-ops. The
// pointer leads into a vector, so it must not be kept while another block may be opened.
AnimationContext* openContext()
{
    auto& stack = animationState().stack;
    return stack.empty() ? nullptr : &stack.back();
}
} // namespace

void View::setAnimationDuration(double duration)
{
    // Read when a property changes, so it affects only the changes made after it in the block. The
    // same goes for the delay, curve and repeat setters.
    if (auto* c = openContext())
        c->duration = duration;
}

void View::setAnimationDelay(double delay)
{
    if (auto* c = openContext())
        c->delay = delay;
}

void View::setAnimationCurve(ViewAnimationCurve curve)
{
    if (auto* c = openContext())
        c->options = ViewAnimationOptions::fromInt(
            (c->options.toInt() & ~(3u << 16)) | (std::uint32_t(curve) << 16));
}

void View::setAnimationBeginsFromCurrentState(bool on)
{
    if (auto* c = openContext()) {
        if (on)
            c->options |= ViewAnimationOptionBeginFromCurrentState;
        else
            c->options.setFlag(ViewAnimationOptionBeginFromCurrentState, false);
    }
}

void View::setAnimationRepeatCount(float count)
{
    if (auto* c = openContext())
        c->repeatCount = count;
}

void View::setAnimationRepeatAutoreverses(bool on)
{
    if (auto* c = openContext())
        c->autoreverses = on;
}

void View::setAnimationWillStartCallback(AnimationWillStart callback)
{
    // Kept in the group rather than the context, because animations start and stop after the
    // context is gone. Being read only then, it also covers changes made earlier in the block. A
    // second call replaces the first callback.
    if (auto* c = openContext())
        c->group->willStart = std::move(callback);
}

void View::setAnimationDidStopCallback(AnimationDidStop callback)
{
    if (auto* c = openContext())
        c->group->didStop = std::move(callback);
}

bool View::isAnimating()
{
    // Only the innermost block's duration counts. At zero, changes are applied directly and add
    // nothing to the group.
    const auto& state = animationState();
    return !state.stack.empty() && state.enabled && state.withoutAnimation == 0
        && state.stack.back().duration > 0;
}

QString View::description() const
{
    const Rect f = frame();
    return QStringLiteral("<%1: %2; frame = (%3 %4; %5 %6)>")
        .arg(className())
        .arg(quintptr(this), 0, 16)
        .arg(geometryNumberText(f.origin.x), geometryNumberText(f.origin.y), geometryNumberText(f.size.width),
            geometryNumberText(f.size.height));
}

} // namespace platform
