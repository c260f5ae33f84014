#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/Transform3D.h"
#include "platform/layers/AnimatableValue.h"
#include "platform/layers/LayerProperty.h"
#include "platform/layers/Transition.h"

#include <QtCore/QString>
#include <QtGui/QTransform>

class QPainter;

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class Animation;
class GradientLayer;
class GraphicsContext;
class LayerDelegate;

// How contents fill the bounds when their sizes differ. The edge names follow the layer's
// y-down coordinates (Top is the bounds' minimum y).
enum class ContentsGravity : std::uint8_t {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Resize,
    ResizeAspect,
    ResizeAspectFill,
};

// A rectangle of content in a tree, placed in its superlayer by position, anchor point, zPosition
// and a 4×4 transform (row vectors, m34 for perspective), with its own appearance (background,
// corner radius, border, shadow, an image as contents) and sublayers drawn over it.
//
// Geometry: a point p of the layer's bounds maps into the superlayer as
//   [p − (bounds.origin + anchorPoint × bounds.size), 0] · transform, then + (position, zPosition),
// and then through the superlayer's sublayerTransform, which acts about the superlayer's anchor
// point. An ordinary layer flattens its sublayers into its own plane; a TransformLayer keeps them
// in 3-D so that they meet and hide each other by depth.
//
// Changes: every property setter is an action point. Inside a Transaction (an implicit one opens
// on the first change of a run-loop turn) an animatable property of a layer made in an earlier
// transaction gets an implicit animation from its old value (a layer made while no transaction is
// open belongs to the next one), unless actions are disabled or the
// delegate vetoes it. Layers are used on the main thread only.
//
// The tree holds sublayers strongly; superlayer() is a plain pointer the tree keeps up to date.
class Layer : public Object {
public:
    // What a layer shows, apart from its place in the tree, its delegate and its animations: the
    // model values a presentation copy starts from.
    struct State {
        Rect bounds;
        Point position;
        float zPosition = 0;
        Point anchorPoint { 0.5f, 0.5f };
        Transform3D transform;
        Transform3D sublayerTransform;
        float opacity = 1;
        bool hidden = false;
        bool masksToBounds = false;
        float cornerRadius = 0;
        float borderWidth = 0;
        Color borderColor = Color::rgb(0, 0, 0, 1);
        Color backgroundColor = Color::clear();
        Color shadowColor = Color::rgb(0, 0, 0, 1);
        float shadowOpacity = 0;
        Size shadowOffset { 0, -3 };
        float shadowRadius = 3;
        std::optional<Path> shadowPath;
        std::shared_ptr<Image> contents;
        Rect contentsRect { 0, 0, 1, 1 };
        ContentsGravity contentsGravity = ContentsGravity::Resize;
        float contentsScale = 1;
        bool doubleSided = true;
        QString name;
    };

    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;

    // Geometry.
    const Rect& bounds() const { return state_.bounds; }
    void setBounds(const Rect& bounds);
    Point position() const { return state_.position; }
    void setPosition(Point position) { update(state_.position, position, LayerProperty::Position); }
    float zPosition() const { return state_.zPosition; }
    void setZPosition(float z) { update(state_.zPosition, z, LayerProperty::ZPosition); }
    // In units of the bounds' size; (0.5, 0.5), the centre, by default.
    Point anchorPoint() const { return state_.anchorPoint; }
    void setAnchorPoint(Point anchor) { update(state_.anchorPoint, anchor, LayerProperty::AnchorPoint); }
    const Transform3D& transform() const { return state_.transform; }
    void setTransform(const Transform3D& t) { update(state_.transform, t, LayerProperty::Transform); }
    AffineTransform affineTransform() const { return state_.transform.affine(); }
    void setAffineTransform(const AffineTransform& t) { setTransform(Transform3D::makeAffine(t)); }
    const Transform3D& sublayerTransform() const { return state_.sublayerTransform; }
    void setSublayerTransform(const Transform3D& t)
    {
        update(state_.sublayerTransform, t, LayerProperty::SublayerTransform);
    }
    // The bounding box of the bounds in the superlayer's space; only meaningful for an affine transform.
    Rect frame() const;
    // Sets bounds' size and position so that frame() is the given rect (with the current transform).
    void setFrame(const Rect& frame);

