#pragma once

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <QtGui/QImage>

#include <cstdint>
#include <memory>

// Bitmap contexts and scaled, upright copies of bitmaps. Sizes here are in pixels. Each function
// uses only its own context and may run on any thread (the image pipeline scales on its queues).

// How CreateCGImageWithinSize treats an image whose shape differs from the target's.
enum TSImageCropStyle : std::int32_t {
    // Fit within the target; the result may be smaller than the target on one side.
    TSImageCropStyleFit = 0,
    // Fill the target, cropping the overflow equally on both sides.
    TSImageCropStyleFill = 1,
    // Fill the target; a vertical overflow is cut from the bottom, keeping the top edge.
    TSImageCropStyleFillTop = 2,
};

// A device-RGB context of 8 bits per component and 4 bytes per pixel, rows of width × 4 bytes,
// cleared; base space has its origin at the bottom-left and counts pixels. Null for an empty size
// or a layout without a 4-byte pixel format.
std::unique_ptr<platform::GraphicsContext> TSCreateBitmapContext(
    std::uint32_t width, std::uint32_t height, platform::AlphaInfo alphaInfo);

// The bitmap redrawn with a premultiplied alpha channel stored first, at its own pixel size, so that
// a mask can be laid over it. A null image when the context cannot be made.
QImage TSCreateCGImageWithAlpha(const QImage& image);

// A copy of the bitmap scaled to the target (pixels) by the crop style, turned upright from the
// given orientation; the scale factors are taken against the stored (unturned) size, and a turning
// orientation swaps the result's width and height. Fitting shrinks to floor(size × scale) and never
// enlarges; filling gives exactly the target and may enlarge. Drawn with high-quality
// interpolation into a context whose alpha layout follows the source's. A null image for a null
// source or when no context can be made.
QImage CreateCGImageWithinSize(const QImage& image, float targetWidth, float targetHeight,
    std::int32_t cropStyle, platform::ImageOrientation orientation);
