#include "platform/layers/LayerRenderer.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageFilters.h"
#include "platform/graphics/TextPiece.h"
#include "platform/graphics/TextSink.h"
#include "platform/layers/GradientLayer.h"
#include "platform/layers/KeptByPicture.h"
#include "platform/layers/Layer.h"
#include "platform/layers/PlaneRasterizer.h"
#include "platform/layers/ScaledImageCache.h"
#include "platform/layers/Transaction.h"
#include "platform/layers/TransformLayer.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iterator>
#include <optional>
#include <typeinfo>
#include <vector>

namespace platform {

namespace {

QPainterPath roundedBounds(const Rect& bounds, float radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(bounds.toQRectF(), radius, radius);
    else
        path.addRect(bounds.toQRectF());
    return path;
}

// Whether the plane is drawable (every corner in front of the eye) and which way it faces.
struct Facing {
    bool drawable = true;
    bool front = true;
};

Facing facingOf(const Rect& bounds, const QTransform& q)
{
    const QPointF corners[3] = { { bounds.minX(), bounds.minY() }, { bounds.maxX(), bounds.minY() },
        { bounds.minX(), bounds.maxY() } };
    QPointF mapped[3];
    for (int i = 0; i < 3; ++i) {
        const double x = corners[i].x(), y = corners[i].y();
        const double w = q.m13() * x + q.m23() * y + q.m33();
        if (w <= 1e-6)
            return { false, false };
        mapped[i] = { (q.m11() * x + q.m21() * y + q.m31()) / w, (q.m12() * x + q.m22() * y + q.m32()) / w };
    }
    const double cross = (mapped[1].x() - mapped[0].x()) * (mapped[2].y() - mapped[0].y())
        - (mapped[1].y() - mapped[0].y()) * (mapped[2].x() - mapped[0].x());
    return { true, cross >= 0 };
}

// Whether every pixel of the image is opaque. A page's picture is drawn frame after frame, so the
// answer is remembered by the image's cache key (which changes whenever the pixels do).
bool isOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;
    // Room for many pages' worth of bitmaps (a dozen each: labels, icons), so that the pictures in
    // play are not scanned again each time the table fills.
    static KeptByPicture<bool> known(4096);
    return known.get(image, [&image] {
        bool opaque = true;
        // The sizes are asked once: each call goes into the library, so the loop cannot hoist them.
        const int width = image.width(), height = image.height();
        for (int y = 0; y < height && opaque; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            QRgb alphas = 0xffffffffu;
            for (int x = 0; x < width; ++x)
                alphas &= row[x];
            opaque = qAlpha(alphas) == 255;
        }
        return opaque;
    });
}

// Exactly a Layer, not one of the kinds that draw content of their own.
bool isPlainLayer(const Layer& layer)
{
    return typeid(layer) == typeid(Layer);
}

QTransform planeTransform(const Transform3D& m)
{
    return m.toQTransformForPlane();
}

class Renderer {
public:
    Renderer(QPainter& painter, LayerRenderer::Source source, QImage* target = nullptr, bool forScreen = true)
        : p_(painter)
        , source_(source)
        , target_(target)
        , forScreen_(forScreen)
        , time_(Clock::current()->mediaTime())
    {
    }

    void drawRoot(const Layer& layer, const QTransform& q)
    {
        if (layer.preserves3D()) {
            auto state = stateOf(layer);
            if (!state->isHidden())
                draw3D(layer, *state, Transform3D(), q, state->opacity());
            return;
        }
        drawPlanar(layer, nullptr, q, 1, false);
    }

private:
    // The most rows a picture drawn by the painter draws the frame's rows ahead of the rest for.
    static constexpr int kRowsDrawnAhead = 256;

    // Draws the rasterizer's rows gathered so far: the painter draws next, over them.
    QPainter& painter()
    {
        pass_.draw();
        return p_;
    }

    std::shared_ptr<const Layer> stateOf(const Layer& layer)
    {
        if (source_ == LayerRenderer::Source::Presentation && layer.hasAnimations())
            return layer.presentationLayerAt(time_);
        // Without animations the model is what is shown; no copy needed, and no count of owners
        // either: the tree being drawn holds its layers until the frame is drawn.
        return std::shared_ptr<const Layer>(std::shared_ptr<const Layer>(), &layer);
    }

    // Draws a planar layer and its flattened subtree; q maps its bounds coordinates to pixels.
    void drawPlanar(const Layer& model, std::shared_ptr<const Layer> state, const QTransform& q,
        float parentOpacity, bool cull)
    {
        if (!state)
            state = stateOf(model);
        const Layer* s = state ? state.get() : &model;
        if (s->isHidden())
            return;
        const float opacity = parentOpacity * s->opacity();
        if (opacity <= 0)
            return;
        const Rect bounds = s->bounds();
        if (cull || !s->isDoubleSided()) {
            const Facing facing = facingOf(bounds, q);
            if (!facing.drawable || (!s->isDoubleSided() && !facing.front))
                return;
        }
        if (const auto& transition = s->transitionState()) {
            drawTransition(model, *s, *transition, q, opacity);
            return;
        }
        if (model.mask()) {
            drawMasked(model, *s, *model.mask(), q, opacity);
            return;
        }
        if (drawStandIn(model, *s, q, opacity))
            return;
        drawSelf(model, *s, q, opacity);
    }

    // A still subtree with a picture of itself (a page at rest, pictured for turning it) is that
    // picture laid over the frame, where it lands one to one on whole pixels and nothing in the
    // subtree changed since it was taken: the same pixels as drawing every layer of it again.
    bool drawStandIn(const Layer& model, const Layer& s, const QTransform& q, float opacity)
    {
        if (!target_ || clipDepth_ != 0 || opacity < 1 || s.opacity() < 1 || q.type() > QTransform::TxScale
            || p_.compositionMode() != QPainter::CompositionMode_SourceOver || !RunLoop::isMainThreadOrNone())
            return false;
        const auto picture = model.standInPicture();
        // A shadow falls outside the bounds, where the picture has no pixels; translucent pixels laid
        // over what is below would round differently from drawing the layers over it.
        if (!picture || (s.shadowOpacity() > 0 && s.shadowColor().alpha() > 0)
            || !isOpaque(picture->bitmap()))
            return false;
        const float scale = picture->scale();
        const Rect bounds = s.bounds().standardized();
        const QImage& pixels = picture->bitmap();
        const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
        if (!near(q.m11(), scale) || !near(q.m22(), scale)
            || pixels.width() != int(std::ceil(bounds.size.width * scale - 0.001f))
            || pixels.height() != int(std::ceil(bounds.size.height * scale - 0.001f)))
            return false;
        const QPointF at = q.map(QPointF(bounds.origin.x, bounds.origin.y));
        if (!near(at.x(), std::round(at.x())) || !near(at.y(), std::round(at.y())) || animatesBelow(model))
            return false;
        return blendImage(
            *target_, fastClip_, pixels, QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), &pass_);
    }

    // Whether an animation runs in the subtree: its look then follows the clock, which no stamp shows.
    static bool animatesBelow(const Layer& layer)
    {
        return layer.hasAnimations() || (layer.mask() && animatesBelow(*layer.mask()))
            || std::any_of(layer.sublayers().begin(), layer.sublayers().end(),
                [](const auto& sub) { return animatesBelow(*sub); });
    }