    // Appearance.
    float opacity() const { return state_.opacity; }
    void setOpacity(float opacity) { update(state_.opacity, opacity, LayerProperty::Opacity); }
    bool isHidden() const { return state_.hidden; }
    void setHidden(bool hidden) { update(state_.hidden, hidden, LayerProperty::Hidden); }
    bool masksToBounds() const { return state_.masksToBounds; }
    void setMasksToBounds(bool on) { update(state_.masksToBounds, on, LayerProperty::MasksToBounds); }
    float cornerRadius() const { return state_.cornerRadius; }
    void setCornerRadius(float r) { update(state_.cornerRadius, r, LayerProperty::CornerRadius); }
    float borderWidth() const { return state_.borderWidth; }
    void setBorderWidth(float w) { update(state_.borderWidth, w, LayerProperty::BorderWidth); }
    const Color& borderColor() const { return state_.borderColor; }
    void setBorderColor(const Color& c) { update(state_.borderColor, c, LayerProperty::BorderColor); }
    // Clear (the default) draws no background.
    const Color& backgroundColor() const { return state_.backgroundColor; }
    void setBackgroundColor(const Color& c)
    {
        update(state_.backgroundColor, c, LayerProperty::BackgroundColor);
    }
    const Color& shadowColor() const { return state_.shadowColor; }
    void setShadowColor(const Color& c) { update(state_.shadowColor, c, LayerProperty::ShadowColor); }
    // 0 (the default) draws no shadow.
    float shadowOpacity() const { return state_.shadowOpacity; }
    void setShadowOpacity(float o) { update(state_.shadowOpacity, o, LayerProperty::ShadowOpacity); }
    Size shadowOffset() const { return state_.shadowOffset; }
    void setShadowOffset(Size s) { update(state_.shadowOffset, s, LayerProperty::ShadowOffset); }
    float shadowRadius() const { return state_.shadowRadius; }
    void setShadowRadius(float r) { update(state_.shadowRadius, r, LayerProperty::ShadowRadius); }
    // The shape that casts the shadow; without one, the (rounded) bounds do.
    const std::optional<Path>& shadowPath() const { return state_.shadowPath; }
    void setShadowPath(std::optional<Path> path);

    // Contents: an image drawn in the bounds by the gravity. contentsRect picks the part of the image
    // to show, in units of its size. contentsScale is the image's pixels per point on this layer
    // (the image's own scale is not consulted, so set both when they should agree); display() draws
    // at it.
    const std::shared_ptr<Image>& contents() const { return state_.contents; }
    void setContents(std::shared_ptr<Image> image)
    {
        update(state_.contents, std::move(image), LayerProperty::Contents);
    }
    const Rect& contentsRect() const { return state_.contentsRect; }
    void setContentsRect(const Rect& r) { update(state_.contentsRect, r, LayerProperty::ContentsRect); }
    ContentsGravity contentsGravity() const { return state_.contentsGravity; }
    void setContentsGravity(ContentsGravity g) { state_.contentsGravity = g; }
    float contentsScale() const { return state_.contentsScale; }
    void setContentsScale(float s) { state_.contentsScale = s > 0 ? s : 1; }
    // A single-sided layer is not drawn when its back faces the viewer.
    bool isDoubleSided() const { return state_.doubleSided; }
    void setDoubleSided(bool on) { state_.doubleSided = on; }
    const QString& name() const { return state_.name; }
    void setName(const QString& name)
    {
        state_.name = name;
        changed();
    }

