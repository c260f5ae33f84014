/*
 * Turns drawing calls into QPainter work on a QImage, under a stack of states whose top entry
 * holds the transform, clip, mask and styles. Shapes, gradients, images and text not left to a
 * sink go through drawWith(), which paints directly when the state has neither shadow nor mask,
 * and otherwise draws on a clear layer that compositeLayer() shadows, masks and lays down. Both
 * ways end in paint(), which has the sink's held text drawn first, then opens a painter on the
 * image or borrows the caller's. Clips and masks are kept in pixels, so later transform changes do
 * not move them.
 */
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextPiece.h"
#include "platform/graphics/TextSink.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

QPainter::CompositionMode compositionFor(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal:
        return QPainter::CompositionMode_SourceOver;
    case BlendMode::Copy:
        return QPainter::CompositionMode_Source;
    case BlendMode::Clear:
        return QPainter::CompositionMode_Clear;
    case BlendMode::Multiply:
        return QPainter::CompositionMode_Multiply;
    case BlendMode::SourceIn:
        return QPainter::CompositionMode_SourceIn;
    case BlendMode::DestinationIn:
        return QPainter::CompositionMode_DestinationIn;
    case BlendMode::DestinationOut:
        return QPainter::CompositionMode_DestinationOut;
    }
    // A value outside the enumerators draws as the normal mode does.
    return QPainter::CompositionMode_SourceOver;
}

// Three passes of a box blur over one byte a pixel, edges extended: close to a Gaussian.
void boxBlur(std::vector<unsigned char>& a, int w, int h, int k)
{
    // A box of one pixel or less would change nothing. Callers pass an odd k: the window below
    // spans 2r + 1 samples, which equals the divisor k only when k is odd.
    if (k <= 1 || w <= 0 || h <= 0)
        return;
    const int r = k / 2;
    std::vector<unsigned char> tmp(a.size());
    const auto pass
        = [&](const std::vector<unsigned char>& src, std::vector<unsigned char>& dst, bool horizontal) {
              const int lines = horizontal ? h : w;
              const int len = horizontal ? w : h;
              // Clamping the index repeats the edge pixel outwards, so the window may run past
              // either end of a line without reading outside the buffer.
              const auto at = [&](int line, int i) -> size_t {
                  i = std::clamp(i, 0, len - 1);
                  return horizontal ? size_t(line) * w + i : size_t(i) * w + line;
              };
              for (int line = 0; line < lines; ++line) {
                  int sum = 0;
                  for (int i = -r; i <= r; ++i)
                      sum += src[at(line, i)];
                  for (int i = 0; i < len; ++i) {
                      dst[at(line, i)] = static_cast<unsigned char>((sum + k / 2) / k);
                      // The window slides by one sample, gaining one and losing one, so the cost
                      // per pixel does not grow with k.
                      sum += src[at(line, i + r + 1)] - src[at(line, i - r)];
                  }
              }
          };
    // Each round blurs rows into tmp and columns back into a, so the result ends in the caller's
    // buffer.
    for (int i = 0; i < 3; ++i) {
        pass(a, tmp, true);
        pass(tmp, a, false);
    }
}

// Multiplies every channel of a premultiplied image by the alpha of the mask.
void applyMask(QImage& image, const QImage& mask)
{
    // The mask must be at least as large as the image and both must have 32-bit pixels, since the
    // loops run over the image's size and read the mask at the same place.
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const unsigned c = qAlpha(m[x]);
            // Full coverage leaves the pixel as it is. Otherwise the integer division rounds down:
            // a channel of 200 under coverage 128 becomes 100. Scaling colour and alpha alike
            // keeps the pixel premultiplied.
            if (c == 255)
                continue;
            const QRgb p = row[x];
            row[x] = qRgba(qRed(p) * c / 255, qGreen(p) * c / 255, qBlue(p) * c / 255, qAlpha(p) * c / 255);
        }
    }
}

} // namespace