    // A masked layer is drawn apart into the pixels it covers, cut by the mask's alpha drawn the
    // same way, and the result laid over the target.
    void drawMasked(const Layer& model, const Layer& s, const Layer& mask, const QTransform& q, float opacity)
    {
        // In the target's own coordinates, which a device of several pixels a unit (a picture made
        // for a denser screen) scales on the way to its pixels: the pictures drawn apart take the
        // same density, so nothing is drawn coarser than the rest.
        const QPaintDevice* device = p_.device();
        const qreal density = device ? device->devicePixelRatioF() : 1;
        QRect area = q.mapRect(s.bounds().toQRectF()).toAlignedRect();
        if (device)
            area = area.intersected(QRect(
                0, 0, int(std::ceil(device->width() / density)), int(std::ceil(device->height() / density))));
        if (area.isEmpty())
            return;
        const QTransform shifted = q * QTransform::fromTranslate(-area.left(), -area.top());
        const auto apart = [&] {
            QImage image(area.size() * density, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(density);
            image.fill(Qt::transparent);
            return image;
        };
        QImage drawn = apart();
        {
            QPainter painter(&drawn);
            painter.setRenderHints(p_.renderHints());
            Renderer(painter, source_).drawSelf(model, s, shifted, opacity);
        }
        QImage cut = apart();
        {
            QPainter painter(&cut);
            painter.setRenderHints(p_.renderHints());
            Renderer renderer(painter, source_);
            const auto maskState = renderer.stateOf(mask);
            if (!maskState->isHidden()) {
                const Transform3D m = maskState->transformToSuperlayer();
                renderer.drawPlanar(mask, maskState, planeTransform(m) * shifted, 1, !m.isAffine());
            }
        }
        {
            QPainter painter(&drawn);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawImage(0, 0, cut);
        }
        p_.save();
        p_.setTransform(QTransform());
        p_.setOpacity(1);
        painter().drawImage(area.topLeft(), drawn);
        p_.restore();
    }

    void drawSelf(const Layer& model, const Layer& s, const QTransform& q, float opacity)
    {
        const Rect bounds = s.bounds();
        // The outline as a path is made only for what needs one (a shadow, rounded corners, a mask):
        // most layers of a frame need none.
        if (s.shadowOpacity() > 0 && s.shadowColor().alpha() > 0)
            drawShadow(s, roundedBounds(bounds, s.cornerRadius()), q, opacity);
        p_.setTransform(q);
        p_.setOpacity(1);
        const std::size_t prefilledBefore = prefilled_.size();
        if (s.backgroundColor().alpha() > 0
            && std::find(prefilled_.begin(), prefilled_.end(), &model) == prefilled_.end()) {
            // Opaque sublayers paint some of the background's pixels anyway: those are not filled.
            // Those of the same colour (a card's labels) are filled with it instead, in one pass.
            const std::vector<const Layer*> sameColour = sublayersOfItsColour(model, s, q, opacity);
            const std::vector<PlaneQuad> covers = opaqueSublayerCovers(model, s, q, opacity, sameColour);
            QColor c = s.backgroundColor().toQColor();
            c.setAlphaF(c.alphaF() * opacity);
            const std::optional<QRect> whole
                = s.cornerRadius() > 0 ? std::nullopt : wholePixelsFilled(bounds, q, c);
            const std::optional<std::vector<FillPiece>> showing = covers.empty()
                ? std::optional<std::vector<FillPiece>>()
                : piecesShowing(backgroundPixels(s, q, whole), covers);
            if (!showing || !showing->empty()) {
                bool filled = false;
                if (whole && showing) {
                    filled = true;
                    for (const FillPiece& piece : *showing)
                        filled = filled
                            && (piece.walksCovers ? fillRect(*target_, piece.pixels, c.rgba(), covers, &pass_)
                                                  : fillRect(*target_, piece.pixels, c.rgba(), &pass_));
                } else if (whole) {
                    filled = fillRect(*target_, *whole, c.rgba(), &pass_);
                }
                if (s.cornerRadius() > 0)
                    painter().fillPath(roundedBounds(bounds, s.cornerRadius()), c);
                else if (filled)
                    prefilled_.insert(prefilled_.end(), sameColour.begin(), sameColour.end());
                else if (!blendTranslucent(bounds, q, c))
                    painter().fillRect(bounds.toQRectF(), c);
            }
        }
        const Layer* fused = nullptr;
        if (s.contents()) {
            const GradientLayer* shade = fusableShade(model, s);
            if (drawContents(s, *s.contents(), q, opacity, shade))
                fused = shade;
        } else if (model.drawsDirectly()) {
            drawDirectly(model, s, q, opacity);
        }
        // Only kinds of layers that show something of their own draw with the painter here; a
        // plain layer or a transform layer draws nothing, and leaves the frame's rows gathered.
        if (typeid(s) == typeid(Layer) || typeid(s) == typeid(TransformLayer))
            s.drawOwnContent(p_, q, opacity);
        else
            s.drawOwnContent(painter(), q, opacity);
        if (!fused)
            drawSublayers(model, s, q, opacity);
        prefilled_.resize(prefilledBefore);
        if (s.borderWidth() > 0 && s.borderColor().alpha() > 0) {
            p_.setTransform(q);
            QColor c = s.borderColor().toQColor();
            c.setAlphaF(c.alphaF() * opacity);
            const float w = s.borderWidth();
            const Rect inner = bounds.insetBy(w / 2, w / 2);
            if (!inner.isNull()) {
                QPen pen(c, w);
                pen.setJoinStyle(Qt::MiterJoin);
                p_.setPen(pen);
                p_.setBrush(Qt::NoBrush);
                painter().drawPath(roundedBounds(inner, std::max(0.0f, s.cornerRadius() - w / 2)));
                p_.setPen(Qt::NoPen);
            }
        }
    }

    // Whether rectangles stay rectangles along the pixel grid: a scale, or a scale turned by an exact
    // quarter (a landscape screen, whose root view is turned).
    static bool keepsRectsOnGrid(const QTransform& q)
    {
        return q.type() <= QTransform::TxScale
            || (q.type() == QTransform::TxRotate && q.m11() == 0 && q.m22() == 0);
    }

    // The target pixels of an opaque fill that can be drawn straight into the target, the same
    // pixels the painter fills (a page's worth of them on several cores); none when the painter
    // must fill it. An empty rect when it fills no pixel.
    std::optional<QRect> wholePixelsFilled(const Rect& bounds, const QTransform& q, const QColor& c) const
    {
        if (c.alpha() != 255)
            return std::nullopt;
        return wholePixelsOf(bounds, q);
    }

    // A translucent background on whole pixels (a hairline over a picture) laid over the frame's
    // rows as the painter lays it, instead of the painter drawing it between them: the rows
    // gathered so far need not be drawn first. False when the painter must draw it.
    bool blendTranslucent(const Rect& bounds, const QTransform& q, const QColor& c)
    {
        if (c.alpha() >= 255)
            return false;
        const std::optional<QRect> pixels = wholePixelsOf(bounds, q);
        // The painter's own premultiplied colour, which it works out at sixteen bits a component.
        return pixels && blendColour(*target_, *pixels, c.rgba64().premultiplied().toArgb32(), &pass_);
    }

    // The target pixels a fill of `bounds` paints when the fast path can fill them (see
    // wholePixelsFilled), whatever its colour.
    std::optional<QRect> wholePixelsOf(const Rect& bounds, const QTransform& q) const
    {
        if (!target_ || clipDepth_ != 0 || !keepsRectsOnGrid(q)
            || p_.compositionMode() != QPainter::CompositionMode_SourceOver)
            return std::nullopt;
        const QRectF r = q.mapRect(bounds.toQRectF());
        // Far outside any frame, pixel numbers would not fit: the painter clips those.
        const auto inRange = [](double v) { return std::fabs(v) < (1 << 28); };
        if (!inRange(r.left()) || !inRange(r.top()) || !inRange(r.right()) || !inRange(r.bottom()))
            return std::nullopt;
        const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
        const bool onPixels = whole(r.left()) && whole(r.top()) && whole(r.right()) && whole(r.bottom());
        // Edges between pixels (a card a third of a page wide) are filled as the painter fills them
        // without antialiasing under a scale: each edge rounded to the nearest pixel boundary.
        if (!onPixels && q.type() > QTransform::TxScale)
            return std::nullopt;
        const auto edge = [onPixels](double v) { return onPixels ? int(std::lround(v)) : qRound(v); };
        const QRect pixels(
            QPoint(edge(r.left()), edge(r.top())), QPoint(edge(r.right()) - 1, edge(r.bottom()) - 1));
        if (pixels.isEmpty())
            return QRect();
        return pixels.intersected(fastClip_);
    }

    // The sublayers whose own background is this opaque layer's colour and that nothing drawn
    // between the two fills reaches: this layer's fill can paint their pixels too, sparing a pass
    // of their own (a card under its labels). Only for a layer that draws nothing itself over its
    // background, only for sublayers plainly inside it, before any sibling that may paint where
    // they lie.
    std::vector<const Layer*> sublayersOfItsColour(
        const Layer& model, const Layer& s, const QTransform& q, float opacity)
    {
        std::vector<const Layer*> found;
        const QRgb colour = s.backgroundColor().toQColor().rgba();
        if (!target_ || clipDepth_ != 0 || opacity < 1 || qAlpha(colour) != 255 || s.cornerRadius() > 0
            || q.type() > QTransform::TxScale || q.m11() <= 0 || q.m22() <= 0 || s.contents()
            || model.drawsDirectly() || typeid(model) != typeid(Layer) || model.sublayers().size() < 1)
            return found;
        const QRectF inside = s.bounds().toQRectF();
        const Transform3D about = s.sublayerTransformAboutAnchor();
        // What the sublayers drawn so far may have painted, in this layer's coordinates.
        std::vector<QRectF> painted;
        for (const auto& sub : model.sublayers()) {
            const auto subState = stateOf(*sub);
            if (subState->isHidden())
                continue;
            Transform3D m = subState->transformToSuperlayer();
            if (!about.isIdentity())
                m = m.concat(about);
            const bool shadowed = subState->shadowOpacity() > 0 && subState->shadowColor().alpha() > 0;
            if (sub->preserves3D() || !m.isAffine() || shadowed)
                break;
            const QTransform toHere = planeTransform(m);
            const QRectF area = toHere.mapRect(subState->bounds().toQRectF());
            const bool sameColour = subState->backgroundColor().toQColor().rgba() == colour
                && subState->opacity() >= 1 && subState->cornerRadius() <= 0 && !sub->mask()
                && !subState->transitionState() && toHere.type() <= QTransform::TxScale && toHere.m11() > 0
                && toHere.m22() > 0 && inside.contains(area);
            if (sameColour && std::none_of(painted.begin(), painted.end(), [&](const QRectF& r) {
                    return r.intersects(area);
                }))
                found.push_back(sub.get());
            // A sublayer paints within its bounds when it clips to them or has nothing that could
            // reach beyond them; after one that may paint anywhere, none is taken.
            const bool withinBounds = subState->masksToBounds()
                || (sub->sublayers().empty() && !subState->contents() && isPlainLayer(*sub));
            if (!withinBounds)
                break;
            painted.push_back(area);
        }
        return found;
    }

    // The quads of target pixels that the layer's sublayers will certainly paint opaque over its
    // background (a page container under its two halves, a card under its opaque labels); none
    // where the fast path cannot tell.
    std::vector<PlaneQuad> opaqueSublayerCovers(const Layer& model, const Layer& s, const QTransform& q,
        float opacity, const std::vector<const Layer*>& filledWithIt)
    {
        std::vector<PlaneQuad> covers;
        if (!target_ || clipDepth_ != 0 || s.cornerRadius() > 0 || q.type() > QTransform::TxScale
            || model.sublayers().empty())
            return covers;
        const Transform3D about = s.sublayerTransformAboutAnchor();
        for (const auto& sub : model.sublayers()) {
            auto subState = stateOf(*sub);
            if (subState->isHidden())
                continue;
            // A sublayer this fill paints too hides nothing of it by its background, but what it
            // holds paints over the fill all the same: an item on a page, holding a collage of
            // image views that hold their pictures, is looked into as deep as those pictures.
            const bool filledWithThis
                = std::find(filledWithIt.begin(), filledWithIt.end(), sub.get()) != filledWithIt.end();
            Transform3D m = subState->transformToSuperlayer();
            if (!about.isIdentity())
                m = m.concat(about);
            if (!sub->preserves3D()) {
                flatCovers(*sub, *subState, planeTransform(m) * q, opacity, std::nullopt,
                    filledWithThis ? 4 : 2, covers, filledWithThis);
                continue;
            }
            std::vector<Leaf> leaves;
            collect(*sub, *subState, m, opacity * subState->opacity(), leaves);
            for (const Leaf& leaf : leaves) {
                const QTransform toPixels = planeTransform(leaf.toPlane) * q;
                if (leaf.model->mask())
                    continue;
                if (auto cover = opaqueCover(leaf, toPixels))
                    covers.push_back(*cover);
                else if (auto filled = opaqueBackground(*leaf.state, toPixels, leaf.opacity))
                    covers.push_back(*filled);
            }
        }
        return covers;
    }

    // What a flat sublayer paints opaque: its background (unless `backgroundFilled`, filled with the
    // layer beneath), else its picture, else (a plain holder, like an image view around its image)
    // what its own sublayers paint, a few levels down and within its mask. `clip` is the pixels the
    // masks above it leave.
    void flatCovers(const Layer& model, const Layer& s, const QTransform& q, float opacity,
        const std::optional<QRectF>& clip, int levels, std::vector<PlaneQuad>& covers,
        bool backgroundFilled = false)
    {
        if (model.mask())
            return; // whatever it paints, its mask may cut away
        std::optional<PlaneQuad> cover = backgroundFilled ? std::nullopt : opaqueBackground(s, q, opacity);
        if (!cover)
            cover = opaqueContents(model, s, q, opacity);
        if (cover) {
            if (!clip) {
                covers.push_back(*cover);
                return;
            }
            // Under a scale alone a cover is a rectangle.
            const QRectF r = QRectF((*cover)[0], (*cover)[2]).normalized().intersected(*clip);
            if (!r.isEmpty())
                covers.push_back(PlaneQuad { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() });
            return;
        }
        const float shown = opacity * s.opacity();
        if (levels <= 0 || shown < 1 || s.transitionState() || q.type() > QTransform::TxScale || q.m11() <= 0
            || q.m22() <= 0 || model.sublayers().empty() || (s.masksToBounds() && s.cornerRadius() > 0))
            return;
        std::optional<QRectF> inner = clip;
        if (s.masksToBounds()) {
            const QRectF mask = certainlyInside(q.mapRect(s.bounds().toQRectF()));
            inner = inner ? inner->intersected(mask) : mask;
        }
        const Transform3D about = s.sublayerTransformAboutAnchor();
        for (const auto& sub : model.sublayers()) {
            auto subState = stateOf(*sub);
            if (subState->isHidden() || sub->preserves3D())
                continue;
            Transform3D m = subState->transformToSuperlayer();
            if (!about.isIdentity())
                m = m.concat(about);
            if (!m.isAffine())
                continue;
            flatCovers(*sub, *subState, planeTransform(m) * q, shown, inner, levels - 1, covers);
        }
    }

    // The target pixels the background may fill. `whole` is the pixels of a fill drawn straight into
    // the target; the painter's fill may reach a pixel further at edges between pixels.
    QRect backgroundPixels(const Layer& s, const QTransform& q, const std::optional<QRect>& whole) const
    {
        return (whole ? *whole : q.mapRect(s.bounds().toQRectF()).toAlignedRect().adjusted(-1, -1, 1, 1))
            .intersected(fastClip_.intersected(target_ ? target_->rect() : QRect()));
    }

    // A part of a background's fill: its pixels, and whether the covers must be walked row by row
    // inside it (else it is filled whole).
    struct FillPiece {
        QRect pixels;
        bool walksCovers = false;
    };

    // The parts of `fill` that the covers leave to fill, top to bottom: none when they paint every
    // pixel the background would (the fill is then skipped). Covers square on the grid (as they are
    // wherever the fill is whole pixels) leave rectangles, filled whole: the fill touches only the
    // pixels that show, and wakes helpers for those alone. Others leave the rows they do not paint
    // across, walked row by row.
    static std::vector<FillPiece> piecesShowing(const QRect& fill, const std::vector<PlaneQuad>& covers)
    {
        std::vector<FillPiece> pieces;
        if (fill.isEmpty())
            return pieces;
        const auto isSquare = [](const PlaneQuad& c) {
            return c[0].y() == c[1].y() && c[2].y() == c[3].y() && c[0].x() == c[3].x()
                && c[1].x() == c[2].x();
        };
        if (!std::all_of(covers.begin(), covers.end(), isSquare)) {
            // The square covers alone often hide the fill already (a turning page's flat halves,
            // with the turning leaf over them): more covers only hide more, so then nothing shows
            // and no row needs walking.
            std::vector<PlaneQuad> squares;
            std::copy_if(covers.begin(), covers.end(), std::back_inserter(squares), isSquare);
            if (!squares.empty() && piecesShowing(fill, squares).empty())
                return pieces;
        }
        // Square covers give the same spans from one of their top or bottom edges to the next: the
        // rows at those edges (and either side of them) stand for the rows down to the next of
        // them, sparing a page's worth of rows times its covers.
        bool square = true;
        std::vector<int> rows { fill.top() };
        for (const PlaneQuad& c : covers) {
            if (!isSquare(c)) {
                square = false;
                break;
            }
            for (const double edge : { c[0].y(), c[2].y() }) {
                const int row = int(std::ceil(std::clamp(edge, -1e9, 1e9) - 0.5));
                rows.insert(rows.end(), { row - 1, row, row + 1 });
            }
        }
        if (!square) {
            rows.clear();
            for (int y = fill.top(); y <= fill.bottom(); ++y)
                rows.push_back(y);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        rows.erase(std::remove_if(
                       rows.begin(), rows.end(), [&](int y) { return y < fill.top() || y > fill.bottom(); }),
            rows.end());
        // A piece continuing one of the rows just above (the same columns) lengthens it.
        const auto add = [&pieces](const QRect& r, bool walksCovers) {
            for (auto it = pieces.rbegin(); it != pieces.rend() && it->pixels.bottom() + 1 >= r.top(); ++it)
                if (it->pixels.bottom() + 1 == r.top() && it->pixels.left() == r.left()
                    && it->pixels.right() == r.right() && it->walksCovers == walksCovers) {
                    it->pixels.setBottom(r.bottom());
                    return;
                }
            pieces.push_back({ r, walksCovers });
        };
        std::vector<std::pair<int, int>> spans;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int y = rows[k];
            const int last = k + 1 < rows.size() ? rows[k + 1] - 1 : fill.bottom();
            spans.clear();
            for (const PlaneQuad& cover : covers) {
                int a = 0, b = 0;
                if (planeRowSpan(cover, y + 0.5, a, b))
                    spans.emplace_back(a, b);
            }
            std::sort(spans.begin(), spans.end());
            // The gaps the spans leave across the fill.
            int x = fill.left();
            bool gap = false;
            for (const auto& [a, b] : spans) {
                if (a > x) {
                    gap = true;
                    if (square)
                        add(QRect(QPoint(x, y), QPoint(std::min(a - 1, fill.right()), last)), false);
                }
                x = std::max(x, b + 1);
                if (x > fill.right())
                    break;
            }
            if (x <= fill.right()) {
                gap = true;
                if (square)
                    add(QRect(QPoint(x, y), QPoint(fill.right(), last)), false);
            }
            if (gap && !square)
                add(QRect(QPoint(fill.left(), y), QPoint(fill.right(), last)), true);
        }
        return pieces;
    }

    // The target pixels a flat sublayer's opaque picture certainly paints (a photograph filling its
    // frame), if any. Its edges are not smoothed (only its inside is filtered, from opaque pixels),
    // so those are the pixels whose centres lie inside it.
    std::optional<PlaneQuad> opaqueContents(
        const Layer& model, const Layer& s, const QTransform& q, float opacity)
    {
        if (opacity * s.opacity() < 1 || !s.contents() || s.transitionState()
            || q.type() > QTransform::TxScale || q.m11() <= 0 || q.m22() <= 0
            || (s.masksToBounds() && s.cornerRadius() > 0) || model.needsDisplay() || fusableShade(model, s))
            return std::nullopt;
        const std::optional<Placement> at = placeContents(s, *s.contents());
        if (!at || at->source.isEmpty() || !QRectF(at->upright.rect()).contains(at->source)
            || !isOpaque(at->upright))
            return std::nullopt;
        QRectF r = certainlyInside(q.mapRect(at->dest));
        if (s.masksToBounds())
            r = r.intersected(certainlyInside(q.mapRect(s.bounds().toQRectF())));
        if (r.isEmpty())
            return std::nullopt;
        return PlaneQuad { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() };
    }

    // The target pixels a flat sublayer's own background certainly paints opaque (a page over its
    // container), if any. Its edges may fall between pixels: only the pixels it covers all but a
    // sliver of count (a pixel whose centre lies on the edge is painted whatever the rounding).
    static std::optional<PlaneQuad> opaqueBackground(const Layer& s, const QTransform& q, float opacity)
    {
        if (opacity * s.opacity() < 1 || s.backgroundColor().alpha() < 1 || s.cornerRadius() > 0
            || s.transitionState() || q.type() > QTransform::TxScale)
            return std::nullopt;
        const Facing facing = facingOf(s.bounds(), q);
        if (!facing.drawable || (!s.isDoubleSided() && !facing.front))
            return std::nullopt;
        const QRectF r = q.mapRect(s.bounds().toQRectF()).adjusted(0.49, 0.49, -0.49, -0.49);
        if (r.isEmpty())
            return std::nullopt;
        return PlaneQuad { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() };
    }

    void drawSublayers(const Layer& model, const Layer& s, const QTransform& q, float opacity)
    {
        if (model.sublayers().empty())
            return;
        const bool clip = s.masksToBounds();
        // A square-cornered mask drawn without rotation is a rectangle of whole pixels: the fast
        // path clips to it itself. Any other mask leaves the drawing to the painter's clip.
        const bool rectangular = clip && s.cornerRadius() <= 0 && keepsRectsOnGrid(q);
        const QRect savedFastClip = fastClip_;
        if (clip) {
            p_.save();
            p_.setTransform(q);
            p_.setClipPath(roundedBounds(s.bounds(), s.cornerRadius()), Qt::IntersectClip);
            if (rectangular) {
                fastClip_ = fastClip_.intersected(pixelsWithCentresIn(q.mapRect(s.bounds().toQRectF())));
                clipSteps_.push_back({ q, s.bounds().toQRectF(), true });
            } else {
                ++clipDepth_;
            }
        }
        const Transform3D about = s.sublayerTransformAboutAnchor();
        for (const auto& sub : model.sublayers()) {
            auto subState = stateOf(*sub);
            if (subState->isHidden())
                continue;
            Transform3D m = subState->transformToSuperlayer();
            if (!about.isIdentity())
                m = m.concat(about);
            if (sub->preserves3D()) {
                draw3D(*sub, *subState, m, q, opacity * subState->opacity());
                continue;
            }
            drawPlanar(*sub, subState, planeTransform(m) * q, opacity, !m.isAffine());
        }
        if (clip) {
            p_.restore();
            if (rectangular) {
                fastClip_ = savedFastClip;
                clipSteps_.pop_back();
            } else {
                --clipDepth_;
            }
        }
    }

    // Whether a pixel is drawn is decided by its centre, on every path (a picture's edges, a mask's
    // clip, a fill rounded to whole pixels); a pixel whose centre lies this far inside an edge is
    // drawn whichever way each path rounds an edge that falls on a centre.
    static constexpr double kCentreMargin = 0.125;

    // The part of a mask's rect (in target pixels) whose pixels it certainly keeps.
    static QRectF certainlyInside(const QRectF& mask)
    {
        return mask.adjusted(kCentreMargin, kCentreMargin, -kCentreMargin, -kCentreMargin);
    }

    // The pixels whose centres lie inside a rect of target coordinates, as the painter clips to it:
    // each edge rounded to the nearest pixel boundary, so that a centre on an edge falls inside
    // at the right and bottom and outside at the left and top.
    static QRect pixelsWithCentresIn(const QRectF& r)
    {
        return QRect(
            QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    }

    struct Leaf {
        const Layer* model;
        std::shared_ptr<const Layer> state;
        Transform3D toPlane;
        float opacity;
        float depth;
        std::size_t order;
    };

    // A transform layer: its subtree stays in 3-D. `m` maps its bounds into the plane that q draws.
    void draw3D(const Layer& model, const Layer& s, const Transform3D& m, const QTransform& q, float opacity)
    {
        std::vector<Leaf> leaves;
        collect(model, s, m, opacity, leaves);
        std::stable_sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
        });
        // A leaf that will paint its quad opaque hides whatever the leaves before it would draw
        // there (a turning page over the flat half beneath it): the rasterizer skips those pixels.
        std::vector<std::optional<PlaneQuad>> covers;
        covers.reserve(leaves.size());
        for (const Leaf& leaf : leaves)
            covers.push_back(opaqueCover(leaf, planeTransform(leaf.toPlane) * q));
        const std::vector<PlaneQuad> outer = covered_;
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            covered_ = outer;
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (covers[j])
                    covered_.push_back(*covers[j]);
            const Leaf& leaf = leaves[i];
            drawPlanar(*leaf.model, leaf.state, planeTransform(leaf.toPlane) * q, leaf.opacity, true);
        }
        covered_ = outer;
    }

    // The quad of target pixels a leaf certainly paints opaque through the direct rasterizer
    // (opaque contents at full opacity, a shade that keeps them opaque), if any.
    std::optional<PlaneQuad> opaqueCover(const Leaf& leaf, const QTransform& q)
    {
        const Layer& s = *leaf.state;
        // A layer still to display may get other contents when it is drawn: no promise then.
        if (s.isHidden() || leaf.opacity * s.opacity() < 1 || s.transitionState() || !s.contents()
            || leaf.model->needsDisplay() || leaf.model->mask())
            return std::nullopt;
        const Facing facing = facingOf(s.bounds(), q);
        if (!facing.drawable || (!s.isDoubleSided() && !facing.front))
            return std::nullopt;
        const std::optional<Placement> at = placeContents(s, *s.contents());
        if (!at)
            return std::nullopt;
        const GradientLayer* shade = fusableShade(*leaf.model, s);
        QTransform sourceToLayer;
        bool aligned = false;
        if (!usesDirectRasterizer(*at, q, shade != nullptr, sourceToLayer, aligned) || !isOpaque(at->upright))
            return std::nullopt;
        if (shade) {
            // A shade of alpha a over an opaque pixel leaves it opaque when a < 128 or a = 255
            // (the rasterizer's 8-bit blend rounds 255 down to 254 otherwise).
            for (const QRgb c : shadeFor(*shade, sourceToLayer).colors)
                if (qAlpha(c) >= 128 && qAlpha(c) != 255)
                    return std::nullopt;
        }
        // The quad of the map drawPlane draws through: a plane tilted by a hair is drawn flat.
        const QRect src = at->source.toAlignedRect();
        return planeQuad(*target_, at->upright, src,
            nearAffineAsAffine(sourceToLayer * q, src.intersected(at->upright.rect())));
    }

    void collect(
        const Layer& model, const Layer& s, const Transform3D& m, float opacity, std::vector<Leaf>& leaves)
    {
        if (opacity <= 0)
            return;
        const Transform3D about = s.sublayerTransformAboutAnchor();
        for (const auto& sub : model.sublayers()) {
            auto subState = stateOf(*sub);
            if (subState->isHidden())
                continue;
            Transform3D toPlane = subState->transformToSuperlayer();
            if (!about.isIdentity())
                toPlane = toPlane.concat(about);
            toPlane = toPlane.concat(m);
            if (sub->preserves3D()) {
                collect(*sub, *subState, toPlane, opacity * subState->opacity(), leaves);
                continue;
            }
            const Rect b = subState->bounds();
            const auto centre = toPlane.apply(Transform3D::Point3D { b.midX(), b.midY(), 0 });
            leaves.push_back(Leaf { sub.get(), subState, toPlane, opacity, centre.z, leaves.size() });
        }
    }

    // A gradient that is the layer's only sublayer and exactly covers it, with nothing else to
    // draw: the page shades of a fold. The fast path lays it over the contents in the same pass.
    const GradientLayer* fusableShade(const Layer& model, const Layer& s)
    {
        if (!target_ || model.sublayers().size() != 1 || !s.sublayerTransform().isIdentity()
            || s.masksToBounds())
            return nullptr;
        auto sub = stateOf(*model.sublayers().front());
        const GradientLayer* g = sub->asGradientLayer();
        if (!g || g->isHidden() || g->opacity() != 1 || !g->sublayers().empty() || g->contents()
            || g->backgroundColor().alpha() > 0 || g->borderWidth() > 0 || g->shadowOpacity() > 0
            || g->cornerRadius() > 0 || g->transitionState() || !(g->bounds() == s.bounds())
            || !g->transformToSuperlayer().isIdentity() || g->colors().empty())
            return nullptr;
        fusedKeepAlive_ = sub;
        return g;
    }

    // The gradient's colours at 256 steps, premultiplied. A fold shades its halves with the same
    // gradient frame after frame, and a turn's frame shades several planes with different ones: the
    // last few tables made on this thread are kept for the next frames.
    static std::array<QRgb, 256> shadeTable(const GradientLayer& g)
    {
        std::vector<float> key;
        key.reserve(g.colors().size() * 4 + g.locations().size());
        for (const Color& c : g.colors()) {
            float r = 0, gr = 0, b = 0, a = 0;
            c.getRGBA(&r, &gr, &b, &a);
            key.insert(key.end(), { r, gr, b, a });
        }
        key.insert(key.end(), g.locations().begin(), g.locations().end());
        struct Kept {
            std::vector<float> key;
            std::array<QRgb, 256> table {};
        };
        constexpr std::size_t kKept = 8;
        thread_local std::array<Kept, kKept> kept;
        thread_local std::size_t nextKept = 0;
        for (const Kept& k : kept)
            if (!k.key.empty() && k.key == key)
                return k.table;
        std::array<QRgb, 256> table {};
        const auto& colors = g.colors();
        const auto& locations = g.locations();
        std::vector<ShadeStop> stops;
        stops.reserve(colors.size());
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const double at = locations.size() == colors.size()
                ? double(locations[i])
                : (colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1));
            const QColor c = colors[i].toQColor();
            stops.push_back(ShadeStop { at, { c.redF(), c.greenF(), c.blueF(), c.alphaF() }, c.rgba() });
        }
        for (int i = 0; i < 256; ++i) {
            const double t = i / 255.0;
            QRgb c = stops.front().rgba;
            for (std::size_t k = 0; k < stops.size(); ++k) {
                if (t >= stops[k].at)
                    c = stops[k].rgba;
                if (k + 1 < stops.size() && t >= stops[k].at && t < stops[k + 1].at) {
                    const double span = stops[k + 1].at - stops[k].at;
                    const double f = span > 0 ? (t - stops[k].at) / span : 0;
                    const auto& a = stops[k].unit;
                    const auto& b = stops[k + 1].unit;
                    std::array<float, 4> mixed {};
                    for (std::size_t j = 0; j < 4; ++j)
                        mixed[j] = float(a[j] + (b[j] - a[j]) * f);
                    c = rgbaOfUnits(mixed);
                    break;
                }
            }
            table[std::size_t(i)] = qPremultiply(c);
        }
        Kept& slot = kept[nextKept];
        nextKept = (nextKept + 1) % kKept;
        slot.key = std::move(key);
        slot.table = table;
        return table;
    }

    // A gradient's stop: where it lies, its colour's components as the colour gives them (in
    // 0…1), and the colour itself.
    struct ShadeStop {
        double at;
        std::array<float, 4> unit; // red, green, blue, alpha
        QRgb rgba;
    };

    // The colour QColor::fromRgbF(r, g, b, a).rgba() gives, without making one: a table's 256
    // entries each frame of a turn (its shades' colours change with the angle) cost more as
    // colours than the rest of the frame's walk. Its arithmetic: 16 bits a component, then 8.
    static QRgb rgbaOfUnits(const std::array<float, 4>& v)
    {
        for (const float x : v)
            if (!(x >= 0.0f && x <= 1.0f))
                return QColor::fromRgbF(v[0], v[1], v[2], v[3]).rgba();
        const auto eight = [](float x) {
            const int wide = qRound(x * USHRT_MAX);
            return (wide + 0x80 - ((wide + 0x80) >> 8)) >> 8;
        };
        return qRgba(eight(v[0]), eight(v[1]), eight(v[2]), eight(v[3]));
    }

    static PlaneShade shadeFor(const GradientLayer& g, const QTransform& sourceToLayer)
    {
        PlaneShade shade;
        const Rect b = g.bounds();
        const double sx = b.minX() + g.startPoint().x * b.width(),
                     sy = b.minY() + g.startPoint().y * b.height();
        const double dx = b.minX() + g.endPoint().x * b.width() - sx,
                     dy = b.minY() + g.endPoint().y * b.height() - sy;
        const double len2 = dx * dx + dy * dy;
        if (len2 > 0) {
            // t of the layer point (m11·u + m31, m22·v + m32) of source pixel (u, v).
            shade.tu = sourceToLayer.m11() * dx / len2;
            shade.tv = sourceToLayer.m22() * dy / len2;
            shade.t0 = ((sourceToLayer.m31() - sx) * dx + (sourceToLayer.m32() - sy) * dy) / len2;
        }
        shade.colors = shadeTable(g);
        return shade;
    }

    // Where a layer's contents go: the upright bitmap, the part of it shown, and where in the
    // layer's bounds that part is drawn.
    struct Placement {
        QImage upright;
        QRectF source;
        QRectF dest;
    };

    static std::optional<Placement> placeContents(const Layer& s, const Image& image)
    {
        const QImage& bitmap = image.bitmap();
        if (bitmap.isNull())
            return std::nullopt;
        const QImage upright = image.orientation() == ImageOrientation::Up ? bitmap : image.uprightBitmap();
        const Rect cr = s.contentsRect();
        const QRectF source(cr.origin.x * upright.width(), cr.origin.y * upright.height(),
            cr.size.width * upright.width(), cr.size.height * upright.height());
        // Contents measure their pixels over the layer's contentsScale, whatever scale the image
        // itself carries: the owner says how dense the pixels are on this layer.
        const float density = s.contentsScale() > 0 ? s.contentsScale() : 1;
        const Size full(float(upright.width()) / density, float(upright.height()) / density);
        const float sw = full.width * cr.size.width, sh = full.height * cr.size.height;
        const Rect b = s.bounds();
        QRectF dest;
        switch (s.contentsGravity()) {
        case ContentsGravity::Resize:
            dest = b.toQRectF();
            break;
        case ContentsGravity::ResizeAspect:
        case ContentsGravity::ResizeAspectFill: {
            const float fx = sw > 0 ? b.width() / sw : 0, fy = sh > 0 ? b.height() / sh : 0;
            const float f
                = s.contentsGravity() == ContentsGravity::ResizeAspect ? std::min(fx, fy) : std::max(fx, fy);
            dest = QRectF(b.midX() - sw * f / 2, b.midY() - sh * f / 2, sw * f, sh * f);
            break;
        }
        default: {
            const ContentsGravity g = s.contentsGravity();
            float x = b.midX() - sw / 2, y = b.midY() - sh / 2;
            if (g == ContentsGravity::Left || g == ContentsGravity::TopLeft
                || g == ContentsGravity::BottomLeft)
                x = b.minX();
            if (g == ContentsGravity::Right || g == ContentsGravity::TopRight
                || g == ContentsGravity::BottomRight)
                x = b.maxX() - sw;
            if (g == ContentsGravity::Top || g == ContentsGravity::TopLeft || g == ContentsGravity::TopRight)
                y = b.minY();
            if (g == ContentsGravity::Bottom || g == ContentsGravity::BottomLeft
                || g == ContentsGravity::BottomRight)
                y = b.maxY() - sh;
            dest = QRectF(x, y, sw, sh);
            break;
        }
        }
        return Placement { upright, source, dest };
    }

    // Whether the contents go through the direct rasterizer (then `sourceToLayer` maps their
    // source pixels into the layer's bounds), and whether they are drawn without filtering.
    bool usesDirectRasterizer(
        const Placement& at, const QTransform& q, bool shaded, QTransform& sourceToLayer, bool& aligned) const
    {
        const QRectF& source = at.source;
        const QRectF& dest = at.dest;
        const bool projective = q.type() == QTransform::TxProject;
        // Pixels that land one to one on the target need no filtering (a snapshot at screen scale),
        // upright or turned by an exact quarter.
        const bool onGrid = keepsRectsOnGrid(q);
        const QRectF onTarget = onGrid ? q.mapRect(dest) : QRectF();
        const QSizeF landed
            = q.type() == QTransform::TxRotate ? onTarget.size().transposed() : onTarget.size();
        aligned = onGrid && std::fabs(landed.width() - source.width()) < 0.01
            && std::fabs(landed.height() - source.height()) < 0.01;
        // Smooth sampling costs most under perspective; a page in motion reads well without it.
        // Those cases (and shaded halves) go through the direct rasterizer when drawing into an image.
        if (!(target_ && clipDepth_ == 0 && (projective || aligned || shaded) && !source.isEmpty()
                && dest.width() > 0 && dest.height() > 0))
            return false;
        const double ax = dest.width() / source.width(), ay = dest.height() / source.height();
        sourceToLayer = QTransform(ax, 0, 0, ay, dest.x() - source.x() * ax, dest.y() - source.y() * ay);
        return true;
    }

    // Answers whether the shade was drawn with the contents.
    bool drawContents(
        const Layer& s, const Image& contents, const QTransform& q, float opacity, const GradientLayer* shade)
    {
        const std::optional<Placement> at = placeContents(s, contents);
        if (!at)
            return false;
        QTransform sourceToLayer;
        bool aligned = false;
        if (usesDirectRasterizer(*at, q, shade != nullptr, sourceToLayer, aligned)) {
            // A whole bitmap landing one to one on whole pixels (text drawn at the screen's density)
            // is laid over the frame as it is, on several cores.
            const QTransform toTarget = sourceToLayer * q;
            const QImage::Format format = at->upright.format();
            if (aligned && !shade && opacity >= 1 && toTarget.type() <= QTransform::TxTranslate
                && at->source == QRectF(at->upright.rect())
                && (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32)) {
                const double dx = toTarget.dx(), dy = toTarget.dy();
                // A picture decoded with straight alpha (an icon) is premultiplied as the painter
                // would premultiply it, rather than drawn by the painter between the frame's rows.
                if (std::fabs(dx - std::round(dx)) < 1e-6 && std::fabs(dy - std::round(dy)) < 1e-6
                    && blendImage(*target_, fastClip_,
                        format == QImage::Format_ARGB32
                            ? at->upright.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            : at->upright,
                        QPoint(int(std::lround(dx)), int(std::lround(dy))), &pass_))
                    return false;
            }
            std::optional<PlaneShade> planeShade;
            if (shade)
                planeShade = shadeFor(*shade, sourceToLayer);
            if (drawPlane(*target_, fastClip_, at->upright, at->source.toAlignedRect(), sourceToLayer * q,
                    opacity, planeShade, covered_, &pass_))
                return shade != nullptr;
        }
        const bool smooth = q.type() != QTransform::TxProject && !aligned;
        if (smooth && target_ && clipDepth_ == 0 && q.type() <= QTransform::TxScale
            && p_.compositionMode() == QPainter::CompositionMode_SourceOver) {
            // Filtered once and kept: laid over the frame one to one, it gives the same pixels.
            QRect area;
            const QImage scaled
                = ScaledImageCache::shared().scaled(at->upright, at->source, at->dest, q, &area, forScreen_);
            // At full opacity the kept pixels are laid over the frame directly, on several cores.
            if (!scaled.isNull() && opacity >= 1
                && blendImage(*target_, fastClip_, scaled, area.topLeft(), &pass_))
                return false;
            if (!scaled.isNull()) {
                p_.setTransform(QTransform());
                p_.setOpacity(opacity);
                painter().drawImage(area.topLeft(), scaled);
                p_.setOpacity(1);
                return false;
            }
        }
        p_.setTransform(q);
        p_.setOpacity(opacity);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        // A small picture (an avatar under rounded corners) waits only for the frame's rows it
        // lands on, not for all of them.
        const QRect lands = q.type() <= QTransform::TxScale
            ? q.mapRect(at->dest).toAlignedRect().adjusted(-1, -1, 1, 1)
            : QRect();
        if (target_ && !lands.isEmpty() && lands.height() <= kRowsDrawnAhead)
            pass_.drawRowsNow(lands.top(), lands.bottom());
        else
            pass_.draw();
        p_.drawImage(at->dest, at->upright, at->source);
        p_.setOpacity(1);
        return false;
    }

    // A layer that leaves its drawing to the compositor draws it straight into the frame wherever
    // the painter places it as its bitmap would be placed: moved and scaled, at full opacity (a
    // fade applied step by step would show overlapping steps through each other), its bounds
    // cutting it off as the bitmap's edges would. Anywhere else, on a thread that does not own the
    // layers, and where it draws straight into its first picture only and has, it draws the bitmap
    // it would have had.
    void drawDirectly(const Layer& model, const Layer& s, const QTransform& q, float opacity)
    {
        // Whether it has drawn straight is the main thread's to know.
        const bool inPlace = RunLoop::isMainThreadOrNone()
            && !(model.drawsDirectlyOnce() && model.hasDrawnDirectly()) && opacity >= 1
            && q.type() <= QTransform::TxScale && q.m11() != 0 && q.m22() != 0 && s.bounds() == model.bounds()
            && s.contentsRect() == Rect(0, 0, 1, 1);
        if (inPlace) {
            p_.save();
            p_.setTransform(q);
            p_.setClipRect(s.bounds().toQRectF(), Qt::IntersectClip);
            const auto context = GraphicsContext::createForPainter(p_, q);
            // Text goes into the frame's rows with the fills and blends around it, on several
            // threads; anything else the layer draws draws them first.
            std::optional<TextInPass> text;
            if (context && target_ && forScreen_ && clipDepth_ == 0 && target_->devicePixelRatio() == 1) {
                clipSteps_.push_back({ q, s.bounds().toQRectF(), false });
                text.emplace(
                    *this, pixelsWithCentresIn(q.mapRect(s.bounds().toQRectF())).intersected(fastClip_));
                context->setTextSink(&*text);
                clipSteps_.pop_back();
            } else {
                pass_.draw();
            }
            if (context) {
                model.drawDirectly(*context);
                model.noteDrawnDirectly();
            }
            p_.restore();
            if (context)
                return;
        }
        if (const auto bitmap = model.directDrawingBitmap())
            drawContents(s, *bitmap, q, opacity, nullptr);
    }

    void drawShadow(const Layer& s, const QPainterPath& boundsShape, const QTransform& q, float opacity)
    {
        QPainterPath shape = s.shadowPath() ? s.shadowPath()->qPainterPath() : boundsShape;
        shape.translate(s.shadowOffset().width, s.shadowOffset().height);
        // The blur in pixels follows the layer's scale on screen.
        const double scale = std::sqrt(std::fabs(q.m11() * q.m22() - q.m12() * q.m21()));
        const double sigma = std::max(0.0, double(s.shadowRadius()) * scale / 2);
        const QRect area = q.map(shape)
                               .boundingRect()
                               .adjusted(-3 * sigma - 2, -3 * sigma - 2, 3 * sigma + 2, 3 * sigma + 2)
                               .toAlignedRect();
        const QRect visible = area.intersected(QRect(
            QPoint(0, 0), p_.device() ? QSize(p_.device()->width(), p_.device()->height()) : area.size()));
        if (visible.isEmpty())
            return;
        QImage buffer(visible.size(), QImage::Format_ARGB32_Premultiplied);
        buffer.fill(0);
        {
            QPainter bp(&buffer);
            bp.setRenderHint(QPainter::Antialiasing);
            bp.setTransform(q * QTransform::fromTranslate(-visible.x(), -visible.y()));
            QColor c = s.shadowColor().toQColor();
            c.setAlphaF(std::clamp(double(c.alphaF()) * s.shadowOpacity() * opacity, 0.0, 1.0));
            bp.fillPath(shape, c);
        }
        if (sigma > 0)
            buffer = ImageFilters::gaussianBlur(buffer, float(sigma));
        p_.setTransform(QTransform());
        painter().drawImage(visible.topLeft(), buffer);
    }

    void drawTransition(const Layer& model, const Layer& s, const Layer::TransitionState& t,
        const QTransform& q, float opacity)
    {
        const Rect b = s.bounds();
        const float progress = std::clamp(t.progress, 0.0f, 1.0f);
        if (t.type == Transition::Type::Fade) {
            // The new look over the old one at rising opacity: an exact cross-fade where the old
            // look is opaque, without an offscreen pass.
            if (t.fromImage) {
                p_.setTransform(q);
                p_.setOpacity(opacity);
                painter().drawImage(b.toQRectF(), t.fromImage->bitmap());
                p_.setOpacity(1);
            }
            drawSelf(model, s, q, opacity * progress);
            return;
        }
        float dx = 0, dy = 0;
        switch (t.subtype) {
        case Transition::Subtype::FromRight:
            dx = b.width();
            break;
        case Transition::Subtype::FromLeft:
            dx = -b.width();
            break;
        case Transition::Subtype::FromTop:
            dy = -b.height();
            break;
        case Transition::Subtype::FromBottom:
            dy = b.height();
            break;
        }
        p_.save();
        p_.setTransform(q);
        p_.setClipRect(b.toQRectF(), Qt::IntersectClip);
        ++clipDepth_;
        if (t.fromImage) {
            p_.setTransform(QTransform::fromTranslate(-dx * progress, -dy * progress) * q);
            p_.setOpacity(opacity);
            painter().drawImage(b.toQRectF(), t.fromImage->bitmap());
            p_.setOpacity(1);
        }
        drawSelf(model, s, QTransform::fromTranslate(dx * (1 - progress), dy * (1 - progress)) * q, opacity);
        p_.restore();
        --clipDepth_;
    }

    // A clip in force on the painter, set the way it was set: the text drawn in the pass sets the
    // same ones on its own painters, so that its pixels are cut off where the painter's are.
    struct ClipStep {
        QTransform q;
        QRectF rect;
        bool asPath = false;
    };

    // Text a layer draws in place, added to the frame's rows under the clips in force.
    class TextInPass : public TextSink {
    public:
        TextInPass(Renderer& renderer, const QRect& clipped)
            : renderer_(renderer)
            , steps_(std::make_shared<const std::vector<ClipStep>>(renderer.clipSteps_))
            // A pixel more each way: which pixels the clips keep is for the clips to say.
            , rows_(clipped.adjusted(-1, -1, 1, 1).intersected(renderer.target_->rect()))
        {
            // Rectangles alone the text's painters can set as such, and its glyphs can be cut to
            // without them.
            if (std::none_of(
                    steps_->begin(), steps_->end(), [](const ClipStep& step) { return step.asPath; })) {
                auto rects = std::make_shared<TextPiece::ClipRects>();
                for (const ClipStep& step : *steps_)
                    rects->push_back({ step.q, step.rect });
                rects_ = std::move(rects);
            }
        }

        bool addText(std::shared_ptr<const TextPiece> piece) override
        {
            const QRect area = piece->pixelBounds().intersected(rows_);
            if (area.isEmpty())
                return true;
            RasterPass& pass = renderer_.pass_;
            // Lines that follow each other in the pass share each band's painter.
            if (pieces_ && pass.stamp() == stamp_) {
                pieces_->push_back(std::move(piece));
                pass.widenLast(area.top(), area.bottom(), area.width());
                return true;
            }
            pieces_ = std::make_shared<std::vector<std::shared_ptr<const TextPiece>>>();
            pieces_->push_back(std::move(piece));
            QImage& target = *renderer_.target_;
            // Taken once here: bits() may detach, which must not happen on the helpers.
            uchar* const bits = target.bits();
            const int width = target.width();
            const qsizetype bytesPerLine = target.bytesPerLine();
            const QImage::Format format = target.format();
            if (rects_) {
                RasterPass::addBands(&pass, area.top(), area.bottom(), area.width(),
                    [pieces = pieces_, rects = rects_, bits, width, bytesPerLine, format](int y0, int y1) {
                        TextPiece::drawRows(*pieces, bits, width, bytesPerLine, format, y0, y1, *rects);
                    });
                stamp_ = pass.stamp();
                return true;
            }
            RasterPass::addBands(&pass, area.top(), area.bottom(), area.width(),
                [pieces = pieces_, steps = steps_, bits, width, bytesPerLine, format](int y0, int y1) {
                    TextPiece::drawRows(
                        *pieces, bits, width, bytesPerLine, format, y0, y1, [&steps](QPainter& painter) {
                            for (const ClipStep& step : *steps) {
                                painter.setTransform(step.q);
                                if (step.asPath) {
                                    QPainterPath path;
                                    path.addRect(step.rect);
                                    painter.setClipPath(path, Qt::IntersectClip);
                                } else {
                                    painter.setClipRect(step.rect, Qt::IntersectClip);
                                }
                            }
                        });
                });
            stamp_ = pass.stamp();
            return true;
        }

        void drawLeftText() override { renderer_.pass_.draw(); }

    private:
        Renderer& renderer_;
        std::shared_ptr<const std::vector<ClipStep>> steps_;
        std::shared_ptr<const TextPiece::ClipRects> rects_;
        QRect rows_;
        // The pieces of the pass's last work while the stamp is the pass's: added to until then, and
        // only read once the pass draws.
        std::shared_ptr<std::vector<std::shared_ptr<const TextPiece>>> pieces_;
        std::uint64_t stamp_ = 0;
    };

    QPainter& p_;
    // The rasterizer's rows of this frame, drawn together: before the painter draws (painter()),
    // and at the end.
    RasterPass pass_;
    std::vector<ClipStep> clipSteps_; // the rectangular clips of fastClip_, in the order they were set
    LayerRenderer::Source source_;
    std::shared_ptr<const Layer> fusedKeepAlive_;
    std::vector<PlaneQuad> covered_; // target pixels opaque leaves drawn later will paint
    QImage* target_; // drawn into directly by the fast path when set
    // Drawing for the screen, frame after frame: pictures filtered to a new size are kept, text goes
    // to the helpers drawing the frame's rows (whose glyph caches are then the screen's). A picture
    // taken once draws its text at once, here.
    bool forScreen_;
    int clipDepth_ = 0; // masks in force that are not pixel rectangles: the fast path does not clip
    QRect fastClip_ { -(1 << 28), -(1 << 28), 1 << 29, 1 << 29 }; // rectangular masks in force, in pixels
    std::vector<const Layer*> prefilled_; // layers whose background a layer beneath has filled
    double time_;
};

