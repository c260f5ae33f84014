#pragma once

#include "platform/base/Flags.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/layers/LayerProperty.h"
#include "platform/layers/TimingFunction.h"
#include "platform/ui/EventResponder.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Event;
class GestureRecognizerBase;
class GraphicsContext;
class Layer;
class ViewController;
class ViewLayerDelegate;
class Window;

// Which margins and sizes of a view follow its superview's size changes; the platform's bits.
enum AutoresizingMask : std::uint32_t {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1u << 0,
    AutoresizingFlexibleWidth = 1u << 1,
    AutoresizingFlexibleRightMargin = 1u << 2,
    AutoresizingFlexibleTopMargin = 1u << 3,
    AutoresizingFlexibleHeight = 1u << 4,
    AutoresizingFlexibleBottomMargin = 1u << 5,
};
using AutoresizingMasks = Flags<AutoresizingMask>;
TS_DECLARE_FLAGS_OPERATORS(AutoresizingMask)

// How the drawn contents fill the bounds when the size changes; Redraw draws again instead.
enum class ViewContentMode : std::uint8_t {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Options of block animations; the curve is one of the four values in bits 16 and 17.
enum ViewAnimationOption : std::uint32_t {
    ViewAnimationOptionNone = 0,
    ViewAnimationOptionLayoutSubviews = 1u << 0,
    ViewAnimationOptionAllowUserInteraction = 1u << 1,
    ViewAnimationOptionBeginFromCurrentState = 1u << 2,
    ViewAnimationOptionRepeat = 1u << 3,
    ViewAnimationOptionAutoreverse = 1u << 4,
    ViewAnimationOptionOverrideInheritedDuration = 1u << 5,
    ViewAnimationOptionOverrideInheritedCurve = 1u << 6,
    ViewAnimationOptionCurveEaseInOut = 0u << 16,
    ViewAnimationOptionCurveEaseIn = 1u << 16,
    ViewAnimationOptionCurveEaseOut = 2u << 16,
    ViewAnimationOptionCurveLinear = 3u << 16,
};
using ViewAnimationOptions = Flags<ViewAnimationOption>;

// The platform's accessibility traits, as bits.
enum class AccessibilityTrait : std::uint32_t {
    Button = 1u << 0,
    Link = 1u << 1,
    Image = 1u << 2,
    Selected = 1u << 3,
    StaticText = 1u << 6,
    Header = 1u << 16,
};
using AccessibilityTraits = Flags<AccessibilityTrait>;
TS_DECLARE_FLAGS_OPERATORS(ViewAnimationOption)

enum class ViewAnimationCurve : std::uint8_t { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// A rectangle of the user interface: the base of every view of the system. It is backed by a Layer
// (its geometry and appearance live there; the view is the layer's delegate) and lives in a tree of
// views whose layers form the same tree.
//
// Geometry follows the platform's rules: bounds is the view's own coordinate space, center is the
// bounds' midpoint in the superview's coordinates, transform acts about the center, and frame is
// derived from them (the bounding box of the transformed bounds). Setting the frame with an
// identity transform sets center and bounds size; with another transform the result is what the
// layer makes of it. A change of bounds size autoresizes the subviews (by their masks, if
// autoresizesSubviews) and marks the view for layout.
//
// Layout: setNeedsLayout marks the view; the marked views in windows are laid out on the next turn
// of the run loop and before the screen is rendered; layoutIfNeeded lays out now (from the topmost
// marked ancestor down). layoutSubviews does nothing by default.
//
// Drawing: a view that draws overrides drawRect and calls setNeedsDisplay when its look changes
// (for instance in its constructor); the drawing becomes the layer's contents when the transaction
// commits or before rendering. A bounds size change redraws with ViewContentMode::Redraw.
//
// Animation: see animate(). Views are made with std::make_shared (a subclass's constructor may not
// call shared_from_this) and are used on the main thread only.
class View : public EventResponder {
public:
    static std::shared_ptr<View> create(const Rect& frame = Rect());
    explicit View(const Rect& frame = Rect());
    ~View() override;