    // The tree.
    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    // Adds at the end (frontmost); a layer already in a tree leaves it first, so re-adding a
    // sublayer moves it to the front.
    void addSublayer(const std::shared_ptr<Layer>& layer);
    // Index clamped to 0…count.
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    // Next to a sibling; at the end (Above) or the start (Below) when it is not a sublayer.
    void insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling);
    void replaceSublayer(const Layer* old, const std::shared_ptr<Layer>& replacement);
    void setSublayers(const std::vector<std::shared_ptr<Layer>>& layers);
    void removeFromSuperlayer();
    // Whether this is layer or one of its ancestors.
    bool isDescendantOf(const Layer* layer) const;

    // The mask: a layer placed in this one's bounds coordinates as a sublayer would be (the sublayer
    // transform aside) whose alpha cuts out what this layer and its sublayers draw. It is not a
    // sublayer, and its animations run as any layer's.
    const std::shared_ptr<Layer>& mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);

    // Drawing. The delegate is held weakly.
    std::weak_ptr<LayerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LayerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Marks the contents stale: display() runs when the transaction commits or before rendering.
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    void displayIfNeeded();
    // Asks the delegate's displayLayer, else draws drawInContext into a new contents image of the
    // bounds' size at contentsScale.
    virtual void display();
    // Draws the contents; by default through the delegate's drawLayer.
    virtual void drawInContext(GraphicsContext& context);
    // Whether the last display left the drawing to be done straight into each composed picture
    // (the delegate asked for it; see LayerDelegate::drawsLayerDirectly) rather than into contents.
    bool drawsDirectly() const { return drawsDirectly_; }
    // Whether such a layer draws straight into one picture only since its last display (see
    // LayerDelegate::drawsLayerDirectlyOnce), and whether it has: then its bitmap is drawn. The
    // compositor notes the picture it drew straight into. Main thread.
    bool drawsDirectlyOnce() const { return drawsDirectlyOnce_; }
    bool hasDrawnDirectly() const { return hasDrawnDirectly_; }
    void noteDrawnDirectly() const { hasDrawnDirectly_ = true; }
    // For such a layer, draws what display() would have put in the contents, into a context whose
    // user space is the bounds' coordinates. Main thread.
    void drawDirectly(GraphicsContext& context) const;
    // For such a layer, the bitmap display() would have made, for a picture that cannot take the
    // drawing straight (under perspective, say): made on first need and kept until the next
    // display. Null when nothing is drawn; off the main thread, only one made already.
    std::shared_ptr<Image> directDrawingBitmap() const;
    bool needsDisplayOnBoundsChange() const { return needsDisplayOnBoundsChange_; }
    void setNeedsDisplayOnBoundsChange(bool on) { needsDisplayOnBoundsChange_ = on; }

    // Typed access to the properties this kind of layer has (see LayerProperty); reading one it
    // does not have gives none, writing one answers false.
    AnimatableValue value(LayerProperty property) const;
    bool setValue(LayerProperty property, const AnimatableValue& value);
    // This kind's row for a property or a key; null when it has none.
    virtual const LayerPropertyInfo* propertyInfo(LayerProperty property) const;
    virtual const LayerPropertyInfo* propertyNamed(QStringView key) const;

    // Key-value access to the properties by name: the setter names without "set" ("opacity",
    // "bounds", "colors"), and the sub-paths "bounds.size", "bounds.origin", "position.x",
    // "position.y", "transform.rotation.x"/".y"/".z" (".rotation" is z), "transform.scale",
    // "transform.scale.x"/".y"/".z" and "transform.translation.x"/".y"/".z" (the same under
    // "sublayerTransform"). A rotation or scale sub-path reads the transform as a pure rotation or
    // scale and writes one, keeping the translation. Unknown keys read as none and are not written.
    AnimatableValue valueForKeyPath(const QString& keyPath) const;
    void setValueForKeyPath(const QString& keyPath, const AnimatableValue& value);
    AnimatableValue valueForKey(const QString& key) const;
    // Answers whether the key is one of this layer's.
    bool setValueForKey(const QString& key, const AnimatableValue& value);

    // The action for a change of `key` (the property name): the delegate's answer when it gives one,
    // else for an animatable key a basic animation from the old value lasting the transaction's
    // duration. Null for none.
    virtual std::shared_ptr<Animation> actionForKey(const QString& key);
    bool isAnimatableKey(const QString& key) const;

    // Animations by key. Adding runs a copy; an animation under the same key is replaced (and stops
    // with finished false). An empty key gets a unique one. Start and stop are reported to the
    // animation's delegate after the transaction commits.
    void addAnimation(const std::shared_ptr<Animation>& animation, const QString& key);
    std::shared_ptr<Animation> animationForKey(const QString& key) const;
    std::vector<QString> animationKeys() const;
    void removeAnimation(const QString& key);
    void removeAllAnimations();
    bool hasAnimations() const { return !animations_.empty(); }

    // A copy of this layer (without sublayers) showing its running animations at the current
    // media time; take each sublayer's own presentation copy for the tree under it.
    std::shared_ptr<Layer> presentationLayer() const;
    std::shared_ptr<Layer> presentationLayerAt(double mediaTime) const;
    // For a presentation copy, the layer it was made from (alive as long as the caller keeps it);
    // for a model layer, itself.
    const Layer* modelLayer() const { return model_ ? model_ : this; }
    bool isPresentation() const { return model_ != nullptr; }

    // A stamp that moves on whenever this layer or one below it changes in a way that may change
    // what the subtree draws, shown or hidden (the changes that move layerDrawingGeneration, and
    // those under hidden layers): a picture of the subtree taken at one stamp is still its picture
    // while the stamp stays. Main thread only.
    std::uint64_t subtreeDrawingStamp() const { return subtreeDrawingStamp_; }
    // A picture of the subtree as the compositor draws it at the picture's scale, taken
    // at the stamp given: while the stamp stays and the picture lives, the compositor may lay the
    // picture down in place of drawing the subtree where it lands one to one on whole pixels. Held
    // weakly, so its owner decides how long it is kept; setting it changes nothing that shows.
    // Main thread only.
    void setStandInPicture(const std::shared_ptr<Image>& picture, std::uint64_t stamp)
    {
        standIn_ = picture;
        standInStamp_ = stamp;
    }
    // The picture while it still shows the subtree, else null.
    std::shared_ptr<Image> standInPicture() const
    {
        return standInStamp_ == subtreeDrawingStamp_ ? standIn_.lock() : nullptr;
    }

    // Draws what this kind of layer shows over its contents and under its sublayers (a gradient, a
    // shape), given a painter, the map from the bounds' coordinates to the target's pixels and the
    // opacity accumulated down the tree. The compositor calls it for every layer it draws,
    // presentation copies included, so a new kind of layer needs no change there.
    virtual void drawOwnContent(QPainter&, const QTransform&, float) const { }

    // The gradient the compositor may lay over its parent's contents in one pass (a page's
    // shade); null for every other kind.
    virtual const GradientLayer* asGradientLayer() const { return nullptr; }
    // Whether the layer keeps its sublayers in 3-D instead of flattening them into its plane.
    virtual bool preserves3D() const { return false; }

    // A running transition's state on a presentation copy.
    struct TransitionState {
        Transition::Type type;
        Transition::Subtype subtype;
        float progress;
        std::shared_ptr<Image> fromImage;
    };
    const std::optional<TransitionState>& transitionState() const { return transitionState_; }
    void setTransitionState(std::optional<TransitionState> state) { transitionState_ = std::move(state); }

    // Coordinates between layers of one tree (null: the root of this layer's tree), through every
    // transform on the way, perspective included; each layer's plane is its z = 0 plane, as the
    // compositor draws it. A point that falls behind the eye maps to the null rect's origin.
    Point convertPointToLayer(Point point, const Layer* layer) const;
    Point convertPointFromLayer(Point point, const Layer* layer) const;
    // The bounding box of the converted corners.
    Rect convertRectToLayer(const Rect& rect, const Layer* layer) const;
    Rect convertRectFromLayer(const Rect& rect, const Layer* layer) const;
    // Whether the point (in bounds coordinates) lies in the bounds.
    virtual bool containsPoint(Point point) const { return state_.bounds.contains(point); }
    // The frontmost visible layer of this subtree containing the point, given in the superlayer's
    // coordinates; hidden layers and their subtrees are skipped, and a masking layer's sublayers are
    // only found inside it. Null when none contains it.
    Layer* hitTest(Point pointInSuperlayer);
    // The projective map from this layer's plane to its tree's root bounds coordinates.
    QTransform transformToRoot() const;

    // The transform from this layer's bounds coordinates into its superlayer's (before the
    // superlayer's sublayerTransform).
    Transform3D transformToSuperlayer() const;
    // The superlayer's sublayer transform about its anchor point; identity without a superlayer.
    Transform3D sublayerTransformAboutAnchor() const;

    QString description() const override;