std::unique_ptr<GraphicsContext> GraphicsContext::createBitmap(int width, int height, AlphaInfo layout)
{
    const QImage::Format format = imageFormatForAlphaInfo(layout);
    if (width <= 0 || height <= 0 || format == QImage::Format_Invalid)
        return nullptr;
    auto image = std::make_unique<QImage>(width, height, format);
    if (image->isNull())
        return nullptr;
    // A new QImage has undefined contents, so it has to be cleared before anything is blended onto
    // it.
    image->fill(0);
    auto context = std::make_unique<GraphicsContext>(ConstructionKey<GraphicsContext>());
    context->target_ = image.get();
    context->owned_ = std::move(image);
    // Flips y: in a bitmap 100 high, base y 0 maps to pixel edge 100 at the bottom and base y 100
    // to pixel edge 0 at the top.
    context->baseToPixels_ = QTransform(1, 0, 0, -1, 0, height);
    context->states_.emplace_back();
    return context;
}

std::unique_ptr<GraphicsContext> GraphicsContext::createImageContext(Size size, bool opaque, float scale)
{
    // Written as a negation so that NaN is replaced by 1 along with zero and negative scales.
    if (!(scale > 0))
        scale = 1;
    const int w = int(std::ceil(size.width * scale));
    const int h = int(std::ceil(size.height * scale));
    const AlphaInfo layout = opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst;
    std::unique_ptr<GraphicsContext> context;
    // A bitmap too large to be sure of is made now, so that a failure to make it is a null context
    // here rather than a context without pixels.
    constexpr qint64 kMostBytesMadeLater = qint64(64) << 20;
    // The product is taken in 64 bits so that large sizes cannot overflow it. At 4 bytes a pixel,
    // 4096 by 4096 is exactly the limit and is still made later; empty sizes go to createBitmap(),
    // which refuses them.
    if (w > 0 && h > 0 && qint64(w) * h * 4 <= kMostBytesMadeLater) {
        context = std::make_unique<GraphicsContext>(ConstructionKey<GraphicsContext>());
        context->pendingSize_ = QSize(w, h);
        context->pendingFormat_ = imageFormatForAlphaInfo(layout);
        context->baseToPixels_ = QTransform(1, 0, 0, -1, 0, h);
        context->states_.emplace_back();
    } else {
        context = createBitmap(w, h, layout);
    }
    if (!context)
        return nullptr;
    context->scale_ = scale;
    // This flip cancels the one in baseToPixels_, leaving y downwards. At scale 2 and a height of
    // 200 pixels, user y 10 becomes base y 180 and then pixel y 20.
    context->state().ctm = AffineTransform(scale, 0, 0, -scale, 0, float(h));
    return context;
}

std::unique_ptr<GraphicsContext> GraphicsContext::createForImage(
    QImage* target, const AffineTransform& userToPixels)
{
    if (!target || target->isNull())
        return nullptr;
    auto context = std::make_unique<GraphicsContext>(ConstructionKey<GraphicsContext>());
    context->target_ = target;
    context->states_.emplace_back();
    // The caller's transform becomes the starting ctm and baseToPixels_ stays the identity, so
    // ctm() reports it. createForPainter() instead puts its transform in baseToPixels_, where
    // ctm() does not show it.
    context->state().ctm = userToPixels;
    return context;
}

std::unique_ptr<GraphicsContext> GraphicsContext::createForPainter(
    QPainter& painter, const QTransform& userToPixels, float opacity)
{
    QPaintDevice* device = painter.device();
    // The check on the device type is what makes the cast to QImage below valid.
    if (!painter.isActive() || !device || device->devType() != QInternal::Image)
        return nullptr;
    auto context = std::make_unique<GraphicsContext>(ConstructionKey<GraphicsContext>());
    context->target_ = static_cast<QImage*>(device);
    context->painter_ = &painter;
    context->painterOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
    context->baseToPixels_ = userToPixels;
    context->states_.emplace_back();
    return context;
}

GraphicsContext::~GraphicsContext() = default;

QImage& GraphicsContext::target() const
{
    // The bitmap of an image context is made at its first use, cleared, and owned from then on.
    // Contexts over a caller's image or painter have target_ set from the start and never get
    // here.
    if (!target_) {
        owned_ = std::make_unique<QImage>(pendingSize_, pendingFormat_);
        owned_->fill(0);
        target_ = owned_.get();
    }
    return *target_;
}

