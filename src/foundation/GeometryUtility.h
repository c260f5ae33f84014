#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/InterfaceOrientation.h"

// Free functions on rects, sizes, points and insets that layout and drawing code calls everywhere.
// Everything here is pure and may run on any thread, except the functions that centre on the
// screen's pixel grid (they read the main screen's scale at every call and belong to the main
// thread).

// The screen-grid rounding of a coordinate: round(2v) / 2 when the main screen's scale is above 1.5,
// round(v) otherwise, halves away from zero. Every centring in the program goes through it.
float TSRoundToScreenGrid(float value);

// The content rect's size fitted into the bounds, never scaled by more than `maximumScale`: content
// that already fits keeps its size unless the maximum is above 1.01; content that does not fit is
// shrunk to touch the bounds on the tighter axis (exactly the bounds' size when both axes agree to
// within 0.01). Centred on the screen grid with `center`, else at the bounds' origin; with `round`
// the size is rounded and kept within the bounds (the origin is not moved again). Only the content
// rect's size is read; it should have positive sides.
platform::Rect TSRectScaledToFitRect(
    const platform::Rect& content, const platform::Rect& bounds, float maximumScale, bool center, bool round);
// The rect's size centred in the bounds with its origin on the screen grid; the rect's own origin is
// ignored.
platform::Rect TSRectCenteredInRect(const platform::Rect& rect, const platform::Rect& bounds);
// (y, x, height, width).
platform::Rect TSRectTransposed(const platform::Rect& rect);

float TSPointDistance(platform::Point a, platform::Point b);
platform::Point TSPointAdd(platform::Point a, platform::Point b);
platform::Point TSRectGetCenter(const platform::Rect& rect);

// width / height; 0 when the height is not positive.
float TSSizeAspectRatio(platform::Size size);
// The smaller of width / height and height / width; 0 when either side is not positive.
float TSSizeShortToLongRatio(platform::Size size);
// Only the rect's size is read. A rect without height is portrait; a square is landscape.
bool TSSizeIsPortrait(const platform::Rect& rect);
bool TSSizeIsLandscape(const platform::Rect& rect);
platform::Size TSSizeFloor(platform::Size size);
platform::Size TSSizeCeil(platform::Size size);

// b when a is exactly the zero rect, a when b is, else their union. A rect that is merely empty
// (say, zero width at the origin) still counts.
platform::Rect TSRectUnionIgnoringZero(const platform::Rect& a, const platform::Rect& b);

// A strip cut off one side; a negative amount grows the rect on that side.
platform::Rect TSRectRemovingTop(const platform::Rect& rect, float amount);
platform::Rect TSRectRemovingLeft(const platform::Rect& rect, float amount);
platform::Rect TSRectRemovingBottom(const platform::Rect& rect, float amount);
platform::Rect TSRectRemovingRight(const platform::Rect& rect, float amount);

// Insets with a single non-zero side.
platform::EdgeInsets TSEdgeInsetsTop(float value);
platform::EdgeInsets TSEdgeInsetsLeft(float value);
platform::EdgeInsets TSEdgeInsetsBottom(float value);
platform::EdgeInsets TSEdgeInsetsRight(float value);

// The rotation that turns an overlay laid out in portrait to stand upright in the interface
// orientation: a half turn upside down, a quarter turn for landscape right, three quarters for
// landscape left, none otherwise.
platform::AffineTransform TSTransformForInterfaceOrientation(platform::InterfaceOrientation orientation);
