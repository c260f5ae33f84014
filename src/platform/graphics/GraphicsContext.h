#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Path.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class TextPiece;
class TextSink;

enum class BlendMode : std::uint8_t {
    Normal,
    Copy,
    Clear,
    Multiply,
    SourceIn,
    DestinationIn,
    DestinationOut
};
enum class InterpolationQuality : std::uint8_t { Default, None, Low, Medium, High };
enum class LineCap : std::uint8_t { Butt, Round, Square };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };

// How clipToMask reads the mask's samples.
enum class MaskRule : std::uint8_t {
    // An image mask: sample 0 (black) paints fully, the maximum (white) not at all.
    ImageMask,
    // A gray image without alpha: white paints, black does not; images with alpha use their alpha.
    Coverage,
};

struct GradientDrawingOptions {
    bool drawsBeforeStart = false;
    bool drawsAfterEnd = false;
};

// A drawing destination with the platform's graphics state: the current transform (user space to
// the context's base space), clipping by rects, paths and masks, fill and stroke settings, global
// alpha, blend mode, shadow and interpolation, kept on a save/restore stack.
//
// Base space follows the platform: a bitmap context has its origin at the bottom-left corner with
// y growing upwards; an image context (createImageContext) starts with a transform that flips and
// scales, so its user space is in points with y growing downwards. drawBitmap places a bitmap's
// first row at the rect's maximum y (upright in base space); drawImage places an image's top at
// the rect's minimum y (upright in a y-down user space), honouring the image's orientation.
class GraphicsContext {
public:
    // Made only by the factories below.
    explicit GraphicsContext(ConstructionKey<GraphicsContext>) { }
    // A bitmap context of the given layout (8 bits per component, 4 bytes per pixel except Only),
    // cleared to zero. Null for an empty size or a layout without a pixel format (None).
    static std::unique_ptr<GraphicsContext> createBitmap(int width, int height, AlphaInfo layout);
    // A context for drawing an image of `size` points at `scale`: opaque ones have no alpha.
    static std::unique_ptr<GraphicsContext> createImageContext(Size size, bool opaque, float scale);
    // Draws into the caller's image (kept alive by the caller), with y growing downwards and the
    // given transform from user space to pixels.
    static std::unique_ptr<GraphicsContext> createForImage(
        QImage* target, const AffineTransform& userToPixels);

    // Draws through the caller's painter, open on an image and kept alive by the caller, so that
    // drawing lands in a picture being composed without a bitmap of its own: user space reaches
    // the pixels through `userToPixels`, the painter's clip stays in force and everything drawn is
    // further faded by `opacity`. Each drawing step leaves the painter's state as it found it. Null
    // when the painter is not drawing into an image.
    static std::unique_ptr<GraphicsContext> createForPainter(
        QPainter& painter, const QTransform& userToPixels, float opacity = 1);

    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    int width() const { return target_->width(); }
    int height() const { return target_->height(); }
    AlphaInfo alphaInfo() const { return alphaInfoForImageFormat(target_->format()); }
    // The scale of an image context (1 for bitmaps).
    float scale() const { return scale_; }
    const QImage& bitmap() const;
    // A copy of the pixels as an image with the given scale.
    std::shared_ptr<Image> makeImage(float scale) const;
    // A copy of the pixels as an image at the context's own scale.
    std::shared_ptr<Image> makeImage() const { return makeImage(scale_); }
    // The pixels of a context that made its own bitmap, as an image at its scale, without a copy;
    // the context draws nothing after. Null for a context over the caller's image.
    std::shared_ptr<Image> takeImage();
    // Whether anything was drawn or cleared since the context was made.
    bool hasDrawn() const { return drawn_; }

    void save();
    void restore();

    AffineTransform ctm() const { return state().ctm; }
    // User space to pixel coordinates (y down).
    QTransform userToPixels() const;
    void concatCTM(const AffineTransform& t);
    void translateCTM(float tx, float ty) { concatCTM(AffineTransform::makeTranslation(tx, ty)); }
    void scaleCTM(float sx, float sy) { concatCTM(AffineTransform::makeScale(sx, sy)); }
    void rotateCTM(float angle) { concatCTM(AffineTransform::makeRotation(angle)); }

