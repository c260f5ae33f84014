#include "platform/layers/Layer.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/layers/Animation.h"
#include "platform/layers/BasicAnimation.h"
#include "platform/layers/LayerDelegate.h"
#include "platform/layers/LayerRenderer.h"
#include "platform/layers/Transaction.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Layer> Layer::create()
{
    return std::make_shared<Layer>();
}

Layer::Layer()
    : createdInTransaction_(Transaction::currentSerial())
{
}

Layer::~Layer()
{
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
    const bool resized = bounds.size != bounds_.size;
    update(bounds_, bounds, "bounds");
    if (resized && needsDisplayOnBoundsChange_)
        setNeedsDisplay();
}

Transform3D Layer::transformToSuperlayer() const
{
    const float ax = bounds_.origin.x + anchorPoint_.x * bounds_.size.width;
    const float ay = bounds_.origin.y + anchorPoint_.y * bounds_.size.height;
    Transform3D m = Transform3D::makeTranslation(-ax, -ay, 0).concat(transform_);
    m = m.concat(Transform3D::makeTranslation(position_.x, position_.y, zPosition_));
    return m;
}

Transform3D Layer::sublayerTransformAboutAnchor() const
{
    if (sublayerTransform_.isIdentity())
        return {};
    const float ax = bounds_.origin.x + anchorPoint_.x * bounds_.size.width;
    const float ay = bounds_.origin.y + anchorPoint_.y * bounds_.size.height;
    return Transform3D::makeTranslation(-ax, -ay, 0)
        .concat(sublayerTransform_)
        .concat(Transform3D::makeTranslation(ax, ay, 0));
}

Rect Layer::frame() const
{
    const Rect local(0, 0, bounds_.size.width, bounds_.size.height);
    const AffineTransform t = AffineTransform::makeTranslation(
        -anchorPoint_.x * bounds_.size.width, -anchorPoint_.y * bounds_.size.height)
                                  .concat(transform_.affine())
                                  .concat(AffineTransform::makeTranslation(position_.x, position_.y));
    return t.apply(local);
}

void Layer::setFrame(const Rect& frame)
{
    const Rect f = frame.standardized();
    if (transform_.isIdentity()) {
        setPosition(
            { f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height });
        setBounds({ bounds_.origin, f.size });
        return;
    }
    // Under a transform only the position follows; the size stays what the bounds say.
    setPosition({ f.midX() + (anchorPoint_.x - 0.5f) * bounds_.size.width,
        f.midY() + (anchorPoint_.y - 0.5f) * bounds_.size.height });
}

void Layer::setShadowPath(std::optional<Path> path)
{
    update(shadowPath_, std::move(path), "shadowPath");
}

QTransform Layer::transformToRoot() const
{
    QTransform q;
    for (const Layer* l = this; l->superlayer_; l = l->superlayer_) {
        Transform3D m = l->transformToSuperlayer();
        const Transform3D about = l->superlayer_->sublayerTransformAboutAnchor();
        if (!about.isIdentity())
            m = m.concat(about);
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

Point mapThrough(const QTransform& q, Point p)
{
    const double w = q.m13() * p.x + q.m23() * p.y + q.m33();
    if (w <= 1e-9)
        return Rect::null().origin;
    const QPointF r = q.map(p.toQPointF());
    return Point::fromQPointF(r);
}

} // namespace

Point Layer::convertPointToLayer(Point point, const Layer* layer) const
{
    const QTransform toRoot = transformToRoot();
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
    if (!layer)
        layer = rootOf(this);
    return layer->convertPointToLayer(point, this);
}

Rect Layer::convertRectToLayer(const Rect& rect, const Layer* layer) const
{
    const Rect r = rect.standardized();
    const Point corners[4]
        = { { r.minX(), r.minY() }, { r.maxX(), r.minY() }, { r.minX(), r.maxY() }, { r.maxX(), r.maxY() } };
    Rect box = Rect::null();
    for (const Point& c : corners) {
        const Point p = convertPointToLayer(c, layer);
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
    if (hidden_ || opacity_ <= 0)
        return nullptr;
    Transform3D m = transformToSuperlayer();
    if (superlayer_) {
        const Transform3D about = superlayer_->sublayerTransformAboutAnchor();
        if (!about.isIdentity())
            m = m.concat(about);
    }
    bool invertible = false;
    const QTransform inverse = m.toQTransformForPlane().inverted(&invertible);
    if (!invertible)
        return nullptr;
    const Point local = mapThrough(inverse, pointInSuperlayer);
    if (Rect(local, Size()).isNull())
        return nullptr;
    const bool inside = containsPoint(local);
    if (masksToBounds_ && !inside)
        return nullptr;
    for (auto it = sublayers_.rbegin(); it != sublayers_.rend(); ++it) {
        if (Layer* hit = (*it)->hitTest(local))
            return hit;
    }
    return inside ? this : nullptr;
}

// Tree ----------------------------------------------------------------------------------------------

bool Layer::isDescendantOf(const Layer* layer) const
{
    for (const Layer* l = this; l; l = l->superlayer_)
        if (l == layer)
            return true;
    return false;
}

void Layer::insertAt(const std::shared_ptr<Layer>& layer, std::size_t index)
{
    if (!layer || layer.get() == this || isDescendantOf(layer.get()))
        return; // a layer cannot contain itself
    auto keep = layer;
    if (layer->superlayer_ == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        const auto at = std::size_t(it - sublayers_.begin());
        sublayers_.erase(it);
        if (at < index)
            --index;
    } else {
        layer->removeFromSuperlayer();
    }
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + std::ptrdiff_t(index), layer);
    layer->superlayer_ = this;
    changed();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer)
{
    insertAt(layer, sublayers_.size() + (layer && layer->superlayer_ == this ? 1 : 0));
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index)
{
    insertAt(layer, index);
}

void Layer::insertSublayerBelow(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
    insertAt(layer, it == sublayers_.end() ? 0 : std::size_t(it - sublayers_.begin()));
}

void Layer::insertSublayerAbove(const std::shared_ptr<Layer>& layer, const Layer* sibling)
{
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == sibling; });
    insertAt(
        layer, it == sublayers_.end() ? sublayers_.size() + 1 : std::size_t(it - sublayers_.begin()) + 1);
}