// Contents still to be drawn are drawn first. The walk reads the live tree without holding its
// layers, so it runs on the thread that owns them: a render from any other thread is reported (and,
// where it goes on, draws what the layers hold without drawing pending contents).
void displayPendingLayers()
{
    TS_ASSERT_MAIN_THREAD();
    if (RunLoop::isMainThreadOrNone())
        Transaction::runDisplayPass();
}

} // namespace

void LayerRenderer::renderWithPainter(const Layer& layer, QPainter& painter, Source source)
{
    displayPendingLayers();
    const QTransform base = painter.transform();
    painter.save();
    painter.setPen(Qt::NoPen);
    Renderer(painter, source).drawRoot(layer, base);
    painter.restore();
}

namespace {

void renderInto(const Layer& layer, QImage& target, const QTransform& boundsToPixels,
    LayerRenderer::Source source, bool forScreen)
{
    displayPendingLayers();
    QPainter painter(&target);
    painter.setTransform(boundsToPixels);
    painter.setPen(Qt::NoPen);
    Renderer(painter, source, &target, forScreen).drawRoot(layer, boundsToPixels);
}

} // namespace

void LayerRenderer::render(
    const Layer& layer, QImage& target, const QTransform& boundsToPixels, Source source)
{
    renderInto(layer, target, boundsToPixels, source, true);
}

