#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/Transform3D.h"
#include "platform/layers/AnimatableValue.h"
#include "platform/layers/Transition.h"

#include <QtCore/QString>
#include <QtGui/QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class Animation;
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
    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;

    // Geometry.
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point position() const { return position_; }
    void setPosition(Point position) { update(position_, position, "position"); }
    float zPosition() const { return zPosition_; }
    void setZPosition(float z) { update(zPosition_, z, "zPosition"); }
    // In units of the bounds' size; (0.5, 0.5), the centre, by default.
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point anchor) { update(anchorPoint_, anchor, "anchorPoint"); }
    const Transform3D& transform() const { return transform_; }
    void setTransform(const Transform3D& t) { update(transform_, t, "transform"); }
    AffineTransform affineTransform() const { return transform_.affine(); }
    void setAffineTransform(const AffineTransform& t) { setTransform(Transform3D::makeAffine(t)); }
    const Transform3D& sublayerTransform() const { return sublayerTransform_; }
    void setSublayerTransform(const Transform3D& t) { update(sublayerTransform_, t, "sublayerTransform"); }
    // The bounding box of the bounds in the superlayer's space; only meaningful for an affine transform.
    Rect frame() const;
    // Sets bounds' size and position so that frame() is the given rect (with the current transform).
    void setFrame(const Rect& frame);

    // Appearance.
    float opacity() const { return opacity_; }
    void setOpacity(float opacity) { update(opacity_, opacity, "opacity"); }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { update(hidden_, hidden, "hidden"); }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool on) { update(masksToBounds_, on, "masksToBounds"); }
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float r) { update(cornerRadius_, r, "cornerRadius"); }
    float borderWidth() const { return borderWidth_; }
    void setBorderWidth(float w) { update(borderWidth_, w, "borderWidth"); }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& c) { update(borderColor_, c, "borderColor"); }
    // Clear (the default) draws no background.
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { update(backgroundColor_, c, "backgroundColor"); }
    const Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& c) { update(shadowColor_, c, "shadowColor"); }
    // 0 (the default) draws no shadow.
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float o) { update(shadowOpacity_, o, "shadowOpacity"); }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { update(shadowOffset_, s, "shadowOffset"); }
    float shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(float r) { update(shadowRadius_, r, "shadowRadius"); }
    // The shape that casts the shadow; without one, the (rounded) bounds do.
    const std::optional<Path>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<Path> path);

    // Contents: an image drawn in the bounds by the gravity. contentsRect picks the part of the image
    // to show, in units of its size. contentsScale is the image's pixels per point on this layer
    // (the image's own scale is not consulted, so set both when they should agree); display() draws
    // at it.
    const std::shared_ptr<Image>& contents() const { return contents_; }
    void setContents(std::shared_ptr<Image> image) { update(contents_, std::move(image), "contents"); }
    const Rect& contentsRect() const { return contentsRect_; }
    void setContentsRect(const Rect& r) { update(contentsRect_, r, "contentsRect"); }
    ContentsGravity contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentsGravity g) { contentsGravity_ = g; }
    float contentsScale() const { return contentsScale_; }
    void setContentsScale(float s) { contentsScale_ = s > 0 ? s : 1; }
    // A single-sided layer is not drawn when its back faces the viewer.
    bool isDoubleSided() const { return doubleSided_; }
    void setDoubleSided(bool on) { doubleSided_ = on; }
    const QString& name() const { return name_; }
    void setName(const QString& name)
    {
        name_ = name;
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
    bool needsDisplayOnBoundsChange() const { return needsDisplayOnBoundsChange_; }
    void setNeedsDisplayOnBoundsChange(bool on) { needsDisplayOnBoundsChange_ = on; }

    // Key-value access to the properties by name: the setter names without "set" ("opacity",
    // "bounds", "colors"), and the sub-paths "bounds.size", "bounds.origin", "position.x",
    // "position.y", "transform.rotation.x"/".y"/".z" (".rotation" is z), "transform.scale",
    // "transform.scale.x"/".y"/".z" and "transform.translation.x"/".y"/".z" (the same under
    // "sublayerTransform"). A rotation or scale sub-path reads the transform as a pure rotation or
    // scale and writes one, keeping the translation. Unknown keys read as none and are not written.
    AnimatableValue valueForKeyPath(const QString& keyPath) const;
    void setValueForKeyPath(const QString& keyPath, const AnimatableValue& value);
    virtual AnimatableValue valueForKey(const QString& key) const;
    // Answers whether the key is one of this layer's.
    virtual bool setValueForKey(const QString& key, const AnimatableValue& value);

    // The action for a change of `key` (the property name): the delegate's answer when it gives one,
    // else for an animatable key a basic animation from the old value lasting the transaction's
    // duration. Null for none.
    virtual std::shared_ptr<Animation> actionForKey(const QString& key);
    virtual bool isAnimatableKey(const QString& key) const;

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
    virtual bool containsPoint(Point point) const { return bounds_.contains(point); }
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

    // Sets a property field, running the action for `key` as the setters do.
    template <typename T> void update(T& field, T value, const char* key)
    {
        if (!actionsMayRun()) {
            field = std::move(value);
            changed();
            return;
        }
        const QString name = QString::fromLatin1(key);
        AnimatableValue old = valueForKey(name);
        field = std::move(value);
        changed();
        runActionForKey(name, old);
    }

private:
    friend class Transaction;

    bool actionsMayRun() const;
    void changed();
    void runActionForKey(const QString& key, const AnimatableValue& oldValue);
    void insertAt(const std::shared_ptr<Layer>& layer, std::size_t index);
    void scheduleTimers(const std::shared_ptr<Animation>& animation);
    void animationEnded(const std::shared_ptr<Animation>& animation);
    void stopAnimation(const std::shared_ptr<Animation>& animation, bool finished);

    Rect bounds_;
    Point position_;
    float zPosition_ = 0;
    Point anchorPoint_ { 0.5f, 0.5f };
    Transform3D transform_;
    Transform3D sublayerTransform_;
    float opacity_ = 1;
    bool hidden_ = false;
    bool masksToBounds_ = false;
    float cornerRadius_ = 0;
    float borderWidth_ = 0;
    Color borderColor_ = Color::rgb(0, 0, 0, 1);
    Color backgroundColor_ = Color::clear();
    Color shadowColor_ = Color::rgb(0, 0, 0, 1);
    float shadowOpacity_ = 0;
    Size shadowOffset_ { 0, -3 };
    float shadowRadius_ = 3;
    std::optional<Path> shadowPath_;
    std::shared_ptr<Image> contents_;
    Rect contentsRect_ { 0, 0, 1, 1 };
    ContentsGravity contentsGravity_ = ContentsGravity::Resize;
    float contentsScale_ = 1;
    bool doubleSided_ = true;
    QString name_;

    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::weak_ptr<LayerDelegate> delegate_;
    bool needsDisplay_ = false;
    bool needsDisplayOnBoundsChange_ = false;

    std::vector<std::pair<QString, std::shared_ptr<Animation>>> animations_;
    std::uint64_t createdInTransaction_ = 0;
    std::uint64_t nextAnimationKey_ = 0;

    const Layer* model_ = nullptr; // set on presentation copies
    std::shared_ptr<const Layer> modelKeepAlive_;
    std::optional<TransitionState> transitionState_;
};

} // namespace platform