void Layer::replaceSublayer(const Layer* old, const std::shared_ptr<Layer>& replacement)
{
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [&](auto& l) { return l.get() == old; });
    if (it == sublayers_.end())
        return;
    const auto index = std::size_t(it - sublayers_.begin());
    (*it)->removeFromSuperlayer();
    insertAt(replacement, index);
}

void Layer::setSublayers(const std::vector<std::shared_ptr<Layer>>& layers)
{
    while (!sublayers_.empty())
        sublayers_.back()->removeFromSuperlayer();
    for (const auto& layer : layers)
        addSublayer(layer);
}

void Layer::removeFromSuperlayer()
{
    Layer* parent = superlayer_;
    if (!parent)
        return;
    auto self = sharedFrom(this); // the parent's reference may be the last one
    auto& siblings = parent->sublayers_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superlayer_ = nullptr;
    parent->changed();
}

// Drawing -------------------------------------------------------------------------------------------

void Layer::setNeedsDisplay()
{
    if (needsDisplay_ || isPresentation())
        return;
    needsDisplay_ = true;
    Transaction::layerNeedsDisplay(sharedFrom(this));
}

void Layer::displayIfNeeded()
{
    if (!needsDisplay_)
        return;
    needsDisplay_ = false;
    display();
}

void Layer::display()
{
    if (auto delegate = delegate_.lock()) {
        if (delegate->displayLayer(*this))
            return;
    }
    const Size size(bounds_.width(), bounds_.height());
    if (size.width <= 0 || size.height <= 0) {
        setContents(nullptr);
        return;
    }
    auto context = GraphicsContext::createImageContext(size, false, contentsScale_);
    if (!context)
        return;
    context->translateCTM(-bounds_.origin.x, -bounds_.origin.y);
    drawInContext(*context);
    setContents(context->makeImage());
}

void Layer::drawInContext(GraphicsContext& context)
{
    if (auto delegate = delegate_.lock())
        delegate->drawLayer(*this, context);
}

// Key-value access ----------------------------------------------------------------------------------

AnimatableValue Layer::valueForKey(const QString& key) const
{
    if (key == u"bounds")
        return bounds_;
    if (key == u"position")
        return position_;
    if (key == u"zPosition")
        return zPosition_;
    if (key == u"anchorPoint")
        return anchorPoint_;
    if (key == u"transform")
        return transform_;
    if (key == u"sublayerTransform")
        return sublayerTransform_;
    if (key == u"opacity")
        return opacity_;
    if (key == u"hidden")
        return hidden_ ? 1.0f : 0.0f;
    if (key == u"masksToBounds")
        return masksToBounds_ ? 1.0f : 0.0f;
    if (key == u"cornerRadius")
        return cornerRadius_;
    if (key == u"borderWidth")
        return borderWidth_;
    if (key == u"borderColor")
        return borderColor_;
    if (key == u"backgroundColor")
        return backgroundColor_;
    if (key == u"shadowColor")
        return shadowColor_;
    if (key == u"shadowOpacity")
        return shadowOpacity_;
    if (key == u"shadowOffset")
        return shadowOffset_;
    if (key == u"shadowRadius")
        return shadowRadius_;
    if (key == u"shadowPath")
        return shadowPath_ ? AnimatableValue(*shadowPath_) : AnimatableValue();
    if (key == u"contents")
        return contents_;
    if (key == u"contentsRect")
        return contentsRect_;
    return {};
}