    const std::shared_ptr<Layer>& layer() const { return layer_; }

    // Geometry.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    Point center() const;
    virtual void setCenter(Point center);
    AffineTransform transform() const;
    virtual void setTransform(const AffineTransform& transform);

    // Autoresizing of subviews when this view's bounds size changes.
    AutoresizingMasks autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(AutoresizingMasks mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    // The frame a view with `mask` gets when its superview's bounds size goes from oldSize to
    // newSize: every flexible dimension (margins and size) on an axis takes a share of the change
    // in proportion to its current length; when all of them are zero they share it equally.
    static Rect autoresizedFrame(const Rect& frame, AutoresizingMasks mask, Size oldSize, Size newSize);

    // The tree. superview() and window() are kept by the tree.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    Window* window() const { return window_; }
    // In a window, inside its bounds, and neither it nor a view above it hidden or transparent: what
    // someone could see. Animations that draw step by step (spinners, frame sequences) change
    // nothing while it is false, so the window is not composed again for them.
    bool isShownOnScreen() const;
    // Adds at the front; a view already in a tree leaves it first.
    void addSubview(const std::shared_ptr<View>& view);
    // Index clamped to 0…count.
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    // Next to a sibling; at the front (above) or the back (below) when it is not a subview.
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t index1, std::size_t index2);
    void removeFromSuperview();
    // Whether this is view or one of view's descendants.
    bool isDescendantOfView(const View* view) const;
    // The first view of the subtree (this view first, then depth-first in subview order) with the tag.
    View* viewWithTag(std::int32_t tag);
    std::int32_t tag() const { return tag_; }
    void setTag(std::int32_t tag) { tag_ = tag; }
    // What a screen reader says for the view; empty when it has nothing of its own to say.
    const QString& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label) { accessibilityLabel_ = label; }
    // What a screen reader says after the label: the view's current value or a short description.
    const QString& accessibilityValue() const { return accessibilityValue_; }
    void setAccessibilityValue(const QString& value) { accessibilityValue_ = value; }
    // Whether a screen reader stops at the view (off for a plain view; controls and labels say so).
    virtual bool isAccessibilityElement() const { return isAccessibilityElement_; }
    void setIsAccessibilityElement(bool element) { isAccessibilityElement_ = element; }
    // What kind of element the screen reader calls it.
    virtual AccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
    void setAccessibilityTraits(AccessibilityTraits traits) { accessibilityTraits_ = traits; }
    // The text a person reads in the view, for tools that read the screen (the host window's probe):
    // its accessibility label, or for a view that draws text, that text.
    virtual QString shownText() const { return accessibilityLabel_; }

    // Hooks of the tree, called around every change (a moved view sees all of them).
    virtual void willMoveToSuperview(View* /*newSuperview*/) { }
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(Window* /*newWindow*/) { }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(View* /*subview*/) { }
    virtual void willRemoveSubview(View* /*subview*/) { }

    // Appearance.
    float alpha() const;
    void setAlpha(float alpha);
    bool isHidden() const;
    void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    // Clear (the default) draws no background.
    Color backgroundColor() const;
    virtual void setBackgroundColor(const Color& color);
    // The tint: the view's own, else its nearest ancestor's, else the system's blue. Setting it
    // tells the subtree (tintColorDidChange) of views that inherit it.
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    virtual void tintColorDidChange() { }
    ViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(ViewContentMode mode);
    float contentScaleFactor() const;
    void setContentScaleFactor(float scale);