protected:
    // A new layer of the same class; subclasses override it (and copyStateFrom) for presentation copies.
    virtual std::shared_ptr<Layer> makeEmptyCopy() const;
    virtual void copyStateFrom(const Layer& other);

    // Sets a property field, running the action for the property as the setters do.
    template <typename T> void update(T& field, T value, LayerProperty property)
    {
        // The same value again changes nothing that shows: pictures taken of the subtree stay.
        bool same = false;
        if constexpr (std::equality_comparable<T>)
            same = field == value;
        if (!actionsMayRun()) {
            if (same)
                return;
            field = std::move(value);
            changed();
            return;
        }
        AnimatableValue old = this->value(property);
        field = std::move(value);
        if (!same)
            changed();
        runAction(property, old);
    }

private:
    friend class Transaction;

    bool actionsMayRun() const;
    void changed();
    // Stamps this layer and those above it, and moves the drawing count on when the change shows.
    void drawingChanged() const;
    // What the delegate draws, as a bitmap of the bounds at contentsScale; null when it drew nothing.
    std::shared_ptr<Image> drawnBitmap();
    void runAction(LayerProperty property, const AnimatableValue& oldValue);
    void insertAt(const std::shared_ptr<Layer>& layer, std::size_t index);
    void scheduleTimers(const std::shared_ptr<Animation>& animation);
    void animationEnded(const std::shared_ptr<Animation>& animation);
    void stopAnimation(const std::shared_ptr<Animation>& animation, bool finished);

    State state_;

    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::shared_ptr<Layer> mask_;
    std::weak_ptr<LayerDelegate> delegate_;
    bool needsDisplay_ = false;
    bool needsDisplayOnBoundsChange_ = false;
    bool drawsDirectly_ = false;
    bool drawsDirectlyOnce_ = false;
    mutable bool hasDrawnDirectly_ = false;
    mutable bool directBitmapMade_ = false;
    mutable std::shared_ptr<Image> directBitmap_;
    mutable std::uint64_t subtreeDrawingStamp_ = 0;
    std::weak_ptr<Image> standIn_;
    std::uint64_t standInStamp_ = 0;

    std::vector<std::pair<QString, std::shared_ptr<Animation>>> animations_;
    std::uint64_t createdInTransaction_ = 0;
    std::uint64_t nextAnimationKey_ = 0;

    const Layer* model_ = nullptr; // set on presentation copies
    std::shared_ptr<const Layer> modelKeepAlive_;
    std::optional<TransitionState> transitionState_;
};

} // namespace platform