void GraphicsContext::paint(const std::function<void(QPainter&)>& step)
{
    // Text left to the sink lies under whatever is painted now.
    if (textSink_)
        textSink_->drawLeftText();
    if (!painter_) {
        QPainter p(&target());
        step(p);
        return;
    }
    // The borrowed painter's transform is not reset here, so each step has to set its own before
    // drawing, as setUpPainter() and compositeLayer() do. Otherwise the step would draw under the
    // caller's transform.
    QPainter& p = *painter_;
    p.save();
    // What a painter fresh on the image would start from; the caller's clip stays.
    p.setPen(QPen());
    p.setBrush(QBrush());
    p.setBrushOrigin(0, 0);
    p.setFont(QFont());
    p.setRenderHints(QPainter::LosslessImageRendering | QPainter::VerticalSubpixelPositioning
            | QPainter::NonCosmeticBrushPatterns,
        false);
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    step(p);
    p.restore();
}

const QImage& GraphicsContext::bitmap() const
{
    if (textSink_)
        textSink_->drawLeftText();
    return target();
}

std::shared_ptr<Image> GraphicsContext::makeImage(float scale) const
{
    if (textSink_)
        textSink_->drawLeftText();
    return Image::create(target().copy(), scale);
}

std::shared_ptr<Image> GraphicsContext::takeImage()
{
    // Without owned_, the pixels are either the caller's, which cannot be given away, or not made
    // yet. In the second case target() makes them now, so a context nobody drew into still yields
    // a cleared image.
    if (!owned_ && (target_ || pendingSize_.isEmpty()))
        return nullptr;
    target();
    auto image = Image::create(std::move(*owned_), scale_);
    // Drawing after this goes to an empty bitmap of no size rather than to freed pixels.
    *owned_ = QImage();
    return image;
}

void GraphicsContext::save()
{
    // Growing the stack may move its entries, so a reference obtained from state() must not be
    // used after a save.
    states_.push_back(states_.back());
}

void GraphicsContext::restore()
{
    // The first state is never popped, which keeps state() valid however many unmatched restores
    // arrive.
    if (states_.size() > 1)
        states_.pop_back();
}

void GraphicsContext::concatCTM(const AffineTransform& t)
{
    state().ctm = t.concat(state().ctm);
}

QTransform GraphicsContext::userToPixels() const
{
    // Qt applies the left factor first: user space to base space, then base space to pixels.
    return state().ctm.toQTransform() * baseToPixels_;
}

void GraphicsContext::clipToRect(const Rect& rect)
{
    Path p = Path::rect(rect);
    clipToPath(p);
}

void GraphicsContext::clipToPath(const Path& path, bool evenOdd)
{
    // The path is mapped to pixels now, with the transform in force at this call. Intersecting
    // with the earlier clip means a clip can only shrink until restore() brings back the larger
    // one.
    QPainterPath device = userToPixels().map(path.qPainterPath(evenOdd));
    State& s = state();
    s.clip = s.clip ? s.clip->intersected(device) : device;
}