bool Layer::setValueForKey(const QString& key, const AnimatableValue& v)
{
    const auto* f = std::get_if<float>(&v);
    const auto* p = std::get_if<Point>(&v);
    const auto* r = std::get_if<Rect>(&v);
    const auto* t = std::get_if<Transform3D>(&v);
    const auto* c = std::get_if<Color>(&v);
    if (key == u"bounds" && r)
        setBounds(*r);
    else if (key == u"position" && p)
        setPosition(*p);
    else if (key == u"zPosition" && f)
        setZPosition(*f);
    else if (key == u"anchorPoint" && p)
        setAnchorPoint(*p);
    else if (key == u"transform" && t)
        setTransform(*t);
    else if (key == u"sublayerTransform" && t)
        setSublayerTransform(*t);
    else if (key == u"opacity" && f)
        setOpacity(*f);
    else if (key == u"hidden" && f)
        setHidden(*f != 0);
    else if (key == u"masksToBounds" && f)
        setMasksToBounds(*f != 0);
    else if (key == u"cornerRadius" && f)
        setCornerRadius(*f);
    else if (key == u"borderWidth" && f)
        setBorderWidth(*f);
    else if (key == u"borderColor" && c)
        setBorderColor(*c);
    else if (key == u"backgroundColor" && c)
        setBackgroundColor(*c);
    else if (key == u"shadowColor" && c)
        setShadowColor(*c);
    else if (key == u"shadowOpacity" && f)
        setShadowOpacity(*f);
    else if (key == u"shadowOffset" && std::holds_alternative<Size>(v))
        setShadowOffset(std::get<Size>(v));
    else if (key == u"shadowRadius" && f)
        setShadowRadius(*f);
    else if (key == u"shadowPath" && (std::holds_alternative<Path>(v) || isNone(v)))
        setShadowPath(isNone(v) ? std::nullopt : std::optional<Path>(std::get<Path>(v)));
    else if (key == u"contents" && (std::holds_alternative<std::shared_ptr<Image>>(v) || isNone(v)))
        setContents(isNone(v) ? nullptr : std::get<std::shared_ptr<Image>>(v));
    else if (key == u"contentsRect" && r)
        setContentsRect(*r);
    else
        return false;
    return true;
}

namespace {

// The angle of a transform read as a pure rotation about one axis.
float rotationAbout(const Transform3D& m, QChar axis)
{
    if (axis == u'x')
        return std::atan2(m.m23, m.m33);
    if (axis == u'y')
        return std::atan2(m.m31, m.m33);
    return std::atan2(m.m12, m.m11);
}

Transform3D keepingTranslation(Transform3D t, const Transform3D& from)
{
    t.m41 = from.m41;
    t.m42 = from.m42;
    t.m43 = from.m43;
    return t;
}

} // namespace

AnimatableValue Layer::valueForKeyPath(const QString& keyPath) const
{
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
        if (rest.startsWith(u"rotation.") && rest.size() == 10)
            return rotationAbout(*m, rest.back());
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
    AnimatableValue base = valueForKey(head);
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

bool Layer::isAnimatableKey(const QString& key) const
{
    static const QStringList keys
        = { "bounds", "position", "zPosition", "anchorPoint", "transform", "sublayerTransform", "opacity",
              "cornerRadius", "borderWidth", "borderColor", "backgroundColor", "shadowColor", "shadowOpacity",
              "shadowOffset", "shadowRadius", "shadowPath", "contents", "contentsRect" };
    return keys.contains(key);
}

bool Layer::actionsMayRun() const
{
    // Presentation copies never act; a layer made in the open transaction appears in its final state.
    return !isPresentation() && Transaction::isOpen() && !Transaction::disableActions()
        && createdInTransaction_ != Transaction::currentSerial();
}

void Layer::changed()
{
    if (!isPresentation())
        Transaction::ensure();
}

std::shared_ptr<Animation> Layer::actionForKey(const QString& key)
{
    if (auto delegate = delegate_.lock()) {
        if (auto answer = delegate->actionForKey(*this, key))
            return *answer;
    }
    if (!isAnimatableKey(key))
        return nullptr;
    auto animation = BasicAnimation::create(key);
    animation->setDuration(Transaction::animationDuration());
    animation->setTimingFunction(Transaction::animationTimingFunction());
    return animation;
}

void Layer::runActionForKey(const QString& key, const AnimatableValue& oldValue)
{
    auto action = actionForKey(key);
    if (!action)
        return;
    if (Transaction::animationDuration() <= 0)
        return; // a transaction of duration 0 sets values without animating them
    if (auto* basic = dynamic_cast<BasicAnimation*>(action.get())) {
        if (isNone(basic->fromValue())) {
            // Start from what is on screen: the old value, or the running animation's current value.
            auto copy = std::static_pointer_cast<BasicAnimation>(basic->clone());
            AnimatableValue from = oldValue;
            if (animationForKey(key)) {
                auto presented = presentationLayer();
                from = presented->valueForKey(key);
            }
            copy->setFromValue(from);
            action = copy;
        }
    }
    addAnimation(action, key);
}

// Animations ----------------------------------------------------------------------------------------

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const QString& key)
{
    if (!animation || isPresentation())
        return;
    auto copy = animation->clone();
    if (auto* transition = dynamic_cast<Transition*>(copy.get())) {
        if (!transition->fromImage())
            transition->setFromImage(
                LayerRenderer::renderImage(*this, contentsScale_, LayerRenderer::Source::Presentation));
    }
    QString name = key;
    if (name.isEmpty())
        name = QStringLiteral("animation-%1").arg(++nextAnimationKey_);
    auto self = sharedFrom(this);
    for (auto it = animations_.begin(); it != animations_.end(); ++it) {
        if (it->first == name) {
            auto replaced = it->second;
            animations_.erase(it);
            stopAnimation(replaced, false);
            break;
        }
    }
    animations_.emplace_back(name, copy);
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
    for (auto it = animations_.begin(); it != animations_.end(); ++it) {
        if (it->first == key) {
            auto removed = it->second;
            animations_.erase(it);
            stopAnimation(removed, false);
            return;
        }
    }
}

