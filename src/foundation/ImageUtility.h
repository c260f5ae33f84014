#pragma once

#include "platform/base/Error.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// What views and the image pipeline do with an image beyond showing it: measure how light it is,
// draw it aspect-filled around a crop centre, crop, scale down, fill with a colour or gradient,
// flatten onto a background, mirror it below itself and save it. A null image yields null, 0 or
// false. Everything but drawing into a caller's context and the fills at the screen's scale uses
// only its own bitmaps and may run on any thread.

// A shipped picture from the resources: "<name>@2x.png" first when the main screen's scale is above
// 1.5 and that file is there and decodes, else "<name>.png" (or the name as given when it has an
// extension). Null when there is none.
std::shared_ptr<platform::Image> ts_imageNamed(const QString& name);

// The average luminance (0.3 red + 0.59 green + 0.11 blue of the stored bytes) of at most about
// 100 × 100 samples spread over the rect (points, as the image is shown), from 0 to 1; 0 when the
// rect holds no pixel. With a histogram, its counters are zeroed and each sample adds one to
// counter (count − 1) × luminance. A light background is one of 0.8 or more.
float luminance(const std::shared_ptr<platform::Image>& image);
float luminanceInRect(const std::shared_ptr<platform::Image>& image, const platform::Rect& rect,
    std::span<std::uint32_t> histogram = {});

// The same pixels and orientation at another scale.
std::shared_ptr<platform::Image> imageWithScale(const std::shared_ptr<platform::Image>& image, float scale);

// Where drawInRectWithAspectFill draws an image of the size (points): scaled to cover the rect, the
// crop centre ratio (0.5 centres) placing it along the overflowing axis, kept covering the rect.
platform::Rect TSAspectFillDrawingRect(
    platform::Size imageSize, const platform::Rect& rect, float cropCenterRatio);
// Draws the image covering the rect, clipped to it, into the context (y-down user space).
void drawInRectWithAspectFill(const std::shared_ptr<platform::Image>& image,
    platform::GraphicsContext& context, const platform::Rect& rect, float cropCenterRatio = 0.5f);

// That part of the stored bitmap (pixels), scale 1, upright as stored; null when it misses the bitmap.
std::shared_ptr<platform::Image> imageCroppedToRect(
    const std::shared_ptr<platform::Image>& image, const platform::Rect& rect);
// The image itself when it fits the size (points); otherwise a scaled copy (crop style as
// CreateCGImageWithinSize) with the same scale and orientation, or the image itself when scaling
// gives nothing.
std::shared_ptr<platform::Image> imageScaledWithinSize(
    const std::shared_ptr<platform::Image>& image, platform::Size size, std::int32_t cropStyle);
// The bitmap redrawn into a fresh bitmap of its own layout, scale 1; null when the layout has no
// 4-byte context (gray bitmaps).
std::shared_ptr<platform::Image> precachedImage(const std::shared_ptr<platform::Image>& image);

// The image over an opaque background colour, as an opaque image of the same size and scale; the
// image itself when there is no colour or it is not opaque.
std::shared_ptr<platform::Image> imageWithBakedInBackgroundColor(
    const std::shared_ptr<platform::Image>& image, const std::optional<platform::Color>& color);
std::shared_ptr<platform::Image> imageNamedBakedInBackgroundColor(
    const QString& name, const std::optional<platform::Color>& color);

// A new image of the size (points) × scale (pixels, truncated) filled with the colour: without alpha
// when the colour's alpha is above 0.99, premultiplied otherwise. Null for an empty size.
std::shared_ptr<platform::Image> imageFilledWithColor(
    const platform::Color& color, platform::Size size, float scale);
std::shared_ptr<platform::Image> imageFilledWithColor(const platform::Color& color, platform::Size size);

// Which way a filled gradient runs, as the image is shown.
enum TSGradientEdge : std::int32_t {
    TSGradientEdgeLeft = 0, // left to right
    TSGradientEdgeBottom = 1, // bottom to top
    TSGradientEdgeRight = 2, // right to left
    TSGradientEdgeTop = 3, // top to bottom
};
// A premultiplied image with the gradient drawn across it from the edge, not extended past its
// ends; any other edge draws nothing.
std::shared_ptr<platform::Image> imageFilledWithGradient(
    const platform::Gradient& gradient, platform::Size size, std::int32_t fromEdge, float scale);
std::shared_ptr<platform::Image> imageFilledWithGradient(
    const platform::Gradient& gradient, std::int32_t fromEdge, platform::Size size);

// The image's bottom rows upside down in a bitmap of the image's point width × height pixels,
// fully visible at the top and fading out towards the bottom: a reflection to show below it.
// Scale 1; null for height 0.
std::shared_ptr<platform::Image> ts_reflectedImageWithHeight(
    const std::shared_ptr<platform::Image>& image, std::uint32_t height);

// Encodes the image (type: one of platform::ImageType's identifiers) and writes it. A multi-frame
// image saved as anything but GIF is saved as a JPEG of its first frame; as GIF it keeps its frames
// when animated GIFs are enabled. Atomically: the bytes go to a temporary file beside the target,
// which then replaces it, so an existing file is replaced whole and nothing crosses file systems.
// The folder is created first. False with an error when anything fails.
[[nodiscard]] bool saveToPath(const std::shared_ptr<platform::Image>& image, const QString& path,
    const QString& imageType, float compressionQuality, bool atomically, platform::ErrorPtr* error = nullptr);
// Debugging aid: the image as a best-quality JPEG in the temporary folder, named after its address.
void ts_debugWriteToTMP(const std::shared_ptr<platform::Image>& image);
