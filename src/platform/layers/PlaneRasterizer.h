#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/layers/RasterPass.h"

#include <QtGui/QImage>
#include <QtGui/QRgb>
#include <QtGui/QTransform>

#include <array>
#include <optional>
#include <vector>

namespace platform {

// A linear shade laid over a picture in the same pass: premultiplied colours along the parameter
// t = t0 + tx·u + ty·v of the picture's source pixel (u, v), looked up in 256 steps.
struct PlaneShade {
    double t0 = 0, tu = 0, tv = 0;
    std::array<QRgb, 256> colors {};
};

// A plane's corners on the target, in order around it: drawPlane writes exactly the pixels whose
// centres lie inside (within its clip).
using PlaneQuad = std::array<QPointF, 4>;

// Draws `source` pixels (sourceRect) into `target` through `sourceToTarget` (a projective map from
// source pixel coordinates to target pixels), nearest-sampled, optionally shaded, at an opacity,
// over what is there. Both images must be ARGB32_Premultiplied (the source may be RGB32). The
// compositor's fast path for page halves under perspective; answers false when it cannot draw
// (formats, a map that does not invert, a corner behind the eye), leaving the target untouched.
//
// `covered` are quads (as planeQuad gives them) of opaque planes that will be drawn over this one
// later in the frame: the pixels they fill are skipped here, since nothing of them would show.
//
// Given a `pass`, this and the other functions below add their rows to it instead of drawing now
// (see RasterPass): the answer is the same, the pixels come when the pass is drawn.
bool drawPlane(QImage& target, const QRect& clip, const QImage& source, const QRect& sourceRect,
    const QTransform& sourceToTarget, float opacity, const std::optional<PlaneShade>& shade,
    const std::vector<PlaneQuad>& covered = {}, RasterPass* pass = nullptr);

// Fills `rect` of `target` (ARGB32_Premultiplied), within the target, with `colour` (premultiplied),
// replacing what is there: the compositor's fill of an opaque background on whole pixels. A page's
// fill is bound by memory, which one core does not use up: bands of rows go to the rasterizer's
// threads. False (nothing drawn) for another format.
bool fillRect(QImage& target, const QRect& rect, QRgb colour, RasterPass* pass = nullptr);
// The same, leaving out the pixels that `covered` quads (as planeQuad gives them) hold: what opaque
// layers drawn later will paint over anyway.
bool fillRect(QImage& target, const QRect& rect, QRgb colour, const std::vector<PlaneQuad>& covered,
    RasterPass* pass = nullptr);

// Lays `colour` (premultiplied, translucent) over `rect` of `target` (ARGB32_Premultiplied), within
// the target, with the painter's arithmetic for a solid fill, so the pixels are those the painter
// gives; an opaque colour replaces what is there, as fillRect does. False (nothing drawn) for
// another format.
bool blendColour(QImage& target, const QRect& rect, QRgb colour, RasterPass* pass = nullptr);

// Copies `source` into `target`, both ARGB32_Premultiplied and of one size, replacing every pixel;
// bands of rows go to the rasterizer's threads. False (nothing copied) otherwise.
bool copyImage(QImage& target, const QImage& source, RasterPass* pass = nullptr);

// Lays `image` (ARGB32_Premultiplied) over `target` (the same) with its top-left pixel at `at`,
// within `clip`, with the painter's arithmetic for an image drawn one to one at full opacity, so the
// pixels are those the painter gives; bands of rows go to the rasterizer's threads. False (nothing
// drawn) for other formats.
bool blendImage(
    QImage& target, const QRect& clip, const QImage& image, QPoint at, RasterPass* pass = nullptr);

// How far the depth (the perspective divisor) may vary across a plane, relative to its smallest
// value, for drawPlane to draw it as flat: at 2048 pixels across, 1.2e-4 moves no pixel by more
// than a quarter.
inline constexpr double kNearAffineDepthRatio = 1.2e-4;

// The affine map that stands for `m` over `src` when the plane is that near to flat, else `m`.
QTransform nearAffineAsAffine(const QTransform& m, const QRect& src);

// The quad drawPlane fills for these arguments, or nothing when it would not draw.
std::optional<PlaneQuad> planeQuad(
    const QImage& target, const QImage& source, const QRect& sourceRect, const QTransform& sourceToTarget);

// The pixels of a target row (centres at height cy) that a quad covers, [xa, xb]; false when none.
bool planeRowSpan(const PlaneQuad& quad, double cy, int& xa, int& xb);

// Tests: draw every span pixel by pixel, the plain arithmetic the vector paths must match exactly.
void setPlainRasterizingForTesting(bool plain);

} // namespace platform