void LayerRenderer::renderPicture(
    const Layer& layer, QImage& target, const QTransform& boundsToPixels, Source source)
{
    renderInto(layer, target, boundsToPixels, source, false);
}

namespace {

bool paintsOpaquelyWithin(
    const Layer& layer, const QTransform& boundsToPixels, const QRect& pixels, int levels)
{
    // Unanimated, so the model is what is drawn; not mirrored, so a single-sided layer faces front.
    if (layer.isHidden() || layer.hasAnimations() || layer.opacity() < 1 || layer.preserves3D()
        || layer.mask() || boundsToPixels.type() > QTransform::TxRotate || boundsToPixels.determinant() <= 0)
        return false;
    const QRectF area = boundsToPixels.mapRect(layer.bounds().toQRectF());
    if (layer.backgroundColor().alpha() >= 1 && layer.cornerRadius() <= 0)
        return area.contains(QRectF(pixels));
    // A mask cuts its sublayers off at its (rounded) bounds.
    if (levels <= 0
        || (layer.masksToBounds() && (layer.cornerRadius() > 0 || !area.contains(QRectF(pixels)))))
        return false;
    const Transform3D about = layer.sublayerTransformAboutAnchor();
    return std::any_of(layer.sublayers().begin(), layer.sublayers().end(), [&](const auto& sub) {
        Transform3D m = sub->transformToSuperlayer();
        if (!about.isIdentity())
            m = m.concat(about);
        return m.isAffine()
            && paintsOpaquelyWithin(*sub, planeTransform(m) * boundsToPixels, pixels, levels - 1);
    });
}

} // namespace