void Layer::removeAllAnimations()
{
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& [key, animation] : all)
        stopAnimation(animation, false);
}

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
    if (run.committed)
        return;
    run.committed = true;
    const double now = Clock::current()->mediaTime();
    if (animation->beginTime_ == 0)
        animation->beginTime_ = now;
    const std::weak_ptr<Layer> weakSelf = std::static_pointer_cast<Layer>(shared_from_this());
    const std::weak_ptr<Animation> weakAnimation = animation;
    if (animation->beginTime_ <= now) {
        Transaction::queueStart(animation);
    } else {
        run.startTimer = RunLoop::main().addTimer(animation->beginTime_ - now, false, [weakAnimation] {
            auto a = weakAnimation.lock();
            if (!a || a->run_.stopped)
                return;
            a->run_.startTimer = 0;
            Transaction::begin();
            Transaction::queueStart(a);
            Transaction::commit();
        });
    }
    const double end = animation->beginTime_ + animation->activeDuration();
    if (std::isfinite(end)) {
        run.endTimer = RunLoop::main().addTimer(std::max(0.0, end - now), false, [weakSelf, weakAnimation] {
            auto layer = weakSelf.lock();
            auto a = weakAnimation.lock();
            if (!layer || !a || a->run_.stopped)
                return;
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
        animations_.erase(std::remove_if(animations_.begin(), animations_.end(),
                              [&](const auto& entry) { return entry.second == animation; }),
            animations_.end());
    }
    Transaction::queueStop(animation, true);
}

// Presentation --------------------------------------------------------------------------------------

std::shared_ptr<Layer> Layer::makeEmptyCopy() const
{
    return std::make_shared<Layer>();
}

void Layer::copyStateFrom(const Layer& o)
{
    bounds_ = o.bounds_;
    position_ = o.position_;
    zPosition_ = o.zPosition_;
    anchorPoint_ = o.anchorPoint_;
    transform_ = o.transform_;
    sublayerTransform_ = o.sublayerTransform_;
    opacity_ = o.opacity_;
    hidden_ = o.hidden_;
    masksToBounds_ = o.masksToBounds_;
    cornerRadius_ = o.cornerRadius_;
    borderWidth_ = o.borderWidth_;
    borderColor_ = o.borderColor_;
    backgroundColor_ = o.backgroundColor_;
    shadowColor_ = o.shadowColor_;
    shadowOpacity_ = o.shadowOpacity_;
    shadowOffset_ = o.shadowOffset_;
    shadowRadius_ = o.shadowRadius_;
    shadowPath_ = o.shadowPath_;
    contents_ = o.contents_;
    contentsRect_ = o.contentsRect_;
    contentsGravity_ = o.contentsGravity_;
    contentsScale_ = o.contentsScale_;
    doubleSided_ = o.doubleSided_;
    name_ = o.name_;
    delegate_ = o.delegate_;
}

std::shared_ptr<Layer> Layer::presentationLayer() const
{
    return presentationLayerAt(Clock::current()->mediaTime());
}

std::shared_ptr<Layer> Layer::presentationLayerAt(double mediaTime) const
{
    const Layer* model = modelLayer();
    auto copy = model->makeEmptyCopy();
    copy->model_ = model;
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
        .arg(className(), name_, position_.description(), bounds_.description());
}

} // namespace platform