    void clipToRect(const Rect& rect);
    void clipToPath(const Path& path, bool evenOdd = false);
    // Restricts drawing to the mask laid over `rect` (placed as drawBitmap places a bitmap) and
    // to nothing outside the rect.
    void clipToMask(const Rect& rect, const QImage& mask, MaskRule rule);
    // The clip's bounding box in user space (the whole context when unclipped).
    Rect clipBoundingBox() const;

    void setFillColor(const Color& color) { state().fill = color; }
    void setStrokeColor(const Color& color) { state().stroke = color; }
    void setLineWidth(float width) { state().lineWidth = width; }
    void setLineCap(LineCap cap) { state().lineCap = cap; }
    void setLineJoin(LineJoin join) { state().lineJoin = join; }
    void setAlpha(float alpha) { state().alpha = alpha; }
    void setBlendMode(BlendMode mode) { state().blend = mode; }
    void setInterpolationQuality(InterpolationQuality q) { state().interpolation = q; }
    void setShouldAntialias(bool on) { state().antialias = on; }
    // Offset in pixels of the context (y down on the bitmap as shown), unaffected by the transform;
    // blur is the radius of the fuzz. A clear colour or alpha 0 turns the shadow off.
    void setShadow(Size offset, float blur, const Color& color);
    void clearShadow() { state().shadowColor.reset(); }

    void fillRect(const Rect& rect);
    void fillPath(const Path& path, bool evenOdd = false);
    void strokeRect(const Rect& rect);
    void strokePath(const Path& path);
    // Makes the rect fully transparent (black in layouts without alpha), whatever the blend mode.
    void clearRect(const Rect& rect);
    void drawLinearGradient(
        const Gradient& gradient, Point start, Point end, GradientDrawingOptions options = {});
    void drawRadialGradient(const Gradient& gradient, Point startCenter, float startRadius, Point endCenter,
        float endRadius, GradientDrawingOptions options = {});
    void drawBitmap(const Rect& rect, const QImage& bitmap);
    // A resizable image (cap insets) keeps its corners and stretches its edges and middle.
    void drawImage(const Rect& rect, const Image& image);
    void drawImage(Point at, const Image& image) { drawImage(Rect(at, image.size()), image); }

    // Runs a drawing step with a painter set up for the current state: the user-space transform,
    // the clip, the blend mode and alpha; masks and shadows are applied to what it draws. The text
    // engine and the layer renderer draw through this.
    void drawWith(const std::function<void(QPainter&)>& draw);
    // Draws recorded text (glyph runs and underlines in user space) as drawWith would. A context
    // with a text sink leaves it to the sink where the state is plain (no clip, mask or shadow of
    // its own, the normal blend mode), and draws what the sink holds before it paints anything else.
    void drawText(TextPiece&& piece);
    // The sink for a context made by createForPainter, kept alive by the caller while it is set.
    void setTextSink(TextSink* sink) { textSink_ = sink; }

private:
    struct State {
        AffineTransform ctm;
        std::optional<QPainterPath> clip; // in pixel coordinates
        std::shared_ptr<const QImage> mask; // coverage in the alpha of an ARGB32 image, pixel-sized
        Color fill = Color::rgb(0, 0, 0, 1);
        Color stroke = Color::rgb(0, 0, 0, 1);
        float lineWidth = 1;
        LineCap lineCap = LineCap::Butt;
        LineJoin lineJoin = LineJoin::Miter;
        float alpha = 1;
        BlendMode blend = BlendMode::Normal;
        InterpolationQuality interpolation = InterpolationQuality::Default;
        bool antialias = true;
        Size shadowOffset;
        float shadowBlur = 0;
        std::optional<Color> shadowColor;
    };

    State& state() { return states_.back(); }
    const State& state() const { return states_.back(); }
    void setUpPainter(QPainter& painter, bool forLayer) const;
    QPainter::RenderHints renderHints() const;
    void compositeLayer(QImage& layer);
    // Runs a step on the context's own painter over its image, or on the caller's painter with its
    // state saved around the step.
    void paint(const std::function<void(QPainter&)>& step);

    std::unique_ptr<QImage> owned_;
    QImage* target_ = nullptr;
    // Base space to pixels: a flip for bitmap contexts, the caller's transform for foreign images.
    QTransform baseToPixels_;
    float scale_ = 1;
    QPainter* painter_ = nullptr; // the caller's, for a context made by createForPainter
    float painterOpacity_ = 1;
    std::vector<State> states_;
    TextSink* textSink_ = nullptr;
    bool drawn_ = false;
};

} // namespace platform