void GraphicsContext::clipToMask(const Rect& rect, const QImage& mask, MaskRule rule)
{
    // Clipping to a zero rectangle shuts out all later drawing; returning without a clip would let
    // everything through instead.
    if (mask.isNull() || rect.isEmpty())
        return clipToRect(Rect::zero());
    QImage coverage(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const bool useAlpha = rule == MaskRule::Coverage && mask.hasAlphaChannel();
    const QImage source = mask.convertToFormat(useAlpha ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
    for (int y = 0; y < mask.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(coverage.scanLine(y));
        const uchar* line = source.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            int v = useAlpha ? qAlpha(reinterpret_cast<const QRgb*>(line)[x]) : line[x];
            // An image mask is inverted: sample 0 gives coverage 255, sample 255 gives 0. Its
            // samples come from the grey conversion even when the image has alpha.
            if (rule == MaskRule::ImageMask)
                v = 255 - v;
            out[x] = qRgba(v, v, v, v);
        }
    }
    const Rect r = rect.standardized();
    // Maps mask pixels to user space with the first row at the rect's maximum y. For a mask 4 rows
    // high over y 10 to 18, row edge 0 lands at 18 and row edge 4 at 10.
    const QTransform placement(r.size.width / mask.width(), 0, 0, -r.size.height / mask.height(), r.origin.x,
        r.origin.y + r.size.height);
    auto device = std::make_shared<QImage>(width(), height(), QImage::Format_ARGB32_Premultiplied);
    // Pixels the mask does not reach stay at coverage 0, which is what keeps drawing inside the
    // rect.
    device->fill(0);
    {
        QPainter p(device.get());
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setTransform(placement * userToPixels());
        p.drawImage(0, 0, coverage);
    }
    State& s = state();
    // Coverage multiplies with that of the mask already set. The result is a new image and the old
    // one is left untouched, because saved states may share it.
    if (s.mask)
        applyMask(*device, *s.mask);
    s.mask = std::move(device);
}

Rect GraphicsContext::clipBoundingBox() const
{
    QRectF box(0, 0, width(), height());
    if (state().clip)
        box = box.intersected(state().clip->boundingRect());
    bool invertible = false;
    const QTransform inverse = userToPixels().inverted(&invertible);
    // A transform that flattens the plane, such as a scale of 0, has no way back to user space.
    // Callers test for the null rect.
    if (!invertible)
        return Rect::null();
    // Under rotation this is the upright box around the turned clip, so it may be larger than the
    // clip itself.
    return Rect::fromQRectF(inverse.mapRect(box));
}

void GraphicsContext::setShadow(Size offset, float blur, const Color& color)
{
    State& s = state();
    s.shadowOffset = offset;
    s.shadowBlur = blur;
    // Whether shadowColor is set is the only switch for shadows; an unset one lets drawWith() skip
    // the layer.
    if (color.alpha() > 0)
        s.shadowColor = color;
    else
        s.shadowColor.reset();
}

QPainter::RenderHints GraphicsContext::renderHints() const
{
    const State& s = state();
    QPainter::RenderHints hints;
    hints.setFlag(QPainter::Antialiasing, s.antialias);
    hints.setFlag(QPainter::TextAntialiasing, s.antialias);
    hints.setFlag(QPainter::SmoothPixmapTransform, s.interpolation != InterpolationQuality::None);
    return hints;
}

void GraphicsContext::setUpPainter(QPainter& p, bool forLayer) const
{
    const State& s = state();
    constexpr QPainter::RenderHints set
        = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    // The three hints are cleared first because setRenderHints() only touches the flags it is
    // given: one left on by an earlier user of the painter would otherwise stay on.
    p.setRenderHints(set, false);
    p.setRenderHints(renderHints(), true);
    // For a layer, clip, alpha and blend mode are left out. compositeLayer() applies them once to
    // the finished result; setting them here as well would fade the drawing twice.
    if (!forLayer) {
        if (s.clip) {
            // The clip is kept in pixels; a shared painter keeps its own clip under it.
            p.setTransform(QTransform());
            p.setClipPath(*s.clip, painter_ ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        p.setOpacity(std::clamp(s.alpha, 0.0f, 1.0f) * painterOpacity_);
        p.setCompositionMode(compositionFor(s.blend));
    }
    // Set last, since the clip above needs the identity transform while the drawing needs user
    // space.
    p.setTransform(userToPixels());
}

void GraphicsContext::drawWith(const std::function<void(QPainter&)>& draw)
{
    drawn_ = true;
    const State& s = state();
    const bool shadow = s.shadowColor.has_value();
    // Without shadow and mask the painter can apply the whole state itself, which spares a layer
    // the size of the context.
    if (!shadow && !s.mask) {
        paint([&](QPainter& p) {
            setUpPainter(p, false);
            draw(p);
        });
        return;
    }
    // The layer matches the target pixel for pixel, so clip, mask and shadow offset need no
    // conversion when it is laid down.
    QImage layer(width(), height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    {
        QPainter p(&layer);
        setUpPainter(p, true);
        draw(p);
    }
    compositeLayer(layer);
}

void GraphicsContext::drawText(TextPiece&& piece)
{
    if (piece.isEmpty()) {
        drawn_ = true;
        return;
    }
    const State& s = state();
    // With the painter's state as paint() and setUpPainter() would leave it, the sink's drawing
    // gives the same pixels later.
    if (textSink_ && painter_ && !s.shadowColor && !s.mask && !s.clip && s.blend == BlendMode::Normal) {
        // When the piece refuses this setting it has not been moved from, and control falls
        // through to the ordinary drawing at the end.
        if (piece.setDrawing(
                userToPixels(), std::clamp(s.alpha, 0.0f, 1.0f) * painterOpacity_, renderHints())) {
            drawn_ = true;
            // The piece is moved into shared ownership because the sink may keep it past this
            // call. From here on only handed is usable, so a sink that declines it leads to handed
            // being drawn at once.
            auto handed = std::make_shared<const TextPiece>(std::move(piece));
            if (textSink_->addText(handed))
                return;
            drawWith([&](QPainter& p) { handed->draw(p); });
            return;
        }
    }
    drawWith([&](QPainter& p) { piece.draw(p); });
}

void GraphicsContext::compositeLayer(QImage& layer)
{
    const State& s = state();
    if (s.shadowColor) {
        const int w = layer.width();
        const int h = layer.height();
        const double sigma = s.shadowBlur / 2.0;
        // Box width for three passes that approximate a Gaussian with a sigma of half the blur. A
        // blur of 4 gives sigma 2 and 3.76 + 0.5, floored to 4, which the next step makes 5. An
        // odd box has a centre pixel, so the shadow is not shifted.
        int k = int(std::floor(sigma * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5));
        if (k % 2 == 0 && k > 0)
            ++k;
        // A sharp shadow (a title's over a picture) reads the drawing's alpha as it is; a blurred
        // one blurs a copy of it.
        std::vector<unsigned char> alpha;
        if (k > 1) {
            alpha.resize(size_t(w) * h);
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
                for (int x = 0; x < w; ++x)
                    alpha[size_t(y) * w + x] = static_cast<unsigned char>(qAlpha(row[x]));
            }
            boxBlur(alpha, w, h, k);
        }
        float r, g, b, a;
        s.shadowColor->getRGBA(&r, &g, &b, &a);
        // A shadow pixel depends on its alpha alone: one colour for each of the 256.
        std::array<QRgb, 256> tint {};
        for (int i = 0; i < 256; ++i) {
            // The colours are premultiplied: for red at alpha 0.5, a fully covered pixel has v =
            // 0.5 and gets red 128 and alpha 128.
            const float v = static_cast<unsigned char>(i) / 255.0f * std::clamp(a, 0.0f, 1.0f);
            tint[size_t(i)] = qRgba(int(std::lround(std::clamp(r, 0.0f, 1.0f) * v * 255)),
                int(std::lround(std::clamp(g, 0.0f, 1.0f) * v * 255)),
                int(std::lround(std::clamp(b, 0.0f, 1.0f) * v * 255)), int(std::lround(v * 255)));
        }
        QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            if (alpha.empty()) {
                const auto* drawn = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
                for (int x = 0; x < w; ++x)
                    row[x] = tint[qAlpha(drawn[x])];
            } else {
                const unsigned char* blurred = alpha.data() + size_t(y) * w;
                for (int x = 0; x < w; ++x)
                    row[x] = tint[blurred[x]];
            }
        }
        QImage combined(layer.size(), QImage::Format_ARGB32_Premultiplied);
        combined.fill(0);
        {
            // The shadow goes down first so that the drawing covers it. The offset is applied
            // under the identity transform, hence in pixels.
            QPainter p(&combined);
            p.drawImage(QPointF(s.shadowOffset.width, s.shadowOffset.height), shadow);
            p.drawImage(0, 0, layer);
        }
        layer = std::move(combined);
    }
    // The mask comes after the shadow is added, so it cuts the shadow as well as the drawing.
    if (s.mask)
        applyMask(layer, *s.mask);
    paint([&](QPainter& p) {
        p.setTransform(QTransform());
        if (s.clip)
            p.setClipPath(*s.clip, painter_ ? Qt::IntersectClip : Qt::ReplaceClip);
        // Alpha and blend mode act on shadow and drawing as one flattened picture, so the shadow
        // does not show more strongly through a half-transparent shape.
        p.setOpacity(std::clamp(s.alpha, 0.0f, 1.0f) * painterOpacity_);
        p.setCompositionMode(compositionFor(s.blend));
        p.drawImage(0, 0, layer);
    });
}

void GraphicsContext::fillRect(const Rect& rect)
{
    fillPath(Path::rect(rect));
}

void GraphicsContext::fillPath(const Path& path, bool evenOdd)
{
    const QColor color = state().fill.toQColor();
    const QPainterPath qpath = path.qPainterPath(evenOdd);
    // Capturing locals by reference works because drawWith() runs the step before it returns.
    drawWith([&](QPainter& p) { p.fillPath(qpath, color); });
}

void GraphicsContext::strokeRect(const Rect& rect)
{
    strokePath(Path::rect(rect));
}

void GraphicsContext::strokePath(const Path& path)
{
    const State& s = state();
    // The pen is used under the user-space transform, so the line width scales with it: a width of
    // 1 covers 2 pixels at scale 2.
    QPen pen(s.stroke.toQColor(), s.lineWidth);
    pen.setCapStyle(s.lineCap == LineCap::Butt ? Qt::FlatCap
            : s.lineCap == LineCap::Round      ? Qt::RoundCap
                                               : Qt::SquareCap);
    pen.setJoinStyle(s.lineJoin == LineJoin::Miter ? Qt::MiterJoin
            : s.lineJoin == LineJoin::Round        ? Qt::RoundJoin
                                                   : Qt::BevelJoin);
    const QPainterPath& qpath = path.qPainterPath();
    drawWith([&](QPainter& p) { p.strokePath(qpath, pen); });
}

void GraphicsContext::clearRect(const Rect& rect)
{
    drawn_ = true;
    // Goes to paint() directly rather than through drawWith(), so clearing casts no shadow; the
    // state's clip still applies.
    paint([&](QPainter& p) {
        setUpPainter(p, false);
        // Below full opacity the clear mode would only fade the pixels. The black passed to
        // fillRect() has no effect in this mode.
        p.setOpacity(1);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(rect.standardized().toQRectF(), Qt::black);
    });
}

void GraphicsContext::drawLinearGradient(
    const Gradient& gradient, Point start, Point end, GradientDrawingOptions options)
{
    if (gradient.isEmpty())
        return;
    const double dx = double(end.x) - start.x;
    const double dy = double(end.y) - start.y;
    const double length = std::hypot(dx, dy);
    // Equal points give no direction to run along, and the divisions by length below would fail.
    if (length == 0)
        return;
    // The painted band runs between the perpendiculars through start and end, and past them only
    // where the options extend it; "far" reaches beyond everything the clip lets through.
    const Rect box = clipBoundingBox();
    if (box.isNull())
        return;
    // Half-width and overshoot of the band. From (0, 0) to (10, 0) with a clip box of 0 to 100
    // both ways, the farthest corner is 141.4 away, so far becomes 152.4.
    double far = length + 1;
    for (const Point c : { box.origin, Point(box.maxX(), box.minY()), Point(box.minX(), box.maxY()),
             Point(box.maxX(), box.maxY()) })
        far = std::max(far, std::hypot(double(c.x) - start.x, double(c.y) - start.y) + length + 1);
    // (ux, uy) is the unit direction of the gradient and (nx, ny) the perpendicular, already
    // stretched to far. In the example the band covers x 0 to 10, or 0 to 162.4 with
    // drawsAfterEnd.
    const double ux = dx / length;
    const double uy = dy / length;
    const double nx = -uy * far;
    const double ny = ux * far;
    const double t0 = options.drawsBeforeStart ? -far : 0;
    const double t1 = options.drawsAfterEnd ? length + far : length;
    QPolygonF band;
    band << QPointF(start.x + ux * t0 + nx, start.y + uy * t0 + ny)
         << QPointF(start.x + ux * t1 + nx, start.y + uy * t1 + ny)
         << QPointF(start.x + ux * t1 - nx, start.y + uy * t1 - ny)
         << QPointF(start.x + ux * t0 - nx, start.y + uy * t0 - ny);
    QLinearGradient brush(start.toQPointF(), end.toQPointF());
    brush.setStops(gradient.qStops());
    // Pad spread carries the first and last colours into the extended parts of the band.
    brush.setSpread(QGradient::PadSpread);
    QPainterPath area;
    area.addPolygon(band);
    area.closeSubpath();
    drawWith([&](QPainter& p) { p.fillPath(area, brush); });
}

void GraphicsContext::drawRadialGradient(const Gradient& gradient, Point startCenter, float startRadius,
    Point endCenter, float endRadius, GradientDrawingOptions options)
{
    if (gradient.isEmpty())
        return;
    // The end circle is Qt's outer circle and the start circle its focal one, so the colours run
    // from the start circle's edge to the end circle's.
    QRadialGradient brush(endCenter.toQPointF(), endRadius, startCenter.toQPointF(), startRadius);
    brush.setStops(gradient.qStops());
    QPainterPath area;
    // Extending past the end fills the whole clip box; otherwise the end circle bounds the area.
    if (options.drawsAfterEnd)
        area.addRect(clipBoundingBox().toQRectF());
    else
        area.addEllipse(endCenter.toQPointF(), endRadius, endRadius);
    // Without drawsBeforeStart the start circle is cut out as a hole. A radius of 0 has no inside
    // to remove.
    if (!options.drawsBeforeStart && startRadius > 0) {
        QPainterPath inner;
        inner.addEllipse(startCenter.toQPointF(), startRadius, startRadius);
        area = area.subtracted(inner);
    }
    drawWith([&](QPainter& p) { p.fillPath(area, brush); });
}

void GraphicsContext::drawBitmap(const Rect& rect, const QImage& bitmap)
{
    if (bitmap.isNull() || rect.isNull())
        return;
    const Rect r = rect.standardized();
    // The negative y scale puts the bitmap's first row at the rect's maximum y, which is the top
    // in a space where y grows upwards.
    const QTransform placement(r.size.width / bitmap.width(), 0, 0, -r.size.height / bitmap.height(),
        r.origin.x, r.origin.y + r.size.height);
    drawWith([&](QPainter& p) {
        // The painter already carries user space to pixels, so the placement goes in front of it:
        // bitmap pixels, then user space, then pixels.
        p.setTransform(placement * p.transform());
        p.drawImage(0, 0, bitmap);
    });
}

void GraphicsContext::drawImage(const Rect& rect, const Image& image)
{
    if (rect.isNull())
        return;
    const QImage upright = image.uprightBitmap();
    if (upright.isNull())
        return;
    const Rect r = rect.standardized();
    const EdgeInsets caps = image.capInsets();
    if (caps == EdgeInsets::zero()) {
        // Unlike drawBitmap(), y is not flipped: the first row lands at the rect's minimum y.
        const QTransform placement(
            r.size.width / upright.width(), 0, 0, r.size.height / upright.height(), r.origin.x, r.origin.y);
        drawWith([&](QPainter& p) {
            p.setTransform(placement * p.transform());
            p.drawImage(0, 0, upright);
        });
        return;
    }
    // A resizable image: corners keep their size, edges stretch along one axis, the middle along
    // both. Caps are in points of the image; the source is in its pixels.
    const float s = image.scale();
    // Cut lines of a three by three grid. At image scale 2, a left cap of 5 points takes 10 source
    // pixels and fills 5 units of the target.
    const float sourceX[4]
        = { 0, caps.left * s, float(upright.width()) - caps.right * s, float(upright.width()) };
    const float sourceY[4]
        = { 0, caps.top * s, float(upright.height()) - caps.bottom * s, float(upright.height()) };
    const float targetX[4] = { r.origin.x, r.origin.x + caps.left, r.origin.x + r.size.width - caps.right,
        r.origin.x + r.size.width };
    const float targetY[4] = { r.origin.y, r.origin.y + caps.top, r.origin.y + r.size.height - caps.bottom,
        r.origin.y + r.size.height };
    drawWith([&](QPainter& p) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const QRectF source(
                    QPointF(sourceX[col], sourceY[row]), QPointF(sourceX[col + 1], sourceY[row + 1]));
                const QRectF target(
                    QPointF(targetX[col], targetY[row]), QPointF(targetX[col + 1], targetY[row + 1]));
                // Skips cells without area, such as those of a cap of 0. A target 8 wide with caps
                // of 5 and 5 has cuts at 0, 5, 3 and 8: the middle column is dropped and the two
                // side columns overlap.
                if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0
                    || target.height() <= 0)
                    continue;
                p.drawImage(target, upright, source);
            }
    });
}

} // namespace platform
