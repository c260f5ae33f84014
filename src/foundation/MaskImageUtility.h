#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

// Gray mask images painted in any colour: where the mask is black the colour shows fully, where it
// is white nothing does, between in proportion (transparent parts of a mask with alpha count as
// white). The receiver is the mask; a null mask yields null.

// The mask painted in the colour, with a one-point drop shadow below its lower edges when a shadow
// colour is given, over a background when one is given (an opaque background gives an image without
// alpha). Pixel size = the mask's point size × its scale; the result has the mask's scale.
std::shared_ptr<platform::Image> imageAsMaskOnColor(const std::shared_ptr<platform::Image>& mask,
    const platform::Color& color, const std::optional<platform::Color>& shadowColor = std::nullopt,
    const std::optional<platform::Color>& backgroundColor = std::nullopt);
// The middle of the picture (the mask's pixel size, centred) seen through the mask: the picture
// where the mask is black, transparent where it is white.
std::shared_ptr<platform::Image> imageAsMaskOnImage(
    const std::shared_ptr<platform::Image>& mask, const std::shared_ptr<platform::Image>& picture);

// The shipped mask of that name painted in those colours, from the shared cache or painted now and
// cached. Null, after a non-fatal assertion, when there is no such mask or it cannot be painted.
// Main thread.
std::shared_ptr<platform::Image> imageWithMaskImageNamed(const QString& name, const platform::Color& color,
    const std::optional<platform::Color>& shadowColor = std::nullopt,
    const std::optional<platform::Color>& backgroundColor = std::nullopt);