    // Interaction.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
    // Off (the default): the view gets only the first of several touches on it (its recognizers
    // still get them all).
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool on) { multipleTouchEnabled_ = on; }
    // While such a view tracks a touch no other view of the window gets a new one, and it gets
    // none while other views track touches.
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool on) { exclusiveTouch_ = on; }
    // The frontmost view of the subtree that contains the point (in this view's coordinates):
    // null when this view is hidden, takes no interaction, has alpha ≤ 0.01, is being animated
    // without AllowUserInteraction, or pointInside says no; else the first subview, front to back,
    // that hits, else this view. The event may be null (a programmatic hit test).
    virtual View* hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;
    // Asked by a recognizer attached to this view before it begins; a view may refuse gestures
    // (a control refuses those that would take its own tracking). Yes by default.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizerBase& /*recognizer*/) { return true; }

    // Conversion between the coordinates of any two views of one window (or of one tree) through
    // their transforms; a null view stands for the window.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;
    // The transform from this view's bounds coordinates to its root's (the window's).
    AffineTransform transformToRoot() const;

    // Layout.
    virtual void layoutSubviews() { }
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }
    // The size the view would like within `size`; its current bounds size by default.
    virtual Size sizeThatFits(Size size) const;
    // Resizes the bounds to sizeThatFits(current bounds size), keeping the frame's origin.
    void sizeToFit();

    // Drawing.
    // Draws the view's contents in its bounds' coordinates; rect is the part that needs drawing.
    virtual void drawRect(GraphicsContext& context, const Rect& rect);
    // Whether drawRect can draw straight into each picture the view is composed into, every time,
    // instead of into a bitmap of its own (see LayerDelegate::drawsLayerDirectly): for drawing that
    // is cheap to repeat and changes nothing but pixels. No by default; asked when the view displays.
    virtual bool canDrawDirectly() const { return false; }
    // For a view that can draw directly: whether only into the first picture after each change,
    // keeping a bitmap for the pictures after it (see LayerDelegate::drawsLayerDirectlyOnce).
    virtual bool drawsDirectlyOnce() const { return false; }
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);

    // Snapshots: the subtree drawn into an image of the bounds' size at a scale (the screen's when
    // 0), as currently shown (presentation values) unless `modelValues`. Lays out and draws first.
    std::shared_ptr<Image> snapshotImage(float scale = 0, bool modelValues = false);

    // Gesture recognizers, in the order added.
    const std::vector<std::shared_ptr<GestureRecognizerBase>>& gestureRecognizers() const
    {
        return gestureRecognizers_;
    }
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizerBase>& recognizer);
    void removeGestureRecognizer(const GestureRecognizerBase* recognizer);

    // The view controller whose root view this is (held weakly); set by the controller.
    std::shared_ptr<ViewController> viewController() const { return viewController_.lock(); }
    template <typename VC> void setViewController(const std::shared_ptr<VC>& controller)
    {
        viewController_ = controller;
        viewControllerResponder_ = controller.get();
    }
    void clearViewController()
    {
        viewController_.reset();
        viewControllerResponder_ = nullptr;
    }

    // The chain: the view controller when there is one, else the superview; a window's is the
    // application.
    Responder* nextResponder() const override;
    // Asks the first responder in this subtree to resign; with force, whether or not it agrees.
    bool endEditing(bool force);

    // Block animations. Inside `animations`, every change of frame, bounds, center, transform,
    // alpha and background colour of any view (also those made by a layout pass the block forces)
    // becomes a layer animation from the value on screen (BeginFromCurrentState) or the old value
    // to the new one, with the duration, delay and curve given. The model values change at once.
    // The completion runs exactly once: when every animation made in the block has stopped, with
    // finished false when any was removed or replaced first (a view leaving its window removes its
    // animations); on the next turn of the run loop, finished true, when the block animated
    // nothing (also when animations are off or the duration is 0).
    // Views being animated without AllowUserInteraction are skipped by hit testing.
    static void animate(double duration, double delay, ViewAnimationOptions options,
        const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void animate(double duration, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = {})
    {
        animate(duration, 0, {}, animations, std::move(completion));
    }
    // The same with a damped spring for pacing in place of the options' curve: the damping ratio (1
    // critical, above it no overshoot) and the initial velocity in whole changes per second. The
    // spring comes to rest at the new values by the end of the duration.
    static void animateUsingSpring(double duration, double delay, float dampingRatio, float initialVelocity,
        ViewAnimationOptions options, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = {});
    // The global switch: while off, changes inside animation blocks take effect without animating.
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // Slows down (below 1) or speeds up every animation from now on; see Animation::speedFactor.
    static void setAnimationSpeed(double factor);
    static double animationSpeed();
    // Runs changes without animation even inside an animation block.
    static void performWithoutAnimation(const std::function<void()>& changes);

    // The begin/commit form: changes between beginAnimations and commitAnimations animate with
    // the settings made in between; they nest like blocks.
    using AnimationWillStart = std::function<void(const QString& animationID)>;
    using AnimationDidStop = std::function<void(const QString& animationID, bool finished)>;
    static void beginAnimations(const QString& animationID = QString());
    static void commitAnimations();
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(ViewAnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool on);
    static void setAnimationRepeatCount(float count);
    static void setAnimationRepeatAutoreverses(bool on);
    static void setAnimationWillStartCallback(AnimationWillStart callback);
    // Called once the animations have stopped, as the completion of animate() is.
    static void setAnimationDidStopCallback(AnimationDidStop callback);
    // Whether changes made now would animate (inside a block or begin/commit, with animations on).
    static bool isAnimating();

    // Whether animations made without AllowUserInteraction are running on this view.
    bool isInNonInteractiveAnimation() const { return nonInteractiveAnimations_ > 0; }

    QString description() const override;

protected:
    // Runs a change of one animatable layer property (a layer key: "position", "bounds",
    // "transform", "opacity", "backgroundColor"), animating it when an animation block is open.
    void changeAnimatable(LayerProperty property, const std::function<void()>& change);

private:
    // What changeAnimatable does, with the change run in place outside an animation block:
    // geometry and colours are set many times a layout, and this spares each the wrapped call.
    template <typename Change> void setAnimatable(LayerProperty property, const Change& change)
    {
        if (isAnimating())
            changeAnimatable(property, change);
        else
            change();
    }
    // The same for a change of two properties at once (a frame: position and bounds).
    template <typename Change>
    void setAnimatable(LayerProperty outer, LayerProperty inner, const Change& change)
    {
        if (isAnimating())
            changeAnimatable(outer, [&] { changeAnimatable(inner, change); });
        else
            change();
    }

    friend class ViewLayerDelegate;
    friend class Window;
    friend class Application;

    void insertAt(std::shared_ptr<View> view, std::size_t index);
    void placeSublayer(std::size_t index);
    void detachFromSuperview(bool notify);
    void setWindowRecursive(Window* window);
    void notifyWillMoveToWindow(Window* window);
    void notifyDidMoveToWindow();
    void boundsSizeChanged(Size oldSize, Size newSize);
    void layoutBelowIfNeeded();
    void removeAnimationsInSubtree();
    void notifyTintChanged();
    static void scheduleLayoutPass();

    std::shared_ptr<Layer> layer_;
    std::shared_ptr<ViewLayerDelegate> layerDelegate_;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizerBase>> gestureRecognizers_;
    std::weak_ptr<ViewController> viewController_;
    EventResponder* viewControllerResponder_ = nullptr; // valid while viewController_ lives

    AutoresizingMasks autoresizingMask_;
    bool autoresizesSubviews_ = true;
    std::int32_t tag_ = 0;
    QString accessibilityLabel_;
    QString accessibilityValue_;
    bool isAccessibilityElement_ = false;
    AccessibilityTraits accessibilityTraits_;
    bool opaque_ = true;
    ViewContentMode contentMode_ = ViewContentMode::ScaleToFill;
    std::optional<Color> tintColor_;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool needsLayout_ = false;
    // Some view below may be marked for layout: a pass walks only the branches that lead to one.
    // Set up the superview chain by setNeedsLayout; a branch may stay marked after a view moves out.
    bool layoutBelow_ = false;
    // How many walks of this view's subviews are under way.
    int walksBelow_ = 0;
    int nonInteractiveAnimations_ = 0;
};

} // namespace platform