void LayerRenderer::prepareContents(const Image& contents)
{
    // The bitmap the frame will draw: an upright one, or one turned upright then, which is a new
    // bitmap each time and cannot be learnt ahead.
    if (contents.orientation() == ImageOrientation::Up && !contents.bitmap().isNull())
        isOpaque(contents.bitmap());
}

bool LayerRenderer::paintsOpaquely(const Layer& layer, const QTransform& boundsToPixels, const QRect& pixels)
{
    TS_ASSERT_MAIN_THREAD();
    // A window's root view and the containers in it are as deep as a picture-wide background lies.
    return paintsOpaquelyWithin(layer, boundsToPixels, pixels, 4);
}

std::shared_ptr<Image> LayerRenderer::renderImage(const Layer& layer, float scale, Source source)
{
    const Rect b = layer.bounds().standardized();
    const int w = int(std::ceil(b.size.width * scale - 0.001f));
    const int h = int(std::ceil(b.size.height * scale - 0.001f));
    if (w <= 0 || h <= 0 || scale <= 0)
        return nullptr;
    QImage target(w, h, QImage::Format_ARGB32_Premultiplied);
    target.fill(0);
    render(layer, target,
        QTransform::fromTranslate(-b.origin.x, -b.origin.y) * QTransform::fromScale(scale, scale), source);
    return Image::create(std::move(target), scale);
}

void LayerRenderer::renderInContext(const Layer& layer, GraphicsContext& context, Source source)
{
    context.drawWith([&](QPainter& painter) { renderWithPainter(layer, painter, source); });
}

} // namespace platform
